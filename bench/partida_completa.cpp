// A whole pairs game between four computer seats at level 100, to the default
// target, headless: time per game, and per hand.
#include <benchmark/benchmark.h>

#include "computer_player/eleccion.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "tests/engine/flujo_apoyo.h"

namespace {

using namespace tarvelo;

void PartidaCompleta(benchmark::State& state) {
    prueba::CarpetaDatos carpeta;
    std::uint64_t vez = 0;
    std::int64_t manos = 0;
    for (auto _ : state) {
        Contexto c;
        prueba::Guion g;
        JugadorComputadora jugador;
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        prueba::PonJugadores(c, 1, 4);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        // A different game each time: every new game and shuffle reseeds from the clock.
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(++vez * 104729);
        c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string&) {
            if (titulo == "Final de Partida") manos += cc.partida.NumMano;
        };
        ComienzaPartida(c);
        benchmark::DoNotOptimize(c.partida.GanadorPartida);
    }
    state.counters["manos"] = benchmark::Counter(static_cast<double>(manos), benchmark::Counter::kAvgIterations);
    state.counters["tiempo_por_mano"] =
        benchmark::Counter(static_cast<double>(manos), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(PartidaCompleta)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
