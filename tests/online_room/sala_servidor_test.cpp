// The room's reads and writes against the test servers: retries and their
// box, missing and emptied friends files, the refused empty write, the reset
// upload and its one reconnection, the error box, the connection icon, the
// change stamps and the transfer log.
#include "engine/azar_reloj.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "online_room/sala.h"
#include "servidores_sala.h"

#include <QImage>

#include <sys/stat.h>

static void CargaRecursos() { Q_INIT_RESOURCE(tarvelo); }

namespace tarvelo::prueba {
namespace {

constexpr const char* Usuarios = "Ana12345621  Juan1234511  ";

struct SalaServidor : ConServidores<> {
  void SetUp() override {
    ConServidores::SetUp();
    if (HasFatalFailure()) return;
    servidores->Pon("ERMss", "FICMSS\r\n");
    servidores->Pon("ERUsr", std::string(Usuarios) + "\r\n");
    servidores->Pon("ERCha", "\r\n");
    servidores->Pon("ERLog", "260101000000260101000000260101000000\r\n");
    servidores->Quita("ERAmgAna123456");
    servidores->Prepara(c, s);
    s.DesfaseHorario = 0;
    c.ajustes.UsuarioSala = "Ana123456";
    c.ajustes.RutaDatosRed = (servidores->Raiz() / "DatosER").string() + "/";
    s.ModoAcceso = 1;
    s.Ventana = &ventana;
    ASSERT_TRUE(s.FTPConectarFTP());
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
  }
  std::vector<std::string> Pausas() const {
    std::vector<std::string> r;
    for (const auto& l : c.headless->De("Pausa")) r.push_back(l.argumentos[0]);
    return r;
  }
  Contexto c;
  Sala s{c};
  VentanaGrabada ventana;
};

using I = IconoConex;

TEST_F(SalaServidor, AReadIsTriedThreeTimesBeforeItsBox) {
  servidores->Pon("ERUsr", std::string(Usuarios) + "\r\n");
  servidores->Interruptor("web_ERUsr", "doctype 3");  // an error page in its place
  s.TabUsr.assign(2, {});
  EXPECT_FALSE(s.FTPLeeFic(FicUsr));
  EXPECT_FALSE(s.LecturaCorrecta);
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERUsr"), 3);
  EXPECT_EQ(Pausas(), (std::vector<std::string>{"266", "250", "266", "250", "266"}));
  EXPECT_EQ(ventana.Iconos, (std::vector<I>{I::Verde, I::Normal, I::Verde, I::Normal, I::Verde, I::Normal, I::Rojo}));
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{"Error de datos FLF2",
                                      "Se ha producido un error en el  servidor de datos que le impide acceder "
                                      "correctamente a la información de la  Sala de mesas.  Sería aconsejable  que  "
                                      "saliera  de  la sala para intentar la conexión en otro momento.",
                                      "5", "1", "0"}));
  EXPECT_EQ(s.TabUsr.size(), 2u);  // the table keeps what it held

  // One failed download, then a good one: no box.
  servidores->Interruptor("web_ERUsr", "500 1");
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  ventana.Iconos.clear();
  EXPECT_TRUE(s.FTPLeeFic(FicUsr));
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERUsr"), 2);
  EXPECT_EQ(ventana.Iconos, (std::vector<I>{I::Rojo, I::Verde, I::Normal}));
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_EQ(s.TabUsr.size(), 3u);
  EXPECT_EQ(s.NivelUsuarioSala, 2);
  // Nothing went through the disk.
  EXPECT_FALSE(std::filesystem::exists(c.ajustes.RutaDatosRed));

