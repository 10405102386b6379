// A network connection lost while a window or a message box of a real table window is
// open: what the answer asks for (the room, the earlier game, a new game) runs once the
// last of them has closed, so that the window's exit or the box's answer acts on the
// game as it then stands and nothing starts under them. With none open the answer acts
// at once. And the personalisation window's control changes, not yet confirmed at its
// exit, reach no other computer when a seat is lost meanwhile.
#include "normas_apoyo.h"

#include "engine/archivo_partida.h"
#include "engine/registro_general.h"
#include "network_game/juego_red.h"
#include "network_game/trama_red.h"
#include "startup/personal.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/adaptador_kit.h"
#include "window_kit/mensajes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <map>

namespace tarvelo::prueba {
namespace {

// The program's kit with its real message boxes, each answered by its buttons as a
// person would, by title, in order (unscripted: "Aceptar", or the exit of a notice).
// The first box of the title `Corte` names stays open while `corte` runs and until the
// boxes that loss raised over it have been answered.
class KitCajas final : public ServicioKit {
 public:
  KitCajas(Contexto& c, ContextoKit& k, Mesa& mesa)
      : real_(c, k, [&mesa](Control control) { return mesa.ControlDe(control); }) {}
  void Pausa(std::int16_t u) override { real_.Pausa(u); }
  void TocaSonido(std::int16_t modo, std::int16_t s) override { real_.TocaSonido(modo, s); }
  void PonCursor(Control control, std::int16_t codigo) override { real_.PonCursor(control, codigo); }
  void DejaCorrerEventos() override {
    real_.DejaCorrerEventos();
    if (AlEsperar) AlEsperar();
  }
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t clase,
                      std::int16_t ayuda) override {
    Titulos.push_back(titulo);
    Textos.push_back(texto);
    Apiladas.push_back(abiertas_ > 0);
    if (AlMostrar) AlMostrar(titulo);
    bool respuesta = true;
    auto& cola = Respuestas[titulo];
    if (!cola.empty()) {
      respuesta = cola.front();
      cola.pop_front();
    }
    std::function<void()> antes;
    if (titulo == Corte) antes = std::exchange(corte, nullptr);
    bool cortado = false;
    // A question that never comes fails the test's titles, not its time limit.
    QDeadlineTimer sinPregunta;
    const int mia = ++abiertas_;
    const std::size_t vistas = Titulos.size();
    QTimer persona;
    persona.setInterval(2);
    QObject::connect(&persona, &QTimer::timeout, [&] {
      auto* v = qobject_cast<VentanaMensaje*>(QApplication::activeModalWidget());
      if (!v || abiertas_ != mia) return;
      if (antes) {
        cortado = true;
        sinPregunta.setRemainingTime(60000);
        std::exchange(antes, nullptr)();
        return;
      }
      // The loss's question has yet to come over this box.
      if (cortado && vistas == Titulos.size() && !sinPregunta.hasExpired()) return;
      persona.stop();
      Superficie* b = clase == 1   ? v->Pic_BotSalir
                      : clase == 3 ? (respuesta ? v->Pic_BotGuardar : v->Pic_BotBorrar)
                                   : (respuesta ? v->Pic_BotAceptar : v->Pic_BotCancelar);
      QTest::mouseClick(b, Qt::LeftButton);
    });
    persona.start();
    real_.MuestraMensaje(titulo, texto, lineas, clase, ayuda);
    --abiertas_;
  }

  std::map<std::string, std::deque<bool>> Respuestas;
  std::string Corte;
  std::function<void()> corte;
  std::vector<std::string> Titulos;
  std::vector<std::string> Textos;
  std::vector<bool> Apiladas;  // each box shown over another one
  std::function<void()> AlEsperar;
  std::function<void(const std::string&)> AlMostrar;

