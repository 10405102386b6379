// The spin field and the page buttons: stepping with auto-repeat while events run,
// the limits, the typed value checked on leaving the box, and the page keys' hit
// test, pointers, tooltips and pressed key.
#include "kit_fixture.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>

namespace tarvelo::prueba {
namespace {

class SpinTest : public KitTest {
 protected:
  SpinTest() {
    auto pon = [&](int n, float mn, float mx, float inc, const char* f) { defs[std::size_t(n)] = {mn, mx, inc, f, false}; };
    pon(111, 5, 995, 5, "&&@");
    pon(112, 7, float(28 / 3), 1, "&@");  // three players
    pon(114, 100, 190, 5, "##0");
    pon(115, 0, 10, 1, "#0");
    enlace.DefSpin = &defs;
    enlace.AsignaValorSpin = [this](int n, double v) { guardados.emplace_back(n, v); };
    enlace.DejaCorrerEventos = [this] {
      ++pasadas;
      // The user lets go of the arrow after `soltarTras` passes of the event loop.
      if (spin && pasadas == soltarTras)
        QCoreApplication::postEvent(spin, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1),
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      QCoreApplication::processEvents();
    };
  }

  // A spin field of the widget, drawn at the value, with the mouse resting on its arrows.
  std::unique_ptr<Spin> Campo(int numero, float valor) {
    auto s = std::make_unique<Spin>(k, enlace, numero, valor);
    s->resize(200, 29);
    s->FijaValor(valor);
    spin = s.get();
    Envia(*s, QEvent::MouseMove, 200 - 14, 8);
    return s;
  }

