// The start of a hand: the three dealing systems, the stock, the return of
// tiles and every rule that chooses the leader, with their messages.
#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/reparto.h"
#include "engine/salida.h"
#include "engine/servicios_headless.h"
#include "mesa_preparada.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace tarvelo {
namespace {

using prueba::Guion;

// Numbers a tile from 1 to 28 by its pips: F(0, 0) = 1, F(6, 2) = 21 + 1 + 2 = 24, F(6, 6) = 28.
// The higher pip must come first. With the pips swapped, F(2, 6) gives 10, which is the number of
// 3-3.
constexpr std::int16_t F(int a, int b) { return static_cast<std::int16_t>(a * (a + 1) / 2 + 1 + b); }

class Reparto : public prueba::MesaPreparada<> {
protected:
    // Every test starts with a game in play and no hand dealt, so the next ComienzaMano deals hand
    // 1 and applies the first-hand rules. Tests of later hands raise NumMano themselves.
    void SetUp() override {
        MesaPreparada::SetUp();
        c.partida.PartidaEnJuego = true;
        c.partida.NumMano = 0;
        c.mesa.JugadorSalida = 0;
    }
    // The highest seats are the ones taken: with two active players they are seats 3 and 4, with
    // three they are 2, 3 and 4.
    void Jugadores(int modo, int activos) { prueba::PonJugadores(c, modo, activos); }
    // Every tile of the deck appears exactly once in the hands and the stock.
    void CompruebaBarajaCompleta() const {
        // A multiset keeps repeats, so a tile dealt twice shows up as a count of 2 instead of
        // vanishing.
        std::multiset<int> fichas;
        for (int s = 1; s <= 4; ++s)
            for (int i = 1; i <= c.mesa.FichasEnMano[s]; ++i)
                fichas.insert(NumeroDeFicha(c.mesa.Manos[s][i].PintaA, c.mesa.Manos[s][i].PintaB));
        for (int k = 1; k <= c.mesa.FichasMonton; ++k)
            fichas.insert(NumeroDeFicha(c.mesa.Monton[k].PintaA, c.mesa.Monton[k].PintaB));
        // The size and the counts work together: 28 entries with each of the numbers 1 to 28
        // present once leave no room for a repeat or a number outside the deck.
        EXPECT_EQ(fichas.size(), 28u);
        for (int t = 1; t <= 28; ++t) EXPECT_EQ(fichas.count(t), 1u) << "tile " << t;
    }
    // Doubles pass, since only a strictly lower first pip fails, and an empty hand passes too.
    bool TodasMayorPrimero() const {
        for (int s = 1; s <= 4; ++s)
            for (int i = 1; i <= c.mesa.FichasEnMano[s]; ++i)
                if (c.mesa.Manos[s][i].PintaA < c.mesa.Manos[s][i].PintaB) return false;
        return true;
    }
    // A table of its own dealing by `sistema`, the person at seat 4, before hand 1.
    void OtraMesa(Contexto& d, Guion& g2, std::int16_t sistema) {
        // The new table works in the fixture's own folder but has its own context and script, so
        // what happens on it leaves the fixture's hand alone.
        prueba::PreparaMesa(d, g2, carpeta);
        prueba::PonJugadores(d, 1, 4);
        d.partida.ControlJugador[4] = 1;
        d.partida.PartidaEnJuego = true;
        d.partida.NumMano = 0;
        // 1 is the manual deal, 2 the random one and 3 the picking of tiles from the shuffled
        // layout.
        d.partida.SistemaReparto = sistema;
    }
    // A manual deal: each seat's tiles in order; the rest of the pool fills what is left.
    void RepartoManual(const std::vector<std::pair<std::int16_t, std::vector<std::int16_t>>>& manos) {
        c.partida.SistemaReparto = 1;
        // The script is a flat queue of seat and tile pairs. The order of the list is the order of
        // the slots: the first tile named for a seat ends up in its slot 1.
        for (const auto& [s, fichas] : manos)
            for (auto t : fichas) g.repartoManual.push_back({s, t});
    }
};

// Each case must add up to the deck: activos * fichas + monton = 28, as in 3 * 9 + 1.
struct CasoAleatorio {
    int activos;
    int fichas;
    int monton;
};

class RepartoAleatorio : public Reparto, public ::testing::WithParamInterface<CasoAleatorio> {};

TEST_P(RepartoAleatorio, DealsEverySeatedSeatAndStocksTheRest) {
    const auto caso = GetParam();
    Jugadores(2, caso.activos);
    c.partida.FichasPorJugador = static_cast<std::int16_t>(caso.fichas);
    // The random deal leaves tiles turned either way, while the picked and manual deals put the
    // higher pip first. One tile with its lower pip first, in any of the five hands, is enough to
    // show it.
    bool algunaMenorPrimero = false;
    // Five hands run on the same table, so tiles or stock left over from one hand would break the
    // counts of the next.
    for (int vez = 0; vez < 5; ++vez) {
        ComienzaMano(c);
        EXPECT_EQ(c.partida.NumMano, vez + 1);
        EXPECT_EQ(c.mesa.FichasMonton, caso.monton);
        for (int s = 1; s <= 4; ++s) {
            // With three active players, 4 - 3 = 1, so seats 2, 3 and 4 hold tiles and seat 1 must
            // stay at zero.
            const bool activo = s > 4 - caso.activos;
            EXPECT_EQ(c.mesa.FichasEnMano[s], activo ? caso.fichas : 0);
            EXPECT_EQ(c.mesa.FichasRecibidas[s], activo ? caso.fichas : 0);
        }
        CompruebaBarajaCompleta();
        algunaMenorPrimero = algunaMenorPrimero || !TodasMayorPrimero();
        EXPECT_TRUE(c.mesa.ManoEnJuego);
        EXPECT_EQ(c.mesa.NumJugada, 0);
        // The count builds up over the loop, so one drawing per hand gives vez + 1. Without a
        // stock nothing may be drawn at all.
        EXPECT_EQ(c.headless->Cuenta("DibujaMonton"), caso.monton > 0 ? vez + 1 : 0);
    }
    EXPECT_TRUE(algunaMenorPrimero);
}

INSTANTIATE_TEST_SUITE_P(Asientos, RepartoAleatorio,
                         ::testing::Values(CasoAleatorio{4, 7, 0}, CasoAleatorio{2, 7, 14}, CasoAleatorio{3, 7, 7},
                                           CasoAleatorio{3, 9, 1}, CasoAleatorio{2, 14, 0}));

TEST_F(Reparto, PickingOrderStartsAfterTheLastPickerAndGivesHigherPipFirst) {
    Jugadores(1, 4);
    c.partida.SentidoJuego = 1;
    // The turn order is derived from SentidoJuego, so it has to be worked out again after the
    // direction changes.
    CalculaValoresDerivados(c);
    c.partida.SistemaReparto = 3;
    c.partida.ControlJugador[4] = 1;
    c.partida.ControlJugador[2] = 1;
    int esperasDe4 = 0;
    // Only watches: it returns false on every pass, which leaves the clicks to the script.
    g.antes = [&](Contexto& cc) {
        if (cc.flujo.EligiendoFicha && cc.flujo.JugadorEligiendo == 4) ++esperasDe4;
        return false;
    };
    ComienzaMano(c);
    std::vector<int> orden;
    // Argument 0 is the seat and argument 1 the slot in its hand. Keeping slot 1 alone leaves one
    // entry per seat, in the order in which the seats begin to pick.
    for (const auto& l : c.headless->De("HallaPosicionFichaMano"))
        if (l.argumentos[1] == "1") orden.push_back(std::stoi(l.argumentos[0]));
    EXPECT_EQ(orden, (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(esperasDe4, 7);  // one click per tile
    // The computers' tiles, seats 3 and 1, and the last seven, seat 2's, go by themselves.
    EXPECT_EQ(c.headless->Cuenta("HallaPosicionCeldaBarajado"), 21);
    EXPECT_TRUE(TodasMayorPrimero());
    CompruebaBarajaCompleta();
    EXPECT_FALSE(c.flujo.EligiendoFicha);
}

TEST_F(Reparto, PickingReadsEachClickOnce) {
    // A person clicks a tile once and then waits: every later pass finds no point,
    // not the point of the pick already taken.
    Jugadores(1, 4);
    c.partida.SentidoJuego = 1;
    CalculaValoresDerivados(c);
    c.partida.SistemaReparto = 3;
    c.partida.ControlJugador[4] = 1;
    int pasos = 0;
    std::string clic;
    // The first wait of seat 4 sets a real click and makes pasos 1. The next three passes, pasos 2
    // to 4, return true without a click. The one after makes pasos 5 and returns false, and from
    // then on the script clicks again so that the hand can be completed.
    g.antes = [&](Contexto& cc) {
        if (!cc.flujo.EligiendoFicha || cc.flujo.JugadorEligiendo != 4 || pasos > 4) return false;
        if (!clic.empty()) return ++pasos <= 4;  // passes without a click
        for (int j = 1; j <= 49; ++j) {
            // A cell at 0 has no tile on it, so the click goes to the first cell still filled.
            if (cc.mesa.CeldasBarajado[j] == 0) continue;
            // Cells lie seven to a row, 57 apart, starting at 100, and the 5 moves the point
            // inside the tile. Cell 9 gives column 8 % 7 = 1 and row 8 / 7 = 1, so the point is
            // (162, 162).
            cc.flujo.ClicX = static_cast<std::int16_t>(100 + 57 * ((j - 1) % 7) + 5);
            cc.flujo.ClicY = static_cast<std::int16_t>(100 + 57 * ((j - 1) / 7) + 5);
            clic = std::to_string(cc.flujo.ClicX) + "," + std::to_string(cc.flujo.ClicY);
            ++pasos;
            return true;
        }
        return false;
    };
    ComienzaMano(c);
    std::vector<std::string> puntos;
    for (const auto& l : c.headless->De("LocalizaCeldaBarajado"))
        puntos.push_back(l.argumentos[0] + "," + l.argumentos[1]);
    // Finds the pass that read the click. The entries right after it are the passes on which
    // nobody clicked.
    const auto primero = std::find(puntos.begin(), puntos.end(), clic);
    ASSERT_NE(primero, puntos.end());
    // The loop below reads primero[1] to primero[3], so at least four entries must remain from the
    // click on.
    ASSERT_GE(puntos.end() - primero, 4);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(primero[i], "0,0") << i;
    EXPECT_EQ(c.mesa.FichasEnMano[4], 7);
}

TEST_F(Reparto, PickingAClickOffATileGivesNothing) {
    c.mesa.CeldasBarajado.fill(0);
    // A cell holds a position in Baraja, not a tile number: cell 9 points to position 5, and
    // position 5 holds the 6-2.
    c.mesa.Baraja[5] = F(6, 2);
    c.mesa.BarajaOcupada[5] = true;
    c.mesa.CeldasBarajado[9] = 5;  // row 2, column 2
    c.flujo.JugadorEligiendo = 3;
    // Three kinds of miss: no point at all; (219, 105), which falls in cell 3, where there is no
    // tile; and (209, 162), which is in the row and column of cell 9 but 52 from its left edge,
    // past the tile and in the gap before the next one.
    const std::pair<std::int16_t, std::int16_t> fuera[] = {{0, 0}, {100 + 57 * 2 + 5, 105}, {100 + 57 + 52, 162}};
    for (auto [x, y] : fuera) {
        TomaFichaElegida(c, x, y);
        EXPECT_EQ(c.mesa.FichasEnMano[3], 0);
    }
    // (167, 167) is 10 inside cell 9 both ways, so this time the tile is taken.
    std::int16_t x = 100 + 57 + 10, y = 100 + 57 + 10;
    TomaFichaElegida(c, x, y);
    ASSERT_EQ(c.mesa.FichasEnMano[3], 1);
    EXPECT_EQ(c.mesa.Manos[3][1], (CasillaMano{6, 2, FichaEnMano}));
    // Taking a tile must clear both records, the cell and the occupied mark of its position. If
    // one stayed, the same tile could still be found there.
    EXPECT_EQ(c.mesa.CeldasBarajado[9], 0);
    EXPECT_FALSE(c.mesa.BarajaOcupada[5]);
}

TEST_F(Reparto, ManualDealPutsThePoolInTheStockAtRandomSlots) {
    Jugadores(2, 2);
    // Only three tiles are scripted, for seat 3. The other eleven of the two hands come from the
    // pool, and the 14 left over form the stock.
    RepartoManual({{3, {F(6, 6), F(5, 1), F(4, 0)}}});
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.FichasMonton, 14);
    EXPECT_EQ(c.mesa.Manos[3][1], (CasillaMano{6, 6, FichaEnMano}));
    EXPECT_EQ(c.mesa.Manos[3][2], (CasillaMano{5, 1, FichaEnMano}));
    EXPECT_TRUE(TodasMayorPrimero());
    CompruebaBarajaCompleta();
    // Random slots: the pool's order (0-0 first) is not the stock's.
    bool enOrden = true;
    // Stops at 13 because each step compares a slot with the one after it. enOrden survives only
    // if all 14 tiles rise strictly in number.
    for (int k = 1; k < 14; ++k)
        enOrden = enOrden && NumeroDeFicha(c.mesa.Monton[k].PintaA, c.mesa.Monton[k].PintaB) <
                                 NumeroDeFicha(c.mesa.Monton[k + 1].PintaA, c.mesa.Monton[k + 1].PintaB);
    EXPECT_FALSE(enOrden);
    EXPECT_FALSE(c.flujo.RepartoManual);
}

TEST_F(Reparto, ChangingTheSystemDuringAManualDealDealsTheSameHandAgain) {
    Jugadores(1, 4);
    // Starting from hand 2 makes the number tell: a deal that is begun again must end as hand 3,
    // not 4.
    c.partida.NumMano = 2;
    c.mesa.JugadorSalida = 1;
    c.partida.SistemaReparto = 1;
    int pasadas = 0;
    g.antes = [&](Contexto& cc) {
        // The counter moves only while the manual deal is waiting, so the change comes on its
        // fourth pass, with the deal under way.
        if (cc.flujo.RepartoManual && ++pasadas == 4) {
            cc.partida.SistemaReparto = 2;
            return true;
        }
        return false;
    };
    ComienzaMano(c);
    EXPECT_EQ(c.partida.NumMano, 3);
    EXPECT_FALSE(c.flujo.RepartoManual);
    // Seven tiles in each seat, with the full deck accounted for below, show that whatever was
    // placed before the change went back first.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(c.mesa.FichasEnMano[s], 7);
    CompruebaBarajaCompleta();
}

// Seat 1 (a computer) and seat 4 (a person) are given these tiles first.
const std::vector<std::int16_t> CuatroDobles{F(0, 0), F(1, 1), F(2, 2), F(3, 3), F(4, 0), F(4, 1), F(4, 2)};
// The same hand as CuatroDobles with 3-0 in place of 3-3, which puts it one double below the
// threshold of four.
const std::vector<std::int16_t> TresDobles{F(0, 0), F(1, 1), F(2, 2), F(3, 0), F(4, 0), F(4, 1), F(4, 2)};

TEST_F(Reparto, ComputerSeatAtTheThresholdAlwaysReturnsItsTiles) {
    Jugadores(1, 4);
    c.partida.JugadorConNDobles = 2;  // "Puede cambiar con 4 dobles"
    RepartoManual({{1, CuatroDobles}});
    std::vector<int> azar;
    c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string&, const std::string&) {
        azar.push_back(cc.mesa.AzarMano);
    };
    ComienzaMano(c);
    const auto avisos = Mensajes("Opción de devolver fichas");
    // Two deals but a single notice: the second deal did not bring the four doubles back to a
    // computer. The size is asserted first because the entry is read right after.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].argumentos[1],
              "El jugador Jugador1 tiene 4 dobles entre sus fichas iniciales y ha optado por rechazarlas y "
              "repetir el juego.");
    EXPECT_EQ(avisos[0].argumentos[2], "3");
    EXPECT_EQ(avisos[0].argumentos[3], "1");
    EXPECT_EQ(avisos[0].argumentos[4], "2158");
    EXPECT_EQ(c.partida.NumMano, 1);  // dealt again under the same number
    // The layout of the hands is worked out once per deal, so this counts deals: the one returned
    // and the one kept.
    EXPECT_EQ(c.headless->Cuenta("CalculaDisposicionManos"), 2);
    EXPECT_TRUE(c.mesa.ManoEnJuego);
}

