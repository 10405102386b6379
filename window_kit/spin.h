// The spin field: a number between limits, in a framed panel with an embossed
// caption, a text box and a pair of green arrows. Holding an arrow steps the value
// again and again, letting window events run between steps so that the release
// arrives; typing and leaving the box checks the typed value. Every change is stored
// through the window's link (start-up's AsignaValorSpin in the program).
#pragma once

#include "engine/estado_ajustes.h"
#include "window_kit/superficie.h"

#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;
class QMouseEvent;

namespace tarvelo {

struct ContextoKit;

using TablaDefSpin = std::array<EstadoAjustes::RegDefinicionSpin, 121>;

// What a window gives its spin fields.
struct EnlaceSpin {
  const TablaDefSpin* DefSpin = nullptr;  // limits, step and pattern by widget number
  std::function<void(int numero, double valor)> AsignaValorSpin;
  // Lets pending window events run once; empty: the application's event loop.
  std::function<void()> DejaCorrerEventos;
  bool SpinPulsado = false;  // an arrow is held
  // The window system's times of the press on the arrows and of its release (0: not
  // known), which say how long the arrow was really held.
  std::uint64_t MomentoPulsacion = 0;
  std::uint64_t MomentoSuelta = 0;
};

// The value as the field's pattern shows it ("##0" and "#0" drop leading zeros; every
// pattern shows a whole number as its plain digits).
QString FormateaSpin(const EnlaceSpin& e, int numero, float valor);
void DibujaSpin(ContextoKit& k, const EnlaceSpin& e, Superficie& panel, QLineEdit& texto, int numero,
                double valor);
// A press at height y: steps up (y <= H / 2) or down while the arrow is held, then
// stores the value, also when no step ran. The value is written back. The steps kept
// are those made while the arrow was held by the times of its press and release: a
// release read late takes back the steps made after it.
void PulsaSpin(ContextoKit& k, EnlaceSpin& e, Superficie& panel, QLineEdit& texto, int numero, float& valor,
               int y);
// A press on a spin field's panel is made: its time, against which its release says how
// long the arrow was held. Whoever takes the press before PulsaSpin calls it.
void AnotaPulsacionSpin(EnlaceSpin& e, const QMouseEvent& evento);
void ActualizaPunteroSpin(ContextoKit& k, EnlaceSpin& e, Superficie& panel, int x, int y);
// The text box lost the focus: the typed number is held within the limits and put on
// the step from the minimum (rounded down), shown and stored; returns the value
// stored. A text that is not wholly a number keeps and shows `guardado`, the value
// the field held, so the box never shows anything but what was kept.
double ValidaTextoSpin(const EnlaceSpin& e, QLineEdit& texto, int numero, double guardado);

// A spin field as the windows use it, with its text box.
class Spin : public Superficie {
  Q_OBJECT

 public:
  Spin(ContextoKit& k, EnlaceSpin& e, int numero, float valor, QWidget* parent = nullptr);
  float Valor() const { return valor_; }
  void FijaValor(float valor);
  QLineEdit* Tex_Spin() const { return texto_; }

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  ContextoKit& k_;
  EnlaceSpin& e_;
  int numero_;
  float valor_;
  QLineEdit* texto_;
};

// For a window's destructor, while the window is whole: the focus leaves its controls
// now, so that a focus-out handler (a spin's check of its text, stored through the
// window's link) runs here and not from ~QWidget once the window's members are gone.
void SueltaFoco(QWidget& ventana);

}  // namespace tarvelo