  // A damaged or a missing file comes back the same: one read, taken once a
  // second read after a pause agrees, and one box for the file until a read
  // of it works.
  for (const bool falta : {false, true}) {
    SCOPED_TRACE(falta);
    if (falta)
      servidores->Quita("ERUsr");
    else
      servidores->Pon("ERUsr", "Ana123456\r\n");  // not whole records
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
    EXPECT_FALSE(s.FTPLeeFic(FicUsr));
    EXPECT_EQ(s.Lectura[FicUsr], falta ? EstadoLectura::Ausente : EstadoLectura::Defectuosa);
    EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERUsr"), 2);
    // The pause between the reads, then the icon's.
    EXPECT_EQ(Pausas(), falta ? std::vector<std::string>{"250"} : (std::vector<std::string>{"250", "266"}));
    EXPECT_EQ(Cajas(c).size(), falta ? 0u : 1u);
    EXPECT_EQ(s.TabUsr.size(), 3u);
  }
}

TEST_F(SalaServidor, AMissingFriendsFileMeansNoMarks) {
  s.TabAmg.assign(3, {});
  EXPECT_TRUE(s.FTPLeeFic(FicAmg));
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERAmgAna123456"), 1);
  EXPECT_EQ(s.TabAmg.size(), 1u);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_TRUE(ventana.Iconos.empty());

  // An administrator with marks, then one without: no marks left over.
  servidores->Pon("ERAmgJuan12345", "Pedro12341 \r\n");
  s.AdminMesaMostrada = "Juan12345";
  EXPECT_TRUE(s.FTPLeeFic(FicAmgAdm));
  EXPECT_EQ(s.BuscaEstadoEnAmgAdm("Pedro1234"), 1);
  s.AdminMesaMostrada = "Eva123456";
  EXPECT_TRUE(s.FTPLeeFic(FicAmgAdm));
  EXPECT_EQ(s.TabAmgAdm.size(), 1u);
  EXPECT_EQ(s.BuscaEstadoEnAmgAdm("Pedro1234"), 2);

  // An error page in its place, or a name that may not build an address.
  s.AdminMesaMostrada = "Juan12345";
  servidores->Interruptor("web", "doctype 1");
  EXPECT_TRUE(s.FTPLeeFic(FicAmgAdm));
  EXPECT_EQ(s.TabAmgAdm.size(), 1u);
  servidores->Olvida();
  s.AdminMesaMostrada = "Juan/../x";
  EXPECT_TRUE(s.FTPLeeFic(FicAmgAdm));
  EXPECT_TRUE(servidores->Peticiones().empty());
  EXPECT_TRUE(Cajas(c).empty());
}

TEST_F(SalaServidor, AFriendsFileOfALineBreakOrLessMarksNobody) {
  s.AdminMesaMostrada = "Juan12345";
  for (const std::string texto : {"", "\r", "\r\n", "x"}) {
    SCOPED_TRACE(texto.size());
    servidores->Pon("ERAmgJuan12345", "Pedro12341 \r\n");
    ASSERT_TRUE(s.FTPLeeFic(FicAmgAdm));
    ASSERT_EQ(s.BuscaEstadoEnAmgAdm("Pedro1234"), 1);
    servidores->Pon("ERAmgJuan12345", texto);
    servidores->Olvida();
    EXPECT_TRUE(s.FTPLeeFic(FicAmgAdm));
    EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERAmgJuan12345"), 1);
    EXPECT_EQ(s.TabAmgAdm.size(), 1u);
  }
  EXPECT_TRUE(Cajas(c).empty());
}

TEST_F(SalaServidor, EmptiedMarksDeleteTheFileAndAnEmptyTableIsNeverUploaded) {
  servidores->Pon("ERAmgAna123456", "Juan123451 \r\n");
  ASSERT_TRUE(s.FTPLeeFic(FicAmg));
  ASSERT_EQ(s.TabAmg.size(), 2u);
  s.TabAmg[1].MarcaAmigo = 2;
  EXPECT_TRUE(s.FTPEscribeFichero(FicAmg));
  EXPECT_FALSE(servidores->Toma("ERAmgAna123456").has_value());
  EXPECT_TRUE(Cajas(c).empty());

  s.TabUsr.assign(1, {});
  ventana.Iconos.clear();
  EXPECT_FALSE(s.FTPEscribeFichero(FicUsr));
  EXPECT_EQ(servidores->Toma("ERUsr"), std::string(Usuarios) + "\r\n");
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(ventana.Iconos, (std::vector<I>{I::Rojo}));
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{"Error de datos FEF",
                                      "Se ha producido un error en  la escritura de datos que le impide actualizar "
                                      "correctamente la información de  la  Sala de mesas.  Sería aconsejable  que  "
                                      "saliera  de  la  sala para intentar la conexión en otro momento.",
                                      "5", "1", "0"}));
}

