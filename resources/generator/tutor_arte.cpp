// The Tutor's hint: a lit bulb with a few rays, drawn without antialiasing so that the
// mask's edge is exact.
#include "tutor_arte.h"

#include <QPainter>

namespace tarvelo::art {

// Paints on a separate transparent image first, because picture and mask are both taken from its
// alpha. The sheet must be at least 226 pixels wide and 64 high, in a format whose setPixel takes
// qRgb colours.
void DrawTutorHint(QImage& sheet) {
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor outline(70, 50, 0), glass(255, 236, 60), shine(255, 252, 210), metal(150, 150, 160);
  // Rays.
  p.setPen(QPen(QColor(255, 170, 0), 2));
  p.drawLine(16, 1, 16, 3);
  p.drawLine(4, 6, 6, 8);
  p.drawLine(28, 6, 26, 8);
  p.drawLine(1, 15, 3, 15);
  p.drawLine(29, 15, 31, 15);
  // Glass.
  p.setPen(outline);
  p.setBrush(glass);
  p.drawEllipse(8, 5, 16, 16);
  p.drawRect(12, 19, 8, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(glass);
  // Filled without a pen, this covers columns 13 to 19 and rows 18 to 21. It wipes the outline
  // between globe and neck and leaves the neck's sides at x 12 and 20.
  p.drawRect(13, 18, 7, 4);
  p.setBrush(shine);
  p.drawEllipse(11, 8, 5, 5);
  // Filament.
  p.setPen(QColor(200, 100, 0));
  p.drawLine(14, 17, 16, 13);
  p.drawLine(16, 13, 18, 17);
  // Screw base.
  p.setPen(outline);
  p.setBrush(metal);
  p.drawRect(12, 22, 8, 6);
  p.drawLine(12, 24, 20, 24);
  p.drawLine(12, 26, 20, 26);
  p.setBrush(outline);
  p.drawRect(14, 28, 4, 2);
  p.end();

  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i) {
      const QRgb c = icon.pixel(i, j);
      const bool in = qAlpha(c) >= 128;
      sheet.setPixel(194 + i, j, in ? qRgb(qRed(c), qGreen(c), qBlue(c)) : qRgb(0, 0, 0));
      sheet.setPixel(194 + i, 32 + j, in ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
}

}  // namespace tarvelo::art
