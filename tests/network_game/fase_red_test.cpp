// The steps of network play that let events run while nothing else guards what comes
// after them: the administrator's sending of the start or of the resume at the end of
// the connection phase, and the new-game message. A person's computer lost during
// them is asked about, and its answer decides what follows; the recovery file of a
// game replaced by a new one stands for no game any more.
#include "red_apoyo.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "network_game/conexion_red.h"
#include "table_window/botonera.h"

#include <QTemporaryDir>

#include <filesystem>

namespace tarvelo {
namespace {

using prueba::Enchufe;
using prueba::EntregaAdministrador;
using prueba::EsperaQue;
using prueba::Ordenador;
using prueba::PuertosLibres;

// A recovery file in `carpeta` standing at hand 2, play 7 of game 202601151030, the
// administrator's: seats 1 and 2 persons at other computers, seat 3 a robot, dealt
// at random.
void GrabaRecuperacion(const std::string& carpeta) {
  Contexto g;
  auto& p = g.partida;
  g.ajustes.RutaDatos = carpeta;
  p.CodigoPartida = "202601151030";
  p.PartidaEnJuego = true;
  p.NumMano = 2;
  g.mesa.NumJugada = 7;
  g.flujo.PuestoRed = 4;
  p.EstadoJugador = {0, 1, 1, 1, 1};
  p.ControlJugador = {0, 3, 3, 2, 1};
  p.SistemaReparto = 2;
  CalculaValoresDerivados(g);
  ASSERT_TRUE(GrabaPartida(g, std::string(CodigoRecuperacion)));
}

bool HayRecuperacion(const Contexto& c) {
  return std::filesystem::exists(RutaArchivoPartida(c, std::string(CodigoRecuperacion)));
}

// The computers of seats 1 and 2, persons at the administrator's table: at the first
// pass of its wait they connect, and once both are in each answers that it has no
// adjourned game. Entra runs at every pass; true from the pass that sent the answers.
struct UnoYDos {
  bool Entra(const EstadoFlujo& f, int base) {
    if (!uno) {
      uno = std::make_unique<Enchufe>(base, base + 1);
      dos = std::make_unique<Enchufe>(base, base + 2);
    } else if (!respondido && f.ConectadoRed[1] && f.ConectadoRed[2]) {
      uno->Envia("TRV4604" + std::string(17, '9'));
      dos->Envia("TRV4604" + std::string(17, '9'));
      respondido = true;
    }
    return respondido;
  }
  std::unique_ptr<Enchufe> uno, dos;
  bool respondido = false;
};

// Every seat has answered and the administrator sends the clients the new game's
// start, or the resume: seat 2's computer is lost while that sending lets events
// run, and the question is answered inside a window of the table open then (held for
// the window, as the program holds it). "Aceptar" leaves nothing to start or resume,
// only the room for the caller; "Cancelar" goes on with the seat played here, in
// network play or, with nobody left at another computer, alone.
TEST(EnvioDelComienzo, ASeatLostWhileTheStartOrTheResumeIsSentIsAnsweredBeforeAnythingStarts) {
  struct Caso {
    const char* nombre;
    bool reanuda;  // the adjourned game, every id its own
    bool otraPersona;  // seat 1 is a person's too, and stays
    bool aceptar;
  };
  const Caso casos[] = {
      {"new game, Aceptar", false, true, true},
      {"new game, Cancelar, another person left", false, true, false},
      {"new game, Cancelar, nobody left at another computer", false, false, false},
      {"resume, Aceptar", true, true, true},
      {"resume, Cancelar, another person left", true, true, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    QTemporaryDir datos;
    Ordenador admin(4, true);
    auto& f = admin.c.flujo;
    auto& p = admin.c.partida;
    admin.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    if (k.reanuda) {
      GrabaRecuperacion(admin.c.ajustes.RutaDatos);
      f.ContinuarAplazada = true;
    }
    EntregaAdministrador(admin, base, {0, std::int16_t(k.otraPersona ? 1 : 3), 1, 3});
    admin.kit.Respuestas = {k.aceptar};
    int salas = 0;
    admin.mesa->Botonera->Ventanas[7] = [&] { ++salas; };
    // A game resumed here is seen at its first turn, and ended there.
    bool reanudada = false;
    admin.c.headless->AlElegirJugada = [&](Contexto& c) {
      reanudada = true;
      c.flujo.SalirPrograma = true;
    };
    const std::string id = k.reanuda ? "20260115103000207" : std::string(17, '9');
    std::unique_ptr<Enchufe> uno, dos;
    int paso = 0;
    admin.kit.CadaPaso = [&] {
      if (paso == 0) {
        if (k.otraPersona) uno = std::make_unique<Enchufe>(base, base + 1);
        dos = std::make_unique<Enchufe>(base, base + 2);
        paso = 1;
      } else if (paso == 1 && f.ConectadoRed[2] && (!k.otraPersona || f.ConectadoRed[1])) {
        if (uno) uno->Envia("TRV4604" + id);
        dos->Envia("TRV4604" + id);
        paso = 2;
      } else if (paso == 2 && f.JuegoEnRed) {
        // The first pass after network play began: the sending of the start or the resume.
        paso = 3;
        VentanaContada abierta(f);
        dos->s.abort();
        EXPECT_TRUE(EsperaQue([&] { return admin.kit.Mensajes.size() == 1; }));
      }
    };
    admin.red.ConectaPartidaEnRed();
    EXPECT_EQ(paso, 3);
    EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
    EXPECT_EQ(salas, 0);
    if (k.aceptar) {
      EXPECT_FALSE(f.JuegoEnRed);
      EXPECT_FALSE(f.NuevaPartidaPendiente);
      EXPECT_FALSE(reanudada);
      // The room, for the caller once the window is gone.
      EXPECT_EQ(f.CortePendiente, PeticionCorte::Sala);
      continue;
    }
    EXPECT_EQ(f.CortePendiente, PeticionCorte::Ninguna);
    EXPECT_EQ(p.ControlJugador[2], 2);
    EXPECT_EQ(f.JuegoEnRed, k.otraPersona);
    EXPECT_EQ(f.NuevaPartidaPendiente, !k.reanuda);
    EXPECT_EQ(reanudada, k.reanuda);
  }
}

// The new game the connection phase left for its caller sends its rules first, and that
// sending lets events run: seat 2's computer is lost there. Answered "Aceptar" (the room,
// carried out at once: no window is open), the game stops and nothing is dealt for it;
// "Cancelar" with another person left deals it, in network play.
TEST(EnvioDelComienzo, ASeatLostWhileANewGamesRulesAreSentDealsNothingOnceTheRoomIsAskedFor) {
  for (const bool aceptar : {true, false}) {
    SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    QTemporaryDir datos;
    Ordenador admin(4, true);
    admin.DibujaEnLaMesa();
    auto& f = admin.c.flujo;
    auto& p = admin.c.partida;
    admin.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    EntregaAdministrador(admin, base, {0, 1, 1, 3});
    admin.kit.Respuestas = {aceptar};
    int salas = 0;
    admin.mesa->Botonera->Ventanas[7] = [&] { ++salas; };
    UnoYDos personas;
    int paso = 0;
    bool comienzo = false;
    admin.kit.CadaPaso = [&] {
      if (paso == 0) {
        if (personas.Entra(f, base)) paso = 2;
      } else if (paso == 2 && comienzo) {
        // The first pass of the new game: the sending of its rules.
        paso = 3;
        personas.dos->s.abort();
        EXPECT_TRUE(EsperaQue([&] { return admin.kit.Mensajes.size() == 1; }));
      } else if (paso == 3 && p.NumMano > 0) {
        // Dealt: enough seen.
        f.SalirPrograma = true;
      }
    };
    admin.red.ConectaPartidaEnRed();
    ASSERT_TRUE(f.NuevaPartidaPendiente);
    ASSERT_TRUE(f.JuegoEnRed);
    comienzo = true;
    ComienzaPartida(admin.c);
    EXPECT_EQ(paso, 3);
    EXPECT_EQ(admin.kit.Titulos(), std::vector<std::string>{"Jugador desconectado"});
    EXPECT_EQ(salas, aceptar ? 1 : 0);
    EXPECT_EQ(f.JuegoEnRed, !aceptar);
    EXPECT_EQ(p.NumMano, aceptar ? 0 : 1);
    if (aceptar) {
      EXPECT_FALSE(p.PartidaEnJuego);
    }
  }
}

// Continuing an adjourned game that seat 2's computer cannot resume, the administrator
// announces a new game in the box "Continuar partida anterior", and that computer's
// loss is seen as the box closes, its question not yet asked. Nothing is seated or
// sent before its answer: "Aceptar" leaves the table's players as they were and sends
// seat 1 no rules; "Cancelar" sends one configuration, seat 2 the computer's in it,
// and then the start.
TEST(EnvioDelComienzo, ASeatLostAsContinuarPartidaAnteriorClosesIsAnsweredBeforeTheSeating) {
  for (const bool aceptar : {true, false}) {
    SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
    const int base = PuertosLibres();
    ASSERT_NE(base, 0);
    QTemporaryDir datos;
    Ordenador admin(4, true);
    admin.DibujaEnLaMesa();
    auto& f = admin.c.flujo;
    auto& p = admin.c.partida;
    admin.c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    GrabaRecuperacion(admin.c.ajustes.RutaDatos);
    f.ContinuarAplazada = true;
    EntregaAdministrador(admin, base, {0, 1, 1, 3});
    p.NombreJugador[1] = "Local";
    admin.kit.Respuestas = {aceptar};
    int salas = 0;
    admin.mesa->Botonera->Ventanas[7] = [&] { ++salas; };
    admin.kit.AlMostrar = [&](const std::string& titulo) {
      if (titulo == "Continuar partida anterior") admin.red.CierraConexionPuesto(2);
    };
    UnoYDos personas;
    admin.kit.CadaPaso = [&] { personas.Entra(f, base); };
    admin.red.ConectaPartidaEnRed();
    EXPECT_EQ(admin.kit.Titulos(), (std::vector<std::string>{"Continuar partida anterior", "Jugador desconectado"}));
    Enchufe& uno = *personas.uno;
    std::string recibido;
    const auto llega = [&](const std::string& trozo) {
      return EsperaQue([&] {
        recibido += uno.s.readAll().toStdString();
        return recibido.find(trozo) != std::string::npos;
      });
    };
    if (aceptar) {
      EXPECT_FALSE(f.JuegoEnRed);
      EXPECT_FALSE(f.NuevaPartidaPendiente);
      EXPECT_EQ(salas, 1);
      EXPECT_EQ(p.NombreJugador[1], "Local");
      EXPECT_TRUE(EsperaQue([&] { return uno.cortado; }));
      recibido += uno.s.readAll().toStdString();
      EXPECT_EQ(recibido.find("TRV4611"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(f.JuegoEnRed);
    EXPECT_TRUE(f.NuevaPartidaPendiente);
    EXPECT_EQ(salas, 0);
    EXPECT_EQ(p.ControlJugador[2], 2);
    ASSERT_TRUE(llega("TRV46021"));
    const std::size_t configuracion = recibido.find("TRV4611");
    ASSERT_NE(configuracion, std::string::npos);
    EXPECT_EQ(recibido.find("TRV4611", configuracion + 1), std::string::npos);
    EXPECT_EQ(recibido.substr(configuracion + 7 + 3730), "TRV46021");
    // Protocol seat 2's control (column 58 of the record): the computer's.
    EXPECT_EQ(recibido[configuracion + 7 + 57], '2');
  }
}

// "Abandonar la partida actual" has sent the new-game message: the recovery file of
// the game replaced is gone on the administrator before anything can run, and on each
// client once the message arrives, so that no later hand-over resumes that game.
TEST(NuevaPartidaRed, TheGameReplacedLeavesNoRecoveryFileOnAnyComputer) {
  prueba::MesaRed mesa({1, 2});
  std::array<QTemporaryDir, 5> carpetas;
  std::vector<Ordenador*> todos{mesa.admin.get(), mesa.cliente[1].get(), mesa.cliente[2].get()};
  for (Ordenador* o : todos) {
    o->c.ajustes.RutaDatos = carpetas[std::size_t(o->puesto)].path().toStdString() + "/";
    GrabaRecuperacion(o->c.ajustes.RutaDatos);
    ASSERT_TRUE(HayRecuperacion(o->c));
  }
  mesa.admin->c.flujo.JuegoEnRed = true;
  int pasadas = 0;
  bool antesDeLaPasada = true;
  mesa.admin->kit.CadaPaso = [&] {
    if (pasadas++ == 0) antesDeLaPasada = HayRecuperacion(mesa.admin->c);
  };
  mesa.admin->red.EnviaATodos("TRV4608");
  EXPECT_GE(pasadas, 1);
  EXPECT_FALSE(antesDeLaPasada);
  for (int s : {1, 2}) {
    EXPECT_TRUE(EsperaQue([&] { return !HayRecuperacion(mesa.cliente[std::size_t(s)]->c); })) << s;
  }
  // Only that message: another one leaves each file alone.
  for (Ordenador* o : {mesa.admin.get(), mesa.cliente[1].get()}) GrabaRecuperacion(o->c.ajustes.RutaDatos);
  mesa.admin->red.EnviaATodos("TRV46011");
  EXPECT_TRUE(EsperaQue([&] { return !mesa.cliente[1]->c.flujo.ColaMensajesRed.empty(); }));
  EXPECT_TRUE(HayRecuperacion(mesa.admin->c));
  EXPECT_TRUE(HayRecuperacion(mesa.cliente[1]->c));
}

}  // namespace
}  // namespace tarvelo
