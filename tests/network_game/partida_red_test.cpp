// Whole games across processes on 127.0.0.1: four computers of a table, each
// the test program (tarvelo_jugador_red) with its own data folder, play one
// game that replaces another while the clients wait for its next deal; the
// same hands, plays and results must reach every computer. And a client whose
// window is closed while it waits for a deal ends cleanly.
#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "red_apoyo.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace tarvelo {
namespace {

#ifdef TARVELO_JUGADOR_RED

// A base whose four ports (base + 1 to base + 4) are free now.
int PuertosLibres() {
  for (int intento = 0; intento < 50; ++intento) {
    const int base = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(40000));
    bool libres = true;
    std::vector<std::unique_ptr<QTcpServer>> prueba;
    for (int i = 1; i <= 4 && libres; ++i) {
      prueba.push_back(std::make_unique<QTcpServer>());
      libres = prueba.back()->listen(QHostAddress::LocalHost, static_cast<quint16>(base + i));
    }
    if (libres) return base;
  }
  return 0;
}

struct Computadora {
  QTemporaryDir datos;
  QProcess proceso;

  void Arranca(const QStringList& argumentos) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(QStringLiteral(TARVELO_JUGADOR_RED),
                  argumentos + QStringList{QStringLiteral("--datos"), datos.path()});
  }
  bool Termina(int ms) { return proceso.state() == QProcess::NotRunning || proceso.waitForFinished(ms); }
  std::string Transcripcion() const {
    std::ifstream f(datos.path().toStdString() + "/partida.txt");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The transcript without the notes of this computer alone (lines "# ...").
  std::string Compartida() const {
    std::istringstream s(Transcripcion());
    std::string linea, r;
    while (std::getline(s, linea))
      if (linea.rfind('#', 0) != 0) r += linea + "\n";
    return r;
  }
};

std::size_t Cuenta(const std::string& texto, const std::string& trozo) {
  std::size_t n = 0;
  for (std::size_t i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
  return n;
}

TEST(PartidaRed, FourProcessesPlayTheSameGameAndANewGameReplacesTheClientsDealWait) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  const QString puertos = QString::number(base);
  std::array<Computadora, 5> equipo;
  equipo[4].Arranca({"--rol", "administrador", "--puertos", puertos, "--nueva-partida"});
  for (int s = 1; s <= 3; ++s)
    equipo[s].Arranca({"--rol", "cliente", "--puesto", QString::number(s), "--puertos", puertos});
  for (int s = 1; s <= 4; ++s) {
    ASSERT_TRUE(equipo[s].Termina(150000)) << "seat " << s;
    EXPECT_EQ(equipo[s].proceso.exitStatus(), QProcess::NormalExit) << s;
    EXPECT_EQ(equipo[s].proceso.exitCode(), 0) << s << ": " << equipo[s].Transcripcion()
                                               << equipo[s].proceso.readAll().toStdString();
  }
  const std::string admin = equipo[4].Compartida();
  // The first game's first hand, then the whole game that replaced it.
  EXPECT_EQ(Cuenta(admin, "mano 1\n"), 2u);
  EXPECT_EQ(Cuenta(admin, "fin de partida"), 1u);
  EXPECT_GE(Cuenta(admin, " juega "), 20u);
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(equipo[s].Compartida(), admin) << "seat " << s;
    EXPECT_EQ(Cuenta(equipo[s].Transcripcion(), "# espera de reparto sustituida"), 1u) << "seat " << s;
  }
}

TEST(PartidaRed, AWindowClosedWhileTheClientWaitsForADealEndsItsProcess) {
  const int base = PuertosLibres();
  ASSERT_NE(base, 0);
  // The administrator's side by hand: it takes the client in, answers its id
  // with a configuration and the start, and never deals.
  QTcpServer servidor;
  ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, static_cast<quint16>(base + 4)));
  Computadora cliente;
  cliente.Arranca({"--rol", "cliente", "--puesto", "2", "--puertos", QString::number(base), "--cierra-en-reparto"});
  ASSERT_TRUE(prueba::EsperaQue([&] { return servidor.hasPendingConnections(); }, 20000));
  QTcpSocket* socket = servidor.nextPendingConnection();
  EXPECT_EQ(socket->peerPort(), base + 2);
  ASSERT_TRUE(prueba::EsperaQue([&] { return socket->bytesAvailable() >= 24; }, 20000));
  EXPECT_EQ(socket->readAll().toStdString(), "TRV4604" + std::string(17, '9'));
  Contexto a;
  const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
  for (int s = 1; s <= 4; ++s) {
    a.partida.NombreJugador[s] = nombres[s];
    a.partida.EstadoJugador[s] = 1;
    a.partida.ControlJugador[s] = s == 4 ? 1 : 3;
  }
  a.partida.CodigoPartida = "202603031200";
  a.flujo.PuestoRed = 4;
  ComponeRegistroGeneral(a);
  socket->write(QByteArray::fromStdString("TRV4611" + a.partida.RegistroGeneral + "TRV46021"));
  socket->flush();
  ASSERT_TRUE(prueba::EsperaQue([&] { return cliente.proceso.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(cliente.proceso.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(cliente.proceso.exitCode(), 0) << cliente.proceso.readAll().toStdString();
  EXPECT_NE(cliente.Transcripcion().find("# ventana cerrada en la espera del reparto"), std::string::npos);
}

#endif

}  // namespace
}  // namespace tarvelo
