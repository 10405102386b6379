// A client flooded with chat lines: the administrator's relay of one seat's
// lines ("TRV4620" and a record of 214 bytes each) comes in reads of 64 KiB,
// each read framed and every line stored in the log as the socket handler
// does. Time for the whole flood and per line: the same per line for 10,000
// and 100,000 lines when the cost is linear in their number. The heap the log
// holds once the flood is over: the same for both when it is bounded.
#include <benchmark/benchmark.h>

#include "engine/contexto.h"
#include "network_game/juego_red.h"
#include "network_game/mensared.h"
#include "network_game/trama_red.h"

#include <malloc.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarvelo;

constexpr std::size_t LecturaSocket = 64 * 1024;

void LineasDeChat(benchmark::State& state) {
  const auto lineas = static_cast<std::size_t>(state.range(0));
  std::string inundacion;
  inundacion.reserve((7 + LargoRegistroChat) * lineas);
  for (std::size_t i = 1; i <= lineas; ++i)
    inundacion += "TRV4620" + ComponeRegistroChat("Norte", "12:30", "Línea " + std::to_string(i));
  const std::string ultima = inundacion.substr(inundacion.size() - LargoRegistroChat);
  double memoria = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Contexto c;
      c.flujo.RolRed = 2;
      c.flujo.MensajesRed.assign(51, std::string());
      JuegoRed red(c, []() -> Mesa* { return nullptr; });
      TramaRed trama;
      const std::size_t antes = mallinfo2().uordblks;
      state.ResumeTiming();
      for (std::size_t leido = 0; leido < inundacion.size(); leido += LecturaSocket) {
        std::vector<std::string> malas;
        for (const auto& m : trama.Agrega(2, std::string_view(inundacion).substr(leido, LecturaSocket), malas))
          red.AgregaMensajeRed(m.substr(7));
      }
      state.PauseTiming();
      memoria = static_cast<double>(mallinfo2().uordblks - antes);
      bool guardada = false;
      for (const auto& r : c.flujo.MensajesRed) guardada = guardada || r == ultima;
      if (!guardada) state.SkipWithError("the last line is not in the log");
    }
    state.ResumeTiming();
  }
  state.counters["memoria_registro_kb"] = memoria / 1024.0;
  state.counters["tiempo_por_linea"] = benchmark::Counter(static_cast<double>(lineas),
                                                          benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

BENCHMARK(LineasDeChat)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
