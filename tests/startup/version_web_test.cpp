// The version check against a real HTTP server on 127.0.0.1 (Python's
// http.server serving a throw-away folder), and against one that never answers.
#include "startup/version_web.h"

#include "arranque_apoyo.h"
#include "entorno_prueba.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <chrono>

namespace tarvelo::prueba {
namespace {

class ServidorWeb {
 public:
  ServidorWeb() {
    std::filesystem::create_directories(Raiz() / "DirER");
    proceso.setWorkingDirectory(carpeta.path());
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    AtaAlPadre(proceso);  // gone with the test program, also when that aborts
    std::string motivo;
    if (!ArrancaProceso(proceso, QStringLiteral("python3"), {"-u", "-m", "http.server", "--bind", "127.0.0.1", "0"},
                        motivo)) {
      ADD_FAILURE() << "the web server: " << motivo;
      return;
    }
    // "Serving HTTP on 127.0.0.1 port N ...": on a busy machine Python took over ten
    // seconds to say it, so the wait ends on the line or on its end, within a bound kept
    // for a hang.
    QByteArray salida;
    const QRegularExpression patron(QStringLiteral("port (\\d+)"));
    QElapsedTimer reloj;
    reloj.start();
    while (puerto == 0 && proceso.state() == QProcess::Running && reloj.elapsed() < Plazo(120000)) {
      proceso.waitForReadyRead(100);
      salida += proceso.readAllStandardOutput();
      const auto m = patron.match(QString::fromUtf8(salida));
      if (m.hasMatch()) puerto = m.captured(1).toInt();
    }
  }
  ~ServidorWeb() {
    proceso.kill();
    proceso.waitForFinished(3000);
  }
  std::filesystem::path Raiz() const { return carpeta.path().toStdString(); }
  std::string Direccion() const { return "http://127.0.0.1:" + std::to_string(puerto); }
  void Version(const std::string& bytes) { EscribeArchivo(Raiz() / "DirER" / "DAVIRO46.txt", bytes); }
  // Requests of the version file logged so far, once the log has been quiet for a moment
  // with at least `minimo` of them (or a bound kept for a hang has passed).
  int Peticiones(int minimo = 0) {
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < Plazo(20000)) {
      registro += proceso.readAll();
      const bool mas = proceso.waitForReadyRead(150);
      if (!mas && int(registro.count("GET /DirER/DAVIRO46.txt")) >= minimo) break;
    }
    return int(registro.count("GET /DirER/DAVIRO46.txt"));
  }
  int puerto = 0;

 private:
  QTemporaryDir carpeta;
  QProcess proceso;
  QByteArray registro;
};

struct Version : ::testing::Test {
  static void SetUpTestSuite() { servidor = new ServidorWeb; }
  static void TearDownTestSuite() {
    delete servidor;
    servidor = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(servidor->puerto, 0) << "python3 http.server did not start";
    c.ajustes.ServidorWeb = servidor->Direccion();
    c.ajustes.BuscarActualizaciones = true;
  }
  std::vector<LlamadaServicio> Avisos() const { return c.headless->De("MuestraMensaje"); }
  static ServidorWeb* servidor;
  Contexto c;
};
ServidorWeb* Version::servidor = nullptr;

TEST_F(Version, ANewerRevisionShowsTheNotice) {
  servidor->Version("20113000310   resto sin leer\r\n");
  AvisaNuevaVersion(c);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 4);
  EXPECT_EQ(c.ajustes.UltimaRevision, 3);
  EXPECT_EQ(c.ajustes.VersionWeb1, 2011);
  EXPECT_EQ(c.ajustes.VersionWeb2, 3);
  EXPECT_EQ(c.ajustes.VersionWeb4, 1);
  const auto m = Avisos();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].argumentos[0], "Actualizar la versión de Tarvelo");
  EXPECT_EQ(m[0].argumentos[2], "11");
  EXPECT_EQ(m[0].argumentos[3], "1");
  EXPECT_EQ(m[0].argumentos[4], "5240");
  const std::string& texto = m[0].argumentos[1];
  EXPECT_NE(texto.find("3.6.0.2"), std::string::npos);
  EXPECT_NE(texto.find("\r\n\r\n          " + servidor->Direccion() + "/\r\n          "), std::string::npos);
  const std::string final = "\r\n\r\nDebe tener en cuenta  que  es  necesario que actualize la versión para poder "
                            "acceder a la Sala de mesas.";
  EXPECT_EQ(texto.substr(texto.size() - final.size()), final);
}

