// A rule change the administrator of a network game holds for the next deal, once
// network play has closed: what takes effect at once and what waits, a local choice
// made since that the held change must not undo, and a window open across the close.
// Also what composes the configuration while a window is open, and what a loaded
// game drops.
#include <gtest/gtest.h>

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/registro_general.h"
#include "engine/reglas_mano.h"
#include "engine/servicios_headless.h"
#include "engine/totales.h"
#include "mesa_preparada.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tarvelo {
namespace {

struct Alto {};  // thrown from the new game's first wait: its rules are all the test needs

// The administrator of a network game in its second hand, the opening lead played;
// the first hand scored 12 for pair 1.
class ReglasRetenidas : public prueba::MesaPreparada<> {
protected:
    // Also run again by a table's cases: each starts from a fresh game.
    void SetUp() override {
        c.partida = EstadoPartida{};
        c.mesa = EstadoMesa{};
        c.flujo = EstadoFlujo{};
        g = prueba::Guion{};
        MesaPreparada::SetUp();
        prueba::PonJugadores(c, 1, 4);
        auto& p = c.partida;
        c.flujo.JuegoEnRed = true;
        c.flujo.RolRed = 1;
        p.PartidaEnJuego = true;
        p.CodigoPartida = "202601151030";
        p.TantosPartida = p.LimitePartida = 100;
        p.SistemaAnotacion = 2;
        p.PrimeraMano = 1;
        p.SentidoJuego = 2;
        p.PasoSentido = -1;
        p.ResultadosMano[1] = {1, 2, 1, 12};
        p.NumMano = 2;
        c.mesa.ManoEnJuego = true;
        c.mesa.NumJugada = 3;
    }
    // A window opened and left with `cambia` done in it.
    template <class F>
    void Ventana(F cambia) {
        const bool retiene = AbreReglasRetenidas(c);
        cambia(c.partida);
        if (retiene) CierraReglasRetenidas(c);
    }
    // Network play closes, as when the last remote person is lost.
    void CierraRed() {
        c.flujo.JuegoEnRed = false;
        LiberaReglasRetenidas(c);
    }
    // The hand ends with nobody at the target, and the next is dealt.
    void SiguienteMano() {
        auto& m = c.mesa;
        m.ManoEnJuego = false;
        m.ManoTerminada = true;
        m.ParejaGanadoraMano = 1;
        m.JugadorGanadorMano = 4;
        c.partida.ResultadosMano[c.partida.NumMano] = {2, 4, 1, 9};
        ASSERT_TRUE(ContinuaTrasFinDeMano(c));
    }
    // A new game, stopped at its first wait.
    void NuevaPartida() {
        g.antes = [](Contexto&) -> bool { throw Alto{}; };
        EXPECT_THROW(ComienzaPartida(c), Alto);
    }
};

// What the administrator held, then network play closed with the game on; then a
// local choice of the same rule, or none. The points take effect at the close, the
// first-hand rule and the scoring system at the next game's start; a local choice
// made in between holds at the hand's end and at the new game.
TEST_F(ReglasRetenidas, ANetworkChangeTakesEffectAtTheCloseOrItsMomentAndNeverOverALocalChoice) {
    struct Caso {
        const char* caso;
        std::int16_t EstadoPartida::*regla;
        std::int16_t retenida;
        std::vector<std::int16_t> locales;  // chosen in local windows, one after another
        bool alCierre;                      // takes effect as network play closes
    };
    const Caso casos[] = {
        {"points held, then chosen locally", &EstadoPartida::TantosPartida, 50, {200}, true},
        {"points held", &EstadoPartida::TantosPartida, 50, {}, true},
        {"first-hand rule held, then chosen locally", &EstadoPartida::PrimeraMano, 2, {3}, false},
        {"first-hand rule held", &EstadoPartida::PrimeraMano, 2, {}, false},
        {"scoring held, then chosen locally and chosen back", &EstadoPartida::SistemaAnotacion, 1, {1, 2}, false},
        {"scoring held", &EstadoPartida::SistemaAnotacion, 1, {}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        SetUp();
        auto& p = c.partida;
        const std::int16_t antes = p.*caso.regla;
        Ventana([&](EstadoPartida& e) { e.*caso.regla = caso.retenida; });
        ASSERT_EQ(p.*caso.regla, antes);
        ASSERT_TRUE(p.ReglasRetenidas);

        CierraRed();
        std::int16_t enVigor = caso.alCierre ? caso.retenida : antes;
        EXPECT_EQ(p.*caso.regla, enVigor);
        EXPECT_EQ(p.LimitePartida, std::min<std::int16_t>(p.TantosPartida, 999));
        // A local window shows the rules in force, and its choice is in force at once.
        for (const std::int16_t local : caso.locales) {
            Ventana([&](EstadoPartida& e) {
                EXPECT_EQ(e.*caso.regla, enVigor);
                e.*caso.regla = local;
            });
            enVigor = local;
            EXPECT_EQ(p.*caso.regla, enVigor);
        }
        SiguienteMano();
        EXPECT_EQ(p.*caso.regla, enVigor);
        NuevaPartida();
        EXPECT_EQ(p.*caso.regla, caso.locales.empty() ? caso.retenida : caso.locales.back());
        EXPECT_FALSE(p.ReglasRetenidas);
    }
}

// A direction chosen before the opening lead and held: network play closing before
// that lead puts it in force at once; after it, at the next deal.
TEST_F(ReglasRetenidas, AHeldDirectionWaitsForTheNextDealOnlyOnceTheOpeningLeadIsPlayed) {
    for (const std::int16_t jugada : {1, 4}) {
        SCOPED_TRACE(jugada);
        SetUp();
        auto& p = c.partida;
        c.mesa.NumJugada = 1;
        Ventana([](EstadoPartida& e) { e.SentidoJuego = 1; });
        ASSERT_EQ(p.SentidoJuego, 2);
        c.mesa.NumJugada = jugada;
        CierraRed();
        const bool yaSalida = jugada > 1;
        EXPECT_EQ(p.SentidoJuego, yaSalida ? 2 : 1);
        EXPECT_EQ(p.PasoSentido, yaSalida ? -1 : 1);
        EXPECT_EQ(bool(p.ReglasRetenidas), yaSalida);
        SiguienteMano();
        EXPECT_EQ(p.SentidoJuego, 1);
        EXPECT_EQ(p.PasoSentido, 1);
        EXPECT_FALSE(p.ReglasRetenidas);
    }
}

// Network play closes while the rules window is open over a change held earlier: at
// its exit what it shows is in force, as a local window leaves it, and nothing is
// held; only a direction held from before the opening lead keeps waiting for the deal.
TEST_F(ReglasRetenidas, AWindowOpenAsNetworkPlayClosesLeavesItsChoicesInForceAndHoldsNothing) {
    for (const bool conSentido : {false, true}) {
        SCOPED_TRACE(conSentido);
        SetUp();
        auto& p = c.partida;
        c.mesa.NumJugada = 1;
        Ventana([&](EstadoPartida& e) {
            e.TantosPartida = 50;
            if (conSentido) e.SentidoJuego = 1;
        });
        c.mesa.NumJugada = 3;
        ASSERT_TRUE(AbreReglasRetenidas(c));
        EXPECT_EQ(p.TantosPartida, 50);  // the window shows the change held
        p.PuntosQueSeSuman = 2;
        p.PrimeraMano = 3;
        CierraRed();
        CierraReglasRetenidas(c);
        EXPECT_EQ(p.TantosPartida, 50);
        EXPECT_EQ(p.PuntosQueSeSuman, 2);
        EXPECT_EQ(p.PrimeraMano, 3);
        EXPECT_EQ(p.SentidoJuego, 2);
        EXPECT_EQ(bool(p.ReglasRetenidas), conSentido);
        SiguienteMano();
        EXPECT_EQ(p.SentidoJuego, conSentido ? 1 : 2);
        EXPECT_EQ(p.TantosPartida, 50);
        EXPECT_EQ(p.PuntosQueSeSuman, 2);
        EXPECT_EQ(p.PrimeraMano, 3);
        EXPECT_FALSE(p.ReglasRetenidas);
    }
}

// Network play closes while a rules or personalisation window is open over a change
// held earlier. What the window showed of that change is dealt with as with no window
// open: the first-hand rule and the scoring system wait for the next game, a direction
// held from before the opening lead for the next deal. What the person chose in the
// window, before the close or after it, takes effect at its exit as a local window's
// choice does, but for a scoring system once a hand has scored, which waits for the
// next game.
TEST_F(ReglasRetenidas, AWindowOpenAsNetworkPlayClosesLeavesWhatItShowedOfTheHeldChangeHeld) {
    using Cambio = std::function<void(EstadoPartida&)>;
    struct Reglas {
        std::int16_t anotacion, primera, sentido, tantos;
    };
    struct Caso {
        const char* caso;
        bool primeraMano;            // in the first hand, nothing scored yet
        std::int16_t jugadaRetenida;  // the play at which the change was held
        std::int16_t jugada;          // the play at which the window opens and network play closes
        Cambio retenida;              // chosen in an earlier window
        Cambio antes, despues;        // chosen in the open window before and after the close
        Reglas salida;                // in force at the window's exit and through the next deal
        bool retenidas;               // something still held at the exit
        std::int16_t sentidoTrasReparto;
        std::int16_t anotacionNueva, primeraNueva;  // at the next game's start
    };
    const auto anotacion = [](std::int16_t v) { return [v](EstadoPartida& e) { e.SistemaAnotacion = v; }; };
    const Caso casos[] = {
        {"rules window over a held scoring system", false, 3, 3, anotacion(1), {}, {}, {2, 1, 2, 100}, true, 2, 1, 1},
        {"rules window over a held first-hand rule", false, 3, 3, [](EstadoPartida& e) { e.PrimeraMano = 2; }, {}, {},
         {2, 1, 2, 100}, true, 2, 2, 2},
        {"personalisation window before the lead: its own direction, the scoring held", false, 1, 1, anotacion(1),
         [](EstadoPartida& e) {
             e.SentidoJuego = 1;
             e.PasoSentido = 1;
         },
         {}, {2, 1, 1, 100}, true, 1, 1, 1},
        {"personalisation window after the lead over a direction and a scoring system held before it", false, 1, 3,
         [](EstadoPartida& e) {
             e.SentidoJuego = 1;
             e.PasoSentido = 1;
             e.SistemaAnotacion = 1;
         },
         {}, {}, {2, 1, 2, 100}, true, 1, 1, 1},
        {"local choices after the close", false, 3, 3,
         [](EstadoPartida& e) {
             e.SistemaAnotacion = 1;
             e.TantosPartida = 50;
         },
         {},
         [](EstadoPartida& e) {
             e.TantosPartida = 150;
             e.PrimeraMano = 3;
         },
         {2, 3, 2, 150}, true, 2, 1, 3},
        {"a scoring system set after the close once a hand has scored", false, 3, 3,
         [](EstadoPartida& e) { e.TantosPartida = 50; }, {}, anotacion(1), {2, 1, 2, 50}, true, 2, 1, 1},
        {"first hand: the scoring held", true, 3, 3, anotacion(1), {}, {}, {2, 1, 2, 100}, true, 2, 1, 1},
        {"first hand: the scoring chosen back after the close", true, 3, 3, anotacion(1), {}, anotacion(2),
         {2, 1, 2, 100}, false, 2, 2, 1},
        {"first hand: the scoring chosen after the close", true, 3, 3, [](EstadoPartida& e) { e.TantosPartida = 50; },
         {}, anotacion(1), {1, 1, 2, 50}, false, 2, 1, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        SetUp();
        auto& p = c.partida;
        if (caso.primeraMano) {
            p.NumMano = 1;
            p.ResultadosMano[1] = {};
        }
        c.mesa.NumJugada = caso.jugadaRetenida;
        Ventana(caso.retenida);
        ASSERT_TRUE(p.ReglasRetenidas);
        c.mesa.NumJugada = caso.jugada;
        ASSERT_TRUE(AbreReglasRetenidas(c));
        if (caso.antes) caso.antes(p);
        CierraRed();
        if (caso.despues) caso.despues(p);
        const auto marcador = c.headless->Cuenta("DibujaMarcadorEnBoton");
        CierraReglasRetenidas(c);
        // The score shows the rules now in force.
        EXPECT_GT(c.headless->Cuenta("DibujaMarcadorEnBoton"), marcador);
        const auto reglas = [&](const Reglas& r) {
            EXPECT_EQ(p.SistemaAnotacion, r.anotacion);
            EXPECT_EQ(p.PrimeraMano, r.primera);
            EXPECT_EQ(p.SentidoJuego, r.sentido);
            EXPECT_EQ(p.PasoSentido, r.sentido == 1 ? 1 : -1);
            EXPECT_EQ(p.TantosPartida, r.tantos);
            EXPECT_EQ(p.LimitePartida, r.tantos);
        };
        reglas(caso.salida);
        EXPECT_EQ(bool(p.ReglasRetenidas), caso.retenidas);
        EXPECT_FALSE(c.flujo.ReglasEnVigor);
        EXPECT_FALSE(c.flujo.ReglasMostradas);
        SiguienteMano();
        Reglas trasReparto = caso.salida;
        trasReparto.sentido = caso.sentidoTrasReparto;
        reglas(trasReparto);
        NuevaPartida();
        EXPECT_EQ(p.SistemaAnotacion, caso.anotacionNueva);
        EXPECT_EQ(p.PrimeraMano, caso.primeraNueva);
        EXPECT_FALSE(p.ReglasRetenidas);
    }
}

// While the administrator's window holds its choices in the shared rules, a
// configuration composed carries the rules in force, and the window's stay.
TEST_F(ReglasRetenidas, AConfigurationComposedWhileAWindowIsOpenCarriesTheRulesInForce) {
    auto& p = c.partida;
    ASSERT_TRUE(AbreReglasRetenidas(c));
    p.TantosPartida = 50;
    p.PrimeraMano = 3;
    ComponeConfiguracionEnVigor(c);
    const RegistroFijo r = RegistroFijo::DesdeBytes(p.RegistroGeneral);
    EXPECT_EQ(r.LeeNumero(178, 3), 100);
    EXPECT_EQ(r.LeeBytes(158, 1), "1");
    EXPECT_EQ(p.TantosPartida, 50);
    EXPECT_EQ(p.PrimeraMano, 3);
    CierraReglasRetenidas(c);
    EXPECT_EQ(p.TantosPartida, 100);
}

// A save made while a window is open (the room's entry after "Jugador desconectado", a
// recovery file, the program's exit) writes the rules in force, as a configuration
// carries them; the window keeps showing its own. A local window's choices are in force
// at once and are saved as they are.
TEST_F(ReglasRetenidas, AGameSavedWhileAWindowIsOpenKeepsTheRulesInForce) {
    struct Reglas {
        std::int16_t tantos, anotacion, primera;
    };
    struct Caso {
        const char* caso;
        bool cierraRed;    // network play closes while the window is open
        const char* codigo;
        Reglas guardadas;  // in the file
    };
    const Caso casos[] = {
        {"the administrator's window", false, "202601151030", {100, 2, 1}},
        {"the administrator's recovery file", false, "888888888888", {100, 2, 1}},
        // The held points take effect at the close; the scoring system chosen waits for
        // the next game, and the window's own choices for its exit.
        {"a window left open by network play's close", true, "202601151030", {50, 2, 1}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        SetUp();
        auto& p = c.partida;
        Ventana([](EstadoPartida& e) { e.TantosPartida = 50; });
        ASSERT_TRUE(AbreReglasRetenidas(c));
        p.SistemaAnotacion = 1;
        if (caso.cierraRed) CierraRed();
        p.PrimeraMano = 3;
        const ReglasMano mostradas = ReglasDe(p);
        ASSERT_TRUE(GrabaPartida(c, caso.codigo));
        EXPECT_EQ(ReglasDe(p), mostradas) << "the window still shows its own";
        std::string registro;
        ASSERT_TRUE(LeeRegistroArchivo(c, caso.codigo, 1, registro));
        const RegistroFijo r = RegistroFijo::DesdeBytes(registro);
        EXPECT_EQ(r.LeeNumero(178, 3), caso.guardadas.tantos);
        EXPECT_EQ(r.LeeNumero(181, 3), caso.guardadas.tantos);
        EXPECT_EQ(r.LeeNumero(159, 1), caso.guardadas.anotacion);
        EXPECT_EQ(r.LeeNumero(158, 1), caso.guardadas.primera);
        // One rule for both: the game file's record is the configuration's.
        ComponeConfiguracionEnVigor(c);
        EXPECT_EQ(registro, p.RegistroGeneral);
        CierraReglasRetenidas(c);
    }

    // Out of network play, with a change still held, a window's choices are in force.
    SetUp();
    auto& p = c.partida;
    Ventana([](EstadoPartida& e) { e.SistemaAnotacion = 1; });
    CierraRed();
    ASSERT_TRUE(p.ReglasRetenidas);
    ASSERT_TRUE(AbreReglasRetenidas(c));
    p.TantosPartida = 150;
    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
    std::string registro;
    ASSERT_TRUE(LeeRegistroArchivo(c, p.CodigoPartida, 1, registro));
    EXPECT_EQ(RegistroFijo::DesdeBytes(registro).LeeNumero(178, 3), 150);
    CierraReglasRetenidas(c);
}

// A game loaded in place of the one on the table brings its own rules: neither the
// administrator's held change nor a client's held configuration outlives it.
TEST_F(ReglasRetenidas, ALoadedGameDropsWhatWasHeldForTheGameItReplaces) {
    auto& p = c.partida;
    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
    Ventana([](EstadoPartida& e) { e.TantosPartida = 50; });
    ASSERT_TRUE(p.ReglasRetenidas);
    c.flujo.ConfiguracionRetenida = std::string(LongitudRegistro, '0');
    CargaPartida(c, p.CodigoPartida);
    EXPECT_EQ(p.ErrorCarga, 0);
    EXPECT_FALSE(p.ReglasRetenidas);
    EXPECT_TRUE(c.flujo.ConfiguracionRetenida.empty());
    EXPECT_EQ(p.TantosPartida, 100);
}

}  // namespace
}  // namespace tarvelo
