// Leaving the personalisation window: the count of active seats, the administrator's
// disconnection of the seats taken from their persons, the new game asked for when the
// seats changed, the configuration sent to the clients only when something it holds
// changed, and the closing's redraws. Also the ways the window is not left (Esc, the
// system's close), the rules window's federation preset through the state selector of
// a window never shown, and the fresh copies of every opening.
#include "personal_apoyo.h"

#include <QApplication>
#include <QTest>

namespace tarvelo::prueba {
namespace {

using SalidaPersonal = PersonalTest;

// The administrator's network service: what the exit asks of it, and whether the
// voluntary close was on while it closed a seat.
class RedEspia final : public ServicioRed {
 public:
  explicit RedEspia(Contexto& c) : c_(c) {}
  void EnviaATodos(const std::string&) override {}
  void EnviaConfiguracionRed() override { ++configuraciones; }
  bool ClienteConectado(std::int16_t) override { return true; }
  void EnviaACliente(std::int16_t, const std::string&) override {}
  void EnviaAlAdministrador(const std::string&) override {}
  void MuestraPanelEspera(const std::string&, std::string&, std::int16_t) override {}
  void MuestraEsperandoJugada() override {}
  void CierraConexionPuesto(std::int16_t puesto) override {
    cerrados.push_back(puesto);
    voluntarios.push_back(c_.flujo.CierreVoluntario);
    c_.partida.ControlJugador[std::size_t(puesto)] = 2;
  }
  int configuraciones = 0;
  std::vector<int> cerrados;
  std::vector<bool> voluntarios;

 private:
  Contexto& c_;
};

const std::vector<std::string> kMensajeJugadores = {
    "Jugadores Activados",
    "Ha modificado los jugadores activados, por lo que se dará por finalizada  la partida actual y comenzará  una   "
    "nueva   partida   con  los jugadores actualmente seleccionados. Pulse el botón Aceptar para comenzar la nueva "
    "partida. Si pulsa el  botón Cancelar no se modificarán los  jugadores  activados   y   continuará la partida "
    "en juego.",
    "8", "2", "2115"};

TEST_F(SalidaPersonal, FewerThanTwoActiveSeatsKeepTheWindowOpen) {
  VentanaPersonal& v = Abre();
  v.show();
  for (int n : {1, 2, 3}) PulsaSelector(n);
  Olvida();
  PulsaBoton(*v.Pic_BotSalir);
  EXPECT_TRUE(v.isVisible());
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].argumentos,
            (std::vector<std::string>{"Número de Jugadores",
                                      "Ha  modificado  los  jugadores  activados,  pero  debe haber como mínimo dos "
                                      "jugadores activados para poder jugar una partida.",
                                      "3", "1", "2115"}));
  // The hourglass and the click first; the analysis window's rule and the pointer last.
  const auto nombres = c.headless->Nombres();
  EXPECT_EQ(nombres.front(), "PonCursor");
  EXPECT_EQ(c.headless->De("PonCursor").front().argumentos, (std::vector<std::string>{"mesa", "11"}));
  EXPECT_EQ(c.headless->De("PonCursor").back().argumentos, (std::vector<std::string>{"mesa", "0"}));
  EXPECT_EQ(Cuenta("DebeMostrarseAnalisis"), 1);
  EXPECT_EQ(Cuenta("DibujaNombresJugadores"), 0);  // not closed

  PulsaSelector(3);
  Olvida();
  PulsaBoton(*v.Pic_BotSalir);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.result(), QDialog::Accepted);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_TRUE(c.flujo.NuevaPartidaPendiente);
  EXPECT_EQ(c.partida.NumJugadores, 2);
  EXPECT_EQ(Cuenta("DibujaNombresJugadores"), 1);
}

