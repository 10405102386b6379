// The turn signals of the icon sheet (a pointing hand per seat and the pass face) and
// the four arrows shown at the chain ends. Sheet icons are 32 x 32 cells drawn masked:
// the picture in row 0, black outside the icon, and its mask in row 32, black where
// the icon is and white elsewhere. Shapes are drawn without antialiasing so that the
// mask's edge is exact.
#include "table_art.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tarvelo::art {

namespace {

const QColor kOutline(40, 24, 8);

// A shape on a transparent 32 x 32 cell.
QImage Cell() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

// Copies an icon into a sheet as picture (row 0) and mask (row 32) at column x.
void PutMasked(QImage& sheet, const QImage& icon, int x) {
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) {
      const QRgb p = icon.pixel(i, j);
      const bool in = qAlpha(p) >= 128;
      sheet.setPixel(x + i, j, in ? qRgb(qRed(p), qGreen(p), qBlue(p)) : qRgb(0, 0, 0));
      sheet.setPixel(x + i, 32 + j, in ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
}

// A hand with the index finger pointing right, the wrist at the left edge.
QImage PointingHand() {
  QImage img = Cell();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor skin(252, 214, 170), shade(214, 160, 112), cuff(40, 90, 190);
  // Sleeve cuff.
  p.setPen(kOutline);
  p.setBrush(cuff);
  p.drawRect(1, 9, 5, 16);
  p.setPen(QColor(120, 160, 240));
  p.drawLine(3, 11, 3, 23);
  // Palm with the folded fingers.
  p.setPen(kOutline);
  p.setBrush(skin);
  p.drawRoundedRect(6, 10, 13, 15, 3, 3);
  // Index finger.
  p.drawRoundedRect(14, 10, 16, 5, 2, 2);
  // Thumb over the palm.
  p.drawRoundedRect(9, 6, 9, 5, 2, 2);
  // Knuckles of the folded fingers.
  p.setPen(shade);
  for (int y : {16, 19, 22}) p.drawLine(14, y, 19, y);
  p.setPen(kOutline);
  for (int y : {16, 19, 22}) p.drawPoint(20, y);
  p.setPen(shade);
  p.drawLine(16, 12, 27, 12);  // a fold of light along the finger
  p.end();
  return img;
}

QImage Rotated(const QImage& img, int degrees) {
  return img.transformed(QTransform().rotate(degrees), Qt::FastTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

// A red sad face.
QImage PassFace() {
  QImage img = Cell();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(110, 0, 0), 1));
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(1, 1, 29, 29);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 90, 80));
  p.drawEllipse(6, 4, 10, 6);  // a shine on the upper left
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(8, 9, 6, 7);
  p.drawEllipse(18, 9, 6, 7);
  p.setBrush(QColor(0, 0, 0));
  p.drawRect(10, 12, 3, 3);
  p.drawRect(20, 12, 3, 3);
  // The frown: an arc curving down at both ends.
  p.setPen(QPen(QColor(0, 0, 0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(9, 20, 14, 10, 20 * 16, 140 * 16);
  p.end();
  return img;
}

// An arrow pointing right, yellow with a dark outline, on a transparent cell.
QImage ArrowRight() {
  QImage img = Cell();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPainterPath a;
  a.moveTo(2, 11);
  a.lineTo(16, 11);
  a.lineTo(16, 3);
  a.lineTo(29, 15);
  a.lineTo(29, 16);
  a.lineTo(16, 28);
  a.lineTo(16, 20);
  a.lineTo(2, 20);
  a.closeSubpath();
  p.setPen(QPen(QColor(60, 40, 0), 1));
  p.setBrush(QColor(255, 206, 40));
  p.drawPath(a);
  p.setPen(QColor(255, 244, 170));
  p.drawLine(4, 13, 16, 13);
  p.drawLine(18, 7, 25, 14);
  p.end();
  return img;
}

}  // namespace

void DrawTurnSignals(QImage& sheet) {
  const QImage hand = PointingHand();
  // Seat 1 (left) points right, 2 (top) down, 3 (right) left, 4 (bottom) up.
  const int turn[5] = {0, 0, 90, 180, 270};
  for (int seat = 1; seat <= 4; ++seat) {
    QImage icon = turn[seat] == 180 ? hand.mirrored(true, false) : Rotated(hand, turn[seat]);
    PutMasked(sheet, icon, (seat - 1) * 32);
  }
  PutMasked(sheet, PassFace(), 161);
}

QImage ChainArrow(int direction) {
  // 1 left, 2 up, 3 right, 4 down.
  static constexpr int kTurn[5] = {0, 180, 270, 0, 90};
  const QImage right = ArrowRight();
  if (direction == 1) return right.mirrored(true, false);
  return direction == 3 ? right : Rotated(right, kTurn[direction]);
}

}  // namespace tarvelo::art
