// The connection phase on real sockets in one process: one side runs the real
// phase, the other computers are sockets driven by hand from the waits. The
// administrator takes in only the remote person seats, counts one answer per
// connected seat, seats the players and starts or resumes; a client retries
// unseen, waits for the start and ignores what comes before it. Then lost
// connections and socket errors during a game, and the rules that need no
// socket (the recovery file's id, the seating, the error numbers).
#include "red_apoyo.h"
#include "tests/engine/cola_prueba.h"

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/cola_red.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/reglas_mano.h"
#include "engine/reparto_red.h"
#include "network_game/conexion_red.h"
#include "network_game/mensared.h"
#include "network_game/textos_red.h"
#include "table_window/botonera.h"
#include "window_kit/superficie.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

namespace tarvelo {
namespace {

using prueba::CorreEventos;
using prueba::Enchufe;
using prueba::EntregaAdministrador;
using prueba::EsperaQue;
using prueba::Nombre;
using prueba::Ordenador;
using prueba::PuertosLibres;

const std::string Nueves(17, '9');

bool Empieza(const std::string& texto, const std::string& principio) { return texto.rfind(principio, 0) == 0; }

bool Contiene(const std::vector<std::string>& lineas, const std::string& trozo) {
  for (const auto& l : lineas)
    if (l.find(trozo) != std::string::npos) return true;
  return false;
}

void EntregaCliente(Ordenador& o, int base) {
  auto& f = o.c.flujo;
  f.DatosMesaRed.TipoJug = {0, 1, 1, 1, 0};
  f.DatosMesaRed.IPServidor = "127.0.0.1" + std::string(30, ' ');
  o.red.PuertoBase = base;
  o.red.PausaReintentoMs = 20;
}

// --- The administrator's phase ------------------------------------------------

TEST(ConexionAdministrador, TakesInOnlyRemotePersonSeatsAndStartsOnceEachConnectedSeatHasAnswered) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  Ordenador admin(4);
  auto& f = admin.c.flujo;
  EntregaAdministrador(admin, base, {0, 1, 3, 2}, {0, 2, 70, 3});
  std::unique_ptr<Enchufe> robot, sinPuesto, uno, otroUno, tres;
  int paso = 0;
  admin.kit.CadaPaso = [&] {
    if (paso == 0) {
      robot = std::make_unique<Enchufe>(base, base + 2);
      sinPuesto = std::make_unique<Enchufe>(base, base + 5);
      uno = std::make_unique<Enchufe>(base, base + 1);
      paso = 1;
    } else if (paso == 1 && f.ConectadoRed[1] && robot->cortado && sinPuesto->cortado) {
      // The same seat from another address, while it is connected.
      otroUno = std::make_unique<Enchufe>(base, base + 1, "127.0.0.2");
      paso = 2;
    } else if (paso == 2 && otroUno->cortado) {
      uno->Envia("TRV4604" + Nueves + "TRV460412345678901234567");
      paso = 3;
    } else if (paso == 3 && f.RespuestasClientes == 1 && admin.Incidencia("Segunda respuesta del puesto 1")) {
      EXPECT_TRUE(f.EsperandoConexiones);
      tres = std::make_unique<Enchufe>(base, base + 3);
      paso = 4;
    } else if (paso == 4 && f.ConectadoRed[3]) {
      // Every seat connected: the wait lasts until seat 3 has answered too.
      EXPECT_FALSE(f.EsperandoConexiones);
      EXPECT_EQ(f.RespuestasClientes, 1);
      tres->Envia("TRV4604" + Nueves);
      paso = 5;
    }
  };
  admin.red.ConectaPartidaEnRed();
  EXPECT_EQ(paso, 5);
  EXPECT_TRUE(f.NuevaPartidaPendiente);
  EXPECT_TRUE(f.JuegoEnRed);
  EXPECT_EQ(f.PuestosRemotos, 2);
  EXPECT_EQ(f.PuestosConectados, 2);
  const auto& inc = admin.red.Incidencias();
  const std::string desde = "Petición de conexión desde ";
  EXPECT_TRUE(Contiene(inc, desde + "127.0.0.1:" + std::to_string(base + 2) +
                                " rechazada: el puesto 2 no es de un jugador remoto"));
  EXPECT_TRUE(Contiene(inc, desde + "127.0.0.1:" + std::to_string(base + 5) +
                                " rechazada: su puerto no corresponde a ningún puesto"));
  EXPECT_TRUE(Contiene(inc, desde + "127.0.0.2:" + std::to_string(base + 1) +
                                " rechazada: el puesto 1 ya está conectado"));
  EXPECT_TRUE(uno->conectado && !uno->cortado);

  // The seating: persons "Remoto" at 100 under their room name, the robot at
  // the level handed over, the administrator at seat 4 with his tiles in sight.
  const auto& p = admin.c.partida;
  struct Asiento {
    std::string nombre;
    int nivel, estado, visibles, control, caracter;
  };
  const std::array<Asiento, 5> asientos{{{},
                                         {"Oeste    ", 100, 1, 1, 3, 2},
                                         {"Robot N", 70, 1, 1, 2, 2},
                                         {"Este     ", 100, 1, 1, 3, 2},
                                         {"Sur      ", 100, 1, 2, 1, 2}}};
  for (std::size_t s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(p.NombreJugador[s], asientos[s].nombre);
    EXPECT_EQ(p.NivelJugador[s], asientos[s].nivel);
    EXPECT_EQ(p.EstadoJugador[s], asientos[s].estado);
    EXPECT_EQ(p.FichasVisibles[s], asientos[s].visibles);
    EXPECT_EQ(p.ControlJugador[s], asientos[s].control);
    EXPECT_EQ(p.CaracterJugador[s], asientos[s].caracter);
  }
  // Both clients get the configuration, then the start of a new game.
  for (Enchufe* e : {uno.get(), tres.get()}) {
    const std::string r = e->Recibe(7 + 3730 + 8);
    ASSERT_EQ(r.size(), 7u + 3730 + 8);
    EXPECT_EQ(r.substr(0, 7), "TRV4611");
    EXPECT_EQ(RegistroFijo::DesdeBytes(r.substr(7, 3730)).LeeBytes(13, 9), "Oeste    ");
    EXPECT_EQ(r.substr(7 + 3730), "TRV46021");
  }
  // Once the phase is over nobody is taken in: the system refuses.
  Enchufe tarde(base, base + 1, "127.0.0.3");
  EXPECT_TRUE(EsperaQue([&] { return tarde.s.error() == QAbstractSocket::ConnectionRefusedError; }));
}

// Should the listening socket take a request once the phase is over, that
// request alone is refused and closed; the seat's connection stays.
TEST(ConexionAdministrador, ARequestOutsideThePhaseIsRefused) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  Ordenador admin(4);
  auto& f = admin.c.flujo;
  EntregaAdministrador(admin, base, {0, 1, 3, 3});
  std::unique_ptr<Enchufe> uno;
  bool respondido = false;
  admin.kit.CadaPaso = [&] {
    if (!uno) {
      uno = std::make_unique<Enchufe>(base, base + 1);
    } else if (f.ConectadoRed[1] && !respondido) {
      uno->Envia("TRV4604" + Nueves);
      respondido = true;
    }
  };
  admin.red.ConectaPartidaEnRed();
  ASSERT_TRUE(f.JuegoEnRed);
  auto* escucha = admin.red.findChild<QTcpServer*>();
  ASSERT_NE(escucha, nullptr);
  ASSERT_FALSE(escucha->isListening());
  ASSERT_TRUE(escucha->listen(QHostAddress::Any, static_cast<quint16>(base + 4)));
  Enchufe tarde(base, base + 1, "127.0.0.2");
  EXPECT_TRUE(EsperaQue([&] { return tarde.cortado; }));
  EXPECT_TRUE(Contiene(admin.red.Incidencias(), "Petición de conexión desde 127.0.0.2:" + std::to_string(base + 1) +
                                                    " rechazada: fuera de la fase de conexión"));
  ASSERT_NE(admin.red.SocketPuesto(1), nullptr);
  EXPECT_EQ(admin.red.SocketPuesto(1)->state(), QAbstractSocket::ConnectedState);
  // What the administrator sends the seat now reaches it behind the start, and
  // no close came before it.
  admin.red.EnviaACliente(1, "TRV46013");
  EXPECT_EQ(uno->Recibe(7 + 3730 + 16).substr(7 + 3730), "TRV46021" "TRV46013");
  EXPECT_FALSE(uno->cortado);
  escucha->close();
}

// A hand-over that names no role this computer can take starts nothing: it
// is said once and logged, and nobody is listened to or called.
TEST(EntregaMesa, AHandOverNamingNoUsableRoleSeatOrAddressIsRefused) {
  struct Caso {
    std::int16_t rol, puesto;
    const char* servidor;
  };
  const Caso casos[] = {
      {1, 3, ""},           // an administrator sits at seat 4
      {2, 4, "127.0.0.1"},  // a client at 1 to 3
      {2, 0, "127.0.0.1"},
      {2, 2, "   "},        // a client with no address to call
      {0, 4, "127.0.0.1"},  // no role
      {3, 1, "127.0.0.1"},
  };
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.rol) + "/" + std::to_string(k.puesto) + "/" + k.servidor);
    Ordenador o(4);
    auto& f = o.c.flujo;
    EntregaCliente(o, base);
    f.RolRed = k.rol;
    f.PuestoRed = k.puesto;
    f.DatosMesaRed.IPServidor = k.servidor;
    o.red.ConectaPartidaEnRed();
    EXPECT_EQ(o.kit.Mensajes, std::vector<std::string>{"Juego en red: Los datos de la mesa recibidos de la Sala de "
                                                        "mesas no son válidos y no se puede comenzar la partida en "
                                                        "red."});
    EXPECT_TRUE(o.Incidencia("Datos de la mesa no válidos: papel " + std::to_string(k.rol) + ", puesto " +
                             std::to_string(k.puesto)));
    EXPECT_EQ(o.kit.pasos, 0);
    EXPECT_FALSE(f.EsperandoConexiones);
    EXPECT_FALSE(f.JuegoEnRed);
    EXPECT_FALSE(f.NuevaPartidaPendiente);
    EXPECT_EQ(o.red.findChild<QTcpServer*>(), nullptr);
  }
}

