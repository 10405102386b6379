// The printing window `impresor`: three switches (the table picture, the development of
// the hand, the analysis text), the printed width in millimetres and the print button.
// The choices live in the settings; the window stays open after printing until its exit
// button is pressed.
#pragma once

#include "scoreboard/impresion.h"
#include "scoreboard/ventana_auxiliar.h"
#include "window_kit/spin.h"

#include <array>
#include <functional>

namespace tarvelo {

class Buleano;
class Spin;

// What the printing window gets from the program.
struct EntornoImpresor {
  // Stores a spin field's value (start-up's AsignaValorSpin).
  std::function<void(int numero, double valor)> AsignaValorSpin;
  FabricaImpresora Fabrica = ImpresoraPredeterminada;
  // The table window's drawing and its size (outer, to centre on).
  const QImage* Mesa = nullptr;
  QSize TamanoMesa;
};

class Impresor : public VentanaAuxiliar {
  Q_OBJECT

 public:
  Impresor(Contexto& c, ContextoKit& k, EntornoImpresor entorno, QWidget* parent = nullptr);
  ~Impresor() override;

  // Places and draws the switches, the spin field and the three buttons.
  void DibujaObjetos();
  // The print run, with the hourglass; a fault is reported in the message box.
  void Imprime();

  std::array<Buleano*, 3> Pic_Buleano{};  // widgets 66, 67, 68
  Spin* Pic_Spin = nullptr;               // widget 114
  Superficie* Pic_BotImprimir = nullptr;
  // Told of every page sent to the printer.
  std::function<void(const PaginaImpresion&)> AlSacarPagina;

 protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void PulsaBuleano(int numero, bool valor);

  EntornoImpresor entorno_;
  EnlaceSpin enlace_;
  bool pulsandoImprimir_ = false;
};

}  // namespace tarvelo
