// F1 on a window's controls. One filter on the application sees every key before the
// controls do; it answers F1 only at the key's first delivery in its own window.
#include "window_kit/ayuda_contextual.h"

#include "window_kit/contexto_kit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace tarvelo {

namespace {

// Dynamic property that holds the topic number, so widgets of differing classes can carry one
// without a common base class.
const char* const kPropiedadTema = "TemaAyuda";

}  // namespace

void PonTemaAyuda(QWidget* control, int tema) {
  if (!control) return;
  control->setProperty(kPropiedadTema, tema);
  // ClickFocus leaves the control out of the Tab order, and a control that already has a focus
  // policy keeps it.
  if (control->focusPolicy() == Qt::NoFocus) control->setFocusPolicy(Qt::ClickFocus);
}

int TemaAyuda(const QWidget* control) {
  // The window itself is still looked at, then the walk stops, so a dialog does not take a topic
  // from the window that owns it.
  for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    // A property that was never set reads as 0, so it passes the search on to the parent just as a
    // zero or negative topic does.
    const int tema = w->property(kPropiedadTema).toInt();
    if (tema > 0) return tema;
  }
  return 0;
}

bool EsReceptorTeclas(const QObject* receptor, const QWidget& ventana) {
  const auto* w = qobject_cast<const QWidget*>(receptor);
  if (!w) return false;
  const QWidget* v = ventana.window();
  if (w->window() != v) return false;
  const QWidget* foco = v->focusWidget();
  return foco ? w == foco : w == v;
}

AyudaContextual::AyudaContextual(ContextoKit& k, QWidget& ventana) : QObject(&ventana), k_(k), ventana_(ventana) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool AyudaContextual::AbreTemaDelFoco() {
  const QWidget* v = ventana_.window();
  const QWidget* foco = v->focusWidget();
  const int tema = TemaAyuda(foco ? foco : v);
  if (tema <= 0 || !k_.Ayuda) return false;
  k_.Ayuda->AbreTema(tema);
  return true;
}

bool AyudaContextual::eventFilter(QObject* objeto, QEvent* evento) {
  // The type test has to come first, since it is what makes the cast to QKeyEvent below valid.
  if (evento->type() != QEvent::KeyPress) return false;
  if (static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F1) return false;
  if (!EsReceptorTeclas(objeto, ventana_)) return false;
  AbreTemaDelFoco();
  // F1 is consumed even when no topic opened, so it does not travel on to the control or its
  // parents.
  return true;
}

}  // namespace tarvelo
