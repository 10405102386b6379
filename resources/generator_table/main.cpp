// Writes the table window's artwork into the folder given as argument (by default
// resources/table beside this program's sources). Run by hand; the output is committed.
#include "table_art.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/table");
  QDir().mkpath(out);
  bool ok = true;
  auto save = [&](const QImage& img, const QString& name, int quality = -1) {
    if (!img.save(out + "/" + name, nullptr, quality)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(name));
      ok = false;
    }
  };
  using namespace tarvelo::art;
  save(TileSheet(), "fichas.png");
  save(SmallTileSheet(), "puntitos.png");
  save(BigPipSheet(), "punneg.png");
  QImage vario(389, 103, QImage::Format_RGB32);
  vario.fill(Qt::black);
  DrawTitleButtons(vario);
  save(vario, "bmpvario.png");
  for (int k = 0; k < kMaterialCount; ++k)
    save(TableMaterial(k), QStringLiteral("textura%1.jpg").arg(k, 2, 10, QLatin1Char('0')), 90);
  return ok ? 0 : 1;
}
