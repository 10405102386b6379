// Whole games across processes on 127.0.0.1: the computers of a table, each
// the test program (tarvelo_jugador_red) with its own data folder, connect
// through the real connection phase and play; the same hands, plays and
// results must reach every computer. Lost connections by processes killed
// mid-hand or between hands (the waits then end, a client's and the
// administrator's), the game resumed at the same play, the chat between
// processes, and the program ended during the connection phase or a deal
// wait; the chat window opened by button 10 on a virtual screen, as a person
// sees it. A box of the connection phase open when a connection is lost, and
// button 1 pressed during that phase or as a seat is lost.
#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "entorno_prueba.h"
#include "red_apoyo.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

// Last: Xlib's macros would break the headers above.
#include "table_window/programa_x.h"

namespace tarvelo {
namespace {

// A small child that writes `lineas` lines to the file argv[1] a tenth of a second apart,
// then sleeps argv[3] seconds: one process throughout, so that a busy machine delays its
// lines no more than it delays any running program.
constexpr const char* kEscritor = R"(
import sys, time
for i in range(int(sys.argv[2])):
    with open(sys.argv[1], "a") as f:
        f.write(str(i) + "\n")
    time.sleep(0.1)
time.sleep(float(sys.argv[3]))
)";

// The wait on the work of other programs, on that child, once its first line is there:
// written on past the bound on silence until it ends, it is waited for to its end; gone
// silent, the wait fails once the bound has passed, the child still there; written on past
// the wait's whole limit, the wait fails at that limit.
TEST(EsperaConAvance, EndsWithTheWorkOrOnItsSilenceAndNeverOnTheSilenceBoundWhileItWrites) {
  constexpr int kSilencioMs = 2000;
  const int silencio = prueba::Plazo(kSilencioMs);
  struct Caso {
    const char* nombre;
    int lineas;  // written, a tenth of a second apart, before it sleeps
    int topeMs;  // the wait's whole limit (its Plazo)
    prueba::Avance::Fin fin;
  };
  const Caso casos[] = {
      {"writes past the bound, then ends", silencio * 5 / 200, 600000, prueba::Avance::Cumplida},
      {"goes silent", 1, 600000, prueba::Avance::SinAvance},
      {"writes past the whole limit", silencio * 5 / 200, kSilencioMs, prueba::Avance::Tope},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const std::filesystem::path archivo = carpeta.filePath(QStringLiteral("escrito")).toStdString();
    // Asleep for ten bounds at its end, unless it is to end.
    const bool termina = k.fin == prueba::Avance::Cumplida;
    QProcess hijo;
    prueba::AtaAlPadre(hijo);
    std::string motivo;
    ASSERT_TRUE(prueba::ArrancaProceso(hijo, QStringLiteral("/usr/bin/python3"),
                                       {"-c", kEscritor, QString::fromStdString(archivo.string()),
                                        QString::number(k.lineas), QString::number(termina ? 0 : silencio / 100)},
                                       motivo))
        << motivo;
    ASSERT_TRUE(prueba::EsperaQue([&] { return std::filesystem::exists(archivo); }, 60000));
    QElapsedTimer reloj;
    reloj.start();
    const prueba::Avance avance = prueba::EsperaConAvance(
        [&] { return hijo.state() == QProcess::NotRunning; }, {archivo}, kSilencioMs, k.topeMs);
    const qint64 ms = reloj.elapsed();
    EXPECT_EQ(avance.fin, k.fin) << avance.motivo << " after " << ms << " ms";
    EXPECT_EQ(bool(avance), termina);
    // Written on longer than the bound, or silent longer than it; never given up before.
    EXPECT_GT(ms, silencio);
    if (!termina) {
      EXPECT_EQ(hijo.state(), QProcess::Running) << "the wait outlasted the child, " << ms << " ms";
      EXPECT_FALSE(avance.motivo.empty());
    }
    hijo.kill();
    hijo.waitForFinished(5000);
  }
}

#ifdef TARVELO_JUGADOR_RED

// What a computer wrote to "partida.txt" in its data folder.
std::string Transcripcion(const std::string& datos) {
  std::ifstream f(datos + "/partida.txt");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Computadora {
  QTemporaryDir datos;
  QProcess proceso;

  void Arranca(const QStringList& argumentos) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    prueba::AtaAlPadre(proceso);
    std::string motivo;
    if (!prueba::ArrancaProceso(proceso, QStringLiteral(TARVELO_JUGADOR_RED),
                                argumentos + QStringList{QStringLiteral("--datos"), datos.path()}, motivo))
      ADD_FAILURE() << motivo;
  }
  // Each limit below is an idle machine's; a sanitized build on a busy machine may take
  // several times as long, and a computer that works ends long before either.
  bool Termina(int ms) { return proceso.state() == QProcess::NotRunning || proceso.waitForFinished(prueba::Plazo(ms * 4)); }
  // Ended by itself with success.
  bool Bien() const { return proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0; }
  std::string Salida() { return proceso.readAll().toStdString(); }
  bool Anotado(const std::string& linea) const { return Transcripcion().find(linea + "\n") != std::string::npos; }
  std::string Transcripcion() const { return tarvelo::Transcripcion(datos.path().toStdString()); }
  std::string Compartida() const { return prueba::Compartida(Transcripcion()); }
};

std::size_t Cuenta(const std::string& texto, const std::string& trozo) {
  std::size_t n = 0;
  for (std::size_t i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
  return n;
}

// How long the computers of a table may go with none of them writing anything before a
// test gives them up (its Plazo), as the room's tests do: a working table under load writes
// well within it, and a stopped or stuck one fails its test this long after it stopped,
// well inside the entry's time limit.
constexpr int kSinAvanceMs = 120000;
// A whole game's wait at most (its Plazo): the players' own limit (--limite, 480 s by
// default), past which each has ended itself, and half a minute more.
constexpr int kTopePartidaMs = 510000;

// Waits for a whole game's end, however many hands it takes: until every process listed
// has ended, while any of the transcripts listed grows.
prueba::Avance FinDePartida(const std::vector<const QProcess*>& procesos,
                            const std::vector<std::filesystem::path>& transcripciones) {
  return prueba::EsperaConAvance(
      [&] {
        return std::all_of(procesos.begin(), procesos.end(),
                           [](const QProcess* p) { return p->state() == QProcess::NotRunning; });
      },
      transcripciones, kSinAvanceMs, kTopePartidaMs);
}

// The same for these computers; a failure says which still ran, with every transcript.
prueba::Avance Terminan(std::initializer_list<const Computadora*> mesa) {
  std::vector<const QProcess*> procesos;
  std::vector<std::filesystem::path> transcripciones;
  for (const Computadora* o : mesa) {
    procesos.push_back(&o->proceso);
    transcripciones.push_back(o->datos.filePath(QStringLiteral("partida.txt")).toStdString());
  }
  prueba::Avance fin = FinDePartida(procesos, transcripciones);
  if (!fin) {
    int k = 0;
    for (const Computadora* o : mesa)
      fin.motivo += "\n--- computer " + std::to_string(++k) +
                    (o->proceso.state() == QProcess::NotRunning ? ", ended\n" : ", running\n") + o->Transcripcion();
  }
  return fin;
}

// The computer that holds where it is to die (--muere-en-turno or
// --muere-en-reparto) is killed once `esperan` holds: the others wait for it
// (--avisa-esperas). The number in its line "# muere en la jugada N" goes to
// `esperan`, 0 for the deal; false when that did not come in time.
bool MataCuando(Computadora& muere, const std::function<bool(int jugada)>& esperan) {
  const bool listos = prueba::EsperaQue(
      [&] {
        QThread::msleep(50);
        const std::string t = muere.Transcripcion();
        const std::size_t i = t.find("# muere ");
        if (i == std::string::npos || t.find('\n', i) == std::string::npos) return false;
        const std::string jugada = "# muere en la jugada ";
        return esperan(t.compare(i, jugada.size(), jugada) == 0 ? std::atoi(t.c_str() + i + jugada.size()) : 0);
      },
      90000);
  muere.proceso.kill();
  return listos;
}

// Whether every computer listed reports that it waits for play `jugada` of seat `puesto`.
bool EsperanJugada(std::initializer_list<const Computadora*> computadoras, int jugada, int puesto) {
  for (const Computadora* o : computadoras)
    if (!o->Anotado("# espera la jugada " + std::to_string(jugada) + " del puesto " + std::to_string(puesto)))
      return false;
  return true;
}

// The ports of a table, and the folder where each of its computers says that its
// game is over: none leaves before the others that need it are done.
struct Tablero {
  int base = prueba::PuertosLibres();
  QTemporaryDir fines;
};

// The arguments of the computer at seat s (4 the administrator).
QStringList Argumentos(int s, const Tablero& tablero, const QStringList& mas = {}) {
  QStringList a = s == 4 ? QStringList{"--rol", "administrador"}
                         : QStringList{"--rol", "cliente", "--puesto", QString::number(s)};
  return a + QStringList{"--puertos", QString::number(tablero.base), "--fines", tablero.fines.path()} + mas;
}

TEST(PartidaRed, FourProcessesPlayTheSameGameAndANewGameReplacesTheClientsDealWait) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  std::array<Computadora, 5> equipo;
  // The clients first: they retry, unseen, until the administrator listens. It
  // starts once the system has refused an attempt of each.
  for (int s = 1; s <= 3; ++s) equipo[s].Arranca(Argumentos(s, tablero));
  ASSERT_TRUE(prueba::EsperaQue(
      [&] {
        QThread::msleep(20);
        for (int s = 1; s <= 3; ++s)
          if (!equipo[s].Anotado("# conexión rehusada")) return false;
        return true;
      },
      90000))
      << equipo[1].Transcripcion() << equipo[2].Transcripcion() << equipo[3].Transcripcion();
  equipo[4].Arranca(Argumentos(4, tablero, {"--nueva-partida"}));
  const auto acabaron = Terminan({&equipo[1], &equipo[2], &equipo[3], &equipo[4]});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (int s = 1; s <= 4; ++s) {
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
    EXPECT_TRUE(equipo[s].Anotado("# panel: Conectando con Administrador")) << s;
    EXPECT_TRUE(equipo[s].Anotado("# panel: Juego en red")) << s;
    EXPECT_EQ(equipo[s].Transcripcion().find("# mensaje: Error"), std::string::npos) << s;
  }
  // Every person seated "Remoto" at level 100, the administrator at seat 4.
  EXPECT_TRUE(equipo[4].Anotado("# panel: Conectando con jugadores en red"));
  EXPECT_NE(equipo[4].Transcripcion().find(
                "puestos 1=Oeste/3/100/1 2=Norte/3/100/1 3=Este/3/100/1 4=Sur/1/100/1\n"),
            std::string::npos);
  // Seen from seat 1: itself at the bottom, the administrator on its right, played remotely.
  EXPECT_NE(equipo[1].Transcripcion().find("puestos 1=Oeste/1/100/1 2=Norte/3/100/1 3=Este/3/100/1 4=Sur/3/100/1\n"),
            std::string::npos);
}

// The administrator presses button 1 while a client's play of the game on the
// table waits in its queue, untaken: no wait of the new game finds it there,
// and the new game is the same on every computer.
TEST(PartidaRed, APlayQueuedWhenTheAdministratorStartsANewGameNeverReachesIt) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40"};
  Computadora admin, uno, dos;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--nueva-con-jugada"}));
  uno.Arranca(Argumentos(1, tablero, mesa));
  dos.Arranca(Argumentos(2, tablero, mesa));
  const auto acabaron = Terminan({&admin, &uno, &dos});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (Computadora* o : {&admin, &uno, &dos}) EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
  const std::string t = admin.Transcripcion();
  EXPECT_NE(t.find("# nueva partida con la jugada "), std::string::npos) << t;
  EXPECT_EQ(t.find("# jugada de la partida anterior en la nueva partida"), std::string::npos) << t;
  // The game replaced never ended a hand: what every computer shares is the new game.
  EXPECT_EQ(Cuenta(admin.Compartida(), "fin de partida"), 1u);
  EXPECT_EQ(Cuenta(admin.Compartida(), "mano 1\n"), 1u);
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
  EXPECT_EQ(dos.Compartida(), admin.Compartida());
}