// repartos is 2 only when the person is asked and refuses. In the cases where no question is due,
// respuesta is false on purpose: a question asked by mistake would also cause a second deal.
struct CasoDevolucion {
    std::int16_t regla;
    const std::vector<std::int16_t>* mano;
    // true keeps the tiles and false returns them, as the text of the question says.
    bool respuesta;  // Aceptar
    int preguntas;
    int repartos;
};

class DevolucionPersona : public Reparto, public ::testing::WithParamInterface<CasoDevolucion> {};

TEST_P(DevolucionPersona, PersonIsAskedFromTheThresholdOn) {
    const auto caso = GetParam();
    Jugadores(1, 4);
    c.partida.ControlJugador[4] = 1;
    c.partida.JugadorConNDobles = caso.regla;
    RepartoManual({{4, *caso.mano}});
    c.headless->Respuestas = {caso.respuesta};
    ComienzaMano(c);
    const auto preguntas = Mensajes("Opción de devolver fichas");
    ASSERT_EQ(static_cast<int>(preguntas.size()), caso.preguntas);
    if (caso.preguntas > 0) {
        // The text is compared to the letter, including the double spaces after "fichas" and
        // "iniciales.".
        EXPECT_EQ(preguntas[0].argumentos[1],
                  "El jugador Jugador4 tiene 4 dobles entre sus fichas  iniciales.  ¿Desea seguir jugando con ellas "
                  "(botón Aceptar) o rechazarlas y repetir la mano (botón Cancelar)?");
        EXPECT_EQ(preguntas[0].argumentos[2], "4");
        EXPECT_EQ(preguntas[0].argumentos[3], "2");
    }
    EXPECT_EQ(c.headless->Cuenta("CalculaDisposicionManos"), caso.repartos);
    // Holds after one deal or two: a repeated hand keeps its number.
    EXPECT_EQ(c.partida.NumMano, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Umbral, DevolucionPersona,
    ::testing::Values(CasoDevolucion{2, &CuatroDobles, true, 1, 1}, CasoDevolucion{2, &CuatroDobles, false, 1, 2},
                      CasoDevolucion{2, &TresDobles, false, 0, 1}, CasoDevolucion{3, &CuatroDobles, false, 0, 1},
                      CasoDevolucion{1, &CuatroDobles, false, 0, 1}));

// Two seats of fourteen tiles share all seven doubles, so one of them always holds
// four: under "Puede cambiar con 4 dobles" a computer that returned them would deal
// for ever when nobody at the table can keep a hand.
struct CasoSinFin {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* nombre;
    int activos, fichas;
    std::int16_t regla;
    // Indexed by seat from 1 to 4; the leading 0 only fills position 0. Control 1 is a person or
    // manual seat, 2 a computer.
    std::array<std::int16_t, 5> control, dobles;
    bool devuelve;
};

// Without this, GoogleTest would print a failing case as raw bytes. It has to stay in the
// namespace of CasoSinFin to be found.
void PrintTo(const CasoSinFin& caso, std::ostream* os) { *os << caso.nombre; }

class DevolucionSinFin : public Reparto, public ::testing::WithParamInterface<CasoSinFin> {};

TEST_P(DevolucionSinFin, AComputerKeepsItsTilesOnlyWhereEveryDealWouldReturnThem) {
    const auto& caso = GetParam();
    Jugadores(2, caso.activos);
    c.partida.ControlJugador = caso.control;
    c.partida.FichasPorJugador = static_cast<std::int16_t>(caso.fichas);
    c.partida.JugadorConNDobles = caso.regla;
    // DevuelveFichas is called here without a deal before it, so the stock has to be set by hand:
    // 28 - 14 * 2 = 0, 28 - 13 * 2 = 2.
    c.mesa.FichasMonton = static_cast<std::int16_t>(28 - caso.fichas * caso.activos);
    c.headless->Respuestas = {true};
    EXPECT_EQ(DevuelveFichas(c, caso.dobles), caso.devuelve);
    const auto avisos = Mensajes("Opción de devolver fichas");
    ASSERT_EQ(avisos.size(), caso.devuelve ? 1u : 0u);
    if (caso.devuelve) {
        // These words belong to the notice of a computer's return. The question put to a person
        // offers the choice and does not contain them.
        EXPECT_NE(avisos[0].argumentos[1].find("ha optado por rechazarlas"), std::string::npos);
    }
}

// Only the first two cases are hopeless: seven doubles in two hands always leave four or more in
// one, and the only person sits at an empty seat. Elsewhere a later deal can be kept: a person may
// accept, 4 + 3 stays under five, 3 + 3 leaves a double for the stock, and three or four hands can
// split them 3-2-2 or 2-2-2-1.
INSTANTIATE_TEST_SUITE_P(
    Casos, DevolucionSinFin,
    ::testing::Values(
        CasoSinFin{"TwoComputersOf14", 2, 14, 2, {0, 2, 2, 2, 2}, {0, 0, 0, 4, 3}, false},
        CasoSinFin{"ManualSeatNotSeated", 2, 14, 2, {0, 1, 2, 2, 2}, {0, 0, 0, 3, 4}, false},
        CasoSinFin{"WithAPerson", 2, 14, 2, {0, 2, 2, 2, 1}, {0, 0, 0, 4, 3}, true},
        CasoSinFin{"FiveDoubles", 2, 14, 3, {0, 2, 2, 2, 2}, {0, 0, 0, 5, 2}, true},
        CasoSinFin{"TwoOf13WithAStock", 2, 13, 2, {0, 2, 2, 2, 2}, {0, 0, 0, 4, 2}, true},
        CasoSinFin{"ThreeOf9", 3, 9, 2, {0, 2, 2, 2, 2}, {0, 0, 4, 2, 1}, true},
        CasoSinFin{"FourOf7", 4, 7, 2, {0, 2, 2, 2, 2}, {0, 4, 1, 1, 1}, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The whole game: every hand is played as dealt. A box to return tiles stops the
// test at once, where the deal used to repeat without end.
TEST_F(Reparto, TwoComputersOfFourteenTilesUnderFourDoublesPlayTheirHands) {
    // Two exception types tell the endings apart: Alto is the planned stop after three hands,
    // Devuelta a return that should not happen. EXPECT_THROW accepts only Alto.
    struct Devuelta {};
    struct Alto {};
    for (const std::int16_t sistema : {std::int16_t{2}, std::int16_t{3}}) {
        SCOPED_TRACE(sistema);
        Contexto d;
        Guion g2;
        prueba::PreparaMesa(d, g2, carpeta);
        prueba::PonJugadores(d, 2, 2);
        d.partida.FichasPorJugador = 14;
        d.partida.JugadorConNDobles = 2;
        d.partida.SistemaReparto = sistema;
        // A high limit leaves room for three hands before the game can be won.
        d.partida.TantosPartida = d.partida.LimitePartida = 995;
        d.headless->AlMostrarMensaje = [](Contexto&, const std::string& titulo, const std::string&) {
            if (titulo == "Opción de devolver fichas") throw Devuelta{};
        };
        int maximoDobles = 0;
        g2.antes = [&](Contexto& cc) -> bool {
            // Looks only once a hand is over and the table waits to go on, when the count of deals
            // for that hand is final.
            if (!cc.mesa.ManoTerminada || !cc.flujo.EsperandoContinuar) return false;
            // Each hand dealt once: the deal's layout plus the new game's.
            EXPECT_EQ(cc.headless->Cuenta("CalculaDisposicionManos"), cc.partida.NumMano + 1);
            if (cc.partida.NumMano == 3) throw Alto{};
            return false;
        };
        d.headless->AlElegirJugada = [&](Contexto& cc) {
            // At the first play nothing has left the hands yet, so all 14 slots of seats 3 and 4
            // can be counted.
            if (cc.mesa.NumJugada == 1) {
                for (std::size_t s = 3; s <= 4; ++s) {
                    int n = 0;
                    for (int i = 1; i <= 14; ++i) n += cc.mesa.Manos[s][i].PintaA == cc.mesa.Manos[s][i].PintaB;
                    maximoDobles = std::max(maximoDobles, n);
                }
            }
            // The hook only counts doubles; the play itself still has to be chosen, and that is
            // left to JugadorSencillo.
            prueba::JugadorSencillo(cc);
        };
        EXPECT_THROW(ComienzaPartida(d), Alto);
        EXPECT_EQ(d.partida.NumMano, 3);
        // Shows that a hand with four doubles really came up. Without it the test could pass
        // without ever meeting the rule.
        EXPECT_GE(maximoDobles, 4);
    }
}

TEST_F(Reparto, SixDoubleLeadsTheFirstHandAndIsAnnounced) {
    Jugadores(1, 4);
    // The 6-6 is the only tile placed; the pool fills the rest, and the leader depends on this
    // tile alone.
    RepartoManual({{3, {F(6, 6)}}});
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, 3);
    EXPECT_EQ(c.partida.JugadorSalidaPartida, 3);
    EXPECT_EQ(c.mesa.JugadorTurno, 4);  // "Inverso": the seat before 3 is 4
    EXPECT_EQ(c.mesa.PintaSalida1, 6);
    EXPECT_EQ(c.mesa.PintaSalida2, 6);
    const auto aviso = Mensajes("Comienza la Partida");
    ASSERT_EQ(aviso.size(), 1u);
    EXPECT_EQ(aviso[0].argumentos[1], "Sale el jugador que tiene el seis doble.\r\n\r\nSale Jugador3.");
    EXPECT_EQ(aviso[0].argumentos[2], "3");
    EXPECT_EQ(aviso[0].argumentos[4], "2159");
    EXPECT_EQ(c.headless->Cuenta("AtribuyeFichas"), 1);
    EXPECT_EQ(c.mesa.Jugadas.size(), 11u);
}

struct CasoPrimeraMano {
    std::vector<std::int16_t> mano3, mano4;  // the rest of the hands is the pool without doubles
    // 1 looks for the highest double and, if nobody holds one, for the highest tile. 2 draws the
    // leader. 3 goes by the highest tile and leaves its holder free to lead another.
    std::int16_t primeraMano;
    std::int16_t salidor;
    std::int16_t pinta1, pinta2;
    const char* texto;
};

class PrimeraMano : public Reparto, public ::testing::WithParamInterface<CasoPrimeraMano> {};

TEST_P(PrimeraMano, TwoSeatsLeaderComesFromTheDealtTiles) {
    const auto& caso = GetParam();
    Jugadores(2, 2);
    c.partida.PrimeraMano = caso.primeraMano;
    // Both hands are scripted in full, so the other 14 tiles, the 6-6 among them, lie in the
    // stock. The leader has to come from what the seats hold.
    RepartoManual({{3, caso.mano3}, {4, caso.mano4}});
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, caso.salidor);
    EXPECT_EQ(c.mesa.PintaSalida1, caso.pinta1);
    EXPECT_EQ(c.mesa.PintaSalida2, caso.pinta2);
    const auto aviso = Mensajes("Comienza la Partida");
    ASSERT_EQ(aviso.size(), 1u);
    EXPECT_EQ(aviso[0].argumentos[1], caso.texto);
}

// Tiles without a double and without a total above 9 except those named.
const std::vector<std::int16_t> Relleno3{F(3, 0), F(3, 1), F(3, 2), F(4, 0), F(4, 1), F(4, 2)};
const std::vector<std::int16_t> Relleno4{F(5, 0), F(5, 1), F(5, 2), F(6, 0), F(6, 1), F(6, 2)};

// Puts the deciding tile before six filler tiles to make a full hand of seven.
std::vector<std::int16_t> Con(std::int16_t primera, const std::vector<std::int16_t>& resto) {
    std::vector<std::int16_t> v{primera};
    v.insert(v.end(), resto.begin(), resto.end());
    return v;
}

// 5-4 and 6-3 both total 9, so the higher pip decides and 6-3 leads. The last two cases swap the
// seats, which shows that the tile and not the seat settles it. The filler reaches 8 at most, with
// 6-2.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrimeraMano,
    ::testing::Values(
        CasoPrimeraMano{Con(F(5, 5), Relleno3), Con(F(2, 2), Relleno4), 1, 3, 5, 5,
                        "Sale el jugador que tiene la doble más alta.\r\n\r\nSale Jugador3."},
        CasoPrimeraMano{Con(F(5, 4), Relleno3), Con(F(6, 3), Relleno4), 1, 4, 6, 3,
                        "Sale el jugador que tiene la ficha más alta.\r\n\r\nSale Jugador4."},
        CasoPrimeraMano{Con(F(6, 3), Relleno3), Con(F(5, 4), Relleno4), 3, 3, 6, 3,
                        "Sale el jugador que tiene la ficha más alta. Puede elegir la ficha con la que va a "
                        "salir.\r\nSale Jugador3."}));

TEST_F(Reparto, DrawnFirstLeaderIsASeatedSeat) {
    Jugadores(2, 2);
    c.partida.PrimeraMano = 2;
    ComienzaMano(c);
    const std::int16_t s = c.mesa.JugadorSalida;
    // The seat is drawn, so either one is right; the expected text is built from the seat that
    // came out.
    EXPECT_TRUE(s == 3 || s == 4);
    const auto aviso = Mensajes("Comienza la Partida");
    ASSERT_EQ(aviso.size(), 1u);
    EXPECT_EQ(aviso[0].argumentos[1], "Se ha sorteado el jugador que comienza la partida. Sale Jugador" +
                                          std::to_string(s) + ".");
    EXPECT_EQ(aviso[0].argumentos[2], "2");
}

TEST_F(Reparto, ChosenEveryHandShowsThePanelAndNoAnnouncement) {
    Jugadores(1, 4);
    c.partida.TurnoSalida = 2;
    // The script's click on the panel falls on seat 2, and the hand must then be led from there.
    g.salidaClicada = 2;
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, 2);
    EXPECT_TRUE(Mensajes("Comienza la Partida").empty());
    const auto panel = c.headless->De("DibujaPanelSalida");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].argumentos, (std::vector<std::string>{"Elija el jugador que va a salir"}));
    EXPECT_EQ(c.headless->Cuenta("BorraPanelSalida"), 1);
}

