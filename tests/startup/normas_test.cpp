// The rules window's layout and the controls that change one rule each: the selectors
// with their checks and notices, the game-mode change, switch 72 and the game's limit,
// the spins, a network client's notices, a room table being set up, help and Esc.
#include "normas_apoyo.h"

#include "startup/normas_tutorial.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/servicios_kit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace tarvelo::prueba {
namespace {

// Shared by the notices of selectors 39 and 40, which differ in title and topic. The tests compare
// the whole text, so the doubled spaces inside it count: tidying them here makes those tests fail.
const std::string kRecomendacion =
    "Si modifica el valor de este selector estando una partida en juego,  se recomienda comenzar una  nueva  "
    "partida  para  que este cambio se aplique  de  forma  homogénea  en  todos  los juegos de la misma.";
// The same text serves selectors 39 and 41; their notices are told apart by the help topic alone,
// 2155 or 2156.
const std::string kIntrascendente =
    "La opción que  se selecciona en este selector solo tiene trascendencia si el selector 'Modo de juego' tiene "
    "activada la opción 'Parejas'.";

// Positions are checked in pixels against fixed numbers, so moving a control means changing its
// row here too.
TEST_F(NormasTest, LayoutOfTheWindowItsFramesAndControls) {
  Normas& v = Abre();
  EXPECT_EQ(v.size(), QSize(705, 440));
  EXPECT_TRUE(v.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(v.isModal());
  const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
  // Centred on the primary screen with whole-number division: on a 1920 by 1080 screen the window
  // stands at 607, 320, the odd half pixel dropped. The screen's own top left is added because it
  // need not be 0, 0.
  EXPECT_EQ(v.pos(), pantalla.topLeft() + QPoint((pantalla.width() - 705) / 2, (pantalla.height() - 440) / 2));

  // Each row is the selector's number, which is also its index in Pic_Selector, and its top left
  // corner. The size is the same for all ten, so the loop below holds it.
  const struct {
    int numero, x, y;
  } selectores[] = {{40, 31, 45},  {38, 31, 193},  {39, 31, 248},  {41, 31, 303},  {36, 258, 45},
                    {35, 258, 100}, {37, 258, 193}, {44, 258, 248}, {42, 485, 45}, {43, 485, 100}};
  for (const auto& s : selectores)
    EXPECT_EQ(v.Pic_Selector[std::size_t(s.numero)]->geometry(), QRect(s.x, s.y, 190, 38)) << s.numero;
  EXPECT_EQ(v.Pic_Buleano71->geometry(), QRect(51, 108, 150, 23));
  EXPECT_EQ(v.Pic_Buleano72->geometry(), QRect(484, 233, 140, 23));
  EXPECT_EQ(v.Pic_Pulsador86->geometry(), QRect(256, 333, 193, 23));
  EXPECT_EQ(v.SpinDe(111)->geometry(), QRect(484, 193, 192, 29));
  EXPECT_EQ(v.SpinDe(112)->geometry(), QRect(484, 282, 192, 29));
  EXPECT_EQ(v.SpinDe(113)->geometry(), QRect(484, 327, 192, 29));
  EXPECT_EQ(v.SpinDe(111)->Tex_Spin()->maxLength(), 3);
  EXPECT_EQ(v.SpinDe(112)->Tex_Spin()->maxLength(), 2);
  EXPECT_EQ(v.SpinDe(113)->Tex_Spin()->maxLength(), 2);
  EXPECT_EQ(v.Pic_BotAyuda->geometry(), QRect(14, 380, 48, 48));
  EXPECT_EQ(v.Pic_BotSalir->geometry(), QRect(643, 380, 48, 48));
  // The expected picture is cut from the button sheet and converted to the format of the button's
  // own image, since two QImages of different formats do not compare as equal. The exit's picture
  // starts 49 pixels further right, at 343: 48 of picture and one between.
  EXPECT_EQ(v.Pic_BotAyuda->Imagen().copy(0, 0, 48, 48),
            k.BmpBoton.copy(294, 49, 48, 48).convertToFormat(v.Pic_BotAyuda->Imagen().format()));
  EXPECT_EQ(v.Pic_BotSalir->Imagen().copy(0, 0, 48, 48),
            k.BmpBoton.copy(343, 49, 48, 48).convertToFormat(v.Pic_BotSalir->Imagen().format()));
  for (QWidget* w : {static_cast<QWidget*>(v.Pic_BotAyuda), static_cast<QWidget*>(v.Pic_BotSalir),
                     static_cast<QWidget*>(v.Pic_Buleano71), static_cast<QWidget*>(v.Pic_Buleano72)})
    EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);  // the program's pointing hand

  // Six frames 205 wide: a white outline and a grey one a pixel right and down, on the
  // grey window inside its raised border.
  const QImage& fondo = v.Fondo->Imagen();
  const QRgb blanco = qRgb(255, 255, 255), gris = qRgb(128, 128, 128);
  // Top left corner and height of each frame. The loop samples 5 pixels away from a corner, where
  // the white and the grey line do not cross. For the first frame the left side is read at 22,30
  // (white) and 23,30 (grey), the bottom at 27,151 and 27,152.
  const struct {
    int x, y, alto;
  } marcos[] = {{22, 25, 126}, {22, 173, 181}, {249, 25, 126}, {249, 173, 126}, {476, 25, 126}, {476, 173, 90}};
  for (const auto& m : marcos) {
    EXPECT_EQ(fondo.pixel(m.x, m.y + 5), blanco) << m.x << "," << m.y;
    EXPECT_EQ(fondo.pixel(m.x + 1, m.y + 5), gris) << m.x << "," << m.y;
    EXPECT_EQ(fondo.pixel(m.x + 205, m.y + 5), blanco) << m.x << "," << m.y;
    EXPECT_EQ(fondo.pixel(m.x + 206, m.y + 5), gris) << m.x << "," << m.y;
    EXPECT_EQ(fondo.pixel(m.x + 5, m.y + m.alto), blanco) << m.x << "," << m.y;
    EXPECT_EQ(fondo.pixel(m.x + 5, m.y + m.alto + 1), gris) << m.x << "," << m.y;
  }
  EXPECT_EQ(fondo.pixel(0, 0), blanco);
  // The last pixel of a 705 by 440 window; grey here and white at 0,0 are what make the border
  // look raised.
  EXPECT_EQ(fondo.pixel(704, 439), gris);
  EXPECT_EQ(fondo.pixel(300, 10), qRgb(192, 192, 192));

  // The limit box is hidden while switch 72 is off.
  EXPECT_FALSE(v.Txt_MasSalida->isVisible());
  // Leaves a picture of the window in the output folder. A failed save fails the test too, so that
  // folder has to exist and be writable.
  EXPECT_TRUE(v.grab().save(CarpetaSalida() + QStringLiteral("/normas.png")));
}

TEST_F(NormasTest, SelectorsStepOnlyOnAClickInsideTheirKey) {
  Normas& v = Abre();
  // The key covers x from 4 to 33 and y from 14 to 34, edges included. The two accepted points are
  // its opposite corners, the next four lie one pixel outside each side, and the last is well to
  // the right of it.
  const struct {
    int x, y;
    bool paso;
  } casos[] = {{4, 14, true}, {33, 34, true}, {3, 20, false}, {34, 20, false}, {15, 13, false}, {15, 35, false},
               {100, 20, false}};
  for (const auto& caso : casos) {
    // Put back to 1 each time, so that a step always shows as 2 and an ignored click as 1.
    c.partida.SistemaReparto = 1;
    registro.clear();
    PulsaSelector(36, caso.x, caso.y);
    EXPECT_EQ(c.partida.SistemaReparto, caso.paso ? 2 : 1) << caso.x << "," << caso.y;
    EXPECT_EQ(Sonidos(), (caso.paso ? Registro{"toca 6", "toca 7"} : Registro{})) << caso.x << "," << caso.y;
  }
  // A double click is one press.
  c.partida.SistemaReparto = 1;
  // Starting from 1, a double click counted as two presses would leave 3.
  DobleClic(*v.Pic_Selector[36], 15, 20);
  EXPECT_EQ(c.partida.SistemaReparto, 2);
  // After the last option the first.
  for (int n : {35, 36, 37, 42, 44}) {
    // A reference to the rule behind selector n, so the same lines can set its last option and
    // read the result. The final branch is selector 44.
    std::int16_t& variable = n == 35 ? c.partida.JugadorConNDobles
                             : n == 36 ? c.partida.SistemaReparto
                             : n == 37 ? c.partida.PrimeraMano
                             : n == 42 ? c.partida.GanadorSiEmpate
                                       : c.partida.TurnoSalida;
    // Number of options in each list: 4 for selector 35, 3 for 36 and 37, 5 for 42 and 44. The
    // five hold in pairs mode, in which the fixture starts; in individual mode those two lists
    // stop at 3.
    const int ultima = n == 35 ? 4 : n == 36 || n == 37 ? 3 : 5;
    variable = std::int16_t(ultima);
    PulsaSelector(n);
    EXPECT_EQ(variable, 1) << n;
  }
  EXPECT_TRUE(Mensajes().empty());
}

// The change is refused when a game is on, the table is not a room being set up, and a hand has
// already ended: the hand number is above 1, or it is 1 with no hand on the table. Hand 0 has
// nothing scored yet, so it is allowed.
TEST_F(NormasTest, ScoringSystemIsRefusedOnceTheFirstHandHasBeenScored) {
  // The fields run: title, text, number of lines, class, help topic. In these tests class 1 goes
  // with plain notices and class 2 with questions answered by Aceptar or Cancelar.
  const MensajeVisto rechazo{
      "Selección improcedente",
      "No se puede modificar  el  valor del selector 'Sistema de anotación'  si  ya se han anotado los puntos de "
      "algún juego. Cuando finalice la partida actual podrá realizar dicho cambio.",
      4, 1, 2154};
  const struct {
    bool enJuego;
    int mano;
    bool manoEnMesa;
    bool sala;
    bool rechazado;
  } casos[] = {
      {true, 1, true, false, false},  // hand 1 still on the table
      {true, 1, false, false, true},  // hand 1 ended
      {true, 3, true, false, true},   {true, 0, false, false, false}, {false, 3, true, false, false},
      {true, 3, true, true, false},   // a room table being set up
  };
  // Opened once for all the cases: the game changes underneath, so the check has to read its state
  // at the moment of the click and not when the window opened.
  Abre();
  for (const auto& caso : casos) {
    c.partida.PartidaEnJuego = caso.enJuego;
    c.partida.NumMano = std::int16_t(caso.mano);
    c.mesa.ManoEnJuego = caso.manoEnMesa;
    c.flujo.MesaEnPreparacion = caso.sala;
    c.partida.SistemaAnotacion = 1;
    // Comes after the state is set and just before the click, so that the messages and calls
    // compared below belong to this case alone.
    Olvida();
    PulsaSelector(38);
    const std::string caso_ = std::to_string(caso.mano) + (caso.manoEnMesa ? " on table" : "") +
                              (caso.sala ? " room" : "") + (caso.enJuego ? "" : " no game");
    if (caso.rechazado) {
      EXPECT_EQ(Mensajes(), std::vector<MensajeVisto>{rechazo}) << caso_;
      EXPECT_EQ(c.partida.SistemaAnotacion, 1) << caso_;
      // A refused click must leave the scoreboard alone as well as the value; the redraw goes with
      // an accepted change.
      EXPECT_EQ(Llamadas("DibujaMarcadorEnBoton"), 0) << caso_;
    } else {
      EXPECT_TRUE(Mensajes().empty()) << caso_;
      EXPECT_EQ(c.partida.SistemaAnotacion, 2) << caso_;
      EXPECT_EQ(Llamadas("DibujaMarcadorEnBoton"), 1) << caso_;
    }
  }
}

TEST_F(NormasTest, NoticesOfTheScoringSelectorsAndTheTieLead) {
  const MensajeVisto puntos{"Selector 'Puntos que se suman'", kRecomendacion, 5, 1, 2155};
  const MensajeVisto pareja{"Selector 'Pareja que se anota...'",
                            "Si modifica el valor de este selector  cuando hay  una  partida  en  juego,  se  "
                            "recomienda comenzar  una  nueva  partida  para  que este cambio se aplique de forma "
                            "homogénea en todos los juegos de la misma.",
                            5, 1, 2156};
  const MensajeVisto intrascendente39{"Selección intrascendente", kIntrascendente, 3, 1, 2155};
  const MensajeVisto intrascendente41{"Selección intrascendente", kIntrascendente, 3, 1, 2156};
  // In individual mode (2) the notice says that the choice has no effect, whatever the hand and
  // even at a room table. In pairs mode (1) the recommendation to start a new game needs hand 2 or
  // later and no room table. The individual check therefore comes first: selector 39 in mode 2 at
  // hand 2 gets that notice and not the recommendation.
  const struct {
    int numero;
    int modo;
    int mano;
    bool sala;
    std::vector<MensajeVisto> avisos;
  } casos[] = {
      {39, 1, 2, false, {puntos}},
      {39, 1, 1, false, {}},  // hand 1: nothing to recommend
      {39, 1, 2, true, {}},   // a room table: no recommendation
      {39, 2, 2, false, {intrascendente39}},
      {41, 1, 3, false, {pareja}},
      {41, 2, 1, false, {intrascendente41}},
      {41, 2, 1, true, {intrascendente41}},
  };
  Abre();
  for (const auto& caso : casos) {
    PartidaEn(caso.mano);
    c.partida.ModoJuego = std::int16_t(caso.modo);
    c.flujo.MesaEnPreparacion = caso.sala;
    // Both selectors have two options; starting from 2, the click must come round to 1.
    std::int16_t& variable = caso.numero == 39 ? c.partida.PuntosQueSeSuman : c.partida.ParejaQueSeAnota;
    variable = 2;
    Olvida();
    PulsaSelector(caso.numero);
    EXPECT_EQ(Mensajes(), caso.avisos) << caso.numero << " mode " << caso.modo << " hand " << caso.mano;
    EXPECT_EQ(variable, 1) << caso.numero;  // the step follows in every case
  }

  const MensajeVisto empate{"Selección intrascendente",
                            "La opción que se selecciona en este selector solo tiene trascendencia si en  el  "
                            "selector 'Ganador si hay empate'  tiene  activada  la opción 'Nadie se anota los "
                            "puntos'.",
                            4, 1, 2162};
  // The lead after a tie matters only with tie winner 1, so 1 brings no notice and 3 does. The
  // step from 1 to 2 is made either way: the notice informs and does not refuse.
  for (int ganador : {1, 3}) {
    c.partida.GanadorSiEmpate = std::int16_t(ganador);
    c.partida.SalidaSiEmpate = 1;
    Olvida();
    PulsaSelector(43);
    EXPECT_EQ(Mensajes(), ganador == 1 ? std::vector<MensajeVisto>{} : std::vector<MensajeVisto>{empate});
    EXPECT_EQ(c.partida.SalidaSiEmpate, 2);
  }
}

TEST_F(NormasTest, GameModeToPairsNeedsFourPlayersOutsideARoomTable) {
  c.partida.ModoJuego = 2;
  // Seat 2 taken out: state 2 is an empty seat, 1 one that plays. NumJugadores has to be lowered
  // along with it, as it is kept separately and the message quotes it.
  c.partida.EstadoJugador[2] = 2;
  c.partida.NumJugadores = 3;
  // Puts the lists in their individual form before the window opens, so that finding the pairs
  // options in them at the end proves that the click rebuilt them.
  IniciaTextosSelector(c);
  Abre();
  PulsaSelector(40);
  EXPECT_EQ(Mensajes(), (std::vector<MensajeVisto>{{"Selección improcedente",
                                                    "Sólo se puede seleccionar  el  modo  Parejas cuando estan "
                                                    "activados los cuatro jugadores. Actualmente sólo hay en juego 3 "
                                                    "jugadores.",
                                                    3, 1, 2152}}));
  EXPECT_EQ(c.partida.ModoJuego, 2);

  // While a room table is set up the change is allowed, and the five-option lists come back.
  c.flujo.MesaEnPreparacion = true;
  // With hand 4 on, a change of mode would normally bring the recommendation to start a new game;
  // the room table must silence that notice too, not just the four-player check.
  PartidaEn(4);
  Olvida();
  PulsaSelector(40);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(c.partida.ModoJuego, 1);
  // A search for the text limited to position 0, that is, "begins with"; the rest of the option's
  // text is left unchecked.
  EXPECT_EQ(c.ajustes.TextoSelector[42][5].rfind("La pareja que no cerró", 0), 0u);
  EXPECT_EQ(c.ajustes.TextoSelector[44][4].rfind("Pareja ganadora", 0), 0u);
  EXPECT_EQ(Llamadas("DibujaMarcadorEnBoton"), 1);
}

TEST_F(NormasTest, GameModeToIndividualRebuildsTheListsOfTieWinnerAndLead) {
  // Both lists shrink from five options to three. A choice of 1 to 3 is kept and a 4 or 5 goes
  // back to 1: in the first row tie winner 4 becomes 1 while lead 2 stays 2.
  const struct {
    int ganador, turno, ganadorTras, turnoTras;
  } casos[] = {{4, 2, 1, 2}, {2, 4, 2, 1}, {3, 5, 3, 1}, {1, 3, 1, 3}};
  Abre();
  for (const auto& caso : casos) {
    c.partida.ModoJuego = 1;
    // The previous round left the three-option lists behind; they must be rebuilt for pairs before
    // a 4 or a 5 is a valid choice again.
    IniciaTextosSelector(c);
    c.partida.GanadorSiEmpate = std::int16_t(caso.ganador);
    c.partida.TurnoSalida = std::int16_t(caso.turno);
    PartidaEn(3);
    Olvida();
    PulsaSelector(40);
    EXPECT_EQ(Mensajes(), (std::vector<MensajeVisto>{{"Selector 'Modo de juego'", kRecomendacion, 5, 1, 2152}}));
    EXPECT_EQ(c.partida.ModoJuego, 2);
    EXPECT_EQ(c.partida.GanadorSiEmpate, caso.ganadorTras) << caso.ganador;
    EXPECT_EQ(c.partida.TurnoSalida, caso.turnoTras) << caso.turno;
    // Three clicks of the mode, the tie winner and the lead: each a press and a release.
    EXPECT_EQ(Sonidos(), (Registro{"toca 6", "toca 7", "toca 6", "toca 7", "toca 6", "toca 7"}));
  }
  EXPECT_EQ(c.ajustes.TextoSelector[42][2].rfind("El jugador que salió", 0), 0u);
  // An option that no longer exists is blanked with 38 spaces rather than removed, so the array
  // keeps its shape.
  EXPECT_EQ(c.ajustes.TextoSelector[44][4], std::string(38, ' '));
}

TEST_F(NormasTest, GameModeInTutorialModeAsksToLeaveIt) {
  c.partida.ModalidadTutorial = true;
  // The settings file is written first so that its absence at the end shows a deletion. Without it
  // that last check would pass for nothing.
  ASSERT_TRUE(GuardaAjustesTutorial(c));
  Abre();
  const MensajeVisto pregunta{
      "Modalidad Tutorial",
      "Actualmente tiene seleccionada  la  modalidad Tutorial  y  está  intentando modificar algún parámetro "
      "esencial que le obligaría  a  salir de esa modalidad. Pulse el botón Aceptar para abandonar la modalidad  "
      "Tutorial  y continuar jugando la partida actual con los  parámetros seleccionados actualmente.  Si pulsa el "
      "botón Cancelar  no se modificará ningún parámetro y podrá seguir en esa modalidad.",
      9, 2, 2153};
  // The answers queued for the questions to come: false stands for Cancelar, true for Aceptar.
  // Cancelar must leave both the tutorial and the mode as they were.
  c.headless->Respuestas = {false};
  PulsaSelector(40);
  EXPECT_EQ(Mensajes(), std::vector<MensajeVisto>{pregunta});
  EXPECT_TRUE(c.partida.ModalidadTutorial);
  EXPECT_EQ(c.partida.ModoJuego, 1);

  Olvida();
  c.headless->Respuestas = {true};
  PulsaSelector(40);
  EXPECT_EQ(Mensajes(), std::vector<MensajeVisto>{pregunta});
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_EQ(c.partida.ModoJuego, 2);
  // The settings kept for the Tutorial's "Aceptar" go with the mode.
  EXPECT_FALSE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));
}

