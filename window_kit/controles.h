// The push button and the switch: drawn whole from the widget sheet and the
// caption table on every call. Pulsador and Buleano add the click handling that
// every window gives them; the window decides what the click means.
#pragma once

#include "window_kit/superficie.h"

namespace tarvelo {

struct ContextoKit;

// `orientacion` 1 asks for a vertical button; every button of the program is
// horizontal, and so is the one drawn here.
void DibujaPulsador(ContextoKit& k, Superficie& boton, int numero, bool pulsado, bool conSonido, int orientacion = 0);
// The caption letter-spaced (0 to 6 pixels) and centred, white under blue.
void EscribeEspaciado(Superficie& boton, const QString& titulo);
void DibujaBuleano(ContextoKit& k, Superficie& panel, int numero, bool valor);

// A push button 23 pixels high: a press draws it down with its click and pause,
// runs Accion, and draws it up again with the release click.
class Pulsador : public Superficie {
  Q_OBJECT

 public:
  Pulsador(ContextoKit& k, int numero, QWidget* parent = nullptr);
  int Numero() const { return numero_; }
  void Dibuja() { DibujaPulsador(k_, *this, numero_, false, false); }

 signals:
  void Accion();

 protected:
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  ContextoKit& k_;
  int numero_;
};

// An on/off switch: a press clicks, flips the value, reports it and redraws.
class Buleano : public Superficie {
  Q_OBJECT

 public:
  Buleano(ContextoKit& k, int numero, bool valor, QWidget* parent = nullptr);
  bool Valor() const { return valor_; }
  void FijaValor(bool valor);

 signals:
  void Cambiado(bool valor);

 protected:
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  ContextoKit& k_;
  int numero_;
  bool valor_;
};

}  // namespace tarvelo