// The first pair is seats 2 and 4, the second seats 1 and 3; 0 in ganador and pareja means that
// nobody won the hand before.
struct CasoSalida {
    std::int16_t turnoSalida;
    std::int16_t salidaAnterior, ganador, pareja;
    // After a hand without a winner, 1 keeps the same leader and 2 passes the lead to the next
    // seat: from 3 it goes to 4.
    std::int16_t salidaSiEmpate;
    std::int16_t esperado;
};

class SalidaManosSiguientes : public Reparto, public ::testing::WithParamInterface<CasoSalida> {};

TEST_P(SalidaManosSiguientes, LeaderFollowsTurnoSalida) {
    const auto caso = GetParam();
    Jugadores(1, 4);
    c.partida.SentidoJuego = 1;
    CalculaValoresDerivados(c);
    // One hand already counted makes this deal number 2, so the leader comes from TurnoSalida and
    // the first-hand announcement must not appear.
    c.partida.NumMano = 1;
    c.partida.TurnoSalida = caso.turnoSalida;
    c.partida.SalidaSiEmpate = caso.salidaSiEmpate;
    c.mesa.JugadorSalida = caso.salidaAnterior;
    c.mesa.JugadorGanadorMano = caso.ganador;
    c.mesa.ParejaGanadoraMano = caso.pareja;
    // Seats 2 and 4, and 1 and 3, get hands of equal longest suit and doubles.
    RepartoManual({{1, {F(0, 0), F(1, 0), F(2, 0), F(3, 1), F(4, 1), F(5, 2), F(6, 3)}},
                   {3, {F(1, 1), F(2, 1), F(2, 2), F(4, 3), F(5, 3), F(6, 4), F(5, 4)}},
                   {2, {F(3, 0), F(4, 0), F(5, 0), F(3, 2), F(4, 2), F(6, 2), F(5, 1)}},
                   {4, {F(6, 0), F(6, 1), F(3, 3), F(4, 4), F(5, 5), F(6, 5), F(6, 6)}}});
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, caso.esperado);
    EXPECT_EQ(c.partida.NumMano, 2);
    EXPECT_TRUE(Mensajes("Comienza la Partida").empty());
}

