// The running program's room window on a virtual X display, pointed at the
// test servers by its data folder's ConexionSala.ini: button 7 opens it on the
// access panel (photographed), the sign-up face (photographed) registers a
// user, the log-in lets him in (the room with its tables, users and chat
// photographed), a table's icon shows it in the table panel (photographed),
// and the exit button leaves. Also what the person does during the room's
// waits: lines typed after "Enviar mensaje", input during a tick that ends in
// a box, "Sentarse" clicked as a tick changes the table shown, chat lines
// entered while his table fills and is handed over, the exit clicked in the
// pause between two reads of a file, keys typed on past the key that closes
// a failed send's box. Skipped where there is no Xvfb, no built program or no
// network interface up (the opening would refuse with no Internet connection).
#include "conectar_apoyo.h"
#include "online_room/sala_interno.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// After gtest: Xlib's macros (None, Bool, True) would break its headers.
#include "startup/mesa_programa_apoyo.h"
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

using SalaPrograma = ConServidores<>;

// The users record of a user as the server holds it now.
std::string RegistroDe(const ServidoresSala& sv, const std::string& nombre) {
  const std::string texto = sv.Toma("ERUsr").value_or("");
  const auto i = texto.find(nombre);
  return i == std::string::npos ? std::string() : texto.substr(i, 11);
}

