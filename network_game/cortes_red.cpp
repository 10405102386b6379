// Lost connections and socket errors. The handlers record what happened at
// once (the socket closed, the seat no longer connected, network play left);
// the question to the user, and the room, game or resumed game an answer
// starts, is posted to run once the handler has returned. A posted question
// gives up when network play has been closed or started again meanwhile.
// What an answer starts waits for the table's modal windows and message boxes open
// then to close.
#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/reglas_mano.h"
#include "engine/archivo_partida.h"
#include "engine/turno.h"
#include "network_game/conexion_red.h"
#include "network_game/juego_red.h"
#include "network_game/textos_red.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/superficie.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace tarvelo {

void JuegoRed::CierraConexionesRed() {
  auto& f = c_.flujo;
  const bool enRed = f.JuegoEnRed;
  ++generacion_;
  fase_ = false;
  if (servidor_) servidor_->close();
  for (int s = 1; s <= 3; ++s) {
    PonSocketPuesto(s, nullptr);
    f.ConectadoRed[static_cast<std::size_t>(s)] = false;
    f.IdPartidaCliente[static_cast<std::size_t>(s)].clear();
  }
  f.ConectadoRed[0] = false;
  if (intento_) {
    intento_->disconnect(this);
    intento_->abort();
    intento_->deleteLater();
    intento_ = nullptr;
  }
  PonSocketCliente(nullptr);
  f.PuestosConectados = 0;
  f.RespuestasClientes = 0;
  f.JuegoEnRed = false;
  SueltaChat();
  f.ClienteConectado = false;
  f.ConfiguracionRetenida.clear();
  cargaPendiente_ = false;
  configuracionAntesDeCarga_.clear();
  // The administrator's change held for the next deal no longer waits for the clients.
  if (enRed) LiberaReglasRetenidas(c_);
  c_.ventana->MuestraControl(Control::Pic_Info, false);
  f.EsperandoConexiones = false;
  c_.ventana->MuestraControl(Control::Pic_TexTurno, false);
  c_.ventana->MuestraControl(Control::Pic_BotoneraContinuar, false);
  if (Mesa* mesa = mesa_ ? mesa_() : nullptr) {
    if (mesa->Pic_BotoneraMensaRed) mesa->Pic_BotoneraMensaRed->hide();
  }
  // A game with a seat nobody here can play stops, whatever wait or window it
  // is in: always a client's; the administrator's unless every lost person's
  // seat was left to the computer.
  if (enRed) DetienePartidaSinRed(c_);
}

void JuegoRed::VigilaSocket(int conexion, QTcpSocket* socket) {
  connect(socket, &QAbstractSocket::disconnected, this, [this, conexion, socket] {
    if (conexion == 0) {
      PierdeAdministrador(socket);
    } else {
      PierdePuesto(conexion, socket);
    }
  });
  connect(socket, &QAbstractSocket::errorOccurred, this,
          [this, conexion, socket](QAbstractSocket::SocketError error) { ErrorSocket(conexion, socket, error); });
}

void JuegoRed::ErrorSocket(int conexion, QTcpSocket* socket, QAbstractSocket::SocketError error) {
  // A socket already put aside (its loss handled, or replaced) says nothing more.
  if ((conexion == 0 ? SocketCliente() : SocketPuesto(conexion)) != socket) return;
  const int n = NumeroErrorRed(error);
  if (n == ErrorRedCortada) {
    if (conexion == 0) {
      PierdeAdministrador(socket);
    } else {
      PierdePuesto(conexion, socket);
    }
    return;
  }
  AnotaIncidenciaRed("Error " + std::to_string(n) + " en la conexión " +
                     (conexion == 0 ? std::string("con el Administrador") : "del puesto " + std::to_string(conexion)));
  if (conexion == 0) {
    if (n == ErrorRedRehusada) return;
    if (n == ErrorRedDireccionEnUso) {
      c_.flujo.DireccionEnUso = true;
      return;
    }
    AvisaError("Error en Cliente de partida en red", error);
  } else {
    AvisaError("Administrador de partida en red", error);
  }
}

void JuegoRed::AvisaError(const std::string& titulo, QAbstractSocket::SocketError error) {
  const std::string texto = TextoErrorRed(error);
  QTimer::singleShot(0, this, [this, titulo, texto] {
    if (c_.flujo.SalirPrograma) return;
    c_.kit->MuestraMensaje(titulo, texto, 3, 1);
  });
}

// --- Client -------------------------------------------------------------------

void JuegoRed::PierdeAdministrador(QTcpSocket* socket) {
  if (SocketCliente() != socket) return;
  AnotaIncidenciaRed("Conexión con el Administrador cortada");
  CierraConexionesRed();
  const unsigned generacion = generacion_;
  QTimer::singleShot(0, this, [this, generacion] { PreguntaAdministradorPerdido(generacion, true); });
}

