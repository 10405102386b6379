// The network layer on real sockets on 127.0.0.1: every code crossing a
// loopback relay whole, split and joined; the edge cases of one read; what is
// dropped and logged while the connection and the game go on; what is held for
// a seat that does not read; the relaying of the chat and of a client's
// decision; the ids of adjourned games.
#include <gtest/gtest.h>

#include "engine/campos.h"
#include "engine/cola_red.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/reparto_red.h"
#include "engine/texto1252.h"
#include "network_game/trama_red.h"
#include "table_window/botonera.h"
#include "red_apoyo.h"
#include "tests/engine/cola_prueba.h"
#include "tests/engine/flujo_apoyo.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using prueba::CorreEventos;
using prueba::EsperaQue;
using prueba::MesaRed;
using prueba::Ordenador;
using prueba::Relevo;
using prueba::Configuracion;
using prueba::SientaJugadores;

// A deal of hand n: seat v holds tiles 7(v-1)+1 .. 7v.
std::string Reparto(int n) {
  Contexto a;
  for (int s = 1; s <= 4; ++s) {
    a.partida.EstadoJugador[s] = 1;
    a.mesa.FichasRecibidas[s] = a.mesa.FichasEnMano[s] = 7;
    for (int i = 1; i <= 7; ++i) {
      const auto t = static_cast<std::int16_t>(7 * (s - 1) + i);
      a.mesa.Manos[s][i] = CasillaMano{ValorMayorFicha(t), ValorMenorFicha(t), FichaEnMano};
    }
  }
  a.partida.NumMano = static_cast<std::int16_t>(n);
  ComponeRegistroMano(a);
  return "TRV4612" + a.partida.RegistroMano;
}

std::string Chat(const std::string& nombre, const std::string& texto) {
  RegistroFijo r(214);
  r.PonTexto(1, 9, nombre);
  r.PonTexto(10, 5, "12:30");
  r.PonTexto(15, 200, texto);
  return r.Bytes();
}

// --- Every code, whole, split and byte by byte ------------------------------

struct CasoCodigo {
  const char* nombre;
  bool alCliente;  // from the administrator to the client, else the other way
  std::function<std::string(Contexto& emisor)> mensaje;
  // Holds once the message has come (the receiver's state is reset before each).
  std::function<void(Ordenador& receptor, const std::string& mensaje)> comprueba;
  // The one line it logs, if any.
  std::string incidencia = {};
};

std::vector<CasoCodigo> CasosCodigo() {
  auto enCola = [](const char* entrada, std::int16_t origen) {
    return [=](Ordenador& o, const std::string&) {
      EXPECT_EQ(prueba::TextoCola(o.c), entrada);
      EXPECT_EQ(prueba::OrigenesCola(o.c), std::vector<std::int16_t>{origen});
    };
  };
  return {
      {"Leader", true, [](Contexto&) { return std::string("TRV46013"); }, enCola("013", 0)},
      {"Start", true, [](Contexto&) { return std::string("TRV46021"); }, enCola("021", 0)},
      {"Decision", true, [](Contexto&) { return std::string("TRV46050"); }, enCola("050", 0)},
      {"Play", true, [](Contexto&) { return std::string("TRV460601234"); }, enCola("0601234", 0)},
      // Queued, among the short messages, in the order it came.
      {"Deal", true, [](Contexto&) { return Reparto(3); },
       [](Ordenador& o, const std::string& m) { EXPECT_EQ(prueba::TextoCola(o.c), "12" + m.substr(7)); }},
      {"Configuration", true, [](Contexto& a) { return Configuracion(a); },
       [](Ordenador& o, const std::string&) {
         EXPECT_EQ(o.c.partida.NombreJugador[2], "Oeste");  // seat 1, seen from seat 3
         EXPECT_EQ(o.c.partida.CodigoPartida, "202603031200");
         EXPECT_EQ(o.c.partida.RegistroGeneral, std::string(3730, ' '));
       }},
      {"ChatToClient", true, [](Contexto&) { return "TRV4620" + Chat("Sur", "Hola a todos"); },
       [](Ordenador& o, const std::string& m) { EXPECT_EQ(o.Chat(), std::vector<std::string>{m.substr(7)}); }},
      {"NewGame", true, [](Contexto&) { return std::string("TRV4608"); },
       [](Ordenador& o, const std::string&) {
         EXPECT_TRUE(o.c.flujo.ColaMensajesRed.empty());
         EXPECT_TRUE(o.c.flujo.RepartoRecibido.empty());
         EXPECT_FALSE(o.c.partida.PartidaEnJuego);
       }},
      // Outside a connection phase an id is not counted: it is logged whole,
      // and its control bytes escaped.
      {"Id", false, [](Contexto&) { return std::string("TRV460420260115103000201"); },
       [](Ordenador& o, const std::string&) {
         EXPECT_EQ(o.c.flujo.RespuestasClientes, 0);
         EXPECT_FALSE(o.red.Incidencias().empty());
       },
       "Respuesta del puesto 3 fuera de la fase de conexión, descartada: 20260115103000201"},
      {"IdWithControlBytes", false, [](Contexto&) { return std::string("TRV4604202601\r\nFalso:\x1b" "03"); },
       [](Ordenador& o, const std::string&) { EXPECT_FALSE(o.red.Incidencias().empty()); },
       "Respuesta del puesto 3 fuera de la fase de conexión, descartada: 202601\\x0D\\x0AFalso:\\x1B03"},
      {"DecisionToAdministrator", false, [](Contexto&) { return std::string("TRV46051"); }, enCola("051", 3)},
      {"PlayToAdministrator", false, [](Contexto&) { return std::string("TRV460612345"); }, enCola("0612345", 3)},
      {"ChatToAdministrator", false, [](Contexto&) { return "TRV4620" + Chat("Este", "Buenas"); },
       [](Ordenador& o, const std::string& m) { EXPECT_EQ(o.Chat(), std::vector<std::string>{m.substr(7)}); }},
  };
}

TEST(RedSockets, EveryCodeCrossesWholeSplitOrByteByByte) {
  for (const CasoCodigo& k : CasosCodigo()) {
    MesaRed mesa({3}, {3});
    Ordenador& admin = *mesa.admin;
    Ordenador& cliente = *mesa.cliente[3];
    Ordenador& receptor = k.alCliente ? cliente : admin;
    Relevo& relevo = *mesa.relevos[3];
    const auto sentido = k.alCliente ? Relevo::Vuelta : Relevo::Ida;
    SientaJugadores(admin.c);
    const std::string m = k.mensaje(admin.c);
    // Whole, cut after each part of the header and in the middle, and (when
    // short) one byte at a time.
    std::vector<std::vector<int>> cortes = {{}, {1}, {5}, {6}, {7}, {8}, {static_cast<int>(m.size()) / 2}};
    if (m.size() <= 25) cortes.push_back(std::vector<int>(m.size(), 1));
    for (const auto& trozos : cortes) {
      SCOPED_TRACE(std::string(k.nombre) + " in " + std::to_string(trozos.size() + 1) + " pieces, the first " +
                   std::to_string(trozos.empty() ? m.size() : static_cast<std::size_t>(trozos[0])) + " bytes");
      VaciaColaRed(receptor.c);
      receptor.c.flujo.RepartoRecibido.clear();
      receptor.c.flujo.RespuestasClientes = 0;
      receptor.c.flujo.IdPartidaCliente = {};
      receptor.c.partida.PartidaEnJuego = true;
      receptor.c.partida.CodigoPartida = "000000000000";
      receptor.c.flujo.MensajesRed.clear();
      relevo.Retiene[sentido] = true;
      if (k.alCliente) admin.red.EnviaACliente(3, m);
      else cliente.red.EnviaAlAdministrador(m);
      ASSERT_TRUE(relevo.EsperaRetenidos(sentido, static_cast<int>(m.size())));
      relevo.Suelta(sentido, trozos);
      EsperaQue([&] { return prueba::Cumple([&] { k.comprueba(receptor, m); }); });
      k.comprueba(receptor, m);
      if (k.incidencia.empty()) {
        EXPECT_TRUE(receptor.red.Incidencias().empty());
      } else {
        EXPECT_EQ(receptor.red.Incidencias(), std::vector<std::string>{k.incidencia});
      }
      receptor.red.OlvidaIncidencias();
    }
  }
}

