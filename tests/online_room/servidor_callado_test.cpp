// A room server that stops answering (its process stopped, as a hung server
// is): every operation of the room, a press or a tick or the opening, waits
// for it at most once, and while a transfer waits the window lives: the
// program's timers fire, the window repaints, the pointer shows the wait, a
// press is dropped, a tick waits for the operation, and the program ending
// gives the transfer up.
#include "conectar_apoyo.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <signal.h>

#include <atomic>

// Every transfer the program makes, counted on its way to the transfer library.
static std::atomic<int> transferenciasHechas{0};

extern "C" int curl_multi_add_handle(void* multi, void* easy) {
  ++transferenciasHechas;
  using Agrega = int (*)(void*, void*);
  static const auto real = reinterpret_cast<Agrega>(dlsym(RTLD_NEXT, "curl_multi_add_handle"));
  return real ? real(multi, easy) : 1;
}

namespace tarvelo::prueba {
namespace {

// The servers' process stopped while it lives: connections are taken by the
// system and never answered.
class Parados {
 public:
  explicit Parados(const ServidoresSala& sv) : sv_(sv), pid_(pid_t(sv.Pid())) {
    sv_.Olvida();
    // No process id (servers gone) would signal this program's own group.
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
  }
  ~Parados() { Sigue(0); }
  Parados(const Parados&) = delete;
  Parados& operator=(const Parados&) = delete;
  // The servers go on, and take the `lecturas` reads sent to them meanwhile
  // (which no client waits for any more) before a later test's.
  void Sigue(int lecturas) {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);
    pid_ = 0;
    EsperaCondicion([&] { return int(sv_.Peticiones().size()) >= lecturas; }, 10000);
  }

 private:
  const ServidoresSala& sv_;
  pid_t pid_;
};

struct CasoCallado {
  const char* nombre;
  // Where the operation starts: 0 a new window, 1 its access panel, 2 in the room.
  int donde;
  std::function<void(Conectar&)> opera;
  // Transfers made, and so time limits waited at most.
  int transferencias;
  // The box it shows.
  const char* caja;
};

void PrintTo(const CasoCallado& caso, std::ostream* os) { *os << caso.nombre; }

// Each test stops its servers, and gives up requests they take once they go
// on: it has servers and a room of its own, so that none of that (nor servers
// a failing test left stopped) reaches the next test.
struct Callado : SalaVentana, ::testing::WithParamInterface<CasoCallado> {
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}
  void SetUp() override {
    servidores = new ServidoresSala;
    SalaVentana::SetUp();
  }
  void TearDown() override {
    SalaVentana::TearDown();
    delete servidores;
    servidores = nullptr;
  }
};

// Short limits for the test; the program's own are 8 s to connect and 20 s in all.
constexpr LimitesTiempo LimitesPrueba{1000, 1500};

TEST_P(Callado, EachOperationWaitsForTheServerAtMostOnce) {
  const CasoCallado& caso = GetParam();
  Conectar& w = caso.donde == 0 ? Nueva() : caso.donde == 1 ? Abierta() : Dentro();
  w.Tim_Conectar->stop();
  if (caso.donde == 1) {
    w.Txt_Usuario->setText(QStringLiteral("Ana123456"));
    w.Txt_Palabra->setText(QStringLiteral("clave1234"));
  }
  w.EsperaVersion = 1000;
  s.Limites = LimitesPrueba;
  c.headless->OlvidaLlamadas();
  Parados parados(*servidores);
  const int antes = transferenciasHechas;
  QElapsedTimer reloj;
  reloj.start();
  caso.opera(w);
  const qint64 ms = reloj.elapsed();
  parados.Sigue(transferenciasHechas - antes);
  EXPECT_EQ(transferenciasHechas - antes, caso.transferencias) << ms << " ms";
  // Each of them its limit at most, with room for a busy machine; nothing else waits.
  EXPECT_LT(ms, caso.transferencias * LimitesPrueba.TotalMs + 3000);
  // Its one box: the reads no longer tried tell nothing of their own.
  EXPECT_EQ(Titulos(), std::vector<std::string>{caso.caja});
}

