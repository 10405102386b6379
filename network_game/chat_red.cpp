// The network game's side of the chat: a line arriving goes into the log and
// shows in the chat window, opened for it when closed; a line typed there is
// sent as this computer's role sends.
#include "engine/contexto.h"
#include "network_game/juego_red.h"
#include "network_game/mensared.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"

#include <QTcpSocket>
#include <QTime>
#include <QTimer>

#include <utility>

namespace tarvelo {

void JuegoRed::AgregaMensajeRed(const std::string& registro) {
  const bool recortado = GuardaMensajeRed(c_, registro);
  if (chat_) {
    // The window shows what the log holds: its oldest lines gone, all again.
    if (recortado) {
      chat_->MuestraMensajesRed();
    } else {
      chat_->MuestraMensajeRed(registro);
    }
    return;
  }
  PublicaAperturaChat();
}

void JuegoRed::PublicaAperturaChat() {
  if (aperturaChatPublicada_ || !mesa_ || !mesa_()) return;
  // Opened after the handler has returned, and only if still closed then:
  // lines arriving together open one window.
  aperturaChatPublicada_ = true;
  QTimer::singleShot(0, this, [this] {
    aperturaChatPublicada_ = false;
    if (chat_ || c_.flujo.SalirPrograma) return;
    if (VentanaChatRetenida()) {
      lineaEnEspera_ = true;
      return;
    }
    AbreMensajesRed();
    // Opened by no press: what a lost connection's answer asked for meanwhile is done here.
    Mesa* mesa = mesa_ ? mesa_() : nullptr;
    if (mesa && mesa->Botonera) mesa->Botonera->CumpleCortePendiente();
  });
}

// A connection phase shows no network panel, and a modal window would hold its
// waits, its limit and its box. Once the phase is over it would hold the new
// game's start here, which the other computers wait for: the administrator's
// first deal, or a client's showing it. So a line's window waits from the
// hand-over until this computer's first deal of the game is on its table (a
// game the administrator started meanwhile counts: it is the table's), or the
// adjourned game's start has gone out and the game is loaded.
bool JuegoRed::VentanaChatRetenida() const { return chatHastaComienzo_ != 0 && FaseViva(chatHastaComienzo_); }

void JuegoRed::SueltaChat() {
  chatHastaComienzo_ = 0;
  if (!std::exchange(lineaEnEspera_, false)) return;
  // With network play closed there is no panel to show it under: the line stays in the log.
  if (c_.flujo.JuegoEnRed && !c_.flujo.SalirPrograma) PublicaAperturaChat();
}

void JuegoRed::ManosPresentadasRed() {
  if (VentanaChatRetenida()) SueltaChat();
}

void JuegoRed::AbreMensajesRed() {
  Mesa* mesa = mesa_ ? mesa_() : nullptr;
  if (!mesa || chat_) return;
  QPointer<VentanaMensajesRed> ventana =
      new VentanaMensajesRed(c_, mesa->k, [this](const std::string& texto) { EnviaMensajeRed(texto); }, mesa);
  chat_ = ventana;
  VentanaContada abierta(c_.flujo);
  if (AlAbrirChat) {
    QTimer::singleShot(0, ventana, [this, ventana] {
      if (ventana && AlAbrirChat) AlAbrirChat(*ventana);
    });
  }
  ventana->exec();
  delete ventana.data();
}

void JuegoRed::EnviaMensajeRed(const std::string& texto) {
  const auto& f = c_.flujo;
  const std::string registro = ComponeRegistroChat(c_.partida.NombreJugador[4],
                                                   QTime::currentTime().toString(QStringLiteral("hh:mm")).toStdString(),
                                                   texto);
  const std::string mensaje = std::string(PrefijoRed) + "20" + registro;
  if (f.RolRed == 1) {
    // Stored before it is sent: sending lets events run, and a reply coming
    // back meanwhile must not stand above the line it answers.
    AgregaMensajeRed(registro);
    EscribeChatATodos(mensaje);
    c_.kit->DejaCorrerEventos();
  } else if (f.RolRed == 2) {
    // A client whose connection is closed sends nothing.
    Escribe(0, mensaje);
  }
}

}  // namespace tarvelo
