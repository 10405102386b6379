// The scoreboard's two pictures: the score card, the top of a squared notebook page
// with its spiral binding, the target line and the column heads handwritten in blue,
// and the digit strip the window writes the target with.
#pragma once

#include <QImage>

class QDir;

namespace tarvelo::art {

// 290 x 107: "Partida a", a gap for three digits at x 146, 161, 176 (y 38) and "puntos"
// inside the 90 x 21 area at (191, 38), leaving that area's right 30 pixels blank so that
// the word can move left by one or two digits; the heads Mano, Sale, Nosotros, Ellos;
// one empty ruled row in the band y 83 to 98; the page's bottom edge below it.
QImage ScoreCard();
// 140 x 14: digit d in the 14 x 14 cell at x 14d, on the card's paper and squares as
// they lie under each digit place.
QImage DigitStrip();

// Writes both into root/scoreboard; false when a file could not be written.
bool WriteScoreboardArt(const QDir& root);

}  // namespace tarvelo::art