// --- One read holding several messages ---------------------------------------

// The administrator's messages to the client of seat 2, held by its relay and
// let go joined in one write.
void EnviaJuntosAlCliente(Ordenador& admin, Relevo& relevo, const std::vector<std::string>& mensajes) {
  std::size_t total = 0;
  for (const auto& m : mensajes) {
    admin.red.EnviaACliente(2, m);
    total += m.size();
  }
  ASSERT_TRUE(relevo.EsperaRetenidos(Relevo::Vuelta, static_cast<int>(total)));
  relevo.Suelta(Relevo::Vuelta);
}

class UnaLectura : public ::testing::Test {
 protected:
  UnaLectura() : mesa({2}, {2}), admin(*mesa.admin), cliente(*mesa.cliente[2]), relevo(*mesa.relevos[2]) {
    SientaJugadores(admin.c);
    relevo.Retiene[Relevo::Vuelta] = true;
  }
  // The administrator's messages, joined in one write.
  void EnviaJuntos(const std::vector<std::string>& mensajes) { EnviaJuntosAlCliente(admin, relevo, mensajes); }
  MesaRed mesa;
  Ordenador& admin;
  Ordenador& cliente;
  Relevo& relevo;
};

TEST_F(UnaLectura, ConfigurationThenTheStart) {
  EnviaJuntos({Configuracion(admin.c), "TRV46021"});
  ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(cliente.c) == "021"; }));
  EXPECT_EQ(cliente.c.partida.NombreJugador[4], "Norte");
}

TEST_F(UnaLectura, APlayWaitsBehindADecision) {
  cliente.c.partida.PartidaEnJuego = true;
  cliente.c.partida.NombreJugador[1] = "Este";
  EnviaJuntos({"TRV46050", "TRV460601234"});
  ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(cliente.c) == "050" "0601234"; }));
  // The decision wait takes the decision; the play stays at the head.
  EXPECT_FALSE(DevolucionFichasRed(cliente.c, {0, 5, 0, 0, 0}, 5));
  EXPECT_EQ(prueba::TextoCola(cliente.c), "0601234");
}

// A new game, its configuration and its deal in one read, while the client
// waits for the deal of the game they replace: that wait gives up, and the new
// game takes the new deal, under the administrator's game code.
TEST_F(UnaLectura, NewGameConfigurationAndDealReplaceTheGameWaitingForItsDeal) {
  Contexto& c = cliente.c;
  c.flujo.JuegoEnRed = true;
  SientaJugadores(c, "202601010000");
  c.partida.PartidaEnJuego = true;
  c.partida.NumMano = 2;
  RecibeMensajeRed(c, 0, "TRV46013");  // the old hand's leader, come early
  const std::string reparto = Reparto(1);
  bool enviado = false;
  bool repartoNuevo = false;
  std::string codigo;
  std::int16_t ficha = 0;
  cliente.kit.CadaPaso = [&] {
    if (!enviado) {
      enviado = true;
      EnviaJuntos({"TRV4608", Configuracion(admin.c), reparto});
      // Read before the wait looks at its queue again, or it would drop the early leader itself.
      EXPECT_TRUE(EsperaQue([&] { return prueba::TextoCola(c) != "013"; }));
      return;
    }
    // The new game, once dealt, waits for its leader: enough.
    if (!repartoNuevo && c.partida.NumMano == 1 && c.partida.RegistroMano == reparto.substr(7) &&
        c.mesa.JugadorSalida == 0) {
      repartoNuevo = true;
      codigo = c.partida.CodigoPartida;
      ficha = NumeroDeFicha(c.mesa.Manos[4][1].PintaA, c.mesa.Manos[4][1].PintaB);
      c.partida.PartidaEnJuego = false;
    }
  };
  EXPECT_FALSE(EsperaRepartoRed(c));
  ASSERT_TRUE(EsperaQue([&] { return repartoNuevo; }));
  EXPECT_EQ(codigo, "202603031200");
  EXPECT_EQ(c.partida.NombreJugador[4], "Norte");
  EXPECT_EQ(ficha, 8);  // seat 2 sits at the bottom: its tiles are 8 to 14
  EXPECT_TRUE(cliente.red.Incidencias().empty());
}

// A new game comes while plays of the game it replaces wait in the client's queue,
// two configurations among them: the queue is emptied, and the last configuration,
// sent just before the new game, is held for that game's first deal.
TEST_F(UnaLectura, ANewGameKeepsTheLastConfigurationOfTheQueueItEmpties) {
  Contexto& c = cliente.c;
  SientaJugadores(c, "202601010000");
  c.partida.PartidaEnJuego = true;
  c.partida.NumMano = 2;
  RecibeMensajeRed(c, 0, "TRV460601234");
  admin.c.partida.JugadorConNDobles = 2;
  const std::string primera = Configuracion(admin.c);
  admin.c.partida.JugadorConNDobles = 3;
  const std::string ultima = Configuracion(admin.c);
  EnviaJuntos({primera, "TRV460602345", ultima, "TRV460603456"});
  ASSERT_TRUE(EsperaQue([&] { return c.flujo.ColaMensajesRed.size() == 5; }));
  EnviaJuntos({"TRV4608"});
  ASSERT_TRUE(EsperaQue([&] { return c.flujo.ColaMensajesRed.empty(); }));
  EXPECT_EQ(c.flujo.ConfiguracionRetenida, ultima.substr(7));
  // The rules wait for the deal; the players came with it.
  EXPECT_NE(c.partida.JugadorConNDobles, 3);
  EXPECT_EQ(c.partida.NombreJugador[4], "Norte");
}

// Network play closing drops what a client held for its next deal: the rules it
// brings are the administrator's, for a game no longer played here.
TEST_F(UnaLectura, NetworkPlayClosingDropsTheClientsHeldConfiguration) {
  Contexto& c = cliente.c;
  c.partida.PartidaEnJuego = true;
  c.flujo.JuegoEnRed = true;
  admin.c.partida.JugadorConNDobles = 3;
  EnviaJuntos({Configuracion(admin.c)});
  ASSERT_TRUE(EsperaQue([&] { return !c.flujo.ConfiguracionRetenida.empty(); }));
  cliente.red.CierraConexionesRed();
  EXPECT_TRUE(c.flujo.ConfiguracionRetenida.empty());
}