TEST_F(NormasTest, PointsPlusTheFirstHandShowTheLimitBox) {
  Normas& v = Abre();
  // The first hand's points are added only in a game that is on and past its first hand: 100 + 30
  // = 130 at hand 3, but 100 at hand 1 or with no game. The sum stops at 999, the most that three
  // digits show: 995 + 30 would be 1025.
  const struct {
    bool enJuego;
    int mano, tantos, salida;
    int limite;
  } casos[] = {{true, 3, 100, 30, 130}, {true, 1, 100, 30, 100}, {false, 3, 100, 30, 100}, {true, 5, 995, 30, 999}};
  // Scoring by units, so the 30 points of the first hand are added as they stand.
  c.partida.SistemaAnotacion = 2;
  for (const auto& caso : casos) {
    // Switched off without a click, so that the click below turns it on in every round.
    c.partida.TantosMasSalida = false;
    c.partida.PartidaEnJuego = caso.enJuego;
    c.partida.NumMano = std::int16_t(caso.mano);
    c.partida.TantosPartida = std::int16_t(caso.tantos);
    c.partida.TantosSalida = std::int16_t(caso.salida);
    // The current hand is still to be dealt: the hands before it have ended.
    c.partida.ResultadosMano[1] = {1, 2, 1, std::int16_t(caso.salida)};
    registro.clear();
    Pulsa(v.Pic_Buleano72);
    EXPECT_EQ(Sonidos(), Registro{"toca 6"});
    EXPECT_TRUE(c.partida.TantosMasSalida);
    EXPECT_EQ(k.TituloControl[72], QStringLiteral("Tantos más la salida -->"));
    EXPECT_TRUE(v.Txt_MasSalida->isVisible());
    EXPECT_EQ(v.Txt_MasSalida->text(), QString::number(caso.limite)) << caso.tantos << " hand " << caso.mano;
    EXPECT_EQ(c.partida.LimitePartida, caso.limite);
  }
  // The box stands 10 pixels right of the switch and 2 lower, 18 high.
  EXPECT_EQ(v.Txt_MasSalida->geometry().topLeft(), QPoint(484 + 140 + 10, 235));
  EXPECT_EQ(v.Txt_MasSalida->height(), 18);
  // The switch is on at this point; a double click taken as two presses would turn it off and on
  // again, and the three checks below would fail.
  DobleClic(*v.Pic_Buleano72, 5, 5);  // one press
  EXPECT_FALSE(c.partida.TantosMasSalida);
  EXPECT_EQ(k.TituloControl[72], QStringLiteral("Tantos más la salida"));
  EXPECT_FALSE(v.Txt_MasSalida->isVisible());
}

