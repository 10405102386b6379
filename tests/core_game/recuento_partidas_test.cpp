// The look-ahead's counts in real games: at every position where a seat at
// level 100 runs the look-ahead in seeded whole games (pairs, and individual
// games of two to four seats, with a stock where there is one), play's count
// and the level count give the plain walk's figures, and the turn's second
// choice reuses the first one's count.
#include <gtest/gtest.h>

#include "computer_player/eleccion.h"
#include "computer_player/recuento_igual.h"
#include "computer_player/simulacion.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"

namespace tarvelo {
namespace {

// The computer player, with every look-ahead position it meets checked.
class JugadorComprobado final : public ServicioJugador {
public:
    int posiciones = 0;
    int niveles = 0;
    std::string fallo;
    void EligeJugada(Contexto& c) override {
        jugador_.EligeJugada(c);
        if (c.eleccion.MejorPorSimulacion == 0 || !fallo.empty()) return;
        const PosicionSimulada pos = PosicionDeMesa(c);
        const RecuentoSimulacion llano = CuentaSecuenciasLlano(pos);
        MedidaRecuento medida;
        auto r = prueba::MismoRecuento(llano, CuentaSecuenciasRapido(pos, PresupuestoRecorrido, &medida));
        if (r) r = prueba::MismoRecuento(llano, CuentaSecuenciasPorNiveles(pos));
        if (!r) {
            fallo = std::string(r.message()) + " (hand " + std::to_string(c.partida.NumMano) + ", play " +
                    std::to_string(c.mesa.NumJugada) + ")";
        }
        ++posiciones;
        niveles += medida.PorNiveles;
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    JugadorComputadora jugador_;
};

struct Tabla {
    int modo, activos;
};

class RecuentoPartidas : public ::testing::TestWithParam<Tabla> {};

TEST_P(RecuentoPartidas, EveryLookAheadPositionCountsAsThePlainWalk) {
    const Tabla t = GetParam();
    const long partidas = prueba::RecuentoCompleto() ? 300 : 2;
    int posiciones = 0;
    for (long n = 1; n <= partidas; ++n) {
        Contexto c;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        JugadorComprobado jugador;
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        prueba::PonJugadores(c, t.modo, t.activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.headless->RespuestaPorDefecto = false;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(static_cast<std::uint64_t>(n) * 104729);
        ComienzaPartida(c);
        ASSERT_TRUE(jugador.fallo.empty()) << "game " << n << ": " << jugador.fallo;
        posiciones += jugador.posiciones;
    }
    EXPECT_GT(posiciones, 20);
}

INSTANTIATE_TEST_SUITE_P(Mesas, RecuentoPartidas,
                         ::testing::Values(Tabla{1, 4}, Tabla{2, 3}, Tabla{2, 2}, Tabla{2, 4}));

// The turn chooses twice on the same position (before its wait and after it):
// the second choice takes the first one's count.
TEST(RecuentoPartidas, TheTurnsSecondChoiceReusesTheCount) {
    for (const Tabla t : {Tabla{1, 4}, Tabla{2, 3}}) {
        Contexto c;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        prueba::PreparaMesa(c, g, carpeta);
        prueba::PonJugadores(c, t.modo, t.activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.headless->RespuestaPorDefecto = false;
        class Contador final : public ServicioJugador {
        public:
            JugadorComputadora jugador;
            long simuladas = 0;
            void EligeJugada(Contexto& cc) override {
                jugador.EligeJugada(cc);
                simuladas += cc.eleccion.MejorPorSimulacion != 0;
            }
            void AtribuyeFichas(Contexto& cc) override { jugador.AtribuyeFichas(cc); }
        } contador;
        c.jugador = &contador;
        ComienzaPartida(c);
        EXPECT_GT(contador.simuladas, 10);
        EXPECT_EQ(2 * contador.jugador.Memoria().Reutilizada, contador.simuladas);
    }
}

}  // namespace
}  // namespace tarvelo
