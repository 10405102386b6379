// The two panels laid over the personalisation window: the tile colours (palette,
// strip, the seat chosen on the sample, the standard colours) and the table's
// background (three design types, twelve materials, the flat colour, the tinted half
// of the sample, the saturation, and the table rebuilt at the exit only when the
// choice changed). Pictures of both panels go to the output folder.
#include "personal_apoyo.h"

#include "table_window/lamina.h"
#include "window_kit/colores.h"
#include "window_kit/controles.h"

#include <QLabel>
#include <QPainter>

namespace tarvelo::prueba {
namespace {

class PanelesPersonal : public PersonalTest {
 protected:
  VentanaPersonal& AbreEnMesa() {
    c.ajustes.PantallaPersonal = 2;
    return Abre();
  }
  void AbreColores() { Pulsa(*ventana->Pic_Pulsador[87], 30, 10); }
  void AbreTapiz() { Pulsa(*ventana->Pic_Pulsador[75], 30, 10); }
  // A palette square's middle: block by blue, column by red, row by green.
  static QPoint Cuadro(int bloque, int fila, int columna) { return {48 * bloque + 8 * columna + 3, 8 * fila + 3}; }
  static QRgb Rgb(std::int32_t bgr) { return ColorDeBgr(bgr); }
};

TEST_F(PanelesPersonal, ColourPanelLayoutAndItsPalette) {
  VentanaPersonal& v = AbreEnMesa();
  v.show();
  AbreColores();
  ASSERT_FALSE(v.Pic_PanelCF->isHidden());
  EXPECT_EQ(v.Pic_PanelCF->geometry(), QRect(0, 0, 799, 571));
  EXPECT_EQ(v.Pic_CFColor->geometry(), QRect(52, 197, 311, 119));
  EXPECT_EQ(v.Pic_CFColSel->geometry(), QRect(10, 18, 292, 52));
  EXPECT_EQ(v.Pic_CFColMue->geometry(), QRect(10, 74, 292, 34));
  EXPECT_EQ(v.Pic_Pulsador[88]->geometry(), QRect(113, 372, 188, 23));
  EXPECT_EQ(v.Pic_CFMuestra->geometry(), QRect(378, 77, 367, 367));
  EXPECT_EQ(v.Pic_BotAyudaPanelCF->pos(), QPoint(34, 496));
  EXPECT_EQ(v.Pic_BotSalirPanelCF->pos(), QPoint(717, 496));
  EXPECT_EQ(v.JugadorEditado, 4);
  // The strip shows the table's flat colour until the first pick.
  EXPECT_EQ(v.Pic_CFColMue->Imagen().pixel(5, 5), Rgb(c.ajustes.ColorTapiz));
  const QImage& paleta = v.Pic_CFColSel->Imagen();
  for (int bloque = 0; bloque < 6; ++bloque)
    for (int fila = 0; fila < 6; ++fila)
      for (int columna = 0; columna < 6; ++columna) {
        const QPoint p = Cuadro(bloque, fila, columna);
        ASSERT_EQ(paleta.pixel(p), qRgb(255 - 51 * columna, 255 - 51 * fila, 255 - 51 * bloque))
            << bloque << fila << columna;
      }
  EXPECT_EQ(paleta.pixel(288, 10), ColorBGR(kGrisPanel).rgb());
  EXPECT_EQ(paleta.pixel(100, 48), ColorBGR(kGrisPanel).rgb());
  // The sample: the table as it is, the four seats' tiles in their colours, seat 4 framed.
  const QImage& muestra = v.Pic_CFMuestra->Imagen();
  EXPECT_EQ(muestra.pixel(300, 60), mesa->Pic_Marmol.pixel(300, 60));
  for (std::size_t i = 1; i <= 4; ++i)
    EXPECT_EQ(muestra.pixel(v.XFichaMuestra[i] + 25, v.YFichaMuestra[i] + 6), Rgb(c.ajustes.ColorJugador[i])) << i;
  EXPECT_EQ(muestra.pixel(140 - 10, 300 + 20), ColorBGR(kBlanco).rgb());
  Guarda(v, QStringLiteral("personal_colores.png"));
}

TEST_F(PanelesPersonal, PickingColoursAndSeats) {
  VentanaPersonal& v = AbreEnMesa();
  AbreColores();
  Olvida();
  const QPoint rojo = Cuadro(5, 5, 0);
  Pulsa(*v.Pic_CFColSel, rojo.x(), rojo.y());
  EXPECT_EQ(c.ajustes.ColorJugador[4], 0x0000FF);
  EXPECT_EQ(c.headless->De("TocaSonido").at(0).argumentos, (std::vector<std::string>{"0", "6"}));
  EXPECT_EQ(v.Pic_CFColMue->Imagen().pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(v.Pic_CFMuestra->Imagen().pixel(140 + 72, 300 + 6), qRgb(255, 0, 0));
  // The margin gives the palette's own grey.
  Pulsa(*v.Pic_CFColSel, 290, 50);
  EXPECT_EQ(c.ajustes.ColorJugador[4], 0xC0C0C0);

  // The edited seat's own tile gives no hand and takes no click.
  Envia(*v.Pic_CFMuestra, QEvent::MouseMove, 150, 310);
  EXPECT_EQ(v.JugadorApuntado, 0);
  EXPECT_EQ(v.Pic_CFMuestra->cursor().shape(), Qt::ArrowCursor);
  // Seat 1's tile: the hand, then chosen; the strip keeps the colour picked last.
  Envia(*v.Pic_CFMuestra, QEvent::MouseMove, 30, 170);
  EXPECT_EQ(v.JugadorApuntado, 1);
  EXPECT_EQ(v.Pic_CFMuestra->cursor().shape(), Qt::BitmapCursor);
  Olvida();
  Pulsa(*v.Pic_CFMuestra, 30, 170);
  EXPECT_EQ(v.JugadorEditado, 1);
  EXPECT_EQ(c.headless->De("TocaSonido").at(0).argumentos, (std::vector<std::string>{"1", "7"}));
  EXPECT_EQ(v.Pic_CFColMue->Imagen().pixel(5, 5), ColorBGR(kGrisPanel).rgb());
  EXPECT_EQ(v.Pic_CFMuestra->Imagen().pixel(20 - 10, 160 + 20), ColorBGR(kBlanco).rgb());
  Envia(*v.Pic_CFMuestra, QEvent::MouseMove, 300, 5);
  EXPECT_EQ(v.Pic_CFMuestra->cursor().shape(), Qt::ArrowCursor);

  // A white or a black pick fills the faces as well.
  for (auto [bloque, fila, columna, color] :
       {std::tuple{0, 0, 0, qRgb(255, 255, 255)}, std::tuple{5, 5, 5, qRgb(0, 0, 0)}}) {
    const QPoint p = Cuadro(bloque, fila, columna);
    Pulsa(*v.Pic_CFColSel, p.x(), p.y());
    EXPECT_EQ(v.Pic_CFMuestra->Imagen().pixel(20 + 25, 160 + 6), color);
    EXPECT_EQ(v.Pic_CFMuestra->Imagen().pixel(20 + 72, 160 + 6), color);
  }
  EXPECT_EQ(c.ajustes.ColorJugador[1], 0);
  Guarda(v, QStringLiteral("personal_colores_negro.png"));

  // The standard colours.
  Pulsa(*v.Pic_Pulsador[88], 30, 10);
  EXPECT_EQ(c.ajustes.ColorJugador, (std::array<std::int32_t, 5>{0, 0xFFFF80, 0x5050FF, 0x80FF80, 0x80FFFF}));
  EXPECT_EQ(v.Pic_CFMuestra->Imagen().pixel(20 + 25, 160 + 6), Rgb(0xFFFF80));
}

TEST_F(PanelesPersonal, LeavingTheColourPanelRedrawsTheTableOnlyWhileColouring) {
  VentanaPersonal& v = AbreEnMesa();
  for (bool colorear : {false, true}) {
    c.ajustes.ColorearFichas = colorear;
    AbreColores();
    Olvida();
    Pulsa(*v.Pic_BotAyudaPanelCF, 24, 24);
    EXPECT_EQ(registro, (Registro{"ayuda 2143"}));
    PulsaBoton(*v.Pic_BotSalirPanelCF);
    EXPECT_TRUE(v.Pic_PanelCF->isHidden());
    EXPECT_EQ(Cuenta("RedibujaMesa"), colorear ? 1 : 0);
  }
  // Reopened while the window stays open, the panel keeps the seat edited.
  AbreColores();
  Pulsa(*v.Pic_CFMuestra, 30, 170);  // no move over it yet: nothing pointed at
  EXPECT_EQ(v.JugadorEditado, 4);
  Envia(*v.Pic_CFMuestra, QEvent::MouseMove, 260, 170);
  Pulsa(*v.Pic_CFMuestra, 260, 170);
  PulsaBoton(*v.Pic_BotSalirPanelCF);
  AbreColores();
  EXPECT_EQ(v.JugadorEditado, 3);
}

TEST_F(PanelesPersonal, BackgroundPanelLaysOutEachDesignType) {
  struct Caso {
    int tipo;
    int muestraY;
    bool materiales;
    int materialesY;
    bool colores;
    int coloresY;
  };
  const Caso casos[] = {{1, 174, false, 0, true, 230}, {2, 174, true, 225, false, 0}, {3, 152, true, 147, true, 318}};
  c.ajustes.TipoTapiz = 1;
  VentanaPersonal& v = AbreEnMesa();
  v.show();
  AbreTapiz();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    ASSERT_EQ(c.ajustes.TipoTapiz, caso.tipo);
    EXPECT_FALSE(v.Pic_PanelTapiz->isHidden());
    EXPECT_EQ(v.Pic_Selector[27]->geometry(), QRect(275, 70, 250, 38));
    EXPECT_EQ(v.Pic_TapMuestra->geometry(), QRect(465, caso.muestraY, 240, 240));
    EXPECT_EQ(v.Pic_TapTextura->isHidden(), !caso.materiales);
    if (caso.materiales) {
      EXPECT_EQ(v.Pic_TapTextura->geometry(), QRect(95, caso.materialesY, 311, 131));
    }
    EXPECT_EQ(v.Pic_TapColor->isHidden(), !caso.colores);
    if (caso.colores) {
      EXPECT_EQ(v.Pic_TapColor->geometry(), QRect(95, caso.coloresY, 311, 119));
    }
    EXPECT_EQ(v.Pic_Potenciometro[98]->isHidden(), caso.tipo != 3);
    EXPECT_EQ(v.Lab_Original->isHidden(), caso.tipo != 3);
    EXPECT_EQ(v.Lab_Matizada->isHidden(), caso.tipo != 3);
    EXPECT_TRUE(v.Pic_Progreso->isHidden());
    if (caso.tipo == 3) {
      EXPECT_EQ(v.Pic_Potenciometro[98]->pos(), QPoint(519, 420));
      EXPECT_EQ(v.Lab_Original->pos(), QPoint(468, 136));
      EXPECT_EQ(v.Lab_Matizada->pos(), QPoint(620, 393));
      EXPECT_EQ(v.Lab_Original->text(), QStringLiteral("Material original"));
      EXPECT_EQ(v.Lab_Matizada->text(), QStringLiteral("Material matizado"));
    }
    Guarda(v, QStringLiteral("personal_tapiz_%1.png").arg(caso.tipo));
    Pulsa(*v.Pic_Selector[27], 10, 20);
  }
  EXPECT_EQ(c.ajustes.TipoTapiz, 1);
}

TEST_F(PanelesPersonal, TwelveMaterialsToChooseFrom) {
  c.ajustes.TipoTapiz = 2;
  c.ajustes.TexturaTapiz = 0;
  VentanaPersonal& v = AbreEnMesa();
  AbreTapiz();
  for (int i = 0; i < 12; ++i) {
    ControlPersonal& t = *v.Pic_TapTex[std::size_t(i)];
    EXPECT_EQ(t.geometry(), QRect((i % 6) * 47 + 5, (i / 6) * 47 + 5, 42, 42)) << i;
    EXPECT_EQ(t.Imagen().pixel(20, 20), mesa->Ima_TexturaMesa[std::size_t(i)].pixel(20, 20)) << i;
  }
  EXPECT_EQ(v.Rec_MarcaTip->geometry(), QRect(3, 3, 46, 46));
  // The chosen one: only the pointer.
  Olvida();
  Envia(*v.Pic_TapTex[0], QEvent::MouseMove, 5, 5);
  EXPECT_EQ(v.Pic_TapTex[0]->cursor().shape(), Qt::ArrowCursor);
  Pulsa(*v.Pic_TapTex[0], 5, 5);
  EXPECT_EQ(Cuenta("TocaSonido"), 0);
  // The twelfth: the hand, the click, the marker and the sample.
  Envia(*v.Pic_TapTex[11], QEvent::MouseMove, 5, 5);
  EXPECT_EQ(v.Pic_TapTex[11]->cursor().shape(), Qt::BitmapCursor);
  Pulsa(*v.Pic_TapTex[11], 5, 5);
  EXPECT_EQ(c.ajustes.TexturaTapiz, 11);
  EXPECT_EQ(Cuenta("TocaSonido"), 1);
  EXPECT_EQ(v.Pic_TapTex[11]->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(v.Rec_MarcaTip->pos(), QPoint(5 * 47 + 3, 47 + 3));
  EXPECT_EQ(v.Pic_TapMuestra->Imagen().pixel(30, 30), mesa->Ima_TexturaMesa[11].pixel(30, 30));
}

TEST_F(PanelesPersonal, AMaterialNumberOutOfRangeShowsTheDefaultMaterial) {
  auto trozo = [](const QImage& i, int lado) { return i.copy(8, 8, lado, lado).convertToFormat(QImage::Format_RGB32); };
  const QImage& material = mesa->Ima_TexturaMesa[1];
  for (int n : {-1, 12, 99}) {
    SCOPED_TRACE(n);
    ventana.reset();
    c.ajustes.TipoTapiz = 2;
    c.ajustes.TexturaTapiz = std::int16_t(n);
    VentanaPersonal& v = AbreEnMesa();
    AbreTapiz();
    EXPECT_EQ(v.Rec_MarcaTip->pos(), QPoint(47 + 3, 3));
    EXPECT_TRUE(trozo(v.Pic_TapMuestra->Imagen(), 50) == trozo(material, 50));
    mesa->PreparaTapizMesa();  // the table's own background
    EXPECT_TRUE(trozo(mesa->Pic_Marmol, 400) == trozo(material, 400));
  }
}

TEST_F(PanelesPersonal, FlatColourAndTheTintedHalfOfTheSample) {
  c.ajustes.TipoTapiz = 1;
  VentanaPersonal& v = AbreEnMesa();
  AbreTapiz();
  const QPoint rojo = Cuadro(5, 5, 0);
  Pulsa(*v.Pic_TapColSel, rojo.x(), rojo.y());
  EXPECT_EQ(c.ajustes.ColorTapiz, 0x0000FF);
  EXPECT_EQ(v.Pic_TapColMue->Imagen().pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(v.Pic_TapMuestra->Imagen().pixel(30, 30), qRgb(255, 0, 0));
  // The tile on the sample, its pips 4 and 6, not coloured.
  EXPECT_EQ(v.Pic_TapMuestra->Imagen().pixel(70 + 25, 97 + 6), qRgb(255, 255, 255));

  // Tinted material: the lower-right half only; the slider sets how strongly.
  Pulsa(*v.Pic_Selector[27], 10, 20);
  Pulsa(*v.Pic_Selector[27], 10, 20);
  ASSERT_EQ(c.ajustes.TipoTapiz, 3);
  c.ajustes.SaturacionColor = 50;
  ControlPersonal& s = *v.Pic_Potenciometro[98];
  Envia(s, QEvent::MouseMove, 2, 2);
  Envia(s, QEvent::MouseMove, 50 + 8 + 6, 25);
  Envia(s, QEvent::MouseButtonPress, 50 + 8 + 6, 25);
  Envia(s, QEvent::MouseMove, 100 + 8 + 6, 25);
  Envia(s, QEvent::MouseMove, 100 + 8 + 9, 25);
  Envia(s, QEvent::MouseButtonRelease, 100 + 8 + 9, 25);
  EXPECT_EQ(c.ajustes.SaturacionColor, 100);
  const QImage& m = v.Pic_TapMuestra->Imagen();
  const QImage& material = mesa->Ima_TexturaMesa[std::size_t(c.ajustes.TexturaTapiz)];
  EXPECT_EQ(m.pixel(230, 230), qRgb(255, 0, 0));
  EXPECT_EQ(m.pixel(200, 60), qRgb(255, 0, 0));  // y >= 239 - x
  EXPECT_EQ(m.pixel(10, 10), material.pixel(10, 10));
  EXPECT_EQ(m.pixel(60, 170), material.pixel(60, 170));  // just above the diagonal
  Guarda(v, QStringLiteral("personal_tapiz_matizado.png"));
}

// The table is rebuilt at the panel's exit only when the choice changed since the
// panel opened (the design type since the window opened).
TEST_F(PanelesPersonal, LeavingTheBackgroundPanelRebuildsOnlyAChangedTable) {
  struct Caso {
    const char* que;
    std::function<void(VentanaPersonal&)> cambia;
    bool reconstruye;
  };
  auto tipo = [](VentanaPersonal& v) { Envia(*v.Pic_Selector[27], QEvent::MouseButtonPress, 10, 20); };
  const Caso casos[] = {
      {"nothing", [](VentanaPersonal&) {}, false},
      {"colour", [](VentanaPersonal& v) { Pulsa(*v.Pic_TapColSel, 3, 3); }, true},
      {"material", [](VentanaPersonal& v) { Pulsa(*v.Pic_TapTex[4], 5, 5); }, true},
      {"saturation alone", [](VentanaPersonal&) {}, true},
      {"type there and back", [&](VentanaPersonal& v) { tipo(v), tipo(v), tipo(v); }, false},
      {"type", [&](VentanaPersonal& v) { tipo(v); }, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    ventana.reset();
    c.ajustes.TipoTapiz = 3;
    c.ajustes.TexturaTapiz = 2;
    c.ajustes.ColorTapiz = 0x206020;
    c.ajustes.SaturacionColor = 40;
    VentanaPersonal& v = AbreEnMesa();
    AbreTapiz();
    caso.cambia(v);
    if (std::string(caso.que) == "saturation alone") c.ajustes.SaturacionColor = 60;
    Olvida();
    PulsaBoton(*v.Pic_BotSalirPanelTapiz);
    EXPECT_TRUE(v.Pic_PanelTapiz->isHidden());
    EXPECT_EQ(Cuenta("RedibujaMesa"), caso.reconstruye ? 1 : 0);
    EXPECT_EQ(c.headless->De("TocaSonido").at(0).argumentos, (std::vector<std::string>{"0", "9"}));
  }
  // The type is compared with the window's opening: a later visit without a change rebuilds again.
  AbreTapiz();
  Olvida();
  PulsaBoton(*ventana->Pic_BotSalirPanelTapiz);
  EXPECT_EQ(Cuenta("RedibujaMesa"), 1);
}

TEST_F(PanelesPersonal, RebuildingShowsItsProgressAndTheNewTable) {
  mesa->show();
  c.ajustes.TipoTapiz = 1;
  VentanaPersonal& v = AbreEnMesa();
  AbreTapiz();
  Pulsa(*v.Pic_Selector[27], 10, 20);
  Pulsa(*v.Pic_Selector[27], 10, 20);
  ASSERT_EQ(c.ajustes.TipoTapiz, 3);
  c.ajustes.SaturacionColor = 100;
  const QPoint rojo = Cuadro(5, 5, 0);
  Pulsa(*v.Pic_TapColSel, rojo.x(), rojo.y());
  PulsaBoton(*v.Pic_BotSalirPanelTapiz);
  EXPECT_EQ(v.Pic_Progreso->geometry(), QRect(228, 509, 341, 50));
  // Its caption whole on the box's top edge: as much of the caption's blue as the caption
  // set on a strip wide enough for anything, none of it at the box's sides.
  const QString titulo = QStringLiteral(" Matizando el material de la mesa de juego  ");
  const auto azul = [](const QImage& img, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 14; ++y)
      for (int x = x0; x <= x1; ++x) n += img.pixel(x, y) == Rgb(kAzulOscuro);
    return n;
  };
  QImage entero(1000, 14, QImage::Format_RGB32);
  entero.fill(Qt::white);
  {
    QPainter p(&entero);
    p.setFont(v.Pic_Progreso->Fuente);
    p.setPen(QColor(Rgb(kAzulOscuro)));
    p.drawText(0, QFontMetrics(v.Pic_Progreso->Fuente).ascent(), titulo);
  }
  const QImage& progreso = v.Pic_Progreso->Imagen();
  EXPECT_EQ(azul(progreso, 0, 340), azul(entero, 0, 999));
  EXPECT_EQ(azul(progreso, 0, 2) + azul(progreso, 338, 340), 0);
  // The last step of the bar drawn: blue from x 21, the box's grey beyond the bar.
  EXPECT_EQ(v.Pic_Progreso->Imagen().pixel(25, 30), qRgb(0, 0, 255));
  EXPECT_EQ(mesa->Pic_Marmol.pixel(700, 600), qRgb(255, 0, 0));
  // The direction picture is drawn again on the page under the panel.
  EXPECT_EQ(v.Fondo->Imagen().pixel(595 + 60, 217 + 85), v.Pic_BmpSentido.pixel(130 + 60, 85));
  mesa->hide();
}

}  // namespace
}  // namespace tarvelo::prueba
