#include "window_kit/traga_entrada.h"

#include <QApplication>
#include <QEvent>

namespace tarvelo {

namespace {

// A control under a modal box that is not its own window's.
bool BajoOtraModal(const QWidget& w) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  for (const QWidget* v = w.window(); v; v = v->parentWidget()) {
    if (v == modal) return false;
  }
  return true;
}

}  // namespace

EntradaRetenida::EntradaRetenida() {
  reintento_.setSingleShot(true);
  reintento_.setInterval(100);
  connect(&reintento_, &QTimer::timeout, this, [this] { Entrega(); });
}

EntradaRetenida::~EntradaRetenida() {
  if (auto* app = QCoreApplication::instance(); app && instalado_) app->removeEventFilter(this);
}

void EntradaRetenida::Abre() {
  if (!instalado_) {
    if (auto* app = QCoreApplication::instance()) {
      app->installEventFilter(this);
      instalado_ = true;
    }
  }
  ++esperas_;
}

void EntradaRetenida::Cierra() {
  if (--esperas_ > 0 || teclas_.empty() || entregaPedida_) return;
  // Handed over once the program is back in an event loop: the action that
  // waited goes on first, and its own waits hold the keys again.
  entregaPedida_ = true;
  QMetaObject::invokeMethod(this, [this] { Entrega(); }, Qt::QueuedConnection);
}

void EntradaRetenida::Entrega() {
  entregaPedida_ = false;
  // A wait open ends with a hand-over of its own; one under way takes them all.
  if (esperas_ > 0 || entregando_) return;
  entregando_ = true;
  while (!teclas_.empty() && esperas_ == 0) {
    Tecla& t = teclas_.front();
    QObject* destino = t.destino;
    auto* control = qobject_cast<QWidget*>(destino);
    if (control && !control->isVisible()) destino = control = nullptr;
    if (!destino && t.ventana && t.ventana->isVisible()) {
      QWidget* foco = t.ventana->focusWidget();
      control = foco && foco->isVisible() ? foco : t.ventana.data();
      destino = control;
    }
    if (control && BajoOtraModal(*control)) {
      reintento_.start();
      break;
    }
    Tecla tecla = std::move(t);
    teclas_.pop_front();
    if (!destino) continue;
    reenviada_ = tecla.evento.get();
    QCoreApplication::sendEvent(destino, tecla.evento.get());
    reenviada_ = nullptr;
  }
  entregando_ = false;
}

bool EntradaRetenida::eventFilter(QObject* objeto, QEvent* e) {
  if (e == reenviada_) return false;
  const bool espera = esperas_ > 0;
  const bool retiene = espera || entregaPedida_;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod: {
      // The window passes a key on to its focus control: held there.
      if (!retiene || objeto->isWindowType()) return false;
      auto* control = qobject_cast<QWidget*>(objeto);
      teclas_.push_back({objeto, control ? control->window() : nullptr, std::unique_ptr<QEvent>(e->clone())});
      return true;
    }
    case QEvent::ShortcutOverride:
      // Taken by the control, so that no shortcut acts on a key held.
      if (!retiene) return false;
      e->accept();
      return true;
    // A release goes through: the window that took the press before the wait
    // keeps every later move of the pointer until its release arrives, and
    // would take the person's next moves from the window under the pointer.
    // A release without its press reaches nobody.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: return espera;
    default: return false;
  }
}

}  // namespace tarvelo
