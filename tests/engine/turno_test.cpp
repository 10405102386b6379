// The turn loop from a position on the table: draws, passes, the stops for
// Continue, the human's click and end choice, the Tutor feedback, the
// network play wait and message, the recovery file, nested games.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "mesa_preparada.h"

namespace tarvelo {
namespace {

using prueba::Guion;

// Seats 3 and 4 seated. Seat 3 has led 6-5 (end 1 shows 5, end 2 shows 6);
// seat 4 is to play next; the stock holds 3-3, 6-2, 2-1 (2-1 is drawn first).
// Seat 3 still holds 5-3 and 3-1.
class Turno : public prueba::MesaPreparada<> {
protected:
    // Empty by default, so a test that sets nothing lets the first stop go by with no checks; the
    // hook tests for that before calling it.
    std::function<void(Contexto&)> alParar;  // run at the first stop for Continue
    // Doubles as proof that the stop was reached: the checks inside alParar count for nothing if
    // it never runs, so tests assert this flag after the loop returns.
    bool parado = false;

    // Leaves the game just after play 1. The loop moves on from the seat and play stored here, so
    // JugadorTurno 3 and NumJugada 1 make seat 4 the next to act, with play 2.
    void SetUp() override {
        MesaPreparada::SetUp();
        prueba::PonJugadores(c, 2, 2);
        auto& p = c.partida;
        auto& m = c.mesa;
        p.ControlJugador[3] = 1;
        p.ControlJugador[4] = 1;
        p.PartidaEnJuego = true;
        p.NumMano = 1;
        p.CodigoPartida = "202601151030";
        m.ManoEnJuego = true;
        m.ManoTerminada = false;
        // The third number of a tile is 1 once it is on the table, so the 6-5 seat 3 led stays in
        // its list but can't be played again.
        PonMano(3, {{6, 5, 1}, {5, 3, 0}, {3, 1, 0}});
        PonMano(4, {{0, 0, 0}, {1, 0, 0}});
        // Tiles leave the stock from the highest index down, so FichasMonton is both the count and
        // the slot of the next tile drawn.
        m.Monton[1] = {3, 3};
        m.Monton[2] = {6, 2};
        m.Monton[3] = {2, 1};
        m.FichasMonton = 3;
        // Ends are numbered 1 and 2 and slot 0 is not used. These pips must agree with the record
        // of play 1 below, and a test that changes one has to change the other.
        m.Extremos = {0, 5, 6};
        m.FichasRama = {0, 1, 0};
        m.Jugadas.assign(11, RegJugada{});
        m.Jugadas[1].Jugador = 3;
        m.Jugadas[1].CaraCubre = 6;
        m.Jugadas[1].CaraAbre = 5;
        m.Jugadas[1].Accion = 1;
        m.Jugadas[1].Mixta = -1;
        m.JugadorSalida = 3;
        m.JugadorTurno = 3;
        m.NumJugada = 1;
        // The flag is set before alParar runs, so later passes of the same wait, or later stops,
        // don't run the checks twice. A test that cares about a later stop than the first must
        // install its own hook.
        g.antes = [this](Contexto& cc) {
            if (!cc.flujo.EsperandoContinuar || parado) return false;
            parado = true;
            if (alParar) alParar(cc);
            return false;
        };
    }
    // Forwards to the shared helper so that tests can write tiles as plain lists; the tile given
    // first is the one the scripted click picks.
    void PonMano(int s, std::vector<std::array<std::int16_t, 3>> fichas) { prueba::PonMano(c, s, fichas); }
    // Ends the game from inside the wait, as another game starting would.
    static void Termina(Contexto& cc) {
        // The flag has to fall as well as the button: hiding the button alone ends the wait as a
        // press of Continue does, and the game would play on.
        cc.partida.PartidaEnJuego = false;
        OcultaBotonContinuar(cc);
    }
    // Plays from the position with seat 3 remote, whose computer sends these
    // play messages (`alLlegar` runs then), and stops at seat 4's wait for Continue.
    void Recibe(const std::vector<std::string>& mensajes, std::function<void(Contexto&)> alLlegar = {}) {
        // The hook outlives this call inside g.antes, so it keeps its own copies of the messages
        // and the callback, and its own puesta flag, which is why the lambda is mutable.
        g.antes = [mensajes, alLlegar, puesta = false](Contexto& cc) mutable {
            if (cc.flujo.EsperandoRed && cc.mesa.JugadorTurno == 3) {
                // The wait passes here many times; the messages are queued at the first pass only,
                // after alLlegar has seen the state of the wait with nothing received yet.
                if (!puesta) {
                    if (alLlegar) alLlegar(cc);
                    // Callers give the text from the message number on. In "0602521", 06 is the
                    // play message, 02 the play number, 5 the pip laid against the chain, 2 the
                    // pip left open and 1 the end.
                    for (const auto& m : mensajes) RecibeMensajeRed(cc, 3, "TRV46" + m);
                }
                puesta = true;
                return true;
            }
            // Seat 4's wait shows that seat 3's play was accepted and the turn moved on; ending
            // here keeps that play the last one in the records.
            if (cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 4) {
                Termina(cc);
                return true;
            }
            return false;
        };
        DesarrollaPartida(c);
    }
};

// Seat 4 holds 0-0 and 1-0 against ends 5 and 6. It draws 2-1 as play 2, which doesn't fit, then
// 6-2 as play 3, which does. The stop therefore comes at play 4, with one tile in the stock, 2 + 2
// = 4 in the hand and 3 as the last play recorded.
TEST_F(Turno, DrawsOneRecordPerTileUntilATileFits) {
    alParar = [](Contexto& cc) {
        EXPECT_EQ(cc.mesa.JugadorTurno, 4);
        EXPECT_EQ(cc.mesa.NumJugada, 4);
        EXPECT_EQ(cc.mesa.Jugadas[2].Accion, JugadaRobo);
        EXPECT_EQ(cc.mesa.Jugadas[2].CaraCubre, 2);
        EXPECT_EQ(cc.mesa.Jugadas[3].Accion, JugadaRobo);
        EXPECT_EQ(cc.mesa.Jugadas[3].CaraCubre, 6);
        EXPECT_EQ(cc.mesa.FichasMonton, 1);
        EXPECT_EQ(cc.mesa.FichasEnMano[4], 4);
        EXPECT_EQ(cc.mesa.UltimaJugadaGrabada, 3);
        Termina(cc);
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(parado);
    EXPECT_EQ(c.headless->Cuenta("AnimaRobo"), 2);
}

// With three tiles in the stock and two that must stay, just one can be drawn. The 2-1 fits
// neither end, so play 2 is the draw and play 3 the pass.
TEST_F(Turno, DrawsStopAtTheTilesThatMustStayAndThePassFollowsWithoutAStop) {
    c.partida.RemanentesMonton = 2;
    alParar = [](Contexto& cc) {
        // Seat 3 is in turn: seat 4 drew one tile and passed.
        EXPECT_EQ(cc.mesa.JugadorTurno, 3);
        EXPECT_EQ(cc.mesa.Jugadas[2].Accion, JugadaRobo);
        EXPECT_EQ(cc.mesa.Jugadas[3].Accion, JugadaPase);
        EXPECT_EQ(cc.mesa.Jugadas[3].Jugador, 4);
        EXPECT_EQ(cc.mesa.FichasMonton, 2);
        Termina(cc);
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(parado);
}

// All three tiles must stay, so seat 4 can't draw and has no candidate. The option makes the loop
// stop on that seat, where the test above shows the pass going by without a stop.
TEST_F(Turno, PararTambienSiPasaStopsAHumanWithoutAPlay) {
    c.partida.RemanentesMonton = 3;
    c.partida.PararSiPasa = true;
    alParar = [](Contexto& cc) {
        EXPECT_EQ(cc.mesa.JugadorTurno, 4);
        EXPECT_EQ(cc.eleccion.NumOpciones, 0);
        EXPECT_EQ(cc.flujo.ModoEspera, 1);
        Termina(cc);
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(parado);
    EXPECT_EQ(c.headless->De("DibujaBotonContinuar").at(0).argumentos[0], "1");
}

// The first field is the option under test, the second whether the first stop is expected at seat
// 4, the computer, and not at seat 3.
struct CasoPausa {
    bool pausaEntreJugadas;
    bool paraEnComputadora;
};

class TurnoComputadora : public Turno, public ::testing::WithParamInterface<CasoPausa> {};

TEST_P(TurnoComputadora, ComputerPlayWaitsHalfASecondOrForContinue) {
    c.partida.ControlJugador[4] = 2;
    c.partida.PausaEntreJugadas = GetParam().pausaEntreJugadas;
    std::int16_t paradoEn = 0;
    alParar = [&](Contexto& cc) {
        paradoEn = cc.mesa.JugadorTurno;
        Termina(cc);
    };
    DesarrollaPartida(c);
    // Without the pause between plays seat 4 (a computer) plays after Pausa(500)
    // and the loop stops only at seat 3, a person.
    EXPECT_EQ(paradoEn, GetParam().paraEnComputadora ? 4 : 3);
    int pausas500 = 0;
    for (const auto& l : c.headless->De("Pausa")) pausas500 += l.argumentos[0] == "500";
    // The two ways of slowing a computer's play exclude each other: a stop for Continue takes the
    // place of the half second. The game ends at the first stop, so no later play can add to the
    // count.
    EXPECT_EQ(pausas500, GetParam().paraEnComputadora ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Pausa, TurnoComputadora, ::testing::Values(CasoPausa{false, false}, CasoPausa{true, true}));

// Ends are 5 and 6, so 6-5 goes on either. The script answers end 2: the 6 covers the 6 and leaves
// 5 open, while end 1 keeps its 5, hence 5 at both ends. The second tile in the hand matters, as a
// last tile is placed without asking.
TEST_F(Turno, ClickedTileThatFitsBothEndsAsksForTheEnd) {
    PonMano(4, {{6, 5, 0}, {0, 0, 0}});
    g.clicaFichas = true;
    g.lado = 2;
    alParar = [](Contexto& cc) {
        if (cc.mesa.JugadorTurno != 3) return;
        EXPECT_EQ(cc.mesa.Jugadas[2].Accion, 2);
        EXPECT_EQ(cc.mesa.Jugadas[2].CaraCubre, 6);
        EXPECT_EQ(cc.mesa.Jugadas[2].CaraAbre, 5);
        EXPECT_EQ(cc.mesa.Extremos[1], 5);
        EXPECT_EQ(cc.mesa.Extremos[2], 5);
        Termina(cc);
    };
    parado = false;
    // Replaces the fixture's hook, which would use up its single run at seat 4's own stop, before
    // the tile is laid. This one waits for seat 3, when play 2 is complete.
    g.antes = [this](Contexto& cc) {
        if (cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 3 && !parado) {
            parado = true;
            alParar(cc);
            return true;
        }
        return false;
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(parado);
    EXPECT_EQ(c.headless->Cuenta("ColocaFlechasExtremos"), 1);
}

// The single tile is stored as 5-6 and still goes on end 2 with its 6 laid against the chain, so
// the pips are turned as the end requires.
TEST_F(Turno, LastTileThatFitsBothEndsGoesOnEndTwoWithoutAsking) {
    PonMano(4, {{5, 6, 0}});
    g.clicaFichas = true;
    bool cerrada = false;
    // The hand ends with this play, so no later stop would show it; the checks hang on the
    // end-of-hand message instead. Ending the game there prevents another hand from being dealt.
    c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string&) {
        if (titulo != "Final de este juego" || cerrada) return;
        cerrada = true;
        EXPECT_EQ(cc.headless->Cuenta("ColocaFlechasExtremos"), 0);
        EXPECT_EQ(cc.mesa.Jugadas[2].Accion, 2);
        EXPECT_EQ(cc.mesa.JugadorGanadorMano, 4);
        Termina(cc);
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(cerrada);
}

TEST_F(Turno, AClickedOpeningTileIsOrientedBySeat) {
    auto& m = c.mesa;
    PonMano(4, {{2, 5, 0}, {0, 0, 0}});
    // An opening needs the whole table undone: both ends without a pip, empty branches and no
    // records. Play 0 with seat 3 stored as the last in turn makes seat 4 open with play 1.
    m.Extremos = {0, PintaNinguna, PintaNinguna};
    m.FichasRama = {0, 0, 0};
    m.Jugadas.assign(11, RegJugada{});
    m.JugadorSalida = 4;
    m.JugadorTurno = 3;
    m.NumJugada = 0;
    c.partida.NumMano = 2;
    g.clicaFichas = true;
    g.antes = [this](Contexto& cc) {
        if (cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 3 && !parado) {
            parado = true;
            // Seat 4 lays the higher pip against end 2: end 1 shows 2, end 2 shows 5.
            EXPECT_EQ(cc.mesa.Extremos[1], 2);
            EXPECT_EQ(cc.mesa.Extremos[2], 5);
            EXPECT_EQ(cc.mesa.Jugadas[1].CaraCubre, 5);
            Termina(cc);
            return true;
        }
        return false;
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(parado);
}

struct CasoTutor {
    int rango;             // rank of the play made in OrdenPreferencia (0: opening lead)
    bool simulacion;       // the look-ahead ran
    bool pausaYParar;      // "Pausa entre jugadas" and "Parar también si pasa"
    const char* texto;     // "" when nothing is shown
};

// Each row replaces the engine's ranking at seat 4's turn with a made-up one, so the expected text
// depends on the row and not on how the engine would rate the hand.
class TutorValoracion : public Turno, public ::testing::WithParamInterface<CasoTutor> {};

TEST_P(TutorValoracion, NamesTheRankOfTheHumanPlay) {
    const auto caso = GetParam();
    auto& m = c.mesa;
    PonMano(4, {{5, 0, 0}, {5, 1, 0}, {0, 0, 0}});
    c.ajustes.MostrarValoracionFicha = true;
    c.partida.PausaEntreJugadas = caso.pausaYParar;
    c.partida.PararSiPasa = caso.pausaYParar;
    g.clicaFichas = true;  // seat 4 clicks 5-0, candidate (5, 0)
    c.headless->AlElegirJugada = [&](Contexto& cc) {
        // The simple player runs first because the loop needs a real choice for every seat; the
        // tables are then overwritten for seat 4 alone.
        prueba::JugadorSencillo(cc);
        auto& e = cc.eleccion;
        if (cc.mesa.JugadorTurno != 4) return;
        e.NumOpciones = 14;
        // The filler 3-3 is not the tile clicked, so the play is found at the row's rank and
        // nowhere else. Fourteen options keep rank 13 inside the list.
        for (int r = 1; r <= 14; ++r) e.OrdenPreferencia[r] = {0, 3, 3};
        if (caso.rango > 0) e.OrdenPreferencia[caso.rango] = {0, 5, 0};
        e.TablaOpciones[1] = {0, 5, 1};
        // The clicked 5-0 is candidate 2, and its chance is stored at that index, 2. A lookup by
        // rank would read another entry, at 7 for example, and miss the 42,50%.
        e.TablaOpciones[2] = {0, 5, 0};
        e.MejorPorSimulacion = caso.simulacion ? 1 : 0;
        e.ProbGanar[2] = 42.5f;
    };
    alParar = [](Contexto& cc) {
        if (cc.mesa.JugadorTurno == 3) Termina(cc);
    };
    g.antes = [](Contexto& cc) {
        // Seat 3 is a person too. Stopping before it plays keeps a rating of its own from adding a
        // second text to the single one expected.
        if (cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 3) {
            Termina(cc);
            return true;
        }
        return false;
    };
    DesarrollaPartida(c);
    const auto info = c.headless->De("MuestraTextoInfo");
    if (std::string(caso.texto).empty()) {
        EXPECT_TRUE(info.empty());
    } else {
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].argumentos[0], caso.texto);
        EXPECT_EQ(info[0].argumentos[1], "4");
    }
    int pausas800 = 0;
    for (const auto& l : c.headless->De("Pausa")) pausas800 += l.argumentos[0] == "800";
    // The 800 ms pause follows the pause options and not the text: the last row shows nothing and
    // still expects one pause.
    EXPECT_EQ(pausas800, caso.pausaYParar ? 0 : 1);
    (void)m;
}

// Ordinals go up to twelve. At rank 13 that line is left out but the chance of winning still
// follows, so the text begins with its line break; without the look-ahead nothing is left to show.
INSTANTIATE_TEST_SUITE_P(
    Rangos, TutorValoracion,
    ::testing::Values(CasoTutor{1, false, false, "Primera opción del Tutor"},
                      CasoTutor{12, false, false, "Duodécima opción del Tutor"},
                      CasoTutor{7, true, true, "Séptima opción del Tutor\r\nOpciones de ganar: 42,50%"},
                      CasoTutor{13, true, false, "\r\nOpciones de ganar: 42,50%"},
                      CasoTutor{13, false, false, ""}));

TEST_F(Turno, OpeningLeadMatchesTheTutorWhicheverWayItsPipsAreStored) {
    auto& m = c.mesa;
    // Each round plays on a context and script of its own, so the calls logged in the first, where
    // a text is expected, can't be counted in the second, where none is.
    for (const bool igual : {true, false}) {
        Contexto d;
        Guion g2;
        prueba::PreparaMesa(d, g2, carpeta);
        prueba::PonJugadores(d, 2, 2);
        d.ajustes.MostrarValoracionFicha = true;
        d.partida.ControlJugador[4] = 1;
        d.partida.ControlJugador[3] = 1;
        d.partida.PartidaEnJuego = true;
        d.partida.NumMano = 2;
        d.partida.CodigoPartida = "202601151030";
        d.mesa.ManoEnJuego = true;
        d.mesa.Manos[4][1] = {2, 5, 0};
        d.mesa.Manos[4][2] = {6, 6, 0};
        d.mesa.FichasRecibidas[4] = d.mesa.FichasEnMano[4] = 2;
        d.mesa.Manos[3][1] = {1, 1, 0};
        // The received and held counts are set by hand here and must match the slots filled, which
        // start at 1.
        d.mesa.FichasRecibidas[3] = d.mesa.FichasEnMano[3] = 1;
        d.mesa.JugadorSalida = 4;
        d.mesa.JugadorTurno = 3;
        d.mesa.NumJugada = 0;
        g2.clicaFichas = true;  // clicks slot 1, 2-5
        d.headless->AlElegirJugada = [igual](Contexto& cc) {
            prueba::JugadorSencillo(cc);
            // Play 1 is the opening lead, the only one whose choice is forced. Option 1 stands for
            // the clicked tile, stored low pip first as 2-5; option 2 makes the Tutor prefer
            // something else.
            if (cc.mesa.NumJugada == 1) {
                cc.eleccion.NumOpciones = 2;
                cc.eleccion.OpcionElegida = igual ? 1 : 2;
            }
        };
        g2.antes = [](Contexto& cc) {
            if (cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 3) {
                Turno::Termina(cc);
                return true;
            }
            return false;
        };
        DesarrollaPartida(d);
        const auto info = d.headless->De("MuestraTextoInfo");
        if (igual) {
            ASSERT_EQ(info.size(), 1u);
            EXPECT_EQ(info[0].argumentos[0], "Coincide con el Tutor");
        } else {
            EXPECT_TRUE(info.empty());
        }
    }
    (void)m;
}

TEST_F(Turno, EnteredWithoutAnActiveGameClearsTheTableAndTheRecoveryFile) {
    c.partida.PartidaEnJuego = false;
    { std::ofstream(carpeta.ruta / "888888888888.ddt") << "x"; }
    DesarrollaPartida(c);
    EXPECT_FALSE(carpeta.Existe("888888888888"));
    EXPECT_EQ(c.partida.CodigoPartida, "000000000000");
    EXPECT_EQ(c.partida.NumMano, 0);
    // No choice was asked of the engine, so the loop left before any turn began.
    EXPECT_EQ(c.headless->Cuenta("EligeJugada"), 0);
    EXPECT_EQ(c.flujo.EstadoGrabadora, 1);
}

TEST_F(Turno, RemoteSeatPlayComesFromThePeerAndIsRelayedToTheOthers) {
    auto& f = c.flujo;
    f.JuegoEnRed = true;
    f.RolRed = 1;
    c.partida.ControlJugador[4] = 1;
    c.partida.ControlJugador[3] = 3;
    // Client 3 is connected as well, so its absence from the messages sent shows that the play
    // isn't echoed to the computer it came from.
    c.headless->ClientesConectados = {false, true, true, true};
    // Seat 4 led 6-5; seat 3 (remote) is next and holds 5-2 and 6-1.
    PonMano(4, {{6, 5, 1}, {2, 0, 0}, {1, 0, 0}});
    PonMano(3, {{5, 2, 0}, {6, 1, 0}});
    c.mesa.Jugadas[1].Jugador = 4;
    c.mesa.JugadorSalida = 4;
    c.mesa.JugadorTurno = 4;
    // An empty stock keeps draws from taking play numbers, so seat 3's play is number 2, as the
    // message says.
    c.mesa.FichasMonton = 0;
    bool recuperacionDuranteLaEspera = false;
    // A stale play first (dropped), then the awaited one on the wrong end (turned over).
    Recibe({"0601661", "0602522"}, [&](Contexto&) { recuperacionDuranteLaEspera = carpeta.Existe("888888888888"); });
    EXPECT_TRUE(recuperacionDuranteLaEspera);
    EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 3);
    // Ends are 5 and 6. The message asks for 5-2 on end 2, where the 5 doesn't fit, so it goes on
    // end 1, and the relay carries the play as made, ending in 1 and not in 2.
    EXPECT_EQ(c.mesa.Jugadas[2].CaraCubre, 5);
    EXPECT_EQ(c.mesa.Jugadas[2].Accion, 1);
    EXPECT_TRUE(c.flujo.ColaMensajesRed.empty());
    const auto enviados = c.headless->De("EnviaACliente");
    ASSERT_EQ(enviados.size(), 2u);
    EXPECT_EQ(enviados[0].argumentos, (std::vector<std::string>{"1", "TRV460602521"}));
    EXPECT_EQ(enviados[1].argumentos, (std::vector<std::string>{"2", "TRV460602521"}));
}

// Seat 3 (remote) holds 6-2 against ends 2|6: two candidates, (2, 6) on end
// 1 and (6, 2) on end 2, told apart by what they give the play record. It
// also holds 3-2, which goes on end 1 with the 2 laid against it.
class JugadaRecibida : public Turno {
protected:
    // Adds play 2 to the base position: seat 4 laid 5-2 on end 1, covering the 5, so the ends
    // become 2 and 6 and that branch grows to two tiles. Seat 3 is next, with play 3.
    void SetUp() override {
        Turno::SetUp();
        c.flujo.JuegoEnRed = true;
        c.flujo.RolRed = 1;
        c.partida.ControlJugador[3] = 3;
        c.headless->ClientesConectados = {false, true, true, false};
        PonMano(3, {{6, 5, 1}, {6, 2, 0}, {1, 1, 0}, {3, 2, 0}});
        PonMano(4, {{5, 2, 1}, {6, 0, 0}});
        auto& m = c.mesa;
        m.Jugadas[2].Jugador = 4;
        m.Jugadas[2].CaraCubre = 5;
        m.Jugadas[2].CaraAbre = 2;
        m.Jugadas[2].Accion = 1;
        m.Extremos = {0, 2, 6};
        m.FichasRama = {0, 2, 0};
        m.JugadorTurno = 4;
        m.NumJugada = 2;
        m.FichasMonton = 0;
        c.headless->AlElegirJugada = [](Contexto& cc) {
            prueba::JugadorSencillo(cc);
            // Marks candidate 1 with 11 and candidate 2 with 22. The mark ends up in FichaFirme of
            // the play record, which tells which candidate was used even though both are the same
            // tile.
            for (int i = 1; i <= 2; ++i) cc.eleccion.ValoracionOpciones[i][202] = static_cast<std::int16_t>(11 * i);
        };
    }
    std::vector<std::string> Incidencias() const {
        std::vector<std::string> r;
        for (const auto& l : c.headless->De("AnotaIncidenciaRed")) r.push_back(l.argumentos[0]);
        return r;
    }
};

// The message lays the 2 on end 1 and leaves the 6 open, which is candidate (2, 6), mark 11.
// Matching the tile without regard to the order of its pips could take (6, 2) and record 22.
TEST_F(JugadaRecibida, FindsItsCandidateByThePipsInTheOrderPlayed) {
    Recibe({"0603261"});
    const RegJugada& r = c.mesa.Jugadas[3];
    EXPECT_EQ(r.Accion, 1);
    EXPECT_EQ(r.CaraCubre, 2);
    EXPECT_EQ(r.FichaFirme, 11);
    EXPECT_TRUE(Incidencias().empty());
}

TEST_F(JugadaRecibida, ARefusedOrStalePlayIsLogged) {
    // A stale play, then one for this turn whose first pip, the one laid
    // against the chain, meets no end (3-2 is not turned round onto the 6):
    // both are logged and dropped, and the play that follows is made.
    Recibe({"0602621", "0603321", "0603261"});
    // The log keeps the order of arrival, so each entry can be tied to its message. Two entries
    // for three messages also shows that the good play is not logged.
    const auto incidencias = Incidencias();
    ASSERT_EQ(incidencias.size(), 2u);
    EXPECT_NE(incidencias[0].find("0602621"), std::string::npos);
    EXPECT_NE(incidencias[1].find("0603321"), std::string::npos);
    const RegJugada& r = c.mesa.Jugadas[3];
    EXPECT_EQ(r.Accion, 1);
    EXPECT_EQ(r.CaraCubre, 2);
    EXPECT_EQ(r.FichaFirme, 11);
}

// Seat 4 plays 5-0 on end 1 as play 2, which is sent to the administrator as 0602501. Seat 3's
// play 3 is only received, so it must not be sent back or relayed.
TEST_F(Turno, ClientSendsOnlyItsOwnPlays) {
    auto& f = c.flujo;
    f.JuegoEnRed = true;
    f.RolRed = 2;
    c.partida.ControlJugador[3] = 2;  // a computer seat, played by the administrator
    PonMano(4, {{5, 0, 0}, {6, 1, 0}});
    PonMano(3, {{0, 0, 0}, {1, 1, 0}});
    c.mesa.FichasMonton = 0;
    g.clicaFichas = true;
    g.antes = [&](Contexto& cc) {
        // The empty queue is the condition for sending, so the passes of one wait don't pile up
        // copies of the play. Origin 0 is the administrator, from whom a client takes the other
        // seats' plays.
        if (cc.flujo.EsperandoRed && cc.flujo.ColaMensajesRed.empty()) {
            RecibeMensajeRed(cc, 0, "TRV460603001");
            return true;
        }
        // By play 4 both plays under test are in the records; ending here keeps seat 4 from
        // sending a second one.
        if (cc.mesa.NumJugada >= 4) Termina(cc);
        return false;
    };
    DesarrollaPartida(c);
    const auto enviados = c.headless->De("EnviaAlAdministrador");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].argumentos[0], "TRV460602501");
    EXPECT_EQ(c.headless->Cuenta("EnviaACliente"), 0);
    EXPECT_EQ(c.mesa.Jugadas[3].Jugador, 3);
    EXPECT_EQ(c.mesa.Jugadas[3].CaraCubre, 0);
}

TEST_F(Turno, ANestedGameEndsTheOuterLoopWhenItReturns) {
    // The outer game waits for seat 4; a new game starts inside that wait and
    // plays to its end with computer seats.
    bool anidada = false;
    std::size_t llamadasAlVolver = 0;
    g.antes = [&](Contexto& cc) {
        if (!anidada && cc.flujo.EsperandoContinuar) {
            // Set before the new game starts, because that game's loop calls this same hook and
            // would otherwise start yet another game inside its first wait.
            anidada = true;
            cc.partida.ControlJugador[3] = 2;
            cc.partida.ControlJugador[4] = 2;
            ComienzaPartida(cc);
            // Marks the place in the call log where the inner game has returned; whatever comes
            // after it was done by the outer loop on its way out.
            llamadasAlVolver = cc.headless->Llamadas.size();
            return true;
        }
        return false;
    };
    DesarrollaPartida(c);
    ASSERT_TRUE(anidada);
    int finales = 0;
    for (const auto& l : c.headless->De("MuestraMensaje")) finales += l.argumentos[0] == "Final de Partida";
    // One announcement, from the inner game: the outer one was replaced and must not declare an
    // end of its own.
    EXPECT_EQ(finales, 1);
    // Nothing ran in the outer loop after the inner game returned.
    for (std::size_t i = llamadasAlVolver; i < c.headless->Llamadas.size(); ++i)
        EXPECT_NE(c.headless->Llamadas[i].nombre, "EligeJugada");
    EXPECT_FALSE(c.partida.PartidaEnJuego);
}

}  // namespace
}  // namespace tarvelo