TEST(PartidaRed, ATableOfOneRemotePersonAndTwoRobotsWithTheChat) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "313", "--niveles", "30,2,70"};
  Computadora admin, cliente;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--chat", "Hola a todos"}));
  cliente.Arranca(Argumentos(2, tablero, mesa + QStringList{"--chat", "Buenas|y adiós"}));
  const auto acabaron = Terminan({&admin, &cliente});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  EXPECT_TRUE(admin.Bien()) << admin.Transcripcion() << admin.Salida();
  EXPECT_TRUE(cliente.Bien()) << cliente.Transcripcion() << cliente.Salida();
  EXPECT_EQ(cliente.Compartida(), admin.Compartida());
  EXPECT_GE(Cuenta(admin.Compartida(), "mano "), 1u);
  // The panel for one player; the robots named by their seat at the levels handed over.
  EXPECT_TRUE(admin.Anotado("# panel: Conectando con jugador en red"));
  EXPECT_TRUE(admin.Anotado("# en red: mano 0 jugada 0, puestos 1=Robot O/2/30/1 2=Norte/3/100/1 3=Robot E/2/70/1 "
                            "4=Sur/1/100/1"));
  // Chat: nothing to send while the text is blank; the administrator's line is
  // in its log at once, the client's only when the relay brings it back; both
  // logs end alike, the line break kept.
  for (Computadora* o : {&admin, &cliente}) {
    EXPECT_TRUE(o->Anotado("# chat: enviar oculto en blanco"));
    EXPECT_TRUE(o->Anotado("# chat: enviar oculto con blancos"));
    EXPECT_TRUE(o->Anotado("# chat 1: Sur: Hola a todos"));
    EXPECT_TRUE(o->Anotado("# chat 2: Norte: Buenas|y adiós"));
  }
  EXPECT_TRUE(admin.Anotado("# chat: enviado, en el registro sí"));
  EXPECT_TRUE(cliente.Anotado("# chat: enviado, en el registro no"));
  EXPECT_TRUE(cliente.Anotado("# chat: de vuelta, líneas 2"));
  // The client's line opened the administrator's window by itself, unless it
  // came while that window was still open (then it only showed there).
  EXPECT_TRUE(admin.Anotado("# chat abierto sin enviar") || admin.Anotado("# chat: de vuelta, líneas 2"));
  EXPECT_TRUE(QFile::exists(cliente.datos.filePath("chat1.png")));
}

// On the administrator's screen, button 10 opens the chat window over the
// table; its line is in its log at once; the person closes the window and the
// game goes on. A table of one remote person, a robot and an unused seat.
TEST(PartidaRed, ButtonTenOpensTheChatWindowOnTheAdministratorsScreen) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "413", "--niveles", "0,2,70"};
  prueba::ProgramaEnX p;
  p.Ejecutable = QStringLiteral(TARVELO_JUGADOR_RED);
  p.Argumentos =
      Argumentos(4, tablero, mesa + QStringList{"--chat", "Hola a todos", "--chat-persona", "--datos", "Datos"});
  TARVELO_ARRANCA_EN_X(p);
  Computadora cliente;
  cliente.Arranca(Argumentos(2, tablero, mesa + QStringList{"--chat", "Buenas"}));
  const std::string datos = p.Datos.string();
  const std::string espera = "# espera a la persona del chat, fichas ";
  int fichas = 0;
  ASSERT_TRUE(prueba::EsperaQue(
      [&] {
        QThread::msleep(100);
        const std::string t = Transcripcion(datos);
        const std::size_t i = t.find(espera);
        if (i == std::string::npos || t.find('\n', i) == std::string::npos) return false;
        fichas = std::atoi(t.c_str() + i + espera.size());
        return true;
      },
      60000))
      << Transcripcion(datos) << cliente.Transcripcion();

  // The panel stands between the bottom hand and the Continue group: a hand
  // grown by drawing moves it.
  ASSERT_GE(fichas, 7);
  p.datos.PartidaEnJuego = true;
  p.datos.FichasRecibidas[4] = fichas;
  CalculaDisposicionManos(p.disp, p.datos);
  prueba::PersonaX& persona = *p.persona;
  const Rectangulo& panel = p.disp.BotoneraMensaRed;
  const Rectangulo& boton = p.disp.Boton[10];
  persona.Clic(QPoint(panel.Izq + boton.Izq + boton.Ancho / 2, panel.Sup + boton.Sup + boton.Alto / 2));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no chat window";
  const QImage foto = p.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_mensared.png")));
  // Centred, grey, its log pale yellow with the line in blue.
  const QPoint ventana((prueba::ProgramaEnX::Ancho - 424) / 2, (prueba::ProgramaEnX::Alto - 461) / 2);
  EXPECT_EQ(QColor(foto.pixel(ventana + QPoint(4, 300))), QColor(192, 192, 192));
  EXPECT_EQ(QColor(foto.pixel(ventana + QPoint(19 + 300, 66 + 190))), QColor(255, 255, 192));
  bool azul = false;
  for (int y = 66; y < 66 + 40 && !azul; ++y)
    for (int x = 19; x < 19 + 384 && !azul; ++x) azul = foto.pixel(ventana + QPoint(x, y)) == qRgb(0, 0, 255);
  EXPECT_TRUE(azul) << "no line in the log";
  persona.Clic(ventana + QPoint(424 - 62 + 24, 461 - 60 + 24));
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the chat window did not close";

  const auto acabaron = FinDePartida({&p.programa, &cliente.proceso},
                                {p.Datos / "partida.txt", cliente.datos.filePath("partida.txt").toStdString()});
  ASSERT_TRUE(acabaron) << acabaron.motivo << "\n" << Transcripcion(datos) << "\n" << cliente.Transcripcion();
  const std::string admin = Transcripcion(datos);
  EXPECT_EQ(p.programa.exitCode(), 0) << admin;
  EXPECT_TRUE(cliente.Bien()) << cliente.Transcripcion() << cliente.Salida();
  EXPECT_NE(admin.find("# chat: enviado, en el registro sí\n"), std::string::npos) << admin;
  for (const std::string& t : {admin, cliente.Transcripcion()}) {
    EXPECT_NE(t.find("# chat 1: Sur: Hola a todos\n"), std::string::npos) << t;
    EXPECT_NE(t.find("# chat 2: Norte: Buenas\n"), std::string::npos) << t;
  }
  EXPECT_NE(admin.find("puestos 1=Inactivo/2/10/2 2=Norte/3/100/1 3=Robot E/2/70/1 4=Sur/1/100/1"), std::string::npos)
      << admin;
  EXPECT_EQ(cliente.Compartida(), prueba::Compartida(admin));
  EXPECT_NE(prueba::Compartida(admin).find("fin de partida"), std::string::npos);
}

// A client killed while the others wait for its play: the administrator asks,
// and "Cancelar" leaves the seat to its computer, tells the other client (11)
// and offers Continue, which plays the awaited turn; the game goes on alike.
TEST(PartidaRed, AClientKilledMidHandIsPlayedByTheAdministratorsComputerAfterCancelar) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40"};
  Computadora admin, uno, dos;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--responde", "Jugador desconectado=0", "--avisa-esperas"}));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--avisa-esperas"}));
  dos.Arranca(Argumentos(2, tablero, mesa + QStringList{"--muere-en-turno"}));
  // Killed once every other computer stands at that play.
  ASSERT_TRUE(MataCuando(dos, [&](int jugada) { return EsperanJugada({&admin, &uno}, jugada, 2); }))
      << dos.Transcripcion() << admin.Transcripcion() << uno.Transcripcion();
  ASSERT_TRUE(dos.Termina(60000));
  EXPECT_EQ(dos.proceso.exitStatus(), QProcess::CrashExit);
  const auto acabaron = Terminan({&admin, &uno});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  EXPECT_TRUE(admin.Bien()) << admin.Transcripcion() << admin.Salida();
  EXPECT_TRUE(uno.Bien()) << uno.Transcripcion() << uno.Salida();
  EXPECT_TRUE(admin.Anotado("# mensaje: Jugador desconectado"));
  EXPECT_TRUE(admin.Anotado("# puestos 1=Oeste/3/100/1 2=Norte/2/100/1 3=Robot E/2/40/1 4=Sur/1/100/1"));
  EXPECT_TRUE(uno.Anotado("# puestos 1=Oeste/1/100/1 2=Norte/2/100/1 3=Robot E/2/40/1 4=Sur/3/100/1"));
  const std::string jugada = dos.Transcripcion().substr(dos.Transcripcion().find("# muere en la jugada ") + 21);
  EXPECT_TRUE(admin.Anotado("# continuar en la jugada " + jugada.substr(0, jugada.find('\n')) + " del puesto 2"));
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
  EXPECT_NE(admin.Compartida().find("fin de partida"), std::string::npos);
}

// A client killed mid-hand, and "Aceptar": every connection closes and the
// room is opened (its stand-in hands the table over again, continuing the
// adjourned game); the other client, cut off, goes back to the room too; the
// killed one starts again: every computer resumes at the same play.
TEST(PartidaRed, AfterAceptarTheInterruptedGameResumesAtTheSamePlayOnEveryComputer) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40", "--reconecta"};
  Computadora admin, uno, dos;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--avisa-esperas"}));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--avisa-esperas"}));
  dos.Arranca(Argumentos(2, tablero, mesa + QStringList{"--muere-en-turno"}));
  // Killed once every other computer stands at that play: a computer a play
  // behind would keep a recovery file that disagrees, and a new game start.
  ASSERT_TRUE(MataCuando(dos, [&](int jugada) { return EsperanJugada({&admin, &uno}, jugada, 2); }))
      << dos.Transcripcion() << admin.Transcripcion() << uno.Transcripcion();
  ASSERT_TRUE(dos.Termina(60000));
  const std::string antes = dos.Transcripcion();
  const std::size_t i = antes.find("# muere en la jugada ");
  ASSERT_NE(i, std::string::npos) << antes;
  const std::string jugada = antes.substr(i + 21, antes.find('\n', i) - i - 21);
  dos.Arranca(Argumentos(2, tablero, mesa + QStringList{"--continuar"}));
  const auto acabaron = Terminan({&admin, &uno, &dos});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (Computadora* o : {&admin, &uno, &dos}) {
    EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
    EXPECT_NE(o->Transcripcion().find("# en red: mano 1 jugada " + jugada + ","), std::string::npos)
        << o->Transcripcion();
  }
  EXPECT_TRUE(admin.Anotado("# mensaje: Jugador desconectado"));
  EXPECT_GE(Cuenta(admin.Transcripcion(), "# sala de mesas\n"), 2u);
  EXPECT_TRUE(uno.Anotado("# mensaje: Juego en red"));
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
  EXPECT_EQ(dos.Compartida(), admin.Compartida());
}

