// The personalisation window's controls pressed as a person would: the selectors with
// their rules and questions, the switches and what they change on the table window,
// the sliders, the name boxes, the keys. Messages are checked by their exact texts.
#include "personal_apoyo.h"

#include "startup/normas_tutorial.h"
#include "table_window/paneles.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace tarvelo::prueba {
namespace {

using ControlesPersonal = PersonalTest;

// The expected texts are compared character by character, so the double blanks inside them are
// part of the check: tidying the spacing here makes the comparison fail.
const std::string kTextoTutorial =
    "Actualmente tiene seleccionada  la  modalidad Tutorial  y  está  intentando modificar algún parámetro esencial "
    "que le obligaría  a  salir de esa modalidad. Pulse el botón Aceptar para abandonar la modalidad  Tutorial  y "
    "continuar jugando la partida actual con los  parámetros seleccionados actualmente.  Si pulsa el botón Cancelar  "
    "no se modificará ningún parámetro y podrá seguir en esa modalidad.";
// The one notice a network client gets for a refused game setting; its help topic is 3500
// whichever control was pressed, unlike the other messages, whose topic follows the control.
const std::string kSoloAdministrador =
    "Usted no puede modificar este valor. En las partidas en red,  este parámetro solo puede modificarlo el "
    "Administrador de la partida.";

// Typed as the keyboard sends it: one key event per character, with its text.
void Teclea(QWidget& w, const QString& texto) {
  // The characters go one UTF-16 unit at a time, which is enough for the letters used here, Ж
  // included, as each is a single unit.
  for (const QChar ch : texto) {
    // The key code is unknown on purpose: the text carries the character. The event can live on
    // the stack because sendEvent delivers it before returning and does not take ownership.
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&w, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&w, &suelta);
  }
}

// Builds the argument list in the order the headless context records it, with the numbers turned
// into text because the recorded arguments are strings. Class 2 goes with the questions that offer
// Aceptar and Cancelar, class 1 with the plain notices.
std::vector<std::string> Mensaje(std::string titulo, std::string texto, int lineas, int clase, int ayuda) {
  return {std::move(titulo), std::move(texto), std::to_string(lineas), std::to_string(clase), std::to_string(ayuda)};
}

// Cancelling must leave both the mode and the seat as they were, while accepting leaves the mode
// and also applies the press that raised the question.
TEST_F(ControlesPersonal, TutorialModeIsCheckedOnTheSeatSelectorsOnly) {
  EstadoPartida& p = c.partida;
  // Selectors 1 to 4 hold the seats' states, 5 to 8 their tiles, 9 to 12 their control and 13 to
  // 16 their characters. The four tried here are therefore the state of seat 1, the tiles of seat
  // 2 and the control of seats 3 and 4.
  for (int n : {1, 6, 11, 12}) {
    SCOPED_TRACE(n);
    // Abre builds the new window before its assignment destroys the old one, so without this reset
    // two windows would stand over the same context for a moment.
    ventana.reset();
    p.ModalidadTutorial = true;
    VentanaPersonal& v = Abre();
    // A full copy, since auto drops the reference. It is taken after the opening, so that whatever
    // the opening itself sets does not count as a change made by the press.
    const auto antes = p;
    Olvida();
    // The answer the headless message box gives to the question: false stands for Cancelar, true
    // for Aceptar.
    c.headless->Respuestas = {false};
    PulsaSelector(n);
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Mensajes()[0].argumentos, Mensaje("Modalidad Tutorial", kTextoTutorial, 9, 2, 2153));
    EXPECT_TRUE(p.ModalidadTutorial);
    EXPECT_EQ(p.EstadoJugador, antes.EstadoJugador);
    EXPECT_EQ(p.FichasVisibles, antes.FichasVisibles);
    EXPECT_EQ(p.ControlJugador, antes.ControlJugador);
    c.headless->Respuestas = {true};
    PulsaSelector(n);
    EXPECT_FALSE(p.ModalidadTutorial);
    (void)v;
  }
  // The accepted presses on selectors 1 and 6 took effect as well as ending the mode: seat 1's
  // state and seat 2's tiles both stand at 2.
  EXPECT_EQ(p.EstadoJugador[1], 2);
  EXPECT_EQ(p.FichasVisibles[2], 2);
  // Character selectors and the table page never ask.
  ventana.reset();
  p.ModalidadTutorial = true;
  Abre();
  Olvida();
  PulsaSelector(13);
  ventana->PulsaPagina(2);
  PulsaSelector(22);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(p.CaracterJugador[1], 3);
  EXPECT_EQ(c.ajustes.FichasJugadasVisibles, 2);
}