// --- Dropped and logged, the connection going on ----------------------------

TEST(RedSockets, TheAdministratorDropsWhatOnlyClientsReceive) {
  MesaRed mesa({1});
  Ordenador& admin = *mesa.admin;
  Ordenador& cliente = *mesa.cliente[1];
  const std::vector<std::string> ajenos = {"sin prefijo", "TRV4608", "TRV4611" + std::string(3730, ' '),
                                           Reparto(1), "TRV46013", "TRV46021", "TRV4699x"};
  // Each in a read of its own: sent once the one before was taken.
  for (const auto& m : ajenos) {
    const std::size_t antes = admin.red.Incidencias().size();
    cliente.red.EnviaAlAdministrador(m);
    ASSERT_TRUE(EsperaQue([&] { return admin.red.Incidencias().size() > antes; })) << m;
  }
  cliente.red.EnviaAlAdministrador("TRV460601234");
  ASSERT_TRUE(EsperaQue([&] { return !admin.c.flujo.ColaMensajesRed.empty(); }));
  EXPECT_EQ(prueba::TextoCola(admin.c), "0601234");
  EXPECT_EQ(prueba::OrigenesCola(admin.c), std::vector<std::int16_t>{1});
  EXPECT_TRUE(admin.c.flujo.RepartoRecibido.empty());
  EXPECT_TRUE(admin.Incidencia("Datos sin el prefijo TRV46, descartados: sin prefijo (del puesto 1)"));
  for (const char* codigo : {"08", "11", "12", "01", "02", "99"})
    EXPECT_TRUE(admin.Incidencia(std::string("Mensaje de código ") + codigo + " no admitido aquí")) << codigo;
}

TEST(RedSockets, AClientDropsWhatOnlyTheAdministratorReceives) {
  MesaRed mesa({2});
  Ordenador& admin = *mesa.admin;
  Ordenador& cliente = *mesa.cliente[2];
  admin.red.EnviaACliente(2, "TRV4604" + std::string(17, '9'));
  CorreEventos(15);
  admin.red.EnviaACliente(2, "TRV46014");
  ASSERT_TRUE(EsperaQue([&] { return !cliente.c.flujo.ColaMensajesRed.empty(); }));
  EXPECT_EQ(prueba::TextoCola(cliente.c), "014");
  EXPECT_TRUE(cliente.Incidencia("Mensaje de código 04 no admitido aquí"));
}

TEST(RedSockets, ABadConfigurationIsLoggedAndReportedOnceAndTheNextOneRepairsIt) {
  MesaRed mesa({1});
  Ordenador& admin = *mesa.admin;
  Ordenador& cliente = *mesa.cliente[1];
  cliente.c.flujo.JuegoEnRed = true;
  SientaJugadores(admin.c);
  std::string mala = Configuracion(admin.c);
  mala.replace(7 + 44 + 9 - 1, 3, "999");  // seat 2's level
  const std::string antes = cliente.c.partida.CodigoPartida;
  admin.red.EnviaACliente(1, mala);
  admin.red.EnviaACliente(1, mala);
  const auto malas = [&] {
    return std::count(cliente.red.Incidencias().begin(), cliente.red.Incidencias().end(),
                      "Configuración recibida no válida, no aplicada");
  };
  ASSERT_TRUE(EsperaQue([&] { return malas() == 2 && !cliente.kit.Mensajes.empty(); }));
  // Told once: nothing more comes.
  CorreEventos(30);
  EXPECT_EQ(cliente.c.partida.CodigoPartida, antes);
  EXPECT_EQ(malas(), 2);
  ASSERT_EQ(cliente.kit.Mensajes.size(), 1u);
  EXPECT_EQ(cliente.kit.Mensajes[0].rfind("Juego en red: La configuración de la partida recibida", 0), 0u);
  admin.red.EnviaACliente(1, Configuracion(admin.c));
  ASSERT_TRUE(EsperaQue([&] { return cliente.c.partida.CodigoPartida == "202603031200"; }));
  EXPECT_EQ(cliente.c.partida.NombreJugador[4], "Oeste");
  EXPECT_EQ(cliente.kit.Mensajes.size(), 1u);
}

// --- A seat that does not read -------------------------------------------------

// Clients 1 and 2 read; seat 3 is a peer that never does. The administrator's
// limits are made small.
class SinLeer : public ::testing::Test {
 protected:
  SinLeer() : mesa({1, 2}), admin(*mesa.admin), sordo(mesa.ConectaSinLeer(3)) {
    SientaJugadores(admin.c);
    admin.red.LimiteChatRed = 4096;
    admin.red.LimiteEnvioRed = 32 * 1024;
  }
  // Everything seat 3 was sent, framed as a client frames it, once it reads:
  // up to a chat line from seat 2 (`ultima`, relayed as Norte's) that goes out
  // only once nothing is held for seat 3 any more, so that it queues behind
  // every byte the administrator had for it.
  std::vector<std::string> LeeSordo(const std::string& ultima) {
    sordo.setReadBufferSize(0);
    std::string leido;
    const bool vacio = EsperaQue([&] {
      leido += sordo.readAll().toStdString();
      return admin.red.RetenidoPuesto(3) == 0;
    });
    EXPECT_TRUE(vacio) << "still held for seat 3: " << admin.red.RetenidoPuesto(3) << " bytes";
    mesa.cliente[2]->red.EnviaAlAdministrador("TRV4620" + ultima);
    const bool hastaElUltimo = EsperaQue([&] {
      leido += sordo.readAll().toStdString();
      return leido.find(ultima) != std::string::npos;
    });
    EXPECT_TRUE(hastaElUltimo) << "seat 3 never got the line sent once nothing was held for it: " << leido.size()
                               << " bytes read";
    TramaRed trama;
    std::vector<std::string> malas;
    auto mensajes = trama.Agrega(2, leido, malas);
    EXPECT_TRUE(malas.empty());
    return mensajes;
  }
  MesaRed mesa;
  Ordenador& admin;
  QTcpSocket& sordo;
};

// The number N of a chat line "... N", 0 for a message of the game.
int NumeroDeLinea(const std::string& m) {
  if (m.rfind("TRV4620", 0) != 0) return 0;
  const std::string texto = RecortaBlancos(m.substr(7 + 14));
  return std::atoi(texto.c_str() + texto.rfind(' ') + 1);
}

