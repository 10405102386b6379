// A network connection lost while the rules or the personalisation window, opened by
// its panel button on a real table window, is open: what the answer asks for (the
// room, the earlier game, a new game) runs once that window has closed, so that the
// window's exit acts on the game it was opened on and nothing starts under it. With
// no window open the answer acts at once.
#include "normas_apoyo.h"

#include "engine/archivo_partida.h"
#include "network_game/juego_red.h"
#include "startup/personal.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tarvelo::prueba {
namespace {

enum class Abierta { Ninguna, Normas, Personal };

const char* Nombre(Abierta v) {
  switch (v) {
    case Abierta::Normas: return "rules window";
    case Abierta::Personal: return "personalisation window";
    default: return "no window";
  }
}

class CorteConVentana : public NormasTest {
 protected:
  void SetUp() override {
    NormasTest::SetUp();
    mesa = CreaMesa();
    mesa->show();
    red = std::make_unique<JuegoRed>(c, [this] { return mesa.get(); });
    c.red = red.get();
    red->EnlazaMesa(*mesa);
    auto& ventanas = mesa->Botonera->Ventanas;
    ventanas[2] = [this] { VentanaPersonal::Abre(c, k, *mesa); };
    ventanas[3] = [this] { AbreNormas(c, k, mesa.get()); };
    // The room: notes what stood as it opened, and may hand a network table over.
    ventanas[7] = [this] {
      ++salas;
      salaBajoVentana = salaBajoVentana || VentanaAbierta();
      if (entregaMesa) c.flujo.JuegoRedPendiente = true;
    };
    mesa->Botonera->ConectaPartidaEnRed = [this] {
      ++conexiones;
      conexionBajoVentana = conexionBajoVentana || VentanaAbierta();
    };
    // The first turn of a game started or resumed out of network play (a wait of the
    // network game itself runs on): note what stood then, and end.
    auto primerTurno = [this](Contexto&) {
      if (c.flujo.JuegoEnRed) return;
      if (turno.empty()) {
        turno = c.partida.CodigoPartida;
        turnoBajoVentana = VentanaAbierta();
      }
      c.flujo.SalirPrograma = true;
    };
    c.headless->AlElegirJugada = primerTurno;
    c.headless->CadaEvento = primerTurno;
  }
  void TearDown() override {
    c.red = c.headless.get();
    red.reset();
    servidor.reset();
  }

  bool VentanaAbierta() const {
    return enVentana || mesa->findChild<Normas*>() != nullptr || mesa->findChild<VentanaPersonal*>() != nullptr ||
           QApplication::activeModalWidget() != nullptr;
  }

  // Presses panel button n of the table (its window's button) with `corte` losing the
  // connection from inside the window; the window's exit is pressed once the answers
  // have all been given. With no window, the connection is lost and the answers are
  // awaited at the table.
  void CortaEn(Abierta v, const std::function<void()>& corte) {
    const auto respondido = [this] { return c.headless->Respuestas.empty() && !Titulos().empty(); };
    if (v == Abierta::Ninguna) {
      corte();
      const QDeadlineTimer limite(120000);
      while (!respondido() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      EXPECT_TRUE(respondido());
      return;
    }
    const int n = v == Abierta::Normas ? 3 : 2;
    QWidget* b = mesa->Pic_Boton[n];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(n)) << n;
    Luego([this, corte, respondido, v] {
      ASSERT_TRUE(VentanaAbierta());
      corte();
      Sale(v, respondido, QDeadlineTimer(120000));
    });
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
  }

