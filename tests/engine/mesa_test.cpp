// Tiles, seats and hands.
#include "engine/mesa.h"
#include "mesa_preparada.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

using prueba::DaMano;

// Checks the basic rules of the table on small hand-built states, without running a game: tile
// numbers, partners, turn order, searches in hands, which tile may be played and the seat
// numbering of network play. Tests that need a table build a new Contexto for the test or for each
// case, write into it the fields that matter and then look at the returned value or the changed
// fields, so no case inherits state from another. Seats, hand slots and table ends count from 1,
// which leaves index 0 of their arrays as filler.
TEST(Fichas, NumbersOfTiles) {
    struct Caso { std::int16_t a, b, numero; };
    // Expected numbers follow high * (high + 1) / 2 + low + 1, whatever the order of the values:
    // 5/3 and 3/5 both give 15 + 3 + 1 = 19. A value outside 0 to 6 gives 0, which is no tile's
    // number.
    for (Caso k : std::vector<Caso>{{6, 6, 28}, {0, 0, 1}, {6, 0, 22}, {0, 6, 22}, {5, 3, 19}, {3, 5, 19},
                                    {1, 0, 2}, {1, 1, 3}, {2, 0, 4}, {9, 9, 0}, {9, 3, 0}, {7, 0, 0}, {-1, 2, 0}}) {
        EXPECT_EQ(NumeroDeFicha(k.a, k.b), k.numero) << k.a << "/" << k.b;
    }
    // With a single argument the tile is the double of that value, so 6 means 6/6.
    EXPECT_EQ(NumeroDeFicha(6), 28);
    EXPECT_EQ(NumeroDeFicha(0), 1);
    EXPECT_EQ(NumeroDeFicha(9), 0);
    EXPECT_EQ(ValorMayorFicha(19), 5);
    EXPECT_EQ(ValorMenorFicha(19), 3);
    // A number that is no tile also yields 0, the same answer as for the double blank (number 1),
    // so the result alone does not tell the two apart.
    EXPECT_EQ(ValorMayorFicha(0), 0);
    EXPECT_EQ(ValorMayorFicha(-4), 0);
}

TEST(Fichas, EveryTileRoundTripsThroughItsNumber) {
    std::set<int> vistos;
    // Keeping b at or below a visits each tile once, high value first, which is the order the two
    // lookups must give back.
    for (std::int16_t a = 0; a <= 6; ++a)
        for (std::int16_t b = 0; b <= a; ++b) {
            std::int16_t n = NumeroDeFicha(a, b);
            EXPECT_EQ(ValorMayorFicha(n), a);
            EXPECT_EQ(ValorMenorFicha(n), b);
            vistos.insert(n);
        }
    // 28 distinct numbers with lowest 1 and highest 28 leave no gap and no repeat in the
    // numbering.
    EXPECT_EQ(vistos.size(), 28u);
    EXPECT_EQ(*vistos.begin(), 1);
    EXPECT_EQ(*vistos.rbegin(), 28);
}

// Points round up to the next ten once a ten is passed: 10 gives 1 but 11 gives 2. A negative
// score keeps its sign, as -10 gives -1.
TEST(Fichas, PointsInTens) {
    for (auto [tantos, decenas] : std::vector<std::pair<std::int16_t, std::int16_t>>{
             {0, 0}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {25, 3}, {-10, -1}}) {
        EXPECT_EQ(DecenasDeTantos(tantos), decenas) << tantos;
    }
}

TEST(Puestos, PartnersAndPairs) {
    for (int j = 1; j <= 4; ++j) {
        int comp = Companero[static_cast<std::size_t>(j)];
        EXPECT_EQ(Companero[static_cast<std::size_t>(comp)], j);
        EXPECT_EQ(ParejaJugador[static_cast<std::size_t>(comp)], ParejaJugador[static_cast<std::size_t>(j)]);
    }
    EXPECT_EQ(ParejaJugador[4], 1);
    EXPECT_EQ(ParejaJugador[2], 1);
    EXPECT_EQ(ParejaJugador[1], 2);
    // Entry 0 stands for no seat and maps to no partner and no pair.
    EXPECT_EQ(Companero[0], 0);
    EXPECT_EQ(ParejaJugador[0], 0);
}

