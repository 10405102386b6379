// The room's refresh tick against the test servers: what it reads and when,
// a table another user creates, and the hand-over of a complete table to the
// network game (its age, the seat, the role, the address, the game it
// continues, the window closed with the session kept); the timer's tick that
// waits for another room operation to end; button 7 of the table window
// starting the network game once its room window has handed a table over.
#include "conectar_apoyo.h"

#include "engine/archivo_partida.h"
#include "online_room/sala_interno.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QDate>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <tuple>

namespace tarvelo::prueba {
namespace {

constexpr const char* SellosViejos = "000101000000000101000000000101000000\r\n";

// ERLog as the room writes it: three stamps of 12 digits and the line break.
bool SonTresSellos(const std::string& log) {
  return log.size() == 38 && log.substr(36) == "\r\n" &&
         std::all_of(log.begin(), log.begin() + 36, [](char ch) { return ch >= '0' && ch <= '9'; });
}

struct Refresco : SalaVentana {
  void SetUp() override {
    SalaVentana::SetUp();
    if (HasFatalFailure()) return;
    // Older than any stamp the room writes.
    servidores->Pon("ERLog", SellosViejos);
  }

  // The tables on the server, their stamp in ERLog moved past any read.
  void PonMesas(const std::vector<RegMesa>& mesas) {
    servidores->Pon("ERMss", FicheroMesas(mesas));
    std::string log = servidores->Toma("ERLog").value_or(SellosViejos);
    // Past the stamp there too: the room's own writes stamp one past it.
    std::string sello;
    do sello = sala::SelloOrdenable(sala::FechaDeSegundos(sala::SegundosDe(s.FHServidor()) + ++movimientos_));
    while (sello <= log.substr(0, 12) && movimientos_ < 1000);
    log.replace(0, 12, sello);
    servidores->Pon("ERLog", log);
  }

  // The stamp "DDMMYYHHMM" of the server time moved by `minutos`.
  std::string Sello(long minutos) const { return sala::SelloMinutos(SumaMinutos(s.FHServidor(), minutos)); }

  // MesaCompleta, its administrator's local address known.
  static RegMesa Completa(const std::string& admin, const std::string& sello) {
    RegMesa m = MesaCompleta(admin, sello);
    m.IPLocalAdmin = "192.168.1.7";
    return m;
  }
  // The same table administered by Juan, with Ana on seat 2 reserved for her.
  static RegMesa CompletaConAna(const std::string& sello) {
    RegMesa m = Completa("Juan12345", sello);
    m.UsuarioPuesto[2] = "Ana123456";
    m.NivelPuesto[2] = 2;
    m.ClasePuesto[2] = 2;
    m.ReservadoPuesto[2] = "Ana123456";
    return m;
  }

  // Ana's users record as the server holds it now.
  std::string RegistroAna() const {
    const std::string texto = *servidores->Toma("ERUsr");
    const auto i = texto.find("Ana123456");
    return i == std::string::npos ? std::string() : texto.substr(i, 13);
  }

  int movimientos_ = 0;
};

TEST_F(Refresco, OnlyTheStampsAreReadWhileNoStampMoves) {
  // A guest's first tick reads every file (he reads nothing before it).
  Conectar& w = Abierta();
  w.PulsaPulsador(84);
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"CualIP.php", "ERLog", "ERMss", "ERUsr", "ERCha"}));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.SelloLeido[std::size_t(n)], "000101000000") << n;

  servidores->Olvida();
  w.PulsoReloj();
  EXPECT_EQ(Pedidos(), std::vector<std::string>{"ERLog"});

  // Stamps whose transfer fails: four reads of three attempts, one box, and
  // then each file read once, a single transfer each.
  servidores->Olvida();
  servidores->Interruptor("web_ERLog", "500 12");
  w.PulsoReloj();
  std::vector<std::string> esperados(12, "ERLog");
  for (const char* f : {"ERMss", "ERUsr", "ERCha"}) esperados.push_back(f);
  EXPECT_EQ(Pedidos(), esperados);
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF8"});
  EXPECT_FALSE(w.Cerrada());

  // Stamps missing: one read of them and a second that agrees, no second
  // box, and each file once.
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  servidores->Interruptor("web_ERLog", "404 2");
  w.PulsoReloj();
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"ERLog", "ERLog", "ERMss", "ERUsr", "ERCha"}));
  EXPECT_TRUE(Cajas(c).empty());
  w.PulsoReloj();
  servidores->Olvida();
  w.PulsoReloj();
  EXPECT_EQ(Pedidos(), std::vector<std::string>{"ERLog"});
}

TEST_F(Refresco, AFileThatKeepsFailingIsReportedOnceUntilAReadOfItWorks) {
  Conectar& w = Dentro();
  // Not whole records, and its stamp moved.
  PonMesas({Mesa("Juan12345")});
  servidores->Pon("ERMss", "FICMSS12345\r\n");
  servidores->Olvida();
  for (int tick = 0; tick < 3; ++tick) w.PulsoReloj();
  // Read once, with the second read that confirms it: damaged content comes
  // back the same until its stamp moves.
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERMss"), 2);
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF1"});
  // Nor does a press that writes over it report it again; one that a failed
  // transfer stops gets its answer.
  c.headless->OlvidaLlamadas();
  EXPECT_FALSE(s.FTPLeeFic(FicMss));
  EXPECT_TRUE(Cajas(c).empty());
  servidores->Interruptor("web_ERMss", "500 3");
  EXPECT_FALSE(s.CompruebaAntesDeModificar(FicMss));
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF1"});
  c.headless->OlvidaLlamadas();
  PonMesas({Mesa("Juan12345")});
  servidores->Pon("ERMss", "FICMSS12345\r\n");
  w.PulsoReloj();
  EXPECT_TRUE(Cajas(c).empty());

  // Once a read works, the next failure is reported again.
  PonMesas({Mesa("Juan12345")});
  w.PulsoReloj();
  EXPECT_EQ(s.NumMesas, 1);
  EXPECT_TRUE(Cajas(c).empty());
  PonMesas({Mesa("Juan12345")});
  servidores->Pon("ERMss", "FICMSS12345\r\n");
  w.PulsoReloj();
  w.PulsoReloj();
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF1"});
}

TEST_F(Refresco, ASecondUsersWindowShowsATableTheFirstCreatedAtItsNextTick) {
  // Juan's window, on a context of its own.
  Registro registro2;
  ContextoKit k2;
  k2.Reloj = std::make_unique<RelojFalso>(registro2);
  k2.Altavoz = std::make_unique<AltavozFalso>(registro2);
  k2.Ayuda = std::make_unique<AyudaFalsa>(registro2);
  Contexto c2;
  IniciaTablasYTextos(c2, k2);
  Sala s2(c2);
  servidores->Prepara(c2, s2);
  c2.ajustes.RutaDatosRed = c.ajustes.RutaDatosRed;
  c2.ajustes.SoloConectados = false;
  Conectar w2(c2, k2, s2, vario);
  w2.EsperaVersion = 2000;
  w2.DireccionLocalIP = [] { return std::string("192.168.1.21"); };
  ASSERT_TRUE(w2.Abre());
  w2.show();
  w2.Txt_Usuario->setText(QStringLiteral("Juan12345"));
  w2.Txt_Palabra->setText(QStringLiteral("secreto12"));
  w2.PulsaPulsador(83);
  ASSERT_EQ(s2.ModoAcceso, 1);
  ASSERT_EQ(s2.NumMesas, 0);
  const QImage vacia = w2.Pic_M->Imagen();

  // Ana's window creates a table the way the room writes it.
  Dentro();
  ASSERT_TRUE(s.CompruebaAntesDeModificar(FicMss));
  s.TabMss.push_back(Mesa("Ana123456"));
  s.NumMesas = std::int16_t(s.TabMss.size() - 1);
  ASSERT_TRUE(s.FTPEscFic(FicMss));

  servidores->Olvida();
  w2.PulsoReloj();
  const auto pedidos = Pedidos();
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0], "ERLog");
  EXPECT_EQ(pedidos[1], "ERMss");
  ASSERT_EQ(s2.NumMesas, 1);
  EXPECT_EQ(s2.TabMss[1].UsuarioPuesto[4], "Ana123456");
  EXPECT_NE(w2.Pic_M->Imagen(), vacia);
  w2.Pic_G->show();
  Guarda(w2, QStringLiteral("sala_mesa_de_otro.png"));
  w2.Tim_Conectar->stop();
  s2.CierraSesion();
}