  // The window's exit, once `listo` holds (or the time is up: the window must still close).
  void Sale(Abierta v, std::function<bool()> listo, QDeadlineTimer limite) {
    if (!listo() && !limite.hasExpired()) {
      QTimer::singleShot(5, [this, v, listo, limite] { Sale(v, listo, limite); });
      return;
    }
    EXPECT_TRUE(listo()) << "the answers were never asked for";
    EXPECT_TRUE(c.headless->Respuestas.empty());
    // Nothing the answers asked for has started inside the window.
    EXPECT_EQ(salas, 0);
    EXPECT_TRUE(turno.empty());
    QPointer<QDialog> w;
    if (v == Abierta::Normas) {
      Normas* n = mesa->findChild<Normas*>();
      ASSERT_NE(n, nullptr);
      w = n;
      Pulsa(n->Pic_BotSalir);
    } else {
      VentanaPersonal* n = mesa->findChild<VentanaPersonal*>();
      ASSERT_NE(n, nullptr);
      w = n;
      Envia(*n->Pic_BotSalir, QEvent::MouseButtonPress, 24, 24);
    }
    // A window its exit left open would keep the test waiting in it.
    if (w && w->isVisible()) {
      ADD_FAILURE() << "the exit left the window open";
      w->done(QDialog::Rejected);
    }
  }

  // The administrator of a network game under way, seats 2 and 3 at other computers.
  void Administrador() {
    auto& p = c.partida;
    auto& f = c.flujo;
    p.CodigoPartida = "202603031200";
    p.NombreJugador = {"", "Oeste", "Norte", "Este", "Sur"};
    p.EstadoJugador = {0, 1, 1, 1, 1};
    p.ControlJugador = {0, 2, 3, 3, 1};
    PartidaEn(2, 3);
    f.JuegoEnRed = true;
    f.RolRed = 1;
    f.PuestoRed = 4;
    f.ConectadoRed = {false, false, true, true};
    f.PuestosConectados = 2;
    f.PuestosRemotos = 2;
  }

  // A client of a network game under way, connected to an administrator that will
  // go away; the game it was playing before is saved as the one to go back to.
  void Cliente() {
    auto& p = c.partida;
    p.CodigoPartida = "201503141530";
    p.ControlJugador[4] = 1;
    PartidaEn(2, 1);
    ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
    p.CodigoPartidaPrevia = p.CodigoPartida;
    p.CodigoPartida = "202603031200";
    servidor = std::make_unique<QTcpServer>();
    ASSERT_TRUE(servidor->listen(QHostAddress::LocalHost, 0));
    auto* socket = new QTcpSocket();
    socket->connectToHost(QHostAddress::LocalHost, servidor->serverPort());
    red->PonSocketCliente(socket);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor->hasPendingConnections(); }, 60000));
    administrador = servidor->nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 60000));
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = 2;
    c.flujo.PuestoRed = 1;
    c.flujo.ConectadoRed[0] = true;
  }

  std::unique_ptr<Mesa> mesa;
  std::unique_ptr<JuegoRed> red;
  std::unique_ptr<QTcpServer> servidor;
  QPointer<QTcpSocket> administrador;
  bool entregaMesa = false;
  bool enVentana = false;  // a stand-in window of the table is open
  int salas = 0;
  bool salaBajoVentana = false;
  int conexiones = 0;
  bool conexionBajoVentana = false;
  std::string turno;
  bool turnoBajoVentana = false;
};

// "Jugador desconectado" on the administrator. Aceptar: the room opens once, with no
// window over the table (after the window's exit when one was open). Cancelar: no
// room, the seat goes to the computer and network play goes on with the other seat.
TEST_F(CorteConVentana, AdministratorsAnswerToALostSeatActsOnceTheWindowHasClosed) {
  for (const Abierta v : {Abierta::Ninguna, Abierta::Normas, Abierta::Personal}) {
    for (const bool aceptar : {true, false}) {
      SCOPED_TRACE(std::string(Nombre(v)) + (aceptar ? ", Aceptar" : ", Cancelar"));
      salas = 0;
      salaBajoVentana = false;
      turno.clear();
      c.headless->OlvidaLlamadas();
      c.flujo.SalirPrograma = false;
      Administrador();
      c.headless->Respuestas = {aceptar};
      CortaEn(v, [this] { red->CierraConexionPuesto(2); });
      EXPECT_EQ(Titulos(), std::vector<std::string>{"Jugador desconectado"});
      EXPECT_EQ(salas, aceptar ? 1 : 0);
      EXPECT_FALSE(salaBajoVentana);
      EXPECT_FALSE(VentanaAbierta());
      EXPECT_EQ(c.flujo.JuegoEnRed, !aceptar);
      if (!aceptar) {
        EXPECT_EQ(c.partida.ControlJugador[2], 2);
      }
      EXPECT_EQ(c.flujo.VentanasAbiertas, 0);
      EXPECT_EQ(c.flujo.CortePendiente, PeticionCorte::Ninguna);
      red->CierraConexionesRed();
    }
  }
}

