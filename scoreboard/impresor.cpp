// The printing window's controls and its print button.
#include "scoreboard/impresor.h"

#include "engine/contexto.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace tarvelo {

namespace {

constexpr int AnchoImpresor = 298;
constexpr int AltoImpresor = 363;
constexpr int NumeroSpinAncho = 114;

// Returns a reference, so one call serves both to read the setting and to store into it. Any
// number other than 66 or 67 falls through to ImprimirAnalisis, so callers must pass 66 to 68.
bool& Ajuste(Contexto& c, int numero) {
  EstadoAjustes& a = c.ajustes;
  return numero == 66 ? a.ImprimirMesa : numero == 67 ? a.ImprimirDesarrollo : a.ImprimirAnalisis;
}

}  // namespace

Impresor::Impresor(Contexto& c_, ContextoKit& k_, EntornoImpresor entorno, QWidget* parent)
    : VentanaAuxiliar(c_, k_, 2620, parent), entorno_(std::move(entorno)) {
  setObjectName(QStringLiteral("impresor"));
  // enlace_ is filled before the Spin further down is built with it.
  enlace_.DefSpin = &c.ajustes.DefSpin;
  enlace_.AsignaValorSpin = entorno_.AsignaValorSpin;
  QSize zona = entorno_.TamanoMesa;
  // A default QSize is invalid, so a caller that gives no table size gets Pantalla() instead.
  if (!zona.isValid() || zona.isEmpty()) zona = Pantalla();
  Dimensiona(AnchoImpresor, AltoImpresor, zona);
  DibujaBordeSaliente(*Fondo);
  Fondo->Refresca();

  // The analysis of a network game is no one's to print.
  if (c.flujo.JuegoEnRed) c.ajustes.ImprimirAnalisis = false;
  // Position i holds switch 66 + i. PulsaBuleano relies on this when it takes Pic_Buleano[2] as
  // switch 68.
  for (int i = 0; i < 3; ++i) {
    const int numero = 66 + i;
    auto* b = new Buleano(k, numero, Ajuste(c, numero), this);
    connect(b, &Buleano::Cambiado, this, [this, numero](bool valor) { PulsaBuleano(numero, valor); });
    Pic_Buleano[std::size_t(i)] = b;
  }
  Pic_Spin = new Spin(k, enlace_, NumeroSpinAncho, float(c.ajustes.AnchoImpresion), this);
  QLineEdit* texto = Pic_Spin->Tex_Spin();
  texto->setMaxLength(3);
  texto->setAlignment(Qt::AlignCenter);
  Pic_BotImprimir = CreaBoton(HojaBotonImprimir, QStringLiteral(" Imprimir los datos"));
  // The print button must accept keyboard focus, or the key presses handled in eventFilter would
  // not reach it.
  Pic_BotImprimir->setFocusPolicy(Qt::StrongFocus);
  Pic_BotImprimir->installEventFilter(this);
  Pic_BotAyuda->setToolTip(QStringLiteral(" Ayuda sobre Imprimir "));
  Pic_BotSalir->setToolTip(QStringLiteral(" Salir de Imprimir "));
  Pic_BotSalir->setFocusPolicy(Qt::StrongFocus);
  // Enter in the width box goes on to the print button.
  setTabOrder(texto, Pic_BotImprimir);
  setTabOrder(Pic_BotImprimir, Pic_BotSalir);
  DibujaObjetos();
}

// Takes the values from the settings each time, so calling it again also brings the switches and
// the spin back in line with them.
void Impresor::DibujaObjetos() {
  for (int i = 0; i < 3; ++i) {
    Buleano* b = Pic_Buleano[std::size_t(i)];
    b->setGeometry(60, 50 + 50 * i, 184, 23);
    b->FijaValor(Ajuste(c, 66 + i));
    PonCursor(k, b, 21);
  }
  Pic_Spin->setGeometry(60, 220, 184, 29);
  Pic_Spin->FijaValor(float(c.ajustes.AnchoImpresion));
  // Centres a button 48 pixels wide: in a window of 298 by 363 it goes to x 125, y 303.
  Pic_BotImprimir->move((width() - 48) / 2, height() - 60);
  PonCursor(k, Pic_BotImprimir, 21);
  ColocaBotonesAyudaSalida();
}

