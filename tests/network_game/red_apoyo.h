// Test support for the network layer on real sockets in one process: a
// computer of the table (its game, a kit whose waits let Qt's events run, its
// network service), a remote computer's socket by hand and the administrator's
// hand-over, the administrator's listening socket, and a loopback relay
// that holds what crosses it and lets it go joined in one write or split.
#pragma once

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/servicios_headless.h"
#include "network_game/conexion_red.h"
#include "network_game/juego_red.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "tests/network_game/puertos_libres.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// A test program's transcript without the notes of that computer alone (lines "# ...").
inline std::string Compartida(const std::string& transcripcion) {
  std::istringstream s(transcripcion);
  std::string linea, r;
  while (std::getline(s, linea))
    if (linea.rfind('#', 0) != 0) r += linea + "\n";
  return r;
}

// Lets Qt's events run for a while.
inline void CorreEventos(int ms = 20) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  } while (t.elapsed() < ms);
}

// Whether the checks pass now; their failures are not reported. For waiting
// until checks written as EXPECTs hold.
inline bool Cumple(const std::function<void()>& comprobaciones) {
  ::testing::TestPartResultArray fallos;
  {
    ::testing::ScopedFakeTestPartResultReporter espia(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
    comprobaciones();
  }
  return fallos.size() == 0;
}

// Four seated players named after their seats, every seat remote but the
// administrator's, under the given game code.
inline void SientaJugadores(Contexto& c, const std::string& codigo = "202603031200") {
  const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
  for (int s = 1; s <= 4; ++s) {
    c.partida.NombreJugador[s] = nombres[s];
    c.partida.EstadoJugador[s] = 1;
    c.partida.ControlJugador[s] = s == 4 ? 1 : 3;
  }
  c.partida.CodigoPartida = codigo;
  CalculaValoresDerivados(c);
}

// The configuration message of the administrator's game.
inline std::string Configuracion(Contexto& admin) {
  ComponeRegistroGeneral(admin);
  return "TRV4611" + admin.partida.RegistroGeneral;
}

// The engine's kit for these tests: pauses that let no event run (the test's
// hook runs in them) and no sounds, message boxes recorded (the test's hook
// runs as each shows) and answered from `Respuestas` (then "Aceptar"), and
// waits that let Qt's events run and then call the test's hook.
class KitRed final : public ServicioKit {
 public:
  explicit KitRed(Contexto& c) : c_(c) {}
  void Pausa(std::int16_t) override {
    if (EnPausa) EnPausa();
  }
  void TocaSonido(std::int16_t, std::int16_t) override {}
  void PonCursor(Control, std::int16_t) override {}
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t, std::int16_t clase,
                      std::int16_t) override {
    if (AlMostrar) AlMostrar(titulo);
    Mensajes.push_back(titulo + ": " + texto);
    bool respuesta = true;
    if (clase != 1 && !Respuestas.empty()) {
      respuesta = Respuestas.front();
      Respuestas.pop_front();
    }
    c_.flujo.RespuestaMensaje = respuesta;
  }
  // The titles of the boxes shown, in order.
  std::vector<std::string> Titulos() const {
    std::vector<std::string> r;
    for (const auto& m : Mensajes) r.push_back(m.substr(0, m.find(':')));
    return r;
  }
  std::deque<bool> Respuestas;
  void DejaCorrerEventos() override {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
    if (++pasos > 20000) throw std::runtime_error("a wait never ended");
    if (CadaPaso) CadaPaso();
  }
  std::vector<std::string> Mensajes;
  std::function<void()> CadaPaso;
  std::function<void()> EnPausa;
  std::function<void(const std::string& titulo)> AlMostrar;
  long pasos = 0;

 private:
  Contexto& c_;
};

// One computer of the table: seat `puesto` in the administrator's numbering
// (4 the administrator).
// With `conMesa` it has a table window (not shown), for its chat window.
struct Ordenador {
  explicit Ordenador(int puesto, bool conMesa = false)
      : puesto(puesto), kit(c), red(c, [this] { return mesa.get(); }) {
    c.kit = &kit;
    c.red = &red;
    c.flujo.RolRed = puesto == 4 ? 1 : 2;
    c.flujo.PuestoRed = static_cast<std::int16_t>(puesto);
    if (conMesa) {
      k = std::make_unique<ContextoKit>();
      mesa = std::make_unique<Mesa>(c, *k);
      mesa->FijaPantalla(1024, 768);
      mesa->DisponeVentanaMesa();
    }
  }
  ~Ordenador() {
    c.red = c.headless.get();
    c.ventana = c.headless.get();
  }
  // The table window's panels as the program has them, so that its room button answers.
  void DibujaEnLaMesa() { c.ventana = mesa.get(); }
  bool Incidencia(const std::string& principio) const {
    for (const auto& i : red.Incidencias())
      if (i.rfind(principio, 0) == 0) return true;
    return false;
  }

