// The final choice: closing contest, totals and tie-breaks, the look-ahead
// gate, the look-ahead's override with its reasons, the certain winner, the
// results and the closing steps.
#include "computer_player/eleccion.h"

#include "mesa_prueba.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using prueba::ConocimientoSimple;
using prueba::PonExtremos;
using prueba::PonMano;
using prueba::PreparaMesa;

class Final : public ::testing::Test {
 protected:
  Contexto c;
  EstadoEleccion& e = c.eleccion;

  // The worked look-ahead position: seat 4 on (3, 5) with 3/1 and 5/6.
  void SetUp() override {
    prueba::MesaDelEjemplo(c);
    c.mesa.NumJugada = 12;
    ConocimientoSimple(c, {});
    Candidatos({{3, 1}, {5, 6}});
    Nivel(100);
  }
  void Candidatos(std::initializer_list<std::pair<int, int>> lista) {
    e.TablaOpciones = {};
    e.ValoracionOpciones = {};
    e.NumOpciones = 0;
    for (auto [a, b] : lista) {
      ++e.NumOpciones;
      e.TablaOpciones[e.NumOpciones][1] = static_cast<std::int16_t>(a);
      e.TablaOpciones[e.NumOpciones][2] = static_cast<std::int16_t>(b);
    }
  }
  void Nivel(int nivel, int caracter = 2) {
    c.partida.NivelJugador[4] = static_cast<std::int16_t>(nivel);
    c.partida.CaracterJugador[4] = static_cast<std::int16_t>(caracter);
  }
  std::int16_t& V(int i, int col) { return e.ValoracionOpciones[i][col]; }
};

TEST_F(Final, WorkedPositionTheLookAheadOverridesTheScore) {
  V(1, 1) = 10;  // the score prefers 3/1, after which seat 1 goes out
  ConcluyeEleccion(c);
  EXPECT_EQ(e.MejorPorValoracion, 1);
  EXPECT_EQ(e.MejorPorSimulacion, 2);
  EXPECT_EQ(e.MotivoCambioEleccion, 4);
  EXPECT_EQ(e.OpcionElegida, 2);
  EXPECT_EQ(c.mesa.PintaJugada1, 5);
  EXPECT_EQ(c.mesa.PintaJugada2, 6);
  EXPECT_EQ(c.mesa.LadoElegido, 2);
}

TEST_F(Final, TotalsAndTieBreaks) {
  Candidatos({{3, 1}, {5, 6}, {3, 0}, {5, 2}});
  c.partida.NivelJugador[4] = 30;  // no look-ahead
  V(1, 3) = 5;
  V(2, 5) = 5;
  V(3, 9) = 5;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(2, 0), 5);
  EXPECT_EQ(e.OpcionElegida, 2);  // equal totals: the heavier tile
  Candidatos({{3, 4}, {4, 3}});
  ConcluyeEleccion(c);
  EXPECT_EQ(e.OpcionElegida, 1);  // equally heavy: the earlier one
  EXPECT_EQ(e.MejorPorSimulacion, 0);
}

TEST_F(Final, AnOverflowingColumnIsSkipped) {
  c.partida.NivelJugador[4] = 30;
  V(1, 1) = 30000;
  V(1, 2) = 5000;  // would leave 16 bits: skipped
  V(1, 3) = -100;
  V(2, 1) = 29000;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(1, 0), 29900);
  EXPECT_EQ(e.OpcionElegida, 1);
}

TEST_F(Final, EveryTotalTooLowStillPlaysALegalCandidate) {
  c.partida.NivelJugador[4] = 30;
  V(1, 1) = -20000;
  V(2, 1) = -10000;
  ConcluyeEleccion(c);
  EXPECT_EQ(e.OpcionElegida, 1);
  EXPECT_EQ(c.mesa.PintaJugada1, 3);
  EXPECT_EQ(c.mesa.PintaJugada2, 1);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
}