TEST_F(Refresco, ACompleteTableIsHandedOverOnlyWithinTwoMinutesOfItsLastChange) {
  struct Caso {
    const char* nombre;
    long minutos;
    const char* sello;  // in place of the age
    bool entrega;
  };
  const Caso casos[] = {
      {"ahora", 0, nullptr, true},          {"dos minutos", -2, nullptr, true},
      {"tres minutos", -3, nullptr, false}, {"futuro", 5, nullptr, true},
      {"mes 13", 0, "1513261200", false},   {"letras", 0, "abcdefghij", false},
      {"en blanco", 0, "          ", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo.JuegoRedPendiente = false;
    servidores->Pon("ERMss", "FICMSS\r\n");
    Conectar& w = Dentro();
    PonMesas({Completa("Ana123456", caso.sello ? caso.sello : Sello(caso.minutos))});
    w.PulsoReloj();
    EXPECT_EQ(c.flujo.JuegoRedPendiente, caso.entrega);
    EXPECT_EQ(w.Cerrada(), caso.entrega);
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, caso.entrega ? 0 : 1));
  }
}

// A client handed a table keeps trying to connect while its administrator
// may still be handed it (to the end of the second minute after the table's
// stamp's minute), one refresh period more and the rest of the
// administrator's hand-over once decided (its connection flag confirmed).
TEST(PlazoConexion, LastsWhileTheAdministratorMayTakeTheTableAndOneRefreshMore) {
  const FechaHora ahora{2026, 3, 3, 12, 30, 20, 0};
  struct Caso {
    const char* sello;
    int refresco;
    int entrega;
    long long segundos;
  };
  // Stamped 12:30, the administrator may take the table to 12:33:00: until 12:33:10.
  // A stamp ahead of the clock, or no date, counts as stamped now.
  const Caso casos[] = {
      {"0303261230", 10, 0, 170}, {"0303261228", 10, 0, 50},  {"0303261227", 10, 0, 0},
      {"0303261229", 0, 0, 100},  {"0303261229", -5, 0, 100}, {"0303261300", 10, 0, 170},
      {"0303271230", 10, 0, 170}, {"abcdefghij", 10, 0, 170}, {"0303261227", 10, 24, 14},
      {"0303261230", 10, 24, 194}, {"0303261230", 10, -3, 170},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(SegundosParaConectar(caso.sello, ahora, caso.refresco, caso.entrega), caso.segundos)
        << caso.sello << " " << caso.refresco << " " << caso.entrega;
  // The rest of a hand-over once decided: every round of my flag's confirming
  // read (its first write and each made again), each after the wait in whole
  // seconds and up to a second more.
  for (const auto& [esperaMs, segundos] :
       {std::pair{5000, 24}, std::pair{4001, 24}, std::pair{1, 8}, std::pair{0, 4}, std::pair{-3, 4}})
    EXPECT_EQ(SegundosTrasDecidir(esperaMs), segundos) << esperaMs;
}

TEST_F(Refresco, NeitherAReservationNorAGuestsRememberedNameIsHandedOver) {
  RegMesa m = CompletaConAna(Sello(0));
  m.UsuarioPuesto[2] = "         ";
  Conectar& w = Dentro();
  PonMesas({m});
  w.PulsoReloj();
  EXPECT_FALSE(c.flujo.JuegoRedPendiente);
  EXPECT_FALSE(w.Cerrada());

  // The name a guest's computer remembers is not his.
  Conectar& invitado = Abierta();
  invitado.PulsaPulsador(84);
  PonMesas({CompletaConAna(Sello(0))});
  invitado.PulsoReloj();
  EXPECT_EQ(s.NumMesas, 1);
  EXPECT_FALSE(c.flujo.JuegoRedPendiente);
  EXPECT_FALSE(invitado.Cerrada());
}

TEST_F(Refresco, TheHandOverFillsTheBlockAndClosesTheWindowKeepingTheSessionTheLogAndTheRules) {
  c.ajustes.ModoTraza = true;
  c.partida.TantosPartida = 100;
  c.flujo.DatosMesaRed.IPServidor = "10.0.0.1" + std::string(31, ' ');
  Conectar& w = Dentro();
  c.partida.TantosPartida = 250;  // set for the table meanwhile
  PonMesas({Mesa("Juan12345"), Completa("Ana123456", Sello(-1))});
  w.PulsoReloj();
  ASSERT_TRUE(w.Cerrada());
  const auto& f = c.flujo;
  EXPECT_TRUE(f.JuegoRedPendiente);
  EXPECT_EQ(f.PuestoRed, 4);
  EXPECT_EQ(f.RolRed, 1);
  EXPECT_EQ(f.DatosMesaRed.IPServidor, std::string(39, ' '));
  EXPECT_EQ(f.DatosMesaRed.NombreEnMesa, (std::array<std::string, 5>{"", "         ", "Pepe12345", "         ", "Ana123456"}));
  EXPECT_EQ(f.DatosMesaRed.TipoJug, (std::array<std::int16_t, 5>{0, 3, 1, 4, 0}));
  EXPECT_EQ(f.DatosMesaRed.NivelJug, (std::array<std::int16_t, 5>{0, 70, 1, 0, 2}));
  EXPECT_FALSE(f.ContinuarAplazada);
  // Its clients' limit for connecting, on the program's millisecond clock:
  // the rest of the hand-over is four rounds of a 5 s confirming wait and a
  // second more.
  ASSERT_EQ(s.EsperaConfirmacionMs, 5000);
  EXPECT_EQ(f.PlazoConexionRed, 1000 * std::uint64_t(SegundosParaConectar(Sello(-1), s.FHServidor(), 10, 24)));
  EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 0));
  EXPECT_FALSE(w.Tim_Conectar->isActive());
  EXPECT_TRUE(s.SesionAbierta());
  EXPECT_TRUE(s.FtpConectado());
  EXPECT_TRUE(s.TrazaAbierta());
  EXPECT_EQ(c.partida.TantosPartida, 250);
  EXPECT_TRUE(Cajas(c).empty());
  // The network game then removes the table through the session left open.
  s.EliminarMesaYCerrarSesion();
  EXPECT_EQ(servidores->Toma("ERMss"), FicheroMesas({Mesa("Juan12345")}));
  EXPECT_FALSE(s.SesionAbierta());
  s.CierraTraza();
  c.ajustes.ModoTraza = false;
}

TEST_F(Refresco, AClientConnectsToTheLocalAddressBehindTheSamePublicOneElseToThePublic) {
  struct Caso {
    const char* publica;
    const char* esperada;
    std::int16_t reanudar;
  };
  // The test servers see this computer as 127.0.0.1.
  for (const Caso& caso : {Caso{"127.0.0.1", "192.168.1.7", 0}, Caso{"203.0.113.9", "203.0.113.9", 1},
                           Caso{"2001:db8::5", "2001:db8::5", 0}}) {
    SCOPED_TRACE(caso.publica);
    c.flujo.JuegoRedPendiente = false;
    servidores->Pon("ERMss", "FICMSS\r\n");
    Conectar& w = Dentro();
    RegMesa m = CompletaConAna(Sello(0));
    m.IPPublicaAdmin = caso.publica;
    m.Reanudar = caso.reanudar;
    PonMesas({m});
    w.PulsoReloj();
    ASSERT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(c.flujo.PuestoRed, 2);
    EXPECT_EQ(c.flujo.RolRed, 2);
    EXPECT_EQ(c.flujo.DatosMesaRed.IPServidor, sala::Campo(caso.esperada, 39));
    EXPECT_EQ(c.flujo.DatosMesaRed.NombreEnMesa[4], "Juan12345");
    EXPECT_EQ(c.flujo.ContinuarAplazada, caso.reanudar == 1);
  }
}