TEST_F(SalaPrograma, ButtonSevenOpensTheRoomSignUpLogInEnterAndLeave) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  ProgramaEnX px;
  const int ancho = ProgramaEnX::Ancho, alto = ProgramaEnX::Alto;

  // An empty room on the test servers, and the program's pointer to them.
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);  // the servers' account, as the parameter file gives it
  // Two tables, two other users and a chat line for the lists and panels to show.
  px.Prepara = [&](const std::filesystem::path& datos) {
    PreparaSala(*servidores, s.ConfigSala, datos, Usuario("Rosa12345", 3, 1) + Usuario("Luis12345"), "");
    RegMesa rosa = Mesa("Rosa12345");
    rosa.UsuarioPuesto[2] = "Luis12345";
    rosa.NivelPuesto[2] = 1;
    rosa.ClasePuesto[1] = 3;
    rosa.NivelPuesto[1] = 80;
    rosa.Observaciones = "Partida tranquila";
    RegMesa luis = Mesa("Luis12345");
    luis.ClasePuesto[3] = 2;
    luis.ReservadoPuesto[3] = "Cualquier";
    servidores->Pon("ERMss", FicheroMesas({rosa, luis}));
    servidores->Pon("ERCha", "0101261000Rosa12345Buenas tardes" + std::string(77, ' ') + " \r\n");
  };
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  const QPoint boton7 = px.Boton(7);
  const QPoint centro(ancho / 2, alto / 2);  // where the room and its boxes stand

  // Button 7: the room opens on its access panel, 500 x 500 in the middle.
  persona.Clic(boton7);
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "the room window did not open; "
                                         << px.programa.readAllStandardError().toStdString();
  const QPoint acceso((ancho - 500) / 2, (alto - 500) / 2);
  auto en = [&](QPoint origen, int x, int y) { return origen + QPoint(x, y); };
  const QImage fotoAcceso = px.FotoQuieta();
  EXPECT_TRUE(fotoAcceso.save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_acceso.png")));

  // The sign-up face, a new user registered, its box answered.
  persona.Clic(en(acceso, 144 + 106, 400 + 11));
  EXPECT_TRUE(px.EsperaCambio(fotoAcceso)) << "no sign-up face";
  EXPECT_TRUE(px.FotoQuieta().save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_alta.png")));
  const std::pair<int, const char*> casillas[] = {{52, "Jugador01"}, {82, "Clave2026"}, {112, "Clave2026"}};
  for (const auto& [y, texto] : casillas) {
    persona.Clic(en(acceso, 262 + 47, y + 10), 200);
    persona.Teclea(texto);
  }
  persona.Clic(en(acceso, 142 + 107, 180 + 11));
  EXPECT_TRUE(persona.EsperaVentanas(3)) << "no box after the sign-up";
  persona.CierraMensajes(centro, 2);
  EXPECT_EQ(RegistroDe(*servidores, "Jugador01"), "Jugador0110");

  // The log-in face again: the name and password typed over what the boxes hold.
  for (const auto& [y, texto] : {std::pair{47, "Jugador01"}, std::pair{72, "Clave2026"}}) {
    persona.Clic(en(acceso, 261 + 47, y + 10), 200);
    persona.Pulsa(0xff50);        // Home
    persona.Pulsa(0xff57, true);  // Shift+End
    persona.Teclea(texto);
  }
  persona.Clic(en(acceso, 256 + 50, 101 + 11));
  // Entered: the room, 798 x 598 in the middle, the user marked connected.
  EXPECT_TRUE(Sondea([&] { return RegistroDe(*servidores, "Jugador01") == "Jugador0111"; }))
      << RegistroDe(*servidores, "Jugador01");
  persona.CierraMensajes(centro, 2);
  EXPECT_EQ(persona.Ventanas(), 2);
  EXPECT_TRUE(px.FotoQuieta().save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_dentro.png")));

  // The second table's icon shows it in the table panel.
  const QPoint sala((ancho - 798) / 2, (alto - 598) / 2);
  const QImage antes = px.FotoQuieta();
  persona.Clic(en(sala, 16 + 470 + 15, 67 + 36 + 32 + 15));
  EXPECT_TRUE(px.EsperaCambio(antes)) << "the table panel did not change";
  const QImage mesa = px.FotoQuieta();
  EXPECT_NE(mesa, antes) << "the table panel did not change";
  EXPECT_TRUE(mesa.save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_mesa.png")));

  // The exit button: the room left, the user no longer connected.
  persona.Clic(en(sala, 736 + 24, 540 + 24));
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the room did not close";
  EXPECT_TRUE(Sondea([&] { return RegistroDe(*servidores, "Jugador01") == "Jugador0110"; }))
      << RegistroDe(*servidores, "Jugador01");
  EXPECT_EQ(px.programa.state(), QProcess::Running) << px.programa.readAllStandardError().toStdString();
}

// The running program, logged in to a room with one account and no tables:
// the room's origin on the screen, the chat box and its "Enviar mensaje"
// button.
struct SalaDentro {
  QPoint sala, chat, enviar, salir, centro;
};

bool EntraEnLaSala(ProgramaEnX& px, PersonaX& persona, const ServidoresSala& sv, SalaDentro& d) {
  const int ancho = ProgramaEnX::Ancho, alto = ProgramaEnX::Alto;
  d.centro = QPoint(ancho / 2, alto / 2);
  persona.Clic(px.Boton(7));
  if (!persona.EsperaVentanas(2)) return false;
  const QPoint acceso((ancho - 500) / 2, (alto - 500) / 2);
  for (const auto& [y, texto] : {std::pair{47, "Ana123456"}, std::pair{72, "clave1234"}}) {
    persona.Clic(acceso + QPoint(261 + 47, y + 10), 200);
    persona.Pulsa(0xff50);        // Home
    persona.Pulsa(0xff57, true);  // Shift+End
    persona.Teclea(texto);
  }
  sv.Olvida();
  persona.Clic(acceso + QPoint(256 + 50, 101 + 11));
  if (!Sondea([&] { return RegistroDe(sv, "Ana123456") == "Ana12345611"; })) return false;
  // Entering ends with the stamp of that change: no transfer of its own after it.
  auto sellado = [&] {
    const auto o = sv.OrdenesFtp();
    return std::find(o.begin(), o.end(), "RNTO ERLog") != o.end();
  };
  if (!Sondea(sellado)) return false;
  persona.CierraMensajes(d.centro, 2);
  d.sala = QPoint((ancho - 798) / 2, (alto - 598) / 2);
  d.chat = d.sala + QPoint(612 + 85, 296 + 168 + 16);
  d.enviar = d.sala + QPoint(612 + 27 + 58, 296 + 203 + 11);
  d.salir = d.sala + QPoint(736 + 24, 540 + 24);
  return persona.Ventanas() == 2;
}

void PreparaCuenta(ServidoresSala& sv, Sala& s, ProgramaEnX& px) {
  px.Prepara = [&](const std::filesystem::path& datos) {
    PreparaSala(sv, s.ConfigSala, datos, Usuario("Ana123456"), Cuenta("Ana123456", "clave1234"));
  };
}

// Where a chat line of Ana's stands in the chat file; npos when it is not there.
std::size_t LineaDeAna(const ServidoresSala& sv, const std::string& texto) {
  return sv.Toma("ERCha").value_or("").find("Ana123456" + sala::Campo(texto, 90));
}

// What the person types right after clicking "Enviar mensaje", with the servers
// a little late: his keys go where the window system would put them once the
// send is over (the chat box, which the send gives the focus back to), and a
// click into the box during the send keeps what follows there.
TEST_F(SalaPrograma, LinesTypedRightAfterClickingSendReachTheServerWhole) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  ProgramaEnX px;
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);
  PreparaCuenta(*servidores, s, px);
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  SalaDentro d;
  ASSERT_TRUE(EntraEnLaSala(px, persona, *servidores, d)) << px.programa.readAllStandardError().toStdString();

  for (const char* retraso : {"50", "150"}) {
    SCOPED_TRACE(std::string("servers ") + retraso + " ms late");
    servidores->Interruptor("retraso", retraso);
    const std::string uno = std::string("uno") + retraso, dos = std::string("dos") + retraso;
    const std::string tres = std::string("tres") + retraso, cuatro = std::string("cuatro") + retraso;
    persona.Clic(d.chat, 100);
    persona.Teclea(uno);
    // Sent with a click; the next line typed and entered at once.
    persona.Clic(d.enviar, 0);
    persona.Teclea(dos);
    persona.Pulsa(0xff0d);
    EXPECT_TRUE(Sondea([&] { return LineaDeAna(*servidores, dos) != std::string::npos; }))
        << servidores->Toma("ERCha").value_or("");
    EXPECT_LT(LineaDeAna(*servidores, uno), LineaDeAna(*servidores, dos));

    // A click into the chat box during a send, and a line typed after it.
    persona.Teclea(tres);
    persona.Clic(d.enviar, 0);
    persona.Clic(d.chat, 0);
    persona.Teclea(cuatro);
    persona.Pulsa(0xff0d);
    EXPECT_TRUE(Sondea([&] { return LineaDeAna(*servidores, cuatro) != std::string::npos; }))
        << servidores->Toma("ERCha").value_or("");
    EXPECT_LT(LineaDeAna(*servidores, tres), LineaDeAna(*servidores, cuatro));
  }
  EXPECT_EQ(px.programa.state(), QProcess::Running) << px.programa.readAllStandardError().toStdString();
}

// Keys, Enter and a click on the exit made while a tick waits for a server
// that does not answer: the tick's box takes none of them (an Enter would
// close it); once the person closes it, the line reaches the chat box and is
// sent, and the room is left.
TEST_F(SalaPrograma, WhatIsDoneDuringATickThatEndsInABoxWaitsForTheBoxToClose) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  ProgramaEnX px;
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);
  PreparaCuenta(*servidores, s, px);
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  SalaDentro d;
  ASSERT_TRUE(EntraEnLaSala(px, persona, *servidores, d)) << px.programa.readAllStandardError().toStdString();

  persona.Clic(d.chat, 100);
  // The next tick's read of the stamps hangs past the program's limit.
  servidores->Interruptor("web_ERLog", "cuelga 1");
  ASSERT_TRUE(Sondea([&] { return !servidores->Colgadas().empty(); }, 30000));
  persona.Teclea("tic1");
  persona.Pulsa(0xff0d);
  persona.Clic(d.salir, 0);
  persona.Mueve(d.centro);
  ASSERT_TRUE(persona.EsperaVentanas(3, 40000)) << "no box after the tick";
  // Nothing typed before it closes the box.
  Espera(1000);
  EXPECT_EQ(persona.Ventanas(), 3);
  EXPECT_EQ(LineaDeAna(*servidores, "tic1"), std::string::npos);
  EXPECT_EQ(RegistroDe(*servidores, "Ana123456"), "Ana12345611");

  persona.Intro(d.centro);
  EXPECT_TRUE(Sondea([&] { return LineaDeAna(*servidores, "tic1") != std::string::npos; }))
      << servidores->Toma("ERCha").value_or("");
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the room was not left";
  EXPECT_TRUE(Sondea([&] { return RegistroDe(*servidores, "Ana123456") == "Ana12345610"; }));
  EXPECT_EQ(px.programa.state(), QProcess::Running) << px.programa.readAllStandardError().toStdString();
}