// Leaving Tutorial mode here keeps the Tutorial's settings, so the user's own ones,
// kept aside when the mode was entered, are dropped.
TEST_F(ControlesPersonal, LeavingTutorialModeDropsTheUsersKeptSettings) {
  QTemporaryDir datos;
  ASSERT_TRUE(datos.isValid());
  // The path has to end in a slash because the file name is appended to it directly.
  c.ajustes.RutaDatos = datos.path().toStdString() + "/";
  const std::string guardados = c.ajustes.RutaDatos + NombreArchivoAjustesTutorial;
  ASSERT_TRUE(GuardaAjustesTutorial(c));
  c.partida.ModalidadTutorial = true;
  Abre();
  c.headless->Respuestas = {false};
  PulsaSelector(1);
  // Cancelling keeps the file. This also proves that it was there, so its absence after accepting
  // can only come from the second press.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(guardados)));
  c.headless->Respuestas = {true};
  PulsaSelector(1);
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(guardados)));
}

TEST_F(ControlesPersonal, ControlAlternatesManualAndAutomaticOutsideANetworkGame) {
  EstadoPartida& p = c.partida;
  // Entry 0 is filler, as seats count from 1. With the tiles of the four seats visible (2),
  // passing to manual control raises no question, and the test can expect no messages.
  p.FichasVisibles = {0, 2, 2, 2, 2};
  Abre();
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    std::vector<int> vistos;
    for (int i = 0; i < 4; ++i) {
      PulsaSelector(s + 8);
      vistos.push_back(p.ControlJugador[std::size_t(s)]);
    }
    // Control 1 is manual and 2 automatic. Seat 4 starts by hand, so its first press gives 2; the
    // others start automatic, so theirs gives 1. Four presses bring each seat back to where it
    // began.
    EXPECT_EQ(vistos, s == 4 ? (std::vector<int>{2, 1, 2, 1}) : (std::vector<int>{1, 2, 1, 2}));
  }
  EXPECT_TRUE(Mensajes().empty());
  // Only the selector's key counts.
  Pulsa(*ventana->Pic_Selector[9], 40, 20);
  Pulsa(*ventana->Pic_Selector[9], 10, 8);
  EXPECT_EQ(p.ControlJugador[1], 2);
}

// Hidden tiles and manual control cannot go together on a seat. Whichever of the two selectors
// would create that pair asks first: accepting changes both values, cancelling changes neither.
TEST_F(ControlesPersonal, HiddenTilesAndManualControlAskWhichToKeep) {
  const std::string texto6 =
      "Si elige 'Ocultas' en 'Fichas del jugador' no podrá continuar el  'Tipo de juego'  de  este jugador "
      "seleccionado a 'Manual'.  Si pulsa el botón  Aceptar  se  actualizará  el  'Tipo de juego'  a  'Automático'.  "
      "Si  pulsa  el botón Cancelar no se modificará ningún valor.";
  const std::string texto8 =
      "Para que pueda pasar a 'Manual' el  'Tipo de juego'  de  este  jugador,  las  'Fichas del jugador' deben estar "
      "'Visibles'. Si pulsa el botón Aceptar se seleccionará dicho valor de forma automática. Si pulsa el botón "
      "Cancelar no se modificará ningún valor.";
  struct Caso {
    int selector;  // pressed on seat 4
    bool aceptar;
    int fichas, control;  // what the seat is left with
  };
  // Seat 4 starts by hand with its tiles on show; seat 4's control selector offers two options.
  const Caso casos[] = {{8, true, 1, 2}, {8, false, 2, 1}};
  // Selector 8 would hide seat 4's tiles. Accepting leaves them hidden (1) with automatic control
  // (2); cancelling leaves the starting 2 and 1.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.aceptar);
    ventana.reset();
    c.partida.FichasVisibles[4] = 2;
    c.partida.ControlJugador[4] = 1;
    Abre();
    Olvida();
    c.headless->Respuestas = {caso.aceptar};
    PulsaSelector(caso.selector);
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Mensajes()[0].argumentos, Mensaje("Selecciones incompatibles", texto6, 6, 2, 2117));
    EXPECT_EQ(c.partida.FichasVisibles[4], caso.fichas);
    EXPECT_EQ(c.partida.ControlJugador[4], caso.control);
  }
  // Seat 1, computer with hidden tiles, pressed to "Manual".
  for (bool aceptar : {true, false}) {
    // The same conflict from the other side: selector 9 asks for manual control on seat 1 while
    // its tiles are hidden. Accepting gives control 1 and tiles 2, cancelling keeps control 2 and
    // tiles 1.
    SCOPED_TRACE(aceptar);
    ventana.reset();
    c.partida.FichasVisibles[1] = 1;
    c.partida.ControlJugador[1] = 2;
    Abre();
    Olvida();
    c.headless->Respuestas = {aceptar};
    PulsaSelector(9);
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Mensajes()[0].argumentos, Mensaje("Selecciones incompatibles", texto8, 6, 2, 2116));
    EXPECT_EQ(c.partida.ControlJugador[1], aceptar ? 1 : 2);
    EXPECT_EQ(c.partida.FichasVisibles[1], aceptar ? 2 : 1);
  }
}

