// The table window's keys, sent as real key events: each function key's effect and
// status text, the key list and the status panel centred on the table, the panel's
// lifetime after the last release, and the character keys (Continue, the
// personalisation window through its button, Ctrl+C and the title box left alone, a
// text box's Ctrl keys left to it, whatever the key scheme).
#include "juego_raton_fixture.h"

#include "analysis/servicio_analisis.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "table_window/analisis.h"
#include "table_window/mesa_fixture.h"
#include "table_window/paneles.h"
#include "table_window/teclas.h"
#include "table_window/xvfb_prueba.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <iterator>
#include <string>

namespace tarvelo::prueba {
namespace {

class Teclas : public JuegoRaton {
 protected:
  void SetUp() override {
    JuegoRaton::SetUp();
    // The option texts of the two selectors the keys step.
    c.ajustes.TextoSelector.assign(121, std::vector<std::string>(7));
    c.ajustes.TextoSelector[22] = {"", "Desaparecen", "Cambian de color", "", "", "", ""};
    c.ajustes.TextoSelector[24] = {"", "Siempre visible", "Al conectar la grabadora", "", "", "", ""};
  }
  // Keys go where the window sends them: its focused control, or the window itself.
  QWidget* Destino() { return mesa->focusWidget() ? mesa->focusWidget() : mesa.get(); }
  void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers m = {}) { QTest::keyPress(Destino(), tecla, m); }
  void Suelta(Qt::Key tecla) { QTest::keyRelease(Destino(), tecla); }
  void Escribe(char letra) { QTest::keyClick(Destino(), letra); }
  Superficie& Panel() { return *mesa->Teclado->Pic_InfoTecFun; }
  // The status panel as it shows now equals the one drawn with that text.
  bool MuestraTexto(const QString& texto) {
    const QImage visto = Panel().Imagen().copy();
    mesa->Teclado->MuestraEstado(texto);
    return visto == Panel().Imagen() && !Panel().isHidden();
  }
  std::uint32_t Ahora() { return static_cast<RelojJuego*>(k.Reloj.get())->ahora; }
};

TEST_F(Teclas, EachFunctionKeyWithItsStatusText) {
  auto& a = c.ajustes;
  auto& p = c.partida;
  auto& f = c.flujo;
  const struct {
    const char* nombre;
    Qt::Key tecla;
    std::function<void()> prepara;
    const char* texto;
    std::function<bool()> comprueba;
  } casos[] = {
      {"F3 at 0", Qt::Key_F3, [&] { a.VelocidadJuego = 0; }, "Velocidad de juego: 0,0",
       [&] { return a.VelocidadJuego == 0 && mesa->Teclado->TeclaVelocidad; }},
      {"F4 at 100", Qt::Key_F4, [&] { a.VelocidadJuego = 100; }, "Velocidad de juego: 10,0",
       [&] { return a.VelocidadJuego == 100; }},
      {"F4 at 50", Qt::Key_F4, [&] { a.VelocidadJuego = 50; }, "Velocidad de juego: 5,5",
       [&] { return a.VelocidadJuego == 55 && k.VelocidadJuego == 55; }},
      {"F3 at 50", Qt::Key_F3, [&] { a.VelocidadJuego = 50; }, "Velocidad de juego: 4,5",
       [&] { return a.VelocidadJuego == 45; }},
      {"F5", Qt::Key_F5, [&] { a.Sonido = true; }, "Sonido desactivado", [&] { return !a.Sonido && !k.Sonido; }},
      {"F5 again", Qt::Key_F5, [] {}, "Sonido activado", [&] { return a.Sonido; }},
      {"F6", Qt::Key_F6, [&] { p.PausaEntreJugadas = false; }, "Pausa entre jugadas activada",
       [&] { return p.PausaEntreJugadas; }},
      {"F6, administrator of a network game", Qt::Key_F6,
       [&] {
         f.JuegoEnRed = true;
         f.RolRed = 1;
       },
       "Pausa entre jugadas desactivada", [&] { return !p.PausaEntreJugadas; }},
      {"F6, client", Qt::Key_F6, [&] { f.RolRed = 2; }, "No modificable en red", [&] { return !p.PausaEntreJugadas; }},
      {"F8 in a network game", Qt::Key_F8, [&] { a.MostrarBotonTutor = true; }, "No modificable en red",
       [&] { return a.MostrarBotonTutor; }},
      {"F10 in a network game", Qt::Key_F10, [&] { a.ListaJugadas = 2; }, "No modificable en red",
       [&] { return a.ListaJugadas == 2; }},
      {"F11 in an individual network game", Qt::Key_F11, [&] { p.ModoJuego = 2; }, "No modificable en red",
       [&] { return a.MostrarVentanaAnalisis; }},
      {"F11 in an individual game", Qt::Key_F11, [&] { f.JuegoEnRed = false; }, "Sólo en Modo Parejas",
       [&] { return a.MostrarVentanaAnalisis; }},
      {"F11", Qt::Key_F11, [&] { p.ModoJuego = 1; }, "Ventana de Análisis desactivada",
       [&] { return !a.MostrarVentanaAnalisis && mesa->Pic_Analisis->isHidden(); }},
      {"F7", Qt::Key_F7, [&] { a.FichasJugadasVisibles = 1; }, "Fichas jugadas cambian color",
       [&] { return a.FichasJugadasVisibles == 2; }},
      {"F7 again", Qt::Key_F7, [] {}, "Fichas jugadas desaparecen", [&] { return a.FichasJugadasVisibles == 1; }},
      {"F8", Qt::Key_F8,
       [&] {
         a.MostrarBotonTutor = true;
         mesa->Paneles.Tex_TextoInfo->show();
       },
       "Tutor de juego desactivado",
       [&] { return !a.MostrarBotonTutor && mesa->Paneles.Tex_TextoInfo->isHidden(); }},
      {"F9", Qt::Key_F9, [&] { a.MostrarBotonColorear = false; }, "Botón Colorear fichas visible",
       [&] { return a.MostrarBotonColorear && !mesa->Pic_BotoneraColorear->isHidden(); }},
      {"F9 again", Qt::Key_F9, [] {}, "Botón Colorear fichas oculto",
       [&] { return mesa->Pic_BotoneraColorear->isHidden(); }},
      {"F10", Qt::Key_F10, [&] { a.ListaJugadas = 2; }, "Lista de jugadas activada",
       [&] { return a.ListaJugadas == 1; }},
      {"F10 again", Qt::Key_F10, [] {}, "Lista de jugadas desactivada", [&] { return a.ListaJugadas == 2; }},
  };
  for (const auto& caso : casos) {
    caso.prepara();
    sonidos.clear();
    Pulsa(caso.tecla);
    EXPECT_TRUE(caso.comprueba()) << caso.nombre;
    EXPECT_TRUE(MuestraTexto(QString::fromUtf8(caso.texto))) << caso.nombre;
    // The selector keys click as the selector does.
    if (caso.tecla == Qt::Key_F7 || (caso.tecla == Qt::Key_F10 && !f.JuegoEnRed)) {
      EXPECT_EQ(sonidos, (std::vector<int>{6, 7})) << caso.nombre;
    }
  }
}

TEST_F(Teclas, KeyListAndStatusPanelCentredOnTheTableAndF12WithoutOne) {
  const int anchoMesa = mesa->Disposicion.AnchoMesa, alto = mesa->Disposicion.AltoPantalla;
  Pulsa(Qt::Key_F2);
  EXPECT_EQ(Panel().size(), QSize(335, 203));
  EXPECT_NEAR(Panel().x(), (anchoMesa - 335) / 2.0, 0.5);
  EXPECT_NEAR(Panel().y(), (alto - 203) / 2.0, 0.5);
  EXPECT_FALSE(Panel().isHidden());
  // Twelve lines, the last one near the bottom edge.
  const QImage& lista = Panel().Imagen();
  auto lineaConTexto = [&](int y0) {
    for (int y = y0; y < y0 + 15; ++y)
      for (int x = 10; x < 300; ++x)
        if (lista.pixel(x, y) == qRgb(0, 0, 255)) return true;
    return false;
  };
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(lineaConTexto(15 * i - 5)) << i;
  Pulsa(Qt::Key_F5);
  EXPECT_EQ(Panel().size(), QSize(340, 60));
  EXPECT_NEAR(Panel().x(), (anchoMesa - 340) / 2.0, 0.5);
  EXPECT_NEAR(Panel().y(), (alto - 60) / 2.0, 0.5);

  Panel().hide();
  Pulsa(Qt::Key_F12);
  EXPECT_TRUE(Panel().isHidden());
  EXPECT_TRUE(mesa->Estado.PanelBotonesOculto);
  EXPECT_FALSE(mesa->Estado.RedibujandoMesa);
  EXPECT_EQ(mesa->Disposicion.AnchoMesa, 1024);
  EXPECT_EQ(mesa->Pic_Botonera->x(), 1024);
  Pulsa(Qt::Key_F12);
  EXPECT_EQ(mesa->Pic_Botonera->x(), anchoMesa);
}

TEST_F(Teclas, TutorPanelOnlyForTheManualPlayerInTurnWithAChoice) {
  c.mesa.JugadorTurno = 1;  // a computer seat
  c.eleccion.NumOpciones = 3;
  c.ajustes.MostrarBotonTutor = false;
  Pulsa(Qt::Key_F8);
  EXPECT_TRUE(c.ajustes.MostrarBotonTutor);
  EXPECT_TRUE(mesa->Pic_BotoneraTutor->isHidden());
  c.mesa.JugadorTurno = 4;
  Pulsa(Qt::Key_F8);
  Pulsa(Qt::Key_F8);
  EXPECT_FALSE(mesa->Pic_BotoneraTutor->isHidden());
  c.eleccion.NumOpciones = 1;
  Pulsa(Qt::Key_F8);
  Pulsa(Qt::Key_F8);
  EXPECT_TRUE(mesa->Pic_BotoneraTutor->isHidden());
}

TEST_F(Teclas, StatusPanelGoes1400MsAfterTheLastRelease) {
  // One release: the panel stays while the wait lets events run, then goes.
  Pulsa(Qt::Key_F5);
  std::uint32_t soltada = Ahora();
  std::uint32_t ultimaVista = 0;
  kit->Conductor = [&] {
    if (!Panel().isHidden()) ultimaVista = Ahora();
  };
  Suelta(Qt::Key_F5);
  EXPECT_TRUE(Panel().isHidden());
  EXPECT_GE(ultimaVista - soltada, 1390u);
  EXPECT_LE(Ahora() - soltada, 1410u);

  // A key released during the wait starts it again.
  Pulsa(Qt::Key_F5);
  bool otra = false;
  std::uint32_t segunda = 0;
  kit->Conductor = [&] {
    if (!Panel().isHidden()) ultimaVista = Ahora();
    if (otra || Ahora() - soltada < 700) return;
    otra = true;
    Pulsa(Qt::Key_F5);
    segunda = Ahora();
    Suelta(Qt::Key_F5);
  };
  soltada = Ahora();
  Suelta(Qt::Key_F5);
  EXPECT_TRUE(otra);
  EXPECT_TRUE(Panel().isHidden());
  EXPECT_GE(ultimaVista - soltada, 2000u);
  EXPECT_GE(ultimaVista - segunda, 1390u);

  // A speed key pressed during the wait keeps the panel.
  Pulsa(Qt::Key_F5);
  bool rapida = false;
  kit->Conductor = [&] {
    if (rapida) return;
    rapida = true;
    Pulsa(Qt::Key_F4);
  };
  Suelta(Qt::Key_F5);
  EXPECT_TRUE(rapida);
  EXPECT_FALSE(Panel().isHidden());
  kit->Conductor = nullptr;
  Suelta(Qt::Key_F4);
  EXPECT_TRUE(Panel().isHidden());
}

TEST_F(Teclas, ACharacterKeyOpensPersonalisationOnlyThroughAnAvailableButton) {
  int abierta = 0;
  mesa->Botonera->Ventanas[2] = [&] { ++abierta; };
  Escribe('a');
  EXPECT_EQ(abierta, 0);  // the button was never moved over
  QTest::mouseMove(mesa->Pic_Boton[2], QPoint(21, 21));
  QTest::mouseMove(mesa->Pic_Boton[2], QPoint(20, 20));
  ASSERT_TRUE(mesa->Botonera->BotonDisponible(2));
  Pulsa(Qt::Key_C, Qt::ControlModifier);
  Suelta(Qt::Key_C);
  EXPECT_EQ(abierta, 0);
  Escribe('a');
  EXPECT_EQ(abierta, 1);
  // With a game in progress the key does not open it.
  c.partida.PartidaEnJuego = true;
  Escribe('a');
  EXPECT_EQ(abierta, 1);
}

TEST_F(Teclas, ACharacterKeyActsAsContinue) {
  c.partida.PartidaEnJuego = true;
  const struct {
    int control;
    bool red, mano, continua;
  } casos[] = {{2, false, true, true},  {1, false, true, true},  {1, true, true, false},
               {2, true, true, true},   {3, false, true, false}, {3, false, false, true}};
  for (const auto& caso : casos) {
    c.mesa.JugadorTurno = 4;
    c.partida.ControlJugador[4] = std::int16_t(caso.control);
    c.flujo.JuegoEnRed = caso.red;
    c.mesa.ManoEnJuego = caso.mano;
    mesa->DibujaBotonContinuar(1);
    ASSERT_TRUE(c.flujo.EsperandoContinuar);
    Escribe('x');
    EXPECT_EQ(!c.flujo.EsperandoContinuar, caso.continua) << caso.control << caso.red << caso.mano;
  }
  // Esc and "q" minimise the table window and do nothing else.
  c.partida.ControlJugador[4] = 2;
  c.flujo.JuegoEnRed = false;
  for (char tecla : {'\x1b', 'q', 'Q'}) {
    mesa->showNormal();
    mesa->DibujaBotonContinuar(1);
    if (tecla == '\x1b')
      QTest::keyClick(Destino(), Qt::Key_Escape);
    else
      Escribe(tecla);
    EXPECT_TRUE(mesa->isMinimized()) << tecla;
    EXPECT_TRUE(c.flujo.EsperandoContinuar) << tecla;
  }
  mesa->showNormal();
}

TEST_F(Teclas, TypingInTheTitleNeverContinuesAndEnterEndsIt) {
  c.partida.PartidaEnJuego = true;
  c.mesa.ManoEnJuego = true;
  c.mesa.JugadorTurno = 4;
  c.partida.ControlJugador[4] = 2;
  mesa->DibujaDatosPartida();
  mesa->DibujaBotonContinuar(1);
  // The window comes up with the keys for the table, not for the title box on show.
  mesa->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mesa.get()));
  EXPECT_FALSE(TituloEnEdicion(mesa->Paneles));
  QLineEdit* titulo = mesa->Paneles.Txt_DPTitulo;
  QTest::mouseClick(titulo, Qt::LeftButton);
  ASSERT_EQ(mesa->focusWidget(), titulo);
  EXPECT_TRUE(TituloEnEdicion(mesa->Paneles));
  QTest::keyClicks(Destino(), QStringLiteral("Mesa 1"));
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
  EXPECT_EQ(c.partida.TituloPartida, "Mesa 1" + std::string(24, ' '));
  // Enter ends the editing and nothing else; the next key acts on the table again.
  QTest::keyClick(Destino(), Qt::Key_Return);
  EXPECT_EQ(mesa->focusWidget(), mesa->Pic_DatosPartida);
  EXPECT_FALSE(TituloEnEdicion(mesa->Paneles));
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
  Escribe('x');
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
}

