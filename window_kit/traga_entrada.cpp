#include "window_kit/traga_entrada.h"

#include <QCoreApplication>
#include <QEvent>

namespace tarvelo {

TragaEntrada::TragaEntrada() {
  if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TragaEntrada::~TragaEntrada() {
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TragaEntrada::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    // A release goes through: the window that took the press before the wait
    // keeps every later move of the pointer until its release arrives, and
    // would take the person's next moves from the window under the pointer.
    // A release without its press reaches nobody.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

}  // namespace tarvelo
