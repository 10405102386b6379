/*
 * Checks the painted push buttons and switches, and what a click does to them, by comparing pixels
 * with cells of the sheet `k.BmpContr` and by sending mouse events. Sounds, stops and sleeps land
 * in the shared log `registro`, while elapsed time comes from the fake clock, which moves one
 * millisecond at every reading. Entries pile up in the log, so it is cleared before a second step
 * is compared with it. Times are taken from `ahora` directly, which does not move the clock.
 */
#include "kit_fixture.h"
#include "window_kit/paginas.h"

#include <QSignalSpy>
#include <QTest>

namespace tarvelo::prueba {
namespace {

using ControlesTest = KitTest;

TEST_F(ControlesTest, PushButtonIsCutFromTheSheetAtItsWidth) {
  // Widget 0 has no caption, so every pixel comes from the sheet.
  const struct {
    int ancho;
    bool pulsado;
  } casos[] = {{66, false}, {66, true}, {200, false}, {200, true}, {131, false}};
  for (const auto& c : casos) {
    Superficie b;
    b.resize(c.ancho, 23);
    DibujaPulsador(k, b, 0, c.pulsado, false);
    // The pressed face lies on sheet rows 70 to 92, the released one on rows 46 to 68.
    const int fila = c.pulsado ? 70 : 46;
    const QImage& im = b.Imagen();
    for (int x = 0; x < c.ancho; ++x) {
      int origen;
      // The last two columns come from sheet columns 129 and 130 at every width. At 200, columns 0
      // to 26 are copied straight, 27 to 197 repeat column 127, and 198 and 199 are the edge. At
      // 66, columns 0 to 63 are copied straight and the edge follows at once.
      if (x >= c.ancho - 2) origen = 129 + (x - (c.ancho - 2));
      else if (c.ancho > 131 && x >= 27) origen = 127;
      else origen = x;
      for (int y = 0; y < 23; ++y)
        ASSERT_EQ(im.pixel(x, y), k.BmpContr.pixel(origen, fila + y)) << c.ancho << " x " << x << " y " << y;
    }
  }
}

TEST_F(ControlesTest, PushButtonClicksAndPausesAsItGoesDownAndUp) {
  Superficie b;
  b.resize(130, 23);
  const std::uint32_t antes = reloj_->ahora;
  DibujaPulsador(k, b, 74, true, true);
  EXPECT_EQ(registro, (Registro{"para", "toca 6", "duerme 20"}));
  // The log shows a single sleep of 20, so the rest of this time has to come from repeated clock
  // readings, one millisecond each.
  EXPECT_GE(reloj_->ahora - antes, 20u + 211u);  // the click, then 210 units at speed 50
  EXPECT_EQ(k.CursorActual, 21);
  EXPECT_EQ(b.cursor().shape(), Qt::BitmapCursor);

  registro.clear();
  const std::uint32_t arriba = reloj_->ahora;
  DibujaPulsador(k, b, 74, false, true);
  EXPECT_EQ(registro, (Registro{"para", "toca 7", "duerme 20"}));
  // The equality is exact: a single clock reading on the way up would already make it 21.
  EXPECT_EQ(reloj_->ahora - arriba, 20u);  // only the click's length, no pause

  registro.clear();
  k.VelocidadJuego = 100;
  const std::uint32_t rapido = reloj_->ahora;
  DibujaPulsador(k, b, 74, true, true);
  EXPECT_EQ(Sonidos(), (Registro{"toca 6"}));
  // The two spare milliseconds leave room for two clock readings.
  EXPECT_LE(reloj_->ahora - rapido, 20u + 2u);  // the pause vanishes, the click stays
}

TEST_F(ControlesTest, SilentReleasedButtonNeitherClicksNorWaits) {
  Superficie b;
  b.resize(88, 23);
  const std::uint32_t antes = reloj_->ahora;
  DibujaPulsador(k, b, 90, false, false, 1);
  // An empty log also rules out a "para", so a silent draw does not touch the loudspeaker.
  EXPECT_TRUE(registro.empty());
  EXPECT_EQ(reloj_->ahora, antes);
}

// Spacing between letters, read back from the blue copy: the gap between the
// first two letters' blue pixels less the gap their own shapes leave.
TEST_F(ControlesTest, CaptionIsCentredWithSpacingClampedToSix) {
  for (int ancho : {66, 300}) {
    Superficie b;
    b.resize(ancho, 23);
    b.Fuente = FuenteKit(kFuenteSans, 8, true);
    b.ColorFondo = Qt::black;
    b.Borra();
    EscribeEspaciado(b, QStringLiteral("II"));
    std::vector<int> columnas;
    for (int x = 0; x < ancho; ++x)
      for (int y = 0; y < 23; ++y)
        if (QColor(b.Imagen().pixel(x, y)) == ColorBGR(kAzul)) {
          // Leaving the column at its first blue pixel stores each column once, in rising order,
          // which the search below relies on.
          columnas.push_back(x);
          break;
        }
    ASSERT_FALSE(columnas.empty());
    const int anchoI = b.AnchoTexto(QStringLiteral("I"));
    // With a letter 3 wide on the 66 button, (66 - 6) / 5 = 12 is cut down to 6.
    const int esperado = std::clamp((ancho - 2 * anchoI) / 5, 0, 6);
    // Two bars of "I", one letter width plus the spacing apart.
    int segunda = columnas.front();
    for (int c : columnas)
      if (c > columnas.front() + 1) {
        // A stem may be two columns thick, so the neighbour of the first column is skipped: blue
        // at 29, 30 and 38 gives 38. If no second letter is found the distance stays 0 and the
        // check fails.
        segunda = c;
        break;
      }
    EXPECT_EQ(segunda - columnas.front(), anchoI + esperado) << ancho;
    const int centro = (columnas.front() + columnas.back()) / 2;
    EXPECT_NEAR(centro, ancho / 2, 2) << ancho;
  }
}

TEST_F(ControlesTest, LongCaptionGetsNoSpacing) {
  Superficie b;
  b.resize(66, 23);
  b.Fuente = FuenteKit(kFuenteSans, 8, true);
  b.ColorFondo = Qt::black;
  b.Borra();
  EscribeEspaciado(b, QStringLiteral("Conclusiones"));
  // Letters wider than the button: spacing 0 and the blue copy one pixel right of the white.
  QRect blanco, azul;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 66; ++x) {
      const QColor c(b.Imagen().pixel(x, y));
      // A null QRect united with a pixel becomes that pixel, so each rectangle grows into the
      // bounding box of its colour.
      if (c == ColorBGR(kAzul)) azul |= QRect(x, y, 1, 1);
      if (c == ColorBGR(kBlanco)) blanco |= QRect(x, y, 1, 1);
    }
  EXPECT_EQ(azul.top(), blanco.top() + 1);
}

TEST_F(ControlesTest, SwitchShowsItsLampAndCaption) {
  k.TituloControl[51] = QString::fromUtf8("Sonidos de la aplicación");  // start-up fills the captions
  Superficie p;
  p.resize(220, 23);
  for (bool valor : {false, true}) {
    DibujaBuleano(k, p, 51, valor);
    EXPECT_EQ(p.Imagen().copy(4, 3, 17, 17), k.BmpContr.copy(valor ? 120 : 102, 24, 17, 17)) << valor;
    EXPECT_EQ(QColor(p.Imagen().pixel(0, 0)), ColorBGR(kBlanco));
    EXPECT_EQ(k.CursorActual, 21);
  }
  // The loop ended with the switch on, so drawing it on again must give the same picture, with
  // nothing building up from one paint to the next.
  const QImage una = p.Imagen().copy();
  DibujaBuleano(k, p, 51, true);
  EXPECT_EQ(p.Imagen(), una);
  bool azulTrasLampara = false;
  // The lamp covers columns 4 to 20; starting at 25 means that only the caption can supply the
  // dark blue.
  for (int x = 25; x < 220 && !azulTrasLampara; ++x)
    for (int y = 5; y < 20; ++y)
      if (QColor(p.Imagen().pixel(x, y)) == ColorBGR(kAzulOscuro)) azulTrasLampara = true;
  EXPECT_TRUE(azulTrasLampara);
}

TEST_F(ControlesTest, ClickOnAButtonRunsItsActionBetweenTheClicks) {
  Pulsador b(k, 74);
  b.resize(130, 23);
  b.Dibuja();
  b.show();
  // The "toca" prefix gets this entry through the filter in Sonidos(), which puts the action in
  // order among the clicks.
  QObject::connect(&b, &Pulsador::Accion, [this] { registro.push_back("toca accion"); });
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(Sonidos(), (Registro{"toca 6", "toca accion", "toca 7"}));
}

TEST_F(ControlesTest, ClickOnASwitchFlipsItsValue) {
  Buleano sw(k, 51, true);
  sw.resize(220, 23);
  sw.FijaValor(true);
  sw.show();
  QSignalSpy cambios(&sw, &Buleano::Cambiado);
  QTest::mouseClick(&sw, Qt::LeftButton);
  EXPECT_FALSE(sw.Valor());
  ASSERT_EQ(cambios.count(), 1);
  EXPECT_FALSE(cambios.at(0).at(0).toBool());
  EXPECT_EQ(sw.Imagen().copy(4, 3, 17, 17), k.BmpContr.copy(102, 24, 17, 17));
  // A switch sounds on the press only; a push button would add "toca 7" on release.
  EXPECT_EQ(Sonidos(), (Registro{"toca 6"}));
  QTest::mouseClick(&sw, Qt::LeftButton);
  EXPECT_TRUE(sw.Valor());
}

TEST_F(ControlesTest, ADoubleClickIsOnePress) {
  // Each control counts what its press does.
  Superficie s;
  int pulsados = 0;
  QObject::connect(&s, &Superficie::Pulsado, [&] { ++pulsados; });
  Pulsador b(k, 74);
  b.resize(130, 23);
  QSignalSpy acciones(&b, &Pulsador::Accion);
  Buleano sw(k, 51, true);
  sw.resize(220, 23);
  QSignalSpy cambios(&sw, &Buleano::Cambiado);
  BotonPaginas pag(k);
  pag.PuedeActuar = [](int) { return true; };
  QSignalSpy paginas(&pag, &BotonPaginas::Pagina);
  Envia(pag, QEvent::MouseMove, 70, 10);

  // Qt's default double-click handler calls the press handler again, so a widget that leaves it in
  // place would count two presses here.
  DobleClic(s, 5, 5);
  DobleClic(b, 10, 10);
  DobleClic(sw, 10, 10);
  DobleClic(pag, 70, 10);
  EXPECT_EQ(pulsados, 1);
  EXPECT_EQ(acciones.count(), 1);
  EXPECT_EQ(cambios.count(), 1);
  // A second flip would have brought the switch back to its starting value.
  EXPECT_FALSE(sw.Valor());
  EXPECT_EQ(paginas.count(), 1);
}

}  // namespace
}  // namespace tarvelo::prueba
