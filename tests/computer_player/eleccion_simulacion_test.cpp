// The end-of-hand look-ahead on positions worked by hand, its early returns,
// and the fast count against the plain walk on many random positions.
#include "computer_player/simulacion.h"

#include "mesa_prueba.h"
#include "recuento_igual.h"
#include "engine/contexto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using prueba::MesaDelEjemplo;
using prueba::PonExtremos;
using prueba::PonMano;
using prueba::PreparaMesa;

class Simulacion : public ::testing::Test {
 protected:
  Contexto c;
  EstadoEleccion& e = c.eleccion;
};

TEST_F(Simulacion, WorkedExampleByUnits) {
  MesaDelEjemplo(c);
  CalculaOpcionesDeGanar(c);
  EXPECT_FLOAT_EQ(e.ProbGanar[1], 0);
  EXPECT_FLOAT_EQ(e.ProbPerder[1], 100);
  EXPECT_FLOAT_EQ(e.PuntosGanados[1], 0);
  EXPECT_FLOAT_EQ(e.PuntosPerdidos[1], 22);
  EXPECT_FLOAT_EQ(e.PuntosNetos[1], -22);
  EXPECT_FLOAT_EQ(e.ProbGanar[2], 100);
  EXPECT_FLOAT_EQ(e.ProbPerder[2], 0);
  EXPECT_FLOAT_EQ(e.PuntosGanados[2], 14);
  EXPECT_FLOAT_EQ(e.PuntosNetos[2], 14);
  EXPECT_EQ(e.NumSimulaciones, 2);
  EXPECT_EQ(e.VictoriasSimuladas[1], 1);
  EXPECT_EQ(e.VictoriasSimuladas[4], 1);
  EXPECT_EQ(e.VictoriasSimuladas[2] + e.VictoriasSimuladas[3], 0);
  EXPECT_FALSE(e.CierreSimulado);
}

TEST_F(Simulacion, WorkedExampleByTens) {
  MesaDelEjemplo(c);
  c.partida.SistemaAnotacion = 1;
  CalculaOpcionesDeGanar(c);
  EXPECT_FLOAT_EQ(e.PuntosPerdidos[1], 3);  // 22 pips
  EXPECT_FLOAT_EQ(e.PuntosGanados[2], 2);   // 14 pips
}

TEST_F(Simulacion, LosingPairPointsOnly) {
  MesaDelEjemplo(c);
  c.partida.PuntosQueSeSuman = 2;
  CalculaOpcionesDeGanar(c);
  EXPECT_FLOAT_EQ(e.PuntosPerdidos[1], 20);  // seats 2 and 4 lose: 5/4 and 5/6
  EXPECT_FLOAT_EQ(e.PuntosGanados[2], 5);    // seats 1 and 3 lose: 1/2 and 2/0
}

// 3/1 then seat 1's double 1/1 (tried once) blocks the hand: seats 1 and 3
// hold 8 + 12, seats 2 and 4 hold 0 + 4, so pair 1 wins and seat 2 is credited.
TEST_F(Simulacion, BlockedWithADoubleTriedOnce) {
  PreparaMesa(c, 1, +1);
  PonMano(c, 4, {{3, 1}, {2, 2}});
  PonMano(c, 1, {{1, 1}, {4, 4}});
  PonMano(c, 2, {{0, 0}});
  PonMano(c, 3, {{6, 6}});
  PonExtremos(c, 3, 5);
  c.mesa.JugadorTurno = 4;
  c.mesa.JugadorSalida = 2;
  CalculaOpcionesDeGanar(c);
  EXPECT_EQ(e.NumSimulaciones, 1);
  EXPECT_EQ(e.VictoriasSimuladas[2], 1);
  EXPECT_TRUE(e.CierreSimulado);
  EXPECT_FLOAT_EQ(e.ProbGanar[1], 100);
  EXPECT_FLOAT_EQ(e.PuntosGanados[1], 24);
}

// The seat in turn's own double: one candidate, one sequence, not two.
TEST_F(Simulacion, OwnDoubleIsOneCandidate) {
  PreparaMesa(c, 1, +1);
  PonMano(c, 4, {{3, 3}, {5, 6}});
  PonMano(c, 1, {{3, 1}});
  PonMano(c, 2, {{6, 2}});
  PonMano(c, 3, {{4, 4}});
  PonExtremos(c, 3, 5);
  c.mesa.JugadorTurno = 4;
  CalculaOpcionesDeGanar(c);
  EXPECT_EQ(e.NumSimulaciones, 2);
  EXPECT_FLOAT_EQ(e.PuntosPerdidos[1], 27);  // 3/3 laid, seat 1 dominoes
  EXPECT_FLOAT_EQ(e.PuntosPerdidos[2], 22);  // 5/6 laid, seat 1 dominoes
  EXPECT_EQ(e.VictoriasSimuladas[1], 2);
}

