// Tutorial mode from the rules window: the refusals, entering it (the table's game set
// aside, every setting of the mode, a new game requested, the settings it borrows kept
// in a file of their own), and leaving it with "Aceptar" (the earlier game and settings
// back, the window closed for the game to resume) or "Cancelar"; and the federation preset.
#include "normas_apoyo.h"

#include "arranque_apoyo.h"

#include "engine/archivo_partida.h"
#include "startup/normas_tutorial.h"

namespace tarvelo::prueba {
namespace {

const char* const kCodigo = "201503141530";

class Tutorial : public NormasTest {
 protected:
  // The user's own game: hand 2 of a pairs game, his settings not the Tutorial's.
  void PartidaDelUsuario() {
    auto& p = c.partida;
    p.CodigoPartida = kCodigo;
    p.PartidaEnJuego = true;
    p.NumMano = 2;
    p.NombreJugador = {"", "Ana", "Berta", "Carlos", "Dora"};
    p.NivelJugador = {0, 30, 40, 50, 60};
    p.CaracterJugador = {0, 1, 3, 1, 3};
    p.FichasVisibles = {0, 1, 1, 1, 2};
    p.ControlJugador = {0, 2, 2, 2, 1};
    p.TantosPartida = 150;
    p.SistemaReparto = 1;
    p.PausaEntreJugadas = false;
    p.PararSiPasa = true;
    PonAjustes(c, UsuarioAjustes());
  }
  static AjustesTutorial UsuarioAjustes() {
    return {false, false, false, false, 1, {0, 1, 0}, true, 1, 2};
  }
};

TEST_F(Tutorial, RefusedInNetworkGamesWhileARoomTableIsSetUpAndInIndividualGames) {
  const MensajeVisto red{"Juego en red",
                         "No puede modificar este conmutador. Durante las partidas en red no se puede utilizar la "
                         "modalidad Tutorial.",
                         3, 1, 2153};
  const MensajeVisto individual{"Selección no compatible",
                                "La  modalidad Tutorial  sólo se puede activar cuando el  selector  'Modo  de  "
                                "juego'  tenga seleccionada la opción  'Parejas'.  Elija ese modo de juego para "
                                "poder activar la modalidad Tutorial.",
                                5, 1, 2153};
  const struct {
    bool enRed;
    int rol;
    bool sala;
    int modo;
    bool tutorial;
    MensajeVisto aviso;
  } casos[] = {{true, 1, false, 1, false, red},      {true, 2, false, 1, false, red},
               {false, 0, true, 1, false, red},      {true, 1, false, 1, true, red},
               {false, 0, false, 2, false, individual}};
  for (const auto& caso : casos) {
    c.flujo.JuegoEnRed = caso.enRed;
    c.flujo.RolRed = std::int16_t(caso.rol);
    c.flujo.MesaEnPreparacion = caso.sala;
    c.partida.ModoJuego = std::int16_t(caso.modo);
    c.partida.ModalidadTutorial = caso.tutorial;
    Normas& v = Abre();
    Pulsa(v.Pic_Buleano71);
    EXPECT_EQ(Mensajes(), std::vector<MensajeVisto>{caso.aviso});
    EXPECT_EQ(Sonidos(), Registro{"toca 6"});
    EXPECT_EQ(c.partida.ModalidadTutorial, caso.tutorial);
    EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  }
}

TEST_F(Tutorial, EnteringSetsTheTableGameAsideAndEveryTutorialSetting) {
  PartidaDelUsuario();
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};
  c.partida.NumJugadores = 3;
  c.partida.FichasPorJugador = 9;
  c.partida.RemanentesMonton = 1;
  c.eleccion.Tex_Ana = "Análisis de la jugada anterior";
  const std::string previa = c.partida.CodigoPartidaPrevia;
  Normas& v = Abre();
  // "Cancelar" changes nothing.
  c.headless->Respuestas = {false};
  Pulsa(v.Pic_Buleano71);
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_EQ(c.partida.CodigoPartidaPrevia, previa);
  EXPECT_FALSE(std::filesystem::exists(datos / (std::string(kCodigo) + ".ddt")));

