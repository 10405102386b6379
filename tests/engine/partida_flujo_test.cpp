// Whole games through the turn loop with the stand-in player and the scripted
// person: every mode and seat count ends, results add up, new games and
// resumed games, nested games, and the game file of every moment reads back.
#include <gtest/gtest.h>

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/servicios_headless.h"
#include "engine/totales.h"
#include "engine/turno.h"
#include "flujo_apoyo.h"

#include <tuple>

namespace tarvelo {
namespace {

using prueba::CarpetaDatos;
using prueba::Guion;

int Mensajes(const Contexto& c, const std::string& titulo) {
    int n = 0;
    for (const auto& l : c.headless->De("MuestraMensaje")) n += l.argumentos[0] == titulo;
    return n;
}

struct CasoPartida {
    int modo;
    int activos;
    int fichas;
};

class PartidaCompleta : public ::testing::TestWithParam<CasoPartida> {};

TEST_P(PartidaCompleta, ComputerSeatsPlayToTheEnd) {
    const auto caso = GetParam();
    for (std::uint64_t semilla : {1u, 7u, 42u}) {
        Contexto c;
        Guion g;
        CarpetaDatos carpeta;
        prueba::PreparaMesa(c, g, carpeta);
        prueba::PonJugadores(c, caso.modo, caso.activos);
        c.partida.FichasPorJugador = static_cast<std::int16_t>(caso.fichas);
        c.partida.TantosPartida = 100;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(semilla * 7919);
        std::string codigo;
        int ganadorAlFinal = -1;
        c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string&) {
            if (titulo != "Final de Partida") return;
            codigo = cc.partida.CodigoPartida;
            const auto& t = cc.partida.TantosAcumulados;
            // The winner of the last hand is the one that reached the target.
            ganadorAlFinal = cc.partida.ModoJuego == 1 ? cc.mesa.ParejaGanadoraMano : cc.mesa.JugadorGanadorMano;
            ASSERT_GE(ganadorAlFinal, 1);
            EXPECT_GE(t[static_cast<std::size_t>(ganadorAlFinal)], cc.partida.LimitePartida);
        };
        ComienzaPartida(c);

        EXPECT_FALSE(c.partida.PartidaEnJuego);
        EXPECT_EQ(c.partida.CodigoPartida, "000000000000");
        EXPECT_EQ(c.partida.NumMano, 0);
        EXPECT_EQ(Mensajes(c, "Final de Partida"), 1);
        EXPECT_EQ(Mensajes(c, "Guardar los datos de la partida"), 1);
        EXPECT_GT(Mensajes(c, "Final de este juego"), 0);
        // "Guardar" (the default answer) keeps the finished game on disk with its winner.
        ASSERT_TRUE(carpeta.Existe(codigo));
        Contexto leido;
        leido.ajustes.RutaDatos = carpeta.Texto();
        CargaPartida(leido, codigo, true);
        EXPECT_FALSE(leido.partida.PartidaEnJuego);
        EXPECT_EQ(leido.partida.GanadorPartida, ganadorAlFinal);
        EXPECT_NE(leido.partida.FechaFinPartida, std::string(12, ' '));
        EXPECT_FALSE(carpeta.Existe("888888888888"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, PartidaCompleta,
                         ::testing::Values(CasoPartida{1, 4, 7}, CasoPartida{2, 4, 7}, CasoPartida{2, 3, 7},
                                           CasoPartida{2, 2, 7}, CasoPartida{2, 2, 10}, CasoPartida{2, 3, 9}));

// A game under "Tantos más la salida" raises its target by its first scoring hand.
// Once it ends the table is cleared, and the target with it: the record kept while no
// game is on the table (saved at exit, read at the next start) holds the rules' own.
TEST(PartidaAnulada, TheClearedTableKeepsTheTargetOfTheRules) {
    Contexto c;
    Guion g;
    CarpetaDatos carpeta;
    prueba::PreparaMesa(c, g, carpeta);
    prueba::PonJugadores(c, 1, 4);
    auto& p = c.partida;
    p.SistemaAnotacion = 2;
    p.TantosPartida = p.LimitePartida = 30;
    p.TantosMasSalida = true;
    std::int16_t limiteAlFinal = 0;
    c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string&) {
        if (titulo == "Final de Partida") limiteAlFinal = cc.partida.LimitePartida;
    };
    ComienzaPartida(c);
    ASSERT_GT(limiteAlFinal, 30);  // its first scoring hand raised it
    ASSERT_EQ(p.CodigoPartida, "000000000000");
    EXPECT_EQ(p.LimitePartida, 30);
    EXPECT_EQ(p.TantosSalida, 0);

    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
    Contexto leido;
    leido.ajustes.RutaDatos = carpeta.Texto();
    CargaPartida(leido, "000000000000");
    EXPECT_EQ(leido.partida.LimitePartida, 30);
}

// Whole games of every mode, dealing system and deal size, stopping at every turn:
// the game file saved at each moment the person could leave reads back as it was
// written (both records composed again from what was read are the file's), with the
// table's own tile counts; a hand whose deal is under way reads as one to deal again.
TEST(PartidaGuardada, EveryMomentOfSeededGamesReadsBackAsWritten) {
    struct Caso {
        int modo, activos, fichas, reparto, remanentes;
    };
    const Caso casos[] = {{1, 4, 7, 2, 0}, {1, 4, 7, 3, 0}, {2, 4, 7, 1, 0},
                          {2, 3, 9, 2, 0}, {2, 2, 10, 3, 2}, {2, 2, 7, 2, 0}};
    int leidas = 0, enReparto = 0, conRobo = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE("mode " + std::to_string(caso.modo) + ", " + std::to_string(caso.activos) + " seats, " +
                     std::to_string(caso.fichas) + " tiles, deal " + std::to_string(caso.reparto));
        Contexto c;
        Guion g;
        CarpetaDatos carpeta, copia;
        prueba::PreparaMesa(c, g, carpeta);
        prueba::PonJugadores(c, caso.modo, caso.activos);
        c.partida.FichasPorJugador = static_cast<std::int16_t>(caso.fichas);
        c.partida.RemanentesMonton = static_cast<std::int16_t>(caso.remanentes);
        c.partida.SistemaReparto = static_cast<std::int16_t>(caso.reparto);
        c.partida.TantosPartida = c.partida.LimitePartida = 15;  // tens: a few hands
        c.partida.PausaEntreJugadas = true;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(3 * 7919);
        std::tuple<int, int, bool, bool, bool> ultimo{};
        g.antes = [&](Contexto& cc) {
            const EstadoMesa& m = cc.mesa;
            const std::tuple<int, int, bool, bool, bool> momento{cc.partida.NumMano, m.NumJugada, m.ManoEnJuego,
                                                                 m.ManoTerminada, cc.flujo.EsperandoContinuar};
            if (!cc.partida.PartidaEnJuego || momento == ultimo) return false;
            ultimo = momento;
            const std::string codigo = cc.partida.CodigoPartida;
            const std::string donde =
                "hand " + std::to_string(cc.partida.NumMano) + ", play " + std::to_string(m.NumJugada);
            const std::string ruta = cc.ajustes.RutaDatos;
            cc.ajustes.RutaDatos = copia.Texto();
            EXPECT_TRUE(GrabaPartida(cc, codigo)) << donde;
            cc.ajustes.RutaDatos = ruta;
            Contexto t;
            t.ajustes.RutaDatos = copia.Texto();
            std::string general, mano;
            EXPECT_TRUE(LeeRegistroArchivo(t, codigo, 1, general));
            EXPECT_TRUE(LeeRegistroArchivo(t, codigo, cc.partida.NumMano + 1, mano));
            CargaPartida(t, codigo);
            // A file read at its first hand keeps no first hand's points: the limit
            // then comes from the results.
            if (cc.partida.NumMano <= 1) t.partida.TantosSalida = cc.partida.TantosSalida;
            ComponeRegistroGeneral(t);
            EXPECT_EQ(t.partida.RegistroGeneral, general) << donde;
            EXPECT_EQ(ManoPorRepartir(t.mesa), ManoPorRepartir(m)) << donde;
            if (ManoPorRepartir(m)) {
                ++enReparto;
                return false;
            }
            ++leidas;
            ComponeRegistroMano(t);
            EXPECT_EQ(t.partida.RegistroMano, mano) << donde;
            EXPECT_EQ(t.mesa.FichasEnMano, m.FichasEnMano) << donde;
            EXPECT_EQ(t.mesa.FichasRecibidas, m.FichasRecibidas) << donde;
            for (int s = 1; s <= 4; ++s) conRobo += m.FichasRecibidas[static_cast<std::size_t>(s)] > caso.fichas;
            return false;
        };
        ComienzaPartida(c);
        EXPECT_FALSE(c.partida.PartidaEnJuego);
    }
    EXPECT_GT(leidas, 1000);
    EXPECT_GT(enReparto, 5);
    EXPECT_GT(conRobo, 100);
}

}  // namespace
}  // namespace tarvelo
