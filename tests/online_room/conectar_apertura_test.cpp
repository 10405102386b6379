// The room window's opening against the test servers: its order, and each way
// it closes the window before it is ever shown.
#include "conectar_apoyo.h"

#include "startup/version_web.h"

#include <QHostAddress>

namespace tarvelo::prueba {
namespace {

using Apertura = SalaVentana;

TEST_F(Apertura, RunsInItsOrderAndEndsOnTheAccessPanel) {
  Conectar& w = Nueva();
  s.ModoAcceso = 2;
  s.AmigosModificados = true;
  c.flujo.MesaEnPreparacion = true;
  // A configuration a client held for a network game's next deal.
  c.flujo.ConfiguracionRetenida = std::string(3730, '0');
  s.TabUsr.resize(5);
  ASSERT_TRUE(w.Abre());
  EXPECT_FALSE(w.Cerrada());
  EXPECT_FALSE(w.isVisible());  // shown by its caller, modally
  EXPECT_TRUE(Cajas(c).empty());
  // Version, notices, parameters, then (after the FTP connection) the server time.
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"DAVIRO46.txt", "ERAvisos.txt", "ERFtpGen.ini", "CualFH.php"}));
  EXPECT_EQ(servidores->CuentaOrdenes("USER"), 1);
  EXPECT_TRUE(s.FtpConectado());
  EXPECT_TRUE(s.SesionAbierta());
  EXPECT_EQ(s.ConfigSala.SegRefresco, 10);
  EXPECT_NE(s.DesfaseHorario, 999999999);
  // Everything reset for a visitor not yet identified.
  EXPECT_EQ(s.ModoAcceso, 0);
  EXPECT_FALSE(s.AmigosModificados);
  EXPECT_FALSE(c.flujo.MesaEnPreparacion);
  EXPECT_TRUE(c.flujo.ConfiguracionRetenida.empty());
  EXPECT_FALSE(w.ModoAlta());
  EXPECT_EQ(s.TabUsr.size(), 1u);
  EXPECT_EQ(w.size(), QSize(500, 500));
  EXPECT_TRUE(w.Pic_UsuPal->isVisibleTo(&w));
  EXPECT_FALSE(w.Pic_Estado->isVisibleTo(&w));

  // The version file names this very revision: the room opens too.
  servidores->Pon("DAVIRO46.txt", "0003600020" + std::string(20, ' ') + "\r\n");
  EXPECT_TRUE(Nueva().Abre());
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 3);
}

// Each failed check of the opening, in a room of its own: the window closes
// unshown after the case's boxes and requests.
struct CasoCierre {
  const char* nombre;
  std::function<void(SalaVentana&, Conectar&)> prepara;
  std::vector<std::string> titulos;  // boxes shown, in order
  std::vector<std::string> pedidos;  // web requests made
};
struct CierreApertura : SalaVentana, ::testing::WithParamInterface<CasoCierre> {};

// A failing case named in the report, not dumped as bytes.
void PrintTo(const CasoCierre& caso, std::ostream* os) { *os << caso.nombre; }

TEST_P(CierreApertura, EachFailedCheckClosesTheWindowUnshown) {
  const CasoCierre& caso = GetParam();
  Conectar& w = Nueva();
  caso.prepara(*this, w);
  EXPECT_FALSE(w.Abre());
  EXPECT_TRUE(w.Cerrada());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Titulos(), caso.titulos);
  EXPECT_EQ(Pedidos(), caso.pedidos);
}

const std::vector<std::string> HastaParametros{"DAVIRO46.txt", "ERAvisos.txt", "ERFtpGen.ini"};

