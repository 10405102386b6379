// The rules window's exit: the tiles of the deal (a new game or the question), the
// first lead moved to the holder of the opening tile, the rules re-sent by a network
// administrator, a first-hand rule a network administrator puts off to the next game, the
// analysis option of an individual game, and the window closed.
#include "normas_apoyo.h"

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/registro_general.h"
#include "engine/reglas_mano.h"
#include "engine/totales.h"
#include "engine/turno.h"

#include <algorithm>
#include <functional>

namespace tarvelo::prueba {
namespace {

const char* const kFichas = "Fichas por jugador";
const char* const kRemanentes = "Remanentes en montón";

TEST_F(NormasTest, ExitAsksAboutTheTilesOnlyAfterTheOpeningLead) {
  const struct {
    const char* caso;
    bool enJuego;
    int jugada;
    int fichas, remanentes;  // the new values; the window opens at two players, 7 and 8
    bool pendienteAntes;
    std::vector<bool> respuestas;
    std::vector<std::string> preguntas;
    bool nuevaPartida;
    int fichasTras, remanentesTras;
  } casos[] = {
      {"no game", false, 0, 9, 8, false, {}, {}, true, 9, 8},
      {"before the lead", true, 1, 9, 8, false, {}, {}, true, 9, 8},
      {"after the lead, Aceptar", true, 3, 9, 8, false, {true}, {kFichas}, true, 9, 8},
      {"after the lead, Cancelar", true, 3, 9, 8, false, {false}, {kFichas}, false, 7, 8},
      {"stock only, Aceptar", true, 3, 7, 4, false, {true}, {kRemanentes}, true, 7, 4},
      {"stock only, Cancelar", true, 3, 7, 4, false, {false}, {kRemanentes}, false, 7, 8},
      // Both changed: only the tiles are asked about; the new stock stays, lowered to what 13
      // tiles each leave.
      {"both, Cancelar", true, 3, 13, 2, false, {false}, {kFichas}, false, 7, 2},
      {"both, Aceptar", true, 3, 13, 2, false, {true}, {kFichas}, true, 13, 2},
      {"new game already requested", true, 3, 9, 4, true, {}, {}, true, 9, 4},
      {"nothing changed", true, 3, 7, 8, false, {}, {}, false, 7, 8},
  };
  for (const auto& caso : casos) {
    c.partida.EstadoJugador = {0, 2, 1, 2, 1};
    c.partida.NumJugadores = 2;
    c.partida.ModoJuego = 2;
    c.partida.FichasPorJugador = 7;
    c.partida.RemanentesMonton = 8;
    IniciaLimitesSpin(c);
    c.partida.PartidaEnJuego = caso.enJuego;
    c.partida.NumMano = 1;
    c.mesa.ManoEnJuego = caso.enJuego;
    c.mesa.NumJugada = std::int16_t(caso.jugada);
    c.flujo.NuevaPartidaPendiente = false;
    Normas& v = Abre();
    c.flujo.NuevaPartidaPendiente = caso.pendienteAntes;
    // Typed into the boxes and not confirmed: the exit takes them.
    v.SpinDe(112)->Tex_Spin()->setText(QString::number(caso.fichas));
    v.SpinDe(113)->Tex_Spin()->setText(QString::number(caso.remanentes));
    c.headless->Respuestas = {caso.respuestas.begin(), caso.respuestas.end()};
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(Titulos(), caso.preguntas) << caso.caso;
    for (const auto& m : Mensajes()) {
      EXPECT_EQ(m.lineas, 8);
      EXPECT_EQ(m.clase, 2);
      EXPECT_EQ(m.tema, m.titulo == kFichas ? 2165 : 2166);
    }
    EXPECT_EQ(c.flujo.NuevaPartidaPendiente, caso.nuevaPartida) << caso.caso;
    EXPECT_EQ(c.partida.FichasPorJugador, caso.fichasTras) << caso.caso;
    EXPECT_EQ(c.partida.RemanentesMonton, caso.remanentesTras) << caso.caso;
    // The limits follow the tiles kept.
    EXPECT_EQ(c.ajustes.DefSpin[113].Maximo, 28 - 2 * caso.fichasTras) << caso.caso;
    EXPECT_FALSE(v.isVisible()) << caso.caso;
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(Sonidos().front(), "toca 9");
  }
}

TEST_F(NormasTest, TheTilesQuestionsTexts) {
  PartidaEn(1, 2);
  Normas& v = Abre();
  c.partida.FichasPorJugador = 8;  // as a spin would leave it
  v.SpinDe(112)->Tex_Spin()->setText(QStringLiteral("8"));
  c.partida.EstadoJugador[1] = 2;
  c.partida.NumJugadores = 3;
  IniciaLimitesSpin(c);
  c.headless->Respuestas = {false};
  Pulsa(v.Pic_BotSalir);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].texto,
            "Ha modificado las fichas que se  reparten  a cada  jugador,  por  lo  que  finalizará  la partida actual "
            "y dará comienzo una nueva con la cantidad actualmente seleccionada.  Pulse el  botón  Aceptar  para  "
            "comenzar  la nueva partida. Si  pulsa  el  botón Cancelar no se modificarán las fichas por jugador  y  "
            "podrá continuar la partida en juego.");