  Olvida();
  Pulsa(v.Pic_Buleano71);
  EXPECT_EQ(Mensajes(),
            (std::vector<MensajeVisto>{
                {"Modalidad tutorial",
                 "Si activa  el  modo tutorial  se  modificarán temporalmente algunos de los parámetros de la "
                 "aplicación (configuración  de  los jugadores, ventana de Análisis,...).  Así mismo, se dará por  "
                 "finalizada  la  partida  actual  y  dará comienzo una nueva con todos  los  parámetros adaptados a "
                 "la nueva modalidad.  Si  pulsa el botón Aceptar se cambiarán  los  parámetros y comenzará la nueva "
                 "partida. Si pulsa el botón Cancelar  no  se  modificarán estos valores y podrá continuar la "
                 "partida en juego.",
                 11, 2, 2153}}));
  const auto& p = c.partida;
  EXPECT_TRUE(std::filesystem::exists(datos / (std::string(kCodigo) + ".ddt")));
  EXPECT_EQ(p.CodigoPartidaPrevia, kCodigo);
  EXPECT_TRUE(p.ModalidadTutorial);
  for (std::size_t j = 1; j <= 4; ++j) {
    EXPECT_EQ(p.EstadoJugador[j], 1) << j;
    EXPECT_EQ(p.FichasVisibles[j], 2) << j;
    EXPECT_EQ(p.ControlJugador[j], 2) << j;
    EXPECT_EQ(p.CaracterJugador[j], 2) << j;
    EXPECT_EQ(p.NivelJugador[j], 100) << j;
  }
  EXPECT_EQ(p.NumJugadores, 4);
  EXPECT_EQ(p.ModoJuego, 1);
  EXPECT_TRUE(p.PausaEntreJugadas);
  EXPECT_FALSE(p.PararSiPasa);
  EXPECT_EQ(AjustesDe(c), ValoresDeTutorial);
  EXPECT_EQ(c.flujo.Chk_AnaActivar, (std::array<std::int16_t, 3>{1, 1, 1}));
  EXPECT_FALSE(c.ajustes.MostrarBotonTutor);
  EXPECT_TRUE(c.eleccion.Tex_Ana.empty());
  EXPECT_EQ(p.SistemaReparto, 2);
  EXPECT_EQ(p.FichasPorJugador, 7);
  EXPECT_EQ(p.RemanentesMonton, 0);
  EXPECT_EQ(c.ajustes.DefSpin[112].Maximo, 7);
  EXPECT_TRUE(c.flujo.NuevaPartidaPendiente);
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(v.SpinDe(112)->Tex_Spin()->text(), QStringLiteral("7"));
  // The user's own values of the settings the mode borrows, in their file.
  EXPECT_EQ(LeeArchivo(datos / NombreArchivoAjustesTutorial), "0 0 0 0 1010-112\r\n");

  // The exit asks nothing more about the tiles: the new game is already requested.
  Olvida();
  Pulsa(v.Pic_BotSalir);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Tutorial, NotEnteredWhenTheTableGameCannotBeSaved) {
  PartidaDelUsuario();
  // The game's file cannot be written: a folder stands in its place.
  std::filesystem::create_directories(datos / (std::string(kCodigo) + ".ddt"));
  const std::string previa = c.partida.CodigoPartidaPrevia;
  Normas& v = Abre();
  Pulsa(v.Pic_Buleano71);
  ASSERT_EQ(Mensajes().size(), 2u);  // the question, then the save's own report
  EXPECT_EQ(Mensajes()[0].titulo, "Modalidad tutorial");
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  EXPECT_EQ(c.partida.CodigoPartidaPrevia, previa);
  EXPECT_EQ(c.partida.NombreJugador[1], "Ana");
  EXPECT_EQ(c.partida.ControlJugador[4], 1);
  EXPECT_EQ(AjustesDe(c), UsuarioAjustes());
  EXPECT_FALSE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));
  EXPECT_FALSE(v.Pic_Buleano71->Valor());
}

