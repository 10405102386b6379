// The Tutor's hint icon of the icon sheet.
#pragma once

#include <QImage>

namespace tarvelo::art {

// Draws the 32 x 32 hint (a lit bulb) into the icon sheet: picture at (194, 0), black
// outside the icon, and its mask at (194, 32), black where the icon is.
void DrawTutorHint(QImage& sheet);

}  // namespace tarvelo::art
