// The history window over an archive of 1,040 saved games, offscreen: opening it
// (the table's game saved, the folder listed, the first page read and drawn) and then
// drawing the last page, or showing the totals over the finished games, each as one
// person's wait. The games are the installation's example games under new codes, one
// in ten of them left in progress; the totals are measured again over a copy whose
// every game has four names of its own (files handed in from elsewhere), where each
// name is an entry of the totals. Reports the processor time of the thread.
#include <benchmark/benchmark.h>

#include "archive/historico.h"
#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "medida.h"
#include "window_kit/contexto_kit.h"

#include <QApplication>
#include <QImage>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace tarvelo;

constexpr int kPartidas = 1040;

class Archivo {
 public:
  explicit Archivo(bool nombresPropios)
      : carpeta_(fs::temp_directory_path() / ("tarvelo_bench_historico_" + std::string(nombresPropios ? "n" : "") +
                                              std::to_string(::getpid()))) {
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_);
    Contexto c;
    c.ajustes.RutaDatos = carpeta_.string() + "/";
    std::vector<std::string> ejemplos;
    const fs::path datos = fs::path(__FILE__).parent_path() / "../resources/startup/Datos";
    for (const auto& e : fs::directory_iterator(datos))
      if (e.path().extension() == ".ddt") ejemplos.push_back(e.path().stem().string());
    std::sort(ejemplos.begin(), ejemplos.end());
    std::vector<std::string> contenidos;
    for (const std::string& e : ejemplos) {
      c.ajustes.RutaDatos = datos.string() + "/";
      std::string bytes;
      if (LeeArchivoPartida(c, e, bytes)) contenidos.push_back(bytes);
    }
    c.ajustes.RutaDatos = carpeta_.string() + "/";
    for (int i = 0; i < kPartidas && !contenidos.empty(); ++i) {
      char codigo[32];
      std::snprintf(codigo, sizeof codigo, "20%02d%02d%02d%02d%02d", 10 + i / 200, 1 + i / 20 % 10, 1 + i % 20,
                    10 + i % 7, i % 60);
      std::string bytes = contenidos[std::size_t(i) % contenidos.size()];
      c.partida.RegistroGeneral = bytes.substr(0, 3730);
      CargaRegistroGeneral(c);
      c.partida.CodigoPartida = codigo;
      if (i % 10 == 9) c.partida.PartidaEnJuego = true;
      if (nombresPropios)
        for (int s = 1; s <= 4; ++s) c.partida.NombreJugador[std::size_t(s)] = "N" + std::to_string(i * 4 + s);
      ComponeRegistroGeneral(c);
      PonRegistroArchivo(bytes, 1, c.partida.RegistroGeneral);
      EscribeArchivoPartida(c, codigo, bytes);
    }
  }
  ~Archivo() { fs::remove_all(carpeta_); }
  std::string Ruta() const { return carpeta_.string() + "/"; }

 private:
  fs::path carpeta_;
};

// Each built once for every measure.
const Archivo& ArchivoComun() {
  static Archivo archivo(false);
  return archivo;
}
const Archivo& ArchivoNombresPropios() {
  static Archivo archivo(true);
  return archivo;
}

// Opens the window over the archive, then `despues` on it, timed together; `cuenta`
// names the counter that `cuantas` gives from the window.
void MideApertura(benchmark::State& state, const std::function<void(VentanaHistorico&)>& despues, const char* cuenta,
                  const std::function<std::size_t(const VentanaHistorico&)>& cuantas,
                  const Archivo& archivo = ArchivoComun()) {
  ContextoKit k;
  const QImage vario = QImage(QStringLiteral(":/table/bmpvario.png")).convertToFormat(QImage::Format_RGB32);
  double cpu = 0;
  std::size_t n = 0;
  for (auto _ : state) {
    Contexto c;
    c.ajustes.RutaDatos = archivo.Ruta();
    const double inicio = CpuHiloMs();
    VentanaHistorico ventana(c, k, vario);
    if (!ventana.Abre()) state.SkipWithError("the window did not open");
    despues(ventana);
    cpu += CpuHiloMs() - inicio;
    n = cuantas(ventana);
  }
  state.counters[cuenta] = double(n);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void AbreYUltimaPagina(benchmark::State& state) {
  MideApertura(
      state,
      [](VentanaHistorico& v) {
        v.PrimeraPartidaPagina = v.UltimaPaginaPartidas;
        v.ListaPartidas();
      },
      "partidas", [](const VentanaHistorico& v) { return v.Lis_Partidas.size(); });
}

BENCHMARK(AbreYUltimaPagina)->Unit(benchmark::kMillisecond)->Iterations(20);

// The summaries button of the games list: every listed game's general record read
// again, the entries sorted and the first page of players drawn.
void Totales(benchmark::State& state, const Archivo& archivo) {
  MideApertura(
      state, [&state](VentanaHistorico& v) {
        v.PulsaResumenes();
        if (!v.VistaTotales) state.SkipWithError("no totals shown");
      },
      "filas", [](const VentanaHistorico& v) { return v.Lis_Acumu.size(); }, archivo);
}
void AbreYTotales(benchmark::State& state) { Totales(state, ArchivoComun()); }
void AbreYTotalesNombresPropios(benchmark::State& state) { Totales(state, ArchivoNombresPropios()); }

BENCHMARK(AbreYTotales)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(AbreYTotalesNombresPropios)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