// F12 while the game waits for a choice of the person: the table is laid out again
// and the wait goes on, drawn again where the table now has it.
class TeclasEnEspera : public Teclas {
 protected:
  // Plays until `Escena` has done its part (it says whether it took the wait) and then
  // leaves the game through the exit button; the person otherwise plays his first
  // playable tile, takes end 1 when asked, or presses Continue.
  void Juega() {
    kit->Conductor = [this] {
      auto& f = c.flujo;
      auto& m = c.mesa;
      if (!hecha && Escena()) return;
      if (hecha && f.EsperandoContinuar && m.ManoEnJuego) {
        if (AntesDeSalir) AntesDeSalir();
        if (mesa->Estado.PanelBotonesOculto) Pulsa(Qt::Key_F12);
        kit->Respuestas = {true};
        PulsaBoton(9);
        return;
      }
      if (f.EsperandoLado) {
        QTest::mouseClick(mesa->Moviles.Ima_FlechaDer, Qt::LeftButton);
        return;
      }
      if (!f.EsperandoContinuar) return;
      if (m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno == 4 && ClicaFicha([](int, int) { return true; }))
        return;
      PulsaContinuar();
    };
    ComienzaPartida(c);
  }
  // Clicks the first tile of the person that `acepta` (its pips) and shows the playing hand.
  bool ClicaFicha(const std::function<bool(int, int)>& acepta) {
    const auto& m = c.mesa;
    for (int s = 1; s <= m.FichasRecibidas[4]; ++s) {
      const CasillaMano& f = m.Manos[4][std::size_t(s)];
      if (f.Estado != FichaEnMano || !acepta(f.PintaA, f.PintaB)) continue;
      const QPoint p = PuntoFicha(4, s);
      Mueve(p);
      if (Cursor() != 22) continue;
      QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, p);
      return true;
    }
    return false;
  }
  // White pixels in the band of the person's hand: the tiles' faces.
  int BlancoManoInferior() {
    const QImage& lienzo = mesa->Lienzo();
    int n = 0;
    for (int y = mesa->Disposicion.Limites.YManoInf; y < lienzo.height(); ++y)
      for (int x = 0; x < lienzo.width(); ++x) n += lienzo.pixel(x, y) == qRgb(255, 255, 255);
    return n;
  }
  std::function<bool()> Escena;
  std::function<void()> AntesDeSalir;
  bool hecha = false;
};