// One mixed tile whose pips fit different ends gives two candidates, in the
// order of the candidate list: (3,5) squares the ends on 5 and seat 1 goes
// out; (5,3) squares them on 3 and nobody can play.
TEST_F(Simulacion, MixedTileOnBothEndsKeepsListOrder) {
  PreparaMesa(c, 1, +1);
  PonMano(c, 4, {{3, 5}, {6, 1}});
  PonMano(c, 1, {{5, 0}});
  PonMano(c, 2, {{2, 2}});
  PonMano(c, 3, {{4, 4}});
  PonExtremos(c, 3, 5);
  c.mesa.JugadorTurno = 4;
  CalculaOpcionesDeGanar(c);
  EXPECT_FLOAT_EQ(e.ProbGanar[1], 0);
  EXPECT_FLOAT_EQ(e.PuntosPerdidos[1], 19);
  EXPECT_FLOAT_EQ(e.ProbGanar[2], 100);
  EXPECT_FLOAT_EQ(e.PuntosGanados[2], 24);
  EXPECT_TRUE(e.CierreSimulado);
}

// 2/0 blocks at once with both pairs holding 14 pips.
TEST_F(Simulacion, TieRules) {
  struct Caso {
    int regla;
    int cuenta;
    float gana;
    float pierde;
    int acreditado;
  };
  // Seat 1 led; seat 4 (pair 1) blocked.
  const Caso casos[] = {
      {1, 0, 0, 0, 0},    // nobody scores: not counted
      {2, 1, 0, 100, 1},  // the leader's pair
      {3, 1, 100, 0, 2},  // the blocker's pair
      {4, 1, 100, 0, 2},  // the pair that did not lead
      {5, 1, 0, 100, 1},  // the pair that did not block
  };
  for (const Caso& caso : casos) {
    Contexto c;
    PreparaMesa(c, 1, +1);
    PonMano(c, 4, {{2, 0}, {4, 1}});
    PonMano(c, 1, {{6, 1}});
    PonMano(c, 2, {{5, 4}});
    PonMano(c, 3, {{5, 2}});
    PonExtremos(c, 2, 3);
    c.mesa.JugadorTurno = 4;
    c.mesa.JugadorSalida = 1;
    c.partida.GanadorSiEmpate = static_cast<std::int16_t>(caso.regla);
    CalculaOpcionesDeGanar(c);
    SCOPED_TRACE(caso.regla);
    EXPECT_EQ(c.eleccion.NumSimulaciones, caso.cuenta);
    EXPECT_FLOAT_EQ(c.eleccion.ProbGanar[1], caso.gana);
    EXPECT_FLOAT_EQ(c.eleccion.ProbPerder[1], caso.pierde);
    EXPECT_FLOAT_EQ(c.eleccion.PuntosGanados[1] + c.eleccion.PuntosPerdidos[1], caso.cuenta ? 28 : 0);
    if (caso.acreditado != 0) {
      EXPECT_EQ(c.eleccion.VictoriasSimuladas[caso.acreditado], 1);
    }
  }
}

