// Tile bodies, masks, pips and the analysis window's title buttons.
//
// Faces are pure white with a closed dark outline and a divider that cuts the two
// halves apart completely: the chain later flood-fills the white of a half with the
// player's colour, so the face edge is drawn without anti-aliasing and nothing but the
// face itself is pure white. Pips are hard-edged for the same reason.
#include "table_art.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo::art {

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kOutline = qRgb(46, 40, 34);
const QRgb kDivider = qRgb(28, 26, 24);
const QRgb kPip = qRgb(22, 22, 26);
const QRgb kPipShade = qRgb(78, 78, 86);

struct Body {
  int w = 0;
  int h = 0;
  QRect face;                    // face with its outline ring, in cell coordinates
  bool dividerIsColumn = false;  // halves side by side
  int divider = 0;               // its column or row
  std::vector<QPoint> depth;     // directions the sides show towards
  int rounding = 1;              // corner-cutting passes
  double pin = 1.5;              // radius of the gold pin on the divider
};

QRgb Mix(QRgb a, QRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return qRgb(int(std::lround(qRed(a) + (qRed(b) - qRed(a)) * t)),
              int(std::lround(qGreen(a) + (qGreen(b) - qGreen(a)) * t)),
              int(std::lround(qBlue(a) + (qBlue(b) - qBlue(a)) * t)));
}

using Grid = std::vector<std::vector<bool>>;

bool In(const Grid& g, int x, int y) {
  return y >= 0 && y < int(g.size()) && x >= 0 && x < int(g[0].size()) && g[y][x];
}

// The silhouette: the face swept along each depth direction, corners cut.
Grid Silhouette(const Body& b) {
  Grid g(b.h, std::vector<bool>(b.w, false));
  auto mark = [&](int dx, int dy) {
    for (int y = b.face.top(); y <= b.face.bottom(); ++y)
      for (int x = b.face.left(); x <= b.face.right(); ++x) {
        int X = x + dx, Y = y + dy;
        if (X >= 0 && X < b.w && Y >= 0 && Y < b.h) g[Y][X] = true;
      }
  };
  mark(0, 0);
  for (QPoint v : b.depth) {
    int n = std::max(std::abs(v.x()), std::abs(v.y()));
    for (int t = 1; t <= n; ++t)
      mark(int(std::lround(double(v.x()) * t / n)), int(std::lround(double(v.y()) * t / n)));
  }
  for (int pass = 0; pass < b.rounding; ++pass) {
    Grid cut = g;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        if (!g[y][x]) continue;
        bool horizontal = !In(g, x - 1, y) || !In(g, x + 1, y);
        bool vertical = !In(g, x, y - 1) || !In(g, x, y + 1);
        if (horizontal && vertical) cut[y][x] = false;
      }
    g = cut;
  }
  return g;
}

bool OnEdge(const Grid& g, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!In(g, x + dx, y + dy)) return true;
  return false;
}

// Draws a tile body: picture at pic, mask at mask.
void DrawBody(QImage& sheet, QPoint pic, QPoint mask, const Body& b) {
  const Grid g = Silhouette(b);
  const QRect& f = b.face;
  const QRgb sideLight = qRgb(226, 220, 206), sideDark = qRgb(176, 168, 152);
  const QRgb bottomLight = qRgb(204, 196, 180), bottomDark = qRgb(150, 142, 128);
  const QRgb topLight = qRgb(240, 236, 226), topDark = qRgb(214, 208, 194);
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      const bool inside = g[y][x];
      sheet.setPixel(mask.x() + x, mask.y() + y, inside ? kBlack : kWhite);
      QRgb c = kBlack;
      if (inside) {
        if (OnEdge(g, x, y)) {
          c = kOutline;
        } else if (f.contains(x, y)) {
          bool ring = x == f.left() || x == f.right() || y == f.top() || y == f.bottom();
          bool divider = b.dividerIsColumn ? x == b.divider : y == b.divider;
          c = ring ? kOutline : divider ? kDivider : kWhite;
        } else if (y > f.bottom()) {
          c = Mix(bottomLight, bottomDark, double(y - f.bottom()) / 4.0);
        } else if (y < f.top()) {
          c = Mix(topLight, topDark, double(f.top() - y) / 4.0);
        } else {
          int d = x > f.right() ? x - f.right() : f.left() - x;
          c = Mix(sideLight, sideDark, double(d) / 4.0);
        }
      }
      sheet.setPixel(pic.x() + x, pic.y() + y, c);
    }
  // The gold pin in the middle of the divider.
  double cx = b.dividerIsColumn ? b.divider + 0.5 : (f.left() + f.right() + 1) / 2.0;
  double cy = b.dividerIsColumn ? (f.top() + f.bottom() + 1) / 2.0 : b.divider + 0.5;
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::sqrt(dx * dx + dy * dy);
      if (r > b.pin) continue;
      QRgb c = (dx + dy < -0.4 * b.pin) ? qRgb(250, 222, 130)
               : (r > b.pin - 0.8)      ? qRgb(150, 108, 34)
                                        : qRgb(214, 170, 62);
      sheet.setPixel(pic.x() + x, pic.y() + y, c);
    }
}