// A row reads rule, leader before, winner, winning pair, tie rule, expected leader. {5, 1, 1, 2,
// 1, 4}: the second pair won, the losing pair leads, that is seats 2 and 4, and the stronger suit
// gives seat 4.
INSTANTIATE_TEST_SUITE_P(
    Reglas, SalidaManosSiguientes,
    ::testing::Values(
        // "Turno rotatorio"
        CasoSalida{1, 3, 0, 0, 1, 4}, CasoSalida{1, 4, 0, 0, 1, 1},
        // "Jugador ganador": the winner, or the same leader after a hand nobody won
        CasoSalida{3, 1, 2, 1, 1, 2}, CasoSalida{3, 1, 0, 0, 1, 1},
        // "Pareja ganadora" / "Pareja perdedora": seat 4's four sixes beat seat 2's three blanks;
        // seats 1 and 3 both hold three of a suit, and seat 1 has fewer doubles
        CasoSalida{4, 1, 2, 1, 1, 4}, CasoSalida{5, 1, 1, 2, 1, 4}, CasoSalida{4, 1, 1, 2, 1, 1},
        // after a hand that nobody won: "En caso de empate sale"
        CasoSalida{4, 3, 0, 0, 1, 3}, CasoSalida{5, 3, 0, 0, 2, 4}));

