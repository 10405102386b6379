// The connection phase of a network game. The administrator listens and takes
// each remote person's computer into the socket of its seat, known by the
// port it connects from; a client connects from its seat's port, retrying
// until the administrator listens, and sends the id of its adjourned game.
// Each waits only while the room's table could still be handed over to the
// other: a seat or an administrator missing then is a lost connection.
// Once every seat has answered, the administrator seats the players and
// starts a new game, or has every computer resume the adjourned game when all
// their recovery files stand at the same play.
#include "network_game/conexion_red.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/texto1252.h"
#include "engine/turno.h"
#include "network_game/juego_red.h"
#include "network_game/textos_red.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/superficie.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace tarvelo {

namespace {

const std::string TextoPartidaAnterior =
    "No se ha podido  recuperar  el archivo de la partida aplazada de alguno de los jugadores. Comenzará una nueva "
    "partida en red.";

}  // namespace

bool JuegoRed::FaseViva(unsigned fase) const { return generacion_ == fase && !c_.flujo.SalirPrograma; }

bool JuegoRed::SigueJuegoRed(unsigned generacion) const {
  if (c_.flujo.SalirPrograma) return false;
  return generacion_ == generacion || (antesSinRemotos_ == generacion && trasSinRemotos_ == generacion_);
}

bool JuegoRed::EnFaseConexion() const { return faseEnCurso_ != 0 && FaseViva(faseEnCurso_); }

void JuegoRed::AbandonaFaseConexion() {
  if (!EnFaseConexion()) return;
  faseAbandonada_ = faseEnCurso_;
  AnotaIncidenciaRed("Fase de conexión abandonada por una nueva partida");
  CierraConexionesRed();
  // Nobody will play the table: it must not stay in the room, complete.
  if (c_.flujo.RolRed == 1) RetiraMesa();
}

void JuegoRed::CierraSinRemotos() {
  antesSinRemotos_ = generacion_;
  CierraConexionesRed();
  trasSinRemotos_ = generacion_;
}

void JuegoRed::ConectaPartidaEnRed() {
  auto& f = c_.flujo;
  // What the room handed over must name a role this computer can take.
  const bool administrador = f.RolRed == 1 && f.PuestoRed == 4;
  const bool cliente = f.RolRed == 2 && f.PuestoRed >= 1 && f.PuestoRed <= 3 &&
                       !RecortaBlancos(f.DatosMesaRed.IPServidor).empty();
  if (!administrador && !cliente) {
    AnotaIncidenciaRed("Datos de la mesa no válidos: papel " + std::to_string(f.RolRed) + ", puesto " +
                       std::to_string(f.PuestoRed));
    c_.kit->MuestraMensaje("Juego en red",
                           "Los datos de la mesa recibidos de la Sala de mesas no son válidos y no se puede "
                           "comenzar la partida en red.",
                           3, 1, 3500);
    return;
  }

  // This hand-over's limit for connecting; none for a later one that sets none.
  const std::uint64_t plazo = std::exchange(f.PlazoConexionRed, 0);
  const unsigned fase = ++generacion_;
  chatHastaComienzo_ = fase;
  fase_ = true;
  f.EsperandoConexiones = true;
  VaciaColaRed(c_);
  f.RepartoRecibido.clear();
  EmpiezaEsperaRed(c_);
  f.RespuestasClientes = 0;
  for (auto& id : f.IdPartidaCliente) id.clear();
  automaticos_ = {};
  conectadosEnFase_ = {};
  mesaRetirada_ = false;
  configuracionAntesDeCarga_.clear();
  cargaPendiente_ = f.RolRed == 2;
  erroresAvisados_.clear();
  recuperacionPropia_ = false;
  if (f.ContinuarAplazada) {
    f.ReanudarAplazada = true;
    f.IdPartidaAplazada = std::string(17, '9');
    const std::string id = IdPartidaRecuperacion(c_);
    if (id.empty()) {
      f.ReanudarAplazada = false;
    } else {
      f.IdPartidaAplazada = id;
      recuperacionPropia_ = true;
    }
  }
  faseEnCurso_ = fase;
  if (administrador) {
    ConectaAdministrador(fase, plazo);
  } else {
    ConectaCliente(fase, plazo);
  }
  if (faseEnCurso_ == fase) faseEnCurso_ = 0;
  // No network game to come: nothing is held for its start. Otherwise the
  // chat waits for the new game's first deal here, the phase's or one the
  // administrator started meanwhile.
  if (!f.JuegoEnRed) SueltaChat();
  // The new game asked for inside the phase: the caller starts it, out of the phase's waits.
  if (faseAbandonada_ == fase) {
    faseAbandonada_ = 0;
    if (!f.SalirPrograma) f.NuevaPartidaPendiente = true;
  }
}