TEST_F(Refresco, OnlyAnAddressFitToConnectToIsUsed) {
  const std::pair<const char*, bool> publicas[] = {
      {"203.0.113.9", true},       {"127.0.0.1", true},
      {"2001:db8::5", true},       {"::ffff:203.0.113.9", true},
      {"", false},                 {"0.0.0.0", false},
      {"224.0.0.1", false},        {"239.255.255.250", false},
      {"255.255.255.255", false},  {"::", false},
      {"ff02::1", false},          {"fe80::1%eth0", false},
      {"::ffff:224.0.0.1", false}, {"::ffff:0.0.0.0", false},
      {"1.2.3", false},            {"1.2.3.4.5", false},
      {"01.2.3.4", false},         {"1.2.3.256", false},
      {"0x7f.0.0.1", false},       {" 1.2.3.4", false},
      {"1.2.3.4:49924", false},    {"anfitrion.example", false},
      {"[2001:db8::5]", false},    {"1.2.3.-4", false},
  };
  for (const auto& [direccion, vale] : publicas) {
    std::string motivo;
    EXPECT_EQ(DireccionConectable(direccion, false, motivo), vale) << direccion;
    EXPECT_EQ(motivo.empty(), vale) << direccion;
  }
  // The local address is an IPv4 one.
  std::string motivo;
  EXPECT_TRUE(DireccionConectable("192.168.1.7", true, motivo));
  EXPECT_FALSE(DireccionConectable("fd00::7", true, motivo));
  EXPECT_FALSE(DireccionConectable("::ffff:192.168.1.7", true, motivo));

  // Refused: nothing handed over, no wait to confirm it, the window stays,
  // and the log says why.
  int esperas = 0;
  s.EsperaConfirmacion = [&](int) { ++esperas; };
  for (const auto& [publica, local, anotada] :
       {std::tuple{"224.0.0.1", "192.168.1.7", "224.0.0.1"}, std::tuple{"127.0.0.1", "fe80::1", "fe80::1"},
        std::tuple{"anfitrion.example", "192.168.1.7", "anfitrion.example"}}) {
    SCOPED_TRACE(publica);
    c.flujo.JuegoRedPendiente = false;
    servidores->Pon("ERMss", "FICMSS\r\n");
    const std::int16_t puestoAntes = c.flujo.PuestoRed;
    Conectar& w = Dentro();
    RegMesa m = CompletaConAna(Sello(0));
    m.IPPublicaAdmin = publica;
    m.IPLocalAdmin = local;
    PonMesas({m});
    const auto anotadas = s.Incidencias().size();
    w.PulsoReloj();
    EXPECT_FALSE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(c.flujo.PuestoRed, puestoAntes);
    EXPECT_FALSE(w.Cerrada());
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 1));
    ASSERT_EQ(s.Incidencias().size(), anotadas + 1);
    EXPECT_NE(s.Incidencias().back().find(std::string("\"") + anotada + "\""), std::string::npos)
        << s.Incidencias().back();
    EXPECT_EQ(esperas, 0);
  }
}

TEST_F(Refresco, AFailedReadIsTriedAgainWhenItsStampMoves) {
  Conectar& w = Dentro();
  // (A file missing at two reads is created by the next write.)
  for (const char* fallo : {"500 3", "doctype 3", "corta 3", "trunca 3"}) {
    SCOPED_TRACE(fallo);
    PonMesas({Mesa("Juan12345")});
    servidores->Interruptor("web_ERMss", fallo);
    servidores->Olvida();
    w.PulsoReloj();
    EXPECT_EQ(s.NumMesas, 0);
    EXPECT_EQ(s.SelloLeido[1], servidores->Toma("ERLog")->substr(0, 12));
    // Not at every tick: the failure is not the server's file changing.
    w.PulsoReloj();
    EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERMss"), 3);
    // Nothing is written over a file whose transfer failed.
    servidores->Interruptor("web_ERMss", fallo);
    c.flujo.MesaEnPreparacion = true;
    w.PulsaPulsador(80);
    EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
    EXPECT_EQ(*servidores->Toma("ERMss"), FicheroMesas({Mesa("Juan12345")}));
    // The tick's report, and the press's own.
    EXPECT_EQ(Titulos(), std::vector<std::string>(2, "Error de datos FLF1"));
    c.headless->OlvidaLlamadas();
    // Its stamp moves: read again.
    PonMesas({});
    w.PulsoReloj();
    EXPECT_EQ(s.SelloLeido[1], servidores->Toma("ERLog")->substr(0, 12));
    EXPECT_TRUE(Cajas(c).empty());
  }
}

TEST_F(Refresco, AStampFromAnUploadHidesNoLaterChange) {
  // Juan's room, without a window: he takes the seat kept for Ana as a press
  // of his would, on top of the stamps he reads.
  auto juanSeSienta = [this](std::size_t cajas, const std::string& observaciones) {
    Contexto c2;
    Sala juan(c2);
    servidores->Prepara(c2, juan);
    c2.ajustes.RutaDatosRed = c.ajustes.RutaDatosRed;
    ASSERT_TRUE(juan.FTPConectarFTP());
    ASSERT_TRUE(juan.CompruebaAntesDeModificar(FicMss));
    juan.TabMss.push_back(CompletaConAna(Sello(0)));
    // Each case's table its own (one handed over is never handed over again).
    juan.TabMss.back().Observaciones = observaciones;
    juan.NumMesas = int(juan.TabMss.size()) - 1;
    ASSERT_TRUE(juan.FTPEscFic(FicMss));
    EXPECT_EQ(Cajas(c2).size(), cajas);
  };
  struct Caso {
    const char* nombre;
    std::string sellos;  // ERLog as uploaded
    bool leido;          // taken as stamps
  };
  const Caso casos[] = {
      {"far ahead", std::string(36, '9') + "\r\n", true},
      {"letters", std::string(50, 'x'), false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo.JuegoRedPendiente = false;
    servidores->Pon("ERMss", "FICMSS\r\n");
    servidores->Pon("ERLog", SellosViejos);
    Conectar& w = Dentro();
    servidores->Pon("ERLog", caso.sellos);
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
    w.PulsoReloj();
    // Not stamps: a failed read, reported once, and each file read for it.
    EXPECT_EQ(Titulos(), caso.leido ? std::vector<std::string>{} : std::vector<std::string>{"Error de datos FLF8"});
    EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERMss"), 1);

    // His write puts the stamps right.
    juanSeSienta(caso.leido ? 0 : 1, caso.nombre);
    EXPECT_TRUE(SonTresSellos(*servidores->Toma("ERLog")));
    w.PulsoReloj();
    EXPECT_EQ(s.NumMesas, 1);
    EXPECT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_TRUE(w.Cerrada());
  }
}

TEST_F(Refresco, ATickDuringAnotherOperationWaitsForItsEndAndThenRuns) {
  RegMesa m = Mesa("Juan12345");
  m.UsuarioPuesto[2] = "Ana123456";
  m.NivelPuesto[2] = 2;
  servidores->Pon("ERMss", FicheroMesas({m}));
  Conectar& w = Dentro();
  servidores->Olvida();
  // While a chat line's write waits on the server, the timer fires and the
  // table becomes complete on the server.
  servidores->Interruptor("ftp_STOR", "retiene 1");
  int pedidosLog = -1;
  bool abiertaEnElEnvio = false;
  bool hecho = false;
  QTimer servidor;
  servidor.setInterval(10);
  QObject::connect(&servidor, &QTimer::timeout, [&] {
    const auto colgadas = servidores->Colgadas();
    if (hecho || std::none_of(colgadas.begin(), colgadas.end(),
                              [](const std::string& l) { return l.rfind("STOR ERCha", 0) == 0; }))
      return;
    hecho = true;
    const int antes = servidores->CuentaPeticiones("/DirER/ERLog");
    PonMesas({CompletaConAna(Sello(0))});
    w.Tim_Conectar->setInterval(1);
    // Until the timer has fired (or, wrongly, a tick has run).
    EsperaCondicion([&] {
      return w.TickAplazado() || w.Cerrada() || servidores->CuentaPeticiones("/DirER/ERLog") > antes;
    });
    pedidosLog = servidores->CuentaPeticiones("/DirER/ERLog") - antes;
    abiertaEnElEnvio = !w.Cerrada();
    // No timer tick from here on: only the one that waited can run.
    w.Tim_Conectar->setInterval(600000);
    servidores->Suelta("ftp_STOR");
  });
  servidor.start();
  w.Txt_ChatEnv->setPlainText(QStringLiteral("hola"));
  w.PulsaPulsador(85);
  servidor.stop();
  EXPECT_TRUE(hecho);
  EXPECT_EQ(Titulos(), std::vector<std::string>{});
  EXPECT_EQ(pedidosLog, 0);
  EXPECT_TRUE(abiertaEnElEnvio);
  EXPECT_TRUE(w.TickAplazado());
  EXPECT_FALSE(c.flujo.JuegoRedPendiente);

  // Once the line is sent, the tick runs and hands the table over.
  EXPECT_TRUE(EsperaCondicion([&] { return c.flujo.JuegoRedPendiente; }));
  EXPECT_GE(servidores->CuentaPeticiones("/DirER/ERLog"), 1);
  EXPECT_FALSE(w.TickAplazado());
  EXPECT_TRUE(c.flujo.JuegoRedPendiente);
  EXPECT_TRUE(w.Cerrada());
}

// "Anular la mesa" acts on my table as the tables are at the answer. Complete
// and recent then (its last seat taken while the question was open), the
// other computers of it may have been handed it already: it is not
// cancelled, I am told why on the status panel, and my tick hands it over
// once the press is over, however long the person would have left a box of
// that refusal open. Open, or complete but past the age of a hand-over, it is
// cancelled.
TEST_F(Refresco, AnsweredCancelKeepsATableThatMayBeHandedOverAndCancelsAnyOther) {
  struct Caso {
    const char* nombre;
    bool completa;       // its last seat taken while the question is open
    long minutos;        // then the age of its stamp
    const char* sello;   // in place of the age
    bool anulada;
  };
  const Caso casos[] = {
      {"open", false, 0, nullptr, true},
      {"completed now", true, 0, nullptr, false},
      {"completed two minutes ago", true, -2, nullptr, false},
      {"completed three minutes ago", true, -3, nullptr, true},
      {"complete, no date", true, 0, "abcdefghij", true},
  };
  // At the start of a minute, so that no age here crosses into the next.
  servidores->Interruptor("fh", "311226120000");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo.JuegoRedPendiente = false;
    s.OlvidaCambios();
    const RegMesa completa = Completa("Ana123456", caso.sello ? caso.sello : Sello(caso.minutos));
    RegMesa abierta = completa;
    abierta.UsuarioPuesto[2] = "         ";
    abierta.EstadoMesa = 0;
    servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), abierta}));
    Conectar& w = Dentro();
    // No tick but one the press holds back.
    w.Tim_Conectar->setInterval(600000);
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    bool completada = false;
    c.headless->AlMostrarMensaje = [&](Contexto&, const std::string&, const std::string&) {
      // Any box after the question is left open a few minutes.
      if (completada) return dynamic_cast<RelojFijo&>(*c.reloj).AvanzaMinutos(3);
      if (!caso.completa) return;
      completada = true;
      PonMesas({Mesa("Juan12345"), completa});
    };
    w.PulsaPulsador(81);
    c.headless->AlMostrarMensaje = nullptr;
    const std::string mesas = servidores->Toma("ERMss").value_or("");
    EXPECT_EQ(mesas.find("Ana123456") == std::string::npos, caso.anulada) << mesas;
    EXPECT_NE(mesas.find("Juan12345"), std::string::npos) << mesas;
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Anular una mesa"});
    EXPECT_EQ(w.AvisoEstado(), caso.anulada ? "" : AvisoMesaCompleta);
    if (!caso.anulada) {
      // Said in the status panel's line, whole.
      EXPECT_LE(w.Pic_Estado->AnchoTexto(QString::fromUtf8(AvisoMesaCompleta)), 280);
      // The tick held by the press hands it over once the press is over.
      EXPECT_TRUE(EsperaCondicion([&] { return c.flujo.JuegoRedPendiente; }));
      EXPECT_TRUE(w.Cerrada());
      EXPECT_EQ(c.flujo.RolRed, 1);
    } else {
      EXPECT_FALSE(w.Cerrada());
      EXPECT_FALSE(w.TickAplazado());
      EXPECT_EQ(s.NumMesas, 1);
    }
  }
}

