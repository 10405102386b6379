// Game totals, the ranking, and what follows the end of a hand: the next deal
// (with the tie rule for the leader) or the end of the game and its questions.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "engine/reglas_mano.h"
#include "engine/totales.h"
#include "mesa_preparada.h"

namespace tarvelo {
namespace {

class Totales : public prueba::MesaPreparada<> {
protected:
    // Stores the hands from index 1, matching NumMano, which counts from 1. Only the given entries
    // are overwritten: a shorter list after a longer one leaves old results behind, beyond
    // NumMano.
    void Resultados(std::vector<RegResultadoMano> r) {
        for (std::size_t k = 0; k < r.size(); ++k) c.partida.ResultadosMano[k + 1] = r[k];
        c.partida.NumMano = static_cast<std::int16_t>(r.size());
    }
};

// The totals are indexed like TantosAcumulados: 1 and 2 are the pairs in a pairs game, 1 to 4 the
// seats in an individual one, and index 0 stays unused.
struct CasoSuma {
    std::int16_t modo, anotacion, seAnota;
    std::vector<RegResultadoMano> manos;
    std::array<std::int16_t, 5> totales;
};

class SumaTantos : public Totales, public ::testing::WithParamInterface<CasoSuma> {};

TEST_P(SumaTantos, AddsEachHandToItsPairOrSeat) {
    const auto& caso = GetParam();
    c.partida.ModoJuego = caso.modo;
    c.partida.SistemaAnotacion = caso.anotacion;
    c.partida.ParejaQueSeAnota = caso.seAnota;
    Resultados(caso.manos);
    // Under "La pareja perdedora" the points change sides: the 37 won by pair 1 go to total 2 and
    // the 12 won by pair 2 to total 1. In the individual game the winning seat collects, so seat 3
    // gets 20 + 5 = 25.
    SumaTantosManos(c, c.partida.NumMano);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(c.partida.TantosAcumulados[s], caso.totales[s]) << "total " << s;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SumaTantos,
    ::testing::Values(
        // pairs by tens: 37, 12 and 58 won by pair 1 add 4 + 2 + 6
        CasoSuma{1, 1, 1, {{2, 4, 1, 37}, {4, 2, 1, 12}, {1, 4, 1, 58}}, {0, 12, 0, 0, 0}},
        // "La pareja perdedora": the losers score
        CasoSuma{1, 2, 2, {{2, 4, 1, 37}, {4, 1, 2, 12}}, {0, 12, 37, 0, 0}},
        // individual by units, a hand nobody won adds nothing
        CasoSuma{2, 2, 1, {{1, 3, 0, 20}, {3, 0, 0, 0}, {4, 2, 0, 15}, {1, 3, 0, 5}}, {0, 0, 15, 25, 0}},
        // capped at 999
        CasoSuma{2, 2, 1, std::vector<RegResultadoMano>(8, {1, 1, 0, 150}), {0, 999, 0, 0, 0}}));

TEST_F(Totales, IndividualRankingTakesTheLaterSeatOnATie) {
    c.partida.ModoJuego = 2;
    c.partida.SistemaAnotacion = 2;
    prueba::PonJugadores(c, 2, 4);
    // State 2 takes seat 4 out of the ranking: its total becomes -999, and the last place shows
    // seat 0 with -99.
    c.partida.EstadoJugador = {0, 1, 1, 1, 2};
    CalculaValoresDerivados(c);
    Resultados({{1, 1, 0, 30}, {1, 2, 0, 45}, {1, 3, 0, 45}});
    CalculaClasificacion(c, 3);
    // Entries 1 to 4 hold the seats by place and 6 to 9 the points of those places. Seats 2 and 3
    // both have 45, so seat 3 comes first and seat 1 follows with 30.
    EXPECT_EQ(c.partida.Clasificacion, (std::array<std::int16_t, 10>{0, 3, 2, 1, 0, 0, 45, 45, 30, -99}));
    EXPECT_EQ(c.partida.TantosAcumulados[3], -999);
}

// In a pairs game the expected ranking has the four seats at 1 to 4 and just two point values, at
// 6 and 7, one for each pair. Entries 8 and 9 stay at zero.
struct CasoClasificacionParejas {
    std::int16_t seAnota, ganador;
    std::vector<RegResultadoMano> manos;
    std::array<std::int16_t, 10> esperada;
};

class ClasificacionParejas : public Totales, public ::testing::WithParamInterface<CasoClasificacionParejas> {};

// Seats 2 and 4 form pair 1, seats 3 and 1 pair 2, and the partners stay together in that order.
// With 40 against 10 for pair 1 the places read 2, 4, 3, 1; with the points reversed they read 3,
// 1, 2, 4.
TEST_P(ClasificacionParejas, SeatsComeWithTheirPairsPoints) {
    const auto& caso = GetParam();
    c.partida.ModoJuego = 1;
    c.partida.SistemaAnotacion = 2;
    c.partida.ParejaQueSeAnota = caso.seAnota;
    c.partida.GanadorPartida = caso.ganador;
    Resultados(caso.manos);
    CalculaClasificacion(c, c.partida.NumMano);
    EXPECT_EQ(c.partida.Clasificacion, caso.esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ClasificacionParejas,
    ::testing::Values(
        // a game that goes on, pair 1 leading: its seats come first with its points
        CasoClasificacionParejas{1, 0, {{1, 2, 1, 40}, {2, 1, 2, 10}}, {0, 2, 4, 3, 1, 0, 40, 10, 0, 0}},
        CasoClasificacionParejas{1, 0, {{1, 2, 1, 10}, {2, 1, 2, 40}}, {0, 3, 1, 2, 4, 0, 40, 10, 0, 0}},
        // equal totals: pair 2 first
        CasoClasificacionParejas{1, 0, {{1, 2, 1, 10}, {2, 1, 2, 10}}, {0, 3, 1, 2, 4, 0, 10, 10, 0, 0}},
        // finished under "La pareja perdedora": the lower total leads
        CasoClasificacionParejas{2, 1, {{1, 2, 1, 10}, {2, 1, 2, 40}}, {0, 2, 4, 3, 1, 0, 10, 40, 0, 0}}));

// A game whose results reach the target at the end of hand 3.
class FinPartida : public Totales {
protected:
    // Pair 1 has 12 + 20 = 32 points against a target of 30, and pair 2 has 9. The winner on the
    // table must agree with the last stored result, because the end of the game reads the table
    // for the names. Derived tests change single fields after this has run.
    void SetUp() override {
        Totales::SetUp();
        prueba::PonJugadores(c, 1, 4);
        auto& p = c.partida;
        p.PartidaEnJuego = true;
        // The code is year, month, day, hour and minute run together. It also names the file on
        // disk, and the save question shows it as a readable date.
        p.CodigoPartida = "202601151030";
        p.TantosPartida = 30;
        p.LimitePartida = 30;
        p.SistemaAnotacion = 2;
        Resultados({{1, 2, 1, 12}, {2, 1, 2, 9}, {3, 4, 1, 20}});
        c.mesa.ParejaGanadoraMano = 1;
        c.mesa.JugadorGanadorMano = 4;
        c.mesa.ManoTerminada = true;
    }
};

TEST_F(FinPartida, GuardarKeepsTheFinishedGameOnDisk) {
    // The queued answer true stands for the Guardar button, and false for Borrar.
    c.headless->Respuestas = {true};
    ContinuaTrasFinDeMano(c);
    EXPECT_FALSE(c.partida.PartidaEnJuego);
    const auto fin = Mensajes("Final de Partida");
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_EQ(fin[0].argumentos[1], "Habeis ganado la partida \r\nJugador2 y Jugador4");
    EXPECT_EQ(fin[0].argumentos[2], "2");
    const auto pregunta = Mensajes("Guardar los datos de la partida");
    ASSERT_EQ(pregunta.size(), 1u);
    EXPECT_EQ(pregunta[0].argumentos[1],
              "¿Desea guardar la partida que ha finalizado? Si pulsa el  botón  Guardar  se archivará la partida "
              "con el código\r\n\r\n              15 Ene 2026 10:30\r\n\r\nSi pulsa el botón  Borrar, se borrarán "
              "todos los datos de esta partida.");
    EXPECT_EQ(pregunta[0].argumentos[2], "9");
    EXPECT_EQ(pregunta[0].argumentos[3], "3");
    EXPECT_EQ(pregunta[0].argumentos[4], "2180");
    EXPECT_EQ(c.partida.GanadorPartida, 1);
    EXPECT_EQ(c.partida.FechaFinPartida, "202601151030");
    ASSERT_TRUE(carpeta.Existe("202601151030"));
    // A fresh context is used for reading back, so the values checked below can come only from the
    // file and not from the game still in memory.
    Contexto leido;
    leido.ajustes.RutaDatos = carpeta.Texto();
    CargaPartida(leido, "202601151030", true);
    EXPECT_FALSE(leido.partida.PartidaEnJuego);
    EXPECT_EQ(leido.partida.GanadorPartida, 1);
    EXPECT_EQ(leido.partida.FechaFinPartida, "202601151030");
    EXPECT_EQ(leido.partida.ResultadosMano[3], (RegResultadoMano{3, 4, 1, 20}));
}

TEST_F(FinPartida, BorrarDeletesTheGameFile) {
    c.headless->Respuestas = {false};
    c.partida.TituloPartida = "Final de liga";
    ContinuaTrasFinDeMano(c);
    const auto pregunta = Mensajes("Guardar los datos de la partida");
    ASSERT_EQ(pregunta.size(), 1u);
    // The title goes on its own line in parentheses, between the date and the blank line that
    // precedes the explanation of Borrar. A game without a title has no such line.
    EXPECT_NE(pregunta[0].argumentos[1].find("10:30\r\n" + CentraEntreParentesis("Final de liga") + "\r\n\r\n"),
              std::string::npos);
    EXPECT_FALSE(carpeta.Existe("202601151030"));
}

TEST_F(FinPartida, AFailedDeleteOnBorrarIsReported) {
    c.headless->Respuestas = {false};
    // The hook runs while the question is on screen, that is, after the game file was written and
    // before the answer leads to the delete. Other messages pass through it too, hence the check
    // on the title.
    c.headless->AlMostrarMensaje = [&](Contexto&, const std::string& titulo, const std::string&) {
        if (titulo != "Guardar los datos de la partida") return;
        // Something that cannot be removed as a file now stands in its place.
        const auto ruta = carpeta.ruta / "202601151030.ddt";
        std::filesystem::remove(ruta);
        // The directory needs an entry inside, because an empty one could be removed just like a
        // file and the delete would then succeed.
        std::filesystem::create_directories(ruta / "x");
    };
    ContinuaTrasFinDeMano(c);
    const auto aviso = Mensajes("Error FC en el borrado de la partida");
    ASSERT_EQ(aviso.size(), 1u);
    EXPECT_EQ(aviso[0].argumentos[1], "FC ERROR 75");
}

TEST_F(FinPartida, IndividualWinnerIsNamed) {
    prueba::PonJugadores(c, 2, 4);
    c.mesa.JugadorGanadorMano = 3;
    // One hand with 31 points reaches the target of 30. The second and third hands stored by SetUp
    // are still in the array, but NumMano is now 1 and they are not added.
    Resultados({{1, 3, 0, 31}});
    ContinuaTrasFinDeMano(c);
    EXPECT_EQ(Mensajes("Final de Partida").at(0).argumentos[1], "Ha ganado la partida Jugador3");
    EXPECT_EQ(c.partida.GanadorPartida, 3);
}

// The line count is the second argument of the message: 2 for a pair, whose names follow a line
// break, and 1 for a single player. The winner is a pair number in mode 1 and a seat in mode 2.
struct CasoGanadorPartida {
    std::int16_t modo, seAnota;
    std::vector<RegResultadoMano> manos;
    std::int16_t parejaUltima, jugadorUltimo;
    const char* texto;
    std::int16_t lineas, ganador;
};

class GanadorPartida : public FinPartida, public ::testing::WithParamInterface<CasoGanadorPartida> {};

// The message names the winner of the last hand, whoever's total reached the target.
TEST_P(GanadorPartida, TheLastHandsWinnerIsNamed) {
    const auto& caso = GetParam();
    prueba::PonJugadores(c, caso.modo, 4);
    c.partida.ParejaQueSeAnota = caso.seAnota;
    Resultados(caso.manos);
    // In the first row the 12 + 20 = 32 points go to total 1, yet the last hand was won by pair 2,
    // so its players are named and GanadorPartida is 2.
    c.mesa.ParejaGanadoraMano = caso.parejaUltima;
    c.mesa.JugadorGanadorMano = caso.jugadorUltimo;
    ContinuaTrasFinDeMano(c);
    const auto fin = Mensajes("Final de Partida");
    ASSERT_EQ(fin.size(), 1u);
    // The wording depends on who won: seat 4 is addressed directly, alone ("has ganado") or with
    // its partner in seat 2 ("Habeis ganado"), while other winners are spoken of in the third
    // person.
    EXPECT_EQ(fin[0].argumentos[1], caso.texto);
    EXPECT_EQ(fin[0].argumentos[2], std::to_string(caso.lineas));
    EXPECT_EQ(c.partida.GanadorPartida, caso.ganador);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GanadorPartida,
    ::testing::Values(
        // "La pareja perdedora": pair 1 reaches the target on the hands pair 2 won
        CasoGanadorPartida{1, 2, {{1, 1, 2, 12}, {2, 3, 2, 20}}, 2, 3, "Han ganado la partida \r\nJugador1 y Jugador3",
                           2, 2},
        CasoGanadorPartida{2, 1, {{1, 4, 0, 31}}, 0, 4, "Jugador4, has ganado la partida.", 1, 4}));

// With an archived game open and modified, the usual save question must not appear as well, or the
// player would be asked twice about the same data.
TEST_F(FinPartida, ArchivedCopyIsSettledByTheArchivedGameQuestion) {
    c.partida.PartidaArchivadaAbierta = true;
    c.partida.PartidaArchivadaModificada = true;
    c.partida.CodigoPartidaOriginal = "202001011200";
    c.headless->Respuestas = {true};
    ContinuaTrasFinDeMano(c);
    EXPECT_TRUE(Mensajes("Guardar los datos de la partida").empty());
    EXPECT_EQ(Mensajes("Modificar partida archivada").size(), 1u);
}

TEST_F(FinPartida, BelowTheTargetTheNextHandIsDealt) {
    // With 32 points and a limit of 100 the game goes on: the same call that would end it saves
    // the file and deals hand 4 instead.
    c.partida.TantosPartida = c.partida.LimitePartida = 100;
    c.mesa.JugadorSalida = 3;
    ContinuaTrasFinDeMano(c);
    EXPECT_TRUE(c.partida.PartidaEnJuego);
    EXPECT_EQ(c.partida.NumMano, 4);
    EXPECT_TRUE(c.mesa.ManoEnJuego);
    EXPECT_TRUE(carpeta.Existe("202601151030"));  // saved before the deal
    EXPECT_EQ(c.partida.TantosAcumulados[1], 32);
}

struct CasoEmpateNulo {
    std::int16_t turnoSalida, salidaSiEmpate, esperado;
};

class SalidaTrasEmpate : public FinPartida, public ::testing::WithParamInterface<CasoEmpateNulo> {};

// The leader was seat 3. SalidaSiEmpate 1 keeps the lead there and 2 passes it to the next seat,
// 4, with the same outcome under the TurnoSalida values tried.
TEST_P(SalidaTrasEmpate, HandNobodyWonLeadsAgainOrMovesOn) {
    const auto caso = GetParam();
    c.partida.TantosPartida = c.partida.LimitePartida = 100;
    c.partida.SentidoJuego = 1;
    // The direction must be set before this call, since the step from one seat to the next is
    // derived from it.
    CalculaValoresDerivados(c);
    c.partida.TurnoSalida = caso.turnoSalida;
    c.partida.SalidaSiEmpate = caso.salidaSiEmpate;
    c.mesa.JugadorSalida = 3;
    c.mesa.EmpateNulo = true;
    // SetUp left a winner on the table, so seat and pair are both cleared to match a hand that
    // nobody won.
    c.mesa.JugadorGanadorMano = 0;
    c.mesa.ParejaGanadoraMano = 0;
    ContinuaTrasFinDeMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(Reglas, SalidaTrasEmpate,
                         ::testing::Values(CasoEmpateNulo{1, 1, 3}, CasoEmpateNulo{1, 2, 4}, CasoEmpateNulo{3, 1, 3},
                                           CasoEmpateNulo{4, 1, 3}, CasoEmpateNulo{5, 2, 4}));

// A network administrator's change held since the deal: the hand is totalled and the
// game's end checked under the rules in force; then, the game going on, the change holds,
// is sent once, and the tied hand's leader steps back and forward in one direction.
TEST_F(FinPartida, AChangeHeldOnANetworkAdministratorHoldsOnceTheHandIsTotalled) {
    struct Caso {
        const char* caso;
        std::int16_t tantos, tantosElegidos, sentidoElegido;
        bool termina;
    };
    const Caso casos[] = {
        {"the target in force is reached", 30, 100, 2, true},
        {"a lower target chosen waits", 100, 30, 2, false},
        {"the direction turned", 100, 100, 1, false},
    };
    for (const auto& caso : casos) {
        // The framework has already run SetUp once; it runs again for each case because continuing
        // the game changes the totals, the hand number and the rules in force.
        SetUp();
        c.flujo.JuegoEnRed = true;
        c.flujo.RolRed = 1;
        auto& p = c.partida;
        p.TantosPartida = p.LimitePartida = caso.tantos;
        p.SentidoJuego = 2;
        p.TurnoSalida = 1;
        p.SalidaSiEmpate = 1;
        CalculaValoresDerivados(c);
        c.mesa.JugadorSalida = 3;
        c.mesa.EmpateNulo = true;
        // Both halves start as the rules in force, so the fields altered below are the only
        // differences and hence the only rules the change carries.
        CambioReglas cambio{ReglasDe(p), ReglasDe(p)};
        cambio.Despues.TantosPartida = caso.tantosElegidos;
        cambio.Despues.SentidoJuego = caso.sentidoElegido;
        cambio.Despues.PrimeraMano = 3;
        p.ReglasRetenidas = cambio;
        // Clears the recorded calls, so that the count of configurations sent belongs to this case
        // alone.
        c.headless->Llamadas.clear();
        ContinuaTrasFinDeMano(c);
        // In the second case the 32 points already exceed the chosen target of 30, but the end is
        // checked against 100, still in force. The game goes on, and 30 applies from then on. In
        // the first case 32 reaches 30 and the game ends, although 100 had been chosen.
        EXPECT_EQ(p.PartidaEnJuego, !caso.termina) << caso.caso;
        EXPECT_EQ(p.TantosPartida, caso.termina ? caso.tantos : caso.tantosElegidos) << caso.caso;
        EXPECT_EQ(p.LimitePartida, p.TantosPartida) << caso.caso;
        EXPECT_EQ(p.SentidoJuego, caso.termina ? 2 : caso.sentidoElegido) << caso.caso;
        EXPECT_EQ(c.headless->De("EnviaConfiguracionRed").size(), caso.termina ? 0u : 1u) << caso.caso;
        // The first-hand rule waits for the next game.
        EXPECT_NE(p.PrimeraMano, 3) << caso.caso;
        // The change stays held after its other rules have been applied, because PrimeraMano is
        // still pending. The assertion stops the test before an empty optional is read.
        ASSERT_TRUE(p.ReglasRetenidas) << caso.caso;
        EXPECT_EQ(p.ReglasRetenidas->Despues.PrimeraMano, 3) << caso.caso;
        if (!caso.termina) {
            // Seat 3 led the tied hand and must lead again. If the direction turned between the
            // step back and the step forward, the two would not cancel out and another seat would
            // lead.
            EXPECT_EQ(c.mesa.JugadorSalida, 3) << caso.caso;
        }
    }
}

// A held change puts in force only the rules it changed: a rule changed since by other
// means keeps its new value.
TEST_F(Totales, AHeldChangePutsOnlyItsOwnRulesInForce) {
    auto& p = c.partida;
    p.TantosPartida = p.LimitePartida = 100;
    p.GanadorSiEmpate = 1;
    p.SentidoJuego = 2;
    // The change is recorded while GanadorSiEmpate is 1 and SentidoJuego is 2, the same in both
    // halves. Only the target differs, so the later values 3 and 1 must survive; copying the whole
    // second half would undo them.
    CambioReglas cambio{ReglasDe(p), ReglasDe(p)};
    cambio.Despues.TantosPartida = 50;
    p.ReglasRetenidas = cambio;
    p.GanadorSiEmpate = 3;
    p.SentidoJuego = 1;
    p.PasoSentido = 1;
    EXPECT_TRUE(AplicaReglasRetenidas(c, false));
    EXPECT_EQ(p.TantosPartida, 50);
    EXPECT_EQ(p.LimitePartida, 50);
    EXPECT_EQ(p.GanadorSiEmpate, 3);
    EXPECT_EQ(p.SentidoJuego, 1);
    EXPECT_EQ(p.PasoSentido, 1);
    // Nothing is left pending here, so the held change is dropped, unlike one that still carries a
    // first-hand rule.
    EXPECT_FALSE(p.ReglasRetenidas);
}

// Under "Tantos más la salida" the limit a held change leaves counts the first hand that
// scored among those ended, in tens under "Por decenas", whatever TantosSalida held (0
// in a game file read at its first hand); the hand on the table does not count.
TEST_F(Totales, AHeldChangeOfThePointsKeepsTheFirstHandsPointsInTheLimit) {
    const struct {
        const char* caso;
        std::int16_t anotacion, mano;
        bool manoEnJuego;
        std::vector<RegResultadoMano> manos;
        std::int16_t salida, limite;
    } casos[] = {
        {"end of the first hand", 2, 1, false, {{1, 2, 1, 45}}, 45, 60},
        {"by tens", 1, 1, false, {{1, 2, 1, 45}}, 5, 20},
        {"first hand without a score", 2, 2, false, {{1, 0, 0, 0}, {2, 1, 2, 12}}, 12, 27},
        {"its hand still on", 2, 1, true, {{1, 2, 1, 45}}, 0, 15},
        {"second hand on", 2, 2, true, {{1, 2, 1, 45}, {2, 1, 2, 12}}, 45, 60},
    };
    for (const auto& caso : casos) {
        auto& p = c.partida;
        p.PartidaEnJuego = true;
        p.SistemaAnotacion = caso.anotacion;
        p.TantosMasSalida = true;
        p.TantosPartida = 5;
        p.TantosSalida = 0;
        p.LimitePartida = 5;
        // Resultados does not clear entries beyond its list, so results of the previous case would
        // otherwise remain.
        p.ResultadosMano = {};
        Resultados(caso.manos);
        p.NumMano = caso.mano;
        // This flag decides whether hand NumMano counts as ended. The first and fourth rows have
        // the same single hand of 45 and differ only here, which gives a limit of 60 in one and 15
        // in the other.
        c.mesa.ManoEnJuego = caso.manoEnJuego;
        c.mesa.NumJugada = 20;
        CambioReglas cambio{ReglasDe(p), ReglasDe(p)};
        cambio.Despues.TantosPartida = 15;
        p.ReglasRetenidas = cambio;
        AplicaReglasRetenidas(c, false);
        EXPECT_EQ(p.TantosPartida, 15) << caso.caso;
        EXPECT_EQ(p.TantosSalida, caso.salida) << caso.caso;
        // The limit is the new target plus the first scoring hand: 15 + 45 = 60 by units, and 15 +
        // 5 = 20 by tens, where 45 counts as 5. A first hand without a score is passed over, so
        // the 12 of the second gives 27.
        EXPECT_EQ(p.LimitePartida, caso.limite) << caso.caso;
    }
}

}  // namespace
}  // namespace tarvelo
