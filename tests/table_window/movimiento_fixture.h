// A table window shown on the offscreen screen, with a clock and a loudspeaker that
// write one log, so that a test reads the order of sounds (a synchronous one is
// followed by its sleep), the paints of the table and the moves of the flying tile.
#pragma once

#include "table_window/mesa_fixture.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace tarvelo::prueba {

using Registro = std::vector<std::string>;

// Moves one millisecond at every reading, so that a pause ends at once.
class RelojDePrueba : public RelojKit {
 public:
  explicit RelojDePrueba(Registro& r) : r_(r) {}
  std::uint32_t Milisegundos() override { return ahora++; }
  void Duerme(int ms) override {
    r_.push_back("duerme");
    ahora += std::uint32_t(ms);
  }
  std::uint32_t ahora = 1000;

 private:
  Registro& r_;
};

class AltavozDePrueba : public AltavozKit {
 public:
  explicit AltavozDePrueba(Registro& r) : r_(r) {}
  bool Disponible() override { return true; }
  void Para() override {}
  void Toca(const QByteArray& wav) override {
    int id = 0;
    for (int i = 1; i <= 15 && id == 0; ++i)
      if (BytesSonido(i) == wav) id = i;
    r_.push_back("toca " + std::to_string(id));
  }

 private:
  Registro& r_;
};

// Calls back on the events of one kind that a widget receives.
class Escucha : public QObject {
 public:
  Escucha(QObject* objetivo, QEvent::Type tipo, std::function<void()> accion)
      : tipo_(tipo), accion_(std::move(accion)) {
    objetivo->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == tipo_) accion_();
    return false;
  }

 private:
  QEvent::Type tipo_;
  std::function<void()> accion_;
};

class MovimientoFixture : public MesaFixture {
 protected:
  void Abre(int ancho, int alto) {
    k.Reloj = std::make_unique<RelojDePrueba>(registro);
    k.Altavoz = std::make_unique<AltavozDePrueba>(registro);
    k.Sonido = true;
    Prepara(ancho, alto);
    mesa->show();
    // Paints reach the widget only once its window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mesa.get()));
  }

  // Four seats, the whole deck dealt seven apiece, a hand in play.
  void ReparteCuatroManos() {
    c.partida.NumJugadores = 4;
    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    c.partida.FichasVisibles = {0, 1, 1, 1, 2};
    DaMano(1, {{6, 4}, {5, 5}, {3, 1}, {2, 0}, {6, 6}, {4, 4}, {1, 0}});
    DaMano(2, {{6, 5}, {6, 3}, {5, 3}, {4, 2}, {3, 3}, {2, 2}, {0, 0}});
    DaMano(3, {{6, 2}, {6, 1}, {5, 4}, {4, 1}, {3, 2}, {2, 1}, {1, 1}});
    DaMano(4, {{6, 0}, {5, 2}, {5, 1}, {5, 0}, {4, 3}, {4, 0}, {3, 0}});
    c.mesa.ManoEnJuego = true;
  }

  QLabel& Mover() { return *mesa->Moviles.Ima_Mover; }

  // The sounds of the log, each followed by "duerme" when it was waited for.
  Registro Sonidos() const { return registro; }

  Registro registro;
};

}  // namespace tarvelo::prueba
