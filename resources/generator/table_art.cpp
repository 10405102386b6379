// Writes the game table's artwork (tile sheets, pips, the icon sheet's title buttons
// and the twelve materials) into the table/ folder of the resources.
#include "table_art.h"

#include "grabadora_arte.h"
#include "tutor_arte.h"

#include <QDir>
#include <QImage>
#include <QPainter>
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
  save(vario, QStringLiteral("bmpvario.png"));
  save(RecorderSheet(), QStringLiteral("bmpgraba.png"));
  for (int d = 1; d <= 4; ++d) save(ChainArrow(d), QStringLiteral("flecha%1.png").arg(d));
  for (int k = 0; k < kMaterialCount; ++k)
    save(TableMaterial(k), QStringLiteral("textura%1.jpg").arg(k, 2, 10, QLatin1Char('0')), 90);
  return ok;
}

}  // namespace tarvelo::art
