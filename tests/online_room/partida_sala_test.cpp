// Whole room tables across processes on 127.0.0.1: each computer is the test
// program (tarvelo_jugador_red) in its room mode, with its own data folder,
// against the room's test servers: the real room window, logged into through
// its access panel and driven by its push buttons. One creates a table, the
// others take its seats, every refresh tick hands the complete table over,
// the network game connects and the administrator's computer takes the table
// off the room; a hand is played to its end on every computer. A table
// created from the offer to continue an unfinished game resumes it at its
// play. On a virtual screen, the running program's room shows a complete table.

// First: the room's helpers name a table builder Mesa, as the table window is named.
#include "network_game/red_apoyo.h"
#include "conectar_apoyo.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

// After gtest: Xlib's macros (None, Bool, True) would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

#ifdef TARVELO_JUGADOR_RED

// The room's users: the persons of seats 1 to 3, then the table's administrator.
const std::array<std::string, 5> Usuarios{"", "Luis12345", "Ana123456", "Juan12345", "Rosa12345"};
const std::string Clave = "clave1234";

std::string Transcripcion(const std::filesystem::path& datos) { return LeeArchivo(datos / "partida.txt"); }

// The number after `prefijo` on the line that starts with it; -1 when absent.
int NumeroTras(const std::string& texto, const std::string& prefijo) {
  const std::size_t i = texto.find(prefijo);
  return i == std::string::npos ? -1 : std::atoi(texto.c_str() + i + prefijo.size());
}

// Whether each of `lineas` is a line of `texto`, in this order.
bool EnOrden(const std::string& texto, const std::vector<std::string>& lineas) {
  std::size_t desde = 0;
  for (const auto& l : lineas) {
    const std::size_t i = texto.find(l + "\n", desde);
    if (i == std::string::npos) return false;
    desde = i + l.size();
  }
  return true;
}

struct Computadora {
  std::filesystem::path datos;
  QProcess proceso;

  void Arranca(const QStringList& argumentos) {
    std::filesystem::remove(datos / "partida.txt");
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    prueba::AtaAlPadre(proceso);
    proceso.start(QStringLiteral(TARVELO_JUGADOR_RED),
                  argumentos + QStringList{QStringLiteral("--datos"), QString::fromStdString(datos.string())});
  }
  bool Termina(int ms) { return proceso.state() == QProcess::NotRunning || proceso.waitForFinished(ms); }
  void Mata() {
    if (proceso.state() == QProcess::NotRunning) return;
    proceso.kill();
    proceso.waitForFinished(5000);
  }
  bool Bien() const { return proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0; }
  std::string Transcripcion() const { return prueba::Transcripcion(datos); }
  std::string Compartida() const { return prueba::Compartida(Transcripcion()); }
  bool Anotado(const std::string& linea) const { return Transcripcion().find(linea + "\n") != std::string::npos; }
  std::string Todo() { return Transcripcion() + proceso.readAll().toStdString(); }
};

// The room's servers for the whole suite; each test has an empty room and
// fresh data folders for the four computers of the table, so that no game
// one test leaves unfinished is offered to the next.
struct PartidaSala : ConServidores<> {
  void SetUp() override {
    ConServidores::SetUp();
    if (HasFatalFailure()) return;
    PreparaSalaVacia();
    for (int i = 1; i <= 4; ++i) equipo[std::size_t(i)].datos = carpetas[std::size_t(i)].path().toStdString();
  }
  void TearDown() override {
    for (auto& o : equipo) o.Mata();
  }

  void PreparaSalaVacia() {
    // An empty room with the four accounts, refreshed every second, nothing expiring.
    Contexto c;
    Sala s(c);
    servidores->Prepara(c, s);
    std::string usuarios, cuentas;
    for (int i = 1; i <= 4; ++i) {
      usuarios += Usuario(Usuarios[std::size_t(i)]);
      cuentas += Cuenta(Usuarios[std::size_t(i)], Clave);
    }
    PreparaSala(*servidores, s.ConfigSala, servidores->Datos(), usuarios, cuentas);
    PonParametros(*servidores, s.ConfigSala, 1);
    servidores->Olvida();
    base = PuertosLibres();
    ASSERT_NE(base, 0);
  }

