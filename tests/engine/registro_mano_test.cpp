// Hand record: byte-exact writing against a record laid out by hand, the
// round trip with the rebuilt state, which plays are stored, and the records
// the reader refuses (the loader then treats the hand as missing).
#include "engine/registro_mano.h"

#include <gtest/gtest.h>

#include "archivo_prueba.h"
#include "engine/contexto.h"
#include "engine/mesa.h"

namespace tarvelo {
namespace {

using prueba::Pon;

// Plays 1..n are passes round the table.
void Pases(Contexto& c, int n) {
    for (int v = 1; v <= n; ++v) {
        RegJugada& j = c.mesa.Jugadas[static_cast<std::size_t>(v)];
        j.Jugador = static_cast<std::int16_t>(1 + v % 4);
        j.CaraCubre = j.CaraAbre = 9;
        j.Accion = 9;
    }
}

TEST(RegistroMano, WritesTheLiteralRecordAndReadsItBack) {
    Contexto c;
    prueba::PonManoEjemplo(c);
    ComponeRegistroMano(c);
    const std::string esperado = prueba::RegistroManoEjemplo();
    ASSERT_NO_FATAL_FAILURE(prueba::CompruebaRegistroLiteral(c.partida.RegistroMano, esperado));

    // The reader knows the seats and rules from the general record; the hand,
    // stock and counters in memory are stale and must all be replaced.
    Contexto leido;
    leido.partida = c.partida;
    leido.mesa.FichasRecibidas = {0, 7, 7, 7, 7};
    leido.mesa.FichasEnMano = {0, 3, 3, 3, 3};
    leido.partida.RegistroMano = esperado;
    ASSERT_TRUE(CargaRegistroMano(leido));
    prueba::ExpectManoIgual(leido, c);
    EXPECT_EQ(leido.mesa.GeometriaJugadas.size(), 15u);
}

TEST(RegistroMano, StoresThePlaysMadeSoFar) {
    Contexto c;
    c.mesa.Jugadas.assign(41, RegJugada{});
    Pases(c, 40);
    auto bloque = [&](int v) { return c.partida.RegistroMano.substr(static_cast<std::size_t>(370 + 60 * (v - 1)), 60); };
    const std::string vacio(60, ' ');

    c.mesa.NumJugada = 12;
    c.mesa.ManoEnJuego = true;  // play 12 is being made
    ComponeRegistroMano(c);
    EXPECT_NE(bloque(11), vacio);
    EXPECT_EQ(bloque(12), vacio);

    c.mesa.NumJugada = 30;
    c.mesa.ManoEnJuego = false;  // the hand has ended at play 30
    ComponeRegistroMano(c);
    EXPECT_NE(bloque(30), vacio);
    EXPECT_EQ(bloque(31), vacio);
}

TEST(RegistroMano, AHandBeyondPlay99IsNotReadBackAsAShortOne) {
    Contexto c;
    prueba::PonManoEjemplo(c);
    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    c.mesa.Jugadas.assign(111, RegJugada{});
    Pases(c, 104);  // passes round the table: every block is valid
    c.mesa.NumJugada = 105;
    c.mesa.ManoEnJuego = true;
    ComponeRegistroMano(c);
    EXPECT_EQ(c.partida.RegistroMano.substr(5, 2), "99");
    EXPECT_FALSE(CargaRegistroMano(c));
    EXPECT_EQ(c.mesa.NumJugada, 105);  // nothing committed
}

TEST(RegistroMano, ReadingAHandInPlayLeavesRoomForTenMorePlays) {
    Contexto c;
    prueba::RepartoEnOrden(c);
    c.mesa.Jugadas.assign(12, RegJugada{});
    Pases(c, 11);
    c.mesa.NumJugada = 12;
    c.mesa.ManoEnJuego = true;
    ComponeRegistroMano(c);
    Contexto leido;
    leido.partida.RegistroMano = c.partida.RegistroMano;
    ASSERT_TRUE(CargaRegistroMano(leido));
    ASSERT_EQ(leido.mesa.Jugadas.size(), 23u);  // indices 1..22
    EXPECT_EQ(leido.mesa.Jugadas[11].Accion, 9);
    for (std::size_t v = 12; v <= 22; ++v) EXPECT_EQ(leido.mesa.Jugadas[v], RegJugada{});
    EXPECT_EQ(leido.mesa.UltimaJugadaGrabada, 11);
    EXPECT_FALSE(leido.mesa.ManoTerminada);
}

TEST(RegistroMano, SkipsActionsThreeToSevenWhenRebuilding) {
    Contexto c;
    prueba::PonManoEjemplo(c);
    ComponeRegistroMano(c);
    Pon(c.partida.RegistroMano, 431 + 3, "5");  // play 2, a draw, now action 5
    Pon(c.partida.RegistroMano, 22, "14");      // so its tile is the stock's again
    ASSERT_TRUE(CargaRegistroMano(c));
    EXPECT_EQ(c.mesa.Jugadas[2].Accion, 5);
    EXPECT_EQ(c.mesa.FichasRecibidas[4], 7);  // the draw no longer counts
    EXPECT_EQ(c.mesa.FichasEnMano[4], 6);
}

TEST(RegistroMano, RefusesValuesThatCannotBeUsedSafely) {
    const int play1 = 371, play2 = 431, play3 = 491;
    const std::pair<int, const char*> casos[] = {
        {4, "5"},                  // seat in turn
        {5, "7"},                  // leader
        {6, "-1"},                 // play number
        {6, "60"},                 // 59 stored plays: more than the record holds
        {12, "3"},                 // winning pair
        {13, "9"},                 // winning seat
        {22, "15"},                // stock count
        {46, "-5"},                // AzarMano
        {48, "7"},                 // opening pip
        {50, "4"},                 // closing class
        {ColumnaCasillaMano(1, 1, 1), "8"},
        {ColumnaCasillaMano(2, 3, 3), "2"},  // slot state
        {ColumnaCasillaMonton(14, 2), "7"},
        {play1 + 3, "0"},          // a play without action
        {play2 + 3, "-"},          // reads 0
        {play1, "5"},              // player of a play
        {play1 + 1, "8"},          // covered pip
        {play3 + 30, "29"},        // tile number (field 26)
        {play3 + 34, "30"},        // tile number (field 29)
        {play3 + 37, "99"},        // tile number (field 32)
        {play3 + 54, "15"},        // stock count before the play
        {play3 + 8, "7"},          // ManoGeneral
        {play3 + 52, "6"},         // JugadorAbrioPalo
        {play1, "1"},              // a tile laid by a seat that is not playing
        {play2, "0"},              // a draw by no seat
    };
    for (const auto& [columna, texto] : casos) {
        SCOPED_TRACE(std::to_string(columna) + " '" + texto + "'");
        Contexto c;
        prueba::PonManoEjemplo(c);
        ComponeRegistroMano(c);
        Pon(c.partida.RegistroMano, columna, texto);
        c.mesa.AzarMano = 77;
        EXPECT_FALSE(CargaRegistroMano(c));
        EXPECT_EQ(c.mesa.AzarMano, 77);  // nothing committed
    }
}

// Seat 4, holding 8 slots, draws the 13 tiles the stock still holds: 21 slots, the
// most a hand has. A draw more cannot be kept.
TEST(RegistroMano, RefusesDrawsBeyondTheSlotsOfAHand) {
    Contexto c;
    prueba::PonManoEjemplo(c);
    c.mesa.Jugadas.resize(30);
    EstadoMesa& m = c.mesa;
    for (int v = 4; v <= 17; ++v) {
        RegJugada& j = m.Jugadas[static_cast<std::size_t>(v)];
        j.Jugador = 4;
        j.Accion = JugadaRobo;
        j.MontonPrevio = m.FichasMonton;
        const CasillaMonton t = m.FichasMonton > 0 ? m.Monton[static_cast<std::size_t>(m.FichasMonton)] : CasillaMonton{1, 2};
        j.CaraCubre = t.PintaA;
        j.CaraAbre = t.PintaB;
        if (m.FichasMonton == 0) continue;
        m.Manos[4][static_cast<std::size_t>(++m.FichasRecibidas[4])] = {t.PintaA, t.PintaB, FichaEnMano};
        --m.FichasMonton;
    }
    m.NumJugada = 18;
    ComponeRegistroMano(c);
    EXPECT_FALSE(CargaRegistroMano(c));  // 8 + 14 slots > 21

    c.mesa.NumJugada = 17;  // 8 + 13 = 21 still fits
    ComponeRegistroMano(c);
    ASSERT_TRUE(CargaRegistroMano(c));
    EXPECT_EQ(c.mesa.FichasRecibidas[4], 21);
    EXPECT_EQ(c.mesa.FichasEnMano[4], 20);
}

// A tile laid must be one its player holds (in either order, in any slot: the hand
// may have been ordered since), and be laid once; the rebuild tells the play.
TEST(RegistroMano, RefusesATileItsPlayerDoesNotHoldOrLaysASecondTime) {
    struct Caso {
        const char* que;
        int jugada;
        FalloReconstruccion fallo;
        void (*cambia)(EstadoMesa&);
    };
    const Caso casos[] = {
        {"seat 4 lays seat 2's 6/6", 3, FalloReconstruccion::FichaAjena,
         [](EstadoMesa& m) { m.Jugadas[3].CaraAbre = 6; }},
        {"seat 4 lays the 3/2 it has not drawn", 3, FalloReconstruccion::FichaAjena,
         [](EstadoMesa& m) {
             m.Jugadas[2].Accion = JugadaPase;
             m.Manos[4][8] = CasillaMano{};
             m.Jugadas[3].CaraCubre = 2;
             m.Jugadas[3].CaraAbre = 3;
         }},
        {"seat 2 lays its 6/4 again", 4, FalloReconstruccion::FichaRepetida,
         [](EstadoMesa& m) {
             m.Jugadas[4] = m.Jugadas[1];
             m.Jugadas[4].CaraCubre = 4;
             m.Jugadas[4].CaraAbre = 6;
             m.NumJugada = 5;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        Contexto c;
        prueba::PonManoEjemplo(c);
        caso.cambia(c.mesa);
        ParadaReconstruccion parada;
        EXPECT_FALSE(ReconstruyeEstadoMano(c.mesa, c.partida, &parada));
        EXPECT_EQ(parada.Jugada, caso.jugada);
        EXPECT_EQ(parada.Fallo, caso.fallo);
        EXPECT_EQ(c.mesa.FichasEnMano, (std::array<std::int16_t, 5>{0, 0, 6, 0, 7}));  // untouched
        ComponeRegistroMano(c);
        EXPECT_FALSE(CargaRegistroMano(c));
    }
    // The hand as dealt and played, its slots reordered and a tile turned, still rebuilds.
    Contexto c;
    prueba::PonManoEjemplo(c);
    std::swap(c.mesa.Manos[4][2], c.mesa.Manos[4][8]);
    std::swap(c.mesa.Manos[4][2].PintaA, c.mesa.Manos[4][2].PintaB);
    EXPECT_TRUE(ReconstruyeEstadoMano(c));
}

TEST(RegistroMano, RebuildsTheOpeningLeadFromTheTileItself) {
    Contexto c;
    c.partida.EstadoJugador = {0, 1, 1, 2, 1};
    prueba::Reparte(c.mesa, {{{},
                              {{0, 0}, {1, 0}, {4, 6}, {1, 1}, {2, 0}, {2, 1}, {2, 2}},
                              {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2}},
                              {},
                              {{4, 3}, {4, 4}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}}});
    c.mesa.Jugadas.assign(11, RegJugada{});
    RegJugada& j = c.mesa.Jugadas[1];
    j.Jugador = 1;
    j.CaraCubre = 6;
    j.CaraAbre = 4;
    j.Accion = 1;
    c.mesa.NumJugada = 1;
    c.mesa.ManoEnJuego = false;
    ASSERT_TRUE(ReconstruyeEstadoMano(c));
    EXPECT_EQ(c.mesa.Manos[1][3].Estado, FichaJugadaEnMesa);
    EXPECT_EQ(c.mesa.Extremos, (std::array<std::int16_t, 3>{0, 4, 6}));
    EXPECT_EQ(c.mesa.Jugadas[1].ExtremosPrevios, (std::array<std::int16_t, 3>{0, 4, 6}));
    EXPECT_EQ(c.mesa.Jugadas[1].OtroExtremo, 6);
    EXPECT_EQ(c.mesa.FichasEnMano, (std::array<std::int16_t, 5>{0, 6, 7, 0, 7}));
    EXPECT_EQ(c.mesa.FichasRecibidas, (std::array<std::int16_t, 5>{0, 7, 7, 0, 7}));
}

// A hand that has ended is reviewed with the recorder as a hand in play past its
// last play, and is saved so when the history window opens. Read back it must
// still be over, or the turn loop plays on after a domino or a blocked chain.
TEST(RegistroMano, AHandThatHasEndedIsStillOverWhenReadBack) {
    using Mano = std::vector<std::pair<int, int>>;
    // Seats 1 and 3, seven tiles each; the stock keeps its 14 tiles (all must stay).
    // Seat 1 leads the 6-6; without a 6 left in a hand the chain is blocked at once.
    const Mano cadena{{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}};
    const Mano sinSeises{{6, 6}, {1, 1}, {1, 0}, {0, 0}, {2, 1}, {2, 0}, {3, 0}};
    const Mano bajas{{2, 2}, {3, 3}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}};
    const Mano conSeisDos{{2, 2}, {3, 3}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {6, 2}};
    const Mano altas{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
    struct Caso {
        const char* nombre;
        Mano asiento1, asiento3;
        bool domino;    // seat 1 lays its seven tiles, seat 3 passing: domino
        bool enJuego;   // stored as under review, past its last play
        bool terminada;
    };
    const Caso casos[] = {
        {"domino, under review", cadena, altas, true, true, true},
        {"domino, closed", cadena, altas, true, false, true},
        {"blocked, under review", sinSeises, bajas, false, true, true},
        {"a tile still fits", sinSeises, conSeisDos, false, true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Contexto c;
        c.partida.ModoJuego = 2;
        c.partida.EstadoJugador = {0, 1, 2, 1, 2};
        c.partida.NumJugadores = 2;
        c.partida.RemanentesMonton = 14;
        prueba::Reparte(c.mesa, {{{}, k.asiento1, {}, k.asiento3, {}}});
        c.mesa.Jugadas.assign(25, RegJugada{});
        auto pon = [&](int v, int jugador, int accion, int cubre, int abre) {
            RegJugada& j = c.mesa.Jugadas[static_cast<std::size_t>(v)];
            j.Jugador = static_cast<std::int16_t>(jugador);
            j.Accion = static_cast<std::int16_t>(accion);
            j.CaraCubre = static_cast<std::int16_t>(cubre);
            j.CaraAbre = static_cast<std::int16_t>(abre);
        };
        pon(1, 1, JugadaExtremo1, 6, 6);
        int ultima = 1;
        for (std::size_t i = 1; k.domino && i < cadena.size(); ++i) {
            pon(++ultima, 3, JugadaPase, 9, 9);
            pon(++ultima, 1, JugadaExtremo1, cadena[i - 1].second, cadena[i].second);
        }
        c.mesa.JugadorTurno = 1;
        c.mesa.NumJugada = static_cast<std::int16_t>(k.enJuego ? ultima + 1 : ultima);
        c.mesa.ManoEnJuego = k.enJuego;
        ASSERT_TRUE(ReconstruyeEstadoMano(c));
        EXPECT_EQ(c.mesa.FichasEnMano[1], k.domino ? 0 : 6);
        ComponeRegistroMano(c);

        Contexto leido;
        leido.partida = c.partida;
        ASSERT_TRUE(CargaRegistroMano(leido));
        EXPECT_EQ(leido.mesa.ManoEnJuego, k.enJuego);
        EXPECT_EQ(leido.mesa.NumJugada, c.mesa.NumJugada);
        EXPECT_EQ(leido.mesa.ManoTerminada, k.terminada);
    }
}


// Every seat in the hand holds, among its slots in use, as many tiles in hand as its count.
void ExpectCuentasDeCasillas(const EstadoMesa& m) {
    for (int p = 1; p <= 4; ++p) {
        int enMano = 0;
        for (int s = 1; s <= m.FichasRecibidas[static_cast<std::size_t>(p)]; ++s)
            enMano += m.Manos[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)].Estado == FichaEnMano;
        EXPECT_EQ(enMano, m.FichasEnMano[static_cast<std::size_t>(p)]) << "seat " << p;
    }
}

// The plays are what happened: a record whose slots say otherwise of a tile reads as
// the plays made it, so a tile laid can never be laid again, nor one not laid be lost.
TEST(RegistroMano, ASlotsStateIsWhatThePlaysMadeOfItsTile) {
    const struct {
        const char* que;
        int jugador, casilla;
        const char* estado;
    } casos[] = {
        {"seat 4's 6-1, laid in play 3, still in hand", 4, 2, "0"},
        {"seat 2's 6-4, the lead, an empty slot", 2, 1, "9"},
        {"seat 2's 5-5, never laid, played", 2, 2, "1"},
        {"seat 4's 3-2, drawn and not laid, an empty slot", 4, 8, "9"},
    };
    Contexto ejemplo;
    prueba::PonManoEjemplo(ejemplo);
    ComponeRegistroMano(ejemplo);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        Contexto c;
        c.partida = ejemplo.partida;
        prueba::Pon(c.partida.RegistroMano, ColumnaCasillaMano(caso.jugador, caso.casilla, 3), caso.estado);
        ASSERT_TRUE(CargaRegistroMano(c));
        prueba::ExpectManoIgual(c, ejemplo);
        ExpectCuentasDeCasillas(c.mesa);
        EXPECT_FALSE(EsFichaJugableEn(c, 4, 2));  // the 6-1 fits end 2 but is on the table
    }

    // A slot in use with no tile, whatever its state says: its tile is nowhere and
    // its seat would count one tile more than it holds. The hand is refused whole.
    Contexto c;
    c.partida = ejemplo.partida;
    c.mesa.AzarMano = 77;
    prueba::Pon(c.partida.RegistroMano, ColumnaCasillaMano(2, 7, 1), "990");
    EXPECT_FALSE(CargaRegistroMano(c));
    EXPECT_EQ(c.mesa.AzarMano, 77);  // nothing committed
    EXPECT_EQ(c.mesa.Manos, Contexto{}.mesa.Manos);
}

// Where the record holds only the first 56 plays of an ended hand, a tile those plays
// laid is played; one they did not lay may have gone later and keeps its state.
TEST(RegistroMano, AnEndedHandLongerThanItsRecordKeepsWhatItsLaterPlaysMayHaveLaid) {
    Contexto c;
    prueba::PonManoEjemplo(c);
    c.mesa.Jugadas.resize(71);
    for (int v = 4; v <= 60; ++v) {
        RegJugada& j = c.mesa.Jugadas[static_cast<std::size_t>(v)];
        j.Jugador = static_cast<std::int16_t>(v % 2 == 0 ? 2 : 4);
        j.CaraCubre = j.CaraAbre = 9;
        j.Accion = JugadaPase;
    }
    c.mesa.NumJugada = 60;
    c.mesa.ManoEnJuego = false;
    c.mesa.Manos[2][2].Estado = FichaJugadaEnMesa;  // the 5-5, laid in a play past the record
    c.mesa.Manos[4][2].Estado = FichaEnMano;        // the 6-1 of play 3, said to be in hand
    ComponeRegistroMano(c);

    Contexto leido;
    leido.partida = c.partida;
    ASSERT_TRUE(CargaRegistroMano(leido));
    ASSERT_TRUE(leido.mesa.ManoRecortada);
    EXPECT_EQ(leido.mesa.Manos[2][2].Estado, FichaJugadaEnMesa);
    EXPECT_EQ(leido.mesa.Manos[4][2].Estado, FichaJugadaEnMesa);
    EXPECT_EQ(leido.mesa.FichasEnMano, (std::array<std::int16_t, 5>{0, 0, 5, 0, 7}));
    ExpectCuentasDeCasillas(leido.mesa);

    // Its tiles are still in one place each.
    c.mesa.Manos[4][9] = {5, 5, FichaEnMano};
    c.mesa.FichasRecibidas[4] = 9;
    ComponeRegistroMano(c);
    leido.partida.RegistroMano = c.partida.RegistroMano;
    EXPECT_FALSE(CargaRegistroMano(leido));
}

// A tile in two places of the hands and the stock still to draw, or in none, half a
// tile or none in a slot in use, or a tile laid from a slot its player does not use
// cannot be read as any hand: the rebuild names the slot (or the play) and the reader
// refuses it.
TEST(RegistroMano, RefusesATileInTwoPlacesHalfATileAndATileLaidFromNoSlotInUse) {
    struct Caso {
        const char* que;
        FalloReconstruccion fallo;
        int jugada, jugador, casilla;
        void (*cambia)(EstadoMesa&);
    };
    const Caso casos[] = {
        {"seat 4 holds seat 2's 5-5 as well", FalloReconstruccion::FichaDuplicada, 0, 4, 4,
         [](EstadoMesa& m) { m.Manos[4][4] = {5, 5, FichaEnMano}; }},
        {"seat 4 holds the 6-4 seat 2 led", FalloReconstruccion::FichaDuplicada, 0, 4, 3,
         [](EstadoMesa& m) { m.Manos[4][3] = {4, 6, FichaJugadaEnMesa}; }},
        {"the stock still to draw holds seat 2's 3-3", FalloReconstruccion::FichaDuplicada, 0, 0, 5,
         [](EstadoMesa& m) { m.Monton[5] = {3, 3}; }},
        {"the drawn 3-2 counted in the stock again", FalloReconstruccion::FichaDuplicada, 0, 0, 14,
         [](EstadoMesa& m) { m.FichasMonton = 14; }},
        {"half a tile in a slot in use", FalloReconstruccion::CasillaIlegible, 0, 2, 3,
         [](EstadoMesa& m) { m.Manos[2][3] = {3, 9, FichaEnMano}; }},
        {"no tile in a stock slot still to draw", FalloReconstruccion::CasillaIlegible, 0, 0, 2,
         [](EstadoMesa& m) { m.Monton[2] = {}; }},
        {"no tile in seat 2's slot 7, in use", FalloReconstruccion::CasillaIlegible, 0, 2, 7,
         [](EstadoMesa& m) { m.Manos[2][7] = {}; }},
        {"the stock counted one short: its 6-3 is nowhere", FalloReconstruccion::FichaPerdida, 0, 0, 0,
         [](EstadoMesa& m) { m.FichasMonton = 12; }},
        {"seat 4 lays its 6-1 from a slot past the eight it uses", FalloReconstruccion::FichaAjena, 3, 0, 0,
         [](EstadoMesa& m) {
             m.Manos[4][9] = m.Manos[4][2];
             m.Manos[4][2] = {};
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        Contexto c;
        prueba::PonManoEjemplo(c);
        caso.cambia(c.mesa);
        ParadaReconstruccion parada;
        EXPECT_FALSE(ReconstruyeEstadoMano(c.mesa, c.partida, &parada));
        EXPECT_EQ(parada.Fallo, caso.fallo);
        EXPECT_EQ(parada.Jugada, caso.jugada);
        EXPECT_EQ(parada.Jugador, caso.jugador);
        EXPECT_EQ(parada.Casilla, caso.casilla);
        ComponeRegistroMano(c);
        c.mesa.AzarMano = 77;
        EXPECT_FALSE(CargaRegistroMano(c));
        EXPECT_EQ(c.mesa.AzarMano, 77);  // nothing committed
    }
    // What lies past the slots in use and the stock's count is no part of the hand.
    Contexto c;
    prueba::PonManoEjemplo(c);
    c.mesa.Manos[2][8] = {5, 5, FichaEnMano};
    c.mesa.Manos[1][1] = {6, 6, FichaEnMano};  // seat 1 does not play
    ComponeRegistroMano(c);
    EXPECT_TRUE(CargaRegistroMano(c));
}

}  // namespace
}  // namespace tarvelo