TEST_F(Reparto, RotationSkipsSeatsThatAreNotSeated) {
    Jugadores(2, 4);
    // Takes seat 1 out of a table of four. The rotation from 4 would land on it and has to go on
    // to 2.
    c.partida.EstadoJugador[1] = 2;
    c.partida.SentidoJuego = 1;
    CalculaValoresDerivados(c);
    c.partida.FichasPorJugador = 7;
    c.partida.NumMano = 1;
    c.mesa.JugadorSalida = 4;
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, 2);
    // JugadorTurno is left on the seat before the leader. Going back from 2, seat 1 is skipped as
    // well, which gives 4.
    EXPECT_EQ(c.mesa.JugadorTurno, 4);
    EXPECT_EQ(c.mesa.FichasRecibidas[1], 0);
}

TEST_F(Reparto, PairWithEqualSuitsAndDoublesLetsTheSecondSeatLead) {
    Jugadores(1, 4);
    c.partida.NumMano = 1;
    c.partida.TurnoSalida = 4;
    c.mesa.ParejaGanadoraMano = 1;
    // Seats 2 and 4: longest suit 3, one double each.
    RepartoManual({{2, {F(0, 0), F(1, 0), F(2, 0), F(3, 1), F(4, 2), F(5, 3), F(6, 4)}},
                   {4, {F(1, 1), F(2, 1), F(4, 1), F(4, 3), F(5, 4), F(6, 5), F(6, 0)}}});
    ComienzaMano(c);
    // With suit length and doubles level, the tie goes to seat 4 and not to the first seat looked
    // at.
    EXPECT_EQ(c.mesa.JugadorSalida, 4);
}

