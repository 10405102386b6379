// What the room asks the product's web server, from the test servers: the
// parameter file, the notices, the server time and the public address; the
// small connection file of our own; the same over HTTPS and FTPS.
#include "engine/azar_reloj.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "online_room/sala.h"
#include "servidores_sala.h"
#include "window_kit/codifica_texto.h"

namespace tarvelo::prueba {
namespace {

// Checks how a Sala turns what its web server replies into room settings, a closed flag, a clock
// offset and a public address, and which message box it shows when a reply cannot be used. Each
// fixture starts the test servers, prepares a context and a room for them, and then a test plants
// a file or a switch, calls one reading method and inspects the room's fields and the boxes
// recorded in the context. Boxes accumulate across calls until OlvidaLlamadas, so counts and
// indexes depend on the order of the steps. The last fixture repeats the requests over TLS, and
// the small connection file is parsed without servers.
struct Parametros : ConServidores<> {
  void SetUp() override {
    ConServidores::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the next line would go on with servers that may not have started.
    if (HasFatalFailure()) return;
    servidores->Prepara(c, s);
    // Emptied after Prepara, so the limits and account seen later come from the parameter file or
    // from the test itself.
    s.ConfigSala = {};
  }
  // The cast is unchecked: it holds as long as the context's clock is a RelojFijo.
  RelojFijo& Reloj() { return static_cast<RelojFijo&>(*c.reloj); }
  // An account that ComponeErFtpGen accepts and that points at the running test servers, so the
  // values read back can also be used to connect.
  RegConfigSala Cuenta() const {
    RegConfigSala r;
    r.SegRefresco = 8;
    r.MinMesaInactiva = 30;
    r.MinMesaCompleta = 5;
    r.MinChat = 1440;
    r.FtpServidor = "127.0.0.1";
    r.FtpUsuario = ServidoresSala::Usuario;
    r.FtpPalabra = servidores->Clave();
    r.WebServidor = "127.0.0.1:" + std::to_string(servidores->PuertoWeb);
    return r;
  }
  // Declared before the room, which is constructed from it; members are built in this order and
  // destroyed in reverse.
  Contexto c;
  Sala s{c};
};

TEST_F(Parametros, TheParameterFileGivesTheLimitsAndTheAccount) {
  std::string motivo;
  const auto registro = ComponeErFtpGen(Cuenta(), motivo);
  ASSERT_TRUE(registro.has_value()) << motivo;
  ASSERT_EQ(registro->size(), 162u);
  // Zero-padded columns of 2, 3, 3 and 4 digits: 08 seconds, 030, 005 and 1440 minutes.
  EXPECT_EQ(registro->substr(0, 12), "080300051440");
  // The account is stored scrambled, never in the clear.
  EXPECT_EQ(registro->find(servidores->Clave()), std::string::npos);
  // The password's column starts at offset 92 and holds the text as CodificaTexto gives it with 1.
  EXPECT_EQ(registro->substr(92, servidores->Clave().size()), CodificaTexto(servidores->Clave(), 1));
  servidores->Pon("ERFtpGen.ini", *registro + "\r\n");
  s.LeeErFtpGen();
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_EQ(s.ConfigSala.SegRefresco, 8);
  EXPECT_EQ(s.ConfigSala.MinChat, 1440);
  EXPECT_EQ(s.ConfigSala.FtpServidor, "127.0.0.1");
  EXPECT_EQ(s.ConfigSala.FtpPalabra, servidores->Clave());
  EXPECT_EQ(s.ConfigSala.WebServidor, Cuenta().WebServidor);
  // Connects with the account just read, which shows that the password was unscrambled correctly.
  EXPECT_TRUE(s.FTPConectarFTP());

  // Columns without a number keep what the numbers held.
  std::string raro = *registro;
  // Five characters cover the first two columns: blanks over 08 and abc over 030. The third
  // column, 005, is untouched and must still be read.
  raro.replace(0, 5, "  abc");
  servidores->Pon("ERFtpGen.ini", raro);
  // Values other than the file's 8 and 30, so that keeping them can be told from reading the file.
  s.ConfigSala.SegRefresco = 20;
  s.ConfigSala.MinMesaInactiva = 40;
  s.LeeErFtpGen();
  EXPECT_EQ(s.ConfigSala.SegRefresco, 20);
  EXPECT_EQ(s.ConfigSala.MinMesaInactiva, 40);
  EXPECT_EQ(s.ConfigSala.MinMesaCompleta, 5);

  // Not there: LEFG, the numbers kept, the account blank.
  servidores->Interruptor("web_ERFtpGen.ini", "404 1");
  s.LeeErFtpGen();
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos[0], "Error de conexión en LEFG");
  EXPECT_NE(Cajas(c)[0].argumentos[1].find("Código: 12003\r\n\r\nHTTP/1.0 404"), std::string::npos);
  EXPECT_EQ(s.ConfigSala.MinMesaCompleta, 5);
  EXPECT_EQ(s.ConfigSala.FtpServidor, "");
  EXPECT_FALSE(s.FTPConectarFTP());
  EXPECT_EQ(Cajas(c).back().argumentos[0], "Error de conexión en FCF");
}

// Each case spoils one field of an accepted account: a path in the server name, 31 characters, a
// port above 65535, a leading space, 21 characters, a line break, an empty user.
TEST_F(Parametros, OnlyValuesTheRoomReadsBackAreWritten) {
  struct Caso {
    // A pointer to member lets one loop put its bad value into a different field each time.
    std::string RegConfigSala::*campo;
    std::string valor;
  };
  const Caso casos[] = {
      {&RegConfigSala::FtpServidor, "ftp.example/DirER"}, {&RegConfigSala::FtpServidor, std::string(31, 'a')},
      {&RegConfigSala::WebServidor, "web.example:99999"},  {&RegConfigSala::FtpPalabra, " clave"},
      {&RegConfigSala::FtpPalabra, std::string(21, 'x')}, {&RegConfigSala::FtpUsuario, "sala\r\nDELE"},
      {&RegConfigSala::FtpUsuario, ""},
  };
  for (const auto& caso : casos) {
    RegConfigSala config = Cuenta();
    config.*caso.campo = caso.valor;
    std::string motivo;
    EXPECT_FALSE(ComponeErFtpGen(config, motivo).has_value()) << caso.valor;
    EXPECT_FALSE(motivo.empty());
  }
  RegConfigSala config = Cuenta();
  // Five digits do not fit the four-digit column that holds 1440 in the accepted account.
  config.MinChat = 10000;
  std::string motivo;
  EXPECT_FALSE(ComponeErFtpGen(config, motivo).has_value());
}

TEST_F(Parametros, TheNoticesCloseTheRoomOrTellSomething) {
  const std::string aviso = "La sala cierra a las <b>22:00</b> por mantenimiento.";
  servidores->Pon("ERAvisos.txt", "000\r\n");
  s.LeeErAvisos();
  EXPECT_FALSE(s.SalaCerrada);
  EXPECT_TRUE(Cajas(c).empty());

  // The first character, 1, closes the room; the next two, 04, become the box's argument 4; the
  // rest is the text, its HTML tags kept.
  servidores->Pon("ERAvisos.txt", "104" + aviso + "\r\n");
  s.LeeErAvisos();
  EXPECT_TRUE(s.SalaCerrada);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos[0], "Sala de mesas");
  EXPECT_EQ(Cajas(c)[0].argumentos[1].substr(0, aviso.size() + 2), aviso + "\r\n");
  EXPECT_EQ(Cajas(c)[0].argumentos[2], "4");
  EXPECT_EQ(Cajas(c)[0].argumentos[3], "1");