// Seat 3 is set inactive before the window opens, because the redraw depends on how the seat stood
// at the opening. Selector 6 is seat 2's tiles and selector 7 seat 3's, hence a redraw for "2" and
// none for the second press.
TEST_F(ControlesPersonal, TilesOfASeatActiveAtTheOpeningAreRedrawnAtOnce) {
  c.partida.PartidaEnJuego = true;
  c.partida.EstadoJugador[3] = 2;
  Abre();
  Olvida();
  PulsaSelector(6);
  ASSERT_EQ(Cuenta("DibujaManoJugador"), 1);
  EXPECT_EQ(c.headless->De("DibujaManoJugador")[0].argumentos.at(0), "2");
  // Deactivated at the opening: not redrawn.
  Olvida();
  PulsaSelector(7);
  EXPECT_EQ(Cuenta("DibujaManoJugador"), 0);
}

// Which controls the administrator may give a seat depends on what the seat had when the window
// opened: a remote one can go to automatic and back, an automatic one cannot be made remote.
TEST_F(ControlesPersonal, NetworkAdministratorCyclesARemoteSeatAndRefusesTheOthers) {
  EstadoFlujo& f = c.flujo;
  EstadoPartida& p = c.partida;
  f.JuegoEnRed = true;
  f.RolRed = 1;
  f.PuestoRed = 4;
  // By seat from 1 to 4: remote (3), automatic (2), remote (3) and manual (1). These must be set
  // before Abre, since the rule looks at the control held at the opening.
  p.ControlJugador = {0, 3, 2, 3, 1};
  p.FichasVisibles = {0, 1, 1, 1, 2};
  Abre();
  // Seat 1 opened as remote, so its two presses go from 3 to 2 and back to 3 with no message.
  PulsaSelector(9);
  EXPECT_EQ(p.ControlJugador[1], 2);
  PulsaSelector(9);
  EXPECT_EQ(p.ControlJugador[1], 3);
  // Seat 4 is the one in PuestoRed: its control stays manual and the press is ignored without a
  // notice.
  PulsaSelector(12);
  EXPECT_EQ(p.ControlJugador[4], 1);
  EXPECT_TRUE(Mensajes().empty());
  PulsaSelector(10);  // "Automático" when the window opened
  EXPECT_EQ(p.ControlJugador[2], 2);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].argumentos,
            Mensaje("Juego en red",
                    "Cuando ya ha comenzado una partida en red, no se puede convertir en jugador Remoto a ningún "
                    "jugador que tenga control Automático.",
                    3, 1, 2116));
  // Seat states and tiles are the network game's.
  Olvida();
  PulsaSelector(1);
  PulsaSelector(5);
  EXPECT_EQ(p.EstadoJugador[1], 1);
  EXPECT_EQ(p.FichasVisibles[1], 1);
  ASSERT_EQ(Mensajes().size(), 2u);
  // The title here reads "Juego en Red", while the control selector's notice above reads "Juego en
  // red". The comparison is exact, so the two spellings must not be merged.
  EXPECT_EQ(Mensajes()[0].argumentos,
            Mensaje("Juego en Red",
                    "Durante el desarrollo de una partida en red no se puede modificar el  Estado  de ningún "
                    "jugador.",
                    3, 1, 2115));
  EXPECT_EQ(Mensajes()[1].argumentos,
            Mensaje("Juego en Red",
                    "Si está jugando en red, este selector  no se puede modificar ya que sólo estarán Visibles las "
                    "fichas del jugador  Sur  y  permanecerán Ocultas las de los restantes jugadores.",
                    4, 1, 2117));
}