// At the end of the first hand the limit holds that hand's points: opening the window
// and leaving it must not take them out again.
TEST_F(NormasTest, OpeningAndLeavingTheWindowKeepsTheLimitInForce) {
  PartidaEn(1, 12);
  c.mesa.ManoEnJuego = false;
  c.mesa.ManoTerminada = true;
  c.partida.SistemaAnotacion = 2;
  c.partida.ResultadosMano[1] = {1, 2, 1, 30};
  c.partida.TantosMasSalida = true;
  c.partida.TantosPartida = 100;
  c.partida.TantosSalida = 30;
  c.partida.LimitePartida = 130;
  Normas& v = Abre();
  EXPECT_EQ(v.Txt_MasSalida->text(), QStringLiteral("130"));
  Pulsa(v.Pic_BotSalir);
  EXPECT_EQ(c.partida.LimitePartida, 130);

  // A game that replaced the one the window opened on has a limit of its own.
  Normas& w = Abre();
  // A new code, no results and a first hand still on the table make it another game. The exit must
  // work from this state and leave 100, not bring back the 130 that the first game had.
  c.partida.CodigoPartida = "202612150000";
  c.partida.ResultadosMano = {};
  c.partida.LimitePartida = 100;
  c.mesa.ManoEnJuego = true;
  c.mesa.ManoTerminada = false;
  Pulsa(w.Pic_BotSalir);
  EXPECT_EQ(c.partida.LimitePartida, 100);
}