// The rules window leaves at its exit a new game (the tiles per player changed) after
// the administrator answered Aceptar inside it. Its exit settles the game it was opened
// on; then the room opens, and a network table the room hands over is connected with no
// window over the table and no new game on top; without one the new game starts.
TEST_F(CorteConVentana, TheRulesWindowsExitActsOnItsGameAndTheRoomsTableStartsAfterIt) {
  for (const bool entrega : {true, false}) {
    SCOPED_TRACE(entrega ? "the room hands a table over" : "the room hands nothing over");
    salas = conexiones = 0;
    salaBajoVentana = conexionBajoVentana = false;
    turno.clear();
    entregaMesa = entrega;
    c.flujo.SalirPrograma = false;
    c.headless->OlvidaLlamadas();
    Administrador();
    auto& p = c.partida;
    // Three players, so that a tile more each still fits in the set.
    p.EstadoJugador = {0, 2, 1, 1, 1};
    p.NumJugadores = 3;
    p.ModoJuego = 2;
    p.FichasPorJugador = 7;
    p.RemanentesMonton = 0;
    IniciaLimitesSpin(c);
    // Aceptar: the room. That stops the game here, so the exit asks nothing of the tiles.
    c.headless->Respuestas = {true};
    QWidget* b = mesa->Pic_Boton[3];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(3));
    Luego([this] {
      Normas* v = mesa->findChild<Normas*>();
      ASSERT_NE(v, nullptr);
      Spin* s = v->SpinDe(112);
      Envia(*s, QEvent::MouseMove, s->width() - 14, 8);
      v->Enlace.DejaCorrerEventos = [v] { v->Enlace.SpinPulsado = false; };
      Envia(*s, QEvent::MouseButtonPress, s->width() - 14, 8);
      red->CierraConexionPuesto(2);
      Sale(Abierta::Normas, [this] { return !Titulos().empty(); }, QDeadlineTimer(120000));
    });
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
    std::vector<std::string> titulos{"Jugador desconectado"};
    if (!entrega) titulos.push_back("Comienza la Partida");
    EXPECT_EQ(Titulos(), titulos);
    EXPECT_EQ(p.FichasPorJugador, 8);
    EXPECT_EQ(salas, 1);
    EXPECT_FALSE(salaBajoVentana);
    EXPECT_EQ(conexiones, entrega ? 1 : 0);
    EXPECT_FALSE(conexionBajoVentana);
    // A new game only when the room handed nothing over, and then with no window open.
    EXPECT_EQ(turno.empty(), entrega);
    EXPECT_FALSE(turnoBajoVentana);
    EXPECT_FALSE(c.flujo.NuevaPartidaPendiente);
    EXPECT_FALSE(c.flujo.ReglasEnVigor);
  }
}

