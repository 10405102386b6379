// A base of four free ports on 127.0.0.1, for the network tests and benchmarks that
// run a table between real sockets or processes.
#pragma once

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

#include <memory>
#include <vector>

namespace tarvelo::prueba {

// A base whose four ports (base + 1 to base + 4) are free now; 0 when none was found.
inline int PuertosLibres() {
  for (int intento = 0; intento < 50; ++intento) {
    const int base = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(40000));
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

}  // namespace tarvelo::prueba
