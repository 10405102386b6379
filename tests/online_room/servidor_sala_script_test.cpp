// scripts/room-server as a person runs it: it serves a room from one folder,
// writes the parameter file with the program's helper and the small file that
// points the program at it; the room then opens against it as it would
// against any room, in plain text and in TLS.
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "online_room/sala.h"
#include "servidores_sala.h"

#include <QDir>

#include <map>

namespace tarvelo::prueba {
namespace {

// The limits of a transfer that is to get an answer (a success, or a refusal such as a
// 404), which grow with the scale of waits as the other waits do.
LimitesTiempo ConRespuesta() { return {Plazo(3000), Plazo(3000)}; }

class GuionSala {
 public:
  explicit GuionSala(bool tls) {
    const auto raiz = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const auto ayudante =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()).parent_path() / "online_room" /
        "tarvelo_parametros_sala";
    QStringList args{QString::fromStdString((raiz / "scripts" / "room-server").string()),
                     "--datos", QString::fromStdString(Datos().string()),
                     "--carpeta", QString::fromStdString(Sitio().string()),
                     "--ayudante", QString::fromStdString(ayudante.string()),
                     "--limites", "9,45,6,90"};
    if (tls) args << "--tls";
    proceso_.setStandardErrorFile(QString::fromStdString((Raiz() / "servidor.err").string()));
    AtaAlPadre(proceso_);  // gone with the test program, also when that aborts
    std::string motivo;
    if (!ArrancaProceso(proceso_, QStringLiteral("/usr/bin/python3"), args, motivo)) {
      ADD_FAILURE() << "the room server script: " << motivo;
      return;
    }
    // Until it says it listens or ends: on a busy machine Python can take over fifteen
    // seconds to start; the bound is kept for a hang.
    QByteArray salida;
    QElapsedTimer reloj;
    reloj.start();
    while (!salida.contains("Sala en") && proceso_.state() == QProcess::Running && reloj.elapsed() < Plazo(120000)) {
      proceso_.waitForReadyRead(100);
      salida += proceso_.readAllStandardOutput();
    }
    listo_ = salida.contains("Sala en");
  }
  ~GuionSala() {
    proceso_.kill();
    proceso_.waitForFinished(3000);
  }
  bool Listo() const { return listo_; }
  std::string Errores() const { return LeeArchivo(Raiz() / "servidor.err"); }
  std::filesystem::path Raiz() const { return carpeta_.path().toStdString(); }
  std::filesystem::path Sitio() const { return Raiz() / "sala"; }
  std::filesystem::path Datos() const { return Raiz() / "Datos"; }

 private:
  QTemporaryDir carpeta_;
  QProcess proceso_;
  bool listo_ = false;
};

TEST(GuionSalaServidor, TheRoomOpensAgainstTheScriptsServers) {
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "tls" : "plain");
    GuionSala guion(tls);
    ASSERT_TRUE(guion.Listo()) << guion.Errores();
    const std::string conexion = LeeArchivo(guion.Datos() / "ConexionSala.ini");
    EXPECT_NE(conexion.find(tls ? "ServidorWeb=https://127.0.0.1:" : "ServidorWeb=http://127.0.0.1:"), std::string::npos);

