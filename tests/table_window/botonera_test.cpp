// The button panel: availability decided on the mouse move, presses of unavailable
// buttons doing nothing, the windows still to come, the colour button, and the new game
// that a modal window leaves to the press that opened it.
#include "juego_raton_fixture.h"

#include "engine/archivo_partida.h"
#include "engine/partida_nueva.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <fstream>

namespace tarvelo::prueba {
namespace {

class Botonera : public JuegoRaton {};

TEST_F(Botonera, AButtonNeverMovedOverOrUnavailableDoesNothing) {
  // Never moved over: nothing at all.
  QTest::mousePress(mesa->Pic_Boton[5], Qt::LeftButton);
  EXPECT_TRUE(sonidos.empty());
  EXPECT_TRUE(kit->Mensajes.empty());
  // Statistics at play 0: the no-entry pointer, and a press does nothing.
  c.mesa.NumJugada = 0;
  c.mesa.JugadorTurno = 4;
  c.partida.FichasVisibles[4] = 2;
  PulsaBoton(4);
  EXPECT_FALSE(mesa->Botonera->BotonDisponible(4));
  EXPECT_EQ(mesa->Pic_Boton[4]->cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_TRUE(sonidos.empty());
  EXPECT_TRUE(kit->Mensajes.empty());
  // Once available it stays so until the next move, whatever happens meanwhile.
  c.mesa.NumJugada = 3;
  QTest::mouseMove(mesa->Pic_Boton[4], QPoint(10, 10));
  EXPECT_TRUE(mesa->Botonera->BotonDisponible(4));
  // The pointing hand of an available button is the program's own picture.
  EXPECT_EQ(mesa->Pic_Boton[4]->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(mesa->Pic_Boton[4]->cursor().hotSpot(), QPoint(13, 1));
  int abierta = 0;
  mesa->Botonera->Ventanas[4] = [&] { ++abierta; };
  c.mesa.NumJugada = 0;
  QTest::mousePress(mesa->Pic_Boton[4], Qt::LeftButton);
  EXPECT_EQ(sonidos, std::vector<int>{9});
  EXPECT_EQ(abierta, 1);
}

TEST_F(Botonera, RulesOfAvailability) {
  auto& f = c.flujo;
  auto& p = c.partida;
  auto* b = mesa->Botonera;
  EXPECT_FALSE(b->BotonInhabilitado(1));
  f.GrabadoraEncendida = true;
  for (int n : {1, 2, 3, 11}) EXPECT_TRUE(b->BotonInhabilitado(n)) << n;
  for (int n : {5, 8, 10}) EXPECT_FALSE(b->BotonInhabilitado(n)) << n;
  f.GrabadoraEncendida = false;
  f.EligiendoSalida = true;
  for (int n : {2, 3, 6}) EXPECT_TRUE(b->BotonInhabilitado(n)) << n;
  f.EligiendoSalida = false;
  p.PartidaEnJuego = true;
  c.mesa.ManoEnJuego = false;
  EXPECT_TRUE(b->BotonInhabilitado(9));
  c.mesa.ManoEnJuego = true;
  EXPECT_FALSE(b->BotonInhabilitado(9));
  c.mesa.NumJugada = 1;
  EXPECT_TRUE(b->BotonInhabilitado(12));
  c.mesa.NumJugada = 2;
  EXPECT_FALSE(b->BotonInhabilitado(12));
}

TEST_F(Botonera, ColourButtonSwapsItsFaceAndTheFlag) {
  c.partida.PartidaEnJuego = true;
  c.mesa.NumJugada = 3;
  // Its panel on show, for the pointer to reach it.
  mesa->Pic_BotoneraColorear->show();
  PulsaBoton(12);
  EXPECT_TRUE(c.ajustes.ColorearFichas);
  const QImage encendido = mesa->Pic_Boton[12]->Imagen().copy(0, 0, 40, 40);
  EXPECT_EQ(encendido, k.BmpBoton.copy(446, 54, 40, 40).convertToFormat(encendido.format()));
  QTest::mousePress(mesa->Pic_Boton[12], Qt::LeftButton);
  EXPECT_FALSE(c.ajustes.ColorearFichas);
}

TEST_F(Botonera, ADoubleClickIsOnePressOfAButtonOrOfContinue) {
  c.partida.PartidaEnJuego = true;
  c.mesa.NumJugada = 3;
  mesa->Pic_BotoneraColorear->show();
  QWidget* b = mesa->Pic_Boton[12];
  QTest::mouseMove(b, Centro(b));
  for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                 QEvent::MouseButtonRelease})
    Raton(b, t, Centro(b));
  EXPECT_TRUE(c.ajustes.ColorearFichas);
  EXPECT_EQ(sonidos, std::vector<int>{9});

  // Continue releases its wait; the turn's next wait, begun before the double
  // click's second press arrives, is not released by it.
  c.partida.PausaEntreJugadas = true;  // the Continue panel stays on show
  mesa->DibujaBotonContinuar(1);
  c.flujo.EsperandoContinuar = true;
  QWidget* continuar = mesa->Pic_BotContinuar;
  Raton(continuar, QEvent::MouseButtonPress, Centro(continuar));
  Raton(continuar, QEvent::MouseButtonRelease, Centro(continuar));
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
  c.flujo.EsperandoContinuar = true;
  Raton(continuar, QEvent::MouseButtonDblClick, Centro(continuar));
  Raton(continuar, QEvent::MouseButtonRelease, Centro(continuar));
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
}

TEST_F(Botonera, HelpOpensTopic2000) {
  std::vector<int> temas;
  struct Ayuda : AyudaKit {
    std::vector<int>& t;
    explicit Ayuda(std::vector<int>& v) : t(v) {}
    void AbreTema(int tema) override { t.push_back(tema); }
  };
  k.Ayuda = std::make_unique<Ayuda>(temas);
  PulsaBoton(8);
  EXPECT_EQ(temas, std::vector<int>{2000});
}

TEST_F(Botonera, AWindowThatLeavesANewGameHasItStartedAfterItCloses) {
  bool ventanaCerrada = false;
  bool partidaTrasVentana = false;
  mesa->Botonera->Ventanas[3] = [&] {
    QDialog ventana(mesa.get());
    QTimer::singleShot(0, &ventana, [&] {
      c.flujo.NuevaPartidaPendiente = true;
      ventana.accept();
    });
    ventana.exec();
    ventanaCerrada = true;
  };
  // The new game's first wait: note that it came after the window, then leave.
  kit->Conductor = [&] {
    if (!c.flujo.EsperandoContinuar || !c.mesa.ManoEnJuego) {
      if (c.flujo.EsperandoContinuar) PulsaContinuar();
      return;
    }
    partidaTrasVentana = ventanaCerrada;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  PulsaBoton(3);
  EXPECT_TRUE(partidaTrasVentana);
  EXPECT_EQ(terminado, 1);
  EXPECT_FALSE(k.VentanaAuxiliarAbierta);
  // A press that leaves no request starts nothing.
  c.flujo.SalirPrograma = false;
  partidaTrasVentana = false;
  mesa->Botonera->Ventanas[3] = [] {};
  PulsaBoton(3);
  EXPECT_FALSE(partidaTrasVentana);
}

TEST_F(Botonera, NewGameAsksToAbandonThenToKeepOrDelete) {
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "202601021530";
  const auto archivo = RutaArchivoPartida(c, c.partida.CodigoPartida);
  std::ofstream(archivo) << "x";
  // "Cancelar": nothing more happens.
  kit->Respuestas = {false};
  PulsaBoton(1);
  EXPECT_EQ(kit->Mensajes, std::vector<std::string>{"Abandonar la partida actual"});
  EXPECT_TRUE(std::filesystem::exists(archivo));
  // "Aceptar", then "Borrar": the file goes and a new game starts.
  bool empezada = false;
  kit->Conductor = [&] {
    if (!c.flujo.EsperandoContinuar) return;
    if (!c.mesa.ManoEnJuego) {
      PulsaContinuar();
      return;
    }
    empezada = true;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  kit->Mensajes.clear();
  kit->Respuestas = {true, false};
  PulsaBoton(1);
  ASSERT_GE(kit->Mensajes.size(), 2u);
  EXPECT_EQ(kit->Mensajes[1], "Guardar los datos de la partida");
  EXPECT_FALSE(std::filesystem::exists(archivo));
  EXPECT_TRUE(empezada);
}

TEST_F(Botonera, ExitWithNoGameAsksNothingAndClosingTheWindowSaves) {
  PulsaBoton(9);
  EXPECT_TRUE(kit->Mensajes.empty());
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(c.headless->Cuenta("GuardaConfiguracion"), 1);
  // A second way out does not save twice.
  mesa->close();
  EXPECT_EQ(c.headless->Cuenta("GuardaConfiguracion"), 1);
}


// A Tutor whose choice and analysis text the test decides.
class JugadorDeTutor : public ServicioJugador {
 public:
  void EligeJugada(Contexto& c) override {
    ++veces;
    c.mesa.PintaJugada1 = 5;
    c.mesa.PintaJugada2 = 1;
    c.mesa.LadoElegido = pase ? JugadaPase : 1;
    c.eleccion.Tex_Ana = texto;
    c.eleccion.PosTextoConclusiones = posicion;
  }
  void AtribuyeFichas(Contexto&) override {}
  int veces = 0;
  bool pase = false;
  std::string texto;
  std::int16_t posicion = 0;
};

// Runs `accion` each time the window is painted (a repaint is synchronous).
class PintadoDe : public QObject {
 public:
  PintadoDe(QWidget* w, std::function<void()> accion) : w_(w), accion_(std::move(accion)) { w_->installEventFilter(this); }
  ~PintadoDe() override { w_->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) accion_();
    return false;
  }

 private:
  QWidget* w_;
  std::function<void()> accion_;
};

TEST_F(Botonera, TutorBlinksItsHintAndShowsConclusionsOnlyWhenThereAreAny) {
  JugadorDeTutor tutor;
  c.jugador = &tutor;
  auto& m = c.mesa;
  c.partida.PartidaEnJuego = true;
  c.partida.ModoJuego = 1;
  c.ajustes.MostrarConclusionesTutor = true;
  m.ManoEnJuego = true;
  m.NumJugada = 3;
  m.JugadorTurno = 4;
  m.Extremos = {0, 5, 2};
  m.Manos[4][1] = {5, 1, FichaEnMano};
  m.FichasRecibidas[4] = 1;
  m.FichasEnMano[4] = 1;
  mesa->CalculaDisposicionManos();
  auto* info = mesa->Paneles.Tex_TextoInfo;

  // Before the turn loop waits for the person, the button does nothing.
  PulsaBoton(11);
  EXPECT_EQ(tutor.veces, 0);

  c.flujo.EsperandoContinuar = true;
  tutor.texto = "0123456789ABCDEFGHIJ";
  tutor.posicion = 11;  // from "A", the length less the start, less 3
  sonidos.clear();
  const QImage antes = mesa->Lienzo().copy();
  // The bulb over the tile's slot: the bottom hand of seven slots is drawn large.
  const DisposicionMesa& d = mesa->Disposicion;
  ASSERT_TRUE(d.ManoExtendida[4]);
  const QPoint punto(d.Limites.IniManoInf + 11, d.Limites.YManoInf + 32);
  int conBombilla = 0;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mesa.get()));  // paints reach it only then
  PintadoDe pintado(mesa.get(), [&] {
    const QImage& l = mesa->Lienzo();
    const QImage& hoja = mesa->Pic_BmpVario;
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i)
        if (hoja.pixel(194 + i, 32 + j) == qRgb(0, 0, 0) && l.pixel(punto.x() + i, punto.y() + j) != hoja.pixel(194 + i, j))
          return;
    ++conBombilla;
  });
  // Availability is decided as the pointer moves: move again now that the game waits.
  QTest::mouseMove(mesa->Pic_Boton[11], QPoint(3, 3));
  QTest::mousePress(mesa->Pic_Boton[11], Qt::LeftButton);
  EXPECT_EQ(tutor.veces, 1);
  EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), 12), 3);
  EXPECT_EQ(conBombilla, 3);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->toPlainText(), QStringLiteral("ABCDEF"));
  EXPECT_FALSE(c.eleccion.TutorPedido);
  // The hint was drawn over the table and taken away again.
  EXPECT_EQ(mesa->Lienzo(), antes);

  // A start past the end of the text, or nothing left to show: no text.
  for (std::int16_t posicion : {21, 18, 0}) {
    info->hide();
    tutor.posicion = posicion;
    QTest::mousePress(mesa->Pic_Boton[11], Qt::LeftButton);
    EXPECT_FALSE(info->isVisible()) << posicion;
  }
  // A pass shows the pass signal only.
  tutor.pase = true;
  sonidos.clear();
  QTest::mousePress(mesa->Pic_Boton[11], Qt::LeftButton);
  EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), 12), 0);
}

