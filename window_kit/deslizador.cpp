// The slider. The knob is not in the sheet: a piece of the track stretched to its
// width with a frame and a red centre line; the track under it is copied back from
// the sheet when it moves, so the scale is left exactly as it was.
#include "window_kit/deslizador.h"

#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"

#include <QMouseEvent>

namespace tarvelo {

void DibujaPotenciometro(ContextoKit& k, Superficie& p, int numero, int valor) {
  DibujaFondoControl(p, numero >= 0 && numero < NumerosControl ? k.TituloControl[std::size_t(numero)] : QString());
  p.Copia(k.BmpContr, 0, 0, 121, 23, 5, 15);
  DibujaMandoPotenciometro(k, p, valor + 8, 17);
}

void DibujaMandoPotenciometro(ContextoKit& k, Superficie& p, int x, int y) {
  // Nearest-neighbour stretch of 11 columns onto 13.
  for (int i = 0; i < 13; ++i) p.Copia(k.BmpContr, x - 3 + i * 11 / 13, 2, 1, 19, x + i, y);
  p.GrosorLapiz = 1;
  p.Caja(x, y, x + 12, y + 18, ColorBGR(kBlanco));
  p.Linea(x + 12, y, x + 12, y + 19, ColorBGR(kGris));
  p.Linea(x, y + 18, x + 12, y + 18, ColorBGR(kGris));
  p.Linea(x + 6, y + 1, x + 6, y + 17, ColorBGR(0x0000FF));
  p.Refresca();
}

void MueveMandoPotenciometro(ContextoKit& k, Superficie& p, int& valor, int x, int y, int& xArrastre) {
  // The slider's own pointer tells its state: CursorActual is whatever control the
  // mouse passed last (a selector leaves the pointing hand there).
  if (MuestraPuntero(k, p, 26)) {
    int d = x - xArrastre;
    if (valor + d < 0) d = -valor;
    if (valor + d > 100) d = 100 - valor;
    p.Copia(k.BmpContr, valor + 3, 2, 13, 19, valor + 8, 17);
    valor += d;
    DibujaMandoPotenciometro(k, p, valor + 8, 17);
    xArrastre = x;
  }
  const bool sobreMando = x >= valor + 8 && x <= valor + 20 && y >= 17 && y <= 35;
  if (!sobreMando) {
    if (!MuestraPuntero(k, p, 0)) PonCursor(k, &p, 0);
  } else if (MuestraPuntero(k, p, 0)) {
    PonCursor(k, &p, 27);
  }
}

Potenciometro::Potenciometro(ContextoKit& k, int numero, int valor, QWidget* parent)
    : Superficie(parent), k_(k), numero_(numero), valor_(valor) {
  setMouseTracking(true);
}

void Potenciometro::FijaValor(int valor) {
  valor_ = valor;
  DibujaPotenciometro(k_, *this, numero_, valor_);
}

void Potenciometro::mousePressEvent(QMouseEvent* evento) {
  if (!TienePunteroPropio(*this)) return;  // not on the knob
  xArrastre_ = evento->position().toPoint().x();
  PonCursor(k_, this, 26);
}

void Potenciometro::mouseMoveEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  MueveMandoPotenciometro(k_, *this, valor_, p.x(), p.y(), xArrastre_);
}

void Potenciometro::mouseReleaseEvent(QMouseEvent*) {
  PonCursor(k_, this, 0);
  emit Cambiado(valor_);
}

}  // namespace tarvelo