// A client is refused the settings that belong to the shared game, on both pages, but keeps those
// that only concern its own table. The refused controls must leave the game state exactly as it
// was at the opening.
TEST_F(ControlesPersonal, NetworkClientGetsTheAdministratorsNoticeWhereTheGameIsConcerned) {
  EstadoFlujo& f = c.flujo;
  EstadoPartida& p = c.partida;
  f.JuegoEnRed = true;
  f.RolRed = 2;
  f.PuestoRed = 1;
  p.NivelJugador[1] = 40;
  VentanaPersonal& v = Abre();
  const auto antes = p;
  Olvida();
  PulsaSelector(9);   // control
  PulsaSelector(13);  // character
  ASSERT_FALSE(v.Pic_Potenciometro[93]->isHidden());
  // The mouse first enters the slider away from the knob and then moves onto it. A knob is centred
  // at its value plus 14, so level 40 is taken at x 54.
  Envia(*v.Pic_Potenciometro[93], QEvent::MouseMove, 2, 2);
  Envia(*v.Pic_Potenciometro[93], QEvent::MouseMove, 40 + 8 + 6, 25);  // over the knob
  Envia(*v.Pic_Potenciometro[93], QEvent::MouseButtonPress, 40 + 8 + 6, 25);
  Envia(*v.Pic_Potenciometro[93], QEvent::MouseMove, 80, 25);
  Envia(*v.Pic_Potenciometro[93], QEvent::MouseButtonRelease, 80, 25);
  v.PulsaPagina(2);
  PulsaSelector(23);   // direction
  PulsaBuleano(52);    // pause
  PulsaBuleano(55);    // stop if passing
  const auto mensajes = Mensajes();
  // Two selectors, one slider, the direction selector and two switches make six. The whole drag of
  // the slider, from press to release, counts for a single notice.
  ASSERT_EQ(mensajes.size(), 6u);
  for (const auto& m : mensajes) EXPECT_EQ(m.argumentos, Mensaje("Juego en Red", kSoloAdministrador, 3, 1, 3500));
  EXPECT_EQ(p.ControlJugador, antes.ControlJugador);
  EXPECT_EQ(p.CaracterJugador, antes.CaracterJugador);
  EXPECT_EQ(p.NivelJugador[1], 40);
  EXPECT_EQ(p.SentidoJuego, antes.SentidoJuego);
  EXPECT_EQ(p.PausaEntreJugadas, antes.PausaEntreJugadas);
  EXPECT_EQ(p.PararSiPasa, antes.PararSiPasa);
  // What still works on a client: the table's own settings.
  Olvida();
  PulsaSelector(22);
  PulsaBuleano(51);
  PulsaBuleano(58);
  EXPECT_EQ(c.ajustes.FichasJugadasVisibles, 2);
  EXPECT_FALSE(c.ajustes.Sonido);
  EXPECT_TRUE(c.ajustes.ZoomFichas);
  const int velocidad = c.ajustes.VelocidadJuego;
  ControlPersonal& s = *v.Pic_Potenciometro[97];
  Envia(s, QEvent::MouseMove, 2, 2);
  // The knob is taken where the current speed puts it and dragged 30 pixels to the left, one unit
  // a pixel. With the fixture's 100 that is from x 114 to x 84, leaving 70.
  Envia(s, QEvent::MouseMove, velocidad + 8 + 6, 25);
  Envia(s, QEvent::MouseButtonPress, velocidad + 8 + 6, 25);
  Envia(s, QEvent::MouseMove, velocidad + 8 + 6 - 30, 25);
  Envia(s, QEvent::MouseButtonRelease, velocidad + 8 + 6 - 30, 25);
  EXPECT_EQ(c.ajustes.VelocidadJuego, velocidad - 30);
  // The kit keeps its own copy of the speed, which its pauses use, so the slider has to change
  // both copies together.
  EXPECT_EQ(k.VelocidadJuego, velocidad - 30);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(ControlesPersonal, DirectionOfPlayOnlyBeforeTheSecondPlay) {
  // Set before Abre so that the window opens straight on the table page, where these selectors
  // are, without pressing the page button.
  c.ajustes.PantallaPersonal = 2;
  c.partida.SentidoJuego = 2;
  VentanaPersonal& v = Abre();
  c.mesa.NumJugada = 2;
  PulsaSelector(23);
  EXPECT_EQ(c.partida.SentidoJuego, 2);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].argumentos,
            Mensaje("Selección improcedente",
                    "No puede cambiar el Sentido del juego durante el desarrollo  de  una mano.  Cuando finalice la "
                    "mano actual podrá realizar dicho cambio.",
                    3, 1, 2139));
  // Plays 1 and 0 both allow the change, so the direction goes from 2 to 1 and back to 2. The
  // final count of one message shows that neither press was refused.
  for (int jugada : {1, 0}) {
    c.mesa.NumJugada = std::int16_t(jugada);
    PulsaSelector(23);
  }
  EXPECT_EQ(c.partida.SentidoJuego, 2);
  EXPECT_EQ(c.partida.PasoSentido, -1);
  PulsaSelector(23);
  EXPECT_EQ(c.partida.SentidoJuego, 1);
  EXPECT_EQ(c.partida.PasoSentido, 1);
  // The direction's picture is drawn with its corner at (595, 217) of the background, so its own
  // pixel (60, 85) must appear at (655, 302).
  EXPECT_EQ(v.Fondo->Imagen().pixel(595 + 60, 217 + 85), v.Pic_BmpSentido.pixel(60, 85));
  EXPECT_EQ(Mensajes().size(), 1u);
}

