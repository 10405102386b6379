// The spin field. Its auto-repeat is the one place of the kit that lets window
// events run: the mouse release is handled inside the loop and ends it.
#include "window_kit/spin.h"

#include "engine/formato.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo {

namespace {

const EstadoAjustes::RegDefinicionSpin* Definicion(const EnlaceSpin& e, int numero) {
  if (!e.DefSpin || numero < 0 || numero >= int(e.DefSpin->size())) return nullptr;
  return &(*e.DefSpin)[std::size_t(numero)];
}

bool SoloCifras(const std::string& patron) {
  return !patron.empty() && patron.find_first_not_of("#0.") == std::string::npos;
}

QString Llano(double v) { return QString::number(v, 'g', 7); }

// The number a text starts with (blanks, a sign, digits and a decimal point), 0 when
// it starts with none; `entero` tells whether the whole text is that number.
double NumeroInicial(const QString& t, bool* entero) {
  const QRegularExpression inicio(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+))?)"));
  const QRegularExpressionMatch m = inicio.match(t);
  const QString cifras = m.captured(1);
  if (entero) *entero = !cifras.isEmpty() && t.mid(m.capturedEnd(0)).trimmed().isEmpty();
  return cifras.isEmpty() ? 0.0 : cifras.toDouble();
}

void DejaCorrer(const EnlaceSpin& e) {
  if (e.DejaCorrerEventos) e.DejaCorrerEventos();
  else QCoreApplication::processEvents();
}

// A typed value on the field's step from its minimum, rounded down, as the arrows
// would reach it: a number off the step (12 points of the game) is stored by one
// computer and read back by the game file and every peer as another (10).
double EnSuPaso(const EstadoAjustes::RegDefinicionSpin& d, double n) {
  if (!(d.Incremento > 0)) return n;
  const double pasos = std::floor((n - double(d.Minimo)) / double(d.Incremento) + 1e-6);
  return double(d.Minimo) + pasos * double(d.Incremento);
}

// Of the steps made at `momentos` (the program's clock), those made while the arrow
// was held: the first, and each later one made no later after the first than the
// release came after the press. All of them when those times are not known.
std::size_t PasosSostenidos(const EnlaceSpin& e, const std::vector<std::uint32_t>& momentos) {
  if (momentos.empty() || e.MomentoPulsacion == 0 || e.MomentoSuelta < e.MomentoPulsacion) return momentos.size();
  const std::uint64_t sostenido = e.MomentoSuelta - e.MomentoPulsacion;
  std::size_t n = 1;
  while (n < momentos.size() && std::uint32_t(momentos[n] - momentos[0]) < sostenido) ++n;
  return n;
}

int AnchoCaja(const EstadoAjustes::RegDefinicionSpin& d) {
  return 7 * int(QString::fromStdString(d.Formato).size()) + 12;
}

}  // namespace

QString FormateaSpin(const EnlaceSpin& e, int numero, float valor) {
  const auto* d = Definicion(e, numero);
  if (d && SoloCifras(d->Formato)) return QString::fromStdString(FormateaNumero(valor, d->Formato));
  return Llano(valor);
}

void DibujaSpin(ContextoKit& k, const EnlaceSpin& e, Superficie& p, QLineEdit& texto, int numero, double valor) {
  DibujaFondoControl(p, QString());
  const int w = p.width();
  p.Copia(k.BmpContr, 66, 24, 17, 21, w - 22, 4);
  EscribeRelieve(p, 3, 7, numero >= 0 && numero < NumerosControl ? k.TituloControl[std::size_t(numero)] : QString(),
                 false);
  if (const auto* d = Definicion(e, numero)) {
    const int ancho = AnchoCaja(*d);
    texto.setGeometry(w - ancho - 25, 5, ancho, texto.height());
  }
  texto.setText(FormateaSpin(e, numero, float(valor)));
  p.Refresca();
}