// My table and where I stand at it, before and once it is complete: Ana
// administers it (Pepe takes its last seat) or sits at Juan's (Pepe takes
// seat 3).
struct MesaPropia {
  RegMesa abierta;
  RegMesa completa;
};
MesaPropia MesaDeAna(bool administra, const std::string& sello) {
  MesaPropia r;
  if (administra) {
    r.completa = Refresco::Completa("Ana123456", sello);
    r.abierta = r.completa;
    r.abierta.UsuarioPuesto[2] = "         ";
    r.abierta.NivelPuesto[2] = 0;
  } else {
    r.completa = Refresco::CompletaConAna(sello);
    r.completa.ClasePuesto[3] = 1;
    r.completa.UsuarioPuesto[3] = "Pepe12345";
    r.completa.NivelPuesto[3] = 1;
    r.abierta = r.completa;
    r.abierta.UsuarioPuesto[3] = "         ";
    r.abierta.NivelPuesto[3] = 0;
  }
  r.abierta.EstadoMesa = 0;
  return r;
}

// The exit's answer acts on the tables as they are then. My table complete
// and recent at the answer (its last seat taken while the question was
// open) may be held already by its other computers: neither removed nor
// left, nothing kept to confirm, I am told so on the status panel and my
// tick hands it over at once. Open then, or complete past the age of a
// hand-over, I leave it as always.
TEST_F(Refresco, TheExitsAnswerActsOnTheTablesAsTheyAreThen) {
  struct Caso {
    const char* nombre;
    bool administra;
    bool completa;  // its last seat taken while the question is open
    long minutos;   // then the age of its stamp
  };
  const Caso casos[] = {
      {"administrator, open at the answer", true, false, 0},
      {"administrator, completed in the question", true, true, 0},
      {"administrator, completed three minutes before", true, true, -3},
      {"seated, open at the answer", false, false, 0},
      {"seated, completed in the question", false, true, 0},
      {"seated, completed three minutes before", false, true, -3},
  };
  // At the start of a minute, so that no age here crosses into the next.
  servidores->Interruptor("fh", "311226120000");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo.JuegoRedPendiente = false;
    MesaPropia mia = MesaDeAna(caso.administra, "0101260000");
    servidores->Pon("ERMss", FicheroMesas({Mesa("Luis12345"), mia.abierta}));
    Conectar& w = Dentro();
    w.Tim_Conectar->setInterval(600000);
    mia.completa.SelloMesa = Sello(caso.minutos);
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    c.headless->AlMostrarMensaje = [&](Contexto&, const std::string&, const std::string&) {
      if (caso.completa) PonMesas({Mesa("Luis12345"), mia.completa});
    };
    Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
    c.headless->AlMostrarMensaje = nullptr;
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Salir de la sala"});
    const bool queda = caso.completa && caso.minutos == 0;
    const std::string mesas = servidores->Toma("ERMss").value_or("");
    if (queda) {
      EXPECT_EQ(mesas, FicheroMesas({Mesa("Luis12345"), mia.completa}));
      EXPECT_FALSE(w.Cerrada());
      EXPECT_EQ(w.AvisoEstado(), AvisoMesaCompleta);
      EXPECT_FALSE(s.CambioEnEspera(FicMss));
      EXPECT_TRUE(w.Txt_ChatEnv->isEnabled());
      EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 1));
      // The tick the answer held back hands the table over.
      EXPECT_TRUE(EsperaCondicion([&] { return c.flujo.JuegoRedPendiente; }));
      EXPECT_TRUE(w.Cerrada());
      EXPECT_EQ(c.flujo.RolRed, caso.administra ? 1 : 2);
      EXPECT_EQ(servidores->Toma("ERMss").value_or(""), mesas);
    } else {
      EXPECT_TRUE(w.Cerrada());
      EXPECT_FALSE(c.flujo.JuegoRedPendiente);
      EXPECT_EQ(w.AvisoEstado(), "");
      // My table gone, or my seat empty and the table open again.
      const auto i = mesas.find("Ana123456");
      if (caso.administra) {
        EXPECT_EQ(i, std::string::npos) << mesas;
      } else {
        EXPECT_TRUE(i == std::string::npos || i > 6 + 213 + 36) << mesas;
        EXPECT_EQ(mesas.substr(6 + 213 + 138, 1), "0") << mesas;
      }
    }
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 0));
  }
}