// At an opening lead the box shows the advice from its first character (63, right
// after the section's header) to its last, period included.
TEST_F(Botonera, TutorAtAnOpeningLeadShowsTheWholeAdvice) {
  JugadorDeTutor tutor;
  c.jugador = &tutor;
  auto& m = c.mesa;
  c.partida.PartidaEnJuego = true;
  c.partida.ModoJuego = 1;
  c.ajustes.MostrarConclusionesTutor = true;
  c.flujo.EsperandoContinuar = true;
  m.ManoEnJuego = true;
  m.NumJugada = 1;
  m.JugadorTurno = 4;
  m.Manos[4][1] = {5, 1, FichaEnMano};
  m.FichasRecibidas[4] = 1;
  m.FichasEnMano[4] = 1;
  mesa->CalculaDisposicionManos();
  const std::string consejo =
      "Deberías salir con una ficha mixta del palo con el que tienes más fichas, la acompañada en mayor número "
      "(5/1).";
  tutor.texto = "\r\n       ANALISIS DE LA SALIDA\r\n       =====================\r\n" + consejo;
  mesa->Pic_BotoneraTutor->show();  // as the turn loop shows it while it waits
  PulsaBoton(11);
  ASSERT_EQ(tutor.veces, 1);
  auto* info = mesa->Paneles.Tex_TextoInfo;
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->toPlainText().toStdString(), consejo);
}

