// The ten criteria common to every play after the lead (columns 1..10).
#include "computer_player/criterios.h"
#include "computer_player/eleccion.h"

#include "mesa_prueba.h"
#include "engine/contexto.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using prueba::ConocimientoSimple;
using prueba::PonExtremos;
using prueba::PonMano;
using prueba::PreparaMesa;

class Comunes : public prueba::MesaEleccion {
 protected:
  EstadoConocimiento& k = c.conocimiento;

  void SetUp() override {
    MesaEleccion::SetUp();
    PonExtremos(c, 3, 1);
  }
  void Situa(int caracter, int nivel, bool mano) {
    c.partida.CaracterJugador[4] = static_cast<std::int16_t>(caracter);
    c.partida.NivelJugador[4] = static_cast<std::int16_t>(nivel);
    k.ManoPareja = mano ? 4 : 2;
    k.ManoContraria = 1;
  }
  int Col(int columna) const { return e.ValoracionOpciones[1][columna]; }
  void Evalua(int tapada, int abierta) {
    e.ValoracionOpciones = {};
    prueba::PonCandidata(c, tapada, abierta);
    CriteriosComunes(c, 1);
  }
};

TEST_F(Comunes, OpeningAVirginSuitWithItsOnlyTile) {
  PonMano(c, 4, {{3, 5}, {3, 2}, {1, 1}});
  ConocimientoSimple(c, {{3, 0}});
  Situa(3, 100, true);  // Agresivo, mano of his pair
  Evalua(3, 5);
  EXPECT_EQ(Col(1), -30);
  EXPECT_EQ(Col(4), -31);
  EXPECT_EQ(Col(5), 0);  // two threes held
  EXPECT_EQ(Col(10), 1);
  Situa(1, 100, false);  // Conservador, not the mano
  Evalua(3, 5);
  EXPECT_EQ(Col(1), -5);
  EXPECT_EQ(Col(4), -17);
}

TEST_F(Comunes, LastTileOfTheCoveredSuit) {
  PonMano(c, 4, {{3, 5}, {5, 2}});
  ConocimientoSimple(c, {});
  const int esperado[2][4] = {{0, -8, -7, -5}, {0, -18, -17, -15}};
  for (int mano = 0; mano <= 1; ++mano) {
    for (int caracter = 1; caracter <= 3; ++caracter) {
      Situa(caracter, 50, mano == 1);
      Evalua(3, 5);
      EXPECT_EQ(Col(5), esperado[mano][caracter]) << mano << " " << caracter;
      EXPECT_EQ(Col(4), 0);  // two fives held
    }
  }
}

TEST_F(Comunes, StrengthColumnsScaleWithTheLevel) {
  PonMano(c, 4, {{3, 5}, {1, 1}, {6, 6}});
  ConocimientoSimple(c, {});
  Situa(2, 50, true);
  k.FuerzaPalo[4][5] = 1;  // SA = 6
  Evalua(3, 5);
  EXPECT_EQ(Col(3), 4);  // 4.5
  k.FuerzaPalo[2][5] = 1;
  k.FuerzaPalo[3][5] = 1;  // SA = 6 + 2 - 1 = 7
  Evalua(3, 5);
  EXPECT_EQ(Col(3), 5);  // 5.25
  k.FuerzaPalo[4][3] = 1;  // ST = -6
  Situa(2, 0, true);
  Evalua(3, 5);
  EXPECT_EQ(Col(2), -3);
  EXPECT_EQ(Col(3), 4);  // 3.5 to the even 4
  Situa(2, 100, true);
  Evalua(3, 5);
  EXPECT_EQ(Col(2), -6);
  EXPECT_EQ(Col(3), 7);
}

TEST_F(Comunes, ADoubleHalvesTheOpenSumAndScoresColumnSeven) {
  PonExtremos(c, 5, 1);
  PonMano(c, 4, {{5, 5}, {5, 6}, {6, 6}});
  ConocimientoSimple(c, {});
  Situa(2, 100, true);
  k.FuerzaPalo[4][5] = 1;
  k.FuerzaPalo[3][5] = 1;  // SA = 5, halved to 2.5, stored 2
  k.FuerzaPalo[4][6] = 9;
  Evalua(5, 5);
  EXPECT_EQ(Col(2), 0);
  EXPECT_EQ(Col(3), 2);
  EXPECT_EQ(Col(4), 0);
  EXPECT_EQ(Col(6), 0);
  EXPECT_EQ(Col(8), 0);
  EXPECT_EQ(Col(7), 9);
}

