// The third and fourth plays: whose tile each end shows, the suits of the
// lead, equalling the ends and repeating the lead.
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

using prueba::Registro;

// Third play: the partner (2) led 6/4, the opponent 1 answered 4/2; the ends
// show 6 (the leader's) and 2 (the previous opponent's).
class TerceraJugada : public prueba::CriteriosFase {
 protected:
  void SetUp() override {
    CriteriosFase::SetUp();
    c.mesa.NumJugada = 3;
    c.mesa.JugadorSalida = 2;
    c.mesa.Jugadas[1] = Registro(2, 6, 4);
    c.mesa.Jugadas[2] = Registro(1, 4, 2, 2);
    prueba::PonExtremos(c, 6, 2);
    k.DuenoExtremo = {0, 2, 1};
  }
  void Evalua(int tapada, int abierta) {
    Candidata(tapada, abierta);
    ValoraTerceraJugada(c, 1);
  }
};

TEST_F(TerceraJugada, MixedOnThePreviousOpponentsEndLetsThePartnerRepeat) {
  prueba::PonMano(c, 4, {{2, 5}, {5, 5}, {5, 1}, {5, 0}, {3, 3}, {1, 0}, {3, 0}});
  Conoce({{6, 4}, {4, 2}});
  Grado(2, 5, 6, 2);
  Grado(2, 5, 4, 2);
  Evalua(2, 5);
  EXPECT_EQ(Columnas(10, 240), (Cols{{10, 2}, {45, 3}, {56, 18}, {226, 6}, {227, 4}}));
  EXPECT_EQ(Codigos(), (Cods{{356, 2, 0, 0}, {359, 4, 0, 0}}));
  EXPECT_EQ(e.PalosFuertes[1], 6);
  EXPECT_EQ(e.PalosFuertes[2], 4);

  // Column 56 by which lead pip the partner could repeat: 9, 8, or -1 and code 357.
  const int esperado[3][3] = {{2, 0, 9}, {0, 2, 8}, {0, 0, -1}};
  for (const auto& fila : esperado) {
    Grado(2, 5, 6, fila[0]);
    Grado(2, 5, 4, fila[1]);
    Evalua(2, 5);
    EXPECT_EQ(V(56), fila[2]);
    EXPECT_EQ(Codigos().front()[0], fila[2] > 0 ? 356 : 357);
  }

  // The same play in an individual game scores only columns 10 and 45.
  Individual();
  Grado(2, 5, 6, 2);
  Evalua(2, 5);
  EXPECT_EQ(Columnas(10, 240), (Cols{{10, 2}, {45, 3}}));
}

TEST_F(TerceraJugada, DoubleOnThePreviousOpponentsEnd) {
  // 2/3 could let the partner equal the ends on a suit of his lead (3/6).
  prueba::PonMano(c, 4, {{2, 2}, {2, 3}, {3, 3}, {6, 5}, {5, 5}, {1, 0}, {0, 0}});
  Conoce({{6, 4}, {4, 2}});
  Grado(2, 3, 6, 2);
  Evalua(2, 2);
  EXPECT_EQ(Columnas(10, 240), (Cols{{10, 2}, {40, -50}, {230, 1}}));
  EXPECT_EQ(Codigos(), (Cods{{340, 0, 0, 0}}));
  EXPECT_EQ(e.PintaAbierta, 2);  // restored after the tries

  Grado(2, 3, 6, 0);
  Evalua(2, 2);
  EXPECT_EQ(Columnas(10, 240), (Cols{{10, 2}, {40, 30}}));
}