TEST_F(Botonera, ClosingTheWindowInsideADealWaitEndsTheProgramOnce) {
  // The deal by hand waits for the person's tiles: the window is closed meanwhile.
  c.partida.SistemaReparto = 1;
  int cierres = 0;
  kit->Conductor = [&] {
    if (c.flujo.RepartoManual && cierres++ == 0) mesa->close();
  };
  ComienzaPartida(c);
  EXPECT_EQ(cierres, 1);
  EXPECT_EQ(terminado, 1);
  EXPECT_TRUE(c.flujo.SalirPrograma);
  EXPECT_FALSE(c.flujo.RepartoManual);
  EXPECT_EQ(c.headless->Cuenta("GuardaConfiguracion"), 1);
  EXPECT_TRUE(kit->Mensajes.empty());
}

// The settings service as the program's own: on the way out the game in progress is
// named and saved into its file.
class AjustesDeSalida final : public ServicioAjustes {
 public:
  explicit AjustesDeSalida(Contexto& c) : c_(c) {}
  void GuardaConfiguracion() override {
    ++Veces;
    EnJuego = c_.partida.PartidaEnJuego;
    if (EnJuego) GrabaPartida(c_, c_.partida.CodigoPartida);
  }
  int Veces = 0;
  bool EnJuego = false;