TEST_F(SinLeer, ChatToItIsDroppedWhileItsGameMessagesAndEveryOtherSeatsGoOn) {
  Ordenador& uno = *mesa.cliente[1];
  Ordenador& dos = *mesa.cliente[2];
  const int total = 3000;
  qint64 maximo = 0;
  std::string ultima;
  // Client 1 floods, a hundred lines at a time, each batch relayed before the next.
  for (int n = 1; n <= total;) {
    for (int i = 0; i < 100; ++i, ++n) {
      ultima = Chat("Oeste", "Línea " + std::to_string(n));
      uno.red.EnviaAlAdministrador("TRV4620" + ultima);
    }
    ASSERT_TRUE(EsperaQue([&] { return !admin.Chat().empty() && admin.Chat().back() == ultima; })) << n;
    maximo = std::max(maximo, admin.red.RetenidoPuesto(3));
  }
  ASSERT_LE(maximo, admin.red.LimiteChatRed + 2 * 221);
  // The seats that read get every line, each over its own socket: one may have it
  // before the other has read it.
  for (Ordenador* o : {&uno, &dos})
    ASSERT_TRUE(EsperaQue([&] { return !o->Chat().empty() && o->Chat().back() == ultima; })) << o->puesto;
  const auto descartes = std::count_if(admin.red.Incidencias().begin(), admin.red.Incidencias().end(),
                                       [](const std::string& i) { return i.rfind("Chat al puesto 3 descartado", 0) == 0; });
  // The lines waiting apart for seat 3, behind what its socket holds.
  const qint64 apartadas = (admin.red.RetenidoPuesto(3) - admin.red.SocketPuesto(3)->bytesToWrite()) / 221;
  EXPECT_GT(apartadas, 0);
  // Game messages are never dropped: they reach every seat, seat 3 too, ahead
  // of any chat still waiting for it.
  const std::vector<std::string> juego = {"TRV46013", Reparto(2), "TRV460601234"};
  for (const auto& m : juego) admin.red.EnviaATodos(m);
  const std::string cola = "013" "12" + Reparto(2).substr(7) + "0601234";
  ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(uno.c) == cola && prueba::TextoCola(dos.c) == cola; }));

  // Seat 3 reads up. Whatever the administrator did not drop reaches it once and
  // in order, the game messages ahead of the lines that waited apart, and the
  // next line after all of it.
  const std::string otra = Chat("Norte", "¿Seguís ahí?");
  const std::vector<std::string> recibidos = LeeSordo(otra);
  ASSERT_FALSE(recibidos.empty());
  EXPECT_EQ(recibidos.back(), "TRV4620" + otra);
  std::vector<std::string> deJuego;
  std::vector<int> lineas;  // in the order they came
  std::size_t antesDelJuego = 0;  // lines that came before the first game message
  for (std::size_t i = 0; i + 1 < recibidos.size(); ++i) {
    const int n = NumeroDeLinea(recibidos[i]);
    if (n == 0) {
      if (deJuego.empty()) antesDelJuego = lineas.size();
      deJuego.push_back(recibidos[i]);
    } else {
      lineas.push_back(n);
    }
  }
  EXPECT_EQ(deJuego, juego);
  EXPECT_TRUE(std::is_sorted(lineas.begin(), lineas.end()) &&
              std::adjacent_find(lineas.begin(), lineas.end()) == lineas.end())
      << "lines out of order or twice";
  // The lines that waited apart are the last that came, behind the first game message.
  EXPECT_LE(static_cast<qint64>(antesDelJuego) + apartadas, static_cast<qint64>(lineas.size()))
      << apartadas << " lines waited apart; " << antesDelJuego << " of " << lineas.size()
      << " came before the game messages";
  // One line logged for each run of lines dropped: the gaps between those that came.
  int tandas = 0;
  for (std::size_t i = 0; i <= lineas.size(); ++i) {
    const int desde = i == 0 ? 1 : lineas[i - 1] + 1;
    const int hasta = i == lineas.size() ? total + 1 : lineas[i];
    tandas += hasta > desde ? 1 : 0;
  }
  EXPECT_FALSE(lineas.empty());
  EXPECT_GE(tandas, 1);
  EXPECT_EQ(descartes, tandas);
}

TEST_F(SinLeer, ASeatWhoseGameMessagesPileUpIsLostAndTheOthersGoOn) {
  admin.kit.Respuestas = {false};  // "Cancelar": the seat is left to the computer
  qint64 maximo = 0;
  int repartos = 0;
  while (admin.red.SocketPuesto(3) && repartos < 400) {
    admin.red.EnviaACliente(3, Reparto(1 + repartos++ % 99));
    maximo = std::max(maximo, admin.red.RetenidoPuesto(3));
  }
  ASSERT_EQ(admin.red.SocketPuesto(3), nullptr) << repartos << " deals sent, " << maximo << " bytes held";
  EXPECT_LE(maximo, admin.red.LimiteEnvioRed + static_cast<qint64>(Reparto(1).size()) + 221);
  EXPECT_TRUE(admin.Incidencia("El puesto 3 no lee lo que se le envía: "));
  EXPECT_TRUE(admin.Incidencia("Conexión del puesto 3 cortada"));
  // The usual question for a lost seat; the others hear that seat 3 is now the computer's.
  ASSERT_TRUE(EsperaQue([&] { return admin.c.partida.ControlJugador[3] == 2; }));
  EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
  for (int s = 1; s <= 2; ++s) {
    Contexto& c = mesa.cliente[s]->c;
    EXPECT_TRUE(EsperaQue([&] { return c.partida.ControlJugador[JugadorLocalDeRed(c, 3)] == 2; })) << s;
  }
  // The socket of the lost seat is closed.
  EXPECT_TRUE(EsperaQue([&] {
    sordo.setReadBufferSize(0);
    sordo.readAll();
    return sordo.state() == QAbstractSocket::UnconnectedState;
  }));
}

// --- A seat that sends without pause -------------------------------------------

// A peer at seat 3 writes 4 MB in one go, bytes no message begins with, then a
// play. The administrator takes them from its socket 64 KiB at most at a time
// (what the kernel holds beyond that waits there, not in this program), drops
// them, and the play that follows is queued.
TEST(RedSockets, MegabytesSentAtOnceAreTakenInPiecesOfAtMost64KiB) {
  Ordenador admin(4);
  QTcpServer servidor;
  ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
  QTcpSocket emisor;
  emisor.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
  ASSERT_TRUE(EsperaQue([&] { return servidor.hasPendingConnections(); }));
  QTcpSocket* socket = servidor.nextPendingConnection();
  ASSERT_TRUE(EsperaQue([&] { return emisor.state() == QAbstractSocket::ConnectedState; }));
  // Connected before the administrator's own handler, so it sees each read as it comes.
  qint64 mayor = 0;
  int lecturas = 0;
  QObject::connect(socket, &QTcpSocket::readyRead, [&] {
    mayor = std::max(mayor, socket->bytesAvailable());
    ++lecturas;
  });
  admin.red.PonSocketPuesto(3, socket);
  const qint64 total = 4 * 1024 * 1024;
  emisor.write(QByteArray(total, 'x'));
  emisor.write("TRV460612345");
  ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(admin.c) == "0612345"; }, 60000))
      << lecturas << " reads, the largest " << mayor << " bytes";
  EXPECT_EQ(prueba::OrigenesCola(admin.c), std::vector<std::int16_t>{3});
  EXPECT_LE(mayor, 64 * 1024);
  EXPECT_GE(lecturas, static_cast<int>(total / (64 * 1024)));
  EXPECT_TRUE(admin.Incidencia("Datos sin el prefijo TRV46, descartados: xxxxxxxx"));
  EXPECT_EQ(admin.red.SocketPuesto(3), socket);
}

// --- A new game and the plays of the game it replaces ---------------------------

