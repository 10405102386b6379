// The program itself on a virtual X display, driven with the X server's test extension
// as a person would: a copy of the build's installation (so that its own data folder is
// never touched) started on a fresh Xvfb screen, the table's layout for that screen, the
// person's clicks, drags, keys, photographs and the text a text box hands over, and the
// exit. Include it after gtest, Qt and the program's headers: Xlib's macros (None, Bool,
// True, Status) would break them.
#pragma once

#include "entorno_prueba.h"
#include "startup/careta.h"
#include "table_window/disposicion.h"
#include "table_window/xvfb_prueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ios>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace tarvelo::prueba {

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
  // For reading a selection.
  decltype(&XFlush) Vacia = x11 ? reinterpret_cast<decltype(&XFlush)>(dlsym(x11, "XFlush")) : nullptr;
  decltype(&XCreateSimpleWindow) CreaVentana =
      x11 ? reinterpret_cast<decltype(&XCreateSimpleWindow)>(dlsym(x11, "XCreateSimpleWindow")) : nullptr;
  decltype(&XDestroyWindow) DestruyeVentana =
      x11 ? reinterpret_cast<decltype(&XDestroyWindow)>(dlsym(x11, "XDestroyWindow")) : nullptr;
  decltype(&XInternAtom) Atomo = x11 ? reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom")) : nullptr;
  decltype(&XConvertSelection) PideSeleccion =
      x11 ? reinterpret_cast<decltype(&XConvertSelection)>(dlsym(x11, "XConvertSelection")) : nullptr;
  decltype(&XPending) Pendientes = x11 ? reinterpret_cast<decltype(&XPending)>(dlsym(x11, "XPending")) : nullptr;
  decltype(&XNextEvent) Siguiente = x11 ? reinterpret_cast<decltype(&XNextEvent)>(dlsym(x11, "XNextEvent")) : nullptr;
  decltype(&XGetWindowProperty) Propiedad =
      x11 ? reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(x11, "XGetWindowProperty")) : nullptr;
  decltype(&XSetErrorHandler) ManejaErrores =
      x11 ? reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(x11, "XSetErrorHandler")) : nullptr;
  // For the window manager's close request.
  decltype(&XSendEvent) EnviaEvento = x11 ? reinterpret_cast<decltype(&XSendEvent)>(dlsym(x11, "XSendEvent")) : nullptr;
  // For asking whether a popup holds the keyboard, and which window has it.
  decltype(&XGrabKeyboard) TomaTeclado =
      x11 ? reinterpret_cast<decltype(&XGrabKeyboard)>(dlsym(x11, "XGrabKeyboard")) : nullptr;
  decltype(&XGetInputFocus) Foco =
      x11 ? reinterpret_cast<decltype(&XGetInputFocus)>(dlsym(x11, "XGetInputFocus")) : nullptr;
  bool Listo() const {
    return Arbol && Atributos && Libera && Abre && Cierra && Sincroniza && Raiz && Imagen && Tecla && Mueve && Boton &&
           PulsaTecla && Vacia && CreaVentana && DestruyeVentana && Atomo && PideSeleccion && Pendientes && Siguiente &&
           Propiedad && ManejaErrores && EnviaEvento && TomaTeclado && Foco;
  }
};

// Xlib's own error handler ends the whole test program at the first error. A top-level
// window (the splash, a box just answered) can go between the listing of the root's
// children and the question about it: such an error only says "gone", and the call that
// met it fails. Any other error fails the test that ran into it (three a test at most).
namespace detalle {
inline int ventanasIdas = 0;
inline int ErrorX(Display*, XErrorEvent* e) {
  // GetWindowAttributes, GetGeometry, QueryTree, GetProperty: questions about a window.
  const int peticion = e->request_code;
  const bool pregunta = peticion == 3 || peticion == 14 || peticion == 15 || peticion == 20;
  if (pregunta && (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch)) {
    ++ventanasIdas;
    return 0;
  }
  static const ::testing::TestInfo* prueba = nullptr;
  static int dichos = 0;
  const ::testing::TestInfo* ahora = ::testing::UnitTest::GetInstance()->current_test_info();
  if (ahora != prueba) prueba = ahora, dichos = 0;
  if (dichos++ < 3)
    ADD_FAILURE() << "X error " << int(e->error_code) << " of request " << peticion << "." << int(e->minor_code)
                  << " on resource 0x" << std::hex << e->resourceid;
  return 0;
}
}  // namespace detalle