TEST_F(Reparto, PairPanelAcceptsAClickOffTheHandsAndChoosesByItself) {
    Jugadores(1, 4);
    c.partida.ControlJugador[4] = 1;
    c.partida.NumMano = 1;
    c.partida.TurnoSalida = 5;
    c.mesa.ParejaGanadoraMano = 2;  // losing pair: seats 2 and 4
    // 0 is a click that names no seat, so the panel closes and the longest suit decides.
    g.salidaClicada = 0;
    RepartoManual({{2, {F(0, 0), F(1, 0), F(2, 0), F(3, 0), F(4, 0), F(5, 3), F(6, 4)}},
                   {4, {F(1, 1), F(2, 1), F(3, 1), F(4, 3), F(5, 4), F(6, 5), F(6, 1)}}});
    ComienzaMano(c);
    EXPECT_EQ(c.mesa.JugadorSalida, 2);  // five blanks against four ones
    const auto panel = c.headless->De("DibujaPanelSalida");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].argumentos,
              (std::vector<std::string>{"Elija el jugador de la pareja perdedora",
                                        "que  va  a  salir.  Pulse sobre la mesa",
                                        "para que se elija automáticamente"}));
    // A click on a member chooses him.
    Contexto otro;
    Guion g2;
    prueba::PreparaMesa(otro, g2, carpeta);
    otro.partida.PartidaEnJuego = true;
    prueba::PonJugadores(otro, 1, 4);
    // The person is at seat 2 but the click names seat 4, a computer: either member of the pair
    // can be chosen.
    otro.partida.ControlJugador[2] = 1;
    otro.partida.NumMano = 1;
    otro.partida.TurnoSalida = 4;
    otro.mesa.ParejaGanadoraMano = 1;
    g2.salidaClicada = 4;
    ComienzaMano(otro);
    EXPECT_EQ(otro.mesa.JugadorSalida, 4);
}