// Individual, four seats, seat 3 led. Seat 4 lays 3/1 (its only candidate)
// and seat 1 blocks with 1/1: seat 4 closed, seat 1 laid last, seats 2 and 3
// tie lowest with 4 pips (seat 1 holds 8, seat 4 12). Every rule names
// another seat: the closer wins under rule 3 even though not among the
// lowest; rules 4 and 5 give the hand, as its end does, to the seat after the
// leader or after the closer in the direction of play ("Inverso": 4, 3, 2, 1,
// seat 1 still the only one that can play after seat 4).
TEST(SimulacionIndividual, EachTieRuleNamesItsSeat) {
  struct Caso {
    int paso, regla;
    int ganador;  // 0: not counted
  };
  const Caso casos[] = {{+1, 1, 0}, {+1, 2, 3}, {+1, 3, 4}, {+1, 4, 4}, {+1, 5, 1},
                        {-1, 2, 3}, {-1, 3, 4}, {-1, 4, 2}, {-1, 5, 3}};
  for (const Caso& caso : casos) {
    Contexto c;
    PreparaMesa(c, 2, caso.paso);
    PonMano(c, 4, {{3, 1}, {6, 6}});
    PonMano(c, 1, {{1, 1}, {4, 4}});
    PonMano(c, 2, {{4, 0}});
    PonMano(c, 3, {{2, 2}});
    PonExtremos(c, 3, 5);
    c.mesa.JugadorTurno = 4;
    c.mesa.JugadorSalida = 3;
    c.partida.GanadorSiEmpate = static_cast<std::int16_t>(caso.regla);
    CalculaOpcionesDeGanar(c);
    SCOPED_TRACE(std::to_string(caso.paso) + " " + std::to_string(caso.regla));
    const EstadoEleccion& e = c.eleccion;
    EXPECT_EQ(e.NumSimulaciones, caso.ganador != 0 ? 1 : 0);
    EXPECT_EQ(e.EmpatesSimulados, caso.ganador != 0 ? 0 : 1);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(e.VictoriasSimuladas[s], s == caso.ganador ? 1 : 0) << s;
    EXPECT_FLOAT_EQ(e.ProbGanar[1], caso.ganador == 4 ? 100 : 0);
    EXPECT_FLOAT_EQ(e.ProbPerder[1], caso.ganador != 0 && caso.ganador != 4 ? 100 : 0);
  }
}

// The closer laid his mixed tile before the count: seat 4 blocks at once with
// the double 5/5 on 5|1, a tie (6 pips each; in pairs 12 a side), and the
// closer is whoever laid the 6/5, the last mixed tile of the plays made: seat
// 2 alone with seat 4 (individual), seat 1 in pairs ("Inverso": 2, 1, 4). The
// record under the play in turn, a 5/3 of seat 4's, is one the recorder
// stepped back over and counts for nothing.
TEST(SimulacionCierre, TheCloserOfThePlaysMadeBeforeTheCount) {
  struct Caso {
    int modo, regla;
    int acreditado;  // the seat the blocked sequence is credited to
    float gana;      // seat 4's side
  };
  const Caso casos[] = {
      {2, 3, 2, 0},    // seat 2 closed
      {1, 3, 1, 0},    // seat 1's pair closed
      {1, 5, 2, 100},  // the pair that did not close: seat 4's
  };
  for (const Caso& caso : casos) {
    Contexto c;
    const bool parejas = caso.modo == 1;
    PreparaMesa(c, caso.modo, parejas ? -1 : +1);
    if (!parejas) {
      c.partida.EstadoJugador = {0, 2, 1, 2, 1};
      c.partida.NumJugadores = 2;
    }
    const int cerro = parejas ? 1 : 2;
    PonMano(c, 4, {{5, 5}, {6, 0}});
    PonMano(c, 2, {{4, 2}});
    if (parejas) {
      PonMano(c, 1, {{3, 0}});
      PonMano(c, 3, {{6, 3}});
    }
    PonExtremos(c, 5, 1);
    c.mesa.Jugadas.assign(11, RegJugada{});
    c.mesa.Jugadas[1] = prueba::Registro(parejas ? 2 : 4, 1, 6);
    c.mesa.Jugadas[2] = prueba::Registro(cerro, 6, 5);
    c.mesa.Jugadas[3] = prueba::Registro(4, 5, 3);
    c.mesa.NumJugada = 3;
    c.mesa.JugadorTurno = 4;
    c.mesa.JugadorSalida = parejas ? 2 : 4;
    c.partida.GanadorSiEmpate = static_cast<std::int16_t>(caso.regla);
    CalculaOpcionesDeGanar(c);
    SCOPED_TRACE(std::to_string(caso.modo) + " " + std::to_string(caso.regla));
    const EstadoEleccion& e = c.eleccion;
    ASSERT_EQ(e.NumSimulaciones, 1);
    EXPECT_EQ(e.VictoriasSimuladas[caso.acreditado], 1);
    EXPECT_FLOAT_EQ(e.ProbGanar[1], caso.gana);
    EXPECT_FLOAT_EQ(e.ProbPerder[1], 100 - caso.gana);
  }
}

