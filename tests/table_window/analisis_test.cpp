// The analysis window: the automatic placement case by case, the rule of visibility, the
// layout at two sizes, minimising and maximising, closing, the position button, the
// title-bar drag and the edge handles, the section boxes with the re-analysis, and the
// jumps to the sections of the text.
#include "juego_raton_fixture.h"

#include "engine/texto1252.h"
#include "table_window/analisis.h"
#include "table_window/disposicion.h"
#include "table_window/mesa_fixture.h"

#include "window_kit/controles.h"

#include <QCheckBox>
#include <QTextBlock>
#include <QPlainTextEdit>

namespace tarvelo::prueba {
namespace {

// A 1024 x 768 table: hands at x 69 and 865, y 69 and 670, centre (467, 384).
DatosPosicionAnalisis Tabla() {
  // Every value the placement depends on is set here, so each case below changes just the fields
  // it is about. The arm arrays stay at their defaults until a case fills them.
  DatosPosicionAnalisis d;
  d.PantallaAncha = true;
  d.Limites.XManoIzq = 69;
  d.Limites.XManoDer = 865;
  d.Limites.YManoSup = 69;
  d.Limites.YManoInf = 670;
  d.CentroX = 467;
  d.CentroY = 384;
  // A play past the first, for the cases where the ends of the two arms limit the candidates.
  // Cases about the opening play set it to 1 and give no arms.
  d.NumJugada = 9;
  // Unlike any computed candidate, so getting it back shows that the current rectangle was
  // returned untouched.
  d.Actual = {50, 50, 320, 240};
  return d;
}

// One row of the placement table: prepara alters a fresh Tabla(), and nombre is printed when the
// result differs from esperado, given as left, top, width and height.
struct CasoPosicion {
  const char* nombre;
  std::function<void(DatosPosicionAnalisis&)> prepara;
  Rectangulo esperado;
};

// With seat 1 or 3 leading, the candidates are an upper and a lower half, bounded by arm 1 and arm
// 2. With seat 4 leading, arm 1 bounds the right half and arm 2 the left. The arm arrays are
// indexed from 1, hence the 0 in front. Directions are 1 left, 2 up, 3 right and 4 down.
TEST(PosicionAnalisis, CandidatesBesideTheChain) {
  // The first row shows the margins: left 69 + 2 = 71, top 384 + 3 = 387, width 865 - 1 - 71 = 793
  // and height 670 - 1 - 387 = 282. The upper half would be just 216 high.
  const CasoPosicion casos[] = {
      {"side leader, first play: the larger lower half", [](auto& d) { d.JugadorSalida = 1; d.NumJugada = 1; },
       {71, 387, 793, 282}},
      {"side leader, equal halves: the first, upper one",
       [](auto& d) {
         d.JugadorSalida = 3;
         d.NumJugada = 1;
         // This centre makes the halves equal: the lower runs from 420 to 669, 249 high, and the
         // upper from 71 to 320, also 249. A tie must keep the first candidate.
         d.CentroY = 417;
       },
       {71, 71, 793, 249}},
      {"side leader: arm 2 going right with its arrow, narrower than 332",
       [](auto& d) {
         d.JugadorSalida = 3;
         d.DireccionExtremo = {0, 1, 3};
         // Arm 2 ends at 600 and, with its arrow, pushes the left edge to 634. That leaves 230 up
         // to the right edge at 864, so the rectangle grows leftwards by 102 to reach the minimum
         // width of 332, and starts at 532.
         d.XExtremo = {0, 300, 600};
         d.FlechaIzqVisible = true;
       },
       {634 - 102, 387, 332, 282}},
      {"side leader: arm 1 going left with its arrow; arm 2 going up past 10 tiles is out",
       [](auto& d) {
         d.JugadorSalida = 1;
         d.DireccionExtremo = {0, 1, 2};
         // Arm 1 ends at 700 and, with its arrow, holds the right edge at 667: 667 - 71 = 596
         // wide.
         d.XExtremo = {0, 700, 0};
         d.FlechaDerVisible = true;
         d.FichasRama = {0, 3, 11};
       },
       {71, 71, 596, 216}},
      {"side leader: ten tiles on arm 1 do not eliminate it",
       [](auto& d) {
         d.JugadorSalida = 1;
         d.DireccionExtremo = {0, 3, 4};
         // Arm 2 going down from 100 moves the left edge to 175, 75 further on, and leaves 864 -
         // 175 = 689.
         d.XExtremo = {0, 0, 100};
         d.FichasRama = {0, 10, 2};
       },
       {175, 387, 689, 282}},
      {"side leader: more than ten on arm 1 eliminates the upper half",
       [](auto& d) {
         d.JugadorSalida = 1;
         d.DireccionExtremo = {0, 3, 4};
         // The left edge becomes 700 + 75 = 775, with 89 left up to 864. Widening to 332 takes 243
         // more on the left, so the rectangle starts at 532.
         d.XExtremo = {0, 0, 700};
         d.FichasRama = {0, 11, 2};
       },
       {775 - 243, 387, 332, 282}},
      {"top leader, wide screen, equal halves: the left one",
       [](auto& d) { d.JugadorSalida = 2; d.NumJugada = 1; }, {71, 71, 347, 598}},
      {"bottom leader: arm 2 going down with its arrow, arm 1 going up with its arrow",
       [](auto& d) {
         d.JugadorSalida = 4;
         d.DireccionExtremo = {0, 2, 4};
         // Arm 1 going up from 300, with its arrow, closes the right half at 265: 265 - 71 = 194
         // high. Arm 2 going down from 500 leaves less than that under it in the left half.
         d.YExtremo = {0, 300, 500};
         d.FlechaDerVisible = true;
         d.FlechaIzqVisible = true;
       },
       {517, 71, 347, 194}},
      {"bottom leader: arm 1 going right, arm 2 going left",
       [](auto& d) {
         d.JugadorSalida = 4;
         d.DireccionExtremo = {0, 3, 1};
         // Arm 2 turned left at height 300, so the left half begins 75 lower, at 375, and has 669
         // - 375 = 294. The space above arm 1 in the right half is smaller.
         d.YExtremo = {0, 300, 300};
       },
       {71, 375, 347, 294}},
      {"top leader: both halves eliminated, the minimum height",
       [](auto& d) {
         d.JugadorSalida = 2;
         d.DireccionExtremo = {0, 4, 3};
         // Both arms are past ten tiles, so neither half qualifies. The result falls back to the
         // left half's place at the top, with the minimum height of 130.
         d.FichasRama = {0, 12, 11};
       },
       {71, 71, 347, 130}},
      {"narrow screen: the right half a pixel wider, raised to 332",
       [](auto& d) {
         d.PantallaAncha = false;
         d.Limites.XManoDer = 641;
         d.Limites.YManoInf = 520;
         // On the narrow table the right half starts at 355 + 37 = 392 and ends at 641, 249 wide.
         // Reaching 332 takes 83 more on the left, down to 309, while the right edge stays where
         // it was.
         d.CentroX = 355;
         d.CentroY = 300;
         d.JugadorSalida = 2;
         d.NumJugada = 1;
       },
       {392 - 83, 71, 332, 448}},
      {"no leader yet: the rectangle as it stands", [](auto& d) { d.JugadorSalida = 0; }, {50, 50, 320, 240}},
  };
  for (const CasoPosicion& caso : casos) {
    // Built anew for each row, so no change made by one prepara reaches the next.
    DatosPosicionAnalisis d = Tabla();
    caso.prepara(d);
    EXPECT_EQ(PosicionAutomaticaAnalisis(d), caso.esperado) << caso.nombre;
  }
  // The left edge never goes below 0 when a narrow candidate is widened.
  DatosPosicionAnalisis d = Tabla();
  // The hands are so close that a candidate between 10 and 110 has at most 100 pixels. Widening it
  // to 332 would put its left edge at -222, hence the stop at 0.
  d.JugadorSalida = 1;
  d.Limites.XManoIzq = 8;
  d.Limites.XManoDer = 111;
  EXPECT_EQ(PosicionAutomaticaAnalisis(d).Izq, 0);
}

TEST(PosicionAnalisis, TextPositionsCountCharactersAndTheBoxOneBreakPerLine) {
  const std::string t = "ñu\r\nab\r\n\r\nc";
  // Pairs of a position in the analysis text and the one in the box. The ñ counts as one character
  // though it takes two bytes, and each CR LF becomes one break: c is at 10 in the text and at 7
  // in the box. Position 3, between CR and LF, gives the break itself, 2. Values outside the text
  // are held to its ends, 0 and 8.
  const std::pair<long, int> casos[] = {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {8, 6}, {10, 7}, {11, 8}, {99, 8}, {-4, 0}};
  for (auto [posicion, caja] : casos) EXPECT_EQ(PosicionEnCajaAnalisis(t, posicion), caja) << posicion;
}

class Analisis : public JuegoRaton {
 protected:
  // The player in turn at seat 4 with a hand and a play to make, the window wanted.
  void Turno() {
    // Each of these fields is needed for the window to show, so a case can break one condition at
    // a time. They are all written again on every call, which undoes what an earlier case did to
    // them.
    c.partida.PartidaEnJuego = true;
    c.mesa.ManoEnJuego = true;
    c.mesa.JugadorTurno = 4;
    c.mesa.FichasEnMano[4] = 5;
    c.eleccion.NumOpciones = 2;
    c.eleccion.Tex_Ana = "ANTECEDENTES";
    c.ajustes.MostrarVentanaAnalisis = true;
    // With 1 the window stands at the rectangle kept in c.partida; with 2 the automatic placement
    // overwrites that rectangle.
    c.ajustes.PosicionAnalisis = 1;
    c.partida.AnaIzq = 100;
    c.partida.AnaSup = 120;
    c.partida.AnaAncho = 400;
    c.partida.AnaAlto = 300;
  }
  // Asks the rule first and then applies its answer. Asking has an effect of its own: under
  // automatic placement it also moves the stored rectangle.
  void Muestra() { mesa->MuestraControl(Control::Pic_Analisis, mesa->DebeMostrarseAnalisis()); }
  // The window as shown, for a person to look at.
  void Guarda(const QString& nombre) {
    EXPECT_TRUE(mesa->grab().save(CarpetaSalida() + QStringLiteral("/") + nombre));
  }
  Superficie& V() { return *mesa->Pic_Analisis; }
  QPlainTextEdit& Texto() { return *mesa->Analisis->Tex_Ana; }
};

TEST_F(Analisis, ShownByItsRuleCaseByCase) {
  const struct {
    const char* nombre;
    std::function<void(Contexto&)> cambia;
    bool visible;
  } casos[] = {
      {"the turn of the person", [](Contexto&) {}, true},
      {"the setting off", [](Contexto& x) { x.ajustes.MostrarVentanaAnalisis = false; }, false},
      {"a computer seat in turn", [](Contexto& x) { x.partida.ControlJugador[4] = 2; }, false},
      {"a computer seat in Tutorial mode",
       [](Contexto& x) {
         x.partida.ControlJugador[4] = 2;
         x.partida.ModalidadTutorial = true;
       },
       true},
      {"an individual game", [](Contexto& x) { x.partida.ModoJuego = 2; }, false},
      {"an individual game in Tutorial mode",
       [](Contexto& x) {
         x.partida.ModoJuego = 2;
         x.partida.ModalidadTutorial = true;
       },
       true},
      {"one tile left", [](Contexto& x) { x.mesa.FichasEnMano[4] = 1; }, false},
      {"a network game", [](Contexto& x) { x.flujo.JuegoEnRed = true; }, false},
      {"a manual deal", [](Contexto& x) { x.flujo.RepartoManual = true; }, false},
      {"the recorder on", [](Contexto& x) { x.flujo.GrabadoraEncendida = true; }, false},
      {"no play, not stopping on a pass", [](Contexto& x) { x.eleccion.NumOpciones = 0; }, false},
      {"no play, stopping on a pass",
       [](Contexto& x) {
         x.eleccion.NumOpciones = 0;
         x.partida.PararSiPasa = true;
       },
       true},
      {"a text of blanks", [](Contexto& x) { x.eleccion.Tex_Ana = "     "; }, false},
      {"no text", [](Contexto& x) { x.eleccion.Tex_Ana.clear(); }, false},
  };
  for (const auto& caso : casos) {
    // A default context clears what the last case did to the game and the flow. The other fields
    // the cases touch, in ajustes, mesa and eleccion, are put back by Turno(); a new case that
    // changes a field covered by neither would leak into those after it.
    Contexto limpio;
    c.partida = limpio.partida;
    c.flujo = limpio.flujo;
    // Replacing c.flujo has just reset this too, and the full-size geometry checked after the loop
    // depends on it.
    c.flujo.AnalisisMaximizada = true;
    Turno();
    caso.cambia(c);
    Muestra();
    EXPECT_EQ(V().isVisible(), caso.visible) << caso.nombre;
  }
  // Shown, it stands at its full-size rectangle and shows the analysis text.
  Turno();
  // Two lines joined by CR LF, to see that the box turns the pair into a single break.
  c.eleccion.Tex_Ana = "Uno\r\nDos";
  Muestra();
  EXPECT_EQ(V().geometry(), QRect(100, 120, 400, 300));
  EXPECT_EQ(Texto().toPlainText(), QStringLiteral("Uno\nDos"));
  // The automatic placement runs whatever the verdict.
  c.ajustes.PosicionAnalisis = 2;
  c.ajustes.MostrarVentanaAnalisis = false;
  c.mesa.JugadorSalida = 2;
  c.mesa.NumJugada = 1;
  Muestra();
  EXPECT_FALSE(V().isVisible());
  // The stored top has moved to just below the upper hand although the window stayed hidden, which
  // shows that the placement ran.
  EXPECT_EQ(c.partida.AnaSup, mesa->Disposicion.Limites.YManoSup + 2);
}

TEST_F(Analisis, LayoutAtTwoSizes) {
  Turno();
  Muestra();
  const struct {
    int ancho, alto, g;
  } tamanos[] = {{400, 300, 22}, {332, 130, 5}};
  for (const auto& t : tamanos) {
    mesa->MueveAnalisis(100, 120, std::int16_t(t.ancho), std::int16_t(t.alto));
    const int W = t.ancho, H = t.alto;
    EXPECT_EQ(mesa->Pic_AnaBotCerrar->pos(), QPoint(W - 25, 6));
    EXPECT_EQ(mesa->Pic_AnaBotMini->pos(), QPoint(W - 46, 6));
    // The minimise and maximise buttons share one place, since just one of them is on show at a
    // time.
    EXPECT_EQ(mesa->Pic_AnaBotMaxi->pos(), QPoint(W - 46, 6));
    EXPECT_EQ(mesa->Pic_AnaBotSitu->pos(), QPoint(W - 67, 6));
    for (int k = 0; k < 3; ++k) {
      const int x = t.g * (k + 1) + 104 * k;
      EXPECT_EQ(mesa->Chk_AnaActivar[std::size_t(k)]->pos(), QPoint(x, H - 24)) << W << " " << k;
      EXPECT_EQ(mesa->Pic_PulsadorAna[std::size_t(k)]->pos(), QPoint(x + 16, H - 28)) << W << " " << k;
    }
    // The 58 taken from the height are the 28 above the text and 30 below it for the section boxes
    // and jump buttons.
    EXPECT_EQ(Texto().geometry(), QRect(4, 28, W - 8, H - 58));
    // The title bar, and the handles along the edges.
    const QImage& im = V().Imagen();
    // The dark blue bar fills columns 4 to W - 9 and reaches row 22, so the pixel one column
    // further must be of another colour.
    EXPECT_EQ(im.pixel(4, 4), qRgb(0, 0, 0x80));
    EXPECT_EQ(im.pixel(W - 9, 22), qRgb(0, 0, 0x80));
    EXPECT_NE(im.pixel(W - 8, 22), qRgb(0, 0, 0x80));
    EXPECT_EQ(mesa->Analisis->Pic_TamaAna[2]->geometry(), QRect(W - 3, 1, 3, H - 2));
    EXPECT_EQ(mesa->Analisis->Pic_TamaAna[3]->geometry(), QRect(2, H - 3, W - 2, 3));
  }
  // The position button shows at full size with "Ajustarla manualmente" only.
  EXPECT_FALSE(mesa->Pic_AnaBotSitu->isHidden());
  // Hidden by hand, so that the layout call below has to leave it hidden under automatic
  // placement, where before it was on show.
  mesa->Pic_AnaBotSitu->hide();
  c.ajustes.PosicionAnalisis = 2;
  mesa->DisponeVentanaAnalisis(1);
  EXPECT_TRUE(mesa->Pic_AnaBotSitu->isHidden());
}

TEST_F(Analisis, MinimiseAndMaximiseInStepsOfFifteenPixels) {
  Turno();
  Muestra();
  int movimientos = 0;
  // Counts the window's moves by watching its events. It holds a reference, so setting movimientos
  // to 0 restarts the count, and it returns false so that the window still receives every event.
  struct Cuenta : QObject {
    int& n;
    explicit Cuenta(int& x) : n(x) {}
    bool eventFilter(QObject*, QEvent* e) override {
      n += e->type() == QEvent::Move;
      return false;
    }
  } cuenta(movimientos);
  V().installEventFilter(&cuenta);
  const DisposicionMesa& d = mesa->Disposicion;
  // The longer of the two distances decides the number of steps, in whole fifteens. The last step
  // lands exactly on the target, so the number of moves equals this quotient with no extra one for
  // the remainder.
  const int pasos = std::max(std::abs(100 - d.AnaIzqMin), std::abs(120 - d.AnaSupMin)) / 15;
  // Without a fair distance between the two places, the count of moves would tell nothing about
  // the animation.
  ASSERT_GT(pasos, 10);
  QTest::mouseClick(mesa->Pic_AnaBotMini, Qt::LeftButton);
  EXPECT_FALSE(c.flujo.AnalisisMaximizada);
  EXPECT_EQ(movimientos, pasos);
  EXPECT_EQ(V().geometry(), QRect(d.AnaIzqMin, d.AnaSupMin, 105, 30));
  EXPECT_TRUE(Texto().isHidden());
  EXPECT_TRUE(mesa->Pic_AnaBotMini->isHidden());
  EXPECT_FALSE(mesa->Pic_AnaBotMaxi->isHidden());
  EXPECT_TRUE(mesa->Pic_AnaBotSitu->isHidden());
  EXPECT_TRUE(mesa->Chk_AnaActivar[0]->isHidden());
  // Minimising must not write its own place here, because maximising reads this rectangle to bring
  // the window back.
  EXPECT_EQ(c.partida.AnaIzq, 100);  // the full-size place is kept
  // A minimised window takes no resize.
  QTest::mousePress(mesa->Analisis->Pic_TamaAna[3], Qt::LeftButton, {}, QPoint(10, 1));
  EXPECT_FALSE(mesa->Analisis->RedimensionandoAnalisis);
  QTest::mouseRelease(mesa->Analisis->Pic_TamaAna[3], Qt::LeftButton, {}, QPoint(10, 1));

  movimientos = 0;
  QTest::mouseClick(mesa->Pic_AnaBotMaxi, Qt::LeftButton);
  EXPECT_TRUE(c.flujo.AnalisisMaximizada);
  EXPECT_EQ(movimientos, pasos);
  EXPECT_EQ(V().geometry(), QRect(100, 120, 400, 300));
  EXPECT_FALSE(Texto().isHidden());
  EXPECT_FALSE(mesa->Pic_AnaBotSitu->isHidden());  // "Ajustarla manualmente"
  EXPECT_EQ(mesa->Analisis->Pic_TamaAna[1]->cursor().shape(), Qt::SizeVerCursor);
  EXPECT_EQ(mesa->Analisis->Pic_TamaAna[4]->cursor().shape(), Qt::SizeHorCursor);

  // Rectangles less than 15 pixels apart: the window jumps at once.
  c.partida.AnaIzq = std::int16_t(d.AnaIzqMin + 14);
  c.partida.AnaSup = std::int16_t(d.AnaSupMin - 14);
  mesa->MueveAnalisis(c.partida.AnaIzq, c.partida.AnaSup, 400, 300);
  QTest::mouseClick(mesa->Pic_AnaBotMini, Qt::LeftButton);
  movimientos = 0;
  QTest::mouseClick(mesa->Pic_AnaBotMaxi, Qt::LeftButton);
  EXPECT_EQ(movimientos, 1);
  V().removeEventFilter(&cuenta);
}

TEST_F(Analisis, CloseSwitchesTheSettingOffAndThePositionButtonPlacesIt) {
  Turno();
  Muestra();
  ASSERT_TRUE(V().isVisible());
  QTest::mouseClick(mesa->Pic_AnaBotCerrar, Qt::LeftButton);
  EXPECT_FALSE(V().isVisible());
  EXPECT_FALSE(c.ajustes.MostrarVentanaAnalisis);
  // The rule is asked again to show that closing lasts: it changed the setting and did not merely
  // hide the widget.
  Muestra();
  EXPECT_FALSE(V().isVisible());

  c.ajustes.MostrarVentanaAnalisis = true;
  Muestra();
  // A side leader at the first play gives the lower half, as in the first row of the placement
  // table, here worked out from the real table's limits.
  c.mesa.JugadorSalida = 1;
  c.mesa.NumJugada = 1;
  QTest::mouseClick(mesa->Pic_AnaBotSitu, Qt::LeftButton);
  const LimitesManos& L = mesa->Disposicion.Limites;
  EXPECT_EQ(V().geometry(), QRect(L.XManoIzq + 2, mesa->Disposicion.CentroY + 3, L.XManoDer - 1 - (L.XManoIzq + 2),
                                  L.YManoInf - 1 - (mesa->Disposicion.CentroY + 3)));
  EXPECT_EQ(c.partida.AnaIzq, L.XManoIzq + 2);
}

TEST_F(Analisis, TitleBarDragIsLimitedOnlyAtTheRelease) {
  Turno();
  Muestra();
  // Over the title bar the pointer becomes 27, and 26 while the window is held.
  QTest::mouseMove(&V(), QPoint(20, 10));
  EXPECT_EQ(c.flujo.CursorActual, 27);
  QTest::mousePress(&V(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_TRUE(mesa->Analisis->MoviendoAnalisis);
  EXPECT_EQ(c.flujo.CursorActual, 26);
  QTest::mouseMove(&V(), QPoint(20 - 900, 10 + 900));
  EXPECT_EQ(V().pos(), QPoint(100 - 900, 120 + 900));  // no limit while dragging
  // Mouse points are relative to the window, which has followed the pointer, so the grab point is
  // again (20, 10). The release adds no movement of its own, and any change of place comes from
  // the limits.
  QTest::mouseRelease(&V(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_FALSE(mesa->Analisis->MoviendoAnalisis);
  // At the left, 90 pixels of the 400 stay on the table; at the bottom, the 28 of the title strip
  // stay above 768.
  EXPECT_EQ(V().pos(), QPoint(90 - 400, 768 - 28));
  EXPECT_EQ(c.partida.AnaIzq, 90 - 400);
  EXPECT_EQ(c.partida.AnaSup, 768 - 28);
  // Towards the button panel and above the top (grabbed where the window is on the table).
  QTest::mouseMove(&V(), QPoint(350, 10));
  // The window now runs from -310 to 90, so its point 350 lies at 40 on the table, while the
  // earlier grab point 20 would be off it.
  QTest::mousePress(&V(), Qt::LeftButton, {}, QPoint(350, 10));
  QTest::mouseMove(&V(), QPoint(350 + 2000, 10 - 2000));
  QTest::mouseRelease(&V(), Qt::LeftButton, {}, QPoint(350, 10));
  EXPECT_EQ(V().pos(), QPoint(mesa->Pic_Botonera->x() - 80, 0));
  // Off the title bar the pointer is the default again.
  QTest::mouseMove(&V(), QPoint(20, 60));
  EXPECT_EQ(c.flujo.CursorActual, 0);
}

TEST_F(Analisis, EdgeHandlesStopAtTheMinimumAndAtTheButtonPanel) {
  Turno();
  Muestra();
  QWidget* derecho = mesa->Analisis->Pic_TamaAna[2];
  QTest::mousePress(derecho, Qt::LeftButton, {}, QPoint(1, 50));
  QTest::mouseMove(derecho, QPoint(1 - 50, 50));
  EXPECT_EQ(V().width(), 350);
  EXPECT_TRUE(mesa->Analisis->RedimensionandoAnalisis);
  // The handle has moved with the edge, so this is 60 less than 350. The 290 that results is under
  // the minimum, and the width stops at 332.
  QTest::mouseMove(derecho, QPoint(1 - 60, 50));
  EXPECT_EQ(V().width(), 332);
  EXPECT_FALSE(mesa->Analisis->RedimensionandoAnalisis);  // the limit ends the resize
  EXPECT_EQ(c.partida.AnaAncho, 332);
  // The button is still down, but the resize ended at the limit, so further movement changes
  // nothing until a new press.
  QTest::mouseMove(derecho, QPoint(1 - 100, 50));
  EXPECT_EQ(V().width(), 332);
  QTest::mouseRelease(derecho, Qt::LeftButton, {}, QPoint(1, 50));

  QTest::mousePress(derecho, Qt::LeftButton, {}, QPoint(1, 50));
  QTest::mouseMove(derecho, QPoint(1 + 3000, 50));
  EXPECT_EQ(V().x() + V().width(), mesa->Pic_Botonera->x());
  EXPECT_FALSE(mesa->Analisis->RedimensionandoAnalisis);

  QWidget* superior = mesa->Analisis->Pic_TamaAna[1];
  QTest::mousePress(superior, Qt::LeftButton, {}, QPoint(50, 1));
  QTest::mouseMove(superior, QPoint(50, 1 + 40));
  // Dragging the top edge down by 40 moves the top from 120 to 160 and takes 40 off the height, so
  // the bottom edge stays at 420.
  EXPECT_EQ(V().geometry().top(), 160);
  EXPECT_EQ(V().height(), 260);
  QTest::mouseRelease(superior, Qt::LeftButton, {}, QPoint(50, 1 + 40));
  EXPECT_FALSE(mesa->Analisis->RedimensionandoAnalisis);
  EXPECT_EQ(c.partida.AnaSup, 160);
  EXPECT_EQ(c.partida.AnaAlto, 260);
  EXPECT_EQ(Texto().geometry(), QRect(4, 28, V().width() - 8, 260 - 58));

  QWidget* inferior = mesa->Analisis->Pic_TamaAna[3];
  QTest::mousePress(inferior, Qt::LeftButton, {}, QPoint(50, 1));
  // Going up by 500 would make the height negative; it stops at 130.
  QTest::mouseMove(inferior, QPoint(50, 1 - 500));
  EXPECT_EQ(V().height(), 130);
  QTest::mouseRelease(inferior, Qt::LeftButton, {}, QPoint(50, 1));
}

// Records each evaluation and writes a fresh analysis text.
struct JugadorQueAnaliza : ServicioJugador {
  int llamadas = 0;
  bool reanalisis = false;
  void EligeJugada(Contexto& x) override {
    ++llamadas;
    // Noted during the call, because the request is cleared again once the analysis has returned.
    reanalisis = x.eleccion.ReanalisisPedido;
    // The value of the first box goes into the text, so the text on show tells whether the setting
    // was written before the analysis ran.
    x.eleccion.Tex_Ana = "Sin antecedentes " + std::to_string(x.flujo.Chk_AnaActivar[0]);
  }
  void AtribuyeFichas(Contexto&) override {}
};

TEST_F(Analisis, SectionBoxesShowAndWriteTheSettingAndAnalyseAgain) {
  c.flujo.Chk_AnaActivar = {0, 1, 0};
  // Lays the table out again so that the boxes and jump buttons take the settings just written.
  mesa->DisponeVentanaMesa();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mesa->Chk_AnaActivar[std::size_t(i)]->isChecked(), i == 1) << i;
    EXPECT_EQ(mesa->Pic_PulsadorAna[std::size_t(i)]->isEnabled(), i == 1) << i;
  }
  JugadorQueAnaliza analista;
  c.jugador = &analista;
  Turno();
  Muestra();
  QTest::mouseClick(mesa->Chk_AnaActivar[0], Qt::LeftButton);
  EXPECT_EQ(c.flujo.Chk_AnaActivar, (std::array<std::int16_t, 3>{1, 1, 0}));
  EXPECT_TRUE(mesa->Pic_PulsadorAna[0]->isEnabled());
  EXPECT_EQ(analista.llamadas, 1);
  EXPECT_TRUE(analista.reanalisis);
  EXPECT_FALSE(c.eleccion.ReanalisisPedido);
  EXPECT_EQ(Texto().toPlainText(), QStringLiteral("Sin antecedentes 1"));
  // The keyboard must go back to the table after a click on a box, or the table would no longer
  // have the focus.
  EXPECT_EQ(mesa->focusWidget(), mesa.get());
  QTest::mouseClick(mesa->Chk_AnaActivar[1], Qt::LeftButton);
  EXPECT_EQ(c.flujo.Chk_AnaActivar[1], 0);
  EXPECT_FALSE(mesa->Pic_PulsadorAna[1]->isEnabled());
  EXPECT_EQ(analista.llamadas, 2);
  // With no hand in play there is no one to analyse.
  c.mesa.ManoEnJuego = false;
  QTest::mouseClick(mesa->Chk_AnaActivar[2], Qt::LeftButton);
  EXPECT_EQ(c.flujo.Chk_AnaActivar[2], 1);
  EXPECT_EQ(analista.llamadas, 2);
  // The context outlives this test's local player, so the fixture's own is put back before the
  // local one is destroyed.
  c.jugador = &jugador;
}

TEST_F(Analisis, ADoubleClickIsOnePressOfItsButtonsAndBeginsNoDrag) {
  JugadorQueAnaliza analista;
  c.jugador = &analista;
  Turno();
  Muestra();
  // Qt delivers the second press of a double click as MouseButtonDblClick in place of a press, so
  // a widget that treats both alike would act twice.
  auto dobleClic = [this](QWidget* w, QPoint p) {
    for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                   QEvent::MouseButtonRelease})
      Raton(w, t, p);
  };
  // A section box switched once, and analysed once.
  dobleClic(mesa->Chk_AnaActivar[0], QPoint(7, 7));
  // The box starts switched on. A second switch would bring it back to 1 and analyse twice.
  EXPECT_EQ(c.flujo.Chk_AnaActivar[0], 0);
  EXPECT_FALSE(mesa->Chk_AnaActivar[0]->isChecked());
  EXPECT_EQ(analista.llamadas, 1);
  // A jump button pressed once.
  sonidos.clear();
  dobleClic(mesa->Pic_PulsadorAna[1], QPoint(10, 10));
  // One press gives this pair of sounds, as in the jump test below; two presses would give four.
  EXPECT_EQ(sonidos, (std::vector<int>{6, 7}));
  // The second press on the title bar or on an edge, held, begins no drag and no resize.
  QTest::mouseMove(&V(), QPoint(20, 10));
  // The closing release is left out so that the button counts as held during the move that
  // follows. A drag wrongly begun would then show as a change of place.
  for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
    Raton(&V(), t, QPoint(20, 10));
  EXPECT_FALSE(mesa->Analisis->MoviendoAnalisis);
  QTest::mouseMove(&V(), QPoint(120, 60));
  EXPECT_EQ(V().pos(), QPoint(100, 120));
  Raton(&V(), QEvent::MouseButtonRelease, QPoint(120, 60));
  QWidget* derecho = mesa->Analisis->Pic_TamaAna[2];
  for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
    Raton(derecho, t, QPoint(1, 50));
  EXPECT_FALSE(mesa->Analisis->RedimensionandoAnalisis);
  QTest::mouseMove(derecho, QPoint(1 + 50, 50));
  EXPECT_EQ(V().width(), 400);
  Raton(derecho, QEvent::MouseButtonRelease, QPoint(1 + 50, 50));
  c.jugador = &jugador;
}

TEST_F(Analisis, JumpButtonsBringEachSectionToTheTop) {
  Turno();
  std::string texto = "Antecedentes de la mano, con eñes y acentos: ñáé.";
  // Enough lines to push the later headings out of the box, each with an accented letter. Counted
  // in bytes, the position below would come out 44 too far: 40 from these lines and 4 from the
  // first.
  for (int i = 0; i < 40; ++i) texto += "\r\nLínea " + std::to_string(i) + " de la historia.";
  // The 4 skips two of the three CR LF pairs added next, so the position falls at the start of the
  // empty line just above the heading.
  const long opciones = CaracteresTexto(texto) + 4;
  texto += "\r\n\r\n\r\n        ==================\r\n        OPCIONES DE JUGADA\r\n        ==================";
  for (int i = 0; i < 30; ++i) texto += "\r\n\r\n[" + std::to_string(i % 7) + "/1]: una opción.";
  const long conclusiones = CaracteresTexto(texto) + 4;
  texto += "\r\n\r\n\r\n     =========================\r\n     CONCLUSIONES DEL ANÁLISIS";
  // Lines after the last heading give the box room to scroll it up to the top; without them it
  // would stop lower down.
  for (int i = 0; i < 40; ++i) texto += "\r\nConclusión " + std::to_string(i) + ".";
  c.eleccion.Tex_Ana = texto;
  c.eleccion.PosOpciones = std::int32_t(opciones);
  c.eleccion.PosConclusiones = std::int32_t(conclusiones);
  const char* const titulos[3] = {"Antecedentes", "Opciones", "Conclusiones"};
  for (int i = 0; i < 3; ++i) {
    // Titles 89 to 91 belong to the three jump buttons, which is why the cases below subtract 89
    // from the button's number.
    k.TituloControl[std::size_t(89 + i)] = QString::fromUtf8(titulos[i]);
    mesa->Pic_PulsadorAna[std::size_t(i)]->Dibuja();
  }
  Muestra();
  ASSERT_TRUE(V().isVisible());
  QPlainTextEdit& caja = Texto();
  const int alto = caja.fontMetrics().height();
  const struct {
    int boton;
    QString linea;
  } casos[] = {{90, QString()}, {91, QString()}, {89, QString::fromUtf8("Antecedentes de la mano, con eñes y acentos: ñáé.")}};
  for (const auto& caso : casos) {
    sonidos.clear();
    QTest::mouseClick(mesa->Pic_PulsadorAna[std::size_t(caso.boton - 89)], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(sonidos, (std::vector<int>{6, 7})) << caso.boton;
    const QTextCursor cursor = caja.textCursor();
    const long posicion = caso.boton == 90 ? opciones : caso.boton == 91 ? conclusiones : 0;
    // The stored positions count both characters of a line break, while the cursor counts one, so
    // they are converted before comparing.
    EXPECT_EQ(cursor.position(), PosicionEnCajaAnalisis(texto, posicion)) << caso.boton;
    EXPECT_EQ(cursor.block().text(), caso.linea) << caso.boton;  // the empty line before the heading
    EXPECT_LT(caja.cursorRect().top(), alto) << caso.boton;      // at the top of the box
  }
  Guarda(QStringLiteral("analisis.png"));
}

}  // namespace
}  // namespace tarvelo::prueba