INSTANTIATE_TEST_SUITE_P(
    Comprobaciones, CierreApertura,
    ::testing::Values(
        CasoCierre{"no_internet_connection",
                   [](SalaVentana&, Conectar& w) { w.HayConexionInternet = [] { return false; }; },
                   {"Estado de la conexión"},
                   {}},
        CasoCierre{"an_older_program",
                   [](SalaVentana& t, Conectar&) {
                     t.servidores->Pon("DAVIRO46.txt", "0003600050" + std::string(20, ' ') + "\r\n");
                   },
                   {"Versión desactualizada de Tarvelo"},
                   {"DAVIRO46.txt"}},
        CasoCierre{"a_closed_room_without_a_notice",
                   [](SalaVentana& t, Conectar&) { t.servidores->Pon("ERAvisos.txt", "100\r\n"); },
                   {},
                   {"DAVIRO46.txt", "ERAvisos.txt"}},
        CasoCierre{"a_closed_room_with_its_notice",
                   [](SalaVentana& t, Conectar&) { t.servidores->Pon("ERAvisos.txt", "102La sala está cerrada.\r\n"); },
                   {"Sala de mesas"},
                   {"DAVIRO46.txt", "ERAvisos.txt"}},
        CasoCierre{"no_session",
                   [](SalaVentana&, Conectar& w) { w.AbreSesion = [] { return false; }; },
                   {"Error de acceso a Internet"},
                   {"DAVIRO46.txt", "ERAvisos.txt"}},
        CasoCierre{"no_parameter_file",
                   [](SalaVentana& t, Conectar&) { t.servidores->Interruptor("web_ERFtpGen.ini", "404"); },
                   {"Error de conexión en LEFG"},
                   HastaParametros},
        CasoCierre{"no_ftp_connection",
                   [](SalaVentana& t, Conectar&) {
                     t.s.ConfigSala.FtpPalabra = "otraclave";
                     t.PonParametros(10);
                   },
                   {"Error de conexión en FCF", "Error de conexión"},
                   HastaParametros},
        CasoCierre{"no_server_time",
                   [](SalaVentana& t, Conectar&) { t.servidores->Interruptor("fh", "<!DOCTYPE html><p>Error</p>"); },
                   {"Error de conexión en BFHS"},
                   {"DAVIRO46.txt", "ERAvisos.txt", "ERFtpGen.ini", "CualFH.php"}}),
    [](const ::testing::TestParamInfo<CasoCierre>& i) { return std::string(i.param.nombre); });

TEST_F(Apertura, TheVersionRefusalNamesBothRevisionsAndWhereToDownload) {
  servidores->Pon("DAVIRO46.txt", "0003600050" + std::string(20, ' ') + "\r\n");
  EXPECT_FALSE(Nueva().Abre());
  ASSERT_EQ(Cajas(c).size(), 1u);
  const std::string web = servidores->Web();
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{
                "Versión desactualizada de Tarvelo",
                "La versión que está utilizando actualmente es la  3.6.0.0002. Tiene que instalar la versión "
                "3.6.0.0005  para  poder  entrar en la Sala de mesas.\r\n\r\n" +
                    ConsejoDescarga(web),
                "11", "1", "2138"}));
  EXPECT_EQ(ConsejoDescarga(web), "Puede descargar la última versión desde nuestras páginas web:\r\n\r\n          " +
                                      web + "/\r\n          " + web + "/descargas.html");
}

TEST_F(Apertura, ButtonSevensWindowReturnsAtOnceWhenTheOpeningFails) {
  // The product host of the connection file does not answer: no version,
  // notices or parameters; the failed parameters are its one box, and the
  // window never shows.
  EscribeArchivo(servidores->Datos() / ArchivoConexionSala, "ServidorWeb=http://127.0.0.1:9\n");
  s.Limites = {500, 500};
  AbreSalaDeMesas(c, k, s, vario, nullptr);
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de conexión en LEFG"});
  EXPECT_EQ(s.Ventana, nullptr);
}

TEST_F(Apertura, TheTransferLogOpensWithTheWindowAndOutlivesAnUnshownClose) {
  c.ajustes.ModoTraza = true;
  servidores->Interruptor("fh", "<!DOCTYPE html>");
  EXPECT_FALSE(Nueva().Abre());
  EXPECT_TRUE(s.TrazaAbierta());
  v.reset();
  EXPECT_TRUE(s.TrazaAbierta());
  c.ajustes.ModoTraza = false;
}

TEST(DireccionesLocales, TheLocalAddressIsAnIPv4Literal) {
  const QHostAddress a(QString::fromStdString(DireccionLocal()));
  EXPECT_EQ(a.protocol(), QAbstractSocket::IPv4Protocol);
  EXPECT_LE(DireccionLocal().size(), 15u);
  if (!HayInterfazActiva()) {
    EXPECT_EQ(DireccionLocal(), "127.0.0.1");
  }
}

}  // namespace
}  // namespace tarvelo::prueba
