// Play records: writing, applying and undoing them, carrying out a play and
// the wait for the choice of end.
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "mesa_preparada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

using prueba::DaMano;

// Everything a play changes on the table.
struct Tablero {
    decltype(EstadoMesa::Manos) Manos;
    decltype(EstadoMesa::FichasRecibidas) FichasRecibidas;
    decltype(EstadoMesa::FichasEnMano) FichasEnMano;
    decltype(EstadoMesa::Monton) Monton;
    std::int16_t FichasMonton;
    decltype(EstadoMesa::Extremos) Extremos;
    decltype(EstadoMesa::FichasRama) FichasRama;
    // Compares every member, so a field added here is checked by all the undo tests at once.
    bool operator==(const Tablero&) const = default;
};
// The list follows the declaration order of Tablero, and both have to change together.
Tablero Foto(const Contexto& c) {
    const EstadoMesa& m = c.mesa;
    return {m.Manos, m.FichasRecibidas, m.FichasEnMano, m.Monton, m.FichasMonton, m.Extremos, m.FichasRama};
}

// Four seated players in "Directo", a hand in play and a two-tile stock.
class Jugadas : public ::testing::Test {
protected:
    void SetUp() override {
        c.partida.SentidoJuego = 1;
        CalculaValoresDerivados(c);
        c.partida.PartidaEnJuego = true;
        // Off by default so that the blinking and its pauses stay out of the call log; the pointer
        // test turns it on.
        c.ajustes.IndicadorPensada = false;
        DaMano(c, 1, {{5, 2}, {3, 3}, {6, 1}});
        DaMano(c, 2, {{4, 4}, {2, 0}, {5, 4}});
        DaMano(c, 3, {{6, 6}, {1, 0}, {5, 5}});
        DaMano(c, 4, {{4, 2}, {3, 0}, {6, 4}});
        c.mesa.Monton[1] = {2, 2};
        // Draws take the tile at index FichasMonton, so 6/3 leaves the stock before 2/2.
        c.mesa.Monton[2] = {6, 3};
        c.mesa.FichasMonton = 2;
    }
    // Chooses and carries out a play for a seat, as the turn loop would.
    void Juega(std::int16_t jugador, std::int16_t a, std::int16_t b, std::int16_t lado) {
        // EjecutaJugada takes no play arguments; seat, pips and end all travel through c.mesa.
        // NumJugada is raised first, so a test that wants play 7 sets it to 6 beforehand.
        c.mesa.JugadorTurno = jugador;
        ++c.mesa.NumJugada;
        c.mesa.PintaJugada1 = a;
        c.mesa.PintaJugada2 = b;
        c.mesa.LadoElegido = lado;
        EjecutaJugada(c);
    }
    Contexto c;
};

// Each case on a table of its own.
template <class Caso>
class JugadasCon : public Jugadas, public ::testing::WithParamInterface<Caso> {};

template <class Caso>
std::string NombreCaso(const ::testing::TestParamInfo<Caso>& i) {
    // The name becomes part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    return i.param.nombre;
}

// a and b are the pips as handed in; extremo1 and extremo2 are the ends expected once the lead
// lies on the table.
struct CasoSalida {
    const char* nombre;
    std::int16_t jugador, a, b, extremo1, extremo2;
};
using SalidaOrientada = JugadasCon<CasoSalida>;

