// The selector: a framed panel with its caption, a key at the left and a pale green
// display of the chosen option. Each press of the key steps to the next option and
// wraps to the first after the last; the window keeps the option (1..n).
#pragma once

#include "window_kit/superficie.h"

#include <string>
#include <vector>

namespace tarvelo {

struct ContextoKit;

// Option texts by widget number and option 0..6 (start-up's table; blank ends a list).
using TablaTextoSelector = std::vector<std::vector<std::string>>;

void DibujaCuerpoSelector(ContextoKit& k, Superficie& selector);
void DibujaSelector(ContextoKit& k, Superficie& selector, const TablaTextoSelector& textos, int numero,
                    int opcion);
// One press of a selector's key: the option steps to the next one (the first again after
// the last, written back), with the key's clicks and pause between them. The key is drawn
// going down and up when the selector is given; null steps a selector that is not on show.
void PasaOpcionSelector(ContextoKit& k, Superficie* selector, const TablaTextoSelector& textos, int numero,
                        int& opcion);
// The press on a selector on show.
void PulsaSelector(ContextoKit& k, Superficie& selector, const TablaTextoSelector& textos, int numero,
                   int& opcion);
void ActualizaPunteroSelector(ContextoKit& k, Superficie& selector, int x, int y);
// The key's hot area.
bool EnTeclaSelector(int x, int y);

// A selector as the windows use it: the pointer follows the mouse over the key, and a
// press on the key steps the option and reports it.
class Selector : public Superficie {
  Q_OBJECT

 public:
  Selector(ContextoKit& k, const TablaTextoSelector& textos, int numero, int opcion, QWidget* parent = nullptr);
  int Opcion() const { return opcion_; }
  void FijaOpcion(int opcion);

 signals:
  void Cambiado(int opcion);

 protected:
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  ContextoKit& k_;
  const TablaTextoSelector& textos_;
  int numero_;
  int opcion_;
};

}  // namespace tarvelo
