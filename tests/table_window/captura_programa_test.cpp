// The program itself on a virtual X display: started from a copy of its build folder,
// driven with the X server's test extension as a person would (close the welcome box,
// start a new game, click the tiles of the bottom hand, press Continue), photographed
// after a few plays into test-output/, and left through the exit button. Skipped where
// there is no Xvfb or the program has not been built.
#include "table_window/disposicion.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

// After gtest: Xlib's macros (None, Bool, True) would break its headers.
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// The X client calls, loaded at run time so that the tests need no X libraries to link.
struct X11 {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  decltype(&XOpenDisplay) Abre = x11 ? reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(x11, "XOpenDisplay")) : nullptr;
  decltype(&XCloseDisplay) Cierra = x11 ? reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(x11, "XCloseDisplay")) : nullptr;
  decltype(&XSync) Sincroniza = x11 ? reinterpret_cast<decltype(&XSync)>(dlsym(x11, "XSync")) : nullptr;
  decltype(&XDefaultRootWindow) Raiz =
      x11 ? reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(x11, "XDefaultRootWindow")) : nullptr;
  decltype(&XGetImage) Imagen = x11 ? reinterpret_cast<decltype(&XGetImage)>(dlsym(x11, "XGetImage")) : nullptr;
  decltype(&XKeysymToKeycode) Tecla =
      x11 ? reinterpret_cast<decltype(&XKeysymToKeycode)>(dlsym(x11, "XKeysymToKeycode")) : nullptr;
  int (*Mueve)(Display*, int, int, int, unsigned long) =
      xtst ? reinterpret_cast<int (*)(Display*, int, int, int, unsigned long)>(dlsym(xtst, "XTestFakeMotionEvent"))
           : nullptr;
  int (*Boton)(Display*, unsigned, Bool, unsigned long) =
      xtst ? reinterpret_cast<int (*)(Display*, unsigned, Bool, unsigned long)>(dlsym(xtst, "XTestFakeButtonEvent"))
           : nullptr;
  int (*PulsaTecla)(Display*, unsigned, Bool, unsigned long) =
      xtst ? reinterpret_cast<int (*)(Display*, unsigned, Bool, unsigned long)>(dlsym(xtst, "XTestFakeKeyEvent"))
           : nullptr;
  decltype(&XQueryTree) Arbol = x11 ? reinterpret_cast<decltype(&XQueryTree)>(dlsym(x11, "XQueryTree")) : nullptr;
  decltype(&XGetWindowAttributes) Atributos =
      x11 ? reinterpret_cast<decltype(&XGetWindowAttributes)>(dlsym(x11, "XGetWindowAttributes")) : nullptr;
  decltype(&XFree) Libera = x11 ? reinterpret_cast<decltype(&XFree)>(dlsym(x11, "XFree")) : nullptr;
  bool Listo() const { return Arbol && Atributos && Libera && Abre && Cierra && Sincroniza && Raiz && Imagen && Tecla && Mueve && Boton && PulsaTecla; }
};

void Espera(int ms) { QThread::msleep(ms); }

