// The leader-choice panel: a dark green box in the middle of the table asking who leads
// the hand, drawn into the table's image while the deal waits for a click on a hand, and
// erased from the clean table once the leader is known. Its lines are kept while it is on
// show, so that a new layout of the table (F12) draws it again at the new middle.
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/superficie.h"

#include <QPainter>

namespace tarvelo {

namespace {

constexpr int kAncho = 300;  // the box covers kAncho + 1 x kAlto + 1 pixels
constexpr int kAlto = 80;

}  // namespace

void Mesa::DibujaPanelSalida(const std::vector<std::string>& lineas) {
  Estado.LineasPanelSalida = lineas;
  Estado.PanelSalidaIzq = Disposicion.CentroX - 150;
  Estado.PanelSalidaSup = Disposicion.CentroY - 45;
  const int x = Estado.PanelSalidaIzq, y = Estado.PanelSalidaSup;
  RellenaCaja(lienzo_, x, y, x + kAncho, y + kAlto, qRgb(0, 128, 0));
  LineaHorizontal(lienzo_, x, y, kAncho + 1, qRgb(0, 0, 0));
  LineaVertical(lienzo_, x, y, kAlto + 1, qRgb(0, 0, 0));
  LineaHorizontal(lienzo_, x, y + kAlto, kAncho + 1, qRgb(0, 255, 0));
  LineaVertical(lienzo_, x + kAncho, y, kAlto, qRgb(0, 255, 0));

  const QFont fuente = FuenteKit(kFuenteSans, 12, true);
  QPainter pintor(&lienzo_);
  pintor.setFont(fuente);
  pintor.setPen(Qt::white);
  const int ascenso = QFontMetrics(fuente).ascent();
  // One line stands in the middle; three start at the left, 22 pixels apart.
  const bool sola = lineas.size() == 1;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const int tx = x + (sola ? 40 : 10);
    const int ty = y + (sola ? 30 : 9 + 22 * int(i));
    pintor.drawText(tx, ty + ascenso, QString::fromStdString(lineas[i]));
  }
  pintor.end();
  update();
}

void Mesa::BorraPanelSalida() {
  if (Estado.LineasPanelSalida.empty()) return;
  CopiaOpaca(lienzo_, Estado.PanelSalidaIzq, Estado.PanelSalidaSup, Pic_Marmol, Estado.PanelSalidaIzq,
             Estado.PanelSalidaSup, kAncho + 1, kAlto + 1);
  Estado.LineasPanelSalida.clear();
  update();
}

}  // namespace tarvelo
