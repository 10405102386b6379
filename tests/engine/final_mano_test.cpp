// End of a hand: the end test, the blocked hand and its tie rules, winners,
// points by units and by tens, the messages, the hand's result and the target.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/final_mano.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "engine/totales.h"
#include "mesa_preparada.h"

namespace tarvelo {
namespace {

// Builds by hand the table as it stands just after the last play of a hand, then runs CierraMano
// and checks what it leaves behind. A test seats the players, fills the hands and records the
// plays in order, because the last play recorded becomes the current one and its seat the seat in
// turn. Results are read from c.mesa, from the entry for the hand in c.partida.ResultadosMano and
// from the message boxes the headless services logged. Recording a play moves neither the ends nor
// the hands, so a test sets those itself.
class FinalMano : public prueba::MesaPreparada<> {
protected:
    void SetUp() override {
        MesaPreparada::SetUp();
        c.partida.PartidaEnJuego = true;
        c.partida.NumMano = 1;
        c.partida.SentidoJuego = 1;
        c.mesa.ManoEnJuego = true;
        c.mesa.Jugadas.assign(11, RegJugada{});
        c.mesa.Extremos = {0, 6, 6};
    }
    // Seats are filled from 4 backwards, so three active seats are 2, 3 and 4. The derived values
    // are calculated again because SentidoJuego is set after PonJugadores has already done so.
    void Jugadores(int modo, int activos) {
        prueba::PonJugadores(c, modo, activos);
        c.partida.SentidoJuego = 1;
        CalculaValoresDerivados(c);
    }
    // The tiles a seat still holds (none of them shows a 6).
    void Mano(int s, std::vector<std::pair<std::int16_t, std::int16_t>> fichas) {
        auto& m = c.mesa;
        for (std::size_t i = 0; i < fichas.size(); ++i)
            m.Manos[s][i + 1] = CasillaMano{fichas[i].first, fichas[i].second, FichaEnMano};
        // Received and held counts are equal, so every listed tile is still in hand. An empty list
        // leaves both at 0, which for the seat in turn means it has gone out.
        m.FichasRecibidas[s] = m.FichasEnMano[s] = static_cast<std::int16_t>(fichas.size());
    }
    // Records play k and makes it the current one. Flags use -1 for true, and Mixta is set only
    // for an Accion of 1 or 2 with two different pips, so a 6-1 recorded with Accion 9 is not
    // mixed. SetUp leaves room for plays 1 to 10; a longer hand must enlarge Jugadas first.
    void Jugada(int k, std::int16_t jugador, std::int16_t cubre, std::int16_t abre, std::int16_t accion = 1) {
        auto& r = c.mesa.Jugadas[static_cast<std::size_t>(k)];
        r.Jugador = jugador;
        r.CaraCubre = cubre;
        r.CaraAbre = abre;
        r.Accion = accion;
        r.Mixta = accion <= 2 && cubre != abre ? -1 : 0;
        r.Doble = cubre == abre ? -1 : 0;
        c.mesa.NumJugada = static_cast<std::int16_t>(k);
        c.mesa.JugadorTurno = jugador;
    }
    // Returns the first box with that title, or an empty record if none was shown. Tests check for
    // a missing box with argumentos.empty(); reading argumentos[1] needs the box to exist.
    LlamadaServicio Mensaje(const std::string& titulo) const {
        for (const auto& l : c.headless->De("MuestraMensaje"))
            if (l.argumentos[0] == titulo) return l;
        return {};
    }
};

TEST_F(FinalMano, PairsBlockedHandGoesToTheLowerPairAndTheSeatAfterTheCloser) {
    Jugadores(1, 4);
    Mano(1, {{5, 2}});          // 7
    Mano(3, {{4, 4}});          // 8  -> pair 2: 15
    Mano(2, {{5, 0}, {1, 0}});  // 6
    Mano(4, {{3, 3}});          // 6  -> pair 1: 12
    Jugada(1, 2, 6, 6);
    Jugada(2, 3, 6, 2);
    // The closer is therefore seat 3 with its 6-2, and the seat after it, 4, is named winner for
    // pair 1.
    Jugada(3, 4, 6, 6);  // a double never closes
    c.mesa.JugadorSalida = 2;
    ASSERT_TRUE(EsFinDeMano(c));
    ASSERT_TRUE(CierraMano(c));
    const auto cierre = Mensaje("C i e r r e");
    EXPECT_EQ(cierre.argumentos[1], "Jugador2 y Jugador4 :  12\r\nJugador1 y Jugador3 :  15");
    EXPECT_EQ(cierre.argumentos[2], "2");
    EXPECT_EQ(c.mesa.ParejaGanadoraMano, 1);
    EXPECT_EQ(c.mesa.JugadorGanadorMano, 4);
    // Across these tests 0 stands for a domino, 1 for a win by the closer or its pair, 2 for a tie
    // nobody scores and 3 for a win by the other side.
    EXPECT_EQ(c.mesa.ResultadoCierre, 3);
    const auto final = Mensaje("Final de este juego");
    EXPECT_EQ(final.argumentos[1], "Puntos :  27       Decenas :  3\r\nHabeis ganado el juego Jugador2 y Jugador4");
    EXPECT_EQ(final.argumentos[2], "2");
    // The entry holds the leading seat, the winning seat, the winning pair and the points: 7 + 8 +
    // 6 + 6 = 27, both pairs' tiles included.
    EXPECT_EQ(c.partida.ResultadosMano[1], (RegResultadoMano{2, 4, 1, 27}));
    EXPECT_TRUE(c.mesa.ManoTerminada);
    EXPECT_FALSE(c.mesa.ManoEnJuego);
    EXPECT_EQ(c.headless->Cuenta("DibujaIconoDomino"), 0);
}

TEST_F(FinalMano, IndividualTieUnderNobodyScoresShowsNoPoints) {
    Jugadores(2, 3);  // seats 2, 3, 4
    // Seat 2 is taken out and seat 1 put in, index 0 being unused, so the values derived from the
    // seating must be calculated again.
    c.partida.EstadoJugador = {0, 1, 2, 1, 1};
    CalculaValoresDerivados(c);
    Mano(1, {{5, 3}});  // 8
    Mano(3, {{4, 4}});  // 8
    Mano(4, {{5, 5}});  // 10
    Jugada(1, 1, 6, 2);
    c.mesa.JugadorSalida = 1;
    ASSERT_TRUE(CierraMano(c));
    const auto cierre = Mensaje("C i e r r e");
    EXPECT_EQ(cierre.argumentos[1],
              "Jugador1 :   8\r\nJugador3 :   8\r\nJugador4 :  10\r\n\r\nEMPATE -> Nadie se apunta los tantos y sale el "
              "mismo jugador.");
    // The figure equals three seat lines, one blank line and two for the long EMPATE line.
    EXPECT_EQ(cierre.argumentos[2], "6");
    EXPECT_TRUE(c.mesa.EmpateNulo);
    EXPECT_EQ(c.mesa.ResultadoCierre, 2);
    EXPECT_TRUE(Mensaje("Final de este juego").argumentos.empty());
    EXPECT_EQ(c.partida.ResultadosMano[1], (RegResultadoMano{1, 0, 0, 0}));
}

TEST_F(FinalMano, IndividualLowestSeatScoresEveryHandWhateverTheRule) {
    Jugadores(2, 4);
    // With 2, a winning pair's own tiles are left out of the points, but in individual play the
    // winner's 1-1 still counts: 8 + 2 + 8 + 10 = 28. The 5-4 in the stock would have made it 37.
    c.partida.PuntosQueSeSuman = 2;
    c.partida.SistemaAnotacion = 2;
    Mano(1, {{5, 3}});
    Mano(2, {{1, 1}});
    Mano(3, {{4, 4}});
    Mano(4, {{5, 5}});
    c.mesa.Monton[1] = {5, 4};  // the stock counts for nobody
    c.mesa.FichasMonton = 1;
    c.partida.RemanentesMonton = 1;
    Jugada(1, 1, 6, 6);
    Jugada(2, 2, 6, 1, 9);
    Jugada(3, 3, 6, 4);
    c.mesa.Extremos = {0, 6, 6};
    ASSERT_TRUE(CierraMano(c));
    EXPECT_EQ(c.mesa.JugadorGanadorMano, 2);
    EXPECT_EQ(c.mesa.ResultadoCierre, 3);  // the closer was seat 3
    EXPECT_EQ(Mensaje("Final de este juego").argumentos[1], "Puntos :  28\r\nHa ganado el juego Jugador2");
    EXPECT_EQ(c.partida.ResultadosMano[1].Tantos, 28);
}

TEST_F(FinalMano, DominoSignalsFourTimesAndLosersPipsScore) {
    Jugadores(1, 4);
    c.partida.PuntosQueSeSuman = 2;
    Mano(1, {});
    Mano(2, {{5, 3}});
    Mano(4, {{1, 1}});
    // Seat 3 is the winner's partner, so under PuntosQueSeSuman 2 its 8 pips are left out and the
    // points are 8 + 2 = 10.
    Mano(3, {{4, 4}});
    Jugada(1, 1, 6, 2);
    ASSERT_TRUE(EsFinDeMano(c));
    ASSERT_TRUE(CierraMano(c));
    EXPECT_EQ(c.headless->Cuenta("DibujaIconoDomino"), 4);
    EXPECT_TRUE(Mensaje("C i e r r e").argumentos.empty());
    EXPECT_EQ(c.mesa.ParejaGanadoraMano, 2);
    EXPECT_EQ(c.mesa.ResultadoCierre, 0);
    EXPECT_EQ(Mensaje("Final de este juego").argumentos[1],
              "Puntos :  10       Decenas :  1\r\nHan ganado el juego Jugador1 y Jugador3");
}

TEST_F(FinalMano, IndividualDominoOfTheLocalUser) {
    Jugadores(2, 2);
    c.partida.SistemaAnotacion = 2;
    Mano(3, {{4, 3}});
    Mano(4, {});
    Jugada(1, 4, 6, 2);
    ASSERT_TRUE(CierraMano(c));
    // Seat 4 is addressed directly, where another winner is spoken of in the third person. With
    // SistemaAnotacion 2 the text carries no Decenas part.
    EXPECT_EQ(Mensaje("Final de este juego").argumentos[1], "Puntos :  7\r\nJugador4, has ganado el juego. ");
}

// One tie to settle: the mode, the GanadorSiEmpate rule, how the message line must begin, and the
// winning seat, pair and ResultadoCierre expected.
struct CasoEmpate {
    std::int16_t modo;
    std::int16_t regla;
    const char* linea;
    std::int16_t ganador, pareja, resultadoCierre;
};

class ReglaEmpate : public FinalMano, public ::testing::WithParamInterface<CasoEmpate> {};

// Pairs: 8 against 8. Individual (seats 1..4): seats 1 and 2 tie with 4.
// Seat 2 led; seat 3 closed (its 6-2), seat 4 laid a double after it.
TEST_P(ReglaEmpate, TieRuleNamesTheWinner) {
    const auto caso = GetParam();
    Jugadores(caso.modo, 4);
    c.partida.GanadorSiEmpate = caso.regla;
    c.partida.TurnoSalida = 3;
    if (caso.modo == 1) {
        Mano(1, {{4, 0}});
        Mano(3, {{4, 0}});
        Mano(2, {{5, 3}});
        // Left without tiles so that pair 1 has 5 + 3 = 8 against 4 + 4 = 8. Its held count is set
        // to 1 further down, or this seat, being in turn, would count as having gone out.
        Mano(4, {});
    } else {
        Mano(1, {{4, 0}});
        Mano(2, {{3, 1}});
        Mano(3, {{5, 5}});
        Mano(4, {{4, 4}});
    }
    c.mesa.FichasEnMano[4] = caso.modo == 1 ? 0 : 1;
    Jugada(1, 2, 6, 6);
    Jugada(2, 3, 6, 2);
    Jugada(3, 4, 2, 2);
    c.mesa.Extremos = {0, 6, 2};
    c.mesa.FichasEnMano[4] = 1;  // not a domino
    c.mesa.JugadorSalida = 2;
    ASSERT_TRUE(CierraMano(c));
    const auto texto = Mensaje("C i e r r e").argumentos[1];
    // The leading line break makes sure the rule's text starts a line of its own.
    EXPECT_NE(texto.find(std::string("\r\n") + caso.linea), std::string::npos) << texto;
    EXPECT_EQ(c.mesa.JugadorGanadorMano, caso.ganador);
    EXPECT_EQ(c.mesa.ParejaGanadoraMano, caso.pareja);
    EXPECT_EQ(c.mesa.ResultadoCierre, caso.resultadoCierre);
}

// Seat 2 leads and seat 3 closes in every case. Rules 2 and 3 pick those seats themselves, rules 4
// and 5 the seat after each, so 3 and 4, even when that seat is not one of the tied ones. In mode
// 2 the pair stays 0 under rules 2 and 3, but rules 4 and 5 are expected to give a pair number and
// the pair wording.
INSTANTIATE_TEST_SUITE_P(
    Reglas, ReglaEmpate,
    ::testing::Values(CasoEmpate{1, 1, "EMPATE -> Nadie se apunta los tantos", 0, 0, 2},
                      CasoEmpate{1, 2, "EMPATE -> Gana la pareja que salió.", 2, 1, 3},
                      CasoEmpate{1, 3, "EMPATE -> Gana la pareja que cerró.", 3, 2, 1},
                      CasoEmpate{1, 4, "EMPATE -> Gana la pareja que no salió.", 3, 2, 1},
                      CasoEmpate{1, 5, "EMPATE -> Gana la pareja que no cerró.", 4, 1, 3},
                      CasoEmpate{2, 2, "EMPATE -> Gana el jugador que salió.", 2, 0, 3},
                      CasoEmpate{2, 3, "EMPATE -> Gana el jugador que cerró.", 3, 0, 1},
                      CasoEmpate{2, 4, "EMPATE -> Gana la pareja que no salió.", 3, 2, 1},
                      CasoEmpate{2, 5, "EMPATE -> Gana la pareja que no cerró.", 4, 1, 3}));

TEST_F(FinalMano, NullTieUnderRotationSaysWhoLeadsNext) {
    Jugadores(1, 4);
    // Changes only the end of the null tie message: the lead passes on instead of staying with the
    // same player. Both pairs hold 8.
    c.partida.SalidaSiEmpate = 2;
    Mano(1, {{4, 0}});
    Mano(3, {{4, 0}});
    Mano(2, {{5, 3}});
    Mano(4, {{0, 0}});
    Jugada(1, 2, 6, 0);
    c.mesa.Extremos = {0, 6, 1};
    ASSERT_TRUE(CierraMano(c));
    const auto cierre = Mensaje("C i e r r e");
    EXPECT_EQ(cierre.argumentos[1], "Jugador2 y Jugador4 :  8\r\nJugador1 y Jugador3 :  8\r\nEMPATE -> Nadie se apunta "
                                    "los tantos y se corre el turno de salida.");
    EXPECT_EQ(cierre.argumentos[2], "4");
}

TEST_F(FinalMano, OnlyDoublesLaidMakeTheLastLayerTheCloser) {
    Jugadores(1, 4);
    c.partida.GanadorSiEmpate = 3;
    Mano(1, {{4, 0}});
    Mano(3, {{4, 0}});
    Mano(2, {{5, 3}});
    Mano(4, {{0, 0}});
    Jugada(1, 3, 6, 6);
    // Accion 9 keeps this entry from counting as a tile laid, so the search for the closer goes
    // back to seat 3 in play 1.
    Jugada(2, 4, 6, 6, 9);
    c.mesa.NumJugada = 2;
    EXPECT_EQ(JugadorCierre(c), 3);
    ASSERT_TRUE(CierraMano(c));
    EXPECT_EQ(c.mesa.JugadorGanadorMano, 3);
    EXPECT_EQ(c.mesa.ParejaGanadoraMano, 2);
    EXPECT_EQ(c.mesa.ResultadoCierre, 1);
}

TEST_F(FinalMano, FirstScoringHandRaisesTheTargetInTens) {
    Jugadores(1, 4);
    c.partida.TantosMasSalida = true;
    c.partida.TantosPartida = 100;
    c.partida.NumMano = 2;
    c.partida.ResultadosMano[1] = {1, 0, 0, 0};  // nobody scored in hand 1
    Mano(1, {});
    Mano(2, {{6, 6}, {6, 5}});
    Mano(3, {});
    Mano(4, {{4, 0}, {3, 3}, {2, 2}});
    Jugada(1, 1, 6, 2);
    ASSERT_TRUE(CierraMano(c));
    // Seat 2 holds 12 + 11 and seat 4 holds 4 + 6 + 4, so 37 points. They count as 4 tens, which
    // raises the target from 100 to 104.
    EXPECT_EQ(c.partida.ResultadosMano[2].Tantos, 37);
    EXPECT_EQ(c.partida.TantosSalida, 4);
    EXPECT_EQ(c.partida.LimitePartida, 104);
}

TEST_F(FinalMano, TargetAboveWhatTheFileHoldsIsCappedAt999) {
    Jugadores(1, 4);
    c.partida.TantosMasSalida = true;
    // Scoring by units adds all 23 points of seat 2, and 990 + 23 = 1013 is over the limit.
    c.partida.SistemaAnotacion = 2;
    c.partida.TantosPartida = 990;
    Mano(1, {});
    Mano(2, {{6, 6}, {6, 5}});
    Mano(3, {});
    Mano(4, {});
    Jugada(1, 1, 6, 2);
    ASSERT_TRUE(CierraMano(c));
    EXPECT_EQ(c.partida.LimitePartida, 999);
}

TEST_F(FinalMano, ReturnsFalseWhenTheGameEndsDuringTheWait) {
    Jugadores(1, 4);
    Mano(1, {});
    Mano(2, {{1, 1}});
    Mano(3, {});
    Mano(4, {});
    Jugada(1, 1, 6, 2);
    // Runs inside the wait. Returning false lets the driver still answer it, so the wait ends
    // normally and CierraMano has to notice that the game is over.
    g.antes = [](Contexto& cc) {
        cc.partida.PartidaEnJuego = false;
        return false;
    };
    EXPECT_FALSE(CierraMano(c));
}

// The game is saved at a hand's end before the boxes that tell it, and again after
// Continue. A failure of the first save is not reported: the second one reports it,
// once.
TEST_F(FinalMano, AFailedSaveAtTheEndOfAHandIsReportedOnceAfterContinue) {
    Jugadores(1, 4);
    Mano(1, {});
    Mano(2, {{1, 1}});
    Mano(3, {});
    Mano(4, {});
    Jugada(1, 1, 6, 2);
    c.partida.CodigoPartida = "202601151030";
    // A folder where the game's file goes: it can be neither read nor replaced.
    std::filesystem::create_directories(RutaArchivoPartida(c, c.partida.CodigoPartida));
    const std::string error = "Error FC en la grabación de la partida";
    ASSERT_TRUE(CierraMano(c));
    // The failed first save must stay silent and must not hold back the result box.
    EXPECT_EQ(Mensajes(error).size(), 0u);
    EXPECT_EQ(Mensajes("Final de este juego").size(), 1u);
    ContinuaTrasFinDeMano(c);
    EXPECT_EQ(Mensajes(error).size(), 1u);
    EXPECT_EQ(c.partida.NumMano, 2);
}

// The end test with tiles left to draw: blocked only when both end suits are
// out, the tile just laid included.
TEST_F(FinalMano, StockWithTilesToDrawBlocksOnlyWhenBothSuitsAreOut) {
    Jugadores(2, 2);
    Mano(3, {{1, 0}});
    Mano(4, {{2, 0}});
    c.mesa.Monton[1] = {3, 0};
    c.mesa.Monton[2] = {4, 0};
    c.mesa.FichasMonton = 2;
    // Thirteen plays follow and index 0 is unused, so the 11 entries from SetUp are too few.
    c.mesa.Jugadas.assign(20, RegJugada{});
    // Six fives and six sixes laid, then 6-5 just now: both suits are out.
    int k = 0;
    for (int p = 0; p <= 4; ++p) {
        Jugada(++k, 3, 5, static_cast<std::int16_t>(p));
        Jugada(++k, 4, 6, static_cast<std::int16_t>(p));
    }
    Jugada(++k, 3, 5, 5);
    Jugada(++k, 4, 6, 6);
    Jugada(++k, 3, 5, 6);
    c.mesa.Extremos = {0, 5, 6};
    // Each pip is on seven tiles, so a suit is out at 7. The counts stand at 6 and the test must
    // add the 6-5 itself to reach 7 for both.
    c.conocimiento.PalosJugados[5] = 6;  // as the inference left them, before 6-5
    c.conocimiento.PalosJugados[6] = 6;
    EXPECT_TRUE(ManoBloqueada(c));
    // The extra tile is counted for the answer only; the stored count must not change.
    EXPECT_EQ(c.conocimiento.PalosJugados[5], 6);
    // Without the 6-5 a tile that fits could still be drawn.
    c.mesa.NumJugada = static_cast<std::int16_t>(k - 1);
    // The current play is now the 6-6, which leaves the fives at six laid, one short.
    EXPECT_FALSE(ManoBloqueada(c));
    // With nothing left to draw the hands alone decide.
    c.mesa.FichasMonton = 0;
    // The hands hold 1-0 and 2-0, and neither fits a 5 or a 6.
    EXPECT_TRUE(ManoBloqueada(c));
    // The 5 on this tile fits end 1, so one playable tile in any hand is enough to keep the game
    // open.
    Mano(4, {{2, 5}});
    EXPECT_FALSE(ManoBloqueada(c));
}

}  // namespace
}  // namespace tarvelo