  // The room-mode arguments of the user of seat i (4 the administrator).
  QStringList Argumentos(int i, const QStringList& mas = {}) const {
    return QStringList{"--sala",
                       QString::fromStdString(servidores->Web()),
                       "--ftp",
                       QString::number(servidores->PuertoFtp),
                       "--usuario",
                       QString::fromStdString(Usuarios[std::size_t(i)]),
                       "--clave",
                       QString::fromStdString(Clave),
                       "--puertos",
                       QString::number(base),
                       "--limite",
                       "170"} +
           (i == 4 ? QStringList{} : QStringList{"--sienta", QString::number(i), "--mesa-de", "Rosa12345"}) + mas;
  }

  // Starts the persons of seats 1 to 3 with these arguments and the
  // administrator, all four at once: entering writes the users file and the
  // stamps, and so does creating a table, in the same moments; every change
  // and stamp must still reach everybody.
  bool ArrancaMesa(const QStringList& personas, const QStringList& administrador) {
    for (int i = 1; i <= 3; ++i) equipo[std::size_t(i)].Arranca(Argumentos(i, personas));
    equipo[4].Arranca(Argumentos(4, administrador));
    return true;
  }

  // Waits until every computer has written `linea` (or one has ended), then
  // ends them all.
  bool EsperaATodos(const std::string& linea, int ms) {
    auto escrita = [&] {
      return std::all_of(equipo.begin() + 1, equipo.end(),
                         [&](const Computadora& o) { return o.Transcripcion().find(linea) != std::string::npos; });
    };
    EsperaQue(
        [&] {
          QThread::msleep(200);
          return escrita() || std::any_of(equipo.begin() + 1, equipo.end(), [](const Computadora& o) {
                   return o.proceso.state() == QProcess::NotRunning;
                 });
        },
        ms);
    const bool todas = escrita();
    for (auto& o : equipo) o.Mata();
    return todas;
  }

  // The table created and filled through the room, handed over, and played
  // through its first hand; every computer stops at the same play of the
  // second, its recovery file written there. The play, or -1.
  int JuegaYCorta() {
    if (!ArrancaMesa({"--corta-en", "2,3"}, {"--crea-mesa", "111", "--corta-en", "2,3"})) return -1;
    if (!EsperaATodos("# parada en la mano 2 jugada ", 180000)) return -1;
    const int jugada = NumeroTras(equipo[4].Transcripcion(), "# parada en la mano 2 jugada ");
    for (int i = 1; i <= 3; ++i)
      if (NumeroTras(equipo[std::size_t(i)].Transcripcion(), "# parada en la mano 2 jugada ") != jugada) return -1;
    return jugada;
  }

  std::string Diagnostico() {
    std::string r;
    for (int i = 1; i <= 4; ++i) r += "--- " + Usuarios[std::size_t(i)] + "\n" + equipo[std::size_t(i)].Todo();
    return r + "--- ERMss\n" + servidores->Toma("ERMss").value_or("(none)");
  }

  std::array<QTemporaryDir, 5> carpetas;
  int base = 0;
  std::array<Computadora, 5> equipo;
};

TEST_F(PartidaSala, FourComputersCreateFillAndHandOverATableThenPlayAHand) {
  const int jugada = JuegaYCorta();
  ASSERT_GT(jugada, 0) << Diagnostico();

  // The administrator created the table, its tick handed it over with his
  // computer listening, and the table left the room once all had connected.
  const std::string admin = equipo[4].Transcripcion();
  EXPECT_TRUE(EnOrden(admin, {"# sala: dentro", "# sala: mesa creada",
                              "# sala: mesa entregada, puesto 4, rol 1, tipos 1110, servidor '', continuar no",
                              "# panel: Conectando con jugadores en red", "# mesa retirada de la sala",
                              "# en red: mano 0 jugada 0, puestos 1=Luis12345/3/100/1 2=Ana123456/3/100/1 "
                              "3=Juan12345/3/100/1 4=Rosa12345/1/100/1"}))
      << admin;
  const std::string mesas = servidores->Toma("ERMss").value_or("");
  EXPECT_EQ(mesas.find("Rosa12345"), std::string::npos) << mesas;
  // Each of the others took his seat and was handed the table as a client of
  // the administrator's local address.
  for (int i = 1; i <= 3; ++i) {
    const std::string t = equipo[std::size_t(i)].Transcripcion();
    EXPECT_TRUE(EnOrden(t, {"# sala: dentro", "# sala: sentado en el puesto " + std::to_string(i),
                            "# sala: mesa entregada, puesto " + std::to_string(i) +
                                ", rol 2, tipos 1110, servidor '127.0.0.1', continuar no",
                            "# panel: Conectando con Administrador"}))
        << t;
  }
  // The first hand, to its end, alike on every computer.
  const std::string mano = equipo[4].Compartida();
  EXPECT_NE(mano.find("mano 1\n"), std::string::npos) << admin;
  EXPECT_NE(mano.find("  resultado: pareja "), std::string::npos) << admin;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(equipo[std::size_t(i)].Compartida(), mano) << Usuarios[std::size_t(i)];
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(std::filesystem::exists(equipo[std::size_t(i)].datos / "888888888888.ddt")) << i;
}

