// Step arithmetic of a flight. Positions are kept as fractions and rounded only when
// the image is placed.
#include "table_window/movimiento.h"

#include <cmath>

namespace tarvelo {

namespace {

int Signo(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

PasoMovimiento CalculaPasoMovimiento(int x0, int y0, int x1, int y1, int velocidad) {
  const double dx = x0 - x1, dy = y0 - y1, v = velocidad;
  PasoMovimiento p;
  if (dx != 0) {
    double px = Signo(dx) * v;
    double py = dy * v / std::abs(dx);
    if (std::abs(py) > v) {
      const double f = std::abs(py) / v;
      px /= f;
      py /= f;
    }
    p.PasoX = float(px);
    p.PasoY = float(py);
  } else if (dy != 0) {
    p.PasoY = float(std::abs(dy) < v ? dy : Signo(dy) * v);
  }
  return p;
}

std::vector<PuntoVuelo> PasosVuelo(int x0, int y0, int x1, int y1, int velocidad) {
  std::vector<PuntoVuelo> pasos;
  if (x0 == x1 && y0 == y1) return pasos;
  PasoMovimiento p = CalculaPasoMovimiento(x0, y0, x1, y1, velocidad);
  float x = float(x0), y = float(y0);
  const float dx = float(x1), dy = float(y1);
  // A zero step on an axis that has not arrived would never end: a speed below one
  // pixel is taken as one.
  if (p.PasoX == 0 && p.PasoY == 0) p = CalculaPasoMovimiento(x0, y0, x1, y1, 1);
  while (x != dx || y != dy) {
    if (x == dx) p.PasoX = 0;
    if (y == dy) p.PasoY = 0;
    x -= p.PasoX;
    if (Signo(x - dx) != Signo(p.PasoX)) x = dx;
    y -= p.PasoY;
    if (Signo(y - dy) != Signo(p.PasoY)) y = dy;
    pasos.push_back({x, y});
  }
  return pasos;
}

}  // namespace tarvelo