// The tables on the servers and their stamp moved on, as another user's
// write of them leaves them.
void PonMesas(const ServidoresSala& sv, const std::vector<RegMesa>& mesas) {
  sv.Pon("ERMss", FicheroMesas(mesas));
  std::string log = sv.Toma("ERLog").value_or("");
  if (log.size() < 36) log = std::string(36, '0') + "\r\n";
  const long long antes = std::atoll(log.substr(0, 12).c_str());
  const long long ahora = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss")).toLongLong();
  log.replace(0, 12, QString::number(std::max(ahora, antes + 1)).rightJustified(12, u'0').toStdString());
  sv.Pon("ERLog", log);
}

// "Sentarse" of the first seat in the table panel, on the screen.
QPoint SentarsePrimero(const SalaDentro& d) { return d.sala + QPoint(217 + 1 + 21 + 41, 287 + 97 + 66 + 11); }

// The program's log (its standard error) as it has come so far.
class RegistroDelPrograma {
 public:
  explicit RegistroDelPrograma(QProcess& programa) : programa_(programa) {}
  const std::string& Texto() {
    programa_.waitForReadyRead(0);  // what the pipe holds, into the process's buffers
    texto_ += programa_.readAllStandardError().toStdString();
    return texto_;
  }
  bool Tiene(const std::string& linea) { return Texto().find(linea) != std::string::npos; }

