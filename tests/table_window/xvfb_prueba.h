// A fresh Xvfb screen of a test's own, ended with it. It needs no X library: a test that
// only runs a program there includes this header alone (programa_x.h, which also drives
// the screen, brings in Xlib's macros).
#pragma once

#include "entorno_prueba.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <csignal>
#include <string>

namespace tarvelo::prueba {

class PantallaXvfb {
 public:
  ~PantallaXvfb() {
    servidor.terminate();  // Xvfb removes its lock and socket on SIGTERM
    servidor.waitForFinished(3000);
  }

  // Starts the screen, `ancho` x `alto`, and names it in `pantalla` (":n"); `omitir`
  // tells a missing Xvfb from a failure, which `motivo` names.
  bool Abre(int ancho, int alto, std::string& motivo, bool& omitir) {
    omitir = true;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return (motivo = "no Xvfb (scripts/deps installs it)", false);
    omitir = false;
    AtaAlPadre(servidor, SIGTERM);
    if (!ArrancaProceso(servidor, xvfb,
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(ancho).arg(alto),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                        motivo))
      return (motivo = "Xvfb did not start: " + motivo, false);
    // Xvfb writes its display's number once it listens, or ends: on a busy machine that
    // took over ten seconds, so the wait ends on either, within a bound kept for a hang.
    QByteArray numero;
    QElapsedTimer reloj;
    reloj.start();
    while (!numero.contains('\n') && servidor.state() == QProcess::Running && reloj.elapsed() < Plazo(120000)) {
      servidor.waitForReadyRead(200);
      numero += servidor.readAllStandardOutput();
    }
    numero += servidor.readAllStandardOutput();
    if (numero.trimmed().isEmpty()) return (motivo = "Xvfb gave no display", false);
    pantalla = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
    return true;
  }

  QProcess servidor;
  QString pantalla;  // the X display, ":n"
};

}  // namespace tarvelo::prueba