// The notice only informs: unlike the refusals, these presses do change the setting, and the new
// value stays.
TEST_F(ControlesPersonal, TablePageSelectorsInANetworkGameSayTheyDoNotMatter) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  c.ajustes.PantallaPersonal = 2;
  Abre();
  PulsaSelector(24);
  PulsaSelector(25);
  EXPECT_EQ(c.ajustes.ListaJugadas, 1);
  EXPECT_EQ(c.ajustes.PosicionAnalisis, 1);
  const auto m = Mensajes();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].argumentos,
            Mensaje("Selección intrascendente",
                    "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de "
                    "una partida en red  no pueden utilizar la Grabadora de jugadas.",
                    4, 1, 2126));
  EXPECT_EQ(m[1].argumentos,
            Mensaje("Selección intrascendente",
                    "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de "
                    "una partida en red  no pueden utilizar la ventana de Análisis de jugadas.",
                    4, 1, 2125));
}

TEST_F(ControlesPersonal, PlayedTilesAndTheAnalysisPlacingButtonReachTheTable) {
  c.ajustes.PantallaPersonal = 2;
  c.partida.PartidaEnJuego = true;
  c.flujo.AnalisisMaximizada = true;
  Abre();
  Olvida();
  PulsaSelector(22);
  EXPECT_EQ(Cuenta("DibujaManoJugador"), 4);
  // The next press must move from 2 to manual placing, so this starting value is a precondition of
  // everything below.
  ASSERT_EQ(c.ajustes.PosicionAnalisis, 2);
  PulsaSelector(25);  // "Ajustarla manualmente" with the window enlarged
  // The placing button needs both manual placing and an enlarged analysis window. The second press
  // leaves manual placing and hides it; the third returns to it, but the window is no longer
  // enlarged, so the button stays hidden.
  EXPECT_FALSE(mesa->Pic_AnaBotSitu->isHidden());
  PulsaSelector(25);
  EXPECT_TRUE(mesa->Pic_AnaBotSitu->isHidden());
  c.flujo.AnalisisMaximizada = false;
  PulsaSelector(25);
  EXPECT_TRUE(mesa->Pic_AnaBotSitu->isHidden());
}

// Every switch: what it sets, and the messages it shows in each situation.
TEST_F(ControlesPersonal, SwitchesToggleTheirSettingWithTheirNotices) {
  struct Caso {
    int n;
    bool red;
    int modo;
    bool pausa;  // PausaEntreJugadas before the press
    bool tutor;  // MostrarBotonTutor before the press
    std::vector<std::string> titulos;
  };
  const std::string intrascendente = "Selección intrascendente";
  // Rows that repeat a switch change one condition at a time. Switch 55 warns only without the
  // pause between plays; 63 warns with the Tutor's button off, in a network game, or in mode 2; 64
  // warns only in the network game.
  const Caso casos[] = {
      {51, false, 1, false, true, {}},
      {56, true, 1, false, true, {}},
      {58, false, 1, false, true, {}},
      {59, false, 1, false, true, {}},
      {60, false, 1, false, true, {}},
      {61, false, 1, false, true, {}},
      {62, false, 1, false, true, {}},
      {52, true, 1, false, true, {}},
      {53, true, 1, false, true, {intrascendente}},
      {54, false, 1, false, true, {}},
      {55, false, 1, false, true, {intrascendente}},
      {55, false, 1, true, true, {}},
      {57, true, 1, false, true, {intrascendente}},
      {63, false, 1, false, false, {intrascendente}},
      {63, true, 1, false, true, {intrascendente}},
      {63, false, 2, false, true, {"Conclusiones del Tutor"}},
      {64, true, 1, false, true, {intrascendente}},
      {64, false, 1, false, true, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.n);
    ventana.reset();
    c.flujo.JuegoEnRed = caso.red;
    c.flujo.RolRed = 1;
    c.partida.ModoJuego = std::int16_t(caso.modo);
    c.partida.PausaEntreJugadas = caso.pausa;
    c.ajustes.MostrarBotonTutor = caso.tutor;
    // Reset for each row so that a press on 63 turns the conclusions on, which is the case its
    // notices are listed for.
    c.ajustes.MostrarConclusionesTutor = false;
    c.ajustes.PantallaPersonal = 2;
    VentanaPersonal& v = Abre();
    // Reads the setting behind the switch afresh on each call, so the same lambda gives the value
    // before and after the press. Switches 52 and 55 belong to the game, the others to the
    // settings; the default is 64.
    const auto valor = [&]() -> bool {
      const EstadoAjustes& a = c.ajustes;
      switch (caso.n) {
        case 51: return a.Sonido;
        case 52: return c.partida.PausaEntreJugadas;
        case 53: return a.MostrarVentanaAnalisis;
        case 54: return a.MostrarBotonColorear;
        case 55: return c.partida.PararSiPasa;
        case 56: return a.IndicadorPensada;
        case 57: return a.MostrarBotonTutor;
        case 58: return a.ZoomFichas;
        case 59: return a.BuscarActualizaciones;
        case 60: return a.IndicadorTurno;
        case 61: return a.IndicadorPaso;
        case 62: return a.ContinuarConClic;
        case 63: return a.MostrarConclusionesTutor;
        default: return a.MostrarValoracionFicha;
      }
    };
    const bool antes = valor();
    Olvida();
    PulsaBuleano(caso.n);
    EXPECT_EQ(valor(), !antes);
    EXPECT_EQ(Titulos(), caso.titulos);
    // The click comes first, whatever follows.
    ASSERT_FALSE(c.headless->De("TocaSonido").empty());
    EXPECT_EQ(c.headless->De("TocaSonido")[0].argumentos, (std::vector<std::string>{"0", "6"}));
    // The switch shows its new value.
    EXPECT_EQ(v.Pic_Buleano[std::size_t(caso.n)]->Imagen().pixel(12, 11), k.BmpContr.pixel(valor() ? 128 : 110, 32));
  }
}