  c.partida.EstadoJugador[1] = 2;
  c.partida.NumJugadores = 3;
  c.partida.FichasPorJugador = 7;
  c.partida.RemanentesMonton = 0;
  IniciaLimitesSpin(c);
  Normas& w = Abre();
  w.SpinDe(113)->Tex_Spin()->setText(QStringLiteral("5"));
  Pulsa(w.Pic_BotSalir);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].texto,
            "Ha modificado las fichas  que  deben  quedar remanentes  en  el  montón,   por   lo   que finalizará la "
            "partida actual y dará comienzo una  nueva  con   la   cantidad  actualmente seleccionada.  Pulse el "
            "botón  Aceptar  para comenzar la nueva partida. Si pulsa el botón Cancelar  no se modificará este dato "
            "y podrá continuar la partida en juego.");
}

TEST_F(NormasTest, AMistypedNumberKeepsTheValueHeld) {
  // "2oo" for 200 must not end the game at 2 (or at the minimum, 5) points.
  c.partida.TantosPartida = 295;
  Normas& v = Abre();
  QLineEdit* caja = v.SpinDe(111)->Tex_Spin();
  caja->setText(QStringLiteral("2oo"));
  emit caja->editingFinished();
  EXPECT_EQ(c.partida.TantosPartida, 295);
  EXPECT_EQ(caja->text(), QStringLiteral("295"));
  // Typed and not confirmed: the exit checks it the same way.
  caja->setText(QStringLiteral("2oo"));
  Pulsa(v.Pic_BotSalir);
  EXPECT_EQ(c.partida.TantosPartida, 295);
}

// Points typed off their step of 5 go onto it, as the game file's reader takes them: the
// box, the limit, the game on the table and the game read back from its file all agree.
// Confirmed by leaving the box, or left to the exit's own check.
TEST_F(NormasTest, PointsTypedOffTheirStepShowAndReadBackAsStored) {
  const struct {
    std::int16_t anotacion;  // 1 "Por decenas", 2 "Por unidades"
    const char* tecleado;
    bool dejaLaCaja;
    const char* mostrado;
    std::int16_t tantos;
  } casos[] = {
      {1, "12", true, "10", 10},  {2, "102", true, "100", 100}, {1, "12", false, "10", 10},
      {2, "994", false, "990", 990}, {2, "997", true, "995", 995},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.tecleado) + (caso.dejaLaCaja ? " left" : " at the exit"));
    auto& p = c.partida;
    p.CodigoPartida = "202603011200";
    p.SistemaAnotacion = caso.anotacion;
    p.TantosPartida = 30;
    p.TantosMasSalida = true;
    Normas& v = Abre();
    QLineEdit* caja = v.SpinDe(111)->Tex_Spin();
    if (caso.dejaLaCaja) {
      Teclea(111, QString::fromUtf8(caso.tecleado));
      EXPECT_EQ(caja->text(), QString::fromUtf8(caso.mostrado));
      EXPECT_EQ(v.Txt_MasSalida->text(), QString::number(caso.tantos));
    } else {
      caja->setText(QString::fromUtf8(caso.tecleado));
    }
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(p.TantosPartida, caso.tantos);
    EXPECT_EQ(p.LimitePartida, caso.tantos);
    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida, true));
    p.TantosPartida = 30;
    p.LimitePartida = 30;
    CargaPartida(c, "202603011200", true);
    EXPECT_EQ(p.TantosPartida, caso.tantos);
    EXPECT_EQ(p.LimitePartida, caso.tantos);
  }
}