void JuegoRed::RechazaAdministrador(const std::string& titulo, const std::string& texto, std::int16_t lineas) {
  if (c_.flujo.RolRed != 2 || !SocketCliente()) return;
  AnotaIncidenciaRed("Conexión con el Administrador cerrada: " + titulo);
  // Closed at once, so that the administrator is told now and nothing more of
  // it is taken; the box and the question come once the caller has returned.
  CierraConexionesRed();
  const unsigned generacion = generacion_;
  QTimer::singleShot(0, this, [this, generacion, titulo, texto, lineas] {
    if (generacion_ != generacion || c_.flujo.SalirPrograma) return;
    c_.kit->MuestraMensaje(titulo, texto, lineas, 1);
    PreguntaAdministradorPerdido(generacion, true);
  });
}

void JuegoRed::PreguntaAdministradorPerdido(unsigned generacion, bool conectado) {
  auto& f = c_.flujo;
  if (generacion_ != generacion || f.SalirPrograma) return;
  // A connection that was never made is not called cut.
  c_.kit->MuestraMensaje("Juego en red",
                         conectado ? "Se  ha  cortado  la   comunicación   con   el Administrador de la partida.  "
                                     "Pulse el  botón Aceptar  para entrar en la  Sala  de  mesas e intentar conectar "
                                     "nuevamente. Pulse el  botón Cancelar para comenzar  una  nueva partida en modo "
                                     "local."
                                   : "No se ha podido establecer la comunicación con el Administrador de la partida. "
                                     "Pulse el botón Aceptar para entrar en la Sala de mesas e intentar conectar "
                                     "nuevamente. Pulse el botón Cancelar para comenzar una nueva partida en modo "
                                     "local.",
                         6, 2, 3500);
  if (generacion_ != generacion || f.SalirPrograma) return;
  if (f.RespuestaMensaje) {
    Responde(PeticionCorte::Sala);
    return;
  }
  c_.kit->MuestraMensaje("Restaurar situación anterior",
                         "Ha terminado  de  jugar  en  red.  Si  desea restaurar  la  situación  que había antes de "
                         "entrar en red, pulse el botón Aceptar. Pulse el botón  Cancelar  para iniciar  una  nueva "
                         "partida con los valores actuales.",
                         5, 2, 3500);
  if (generacion_ != generacion || f.SalirPrograma) return;
  Responde(f.RespuestaMensaje ? PeticionCorte::Restaura : PeticionCorte::NuevaPartida);
}

// --- Administrator --------------------------------------------------------------

void JuegoRed::PierdePuesto(int puesto, QTcpSocket* socket) {
  if (SocketPuesto(puesto) != socket) return;
  AnotaIncidenciaRed("Conexión del puesto " + std::to_string(puesto) + " cortada");
  CierraConexionPuesto(static_cast<std::int16_t>(puesto));
}

void JuegoRed::CierraConexionPuesto(std::int16_t puesto) {
  auto& f = c_.flujo;
  // The flag covers this seat alone: a seat lost while this one is put aside
  // (the configuration sent lets events run) is asked about.
  const bool voluntario = std::exchange(f.CierreVoluntario, false);
  if (puesto < 1 || puesto > 3 || f.RolRed != 1) return;
  const auto s = static_cast<std::size_t>(puesto);
  f.ConectadoRed[s] = false;
  PonSocketPuesto(puesto, nullptr);
  // Its answer goes with it: the connection phase waits only for the seats connected.
  f.IdPartidaCliente[s].clear();
  CuentaConectados();
  CuentaRespuestas();
  if (voluntario) {
    PuestoAAutomatico(puesto);
    return;
  }
  // Before the seating the seat still has the room's name.
  const std::string nombre = fase_ ? NombreDeMesa(f.DatosMesaRed.NombreEnMesa[s]) : c_.partida.NombreJugador[s];
  const bool conectado = !fase_ || conectadosEnFase_[s];
  // While connecting, the phase waits again: for the seat to come back or
  // for the answer.
  if (fase_) f.EsperandoConexiones = true;
  const unsigned generacion = generacion_;
  QTimer::singleShot(0, this, [this, puesto, nombre, conectado, generacion] {
    PreguntaPuestoPerdido(puesto, nombre, conectado, generacion);
  });
}

