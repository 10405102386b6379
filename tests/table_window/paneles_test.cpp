// The Continue button, the game-data panel, the score on panel button 5 and the info
// box: their texts, places and the state they leave.
#include "table_window/mesa_fixture.h"
#include "window_kit/superficie.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace tarvelo::prueba {
namespace {

using Paneles = MesaFixture;

// The caption depends on flags and play numbers together. With the recorder on and the hand ended,
// play 9 after a last recorded play of 8 reads "Mano finalizada", but play 5 of those 8 names the
// player in turn. With the recorder off, the same 9 and 8 give plain "Continuar".
TEST_F(Paneles, ContinueCaptionSaysWhatAPressWillDo) {
  using Par = std::pair<QString, QString>;
  // Seats count from 1, so entry 0 is a filler here and in the control list.
  c.partida.NombreJugador = {"", "Oeste", "Norte", "Este", "Sur"};
  // Only seat 4 has control 1, which is why its turn reads "Sur" / "automático" while seat 1's
  // reads "Juega" / "Oeste".
  c.partida.ControlJugador = {0, 2, 2, 2, 1};
  const struct {
    bool terminada, grabadora, enJuego;
    int num, ultima, turno;
    Par texto;
  } casos[] = {
      {true, true, false, 9, 8, 4, {"   Mano", "finalizada"}},
      {true, false, false, 8, 8, 4, {"Continuar", ""}},
      {false, false, true, 3, 2, 4, {"Sur", "automático"}},
      {false, false, true, 3, 2, 1, {"Juega", "Oeste"}},
      {true, true, false, 5, 8, 2, {"Juega", "Norte"}},  // reviewing an ended hand
      {true, false, false, 9, 8, 2, {"Continuar", ""}},
      {false, false, false, 0, 0, 2, {"Continuar", ""}},
  };
  for (const auto& k : casos) {
    // The context outlives each round, so every input is set again or a case would inherit the one
    // before it.
    c.mesa.ManoTerminada = k.terminada;
    c.flujo.GrabadoraEncendida = k.grabadora;
    c.mesa.ManoEnJuego = k.enJuego;
    c.mesa.NumJugada = std::int16_t(k.num);
    c.mesa.UltimaJugadaGrabada = std::int16_t(k.ultima);
    c.mesa.JugadorTurno = std::int16_t(k.turno);
    EXPECT_EQ(TextoBotonContinuar(c), k.texto) << k.terminada << k.grabadora << k.enJuego << k.num;
  }
}

TEST_F(Paneles, DrawingTheContinueButtonWaitsForIt) {
  Prepara(800, 600);
  c.mesa.ManoEnJuego = true;
  c.mesa.JugadorTurno = 1;
  mesa->DibujaBotonContinuar(2);
  // Held by reference and read again after the second draw, so it has to follow the live surface;
  // a copy would still show the pressed face.
  const QImage& b = mesa->Pic_BotContinuar->Imagen();
  EXPECT_EQ(b.pixel(1, 1), mesa->Pic_BmpVario.pixel(189 + 1, 65 + 1));  // the pressed face
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
  EXPECT_FALSE(mesa->Pic_BotoneraContinuar->isHidden());
  EXPECT_FALSE(mesa->Pic_BotContinuar->isHidden());
  EXPECT_EQ(k.CursorActual, 21);
  c.flujo.GrabadoraEncendida = true;
  mesa->DibujaBotonContinuar(1);
  EXPECT_EQ(b.pixel(1, 1), mesa->Pic_BmpVario.pixel(102 + 1, 65 + 1));
  EXPECT_EQ(k.CursorActual, 12);
}

TEST_F(Paneles, NetworkClientLeavesTheContinueButtonDuringAHand) {
  Prepara(800, 600);
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 2;
  c.mesa.ManoEnJuego = true;
  // A deep copy is needed: a reference would compare the image with itself and pass whatever was
  // drawn.
  const QImage antes = mesa->Pic_BotContinuar->Imagen().copy();
  mesa->DibujaBotonContinuar(1);
  EXPECT_EQ(mesa->Pic_BotContinuar->Imagen(), antes);
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
  EXPECT_TRUE(mesa->Pic_BotoneraContinuar->isHidden());
  c.mesa.ManoEnJuego = false;  // between hands the client's button is drawn
  mesa->DibujaBotonContinuar(1);
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
}

TEST_F(Paneles, GameDataPanelPlacesTheTitleByTheMarks) {
  Prepara(800, 600);
  QLineEdit& t = *mesa->Paneles.Txt_DPTitulo;
  mesa->DibujaDatosPartida();
  EXPECT_TRUE(t.isHidden());
  // Tabs: slid out (left tab points right), button panel shown (right tab points right).
  const QImage& p = mesa->Pic_DatosPartida->Imagen();
  // Both tabs are checked by one pixel, 4 in and 13 down from their corner at y 9, against the
  // right-pointing picture at x 347.
  for (int x : {1, 221}) EXPECT_EQ(p.pixel(x + 4, 9 + 13), mesa->Pic_BmpVario.pixel(347 + 4, 13)) << x;

  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "202612121530";
  // The blanks fill the title to 30 bytes in UTF-8, where ñ takes two; the field must show it
  // trimmed at both ends.
  c.partida.TituloPartida = "  Liga de otoño" + std::string(14, ' ');
  mesa->DibujaDatosPartida();
  EXPECT_FALSE(t.isHidden());
  EXPECT_EQ(t.geometry(), QRect(11, 22, 210, 13));
  EXPECT_EQ(t.text(), QStringLiteral("Liga de otoño"));
  EXPECT_EQ(t.palette().color(QPalette::Base), QColor(0xC0, 0x60, 0x40));

  c.partida.TituloPartida = std::string(30, ' ');
  c.partida.PartidaImportada = true;
  // The blank title, the imported mark and the hidden button panel all take effect in one redraw:
  // the field rises from y 22 to 15 and changes its base colour, and the right tab takes the
  // picture at x 357.
  mesa->Estado.PanelBotonesOculto = true;
  mesa->DibujaDatosPartida();
  EXPECT_EQ(t.geometry(), QRect(11, 15, 210, 13));
  EXPECT_EQ(t.palette().color(QPalette::Base), QColor(0xCF, 0x71, 0x48));
  EXPECT_EQ(p.pixel(221 + 4, 9 + 13), mesa->Pic_BmpVario.pixel(357 + 4, 13));
}

TEST_F(Paneles, ScoreButtonSwitchesLayoutAbove99AndCountsFinishedHands) {
  Prepara(800, 600);
  Superficie& b = *mesa->Pic_Boton[5];
  // Counts pure blue in the button's top 26 rows. It reads the surface anew at each call, so it
  // tells the two layouts apart after each draw.
  auto azulesArriba = [&] {
    int n = 0;
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 48; ++x) n += b.Imagen().pixel(x, y) == qRgb(0, 0, 255);
    return n;
  };
  // Pairs: hand 1 won by pair 1 with 99, hand 2 by pair 2 with 99; hand 3 on the table.
  c.partida.SistemaAnotacion = 2;
  c.partida.ResultadosMano[1] = {1, 2, 1, 99};
  c.partida.ResultadosMano[2] = {2, 1, 2, 99};
  // Already recorded while the hand is being played, so its single point must stay out of the
  // total until the hand ends.
  c.partida.ResultadosMano[3] = {3, 2, 1, 1};
  c.partida.NumMano = 3;
  c.mesa.ManoEnJuego = true;
  mesa->DibujaMarcadorEnBoton();
  EXPECT_EQ(c.partida.TantosAcumulados[1], 99);
  EXPECT_EQ(c.partida.TantosAcumulados[2], 99);
  EXPECT_EQ(azulesArriba(), 0);  // "N   E" with the totals at the bottom
  c.mesa.ManoEnJuego = false;    // the third hand is over, its plays made: it counts
  c.mesa.NumJugada = 30;
  mesa->DibujaMarcadorEnBoton();
  // Each draw works the totals out afresh: 99 + 1 = 100, where adding to the stored 99 would give
  // 199. It is also the first total past the limit, so the layout changes.
  EXPECT_EQ(c.partida.TantosAcumulados[1], 100);
  EXPECT_GT(azulesArriba(), 0);  // "N:" / "E:" with each total on its line
}

