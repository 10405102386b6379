// The two pictures of the direction of play that the personalisation window shows.
#pragma once

#include <QImage>

namespace tarvelo::art {

// 260 x 98: "Directo" at x 0 and "Inverso" at x 130, each 130 x 98. The four seats
// sit round a small table as they sit on the screen (West, North, East, South) and
// an arrow runs round it in the order of play: clockwise for "Directo" (seat 1, 2, 3,
// 4), the other way for "Inverso".
QImage DirectionPictures();

}  // namespace tarvelo::art