// The limit is worked out from the hands ended whenever the window draws itself, also
// when the game under it has moved on since it opened, and whatever TantosSalida says (a
// game file read at its first hand holds 0 there).
TEST_F(NormasTest, TheLimitFollowsTheHandsEndedUnderTheOpenWindow) {
  // Each row gives the state that replaces the opening one while the window stays open. The limit
  // is 100 plus the points of hand 1 once that hand has ended: 100 + 20 = 120 for the other game,
  // but 100 while its first hand is still being played, although a result of 20 is already stored.
  const struct {
    const char* caso;
    const char* codigo;
    int mano;
    bool enJuego;      // the hand `mano` still on the table
    int primera;       // the points of hand 1 (units)
    int limite;
  } casos[] = {
      {"the first hand ends", "202612150000", 1, false, 30, 130},
      {"the first hand ends without a score", "202612150000", 1, false, 0, 100},
      {"a hand goes on after it", "202612150000", 2, true, 30, 130},
      {"another game's first hand ends", "202612151200", 1, false, 20, 120},
      {"another game's first hand is on", "202612151200", 1, true, 20, 100},
  };
  for (const auto& caso : casos) {
    // Opened in the first hand of a game, its opening lead not yet played.
    c.partida.CodigoPartida = "202612150000";
    c.partida.SistemaAnotacion = 2;
    c.partida.TantosMasSalida = true;
    c.partida.TantosPartida = c.partida.LimitePartida = 100;
    c.partida.TantosSalida = 0;
    c.partida.ResultadosMano = {};
    PartidaEn(1, 1);
    Normas& v = Abre();
    EXPECT_EQ(v.Txt_MasSalida->text(), QStringLiteral("100")) << caso.caso;

    c.partida.CodigoPartida = caso.codigo;
    c.partida.NumMano = std::int16_t(caso.mano);
    c.partida.ResultadosMano[1] = {1, 2, 1, std::int16_t(caso.primera)};
    c.mesa.ManoEnJuego = caso.enJuego;
    c.mesa.NumJugada = 20;
    // The redraw is what works the limit out again; nothing is clicked before the checks that
    // follow it.
    v.DibujaNormas();
    EXPECT_EQ(v.Txt_MasSalida->text(), QString::number(caso.limite)) << caso.caso;
    EXPECT_EQ(c.partida.LimitePartida, caso.limite) << caso.caso;
    // The redraw also stores the points it counted, replacing the 0 set above: 30 for a limit of
    // 130, and 0 while the first hand has not ended or scored nothing.
    EXPECT_EQ(c.partida.TantosSalida, caso.limite - 100) << caso.caso;
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(c.partida.LimitePartida, caso.limite) << caso.caso;
  }
}