TEST(Puestos, SteppingSkipsEmptySeats) {
    struct Caso {
        std::int16_t sentido;
        std::array<std::int16_t, 5> estados;
        bool avanza;
        std::int16_t desde, hasta;
    };
    // State 1 is a seated player and 2 an empty seat. Direction 1 steps upwards with 4 wrapping to
    // 1, and direction 2 steps downwards. With seat 1 empty, advancing from 4 in direction 1
    // passes over 1 and lands on 2. A lone player steps back to himself, and with nobody seated
    // the seat stays as it was instead of searching forever.
    const std::array<std::int16_t, 5> todos{0, 1, 1, 1, 1};
    const std::array<std::int16_t, 5> sin1{0, 2, 1, 1, 1};
    const std::array<std::int16_t, 5> solo3{0, 2, 2, 1, 2};
    const std::array<std::int16_t, 5> dosYcuatro{0, 2, 1, 2, 1};
    const std::array<std::int16_t, 5> ninguno{0, 2, 2, 2, 2};
    for (const Caso& k : std::vector<Caso>{
             {1, todos, true, 1, 2},     {1, todos, true, 4, 1},     {1, todos, false, 1, 4},
             {2, todos, true, 1, 4},     {2, todos, true, 2, 1},     {2, todos, false, 4, 1},
             {1, sin1, true, 4, 2},      {1, sin1, false, 2, 4},     {2, sin1, true, 2, 4},
             {1, solo3, true, 3, 3},     {2, solo3, false, 1, 3},    {2, dosYcuatro, true, 4, 2},
             {1, dosYcuatro, true, 2, 4}, {1, ninguno, true, 2, 2},  {1, todos, true, 0, 1},
         }) {
        Contexto c;
        c.partida.SentidoJuego = k.sentido;
        c.partida.EstadoJugador = k.estados;
        // Has to follow the two assignments above, since the step and the player count are derived
        // from the direction and the seat states.
        CalculaValoresDerivados(c);
        std::int16_t j = k.desde;
        if (k.avanza)
            AvanzaJugador(c, j);
        else
            RetrocedeJugador(c, j);
        EXPECT_EQ(j, k.hasta) << "sentido " << k.sentido << (k.avanza ? " avanza " : " retrocede ") << "desde "
                              << k.desde;
    }
}

// Going back must restore both the seat and the play number. Seat 2 is empty here, so the turn
// goes from 1 to 3 and back to 1 while the play count goes from 4 to 5 and back.
TEST(Puestos, TurnStepsAreUndone) {
    Contexto c;
    c.partida.SentidoJuego = 1;
    c.partida.EstadoJugador = {0, 1, 2, 1, 1};
    CalculaValoresDerivados(c);
    EXPECT_EQ(c.partida.NumJugadores, 3);
    EXPECT_EQ(c.partida.PasoSentido, 1);
    c.mesa.JugadorTurno = 1;
    c.mesa.NumJugada = 4;
    AvanzaTurno(c);
    EXPECT_EQ(c.mesa.JugadorTurno, 3);
    EXPECT_EQ(c.mesa.NumJugada, 5);
    RetrocedeTurno(c);
    EXPECT_EQ(c.mesa.JugadorTurno, 1);
    EXPECT_EQ(c.mesa.NumJugada, 4);
}

// The two searches treat played tiles differently: the slot search still finds them, while the
// holder search counts only tiles still in hand and answers 0 for no holder. A miss in the slot
// search returns a real slot, so a caller must compare the tile found there before relying on it.
TEST(Manos, FindingTilesAndHolders) {
    Contexto c;
    DaMano(c, 2, {{3, 1}, {6, 6}, {4, 0}});
    DaMano(c, 3, {{5, 2}});
    c.mesa.Manos[2][1].Estado = FichaJugadaEnMesa;
    c.mesa.Monton[1] = CasillaMonton{2, 2};
    c.mesa.FichasMonton = 1;

    EXPECT_EQ(BuscaFichaEnMano(c, 1, 3, 2), 1);  // played tiles are found, either order
    EXPECT_EQ(BuscaFichaEnMano(c, 0, 4, 2), 3);
    EXPECT_EQ(BuscaFichaEnMano(c, 5, 5, 2), 3);  // not there: the last slot in use
    // Seat 0 has no hand, so there is no last slot to fall back on and the result is 0.
    EXPECT_EQ(BuscaFichaEnMano(c, 5, 2, 0), 0);

    EXPECT_EQ(BuscaPoseedorFicha(c, 6), 2);
    EXPECT_EQ(BuscaPoseedorFicha(c, 2, 5), 3);
    EXPECT_EQ(BuscaPoseedorFicha(c, 3, 1), 0);  // played
    EXPECT_EQ(BuscaPoseedorFicha(c, 2, 2), 0);  // in the stock
}