TEST_F(TeclasEnEspera, F12WhileTheEndIsChosenKeepsTheArrowsAndTheWait) {
  int jugada = 0;
  Escena = [&] {
    const auto& m = c.mesa;
    const auto& f = c.flujo;
    if (jugada == 0) {
      // The person's turn with a tile that fits both ends, which differ.
      if (!f.EsperandoContinuar || !m.ManoEnJuego || m.ManoTerminada || m.JugadorTurno != 4 ||
          m.Extremos[1] == m.Extremos[2] || m.FichasEnMano[4] < 2)
        return false;
      const int e1 = m.Extremos[1], e2 = m.Extremos[2];
      if (!ClicaFicha([&](int a, int b) { return (a == e1 && b == e2) || (a == e2 && b == e1); })) return false;
      jugada = m.NumJugada;
      return true;
    }
    if (!f.EsperandoLado) {
      // The last tile of both suits goes without asking: another turn, then.
      if (f.EsperandoContinuar) jugada = 0;
      return jugada != 0;
    }
    QLabel* derecha = mesa->Moviles.Ima_FlechaDer;
    QLabel* izquierda = mesa->Moviles.Ima_FlechaIzq;
    EXPECT_TRUE(derecha->isVisible() && izquierda->isVisible());
    const QPoint antes = izquierda->pos();
    Pulsa(Qt::Key_F12);
    Suelta(Qt::Key_F12);
    EXPECT_TRUE(mesa->Estado.PanelBotonesOculto);
    EXPECT_TRUE(f.EsperandoLado) << "the key ended the wait";
    EXPECT_TRUE(derecha->isVisible() && izquierda->isVisible()) << "the arrows are gone";
    EXPECT_NE(izquierda->pos(), antes) << "the arrow was not placed by the chain as it now lies";
    EXPECT_TRUE(mesa->grab().save(CarpetaSalida() + QStringLiteral("/f12_extremos.png")));
    // The person takes end 2.
    QTest::mouseClick(izquierda, Qt::LeftButton);
    EXPECT_FALSE(f.EsperandoLado);
    hecha = true;
    return true;
  };
  Juega();
  ASSERT_TRUE(hecha) << "no tile of the person ever fitted both ends";
  EXPECT_EQ(c.mesa.Jugadas[std::size_t(jugada)].Jugador, 4);
  EXPECT_EQ(c.mesa.Jugadas[std::size_t(jugada)].Accion, JugadaExtremo2) << "the tile went to the end not chosen";
  EXPECT_EQ(terminado, 1);
}