TEST_F(Tutorial, NotEnteredWhenTheUsersSettingsCannotBeKept) {
  PartidaDelUsuario();
  // The kept-settings file cannot be written: a folder stands in its place.
  std::filesystem::create_directories(datos / NombreArchivoAjustesTutorial);
  const std::string previa = c.partida.CodigoPartidaPrevia;
  Normas& v = Abre();
  Pulsa(v.Pic_Buleano71);
  ASSERT_EQ(Mensajes().size(), 2u);
  EXPECT_EQ(Mensajes()[1], (MensajeVisto{"Modalidad tutorial",
                                         "No se han podido guardar los parámetros actuales de la aplicación, por lo "
                                         "que no se activará la modalidad Tutorial.",
                                         3, 1, 2153}));
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  EXPECT_EQ(c.partida.CodigoPartidaPrevia, previa);
  EXPECT_EQ(c.partida.ControlJugador[4], 1);
  EXPECT_EQ(AjustesDe(c), UsuarioAjustes());
  EXPECT_FALSE(v.Pic_Buleano71->Valor());
}

TEST_F(Tutorial, LeavingWithAceptarLoadsTheEarlierGameAndLeavesItToResume) {
  PartidaDelUsuario();
  Normas& v = Abre();
  Pulsa(v.Pic_Buleano71);
  ASSERT_TRUE(c.partida.ModalidadTutorial);
  Pulsa(v.Pic_BotSalir);
  // The Tutorial's game: the user meanwhile put the Tutor button back and unticked the history.
  c.partida.CodigoPartida = "201503141600";
  c.partida.NombreJugador[1] = "Robot";
  c.ajustes.MostrarBotonTutor = true;
  c.flujo.Chk_AnaActivar[0] = 0;
  c.flujo.NuevaPartidaPendiente = false;

  Normas& w = Abre();
  // A new game asked for earlier in the same opening is not carried out.
  c.flujo.NuevaPartidaPendiente = true;
  Pulsa(w.Pic_Buleano71);
  EXPECT_EQ(Mensajes(), (std::vector<MensajeVisto>{
                            {"Restaurar situación anterior",
                             "Ha desactivado la modalidad  Tutorial.  Para restaurar la situación  que  había antes  "
                             "de entrar  en  esta  modalidad,  pulse el botón Aceptar.  Pulse el botón Cancelar para "
                             "salir del modo tutorial y continuar la partida con los parámetros actuales.",
                             6, 2, 2153}}));
  const auto& p = c.partida;
  EXPECT_EQ(p.CodigoPartida, kCodigo);
  EXPECT_EQ(p.CodigoPartidaPrevia, kCodigo);
  EXPECT_FALSE(p.ModalidadTutorial);
  EXPECT_EQ(p.NombreJugador[1], "Ana");
  EXPECT_EQ(p.ControlJugador[4], 1);
  EXPECT_EQ(p.NivelJugador[2], 40);
  EXPECT_EQ(p.TantosPartida, 150);
  EXPECT_TRUE(p.PararSiPasa);
  // Each setting that still held the Tutorial's value is back; the two the user changed stay.
  AjustesTutorial esperados = UsuarioAjustes();
  esperados.MostrarBotonTutor = true;
  esperados.Chk_AnaActivar[0] = 0;
  EXPECT_EQ(AjustesDe(c), esperados);
  EXPECT_FALSE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));
  // Resumed by the press that opened the window, once it has closed; nothing else.
  EXPECT_TRUE(c.flujo.ReanudarPartidaPendiente);
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Llamadas("EnviaConfiguracionRed") + Llamadas("DibujaMarcadorEnBoton"), 0);  // not the exit's steps
}

