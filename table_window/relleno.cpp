// A scan-line flood fill with an explicit stack, so a large area cannot exhaust the
// call stack.
#include "table_window/relleno.h"

#include <vector>

namespace tarvelo {

namespace {

QRgb* Linea(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }

// Only the colour counts, whatever the alpha byte holds.
bool MismoColor(QRgb a, QRgb b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

}  // namespace

int RellenaSuperficie(QImage& imagen, int x, int y, QRgb superficie, QRgb relleno) {
  if (imagen.isNull() || x < 0 || y < 0 || x >= imagen.width() || y >= imagen.height()) return 0;
  if (imagen.format() != QImage::Format_RGB32 && imagen.format() != QImage::Format_ARGB32)
    imagen.convertTo(QImage::Format_RGB32);
  // Filling a colour with itself would never end.
  if (MismoColor(superficie, relleno)) return 0;
  if (!MismoColor(Linea(imagen, y)[x], superficie)) return 0;
  const QRgb nuevo = (relleno & 0x00FFFFFFu) | 0xFF000000u;
  const int w = imagen.width(), h = imagen.height();
  int pintados = 0;
  std::vector<std::pair<int, int>> pila{{x, y}};
  while (!pila.empty()) {
    auto [sx, sy] = pila.back();
    pila.pop_back();
    QRgb* fila = Linea(imagen, sy);
    if (!MismoColor(fila[sx], superficie)) continue;
    int izq = sx, der = sx;
    while (izq > 0 && MismoColor(fila[izq - 1], superficie)) --izq;
    while (der < w - 1 && MismoColor(fila[der + 1], superficie)) ++der;
    for (int i = izq; i <= der; ++i) fila[i] = nuevo;
    pintados += der - izq + 1;
    // Seed one pixel per run of the surface colour just above and just below.
    for (int vy : {sy - 1, sy + 1}) {
      if (vy < 0 || vy >= h) continue;
      const QRgb* vecina = Linea(imagen, vy);
      bool enTramo = false;
      for (int i = izq; i <= der; ++i) {
        const bool es = MismoColor(vecina[i], superficie);
        if (es && !enTramo) pila.push_back({i, vy});
        enTramo = es;
      }
    }
  }
  return pintados;
}

}  // namespace tarvelo