  // The chat log's lines, in order.
  std::vector<std::string> Chat() const {
    std::vector<std::string> r;
    for (const auto& l : c.flujo.MensajesRed)
      if (l.find_first_not_of(' ') != std::string::npos) r.push_back(l);
    return r;
  }

  const int puesto;
  Contexto c;
  KitRed kit;
  std::unique_ptr<ContextoKit> k;
  std::unique_ptr<Mesa> mesa;
  JuegoRed red;
};

// A computer of the table by hand: a socket that connects from a given local
// port (and address) to the administrator, and remembers being cut.
struct Enchufe {
  Enchufe(int base, int puertoLocal, const char* local = "127.0.0.1") {
    QObject::connect(&s, &QTcpSocket::connected, [this] { conectado = true; });
    QObject::connect(&s, &QTcpSocket::disconnected, [this] { cortado = true; });
    s.bind(QHostAddress(QString::fromLatin1(local)), static_cast<quint16>(puertoLocal),
           QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(base + 4));
  }
  void Envia(const std::string& m) {
    s.write(m.data(), static_cast<qint64>(m.size()));
    s.flush();
  }
  // Whatever arrived, once `n` bytes are there.
  std::string Recibe(std::size_t n) {
    EsperaQue([&] { return static_cast<std::size_t>(s.bytesAvailable()) >= n; });
    return s.readAll().toStdString();
  }
  QTcpSocket s;
  bool conectado = false;
  bool cortado = false;
};

inline std::string Nombre(const std::string& n) { return n + std::string(9 - n.size(), ' '); }

// The room's hand-over on the administrator: seats 1 to 3 of these kinds
// and levels, named "Oeste", "Norte", "Este" when a person sits there.
inline void EntregaAdministrador(Ordenador& o, int base, std::array<std::int16_t, 4> tipos,
                                 std::array<std::int16_t, 4> niveles = {0, 2, 2, 2}) {
  auto& f = o.c.flujo;
  const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
  for (std::size_t s = 1; s <= 3; ++s) {
    f.DatosMesaRed.TipoJug[s] = tipos[s];
    f.DatosMesaRed.NivelJug[s] = niveles[s];
    f.DatosMesaRed.NombreEnMesa[s] = EsPuestoPersonaRed(tipos[s]) ? Nombre(nombres[s]) : std::string(9, ' ');
  }
  f.DatosMesaRed.TipoJug[4] = 0;
  f.DatosMesaRed.NombreEnMesa[4] = Nombre("Sur");
  f.DatosMesaRed.IPServidor = std::string(39, ' ');
  o.red.PuertoBase = base;
}

// A loopback relay: the one connection made to it is carried on to
// `destino`. Bytes going either way are held while the test says so, until it
// lets them go, joined in one write or split in pieces.
class Relevo : public QObject {
 public:
  enum Sentido { Ida, Vuelta };  // Ida: towards `destino`

  explicit Relevo(quint16 destino) {
    servidor_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this, destino] {
      QTcpSocket* entrada = servidor_.nextPendingConnection();
      if (!entrada || extremo_[Ida]) return;
      entrada->setParent(this);
      auto* salida = new QTcpSocket(this);
      extremo_[Vuelta] = entrada;
      extremo_[Ida] = salida;
      // Each piece goes at once, not held back for the acknowledgement of the last.
      entrada->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      QObject::connect(salida, &QTcpSocket::connected, this,
                       [salida] { salida->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
      QObject::connect(entrada, &QTcpSocket::readyRead, this, [this, entrada] { Pasa(Ida, entrada->readAll()); });
      QObject::connect(salida, &QTcpSocket::readyRead, this, [this, salida] { Pasa(Vuelta, salida->readAll()); });
      QObject::connect(salida, &QTcpSocket::connected, this, [this] {
        if (!aplazado_.isEmpty()) extremo_[Ida]->write(std::exchange(aplazado_, {}));
      });
      salida->connectToHost(QHostAddress::LocalHost, destino);
    });
  }
  quint16 Puerto() const { return servidor_.serverPort(); }

