// Writes the game table's artwork (tile sheets, pips, the icon sheet's title buttons
// and the twelve materials) into the table/ folder of the resources.
#include "table_art.h"

#include "grabadora_arte.h"
#include "tutor_arte.h"

#include <QDir>
#include <QImage>

#include <cstdio>

namespace tarvelo::art {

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
  save(vario, QStringLiteral("bmpvario.png"));
  save(RecorderSheet(), QStringLiteral("bmpgraba.png"));
  for (int d = 1; d <= 4; ++d) save(ChainArrow(d), QStringLiteral("flecha%1.png").arg(d));
  for (int k = 0; k < kMaterialCount; ++k)
    save(TableMaterial(k), QStringLiteral("textura%1.jpg").arg(k, 2, 10, QLatin1Char('0')), 90);
  return ok;
}

}  // namespace tarvelo::art
