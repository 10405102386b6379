// The lookups over the tables list, removing my table from the tables file
// (also once the room window has closed), and the rules string.
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "online_room/sala.h"
#include "servidores_sala.h"

namespace tarvelo::prueba {
namespace {

RegMesa Mesa(std::array<const char*, 5> sentados, std::array<const char*, 5> reservados = {"", "", "", "", ""},
             std::int16_t reanudar = 0) {
  RegMesa m;
  for (int j = 1; j <= 4; ++j) {
    m.UsuarioPuesto[j] = std::string(sentados[j]) + std::string(9 - std::string(sentados[j]).size(), ' ');
    m.ReservadoPuesto[j] = std::string(reservados[j]) + std::string(9 - std::string(reservados[j]).size(), ' ');
    m.ClasePuesto[j] = *reservados[j] ? 2 : 1;
  }
  m.ClasePuesto[4] = 0;
  m.Reanudar = reanudar;
  m.SelloMesa = "1501261029";
  return m;
}

struct Consultas : ::testing::Test {
  Consultas() { c.ajustes.UsuarioSala = "Ana123456"; }
  void Pon(std::vector<RegMesa> mesas) {
    s.TabMss.assign(1, {});
    for (auto& m : mesas) s.TabMss.push_back(m);
    s.NumMesas = std::int16_t(mesas.size());
  }
  Contexto c;
  Sala s{c};
};

TEST_F(Consultas, WhereAUserSitsAndWhatIsReservedForHim) {
  Pon({Mesa({"", "Ana123456", "", "", "Juan12345"}),
       Mesa({"", "", "", "", "Eva123456"}, {"", "Ana123456", "", "Cualquier", ""}, 1),
       Mesa({"", "", "", "Ana123456", "Luis12345"}, {"", "", "Ana123456", "", ""}),
       Mesa({"", "", "", "", "Olga12345"}, {"", "Ana123456", "", "", ""})});
  EXPECT_EQ(s.MesaQueOcupa("Ana123456"), 3);  // seated at two tables: the later one
  EXPECT_EQ(s.PuestoOcupado, 3);
  EXPECT_EQ(s.MesaReservada, 4);
  EXPECT_EQ(s.NumReservas, 3);
  EXPECT_EQ(s.MesaAplazada, 2);
  EXPECT_EQ(s.MesaQueOcupa("ana123456"), 0);  // letter case counts
  EXPECT_EQ(s.NumReservas, 0);
  EXPECT_EQ(s.MesaQueOcupa("Juan12345"), 1);
  EXPECT_EQ(s.PuestoOcupado, 4);
  // A blank name is nobody, not every empty seat.
  EXPECT_EQ(s.MesaQueOcupa("         "), 0);
  EXPECT_EQ(s.NumReservas, 0);
}

TEST_F(Consultas, AnotherSeatReservedForMeByName) {
  Pon({Mesa({"", "", "", "", "Eva123456"}, {"", "Ana123456", "Cualquier", "", ""}),
       Mesa({"", "", "", "", "Eva123456"}, {"", "", "Cualquier", "Cualquier", ""})});
  EXPECT_TRUE(s.TieneOtroPuestoAsignado(1, 3));
  EXPECT_FALSE(s.TieneOtroPuestoAsignado(1, 1));  // the seat passed in is skipped
  EXPECT_FALSE(s.TieneOtroPuestoAsignado(2, 1));  // "Cualquier" is no reservation by name
  EXPECT_FALSE(s.TieneOtroPuestoAsignado(0, 1));
  EXPECT_FALSE(s.TieneOtroPuestoAsignado(3, 1));
  s.TabMss[1].ClasePuesto[1] = 1;  // no longer a friend's seat
  EXPECT_FALSE(s.TieneOtroPuestoAsignado(1, 3));
}

TEST_F(Consultas, TheRulesStringPacksAndUnpacks) {
  auto& p = c.partida;
  p.TantosPartida = 105;
  p.TantosMasSalida = true;
  p.ModoJuego = 2;
  p.SentidoJuego = 1;
  p.SistemaReparto = 3;
  p.JugadorConNDobles = 2;
  p.TurnoSalida = 4;
  p.PrimeraMano = 2;
  p.PuntosQueSeSuman = 3;
  p.SistemaAnotacion = 2;
  p.ParejaQueSeAnota = 1;
  p.GanadorSiEmpate = 2;
  p.SalidaSiEmpate = 3;
  p.PausaEntreJugadas = false;
  p.PararSiPasa = true;
  p.FichasPorJugador = 7;
  p.RemanentesMonton = 0;
  s.ArchivarNormas();
  // Column 11 "Puntos que se suman", column 12 "Sistema de anotación".
  EXPECT_EQ(s.NormasMesa, "105121324232123010700");
  s.NormasPrevias = s.NormasMesa;
  p.TantosPartida = 30;
  p.PuntosQueSeSuman = 1;
  p.SistemaAnotacion = 1;
  p.SentidoJuego = 2;
  p.PasoSentido = -1;
  p.PararSiPasa = false;
  p.FichasPorJugador = 5;
  s.RestauraNormasPrevias();
  EXPECT_EQ(p.TantosPartida, 105);
  EXPECT_EQ(p.PuntosQueSeSuman, 3);
  EXPECT_EQ(p.SistemaAnotacion, 2);
  EXPECT_EQ(p.SentidoJuego, 1);
  EXPECT_EQ(p.PasoSentido, 1);
  EXPECT_TRUE(p.PararSiPasa);
  EXPECT_TRUE(p.TantosMasSalida);
  EXPECT_EQ(p.FichasPorJugador, 7);
  EXPECT_EQ(p.RemanentesMonton, 0);
  // A value wider than its column keeps its first characters.
  p.FichasPorJugador = 123;
  p.ModoJuego = 12;
  s.ArchivarNormas();
  EXPECT_EQ(s.NormasMesa.substr(17, 2), "12");
  EXPECT_EQ(s.NormasMesa.substr(4, 1), "1");
  // Never packed: nothing to restore.
  Sala otra(c);
  otra.RestauraNormasPrevias();
  EXPECT_EQ(p.TantosPartida, 105);
}

// Removing my table needs the servers.
struct QuitarMesa : ConServidores<> {
  void SetUp() override {
    ConServidores::SetUp();
    if (HasFatalFailure()) return;
    servidores->Prepara(c, s);
    s.DesfaseHorario = 0;
    // The wait before a confirming read is the tests' to fill.
    s.EsperaConfirmacion = [](int) {};
    c.ajustes.UsuarioSala = "Ana123456";
    servidores->Pon("ERLog", "260101000000260101000000260101000000\r\n");
    servidores->Pon("ERMss", "FICMSS" + Registro("Juan12345") + Registro("Ana123456") + Registro("Eva123456") + "\r\n");
    ASSERT_TRUE(s.FTPConectarFTP());
    ASSERT_TRUE(s.FTPLeeFic(FicMss));
    servidores->Olvida();
  }
  static std::string Registro(const std::string& admin) {
    return std::string(27, ' ') + admin + std::string(12, '0') + "1110" + std::string(36, ' ') + "0000" +
           std::string(46, ' ') + "00" + "1501261029" + std::string(63, ' ');
  }
  // A complete table of `admin` with `cliente` at seat 1 and two computers,
  // changed a minute ago.
  static std::string Completa(const std::string& admin, const std::string& cliente) {
    return cliente + std::string(18, ' ') + admin + "002030070002" + "1330" + std::string(36, ' ') + "0000" +
           std::string(46, ' ') + "10" + "1501261029" + std::string(63, ' ');
  }
  Contexto c;
  Sala s{c};
};

TEST_F(QuitarMesa, MyTableLeavesTheFileOnTopOfWhatTheServerHolds) {
  // Someone else's table appeared meanwhile: it stays.
  servidores->Pon("ERMss", "FICMSS" + Registro("Juan12345") + Registro("Ana123456") + Registro("Eva123456") +
                               Registro("Luis12345") + "\r\n");
  s.EliminarMesaDeLista();
  EXPECT_EQ(servidores->Toma("ERMss"),
            "FICMSS" + Registro("Juan12345") + Registro("Eva123456") + Registro("Luis12345") + "\r\n");
  EXPECT_EQ(s.NumMesas, 3);
  EXPECT_EQ(s.TabMss.size(), 4u);
  EXPECT_EQ(servidores->Toma("ERLog")->substr(0, 12), "260115103000");
  EXPECT_EQ(s.SelloLeido[1], "");  // my own write is read again at the next tick
  // Sitting nowhere: nothing moves and nothing is uploaded.
  servidores->Olvida();
  s.EliminarMesaDeLista();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_TRUE(c.headless->De("MuestraMensaje").empty());
}

TEST_F(QuitarMesa, TheLastTableAndAFailedRead) {
  servidores->Pon("ERMss", "FICMSS" + Registro("Juan12345") + Registro("Ana123456") + "\r\n");
  s.EliminarMesaDeLista();
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS" + Registro("Juan12345") + "\r\n");
  EXPECT_EQ(s.NumMesas, 1);

  // When the tables cannot be read afresh, nothing is written.
  servidores->Pon("ERMss", "FICMSS" + Registro("Ana123456") + "\r\n");
  servidores->Interruptor("web_ERMss", "404 3");
  servidores->Olvida();
  s.EliminarMesaDeLista();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS" + Registro("Ana123456") + "\r\n");
}

TEST_F(QuitarMesa, TheNetworkGameRemovesItAfterTheWindowHasClosed) {
  VentanaGrabada ventana;
  s.Ventana = &ventana;
  ASSERT_TRUE(s.FTPLeeFic(FicUsr));
  EXPECT_FALSE(ventana.Iconos.empty());
  // The window closes; the room's state stays.
  s.Ventana = nullptr;
  ventana.Iconos.clear();
  c.headless->OlvidaLlamadas();
  s.EliminarMesaYCerrarSesion();
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS" + Registro("Juan12345") + Registro("Eva123456") + "\r\n");
  EXPECT_FALSE(s.FtpConectado());
  EXPECT_FALSE(s.SinIconoConex);
  EXPECT_TRUE(ventana.Iconos.empty());
  EXPECT_TRUE(c.headless->De("Pausa").empty());
  // Even a window still drawing gets no icon while the table is removed.
  Sala abierta(c);
  servidores->Prepara(c, abierta);
  abierta.EsperaConfirmacion = [](int) {};
  abierta.Ventana = &ventana;
  ASSERT_TRUE(abierta.FTPConectarFTP());
  c.ajustes.UsuarioSala = "Eva123456";
  abierta.EliminarMesaYCerrarSesion();
  EXPECT_TRUE(ventana.Iconos.empty());
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS" + Registro("Juan12345") + "\r\n");
}

// The network game's removal with another program's write, made from a read
// taken before it, landing right after it and putting my table back complete
// with its client seated (nothing would drop it for minutes): a read a
// confirming wait later takes it out again before the game starts. A table
// that keeps coming back is given up after the writes of one change, logged,
// never boxed (the game's connection phase is under way).
TEST_F(QuitarMesa, TheNetworkGamesRemovalIsConfirmedByALaterRead) {
  struct Caso {
    const char* nombre;
    const char* repone;
    std::size_t repuestas;
    int esperas;
    bool queda;
  };
  const Caso casos[] = {
      {"put back once", "repone 1", 1, 2, false},
      {"put back every time", "repone", 3, 3, true},
  };
  const std::string mia = Completa("Ana123456", "Luis12345");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    servidores->Pon("ERMss", "FICMSS" + Registro("Juan12345") + mia + "\r\n");
    ASSERT_TRUE(s.FTPConectarFTP());
    ASSERT_TRUE(s.FTPLeeFic(FicMss));
    servidores->Interruptor("repone_ERMss", caso.repone);
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
    int esperas = 0;
    s.EsperaConfirmacion = [&](int ms) {
      EXPECT_EQ(ms, s.EsperaConfirmacionMs);
      ++esperas;
    };
    s.EliminarMesaYCerrarSesion();
    EXPECT_EQ(servidores->Repuestos().size(), caso.repuestas);
    EXPECT_EQ(esperas, caso.esperas);
    EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS" + Registro("Juan12345") + (caso.queda ? mia : "") + "\r\n");
    EXPECT_TRUE(c.headless->De("MuestraMensaje").empty());
    const auto& incidencias = s.Incidencias();
    EXPECT_EQ(std::count(incidencias.begin(), incidencias.end(),
                         "ERMss: un cambio de este programa no se mantiene tras 3 escrituras"),
              caso.queda ? 1 : 0);
    EXPECT_FALSE(s.CambioEnEspera(FicMss));
    EXPECT_FALSE(s.FtpConectado());
    servidores->QuitaInterruptores();
  }
}

}  // namespace
}  // namespace tarvelo::prueba
