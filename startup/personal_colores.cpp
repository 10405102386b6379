// The tile colours panel of the personalisation window: a palette of 216 flat colours,
// a strip with the colour picked, the standard colours, and a sample of the four
// seats' tiles on the table's own background on which the seat to edit is chosen. The
// palette and the framed look of the panel serve the table background panel too.
#include "engine/contexto.h"
#include "startup/personal.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/relleno.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"

#include <algorithm>

namespace tarvelo {

namespace {

constexpr int kPunteroMano = 21;

}  // namespace

// Reads one pixel as a colour with red in the low byte and blue in the third. The point is first
// held inside the image, so a position beyond an edge takes the nearest edge pixel. A pixel of red
// 255, green 204, blue 0 gives 255 + 204 * 256 = 52479, that is 0x00CCFF.
std::int32_t VentanaPersonal::ColorEnPunto(const QImage& imagen, int x, int y) {
  x = std::clamp(x, 0, imagen.width() - 1);
  y = std::clamp(y, 0, imagen.height() - 1);
  const QRgb p = imagen.pixel(x, y);
  return std::int32_t(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

void VentanaPersonal::PintaTira(Superficie& tira, std::int32_t bgr) {
  tira.ColorFondo = ColorBGR(std::uint32_t(bgr));
  tira.Borra();
  tira.Refresca();
}

// Erases first, since Borra would wipe out a frame or title already drawn. With the panel at 799
// by 571 the frame is 729 by 431 from corner (35, 35); the grey box one pixel right of and below
// the white one gives the etched look.
void VentanaPersonal::DibujaMarcoPanel(Superficie& panel, const QString& titulo) {
  panel.setGeometry(0, 0, VentanaPersonal::Ancho, VentanaPersonal::Alto);
  panel.ColorFondo = ColorBGR(kGrisPanel);
  panel.Borra();
  DibujaBordeSaliente(panel);
  panel.Fuente = FuenteKit(kFuenteSans, 10);
  const int w = panel.width() - 70, h = panel.height() - 140;
  panel.GrosorLapiz = 1;
  panel.Caja(35, 35, 35 + w, 35 + h, ColorBGR(kBlanco));
  panel.Caja(36, 36, 36 + w, 36 + h, ColorBGR(kGris));
  const int x = 35 + w / 2 - panel.AnchoTexto(titulo) / 2;
  panel.ColorTexto = ColorBGR(kBlanco);
  // The first copy of the title is opaque, so its background hides the frame line behind the
  // words. The second, one pixel right and down, must be transparent or it would cover the white
  // copy that serves as its highlight.
  panel.TextoTransparente = false;
  panel.Escribe(x, 27, titulo);
  panel.ColorTexto = ColorBGR(0x800080);
  panel.TextoTransparente = true;
  panel.Escribe(x + 1, 28, titulo);
}

void VentanaPersonal::CreaPanelCF() {
  Pic_PanelCF = CreaControl(this, Ancho, Alto, 2143);
  Pic_CFColor = CreaControl(Pic_PanelCF, 311, 119, 0);
  Pic_CFColSel = CreaControl(Pic_CFColor, 292, 52, 0);
  Pic_CFColSel->AlPulsar = [this](int x, int y) { PulsaColorCF(x, y); };
  Pic_CFColMue = CreaControl(Pic_CFColor, 292, 34, 0);
  Pic_CFMuestra = CreaControl(Pic_PanelCF, 367, 367, 0);
  // Without tracking, Qt reports moves just while a button is held, and PulsaMuestraCF depends on
  // the seat found by the last move.
  Pic_CFMuestra->setMouseTracking(true);
  Pic_CFMuestra->AlMover = [this](int x, int y) { MueveMuestraCF(x, y); };
  Pic_CFMuestra->AlPulsar = [this](int, int) { PulsaMuestraCF(); };
  Pic_BotAyudaPanelCF = CreaControl(Pic_PanelCF, 48, 48, 0);
  // A click: the release on the button.
  Pic_BotAyudaPanelCF->AlSoltar = [this](int x, int y) {
    // Qt sends the release to the control that took the press even when the pointer has left it,
    // so dragging off the button before letting go cancels the click.
    if (Pic_BotAyudaPanelCF->rect().contains(x, y)) PulsaAyudaPanelCF();
  };
  Pic_BotSalirPanelCF = CreaControl(Pic_PanelCF, 48, 48, 0);
  Pic_BotSalirPanelCF->AlPulsar = [this](int, int) { SalPanelCF(); };
}

void VentanaPersonal::DibujaSelectorColorines(Superficie& selector, Superficie& muestra) {
  selector.setGeometry(10, 18, 292, 52);
  selector.ColorFondo = ColorBGR(kGrisPanel);
  selector.Borra();
  QImage& img = selector.Imagen();
  for (int bloque = 0; bloque < 6; ++bloque)
    for (int fila = 0; fila < 6; ++fila)
      for (int columna = 0; columna < 6; ++columna) {
        // Six levels per channel, from 255 to 0 in steps of 51: blue changes by block, green by
        // row and red by column. Block 3, row 1, column 2 is red 153, green 204, blue 102, at x =
        // 48 * 3 + 8 * 2 = 160 and y = 8.
        const int rojo = 255 - 51 * columna, verde = 255 - 51 * fila, azul = 255 - 51 * bloque;
        const int x = 48 * bloque + 8 * columna, y = 8 * fila;
        RellenaCaja(img, x, y, x + 7, y + 7, qRgb(rojo, verde, azul));
      }
  PonCursor(k_, &selector, kPunteroMano);
  selector.show();
  selector.Refresca();
  muestra.setGeometry(10, 74, 292, 34);
  muestra.show();
}

void VentanaPersonal::DibujaPanelCF() {
  DibujaMarcoPanel(*Pic_PanelCF, QStringLiteral(" Cambiar los colores de las fichas "));
  Pic_CFColor->setGeometry(52, 197, 311, 119);
  DibujaFondoControl(*Pic_CFColor, QStringLiteral("  C o l o r e s   p l a n o s  "));
  Pic_CFColor->show();
  DibujaSelectorColorines(*Pic_CFColSel, *Pic_CFColMue);
  PintaTira(*Pic_CFColMue, c_.ajustes.ColorTapiz);
  Pulsador& estandar = *Pic_Pulsador[88];
  estandar.setGeometry(113, Pic_CFColor->y() + 175, 188, 23);
  DibujaPulsador(k_, estandar, 88, false, false);
  estandar.show();
  Pic_CFMuestra->setGeometry(378, 77, 367, 367);
  Pic_CFMuestra->show();
  DibujaCFMuestra();
  const int alto = Pic_PanelCF->height(), ancho = Pic_PanelCF->width();
  Pic_BotAyudaPanelCF->move(34, alto - 75);
  DibujaBotonHoja(*Pic_BotAyudaPanelCF, 294, 49);
  Pic_BotSalirPanelCF->move(ancho - 82, alto - 75);
  DibujaBotonHoja(*Pic_BotSalirPanelCF, 343, 49);
  Pic_PanelCF->show();
  Pic_PanelCF->raise();
  Pic_PanelCF->setFocus(Qt::OtherFocusReason);
  Pic_PanelCF->Refresca();
}

void VentanaPersonal::DibujaFichaMuestra(QImage& imagen, int x, int y, int pintaA, int pintaB) {
  CopiaEnmascarada(imagen, x, y, mesa_.Pic_Fichas, 584, 100, 584, 0, 97, 50);
  mesa_.DibujaPuntosCara(imagen, pintaA, x + 4, y, 0);
  mesa_.DibujaPuntosCara(imagen, pintaB, x + 51, y, 0);
}

void VentanaPersonal::DibujaCFMuestra() {
  Superficie& m = *Pic_CFMuestra;
  QImage& img = m.Imagen();
  img.fill(ColorBGR(kGrisPanel));
  CopiaOpaca(img, 0, 0, mesa_.Pic_Marmol, 0, 0, m.width(), m.height());
  DibujaBordeSaliente(m);
  const QRgb blanco = qRgb(255, 255, 255);
  for (std::size_t i = 1; i <= 4; ++i) {
    const int x = XFichaMuestra[i], y = YFichaMuestra[i];
    DibujaFichaMuestra(img, x, y, int(i), 5);
    const QRgb color = ColorDeBgr(c_.ajustes.ColorJugador[i]);
    // The two halves are filled separately, from points 47 pixels apart, the same distance as
    // between the two sets of pips at x + 4 and x + 51.
    RellenaSuperficie(img, x + 25, y + 6, blanco, color);
    RellenaSuperficie(img, x + 72, y + 6, blanco, color);
    if (int(i) == JugadorEditado) {
      m.GrosorLapiz = 4;
      m.Caja(x - 9, y - 9, x - 9 + 119, y - 9 + 68, ColorBGR(kGris));
      m.Caja(x - 10, y - 10, x - 10 + 119, y - 10 + 68, ColorBGR(kBlanco));
      // The pen belongs to the surface and outlasts this call, so the thick width must not be left
      // for the next drawing.
      m.GrosorLapiz = 1;
    }
  }
  m.Refresca();
}

// The colour goes into the settings at once, but just the strip and the sample are redrawn; the
// table waits for SalPanelCF.
void VentanaPersonal::PulsaColorCF(int x, int y) {
  c_.kit->TocaSonido(0, 6);
  const std::int32_t color = ColorEnPunto(Pic_CFColSel->Imagen(), x, y);
  c_.ajustes.ColorJugador[std::size_t(JugadorEditado)] = color;
  PintaTira(*Pic_CFColMue, color);
  DibujaCFMuestra();
}

// Leaves in JugadorApuntado the seat whose tile is under the pointer, or 0. The edited seat is
// passed over, because choosing it again would change nothing, so its tile shows no hand.
void VentanaPersonal::MueveMuestraCF(int x, int y) {
  JugadorApuntado = 0;
  for (int i = 1; i <= 4; ++i) {
    if (i == JugadorEditado) continue;
    const int fx = XFichaMuestra[std::size_t(i)], fy = YFichaMuestra[std::size_t(i)];
    if (x >= fx && x <= fx + 97 && y >= fy && y <= fy + 50) JugadorApuntado = i;
  }
  // The pointer is set just when it has to change, not at each move over the same tile.
  const bool propio = TienePunteroPropio(*Pic_CFMuestra);
  if (JugadorApuntado != 0 && !propio)
    PonCursor(k_, Pic_CFMuestra, kPunteroMano);
  else if (JugadorApuntado == 0 && propio)
    PonCursor(k_, Pic_CFMuestra, 0);
}

void VentanaPersonal::PulsaMuestraCF() {
  if (JugadorApuntado == 0) return;
  JugadorEditado = JugadorApuntado;
  c_.kit->TocaSonido(1, 7);
  DibujaCFMuestra();
}

void VentanaPersonal::PulsaAyudaPanelCF() {
  c_.kit->TocaSonido(0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(2143);
}

void VentanaPersonal::SalPanelCF() {
  c_.kit->TocaSonido(0, 9);
  // Seat colours show on the table just while ColorearFichas is on, so without it the redraw is
  // spared.
  if (c_.ajustes.ColorearFichas) c_.ventana->RedibujaMesa();
  Pic_PanelCF->hide();
}

}  // namespace tarvelo
