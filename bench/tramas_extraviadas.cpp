// The administrator waits for the play of the seat in turn while another
// seat's computer floods it with stray decisions ("TRV46051", 8 bytes each).
// The frames came in reads of 64 KiB while the wait could not look (a message
// box open, say): each read framed and queued as the socket handler does, all
// before the wait's next pass; the awaited play comes after them. Time for the
// whole wait, and per frame: the same per frame for 25,000, 50,000 and 100,000
// frames when the cost is linear in their number.
#include <benchmark/benchmark.h>

#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "network_game/trama_red.h"
#include "tests/engine/flujo_apoyo.h"

#include <malloc.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarvelo;

constexpr std::size_t LecturaSocket = 64 * 1024;

void TramasExtraviadas(benchmark::State& state) {
    const auto tramas = static_cast<std::size_t>(state.range(0));
    std::string inundacion;
    inundacion.reserve(8 * tramas);
    for (std::size_t i = 0; i < tramas; ++i) inundacion += "TRV46051";
    prueba::CarpetaDatos carpeta;
    std::size_t descartadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Contexto c;
        prueba::Guion g;
        prueba::PreparaMesa(c, g, carpeta);
        prueba::PreparaEsperaJugadaRed(c);
        TramaRed trama;
        std::size_t leido = 0;
        bool jugada = false;
        g.antes = [&](Contexto& cc) {
            if (cc.flujo.EsperandoRed) {
                for (; leido < inundacion.size(); leido += LecturaSocket) {
                    const std::string_view lectura = std::string_view(inundacion).substr(leido, LecturaSocket);
                    std::vector<std::string> malas;
                    for (const auto& m : trama.Agrega(1, lectura, malas)) RecibeMensajeRed(cc, 2, m);
                }
                if (!jugada) {
                    jugada = true;
                    RecibeMensajeRed(cc, 3, "TRV460602521");
                }
                return true;
            }
            // Seat 4's turn after the play: enough.
            return prueba::ParaEnElTurnoDe4(cc);
        };
        state.ResumeTiming();
        DesarrollaPartida(c);
        state.PauseTiming();
        if (c.mesa.Jugadas[2].Jugador != 3) state.SkipWithError("the awaited play was not taken");
        descartadas = static_cast<std::size_t>(c.headless->Cuenta("AnotaIncidenciaRed"));
        state.ResumeTiming();
    }
    state.counters["lineas_de_registro"] = static_cast<double>(descartadas);
    state.counters["tiempo_por_trama"] = benchmark::Counter(static_cast<double>(tramas),
                                                            benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

BENCHMARK(TramasExtraviadas)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The heap is kept, not given back to the system after every read: the
    // measure is of the framing and the queue, not of the kernel's page faults.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
