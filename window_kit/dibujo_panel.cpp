// One look for every panel: light grey, etched frames of a white and a grey line
// one pixel apart, and dark blue embossed text over a white copy.
#include "window_kit/dibujo_panel.h"

#include "engine/formato.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QWidget>

namespace tarvelo {

// `transparente` governs the white copy only. The blue copy is always transparent, since an opaque
// background would wipe out the white one beneath it.
void EscribeRelieve(Superficie& s, int x, int y, const QString& texto, bool transparente) {
  s.ColorTexto = ColorBGR(kBlanco);
  s.TextoTransparente = transparente;
  s.Escribe(x, y, texto);
  s.ColorTexto = ColorBGR(kAzulOscuro);
  s.TextoTransparente = true;
  s.Escribe(x + 1, y + 1, texto);
}

void DibujaFondoControl(Superficie& s, const QString& titulo) {
  s.ColorFondo = ColorBGR(kGrisPanel);
  s.Borra();
  const QString t = titulo.trimmed();
  // A titled panel starts its frame 6 pixels down, leaving room for the caption to sit across the
  // top line; a blank title gives the frame the full height.
  const int y0 = t.isEmpty() ? 0 : 6;
  const int w = s.width(), h = s.height();
  s.Caja(0, y0, w - 2, h - 2, ColorBGR(kBlanco));
  s.Caja(1, y0 + 1, w - 1, h - 1, ColorBGR(kGris));
  if (!t.isEmpty()) {
    const QString texto = QStringLiteral(" ") + t + QStringLiteral("  ");
    const int d = w - s.AnchoTexto(texto);
    // Integer division rounds toward zero, so a caption wider than the panel needs its own case: d
    // = -5 gives -3, where -5 / 2 would give -2.
    const int x = d >= 0 ? d / 2 : -((-d + 1) / 2);  // rounded down
    // The opaque white copy blanks the frame lines behind the caption, and the spaces added around
    // the text widen that gap.
    EscribeRelieve(s, x, -2, texto, false);
  }
}

namespace {

// Draws the whole box in one colour, then goes over the right and bottom edges in the other. White
// first looks raised, grey first looks sunken. The pen goes back to 1 because Caja and Linea calls
// elsewhere, such as those in DibujaFondoControl, do not set it.
void Borde(Superficie& s, std::uint32_t cajaColor, std::uint32_t lineasColor) {
  const int w = s.width(), h = s.height();
  s.GrosorLapiz = 2;
  s.Caja(1, 1, w - 1, h - 1, ColorBGR(cajaColor));
  s.Linea(w - 1, h - 1, w - 1, 1, ColorBGR(lineasColor));
  s.Linea(w - 1, h - 1, 1, h - 1, ColorBGR(lineasColor));
  s.GrosorLapiz = 1;
}

}  // namespace

void DibujaBordeSaliente(Superficie& s) { Borde(s, kBlanco, kGris); }

void DibujaBordeHundido(Superficie& s) { Borde(s, kGris, kBlanco); }

void DibujaMarcoHundido(Superficie& s, const QRect& r) {
  const int l = r.x(), t = r.y(), w = r.width(), h = r.height();
  s.GrosorLapiz = 1;
  // For a label at (10, 10) of 100 x 20 the box runs from (4, 9) to (110, 30); the two lines below
  // then turn its top and left edges grey.
  s.Caja(l - 6, t - 1, l + w, t + h, ColorBGR(0xEAEAEA));
  s.Linea(l - 6, t - 1, l + w + 1, t - 1, ColorBGR(kGris));
  s.Linea(l - 6, t - 1, l - 6, t + h + 1, ColorBGR(kGris));
}

void DibujaMarcoSeccion(Superficie& s, int x, int y, int ancho, int alto, const QString& titulo) {
  s.Caja(x, y, x + ancho, y + alto, ColorBGR(kBlanco));
  s.Caja(x + 1, y + 1, x + 1 + ancho, y + 1 + alto, ColorBGR(kGris));
  // With x = 10, ancho = 200 and a title 60 wide, the text starts at 10 + 100 - 30 = 80, and its
  // red copy at 81.
  const int cx = RedondeaEntero(x + ancho / 2.0 - s.AnchoTexto(titulo) / 2.0);
  s.ColorTexto = ColorBGR(kBlanco);
  // Opaque for the white copy, so that the frame's top line does not run through the title.
  s.TextoTransparente = false;
  s.Escribe(cx, y - 8, titulo);
  s.ColorTexto = ColorBGR(kRojoOscuro);
  s.TextoTransparente = true;
  s.Escribe(cx + 1, y - 7, titulo);
}

void DibujaMarcoTexto(Superficie& v, QWidget& caja, int x, int y, const QString& titulo, int ancho) {
  v.Caja(x, y, x + ancho, y + 30, ColorBGR(kBlanco));
  v.Caja(x + 1, y + 1, x + 1 + ancho, y + 31, ColorBGR(kGris));
  const int cx = RedondeaEntero((ancho - v.AnchoTexto(titulo)) / 2.0 + x);
  EscribeRelieve(v, cx, y - 8, titulo, false);
  // Centres the box in the frame: with x = 10, ancho = 200 and a box 180 wide it goes to 10 + 1 +
  // 10 = 21. Its size is left alone, so the caller must set the width beforehand.
  caja.move(RedondeaEntero(x + 1 + (ancho - caja.width()) / 2.0), y + 8);
  caja.show();
}

// The parent owns the button and deletes it; the returned pointer is for the caller to use, not to
// free.
Superficie* CreaBotonHoja(ContextoKit& k, QWidget* padre, int xHoja, int x, int y, const QString& consejo) {
  auto* b = new Superficie(padre);
  b->setGeometry(x, y, 48, 48);
  b->Copia(k.BmpBoton, xHoja, 49, 48, 48, 0, 0);
  b->setToolTip(consejo);
  PonCursor(k, b, 21);
  return b;
}

}  // namespace tarvelo
