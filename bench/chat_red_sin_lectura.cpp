// A chat flood while one client is stopped: the administrator and the client
// of seat 2 are processes of the test program tarvelo_jugador_red, seat 1 a
// socket of this program that answers the connection phase, then sends chat
// lines as fast as the administrator takes them and reads every relay. Once
// the game is on, the client of seat 2 is stopped (SIGSTOP): nothing it is sent
// is read any more. The administrator's resident memory before the flood and
// its peak, which must stay bounded however long the flood; the time the
// flood took, the administrator's CPU time for it, and how many of its lines
// came back to seat 1.
#include "network_game/mensared.h"
#include "network_game/trama_red.h"
#include "tests/network_game/puertos_libres.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvelo::prueba::EsperaQue;
using tarvelo::prueba::PuertosLibres;

// A figure of /proc/PID/status ("VmRSS", "VmHWM") in megabytes; -1 when unread.
double MemoriaMb(qint64 pid, const char* campo) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linea : f.readAll().split('\n'))
    if (linea.startsWith(campo)) return linea.mid(linea.indexOf(':') + 1).trimmed().split(' ')[0].toDouble() / 1024;
  return -1;
}

// The CPU time a process has used, in seconds; -1 when unread.
double CpuSegundos(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray linea = f.readAll();
  // The fields after the command's name, which may hold blanks: utime and stime are the 12th and 13th.
  const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
  if (campos.size() < 13) return -1;
  return (campos[11].toDouble() + campos[12].toDouble()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void InundacionConClienteParado(benchmark::State& state) {
  const auto lineas = static_cast<qint64>(state.range(0));
  double inicio = 0, pico = 0, segundos = 0, devueltas = 0, cpu = 0;
  for (auto _ : state) {
    const int base = PuertosLibres();
    if (base == 0) return state.SkipWithError("no free ports");
    std::array<QTemporaryDir, 2> datos;
    std::array<QProcess, 2> procesos;  // the administrator, the client of seat 2
    const QStringList comunes{"--puertos", QString::number(base), "--tipos", "113", "--limite", "3600"};
    const std::array<QStringList, 2> papeles{QStringList{"--rol", "administrador"},
                                             QStringList{"--rol", "cliente", "--puesto", "2"}};
    for (std::size_t i = 0; i < 2; ++i) {
      QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
      entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      procesos[i].setProcessEnvironment(entorno);
      procesos[i].setProcessChannelMode(QProcess::ForwardedOutputChannel);
      procesos[i].setStandardErrorFile(QProcess::nullDevice());
      procesos[i].start(QStringLiteral(TARVELO_JUGADOR_RED),
                        papeles[i] + comunes + QStringList{"--datos", datos[i].path()});
    }
    const auto termina = [&] {
      ::kill(static_cast<pid_t>(procesos[1].processId()), SIGCONT);
      for (auto& p : procesos) {
        p.kill();
        p.waitForFinished(10000);
      }
    };
    // Seat 1 connects from its own port, as a client does, and has no adjourned game.
    QTcpSocket uno;
    tarvelo::TramaRed trama;
    qint64 vueltas = 0;
    const std::string marca = tarvelo::ComponeRegistroChat("Oeste", "12:30", "fin de la inundación");
    bool marcaVuelta = false;
    bool repartido = false;
    QObject::connect(&uno, &QTcpSocket::readyRead, [&] {
      const QByteArray leido = uno.readAll();
      std::vector<std::string> descartes;
      for (const auto& m : trama.Agrega(2, std::string_view(leido.constData(), static_cast<std::size_t>(leido.size())),
                                        descartes)) {
        repartido = repartido || m.compare(5, 2, "12") == 0;
        if (m.compare(5, 2, "20") != 0) continue;
        ++vueltas;
        marcaVuelta = marcaVuelta || m.compare(7, std::string::npos, marca) == 0;
      }
    });
    bool conectado = false;
    for (int intento = 0; intento < 300 && !conectado; ++intento) {
      uno.abort();
      uno.bind(QHostAddress::LocalHost, static_cast<quint16>(base + 1));
      uno.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(base + 4));
      conectado = EsperaQue([&] { return uno.state() == QAbstractSocket::ConnectedState; }, 1000) ||
                  uno.state() == QAbstractSocket::ConnectedState;
      if (!conectado) QThread::msleep(100);
    }
    if (!conectado) {
      termina();
      return state.SkipWithError("seat 1 could not connect");
    }
    uno.write(QByteArray("TRV4604") + QByteArray(17, '9'));
    // The game is on once a deal has come; then seat 2 stops reading.
    if (!EsperaQue([&] { return repartido; }, 60000)) {
      termina();
      return state.SkipWithError("no deal came");
    }
    ::kill(static_cast<pid_t>(procesos[1].processId()), SIGSTOP);
    const qint64 admin = procesos[0].processId();
    inicio = MemoriaMb(admin, "VmRSS");
    const double cpuAntes = CpuSegundos(admin);
    vueltas = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (qint64 n = 1; n <= lineas;) {
      if (uno.bytesToWrite() > 256 * 1024) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
        continue;
      }
      QByteArray tanda;
      for (int i = 0; i < 100 && n <= lineas; ++i, ++n)
        tanda += "TRV4620" + tarvelo::ComponeRegistroChat("Oeste", "12:30", "Línea " + std::to_string(n));
      uno.write(tanda);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    // The administrator takes the lines in order: the last one is through once
    // the mark sent after it comes back (sent again while the relays to seat 1
    // are still being dropped).
    bool hecho = false;
    for (int intento = 0; intento < 60 && !hecho; ++intento) {
      uno.write(QByteArray::fromStdString("TRV4620" + marca));
      hecho = EsperaQue([&] { return marcaVuelta; }, 2000);
    }
    segundos = static_cast<double>(reloj.elapsed()) / 1000;
    devueltas = static_cast<double>(vueltas);
    pico = MemoriaMb(admin, "VmHWM");
    cpu = CpuSegundos(admin) - cpuAntes;
    const bool vivo = procesos[0].state() == QProcess::Running;
    termina();
    if (!hecho || !vivo) return state.SkipWithError("the administrator did not take the whole flood");
  }
  state.counters["rss_inicio_mb"] = inicio;
  state.counters["rss_pico_mb"] = pico;
  state.counters["segundos_inundacion"] = segundos;
  state.counters["cpu_administrador_s"] = cpu;
  state.counters["lineas_devueltas"] = devueltas;
}

BENCHMARK(InundacionConClienteParado)->Arg(100000)->Arg(400000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
