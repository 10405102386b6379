// New game and resume: what a new game resets and keeps, what it sends in a
// network game, and resuming a hand in play, an ended hand, a hand that was
// never dealt and an archived copy.
#include <gtest/gtest.h>

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/registro_mano.h"
#include "engine/servicios_headless.h"
#include "mesa_preparada.h"

#include <functional>
#include <optional>

namespace tarvelo {
namespace {

using prueba::CarpetaDatos;
using prueba::Guion;

struct Alto {};  // thrown from a wait to leave a game the test no longer needs

class PartidaNueva : public prueba::MesaPreparada<> {
protected:
    void SetUp() override {
        MesaPreparada::SetUp();
        prueba::PonJugadores(c, 1, 4);
    }
    int Mensajes(const std::string& titulo) const { return static_cast<int>(MesaPreparada::Mensajes(titulo).size()); }
};

TEST_F(PartidaNueva, NewGameResetsTheGameAndKeepsPlayersAndRules) {
    auto& p = c.partida;
    p.PartidaEnJuego = true;
    p.CodigoPartida = "202001011200";
    p.NumMano = 7;
    p.ResultadosMano[3] = {1, 2, 1, 40};
    p.GanadorPartida = 2;
    p.TituloPartida = "Vieja";
    p.NombreJugador[2] = "Marta";
    p.TantosPartida = 100;
    // The last game's first scoring hand counted in its limit; the new game has none yet.
    p.TantosMasSalida = true;
    p.SistemaAnotacion = 2;
    p.TantosSalida = 40;
    p.LimitePartida = 140;
    p.SistemaReparto = 2;
    bool comprobado = false;
    g.antes = [&](Contexto& cc) -> bool {
        comprobado = true;
        EXPECT_NE(cc.partida.CodigoPartida, "202001011200");
        EXPECT_EQ(cc.partida.NumMano, 1);
        EXPECT_EQ(cc.partida.ResultadosMano[3], RegResultadoMano{});
        EXPECT_EQ(cc.partida.TantosSalida, 0);
        EXPECT_EQ(cc.partida.LimitePartida, 100);
        EXPECT_EQ(cc.partida.GanadorPartida, 0);
        EXPECT_EQ(cc.partida.TituloPartida, std::string(30, ' '));
        EXPECT_EQ(cc.partida.NombreJugador[2], "Marta");
        EXPECT_EQ(cc.partida.TantosPartida, 100);
        throw Alto{};
    };
    EXPECT_THROW(ComienzaPartida(c), Alto);
    EXPECT_TRUE(comprobado);
}

TEST_F(PartidaNueva, AdministratorSendsTheGeneralRecordBeforeTheDealAndAClientNothing) {
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = 1;
    g.antes = [](Contexto&) -> bool { throw Alto{}; };
    EXPECT_THROW(ComienzaPartida(c), Alto);
    const auto nombres = c.headless->Nombres();
    const auto config = std::find(nombres.begin(), nombres.end(), "EnviaConfiguracionRed");
    const auto reparto = std::find(nombres.begin(), nombres.end(), "CalculaDisposicionManos");
    ASSERT_NE(config, nombres.end());
    EXPECT_LT(config, reparto);

    Contexto cliente;
    Guion g2;
    prueba::PreparaMesa(cliente, g2, carpeta);
    cliente.flujo.JuegoEnRed = true;
    cliente.flujo.RolRed = 2;
    g2.antes = [](Contexto&) -> bool { throw Alto{}; };
    EXPECT_THROW(ComienzaPartida(cliente), Alto);
    EXPECT_EQ(cliente.headless->Cuenta("EnviaConfiguracionRed"), 0);
}

// A first run saves a copy of itself at a chosen moment; a second context
// loads that copy and resumes it.
class Reanudar : public PartidaNueva {
protected:
    CarpetaDatos copia;
    std::string codigo;
    std::int16_t turno = 0, jugada = 0;
    std::string finalDeJuego;
    void GuardaCopiaCuando(std::function<bool(const Contexto&)> momento) {
        g.antes = [this, momento](Contexto& cc) -> bool {
            if (!momento(cc)) return false;
            codigo = cc.partida.CodigoPartida;
            turno = cc.mesa.JugadorTurno;
            jugada = cc.mesa.NumJugada;
            const std::string ruta = cc.ajustes.RutaDatos;
            cc.ajustes.RutaDatos = copia.Texto();
            GrabaPartida(cc, codigo);
            cc.ajustes.RutaDatos = ruta;
            throw Alto{};
        };
        c.headless->AlMostrarMensaje = [this](Contexto&, const std::string& titulo, const std::string& texto) {
            if (titulo == "Final de este juego") finalDeJuego = texto;
        };
        EXPECT_THROW(ComienzaPartida(c), Alto);
    }
};

TEST_F(Reanudar, HandInPlayGoesOnWithTheSameSeatAndPlay) {
    GuardaCopiaCuando([](const Contexto& cc) { return cc.mesa.NumJugada == 6 && cc.mesa.ManoEnJuego; });
    Contexto d;
    Guion g2;
    prueba::PreparaMesa(d, g2, copia);
    CargaPartida(d, codigo);
    bool visto = false;
    g2.antes = [&](Contexto& cc) -> bool {
        visto = true;
        EXPECT_EQ(cc.mesa.JugadorTurno, turno);
        EXPECT_EQ(cc.mesa.NumJugada, jugada);
        throw Alto{};
    };
    EXPECT_THROW(ReanudaPartida(d), Alto);
    EXPECT_TRUE(visto);
}

TEST_F(Reanudar, EndedHandIsShownAgainThenTheNextHandIsDealt) {
    GuardaCopiaCuando([](const Contexto& cc) { return cc.mesa.ManoTerminada && cc.flujo.EsperandoContinuar; });
    ASSERT_FALSE(finalDeJuego.empty());
    Contexto d;
    Guion g2;
    prueba::PreparaMesa(d, g2, copia);
    CargaPartida(d, codigo);
    ASSERT_FALSE(d.mesa.ManoEnJuego);
    std::string otraVez;
    d.headless->AlMostrarMensaje = [&](Contexto&, const std::string& titulo, const std::string& texto) {
        if (titulo == "Final de este juego" && otraVez.empty()) otraVez = texto;
    };
    g2.antes = [&](Contexto& cc) -> bool {
        if (cc.partida.NumMano == 2 && cc.mesa.ManoEnJuego) throw Alto{};
        return false;
    };
    EXPECT_THROW(ReanudaPartida(d), Alto);
    EXPECT_EQ(otraVez, finalDeJuego);
    EXPECT_EQ(d.partida.NumMano, 2);
}

TEST_F(Reanudar, EndedHandTooLongForItsRecordKeepsItsResultAndTheGameGoesOn) {
    // A hand that has ended with 60 plays (passes added after its end), more
    // than the 56 its record holds.
    RegResultadoMano resultado;
    std::string registroMano;
    g.antes = [&](Contexto& cc) -> bool {
        auto& m = cc.mesa;
        if (!(m.ManoTerminada && cc.flujo.EsperandoContinuar)) return false;
        m.Jugadas.resize(71);
        for (int v = m.NumJugada + 1; v <= 60; ++v)
            m.Jugadas[static_cast<std::size_t>(v)] = RegJugada{.Jugador = 1, .CaraCubre = 9, .CaraAbre = 9, .Accion = 9};
        m.NumJugada = 60;
        codigo = cc.partida.CodigoPartida;
        resultado = cc.partida.ResultadosMano[1];
        cc.ajustes.RutaDatos = copia.Texto();
        GrabaPartida(cc, codigo);
        throw Alto{};
    };
    EXPECT_THROW(ComienzaPartida(c), Alto);
    ASSERT_NE(resultado, RegResultadoMano{});
    Contexto d;
    Guion g2;
    prueba::PreparaMesa(d, g2, copia);
    ASSERT_TRUE(LeeRegistroArchivo(d, codigo, 2, registroMano));
    CargaPartida(d, codigo);
    EXPECT_TRUE(d.mesa.ManoRecortada);
    EXPECT_FALSE(d.mesa.ManoSinRepartir);
    g2.antes = [&](Contexto& cc) -> bool {
        if (cc.partida.NumMano == 2 && cc.mesa.ManoEnJuego) throw Alto{};
        return false;
    };
    EXPECT_THROW(ReanudaPartida(d), Alto);
    EXPECT_EQ(d.partida.NumMano, 2);
    EXPECT_EQ(d.partida.ResultadosMano[1], resultado);
    EXPECT_EQ(d.headless->Cuenta("MuestraMensaje"), 0);  // not closed again
    // Its record was saved again as it was read (but for the Continue flag,
    // columns 8-9, set when the first save was made inside that wait).
    std::string despues;
    ASSERT_TRUE(LeeRegistroArchivo(d, codigo, 2, despues));
    EXPECT_EQ(despues.substr(0, 7), registroMano.substr(0, 7));
    EXPECT_EQ(despues.substr(9), registroMano.substr(9));
}

// A game whose file holds seats "Remoto" (a network game ended with the program, a file
// carried over), taken up out of network play: the computer picks those seats' tiles
// in the deal by picking, their stops under "Pausa entre jugadas" are a computer's
// (which a key passes), and they are saved so. The person's seat, "Remoto" only in a
// damaged or foreign file, is his ("Manual"). Loading alone keeps what the file holds;
// taken up inside network play they stay remote.
TEST_F(Reanudar, SeatsLeftRemoteAreTheComputersOnceTakenUpOutOfNetworkPlay) {
    auto& p = c.partida;
    p.SentidoJuego = 1;
    p.ControlJugador[4] = 1;
    p.SistemaReparto = 3;
    p.PausaEntreJugadas = true;
    p.TantosPartida = p.LimitePartida = 500;
    g.antes = [&](Contexto& cc) -> bool {
        if (!cc.mesa.ManoTerminada || !cc.flujo.EsperandoContinuar) return false;
        codigo = cc.partida.CodigoPartida;
        for (std::size_t s = 1; s <= 4; ++s) cc.partida.ControlJugador[s] = 3;
        EXPECT_TRUE(GrabaPartida(cc, codigo));
        throw Alto{};
    };
    EXPECT_THROW(ComienzaPartida(c), Alto);
    ASSERT_FALSE(codigo.empty());

    Contexto d;
    Guion g2;
    prueba::PreparaMesa(d, g2, carpeta);
    CargaPartida(d, codigo);
    EXPECT_EQ(d.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 3, 3, 3, 3}));
    int paradas = 0, propias = 0;
    g2.antes = [&](Contexto& cc) -> bool {
        const auto& m = cc.mesa;
        if (cc.partida.NumMano != 2 || !m.ManoEnJuego || m.ManoTerminada || !cc.flujo.EsperandoContinuar)
            return false;
        const int esperado = m.JugadorTurno == 4 ? 1 : 2;
        EXPECT_EQ(cc.partida.ControlJugador[m.JugadorTurno], esperado) << "seat " << m.JugadorTurno;
        propias += m.JugadorTurno == 4;
        if (m.JugadorTurno != 4 && ++paradas == 6) throw Alto{};
        return false;
    };
    EXPECT_THROW(ReanudaPartida(d), Alto);
    EXPECT_EQ(paradas, 6);
    EXPECT_GE(propias, 1);
    // Seven tiles for each of the three, or all 28 when the person picks last.
    EXPECT_GE(d.headless->Cuenta("HallaPosicionCeldaBarajado"), 21);
    ASSERT_TRUE(GrabaPartida(d, codigo));
    Contexto leida;
    leida.ajustes.RutaDatos = d.ajustes.RutaDatos;
    CargaPartida(leida, codigo);
    EXPECT_EQ(leida.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 2, 2, 2, 1}));

    // Inside network play, as the interrupted network game resumes.
    Contexto e;
    Guion g3;
    prueba::PreparaMesa(e, g3, carpeta);
    for (std::size_t s = 1; s <= 4; ++s) d.partida.ControlJugador[s] = 3;
    ASSERT_TRUE(GrabaPartida(d, codigo));
    CargaPartida(e, codigo);
    e.flujo.JuegoEnRed = true;
    e.flujo.RolRed = 1;
    bool visto = false;
    g3.antes = [&](Contexto& cc) -> bool {
        visto = true;
        EXPECT_EQ(cc.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 3, 3, 3, 3}));
        throw Alto{};
    };
    EXPECT_THROW(ReanudaPartida(e), Alto);
    EXPECT_TRUE(visto);

    // A copy of it opened from the history and left with no play: nothing to keep, and
    // the archived original is never written.
    std::string original;
    ASSERT_TRUE(LeeArchivoPartida(d, codigo, original));
    Contexto h;
    Guion g4;
    prueba::PreparaMesa(h, g4, carpeta);
    CargaPartida(h, codigo);
    const std::string nueva = "202601151031";
    h.partida.CodigoPartida = nueva;
    ASSERT_TRUE(GrabaPartida(h, nueva));
    h.partida.PartidaArchivadaAbierta = true;
    h.partida.CodigoPartidaOriginal = codigo;
    h.partida.CodigoPartidaNueva = nueva;
    g4.antes = [](Contexto&) -> bool { throw Alto{}; };
    EXPECT_THROW(ReanudaPartida(h), Alto);
    EXPECT_EQ(h.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 2, 2, 2, 1}));
    GuardaPartidaArchivadaModificada(h);
    EXPECT_EQ(h.headless->Cuenta("MuestraMensaje"), 0);
    EXPECT_FALSE(carpeta.Existe(nueva));
    std::string despues;
    ASSERT_TRUE(LeeArchivoPartida(d, codigo, despues));
    EXPECT_EQ(despues, original);
}