TEST_F(NormasTest, SpinsStepWithinTheirLimitsAndTheLimitBoxFollows) {
  c.partida.TantosMasSalida = true;
  Normas& v = Abre();
  // One step is 5 points, from 30 to 35. The limit box shows the same number because no hand has
  // ended, so there is nothing to add.
  PulsaFlecha(111, true);
  EXPECT_EQ(c.partida.TantosPartida, 35);
  EXPECT_EQ(v.Txt_MasSalida->text(), QStringLiteral("35"));
  // Off the arrows nothing moves.
  Envia(*v.SpinDe(111), QEvent::MouseMove, 20, 10);
  Envia(*v.SpinDe(111), QEvent::MouseButtonPress, 20, 10);
  EXPECT_EQ(c.partida.TantosPartida, 35);
  // Four players: seven tiles each, none left in the stock.
  PulsaFlecha(112, true);
  EXPECT_EQ(c.partida.FichasPorJugador, 7);
  PulsaFlecha(113, true);
  EXPECT_EQ(c.partida.RemanentesMonton, 0);
}

TEST_F(NormasTest, AQuickClickOnThePointsSpinIsOneStepHoweverLateItsReleaseIsRead) {
  Normas& v = Abre();
  Spin* s = v.SpinDe(111);
  // A point on the upper arrow, measured from the right edge so that it follows the width of the
  // spin.
  const QPointF flecha(s->width() - 14, 8);
  Envia(*s, QEvent::MouseMove, int(flecha.x()), int(flecha.y()));
  // Let go 40 ms after the press, but read on a busy machine only after two more steps.
  const std::uint64_t pulsada = reloj_->ahora;
  int pasada = 0;
  // The spin calls this between steps while the button is held. The first two passes do nothing,
  // and the third delivers the late release, so by then the spin has gone further than the click
  // deserved and has to come back to one step.
  v.Enlace.DejaCorrerEventos = [&] {
    if (++pasada != 3) return;
    // On the heap because postEvent takes ownership and the queue deletes it; an event on the
    // stack must not be posted.
    auto* suelta = new QMouseEvent(QEvent::MouseButtonRelease, flecha, s->mapToGlobal(flecha), Qt::LeftButton,
                                   Qt::NoButton, Qt::NoModifier);
    // The release carries the time it really happened, 40 ms after the press, and not the time it
    // is read. That stamp is all that tells a quick click from a button held down.
    suelta->setTimestamp(pulsada + 40);
    QCoreApplication::postEvent(s, suelta);
    QCoreApplication::processEvents();
  };
  QMouseEvent pulsa(QEvent::MouseButtonPress, flecha, s->mapToGlobal(flecha), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  pulsa.setTimestamp(pulsada);
  // sendEvent returns once the press has been handled, and the repeating runs inside that
  // handling; so the three passes are over when the checks begin.
  QCoreApplication::sendEvent(s, &pulsa);
  EXPECT_EQ(pasada, 3);
  EXPECT_EQ(c.partida.TantosPartida, 35);
  EXPECT_EQ(s->Tex_Spin()->text(), QStringLiteral("35"));
}

TEST_F(NormasTest, MoreTilesPerPlayerLowerTheStockAndRedrawItsSpin) {
  // Seats 1 and 3 are empty and index 0 is not a seat. Two players also call for individual mode,
  // since pairs needs four.
  c.partida.EstadoJugador = {0, 2, 1, 2, 1};
  c.partida.NumJugadores = 2;
  c.partida.ModoJuego = 2;
  c.partida.FichasPorJugador = 10;
  c.partida.RemanentesMonton = 8;
  // The limits depend on the players and the tiles, so they are worked out after these are set and
  // before the window opens.
  IniciaLimitesSpin(c);
  Normas& v = Abre();
  EXPECT_EQ(v.SpinDe(113)->Tex_Spin()->text(), QStringLiteral("8"));
  // Two players with 11 tiles take 22 of the 28, which leaves at most 6, so a stock of 8 cannot
  // stay. With 14 each nothing is left and the stock drops to 0.
  PulsaFlecha(112, true);
  EXPECT_EQ(c.partida.FichasPorJugador, 11);
  EXPECT_EQ(c.partida.RemanentesMonton, 6);
  EXPECT_EQ(v.SpinDe(113)->Tex_Spin()->text(), QStringLiteral("6"));
  // A typed value is held within the limits when the box is left: at most 14 for two players.
  Teclea(112, QStringLiteral("20"));
  EXPECT_EQ(c.partida.FichasPorJugador, 14);
  EXPECT_EQ(v.SpinDe(112)->Tex_Spin()->text(), QStringLiteral("14"));
  EXPECT_EQ(c.partida.RemanentesMonton, 0);
  EXPECT_EQ(v.SpinDe(113)->Tex_Spin()->text(), QStringLiteral("0"));
  c.partida.TantosMasSalida = true;
  // Below the minimum of 5, so it is raised to 5, and the limit box must follow the corrected
  // value rather than the 3 that was typed.
  Teclea(111, QStringLiteral("3"));
  EXPECT_EQ(c.partida.TantosPartida, 5);
  EXPECT_EQ(v.Txt_MasSalida->text(), QStringLiteral("5"));
}

// Gone with a number typed and not yet left: the box's check stores it while the window
// is whole (the sanitized build stops on a check run from ~QWidget through the link of
// a half-destroyed window).
TEST_F(NormasTest, GoneWhileANumberIsBeingTypedTheNumberIsStored) {
  c.partida.EstadoJugador = {0, 2, 1, 2, 1};
  c.partida.NumJugadores = 2;
  c.partida.ModoJuego = 2;
  c.partida.FichasPorJugador = 10;
  IniciaLimitesSpin(c);
  Normas& v = Abre();
  v.activateWindow();
  // The box needs real keyboard focus: its check runs when it loses it, and that is what
  // destroying the window must set off.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  QLineEdit* t = v.SpinDe(112)->Tex_Spin();
  t->setFocus();
  ASSERT_TRUE(t->hasFocus());
  // Selects the 10 so that the typing replaces it; the box takes two characters and would have no
  // room for more.
  t->selectAll();
  QTest::keyClicks(t, QStringLiteral("12"));
  // Typing alone stores nothing. This makes sure that the 12 found at the end came from the
  // window's going.
  ASSERT_EQ(c.partida.FichasPorJugador, 10);
  ventana.reset();
  EXPECT_EQ(c.partida.FichasPorJugador, 12);
}

TEST_F(NormasTest, EnterMovesRoundTheThreeSpinBoxes) {
  Normas& v = Abre();
  v.activateWindow();
  QApplication::setActiveWindow(&v);
  QLineEdit* cajas[3] = {v.SpinDe(111)->Tex_Spin(), v.SpinDe(112)->Tex_Spin(), v.SpinDe(113)->Tex_Spin()};
  cajas[0]->setFocus();
  // The focus goes from 111 to 112, to 113 and back to 111; the remainder of (i + 1) by 3 turns
  // the last box into the first.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(cajas[i]->hasFocus()) << i;
    QTest::keyClick(cajas[i], Qt::Key_Return);
    EXPECT_TRUE(cajas[(i + 1) % 3]->hasFocus()) << i;
  }
}