class PersonaX {
 public:
  PersonaX(X11& x, Display* d) : x_(x), d_(d) {}
  void Clic(QPoint p, int esperaMs = 250) {
    x_.Mueve(d_, -1, p.x() - 1, p.y() - 1, 0);
    x_.Sincroniza(d_, False);
    Espera(60);
    x_.Mueve(d_, -1, p.x(), p.y(), 0);
    x_.Sincroniza(d_, False);
    Espera(120);
    x_.Boton(d_, 1, True, 0);
    x_.Boton(d_, 1, False, 0);
    x_.Sincroniza(d_, False);
    Espera(esperaMs);
  }
  // Return, with the pointer over the middle of the table, where message boxes stand: with
  // no window manager the keyboard follows the pointer.
  void Intro(QPoint centro) {
    x_.Mueve(d_, -1, centro.x(), centro.y(), 0);
    x_.Sincroniza(d_, False);
    Espera(100);
    const unsigned tecla = x_.Tecla(d_, 0xff0d);  // Return
    x_.PulsaTecla(d_, tecla, True, 0);
    x_.PulsaTecla(d_, tecla, False, 0);
    x_.Sincroniza(d_, False);
    Espera(400);
  }
  // Top-level windows on show: the table alone is 1, a message box over it makes 2.
  int Ventanas() {
    Window raiz = 0, padre = 0;
    Window* hijas = nullptr;
    unsigned n = 0;
    if (!x_.Arbol(d_, x_.Raiz(d_), &raiz, &padre, &hijas, &n)) return 0;
    int vistas = 0;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (x_.Atributos(d_, hijas[i], &a) && a.map_state == IsViewable && a.width > 1) ++vistas;
    }
    if (hijas) x_.Libera(hijas);
    return vistas;
  }
  // Answers every message box with Return until none is left on show.
  void CierraMensajes(QPoint centro) {
    for (int i = 0; i < 10 && Ventanas() >= 2; ++i) Intro(centro);
  }
  QImage Foto(int ancho, int alto) {
    XImage* img = x_.Imagen(d_, x_.Raiz(d_), 0, 0, unsigned(ancho), unsigned(alto), AllPlanes, ZPixmap);
    if (!img) return {};
    QImage foto(ancho, alto, QImage::Format_RGB32);
    if (img->bits_per_pixel == 32) {
      for (int y = 0; y < alto; ++y)
        std::memcpy(foto.scanLine(y), img->data + std::ptrdiff_t(y) * img->bytes_per_line, std::size_t(ancho) * 4);
    }
    img->f.destroy_image(img);
    return foto;
  }

 private:
  X11& x_;
  Display* d_;
};

