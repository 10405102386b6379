#include "window_kit/traga_entrada.h"

#include "window_kit/mensajes.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <iterator>

namespace tarvelo {

namespace {

bool EsTecla(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::InputMethod;
}

bool EsBoton(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
}

// The widget a window of the window system shows.
QWidget* WidgetDe(QWindow* ventana) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == ventana) return w;
  return nullptr;
}

// `w` is `modal` or a window of its own (a box stacked over it).
bool Dentro(const QWidget* w, const QWidget* modal) {
  for (const QWidget* v = w; v; v = v->parentWidget())
    if (v == modal) return true;
  return false;
}

QPoint Posicion(const QEvent& e) { return static_cast<const QMouseEvent&>(e).position().toPoint(); }

// A key that writes into a text box (Enter aside, which sends).
bool Escribe(const QEvent& e) {
  if (e.type() == QEvent::InputMethod) return !static_cast<const QInputMethodEvent&>(e).commitString().isEmpty();
  if (e.type() != QEvent::KeyPress) return false;
  const auto& k = static_cast<const QKeyEvent&>(e);
  if (k.key() == Qt::Key_Backspace || k.key() == Qt::Key_Delete || k.matches(QKeySequence::Paste)) return true;
  const QString texto = k.text();
  return std::any_of(texto.begin(), texto.end(), [](QChar ch) { return ch.isPrint(); });
}

bool EsIntro(const QEvent& e) {
  if (e.type() != QEvent::KeyPress) return false;
  const int tecla = static_cast<const QKeyEvent&>(e).key();
  return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// `w` is `control` or inside it.
bool EnEl(const QWidget* w, const QWidget* control) {
  return w && control && (w == control || control->isAncestorOf(w));
}

bool EsCaja(const QWidget* ventana) { return qobject_cast<const VentanaMensaje*>(ventana) != nullptr; }

// Where key event `e`, which the window system addresses to `ventana`, goes:
// there, unless that is a message box of the kit (`caja`, of the window
// `duena`) that has closed or gone. The key that closed it is the box's, its
// release too; the keys after it go where keys go without it: to the modal
// window on show (a newer box, or the window it stood over), else to the
// window it belonged to. Nowhere when there is none.
QWidget* DestinoDeTecla(QWidget* ventana, bool caja, QWidget* duena, const QEvent& e) {
  if (!caja || (ventana && ventana->isVisible())) return ventana;
  if (const auto* v = qobject_cast<const VentanaMensaje*>(ventana);
      v && e.type() == QEvent::KeyRelease && v->SueltaSuTecla(static_cast<const QKeyEvent&>(e)))
    return ventana;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return duena ? duena->window() : nullptr;
}

}  // namespace

EntradaRetenida::EntradaRetenida() {
  reintento_.setSingleShot(true);
  reintento_.setInterval(100);
  connect(&reintento_, &QTimer::timeout, this, [this] { Entrega(); });
  // From the start: the press that starts an action is seen before its wait.
  Instala();
}

EntradaRetenida::~EntradaRetenida() {
  if (auto* app = QCoreApplication::instance(); app && instalado_) app->removeEventFilter(this);
}

void EntradaRetenida::EmpiezaAccion() {
  modalesAccion_.emplace_back(QApplication::activeModalWidget());
  if (accionesAbiertas_++ > 0) return;
  ++acciones_;
  accion_ = porTecla_ ? porTecla_ : pulsado_;
  porTecla_ = nullptr;
  if (Envio* envio = EnvioDeBoton(accion_)) envio->accion = acciones_;
}

void EntradaRetenida::AcabaAccion() {
  if (accionesAbiertas_ == 0) return;
  modalesAccion_.pop_back();
  if (--accionesAbiertas_ == 0) accion_ = nullptr;
  // What waited for the action to go on goes once the program is back in an event loop.
  if (esperas_ == 0 && !entregaPedida_ && HayRetenida()) {
    entregaPedida_ = true;
    QMetaObject::invokeMethod(this, [this] { Entrega(); }, Qt::QueuedConnection);
  }
}

void EntradaRetenida::PulsaConTecla(QWidget* control, const std::function<void()>& pulsa) {
  const QPointer<QWidget> antes = porTecla_;
  porTecla_ = control;
  pulsa();
  porTecla_ = antes;
}

void EntradaRetenida::NuevaTrasTeclear(QWidget* boton, QWidget* caja) {
  std::erase_if(envios_, [](const Envio& e) { return !e.boton || !e.caja; });
  envios_.push_back({boton, caja});
}

