// The network game: the computers of a table joined in a star over TCP, the
// administrator holding one connection per remote person seat (its sockets 1
// to 3, socket s serving seat s) and each client one to the administrator.
// JuegoRed is the engine's network seam: it sends, frames what arrives into
// whole messages and acts on them (the queue of short messages, the deal, the
// configuration, a new game, the ids of adjourned games, the chat relay), and
// draws the waiting panels. Connecting, accepting, lost connections, resuming
// and the chat window belong to the connection phase, which hands its sockets
// in here and fills the chat hook.
#pragma once

#include "engine/servicios.h"
#include "network_game/trama_red.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QTcpSocket;

namespace tarvelo {

struct Contexto;
class Mesa;

class JuegoRed : public QObject, public ServicioRed {
  Q_OBJECT

 public:
  // `mesa` finds the table window the panels are drawn on (null: none yet).
  JuegoRed(Contexto& c, std::function<Mesa*()> mesa, QObject* parent = nullptr);
  ~JuegoRed() override;

  // The administrator listens on PuertoBase + 4; the client of seat s connects
  // from PuertoBase + s. A setting only so that test runs side by side do not
  // collide.
  int PuertoBase = 49920;
  int PuertoAdministrador() const { return PuertoBase + 4; }
  int PuertoCliente(int puesto) const { return PuertoBase + puesto; }

  // The sockets, handed in by the connection phase: the administrator's socket
  // of remote seat 1..3 and the client's socket to the administrator. The
  // service owns a socket from then on (a socket it replaces is deleted) and
  // frames what arrives on it; bytes held from an earlier socket are dropped.
  // Null removes the socket.
  void PonSocketPuesto(int puesto, QTcpSocket* socket);
  void PonSocketCliente(QTcpSocket* socket);
  QTcpSocket* SocketPuesto(int puesto) const;
  QTcpSocket* SocketCliente() const;

  // The engine's seam. Sending goes only to sockets that are not closed, one
  // whole message per call; send errors are ignored.
  void EnviaATodos(const std::string& mensaje) override;
  void EnviaConfiguracionRed() override;
  bool ClienteConectado(std::int16_t k) override;
  void EnviaACliente(std::int16_t k, const std::string& mensaje) override;
  void EnviaAlAdministrador(const std::string& mensaje) override;
  // Redrawn at most once a second; the text comes back with the time line.
  void MuestraPanelEspera(const std::string& titulo, std::string& texto, std::int16_t lineas) override;
  void MuestraEsperandoJugada() override;
  void AnotaIncidenciaRed(const std::string& texto) override;

  // The connection panel for this computer's role, at every pass of the
  // connection phase's waits.
  void MuestraEstadoConexion();

  // A chat record (214 single-byte characters: the sender's name 9, the time
  // "hh:mm" 5, the text 200) for the chat log, as received on a client and as
  // relayed on the administrator. Called inside the socket handler: it may
  // store, and must post anything long. Until it is set the record is logged.
  std::function<void(const std::string& registro)> AgregaMensajeRed;

  // What was refused or dropped during this run (also in the program's log).
  const std::vector<std::string>& Incidencias() const { return incidencias_; }

 private:
  void PonSocket(int conexion, QTcpSocket* socket);
  void Recibe(int conexion);
  void ActuaCliente(const std::string& mensaje);
  void ActuaAdministrador(int puesto, const std::string& mensaje);
  void AplicaConfiguracion(const std::string& registro);
  void AnotaRespuesta(int puesto, const std::string& id);
  void ReenviaChat(int puesto, const std::string& registro);
  void AgregaChat(const std::string& registro);
  void ComienzaPartidaDebida();
  void EscribeATodos(const std::string& mensaje);
  static void Escribe(QTcpSocket* socket, const std::string& mensaje);
  static bool Abierto(const QTcpSocket* socket);

  Contexto& c_;
  std::function<Mesa*()> mesa_;
  // Element 0 is the client's socket, 1..3 the administrator's.
  std::array<QPointer<QTcpSocket>, 4> sockets_;
  std::array<TramaRed, 4> tramas_;
  std::vector<std::string> incidencias_;
  // A client's new game (08) waits for the end of the read that brought it.
  bool partidaNuevaDebida_ = false;
  bool inicioPublicado_ = false;
  // The game code of a configuration applied while that game was due, and the
  // configurations applied so far.
  std::string codigoTrasNueva_;
  unsigned configuraciones_ = 0;
  // A bad configuration is reported once per connection.
  bool configuracionAvisada_ = false;
};

}  // namespace tarvelo
