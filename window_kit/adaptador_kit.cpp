// The engine speaks UTF-8 std::string and 16-bit integers; the kit speaks Qt.
#include "window_kit/adaptador_kit.h"

#include "engine/contexto.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/mensajes.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace tarvelo {

AdaptadorKit::AdaptadorKit(Contexto& c, ContextoKit& k, std::function<QWidget*(Control)> controles)
    : c_(c), k_(k), controles_(std::move(controles)) {}

AdaptadorKit::~AdaptadorKit() = default;

void AdaptadorKit::Sincroniza() {
  k_.VelocidadJuego = c_.ajustes.VelocidadJuego;
  k_.Sonido = c_.ajustes.Sonido;
}

void AdaptadorKit::Pausa(std::int16_t unidades) {
  Sincroniza();
  tarvelo::Pausa(k_, unidades);
}

void AdaptadorKit::PausaDejandoEventos(std::int16_t unidades) {
  Sincroniza();
  // Pausa's own length, rounded up to the millisecond, on the event loop's clock.
  const std::int64_t diezmilesimas = std::max<std::int64_t>(0, std::int64_t(unidades) * FactorPausa(k_.VelocidadJuego));
  QTimer fin;
  fin.setSingleShot(true);
  fin.setTimerType(Qt::PreciseTimer);
  fin.start(int((diezmilesimas + 9999) / 10000));
  // All the events run, the person's input among them, for the caller's hold
  // to keep: input the event loop is told to leave out stays with the window
  // system's connection, which then hands it over only with the next event
  // it gets, however long after the pause that comes.
  while (fin.isActive() && !c_.flujo.SalirPrograma) DejaCorrerEventos();
}

void AdaptadorKit::TocaSonido(std::int16_t modo, std::int16_t sonido) {
  Sincroniza();
  tarvelo::TocaSonido(k_, modo, sonido);
}

void AdaptadorKit::PonCursor(Control control, std::int16_t codigo) {
  tarvelo::PonCursor(k_, controles_ ? controles_(control) : nullptr, codigo);
  c_.flujo.CursorActual = std::int16_t(k_.CursorActual);
}

void AdaptadorKit::MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas,
                                  std::int16_t clase, std::int16_t ayuda) {
  Sincroniza();
  EstadoFlujo& f = c_.flujo;
  {
    // An open box holds a lost connection's answer as a window does: started inside
    // the box's loop, a game would run under the box, and the box's own answer would
    // then act on the game as it stood before.
    VentanaContada abierta(f);
    tarvelo::MuestraMensaje(k_, QString::fromStdString(titulo), QString::fromStdString(texto), lineas, clase, ayuda);
  }
  f.RespuestaMensaje = k_.RespuestaMensaje;
  // The caller acts on this answer first: the table carries the held one out after it.
  if (f.VentanasAbiertas == 0 && f.CortePendiente != PeticionCorte::Ninguna && k_.TrasUltimaVentana)
    k_.TrasUltimaVentana();
}

int AdaptadorKit::CajasAbiertas() const { return tarvelo::CajasAbiertas(k_); }

void AdaptadorKit::CierraCajas(int quedan) { tarvelo::CierraCajas(k_, quedan); }

void AdaptadorKit::DejaCorrerEventos() {
  // Once the program is ending no wait may sleep for an event that will never come.
  if (c_.flujo.SalirPrograma) {
    QCoreApplication::processEvents();
    return;
  }
  if (!despertador_) {
    despertador_ = std::make_unique<QTimer>();
    despertador_->start(50);
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void AdaptadorKit::DejaCorrerEventosPendientes() {
  // All of it, not what one pass happens to take: the window system is first asked
  // for everything it holds. Bounded, so that a stream of events cannot keep a wait
  // from opening.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
}

}  // namespace tarvelo
