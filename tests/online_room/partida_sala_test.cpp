// Whole room tables across processes on 127.0.0.1: each computer is the test
// program (tarvelo_jugador_red) in its room mode, with its own data folder,
// against the room's test servers: the real room window, logged into through
// its access panel and driven by its push buttons. One creates a table, the
// others take its seats, every refresh tick hands the complete table over,
// the network game connects and the administrator's computer takes the table
// off the room; a hand is played to its end on every computer. A table
// created from the offer to continue an unfinished game resumes it at its
// play. On a virtual screen, the running program's room shows a complete
// table, and a person's press that could undo a hand-over, made during it,
// waits for its decision. A chat line that has not reached the chat when the
// hand-over or the exit closes the room is in the chat box at the next entry.
// A line typed and entered while a send waits for the servers goes out after
// it, once.

// First: the room's helpers name a table builder Mesa, as the table window is named.
#include "network_game/red_apoyo.h"
#include "conectar_apoyo.h"
#include "online_room/sala_interno.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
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

// The wait for a computer just started to be in the room (or to have created its table
// there): its start is a program's, and on a busy machine a program's first window
// came after nearly half a minute; as the wait for that window, three times that
// (its Plazo), ended as it comes.
constexpr int kEnLaSala = 90000;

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
    std::string motivo;
    if (!ArrancaProceso(proceso, QStringLiteral(TARVELO_JUGADOR_RED),
                        argumentos + QStringList{QStringLiteral("--datos"), QString::fromStdString(datos.string())},
                        motivo))
      ADD_FAILURE() << motivo;
  }
  bool Termina(int ms) { return proceso.state() == QProcess::NotRunning || proceso.waitForFinished(Plazo(ms)); }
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

  // How long a computer may run (its Plazo): creating, filling and handing over a table
  // and playing a hand on it took over 170 s with three copies of these tests on two
  // busy cores. A computer that hangs is ended by it, and so is the test's wait.
  static constexpr int kSegundos = 300;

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
                       QString::number(Plazo(kSegundos * 1000) / 1000)} +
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

  // How long the four computers may go with none of them writing anything before the
  // test gives them up (its Plazo): one stopped or stuck never reaches its own limit,
  // and the wait for it would outlast the whole entry. Their longest silence took 20 s
  // with three copies of these tests beside busy loops on two cores, where the slowest
  // run seen took three times as long as those: this is twice that again.
  static constexpr int kSegundosSinAvance = 120;

  // Lets events run until `cumple` holds, while any of the transcripts in `datos` grows:
  // it fails once none has for kSegundosSinAvance, or once the computers' own limit has
  // passed and half a minute more.
  static Avance EsperaAvanzando(const std::function<bool()>& cumple, const std::vector<std::filesystem::path>& datos) {
    std::vector<std::filesystem::path> transcripciones;
    for (const auto& d : datos) transcripciones.push_back(d / "partida.txt");
    return EsperaConAvance(cumple, transcripciones, kSegundosSinAvance * 1000, (kSegundos + 30) * 1000);
  }

  // Waits until every computer has written `linea`, or one has ended (at the latest at
  // its own limit), or none has written anything for kSegundosSinAvance, then ends
  // them all.
  bool EsperaATodos(const std::string& linea) {
    auto escrita = [&] {
      return std::all_of(equipo.begin() + 1, equipo.end(),
                         [&](const Computadora& o) { return o.Transcripcion().find(linea) != std::string::npos; });
    };
    std::vector<std::filesystem::path> datos;
    for (int i = 1; i <= 4; ++i) datos.push_back(equipo[std::size_t(i)].datos);
    const Avance avance = EsperaAvanzando(
        [&] {
          return escrita() || std::any_of(equipo.begin() + 1, equipo.end(), [](const Computadora& o) {
                   return o.proceso.state() == QProcess::NotRunning;
                 });
        },
        datos);
    const bool todas = escrita();
    if (!todas && avance.fin == Avance::SinAvance) ADD_FAILURE() << "no computer wrote anything: " << avance.motivo;
    for (auto& o : equipo) o.Mata();
    return todas;
  }

  // The table created and filled through the room, handed over, and played
  // through its first hand; every computer stops at the same play of the
  // second, its recovery file written there. The play, or -1.
  int JuegaYCorta() {
    if (!ArrancaMesa({"--corta-en", "2,3"}, {"--crea-mesa", "111", "--corta-en", "2,3"})) return -1;
    if (!EsperaATodos("# parada en la mano 2 jugada ")) return -1;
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
  ASSERT_TRUE(EsperaATodos("# parada en la mano 3 jugada ")) << Diagnostico();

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
  ASSERT_TRUE(EsperaATodos("# en red: ")) << Diagnostico();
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
  // A game of a random number of hands: both computers' ends, waited for while they play.
  const Avance fin = EsperaAvanzando(
      [&] { return p.programa.state() == QProcess::NotRunning && admin.proceso.state() == QProcess::NotRunning; },
      {p.Datos, admin.datos});
  ASSERT_TRUE(fin) << fin.motivo << "\n--- " << Usuarios[1] << "\n"
                   << Transcripcion(p.Datos) << p.programa.readAll().toStdString() << "--- " << Usuarios[4] << "\n"
                   << admin.Todo();
  const std::string t = Transcripcion(p.Datos);
  EXPECT_EQ(p.programa.exitCode(), 0) << t << p.programa.readAllStandardOutput().toStdString()
                                      << p.programa.readAllStandardError().toStdString();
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

// The hand-over between two computers, each on its own pair of servers over
// the same room folder, so that the switches and logs of a pair are one
// computer's: the person's on a virtual screen, Rosa administering a table
// with two robots or Luis taking its first seat, who presses "Anular la mesa"
// or the room's exit and enters a chat line during a wait of his room's
// hand-over (each read or write of it held by his servers until he has); and
// the other's, offscreen. When the table is handed over both computers play
// the network game and the press has done nothing; when a write from a read
// before the last seat lands while both read the table to confirm it, nobody
// is handed it and the press acts. The line reaches the server once.
enum class Momento { LecturaTick, Confirmacion, LecturaConfirmacion, EscrituraFlag, ConfirmacionFlag };

struct CasoEntrega {
  const char* nombre;
  bool administra;  // the person is Rosa and presses "Anular la mesa"; else Luis, the exit
  Momento momento;
  bool cambiada;  // the table written back as before Luis sat, during both confirming reads
  bool cruzadas;  // the other's connection flag written from a read before the person's write, after it
};

const CasoEntrega CasosEntrega[] = {
    {"CancelInTheConfirmingWait", true, Momento::Confirmacion, false, false},
    {"CancelInTheFlagsWriteBothFlagsOfTheSameMoment", true, Momento::EscrituraFlag, false, true},
    {"ExitInTheTicksRead", false, Momento::LecturaTick, false, false},
    {"ExitInTheFlagsConfirmingWait", false, Momento::ConfirmacionFlag, false, false},
    {"CancelInTheConfirmingWaitTableChanged", true, Momento::Confirmacion, true, false},
    {"ExitInTheConfirmingReadTableChanged", false, Momento::LecturaConfirmacion, true, false},
};

void PrintTo(const CasoEntrega& caso, std::ostream* os) { *os << caso.nombre; }

struct EntregaEntreDos : ConServidores<>, ::testing::WithParamInterface<CasoEntrega> {
  // Room mode for the user of seat i (4 Rosa, who creates the table; 1 Luis)
  // on the servers `sv`, the program ending after `segundos` (their Plazo). A
  // transfer of its room may last as long as these tests wait for the other
  // computer (their Plazo): a read or write that the servers hold until the
  // other has acted is never cut by the program's own limit.
  static QStringList Argumentos(int i, const ServidoresSala& sv, int base, int segundos = 170) {
    QStringList a{"--sala", QString::fromStdString(sv.Web()), "--ftp", QString::number(sv.PuertoFtp), "--usuario",
                  QString::fromStdString(Usuarios[std::size_t(i)]), "--clave", QString::fromStdString(Clave),
                  "--puertos", QString::number(base), "--limite", QString::number(Plazo(segundos * 1000) / 1000),
                  "--limite-sala", QString::number(Plazo(210000))};
    return a + (i == 4 ? QStringList{"--crea-mesa", "133"} : QStringList{"--sienta", "1", "--mesa-de", "Rosa12345"});
  }
  // A users record as the servers hold it now.
  std::string Registro(const std::string& nombre) const {
    const std::string t = servidores->Toma("ERUsr").value_or("");
    const auto i = t.find(nombre);
    return i == std::string::npos ? std::string() : t.substr(i, 11);
  }
  // The tables as before Luis sat, written over the room's with their stamp moved.
  void MesaSinLuis() const {
    Contexto cx;
    Sala sx(cx);
    sx.AnalizaContenido(FicMss, servidores->Toma("ERMss").value_or(""));
    std::vector<RegMesa> mesas(sx.TabMss.begin() + 1, sx.TabMss.end());
    for (RegMesa& m : mesas) {
      if (m.UsuarioPuesto[1] != "Luis12345") continue;
      m.UsuarioPuesto[1] = "         ";
      m.NivelPuesto[1] = 0;
      m.EstadoMesa = 0;
    }
    servidores->Pon("ERMss", FicheroMesas(mesas));
    std::string log = servidores->Toma("ERLog").value_or("");
    const long long ahora = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss")).toLongLong();
    const long long antes = std::atoll(log.substr(0, 12).c_str());
    log.replace(0, 12, QString::number(std::max(ahora, antes + 1)).rightJustified(12, u'0').toStdString());
    servidores->Pon("ERLog", log);
  }
};

// Rosa's and Luis's room on the servers `sv`, refreshed every second, and the
// other pair `otros` over the same folder, whose parameter file names it;
// `base`: the first of the free ports for the network game.
void PreparaDosPares(const ServidoresSala& sv, const ServidoresSala& otros, int& base) {
  base = PuertosLibres();
  ASSERT_NE(base, 0);
  Contexto c;
  Sala s(c);
  sv.Prepara(c, s);
  PreparaSala(sv, s.ConfigSala, sv.Datos(), Usuario(Usuarios[4]) + Usuario(Usuarios[1]),
              Cuenta(Usuarios[4], Clave) + Cuenta(Usuarios[1], Clave));
  PonParametros(sv, s.ConfigSala, 1);
  ASSERT_TRUE(otros.Activos()) << otros.Errores();
  Contexto c2;
  Sala s2(c2);
  otros.Prepara(c2, s2);
  s2.ConfigSala.SegRefresco = 1;
  std::string motivo;
  const auto registro = ComponeErFtpGen(s2.ConfigSala, motivo);
  ASSERT_TRUE(registro) << motivo;
  EscribeArchivo(otros.Control() / "ERFtpGen.ini", *registro + "\r\n");
}

bool Contiene(const std::vector<std::string>& v, const std::string& final) {
  return std::any_of(v.begin(), v.end(), [&](const std::string& l) { return l.ends_with(final); });
}

TEST_P(EntregaEntreDos, APressDuringItWaitsForTheDecisionAndALineTypedGoesOutOnce) {
  const CasoEntrega& caso = GetParam();
  const std::string rosa = Usuarios[4], luis = Usuarios[1];
  ServidoresSala otros(servidores->Sitio());
  int base = 0;
  PreparaDosPares(*servidores, otros, base);
  if (HasFatalFailure()) return;

  // The person's computer on its screen, its room opened at once; the other's.
  const int yo = caso.administra ? 4 : 1, otro = caso.administra ? 1 : 4;
  ProgramaEnX px;
  px.Ejecutable = QStringLiteral(TARVELO_JUGADOR_RED);
  px.Argumentos = Argumentos(yo, *servidores, base) + QStringList{"--foto", "--datos", "Datos"};
  QTemporaryDir carpeta;
  Computadora el;
  el.datos = carpeta.path().toStdString();
  auto mia = [&] { return Transcripcion(px.Datos); };
  auto diagnostico = [&] {
    return "--- " + Usuarios[std::size_t(yo)] + "\n" + mia() + px.programa.readAll().toStdString() + "--- " +
           Usuarios[std::size_t(otro)] + "\n" + el.Todo() + "--- ERMss\n" + servidores->Toma("ERMss").value_or("");
  };
  // Holds the confirming read of the table (the second read showing it
  // complete), or the tick's read that finds it so.
  servidores->Retiene("ERMss", caso.momento == Momento::LecturaTick ? 0 : 1, true);
  if (caso.cambiada || caso.cruzadas) otros.Retiene("ERMss", 1, true);
  auto retenida = [](const ServidoresSala& sv, const std::string& final) { return Contiene(sv.Colgadas(), final); };
  // Rosa first, so that the table is there when Luis comes.
  if (caso.administra) {
    TARVELO_ARRANCA_EN_X(px);
    EscribeArchivo(px.Datos / "fotografiada", "");
    EscribeArchivo(px.Datos / "abre-sala", "");
    ASSERT_TRUE(Sondea([&] { return mia().find("# sala: mesa creada") != std::string::npos; }, 60000))
        << diagnostico();
    el.Arranca(Argumentos(otro, otros, base));
  } else {
    el.Arranca(Argumentos(otro, otros, base));
    ASSERT_TRUE(Sondea([&] { return el.Anotado("# sala: mesa creada"); }, kEnLaSala)) << diagnostico();
    TARVELO_ARRANCA_EN_X(px);
    EscribeArchivo(px.Datos / "fotografiada", "");
    EscribeArchivo(px.Datos / "abre-sala", "");
  }
  PersonaX& persona = *px.persona;
  const QPoint sala((ProgramaEnX::Ancho - 798) / 2, (ProgramaEnX::Alto - 598) / 2);
  // "Anular la mesa" in the table panel, or the room's exit picture.
  const QPoint boton =
      sala + (caso.administra ? QPoint(217 + 248 + 53, 287 + 272 + 11) : QPoint(736 + 24, 540 + 24));
  const std::string linea = "durante" + std::to_string(int(caso.momento));
  // A line entered into the chat box, then the press.
  auto pulsa = [&] {
    persona.Clic(sala + QPoint(612 + 85, 296 + 168 + 16), 0);
    persona.Teclea(linea);
    persona.Pulsa(0xff0d);
    persona.Clic(boton, 0);
  };

  switch (caso.momento) {
    case Momento::LecturaTick:
    case Momento::LecturaConfirmacion:
      ASSERT_TRUE(Sondea([&] { return retenida(*servidores, "/ERMss"); }, 60000)) << diagnostico();
      pulsa();
      break;
    case Momento::Confirmacion:
      // The tick's read of the complete table served: its confirming wait runs.
      ASSERT_TRUE(Sondea([&] { return !servidores->Completas().empty(); }, 60000)) << diagnostico();
      pulsa();
      ASSERT_TRUE(Sondea([&] { return retenida(*servidores, "/ERMss"); })) << diagnostico();
      break;
    case Momento::EscrituraFlag:
    case Momento::ConfirmacionFlag:
      ASSERT_TRUE(Sondea([&] { return retenida(*servidores, "/ERMss"); }, 60000)) << diagnostico();
      break;
  }
  if (caso.cambiada) {
    ASSERT_TRUE(Sondea([&] { return retenida(otros, "/ERMss"); }, 60000)) << diagnostico();
    MesaSinLuis();
    // Luis's next read of the tables (his seat taken again) waits for Rosa's
    // press to act: a write of his from a read before her cancel would bring
    // her table back.
    if (caso.administra) otros.Retiene("ERMss");
    otros.Suelta("ERMss");
    servidores->Suelta("ERMss");
  } else if (caso.cruzadas) {
    // The other reads the users and its write waits; then mine is made; then its own lands.
    ASSERT_TRUE(Sondea([&] { return retenida(otros, "/ERMss"); }, 60000)) << diagnostico();
    otros.Interruptor("ftp_RNTO", "retiene 1");
    otros.Suelta("ERMss");
    ASSERT_TRUE(Sondea([&] { return retenida(otros, "RNTO ERUsr"); })) << diagnostico();
    servidores->Olvida();
    servidores->Retiene("ERUsr");
    servidores->Suelta("ERMss");
    ASSERT_TRUE(Sondea([&] { return retenida(*servidores, "/ERUsr"); })) << diagnostico();
    pulsa();
    servidores->Suelta("ERUsr");
    ASSERT_TRUE(Sondea([&] { return Contiene(servidores->OrdenesFtp(), "RNTO ERUsr"); })) << diagnostico();
    otros.Suelta("ftp_RNTO");
  } else if (caso.momento == Momento::ConfirmacionFlag) {
    // My flag's write made, and the read that confirms it held.
    servidores->Olvida();
    servidores->Retiene("ERUsr", 1);
    servidores->Suelta("ERMss");
    ASSERT_TRUE(Sondea([&] { return Contiene(servidores->OrdenesFtp(), "RNTO ERUsr"); })) << diagnostico();
    pulsa();
    ASSERT_TRUE(Sondea([&] { return retenida(*servidores, "/ERUsr"); })) << diagnostico();
    servidores->Suelta("ERUsr");
  } else {
    servidores->Suelta("ERMss");
  }

  auto jugando = [](const std::string& t) { return t.find("# en red: ") != std::string::npos; };
  auto chat = [&] {
    const std::string t = servidores->Toma("ERCha").value_or("");
    const std::string l = Usuarios[std::size_t(yo)] + sala::Campo(linea, 90);
    std::size_t n = 0;
    for (auto i = t.find(l); i != std::string::npos; i = t.find(l, i + 1)) ++n;
    return n;
  };
  if (!caso.cambiada) {
    // Both computers play; the press asked nothing.
    ASSERT_TRUE(Sondea([&] { return jugando(mia()) && jugando(el.Transcripcion()); }, 90000)) << diagnostico();
    for (const char* titulo : {"# mensaje: Anular una mesa", "# mensaje: Salir de la sala"})
      EXPECT_EQ(mia().find(titulo), std::string::npos) << mia();
    EXPECT_EQ(Registro(rosa), rosa + "10");
    EXPECT_EQ(Registro(luis), luis + "10");
  } else if (caso.administra) {
    // Rosa's table cancelled: nobody is handed it.
    ASSERT_TRUE(Sondea([&] { return mia().find("# sala: mesas ninguna") != std::string::npos; }, 60000))
        << diagnostico();
    EXPECT_NE(mia().find("# mensaje: Anular una mesa"), std::string::npos) << mia();
    EXPECT_EQ(servidores->Toma("ERMss").value_or("").find(rosa), std::string::npos);
    EXPECT_EQ(Registro(rosa), rosa + "11");
    otros.Suelta("ERMss");
  } else {
    // Luis left the room: nobody is handed the table, which waits for him still.
    ASSERT_TRUE(px.programa.waitForFinished(Plazo(60000))) << diagnostico();
    EXPECT_NE(mia().find("# sala: cerrada sin entregar la mesa"), std::string::npos) << mia();
    EXPECT_EQ(Registro(luis), luis + "10");
    EXPECT_EQ(Registro(rosa), rosa + "11");
  }
  EXPECT_EQ(mia().find("# sala: mesa entregada") != std::string::npos, !caso.cambiada) << mia();
  EXPECT_EQ(el.Transcripcion().find("# sala: mesa entregada") != std::string::npos, !caso.cambiada)
      << el.Transcripcion();
  EXPECT_EQ(chat(), 1u) << servidores->Toma("ERCha").value_or("");
  el.Mata();
}

INSTANTIATE_TEST_SUITE_P(Casos, EntregaEntreDos, ::testing::ValuesIn(CasosEntrega),
                         [](const auto& info) { return std::string(info.param.nombre); });

// "Anular la mesa" between two computers, each on its own pair of servers
// over the same room folder: Rosa on a virtual screen presses it over her
// table with two robots, and her answer's read of the tables is held by her
// servers until Luis's computer says it was handed the table, however long
// his start takes. Answered once Luis, offscreen, has taken the last seat and been
// handed the table: nothing is cancelled, she is told why on the status
// panel, her tick hands the table over and both play. Answered before
// anybody sat: the table is cancelled as always, and Luis, coming after,
// finds none.
struct CasoAnular {
  const char* nombre;
  bool completa;  // Luis handed the table before the answer's read
};

const CasoAnular CasosAnular[] = {
    {"AnsweredOnceTheOtherWasHandedTheTable", true},
    {"AnsweredBeforeAnybodySat", false},
};

void PrintTo(const CasoAnular& caso, std::ostream* os) { *os << caso.nombre; }

struct AnularEntreDos : ConServidores<>, ::testing::WithParamInterface<CasoAnular> {};

TEST_P(AnularEntreDos, TheAnswerActsOnTheTablesAsTheyAreThen) {
  ServidoresSala otros(servidores->Sitio());
  int base = 0;
  PreparaDosPares(*servidores, otros, base);
  if (HasFatalFailure()) return;
  const CasoAnular& caso = GetParam();
  const std::string rosa = Usuarios[4], luis = Usuarios[1];
  ProgramaEnX px;
  px.Ejecutable = QStringLiteral(TARVELO_JUGADOR_RED);
  // Luis's way to the table takes long (below): her run outlasts the test's wait for him.
  constexpr int esperaLuis = 150000;
  px.Argumentos = EntregaEntreDos::Argumentos(4, *servidores, base, 300) + QStringList{"--foto", "--datos", "Datos"};
  QTemporaryDir carpeta;
  Computadora el;
  el.datos = carpeta.path().toStdString();
  auto mia = [&] { return Transcripcion(px.Datos); };
  auto diagnostico = [&] {
    return "--- " + rosa + "\n" + mia() + px.programa.readAll().toStdString() + "--- " + luis + "\n" + el.Todo() +
           "--- ERMss\n" + servidores->Toma("ERMss").value_or("");
  };
  auto veces = [](const std::string& t, const std::string& linea) {
    std::size_t n = 0;
    for (auto i = t.find(linea + "\n"); i != std::string::npos; i = t.find(linea + "\n", i + 1)) ++n;
    return n;
  };
  TARVELO_ARRANCA_EN_X(px);
  EscribeArchivo(px.Datos / "fotografiada", "");
  EscribeArchivo(px.Datos / "abre-sala", "");
  ASSERT_TRUE(Sondea([&] { return mia().find("# sala: mesa creada") != std::string::npos; }, 60000))
      << diagnostico();
  // Her ticks read the tables only while their stamp moves: once three in a
  // row have not, the next read of them is her answer's.
  servidores->Olvida();
  ASSERT_TRUE(Sondea(
      [&] {
        const auto p = servidores->Peticiones();
        const auto ultima = std::find(p.rbegin(), p.rend(), "/DirER/ERMss");
        return std::count(p.rbegin(), ultima, std::string("/DirER/ERLog")) >= 3;
      },
      60000))
      << diagnostico();
  servidores->Retiene("ERMss");
  const QPoint sala((ProgramaEnX::Ancho - 798) / 2, (ProgramaEnX::Alto - 598) / 2);
  px.persona->Clic(sala + QPoint(217 + 248 + 53, 287 + 272 + 11), 0);
  ASSERT_TRUE(Sondea([&] { return Contiene(servidores->Colgadas(), "/ERMss"); }, 60000)) << diagnostico();

  auto jugando = [](const std::string& t) { return t.find("# en red: ") != std::string::npos; };
  if (caso.completa) {
    // Luis's servers as a distant pair's: his way to the table takes longer
    // than her room's own limit of a transfer, and the order holds all the same.
    otros.Interruptor("retraso", "300");
    el.Arranca(EntregaEntreDos::Argumentos(1, otros, base, 300));
    ASSERT_TRUE(Sondea([&] { return el.Anotado("# sala: mesa entregada, puesto 1, rol 2, tipos 1330, servidor "
                                               "'127.0.0.1', continuar no"); },
                       esperaLuis))
        << diagnostico();
    otros.Interruptor("retraso", "0");
    servidores->Suelta("ERMss");
    // Both play; a table cancelled under Luis would show Rosa an empty room.
    Sondea([&] { return (jugando(mia()) && jugando(el.Transcripcion())) || mia().find("# sala: mesas ninguna") !=
                                                                                  std::string::npos; },
           90000);
    EXPECT_TRUE(jugando(mia()) && jugando(el.Transcripcion())) << diagnostico();
    EXPECT_EQ(mia().find("# sala: mesas ninguna"), std::string::npos) << mia();
    // The question, then why the table stays, in no box.
    EXPECT_EQ(veces(mia(), "# mensaje: Anular una mesa"), 1u) << mia();
    EXPECT_EQ(veces(mia(), std::string("# sala: aviso ") + AvisoMesaCompleta), 1u) << mia();
    EXPECT_NE(mia().find("# sala: mesa entregada, puesto 4, rol 1"), std::string::npos) << mia();
  } else {
    servidores->Suelta("ERMss");
    ASSERT_TRUE(Sondea([&] { return mia().find("# sala: mesas ninguna") != std::string::npos; }, 60000))
        << diagnostico();
    EXPECT_EQ(servidores->Toma("ERMss").value_or("").find(rosa), std::string::npos);
    EXPECT_EQ(veces(mia(), "# mensaje: Anular una mesa"), 1u) << mia();
    // Luis enters a room without her table: nothing to take, nothing handed over.
    // Once his room has read the tables and two of its ticks have begun since,
    // his steps between them have listed what it read (a line only for a list
    // that is not empty).
    el.Arranca(EntregaEntreDos::Argumentos(1, otros, base));
    ASSERT_TRUE(Sondea([&] { return el.Anotado("# sala: dentro"); }, kEnLaSala)) << diagnostico();
    ASSERT_TRUE(Sondea(
        [&] {
          const auto p = otros.Peticiones();
          const auto mesas = std::find(p.rbegin(), p.rend(), "/DirER/ERMss");
          return mesas != p.rend() && std::count(p.rbegin(), mesas, std::string("/DirER/ERLog")) >= 2;
        },
        60000))
        << diagnostico();
    EXPECT_EQ(el.Transcripcion().find("# sala: mesas Rosa12345"), std::string::npos) << el.Transcripcion();
    EXPECT_EQ(el.Transcripcion().find("# sala: mesa entregada"), std::string::npos) << el.Transcripcion();
    EXPECT_EQ(mia().find("# sala: mesa entregada"), std::string::npos) << mia();
  }
  el.Mata();
}

INSTANTIATE_TEST_SUITE_P(Casos, AnularEntreDos, ::testing::ValuesIn(CasosAnular),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The room's exit between two computers, each on its own pair of servers
// over the same room folder, both offscreen: Rosa administers a table with
// two robots and Luis takes its last seat. The one who leaves presses the
// exit as soon as his table is created or his seat taken, and his servers
// hold his answer's read of the tables until the other has been handed the
// table (or, answered before the table completed, nobody is there to take
// it). Once the other holds it: nothing is removed or left, the one who
// pressed is told so on the status panel, his tick hands the table over and
// both play. Answered before: it goes as always. Left open, past the time
// Luis waits for her once handed the table (shortened by his option): her
// tick hands the table over under the question, which closes, and the
// network game starts within his wait; nothing is removed.
struct CasoSalir {
  const char* nombre;
  bool administra;  // Rosa leaves; else Luis
  bool completa;    // the table complete at the answer's read
  bool tarde;       // the box left open past the other's wait
};

const CasoSalir CasosSalir[] = {
    {"AdministratorAnsweredOnceTheOtherWasHandedTheTable", true, true, false},
    {"SeatedAnsweredOnceTheOtherWasHandedTheTable", false, true, false},
    {"AdministratorAnsweredBeforeTheTableCompleted", true, false, false},
    {"SeatedAnsweredBeforeTheTableCompleted", false, false, false},
    {"AdministratorLeftTheQuestionOpenPastTheOthersWait", true, true, true},
};

void PrintTo(const CasoSalir& caso, std::ostream* os) { *os << caso.nombre; }

struct SalirEntreDos : ConServidores<>, ::testing::WithParamInterface<CasoSalir> {};

// Rosa's and Luis's computers, offscreen, each with a data folder of its own,
// ended with the test.
struct RosaYLuis {
  std::array<QTemporaryDir, 2> carpetas;
  Computadora ella, el;
  RosaYLuis() {
    ella.datos = carpetas[0].path().toStdString();
    el.datos = carpetas[1].path().toStdString();
  }
  ~RosaYLuis() {
    ella.Mata();
    el.Mata();
  }
  RosaYLuis(const RosaYLuis&) = delete;
  RosaYLuis& operator=(const RosaYLuis&) = delete;
  std::string Diagnostico(const ServidoresSala& sv) {
    return "--- " + Usuarios[4] + "\n" + ella.Todo() + "--- " + Usuarios[1] + "\n" + el.Todo() + "--- ERMss\n" +
           sv.Toma("ERMss").value_or("") + "--- ERUsr\n" + sv.Toma("ERUsr").value_or("");
  }
};

// The seconds a computer handed a table waits for the others, where a test
// shortens it: far less than the room's own limit (about three minutes), and
// still more than the others take to be handed the table on a busy machine.
constexpr int EsperaDelOtro = 45;

TEST_P(SalirEntreDos, TheAnswerActsOnTheTablesAsTheyAreThen) {
  ServidoresSala otros(servidores->Sitio());
  int base = 0;
  PreparaDosPares(*servidores, otros, base);
  if (HasFatalFailure()) return;
  const CasoSalir& caso = GetParam();
  const std::string rosa = Usuarios[4], luis = Usuarios[1];
  RosaYLuis dos;
  Computadora &ella = dos.ella, &el = dos.el;
  Computadora& sale = caso.administra ? ella : el;
  Computadora& queda = caso.administra ? el : ella;
  ServidoresSala& suyos = caso.administra ? *servidores : otros;
  auto diagnostico = [&] { return dos.Diagnostico(*servidores); };
  auto registro = [&](const std::string& nombre) {
    const std::string t = servidores->Toma("ERUsr").value_or("");
    const auto i = t.find(nombre);
    return i == std::string::npos ? std::string() : t.substr(i, 11);
  };
  // Rosa's table of two robots; or, answered before it completed, one more
  // free seat that nobody takes.
  QStringList deElla = EntregaEntreDos::Argumentos(4, *servidores, base);
  if (!caso.completa && !caso.administra) deElla.replace(deElla.indexOf("133"), "113");
  QStringList deEl = EntregaEntreDos::Argumentos(1, otros, base);
  (caso.administra ? deElla : deEl) << (caso.administra ? "--sale-tras-crear" : "--sale-al-sentarse");
  if (caso.tarde) {
    // Never answered; Luis waits for her less than the room would have him.
    deElla << "--retiene-caja" << "Salir de la sala";
    deEl << "--espera-red" << QString::number(EsperaDelOtro);
  }
  // The answer's read of the tables: Rosa's third (her first tick's, her
  // table's creation's, then the answer's), Luis's first to find the table
  // complete.
  if (caso.completa && !caso.tarde) {
    if (caso.administra)
      servidores->Retiene("ERMss", 2);
    else
      otros.Retiene("ERMss", 0, true);
  }
  // Luis in the room first, waiting for her table, when he is to take it.
  const bool conEl = caso.completa || !caso.administra;
  if (conEl && caso.administra) {
    el.Arranca(deEl);
    ASSERT_TRUE(Sondea([&] { return el.Anotado("# sala: dentro"); }, kEnLaSala)) << diagnostico();
  }
  ella.Arranca(deElla);
  ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: mesa creada"); }, kEnLaSala)) << diagnostico();
  if (conEl && !caso.administra) el.Arranca(deEl);

  auto jugando = [](const Computadora& o) { return o.Transcripcion().find("# en red: ") != std::string::npos; };
  if (!caso.completa) {
    // As always: his table removed, or his seat left; his room closes.
    ASSERT_TRUE(sale.proceso.waitForFinished(Plazo(90000))) << diagnostico();
    EXPECT_TRUE(sale.Anotado("# sala: cerrada sin entregar la mesa")) << diagnostico();
    const std::string mesas = servidores->Toma("ERMss").value_or("");
    if (caso.administra) {
      EXPECT_EQ(mesas.find(rosa), std::string::npos) << mesas;
    } else {
      EXPECT_NE(mesas.find(rosa), std::string::npos) << mesas;
      EXPECT_EQ(mesas.find(luis), std::string::npos) << mesas;
    }
    EXPECT_EQ(registro(caso.administra ? rosa : luis), (caso.administra ? rosa : luis) + "10");
    EXPECT_EQ(queda.Transcripcion().find("# sala: mesa entregada"), std::string::npos) << diagnostico();
    return;
  }
  if (caso.tarde) {
    // Her question open as Luis takes the last seat; nobody answers it.
    ASSERT_TRUE(Sondea([&] { return ella.Anotado("# caja abierta: Salir de la sala"); }, 60000)) << diagnostico();
  } else {
    // The other was handed the table while the answer's read waited.
    ASSERT_TRUE(Sondea([&] { return Contiene(suyos.Colgadas(), "/ERMss"); }, 60000)) << diagnostico();
    const std::string sentado = "# sala: sentado en el puesto 1", entregada = "# sala: mesa entregada";
    ASSERT_TRUE(Sondea(
        [&] { return queda.Transcripcion().find(caso.administra ? sentado : entregada) != std::string::npos; },
        90000))
        << diagnostico();
    if (caso.administra) Sondea([&] { return el.Transcripcion().find(entregada) != std::string::npos; });
    suyos.Suelta("ERMss");
  }
  // Both play; nothing was removed or left before the game (nor did the one
  // who stays give the other up).
  Sondea([&] {
    return (jugando(ella) && jugando(el)) || sale.proceso.state() == QProcess::NotRunning ||
           queda.Anotado("# mensaje: Juego en red") || queda.Anotado("# mensaje: Jugador desconectado");
  }, 120000);
  EXPECT_TRUE(jugando(ella) && jugando(el)) << diagnostico();
  const std::string t = sale.Transcripcion();
  EXPECT_TRUE(EnOrden(t, {"# sala: sale", "# mensaje: Salir de la sala"})) << t;
  if (!caso.tarde) {
    EXPECT_TRUE(EnOrden(t, {"# sala: sale", std::string("# sala: aviso ") + AvisoMesaCompleta})) << t;
  } else {
    // Closed by her room as it handed the table over, never by an answer.
    EXPECT_TRUE(EnOrden(t, {"# caja abierta: Salir de la sala", "# caja cerrada por la sala: Salir de la sala"}))
        << t;
    EXPECT_FALSE(ella.Anotado("# caja cerrada: Salir de la sala")) << t;
  }
  EXPECT_NE(t.find("# sala: mesa entregada, puesto " + std::string(caso.administra ? "4, rol 1" : "1, rol 2")),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("# sala: cerrada sin entregar la mesa"), std::string::npos) << t;
  EXPECT_TRUE(ella.Anotado("# mesa retirada de la sala")) << diagnostico();
}

INSTANTIATE_TEST_SUITE_P(Casos, SalirEntreDos, ::testing::ValuesIn(CasosSalir),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A box of the room open while the other computer takes the last seat, and
// nobody answering it: the other, handed the table, waits for this one no
// longer than a shortened wait (an option of the test program). Luis's
// exit question as he takes the last seat, Rosa's "Anular una mesa" asked
// as her table is created: the tick under the question hands the table
// over and closes it. A chat line Rosa enters while the servers fail its
// reads: the box of that failure, inside the send's operation, would hold
// her tick; with her table open it is said on her status panel instead. Each
// time the network game starts within the other's wait and both play.
struct CasoCaja {
  const char* nombre;
  bool deRosa;          // the box is Rosa's; else Luis's
  const char* titulo;   // held open until the room closes it ("" none held)
  QStringList opciones;  // of the one whose box it is
};

const CasoCaja CasosCaja[] = {
    {"SeatedClientLeftTheExitQuestionOpen", false, "Salir de la sala", {"--sale-al-sentarse"}},
    {"AdministratorLeftTheCancelQuestionOpen", true, "Anular una mesa", {"--anula-tras-crear"}},
    {"ABoxInsideAnOperationWhileTheTableFills", true, "Error de datos FLF3", {"--chat-sala", "hola"}},
};

void PrintTo(const CasoCaja& caso, std::ostream* os) { *os << caso.nombre; }

struct CajaEntreDos : ConServidores<>, ::testing::WithParamInterface<CasoCaja> {};

TEST_P(CajaEntreDos, TheNetworkGameStartsWithinTheOthersWait) {
  ServidoresSala otros(servidores->Sitio());
  int base = 0;
  PreparaDosPares(*servidores, otros, base);
  if (HasFatalFailure()) return;
  const CasoCaja& caso = GetParam();
  const std::string titulo = caso.titulo;
  RosaYLuis dos;
  Computadora &ella = dos.ella, &el = dos.el;
  Computadora& suya = caso.deRosa ? ella : el;
  Computadora& otra = caso.deRosa ? el : ella;
  auto diagnostico = [&] { return dos.Diagnostico(*servidores); };
  QStringList deElla = EntregaEntreDos::Argumentos(4, *servidores, base);
  QStringList deEl = EntregaEntreDos::Argumentos(1, otros, base);
  QStringList& mias = caso.deRosa ? deElla : deEl;
  mias << caso.opciones << "--retiene-caja" << QString::fromStdString(titulo);
  (caso.deRosa ? deEl : deElla) << "--espera-red" << QString::number(EsperaDelOtro);

  ella.Arranca(deElla);
  ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: mesa creada"); }, kEnLaSala)) << diagnostico();
  const std::string avisada = "# sala: aviso " + titulo, abierta = "# caja abierta: " + titulo;
  if (caso.deRosa) {
    if (titulo == "Error de datos FLF3") {
      // Her chat line's read fails each time; the box of it, or the notice.
      servidores->Interruptor("web_ERCha", "500 3");
      EscribeArchivo(ella.datos / "chat", "");
      ASSERT_TRUE(Sondea([&] { return ella.Anotado(abierta) || ella.Anotado(avisada); }, 60000)) << diagnostico();
    } else {
      ASSERT_TRUE(Sondea([&] { return ella.Anotado(abierta); }, 60000)) << diagnostico();
    }
  }
  // Luis takes the last seat while it is open (his own question as he does).
  el.Arranca(deEl);

  auto jugando = [](const Computadora& o) { return o.Transcripcion().find("# en red: ") != std::string::npos; };
  // Until both play, or either ends or gives the other up.
  auto rendida = [](const Computadora& o) {
    return o.Anotado("# mensaje: Juego en red") || o.Anotado("# mensaje: Jugador desconectado");
  };
  Sondea([&] { return (jugando(ella) && jugando(el)) || ella.proceso.state() == QProcess::NotRunning ||
                      el.proceso.state() == QProcess::NotRunning || rendida(otra); },
         150000);
  EXPECT_TRUE(jugando(ella) && jugando(el)) << diagnostico();
  const std::string t = suya.Transcripcion();
  EXPECT_NE(t.find("# sala: mesa entregada"), std::string::npos) << t;
  EXPECT_EQ(t.find("# sala: cerrada sin entregar la mesa"), std::string::npos) << t;
  // Never answered: closed by the room as it handed the table over, or never a box.
  EXPECT_FALSE(suya.Anotado("# caja cerrada: " + titulo)) << t;
  if (titulo == "Error de datos FLF3") {
    EXPECT_TRUE(suya.Anotado(avisada)) << t;
    EXPECT_FALSE(suya.Anotado(abierta)) << t;
  } else {
    EXPECT_TRUE(EnOrden(t, {abierta, "# caja cerrada por la sala: " + titulo})) << t;
  }
  // The other never gave up on it.
  EXPECT_FALSE(rendida(otra)) << otra.Transcripcion();
  EXPECT_TRUE(ella.Anotado("# mesa retirada de la sala")) << diagnostico();
}

INSTANTIATE_TEST_SUITE_P(Casos, CajaEntreDos, ::testing::ValuesIn(CasosCaja),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A chat line of Rosa's that has not reached the chat when her room closes,
// between two computers, each on its own pair of servers over the same room
// folder: her line lost to another program's writes made from older reads
// (her servers put the chat back after each of its three writes) and back in
// her chat box; or one whose check is still to come (written once and put
// back likewise), entered during the hand-over's confirming read of her
// table, or just before her exit while her servers fail every read of the
// chat after the send's own. Her room closes with it: her table handed over
// to Luis, who takes its last seat, and then his program cut (her lost
// connection opens the room again in the same run); or by its exit, and she
// comes back. At her next entry the line is in her chat box and its words on
// her status panel, and the room never sends it by itself. A line whose check
// was still to come but that did reach the chat is not put back.
struct CasoLineaGuardada {
  const char* nombre;
  bool perdida;  // lost after its writes and back in her box; else its check still to come
  bool entrega;  // her room closed by the hand-over; else by its exit
  bool llega;    // its write stands on the server
};

const CasoLineaGuardada CasosLineaGuardada[] = {
    {"LostBackInTheBoxThenHandedOver", true, true, false},
    {"CheckToComeAtTheHandOver", false, true, false},
    {"CheckToComeAtTheHandOverOnTheChat", false, true, true},
    {"LostBackInTheBoxThenTheExit", true, false, false},
    {"CheckToComeAtTheExit", false, false, false},
};

void PrintTo(const CasoLineaGuardada& caso, std::ostream* os) { *os << caso.nombre; }

struct LineaGuardadaEntreDos : ConServidores<>, ::testing::WithParamInterface<CasoLineaGuardada> {};

TEST_P(LineaGuardadaEntreDos, IsInHerChatBoxAtHerNextEntryAndNeverSentByTheRoom) {
  ServidoresSala otros(servidores->Sitio());
  int base = 0;
  PreparaDosPares(*servidores, otros, base);
  if (HasFatalFailure()) return;
  const CasoLineaGuardada& caso = GetParam();
  RosaYLuis dos;
  Computadora &ella = dos.ella, &el = dos.el;
  auto diagnostico = [&] {
    return dos.Diagnostico(*servidores) + "--- ERCha\n" + servidores->Toma("ERCha").value_or("");
  };
  const std::string linea = "Hola, " + std::string(caso.nombre);
  auto cuantas = [&] {
    const std::string chat = servidores->Toma("ERCha").value_or("");
    const std::string registro = "Rosa12345" + sala::Campo(linea, 90);
    int n = 0;
    for (auto i = chat.find(registro); i != std::string::npos; i = chat.find(registro, i + 1)) ++n;
    return n;
  };
  auto archivo = [&](const char* nombre) { EscribeArchivo(ella.datos / nombre, ""); };
  auto retenida = [&](const std::string& final) { return Contiene(servidores->Colgadas(), final); };
  QStringList deElla = EntregaEntreDos::Argumentos(4, *servidores, base);
  deElla << (caso.perdida || !caso.entrega ? "--chat-sala" : "--chat-en-espera") << QString::fromStdString(linea);
  if (!caso.entrega) deElla << "--sale-al-archivo" << "--vuelve-a-sala";
  // Luis takes her table's last seat; or, when she leaves, he is in the room.
  QStringList deEl = EntregaEntreDos::Argumentos(1, otros, base);
  if (!caso.entrega) deEl = deEl.mid(0, deEl.indexOf("--sienta"));

  ella.Arranca(deElla);
  ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: mesa creada"); }, kEnLaSala)) << diagnostico();
  if (!caso.entrega) el.Arranca(deEl);
  // Her chat's writes put back as they were before, by her servers.
  if (!caso.llega) servidores->Interruptor("repone_ERCha", caso.perdida ? "repone 3" : "repone 1");
  if (caso.perdida) {
    // Lost after its three writes: back into her empty chat box, and said so.
    archivo("chat");
    ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: caja del chat «" + linea + "»"); }, 60000))
        << diagnostico();
    ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: aviso Mensaje no enviado"); })) << diagnostico();
    EXPECT_EQ(servidores->Repuestos(), std::vector<std::string>(3, "ERCha"));
  } else if (!caso.entrega) {
    // Sent on top of the chat the send reads; every read of it after that fails.
    servidores->Retiene("ERCha", 1);
    archivo("chat");
    ASSERT_TRUE(Sondea([&] { return retenida("/ERCha"); }, 60000)) << diagnostico();
    servidores->Interruptor("web_ERCha", "500");
    servidores->Suelta("ERCha");
  }
  if (caso.entrega) {
    // Her confirming read of the complete table held: her line entered meanwhile.
    if (!caso.perdida) servidores->Retiene("ERMss", 1, true);
    el.Arranca(deEl);
    if (!caso.perdida) {
      ASSERT_TRUE(Sondea([&] { return retenida("/ERMss"); }, 60000)) << diagnostico();
      archivo("chat");
      ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: chat enviado"); })) << diagnostico();
      servidores->Suelta("ERMss");
    }
    ASSERT_TRUE(Sondea([&] { return ella.Anotado("# mesa retirada de la sala"); }, 90000)) << diagnostico();
    EXPECT_TRUE(ella.Anotado("# sala: mesa entregada, puesto 4, rol 1, tipos 1330, servidor '', continuar no"));
    // Her line went with the window, its one write made before (put back, or standing).
    if (!caso.perdida) {
      EXPECT_EQ(servidores->Repuestos(), std::vector<std::string>(caso.llega ? 0 : 1, "ERCha")) << diagnostico();
      EXPECT_EQ(cuantas(), caso.llega ? 1 : 0) << diagnostico();
    }
    // His program cut: her lost connection opens the room again.
    el.Mata();
  } else {
    archivo("sale");
    ASSERT_TRUE(Sondea([&] { return ella.Anotado("# sala: cerrada, de vuelta con el archivo vuelve"); }, 90000))
        << diagnostico();
    if (!caso.perdida) {
      EXPECT_EQ(servidores->Repuestos(), std::vector<std::string>{"ERCha"}) << diagnostico();
    }
    std::filesystem::remove(servidores->Control() / "web_ERCha");
    archivo("vuelve");
  }
  // Back in the room: once its first tick has read the chat and two more
  // ticks have begun, what it did with the line is all there is.
  auto entradas = [&] {
    const std::string t = ella.Transcripcion();
    std::size_t n = 0;
    for (auto i = t.find("# sala: dentro\n"); i != std::string::npos; i = t.find("# sala: dentro\n", i + 1)) ++n;
    return n;
  };
  ASSERT_TRUE(Sondea([&] { return entradas() >= 2; }, 90000)) << diagnostico();
  servidores->Olvida();
  ASSERT_TRUE(Sondea([&] {
    const auto p = servidores->Peticiones();
    return std::count(p.begin(), p.end(), std::string("/DirER/ERLog")) >= 2;
  }, 60000))
      << diagnostico();
  const std::string t = ella.Transcripcion();
  const std::string tras = t.substr(t.rfind("# sala: dentro\n"));
  const std::string enLaCaja = "# sala: caja del chat «" + linea + "»\n";
  if (caso.llega) {
    EXPECT_EQ(tras.find(enLaCaja), std::string::npos) << t;
    EXPECT_EQ(tras.find("# sala: aviso Mensaje no enviado"), std::string::npos) << t;
  } else {
    EXPECT_NE(tras.find(enLaCaja), std::string::npos) << t;
    EXPECT_NE(tras.find("# sala: texto del aviso Mensaje no enviado El mensaje «" + linea +
                        "», que escribió antes de que se cerrara la Sala de mesas, no ha llegado al chat. Está en "
                        "la caja del chat: puede volver a enviarlo.\n"),
              std::string::npos)
        << t;
  }
  EXPECT_EQ(cuantas(), caso.llega ? 1 : 0) << diagnostico();
}

INSTANTIATE_TEST_SUITE_P(Casos, LineaGuardadaEntreDos, ::testing::ValuesIn(CasosLineaGuardada),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A chat line Rosa types, on a virtual screen, while her send of another
// waits for her servers (they hold its read of the chat until the test lets
// it go), Luis in the room on the other pair: entered during that send with
// Enter or "Enviar mensaje", it goes out after it, once, and so does the
// first. "Enviar mensaje" pressed again with nothing typed since repeats the
// send under way (Enter starts it as a click does): it does nothing, and
// what she types after it still lands in the chat box. Not entered, the line
// waits in the box. As through an outage: a line entered during the first
// send, a third typed, and "Enviar mensaje" clicked during the send that
// Enter started: each line once, in the order typed.
struct CasoEnvioRetenido {
  const char* nombre;
  bool primeraConClic;  // the first line sent with a click on "Enviar mensaje"; else with Enter
  // What she does during that send, in order: 't' types the second line,
  // 'e' Enter, 'c' a click on "Enviar mensaje", 'b' a click into the chat
  // box, 'u' types a third line.
  const char* durante;
  // What she does during the send her Enter started, its read held too
  // (none: it is not held).
  const char* durante2 = nullptr;
};

const CasoEnvioRetenido CasosEnvioRetenido[] = {
    {"EnterThenTypedAndEnter", false, "te"},
    {"EnterThenTypedAndClick", false, "tc"},
    {"ClickThenTypedAndEnter", true, "te"},
    {"ClickThenTypedAndClick", true, "tc"},
    {"ClickThenTypedAndTwoClicks", true, "tcc"},
    {"ClickThenTypedEnterAndClick", true, "tec"},
    {"EnterThenClickThenTypedAndEnter", false, "cte"},
    {"ClickThenTypedNotEntered", true, "t"},
    // As he types on through an outage: the second line entered, the third
    // typed during the first send, the click during the second.
    {"ClickThenTypedEnteredAndTypedThenClickDuringTheEntersSend", true, "tebu", "c"},
    {"ClickThenTypedAndEnteredThenTypedAndClickDuringTheEntersSend", true, "te", "buc"},
};

void PrintTo(const CasoEnvioRetenido& caso, std::ostream* os) { *os << caso.nombre; }

struct EnvioRetenidoEntreDos : ConServidores<>, ::testing::WithParamInterface<CasoEnvioRetenido> {};

TEST_P(EnvioRetenidoEntreDos, ALineEnteredDuringTheSendGoesOutOnceAfterIt) {
  const CasoEnvioRetenido& caso = GetParam();
  ServidoresSala otros(servidores->Sitio());
  int base = 0;
  PreparaDosPares(*servidores, otros, base);
  if (HasFatalFailure()) return;
  // In the room, neither at a table.
  auto sinMesa = [](QStringList a) {
    for (const char* opcion : {"--crea-mesa", "--sienta"})
      if (const auto i = a.indexOf(opcion); i >= 0) a = a.mid(0, i);
    return a;
  };
  QTemporaryDir carpeta;
  Computadora el;
  el.datos = carpeta.path().toStdString();
  el.Arranca(sinMesa(EntregaEntreDos::Argumentos(1, otros, base)));
  ProgramaEnX px;
  px.Ejecutable = QStringLiteral(TARVELO_JUGADOR_RED);
  px.Argumentos = sinMesa(EntregaEntreDos::Argumentos(4, *servidores, base)) + QStringList{"--foto", "--datos", "Datos"};
  auto mia = [&] { return Transcripcion(px.Datos); };
  auto diagnostico = [&] {
    return "--- " + Usuarios[4] + "\n" + mia() + px.programa.readAll().toStdString() + "--- " + Usuarios[1] + "\n" +
           el.Todo() + "--- ERCha\n" + servidores->Toma("ERCha").value_or("");
  };
  ASSERT_TRUE(Sondea([&] { return el.Anotado("# sala: dentro"); }, kEnLaSala)) << diagnostico();
  TARVELO_ARRANCA_EN_X(px);
  EscribeArchivo(px.Datos / "abre-sala", "");
  ASSERT_TRUE(Sondea([&] { return mia().find("# sala: dentro\n") != std::string::npos; }, 60000)) << diagnostico();
  // Two of her ticks begun since: the first, which reads every file, is
  // over, and nobody writes the chat. Her next read of it is her send's.
  servidores->Olvida();
  auto ticks = [&] {
    const auto p = servidores->Peticiones();
    return std::count(p.begin(), p.end(), std::string("/DirER/ERLog"));
  };
  ASSERT_TRUE(Sondea([&] { return ticks() >= 2; }, 60000)) << diagnostico();
  servidores->Retiene("ERCha");

  // The keys and presses the window system has handed her program so far.
  auto pulsaciones = [&] {
    const std::string t = mia();
    const std::string marca = "# sala: pulsaciones ";
    const auto i = t.rfind(marca);
    return i == std::string::npos ? 0 : std::atoi(t.c_str() + i + marca.size());
  };
  PersonaX& persona = *px.persona;
  const QPoint sala((ProgramaEnX::Ancho - 798) / 2, (ProgramaEnX::Alto - 598) / 2);
  const QPoint caja = sala + QPoint(612 + 85, 296 + 168 + 16), enviar = sala + QPoint(612 + 27 + 58, 296 + 203 + 11);
  const std::string primera = "primera", segunda = "segunda";
  int hechas = pulsaciones();
  persona.Clic(caja, 0);
  persona.Teclea(primera);
  if (caso.primeraConClic)
    persona.Clic(enviar, 0);
  else
    persona.Pulsa(0xff0d);
  hechas += 1 + int(primera.size()) + 1;
  ASSERT_TRUE(Sondea([&] { return Contiene(servidores->Colgadas(), "/ERCha"); }, 60000)) << diagnostico();
  const std::string tercera = "tercera";
  auto hace = [&](const char* guion) {
    for (const char* p = guion; *p; ++p) {
      if (*p == 't' || *p == 'u') {
        const std::string& linea = *p == 't' ? segunda : tercera;
        persona.Teclea(linea);
        hechas += int(linea.size());
      } else {
        if (*p == 'e')
          persona.Pulsa(0xff0d);
        else
          persona.Clic(*p == 'b' ? caja : enviar, 0);
        ++hechas;
      }
    }
  };
  hace(caso.durante);
  // All of it taken by her program, and held, before the send goes on.
  ASSERT_TRUE(Sondea([&] { return pulsaciones() >= hechas; })) << diagnostico();
  if (caso.durante2) {
    servidores->Retiene("ERCha");
    servidores->Suelta("ERCha");
    ASSERT_TRUE(Sondea([&] {
      const auto c = servidores->Colgadas();
      return std::count_if(c.begin(), c.end(), [](const std::string& l) { return l.find("/ERCha") != std::string::npos; }) >= 2;
    }, 60000)) << diagnostico();
    hace(caso.durante2);
    ASSERT_TRUE(Sondea([&] { return pulsaciones() >= hechas; })) << diagnostico();
  }
  servidores->Suelta("ERCha");

  auto cuantas = [&](const std::string& linea) {
    const std::string chat = servidores->Toma("ERCha").value_or("");
    const std::string registro = Usuarios[4] + sala::Campo(linea, 90);
    int n = 0;
    for (auto i = chat.find(registro); i != std::string::npos; i = chat.find(registro, i + 1)) ++n;
    return n;
  };
  const bool entrada = std::string(caso.durante).find_first_of("ec") != std::string::npos;
  const bool conTercera = std::string(caso.durante).find('u') != std::string::npos ||
                          (caso.durante2 && std::string(caso.durante2).find('u') != std::string::npos);
  const std::string ultima = conTercera ? tercera : entrada ? segunda : primera;
  ASSERT_TRUE(Sondea([&] { return cuantas(ultima) > 0; }, 60000)) << diagnostico();
  // What her room does with what she did is done once her box shows what
  // is left in it and two more ticks have begun.
  auto enLaCaja = [&] {
    const std::string t = mia(), marca = "# sala: caja del chat «";
    const auto i = t.rfind(marca);
    return i == std::string::npos ? std::string() : t.substr(i + marca.size(), t.find('\n', i) - i - marca.size());
  };
  const std::string queda = std::string(entrada ? "" : segunda) + "»";
  ASSERT_TRUE(Sondea([&] { return enLaCaja() == queda; }, 60000)) << diagnostico();
  servidores->Olvida();
  ASSERT_TRUE(Sondea([&] { return ticks() >= 2; }, 60000)) << diagnostico();
  EXPECT_EQ(cuantas(primera), 1) << diagnostico();
  EXPECT_EQ(cuantas(segunda), entrada ? 1 : 0) << diagnostico();
  if (conTercera) {
    EXPECT_EQ(cuantas(tercera), 1) << diagnostico();
    // In the order typed.
    const std::string chat = servidores->Toma("ERCha").value_or("");
    EXPECT_LT(chat.find(Usuarios[4] + sala::Campo(segunda, 90)), chat.find(Usuarios[4] + sala::Campo(tercera, 90)))
        << diagnostico();
  }
  el.Mata();
}

INSTANTIATE_TEST_SUITE_P(Casos, EnvioRetenidoEntreDos, ::testing::ValuesIn(CasosEnvioRetenido),
                         [](const auto& info) { return std::string(info.param.nombre); });

#endif

}  // namespace
}  // namespace tarvelo::prueba
