// A base of four free ports on 127.0.0.1, and a wait on a condition with events running,
// for the network tests and benchmarks that run a table between real sockets or processes.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace tarvelo::prueba {

// A base whose four ports (base + 1 to base + 4) are free now; 0 when none was found.
// Below the kernel's range for the ports of outgoing connections (32768 up, by
// default): every connection the other tests open at the same time takes one of
// those, and one could take a port of this base before its program listens on it.
inline int PuertosLibres() {
  for (int intento = 0; intento < 50; ++intento) {
    const int base = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(12000));
    bool libres = true;
    std::vector<std::unique_ptr<QTcpServer>> prueba;
    for (int i = 1; i <= 4 && libres; ++i) {
      prueba.push_back(std::make_unique<QTcpServer>());
      libres = prueba.back()->listen(QHostAddress::LocalHost, static_cast<quint16>(base + i));
    }
    if (libres) return base;
  }
  return 0;
}

// Lets events run until the condition holds (false after `ms`).
inline bool EsperaQue(const std::function<bool()>& condicion, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!condicion()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace tarvelo::prueba