// At the end of the first hand that scored, under "Tantos más la salida" and scoring by
// units: whatever the window changes, the limit keeps that hand's points, and Continue
// goes on to the next hand while no total reaches it.
TEST_F(NormasTest, AtTheEndOfTheFirstHandAChangedLimitKeepsThatHandsPoints) {
  const struct {
    const char* caso;
    bool masSalida;
    int tantos, primera;
    std::function<void(Normas&)> cambia;
    int tantosTras, limite;
  } casos[] = {
      {"points raised", true, 5, 45,
       [this](Normas&) {
         PulsaFlecha(111, true);
         PulsaFlecha(111, true);
       },
       15, 60},
      {"switch turned on", false, 5, 45, [this](Normas& v) { Pulsa(v.Pic_Buleano72); }, 5, 50},
      {"points lowered", true, 35, 30, [this](Normas&) { PulsaFlecha(111, false); }, 30, 60},
  };
  for (const auto& caso : casos) {
    auto& p = c.partida;
    p = EstadoPartida{};
    c.mesa = EstadoMesa{};
    p.CodigoPartida = "202612150930";
    p.SistemaAnotacion = 2;
    p.TantosMasSalida = caso.masSalida;
    p.TantosPartida = std::int16_t(caso.tantos);
    // As the end of the hand leaves it: pair 1 won, the limit worked out.
    PartidaEn(1, 20);
    c.mesa.ManoEnJuego = false;
    c.mesa.ManoTerminada = true;
    c.mesa.JugadorSalida = 3;
    c.mesa.JugadorGanadorMano = 2;
    c.mesa.ParejaGanadoraMano = 1;
    p.ResultadosMano[1] = {3, 2, 1, std::int16_t(caso.primera)};
    p.TantosSalida = std::int16_t(caso.primera);
    p.LimitePartida = std::int16_t(caso.tantos + (caso.masSalida ? caso.primera : 0));

    Normas& v = Abre();
    caso.cambia(v);
    EXPECT_EQ(v.Txt_MasSalida->text(), QString::number(caso.limite)) << caso.caso;
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(p.TantosPartida, caso.tantosTras) << caso.caso;
    EXPECT_EQ(p.LimitePartida, caso.limite) << caso.caso;
    EXPECT_EQ(p.TantosSalida, caso.primera) << caso.caso;

    ContinuaTrasFinDeMano(c);
    EXPECT_TRUE(p.PartidaEnJuego) << caso.caso;
    EXPECT_EQ(p.NumMano, 2) << caso.caso;
    EXPECT_EQ(p.LimitePartida, caso.limite) << caso.caso;
    const auto titulos = Titulos();
    EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Final de Partida"), 0) << caso.caso;
  }
}

