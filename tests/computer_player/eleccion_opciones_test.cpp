// Listing the candidate plays and the features of the candidate under
// evaluation.
#include "computer_player/eleccion.h"

#include "mesa_prueba.h"
#include "engine/contexto.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarvelo {
namespace {

using prueba::ConocimientoSimple;
using prueba::PonExtremos;
using prueba::PonMano;
using prueba::PreparaMesa;

std::vector<std::pair<int, int>> Opciones(const Contexto& c) {
  std::vector<std::pair<int, int>> v;
  for (int i = 1; i <= c.eleccion.NumOpciones; ++i) {
    v.emplace_back(c.eleccion.TablaOpciones[i][1], c.eleccion.TablaOpciones[i][2]);
  }
  return v;
}

TEST(ListaOpciones, SlotOrderOnePerPipThatFitsADoubleOnce) {
  Contexto c;
  PreparaMesa(c);
  PonMano(c, 4, {{5, 3}, {3, 3}, {2, 4}, {3, 4}, {4, 1}, {6, 6}});
  c.mesa.Manos[4][5].Estado = FichaJugadaEnMesa;
  PonExtremos(c, 3, 4);
  c.mesa.JugadorTurno = 4;
  ListaOpciones(c);
  const std::vector<std::pair<int, int>> esperadas{{3, 5}, {3, 3}, {4, 2}, {3, 4}, {4, 3}};
  EXPECT_EQ(Opciones(c), esperadas);
}

TEST(ListaOpciones, PipFittingBothEqualEndsGivesOneCandidate) {
  Contexto c;
  PreparaMesa(c);
  PonMano(c, 2, {{5, 3}, {1, 0}});
  PonExtremos(c, 3, 3);
  c.mesa.JugadorTurno = 2;
  ListaOpciones(c);
  EXPECT_EQ(Opciones(c), (std::vector<std::pair<int, int>>{{3, 5}}));
}

TEST(ListaOpciones, NoneWhenNothingFits) {
  Contexto c;
  PreparaMesa(c);
  PonMano(c, 1, {{5, 5}, {1, 0}});
  PonExtremos(c, 3, 4);
  c.mesa.JugadorTurno = 1;
  ListaOpciones(c);
  EXPECT_EQ(c.eleccion.NumOpciones, 0);
}

class Rasgos : public prueba::MesaEleccion {
 protected:
  // Candidate 1 is (tapada, abierta).
  void Evalua(int tapada, int abierta) { prueba::PonCandidata(c, tapada, abierta); }
};

TEST_F(Rasgos, EqualEndsEvaluateOnEndOneAndNeverLink) {
  PonMano(c, 4, {{3, 5}, {0, 0}});
  PonMano(c, 1, {{5, 1}});
  PonExtremos(c, 3, 3);
  // Suit 5 down to the candidate, suit 3 nearly out: only the candidate itself links 5 to 3.
  ConocimientoSimple(c, {{5, 0}, {5, 2}, {5, 4}, {5, 5}, {5, 6}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}});
  Evalua(3, 5);
  EXPECT_EQ(e.LadoJugada, 1);
  EXPECT_EQ(e.LadoOpuesto, 2);
  EXPECT_EQ(e.PintaOpuesta, 3);
  EXPECT_TRUE(e.EsMixta);
  EXPECT_FALSE(e.EnlaceCierra);
}

TEST_F(Rasgos, LinkingTileThatWouldClose) {
  // Ends (2, 6): the candidate 2/5 leaves 5 open; 5/6 is the only other tile
  // that changes the open end, and suit 6 is down to its double.
  PonMano(c, 4, {{2, 5}, {0, 0}});
  PonMano(c, 1, {{5, 6}});
  PonMano(c, 2, {{6, 6}});
  PonExtremos(c, 2, 6);
  ConocimientoSimple(c, {{5, 0}, {5, 1}, {5, 3}, {5, 4}, {5, 5}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}});
  Evalua(2, 5);
  EXPECT_EQ(e.LadoJugada, 1);
  EXPECT_EQ(e.PintaOpuesta, 6);
  EXPECT_TRUE(e.EnlaceCierra);
  EXPECT_FALSE(e.AgotaPaloAbierto);
}