 private:
  QProcess& programa_;
  std::string texto_;
};

// "Sentarse" clicked while a read of the stamps is held (the servers late):
// the next read of the tables turns the panel from Carmen's table, gone, to
// Relleno's, which offers "Sentarse" at the same place. The click seats him
// nowhere: the program's log tells it dropped. The same click while a read
// shows the same table again seats him there, whether the held read was the
// stamp update of the line typed before (the click handed over in order) or
// a tick's (the click set apart and handed over after the line typed behind
// it, seconds later); the test waits for the seat's write.
TEST_F(SalaPrograma, ASeatClickedAsATickChangesTheTableShownActsOnlyOnTheTableItWasMadeOn) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  const std::pair<const char*, int> filas[] = {{"the next try right after the first line", 0},
                                               {"the next try 1.5 s after the first line: a tick's read", 1500}};
  for (const auto& [fila, pausa] : filas) {
    SCOPED_TRACE(fila);
    servidores->QuitaInterruptores();
    ProgramaEnX px;
    Contexto c;
    Sala s(c);
    servidores->Prepara(c, s);
    const RegMesa carmen = Mesa("Carmen123");
    RegMesa relleno = Mesa("Relleno01");
    px.Prepara = [&](const std::filesystem::path& datos) {
      PreparaSala(*servidores, s.ConfigSala, datos, Usuario("Ana123456"), Cuenta("Ana123456", "clave1234"));
      PonParametros(*servidores, s.ConfigSala, 2);
      servidores->Pon("ERMss", FicheroMesas({carmen, relleno}));
    };
    TARVELO_ARRANCA_EN_X(px);
    PersonaX& persona = *px.persona;
    RegistroDelPrograma registro(px.programa);
    SalaDentro d;
    ASSERT_TRUE(EntraEnLaSala(px, persona, *servidores, d)) << registro.Texto();

    for (const bool quitada : {true, false}) {
      const std::string hecho = quitada ? "hecho1" : "hecho2";
      servidores->Olvida();
      servidores->Interruptor("web_ERLog", "tarde 1");
      ASSERT_TRUE(Sondea([&] { return !servidores->Colgadas().empty(); }, 30000));
      relleno.Observaciones = hecho;
      PonMesas(*servidores, {relleno});
      persona.Clic(SentarsePrimero(d), 0);
      persona.Clic(d.chat, 0);
      persona.Teclea(hecho);
      persona.Pulsa(0xff0d);
      ASSERT_TRUE(Sondea([&] { return LineaDeAna(*servidores, hecho) != std::string::npos; }, 30000))
          << hecho << "\n" << servidores->Toma("ERCha").value_or("");
      if (quitada) Espera(pausa);
    }
    // The first click, dropped: no write of it can come after this.
    EXPECT_TRUE(Sondea([&] { return registro.Tiene("«Carmen123|77 Sentarse»: descartada"); }, 30000))
        << registro.Texto();
    // The second, on Relleno's table.
    EXPECT_TRUE(Sondea([&] { return servidores->Toma("ERMss").value_or("").find("Ana123456") != std::string::npos; },
                       30000))
        << servidores->Toma("ERMss").value_or("") << registro.Texto();
    EXPECT_EQ(px.programa.state(), QProcess::Running) << registro.Texto();
  }
}