TEST_F(NormasTest, ExitMovesTheFirstLeadToTheHolderOfTheOpeningTile) {
  const struct {
    const char* caso;
    int antes, despues;  // "Primera mano de la partida"
    int mano, jugada;
    int control;  // of the holder, seat 2
    int opciones;
    bool movido;
    bool tutor;
    int turnoAntes = 1, turnoDespues = 1;  // "Turno de salida"; 2 "Elegir en cada juego"
  } casos[] = {
      {"to the double six, computer holder", 2, 1, 1, 1, 2, 3, true, false},
      {"chooses a tile, human holder", 2, 3, 1, 1, 1, 3, true, true},
      {"human holder with one play", 2, 1, 1, 1, 1, 1, true, false},
      {"to drawing lots", 1, 2, 1, 1, 1, 3, false, false},
      {"after the lead", 2, 1, 1, 2, 1, 3, false, false},
      {"second hand", 2, 1, 2, 1, 1, 3, false, false},
      {"unchanged", 1, 1, 1, 1, 1, 3, false, false},
      // The leader was chosen by hand and need not hold the tile.
      {"leader no longer chosen, double six", 1, 1, 1, 1, 2, 3, true, false, 2, 3},
      {"leader no longer chosen, chooses a tile", 3, 3, 1, 1, 1, 3, true, true, 2, 1},
      {"leader no longer chosen, drawing lots", 2, 2, 1, 1, 1, 3, false, false, 2, 1},
      {"leader no longer chosen after the lead", 1, 1, 1, 2, 1, 3, false, false, 2, 1},
      {"leader chosen from now on", 1, 1, 1, 1, 1, 3, false, false, 1, 2},
  };
  for (const auto& caso : casos) {
    c.partida.PrimeraMano = std::int16_t(caso.antes);
    c.partida.TurnoSalida = std::int16_t(caso.turnoAntes);
    SeisDobleEnElDos(caso.mano, caso.jugada);
    c.partida.ControlJugador[2] = std::int16_t(caso.control);
    c.ajustes.MostrarBotonTutor = true;
    c.eleccion.NumOpciones = std::int16_t(caso.opciones);
    Normas& v = Abre();
    c.partida.PrimeraMano = std::int16_t(caso.despues);
    c.partida.TurnoSalida = std::int16_t(caso.turnoDespues);
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(c.mesa.JugadorTurno, caso.movido ? 2 : 4) << caso.caso;
    // The new leader may lead the tile he holds.
    if (caso.movido) {
      EXPECT_TRUE(EsFichaJugableEn(c, c.mesa.JugadorTurno, 3)) << caso.caso;
    }
    EXPECT_EQ(c.mesa.JugadorSalida, caso.movido ? 2 : 4) << caso.caso;
    EXPECT_EQ(Llamadas("DibujaBotonContinuar"), caso.movido ? 1 : 0) << caso.caso;
    std::vector<std::string> paneles;
    for (const auto& l : c.headless->De("MuestraControl"))
      if (l.argumentos[0] != "Pic_Analisis") paneles.push_back(l.argumentos[0] + " " + l.argumentos[1]);
    const std::vector<std::string> esperados =
        !caso.movido ? std::vector<std::string>{}
        : caso.tutor ? std::vector<std::string>{"Pic_BotoneraTutor -1"}
                     : std::vector<std::string>{"Pic_BotoneraTutor 0", "Tex_TextoInfo 0"};
    EXPECT_EQ(paneles, esperados) << caso.caso;
  }
}

// In a network game the first lead is the same on every computer from the deal on: a
// first-hand rule changed during a game moves nothing and is not sent; it is offered when
// the window opens again and holds from the next game, the lead played or not. A game
// loaded in place of the one it was chosen in drops it.
TEST_F(NormasTest, ANetworkAdministratorPutsAFirstHandRuleChangedDuringAGameOff) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  c.partida.PrimeraMano = 2;
  SeisDobleEnElDos(1, 1);
  const auto sale = [&](int primeraMano) {
    Normas& v = Abre();
    if (primeraMano != 0) c.partida.PrimeraMano = std::int16_t(primeraMano);
    Pulsa(v.Pic_BotSalir);
  };
  const auto retenida = [&] { return c.partida.ReglasRetenidas ? c.partida.ReglasRetenidas->Despues.PrimeraMano : 0; };
  sale(1);
  EXPECT_EQ(c.mesa.JugadorTurno, 4);
  EXPECT_EQ(c.mesa.JugadorSalida, 4);
  EXPECT_EQ(c.partida.PrimeraMano, 2);
  EXPECT_EQ(Llamadas("EnviaConfiguracionRed") + Llamadas("DibujaBotonContinuar"), 0);

  // Opened again, the window offers the rule chosen; left as it is, it stays put off.
  Abre();
  EXPECT_EQ(c.partida.PrimeraMano, 1);
  Pulsa(ventana->Pic_BotSalir);
  EXPECT_EQ(c.partida.PrimeraMano, 2);
  EXPECT_EQ(retenida(), 1);
  // Set back to the rule in force: nothing is put off.
  sale(2);
  EXPECT_FALSE(c.partida.ReglasRetenidas);

  // Once the lead has been played, too; the next hand's deal leaves it put off.
  c.mesa.NumJugada = 2;
  sale(3);
  EXPECT_EQ(c.partida.PrimeraMano, 2);
  EXPECT_FALSE(AplicaReglasRetenidas(c, false));
  EXPECT_EQ(c.partida.PrimeraMano, 2);
  EXPECT_EQ(retenida(), 3);
  EXPECT_EQ(Llamadas("EnviaConfiguracionRed"), 0);

  // The game cleared: the rule put off holds. Another game loaded: it is dropped.
  AnulaPartidaEnCurso(c);
  EXPECT_EQ(c.partida.PrimeraMano, 3);
  EXPECT_FALSE(c.partida.ReglasRetenidas);
  PartidaEn(1, 1);
  sale(2);
  ASSERT_EQ(retenida(), 2);
  CargaPartida(c, "202601010000");
  EXPECT_FALSE(c.partida.ReglasRetenidas);
  EXPECT_NE(c.partida.PrimeraMano, 2);
}