 private:
  AdaptadorKit real_;
  int abiertas_ = 0;
};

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
        for (std::size_t s = 1; s <= 4; ++s)
          remotoEnJuego = remotoEnJuego || (c.partida.EstadoJugador[s] == 1 && c.partida.ControlJugador[s] == 3);
      }
      c.flujo.SalirPrograma = true;
    };
    c.headless->AlElegirJugada = primerTurno;
    c.headless->CadaEvento = primerTurno;
  }
  void TearDown() override {
    c.kit = c.headless.get();
    cajas.reset();
    c.red = c.headless.get();
    red.reset();
    servidor.reset();
    clientes = {};
  }

  // Real message boxes from here on.
  void UsaCajas() {
    cajas = std::make_unique<KitCajas>(c, k, *mesa);
    cajas->AlEsperar = [this] { c.headless->CadaEvento(c); };
    c.kit = cajas.get();
  }

  // Seat s's client connected to this administrator: the administrator's socket for it
  // handed in, and what the client reads kept. A client that does not read takes in a
  // few bytes and no more, with small kernel queues on both ends, so that what it is
  // sent soon stays with the administrator.
  void ConectaPuesto(int s, bool lee = true) {
    if (!escucha) {
      escucha = std::make_unique<QTcpServer>();
      ASSERT_TRUE(escucha->listen(QHostAddress::LocalHost, 0));
    }
    const auto i = std::size_t(s);
    clientes[i] = std::make_unique<QTcpSocket>();
    leidos[i].clear();
    QTcpSocket* cliente = clientes[i].get();
    if (lee) {
      QObject::connect(cliente, &QTcpSocket::readyRead, [this, i, cliente] { leidos[i] += cliente->readAll(); });
    } else {
      cliente->setReadBufferSize(1024);
    }
    cliente->connectToHost(QHostAddress::LocalHost, escucha->serverPort());
    if (!lee) cliente->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    ASSERT_TRUE(QTest::qWaitFor([&] { return escucha->hasPendingConnections(); }, 60000));
    QTcpSocket* socket = escucha->nextPendingConnection();
    if (!lee) socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    red->PonSocketPuesto(s, socket);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cliente->state() == QAbstractSocket::ConnectedState; }, 60000));
    c.flujo.ConectadoRed[i] = true;
  }

  // The controls of seats 1 to 4 in each configuration seat s's client has read.
  std::vector<std::array<std::int16_t, 5>> Configuraciones(int s) {
    const QByteArray& bytes = leidos[std::size_t(s)];
    TramaRed trama;
    std::vector<std::string> descartes;
    std::vector<std::array<std::int16_t, 5>> r;
    for (const std::string& m : trama.Agrega(2, std::string_view(bytes.constData(), std::size_t(bytes.size())), descartes)) {
      if (m.compare(5, 2, "11") != 0) continue;
      Contexto leido;
      leido.partida.RegistroGeneral = m.substr(7);
      EXPECT_TRUE(CargaRegistroGeneral(leido));
      r.push_back(leido.partida.ControlJugador);
    }
    return r;
  }

  // Whether seat s's client ends up reading `controles` as the last configuration.
  bool LeeAlFinal(int s, const std::array<std::int16_t, 5>& controles) {
    return QTest::qWaitFor(
        [&] {
          const auto vistas = Configuraciones(s);
          return !vistas.empty() && vistas.back() == controles;
        },
        60000);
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
  std::unique_ptr<KitCajas> cajas;
  std::unique_ptr<QTcpServer> escucha;
  std::array<std::unique_ptr<QTcpSocket>, 4> clientes;
  std::array<QByteArray, 4> leidos;
  bool remotoEnJuego = false;
  bool entregaMesa = false;
  bool enVentana = false;  // a stand-in window of the table is open
  int salas = 0;
  bool salaBajoVentana = false;
  int conexiones = 0;
  bool conexionBajoVentana = false;
  std::string turno;
  bool turnoBajoVentana = false;

  // A case of its own: nothing of the last one counted, the administrator's table again.
  void NuevoCaso() {
    salas = 0;
    salaBajoVentana = false;
    turno.clear();
    c.flujo.SalirPrograma = false;
    c.headless->OlvidaLlamadas();
    Administrador();
  }

  // Presses button 2 and, in the personalisation window, sets seat 1 (a remote person's)
  // to the computer, runs `dentro` and presses the window's exit, which must close it
  // having started nothing an answer asked for.
  void CedeUnoEnPersonal(const std::function<void(VentanaPersonal&)>& dentro) {
    QWidget* b = mesa->Pic_Boton[2];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(2));
    Luego([this, dentro] {
      VentanaPersonal* v = mesa->findChild<VentanaPersonal*>();
      ASSERT_NE(v, nullptr);
      Envia(*v->Pic_Selector[9], QEvent::MouseButtonPress, 15, 20);
      EXPECT_EQ(c.partida.ControlJugador[1], 2);
      dentro(*v);
      Envia(*v->Pic_BotSalir, QEvent::MouseButtonPress, 24, 24);
      EXPECT_EQ(salas, 0);
      if (v->isVisible()) {
        ADD_FAILURE() << "the exit left the window open";
        v->done(QDialog::Rejected);
      }
    });
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
  }

  // After an answer to a lost connection: the room opened `salasEsperadas` times and the
  // game `esperado` reached its turn (as CompruebaTurno), neither under a window; out of
  // network play, with nothing open or held.
  void CompruebaTrasRespuesta(int salasEsperadas, const std::string& esperado) const {
    EXPECT_EQ(salas, salasEsperadas);
    EXPECT_FALSE(salaBajoVentana);
    CompruebaTurno(esperado);
    EXPECT_FALSE(turnoBajoVentana);
    EXPECT_FALSE(c.flujo.JuegoEnRed);
    EXPECT_EQ(c.flujo.VentanasAbiertas, 0);
    EXPECT_EQ(c.flujo.CortePendiente, PeticionCorte::Ninguna);
  }

  // The game whose turn was reached: "*" a new one (neither the earlier game nor the
  // network game), otherwise that code, or none ("").
  void CompruebaTurno(const std::string& esperado) const {
    if (esperado == "*") {
      EXPECT_FALSE(turno.empty());
      EXPECT_NE(turno, "201503141530");
      EXPECT_NE(turno, "202603031200");
    } else {
      EXPECT_EQ(turno, esperado);
    }
  }
};