TEST(SimulacionDecenas, TenPipsCountOneElevenTwoNoneZero) {
  const std::pair<std::pair<int, int>, int> casos[] = {{{6, 4}, 1}, {{6, 5}, 2}, {{0, 0}, 0}, {{1, 0}, 1}};
  for (const auto& [ficha, puntos] : casos) {
    PosicionSimulada p;
    p.Activo = {false, true, true, false, false};
    p.Parejas = false;
    p.SistemaAnotacion = 1;
    p.Turno = 1;
    p.Mano[1] = {{3, 2}};  // goes out at once
    p.Mano[2] = {ficha};
    p.Extremo1 = 3;
    p.Extremo2 = 5;
    const RecuentoSimulacion r = CuentaSecuenciasRapido(p);
    EXPECT_EQ(r.Total, 1);
    EXPECT_EQ(r.PorOpcion[1].Puntos[1], puntos) << ficha.first << "/" << ficha.second;
  }
}

TEST_F(Simulacion, IndividualBlockGoesToFewestPips) {
  PreparaMesa(c, 2, +1, 3);
  PonMano(c, 1, {{2, 0}, {1, 1}});
  PonMano(c, 2, {{6, 5}});
  PonMano(c, 3, {{4, 4}});
  PonExtremos(c, 2, 3);
  c.mesa.JugadorTurno = 1;
  CalculaOpcionesDeGanar(c);
  // 2/0 blocks: seat 1 holds 2, seat 2 11, seat 3 8.
  EXPECT_EQ(c.eleccion.NumSimulaciones, 1);
  EXPECT_FLOAT_EQ(c.eleccion.ProbGanar[1], 100);
  EXPECT_FLOAT_EQ(c.eleccion.PuntosGanados[1], 21);
  EXPECT_FALSE(c.eleccion.CierreSimulado);
}

TEST_F(Simulacion, EarlyReturnsLeaveResults) {
  MesaDelEjemplo(c);
  e.ProbGanar[1] = 42;
  e.NumSimulaciones = 7;
  c.mesa.FichasEnMano[4] = 1;  // a single tile
  CalculaOpcionesDeGanar(c);
  EXPECT_FLOAT_EQ(e.ProbGanar[1], 42);
  EXPECT_EQ(e.NumSimulaciones, 7);

  MesaDelEjemplo(c);
  c.partida.ModoJuego = 2;
  c.mesa.FichasMonton = 3;
  c.partida.RemanentesMonton = 2;  // an individual game that can still draw
  CalculaOpcionesDeGanar(c);
  EXPECT_EQ(e.NumSimulaciones, 7);
}

// The second choice of a turn takes the count of the first when nothing it
// reads has changed, and counts again when anything has.
TEST_F(Simulacion, MemoryReusesTheCountOfTheSamePosition) {
  MesaDelEjemplo(c);
  MemoriaSimulacion memoria;
  CalculaOpcionesDeGanar(c, &memoria);
  ASSERT_TRUE(memoria.Valida);
  EXPECT_EQ(memoria.Recuento.Total, 2);
  memoria.Recuento.PorOpcion[1].Secuencias = {0, 7, 0, 0, 0};  // marks the kept count
  CalculaOpcionesDeGanar(c, &memoria);
  EXPECT_FLOAT_EQ(e.ProbGanar[1], 100);  // pair 1 wins the marked sequences
  EXPECT_EQ(memoria.Recuento.PorOpcion[1].Secuencias[1], 7);

  const auto cambios = std::vector<std::function<void(Contexto&)>>{
      [](Contexto& c) { c.mesa.Manos[3][1] = CasillaMano{0, 2, FichaEnMano}; },  // same tile, other way round
      [](Contexto& c) { c.mesa.Extremos = {0, 5, 3}; },
      [](Contexto& c) { c.partida.SistemaAnotacion = 1; },
      [](Contexto& c) { c.partida.GanadorSiEmpate = 3; },
      [](Contexto& c) { c.mesa.JugadorSalida = 2; },
      [](Contexto& c) {  // seat 2 closed before the count
        c.mesa.Jugadas.assign(11, RegJugada{});
        c.mesa.Jugadas[1] = prueba::Registro(2, 4, 5);
        c.mesa.NumJugada = 2;
      },
  };
  for (std::size_t n = 0; n < cambios.size(); ++n) {
    MesaDelEjemplo(c);
    CalculaOpcionesDeGanar(c, &memoria);
    memoria.Recuento.PorOpcion[1].Secuencias = {0, 7, 0, 0, 0};
    cambios[n](c);
    CalculaOpcionesDeGanar(c, &memoria);
    EXPECT_NE(memoria.Recuento.PorOpcion[1].Secuencias[1], 7) << n;
  }
}