  // Closed with nothing after the flag: the room closes without a box, so the count stays at the
  // one from the step before.
  servidores->Pon("ERAvisos.txt", "1\r\n");
  s.LeeErAvisos();
  EXPECT_TRUE(s.SalaCerrada);
  EXPECT_EQ(Cajas(c).size(), 1u);

  servidores->Interruptor("web_ERAvisos.txt", "404 1");
  s.LeeErAvisos();
  // A notice file that cannot be read reopens a room closed by an earlier one, and does so without
  // a box.
  EXPECT_FALSE(s.SalaCerrada);
  // The two characters after the flag are -5, not a usable number, so the text that follows is not
  // shown.
  servidores->Pon("ERAvisos.txt", "0-5Nada\r\n");
  s.LeeErAvisos();
  EXPECT_EQ(Cajas(c).size(), 1u);
}

TEST_F(Parametros, TheServerTimeSetsTheOffsetOfTheLocalClock) {
  // Day, month, two-digit year, then the time: 31/12/26 23:59:59.
  servidores->Interruptor("fh", "311226235959");
  Reloj().Fija({2027, 1, 1, 0, 0, 29, 0});
  s.BuscaFecHorServidor();
  EXPECT_TRUE(Cajas(c).empty());
  // Local minus server, in seconds: 00:00:29 on 1 January is 30 seconds after 23:59:59 the day
  // before. FHServidor takes them off again, back across the year's end.
  EXPECT_EQ(s.DesfaseHorario, 30);
  const FechaHora servidor = s.FHServidor();
  EXPECT_EQ(servidor, (FechaHora{2026, 12, 31, 23, 59, 59, 0}));

  // An error page, a reply that is no date, a server that says nothing.
  struct Caso {
    const char* interruptor;
    const char* accion;
    // Empty when the box must mention no code, as a reply did arrive but was not a date.
    std::string codigo;
  };
  const Caso casos[] = {
      {"web_CualFH.php", "doctype 1", ""}, {"fh", "3112262359", ""}, {"fh", "321226235959", ""},
      {"fh", "31122623595x", ""},          {"web_CualFH.php", "404 1", "Código: 12003"},
  };
  for (const auto& caso : casos) {
    // Forgets the earlier boxes, so that index 0 below is this case's own.
    c.headless->OlvidaLlamadas();
    servidores->QuitaInterruptores();
    servidores->Interruptor(caso.interruptor, caso.accion);
    s.BuscaFecHorServidor();
    // 999999999 marks an unknown offset; it also replaces the valid one found by an earlier call.
    EXPECT_EQ(s.DesfaseHorario, 999999999) << caso.accion;
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos[0], "Error de conexión en BFHS");
    EXPECT_EQ(Cajas(c)[0].argumentos[1].find("Código"), caso.codigo.empty() ? std::string::npos : Cajas(c)[0].argumentos[1].find(caso.codigo));
  }

  // A local clock a hundred years ahead, whatever the server says.
  servidores->QuitaInterruptores();
  Reloj().Fija({2126, 1, 1, 0, 0, 0, 0});
  c.headless->OlvidaLlamadas();
  s.BuscaFecHorServidor();
  // The offset is left unknown here too, but the box blames the computer's date instead of the
  // connection.
  EXPECT_EQ(s.DesfaseHorario, 999999999);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{"Fecha desfasada",
                                      "Para poder sincronizar sus archivos con los de la Sala de mesas debe salir de la "
                                      "sala y actualizar la fecha de su ordenador.",
                                      "3", "1", "0"}));
}