TEST_F(SalidaPersonal, NewSeatStatesRecountPlayersTilesAndStock) {
  struct Caso {
    std::vector<int> pulsados;  // state selectors pressed
    int jugadores, remanentes, modo;
  };
  // Seat 2 starts deactivated, in a pairs game's rules left as they were.
  const Caso casos[] = {{{1}, 2, 14, 2}, {{4, 2}, 3, 7, 2}, {{2}, 4, 0, 1}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.jugadores);
    ventana.reset();
    c.partida.EstadoJugador = {0, 1, 2, 1, 1};
    c.partida.NumJugadores = 3;
    c.partida.ModoJuego = 1;
    c.partida.FichasPorJugador = 8;
    c.flujo.NuevaPartidaPendiente = false;
    // A game in progress at play 0 or 1 asks nothing.
    c.partida.PartidaEnJuego = true;
    c.mesa.NumJugada = 1;
    c.mesa.FichasEnMano = {0, 7, 7, 7, 7};
    VentanaPersonal& v = Abre();
    for (int n : caso.pulsados) PulsaSelector(n);
    Olvida();
    PulsaBoton(*v.Pic_BotSalir);
    EXPECT_TRUE(Mensajes().empty());
    EXPECT_TRUE(c.flujo.NuevaPartidaPendiente);
    EXPECT_EQ(c.partida.NumJugadores, caso.jugadores);
    EXPECT_EQ(c.partida.FichasPorJugador, 7);
    EXPECT_EQ(c.partida.RemanentesMonton, caso.remanentes);
    EXPECT_EQ(c.partida.ModoJuego, caso.modo);
    EXPECT_EQ(c.ajustes.DefSpin[113].Maximo, float(caso.remanentes));
    for (std::size_t s = 1; s <= 4; ++s)
      EXPECT_EQ(c.mesa.FichasEnMano[s], c.partida.EstadoJugador[s] == 2 ? 0 : 7) << s;
  }
}

TEST_F(SalidaPersonal, SeatStatesChangedDuringAGameAskFirst) {
  for (bool aceptar : {false, true}) {
    SCOPED_TRACE(aceptar);
    ventana.reset();
    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    c.partida.NumJugadores = 4;
    c.partida.ModoJuego = 1;
    c.partida.PartidaEnJuego = true;
    c.mesa.NumJugada = 2;
    c.mesa.FichasEnMano = {0, 5, 5, 5, 5};
    c.flujo.NuevaPartidaPendiente = false;
    c.partida.NombreJugador[1] = "Luis";
    c.partida.NivelJugador[1] = 50;
    VentanaPersonal& v = Abre();
    v.show();
    PulsaSelector(3);
    c.partida.NombreJugador[1] = "Pedro ";
    c.partida.NivelJugador[1] = 70;
    PulsaBuleano(56);  // not on this page: pressed all the same
    Olvida();
    c.headless->Respuestas = {aceptar};
    PulsaBoton(*v.Pic_BotSalir);
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Mensajes()[0].argumentos, kMensajeJugadores);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(c.flujo.NuevaPartidaPendiente, aceptar);
    EXPECT_EQ(c.partida.EstadoJugador[3], aceptar ? 2 : 1);
    EXPECT_EQ(c.mesa.FichasEnMano[3], aceptar ? 0 : 5);
    EXPECT_EQ(c.partida.NumJugadores, aceptar ? 3 : 4);
    EXPECT_EQ(c.partida.ModoJuego, aceptar ? 2 : 1);
    // The other changes stay, the names trimmed.
    EXPECT_EQ(c.partida.NombreJugador[1], "Pedro");
    EXPECT_EQ(c.partida.NivelJugador[1], 70);
    EXPECT_FALSE(c.ajustes.IndicadorPensada);
    c.ajustes.IndicadorPensada = true;
  }
  // A new game already asked for: no question.
  ventana.reset();
  c.flujo.NuevaPartidaPendiente = true;
  c.partida.EstadoJugador = {0, 1, 1, 1, 1};
  Abre();
  PulsaSelector(3);
  Olvida();
  PulsaBoton(*ventana->Pic_BotSalir);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(c.partida.NumJugadores, 3);
}

