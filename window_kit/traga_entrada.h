// A wait that lets the program's events run keeps the person's input out of
// it: while a TragaEntrada lives, the windows keep being painted and timers
// and sockets keep running, but no click, move or wheel reaches any window
// (nor waits to act later). Only the release of a press made before the wait
// goes through. The keys typed meanwhile are not lost: EntradaRetenida holds
// them and, once no wait is open and the program is back in its event loop,
// hands them in the order typed to the control that had the focus as each
// was typed (or, that control gone or hidden, to its window's focus), as
// they came when the waits let nothing run. A control whose window has gone
// gets nothing; one under another's modal box waits for the box to close.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>

namespace tarvelo {

class EntradaRetenida final : public QObject {
 public:
  EntradaRetenida();
  ~EntradaRetenida() override;
  EntradaRetenida(const EntradaRetenida&) = delete;
  EntradaRetenida& operator=(const EntradaRetenida&) = delete;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  friend class TragaEntrada;
  void Abre();
  void Cierra();
  void Entrega();

  struct Tecla {
    QPointer<QObject> destino;
    QPointer<QWidget> ventana;
    std::unique_ptr<QEvent> evento;
  };
  std::deque<Tecla> teclas_;
  int esperas_ = 0;
  // A hand-over is due: keys typed before it go behind those held.
  bool entregaPedida_ = false;
  bool entregando_ = false;
  const QEvent* reenviada_ = nullptr;
  bool instalado_ = false;
  // Tries the hand-over again while a modal box stands over its control.
  QTimer reintento_;
};

class TragaEntrada final {
 public:
  explicit TragaEntrada(EntradaRetenida& retenida) : r_(retenida) { r_.Abre(); }
  ~TragaEntrada() { r_.Cierra(); }
  TragaEntrada(const TragaEntrada&) = delete;
  TragaEntrada& operator=(const TragaEntrada&) = delete;

 private:
  EntradaRetenida& r_;
};

}  // namespace tarvelo