TEST(CapturaPrograma, AFewPlaysOfThePersonThenExit) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const char* salida = std::getenv("TARVELO_TEST_OUT");
  if (xvfb.isEmpty() || !salida) GTEST_SKIP() << "no Xvfb or no test-output folder";
  const fs::path app = fs::path(salida).parent_path() / "app";
  if (!fs::exists(app / "tarvelo")) GTEST_SKIP() << "the program is not built";
  X11 x;
  if (!x.Listo()) GTEST_SKIP() << "no X client libraries";

  // A copy of the installation, so that the build's own data folder is never touched.
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const fs::path copia = fs::path(carpeta.path().toStdString()) / "app";
  fs::create_directories(copia);
  fs::copy_file(app / "tarvelo", copia / "tarvelo");
  if (fs::exists(app / "Datos")) fs::copy(app / "Datos", copia / "Datos", fs::copy_options::recursive);

  const int ancho = 1024, alto = 768;
  QProcess servidor;
  servidor.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(ancho).arg(alto),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ASSERT_TRUE(servidor.waitForStarted(5000));
  QByteArray numero;
  for (int i = 0; i < 50 && !numero.contains('\n'); ++i) {
    servidor.waitForReadyRead(200);
    numero += servidor.readAllStandardOutput();
  }
  const QString pantalla = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
  ASSERT_GT(numero.trimmed().size(), 0) << "Xvfb gave no display";
  Display* d = x.Abre(pantalla.toLatin1().constData());
  ASSERT_NE(d, nullptr);

  QProcess programa;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("DISPLAY"), pantalla);
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  entorno.insert(QStringLiteral("HOME"), carpeta.path());
  entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), carpeta.path());
  programa.setProcessEnvironment(entorno);
  programa.setWorkingDirectory(QString::fromStdString(copia.string()));
  programa.start(QString::fromStdString((copia / "tarvelo").string()), {});
  ASSERT_TRUE(programa.waitForStarted(5000));

  // Where the table's controls are on this screen.
  DisposicionMesa disp;
  DatosDisposicion datos;
  datos.AnchoPantallaFisica = ancho;
  datos.AltoPantallaFisica = alto;
  DisponeVentanaMesa(disp, datos);
  auto boton = [&](int n) {
    const Rectangulo& b = disp.Boton[std::size_t(n)];
    return QPoint(disp.Botonera.Izq + b.Izq + b.Ancho / 2, disp.Botonera.Sup + b.Sup + b.Alto / 2);
  };

  PersonaX persona(x, d);
  const QPoint centro(disp.AnchoMesa / 2, disp.AltoPantalla / 2);
  // The table on show, then its welcome box (after the version check) answered.
  for (int i = 0; i < 120 && persona.Ventanas() < 1; ++i) Espera(250);
  ASSERT_GE(persona.Ventanas(), 1) << "the program showed no window";
  for (int solo = 0, i = 0; solo < 12 && i < 240; ++i) {
    Espera(250);
    if (persona.Ventanas() >= 2) {
      persona.CierraMensajes(centro);
      solo = 0;
    } else {
      ++solo;
    }
  }
  persona.Clic(boton(1), 1500);  // a new game with the settings in force
  persona.CierraMensajes(centro);  // "abandon the game?" when one was left in progress

  // The bottom hand as it is laid out once dealt.
  datos.PartidaEnJuego = true;
  datos.FichasRecibidas = {0, 7, 7, 7, 7};
  datos.FichasVisibles = {0, 1, 1, 1, 2};
  CalculaDisposicionManos(disp, datos);
  const QPoint continuar(disp.BotoneraContinuar.Izq + disp.BotContinuar.Izq + 43,
                         disp.BotoneraContinuar.Sup + disp.BotContinuar.Sup + 18);
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    Espera(2500);
    for (int s = 1; s <= 7; ++s) {
      HallaPosicionFichaMano(disp, datos, 4, s);
      persona.Clic(QPoint(disp.PosX + 12, disp.PosY + 20), 150);
    }
    persona.Clic(continuar, 300);
    persona.CierraMensajes(centro);
  }
  Espera(2500);
  ASSERT_EQ(programa.state(), QProcess::Running) << programa.readAllStandardError().toStdString();

  // A still screen (the person's turn waiting), not a hand caught in the middle of a blink.
  QImage foto = persona.Foto(ancho, alto);
  for (int i = 0; i < 10 && !foto.isNull(); ++i) {
    Espera(1200);
    QImage otra = persona.Foto(ancho, alto);
    if (otra == foto) break;
    foto = std::move(otra);
  }
  ASSERT_FALSE(foto.isNull());
  std::set<QRgb> colores;
  for (int y = 0; y < alto; y += 7)
    for (int xx = 0; xx < ancho; xx += 7) colores.insert(foto.pixel(xx, y));
  EXPECT_GT(colores.size(), 20u) << "the screen looks empty";
  EXPECT_TRUE(foto.save(QString::fromUtf8(salida) + QStringLiteral("/programa_tras_jugadas.png")));

  // The exit button, then "Aceptar": the program ends from inside the turn loop's wait.
  persona.Clic(boton(9), 800);
  for (int i = 0; i < 40 && persona.Ventanas() < 2; ++i) Espera(250);
  persona.Intro(centro);
  const bool termino = programa.waitForFinished(15000);
  if (!termino) {
    // For a person to see where it stood.
    persona.Foto(ancho, alto).save(QString::fromUtf8(salida) + QStringLiteral("/programa_sin_salir.png"));
    programa.kill();
    programa.waitForFinished(3000);
  }
  EXPECT_TRUE(termino) << "the program did not end after the exit button; windows on show: " << persona.Ventanas()
                       << "; its errors: " << programa.readAllStandardError().toStdString();
  if (termino) {
    EXPECT_EQ(programa.exitCode(), 0);
  }
  x.Cierra(d);
  servidor.terminate();
  servidor.waitForFinished(3000);
}

}  // namespace
}  // namespace tarvelo::prueba
