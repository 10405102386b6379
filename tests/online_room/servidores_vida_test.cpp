// The test servers end with the test program that started them, also when that is
// killed: an aborted run leaves no server behind holding its ports and folder. And a
// file the tests or the servers put there replaces the old one whole, at every place
// the servers write one.
#include "servidores_sala.h"

#include "transferencia/transferencia.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace tarvelo::prueba {
namespace {

// Whether process `pid` still runs (a zombie has ended).
bool Vivo(qint64 pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string linea;
  if (!std::getline(f, linea)) return false;
  const std::size_t i = linea.rfind(')');
  return i != std::string::npos && i + 2 < linea.size() && linea[i + 2] != 'Z';
}

TEST(ServidoresVida, TheServersDieWithTheTestProgramThatIsKilled) {
  // A test program of its own, started afresh, starts the servers, writes down their
  // process and is killed. Everything it leaves goes into this folder: the variables
  // set here reach it (the test runs there again up to the kill).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* kArchivo = "TARVELO_PRUEBA_PID_SERVIDORES";
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const bool hija = !qEnvironmentVariableIsEmpty(kArchivo);
  const QByteArray temporal = qgetenv("TMPDIR");
  if (!hija) {
    qputenv(kArchivo, (carpeta.path() + QStringLiteral("/pid")).toLocal8Bit());
    qputenv("TMPDIR", carpeta.path().toLocal8Bit());
  }
  const std::string archivo = qEnvironmentVariable(kArchivo).toStdString();
  EXPECT_EXIT(
      {
        // No server left running may hold the pipe the death test reads to its end:
        // that would hang this test instead of failing it.
        for (const auto& f : std::filesystem::directory_iterator("/proc/self/fd"))
          ::fcntl(std::stoi(f.path().filename().string()), F_SETFD, FD_CLOEXEC);
        auto* servidores = new ServidoresSala;
        if (!servidores->Activos()) std::_Exit(3);
        std::ofstream(archivo) << servidores->Pid() << '\n';
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  qunsetenv(kArchivo);
  if (temporal.isNull()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", temporal);
  }

  qint64 pid = 0;
  std::ifstream(archivo) >> pid;
  ASSERT_GT(pid, 0) << "the servers did not start";
  bool fin = false;
  QElapsedTimer espera;
  espera.start();
  while (!(fin = !Vivo(pid)) && espera.elapsed() < Plazo(10000)) QThread::msleep(100);
  if (!fin) ::kill(pid_t(pid), SIGKILL);  // not left running by this test either
  EXPECT_TRUE(fin) << "the servers outlived the test program";
}

// A read of the servers under way when a test (a room file, a switch) or the
// servers themselves (scripts/room-server's writes, the test servers' writes of
// another program) put a file there reads the old one to its end; a file
// truncated and written in place would be read empty or mixed.
TEST(ServidoresVida, AFilePutOnTheServersReplacesTheOldOneWhole) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const std::filesystem::path ruta = std::filesystem::path(carpeta.path().toStdString()) / "ERMss";
  const auto guion = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" /
                     "room-server";
  std::string viejo(70000, 'v');
  EscribeArchivo(ruta, viejo);
  for (const bool servidores : {false, true}) {
    SCOPED_TRACE(servidores ? "by the servers" : "by a test");
    std::ifstream leyendo(ruta, std::ios::binary);
    const std::string nuevo(servidores ? 50000 : 60000, servidores ? 's' : 'p');
    if (servidores) {
      // scripts/room-server's own function, which the test servers write with too.
      const QString escribe = QStringLiteral(
          "import importlib.machinery, importlib.util, sys\n"
          "c = importlib.machinery.SourceFileLoader('rs', sys.argv[1])\n"
          "m = importlib.util.module_from_spec(importlib.util.spec_from_loader('rs', c))\n"
          "c.exec_module(m)\n"
          "m.escribe_entero(sys.argv[2], b's' * int(sys.argv[3]))\n");
      QProcess python;
      std::string motivo;
      ASSERT_TRUE(ArrancaProceso(python, QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), escribe, QString::fromStdString(guion.string()),
                                  QString::fromStdString(ruta.string()), QString::number(nuevo.size())},
                                 motivo))
          << motivo;
      ASSERT_TRUE(python.waitForFinished(Plazo(60000))) << "python3 did not end";
      ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    } else {
      EscribeArchivo(ruta, nuevo);
    }
    std::ostringstream leido;
    leido << leyendo.rdbuf();
    EXPECT_TRUE(leido.str() == viejo) << "the read under way got " << leido.str().size() << " bytes, "
                                      << leido.str().substr(0, 1) << "...";
    EXPECT_TRUE(LeeArchivo(ruta) == nuevo);
    // Nothing else left beside it.
    int archivos = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ruta.parent_path())) ++archivos;
    EXPECT_EQ(archivos, 1);
    viejo = nuevo;
  }
}

