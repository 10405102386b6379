// The shuffle grid: cell places and the hit test with its gaps and inclusive edges, the
// shuffle show; the manual-deal board with removed, selected and dragged tiles.
#include "engine/mesa.h"
#include "table_window/barajado.h"
#include "table_window/lamina.h"
#include "table_window/movimiento_fixture.h"

#include <set>

namespace tarvelo::prueba {
namespace {

// Rotation is indexed by cell number from 1, and the braces leave every other cell at 0, so cell 2
// is the one upright tile here.
GirosBarajado Giros() {
  GirosBarajado g{};
  g[2] = 1;   // upright
  g[49] = 0;  // lying
  return g;
}

// Cells run row by row, seven to a row and 57 apart, each a 49 x 49 square. The 25-wide side is
// centred with (49 - 25) / 2 = 12: lying cell 1 starts at y 100 + 12 = 112, upright cell 2 at x
// 100 + 57 + 12 = 169. Cell 49 gives x 100 + 6 * 57 = 442 and y 442 + 12 = 454. Numbers outside 1
// to 49 give a default CeldaBarajado.
TEST(HallaPosicionCeldaBarajado, RowsColumnsAndTheTileInsideItsSquare) {
  const GirosBarajado g = Giros();
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 1), (CeldaBarajado{1, 1, 1, 0, 100, 112, 49, 25}));
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 2), (CeldaBarajado{1, 2, 2, 1, 169, 100, 25, 49}));
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 7), (CeldaBarajado{1, 7, 7, 0, 442, 112, 49, 25}));
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 8), (CeldaBarajado{2, 1, 8, 0, 100, 169, 49, 25}));
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 49), (CeldaBarajado{7, 7, 49, 0, 442, 454, 49, 25}));
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 0), CeldaBarajado{});
  EXPECT_EQ(HallaPosicionCeldaBarajado(100, 100, g, 50), CeldaBarajado{});
}

// Row and column are reported separately: an axis that misses is 9 while the other keeps its
// number, and the cell is 0 unless both hit. The far edges count, so a 49-wide tile at x 100 still
// takes x 149.
struct CasoPunto {
  const char* nombre;
  int x, y;
  int fila, columna, celda;
};

// The hit test receives only the origin, the rotations and the point, so it cannot tell a full
// cell from an empty one; callers have to check the contents themselves.
class Localiza : public ::testing::TestWithParam<CasoPunto> {};

TEST_P(Localiza, FindsTheTileUnderThePoint) {
  const CasoPunto& k = GetParam();
  const CeldaBarajado r = LocalizaCeldaBarajado(100, 100, Giros(), k.x, k.y);
  EXPECT_EQ(r.Fila, k.fila);
  EXPECT_EQ(r.Columna, k.columna);
  EXPECT_EQ(r.Celda, k.celda);
}

// Origin (100, 100); cell 1 lying at (100, 112) 49 x 25, cell 2 upright at (169, 100)
// 25 x 49.
INSTANTIATE_TEST_SUITE_P(
    Casos, Localiza,
    ::testing::Values(CasoPunto{"EsquinaTumbada", 100, 112, 1, 1, 1},
                      CasoPunto{"BordesIncluidos", 149, 137, 1, 1, 1},
                      CasoPunto{"EncimaDeLaTumbada", 120, 111, 9, 1, 0},
                      CasoPunto{"DebajoDeLaTumbada", 120, 138, 9, 1, 0},
                      CasoPunto{"HuecoEntreCeldas", 152, 120, 1, 9, 0},
                      CasoPunto{"AlLadoDeLaDePie", 160, 120, 1, 9, 0},
                      CasoPunto{"EsquinaDePie", 169, 100, 1, 2, 2},
                      CasoPunto{"BordeDePie", 194, 149, 1, 2, 2},
                      CasoPunto{"PasadoElBorde", 195, 149, 1, 9, 0},
                      CasoPunto{"HuecoVertical", 180, 152, 9, 2, 0},
                      CasoPunto{"CeldaVaciaSeEncuentra", 120, 240, 3, 1, 15},
                      CasoPunto{"UltimaCelda", 491, 479, 7, 7, 49},
                      CasoPunto{"FueraDeLaRejilla", 99, 99, 9, 9, 0}),
    [](const ::testing::TestParamInfo<CasoPunto>& i) { return std::string(i.param.nombre); });

// The column step is 39 by the low pip and the row step 57 by the high one: tile 4-1 lands at 338
// + 39 * 1 = 377 and 188 + 57 * 4 = 416.
TEST(PosicionTableroManual, TriangleOfRowsByHighPip) {
  EXPECT_EQ(PosicionTableroManual(338, 188, 0, 0), (PuntoTablero{338, 188}));
  EXPECT_EQ(PosicionTableroManual(338, 188, 6, 6), (PuntoTablero{338 + 234, 188 + 342}));
  EXPECT_EQ(PosicionTableroManual(338, 188, 4, 1), (PuntoTablero{377, 416}));
}

class Rejilla : public MovimientoFixture {};