// --- Administrator --------------------------------------------------------------

void JuegoRed::ConectaAdministrador(unsigned fase, std::uint64_t plazo) {
  auto& f = c_.flujo;
  f.PuestosRemotos = 0;
  for (int s = 1; s <= 3; ++s) {
    PonSocketPuesto(s, nullptr);
    f.ConectadoRed[static_cast<std::size_t>(s)] = false;
    if (EsPuestoPersonaRed(f.DatosMesaRed.TipoJug[static_cast<std::size_t>(s)])) ++f.PuestosRemotos;
  }
  f.PuestosConectados = 0;
  f.RespuestasClientes = 0;
  if (!Escucha()) return;
  // A table of computers only has nobody to wait for.
  if (f.PuestosRemotos == 0) f.EsperandoConexiones = false;

  // The room gave each client until `plazo` to connect, and its first message
  // comes a little later: past that, a seat still missing will not come. A
  // hand-over that set no limit waits as long as it takes.
  const std::uint64_t limite = plazo == 0 ? 0 : plazo + static_cast<std::uint64_t>(std::max(0, MargenPrimerMensajeMs));
  bool vencido = false;
  const auto compruebaLimite = [&] {
    if (limite == 0 || vencido || !FaseViva(fase) || c_.reloj->Milisegundos() < limite) return;
    vencido = true;
    PlazoConexionVencido();
  };
  QTimer alLimite;
  VigilaPlazo(alLimite, limite, compruebaLimite);
  const auto espera = [&] {
    while (f.EsperandoConexiones || f.RespuestasClientes < f.PuestosConectados) {
      compruebaLimite();
      MuestraEstadoConexion();
      c_.kit->DejaCorrerEventos();
      if (!FaseViva(fase)) return false;
    }
    return true;
  };
  if (!espera()) return;
  // Requests from now on are refused by the system: a client keeps retrying.
  if (servidor_) servidor_->close();
  c_.kit->Pausa(1000);
  RetiraMesa();
  // A person lost meanwhile cannot come back: the game waits for the answer
  // that gives his seat to the computer (or takes everybody to the room). A
  // close that came during the pause or the room's transfer is only seen once
  // events have run.
  c_.kit->DejaCorrerEventos();
  if (!FaseViva(fase) || !espera() || f.PuestosConectados < f.PuestosRemotos) return;
  alLimite.stop();

  // Every answer is in: resumed or new is decided once. A seat lost from now
  // on counts the answers again, and must not turn a new game already
  // announced into a resume.
  const bool reanuda = f.ContinuarAplazada && f.ReanudarAplazada;
  MuestraPanelesJuego();
  f.JuegoEnRed = true;
  if (f.ContinuarAplazada && !reanuda) {
    c_.kit->MuestraMensaje("Continuar partida anterior", TextoPartidaAnterior, 3, 1, 3500);
    // Network play closed while the box was open (the room asked for): nothing
    // is seated, started or resumed. A seat lost then whose question has not
    // been answered yet, however late it is asked, is waited for as before the
    // box: its answer decides what follows, not the order it comes in.
    if (!FaseViva(fase) || !espera()) return;
    MuestraPanelesJuego();
  }
  // Every person lost while connecting was left to the computer: the game
  // is played here alone.
  if (f.PuestosRemotos == 0) CierraSinRemotos();
  if (reanuda) {
    ReanudaAplazada(fase);
    return;
  }
  // Seated: a person lost from now on is one of the game's players.
  fase_ = false;
  SientaJugadoresRed(c_, automaticos_);
  f.NuevaPartidaPendiente = true;
  if (f.JuegoEnRed) {
    EnviaConfiguracionRed();
    EnviaATodos(std::string(PrefijoRed) + "021");
    // Sending let events run: a seat lost meanwhile and the room asked for
    // leaves no game to start.
    if (!SigueJuegoRed(fase)) {
      f.NuevaPartidaPendiente = false;
      return;
    }
  }
  ReiniciaMesa();
}