TEST_F(PartidaSala, TheTableOfferedForAnUnfinishedGameResumesItAtItsPlay) {
  // This test's own game, left unfinished in the second hand.
  const int jugada = JuegaYCorta();
  ASSERT_GT(jugada, 0) << Diagnostico();
  PreparaSalaVacia();

  // No table is created by hand: the administrator answers the offer to
  // continue with "Aceptar", and the others take the seats kept for them.
  ASSERT_TRUE(ArrancaMesa({"--corta-en", "3,1"}, {"--corta-en", "3,1"})) << Diagnostico();
  ASSERT_TRUE(EsperaATodos("# parada en la mano 3 jugada ", 180000)) << Diagnostico();

  const std::string admin = equipo[4].Transcripcion();
  // The offer comes while entering, inside the log-in.
  EXPECT_TRUE(EnOrden(admin, {"# mensaje: Partida inacabada", "# sala: dentro",
                              "# sala: mesa entregada, puesto 4, rol 1, tipos 2220, servidor '', continuar sí",
                              "# mesa retirada de la sala"}))
      << admin;
  EXPECT_FALSE(equipo[4].Anotado("# sala: mesa creada"));
  const std::string retomada = "# en red: mano 2 jugada " + std::to_string(jugada) + ",";
  for (int i = 1; i <= 4; ++i) {
    const std::string t = equipo[std::size_t(i)].Transcripcion();
    EXPECT_NE(t.find(retomada), std::string::npos) << Usuarios[std::size_t(i)] << "\n" << t;
    EXPECT_EQ(t.find("# mensaje: Continuar partida anterior"), std::string::npos) << t;
    if (i == 4) continue;
    EXPECT_TRUE(EnOrden(t, {"# sala: sentado en el puesto " + std::to_string(i),
                            "# sala: mesa entregada, puesto " + std::to_string(i) +
                                ", rol 2, tipos 2220, servidor '127.0.0.1', continuar sí"}))
        << t;
  }
  // The resumed hand played to its end alike everywhere.
  const std::string mano = equipo[4].Compartida();
  EXPECT_NE(mano.find("mano 2\n"), std::string::npos) << admin;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(equipo[std::size_t(i)].Compartida(), mano) << Usuarios[std::size_t(i)];
}

// The values after `prefijo` on the lines that start with it, in order.
std::vector<long long> ValoresTras(const std::string& texto, const std::string& prefijo) {
  std::vector<long long> r;
  for (std::size_t i = texto.find(prefijo); i != std::string::npos; i = texto.find(prefijo, i + 1))
    r.push_back(std::atoll(texto.c_str() + i + prefijo.size()));
  return r;
}

// Another program's write, made from a read of the tables taken before the
// last seat was taken, lands right after the first read that shows the table
// complete: the servers put the tables back as they were last read without
// it, and move their stamp. Nobody is handed the table on that read: the seat
// lost is taken again, and the four are handed the table only once it is
// complete again, and connect.
TEST_F(PartidaSala, AWriteFromAnOlderReadAfterTheLastSeatHandsNobodyOverAlone) {
  servidores->Interruptor("deshace_ERMss", "completa 1");
  ASSERT_TRUE(ArrancaMesa({}, {"--crea-mesa", "111"}));
  ASSERT_TRUE(EsperaATodos("# en red: ", 150000)) << Diagnostico();
  ASSERT_TRUE(std::filesystem::exists(servidores->Control() / "deshecho")) << Diagnostico();

  // A seat was lost to that write, and taken again.
  long long ultimaPulsacion = 0;
  bool perdido = false;
  for (int i = 1; i <= 3; ++i) {
    const std::string t = equipo[std::size_t(i)].Transcripcion();
    for (long long m : ValoresTras(t, "# sala: se sienta a los ")) ultimaPulsacion = std::max(ultimaPulsacion, m);
    perdido = perdido || t.find(" perdido, otra vez\n") != std::string::npos;
  }
  EXPECT_TRUE(perdido) << Diagnostico();
  // Every hand-over came after the last press that made the table complete.
  for (int i = 1; i <= 4; ++i) {
    const auto entregas = ValoresTras(equipo[std::size_t(i)].Transcripcion(), "# sala: entregada a los ");
    ASSERT_EQ(entregas.size(), 1u) << Usuarios[std::size_t(i)];
    EXPECT_GT(entregas[0], ultimaPulsacion) << Usuarios[std::size_t(i)] << "\n" << Diagnostico();
  }
  EXPECT_TRUE(equipo[4].Anotado("# en red: mano 0 jugada 0, puestos 1=Luis12345/3/100/1 2=Ana123456/3/100/1 "
                                "3=Juan12345/3/100/1 4=Rosa12345/1/100/1"))
      << equipo[4].Transcripcion();
}