TEST_F(SalidaPersonal, AdministratorDisconnectsTheSeatsTakenFromTheirPersons) {
  RedEspia red(c);
  c.red = &red;
  const std::vector<std::string> mensaje2 = {
      "Control del juego",
      "Ha cambiado el  Control  del  juego  de algún jugador pasándolo de Remoto a Automático, por lo que se va a "
      "proceder a desconectarlo de la partida.   Pulse   el   botón   Aceptar  para desconectar  al  jugador.  Si "
      "pulsa el  botón Cancelar no se modificará el Control de juego y continuará la partida.",
      "7", "2", "2116"};
  for (bool aceptar : {true, false}) {
    SCOPED_TRACE(aceptar);
    ventana.reset();
    red.cerrados.clear();
    red.voluntarios.clear();
    red.configuraciones = 0;
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = 1;
    c.flujo.PuestoRed = 4;
    c.flujo.ConectadoRed = {false, true, true, true};
    c.partida.ControlJugador = {0, 3, 3, 3, 1};
    VentanaPersonal& v = Abre();
    PulsaSelector(9);   // seat 1 to the computer
    PulsaSelector(11);  // seat 3 to the computer and back
    PulsaSelector(11);
    Olvida();
    c.headless->Respuestas = {aceptar};
    PulsaBoton(*v.Pic_BotSalir);
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Mensajes()[0].argumentos, mensaje2);
    EXPECT_FALSE(c.flujo.CierreVoluntario);
    if (aceptar) {
      EXPECT_EQ(red.cerrados, (std::vector<int>{1}));
      EXPECT_EQ(red.voluntarios, (std::vector<bool>{true}));
      EXPECT_EQ(red.configuraciones, 1);  // the control of seat 1 differs
    } else {
      EXPECT_TRUE(red.cerrados.empty());
      EXPECT_EQ(c.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 3, 3, 3, 1}));
      EXPECT_EQ(red.configuraciones, 0);
    }
  }
  c.red = c.headless.get();
}

// The configuration goes to the clients only when a value it holds changed.
TEST_F(SalidaPersonal, ConfigurationIsSentOnlyWhenItChanged) {
  RedEspia red(c);
  c.red = &red;
  struct Caso {
    const char* que;
    std::function<void(Contexto&)> cambia;
    int rol;
    int enviadas;
  };
  const Caso casos[] = {
      {"nothing", [](Contexto&) {}, 1, 0},
      {"name in other letters", [](Contexto& x) { x.partida.NombreJugador[2] = "ÁLVARO "; }, 1, 0},
      {"name", [](Contexto& x) { x.partida.NombreJugador[2] = "Alvaro"; }, 1, 1},
      {"level", [](Contexto& x) { x.partida.NivelJugador[1] = 10; }, 1, 1},
      {"character", [](Contexto& x) { x.partida.CaracterJugador[3] = 3; }, 1, 1},
      {"direction", [](Contexto& x) { x.partida.SentidoJuego = 1; }, 1, 1},
      {"pause", [](Contexto& x) { x.partida.PausaEntreJugadas = true; }, 1, 1},
      {"stop if passing", [](Contexto& x) { x.partida.PararSiPasa = true; }, 1, 1},
      {"a switch of the table", [](Contexto& x) { x.ajustes.ZoomFichas = true; }, 1, 0},
      {"on a client", [](Contexto& x) { x.partida.NivelJugador[1] = 10; }, 2, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    ventana.reset();
    red.configuraciones = 0;
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = std::int16_t(caso.rol);
    c.flujo.PuestoRed = caso.rol == 1 ? 4 : 1;
    c.flujo.NuevaPartidaPendiente = false;
    c.partida.ControlJugador = {0, 2, 3, 2, 1};
    c.partida.NombreJugador[2] = "Álvaro";
    c.partida.NivelJugador[1] = 50;
    c.partida.CaracterJugador[3] = 1;
    c.partida.SentidoJuego = 2;
    c.partida.PausaEntreJugadas = false;
    c.partida.PararSiPasa = false;
    VentanaPersonal& v = Abre();
    caso.cambia(c);
    PulsaBoton(*v.Pic_BotSalir);
    EXPECT_EQ(red.configuraciones, caso.enviadas);
  }
  // Outside a network game nothing is ever sent.
  ventana.reset();
  red.configuraciones = 0;
  c.flujo.JuegoEnRed = false;
  Abre();
  c.partida.NivelJugador[1] = 90;
  PulsaBoton(*ventana->Pic_BotSalir);
  EXPECT_EQ(red.configuraciones, 0);
  c.red = c.headless.get();
}

TEST_F(SalidaPersonal, ClosingRedrawsTheRecorderAndTheNames) {
  c.mesa.ManoEnJuego = true;
  c.flujo.EsperandoConexiones = true;
  VentanaPersonal& v = Abre();
  EXPECT_EQ(mesa->Pic_Progreso, v.Pic_Progreso);
  Olvida();
  PulsaBoton(*v.Pic_BotSalir);
  // Step 7 clears the table's text, then the closing: recorder, text, names.
  std::vector<std::string> dibujos;
  for (const auto& n : c.headless->Nombres())
    if (n == "LimpiaMesa" || n == "DibujaGrabadora" || n == "DibujaNombresJugadores") dibujos.push_back(n);
  EXPECT_EQ(dibujos,
            (std::vector<std::string>{"LimpiaMesa", "DibujaGrabadora", "LimpiaMesa", "DibujaNombresJugadores"}));
  EXPECT_EQ(mesa->Pic_Progreso, nullptr);
  // Destroyed after its exit, the window does not close twice.
  Olvida();
  ventana.reset();
  EXPECT_EQ(Cuenta("DibujaNombresJugadores"), 0);
  // Destroyed without its exit (the rules window's way), it closes then.
  c.mesa.ManoEnJuego = false;
  c.flujo.EsperandoConexiones = false;
  Abre();
  Olvida();
  ventana.reset();
  EXPECT_EQ(c.headless->Nombres(), (std::vector<std::string>{"DibujaNombresJugadores"}));
}

TEST_F(SalidaPersonal, OnlyTheExitButtonLeavesTheWindow) {
  bool visto = false;
  Luego([&] {
    QWidget* w = QApplication::activeModalWidget();
    auto* v = qobject_cast<VentanaPersonal*>(w);
    ASSERT_NE(v, nullptr);
    QTest::keyClick(v, Qt::Key_Escape);
    v->close();
    visto = v->isVisible();
    DobleClic(*v->Pic_BotSalir, 24, 24);  // one press: the exit
  });
  VentanaPersonal::Abre(c, k, *mesa);
  EXPECT_TRUE(visto);
  EXPECT_EQ(Cuenta("DibujaNombresJugadores"), 1);
}

// Closed by other means than its exit, the window of a network administrator still holds
// the direction chosen for the next deal and puts the one in force back.
TEST_F(SalidaPersonal, AnAdministratorsWindowClosedWithoutItsExitHoldsTheDirection) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  c.partida.PartidaEnJuego = true;
  c.mesa.ManoEnJuego = true;
  c.mesa.NumJugada = 1;
  c.partida.SentidoJuego = 2;
  c.partida.PasoSentido = -1;
  c.ajustes.PantallaPersonal = 2;
  Abre();
  PulsaSelector(23);
  ASSERT_EQ(c.partida.SentidoJuego, 1);
  ventana.reset();
  EXPECT_EQ(c.partida.SentidoJuego, 2);
  EXPECT_EQ(c.partida.PasoSentido, -1);
  ASSERT_TRUE(c.partida.ReglasRetenidas);
  EXPECT_EQ(c.partida.ReglasRetenidas->Despues.SentidoJuego, 1);
}