// How many questions about a window found it gone, since the test program began.
inline int VentanasIdas() { return detalle::ventanasIdas; }

inline void Espera(int ms) { QThread::msleep(ms); }

// How long a test waits for the program to show what it expects after an action: far
// more than it takes on a loaded machine; a wait that hits it fails the test.
inline constexpr int kLimiteX = 20000;

// Looks every tenth of a second until `cumple`, for at most `limiteMs` (its Plazo); false
// when the limit passed first.
inline bool Sondea(const std::function<bool()>& cumple, int limiteMs = kLimiteX) {
  const int limite = Plazo(limiteMs);
  QElapsedTimer t;
  t.start();
  while (!cumple()) {
    if (t.elapsed() > limite) return false;
    Espera(100);
  }
  return true;
}

class PersonaX {
 public:
  PersonaX(X11& x, Display* d) : x_(x), d_(d) {}
  void Mueve(QPoint p) {
    x_.Mueve(d_, -1, p.x(), p.y(), 0);
    x_.Sincroniza(d_, False);
  }
  void Clic(QPoint p, int esperaMs = 250) { Oprime(p, 1, esperaMs); }
  void ClicDerecho(QPoint p, int esperaMs = 400) { Oprime(p, 3, esperaMs); }
  // Button 1 pressed at one point and released at another, moving in steps.
  void Arrastra(QPoint desde, QPoint hasta, int esperaMs = 250) {
    Mueve(desde);
    Espera(120);
    x_.Boton(d_, 1, True, 0);
    x_.Sincroniza(d_, False);
    Espera(60);
    for (int k = 1; k <= 8; ++k) {
      Mueve(desde + (hasta - desde) * k / 8);
      Espera(30);
    }
    x_.Boton(d_, 1, False, 0);
    x_.Sincroniza(d_, False);
    Espera(esperaMs);
  }
  // A key with the pointer at `donde`: with no window manager the keyboard follows the
  // pointer.
  void Tecla(unsigned long keysym, QPoint donde) {
    Mueve(donde);
    Espera(100);
    Pulsa(keysym);
    Espera(370);
  }
  // Return, with the pointer over the middle of the table, where message boxes stand.
  void Intro(QPoint centro) { Tecla(0xff0d, centro); }
  // One key (a keysym), with Shift held when asked, and `esperaMs` before the next; with
  // a negative wait it is only queued, to reach the server with the next key sent.
  void Pulsa(unsigned long keysym, bool mayusculas = false, int esperaMs = 30) {
    const unsigned shift = x_.Tecla(d_, 0xffe1);  // Shift_L
    const unsigned tecla = x_.Tecla(d_, keysym);
    if (mayusculas) x_.PulsaTecla(d_, shift, True, 0);
    x_.PulsaTecla(d_, tecla, True, 0);
    x_.PulsaTecla(d_, tecla, False, 0);
    if (mayusculas) x_.PulsaTecla(d_, shift, False, 0);
    if (esperaMs < 0) return;
    x_.Sincroniza(d_, False);
    Espera(esperaMs);
  }
  // Another client holds the keyboard, as a popup menu does once it has taken it: till
  // then a key goes to the window under the pointer. Asked with a grab for a window never
  // shown, which the server refuses as "already grabbed" before it looks at the window,
  // and otherwise as "not viewable": the question takes nothing from the program.
  bool TecladoTomado() {
    const Window ventana = x_.CreaVentana(d_, x_.Raiz(d_), 0, 0, 1, 1, 0, 0, 0);
    const int estado = x_.TomaTeclado(d_, ventana, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    x_.DestruyeVentana(d_, ventana);
    x_.Sincroniza(d_, False);
    return estado == AlreadyGrabbed;
  }
  // The window the keyboard goes to (the server's input focus).
  Window Foco() {
    Window ventana = 0;
    int revierte = 0;
    x_.Foco(d_, &ventana, &revierte);
    return ventana;
  }
  // Letters and digits typed into the control that has the keyboard, each key `esperaMs`
  // after the one before; with a negative wait all of them go to the server together,
  // before any client can answer the first.
  void Teclea(const std::string& texto, int esperaMs = 30) {
    for (const char ch : texto) {
      const bool mayuscula = ch >= 'A' && ch <= 'Z';
      Pulsa(static_cast<unsigned long>(mayuscula ? ch - 'A' + 'a' : ch), mayuscula, esperaMs);
    }
    x_.Sincroniza(d_, False);
    Espera(100);
  }
  // The top-level windows on show, by their X identifier; one gone before it was asked
  // about is not on show.
  std::vector<std::pair<Window, QRect>> Vistas() {
    std::vector<std::pair<Window, QRect>> vistas;
    Window raiz = 0, padre = 0;
    Window* hijas = nullptr;
    unsigned n = 0;
    if (!x_.Arbol(d_, x_.Raiz(d_), &raiz, &padre, &hijas, &n)) return vistas;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (x_.Atributos(d_, hijas[i], &a) && a.map_state == IsViewable && a.width > 1)
        vistas.emplace_back(hijas[i], QRect(a.x, a.y, a.width, a.height));
    }
    if (hijas) x_.Libera(hijas);
    return vistas;
  }