// Another game started inside a wait of the deal (and already over) replaces
// this one: the deal stops there and leaves no hand on the table.
// The analysis of the hand before speaks of tiles no longer on the table: a deal starts
// with none, so the analysis window stays shut until the new hand writes its own.
TEST_F(Reparto, ADealStartsWithoutThePreviousHandsAnalysis) {
    // Only the manual and picked deals are used, because they wait with the deal half done and let
    // the hook look at the table at that moment.
    for (const std::int16_t sistema : {std::int16_t{1}, std::int16_t{3}}) {
        SCOPED_TRACE(sistema);
        Contexto d;
        Guion g2;
        OtraMesa(d, g2, sistema);
        d.partida.NumMano = 1;
        d.eleccion.Tex_Ana = "Jugada 1 - Jugador4 ha salido con una doble";
        // Stays without a value if no wait was ever caught, so the check below can tell that apart
        // from a text that was read.
        std::optional<std::string> enReparto;
        g2.antes = [&](Contexto& cc) {
            // Keeps the text seen at the first wait only; later passes do not overwrite it.
            if (!enReparto && (cc.flujo.RepartoManual || cc.flujo.EligiendoFicha)) enReparto = cc.eleccion.Tex_Ana;
            return false;
        };
        ComienzaMano(d);
        ASSERT_TRUE(enReparto.has_value());
        EXPECT_EQ(*enReparto, "");
    }
}

