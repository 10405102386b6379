// The room window against servers that answer every request late (each web
// read, the FTP log-in and each upload 3 s late), and against the same
// servers answering at once: the opening, entering with an account, sending
// a chat line and leaving, each timed whole, with the longest gap between two
// passes of the program's event loop while it ran (the firings of a 1 ms
// timer): the longest the window could not repaint nor its timers fire.
// The room's servers are the tests' own (tests/online_room/servidores_prueba.py).
#include <benchmark/benchmark.h>

#include "engine/contexto.h"
#include "engine/servicios.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "startup/tablas_textos.h"
#include "window_kit/codifica_texto.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/servicios_kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tarvelo;

void Escribe(const std::filesystem::path& ruta, const std::string& bytes) {
  std::filesystem::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

// The program's kit as far as the room uses it, its boxes noted and answered
// at once: pauses on the real clock, events run as the program runs them.
class KitBanco final : public ServicioKit {
 public:
  explicit KitBanco(Contexto& c) : c_(c) {
    k_.Reloj = std::make_unique<RelojSistema>();
    despertador_.start(50);
  }
  void Pausa(std::int16_t unidades) override {
    k_.VelocidadJuego = c_.ajustes.VelocidadJuego;
    tarvelo::Pausa(k_, unidades);
  }
  void PausaDejandoEventos(std::int16_t unidades) override {
    const std::int64_t d = std::int64_t(unidades) * FactorPausa(c_.ajustes.VelocidadJuego);
    QTimer fin;
    fin.setSingleShot(true);
    fin.setTimerType(Qt::PreciseTimer);
    fin.start(int((std::max<std::int64_t>(0, d) + 9999) / 10000));
    while (fin.isActive())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
  }
  void TocaSonido(std::int16_t, std::int16_t) override {}
  void PonCursor(Control, std::int16_t) override {}
  void MuestraMensaje(const std::string& titulo, const std::string&, std::int16_t, std::int16_t,
                      std::int16_t) override {
    Cajas.push_back(titulo);
    c_.flujo.RespuestaMensaje = true;
  }
  void DejaCorrerEventos() override { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
  std::vector<std::string> Cajas;

 private:
  Contexto& c_;
  ContextoKit k_;
  QTimer despertador_;
};

// The tests' servers on 127.0.0.1 over a throw-away room.
class Servidores {
 public:
  Servidores() {
    const std::filesystem::path raiz = carpeta_.path().toStdString();
    std::filesystem::create_directories(raiz / "control");
    proceso_.start("/usr/bin/python3",
                   {QStringLiteral(TARVELO_FUENTES "/tests/online_room/servidores_prueba.py"), "--carpeta",
                    QString::fromStdString((raiz / "sitio").string()), "--control",
                    QString::fromStdString(Control().string()), "--usuario", "salabanco", "--clave", "Banco2026"});
    proceso_.waitForStarted(5000);
    QByteArray salida;
    const QRegularExpression web("WEB (\\d+)"), ftp("FTP (\\d+)");
    for (int i = 0; i < 150 && (PuertoWeb == 0 || PuertoFtp == 0); ++i) {
      proceso_.waitForReadyRead(100);
      salida += proceso_.readAllStandardOutput();
      if (auto m = web.match(QString::fromUtf8(salida)); m.hasMatch()) PuertoWeb = m.captured(1).toInt();
      if (auto m = ftp.match(QString::fromUtf8(salida)); m.hasMatch()) PuertoFtp = m.captured(1).toInt();
    }
  }
  ~Servidores() {
    proceso_.kill();
    proceso_.waitForFinished(3000);
  }
  std::filesystem::path Raiz() const { return carpeta_.path().toStdString(); }
  std::filesystem::path Control() const { return Raiz() / "control"; }
  std::filesystem::path DirER() const { return Raiz() / "sitio" / "DirER"; }
  std::string Web() const { return "http://127.0.0.1:" + std::to_string(PuertoWeb); }
  // Every web read, the FTP log-in and every upload answered `segundos` late (0 or 3).
  void Tarde(bool tarde) const {
    for (const char* n : {"web", "ftp_PASS", "ftp_STOR"}) {
      if (tarde)
        Escribe(Control() / n, "tarde");
      else
        std::filesystem::remove(Control() / n);
    }
  }
  int PuertoWeb = 0;
  int PuertoFtp = 0;

 private:
  QTemporaryDir carpeta_;
  QProcess proceso_;
};

// A room with one account and no tables, and the program's data folder pointing at it.
void PreparaSala(const Servidores& sv, const std::filesystem::path& datos) {
  Escribe(datos / ArchivoConexionSala,
          "ServidorWeb=" + sv.Web() + "\nPuertoFtp=" + std::to_string(sv.PuertoFtp) + "\n");
  RegConfigSala config;
  config.SegRefresco = 10;
  config.FtpServidor = "127.0.0.1";
  config.FtpUsuario = "salabanco";
  config.FtpPalabra = "Banco2026";
  config.WebServidor = "127.0.0.1:" + std::to_string(sv.PuertoWeb);
  std::string motivo;
  Escribe(sv.DirER() / "ERFtpGen.ini", ComponeErFtpGen(config, motivo).value_or("") + "\r\n");
  Escribe(sv.DirER() / "ERAvisos.txt", "000\r\n");
  Escribe(sv.DirER() / "ERMss", "FICMSS\r\n");
  Escribe(sv.DirER() / "ERUsr", "Ana12345620  \r\n");
  Escribe(sv.DirER() / "ERCha", "\r\n");
  Escribe(sv.DirER() / "ERCnt", CodificaTexto("Ana123456", 1) + CodificaTexto("clave1234", 1) + "0 \r\n");
  Escribe(sv.DirER() / "ERLog", "260101000000260101000000260101000000\r\n");
}

// The longest time between two firings of a 1 ms timer while `paso` runs,
// from its start to its end, and how long it took, in milliseconds.
struct Medida {
  double total = 0;
  double hueco = 0;
};
Medida Mide(const std::function<void()>& paso) {
  QElapsedTimer reloj;
  QTimer latido;
  latido.setTimerType(Qt::PreciseTimer);
  qint64 ultimo = 0, hueco = 0;
  QObject::connect(&latido, &QTimer::timeout, [&] {
    const qint64 ahora = reloj.elapsed();
    hueco = std::max(hueco, ahora - ultimo);
    ultimo = ahora;
  });
  latido.start(1);
  reloj.start();
  paso();
  const qint64 fin = reloj.elapsed();
  hueco = std::max(hueco, fin - ultimo);
  return {double(fin), double(hueco)};
}

void SalaConServidorLento(benchmark::State& state) {
  const bool tarde = state.range(0) != 0;
  Servidores sv;
  if (sv.PuertoWeb == 0 || sv.PuertoFtp == 0) {
    state.SkipWithError("the room's servers did not start");
    return;
  }
  std::vector<std::pair<const char*, Medida>> medidas;
  for (auto _ : state) {
    const auto datos = sv.Raiz() / "Datos";
    PreparaSala(sv, datos);
    sv.Tarde(tarde);
    Contexto c;
    KitBanco kit(c);
    c.kit = &kit;
    ContextoKit k;
    k.Reloj = std::make_unique<RelojSistema>();
    IniciaTablasYTextos(c, k);
    c.ajustes.ServidorWeb = sv.Web();
    c.ajustes.RutaDatos = datos.string() + "/";
    c.ajustes.RutaDatosRed = (sv.Raiz() / "DatosER").string() + "/";
    c.ajustes.VelocidadJuego = 50;
    Sala s(c);
    const QImage vario(QStringLiteral(":/table/bmpvario.png"));
    Conectar w(c, k, s, vario);
    w.DireccionLocalIP = [] { return std::string("192.168.1.20"); };
    medidas = {
        {"apertura", Mide([&] {
           w.Abre();
           w.show();
         })},
        {"entrada", Mide([&] {
           w.Txt_Usuario->setText(QStringLiteral("Ana123456"));
           w.Txt_Palabra->setText(QStringLiteral("clave1234"));
           w.PulsaPulsador(83);
         })},
        {"chat", Mide([&] {
           w.Txt_ChatEnv->setPlainText(QStringLiteral("Hola a todos"));
           w.PulsaPulsador(85);
         })},
        {"salida", Mide([&] { w.PulsaSalir(); })},
    };
    if (s.ModoAcceso != 1 || !w.Cerrada() || !kit.Cajas.empty())
      state.SkipWithError(("the room was not entered and left as it should: " +
                           (kit.Cajas.empty() ? std::string("no box") : kit.Cajas.front()))
                              .c_str());
    s.CierraSesion();
  }
  for (const auto& [nombre, m] : medidas) {
    state.counters[std::string(nombre) + "_s"] = m.total / 1000.0;
    state.counters[std::string(nombre) + "_hueco_ms"] = m.hueco;
  }
}
BENCHMARK(SalaConServidorLento)->ArgName("tarde")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