bool JuegoRed::Escucha() {
  if (!servidor_) {
    servidor_ = new QTcpServer(this);
    connect(servidor_, &QTcpServer::newConnection, this, &JuegoRed::AceptaConexiones);
  }
  if (servidor_->isListening()) servidor_->close();
  if (servidor_->listen(QHostAddress::Any, static_cast<quint16>(PuertoAdministrador()))) return true;
  // Nobody could ever connect: said, and the phase ends here.
  const QAbstractSocket::SocketError error = servidor_->serverError();
  AnotaIncidenciaRed("No se puede escuchar en el puerto " + std::to_string(PuertoAdministrador()) + ": " +
                     servidor_->errorString().toStdString());
  CierraConexionesRed();
  c_.kit->MuestraMensaje("Administrador de partida en red", TextoErrorRed(error), 3, 1);
  return false;
}

void JuegoRed::AceptaConexiones() {
  auto& f = c_.flujo;
  while (servidor_ && servidor_->hasPendingConnections()) {
    QTcpSocket* socket = servidor_->nextPendingConnection();
    if (!socket) break;
    const int puesto = static_cast<int>(socket->peerPort()) - PuertoBase;
    const auto i = static_cast<std::size_t>(puesto >= 1 && puesto <= 3 ? puesto : 0);
    std::string motivo;
    if (!fase_ || f.RolRed != 1) {
      motivo = "fuera de la fase de conexión";
    } else if (i == 0) {
      motivo = "su puerto no corresponde a ningún puesto";
    } else if (!EsPuestoPersonaRed(f.DatosMesaRed.TipoJug[i]) || automaticos_[i]) {
      motivo = "el puesto " + std::to_string(puesto) + " no es de un jugador remoto";
    } else if (f.ConectadoRed[i]) {
      motivo = "el puesto " + std::to_string(puesto) + " ya está conectado";
    }
    if (!motivo.empty()) {
      bool ipv4 = false;
      const quint32 v4 = socket->peerAddress().toIPv4Address(&ipv4);
      const QString direccion = ipv4 ? QHostAddress(v4).toString() : socket->peerAddress().toString();
      AnotaIncidenciaRed("Petición de conexión desde " + direccion.toStdString() + ":" +
                         std::to_string(socket->peerPort()) + " rechazada: " + motivo);
      socket->abort();
      socket->deleteLater();
      continue;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    PonSocketPuesto(puesto, socket);
    f.ConectadoRed[i] = true;
    conectadosEnFase_[i] = true;
    CuentaConectados();
    if (f.PuestosConectados >= f.PuestosRemotos) f.EsperandoConexiones = false;
  }
}

void JuegoRed::RetiraMesa() {
  if (std::exchange(mesaRetirada_, true) || !RetiraMesaDeSala) return;
  RetiraMesaDeSala();
}

void JuegoRed::PlazoConexionVencido() {
  auto& f = c_.flujo;
  // Nobody is taken in any more: each seat still missing is lost, as a seat
  // lost while connecting. One that connected and was lost since has had its
  // own question.
  if (servidor_) servidor_->close();
  for (std::int16_t s = 1; s <= 3; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (!EsPuestoPersonaRed(f.DatosMesaRed.TipoJug[i]) || automaticos_[i]) continue;
    if (f.ConectadoRed[i] ? !f.IdPartidaCliente[i].empty() : conectadosEnFase_[i]) continue;
    AnotaIncidenciaRed("El puesto " + std::to_string(s) +
                       (f.ConectadoRed[i] ? " no ha respondido" : " no se ha conectado") + " en el plazo de la mesa");
    CierraConexionPuesto(s);
  }
}

void JuegoRed::VigilaPlazo(QTimer& despertador, std::uint64_t limite, const std::function<void()>& comprueba) {
  if (limite == 0) return;
  despertador.setSingleShot(true);
  despertador.setTimerType(Qt::PreciseTimer);
  const auto arma = [this, &despertador, limite] {
    const std::uint64_t ahora = c_.reloj->Milisegundos();
    if (ahora < limite)
      despertador.start(static_cast<int>(std::min<std::uint64_t>(limite - ahora, std::numeric_limits<int>::max())));
  };
  // Acts from whatever loop runs when the time comes: the wait's own pass, or
  // a box or window open inside it, which the wait's check would only reach
  // once closed.
  connect(&despertador, &QTimer::timeout, this, [arma, comprueba] {
    comprueba();
    arma();
  });
  arma();
}

void JuegoRed::CuentaConectados() {
  auto& f = c_.flujo;
  f.PuestosConectados = 0;
  for (std::size_t s = 1; s <= 3; ++s) f.PuestosConectados += f.ConectadoRed[s] ? 1 : 0;
}

// --- Client -------------------------------------------------------------------

void JuegoRed::NuevoIntento() {
  auto& f = c_.flujo;
  if (intento_) {
    intento_->disconnect(this);
    intento_->abort();
    intento_->deleteLater();
  }
  relojIntentos_.start();
  auto* socket = new QTcpSocket(this);
  intento_ = socket;
  connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
    if (intento_ != socket) return;
    const int n = NumeroErrorRed(error);
    // Refusals while the administrator does not listen yet are no news.
    if (n == ErrorRedRehusada) return;
    if (n == ErrorRedDireccionEnUso) {
      c_.flujo.DireccionEnUso = true;
      return;
    }
    // Shown once per phase: the loop tries again at once.
    if (!erroresAvisados_.insert(n).second) return;
    AvisaError("Error en Cliente de partida en red", error);
  });
  const QString servidor = QString::fromStdString(RecortaBlancos(f.DatosMesaRed.IPServidor));
  const QHostAddress direccion(servidor);
  const auto protocolo = direccion.protocol();
  const QHostAddress local = protocolo == QAbstractSocket::IPv4Protocol   ? QHostAddress(QHostAddress::AnyIPv4)
                             : protocolo == QAbstractSocket::IPv6Protocol ? QHostAddress(QHostAddress::AnyIPv6)
                                                                          : QHostAddress(QHostAddress::Any);
  // The administrator knows the seat by this port.
  if (!socket->bind(local, static_cast<quint16>(PuertoCliente(f.PuestoRed)),
                    QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
    return;
  socket->connectToHost(servidor, static_cast<quint16>(PuertoAdministrador()));
}

void JuegoRed::ConectaCliente(unsigned fase, std::uint64_t plazo) {
  auto& f = c_.flujo;
  f.ClienteConectado = false;
  f.DireccionEnUso = false;
  PonSocketCliente(nullptr);
  const auto conectado = [this] { return intento_ && intento_->state() == QAbstractSocket::ConnectedState; };
  // Past the time its administrator could take the table, nobody will listen:
  // network play closes as when the administrator is lost, and the user is
  // asked where to go on.
  const auto compruebaPlazo = [&] {
    if (plazo == 0 || !FaseViva(fase) || conectado() || c_.reloj->Milisegundos() < plazo) return;
    AnotaIncidenciaRed("El Administrador no ha aceptado la conexión en el plazo en que podía recibir la mesa");
    CierraConexionesRed();
    const unsigned generacion = generacion_;
    QTimer::singleShot(0, this, [this, generacion] { PreguntaAdministradorPerdido(generacion, false); });
  };
  QTimer alPlazo;
  VigilaPlazo(alPlazo, plazo, compruebaPlazo);
  NuevoIntento();
  while (!conectado()) {
    compruebaPlazo();
    if (!FaseViva(fase)) return;
    const bool fallido = !intento_ || intento_->state() == QAbstractSocket::UnconnectedState;
    if (fallido && relojIntentos_.elapsed() >= PausaReintentoMs) NuevoIntento();
    MuestraEstadoConexion();
    c_.kit->DejaCorrerEventos();
    if (!FaseViva(fase)) return;
  }
  alPlazo.stop();
  QTcpSocket* socket = intento_;
  intento_ = nullptr;
  socket->disconnect(this);
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  PonSocketCliente(socket);

  f.DireccionEnUso = false;
  c_.kit->Pausa(700);
  c_.ventana->MuestraControl(Control::Pic_Info, false);
  f.ClienteConectado = true;
  std::string id = f.IdPartidaAplazada.substr(0, 17);
  id.resize(17, ' ');
  EnviaAlAdministrador(std::string(PrefijoRed) + "04" + id);
  EnviaAlAdministrador(std::string(PrefijoRed) + "04" + std::string(MarcaNuevaPartidaRed));
  EmpiezaEsperaRed(c_);
  std::string texto =
      "Se ha completado su conexión con el Administrador de la partida. Cuando finalice el proceso de conexiones "
      "comenzará el juego. Permanezca a la espera." +
      SaltoLineaRed;
  MuestraPanelEspera("Juego en red", texto, 6);

  // The start (02); nothing else is due before it.
  bool nueva = false;
  bool comienza = false;
  while (f.EsperandoConexiones) {
    for (EntradaColaRed h = CabezaColaRed(c_); !h.codigo.empty(); h = CabezaColaRed(c_)) {
      if (h.codigo == "02" && (h.dato == "1" || h.dato == "2")) {
        nueva = h.dato == "1";
        comienza = true;
        f.EsperandoConexiones = false;
        QuitaCabezaColaRed(c_);
        break;
      }
      DescartaCabezaColaRed(c_, h, h.codigo == "02" ? "comienzo no válido" : "no se esperaba antes del comienzo");
    }
    if (comienza) break;
    c_.kit->DejaCorrerEventos();
    if (!FaseViva(fase)) return;
  }
  fase_ = false;
  if (!comienza) return;
  if (nueva) {
    // A new game's players are those the configuration brought: nothing is loaded over them.
    cargaPendiente_ = false;
    configuracionAntesDeCarga_.clear();
  }
  f.NuevaPartidaPendiente = nueva;
  c_.kit->Pausa(500);
  f.JuegoEnRed = true;
  MuestraPanelesJuego();
  if (f.ContinuarAplazada && nueva) {
    c_.kit->MuestraMensaje("Continuar partida anterior", TextoPartidaAnterior, 3, 1, 3500);
    // The administrator lost while the box was open: its answer's room or game
    // is the one carried out, not this phase's new game. Nor is it when the
    // administrator's new game came meanwhile: that game, played inside the
    // box or about to start, is the table's.
    if (!FaseViva(fase) || nuevaEnFase_ == fase) {
      f.NuevaPartidaPendiente = false;
      return;
    }
  }
  if (!nueva) {
    ReanudaAplazada(fase);
    if (f.SalirPrograma) return;
  }
  ReiniciaMesa();
}

// --- Both roles -----------------------------------------------------------------

void JuegoRed::ReanudaAplazada(unsigned fase) {
  auto& f = c_.flujo;
  CargaPartida(c_, std::string(CodigoRecuperacion), false, true);
  if (f.RolRed == 1) {
    // A person lost while connecting is the computer's now, as was answered.
    bool cedido = false;
    for (std::size_t s = 1; s <= 3; ++s) {
      if (!automaticos_[s]) continue;
      cedido = true;
      if (c_.partida.ControlJugador[s] == 3) c_.partida.ControlJugador[s] = 2;
    }
    fase_ = false;
    if (f.JuegoEnRed) {
      EnviaATodos(std::string(PrefijoRed) + "022");
      // Each client's own file still has that seat a person's: told after the start.
      if (cedido) EnviaConfiguracionRed();
    }
  } else {
    // A configuration that came before the load names the players in force,
    // which the load has just put back as the file had them.
    cargaPendiente_ = false;
    const std::string previa = std::exchange(configuracionAntesDeCarga_, std::string());
    if (!previa.empty()) AplicaConfiguracion(previa, ParteConfiguracion::Llegada);
  }
  // A failed load says so in a box, and sending lets events run: network play
  // closed meanwhile for the room leaves nothing to resume.
  if (!SigueJuegoRed(fase)) return;
  // The phase is over, and the start is out: the resumed game runs inside it, as its own.
  faseEnCurso_ = 0;
  SueltaChat();
  ReanudaPartida(c_);
}

void JuegoRed::MuestraPanelesJuego() {
  c_.ventana->MuestraControl(Control::Pic_Info, false);
  if (Mesa* mesa = mesa_ ? mesa_() : nullptr) {
    if (mesa->Pic_BotoneraMensaRed) mesa->Pic_BotoneraMensaRed->show();
  }
  c_.ventana->MuestraControl(Control::Pic_Analisis, false);
}

void JuegoRed::ReiniciaMesa() {
  auto* v = c_.ventana;
  v->LimpiaMesa();
  v->RefrescaMesa();
  for (Control control : {Control::Pic_TexTurno, Control::Pic_Grabadora, Control::Pic_BotoneraTutor,
                          Control::Tex_TextoInfo})
    v->MuestraControl(control, false);
  OcultaBotonContinuar(c_);
}

void JuegoRed::EnlazaMesa(Mesa& mesa) {
  if (!mesa.Botonera) return;
  mesa.Botonera->ConectaPartidaEnRed = [this] { ConectaPartidaEnRed(); };
  mesa.Botonera->CierraConexionesRed = [this] { CierraConexionesRed(); };
  mesa.Botonera->CumpleCorte = [this](PeticionCorte pedida) { CumpleCorte(pedida); };
  mesa.Botonera->EnFaseConexion = [this] { return EnFaseConexion(); };
  mesa.Botonera->AbandonaFaseConexion = [this] { AbandonaFaseConexion(); };
  mesa.Botonera->GeneracionRed = [this] { return GeneracionRed(); };
  mesa.Botonera->SigueJuegoRed = [this](unsigned generacion) { return SigueJuegoRed(generacion); };
  mesa.Botonera->Ventanas[10] = [this] { AbreMensajesRed(); };
}

}  // namespace tarvelo