// The administrator killed mid-hand: every client loses the network panels;
// "Cancelar" then "Cancelar" starts a local game with the players and rules
// in force, "Cancelar" then "Aceptar" restores the game that was on the table.
TEST(PartidaRed, TheAdministratorKilledLeavesEachClientToTheGameItChooses) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40"};
  Computadora admin, nueva, previa;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--muere-en-turno"}));
  nueva.Arranca(Argumentos(1, tablero, mesa + QStringList{"--avisa-esperas", "--responde",
                                                        "Juego en red=0,Restaurar situación anterior=0"}));
  previa.Arranca(Argumentos(2, tablero, mesa + QStringList{"--avisa-esperas", "--partida-previa", "--responde",
                                                         "Juego en red=0,Restaurar situación anterior=1"}));
  ASSERT_TRUE(MataCuando(admin, [&](int jugada) { return EsperanJugada({&nueva, &previa}, jugada, 4); }))
      << admin.Transcripcion() << nueva.Transcripcion() << previa.Transcripcion();
  const auto acabaron = Terminan({&admin, &nueva, &previa});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  EXPECT_EQ(admin.proceso.exitStatus(), QProcess::CrashExit);
  for (Computadora* o : {&nueva, &previa}) {
    EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
    EXPECT_TRUE(o->Anotado("# fuera de red: chat oculto, turno oculto, espera oculta"));
    EXPECT_TRUE(o->Anotado("# mensaje: Juego en red"));
    EXPECT_TRUE(o->Anotado("# mensaje: Restaurar situación anterior"));
  }
  const std::string t = nueva.Transcripcion();
  const std::size_t corte = t.find("# fuera de red");
  EXPECT_NE(t.find("# mensaje: Comienza la Partida", corte), std::string::npos);
  EXPECT_NE(t.find(" local\n", corte), std::string::npos);
  EXPECT_TRUE(previa.Anotado("# partida 202601011200 local"));
}

// The administrator killed while the client waits for his play, or for the
// next deal; the client answers "Aceptar" and leaves the room without a new
// table: its wait has ended, its game stopped, and no network panel comes back.
TEST(PartidaRed, TheClientsWaitsEndOnceTheAdministratorIsLost) {
  struct Caso {
    const char* nombre;
    const char* muerte;
    const char* espera;  // what the client's transcript shows it waited for
  };
  for (const Caso& k : {Caso{"turn", "--muere-en-turno", "# muere en la jugada "},
                        Caso{"deal", "--muere-en-reparto", "# muere antes del reparto de la mano 2"}}) {
    SCOPED_TRACE(k.nombre);
    const Tablero tablero;
    ASSERT_NE(tablero.base, 0);
    const QStringList mesa{"--tipos", "313", "--niveles", "2,2,40"};
    Computadora admin, cliente;
    admin.Arranca(Argumentos(4, tablero, mesa + QStringList{QString::fromLatin1(k.muerte)}));
    cliente.Arranca(Argumentos(2, tablero, mesa + QStringList{"--avisa-esperas"}));
    // Killed once the client reports that it waits for the administrator's
    // play, or for the next deal once the first hand is over.
    ASSERT_TRUE(MataCuando(admin, [&](int jugada) {
      if (jugada > 0) return EsperanJugada({&cliente}, jugada, 4);
      const std::string t = cliente.Transcripcion();
      const std::size_t mano = t.find("mano 1\n");
      return mano != std::string::npos && t.find("# espera el reparto\n", mano) != std::string::npos;
    })) << admin.Transcripcion() << cliente.Transcripcion();
    ASSERT_TRUE(admin.Termina(60000));
    EXPECT_EQ(admin.proceso.exitStatus(), QProcess::CrashExit);
    ASSERT_NE(admin.Transcripcion().find(k.espera), std::string::npos) << admin.Transcripcion();
    ASSERT_TRUE(cliente.Termina(30000));
    const std::string t = cliente.Transcripcion();
    EXPECT_TRUE(cliente.Bien()) << t << cliente.Salida();
    const std::size_t corte = t.find("# fuera de red: chat oculto, turno oculto, espera oculta\n");
    ASSERT_NE(corte, std::string::npos) << t;
    if (std::string(k.nombre) == "deal") {
      // Cut while waiting for the second hand's deal.
      const std::size_t mano = t.find("mano 1\n");
      ASSERT_NE(mano, std::string::npos) << t;
      EXPECT_NE(t.find("# panel: Juego en red\n", mano), std::string::npos) << t;
      EXPECT_EQ(t.find("mano 2\n"), std::string::npos) << t;
    }
    EXPECT_NE(t.find("# mensaje: Juego en red\n", corte), std::string::npos) << t;
    EXPECT_NE(t.find("# sala de mesas\n", corte), std::string::npos) << t;
    EXPECT_EQ(t.find("# panel: ", corte), std::string::npos) << t;
    EXPECT_NE(t.find("# tras el corte: espera terminada, turno oculto, espera oculta\n", corte), std::string::npos)
        << t;
    const std::size_t estado = t.find("# tras el corte: partida detenida, ", corte);
    ASSERT_NE(estado, std::string::npos) << t;
    EXPECT_NE(t.find(", botones rehusados: ninguno\n", estado), std::string::npos) << t;
  }
}

// A client killed while the administrator waits for his play; the
// administrator answers "Aceptar" and leaves the room without a new table: his
// wait has ended, his game stopped at that play (its recovery file kept for the
// room to resume it), no network panel shows, and his buttons answer.
TEST(PartidaRed, TheAdministratorsWaitEndsOnceHeGoesToTheRoomForALostPlayer) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "313", "--niveles", "2,2,40"};
  Computadora admin, cliente;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--avisa-esperas"}));
  cliente.Arranca(Argumentos(2, tablero, mesa + QStringList{"--muere-en-turno"}));
  ASSERT_TRUE(MataCuando(cliente, [&](int jugada) { return EsperanJugada({&admin}, jugada, 2); }))
      << cliente.Transcripcion() << admin.Transcripcion();
  ASSERT_TRUE(cliente.Termina(60000));
  EXPECT_EQ(cliente.proceso.exitStatus(), QProcess::CrashExit);
  const std::string muerte = cliente.Transcripcion();
  const std::size_t i = muerte.find("# muere en la jugada ");
  ASSERT_NE(i, std::string::npos) << muerte;
  const std::string jugada = muerte.substr(i + 21, muerte.find('\n', i) - i - 21);
  ASSERT_TRUE(admin.Termina(30000));
  const std::string t = admin.Transcripcion();
  EXPECT_TRUE(admin.Bien()) << t << admin.Salida();
  const std::size_t corte = t.find("# mensaje: Jugador desconectado\n");
  ASSERT_NE(corte, std::string::npos) << t;
  EXPECT_NE(t.find("# sala de mesas\n", corte), std::string::npos) << t;
  EXPECT_NE(t.find("# tras el corte: espera terminada, turno oculto, espera oculta\n", corte), std::string::npos)
      << t;
  EXPECT_NE(t.find("# tras el corte: partida detenida, recuperación mano 1 jugada " + jugada +
                       ", botones rehusados: ninguno\n",
                   corte),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("# panel: ", corte), std::string::npos) << t;
  // Nobody played on: the hand never ended here.
  EXPECT_EQ(t.find("mano 1\n"), std::string::npos) << t;
}

// The administrator's deal comes damaged (a tile copied onto another seat):
// the client refuses it as a lost connection, says so, and offers its answers
// ("Aceptar": the room); the administrator is asked about that seat, and
// either goes to the room or goes on with the seat played by its computer.
// No deal is waited for: each computer ends with its answer.
TEST(PartidaRed, ADealTheClientRefusesIsALostConnectionOnBothSides) {
  for (const bool sala : {true, false}) {
    SCOPED_TRACE(sala ? "the administrator goes to the room" : "the administrator's computer takes the seat");
    const Tablero tablero;
    ASSERT_NE(tablero.base, 0);
    const QStringList mesa{"--tipos", "313", "--niveles", "2,2,40"};
    Computadora admin, cliente;
    admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--reparto-danado", "--responde",
                                                            sala ? "Jugador desconectado=1" : "Jugador desconectado=0"}));
    cliente.Arranca(Argumentos(2, tablero, mesa));
    // Each wait ends on its own event, or fails by name well inside the entry's time
    // limit; the limits are an idle machine's few seconds many times over. The client's
    // first box comes once the deal has: a client that took the damaged deal for
    // another to wait for said so in that box, and then waited for good.
    const std::string caja = "# mensaje: ";
    ASSERT_TRUE(prueba::EsperaQue(
        [&] {
          QThread::msleep(20);
          return cliente.Transcripcion().find(caja) != std::string::npos ||
                 cliente.proceso.state() == QProcess::NotRunning;
        },
        100000))
        << "the client showed no box: " << cliente.Transcripcion();
    {
      const std::string c = cliente.Transcripcion();
      const std::size_t primera = c.find(caja);
      ASSERT_NE(primera, std::string::npos) << c << cliente.Salida();
      const std::string rechazo = caja + "Reparto no válido\n";
      ASSERT_EQ(c.compare(primera, rechazo.size(), rechazo), 0)
          << "the client's first box is not the refusal: " << c;
    }
    // Then nothing is waited for: each computer ends with its answer.
    ASSERT_TRUE(cliente.Termina(20000)) << "the client did not end: " << cliente.Transcripcion();
    ASSERT_TRUE(admin.Termina(20000)) << "the administrator did not end: " << admin.Transcripcion();
    const std::string c = cliente.Transcripcion();
    const std::string a = admin.Transcripcion();
    EXPECT_TRUE(cliente.Bien()) << c << cliente.Salida();
    EXPECT_TRUE(admin.Bien()) << a << admin.Salida();
    // The client: the refusal, then the question of a lost administrator, and
    // its game stopped with nothing left waiting; it never played a hand.
    const std::size_t rechazo = c.find("# mensaje: Reparto no válido\n");
    ASSERT_NE(rechazo, std::string::npos) << c;
    EXPECT_NE(c.find("# panel: Juego en red\n"), std::string::npos) << c;
    const std::size_t pregunta = c.find("# mensaje: Juego en red\n", rechazo);
    ASSERT_NE(pregunta, std::string::npos) << c;
    EXPECT_NE(c.find("# sala de mesas\n", pregunta), std::string::npos) << c;
    EXPECT_NE(c.find("# tras el corte: espera terminada, turno oculto, espera oculta\n", pregunta), std::string::npos)
        << c;
    EXPECT_NE(c.find("# tras el corte: partida detenida, ", pregunta), std::string::npos) << c;
    EXPECT_EQ(c.find("mano 1\n"), std::string::npos) << c;
    // The administrator: asked about the seat as for any lost seat.
    const std::size_t corte = a.find("# mensaje: Jugador desconectado\n");
    ASSERT_NE(corte, std::string::npos) << a;
    if (sala) {
      EXPECT_NE(a.find("# sala de mesas\n", corte), std::string::npos) << a;
      EXPECT_NE(a.find("# tras el corte: espera terminada, turno oculto, espera oculta\n", corte), std::string::npos)
          << a;
    } else {
      EXPECT_NE(a.find("# fuera de red: ", corte), std::string::npos) << a;
      EXPECT_NE(a.find("fin de partida", corte), std::string::npos) << a;
      EXPECT_NE(a.find(" local\n", corte), std::string::npos) << a;
    }
  }
}

TEST(PartidaRed, ExitDuringTheConnectionPhaseEndsTheProgram) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  // A client in its connect loop presses the exit button; an administrator
  // waiting for its table has its window closed.
  const Tablero otra;
  ASSERT_NE(otra.base, 0);
  Computadora cliente, admin;
  cliente.Arranca(Argumentos(2, tablero, {"--sale-conectando", "boton"}));
  admin.Arranca(Argumentos(4, otra, {"--sale-conectando", "ventana"}));
  for (Computadora* o : {&cliente, &admin}) {
    ASSERT_TRUE(o->Termina(20000));
    EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
    EXPECT_TRUE(o->Anotado("# salida durante la conexión"));
  }
  EXPECT_TRUE(cliente.Anotado("# panel: Conectando con Administrador"));
  EXPECT_EQ(cliente.Transcripcion().find("# mensaje:"), std::string::npos);
  EXPECT_TRUE(admin.Anotado("# panel: Conectando con jugadores en red"));
}

