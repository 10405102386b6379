// Reading a picture at points chosen by hand: dark (tile backs, pips, ink), light (tile
// faces), and the runs of points of one kind along a row or a column, to count the
// tiles or the words that a line crosses.
#pragma once

#include <QImage>
#include <QPoint>

#include <functional>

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

}  // namespace tarvelo::prueba