// The exit's answer and "Anular la mesa" are refused only for the table the
// tick itself is to hand over (the one MesaQueOcupa gives, with an address
// fit for my role). Seated at a complete and recent table whose
// administrator's address the hand-over refuses, I leave as always, told of
// no game; administering a complete and recent table but seated at a later
// one still open (the tick's), my table is cancelled.
TEST_F(Refresco, OnlyTheTableTheTickHandsOverHoldsAnExitOrACancel) {
  servidores->Interruptor("fh", "311226120000");
  {
    SCOPED_TRACE("seated, the administrator's address unfit");
    Conectar& w = Dentro();
    w.Tim_Conectar->setInterval(600000);
    RegMesa lejana = CompletaConAna(Sello(0));
    lejana.IPPublicaAdmin = "0.0.0.0";
    PonMesas({lejana});
    w.PulsoReloj();
    ASSERT_FALSE(w.Cerrada());
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Salir de la sala"});
    EXPECT_TRUE(w.Cerrada());
    EXPECT_FALSE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(w.AvisoEstado(), "");
    // Her seat left, the table open again.
    Contexto cx;
    Sala sx(cx);
    sx.AnalizaContenido(FicMss, servidores->Toma("ERMss").value_or(""));
    ASSERT_EQ(sx.NumMesas, 1);
    EXPECT_EQ(sx.TabMss[1].UsuarioPuesto[2], "         ");
    EXPECT_EQ(sx.TabMss[1].EstadoMesa, 0);
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 0));
  }
  {
    SCOPED_TRACE("administrator, seated at a later table");
    servidores->Pon("ERMss", "FICMSS\r\n");
    Conectar& w = Dentro();
    w.Tim_Conectar->setInterval(600000);
    const RegMesa suya = Completa("Ana123456", Sello(0));
    const RegMesa otra = Sentado(Mesa("Luis12345"), 1, "Ana123456");
    PonMesas({suya, otra});
    w.PulsoReloj();
    ASSERT_FALSE(w.Cerrada());
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    w.PulsaPulsador(81);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Anular una mesa"});
    EXPECT_EQ(w.AvisoEstado(), "");
    EXPECT_EQ(servidores->Toma("ERMss").value_or(""), FicheroMesas({otra}));
    EXPECT_FALSE(w.Cerrada());
    EXPECT_FALSE(c.flujo.JuegoRedPendiente);
  }
}

// A table this program handed over to a network game, or that its network
// game removed as its administrator (also as another program's write had
// left it, a seat empty again), is no table of mine any more: another
// program's write from an older read that puts it back after the removal's
// last confirming read is neither handed over again at my next entry nor
// shown as mine, and my next write of the tables takes it out. A new table of
// mine of the same minute is handed over as any.
TEST_F(Refresco, ATableGoneToANetworkGameIsNeverHandedOverAgain) {
  const struct {
    const char* nombre;
    bool administra;
    bool cambiada;  // another program's write leaves it open again before the removal
  } casos[] = {{"administrator", true, false}, {"administrator, the table changed", true, true}, {"client", false, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const bool administra = caso.administra;
    c.flujo.JuegoRedPendiente = false;
    servidores->Pon("ERMss", "FICMSS\r\n");
    const RegMesa luis = Mesa("Luis12345");
    Conectar& w = Dentro();
    w.Tim_Conectar->setInterval(600000);
    RegMesa completa = administra ? Completa("Ana123456", Sello(0)) : CompletaConAna(Sello(0));
    completa.Observaciones = caso.nombre;
    PonMesas({luis, completa});
    w.PulsoReloj();
    ASSERT_TRUE(c.flujo.JuegoRedPendiente);
    v.reset();
    // The table leaves the room: removed by Ana's network game, or Juan's.
    RegMesa quitada = completa;
    if (caso.cambiada) {
      quitada.UsuarioPuesto[2] = "         ";
      quitada.NivelPuesto[2] = 0;
      quitada.EstadoMesa = 0;
      PonMesas({luis, quitada});
    }
    if (administra) {
      s.EliminarMesaYCerrarSesion();
    } else {
      PonMesas({luis});
      s.CierraSesion();
    }
    ASSERT_EQ(servidores->Toma("ERMss").value_or(""), FicheroMesas({luis}));
    // A write from a read taken before the removal puts it back, as it was then.
    PonMesas({luis, quitada});
    c.flujo.JuegoRedPendiente = false;
    Conectar& otra = Dentro();
    otra.Tim_Conectar->setInterval(600000);
    otra.PulsoReloj();
    EXPECT_FALSE(c.flujo.JuegoRedPendiente);
    EXPECT_FALSE(otra.Cerrada());
    EXPECT_EQ(otra.SituacionActual(), "A la espera de sentarse o abrir una nueva mesa");
    EXPECT_EQ(otra.DestinoDeMiMesa(), DestinoMesa::Ninguno);
    EXPECT_EQ(s.NumMesas, 2);
    // My next write of the tables: a table of my own created, or a seat taken at Luis's.
    if (administra) {
      otra.PulsaPulsador(76);
      otra.TipoPuesto = {0, 1, 3, 3};
      otra.Txt_Observa->setPlainText(QString::fromUtf8(caso.nombre));
      otra.PulsaPulsador(80);
    } else {
      s.MesaSeleccionada = 1;
      otra.ListaGraf();
      otra.PulsaPulsador(77);
    }
    Contexto cx;
    Sala sx(cx);
    sx.AnalizaContenido(FicMss, servidores->Toma("ERMss").value_or(""));
    // Luis's table, and my own new one.
    ASSERT_EQ(sx.NumMesas, administra ? 2 : 1);
    EXPECT_EQ(sx.TabMss[1].UsuarioPuesto[4], "Luis12345");
    if (!administra) {
      EXPECT_EQ(sx.TabMss[1].UsuarioPuesto[1], "Ana123456");
      continue;
    }
    EXPECT_NE(s.RegistroMesa(sx.TabMss[2]), s.RegistroMesa(completa));
    // That new table, completed in the same minute, is handed over.
    RegMesa nueva = sx.TabMss[2];
    ASSERT_EQ(nueva.UsuarioPuesto[4], "Ana123456");
    nueva.UsuarioPuesto[1] = "Pepe12345";
    nueva.NivelPuesto[1] = 1;
    nueva.EstadoMesa = 1;
    nueva.SelloMesa = Sello(0);
    PonMesas({luis, nueva});
    otra.PulsoReloj();
    EXPECT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_TRUE(otra.Cerrada());
  }
}

// A box of the room asked outside any room operation (the exit's and "Anular
// una mesa"'s questions, a refused set-up, the offer to resume an unfinished
// game) holds no tick: my table completed while it is open is handed over
// under it by the tick that falls due, and the window's closing closes the
// box as its "Cancelar", so that the network game need not wait for it. Its
// caller then acts on nothing, whatever answer was coming: the table stays
// for the other computers that hold it, no further question is asked, and an
// unfinished game's file is not deleted.
TEST_F(Refresco, ABoxOutsideAnOperationIsClosedByTheHandOverAndItsAnswerActsOnNothing) {
  enum Pulsacion { SalirAdministrando, SalirSentada, Anular, Preparacion, Reanudar, ReanudarRechazada };
  struct Caso {
    const char* nombre;
    Pulsacion pulsa;
    const char* titulo;
  };
  const Caso casos[] = {
      {"exit, administrator", SalirAdministrando, "Salir de la sala"},
      {"exit, seated", SalirSentada, "Salir de la sala"},
      {"cancel", Anular, "Anular una mesa"},
      {"refused set-up", Preparacion, "Mesa incorrecta"},
      {"offer to resume", Reanudar, "Partida inacabada"},
      {"offer to resume refused", ReanudarRechazada, "Partida inacabada rechazada"},
  };
  const auto recuperacion = RutaArchivoPartida(c, "888888888888");
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo.JuegoRedPendiente = false;
    servidores->Interruptor("fh", "311226120000");
    // Each case's table its own (one handed over is never handed over again).
    MesaPropia mia = MesaDeAna(caso.pulsa != SalirSentada, "0101260000");
    mia.abierta.Observaciones = mia.completa.Observaciones = "caso " + std::to_string(++n);
    servidores->Pon("ERMss", FicheroMesas({mia.abierta}));
    // An unfinished game Ana administered, offered as she enters.
    const bool reanuda = caso.pulsa == Reanudar || caso.pulsa == ReanudarRechazada;
    if (reanuda) {
      RegistroFijo r;
      r.PonTexto(1, 12, "202512241830");
      r.PonTexto(106, 9, "Ana123456");
      r.PonTexto(256, 1, "4");
      EscribeArchivo(recuperacion, r.Bytes());
    }
    RegMesa completa = mia.completa;
    bool cerradaEnLaCaja = false;
    // "Aceptar" each time, but "Cancelar" on the offer to resume to reach its second question.
    c.headless->Respuestas = {caso.pulsa != ReanudarRechazada, true};
    c.headless->AlMostrarMensaje = [&](Contexto&, const std::string& titulo, const std::string&) {
      if (titulo != caso.titulo) return;
      completa.SelloMesa = Sello(0);
      PonMesas({completa});
      // The timer falls due while the box is open.
      v->PulsoReloj();
      cerradaEnLaCaja = v->Cerrada();
    };
    Conectar& w = reanuda ? Abierta() : Dentro();
    if (reanuda) {
      w.Txt_Usuario->setText(QStringLiteral("Ana123456"));
      w.Txt_Palabra->setText(QStringLiteral("clave1234"));
      w.PulsaPulsador(83);
    } else {
      w.Tim_Conectar->setInterval(600000);
      c.headless->OlvidaLlamadas();
      if (caso.pulsa == Anular) {
        w.PulsaPulsador(81);
      } else if (caso.pulsa == Preparacion) {
        c.flujo.MesaEnPreparacion = true;
        w.TipoPuesto = {0, 3, 3, 3};
        w.PulsaPulsador(80);
      } else {
        Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
      }
    }
    c.headless->AlMostrarMensaje = nullptr;
    EXPECT_TRUE(cerradaEnLaCaja);
    EXPECT_TRUE(w.Cerrada());
    EXPECT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(c.flujo.RolRed, caso.pulsa == SalirSentada ? 2 : 1);
    // Closed as its "Cancelar", from the window's closing.
    EXPECT_EQ(c.headless->Cuenta("CierraCajas"), 1);
    EXPECT_EQ(c.flujo.RespuestaMensaje, caso.pulsa == Preparacion);
    // No further question, nothing removed or left, nothing created, nothing deleted.
    const std::vector<std::string> titulos = Titulos();
    ASSERT_FALSE(titulos.empty());
    EXPECT_EQ(titulos.back(), caso.titulo);
    EXPECT_EQ(titulos.size(), caso.pulsa == ReanudarRechazada ? 2u : 1u);
    EXPECT_EQ(servidores->Toma("ERMss").value_or(""), FicheroMesas({completa}));
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 0));
    if (reanuda) {
      EXPECT_TRUE(std::filesystem::exists(recuperacion));
    }
    std::filesystem::remove(recuperacion);
    c.headless->OlvidaLlamadas();
  }
}