// The presses depend on one another: each leaves a setting that decides the next message, so their
// order cannot be changed without changing the expected list.
TEST_F(ControlesPersonal, SwitchMessagesHaveTheirExactTexts) {
  c.ajustes.PantallaPersonal = 2;
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  c.partida.ModoJuego = 2;
  c.ajustes.MostrarVentanaAnalisis = false;
  c.ajustes.MostrarConclusionesTutor = false;
  Abre();
  PulsaBuleano(53);  // 13 then 14
  PulsaBuleano(57);  // 16 (the Tutor's button now off)
  PulsaBuleano(63);  // 17, then 19
  PulsaBuleano(57);
  // The conclusions were switched on by the earlier press on 63, so this one switches them off,
  // and the notice about the game mode (19) does not come again.
  PulsaBuleano(63);  // 18 (Tutor's button on, network game)
  PulsaBuleano(64);  // 20
  c.flujo.JuegoEnRed = false;
  c.partida.PausaEntreJugadas = false;
  PulsaBuleano(55);  // 15
  const auto m = Mensajes();
  const std::string analisisRed =
      "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
      "red  no pueden utilizar la ventana de Análisis de jugadas.";
  const std::string tutorRed =
      "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
      "red  no pueden utilizar el Tutor de juego.";
  const std::vector<std::vector<std::string>> esperados = {
      Mensaje("Selección intrascendente", analisisRed, 4, 1, 2124),
      Mensaje("Ventana de Análisis",
              "La ventana de Análisis sólo  se  muestra en pantalla cuando es una partida a Parejas, y Usted tiene "
              "seleccionado  el  Modo de juego Individual en  la  ventana Normas de juego.",
              4, 1, 2124),
      Mensaje("Selección intrascendente", tutorRed, 4, 1, 2121),
      Mensaje("Selección intrascendente",
              "La opción que ha modificado solo va a tener trascendencia si el selector 'Mostrar botón Tutor de "
              "juego' está activado.",
              3, 1, 2122),
      Mensaje("Conclusiones del Tutor",
              "Las conclusiones del Tutor de juego sólo se muestran cuando es una partida a Parejas, y Usted tiene "
              "seleccionado  el  Modo de juego Individual en la ventana Normas de juego.",
              4, 1, 2124),
      Mensaje("Selección intrascendente", tutorRed, 4, 1, 2121),
      Mensaje("Selección intrascendente", tutorRed, 4, 1, 2122),
      Mensaje("Selección intrascendente",
              "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una  "
              "partida en red  no pueden conocer la valoración del Tutor de juego.",
              4, 1, 2123),
      Mensaje("Selección intrascendente",
              "La opción que ha modificado solo va a tener trascendencia si el  selector  'Pausa entre jugadas' "
              "está activado.",
              3, 1, 2131),
  };
  // Stops the test if the counts differ, as the loop indexes both lists with the same number.
  ASSERT_EQ(m.size(), esperados.size());
  for (std::size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i].argumentos, esperados[i]) << i;
}

