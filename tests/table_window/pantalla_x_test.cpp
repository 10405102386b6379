// The helper that drives the program on its X screen, against windows that come and go
// as the program's splash and boxes do while a test polls for what is on show; the
// tests' start of a program they need, against a start the system refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// After gtest and Qt: Xlib's macros would break them.
#include "programa_x.h"

namespace tarvelo::prueba {
namespace {

// Another client maps fifty windows and destroys them, over and over as fast as it can,
// while the helper lists the windows on show: windows go between the listing of the
// root's children and the questions about them. Such a window is not on show, one that
// stays is on show in every listing, and the test program lives on.
TEST(PantallaX, AWindowGoneWhileTheWindowsAreListedIsNotOnShow) {
  ProgramaEnX p;
  std::string motivo;
  bool omitir = false;
  if (!p.AbrePantalla(motivo, omitir)) {
    if (omitir) TARVELO_FALTA_HERRAMIENTA(motivo);
    FAIL() << motivo;
  }
  using Mapea = int (*)(Display*, Window);
  const auto mapea = reinterpret_cast<Mapea>(dlsym(p.x.x11, "XMapWindow"));
  ASSERT_NE(mapea, nullptr);
  const Window queda = p.x.CreaVentana(p.d, p.x.Raiz(p.d), 10, 20, 200, 100, 0, 0, 0);
  mapea(p.d, queda);
  p.x.Sincroniza(p.d, False);

  const QByteArray pantalla = p.pantalla.toLatin1();
  const pid_t padre = ::getpid();
  const pid_t otro = ::fork();
  ASSERT_NE(otro, -1);
  if (otro == 0) {  // the other client: Xlib calls only, until it is killed
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != padre) ::_exit(1);
    Display* d = p.x.Abre(pantalla.constData());
    if (!d) ::_exit(1);
    const Window raiz = p.x.Raiz(d);
    for (;;) {
      Window w[50];
      for (Window& v : w) {
        v = p.x.CreaVentana(d, raiz, 300, 300, 40, 40, 0, 0, 0);
        mapea(d, v);
      }
      p.x.Sincroniza(d, False);
      for (Window v : w) p.x.DestruyeVentana(d, v);
      p.x.Sincroniza(d, False);
    }
  }
  struct Fin {
    pid_t pid;
    ~Fin() {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } fin{otro};

  // Until twenty windows have gone while asked about, with a generous limit.
  const int antes = VentanasIdas();
  int listados = 0;
  QElapsedTimer t;
  t.start();
  while (VentanasIdas() - antes < 20 && t.elapsed() < kLimiteX) {
    const auto vistas = p.persona->Vistas();
    ++listados;
    ASSERT_TRUE(std::any_of(vistas.begin(), vistas.end(),
                            [&](const auto& v) { return v.first == queda && v.second == QRect(10, 20, 200, 100); }))
        << "the window that stays is missing from listing " << listados;
    for (const auto& v : vistas) ASSERT_TRUE(v.first == queda || v.second == QRect(300, 300, 40, 40));
  }
  EXPECT_GE(VentanasIdas() - antes, 20) << "too few windows went while listed, in " << listados << " listings";
  int estado = 0;
  EXPECT_EQ(::waitpid(otro, &estado, WNOHANG), 0) << "the other client ended early";
}


// What is written to std::cerr while it lives, told to a thread that waits for a part
// of it or for the end.
class CerrOido : public std::streambuf {
 public:
  CerrOido() : antes_(std::cerr.rdbuf(this)) {}
  ~CerrOido() override { std::cerr.rdbuf(antes_); }
  bool Espera(const std::string& parte, int ms) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, std::chrono::milliseconds(ms),
                        [&] { return fin_ || texto_.find(parte) != std::string::npos; });
  }
  void Termina() {
    {
      std::lock_guard<std::mutex> l(m_);
      fin_ = true;
    }
    cv_.notify_all();
  }
  std::string Texto() {
    std::lock_guard<std::mutex> l(m_);
    return texto_;
  }

 protected:
  int overflow(int c) override {
    const char ch = char(c);
    if (c != traits_type::eof()) xsputn(&ch, 1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    {
      std::lock_guard<std::mutex> l(m_);
      texto_.append(s, std::size_t(n));
    }
    cv_.notify_all();
    return n;
  }

 private:
  std::streambuf* antes_;
  std::mutex m_;
  std::condition_variable cv_;
  std::string texto_;
  bool fin_ = false;
};

// A program whose file is still being written is refused by the system: open for
// writing (as a copy is) or not yet executable (as a link leaves it until it ends). The
// start is tried again and runs once the file is done, done here only after the first
// refusal was told. A file that is not there fails at once, naming its path and
// QProcess's error.
TEST(ArranqueProceso, AStartRefusedWhileTheFileIsWrittenIsTriedAgainAndAMissingOneSaysWhy) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString origen = QStandardPaths::findExecutable(QStringLiteral("true"));
  ASSERT_FALSE(origen.isEmpty());
  const QString copia = carpeta.path() + QStringLiteral("/programa");
  const auto permisos = QFile::ReadOwner | QFile::WriteOwner;
  for (const bool enlace : {false, true}) {
    SCOPED_TRACE(enlace ? "not yet executable" : "open for writing");
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(origen, copia));
    ASSERT_TRUE(QFile::setPermissions(copia, enlace ? permisos : permisos | QFile::ExeOwner));
    const int escritura = enlace ? -1 : ::open(QFile::encodeName(copia).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_TRUE(enlace || escritura >= 0);
    std::string motivo, avisos;
    bool arrancado = false;
    {
      CerrOido oido;
      std::thread acaba([&] {
        oido.Espera("started again", 60000);
        if (escritura >= 0) ::close(escritura);
        QFile::setPermissions(copia, permisos | QFile::ExeOwner);
      });
      QProcess proceso;
      arrancado = ArrancaProceso(proceso, copia, {}, motivo);
      avisos = oido.Texto();
      oido.Termina();
      acaba.join();
      proceso.waitForFinished(Plazo(kLimiteX));
    }
    EXPECT_TRUE(arrancado) << motivo;
    EXPECT_NE(avisos.find(copia.toStdString() + " did not start: FailedToStart"), std::string::npos) << avisos;
  }

  ASSERT_TRUE(QFile::remove(copia));
  CerrOido oido;
  QProcess proceso;
  std::string motivo;
  EXPECT_FALSE(ArrancaProceso(proceso, copia, {}, motivo));
  EXPECT_NE(motivo.find(copia.toStdString() + " did not start: FailedToStart, \""), std::string::npos) << motivo;
  EXPECT_NE(motivo.find("(no file there)"), std::string::npos) << motivo;
  EXPECT_EQ(oido.Texto(), "") << "started again";
}

}  // namespace
}  // namespace tarvelo::prueba