// Inside a room operation, while a table of mine may fill or be handed over
// (the tick's own decision on it), or once its hand-over is decided, a
// one-button box would hold the tick or the window's closing: it is said on
// the status panel instead (and in the log), and nothing waits. Sitting at
// no table, or at one the tick will not hand over (its administrator's
// address unfit for me), it is a box. A failed write of the tables that
// leaves my seat is said on the panel too: the server may hold me still at a
// table that fills.
TEST_F(Refresco, ABoxThatWouldHoldAHandOverIsSaidOnTheStatusPanel) {
  // The hand-over's write of my connection flag refused once: its box would
  // hold the window's closing.
  {
    Conectar& w = Dentro();
    w.Tim_Conectar->setInterval(600000);
    c.headless->OlvidaLlamadas();
    PonMesas({Completa("Ana123456", Sello(0))});
    servidores->Interruptor("ftp_STOR", "rechaza 1");
    w.PulsoReloj();
    EXPECT_TRUE(w.Cerrada());
    EXPECT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(Titulos(), std::vector<std::string>{});
    EXPECT_EQ(w.AvisoEstado(), "Error de conexión en FEF3");
    const auto& incidencias = s.Incidencias();
    EXPECT_TRUE(std::any_of(incidencias.begin(), incidencias.end(), [](const std::string& l) {
      return l.rfind("Error de conexión en FEF3: Se  ha  producido  un  error", 0) == 0;
    }));
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 0));
  }
  // A chat line whose read fails, at each of these tables of mine.
  const MesaPropia mia = MesaDeAna(false, Sello(0));
  RegMesa lejana = mia.abierta;
  lejana.IPPublicaAdmin = "0.0.0.0";
  const struct {
    const char* nombre;
    RegMesa mesa;
    bool panel;
  } casos[] = {
      {"no table of mine", Mesa("Juan12345"), false},
      {"open", mia.abierta, true},
      {"complete and recent", mia.completa, true},
      {"open, its administrator's address unfit", lejana, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    servidores->QuitaInterruptores();
    c.flujo.JuegoRedPendiente = false;
    // A complete table is read in, not ticked: the tick would hand it over.
    const bool completa = caso.mesa.EstadoMesa == 1;
    servidores->Pon("ERMss", FicheroMesas({completa ? mia.abierta : caso.mesa}));
    Conectar& w = Dentro();
    w.Tim_Conectar->setInterval(600000);
    if (completa) {
      PonMesas({caso.mesa});
      ASSERT_TRUE(s.FTPLeeFic(FicMss));
    }
    c.headless->OlvidaLlamadas();
    servidores->Interruptor("web_ERCha", "500 3");
    w.Txt_ChatEnv->setPlainText(QStringLiteral("hola"));
    w.PulsaPulsador(85);
    EXPECT_EQ(Titulos(), caso.panel ? std::vector<std::string>{} : std::vector<std::string>{"Error de datos FLF3"});
    EXPECT_EQ(w.AvisoEstado(), caso.panel ? "Error de datos FLF3" : "");
    EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QStringLiteral("hola"));
  }

  // My seat left, and that write refused: said on the panel, whole, a line's
  // width at a time, and kept there past the next tick until it has been read.
  servidores->QuitaInterruptores();
  servidores->Pon("ERMss", FicheroMesas({mia.abierta}));
  Conectar& w = Dentro();
  w.Tim_Conectar->setInterval(600000);
  c.headless->OlvidaLlamadas();
  servidores->Interruptor("ftp_STOR", "rechaza 1");
  w.PulsaPulsador(78);
  EXPECT_EQ(Titulos(), std::vector<std::string>{});
  ASSERT_EQ(w.AvisoEstado(), "Error de conexión en FEF3");
  const std::vector<std::string> paginas = w.PaginasAviso();
  ASSERT_GE(paginas.size(), 3u);
  EXPECT_EQ(paginas[0], "Error de conexión en FEF3");
  std::string texto;
  for (std::size_t i = 1; i < paginas.size(); ++i) {
    EXPECT_LE(w.Pic_Estado->AnchoTexto(QString::fromStdString(paginas[i])), 280) << paginas[i];
    texto += (i > 1 ? " " : "") + paginas[i];
  }
  EXPECT_EQ(texto.rfind("Se ha producido un error que le impide conectarse en este momento al servidor de datos.", 0),
            0u)
      << texto;
  EXPECT_EQ(w.PaginaAvisoMostrada(), paginas[0]);
  servidores->QuitaInterruptores();
  w.PulsoReloj();
  EXPECT_EQ(w.AvisoEstado(), "Error de conexión en FEF3");
  // Once each page has been shown its time, twice over, it goes.
  w.MsPorCaracterAviso = 0;
  w.MsMinimosPaginaAviso = 1;
  EXPECT_TRUE(EsperaCondicion([&] { return w.AvisoEstado().empty(); }));
  EXPECT_FALSE(w.Cerrada());
  EXPECT_EQ(w.SituacionActual(), "Sentado en silla Norte de la mesa de Juan12345");
}

// The pause of the connection icon after each transfer of the room, where a
// test puts what happens during the transfer just made.
struct KitDelIcono final : KitInterpuesto {
  using KitInterpuesto::KitInterpuesto;
  std::function<void()> TrasTransferencia;
  void Pausa(std::int16_t unidades) override {
    if (TrasTransferencia) TrasTransferencia();
    base_.Pausa(unidades);
  }
};

// The moments of a hand-over where the person's input is held: the tick's
// read of the tables, the confirming wait and its read, the write of my
// connection flag, its confirming wait and its read.
enum class EsperaEntrega { LecturaTick, Confirmacion, LecturaConfirmacion, Escritura, ConfirmacionFlag, LecturaFlag };

// Calls `actua` once, inside the hand-over's wait `espera`, through the
// confirming wait (in place of the program's) and the icon's pause after
// each transfer; `alConfirmar` runs at the start of each confirming wait
// with its number (1 the table's, 2 my flag's).
struct EnLaEspera {
  EnLaEspera(Sala& s, ServidoresSala& sv, KitDelIcono& kit, EsperaEntrega espera, std::function<void()> actua,
             std::function<void(int)> alConfirmar = nullptr) {
    auto hecho = std::make_shared<bool>(false);
    auto confirmaciones = std::make_shared<int>(0);
    auto una = [hecho, actua] {
      if (*hecho) return;
      *hecho = true;
      actua();
    };
    s.EsperaConfirmacion = [=, &sv](int) {
      ++*confirmaciones;
      sv.Olvida();
      if (alConfirmar) alConfirmar(*confirmaciones);
      if ((espera == EsperaEntrega::Confirmacion && *confirmaciones == 1) ||
          (espera == EsperaEntrega::ConfirmacionFlag && *confirmaciones == 2))
        una();
    };
    kit.TrasTransferencia = [=, &sv] {
      const auto p = sv.Peticiones();
      const auto o = sv.OrdenesFtp();
      const bool ultima = !p.empty();
      const bool mesas = ultima && p.back().ends_with("/ERMss");
      const bool usuarios = ultima && p.back().ends_with("/ERUsr");
      const bool escrito = std::find(o.begin(), o.end(), "RNTO ERUsr") != o.end();
      const int n = *confirmaciones;
      if ((espera == EsperaEntrega::LecturaTick && n == 0 && mesas) ||
          (espera == EsperaEntrega::LecturaConfirmacion && n == 1 && mesas) ||
          (espera == EsperaEntrega::Escritura && n == 1 && escrito) ||
          (espera == EsperaEntrega::LecturaFlag && n == 2 && usuarios))
        una();
    };
    Hecho = hecho;
  }
  std::shared_ptr<bool> Hecho;
};