// A tile standing in a hidden hand, seen from above: the white layer on the owner's
// side, the black back towards the table. ownerSide: 0 left, 1 top, 2 right, 3 bottom.
void DrawStanding(QImage& sheet, QPoint pic, QPoint mask, int w, int h, int ownerSide) {
  Body shape;
  shape.w = w;
  shape.h = h;
  shape.face = QRect(0, 0, w, h);
  shape.rounding = 2;
  const Grid g = Silhouette(shape);
  const bool across = ownerSide == 0 || ownerSide == 2;  // depth runs along x
  const int depth = across ? w : h;
  const int length = across ? h : w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = g[y][x];
      sheet.setPixel(mask.x() + x, mask.y() + y, inside ? kBlack : kWhite);
      QRgb c = kBlack;
      if (inside) {
        int d = across ? x : y;  // 0 .. depth - 1
        if (ownerSide == 2 || ownerSide == 3) d = depth - 1 - d;
        int along = across ? y : x;
        double end = std::min(along, length - 1 - along) / 6.0;  // darker towards the ends
        if (OnEdge(g, x, y)) {
          c = qRgb(20, 18, 16);
        } else if (d <= 5) {
          c = Mix(qRgb(246, 242, 232), qRgb(206, 198, 182), d / 5.0);
          c = Mix(Mix(c, qRgb(180, 172, 156), 0.5), c, end);
        } else if (d == 6) {
          c = qRgb(70, 64, 56);
        } else {
          c = d == 7 ? qRgb(84, 86, 94) : Mix(qRgb(44, 44, 50), qRgb(18, 18, 22), (d - 8) / 8.0);
          c = Mix(Mix(c, kBlack, 0.4), c, end);
        }
      }
      sheet.setPixel(pic.x() + x, pic.y() + y, c);
    }
}

// Pips of one half on a 3 x 3 grid (column, row) for a half of a standing tile; a
// lying tile's half is the same turned a quarter.
const std::vector<QPoint>& PipPlaces(int value) {
  static const std::vector<QPoint> places[7] = {
      {},
      {{1, 1}},
      {{0, 0}, {2, 2}},
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}},
  };
  return places[value];
}

// One opaque pip cell: white with hard-edged pips, each lit from the top left.
void DrawPipCell(QImage& sheet, int ox, int oy, int cell, int value, bool lying) {
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) sheet.setPixel(ox + x, oy + y, kWhite);
  const double step = cell >= 38 ? 11.0 : 5.0;
  const double mid = cell / 2.0;
  const double radius = cell >= 38 ? 4.5 : 1.95;
  for (QPoint p : PipPlaces(value)) {
    int col = p.x(), row = p.y();
    if (lying) {
      int turned = 2 - row;
      row = col;
      col = turned;
    }
    double cx = mid + (col - 1) * step, cy = mid + (row - 1) * step;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        if (cell >= 38) {
          // Big pips end sharply: the chain floods the white around them with colour.
          double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
          if (dx * dx + dy * dy > radius * radius) continue;
          // A hollow: shadowed at the top left, catching light at the bottom right.
          bool lit = (dx + dy) > radius * 0.75;
          sheet.setPixel(ox + x, oy + y, lit ? kPipShade : kPip);
        } else {
          // Small pips are smoothed over their own pixels only; the white around stays.
          int inside = 0;
          for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx) {
              double dx = x + (sx + 0.5) / 4 - cx, dy = y + (sy + 0.5) / 4 - cy;
              inside += dx * dx + dy * dy <= radius * radius;
            }
          if (inside > 0)
            sheet.setPixel(ox + x, oy + y, Mix(sheet.pixel(ox + x, oy + y), kPip, inside / 16.0));
        }
      }
  }
}

}  // namespace

