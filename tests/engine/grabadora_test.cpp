// The play recorder inside the turn loop: switched on after a hand, stepped
// back to the first play and forward to the last, closed again, or resumed
// from an earlier play; and steps whose precondition fails do nothing.
#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/grabadora.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "mesa_preparada.h"

#include <map>

namespace tarvelo {
namespace {

// A position is equal only if every member matches, so whatever stepping must restore belongs in
// here.
struct Foto {
    decltype(EstadoMesa::Manos) Manos;
    std::array<std::int16_t, 5> FichasRecibidas, FichasEnMano;
    decltype(EstadoMesa::Monton) Monton;
    std::int16_t FichasMonton;
    std::array<std::int16_t, 3> Extremos, FichasRama;
    std::int16_t NumJugada, JugadorTurno;
    bool operator==(const Foto&) const = default;
};

// The values fill Foto in declaration order. FichasRecibidas and FichasEnMano share a type, so
// swapping them would still compile.
Foto Toma(const Contexto& c) {
    const auto& m = c.mesa;
    return {m.Manos,        m.FichasRecibidas, m.FichasEnMano, m.Monton,  m.FichasMonton,
            m.Extremos,     m.FichasRama,      m.NumJugada,    m.JugadorTurno};
}

// Over all the hands stepped through, draws and passes were undone and redone.
int totalRobos = 0, totalPases = 0;

class Grabadora : public prueba::MesaPreparada<::testing::TestWithParam<std::uint64_t>> {
protected:
    // The seed parameter becomes a clock offset: 1 advances it by 7919 ms and 34 by 269246 ms. The
    // clock has to move before ComienzaPartida for the parameter to change the deal.
    void SetUp() override {
        MesaPreparada::SetUp();
        prueba::PonJugadores(c, 2, 2);
        c.partida.TantosPartida = 200;
        c.partida.RemanentesMonton = 4;
        // Every new game and shuffle reseeds from the clock.
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(GetParam() * 7919);
    }
    // A single hand may hold no draw or no pass, so the check runs once over the sums of all
    // seeds. The sums live outside the fixture because each parameter gets a fresh fixture object.
    static void TearDownTestSuite() {
        if (totalRobos + totalPases == 0) return;  // the stepping test was filtered out
        EXPECT_GT(totalRobos, 0);
        EXPECT_GT(totalPases, 0);
    }
};

// The hook walks through three stages, each guarded by its own flag so that it runs once: switch
// the recorder on after the first hand, step through it, then check the hand once it has closed
// again.
TEST_P(Grabadora, SteppingBackAndForwardGivesBackEveryPosition) {
    Foto alTerminar{};
    int ultima = 0, robos = 0, pases = 0;
    bool encendida = false, recorrida = false, cerradaOtraVez = false;
    RegResultadoMano resultado{};
    // The locals are captured by reference, which works because the turn loop that calls the hook
    // runs inside ComienzaPartida below.
    g.antes = [&](Contexto& cc) {
        auto& f = cc.flujo;
        auto& m = cc.mesa;
        if (!encendida && f.EsperandoContinuar && m.ManoTerminada) {
            // The recorder button at the end of the first hand.
            encendida = true;
            // Position, play number and result are copied before the recorder is switched on,
            // because reopening the hand clears the result.
            alTerminar = Toma(cc);
            ultima = m.NumJugada;
            resultado = cc.partida.ResultadosMano[1];
            f.GrabadoraEncendida = true;
            f.EsperandoContinuar = false;
            return true;
        }
        if (encendida && !recorrida && f.EsperandoContinuar && f.GrabadoraEncendida) {
            recorrida = true;
            EXPECT_EQ(cc.partida.ResultadosMano[1], RegResultadoMano{});  // cleared while reopened
            EXPECT_EQ(m.UltimaJugadaGrabada, ultima);
            std::map<int, Foto> atras;
            while (m.NumJugada > 1) {
                RetrocedeGrabadoraUnaJugada(cc);
                // The step back lowers NumJugada first, so atras[n] is the table just before play
                // n, and record n is the play just undone.
                atras[m.NumJugada] = Toma(cc);
                const auto accion = m.Jugadas[static_cast<std::size_t>(m.NumJugada)].Accion;
                robos += accion == JugadaRobo;
                pases += accion == JugadaPase;
            }
            // Back at the opening lead: the hand as dealt, both ends showing its covered pip.
            EXPECT_EQ(m.Extremos[1], m.Jugadas[1].CaraCubre);
            EXPECT_EQ(m.Extremos[2], m.Jugadas[1].CaraCubre);
            EXPECT_EQ(m.FichasRama, (std::array<std::int16_t, 3>{0, 0, 0}));
            const auto antes = Toma(cc);
            // With NumJugada at 1 the step must leave the table and the counter as they are.
            RetrocedeGrabadoraUnaJugada(cc);  // nothing before the first play
            EXPECT_EQ(Toma(cc), antes);
            while (m.NumJugada <= m.UltimaJugadaGrabada) {
                // The comparison comes before the step, so play n is checked before it is redone.
                // A position missing from the map would compare against an empty Foto and fail.
                EXPECT_EQ(Toma(cc), atras[m.NumJugada]) << "position " << m.NumJugada;
                AvanzaGrabadoraUnaJugada(cc);
            }
            const auto alFinal = Toma(cc);
            // NumJugada is now one past UltimaJugadaGrabada, so there is no record left to apply.
            AvanzaGrabadoraUnaJugada(cc);  // nothing after the last play
            EXPECT_EQ(Toma(cc), alFinal);
            AvanzaGrabadoraAlFinal(cc);
            EXPECT_FALSE(f.GrabadoraEncendida);
            f.EsperandoContinuar = false;  // the on/off button, the hand having ended
            return true;
        }
        if (recorrida && !cerradaOtraVez && f.EsperandoContinuar && m.ManoTerminada) {
            cerradaOtraVez = true;
            // The result cleared on reopening has to come back identical to the copy taken in the
            // first stage.
            EXPECT_EQ(cc.partida.ResultadosMano[1], resultado);  // recorded anew
            auto ahora = Toma(cc);
            EXPECT_EQ(ahora, alTerminar);
            // Ends the game here, so that no further hand is dealt.
            cc.partida.PartidaEnJuego = false;
        }
        return false;
    };
    ComienzaPartida(c);
    // The expectations inside the hook count only if their stage was reached, which these two
    // lines prove.
    EXPECT_TRUE(recorrida);
    EXPECT_TRUE(cerradaOtraVez);
    RecordProperty("draws", robos);
    RecordProperty("passes", pases);
    totalRobos += robos;
    totalPases += pases;
}

// The hand is rewound to about its middle, the records after that point are dropped, and the turn
// loop plays on from there.
TEST_P(Grabadora, ResumingFromAnEarlierPlayPlaysOnFromThere) {
    bool encendida = false, reanudada = false;
    int desde = 0;
    std::size_t llamadasAlReanudar = 0;
    g.antes = [&](Contexto& cc) {
        auto& f = cc.flujo;
        auto& m = cc.mesa;
        if (!encendida && f.EsperandoContinuar && m.ManoTerminada) {
            encendida = true;
            f.GrabadoraEncendida = true;
            f.EsperandoContinuar = false;
            return true;
        }
        if (encendida && !reanudada && f.EsperandoContinuar && f.GrabadoraEncendida) {
            reanudada = true;
            // Half of the recorded plays, but at least 2 so that the lead stays: 21 records give
            // 10, while 3 give 1, raised to 2.
            desde = std::max(2, m.UltimaJugadaGrabada / 2);
            while (m.NumJugada > desde) RetrocedeGrabadoraUnaJugada(cc);
            // "Resume from here", as the recorder panel does it.
            while (m.NumJugada <= m.UltimaJugadaGrabada &&
                   m.Jugadas[static_cast<std::size_t>(m.NumJugada)].Accion == JugadaRobo)
                AvanzaGrabadoraUnaJugada(cc);
            // Read again because skipped draws move the counter: with draws at 10 and 11, play
            // resumes at 12.
            desde = m.NumJugada;
            // Must come before AvanzaGrabadoraAlFinal, which would otherwise have the old plays
            // still to redo.
            m.UltimaJugadaGrabada = static_cast<std::int16_t>(m.NumJugada - 1);
            AvanzaGrabadoraAlFinal(cc);
            // The hand had already ended when the recorder was opened; with this flag left set it
            // would count as finished and not be played on.
            m.ManoTerminada = false;
            OcultaBotonContinuar(cc);
            // Play `desde` was already made once, so only calls logged after this point prove that
            // it was made again.
            llamadasAlReanudar = cc.headless->Llamadas.size();
            return true;
        }
        if (reanudada && f.EsperandoContinuar && m.ManoTerminada) cc.partida.PartidaEnJuego = false;
        return false;
    };
    ComienzaPartida(c);
    // Fatal, since without a resume the search below would start at call 0 and find the first
    // choice.
    ASSERT_TRUE(reanudada);
    // The loop made play `desde` again (the later records were given up).
    bool rehecha = false;
    for (std::size_t i = llamadasAlReanudar; i < c.headless->Llamadas.size(); ++i) {
        const auto& l = c.headless->Llamadas[i];
        // The name is tested first because other calls may have no numeric second argument.
        if (l.nombre == "EligeJugada" && std::stoi(l.argumentos[1]) == desde) rehecha = true;
    }
    EXPECT_TRUE(rehecha);
}

// Both TEST_P bodies run once for each of the eight seeds.
INSTANTIATE_TEST_SUITE_P(Semillas, Grabadora, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));


// NumJugada names the play still to be made, so with 9 pending the last recorded one is 8.
TEST(GrabadoraSola, SwitchingOnDuringAHandFixesThePlayBefore) {
    Contexto c;
    c.mesa.ManoEnJuego = true;
    c.mesa.NumJugada = 9;
    ActivaGrabadora(c);
    EXPECT_EQ(c.mesa.UltimaJugadaGrabada, 8);
    EXPECT_TRUE(c.flujo.GrabadoraEncendida);
    EXPECT_EQ(c.flujo.EstadoGrabadora, 2);
}

// Two plays are undone on a hand-built table: the pass of seat 3, then the 5/2 lead of seat 4. The
// turn returns to the player named in the record.
TEST(GrabadoraSola, JumpBackShowsNoAnimation) {
    Contexto c;
    prueba::PonJugadores(c, 2, 2);
    auto& m = c.mesa;
    // The tile is already out of the hand, as the counts of 1 received and 0 held show; the undo
    // must set its state back to FichaEnMano.
    m.Manos[4][1] = {5, 2, 1};
    m.FichasRecibidas[4] = 1;
    m.FichasEnMano[4] = 0;
    m.Jugadas.assign(11, RegJugada{});
    m.Jugadas[1] = RegJugada{};
    m.Jugadas[1].Jugador = 4;
    m.Jugadas[1].CaraCubre = 5;
    m.Jugadas[1].CaraAbre = 2;
    m.Jugadas[1].Accion = 1;
    m.Jugadas[2].Jugador = 3;
    m.Jugadas[2].Accion = JugadaPase;
    m.Jugadas[2].CaraCubre = m.Jugadas[2].CaraAbre = 9;
    m.Extremos = {0, 2, 5};
    m.FichasRama = {0, 1, 0};
    m.NumJugada = 3;
    m.JugadorTurno = 4;
    // A non-zero destination marks a jump over several plays, in which animations, pass signals
    // and the continue button are left out.
    c.flujo.JugadaDestino = 1;
    RetrocedeGrabadoraUnaJugada(c);
    RetrocedeGrabadoraUnaJugada(c);
    EXPECT_EQ(m.NumJugada, 1);
    EXPECT_EQ(m.JugadorTurno, 4);
    EXPECT_EQ(m.Manos[4][1].Estado, FichaEnMano);
    EXPECT_EQ(c.headless->Cuenta("AnimaJugadaAMano"), 0);
    EXPECT_EQ(c.headless->Cuenta("SenalaPase"), 0);
    EXPECT_EQ(c.headless->Cuenta("DibujaBotonContinuar"), 0);
}

}  // namespace
}  // namespace tarvelo