// This test program again, its test `prueba` alone, on a fresh X screen of its own with
// no desktop named: Qt then gives the keys the X11 scheme, where Redo is Ctrl+Shift+Z
// alone. Its output when it did not pass; empty when it did.
std::string EnEsquemaX11(const std::string& prueba, bool& omitir) {
  PantallaXvfb xvfb;
  std::string motivo;
  if (!xvfb.Abre(1024, 768, motivo, omitir)) return motivo;
  QTemporaryDir sesion;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_OUTPUT", "QT_QPA_PLATFORMTHEME",
                        "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                        "GNOME_DESKTOP_SESSION_ID"})
    entorno.remove(QString::fromLatin1(v));
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  entorno.insert(QStringLiteral("DISPLAY"), xvfb.pantalla);
  entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesion.path());
  entorno.insert(QStringLiteral("TARVELO_TECLAS_EN_X11"), QStringLiteral("1"));
  QProcess otra;
  AtaAlPadre(otra);
  otra.setProcessEnvironment(entorno);
  otra.setProcessChannelMode(QProcess::MergedChannels);
  if (!ArrancaProceso(otra, QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=") + QString::fromStdString(prueba)}, motivo))
    return motivo;
  const bool termino = otra.waitForFinished(Plazo(120000));
  const std::string salida = otra.readAll().toStdString();
  if (termino && otra.exitStatus() == QProcess::NormalExit && otra.exitCode() == 0 &&
      salida.find("[  PASSED  ] 1 test.") != std::string::npos)
    return {};
  return (termino ? "" : "(stopped at its limit) ") + salida;
}

// At the person's "Manual" stop, every Ctrl key typed in the analysis text is the box's,
// whatever the desktop's key scheme makes of it: Ctrl+A selects the text, and Ctrl+Y
// (Redo on one desktop, nothing on X11, where Redo is Ctrl+Shift+Z) and Ctrl+F (Find, no
// key of a text box) do nothing; his hand stays whole and the game waits on, a key at a
// time. A character key typed there is still Continue, which plays his turn for him.
// The keys go in on the test's own platform, and again on an X screen, with X11's scheme.
TEST_F(TeclasEnEspera, CtrlKeysInTheAnalysisTextAreTheBoxsAndACharacterStillContinues) {
  const bool enX11 = qEnvironmentVariableIsSet("TARVELO_TECLAS_EN_X11");
  if (enX11) {
    ASSERT_FALSE(QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        << "the keys here do not have X11's scheme";
  }
  AnalisisDelPrograma analisis;
  c.analisis = &analisis;
  c.ajustes.MostrarVentanaAnalisis = true;
  const struct {
    const char* nombre;
    Qt::Key tecla;
  } teclas[] = {{"Ctrl+A", Qt::Key_A}, {"Ctrl+Y", Qt::Key_Y}, {"Ctrl+F", Qt::Key_F}};
  std::size_t tecleadas = 0;
  int jugada = 0, fichas = 0;
  Escena = [&] {
    const auto& m = c.mesa;
    const auto& f = c.flujo;
    QPlainTextEdit* texto = mesa->Analisis->Tex_Ana;
    if (tecleadas == 0) {
      if (!f.EsperandoContinuar || !m.ManoEnJuego || m.ManoTerminada || m.JugadorTurno != 4 ||
          !texto->isVisible() || texto->toPlainText().isEmpty())
        return false;
      jugada = m.NumJugada;
      fichas = m.FichasEnMano[4];
      QTest::mouseClick(texto->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_EQ(mesa->focusWidget(), texto);
    } else {
      // The wait goes on at the same stop.
      const char* tecla = teclas[tecleadas - 1].nombre;
      EXPECT_EQ(m.NumJugada, jugada) << tecla << " played his turn";
      EXPECT_EQ(m.FichasEnMano[4], fichas) << tecla << ": a tile left his hand";
      EXPECT_TRUE(f.EsperandoContinuar) << tecla;
      if (tecleadas == 1) {
        EXPECT_EQ(texto->textCursor().selectedText().size(), texto->toPlainText().size()) << "the box did not select";
      }
    }
    if (tecleadas < std::size(teclas)) {
      Pulsa(teclas[tecleadas].tecla, Qt::ControlModifier);
      Suelta(teclas[tecleadas].tecla);
      ++tecleadas;
      return true;
    }
    Escribe('x');
    EXPECT_FALSE(f.EsperandoContinuar) << "a character key in the box did not press Continue";
    hecha = true;
    return true;
  };
  Juega();
  ASSERT_TRUE(hecha) << "the person never stopped with the analysis on show";
  EXPECT_EQ(c.mesa.Jugadas[std::size_t(jugada)].Jugador, 4) << "Continue did not play his turn";
  EXPECT_EQ(terminado, 1);

  if (enX11) return;
  const ::testing::TestInfo& esta = *::testing::UnitTest::GetInstance()->current_test_info();
  bool omitir = false;
  const std::string fallo = EnEsquemaX11(std::string(esta.test_suite_name()) + "." + esta.name(), omitir);
  if (omitir) TARVELO_FALTA_HERRAMIENTA(fallo);
  EXPECT_TRUE(fallo.empty()) << "with X11's key scheme:\n" << fallo;
}

TEST_F(Teclas, TheLeaderPanelInTheMiddleOfTheTableAndErasedFromTheCleanOne) {
  const DisposicionMesa& d = mesa->Disposicion;
  const int x = d.CentroX - 150, y = d.CentroY - 45;
  const QImage antes = mesa->Lienzo().copy();
  mesa->DibujaPanelSalida({"Elija el jugador de la pareja ganadora", "que  va  a  salir.  Pulse sobre la mesa",
                           "para que se elija automáticamente"});
  const QImage& l = mesa->Lienzo();
  EXPECT_EQ(l.pixel(x, y), qRgb(0, 0, 0));
  EXPECT_EQ(l.pixel(x, y + 79), qRgb(0, 0, 0));
  EXPECT_EQ(l.pixel(x, y + 80), qRgb(0, 255, 0));
  EXPECT_EQ(l.pixel(x + 300, y + 80), qRgb(0, 255, 0));
  EXPECT_EQ(l.pixel(x + 300, y), qRgb(0, 255, 0));
  EXPECT_EQ(l.pixel(x + 1, y + 1), qRgb(0, 128, 0));
  // Three lines of white text from 10 pixels in, 22 apart; the bold 12-point letters fit the box.
  for (int linea = 0; linea < 3; ++linea) {
    int blancos = 0;
    for (int yy = y + 9 + 22 * linea; yy < y + 9 + 22 * linea + 20; ++yy)
      for (int xx = x + 10; xx < x + 300; ++xx) blancos += l.pixel(xx, yy) == qRgb(255, 255, 255);
    EXPECT_GT(blancos, 100) << linea;
  }
  for (int yy = y + 1; yy < y + 80; ++yy) EXPECT_EQ(l.pixel(x + 299, yy), qRgb(0, 128, 0)) << yy;
  mesa->grab().save(CarpetaSalida() + QStringLiteral("/panel_salida.png"));
  mesa->BorraPanelSalida();
  EXPECT_EQ(mesa->Lienzo(), antes);
  EXPECT_TRUE(mesa->Estado.LineasPanelSalida.empty());
}

TEST_F(TeclasEnEspera, F12WhileTheLeaderIsChosenKeepsThePanelAndTheWait) {
  c.partida.TurnoSalida = 2;  // the leader chosen at every hand
  constexpr QRgb verde = qRgb(0, 128, 0);
  auto panelEnMedio = [this] {
    const DisposicionMesa& d = mesa->Disposicion;
    const QImage& lienzo = mesa->Lienzo();
    return lienzo.pixel(d.CentroX - 150 + 4, d.CentroY - 45 + 4) == verde &&
           lienzo.pixel(d.CentroX + 150 - 4, d.CentroY + 35 - 4) == verde;
  };
  Escena = [&] {
    if (!c.flujo.EligiendoSalida) return false;
    EXPECT_TRUE(panelEnMedio()) << "no leader panel";
    const int centroAntes = mesa->Disposicion.CentroX;
    const int manoAntes = BlancoManoInferior();
    Pulsa(Qt::Key_F12);
    Suelta(Qt::Key_F12);
    EXPECT_TRUE(c.flujo.EligiendoSalida) << "the key ended the wait";
    EXPECT_NE(mesa->Disposicion.CentroX, centroAntes);
    EXPECT_TRUE(panelEnMedio()) << "the panel is not drawn again in the new middle";
    EXPECT_FALSE(mesa->Pic_Analisis->isVisible());
    EXPECT_GT(manoAntes, 500);
    EXPECT_EQ(BlancoManoInferior(), manoAntes) << "the dealt hand is not drawn again";
    EXPECT_TRUE(mesa->grab().save(CarpetaSalida() + QStringLiteral("/f12_salida.png")));
    // The person names seat 2.
    Mueve(PuntoFicha(2, 3));
    EXPECT_EQ(Cursor(), 21);
    QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 3));
    EXPECT_FALSE(c.flujo.EligiendoSalida);
    hecha = true;
    return true;
  };
  bool visto = false;
  AntesDeSalir = [&] {
    if (visto) return;
    visto = true;
    EXPECT_EQ(c.mesa.JugadorSalida, 2);
    EXPECT_FALSE(panelEnMedio()) << "the panel stays after the choice";
  };
  Juega();
  ASSERT_TRUE(hecha);
  EXPECT_TRUE(visto);
  EXPECT_EQ(terminado, 1);
}

}  // namespace
}  // namespace tarvelo::prueba