// A random position: some tiles on the table, the rest dealt to the seats.
PosicionSimulada PosicionAlAzar(std::mt19937& g, int maxTurno, int maxOtros) {
  std::vector<std::pair<int, int>> fichas;
  for (int a = 0; a <= 6; ++a) {
    for (int b = 0; b <= a; ++b) fichas.push_back(g() % 2 ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  std::shuffle(fichas.begin(), fichas.end(), g);
  PosicionSimulada p;
  const int jugadores = 2 + static_cast<int>(g() % 3);
  for (int s = 1; s <= 4; ++s) p.Activo[s] = s <= jugadores;
  if (jugadores == 3 && g() % 2) std::swap(p.Activo[1], p.Activo[4]);
  p.Parejas = jugadores == 4 && g() % 2;
  p.PasoSentido = g() % 2 ? 1 : -1;
  p.GanadorSiEmpate = 1 + static_cast<int>(g() % 5);
  p.PuntosQueSeSuman = 1 + static_cast<int>(g() % 2);
  p.SistemaAnotacion = 1 + static_cast<int>(g() % 2);
  std::vector<int> activos;
  for (int s = 1; s <= 4; ++s) {
    if (p.Activo[s]) activos.push_back(s);
  }
  p.Turno = activos[g() % activos.size()];
  p.Salida = activos[g() % activos.size()];
  std::size_t k = 0;
  for (int s : activos) {
    const int tope = s == p.Turno ? maxTurno : maxOtros;
    const int n = s == p.Turno ? 2 + static_cast<int>(g() % (tope - 1)) : static_cast<int>(g() % (tope + 1));
    for (int j = 0; j < n && k < fichas.size(); ++j) p.Mano[s].push_back(fichas[k++]);
  }
  p.Extremo1 = p.Mano[p.Turno][0].first;
  p.Extremo2 = static_cast<int>(g() % 2) ? p.Mano[p.Turno][1].second : static_cast<int>(g() % 7);
  p.Cierre = activos[g() % activos.size()];
  return p;
}

// Every counter gives the plain walk's figures: the walk through bit masks, the
// level count, and play's count with a budget small enough that it switches
// from the one to the other in mid-count.
TEST(SimulacionRapida, EveryCounterGivesThePlainWalksFigures) {
  std::mt19937 g(20261212);
  const int posiciones = prueba::RecuentoCompleto() ? 20000 : 2000;
  int64_t secuencias = 0;
  int cambiaron = 0;
  for (int n = 0; n < posiciones; ++n) {
    const PosicionSimulada p = PosicionAlAzar(g, 5, n % 10 == 0 ? 6 : 4);
    const RecuentoSimulacion llano = CuentaSecuenciasLlano(p);
    ASSERT_TRUE(prueba::MismoRecuento(llano, CuentaSecuenciasRecorrido(p))) << n;
    ASSERT_TRUE(prueba::MismoRecuento(llano, CuentaSecuenciasPorNiveles(p))) << n;
    MedidaRecuento medida;
    ASSERT_TRUE(prueba::MismoRecuento(llano, CuentaSecuenciasRapido(p, 40, &medida))) << n;
    cambiaron += medida.PorNiveles;
    secuencias += llano.Total;
  }
  EXPECT_GT(secuencias, 10000);  // the positions are not trivial
  EXPECT_GT(cambiaron, posiciones / 10);
}

// Stock tiles out of every hand, tens and units, every tie rule: positions as
// the count meets them late in a game of two to four seats.
TEST(SimulacionRapida, LargerPositionsCountAlike) {
  std::mt19937 g(5150);
  const int posiciones = prueba::RecuentoCompleto() ? 5000 : 600;
  for (int n = 0; n < posiciones; ++n) {
    const PosicionSimulada p = PosicionAlAzar(g, 5, 7);
    const RecuentoSimulacion llano = CuentaSecuenciasLlano(p);
    ASSERT_TRUE(prueba::MismoRecuento(llano, CuentaSecuenciasPorNiveles(p))) << n;
    ASSERT_TRUE(prueba::MismoRecuento(llano, CuentaSecuenciasRapido(p, 1000))) << n;
  }
}

}  // namespace
}  // namespace tarvelo