// A seat lost before it answered: the wait does not hang. "Aceptar" ends the
// phase with no game; "Cancelar" leaves the seat to the computer and the game
// starts with the others.
// The end of a phase where Norte (seat 2, of a table with Oeste at seat 1) was
// lost: asked about once under his table name; "Aceptar" starts nothing and
// cuts Oeste; "Cancelar" seats Norte for the computer and starts a new game
// with Oeste.
void CompruebaNorteCortado(Ordenador& admin, Enchufe& uno, bool cancela) {
  const auto& f = admin.c.flujo;
  const auto& p = admin.c.partida;
  ASSERT_EQ(admin.kit.Mensajes.size(), 1u);
  EXPECT_TRUE(Empieza(admin.kit.Mensajes[0],
                      "Jugador desconectado: Se ha cortado la comunicación con Norte     .\r\nPulse el "));
  if (!cancela) {
    EXPECT_FALSE(f.JuegoEnRed);
    EXPECT_FALSE(f.NuevaPartidaPendiente);
    EXPECT_TRUE(EsperaQue([&] { return uno.cortado; }));
    return;
  }
  EXPECT_TRUE(f.JuegoEnRed);
  EXPECT_TRUE(f.NuevaPartidaPendiente);
  EXPECT_EQ(f.PuestosRemotos, 1);
  EXPECT_EQ(p.NombreJugador[2], "Norte    ");
  EXPECT_EQ(p.ControlJugador[1], 3);
  EXPECT_EQ(p.ControlJugador[2], 2);
  // Oeste is not cut: what is sent him after the start reaches him, and no close came before it.
  admin.red.EnviaACliente(1, "TRV46013");
  const std::string r = uno.Recibe(7 + 3730 + 16);
  EXPECT_EQ(r.substr(7 + 3730), "TRV46021" "TRV46013");
  EXPECT_FALSE(uno.cortado);
}

TEST(ConexionAdministrador, ASeatLostWhileConnectingStopsCountingWithItsAnswer) {
  for (const bool cancela : {false, true}) {
    SCOPED_TRACE(cancela ? "Cancelar" : "Aceptar");
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    Ordenador admin(4, true);
    auto& f = admin.c.flujo;
    auto& p = admin.c.partida;
    p.ModoJuego = 1;
    EntregaAdministrador(admin, base, {0, 1, 1, 4});
    admin.kit.Respuestas = {!cancela};
    std::unique_ptr<Enchufe> uno, dos;
    int paso = 0;
    admin.kit.CadaPaso = [&] {
      if (paso == 0) {
        uno = std::make_unique<Enchufe>(base, base + 1);
        dos = std::make_unique<Enchufe>(base, base + 2);
        paso = 1;
      } else if (paso == 1 && f.ConectadoRed[1] && f.ConectadoRed[2]) {
        dos->Envia("TRV4604" + Nueves);
        paso = 2;
      } else if (paso == 2 && f.RespuestasClientes == 1) {
        dos->s.abort();
        paso = 3;
      } else if (paso == 3 && !admin.kit.Mensajes.empty() && cancela) {
        // Its answer went with it: the wait goes on for seat 1's.
        EXPECT_TRUE(f.EsperandoConexiones || f.RespuestasClientes < f.PuestosConectados);
        EXPECT_EQ(f.RespuestasClientes, 0);
        EXPECT_EQ(f.PuestosConectados, 1);
        // The panel, drawn again at its next second, no longer lists the seat.
        dynamic_cast<RelojFijo&>(*admin.c.reloj).AvanzaMilisegundos(1000);
        paso = 4;
      } else if (paso == 4) {
        const std::string panel = admin.mesa->Espera.Tex_Mensaje->text().toStdString();
        EXPECT_TRUE(Empieza(panel, "Jugador Oeste    : CONECTADO\r\n\r\nTenga")) << panel;
        uno->Envia("TRV4604" + Nueves);
        paso = 5;
      }
    };
    admin.red.ConectaPartidaEnRed();
    CompruebaNorteCortado(admin, *uno, cancela);
    if (!cancela) continue;
    EXPECT_EQ(p.NombreJugador[3], "Inactivo");
    EXPECT_EQ(p.EstadoJugador[3], 2);
    // Three players cannot play in pairs.
    EXPECT_EQ(p.ModoJuego, 2);
  }
}

// Every seat answered when one person is lost: during the pause before the
// game, or while the table is taken off the room (a blocking transfer). He
// cannot come back, and the phase asks about his seat, under his table name,
// before starting or leaving. His computer closes its socket as a real one
// would, nothing letting events run here meanwhile.
TEST(ConexionAdministrador, ASeatLostAfterEveryAnswerIsAskedAboutBeforeTheGameStarts) {
  for (const bool enPausa : {true, false}) {
    for (const bool cancela : {false, true}) {
      SCOPED_TRACE(std::string(enPausa ? "during the pause, " : "while leaving the room, ") +
                   (cancela ? "Cancelar" : "Aceptar"));
      const int base = PuertosLibres();
      ASSERT_NE(base, 0);
      Ordenador admin(4, true);
      auto& f = admin.c.flujo;
      auto& p = admin.c.partida;
      // The game on the table before: not the one asked about.
      p.NombreJugador[2] = "Local";
      p.ControlJugador[2] = 2;
      EntregaAdministrador(admin, base, {0, 1, 1, 4});
      admin.kit.Respuestas = {!cancela};
      std::unique_ptr<Enchufe> uno, dos;
      int paso = 0;
      admin.kit.CadaPaso = [&] {
        if (paso == 0) {
          uno = std::make_unique<Enchufe>(base, base + 1);
          dos = std::make_unique<Enchufe>(base, base + 2);
          paso = 1;
        } else if (paso == 1 && f.ConectadoRed[1] && f.ConectadoRed[2]) {
          uno->Envia("TRV4604" + Nueves);
          dos->Envia("TRV4604" + Nueves);
          paso = 2;
        }
      };
      const auto corta = [&] {
        if (paso == 2) dos->s.abort();
        paso = 3;
      };
      if (enPausa) {
        admin.kit.EnPausa = corta;
      } else {
        admin.red.RetiraMesaDeSala = corta;
      }
      bool antesDelJuego = false;
      admin.kit.AlMostrar = [&](const std::string& titulo) {
        if (titulo == "Jugador desconectado") antesDelJuego = !f.JuegoEnRed && !f.NuevaPartidaPendiente;
      };
      admin.red.ConectaPartidaEnRed();
      EXPECT_EQ(paso, 3);
      EXPECT_TRUE(antesDelJuego);
      CompruebaNorteCortado(admin, *uno, cancela);
    }
  }
}