TEST(PartidaRed, AWindowClosedWhileTheClientWaitsForADealEndsItsProcess) {
  const int base = prueba::PuertosLibres();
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
  // Its id, then the id that says it marks new games.
  ASSERT_TRUE(prueba::EsperaQue([&] { return socket->bytesAvailable() >= 48; }, 20000));
  EXPECT_EQ(socket->readAll().toStdString(), "TRV4604" + std::string(17, '9') + "TRV4604" +
                                                 std::string(MarcaNuevaPartidaRed));
  Contexto a;
  prueba::SientaJugadores(a);
  a.flujo.PuestoRed = 4;
  socket->write(QByteArray::fromStdString(prueba::Configuracion(a) + "TRV46021"));
  socket->flush();
  ASSERT_TRUE(prueba::EsperaQue([&] { return cliente.proceso.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(cliente.proceso.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(cliente.proceso.exitCode(), 0) << cliente.proceso.readAll().toStdString();
  EXPECT_NE(cliente.Transcripcion().find("# ventana cerrada en la espera del reparto"), std::string::npos);
}

// The seat of play 1 in the block of the n-th hand 1 of a transcript ("mano 1"),
// and the tile it played; 0 when there is none.
int SalidaDeManoUno(const std::string& t, int n, std::string* ficha = nullptr) {
  std::size_t i = 0;
  for (int k = 0; k < n; ++k) {
    i = t.find("mano 1\n", k == 0 ? 0 : i + 1);
    if (i == std::string::npos) return 0;
  }
  const std::string jugada = "  jugada 1: puesto ";
  const std::size_t j = t.find(jugada, i);
  if (j == std::string::npos) return 0;
  const std::size_t fin = t.find('\n', j);
  const std::string linea = t.substr(j + jugada.size(), fin - j - jugada.size());  // "S juega a-b"
  if (ficha) *ficha = linea.substr(linea.rfind(' ') + 1);
  return std::atoi(linea.c_str());
}

// Before the first lead of a network game, the double six in another seat's hand, the
// administrator sets "Primera mano de la partida" to "Se sale con el Seis Doble"
// through the rules window, at `momento`: "espera", while it waits for a remote leader's
// play, or "turno", at its own lead. The lead stays with its seat on every computer,
// the hand is played to its end alike on all of them, and the rule holds from the next
// game, led by the double six.
void CambiaSalidaAntesDeLaPrimera(const std::string& momento) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  std::array<Computadora, 5> equipo;
  // A remote leader's play waits long enough for the administrator to be in its wait.
  for (int s = 1; s <= 3; ++s) equipo[s].Arranca(Argumentos(s, tablero, {"--retiene-salida", "1500"}));
  equipo[4].Arranca(Argumentos(4, tablero, {"--seis-doble", QString::fromStdString(momento), "--nueva-partida"}));
  const auto acabaron = Terminan({&equipo[1], &equipo[2], &equipo[3], &equipo[4]});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_TRUE(equipo[s].Bien()) << "seat " << s << ": " << equipo[s].Transcripcion() << equipo[s].Salida();
  }
  const std::string t = equipo[4].Transcripcion();
  const std::string cambio = "# seis doble en la " + momento + ": sale el puesto ";
  const std::size_t i = t.find(cambio);
  ASSERT_NE(i, std::string::npos) << t;
  const int sale = std::atoi(t.c_str() + i + cambio.size());
  EXPECT_EQ(sale == 4, momento == "turno") << t;
  // The lead not moved, the game's rule not changed.
  EXPECT_TRUE(equipo[4].Anotado("# tras las normas: sale el puesto " + std::to_string(sale) + ", primera mano 2"))
      << t;
  const std::string admin = equipo[4].Compartida();
  ASSERT_EQ(Cuenta(admin, "mano 1\n"), 2u) << admin;
  EXPECT_EQ(SalidaDeManoUno(admin, 1), sale) << admin;
  std::string ficha;
  EXPECT_NE(SalidaDeManoUno(admin, 2, &ficha), 0);
  EXPECT_EQ(ficha, "6-6") << admin;
  EXPECT_EQ(Cuenta(admin, "fin de partida"), 1u);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(equipo[s].Compartida(), admin) << "seat " << s;
}

TEST(PartidaRed, AFirstHandRuleChangedWhileWaitingForTheFirstLeadHoldsFromTheNextGame) {
  CambiaSalidaAntesDeLaPrimera("espera");
}

TEST(PartidaRed, AFirstHandRuleChangedAtTheAdministratorsFirstLeadHoldsFromTheNextGame) {
  CambiaSalidaAntesDeLaPrimera("turno");
}

// A client opens a window over the table at the end of the first hand and keeps it
// open while the administrator replaces the game by one under other rules; it leaves
// the window at the new game's first lead. The rules that changed meanwhile were the
// administrator's, not the window's: the client keeps them and starts no game of its own.
// The three tables play at the same time.
TEST(PartidaRed, AClientsWindowOpenAcrossTheAdministratorsNewRulesKeepsThem) {
  struct Caso {
    const char* ventana;
    const char* cambio;
  };
  const std::array<Caso, 3> casos{{{"normas", "primera"}, {"normas", "fichas"}, {"personal", "puestos"}}};
  std::array<Computadora, 3> admins, clientes;
  std::array<Tablero, 3> tableros;
  for (std::size_t k = 0; k < casos.size(); ++k) {
    // No two tables share a port.
    Tablero& tablero = tableros[k];
    while (tablero.base != 0 && std::any_of(tableros.begin(), tableros.begin() + std::ptrdiff_t(k), [&](const Tablero& t) {
             return std::abs(t.base - tablero.base) < 4;
           }))
      tablero.base = prueba::PuertosLibres();
    ASSERT_NE(tablero.base, 0);
    const QStringList mesa{"--tipos", "413", "--niveles", "0,2,70"};
    admins[k].Arranca(Argumentos(4, tablero, mesa + QStringList{"--cambia-en-fin", casos[k].cambio}));
    clientes[k].Arranca(Argumentos(2, tablero, mesa + QStringList{"--ventana-en-fin", casos[k].ventana}));
  }
  // Each administrator changes its rules once its client's window is open. The wait
  // ends then, or once a computer whose window is not yet open has ended, or once none
  // has written anything for a while.
  std::array<bool, 3> abiertas{};
  std::vector<std::filesystem::path> transcripciones;
  for (std::size_t k = 0; k < casos.size(); ++k)
    for (const Computadora* o : {&admins[k], &clientes[k]})
      transcripciones.push_back(o->datos.filePath(QStringLiteral("partida.txt")).toStdString());
  const auto espera = prueba::EsperaConAvance(
      [&] {
        bool todas = true;
        for (std::size_t k = 0; k < casos.size(); ++k) {
          if (!abiertas[k] && clientes[k].Anotado("# ventana abierta")) {
            abiertas[k] = true;
            std::ofstream(admins[k].datos.filePath("cambia").toStdString()) << "\n";
          }
          if (!abiertas[k] && (admins[k].proceso.state() == QProcess::NotRunning ||
                               clientes[k].proceso.state() == QProcess::NotRunning))
            return true;
          todas = todas && abiertas[k];
        }
        return todas;
      },
      transcripciones, kSinAvanceMs, kTopePartidaMs);
  for (std::size_t k = 0; k < casos.size(); ++k)
    ASSERT_TRUE(abiertas[k]) << casos[k].ventana << " / " << casos[k].cambio << ": " << espera.motivo << "\n"
                             << clientes[k].Transcripcion() << admins[k].Transcripcion();
  for (std::size_t k = 0; k < casos.size(); ++k) {
    SCOPED_TRACE(std::string(casos[k].ventana) + " / " + casos[k].cambio);
    Computadora& admin = admins[k];
    Computadora& cliente = clientes[k];
    const auto acabaron = Terminan({&admin, &cliente});
    ASSERT_TRUE(acabaron) << acabaron.motivo;
    EXPECT_TRUE(admin.Bien()) << admin.Transcripcion() << admin.Salida();
    EXPECT_TRUE(cliente.Bien()) << cliente.Transcripcion() << cliente.Salida();
    const std::string t = admin.Transcripcion();
    const std::string nuevas = "# reglas de la nueva partida: ";
    const std::size_t i = t.find(nuevas);
    ASSERT_NE(i, std::string::npos) << t;
    const std::string reglas = t.substr(i + nuevas.size(), t.find('\n', i) - i - nuevas.size());
    EXPECT_TRUE(cliente.Anotado("# reglas tras la ventana: " + reglas)) << reglas << "\n" << cliente.Transcripcion();
    EXPECT_TRUE(cliente.Anotado("# nueva partida pedida: no")) << cliente.Transcripcion();
    // The first game's hand, then the new game, alike on both.
    EXPECT_EQ(Cuenta(admin.Compartida(), "mano 1\n"), 2u) << t;
    EXPECT_EQ(Cuenta(admin.Compartida(), "fin de partida"), 1u) << t;
    EXPECT_EQ(cliente.Compartida(), admin.Compartida());
  }
}

// The blocks of the hands of a transcript ("mano N" up to the next hand).
std::vector<std::string> Manos(const std::string& t) {
  std::vector<std::string> r;
  for (std::size_t i = t.find("mano "); i != std::string::npos;) {
    const std::size_t j = t.find("\nmano ", i);
    r.push_back(t.substr(i, j == std::string::npos ? std::string::npos : j + 1 - i));
    i = j == std::string::npos ? j : j + 1;
  }
  return r;
}

// The step from the seat of a hand's play 1 to that of play 2 (1 or 3), 0 when none.
int Paso(const std::string& mano) {
  std::array<int, 3> puesto{};
  for (int k = 1; k <= 2; ++k) {
    const std::string jugada = "  jugada " + std::to_string(k) + ": puesto ";
    const std::size_t i = mano.find(jugada);
    if (i == std::string::npos) return 0;
    puesto[std::size_t(k)] = std::atoi(mano.c_str() + i + jugada.size());
  }
  return (puesto[2] - puesto[1] + 4) % 4;
}

// The administrator changes a rule or the direction through its window's exit while a
// hand is on (the player's --cambia): every computer plays, scores and totals every hand
// alike under the rules of its deal, and ends the game alike; a direction turned holds
// from the next hand on every computer.
struct CambioEnLaMano {
  const char* cambia;
  QStringList clientes;  // every client's
  QStringList uno;       // seat 1's besides
  const char* manos;     // at most; a game whose points were lowered ends before
};

void PrintTo(const CambioEnLaMano& caso, std::ostream* os) { *os << caso.cambia; }

// Each case a test of its own: they play whole games of real processes, and so can run
// side by side, each table on its own ports.
class ReglaCambiadaEnLaMano : public ::testing::TestWithParam<CambioEnLaMano> {};

TEST_P(ReglaCambiadaEnLaMano, ARuleChangedDuringAHandHoldsFromTheNextDealOnEveryComputer) {
  const CambioEnLaMano& caso = GetParam();
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList manos{"--manos", caso.manos};
  std::array<Computadora, 5> equipo;
  for (int s = 1; s <= 3; ++s)
    equipo[s].Arranca(Argumentos(s, tablero, manos + caso.clientes + (s == 1 ? caso.uno : QStringList{})));
  equipo[4].Arranca(Argumentos(4, tablero, manos + QStringList{"--cambia", caso.cambia}));
  const auto acabaron = Terminan({&equipo[1], &equipo[2], &equipo[3], &equipo[4]});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_TRUE(equipo[s].Bien()) << "seat " << s << ": " << equipo[s].Transcripcion() << equipo[s].Salida();
  }
  const std::string t = equipo[4].Transcripcion();
  const std::size_t cambio = t.find("# cambio en la mano ");
  ASSERT_NE(cambio, std::string::npos) << t;
  const std::string admin = equipo[4].Compartida();
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(equipo[s].Compartida(), admin) << "seat " << s << "\n" << equipo[s].Transcripcion();
  }
  // A game whose points were lowered ends, alike everywhere, once a hand is played under them.
  if (std::string(caso.cambia).rfind("tantos", 0) == 0) {
    EXPECT_EQ(Cuenta(admin, "fin de partida"), 1u) << admin;
  }
  if (std::string(caso.cambia) == "sentido") {
    const int mano = std::atoi(t.c_str() + cambio + 20);
    const auto bloques = Manos(admin);
    ASSERT_LT(std::size_t(mano), bloques.size()) << admin;
    EXPECT_NE(Paso(bloques[std::size_t(mano) - 1]), 0) << admin;
    EXPECT_EQ(Paso(bloques[std::size_t(mano)]), 4 - Paso(bloques[std::size_t(mano) - 1])) << admin;
  }
}