// The running program on a virtual screen, the last to sit at a table with
// two robots: its room shows the table complete (photographed), then hands it
// over, and the game is played out with the administrator's computer.
TEST_F(PartidaSala, TheRunningProgramsRoomShowsTheCompleteTable) {
  ProgramaEnX p;
  p.Ejecutable = QStringLiteral(TARVELO_JUGADOR_RED);
  p.Argumentos = Argumentos(1, {"--foto", "--datos", "Datos"});
  TARVELO_ARRANCA_EN_X(p);
  // An administrator with no unfinished game of his own.
  QTemporaryDir carpeta;
  Computadora admin;
  admin.datos = carpeta.path().toStdString();
  // The administrator at the same time as the person (see ArrancaMesa).
  EscribeArchivo(p.Datos / "abre-sala", "");
  admin.Arranca(Argumentos(4, {"--crea-mesa", "133", "--niveles", "0,30,70"}));
  ASSERT_TRUE(EsperaQue(
      [&] {
        QThread::msleep(200);
        return Transcripcion(p.Datos).find("# sala: mesa completa\n") != std::string::npos ||
               p.programa.state() == QProcess::NotRunning || admin.proceso.state() == QProcess::NotRunning;
      },
      90000))
      << Transcripcion(p.Datos) << admin.Todo();
  ASSERT_NE(Transcripcion(p.Datos).find("# sala: mesa completa\n"), std::string::npos)
      << Transcripcion(p.Datos) << p.programa.readAll().toStdString();

  const QImage foto = p.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  EXPECT_TRUE(p.Guarda(foto, QStringLiteral("sala_mesa_completa.png")));
  // The tables list, in the middle of the screen, marks the table complete in red.
  const QPoint lista((ProgramaEnX::Ancho - 798) / 2 + 16, (ProgramaEnX::Alto - 598) / 2 + 67);
  int rojos = 0;
  for (int y = 34; y < 34 + 32; ++y)
    for (int x = 288; x < 507; ++x) {
      const QColor col(foto.pixel(lista + QPoint(x, y)));
      rojos += col.red() > 200 && col.green() < 80 && col.blue() < 80;
    }
  EXPECT_GT(rojos, 20) << "no table marked complete";

  EscribeArchivo(p.Datos / "fotografiada", "");
  ASSERT_TRUE(p.programa.waitForFinished(120000)) << Transcripcion(p.Datos);
  ASSERT_TRUE(admin.Termina(30000));
  const std::string t = Transcripcion(p.Datos);
  EXPECT_EQ(p.programa.exitCode(), 0) << t;
  EXPECT_TRUE(admin.Bien()) << admin.Todo();
  EXPECT_TRUE(EnOrden(t, {"# sala: sentado en el puesto 1", "# sala: mesa completa", "# sala: fotografiada",
                          "# sala: mesa entregada, puesto 1, rol 2, tipos 1330, servidor '127.0.0.1', continuar no"}))
      << t;
  EXPECT_TRUE(admin.Anotado("# en red: mano 0 jugada 0, puestos 1=Luis12345/3/100/1 2=Robot N/2/30/1 "
                            "3=Robot E/2/70/1 4=Rosa12345/1/100/1"))
      << admin.Transcripcion();
  EXPECT_EQ(Compartida(t), admin.Compartida());
  EXPECT_NE(admin.Compartida().find("fin de partida"), std::string::npos);
}

#endif

}  // namespace
}  // namespace tarvelo::prueba