// A press that could undo a hand-over ("Anular la mesa" of my table, the
// room's exit, "Levantarse" from my seat), made during one of its waits,
// waits for the tick's decision: once my table is handed over (the other
// computers may have been handed it too) it does nothing. When another
// program's write changes my table during the confirming wait nothing is
// handed over and the press acts on the tables as they are ("Levantarse"
// then on a panel that no longer offers it once the table is complete: it
// acts on nothing; my table, written back as before its last seat, is
// cancelled; the exit, answered while my table is complete and recent,
// leaves nothing, and the next tick hands that table over). A chat line
// entered in the same wait reaches the server once, before the window closes
// or a box the press raises.
TEST_F(Refresco, APressThatCouldUndoAHandOverWaitsForItsDecisionWhatIsTypedGoesOutBetweenItsWaits) {
  enum Pulsacion { Anular, Salir, Levantarse };
  using E = EsperaEntrega;
  struct Caso {
    const char* nombre;
    E espera;
    Pulsacion pulsa;
    bool cambiada;  // another program's write during the confirming wait
  };
  const Caso casos[] = {
      {"cancel in the tick's read", E::LecturaTick, Anular, false},
      {"cancel in the confirming wait", E::Confirmacion, Anular, false},
      {"cancel in the confirming read", E::LecturaConfirmacion, Anular, false},
      {"cancel in the flag's write", E::Escritura, Anular, false},
      {"cancel in the flag's confirming wait", E::ConfirmacionFlag, Anular, false},
      {"cancel in the flag's confirming read", E::LecturaFlag, Anular, false},
      {"cancel in the confirming wait, table changed", E::Confirmacion, Anular, true},
      {"exit in the tick's read", E::LecturaTick, Salir, false},
      {"exit in the flag's write", E::Escritura, Salir, false},
      {"exit in the tick's read, table changed", E::LecturaTick, Salir, true},
      {"exit in the confirming read, table changed", E::LecturaConfirmacion, Salir, true},
      {"seat left in the tick's read", E::LecturaTick, Levantarse, false},
      {"seat left in the tick's read, table changed", E::LecturaTick, Levantarse, true},
  };
  KitDelIcono kit(c);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    c.flujo.JuegoRedPendiente = false;
    // The last case's window went without leaving: nothing of it to confirm.
    s.OlvidaCambios();
    // My table, Ana's or Juan's with Ana at seat 2, shown in the panel before it is complete.
    RegMesa completa = caso.pulsa == Anular ? Completa("Ana123456", "") : CompletaConAna("");
    // Each case's table its own (one handed over is never handed over again).
    completa.Observaciones = "caso " + std::to_string(&caso - casos);
    RegMesa abierta = completa;
    abierta.EstadoMesa = 0;
    servidores->Pon("ERMss", FicheroMesas({abierta}));
    // Each case's line its own; the chat keeps those of the cases before, so
    // that a line handed over with its check still to come is found there at
    // the next entry, and nothing comes back into the chat box.
    const std::string hola = "hola" + std::to_string(&caso - casos);
    Conectar& w = Dentro();
    // No tick but those the presses hold back.
    w.Tim_Conectar->setInterval(600000);
    completa.SelloMesa = Sello(0);
    QWidget* control = caso.pulsa == Anular ? static_cast<QWidget*>(w.Pic_Pulsador[81])
                       : caso.pulsa == Levantarse ? static_cast<QWidget*>(w.Pic_Pulsador[78])
                                                  : static_cast<QWidget*>(w.Pic_BotSalir);
    ASSERT_TRUE(control->isVisible());
    c.headless->Respuestas = {true};
    // Made on the window as the person makes it, while a wait holds it: the
    // press, then a line typed into the chat box and entered.
    auto actua = [&] {
      TragaEntrada espera(s.TeclasRetenidas());
      QWindow* ventana = w.windowHandle();
      QTest::mouseClick(ventana, Qt::LeftButton, {}, control->mapTo(&w, control->rect().center()));
      QTest::mouseClick(ventana, Qt::LeftButton, {}, w.Txt_ChatEnv->mapTo(&w, QPoint(20, 10)));
      for (const char ch : hola) QTest::keyClick(ventana, ch);
      QTest::keyClick(ventana, Qt::Key_Return);
    };
    auto cambia = [&](int confirmacion) {
      if (!caso.cambiada || confirmacion != 1) return;
      RegMesa otra = caso.pulsa == Anular ? abierta : completa;
      otra.Observaciones = "cambiada " + completa.Observaciones;
      PonMesas({otra});
    };
    EnLaEspera en(s, *servidores, kit, caso.espera, actua, cambia);
    PonMesas({completa});
    servidores->Olvida();
    w.PulsoReloj();
    EXPECT_TRUE(*en.Hecho) << "the wait never came";
    // The exit answered on the table changed, complete and recent: refused.
    const bool rehusada = caso.cambiada && caso.pulsa == Salir;
    const bool entregada = !caso.cambiada || rehusada;
    // What the tick held back acts once it is over.
    auto mesas = [&] { return servidores->Toma("ERMss").value_or(""); };
    // Her table gone, or her seat empty (it stays reserved for her).
    auto sentada = [&] { return mesas().find("Ana123456") < 6 + 36; };
    const bool actuo = caso.cambiada && caso.pulsa == Anular;
    // Handed over: the press is dropped at once, not left for later.
    if (!caso.cambiada) {
      EXPECT_FALSE(s.TeclasRetenidas().HayRetenida());
    }
    if (actuo) {
      EXPECT_TRUE(EsperaCondicion([&] { return !sentada(); })) << mesas();
    } else if (rehusada) {
      EXPECT_TRUE(EsperaCondicion([&] { return c.flujo.JuegoRedPendiente; }));
      EXPECT_EQ(w.AvisoEstado(), AvisoMesaCompleta);
    } else {
      // Past the moment the press would have acted: nothing is held any more.
      EXPECT_TRUE(EsperaCondicion([&] { return !s.TeclasRetenidas().HayRetenida(); }));
    }
    EXPECT_EQ(w.Cerrada(), entregada || caso.pulsa == Salir);
    EXPECT_EQ(c.flujo.JuegoRedPendiente, entregada);
    EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, entregada || caso.pulsa == Salir ? 0 : 1));
    EXPECT_EQ(sentada(), !actuo) << mesas();
    const std::string linea = "Ana123456" + sala::Campo(hola, 90);
    const std::string chat = servidores->Toma("ERCha").value_or("");
    EXPECT_NE(chat.find(linea), std::string::npos) << chat;
    EXPECT_EQ(chat.find(linea, chat.find(linea) + 1), std::string::npos) << chat;
    std::vector<std::string> titulos;
    if (caso.cambiada && caso.pulsa == Anular) titulos = {"Anular una mesa"};
    if (caso.cambiada && caso.pulsa == Salir) titulos = {"Salir de la sala"};
    EXPECT_EQ(Titulos(), titulos);
    kit.TrasTransferencia = nullptr;
    c.headless->OlvidaLlamadas();
  }
  s.EsperaConfirmacion = [](int) {};
}

