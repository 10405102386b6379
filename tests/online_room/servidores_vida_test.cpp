// The test servers end with the test program that started them, also when that is
// killed: an aborted run leaves no server behind holding its ports and folder. And a
// file the tests or the servers put there replaces the old one whole.
#include "servidores_sala.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>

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
  for (int i = 0; i < 100 && !(fin = !Vivo(pid)); ++i) QThread::msleep(100);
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

}  // namespace
}  // namespace tarvelo::prueba
