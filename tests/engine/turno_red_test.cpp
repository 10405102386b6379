// The turn loop's wait for another computer's play (06): which plays it takes,
// on which end, what it drops and logs while the wait goes on, and when it
// gives up.
#include <gtest/gtest.h>

#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "cola_prueba.h"
#include "mesa_preparada.h"

namespace tarvelo {
namespace {

// On the administrator, seat 3's play awaited (prueba::PreparaEsperaJugadaRed).
// Seat 4, the local person, stops the game when his turn comes.
class EsperaJugada : public prueba::MesaPreparada<> {
protected:
    std::function<void(Contexto&)> enLaEspera;  // run once, at the first pass of the wait
    bool esperado = false;

    void SetUp() override {
        MesaPreparada::SetUp();
        prueba::PreparaEsperaJugadaRed(c);
        g.antes = [this](Contexto& cc) {
            if (cc.flujo.EsperandoRed && !esperado) {
                esperado = true;
                if (enLaEspera) enLaEspera(cc);
                return true;
            }
            return prueba::ParaEnElTurnoDe4(cc);
        };
    }
    void PonMano(int s, std::vector<std::array<std::int16_t, 3>> fichas) { prueba::PonMano(c, s, fichas); }
    std::vector<std::string> Incidencias() const {
        std::vector<std::string> r;
        for (const auto& l : c.headless->De("AnotaIncidenciaRed")) r.push_back(l.argumentos[0]);
        return r;
    }
    // The play relayed to the clients (seat 3's own computer left out).
    std::vector<std::string> Relevos() const {
        std::vector<std::string> r;
        for (const auto& l : c.headless->De("EnviaACliente")) r.push_back(l.argumentos[0] + ":" + l.argumentos[1]);
        return r;
    }
};

struct CasoJugada {
    const char* nombre;
    std::int16_t origen;
    const char* mensaje;
    const char* incidencia;  // empty: the play is taken
    const char* relevo;      // the play as made, relayed
};

class JugadaRecibida : public EsperaJugada, public ::testing::WithParamInterface<CasoJugada> {};

TEST_P(JugadaRecibida, IsTakenOrDroppedWhileTheWaitGoesOn) {
    const CasoJugada& k = GetParam();
    enLaEspera = [&k](Contexto& cc) {
        RecibeMensajeRed(cc, k.origen, k.mensaje);
        // The play that follows a dropped one ends the wait.
        RecibeMensajeRed(cc, 3, "TRV460602521");
    };
    DesarrollaPartida(c);
    EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 3);
    EXPECT_EQ(Relevos(), (std::vector<std::string>{std::string("1:") + k.relevo, std::string("2:") + k.relevo}));
    if (*k.incidencia) {
        EXPECT_EQ(Incidencias(), (std::vector<std::string>{k.incidencia}));
    } else {
        EXPECT_TRUE(Incidencias().empty());
        // What the wait did not take stays for whoever waits next.
        EXPECT_EQ(prueba::TextoCola(c), "0602521");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, JugadaRecibida,
    ::testing::Values(
        CasoJugada{"NamedEnd", 3, "TRV460602521", "", "TRV460602521"},
        CasoJugada{"OtherEndWhenTheNamedOneDoesNotFit", 3, "TRV460602522", "", "TRV460602521"},
        CasoJugada{"OtherEndTheOtherWay", 3, "TRV460602611", "", "TRV460602612"},
        CasoJugada{"AnotherPlayNumber", 3, "TRV460603521", "Mensaje 0603521 descartado: se espera la jugada 2",
                   "TRV460602521"},
        CasoJugada{"ALatePlayOfAReplacedGame", 3, "TRV460601651",
                   "Mensaje 0601651 descartado: se espera la jugada 2", "TRV460602521"},
        CasoJugada{"ATileTheSeatDoesNotHold", 3, "TRV460602531", "Mensaje 0602531 descartado: jugada no válida",
                   "TRV460602521"},
        CasoJugada{"FitsNeitherEnd", 3, "TRV460602251", "Mensaje 0602251 descartado: jugada no válida",
                   "TRV460602521"},
        CasoJugada{"NotDigits", 3, "TRV46060252x", "Mensaje 060252x descartado: jugada no válida",
                   "TRV460602521"},
        CasoJugada{"FromAnotherSeatsComputer", 2, "TRV460602611",
                   "Mensaje 0602611 descartado: no viene del ordenador del jugador en turno", "TRV460602521"},
        CasoJugada{"ADecisionAtTheHead", 3, "TRV46051",
                   "Mensaje 051 descartado: no se esperaba durante la espera de una jugada", "TRV460602521"}),
    [](const ::testing::TestParamInfo<CasoJugada>& i) { return std::string(i.param.nombre); });

// Another seat floods the administrator while seat 3's play is awaited: what
// it may leave waiting is dropped beyond the cap, said once, and the play
// that came behind the flood is taken.
TEST_F(EsperaJugada, AFloodFromAnotherSeatIsCappedAndThePlayBehindItTaken) {
    enLaEspera = [](Contexto& cc) {
        for (int i = 0; i < 1000; ++i) RecibeMensajeRed(cc, 2, "TRV46051");
        RecibeMensajeRed(cc, 3, "TRV460602521");
    };
    DesarrollaPartida(c);
    EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 3);
    const auto incidencias = Incidencias();
    ASSERT_EQ(incidencias.size(), static_cast<std::size_t>(MaxEntradasDeUnOrigenRed) + 1);
    EXPECT_EQ(incidencias[0], "Mensajes del puesto 2 descartados: ya hay " +
                                  std::to_string(MaxEntradasDeUnOrigenRed) + " en espera");
    EXPECT_EQ(incidencias[1], "Mensaje 051 descartado: no se esperaba durante la espera de una jugada");
}

TEST_F(EsperaJugada, TheAdministratorsOwnAndComputerSeatsPlaysGoToEveryClient) {
    c.partida.ControlJugador[3] = 2;
    // Seat 4's turn: Continue plays the engine's choice; stop at the next one.
    int paradas = 0;
    g.antes = [&paradas](Contexto& cc) {
        if (!cc.flujo.EsperandoContinuar) return false;
        if (++paradas == 2) cc.partida.PartidaEnJuego = false;
        OcultaBotonContinuar(cc);
        return true;
    };
    DesarrollaPartida(c);
    EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 3);
    EXPECT_EQ(c.mesa.Jugadas[3].Jugador, 4);
    const auto r = Relevos();
    ASSERT_GE(r.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r[i].substr(0, 2), std::to_string(i % 3 + 1) + ":") << i;
        EXPECT_EQ(r[i].substr(2, 9), "TRV46060" + std::to_string(i / 3 + 2)) << i;
    }
}