TEST_F(Paneles, IndividualScoreSkipsInactiveSeatsAndLeavesSize9) {
  Prepara(800, 600);
  c.partida.ModoJuego = 2;
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};
  c.partida.SistemaAnotacion = 2;
  c.partida.ResultadosMano[1] = {1, 2, 0, 88};  // the inactive seat's old points
  c.partida.ResultadosMano[2] = {1, 4, 0, 7};
  c.partida.NumMano = 3;
  mesa->DibujaMarcadorEnBoton();
  Superficie& b = *mesa->Pic_Boton[5];
  // The first counter covers only x 15 to 29, y 0 to 10, where the 88 must not appear; the second
  // takes all other blue pixels, beside that area as well as below it.
  int arriba = 0, abajo = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (b.Imagen().pixel(x, y) == qRgb(0, 0, 255)) ++(y < 11 && x > 14 && x < 30 ? arriba : abajo);
  EXPECT_EQ(arriba, 0);
  EXPECT_GT(abajo, 0);
  // Drawing changes the surface's own font, so the state it leaves behind is checked too.
  EXPECT_EQ(b.Fuente.pixelSize(), FuenteKit(kFuenteSans, 9).pixelSize());
  EXPECT_FALSE(b.Fuente.bold());
}

TEST_F(Paneles, InfoTextWrapping) {
  const QString b20(20, QLatin1Char('x'));
  // The third case at 10 per line: "uno dos" fits in 7, adding "tres" would make 12, "tres cuatro"
  // 11 and "cuatro cinco" 12, so there are 4 lines. A CR LF pair counts as one break, and empty
  // text has no lines.
  const struct {
    QString texto;
    int porLinea, lineas;
  } casos[] = {
      {b20, 20, 1},                                          // exactly b characters, no blank
      {b20 + QStringLiteral("x"), 20, 2},                    // one more: hard break
      {QStringLiteral("uno dos tres cuatro cinco"), 10, 4},  // at the last blank that fits
      {QStringLiteral("a    \r\nb"), 20, 2},                 // a line break ends the line
      {QStringLiteral("ab\r\ncd\r\nef"), 27, 3},
      {QString(), 27, 0},
  };
  for (const auto& k : casos) EXPECT_EQ(CuentaLineasTextoInfo(k.texto, k.porLinea), k.lineas) << k.texto.toStdString();
  // The phrase is matched in capitals here and in small letters in the info box test; the two
  // blanks before it go as well.
  EXPECT_EQ(AcortaTextoInfo(QStringLiteral("Bien.  ORDEN DE PREFERENCIA: 1. 6-6")), QStringLiteral("Bien.Orden: 1. 6-6"));
}