// He fills a table with two robots by taking its last seat and enters chat
// lines during the room's waits: one during his seat's action (or the tick
// after it), one during each wait of the tick that hands the table over (the
// confirming wait and its read of the tables, the write of his connection
// flag, its confirming wait and its read), each read held by the servers
// until the line is typed. Each reaches the server once, in order, before the
// room hands the table over and closes.
TEST_F(SalaPrograma, ChatLinesEnteredWhileTheTableFillsAndIsHandedOverReachTheServerOnceInOrder) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  ProgramaEnX px;
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);
  RegMesa relleno = Mesa("Relleno01");
  for (int j = 2; j <= 3; ++j) {
    relleno.ClasePuesto[std::size_t(j)] = 3;
    relleno.NivelPuesto[std::size_t(j)] = 50;
  }
  // An administrator no connection reaches: the game after the hand-over never starts.
  relleno.IPPublicaAdmin = "192.0.2.1";
  relleno.IPLocalAdmin = "192.0.2.1";
  px.Prepara = [&](const std::filesystem::path& datos) {
    PreparaSala(*servidores, s.ConfigSala, datos, Usuario("Ana123456"), Cuenta("Ana123456", "clave1234"));
    PonParametros(*servidores, s.ConfigSala, 1);
    servidores->Pon("ERMss", FicheroMesas({relleno}));
  };
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  SalaDentro d;
  ASSERT_TRUE(EntraEnLaSala(px, persona, *servidores, d)) << px.programa.readAllStandardError().toStdString();

  std::vector<std::string> lineas;
  auto entra = [&](const std::string& linea) {
    lineas.push_back(linea);
    persona.Teclea(linea);
    persona.Pulsa(0xff0d);
  };
  auto cuenta = [&](const std::string& nombre) {
    const auto p = servidores->Peticiones();
    return std::count_if(p.begin(), p.end(), [&](const std::string& r) { return r.ends_with("/" + nombre); });
  };
  auto retenida = [&](const std::string& nombre) {
    const auto c = servidores->Colgadas();
    return std::any_of(c.begin(), c.end(), [&](const std::string& r) { return r.ends_with("/" + nombre); });
  };
  // The reads of the tables after the click: his seat's own, the tick's that
  // finds the table complete, and its confirming read, held.
  servidores->Olvida();
  servidores->Retiene("ERMss", 2);
  persona.Clic(SentarsePrimero(d), 0);
  persona.Clic(d.chat, 0);
  entra("linea1");
  // The tick's read made: its confirming wait follows.
  ASSERT_TRUE(Sondea([&] { return cuenta("ERMss") >= 2; }, 30000)) << "no tick after the seat";
  entra("linea2");
  ASSERT_TRUE(Sondea([&] { return retenida("ERMss"); }, 30000)) << "no confirming read";
  // Then the read of the users before his flag's write, and the read that
  // confirms it a confirming wait after.
  servidores->Retiene("ERUsr");
  entra("linea3");
  servidores->Suelta("ERMss");
  ASSERT_TRUE(Sondea([&] { return retenida("ERUsr"); }, 30000)) << "no write of his flag";
  servidores->Olvida();
  servidores->Retiene("ERUsr");
  entra("linea4");
  servidores->Suelta("ERUsr");
  auto escrita = [&] {
    const auto o = servidores->OrdenesFtp();
    return std::find(o.begin(), o.end(), "RNTO ERUsr") != o.end();
  };
  ASSERT_TRUE(Sondea(escrita, 30000)) << "his flag not written";
  entra("linea5");
  ASSERT_TRUE(Sondea([&] { return retenida("ERUsr"); }, 30000)) << "no confirming read of his flag";
  entra("linea6");
  servidores->Suelta("ERUsr");
  ASSERT_TRUE(persona.EsperaVentanas(1, 60000)) << "the table was not handed over";
  const std::string chat = servidores->Toma("ERCha").value_or("");
  std::size_t anterior = 0;
  for (const std::string& l : lineas) {
    const std::size_t i = LineaDeAna(*servidores, l);
    ASSERT_NE(i, std::string::npos) << l << " not sent\n" << chat;
    EXPECT_EQ(chat.find("Ana123456" + sala::Campo(l, 90), i + 1), std::string::npos) << l << " sent twice";
    EXPECT_GE(i, anterior) << l << " out of order";
    anterior = i;
  }
  EXPECT_EQ(RegistroDe(*servidores, "Ana123456"), "Ana12345610");
  EXPECT_EQ(px.programa.state(), QProcess::Running) << px.programa.readAllStandardError().toStdString();
}

