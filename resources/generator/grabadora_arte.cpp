// The table panels' artwork: the Continue button's faces, the game-data panel's tabs
// and the recorder panel's sheet. Everything is drawn in the table panels' own
// colours (a brown body, a light top-left edge and a dark outline) so that the
// recorder and the panels look like one family. Masks are black where the part is
// opaque and white where the table shows through; the parts are black there.
#include "grabadora_arte.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tarvelo::art {

namespace {

const QColor kBody(0xC0, 0x60, 0x40);     // &H4060C0
const QColor kLight(0xFC, 0x9C, 0x7C);    // &H7C9CFC
const QColor kDarkEdge(0x84, 0x24, 0x04); // &H042484
const QColor kShade(0x90, 0x44, 0x2C);
const QColor kFace(0xD8, 0x80, 0x5C);
const QColor kGlyph(0xFF, 0xF0, 0xC8);

// Hard-edged disc: every pixel whose centre lies within r of (cx, cy).
void Disc(QImage& img, double cx, double cy, double r, QRgb color) {
  for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
    for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
      const double dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy <= r * r + 0.25 && img.rect().contains(x, y)) img.setPixel(x, y, color);
    }
}

// A raised (or pressed) bevelled box.
void Bevel(QPainter& p, const QRect& r, const QColor& body, bool down) {
  p.fillRect(r, body);
  const QColor top = down ? kDarkEdge : kLight;
  const QColor bottom = down ? kLight : kDarkEdge;
  p.fillRect(r.left(), r.top(), r.width(), 1, top);
  p.fillRect(r.left(), r.top(), 1, r.height(), top);
  p.fillRect(r.left(), r.bottom(), r.width(), 1, bottom);
  p.fillRect(r.right(), r.top(), 1, r.height(), bottom);
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& color) {
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  p.fillPath(path, color);
}

// Glyphs of the recorder buttons: 0 record, 1 rewind, 2 back, 3 forward, 4 fast
// forward, 5 restore; centred in a 21 x 21 box at (x, y).
void RecorderGlyph(QPainter& p, int kind, double x, double y) {
  const double cx = x + 10.5, cy = y + 10.5;
  switch (kind) {
    case 0: {
      p.setBrush(QColor(0xE0, 0x10, 0x10));
      p.setPen(QPen(QColor(0x60, 0x00, 0x00), 1));
      p.drawEllipse(QPointF(cx, cy), 4.5, 4.5);
      break;
    }
    case 1:
      Triangle(p, {cx - 6, cy}, {cx, cy - 5}, {cx, cy + 5}, kGlyph);
      Triangle(p, {cx, cy}, {cx + 6, cy - 5}, {cx + 6, cy + 5}, kGlyph);
      break;
    case 2: Triangle(p, {cx - 4, cy}, {cx + 3, cy - 5}, {cx + 3, cy + 5}, kGlyph); break;
    case 3: Triangle(p, {cx + 4, cy}, {cx - 3, cy - 5}, {cx - 3, cy + 5}, kGlyph); break;
    case 4:
      Triangle(p, {cx + 6, cy}, {cx, cy - 5}, {cx, cy + 5}, kGlyph);
      Triangle(p, {cx, cy}, {cx - 6, cy - 5}, {cx - 6, cy + 5}, kGlyph);
      break;
    default: p.fillRect(QRectF(cx - 4, cy - 4, 8, 8), kGlyph); break;
  }
}

void RecorderButton(QPainter& p, int kind, int x, int y, bool down) {
  Bevel(p, QRect(x, y, 21, 21), down ? kShade : kFace, down);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  RecorderGlyph(p, kind, x + (down ? 1 : 0), y + (down ? 1 : 0));
  p.restore();
}

// Small arrow button, 15 x 13, pointing up or down.
void ScrollArrow(QPainter& p, int x, int y, bool up, bool down) {
  Bevel(p, QRect(x, y, 15, 13), down ? kShade : kFace, down);
  const double d = down ? 1 : 0, cx = x + 7.5 + d, cy = y + 6.5 + d;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (up) Triangle(p, {cx, cy - 3.5}, {cx - 4.5, cy + 2.5}, {cx + 4.5, cy + 2.5}, kGlyph);
  else Triangle(p, {cx, cy + 3.5}, {cx - 4.5, cy - 2.5}, {cx + 4.5, cy - 2.5}, kGlyph);
  p.restore();
}

// Expand (+) or collapse (-) button, 17 x 15.
void SizeButton(QPainter& p, int x, int y, bool plus) {
  Bevel(p, QRect(x, y, 17, 15), kFace, false);
  p.fillRect(x + 4, y + 7, 9, 2, kGlyph);
  if (plus) p.fillRect(x + 7, y + 4, 2, 8, kGlyph);
}

// Side edges of the panel body over rows [y, y + h).
void PanelSides(QPainter& p, int y, int h) {
  p.fillRect(0, y, 166, h, kBody);
  p.fillRect(0, y, 1, h, kLight);
  p.fillRect(165, y, 1, h, kDarkEdge);
}