TEST_F(SalaServidor, AResetUploadIsTriedOnceMoreOnANewConnection) {
  ASSERT_TRUE(s.FTPLeeFic(FicUsr));
  s.TabUsr[2].Conectado = 1;
  const std::string escrito = "Ana12345621  Juan1234511  ";
  servidores->Interruptor("ftp_STOR", "reinicia 1");
  ventana.Iconos.clear();
  EXPECT_TRUE(s.FTPEscribeFichero(FicUsr));
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 2);
  EXPECT_EQ(servidores->CuentaOrdenes("USER"), 1);
  EXPECT_EQ(servidores->Toma("ERUsr"), escrito + "\r\n");
  EXPECT_EQ(ventana.Iconos, (std::vector<I>{I::Rojo, I::Verde, I::Normal}));
  EXPECT_TRUE(Cajas(c).empty());

  // Reset twice: FEF1 with the second error.
  servidores->Olvida();
  servidores->Interruptor("ftp_STOR", "reinicia 2");
  EXPECT_FALSE(s.FTPEscribeFichero(FicUsr));
  EXPECT_EQ(servidores->CuentaOrdenes("USER"), 1);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos[0], "Error de conexión en FEF1");
  EXPECT_NE(Cajas(c)[0].argumentos[1].find("Código: 12031"), std::string::npos);

  // Reset, and the new connection is refused: FCF alone.
  c.headless->OlvidaLlamadas();
  ASSERT_TRUE(s.FTPConectarFTP());
  servidores->Interruptor("ftp_STOR", "reinicia 1");
  servidores->Interruptor("ftp_USER", "rechaza 1");
  ventana.Iconos.clear();
  EXPECT_FALSE(s.FTPEscribeFichero(FicUsr));
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos[0], "Error de conexión en FCF");
  EXPECT_EQ(ventana.Iconos, (std::vector<I>{I::Rojo, I::Rojo}));

  // Any other failure: FEF3 and no new connection.
  c.headless->OlvidaLlamadas();
  ASSERT_TRUE(s.FTPConectarFTP());
  servidores->Olvida();
  servidores->Interruptor("ftp_STOR", "rechaza 1");
  EXPECT_FALSE(s.FTPEscribeFichero(FicUsr));
  EXPECT_EQ(servidores->CuentaOrdenes("USER"), 0);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{"Error de conexión en FEF3",
                                      "Se  ha  producido  un  error  que  le  impide conectarse  en  este momento  al  "
                                      "servidor de datos.\r\n\r\nCódigo: 12003\r\n\r\n550 Orden STOR rechazada por el "
                                      "servidor.",
                                      "9", "1", "0"}));
}