TEST_F(Reparto, DealStopsWhenAGameStartedInsideItsWaitHasReplacedIt) {
    for (const std::int16_t sistema : {std::int16_t{1}, std::int16_t{3}}) {
        Contexto d;
        Guion g2;
        OtraMesa(d, g2, sistema);
        // Ends the game on the first pass of whichever wait comes first, the same state that a
        // game begun and finished inside that wait would leave.
        g2.antes = [](Contexto& cc) {
            cc.partida.PartidaEnJuego = false;
            return true;
        };
        ComienzaMano(d);
        EXPECT_FALSE(d.mesa.ManoEnJuego);
        // The waiting flags must come down too: one left up would leave the table waiting for a
        // tile in a deal that no longer exists.
        EXPECT_FALSE(d.flujo.RepartoManual);
        EXPECT_FALSE(d.flujo.EligiendoFicha);
    }
    Jugadores(1, 4);
    c.partida.TurnoSalida = 2;
    g.antes = [](Contexto& cc) {
        // Lets the deal run to its end and stops the game only while the leader's panel is
        // waiting, the last wait before the hand would begin.
        if (!cc.flujo.EligiendoSalida) return false;
        cc.partida.PartidaEnJuego = false;
        return true;
    };
    ComienzaMano(c);
    EXPECT_FALSE(c.mesa.ManoEnJuego);
    EXPECT_FALSE(c.flujo.EligiendoSalida);
    EXPECT_TRUE(Mensajes("Comienza la Partida").empty());
}

}  // namespace
}  // namespace tarvelo
