// The game-data panel's marks of a working copy of an imported game: only the
// "Modificando " line, which names the game the keep question will be about.
#include "mesa_fixture.h"

#include "window_kit/superficie.h"

namespace tarvelo::prueba {
namespace {

class DatosPartidaMarcas : public MesaFixture {};

TEST_F(DatosPartidaMarcas, AWorkingCopyOfAnImportedGameShowsOnlyItsModifyingLine) {
  Prepara(800, 600);
  auto plata = [&] {
    int n = 0;
    const QImage& p = mesa->Pic_DatosPartida->Imagen();
    for (int y = 25; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) n += p.pixel(x, y) == qRgb(0xC0, 0xC0, 0xC0);
    return n;
  };
  auto blancos = [&] {
    int n = 0;
    const QImage& p = mesa->Pic_DatosPartida->Imagen();
    for (int y = 28; y < 40; ++y)
      for (int x = 12; x < 90; ++x) n += p.pixel(x, y) == qRgb(0xFF, 0xFF, 0xFF);
    return n;
  };
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "201506011200";
  mesa->DibujaDatosPartida();
  const int sinMarcas = plata();
  c.partida.PartidaImportada = true;
  mesa->DibujaDatosPartida();
  EXPECT_GT(plata(), sinMarcas);
  EXPECT_EQ(blancos(), 0);

  c.partida.PartidaArchivadaAbierta = true;
  c.partida.CodigoPartidaOriginal = "201402011000";
  mesa->DibujaDatosPartida();
  EXPECT_GT(blancos(), 0);         // "Modificando "
  EXPECT_EQ(plata(), sinMarcas);  // no "Partida importada" written over it
}

}  // namespace
}  // namespace tarvelo::prueba