TEST_F(Rejilla, WindowLeavesTheHitForTheEngine) {
  Abre(1024, 768);
  mesa->GiroCeldas[9] = 1;
  const int ox = mesa->Disposicion.OrigenBarajadoX, oy = mesa->Disposicion.OrigenBarajadoY;
  // Cell 9 is row 2, column 2, set upright above. The point is its far corner, 25 and 49 from the
  // tile's own corner, so this also checks the inclusive edges through the window.
  mesa->LocalizaCeldaBarajado(std::int16_t(ox + 57 + 12 + 25), std::int16_t(oy + 57 + 49));
  EXPECT_EQ(c.flujo.FilaBarajado, 2);
  EXPECT_EQ(c.flujo.ColumnaBarajado, 2);
  EXPECT_EQ(c.flujo.CeldaBarajado, 9);
  EXPECT_EQ(c.flujo.PosX, ox + 57 + 12);
  EXPECT_EQ(c.flujo.PosY, oy + 57);
  EXPECT_EQ(c.flujo.AnchoRect, 25);
  EXPECT_EQ(c.flujo.AltoRect, 49);
  // The picked tile is lifted: composed face down, its square back to the clean table.
  mesa->LevantaFichaBarajado();
  EXPECT_EQ(mesa->Pic_Mover.size(), QSize(25, 49));
  EXPECT_EQ(mesa->Pic_Mover.pixel(12, 20), qRgb(0, 0, 0));
  // The whole 49 x 49 square is checked, not just the 25 x 49 tile, so remains beside it would
  // show too.
  EXPECT_TRUE(Limpio(ox + 57, oy + 57, 49, 49));
  // A miss reports no cell.
  mesa->LocalizaCeldaBarajado(std::int16_t(ox + 50), std::int16_t(oy + 20));
  EXPECT_EQ(c.flujo.CeldaBarajado, 0);
  EXPECT_EQ(c.flujo.ColumnaBarajado, 9);
  // Asking by cell number writes the same fields of the flow state, replacing what the miss left
  // there.
  mesa->HallaPosicionCeldaBarajado(9);
  EXPECT_EQ(c.flujo.PosX, ox + 57 + 12);
  EXPECT_EQ(c.flujo.FilaBarajado, 2);
}

TEST_F(Rejilla, ShuffleSpreadsTheDeckAndMovesFifteenTiles) {
  Abre(800, 600);
  std::vector<std::pair<QPoint, QPoint>> vuelos;
  Escucha muestra(&Mover(), QEvent::Show, [&] { vuelos.push_back({Mover().pos(), {}}); });
  // A flight is a pair of positions, opened on show and closed on hide; a hide before the first
  // show has no flight to close.
  Escucha oculta(&Mover(), QEvent::Hide, [&] {
    if (!vuelos.empty()) vuelos.back().second = Mover().pos();
  });
  mesa->AnimaBarajado();

  // Every deck position in exactly one cell.
  std::multiset<int> posiciones;
  for (int celda = 1; celda <= 49; ++celda)
    if (c.mesa.CeldasBarajado[celda] != 0) posiciones.insert(c.mesa.CeldasBarajado[celda]);
  // With a multiset a repeated deck position still counts, so 28 entries with one of each number
  // rule out both losses and duplicates.
  ASSERT_EQ(posiciones.size(), 28u);
  for (int i = 1; i <= 28; ++i) EXPECT_EQ(posiciones.count(i), 1u) << i;

  // The table shows a face-down tile in every full cell and nothing in the others.
  const int ox = mesa->Disposicion.OrigenBarajadoX, oy = mesa->Disposicion.OrigenBarajadoY;
  for (int celda = 1; celda <= 49; ++celda) {
    // The rotations come from the window after the shuffle, so the expected middle of each back
    // follows the way the tile was left lying or standing.
    const CeldaBarajado r = HallaPosicionCeldaBarajado(ox, oy, mesa->GiroCeldas, celda);
    if (c.mesa.CeldasBarajado[celda] != 0) {
      EXPECT_EQ(Pixel(r.X + r.Ancho / 2, r.Y + r.Alto / 2), qRgb(0, 0, 0)) << celda;
    } else {
      EXPECT_TRUE(Limpio(ox + 57 * (r.Columna - 1), oy + 57 * (r.Fila - 1), 49, 49)) << celda;
    }
  }
  // Fifteen flights with their start sound; none starts where the last one landed.
  ASSERT_EQ(vuelos.size(), 15u);
  for (std::size_t i = 1; i < vuelos.size(); ++i) EXPECT_NE(vuelos[i].first, vuelos[i - 1].second);
  Registro esperado;
  for (int i = 0; i < 15; ++i) esperado.insert(esperado.end(), {"toca 2", "toca 3"});
  // The entire log is compared, so one extra or missing sound fails the test.
  EXPECT_EQ(registro, esperado);
  EXPECT_FALSE(Mover().isVisible());
}