INSTANTIATE_TEST_SUITE_P(PartidaRed, ReglaCambiadaEnLaMano,
                         ::testing::Values(CambioEnLaMano{"puntos-cola", {}, {}, "4"},
                                           CambioEnLaMano{"puntos-fin", {"--retiene-final", "800"}, {}, "4"},
                                           CambioEnLaMano{"tantos-turno", {}, {"--retiene-continuar", "2500"}, "9"},
                                           CambioEnLaMano{"tantos-fin", {}, {"--retiene-continuar", "2500"}, "9"},
                                           CambioEnLaMano{"sentido", {"--retiene-salida", "1500"}, {}, "4"}),
                         [](const ::testing::TestParamInfo<CambioEnLaMano>& i) {
                           std::string n = i.param.cambia;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// The administrator types points off their step of 5 into the rules window at a hand's
// end (--teclea), 12 by tens or 102 by units: the window puts them on the step, every
// client takes that configuration and every later one, every computer ends the game on
// the same hand, and the game files of all keep the same rules and points.
struct TantosTecleados {
  const char* tecleado;
  const char* guardados;  // as the game file's column holds them
  bool unidades;
};

void PrintTo(const TantosTecleados& caso, std::ostream* os) { *os << caso.tecleado; }

class TantosFueraDePaso : public ::testing::TestWithParam<TantosTecleados> {};

// Record 1 of a game file, empty when there is none.
std::string RegistroGeneralDe(const Computadora& computadora, const std::string& codigo) {
  std::ifstream f(computadora.datos.filePath(QString::fromStdString(codigo + ".ddt")).toStdString(),
                  std::ios::binary);
  std::string r(3730, '\0');
  if (!f.read(r.data(), std::streamsize(r.size()))) return {};
  return r;
}

TEST_P(TantosFueraDePaso, PointsTypedOffTheirStepAreTheSameOnEveryComputer) {
  const TantosTecleados& caso = GetParam();
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  QStringList comun{"--manos", "12"};
  if (caso.unidades) comun << "--unidades";
  std::array<Computadora, 5> equipo;
  for (int s = 1; s <= 3; ++s) equipo[s].Arranca(Argumentos(s, tablero, comun));
  equipo[4].Arranca(Argumentos(4, tablero, comun + QStringList{"--cambia", "tantos-fin", "--teclea", caso.tecleado}));
  // Until every computer has ended, or a client has refused a configuration: its table
  // would then wait for a computer that has ended its game, or play on with other rules.
  const std::string rehusada = "Configuración recibida no válida";
  std::array<std::string, 5> salida;
  const auto alguienRehusa = [&] {
    for (int s = 1; s <= 3; ++s)
      if (salida[s].find(rehusada) != std::string::npos) return true;
    return false;
  };
  std::vector<std::filesystem::path> transcripciones;
  for (int s = 1; s <= 4; ++s) transcripciones.push_back(equipo[s].datos.filePath("partida.txt").toStdString());
  const auto acabaron = prueba::EsperaConAvance(
      [&] {
        bool todos = true;
        for (int s = 1; s <= 4; ++s) {
          salida[s] += equipo[s].proceso.readAll().toStdString();
          todos = todos && equipo[s].proceso.state() == QProcess::NotRunning;
        }
        return todos || alguienRehusa();
      },
      transcripciones, kSinAvanceMs, kTopePartidaMs);
  for (int s = 1; s <= 4; ++s) {
    if (equipo[s].proceso.state() != QProcess::NotRunning) {
      equipo[s].proceso.kill();
      equipo[s].proceso.waitForFinished();
    }
    salida[s] += equipo[s].proceso.readAll().toStdString();
  }
  for (int s = 1; s <= 3; ++s)
    EXPECT_EQ(salida[s].find(rehusada), std::string::npos) << "seat " << s << ": " << salida[s];
  ASSERT_TRUE(acabaron && !alguienRehusa()) << acabaron.motivo;
  for (int s = 1; s <= 4; ++s)
    EXPECT_TRUE(equipo[s].Bien()) << "seat " << s << ": " << equipo[s].Transcripcion() << salida[s];

  const std::string t = equipo[4].Transcripcion();
  const std::string guardados = std::to_string(std::atoi(caso.guardados));
  EXPECT_TRUE(equipo[4].Anotado("# tantos tecleados " + std::string(caso.tecleado) + ": mostrados " + guardados +
                                ", guardados " + guardados))
      << t;
  const std::string admin = equipo[4].Compartida();
  EXPECT_EQ(Cuenta(admin, "fin de partida"), 1u) << admin;
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(equipo[s].Compartida(), admin) << "seat " << s << "\n" << equipo[s].Transcripcion();

  // The game's own columns of record 1, from the direction of play to the hand number:
  // rules, flags, points, limit, the first hand's points, tiles, state.
  const std::string linea = "# partida ";
  const std::size_t i = t.find(linea);
  ASSERT_NE(i, std::string::npos) << t;
  const std::string codigo = t.substr(i + linea.size(), 12);
  const std::string registro = RegistroGeneralDe(equipo[4], codigo);
  ASSERT_FALSE(registro.empty()) << codigo;
  EXPECT_EQ(registro.substr(177, 3), caso.guardados);
  for (int s = 1; s <= 3; ++s) {
    const std::string suyo = RegistroGeneralDe(equipo[s], codigo);
    ASSERT_FALSE(suyo.empty()) << "seat " << s << ": " << codigo;
    EXPECT_EQ(suyo.substr(152, 43), registro.substr(152, 43)) << "seat " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(PartidaRed, TantosFueraDePaso,
                         ::testing::Values(TantosTecleados{"12", "010", false}, TantosTecleados{"102", "100", true}),
                         [](const ::testing::TestParamInfo<TantosTecleados>& i) {
                           return std::string(i.param.unidades ? "Unidades" : "Decenas") + i.param.tecleado;
                         });

// Under "Tantos más la salida" the administrator renames a seat during the first
// hand: its configuration, composed before that hand ended, is held by each client
// until the next deal. Through the second hand every computer has the same limit and
// the same first scoring hand's points as the administrator.
TEST(PartidaRed, AClientsLimitIsTheAdministratorsForTheSameHand) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList comun{"--manos", "2", "--tantos-salida"};
  std::array<Computadora, 5> equipo;
  for (int s = 1; s <= 3; ++s) equipo[s].Arranca(Argumentos(s, tablero, comun));
  equipo[4].Arranca(Argumentos(4, tablero, comun + QStringList{"--cambia", "nombre"}));
  const auto acabaron = Terminan({&equipo[1], &equipo[2], &equipo[3], &equipo[4]});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_TRUE(equipo[s].Bien()) << "seat " << s << ": " << equipo[s].Transcripcion() << equipo[s].Salida();
  }
  const std::string t = equipo[4].Transcripcion();
  ASSERT_NE(t.find("# cambio en la mano 1 "), std::string::npos) << t;
  const std::string linea = "# mano 2 en juego: ";
  const std::size_t i = t.find(linea);
  ASSERT_NE(i, std::string::npos) << t;
  const std::string limite = t.substr(i, t.find('\n', i) - i);
  // The first hand's points count in the limit.
  EXPECT_EQ(limite.find("límite 200,"), std::string::npos) << limite;
  for (int s = 1; s <= 3; ++s) {
    EXPECT_TRUE(equipo[s].Anotado(limite)) << "seat " << s << ": " << limite << "\n" << equipo[s].Transcripcion();
    EXPECT_NE(equipo[s].Transcripcion().find(" 3=Levante/"), std::string::npos) << "seat " << s;
    EXPECT_EQ(equipo[s].Compartida(), equipo[4].Compartida()) << "seat " << s;
  }
}

// The administrator changes "Pareja que se anota" during the first hand; the change
// holds from the second deal on every computer. As that hand is played every
// computer's totals are the administrator's, summed again under the new rule.
TEST(PartidaRed, EveryComputersTotalsFollowAChangeOfThePairThatScoresFromItsDeal) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList comun{"--tipos", "113", "--niveles", "2,2,40", "--manos", "2", "--anota-totales"};
  Computadora admin, uno, dos;
  uno.Arranca(Argumentos(1, tablero, comun));
  dos.Arranca(Argumentos(2, tablero, comun));
  admin.Arranca(Argumentos(4, tablero, comun + QStringList{"--cambia", "pareja"}));
  const auto acabaron = Terminan({&admin, &uno, &dos});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (Computadora* o : {&admin, &uno, &dos}) EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
  const std::string t = admin.Transcripcion();
  ASSERT_NE(t.find("# cambio en la mano 1 "), std::string::npos) << t;
  // The first hand's totals, then the second's as it is played: the same points, the
  // other pair's now.
  const std::string totales = ", totales ";
  const std::size_t fin = t.find(totales, t.find("mano 1\n"));
  ASSERT_NE(fin, std::string::npos) << t;
  std::istringstream primera(t.substr(fin + totales.size()));
  int a = -1, b = -1;
  primera >> a >> b;
  ASSERT_GT(a + b, 0) << t;
  const std::string linea = "# mano 2 en juego: totales " + std::to_string(b) + " " + std::to_string(a);
  EXPECT_TRUE(admin.Anotado(linea)) << t;
  for (Computadora* o : {&uno, &dos}) {
    EXPECT_TRUE(o->Anotado(linea)) << linea << "\n" << o->Transcripcion();
    EXPECT_EQ(o->Compartida(), admin.Compartida());
  }
}

// The administrator changes "Sistema de anotación" from units to tens during the first
// hand: held for the next game. In the second hand he opens the rules window, and
// while it is open the remote person is lost and he goes on alone ("Cancelar"), which
// closes network play; then he lowers the points of the game there. Leaving the
// window, the points are in force at once, units to the game's end, and tens come with
// the next game.
TEST(PartidaRed, AScoringSystemHeldForTheNextGameWaitsForItWhenNetworkPlayClosesUnderTheRulesWindow) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "313", "--niveles", "2,2,40"};
  Computadora admin, cliente;
  cliente.Arranca(Argumentos(2, tablero, mesa));
  admin.Arranca(
      Argumentos(4, tablero, mesa + QStringList{"--cambia", "anotacion", "--responde", "Jugador desconectado=0"}));
  ASSERT_TRUE(prueba::EsperaQue(
      [&] {
        QThread::msleep(50);
        return admin.Anotado("# normas abiertas en la mano 2, anotación 1") ||
               admin.proceso.state() == QProcess::NotRunning;
      },
      90000))
      << admin.Transcripcion() << cliente.Transcripcion();
  cliente.proceso.kill();
  ASSERT_TRUE(cliente.Termina(60000));
  const auto acabaron = Terminan({&admin});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  const std::string t = admin.Transcripcion();
  EXPECT_TRUE(admin.Bien()) << t << admin.Salida();
  EXPECT_NE(t.find("# cambio en la mano 1 "), std::string::npos) << t;
  EXPECT_TRUE(admin.Anotado("# mensaje: Jugador desconectado")) << t;
  EXPECT_TRUE(admin.Anotado("# normas tras el corte: anotación 2, puntos 5, retenidas sí")) << t;
  EXPECT_EQ(t.find("# anotación cambiada"), std::string::npos) << t;
  EXPECT_TRUE(admin.Anotado("# anotación 2 al final de la mano 2")) << t;
  const std::size_t fin = t.find("fin de partida: tantos ");
  ASSERT_NE(fin, std::string::npos) << t;
  EXPECT_NE(t.find("# nueva partida: anotación 1\n", fin), std::string::npos) << t;
}