// The wait for the remote seats lasts until the clients' limit for connecting
// and the margin for a first message after it: a seat that has not connected
// by then, or has connected and said nothing, is lost as while connecting
// ("Jugador desconectado": the room, or the seat to the computer); a seat that
// answered stays. A hand-over with no limit waits as before, however long.
TEST(ConexionAdministrador, ASeatMissingAtTheLimitIsAskedAboutAsALostSeat) {
  enum Puesto { Ausente, Callado, Responde };
  struct Caso {
    const char* nombre;
    std::array<Puesto, 3> puestos;  // seats 1 and 2 (persons), or seat 1 a robot
    bool robotEnUno;
    bool conPlazo;
    bool cancela;
  };
  const Caso casos[] = {
      {"never connects, Aceptar", {Ausente, Ausente, Ausente}, true, true, false},
      {"connects and says nothing, Cancelar", {Ausente, Ausente, Callado}, true, true, true},
      {"one answered, the other silent, Cancelar", {Ausente, Responde, Callado}, false, true, true},
      {"no limit", {Ausente, Ausente, Callado}, true, false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    Ordenador admin(4);
    auto& f = admin.c.flujo;
    const auto& p = admin.c.partida;
    auto& reloj = static_cast<RelojFijo&>(*admin.c.reloj);
    EntregaAdministrador(admin, base, {0, std::int16_t(k.robotEnUno ? 3 : 1), 1, 3});
    const std::uint64_t limite = reloj.Milisegundos() + 5000 + std::uint64_t(admin.red.MargenPrimerMensajeMs);
    f.PlazoConexionRed = k.conPlazo ? limite - std::uint64_t(admin.red.MargenPrimerMensajeMs) : 0;
    admin.kit.Respuestas = {!k.cancela};
    std::array<std::unique_ptr<Enchufe>, 3> enchufes;
    bool respondido = false;
    int paso = 0;
    admin.kit.CadaPaso = [&] {
      if (paso == 0) {
        for (int s = 1; s <= 2; ++s)
          if (k.puestos[s] != Ausente) enchufes[s] = std::make_unique<Enchufe>(base, base + s);
        paso = 1;
      } else if (paso == 1) {
        for (std::size_t s = 1; s <= 2; ++s)
          if (k.puestos[s] != Ausente && !f.ConectadoRed[s]) return;
        if (k.puestos[1] == Responde && f.RespuestasClientes == 0) {
          if (!respondido) enchufes[1]->Envia("TRV4604" + Nueves);
          respondido = true;
          return;
        }
        // Everybody in who will come: the clock stops just short of the limit.
        reloj.AvanzaMilisegundos(limite - 1 - reloj.Milisegundos());
        paso = 2;
      } else if (paso == 2) {
        EXPECT_TRUE(admin.kit.Mensajes.empty());
        reloj.AvanzaMilisegundos(k.conPlazo ? 1 : 3600000);
        paso = 3;
      } else if (paso == 3 && !k.conPlazo) {
        // An hour later nothing has been asked; the seat's answer starts the game.
        EXPECT_TRUE(admin.kit.Mensajes.empty());
        enchufes[2]->Envia("TRV4604" + Nueves);
        paso = 4;
      }
    };
    admin.red.ConectaPartidaEnRed();
    if (!k.conPlazo) {
      EXPECT_EQ(paso, 4);
      EXPECT_TRUE(admin.kit.Mensajes.empty());
      EXPECT_TRUE(f.JuegoEnRed);
      EXPECT_TRUE(f.NuevaPartidaPendiente);
      EXPECT_FALSE(enchufes[2]->cortado);
      continue;
    }
    EXPECT_EQ(paso, 3);
    ASSERT_EQ(admin.kit.Mensajes.size(), 1u);
    // A seat that never connected was not cut; one that connected and said nothing was.
    EXPECT_TRUE(Empieza(admin.kit.Mensajes[0],
                        k.puestos[2] == Ausente
                            ? "Jugador desconectado: No se ha podido establecer la comunicación con Norte     .\r\n"
                              "Pulse el botón Aceptar para entrar en la Sala de mesas  e  intentar conectar "
                              "nuevamente con todos los jugadores de la partida actual.  Si pulsa el botón Cancelar "
                              "continuará la partida con ese jugador en modo Automático."
                            : "Jugador desconectado: Se ha cortado la comunicación con Norte     .\r\nPulse el "))
        << admin.kit.Mensajes[0];
    EXPECT_TRUE(admin.Incidencia(std::string("El puesto 2 ") +
                                 (k.puestos[2] == Ausente ? "no se ha conectado" : "no ha respondido") +
                                 " en el plazo de la mesa"));
    if (enchufes[2]) {
      EXPECT_TRUE(EsperaQue([&] { return enchufes[2]->cortado; }));
    }
    EXPECT_EQ(f.NuevaPartidaPendiente, k.cancela);
    if (!k.cancela) {
      EXPECT_FALSE(f.JuegoEnRed);
      continue;
    }
    EXPECT_EQ(p.ControlJugador[2], 2);
    // With a person left the game is played in network, his connection kept.
    const bool otro = k.puestos[1] == Responde;
    EXPECT_EQ(f.JuegoEnRed, otro);
    if (otro) {
      EXPECT_EQ(p.ControlJugador[1], 3);
      EXPECT_EQ(enchufes[1]->Recibe(7 + 3730 + 8).substr(7 + 3730), "TRV46021");
      EXPECT_FALSE(enchufes[1]->cortado);
    }
  }
}

// The phase ends with no game: a seat that never connected by the limit, or one that
// connected and was lost, answered "Aceptar". The table leaves the room (once) before
// the room opens, or it would stay there complete with nobody to play it; "Cancelar"
// leaves it once too, as the phase goes on to the game.
TEST(ConexionAdministrador, ThePhaseEndedWithNoGameTakesTheTableOffTheRoomBeforeTheRoomOpens) {
  struct Caso {
    const char* nombre;
    bool conecta;  // seat 2 connects, then is lost before answering
    bool cancela;
  };
  const Caso casos[] = {
      {"never connects, Aceptar", false, false},
      {"lost while connecting, Aceptar", true, false},
      {"never connects, Cancelar", false, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    Ordenador admin(4, true);
    admin.DibujaEnLaMesa();
    auto& f = admin.c.flujo;
    auto& reloj = static_cast<RelojFijo&>(*admin.c.reloj);
    EntregaAdministrador(admin, base, {0, 3, 1, 3});
    f.PlazoConexionRed = reloj.Milisegundos() + 5000;
    const std::uint64_t limite = f.PlazoConexionRed + std::uint64_t(admin.red.MargenPrimerMensajeMs);
    admin.kit.Respuestas = {!k.cancela};
    int retiradas = 0, salas = 0;
    bool retiradaAntes = false;
    admin.red.RetiraMesaDeSala = [&] { ++retiradas; };
    admin.mesa->Botonera->Ventanas[7] = [&] {
      ++salas;
      retiradaAntes = retiradas > 0;
    };
    std::unique_ptr<Enchufe> dos;
    int paso = 0;
    admin.kit.CadaPaso = [&] {
      if (paso == 0 && k.conecta) {
        dos = std::make_unique<Enchufe>(base, base + 2);
        paso = 1;
      } else if (paso == 1 && f.ConectadoRed[2]) {
        dos->s.abort();
        paso = 2;
      } else if (paso == 0) {
        reloj.AvanzaMilisegundos(limite - reloj.Milisegundos());
        paso = 2;
      }
    };
    admin.red.ConectaPartidaEnRed();
    // The question's answer has had its turn.
    EXPECT_TRUE(EsperaQue([&] { return !admin.kit.Mensajes.empty(); }));
    CorreEventos(20);
    EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
    EXPECT_EQ(retiradas, 1);
    EXPECT_EQ(salas, k.cancela ? 0 : 1);
    if (!k.cancela) {
      EXPECT_TRUE(retiradaAntes);
      EXPECT_FALSE(f.JuegoEnRed);
    }
  }
}

// In the program a wait's pass sleeps until an event comes: the limit's own
// timer wakes the wait, which then asks at once, with no busy passes.
TEST(ConexionAdministrador, TheLimitWakesAWaitThatSleepsUntilAnEvent) {
  class KitQueDuerme final : public ServicioKit {
   public:
    explicit KitQueDuerme(Contexto& c) : c_(c) {}
    void Pausa(std::int16_t) override {}
    void TocaSonido(std::int16_t, std::int16_t) override {}
    void PonCursor(Control, std::int16_t) override {}
    void MuestraMensaje(const std::string& titulo, const std::string&, std::int16_t, std::int16_t,
                        std::int16_t) override {
      Titulos.push_back(titulo);
      Momentos.push_back(c_.reloj->Milisegundos());
      c_.flujo.RespuestaMensaje = true;
    }
    void DejaCorrerEventos() override {
      ++pasadas;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::vector<std::string> Titulos;
    std::vector<std::uint64_t> Momentos;  // of the clock the wait reads, as each box shows
    int pasadas = 0;

   private:
    Contexto& c_;
  };
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  Ordenador admin(4);
  KitQueDuerme kit(admin.c);
  admin.c.kit = &kit;
  // The computer's own kit back before this one goes, whatever the test's end.
  struct Devuelve {
    Ordenador& o;
    ~Devuelve() { o.c.kit = &o.kit; }
  } devuelve{admin};
  admin.c.reloj = std::make_unique<RelojReal>();
  auto& f = admin.c.flujo;
  EntregaAdministrador(admin, base, {0, 3, 1, 3});
  admin.red.MargenPrimerMensajeMs = 0;
  const std::uint64_t plazo = admin.c.reloj->Milisegundos() + 300;
  f.PlazoConexionRed = plazo;
  // Should nothing wake the wait, the test fails rather than hang.
  QTimer vigia;
  vigia.setSingleShot(true);
  QObject::connect(&vigia, &QTimer::timeout, [&] { f.SalirPrograma = true; });
  vigia.start(30000);
  admin.red.ConectaPartidaEnRed();
  EXPECT_FALSE(f.SalirPrograma);
  EXPECT_EQ(kit.Titulos, std::vector<std::string>{"Jugador desconectado"});
  ASSERT_EQ(kit.Momentos.size(), 1u);
  EXPECT_GE(kit.Momentos[0], plazo);
  EXPECT_FALSE(f.JuegoEnRed);
  EXPECT_LE(kit.pasadas, 20);
}

// The adjourned game is resumed only when every client's id equals the
// administrator's own: then no configuration, just "2"; otherwise a message
// and a new game with the seats handed over.
TEST(ConexionAdministrador, TheAdjournedGameResumesOnlyWhenEveryIdIsItsOwn) {
  const std::string propio = "20260115103000207";
  struct Caso {
    const char* nombre;
    bool archivo;
    std::string id1, id2;
    bool reanuda;
  };
  const std::vector<Caso> casos{
      {"every id equal", true, propio, propio, true},
      {"a client without a file", true, propio, Nueves, false},
      {"a client at another play", true, "20260115103000206", propio, false},
      {"no file of its own", false, Nueves, Nueves, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    QTemporaryDir datos;
    Ordenador admin(4);
    auto& f = admin.c.flujo;
    admin.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    if (k.archivo) {
      Contexto g;
      g.ajustes.RutaDatos = admin.c.ajustes.RutaDatos;
      g.partida.CodigoPartida = "202601151030";
      g.partida.PartidaEnJuego = true;
      g.partida.NumMano = 2;
      g.mesa.NumJugada = 7;
      g.flujo.PuestoRed = 4;
      ASSERT_TRUE(GrabaPartida(g, "888888888888"));
    }
    EntregaAdministrador(admin, base, {0, 1, 1, 3});
    f.ContinuarAplazada = true;
    std::unique_ptr<Enchufe> uno, dos;
    int paso = 0;
    admin.kit.CadaPaso = [&] {
      if (paso == 0) {
        uno = std::make_unique<Enchufe>(base, base + 1);
        dos = std::make_unique<Enchufe>(base, base + 2);
        paso = 1;
      } else if (paso == 1 && f.ConectadoRed[1] && f.ConectadoRed[2]) {
        uno->Envia("TRV4604" + k.id1);
        dos->Envia("TRV4604" + k.id2);
        paso = 2;
      } else if (paso == 2 && !f.EsperandoConexiones && f.RespuestasClientes == 2) {
        paso = 3;
      } else if (paso == 3 && f.JuegoEnRed && k.reanuda) {
        // The resumed game is not played here.
        f.SalirPrograma = true;
      }
    };
    admin.red.ConectaPartidaEnRed();
    EXPECT_EQ(f.IdPartidaAplazada, k.archivo ? propio : Nueves);
    // Everything the phase sent seat 1, up to a message sent now.
    admin.red.EnviaACliente(1, "TRV46013");
    std::string r = uno->Recibe(k.reanuda ? 16 : 7 + 3730 + 16);
    ASSERT_TRUE(r.ends_with("TRV46013")) << r.size() << " bytes";
    r.resize(r.size() - 8);
    if (k.reanuda) {
      EXPECT_EQ(r, "TRV46022");
      EXPECT_TRUE(admin.kit.Mensajes.empty());
      EXPECT_EQ(admin.c.partida.CodigoPartida, "202601151030");
      EXPECT_EQ(admin.c.partida.NumMano, 2);
    } else {
      EXPECT_EQ(r.substr(0, 7), "TRV4611");
      EXPECT_EQ(r.substr(7 + 3730), "TRV46021");
      ASSERT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Continuar partida anterior"});
      EXPECT_TRUE(f.NuevaPartidaPendiente);
      EXPECT_EQ(admin.c.partida.NombreJugador[3], "Robot E");
    }
  }
}

TEST(ConexionAdministrador, APortInUseIsReportedAndEndsThePhase) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  QTcpServer ocupa;
  ASSERT_TRUE(ocupa.listen(QHostAddress::Any, static_cast<quint16>(base + 4)));
  Ordenador admin(4);
  EntregaAdministrador(admin, base, {0, 1, 3, 3});
  admin.red.ConectaPartidaEnRed();
  EXPECT_EQ(admin.kit.Mensajes, std::vector<std::string>{"Administrador de partida en red: Se ha producido el error "
                                                          "10048 = La dirección local está todavía en uso."});
  EXPECT_FALSE(admin.c.flujo.EsperandoConexiones);
  EXPECT_FALSE(admin.c.flujo.JuegoEnRed);
  EXPECT_FALSE(admin.c.flujo.NuevaPartidaPendiente);
}

// --- The client's phase -------------------------------------------------------

// The administrator by hand: it starts listening after a while, takes the
// client in and, once its id has come, sends what `envia` gives.
struct AdministradorAMano {
  AdministradorAMano(Ordenador& cliente, int base, int pasosAntes, std::function<std::string()> envia)
      : base(base) {
    cliente.kit.CadaPaso = [this, pasosAntes, envia] {
      if (++pasos == pasosAntes) servidor.listen(QHostAddress::LocalHost, static_cast<quint16>(this->base + 4));
      if (!socket && servidor.hasPendingConnections()) socket = servidor.nextPendingConnection();
      // The id, then the id that says the client marks new games.
      if (socket && id.empty() && socket->bytesAvailable() >= 48) {
        id = socket->read(24).toStdString();
        marca = socket->read(24).toStdString();
        const std::string m = envia();
        socket->write(m.data(), static_cast<qint64>(m.size()));
        socket->flush();
      }
    };
  }
  int base;
  int pasos = 0;
  QTcpServer servidor;
  QTcpSocket* socket = nullptr;
  std::string id;
  std::string marca;
};

std::string Configuracion() {
  Contexto a;
  prueba::SientaJugadores(a);
  a.flujo.PuestoRed = 4;
  return prueba::Configuracion(a);
}

TEST(ConexionCliente, RetriesUnseenThenConnectsFromItsSeatsPortAndTakesOnlyAValidStart) {
  for (const bool continuar : {false, true}) {
    SCOPED_TRACE(continuar ? "continuing an adjourned game" : "a new table");
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    QTemporaryDir datos;
    Ordenador cliente(2);
    auto& f = cliente.c.flujo;
    cliente.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    EntregaCliente(cliente, base);
    f.ContinuarAplazada = continuar;
    // A leader and a start that is neither "1" nor "2" before the real start:
    // nothing is due before it, so both are dropped.
    AdministradorAMano admin(cliente, base, 40,
                             [] { return Configuracion() + "TRV46013" + "TRV46023" + "TRV46021" + "TRV46014"; });
    cliente.red.ConectaPartidaEnRed();
    ASSERT_NE(admin.socket, nullptr);
    EXPECT_EQ(admin.socket->peerPort(), base + 2);
    EXPECT_EQ(admin.id, "TRV4604" + Nueves);
    EXPECT_EQ(admin.marca, "TRV4604" + std::string(MarcaNuevaPartidaRed));
    EXPECT_TRUE(f.ClienteConectado);
    EXPECT_TRUE(f.JuegoEnRed);
    EXPECT_FALSE(f.EsperandoConexiones);
    EXPECT_TRUE(f.NuevaPartidaPendiente);
    EXPECT_EQ(cliente.c.partida.CodigoPartida, "202603031200");
    // What came after the start stays for the game.
    EXPECT_EQ(prueba::TextoCola(cliente.c), "014");
    EXPECT_TRUE(cliente.Incidencia("Mensaje 013 descartado: no se esperaba antes del comienzo"));
    EXPECT_TRUE(cliente.Incidencia("Mensaje 023 descartado: comienzo no válido"));
    // The refusals while the administrator did not listen were not shown.
    if (continuar) {
      EXPECT_EQ(cliente.kit.Titulos(), std::vector<std::string>{"Continuar partida anterior"});
    } else {
      EXPECT_TRUE(cliente.kit.Mensajes.empty());
    }
  }
}

// An adjourned game resumed with a person (Norte, seat 2) who never connects by the
// limit and is left to the computer: the administrator sends the start (022) and then
// the configuration with that seat the computer's. A client that loads its own
// recovery file, where the seat is still a person's, shows the controls in force
// whether the configuration comes in the start's read or after the game has resumed.
TEST(ConexionCliente, ASeatLeftToTheComputerWhileResumingReachesEveryClient) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  // The same adjourned game on each computer, in each one's seat numbering.
  const auto grabaAplazada = [](const std::string& ruta, int puesto, std::array<std::int16_t, 5> controles) {
    Contexto g;
    g.ajustes.RutaDatos = ruta;
    prueba::SientaJugadores(g, "202601151030");
    g.partida.ControlJugador = controles;
    g.partida.PartidaEnJuego = true;
    g.partida.NumMano = 2;
    g.mesa.NumJugada = 7;
    g.flujo.PuestoRed = std::int16_t(puesto);
    return GrabaPartida(g, "888888888888");
  };
  QTemporaryDir datosAdmin;
  std::string enviado;  // what seat 1's client received: the start and what follows it
  {
    Ordenador admin(4);
    auto& f = admin.c.flujo;
    auto& reloj = static_cast<RelojFijo&>(*admin.c.reloj);
    admin.c.ajustes.RutaDatos = datosAdmin.path().toStdString() + "/";
    ASSERT_TRUE(grabaAplazada(admin.c.ajustes.RutaDatos, 4, {0, 3, 3, 2, 1}));
    EntregaAdministrador(admin, base, {0, 1, 1, 3});
    f.ContinuarAplazada = true;
    f.PlazoConexionRed = reloj.Milisegundos() + 5000;
    const std::uint64_t limite = f.PlazoConexionRed + std::uint64_t(admin.red.MargenPrimerMensajeMs);
    admin.kit.Respuestas = {false};  // Norte to the computer
    std::unique_ptr<Enchufe> uno;
    int paso = 0;
    admin.kit.CadaPaso = [&] {
      if (paso == 0) {
        uno = std::make_unique<Enchufe>(base, base + 1);
        paso = 1;
      } else if (paso == 1 && f.ConectadoRed[1]) {
        uno->Envia("TRV4604" + IdPartidaRecuperacion(admin.c));
        paso = 2;
      } else if (paso == 2 && f.RespuestasClientes == 1) {
        reloj.AvanzaMilisegundos(limite - reloj.Milisegundos());
        paso = 3;
      } else if (paso == 3 && f.JuegoEnRed && !admin.kit.Mensajes.empty()) {
        // The resumed game is not played here.
        f.SalirPrograma = true;
      }
    };
    admin.red.ConectaPartidaEnRed();
    EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
    EXPECT_EQ(admin.c.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 3, 2, 2, 1}));
    admin.red.EnviaACliente(1, "TRV46013");
    enviado = uno->Recibe(8 + 7 + 3730 + 8);
    ASSERT_TRUE(enviado.ends_with("TRV46013")) << enviado.size() << " bytes";
    enviado.resize(enviado.size() - 8);
    ASSERT_EQ(enviado.size(), 8u + 7u + 3730u);
    EXPECT_EQ(enviado.substr(0, 8 + 7), "TRV46022TRV4611");
  }
  for (const bool juntos : {true, false}) {
    SCOPED_TRACE(juntos ? "the configuration in the start's read" : "the configuration after the resume");
    const int puertos = PuertosLibres();
    ASSERT_NE(puertos, 0);
    QTemporaryDir datos;
    Ordenador cliente(1);
    auto& f = cliente.c.flujo;
    cliente.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    // Seen from seat 1: Norte (the administrator's 2) is its 1, the robot its 2, the administrator its 3.
    ASSERT_TRUE(grabaAplazada(cliente.c.ajustes.RutaDatos, 1, {0, 3, 2, 3, 1}));
    EntregaCliente(cliente, puertos);
    f.ContinuarAplazada = true;
    AdministradorAMano admin(cliente, puertos, 5, [&] { return juntos ? enviado : enviado.substr(0, 8); });
    const auto aMano = cliente.kit.CadaPaso;
    bool despues = false;
    cliente.kit.CadaPaso = [&] {
      aMano();
      if (!f.JuegoEnRed || !cliente.c.partida.PartidaEnJuego) return;
      if (!juntos && !despues) {
        // The game has resumed here: the configuration comes now.
        despues = true;
        admin.socket->write(enviado.data() + 8, qint64(enviado.size() - 8));
        admin.socket->flush();
        return;
      }
      if (juntos || cliente.c.partida.ControlJugador[1] == 2) f.SalirPrograma = true;
    };
    cliente.red.ConectaPartidaEnRed();
    EXPECT_TRUE(f.JuegoEnRed);
    EXPECT_EQ(cliente.c.partida.CodigoPartida, "202601151030");
    EXPECT_EQ(cliente.c.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 2, 2, 3, 1}));
    for (const auto& i : cliente.red.Incidencias()) ADD_FAILURE() << i;
  }
}