TEST_F(Final, TwoClosingCandidates) {
  Candidatos({{3, 1}, {5, 6}, {3, 4}});
  Nivel(95);
  V(1, 204) = 1;
  V(3, 204) = 1;
  e.PuntosCierreOpcion[1] = {0, 10, 20};
  e.PuntosCierreOpcion[3] = {0, 12, 30};
  V(3, 190) = 100;
  V(3, 191) = 7;  // above 2 x 3 (the double 3/3 is out)
  V(1, 190) = 50;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(1, 205), 3);
  EXPECT_EQ(V(3, 205), 1);
  EXPECT_EQ(V(3, 215), 1);
  EXPECT_EQ(V(3, 190), 600);
  EXPECT_EQ(V(1, 190), -600);
  EXPECT_EQ(V(1, 195), -950);
  EXPECT_EQ(e.OpcionElegida, 3);
  EXPECT_EQ(e.MejorPorSimulacion, 0);  // a closing is best: no look-ahead
}

TEST_F(Final, ClosingContestReasonsTwoAndThree) {
  Candidatos({{3, 1}, {5, 6}});
  Nivel(95);
  V(1, 204) = 1;
  V(2, 204) = 1;
  V(1, 214) = 1;  // a candidate is marked: reason 1 needs a favourable closing
  e.PuntosCierreOpcion[1] = {0, 10, 20};
  e.PuntosCierreOpcion[2] = {0, 5, 10};
  V(1, 190) = 10;
  V(1, 191) = -1;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(1, 215), 2);

  Candidatos({{3, 1}, {5, 6}});
  V(1, 204) = 1;
  V(2, 204) = 1;
  e.PuntosCierreOpcion[1] = {0, 10, 20};
  e.PuntosCierreOpcion[2] = {0, 5, 10};
  V(1, 190) = -1;
  V(2, 190) = -1;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(1, 215), 0);
  EXPECT_EQ(V(2, 215), 3);  // the smaller total with the smaller gap
  EXPECT_EQ(V(1, 195), -950);

  Candidatos({{3, 1}, {5, 6}});
  Nivel(90);  // level 90 leaves the contest alone
  V(1, 204) = 1;
  V(2, 204) = 1;
  V(1, 190) = -1;
  V(2, 190) = -1;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(2, 215), 0);
  EXPECT_EQ(V(1, 205), 2);
}

TEST_F(Final, DoublesMarkedWhenAClosingLeavesTwoDoubles) {
  Candidatos({{3, 3}, {5, 6}, {5, 5}});
  c.partida.NivelJugador[4] = 30;
  V(2, 206) = 4;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(1, 214), 2);
  EXPECT_EQ(V(2, 214), 0);
  EXPECT_EQ(V(3, 214), 2);
}

TEST_F(Final, OnlyCandidateNotCoveringTheOpeningSuits) {
  c.mesa.JugadorSalida = 4;
  RegJugada salida;
  salida.Jugador = 4;
  salida.CaraCubre = 3;
  salida.CaraAbre = 5;
  c.mesa.Jugadas[1] = salida;
  Candidatos({{3, 1}, {5, 6}, {2, 1}});
  c.partida.NivelJugador[4] = 30;
  V(3, 1) = 10;
  c.mesa.NumJugada = 9;
  ConcluyeEleccion(c);
  EXPECT_EQ(e.OpcionElegida, 3);
  EXPECT_EQ(V(3, 234), 1);
  Candidatos({{3, 1}, {5, 6}, {2, 1}});
  V(3, 1) = 10;
  c.mesa.NumJugada = 10;
  ConcluyeEleccion(c);
  EXPECT_EQ(V(3, 234), 0);
}

TEST_F(Final, LookAheadGateByLevelAndTiles) {
  struct Caso {
    int nivel;
    int fichas;
    bool corre;
  };
  const Caso casos[] = {{39, 2, false}, {40, 2, true},  {40, 3, false}, {59, 2, true}, {60, 3, true},
                        {79, 4, false}, {80, 4, true},  {99, 5, false}, {100, 5, true}, {100, 6, false}};
  for (const Caso& caso : casos) {
    Candidatos({{3, 1}, {5, 6}});
    Nivel(caso.nivel);
    c.mesa.FichasEnMano[4] = static_cast<std::int16_t>(caso.fichas);  // only the count gates
    ConcluyeEleccion(c);
    EXPECT_EQ(e.MejorPorSimulacion != 0, caso.corre) << caso.nivel << " " << caso.fichas;
  }
}