TEST_F(Version, EqualOrUnreadableRevisionsShowNothing) {
  struct Caso {
    std::string archivo;
    int estado, revision;
  };
  const std::vector<Caso> casos = {
      {"201130002", 3, 2},                                  // equal
      {"20113  3 ", 4, 3},                                  // leading blanks skipped
      {"20113000111", 3, 1},                                // older
      {"<html><body>Not here</body></html>", 3, 0},         // garbage reads as 0
      {std::string("\x01\xff\x00\x9a", 4) + "zzzz", 3, 0},  // binary garbage
      {std::string(30, ' ') + "0009", 2, -1},               // a blank record
      {"", 2, -1},                                          // an empty file
  };
  for (const auto& caso : casos) {
    Contexto d;
    d.ajustes.ServidorWeb = servidor->Direccion();
    d.ajustes.UltimaRevision = -1;
    servidor->Version(caso.archivo);
    AvisaNuevaVersion(d);
    EXPECT_EQ(d.ajustes.EstadoActualizacion, caso.estado) << caso.archivo;
    EXPECT_EQ(d.ajustes.UltimaRevision, caso.revision) << caso.archivo;
    EXPECT_EQ(d.headless->Cuenta("MuestraMensaje"), caso.estado == 4 ? 1 : 0) << caso.archivo;
  }
}

TEST_F(Version, TheSwitchOffMeansNoDownload) {
  servidor->Version("20113000310");
  const int antes = servidor->Peticiones();
  c.ajustes.BuscarActualizaciones = false;
  AvisaNuevaVersion(c);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 1);
  EXPECT_TRUE(Avisos().empty());
  c.ajustes.BuscarActualizaciones = true;
  AvisaNuevaVersion(c);
  // Only the second check asked the server.
  EXPECT_EQ(servidor->Peticiones(antes + 1), antes + 1);
}

TEST_F(Version, AMissingFileOrNoServerShowsNothing) {
  std::filesystem::remove(servidor->Raiz() / "DirER" / "DAVIRO46.txt");
  AvisaNuevaVersion(c);  // 404
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 2);
  // Nobody listens there.
  QTcpServer libre;
  ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
  const quint16 puerto = libre.serverPort();
  libre.close();
  c.ajustes.ServidorWeb = "http://127.0.0.1:" + std::to_string(puerto);
  AvisaNuevaVersion(c);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 2);
  // Not a web address at all.
  c.ajustes.ServidorWeb = "file:///etc/passwd#";
  AvisaNuevaVersion(c);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 2);
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(Version, AServerThatNeverAnswersIsGivenUpWithinTheLimit) {
  // Connections are accepted by the system but nothing is ever answered.
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
  c.ajustes.ServidorWeb = "http://127.0.0.1:" + std::to_string(mudo.serverPort());
  const auto inicio = std::chrono::steady_clock::now();
  AvisaNuevaVersion(c, 300);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 2);
  EXPECT_TRUE(Avisos().empty());
  // Given up at the 300 ms asked for, not at the usual limit: a busy machine may add
  // seconds to the first, not make it the second.
  EXPECT_LT(ms.count(), EsperaVersionMs - 500);
}

TEST_F(Version, OnlyTheStartOfALongFileIsKept) {
  servidor->Version("20113000310" + std::string(200000, 'x'));
  const auto inicio = DescargaInicio(servidor->Direccion() + RutaArchivoVersion, EsperaVersionMs);
  ASSERT_TRUE(inicio.has_value());
  EXPECT_LE(inicio->size(), 512u);
  AvisaNuevaVersion(c);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 4);
}

}  // namespace
}  // namespace tarvelo::prueba