// "Jugador desconectado" on the administrator. Aceptar: the room opens once, with no
// window over the table (after the window's exit when one was open). Cancelar: no
// room, the seat goes to the computer and network play goes on with the other seat.
TEST_F(CorteConVentana, AdministratorsAnswerToALostSeatActsOnceTheWindowHasClosed) {
  for (const Abierta v : {Abierta::Ninguna, Abierta::Normas, Abierta::Personal}) {
    for (const bool aceptar : {true, false}) {
      SCOPED_TRACE(std::string(Nombre(v)) + (aceptar ? ", Aceptar" : ", Cancelar"));
      NuevoCaso();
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
      CompruebaTrasRespuesta(caso.salas, caso.turno);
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
    NuevoCaso();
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

// A panel button's box is open when the connection is lost: the question about the loss
// comes over it, and what its answer asks for is carried out once, after the box, with
// nothing left open over the table. The box's own answer acts on the game as it then
// stands: after the room was asked for it starts nothing; after the lost seat was left
// to the computer a new game is a local one with that seat played by the computer. No
// game starts with a seat at another computer.
TEST_F(CorteConVentana, AnAnswerGivenOverAPanelBoxActsOnceTheBoxHasClosed) {
  const std::string abandonar = "Abandonar la partida actual", perdido = "Jugador desconectado",
                    guardar = "Guardar los datos de la partida", comienza = "Comienza la Partida",
                    enRed = "Partida en red", cortado = "Juego en red", restaurar = "Restaurar situación anterior";
  const struct {
    const char* caso;
    bool cliente;
    int boton;  // the panel button whose box is open (the box comes first in `titulos`)
    std::map<std::string, std::deque<bool>> respuestas;
    std::vector<std::string> titulos;
    int salas;
    const char* turno;  // the game whose first turn came: "" none, "*" a new one
    bool sigue;         // with no game started: the game on the table goes on
  } casos[] = {
      {"administrator: the room; Abandonar Aceptar",
       false, 1, {{perdido, {true}}, {abandonar, {true}}}, {abandonar, perdido}, 1, "", false},
      {"administrator: the room; Abandonar Cancelar",
       false, 1, {{perdido, {true}}, {abandonar, {false}}}, {abandonar, perdido}, 1, "", false},
      {"administrator: the seat to the computer; Abandonar Aceptar, Guardar",
       false, 1, {{perdido, {false}}, {abandonar, {true}}, {guardar, {true}}},
       {abandonar, perdido, guardar, comienza}, 0, "*", false},
      {"administrator: the seat to the computer; Abandonar Aceptar, Borrar",
       false, 1, {{perdido, {false}}, {abandonar, {true}}, {guardar, {false}}},
       {abandonar, perdido, guardar, comienza}, 0, "*", false},
      {"administrator: the seat to the computer; Abandonar Cancelar",
       false, 1, {{perdido, {false}}, {abandonar, {false}}}, {abandonar, perdido}, 0, "", true},
      {"client's notice: the room", true, 1, {{cortado, {true}}}, {enRed, cortado}, 1, "", false},
      {"client's notice: the earlier game",
       true, 1, {{cortado, {false}}, {restaurar, {true}}}, {enRed, cortado, restaurar}, 0, "201503141530", false},
      {"client's notice: a new game",
       true, 1, {{cortado, {false}}, {restaurar, {false}}}, {enRed, cortado, restaurar, comienza}, 0, "*", false},
      {"client's room button: the room; Aceptar",
       true, 7, {{enRed, {true}}, {cortado, {true}}}, {enRed, cortado}, 1, "", false},
      {"client's room button: the room; Cancelar",
       true, 7, {{enRed, {false}}, {cortado, {true}}}, {enRed, cortado}, 1, "", false},
      {"client's room button: a new game; Aceptar",
       true, 7, {{enRed, {true}}, {cortado, {false}}, {restaurar, {false}}}, {enRed, cortado, restaurar, comienza},
       0, "*", false},
      {"client's room button: the earlier game; Cancelar",
       true, 7, {{enRed, {false}}, {cortado, {false}}, {restaurar, {true}}}, {enRed, cortado, restaurar}, 0,
       "201503141530", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    salas = 0;
    salaBajoVentana = turnoBajoVentana = remotoEnJuego = false;
    turno.clear();
    c.flujo.SalirPrograma = false;
    UsaCajas();
    std::function<void()> corte;
    if (caso.cliente) {
      c.partida.ControlJugador = {0, 2, 2, 2, 1};  // the earlier game, all played here
      Cliente();
      c.partida.ControlJugador = {0, 2, 3, 2, 1};  // seat 2 is the administrator's
      corte = [this] { administrador->abort(); };
    } else {
      Administrador();
      // Seat 2's is the only person at another computer.
      c.partida.ControlJugador[3] = 2;
      c.flujo.ConectadoRed[3] = false;
      c.flujo.PuestosConectados = c.flujo.PuestosRemotos = 1;
      ASSERT_TRUE(GrabaPartida(c, c.partida.CodigoPartida));
      corte = [this] { red->CierraConexionPuesto(2); };
    }
    const auto archivo = RutaArchivoPartida(c, c.partida.CodigoPartida);
    cajas->Respuestas = caso.respuestas;
    cajas->Corte = caso.titulos.front();
    cajas->corte = corte;
    QWidget* b = mesa->Pic_Boton[caso.boton];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(caso.boton));
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
    // What the last box left for later has had its turn.
    QCoreApplication::processEvents();

    EXPECT_EQ(cajas->Titulos, caso.titulos);
    for (std::size_t i = 0; i < cajas->Titulos.size(); ++i) {
      if (cajas->Titulos[i] == perdido || cajas->Titulos[i] == cortado) {
        EXPECT_TRUE(cajas->Apiladas[i]) << cajas->Titulos[i];
      }
    }
    EXPECT_EQ(salas, caso.salas);
    EXPECT_FALSE(salaBajoVentana);
    const std::string esperado = caso.turno;
    CompruebaTurno(esperado);
    if (esperado.empty()) {
      EXPECT_EQ(c.partida.PartidaEnJuego, caso.sigue);
    }
    EXPECT_FALSE(turnoBajoVentana);
    EXPECT_FALSE(remotoEnJuego);
    EXPECT_FALSE(c.flujo.JuegoEnRed);
    // Only Borrar deletes the game, which Guardar keeps.
    if (caso.respuestas.count(guardar)) {
      EXPECT_EQ(std::filesystem::exists(archivo), caso.respuestas.at(guardar).front());
    }
    EXPECT_EQ(c.flujo.VentanasAbiertas, 0);
    EXPECT_EQ(c.flujo.CortePendiente, PeticionCorte::Ninguna);
    red->CierraConexionesRed();
  }
}

// The administrator's connection phase (his role taken, network play not on yet) with his
// own game still on the table: he presses button 1 and a seat is lost while
// "Abandonar la partida actual" or, after it, "Guardar los datos de la partida" is open;
// the loss is answered "Aceptar". His game does not stop (it never was the network's),
// yet neither box leads to another box or a new game: the room opens once, after them.
// Each row stands on one of the new game's two checks of an answer held meanwhile.
TEST_F(CorteConVentana, TheRoomAskedForDuringTheConnectionPhaseOverButtonOnesBoxesStartsNoGame) {
  const std::string abandonar = "Abandonar la partida actual", perdido = "Jugador desconectado",
                    guardar = "Guardar los datos de la partida";
  const struct {
    const char* caso;
    std::string sobre;  // the box the loss comes over
    std::vector<std::string> titulos;
  } casos[] = {
      {"lost over Abandonar", abandonar, {abandonar, perdido}},
      {"lost over Guardar", guardar, {abandonar, guardar, perdido}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    NuevoCaso();
    UsaCajas();
    auto& f = c.flujo;
    // His own game, all of it played here, and the phase waiting for seat 2.
    c.partida.ControlJugador = {0, 2, 2, 2, 1};
    f.JuegoEnRed = false;
    f.EsperandoConexiones = true;
    f.ConectadoRed = {false, false, true, false};
    ASSERT_TRUE(GrabaPartida(c, c.partida.CodigoPartida));
    cajas->Respuestas = {{perdido, {true}}, {abandonar, {true}}, {guardar, {true}}};
    cajas->Corte = caso.sobre;
    cajas->corte = [this] { red->CierraConexionPuesto(2); };
    QWidget* b = mesa->Pic_Boton[1];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(1));
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(cajas->Titulos, caso.titulos);
    EXPECT_EQ(salas, 1);
    EXPECT_FALSE(salaBajoVentana);
    EXPECT_TRUE(turno.empty());
    EXPECT_TRUE(c.partida.PartidaEnJuego);
    EXPECT_EQ(c.partida.CodigoPartida, "202603031200");
    EXPECT_EQ(f.VentanasAbiertas, 0);
    EXPECT_EQ(f.CortePendiente, PeticionCorte::Ninguna);
    red->CierraConexionesRed();
  }
}

// A box the game opens by itself, not from a panel press (as the deal's "Opción de
// devolver fichas"), is open when the connection is lost: the answer's room or game
// starts once, after that box has closed and its caller has acted on its answer, with
// nothing else to carry it out.
TEST_F(CorteConVentana, AnAnswerGivenOverABoxOfTheGamesOwnActsOnceThatBoxHasClosed) {
  const std::string devolver = "Opción de devolver fichas", perdido = "Jugador desconectado",
                    cortado = "Juego en red", restaurar = "Restaurar situación anterior",
                    comienza = "Comienza la Partida";
  const struct {
    const char* caso;
    bool cliente;
    std::map<std::string, std::deque<bool>> respuestas;
    std::vector<std::string> titulos;
    int salas;
    const char* turno;  // the game whose first turn came: "" none, "*" a new one
  } casos[] = {
      {"administrator: the room", false, {{perdido, {true}}}, {devolver, perdido}, 1, ""},
      {"client: the room", true, {{cortado, {true}}}, {devolver, cortado}, 1, ""},
      {"client: the earlier game", true, {{cortado, {false}}, {restaurar, {true}}}, {devolver, cortado, restaurar},
       0, "201503141530"},
      {"client: a new game", true, {{cortado, {false}}, {restaurar, {false}}},
       {devolver, cortado, restaurar, comienza}, 0, "*"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    salas = 0;
    salaBajoVentana = turnoBajoVentana = false;
    turno.clear();
    c.flujo.SalirPrograma = false;
    UsaCajas();
    std::function<void()> corte;
    if (caso.cliente) {
      c.partida.ControlJugador = {0, 2, 2, 2, 1};
      Cliente();
      c.partida.ControlJugador = {0, 2, 3, 2, 1};
      corte = [this] { administrador->abort(); };
    } else {
      Administrador();
      corte = [this] { red->CierraConexionPuesto(2); };
    }
    cajas->Respuestas = caso.respuestas;
    cajas->Corte = devolver;
    cajas->corte = corte;
    // The game's box, from the event loop as the game's own waits open theirs; the
    // test goes on once what the box's closing left for later has had its turn.
    bool trasLaCaja = false;
    int salasEnLaCaja = -1;
    std::string turnoEnLaCaja = "?";
    QTimer::singleShot(0, [&] {
      c.kit->MuestraMensaje(devolver, "¿Desea devolver las fichas?", 3, 2, 0);
      salasEnLaCaja = salas;
      turnoEnLaCaja = turno;
      QTimer::singleShot(0, [&] { trasLaCaja = true; });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trasLaCaja; }, 120000));
    EXPECT_EQ(cajas->Titulos, caso.titulos);
    // Nothing started while the box was open, nor before its caller had its answer.
    EXPECT_EQ(salasEnLaCaja, 0);
    EXPECT_EQ(turnoEnLaCaja, "");
    CompruebaTrasRespuesta(caso.salas, caso.turno);
    red->CierraConexionesRed();
  }
}

// At the personalisation window's exit the administrator is asked "Control del juego"
// for seat 1, set to the computer, and while that box is open a client drops: seat 2,
// or seat 1 itself. That loss is asked about at once, over the box. Answered "Cancelar",
// the lost seat is the computer's whatever the box then answers, and the box acts only
// on a seat still connected: "Aceptar" disconnects seat 1 if it still is, "Cancelar"
// keeps its connection. Answered "Aceptar", the room opens once, after the window has
// closed, and the box's "Cancelar" makes no seat remote again.
TEST_F(CorteConVentana, ASeatLostWhileControlDelJuegoIsOpenIsAskedAboutOverIt) {
  const std::string perdido = "Jugador desconectado", control = "Control del juego";
  const struct {
    int cae;  // the seat whose client drops
    bool sala;  // the loss answered "Aceptar"
    bool desconecta;  // "Control del juego" answered "Aceptar"
  } casos[] = {
      {2, false, true}, {2, false, false}, {2, true, true}, {2, true, false}, {1, false, true}, {1, false, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE("seat " + std::to_string(caso.cae) + " lost, " + (caso.sala ? "Aceptar" : "Cancelar") +
                 "; Control del juego " + (caso.desconecta ? "Aceptar" : "Cancelar"));
    NuevoCaso();
    UsaCajas();
    auto& f = c.flujo;
    auto& p = c.partida;
    p.ControlJugador = {0, 3, 3, 3, 1};
    f.ConectadoRed = {};
    for (int s = 1; s <= 3; ++s) ConectaPuesto(s);
    f.PuestosConectados = f.PuestosRemotos = 3;
    cajas->Respuestas = {{perdido, {caso.sala}}, {control, {caso.desconecta}}};
    cajas->Corte = control;
    cajas->corte = [this, &caso] {
      clientes[std::size_t(caso.cae)]->abort();
    };
    CedeUnoEnPersonal([](VentanaPersonal&) {});
    QCoreApplication::processEvents();

    ASSERT_EQ(cajas->Titulos, (std::vector<std::string>{control, perdido}));
    EXPECT_TRUE(cajas->Apiladas[1]);
    EXPECT_EQ(salas, caso.sala ? 1 : 0);
    EXPECT_FALSE(salaBajoVentana);
    EXPECT_EQ(f.VentanasAbiertas, 0);
    EXPECT_EQ(f.CortePendiente, PeticionCorte::Ninguna);
    if (caso.sala) {
      EXPECT_FALSE(f.JuegoEnRed);
      EXPECT_EQ(p.ControlJugador[1], 2);
    } else {
      EXPECT_EQ(p.ControlJugador[std::size_t(caso.cae)], 2);
      EXPECT_TRUE(f.JuegoEnRed);
      // Seat 1 keeps its connection unless the box disconnected it; it cannot have
      // disconnected a seat already lost.
      const bool uno = caso.cae != 1 && !caso.desconecta;
      EXPECT_EQ(f.ConectadoRed[1], uno);
      EXPECT_EQ(red->SocketPuesto(1) != nullptr, uno);
      EXPECT_EQ(p.ControlJugador[1], uno ? 3 : 2);
      EXPECT_TRUE(f.ConectadoRed[3]);
      // Seat 3's client ends up with the controls in force.
      const std::array<std::int16_t, 5> enVigor{0, std::int16_t(uno ? 3 : 2), std::int16_t(caso.cae == 2 ? 2 : 3),
                                                3, 1};
      EXPECT_TRUE(LeeAlFinal(3, enVigor));
    }
    red->CierraConexionesRed();
    clientes = {};
  }
}

// "Control del juego" answered "Aceptar" closes seat 1 as the person chose, and nothing
// is asked about it. The configuration that close sends loses seat 2, whose client has
// not read what it was sent (past the unread limit): a loss nobody chose, asked about as
// any other. Seat 3 goes on with both seats the computer's.
TEST_F(CorteConVentana, ASeatLostThroughTheConfigurationAVoluntaryCloseSendsIsAskedAbout) {
  const std::string perdido = "Jugador desconectado", control = "Control del juego";
  NuevoCaso();
  UsaCajas();
  auto& f = c.flujo;
  auto& p = c.partida;
  p.ControlJugador = {0, 3, 3, 3, 1};
  f.ConectadoRed = {};
  ConectaPuesto(1);
  ConectaPuesto(2, false);
  ConectaPuesto(3);
  f.PuestosConectados = f.PuestosRemotos = 3;
  // What seat 2 has been sent waits here, past a limit made small: the next message to
  // it loses it.
  QTcpSocket* dos = red->SocketPuesto(2);
  const QByteArray relleno(4096, ' ');
  for (int i = 0; i < 1000 && dos->bytesToWrite() < 64 * 1024; ++i) {
    dos->write(relleno);
    dos->flush();
  }
  ASSERT_GE(dos->bytesToWrite(), 64 * 1024);
  red->LimiteEnvioRed = 32 * 1024;
  cajas->Respuestas = {{perdido, {false}}, {control, {true}}};
  CedeUnoEnPersonal([](VentanaPersonal&) {});
  QCoreApplication::processEvents();

  const auto& incidencias = red->Incidencias();
  EXPECT_TRUE(std::any_of(incidencias.begin(), incidencias.end(), [](const std::string& i) {
    return i.rfind("El puesto 2 no lee lo que se le envía", 0) == 0;
  }));
  ASSERT_EQ(cajas->Titulos, (std::vector<std::string>{control, perdido}));
  EXPECT_EQ(cajas->Textos[1].rfind("Se ha cortado la comunicación con Norte .", 0), 0u) << cajas->Textos[1];
  EXPECT_FALSE(f.ConectadoRed[1]);
  EXPECT_FALSE(f.ConectadoRed[2]);
  EXPECT_EQ(p.ControlJugador[1], 2);
  EXPECT_EQ(p.ControlJugador[2], 2);
  EXPECT_TRUE(f.JuegoEnRed);
  EXPECT_TRUE(f.ConectadoRed[3]);
  const std::array<std::int16_t, 5> enVigor{0, 2, 2, 3, 1};
  EXPECT_TRUE(LeeAlFinal(3, enVigor));
  red->CierraConexionesRed();
  clientes = {};
}

// The press on button 2 is taken in just after seat 2's loss, before that loss's
// question has run (both in one pass of the event loop): the window opens with the seat
// still "Remoto" and no longer connected, and the question comes over it. Answered
// "Cancelar", the seat is the computer's by that answer; the window's exit asks nothing
// about it, and cannot make it remote again.
TEST_F(CorteConVentana, ALossTakenInJustBeforeThePersonalisationWindowOpensIsNotTheExitsToAskAbout) {
  const std::string perdido = "Jugador desconectado", control = "Control del juego";
  NuevoCaso();
  UsaCajas();
  auto& f = c.flujo;
  auto& p = c.partida;
  f.ConectadoRed = {};
  ConectaPuesto(2);
  ConectaPuesto(3);
  cajas->Respuestas = {{perdido, {false}}, {control, {false}}};
  bool sobreLaVentana = false;
  cajas->AlMostrar = [&](const std::string& titulo) {
    if (titulo == perdido) sobreLaVentana = mesa->findChild<VentanaPersonal*>() != nullptr;
  };
  QWidget* b = mesa->Pic_Boton[2];
  Envia(*b, QEvent::MouseMove, 10, 10);
  ASSERT_TRUE(mesa->Botonera->BotonDisponible(2));
  clientes[2]->abort();
  // Taken in with no event loop running: the question is posted, and waits.
  red->SocketPuesto(2)->waitForDisconnected(60000);
  ASSERT_FALSE(f.ConectadoRed[2]);
  ASSERT_TRUE(cajas->Titulos.empty());
  ASSERT_EQ(p.ControlJugador[2], 3);
  Luego([this] {
    Sale(Abierta::Personal, [this] { return c.partida.ControlJugador[2] == 2; }, QDeadlineTimer(120000));
  });
  Envia(*b, QEvent::MouseButtonPress, 10, 10);
  QCoreApplication::processEvents();

  EXPECT_EQ(cajas->Titulos, std::vector<std::string>{perdido});
  EXPECT_TRUE(sobreLaVentana);
  EXPECT_EQ(p.ControlJugador[2], 2);
  EXPECT_TRUE(f.JuegoEnRed);
  EXPECT_TRUE(f.ConectadoRed[3]);
  EXPECT_EQ(f.VentanasAbiertas, 0);
  const std::array<std::int16_t, 5> enVigor{0, 2, 2, 3, 1};
  EXPECT_TRUE(LeeAlFinal(3, enVigor));
  red->CierraConexionesRed();
  clientes = {};
}

// The administrator has set seat 1 to the computer in the personalisation window and
// not confirmed it at the exit when seat 2's client drops (and, in one row, seat 3's
// while the question about seat 2 is open). Seat 1 keeps its connection until the exit
// confirms the change; every configuration sent meanwhile carries seat 1 as the other
// computers know it and every lost seat as the computer's. A lost seat left to the
// computer cannot be made remote again in the window.
TEST_F(CorteConVentana, ControlsNotYetConfirmedInThePersonalisationWindowReachNoOtherComputer) {
  const std::string perdido = "Jugador desconectado", control = "Control del juego", refusal = "Juego en red";
  const struct {
    const char* caso;
    bool segundo;                 // seat 3 is a person's too, lost while seat 2's question is open
    std::deque<bool> respuestas;  // to each loss, then to "Control del juego"
    bool pulsaPerdido;            // a press on seat 2's control once the loss is answered
    std::vector<std::string> titulos;
    int configuraciones;  // received by seat 1 while the window is open
    bool sala;            // the room was asked for
  } casos[] = {
      {"seat 2 lost, Cancelar; the exit confirms", false, {false, true}, false, {perdido, control}, 1, false},
      {"seat 2 lost, Cancelar; the exit cancels", false, {false, false}, true, {perdido, refusal, control}, 1, false},
      {"seats 2 and 3 lost, Cancelar to each; the exit confirms",
       true, {false, false, true}, false, {perdido, perdido, control}, 2, false},
      {"seat 2 lost, Aceptar: the room", false, {true}, false, {perdido}, 0, true},
  };
  const std::array<std::int16_t, 5> enRed{0, 3, 2, 2, 1};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    NuevoCaso();
    c.partida.ControlJugador = {0, 3, 3, std::int16_t(caso.segundo ? 3 : 2), 1};
    c.flujo.ConectadoRed = {};
    for (int s = 1; s <= (caso.segundo ? 3 : 2); ++s) ConectaPuesto(s);
    c.flujo.PuestosConectados = c.flujo.PuestosRemotos = caso.segundo ? 3 : 2;
    c.headless->Respuestas = caso.respuestas;
    bool segundo = caso.segundo;
    c.headless->AlMostrarMensaje = [&](Contexto&, const std::string& titulo, const std::string&) {
      if (titulo != perdido || !std::exchange(segundo, false)) return;
      clientes[3]->abort();
      EXPECT_TRUE(QTest::qWaitFor([this] { return !c.flujo.ConectadoRed[3]; }, 60000));
    };
    CedeUnoEnPersonal([&](VentanaPersonal& v) {
      clientes[2]->abort();
      const std::size_t preguntas = caso.segundo ? 2 : 1;
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return c.headless->Cuenta("MuestraMensaje") == int(preguntas) && !c.headless->Respuestas.empty() == !caso.sala; },
          60000));
      EXPECT_TRUE(QTest::qWaitFor([&] { return int(Configuraciones(1).size()) >= caso.configuraciones; }, 60000));
      // Seat 1 is still a remote person's, to the other computers as to this one.
      EXPECT_EQ(c.flujo.ConectadoRed[1], !caso.sala);
      EXPECT_EQ(red->SocketPuesto(1) != nullptr, !caso.sala);
      EXPECT_EQ(c.flujo.JuegoEnRed, !caso.sala);
      const auto vistas = Configuraciones(1);
      EXPECT_EQ(int(vistas.size()), caso.configuraciones);
      for (const auto& controles : vistas) EXPECT_EQ(controles, enRed);
      if (caso.pulsaPerdido) {
        Envia(*v.Pic_Selector[10], QEvent::MouseButtonPress, 15, 20);
        EXPECT_EQ(c.partida.ControlJugador[2], 2);
      }
    });
    c.headless->AlMostrarMensaje = nullptr;

    EXPECT_EQ(Titulos(), caso.titulos);
    EXPECT_TRUE(c.headless->Respuestas.empty());
    const bool confirma = !caso.sala && caso.respuestas.back();
    // Cut when the exit confirmed it, or with everybody for the room.
    EXPECT_EQ(c.flujo.ConectadoRed[1], !confirma && !caso.sala);
    EXPECT_EQ(c.flujo.JuegoEnRed, !confirma && !caso.sala);
    EXPECT_EQ(c.partida.ControlJugador[1], confirma || caso.sala ? 2 : 3);
    EXPECT_EQ(c.partida.ControlJugador[2], caso.sala ? 3 : 2);
    if (c.flujo.JuegoEnRed) {
      // The exit sent the controls as now confirmed.
      EXPECT_TRUE(QTest::qWaitFor([&] { return int(Configuraciones(1).size()) > caso.configuraciones; }, 60000));
      for (const auto& controles : Configuraciones(1)) EXPECT_EQ(controles, enRed);
    }
    EXPECT_EQ(salas, caso.sala ? 1 : 0);
    EXPECT_FALSE(salaBajoVentana);
    EXPECT_EQ(c.flujo.VentanasAbiertas, 0);
    red->CierraConexionesRed();
    clientes = {};
  }
}

