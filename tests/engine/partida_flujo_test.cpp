// Whole games through the turn loop with the stand-in player and the scripted
// person: every mode and seat count ends, results add up, new games and
// resumed games, nested games.
#include <gtest/gtest.h>

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/totales.h"
#include "engine/turno.h"
#include "flujo_apoyo.h"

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

}  // namespace
}  // namespace tarvelo
