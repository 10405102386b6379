// What the tests take from the machine they run on: whether they run under CI, where
// their pictures go when no folder is named, the helper processes they start, and the
// wait for the work of other programs.
#pragma once

#include "plazo_prueba.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaEnum>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

namespace tarvelo::prueba {

// CI sets CI=true. There every test must run: a missing tool fails the test; in a run
// by hand it only skips it.
inline bool EnCI() {
  const QByteArray ci = qgetenv("CI").trimmed().toLower();
  return ci == "true" || ci == "1";
}

namespace detalle {
// The pictures' folder of a run that names none; made on first use, removed at exit.
inline std::unique_ptr<QTemporaryDir> salidaPropia;
}  // namespace detalle

// Where pictures and reports go: $TARVELO_TEST_OUT (ctest sets it), else a folder of
// this run's own, removed when the test program ends.
inline QString CarpetaSalidaPruebas() {
  const QString nombrada = qEnvironmentVariable("TARVELO_TEST_OUT");
  if (!nombrada.isEmpty()) {
    QDir().mkpath(nombrada);
    return nombrada;
  }
  if (!detalle::salidaPropia)
    detalle::salidaPropia = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvelo-salida-XXXXXX"));
  return detalle::salidaPropia->path();
}

// A helper process (a server, a virtual screen, the program) that ends with the test
// program, also when that is killed or aborts: the system sends it `senal` once its
// parent is gone. Nor does it keep the test program's files open (a pipe that ctest or
// a death test reads to its end). Call before start(), from the thread that lives as
// long as the process (the main one): the signal follows the thread that started it.
inline void AtaAlPadre(QProcess& proceso, int senal = SIGKILL) {
  const pid_t padre = ::getpid();
  proceso.setChildProcessModifier([padre, senal] {
    ::prctl(PR_SET_PDEATHSIG, senal);
    if (::getppid() != padre) ::_exit(127);  // the parent went before the line above
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  });
}

// Starts `proceso` (its environment, folder and channels already set) on `programa`, a
// path or a name looked up in PATH, and waits up to `limiteMs` (its Plazo) for it to
// run. Where the system refused to start a file that is there, it is started again a few
// times, after pauses that double from a tenth of a second (their Plazo): no process to
// be had for the moment (EAGAIN, ENOMEM), or the file still being written, as a link
// beside the tests writes it (not yet executable, then ETXTBSY for a copy). A file that
// is not there fails at once. False when it does not run: `motivo` then names the path,
// QProcess's error and its text.
inline bool ArrancaProceso(QProcess& proceso, const QString& programa, const QStringList& argumentos,
                           std::string& motivo, int limiteMs = 5000) {
  const QString ruta = programa.contains(QLatin1Char('/')) ? programa : QStandardPaths::findExecutable(programa);
  constexpr int kIntentos = 8;  // some thirteen seconds of pauses: a link on a busy machine
  for (int intento = 1, pausa = 100;; ++intento, pausa *= 2) {
    proceso.start(programa, argumentos);
    if (proceso.waitForStarted(Plazo(limiteMs))) return true;
    const QProcess::ProcessError error = proceso.error();
    const QFileInfo archivo(ruta);
    const bool ahi = !ruta.isEmpty() && archivo.isFile();
    motivo = (ruta.isEmpty() ? programa + QStringLiteral(" (not found in PATH)") : ruta).toStdString() +
             " did not start: " + QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(error) + ", \"" +
             proceso.errorString().toStdString() + "\"" +
             (!ahi ? " (no file there)" : archivo.isExecutable() ? "" : " (the file is not executable)") +
             (intento > 1 ? ", after " + std::to_string(intento) + " starts" : "");
    if (error != QProcess::FailedToStart || proceso.state() != QProcess::NotRunning || !ahi || intento == kIntentos)
      return false;
    std::cerr << "[ start ] " << motivo << "; started again in " << Plazo(pausa) << " ms" << std::endl;
    QThread::msleep(Plazo(pausa));
  }
}

// How a wait on the work of other programs ended (EsperaConAvance); true when what was
// waited for came.
struct Avance {
  enum Fin { Cumplida, SinAvance, Tope } fin = Cumplida;
  std::string motivo;  // why the wait failed, for its message
  explicit operator bool() const { return fin == Cumplida; }
};

// Lets events run until `cumple` holds, for work of random length done by other programs
// (a game of a random number of hands): it fails once none of the files `vigilados` (their
// transcripts) has changed its size for `sinAvanceMs`, or after `topeMs` in all (the
// programs' own limit, past which they have ended themselves); both are their Plazo. So a
// program stopped or stuck fails its test that long after it stopped, well inside the test
// entry's limit, and a slow but working one never does.
inline Avance EsperaConAvance(const std::function<bool()>& cumple, const std::vector<std::filesystem::path>& vigilados,
                              int sinAvanceMs, int topeMs) {
  const int sinAvance = Plazo(sinAvanceMs), tope = Plazo(topeMs);
  std::vector<std::uintmax_t> tamanos(vigilados.size(), 0);
  QElapsedTimer total, quietos;
  total.start();
  quietos.start();
  for (;;) {
    if (cumple()) return {};
    for (std::size_t i = 0; i < vigilados.size(); ++i) {
      std::error_code ec;
      const std::uintmax_t n = std::filesystem::file_size(vigilados[i], ec);
      if (!ec && n != tamanos[i]) {
        tamanos[i] = n;
        quietos.restart();
      }
    }
    if (quietos.elapsed() > sinAvance)
      return {Avance::SinAvance, "nothing was written for " + std::to_string(sinAvance / 1000) + " s"};
    if (total.elapsed() > tope)
      return {Avance::Tope, "not done after " + std::to_string(tope / 1000) + " s, though writing on"};
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(100);
  }
}

// What a run of the tests `filtro` of this same test program leaves behind in a
// temporary folder of its own (its TMPDIR), with no folder named for its pictures:
// the names found there, empty when it leaves nothing. `fallo` gets the run's output
// when the run did not pass.
inline QStringList RestosDeUnaPasada(const QString& filtro, std::string& fallo) {
  QTemporaryDir temporal, ejecucion;  // the second for the session's runtime files
  if (!temporal.isValid() || !ejecucion.isValid()) return (fallo = "no temporary folder", QStringList());
  QProcess otra;
  AtaAlPadre(otra);
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
  entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), ejecucion.path());
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  entorno.remove(QStringLiteral("TARVELO_TEST_OUT"));
  // The whole filter, not the share of it that this entry runs.
  for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
    entorno.remove(QString::fromLatin1(v));
  otra.setProcessEnvironment(entorno);
  otra.setProcessChannelMode(QProcess::MergedChannels);
  const QStringList argumentos{QStringLiteral("--gtest_filter=") + filtro};
  if (!ArrancaProceso(otra, QCoreApplication::applicationFilePath(), argumentos, fallo)) return {};
  const bool termino = otra.waitForFinished(Plazo(300000));
  const QString salida = QString::fromLocal8Bit(otra.readAll());
  if (!termino || otra.exitStatus() != QProcess::NormalExit || otra.exitCode() != 0 ||
      !salida.contains(QStringLiteral("[  PASSED  ]")) || salida.contains(QStringLiteral("[  PASSED  ] 0 tests")))
    fallo = salida.toStdString();
  return QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace tarvelo::prueba

// A tool the test needs is missing (`motivo` says which): a failure under CI, a skip
// in a run by hand. Returns from the test.
#define TARVELO_FALTA_HERRAMIENTA(motivo)                                                        \
  do {                                                                                           \
    if (::tarvelo::prueba::EnCI()) FAIL() << (motivo) << " (under CI every tool must be there)"; \
    GTEST_SKIP() << (motivo);                                                                    \
  } while (false)