// A client that said at its connection that it marks new games has what it sent
// before its mark dropped; a client of an earlier build never marks one, and
// its plays are taken as before (only the queue is emptied at the 08), so that
// the two builds still play together.
TEST(RedSockets, OnlyAClientThatMarksNewGamesHasThePlaysOfTheGameReplacedDropped) {
  for (const bool marca : {true, false}) {
    SCOPED_TRACE(marca ? "a client that marks new games" : "a client of an earlier build");
    Ordenador admin(4);
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
    ASSERT_TRUE(EsperaQue([&] { return servidor.hasPendingConnections(); }));
    admin.red.PonSocketPuesto(2, servidor.nextPendingConnection());
    ASSERT_TRUE(EsperaQue([&] { return cliente.state() == QAbstractSocket::ConnectedState; }));
    const QByteArray laMarca = QByteArray("TRV4604") + QByteArray(MarcaNuevaPartidaRed.data(), 17);
    if (marca) {
      cliente.write(laMarca);
      ASSERT_TRUE(EsperaQue([&] { return admin.red.MarcaNuevasPuesto(2); }));
    }
    cliente.write("TRV460605542");  // seat 2's play of the game on the table
    ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(admin.c) == "0605542"; }));
    admin.red.EnviaATodos("TRV4608");
    EXPECT_EQ(prueba::TextoCola(admin.c), "");
    // Sent before the client saw the 08, then what it sends on seeing it.
    cliente.write("TRV460605543");
    if (marca) cliente.write(laMarca);
    cliente.write("TRV460601123");
    ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(admin.c).ends_with("0601123"); }))
        << prueba::TextoCola(admin.c);
    EXPECT_EQ(prueba::TextoCola(admin.c), marca ? "0601123" : "06055430601123");
    EXPECT_EQ(admin.red.MarcaNuevasPuesto(2), marca);
  }
}

// --- Relaying ---------------------------------------------------------------

TEST(RedSockets, AChatLineReachesEveryClientUnderTheSendersSeatName) {
  MesaRed mesa({1, 2, 3});
  Ordenador& admin = *mesa.admin;
  SientaJugadores(admin.c);
  const std::string enviado = Chat("Impostor", "¿Jugamos otra?");
  mesa.cliente[2]->red.EnviaAlAdministrador("TRV4620" + enviado);
  const std::string relevado = Chat("Norte", "¿Jugamos otra?");
  // Once relayed, another seat's line: each client has everything relayed
  // before it once that one is there.
  ASSERT_TRUE(EsperaQue([&] { return !admin.Chat().empty(); }));
  const std::string otra = Chat("Este", "Sí");
  mesa.cliente[3]->red.EnviaAlAdministrador("TRV4620" + otra);
  ASSERT_TRUE(EsperaQue([&] {
    for (int s = 1; s <= 3; ++s)
      if (mesa.cliente[s]->Chat().empty() || mesa.cliente[s]->Chat().back() != otra) return false;
    return true;
  }));
  const std::vector<std::string> ambas = {relevado, otra};
  EXPECT_EQ(admin.Chat(), ambas);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(mesa.cliente[s]->Chat(), ambas) << s;
}

TEST(RedSockets, AClientsDecisionReachesTheOthersOnlyAfterTheAdministratorTookIt) {
  MesaRed mesa({1, 2, 3});
  Ordenador& admin = *mesa.admin;
  Contexto& a = admin.c;
  SientaJugadores(a);
  a.flujo.JuegoEnRed = true;
  a.partida.PartidaEnJuego = true;
  for (int s = 1; s <= 3; ++s) mesa.cliente[s]->c.partida.PartidaEnJuego = true;
  // Whether a chat line has reached the client of seat s last.
  const auto ultimaLinea = [&](int s, const std::string& linea) {
    const auto chat = mesa.cliente[s]->Chat();
    return !chat.empty() && chat.back() == linea;
  };
  bool enviado = false;
  bool comprobado = false;
  bool enColaSinRelevo = false;
  admin.kit.CadaPaso = [&] {
    if (!enviado) {
      enviado = true;
      mesa.cliente[2]->red.EnviaAlAdministrador("TRV46051");
    }
    if (!comprobado && prueba::TextoCola(a) == "051") {
      // Not taken yet: a line sent to the others now comes behind the decision,
      // had it been relayed as it came.
      comprobado = true;
      const std::string espera = Chat("Sur", "Un momento");
      for (int s : {1, 3}) admin.red.EnviaACliente(static_cast<std::int16_t>(s), "TRV4620" + espera);
      enColaSinRelevo = EsperaQue([&] { return ultimaLinea(1, espera) && ultimaLinea(3, espera); }) &&
                        mesa.cliente[1]->c.flujo.ColaMensajesRed.empty() &&
                        mesa.cliente[3]->c.flujo.ColaMensajesRed.empty();
    }
  };
  EXPECT_TRUE(DevolucionFichasRed(a, {0, 0, 4, 0, 0}, 4));
  EXPECT_TRUE(comprobado);
  EXPECT_TRUE(enColaSinRelevo);
  ASSERT_TRUE(EsperaQue([&] {
    return prueba::TextoCola(mesa.cliente[1]->c) == "051" && prueba::TextoCola(mesa.cliente[3]->c) == "051";
  }));
  // Nor back to the seat it came from: a line sent to it since comes behind it.
  const std::string sigue = Chat("Sur", "Sigamos");
  admin.red.EnviaACliente(2, "TRV4620" + sigue);
  ASSERT_TRUE(EsperaQue([&] { return ultimaLinea(2, sigue); }));
  EXPECT_TRUE(mesa.cliente[2]->c.flujo.ColaMensajesRed.empty());
}

// --- A new game from the administrator ----------------------------------------

// The administrator's game against a client at seat 2: its person at seat 4,
// its computers at seats 1 and 3, and no hand that ends the game.
void SientaContraPuestoDos(Contexto& a) {
  SientaJugadores(a);
  a.partida.ControlJugador[1] = a.partida.ControlJugador[3] = 2;
  a.partida.TantosPartida = a.partida.LimitePartida = 995;
  CalculaValoresDerivados(a);
}

// The play the turn chose for the seat in turn (its pips as laid, and the
// end), as message 06.
std::string JugadaElegida(const EstadoMesa& m) {
  std::string jugada = "TRV4606";
  jugada += static_cast<char>('0' + m.NumJugada / 10);
  jugada += static_cast<char>('0' + m.NumJugada % 10);
  for (std::int16_t v : {m.PintaJugada1, m.PintaJugada2, m.LadoElegido}) jugada += static_cast<char>('0' + v);
  return jugada;
}

