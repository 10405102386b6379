// The flood fill and the colour inversion, pixel by pixel on small pictures, and the
// chain's player colours on a white table: the fill stays inside each half.
#include "table_window/lamina.h"
#include "table_window/movimiento_fixture.h"
#include "table_window/relleno.h"

#include <string>
#include <vector>

namespace tarvelo::prueba {
namespace {

// qRgb sets the alpha to 255, and QImage::pixel also returns alpha 255 for Format_RGB32, so pixels
// can be compared with these values directly.
const QRgb kBlanco = qRgb(255, 255, 255);
const QRgb kNegro = qRgb(0, 0, 0);
const QRgb kRojo = qRgb(200, 0, 0);

// '.' white, '#' black, 'r' red.
QImage Dibujo(const std::vector<std::string>& filas) {
  // Needs at least one row, and every row as long as the first, which sets the width. The new
  // image holds undefined pixels until the loops have written them all.
  QImage img(int(filas[0].size()), int(filas.size()), QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const char ch = filas[std::size_t(y)][std::size_t(x)];
      img.setPixel(x, y, ch == '.' ? kBlanco : ch == 'r' ? kRojo : kNegro);
    }
  return img;
}

// The return value counts repainted pixels, by rows 6 + 2 + 2 + 3 + 2 + 5 + 2 = 22; row 3 gains
// (6, 3) through (5, 3). Pixel (6, 6) meets the area only across the corner at (5, 5), as (5, 6)
// and (6, 5) are black.
TEST(RellenaSuperficie, FillsTheConnectedWhiteOnlyThroughItsFourNeighbours) {
  QImage img = Dibujo({
      "......#",
      ".####.#",
      ".#..#.#",
      ".#..#..",
      ".####.#",
      "#.....#",
      "##.#.#.",
  });
  // The inner 2 x 2 is closed; the outer ring touches only diagonally at (6, 6).
  EXPECT_EQ(RellenaSuperficie(img, 0, 0, kBlanco, kRojo), 22);
  EXPECT_EQ(img, Dibujo({
                     "rrrrrr#",
                     "r####r#",
                     "r#..#r#",
                     "r#..#rr",
                     "r####r#",
                     "#rrrrr#",
                     "##r#r#.",
                 }));
  EXPECT_EQ(RellenaSuperficie(img, 2, 2, kBlanco, kRojo), 4);
  EXPECT_EQ(img.pixel(3, 3), kRojo);
  EXPECT_EQ(img.pixel(6, 6), kBlanco);
}

TEST(RellenaSuperficie, DoesNothingOffTheSurfaceOrWithItsOwnColour) {
  const QImage original = Dibujo({"..#", ".#.", "#.."});
  QImage img = original;
  EXPECT_EQ(RellenaSuperficie(img, 2, 0, kBlanco, kRojo), 0);   // seed on black
  EXPECT_EQ(RellenaSuperficie(img, -1, 0, kBlanco, kRojo), 0);  // outside
  EXPECT_EQ(RellenaSuperficie(img, 0, 3, kBlanco, kRojo), 0);
  // The seed is white, so only the equality of the two colours can stop this call: a repainted
  // pixel would still match the colour being replaced.
  EXPECT_EQ(RellenaSuperficie(img, 0, 0, kBlanco, kBlanco), 0);  // would never end
  EXPECT_EQ(img, original);
  // A whole white picture is one area.
  QImage lleno(40, 30, QImage::Format_RGB32);
  lleno.fill(kBlanco);
  // Seeded in the bottom right corner, the fill has to travel up and left to reach all 40 x 30 =
  // 1200 pixels.
  EXPECT_EQ(RellenaSuperficie(lleno, 39, 29, kBlanco, kRojo), 1200);
}

TEST(InvierteRectangulo, InvertsExactlyTheRectangle) {
  QImage img(4, 3, QImage::Format_RGB32);
  // Red grows with x and green with y, so no two pixels are alike and a result shifted by one
  // pixel cannot pass.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) img.setPixel(x, y, qRgb(10 * x, 50 + 20 * y, 200));
  const QImage original = img;
  InvierteRectangulo(img, 1, 1, 2, 2);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const QRgb o = original.pixel(x, y);
      // The call covers columns 1 and 2 of rows 1 and 2. Pixel (2, 1), for example, goes from (20,
      // 70, 200) to (235, 185, 55).
      const bool dentro = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      const QRgb e = dentro ? qRgb(255 - qRed(o), 255 - qGreen(o), 255 - qBlue(o)) : o;
      EXPECT_EQ(img.pixel(x, y), e) << x << "," << y;
    }
  // Twice gives the picture back; a rectangle off the edge is cut.
  InvierteRectangulo(img, 1, 1, 2, 2);
  EXPECT_EQ(img, original);
  InvierteRectangulo(img, 3, 2, 5, 5);
  // Pixel (3, 2) was (30, 90, 200) and is the only one of the rectangle inside the 4 x 3 picture;
  // its left neighbour must stay as it was.
  EXPECT_EQ(img.pixel(3, 2), qRgb(255 - 30, 255 - 90, 55));
  EXPECT_EQ(img.pixel(2, 2), original.pixel(2, 2));
}

class ColoresCadena : public MovimientoFixture {
 protected:
  // A white flat table and a chain with tiles on both halves, doubles and a corner.
  void SetUp() override {
    Abre(1024, 768);
    c.ajustes.TipoTapiz = 1;
    c.ajustes.ColorTapiz = 0xFFFFFF;
    mesa->PreparaTapizMesa();
    c.partida.NumJugadores = 4;
    c.mesa.JugadorSalida = 1;
    // Each row is player, action, pip covered and pip opened. Action 1 extends the end opened by 4
    // (4-4, 4-0, 0-0, 0-3, 3-5) and action 2 the end left at 6 (6-1, 1-2), so each covered pip
    // must equal the last one opened on its side.
    const int tiradas[][4] = {{1, 1, 6, 4}, {2, 1, 4, 4}, {3, 2, 6, 1}, {4, 1, 4, 0},
                              {1, 1, 0, 0}, {2, 1, 0, 3}, {3, 1, 3, 5}, {4, 2, 1, 2}};
    int n = 0;
    for (auto [jugador, accion, cubre, abre] : tiradas) {
      // Plays are numbered from 1, so n is raised before it is used as an index and ends as the
      // number of plays, 8.
      RegJugada& r = c.mesa.Jugadas[std::size_t(++n)];
      r.Jugador = std::int16_t(jugador);
      r.Accion = std::int16_t(accion);
      r.CaraCubre = std::int16_t(cubre);
      r.CaraAbre = std::int16_t(abre);
      r.Doble = cubre == abre ? -1 : 0;
    }
    jugadas = n;
    mesa->CalculaPosicionesCarro(std::int16_t(n));
  }
  // The right and bottom edges are exclusive, so a pixel just past a tile already counts as table
  // and has to be white.
  bool EnFicha(int x, int y) const {
    for (int k = 1; k <= jugadas; ++k) {
      const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[std::size_t(k)];
      if (x >= g.X && x < g.X + g.Ancho && y >= g.Y && y < g.Y + g.Alto) return true;
    }
    return false;
  }
  int jugadas = 0;
};

TEST_F(ColoresCadena, EachHalfTakesItsPlayersColourAndTheWhiteTableStaysWhite) {
  c.ajustes.ColorearFichas = true;
  mesa->DibujaCarro(std::int16_t(jugadas));
  const int ancho = mesa->Disposicion.AnchoMesa, yInf = mesa->Disposicion.Limites.YManoInf;
  for (int y = 69; y < yInf; ++y)
    for (int x = 69; x < ancho - 69; ++x) {
      if (EnFicha(x, y)) continue;
      // ASSERT ends the test at the first stained pixel; a fill that leaked over the white table
      // would otherwise report thousands.
      ASSERT_EQ(Pixel(x, y), kBlanco) << x << "," << y;
    }
  for (int k = 1; k <= jugadas; ++k) {
    const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[std::size_t(k)];
    // The colour belongs to the player who made the play, not to the play's number, so plays 1 and
    // 5 share one.
    const QRgb color = ColorDeBgr(c.ajustes.ColorJugador[std::size_t(c.mesa.Jugadas[std::size_t(k)].Jugador)]);
    for (QPoint cara : {QPoint(g.XCara1, g.YCara1), QPoint(g.XCara2, g.YCara2)}) {
      EXPECT_EQ(Pixel(cara.x() + 2, cara.y() + 2), color) << k;
      int pintados = 0;
      for (int y = cara.y(); y < cara.y() + 46; ++y)
        for (int x = cara.x(); x < cara.x() + 46; ++x) pintados += Pixel(x, y) == color;
      // The square has 46 x 46 = 2116 pixels. Asking for more than 1000 proves a real fill while
      // leaving room for whatever else is drawn on the face.
      EXPECT_GT(pintados, 1000) << k;
    }
  }
  // Switched off and drawn again: white faces, the bodies copied anew.
  c.ajustes.ColorearFichas = false;
  mesa->DibujaCarro(std::int16_t(jugadas));
  for (int k = 1; k <= jugadas; ++k) {
    const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[std::size_t(k)];
    EXPECT_EQ(Pixel(g.XCara1 + 2, g.YCara1 + 2), kBlanco) << k;
    EXPECT_EQ(Pixel(g.XCara2 + 2, g.YCara2 + 2), kBlanco) << k;
  }
}

TEST_F(ColoresCadena, DrawingUpToAnEarlierPlayShowsOnlyThoseTiles) {
  mesa->DibujaCarro(3);
  // SetUp laid out all eight plays, so play 4 has a rectangle to look at although only three are
  // drawn.
  const RegGeometriaJugada& g4 = c.mesa.GeometriaJugadas[4];
  const RegGeometriaJugada& g3 = c.mesa.GeometriaJugadas[3];
  EXPECT_TRUE(Limpio(g4.X, g4.Y, g4.Ancho, g4.Alto));
  EXPECT_FALSE(Limpio(g3.X, g3.Y, g3.Ancho, g3.Alto));
  EXPECT_EQ(c.conocimiento.JugadaActual, 4);
}

}  // namespace
}  // namespace tarvelo::prueba
