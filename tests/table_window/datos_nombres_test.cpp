// The game-data panel's grips (tooltips, pointer, the slide in 2-pixel steps, the switch
// of the button panel), the title box (focus colours, Enter, the characters it takes,
// the title written with the next save), and the players' name boxes drawn round the
// table, pixel by pixel.
#include "juego_raton_fixture.h"

#include "engine/archivo_partida.h"
#include "table_window/datos_partida.h"
#include "table_window/movimiento_fixture.h"
#include "table_window/paneles.h"
#include "table_window/teclas.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tarvelo::prueba {
namespace {

class DatosPartida : public JuegoRaton {
 protected:
  Superficie& Panel() { return *mesa->Pic_DatosPartida; }
  QLineEdit& Titulo() { return *mesa->Paneles.Txt_DPTitulo; }
  void MueveEnPanel(QPoint p) {
    QTest::mouseMove(&Panel(), p + QPoint(0, 1));
    QTest::mouseMove(&Panel(), p);
  }
  QRgb FondoTitulo() { return Titulo().palette().color(QPalette::Base).rgb(); }
  // A character typed into the focused control, any character.
  void Teclea(const QString& texto) {
    QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, texto);
    QApplication::sendEvent(mesa->focusWidget(), &pulsada);
  }
};

TEST_F(DatosPartida, GripsTooltipsAndPointer) {
  c.partida.PartidaEnJuego = true;
  mesa->DibujaDatosPartida();
  MueveEnPanel({4, 20});
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Cerrar panel informativo"));
  EXPECT_EQ(Panel().cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(c.flujo.CursorActual, 21);
  MueveEnPanel({225, 20});
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Ocultar el panel de botones"));
  MueveEnPanel({120, 20});
  EXPECT_TRUE(Panel().toolTip().isEmpty());
  EXPECT_NE(Panel().cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(c.flujo.CursorActual, 0);
  // Off the grips a press does nothing.
  const QPoint donde = Panel().pos();
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, {120, 20});
  EXPECT_EQ(Panel().pos(), donde);
  EXPECT_TRUE(c.ajustes.DatosPartidaDesplegados);
}

TEST_F(DatosPartida, SlideInTwoPixelStepsOnePixelShortOverAnOddDistance) {
  c.partida.PartidaEnJuego = true;
  mesa->DibujaDatosPartida();
  const int botonera = mesa->Pic_Botonera->x();
  ASSERT_EQ(Panel().x(), botonera - 230);
  std::vector<int> lugares;
  Escucha movimientos(&Panel(), QEvent::Move, [&] { lugares.push_back(Panel().x()); });
  MueveEnPanel({4, 20});
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, {4, 20});
  EXPECT_FALSE(c.ajustes.DatosPartidaDesplegados);
  ASSERT_EQ(lugares.size(), 110u);
  EXPECT_EQ(lugares.front(), botonera - 228);
  EXPECT_EQ(lugares.back(), botonera - 10);
  MueveEnPanel({4, 20});
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Abrir panel informativo"));
  // From an odd distance the last step stops a pixel short.
  Panel().move(botonera - 9, 0);  // 221 pixels from the slid-out place
  lugares.clear();
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, {4, 20});
  EXPECT_TRUE(c.ajustes.DatosPartidaDesplegados);
  EXPECT_EQ(Panel().x(), botonera - 229);
  EXPECT_EQ(c.ajustes.DatosPartidaDesplegados, true);
}

TEST_F(DatosPartida, RightGripHidesAndShowsTheButtonPanel) {
  MueveEnPanel({225, 20});
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, {225, 20});
  EXPECT_TRUE(mesa->Estado.PanelBotonesOculto);
  EXPECT_EQ(mesa->Pic_Botonera->x(), 1024);
  EXPECT_TRUE(mesa->Teclado->Pic_InfoTecFun->isHidden());
  MueveEnPanel({225, 20});
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Mostrar el panel de botones"));
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, {225, 20});
  EXPECT_FALSE(mesa->Estado.PanelBotonesOculto);
  EXPECT_EQ(mesa->Pic_Botonera->x(), 934);
}

TEST_F(DatosPartida, ADoubleClickOnAGripIsOnePress) {
  c.partida.PartidaEnJuego = true;
  mesa->DibujaDatosPartida();
  auto dobleClic = [this](QPoint p) {
    MueveEnPanel(p);
    for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                   QEvent::MouseButtonRelease})
      Raton(&Panel(), t, p);
  };
  int pasos = 0;
  Escucha movimientos(&Panel(), QEvent::Move, [&] { ++pasos; });
  dobleClic({4, 20});
  EXPECT_FALSE(c.ajustes.DatosPartidaDesplegados);
  EXPECT_EQ(pasos, 110);  // slid out once, not back again
  dobleClic({225, 20});
  EXPECT_TRUE(mesa->Estado.PanelBotonesOculto);
}