  // Waits until `n` bytes going that way are held.
  bool EsperaRetenidos(Sentido s, int n) {
    return EsperaQue([&] { return Retenido[s].size() >= n; });
  }
  // Lets the held bytes go: in pieces of the given sizes (what is left in one
  // last piece), each given time to be read before the next.
  void Suelta(Sentido s, const std::vector<int>& trozos = {}) {
    QByteArray resto = std::exchange(Retenido[s], {});
    for (int n : trozos) {
      if (resto.isEmpty()) break;
      EscribeYEspera(s, resto.left(n));
      resto.remove(0, n);
    }
    if (!resto.isEmpty()) EscribeYEspera(s, resto);
  }

  std::array<bool, 2> Retiene{};
  std::array<QByteArray, 2> Retenido;

 private:
  void Pasa(Sentido s, const QByteArray& b) {
    if (Retiene[s]) {
      Retenido[s] += b;
    } else if (s == Ida && extremo_[Ida]->state() != QAbstractSocket::ConnectedState) {
      aplazado_ += b;
    } else {
      extremo_[s]->write(b);
    }
  }
  void EscribeYEspera(Sentido s, const QByteArray& b) {
    QTcpSocket* destino = extremo_[s];
    if (!destino) return;
    destino->write(b);
    destino->flush();
    EsperaQue([&] { return destino->bytesToWrite() == 0; });
    CorreEventos(4);
  }

  QTcpServer servidor_;
  std::array<QPointer<QTcpSocket>, 2> extremo_;  // where bytes going each way are written
  QByteArray aplazado_;
};

// The administrator and its clients, the clients' sockets taken by hand into
// the administrator's sockets of their seats; a client listed in `conRelevo`
// reaches the administrator through a relay of its own.
class MesaRed {
 public:
  explicit MesaRed(const std::vector<int>& clientes, const std::vector<int>& conRelevo = {}, bool conMesa = false) {
    admin = std::make_unique<Ordenador>(4, conMesa);
    servidor_.listen(QHostAddress::LocalHost, 0);
    for (int s : clientes) {
      auto o = std::make_unique<Ordenador>(s, conMesa);
      quint16 puerto = servidor_.serverPort();
      if (std::find(conRelevo.begin(), conRelevo.end(), s) != conRelevo.end()) {
        relevos[s] = std::make_unique<Relevo>(puerto);
        puerto = relevos[s]->Puerto();
      }
      auto* socket = new QTcpSocket();
      socket->connectToHost(QHostAddress::LocalHost, puerto);
      o->red.PonSocketCliente(socket);
      if (!EsperaQue([&] { return servidor_.hasPendingConnections(); }))
        throw std::runtime_error("no connection");
      admin->red.PonSocketPuesto(s, servidor_.nextPendingConnection());
      if (!EsperaQue([&] { return socket->state() == QAbstractSocket::ConnectedState; }))
        throw std::runtime_error("not connected");
      // As the connection phase ends: the client says it marks new games.
      o->red.EnviaAlAdministrador("TRV4604" + std::string(MarcaNuevaPartidaRed));
      if (!EsperaQue([&] { return admin->red.MarcaNuevasPuesto(s); })) throw std::runtime_error("no mark");
      cliente[s] = std::move(o);
    }
  }

  // A peer at seat `puesto` that never reads: a plain socket that takes in a
  // few bytes and no more, and small kernel queues on both ends, so that what
  // the administrator sends it soon stays with the administrator.
  QTcpSocket& ConectaSinLeer(int puesto) {
    sinLeer = std::make_unique<QTcpSocket>();
    sinLeer->setReadBufferSize(1024);
    sinLeer->connectToHost(QHostAddress::LocalHost, servidor_.serverPort());
    sinLeer->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    if (!EsperaQue([&] { return servidor_.hasPendingConnections(); })) throw std::runtime_error("no connection");
    QTcpSocket* socket = servidor_.nextPendingConnection();
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    admin->red.PonSocketPuesto(puesto, socket);
    if (!EsperaQue([&] { return sinLeer->state() == QAbstractSocket::ConnectedState; }))
      throw std::runtime_error("not connected");
    return *sinLeer;
  }

  std::unique_ptr<Ordenador> admin;
  std::array<std::unique_ptr<Ordenador>, 4> cliente;
  std::array<std::unique_ptr<Relevo>, 4> relevos;
  std::unique_ptr<QTcpSocket> sinLeer;

 private:
  QTcpServer servidor_;
};

}  // namespace tarvelo::prueba
