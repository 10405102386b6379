// Context help of a window's controls: a control carries the number of its help topic,
// and F1 opens the topic of the control that has the focus, or of the nearest of its
// containers that carries one. Picture controls take the focus on a click, so that F1
// after a click on a panel opens that panel's topic.
#pragma once

#include <QObject>

class QWidget;

namespace tarvelo {

struct ContextoKit;

// Gives the control its topic; a control that takes no focus takes it on a click.
void PonTemaAyuda(QWidget* control, int tema);
// The topic of the control or of its nearest container within its window; 0 none.
int TemaAyuda(const QWidget* control);

// Whether a key event sent to `receptor` is the first delivery of that key in the window
// of `ventana`: to the window's focus control, or to the window itself when no control
// has the focus. A key a control leaves is passed on to its parents; a filter that acts
// only on the first delivery handles each key once.
bool EsReceptorTeclas(const QObject* receptor, const QWidget& ventana);

// Watches a window's keys and opens the topic of the focused control on F1.
class AyudaContextual : public QObject {
  Q_OBJECT

 public:
  AyudaContextual(ContextoKit& k, QWidget& ventana);
  // Opens the topic of the window's focused control (of the window when none has the
  // focus); false when none carries a topic.
  bool AbreTemaDelFoco();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  ContextoKit& k_;
  QWidget& ventana_;
};

}  // namespace tarvelo
