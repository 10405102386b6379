// The slider: a value 0..100 set by dragging a knob along an engraved scale from 0 to
// 10. The kit draws the slider and moves the knob; the window keeps the value.
#pragma once

#include "window_kit/superficie.h"

namespace tarvelo {

struct ContextoKit;

void DibujaPotenciometro(ContextoKit& k, Superficie& panel, int numero, int valor);
// The knob with its top-left at (x, y), built from a stretched piece of the track.
void DibujaMandoPotenciometro(ContextoKit& k, Superficie& panel, int x, int y);
// One mouse move over the slider: moves the knob while a drag is under way (pointer
// 26) and sets the pointer; `xArrastre` is the mouse x at the drag's last step.
void MueveMandoPotenciometro(ContextoKit& k, Superficie& panel, int& valor, int x, int y, int& xArrastre);

// A slider as the windows use it: a press on the knob starts the drag, moves drag
// the knob, the release ends it and reports the value.
class Potenciometro : public Superficie {
  Q_OBJECT

 public:
  Potenciometro(ContextoKit& k, int numero, int valor, QWidget* parent = nullptr);
  int Valor() const { return valor_; }
  void FijaValor(int valor);

 signals:
  void Cambiado(int valor);

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  ContextoKit& k_;
  int numero_;
  int valor_;
  int xArrastre_ = 0;
};

}  // namespace tarvelo
