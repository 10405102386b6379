// The helper that drives the program on its X screen, against windows that come and go
// as the program's splash and boxes do while a test polls for what is on show.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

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

}  // namespace
}  // namespace tarvelo::prueba
