// The test servers end with the test program that started them, also when that is
// killed: an aborted run leaves no server behind holding its ports and folder.
#include "servidores_sala.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace tarvelo::prueba