// The files of the folders it watches that had bytes written into them (IN_MODIFY)
// since it began: a file replaced whole is written under a name of its own and
// renamed over the old one, so only such names and the logs (appended to, the servers'
// error stream among them) are written into. A write in place writes into the file's
// own name.
class EscriturasEnSitio {
 public:
  EscriturasEnSitio() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~EscriturasEnSitio() {
    if (fd_ >= 0) ::close(fd_);
  }
  EscriturasEnSitio(const EscriturasEnSitio&) = delete;
  EscriturasEnSitio& operator=(const EscriturasEnSitio&) = delete;
  bool Mira(const std::filesystem::path& carpeta) {
    return fd_ >= 0 && ::inotify_add_watch(fd_, carpeta.c_str(), IN_MODIFY) >= 0;
  }
  // The names written in place: neither a whole file's own name (".<name>.<n>.nuevo"),
  // nor an upload's, which the FTP server takes under "<name>.<n>.tmp" and the client
  // renames, nor a log.
  std::set<std::string> EnSitio() {
    alignas(inotify_event) char b[8192];
    for (ssize_t n; (n = ::read(fd_, b, sizeof b)) > 0;) {
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(b + i);
        const std::string nombre = e->len ? e->name : "";
        const bool entero = nombre.starts_with(".") && nombre.ends_with(".nuevo");
        const bool log = nombre.ends_with(".log") || nombre.ends_with(".err");
        if (!nombre.empty() && !entero && !log && !nombre.ends_with(".tmp")) enSitio_.insert(nombre);
        i += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
    return enSitio_;
  }

 private:
  int fd_;
  std::set<std::string> enSitio_;
};

// A tables file of one table, complete or not ('1' or '0' at its column 139), and a
// mark of its own.
std::string Mesas(char completa, char marca = ' ') {
  return "FICMSS" + std::string(138, ' ') + completa + std::string(73, ' ') + marca;
}

bool EsperaA(const std::function<bool()>& cumple) {
  QElapsedTimer t;
  t.start();
  while (!cumple()) {
    if (t.elapsed() > Plazo(30000)) return false;
    QThread::msleep(20);
  }
  return true;
}

// Each place where the servers write a file, made to write it: a switch's count
// spent, a held request's count spent, a write of another program from an older read
// (ERMss back, ERLog's stamp, the time of it) after a web read and after an upload,
// and the empty room written at their start. None writes into a file in place.
TEST(ServidoresVida, EveryWriteOfTheServersReplacesTheFileWhole) {
  QTemporaryDir sitio;
  ASSERT_TRUE(sitio.isValid());
  const std::filesystem::path dirER = std::filesystem::path(sitio.path().toStdString()) / "DirER";
  std::filesystem::create_directories(dirER);
  EscriturasEnSitio escrituras;
  ASSERT_TRUE(escrituras.Mira(dirER));
  ServidoresSala sv(dirER.parent_path());
  ASSERT_TRUE(sv.Activos()) << sv.Errores();
  ASSERT_TRUE(escrituras.Mira(sv.Control()));
  auto lee = [&](const std::string& nombre) {
    PeticionWeb p;
    p.Direccion = sv.Web() + "/DirER/" + nombre;
    const RespuestaWeb r = DescargaWeb(p);
    EXPECT_TRUE(r.Correcta) << nombre << ": " << r.Respuesta;
  };
  auto control = [&](const std::string& nombre) { return LeeArchivo(sv.Control() / nombre); };

  sv.Interruptor("web_ERUsr", "entero 2");
  lee("ERUsr");
  EXPECT_EQ(control("web_ERUsr"), "entero 1");
  sv.Retiene("ERCha", 1);
  lee("ERCha");
  EXPECT_EQ(control("retiene_ERCha"), "0");
  sv.Interruptor("deshace_ERMss", "completa");
  sv.QuitaInterruptores();
  // A switch left set would reach the next test: this one would undo its first write.
  EXPECT_FALSE(std::filesystem::exists(sv.Control() / "deshace_ERMss"));

  // The tables without a complete table, then with one, served: the switch writes the
  // first back, as a program that read it then would. The first read's thread runs on
  // only once the second has been served, as a busy server's may: what it read is kept
  // before its answer goes, or there is nothing to write back.
  const std::string log = sv.Toma("ERLog").value_or("");
  sv.Pon("ERMss", Mesas('0'));
  sv.Interruptor("aguarda_ERMss", "siguiente 1");
  lee("ERMss");
  sv.Pon("ERMss", Mesas('1'));
  sv.Interruptor("deshace_ERMss", "completa");
  lee("ERMss");
  EXPECT_EQ(sv.Colgadas(), std::vector<std::string>{"/DirER/ERMss"});
  ASSERT_TRUE(EsperaA([&] { return std::filesystem::exists(sv.Control() / "deshecho"); })) << sv.Errores();
  EXPECT_EQ(sv.Toma("ERMss"), Mesas('0'));
  EXPECT_NE(sv.Toma("ERLog"), log);

  // An upload undone by the same write, from the FTP server.
  sv.Interruptor("repone_ERMss", "repone");
  SesionFtp ftp;
  DatosFtp datos;
  datos.Servidor = "127.0.0.1";
  datos.Puerto = sv.PuertoFtp;
  datos.Usuario = ServidoresSala::Usuario;
  datos.Palabra = sv.Clave();
  ASSERT_TRUE(ftp.Conecta(datos)) << ftp.Respuesta();
  ASSERT_TRUE(ftp.Sube("ERMss", Mesas('1'))) << ftp.Respuesta();
  ftp.Cierra();
  ASSERT_TRUE(EsperaA([&] { return !sv.Repuestos().empty(); })) << sv.Errores();
  EXPECT_EQ(sv.Toma("ERMss"), Mesas('0'));

  EXPECT_EQ(escrituras.EnSitio(), std::set<std::string>{}) << "written in place";
  // And a write in place would have been seen.
  std::ofstream(sv.Control() / "web_ERUsr", std::ios::app) << "x";
  EXPECT_EQ(escrituras.EnSitio(), std::set<std::string>{"web_ERUsr"});
}

// Runs `paso` at each look at a transfer under way, on the test's own thread.
class VigiaPaso final : public VigiaTransferencia {
 public:
  explicit VigiaPaso(std::function<void()> paso) : paso_(std::move(paso)) {}
  bool Intenta(const std::string&, const LimitesTiempo&) override { return true; }
  bool Sigue() override {
    paso_();
    return true;
  }
  void Acaba(const std::string&, const LimitesTiempo&, long) override {}