// The seat decides the direction, not the order in which the pips come in: seats 1 and 2 show the
// higher pip at end 1, seats 3 and 4 the lower. Both 5/2 and 2/5 from seat 1 give 5 | 2.
TEST_P(SalidaOrientada, OpeningLeadIsOrientedBySeat) {
    const CasoSalida& k = GetParam();
    // Juega raises this to 1, which makes the play a lead.
    c.mesa.NumJugada = 0;
    c.mesa.FichasRama = {};
    c.mesa.Extremos = {0, PintaNinguna, PintaNinguna};
    // The dealt tile lands in slot 1, where its state is checked below.
    DaMano(c, k.jugador, {{k.a, k.b}});
    Juega(k.jugador, k.a, k.b, 1);
    EXPECT_EQ(c.mesa.Extremos[1], k.extremo1);
    EXPECT_EQ(c.mesa.Extremos[2], k.extremo2);
    EXPECT_EQ(c.mesa.Jugadas[1].Accion, 1);
    EXPECT_EQ(c.mesa.Manos[static_cast<std::size_t>(k.jugador)][1].Estado, FichaJugadaEnMesa);
    // The lead itself counts as the first tile of branch 1.
    EXPECT_EQ(c.mesa.FichasRama[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Salidas, SalidaOrientada,
                         ::testing::Values(CasoSalida{"seat1_5_2", 1, 5, 2, 5, 2}, CasoSalida{"seat1_2_5", 1, 2, 5, 5, 2},
                                           CasoSalida{"seat2_5_2", 2, 5, 2, 5, 2}, CasoSalida{"seat3_5_2", 3, 5, 2, 2, 5},
                                           CasoSalida{"seat4_2_5", 4, 2, 5, 2, 5},
                                           CasoSalida{"seat3_double", 3, 6, 6, 6, 6}),
                         NombreCaso<CasoSalida>);

struct CasoLado {
    const char* nombre;
    // accion2 is what play 2 did, ladoPedido the end handed in and lado the end that must be used.
    // The two ends differ in every case, so leaving the request untouched cannot pass.
    std::int16_t numJugada, jugador, rama1, rama2, accion2, ladoPedido, lado;
};
using LadoElegido = JugadasCon<CasoLado>;

// Both ends show 4, so 4/1 fits either and the engine decides. At play 7 the shorter branch wins,
// and equal branches go to end 2. At play 2 the seat decides, even against the shorter branch:
// seat 2 with branches of 0 and 1 still goes to end 2, and seat 1 with 1 and 0 to end 1.
TEST_P(LadoElegido, EndChosenByTheEngineWhenBothEndsMatch) {
    const CasoLado& k = GetParam();
    c.mesa.Extremos = {0, 4, 4};
    c.mesa.FichasRama = {0, k.rama1, k.rama2};
    c.mesa.Jugadas[2].Accion = k.accion2;
    DaMano(c, k.jugador, {{4, 1}});
    // One below the wanted number, because Juega adds one.
    c.mesa.NumJugada = static_cast<std::int16_t>(k.numJugada - 1);
    Juega(k.jugador, 4, 1, k.ladoPedido);
    EXPECT_EQ(c.mesa.LadoElegido, k.lado);
    EXPECT_EQ(c.mesa.Jugadas[static_cast<std::size_t>(k.numJugada)].Accion, k.lado);
    EXPECT_EQ(c.mesa.Jugadas[static_cast<std::size_t>(k.numJugada)].CaraCubre, 4);
    EXPECT_EQ(c.mesa.Extremos[static_cast<std::size_t>(k.lado)], 1);
    // 3 - lado is the opposite end, 1 for 2 and 2 for 1; it must still show its 4.
    EXPECT_EQ(c.mesa.Extremos[static_cast<std::size_t>(3 - k.lado)], 4);
}

INSTANTIATE_TEST_SUITE_P(Lados, LadoElegido,
                         ::testing::Values(CasoLado{"shorter_branch_1", 7, 3, 3, 5, 1, 2, 1},
                                           CasoLado{"equal_branches", 7, 3, 4, 4, 1, 1, 2},
                                           CasoLado{"shorter_branch_2", 7, 3, 5, 3, 1, 1, 2},
                                           CasoLado{"play2_seat2", 2, 2, 0, 1, 1, 1, 2},
                                           CasoLado{"play2_seat3", 2, 3, 1, 0, 1, 1, 2},
                                           CasoLado{"play2_seat1", 2, 1, 1, 0, 1, 2, 1},
                                           CasoLado{"play2_seat4", 2, 4, 1, 0, 1, 2, 1},
                                           CasoLado{"play3_after_a_pass_seat1", 3, 1, 1, 0, 9, 1, 2},
                                           CasoLado{"play3_after_a_pass_seat2", 3, 2, 1, 0, 9, 1, 2},
                                           CasoLado{"play3_after_a_pass_seat3", 3, 3, 0, 1, 9, 2, 1},
                                           CasoLado{"play3_after_a_pass_seat4", 3, 4, 0, 1, 9, 2, 1},
                                           CasoLado{"play3_after_a_tile", 3, 4, 1, 1, 1, 1, 2}),
                         NombreCaso<CasoLado>);

// End 2 shows 5, so 1/5 is turned to 5/1: the first pip covers the end and the second becomes the
// new end. The untouched end keeps its 3.
TEST_F(Jugadas, PipsTurnedToMeetTheChosenEnd) {
    c.mesa.Extremos = {0, 3, 5};
    c.mesa.FichasRama = {0, 1, 1};
    c.mesa.NumJugada = 3;
    DaMano(c, 2, {{1, 5}, {3, 6}});
    Juega(2, 1, 5, 2);
    EXPECT_EQ(c.mesa.PintaJugada1, 5);
    EXPECT_EQ(c.mesa.PintaJugada2, 1);
    EXPECT_EQ(c.mesa.Extremos[2], 1);
    EXPECT_EQ(c.mesa.Extremos[1], 3);
    Juega(3, 3, 6, 1);  // already meets end 1: unchanged
    EXPECT_EQ(c.mesa.Jugadas[5].CaraCubre, 3);
    EXPECT_EQ(c.mesa.Extremos[1], 6);
}

// Writing and carrying out are separate steps: RegistraJugada only fills the record, AplicaJugada
// with 1 carries it out and with 2 takes it back. The caller hands in no pips for a draw, so the
// record reads them from the top of the stock.
TEST_F(Jugadas, DrawIsRecordedAppliedAndUndone) {
    c.mesa.NumJugada = 4;
    c.mesa.JugadorTurno = 2;
    c.mesa.LadoElegido = JugadaRobo;
    c.mesa.PintaJugada1 = c.mesa.PintaJugada2 = PintaNinguna;
    const Tablero antes = Foto(c);
    RegistraJugada(c);
    // Taken after the record is written, since a growing array could move its elements and leave
    // an earlier reference dangling.
    const RegJugada& r = c.mesa.Jugadas[4];
    EXPECT_EQ(r.Accion, JugadaRobo);
    EXPECT_EQ(r.CaraCubre, 6);
    EXPECT_EQ(r.CaraAbre, 3);
    // Stock size before the draw, which is also the index the tile came from.
    EXPECT_EQ(r.MontonPrevio, 2);

    AplicaJugada(c, 1);
    EXPECT_EQ(c.mesa.FichasMonton, 1);
    EXPECT_EQ(c.mesa.FichasRecibidas[2], 4);
    EXPECT_EQ(c.mesa.FichasEnMano[2], 4);
    // The drawn tile goes behind the three already held, in slot 4.
    EXPECT_EQ(c.mesa.Manos[2][4], (CasillaMano{6, 3, FichaEnMano}));

    AplicaJugada(c, 2);
    // The undo looks the tile up in the hand and leaves the slot where it was found here.
    EXPECT_EQ(c.mesa.CasillaHallada, 4);
    EXPECT_EQ(Foto(c), antes);
}

// The drawn 2/1 arrives in slot 4 and is swapped into slot 1. The undo must find it by its pips:
// taking slot 4 away would lose 6/6 and leave 2/1 both in the hand and in the stock.
TEST_F(Jugadas, UndoingADrawAfterTheHandWasRearrangedLosesNoTile) {
    DaMano(c, 2, {{6, 6}, {5, 5}, {4, 4}});
    c.mesa.Monton[2] = {2, 1};
    c.mesa.NumJugada = 4;
    c.mesa.JugadorTurno = 2;
    c.mesa.LadoElegido = JugadaRobo;
    RegistraJugada(c);
    AplicaJugada(c, 1);
    IntercambiaFichasMano(c, 2, 1, 4);  // 2-1 5-5 4-4 6-6
    // Lists the tiles by number over the received slots, so a lost, doubled or misplaced tile
    // shows up in one comparison.
    const auto fichas = [&] {
        std::vector<std::int16_t> r;
        for (int s = 1; s <= c.mesa.FichasRecibidas[2]; ++s)
            r.push_back(NumeroDeFicha(c.mesa.Manos[2][s].PintaA, c.mesa.Manos[2][s].PintaB));
        return r;
    };
    AplicaJugada(c, 2);
    EXPECT_EQ(c.mesa.CasillaHallada, 1);
    EXPECT_EQ(fichas(), (std::vector<std::int16_t>{NumeroDeFicha(5, 5), NumeroDeFicha(4, 4), NumeroDeFicha(6, 6)}));
    // The tiles behind the gap move down one slot, and the last slot is emptied completely.
    EXPECT_EQ(c.mesa.Manos[2][4], (CasillaMano{CasillaVacia, CasillaVacia, CasillaVacia}));
    EXPECT_EQ(c.mesa.FichasEnMano[2], 3);
    // The redo puts the tile at the end of the hand, not in slot 1 where the undo found it.
    AplicaJugada(c, 1);
    EXPECT_EQ(fichas(), (std::vector<std::int16_t>{NumeroDeFicha(5, 5), NumeroDeFicha(4, 4), NumeroDeFicha(6, 6),
                                                   NumeroDeFicha(2, 1)}));
    EXPECT_EQ(c.mesa.FichasEnMano[2], 4);
}

// Each play covers an end and replaces it with its other pip, so an undo only has to put the
// covered pip back. Taking back play 4, the 5/4 on end 1, turns that end from 4 into 5 again.
TEST_F(Jugadas, ApplyThenUndoRestoresTheTable) {
    Juega(1, 5, 2, 1);  // opening: ends 5 | 2
    Juega(2, 2, 0, 2);  // on end 2: 5 | 0
    Juega(3, 1, 0, 2);  // 5 | 1
    const Tablero antes = [&] {
        Tablero t = Foto(c);
        return t;
    }();
    Juega(4, 5, 4, 1);  // 4 | 1
    EXPECT_EQ(c.mesa.Extremos[1], 4);
    EXPECT_EQ(c.mesa.FichasEnMano[4], 2);
    AplicaJugada(c, 2);
    EXPECT_EQ(Foto(c), antes);

    // Undoing every play back to the opening leaves the lead's covered pip at both ends.
    for (std::int16_t p = 3; p >= 1; --p) {
        // Undone from the latest to the first, since each undo restores the end as the play before
        // had left it. End 2 goes 1, 0, 2, and undoing the lead then sets end 1 to 2 as well.
        c.mesa.NumJugada = p;
        AplicaJugada(c, 2);
    }
    EXPECT_EQ(c.mesa.Extremos[1], 2);
    EXPECT_EQ(c.mesa.Extremos[2], 2);
    EXPECT_EQ(c.mesa.FichasRama, (std::array<std::int16_t, 3>{0, 0, 0}));
    for (std::int16_t j = 1; j <= 4; ++j) EXPECT_EQ(c.mesa.FichasEnMano[static_cast<std::size_t>(j)], 3);
}

// A pass writes a record and signals it, but leaves hands, stock, ends and branches alone.
TEST_F(Jugadas, PassChangesNothingAndSignalsUnlessJumping) {
    c.mesa.NumJugada = 6;
    c.mesa.JugadorTurno = 3;
    c.mesa.LadoElegido = JugadaPase;
    c.mesa.PintaJugada1 = c.mesa.PintaJugada2 = PintaNinguna;
    const Tablero antes = Foto(c);
    EjecutaJugada(c);
    EXPECT_EQ(Foto(c), antes);
    EXPECT_EQ(c.mesa.Jugadas[6].Accion, JugadaPase);
    // Both faces hold the same PintaNinguna, so the record is flagged as a double and not as
    // mixed. Flags of this kind use -1 for true.
    EXPECT_EQ(c.mesa.Jugadas[6].Doble, -1);
    EXPECT_EQ(c.mesa.Jugadas[6].Mixta, 0);
    EXPECT_EQ(c.headless->Cuenta("SenalaPase"), 1);
    EXPECT_EQ(c.headless->Cuenta("AnimaJugadaAMesa"), 0);

    c.flujo.JugadaDestino = 2;  // the recorder jumps back over the pass
    AplicaJugada(c, 2);
    // Still 1 from the pass itself, because a non-zero JugadaDestino silences the signal.
    EXPECT_EQ(c.headless->Cuenta("SenalaPase"), 1);
    EXPECT_EQ(Foto(c), antes);
}

// Index 11 does not fit into elements 0 to 10, so the array grows to 21, indices 0 to 20. What was
// stored before must survive the growth, in the records as well as in the geometry.
TEST_F(Jugadas, EleventhRecordGrowsTheArraysByTen) {
    for (std::int16_t p = 1; p <= 10; ++p) c.mesa.Jugadas[static_cast<std::size_t>(p)].Tiempo = p;
    c.mesa.GeometriaJugadas[10].X = 77;
    c.mesa.NumJugada = 11;
    c.mesa.JugadorTurno = 2;
    c.mesa.LadoElegido = JugadaPase;
    RegistraJugada(c);
    ASSERT_EQ(c.mesa.Jugadas.size(), 21u);
    EXPECT_GE(c.mesa.GeometriaJugadas.size(), 21u);
    for (std::int16_t p = 1; p <= 10; ++p) EXPECT_EQ(c.mesa.Jugadas[static_cast<std::size_t>(p)].Tiempo, p);
    EXPECT_EQ(c.mesa.GeometriaJugadas[10].X, 77);
    EXPECT_EQ(c.mesa.Jugadas[11].Jugador, 2);
}

// Fills the chosen candidate's row with values that make every fact non-zero.
void LlenaFila(Contexto& c, std::int16_t opcion) {
    auto& v = c.eleccion.ValoracionOpciones[static_cast<std::size_t>(opcion)];
    for (auto& x : v) x = 3;
    // These two columns hold seats that index UltimaFichaConocida, so they get distinct valid
    // seats instead of the general 3.
    v[218] = 2;
    v[217] = 1;
    c.eleccion.OpcionElegida = opcion;
    c.eleccion.JugadaPensada = true;
    c.conocimiento.UltimaFichaConocida = {0, 11, 12, 13, 14};
    c.conocimiento.PalosAbiertos[1][2] = 1;
    c.conocimiento.PalosAbiertos[2][2] = 1;
    c.conocimiento.JugadorSiguiente = 2;
    c.conocimiento.ManoActual = 4;
    c.conocimiento.ManoPareja = 4;
}

// Both bounds are included, and the fields are read by number through Campo.
bool HechosVacios(const RegJugada& r, int desde, int hasta) {
    for (int i = desde; i <= hasta; ++i)
        if (r.Campo(i) != 0) return false;
    return true;
}

// The row and the knowledge are filled with non-zero values first, so a zero in the record shows
// that the fact was skipped and not that its source happened to be empty.
TEST_F(Jugadas, NoFactsForTheLeadDrawsAndPasses) {
    LlenaFila(c, 1);
    c.mesa.JugadorTurno = 4;
    c.mesa.PintaJugada1 = 4;
    c.mesa.PintaJugada2 = 2;
    c.mesa.LadoElegido = 1;
    c.mesa.NumJugada = 1;
    RegistraJugada(c);
    EXPECT_TRUE(HechosVacios(c.mesa.Jugadas[1], 16, 47));
    // Whether the play was thought out is recorded even for the lead, as is the current "mano".
    EXPECT_EQ(c.mesa.Jugadas[1].FuePensada, -1);
    EXPECT_EQ(c.mesa.Jugadas[1].ManoGeneral, 4);

    for (std::int16_t lado : {JugadaRobo, JugadaPase}) {
        c.mesa.NumJugada = 6;
        c.mesa.LadoElegido = lado;
        c.mesa.PintaJugada1 = c.mesa.PintaJugada2 = PintaNinguna;
        RegistraJugada(c);
        EXPECT_TRUE(HechosVacios(c.mesa.Jugadas[6], 15, 47)) << lado;
        // The other end is not recorded either, as no tile is laid against an end.
        EXPECT_EQ(c.mesa.Jugadas[6].DuenoOtroExtremo, 0) << lado;
    }

    // Before play 5 the "mano" changes and the virgin-suit fact stay 0.
    c.mesa.Jugadas[2].ManoGeneral = 1;
    // The "mano" passed from seat 1 to seat 4, but play 4 comes too early for that to be noted.
    c.mesa.NumJugada = 4;
    c.mesa.Extremos = {0, 4, 1};
    c.mesa.LadoElegido = 1;
    c.mesa.PintaJugada1 = 4;
    c.mesa.PintaJugada2 = 2;
    RegistraJugada(c);
    const RegJugada& r = c.mesa.Jugadas[4];
    EXPECT_EQ(r.PasaAManoPareja, 0);
    EXPECT_EQ(r.PasaAManoGeneral, 0);
    EXPECT_EQ(r.JugadorAntesDeMano, 0);
    EXPECT_EQ(r.AbrePaloVirgen, 0);
    EXPECT_EQ(r.CubreSalida, 1);  // the evaluation facts do apply from play 2
}

// The chosen option selects the row, here 2. Yes/no facts are reduced to 0 or 1, so the 5, -2, 7
// and -1 in the row do not reappear in the record, while pips, seats and tile numbers such as 19
// are copied unchanged.
TEST_F(Jugadas, FactsComeFromTheChosenCandidatesRow) {
    c.eleccion.OpcionElegida = 2;
    c.eleccion.JugadaPensada = true;
    auto& v = c.eleccion.ValoracionOpciones[2];
    v[133] = 5; v[135] = -2; v[226] = 6; v[227] = 4; v[228] = 1; v[229] = 0;
    v[203] = -1; v[201] = 0; v[235] = 7; v[123] = 0; v[202] = 19; v[180] = 1; v[183] = 0;
    v[218] = 3; v[219] = 2; v[217] = 1; v[110] = -1; v[192] = 1; v[204] = 1; v[187] = 0;
    c.eleccion.ValoracionOpciones[1][203] = 0;  // a row not chosen is not read
    // Indexed by seat. Column 218 names seat 3 and so leads to tile 25; column 217 names seat 1
    // and leads to tile 9.
    c.conocimiento.UltimaFichaConocida = {0, 9, 0, 25, 0};
    c.conocimiento.DuenoExtremo = {0, 1, 3};
    c.mesa.Extremos = {0, 4, 1};
    c.mesa.NumJugada = 4;
    c.mesa.JugadorTurno = 4;
    c.mesa.PintaJugada1 = 4;
    c.mesa.PintaJugada2 = 2;
    c.mesa.LadoElegido = 1;
    RegistraJugada(c);
    const RegJugada& r = c.mesa.Jugadas[4];
    // The tile goes on end 1, so the other end is end 2, with pip 1 and owner 3. ExtremosPrevios
    // keeps both ends as they were before the play.
    EXPECT_EQ(r.OtroExtremo, 1);
    EXPECT_EQ(r.DuenoOtroExtremo, 3);
    EXPECT_EQ(r.ExtremosPrevios, (std::array<std::int16_t, 3>{0, 4, 1}));
    EXPECT_EQ(r.AbrePaloFuertePropio, 1);
    EXPECT_EQ(r.AbrePaloFuerteRival, 1);
    EXPECT_EQ(r.CortaPaloFuerteRival, 0);
    EXPECT_EQ(r.PaloFuerte1, 6);
    EXPECT_EQ(r.PaloFuerte2, 4);
    EXPECT_EQ(r.PaloFuerteRival1, 1);
    EXPECT_EQ(r.PaloFuerteRival2, 0);
    EXPECT_EQ(r.CubreSalida, 1);
    EXPECT_EQ(r.DobleTapadaAhorcada, 0);
    EXPECT_EQ(r.FirmeAjena, 1);
    EXPECT_EQ(r.FirmeEnJuego, 0);
    EXPECT_EQ(r.FichaFirme, 19);
    EXPECT_EQ(r.CierrePorPaloOpuesto, 1);
    EXPECT_EQ(r.CierrePorPaloAbierto, 0);
    EXPECT_EQ(r.JugadorUltimaFicha, 3);
    EXPECT_EQ(r.UltimaFichaJugador, 25);
    EXPECT_EQ(r.MotivoUltimaFicha, 2);
    EXPECT_EQ(r.JugadorUltimaTapada, 1);
    EXPECT_EQ(r.UltimaFichaTapada, 9);
    EXPECT_EQ(r.CierreConEnlace, 1);
    EXPECT_EQ(r.CierraAmbosPalos, 1);
    EXPECT_EQ(r.JugadaDecisiva, 1);

    // Recording the same play again rewrites record 4 in place, so r stays valid and shows the new
    // values. With column 192 at zero CierraAmbosPalos drops to 0, while JugadaDecisiva holds with
    // column 187 non-zero.
    v[192] = 0;
    v[187] = 2;
    v[218] = 40;  // not a seat: no last tile can be looked up
    RegistraJugada(c);
    EXPECT_EQ(r.CierraAmbosPalos, 0);
    EXPECT_EQ(r.JugadaDecisiva, 1);
    EXPECT_EQ(r.UltimaFichaJugador, 0);
}

// Choices below and beyond the candidates must not be used as a row index. Every row is filled
// with 1, so a fact read from any of them would show.
TEST_F(Jugadas, ChoiceNamingNoCandidateGivesNoFacts) {
    for (std::int16_t opcion : {std::int16_t{-3}, std::int16_t{43}, std::int16_t{12345}}) {
        for (auto& fila : c.eleccion.ValoracionOpciones) fila.fill(1);
        c.eleccion.OpcionElegida = opcion;
        c.mesa.Extremos = {0, 4, 1};
        c.mesa.NumJugada = 6;
        c.mesa.JugadorTurno = 4;
        c.mesa.PintaJugada1 = 4;
        c.mesa.PintaJugada2 = 4;
        c.mesa.LadoElegido = 1;
        RegistraJugada(c);
        EXPECT_EQ(c.mesa.Jugadas[6].CubreSalida, 0);
        EXPECT_EQ(c.mesa.Jugadas[6].JugadaDecisiva, 0);
        // Comes from the pips of the tile, 4/4, and therefore does not depend on a valid choice.
        EXPECT_EQ(c.mesa.Jugadas[6].Doble, -1);
    }
}

TEST_F(Jugadas, PlayMadeAgainStartsFromAnEmptyRecord) {
    // The recorder went back over play 7, a tile full of facts; now a pass takes its number.
    RegJugada& r = c.mesa.Jugadas[7];
    // Every field starts at 5, so one that is not reset for the pass would still show it.
    for (int i = 0; i < RegJugada::NumCampos; ++i) r.Campo(i) = 5;
    c.mesa.NumJugada = 7;
    c.mesa.JugadorTurno = 1;
    c.mesa.LadoElegido = JugadaPase;
    c.mesa.PintaJugada1 = c.mesa.PintaJugada2 = PintaNinguna;
    RegistraJugada(c);
    EXPECT_EQ(r.Jugador, 1);
    EXPECT_EQ(r.Accion, JugadaPase);
    EXPECT_EQ(r.Tiempo, 0);
    EXPECT_EQ(r.DuenoOtroExtremo, 0);
    EXPECT_EQ(r.OtroExtremo, 0);
    EXPECT_TRUE(HechosVacios(r, 15, 47));
}

struct CasoPalo {
    const char* nombre;
    std::array<std::int16_t, 5> veces;  // PalosAbiertos(seat, 2)
    std::int16_t jugador, cuantas;
};
using PaloAbierto = JugadasCon<CasoPalo>;

// The tile 4/2 opens pip 2, so column 2 is compared across the seats, starting with
// JugadorSiguiente. A later seat replaces an earlier one only with a higher count: 2 and 2 for
// seats 1 and 2 stay with seat 1. The player's own count is left out, so five openings by seat 4
// lose to a single one by seat 1.
TEST_P(PaloAbierto, SuitOpenedMostOftenByAnotherPlayer) {
    const CasoPalo& k = GetParam();
    for (std::size_t j = 0; j < 5; ++j) c.conocimiento.PalosAbiertos[j][2] = k.veces[j];
    c.conocimiento.JugadorSiguiente = 1;
    c.mesa.Extremos = {0, 4, 1};
    c.mesa.NumJugada = 6;
    c.mesa.JugadorTurno = 4;
    c.mesa.PintaJugada1 = 4;
    c.mesa.PintaJugada2 = 2;
    c.mesa.LadoElegido = 1;
    RegistraJugada(c);
    EXPECT_EQ(c.mesa.Jugadas[6].JugadorAbrioPalo, k.jugador);
    EXPECT_EQ(c.mesa.Jugadas[6].VecesAbrioPalo, k.cuantas);
    // Set only when the player has opened this suit exactly once before; his count of 5 leaves it
    // at 0.
    EXPECT_EQ(c.mesa.Jugadas[6].RepiteApertura, k.veces[4] == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Palos, PaloAbierto,
                         ::testing::Values(CasoPalo{"nobody", {0, 0, 0, 0, 0}, 0, 0},
                                           CasoPalo{"tie_goes_to_the_first_in_play_order", {0, 2, 2, 0, 0}, 1, 2},
                                           CasoPalo{"later_seat_with_more", {0, 0, 2, 2, 0}, 2, 2},
                                           CasoPalo{"highest_count", {0, 1, 3, 2, 0}, 2, 3},
                                           CasoPalo{"the_player_himself_is_not_counted", {0, 1, 0, 0, 5}, 1, 1}),
                         NombreCaso<CasoPalo>);

TEST_F(Jugadas, SuitFactsOfAMixedTile) {
    // 3/2 laid on end 1 showing 3, end 2 showing 2: squares the chain to 2.
    c.mesa.Extremos = {0, 3, 2};
    c.mesa.NumJugada = 6;
    c.mesa.JugadorTurno = 4;
    c.mesa.PintaJugada1 = 3;
    c.mesa.PintaJugada2 = 2;
    c.mesa.LadoElegido = 1;
    struct Caso { std::int16_t jugados3; bool doble3Jugada; std::int16_t agota; };
    // Seven tiles carry a 3. With six played, the 3/2 is the last one. With five played and the
    // double still out, only the double is left and no tile can open its suit any more, so the
    // fact holds too. If the double is already gone, or only four are played, a mixed 3 remains.
    for (Caso k : std::vector<Caso>{{6, false, 1}, {5, false, 1}, {5, true, 0}, {4, false, 0}}) {
        c.conocimiento.PalosJugados[3] = k.jugados3;
        c.conocimiento.FichaJugada[NumeroDeFicha(3)] = k.doble3Jugada;
        // Every case writes record 6 anew, so nothing from the previous case carries over.
        RegistraJugada(c);
        EXPECT_EQ(c.mesa.Jugadas[6].IgualaExtremos, 1);
        EXPECT_EQ(c.mesa.Jugadas[6].IgualaAgotandoTapado, k.agota) << k.jugados3 << " " << k.doble3Jugada;
    }
    // The opened pip is the 2, and its suit is virgin only while no tile of it has been played.
    c.conocimiento.PalosJugados[2] = 0;
    RegistraJugada(c);
    EXPECT_EQ(c.mesa.Jugadas[6].AbrePaloVirgen, 1);
    c.conocimiento.PalosJugados[2] = 1;
    RegistraJugada(c);
    EXPECT_EQ(c.mesa.Jugadas[6].AbrePaloVirgen, 0);

    c.mesa.PintaJugada1 = 2;  // a double squares nothing
    c.mesa.PintaJugada2 = 2;
    // Both ends show 2 before and after the double, so equal ends alone are not enough for the
    // fact.
    c.mesa.Extremos = {0, 2, 2};
    RegistraJugada(c);
    EXPECT_EQ(c.mesa.Jugadas[6].IgualaExtremos, 0);
    EXPECT_EQ(c.mesa.Jugadas[6].IgualaAgotandoTapado, 0);
}

struct CasoCorte {
    const char* nombre;
    // duenoLado is the owner of the end being covered; accion2 and mixta2 describe play 2, and a3
    // and b3 are the tile of play 3.
    std::int16_t modo, duenoLado, accion2, mixta2, a3, b3;
    bool pensada;
    std::int16_t corta;
};
using CorteSalida = JugadasCon<CasoCorte>;

// Seat 3 covers an end owned by seat 1, who led. The fact needs all the conditions together, and
// each case after all_hold breaks one of them and must give 0.
TEST_P(CorteSalida, CuttingThePartnersLeadOnPlayThree) {
    const CasoCorte& k = GetParam();
    c.partida.ModoJuego = k.modo;
    c.mesa.Jugadas[1].Jugador = 1;
    c.mesa.Jugadas[2].Accion = k.accion2;
    c.mesa.Jugadas[2].Mixta = k.mixta2;
    c.conocimiento.DuenoExtremo = {0, k.duenoLado, 2};
    // False stands for a play that was not chosen by thinking, as when only one was possible.
    c.eleccion.JugadaPensada = k.pensada;
    c.mesa.Extremos = {0, 5, 0};
    c.mesa.NumJugada = 3;
    c.mesa.JugadorTurno = 3;
    c.mesa.PintaJugada1 = k.a3;
    c.mesa.PintaJugada2 = k.b3;
    c.mesa.LadoElegido = 1;
    RegistraJugada(c);
    EXPECT_EQ(c.mesa.Jugadas[3].CortaSalidaCompanero, k.corta);
}

INSTANTIATE_TEST_SUITE_P(Cortes, CorteSalida,
                         ::testing::Values(CasoCorte{"all_hold", 1, 1, 2, -1, 5, 3, true, 1},
                                           CasoCorte{"individual_game", 2, 1, 2, -1, 5, 3, true, 0},
                                           CasoCorte{"end_not_the_leaders", 1, 2, 2, -1, 5, 3, true, 0},
                                           CasoCorte{"play2_was_a_pass", 1, 1, 9, 0, 5, 3, true, 0},
                                           CasoCorte{"play2_a_double", 1, 1, 2, 0, 5, 3, true, 0},
                                           CasoCorte{"play3_a_double", 1, 1, 2, -1, 5, 5, true, 0},
                                           CasoCorte{"forced_play", 1, 1, 2, -1, 5, 3, false, 0}),
                         NombreCaso<CasoCorte>);

// The records since the player's previous turn are searched backwards for a different "mano".
// Records 7 and 6 already name seat 3, but 5 names seat 4, so he has become "mano" since then and
// seat 4 is the one before him.
TEST_F(Jugadas, BecomingTheMano) {
    c.mesa.Extremos = {0, 4, 1};
    c.mesa.JugadorTurno = 3;
    c.mesa.PintaJugada1 = 4;
    c.mesa.PintaJugada2 = 2;
    c.mesa.LadoElegido = 1;
    c.mesa.NumJugada = 8;
    c.conocimiento.ManoActual = 3;
    c.conocimiento.ManoPareja = 3;
    auto& js = c.mesa.Jugadas;
    js[5] = {};
    js[5].Jugador = 4;
    js[5].ManoGeneral = 4;
    js[6].Jugador = 1;
    js[6].ManoGeneral = 3;
    // The "mano" of his pair, as his partner in seat 1 recorded it; it changes from 1 to 3, which
    // sets PasaAManoPareja.
    js[6].ManoPropia = 1;
    js[7].Jugador = 2;
    js[7].ManoGeneral = 3;
    RegistraJugada(c);
    EXPECT_EQ(js[8].PasaAManoPareja, 1);
    EXPECT_EQ(js[8].PasaAManoGeneral, 1);
    EXPECT_EQ(js[8].JugadorAntesDeMano, 4);  // records 7 and 6 already had him as "mano"

    js[5].ManoGeneral = 3;  // "mano" for three records: nothing changed hands
    js[6].ManoPropia = 3;
    RegistraJugada(c);
    EXPECT_EQ(js[8].PasaAManoPareja, 0);
    EXPECT_EQ(js[8].PasaAManoGeneral, 0);
    EXPECT_EQ(js[8].JugadorAntesDeMano, 0);

    // Only the current "mano" can have just become it.
    c.conocimiento.ManoActual = 2;  // someone else is "mano"
    RegistraJugada(c);
    EXPECT_EQ(js[8].PasaAManoGeneral, 0);
}

// An engine choice blinks the pointer three times, each time with a pause of 135 and one of 105,
// before the tile moves. A play asked for by the human skips the blinking, and a network game
// leaves the recorder panel hidden.
TEST_F(Jugadas, ThinkingPointerBlinksOnlyForTheEnginesChoice) {
    c.ajustes.IndicadorPensada = true;
    Juega(1, 5, 2, 1);
    EXPECT_EQ(c.headless->Cuenta("DibujaIndicadorTurno"), 3);
    std::vector<std::string> pausas;
    for (const auto& l : c.headless->De("Pausa")) pausas.push_back(l.argumentos[0]);
    EXPECT_EQ(pausas, (std::vector<std::string>{"135", "105", "135", "105", "135", "105"}));
    auto orden = c.headless->Nombres();
    // Gives the first place of a call in the log, or the length of the log if the name is absent.
    auto pos = [&](const std::string& n) { return std::find(orden.begin(), orden.end(), n) - orden.begin(); };
    EXPECT_LT(pos("CalculaPosicionesCarro"), pos("AnimaJugadaAMesa"));
    EXPECT_EQ(c.headless->Cuenta("MuestraControl"), 1);  // the recorder panel, outside a network game

    // Clears the log so that the counts below cover the second play alone.
    c.headless->OlvidaLlamadas();
    c.flujo.JugadaPedida = true;
    c.flujo.JuegoEnRed = true;
    Juega(2, 2, 0, 2);
    EXPECT_EQ(c.headless->Cuenta("DibujaIndicadorTurno"), 0);
    EXPECT_EQ(c.headless->Cuenta("MuestraControl"), 0);
}

TEST_F(Jugadas, HumansClickRecordsTheFactsOfThePlayMade) {
    Juega(1, 5, 2, 1);  // ends 5 | 2
    // Candidates 2 and 3 are both 2/0, so the search has more than one match to settle between.
    c.eleccion.NumOpciones = 3;
    c.eleccion.TablaOpciones[1] = {0, 2, 4};
    c.eleccion.TablaOpciones[2] = {0, 2, 0};
    c.eleccion.TablaOpciones[3] = {0, 2, 0};
    // A different value in each row shows which row the record was filled from.
    c.eleccion.ValoracionOpciones[1][202] = 11;
    c.eleccion.ValoracionOpciones[2][202] = 22;
    c.eleccion.ValoracionOpciones[3][202] = 33;
    c.eleccion.OpcionElegida = 1;
    c.flujo.JugadaPedida = true;
    Juega(2, 0, 2, 2);  // clicked the wrong way round: turned to 2/0, the last match is 3
    // The chosen option moves from 1 to the match before the record is written, otherwise
    // FichaFirme would be 11.
    EXPECT_EQ(c.eleccion.OpcionElegida, 3);
    EXPECT_EQ(c.mesa.Jugadas[2].FichaFirme, 33);

    c.eleccion.OpcionElegida = 1;
    // Limits the search to candidate 1; rows 2 and 3 still hold old values but no longer count.
    c.eleccion.NumOpciones = 1;
    Juega(3, 6, 6, 1);  // no candidate matches: the computer's choice stays
    EXPECT_EQ(c.eleccion.OpcionElegida, 1);
}

// The wait keeps letting events run until an end is chosen or the game is cleared.
TEST_F(Jugadas, WaitingForTheHumansEnd) {
    c.flujo.AnalisisMaximizada = true;
    c.partida.AnaIzq = 60;
    // Each pass through the wait takes one queued event. The first does nothing, so the wait has
    // to go round again; the second makes the choice. Both are queued beforehand, because the call
    // returns only when the wait is over.
    c.headless->Eventos.push_back([](Contexto&) {});
    c.headless->Eventos.push_back([](Contexto& k) {
        k.mesa.LadoElegido = 2;  // a click on the left arrow
        k.flujo.EsperandoLado = false;
    });
    EsperaEleccionExtremo(c);
    EXPECT_EQ(c.mesa.LadoElegido, 2);
    EXPECT_FALSE(c.flujo.EsperandoLado);
    EXPECT_EQ(c.headless->Cuenta("DejaCorrerEventos"), 2);
    EXPECT_EQ(c.headless->Cuenta("TocaSonido"), 2);
    EXPECT_EQ(c.headless->De("TocaSonido")[0].argumentos, (std::vector<std::string>{"0", "4"}));
    EXPECT_EQ(c.headless->De("MueveAnalisis").at(0).argumentos,
              (std::vector<std::string>{"60", "50", "320", "240"}));
    EXPECT_EQ(c.flujo.CursorActual, 11);
    auto ultimas = c.headless->De("MuestraControl");
    // The last call on a control hides the arrow again once the choice is made.
    EXPECT_EQ(ultimas.back().argumentos, (std::vector<std::string>{"Ima_FlechaIzq", "0"}));

    // A game cleared during the wait ends it.
    c.headless->OlvidaLlamadas();
    // EsperandoLado is left as it is, so only the cleared game can end this wait, after a single
    // round.
    c.headless->Eventos.push_back([](Contexto& k) { k.partida.PartidaEnJuego = false; });
    EsperaEleccionExtremo(c);
    EXPECT_EQ(c.headless->Cuenta("DejaCorrerEventos"), 1);
}

}  // namespace
}  // namespace tarvelo