// A deal of hand 1 in the administrator's numbering where seat `dobles` holds
// four doubles and every other seat one.
std::string RepartoConCuatroDobles(int dobles) {
  Contexto a;
  std::vector<std::pair<int, int>> otras;
  for (int x = 0; x <= 6; ++x)
    for (int y = 0; y < x; ++y) otras.emplace_back(x, y);
  std::size_t siguiente = 0;
  int doble = 4;
  for (int s = 1; s <= 4; ++s) {
    a.partida.EstadoJugador[s] = 1;
    a.mesa.FichasRecibidas[s] = a.mesa.FichasEnMano[s] = 7;
    std::vector<std::pair<int, int>> mano;
    if (s == dobles) {
      for (int d = 0; d <= 3; ++d) mano.emplace_back(d, d);
    } else {
      mano.emplace_back(doble, doble);
      ++doble;
    }
    while (mano.size() < 7) mano.push_back(otras[siguiente++]);
    for (std::size_t i = 0; i < 7; ++i)
      a.mesa.Manos[s][i + 1] = CasillaMano{static_cast<std::int16_t>(mano[i].first),
                                           static_cast<std::int16_t>(mano[i].second), FichaEnMano};
  }
  a.mesa.FichasMonton = 0;
  a.partida.NumMano = 1;
  ComponeRegistroMano(a);
  return "TRV4612" + a.partida.RegistroMano;
}

