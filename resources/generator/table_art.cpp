// Writes the game table's artwork (tile sheets, pips, the icon sheet's title buttons
// and the twelve materials) into the table/ folder of the resources, and the room's
// table picture into room/.
#include "table_art.h"

#include "grabadora_arte.h"
#include "tutor_arte.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include <cstdio>

namespace tarvelo::art {

void DrawConnectionIcons(QImage& sheet) {
  struct Icon {
    int x, y;
    QColor light, dark;
  };
  const Icon icons[] = {
      {368, 60, QColor(120, 255, 120), QColor(0, 120, 0)},    // a transfer that worked
      {347, 60, QColor(235, 235, 235), QColor(110, 110, 110)},  // at rest
      {347, 81, QColor(255, 120, 110), QColor(150, 0, 0)},     // a transfer that failed
  };
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  for (const Icon& i : icons) {
    // On the panel's grey, a lamp with a sunken rim and a highlight.
    p.fillRect(i.x, i.y, 20, 20, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(i.x + 1.5, i.y + 1.5, 17, 17));
    p.setPen(QPen(Qt::white, 1));
    p.drawArc(QRectF(i.x + 1.5, i.y + 1.5, 17, 17), -135 * 16, 180 * 16);  // lit from below right: sunken
    QRadialGradient lamp(i.x + 8.0, i.y + 7.5, 9.0);
    lamp.setColorAt(0.0, Qt::white);
    lamp.setColorAt(0.25, i.light);
    lamp.setColorAt(1.0, i.dark);
    p.setPen(QPen(i.dark.darker(150), 1));
    p.setBrush(lamp);
    p.drawEllipse(QRectF(i.x + 3.5, i.y + 3.5, 13, 13));
  }
}

void DrawArchiveIcons(QImage& sheet) {
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);

  // The left strip of the games list: one turn of a notebook's spiral binding over a
  // punched hole, on the page's white; tiled down the list every 23 pixels.
  {
    const QRect cell(77, 65, 14, 23);
    p.fillRect(cell, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QRectF(cell.x() + 7.5, cell.y() + 8.5, 5, 6));  // the hole
    QLinearGradient metal(cell.x(), 0, cell.x() + 12, 0);
    metal.setColorAt(0.0, QColor(90, 90, 100));
    metal.setColorAt(0.5, QColor(235, 235, 240));
    metal.setColorAt(1.0, QColor(110, 110, 120));
    p.setPen(QPen(QBrush(metal), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(cell.x() + 1.5, cell.y() + 6.5, 10, 10), 30 * 16, 250 * 16);
  }

  auto cell = [&](int x, int y) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(x, y, 29, 29, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    return QRectF(x, y, 29, 29);
  };

  // Continue a game, or load a hand: a green play button.
  {
    const QRectF r = cell(257, 0);
    QRadialGradient g(r.x() + 11, r.y() + 10, 16);
    g.setColorAt(0.0, QColor(150, 240, 150));
    g.setColorAt(1.0, QColor(0, 120, 30));
    p.setPen(QPen(QColor(0, 80, 20), 1));
    p.setBrush(g);
    p.drawEllipse(r.adjusted(2.5, 2.5, -2.5, -2.5));
    QPolygonF flecha;
    flecha << QPointF(r.x() + 11.5, r.y() + 8.5) << QPointF(r.x() + 21.5, r.y() + 14.5)
           << QPointF(r.x() + 11.5, r.y() + 20.5);
    p.setPen(QPen(QColor(0, 70, 10), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(flecha);
  }

  // The development of a game: a ruled sheet under a magnifying glass.
  {
    const QRectF r = cell(257, 30);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(255, 255, 236));
    p.drawRect(r.adjusted(4.5, 2.5, -9.5, -4.5));
    p.setPen(QPen(QColor(60, 90, 200), 1));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(r.x() + 7, r.y() + 7.5 + 3 * i), QPointF(r.x() + 16, r.y() + 7.5 + 3 * i));
    p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.x() + 20, r.y() + 20), QPointF(r.x() + 26, r.y() + 26));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(QPointF(r.x() + 16.5, r.y() + 16.5), 5.5, 5.5);
  }

  // Delete a game: a red cross.
  {
    const QRectF r = cell(227, 30);
    QPen borde(QColor(120, 0, 0), 6.5, Qt::SolidLine, Qt::RoundCap);
    QPen cruz(QColor(230, 30, 30), 4, Qt::SolidLine, Qt::RoundCap);
    for (const QPen& pen : {borde, cruz}) {
      p.setPen(pen);
      p.drawLine(QPointF(r.x() + 7, r.y() + 7), QPointF(r.x() + 22, r.y() + 22));
      p.drawLine(QPointF(r.x() + 22, r.y() + 7), QPointF(r.x() + 7, r.y() + 22));
    }
  }
}

bool WriteTableArt(const QDir& root) {
  root.mkpath(QStringLiteral("table"));
  bool ok = true;
  auto save = [&](const QImage& img, const QString& name, int quality = -1) {
    const QString path = root.filePath(QStringLiteral("table/") + name);
    if (!img.save(path, nullptr, quality)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  };
  save(TileSheet(), QStringLiteral("fichas.png"));
  save(SmallTileSheet(), QStringLiteral("puntitos.png"));
  save(BigPipSheet(), QStringLiteral("punneg.png"));
  QImage vario(389, 103, QImage::Format_RGB32);
  vario.fill(Qt::black);
  DrawTitleButtons(vario);
  DrawTurnSignals(vario);
  DrawContinueAndTabs(vario);
  DrawTutorHint(vario);
  DrawConnectionIcons(vario);
  DrawArchiveIcons(vario);
  DrawMagnifier(vario);
  DrawRoomIcons(vario);
  save(vario, QStringLiteral("bmpvario.png"));
  save(RecorderSheet(), QStringLiteral("bmpgraba.png"));
  root.mkpath(QStringLiteral("room"));
  if (!SmallTable().save(root.filePath(QStringLiteral("room/bmpmesita.png")))) {
    std::fprintf(stderr, "cannot write room/bmpmesita.png\n");
    ok = false;
  }
  for (int d = 1; d <= 4; ++d) save(ChainArrow(d), QStringLiteral("flecha%1.png").arg(d));
  for (int k = 0; k < kMaterialCount; ++k)
    save(TableMaterial(k), QStringLiteral("textura%1.jpg").arg(k, 2, 10, QLatin1Char('0')), 90);
  return ok;
}

}  // namespace tarvelo::art