TEST_F(SalaServidor, TheErrorBoxAndTheIcon) {
  struct Caso {
    long codigo;
    std::string respuesta;
    std::string resto;
    int lineas;
  };
  const std::string inicio =
      "Se  ha  producido  un  error  que  le  impide conectarse  en  este momento  al  servidor de datos.";
  const std::string largo(400, 'x');
  const Caso casos[] = {
      {0, "", "", 3},
      {99999, "", "\r\n\r\nCódigo: 99999", 5},
      // 3 + 2 for the code + (the part's length, its line breaks included) \ 35 + 3.
      {ErrorTiempoAgotado, "", "\r\n\r\nCódigo: 12002\r\n\r\nEl servidor no ha respondido en el tiempo previsto.", 9},
      {ErrorRespuestaServidor, "  <b>530</b> Login incorrect.  ", "\r\n\r\nCódigo: 12003\r\n\r\n<b>530</b> Login incorrect.", 8},
      {ErrorRespuestaServidor, largo, "\r\n\r\nCódigo: 12003\r\n\r\n" + std::string(300, 'x'), 16},
  };
  for (const auto& caso : casos) {
    c.headless->OlvidaLlamadas();
    s.MensaErrConexion("MIP", caso.codigo, caso.respuesta);
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos, (std::vector<std::string>{"Error de conexión en MIP", inicio + caso.resto,
                                                                std::to_string(caso.lineas), "1", "0"}));
  }

  ventana.Iconos.clear();
  c.headless->OlvidaLlamadas();
  c.ajustes.VelocidadJuego = 100;
  s.ActualizaIconoConex(true);
  s.ActualizaIconoConex(false);
  EXPECT_EQ(ventana.Iconos, (std::vector<I>{I::Verde, I::Normal, I::Rojo}));
  EXPECT_EQ(Pausas(), (std::vector<std::string>{"1099"}));
  s.SinIconoConex = true;
  s.ActualizaIconoConex(true);
  s.Ventana = nullptr;
  s.SinIconoConex = false;
  s.ActualizaIconoConex(false);
  EXPECT_EQ(ventana.Iconos.size(), 3u);
  EXPECT_EQ(Pausas().size(), 1u);
  // The three icons where the sheet keeps them: a green, a grey and a red lamp.
  CargaRecursos();
  const QImage hoja(":/table/bmpvario.png");
  ASSERT_EQ(hoja.size(), QSize(389, 103));
  auto lampara = [&](I icono) {
    const OrigenIcono o = OrigenIconoConex(icono);
    return hoja.pixelColor(o.x + 12, o.y + 12);
  };
  EXPECT_GT(lampara(I::Verde).green(), lampara(I::Verde).red() + 80);
  EXPECT_GT(lampara(I::Rojo).red(), lampara(I::Rojo).green() + 80);
  EXPECT_LT(std::abs(lampara(I::Normal).red() - lampara(I::Normal).green()), 10);
  EXPECT_EQ(OrigenIconoConex(I::Verde).x, 368);
}

TEST_F(SalaServidor, AStampedWriteAnnouncesOnlyWhatReachedTheServer) {
  ASSERT_TRUE(s.FTPLeeFic(FicUsr));
  // 15/01/26 10:30:00 on the server.
  EXPECT_TRUE(s.FTPEscFic(FicUsr));
  EXPECT_EQ(servidores->Toma("ERLog"), "260101000000260115103000260101000000\r\n");
  // My own write is no read of the file: the next tick reads it again.
  EXPECT_EQ(s.SelloLeido[2], "");

  // The upload fails: ERLog stays as it was.
  static_cast<RelojFijo&>(*c.reloj).AvanzaMinutos(1);
  servidores->Interruptor("ftp_STOR", "rechaza 1");
  EXPECT_FALSE(s.FTPEscFic(FicUsr));
  EXPECT_EQ(servidores->Toma("ERLog"), "260101000000260115103000260101000000\r\n");

  // The transfer of ERLog fails: it is not written from what this client had.
  for (const char* fallo : {"doctype 3", "500 3", "corta 3"}) {
    SCOPED_TRACE(fallo);
    servidores->Interruptor("web_ERLog", fallo);
    EXPECT_TRUE(s.FTPEscFic(FicUsr));
    EXPECT_EQ(servidores->Toma("ERLog"), "260101000000260115103000260101000000\r\n");
  }
  EXPECT_TRUE(s.Incidencias().empty());

  // A second change within the same second (or from a lagging clock) still
  // sorts after the stamp it read, so whoever read the first change reads it.
  servidores->Pon("ERLog", "260101000000260115103159260101000000\r\n");
  EXPECT_TRUE(s.FTPEscFic(FicUsr));
  EXPECT_EQ(servidores->Toma("ERLog"), "260101000000260115103200260101000000\r\n");
  servidores->Pon("ERLog", "260101000000261231235959260101000000\r\n");
  EXPECT_TRUE(s.FTPEscFic(FicUsr));
  EXPECT_EQ(servidores->Toma("ERLog"), "260101000000270101000000260101000000\r\n");

  // An ERLog with fewer stamps than files gets the missing ones.
  servidores->Pon("ERLog", "260101000000\r\n");
  s.TabCha.push_back({"1501261030", "Ana123456", "Hola"});
  EXPECT_TRUE(s.FTPEscFic(FicCha));
  EXPECT_EQ(servidores->Toma("ERLog"), "260101000000000000000000260115103100\r\n");
}