// The switches that show or hide parts of the table window, on the real window.
TEST_F(ControlesPersonal, SwitchesShowAndHideTheTablesPanels) {
  // Sends the window's calls to the real table instead of the headless recorder. The pointer does
  // not own it: the fixture still does.
  c.ventana = mesa.get();
  c.ajustes.PantallaPersonal = 2;
  c.ajustes.MostrarBotonColorear = false;
  c.ajustes.MostrarBotonTutor = false;
  c.mesa.JugadorTurno = 4;
  c.eleccion.NumOpciones = 2;
  Abre();
  PulsaBuleano(54);
  // isHidden tells whether the widget itself was hidden, not whether it is on screen, so the table
  // window need not be shown for these checks.
  EXPECT_FALSE(mesa->Pic_BotoneraColorear->isHidden());
  PulsaBuleano(54);
  EXPECT_TRUE(mesa->Pic_BotoneraColorear->isHidden());

  PulsaBuleano(57);
  EXPECT_FALSE(mesa->Pic_BotoneraTutor->isHidden());
  // Shown by hand, so that finding it hidden afterwards proves that switching the Tutor's button
  // off also closes its text.
  mesa->Paneles.Tex_TextoInfo->show();
  PulsaBuleano(57);
  EXPECT_TRUE(mesa->Pic_BotoneraTutor->isHidden());
  EXPECT_TRUE(mesa->Paneles.Tex_TextoInfo->isHidden());
  // The third press switches the setting on again, yet the button stays hidden: with two options
  // to play it appeared, with one it does not.
  c.eleccion.NumOpciones = 1;  // a single play: no Tutor
  PulsaBuleano(57);
  EXPECT_TRUE(mesa->Pic_BotoneraTutor->isHidden());

  // The analysis window follows its rule: off here (no analysis text), whatever the switch.
  mesa->Pic_Analisis->show();
  PulsaBuleano(53);
  EXPECT_TRUE(mesa->Pic_Analisis->isHidden());
  // Back to the headless table before the fixture is torn down: the table window is declared after
  // the context and so is destroyed first, which would leave this pointer dangling.
  c.ventana = c.headless.get();
}

// Follows one drag through both ends of the scale. The cursor is 27 over the knob, 26 while it is
// held and 0 once released.
TEST_F(ControlesPersonal, LevelSlidersAcceptAnyLevel) {
  c.partida.NivelJugador[2] = 50;
  VentanaPersonal& v = Abre();
  ControlPersonal& s = *v.Pic_Potenciometro[94];
  Envia(s, QEvent::MouseMove, 2, 2);
  Envia(s, QEvent::MouseMove, 50 + 8 + 6, 25);
  EXPECT_EQ(k.CursorActual, 27);
  Envia(s, QEvent::MouseButtonPress, 50 + 8 + 6, 25);
  EXPECT_EQ(k.CursorActual, 26);
  // The knob follows the mouse, and stops at the ends of the scale.
  Envia(s, QEvent::MouseMove, 114, 25);
  // From x 64 to 114 the level rises by 50, from 50 to 100; the four pixels further change
  // nothing.
  Envia(s, QEvent::MouseMove, 118, 25);
  EXPECT_EQ(c.partida.NivelJugador[2], 100);
  Envia(s, QEvent::MouseMove, 18, 25);
  Envia(s, QEvent::MouseMove, 10, 25);
  EXPECT_EQ(c.partida.NivelJugador[2], 0);
  // The drag counts from the last mouse position, not from where the knob was first taken. With
  // the level at 0 and the mouse at 10, moving 37 pixels gives 37; reading the position as x minus
  // 14 would give 33.
  Envia(s, QEvent::MouseMove, 10 + 37, 25);
  Envia(s, QEvent::MouseButtonRelease, 10 + 37, 25);
  EXPECT_EQ(c.partida.NivelJugador[2], 37);
  EXPECT_EQ(k.CursorActual, 0);
  // A press off the knob drags nothing.
  Envia(s, QEvent::MouseMove, 120, 5);
  Envia(s, QEvent::MouseButtonPress, 120, 5);
  Envia(s, QEvent::MouseMove, 10, 5);
  EXPECT_EQ(c.partida.NivelJugador[2], 37);
}

TEST_F(ControlesPersonal, NameBoxesCapitaliseAsTheyAreTyped) {
  struct Caso {
    const char* tecleado;
    const char* nombre;
  };
  // A capital comes at the start and after a blank, and the other letters go to lower case, even
  // after an apostrophe or a hyphen. The first row stops at nine characters, the blank included,
  // which drops the final z.
  const Caso casos[] = {
      {"jUAN pérez", "Juan Pére"},  // nine characters at most
      {" ana", "Ana"},              // a blank typed first goes at once
      {"ñandú ", "Ñandú "},         // a blank typed last stays until the exit
      {"ЖLuis", "Luis"},            // nothing the game file cannot hold
      {"o'BRIEN-x", "O'brien-x"},
  };
  VentanaPersonal& v = Abre();
  QLineEdit& caja = *v.Txt_Nombre[1];
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tecleado);
    caja.clear();
    Teclea(caja, QString::fromUtf8(caso.tecleado));
    EXPECT_EQ(caja.text().toStdString(), caso.nombre);
    // The game's state follows each keystroke, so it already holds the name without leaving the
    // box, trailing blank included.
    EXPECT_EQ(c.partida.NombreJugador[1], caso.nombre);
    EXPECT_EQ(caja.cursorPosition(), caja.text().size());
  }
  // Typing in the middle keeps the caret where it was.
  caja.setText(QStringLiteral("Pepe"));
  // setText leaves the caret at the end, so it is placed by hand between "Pe" and "pe". The X
  // lands inside a word and becomes lower case, and the caret moves on by one, to 3.
  caja.setCursorPosition(2);
  Teclea(caja, QStringLiteral("X"));
  EXPECT_EQ(caja.text(), QStringLiteral("Pexpe"));
  EXPECT_EQ(caja.cursorPosition(), 3);
}