  // The close a window manager asks of the largest window on show (the table), as its
  // title bar's close button or the system's shutdown does: WM_DELETE_WINDOW.
  bool CierraPorSistema() {
    const auto vistas = Vistas();
    if (vistas.empty()) return false;
    auto mayor = vistas.front();
    for (const auto& v : vistas)
      if (v.second.width() * v.second.height() > mayor.second.width() * mayor.second.height()) mayor = v;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = mayor.first;
    e.xclient.message_type = x_.Atomo(d_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(x_.Atomo(d_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool enviado = x_.EnviaEvento(d_, mayor.first, False, NoEventMask, &e) != 0;
    x_.Sincroniza(d_, False);
    return enviado;
  }

  // The top-level windows on show: the table alone is one, a message box over it two.
  std::vector<QRect> VentanasVistas() {
    std::vector<QRect> vistas;
    for (const auto& v : Vistas()) vistas.push_back(v.second);
    return vistas;
  }
  int Ventanas() { return int(Vistas().size()); }
  // Waits until exactly `n` windows are on show; false when the limit passed first.
  bool EsperaVentanas(int n, int limiteMs = kLimiteX) {
    return Sondea([&] { return Ventanas() == n; }, limiteMs);
  }
  // Answers every message box with Return until no more than `quedan` windows are on
  // show, each answer followed until its box has gone.
  void CierraMensajes(QPoint centro, int quedan = 1) {
    for (int i = 0; i < 10 && Ventanas() > quedan; ++i) {
      const auto antes = Vistas();
      Intro(centro);
      Sondea([&] { return Vistas() != antes; }, 5000);
    }
  }
  // The program's table on show (or the one window it shows before the table, a
  // question), then its welcome boxes answered until none has come for three seconds;
  // false when no window showed at all. The splash is no table: on a busy machine it
  // can stay alone for seconds before it goes and the table comes with its boxes. Each
  // of these waits grows with the scale of the waits, the quiet one too. The first
  // window came after nearly half a minute with three programs starting on two busy
  // cores: its wait is three times that, and ends as the window comes.
  bool EsperaMesa(QPoint centro) {
    auto ventanas = [&] {
      int n = 0;
      for (const auto& v : Vistas()) n += v.second.size() != QSize(Careta::Ancho, Careta::Alto);
      return n;
    };
    if (!Sondea([&] { return ventanas() >= 1; }, 90000)) return false;
    const int quieto = Plazo(3000), limite = Plazo(60000);
    QElapsedTimer todo, solo;
    todo.start();
    solo.start();
    while (solo.elapsed() < quieto && todo.elapsed() < limite) {
      Espera(250);
      const int n = ventanas();
      if (n >= 2) CierraMensajes(centro);
      if (n != 1) solo.restart();
    }
    return true;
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
  // The text of an X selection ("PRIMARY" or "CLIPBOARD") as its owner hands it over in
  // UTF-8; empty when nobody owns it or no answer came.
  QString Seleccion(const char* nombre) {
    const Window ventana = x_.CreaVentana(d_, x_.Raiz(d_), 0, 0, 1, 1, 0, 0, 0);
    const Atom seleccion = x_.Atomo(d_, nombre, False);
    const Atom utf8 = x_.Atomo(d_, "UTF8_STRING", False);
    const Atom destino = x_.Atomo(d_, "TARVELO_PRUEBA", False);
    x_.PideSeleccion(d_, seleccion, utf8, destino, ventana, CurrentTime);
    x_.Vacia(d_);
    QString texto;
    bool contestada = false;
    for (int i = 0; i < 100 && !contestada; ++i) {
      while (!contestada && x_.Pendientes(d_) > 0) {
        XEvent e;
        x_.Siguiente(d_, &e);
        if (e.type != SelectionNotify || e.xselection.requestor != ventana) continue;
        contestada = true;
        if (e.xselection.property == None) break;
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* datos = nullptr;
        if (x_.Propiedad(d_, ventana, destino, 0, 1L << 22, True, AnyPropertyType, &tipo, &formato, &n, &resto,
                         &datos) == Success &&
            datos) {
          if (formato == 8) texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(n));
          x_.Libera(datos);
        }
      }
      if (!contestada) Espera(50);
    }
    x_.DestruyeVentana(d_, ventana);
    x_.Sincroniza(d_, False);
    return texto;
  }

 private:
  // Button `boton` clicked over p, arriving from one pixel away so that the control under
  // it sees a move first.
  void Oprime(QPoint p, unsigned boton, int esperaMs) {
    Mueve(p - QPoint(1, 1));
    Espera(60);
    Mueve(p);
    Espera(120);
    x_.Boton(d_, boton, True, 0);
    x_.Boton(d_, boton, False, 0);
    x_.Sincroniza(d_, False);
    Espera(esperaMs);
  }

  X11& x_;
  Display* d_;
};

// A session of the program on its own screen. Arranca leaves in `motivo` why it could
// not start (no Xvfb, no program, no X libraries) or what failed.
class ProgramaEnX {
 public:
  static constexpr int Ancho = 1024;
  static constexpr int Alto = 768;

  ~ProgramaEnX() {
    if (programa.state() != QProcess::NotRunning) {
      programa.kill();
      programa.waitForFinished(3000);
    }
    if (d) x.Cierra(d);
  }

  // A fresh Xvfb screen, named in `pantalla`, and this helper's connection to it; `omitir`
  // tells a missing tool from a failure.
  bool AbrePantalla(std::string& motivo, bool& omitir) {
    omitir = true;
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
      return (motivo = "no Xvfb (scripts/deps installs it)", false);
    if (!x.Listo()) return (motivo = "no X client libraries, libX11.so.6 and libXtst.so.6 (scripts/deps)", false);
    if (!xvfb.Abre(Ancho, Alto, motivo, omitir)) return false;
    pantalla = xvfb.pantalla;
    x.ManejaErrores(&detalle::ErrorX);  // one for the process, whose only X connections are this helper's
    d = x.Abre(pantalla.toLatin1().constData());
    if (!d) return (motivo = "the display cannot be opened", false);
    persona = std::make_unique<PersonaX>(x, d);
    return true;
  }

  // True when the program runs and its table is on show with every start-up box answered;
  // `omitir` tells a missing tool from a failure.
  bool Arranca(std::string& motivo, bool& omitir) {
    namespace fs = std::filesystem;
    omitir = true;
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
      return (motivo = "no Xvfb (scripts/deps installs it)", false);
    const fs::path programaConstruido = Programa();
    if (programaConstruido.empty() || !fs::exists(programaConstruido))
      return (motivo = "the program is not built (target tarvelo)", false);
    const fs::path app = programaConstruido.parent_path();
    if (!x.Listo()) return (motivo = "no X client libraries, libX11.so.6 and libXtst.so.6 (scripts/deps)", false);
    omitir = false;
    salida = CarpetaSalidaPruebas();
    if (!carpeta.isValid()) return (motivo = "no temporary folder", false);
    const fs::path copia = fs::path(carpeta.path().toStdString()) / "app";
    fs::create_directories(copia);
    fs::copy_file(app / "tarvelo", copia / "tarvelo");
    if (fs::exists(app / "Datos")) fs::copy(app / "Datos", copia / "Datos", fs::copy_options::recursive);
    Datos = copia / "Datos";
    fs::create_directories(Datos);
    if (Prepara) Prepara(Datos);
    if (!AbrePantalla(motivo, omitir)) return false;
    return Lanza(motivo);
  }

  // The program started again on the same screen and the same copy, its data folder as
  // the last run left it; true when its table is on show with every start-up box answered.
  bool Rearranca(std::string& motivo) {
    if (programa.state() != QProcess::NotRunning) return (motivo = "the program is still running", false);
    return Lanza(motivo);
  }

  // Starts the copy on the screen and waits for its table.
  bool Lanza(std::string& motivo) {
    namespace fs = std::filesystem;
    const fs::path copia = Datos.parent_path();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), pantalla);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    entorno.insert(QStringLiteral("HOME"), carpeta.path());
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), carpeta.path());
    programa.setProcessEnvironment(entorno);
    AtaAlPadre(programa);
    programa.setWorkingDirectory(QString::fromStdString(copia.string()));
    if (!ArrancaProceso(programa,
                        Ejecutable.isEmpty() ? QString::fromStdString((copia / "tarvelo").string()) : Ejecutable,
                        Argumentos, motivo))
      return (motivo = "the program did not start: " + motivo, false);