// Stamp k (0 tables, 1 users, 2 chat) of ERLog moved on, as another user's write leaves it.
void MueveSello(const ServidoresSala& sv, int k) {
  std::string log = sv.Toma("ERLog").value_or("");
  if (log.size() < 36) log = std::string(36, '0') + "\r\n";
  const std::size_t i = std::size_t(k) * 12;
  const long long antes = std::atoll(log.substr(i, 12).c_str());
  const long long ahora = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss")).toLongLong();
  log.replace(i, 12, QString::number(std::max(ahora, antes + 1)).rightJustified(12, u'0').toStdString());
  sv.Pon("ERLog", log);
}

// He is alone in the room and clicks its exit picture while a tick reads the
// users file: in the pause between two reads of it (its tail a lone line
// feed, which is read again to be sure, or a first read that failed with a
// 500), or, as a guard, during a slow first read. The room is left by that
// click, with no other input after it. At the slowest game speed the pause
// lasts two seconds: the click lands in it, not in a read.
TEST_F(SalaPrograma, AnExitClickedInThePauseBetweenTwoReadsOfARoomFileLeavesTheRoom) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  struct Caso {
    const char* nombre;
    const char* cola;  // after the users' records
    const char* web;   // the switch on the users file's reads
    bool lenta;        // the click during the first read, which the servers hold
  };
  const Caso casos[] = {{"a lone line feed after the users", "\n", nullptr, false},
                        {"the first read failing with a 500", "\r\n", "500 1", false},
                        {"a slow first read", "\r\n", nullptr, true}};
  ProgramaEnX px;
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);
  px.Prepara = [&](const std::filesystem::path& datos) {
    PreparaSala(*servidores, s.ConfigSala, datos, Usuario("Ana123456"), Cuenta("Ana123456", "clave1234"));
    PonParametros(*servidores, s.ConfigSala, 2);
    EscribeAjustesPrograma(datos, 0, true);
  };
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  RegistroDelPrograma registro(px.programa);
  const std::string usuarios = Usuario("Ana123456", 1, 1) + Usuario("Alicia123", 1, 1) + Usuario("Benito456");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SalaDentro d;
    ASSERT_TRUE(EntraEnLaSala(px, persona, *servidores, d)) << registro.Texto();
    // The next tick's first read of the users file, held until the click is due.
    servidores->Olvida();
    servidores->Retiene("ERUsr");
    if (caso.web) servidores->Interruptor("web_ERUsr", caso.web);
    servidores->Pon("ERUsr", usuarios + caso.cola);
    MueveSello(*servidores, 1);
    ASSERT_TRUE(Sondea([&] { return !servidores->Colgadas().empty(); }, 30000)) << registro.Texto();
    if (caso.lenta) {
      persona.Clic(d.salir, 300);
      servidores->Suelta("ERUsr");
    } else {
      servidores->Suelta("ERUsr");
      Espera(400);
      persona.Clic(d.salir, 0);
      EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERUsr"), 1) << "the click came after the second read";
    }
    const bool salio = persona.EsperaVentanas(1);
    EXPECT_TRUE(salio) << "the room was not left\n" << registro.Texto();
    if (!salio) {
      // The next click leaves.
      persona.Clic(d.salir);
      ASSERT_TRUE(persona.EsperaVentanas(1)) << registro.Texto();
    }
    EXPECT_TRUE(Sondea([&] { return RegistroDe(*servidores, "Ana123456") == "Ana12345610"; }))
        << servidores->Toma("ERUsr").value_or("");
  }
  EXPECT_EQ(px.programa.state(), QProcess::Running) << registro.Texto();
}