// Under the rule of returned doubles, everything the administrator sent for
// the first hand comes in one read, while the client is still connecting: a
// deal where seat 3 holds four doubles, his rejection, the new deal where
// seat 2 holds four, his acceptance, the leader. Each decision is read after
// its own deal: the client announces seat 3's rejection alone and plays the
// second deal, led by the administrator.
TEST(ConexionCliente, ADealItsRejectionAndTheNewDealInOneReadAreEachTakenInTurn) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  QTemporaryDir datos;
  Ordenador cliente(1);
  auto& c = cliente.c;
  c.ajustes.RutaDatos = datos.path().toStdString() + "/";
  EntregaCliente(cliente, base);
  const std::string primero = RepartoConCuatroDobles(3);
  const std::string segundo = RepartoConCuatroDobles(2);
  AdministradorAMano admin(cliente, base, 1, [&] {
    Contexto a;
    prueba::SientaJugadores(a);
    a.flujo.PuestoRed = 4;
    a.partida.JugadorConNDobles = 2;  // four doubles or more
    return prueba::Configuracion(a) + "TRV46021" + primero + "TRV46051" + segundo + "TRV46050" + "TRV46014";
  });
  cliente.red.ConectaPartidaEnRed();
  ASSERT_TRUE(c.flujo.JuegoEnRed);
  ASSERT_TRUE(c.flujo.NuevaPartidaPendiente);
  ASSERT_EQ(c.partida.JugadorConNDobles, 2);
  // Played until the first hand is announced, its leader known; a client
  // waiting for ever is stopped after a while, to be told. Continue is
  // pressed whenever offered.
  QElapsedTimer reloj;
  reloj.start();
  bool comienza = false;
  std::string registro;
  std::int16_t salida = 0;
  std::size_t enCola = 0;
  cliente.kit.AlMostrar = [&](const std::string& titulo) {
    if (titulo != "Comienza la Partida" || comienza) return;
    comienza = true;
    registro = c.partida.RegistroMano;
    salida = c.mesa.JugadorSalida;
    enCola = c.flujo.ColaMensajesRed.size();
    c.partida.PartidaEnJuego = false;
  };
  cliente.kit.CadaPaso = [&] {
    if (reloj.elapsed() > 10000) c.partida.PartidaEnJuego = false;
    c.flujo.EsperandoContinuar = false;
  };
  ComienzaPartida(c);
  ASSERT_TRUE(comienza);
  // Seen from seat 1, the administrator's seats 3, 2 and 4 are its 2, 1 and 3.
  EXPECT_EQ(registro, segundo.substr(7));
  EXPECT_EQ(salida, 3);
  EXPECT_EQ(enCola, 0u);
  const auto devoluciones = std::count_if(cliente.kit.Mensajes.begin(), cliente.kit.Mensajes.end(),
                                          [](const std::string& m) { return Empieza(m, "Opción de devolver fichas"); });
  EXPECT_EQ(devoluciones, 1);
  EXPECT_TRUE(Contiene(cliente.kit.Mensajes, "Opción de devolver fichas: El jugador Este tiene 4 dobles entre sus "
                                             "fichas iniciales y ha optado por rechazarlas y repetir el juego."));
  EXPECT_TRUE(cliente.red.Incidencias().empty());
}

// A client at seat 2 handed a table over, and free ports.
class ClienteEntregado : public ::testing::Test {
 protected:
  void SetUp() override {
    base = PuertosLibres();
    ASSERT_NE(base, 0);
    EntregaCliente(cliente, base);
  }
  int base = 0;
  Ordenador cliente{2};
  EstadoFlujo& f = cliente.c.flujo;
};

TEST_F(ClienteEntregado, ALocalAddressStillInUseIsExplainedAndTheLoopGoesOn) {
  auto ocupa = std::make_unique<QTcpServer>();
  ASSERT_TRUE(ocupa->listen(QHostAddress::LocalHost, static_cast<quint16>(base + 2)));
  bool explicado = false;
  QTcpServer servidor;
  QTcpSocket* socket = nullptr;
  cliente.kit.CadaPaso = [&] {
    if (ocupa && f.DireccionEnUso) {
      const TextoPanelRed t = TextoEstadoConexion(cliente.c, base, {});
      explicado = t.Texto.find("Antes de efectuar la reconexión") != std::string::npos && t.Lineas == 13;
      ocupa.reset();
      servidor.listen(QHostAddress::LocalHost, static_cast<quint16>(base + 4));
    }
    if (!socket && servidor.hasPendingConnections()) {
      socket = servidor.nextPendingConnection();
      socket->write("TRV46021");
    }
  };
  cliente.red.ConectaPartidaEnRed();
  EXPECT_TRUE(explicado);
  EXPECT_FALSE(f.DireccionEnUso);
  EXPECT_TRUE(f.JuegoEnRed);
  EXPECT_TRUE(cliente.kit.Mensajes.empty());
}

TEST_F(ClienteEntregado, TheProgramEndingStopsTheConnectLoop) {
  int pasos = 0;
  cliente.kit.CadaPaso = [&] {
    if (++pasos == 30) f.SalirPrograma = true;
  };
  cliente.red.ConectaPartidaEnRed();
  EXPECT_EQ(pasos, 30);
  EXPECT_FALSE(f.JuegoEnRed);
  EXPECT_EQ(cliente.red.SocketCliente(), nullptr);
  EXPECT_TRUE(cliente.kit.Mensajes.empty());
}

// The limit the room leaves with the hand-over: the client keeps trying while
// its administrator may still take the table, so one that starts listening
// just before the limit is reached; past it, nobody will listen, and network
// play closes with the question asked when the administrator is lost.
TEST_F(ClienteEntregado, KeepsTryingUntilItsLimitAndIsThenAskedAsWhenTheAdministratorIsLost) {
  auto& reloj = static_cast<RelojFijo&>(*cliente.c.reloj);
  {
    SCOPED_TRACE("listening just before the limit");
    f.PlazoConexionRed = reloj.Milisegundos() + 180000;
    const std::uint64_t escucha = f.PlazoConexionRed - 1;
    QTcpServer servidor;
    QTcpSocket* socket = nullptr;
    cliente.kit.CadaPaso = [&] {
      if (reloj.Milisegundos() < escucha) {
        reloj.AvanzaMilisegundos(std::min<std::uint64_t>(1000, escucha - reloj.Milisegundos()));
      } else if (!servidor.isListening()) {
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, static_cast<quint16>(base + 4)));
      }
      if (!socket && servidor.hasPendingConnections()) {
        socket = servidor.nextPendingConnection();
        socket->write("TRV46021");
      }
    };
    cliente.red.ConectaPartidaEnRed();
    EXPECT_TRUE(f.JuegoEnRed);
    EXPECT_EQ(f.PlazoConexionRed, 0u);
    EXPECT_TRUE(cliente.kit.Mensajes.empty());
    cliente.red.CierraConexionesRed();
  }
  {
    SCOPED_TRACE("nobody listening");
    f.PlazoConexionRed = reloj.Milisegundos() + 5000;
    const std::uint64_t plazo = f.PlazoConexionRed;
    std::uint64_t ultimoIntento = 0;
    cliente.kit.CadaPaso = [&] {
      ultimoIntento = reloj.Milisegundos();
      reloj.AvanzaMilisegundos(250);
    };
    cliente.red.ConectaPartidaEnRed();
    EXPECT_GE(ultimoIntento, plazo - 250);
    EXPECT_FALSE(f.JuegoEnRed);
    EXPECT_FALSE(f.EsperandoConexiones);
    EXPECT_EQ(cliente.red.SocketCliente(), nullptr);
    EXPECT_TRUE(cliente.Incidencia("El Administrador no ha aceptado la conexión en el plazo"));
    // Asked once the connection has returned; "Aceptar" goes to the room.
    ASSERT_TRUE(EsperaQue([&] { return !cliente.kit.Mensajes.empty(); }));
    // A connection that was never made is not called cut.
    EXPECT_EQ(cliente.kit.Mensajes,
              std::vector<std::string>{
                  "Juego en red: No se ha podido establecer la comunicación con el Administrador de la partida. "
                  "Pulse el botón Aceptar para entrar en la Sala de mesas e intentar conectar nuevamente. Pulse el "
                  "botón Cancelar para comenzar una nueva partida en modo local."});
  }
}

