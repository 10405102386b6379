// The splash picture is drawn here: a green baize with two tiles, the
// program's name and its version.
#include "startup/careta.h"

#include "engine/contexto.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvelo {
namespace {

// One face of a tile, w x w, with its pips in the usual places.
void DibujaCara(QPainter& p, QRectF cara, int pintas) {
  // The row is the number of pips, each pair a centre as a fraction of the face. The index is not
  // checked, so pintas must be 0 to 6.
  static constexpr double Lugares[7][6][2] = {
      {},
      {{0.5, 0.5}},
      {{0.25, 0.25}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.25, 0.22}, {0.75, 0.22}, {0.25, 0.5}, {0.75, 0.5}, {0.25, 0.78}, {0.75, 0.78}}};
  // On the 34-pixel faces of DibujaFicha the radius is about 3 pixels.
  const double r = cara.width() * 0.09;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 20));
  for (int i = 0; i < pintas; ++i)
    p.drawEllipse(QPointF(cara.left() + Lugares[pintas][i][0] * cara.width(),
                          cara.top() + Lugares[pintas][i][1] * cara.height()),
                  r, r);
}

// Works in the tile's own coordinates, with (0, 0) at its middle: face a fills y -34 to 0 and face
// b 0 to 34. The save and restore keep the shift, the turn and the pens from reaching the next
// drawing.
void DibujaFicha(QPainter& p, QPointF centro, double angulo, int a, int b) {
  const double w = 34;
  p.save();
  // Moving before turning makes the tile spin about its own centre; the other way round, the
  // centre itself would swing about the window's corner.
  p.translate(centro);
  p.rotate(angulo);
  const QRectF ficha(-w / 2, -w, w, 2 * w);
  p.setPen(QPen(QColor(90, 90, 80), 1.2));
  p.setBrush(QColor(250, 248, 238));
  p.drawRoundedRect(ficha, 5, 5);
  p.setPen(QPen(QColor(120, 120, 110), 1));
  p.drawLine(QPointF(-w / 2 + 4, 0), QPointF(w / 2 - 4, 0));
  DibujaCara(p, QRectF(-w / 2, -w, w, w), a);
  DibujaCara(p, QRectF(-w / 2, 0, w, w), b);
  p.restore();
}

}  // namespace

Careta::Careta(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setFixedSize(Ancho, Alto);
  setWindowTitle(QStringLiteral("Tarvelo"));
  // Qt then does not clear the background, so paintEvent has to cover the whole window, as its
  // gradient does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Careta::Muestra(Contexto& c, ContextoKit& k, QSize pantalla) {
  move((pantalla.width() - width()) / 2, (pantalla.height() - height()) / 2);
  show();
  // A new window is drawn only once the window system has mapped it; nothing
  // but the splash exists yet, so letting the system's events through is safe.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Paints at once instead of queueing an update, since the pause below comes before any return to
  // the event loop.
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The speed is held in both the settings and the kit, and is set before Pausa runs.
  c.ajustes.VelocidadJuego = 50;
  k.VelocidadJuego = 50;
  Pausa(k, 1500);
  // Only hides the window: the object lives on, and Arranque::Main still passes it to the import
  // afterwards.
  close();
}

void Careta::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fondo(0, 0, 0, height());
  fondo.setColorAt(0, QColor(22, 92, 52));
  fondo.setColorAt(1, QColor(10, 56, 30));
  p.fillRect(rect(), fondo);
  p.setPen(QPen(QColor(196, 160, 80), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5));
  DibujaFicha(p, QPointF(62, 94), -14, 6, 6);
  // Drawn second, so it lies over the first tile where their lower corners meet.
  DibujaFicha(p, QPointF(104, 98), 10, 3, 5);

  QFont titulo(QStringLiteral("Liberation Serif"), 40, QFont::Bold);
  p.setFont(titulo);
  // The translucent black copy, 2 pixels right and down, goes first so that the light title covers
  // it and leaves a shadow.
  p.setPen(QColor(0, 0, 0, 110));
  const QRect zona(140, 40, 250, 70);
  p.drawText(zona.translated(2, 2), Qt::AlignCenter, QStringLiteral("Tarvelo"));
  p.setPen(QColor(250, 236, 190));
  p.drawText(zona, Qt::AlignCenter, QStringLiteral("Tarvelo"));
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
  p.setPen(QColor(230, 230, 220));
  p.drawText(QRect(140, 108, 250, 22), Qt::AlignCenter, QString::fromUtf8("El dominó en la mesa de juego"));
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
  p.drawText(QRect(140, 140, 250, 18), Qt::AlignCenter, QString::fromUtf8("Versión 3.6"));
}

}  // namespace tarvelo
