// The whole choice of play on seeded random hands: always a legal play for
// every level band and character, the Tutor at level 100, determinism, and
// the entry paths (opening lead, no candidate, one last tile).
#include "computer_player/eleccion.h"

#include "mesa_prueba.h"
#include "engine/contexto.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using prueba::PonExtremos;
using prueba::PonMano;
using prueba::PreparaMesa;

// One table set-up for the random hands. The seats times the tiles may not pass 28, the size of
// the set: {2, 3, 9} deals 27 and leaves one in the stock.
struct Mesa {
  int modo;
  int jugadores;
  int fichas;
};

// Deals a hand at random: no tile can be drawn (the stock keeps what is left).
void Reparte(Contexto& c, std::mt19937& g, const Mesa& mesa) {
  // Every draw from g happens in a fixed order, so one more or one fewer changes the hands that
  // all the seeds give.
  PreparaMesa(c, mesa.modo, g() % 2 ? 1 : -1, mesa.jugadores);
  std::vector<std::pair<int, int>> fichas;
  for (int a = 0; a <= 6; ++a) {
    // With b never above a, the 28 tiles come out once each. The coin toss only turns the halves
    // round, so the choice also meets tiles stored as 2/5 instead of 5/2.
    for (int b = 0; b <= a; ++b) fichas.push_back(g() % 2 ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  std::shuffle(fichas.begin(), fichas.end(), g);
  // k runs on from the deal into the stock. With two seats of seven it stands at 14 after the
  // deal, and tiles 14 to 27 go to the stock.
  std::size_t k = 0;
  for (int p = 1; p <= mesa.jugadores; ++p) {
    for (int s = 1; s <= mesa.fichas; ++s, ++k) {
      c.mesa.Manos[p][s] = CasillaMano{static_cast<std::int16_t>(fichas[k].first),
                                       static_cast<std::int16_t>(fichas[k].second), FichaEnMano};
    }
    c.mesa.FichasRecibidas[p] = static_cast<std::int16_t>(mesa.fichas);
    c.mesa.FichasEnMano[p] = static_cast<std::int16_t>(mesa.fichas);
  }
  // Must be taken before the loop below, which moves k up to 28.
  c.mesa.FichasMonton = static_cast<std::int16_t>(28 - k);
  c.partida.RemanentesMonton = c.mesa.FichasMonton;
  for (int m = 1; k < 28; ++k, ++m) {
    c.mesa.Monton[m] = CasillaMonton{static_cast<std::int16_t>(fichas[k].first),
                                     static_cast<std::int16_t>(fichas[k].second)};
  }
  c.partida.GanadorSiEmpate = static_cast<std::int16_t>(1 + g() % 3);
  c.partida.SistemaAnotacion = static_cast<std::int16_t>(1 + g() % 2);
  c.partida.FichasPorJugador = static_cast<std::int16_t>(mesa.fichas);
  c.partida.NumMano = 2;
  c.mesa.Jugadas = std::vector<RegJugada>(11);
  c.mesa.NumJugada = 0;
  c.mesa.Extremos = {0, PintaNinguna, PintaNinguna};
  c.mesa.FichasRama = {};
  c.mesa.ManoTerminada = false;
  c.mesa.AzarMano = static_cast<std::int16_t>(g() % 100);
  std::int16_t salida = static_cast<std::int16_t>(1 + g() % mesa.jugadores);
  c.mesa.JugadorSalida = salida;
  // Steps back one seat from the lead, because JuegaMano begins each turn with AvanzaTurno, which
  // then lands on the leader as play 1.
  RetrocedeJugador(c, salida);
  c.mesa.JugadorTurno = salida;
}

bool PuedeJugar(const Contexto& c, int p) {
  // Goes over the slots received, not the tiles left: a tile already laid keeps its slot and is
  // told apart only by its state.
  for (int s = 1; s <= c.mesa.FichasRecibidas[p]; ++s) {
    const CasillaMano& f = c.mesa.Manos[p][s];
    if (f.Estado != FichaEnMano) continue;
    for (int e = 1; e <= 2; ++e) {
      if (f.PintaA == c.mesa.Extremos[e] || f.PintaB == c.mesa.Extremos[e]) return true;
    }
  }
  return false;
}

bool TieneEnMano(const Contexto& c, int p, int a, int b) {
  for (int s = 1; s <= c.mesa.FichasRecibidas[p]; ++s) {
    const CasillaMano& f = c.mesa.Manos[p][s];
    // Either order of the halves matches, since a choice names first the half that covers the end,
    // whichever way the tile is stored.
    if (f.Estado == FichaEnMano && ((f.PintaA == a && f.PintaB == b) || (f.PintaA == b && f.PintaB == a))) return true;
  }
  return false;
}

// The choice just made is a legal play of the seat in turn.
void CompruebaLegal(const Contexto& c, const std::string& donde) {
  const EstadoMesa& m = c.mesa;
  const int p = m.JugadorTurno;
  // The lead has no end to match, so only holding the tile and side 1 can be checked.
  if (m.NumJugada == 1) {
    EXPECT_TRUE(TieneEnMano(c, p, m.PintaJugada1, m.PintaJugada2)) << donde;
    EXPECT_EQ(m.LadoElegido, 1) << donde;
    return;
  }
  // PuedeJugar works out from the hand and the ends whether a play exists, independently of the
  // candidate list. Side 9 is the pass.
  if (!PuedeJugar(c, p)) {
    EXPECT_EQ(c.eleccion.NumOpciones, 0) << donde;
    EXPECT_EQ(m.LadoElegido, 9) << donde;
    return;
  }
  ASSERT_GE(c.eleccion.OpcionElegida, 1) << donde;
  ASSERT_LE(c.eleccion.OpcionElegida, c.eleccion.NumOpciones) << donde;
  EXPECT_TRUE(TieneEnMano(c, p, m.PintaJugada1, m.PintaJugada2)) << donde;
  // An assertion that stops here, because the side is used as an index into the two ends on the
  // next line.
  ASSERT_TRUE(m.LadoElegido == 1 || m.LadoElegido == 2) << donde;
  EXPECT_EQ(m.Extremos[m.LadoElegido], m.PintaJugada1) << donde;
}

// Plays a hand out with the computer player's choices (or, now and then, a
// random legal candidate, to reach other positions). `cadaTurno` runs after
// every choice, before the play is made.
void JuegaMano(Contexto& c, std::mt19937& g, int desvio,
               const std::function<void(Contexto&)>& cadaTurno) {
  // 120 turns are more than a hand needs. The loop goes on only while some seat can play, so at
  // most three passes separate two plays: 28 x 4 = 112.
  for (int turno = 0; turno < 120; ++turno) {
    AvanzaTurno(c);
    EligeJugada(c);
    cadaTurno(c);
    EstadoMesa& m = c.mesa;
    EstadoEleccion& e = c.eleccion;
    // desvio is a percentage: 25 replaces about one choice in four, 0 none. The lead and forced
    // plays are left as chosen.
    if (m.NumJugada > 1 && e.NumOpciones > 1 && static_cast<int>(g() % 100) < desvio) {
      e.OpcionElegida = static_cast<std::int16_t>(1 + g() % e.NumOpciones);
      m.PintaJugada1 = e.TablaOpciones[e.OpcionElegida][1];
      m.PintaJugada2 = e.TablaOpciones[e.OpcionElegida][2];
      // The first half of a candidate always matches an end, so if it is not end 1 it is end 2.
      // With equal ends this gives 1, which is just as legal.
      m.LadoElegido = m.PintaJugada1 == m.Extremos[1] ? 1 : 2;
    }
    // The lead covers nothing, so its first half is set as end 2 here, before the play is
    // registered and applied on side 1.
    if (m.NumJugada == 1) m.Extremos[2] = m.PintaJugada1;
    RegistraJugada(c);
    AplicaJugada(c, 1);
    if (m.LadoElegido != 9 && m.FichasEnMano[m.JugadorTurno] == 0) return;
    // Looks for a blocked hand after the play is applied, so that the new ends count. Only seats
    // with state 1 take part, which leaves out the empty ones at smaller tables.
    bool alguien = false;
    for (int p = 1; p <= 4; ++p) {
      if (c.partida.EstadoJugador[p] == 1 && PuedeJugar(c, p)) alguien = true;
    }
    if (!alguien) return;
  }
  ADD_FAILURE() << "the hand did not end";
}

TEST(EligeJugada, AlwaysALegalPlayForEveryLevelBandAndCharacter) {
  const Mesa mesas[] = {{1, 4, 7}, {2, 4, 7}, {2, 3, 9}, {2, 2, 7}};
  // Both sides of each look-ahead threshold: from 40, 60, 80 and 100 it runs with up to two,
  // three, four and five tiles.
  const int niveles[] = {0, 39, 40, 59, 60, 79, 80, 99, 100};
  int elecciones = 0;
  int simuladas = 0;
  for (int caracter = 1; caracter <= 3; ++caracter) {
    for (int nivel : niveles) {
      for (const Mesa& mesa : mesas) {
        // A fixed seed per combination makes a failure repeatable: character 1, level 40 and {2,
        // 3, 9} give 1405. The second hand continues the same generator, so it depends on how the
        // first was played.
        std::mt19937 g(static_cast<unsigned>(1000 * caracter + 10 * nivel + mesa.jugadores + mesa.modo));
        for (int mano = 0; mano < 2; ++mano) {
          Contexto c;
          Reparte(c, g, mesa);
          for (int p = 1; p <= 4; ++p) {
            c.partida.NivelJugador[p] = static_cast<std::int16_t>(nivel);
            c.partida.CaracterJugador[p] = static_cast<std::int16_t>(caracter);
            // Seat 4 is manual and the rest are not, so both kinds of control go through the
            // choice.
            c.partida.ControlJugador[p] = static_cast<std::int16_t>(p == 4 ? 1 : 2);
          }
          JuegaMano(c, g, 25, [&](Contexto& c) {
            ++elecciones;
            if (c.eleccion.MejorPorSimulacion != 0) ++simuladas;
            CompruebaLegal(c, "level " + std::to_string(nivel) + " character " + std::to_string(caracter) +
                                  " seats " + std::to_string(mesa.jugadores) + " play " +
                                  std::to_string(c.mesa.NumJugada));
          });
        }
      }
    }
  }
  // 3 characters, 9 levels, 4 tables and 2 hands make 216 hands. The minimum keeps the test from
  // passing on hands that end at once.
  EXPECT_GT(elecciones, 2000);
  EXPECT_GT(simuladas, 100);  // the look-ahead did run on many of them
}

// Plays a seeded hand and lists every choice.
std::vector<int> Elecciones(unsigned semilla) {
  std::mt19937 g(semilla);
  Contexto c;
  Reparte(c, g, {1, 4, 7});
  for (int p = 1; p <= 4; ++p) c.partida.NivelJugador[p] = 100;
  std::vector<int> v;
  JuegaMano(c, g, 0, [&](Contexto& c) {
    // Packs a play into one number: 3/5 on side 2 is 352. The reason for the override follows it,
    // so a change there shows even when the play is the same.
    v.push_back(100 * c.mesa.PintaJugada1 + 10 * c.mesa.PintaJugada2 + c.mesa.LadoElegido);
    v.push_back(c.eleccion.MotivoCambioEleccion);
  });
  return v;
}

TEST(EligeJugada, Deterministic) {
  for (unsigned semilla : {3u, 17u, 99u}) {
    EXPECT_EQ(Elecciones(semilla), Elecciones(semilla));
  }
}

TEST(EligeJugada, TutorEvaluatesAtLevelOneHundredAndPutsTheLevelBack) {
  int probadas = 0;
  for (unsigned semilla = 1; semilla <= 40 && probadas < 5; ++semilla) {
    std::mt19937 g(semilla);
    Contexto c;
    Reparte(c, g, {1, 4, 7});
    for (int p = 1; p <= 4; ++p) c.partida.NivelJugador[p] = 30;
    JuegaMano(c, g, 0, [&](Contexto& c) {
      const int p = c.mesa.JugadorTurno;
      // Keeps the turns where level 100 could look ahead: five tiles at most and a real choice
      // between candidates.
      if (c.mesa.FichasEnMano[p] > 5 || c.eleccion.NumOpciones < 2 || c.mesa.NumJugada < 5) return;
      EXPECT_EQ(c.eleccion.MejorPorSimulacion, 0);  // level 30 never looks ahead
      c.eleccion.TutorPedido = true;
      EligeJugada(c);
      c.eleccion.TutorPedido = false;
      // The look-ahead also stays off when the best-scored candidate closes (column 204) or has
      // column 110 above zero, so those turns prove nothing.
      if (c.eleccion.ValoracionOpciones[c.eleccion.MejorPorValoracion][204] == 0 &&
          c.eleccion.ValoracionOpciones[c.eleccion.MejorPorValoracion][110] <= 0) {
        EXPECT_NE(c.eleccion.MejorPorSimulacion, 0);
        ++probadas;
      }
      EXPECT_EQ(c.partida.NivelJugador[p], 30);
      // The Tutor's run overwrote the chosen play, and JuegaMano lays whatever is there once this
      // callback returns.
      EligeJugada(c);  // the seat's own choice again, as the turn loop does
    });
  }
  EXPECT_GE(probadas, 5);
}

TEST(EligeJugada, NoCandidatePasses) {
  Contexto c;
  PreparaMesa(c);
  PonMano(c, 4, {{6, 6}, {5, 5}});
  PonMano(c, 1, {{3, 2}});
  PonMano(c, 2, {{1, 0}});
  PonMano(c, 3, {{4, 4}});
  PonExtremos(c, 2, 1);
  c.mesa.JugadorTurno = 4;
  c.mesa.NumJugada = 9;
  c.partida.ControlJugador[4] = 1;  // an analysed turn: the codes reach the options writer
  // This path never reaches the look-ahead, so the old value has to be cleared on the way or it
  // would look like a result of this turn.
  c.eleccion.MejorPorSimulacion = 2;  // left by an earlier run's look-ahead
  EligeJugada(c);
  EXPECT_EQ(c.eleccion.MejorPorSimulacion, 0);
  EXPECT_EQ(c.eleccion.NumOpciones, 0);
  EXPECT_EQ(c.mesa.LadoElegido, 9);
  EXPECT_FALSE(c.eleccion.JugadaPensada);
  const auto codigos = c.headless->De("EscribeOpciones");
  ASSERT_EQ(codigos.size(), 2u);
  EXPECT_EQ(codigos[0].argumentos[0], "300");
  EXPECT_EQ(codigos[1].argumentos[0], "499");
  for (const auto& fila : c.eleccion.ValoracionOpciones) {
    for (std::int16_t v : fila) ASSERT_EQ(v, 0);
  }
  EXPECT_EQ(c.headless->Cuenta("AnimaPensando"), 0);
}

TEST(EligeJugada, ALastTileThatFitsBothEndsIsOneCandidate) {
  Contexto c;
  PreparaMesa(c);
  PonMano(c, 4, {{3, 5}});
  PonMano(c, 1, {{1, 2}});
  PonMano(c, 2, {{6, 4}});
  PonMano(c, 3, {{2, 0}});
  // The tile fits both ends, but being the last it goes out either way, so only the 3 on end 1 is
  // listed.
  PonExtremos(c, 3, 5);
  c.mesa.JugadorTurno = 4;
  c.mesa.NumJugada = 14;
  EligeJugada(c);
  EXPECT_EQ(c.eleccion.NumOpciones, 1);
  EXPECT_EQ(c.eleccion.TablaOpciones[1][1], 3);
  EXPECT_FALSE(c.eleccion.JugadaPensada);
  EXPECT_EQ(c.mesa.PintaJugada1, 3);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
}

TEST(EligeJugada, ThinkingAnimationUnlessRecorderReanalysisOrEndedHand) {
  // Each case gets a fresh context, so the animation count starts at zero, and prepara changes one
  // condition of a position with two candidates. The play counts as thought over in all four.
  auto corre = [](auto prepara) {
    Contexto c;
    PreparaMesa(c);
    PonMano(c, 4, {{3, 1}, {5, 6}, {0, 0}});
    PonMano(c, 1, {{1, 2}});
    PonMano(c, 2, {{5, 4}});
    PonMano(c, 3, {{2, 0}});
    PonExtremos(c, 3, 5);
    c.mesa.JugadorTurno = 4;
    c.mesa.NumJugada = 12;
    prepara(c);
    EligeJugada(c);
    EXPECT_TRUE(c.eleccion.JugadaPensada);
    return c.headless->Cuenta("AnimaPensando");
  };
  EXPECT_EQ(corre([](Contexto&) {}), 1);
  EXPECT_EQ(corre([](Contexto& c) { c.flujo.GrabadoraEncendida = true; }), 0);
  EXPECT_EQ(corre([](Contexto& c) { c.eleccion.ReanalisisPedido = true; }), 0);
  EXPECT_EQ(corre([](Contexto& c) { c.mesa.ManoTerminada = true; }), 0);
}

TEST(EligeJugada, OpeningLeadIsLeftToTheOpeningChoice) {
  std::mt19937 g(5);
  Contexto c;
  Reparte(c, g, {1, 4, 7});
  AvanzaTurno(c);
  ASSERT_EQ(c.mesa.NumJugada, 1);
  c.eleccion.MejorPorSimulacion = 3;  // left by the last hand's look-ahead
  EligeJugada(c);
  EXPECT_EQ(c.eleccion.MejorPorSimulacion, 0);
  // One candidate for each of the seven tiles dealt, as there is no end to restrict them; the
  // score table stays at zero.
  EXPECT_EQ(c.eleccion.NumOpciones, 7);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
  EXPECT_TRUE(TieneEnMano(c, c.mesa.JugadorTurno, c.mesa.PintaJugada1, c.mesa.PintaJugada2));
  for (const auto& fila : c.eleccion.ValoracionOpciones) {
    for (std::int16_t v : fila) ASSERT_EQ(v, 0);
  }
}

}  // namespace
}  // namespace tarvelo