TEST_F(EsperaJugada, StartsOnTheMillisecondClock) {
    auto* reloj = dynamic_cast<RelojFijo*>(c.reloj.get());
    ASSERT_NE(reloj, nullptr);
    reloj->AvanzaMilisegundos(86'500'250);  // past a midnight of the day clock
    double inicio = -1;
    enLaEspera = [&inicio](Contexto& cc) {
        inicio = cc.flujo.InicioEspera;
        RecibeMensajeRed(cc, 3, "TRV460602521");
    };
    DesarrollaPartida(c);
    // The fixture's driver moves the clock 37 ms at every pass before the wait.
    EXPECT_NEAR(inicio, static_cast<double>(c.reloj->Milisegundos()) / 1000.0, 5.0);
    EXPECT_GT(inicio, 86'500.0);
}

// Network play closed on the administrator while seat 3's play is awaited.
// Its person's seat left to the computer (the last one lost, "Cancelar"): the
// game goes on and the engine plays the seat. The seat still remote (he went
// to the room to reconnect, or left): nobody can play it, so the game stops
// there, nothing played or sent, its recovery file kept for the room.
struct CasoRedCerrada {
    const char* nombre;
    bool automatico;  // the seat left to the computer
};
class RedCerradaEnAdministrador : public EsperaJugada, public ::testing::WithParamInterface<CasoRedCerrada> {};

TEST_P(RedCerradaEnAdministrador, TheGameGoesOnOnlyIfTheSeatWasLeftToTheComputer) {
    const bool automatico = GetParam().automatico;
    enLaEspera = [automatico](Contexto& cc) {
        if (automatico) cc.partida.ControlJugador[3] = 2;
        cc.flujo.JuegoEnRed = false;
    };
    DesarrollaPartida(c);
    EXPECT_TRUE(Relevos().empty());
    EXPECT_FALSE(c.flujo.EsperandoRed);
    if (automatico) {
        EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 3);
        EXPECT_EQ(c.mesa.Jugadas[2].CaraCubre, 5);  // the stand-in player's first choice
    } else {
        EXPECT_FALSE(c.partida.PartidaEnJuego);
        EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 0);
        EXPECT_EQ(c.mesa.NumJugada, 2);
        EXPECT_TRUE(carpeta.Existe("888888888888"));
    }
}

