// Artwork of the table's panels: the Continue button's two faces and the game-data
// panel's arrow tabs in the miscellaneous icon sheet, and the play recorder's sheet.
#pragma once

#include <QImage>

namespace tarvelo::art {

// Continue button normal at (102, 65) and pressed at (189, 65), 86 x 36; tabs with an
// arrow pointing right at (347, 0) and pointing left at (357, 0), 9 x 27.
void DrawContinueAndTabs(QImage& vario);

// The recorder panel's parts, 166 x 205: top edge and its mask, list line strip,
// bottom bar and its mask, button row up and down, scroll arrows, expand and collapse
// buttons, and the red hit marks of the buttons.
QImage RecorderSheet();

// Left edges of the six recorder buttons, in the panel and in the sheet alike.
inline constexpr int kRecorderButtons[6] = {8, 39, 62, 85, 108, 137};

}  // namespace tarvelo::art
