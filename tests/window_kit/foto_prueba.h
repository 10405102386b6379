// Reading a picture at points chosen by hand: dark (tile backs, pips, ink), light (tile
// faces), and the runs of points of one kind along a row or a column, to count the
// tiles or the words that a line crosses.
#pragma once

#include <QImage>
#include <QPoint>

#include <QRect>

#include <functional>
#include <utility>
#include <vector>

namespace tarvelo::prueba {

inline bool Oscuro(QRgb p) { return qGray(p) < 0x20; }
inline bool Claro(QRgb p) { return qGray(p) > 0xD0; }

// The runs of points for which `es` holds, from `desde` to `hasta` inclusive, along a
// row or a column (-1 for any other line).
inline int Tramos(QPoint desde, QPoint hasta, const std::function<bool(QPoint)>& es) {
  if (desde.x() != hasta.x() && desde.y() != hasta.y()) return -1;
  const QPoint paso((hasta.x() > desde.x()) - (hasta.x() < desde.x()), (hasta.y() > desde.y()) - (hasta.y() < desde.y()));
  int tramos = 0;
  bool dentro = false;
  for (QPoint p = desde;; p += paso) {
    const bool si = es(p);
    if (si && !dentro) ++tramos;
    dentro = si;
    if (p == hasta) break;
  }
  return tramos;
}

// The words written in one colour across a band of the picture, as the first and last
// column of each: runs of columns holding that colour, split where `hueco` or more
// columns in a row hold none (the gap of a blank, wider than that between two letters).
inline std::vector<std::pair<int, int>> Palabras(const QImage& img, QRect banda, QRgb color, int hueco = 3) {
  std::vector<std::pair<int, int>> palabras;
  int vacias = 0;
  for (int x = banda.left(); x <= banda.right(); ++x) {
    bool tinta = false;
    for (int y = banda.top(); y <= banda.bottom() && !tinta; ++y) tinta = img.pixel(x, y) == color;
    if (!tinta) {
      ++vacias;
      continue;
    }
    if (palabras.empty() || vacias >= hueco) palabras.push_back({x, x});
    palabras.back().second = x;
    vacias = 0;
  }
  return palabras;
}

// The middle of the words' span, or -1 when there are none.
inline int Centro(const std::vector<std::pair<int, int>>& palabras) {
  return palabras.empty() ? -1 : (palabras.front().first + palabras.back().second) / 2;
}

}  // namespace tarvelo::prueba