 private:
  std::function<void()> paso_;
};

// The hold of the reads of the tables judges a read by the bytes it is then served,
// and completas.log by the same bytes: a table written while a read waits to be served
// changes neither, or the hold would let the read that hands a complete table over go
// uncounted, or count one that served none. A held read is served the file as it
// stands when let go.
TEST(ServidoresVida, AReadOfTheTablesIsServedTheBytesItsHoldJudged) {
  struct Caso {
    const char* nombre;
    std::string retiene;  // the hold's switch
    std::string antes, durante;  // the tables when the read comes, and written while it waits
    bool retenida;  // held by the hold; else let through, then kept waiting before its serving
    std::string queda;  // the hold's switch after it ("" spent)
  };
  const Caso casos[] = {
      {"let through uncounted", "completa 0", Mesas('0'), Mesas('1'), false, "completa 0"},
      {"let through counted", "completa 1", Mesas('1'), Mesas('0'), false, "completa 0"},
      {"held", "completa 0", Mesas('1'), Mesas('1', 'n'), true, ""},
  };
  ServidoresSala sv;
  ASSERT_TRUE(sv.Activos()) << sv.Errores();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    sv.QuitaInterruptores();
    std::filesystem::remove(sv.Control() / "pausa_ERMss");  // one a failed row left unspent
    sv.Olvida();
    sv.Pon("ERMss", caso.antes);
    sv.Interruptor("retiene_ERMss", caso.retiene);
    if (!caso.retenida) sv.Interruptor("pausa_ERMss", "retiene 1");
    bool escrita = false;
    VigiaPaso vigia([&] {
      if (escrita || sv.Colgadas().empty()) return;
      escrita = true;
      sv.Pon("ERMss", caso.durante);
      sv.Suelta(caso.retenida ? "ERMss" : "pausa_ERMss");
    });
    PeticionWeb p;
    p.Direccion = sv.Web() + "/DirER/ERMss";
    p.Limites = {Plazo(10000), Plazo(30000)};
    p.Vigia = &vigia;
    const RespuestaWeb r = DescargaWeb(p);
    ASSERT_TRUE(r.Correcta) << r.Respuesta << sv.Errores();
    EXPECT_TRUE(escrita);
    const std::string& servida = caso.retenida ? caso.durante : caso.antes;
    EXPECT_EQ(r.Datos, servida);
    // The log's line is written once the answer has gone.
    const std::size_t completas = servida[6 + 138] == '1' ? 1 : 0;
    if (completas > 0) {
      EXPECT_TRUE(EsperaA([&] { return !sv.Completas().empty(); }));
    }
    EXPECT_EQ(sv.Completas().size(), completas);
    EXPECT_EQ(LeeArchivo(sv.Control() / "retiene_ERMss"), caso.queda);
    EXPECT_EQ(std::filesystem::exists(sv.Control() / "retiene_ERMss"), !caso.queda.empty());
  }
}

}  // namespace
}  // namespace tarvelo::prueba