EntradaRetenida::Envio* EntradaRetenida::EnvioDeBoton(const QWidget* w) {
  for (Envio& e : envios_)
    if (e.caja && EnEl(w, e.boton)) return &e;
  return nullptr;
}

EntradaRetenida::Envio* EntradaRetenida::EnvioDeCaja(const QWidget* w) {
  for (Envio& e : envios_)
    if (e.boton && EnEl(w, e.caja)) return &e;
  return nullptr;
}

bool EntradaRetenida::EnEnvio(const Retenido& r, const Envio& envio) {
  return EnEl(r.durante, envio.boton) || envio.accion > r.acciones;
}

void EntradaRetenida::AnotaTecleo(const QEvent& e, const QWidget* destino) {
  Envio* envio = EnvioDeCaja(destino);
  if (!envio) return;
  if (EsIntro(e))
    envio->tecleado = false;
  else if (Escribe(e))
    envio->tecleado = true;
}

void EntradaRetenida::VigilaFilas(QWidget* control, std::function<QString(QPoint)> queMuestra) {
  std::erase_if(filas_, [](const auto& f) { return !f.first; });
  filas_.emplace_back(control, std::move(queMuestra));
}

void EntradaRetenida::EntregaAhora() {
  if (esperas_ != 0 || retenidos_.empty()) return;
  // Asked for by the action under way: it is handed over inside it.
  const int antes = accionesQueEntregan_;
  accionesQueEntregan_ = accionesAbiertas_;
  Entrega();
  accionesQueEntregan_ = antes;
}

bool EntradaRetenida::HayRetenida() const {
  return std::any_of(retenidos_.begin(), retenidos_.end(), [this](const Retenido& r) { return !Apartado(r); });
}

bool EntradaRetenida::HayTeclasRetenidas() const {
  return std::any_of(retenidos_.begin(), retenidos_.end(), [](const Retenido& r) {
    return r.evento->type() == QEvent::KeyPress || r.evento->type() == QEvent::InputMethod;
  });
}

bool EntradaRetenida::HayTecleoRetenido() const {
  return std::any_of(retenidos_.begin(), retenidos_.end(), [](const Retenido& r) { return Escribe(*r.evento); });
}

bool EntradaRetenida::HayPulsacionRetenida(const QWidget* control) const {
  return std::any_of(retenidos_.begin(), retenidos_.end(), [control](const Retenido& r) {
    return r.evento->type() == QEvent::MouseButtonPress && EnEl(r.bajo, control);
  });
}

void EntradaRetenida::Aparta(std::function<bool(const QWidget*)> aparta) { aparta_ = std::move(aparta); }

void EntradaRetenida::EntregaAlFinal(QWidget* control) {
  std::erase_if(alFinal_, [](const QPointer<QWidget>& c) { return !c; });
  alFinal_.emplace_back(control);
}

void EntradaRetenida::SueltaApartadas(bool descarta) {
  const auto apartado = [this](const Retenido& r) { return Apartado(r); };
  for (Retenido& r : retenidos_) {
    if (!Apartado(r)) continue;
    r.apartada = true;
    if (descarta) Informa(r, FinPulsacion::Descartada);
  }
  if (descarta)
    std::erase_if(retenidos_, apartado);
  else
    // Behind the rest held now: what was typed meanwhile reaches its window
    // before such a press raises a box over it or closes it.
    std::stable_partition(retenidos_.begin(), retenidos_.end(), std::not_fn(apartado));
  aparta_ = nullptr;
  if (!retenidos_.empty() && esperas_ == 0 && !entregaPedida_) {
    entregaPedida_ = true;
    QMetaObject::invokeMethod(this, [this] { Entrega(); }, Qt::QueuedConnection);
  }
}

void EntradaRetenida::InformaPulsaciones(std::function<void(const InformePulsacion&)> informa) {
  informa_ = std::move(informa);
}

void EntradaRetenida::Informa(const Retenido& r, FinPulsacion fin) const {
  if (informa_ && r.evento->type() == QEvent::MouseButtonPress) informa_({r.bajo.data(), r.muestra, r.apartada, fin});
}

bool EntradaRetenida::EnControl(const Retenido& r, const std::function<bool(const QWidget*)>& nombra) {
  if (!nombra || !EsBoton(r.evento->type())) return false;
  for (const QWidget* w = r.bajo; w; w = w->parentWidget())
    if (nombra(w)) return true;
  return false;
}

