// Cell positions and the hit test of the shuffle grid, and the manual-deal board.
#include "table_window/barajado.h"

#include <cmath>

namespace tarvelo {

namespace {

// Whole part, downwards also for points left of or above the grid.
int Entero(int a, int b) { return int(std::floor(double(a) / double(b))); }

}  // namespace

CeldaBarajado HallaPosicionCeldaBarajado(int origenX, int origenY, const GirosBarajado& giros,
                                         int celda) {
  CeldaBarajado r;
  if (celda < 1 || celda > 49) return r;
  r.Celda = celda;
  r.Giro = giros[std::size_t(celda)];
  r.Fila = (celda - 1) / 7 + 1;
  r.Columna = celda % 7 == 0 ? 7 : celda % 7;
  const bool dePie = r.Giro == 1;
  r.X = origenX + PasoCeldaBarajado * r.Columna - PasoCeldaBarajado + (dePie ? 12 : 0);
  r.Y = origenY + PasoCeldaBarajado * r.Fila - PasoCeldaBarajado + (dePie ? 0 : 12);
  r.Ancho = dePie ? 25 : 49;
  r.Alto = dePie ? 49 : 25;
  return r;
}

CeldaBarajado LocalizaCeldaBarajado(int origenX, int origenY, const GirosBarajado& giros, int x,
                                    int y) {
  const int fila = Entero(y - origenY, PasoCeldaBarajado) + 1;
  const int columna = Entero(x - origenX, PasoCeldaBarajado) + 1;
  // Off the grid altogether (the callers test for that first): nothing.
  if (fila < 1 || fila > 7 || columna < 1 || columna > 7) return {};
  CeldaBarajado r = HallaPosicionCeldaBarajado(origenX, origenY, giros, 7 * fila + columna - 7);
  if (y < r.Y || y > r.Y + r.Alto) {
    r.Fila = 9;
    r.Celda = 0;
  }
  if (x < r.X || x > r.X + r.Ancho) {
    r.Columna = 9;
    r.Celda = 0;
  }
  return r;
}

PuntoTablero PosicionTableroManual(int origenX, int origenY, int pintaMayor, int pintaMenor) {
  return {origenX + 39 * pintaMenor, origenY + 57 * pintaMayor};
}

}  // namespace tarvelo