TEST_F(Rasgos, ExhaustingTheOpenSuitUnlessItsDoubleIsSomebodysLastTile) {
  PonMano(c, 4, {{4, 6}, {1, 1}});
  PonMano(c, 2, {{6, 6}});
  PonMano(c, 1, {{0, 0}, {1, 0}});
  PonExtremos(c, 4, 2);
  ConocimientoSimple(c, {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 5}});
  Evalua(4, 6);
  EXPECT_TRUE(e.AgotaPaloAbierto);

  prueba::Asigna(c, 2, 6, 6);  // seat 2 is known to hold 6/6, its only tile
  Evalua(4, 6);
  EXPECT_FALSE(e.AgotaPaloAbierto);
  EXPECT_FALSE(e.AgotaAmbosPalos);
}

TEST_F(Rasgos, FirmeOfTheOpenSuitAndItsTile) {
  // Suit 6: four laid, the double out; the candidate 4/6.
  PonExtremos(c, 4, 2);
  PonMano(c, 4, {{4, 6}, {6, 5}, {6, 6}});
  PonMano(c, 1, {{0, 0}});
  ConocimientoSimple(c, {{6, 0}, {6, 1}, {6, 2}, {6, 3}});
  Evalua(4, 6);
  EXPECT_TRUE(e.FirmePaloAbierto);
  EXPECT_FALSE(e.FirmeAjenaPaloAbierto);
  EXPECT_EQ(e.FichaFirmePaloAbierto, 27);  // 6/5: the lowest unplayed mixed six besides the candidate

  // Holding only the candidate of that suit: the firme is in another hand.
  PonMano(c, 4, {{4, 6}, {1, 1}});
  PonMano(c, 1, {{6, 5}, {6, 6}});
  ConocimientoSimple(c, {{6, 0}, {6, 1}, {6, 2}, {6, 3}});
  e.FichaFirmePaloAbierto = 0;
  Evalua(4, 6);
  EXPECT_FALSE(e.FirmePaloAbierto);
  EXPECT_TRUE(e.FirmeAjenaPaloAbierto);
  EXPECT_EQ(e.FichaFirmePaloAbierto, 27);

  // Neither firme: the tile number of an earlier candidate stays.
  ConocimientoSimple(c, {{6, 0}});
  e.FichaFirmePaloAbierto = 19;
  Evalua(4, 6);
  EXPECT_FALSE(e.FirmePaloAbierto || e.FirmeAjenaPaloAbierto);
  EXPECT_EQ(e.FichaFirmePaloAbierto, 19);
}

TEST_F(Rasgos, HangingTheCoveredDoubleAndMajorities) {
  PonExtremos(c, 3, 1);
  PonMano(c, 4, {{3, 2}, {2, 2}, {2, 0}});
  PonMano(c, 1, {{3, 3}});
  ConocimientoSimple(c, {{3, 0}, {3, 1}, {3, 4}, {3, 5}, {3, 6}});
  Evalua(3, 2);
  EXPECT_TRUE(e.AhorcaDobleTapada);
  EXPECT_TRUE(e.AgotaPaloTapado);
  EXPECT_FALSE(e.MayoriaPaloAbierto);  // 3 twos held, (8 - 0) \ 2 = 4 needed
  EXPECT_TRUE(e.MayoriaPaloTapado);    // 1 three held, (8 - 5) \ 2 = 1 needed
  EXPECT_FALSE(e.DominaPaloAbierto);
}

TEST_F(Rasgos, ClosingMargin) {
  struct Caso {
    int caracter;
    int nivel;
    bool conocidas;
    int margen;
  };
  const Caso casos[] = {
      {2, 50, false, 20},  // 8 + 12.5, half to even
      {1, 100, false, 12},
      {3, 0, false, 29},
      {2, 50, true, 12},   // 12.5
      {2, 90, true, 2},    // 2.5
      {2, 70, true, 8},    // 7.5
  };
  PonExtremos(c, 3, 1);
  PonMano(c, 4, {{3, 2}, {6, 6}});
  PonMano(c, 1, {{5, 5}});
  PonMano(c, 2, {{4, 4}});
  PonMano(c, 3, {{0, 0}});
  for (const Caso& caso : casos) {
    ConocimientoSimple(c, {});
    if (caso.conocidas) {
      prueba::Asigna(c, 1, 5, 5);
      prueba::Asigna(c, 2, 4, 4);
      prueba::Asigna(c, 3, 0, 0);
    }
    c.partida.CaracterJugador[4] = static_cast<std::int16_t>(caso.caracter);
    c.partida.NivelJugador[4] = static_cast<std::int16_t>(caso.nivel);
    Evalua(3, 2);
    EXPECT_EQ(e.TodasManosConocidas, caso.conocidas);
    EXPECT_EQ(e.MargenCierre, caso.margen) << caso.caracter << " " << caso.nivel;
  }
}

}  // namespace
}  // namespace tarvelo