TEST_F(Final, LookAheadGateOtherConditions) {
  auto corre = [&](auto prepara) {
    Candidatos({{3, 1}, {5, 6}});
    Nivel(100);
    prepara();
    ConcluyeEleccion(c);
    return e.MejorPorSimulacion != 0;
  };
  EXPECT_TRUE(corre([] {}));
  EXPECT_FALSE(corre([&] { V(1, 204) = 1; V(1, 1) = 5; }));  // the best-scored candidate closes
  EXPECT_TRUE(corre([&] { V(1, 204) = 1; }));  // equal totals: 5/6 is the best-scored
  EXPECT_FALSE(corre([&] { V(1, 110) = 1; }));
  EXPECT_TRUE(corre([&] { V(2, 110) = 1; V(1, 1) = 5; }));  // column 110 of another candidate
  EXPECT_FALSE(corre([&] { e.NumOpciones = 1; }));
  EXPECT_FALSE(corre([&] {
    c.partida.ModoJuego = 2;
    c.mesa.FichasMonton = 2;
    c.partida.RemanentesMonton = 1;
  }));
  c.partida.ModoJuego = 1;
  c.mesa.FichasMonton = 0;
  EXPECT_FALSE(corre([&] {
    c.partida.NumJugadores = 3;
    c.partida.EstadoJugador[2] = 2;
    c.mesa.FichasEnMano[1] = 10;
  }));
}

// The worked position leaves its figures (3/1 loses, 5/6 wins every
// continuation). The next turn's seat holds one tile by its count, 3/5 on
// 3|5: the look-ahead does not run for it, so nothing of the earlier figures
// may move the choice, name a reason or a certain winner, or say it ran. One
// tile whose two candidates both stayed, and a count of one over two tiles in
// hand (a damaged hand), where three candidates pass the gate.
TEST_F(Final, NoEarlierLookAheadIsReadWhereItDoesNotRun) {
  V(1, 1) = 10;
  ConcluyeEleccion(c);
  ASSERT_EQ(e.MotivoCambioEleccion, 4);
  const auto probAntes = e.ProbGanar;
  const auto netosAntes = e.PuntosNetos;

  struct Mano {
    const char* nombre;
    std::vector<prueba::Ficha> fichas;
    std::initializer_list<std::pair<int, int>> candidatos;
  };
  const Mano manos[] = {{"one tile", {{3, 5}}, {{3, 5}, {5, 3}}},
                        {"a count of one over two tiles", {{3, 5}, {5, 6}}, {{3, 5}, {5, 3}, {5, 6}}}};
  struct Saber {
    const char* nombre;
    bool conocidas;  // every hand known: any better figure is a reason
    int ganaTodo;    // seat credited with every earlier sequence, 0 as left
  };
  const Saber saberes[] = {{"as left", false, 0}, {"hands known", true, 0}, {"a certain winner", false, 4}};
  for (const Mano& mano : manos) {
    for (const Saber& k : saberes) {
      SCOPED_TRACE(std::string(mano.nombre) + ", " + k.nombre);
      PonMano(c, 4, mano.fichas);
      c.mesa.FichasEnMano[4] = 1;
      PonExtremos(c, 3, 5);
      ConocimientoSimple(c, {});
      if (k.conocidas) {
        prueba::Asigna(c, 1, 1, 2);
        prueba::Asigna(c, 2, 5, 4);
        prueba::Asigna(c, 3, 2, 0);
      }
      if (k.ganaTodo != 0) {
        e.VictoriasSimuladas = {};
        e.VictoriasSimuladas[static_cast<std::size_t>(k.ganaTodo)] = e.NumSimulaciones;
      }
      const auto victorias = e.VictoriasSimuladas;
      Candidatos(mano.candidatos);
      V(1, 1) = 10;  // the score prefers the 3 on end 1
      ConcluyeEleccion(c);
      EXPECT_EQ(e.MejorPorSimulacion, 0);
      EXPECT_EQ(e.MotivoCambioEleccion, 0);
      EXPECT_EQ(e.OpcionElegida, 1);
      EXPECT_EQ(c.mesa.PintaJugada1, 3);
      EXPECT_EQ(c.mesa.PintaJugada2, 5);
      for (int i = 1; i <= e.NumOpciones; ++i)
        for (int col : {231, 232, 233}) EXPECT_EQ(V(i, col), 0) << i << " " << col;
      // The figures themselves stay as the last run left them.
      EXPECT_EQ(e.ProbGanar, probAntes);
      EXPECT_EQ(e.PuntosNetos, netosAntes);
      EXPECT_EQ(e.VictoriasSimuladas, victorias);
    }
  }
}