bool EntradaRetenida::Apartado(const Retenido& r) const { return EnControl(r, aparta_); }

bool EntradaRetenida::AlFinal(const Retenido& r) const {
  if (alFinal_.empty()) return false;
  return EnControl(r, [this](const QWidget* w) {
    return std::find(alFinal_.begin(), alFinal_.end(), w) != alFinal_.end();
  });
}

void EntradaRetenida::Instala() {
  if (instalado_) return;
  if (auto* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
    instalado_ = true;
  }
}

void EntradaRetenida::Abre() {
  Instala();
  if (esperas_++ == 0) modalAlAbrir_ = QApplication::activeModalWidget();
}

void EntradaRetenida::Cierra() {
  if (--esperas_ > 0 || retenidos_.empty() || entregaPedida_) return;
  // Handed over once the program is back in an event loop: the action that
  // waited goes on first, and its own waits hold the input again.
  entregaPedida_ = true;
  QMetaObject::invokeMethod(this, [this] { Entrega(); }, Qt::QueuedConnection);
}

bool EntradaRetenida::Retiene(const QWidget* ventana) const {
  if (esperas_ == 0 && retenidos_.empty()) return false;
  // A box that came up after the input held is the person's to answer.
  const QWidget* modal = QApplication::activeModalWidget();
  const QWidget* previa = esperas_ > 0 ? modalAlAbrir_.data() : retenidos_.back().modal.data();
  return !(modal && modal != previa && ventana && Dentro(ventana, modal));
}

bool EntradaRetenida::Toma(QObject* objeto, QEvent* e) {
  const QEvent::Type tipo = e->type();
  const bool enVentana = objeto->isWindowType();
  QWidget* control = enVentana ? nullptr : qobject_cast<QWidget*>(objeto);
  QWidget* ventana = enVentana ? WidgetDe(static_cast<QWindow*>(objeto)) : control ? control->window() : nullptr;
  if (!ventana) return false;
  // The window passes what it lets through (or is handed) on to its
  // controls, and a control passes what it leaves on to its parent, maybe
  // once an action it started is over: held at a control only while a wait
  // is open (sent to the control itself, no window between), or a release
  // whose press is held outside a hand-over.
  const bool soltarRetenido =
      tipo == QEvent::MouseButtonRelease && (botonesRetenidos_ & static_cast<QMouseEvent*>(e)->button());
  if (!enVentana && esperas_ == 0 && !(soltarRetenido && entregando_.empty())) return false;

  if (EsTecla(tipo)) {
    // One for a box that has closed is held for where it goes now, behind
    // whatever an action or a wait holds: let through, it would reach the
    // closed box, and nothing.
    QWidget* destino = DestinoDeTecla(ventana, EsCaja(ventana), ventana->parentWidget(), *e);
    if (!destino || (destino == ventana && !Retiene(ventana))) return false;
    Anota(destino, std::unique_ptr<QEvent>(e->clone()));
    return true;
  }
  auto* raton = static_cast<QMouseEvent*>(e);
  const Qt::MouseButton boton = raton->button();
  if (tipo == QEvent::MouseButtonRelease) {
    // The release of a press made before the wait goes through.
    if (!(botonesRetenidos_ & boton)) return false;
    botonesRetenidos_ &= ~boton;
  } else if (!Retiene(ventana)) {
    return false;
  } else if (tipo == QEvent::MouseButtonPress) {
    botonesRetenidos_ |= boton;
  }
  std::unique_ptr<QEvent> copia;
  if (enVentana) {
    copia.reset(e->clone());
  } else {
    const QPointF p = control->mapTo(ventana, raton->position());
    copia = std::make_unique<QMouseEvent>(tipo, p, p, raton->globalPosition(), boton, raton->buttons(),
                                          raton->modifiers(), raton->pointingDevice());
  }
  Anota(ventana, std::move(copia));
  return true;
}