 private:
  Contexto& c_;
};

// The window closed by the system during any deal (the manual deal, the person's pick, a
// computer's pick, the leader still to be chosen): the game is kept alike, saved with
// the hand to deal again, and a computer's picks stop at its next one.
TEST_F(Botonera, ClosingTheWindowDuringAnyDealKeepsTheGameWithTheHandToDealAgain) {
  struct Caso {
    const char* nombre;
    std::int16_t sistema, turnoSalida;
    std::function<bool(const Contexto&)> cierra;
  };
  const Caso casos[] = {
      {"manual", 1, 1, [](const Contexto& cc) { return cc.flujo.RepartoManual; }},
      {"eligiendo", 3, 1, [](const Contexto& cc) { return cc.flujo.EligiendoFicha && cc.flujo.JugadorEligiendo != 0; }},
      {"salidor", 2, 2, [](const Contexto& cc) { return cc.flujo.EligiendoSalida; }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo = EstadoFlujo{};
    c.partida.SistemaReparto = caso.sistema;
    c.partida.TurnoSalida = caso.turnoSalida;
    terminado = 0;
    AjustesDeSalida ajustes(c);
    c.config = &ajustes;
    std::int16_t eligiendo = 0;
    kit->Conductor = [&] {
      if (!caso.cierra(c)) return;
      eligiendo = c.flujo.JugadorEligiendo;
      mesa->close();
    };
    ComienzaPartida(c);
    c.config = c.headless.get();
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(ajustes.Veces, 1);
    EXPECT_TRUE(ajustes.EnJuego);
    if (caso.sistema == 3) {
      // Seat 3, a computer, picks first: the close is acted on before its first pick.
      EXPECT_EQ(eligiendo, 3);
      EXPECT_EQ(c.partida.ControlJugador[3], 2);
      EXPECT_EQ(c.mesa.FichasEnMano[3], 0);
    }
    Contexto d;
    d.ajustes.RutaDatos = c.ajustes.RutaDatos;
    CargaPartida(d, c.partida.CodigoPartida);
    EXPECT_TRUE(d.partida.PartidaEnJuego);
    EXPECT_EQ(d.partida.NumMano, 1);
    EXPECT_TRUE(d.mesa.ManoSinRepartir);
  }
}

}  // namespace
}  // namespace tarvelo::prueba
