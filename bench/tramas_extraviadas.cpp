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

// On the administrator: seat 4 (its own person) has led 6-5; seat 3, a remote
// person on socket 3, holds 5-2 and 6-1 and is next.
void PreparaEspera(Contexto& c) {
    prueba::PonJugadores(c, 2, 2);
    auto& p = c.partida;
    auto& m = c.mesa;
    auto& f = c.flujo;
    f.JuegoEnRed = true;
    f.RolRed = 1;
    f.PuestoRed = 4;
    p.ControlJugador[3] = 3;
    p.ControlJugador[4] = 1;
    p.PartidaEnJuego = true;
    p.NumMano = 1;
    p.CodigoPartida = "202601151030";
    m.ManoEnJuego = true;
    m.Manos[4][1] = CasillaMano{6, 5, 1};
    m.Manos[4][2] = CasillaMano{2, 0, FichaEnMano};
    m.FichasRecibidas[4] = 2;
    m.FichasEnMano[4] = 1;
    m.Manos[3][1] = CasillaMano{5, 2, FichaEnMano};
    m.Manos[3][2] = CasillaMano{6, 1, FichaEnMano};
    m.FichasRecibidas[3] = m.FichasEnMano[3] = 2;
    m.FichasMonton = 0;
    m.Extremos = {0, 5, 6};
    m.FichasRama = {0, 1, 0};
    m.Jugadas.assign(11, RegJugada{});
    m.Jugadas[1].Jugador = 4;
    m.Jugadas[1].CaraCubre = 6;
    m.Jugadas[1].CaraAbre = 5;
    m.Jugadas[1].Accion = 1;
    m.JugadorSalida = 4;
    m.JugadorTurno = 4;
    m.NumJugada = 1;
    c.headless->ClientesConectados = {false, true, true, true};
}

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
        PreparaEspera(c);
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
            if (cc.flujo.EsperandoContinuar && cc.mesa.JugadorTurno == 4) {
                cc.partida.PartidaEnJuego = false;
                OcultaBotonContinuar(cc);
                return true;
            }
            return false;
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
