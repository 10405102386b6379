// Push button and switch. The button's bar is 131 pixels in the sheet: a wider
// button repeats the body column and then puts the right end back.
#include "window_kit/controles.h"

#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <algorithm>

namespace tarvelo {

namespace {

// A number outside 0..120 gives an empty caption. The empty string is static because the function
// returns a reference, which must outlive the call.
const QString& Titulo(const ContextoKit& k, int numero) {
  static const QString vacio;
  return numero >= 0 && numero < NumerosControl ? k.TituloControl[std::size_t(numero)] : vacio;
}

}  // namespace

void EscribeEspaciado(Superficie& b, const QString& titulo) {
  const int n = int(titulo.size());
  const int ancho = b.width();
  int total = 0;
  for (const QChar c : titulo) total += b.AnchoTexto(QString(c));
  // Six letters 60 pixels wide on a 131 pixel button give 71 / 9 = 7, cut to 6; the text then
  // starts at (131 - 60 - 30) / 2 - 1 = 19. A caption wider than the button gets gap 0, and an
  // empty one still divides by 3.
  const int s = std::clamp((ancho - total) / (n + 3), 0, 6);
  b.TextoTransparente = true;
  for (int d = 0; d <= 1; ++d) {
    b.ColorTexto = ColorBGR(d == 0 ? kBlanco : kAzul);
    int c = (ancho - total - s * (n - 1)) / 2 - 1;
    for (const QChar ch : titulo) {
      b.Escribe(c + d, 4 + d, QString(ch));
      c += b.AnchoTexto(QString(ch)) + s;
    }
  }
}

void DibujaPulsador(ContextoKit& k, Superficie& b, int numero, bool pulsado, bool conSonido, int /*orientacion*/) {
  const int r = pulsado ? 70 : 46;
  const int w = b.width();
  if (w > 131) {
    b.Copia(k.BmpContr, 0, r, 129, 23, 0, 0);
    // At width 200 this fills columns 27 to 197 from one sheet column, overwriting the bar's tail,
    // and the end piece below takes 198 and 199.
    for (int x = 27; x <= w - 3; ++x) b.Copia(k.BmpContr, 127, r, 1, 23, x, 0);
  } else {
    b.Copia(k.BmpContr, 0, r, 131, 23, 0, 0);
  }
  // On a button narrower than 131 this also puts the right end back, over the bar's middle.
  b.Copia(k.BmpContr, 129, r, 2, 23, w - 2, 0);
  EscribeEspaciado(b, Titulo(k, numero));
  b.Refresca();
  PonCursor(k, &b, 21);
  if (conSonido) TocaSonido(k, 0, pulsado ? 6 : 7);
  // Only the pressed drawing pauses, so a click holds the button down before Accion is emitted.
  if (pulsado) Pausa(k, 210);
}

void DibujaBuleano(ContextoKit& k, Superficie& p, int numero, bool valor) {
  DibujaFondoControl(p, QString());
  p.Copia(k.BmpContr, valor ? 120 : 102, 24, 17, 17, 4, 3);
  EscribeRelieve(p, 24, 4, Titulo(k, numero), false);
  PonCursor(k, &p, 21);
  p.Refresca();
}

Pulsador::Pulsador(ContextoKit& k, int numero, QWidget* parent) : Superficie(parent), k_(k), numero_(numero) {
  resize(width(), 23);
}

// Accion runs on the press, between the two drawings. A slot called directly must leave the button
// alive, because it is drawn again afterwards.
void Pulsador::mousePressEvent(QMouseEvent*) {
  DibujaPulsador(k_, *this, numero_, true, true);
  emit Accion();
  DibujaPulsador(k_, *this, numero_, false, true);
}

Buleano::Buleano(ContextoKit& k, int numero, bool valor, QWidget* parent)
    : Superficie(parent), k_(k), numero_(numero), valor_(valor) {}

// Sets and draws without sound and without emitting Cambiado, so a window can load a value without
// hearing it back.
void Buleano::FijaValor(bool valor) {
  valor_ = valor;
  DibujaBuleano(k_, *this, numero_, valor_);
}

void Buleano::mousePressEvent(QMouseEvent*) {
  TocaSonido(k_, 0, 6);
  valor_ = !valor_;
  emit Cambiado(valor_);
  // Drawn after the signal, from the field, so a value that a slot puts back with FijaValor is the
  // one shown.
  DibujaBuleano(k_, *this, numero_, valor_);
}

}  // namespace tarvelo