TEST_F(NormasTest, ANetworkClientGetsTheAdministratorNoticeFromEveryRuleControl) {
  ClienteRed();
  // A copy of all the rules before anything is clicked, to show at the end that no control changed
  // one of them.
  const ReglasNormas antes = ReglasActuales(c);
  Normas& v = Abre();
  for (int n = 111; n <= 113; ++n) EXPECT_FALSE(v.SpinDe(n)->Tex_Spin()->isEnabled()) << n;
  const MensajeVisto aviso{"Juego en Red",
                           "Usted no puede modificar este valor. En las partidas en red,  este parámetro solo puede "
                           "modificarlo el Administrador de la partida.",
                           3, 1, 3500};
  // The messages are counted as they add up and are not cleared between clicks, so each selector
  // must bring exactly one: no other notice of its own may follow the administrator's. Ten
  // selectors, switch 72, key 86 and three spins make 15.
  int avisos = 0;
  for (int n = 35; n <= 44; ++n) {
    PulsaSelector(n);
    EXPECT_EQ(int(Mensajes().size()), ++avisos) << n;
  }
  PulsaSelector(38, 100, 20);  // outside the key: nothing at all
  EXPECT_EQ(int(Mensajes().size()), avisos);
  Pulsa(v.Pic_Buleano72);
  Pulsa(v.Pic_Pulsador86);
  for (int n = 111; n <= 113; ++n) PulsaFlecha(n, true);
  avisos += 5;
  ASSERT_EQ(int(Mensajes().size()), avisos);
  for (const auto& m : Mensajes()) EXPECT_EQ(m, aviso);
  EXPECT_EQ(ReglasActuales(c), antes);
}