// Ana's chat lines on the server, in the file's order, trimmed.
std::vector<std::string> LineasDeAna(const ServidoresSala& sv) {
  const std::string chat = sv.Toma("ERCha").value_or("");
  std::vector<std::string> lineas;
  for (std::size_t i = 0; i + 110 <= chat.size(); i += 110)
    if (chat.compare(i + 10, 9, "Ana123456") == 0) lineas.push_back(sala::Recorta(chat.substr(i + 19, 90)));
  return lineas;
}

// A send that fails (three reads of the chat answered with a 500) ends in its
// box; he goes on typing as it comes up: the first key closes it, and every key
// after it reaches the chat box, once and in order, so that the Enter at their
// end sends them. Typed all at once, a key every 40 ms, and with a key typed
// during the send before the box.
TEST_F(SalaPrograma, KeysTypedRightAfterTheKeyThatClosesAFailedSendsBoxReachTheChatBoxInOrder) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  struct Caso {
    const char* nombre;
    int esperaMs;       // between two keys after the box came up (-1: all at once)
    const char* antes;  // typed during the send, before the box
  };
  const Caso casos[] = {
      {"all at once", -1, ""}, {"a key every 40 ms", 40, ""}, {"a key typed during the send", -1, "k"}};
  ProgramaEnX px;
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);
  px.Prepara = [&](const std::filesystem::path& datos) {
    PreparaSala(*servidores, s.ConfigSala, datos, Usuario("Ana123456"), Cuenta("Ana123456", "clave1234"));
    // No tick reads the chat in the middle of a row.
    PonParametros(*servidores, s.ConfigSala, 30);
  };
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  RegistroDelPrograma registro(px.programa);
  SalaDentro d;
  ASSERT_TRUE(EntraEnLaSala(px, persona, *servidores, d)) << registro.Texto();
  int fila = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ++fila;
    const std::string fallida = "fallo" + std::to_string(fila), linea = "despues" + std::to_string(fila);
    // The box emptied (of the line the last row's send set apart).
    persona.Clic(d.chat, 100);
    persona.Pulsa(0xff57);        // End
    persona.Pulsa(0xff50, true);  // Shift+Home
    persona.Pulsa(0xff08);        // BackSpace
    persona.Teclea(fallida);
    servidores->Interruptor("web_ERCha", "500 3");
    const auto antes = persona.Vistas();
    persona.Pulsa(0xff0d, false, 0);
    persona.Teclea(caso.antes);
    ASSERT_TRUE(persona.EsperaVentanas(3)) << "no box after the failed send\n" << registro.Texto();
    // "q" closes the box, once the box has the keyboard (shown, it takes it a
    // moment later; a key typed between goes to the room under it, which the
    // box keeps from taking any); the rest is his next line.
    Window caja = 0;
    for (const auto& vista : persona.Vistas())
      if (std::none_of(antes.begin(), antes.end(), [&](const auto& v) { return v.first == vista.first; }))
        caja = vista.first;
    ASSERT_TRUE(Sondea([&] { return caja != 0 && persona.Foco() == caja; })) << "the box never had the keyboard";
    persona.Teclea("q" + linea, caso.esperaMs);
    persona.Pulsa(0xff0d);
    // Sent once: after the failed line, when the keys came once the send was
    // over (the line stays in the box to be sent again), or alone, when they
    // came during it (the line then set apart from them).
    const std::string tecleado = caso.antes + linea;
    auto enviadas = [&] {
      const auto l = LineasDeAna(*servidores);
      return std::count_if(l.begin(), l.end(),
                           [&](const std::string& t) { return t.find(linea) != std::string::npos; });
    };
    EXPECT_TRUE(Sondea([&] { return enviadas() > 0; })) << servidores->Toma("ERCha").value_or("");
    const auto l = LineasDeAna(*servidores);
    EXPECT_TRUE(std::find(l.begin(), l.end(), tecleado) != l.end() ||
                std::find(l.begin(), l.end(), fallida + tecleado) != l.end())
        << tecleado << "\n" << servidores->Toma("ERCha").value_or("");
    EXPECT_EQ(enviadas(), 1) << servidores->Toma("ERCha").value_or("");
    EXPECT_EQ(persona.Ventanas(), 2);
  }
  EXPECT_EQ(px.programa.state(), QProcess::Running) << registro.Texto();
}

}  // namespace
}  // namespace tarvelo::prueba