void PulsaSpin(ContextoKit& k, EnlaceSpin& e, Superficie& p, QLineEdit& texto, int numero, float& valor, int y) {
  const auto* d = Definicion(e, numero);
  if (!d) return;
  if (TienePunteroPropio(p)) e.SpinPulsado = true;
  const bool arriba = y <= p.height() / 2;
  const int w = p.width();
  const QPointer<Superficie> panel(&p);
  const QPointer<QLineEdit> caja(&texto);
  // Each step's value and the clock as it showed.
  std::vector<float> valores;
  std::vector<std::uint32_t> momentos;
  for (;;) {
    if (!d->SinLimite && (arriba ? valor >= d->Maximo : valor <= d->Minimo)) break;
    if (!e.SpinPulsado) break;
    p.Copia(k.BmpContr, 84, arriba ? 24 : 34, 17, 10, w - 22, arriba ? 4 : 14);
    p.Refresca();
    valor = arriba ? valor + d->Incremento : valor - d->Incremento;
    if (!d->SinLimite) valor = arriba ? std::min(valor, d->Maximo) : std::max(valor, d->Minimo);
    texto.setText(FormateaSpin(e, numero, valor));
    texto.repaint();
    valores.push_back(valor);
    momentos.push_back(k.Reloj->Milisegundos());
    TocaSonido(k, 0, 4);
    Pausa(k, 30);
    p.Copia(k.BmpContr, 66, arriba ? 24 : 34, 17, 10, w - 22, arriba ? 4 : 14);
    p.Refresca();
    Pausa(k, 70);
    DejaCorrer(e);
    // The window may have closed while events ran.
    if (!panel || !caja) return;
  }
  // A busy machine can read the release only after a step it came before.
  if (const std::size_t pasos = PasosSostenidos(e, momentos); pasos < valores.size()) {
    valor = valores[pasos - 1];
    texto.setText(FormateaSpin(e, numero, valor));
    texto.repaint();
  }
  if (e.AsignaValorSpin) e.AsignaValorSpin(numero, valor);
}

void AnotaPulsacionSpin(EnlaceSpin& e, const QMouseEvent& evento) {
  e.MomentoPulsacion = evento.timestamp();
  e.MomentoSuelta = 0;
}

void ActualizaPunteroSpin(ContextoKit& k, EnlaceSpin& e, Superficie& p, int x, int y) {
  const int w = p.width();
  const bool propio = TienePunteroPropio(p);
  if (x >= w - 21 && x <= w - 6 && y >= 4 && y <= 23) {
    if (!propio) PonCursor(k, &p, 21);
  } else {
    if (propio) PonCursor(k, &p, 0);
    k.CursorActual = 0;
    e.SpinPulsado = false;
  }
}

double ValidaTextoSpin(const EnlaceSpin& e, QLineEdit& texto, int numero, double guardado) {
  const auto* d = Definicion(e, numero);
  if (!d) return guardado;
  QString t = texto.text().toUpper();
  bool entero = false;
  double n = NumeroInicial(t, &entero);
  if (!entero) {
    // "2oo" is no 200: a slip of the keyboard must not store 2 (or the minimum).
    n = guardado;
    t = FormateaSpin(e, numero, float(n));
  } else {
    const double limitado = n > d->Maximo ? d->Maximo : n < d->Minimo ? d->Minimo : n;
    const double paso = EnSuPaso(*d, limitado);
    if (paso != n) {
      n = paso;
      t = FormateaSpin(e, numero, float(n));
    } else if (SoloCifras(d->Formato)) {
      t = QString::fromStdString(FormateaNumero(n, d->Formato));
    }
  }
  texto.setText(t);
  if (e.AsignaValorSpin) e.AsignaValorSpin(numero, n);
  return n;
}

Spin::Spin(ContextoKit& k, EnlaceSpin& e, int numero, float valor, QWidget* parent)
    : Superficie(parent), k_(k), e_(e), numero_(numero), valor_(valor), texto_(new QLineEdit(this)) {
  setMouseTracking(true);
  texto_->resize(texto_->width(), 19);
  // Leaving the box, or Enter, which then moves the focus on to the next field or button.
  connect(texto_, &QLineEdit::editingFinished, this, [this] { valor_ = float(ValidaTextoSpin(e_, *texto_, numero_, valor_)); });
  connect(texto_, &QLineEdit::returnPressed, this, [this] {
    QWidget* n = texto_->nextInFocusChain();
    while (n != texto_ && !((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled()))
      n = n->nextInFocusChain();
    if (n != texto_) n->setFocus(Qt::TabFocusReason);
    else texto_->clearFocus();
  });
}

void Spin::FijaValor(float valor) {
  valor_ = valor;
  DibujaSpin(k_, e_, *this, *texto_, numero_, valor_);
}

void Spin::mousePressEvent(QMouseEvent* evento) {
  AnotaPulsacionSpin(e_, *evento);
  const QPointer<Spin> vivo(this);
  float v = valor_;
  PulsaSpin(k_, e_, *this, *texto_, numero_, v, evento->position().toPoint().y());
  if (vivo) valor_ = v;
}

void Spin::mouseMoveEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  ActualizaPunteroSpin(k_, e_, *this, p.x(), p.y());
}

void Spin::mouseReleaseEvent(QMouseEvent* evento) {
  e_.SpinPulsado = false;
  e_.MomentoSuelta = evento->timestamp();
}

void SueltaFoco(QWidget& ventana) {
  if (QWidget* foco = ventana.focusWidget()) foco->clearFocus();
}

}  // namespace tarvelo