    Contexto c;
    c.ajustes.RutaDatos = guion.Datos().string() + "/";
    c.ajustes.UsuarioSala = "Ana123456";
    Sala s(c);
    s.Limites = ConRespuesta();
    s.LeeConexionPropia();
    EXPECT_EQ(s.Conexion.WebSegura, tls);
    EXPECT_EQ(s.Conexion.FtpSegura, tls);
    EXPECT_EQ(s.Conexion.CertificadoCA.empty(), !tls);
    // The order in which the room window opens.
    s.LeeErAvisos();
    EXPECT_FALSE(s.SalaCerrada);
    s.LeeErFtpGen();
    EXPECT_EQ(s.ConfigSala.SegRefresco, 9);
    EXPECT_EQ(s.ConfigSala.MinMesaInactiva, 45);
    EXPECT_EQ(s.ConfigSala.MinMesaCompleta, 6);
    EXPECT_EQ(s.ConfigSala.MinChat, 90);
    EXPECT_EQ(s.ConfigSala.FtpUsuario, "sala");
    ASSERT_TRUE(s.FTPConectarFTP());
    s.BuscaFecHorServidor();
    EXPECT_NE(s.DesfaseHorario, 999999999);
    EXPECT_EQ(s.MiIPPublica(), "127.0.0.1");
    // A NUL byte in the path gets an answer, not a dead connection.
    for (const char* ruta : {"/DirER/ERMss%00", "/%00/x", "/DirER/%00ERMss"}) {
      PeticionWeb p;
      p.Direccion = s.ServidorProducto() + ruta;
      p.Limites = ConRespuesta();
      p.FicheroCA = s.Conexion.CertificadoCA;
      const RespuestaWeb r = DescargaWeb(p);
      EXPECT_FALSE(r.Correcta) << ruta;
      EXPECT_TRUE(r.Respuesta.rfind("HTTP/", 0) == 0 &&
                  (r.Respuesta.find(" 400 ") != std::string::npos || r.Respuesta.find(" 404 ") != std::string::npos))
          << ruta << ": " << r.Respuesta;
    }
    // A new room: no tables, and what is written can be read back.
    ASSERT_TRUE(s.FTPLeeFic(FicMss));
    EXPECT_EQ(s.NumMesas, 0);
    ASSERT_TRUE(s.FTPLeeFic(FicUsr));
    s.TabUsr.push_back({"Ana123456", 1, 1});
    EXPECT_TRUE(s.FTPEscFic(FicUsr));
    EXPECT_EQ(LeeArchivo(guion.Sitio() / "DirER" / "ERUsr"), "Ana12345611  \r\n");
    EXPECT_TRUE(c.headless->De("MuestraMensaje").empty());
    if (tls) {
      // The key lies outside the served folder, its owner's alone: no request reaches it.
      namespace fs = std::filesystem;
      const fs::path clave = fs::path(s.Conexion.CertificadoCA).parent_path() / "sala-clave.pem";
      ASSERT_TRUE(fs::exists(clave));
      EXPECT_EQ(fs::status(clave).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(fs::status(clave.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
      const std::string sitio = fs::weakly_canonical(guion.Sitio()).string() + "/";
      EXPECT_NE(fs::weakly_canonical(clave).string().rfind(sitio, 0), 0u);
      for (const char* ruta : {"/sala-clave.pem", "/DirER/../sala-clave.pem", "/../sala-tls/sala-clave.pem"}) {
        PeticionWeb p;
        p.Direccion = s.ServidorProducto() + ruta;
        p.Limites = ConRespuesta();
        p.FicheroCA = s.Conexion.CertificadoCA;
        EXPECT_FALSE(DescargaWeb(p).Correcta) << ruta;
      }
    }
    // The parameter file holds the account scrambled only.
    const std::string parametros = LeeArchivo(guion.Sitio() / "DirER" / "ERFtpGen.ini");
    EXPECT_EQ(parametros.size(), 164u);
    EXPECT_EQ(parametros.find(s.ConfigSala.FtpPalabra), std::string::npos);
  }
}

// A plain FTP client (ftplib) on the room's account that sends each line of
// its input as one command and prints each reply's code, then NOOP's.
constexpr const char* kClienteFtp = R"(
import ftplib, ssl, sys
puerto, usuario, clave, ca = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
f = (ftplib.FTP_TLS(context=ssl.create_default_context(cafile=ca), encoding="latin-1") if ca
     else ftplib.FTP(encoding="latin-1"))
f.connect("127.0.0.1", puerto, timeout=30)
f.login(usuario, clave)
for orden in sys.stdin.buffer.read().decode("latin-1").split("\n") + ["NOOP"]:
    try:
        respuesta = f.sendcmd(orden)
    except ftplib.Error as e:
        respuesta = str(e)
    print(respuesta[:3], flush=True)
)";

// A NUL byte in the path of any FTP command names a missing file: the answer
// is 550, the session goes on, and nothing in the room is touched.
TEST(GuionSalaServidor, AnFtpPathWithANulByteIsAMissingFile) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> ordenes = {
      {"SIZE DirER/ERMss\0"s, "550"},        {"SIZE \0DirER/ERMss"s, "550"},
      {"RETR DirER/ERMss\0"s, "550"},        {"STOR DirER/ERMss\0x"s, "550"},
      {"APPE DirER/ERCha\0"s, "550"},        {"STOU \0"s, "550"},
      {"DELE DirER/ERCha\0"s, "550"},        {"MDTM DirER/ERMss\0"s, "550"},
      {"CWD DirER\0"s, "550"},               {"XCWD DirER\0"s, "550"},
      {"LIST DirER\0"s, "550"},              {"NLST DirER\0"s, "550"},
      {"MLSD DirER\0"s, "550"},              {"MLST DirER/ERMss\0"s, "550"},
      {"STAT DirER\0"s, "550"},              {"MKD DirER/x\0"s, "550"},
      {"RMD DirER\0"s, "550"},               {"SITE CHMOD 600 DirER/ERMss\0"s, "550"},
      {"MFMT 20200101000000 DirER/ERMss\0"s, "550"},
      {"RNFR DirER/ERCha\0"s, "550"},        {"RNFR DirER/ERCha", "350"},
      {"RNTO DirER/ERCha\0x"s, "550"},
  };
  std::string entrada, esperado;
  for (const auto& [orden, codigo] : ordenes) {
    entrada += (entrada.empty() ? "" : "\n") + orden;
    esperado += codigo + "\n";
  }
  esperado += "200\n";  // NOOP: the session is still there

  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "tls" : "plain");
    GuionSala guion(tls);
    ASSERT_TRUE(guion.Listo()) << guion.Errores();
    Contexto c;
    c.ajustes.RutaDatos = guion.Datos().string() + "/";
    Sala s(c);
    s.Limites = ConRespuesta();
    s.LeeConexionPropia();
    s.LeeErFtpGen();
    ASSERT_FALSE(s.ConfigSala.FtpPalabra.empty());
    const auto dirER = guion.Sitio() / "DirER";
    auto contenido = [&dirER] {
      std::map<std::string, std::string> r;
      for (const auto& e : std::filesystem::directory_iterator(dirER)) r[e.path().filename()] = LeeArchivo(e.path());
      return r;
    };
    const auto antes = contenido();

    QProcess cliente;
    AtaAlPadre(cliente);
    std::string motivo;
    ASSERT_TRUE(ArrancaProceso(cliente, QStringLiteral("/usr/bin/python3"),
                               {"-c", kClienteFtp, QString::number(s.Conexion.PuertoFtp),
                                QString::fromStdString(s.ConfigSala.FtpUsuario),
                                QString::fromStdString(s.ConfigSala.FtpPalabra),
                                QString::fromStdString(s.Conexion.CertificadoCA)},
                               motivo))
        << motivo;
    cliente.write(entrada.data(), qint64(entrada.size()));
    cliente.closeWriteChannel();
    ASSERT_TRUE(cliente.waitForFinished(Plazo(60000)));
    EXPECT_EQ(cliente.readAllStandardOutput().toStdString(), esperado)
        << cliente.readAllStandardError().toStdString();
    EXPECT_EQ(cliente.exitCode(), 0);
    EXPECT_EQ(guion.Errores().find("Traceback"), std::string::npos) << guion.Errores();
    EXPECT_EQ(contenido(), antes);
  }
}

}  // namespace
}  // namespace tarvelo::prueba
