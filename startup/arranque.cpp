// The start-up sequence, step by step. Errors in one step do not stop the
// next; only a screen too small for the table ends the program.
#include "startup/arranque.h"

#include "archive/importacion.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "startup/careta.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"

#include <QDir>

namespace tarvelo {
namespace {

std::string MensajePantalla(QSize pantalla) {
  return "Este programa se ha diseñado  para  funcionar con  una  resolución  mínima  de  pantalla de 800x600 con "
         "profundidad de color de 16 bits o superior. La resolución actual de su pantalla es  de  (" +
         FormateaTexto(std::to_string(pantalla.width()), "@@@") + "x" +
         FormateaTexto(std::to_string(pantalla.height()), "@@@") +
         ").   Debería  modificar  la resolución de la pantalla a  800x600 antes de ejecutar nuevamente el programa.";
}

}  // namespace

Arranque::Arranque(Contexto& c, ContextoKit& k, EntornoArranque entorno, std::function<void(Mesa&)> enlazaMesa)
    : c_(c), k_(k), entorno_(std::move(entorno)), enlazaMesa_(std::move(enlazaMesa)) {
  config_ = std::make_unique<ServicioConfiguracion>(c_, entorno_.LlaveroSala);
}

Arranque::~Arranque() {
  // The context may outlive the windows: its seams go back to the recording services.
  if (mesa_ && c_.ventana == mesa_.get()) c_.ventana = c_.headless.get();
  if (c_.config == config_.get()) c_.config = c_.headless.get();
}

bool Arranque::Main() {
  auto& c = c_;
  auto& k = k_;
  c.config = config_.get();

  careta_ = std::make_unique<Careta>();
  careta_->Muestra(c, k, entorno_.Pantalla);

  FijaCarpetas(c, entorno_.Instalacion);
  QDir().mkpath(QString::fromStdString(c.ajustes.RutaDatosRed));
  PreparaCarpetaDatos(c, entorno_.CarpetaUsuario);

  // The table's layout needs 800 x 600; below that its buttons fall off the screen.
  const QSize pantalla = entorno_.Pantalla;
  if (pantalla.width() < AnchoPantallaMinimo || pantalla.height() < AltoPantallaMinimo) {
    k.AnchoMesa = 640;
    k.AltoPantalla = 480;
    c.kit->MuestraMensaje("Resolución de pantalla", MensajePantalla(pantalla), 7, 1, 1040);
    return false;
  }

  IniciaTablasYTextos(c, k);
  ImportaPartidasDim(c, careta_.get());
  c.partida.PartidaEnJuego = false;
  CargaConfiguracion(c, entorno_.LlaveroSala);

  mesa_ = std::make_unique<Mesa>(c, k);
  mesa_->FijaPantalla(pantalla.width(), pantalla.height());
  c.ventana = mesa_.get();
  if (enlazaMesa_) enlazaMesa_(*mesa_);
  IniciaTablasYTextos(c, k);
  mesa_->DisponeVentanaMesa();
  mesa_->DisponeVentanaAnalisis(1);
  mesa_->PreparaTapizMesa();
  mesa_->RedibujaMesa();

  careta_->close();
  mesa_->showFullScreen();

  AvisaNuevaVersion(c);
  c.kit->MuestraMensaje("TARVELO 3.6",
                        "Si desea consultar una descripción general de este  programa  para  conocer  rápidamente su "
                        "funcionamiento, pulse el botón de Ayuda.",
                        3, 1, 1020);
  c.flujo.CursorActual = 0;
  k.CursorActual = 0;

  // A game in progress goes on wherever it was left, as the history's continue takes it
  // up: a hand in play with the player in turn, a hand to deal dealt afresh, an ended
  // hand shown ended again until Continue deals the next. Left for later, a game
  // between hands would stand with no turn loop and no way on.
  if (c.partida.PartidaEnJuego) {
    c.azar->Resiembra(*c.reloj);
    c.kit->MuestraMensaje("Continuar la partida anterior",
                          "Continua el desarrollo de la partida que no finalizó en la sesión anterior.", 2, 1);
    ReanudaPartida(c);
  }
  return true;
}

}  // namespace tarvelo