TEST_F(SalaServidor, AChangeIsMadeOnlyOnTopOfAFreshRead) {
  ASSERT_TRUE(s.FTPLeeFic(FicUsr));
  ASSERT_TRUE(s.FTPEscFic(FicUsr));
  servidores->Olvida();
  // Even when ERLog shows nothing new, the file is read again.
  EXPECT_TRUE(s.CompruebaAntesDeModificar(FicUsr));
  EXPECT_EQ(servidores->Peticiones(), (std::vector<std::string>{"/DirER/ERLog", "/DirER/ERUsr"}));
  EXPECT_EQ(s.SelloLeido[2], "260115103000");

  // I come in: my record marked, written and stamped.
  ventana.ListasUsuarios = 0;
  s.CambiaConexion(1);
  EXPECT_EQ(servidores->Toma("ERUsr"), "Ana12345621  Juan1234511  \r\n");
  s.CambiaConexion(0);
  EXPECT_EQ(servidores->Toma("ERUsr"), "Ana12345620  Juan1234511  \r\n");
  EXPECT_EQ(ventana.ListasUsuarios, 4);  // one per read of the users file, one per change

  // The users file cannot be read: nothing is written.
  servidores->Olvida();
  servidores->Interruptor("web_ERUsr", "500 3");
  s.CambiaConexion(1);
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(servidores->Toma("ERUsr"), "Ana12345620  Juan1234511  \r\n");

  // A guest changes nothing.
  servidores->Olvida();
  s.ModoAcceso = 2;
  s.CambiaConexion(1);
  EXPECT_TRUE(servidores->Peticiones().empty());
}

TEST_F(SalaServidor, ATableClosedForInactivityIsAnnouncedWhileTheTablesTextStaysWhole) {
  // A chat line sent as the room's chat does: read, append, write.
  s.EnviarMensajeChat = [this](const std::string& autor, const std::vector<std::string>& textos) {
    if (!s.FTPLeeFic(FicCha)) return false;
    for (const auto& texto : textos) s.TabCha.push_back({"1501261030", autor, texto});
    return s.FTPEscFic(FicCha);
  };
  s.ConfigSala.MinMesaInactiva = 30;
  // Seat 4 holds the administrator; the rest of the record as a new table has it.
  auto mesa = [](const std::string& admin, const std::string& sello) {
    return std::string(27, ' ') + admin + std::string(12, '0') + std::string(4, '0') + std::string(36, ' ') +
           std::string(4, '0') + std::string(25 + 21, ' ') + "00" + sello + std::string(39 + 15 + 9, ' ');
  };
  const std::string vieja = mesa("Juan12345", "1501260959");
  const std::string nueva = mesa("Eva123456", "1501261029");
  ASSERT_EQ(vieja.size(), 213u);
  servidores->Pon("ERMss", "FICMSS" + vieja + nueva + "\r\n");
  ASSERT_TRUE(s.FTPLeeFic(FicMss));
  EXPECT_TRUE(s.FTPEscFic(FicMss));
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS" + nueva + "\r\n");
  const auto chat = servidores->Toma("ERCha");
  ASSERT_TRUE(chat.has_value());
  EXPECT_EQ(chat->substr(0, 19), "1501261030Sistema01");
  const std::string aviso = "La mesa que administra Juan12345 se ha cerrado por estar inactiva los \xFAltimos 30 minutos.";
  EXPECT_EQ(chat->substr(19, 90), aviso + std::string(90 - aviso.size(), ' '));
  // Both files stamped; the tables and chat read again at the next check.
  EXPECT_EQ(servidores->Toma("ERLog"), "260115103000260101000000260115103000\r\n");
  EXPECT_EQ(s.SelloLeido[1], "0");
  EXPECT_EQ(s.SelloLeido[3], "0");
}