// True for the pixels of a 166-wide part that lie outside its rounded top corners.
bool OutsideTopCorner(int x, int y, int radius) {
  if (y >= radius) return false;
  const int cx = x < radius ? radius : (x > 165 - radius ? 165 - radius : x);
  if (cx == x) return false;
  const double dx = x - cx, dy = y - radius;
  return dx * dx + dy * dy > radius * radius;
}

// Cuts the rounded top corners of a part at (0, y) and writes its mask at (0, my).
void CornersAndMask(QImage& img, int y, int h, int my, int radius) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < 166; ++i) {
      const bool outside = OutsideTopCorner(i, j, radius);
      if (outside) img.setPixel(i, y + j, qRgb(0, 0, 0));
      img.setPixel(i, my + j, outside ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
  // The light edge follows the curve.
  for (int j = 0; j < radius; ++j)
    for (int i = 0; i < 166; ++i)
      if (!OutsideTopCorner(i, j, radius) &&
          (OutsideTopCorner(i - 1, j, radius) || OutsideTopCorner(i, j - 1, radius) ||
           (i < 83 && i > 0 && OutsideTopCorner(i - 1, j - 1, radius))))
        img.setPixel(i, y + j, i < 83 ? kLight.rgb() : kDarkEdge.rgb());
}

}  // namespace

void DrawContinueAndTabs(QImage& vario) {
  QPainter p(&vario);
  for (int face = 0; face < 2; ++face) {
    const bool down = face == 1;
    const int x = down ? 189 : 102, y = 65;
    // Dark green button with a double bevel; the caption is printed over it.
    const QColor body = down ? QColor(0x10, 0x48, 0x20) : QColor(0x18, 0x60, 0x2C);
    p.fillRect(x, y, 86, 36, body);
    const QColor hi = down ? QColor(0x04, 0x20, 0x0C) : QColor(0x70, 0xC0, 0x80);
    const QColor lo = down ? QColor(0x70, 0xC0, 0x80) : QColor(0x04, 0x20, 0x0C);
    for (int i = 0; i < 2; ++i) {
      p.fillRect(x + i, y + i, 86 - 2 * i, 1, hi);
      p.fillRect(x + i, y + i, 1, 36 - 2 * i, hi);
      p.fillRect(x + i, y + 35 - i, 86 - 2 * i, 1, lo);
      p.fillRect(x + 85 - i, y + i, 1, 36 - 2 * i, lo);
    }
  }
  // Tabs: panel body, light left edge, dark right edge, arrow in the middle.
  for (int tab = 0; tab < 2; ++tab) {
    const int x = tab == 0 ? 347 : 357, y = 0;
    Bevel(p, QRect(x, y, 9, 27), kBody, false);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (tab == 0) Triangle(p, {x + 6.5, y + 13.5}, {x + 2.5, y + 9.5}, {x + 2.5, y + 17.5}, kGlyph);
    else Triangle(p, {x + 2.5, y + 13.5}, {x + 6.5, y + 9.5}, {x + 6.5, y + 17.5}, kGlyph);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
}

QImage RecorderSheet() {
  QImage img(166, 205, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    // Top edge (0, 0), 166 x 6.
    PanelSides(p, 0, 6);
    p.fillRect(0, 0, 166, 1, kLight);
    // List line strip (0, 6), 166 x 11.
    PanelSides(p, 6, 11);
    // Bottom bar (0, 18), 166 x 37: the button row sits in its rows 8 to 28.
    PanelSides(p, 18, 37);
    p.fillRect(0, 18, 166, 1, kLight);
    p.fillRect(4, 18 + 5, 158, 1, kShade);
    p.fillRect(4, 18 + 31, 158, 1, kLight);
    // Button row, all up (8, 112), 150 x 21; each button down at (x, 134).
    p.fillRect(8, 112, 150, 21, kBody);
    p.fillRect(8, 134, 150, 21, kBody);
    for (int b = 0; b < 6; ++b) {
      RecorderButton(p, b, kRecorderButtons[b], 112, false);
      RecorderButton(p, b, kRecorderButtons[b], 134, true);
    }
    // Scroll arrows: up arrow (8, 156) / (8, 170), down arrow (24, 156) / (24, 170).
    ScrollArrow(p, 8, 156, true, false);
    ScrollArrow(p, 8, 170, true, true);
    ScrollArrow(p, 24, 156, false, false);
    ScrollArrow(p, 24, 170, false, true);
    // Expand (40, 156) and collapse (58, 156), 17 x 15.
    SizeButton(p, 40, 156, true);
    SizeButton(p, 58, 156, false);
  }
  CornersAndMask(img, 0, 6, 56, 5);
  CornersAndMask(img, 18, 37, 74, 5);
  // Hit marks (8, 184): one pure-red disc per button, exactly as wide as the button.
  for (int b = 0; b < 6; ++b) Disc(img, kRecorderButtons[b] + 10, 184 + 10, 10, qRgb(255, 0, 0));
  return img;
}

}  // namespace tarvelo::art
