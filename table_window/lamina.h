// Block copies between the table's pictures, done pixel by pixel on 32-bit images the
// way the table has always composed its sprites: opaque copies, masked copies (the
// mask ANDed in, then the picture XORed over it), inverted rectangles, boxes and
// lines. Everything is clipped to both pictures.
#pragma once

#include <QImage>
#include <QRgb>

namespace tarvelo {

// Copies the w x h area at (sx, sy) of `origen` to (dx, dy) of `destino`.
void CopiaOpaca(QImage& destino, int dx, int dy, const QImage& origen, int sx, int sy, int w,
                int h);
// Masked copy: the mask cell at (mx, my) ANDed in, the picture cell at (px, py) XORed.
void CopiaEnmascarada(QImage& destino, int dx, int dy, const QImage& lamina, int mx, int my,
                      int px, int py, int w, int h);
// Inverts the colours of a w x h rectangle.
void InvierteRectangulo(QImage& destino, int x, int y, int w, int h);
// Fills the box from (x1, y1) to (x2, y2), both corners included.
void RellenaCaja(QImage& destino, int x1, int y1, int x2, int y2, QRgb color);
// A line of n pixels from (x, y) to the right, or downwards.
void LineaHorizontal(QImage& destino, int x, int y, int n, QRgb color);
void LineaVertical(QImage& destino, int x, int y, int n, QRgb color);
// A colour written &HBBGGRR, as the settings keep it.
QRgb ColorDeBgr(long bgr);
// A cleared scratch picture (of the moving tile, group or hand), at least 1 x 1.
QImage Lamina(int w, int h);

}  // namespace tarvelo
