// Long network games between processes: three computers of a table (the
// administrator, two persons at their own computers, a robot) play 40 hands
// under the rule of returned doubles (four doubles or more), one person
// rejecting every time he may; each a process of the test program
// tarvelo_jugador_red. A deal, its rejection and the new deal often reach a
// client together while it still shows the previous hand's end: the run must
// not freeze, and every computer must see the same 40 hands. Time for the
// whole run, and the returns announced.
#include "tests/network_game/puertos_libres.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using tarvelo::prueba::PuertosLibres;

constexpr int Manos = 40;

// A transcript without the lines of that computer alone ("# ...").
std::string Compartida(const QString& archivo, int& devoluciones) {
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  std::string r;
  devoluciones = 0;
  for (const QByteArray& linea : f.readAll().split('\n')) {
    if (linea.startsWith("# mensaje: Opción de devolver fichas")) ++devoluciones;
    if (!linea.startsWith('#')) r += linea.toStdString() + "\n";
  }
  return r;
}

void CuarentaManosConDobles(benchmark::State& state) {
  int devueltas = 0;
  for (auto _ : state) {
    const int base = PuertosLibres();
    if (base == 0) {
      state.SkipWithError("no free ports");
      return;
    }
    std::array<QTemporaryDir, 3> datos;
    std::array<QProcess, 3> procesos;
    const QStringList comunes{"--puertos", QString::number(base), "--tipos", "113", "--niveles", "2,2,40",
                              "--dobles",  "2",                    "--manos", QString::number(Manos),
                              "--limite",  "1800"};
    const std::array<QStringList, 3> papeles{
        QStringList{"--rol", "cliente", "--puesto", "1", "--responde", "Opción de devolver fichas=0"},
        QStringList{"--rol", "cliente", "--puesto", "2"}, QStringList{"--rol", "administrador"}};
    for (std::size_t i = 0; i < 3; ++i) {
      QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
      entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      procesos[i].setProcessEnvironment(entorno);
      procesos[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
      procesos[i].start(QStringLiteral(TARVELO_JUGADOR_RED),
                        papeles[i] + comunes + QStringList{"--datos", datos[i].path()});
    }
    bool bien = true;
    for (auto& p : procesos)
      bien = p.waitForFinished(1900 * 1000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && bien;
    std::array<std::string, 3> vistas;
    std::array<int, 3> devoluciones{};
    for (std::size_t i = 0; i < 3; ++i) vistas[i] = Compartida(datos[i].filePath("partida.txt"), devoluciones[i]);
    const std::string ultima = "mano " + std::to_string(Manos) + "\n";
    if (!bien || vistas[2].find(ultima) == std::string::npos || vistas[0] != vistas[2] || vistas[1] != vistas[2]) {
      state.SkipWithError("a computer froze, failed or saw other hands");
      return;
    }
    devueltas = devoluciones[1];
  }
  state.counters["devoluciones"] = devueltas;
}

BENCHMARK(CuarentaManosConDobles)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
