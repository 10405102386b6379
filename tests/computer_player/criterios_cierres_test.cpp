// Closings: the covered-suit penalty (175), closings prepared through the
// opposite or the open suit (480, 483) and the decisive plays (487, 490).
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

// Candidate 2/3 laid on a two; the other end shows five. Every hand is known:
// ours 1/0 and the partner's 2/0 (3 pips), theirs 6/6 and 4/4 (20 pips).
class Cierres : public prueba::CriteriosFase {
 public:
  void SetUp() override {
    CriteriosFase::SetUp();
    prueba::PonMano(c, 4, {{2, 3}, {1, 0}});
    prueba::PonExtremos(c, 2, 5);
    Fichas(2, 1);
    Fichas(3, 1);
    Fichas(1, 1);
  }
  void Conocidas(const std::vector<std::pair<int, int>>& jugadas, std::pair<int, int> delCompanero = {2, 0},
                 std::pair<int, int> delSiguiente = {6, 6}) {
    Conoce(jugadas);
    Grado(2, delCompanero.first, delCompanero.second, 3);
    Grado(3, delSiguiente.first, delSiguiente.second, 3);
    Grado(1, 4, 4, 3);
  }
  void Evalua(bool decisiva = false) {
    Candidata(2, 3);
    e.MargenCierre = 20;
    if (decisiva) {
      ValoraCierresDecisivos(c, 1);
    } else {
      ValoraCierres(c, 1);
    }
  }
};

TEST_F(Cierres, ExhaustingTheCoveredSuit) {
  Conocidas({{2, 0}, {2, 1}, {2, 4}, {2, 5}, {2, 6}, {2, 2}});
  for (int nivel : {50, 51}) {
    for (int mano : {4, 2}) {
      Nivel(nivel);
      k.ManoPareja = static_cast<std::int16_t>(mano);
      Evalua();
      EXPECT_EQ(V(175), nivel == 50 ? 0 : mano == 4 ? -150 : -40) << nivel << " " << mano;
    }
  }
}

TEST_F(Cierres, ClosingThroughTheOppositeSuit) {
  // Five fives laid without 5/5: after 2/3 only 3/5 or 5/5 can follow on the five.
  const std::vector<std::pair<int, int>> cincos = {{5, 0}, {5, 1}, {5, 2}, {5, 4}, {5, 6}};
  // Seat 1 may hold 3/5 among two tiles: the walk meets him before it comes
  // back to the player (who holds a three), so who lays 3/5 stays uncertain.
  auto enlaceIncierto = [this] {
    Grado(1, 3, 5, 2);
    Fichas(1, 2);
  };
  Conocidas(cincos);
  enlaceIncierto();
  Nivel(91);
  Evalua();
  // Margin 5 of 23 pips; 20 - 3 = 17 in our favour: 5 x 17.
  EXPECT_EQ(Columnas(), (Cols{{180, 85}}));
  EXPECT_EQ(Codigos(), (Cods{{480, 0, 0, 0}}));

  // Our side heavy (6/6 with the partner, 13 against 10): against us, 5 x 3 + 170.
  SetUp();
  Conocidas(cincos, {6, 6}, {2, 0});
  enlaceIncierto();
  Nivel(91);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{180, -185}}));

  // The partner's last tile is 5/5: the closing is ours whatever the estimate.
  SetUp();
  prueba::PonMano(c, 4, {{2, 3}, {6, 6}});
  Conocidas(cincos, {5, 5}, {2, 0});
  enlaceIncierto();
  Nivel(91);
  Evalua();
  // Once 5/5 is taken as laid: 12 pips against 10, yet the closing is ours.
  EXPECT_EQ(V(180), 5 * 2);

  // Gates: level 90, the tile 3/5 in his own hand, a player who may hold a
  // three stopping the walk before any possible holder of 3/5.
  SetUp();
  Conocidas(cincos);
  enlaceIncierto();
  Nivel(90);
  Evalua();
  EXPECT_EQ(Columnas(), Cols{});
  SetUp();
  prueba::PonMano(c, 4, {{2, 3}, {3, 5}});
  Conocidas({{5, 0}, {5, 1}, {5, 2}, {5, 4}, {5, 6}});
  enlaceIncierto();
  Nivel(91);
  Evalua();
  EXPECT_EQ(Columnas(), Cols{});
  SetUp();
  Conocidas(cincos);
  enlaceIncierto();
  k.FichasPosiblesDePalo[3][3] = 1;
  Nivel(91);
  Evalua();
  EXPECT_EQ(Columnas(), Cols{});
}

TEST_F(Cierres, ClosingThroughTheOpenSuit) {
  // Four threes laid without 3/3.
  Conocidas({{3, 0}, {3, 1}, {3, 4}, {3, 6}});
  Nivel(91);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{183, 170}}));  // 10 x 17
  EXPECT_EQ(Codigos(), (Cods{{483, 0, 0, 0}}));
  SetUp();
  Conocidas({{3, 0}, {3, 1}, {3, 4}, {3, 6}}, {6, 6}, {2, 0});
  Nivel(91);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{183, -(10 * 3 + 170)}}));
}