// Every opening takes its copies afresh: a game loaded between two openings is no change.
TEST_F(SalidaPersonal, EveryOpeningComparesWithTheSettingsOfThatOpening) {
  Abre();
  PulsaBoton(*ventana->Pic_BotSalir);
  ventana.reset();
  // A game with three players comes in from the history.
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};
  c.partida.NumJugadores = 3;
  c.partida.PartidaEnJuego = true;
  c.mesa.NumJugada = 5;
  Abre();
  Olvida();
  PulsaBoton(*ventana->Pic_BotSalir);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  EXPECT_EQ(c.partida.EstadoJugador, (std::array<std::int16_t, 5>{0, 1, 2, 1, 1}));
}

// The rules window's federation preset: the seats activated through the state selector
// of a window that is never shown.
TEST_F(SalidaPersonal, FederationPresetActivatesSeatsThroughAWindowNeverShown) {
  struct Vigia : QObject {
    bool mostrada = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && qobject_cast<VentanaPersonal*>(o)) mostrada = true;
      return false;
    }
  } vigia;
  qApp->installEventFilter(&vigia);
  c.partida.EstadoJugador = {0, 2, 1, 2, 1};
  c.partida.ModalidadTutorial = true;
  c.headless->Respuestas = {true};
  VentanaPersonal::ActivaPuestosDesactivados(c, k, *mesa);
  qApp->removeEventFilter(&vigia);
  EXPECT_FALSE(vigia.mostrada);
  EXPECT_EQ(c.partida.EstadoJugador, (std::array<std::int16_t, 5>{0, 1, 1, 1, 1}));
  // The selector's own rules: the Tutorial question once, then silent.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Modalidad Tutorial"}));
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_EQ(Cuenta("DibujaNombresJugadores"), 1);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<VentanaPersonal*>(w), nullptr);
}

}  // namespace
}  // namespace tarvelo::prueba
