// A wait that lets the program's events run keeps the person's input out of
// it: while one of these lives, the windows keep being painted and timers and
// sockets keep running, but no click or key reaches any window (nor waits to
// act later). Only the release of a press made before the wait goes through.
#pragma once

#include <QObject>

namespace tarvelo {

class TragaEntrada final : public QObject {
 public:
  TragaEntrada();
  ~TragaEntrada() override;
  TragaEntrada(const TragaEntrada&) = delete;
  TragaEntrada& operator=(const TragaEntrada&) = delete;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace tarvelo