TEST_F(Parametros, ThePublicAddressMustBeAnAddress) {
  EXPECT_EQ(s.MiIPPublica(), "127.0.0.1");
  // IPv6 is accepted as well, and the line end after the address is dropped.
  servidores->Interruptor("ip", "2001:db8::17\n");
  EXPECT_EQ(s.MiIPPublica(), "2001:db8::17");
  EXPECT_TRUE(Cajas(c).empty());
  // The whole reply has to be an address: a valid one followed by more text is refused like a page
  // or an empty reply.
  for (const char* mal : {"<script>alert(1)</script>", "127.0.0.1; rm", ""}) {
    servidores->Interruptor("ip", mal);
    c.headless->OlvidaLlamadas();
    EXPECT_EQ(s.MiIPPublica(), "") << mal;
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos[0], "Error de conexión en MIP");
  }
  servidores->QuitaInterruptores();
  servidores->Interruptor("web_CualIP.php", "doctype 1");
  EXPECT_EQ(s.MiIPPublica(), "");
}

TEST(ConexionPropia, TheSmallFileAsksForWhatItMayAskFor) {
  const ConexionPropia nada = AnalizaConexionPropia("");
  EXPECT_EQ(nada.PuertoFtp, 21);
  EXPECT_FALSE(nada.WebSegura);
  EXPECT_FALSE(nada.FtpSegura);
  EXPECT_TRUE(nada.ServidorWeb.empty());
  // Covers a comment line, blanks around the equals sign, a CRLF ending, both 1 and si as yes, and
  // an unknown key that does not disturb the rest.
  const ConexionPropia c = AnalizaConexionPropia(
      "# a room on this machine\n"
      "ServidorWeb = https://127.0.0.1:8443\r\n"
      "WebSegura=1\nFtpSegura=si\nPuertoFtp=2121\nCertificadoCA=/etc/hostname\nOtraCosa=3\n");
  EXPECT_EQ(c.ServidorWeb, "https://127.0.0.1:8443");
  EXPECT_TRUE(c.WebSegura);
  EXPECT_TRUE(c.FtpSegura);
  EXPECT_EQ(c.PuertoFtp, 2121);
  EXPECT_EQ(c.CertificadoCA, "/etc/hostname");
  // Each bad value falls back to its default: a scheme other than the web's, a word that is not a
  // yes, a port above 65535 and a certificate file that does not exist.
  const ConexionPropia mala = AnalizaConexionPropia(
      "ServidorWeb=file:///etc/passwd\nWebSegura=quizá\nPuertoFtp=70000\nCertificadoCA=/no/existe\n");
  EXPECT_TRUE(mala.ServidorWeb.empty());
  EXPECT_FALSE(mala.WebSegura);
  EXPECT_EQ(mala.PuertoFtp, 21);
  EXPECT_TRUE(mala.CertificadoCA.empty());
  // The server is a scheme, host and optional port; a path or a user name makes the value
  // unusable.
  EXPECT_TRUE(AnalizaConexionPropia("ServidorWeb=http://h/ruta\n").ServidorWeb.empty());
  EXPECT_TRUE(AnalizaConexionPropia("ServidorWeb=http://user@h\n").ServidorWeb.empty());

  Contexto contexto;
  Sala s(contexto);
  QTemporaryDir datos;
  contexto.ajustes.RutaDatos = datos.path().toStdString() + "/";
  // The new folder has no connection file yet, so the product's server remains the one in the
  // settings.
  s.LeeConexionPropia();
  EXPECT_EQ(s.ServidorProducto(), contexto.ajustes.ServidorWeb);
  EscribeArchivo(datos.path().toStdString() + "/ConexionSala.ini", "ServidorWeb=http://127.0.0.1:8080\nPuertoFtp=2121\n");
  s.LeeConexionPropia();
  EXPECT_EQ(s.ServidorProducto(), "http://127.0.0.1:8080");
  EXPECT_EQ(s.Conexion.PuertoFtp, 2121);
}

