// The stock area and the table background.
#include "table_window/mesa_fixture.h"
#include "window_kit/superficie.h"

namespace tarvelo::prueba {
namespace {

const QRgb kNegro = qRgb(0, 0, 0);

using Monton = MesaFixture;

// Three players with seven tiles: seven in the stock, on the empty right side.
TEST_F(Monton, ThreePlayersPutTheStockOnTheRight) {
  // Entry 0 belongs to no seat. A 2 marks an empty seat, here seat 3, and the stock goes to the
  // side with that number.
  c.partida.EstadoJugador = {0, 1, 1, 2, 1};
  c.partida.NumJugadores = 3;
  c.mesa.FichasMonton = 7;
  Prepara(1024, 768);
  mesa->DibujaMonton(false);
  EXPECT_EQ(mesa->LadoMonton, 3);
  EXPECT_EQ(c.flujo.PosX, 878);
  // Four places down at a pitch of 54, with a 49-pixel tile in the last, take 3 * 54 + 49 = 211.
  // Centred, (768 - 211) / 2 = 278.5, and the half goes to the even 278.
  EXPECT_EQ(c.flujo.PosY, 278);
  EXPECT_EQ(c.flujo.AnchoRect, 56 - 31);  // the last face-down tile drawn leaves its size
  // Two players fewer than a full deal is not needed for a second row: seven undealt tiles already
  // split 4 and 3, the odd one going to the row at the edge.
  EXPECT_EQ(mesa->FichasPorFilaMonton[0], 4);
  EXPECT_EQ(mesa->FichasPorFilaMonton[1], 3);
  // Places alternate between the rows, the first of each pair nearer the edge.
  EXPECT_EQ(c.flujo.PosicionesMonton[1], (std::array<std::int16_t, 2>{878 + 30, 278}));
  EXPECT_EQ(c.flujo.PosicionesMonton[2], (std::array<std::int16_t, 2>{878, 278}));
  // Place 7 opens the fourth pair, three pitches of 54 below the first: 278 + 162.
  EXPECT_EQ(c.flujo.PosicionesMonton[7], (std::array<std::int16_t, 2>{878 + 30, 278 + 162}));
  EXPECT_EQ(c.flujo.PosicionesMonton[8], (std::array<std::int16_t, 2>{878, 278 + 162}));
  // Place 7 is drawn (face down, black), place 8 only recorded.
  EXPECT_EQ(Pixel(878 + 30 + 10, 278 + 162 + 10), kNegro);
  EXPECT_TRUE(Limpio(878, 278 + 162, 25, 49));
}

TEST_F(Monton, TwoPlayersRecordFourteenPlacesOnTheFirstFreeSide) {
  c.partida.EstadoJugador = {0, 1, 2, 2, 1};
  c.partida.NumJugadores = 2;
  c.mesa.FichasMonton = 14;
  Prepara(800, 600);
  mesa->DibujaMonton(false);
  // Seats 2 and 3 are both empty, and side 3 is taken before side 2.
  EXPECT_EQ(mesa->LadoMonton, 3);
  EXPECT_EQ(mesa->FichasPorFilaMonton[0], 7);
  // L = 373: the area's top is (600 - 373) / 2 = 113.5, rounded to 114.
  EXPECT_EQ(c.flujo.PosicionesMonton[14][1], 114 + 6 * 54);
  // Places 13 and 14 form the seventh pair, so they share one height, six pitches down.
  EXPECT_EQ(c.flujo.PosicionesMonton[13][1], 114 + 6 * 54);
}

TEST_F(Monton, SeatsThreeAndOneActiveSendTheStockToTheTop) {
  c.partida.EstadoJugador = {0, 1, 2, 1, 2};
  c.partida.NumJugadores = 2;
  c.mesa.FichasMonton = 14;
  Prepara(800, 600);
  mesa->DibujaMonton(true);
  EXPECT_EQ(mesa->LadoMonton, 2);
  // Along the top the rows differ in Y instead of X: odd places lie 1 pixel from the edge, even
  // ones 30 further in.
  EXPECT_EQ(c.flujo.PosicionesMonton[1][1], 1);
  EXPECT_EQ(c.flujo.PosicionesMonton[2][1], 1 + 30);
}

TEST_F(Monton, EmptyStockIsClearedButItsPlacesRecorded) {
  c.partida.EstadoJugador = {0, 1, 1, 2, 1};
  c.partida.NumJugadores = 3;
  c.mesa.FichasMonton = 7;
  Prepara(1024, 768);
  mesa->DibujaMonton(false);
  c.mesa.FichasMonton = 0;
  // Wiping the places means that the 878 expected below can only come from the second call, which
  // must work them out although no tile is left.
  c.flujo.PosicionesMonton = {};
  mesa->DibujaMonton(false);
  EXPECT_TRUE(Limpio(878, 278, 56, 212));
  EXPECT_EQ(c.flujo.PosicionesMonton[8][0], 878);
}

TEST_F(Monton, NothingUndealtRecordsNoPlace) {
  // Four hands of seven use all 28 tiles.
  c.partida.NumJugadores = 4;
  Prepara(800, 600);
  mesa->DibujaMonton(false);
  EXPECT_EQ(mesa->LadoMonton, 4);
  for (int i = 0; i <= 14; ++i) EXPECT_EQ(c.flujo.PosicionesMonton[i][0], 0);
}

// Rules that would leave more than 14 tiles undealt cannot overrun the places.
TEST_F(Monton, UndealtCountBeyondTheStockIsCut) {
  c.partida.EstadoJugador = {0, 1, 2, 2, 1};
  c.partida.NumJugadores = 2;
  // Two hands of three leave 28 - 6 = 22 tiles undealt, eight more than the two rows of seven can
  // hold.
  c.partida.FichasPorJugador = 3;
  c.mesa.FichasMonton = 14;
  Prepara(800, 600);
  mesa->DibujaMonton(false);
  EXPECT_EQ(mesa->FichasPorFilaMonton[0] + mesa->FichasPorFilaMonton[1], 14);
}

TEST_F(Monton, StaysOnItsSideWhileThePersonalisationWindowIsOpen) {
  c.partida.EstadoJugador = {0, 1, 1, 2, 1};
  c.partida.NumJugadores = 3;
  Prepara(800, 600);
  mesa->DibujaMonton(false);
  mesa->Estado.PersonalAbierto = true;
  // Seat 1 is now the only empty one, so a side chosen afresh could not be 3.
  c.partida.EstadoJugador = {0, 2, 1, 1, 1};
  mesa->DibujaMonton(false);
  EXPECT_EQ(mesa->LadoMonton, 3);
}

// --- Background ---

using Tapiz = MesaFixture;

TEST_F(Tapiz, FlatColourFillsTheWholeTable) {
  Prepara(800, 600);
  EXPECT_EQ(mesa->Pic_Marmol.size(), QSize(809, 602));
  EXPECT_EQ(Pixel(0, 0), qRgb(0x20, 0x60, 0x20));
  EXPECT_EQ(Pixel(799, 599), qRgb(0x20, 0x60, 0x20));
}

TEST_F(Tapiz, MaterialIsTiledOverTheScreen) {
  Prepara(1024, 768);
  c.ajustes.TipoTapiz = 2;
  c.ajustes.TexturaTapiz = 3;
  mesa->PreparaTapizMesa();
  const QImage& t = mesa->Ima_TexturaMesa[3];
  ASSERT_EQ(t.size(), QSize(640, 512));
  EXPECT_EQ(Pixel(10, 20), t.pixel(10, 20));
  EXPECT_EQ(Pixel(640 + 10, 20), t.pixel(10, 20));
  EXPECT_EQ(Pixel(10, 512 + 20), t.pixel(10, 20));
  // The far corner falls in the second column and second row of tiles, at (383, 255) of the
  // material.
  EXPECT_EQ(Pixel(1023, 767), t.pixel(1023 - 640, 767 - 512));
}

TEST_F(Tapiz, TintMixesEachChannelRoundingHalvesToEven) {
  Prepara(800, 600);
  // The colour keeps red in its low byte, the reverse of QRgb.
  c.ajustes.ColorTapiz = 0x0000FF;  // red
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(qRgb(100, 150, 200));
  c.ajustes.SaturacionColor = 50;
  mesa->MatizaTapizConColor(img, QString(), 4, 4);
  // Half of each: red (100 + 255) / 2 = 177.5 gives 178, green 150 / 2 = 75, blue 200 / 2 = 100.
  EXPECT_EQ(img.pixel(3, 3), qRgb(178, 75, 100));
  // The tint works in place, so the image needs its first colour back.
  img.fill(qRgb(100, 150, 200));
  c.ajustes.SaturacionColor = 0;
  mesa->MatizaTapizConColor(img, QString(), 4, 4);
  EXPECT_EQ(img.pixel(0, 0), qRgb(100, 150, 200));
  c.ajustes.SaturacionColor = 100;
  mesa->MatizaTapizConColor(img, QString(), 4, 4);
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(Tapiz, SampleIsTintedBelowItsDiagonalOnly) {
  Prepara(800, 600);
  c.ajustes.ColorTapiz = 0x000000;
  c.ajustes.SaturacionColor = 100;
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(qRgb(255, 255, 255));
  // This name limits the tint to pixels with x + y >= 9: (5, 4) lies on the diagonal and is
  // tinted, (4, 4) is not.
  mesa->MatizaTapizConColor(img, QStringLiteral("Muestra"), 10, 10);
  EXPECT_EQ(img.pixel(0, 9), kNegro);
  EXPECT_EQ(img.pixel(0, 8), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(9, 0), kNegro);
  EXPECT_EQ(img.pixel(5, 4), kNegro);
  EXPECT_EQ(img.pixel(4, 4), qRgb(255, 255, 255));
}

TEST_F(Tapiz, TintedMaterialShowsProgressOnlyWhileTheTableIsVisible) {
  Prepara(800, 600);
  Superficie progreso;
  progreso.resize(340, 60);
  progreso.Imagen().fill(Qt::white);
  // The table holds a plain pointer to this local, so it must be cleared before the test returns.
  mesa->Pic_Progreso = &progreso;
  c.ajustes.TipoTapiz = 3;
  c.ajustes.TexturaTapiz = 0;
  mesa->PreparaTapizMesa();  // hidden table: no progress (start-up)
  EXPECT_EQ(progreso.Imagen().pixel(22, 30), qRgb(255, 255, 255));
  mesa->show();
  mesa->PreparaTapizMesa();
  // The last step drawn (column 636): p = 99, a blue bar 297 wide.
  EXPECT_EQ(progreso.Imagen().pixel(22, 30), qRgb(0, 0, 255));
  EXPECT_EQ(progreso.Imagen().pixel(21 + 297, 30), qRgb(0, 0, 255));
  EXPECT_EQ(progreso.Imagen().pixel(21 + 298, 30), qRgb(128, 128, 128));
  EXPECT_EQ(progreso.Imagen().pixel(320, 30), qRgb(0xEA, 0xEA, 0xEA));
  mesa->hide();
  // The tint reached the whole block and its copies.
  const QImage& t = mesa->Ima_TexturaMesa[0];
  EXPECT_NE(Pixel(5, 5), t.pixel(5, 5));
  // Column 645 is column 5 of the second copy, 640 further right.
  EXPECT_EQ(Pixel(645, 5), Pixel(5, 5));
  mesa->Pic_Progreso = nullptr;
}

}  // namespace
}  // namespace tarvelo::prueba