// The whole choice on the damaged hand above, after a turn that ran the
// look-ahead and left an order of preference naming these very plays: the
// turn is not analysed (one tile by the count), so it has no order, and the
// Tutor's feedback finds no rank for it, nor a chance of winning.
TEST_F(Final, ATurnWithoutConclusionsKeepsNoEarlierOrder) {
  EligeJugada(c);
  ASSERT_NE(e.MejorPorSimulacion, 0);
  const std::vector<std::pair<int, int>> jugadas{{3, 5}, {5, 3}, {5, 6}};
  for (std::size_t r = 0; r < jugadas.size(); ++r)
    e.OrdenPreferencia[r + 1] = {0, static_cast<std::int16_t>(jugadas[r].first),
                                 static_cast<std::int16_t>(jugadas[r].second)};
  PonMano(c, 4, {{3, 5}, {5, 6}});
  c.mesa.FichasEnMano[4] = 1;
  c.partida.ControlJugador[4] = 1;
  EligeJugada(c);
  ASSERT_EQ(e.NumOpciones, 3);
  EXPECT_EQ(e.MejorPorSimulacion, 0);
  EXPECT_EQ(e.MotivoCambioEleccion, 0);
  EXPECT_EQ(e.OpcionElegida, e.MejorPorValoracion);
  for (int r = 1; r <= MaxOpciones; ++r)
    for (const auto& [cubre, abre] : jugadas)
      EXPECT_FALSE(e.OrdenPreferencia[r][1] == cubre && e.OrdenPreferencia[r][2] == abre) << r;
}

TEST_F(Final, TheLaidPipFitsBothEndsGoesOnEndTwo) {
  PonExtremos(c, 3, 3);
  Candidatos({{3, 1}});
  c.partida.NivelJugador[4] = 30;
  ConcluyeEleccion(c);
  EXPECT_EQ(c.mesa.LadoElegido, 2);
  PonExtremos(c, 5, 3);
  Candidatos({{3, 1}});
  ConcluyeEleccion(c);
  EXPECT_EQ(c.mesa.LadoElegido, 2);
  PonExtremos(c, 3, 5);
  Candidatos({{3, 1}});
  ConcluyeEleccion(c);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
}

TEST_F(Final, TutorPanelOnlyForAManualSeatWithAChoice) {
  auto panel = [&]() {
    auto llamadas = c.headless->De("MuestraControl");
    EXPECT_FALSE(llamadas.empty());
    return llamadas.empty() ? std::string() : llamadas.back().argumentos.at(1);
  };
  c.partida.ControlJugador[4] = 1;
  c.partida.NivelJugador[4] = 30;
  ConcluyeEleccion(c);
  const std::string visible = panel();
  Candidatos({{3, 1}});
  ConcluyeEleccion(c);
  const std::string oculto = panel();
  EXPECT_NE(visible, oculto);
  Candidatos({{3, 1}, {5, 6}});
  c.flujo.JuegoEnRed = true;
  ConcluyeEleccion(c);
  EXPECT_EQ(panel(), oculto);
  c.flujo.JuegoEnRed = false;
  c.partida.ControlJugador[4] = 2;
  ConcluyeEleccion(c);
  EXPECT_EQ(panel(), oculto);
}