INSTANTIATE_TEST_SUITE_P(
    Operaciones, Callado,
    ::testing::Values(
        // The version check's own shorter limit, then the notices' whole one.
        CasoCallado{"apertura", 0, [](Conectar& w) { EXPECT_FALSE(w.Abre()); }, 2, "Error de conexión en LEFG"},
        CasoCallado{"identificacion", 1, [](Conectar& w) { w.PulsaPulsador(83); }, 1, "Error de datos FLF4"},
        CasoCallado{"tick", 2, [](Conectar& w) { w.TickConectar(); }, 1, "Error de datos FLF8"},
        CasoCallado{"chat", 2,
                    [](Conectar& w) {
                      w.Txt_ChatEnv->setPlainText(QStringLiteral("Hola"));
                      w.PulsaPulsador(85);
                    },
                    1, "Error de datos FLF3"},
        CasoCallado{"salida", 2, [](Conectar& w) { w.PulsaSalir(); }, 1, "Error de datos FLF8"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// One box for the tick that meets the stopped server (the reads it no longer
// tries tell nothing of their own), none at the next ones until a read works.
TEST_F(Callado, TheNextTickAsksAgain) {
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  s.Limites = LimitesPrueba;
  Parados parados(*servidores);
  c.headless->OlvidaLlamadas();
  for (int tick = 1; tick <= 2; ++tick) {
    const int antes = transferenciasHechas;
    w.TickConectar();
    EXPECT_EQ(transferenciasHechas - antes, 1) << "tick " << tick;
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF8"}) << "tick " << tick;
  }
  parados.Sigue(2);
  // Once the server answers, the tick reads it again.
  c.headless->OlvidaLlamadas();
  servidores->Olvida();
  w.TickConectar();
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERLog"), 1);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_FALSE(w.Cerrada());
}

// A press whose transfer runs out its limit, with the timer firing during it:
// the tick it put off does not ask the silent server again at the press's end
// (another whole limit before its own box); the timer's next tick does.
TEST_F(Callado, AFailedPressLeavesItsPutOffTickToTheTimersNextOne) {
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  s.Limites = LimitesPrueba;
  // The timer fires behind the press's box, and next a second after it.
  bool aplazadoEnLaCaja = false;
  c.headless->AlMostrarMensaje = [&](Contexto&, const std::string& titulo, const std::string&) {
    if (titulo != "Error de datos FLF3") return;
    w.PulsoReloj();
    aplazadoEnLaCaja = w.TickAplazado();
    w.Tim_Conectar->start(1000);
  };
  // The transfers made when the timer next fires after the press.
  struct AlDisparar : QObject {
    bool activo = false;
    int transferencias = -1;
    bool eventFilter(QObject*, QEvent* e) override {
      if (activo && e->type() == QEvent::Timer && transferencias < 0) transferencias = transferenciasHechas;
      return false;
    }
  } alDisparar;
  w.Tim_Conectar->installEventFilter(&alDisparar);
  Parados parados(*servidores);
  c.headless->OlvidaLlamadas();
  const int antes = transferenciasHechas;
  w.Txt_ChatEnv->setPlainText(QStringLiteral("Hola"));
  w.PulsaPulsador(85);
  EXPECT_TRUE(aplazadoEnLaCaja);
  EXPECT_FALSE(w.TickAplazado());
  const int alAcabar = transferenciasHechas;
  EXPECT_EQ(alAcabar - antes, 1);
  alDisparar.activo = true;
  ASSERT_TRUE(EsperaCondicion([&] { return alDisparar.transferencias >= 0; }));
  EXPECT_EQ(alDisparar.transferencias, alAcabar);
  // That tick asks again, once.
  EXPECT_TRUE(EsperaCondicion([&] { return Titulos().size() >= 2; }));
  w.Tim_Conectar->stop();
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF3", "Error de datos FLF8"}));
  w.Tim_Conectar->removeEventFilter(&alDisparar);
}

// A transfer that waits long (a chat line sent while the server is stopped
// for a moment): a timer fires inside it, the window repaints and shows the
// wait pointer, a press of the exit button is held for after it, and the refresh
// timer's tick waits for the press to end. Then the server answers late and
// the line goes out. Each step is taken from inside the wait once the one
// before it has shown, and the server answers once the tick has been put
// off: a machine too busy to run the events for a while delays the steps
// without changing them.
TEST_F(Callado, TheWindowLivesWhileATransferWaits) {
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  // Limits the old blocking reads would run out, the window dead meanwhile.
  s.Limites = {20000, 20000};
  bool enPulsacion = false;
  struct Pintados : QObject {
    Conectar& w;
    bool& durante;
    int n = 0;
    Pintados(Conectar& v, bool& d) : w(v), durante(d) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* parte = qobject_cast<QWidget*>(o);
      n += durante && e->type() == QEvent::Paint && parte && (parte == &w || w.isAncestorOf(parte));
      return false;
    }
  } pintados(w, enPulsacion);
  qApp->installEventFilter(&pintados);
  Parados parados(*servidores);
  bool disparado = false, puntero = false, aplazado = false;
  int paso = 0;
  QTimer pasos;
  pasos.setInterval(10);
  QObject::connect(&pasos, &QTimer::timeout, &w, [&] {
    if (paso == 0) {
      disparado = enPulsacion;
      puntero = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
      w.update();
      QTest::mouseClick(w.Pic_BotSalir, Qt::LeftButton, {}, QPoint(5, 5));
      w.Tim_Conectar->start(1);
      paso = 1;
    } else if (paso == 1 && w.TickAplazado()) {
      aplazado = enPulsacion;
      w.Tim_Conectar->stop();
      parados.Sigue(0);
      paso = 2;
      pasos.stop();
    }
  });
  registro.clear();
  c.headless->OlvidaLlamadas();
  w.Txt_ChatEnv->setPlainText(QStringLiteral("Hola"));
  pasos.start();
  enPulsacion = true;
  w.PulsaPulsador(85);
  enPulsacion = false;
  pasos.stop();
  qApp->removeEventFilter(&pintados);
  EXPECT_TRUE(disparado);
  EXPECT_TRUE(puntero);
  EXPECT_GT(pintados.n, 0);
  EXPECT_TRUE(aplazado);
  // Only the press's own read of the stamps: no tick ran inside it.
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERLog"), 1);
  EXPECT_EQ(std::count(registro.begin(), registro.end(), "toca 9"), 0);
  EXPECT_FALSE(w.Cerrada());
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_NE(servidores->Toma("ERCha")->find("Hola"), std::string::npos);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The program ending while a transfer waits gives it up at once: no box, no
// other transfer, and the tick closes the window.
TEST_F(Callado, TheProgramEndingGivesTheTransferUp) {
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  s.Limites = {6000, 6000};
  Parados parados(*servidores);
  QTimer::singleShot(200, &w, [&] { c.flujo.SalirPrograma = true; });
  c.headless->OlvidaLlamadas();
  const int antes = transferenciasHechas;
  QElapsedTimer reloj;
  reloj.start();
  w.TickConectar();
  EXPECT_LT(reloj.elapsed(), 3000);
  EXPECT_EQ(transferenciasHechas - antes, 1);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_TRUE(w.Cerrada());
  parados.Sigue(1);
}

// The pause between two attempts at a read lets the program's events run
// (the kit's own pause of the same length).
class KitPausas final : public KitInterpuesto {
 public:
  using KitInterpuesto::KitInterpuesto;
  void PausaDejandoEventos(std::int16_t unidades) override {
    ConEventos.push_back(unidades);
    base_.Pausa(unidades);
  }
  std::vector<int> ConEventos;
};

TEST_F(Callado, ThePausesBetweenAttemptsLetEventsRun) {
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  KitPausas kit(c);
  servidores->Interruptor("web_ERLog", "500 3");
  w.TickConectar();
  EXPECT_EQ(kit.ConEventos, (std::vector<int>{250, 250}));
  ASSERT_FALSE(Titulos().empty());
  EXPECT_EQ(Titulos().front(), "Error de datos FLF8");
}

}  // namespace
}  // namespace tarvelo::prueba