TEST_F(Tutorial, LeavingWithAceptarWithoutAnEarlierGameClearsTheTable) {
  c.partida.CodigoPartida = "000000000000";
  c.partida.NombreJugador[3] = "Carlos";
  Normas& v = Abre();
  Pulsa(v.Pic_Buleano71);
  ASSERT_TRUE(c.partida.ModalidadTutorial);
  EXPECT_EQ(c.partida.CodigoPartidaPrevia, "000000000000");
  Pulsa(v.Pic_BotSalir);
  c.partida.CodigoPartida = "201503141600";
  c.partida.PartidaEnJuego = true;
  c.partida.NombreJugador[3] = "Robot";

  Normas& w = Abre();
  Pulsa(w.Pic_Buleano71);
  EXPECT_EQ(c.partida.CodigoPartida, "000000000000");
  EXPECT_FALSE(c.partida.PartidaEnJuego);
  EXPECT_EQ(c.partida.NombreJugador[3], "Carlos");  // the players and rules of that file
  EXPECT_FALSE(c.flujo.ReanudarPartidaPendiente);
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Tutorial, LeavingWithCancelarKeepsTheTutorialsPlayersAndSettings) {
  PartidaDelUsuario();
  Normas& v = Abre();
  Pulsa(v.Pic_Buleano71);
  Olvida();
  c.headless->Respuestas = {false};
  Pulsa(v.Pic_Buleano71);
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Restaurar situación anterior"});
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_EQ(c.partida.ControlJugador[4], 2);
  EXPECT_EQ(AjustesDe(c), ValoresDeTutorial);
  EXPECT_FALSE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));
  EXPECT_FALSE(c.flujo.ReanudarPartidaPendiente);
  EXPECT_TRUE(v.isVisible());
  EXPECT_FALSE(v.Pic_Buleano71->Valor());
}

TEST_F(Tutorial, KeptSettingsFileRoundTripAndDamagedFields) {
  const AjustesTutorial a{false, true, false, true, 1, {1, 0, 1}, true, 1, 2};
  EXPECT_EQ(ComponeLineaAjustesTutorial(a), "0 -10 -11101-112");
  EXPECT_EQ(LeeLineaAjustesTutorial("0 -10 -11101-112"), a);
  // A field that holds nothing usable puts nothing back: it reads as the Tutorial's value.
  AjustesTutorial danado = ValoresDeTutorial;
  danado.IndicadorPensada = false;
  danado.ListaJugadas = 1;
  EXPECT_EQ(LeeLineaAjustesTutorial("xx0 ab  7x1 zz1"), danado);
  EXPECT_EQ(LeeLineaAjustesTutorial(""), ValoresDeTutorial);

  // Kept across a restart: another run puts them back from the data folder.
  PonAjustes(c, a);
  ASSERT_TRUE(GuardaAjustesTutorial(c));
  Contexto otra;
  otra.ajustes.RutaDatos = c.ajustes.RutaDatos;
  PonAjustes(otra, ValoresDeTutorial);
  RestauraAjustesTutorial(otra);
  EXPECT_EQ(AjustesDe(otra), a);
  // Once put back the file is gone, and with no file nothing changes.
  PonAjustes(otra, ValoresDeTutorial);
  RestauraAjustesTutorial(otra);
  EXPECT_EQ(AjustesDe(otra), ValoresDeTutorial);
}

TEST_F(Tutorial, OpeningTheWindowOutsideTutorialModeDropsStaleSettings) {
  ASSERT_TRUE(GuardaAjustesTutorial(c));
  c.partida.ModalidadTutorial = true;
  Abre();
  EXPECT_TRUE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));
  c.partida.ModalidadTutorial = false;
  Abre();
  EXPECT_FALSE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));
}

// Over a table window: the seats are activated through the personalisation window.
class Federacion : public NormasTest {
 protected:
  void SetUp() override {
    NormasTest::SetUp();
    mesa = CreaMesa();
  }
  Normas& Abre() { return NormasTest::Abre(mesa.get()); }

  std::unique_ptr<Mesa> mesa;
};