TEST_F(DatosPartida, TitleBoxEditingAndWhatItTakes) {
  mesa->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mesa.get()));
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "202601021530";
  c.partida.TituloPartida = std::string(30, ' ');
  mesa->DibujaDatosPartida();
  EXPECT_EQ(FondoTitulo(), qRgb(0xCF, 0x71, 0x48));  // an empty title
  QTest::mouseClick(&Titulo(), Qt::LeftButton);
  EXPECT_EQ(FondoTitulo(), qRgb(0x84, 0x24, 0x04));
  // Only characters the game file holds, at most 30 of them.
  for (const char* t : {"€", "ñ", "😀", "Ā", "\t", "é"}) Teclea(QString::fromUtf8(t));
  EXPECT_EQ(Titulo().text(), QString::fromUtf8("€ñé"));
  EXPECT_EQ(c.partida.TituloPartida, "€ñé" + std::string(27, ' '));
  QTest::keyClicks(&Titulo(), QString(40, QLatin1Char('x')));
  EXPECT_EQ(Titulo().text().size(), 30);
  EXPECT_EQ(c.partida.TituloPartida, "€ñé" + std::string(27, 'x'));
  // Enter ends the editing: the box gets its colour back.
  QTest::keyClick(&Titulo(), Qt::Key_Return);
  EXPECT_EQ(mesa->focusWidget(), &Panel());
  EXPECT_EQ(FondoTitulo(), qRgb(0xC0, 0x60, 0x40));
  // The title goes into the game file with the next save.
  ASSERT_TRUE(GrabaPartida(c, c.partida.CodigoPartida, true));
  Contexto otro;
  otro.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(otro, c.partida.CodigoPartida, true);
  EXPECT_EQ(otro.partida.TituloPartida, c.partida.TituloPartida);
  // A title of blanks counts as empty.
  c.partida.TituloPartida = std::string(30, ' ');
  mesa->DibujaDatosPartida();
  EXPECT_EQ(FondoTitulo(), qRgb(0xCF, 0x71, 0x48));
  EXPECT_TRUE(Titulo().text().isEmpty());
}

TEST(TituloPartida, CharactersOfTheCodePageOnly) {
  for (const char* si : {"a", "Z", " ", "?", "€", "ñ", "Ÿ", "ÿ", "¿"})
    EXPECT_TRUE(CaracterTituloValido(QString::fromUtf8(si).at(0))) << si;
  for (const char* no : {"Ā", "中", "\t", "\x7f"}) EXPECT_FALSE(CaracterTituloValido(QString::fromUtf8(no).at(0))) << no;
  EXPECT_FALSE(CaracterTituloValido(QChar(0x81)));   // a byte the code page leaves undefined
  EXPECT_FALSE(CaracterTituloValido(QChar(0xD83D)));  // half of a character outside it
}

// The name boxes on a table with four hands.
class Nombres : public MesaFixture {
 protected:
  void SetUp() override {
    Prepara(1024, 768);
    for (int p = 1; p <= 4; ++p) DaMano(p, {{1, 2}, {3, 4}, {5, 6}, {0, 0}, {1, 1}, {2, 2}, {3, 3}});
    mesa->CalculaDisposicionManos();
    c.mesa.ManoEnJuego = true;
    c.mesa.JugadorTurno = 4;
    c.partida.NombreJugador = {"", "Margarita", "Ana", "Bartolomeo", "Sur"};
    c.partida.FichasVisibles = {0, 1, 1, 2, 2};
  }
  Rectangulo Caja(int p) const {
    return CajaNombreJugador(mesa->Disposicion, p, c.partida.FichasVisibles[std::size_t(p)]);
  }
  int Cuenta(const Rectangulo& r, QRgb color, int y0 = -1, int y1 = -1) const {
    int n = 0;
    for (int y = y0 < 0 ? r.Sup : y0; y <= (y1 < 0 ? r.Sup + r.Alto : y1); ++y)
      for (int x = r.Izq; x <= r.Izq + r.Ancho; ++x) n += Pixel(x, y) == color;
    return n;
  }
};

TEST(CajaNombre, PlacesBesideEachHand) {
  DisposicionMesa d;
  d.AnchoMesa = 710;
  d.AltoPantalla = 600;
  d.CentroX = 355;
  d.Limites.IniManoIzq = 100;
  d.Limites.FinManoIzq = 481;  // half of 381 is 190.5: 190, the even neighbour
  d.Limites.IniManoDer = 100;
  d.Limites.FinManoDer = 483;  // half of 383 is 191.5: 192
  EXPECT_EQ(CajaNombreJugador(d, 1, 1), (Rectangulo{0, 100 + 190 - 62 - 2, 17, 123}));
  EXPECT_EQ(CajaNombreJugador(d, 1, 2), (Rectangulo{0, 100 + 190 - 62 - 12, 17, 123}));
  EXPECT_EQ(CajaNombreJugador(d, 3, 1), (Rectangulo{692, 100 + 192 - 62 - 2, 17, 123}));
  EXPECT_EQ(CajaNombreJugador(d, 2, 1), (Rectangulo{355 - 62 - 2, 0, 123, 17}));
  EXPECT_EQ(CajaNombreJugador(d, 2, 2), (Rectangulo{355 - 62 - 12, 0, 123, 17}));
  EXPECT_EQ(CajaNombreJugador(d, 4, 2), (Rectangulo{355 - 62, 600 - 19, 123, 17}));
}