// A leader no longer chosen by hand where the double six must lead the first hand is held
// for the next deal, like every rule changed during a network game: the leader chosen
// need not hold the tile, and no computer may move the lead alone.
TEST_F(NormasTest, ANetworkAdministratorHoldsALeaderNoLongerChosenForTheNextDeal) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  const auto prepara = [&](int primeraMano) {
    c.partida.PrimeraMano = std::int16_t(primeraMano);
    c.partida.TurnoSalida = 2;
    SeisDobleEnElDos(1, 1);
    c.mesa.Manos[4][1] = {2, 5, FichaEnMano};
  };
  const auto sale = [&](int turno) {
    Normas& v = Abre();
    c.partida.TurnoSalida = std::int16_t(turno);
    Pulsa(v.Pic_BotSalir);
  };
  const auto retenido = [&] { return c.partida.ReglasRetenidas ? c.partida.ReglasRetenidas->Despues.TurnoSalida : 0; };
  for (int primeraMano : {1, 2}) {
    prepara(primeraMano);
    sale(3);
    EXPECT_EQ(c.mesa.JugadorTurno, 4) << primeraMano;
    EXPECT_EQ(c.partida.TurnoSalida, 2) << primeraMano;
    EXPECT_EQ(retenido(), 3) << primeraMano;
    EXPECT_TRUE(EsFichaJugableEn(c, 4, 1)) << "the chosen leader can lead nothing";
    EXPECT_EQ(Llamadas("EnviaConfiguracionRed") + Llamadas("DibujaBotonContinuar"), 0) << primeraMano;
    // Offered when the window opens again; it holds from the next deal.
    Abre();
    EXPECT_EQ(c.partida.TurnoSalida, 3) << primeraMano;
    Pulsa(ventana->Pic_BotSalir);
    EXPECT_EQ(retenido(), 3) << primeraMano;
    EXPECT_TRUE(AplicaReglasRetenidas(c, false)) << primeraMano;
    EXPECT_EQ(c.partida.TurnoSalida, 3) << primeraMano;
    EXPECT_FALSE(c.partida.ReglasRetenidas) << primeraMano;
  }
}

// Closed by other means than its exit (the program ending, say), the window still holds
// what was chosen for the next deal and puts the rules in force back.
TEST_F(NormasTest, ANetworkAdministratorsWindowClosedWithoutItsExitHoldsTheChange) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  PartidaEn(2, 5);
  c.partida.TantosPartida = c.partida.LimitePartida = 100;
  Abre();
  PulsaFlecha(111, true);
  ASSERT_EQ(c.partida.TantosPartida, 105);
  ventana.reset();
  EXPECT_EQ(c.partida.TantosPartida, 100);
  EXPECT_EQ(c.partida.LimitePartida, 100);
  ASSERT_TRUE(c.partida.ReglasRetenidas);
  EXPECT_EQ(c.partida.ReglasRetenidas->Despues.TantosPartida, 105);
  EXPECT_EQ(Llamadas("EnviaConfiguracionRed"), 0);
}

