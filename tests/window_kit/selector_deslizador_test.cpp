// The selector and the slider: stepping and wrapping, the pointer over the key and
// the knob, the drag with its limits, and the scale left as it was.
#include "kit_fixture.h"
#include "window_kit/puntero_control.h"

#include <QMouseEvent>
#include <QSignalSpy>

namespace tarvelo::prueba {
namespace {

TablaTextoSelector Tabla(int numero, std::vector<std::string> opciones) {
  TablaTextoSelector t(107, std::vector<std::string>(7, std::string(38, ' ')));
  for (std::size_t i = 0; i < opciones.size(); ++i)
    t[std::size_t(numero)][i + 1] = opciones[i] + std::string(38 - std::min<std::size_t>(38, opciones[i].size()), ' ');
  return t;
}

class SelectorTest : public KitTest {
 protected:
  SelectorTest() { s.resize(180, 40); }
  Superficie s;
};

TEST_F(SelectorTest, PressStepsAndWrapsAfterTheLastOption) {
  const TablaTextoSelector tres = Tabla(9, {"Manual", "Automático", "Remoto"});
  const TablaTextoSelector seis = Tabla(5, {"a", "b", "c", "d", "e", "f"});
  const struct {
    const TablaTextoSelector* tabla;
    int numero, antes, despues;
  } casos[] = {{&tres, 9, 1, 2}, {&tres, 9, 2, 3}, {&tres, 9, 3, 1}, {&seis, 5, 5, 6}, {&seis, 5, 6, 1}};
  for (const auto& c : casos) {
    int opcion = c.antes;
    PulsaSelector(k, s, *c.tabla, c.numero, opcion);
    EXPECT_EQ(opcion, c.despues) << c.numero << " from " << c.antes;
  }
}

TEST_F(SelectorTest, PressClicksAndShowsTheKeyDownForItsPause) {
  const TablaTextoSelector t = Tabla(9, {"Manual", "Automático", "Remoto"});
  int opcion = 1;
  const std::uint32_t antes = reloj_->ahora;
  PulsaSelector(k, s, t, 9, opcion);
  EXPECT_EQ(Sonidos(), (Registro{"toca 6", "toca 7"}));
  EXPECT_GE(reloj_->ahora - antes, 280u);  // 280 units at speed 50, besides the clicks

  registro.clear();
  k.VelocidadJuego = 100;
  const std::uint32_t rapido = reloj_->ahora;
  PulsaSelector(k, s, t, 9, opcion);
  EXPECT_EQ(Sonidos(), (Registro{"toca 6", "toca 7"}));
  EXPECT_LE(reloj_->ahora - rapido, 2u * 20u + 4u);  // only the clicks
}

TEST_F(SelectorTest, OptionIsCentredOnItsTrimmedWidth) {
  // The same text with and without its padding draws the same picture, and the text
  // sits in the middle of the display span that starts at x 35.
  TablaTextoSelector sin = Tabla(9, {"Remoto"});
  sin[9][1] = "Remoto";
  const TablaTextoSelector con = Tabla(9, {"Remoto"});
  Superficie otra;
  otra.resize(180, 40);
  DibujaSelector(k, s, con, 9, 1);
  DibujaSelector(k, otra, sin, 9, 1);
  EXPECT_EQ(s.Imagen(), otra.Imagen());
  int izq = 999, der = -1;
  for (int x = 35; x < 180; ++x)
    for (int y = 14; y < 34; ++y)
      if (s.Imagen().pixel(x, y) == qRgb(0, 0, 0)) izq = std::min(izq, x), der = std::max(der, x);
  ASSERT_LT(izq, der);
  EXPECT_NEAR((izq + der) / 2.0, 35 + (180 - 37) / 2.0, 2.5);
  // The key is up, cut from the sheet.
  EXPECT_EQ(s.Imagen().pixel(4 + 10, 14 + 10), k.BmpContr.pixel(10, 24 + 10));
}

TEST_F(SelectorTest, PointerChangesOnlyWhenCrossingTheKeyEdge) {
  ActualizaPunteroSelector(k, s, 40, 20);
  EXPECT_FALSE(TienePunteroPropio(s));
  ActualizaPunteroSelector(k, s, 33, 34);  // the corners of the key belong to it
  EXPECT_EQ(k.CursorActual, 21);
  k.CursorActual = 99;  // a later move inside sets nothing again
  ActualizaPunteroSelector(k, s, 4, 14);
  EXPECT_EQ(k.CursorActual, 99);
  ActualizaPunteroSelector(k, s, 34, 20);
  EXPECT_EQ(k.CursorActual, 0);
  EXPECT_FALSE(TienePunteroPropio(s));
}

TEST_F(SelectorTest, WidgetStepsOnlyOnAPressOnItsKey) {
  const TablaTextoSelector t = Tabla(9, {"Manual", "Automático", "Remoto"});
  Selector sel(k, t, 9, 3);
  sel.resize(180, 40);
  sel.FijaOpcion(3);
  QSignalSpy cambios(&sel, &Selector::Cambiado);
  Envia(sel, QEvent::MouseButtonPress, 100, 20);
  EXPECT_EQ(cambios.count(), 0);
  EXPECT_TRUE(Sonidos().empty());
  Envia(sel, QEvent::MouseMove, 10, 20);
  EXPECT_EQ(k.CursorActual, 21);
  Envia(sel, QEvent::MouseButtonPress, 10, 20);
  ASSERT_EQ(cambios.count(), 1);
  EXPECT_EQ(cambios.at(0).at(0).toInt(), 1);
  EXPECT_EQ(sel.Opcion(), 1);
  // A double click steps once.
  DobleClic(sel, 10, 20);
  EXPECT_EQ(cambios.count(), 2);
  EXPECT_EQ(sel.Opcion(), 2);
}

class DeslizadorTest : public KitTest {
 protected:
  DeslizadorTest() { p.resize(132, 40); }
  // Drag from the knob's centre of `desde` by the moves given.
  int Arrastra(int desde, std::initializer_list<std::pair<int, int>> movimientos) {
    int valor = desde, xArrastre = desde + 14;
    DibujaPotenciometro(k, p, 93, valor);
    PonCursor(k, &p, 26);
    for (auto [x, y] : movimientos) MueveMandoPotenciometro(k, p, valor, x, y, xArrastre);
    return valor;
  }
  Superficie p;
};

TEST_F(DeslizadorTest, KnobStandsOverTheScaleMarks) {
  for (int valor : {0, 37, 100}) {
    DibujaPotenciometro(k, p, 93, valor);
    const QImage& im = p.Imagen();
    EXPECT_EQ(im.pixel(valor + 8, 25), qRgb(255, 255, 255)) << valor;  // left edge of the frame
    EXPECT_EQ(im.pixel(valor + 14, 25), qRgb(255, 0, 0)) << valor;     // red centre line
    EXPECT_EQ(im.pixel(valor + 20, 25), qRgb(128, 128, 128)) << valor;  // shaded right edge
  }
}

TEST_F(DeslizadorTest, DragStopsAtTheEndsAndWhenLeavingTheKnob) {
  // 30 pixels right from 90 stops at 100; the mouse is then past the knob, the drag
  // ends and further moves leave the knob alone.
  EXPECT_EQ(Arrastra(90, {{104 + 30, 25}}), 100);
  EXPECT_EQ(k.CursorActual, 0);
  int valor = 100, x = 134;
  MueveMandoPotenciometro(k, p, valor, 60, 25, x);
  EXPECT_EQ(valor, 100);
  // Left past zero stops at 0.
  EXPECT_EQ(Arrastra(10, {{24 - 40, 25}}), 0);
  // Off the knob's rows ends the drag at once, without moving.
  EXPECT_EQ(Arrastra(50, {{64, 16}}), 50);
  EXPECT_EQ(k.CursorActual, 0);
  EXPECT_EQ(Arrastra(50, {{64, 36}}), 50);
  EXPECT_EQ(k.CursorActual, 0);
  // Within the knob the drag follows the mouse.
  EXPECT_EQ(Arrastra(50, {{58, 20}, {52, 35}}), 38);
  EXPECT_EQ(k.CursorActual, 26);
}

TEST_F(DeslizadorTest, ScaleIsLeftAsDrawnWhereTheKnobHasPassed) {
  const int valor = Arrastra(80, {{90, 25}, {80, 25}, {70, 25}, {60, 25}, {50, 25}, {40, 25}, {34, 25}});
  EXPECT_EQ(valor, 20);
  Superficie limpio;
  limpio.resize(132, 40);
  DibujaPotenciometro(k, limpio, 93, 20);
  EXPECT_EQ(p.Imagen(), limpio.Imagen());
  // A move of 0 pixels redraws the knob in place.
  int v = 20, x = 34;
  MueveMandoPotenciometro(k, p, v, 34, 25, x);
  EXPECT_EQ(v, 20);
  EXPECT_EQ(p.Imagen(), limpio.Imagen());
}

TEST_F(DeslizadorTest, WidgetDragsWithTheOpenAndClosedHand) {
  Potenciometro pot(k, 97, 50);
  pot.resize(132, 40);
  pot.FijaValor(50);
  QSignalSpy cambios(&pot, &Potenciometro::Cambiado);
  Envia(pot, QEvent::MouseButtonPress, 20, 25);  // off the knob: no drag
  EXPECT_EQ(k.CursorActual, 0);
  Envia(pot, QEvent::MouseMove, 64, 25);
  EXPECT_EQ(k.CursorActual, 27);
  Envia(pot, QEvent::MouseButtonPress, 64, 25);
  EXPECT_EQ(k.CursorActual, 26);
  Envia(pot, QEvent::MouseMove, 70, 25);
  Envia(pot, QEvent::MouseMove, 75, 25);
  EXPECT_EQ(pot.Valor(), 61);
  Envia(pot, QEvent::MouseButtonRelease, 75, 25);
  EXPECT_EQ(k.CursorActual, 0);
  ASSERT_EQ(cambios.count(), 1);
  EXPECT_EQ(cambios.at(0).at(0).toInt(), 61);
}

TEST_F(DeslizadorTest, KnobAnswersWhenTheMouseComesStraightFromAnotherControl) {
  // A selector's key leaves the pointing hand in CursorActual; the mouse then lands
  // on the knob at once. The slider goes by its own pointer, so the knob is grabbed.
  const TablaTextoSelector t = Tabla(9, {"Manual", "Automático", "Remoto"});
  Selector sel(k, t, 9, 1);
  sel.resize(180, 40);
  Potenciometro pot(k, 95, 50);
  pot.resize(132, 40);
  pot.FijaValor(50);
  QSignalSpy cambios(&pot, &Potenciometro::Cambiado);
  Envia(sel, QEvent::MouseMove, 10, 20);
  ASSERT_EQ(k.CursorActual, 21);
  Envia(pot, QEvent::MouseMove, 64, 25);
  EXPECT_EQ(k.CursorActual, 27);
  Envia(pot, QEvent::MouseButtonPress, 64, 25);
  EXPECT_EQ(k.CursorActual, 26);
  Envia(pot, QEvent::MouseMove, 70, 25);
  EXPECT_EQ(pot.Valor(), 56);
  // Another control setting CursorActual mid-drag does not end it.
  k.CursorActual = 21;
  Envia(pot, QEvent::MouseMove, 72, 25);
  EXPECT_EQ(pot.Valor(), 58);
  Envia(pot, QEvent::MouseButtonRelease, 72, 25);
  ASSERT_EQ(cambios.count(), 1);
  EXPECT_EQ(cambios.at(0).at(0).toInt(), 58);
  // Leaving the knob gives the default pointer back although CursorActual says 0 already.
  Envia(pot, QEvent::MouseMove, 72, 25);
  EXPECT_TRUE(TienePunteroPropio(pot));
  k.CursorActual = 0;
  Envia(pot, QEvent::MouseMove, 20, 25);
  EXPECT_FALSE(TienePunteroPropio(pot));
}

}  // namespace
}  // namespace tarvelo::prueba