TEST_F(TerceraJugada, EqualledEndsAndDoublesOnTheLeadersEnd) {
  // 2/6 on the opponent's end: both ends show six, the leader may hold 6/6.
  prueba::PonMano(c, 4, {{2, 6}, {5, 5}, {5, 1}, {1, 1}});
  Conoce({{6, 4}, {4, 2}});
  Grado(2, 6, 6, 2);
  Evalua(2, 6);
  EXPECT_EQ(Columnas(11, 240), (Cols{{45, 3}, {46, 8}, {47, 5}}));
  EXPECT_EQ(Codigos(), (Cods{{346, 0, 0, 0}}));  // A is a pip of the lead: no repeat criterion

  // The lone 6/6 on the leader's end: covers the partner's lead.
  prueba::PonMano(c, 4, {{6, 6}, {5, 5}, {5, 1}, {1, 1}});
  Conoce({{6, 4}, {4, 2}});
  Evalua(6, 6);
  EXPECT_EQ(Columnas(10, 240), (Cols{{10, 1}, {36, -3}, {45, -5}}));
  EXPECT_EQ(Codigos(), (Cods{{350, 0, 0, 0}}));
}

TEST_F(TerceraJugada, MixedOnTheLeadersEndCoversThePartnersLead) {
  // 6/5 on the leader's six while the other end is seat 1's: the lead is covered.
  prueba::PonMano(c, 4, {{6, 5}, {1, 1}, {3, 0}});
  Conoce({{6, 4}, {4, 2}});
  Evalua(6, 5);
  EXPECT_EQ(Columnas(10, 240), (Cols{{10, 1}, {54, -20}, {56, -1}, {226, 6}, {227, 4}}));
  EXPECT_EQ(Codigos(), (Cods{{354, 0, 0, 0}, {357, 0, 0, 0}}));
}

// Fourth play: the opponent 3 led 6/4, the partner 2 covered the four with
// 4/1, the opponent 1 covered the leader's six with 6/5 (so the third player
// covered the lead's end). The ends show 5 (seat 1's) and 1 (the partner's).
class CuartaJugada : public prueba::CriteriosFase {
 protected:
  void SetUp() override {
    CriteriosFase::SetUp();
    c.mesa.NumJugada = 4;
    c.mesa.JugadorSalida = 3;
    c.mesa.Jugadas[1] = Registro(3, 6, 4);
    c.mesa.Jugadas[2] = Registro(2, 4, 1, 2);
    c.mesa.Jugadas[3] = Registro(1, 6, 5, 1);
    prueba::PonExtremos(c, 5, 1);
    k.DuenoExtremo = {0, 1, 2};
  }
  void Evalua(int tapada, int abierta) {
    Candidata(tapada, abierta);
    ValoraCuartaJugada(c, 1);
  }
};

