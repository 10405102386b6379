// The pause during which the program's events run: as long as Pausa's at the
// game's speed, the program's timers firing and a window repainting inside
// it, and cut short once the program is ending.
#include "kit_fixture.h"

#include "engine/contexto.h"
#include "window_kit/adaptador_kit.h"

#include <QElapsedTimer>

namespace tarvelo::prueba {
namespace {

// Paints of one widget.
struct Pintados : QObject {
  QWidget& w;
  int n = 0;
  explicit Pintados(QWidget& v) : w(v) { w.installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    n += o == &w && e->type() == QEvent::Paint;
    return false;
  }
};

TEST_F(KitTest, APauseLettingEventsRunLastsAsLongAsPausaUnlessTheProgramEnds) {
  Contexto c;
  AdaptadorKit kit(c, k, {});
  c.ajustes.VelocidadJuego = 0;  // 250 units: 1999.95 ms
  QWidget ventana;
  ventana.resize(50, 50);
  ventana.show();
  QCoreApplication::processEvents();
  Pintados pintados(ventana);
  int disparos = 0;
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    ++disparos;
    ventana.update();
  });
  reloj.start(50);
  QElapsedTimer medida;
  medida.start();
  kit.PausaDejandoEventos(250);
  EXPECT_GE(medida.elapsed(), 1999);
  reloj.stop();
  EXPECT_GE(disparos, 2);
  EXPECT_GT(pintados.n, 0);

  // 7500 units: a minute, unless the program ends meanwhile.
  QTimer::singleShot(100, [&] { c.flujo.SalirPrograma = true; });
  medida.restart();
  kit.PausaDejandoEventos(7500);
  EXPECT_LT(medida.elapsed(), 30000);
  EXPECT_TRUE(c.flujo.SalirPrograma);
}

}  // namespace
}  // namespace tarvelo::prueba