// "Juego en red" on a client, then "Restaurar situación anterior" after Cancelar: the
// room, the earlier game resumed, or a new game; each after the window has closed.
TEST_F(CorteConVentana, ClientsAnswersToTheLostAdministratorActOnceTheWindowHasClosed) {
  const struct {
    const char* caso;
    std::deque<bool> respuestas;
    std::vector<std::string> titulos;
    int salas;
    const char* turno;  // the game whose first turn came; "" none, "*" a new one
  } casos[] = {
      {"Aceptar: the room", {true}, {"Juego en red"}, 1, ""},
      {"Cancelar, Aceptar: the earlier game",
       {false, true},
       {"Juego en red", "Restaurar situación anterior"},
       0,
       "201503141530"},
      {"Cancelar, Cancelar: a new game",
       {false, false},
       {"Juego en red", "Restaurar situación anterior", "Comienza la Partida"},
       0,
       "*"},
  };
  for (const Abierta v : {Abierta::Ninguna, Abierta::Normas, Abierta::Personal}) {
    for (const auto& caso : casos) {
      SCOPED_TRACE(std::string(Nombre(v)) + ", " + caso.caso);
      salas = 0;
      salaBajoVentana = turnoBajoVentana = false;
      turno.clear();
      c.flujo.SalirPrograma = false;
      c.headless->OlvidaLlamadas();
      Cliente();
      c.headless->Respuestas = caso.respuestas;
      CortaEn(v, [this] { administrador->abort(); });
      // With no window the answers' game runs inside the wait for them: let it end.
      if (v == Abierta::Ninguna && *caso.turno) {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !turno.empty(); }, 60000));
      }
      EXPECT_EQ(Titulos(), caso.titulos);
      EXPECT_EQ(salas, caso.salas);
      EXPECT_FALSE(salaBajoVentana);
      const std::string esperado = caso.turno;
      if (esperado == "*") {
        EXPECT_FALSE(turno.empty());
        EXPECT_NE(turno, "201503141530");
        EXPECT_NE(turno, "202603031200");
      } else {
        EXPECT_EQ(turno, esperado);
      }
      EXPECT_FALSE(turnoBajoVentana);
      EXPECT_FALSE(c.flujo.JuegoEnRed);
      EXPECT_EQ(c.flujo.VentanasAbiertas, 0);
      EXPECT_EQ(c.flujo.CortePendiente, PeticionCorte::Ninguna);
    }
  }
}

// The scoreboard opened by its button and the printing window opened from the table's
// menu stand in for every other window of the table (each a wait that lets events run
// until it is left). The answer's room waits for the window; a second seat lost
// meanwhile asks nothing more, and the program ended meanwhile opens nothing.
TEST_F(CorteConVentana, AnyOtherWindowOfTheTableHoldsTheAnswerUntilItCloses) {
  enum class Despues { Nada, OtroPuesto, FinPrograma };
  const struct {
    const char* caso;
    bool impresor;  // opened from the menu, not by a panel button
    Despues luego;
    int salas;
  } casos[] = {
      {"scoreboard", false, Despues::Nada, 1},
      {"printing window", true, Despues::Nada, 1},
      {"scoreboard, a second seat lost", false, Despues::OtroPuesto, 1},
      {"scoreboard, the program ended", false, Despues::FinPrograma, 0},
  };
  mesa->Botonera->TerminaPrograma = [] {};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    salas = 0;
    salaBajoVentana = false;
    c.flujo.SalirPrograma = false;
    c.headless->OlvidaLlamadas();
    Administrador();
    c.headless->Respuestas = {true};
    const auto ventana = [this, &caso] {
      enVentana = true;
      red->CierraConexionPuesto(2);
      if (caso.luego == Despues::OtroPuesto) red->CierraConexionPuesto(3);
      EXPECT_TRUE(QTest::qWaitFor([this] { return !Titulos().empty() && c.headless->Respuestas.empty(); }, 120000));
      // Whatever the second seat's loss posted has had its turn too.
      QCoreApplication::processEvents();
      EXPECT_EQ(salas, 0);
      if (caso.luego == Despues::FinPrograma) mesa->Botonera->SalPrograma();
      enVentana = false;
    };
    mesa->Botonera->Ventanas[5] = ventana;
    mesa->Botonera->Impresor = ventana;
    if (caso.impresor) {
      mesa->Botonera->AbreImpresor();
    } else {
      Envia(*mesa->Pic_Boton[5], QEvent::MouseMove, 10, 10);
      ASSERT_TRUE(mesa->Botonera->BotonDisponible(5));
      Envia(*mesa->Pic_Boton[5], QEvent::MouseButtonPress, 10, 10);
    }
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Jugador desconectado"});
    EXPECT_EQ(salas, caso.salas);
    EXPECT_FALSE(salaBajoVentana);
    EXPECT_FALSE(c.flujo.JuegoEnRed);
    EXPECT_EQ(c.flujo.VentanasAbiertas, 0);
    if (caso.luego != Despues::FinPrograma) {
      EXPECT_EQ(c.flujo.CortePendiente, PeticionCorte::Ninguna);
    }
  }
}

}  // namespace
}  // namespace tarvelo::prueba