TEST_F(Federacion, NothingEssentialAsksNothingAndRequestsNoNewGame) {
  c.partida.SistemaReparto = 1;
  c.partida.TantosPartida = 30;
  c.partida.TantosMasSalida = true;
  Normas& v = Abre();
  Pulsa(v.Pic_Pulsador86);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
  const auto& p = c.partida;
  EXPECT_EQ(p.SistemaReparto, 3);
  EXPECT_EQ(p.JugadorConNDobles, 1);
  EXPECT_EQ(p.PrimeraMano, 2);
  EXPECT_EQ(p.TurnoSalida, 1);
  EXPECT_EQ(p.SistemaAnotacion, 2);
  EXPECT_EQ(p.PuntosQueSeSuman, 1);
  EXPECT_EQ(p.ParejaQueSeAnota, 1);
  EXPECT_EQ(p.GanadorSiEmpate, 1);
  EXPECT_EQ(p.SalidaSiEmpate, 2);
  EXPECT_EQ(p.TantosPartida, 200);
  EXPECT_FALSE(p.TantosMasSalida);
  EXPECT_EQ(p.SentidoJuego, 2);
  EXPECT_EQ(p.PasoSentido, -1);
  // Drawn down with its click and up again; the window shows the new rules.
  EXPECT_EQ(Sonidos().front(), "toca 6");
  EXPECT_EQ(Sonidos().back(), "toca 7");
  EXPECT_EQ(v.SpinDe(111)->Tex_Spin()->text(), QStringLiteral("200"));
  EXPECT_FALSE(v.Txt_MasSalida->isVisible());
}

TEST_F(Federacion, ADeactivatedSeatIsActivatedAfterTheQuestionAndANewGameRequested) {
  const MensajeVisto pregunta{"Modificación de parámetros",
                              "Para adaptar  la  normativa  del  juego a las normas de la  FID  se van a modificar "
                              "algunos parámetros esenciales  para el desarrollo del juego, por  lo  que se dará por "
                              "finalizada la partida actual y  comenzará una nueva con los parámetros modificados.",
                              6, 2, 2167};
  auto prepara = [&] {
    c.partida.EstadoJugador = {0, 1, 2, 1, 1};
    c.partida.NumJugadores = 3;
    c.partida.ModoJuego = 2;
    c.partida.FichasPorJugador = 9;
    c.partida.RemanentesMonton = 1;
    c.partida.TurnoSalida = 3;
    IniciaTextosSelector(c);
    IniciaLimitesSpin(c);
  };
  prepara();
  Normas& v = Abre();
  c.headless->Respuestas = {false};
  Pulsa(v.Pic_Pulsador86);
  EXPECT_EQ(Mensajes(), std::vector<MensajeVisto>{pregunta});
  EXPECT_EQ(c.partida.EstadoJugador[2], 2);
  EXPECT_EQ(c.partida.FichasPorJugador, 9);
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);

  Olvida();
  Pulsa(v.Pic_Pulsador86);
  EXPECT_EQ(Mensajes(), std::vector<MensajeVisto>{pregunta});
  const auto& p = c.partida;
  EXPECT_EQ(p.EstadoJugador, (std::array<std::int16_t, 5>{0, 1, 1, 1, 1}));
  EXPECT_EQ(p.NumJugadores, 4);
  // The game-mode selector pressed with all its rules: pairs, and the lists of the mode.
  EXPECT_EQ(p.ModoJuego, 1);
  EXPECT_EQ(c.ajustes.TextoSelector[44][5].substr(0, 16), "Pareja perdedora");
  EXPECT_EQ(p.TurnoSalida, 1);
  EXPECT_EQ(p.FichasPorJugador, 7);
  EXPECT_EQ(p.RemanentesMonton, 0);
  EXPECT_EQ(c.ajustes.DefSpin[112].Maximo, 7);
  EXPECT_TRUE(c.flujo.NuevaPartidaPendiente);
  EXPECT_EQ(v.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Federacion, InANetworkGame) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  c.partida.SentidoJuego = 1;
  Normas& v = Abre();
  Pulsa(v.Pic_Pulsador86);
  EXPECT_EQ(Mensajes(), (std::vector<MensajeVisto>{{"Juego en Red",
                                                    "Durante el desarrollo de una  partida en red no puede modificar  "
                                                    "alguno de los parámetros requeridos en esta opción.",
                                                    3, 1, 2167}}));
  EXPECT_EQ(c.partida.SentidoJuego, 1);
  EXPECT_EQ(c.partida.PrimeraMano, 1);

  // Nothing essential: the administrator's rules change without a question.
  c.partida.SentidoJuego = 2;
  Olvida();
  Pulsa(v.Pic_Pulsador86);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(c.partida.PrimeraMano, 2);
  EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
}