TEST_F(NormasTest, ANetworkAdministratorResendsTheRulesOnlyAfterAChange) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  auto red = [&] {
    std::vector<std::string> r;
    for (const auto& l : c.headless->Llamadas)
      if (l.nombre == "EnviaConfiguracionRed") r.push_back(l.nombre);
      else if (l.nombre == "EnviaATodos") r.push_back(l.argumentos.at(0));
    return r;
  };
  Pulsa(Abre().Pic_BotSalir);
  EXPECT_TRUE(red().empty());

  // A rule changed and changed back counts as unchanged.
  Normas& v = Abre();
  PulsaSelector(38);
  PulsaSelector(38);
  Pulsa(v.Pic_BotSalir);
  EXPECT_TRUE(red().empty());

  Normas& w = Abre();
  PulsaSelector(38);
  Pulsa(w.Pic_BotSalir);
  EXPECT_EQ(red(), std::vector<std::string>{"EnviaConfiguracionRed"});
  // Boxes left as they were shown change nothing.
  EXPECT_EQ(c.partida.FichasPorJugador, 7);

  // A new game requested: the rules, then the new-game message.
  Normas& x = Abre();
  c.flujo.NuevaPartidaPendiente = true;
  x.SpinDe(111)->Tex_Spin()->setText(QStringLiteral("50"));
  Pulsa(x.Pic_BotSalir);
  EXPECT_EQ(red(), (std::vector<std::string>{"EnviaConfiguracionRed", "TRV4608"}));

  // A client sends nothing.
  c.flujo.RolRed = 2;
  Normas& y = Abre();
  c.partida.TantosPartida = 60;
  Pulsa(y.Pic_BotSalir);
  EXPECT_TRUE(red().empty());
}

// A network whose sending of the new-game message lets the program's end through.
class RedQueTermina final : public ServicioRed {
 public:
  explicit RedQueTermina(Contexto& c) : c_(c) {}
  void EnviaATodos(const std::string& mensaje) override {
    enviados.push_back(mensaje);
    c_.flujo.SalirPrograma = true;
  }
  void EnviaConfiguracionRed() override {}
  bool ClienteConectado(std::int16_t) override { return true; }
  void EnviaACliente(std::int16_t, const std::string&) override {}
  void EnviaAlAdministrador(const std::string&) override {}
  void MuestraPanelEspera(const std::string&, std::string&, std::int16_t) override {}
  void MuestraEsperandoJugada() override {}
  std::vector<std::string> enviados;

 private:
  Contexto& c_;
};

TEST_F(NormasTest, ExitReturnsAtOnceWhenTheProgramEndsWhileTheNewGameIsSent) {
  RedQueTermina red(c);
  c.red = &red;
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  c.partida.ModoJuego = 2;
  c.ajustes.MostrarVentanaAnalisis = true;
  Normas& v = Abre();
  c.flujo.NuevaPartidaPendiente = true;
  Pulsa(v.Pic_BotSalir);
  EXPECT_EQ(red.enviados, std::vector<std::string>{"TRV4608"});
  // Nothing of the exit's last steps: the table is left alone and the window is not closed.
  EXPECT_TRUE(c.ajustes.MostrarVentanaAnalisis);
  EXPECT_EQ(Llamadas("MuestraControl") + Llamadas("DibujaMarcadorEnBoton"), 0);
  EXPECT_TRUE(v.isVisible());
  c.red = c.headless.get();
}

// A network that keeps each configuration as the clients would read it, composed when sent.
class RedQueCompone final : public ServicioRed {
 public:
  explicit RedQueCompone(Contexto& c) : c_(c) {}
  void EnviaATodos(const std::string& mensaje) override { enviados.push_back(mensaje); }
  void EnviaConfiguracionRed() override {
    ComponeConfiguracionEnVigor(c_);
    enviados.push_back("TRV4611" + c_.partida.RegistroGeneral);
  }
  bool ClienteConectado(std::int16_t) override { return true; }
  void EnviaACliente(std::int16_t, const std::string&) override {}
  void EnviaAlAdministrador(const std::string&) override {}
  void MuestraPanelEspera(const std::string&, std::string&, std::int16_t) override {}
  void MuestraEsperandoJugada() override {}
  std::vector<std::string> enviados;

 private:
  Contexto& c_;
};