TEST_F(ControlesPersonal, ShiftF8AloneSwitchesTracingOn) {
  struct Caso {
    Qt::KeyboardModifiers mods;
    bool traza;
  };
  // The row that switches tracing on comes last, so the window and the setting it leaves serve for
  // the check after the loop.
  const Caso casos[] = {{Qt::NoModifier, false},
                        {Qt::ShiftModifier | Qt::ControlModifier, false},
                        {Qt::ShiftModifier | Qt::AltModifier, false},
                        {Qt::ShiftModifier, true}};
  for (const Caso& caso : casos) {
    c.ajustes.ModoTraza = false;
    ventana.reset();
    VentanaPersonal& v = Abre();
    v.show();
    QApplication::setActiveWindow(&v);
    // The key goes to a name box, to show that the window catches Shift+F8 even while a text
    // control has the focus.
    v.Txt_Nombre[2]->setFocus();
    QTest::keyClick(v.Txt_Nombre[2], Qt::Key_F8, caso.mods);
    EXPECT_EQ(c.ajustes.ModoTraza, caso.traza) << int(caso.mods);
  }
  // Nothing switches it off again.
  QTest::keyClick(ventana.get(), Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_TRUE(c.ajustes.ModoTraza);
}

TEST_F(ControlesPersonal, F1OpensTheTopicOfTheFocusedControl) {
  VentanaPersonal& v = Abre();
  v.show();
  // Without an active window setFocus would not give the application a focus widget, and the keys
  // below are sent to the one it reports.
  QApplication::setActiveWindow(&v);
  struct Caso {
    QWidget* control;
    int tema;
  };
  const Caso casos[] = {{v.Pic_Selector[1], 2115}, {v.Pic_Selector[6], 2117}, {v.Pic_Selector[11], 2116},
                        {v.Pic_Selector[16], 2119}, {v.Pic_Potenciometro[93], 2118}, {v.Txt_Nombre[3], 2114},
                        {v.Pic_PantaMes, 2112},      {v.Pic_BotSalir, 2111}};
  for (const Caso& caso : casos) {
    registro.clear();
    caso.control->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The whole record is compared, so the key must open this topic once and leave nothing else
    // noted.
    EXPECT_EQ(registro, (Registro{"ayuda " + std::to_string(caso.tema)})) << caso.tema;
  }
  // Anywhere else in the window: the window's topic.
  registro.clear();
  QApplication::focusWidget()->clearFocus();
  QTest::keyClick(&v, Qt::Key_F1);
  EXPECT_EQ(registro, (Registro{"ayuda 2111"}));
  // The controls from here on belong to the table page, so the page has to change before they take
  // the focus.
  v.PulsaPagina(2);
  const std::pair<int, int> mesaTemas[] = {{51, 2137}, {52, 2130}, {53, 2124}, {54, 2129}, {55, 2131},
                                           {56, 2133}, {57, 2121}, {58, 2128}, {59, 2138}, {60, 2132},
                                           {61, 2134}, {62, 2135}, {63, 2122}, {64, 2123}};
  for (auto [n, tema] : mesaTemas) {
    registro.clear();
    v.Pic_Buleano[std::size_t(n)]->setFocus();
    QTest::keyClick(v.Pic_Buleano[std::size_t(n)], Qt::Key_F1);
    EXPECT_EQ(registro, (Registro{"ayuda " + std::to_string(tema)})) << n;
  }
  // Naming the pair type on the first element lets the compiler deduce the list, so the rest can
  // be plain braces.
  for (auto [w, tema] : {std::pair<QWidget*, int>{v.Pic_Selector[22], 2127}, {v.Pic_Selector[23], 2139},
                         {v.Pic_Selector[24], 2126}, {v.Pic_Selector[25], 2125}, {v.Pic_Potenciometro[97], 2136},
                         {v.Pic_Pulsador[75], 2140}, {v.Pic_Pulsador[87], 2142}}) {
    registro.clear();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(registro, (Registro{"ayuda " + std::to_string(tema)})) << tema;
  }
  // The help button: its click, then the window's topic.
  registro.clear();
  // Clears the recorded sounds too, so that the sound found first below is the one of this press.
  Olvida();
  PulsaBoton(*v.Pic_BotAyuda);
  EXPECT_EQ(registro, (Registro{"ayuda 2111"}));
  EXPECT_EQ(c.headless->De("TocaSonido").at(0).argumentos, (std::vector<std::string>{"0", "9"}));
}

}  // namespace
}  // namespace tarvelo::prueba
