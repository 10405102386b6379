// What the inference calls certain by the facts, checked against the real
// hands of seeded whole games in Tutorial mode: at every turn, every tile the
// facts give a seat is in that seat's hand, no tile they take from a seat is,
// and no suit they say a seat lacks is in its hand.
#include <gtest/gtest.h>

#include "computer_player/eleccion.h"
#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"

#include <array>
#include <string>

namespace tarvelo {
namespace {

// The computer player, with the knowledge checked at every turn before it plays.
class JugadorVigilado final : public ServicioJugador {
public:
    long ciertas = 0;  // tiles the facts give a seat other than the one in turn
    long faltas = 0;   // suits the facts say such a seat lacks
    long errores = 0;
    std::string fallos;  // the first few wrong claims
    void EligeJugada(Contexto& c) override {
        Comprueba(c);
        jugador_.EligeJugada(c);
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    void Falla(const Contexto& c, const std::string& que) {
        if (++errores <= 3)
            fallos += " hand " + std::to_string(c.partida.NumMano) + ", play " + std::to_string(c.mesa.NumJugada) +
                      ", seat " + std::to_string(c.mesa.JugadorTurno) + " in turn: " + que + "\n";
    }

    void Comprueba(Contexto& c) {
        const int turno = c.mesa.JugadorTurno;
        if (!EsPuesto(turno)) return;
        AtribuyeFichas(c);
        const EstadoConocimiento& k = c.conocimiento;
        for (std::size_t q = 1; q <= 4; ++q) {
            if (static_cast<int>(q) == turno || c.partida.EstadoJugador[q] != 1) continue;
            const std::string jugador = "seat " + std::to_string(q);
            std::array<bool, 7> tienePalo{};
            for (std::size_t t = 1; t <= 28; ++t) {
                const auto a = ValorMayorFicha(static_cast<std::int16_t>(t));
                const auto b = ValorMenorFicha(static_cast<std::int16_t>(t));
                const bool suya = BuscaPoseedorFicha(c, a, b) == static_cast<int>(q);
                if (suya) tienePalo[static_cast<std::size_t>(a)] = tienePalo[static_cast<std::size_t>(b)] = true;
                const std::string ficha = std::to_string(a) + "/" + std::to_string(b);
                const int grado = k.AtribucionPorHechos[q][t];
                if (grado == 3) ++ciertas;
                if (grado == 3 && !suya) Falla(c, jugador + " certain of " + ficha + ", which it does not hold");
                if (grado == 0 && suya) Falla(c, jugador + " held to lack " + ficha + ", which it holds");
            }
            for (std::size_t s = 0; s <= 6; ++s) {
                if (!k.PaloFallaPorHechos[q][s]) continue;
                ++faltas;
                if (tienePalo[s]) Falla(c, jugador + " held to lack suit " + std::to_string(s) + ", which it holds");
            }
        }
    }

    JugadorComputadora jugador_;
};

struct Mesa {
    const char* nombre;
    int modo, activos;
    long partidas;
    std::int16_t tantos;  // points the game is played to
};

class InferenciaPartidas : public ::testing::TestWithParam<Mesa> {};

// Every seat at level 100, as the Tutor evaluates. Most games are of one hand,
// the first of the game, whose lead is the forced double six: it tells nothing
// of the rest of the leader's hand. Longer games bring the leads chosen.
TEST_P(InferenciaPartidas, WhatTheFactsSettleIsTrueOfTheRealHands) {
    const Mesa m = GetParam();
    long ciertas = 0, faltas = 0;
    for (long n = 1; n <= m.partidas; ++n) {
        Contexto c;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        JugadorVigilado jugador;
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        prueba::PonJugadores(c, m.modo, m.activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.partida.ModalidadTutorial = true;
        c.partida.TantosPartida = c.partida.LimitePartida = m.tantos;
        c.headless->RespuestaPorDefecto = false;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(static_cast<std::uint64_t>(n) * 104729);
        ComienzaPartida(c);
        ASSERT_EQ(jugador.errores, 0) << "game " << n << ":\n" << jugador.fallos;
        ciertas += jugador.ciertas;
        faltas += jugador.faltas;
    }
    // The sweep does reach certainties and lacks.
    EXPECT_GT(ciertas, 10 * m.partidas);
    EXPECT_GT(faltas, 10 * m.partidas);
}

// Games of three and two seats have a stock, where a tile only one seat may
// hold can lie.
INSTANTIATE_TEST_SUITE_P(Mesas, InferenciaPartidas,
                         ::testing::Values(Mesa{"parejas", 1, 4, 150, 1}, Mesa{"parejasLargas", 1, 4, 10, 30},
                                           Mesa{"individual", 2, 4, 80, 1}, Mesa{"tresConPozo", 2, 3, 60, 1},
                                           Mesa{"dosConPozo", 2, 2, 60, 1}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace tarvelo