// The override from given look-ahead results: candidate 1 is the score's
// choice (MV) and candidate 2 the look-ahead's (MS).
class Motivo : public Final {
 protected:
  void Resultados(float pg1, float pn1, float pg2, float pn2) {
    e.MejorPorValoracion = 1;
    e.OpcionElegida = 1;
    e.ProbGanar[1] = pg1;
    e.PuntosNetos[1] = pn1;
    e.ProbGanar[2] = pg2;
    e.PuntosNetos[2] = pn2;
    e.NumSimulaciones = 10;
    e.VictoriasSimuladas = {0, 5, 5, 0, 0};
    e.CierreSimulado = false;
  }
  void ManosConocidas() {
    prueba::Asigna(c, 1, 1, 2);
    prueba::Asigna(c, 2, 5, 4);
    prueba::Asigna(c, 3, 2, 0);
  }
  int Decide() {
    AplicaPreferenciaSimulacion(c);
    return e.MotivoCambioEleccion;
  }
};

TEST_F(Motivo, EachReasonByACase) {
  V(1, 0) = 100;  // totals far apart unless a case says otherwise
  ManosConocidas();
  Resultados(20, 0, 40, 0);
  EXPECT_EQ(Decide(), 1);
  EXPECT_EQ(e.OpcionElegida, 2);
  Resultados(40, 3, 40, 5);
  EXPECT_EQ(Decide(), 2);
  Resultados(0, -9, 0, -4);
  EXPECT_EQ(Decide(), 3);

  ConocimientoSimple(c, {});  // hands no longer all known
  Resultados(85, 0, 100, 0);
  EXPECT_EQ(Decide(), 4);
  Resultados(86, 0, 100, 0);
  EXPECT_EQ(Decide(), 0);
  EXPECT_EQ(e.OpcionElegida, 1);
  EXPECT_EQ(e.MejorPorSimulacion, 2);

  Nivel(95);
  Resultados(0, 0, 40, 0);
  EXPECT_EQ(Decide(), 5);
  V(1, 190) = 5;
  V(1, 191) = 0;
  EXPECT_EQ(Decide(), 6);
  V(1, 191) = 4;
  Resultados(0, 0, 100, 0);
  EXPECT_EQ(Decide(), 7);
  V(1, 191) = 5;
  Resultados(0, 0, 31, 0);
  EXPECT_EQ(Decide(), 8);
  Resultados(0, 0, 30, 0);
  EXPECT_EQ(Decide(), 0);
  V(2, 183) = -1;  // the look-ahead's candidate is flagged
  Resultados(0, 0, 100, 0);
  EXPECT_EQ(Decide(), 0);
  V(2, 183) = 0;
  Nivel(90);
  EXPECT_EQ(Decide(), 0);

  // Medio in pairs: tolerance 26; totals 150 and 125.
  Nivel(100, 2);
  V(1, 190) = 0;
  V(1, 191) = 0;
  V(1, 0) = 150;
  V(2, 0) = 125;
  Resultados(50, 0, 60, 0);
  EXPECT_EQ(Decide(), 9);
  V(2, 0) = 124;
  EXPECT_EQ(Decide(), 0);

  Nivel(96);
  Resultados(50, 5, 50, 6.1f);
  EXPECT_EQ(Decide(), 10);
  Resultados(50, 5, 50, 6);  // not clearly larger
  EXPECT_EQ(Decide(), 0);
  Nivel(95);
  Resultados(50, 5, 50, 7);
  EXPECT_EQ(Decide(), 0);
}

// Net points compare as they are: with the same chance, -1.667 never replaces
// -1.5 (both would round to -2), while -1.5 replaces -1.667.
TEST_F(Motivo, NetPointsCompareUnrounded) {
  V(1, 0) = 100;
  ManosConocidas();
  Resultados(0, -1.5f, 0, -5.0f / 3);
  EXPECT_EQ(Decide(), 0);
  EXPECT_EQ(e.MejorPorSimulacion, 1);
  EXPECT_EQ(e.OpcionElegida, 1);
  Resultados(0, -5.0f / 3, 0, -1.5f);
  EXPECT_EQ(Decide(), 3);
  EXPECT_EQ(e.OpcionElegida, 2);
  // A certain winner takes the best net points, unrounded too.
  Candidatos({{3, 1}, {5, 6}});
  Resultados(100, 1.4f, 100, 1.2f);
  e.VictoriasSimuladas = {0, 0, 0, 0, 10};
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(e.OpcionElegida, 1);
  EXPECT_EQ(V(1, 232), 4);
}