// In network play the administrator answers "Abandonar la partida actual", and the
// only person at another computer is lost while the new-game message is sent. Answered
// "Aceptar", the room opens once and no new game starts after it; answered "Cancelar",
// network play closes with nobody left at another computer and the new game starts
// here, that seat the computer's.
TEST_F(CorteConVentana, ASeatLostWhileButtonOneSendsTheNewGameDecidesWhetherItStarts) {
  const std::string abandonar = "Abandonar la partida actual", perdido = "Jugador desconectado",
                    comienza = "Comienza la Partida";
  for (const bool aceptar : {true, false}) {
    SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
    NuevoCaso();
    UsaCajas();
    auto& f = c.flujo;
    c.partida.ControlJugador[3] = 2;
    f.ConectadoRed[3] = false;
    f.PuestosConectados = f.PuestosRemotos = 1;
    cajas->Respuestas = {{perdido, {aceptar}}, {abandonar, {true}}};
    bool cortado = false;
    cajas->AlEsperar = [this, &cortado] {
      // The first pass of events after the box: the sending of the new-game message.
      if (!cortado && !cajas->Titulos.empty()) {
        cortado = true;
        red->CierraConexionPuesto(2);
        EXPECT_TRUE(QTest::qWaitFor([this] { return cajas->Titulos.size() == 2; }, 120000));
        // The game that was abandoned is no game reaching its turn.
        return;
      }
      c.headless->CadaEvento(c);
    };
    QWidget* b = mesa->Pic_Boton[1];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(1));
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(cortado);
    std::vector<std::string> titulos{abandonar, perdido};
    if (!aceptar) titulos.push_back(comienza);
    EXPECT_EQ(cajas->Titulos, titulos);
    EXPECT_EQ(salas, aceptar ? 1 : 0);
    EXPECT_FALSE(salaBajoVentana);
    CompruebaTurno(aceptar ? "" : "*");
    EXPECT_FALSE(remotoEnJuego);
    EXPECT_FALSE(f.JuegoEnRed);
    EXPECT_EQ(f.VentanasAbiertas, 0);
    EXPECT_EQ(f.CortePendiente, PeticionCorte::Ninguna);
    red->CierraConexionesRed();
  }
}

}  // namespace
}  // namespace tarvelo::prueba