TEST_F(ClienteEntregado, TheAdministratorLostBeforeTheStartEndsThePhaseWithNoGame) {
  QTcpServer servidor;
  ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, static_cast<quint16>(base + 4)));
  cliente.kit.CadaPaso = [&] {
    if (!servidor.hasPendingConnections()) return;
    QTcpSocket* s = servidor.nextPendingConnection();
    s->waitForReadyRead(2000);
    s->abort();
  };
  cliente.red.ConectaPartidaEnRed();
  EXPECT_FALSE(f.JuegoEnRed);
  EXPECT_FALSE(f.NuevaPartidaPendiente);
  EXPECT_FALSE(f.EsperandoConexiones);
  // The question comes once the handler has returned.
  ASSERT_TRUE(EsperaQue([&] { return !cliente.kit.Mensajes.empty(); }));
  EXPECT_EQ(cliente.kit.Titulos(), std::vector<std::string>{"Juego en red"});
  // Made, then cut.
  EXPECT_TRUE(Empieza(cliente.kit.Mensajes[0], "Juego en red: Se  ha  cortado  la   comunicación   con   el "
                                               "Administrador de la partida.  Pulse el  botón Aceptar  para "));
}

// --- Boxes and windows inside the phase ----------------------------------------

// A box open inside the phase's wait (the socket-error box, a window the person
// opened) runs its own loop: the limit acts in it at its time, and the seat missing,
// or the administrator, is asked about over the box, not once it has closed.
TEST(PlazoConexion, TheLimitActsAtItsTimeWhateverBoxIsOpenInsideTheWait) {
  for (const bool administrador : {true, false}) {
    SCOPED_TRACE(administrador ? "administrator, a seat that never connects" : "client, nobody listening");
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    Ordenador o(administrador ? 4 : 2);
    o.c.reloj = std::make_unique<RelojReal>();
    auto& f = o.c.flujo;
    if (administrador) {
      EntregaAdministrador(o, base, {0, 3, 1, 3});
      o.red.MargenPrimerMensajeMs = 0;
    } else {
      EntregaCliente(o, base);
    }
    const std::uint64_t plazo = o.c.reloj->Milisegundos() + 300;
    f.PlazoConexionRed = plazo;
    const std::string pregunta = administrador ? "Jugador desconectado" : "Juego en red";
    bool abierta = false, cerrada = false, sobreLaCaja = false;
    std::uint64_t momento = 0;
    o.kit.AlMostrar = [&](const std::string& titulo) {
      if (titulo != pregunta) return;
      sobreLaCaja = abierta && !cerrada;
      momento = o.c.reloj->Milisegundos();
    };
    o.kit.CadaPaso = [&] {
      if (abierta) return;
      // The box, open at the wait's first pass until the question comes over it.
      abierta = true;
      EsperaQue([&] { return !o.kit.Mensajes.empty(); }, 30000);
      cerrada = true;
    };
    o.red.ConectaPartidaEnRed();
    EXPECT_TRUE(EsperaQue([&] { return !o.kit.Mensajes.empty(); }));
    EXPECT_EQ(o.kit.Titulos(), std::vector<std::string>{pregunta});
    EXPECT_TRUE(sobreLaCaja);
    EXPECT_GE(momento, plazo);
    EXPECT_FALSE(f.JuegoEnRed);
    EXPECT_FALSE(f.NuevaPartidaPendiente);
  }
}

