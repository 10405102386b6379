// Layout of the chain: the worked positions on a 1024 x 768 table, corners with and
// without room, doubles across, both arms of both starts, the end arrows, and arms that
// the turning rules alone ran into tiles already laid.
#include "table_window/cadena.h"
#include "table_window/cadena_prueba.h"
#include "table_window/disposicion_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarvelo {

// Readable failures: gtest finds this by the type's namespace.
void PrintTo(const RegGeometriaJugada& g, std::ostream* os) {
  *os << "(" << g.X << "," << g.Y << " " << g.Ancho << "x" << g.Alto << " tira " << g.XTira
      << " c1 " << g.XCara1 << "," << g.YCara1 << " c2 " << g.XCara2 << "," << g.YCara2
      << " fila " << g.FilaPuntos << " cruzada " << g.Cruzada << ")";
}

namespace {

// A play for the layout: the end it went to (1, 2; 8 draw, 9 pass) and whether the
// tile is a double.
struct Tirada {
  int accion;
  bool doble = false;
};

using prueba::MesaDispuesta;

EstadoMesa Mano(int salida, const std::vector<Tirada>& tiradas) {
  EstadoMesa m;
  m.JugadorSalida = std::int16_t(salida);
  m.Jugadas.assign(tiradas.size() + 11, {});
  m.GeometriaJugadas.assign(tiradas.size() + 11, {});
  for (std::size_t i = 0; i < tiradas.size(); ++i) {
    RegJugada& r = m.Jugadas[i + 1];
    r.Jugador = 1;
    r.Accion = std::int16_t(tiradas[i].accion);
    r.Doble = tiradas[i].doble ? -1 : 0;
  }
  return m;
}

RegGeometriaJugada G(int x, int y, int w, int h, int tira, int x1, int y1, int x2, int y2,
                     bool cruzada = false) {
  return {std::int16_t(x), std::int16_t(y), std::int16_t(w), std::int16_t(h),
          std::int16_t(tira), std::int16_t(x1), std::int16_t(y1), std::int16_t(x2),
          std::int16_t(y2), std::int16_t(w > h ? 0 : 1), std::int16_t(cruzada ? -1 : 0)};
}

// 1024 x 768 with seven tiles in the bottom hand: AnchoMesa 934, CentroX 467, Yc 339.
TEST(CalculaPosicionesCarro, WorkedExampleOnA1024Table) {
  const DisposicionMesa d = MesaDispuesta(1024, 768);
  ASSERT_EQ(d.AnchoMesa, 934);
  ASSERT_EQ(d.CentroX, 467);
  ASSERT_TRUE(d.ManoExtendida[4]);
  EstadoMesa m = Mano(1, {{1}, {1}, {2}, {1}, {1}, {1}});
  EstadoCadena e;

  CalculaPosicionesCarro(m, e, d, 1);
  EXPECT_EQ(m.GeometriaJugadas[1], G(419, 314, 97, 50, 485, 419, 314, 466, 314));
  EXPECT_EQ(e.XExtremo[1], 516);

  CalculaPosicionesCarro(m, e, d, 2);
  // Past the centre after a tile left of it: two pixels back.
  EXPECT_EQ(m.GeometriaJugadas[2], G(514, 314, 97, 50, 584, 518, 314, 565, 314));
  EXPECT_EQ(e.XExtremo[1], 611);

  CalculaPosicionesCarro(m, e, d, 3);
  EXPECT_EQ(m.GeometriaJugadas[3], G(322, 314, 97, 50, 485, 369, 314, 322, 314));
  EXPECT_EQ(e.XExtremo[2], 322);

  // End 1 at 805: no room beside the end (855 > 840), so the point goes back to 755
  // and the arm turns up.
  CalculaPosicionesCarro(m, e, d, 5);
  EXPECT_EQ(e.XExtremo[1], 805);
  EXPECT_EQ(e.DireccionExtremo[1], DireccionDerecha);
  CalculaPosicionesCarro(m, e, d, 6);
  EXPECT_EQ(m.GeometriaJugadas[6], G(755, 217, 50, 97, 432, 759, 264, 759, 217));
  EXPECT_EQ(e.DireccionExtremo[1], DireccionArriba);
  EXPECT_EQ(e.XExtremo[1], 755);
  EXPECT_EQ(e.YExtremo[1], 217);
  EXPECT_EQ(e.LimitesGiro[1][DireccionDerecha], 840);
}

TEST(CalculaPosicionesCarro, LedByNorthStartsAcrossTheTableDownwards) {
  const DisposicionMesa d = MesaDispuesta(1024, 768);
  EstadoMesa m = Mano(2, {{1}});
  EstadoCadena e;
  CalculaPosicionesCarro(m, e, d, 1);
  EXPECT_EQ(m.GeometriaJugadas[1], G(442, 291, 50, 97, 380, 442, 291, 442, 338));
  EXPECT_EQ(e.DireccionExtremo[1], DireccionAbajo);
  EXPECT_EQ(e.DireccionExtremo[2], DireccionArriba);
  EXPECT_EQ(e.XExtremo[2], 442);
  EXPECT_EQ(e.YExtremo[2], 291);
  EXPECT_EQ(e.YExtremo[1], 388);
}

struct CasoCadena {
  const char* nombre;
  int ancho, alto, fichasAbajo, salida;
  std::vector<Tirada> tiradas;
  int jugada;  // the play whose geometry is checked
  RegGeometriaJugada esperada;
  int extremo, direccion, xExtremo, yExtremo;  // that end afterwards
};

class Cadena : public ::testing::TestWithParam<CasoCadena> {};

TEST_P(Cadena, PlacesTheTile) {
  const CasoCadena& k = GetParam();
  const DisposicionMesa d = MesaDispuesta(k.ancho, k.alto, k.fichasAbajo);
  EstadoMesa m = Mano(k.salida, k.tiradas);
  EstadoCadena e;
  CalculaPosicionesCarro(m, e, d, k.jugada);
  EXPECT_EQ(m.GeometriaJugadas[std::size_t(k.jugada)], k.esperada);
  EXPECT_EQ(e.DireccionExtremo[std::size_t(k.extremo)], k.direccion);
  EXPECT_EQ(e.XExtremo[std::size_t(k.extremo)], k.xExtremo);
  EXPECT_EQ(e.YExtremo[std::size_t(k.extremo)], k.yExtremo);
}

const Tirada D{1, true};    // a double on end 1
const Tirada D2{2, true};   // a double on end 2

INSTANTIATE_TEST_SUITE_P(
    Casos, Cadena,
    ::testing::Values(
        // A double on a rightward arm stands across, centred on it; the arm goes on
        // 50 pixels further.
        CasoCadena{"DobleCruzada", 1024, 768, 7, 1, {{1}, {1}, D}, 3,
                   G(611, 291, 50, 97, 432, 615, 291, 615, 338, true), 1, 3, 661, 314},
        // Corner with room: the tile goes beyond the end, flush with the arm's outer
        // (lower) edge.
        CasoCadena{"EsquinaConSitio", 1024, 768, 7, 1, {{1}, {1}, D, {1}, {1}}, 5,
                   G(758, 267, 50, 97, 432, 762, 314, 762, 267), 1, 2, 758, 267},
        // Corner after a double across: the new direction starts from its upper end.
        CasoCadena{"EsquinaTrasDoble", 1024, 768, 7, 1, {{1}, {1}, {1}, D, {1}}, 5,
                   G(708, 194, 50, 97, 432, 712, 241, 712, 194), 1, 2, 708, 194},
        // A double reaching a corner without room lies along the new direction.
        CasoCadena{"DobleSinSitio", 1024, 768, 7, 1, {{1}, {1}, {1}, {1}, D}, 5,
                   G(755, 217, 50, 97, 432, 759, 264, 759, 217), 1, 2, 755, 217},
        // Leftward arm, no room: down against the inner side of the last tile.
        CasoCadena{"Extremo2SinSitio", 1024, 768, 7, 1, {{1}, {2}, {2}, {2}, {2}}, 5,
                   G(128, 364, 50, 97, 380, 128, 364, 128, 411), 2, 4, 128, 461},
        // Leftward arm, room: down beyond the end, flush with the arm's upper edge.
        CasoCadena{"Extremo2ConSitio", 1024, 768, 7, 1, {{1}, {2}, D2, {2}, {2}}, 5,
                   G(125, 314, 50, 97, 380, 125, 314, 125, 361), 2, 4, 125, 411},
        // Led by North: end 1 down to its limit 625, then right; crossing the centre it
        // closes up by two pixels.
        CasoCadena{"NorteAbajoYDerecha", 1024, 768, 7, 2, {{1}, {1}, {1}, {1}}, 4,
                   G(490, 532, 97, 50, 584, 494, 532, 541, 532), 1, 3, 587, 532},
        // Led by North: end 2 up to its limit 93, then left.
        CasoCadena{"NorteArribaEIzquierda", 1024, 768, 7, 2, {{1}, {2}, {2}, {2}}, 4,
                   G(345, 97, 97, 50, 485, 392, 97, 345, 97), 2, 1, 345, 97},
        // Led by South: the same start as North.
        CasoCadena{"SurComoNorte", 1024, 768, 7, 4, {{1}, {2}}, 2,
                   G(442, 194, 50, 97, 380, 442, 241, 442, 194), 2, 2, 442, 194},
        // 800 x 600: any opening starts 25 left of the centre (CentroX 355, Yc 255).
        CasoCadena{"Bajo600", 800, 600, 7, 3, {{1}}, 1,
                   G(330, 230, 97, 50, 485, 330, 230, 377, 230), 1, 3, 427, 230},
        // 800 x 600 led by North with a double: it starts on the middle line.
        CasoCadena{"Bajo600DobleVertical", 800, 600, 7, 2, {D}, 1,
                   G(307, 255, 97, 50, 485, 354, 255, 307, 255, true), 1, 4, 330, 305},
        // A bottom hand of small tiles (8 slots) lowers the middle line: Yc 363.
        CasoCadena{"ManoInferiorPequena", 1024, 768, 8, 1, {{1}}, 1,
                   G(419, 338, 97, 50, 485, 419, 338, 466, 338), 1, 3, 516, 338},
        // An opening double across, then the first tile on end 2 starts from its left edge.
        CasoCadena{"SalidaDoble", 1024, 768, 7, 1, {D, {2}}, 2,
                   G(345, 314, 97, 50, 485, 392, 314, 345, 314), 2, 1, 345, 314}),
    [](const ::testing::TestParamInfo<CasoCadena>& i) { return std::string(i.param.nombre); });

TEST(CalculaPosicionesCarro, DrawsAndPassesKeepTheirElementAndLayoutStartsAfresh) {
  const DisposicionMesa d = MesaDispuesta(1024, 768);
  EstadoMesa m = Mano(1, {{1}, {9}, {8}, {2}, {1}});
  const RegGeometriaJugada marca = G(1, 2, 3, 4, 5, 6, 7, 8, 9, true);
  m.GeometriaJugadas[2] = marca;
  m.GeometriaJugadas[3] = marca;
  EstadoCadena e;
  CalculaPosicionesCarro(m, e, d, 5);
  EXPECT_EQ(m.GeometriaJugadas[2], marca);
  EXPECT_EQ(m.GeometriaJugadas[3], marca);
  EXPECT_EQ(m.GeometriaJugadas[4], G(322, 314, 97, 50, 485, 369, 314, 322, 314));
  EXPECT_EQ(m.GeometriaJugadas[5], G(514, 314, 97, 50, 584, 518, 314, 565, 314));
  const auto todas = m.GeometriaJugadas;
  const EstadoCadena tras5 = e;
  // Back to play 1 (the recorder stepping back), then forward again: the same result.
  CalculaPosicionesCarro(m, e, d, 1);
  EXPECT_EQ(e.XExtremo[1], 516);
  EXPECT_EQ(e.XExtremo[2], 419);
  CalculaPosicionesCarro(m, e, d, 5);
  EXPECT_EQ(m.GeometriaJugadas, todas);
  EXPECT_EQ(e.XExtremo, tras5.XExtremo);
  EXPECT_EQ(e.DireccionExtremo, tras5.DireccionExtremo);
}

TEST(CalculaPosicionesCarro, PlayCountBeyondTheRecordsIsCut) {
  const DisposicionMesa d = MesaDispuesta(1024, 768);
  EstadoMesa m = Mano(1, {{1}, {2}});
  m.GeometriaJugadas.resize(3);
  EstadoCadena e;
  CalculaPosicionesCarro(m, e, d, 500);
  EXPECT_EQ(m.GeometriaJugadas[2].X, 322);
  EXPECT_EQ(m.GeometriaJugadas[0], RegGeometriaJugada{});
}

// Hands that the turning rules alone lay over tiles already down (or off the table):
// laid out with the checks no tile covers another or leaves the table, and the tiles
// before the trouble stay where the rules put them.
struct CasoSolape {
  const char* nombre;
  int ancho, alto, salida;
  std::vector<Tirada> tiradas;
  int iguales;  // plays laid as by the rules alone
};

std::vector<Tirada> Extremo1(int n) { return std::vector<Tirada>(std::size_t(n), Tirada{1}); }

class ChoqueCadena : public ::testing::TestWithParam<CasoSolape> {};

TEST_P(ChoqueCadena, NoTileCoversAnotherAndTheStartStaysAsTheRulesLayIt) {
  const CasoSolape& k = GetParam();
  const DisposicionMesa d = MesaDispuesta(k.ancho, k.alto);
  const int n = int(k.tiradas.size());
  EstadoMesa reglas = Mano(k.salida, k.tiradas), m = reglas;
  EstadoCadena e;
  CalculaPosicionesCarroSinComprobar(reglas, e, d, n);
  const prueba::Faltas antes = prueba::Revisa(reglas, d, n);
  ASSERT_TRUE(antes.solape > 0 || antes.fuera) << "the rules alone lay this hand well";

  CalculaPosicionesCarro(m, e, d, n);
  const prueba::Faltas f = prueba::Revisa(m, d, n);
  EXPECT_EQ(f.solape, 0);
  EXPECT_FALSE(f.fuera);
  EXPECT_FALSE(f.panel);
  for (int j = 1; j <= k.iguales; ++j)
    EXPECT_EQ(m.GeometriaJugadas[std::size_t(j)], reglas.GeometriaJugadas[std::size_t(j)]) << j;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ChoqueCadena,
    ::testing::Values(
        // Led by North on the smallest table: end 1 goes down, right, up, left, and its
        // next leg down ran back into its own first corner.
        CasoSolape{"CuartoTramoContraSuPrimeraEsquina", 800, 600, 2, Extremo1(13), 8},
        // Led by West on the smallest table: a double across at the left end of the top
        // row, and the corner after it came down over end 2's second tile.
        CasoSolape{"EsquinaTrasDobleSobreElOtroBrazo", 800, 600, 1,
                   {{1}, {2}, {2}, {1}, {1}, {1}, {1}, {1}, {1}, {1, true}, {1}}, 8},
        // One long arm on a 1024 x 768 table, led by West and by North: its inner legs
        // ran into its outer ones.
        CasoSolape{"BrazoLargoDesdeElOeste", 1024, 768, 1, Extremo1(23), 16},
        CasoSolape{"BrazoLargoDesdeElNorte", 1024, 768, 2, Extremo1(22), 16}),
    [](const ::testing::TestParamInfo<CasoSolape>& i) { return std::string(i.param.nombre); });

// The smallest table holds a whole set on one arm, from either start, with or without
// doubles. A damaged record with more tiles than a set: the tiles of the set stay where
// its layout puts them, and the rest, with nowhere clear, still stay on the table and
// off the panels.
TEST(CalculaPosicionesCarro, AWholeSetOnOneArmFitsAndMoreStaysOnTheTable) {
  const DisposicionMesa d = MesaDispuesta(800, 600);
  for (int salida : {1, 2}) {
    for (bool dobles : {false, true}) {
      EstadoMesa m = Mano(salida, std::vector<Tirada>(28, Tirada{1, dobles}));
      EstadoCadena e;
      CalculaPosicionesCarro(m, e, d, 28);
      const prueba::Faltas f = prueba::Revisa(m, d, 28);
      EXPECT_EQ(f.solape, 0) << salida << dobles;
      EXPECT_FALSE(f.fuera || f.panel) << salida << dobles;
    }
  }
  EstadoMesa set = Mano(2, Extremo1(34)), mas = set;
  EstadoCadena e;
  CalculaPosicionesCarro(set, e, d, 28);
  CalculaPosicionesCarro(mas, e, d, 34);
  for (int j = 1; j <= 28; ++j)
    EXPECT_EQ(mas.GeometriaJugadas[std::size_t(j)], set.GeometriaJugadas[std::size_t(j)]) << j;
  const prueba::Faltas f = prueba::Revisa(mas, d, 34);
  EXPECT_GT(f.solape, 0);
  EXPECT_FALSE(f.fuera);
  EXPECT_FALSE(f.panel);
}

TEST(PosicionFlechaExtremo, ArrowSitsJustBeyondTheEndCentredOnTheArm) {
  EstadoCadena e;
  e.XExtremo = {0, 100, 100};
  e.YExtremo = {0, 200, 200};
  const PosicionFlecha esperadas[5] = {
      {}, {66, 207, 1}, {109, 166, 2}, {102, 207, 3}, {109, 202, 4}};
  for (int dir = 1; dir <= 4; ++dir) {
    e.DireccionExtremo = {0, dir, dir};
    EXPECT_EQ(PosicionFlechaExtremo(e, 1), esperadas[dir]) << dir;
    EXPECT_EQ(PosicionFlechaExtremo(e, 2), esperadas[dir]) << dir;
  }
  EXPECT_EQ(PosicionFlechaExtremo(e, 0), PosicionFlecha{});
  EXPECT_EQ(PosicionFlechaExtremo(e, 3), PosicionFlecha{});
}

TEST(PosicionFlechaExtremo, AfterTheWorkedExample) {
  const DisposicionMesa d = MesaDispuesta(1024, 768);
  EstadoMesa m = Mano(1, {{1}, {1}, {2}, {1}, {1}, {1}});
  EstadoCadena e;
  CalculaPosicionesCarro(m, e, d, 6);
  EXPECT_EQ(PosicionFlechaExtremo(e, 1), (PosicionFlecha{764, 183, DireccionArriba}));
  EXPECT_EQ(PosicionFlechaExtremo(e, 2), (PosicionFlecha{288, 321, DireccionIzquierda}));
}

}  // namespace
}  // namespace tarvelo