void JuegoRed::PreguntaPuestoPerdido(int puesto, const std::string& nombre, bool conectado, unsigned generacion) {
  auto& f = c_.flujo;
  const auto s = static_cast<std::size_t>(puesto);
  // Given up when network play was closed or started again, or when the seat
  // came back while connecting.
  const auto vigente = [&] { return generacion_ == generacion && !f.SalirPrograma && !(fase_ && f.ConectadoRed[s]); };
  if (!vigente()) return;
  // A connection that was never made is not called cut.
  c_.kit->MuestraMensaje("Jugador desconectado",
                         (conectado ? "Se ha cortado la comunicación con " + nombre + " ."
                                    : "No se ha podido establecer la comunicación con " + nombre + " .") +
                             SaltoLineaRed +
                             "Pulse el botón Aceptar para entrar en la Sala de mesas  e  intentar conectar "
                             "nuevamente con todos los jugadores de la partida actual.  Si pulsa el botón Cancelar "
                             "continuará la partida con ese jugador en modo Automático.",
                         conectado ? 6 : 7, 2, 3500);
  if (!vigente()) return;
  if (f.RespuestaMensaje) {
    const bool enFase = fase_;
    CierraConexionesRed();
    // The phase ends with no game: the table leaves the room before the room
    // opens, or it would stay there complete with nobody to play it.
    if (enFase) RetiraMesa();
    Responde(PeticionCorte::Sala);
    return;
  }
  PuestoAAutomatico(puesto);
}

void JuegoRed::PuestoAAutomatico(int puesto) {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  const auto s = static_cast<std::size_t>(puesto);
  if (fase_) {
    // Not seated yet: the seat stops counting as remote and is seated for the computer.
    automaticos_[s] = true;
    f.PuestosRemotos = 0;
    for (std::size_t i = 1; i <= 3; ++i)
      f.PuestosRemotos += EsPuestoPersonaRed(f.DatosMesaRed.TipoJug[i]) && !automaticos_[i] ? 1 : 0;
    if (f.PuestosConectados >= f.PuestosRemotos) f.EsperandoConexiones = false;
    return;
  }
  p.ControlJugador[s] = 2;
  // With the personalisation window open its changes are not confirmed yet: a seat
  // still counts as remote as the other computers know it, connected or awaiting
  // the answer about its own loss.
  if (f.ControlesEnVigor) (*f.ControlesEnVigor)[s] = 2;
  const auto& control = f.ControlesEnVigor ? *f.ControlesEnVigor : p.ControlJugador;
  f.PuestosRemotos = 0;
  for (std::size_t i = 1; i <= 3; ++i) f.PuestosRemotos += p.EstadoJugador[i] == 1 && control[i] == 3 ? 1 : 0;
  if (f.PuestosRemotos == 0) {
    // Nobody left at another computer: the game goes on here, and the wait
    // for that seat ends as network play closes. A Continue a wait of the game
    // was offering (a computer seat's pause, the end of a hand) is offered
    // again once the network panels are hidden: nothing else ends that wait.
    Mesa* mesa = mesa_ ? mesa_() : nullptr;
    const bool continuar = f.EsperandoContinuar && !f.EsperandoRed && mesa && mesa->Pic_BotContinuar &&
                           !mesa->Pic_BotContinuar->isHidden();
    CierraSinRemotos();
    if (continuar && c_.partida.PartidaEnJuego) c_.ventana->DibujaBotonContinuar(1);
    return;
  }
  // Continue ends the wait for that seat's play or decision, and nothing
  // else: a wait for another remote seat must not be ended by this computer.
  if (f.EsperandoRed && f.PuestoEsperadoRed == puesto) {
    c_.ventana->MuestraControl(Control::Pic_TexTurno, false);
    c_.ventana->MuestraControl(Control::Pic_BotoneraContinuar, false);
    f.ModoEspera = 1;
    c_.ventana->DibujaBotonContinuar(1);
  }
  EnviaConfiguracionRed();
}

void JuegoRed::Responde(PeticionCorte pedida) {
  auto& f = c_.flujo;
  // Started inside an open window, the room or the game would stay under it, and the
  // window's exit would act on them: the window's opener carries it out once closed.
  if (f.VentanasAbiertas > 0) {
    f.CortePendiente = pedida;
    return;
  }
  CumpleCorte(pedida);
}

void JuegoRed::CumpleCorte(PeticionCorte pedida) {
  switch (pedida) {
    case PeticionCorte::Sala: VuelveASala(); break;
    case PeticionCorte::Restaura:
      CargaPartida(c_, c_.partida.CodigoPartidaPrevia);
      ReanudaPartida(c_);
      break;
    case PeticionCorte::NuevaPartida: ComienzaPartida(c_); break;
    case PeticionCorte::Ninguna: break;
  }
}

void JuegoRed::VuelveASala() {
  Mesa* mesa = mesa_ ? mesa_() : nullptr;
  if (!mesa || !mesa->Botonera || c_.flujo.SalirPrograma) return;
  // The press acts only on a button found available: its verdict is renewed first.
  mesa->Botonera->ActualizaBoton(7);
  mesa->Botonera->PulsaBoton(7);
}

}  // namespace tarvelo