// Points typed into the administrator's box and not confirmed: his exit takes them as a
// local exit does, before it compares and sends, so what the clients receive is what he
// keeps (in force with no game on; held for the next deal during one). A client's boxes
// take nothing.
TEST_F(NormasTest, ANetworkAdministratorsExitTakesPointsTypedAndNotConfirmed) {
  RedQueCompone red(c);
  c.red = &red;
  c.flujo.JuegoEnRed = true;
  const struct {
    const char* caso;
    int rol;
    bool enJuego;
    const char* tecleado;
    int enVigor, retenidos;  // 0: nothing held
    bool enviada;
  } casos[] = {
      {"administrator, no game on", 1, false, "150", 150, 0, true},
      {"administrator, off its step", 1, false, "152", 150, 0, true},
      {"administrator, during a hand", 1, true, "150", 100, 150, false},
      {"client", 2, false, "150", 100, 0, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    auto& p = c.partida;
    c.flujo.RolRed = std::int16_t(caso.rol);
    p.ReglasRetenidas.reset();
    p.TantosPartida = p.LimitePartida = 100;
    p.PartidaEnJuego = caso.enJuego;
    p.NumMano = 2;
    c.mesa.ManoEnJuego = caso.enJuego;
    c.mesa.NumJugada = 5;
    red.enviados.clear();
    Normas& v = Abre();
    QLineEdit* caja = v.SpinDe(111)->Tex_Spin();
    if (caso.rol == 1) {
      QApplication::setActiveWindow(&v);
      caja->setFocus();
      ASSERT_TRUE(caja->hasFocus());
      caja->selectAll();
      QTest::keyClicks(caja, QString::fromUtf8(caso.tecleado));
    } else {
      ASSERT_FALSE(caja->isEnabled());
      caja->setText(QString::fromUtf8(caso.tecleado));
    }
    ASSERT_EQ(p.TantosPartida, 100);
    Pulsa(v.Pic_BotSalir);
    ASSERT_FALSE(v.isVisible());
    EXPECT_EQ(p.TantosPartida, caso.enVigor);
    EXPECT_EQ(p.LimitePartida, caso.enVigor);
    EXPECT_EQ(p.ReglasRetenidas ? p.ReglasRetenidas->Despues.TantosPartida : 0, caso.retenidos);
    ventana.reset();
    EXPECT_EQ(p.TantosPartida, caso.enVigor) << "closing the window stores nothing more";
    if (!caso.enviada) {
      EXPECT_TRUE(red.enviados.empty());
      continue;
    }
    ASSERT_EQ(red.enviados.size(), 1u);
    ComponeRegistroGeneral(c);
    EXPECT_EQ(red.enviados[0], "TRV4611" + p.RegistroGeneral) << "the clients read what the administrator keeps";
  }
  c.red = c.headless.get();
}

// The window gone without its exit while the administrator types during a hand: what he
// typed is held with the rest of his choices, never put in force on his computer alone.
TEST_F(NormasTest, ANetworkAdministratorsWindowGoneWhileTypingHoldsWhatWasTyped) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 1;
  PartidaEn(2, 5);
  c.partida.TantosPartida = c.partida.LimitePartida = 100;
  Normas& v = Abre();
  QApplication::setActiveWindow(&v);
  QLineEdit* caja = v.SpinDe(111)->Tex_Spin();
  caja->setFocus();
  ASSERT_TRUE(caja->hasFocus());
  caja->selectAll();
  QTest::keyClicks(caja, QStringLiteral("150"));
  ventana.reset();
  EXPECT_EQ(c.partida.TantosPartida, 100);
  EXPECT_EQ(c.partida.LimitePartida, 100);
  ASSERT_TRUE(c.partida.ReglasRetenidas);
  EXPECT_EQ(c.partida.ReglasRetenidas->Despues.TantosPartida, 150);
  EXPECT_EQ(Llamadas("EnviaConfiguracionRed"), 0);
}