TEST_F(CuartaJugada, HandBuiltPositions) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> mano;
    int tapada, abierta;
    bool buenJuego;
    Cols columnas;
    Cods codigos;
  };
  const std::vector<Caso> casos = {
      // Equalling on the partner's suit after the third player covered the lead.
      {"mixed equalling beside the partner", {{5, 1}, {1, 1}, {3, 0}, {2, 0}}, 5, 1, false,
       {{80, -1}, {85, 1}, {88, 2}, {89, 4}, {90, 6}, {97, 2}},
       {{380, 0, 0, 0}, {388, 1, 0, 0}, {357, 0, 0, 0}}},
      // Covering the partner's end with a pip of the lead.
      {"mixed on the partner's end, lead pip", {{1, 6}, {3, 0}, {2, 0}}, 1, 6, false,
       {{82, -5}, {85, -4}, {95, -6}}, {{392, 0, 0, 0}}},
      // Equalling on the partner's end with a good hand behind; the leader may
      // answer the five with either pip of his lead.
      {"mixed on the partner's end, equalling", {{1, 5}, {3, 0}, {2, 0}}, 1, 5, true,
       {{85, -4}, {94, 2}, {95, -6}, {97, -4}}, {{392, 0, 0, 0}, {356, 3, 0, 0}}},
      // A double on seat 1's end; the partner's end stays, he may join five to
      // the one he opened, and the leader may repeat both lead pips.
      {"double beside the partner", {{5, 5}, {5, 2}, {4, 4}, {6, 6}, {2, 0}, {3, 0}, {4, 0}}, 5, 5, false,
       {{62, 1}, {65, 3}, {76, 2}, {97, -4}},
       {{362, 0, 0, 0}, {376, 1, 0, 0}, {356, 3, 0, 0}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    for (auto& casilla : c.mesa.Manos[4]) casilla = CasillaMano{};
    int s = 0;
    for (auto [a, b] : caso.mano) {
      c.mesa.Manos[4][++s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 0};
    }
    c.mesa.FichasRecibidas[4] = c.mesa.FichasEnMano[4] = static_cast<std::int16_t>(s);
    Conoce({{6, 4}, {4, 1}, {6, 5}});
    Grado(2, 5, 1, 2);  // the partner may join five to the one he opened
    Grado(3, 5, 6, 2);  // the leader may answer the five with either lead pip
    Grado(3, 5, 4, 2);
    e.BuenJuego = caso.buenJuego;
    Candidata(caso.tapada, caso.abierta);
    e.BuenJuego = caso.buenJuego;
    ValoraCuartaJugada(c, 1);
    EXPECT_EQ(Columnas(11, 240), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
}

TEST_F(CuartaJugada, IndividualDoubleOfAHighSuit) {
  // Individual: 6/6 on a six with no two in hand, four doubles and a short best suit.
  Individual();
  c.mesa.Jugadas[1] = Registro(3, 0, 3);
  prueba::PonExtremos(c, 6, 2);
  prueba::PonMano(c, 4, {{6, 6}, {6, 5}, {6, 4}, {6, 3}, {5, 5}, {4, 4}, {3, 3}});
  Conoce({{0, 3}, {3, 2}, {0, 6}});
  k.OrdenPalosTurno[1] = 0;
  Evalua(6, 6);
  EXPECT_EQ(Columnas(11, 240), (Cols{{62, 1}, {70, 1}, {72, 2}, {74, 6}, {97, 2}}));
}

TEST_F(CuartaJugada, DoubleHoldingTheTileThatWouldEqualTheEnds) {
  // 1/1 on the partner's one, seat 1's five at the other end, 1/5 in hand.
  prueba::PonMano(c, 4, {{1, 1}, {1, 5}, {3, 0}, {2, 0}});
  Conoce({{6, 4}, {4, 1}, {6, 5}});
  Evalua(1, 1);
  EXPECT_EQ(Columnas(11, 240), (Cols{{60, 1}, {62, 1}, {67, 2}, {97, 2}}));
  EXPECT_EQ(Codigos(), (Cods{{362, 0, 0, 0}, {367, 0, 0, 0}, {357, 0, 0, 0}}));
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

TEST_F(CuartaJugada, LongSuitWithTheOnlyTileOfTheLeadersSuitWeighsByCharacter) {
  // The leader's five still shows at the other end; 1/6 on the partner's end
  // opens six, of which he holds five, 6/5 being his only five.
  k.DuenoExtremo = {0, 3, 2};
  prueba::PonMano(c, 4, {{1, 6}, {6, 5}, {6, 0}, {6, 2}, {6, 3}});
  Conoce({{6, 4}, {4, 1}, {5, 3}});
  for (int caracter = 1; caracter <= 3; ++caracter) {
    Caracter(caracter);
    Evalua(1, 6);
    EXPECT_EQ(V(93), 2 * caracter);
    EXPECT_EQ(V(85), -4);
    EXPECT_EQ(V(95), -6);
  }
  prueba::PonMano(c, 4, {{1, 6}, {6, 5}, {6, 0}, {6, 2}, {5, 5}});  // but not with 5/5 in hand
  Conoce({{6, 4}, {4, 1}, {5, 3}});
  Evalua(1, 6);
  EXPECT_EQ(V(93), 0);
}

}  // namespace
}  // namespace tarvelo