TEST_F(Paneles, InfoBoxIsSizedAndPlacedBesideThePlayer) {
  Prepara(800, 600);
  c.mesa.JugadorTurno = 4;
  // The box is placed from these limits, so they must be worked out before any text is shown.
  mesa->CalculaDisposicionManos();
  const LimitesManos& l = mesa->Disposicion.Limites;
  QPlainTextEdit& caja = *mesa->Paneles.Tex_TextoInfo;

  std::string texto = "Buena jugada";
  mesa->MuestraTextoInfo(texto, 4);
  EXPECT_FALSE(caja.isHidden());
  // 12 characters of 7 pixels plus 4 make 88. A single line is 21 high, not the 18 that 14 per
  // line plus 4 would give.
  EXPECT_EQ(caja.size(), QSize(7 * 12 + 4, 21));
  // The box ends at YManoInf - 2, leaving one free row above the hand.
  EXPECT_EQ(caja.pos(), QPoint(mesa->Disposicion.CentroX - (7 * 12 + 4) / 2, l.YManoInf - 21 - 1));
  EXPECT_EQ(c.flujo.AnchoRect, 7 * 12 + 4);

  texto = std::string(20, 'x') + "\r\nPrefiere  orden de preferencia 6-6";
  mesa->MuestraTextoInfo(texto, 1);
  // The caller's string itself is shortened, so it must be a variable that can be changed.
  EXPECT_EQ(texto, std::string(20, 'x') + "\r\nPrefiereOrden 6-6");
  // 189 is 27 columns of 7 pixels; the first box's rule would give 144 for the longest line of 20.
  EXPECT_EQ(caja.size(), QSize(189, 14 * 2 + 4));
  EXPECT_EQ(caja.pos(), QPoint(l.XManoIzq + 2, mesa->Disposicion.CentroY - (14 * 2 + 4) / 2));

  // Near the Continue button the width stays within 140..301 before wrapping.
  texto = std::string(400, 'y');
  mesa->MuestraTextoInfo(texto, 5);
  const int ancho = std::clamp(mesa->Pic_BotoneraContinuar->x() - l.FinManoInf - 4, 140, 301);
  EXPECT_EQ(caja.width(), ancho);
  // Rounded up to whole lines: at width 301, 43 characters fit, so 400 take 10 lines and the box
  // is 144 high.
  EXPECT_EQ(caja.height(), 14 * ((400 + ancho / 7 - 1) / (ancho / 7)) + 4);
  EXPECT_EQ(caja.y(), mesa->Pic_BotoneraTutor->y() - 2 - caja.height());

  // A click hides it.
  QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  // The text widget takes its mouse events through its viewport, and sendEvent returns only after
  // delivery, so the result can be checked at once.
  QCoreApplication::sendEvent(caja.viewport(), &clic);
  EXPECT_TRUE(caja.isHidden());
}

}  // namespace
}  // namespace tarvelo::prueba