// The administrator presses button 1 during a network game while a play of
// the client at seat 2 for the game replaced is queued here, or still on its
// way (its relay holds it, and what the client sends after it, until the 08
// has gone out and the client has answered it). The new game's waits never
// see that play, and the new game takes for seat 2 exactly the plays the
// client sends for it. Seats 1 and 3 are the administrator's computers; the
// test plays seat 2 as its client would, the engine's choice for the seat
// sent at each wait for it; the new game stops once its first hand ends.
TEST(NuevaPartidaRed, APlayOfTheGameReplacedNeverReachesTheNewGame) {
  for (const bool enCamino : {false, true}) {
    SCOPED_TRACE(enCamino ? "held on its way until after the 08" : "queued at the administrator");
    prueba::CarpetaDatos carpeta;
    MesaRed mesa({2}, {2}, true);
    Ordenador& admin = *mesa.admin;
    Ordenador& cliente = *mesa.cliente[2];
    Relevo& relevo = *mesa.relevos[2];
    Contexto& a = admin.c;
    SientaContraPuestoDos(a);
    a.ajustes.RutaDatos = carpeta.Texto();
    a.headless->AlElegirJugada = prueba::JugadorSencillo;
    a.flujo.JuegoEnRed = true;
    a.partida.PartidaEnJuego = true;
    // Seat 2's play 5 of the game on the table.
    const std::string vieja = "0605542";
    relevo.Retiene[Relevo::Ida] = enCamino;
    cliente.red.EnviaAlAdministrador("TRV46" + vieja);
    if (enCamino) {
      ASSERT_TRUE(relevo.EsperaRetenidos(Relevo::Ida, 12));
    } else {
      ASSERT_TRUE(EsperaQue([&] { return prueba::TextoCola(a) == vieja; }));
    }

    bool vista = false;
    bool marca = false;
    std::map<int, int> enviadas;  // seat 2's plays sent: play number, tile
    std::map<int, int> tomadas;   // and as the new game recorded them
    admin.kit.CadaPaso = [&] {
      auto& f = a.flujo;
      auto& m = a.mesa;
      for (std::size_t i = 0; i < f.ColaMensajesRed.size(); ++i)
        vista = vista || f.ColaMensajesRed[i].codigo + f.ColaMensajesRed[i].dato == vieja;
      // The client has seen the 08 once the new deal, sent after it, is in
      // its queue; what it sent on seeing it follows the old play.
      bool repartida = false;
      const auto& recibidas = cliente.c.flujo.ColaMensajesRed;
      for (std::size_t i = 0; i < recibidas.size(); ++i) repartida = repartida || recibidas[i].codigo == "12";
      if (relevo.Retiene[Relevo::Ida] && repartida) {
        const std::string respuesta = "TRV46" + vieja + "TRV4604" + std::string(MarcaNuevaPartidaRed);
        EXPECT_TRUE(EsperaQue(
            [&] { return relevo.Retenido[Relevo::Ida].size() >= static_cast<int>(respuesta.size()); }, 5000))
            << "the relay never held seat 2's old play followed by its mark for the 08 (" << respuesta.size()
            << " bytes); it holds \"" << relevo.Retenido[Relevo::Ida].toStdString() << "\"";
        marca = relevo.Retenido[Relevo::Ida].toStdString() == respuesta;
        relevo.Retiene[Relevo::Ida] = false;
        relevo.Suelta(Relevo::Ida);
      }
      f.EsperandoContinuar = false;
      // The client plays the new game only once it has read it, and its answer to
      // the 08 has gone on: a play sent before would be dropped as the old game's.
      if (f.EsperandoRed && m.ManoEnJuego && f.PuestoEsperadoRed == 2 && m.JugadorTurno == 2 &&
          repartida && !relevo.Retiene[Relevo::Ida] && enviadas.count(m.NumJugada) == 0) {
        enviadas[m.NumJugada] = NumeroDeFicha(m.PintaJugada1, m.PintaJugada2);
        cliente.red.EnviaAlAdministrador(JugadaElegida(m));
      }
    };
    admin.kit.AlMostrar = [&](const std::string& titulo) {
      if (titulo != "Final de este juego" && titulo != "C i e r r e") return;
      const auto& m = a.mesa;
      for (int j = 1; j <= m.NumJugada && j < static_cast<int>(m.Jugadas.size()); ++j) {
        const RegJugada& r = m.Jugadas[static_cast<std::size_t>(j)];
        if (r.Jugador == 2 && (r.Accion == 1 || r.Accion == 2)) tomadas[j] = NumeroDeFicha(r.CaraCubre, r.CaraAbre);
      }
      a.partida.PartidaEnJuego = false;
    };
    mesa.admin->mesa->Botonera->ActualizaBoton(1);
    mesa.admin->mesa->Botonera->PulsaBoton(1);
    EXPECT_FALSE(vista);
    EXPECT_EQ(marca, enCamino);
    EXPECT_FALSE(tomadas.empty());
    EXPECT_EQ(tomadas, enviadas);
    EXPECT_EQ(admin.kit.Titulos().front(), "Abandonar la partida actual");
    // Dropped as it came, said once; the client's answer to the 08 is no stray id.
    EXPECT_EQ(admin.red.Incidencias(),
              enCamino ? std::vector<std::string>{"Mensaje 0605542 del puesto 2 descartado: enviado antes de la "
                                                  "nueva partida"}
                       : std::vector<std::string>{});
  }
}

// New games (08) come one after another, each in a read of its own once the
// game the one before started waits for its deal. Each replaces that game
// rather than starting inside its wait: the client's stack is as deep for the
// last as for the first, where started inside each other a few thousand ran
// it out.
TEST(NuevaPartidaRed, ARunOfNewGamesReplacesEachGameInPlaceOfNestingInIt) {
  prueba::CarpetaDatos carpeta;
  MesaRed mesa({2});
  Ordenador& admin = *mesa.admin;
  Contexto& c = mesa.cliente[2]->c;
  prueba::KitRed& kit = mesa.cliente[2]->kit;
  SientaJugadores(admin.c);
  c.ajustes.RutaDatos = carpeta.Texto();
  c.flujo.JuegoEnRed = true;
  admin.red.EnviaACliente(2, Configuracion(admin.c));
  ASSERT_TRUE(EsperaQue([&] { return c.partida.CodigoPartida == "202603031200"; }));
  constexpr int Nuevas = 200;
  // The game each 08 is sent to is marked by a code no game has: the next one
  // is on once a game with a code of its own is.
  const std::string Reemplazada(12, '0');
  int enviadas = 0;
  std::uintptr_t primera = 0, ultima = 0;
  kit.CadaPaso = [&] {
    if (!c.partida.PartidaEnJuego || c.partida.CodigoPartida == Reemplazada) return;
    // Waiting for its deal: the first game, or the one the last 08 started.
    const char marca = 0;
    if (enviadas == 1) primera = reinterpret_cast<std::uintptr_t>(&marca);
    if (enviadas == Nuevas) {
      ultima = reinterpret_cast<std::uintptr_t>(&marca);
      c.partida.PartidaEnJuego = false;
      return;
    }
    c.partida.CodigoPartida = Reemplazada;
    admin.red.EnviaACliente(2, "TRV4608");
    ++enviadas;
  };
  ComienzaPartida(c);
  // The first game may give up its wait before the start that the first 08 posted
  // has run inside it (a busy machine): the new games then start from the event loop.
  EXPECT_TRUE(EsperaQue([&] { return ultima != 0; }));
  ASSERT_EQ(enviadas, Nuevas);
  ASSERT_NE(primera, 0u);
  ASSERT_NE(ultima, 0u);
  // The same calls down to the wait, give or take what Qt's event loop adds.
  EXPECT_LT(primera > ultima ? primera - ultima : ultima - primera, 16u * 1024u);
}

// --- The configuration during a game ------------------------------------------

