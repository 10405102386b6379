// The reply to the opening lead (second play): columns 15..27 and codes 315..324.
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

class SegundaJugada : public prueba::CriteriosFase {
 protected:
  void SetUp() override {
    CriteriosFase::SetUp();
    c.mesa.NumJugada = 2;
    c.mesa.JugadorSalida = 1;
    c.mesa.Jugadas[1] = prueba::Registro(1, 5, 3, /*accion=*/0);
    prueba::PonExtremos(c, 5, 3);
  }
  void Evalua(int tapada, int abierta) {
    Candidata(tapada, abierta);
    ValoraSegundaJugada(c, 1);
  }
};

TEST_F(SegundaJugada, HandBuiltPositions) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> mano;
    int caracter, mejor, segundo, tapada, abierta;
    bool siguientePuedeIgualar;
    Cols columnas;
    Cods codigos;
  };
  const std::vector<Caso> casos = {
      // Five ones with the only double 1/1: long suit, his only double's suit,
      // a mixed lead, low suit twice; he holds the double of the open suit.
      {"long suit of the only double",
       {{5, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {6, 5}, {4, 2}}, 2, 1, 6, 5, 1, false,
       {{15, 5}, {17, 5}, {18, 2}, {22, 5}, {23, 2}, {25, 2}, {27, -1}},
       {{315, 0, 0, 0}, {318, 0, 0, 0}, {322, 0, 0, 0}, {323, 2, 2, 0}}},
      // A double with another five: it keeps the opponents from equalling.
      {"double with company", {{5, 5}, {5, 2}, {6, 4}, {6, 2}, {4, 0}, {2, 0}, {1, 0}}, 2, 0, 2, 5, 5, false,
       {{20, 8}, {27, -1}}, {{320, 0, 0, 0}}},
      // The lone double of its suit.
      {"lone double", {{5, 5}, {6, 4}, {6, 2}, {4, 0}, {2, 0}, {1, 0}, {2, 1}}, 2, 0, 2, 5, 5, false,
       {{21, 3}, {27, -1}}, {{321, 0, 0, 0}}},
      // The strongest suit (two fours against one six); the next player may
      // answer 4/5 and equal the ends, which takes the place of the lead's
      // bonus; an Agresivo with four doubles and short suits sheds a high suit.
      {"strongest suit, next may equal", {{3, 4}, {4, 4}, {6, 6}, {0, 0}, {1, 1}, {2, 0}, {5, 1}}, 3, 4, 6, 3, 4, true,
       {{16, 1}, {17, 2}, {19, -2}, {24, 2}, {26, 2}, {27, -1}},
       {{316, 0, 0, 0}, {319, 0, 0, 0}, {324, 2, 2, 0}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    prueba::PonMano(c, 4, std::initializer_list<std::pair<int, int>>{});
    int s = 0;
    for (auto [a, b] : caso.mano) {
      c.mesa.Manos[4][++s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 0};
    }
    c.mesa.FichasRecibidas[4] = c.mesa.FichasEnMano[4] = static_cast<std::int16_t>(s);
    Conoce({{5, 3}});
    Caracter(caso.caracter);
    k.OrdenPalosTurno[1] = static_cast<std::int16_t>(caso.mejor);
    k.OrdenPalosTurno[2] = static_cast<std::int16_t>(caso.segundo);
    Grado(3, 4, 5, caso.siguientePuedeIgualar ? 2 : 0);
    const int tapada = caso.tapada;
    Evalua(tapada, caso.abierta);
    EXPECT_EQ(Columnas(11, 240), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
}

TEST_F(SegundaJugada, DoublesAgainstCharacterDecideTheLowSuit) {
  // A mixed 5/2 opening the twos: column 23 needs fewer doubles than the
  // character number, column 24 (a high suit) more.
  prueba::PonMano(c, 4, {{5, 2}, {6, 6}, {0, 0}, {3, 1}});
  Conoce({{5, 3}});
  k.OrdenPalosTurno[1] = 6;
  k.OrdenPalosTurno[2] = 2;
  for (int caracter = 1; caracter <= 3; ++caracter) {
    Caracter(caracter);
    Evalua(5, 2);
    EXPECT_EQ(V(23), caracter > 2 ? 2 : 0) << caracter;  // two doubles
    EXPECT_EQ(V(24), 0);
  }
  prueba::PonMano(c, 4, {{5, 6}, {6, 6}, {0, 0}, {1, 1}, {2, 2}});
  Conoce({{5, 3}});
  for (int caracter = 1; caracter <= 3; ++caracter) {
    Caracter(caracter);
    Evalua(5, 6);
    EXPECT_EQ(V(24), caracter < 4 ? 2 : 0) << caracter;  // four doubles: above every character
    EXPECT_EQ(V(23), 0);
  }
}

}  // namespace
}  // namespace tarvelo
