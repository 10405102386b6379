// Hanged doubles and suits given away: codes 445..471, columns 145..172,
// facts 213 and 214.
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

// Fixture for ValoraDoblesAhorcados seen from seat 4, with the partner at seat 2 and the opponents
// at 3 and 1. Grade 3 marks a tile as certainly held by a seat, grade 2 as only possible.
class DoblesAhorcados : public prueba::CriteriosFase {
 public:
  void SetUp() override {
    CriteriosFase::SetUp();
    SobreUnDos({{2, 3}, {1, 0}, {6, 1}}, 3);
  }
  // Builds the candidate and values it at once. Tests that need a flag such as AhorcaDobleTapada
  // set it between those two steps, so they spell out both calls instead of using this helper.
  void Evalua(int tapada = 2, int abierta = 3) {
    Candidata(tapada, abierta);
    ValoraDoblesAhorcados(c, 1);
  }
};

TEST_F(DoblesAhorcados, HangingTheDoubleOfTheCoveredSuit) {
  struct Caso {
    const char* nombre;
    int modo, poseedor, fichasPoseedor, nivel;
    Cols columnas;
    Cods codigos;
  };
  // Hanging 2/2 is a loss in column 145 when our side holds it and a gain in 146 when a rival
  // does; 213 records the holder's seat. A holder down to one tile adds 600 in 147 with the same
  // sign, from level 81 for seats 2 and 3 but only from 91 for seat 1. Individual games give no
  // code and no 147, and the gain falls 200, 150, 100 for seats 3, 2, 1.
  const std::vector<Caso> casos = {
      {"his own", 1, 4, 3, 100, {{145, -400}, {213, 4}}, {{445, 0, 0, 0}}},
      {"partner", 1, 2, 3, 100, {{145, -200}, {213, 2}}, {{446, 2, 0, 0}}},
      {"partner's last tile", 1, 2, 1, 81, {{145, -200}, {147, -600}, {213, 2}}, {{446, 2, 0, 0}}},
      {"partner's last tile, level 80", 1, 2, 1, 80, {{145, -200}, {213, 2}}, {{446, 2, 0, 0}}},
      {"opposing mano's last tile", 1, 3, 1, 81, {{146, 200}, {147, 600}, {213, 3}}, {{446, 3, 0, 0}}},
      {"his partner's last tile, level 90", 1, 1, 1, 90, {{146, 100}, {213, 1}}, {{446, 1, 0, 0}}},
      {"his partner's last tile, level 91", 1, 1, 1, 91, {{146, 100}, {147, 600}, {213, 1}}, {{446, 1, 0, 0}}},
      {"nobody known", 1, 0, 3, 100, {}, {{446, 0, 0, 0}}},
      {"individual, himself", 2, 4, 3, 100, {{145, -400}, {213, 4}}, {}},
      {"individual, first rival", 2, 3, 3, 100, {{146, 200}, {213, 3}}, {}},
      {"individual, second rival", 2, 2, 3, 100, {{146, 150}, {213, 2}}, {}},
      {"individual, third rival", 2, 1, 1, 100, {{146, 100}, {213, 1}}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    c.partida.ModoJuego = static_cast<std::int16_t>(caso.modo);
    Nivel(caso.nivel);
    // Seat 0 stands for no known holder: no grade is set and no column is filled, yet code 446 is
    // still expected, with seat 0.
    if (caso.poseedor != 0) {
      Grado(caso.poseedor, 2, 2, 3);
      Fichas(caso.poseedor, caso.fichasPoseedor);
    }
    Candidata(2, 3);
    e.AhorcaDobleTapada = true;
    ValoraDoblesAhorcados(c, 1);
    EXPECT_EQ(Columnas(), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
  // Nobody holds it for certain, both opponents may: their loss.
  SetUp();
  // Two possible holders, both rivals, are worth 150 in 146, but 213 stays empty because no seat
  // is certain.
  Grado(3, 2, 2, 2);
  Grado(1, 2, 2, 2);
  Candidata(2, 3);
  e.AhorcaDobleTapada = true;
  ValoraDoblesAhorcados(c, 1);
  EXPECT_EQ(Columnas(), (Cols{{146, 150}}));
  EXPECT_EQ(Codigos(), (Cods{{446, 0, 0, 0}}));
}

TEST_F(DoblesAhorcados, GivingAwayTheRestOfTheOpenSuit) {
  // 2/3 is his only three; 3/3 lies with seat 1, the five other threes as set.
  auto prepara = [this](int dueno, int dobleDe) {
    // Starting afresh drops the grades of the previous arrangement. A zero for either argument
    // leaves those tiles without a grade. The loop skips 2 and 3 because 2/3 is the candidate and
    // 3/3 is placed separately, which leaves the five tiles that the codes count.
    SetUp();
    if (dobleDe != 0) Grado(dobleDe, 3, 3, 3);
    for (int x : {0, 1, 4, 5, 6}) {
      if (dueno != 0) Grado(dueno, 3, x, 3);
    }
  };
  prepara(3, 1);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{150, -150}}));
  EXPECT_EQ(Codigos(), (Cods{{450, 3, 5, 1}}));
  // The same five threes with the partner turn the loss of 150 into a gain of 150.
  prepara(2, 1);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{150, 150}}));
  EXPECT_EQ(Codigos(), (Cods{{450, 2, 5, 1}}));
  // Spread among the opponents: the partner can hold none of them.
  prepara(0, 1);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{151, -120}}));
  EXPECT_EQ(Codigos(), (Cods{{451, 0, 5, -1}}));
  prepara(0, 1);
  // One three that the partner may hold, even at grade 2, is enough to cancel 451.
  Grado(2, 3, 0, 2);
  Evalua();
  EXPECT_EQ(Columnas(), Cols{});
  // The double's holder unknown: one more to match, nobody does.
  prepara(3, 0);
  Evalua();
  EXPECT_EQ(Columnas(), Cols{});
  prepara(3, 1);
  // This is the arrangement that gave -150 above; level 85 alone silences it.
  Nivel(85);
  Evalua();
  EXPECT_EQ(Columnas(), Cols{});
}