  TablaDefSpin defs{};
  EnlaceSpin enlace;
  std::vector<std::pair<int, double>> guardados;
  int pasadas = 0;
  int soltarTras = 1;
  Spin* spin = nullptr;
};

TEST_F(SpinTest, HeldArrowRepeatsUntilTheReleaseArrives) {
  soltarTras = 3;
  auto s = Campo(111, 500);
  Envia(*s, QEvent::MouseButtonPress, 200 - 14, 8);
  EXPECT_EQ(pasadas, 3);  // the release posted after the third pass ends the fourth step
  EXPECT_FLOAT_EQ(s->Valor(), 515);
  EXPECT_EQ(s->Tex_Spin()->text(), QStringLiteral("515"));
  EXPECT_EQ(Sonidos(), (Registro{"toca 4", "toca 4", "toca 4"}));
  ASSERT_EQ(guardados.size(), 1u);
  EXPECT_EQ(guardados[0], std::make_pair(111, 515.0));
  EXPECT_FALSE(enlace.SpinPulsado);
}

// A busy machine made repeatable: the release, made `sostenido` ms after the press by the
// clock the steps keep, reaches the loop only at its pass `leida`, however many steps were
// made meanwhile. The steps kept are those the arrow was held for: one step takes about
// 250 ms (100 of pause and the 150 of the click).
TEST_F(SpinTest, TheStepsAreThoseOfTheTimeTheArrowWasHeldHoweverLateItsReleaseIsRead) {
  const struct {
    int sostenido;
    int leida;
    float hasta;
  } casos[] = {
      {40, 1, 505},   // a quick click, read as the first step ends
      {40, 2, 505},   // read only after a second step
      {40, 3, 505},   // and a third
      {300, 2, 510},  // held past the second step
      {300, 3, 510},
      {600, 4, 515},
  };
  for (const auto& k : casos) {
    guardados.clear();
    auto s = Campo(111, 500);
    const std::uint64_t pulsada = reloj_->ahora;
    int pasada = 0;
    enlace.DejaCorrerEventos = [&] {
      if (++pasada != k.leida) return;
      auto* suelta = new QMouseEvent(QEvent::MouseButtonRelease, QPointF(200 - 14, 8), QPointF(200 - 14, 8),
                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      suelta->setTimestamp(pulsada + std::uint64_t(k.sostenido));
      QCoreApplication::postEvent(s.get(), suelta);
      QCoreApplication::processEvents();
    };
    QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(200 - 14, 8), s->mapToGlobal(QPointF(200 - 14, 8)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    pulsa.setTimestamp(pulsada);
    QCoreApplication::sendEvent(s.get(), &pulsa);
    const std::string caso = "held " + std::to_string(k.sostenido) + " ms, read at pass " + std::to_string(k.leida);
    EXPECT_EQ(pasada, k.leida) << caso;
    EXPECT_FLOAT_EQ(s->Valor(), k.hasta) << caso;
    EXPECT_EQ(s->Tex_Spin()->text(), QString::number(double(k.hasta))) << caso;
    ASSERT_EQ(guardados.size(), 1u) << caso;
    EXPECT_EQ(guardados[0], std::make_pair(111, double(k.hasta))) << caso;
  }
}

TEST_F(SpinTest, RepeatStopsAtTheLimits) {
  const struct {
    int numero;
    float desde;
    int y;  // 8 up, 20 down
    float hasta;
    int pasos;
  } casos[] = {
      {111, 990, 8, 995, 1},  // one step to 995, then the limit
      {112, 7, 8, 9, 2},      // three players: 28 \ 3 tiles at most
      {112, 9, 8, 9, 0},      // at its maximum: no step, no click, value stored
      {115, 2, 20, 0, 2},     // down to the minimum
      {114, 100, 20, 100, 0},
  };
  for (const auto& c : casos) {
    soltarTras = 99;
    pasadas = 0;
    registro.clear();
    guardados.clear();
    auto s = Campo(c.numero, c.desde);
    Envia(*s, QEvent::MouseButtonPress, 200 - 14, c.y);
    EXPECT_FLOAT_EQ(s->Valor(), c.hasta) << c.numero << " from " << c.desde;
    EXPECT_EQ(int(Sonidos().size()), c.pasos) << c.numero << " from " << c.desde;
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0].second, double(c.hasta));
  }
}

TEST_F(SpinTest, HalvesOfTheArrowsAndPressesOffThem) {
  // H = 29: y 14 is the border and counts as up.
  soltarTras = 1;
  auto s = Campo(115, 5);
  Envia(*s, QEvent::MouseButtonPress, 200 - 14, 14);
  EXPECT_FLOAT_EQ(s->Valor(), 6);
  Envia(*s, QEvent::MouseMove, 200 - 14, 20);
  pasadas = 0;
  Envia(*s, QEvent::MouseButtonPress, 200 - 14, 15);
  EXPECT_FLOAT_EQ(s->Valor(), 5);
  // Off the arrows: no step, but the value is still stored.
  Envia(*s, QEvent::MouseMove, 20, 15);
  EXPECT_EQ(k.CursorActual, 0);
  registro.clear();
  guardados.clear();
  Envia(*s, QEvent::MouseButtonPress, 20, 15);
  EXPECT_TRUE(Sonidos().empty());
  ASSERT_EQ(guardados.size(), 1u);
  EXPECT_EQ(guardados[0], std::make_pair(115, 5.0));
}

TEST_F(SpinTest, LeavingTheArrowsStopsTheRepeat) {
  soltarTras = 99;
  auto s = Campo(111, 100);
  enlace.DejaCorrerEventos = [&] {
    if (++pasadas == 2) Envia(*s, QEvent::MouseMove, 20, 8);
  };
  Envia(*s, QEvent::MouseButtonPress, 200 - 14, 8);
  EXPECT_EQ(pasadas, 2);
  EXPECT_FLOAT_EQ(s->Valor(), 110);
  EXPECT_FALSE(enlace.SpinPulsado);
}

TEST_F(SpinTest, LitHalfShowsDuringAStep) {
  soltarTras = 1;
  auto s = Campo(111, 100);
  QImage durante;
  enlace.DejaCorrerEventos = [&] { ++pasadas; enlace.SpinPulsado = false; };
  // Between the click and the pauses the lit half stands; afterwards the arrows are normal.
  Envia(*s, QEvent::MouseButtonPress, 200 - 14, 8);
  const QImage& im = s->Imagen();
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 17; ++x) ASSERT_EQ(im.pixel(200 - 22 + x, 4 + y), k.BmpContr.pixel(66 + x, 24 + y));
}

TEST_F(SpinTest, TypedTextIsCheckedOnLeavingTheBox) {
  const struct {
    int numero;
    double antes;  // the value the field held
    const char* tecleado;
    const char* mostrado;
    double guardado;
  } casos[] = {
      {111, 295, "050", "050", 50},     // digits stay as typed under "&&@"
      {115, 4, "07", "7", 7},           // "#0" drops the leading zero
      {111, 295, "2000", "995", 995},   // above the maximum
      {111, 295, "0", "5", 5},          // below the minimum
      {114, 120, " 150 ", "150", 150},  // blanks around a number
      // Off the step: down onto it from the minimum, as the arrows would reach it.
      {111, 295, "12", "10", 10},
      {111, 295, "012", "10", 10},
      {111, 295, "994", "990", 990},
      {111, 295, "12.9", "10", 10},
      {114, 120, "123", "120", 120},
      {112, 8, "8.6", "8", 8},
      {115, 4, "7.5", "7", 7},
      // Not wholly a number: the value held stays, and the box shows it.
      {111, 295, "2oo", "295", 295},
      {111, 295, "abc", "295", 295},
      {115, 4, "abc", "4", 4},
      {114, 120, "150mm", "120", 120},
      {115, 4, "3x", "4", 4},
      {111, 295, "", "295", 295},
  };
  for (const auto& c : casos) {
    guardados.clear();
    QLineEdit caja;
    caja.setText(QString::fromUtf8(c.tecleado));
    EXPECT_EQ(ValidaTextoSpin(enlace, caja, c.numero, c.antes), c.guardado) << c.tecleado;
    EXPECT_EQ(caja.text(), QString::fromUtf8(c.mostrado)) << c.tecleado;
    ASSERT_EQ(guardados.size(), 1u);
    EXPECT_EQ(guardados[0], std::make_pair(c.numero, c.guardado));
  }
}

TEST_F(SpinTest, WidgetChecksTheBoxWhenItLosesTheFocus) {
  auto s = Campo(111, 30);
  s->show();
  s->Tex_Spin()->setText(QStringLiteral("45"));
  emit s->Tex_Spin()->editingFinished();
  EXPECT_FLOAT_EQ(s->Valor(), 45);
  ASSERT_EQ(guardados.size(), 1u);
  EXPECT_EQ(guardados[0], std::make_pair(111, 45.0));
  // A slip of the keyboard keeps what the field held.
  s->Tex_Spin()->setText(QStringLiteral("2oo"));
  emit s->Tex_Spin()->editingFinished();
  EXPECT_FLOAT_EQ(s->Valor(), 45);
  EXPECT_EQ(s->Tex_Spin()->text(), QStringLiteral("45"));
  // The text box sits left of the arrows, sized for the pattern.
  EXPECT_EQ(s->Tex_Spin()->geometry().x(), 200 - (7 * 3 + 12) - 25);
  EXPECT_EQ(s->Tex_Spin()->geometry().width(), 7 * 3 + 12);
}

class PaginasTest : public KitTest {};

TEST_F(PaginasTest, HitTestFindsTheKeys) {
  const struct {
    int x, y, segmento;
  } casos[] = {{1, 1, 1},   {24, 24, 1}, {25, 10, 0}, {29, 10, 0}, {30, 10, 2}, {53, 10, 2},
               {59, 10, 3}, {82, 10, 3}, {88, 10, 4}, {111, 10, 4}, {112, 10, 0}, {10, 0, 0},
               {10, 25, 0}, {0, 10, 0}};
  EstadoBotAdeAtr e;
  for (const auto& c : casos) {
    e.AyudaBotAdeAtr = QStringLiteral("x");
    HallaSegmentoBotAdeAtr(e, c.x, c.y);
    EXPECT_EQ(e.SegmentoBotAdeAtr, c.segmento) << c.x << "," << c.y;
    EXPECT_EQ(e.PunteroRaton, 12);
    EXPECT_TRUE(e.AyudaBotAdeAtr.isEmpty());
  }
}

TEST_F(PaginasTest, OnTheFirstPageOnlyTheForwardKeysAct) {
  BotonPaginas b(k);
  b.PuedeActuar = [](int s) { return s >= 3; };
  QSignalSpy paginas(&b, &BotonPaginas::Pagina);
  const QImage reposo = b.Imagen().copy();

  Envia(b, QEvent::MouseMove, 10, 10);
  EXPECT_EQ(b.PunteroMostrado(), 12);
  EXPECT_EQ(b.cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_TRUE(b.toolTip().isEmpty());
  Envia(b, QEvent::MouseButtonPress, 10, 10);
  EXPECT_EQ(paginas.count(), 0);
  EXPECT_TRUE(Sonidos().empty());

  Envia(b, QEvent::MouseMove, 27, 10);  // between two keys
  EXPECT_EQ(b.PunteroMostrado(), 0);
  Envia(b, QEvent::MouseButtonPress, 27, 10);
  EXPECT_EQ(paginas.count(), 0);

  Envia(b, QEvent::MouseMove, 70, 10);
  EXPECT_EQ(b.PunteroMostrado(), 21);
  EXPECT_EQ(b.toolTip(), QStringLiteral(" Avanzar una página "));
  k.CursorActual = 99;  // moving to another active key changes only the tooltip
  Envia(b, QEvent::MouseMove, 100, 10);
  EXPECT_EQ(k.CursorActual, 99);
  EXPECT_EQ(b.toolTip(), QStringLiteral(" Ir al final "));

  QImage pulsada;
  QObject::connect(&b, &BotonPaginas::Pagina, [&] { pulsada = b.Imagen().copy(); });
  Envia(b, QEvent::MouseButtonPress, 100, 10);
  ASSERT_EQ(paginas.count(), 1);
  EXPECT_EQ(paginas.at(0).at(0).toInt(), 4);
  EXPECT_EQ(Sonidos(), (Registro{"toca 6", "toca 6"}));
  // Key 4 down while the window pages, the rest at rest; all at rest afterwards.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(pulsada.pixel(88 + x, 1 + y), k.BmpContr.pixel(88 + x, 121 + y));
  EXPECT_EQ(pulsada.pixel(5, 5), reposo.pixel(5, 5));
  EXPECT_EQ(b.Imagen(), reposo);
}

}  // namespace
}  // namespace tarvelo::prueba