TEST_F(SalaServidor, EveryClosureOfOneWriteGoesOutInOneWriteOfTheChat) {
  s.ConfigSala.MinMesaInactiva = 30;
  s.TabMss.assign(1, {});
  for (const char* admin : {"Juan12345", "Eva123456", "Olga12345"}) {
    RegMesa m;
    m.UsuarioPuesto[4] = admin;
    m.SelloMesa = std::string(admin) == "Eva123456" ? "1501261029" : "1501260959";
    s.TabMss.push_back(m);
  }
  ASSERT_TRUE(s.FTPEscFic(FicMss));
  const std::string chat = *servidores->Toma("ERCha");
  ASSERT_EQ(chat.size(), 2 * 110u + 2);
  for (const auto& [k, admin] : {std::pair{0, "Juan12345"}, std::pair{1, "Olga12345"}}) {
    const std::string aviso =
        "La mesa que administra " + std::string(admin) + " se ha cerrado por estar inactiva los \xFAltimos 30 minutos.";
    EXPECT_EQ(chat.substr(110 * std::size_t(k), 110), "1501261030Sistema01" + aviso + std::string(91 - aviso.size(), ' '));
  }
  // The tables, the chat and the stamps twice: four uploads.
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 4);
}

TEST_F(SalaServidor, TheTransferLogHoldsItsLinesByteForByte) {
  c.ajustes.ModoTraza = true;
  const auto ruta = servidores->Datos() / "FtpLog.txt";
  std::filesystem::remove(ruta);
  s.AbreTraza();
  ASSERT_TRUE(s.TrazaAbierta());
  struct stat info {};
  ASSERT_EQ(::stat(ruta.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  servidores->Pon("ERCnt", "QQQQQQQQQWWWWWWWWW0 \r\n");
  ASSERT_TRUE(s.FTPLeeFic(FicUsr));
  ASSERT_TRUE(s.FTPLeeFic(FicCnt));
  ASSERT_TRUE(s.FTPEscribeFichero(FicUsr));
  ASSERT_TRUE(s.FTPEscribeFichero(FicCnt));
  servidores->Interruptor("ftp_STOR", "rechaza 1");
  s.FTPEscribeFichero(FicUsr);
  s.TabLog.assign(1, {});
  s.FTPEscribeFichero(FicLog);
  c.ajustes.ModoTraza = false;
  s.FTPLeeFic(FicUsr);  // no line once tracing is off
  s.CierraTraza();
  const std::string sello = "150126103000";
  EXPECT_EQ(LeeArchivo(ruta), sello + "LEEERUsrLBF28:" + Usuarios + "\r\n\r\n\r\n" +  //
                                  sello + "LEEERCntLBF22:\r\n\r\n" +                   //
                                  sello + "ESCBERUsr:" + Usuarios + "\r\n\r\n" +       //
                                  sello + "ESCBERCnt:\r\n\r\n" +                       //
                                  sello + "ESCMERUsrER12003:\r\n\r\n" +                //
                                  sello + "ESCVERLogTR0:\r\n\r\n");
  // Opened only with tracing on.
  s.AbreTraza();
  EXPECT_FALSE(s.TrazaAbierta());
}

}  // namespace
}  // namespace tarvelo::prueba