// --- Boxes and button 1 inside the connection phase ------------------------------

// What the administrator said when it could not listen on its port ("No se puede
// escuchar en el puerto N: ..."): another program took the port after the test found it
// free, which is no fault of the program's; empty when it said nothing of the kind.
std::string NoEscucha(Computadora& admin) {
  const std::string salida = admin.proceso.peek(admin.proceso.bytesAvailable()).toStdString();
  const std::size_t i = salida.find("No se puede escuchar en el puerto");
  return i == std::string::npos ? std::string() : salida.substr(i, salida.find('\n', i) - i);
}

// Whether the computer wrote a line that begins so before `ms` (each wait an idle
// machine's few seconds many times over), or ended without it.
bool EsperaLinea(const Computadora& o, const std::string& principio, int ms = 90000) {
  const auto escrita = [&] {
    const std::string t = o.Transcripcion();
    return t.rfind(principio, 0) == 0 || t.find("\n" + principio) != std::string::npos;
  };
  return prueba::EsperaQue(
      [&] {
        QThread::msleep(20);
        return escrita() || o.proceso.state() == QProcess::NotRunning;
      },
      ms) &&
         escrita();
}

// A file in the computer's data folder, which its options watch for.
void Senala(const Computadora& o, const char* nombre) {
  std::ofstream(o.datos.path().toStdString() + "/" + nombre) << "\n";
}

// The game files in the computer's data folder, by name, with their bytes.
std::map<std::string, std::string> Partidas(const Computadora& o) {
  std::map<std::string, std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(o.datos.path().toStdString())) {
    if (e.path().extension() != ".ddt") continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    r[e.path().filename().string()] = s.str();
  }
  return r;
}

// The id of the game its recovery file holds (empty: none).
std::string IdAplazada(const Computadora& o) {
  Contexto c;
  c.ajustes.RutaDatos = o.datos.path().toStdString() + "/";
  return IdPartidaRecuperacion(c);
}

void CopiaPartidas(const Computadora& de, const Computadora& a) {
  for (const auto& [nombre, bytes] : Partidas(de))
    std::ofstream(a.datos.path().toStdString() + "/" + nombre, std::ios::binary) << bytes;
}

// A table of two persons and a robot adjourns its game at a play of the first hand:
// seat 2's computer, holding its turn, is killed once the others wait for its play;
// they answer "Aceptar", find no table in the room, and end. Their recovery files
// stand at that play.
void Aplaza(Computadora& admin, Computadora& uno, Computadora& dos) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40"};
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--avisa-esperas"}));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--avisa-esperas"}));
  dos.Arranca(Argumentos(2, tablero, mesa + QStringList{"--muere-en-turno"}));
  ASSERT_TRUE(MataCuando(dos, [&](int jugada) { return EsperanJugada({&admin, &uno}, jugada, 2); }))
      << dos.Transcripcion() << admin.Transcripcion() << uno.Transcripcion();
  for (Computadora* o : {&dos, &admin, &uno}) ASSERT_TRUE(o->Termina(60000));
  for (Computadora* o : {&admin, &uno}) ASSERT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
}

// The table continues that game, and seat 2's computer has no recovery file: the
// administrator announces "Continuar partida anterior" (a new game), and while that
// box is open seat 2's computer is lost. The loss is asked about over the box, or,
// seen only as the box closes, after it and before the seating (nothing of which goes
// out to the client before the answer); either way its answer decides what the phase
// does after the box. "Aceptar": the room opens once, nothing
// is started or resumed, and the administrator's game files are as they were.
// "Cancelar": the announced new game starts once, in network play, with that seat the
// computer's, though the other client's file now agrees with the administrator's.
TEST(PartidaRed, AClientLostWhileContinuarPartidaAnteriorIsOpenIsAnsweredAfterTheBox) {
  Computadora aplazadoAdmin, aplazadoUno, aplazadoDos;
  Aplaza(aplazadoAdmin, aplazadoUno, aplazadoDos);
  if (HasFatalFailure()) return;
  // The administrator's and seat 1's files stand at the same play.
  ASSERT_FALSE(IdAplazada(aplazadoAdmin).empty());
  ASSERT_EQ(IdAplazada(aplazadoUno), IdAplazada(aplazadoAdmin));
  struct Caso {
    const char* nombre;
    bool aceptar;
    bool tarde;  // the loss is handled only as the box closes
  };
  const Caso casos[] = {
      {"Aceptar, asked over the box", true, false},
      {"Cancelar, asked over the box", false, false},
      {"Aceptar, seen as the box closes", true, true},
      {"Cancelar, seen as the box closes", false, true},
  };
  for (const Caso& k : casos) {
    const bool aceptar = k.aceptar;
    SCOPED_TRACE(k.nombre);
    const Tablero tablero;
    ASSERT_NE(tablero.base, 0);
    Computadora admin, uno, dos;
    CopiaPartidas(aplazadoAdmin, admin);
    CopiaPartidas(aplazadoUno, uno);
    const auto antes = Partidas(admin);
    const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40", "--continuar", "--manos", "1", "--sale-tras-sala"};
    const QString respuesta = aceptar ? "Jugador desconectado=1" : "Jugador desconectado=0";
    QStringList retiene{"--retiene-caja", "Continuar partida anterior", "--responde", respuesta, "--anota-envios"};
    if (k.tarde) retiene << "--corte-tras-caja";
    admin.Arranca(Argumentos(4, tablero, mesa + retiene));
    uno.Arranca(Argumentos(1, tablero, mesa));
    dos.Arranca(Argumentos(2, tablero, mesa));
    ASSERT_TRUE(EsperaLinea(admin, "# mensaje: Continuar partida anterior")) << admin.Transcripcion();
    dos.proceso.kill();
    ASSERT_TRUE(dos.Termina(60000));
    // The box is let go once the loss is seen: asked over it, or held for its close.
    ASSERT_TRUE(EsperaLinea(admin, k.tarde ? "# corte retenido: puesto 2" : "# mensaje: Jugador desconectado"))
        << admin.Transcripcion();
    Senala(admin, "suelta-caja");
    const auto acabaron = Terminan({&admin, &uno});
    ASSERT_TRUE(acabaron) << acabaron.motivo;
    const std::string t = admin.Transcripcion();
    EXPECT_TRUE(admin.Bien()) << t << admin.Salida();
    EXPECT_TRUE(uno.Bien()) << uno.Transcripcion() << uno.Salida();
    // Asked once: over the box, or after it.
    EXPECT_EQ(Cuenta(t, "# mensaje: Jugador desconectado\n"), 1u) << t;
    if (k.tarde) {
      EXPECT_GT(t.find("# mensaje: Jugador desconectado\n"), t.find("# corte tras la caja: puesto 2\n")) << t;
      EXPECT_NE(t.find("# corte tras la caja: puesto 2\n"), std::string::npos) << t;
    } else {
      EXPECT_LT(t.find("# mensaje: Jugador desconectado\n"), t.find("# caja cerrada: Continuar partida anterior\n"))
          << t;
    }
    // The seating (the configuration and the start sent) only after the answer: none
    // once it takes everybody to the room.
    const std::size_t cerrada = t.find("# caja cerrada: Continuar partida anterior\n");
    ASSERT_NE(cerrada, std::string::npos) << t;
    const std::size_t enviado = t.find("# enviado en la fase de conexión: ", cerrada);
    if (aceptar) {
      EXPECT_EQ(enviado, std::string::npos) << t;
    } else {
      EXPECT_NE(enviado, std::string::npos) << t;
      EXPECT_GT(enviado, t.find("# mensaje: Jugador desconectado\n")) << t;
    }
    if (aceptar) {
      EXPECT_EQ(Cuenta(t, "# sala de mesas\n"), 2u) << t;
      EXPECT_TRUE(admin.Anotado("# sala sin mesa: sin partida, fuera de red")) << t;
      EXPECT_EQ(t.find("# en red: "), std::string::npos) << t;
      EXPECT_EQ(t.find("# mensaje: Comienza la Partida"), std::string::npos) << t;
      EXPECT_TRUE(Partidas(admin) == antes);
      // The client, cut off while waiting for the start, goes to the room too.
      EXPECT_TRUE(uno.Anotado("# mensaje: Juego en red")) << uno.Transcripcion();
      EXPECT_TRUE(uno.Anotado("# sala sin mesa: sin partida, fuera de red")) << uno.Transcripcion();
      continue;
    }
    EXPECT_EQ(Cuenta(t, "# en red: "), 1u) << t;
    // A new game from its start, not the adjourned one at its play.
    EXPECT_NE(t.find("# en red: mano 0 jugada 0, puestos 1=Oeste/3/100/1 2=Norte/2/100/1 3=Robot E/2/40/1 "
                     "4=Sur/1/100/1\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(Cuenta(t, "# mensaje: Comienza la Partida\n"), 1u) << t;
    EXPECT_TRUE(admin.Anotado("# fin tras la mano 1")) << t;
    EXPECT_TRUE(uno.Anotado("# mensaje: Continuar partida anterior")) << uno.Transcripcion();
    EXPECT_EQ(uno.Compartida(), admin.Compartida());
  }
}

// The client's side: nobody has a recovery file, the client's own "Continuar partida
// anterior" is open when the administrator is lost, and that loss's question comes over
// it. Answered "Aceptar", the room opens once after the box and no local game starts.
TEST(PartidaRed, TheAdministratorLostWhileAClientsContinuarPartidaAnteriorIsOpenLeavesItToTheRoom) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "133", "--niveles", "2,40,40", "--continuar"};
  Computadora admin, uno;
  admin.Arranca(Argumentos(4, tablero, mesa));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--retiene-caja", "Continuar partida anterior",
                                                        "--sale-tras-sala"}));
  ASSERT_TRUE(EsperaLinea(uno, "# mensaje: Continuar partida anterior")) << uno.Transcripcion();
  admin.proceso.kill();
  ASSERT_TRUE(admin.Termina(60000));
  ASSERT_TRUE(EsperaLinea(uno, "# mensaje: Juego en red")) << uno.Transcripcion();
  Senala(uno, "suelta-caja");
  ASSERT_TRUE(uno.Termina(60000)) << uno.Transcripcion();
  const std::string t = uno.Transcripcion();
  EXPECT_TRUE(uno.Bien()) << t << uno.Salida();
  EXPECT_EQ(Cuenta(t, "# mensaje: Juego en red\n"), 1u) << t;
  EXPECT_LT(t.find("# mensaje: Juego en red\n"), t.find("# caja cerrada: Continuar partida anterior\n")) << t;
  EXPECT_EQ(Cuenta(t, "# sala de mesas\n"), 2u) << t;
  EXPECT_TRUE(uno.Anotado("# sala sin mesa: sin partida, fuera de red")) << t;
  EXPECT_EQ(t.find("# mensaje: Comienza la Partida"), std::string::npos) << t;
}

