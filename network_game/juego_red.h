// The network game: the computers of a table joined in a star over TCP, the
// administrator holding one connection per remote person seat (its sockets 1
// to 3, socket s serving seat s) and each client one to the administrator.
// JuegoRed is the engine's network seam: it sends, frames what arrives into
// whole messages and acts on them (the queue of short messages, the deal, the
// configuration, a new game, the ids of adjourned games, the chat relay), and
// draws the waiting panels. It also runs the connection phase that the room's
// hand-over starts (listening and accepting, or connecting; seating; a new
// game or the adjourned one resumed), handles lost connections and socket
// errors, and keeps the chat log and its window.
//
// Socket handlers only record what happened: a question, and the room, game
// or resumed game an answer starts, is posted to run after the handler has
// returned, since Qt signals nothing more on a socket whose handler runs.
#pragma once

#include "engine/estado_flujo.h"
#include "engine/servicios.h"
#include "network_game/configuracion_red.h"
#include "network_game/mensared.h"
#include "network_game/trama_red.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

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
  // service owns a socket from then on (a socket it replaces is closed and
  // deleted), frames what arrives on it and handles its close and errors;
  // bytes held from an earlier socket are dropped. Null removes the socket.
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
  void AplicaConfiguracionRed(const std::string& registro) override;
  // The first deal of the game a hand-over brought is on this table: a line
  // held until then opens its window now.
  void ManosPresentadasRed() override;

  // The connection panel for this computer's role, at every pass of the
  // connection phase's waits.
  void MuestraEstadoConexion();

  // --- The connection phase -------------------------------------------------

  // Connects the computers of the table the room handed over (the hand-over
  // block in EstadoFlujo), agrees on resuming the adjourned game and seats the
  // players: returns with a new game pending (NuevaPartidaPendiente), after
  // the resumed game's turn loop, or with no game when the phase was broken
  // off. The table window's panel calls it once the room window has closed.
  void ConectaPartidaEnRed();
  // Closes every connection and takes this computer out of network play.
  void CierraConexionesRed();
  // A connection phase is under way: from the hand-over until its game starts
  // or is resumed, or the phase ends.
  bool EnFaseConexion() const;
  // A new game asked for during the connection phase: network play closes
  // first, as when a person's connection is lost and the room asked for,
  // though no room opens (the administrator's table leaves the room, every
  // client is cut at once; a client cuts its administrator). The new game is
  // left for the phase's caller, once the phase has unwound.
  void AbandonaFaseConexion();
  // Network play's generation, raised by every connection phase and every
  // closing of the connections; and whether the game of generation
  // `generacion` still stands: nothing closed or started since, or network
  // play closed only because every person's seat went to the computer, its
  // game going on here.
  unsigned GeneracionRed() const { return generacion_; }
  bool SigueJuegoRed(unsigned generacion) const;
  // What an answer to a lost connection asks for, carried out now: the room (as its
  // panel button), the game before network play resumed, or a new game.
  void CumpleCorte(PeticionCorte pedida);
  // Administrator: remote seat 1..3 is lost (its socket closed or broken, or
  // the personalisation window took it from its person: CierreVoluntario).
  void CierraConexionPuesto(std::int16_t puesto) override;
  // Client: the connection is closed as refused, the box shown, then the
  // question of a lost administrator.
  void RechazaAdministrador(const std::string& titulo, const std::string& texto, std::int16_t lineas) override;

  // The room's part once every remote seat has connected, on the
  // administrator: its table taken off the room's list without touching the
  // connection icon, then the room's server session closed. Errors are the
  // room's to ignore. Unset: nothing to do.
  std::function<void()> RetiraMesaDeSala;

  // Wires the table window's panel: the connection and the closing of the
  // connections its buttons ask for, and the chat window of button 10.
  void EnlazaMesa(Mesa& mesa);

  // Least time between two connection attempts of a client (milliseconds).
  int PausaReintentoMs = 200;
  // What the administrator waits past the clients' limit for connecting, for
  // the first message of one that connected at the last moment (milliseconds):
  // its pause after connecting at the slowest game speed, and the clocks of
  // two computers that read the server's time a moment apart.
  int MargenPrimerMensajeMs = 15000;

  // What is held for a remote seat that does not read (bytes). Relayed chat
  // waits here, apart from the game's messages, and goes into the seat's
  // socket only behind nothing else; a chat line that finds the socket's
  // backlog and the chat waiting at LimiteChatRed or more is dropped for that
  // seat. Game messages are never dropped: a seat whose socket holds more than
  // LimiteEnvioRed is lost.
  qint64 LimiteChatRed = 64 * 1024;
  qint64 LimiteEnvioRed = 1024 * 1024;
  // Held for remote seat 1..3: its socket's backlog and its chat waiting.
  qint64 RetenidoPuesto(int puesto) const;
  // The client at the seat has said that it marks new games.
  bool MarcaNuevasPuesto(int puesto) const {
    return puesto >= 1 && puesto <= 3 && marcaNuevas_[static_cast<std::size_t>(puesto)];
  }

  // --- The chat ---------------------------------------------------------------

  // A chat record as received on a client or relayed on the administrator:
  // stored in the log; an open chat window shows it, a closed one is opened
  // (posted, once for several lines arriving together).
  void AgregaMensajeRed(const std::string& registro);
  // Button 10: the chat window, modal.
  void AbreMensajesRed();
  // Sends a typed line (UTF-8) as this computer's role sends: the
  // administrator to every client and into its own log, a client to the
  // administrator only, when still connected.
  void EnviaMensajeRed(const std::string& texto);
  VentanaMensajesRed* VentanaChat() const { return chat_.data(); }
  // Called with the chat window once it is shown (tests look at it).
  std::function<void(VentanaMensajesRed&)> AlAbrirChat;

  // What was refused or dropped during this run (also in the program's log).
  const std::vector<std::string>& Incidencias() const { return incidencias_; }
  void OlvidaIncidencias() { incidencias_.clear(); }

 private:
  // Connection phase (conexion_red.cpp).
  // `plazo`: the clients' limit of the millisecond clock for connecting (0 none).
  void ConectaAdministrador(unsigned fase, std::uint64_t plazo);
  // The administrator's limit has come: every remote person seat not yet
  // connected and answered is lost.
  void PlazoConexionVencido();
  // The administrator's table leaves the room (RetiraMesaDeSala), once per
  // connection phase: as every seat has answered, or as the phase ends with
  // no game and the room opens.
  void RetiraMesa();
  // `plazo`: the limit of the millisecond clock for connecting (0 none).
  void ConectaCliente(unsigned fase, std::uint64_t plazo);
  bool FaseViva(unsigned fase) const;
  // Runs `comprueba` once the millisecond clock reaches `limite` (0: never),
  // woken by `despertador` whatever loop lets events run then.
  void VigilaPlazo(QTimer& despertador, std::uint64_t limite, const std::function<void()>& comprueba);
  bool Escucha();
  void AceptaConexiones();
  void CuentaConectados();
  void CuentaRespuestas();
  // `fase`: the generation of the phase that resumes it.
  void ReanudaAplazada(unsigned fase);
  // Closes network play because no person's seat is left at another computer:
  // the game goes on here (SigueJuegoRed).
  void CierraSinRemotos();
  void ReiniciaMesa();
  void MuestraPanelesJuego();
  void NuevoIntento();
  // Lost connections and socket errors (cortes_red.cpp).
  void VigilaSocket(int conexion, QTcpSocket* socket);
  void PierdeAdministrador(QTcpSocket* socket);
  void PierdePuesto(int puesto, QTcpSocket* socket);
  void ErrorSocket(int conexion, QTcpSocket* socket, QAbstractSocket::SocketError error);
  // `conectado`: the seat's (the administrator's) connection was made before it was lost.
  void PreguntaPuestoPerdido(int puesto, const std::string& nombre, bool conectado, unsigned generacion);
  void PreguntaAdministradorPerdido(unsigned generacion, bool conectado);
  void PuestoAAutomatico(int puesto);
  // An answer's room or game: at once, or left for the windows open then to close.
  void Responde(PeticionCorte pedida);
  void VuelveASala();
  void AvisaError(const std::string& titulo, QAbstractSocket::SocketError error);

  void PonSocket(int conexion, QTcpSocket* socket);
  void Recibe(int conexion);
  void ActuaCliente(const std::string& mensaje);
  void ActuaAdministrador(int puesto, const std::string& mensaje);
  void AplicaConfiguracion(const std::string& registro, ParteConfiguracion parte);
  void AnotaRespuesta(int puesto, const std::string& id);
  void ReenviaChat(int puesto, const std::string& registro);
  // The chat window opened for lines arrived (chat_red.cpp): posted, once for
  // lines arriving together. Held from a hand-over until the game it brings
  // is out on this computer (VentanaChatRetenida, the one rule), and let go then
  // (SueltaChat): opened for lines that came meanwhile if network play is on.
  void PublicaAperturaChat();
  bool VentanaChatRetenida() const;
  void SueltaChat();
  void ComienzaPartidaDebida();
  void EscribeATodos(const std::string& mensaje);
  void Escribe(int conexion, const std::string& mensaje);
  // Chat to remote seat 1..3, held or dropped as the seat reads.
  void EscribeChatATodos(const std::string& mensaje);
  void EscribeChat(int puesto, const std::string& mensaje);
  void PasaChatRetenido(int puesto);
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
  // A new game started by an 08 is on.
  bool comenzandoDebida_ = false;
  // The game code of a configuration applied while that game was due, and the
  // configurations applied so far.
  std::string codigoTrasNueva_;
  unsigned configuraciones_ = 0;
  // A bad configuration is reported once per connection.
  bool configuracionAvisada_ = false;
  // Administrator, per remote seat: the new games (08) sent to it whose mark
  // has not come back yet (a client answers each 08 with a 04), and whether a
  // message of the game replaced was dropped meanwhile (logged once). What a
  // seat sends before its mark was sent before it saw the new game.
  std::array<int, 4> nuevasSinMarca_{};
  std::array<bool, 4> marcaNuevas_{};  // the seat's client marks new games
  std::array<bool, 4> anteriorDescartado_{};

  // The administrator's listening socket, while a connection phase runs.
  QPointer<QTcpServer> servidor_;
  // A client's connection attempt, until it is connected and handed in.
  QPointer<QTcpSocket> intento_;
  QElapsedTimer relojIntentos_;
  // A connection phase runs: requests are accepted and 04 answers counted.
  bool fase_ = false;
  // This computer's recovery file gave an id.
  bool recuperacionPropia_ = false;
  // Raised by every connection phase and every closing of the connections: a
  // wait, or a posted question, of an earlier one gives up.
  unsigned generacion_ = 0;
  // The generation of the connection phase under way (0 none), and that of one
  // a new game abandoned, the game to be started once the phase returns.
  unsigned faseEnCurso_ = 0;
  unsigned faseAbandonada_ = 0;
  // Client: the phase during which the administrator's new game (08) came. That
  // game replaces the one the phase announced: it runs, or has run, as the
  // administrator's, and the phase starts nothing over it.
  unsigned nuevaEnFase_ = 0;
  // The last closing because nobody was left at another computer: the
  // generation before it and the one it opened.
  unsigned antesSinRemotos_ = 0;
  unsigned trasSinRemotos_ = 0;
  // Person seats lost while connecting and left to the computer.
  std::array<bool, 4> automaticos_{};
  // Person seats taken in during this connection phase (since lost or not).
  std::array<bool, 4> conectadosEnFase_{};
  // This phase's table has been taken off the room.
  bool mesaRetirada_ = false;
  // Client: the last configuration that came before the adjourned game was
  // loaded here; its players are applied again over the loaded ones.
  std::string configuracionAntesDeCarga_;
  bool cargaPendiente_ = false;
  // Socket errors already shown during the client's connect loop.
  std::set<int> erroresAvisados_;
  QPointer<VentanaMensajesRed> chat_;
  bool aperturaChatPublicada_ = false;
  // The generation of the hand-over whose game's start holds the chat window
  // (0 none), and whether a line came meanwhile.
  unsigned chatHastaComienzo_ = 0;
  bool lineaEnEspera_ = false;
  // Per remote seat: the chat lines waiting for its socket, their bytes, and
  // whether a run of dropped lines is under way (logged once).
  std::array<std::deque<std::string>, 4> chatRetenido_;
  std::array<qint64, 4> bytesChatRetenido_{};
  std::array<bool, 4> chatDescartado_{};
  std::array<bool, 4> pasandoChat_{};
};

}  // namespace tarvelo