// One double candidate prepares both closings: on (3, 5) the double 3/3 leaves
// 3 open and 5 opposite, with four threes and five fives laid without their
// doubles. Each criterion runs its own estimate: ours 1/0 6/2 and the
// partner's 2/0 (11 pips) against 6/6 and 4/4 (20), 9 in our favour.
TEST_F(Cierres, OneDoubleScoresBothPreparedClosings) {
  Mano({{3, 3}, {1, 0}, {6, 2}});
  prueba::PonExtremos(c, 3, 5);
  Fichas(1, 2);
  Conocidas({{3, 0}, {3, 1}, {3, 2}, {3, 4}, {5, 0}, {5, 1}, {5, 2}, {5, 4}, {5, 6}});
  Grado(1, 3, 5, 2);  // seat 1 may hold 3/5: who lays it stays uncertain
  Nivel(91);
  Candidata(3, 3);
  e.MargenCierre = 20;
  ValoraCierres(c, 1);
  EXPECT_EQ(Columnas(), (Cols{{180, 5 * 9}, {183, 10 * 9}}));
  EXPECT_EQ(Codigos(), (Cods{{480, 0, 0, 0}, {483, 0, 0, 0}}));
}

TEST_F(Cierres, DecisivePlays) {
  // Five threes laid without 3/3: 2/3 exhausts the threes.
  const std::vector<std::pair<int, int>> treses = {{3, 0}, {3, 1}, {3, 4}, {3, 5}, {3, 6}};
  struct Caso {
    const char* nombre;
    std::function<void(Cierres&)> prepara;
    Cols columnas;
    Cods codigos;
  };
  const std::vector<Caso> casos = {
      // 3/3 with seat 1 (counted as laid): 3 against 20, good by 17.
      {"closing in our favour", [&](Cierres& t) { t.Conocidas(treses); t.Grado(1, 3, 3, 3); t.Fichas(1, 2); },
       {{190, 800 + 20 * 17}, {191, 17}, {192, 1}}, {{490, 0, 0, 0}}},
      {"closing against us", [&](Cierres& t) { t.Conocidas(treses, {6, 6}, {2, 0}); t.Grado(3, 3, 3, 3); t.Fichas(3, 2); },
       {{190, -(800 + 20 * 3)}, {191, -3}, {192, 3}}, {{490, 0, 0, 0}}},
      {"nobody holds 3/3 for certain", [&](Cierres& t) { t.Conocidas(treses); },
       {{190, 800 + 20 * 17}, {191, 17}, {192, -1}}, {{490, 0, 0, 0}}},
      // 12 pips against 10, but the partner's last tile is 3/3.
      {"the partner's last tile is 3/3",
       [&](Cierres& t) { t.Mano({{2, 3}, {6, 6}}); t.Conocidas(treses, {3, 3}, {2, 0}); },
       {{190, 800 + 20 * 2}, {191, -2}, {192, 2}}, {{490, 0, 0, 0}}},
      // He keeps 3/3 with the candidate: decisive from level 71.
      {"decisive before his last double", [&](Cierres& t) { t.Mano({{2, 3}, {3, 3}}); t.Conocidas(treses); },
       {{187, 950}, {192, 4}}, {{487, 0, 0, 0}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    Nivel(100);
    caso.prepara(*this);
    Evalua(true);
    EXPECT_EQ(Columnas(), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
  // At level 70 the same hand is a plain closing (490), he holding the double of A.
  SetUp();
  Mano({{2, 3}, {3, 3}});
  Conocidas(treses);
  Nivel(70);
  Evalua(true);
  EXPECT_EQ(V(187), 0);
  EXPECT_EQ(V(192), 4);
  EXPECT_EQ(Codigos(), (Cods{{490, 0, 0, 0}}));
}

TEST_F(Cierres, ExhaustingBothSuits) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> mano;
    bool dobleTapada, dobleAbierta;
    int valor195, tipo206;
  };
  const std::vector<Caso> casos = {
      {"both doubles laid", {{2, 3}, {1, 0}}, true, true, 0, 1},
      {"keeps 3/3, 2/2 laid", {{2, 3}, {3, 3}}, true, false, 950, 2},
      {"keeps 3/3, 2/2 out", {{2, 3}, {3, 3}}, false, false, 950, 3},
      {"keeps both doubles", {{2, 3}, {3, 3}, {2, 2}}, false, false, -950, 4},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    Mano(caso.mano);
    Conocidas({});
    Nivel(60);  // 487 is not tried below 71
    Candidata(2, 3);
    e.AgotaPaloAbierto = e.AgotaAmbosPalos = true;
    e.DobleTapadaJugada = caso.dobleTapada;
    e.DobleAbiertaJugada = caso.dobleAbierta;
    ValoraCierresDecisivos(c, 1);
    EXPECT_EQ(V(204), 1);
    EXPECT_EQ(V(195), caso.valor195);
    EXPECT_EQ(V(206), caso.tipo206);
    EXPECT_EQ(V(192), caso.dobleAbierta ? 0 : 4);  // his own 3/3
  }
}

}  // namespace
}  // namespace tarvelo