// Nobody has a recovery file, and the client's own "Continuar partida anterior" is
// open when the administrator presses button 1 and abandons the game it has just
// started: the new game's message starts that game on the client inside the box,
// where its hand is played to the end. Once the box closes the client starts nothing
// of its own: no game of the client waits for a deal, and both computers have the
// same hands and totals.
TEST(PartidaRed, ANewGameArrivingInsideAClientsContinuarPartidaAnteriorIsTheOneItPlays) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "133", "--niveles", "2,40,40", "--continuar", "--manos", "1"};
  Computadora admin, uno;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--nueva-al-archivo"}));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--retiene-caja", "Continuar partida anterior",
                                                        "--avisa-esperas"}));
  ASSERT_TRUE(EsperaLinea(uno, "# caja abierta: Continuar partida anterior")) << uno.Transcripcion();
  // Pressed in the administrator's game, once its phase is over.
  ASSERT_TRUE(EsperaLinea(admin, "# en red: ")) << admin.Transcripcion();
  Senala(admin, "nueva");
  ASSERT_TRUE(EsperaLinea(uno, "# fin tras la mano 1")) << uno.Transcripcion() << admin.Transcripcion();
  Senala(uno, "suelta-caja");
  // Ended, or waiting after its box for a deal that nobody will send.
  const auto esperaReparto = [&] {
    const std::string t = uno.Transcripcion();
    const std::size_t cerrada = t.find("# caja cerrada: Continuar partida anterior\n");
    return cerrada != std::string::npos && t.find("# espera el reparto", cerrada) != std::string::npos;
  };
  EXPECT_TRUE(prueba::EsperaQue(
      [&] {
        QThread::msleep(50);
        return uno.proceso.state() == QProcess::NotRunning || esperaReparto();
      },
      300000));
  EXPECT_FALSE(esperaReparto()) << uno.Transcripcion();
  for (Computadora* o : {&uno, &admin}) ASSERT_TRUE(o->Termina(60000)) << o->Transcripcion();
  for (Computadora* o : {&admin, &uno}) EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
  const std::string a = admin.Transcripcion();
  const std::string t = uno.Transcripcion();
  ASSERT_NE(a.find("# tras el botón 1: "), std::string::npos) << a;
  // The administrator's game was played inside the box, once.
  const std::size_t fin = t.find("# fin tras la mano 1\n");
  EXPECT_LT(fin, t.find("# caja cerrada: Continuar partida anterior\n")) << t;
  EXPECT_EQ(Cuenta(t, "# fin tras la mano 1\n"), 1u) << t;
  EXPECT_EQ(Cuenta(a, "# fin tras la mano 1\n"), 1u) << a;
  EXPECT_NE(uno.Compartida().find("mano 1\n"), std::string::npos) << t;
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
}

// Button 1 pressed during the connection phase, with a local game on the table, by the
// administrator (seat 1 connected, seat 2 still awaited) or by the client of seat 1
// (waiting for the start). "Aceptar" ends network play first: the other side is asked
// as for a lost connection, the administrator's table leaves the room, and only once
// the phase has unwound does the local game start. "Cancelar" leaves the phase running:
// seat 2 comes and the network game starts.
TEST(PartidaRed, ButtonOneDuringTheConnectionPhaseEndsNetworkPlayBeforeItsLocalGame) {
  struct Caso {
    const char* nombre;
    bool administrador;  // who presses
    bool aceptar;
  };
  const Caso casos[] = {
      {"administrator, Aceptar", true, true},
      {"administrator, Cancelar", true, false},
      {"client, Aceptar", false, true},
      {"client, Cancelar", false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40", "--manos", "1", "--sale-tras-sala"};
    QStringList pulsa{"--nueva-al-archivo", "--partida-previa"};
    if (!k.aceptar) pulsa += QStringList{"--responde", "Abandonar la partida actual=0"};
    // Seat 1 has connected and answered: the administrator waits for seat 2, the client
    // for the start. An administrator that could not listen on the ports found free
    // starts the two computers again on others; three times, and the row fails saying so.
    std::optional<Tablero> mesaRed;
    std::optional<Computadora> a, u;
    for (int intento = 1;; ++intento) {
      for (auto* o : {&a, &u}) {
        if (!*o) continue;
        (*o)->proceso.kill();
        (*o)->proceso.waitForFinished(5000);
        o->reset();
      }
      mesaRed.emplace();
      ASSERT_NE(mesaRed->base, 0);
      a.emplace();
      u.emplace();
      a->Arranca(Argumentos(4, *mesaRed, mesa + (k.administrador ? pulsa : QStringList{})));
      u->Arranca(Argumentos(1, *mesaRed, mesa + (k.administrador ? QStringList{} : pulsa)));
      std::string noEscucha;
      prueba::EsperaQue(
          [&] {
            QThread::msleep(20);
            noEscucha = NoEscucha(*a);
            return !noEscucha.empty() || u->Transcripcion().find("\n# panel: Juego en red") != std::string::npos ||
                   u->proceso.state() == QProcess::NotRunning;
          },
          90000);
      if (noEscucha.empty()) {
        ASSERT_TRUE(EsperaLinea(*u, "# panel: Juego en red", 0)) << u->Transcripcion() << a->Transcripcion();
        break;
      }
      ASSERT_LT(intento, 3) << "the administrator could not listen, on three bases of ports: " << noEscucha;
    }
    const Tablero& tablero = *mesaRed;
    Computadora &admin = *a, &uno = *u, dos;
    Computadora& pulsador = k.administrador ? admin : uno;
    Computadora& otro = k.administrador ? uno : admin;
    Senala(pulsador, "nueva");
    ASSERT_TRUE(EsperaLinea(pulsador, "# tras el botón 1: ")) << pulsador.Transcripcion();
    ASSERT_TRUE(pulsador.Anotado(k.aceptar ? "# tras el botón 1: fase de conexión terminada, red no"
                                           : "# tras el botón 1: fase de conexión en curso, red no"))
        << pulsador.Transcripcion();
    if (k.aceptar) {
      // Once the phase has unwound: nothing else would end this computer.
      ASSERT_TRUE(EsperaLinea(pulsador, "# mensaje: Comienza la Partida")) << pulsador.Transcripcion();
    } else {
      dos.Arranca(Argumentos(2, tablero, mesa));
    }
    const auto acabaron = k.aceptar ? Terminan({&admin, &uno}) : Terminan({&admin, &uno, &dos});
    ASSERT_TRUE(acabaron) << acabaron.motivo;
    for (Computadora* o : {&admin, &uno}) EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
    const std::string t = pulsador.Transcripcion();
    const std::size_t boton = t.find("# botón 1\n");
    const std::size_t tras = t.find("# tras el botón 1: ");
    ASSERT_NE(boton, std::string::npos) << t;
    ASSERT_NE(tras, std::string::npos) << t;
    const std::string abandonar = "# mensaje: Abandonar la partida actual\n";
    EXPECT_EQ(t.find(abandonar, boton), t.find(abandonar)) << t;
    EXPECT_LT(t.find(abandonar), tras) << t;
    if (k.aceptar) {
      // Kept or not in the press; the new game only after it.
      const std::size_t guardar = t.find("# mensaje: Guardar los datos de la partida\n");
      EXPECT_LT(guardar, tras) << t;
      EXPECT_GT(guardar, boton) << t;
      const std::size_t comienza = t.find("# mensaje: Comienza la Partida\n");
      ASSERT_NE(comienza, std::string::npos) << t;
      EXPECT_GT(comienza, tras) << t;
      EXPECT_NE(t.find("# fin tras la mano 1\n", comienza), std::string::npos) << t;
      EXPECT_EQ(t.find("# en red: "), std::string::npos) << t;
      // The other side, asked as for a lost connection, goes to the room.
      const std::string o = otro.Transcripcion();
      const std::size_t pregunta =
          o.find(k.administrador ? "# mensaje: Juego en red\n" : "# mensaje: Jugador desconectado\n");
      ASSERT_NE(pregunta, std::string::npos) << o;
      EXPECT_NE(o.find("# sala sin mesa: sin partida, fuera de red\n", pregunta), std::string::npos) << o;
      // The administrator's table has left the room: in the press, or before the room opened.
      const std::string a = admin.Transcripcion();
      const std::size_t retirada = a.find("# mesa retirada de la sala\n");
      EXPECT_EQ(Cuenta(a, "# mesa retirada de la sala\n"), 1u) << a;
      if (k.administrador) {
        EXPECT_GT(retirada, boton) << a;
        EXPECT_LT(retirada, tras) << a;
      } else {
        EXPECT_LT(retirada, a.find("# sala sin mesa")) << a;
      }
      continue;
    }
    EXPECT_EQ(t.find("# mensaje: Guardar los datos de la partida"), std::string::npos) << t;
    EXPECT_NE(t.find("# en red: mano 1 ", tras), std::string::npos) << t;
    for (Computadora* o : {&admin, &uno, &dos}) EXPECT_TRUE(o->Anotado("# fin tras la mano 1")) << o->Transcripcion();
    EXPECT_EQ(otro.Compartida(), pulsador.Compartida());
    EXPECT_EQ(dos.Compartida(), pulsador.Compartida());
  }
}

// In network play the administrator answers "Abandonar la partida actual" just as seat
// 2's computer is lost: the loss is first seen while the new-game message goes out, and
// answered "Aceptar". The room hands the same table over again, the lost computer
// comes back continuing, and no computer resumes the game abandoned: every recovery
// file of it that stood for the table is gone, and a new game is announced.
TEST(PartidaRed, ASeatLostAsTheNewGameIsSentNeverBringsBackTheGameAbandoned) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "113", "--niveles", "2,2,40", "--reconecta", "--manos", "1"};
  Computadora admin, uno, dos;
  admin.Arranca(Argumentos(4, tablero, mesa + QStringList{"--avisa-esperas", "--nueva-al-archivo", "--congela-caja",
                                                          "Abandonar la partida actual"}));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--avisa-esperas"}));
  dos.Arranca(Argumentos(2, tablero, mesa + QStringList{"--muere-en-turno"}));
  // Seat 2 holds its turn, the others wait for its play; then button 1, whose box holds
  // the administrator, nothing running, while seat 2's computer is killed.
  int jugada = 0;
  ASSERT_TRUE(prueba::EsperaQue(
      [&] {
        QThread::msleep(50);
        const std::string t = dos.Transcripcion();
        const std::size_t i = t.find("# muere en la jugada ");
        if (i == std::string::npos || t.find('\n', i) == std::string::npos) return false;
        jugada = std::atoi(t.c_str() + i + 21);
        return EsperanJugada({&admin, &uno}, jugada, 2);
      },
      90000))
      << dos.Transcripcion() << admin.Transcripcion() << uno.Transcripcion();
  Senala(admin, "nueva");
  ASSERT_TRUE(EsperaLinea(admin, "# mensaje: Abandonar la partida actual")) << admin.Transcripcion();
  dos.proceso.kill();
  ASSERT_TRUE(dos.Termina(60000));
  Senala(admin, "suelta-caja");
  dos.Arranca(Argumentos(2, tablero, mesa + QStringList{"--continuar"}));
  const auto acabaron = Terminan({&admin, &uno, &dos});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (Computadora* o : {&admin, &uno, &dos}) EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
  const std::string a = admin.Transcripcion();
  const std::size_t corte = a.find("# mensaje: Jugador desconectado\n");
  ASSERT_NE(corte, std::string::npos) << a;
  EXPECT_NE(a.find("# sala de mesas\n", corte), std::string::npos) << a;
  const std::string abandonada = "# en red: mano 1 jugada " + std::to_string(jugada) + ",";
  for (Computadora* o : {&admin, &uno, &dos}) {
    const std::string t = o->Transcripcion();
    // The second hand-over announces a new game, played through its first hand.
    const std::size_t nueva = t.find("# mensaje: Continuar partida anterior\n");
    ASSERT_NE(nueva, std::string::npos) << t;
    EXPECT_EQ(t.find(abandonada, nueva), std::string::npos) << t;
    EXPECT_NE(t.find("# fin tras la mano 1\n", nueva), std::string::npos) << t;
  }
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
  EXPECT_EQ(dos.Compartida(), admin.Compartida());
}