TEST_F(Motivo, CertainWinner) {
  Resultados(100, 14, 100, 14);
  e.VictoriasSimuladas = {0, 0, 0, 0, 10};
  e.CierreSimulado = true;
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(V(1, 231), 4);  // every candidate gives the same net points
  EXPECT_EQ(V(1, 233), 1);

  Candidatos({{3, 1}, {5, 6}});
  Resultados(100, 10, 100, 14);
  e.VictoriasSimuladas = {0, 10, 0, 0, 0};
  c.conocimiento.UltimaFichaConocida[1] = NumeroDeFicha(1, 2);
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(e.OpcionElegida, 2);  // the best net points
  EXPECT_EQ(V(2, 232), 1);

  Candidatos({{3, 1}, {5, 6}});
  Resultados(0, 0, 0, 0);
  e.NumSimulaciones = 0;  // nothing counted: nobody is a certain winner
  e.VictoriasSimuladas = {};
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(V(1, 231) + V(1, 232) + V(2, 232), 0);
  EXPECT_EQ(e.OpcionElegida, 1);
}

// A tie nobody scores is a continuation nobody wins: the seat that wins every
// counted sequence is not recorded as the winner, while the choice still goes
// to the best net points. A winner is recorded on the option finally chosen,
// with the blocked mark that says his wins were counted for his pair.
TEST_F(Motivo, TheWinnerOfEveryCountedSequenceIsRecordedOnlyWithoutTies) {
  V(1, 0) = 100;  // no reason of the override holds: only the winner switches
  Resultados(100, 10, 100, 11);
  e.VictoriasSimuladas = {0, 0, 0, 0, 10};
  e.EmpatesSimulados = 1;
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(e.MotivoCambioEleccion, 0);
  EXPECT_EQ(e.OpcionElegida, 2);
  for (int col : {231, 232, 233}) EXPECT_EQ(V(1, col) + V(2, col), 0) << col;

  Candidatos({{3, 1}, {5, 6}});
  Resultados(100, 10, 100, 10);
  e.VictoriasSimuladas = {0, 0, 0, 0, 10};
  e.EmpatesSimulados = 3;
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(e.OpcionElegida, 1);
  EXPECT_EQ(V(1, 231), 0);

  // Seat 2, down to a known tile, credited with his pair's blocked wins.
  Candidatos({{3, 1}, {5, 6}});
  V(1, 0) = 100;
  Resultados(100, 10, 100, 11);
  e.VictoriasSimuladas = {0, 0, 10, 0, 0};
  e.CierreSimulado = true;
  e.EmpatesSimulados = 0;
  c.conocimiento.UltimaFichaConocida[2] = NumeroDeFicha(1, 2);
  AplicaPreferenciaSimulacion(c);
  EXPECT_EQ(e.MotivoCambioEleccion, 0);
  EXPECT_EQ(e.OpcionElegida, 2);
  EXPECT_EQ(V(2, 232), 2);
  EXPECT_EQ(V(2, 233), 1);

  // Individual game: seat 2 would win some sequences on his count, holding
  // his last tile; the player in turn may win on his.
  c.partida.ModoJuego = 2;
  for (int ganador : {2, 4}) {
    Candidatos({{3, 1}, {5, 6}});
    V(1, 0) = 100;
    Resultados(100, 10, 100, 11);
    e.VictoriasSimuladas = {};
    e.VictoriasSimuladas[static_cast<std::size_t>(ganador)] = 10;
    e.CerradasSimuladas = 4;
    AplicaPreferenciaSimulacion(c);
    EXPECT_EQ(e.OpcionElegida, 2);
    EXPECT_EQ(V(2, 232), ganador == 4 ? 4 : 0) << ganador;
  }
}

