// A kit context whose clock, loudspeaker and help window are fakes that write one
// shared log, so a test reads the order of clicks, sleeps and help pages.
#pragma once

#include "window_kit/kit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvelo::prueba {

using Registro = std::vector<std::string>;

// Moves one millisecond at every reading, so that a busy wait ends.
class RelojFalso : public RelojKit {
 public:
  explicit RelojFalso(Registro& r) : r_(r) {}
  std::uint32_t Milisegundos() override { return ahora++; }
  void Duerme(int ms) override {
    r_.push_back("duerme " + std::to_string(ms));
    ahora += std::uint32_t(ms);
  }
  std::uint32_t ahora = 1000;

 private:
  Registro& r_;
};

class AltavozFalso : public AltavozKit {
 public:
  explicit AltavozFalso(Registro& r) : r_(r) {}
  bool Disponible() override { return disponible; }
  void Para() override { r_.push_back("para"); }
  void Toca(const QByteArray& wav) override {
    int id = 0;
    for (int i = 1; i <= 15 && id == 0; ++i)
      if (BytesSonido(i) == wav) id = i;
    r_.push_back("toca " + std::to_string(id));
  }
  bool disponible = true;

 private:
  Registro& r_;
};

class AyudaFalsa : public AyudaKit {
 public:
  explicit AyudaFalsa(Registro& r) : r_(r) {}
  void AbreTema(int tema) override { r_.push_back("ayuda " + std::to_string(tema)); }

 private:
  Registro& r_;
};

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    auto reloj = std::make_unique<RelojFalso>(registro);
    reloj_ = reloj.get();
    k.Reloj = std::move(reloj);
    auto altavoz = std::make_unique<AltavozFalso>(registro);
    altavoz_ = altavoz.get();
    k.Altavoz = std::move(altavoz);
    k.Ayuda = std::make_unique<AyudaFalsa>(registro);
  }

  // Entries of the log other than sleeps and stops, for the order of sounds and actions.
  Registro Sonidos() const {
    Registro s;
    for (const auto& e : registro)
      if (e.rfind("toca", 0) == 0) s.push_back(e);
    return s;
  }

  Registro registro;
  ContextoKit k;
  RelojFalso* reloj_;
  AltavozFalso* altavoz_;
};

// Runs `paso` once the event loop of a modal window is running.
inline void Luego(std::function<void()> paso) { QTimer::singleShot(0, std::move(paso)); }

// A left-button press or release, or a move with no button, at (x, y) of the widget.
inline void Envia(QWidget& w, QEvent::Type tipo, int x, int y) {
  const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons botones = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(tipo, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), boton, botones, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

// A double click as the system delivers it: press, release, double-click, release.
inline void DobleClic(QWidget& w, int x, int y) {
  for (auto [tipo, botones] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                               std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)},
                               std::pair{QEvent::MouseButtonDblClick, Qt::MouseButtons(Qt::LeftButton)},
                               std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
    QMouseEvent e(tipo, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton, botones, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
  }
}

}  // namespace tarvelo::prueba
