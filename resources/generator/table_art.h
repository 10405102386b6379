// Artwork of the game table: tile bodies and masks, pips, the analysis window's title
// buttons and the twelve table materials. Each function returns a finished picture in
// the size and cell layout the table window expects.
#pragma once

#include <QImage>

class QDir;

namespace tarvelo::art {

QImage TileSheet();        // 682 x 198: tile bodies (row 0) and their masks (row 100)
QImage SmallTileSheet();   // 141 x 100: small tiles, their masks and small pips
QImage BigPipSheet();      // 228 x 76: big pips, row 0 horizontal halves, row 1 vertical
// Draws the four 19 x 19 title-button faces (close, minimise, maximise, position) into
// the miscellaneous icon sheet, at y 75 and x 0, 19, 38, 57.
void DrawTitleButtons(QImage& sheet);
QImage TableMaterial(int k);  // 640 x 512, seamlessly tileable, k = 0..11
// Draws the four turn pointers (32 x 32 at x (seat - 1) x 32) and the pass face (x 161)
// into the icon sheet, pictures at y 0 and masks at y 32.
void DrawTurnSignals(QImage& sheet);
// Draws the room's three 20 x 20 connection icons into the icon sheet: a transfer
// that worked (green, at (368, 60)), at rest (grey, at (347, 60)), one that failed
// (red, at (347, 81)).
void DrawConnectionIcons(QImage& sheet);
// Draws the history window's pictures into the icon sheet: the 14 x 23 strip down the
// games list at (77, 65) and three 29 x 29 icons on white, continue a game or load a
// hand at (257, 0), the development of a game at (257, 30), delete at (227, 30).
void DrawArchiveIcons(QImage& sheet);
// Draws the online room's 29 x 29 magnifier (the users list's search) into the
// icon sheet at (347, 30).
void DrawMagnifier(QImage& sheet);
// Draws the online room's icons into the icon sheet: the tables list's 29 x 29
// table at (287, 0); the users list's 28 x 28 marks friend (317, 0), normal
// (317, 30) and excluded (287, 30); the table panel's 28 x 28 refusals, excluded
// (317, 60) and seat reserved (287, 60).
void DrawRoomIcons(QImage& sheet);
// The room's 104 x 93 picture of a table, drawn between the seat blocks of its
// table panel.
QImage SmallTable();
// The 32 x 32 arrow shown at a chain end, pointing 1 left, 2 up, 3 right, 4 down.
QImage ChainArrow(int direction);

inline constexpr int kMaterialCount = 12;

// Writes all of the above into root/table; false when a file could not be written.
bool WriteTableArt(const QDir& root);

}  // namespace tarvelo::art