// A chat line that comes during a connection phase: from seat 1 while the
// administrator waits for seat 2, who never comes, or relayed to a client while its
// box "Continuar partida anterior" is open. The phase goes on under it (the seat
// missing is asked about at the limit, the start goes out), and the line's window
// stays closed past the phase: it opens once the caller's new game has its first deal
// on this table (the administrator having sent it to seat 1), the network panel shown.
TEST(ChatEnFase, ALineDuringTheConnectionPhaseOpensItsWindowOnceTheGamesFirstDealIsOnTheTable) {
  const std::string registro = ComponeRegistroChat("Oeste", "12:00", "Hola desde la fase");
  for (const bool administrador : {true, false}) {
    SCOPED_TRACE(administrador ? "the administrator's wait" : "the client's box");
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    QTemporaryDir datos;
    Ordenador o(administrador ? 4 : 2, true);
    o.DibujaEnLaMesa();
    auto& f = o.c.flujo;
    f.MensajesRed.assign(51, std::string());
    o.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    const auto lineaGuardada = [&] { return o.Chat().size() == 1; };
    std::unique_ptr<Enchufe> uno;
    std::string recibido;
    // What seat 1 has had from the administrator so far.
    const auto recibidoPorUno = [&] {
      recibido += uno->s.readAll().toStdString();
      return recibido;
    };
    struct Apertura {
      bool enFase, enRed, panel, preguntado, conLinea, repartoEnviado;
      int fichas;
    };
    std::vector<Apertura> aperturas;
    o.red.AlAbrirChat = [&](VentanaMensajesRed& v) {
      aperturas.push_back({o.red.EnFaseConexion(), f.JuegoEnRed, !o.mesa->Pic_BotoneraMensaRed->isHidden(),
                           Contiene(o.kit.Mensajes, "Jugador desconectado"),
                           v.Txt_Recibidos->toPlainText().contains(QStringLiteral("Hola desde la fase")),
                           // Sent before the window opened, it comes while the window is open.
                           administrador && EsperaQue([&] {
                             return recibidoPorUno().find("TRV4612") != std::string::npos;
                           }, 3000),
                           o.c.mesa.FichasEnMano[4]});
      v.close();
      // Enough seen: the game stops here.
      o.c.partida.PartidaEnJuego = false;
    };
    std::unique_ptr<AdministradorAMano> admin;
    std::uint64_t limite = 0, preguntadoA = 0;
    bool enviado = false;
    auto& reloj = static_cast<RelojFijo&>(*o.c.reloj);
    if (administrador) {
      EntregaAdministrador(o, base, {0, 1, 1, 3});
      f.PlazoConexionRed = reloj.Milisegundos() + 5000;
      limite = f.PlazoConexionRed + std::uint64_t(o.red.MargenPrimerMensajeMs);
      // Seat 2 goes to the computer; seat 1 plays in network.
      o.kit.Respuestas = {false};
      o.kit.AlMostrar = [&](const std::string&) {
        if (preguntadoA == 0) preguntadoA = reloj.Milisegundos();
      };
      o.kit.CadaPaso = [&] {
        if (!uno) {
          uno = std::make_unique<Enchufe>(base, base + 1);
        } else if (f.ConectadoRed[1] && !enviado) {
          uno->Envia("TRV4620" + registro + "TRV4604" + Nueves);
          enviado = true;
        } else if (f.RespuestasClientes == 1 && lineaGuardada() && reloj.Milisegundos() < limite) {
          // Seat 1 in and the line stored: the clock reaches the limit.
          reloj.AvanzaMilisegundos(limite - reloj.Milisegundos());
        }
      };
    } else {
      EntregaCliente(o, base);
      f.ContinuarAplazada = true;
      // The first hand's deal and leader come behind the start, and wait for the game.
      admin = std::make_unique<AdministradorAMano>(
          o, base, 1, [] { return Configuracion() + "TRV46021" + RepartoConCuatroDobles(4) + "TRV46014"; });
      o.kit.AlMostrar = [&](const std::string& titulo) {
        if (titulo != "Continuar partida anterior") return;
        // The relay of a line another client typed reaches this one inside its box.
        admin->socket->write(("TRV4620" + registro).c_str());
        EXPECT_TRUE(EsperaQue(lineaGuardada));
      };
    }
    o.red.ConectaPartidaEnRed();
    EXPECT_TRUE(f.JuegoEnRed);
    EXPECT_TRUE(f.NuevaPartidaPendiente);
    EXPECT_TRUE(lineaGuardada());
    if (administrador) {
      EXPECT_EQ(o.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
      EXPECT_EQ(preguntadoA, limite);
      // Seat 1 had the line back, then the start.
      EXPECT_TRUE(EsperaQue([&] { return recibidoPorUno().find("TRV46021") != std::string::npos; }));
      EXPECT_NE(recibido.find("TRV4620"), std::string::npos);
    } else {
      EXPECT_EQ(o.kit.Titulos(), std::vector<std::string>{"Continuar partida anterior"});
    }
    // Past the phase, before the game's start: nothing opens.
    CorreEventos(50);
    ASSERT_TRUE(aperturas.empty());
    // The caller's new game.
    f.NuevaPartidaPendiente = false;
    ComienzaPartida(o.c);
    ASSERT_EQ(aperturas.size(), 1u);
    CorreEventos(20);
    ASSERT_EQ(aperturas.size(), 1u);
    const Apertura& a = aperturas[0];
    EXPECT_FALSE(a.enFase);
    EXPECT_TRUE(a.enRed);
    EXPECT_TRUE(a.panel);
    EXPECT_EQ(a.preguntado, administrador);
    EXPECT_TRUE(a.conLinea);
    EXPECT_EQ(a.repartoEnviado, administrador);
    EXPECT_EQ(a.fichas, 7);
  }
}

// --- Lost connections and errors during a game --------------------------------

// A network game under way between the administrator and the clients of
// `clientes`, whose seats are remote persons; the others are computers.
void EnJuego(prueba::MesaRed& mesa, const std::vector<int>& clientes) {
  Contexto& a = mesa.admin->c;
  prueba::SientaJugadores(a);
  for (std::size_t s = 1; s <= 3; ++s) a.partida.ControlJugador[s] = 2;
  for (int s : clientes) {
    a.partida.ControlJugador[static_cast<std::size_t>(s)] = 3;
    a.flujo.ConectadoRed[static_cast<std::size_t>(s)] = true;
    mesa.cliente[static_cast<std::size_t>(s)]->c.flujo.JuegoEnRed = true;
  }
  a.partida.PartidaEnJuego = true;
  a.flujo.JuegoEnRed = true;
  a.flujo.PuestosRemotos = static_cast<std::int16_t>(clientes.size());
}

// "Cancelar" with remote persons left: the seat goes to the computer, the
// others are told (11), and Continue is offered only when that seat's play or
// decision is the one awaited, whatever the last turn left behind.
TEST(CorteEnJuego, CancelarLeavesTheSeatToTheComputerAndTellsTheOthers) {
  struct Caso {
    const char* nombre;
    std::int16_t esperado;  // the seat whose 05 or 06 is awaited
    std::int16_t turno;     // the seat in turn, maybe left from the previous hand
    bool continuar;
  };
  for (const Caso& k : {Caso{"its play", 2, 2, true}, Caso{"another seat's play", 1, 1, false},
                        Caso{"its decision at the next deal", 2, 3, true}}) {
    SCOPED_TRACE(k.nombre);
    prueba::MesaRed mesa({1, 2});
    EnJuego(mesa, {1, 2});
    Ordenador& admin = *mesa.admin;
    auto& f = admin.c.flujo;
    f.EsperandoRed = true;
    f.PuestoEsperadoRed = k.esperado;
    f.ModoEspera = 2;
    admin.c.mesa.JugadorTurno = k.turno;
    admin.kit.Respuestas = {false};
    mesa.cliente[2]->red.CierraConexionesRed();
    ASSERT_TRUE(EsperaQue([&] { return !admin.kit.Mensajes.empty(); }));
    CorreEventos(20);
    EXPECT_TRUE(Empieza(admin.kit.Mensajes[0], "Jugador desconectado: Se ha cortado la comunicación con Norte .\r\n"));
    EXPECT_EQ(admin.c.partida.ControlJugador[2], 2);
    EXPECT_EQ(f.PuestosRemotos, 1);
    EXPECT_TRUE(f.JuegoEnRed);
    EXPECT_EQ(admin.red.SocketPuesto(2), nullptr);
    EXPECT_EQ(admin.c.headless->Cuenta("DibujaBotonContinuar"), k.continuar ? 1 : 0);
    EXPECT_EQ(f.ModoEspera, k.continuar ? 1 : 2);
    // Seen from seat 1, seat 2 is its seat 1: now played by the administrator's computer.
    EXPECT_TRUE(EsperaQue([&] { return mesa.cliente[1]->c.partida.ControlJugador[1] == 2; }));
  }
}

// At the deal of hand 2 the person who must decide on returning his doubles
// is lost ("Cancelar", another person left): Continue ends the wait for his
// decision, which his seat, the computer's now, makes as computer seats do;
// the other client is told.
TEST(CorteEnJuego, TheReturnedDoublesDeciderLostAtTheSecondDealIsDecidedForByTheComputer) {
  prueba::MesaRed mesa({1, 2});
  EnJuego(mesa, {1, 2});
  Ordenador& admin = *mesa.admin;
  Contexto& a = admin.c;
  auto& f = a.flujo;
  a.partida.NumMano = 2;
  a.partida.JugadorConNDobles = 3;
  // Left by the last turn of hand 1, played by seat 3.
  f.ModoEspera = 2;
  a.mesa.JugadorTurno = 3;
  admin.kit.Respuestas = {false};
  int pasadas = 0;
  bool continuar = false;
  admin.kit.CadaPaso = [&] {
    if (++pasadas == 1) mesa.cliente[2]->red.CierraConexionesRed();
    if (!continuar && a.headless->Cuenta("DibujaBotonContinuar") > 0) {
      // Pressed as a person would: it ends the wait, as the button does.
      continuar = true;
      f.EsperandoContinuar = false;
      f.EsperandoRed = false;
    }
    // No Continue long after the answer: the wait would never end.
    if (pasadas > 2000) f.EsperandoRed = false;
  };
  EXPECT_TRUE(DevolucionFichasRed(a, {0, 0, 5, 0, 0}, 5));
  EXPECT_TRUE(continuar);
  EXPECT_EQ(a.partida.ControlJugador[2], 2);
  EXPECT_EQ(admin.kit.Titulos(), (std::vector<std::string>{"Jugador desconectado", "Opción de devolver fichas"}));
  EXPECT_NE(admin.kit.Mensajes.back().find("ha optado por rechazarlas y repetir el juego."), std::string::npos);
  // The other client learns of the seat's new control (11), then of the return.
  EXPECT_TRUE(EsperaQue([&] { return prueba::TextoCola(mesa.cliente[1]->c) == "051"; }));
  EXPECT_EQ(mesa.cliente[1]->c.partida.ControlJugador[1], 2);
}

// "Cancelar" for the last remote person: network play closes and the game
// goes on here. Closing ends a wait for that seat's play; a Continue that a
// wait of the game was offering (the end of a hand, a computer seat's pause),
// hidden with the network panels, is offered again, or nothing would end it.
TEST(CorteEnJuego, TheLastRemotePersonLostClosesNetworkPlay) {
  for (const bool continuar : {false, true}) {
    SCOPED_TRACE(continuar ? "a Continue offered" : "its play awaited");
    prueba::MesaRed mesa({1}, {}, true);
    EnJuego(mesa, {1});
    Ordenador& admin = *mesa.admin;
    auto& f = admin.c.flujo;
    f.EsperandoRed = !continuar;
    f.EsperandoContinuar = continuar;
    f.ModoEspera = continuar ? 1 : 2;
    admin.mesa->Pic_BotContinuar->setVisible(continuar);
    admin.c.mesa.JugadorTurno = 1;
    admin.kit.Respuestas = {false};
    mesa.cliente[1]->red.CierraConexionesRed();
    ASSERT_TRUE(EsperaQue([&] { return !admin.kit.Mensajes.empty(); }));
    CorreEventos(10);
    EXPECT_EQ(admin.c.partida.ControlJugador[1], 2);
    EXPECT_FALSE(f.JuegoEnRed);
    EXPECT_TRUE(admin.c.partida.PartidaEnJuego);
    EXPECT_EQ(admin.c.headless->Cuenta("DibujaBotonContinuar"), continuar ? 1 : 0);
  }
}

// The administrator holds a change of the rules for the next deal, and network play
// closes through its own path: the last remote person lost, and "Cancelar" (the game
// goes on here) or "Aceptar" (the room). The points take effect at once; the scoring
// system still waits for the next game.
TEST(CorteEnJuego, AChangeHeldOnTheAdministratorTakesEffectAsNetworkPlayCloses) {
  for (const bool aceptar : {false, true}) {
    SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
    prueba::MesaRed mesa({1});
    EnJuego(mesa, {1});
    Ordenador& admin = *mesa.admin;
    Contexto& a = admin.c;
    auto& p = a.partida;
    p.TantosPartida = p.LimitePartida = 100;
    p.SistemaAnotacion = 2;
    p.NumMano = 2;
    p.ResultadosMano[1] = {1, 2, 1, 12};
    a.mesa.ManoEnJuego = true;
    a.mesa.NumJugada = 3;
    // Chosen in a window during the hand, as its exit leaves it.
    ASSERT_TRUE(AbreReglasRetenidas(a));
    p.TantosPartida = 50;
    p.SistemaAnotacion = 1;
    CierraReglasRetenidas(a);
    ASSERT_EQ(p.TantosPartida, 100);
    admin.kit.Respuestas = {aceptar};
    mesa.cliente[1]->red.CierraConexionesRed();
    ASSERT_TRUE(EsperaQue([&] { return !a.flujo.JuegoEnRed; }));
    EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
    EXPECT_EQ(p.TantosPartida, 50);
    EXPECT_EQ(p.LimitePartida, 50);
    EXPECT_EQ(p.SistemaAnotacion, 2);
    ASSERT_TRUE(p.ReglasRetenidas);
    EXPECT_EQ(p.ReglasRetenidas->Despues.SistemaAnotacion, 1);
    EXPECT_EQ(p.ReglasRetenidas->Despues.TantosPartida, p.ReglasRetenidas->Antes.TantosPartida);
  }
}

// "Aceptar" closes every connection (then the room opens): the other clients
// lose theirs; a second seat lost at the same time asks nothing more. The
// administrator's game, its remote seats left with nobody to play them, stops
// there (its table and recovery file kept for the room to resume it).
TEST(CorteEnJuego, AceptarClosesEveryConnection) {
  prueba::MesaRed mesa({1, 2, 3});
  EnJuego(mesa, {1, 2, 3});
  Ordenador& admin = *mesa.admin;
  // The other seat's close is taken in while the first seat's question is up,
  // and its question posted behind it; so is a mark of the test's.
  bool ambas = false;
  bool marca = false;
  admin.kit.AlMostrar = [&](const std::string&) {
    for (int s : {2, 3})
      if (QTcpSocket* socket = admin.red.SocketPuesto(s)) socket->waitForDisconnected(15000);
    ambas = admin.Incidencia("Conexión del puesto 2 cortada") && admin.Incidencia("Conexión del puesto 3 cortada");
    QTimer::singleShot(0, [&] { marca = true; });
  };
  mesa.cliente[2]->red.CierraConexionesRed();
  mesa.cliente[3]->red.CierraConexionesRed();
  ASSERT_TRUE(EsperaQue([&] { return marca; }));
  EXPECT_TRUE(ambas);
  EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
  EXPECT_FALSE(admin.c.flujo.JuegoEnRed);
  EXPECT_FALSE(admin.c.partida.PartidaEnJuego);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(admin.red.SocketPuesto(s), nullptr);
  ASSERT_TRUE(EsperaQue([&] { return !mesa.cliente[1]->kit.Mensajes.empty(); }));
  EXPECT_EQ(mesa.cliente[1]->kit.Titulos(), std::vector<std::string>{"Juego en red"});
  EXPECT_FALSE(mesa.cliente[1]->c.flujo.JuegoEnRed);
}

// The personalisation window takes seats from their persons: nothing is
// asked, the seat goes to the computer and the others are told; with no
// remote person left network play closes.
TEST(CorteEnJuego, AVoluntaryCloseAsksNothing) {
  prueba::MesaRed mesa({1, 2});
  EnJuego(mesa, {1, 2});
  Ordenador& admin = *mesa.admin;
  auto& f = admin.c.flujo;
  // Set around each close, as the window does: it covers that seat alone.
  f.CierreVoluntario = true;
  admin.red.CierraConexionPuesto(2);
  EXPECT_FALSE(f.CierreVoluntario);
  EXPECT_EQ(admin.c.partida.ControlJugador[2], 2);
  EXPECT_TRUE(f.JuegoEnRed);
  EXPECT_TRUE(EsperaQue([&] { return mesa.cliente[1]->c.partida.ControlJugador[1] == 2; }));
  f.CierreVoluntario = true;
  admin.red.CierraConexionPuesto(1);
  f.CierreVoluntario = false;
  CorreEventos(20);
  EXPECT_FALSE(f.JuegoEnRed);
  EXPECT_EQ(admin.c.partida.ControlJugador[1], 2);
  EXPECT_TRUE(admin.kit.Mensajes.empty());
}

TEST(CorteEnJuego, SocketErrorsOnTheAdministrator) {
  prueba::MesaRed mesa({1, 3});
  EnJuego(mesa, {1, 3});
  Ordenador& admin = *mesa.admin;
  admin.kit.Respuestas = {false};
  // Another error: shown with its number and description; nothing else changes.
  emit admin.red.SocketPuesto(1)->errorOccurred(QAbstractSocket::SocketTimeoutError);
  ASSERT_TRUE(EsperaQue([&] { return !admin.kit.Mensajes.empty(); }));
  EXPECT_EQ(admin.kit.Mensajes, std::vector<std::string>{"Administrador de partida en red: Se ha producido el error "
                                                          "10060 = Se ha agotado el tiempo de espera de la conexión."});
  EXPECT_NE(admin.red.SocketPuesto(1), nullptr);
  EXPECT_TRUE(admin.c.flujo.JuegoEnRed);
  // A broken connection (10053): as a close, question included.
  admin.kit.Mensajes.clear();
  emit admin.red.SocketPuesto(3)->errorOccurred(QAbstractSocket::RemoteHostClosedError);
  ASSERT_TRUE(EsperaQue([&] { return !admin.kit.Mensajes.empty(); }));
  EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
  EXPECT_EQ(admin.red.SocketPuesto(3), nullptr);
  EXPECT_EQ(admin.c.partida.ControlJugador[3], 2);
  EXPECT_TRUE(EsperaQue([&] { return !mesa.cliente[3]->kit.Mensajes.empty(); }));
}

TEST(CorteEnJuego, SocketErrorsOnAClient) {
  struct Caso {
    QAbstractSocket::SocketError error;
    std::vector<std::string> mensajes;
    bool direccionEnUso, enRed;
  };
  const std::vector<Caso> casos{
      {QAbstractSocket::ConnectionRefusedError, {}, false, true},
      {QAbstractSocket::AddressInUseError, {}, true, true},
      {QAbstractSocket::SocketTimeoutError,
       {"Error en Cliente de partida en red: Se ha producido el error 10060 = Se ha agotado el tiempo de espera de "
        "la conexión."},
       false, true},
      {QAbstractSocket::RemoteHostClosedError, {}, false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(NumeroErrorRed(k.error));
    prueba::MesaRed mesa({2});
    EnJuego(mesa, {2});
    Ordenador& cliente = *mesa.cliente[2];
    emit cliente.red.SocketCliente()->errorOccurred(k.error);
    // A box is posted; none comes where none is due.
    if (k.enRed && k.mensajes.empty()) {
      CorreEventos(20);
    } else {
      ASSERT_TRUE(EsperaQue([&] { return !cliente.kit.Mensajes.empty(); }));
    }
    EXPECT_EQ(cliente.c.flujo.DireccionEnUso, k.direccionEnUso);
    EXPECT_EQ(cliente.c.flujo.JuegoEnRed, k.enRed);
    if (k.enRed) {
      EXPECT_EQ(cliente.kit.Mensajes, k.mensajes);
    } else {
      // "Aceptar": the room opens.
      EXPECT_EQ(cliente.kit.Titulos(), std::vector<std::string>{"Juego en red"});
    }
  }
}

// --- Rules without sockets ----------------------------------------------------

TEST(ReglasConexion, TheRecoveryFilesIdAndWhenItCountsAsNone) {
  QTemporaryDir datos;
  Contexto c;
  c.ajustes.RutaDatos = datos.path().toStdString() + "/";
  const auto escribe = [&](const std::string& mano, int registros, const std::string& jugada) {
    RegistroFijo general;
    general.PonTexto(1, 12, "202601151030");
    general.PonTexto(193, 3, mano);
    std::string bytes = general.Bytes();
    for (int r = 2; r <= registros; ++r) {
      RegistroFijo m;
      m.PonTexto(6, 2, jugada);
      bytes += m.Bytes();
    }
    std::ofstream(datos.path().toStdString() + "/888888888888.ddt", std::ios::binary) << bytes;
  };
  EXPECT_EQ(IdPartidaRecuperacion(c), "") << "no file";
  escribe("002", 3, "07");
  EXPECT_EQ(IdPartidaRecuperacion(c), "20260115103000207");
  escribe("003", 3, "07");
  EXPECT_EQ(IdPartidaRecuperacion(c), "") << "its hand's record missing";
  for (const char* mano : {"000", "701", "-01", "abc"}) {
    escribe(mano, 3, "07");
    EXPECT_EQ(IdPartidaRecuperacion(c), "") << mano;
  }
}

TEST(ReglasConexion, SeatingFromTheHandOver) {
  Contexto c;
  auto& d = c.flujo.DatosMesaRed;
  d.TipoJug = {0, 3, 2, 4, 0};
  d.NivelJug = {0, 150, 3, 0, 0};
  d.NombreEnMesa = {"", "", "Ñandú", "", "Administra"};
  c.partida.ModoJuego = 1;
  c.partida.FichasPorJugador = 10;
  c.partida.NivelJugador[3] = 33;
  SientaJugadoresRed(c, {false, false, true, false});
  const auto& p = c.partida;
  EXPECT_EQ(p.NombreJugador[1], "Robot O");
  EXPECT_EQ(p.NivelJugador[1], 100);
  EXPECT_EQ(p.NombreJugador[2], "Ñandú    ");
  EXPECT_EQ(p.ControlJugador[2], 2);
  EXPECT_EQ(p.NombreJugador[3], "Inactivo");
  EXPECT_EQ(p.EstadoJugador[3], 2);
  EXPECT_EQ(p.NivelJugador[3], 33);
  EXPECT_EQ(p.NombreJugador[4], "Administr");
  EXPECT_EQ(p.NumJugadores, 3);
  EXPECT_EQ(p.ModoJuego, 2);
  EXPECT_EQ(p.FichasPorJugador, 7);
}

TEST(ReglasConexion, SocketErrorsByNumber) {
  EXPECT_EQ(NumeroErrorRed(QAbstractSocket::ConnectionRefusedError), 10061);
  EXPECT_EQ(NumeroErrorRed(QAbstractSocket::AddressInUseError), 10048);
  EXPECT_EQ(NumeroErrorRed(QAbstractSocket::SocketAddressNotAvailableError), 10048);
  EXPECT_EQ(NumeroErrorRed(QAbstractSocket::RemoteHostClosedError), 10053);
  EXPECT_EQ(TextoErrorRed(QAbstractSocket::HostNotFoundError),
            "Se ha producido el error 11001 = No se encuentra el ordenador indicado.");
  EXPECT_EQ(TextoErrorRed(QAbstractSocket::UnknownSocketError),
            "Se ha producido el error 10099 = Error de comunicación en la red.");
}

}  // namespace
}  // namespace tarvelo
