// Flood fill on the table's picture: the white face of a laid tile takes its player's
// colour. The fill spreads to the four neighbours only, so a closed outline (or a
// divider) one pixel wide keeps it in.
#pragma once

#include <QImage>
#include <QRgb>

namespace tarvelo {

// Replaces the area of colour `superficie` connected to (x, y) with `relleno`.
// Nothing happens when the starting pixel is outside the picture or not of that
// colour. Returns the number of pixels painted.
int RellenaSuperficie(QImage& imagen, int x, int y, QRgb superficie, QRgb relleno);

}  // namespace tarvelo