// My connection flag's write at the hand-over is checked by a read a
// confirming wait after it. Another program's write of the users file in the
// same moment, made from a read before mine (it marks its own user out of the
// room), undoes mine: mine is made again on top of it, and each flag ends as
// its program wrote it.
TEST_F(Refresco, TheConnectionFlagOfAHandOverUndoneByAWriteOfTheSameMomentIsMadeAgain) {
  KitDelIcono kit(c);
  for (const bool deshecha : {false, true}) {
    SCOPED_TRACE(deshecha ? "undone" : "kept");
    c.flujo.JuegoRedPendiente = false;
    s.OlvidaCambios();
    servidores->Pon("ERMss", "FICMSS\r\n");
    servidores->Pon("ERUsr", Usuario("Ana123456", 2) + Usuario("Juan12345", 1, 1) + "\r\n");
    Conectar& w = Dentro();
    w.Tim_Conectar->stop();
    const std::string previos = servidores->Toma("ERUsr").value_or("");
    ASSERT_EQ(previos, Usuario("Ana123456", 2, 1) + Usuario("Juan12345", 1, 1) + "\r\n");
    EnLaEspera en(s, *servidores, kit, EsperaEntrega::Escritura, [&] {
      if (!deshecha) return;
      // Juan's write, from the users as they were before mine.
      servidores->Pon("ERUsr", Usuario("Ana123456", 2, 1) + Usuario("Juan12345", 1, 0) + "\r\n");
    });
    // Each case's table its own (one handed over is never handed over again).
    RegMesa mia = Completa("Ana123456", Sello(0));
    mia.Observaciones = deshecha ? "deshecha" : "mantenida";
    PonMesas({mia});
    servidores->Olvida();
    w.PulsoReloj();
    EXPECT_TRUE(*en.Hecho) << "the wait never came";
    EXPECT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(servidores->Toma("ERUsr"),
              Usuario("Ana123456", 2, 0) + Usuario("Juan12345", 1, deshecha ? 0 : 1) + "\r\n");
    kit.TrasTransferencia = nullptr;
  }
  s.EsperaConfirmacion = [](int) {};
}

// The program ending while my connection flag is written at the hand-over,
// or while that write waits for its confirming read, hands nothing over: the
// hand-over block and the pending network game stay as they were.
TEST_F(Refresco, TheProgramEndingDuringTheHandOversConnectionFlagLeavesTheBlockAsItWas) {
  KitDelIcono kit(c);
  for (const EsperaEntrega espera : {EsperaEntrega::Escritura, EsperaEntrega::ConfirmacionFlag}) {
    SCOPED_TRACE(espera == EsperaEntrega::Escritura ? "the write" : "its confirming wait");
    auto& f = c.flujo;
    f.JuegoRedPendiente = false;
    s.OlvidaCambios();
    servidores->Pon("ERMss", "FICMSS\r\n");
    Conectar& w = Dentro();
    w.Tim_Conectar->stop();
    // A block an earlier hand-over left.
    f.PuestoRed = 2;
    f.RolRed = 2;
    f.DatosMesaRed.NombreEnMesa = {"", "Luis12345", "Ana123456", "         ", "Rosa12345"};
    f.DatosMesaRed.TipoJug = {0, 1, 1, 3, 0};
    f.DatosMesaRed.NivelJug = {0, 1, 2, 50, 2};
    f.DatosMesaRed.IPServidor = sala::Campo("10.0.0.1", 39);
    f.ContinuarAplazada = true;
    f.PlazoConexionRed = 77;
    const auto antes = f.DatosMesaRed;
    EnLaEspera en(s, *servidores, kit, espera, [&] { f.SalirPrograma = true; });
    PonMesas({Completa("Ana123456", Sello(0))});
    w.PulsoReloj();
    f.SalirPrograma = false;
    EXPECT_TRUE(*en.Hecho) << "the wait never came";
    EXPECT_TRUE(w.Cerrada());
    EXPECT_FALSE(f.JuegoRedPendiente);
    EXPECT_EQ(f.PuestoRed, 2);
    EXPECT_EQ(f.RolRed, 2);
    EXPECT_EQ(f.DatosMesaRed.NombreEnMesa, antes.NombreEnMesa);
    EXPECT_EQ(f.DatosMesaRed.TipoJug, antes.TipoJug);
    EXPECT_EQ(f.DatosMesaRed.NivelJug, antes.NivelJug);
    EXPECT_EQ(f.DatosMesaRed.IPServidor, antes.IPServidor);
    EXPECT_TRUE(f.ContinuarAplazada);
    EXPECT_EQ(f.PlazoConexionRed, 77u);
    kit.TrasTransferencia = nullptr;
  }
  s.EsperaConfirmacion = [](int) {};
}

TEST_F(Refresco, TheRulesWindowOpenedFromTheSummaryHoldsTheTickBackUntilItCloses) {
  RegMesa m = Mesa("Juan12345");
  m.UsuarioPuesto[2] = "Ana123456";
  m.NivelPuesto[2] = 2;
  servidores->Pon("ERMss", FicheroMesas({m}));
  Conectar& w = Dentro();
  c.flujo.MesaEnPreparacion = true;
  w.ListaGraf();
  bool abiertaEnLaVentana = false;
  bool aplazadoEnLaVentana = false;
  w.AbreVentanaMesa = [&](int) {
    PonMesas({CompletaConAna(Sello(0))});
    w.Tim_Conectar->setInterval(1);
    EsperaCondicion([&] { return w.TickAplazado() || w.Cerrada() || c.flujo.JuegoRedPendiente; });
    aplazadoEnLaVentana = w.TickAplazado();
    abiertaEnLaVentana = !w.Cerrada() && !c.flujo.JuegoRedPendiente;
    w.Tim_Conectar->setInterval(600000);
  };
  Envia(*w.Pic_N, QEvent::MouseMove, 20, 4);
  DobleClic(*w.Pic_N, 20, 4);
  EXPECT_TRUE(aplazadoEnLaVentana);
  EXPECT_TRUE(abiertaEnLaVentana);
  EXPECT_TRUE(EsperaCondicion([&] { return c.flujo.JuegoRedPendiente; }));
  EXPECT_TRUE(w.Cerrada());
}

TEST_F(Refresco, EnteringStopsAtOnceWhenItsFirstTickHandsTheTableOver) {
  // A stamp ahead of the server's clock passes whatever that clock says.
  const std::string manana = QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyy")).toStdString() + "1200";
  servidores->Pon("ERMss", FicheroMesas({Completa("Ana123456", manana)}));
  // An unfinished game would be offered after the first reads.
  RegistroFijo r;
  r.PonTexto(1, 12, "202512241830");
  r.PonTexto(106, 9, "Ana123456");
  r.PonTexto(256, 1, "4");
  EscribeArchivo(RutaArchivoPartida(c, "888888888888"), r.Bytes());
  Conectar& w = Abierta();
  w.Txt_Usuario->setText(QStringLiteral("Ana123456"));
  w.Txt_Palabra->setText(QStringLiteral("clave1234"));
  w.PulsaPulsador(83);
  EXPECT_TRUE(c.flujo.JuegoRedPendiente);
  EXPECT_TRUE(w.Cerrada());
  EXPECT_FALSE(w.Tim_Conectar->isActive());
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_EQ(RegistroAna(), Usuario("Ana123456", 2, 0));
}

TEST_F(Refresco, ButtonSevenStartsTheNetworkGameOnceItsRoomWindowHandsTheTableOver) {
  const std::string manana = QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyy")).toStdString() + "1200";
  servidores->Pon("ERMss", FicheroMesas({Completa("Ana123456", manana)}));
  tarvelo::Mesa mesa(c, k);
  // As the program's button 7 opens it, with the Internet state answered.
  mesa.Botonera->Ventanas[7] = [&] {
    Conectar ventana(c, k, s, vario, &mesa);
    ventana.HayConexionInternet = [] { return true; };
    ventana.EsperaVersion = 2000;
    if (ventana.Abre() && !ventana.Cerrada()) ventana.exec();
  };
  int conexiones = 0;
  bool pendienteAlConectar = true;
  std::int16_t rol = 0;
  bool salaCerrada = false;
  mesa.Botonera->ConectaPartidaEnRed = [&] {
    ++conexiones;
    pendienteAlConectar = c.flujo.JuegoRedPendiente;
    rol = c.flujo.RolRed;
    salaCerrada = s.Ventana == nullptr;
  };
  // The user logs in once the room window is on show.
  QTimer entra;
  entra.setInterval(10);
  QObject::connect(&entra, &QTimer::timeout, [&] {
    auto* w = dynamic_cast<Conectar*>(s.Ventana);
    if (!w || !w->isVisible() || w->Cerrada()) return;
    entra.stop();
    w->Txt_Usuario->setText(QStringLiteral("Ana123456"));
    w->Txt_Palabra->setText(QStringLiteral("clave1234"));
    w->PulsaPulsador(83);
  });
  entra.start();
  mesa.Botonera->ActualizaBoton(7);
  mesa.Botonera->PulsaBoton(7);
  EXPECT_EQ(conexiones, 1);
  EXPECT_FALSE(pendienteAlConectar);
  EXPECT_EQ(rol, 1);
  EXPECT_TRUE(salaCerrada);
  EXPECT_TRUE(s.SesionAbierta());
  EXPECT_TRUE(Cajas(c).empty());
}

}  // namespace
}  // namespace tarvelo::prueba
