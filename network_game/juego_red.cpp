// The network seam on Qt's sockets. A data-arrival handler only frames the
// bytes into whole messages and acts on each at once by storing it (the queue,
// the deal, the configuration, an id, the chat log) or relaying a chat line;
// a new game that a message starts is posted to run after the handler has
// returned, since Qt signals no more data on a socket whose handler runs.
#include "network_game/juego_red.h"

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/registro_general.h"
#include "engine/texto1252.h"
#include "network_game/configuracion_red.h"
#include "network_game/mensared.h"
#include "network_game/textos_red.h"
#include "table_window/mesa.h"
#include "table_window/paneles_espera.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>

#include <cctype>
#include <utility>

namespace tarvelo {

namespace {

Q_LOGGING_CATEGORY(lcRed, "tarvelo.red")

constexpr std::size_t IncidenciasGuardadas = 1000;
// Bytes taken from a socket at a time: a peer that sends faster than this
// computer takes its messages is held back by TCP, not kept in memory here.
constexpr qint64 LecturaMaximaRed = 64 * 1024;

std::string Codigo(const std::string& mensaje) { return mensaje.substr(PrefijoRed.size(), 2); }
std::string Dato(const std::string& mensaje) { return mensaje.substr(PrefijoRed.size() + 2); }

bool IgualesSinMayusculas(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

JuegoRed::JuegoRed(Contexto& c, std::function<Mesa*()> mesa, QObject* parent)
    : QObject(parent), c_(c), mesa_(std::move(mesa)) {}

JuegoRed::~JuegoRed() = default;

bool JuegoRed::Abierto(const QTcpSocket* socket) {
  return socket && socket->state() != QAbstractSocket::UnconnectedState;
}

void JuegoRed::Escribe(int conexion, const std::string& mensaje) {
  QTcpSocket* socket = sockets_[static_cast<std::size_t>(conexion)];
  if (!Abierto(socket)) return;
  socket->write(mensaje.data(), static_cast<qint64>(mensaje.size()));
  // Out now: the game may block in a pause or an animation before events run again.
  socket->flush();
  // A game message is never dropped, so a seat that does not read them is
  // lost rather than kept in memory. The socket holds at most one chat line.
  if (conexion == 0 || sockets_[static_cast<std::size_t>(conexion)] != socket ||
      socket->bytesToWrite() <= LimiteEnvioRed)
    return;
  AnotaIncidenciaRed("El puesto " + std::to_string(conexion) + " no lee lo que se le envía: " +
                     std::to_string(socket->bytesToWrite()) + " bytes pendientes");
  PierdePuesto(conexion, socket);
}

void JuegoRed::PonSocket(int conexion, QTcpSocket* socket) {
  QTcpSocket* antes = sockets_[static_cast<std::size_t>(conexion)];
  tramas_[static_cast<std::size_t>(conexion)].Vacia();
  chatRetenido_[static_cast<std::size_t>(conexion)].clear();
  bytesChatRetenido_[static_cast<std::size_t>(conexion)] = 0;
  chatDescartado_[static_cast<std::size_t>(conexion)] = false;
  nuevasSinMarca_[static_cast<std::size_t>(conexion)] = 0;
  marcaNuevas_[static_cast<std::size_t>(conexion)] = false;
  anteriorDescartado_[static_cast<std::size_t>(conexion)] = false;
  if (antes == socket) return;
  if (antes) {
    // Closed now, not when it is deleted: the other computer must see it at
    // once, and nothing of it may reach the handlers any more.
    antes->disconnect(this);
    antes->flush();
    antes->abort();
    antes->deleteLater();
  }
  sockets_[static_cast<std::size_t>(conexion)] = socket;
  if (!socket) return;
  socket->setParent(this);
  socket->setReadBufferSize(LecturaMaximaRed);
  connect(socket, &QTcpSocket::readyRead, this, [this, conexion, socket] {
    if (sockets_[static_cast<std::size_t>(conexion)] == socket) Recibe(conexion);
  });
  connect(socket, &QTcpSocket::bytesWritten, this, [this, conexion, socket] {
    if (sockets_[static_cast<std::size_t>(conexion)] == socket) PasaChatRetenido(conexion);
  });
  VigilaSocket(conexion, socket);
  // Bytes that came before the socket was handed in.
  if (socket->bytesAvailable() > 0) {
    QTimer::singleShot(0, socket, [this, conexion, socket] {
      if (sockets_[static_cast<std::size_t>(conexion)] == socket) Recibe(conexion);
    });
  }
}

void JuegoRed::PonSocketPuesto(int puesto, QTcpSocket* socket) {
  if (puesto >= 1 && puesto <= 3) PonSocket(puesto, socket);
}

void JuegoRed::PonSocketCliente(QTcpSocket* socket) {
  configuracionAvisada_ = false;
  PonSocket(0, socket);
}

QTcpSocket* JuegoRed::SocketPuesto(int puesto) const {
  return puesto >= 1 && puesto <= 3 ? sockets_[static_cast<std::size_t>(puesto)].data() : nullptr;
}

QTcpSocket* JuegoRed::SocketCliente() const { return sockets_[0].data(); }

// --- Sending ----------------------------------------------------------------

void JuegoRed::EscribeATodos(const std::string& mensaje) {
  for (int k = 1; k <= 3; ++k) Escribe(k, mensaje);
}

// Once bytes are in a socket, chat and game are mixed: chat waits apart until
// the socket has sent all else, so that a seat's game messages are counted
// alone and its chat can still be dropped.
void JuegoRed::EscribeChatATodos(const std::string& mensaje) {
  for (int k = 1; k <= 3; ++k) EscribeChat(k, mensaje);
}

void JuegoRed::EscribeChat(int puesto, const std::string& mensaje) {
  const auto k = static_cast<std::size_t>(puesto);
  QTcpSocket* socket = sockets_[k];
  if (!Abierto(socket)) return;
  if (socket->bytesToWrite() + bytesChatRetenido_[k] >= LimiteChatRed) {
    // One line for a run of drops: the run lasts until the seat has read enough.
    if (!chatDescartado_[k])
      AnotaIncidenciaRed("Chat al puesto " + std::to_string(puesto) + " descartado: no lee lo que se le envía");
    chatDescartado_[k] = true;
    return;
  }
  chatDescartado_[k] = false;
  chatRetenido_[k].push_back(mensaje);
  bytesChatRetenido_[k] += static_cast<qint64>(mensaje.size());
  PasaChatRetenido(puesto);
}

void JuegoRed::PasaChatRetenido(int puesto) {
  const auto k = static_cast<std::size_t>(puesto);
  QTcpSocket* socket = sockets_[k];
  // A flush below may signal bytes written again: the loop in course goes on.
  if (k == 0 || !socket || pasandoChat_[k]) return;
  pasandoChat_[k] = true;
  while (!chatRetenido_[k].empty() && sockets_[k] == socket && Abierto(socket) && socket->bytesToWrite() == 0) {
    const std::string mensaje = std::move(chatRetenido_[k].front());
    chatRetenido_[k].pop_front();
    bytesChatRetenido_[k] -= static_cast<qint64>(mensaje.size());
    socket->write(mensaje.data(), static_cast<qint64>(mensaje.size()));
    socket->flush();
  }
  pasandoChat_[k] = false;
  if (sockets_[k] == socket && socket->bytesToWrite() + bytesChatRetenido_[k] < LimiteChatRed)
    chatDescartado_[k] = false;
}

qint64 JuegoRed::RetenidoPuesto(int puesto) const {
  const QTcpSocket* socket = SocketPuesto(puesto);
  return socket ? socket->bytesToWrite() + bytesChatRetenido_[static_cast<std::size_t>(puesto)] : 0;
}

void JuegoRed::EnviaATodos(const std::string& mensaje) {
  const bool nueva = c_.flujo.RolRed == 1 && mensaje == std::string(PrefijoRed).append(CodigoNuevaPartidaRed);
  if (nueva) {
    // Nothing the clients sent for the game replaced may reach the new one:
    // what waits goes now, and what is still on its way goes as it comes,
    // until each client's mark, which it sends once it has seen the 08.
    VaciaColaRed(c_);
    for (std::size_t k = 1; k <= 3; ++k) {
      if (!Abierto(sockets_[k]) || !marcaNuevas_[k]) continue;
      ++nuevasSinMarca_[k];
      anteriorDescartado_[k] = false;
    }
  }
  EscribeATodos(mensaje);
  // The game replaced is no longer the table's, before anything can take
  // this computer to the room: a later hand-over must not resume it. The new
  // game's first turn writes the file again.
  if (nueva) BorraArchivoRecuperacion(c_);
  c_.kit->DejaCorrerEventos();
}

void JuegoRed::EnviaConfiguracionRed() {
  auto& p = c_.partida;
  const auto& f = c_.flujo;
  // The personalisation window's changes reach no other computer before its exit
  // confirms them: each seat goes as they know it, a seat lost meanwhile as the
  // computer's.
  const auto elegidos = p.ControlJugador;
  if (f.ControlesEnVigor) {
    p.ControlJugador = *f.ControlesEnVigor;
    for (std::size_t s = 1; s <= 3; ++s)
      if (p.ControlJugador[s] == 3 && !f.ConectadoRed[s]) p.ControlJugador[s] = 2;
  }
  ComponeConfiguracionEnVigor(c_);
  p.ControlJugador = elegidos;
  EnviaATodos(std::string(PrefijoRed) + "11" + p.RegistroGeneral);
}

bool JuegoRed::ClienteConectado(std::int16_t k) { return Abierto(SocketPuesto(k)); }

void JuegoRed::EnviaACliente(std::int16_t k, const std::string& mensaje) {
  if (k >= 1 && k <= 3) Escribe(k, mensaje);
}

void JuegoRed::EnviaAlAdministrador(const std::string& mensaje) { Escribe(0, mensaje); }

// --- Receiving --------------------------------------------------------------

void JuegoRed::Recibe(int conexion) {
  QTcpSocket* socket = sockets_[static_cast<std::size_t>(conexion)];
  if (!socket) return;
  const QByteArray datos = socket->readAll();
  // The socket's index tells the role it was handed in for.
  const std::int16_t rol = conexion == 0 ? 2 : 1;
  std::vector<std::string> descartes;
  const auto mensajes = tramas_[static_cast<std::size_t>(conexion)].Agrega(
      rol, std::string_view(datos.constData(), static_cast<std::size_t>(datos.size())), descartes);
  const std::string origen = conexion == 0 ? " (del Administrador)" : " (del puesto " + std::to_string(conexion) + ")";
  for (const auto& d : descartes) AnotaIncidenciaRed(d + origen);
  for (const auto& m : mensajes) {
    if (c_.flujo.RolRed != rol) {
      AnotaIncidenciaRed("Mensaje " + Codigo(m) + " recibido fuera de su papel, descartado" + origen);
    } else if (rol == 2) {
      ActuaCliente(m);
    } else {
      ActuaAdministrador(conexion, m);
    }
  }
  // Once the whole read is processed, whatever followed the 08.
  if (partidaNuevaDebida_ && !inicioPublicado_) {
    inicioPublicado_ = true;
    QTimer::singleShot(0, this, &JuegoRed::ComienzaPartidaDebida);
  }
}

void JuegoRed::ActuaCliente(const std::string& mensaje) {
  const std::string codigo = Codigo(mensaje);
  if (codigo == CodigoNuevaPartidaRed) {
    // The mark: whatever this client sends from now on belongs to the new game.
    EnviaAlAdministrador(std::string(PrefijoRed) + "04" + std::string(MarcaNuevaPartidaRed));
    RetieneUltimaConfiguracionColaRed(c_);
    VaciaColaRed(c_);
    c_.flujo.RepartoRecibido.clear();
    // The game on the table is over: its waits give up before they can take
    // what comes for the new one, and no later hand-over resumes it.
    c_.partida.PartidaEnJuego = false;
    BorraArchivoRecuperacion(c_);
    partidaNuevaDebida_ = true;
    codigoTrasNueva_.clear();
    if (EnFaseConexion()) nuevaEnFase_ = faseEnCurso_;
  } else if (codigo == "11") {
    // A bad one changes nothing, so it is refused as it comes. With no game
    // on it holds at once; during one its players and flags do, and its rules
    // and direction from the deal that follows it in the queue, so that a
    // hand is ended and scored under the rules of its deal.
    std::string registro = Dato(mensaje);
    auto& f = c_.flujo;
    const bool valida = ConfiguracionRedValida(c_, registro);
    if (valida && cargaPendiente_) configuracionAntesDeCarga_ = registro;
    if (!valida) {
      AplicaConfiguracion(registro, ParteConfiguracion::Toda);
    } else if (!c_.partida.PartidaEnJuego && f.ColaMensajesRed.empty()) {
      f.ConfiguracionRetenida.clear();
      AplicaConfiguracion(registro, ParteConfiguracion::Toda);
    } else {
      AplicaConfiguracion(registro, ParteConfiguracion::Llegada);
      if (f.ColaMensajesRed.empty()) {
        f.ConfiguracionRetenida = std::move(registro);
      } else {
        f.ColaMensajesRed.AgregaConfiguracion(std::move(registro));
      }
    }
  } else if (codigo == "20") {
    AgregaMensajeRed(Dato(mensaje));
  } else {
    RecibeMensajeRed(c_, 0, mensaje);
  }
}

void JuegoRed::AplicaConfiguracion(const std::string& registro, ParteConfiguracion parte) {
  auto& p = c_.partida;
  p.RegistroGeneral = registro;
  const bool aplicada = RecibeConfiguracionRed(c_, parte);
  p.RegistroGeneral = std::string(LongitudRegistro, ' ');
  if (!aplicada) {
    AnotaIncidenciaRed("Configuración recibida no válida, no aplicada");
    if (!configuracionAvisada_) {
      configuracionAvisada_ = true;
      QTimer::singleShot(0, this, [this] {
        if (c_.flujo.SalirPrograma) return;
        c_.kit->MuestraMensaje("Juego en red",
                               "La configuración de la partida recibida del Administrador no es válida y no se ha "
                               "aplicado. Se mantienen los jugadores y las normas anteriores.",
                               3, 1);
      });
    }
    return;
  }
  // The game code came with the rest on arrival.
  if (parte == ParteConfiguracion::Reparto) return;
  ++configuraciones_;
  if (partidaNuevaDebida_) codigoTrasNueva_ = p.CodigoPartida;
}

void JuegoRed::AplicaConfiguracionRed(const std::string& registro) {
  AplicaConfiguracion(registro, ParteConfiguracion::Reparto);
}

void JuegoRed::ComienzaPartidaDebida() {
  inicioPublicado_ = false;
  // A new game that comes while one started here is on has stopped it: it is
  // started here once that game's waits have given up, not inside them, or a
  // run of new games would pile game upon game until the stack ran out.
  if (comenzandoDebida_) return;
  comenzandoDebida_ = true;
  const QPointer<JuegoRed> vivo(this);
  while (partidaNuevaDebida_) {
    partidaNuevaDebida_ = false;
    const std::string codigo = std::exchange(codigoTrasNueva_, std::string());
    if (c_.flujo.SalirPrograma || !c_.flujo.JuegoEnRed || c_.flujo.RolRed != 2) break;
    if (!codigo.empty()) {
      // The new game names itself; the administrator's code, which came before
      // it started, is put back at its first wait, unless a later configuration
      // brought the code again.
      QTimer::singleShot(0, this, [this, codigo, n = configuraciones_] {
        if (n == configuraciones_ && c_.partida.PartidaEnJuego) c_.partida.CodigoPartida = codigo;
      });
    }
    ComienzaPartida(c_);
    if (!vivo) return;
  }
  comenzandoDebida_ = false;
}

void JuegoRed::ActuaAdministrador(int puesto, const std::string& mensaje) {
  const std::string codigo = Codigo(mensaje);
  const auto k = static_cast<std::size_t>(puesto);
  if (codigo == "04" && Dato(mensaje) == MarcaNuevaPartidaRed) {
    // A mark owed for a new game, or, with none owed, the client saying that
    // it marks them.
    if (nuevasSinMarca_[k] > 0) --nuevasSinMarca_[k];
    marcaNuevas_[k] = true;
    anteriorDescartado_[k] = false;
  } else if ((codigo == "05" || codigo == "06") && nuevasSinMarca_[k] > 0) {
    if (!anteriorDescartado_[k])
      AnotaIncidenciaRed("Mensaje " + TextoRecibidoRed(codigo + Dato(mensaje)) + " del puesto " +
                         std::to_string(puesto) + " descartado: enviado antes de la nueva partida");
    anteriorDescartado_[k] = true;
  } else if (codigo == "04") {
    AnotaRespuesta(puesto, Dato(mensaje));
  } else if (codigo == "20") {
    ReenviaChat(puesto, Dato(mensaje));
  } else {
    RecibeMensajeRed(c_, static_cast<std::int16_t>(puesto), mensaje);
  }
}

void JuegoRed::AnotaRespuesta(int puesto, const std::string& id) {
  auto& f = c_.flujo;
  if (!fase_) {
    AnotaIncidenciaRed("Respuesta del puesto " + std::to_string(puesto) +
                       " fuera de la fase de conexión, descartada: " + TextoRecibidoRed(id));
    return;
  }
  std::string& anterior = f.IdPartidaCliente[static_cast<std::size_t>(puesto)];
  if (!anterior.empty()) {
    AnotaIncidenciaRed("Segunda respuesta del puesto " + std::to_string(puesto) +
                       " descartada: " + TextoRecibidoRed(id));
    return;
  }
  anterior = id.empty() ? std::string(" ") : id;
  CuentaRespuestas();
}

void JuegoRed::CuentaRespuestas() {
  auto& f = c_.flujo;
  std::string propio = f.IdPartidaAplazada.substr(0, 17);
  propio.resize(17, ' ');
  f.RespuestasClientes = 0;
  f.ReanudarAplazada = recuperacionPropia_;
  // Only the seats still connected count, each with its one answer.
  for (std::size_t s = 1; s <= 3; ++s) {
    const std::string& id = f.IdPartidaCliente[s];
    if (!f.ConectadoRed[s] || id.empty()) continue;
    ++f.RespuestasClientes;
    if (!IgualesSinMayusculas(propio, id)) f.ReanudarAplazada = false;
  }
}

void JuegoRed::ReenviaChat(int puesto, const std::string& registro) {
  // The sender is the seat of the socket, whatever name the record carries.
  RegistroFijo r = RegistroFijo::DesdeBytes(registro, LargoRegistroChat);
  r.PonTexto(1, 9, c_.partida.NombreJugador[static_cast<std::size_t>(puesto)]);
  EscribeChatATodos(std::string(PrefijoRed) + "20" + r.Bytes());
  AgregaMensajeRed(r.Bytes());
}

void JuegoRed::AnotaIncidenciaRed(const std::string& texto) {
  if (incidencias_.size() >= IncidenciasGuardadas) incidencias_.erase(incidencias_.begin());
  incidencias_.push_back(texto);
  qCWarning(lcRed).noquote() << QString::fromStdString(texto);
}

// --- Panels -----------------------------------------------------------------

void JuegoRed::MuestraPanelEspera(const std::string& titulo, std::string& texto, std::int16_t lineas) {
  auto& f = c_.flujo;
  const std::int32_t s = SegundosDeEsperaRed(c_);
  if (s <= f.SegundosMostrados) return;
  f.SegundosMostrados = s;
  texto = TextoConEspera(texto, s);
  if (Mesa* mesa = mesa_ ? mesa_() : nullptr)
    DibujaPanelEspera(*mesa, QString::fromStdString(titulo), QString::fromStdString(texto), lineas);
}

void JuegoRed::MuestraEstadoConexion() {
  TextoPanelRed t = TextoEstadoConexion(c_, PuertoBase, automaticos_);
  MuestraPanelEspera(t.Titulo, t.Texto, t.Lineas);
}

void JuegoRed::MuestraEsperandoJugada() {
  const auto& m = c_.mesa;
  if (!c_.partida.PartidaEnJuego || m.JugadorTurno < 1 || m.JugadorTurno > 4) return;
  Mesa* mesa = mesa_ ? mesa_() : nullptr;
  if (!mesa) return;
  const bool local = m.JugadorTurno == 4;
  // The local person's turn blinks: no text in the first fifth of every second.
  const bool conTexto = !local || c_.reloj->Milisegundos() % 1000 > 200;
  const std::string nombre = RecortaBlancos(c_.partida.NombreJugador[static_cast<std::size_t>(m.JugadorTurno)]);
  DibujaTextoTurno(*mesa, QString::fromStdString(nombre), local,
                   QString::fromStdString(TiempoTurno(SegundosDeEsperaRed(c_))), conTexto);
}

}  // namespace tarvelo