// The played state must travel with the two values; otherwise 3/1 would return to the hand as
// unplayed and 6/6 would count as played.
TEST(Manos, SwappingSlotsMovesAllThreeItems) {
    Contexto c;
    DaMano(c, 4, {{3, 1}, {6, 6}});
    c.mesa.Manos[4][1].Estado = FichaJugadaEnMesa;
    IntercambiaFichasMano(c, 4, 1, 2);
    EXPECT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));
    EXPECT_EQ(c.mesa.Manos[4][2], (CasillaMano{3, 1, FichaJugadaEnMesa}));
    IntercambiaFichasMano(c, 4, 1, 40);  // out of range: nothing moves
    EXPECT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));

    c.mesa.PintaJugada1 = 2;
    c.mesa.PintaJugada2 = 5;
    // This swap turns round the two values of the current play and takes no seat or slot.
    IntercambiaValoresFicha(c);
    EXPECT_EQ(c.mesa.PintaJugada1, 5);
    EXPECT_EQ(c.mesa.PintaJugada2, 2);
}

// The lead is forced only when play 1, hand 1, PrimeraMano 1 and TurnoSalida 1 coincide; changing
// the hand or either rule frees the choice. From the second play on, an unplayed tile must match
// an open end.
TEST(Manos, PlayableTileUnderThePointer) {
    struct Caso {
        const char* nombre;
        std::int16_t numJugada, numMano, primeraMano, turnoSalida, casilla;
        bool jugable;
    };
    // Hand of seat 4: 1 = 6/6 (the forced lead), 2 = 3/1, 3 = 4/2 played, 4 = 5/0.
    for (const Caso& k : std::vector<Caso>{
             {"forced lead", 1, 1, 1, 1, 1, true},
             {"other tile on a forced lead", 1, 1, 1, 1, 2, false},
             {"leader chosen every hand", 1, 1, 1, 2, 2, true},
             {"first lead by lot", 1, 1, 2, 1, 2, true},
             {"later hand", 1, 2, 1, 1, 4, true},
             {"fits end 1", 5, 2, 1, 1, 2, true},
             {"fits end 2", 5, 2, 1, 1, 4, true},
             {"fits no end", 5, 2, 1, 1, 1, false},
             {"already played", 5, 2, 1, 1, 3, false},
             {"no slot", 5, 2, 1, 1, 0, false},
             {"beyond the hand", 5, 2, 1, 1, 9, false},
         }) {
        Contexto c;
        DaMano(c, 4, {{6, 6}, {3, 1}, {4, 2}, {5, 0}});
        c.mesa.Manos[4][3].Estado = FichaJugadaEnMesa;
        c.mesa.JugadorTurno = 4;
        c.mesa.PintaSalida1 = 6;
        c.mesa.PintaSalida2 = 6;
        // Ends 1 and 2 show 1 and 5, so at play 5 the 3/1 fits the first, 5/0 fits the second and
        // 6/6 fits neither.
        c.mesa.Extremos = {0, 1, 5};
        c.mesa.NumJugada = k.numJugada;
        c.partida.NumMano = k.numMano;
        c.partida.PrimeraMano = k.primeraMano;
        c.partida.TurnoSalida = k.turnoSalida;
        c.flujo.FichaBajoCursor = k.casilla;
        EXPECT_EQ(EsFichaJugable(c), k.jugable) << k.nombre;
    }
}

// Both values of the first play count, but only for the seat that led: seat 1 gets false even for
// the 5 that was led.
TEST(Manos, SuitsOfTheOpeningLead) {
    Contexto c;
    c.mesa.JugadorSalida = 3;
    c.mesa.Jugadas[1].CaraCubre = 5;
    c.mesa.Jugadas[1].CaraAbre = 2;
    EXPECT_TRUE(EsPaloDeSalida(c, 3, 5));
    EXPECT_TRUE(EsPaloDeSalida(c, 3, 2));
    EXPECT_FALSE(EsPaloDeSalida(c, 3, 4));
    EXPECT_FALSE(EsPaloDeSalida(c, 1, 5));
}

// The own network seat becomes local seat 4 and the others keep their cyclic order after it. With
// own seat 2, seat 3 becomes 1, seat 4 becomes 2 and seat 1 wraps round to 3.
TEST(Red, LocalNumberingPutsOwnSeatAtTheBottom) {
    Contexto c;
    c.flujo.PuestoRed = 2;
    EXPECT_EQ(JugadorLocalDeRed(c, 2), 4);
    EXPECT_EQ(JugadorLocalDeRed(c, 3), 1);
    EXPECT_EQ(JugadorLocalDeRed(c, 4), 2);
    EXPECT_EQ(JugadorLocalDeRed(c, 1), 3);
    // Own seat 4 is already at the bottom, so the numbering stays unchanged.
    c.flujo.PuestoRed = 4;
    for (std::int16_t j = 1; j <= 4; ++j) EXPECT_EQ(JugadorLocalDeRed(c, j), j);
}

}  // namespace
}  // namespace tarvelo