TEST_F(NormasTest, HelpButtonF1AndEscape) {
  Normas& v = Abre();
  Pulsa(v.Pic_BotAyuda);
  EXPECT_EQ(Hechos(), (Registro{"toca 9", "ayuda 2151"}));
  const std::pair<int, int> temas[] = {{35, 2158}, {36, 2157}, {37, 2159}, {38, 2154}, {39, 2155},
                                       {40, 2152}, {41, 2156}, {42, 2161}, {43, 2162}, {44, 2160}};
  // Each selector has a topic of its own, the same one that its notices carry; the spin and the
  // window itself fall back on the general topic, 2151.
  for (auto [n, tema] : temas) EXPECT_EQ(TemaAyuda(v.Pic_Selector[std::size_t(n)]), tema) << n;
  EXPECT_EQ(TemaAyuda(v.SpinDe(112)), 2151);
  EXPECT_EQ(TemaAyuda(&v), 2151);
  // F1 on a selector clicked last opens its topic.
  v.activateWindow();
  QApplication::setActiveWindow(&v);
  v.Pic_Selector[42]->setFocus();
  registro.clear();
  QTest::keyClick(v.Pic_Selector[42], Qt::Key_F1);
  // F1 opens the topic with no click sound, unlike the help button, which plays one first.
  EXPECT_EQ(Hechos(), (Registro{"ayuda 2161"}));

  // Esc, or the system's close, leaves the window open.
  QTest::keyClick(&v, Qt::Key_Escape);
  v.close();
  // This is the check that matters: a dialog dismissed with Esc would be hidden, yet its result
  // would still be 0, the value of QDialog::Rejected. The next line only rules out an accepted
  // exit.
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(v.result(), 0);
}

// Every topic of the window's controls and messages has a page of its own.
TEST(AyudaNormas, EveryTopicHasItsOwnPage) {
  // The page given for a number that has no topic, with the number itself taken out. A topic
  // without its own page would give the same text once its number is removed too, and so be caught
  // by the comparison below.
  const QString plana = AyudaQt::PaginaTema(4321).replace(QStringLiteral("4321"), QString());
  for (int tema : {2151, 2152, 2153, 2154, 2155, 2156, 2157, 2158, 2159, 2160, 2161, 2162, 2165, 2166, 2167}) {
    QString pagina = AyudaQt::PaginaTema(tema);
    EXPECT_NE(pagina.replace(QString::number(tema), QString()), plana) << tema;
  }
}

}  // namespace
}  // namespace tarvelo::prueba
