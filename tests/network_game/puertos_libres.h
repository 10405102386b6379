// A base of four free ports, and a wait on a condition with events running, for the
// network tests and benchmarks that run a table between real sockets or processes.
#pragma once

#include "tests/plazo_prueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// A base whose four ports (base + 1 to base + 4) are free now on every address, as the
// program binds them (the administrator listens on all of them, a port taken on any one,
// the loopback of IPv6 say, fails that); 0 when none was found.
// Below the kernel's range for the ports of outgoing connections (32768 up, by
// default): every connection the other tests open at the same time takes one of
// those, and one could take a port of this base before its program listens on it.
// Free now is not free later: a test program running beside this one (another share,
// another suite, another test command, as this user or another) could pick the same base
// between the check and the binds, and a seat's socket then goes out from another port,
// which no administrator takes for that seat. So each base is claimed by binding a name
// of its own in the abstract namespace of local sockets: one name to a process in the
// whole network namespace, the one the ports belong to, whoever runs it; the binding is
// held while this process runs its next few tests, and the kernel lets it go when the
// process ends, however it ends. (A file lock in a shared folder could not be taken by a
// user other than the one who made the folder and its files.) The bases are five ports
// apart, so that two claimed never overlap.
inline int PuertosLibres() {
  // A test uses one or two bases at once: the eighth claim before this one has ended.
  static std::deque<int> tomados;
  while (tomados.size() >= 8) {
    ::close(tomados.front());
    tomados.pop_front();
  }
  for (int intento = 0; intento < 200; ++intento) {
    const int base = 20000 + 5 * static_cast<int>(QRandomGenerator::global()->bounded(2400));
    const std::string nombre = "tarvelo-puertos-" + std::to_string(base);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    // A name that starts with a zero byte is abstract: no file, no owner.
    std::memcpy(direccion.sun_path + 1, nombre.data(), nombre.size());
    const auto largo = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + nombre.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&direccion), largo) != 0) {
      ::close(fd);
      continue;
    }
    bool libres = true;
    std::vector<std::unique_ptr<QTcpServer>> prueba;
    for (int i = 1; i <= 4 && libres; ++i) {
      prueba.push_back(std::make_unique<QTcpServer>());
      libres = prueba.back()->listen(QHostAddress::Any, static_cast<quint16>(base + i));
    }
    if (libres) {
      tomados.push_back(fd);
      return base;
    }
    ::close(fd);
  }
  return 0;
}

// Lets events run until the condition holds (false after `ms`, its Plazo).
inline bool EsperaQue(const std::function<bool()>& condicion, int ms = 15000) {
  const int limite = Plazo(ms);
  QElapsedTimer t;
  t.start();
  while (!condicion()) {
    if (t.elapsed() > limite) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace tarvelo::prueba