TEST_F(DoblesAhorcados, DoublesOfAnAlmostSpentSuit) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> mano, jugadas;
    int caracter, manoPareja, nivel;
    Cols columnas;
    Cods codigos;
  };
  // Four fives laid leave 5/0, 5/1 and 5/5 out; the five of the next list leave just 5/1 and 5/5.
  const std::vector<std::pair<int, int>> cuatro = {{5, 2}, {5, 3}, {5, 4}, {5, 6}};
  const std::vector<std::pair<int, int>> cinco = {{5, 0}, {5, 2}, {5, 3}, {5, 4}, {5, 6}};
  // Character sets the base: 600, 550, 500 in column 157 and 130, 100, 90 in column 170. When the
  // partner is mano instead of the player, nine tenths remain: 550 gives 495, and 130 gives 117.
  // Each column has its own threshold: 156 needs level 81, 157 needs 76 and 170 needs 61.
  const std::vector<Caso> casos = {
      {"holds the rest", {{5, 5}, {5, 1}, {5, 0}}, cuatro, 2, 4, 81, {{156, 600}}, {{456, 0, 0, 0}}},
      {"holds the rest, level 80", {{5, 5}, {5, 1}, {5, 0}}, cuatro, 2, 4, 80, {}, {}},
      {"one more, Conservador mano", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 1, 4, 76, {{157, 600}}, {{457, 0, 0, 0}}},
      {"one more, Medio", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 2, 4, 100, {{157, 550}}, {{457, 0, 0, 0}}},
      {"one more, Agresivo", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 3, 4, 100, {{157, 500}}, {{457, 0, 0, 0}}},
      {"one more, Conservador not mano", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 1, 2, 100, {{157, 540}}, {{457, 0, 0, 0}}},
      {"one more, Medio not mano", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 2, 2, 100, {{157, 495}}, {{457, 0, 0, 0}}},
      {"one more, Agresivo not mano", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 3, 2, 100, {{157, 450}}, {{457, 0, 0, 0}}},
      {"one more, level 75", {{5, 5}, {5, 1}, {0, 0}}, cuatro, 2, 4, 75, {}, {}},
      {"last double, Conservador not mano", {{5, 5}, {0, 0}}, cinco, 1, 2, 61, {{170, 117}}, {{457, 0, 0, 0}}},
      {"last double, Medio not mano", {{5, 5}, {0, 0}}, cinco, 2, 2, 100, {{170, 90}}, {{457, 0, 0, 0}}},
      {"last double, Agresivo mano", {{5, 5}, {0, 0}}, cinco, 3, 4, 100, {{170, 90}}, {{457, 0, 0, 0}}},
      {"last double, Agresivo not mano", {{5, 5}, {0, 0}}, cinco, 3, 2, 100, {{170, 81}}, {{457, 0, 0, 0}}},
      {"last double, level 60", {{5, 5}, {0, 0}}, cinco, 2, 4, 60, {}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    // Hands here have two or three tiles, so the whole row is emptied first; otherwise the third
    // tile dealt by SetUp would survive in a two-tile case. Tiles go in from slot 1.
    for (auto& casilla : c.mesa.Manos[4]) casilla = CasillaMano{};
    int s = 0;
    for (auto [a, b] : caso.mano) {
      c.mesa.Manos[4][++s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 0};
    }
    c.mesa.FichasRecibidas[4] = c.mesa.FichasEnMano[4] = static_cast<std::int16_t>(s);
    prueba::PonExtremos(c, 5, 1);
    Conoce(caso.jugadas);
    Caracter(caso.caracter);
    k.ManoPareja = static_cast<std::int16_t>(caso.manoPareja);
    Nivel(caso.nivel);
    Evalua(5, 5);
    EXPECT_EQ(Columnas(), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
}

// The fives laid and the ends match the "last double" cases of the previous test, but there 5/1
// was elsewhere and the double earned a bonus. Holding 5/1 himself turns it into a loss of 200. A
// two-tile hand gives code 471, a longer one 470.
TEST_F(DoblesAhorcados, DoubleBeforeTheLastTileOfItsSuit) {
  // 5/5 with 5/1 in hand, five fives laid; the ends 5 and 1 and five ones
  // laid without 1/1: he holds the tile of both ends, the ones nearly spent.
  const std::vector<std::pair<int, int>> jugadas = {{5, 0}, {5, 2}, {5, 3}, {5, 4}, {5, 6},
                                                    {1, 0}, {1, 2}, {1, 3}, {1, 4}, {1, 6}};
  prueba::PonExtremos(c, 5, 1);
  prueba::PonMano(c, 4, {{5, 5}, {5, 1}});
  Conoce(jugadas);
  Nivel(56);
  Evalua(5, 5);
  EXPECT_EQ(Columnas(), (Cols{{172, -200}, {214, 1}}));
  EXPECT_EQ(Codigos(), (Cods{{471, 0, 0, 0}}));
  prueba::PonMano(c, 4, {{5, 5}, {5, 1}, {0, 0}});
  Conoce(jugadas);
  e.NumOpciones = 3;
  Evalua(5, 5);
  EXPECT_EQ(Columnas(), (Cols{{172, -200}, {214, 1}}));
  EXPECT_EQ(Codigos(), (Cods{{470, 0, 0, 0}}));
  // NumOpciones is set before Evalua and still counts, so building the candidate does not reset
  // it.
  e.NumOpciones = 2;  // the value stays without any code
  Evalua(5, 5);
  EXPECT_EQ(V(172), -200);
  EXPECT_EQ(Codigos(), Cods{});
  Nivel(55);
  Evalua(5, 5);
  EXPECT_EQ(Columnas(), Cols{});
}

TEST_F(DoblesAhorcados, OwnDoubleOfTheOpenSuitAtRisk) {
  // 2/3 leaves three open; he keeps 3/3 and the firme of threes is elsewhere.
  prueba::PonMano(c, 4, {{2, 3}, {3, 3}, {1, 0}});
  Conoce({});
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> fallas;  // seat, suit
    int fichasTres;
    Cols columnas;
    Cods codigos;
  };
  // Seat 3 plays next. Lacking only the five, it costs 400 if it has three tiles and nothing if it
  // has one. Lacking both suits, it costs 150, whether or not the seats after it can play.
  const std::vector<Caso> casos = {
      {"next lacks the opposite five", {{3, 5}}, 3, {{163, -400}}, {{463, 3, 0, 0}}},
      {"next lacks both, the partner plays the five", {{3, 5}, {3, 3}}, 3, {{164, -150}}, {{464, 0, 0, 0}}},
      {"everybody lacks both", {{3, 5}, {3, 3}, {2, 5}, {2, 3}, {1, 5}, {1, 3}}, 3, {{164, -150}}, {{464, 0, 0, 0}}},
      {"next lacks the five but has one tile", {{3, 5}}, 1, {}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // This loop does not call SetUp, so the missing suits of one case would leak into the next
    // without this reset.
    k.PaloFalla = {};
    for (auto [p, s] : caso.fallas) k.PaloFalla[p][s] = true;
    Fichas(3, caso.fichasTres);
    Candidata(2, 3);
    e.FirmeAjenaPaloAbierto = true;
    ValoraDoblesAhorcados(c, 1);
    // Only columns 163 and 164 are compared, while the codes are compared whole.
    EXPECT_EQ(Columnas(163, 164), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
  Nivel(75);
  Candidata(2, 3);
  e.FirmeAjenaPaloAbierto = true;
  ValoraDoblesAhorcados(c, 1);
  EXPECT_EQ(Columnas(163, 164), Cols{});
}

}  // namespace
}  // namespace tarvelo