TEST_F(PartidaNueva, HandThatWasNeverDealtIsDealtUnderItsNumber) {
    auto& p = c.partida;
    p.SentidoJuego = 1;
    CalculaValoresDerivados(c);
    p.PartidaEnJuego = true;
    p.CodigoPartida = "202601151030";
    p.NumMano = 3;
    p.TantosPartida = p.LimitePartida = 100;
    p.ResultadosMano[1] = {1, 2, 1, 10};
    p.ResultadosMano[2] = {2, 3, 2, 12};
    c.mesa.ManoSinRepartir = true;
    c.mesa.ManoEnJuego = false;
    c.mesa.ManoTerminada = true;
    c.mesa.JugadorSalida = 1;
    bool visto = false;
    g.antes = [&](Contexto& cc) -> bool {
        visto = true;
        EXPECT_EQ(cc.partida.NumMano, 3);
        EXPECT_EQ(cc.mesa.JugadorSalida, 3);  // the seat after hand 2's leader
        EXPECT_TRUE(cc.mesa.ManoEnJuego);
        EXPECT_FALSE(cc.mesa.ManoSinRepartir);
        EXPECT_EQ(cc.mesa.FichasEnMano[1], 7);
        throw Alto{};
    };
    EXPECT_THROW(ReanudaPartida(c), Alto);
    EXPECT_TRUE(visto);
    EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);  // not closed as an empty hand
}