INSTANTIATE_TEST_SUITE_P(Puestos, RedCerradaEnAdministrador,
                         ::testing::Values(CasoRedCerrada{"left_to_the_computer", true},
                                           CasoRedCerrada{"still_remote", false}),
                         [](const ::testing::TestParamInfo<CasoRedCerrada>& i) { return std::string(i.param.nombre); });

// On a client, network play closed (the administrator lost, or left) stops the
// game, whether it waits for another seat's play or for its own person's; the
// turn panel is not drawn again and nothing is played or sent.
struct CasoRedCerradaCliente {
    const char* nombre;
    bool propio;  // the client waits for its own person's play
};
class RedCerradaEnCliente : public EsperaJugada, public ::testing::WithParamInterface<CasoRedCerradaCliente> {};

TEST_P(RedCerradaEnCliente, StopsTheGame) {
    const bool propio = GetParam().propio;
    c.flujo.RolRed = 2;
    c.flujo.PuestoRed = 1;
    int pasadas = 0;
    g.antes = [&](Contexto& cc) {
        const bool espera = propio ? cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 4
                                   : cc.flujo.EsperandoRed;
        if (propio && cc.flujo.EsperandoRed && cc.flujo.ColaMensajesRed.empty()) {
            RecibeMensajeRed(cc, 0, "TRV460602521");
            return true;
        }
        if (!espera) return false;
        if (++pasadas == 1) {
            cc.flujo.JuegoEnRed = false;
            cc.headless->OlvidaLlamadas();
        }
        // A wait that went on would come back here for ever.
        if (pasadas > 50) throw std::runtime_error("the wait went on");
        return true;
    };
    DesarrollaPartida(c);
    EXPECT_FALSE(c.partida.PartidaEnJuego);
    EXPECT_FALSE(c.flujo.EsperandoRed);
    EXPECT_FALSE(c.flujo.EsperandoContinuar);
    EXPECT_EQ(c.mesa.Jugadas[propio ? 3 : 2].Jugador, 0);
    EXPECT_EQ(c.headless->Cuenta("MuestraEsperandoJugada"), 0);
    EXPECT_EQ(c.headless->Cuenta("EnviaAlAdministrador"), 0);
}

INSTANTIATE_TEST_SUITE_P(Esperas, RedCerradaEnCliente,
                         ::testing::Values(CasoRedCerradaCliente{"another_seats_turn", false},
                                           CasoRedCerradaCliente{"own_turn", true}),
                         [](const ::testing::TestParamInfo<CasoRedCerradaCliente>& i) {
                             return std::string(i.param.nombre);
                         });

// The game replaced, or the program ending, while seat 3's play is awaited:
// the wait gives up with the play that came still queued, nothing played or
// relayed.
struct CasoAbandono {
    const char* nombre;
    bool salir;  // the program ends, else a new game replaces this one
};
class EsperaAbandonada : public EsperaJugada, public ::testing::WithParamInterface<CasoAbandono> {};

TEST_P(EsperaAbandonada, WhenTheGameIsReplacedOrTheProgramEnds) {
    const bool salir = GetParam().salir;
    enLaEspera = [salir](Contexto& cc) {
        RecibeMensajeRed(cc, 3, "TRV460602521");
        if (salir) cc.flujo.SalirPrograma = true;
        else cc.partida.PartidaEnJuego = false;
    };
    DesarrollaPartida(c);
    EXPECT_EQ(c.mesa.Jugadas[2].Jugador, 0);
    EXPECT_TRUE(Relevos().empty());
    EXPECT_EQ(prueba::TextoCola(c), "0602521");
}

INSTANTIATE_TEST_SUITE_P(Motivos, EsperaAbandonada,
                         ::testing::Values(CasoAbandono{"new_game", false}, CasoAbandono{"exit", true}),
                         [](const ::testing::TestParamInfo<CasoAbandono>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace tarvelo