TEST_F(Nombres, BoxesFramesAndLetters) {
  mesa->DibujaNombresJugadores();
  const QRgb fondo = qRgb(0xC0, 0x60, 0x40), claro = qRgb(0xFC, 0x9C, 0x7C), oscuro = qRgb(0x84, 0x24, 0x04);
  const QRgb amarillo = qRgb(255, 255, 0), verde = qRgb(0, 255, 0);
  for (int p = 1; p <= 4; ++p) {
    const Rectangulo r = Caja(p);
    EXPECT_EQ(Pixel(r.Izq, r.Sup), oscuro) << p;
    EXPECT_EQ(Pixel(r.Izq + r.Ancho, r.Sup), claro) << p;
    EXPECT_EQ(Pixel(r.Izq, r.Sup + r.Alto), claro) << p;
    EXPECT_EQ(Pixel(r.Izq + r.Ancho, r.Sup + r.Alto), claro) << p;
    EXPECT_EQ(Pixel(r.Izq + 1, r.Sup + 1), fondo) << p;
    // The player in turn in green, the others in yellow.
    EXPECT_GT(Cuenta(r, p == 4 ? verde : amarillo), 0) << p;
    EXPECT_EQ(Cuenta(r, p == 4 ? amarillo : verde), 0) << p;
  }
  // Nine letters one under the other, 13 pixels apart from the box's middle less 58.
  const Rectangulo izq = Caja(1);
  const int inicio = izq.Sup + 62 - 58 - 2;
  for (int k = 1; k <= 9; ++k)
    EXPECT_GT(Cuenta(izq, amarillo, inicio + 13 * (k - 1), inicio + 13 * k - 1), 0) << k;
  EXPECT_EQ(Cuenta(izq, amarillo, izq.Sup, inicio - 1), 0);
  // A longer stored name is cut at nine letters: nothing past the ninth.
  const Rectangulo der = Caja(3);
  const int inicioDer = der.Sup + 62 - RedondeaMitad(10 * 13) - 2;
  EXPECT_EQ(Cuenta(der, amarillo, inicioDer + 13 * 9 + 2, der.Sup + der.Alto), 0);
  // The name of the last box drawn is restored from the clean table.
  EXPECT_EQ(mesa->Estado.PosNombreX, Caja(4).Izq);
  mesa->BorraNombreJugador();
  const Rectangulo abajo = Caja(4);
  EXPECT_TRUE(Limpio(abajo.Izq, abajo.Sup, abajo.Ancho + 1, abajo.Alto + 1));
  Guarda(QStringLiteral("nombres.png"));
}

TEST_F(Nombres, PlayersColoursAndWhoIsDrawn) {
  c.ajustes.ColorearFichas = true;
  c.ajustes.ColorJugador = {0, 0xFFFF80, 0x5050FF, 0x80FF80, 0x80FFFF};
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};
  c.mesa.JugadorTurno = 3;
  mesa->DibujaNombresJugadores();
  const QRgb negro = qRgb(0, 0, 0), rojo = qRgb(0xFF, 0x50, 0x50);
  // The player in turn with a light colour is written in red, the others in black.
  EXPECT_EQ(Pixel(Caja(3).Izq + 1, Caja(3).Sup + 1), qRgb(0x80, 0xFF, 0x80));
  EXPECT_GT(Cuenta(Caja(3), rojo), 0);
  EXPECT_GT(Cuenta(Caja(1), negro), 0);
  EXPECT_EQ(Cuenta(Caja(1), rojo), 0);
  // A seat switched off gets no box.
  EXPECT_TRUE(Limpio(Caja(2).Izq, Caja(2).Sup, Caja(2).Ancho + 1, Caja(2).Alto + 1));
  // Another light colour for the player in turn is written in green too.
  c.mesa.JugadorTurno = 4;
  c.ajustes.ColorJugador[4] = 0x80FFFF;
  mesa->DibujaNombresJugadores();
  EXPECT_GT(Cuenta(Caja(4), qRgb(0, 255, 0)), 0);

  // While face-down tiles are chosen: the chooser's box and those of the seats that
  // have picked; none for a seat still to pick. The chooser's is the box remembered,
  // the one its blink restores.
  mesa->LimpiaMesa();
  c.flujo.EligiendoFicha = true;
  c.flujo.JugadorEligiendo = 1;
  c.mesa.FichasEnMano = {0, 2, 0, 0, 7};
  mesa->DibujaNombresJugadores();
  EXPECT_FALSE(Limpio(Caja(1).Izq, Caja(1).Sup, 17, 123));
  EXPECT_FALSE(Limpio(Caja(4).Izq, Caja(4).Sup, Caja(4).Ancho + 1, Caja(4).Alto + 1));
  EXPECT_TRUE(Limpio(Caja(3).Izq, Caja(3).Sup, Caja(3).Ancho + 1, Caja(3).Alto + 1));
  EXPECT_EQ(mesa->Estado.PosNombreX, Caja(1).Izq);
}

}  // namespace
}  // namespace tarvelo::prueba