void EntradaRetenida::Anota(QWidget* ventana, std::unique_ptr<QEvent> e) {
  Retenido r;
  r.ventana = ventana;
  if (EsCaja(ventana)) {
    r.caja = true;
    r.duena = ventana->parentWidget();
  }
  r.modal = QApplication::activeModalWidget();
  r.acciones = acciones_;
  r.durante = accion_;
  const QEvent::Type tipo = e->type();
  if (tipo == QEvent::MouseButtonPress) {
    const QPoint p = Posicion(*e);
    QWidget* bajo = ventana->childAt(p);
    if (!bajo) bajo = ventana;
    // A second click on the control whose action runs is no second action.
    r.descartado = accion_ && (bajo == accion_ || accion_->isAncestorOf(bajo));
    r.fila = VigiladaEn(ventana, p, &r.muestra);
    r.bajo = bajoUltimaPulsacion_ = bajo;
  } else {
    if (tipo == QEvent::MouseButtonDblClick && !retenidos_.empty()) {
      Retenido& previo = retenidos_.back();
      if (previo.evento->type() == QEvent::MouseButtonPress) previo.doble = true;
    }
    if (EsBoton(tipo)) r.bajo = bajoUltimaPulsacion_;
  }
  r.evento = std::move(e);
  retenidos_.push_back(std::move(r));
  // Held with no wait open (behind input not handed over yet, or the release
  // of a press handed over already): it goes at the next hand-over.
  if (esperas_ == 0 && !entregaPedida_) {
    entregaPedida_ = true;
    QMetaObject::invokeMethod(this, [this] { Entrega(); }, Qt::QueuedConnection);
  }
}

QWidget* EntradaRetenida::VigiladaEn(QWidget* ventana, QPoint p, QString* muestra) const {
  QWidget* bajo = ventana->childAt(p);
  for (QWidget* w = bajo; w && w != ventana; w = w->parentWidget()) {
    for (const auto& [control, queMuestra] : filas_) {
      if (control != w) continue;
      *muestra = queMuestra(w->mapFrom(ventana, p));
      return w;
    }
  }
  return nullptr;
}

QWidget* EntradaRetenida::VentanaDe(const Retenido& r) {
  return EsTecla(r.evento->type()) ? DestinoDeTecla(r.ventana, r.caja, r.duena, *r.evento) : r.ventana.data();
}

void EntradaRetenida::Entrega() {
  entregaPedida_ = false;
  // A wait open ends with a hand-over of its own; one under way goes on with
  // all of it, unless a box one of its presses raised stands now: what was
  // made for that box goes to it.
  const QWidget* modal = QApplication::activeModalWidget();
  if (esperas_ > 0 || (!entregando_.empty() && entregando_.back() == modal)) return;
  entregando_.push_back(modal);
  // A box newer than the input stands over its window: it waits for the box
  // to close. A press set apart waits for SueltaApartadas, and one to go
  // last for the rest held after it.
  auto espera = [this](std::deque<Retenido>::iterator i) {
    const Retenido& r = *i;
    if (Apartado(r)) return true;
    if (AlFinal(r) && std::any_of(std::next(i), retenidos_.end(),
                                  [this](const Retenido& o) { return !AlFinal(o) && !Apartado(o); }))
      return true;
    const QWidget* ventana = VentanaDe(r);
    const QWidget* encima = QApplication::activeModalWidget();
    if (ventana && ventana->isVisible() && encima && encima != r.modal && !Dentro(ventana, encima)) return true;
    // In the loop of a box an action raised, once the box has closed, the
    // action has not gone on yet: what was made for its window waits for it
    // to end, as it would have behind its wait. Only what was made for a box
    // the action raised goes now.
    if (accionesAbiertas_ <= accionesQueEntregan_ || !ventana) return false;
    return !(encima && encima != modalesAccion_.back() && Dentro(ventana, encima));
  };
  while (esperas_ == 0) {
    // From the front each time: what is handed over may hand over some itself.
    auto i = retenidos_.begin();
    while (i != retenidos_.end() && espera(i)) ++i;
    if (i == retenidos_.end()) break;
    Retenido uno = std::move(*i);
    retenidos_.erase(i);
    EntregaUno(uno);
  }
  entregando_.pop_back();
  if (esperas_ == 0 && HayRetenida()) reintento_.start();
}

