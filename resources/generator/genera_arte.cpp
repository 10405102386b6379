// Draws the program's artwork, pointers and sounds into the resources folder.
// Its output is committed; run it by hand (resources/genera.sh) when the look
// changes. Cell positions and sizes are fixed by the code that cuts the sheets,
// so every cell is placed explicitly here.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "window_kit/cursores.h"
#include "marcador_arte.h"
#include "sentido_arte.h"
#include "table_art.h"

namespace {

// Fills the widget sheet before its cells are drawn, so pixels that no cell covers stay pure red.
const QColor kRed(255, 0, 0);
// The flat ground painted under the widgets and button tiles. It also fills the button sheet, so
// the gaps between tiles there cannot be told from their corners.
const QColor kPanel(192, 192, 192);
const QColor kDark(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// The size is in pixels, not points, so text does not change with the screen's resolution. Qt
// substitutes another family when this one is not installed, and the figures drawn in the pictures
// change with it.
QFont SansFont(int px, bool bold) {
  QFont f("Liberation Sans");
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// ---------------------------------------------------------------- widget sheet

void DrawTrack(QPainter& p) {
  // The track is a 121 x 23 cell in the sheet's top left corner. It takes rows 0 to 22, and row 23
  // stays red above the selector keys, which start at row 24.
  const int x0 = 0, y0 = 0;
  p.fillRect(x0, y0, 121, 23, kPanel);
  // Engraved groove from the 0 mark (x 9) to the 10 mark (x 109).
  p.fillRect(x0 + 7, y0 + 4, 105, 1, kDark);
  p.fillRect(x0 + 7, y0 + 5, 1, 3, kDark);
  // Light on the lower and right edges, against dark on the upper and left ones, makes the groove
  // look sunk into the panel.
  p.fillRect(x0 + 7, y0 + 8, 105, 1, kWhite);
  p.fillRect(x0 + 111, y0 + 5, 1, 4, kWhite);
  p.fillRect(x0 + 8, y0 + 5, 103, 3, QColor(96, 96, 96));
  // Eleven marks stand 10 pixels apart: mark 0 at x 9, mark 5 at x 59, mark 10 at x 109. Those
  // three are 5 pixels tall and the rest 3, with a white column to the right as the lit edge.
  for (int i = 0; i <= 10; ++i) {
    const int x = x0 + 9 + 10 * i;
    const bool major = i % 5 == 0;
    const int len = major ? 5 : 3;
    p.fillRect(x, y0 + 10, 1, len, kDark);
    p.fillRect(x + 1, y0 + 10, 1, len, kWhite);
  }
  p.setFont(SansFont(9, true));
  const char* figures[] = {"0", "5", "10"};
  // The figures are centred on the three tall marks: 9 + 50 * i gives 9, 59 and 109. A white copy
  // goes down first, one pixel lower and to the right, so the blue figure lies over its own
  // highlight.
  for (int i = 0; i < 3; ++i) {
    const int cx = x0 + 9 + 50 * i;
    const QRect r(cx - 10, y0 + 14, 21, 9);
    p.setPen(kWhite);
    p.drawText(r.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, figures[i]);
    p.setPen(QColor(0, 0, 160));
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, figures[i]);
  }
}

// Draws one 29 x 20 key. The pressed state keeps the same outline but darkens the top of the
// gradient, swaps the light and dark bevel edges and moves the triangle by one pixel.
void DrawSelectorKey(QPainter& p, int x, int y, bool down) {
  const QRect r(x, y, 29, 20);
  p.fillRect(r, kPanel);
  p.setRenderHint(QPainter::Antialiasing, false);
  QLinearGradient g(0, y, 0, y + 20);
  g.setColorAt(0, down ? QColor(150, 150, 150) : QColor(232, 232, 232));
  g.setColorAt(1, down ? QColor(200, 200, 200) : QColor(150, 150, 150));
  p.fillRect(r.adjusted(1, 1, -1, -1), g);
  p.setPen(kBlack);
  // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so the outline is
  // shrunk to end at x + 28 and y + 19. Unshrunk, it would spill into the red column between the
  // two keys.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(down ? QColor(110, 110, 110) : kWhite);
  p.drawLine(x + 1, y + 1, x + 27, y + 1);
  p.drawLine(x + 1, y + 1, x + 1, y + 18);
  p.setPen(down ? QColor(225, 225, 225) : QColor(100, 100, 100));
  p.drawLine(x + 2, y + 18, x + 27, y + 18);
  p.drawLine(x + 27, y + 2, x + 27, y + 18);
  // A small triangle tells that the key turns to the next option.
  const int d = down ? 1 : 0;
  QPolygon tri;
  tri << QPoint(x + 11 + d, y + 6 + d) << QPoint(x + 18 + d, y + 10 + d) << QPoint(x + 11 + d, y + 14 + d);
  p.setPen(Qt::NoPen);
  p.setBrush(down ? QColor(0, 110, 0) : QColor(0, 80, 0));
  p.drawPolygon(tri);
  p.setBrush(Qt::NoBrush);
}

// A five-column cell, built as five identical body columns whose two leftmost are then painted
// over to make the bevel.
void DrawSelectorWindow(QPainter& p) {
  const int x = 60, y = 24;
  const QColor body(160, 195, 160);
  const QColor dark(70, 100, 70), mid(110, 140, 110), light(215, 235, 215);
  // Columns 60..64: left bevel, then the body column 64 that repeats.
  for (int cx = x; cx <= x + 4; ++cx) {
    p.fillRect(cx, y, 1, 20, body);
    p.fillRect(cx, y, 1, 1, dark);
    p.fillRect(cx, y + 1, 1, 1, mid);
    p.fillRect(cx, y + 19, 1, 1, light);
  }
  // These three fills must follow the loop, because they replace parts of columns 60 and 61. The
  // dark fill also covers the bottom left pixel, which the last line turns light again.
  p.fillRect(x, y, 1, 20, dark);
  p.fillRect(x + 1, y + 1, 1, 18, mid);
  p.fillRect(x, y + 19, 1, 1, light);
}

// Both arrows share one 17 x 21 cell and light up together. The lit and unlit cells have the same
// geometry and differ in colour alone, so one can replace the other in place.
void DrawSpinArrows(QPainter& p, int x, int y, bool lit) {
  p.fillRect(x, y, 17, 21, kPanel);
  const QColor face = lit ? QColor(40, 230, 40) : QColor(0, 100, 0);
  const QColor edge = lit ? QColor(0, 120, 0) : QColor(0, 50, 0);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(edge);
  p.setBrush(face);
  QPolygon up;
  up << QPoint(x + 8, y + 1) << QPoint(x + 15, y + 8) << QPoint(x + 1, y + 8);
  p.drawPolygon(up);
  QPolygon down;
  down << QPoint(x + 1, y + 11) << QPoint(x + 15, y + 11) << QPoint(x + 8, y + 18);
  p.drawPolygon(down);
  p.setBrush(Qt::NoBrush);
}

void DrawLamp(QPainter& p, int x, int y, bool on) {
  p.fillRect(x, y, 17, 17, kPanel);
  p.setRenderHint(QPainter::Antialiasing, true);
  // With antialiasing on, the half-pixel offset centres the one-pixel pen on whole pixels and
  // keeps the 16-wide circle inside the 17 x 17 cell.
  p.setPen(QPen(kDark, 1));
  p.setBrush(QColor(90, 90, 90));
  p.drawEllipse(QRectF(x + 0.5, y + 0.5, 16, 16));
  // The gradient's centre is up and left of the lamp's own centre (6.5 against 8.5), which gives
  // the glass its highlight.
  QRadialGradient g(QPointF(x + 6.5, y + 6.5), 8);
  if (on) {
    g.setColorAt(0, QColor(210, 255, 210));
    g.setColorAt(0.45, QColor(40, 240, 40));
    g.setColorAt(1, QColor(0, 150, 0));
  } else {
    g.setColorAt(0, QColor(60, 110, 60));
    g.setColorAt(0.5, QColor(0, 70, 0));
    g.setColorAt(1, QColor(0, 40, 0));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QRectF(x + 2, y + 2, 13, 13));
  p.setBrush(Qt::NoBrush);
  // One painter serves the whole sheet, so the hint is switched off again for the cells drawn
  // after this one.
  p.setRenderHint(QPainter::Antialiasing, false);
}

// Draws a 131 x 23 bar whose shade depends on the row alone. Identical body columns are what let
// one of them be repeated to make a wider button.
void DrawPushBar(QPainter& p, int y, bool down) {
  // Column 127 and 128 are body; 129-130 is the right end.
  for (int cx = 0; cx < 131; ++cx) {
    for (int r = 0; r < 23; ++r) {
      QColor c;
      if (r == 0 || r == 22) {
        c = kBlack;
      } else if (!down) {
        // At rest rows 1 and 2 are bright (245), rows 3 to 18 fall from 212 to 167 in steps of 3,
        // and rows 19 to 21 are dark (120).
        const int v = r <= 2 ? 245 : (r >= 19 ? 120 : 212 - (r - 3) * 3);
        c = QColor(v, v, v);
      } else {
        // Pressed, the light turns round: rows 1 and 2 are dark (130), rows 3 to 19 climb from 170
        // to 202, and rows 20 and 21 are bright (220).
        const int v = r <= 2 ? 130 : (r >= 20 ? 220 : 170 + (r - 3) * 2);
        c = QColor(v, v, v);
      }
      p.fillRect(cx, y + r, 1, 1, c);
    }
  }
  // Left end.
  p.fillRect(0, y, 1, 23, kBlack);
  // The inner edge columns cover rows 1 to 21, so the black lines along the top and bottom remain
  // whole. This column and column 129 swap light and dark when the bar is pressed.
  p.fillRect(1, y + 1, 1, 21, down ? QColor(130, 130, 130) : QColor(245, 245, 245));
  // Right end (columns 129-130).
  p.fillRect(129, y + 1, 1, 21, down ? QColor(220, 220, 220) : QColor(110, 110, 110));
  p.fillRect(130, y, 1, 23, kBlack);
}

// One set of offsets serves both directions, mirrored by the sign s. The pen is left at none on
// return, so a caller that draws outlines next must set its own.
void DrawArrowGlyph(QPainter& p, QPointF c, int kind, QColor col) {
  // kind 1 first, 2 previous, 3 next, 4 last.
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  const bool left = kind <= 2;
  const double s = left ? -1 : 1;
  QPolygonF tri;
  // First and last are moved 1.5 pixels outwards along their direction. For kind 4 the triangle's
  // tip lands at c.x + 5.5; for kind 1, at c.x - 5.5.
  const double ox = (kind == 1 || kind == 4) ? 1.5 * s : 0;
  tri << QPointF(c.x() + ox + 4 * s, c.y()) << QPointF(c.x() + ox - 3 * s, c.y() - 5) << QPointF(c.x() + ox - 3 * s, c.y() + 5);
  p.drawPolygon(tri);
  // The bar touches the tip on its outer side. A rectangle is placed by its left edge, so the
  // left-pointing kind steps back by the bar's width: it covers -7.5 to -5.5 for kind 1 and 5.5 to
  // 7.5 for kind 4.
  if (kind == 1 || kind == 4) p.drawRect(QRectF(c.x() + ox + 4 * s - (s > 0 ? 0 : 2), c.y() - 5, 2, 10));
  p.setBrush(Qt::NoBrush);
}

// Draws a round 24 x 24 key without painting its square ground. The caller must fill the panel
// colour first, or the sheet's red shows round the circle.
void DrawPageKey(QPainter& p, int x, int y, int kind, bool down) {
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF r(x + 0.5, y + 0.5, 23, 23);
  QLinearGradient g(x, y, x + 24, y + 24);
  g.setColorAt(0, down ? QColor(140, 140, 140) : QColor(245, 245, 245));
  g.setColorAt(1, down ? QColor(210, 210, 210) : QColor(120, 120, 120));
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(g);
  p.drawEllipse(r);
  p.setPen(Qt::NoPen);
  p.setBrush(down ? QColor(175, 175, 175) : QColor(205, 205, 205));
  p.drawEllipse(QRectF(x + 4, y + 4, 16, 16));
  // The pressed arrow moves one pixel down and right, in the same way as the selector key's
  // triangle.
  const double d = down ? 1 : 0;
  DrawArrowGlyph(p, QPointF(x + 12 + d, y + 12 + d), kind, down ? QColor(30, 200, 30) : QColor(0, 130, 0));
  p.setRenderHint(QPainter::Antialiasing, false);
}

QImage DrawWidgetSheet() {
  // The format has no alpha channel, so each pixel of the sheet is opaque.
  QImage img(138, 200, QImage::Format_RGB888);
  img.fill(kRed);
  QPainter p(&img);
  DrawTrack(p);
  DrawSelectorKey(p, 0, 24, false);
  DrawSelectorKey(p, 30, 24, true);
  DrawSelectorWindow(p);
  DrawSpinArrows(p, 66, 24, false);
  DrawSpinArrows(p, 84, 24, true);
  DrawLamp(p, 102, 24, false);
  DrawLamp(p, 120, 24, true);
  DrawPushBar(p, 46, false);
  DrawPushBar(p, 70, true);
  // Page button at rest, 113 x 26 at (0, 94), with its keys at y 95.
  p.fillRect(0, 94, 113, 26, kPanel);
  // The keys are 29 pixels apart and 24 wide, which leaves 5 pixels of strip between neighbours.
  const int keyX[] = {1, 30, 59, 88};
  // The resting keys lie on the strip painted above. The pressed ones, at y 121, get a separate 24
  // x 24 ground at the same x, so they can be laid over the strip one by one. The arrow kind is i
  // + 1, running from first to last.
  for (int i = 0; i < 4; ++i) {
    DrawPageKey(p, keyX[i], 95, i + 1, false);
    p.fillRect(keyX[i], 121, 24, 24, kPanel);
    DrawPageKey(p, keyX[i], 121, i + 1, true);
  }
  // Painting is ended by hand because the painter's destructor would run after the return value
  // had been made, with the image still being painted on.
  p.end();
  return img;
}

// ---------------------------------------------------------------- button sheet

// A 48 x 48 button face: a softly lit rounded tile that the symbol sits on.
void DrawFace(QPainter& p, int x, int y, QColor tint) {
  // Saving and restoring the painter confines the antialiasing, pen and brush to the tile. The
  // symbol drawn next therefore works with whatever settings the painter had before.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(x, y, 48, 48, kPanel);
  QLinearGradient g(x, y, x, y + 48);
  // The arguments are percentages. For kFaceGrey (214) the top reaches white, since 214 * 1.35 is
  // over 255, and the bottom falls to about 186.
  g.setColorAt(0, tint.lighter(135));
  g.setColorAt(1, tint.darker(115));
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(g);
  // The outline is centred from 1.5 to 46.5, so its pen fills columns 1 and 46. One pixel of panel
  // colour is left round the tile inside its 48 x 48 cell.
  p.drawRoundedRect(QRectF(x + 1.5, y + 1.5, 45, 45), 7, 7);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(x + 2.5, y + 2.5, 43, 43), 6, 6);
  p.restore();
}

// Fills and outlines a path with round caps and joins. The brush is cleared afterwards, which
// later outline-only drawing relies on, but the pen stays as set here.
void Stroke(QPainter& p, const QPainterPath& path, QColor fill, QColor line, double w = 1.5) {
  p.setPen(QPen(line, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(path);
  p.setBrush(Qt::NoBrush);
}

const QColor kFaceGrey(214, 214, 214);

void IconAccept(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath path;
  path.moveTo(x + 11, y + 25);
  path.lineTo(x + 20, y + 34);
  path.lineTo(x + 37, y + 14);
  // The tick is drawn twice over the same path, 8 wide in dark green and then 5 wide in bright
  // green, which leaves a dark rim of 1.5 pixels. The path is open and would be filled as a
  // triangle if a brush were set.
  p.setPen(QPen(QColor(0, 90, 0), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(QColor(40, 190, 40), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void IconCancel(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  // Both dark strokes are laid before the bright ones. Finishing one diagonal at a time would draw
  // the second one's dark rim across the first at the crossing.
  for (int pass = 0; pass < 2; ++pass) {
    p.setPen(QPen(pass == 0 ? QColor(120, 0, 0) : QColor(225, 40, 40), pass == 0 ? 8 : 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 14, y + 14), QPointF(x + 34, y + 34));
    p.drawLine(QPointF(x + 34, y + 14), QPointF(x + 14, y + 34));
  }
}

void IconPrint(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  // The parts are painted from back to front: the body hides the lower edge of the upper sheet,
  // and the printed sheet then covers the lower part of the body.
  QPainterPath paper;
  paper.addRect(x + 15, y + 9, 18, 14);
  Stroke(p, paper, kWhite, QColor(60, 60, 60));
  QPainterPath body;
  body.addRoundedRect(QRectF(x + 9, y + 20, 30, 14), 3, 3);
  Stroke(p, body, QColor(90, 100, 120), QColor(40, 40, 50));
  QPainterPath out;
  out.addRect(x + 15, y + 30, 18, 10);
  Stroke(p, out, kWhite, QColor(60, 60, 60));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.drawLine(x + 18, y + 34, x + 30, y + 34);
  p.drawLine(x + 18, y + 37, x + 27, y + 37);
  p.fillRect(x + 33, y + 23, 3, 2, QColor(60, 220, 60));
}

void IconSave(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath disk;
  disk.moveTo(x + 11, y + 10);
  // The outline stops 4 pixels short of the right side and slopes down to it, which cuts the
  // disk's top right corner.
  disk.lineTo(x + 33, y + 10);
  disk.lineTo(x + 37, y + 14);
  disk.lineTo(x + 37, y + 38);
  disk.lineTo(x + 11, y + 38);
  disk.closeSubpath();
  Stroke(p, disk, QColor(40, 80, 170), QColor(20, 40, 90));
  QPainterPath label;
  label.addRect(x + 15, y + 10, 17, 10);
  Stroke(p, label, QColor(220, 220, 225), QColor(20, 40, 90), 1);
  p.fillRect(x + 27, y + 12, 3, 6, QColor(40, 80, 170));
  QPainterPath sheet;
  sheet.addRect(x + 15, y + 25, 18, 13);
  Stroke(p, sheet, kWhite, QColor(20, 40, 90), 1);
  p.setPen(QPen(QColor(160, 160, 180), 1));
  p.drawLine(x + 18, y + 29, x + 30, y + 29);
  p.drawLine(x + 18, y + 33, x + 30, y + 33);
}

void IconDelete(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath bin;
  bin.moveTo(x + 14, y + 16);
  bin.lineTo(x + 34, y + 16);
  bin.lineTo(x + 31, y + 39);
  bin.lineTo(x + 17, y + 39);
  bin.closeSubpath();
  Stroke(p, bin, QColor(150, 155, 165), QColor(50, 50, 60));
  QPainterPath lid;
  lid.addRoundedRect(QRectF(x + 11, y + 11, 26, 5), 2, 2);
  Stroke(p, lid, QColor(120, 125, 135), QColor(50, 50, 60));
  p.setPen(QPen(QColor(70, 70, 80), 1.5));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(x + 19 + 5 * i, y + 20), QPointF(x + 19 + 5 * i - 0.5 + i * 0.5, y + 35));
  p.fillRect(x + 21, y + 9, 6, 2, QColor(50, 50, 60));
}

void IconSummary(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath sheet;
  sheet.addRect(x + 11, y + 9, 26, 31);
  Stroke(p, sheet, kWhite, QColor(60, 60, 60));
  p.setFont(SansFont(20, true));
  p.setPen(QColor(0, 0, 150));
  // U+03A3 is the Greek capital sigma, the sign for a sum. Giving it by code point keeps the
  // source free of non-ASCII characters.
  p.drawText(QRect(x + 11, y + 9, 26, 31), Qt::AlignCenter, QString(QChar(0x03A3)));
}

void IconHelp(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QRadialGradient g(QPointF(x + 20, y + 18), 18);
  g.setColorAt(0, QColor(120, 170, 255));
  g.setColorAt(1, QColor(20, 60, 180));
  p.setPen(QPen(QColor(10, 30, 110), 1.5));
  p.setBrush(g);
  p.drawEllipse(QRectF(x + 9, y + 9, 30, 30));
  p.setBrush(Qt::NoBrush);
  p.setFont(SansFont(24, true));
  p.setPen(kWhite);
  p.drawText(QRect(x + 9, y + 9, 30, 31), Qt::AlignCenter, "?");
}

// Shared by the exit icon, which adds the arrow and moves the door 2 pixels left, and the plain
// door icon, which moves it 2 pixels right. With the arrow's tip at x + 43, the exit icon's shift
// puts it at 41 within the tile.
void DrawDoor(QPainter& p, int x, int y, bool arrow) {
  QPainterPath frame;
  frame.addRect(x + 12, y + 8, 20, 32);
  Stroke(p, frame, QColor(60, 40, 20), QColor(40, 25, 10));
  QPainterPath leaf;
  leaf.moveTo(x + 12, y + 8);
  leaf.lineTo(x + 24, y + 12);
  leaf.lineTo(x + 24, y + 43);
  leaf.lineTo(x + 12, y + 40);
  leaf.closeSubpath();
  Stroke(p, leaf, QColor(190, 120, 50), QColor(90, 50, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 210, 80));
  p.drawEllipse(QRectF(x + 20, y + 25, 2.5, 2.5));
  p.setBrush(Qt::NoBrush);
  if (arrow) {
    p.setPen(QPen(QColor(0, 120, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(x + 28, y + 24), QPointF(x + 40, y + 24));
    QPolygonF head;
    head << QPointF(x + 43, y + 24) << QPointF(x + 36, y + 18) << QPointF(x + 36, y + 30);
    p.setPen(QPen(QColor(0, 120, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 120, 0));
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
  }
}

void IconExit(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  DrawDoor(p, x - 2, y, true);
}

// A domino face 40 x 40: two tiles side by side, upright.
void DominoPair(QPainter& p, int x, int y, QColor body, QColor pip, QColor body2, QColor pip2) {
  // The pair occupies a 40 x 40 square instead of a full tile, and paints that ground itself
  // because it does not go through DrawFace.
  p.fillRect(x, y, 40, 40, kPanel);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Draws one 16 x 35 tile from its left edge tx, with a dividing line at y + 20 and a pip count
  // above and below it.
  auto tile = [&](double tx, QColor b, QColor c, int top, int bottom) {
    QPainterPath path;
    path.addRoundedRect(QRectF(tx, y + 2.5, 16, 35), 3, 3);
    Stroke(p, path, b, QColor(40, 40, 40), 1);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(tx + 2, y + 20), QPointF(tx + 14, y + 20));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Places n pips round the height cy, in columns 4.5, 8 and 11.5 from the tile's left edge,
    // which are symmetrical about its middle. Counts outside 1 to 6 leave the half blank.
    auto pips = [&](double cy, int n) {
      const double l = tx + 4.5, m = tx + 8, r = tx + 11.5;
      std::vector<QPointF> pts;
      if (n == 1) pts = {{m, cy}};
      if (n == 2) pts = {{l, cy - 4}, {r, cy + 4}};
      if (n == 3) pts = {{l, cy - 4}, {m, cy}, {r, cy + 4}};
      if (n == 4) pts = {{l, cy - 4}, {r, cy - 4}, {l, cy + 4}, {r, cy + 4}};
      if (n == 5) pts = {{l, cy - 4}, {r, cy - 4}, {m, cy}, {l, cy + 4}, {r, cy + 4}};
      if (n == 6) pts = {{l, cy - 4.5}, {r, cy - 4.5}, {l, cy}, {r, cy}, {l, cy + 4.5}, {r, cy + 4.5}};
      for (auto q : pts) p.drawEllipse(q, 1.6, 1.6);
    };
    // The two heights are close to the middles of the halves: 2.5 to 20 above the line and 20 to
    // 37.5 below it.
    pips(y + 11.5, top);
    pips(y + 29, bottom);
    p.setBrush(Qt::NoBrush);
  };
  // The tiles span 2.5 to 18.5 and 21.5 to 37.5, with a 3-pixel gap and equal margins within the
  // 40 pixels.
  tile(x + 2.5, body, pip, 5, 3);
  tile(x + 21.5, body2, pip2, 6, 2);
  p.setRenderHint(QPainter::Antialiasing, false);
}

void IconFlag(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  p.setPen(QPen(QColor(70, 50, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x + 13, y + 8), QPointF(x + 13, y + 41));
  QPainterPath flag;
  flag.moveTo(x + 14, y + 10);
  flag.cubicTo(x + 22, y + 6, x + 28, y + 15, x + 37, y + 10);
  flag.lineTo(x + 37, y + 26);
  flag.cubicTo(x + 28, y + 31, x + 22, y + 22, x + 14, y + 26);
  flag.closeSubpath();
  // The chequers are plain rectangles cut to the waving outline by the clip. Restoring drops the
  // clip before the outline is stroked; otherwise the outer half of that line would be cut off.
  p.save();
  p.setClipPath(flag);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c)
      p.fillRect(x + 14 + c * 4, y + 6 + r * 5, 4, 5, (r + c) % 2 ? kBlack : kWhite);
  p.restore();
  // The fill is fully transparent, so this call adds the outline and leaves the chequers visible.
  Stroke(p, flag, QColor(0, 0, 0, 0), QColor(30, 30, 30), 1);
}

void DrawGear(QPainter& p, QPointF c, double r, QColor col) {
  QPainterPath gear;
  const int teeth = 8;
  // Sixteen steps alternate between the full radius (even) and 78 percent of it (odd), giving
  // eight teeth and eight gaps.
  for (int i = 0; i < teeth * 2; ++i) {
    const double a = M_PI * i / teeth;
    // The steps are 22.5 degrees apart and each one spans about 8.65 degrees either side of its
    // angle, or 17.3 in all. The remaining 5.2 degrees become the sloping flank joining a tooth to
    // a gap.
    const double rr = (i % 2) ? r * 0.78 : r;
    const double a1 = a - M_PI / (teeth * 2.6), a2 = a + M_PI / (teeth * 2.6);
    QPointF p1(c.x() + rr * std::cos(a1), c.y() + rr * std::sin(a1));
    QPointF p2(c.x() + rr * std::cos(a2), c.y() + rr * std::sin(a2));
    if (i == 0) gear.moveTo(p1); else gear.lineTo(p1);
    gear.lineTo(p2);
  }
  gear.closeSubpath();
  gear.addEllipse(c, r * 0.3, r * 0.3);
  // Under the odd-even rule the inner circle counts as outside the shape, so the hub becomes a
  // hole that shows what lies behind the gear.
  gear.setFillRule(Qt::OddEvenFill);
  Stroke(p, gear, col, col.darker(180), 1);
}

// Draws a head and shoulders scaled by s round the point c, from 10.5 * s above it to 9 * s below.
// At s = 1.3 that is about 13.7 up and 11.7 down, which is what to check when placing a figure in
// a tile.
void DrawPerson(QPainter& p, QPointF c, double s, QColor shirt) {
  p.setPen(QPen(QColor(60, 40, 30), 1));
  p.setBrush(QColor(240, 200, 160));
  p.drawEllipse(QPointF(c.x(), c.y() - 6 * s), 4.5 * s, 4.5 * s);
  QPainterPath body;
  body.moveTo(c.x() - 8 * s, c.y() + 9 * s);
  body.cubicTo(c.x() - 8 * s, c.y() - 1 * s, c.x() + 8 * s, c.y() - 1 * s, c.x() + 8 * s, c.y() + 9 * s);
  body.closeSubpath();
  Stroke(p, body, shirt, shirt.darker(170), 1);
}

void IconGears(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  // Painting order decides the overlaps: the small gear lies over the large one, and the person
  // over both.
  DrawGear(p, QPointF(x + 30, y + 17), 10, QColor(110, 120, 140));
  DrawGear(p, QPointF(x + 36, y + 33), 6.5, QColor(150, 150, 160));
  DrawPerson(p, QPointF(x + 17, y + 28), 1.3, QColor(200, 60, 40));
}

void IconRules(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath cover;
  cover.addRoundedRect(QRectF(x + 11, y + 8, 26, 32), 2, 2);
  Stroke(p, cover, QColor(150, 30, 30), QColor(80, 10, 10));
  p.fillRect(x + 35, y + 10, 2, 29, QColor(240, 235, 220));
  p.fillRect(x + 14, y + 8, 2, 32, QColor(110, 20, 20));
  p.setPen(QPen(QColor(230, 200, 90), 1.5));
  p.drawLine(x + 19, y + 16, x + 32, y + 16);
  p.drawLine(x + 19, y + 20, x + 29, y + 20);
  p.setBrush(QColor(245, 245, 245));
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.drawRoundedRect(QRectF(x + 20, y + 25, 12, 9), 1.5, 1.5);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QPointF(x + 23.5, y + 29.5), 1.2, 1.2);
  p.drawEllipse(QPointF(x + 28.5, y + 29.5), 1.2, 1.2);
  p.setBrush(Qt::NoBrush);
}

void IconCharts(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  p.fillRect(x + 9, y + 9, 30, 30, kWhite);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.drawRect(x + 9, y + 9, 30, 30);
  const int h[] = {10, 18, 13, 24};
  const QColor cols[] = {QColor(40, 90, 200), QColor(220, 60, 50), QColor(40, 160, 60), QColor(230, 170, 30)};
  for (int i = 0; i < 4; ++i) {
    // The bars grow upwards from a common base at y + 37, so the top is found by subtracting the
    // height: the tallest, 24, starts at y + 13.
    p.fillRect(x + 12 + i * 7, y + 37 - h[i], 5, h[i], cols[i]);
    p.setPen(cols[i].darker(160));
    p.drawRect(x + 12 + i * 7, y + 37 - h[i], 5, h[i]);
  }
}

void IconScore(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath pad;
  pad.addRect(x + 11, y + 10, 26, 30);
  Stroke(p, pad, QColor(255, 250, 210), QColor(90, 80, 40));
  p.fillRect(x + 11, y + 8, 26, 5, QColor(60, 110, 60));
  p.setPen(QPen(QColor(150, 150, 200), 1));
  // Five rulings, from y + 18 to y + 38 in steps of 5, stay within the pad, which ends at y + 40.
  for (int r = 0; r < 5; ++r) p.drawLine(x + 13, y + 18 + r * 5, x + 35, y + 18 + r * 5);
  p.setPen(QPen(QColor(200, 60, 60), 1));
  p.drawLine(x + 24, y + 14, x + 24, y + 39);
}

void IconCabinet(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  QPainterPath box;
  box.addRect(x + 12, y + 7, 24, 34);
  Stroke(p, box, QColor(160, 150, 110), QColor(80, 70, 40));
  // Drawers 9 high repeat every 11 pixels, so the third ends at y + 40, just inside the cabinet's
  // lower edge at y + 41.
  for (int i = 0; i < 3; ++i) {
    QPainterPath drawer;
    drawer.addRect(x + 14, y + 9 + i * 11, 20, 9);
    Stroke(p, drawer, QColor(190, 180, 140), QColor(90, 80, 50), 1);
    p.fillRect(x + 21, y + 12 + i * 11, 6, 2, QColor(70, 70, 70));
  }
}

// Coordinates are fractional so that a computer can be centred on a cable: the lower one in the
// network icon starts at x + 15.5, and half its 17-pixel width brings it to the cable at x + 24.
void DrawComputer(QPainter& p, double x, double y) {
  QPainterPath screen;
  screen.addRoundedRect(QRectF(x, y, 17, 13), 1.5, 1.5);
  Stroke(p, screen, QColor(60, 120, 200), QColor(30, 30, 40), 1.2);
  p.fillRect(QRectF(x + 6, y + 13, 5, 3), QColor(80, 80, 90));
  p.fillRect(QRectF(x + 3, y + 16, 11, 2), QColor(80, 80, 90));
}

void IconNetwork(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  // The cables go down first, so the computers drawn afterwards cover their ends.
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.drawLine(x + 14, y + 24, x + 34, y + 24);
  p.drawLine(x + 24, y + 24, x + 24, y + 30);
  DrawComputer(p, x + 4, y + 8);
  DrawComputer(p, x + 27, y + 8);
  DrawComputer(p, x + 15.5, y + 27);
}

void IconQuestion(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  p.setFont(SansFont(36, true));
  // The white mark is a highlight, one pixel right of and below the blue one that is drawn over
  // it.
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRect(x + 1, y + 2, 48, 48), Qt::AlignCenter, "?");
  p.setPen(QColor(20, 60, 180));
  p.drawText(QRect(x, y + 1, 48, 48), Qt::AlignCenter, "?");
}

void IconDoor(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  DrawDoor(p, x + 2, y, false);
}

void IconEnvelope(QPainter& p, int x, int y) {
  // A 48 x 36 face at (x, y), for the shorter network-messages button.
  p.fillRect(x, y, 48, 36, kPanel);
  // This repeats the tile of DrawFace, whose height is fixed at 48. Here the hint stays on for the
  // envelope as well, and is switched off at the end because later icons use the same painter.
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(x, y, x, y + 36);
  g.setColorAt(0, kFaceGrey.lighter(135));
  g.setColorAt(1, kFaceGrey.darker(115));
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(x + 1.5, y + 1.5, 45, 33), 7, 7);
  QPainterPath env;
  env.addRect(x + 9, y + 8, 30, 20);
  Stroke(p, env, QColor(250, 245, 225), QColor(90, 80, 50), 1.2);
  p.setPen(QPen(QColor(90, 80, 50), 1.2));
  p.drawLine(QPointF(x + 9, y + 8), QPointF(x + 24, y + 20));
  p.drawLine(QPointF(x + 39, y + 8), QPointF(x + 24, y + 20));
  p.setRenderHint(QPainter::Antialiasing, false);
}

void IconGraduate(QPainter& p, int x, int y) {
  DrawFace(p, x, y, kFaceGrey);
  DrawPerson(p, QPointF(x + 24, y + 30), 1.45, QColor(40, 40, 90));
  // The cap must come after the person: its lower corner reaches y + 20, over the head, which
  // begins near y + 15.
  QPainterPath cap;
  cap.moveTo(x + 10, y + 14);
  cap.lineTo(x + 24, y + 8);
  cap.lineTo(x + 38, y + 14);
  cap.lineTo(x + 24, y + 20);
  cap.closeSubpath();
  Stroke(p, cap, QColor(20, 20, 20), QColor(0, 0, 0), 1);
  p.setPen(QPen(QColor(230, 190, 40), 1.5));
  p.drawLine(QPointF(x + 35, y + 15), QPointF(x + 35, y + 24));
}

// The current page differs by the blue tint of the tile alone, so the two versions have their
// figures in the same place. The middle person is drawn last and stands in front.
void IconPlayersPage(QPainter& p, int x, int y, bool current) {
  DrawFace(p, x, y, current ? QColor(190, 215, 250) : kFaceGrey);
  DrawPerson(p, QPointF(x + 16, y + 26), 1.1, QColor(200, 60, 40));
  DrawPerson(p, QPointF(x + 32, y + 26), 1.1, QColor(40, 90, 200));
  DrawPerson(p, QPointF(x + 24, y + 33), 1.25, QColor(40, 150, 60));
}

// As with the players' page, the flag changes the tile's tint and leaves the symbol as it is.
void IconTablePage(QPainter& p, int x, int y, bool current) {
  DrawFace(p, x, y, current ? QColor(190, 215, 250) : kFaceGrey);
  QPainterPath top;
  top.moveTo(x + 8, y + 30);
  top.lineTo(x + 15, y + 16);
  top.lineTo(x + 33, y + 16);
  top.lineTo(x + 40, y + 30);
  top.closeSubpath();
  Stroke(p, top, QColor(30, 120, 60), QColor(20, 60, 30));
  p.fillRect(x + 11, y + 30, 3, 10, QColor(110, 70, 30));
  p.fillRect(x + 34, y + 30, 3, 10, QColor(110, 70, 30));
  p.fillRect(x + 21, y + 20, 6, 4, kWhite);
  p.fillRect(x + 24, y + 20, 1, 4, kBlack);
}

QImage DrawButtonSheet() {
  // Thirteen columns 49 apart, the last one 48 wide, make 12 * 49 + 48 = 636. Two rows of 49 make
  // 98.
  QImage img(636, 98, QImage::Format_RGB888);
  img.fill(kPanel);
  QPainter p(&img);
  // Row 0: the panel's icons, 49 pixels apart.
  IconFlag(p, 0, 0);
  IconGears(p, 49, 0);
  IconRules(p, 98, 0);
  IconCharts(p, 147, 0);
  IconScore(p, 196, 0);
  IconCabinet(p, 245, 0);
  IconNetwork(p, 294, 0);
  IconQuestion(p, 343, 0);
  IconDoor(p, 392, 0);
  IconEnvelope(p, 441, 6);
  IconGraduate(p, 490, 0);
  IconPlayersPage(p, 539, 0, false);
  IconTablePage(p, 588, 0, false);
  // Row 49: window buttons, the two domino faces and the current-page icons.
  IconAccept(p, 0, 49);
  IconCancel(p, 49, 49);
  IconPrint(p, 98, 49);
  IconSave(p, 147, 49);
  IconDelete(p, 196, 49);
  IconSummary(p, 245, 49);
  IconHelp(p, 294, 49);
  IconExit(p, 343, 49);
  // The domino faces sit 5 pixels inside their grid cells: 392 + 5 = 397, 441 + 5 = 446 and 49 + 5
  // = 54. The cell at x 490 in this row is left in the panel colour.
  DominoPair(p, 397, 54, QColor(250, 220, 120), QColor(160, 40, 30), QColor(150, 200, 250), QColor(20, 50, 140));
  DominoPair(p, 446, 54, QColor(250, 250, 245), kBlack, QColor(250, 250, 245), kBlack);
  IconPlayersPage(p, 539, 49, true);
  IconTablePage(p, 588, 49, true);
  p.end();
  return img;
}

// ---------------------------------------------------------------- pointers

QPainterPath PointingHand(QPointF tip) {
  // Index finger pointing up with its tip at `tip`; the palm below, thumb on the left.
  const double x = tip.x(), y = tip.y();
  QPainterPath h;
  h.moveTo(x - 2.5, y + 2.5);
  // A start of 180 degrees with a sweep of -180 runs over the top of the box, from its left side
  // to its right. The fingertip's box begins at y, so the curve touches the tip point itself.
  h.arcTo(QRectF(x - 2.5, y, 5, 5), 180, -180);
  h.lineTo(x + 2.5, y + 11);
  // The three folded fingers repeat the same arc, beginning at y + 9, y + 10.5 and y + 12, so the
  // knuckles step down to the right. arcTo joins the current point to the arc's start with a line.
  h.arcTo(QRectF(x + 2.5, y + 9, 4.5, 4.5), 180, -180);
  h.lineTo(x + 7, y + 12.5);
  h.arcTo(QRectF(x + 7, y + 10.5, 4.5, 4.5), 180, -180);
  h.lineTo(x + 11.5, y + 14);
  h.arcTo(QRectF(x + 11.5, y + 12, 4, 4), 180, -180);
  h.lineTo(x + 15.5, y + 22);
  h.cubicTo(x + 15.5, y + 27, x + 12, y + 29, x + 9, y + 29);
  h.lineTo(x + 1, y + 29);
  h.cubicTo(x - 2, y + 29, x - 4, y + 26, x - 6, y + 23);
  h.lineTo(x - 9.5, y + 16.5);
  h.cubicTo(x - 10.5, y + 14.5, x - 8, y + 13, x - 6.5, y + 14.5);
  h.lineTo(x - 2.5, y + 18);
  h.closeSubpath();
  return h;
}

QPainterPath ClosedHand(QPointF c) {
  // Fist seen from above; c is the middle of the knuckle row.
  const double x = c.x(), y = c.y();
  QPainterPath h;
  h.moveTo(x - 9, y + 3);
  // Four knuckles 4.5 wide run from x - 9 to x + 9, each arc starting where the last one ended.
  // That keeps c.x in the middle of the row.
  for (int i = 0; i < 4; ++i) h.arcTo(QRectF(x - 9 + i * 4.5, y - 1, 4.5, 5), 180, -180);
  h.lineTo(x + 10, y + 13);
  h.cubicTo(x + 10, y + 18, x + 7, y + 21, x + 3, y + 21);
  h.lineTo(x - 4, y + 21);
  h.cubicTo(x - 8, y + 21, x - 11, y + 17, x - 11, y + 12);
  h.lineTo(x - 11, y + 8);
  h.cubicTo(x - 11, y + 6, x - 9, y + 5, x - 9, y + 3);
  h.closeSubpath();
  return h;
}

QPainterPath OpenHand(QPointF tip) {
  // Open hand, fingers up; tip is the top of the middle finger.
  const double x = tip.x(), y = tip.y();
  QPainterPath h;
  // Left and top offsets of the four fingers, from left to right. The second has a top offset of
  // 0, so it is the one that reaches the tip's height.
  const double fx[] = {-7, -2.5, 2, 6.5};
  const double fy[] = {3, 0, 1, 4};
  h.moveTo(x + fx[0] - 1, y + 15);
  // Each finger goes up its left side, over a 4-pixel arc and down to y + 13. The next begins half
  // a pixel further right (-4 to -3.5, for instance), which draws the thin gap between fingers.
  // The last ends at x + 9.5, where the palm's side continues.
  for (int i = 0; i < 4; ++i) {
    h.lineTo(x + fx[i] - 1, y + fy[i] + 2);
    h.arcTo(QRectF(x + fx[i] - 1, y + fy[i], 4, 4), 180, -180);
    h.lineTo(x + fx[i] + 3, y + 13);
  }
  h.lineTo(x + 9.5, y + 23);
  h.cubicTo(x + 9.5, y + 28, x + 6, y + 30, x + 2, y + 30);
  h.lineTo(x - 3, y + 30);
  h.cubicTo(x - 6, y + 30, x - 8, y + 27, x - 9, y + 24);
  h.lineTo(x - 13, y + 15);
  h.cubicTo(x - 14, y + 13, x - 11, y + 11.5, x - 10, y + 13.5);
  h.lineTo(x - 8, y + 17);
  h.closeSubpath();
  return h;
}

// Gives the hand shapes a common black outline, so pointers 21, 22 and 23, which share one shape,
// are told apart by the fill alone.
void DrawHandPath(QPainter& p, const QPainterPath& h, QColor fill) {
  p.setPen(QPen(kBlack, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(h);
  p.setBrush(Qt::NoBrush);
}

void DrawUpDownArrows(QPainter& p, double x, double top, double bottom) {
  // A vertical double arrow whose upper tip is at (x, top).
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kWhite);
  // Ten points go round the arrow from its upper tip. The heads take 5 pixels at either end, so
  // bottom must be more than 10 below top or the shaft folds over itself.
  QPolygonF up;
  up << QPointF(x, top) << QPointF(x + 4, top + 5) << QPointF(x + 1.5, top + 5) << QPointF(x + 1.5, bottom - 5)
     << QPointF(x + 4, bottom - 5) << QPointF(x, bottom) << QPointF(x - 4, bottom - 5) << QPointF(x - 1.5, bottom - 5)
     << QPointF(x - 1.5, top + 5) << QPointF(x - 4, top + 5);
  p.drawPolygon(up);
  p.setBrush(Qt::NoBrush);
}

void DrawTurnArrows(QPainter& p, QPointF c) {
  p.setPen(QPen(QColor(0, 0, 170), 2, Qt::SolidLine, Qt::RoundCap));
  // Qt measures arcs in sixteenths of a degree, hence the factor 16. The arcs cover 30 to 180 and
  // 210 to 360 degrees, leaving two gaps of 30.
  p.drawArc(QRectF(c.x() - 6, c.y() - 6, 12, 12), 30 * 16, 150 * 16);
  p.drawArc(QRectF(c.x() - 6, c.y() - 6, 12, 12), 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 170));
  QPolygonF a1, a2;
  a1 << QPointF(c.x() + 7.5, c.y() - 6) << QPointF(c.x() + 8, c.y() + 1) << QPointF(c.x() + 2, c.y() - 2);
  // The second head is the first one turned half round the centre, with both signs of each offset
  // reversed.
  a2 << QPointF(c.x() - 7.5, c.y() + 6) << QPointF(c.x() - 8, c.y() - 1) << QPointF(c.x() - 2, c.y() + 2);
  p.drawPolygon(a1);
  p.drawPolygon(a2);
  p.setBrush(Qt::NoBrush);
}

QImage DrawPointer(const tarvelo::PunteroPrograma& d) {
  QImage img(tarvelo::LadoPuntero, tarvelo::LadoPuntero, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor skin(255, 255, 255), green(90, 220, 90), red(240, 80, 70);
  // The hand is drawn from the hot spot in the pointer table, so the tip and the point that Qt
  // reports agree. Adding 0.5 aims at the middle of that pixel.
  const QPointF hot(d.X + 0.5, d.Y + 0.5);
  // A code that has no case here leaves the picture fully transparent, so a new entry in the
  // pointer table needs a case as well.
  switch (d.Codigo) {
    case 21: DrawHandPath(p, PointingHand(hot), skin); break;
    case 22: DrawHandPath(p, PointingHand(hot), green); break;
    case 23: DrawHandPath(p, PointingHand(hot), red); break;
    case 25:
      DrawHandPath(p, PointingHand(hot), skin);
      // The arrows stand at fixed picture coordinates. Moving this pointer's hot spot moves the
      // hand but not the arrows.
      DrawTurnArrows(p, QPointF(24, 8));
      break;
    case 26: DrawHandPath(p, ClosedHand(QPointF(d.X + 0.5, d.Y + 0.5)), skin); break;
    case 27: DrawHandPath(p, OpenHand(hot), skin); break;
    case 30:
    case 31:
    case 32: {
      // Three pointers share one drawing and differ in the fist's colour: 30 white, 31 red, 32
      // green.
      const QColor fill = d.Codigo == 30 ? skin : (d.Codigo == 31 ? red : green);
      // The arrow's upper tip is the hot spot, while its lower tip and the fist are fixed in the
      // picture.
      DrawUpDownArrows(p, hot.x(), hot.y(), 23.5);
      DrawHandPath(p, ClosedHand(QPointF(20, 10)), fill);
      break;
    }
    case 33: {
      DrawHandPath(p, PointingHand(hot), skin);
      p.setPen(QPen(QColor(0, 0, 170), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPainterPath jump;
      // The jump is an open curve, and drawing it as a bare line depends on DrawHandPath having
      // cleared the brush.
      jump.moveTo(19, 10);
      jump.cubicTo(21, 2, 28, 2, 29, 9);
      p.drawPath(jump);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 170));
      QPolygonF head;
      head << QPointF(29.5, 13) << QPointF(26, 8) << QPointF(31.5, 7.5);
      p.drawPolygon(head);
      break;
    }
  }
  p.end();
  return img;
}

// ---------------------------------------------------------------- sounds

struct SoundSpec {
  // Names the output file, picks the recipe in Synth and seeds its random numbers, so changing an
  // id changes more than the name.
  int id;
  double seconds;
  int rate;
  // Must be 8 or 16: WavBytes takes the sample size in its header from this value, but writes one
  // of these two formats.
  int bits;
};

// An id listed here needs its own case in Synth; without one, a silent file of the given length
// would be written.
const SoundSpec kSounds[] = {
    {1, 0.10, 22050, 8},  {2, 0.15, 22050, 8},  {3, 0.26, 22050, 8}, {4, 0.15, 24000, 16},
    {5, 0.12, 11025, 8},  {6, 0.02, 22050, 8},  {7, 0.02, 22050, 8}, {9, 0.05, 24000, 16},
    {11, 0.17, 11025, 8}, {12, 0.46, 22050, 8}, {14, 3.74, 22050, 8}, {15, 2.92, 22050, 8},
};

using Wave = std::vector<double>;

// Mixes a tone into w that glides evenly from f0 to f1 and dies away at the rate decay, per
// second. The sum is not limited here; Synth scales the finished wave.
void AddTone(Wave& w, int rate, double start, double len, double f0, double f1, double amp, double decay) {
  const int a = int(start * rate), n = int(len * rate);
  // The phase is built up sample by sample because the frequency changes on the way. Computing the
  // sine from the current frequency times t would give the wrong pitch during a glide.
  double phase = 0;
  // The second condition cuts off a tone that would run past the end of the buffer. The start is
  // not checked, so it must not be negative.
  for (int i = 0; i < n && a + i < int(w.size()); ++i) {
    const double t = double(i) / rate;
    const double f = f0 + (f1 - f0) * (double(i) / n);
    phase += 2 * M_PI * f / rate;
    // The tone rises over 2 ms and falls over its last 4 ms, so it starts and stops near zero
    // instead of with a click.
    const double attack = std::min(1.0, t / 0.002);
    const double release = std::min(1.0, double(n - i) / (0.004 * rate));
    w[a + i] += amp * attack * release * std::exp(-decay * t) * std::sin(phase);
  }
}

void AddKnock(Wave& w, int rate, double start, double amp, double pitch, std::mt19937& rng) {
  // A hard tile hitting a hard surface: a noise tick and two damped partials.
  std::uniform_real_distribution<double> u(-1, 1);
  const int a = int(start * rate);
  const int n = int(0.004 * rate);
  // The tick lasts 4 ms, which is 88 samples at 22050, and fades evenly. It draws one random
  // number per sample, so adding or moving a knock changes the noise of whatever follows.
  for (int i = 0; i < n && a + i < int(w.size()); ++i) w[a + i] += amp * 0.6 * u(rng) * (1.0 - double(i) / n);
  AddTone(w, rate, start, 0.06, pitch, pitch * 0.97, amp * 0.7, 70);
  // This partial starts at 2.7 times the pitch, which must stay under half the sample rate. In
  // sound 5, 1800 gives 4860 against a limit of 5512.5.
  AddTone(w, rate, start, 0.04, pitch * 2.7, pitch * 2.6, amp * 0.35, 110);
}

// Adds a fundamental and two weaker harmonics. Dividing the decay by len ties the fading to the
// note's length: the fundamental falls to about 5 percent (e to the -3) at its end, whether short
// or long. len must be above zero.
void AddNote(Wave& w, int rate, double start, double len, double f, double amp) {
  AddTone(w, rate, start, len, f, f, amp, 3.0 / len);
  AddTone(w, rate, start, len, 2 * f, 2 * f, amp * 0.3, 5.0 / len);
  AddTone(w, rate, start, len, 3 * f, 3 * f, amp * 0.12, 8.0 / len);
}

Wave Synth(const SoundSpec& s) {
  const int n = int(std::lround(s.seconds * s.rate));
  Wave w(n, 0.0);
  // The seed is fixed for each id, so running the same build again repeats the same noise and
  // leaves the file unchanged.
  std::mt19937 rng(1000 + s.id);
  std::uniform_real_distribution<double> u(-1, 1);
  const int r = s.rate;
  switch (s.id) {
    case 1: AddKnock(w, r, 0.0, 0.9, 1900, rng); break;
    case 2: AddKnock(w, r, 0.0, 0.6, 1300, rng); AddKnock(w, r, 0.05, 0.25, 1500, rng); break;
    case 3: {
      double lp = 0;
      for (int i = 0; i < n; ++i) {
        // A simple low-pass filter: the value moves 18 percent of the way towards each new random
        // sample, which takes the hiss out of the noise.
        lp += 0.18 * (u(rng) - lp);
        // Here t is the fraction of the sound already played, not seconds as in AddTone. The sine
        // of pi * t therefore swells from silence and returns to it exactly over the whole length.
        const double t = double(i) / n;
        w[i] = 1.4 * lp * std::sin(M_PI * t) * (0.8 + 0.2 * std::sin(90 * t));
      }
      break;
    }
    case 4: AddTone(w, r, 0.0, 0.15, 880, 880, 0.7, 12); AddTone(w, r, 0.0, 0.15, 1760, 1760, 0.15, 20); break;
    case 5: AddTone(w, r, 0.0, 0.12, 500, 1100, 0.6, 18); AddKnock(w, r, 0.0, 0.3, 1800, rng); break;
    case 6: AddTone(w, r, 0.0, 0.02, 2600, 2400, 0.8, 180); break;
    case 7: AddTone(w, r, 0.0, 0.02, 1700, 1600, 0.6, 200); break;
    case 9: AddTone(w, r, 0.0, 0.05, 1050, 950, 0.7, 60); AddTone(w, r, 0.0, 0.02, 3100, 3000, 0.2, 200); break;
    // The second tone starts 5 ms after the first has ended, and finishes at 0.17 s, the length
    // given in kSounds.
    case 11: AddTone(w, r, 0.0, 0.08, 660, 660, 0.6, 10); AddTone(w, r, 0.085, 0.085, 440, 440, 0.6, 10); break;
    case 12:
      // The three notes enter 0.09 s apart, but their lengths are chosen to end together at 0.46
      // s, the end of the sound.
      AddNote(w, r, 0.00, 0.46, 1046.5, 0.35);
      AddNote(w, r, 0.09, 0.37, 1318.5, 0.3);
      AddNote(w, r, 0.18, 0.28, 1568.0, 0.3);
      break;
    case 14: {
      // A short fanfare for the win.
      const double notes[][3] = {{0.00, 0.22, 523.25}, {0.22, 0.22, 659.25}, {0.44, 0.22, 783.99}, {0.66, 0.50, 1046.5},
                                 {1.20, 0.22, 783.99}, {1.42, 0.60, 1046.5}, {2.10, 0.25, 880.0},  {2.35, 0.25, 987.77},
                                 {2.60, 1.14, 1046.5}};
      // The rows hold start, length and frequency. The last note ends at 2.60 + 1.14 = 3.74 s, the
      // whole length of the sound, and the two calls below add a chord under it.
      for (const auto& nt : notes) AddNote(w, r, nt[0], nt[1], nt[2], 0.3);
      AddNote(w, r, 2.60, 1.14, 659.25, 0.2);
      AddNote(w, r, 2.60, 1.14, 783.99, 0.2);
      break;
    }
    case 15: {
      // Tiles being shuffled: many knocks of random loudness over a soft rumble.
      std::uniform_real_distribution<double> when(0.0, s.seconds - 0.08);
      std::uniform_real_distribution<double> loud(0.15, 0.5);
      std::uniform_real_distribution<double> pitch(1300, 2300);
      // Start times stop 0.08 s before the end, so the 0.06 s body of even the latest knock fits
      // in the buffer.
      for (int k = 0; k < 70; ++k) AddKnock(w, r, when(rng), loud(rng), pitch(rng), rng);
      double lp = 0;
      for (int i = 0; i < n; ++i) {
        // The smaller step, 5 percent against the 18 of sound 3, leaves a deeper noise. It is
        // added to the wave, since the knocks are already there.
        lp += 0.05 * (u(rng) - lp);
        const double t = double(i) / n;
        w[i] += 0.8 * lp * std::sin(M_PI * t);
      }
      break;
    }
  }
  // Overlapping tones can add up to more than 1, which would be clipped when written. A peak of
  // 1.9, for example, halves the wave to 0.95, while a wave already below that keeps its level.
  double peak = 0;
  for (double v : w) peak = std::max(peak, std::abs(v));
  if (peak > 0.95)
    for (double& v : w) v *= 0.95 / peak;
  return w;
}

// Builds a 44-byte WAV header followed by the samples of a single channel.
QByteArray WavBytes(const SoundSpec& s, const Wave& w) {
  const int bytesPer = s.bits / 8;
  const quint32 dataSize = quint32(w.size() * bytesPer);
  QByteArray out;
  // Both helpers write the lowest byte first, as the format demands, whatever the byte order of
  // the machine.
  auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](quint16 v) { out.append(char(v & 0xFF)); out.append(char(v >> 8)); };
  out.append("RIFF");
  // The RIFF size leaves out its own first 8 bytes, so it is the remaining 36 of the header plus
  // the data. Sound 4 has 3600 samples of 2 bytes: 7200 of data, and 7236 here.
  u32(36 + dataSize);
  out.append("WAVE");
  out.append("fmt ");
  // The length of the format block, which is the six fields that follow it.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(quint32(s.rate));
  // Bytes per second; with one channel it is the rate times the sample size, such as 24000 * 2 =
  // 48000.
  u32(quint32(s.rate * bytesPer));
  u16(quint16(bytesPer));
  u16(quint16(s.bits));
  out.append("data");
  u32(dataSize);
  for (double v : w) {
    if (s.bits == 8) {
      // WAV stores 8-bit samples unsigned, with silence at 128: a level of 0.95 becomes 249.
      out.append(char(quint8(std::clamp(int(std::lround(128 + v * 127)), 0, 255))));
    } else {
      // Samples of 16 bits are signed with silence at 0. Going through qint16 keeps the bit
      // pattern of negative values when the bytes are written.
      u16(quint16(qint16(std::clamp(int(std::lround(v * 32767)), -32768, 32767))));
    }
  }
  return out;
}

// Reports a failure and returns it rather than stopping, so the caller can go on with the other
// pictures. PNG is lossless, so the cells keep their exact pixels.
bool Save(const QImage& img, const QString& path) {
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

// Returns 0 when the files were written, 1 when something could not be, and 2 when the folder
// argument is missing.
int main(int argc, char** argv) {
  // Lets the program run without a display, while respecting a platform the user has already
  // chosen. It has to come before the application object, which reads the variable when it is
  // made.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  // The folders must exist before the first save, because neither QImage nor QFile creates them.
  // mkpath also makes missing parents and accepts folders that are already there.
  for (const char* sub : {"pictures", "cursors", "sounds"}) root.mkpath(sub);
  bool ok = Save(DrawWidgetSheet(), root.filePath("pictures/BmpContr.png"));
  // The call stands to the left of && so that it runs even after an earlier failure. With ok
  // first, one failed file would skip the rest.
  ok = Save(DrawButtonSheet(), root.filePath("pictures/BmpBoton.png")) && ok;
  ok = Save(tarvelo::art::DirectionPictures(), root.filePath("pictures/BmpSentido.png")) && ok;
  ok = tarvelo::art::WriteTableArt(root) && ok;
  ok = tarvelo::art::WriteScoreboardArt(root) && ok;
  // The file takes its name from the pointer table, converted with an explicit length so that no
  // terminating zero is needed.
  for (const auto& d : tarvelo::PunterosPrograma)
    ok = Save(DrawPointer(d), root.filePath(QString("cursors/%1.png").arg(QString::fromLatin1(d.Nombre.data(), int(d.Nombre.size()))))) && ok;
  // Sounds are synthesised and written one at a time; a file that fails is reported and the loop
  // goes on. The QFile closes itself at the end of each round.
  for (const auto& s : kSounds) {
    QFile f(root.filePath(QString("sounds/%1.wav").arg(s.id)));
    if (!f.open(QIODevice::WriteOnly) || f.write(WavBytes(s, Synth(s))) < 0) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