// The same requests with the servers in TLS and a throw-away certificate.
struct ParametrosTls : ConServidores<true> {
  void SetUp() override {
    ConServidores::SetUp();
    if (HasFatalFailure()) return;
    servidores->Prepara(c, s);
    c.ajustes.UsuarioSala = "Ana123456";
  }
  Contexto c;
  Sala s{c};
};

TEST_F(ParametrosTls, EverythingTravelsEncryptedWithTheCertificateChecked) {
  // Guards the test's meaning: over plain HTTP the requests below would prove nothing about
  // encryption.
  ASSERT_EQ(c.ajustes.ServidorWeb.rfind("https://", 0), 0u);
  s.LeeErAvisos();
  EXPECT_FALSE(s.SalaCerrada);
  s.BuscaFecHorServidor();
  EXPECT_NE(s.DesfaseHorario, 999999999);
  EXPECT_EQ(s.MiIPPublica(), "127.0.0.1");
  ASSERT_TRUE(s.FTPConectarFTP());
  EXPECT_TRUE(s.FTPLeeFic(FicUsr));
  s.TabUsr.push_back({"Ana123456", 2, 1});
  EXPECT_TRUE(s.FTPEscribeFichero(FicUsr));
  // Name, the two digits 2 and 1, two blanks and a line end; being the whole file, it also shows
  // that no other record was written.
  EXPECT_EQ(servidores->Toma("ERUsr"), "Ana12345621  \r\n");
  // No box is expected from any step above; one that appears is reported with its title and text.
  for (const auto& caja : Cajas(c)) ADD_FAILURE() << caja.argumentos[0] << ": " << caja.argumentos[1];
  const auto ordenes = servidores->OrdenesFtp();
  ASSERT_FALSE(ordenes.empty());
  // Encryption is asked for before any log-in command, so the user and password are not sent in
  // the clear; PROT P then extends it to the data connections.
  EXPECT_EQ(ordenes[0], "AUTH TLS");
  EXPECT_NE(std::find(ordenes.begin(), ordenes.end(), "PROT P"), ordenes.end());
}

TEST_F(ParametrosTls, AnUntrustedCertificateOrPlainFtpIsRefused) {
  s.Conexion.CertificadoCA.clear();  // the system's authorities do not know it
  s.BuscaFecHorServidor();
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_NE(Cajas(c)[0].argumentos[1].find("Código: 12045"), std::string::npos);
  EXPECT_FALSE(s.FTPConectarFTP());
  EXPECT_NE(Cajas(c).back().argumentos[1].find("Código: 12045"), std::string::npos);
  // Without a connection the read reports failure.
  EXPECT_FALSE(s.FTPLeeFic(FicUsr));

  // The certificate authority is restored first, so the refusal below comes from the unencrypted
  // FTP and not from the certificate.
  s.Conexion.CertificadoCA = servidores->FicheroCA;
  s.Conexion.FtpSegura = false;
  EXPECT_FALSE(s.FTPConectarFTP());
  EXPECT_EQ(Cajas(c).back().argumentos[0], "Error de conexión en FCF");
}

}  // namespace
}  // namespace tarvelo::prueba