void EntradaRetenida::EntregaUno(Retenido& r) {
  QEvent* e = r.evento.get();
  const QEvent::Type tipo = e->type();
  QWidget* ventana = VentanaDe(r);
  const QWidget* modal = QApplication::activeModalWidget();
  // A window gone, hidden or under a box takes nothing.
  const bool llega = ventana && ventana->isVisible() && ventana->windowHandle() && (!modal || Dentro(ventana, modal));
  struct Reenvio {
    const QEvent*& marca;
    const QEvent* antes;
    Reenvio(const QEvent*& m, const QEvent* e) : marca(m), antes(m) { marca = e; }
    ~Reenvio() { marca = antes; }
  };

  if (EsTecla(tipo)) {
    if (!llega) return;
    QWidget* foco = ventana->focusWidget();
    if (!foco || !foco->isVisible()) foco = ventana;
    // Enter in a send box, made during a send or held behind one, with
    // nothing typed since the press before it: nothing of its own to send.
    if (const Envio* envio = EnvioDeCaja(foco); envio && EsIntro(*e) && !envio->tecleado && EnEnvio(r, *envio))
      return;
    // Before it goes: an Enter there may start a send at once.
    AnotaTecleo(*e, foco);
    Reenvio marca(reenviada_, e);
    QCoreApplication::sendEvent(foco, e);
    return;
  }
  if (tipo == QEvent::MouseButtonPress) {
    const bool doble = r.doble && sinDoble_;
    QString ahora;
    const bool cambiada = r.fila && (!llega || VigiladaEn(ventana, Posicion(*e), &ahora) != r.fila || ahora != r.muestra);
    // On a send button during a send: a repeat unless a line was typed since the press before.
    const Envio* envio = EnvioDeBoton(r.bajo);
    const bool repite = envio ? (r.descartado || EnEnvio(r, *envio)) && !envio->tecleado : r.descartado;
    descartada_ = !llega || repite || doble || cambiada;
    if (!r.doble) sinDoble_ = false;
    if (descartada_) {
      Informa(r, !llega     ? FinPulsacion::VentanaIda
                 : repite   ? FinPulsacion::SegundaEnAccion
                 : doble    ? FinPulsacion::DobleTrasAccion
                            : FinPulsacion::FilaCambiada);
      return;
    }
    // The pointer came here before the press: the control under it sees it arrive.
    auto* raton = static_cast<QMouseEvent*>(e);
    QMouseEvent llegada(QEvent::MouseMove, raton->position(), raton->scenePosition(), raton->globalPosition(),
                        Qt::NoButton, Qt::NoButton, raton->modifiers(), raton->pointingDevice());
    {
      Reenvio marca(reenviada_, &llegada);
      QCoreApplication::sendEvent(ventana->windowHandle(), &llegada);
    }
    if (!r.ventana || !r.ventana->isVisible() || !r.ventana->windowHandle()) {
      Informa(r, FinPulsacion::VentanaIda);
      return;
    }
    const int antes = acciones_;
    {
      // The window delivers it as the window system's press: the control under
      // it takes the focus as on a real click.
      Reenvio marca(reenviada_, e);
      QCoreApplication::sendEvent(r.ventana->windowHandle(), e);
    }
    if (!r.doble) sinDoble_ = acciones_ != antes;
    if (r.apartada) Informa(r, FinPulsacion::Entregada);
    return;
  }
  // A release or a double-click goes with its press.
  if (descartada_ || !llega) return;
  if (tipo == QEvent::MouseButtonDblClick && sinDoble_) return;
  Reenvio marca(reenviada_, e);
  QCoreApplication::sendEvent(ventana->windowHandle(), e);
}

bool EntradaRetenida::eventFilter(QObject* objeto, QEvent* e) {
  if (e == reenviada_) return false;
  const QEvent::Type tipo = e->type();
  if (EsTecla(tipo) || EsBoton(tipo)) {
    const bool tomada = Toma(objeto, e);
    // The control that takes a press, until its release.
    if (!tomada && !objeto->isWindowType()) {
      auto* w = qobject_cast<QWidget*>(objeto);
      // What reaches a send box or its button as it is made: the press that
      // sends, or the line typed after it.
      if (tipo == QEvent::KeyPress || tipo == QEvent::InputMethod) AnotaTecleo(*e, w);
      if (tipo == QEvent::MouseButtonPress)
        if (Envio* envio = EnvioDeBoton(w)) envio->tecleado = false;
      if (tipo == QEvent::MouseButtonPress && w && !(pulsado_ && w->isAncestorOf(pulsado_))) pulsado_ = w;
      if (tipo == QEvent::MouseButtonRelease && w && pulsado_ && (w == pulsado_ || w->isAncestorOf(pulsado_)))
        pulsado_ = nullptr;
    }
    return tomada;
  }
  switch (tipo) {
    case QEvent::ShortcutOverride: {
      // Taken by the control, so that no shortcut acts on a key held.
      auto* w = qobject_cast<QWidget*>(objeto);
      if (!Retiene(w ? w->window() : nullptr)) return false;
      e->accept();
      return true;
    }
    // Moves and the wheel act on nothing during a wait; the pointer is where
    // the window system says once it is over.
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: return esperas_ > 0;
    default: return false;
  }
}

}  // namespace tarvelo