// Tiles of the deal changed in the window are settled by its exit (a new game, or the
// old number back): until then the hand on the table is the one dealt with the number
// the window found. A save meanwhile (the room entered after "Jugador desconectado")
// and a configuration sent meanwhile (a lost seat left to the computer) carry that
// number; the administrator's exit sends what it settled.
TEST_F(NormasTest, TilesChangedInTheWindowAreInForceOnlyOnceItsExitSettlesThem) {
  RedQueCompone red(c);
  c.red = &red;
  auto& p = c.partida;
  const auto fichas = [](const std::string& registro) {
    return RegistroFijo::DesdeBytes(registro.substr(registro.size() - LongitudRegistro)).LeeNumero(187, 2);
  };
  const struct {
    const char* caso;
    int rol;  // 0 local, 1 administrator
    bool aceptar;
    int fichasTras;
  } casos[] = {
      {"local, Cancelar", 0, false, 7},
      {"administrator, Cancelar", 1, false, 7},
      {"administrator, Aceptar", 1, true, 8},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    c.flujo.JuegoEnRed = caso.rol == 1;
    c.flujo.RolRed = 1;
    c.flujo.NuevaPartidaPendiente = false;
    p.CodigoPartida = "202603011200";
    p.EstadoJugador = {0, 2, 1, 1, 1};
    p.NumJugadores = 3;
    p.ModoJuego = 2;
    p.FichasPorJugador = 7;
    p.RemanentesMonton = 0;
    IniciaLimitesSpin(c);
    PartidaEn(2, 5);
    red.enviados.clear();
    Normas& v = Abre();
    PulsaFlecha(112, true);
    ASSERT_EQ(p.FichasPorJugador, 8);
    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
    std::string guardado;
    ASSERT_TRUE(LeeRegistroArchivo(c, p.CodigoPartida, 1, guardado));
    EXPECT_EQ(fichas(guardado), 7);
    if (caso.rol == 1) {
      c.red->EnviaConfiguracionRed();
      ASSERT_EQ(red.enviados.size(), 1u);
      EXPECT_EQ(fichas(red.enviados[0]), 7);
    }
    EXPECT_EQ(p.FichasPorJugador, 8) << "the window still shows its own";
    c.headless->Respuestas = {caso.aceptar};
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Fichas por jugador"});
    EXPECT_EQ(p.FichasPorJugador, caso.fichasTras);
    EXPECT_EQ(c.flujo.NuevaPartidaPendiente, caso.aceptar);
    if (caso.rol == 1) {
      if (caso.aceptar) {
        ASSERT_EQ(red.enviados.size(), 3u);
        EXPECT_EQ(fichas(red.enviados[1]), 8);
        EXPECT_EQ(red.enviados[2], "TRV4608");
      } else {
        EXPECT_EQ(red.enviados.size(), 1u) << "nothing changed: nothing sent";
      }
    }
    // Once the window has gone, a save writes what is in force.
    ventana.reset();
    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
    ASSERT_TRUE(LeeRegistroArchivo(c, p.CodigoPartida, 1, guardado));
    EXPECT_EQ(fichas(guardado), caso.fichasTras);
  }
  c.flujo.JuegoEnRed = false;
  c.red = c.headless.get();
}

TEST_F(NormasTest, ExitSwitchesTheAnalysisOffInAnIndividualGameAndRedrawsTheTable) {
  for (int modo : {1, 2}) {
    c.partida.ModoJuego = std::int16_t(modo);
    c.ajustes.MostrarVentanaAnalisis = true;
    c.headless->MostrarAnalisis = true;
    Normas& v = Abre();
    Pulsa(v.Pic_BotSalir);
    EXPECT_EQ(c.ajustes.MostrarVentanaAnalisis, modo == 1) << modo;
    const auto analisis = c.headless->De("MuestraControl");
    ASSERT_EQ(analisis.size(), 1u);
    EXPECT_EQ(analisis[0].argumentos, (std::vector<std::string>{"Pic_Analisis", "-1"}));
    EXPECT_EQ(Llamadas("DibujaMarcadorEnBoton"), 1);
    // The hourglass on the table while the exit works, then the default pointer.
    const auto punteros = c.headless->De("PonCursor");
    ASSERT_EQ(punteros.size(), 2u);
    EXPECT_EQ(punteros[0].argumentos, (std::vector<std::string>{"mesa", "11"}));
    EXPECT_EQ(punteros[1].argumentos, (std::vector<std::string>{"mesa", "0"}));
  }
}

}  // namespace
}  // namespace tarvelo::prueba