// Seat 4 in turn at level 100, the hands as they were seated: the knowledge
// tables and the candidates made from them.
void TurnoDelCuatro(Contexto& c, int salida, int jugada) {
  c.mesa.JugadorTurno = 4;
  c.mesa.JugadorSalida = static_cast<std::int16_t>(salida);
  c.mesa.NumJugada = static_cast<std::int16_t>(jugada);
  c.partida.NivelJugador[4] = 100;
  c.partida.CaracterJugador[4] = 2;
  ConocimientoSimple(c, {});
  ListaOpciones(c);
}

// Pairs, seat 4 in turn on 3|4 with 3/4 and 4/4; nobody else holds a 3 or a
// 4. Laid either way round, the 3/4 then the 4/4 or the 4/4 then the 3/4, he
// goes out; the 3/4 laid on the 4 leaves 3|3, nobody can play, and the pairs
// hold 9 pips each: a tie nobody scores. Nobody is recorded as the winner.
TEST(FinalEmpateNulo, ASeatThatWinsAllButATieIsNotTheWinner) {
  Contexto c;
  PreparaMesa(c);
  PonMano(c, 1, {{6, 1}});
  PonMano(c, 2, {{0, 1}});
  PonMano(c, 3, {{2, 0}});
  PonMano(c, 4, {{3, 4}, {4, 4}});
  PonExtremos(c, 3, 4);
  TurnoDelCuatro(c, 1, 22);
  ASSERT_EQ(c.eleccion.NumOpciones, 3);
  c.eleccion.ValoracionOpciones[1][1] = 10;
  ConcluyeEleccion(c);
  const EstadoEleccion& e = c.eleccion;
  EXPECT_EQ(e.NumSimulaciones, 2);
  EXPECT_EQ(e.VictoriasSimuladas[4], 2);
  EXPECT_EQ(e.EmpatesSimulados, 1);
  EXPECT_NE(e.MejorPorSimulacion, 0);
  EXPECT_FLOAT_EQ(e.PuntosNetos[e.OpcionElegida], 10);
  for (int i = 1; i <= 3; ++i)
    for (int col : {231, 232, 233}) EXPECT_EQ(e.ValoracionOpciones[i][col], 0) << i << " " << col;
}

// Individual game, two seats: seat 3 holds only 0/0 and never plays, so seat 4
// wins every domino, but some blocked sequences leave seat 4 with more pips:
// those are seat 3's. Nobody wins every sequence, and the score's 1/1 (61.5 %)
// stays; 1/4 loses every sequence.
TEST(FinalIndividual, BlockedSequencesAreCreditedToTheSeatThatScoresThem) {
  Contexto c;
  PreparaMesa(c, 2, +1, 4);
  c.partida.EstadoJugador = {0, 2, 2, 1, 1};
  c.partida.NumJugadores = 2;
  PonMano(c, 3, {{0, 0}});
  PonMano(c, 4, {{1, 1}, {4, 6}, {4, 1}, {6, 6}, {6, 2}});
  PonExtremos(c, 1, 2);
  TurnoDelCuatro(c, 3, 12);
  ASSERT_EQ(c.eleccion.NumOpciones, 3);  // 1/1, 1/4, 2/6
  ASSERT_EQ(c.eleccion.TablaOpciones[2][2], 4);
  c.eleccion.ValoracionOpciones[1][1] = 10;
  ConcluyeEleccion(c);
  const EstadoEleccion& e = c.eleccion;
  EXPECT_NEAR(e.ProbGanar[1], 61.5, 0.05);
  EXPECT_FLOAT_EQ(e.ProbGanar[2], 0);
  EXPECT_GT(e.VictoriasSimuladas[3], 0);
  EXPECT_EQ(e.VictoriasSimuladas[3] + e.VictoriasSimuladas[4], e.NumSimulaciones);
  EXPECT_EQ(e.OpcionElegida, 1);
  EXPECT_EQ(c.mesa.PintaJugada1, 1);
  EXPECT_EQ(c.mesa.PintaJugada2, 1);
  EXPECT_EQ(e.ValoracionOpciones[1][232] + e.ValoracionOpciones[2][232] + e.ValoracionOpciones[3][232], 0);
}

}  // namespace
}  // namespace tarvelo
