// The score card is ruled in squares of 15 pixels, the step of the card's rows and of
// its digit places, so that a digit cell, the moved "puntos" and every ruled row copied
// down the page all land on the same squares.
#include "marcador_arte.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace tarvelo::art {

namespace {

const QColor kPaper(252, 252, 244);
const QColor kSquares(186, 212, 236);
const QColor kRules(70, 100, 170);
const QColor kInk(18, 40, 175);
const QColor kBack(0xC0, 0xC0, 0xC0);

constexpr int kStep = 15;
constexpr int kSquareX = 5;   // vertical squares at x = 5 + 15k
constexpr int kSquareY = 8;   // horizontal squares at y = 8 + 15k (83 and 98 among them)
constexpr int kPageTop = 10;
constexpr int kPageBottom = 101;

QFont Script(int pixels) {
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPixelSize(pixels);
  f.setItalic(true);
  return f;
}

// Paper and squares over the rectangle, with the squares where the card has them
// (ox, oy: where the rectangle's corner lies on the card).
void Squares(QPainter& p, const QRect& r, int ox, int oy) {
  p.fillRect(r, kPaper);
  p.setPen(kSquares);
  for (int x = r.left(); x <= r.right(); ++x)
    if ((x - r.left() + ox - kSquareX) % kStep == 0) p.drawLine(x, r.top(), x, r.bottom());
  for (int y = r.top(); y <= r.bottom(); ++y)
    if ((y - r.top() + oy - kSquareY) % kStep == 0) p.drawLine(r.left(), y, r.right(), y);
}

void Write(QPainter& p, const QRect& r, const QString& text, int pixels, Qt::Alignment align) {
  p.setFont(Script(pixels));
  p.setPen(kInk);
  p.drawText(r, int(align | Qt::AlignVCenter), text);
}

}  // namespace

QImage ScoreCard() {
  QImage img(290, 107, QImage::Format_RGB32);
  img.fill(kBack);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // The page and its squares (from the first full square down).
  p.fillRect(QRect(0, kPageTop, 290, kPageBottom - kPageTop), kPaper);
  Squares(p, QRect(0, 23, 290, 98 - 23 + 1), 0, 23);
  // The bottom edge: the last square line, a little paper, the page's edge and its shadow.
  p.setPen(QColor(140, 140, 140));
  p.drawLine(0, kPageBottom, 289, kPageBottom);
  p.setPen(QColor(165, 165, 165));
  p.drawLine(0, kPageBottom + 1, 289, kPageBottom + 1);

  // The spiral: punched holes along the top and a wire coil through each.
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int x = 9; x < 290; x += 16) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 95));
    p.drawEllipse(QRectF(x - 2.5, 13.0, 5.0, 5.0));
    QPainterPath coil;
    coil.moveTo(x, 15.5);
    coil.cubicTo(x - 1, 6, x + 5, -1, x + 7, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(105, 105, 115), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(coil);
    p.setPen(QPen(QColor(225, 225, 232), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(coil);
  }

  // The target line: "Partida a", three digit places, "puntos".
  Write(p, QRect(58, 35, 86, 22), QStringLiteral("Partida a"), 18, Qt::AlignRight);
  Write(p, QRect(193, 36, 58, 22), QStringLiteral("puntos"), 18, Qt::AlignLeft);

  // The column heads, a double rule under them and the column rules down the ruled row.
  const int rules[] = {55, 137, 217, 285};
  Write(p, QRect(4, 62, 51, 20), QStringLiteral("Mano"), 15, Qt::AlignHCenter);
  Write(p, QRect(55, 62, 82, 20), QStringLiteral("Sale"), 15, Qt::AlignHCenter);
  Write(p, QRect(137, 62, 80, 20), QStringLiteral("Nosotros"), 15, Qt::AlignHCenter);
  Write(p, QRect(217, 62, 68, 20), QStringLiteral("Ellos"), 15, Qt::AlignHCenter);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(kRules);
  p.drawLine(2, 80, 287, 80);
  p.drawLine(2, 82, 287, 82);
  for (int x : rules) p.drawLine(x, 62, x, 98);
  return img;
}

QImage DigitStrip() {
  QImage img(140, 14, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (int d = 0; d <= 9; ++d) {
    // Each cell carries the squares of a digit place (x 146 + 15i, y 38) of the card.
    const QRect cell(14 * d, 0, 14, 14);
    Squares(p, cell, 146, 38);
    Write(p, cell.adjusted(-1, -3, 1, 1), QString::number(d), 20, Qt::AlignHCenter);
  }
  return img;
}

bool WriteScoreboardArt(const QDir& root) {
  root.mkpath(QStringLiteral("scoreboard"));
  bool ok = true;
  auto save = [&](const QImage& img, const QString& name) {
    const QString path = root.filePath(QStringLiteral("scoreboard/") + name);
    if (!img.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  };
  save(ScoreCard(), QStringLiteral("tarjeta.png"));
  save(DigitStrip(), QStringLiteral("numeros.png"));
  return ok;
}

}  // namespace tarvelo::art
