// Layout and drawing of the network game's waiting panel and turn text.
#include "table_window/paneles_espera.h"

#include "table_window/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/superficie.h"

#include <QLabel>
#include <QPalette>

namespace tarvelo {

namespace {

constexpr int kAnchoPanel = 440;
// Colours are written blue-green-red, so 0x00FFFF is full green and red, which makes yellow, and
// 0x800000 is a half-strength blue. They have to pass through ColorBGR before Qt gets them.
constexpr std::uint32_t kAmarillo = 0x00FFFF;
constexpr std::uint32_t kAzulMarino = 0x800000;
constexpr std::uint32_t kCian = 0xFFFF00;

// The label belongs to `padre` through Qt's parent link, so nobody deletes it by hand. The palette
// is copied first and one role changed, which leaves the other colours as inherited.
QLabel* Etiqueta(QWidget* padre, std::uint32_t color, const QFont& fuente, Qt::Alignment alineacion) {
  auto* l = new QLabel(padre);
  QPalette paleta = l->palette();
  paleta.setColor(QPalette::WindowText, ColorBGR(color));
  l->setPalette(paleta);
  l->setFont(fuente);
  l->setAlignment(alineacion);
  l->setContentsMargins(0, 0, 0, 0);
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

// An etched line round a label: grey, its right and bottom sides redrawn white.
void Graba(Superficie& panel, const QWidget& etiqueta) {
  // Reads the label's geometry, so that must be set first. The title at (20, 15), 400 by 22, gets
  // a line from (14, 14) to (425, 38).
  const QRect r = etiqueta.geometry();
  const int izq = r.x() - 6, sup = r.y() - 1, der = r.x() + r.width() + 5, inf = r.y() + r.height() + 1;
  panel.Caja(izq, sup, der, inf, ColorBGR(kGris));
  panel.Linea(der, sup, der, inf + 1, ColorBGR(kBlanco));
  panel.Linea(izq, inf, der + 1, inf, ColorBGR(kBlanco));
}

}  // namespace

// The Continue button and its panel must exist already, as the turn text is created inside that
// panel. A second call would make a second set and lose the pointers to the first.
void CreaPanelesEspera(Mesa& mesa) {
  PanelesEspera& e = mesa.Espera;
  e.Pic_Info = new Superficie(&mesa);
  e.Pic_Info->ColorFondo = ColorBGR(kGrisPanel);
  e.Tex_Titulo = Etiqueta(e.Pic_Info, kRojo, FuenteKit(kFuenteSans, 12, true), Qt::AlignHCenter | Qt::AlignTop);
  e.Tex_Mensaje = Etiqueta(e.Pic_Info, kAzul, FuenteKit(kFuenteSans, 9.75), Qt::AlignLeft | Qt::AlignTop);
  // The text wraps at the label's width, but the panel's height comes from the caller's `lineas`,
  // so wrapped lines have to be counted there.
  e.Tex_Mensaje->setWordWrap(true);
  e.Pic_Info->hide();
  // Under the Continue button, which may be offered while the turn text shows.
  e.Pic_TexTurno = new Superficie(mesa.Pic_BotoneraContinuar);
  e.Pic_TexTurno->setGeometry(6, 3, 78, 64);
  e.Pic_TexTurno->Fuente = FuenteKit(kFuenteSans, 8, true);
  e.Pic_TexTurno->TextoTransparente = true;
  e.Pic_TexTurno->ColorTexto = ColorBGR(kAmarillo);
  // Qt can stack a widget only under a sibling, so both must share Pic_BotoneraContinuar as
  // parent.
  e.Pic_TexTurno->stackUnder(mesa.Pic_BotContinuar);
  e.Pic_TexTurno->hide();
}

void DibujaPanelEspera(Mesa& mesa, const QString& titulo, const QString& texto, int lineas) {
  PanelesEspera& e = mesa.Espera;
  Superficie& p = *e.Pic_Info;
  const int alto = AltoPanelEspera(lineas);
  // The panel's own height records the line count last laid out, so a new text of equal height
  // costs no new layout. For 3 lines it is 3 * 16 + 69 = 117.
  if (p.isHidden() || p.height() != alto) {
    const int anchoMesa = mesa.k.AnchoMesa > 0 ? mesa.k.AnchoMesa : mesa.width();
    const int altoMesa = mesa.k.AltoPantalla > 0 ? mesa.k.AltoPantalla : mesa.height();
    p.setGeometry((anchoMesa - kAnchoPanel) / 2, (altoMesa - alto) / 2, kAnchoPanel, alto);
    p.Borra();
    // Raised: white top and left edges, grey right and bottom, one pixel in.
    p.Linea(1, 1, kAnchoPanel - 1, 1, ColorBGR(kBlanco));
    p.Linea(1, 1, 1, alto - 1, ColorBGR(kBlanco));
    p.Linea(kAnchoPanel - 2, 1, kAnchoPanel - 2, alto - 1, ColorBGR(kGris));
    p.Linea(1, alto - 2, kAnchoPanel - 1, alto - 2, ColorBGR(kGris));
    // Both labels are placed before Graba runs, since it draws round their current geometry.
    e.Tex_Titulo->setGeometry(20, 15, 400, 22);
    e.Tex_Mensaje->setGeometry(20, 50, 400, lineas * 16 + 3);
    Graba(p, *e.Tex_Titulo);
    Graba(p, *e.Tex_Mensaje);
    p.show();
    p.raise();
  }
  e.Tex_Titulo->setText(titulo);
  e.Tex_Mensaje->setText(texto);
  p.Refresca();
}

void DibujaTextoTurno(Mesa& mesa, const QString& nombre, bool local, const QString& tiempo, bool conTexto) {
  Superficie& t = *mesa.Espera.Pic_TexTurno;
  t.setGeometry(6, 3, 78, 64);
  t.ColorFondo = ColorBGR(local ? kVerde : kAzulMarino);
  t.Borra();
  // The outline comes before the black lines, which then cover its top and left sides.
  t.Caja(0, 0, 77, 63, ColorBGR(local ? kVerdeClaro : kCian));
  t.Linea(0, 0, 78, 0, Qt::black);
  t.Linea(0, 0, 0, 64, Qt::black);
  if (conTexto) {
    t.Escribe(9, 2, QStringLiteral("Esperando"));
    t.Escribe(11, 17, QStringLiteral("jugada  de"));
    // Centred in the 78 pixels: a name 40 wide starts at 19. One wider than 78 gets a negative
    // start and loses both ends.
    t.Escribe((78 - t.AnchoTexto(nombre)) / 2, 31, nombre);
    t.Escribe((78 - t.AnchoTexto(tiempo)) / 2, 47, tiempo);
  }
  t.show();
  mesa.Pic_BotoneraContinuar->show();
  t.Refresca();
}

}  // namespace tarvelo