// Scoring by units in place of tens once a hand has scored would count the game's totals
// again in mid-game: the preset brings it in only with a new game, as it does the seats and
// the tiles. Four seats, "Inverso", 7 tiles and none in the stock: nothing else is essential.
TEST_F(Federacion, UnitsInPlaceOfTensOnceAHandHasScoredComeOnlyWithANewGame) {
  const std::string pregunta = "Modificación de parámetros";
  const std::string red = "Juego en Red";
  const struct {
    const char* caso;
    int mano;
    bool manoEnMesa;
    int anotacion;
    int rol;  // 0 local, 1 administrator, 2 client
    bool sala;
    std::vector<bool> respuestas;
    std::vector<std::string> titulos;
    int anotacionTras;
    int tantosTras;
    bool nuevaPartida;
  } casos[] = {
      {"hand 1 not yet scored", 1, true, 1, 0, false, {}, {}, 2, 200, false},
      {"hand 1 scored, Cancelar", 1, false, 1, 0, false, {false}, {pregunta}, 1, 30, false},
      {"hand 2, Aceptar", 2, true, 1, 0, false, {true}, {pregunta}, 2, 200, true},
      {"hand 2, Cancelar", 2, true, 1, 0, false, {false}, {pregunta}, 1, 30, false},
      {"hand 2, already by units", 2, true, 2, 0, false, {}, {}, 2, 200, false},
      {"a room's table set up", 2, true, 1, 0, true, {}, {}, 2, 200, false},
      {"network administrator, hand 2", 2, true, 1, 1, false, {}, {red}, 1, 30, false},
      {"network administrator, hand 1", 1, true, 1, 1, false, {}, {}, 2, 200, false},
      {"network client", 2, true, 1, 2, false, {}, {red}, 1, 30, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    auto& p = c.partida;
    c.flujo.JuegoEnRed = caso.rol != 0;
    c.flujo.RolRed = std::int16_t(caso.rol == 0 ? 1 : caso.rol);
    c.flujo.MesaEnPreparacion = caso.sala;
    c.flujo.NuevaPartidaPendiente = false;
    p.ReglasRetenidas.reset();
    p.SistemaAnotacion = std::int16_t(caso.anotacion);
    p.TantosPartida = p.LimitePartida = 30;
    PartidaEn(caso.mano, 5);
    c.mesa.ManoEnJuego = caso.manoEnMesa;
    p.ResultadosMano = {};
    p.ResultadosMano[1] = {1, 2, 1, 12};
    Normas& v = Abre();
    c.headless->Respuestas = {caso.respuestas.begin(), caso.respuestas.end()};
    Pulsa(v.Pic_Pulsador86);
    EXPECT_EQ(Titulos(), caso.titulos);
    EXPECT_EQ(p.SistemaAnotacion, caso.anotacionTras);
    EXPECT_EQ(p.TantosPartida, caso.tantosTras);
    EXPECT_EQ(c.flujo.NuevaPartidaPendiente, caso.nuevaPartida);
    // The window shows what the preset left.
    EXPECT_EQ(v.SpinDe(111)->Tex_Spin()->text(), QString::number(caso.tantosTras));
    ventana.reset();
  }
  c.flujo.MesaEnPreparacion = false;
  c.flujo.JuegoEnRed = false;
}

}  // namespace
}  // namespace tarvelo::prueba