// The engine's pick: locate the clicked cell, empty it, fly the tile to the hand.
TEST_F(Rejilla, PickedTileLeavesItsCellFaceDown) {
  Abre(1024, 768);
  mesa->AnimaBarajado();
  int celda = 1;
  while (c.mesa.CeldasBarajado[celda] == 0) ++celda;
  const CeldaBarajado r = HallaPosicionCeldaBarajado(
      mesa->Disposicion.OrigenBarajadoX, mesa->Disposicion.OrigenBarajadoY, mesa->GiroCeldas, celda);
  // The shuffle has already logged its own sounds; only those of the pick are to be compared.
  registro.clear();
  c.flujo.EligiendoFicha = true;
  // Three pixels in from the tile's corner is inside it whether it lies or stands.
  mesa->LocalizaCeldaBarajado(std::int16_t(r.X + 3), std::int16_t(r.Y + 3));
  ASSERT_EQ(c.flujo.CeldaBarajado, celda);
  c.mesa.CeldasBarajado[celda] = 0;
  // The hit test left the tile's corner in PosX and PosY; the flight needs it as its origin.
  c.flujo.OrigenX = c.flujo.PosX;
  c.flujo.OrigenY = c.flujo.PosY;
  c.flujo.DestinoX = 300;
  c.flujo.DestinoY = 680;
  mesa->LevantaFichaBarajado();
  mesa->RefrescaMesa();
  mesa->MueveFicha(true, false);
  EXPECT_EQ(Mover().pos(), QPoint(300, 680));
  EXPECT_EQ(Mover().size(), r.Giro == 1 ? QSize(25, 49) : QSize(49, 26));
  EXPECT_EQ(mesa->Pic_Mover.pixel(r.Ancho / 2, r.Alto / 2), qRgb(0, 0, 0));
  // The corner of the cell's square, without the 12-pixel centring that r.X or r.Y includes.
  const int x = mesa->Disposicion.OrigenBarajadoX + 57 * (r.Columna - 1);
  const int y = mesa->Disposicion.OrigenBarajadoY + 57 * (r.Fila - 1);
  EXPECT_TRUE(Limpio(x, y, 49, 49));
  EXPECT_EQ(registro, (Registro{"toca 2", "toca 3"}));
  // When every seat has picked, the tiles left on the grid are cleared.
  mesa->BorraCeldasBarajado();
  const int ox = mesa->Disposicion.OrigenBarajadoX, oy = mesa->Disposicion.OrigenBarajadoY;
  // The grid spans six steps and one square: 6 * 57 + 49 = 391.
  EXPECT_TRUE(Limpio(ox, oy, 391, 391));
}

TEST_F(Rejilla, ManualBoardShowsTheTilesStillOnItAndTheSelection) {
  Abre(1024, 768);
  c.flujo.RepartoManual = true;
  c.mesa.MontonManual.fill(true);
  c.mesa.MontonManual[NumeroDeFicha(6, 2)] = false;  // dragged to a hand
  c.flujo.FichaSeleccionada[NumeroDeFicha(3, 1)] = true;
  mesa->DibujaTableroManual(true);
  Registro esperado;
  // The animated drawing keeps its rhythm over all 28 numbers, so the absent 6-2 still has its
  // sound and pause.
  for (int i = 0; i < 28; ++i) esperado.insert(esperado.end(), {"toca 2", "duerme"});
  EXPECT_EQ(registro, esperado);

  // The same board drawn by hand on the clean table.
  const int ox = mesa->Disposicion.OrigenTableroX, oy = mesa->Disposicion.OrigenTableroY;
  // Builds the expected board on a copy of the clean table, leaving out the absent tiles, and
  // compares it pixel by pixel. The assertion leaves only this lambda at the first difference; the
  // test goes on after it.
  auto compara = [&](const std::set<int>& ausentes) {
    QImage ref = mesa->Pic_Marmol.copy();
    for (int t = 1; t <= 28; ++t) {
      if (ausentes.count(t)) continue;
      const int a = ValorMayorFicha(std::int16_t(t)), b = ValorMenorFicha(std::int16_t(t));
      mesa->DibujaFichaPequena(ref, a, b, ox + 39 * b, oy + 57 * a, 2,
                               c.flujo.FichaSeleccionada[t]);
    }
    // The area covers the full triangle: 6 * 57 + 49 = 391 high and 6 * 39 + 25 = 259 wide.
    for (int y = oy; y < oy + 391; ++y)
      for (int x = ox; x < ox + 259; ++x)
        ASSERT_EQ(Pixel(x, y), ref.pixel(x, y)) << x << "," << y;
  };
  compara({NumeroDeFicha(6, 2)});
  // While the selection is dragged its tiles leave their spots empty.
  mesa->Estado.ArrastrandoDelMonton = true;
  registro.clear();
  // With false the board is drawn at once, with no sounds or pauses logged.
  mesa->DibujaTableroManual(false);
  EXPECT_TRUE(registro.empty());
  compara({NumeroDeFicha(6, 2), NumeroDeFicha(3, 1)});
  EXPECT_TRUE(Limpio(ox + 39 * 1, oy + 57 * 3, 25, 49));
}

}  // namespace
}  // namespace tarvelo::prueba