QImage TileSheet() {
  QImage s(682, 198, QImage::Format_RGB32);
  s.fill(kWhite);
  // Row 0 black where no cell lies, masks white: the unused parts stay neutral.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 682; ++x) s.setPixel(x, y, kBlack);
  // The seven tiles of the bottom hand in perspective, the outer ones turned most.
  const int slant[8] = {0, 4, 3, 2, 0, -2, -3, -4};
  for (int k = 1; k <= 7; ++k) {
    Body b{54, 97, QRect(4, 4, 46, 93), false, 50, {QPoint(slant[k], -4)}, 2, 2.2};
    if (slant[k] == 0) b.depth = {QPoint(0, -4)};
    DrawBody(s, {(k - 1) * 54, 0}, {(k - 1) * 54, 100}, b);
  }
  // Chain tiles: the sides show away from the table's middle.
  DrawBody(s, {380, 0}, {380, 100}, Body{50, 97, QRect(0, 0, 46, 93), false, 46, {{4, 4}}, 2, 2.2});
  DrawBody(s, {432, 0}, {432, 100}, Body{50, 97, QRect(4, 0, 46, 93), false, 46, {{-4, 4}}, 2, 2.2});
  DrawBody(s, {485, 0}, {485, 100}, Body{97, 50, QRect(0, 0, 93, 46), true, 46, {{4, 4}}, 2, 2.2});
  DrawBody(s, {584, 0}, {584, 100}, Body{97, 50, QRect(4, 0, 93, 46), true, 50, {{-4, 4}}, 2, 2.2});
  // Standing tiles of the hidden hands.
  DrawStanding(s, {485, 51}, {576, 51}, 17, 48, 0);
  DrawStanding(s, {552, 51}, {643, 51}, 17, 48, 2);
  DrawStanding(s, {504, 51}, {595, 51}, 46, 17, 1);
  DrawStanding(s, {504, 72}, {595, 72}, 46, 17, 3);
  return s;
}

QImage SmallTileSheet() {
  QImage s(141, 100, QImage::Format_RGB32);
  s.fill(kBlack);
  for (int v = 1; v <= 6; ++v) {
    DrawPipCell(s, (v - 1) * 19, 0, 19, v, true);
    DrawPipCell(s, (v - 1) * 19, 20, 19, v, false);
  }
  DrawBody(s, {0, 40}, {0, 66}, Body{49, 25, QRect(0, 0, 47, 23), true, 23, {{2, 2}}, 1, 1.2});
  DrawBody(s, {50, 40}, {50, 66}, Body{49, 25, QRect(2, 0, 47, 23), true, 25, {{-2, 2}}, 1, 1.2});
  DrawBody(s, {115, 0}, {115, 50},
           Body{25, 49, QRect(1, 0, 23, 47), false, 23, {{1, 2}, {-1, 2}}, 1, 1.2});
  return s;
}

QImage BigPipSheet() {
  QImage s(228, 76, QImage::Format_RGB32);
  for (int v = 1; v <= 6; ++v) {
    DrawPipCell(s, (v - 1) * 38, 0, 38, v, true);
    DrawPipCell(s, (v - 1) * 38, 38, 38, v, false);
  }
  return s;
}

void DrawTitleButtons(QImage& sheet) {
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int k = 0; k < 4; ++k) {
    const int x = k * 19, y = 75;
    p.fillRect(x, y, 19, 19, QColor(192, 192, 192));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(x, y, x + 17, y);
    p.drawLine(x, y, x, y + 17);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(x, y + 18, x + 18, y + 18);
    p.drawLine(x + 18, y, x + 18, y + 18);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(x + 1, y + 17, x + 17, y + 17);
    p.drawLine(x + 17, y + 1, x + 17, y + 17);
    switch (k) {
      case 0:  // close: a cross two pixels thick
        for (int i = 0; i < 9; ++i) {
          p.fillRect(x + 5 + i, y + 5 + i, 2, 1, Qt::black);
          p.fillRect(x + 12 - i, y + 5 + i, 2, 1, Qt::black);
        }
        break;
      case 1:  // minimise: a bar at the bottom
        p.fillRect(x + 5, y + 12, 8, 2, Qt::black);
        break;
      case 2:  // maximise: a window with a thick title bar
        p.fillRect(x + 4, y + 4, 10, 2, Qt::black);
        p.fillRect(x + 4, y + 4, 1, 10, Qt::black);
        p.fillRect(x + 13, y + 4, 1, 10, Qt::black);
        p.fillRect(x + 4, y + 13, 10, 1, Qt::black);
        break;
      default:  // adjust position: arrows to the four sides
        p.fillRect(x + 8, y + 4, 2, 10, Qt::black);
        p.fillRect(x + 4, y + 8, 10, 2, Qt::black);
        p.fillRect(x + 7, y + 5, 4, 1, Qt::black);
        p.fillRect(x + 6, y + 6, 6, 1, Qt::black);
        p.fillRect(x + 7, y + 12, 4, 1, Qt::black);
        p.fillRect(x + 6, y + 11, 6, 1, Qt::black);
        p.fillRect(x + 5, y + 7, 1, 4, Qt::black);
        p.fillRect(x + 6, y + 6, 1, 6, Qt::black);
        p.fillRect(x + 12, y + 7, 1, 4, Qt::black);
        p.fillRect(x + 11, y + 6, 1, 6, Qt::black);
        break;
    }
  }
}

}  // namespace tarvelo::art