// The tiles each seat began a hand with, by the administrator's numbering:
// "1: 0 7 ...|2: ...".
std::string ManosDeRed(const Contexto& c) {
  std::ostringstream r;
  for (std::int16_t v = 1; v <= 4; ++v) {
    const std::int16_t l = JugadorLocalDeRed(c, v);
    std::set<int> fichas;
    for (int i = 1; i <= 7; ++i) fichas.insert(NumeroDeFicha(c.mesa.Manos[l][i].PintaA, c.mesa.Manos[l][i].PintaB));
    r << v << ":";
    for (int t : fichas) r << " " << t;
    r << "|";
  }
  return r.str();
}

struct Reparto7 {
  std::string mensaje;  // message 12
  std::string manos;    // ManosDeRed
};

// A deal of hand n, no stock: seat `cuatro` holds the doubles 0-0 to 3-3 and
// each other seat, in order, one of 4-4, 5-5 and 6-6; with `cuatro` 0 the
// seats hold two, two, two and one. The other tiles go round from a place
// that hand n moves on.
Reparto7 RepartoDeDobles(int n, int cuatro) {
  Contexto a;
  a.flujo.PuestoRed = 4;
  std::array<std::vector<int>, 5> dobles;
  if (cuatro == 0) {
    dobles = {std::vector<int>{}, {0, 1}, {2, 3}, {4, 5}, {6}};
  } else {
    int siguiente = 4;
    for (int s = 1; s <= 4; ++s)
      dobles[static_cast<std::size_t>(s)] = s == cuatro ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{siguiente++};
  }
  std::vector<std::pair<int, int>> otras;
  for (int x = 0; x <= 6; ++x)
    for (int y = 0; y < x; ++y) otras.emplace_back(x, y);
  std::size_t k = static_cast<std::size_t>(5 * n);
  for (int s = 1; s <= 4; ++s) {
    a.partida.EstadoJugador[s] = 1;
    a.mesa.FichasRecibidas[s] = a.mesa.FichasEnMano[s] = 7;
    std::vector<std::pair<int, int>> mano;
    for (int d : dobles[static_cast<std::size_t>(s)]) mano.emplace_back(d, d);
    while (mano.size() < 7) mano.push_back(otras[k++ % otras.size()]);
    for (std::size_t i = 0; i < 7; ++i)
      a.mesa.Manos[s][i + 1] = CasillaMano{static_cast<std::int16_t>(mano[i].first),
                                           static_cast<std::int16_t>(mano[i].second), FichaEnMano};
  }
  a.mesa.FichasMonton = 0;
  a.partida.NumMano = static_cast<std::int16_t>(n);
  ComponeRegistroMano(a);
  return {"TRV4612" + a.partida.RegistroMano, ManosDeRed(a)};
}

// Whole hands on a client at seat 2 against a stand-in administrator on real
// sockets, through a relay that can join what it sends in one read. Seats 1
// and 3 are the administrator's computers, seat 4 its person. The stand-in
// sends what the test gives for each hand: the first hand's before the game
// starts, every next hand's while the client's person still holds the box
// that ends the hand before (the client's socket events run meanwhile, as
// under a modal box), in one read. It plays each of its seats' turns that
// the client waits for with the first tile that fits, as the client's own
// person does; given an answer to the client's decision, it sends it once that
// decision reached it, as the administrator that waited for it. The game stops
// once the last hand given has ended.
struct ContraAdministrador {
  ContraAdministrador()
      : mesa({2}, {2}), admin(*mesa.admin), cliente(*mesa.cliente[2]), relevo(*mesa.relevos[2]), c(cliente.c) {
    SientaContraPuestoDos(admin.c);
    c.ajustes.RutaDatos = carpeta.Texto();
    c.flujo.JuegoEnRed = true;
    c.headless->AlElegirJugada = prueba::JugadorSencillo;
  }

  // The configuration with this rule of returned doubles.
  std::string Configuracion(std::int16_t dobles) {
    admin.c.partida.JugadorConNDobles = dobles;
    return prueba::Configuracion(admin.c);
  }

  // Sends the messages joined in one write and waits until the client has
  // taken in the last one (queued, or a configuration applied).
  void EnviaJuntos(const std::vector<std::string>& mensajes) {
    relevo.Retiene[Relevo::Vuelta] = true;
    EnviaJuntosAlCliente(admin, relevo, mensajes);
    if (::testing::Test::HasFatalFailure()) return;
    relevo.Retiene[Relevo::Vuelta] = false;
    const std::string& ultimo = mensajes.back();
    const std::string codigo = ultimo.substr(5, 2);
    ASSERT_TRUE(EsperaQue([&] {
      const auto& cola = c.flujo.ColaMensajesRed;
      if (codigo == "11") {
        return (!cola.empty() && cola[cola.size() - 1].codigo == "11") ||
               c.partida.JugadorConNDobles == ultimo[7 + 155] - '0';
      }
      return !cola.empty() && cola[cola.size() - 1].codigo + cola[cola.size() - 1].dato == ultimo.substr(5);
    }));
  }

  // Starts the game with the client's configuration and plays the hands.
  void Juega(const std::string& configuracion, std::vector<std::vector<std::string>> manos) {
    admin.red.EnviaACliente(2, configuracion);
    ASSERT_TRUE(EsperaQue([&] { return c.partida.CodigoPartida == "202603031200"; }));
    EnviaJuntos(manos[0]);
    cliente.kit.CadaPaso = [&] {
      auto& f = c.flujo;
      auto& m = c.mesa;
      auto& recibidas = admin.c.flujo.ColaMensajesRed;
      if (!trasDecision.empty() && !recibidas.empty() && recibidas[0].codigo == "05") {
        decisiones.push_back(recibidas[0].dato);
        recibidas.QuitaPrimera();
        admin.red.EnviaACliente(2, trasDecision);
        trasDecision.clear();
      }
      f.EsperandoContinuar = false;
      if (f.EsperandoRed && m.ManoEnJuego && f.PuestoEsperadoRed == m.JugadorTurno &&
          enviada[c.partida.NumMano] != m.NumJugada) {
        // The tile the seat's turn found first.
        enviada[c.partida.NumMano] = m.NumJugada;
        admin.red.EnviaACliente(2, JugadaElegida(m));
      }
    };
    cliente.kit.AlMostrar = [&, manos](const std::string& titulo) {
      if ((titulo != "Final de este juego" && titulo != "C i e r r e") ||
          repartos.count(c.partida.NumMano) != 0)
        return;
      repartos[c.partida.NumMano] = ManosDeRed(c);
      if (static_cast<std::size_t>(c.partida.NumMano) < manos.size()) {
        EnviaJuntos(manos[static_cast<std::size_t>(c.partida.NumMano)]);
      } else {
        c.partida.PartidaEnJuego = false;
      }
    };
    ComienzaPartida(c);
  }

  // The boxes shown with this title.
  std::vector<std::string> Cajas(const std::string& titulo) const {
    std::vector<std::string> r;
    for (const auto& m : cliente.kit.Mensajes)
      if (m.rfind(titulo + ": ", 0) == 0) r.push_back(m.substr(titulo.size() + 2));
    return r;
  }