    // Where the table's controls are on this screen.
    datos.AnchoPantallaFisica = Ancho;
    datos.AltoPantallaFisica = Alto;
    DisponeVentanaMesa(disp, datos);
    centro = QPoint(disp.AnchoMesa / 2, disp.AltoPantalla / 2);
    if (!persona->EsperaMesa(centro)) return (motivo = "the program showed no window", false);
    if (programa.state() != QProcess::Running) return (motivo = "the program ended at its start", false);
    return true;
  }

  // The centre of button n: 1 to 10 on the button panel, 11 on the Tutor's panel.
  QPoint Boton(int n) const {
    const Rectangulo& b = disp.Boton[std::size_t(n)];
    const Rectangulo& panel = n == 11 ? disp.BotoneraTutor : disp.Botonera;
    return QPoint(panel.Izq + b.Izq + b.Ancho / 2, panel.Sup + b.Sup + b.Alto / 2);
  }

  // The Continue button, with the hands laid out as once seven tiles each are dealt and
  // the bottom one is visible.
  QPoint Continuar() {
    datos.PartidaEnJuego = true;
    datos.FichasRecibidas = {0, 7, 7, 7, 7};
    datos.FichasVisibles = {0, 1, 1, 1, 2};
    CalculaDisposicionManos(disp, datos);
    return QPoint(disp.BotoneraContinuar.Izq + disp.BotContinuar.Izq + 43,
                  disp.BotoneraContinuar.Sup + disp.BotContinuar.Sup + 18);
  }

  // A round of the person's: a click on each tile of the bottom hand (the one that can
  // be played goes), then Continue, then any message box answered.
  void RondaPersona(int esperaClic) {
    const QPoint continuar = Continuar();
    for (int s = 1; s <= 7; ++s) {
      HallaPosicionFichaMano(disp, datos, 4, s);
      persona->Clic(QPoint(disp.PosX + 12, disp.PosY + 20), esperaClic);
    }
    persona->Clic(continuar, 300);
    persona->CierraMensajes(centro);
  }

  // The screen once it has kept still (nothing caught in the middle of a blink).
  QImage FotoQuieta() {
    QImage foto = persona->Foto(Ancho, Alto);
    QElapsedTimer reloj;
    reloj.start();
    while (!foto.isNull() && reloj.elapsed() < Plazo(12000)) {
      Espera(1200);
      QImage otra = persona->Foto(Ancho, Alto);
      if (otra == foto) break;
      foto = std::move(otra);
    }
    return foto;
  }

  // Waits until the screen is not `antes` any more; false when the limit passed first.
  bool EsperaCambio(const QImage& antes, int limiteMs = kLimiteX) {
    return Sondea([&] { return persona->Foto(Ancho, Alto) != antes; }, limiteMs);
  }

  // The program built with the tests (its data folder beside it); empty when the
  // tests were built without it.
  static std::filesystem::path Programa() {
#ifdef TARVELO_PROGRAMA
    return TARVELO_PROGRAMA;
#else
    return {};
#endif
  }

  // A photograph saved into the test-output folder.
  bool Guarda(const QImage& foto, const QString& nombre) const {
    return !salida.isEmpty() && foto.save(salida + QStringLiteral("/") + nombre);
  }

  // The exit button, then "Aceptar"; true when the program ended (with its code in
  // `codigo`), else a photograph of where it stood is saved under `nombreFoto`.
  bool Sal(int& codigo, const QString& nombreFoto) {
    persona->Clic(Boton(9));
    Sondea([&] { return persona->Ventanas() >= 2; });
    persona->Intro(centro);
    const bool termino = programa.waitForFinished(Plazo(kLimiteX));
    if (!termino) {
      persona->Foto(Ancho, Alto).save(salida + QStringLiteral("/") + nombreFoto);
      programa.kill();
      programa.waitForFinished(3000);
    }
    codigo = termino ? programa.exitCode() : -1;
    return termino;
  }

  // Run on the copy's data folder before the program starts (files a test puts there).
  std::function<void(const std::filesystem::path&)> Prepara;
  // A program of the tests to start in place of the copy of the installation, and the
  // arguments given; it runs in the copy's folder all the same.
  QString Ejecutable;
  QStringList Argumentos;
  X11 x;
  Display* d = nullptr;
  std::unique_ptr<PersonaX> persona;
  PantallaXvfb xvfb;
  QProcess programa;
  QTemporaryDir carpeta;
  QString pantalla;             // the X display, ":n"
  std::filesystem::path Datos;  // the running copy's data folder
  QString salida;               // the test-output folder (CarpetaSalidaPruebas)
  DisposicionMesa disp;
  DatosDisposicion datos;
  QPoint centro;
};

}  // namespace tarvelo::prueba

// Starts the program on its screen in a test: where a tool is missing, skipped in a run
// by hand and failed under CI; failed where the start failed.
#define TARVELO_ARRANCA_EN_X(p)                            \
  do {                                                     \
    std::string motivo_;                                   \
    bool omitir_ = false;                                  \
    if (!(p).Arranca(motivo_, omitir_)) {                  \
      if (omitir_) TARVELO_FALTA_HERRAMIENTA(motivo_);     \
      FAIL() << motivo_;                                   \
    }                                                      \
  } while (false)
