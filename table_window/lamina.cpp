// Pixel-exact block copies for the table's sprites. The images are kept in
// Format_RGB32, so a pixel is one 32-bit word whose alpha byte is always 0xFF.
#include "table_window/lamina.h"

#include <algorithm>

namespace tarvelo {

namespace {

// Clips a w x h copy from (sx, sy) to (dx, dy) to both images; false when nothing is left.
bool Recorta(const QImage& destino, int& dx, int& dy, const QImage& origen, int& sx, int& sy,
             int& w, int& h) {
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, origen.width() - sx, destino.width() - dx});
  h = std::min({h, origen.height() - sy, destino.height() - dy});
  return w > 0 && h > 0;
}

QRgb* Linea(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }
const QRgb* Linea(const QImage& img, int y) {
  return reinterpret_cast<const QRgb*>(img.constScanLine(y));
}

}  // namespace

void CopiaOpaca(QImage& destino, int dx, int dy, const QImage& origen, int sx, int sy, int w,
                int h) {
  if (!Recorta(destino, dx, dy, origen, sx, sy, w, h)) return;
  for (int j = 0; j < h; ++j)
    std::copy_n(Linea(origen, sy + j) + sx, w, Linea(destino, dy + j) + dx);
}

void CopiaEnmascarada(QImage& destino, int dx, int dy, const QImage& lamina, int mx, int my,
                      int px, int py, int w, int h) {
  // Clip once against the picture cell and reuse the offsets for the mask cell.
  const int sx = px, sy = py;
  if (!Recorta(destino, dx, dy, lamina, px, py, w, h)) return;
  mx += px - sx;
  my += py - sy;
  for (int j = 0; j < h; ++j) {
    QRgb* d = Linea(destino, dy + j) + dx;
    if (my + j < 0 || my + j >= lamina.height()) continue;
    const QRgb* m = Linea(lamina, my + j) + mx;
    const QRgb* p = Linea(lamina, py + j) + px;
    for (int i = 0; i < w; ++i) {
      if (mx + i < 0 || mx + i >= lamina.width()) continue;
      d[i] = (((d[i] & m[i]) ^ p[i]) & 0x00FFFFFFu) | 0xFF000000u;
    }
  }
}

void InvierteRectangulo(QImage& destino, int x, int y, int w, int h) {
  int x1 = std::max(x, 0), y1 = std::max(y, 0);
  int x2 = std::min(x + w, destino.width()), y2 = std::min(y + h, destino.height());
  for (int j = y1; j < y2; ++j) {
    QRgb* d = Linea(destino, j);
    for (int i = x1; i < x2; ++i) d[i] = (~d[i] & 0x00FFFFFFu) | 0xFF000000u;
  }
}

void RellenaCaja(QImage& destino, int x1, int y1, int x2, int y2, QRgb color) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, destino.width() - 1);
  y2 = std::min(y2, destino.height() - 1);
  if (x1 > x2) return;
  for (int j = y1; j <= y2; ++j) std::fill(Linea(destino, j) + x1, Linea(destino, j) + x2 + 1, color);
}

void LineaHorizontal(QImage& destino, int x, int y, int n, QRgb color) {
  if (n > 0) RellenaCaja(destino, x, y, x + n - 1, y, color);
}

void LineaVertical(QImage& destino, int x, int y, int n, QRgb color) {
  if (n > 0) RellenaCaja(destino, x, y, x, y + n - 1, color);
}

QRgb ColorDeBgr(long bgr) {
  return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QImage Lamina(int w, int h) {
  QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  img.fill(ColorDeBgr(0x808080));
  return img;
}

}  // namespace tarvelo