  prueba::CarpetaDatos carpeta;
  MesaRed mesa;
  Ordenador& admin;
  Ordenador& cliente;
  Relevo& relevo;
  Contexto& c;
  std::map<int, std::string> repartos;  // the tiles each hand that ended began with
  std::map<std::int16_t, std::int16_t> enviada;  // the last play sent in each hand
  std::string trasDecision;                       // sent once the client's decision came
  std::vector<std::string> decisiones;            // the client's decisions it took
};

// The administrator changes the doubles rule during hand 2 while this client,
// a hand behind, still holds the box that ends hand 1: that hand's deal, the
// decision on it and the leader wait in its queue when the configuration
// comes. Each hand is judged by the rule it was dealt under: under four
// doubles, the deal where the computer seat Este holds four is returned
// (announced) and the new deal played; under the new rule the next hand is
// played out as the administrator plays it.
TEST(ConfiguracionEnJuego, AConfigurationBehindADealWaitsForIt) {
  ContraAdministrador t;
  const Reparto7 primero = RepartoDeDobles(1, 0);
  const Reparto7 devuelto = RepartoDeDobles(2, 3);
  const Reparto7 segundo = RepartoDeDobles(2, 0);
  const Reparto7 tercero = RepartoDeDobles(3, 4);
  t.Juega(t.Configuracion(2), {{primero.mensaje, "TRV46014"},
                               {devuelto.mensaje, "TRV46051", segundo.mensaje, "TRV46014", t.Configuracion(1)},
                               {tercero.mensaje, "TRV46011"}});
  EXPECT_EQ(t.repartos, (std::map<int, std::string>{{1, primero.manos}, {2, segundo.manos}, {3, tercero.manos}}));
  EXPECT_EQ(t.Cajas("Opción de devolver fichas"),
            std::vector<std::string>{"El jugador Este tiene 4 dobles entre sus fichas iniciales y ha optado por "
                                     "rechazarlas y repetir el juego."});
  EXPECT_EQ(t.c.partida.JugadorConNDobles, 1);
  EXPECT_TRUE(t.cliente.red.Incidencias().empty());
  EXPECT_TRUE(t.c.flujo.ColaMensajesRed.empty());
}

// The other way: under no return the deal gives this client's own person
// four doubles, and the rule of four doubles comes behind it. He is not
// asked: the hand is played; the next one, where the administrator's person
// holds four and keeps them, waits for his decision.
TEST(ConfiguracionEnJuego, AConfigurationBehindADealIsNotAskedAboutInIt) {
  ContraAdministrador t;
  t.cliente.kit.Respuestas = {false};  // asked, he would return them
  const Reparto7 primero = RepartoDeDobles(1, 0);
  const Reparto7 segundo = RepartoDeDobles(2, 2);
  const Reparto7 tercero = RepartoDeDobles(3, 4);
  t.Juega(t.Configuracion(1), {{primero.mensaje, "TRV46014"},
                               {segundo.mensaje, "TRV46014", t.Configuracion(2)},
                               {tercero.mensaje, "TRV46050", "TRV46011"}});
  EXPECT_EQ(t.repartos, (std::map<int, std::string>{{1, primero.manos}, {2, segundo.manos}, {3, tercero.manos}}));
  EXPECT_TRUE(t.Cajas("Opción de devolver fichas").empty());
  EXPECT_EQ(t.cliente.kit.Respuestas.size(), 1u);
  EXPECT_EQ(t.c.partida.JugadorConNDobles, 2);
  EXPECT_TRUE(t.cliente.red.Incidencias().empty());
  EXPECT_TRUE(t.c.flujo.ColaMensajesRed.empty());
}

// A client whose rule differs from the administrator's (its configuration
// changed on the way) follows the administrator: a leader in place of the
// decision it waits for, or of the new deal after its own person's return,
// means the hand is played as dealt; a decision before the leader is the
// administrator's; a person the administrator asks but its own rule does not
// keeps his tiles, told at once. Every hand is played out and nothing is left
// waiting.
TEST(ConfiguracionEnJuego, AClientWhoseRuleDiffersFollowsTheAdministrator) {
  struct Caso {
    const char* nombre;
    std::int16_t reglaCliente;
    std::vector<std::string> mensajes;
    std::string manos;
    std::vector<std::string> incidencias;
    bool preguntado = false;  // its person was asked
    std::string trasDecision = {};  // the administrator waits for its decision, then sends this
    std::vector<std::string> decisiones = {};
  };
  const Reparto7 propio = RepartoDeDobles(1, 2);  // this client's seat holds four doubles
  const Reparto7 ajeno = RepartoDeDobles(1, 3);   // the computer seat Este does
  const Reparto7 nuevo = RepartoDeDobles(1, 0);
  const std::vector<Caso> casos = {
      {"its own person returns the tiles, the administrator sees nothing to return", 2,
       {propio.mensaje, "TRV46014"}, propio.manos,
       {"Salidor recibido tras devolver las fichas: se juega la mano repartida"}, true},
      {"it waits for Este's decision, the administrator sees nothing to decide", 2,
       {ajeno.mensaje, "TRV46014"}, ajeno.manos,
       {"Salidor recibido sin decisión de devolver fichas: se juega la mano repartida"}},
      {"it sees nothing to decide, the administrator returns Este's tiles", 1,
       {ajeno.mensaje, "TRV46051", nuevo.mensaje, "TRV46014"}, nuevo.manos,
       {"Decisión de devolver fichas recibida antes del salidor: se reparte de nuevo"}},
      {"the administrator asks its person, by its rule no one is asked", 1,
       {propio.mensaje}, propio.manos, {}, false, "TRV46014", {"0"}},
      {"the administrator asks its person, its rule asks at five doubles", 3,
       {propio.mensaje}, propio.manos, {}, false, "TRV46014", {"0"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    ContraAdministrador t;
    t.cliente.kit.Respuestas = {false};  // asked, its person returns them
    t.trasDecision = k.trasDecision;
    t.Juega(t.Configuracion(k.reglaCliente), {k.mensajes});
    EXPECT_EQ(t.decisiones, k.decisiones);
    EXPECT_EQ(t.repartos, (std::map<int, std::string>{{1, k.manos}}));
    EXPECT_EQ(t.Cajas("Opción de devolver fichas").size(), k.preguntado ? 1u : 0u);
    // Its own return went to the administrator, who had nothing to take it for,
    // and no other decision did. The client's game may end before the
    // administrator has read what it sent: a chat line sent now comes behind
    // all of it on the same connection.
    const std::string despues = Chat("Norte", "Fin de la prueba");
    t.cliente.red.EnviaAlAdministrador("TRV4620" + despues);
    ASSERT_TRUE(EsperaQue([&] { return !t.admin.Chat().empty() && t.admin.Chat().back() == despues; }));
    std::vector<std::string> decisionesSinTomar;
    const auto& cola = t.admin.c.flujo.ColaMensajesRed;
    for (std::size_t i = 0; i < cola.size(); ++i)
      if (cola[i].codigo == "05") decisionesSinTomar.push_back(cola[i].dato);
    EXPECT_EQ(decisionesSinTomar, k.preguntado ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    EXPECT_EQ(t.cliente.red.Incidencias(), k.incidencias);
    EXPECT_TRUE(t.c.flujo.ColaMensajesRed.empty());
    EXPECT_FALSE(t.c.flujo.EsperandoRed);
  }
}

}  // namespace
}  // namespace tarvelo