TEST_F(Comunes, ColumnSevenByLevelAndCharacter) {
  // 5/5 is the player's only five and five fives are laid.
  PonExtremos(c, 5, 1);
  PonMano(c, 4, {{5, 5}, {6, 6}});
  ConocimientoSimple(c, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}});
  struct Caso {
    int nivel;
    int caracter;
    int columna;
  };
  const Caso casos[] = {{40, 3, 4},  {40, 1, 9},  {41, 3, 56}, {50, 2, 61},
                        {51, 3, 70}, {100, 1, 75}};
  for (const Caso& caso : casos) {
    Situa(caso.caracter, caso.nivel, true);
    Evalua(5, 5);
    EXPECT_EQ(Col(7), caso.columna) << caso.nivel << " " << caso.caracter;
  }
  // Two fives laid only: 18 above level 50.
  ConocimientoSimple(c, {{5, 0}, {5, 1}});
  Situa(3, 60, true);
  Evalua(5, 5);
  EXPECT_EQ(Col(7), 18);
  Situa(2, 60, true);
  Evalua(5, 5);
  EXPECT_EQ(Col(7), 23);
}

TEST_F(Comunes, HoldingTheDoubleOfTheOpenSuit) {
  // Three sixes laid; the player keeps 6/6 and the candidate 3/6.
  PonMano(c, 4, {{3, 6}, {6, 6}, {3, 3}});
  ConocimientoSimple(c, {{6, 0}, {6, 1}, {6, 2}});
  Situa(2, 100, true);
  Evalua(3, 6);
  EXPECT_EQ(Col(6), -1);
  EXPECT_EQ(Col(8), -1);
  EXPECT_EQ(Col(10), 2);
  ConocimientoSimple(c, {{6, 0}});  // only one six laid: column 6 needs three
  Evalua(3, 6);
  EXPECT_EQ(Col(6), 0);
  EXPECT_EQ(Col(8), -1);
}

TEST_F(Comunes, OpeningTheStrongSuitOfTheHand) {
  PonMano(c, 4, {{3, 4}, {4, 4}, {4, 0}});
  ConocimientoSimple(c, {});
  Situa(2, 100, true);
  k.OrdenPalosTurno[1] = 4;
  k.FuerzaPalo[4][4] = 1;
  Evalua(3, 4);
  EXPECT_TRUE(e.AbrePaloFuerteMano);
  EXPECT_EQ(Col(9), 5);
  k.FuerzaPalo[2][4] = -1;  // the pair's combined strength is 0
  Evalua(3, 4);
  EXPECT_EQ(Col(9), 0);
}

TEST_F(Comunes, IndividualGameAgainstFewerRivals) {
  PreparaMesa(c, 2, +1, 2);
  c.mesa.JugadorTurno = 1;
  PonExtremos(c, 3, 1);
  PonMano(c, 1, {{3, 5}, {1, 1}});
  PonMano(c, 2, {{6, 6}});
  ConocimientoSimple(c, {});
  c.partida.CaracterJugador[1] = 2;
  c.partida.NivelJugador[1] = 100;
  k.ManoPareja = 1;  // himself in an individual game
  k.OrdenRivales = {0, 2, 0, 0};
  k.FuerzaPalo[1][5] = 1;
  k.FuerzaPalo[2][5] = 1;
  k.FuerzaPalo[0][5] = 50;  // row 0 is no seat and must weigh nothing
  k.FuerzaPalo[2][3] = 2;
  prueba::PonCandidata(c, 3, 5);
  CriteriosComunes(c, 1);
  EXPECT_EQ(Col(3), 3);   // 6 - 3
  EXPECT_EQ(Col(2), 6);   // 3 x 2
  EXPECT_EQ(Col(1), -20);  // (1 - 6) x 2 x 2: always the mano of his own side
  EXPECT_EQ(Col(4), -34);
}

}  // namespace
}  // namespace tarvelo