// A deal of hand 2 under way (a manual deal with three tiles placed, the person's
// third pick, the leader still to be chosen) saved into the game file, as the history
// does on opening and the exit does: loaded again, hand 2 is dealt afresh and nothing
// is closed or scored that was not dealt; hand 1's result stays. So too for the file
// an earlier save wrote at that moment (the half-dealt hand as it stood: not in play,
// no play counted), and the file written now never takes that form, which readers
// before this one take for an ended hand.
TEST_F(PartidaNueva, ADealSavedUnderWayIsDealtAgainOnLoading) {
    struct Caso {
        const char* nombre;
        std::int16_t sistema, turnoSalida;
        std::function<bool(const Contexto&)> aMedias;
    };
    auto total = [](const Contexto& cc) {
        int n = 0;
        for (int s = 1; s <= 4; ++s) n += cc.mesa.FichasEnMano[s];
        return n;
    };
    const Caso casos[] = {
        {"manual", 1, 1, [&](const Contexto& cc) { return cc.flujo.RepartoManual && total(cc) == 3; }},
        {"eligiendo", 3, 1, [](const Contexto& cc) { return cc.flujo.EligiendoFicha && cc.mesa.FichasEnMano[4] == 2; }},
        {"salidor", 2, 2, [](const Contexto& cc) { return cc.flujo.EligiendoSalida; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Contexto a;
        Guion ga;
        CarpetaDatos datos;
        prueba::PreparaMesa(a, ga, datos);
        prueba::PonJugadores(a, 1, 4);
        a.partida.ControlJugador[4] = 1;
        a.partida.SistemaReparto = caso.sistema;
        a.partida.TurnoSalida = caso.turnoSalida;
        a.partida.TantosPartida = a.partida.LimitePartida = 500;
        CarpetaDatos antigua;
        std::string codigo;
        RegResultadoMano mano1{};
        ga.antes = [&](Contexto& cc) -> bool {
            if (cc.partida.NumMano == 2 && caso.aMedias(cc)) {
                codigo = cc.partida.CodigoPartida;
                mano1 = cc.partida.ResultadosMano[1];
                EXPECT_TRUE(GrabaPartida(cc, codigo));
                // The same file as an earlier save wrote it: hand 2's record as the
                // table held it.
                std::string archivo, registro;
                for (int n = 1; n <= 2; ++n) {
                    EXPECT_TRUE(LeeRegistroArchivo(cc, codigo, n, registro));
                    PonRegistroArchivo(archivo, n, registro);
                }
                PonRegistroArchivo(archivo, 3, RegistroDeMano(cc.mesa, 2, cc.flujo.EsperandoContinuar));
                const std::string ruta = std::exchange(cc.ajustes.RutaDatos, antigua.Texto());
                EXPECT_TRUE(EscribeArchivoPartida(cc, codigo, archivo));
                cc.ajustes.RutaDatos = ruta;
                throw Alto{};
            }
            return false;
        };
        EXPECT_THROW(ComienzaPartida(a), Alto);
        ASSERT_NE(mano1, RegResultadoMano{});

        // Readers before this one deal hand 2 again only when its record counts a
        // play (one without action, which every reader refuses).
        std::string escrito;
        ASSERT_TRUE(LeeRegistroArchivo(a, codigo, 3, escrito));
        EXPECT_NE(std::atoi(escrito.substr(5, 2).c_str()), 0) << "hand 2 written as an ended hand with no play";

        for (const CarpetaDatos* carpeta : {&datos, &antigua}) {
            SCOPED_TRACE(carpeta == &datos ? "written now" : "written by an earlier save");
            Contexto b;
            Guion gb;
            prueba::PreparaMesa(b, gb, *carpeta);
            CargaPartida(b, codigo);
            EXPECT_TRUE(b.mesa.ManoSinRepartir);
            EXPECT_FALSE(b.mesa.ManoEnJuego);
            bool repartida = false;
            gb.antes = [&](Contexto& cc) -> bool {
                if (cc.partida.NumMano != 2 || cc.mesa.ManoEnJuego || cc.mesa.ManoTerminada) {
                    repartida = cc.partida.NumMano == 2 && cc.mesa.ManoEnJuego && !cc.mesa.ManoTerminada;
                    throw Alto{};
                }
                return false;
            };
            EXPECT_THROW(ReanudaPartida(b), Alto);
            EXPECT_TRUE(repartida);
            EXPECT_EQ(b.partida.NumMano, 2);
            EXPECT_EQ(b.partida.ResultadosMano[1], mano1);
            EXPECT_EQ(b.partida.ResultadosMano[2], RegResultadoMano{});
            for (const auto& l : b.headless->De("MuestraMensaje")) {
                EXPECT_NE(l.argumentos[0], "C i e r r e");
                EXPECT_NE(l.argumentos[0], "Final de este juego");
            }
        }
    }
}

TEST_F(PartidaNueva, ArchivedCopyOfAnEndedHandOpensInTheRecorder) {
    auto& p = c.partida;
    p.CodigoPartida = "202601151030";
    p.NumMano = 1;
    p.TantosPartida = p.LimitePartida = 100;
    p.PartidaArchivadaAbierta = true;
    // Play a hand to its end, then take its final position as the loaded one.
    std::optional<EstadoMesa> fin;
    g.antes = [&](Contexto& cc) -> bool {
        if (cc.mesa.ManoTerminada && cc.flujo.EsperandoContinuar) {
            fin = cc.mesa;
            throw Alto{};
        }
        return false;
    };
    EXPECT_THROW(ComienzaPartida(c), Alto);
    ASSERT_TRUE(fin.has_value());
    Contexto d;
    Guion g2;
    prueba::PreparaMesa(d, g2, carpeta);
    prueba::PonJugadores(d, 1, 4);
    d.partida.CodigoPartida = "202601151030";
    d.partida.NumMano = 1;
    d.partida.PartidaArchivadaAbierta = true;
    d.mesa = *fin;
    d.mesa.ManoEnJuego = false;
    bool enGrabadora = false;
    g2.antes = [&](Contexto& cc) -> bool {
        if (cc.flujo.EsperandoContinuar) {
            enGrabadora = cc.flujo.GrabadoraEncendida;
            EXPECT_TRUE(cc.mesa.ManoEnJuego);
            EXPECT_EQ(cc.mesa.UltimaJugadaGrabada, fin->NumJugada);
            throw Alto{};
        }
        return false;
    };
    EXPECT_THROW(ReanudaPartida(d), Alto);
    EXPECT_TRUE(enGrabadora);
    EXPECT_EQ(d.headless->Cuenta("MuestraMensaje"), 0);
}

}  // namespace
}  // namespace tarvelo