// Switches 66 and 67 store their value directly. Switch 68 is refused in a network game and in
// mode 2: after the message, both the setting and the switch go back to false.
void Impresor::PulsaBuleano(int numero, bool valor) {
  if (numero != 68) {
    Ajuste(c, numero) = valor;
    return;
  }
  Buleano* b = Pic_Buleano[2];
  if (c.flujo.JuegoEnRed || c.partida.ModoJuego == 2) {
    const std::string texto =
        c.flujo.JuegoEnRed
            ? "La opción elegida en este selector no afecta al proceso de impresión.Los jugadores de una partida "
              "en red  no  pueden conocer los datos del Análisis de jugadas."
            : "La opción elegida en este selector no afecta al proceso de impresión. Sólo puede imprimir el Análisis "
              "de jugadas  en las  partidas que se juegan a parejas.";
    c.kit->MuestraMensaje("Selección intrascendente", texto, 4, 1, 2620);
    c.ajustes.ImprimirAnalisis = false;
    b->FijaValor(false);
    return;
  }
  c.ajustes.ImprimirAnalisis = valor;
}

void Impresor::Imprime() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  c.kit->TocaSonido(0, 9);
  DatosImpresion d;
  d.Mesa = entorno_.Mesa;
  // Without a table drawing both sizes are 0. The run then leaves the picture out and takes the
  // page width from the analysis line alone.
  d.AnchoMesa = entorno_.Mesa ? k.AnchoMesa : 0;
  d.AltoPantalla = entorno_.Mesa ? k.AltoPantalla : 0;
  // The qualifier is needed because this method's own name hides the free function.
  const ResultadoImpresion r = tarvelo::Imprime(c, d, entorno_.Fabrica, AlSacarPagina);
  // Override cursors are stacked, so this undoes the one set above. It comes before the message
  // box, which would otherwise show the hourglass.
  QApplication::restoreOverrideCursor();
  // The window stays open and the settings as they were.
  if (!r.Fallo.isEmpty()) c.kit->MuestraMensaje("Imprimir", r.Fallo.toStdString(), 4, 1, 2620);
}

void Impresor::showEvent(QShowEvent* evento) {
  VentanaAuxiliar::showEvent(evento);
  Pic_BotSalir->setFocus(Qt::ActiveWindowFocusReason);
}

// The body runs before enlace_ is destroyed, while the child widgets go later still, in the base
// destructor. Focus left until then would reach a link already gone.
Impresor::~Impresor() {
  SueltaFoco(*this);  // the spin's focus-out stores through enlace_
}

bool Impresor::eventFilter(QObject* objeto, QEvent* evento) {
  // Only the print button is handled here; events of other watched objects go to the base class.
  if (objeto != Pic_BotImprimir) return VentanaAuxiliar::eventFilter(objeto, evento);
  switch (evento->type()) {
    case QEvent::MouseButtonPress:
      pulsandoImprimir_ = true;
      break;
    case QEvent::MouseButtonRelease: {
      // A click: pressed and released over the button (a double click's second
      // release follows no press of its own).
      const bool pulsado = pulsandoImprimir_;
      // Cleared on every release, even one outside the button, so an abandoned press cannot count
      // towards a later release.
      pulsandoImprimir_ = false;
      const auto* raton = static_cast<QMouseEvent*>(evento);
      if (pulsado && Pic_BotImprimir->rect().contains(raton->position().toPoint())) Imprime();
      return true;
    }
    case QEvent::KeyPress: {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      // Key_Return is the main key and Key_Enter the one on the numeric keypad.
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        Imprime();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return VentanaAuxiliar::eventFilter(objeto, evento);
}

}  // namespace tarvelo