// --- The chat window of a line that came during the connection phase ------------

// The transcript's first line that begins so, without its end of line (empty: none).
std::string Linea(const Computadora& o, const std::string& principio) {
  const std::string t = o.Transcripcion();
  std::size_t i = t.rfind(principio, 0) == 0 ? 0 : t.find("\n" + principio);
  if (i == std::string::npos) return {};
  if (t[i] == '\n') ++i;
  return t.substr(i, t.find('\n', i) - i);
}

// Seat 1's computer sends a chat line once connected, while the administrator still
// waits for seat 2: both have it during their connection phase (seat 1 by the relay).
// Its window is held open on the administrator or on seat 1, as a person reading it
// would. It opens on a table that shows the game's hand, and while it stays open every
// other computer of the table shows the hand and goes on to wait for a play. Let go,
// the hand is played to its end alike on every computer. `aplazados` (the
// administrator, seat 1, seat 2): the computers whose files each starts from, the
// table continuing their adjourned game; none for a new game.
void ChatRetenidoTrasLaFase(bool administrador, const std::array<const Computadora*, 3>* aplazados) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  Computadora admin, uno, dos;
  QStringList mesa{"--tipos", "113", "--niveles", "2,2,40", "--manos", "1", "--avisa-esperas"};
  std::string mano = "1";
  if (aplazados) {
    mesa << "--continuar";
    const std::array<Computadora*, 3> computadoras{&admin, &uno, &dos};
    for (std::size_t i = 0; i < 3; ++i) CopiaPartidas(*(*aplazados)[i], *computadoras[i]);
    mano = std::to_string(std::atoi(IdAplazada(admin).substr(12, 3).c_str()));
  }
  const QStringList retener{"--retiene-chat"};
  Computadora& retiene = administrador ? admin : uno;
  admin.Arranca(Argumentos(4, tablero, mesa + (administrador ? retener : QStringList{})));
  uno.Arranca(Argumentos(1, tablero,
                         mesa + QStringList{"--chat-en-fase", "Hola desde la fase"} +
                             (administrador ? QStringList{} : retener)));
  // Its line back from the administrator, seat 2 not there yet.
  ASSERT_TRUE(EsperaLinea(uno, "# chat 1: Oeste: Hola desde la fase")) << uno.Transcripcion() << admin.Transcripcion();
  dos.Arranca(Argumentos(2, tablero, mesa));
  ASSERT_TRUE(EsperaLinea(retiene, "# chat retenido: ")) << retiene.Transcripcion();
  // The hand on its table: the new game's first, dealt, or the adjourned game's.
  const std::string abierto = Linea(retiene, "# chat retenido: ");
  const std::string fichas = ", fichas ";
  ASSERT_EQ(abierto.rfind("# chat retenido: mano " + mano + " jugada ", 0), 0u) << retiene.Transcripcion();
  const int enMano = std::atoi(abierto.c_str() + abierto.find(fichas) + fichas.size());
  if (aplazados) {
    EXPECT_GT(enMano, 0) << abierto;
  } else {
    EXPECT_EQ(enMano, 7) << abierto;
  }
  // Meanwhile each other client shows the hand and waits for a play.
  for (Computadora* o : {&uno, &dos}) {
    if (o == &retiene) continue;
    EXPECT_TRUE(EsperaLinea(*o, "# espera la jugada ")) << o->Transcripcion() << admin.Transcripcion();
    if (aplazados) {
      EXPECT_FALSE(Linea(*o, "# en red: mano " + mano + " jugada ").empty()) << o->Transcripcion();
    }
  }
  EXPECT_FALSE(retiene.Anotado("# chat soltado")) << retiene.Transcripcion();
  Senala(retiene, "suelta-chat");
  const auto acabaron = Terminan({&admin, &uno, &dos});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  for (Computadora* o : {&admin, &uno, &dos}) {
    EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
    EXPECT_TRUE(o->Anotado("# fin tras la mano " + mano)) << o->Transcripcion();
  }
  EXPECT_TRUE(retiene.Anotado("# chat soltado")) << retiene.Transcripcion();
  // Each had the line once, the administrator's window and seat 1's opened for it once.
  for (Computadora* o : {&admin, &uno}) {
    EXPECT_TRUE(o->Anotado("# chat 1: Oeste: Hola desde la fase")) << o->Transcripcion();
    EXPECT_EQ(Cuenta(o->Transcripcion(), "# chat retenido: ") + Cuenta(o->Transcripcion(), "# chat abierto sin enviar"),
              1u)
        << o->Transcripcion();
  }
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
  EXPECT_EQ(dos.Compartida(), admin.Compartida());
}

// A new game: the window held open on the administrator opens once it has dealt and
// sent the first hand, and each client shows that hand meanwhile; held open on a
// client, it opens once that client shows the hand, and the other client shows it too.
TEST(PartidaRed, AChatWindowHeldOpenAfterTheConnectionPhaseHoldsNoComputersStart) {
  for (const bool administrador : {true, false}) {
    SCOPED_TRACE(administrador ? "held on the administrator" : "held on seat 1");
    ChatRetenidoTrasLaFase(administrador, nullptr);
    if (HasFatalFailure()) return;
  }
}

// A resumed game: the window opens once the start (022) has gone out and the game is
// loaded, as before; held open on the administrator or on seat 1, each other client
// resumes its table at the adjourned play meanwhile.
TEST(PartidaRed, AChatWindowHeldOpenAfterTheConnectionPhaseHoldsNoComputersResume) {
  Computadora aplazadoAdmin, aplazadoUno, aplazadoDos;
  Aplaza(aplazadoAdmin, aplazadoUno, aplazadoDos);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(IdAplazada(aplazadoAdmin).empty());
  ASSERT_EQ(IdAplazada(aplazadoUno), IdAplazada(aplazadoAdmin));
  ASSERT_EQ(IdAplazada(aplazadoDos), IdAplazada(aplazadoAdmin));
  const std::array<const Computadora*, 3> aplazados{&aplazadoAdmin, &aplazadoUno, &aplazadoDos};
  for (const bool administrador : {true, false}) {
    SCOPED_TRACE(administrador ? "held on the administrator" : "held on seat 1");
    ChatRetenidoTrasLaFase(administrador, &aplazados);
    if (HasFatalFailure()) return;
  }
}

// Nobody has a recovery file, and seat 1's own "Continuar partida anterior" is open
// when the administrator presses button 1: the new game is played on seat 1 inside the
// box. Once that game's first play is on the table the administrator sends a chat
// line, and seat 1's window opens for it during that game, not at its end or the box's.
TEST(PartidaRed, ALineArrivingDuringTheGameAClientPlaysInsideItsBoxOpensItsWindowInThatGame) {
  const Tablero tablero;
  ASSERT_NE(tablero.base, 0);
  const QStringList mesa{"--tipos", "133", "--niveles", "2,40,40", "--continuar", "--manos", "1"};
  Computadora admin, uno;
  admin.Arranca(Argumentos(
      4, tablero, mesa + QStringList{"--nueva-al-archivo", "--chat", "Hola en la nueva", "--chat-tras-nueva"}));
  uno.Arranca(Argumentos(1, tablero, mesa + QStringList{"--retiene-caja", "Continuar partida anterior"}));
  ASSERT_TRUE(EsperaLinea(uno, "# caja abierta: Continuar partida anterior")) << uno.Transcripcion();
  ASSERT_TRUE(EsperaLinea(admin, "# en red: ")) << admin.Transcripcion();
  Senala(admin, "nueva");
  ASSERT_TRUE(EsperaLinea(uno, "# fin tras la mano 1")) << uno.Transcripcion() << admin.Transcripcion();
  Senala(uno, "suelta-caja");
  for (Computadora* o : {&uno, &admin}) ASSERT_TRUE(o->Termina(60000)) << o->Transcripcion();
  for (Computadora* o : {&admin, &uno}) EXPECT_TRUE(o->Bien()) << o->Transcripcion() << o->Salida();
  const std::string a = admin.Transcripcion();
  const std::string t = uno.Transcripcion();
  ASSERT_NE(a.find("# chat en la jugada "), std::string::npos) << a;
  EXPECT_GT(a.find("# chat en la jugada "), a.find("# botón 1\n")) << a;
  EXPECT_TRUE(uno.Anotado("# chat 1: Sur: Hola en la nueva")) << t;
  const std::size_t abierto = t.find("# chat abierto sin enviar\n");
  ASSERT_NE(abierto, std::string::npos) << t;
  EXPECT_EQ(Cuenta(t, "# chat abierto sin enviar\n"), 1u) << t;
  EXPECT_LT(abierto, t.find("# fin tras la mano 1\n")) << t;
  EXPECT_LT(abierto, t.find("# caja cerrada: Continuar partida anterior\n")) << t;
  EXPECT_EQ(uno.Compartida(), admin.Compartida());
}

// --- Leaving at the game's end ---------------------------------------------------

// With no folder shared by the table, the administrator's game ends while the client is
// still in its last hand's box, held there 6 s as a client starved on a busy machine may
// be: the administrator stays until the client has said that its game is over, and the
// client ends its game as the administrator did, its connection never lost.
TEST(PartidaRed, WithNoSharedFolderTheAdministratorStaysForAClientStillInItsLastBox) {
  const int base = prueba::PuertosLibres();
  ASSERT_NE(base, 0);
  const QStringList mesa{"--tipos", "313", "--niveles", "2,2,40", "--manos", "1", "--puertos", QString::number(base)};
  Computadora admin, cliente;
  admin.Arranca(QStringList{"--rol", "administrador"} + mesa);
  cliente.Arranca(QStringList{"--rol", "cliente", "--puesto", "2", "--retiene-caja", "Final de este juego"} + mesa);
  ASSERT_TRUE(EsperaLinea(cliente, "# caja abierta: Final de este juego"))
      << cliente.Transcripcion() << admin.Transcripcion();
  ASSERT_TRUE(EsperaLinea(admin, "# fin tras la mano 1")) << admin.Transcripcion();
  QThread::msleep(6000);
  Senala(cliente, "suelta-caja");
  const auto acabaron = Terminan({&admin, &cliente});
  ASSERT_TRUE(acabaron) << acabaron.motivo;
  const std::string t = cliente.Transcripcion();
  EXPECT_TRUE(admin.Bien()) << admin.Transcripcion() << admin.Salida();
  EXPECT_TRUE(cliente.Bien()) << t << cliente.Salida();
  // Its game over before the connection was: the administrator's going is asked about after it.
  const std::size_t fin = t.find("# fin tras la mano 1\n");
  ASSERT_NE(fin, std::string::npos) << t;
  EXPECT_EQ(t.find("# fuera de red"), std::string::npos) << t;
  const std::size_t corte = t.find("# mensaje: Juego en red\n");
  EXPECT_TRUE(corte == std::string::npos || corte > fin) << t;
  EXPECT_EQ(cliente.Compartida(), admin.Compartida());
}

#endif

}  // namespace
}  // namespace tarvelo
