// The personalisation window: its opening and closing, its controls, and the drawing
// of its two pages. Each drawing first adjusts the seats for the kind of game (a
// network game keeps the remote seats hidden and the local seat in the person's
// hands), then clears the surface and draws the whole page again.
#include "startup/personal.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/partida_nueva.h"
#include "startup/version_web.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/deslizador.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/selector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace tarvelo {

namespace {

// Runs a modal two-page dialog whose widgets are known by number: the same number picks the help
// topic, the variable behind the widget and its slot in the widget arrays. The constructor creates
// the widgets, copies the starting values and draws; DibujaPantalla then shows one page's widgets,
// hides the other's and paints Fondo beneath them. Nothing is buffered: the Valor functions return
// pointers into the live game state and settings, so a change through them takes effect at once.
// Descarga detaches the window from the table and repaints what it may have altered.
constexpr std::uint32_t kVerdeBanda = 0x759575;
constexpr int kPaginaJugadores = 1;
constexpr int kPaginaMesa = 2;
constexpr int kPunteroMano = 21;

// Help topics of the window's controls, by widget number.
int TemaControl(int n) {
  // The players' controls are numbered in blocks of four, one number per seat, and a block shares
  // one topic: selector 6 belongs to seat 2 and gives 2117.
  if (n >= 1 && n <= 4) return 2115;
  if (n >= 5 && n <= 8) return 2117;
  if (n >= 9 && n <= 12) return 2116;
  if (n >= 13 && n <= 16) return 2119;
  if (n >= 93 && n <= 96) return 2118;
  switch (n) {
    case 22: return 2127;
    case 23: return 2139;
    case 24: return 2126;
    case 25: return 2125;
    case 27: return 2141;
    case 51: return 2137;
    case 52: return 2130;
    case 53: return 2124;
    case 54: return 2129;
    case 55: return 2131;
    case 56: return 2133;
    case 57: return 2121;
    case 58: return 2128;
    case 59: return 2138;
    case 60: return 2132;
    case 61: return 2134;
    case 62: return 2135;
    case 63: return 2122;
    case 64: return 2123;
    case 75: return 2140;
    case 87: return 2142;
    case 88: return 2143;
    case 97: return 2136;
    case 98: return 2141;
    // Zero means no topic of its own; CreaControl then attaches none.
    default: return 0;
  }
}

// The widgets of the table page, section by section: kind, number and place.
enum class Clase { Buleano, Selector, Potenciometro, Sentido, Pulsador };
// dy and dx are offsets from the corner of the section that holds the widget, so moving a section
// moves its widgets with it, except the direction selector, which is placed by fixed coordinates.
struct ElementoMesa {
  Clase clase;
  int numero;
  int dy;
  int dx = 9;
};
struct SeccionMesa {
  const char* titulo;
  int x, y, alto;
  std::initializer_list<ElementoMesa> elementos;
};

// Widget 57 lands at x 35 + 9 = 44, y 35 + 20 = 55; the slider 97 overrides dx and lands at 296 +
// 37 = 333, 35 + 260 = 295. A number added here also needs its widget created in CreaControles,
// its visibility set in DibujaPantalla and, if it holds a value, a case in the matching Valor
// function.
const SeccionMesa kSecciones[] = {
    {" Tutor y Análisis de jugadas  ", 35, 35, 221,
     {{Clase::Buleano, 57, 20}, {Clase::Buleano, 63, 60}, {Clase::Buleano, 64, 100}, {Clase::Buleano, 53, 140},
      {Clase::Selector, 25, 176}}},
    {" Elementos de la mesa de juego  ", 35, 271, 195,
     {{Clase::Selector, 24, 20}, {Clase::Selector, 22, 70}, {Clase::Buleano, 58, 125}, {Clase::Buleano, 54, 165}}},
    {" Ritmo del juego  ", 296, 35, 321,
     {{Clase::Buleano, 52, 20}, {Clase::Buleano, 55, 60}, {Clase::Buleano, 60, 100}, {Clase::Buleano, 56, 140},
      {Clase::Buleano, 61, 180}, {Clase::Buleano, 62, 220}, {Clase::Potenciometro, 97, 260, 37}}},
    {" Varios  ", 557, 35, 435,
     {{Clase::Buleano, 51, 20}, {Clase::Buleano, 59, 60}, {Clase::Sentido, 23, 115}, {Clase::Pulsador, 75, 329},
      {Clase::Pulsador, 87, 381}}},
};

}  // namespace

// --- ControlPersonal ------------------------------------------------------------

ControlPersonal::ControlPersonal(QWidget* parent) : Superficie(parent) {}

void ControlPersonal::mousePressEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  // The handler is optional: a control that was given none swallows the press without effect.
  if (AlPulsar) AlPulsar(p.x(), p.y());
}

void ControlPersonal::mouseMoveEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  // Qt sends moves with no button held only to widgets with mouse tracking on, which the selectors
  // and sliders request when they are created.
  if (AlMover) AlMover(p.x(), p.y());
}

void ControlPersonal::mouseReleaseEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  if (AlSoltar) AlSoltar(p.x(), p.y());
}

// --- Opening and closing ----------------------------------------------------------

VentanaPersonal::VentanaPersonal(Contexto& c, ContextoKit& k, Mesa& mesa, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c_(c), k_(k), mesa_(mesa) {
  setModal(true);
  setFixedSize(Ancho, Alto);
  move((k_.AnchoPantalla - Ancho) / 2, (k_.AltoPantalla - Alto) / 2);
  Pic_BmpSentido = QImage(QStringLiteral(":/pictures/BmpSentido.png")).convertToFormat(QImage::Format_RGB32);
  // Must come before any drawing, because the drawing functions use the widget pointers without
  // testing them.
  CreaControles();

  EstadoPartida& p = c_.partida;
  for (std::size_t s = 1; s <= 4; ++s) {
    // Seats count from 1, so slot 0 of these arrays is not filled. The copies are taken before the
    // first drawing, which may itself adjust the seats of a network game.
    NombreJugadorInicial[s] = p.NombreJugador[s];
    EstadoJugadorInicial[s] = p.EstadoJugador[s];
    ControlJugadorInicial[s] = p.ControlJugador[s];
    ConectadoRedInicial[s] = c_.flujo.ConectadoRed[s];
    CaracterJugadorInicial[s] = p.CaracterJugador[s];
    NivelJugadorInicial[s] = p.NivelJugador[s];
  }
  SentidoJuegoInicial = p.SentidoJuego;
  TipoTapizInicial = c_.ajustes.TipoTapiz;
  PausaEntreJugadasInicial = p.PausaEntreJugadas;
  PararSiPasaInicial = p.PararSiPasa;
  // A direction chosen earlier and held for the next deal is the one the window offers.
  retiene_ = AbreReglasRetenidas(c_);
  // The control of each seat is pinned as it stands now, ahead of the first drawing, which can
  // rewrite ControlJugador. If a pinned set already exists it is kept, and controlesPropios_ stays
  // false so that this window will not release it.
  if (c_.flujo.JuegoEnRed && c_.flujo.RolRed == 1 && !c_.flujo.ControlesEnVigor) {
    c_.flujo.ControlesEnVigor = p.ControlJugador;
    controlesPropios_ = true;
  }

  // Slot 0 is filler so that the seat number can be the index.
  XFichaMuestra = {0, 20, 135, 250, 140};
  YFichaMuestra = {0, 160, 20, 160, 300};
  JugadorEditado = 4;

  mesa_.Pic_Progreso = Pic_Progreso;
  DibujaBotPantaJOM();
  DibujaPantalla();
  c_.kit->PonCursor(Control::Mesa, 0);
}

VentanaPersonal::~VentanaPersonal() {
  // Closed by other means than its exit: what was chosen is held all the same.
  if (retiene_) CierraReglasRetenidas(c_);
  // Needed here for a window that was never executed or was closed some other way; a repeated call
  // does no second repaint.
  Descarga();
}

void VentanaPersonal::SueltaControles() {
  // The exchange clears the flag as it is read, so repeated calls are harmless and a set pinned by
  // someone else is not reset.
  if (std::exchange(controlesPropios_, false)) c_.flujo.ControlesEnVigor.reset();
}

// True just for a seat that was connected when the window opened and is not now; a seat that was
// unconnected from the start is not lost.
bool VentanaPersonal::PuestoPerdido(std::size_t s) const { return ConectadoRedInicial[s] && !c_.flujo.ConectadoRed[s]; }

void VentanaPersonal::Descarga() {
  // Runs ahead of the once-only test because it carries its own flag.
  SueltaControles();
  if (descargada_) return;
  descargada_ = true;
  // The table must not keep a pointer to a widget that dies with this window, but a pointer
  // replaced in the meantime belongs to someone else and is left.
  if (mesa_.Pic_Progreso == Pic_Progreso) mesa_.Pic_Progreso = nullptr;
  if (c_.mesa.ManoEnJuego) c_.ventana->DibujaGrabadora();
  if (c_.flujo.EsperandoConexiones) c_.ventana->LimpiaMesa();
  c_.ventana->DibujaNombresJugadores();
}

void VentanaPersonal::Abre(Contexto& c, ContextoKit& k, Mesa& mesa) {
  // Being a local object, the window is destroyed on return, so the unloading in its destructor
  // also happens when the exit flag keeps exec from running.
  VentanaPersonal ventana(c, k, mesa, &mesa);
  if (!c.flujo.SalirPrograma) ventana.exec();
}

void VentanaPersonal::ActivaPuestosDesactivados(Contexto& c, ContextoKit& k, Mesa& mesa) {
  // The window is built but never executed: each press is simulated on selectors 1 to 4, so that
  // the seats follow the same path as a click. Building it already adjusts the seats of a network
  // game and repaints, and destroying it repaints the table, even when no seat is deactivated.
  VentanaPersonal ventana(c, k, mesa, &mesa);
  for (int n = 1; n <= 4 && !c.flujo.SalirPrograma; ++n)
    if (c.partida.EstadoJugador[std::size_t(n)] == 2) ventana.Pic_Selector_MouseDown(n, 5, 15);
}

// QDialog routes Escape and the system's close request through reject, so the empty body keeps
// both from closing the window.
void VentanaPersonal::reject() {}

bool VentanaPersonal::Terminando() {
  if (!c_.flujo.SalirPrograma) return false;
  // Ends the dialog through done, since reject does nothing here. The true result tells the caller
  // to stop working on the window.
  QDialog::done(QDialog::Rejected);
  return true;
}

bool VentanaPersonal::eventFilter(QObject* objeto, QEvent* evento) {
  // The filter is installed on the whole application and sees the events of every object in it,
  // hence the test for keys aimed at this window.
  if (evento->type() != QEvent::KeyPress || !EsReceptorTeclas(objeto, *this)) return false;
  const auto* tecla = static_cast<QKeyEvent*>(evento);
  // Masking leaves out the keypad flag, so the comparison below looks at the four real modifier
  // keys and nothing else.
  const Qt::KeyboardModifiers mods =
      tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Shift+F8 alone switches the room's transfer log on; nothing here switches it off.
  if (tecla->key() == Qt::Key_F8 && mods == Qt::ShiftModifier) c_.ajustes.ModoTraza = true;
  // The key is not consumed: it goes on to the widget that had it.
  return false;
}

ControlPersonal* VentanaPersonal::CreaControl(QWidget* padre, int ancho, int alto, int tema) {
  auto* w = new ControlPersonal(padre);
  w->resize(ancho, alto);
  if (tema > 0) PonTemaAyuda(w, tema);
  // Created hidden; the page drawing or the owner of the control decides when it appears. The
  // parent widget deletes it.
  w->hide();
  return w;
}

void VentanaPersonal::CreaControles() {
  PonTemaAyuda(this, 2111);
  // Created first, so that the siblings created later stack above it and are not covered by the
  // background.
  Fondo = CreaControl(this, Ancho, Alto, 0);
  Fondo->move(0, 0);
  Fondo->show();

  auto creaSelector = [this](QWidget* padre, int n, int ancho) {
    ControlPersonal* s = CreaControl(padre, ancho, 38, TemaControl(n));
    // Without tracking, the pointer shape could not follow the mouse over the selector while no
    // button is held.
    s->setMouseTracking(true);
    // The number is captured by value, so each widget keeps its own n after the creating loop has
    // moved on.
    s->AlPulsar = [this, n](int x, int y) { Pic_Selector_MouseDown(n, x, y); };
    s->AlMover = [this, n](int x, int y) { ActualizaPunteroSelector(k_, *Pic_Selector[std::size_t(n)], x, y); };
    Pic_Selector[std::size_t(n)] = s;
  };
  auto creaPotenciometro = [this](QWidget* padre, int n) {
    ControlPersonal* s = CreaControl(padre, 131, 43, TemaControl(n));
    s->setMouseTracking(true);
    // A slider needs the horizontal position alone; release is reported too, so that a drag can be
    // ended.
    s->AlPulsar = [this, n](int x, int) { PulsaPotenciometro(n, x); };
    s->AlMover = [this, n](int x, int y) { MuevePotenciometro(n, x, y); };
    s->AlSoltar = [this, n](int, int) { SueltaPotenciometro(n); };
    Pic_Potenciometro[std::size_t(n)] = s;
  };
  auto creaPulsador = [this](QWidget* padre, int n) {
    auto* b = new Pulsador(k_, n, padre);
    b->resize(188, 23);
    PonTemaAyuda(b, TemaControl(n));
    b->hide();
    connect(b, &Pulsador::Accion, this, [this, n] { PulsaPulsador(n); });
    Pic_Pulsador[std::size_t(n)] = b;
  };

  for (int n = 1; n <= 16; ++n) creaSelector(this, n, 148);
  creaSelector(this, 22, 189);
  creaSelector(this, 23, 171);
  creaSelector(this, 24, 189);
  creaSelector(this, 25, 189);
  for (int n = 51; n <= 64; ++n) {
    ControlPersonal* b = CreaControl(this, 189, 23, TemaControl(n));
    b->AlPulsar = [this, n](int, int) { PulsaBuleano(n); };
    Pic_Buleano[std::size_t(n)] = b;
  }
  for (int n = 93; n <= 97; ++n) creaPotenciometro(this, n);
  creaPulsador(this, 75);
  creaPulsador(this, 87);
  for (int i = 1; i <= 4; ++i) {
    auto* t = new QLineEdit(this);
    t->resize(83, 19);
    t->setMaxLength(9);
    PonTemaAyuda(t, 2114);
    t->hide();
    // textEdited fires for the user's typing and not for setText, so writing the name during a
    // redraw does not come back as an edit.
    connect(t, &QLineEdit::textEdited, this, [this, i] { CambiaNombre(i); });
    Txt_Nombre[std::size_t(i)] = t;
  }

  Pic_PantaJug = CreaControl(this, 50, 50, 2112);
  Pic_PantaJug->setToolTip(QStringLiteral("Configurar los jugadores"));
  Pic_PantaJug->AlPulsar = [this](int, int) { PulsaPagina(kPaginaJugadores); };
  Pic_PantaMes = CreaControl(this, 50, 50, 2112);
  Pic_PantaMes->setToolTip(QStringLiteral("Configurar la mesa de juego"));
  Pic_PantaMes->AlPulsar = [this](int, int) { PulsaPagina(kPaginaMesa); };
  Pic_BotAyuda = CreaControl(this, 48, 48, 2111);
  Pic_BotAyuda->setToolTip(QStringLiteral("Ayuda sobre Personalizar"));
  Pic_BotAyuda->AlPulsar = [this](int, int) { PulsaAyuda(); };
  Pic_BotSalir = CreaControl(this, 48, 48, 2111);
  Pic_BotSalir->setToolTip(QStringLiteral("Salir de Personalizar"));
  Pic_BotSalir->AlPulsar = [this](int, int) { PulsaSalir(); };

  // Both panels must exist before the controls below, which are created as their children.
  CreaPanelCF();
  CreaPanelTapiz();
  // The tapiz panel's selector and slider are the window's own controls.
  creaSelector(Pic_PanelTapiz, 27, 250);
  creaPotenciometro(Pic_PanelTapiz, 98);
  creaPulsador(Pic_PanelCF, 88);

  ayuda_ = new AyudaContextual(k_, *this);
  // Qt removes the filter by itself when this window is destroyed.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

// --- Values shown by each widget ----------------------------------------------------

std::int16_t* VentanaPersonal::ValorSelector(int n) {
  EstadoPartida& p = c_.partida;
  EstadoAjustes& a = c_.ajustes;
  // The seat is the number less the start of its block: selector 7 gives FichasVisibles[7 - 4],
  // seat 3.
  if (n >= 1 && n <= 4) return &p.EstadoJugador[std::size_t(n)];
  if (n >= 5 && n <= 8) return &p.FichasVisibles[std::size_t(n - 4)];
  if (n >= 9 && n <= 12) return &p.ControlJugador[std::size_t(n - 8)];
  if (n >= 13 && n <= 16) return &p.CaracterJugador[std::size_t(n - 12)];
  switch (n) {
    case 22: return &a.FichasJugadasVisibles;
    case 23: return &p.SentidoJuego;
    case 24: return &a.ListaJugadas;
    case 25: return &a.PosicionAnalisis;
    case 27: return &a.TipoTapiz;
    // The table page dereferences the result without a test, so each selector listed in kSecciones
    // must have a case above.
    default: return nullptr;
  }
}

bool* VentanaPersonal::ValorBuleano(int n) {
  EstadoAjustes& a = c_.ajustes;
  // Most of these switches live in the settings, but 52 and 55 belong to the game state. As with
  // the selectors, a number drawn on the table page must not fall through to null.
  switch (n) {
    case 51: return &a.Sonido;
    case 52: return &c_.partida.PausaEntreJugadas;
    case 53: return &a.MostrarVentanaAnalisis;
    case 54: return &a.MostrarBotonColorear;
    case 55: return &c_.partida.PararSiPasa;
    case 56: return &a.IndicadorPensada;
    case 57: return &a.MostrarBotonTutor;
    case 58: return &a.ZoomFichas;
    case 59: return &a.BuscarActualizaciones;
    case 60: return &a.IndicadorTurno;
    case 61: return &a.IndicadorPaso;
    case 62: return &a.ContinuarConClic;
    case 63: return &a.MostrarConclusionesTutor;
    case 64: return &a.MostrarValoracionFicha;
    default: return nullptr;
  }
}

std::int16_t* VentanaPersonal::ValorPotenciometro(int n) {
  // Slider 95 gives the level of seat 95 - 92 = 3.
  if (n >= 93 && n <= 96) return &c_.partida.NivelJugador[std::size_t(n - 92)];
  if (n == 97) return &c_.ajustes.VelocidadJuego;
  if (n == 98) return &c_.ajustes.SaturacionColor;
  return nullptr;
}

// --- Drawing ---------------------------------------------------------------------

void VentanaPersonal::DibujaBotPantaJOM() {
  const std::int16_t pagina = c_.ajustes.PantallaPersonal;
  for (auto [boton, suya, x] : {std::tuple{Pic_PantaJug, kPaginaJugadores, 348}, std::tuple{Pic_PantaMes, kPaginaMesa, 401}}) {
    // The current page's button is drawn sunken, with the lower row of the bitmap and the plain
    // pointer; the other is raised and shows the hand.
    const bool actual = pagina == suya;
    boton->setGeometry(x, Alto - 62, 50, 50);
    if (actual)
      DibujaBordeHundido(*boton);
    else
      DibujaBordeSaliente(*boton);
    boton->Copia(k_.BmpBoton, suya == kPaginaJugadores ? 539 : 588, actual ? 49 : 0, 48, 48, 1, 1);
    PonCursor(k_, boton, actual ? 0 : kPunteroMano);
    boton->show();
    boton->Refresca();
  }
  // The page is redrawn with the buttons so that the pressed button and the visible page agree.
  DibujaPantalla();
}

void VentanaPersonal::AjustaPuestosRed() {
  EstadoPartida& p = c_.partida;
  PuestosRemotosAAutomatico(c_);
  if (c_.flujo.JuegoEnRed) {
    for (std::size_t s = 1; s <= 3; ++s) {
      // These lines write the live game state, so merely drawing a page in a network game can
      // change it. In seats 1 to 3 a control of 1 becomes 2 while a 3 is kept; seat 4 goes the
      // other way, from 2 to 1.
      if (p.ControlJugador[s] == 1) p.ControlJugador[s] = 2;
      if (p.FichasVisibles[s] == 2) p.FichasVisibles[s] = 1;
    }
    if (p.ControlJugador[4] == 2) p.ControlJugador[4] = 1;
    if (p.FichasVisibles[4] == 1) p.FichasVisibles[4] = 2;
  }
}

void VentanaPersonal::DibujaPantalla() {
  // Goes first, since the hands and selectors drawn below depend on the values it may change.
  AjustaPuestosRed();
  if (c_.mesa.ManoEnJuego && !c_.flujo.EsperandoConexiones)
    for (std::int16_t j = 1; j <= 4; ++j) c_.ventana->DibujaManoJugador(j);

  Fondo->ColorFondo = ColorBGR(kGrisPanel);
  Fondo->Borra();
  DibujaBordeSaliente(*Fondo);

  const bool jugadores = c_.ajustes.PantallaPersonal == kPaginaJugadores;
  // The whole set of each page is switched here before the page is drawn; the player blocks then
  // hide what does not apply to their seat. In the other order the hidden widgets would come back.
  for (int i = 1; i <= 4; ++i) Txt_Nombre[std::size_t(i)]->setVisible(jugadores);
  for (int n = 1; n <= 16; ++n) Pic_Selector[std::size_t(n)]->setVisible(jugadores);
  for (int n = 93; n <= 96; ++n) Pic_Potenciometro[std::size_t(n)]->setVisible(jugadores);
  // Selector 27, slider 98 and button 88 are left out of these ranges because they sit on the
  // separate panels.
  for (int n = 22; n <= 25; ++n) Pic_Selector[std::size_t(n)]->setVisible(!jugadores);
  for (int n = 51; n <= 64; ++n) Pic_Buleano[std::size_t(n)]->setVisible(!jugadores);
  Pic_Potenciometro[97]->setVisible(!jugadores);
  Pic_Pulsador[75]->setVisible(!jugadores);
  Pic_Pulsador[87]->setVisible(!jugadores);

  if (jugadores)
    DibujaPaginaJugadores();
  else
    DibujaPaginaMesa();

  Pic_BotAyuda->move(17, Alto - 62);
  DibujaBotonHoja(*Pic_BotAyuda, 294, 49);
  Pic_BotSalir->move(Ancho - 66, Alto - 62);
  DibujaBotonHoja(*Pic_BotSalir, 343, 49);
  // Shows the background with what both pages have painted on it by now.
  Fondo->Refresca();
}

void VentanaPersonal::DibujaBotonHoja(Superficie& boton, int x, int y) {
  boton.Copia(k_.BmpBoton, x, y, 48, 48, 0, 0);
  PonCursor(k_, &boton, kPunteroMano);
  boton.show();
  boton.raise();
  boton.Refresca();
}

int VentanaPersonal::PuestoAdministrador() const {
  // Values 1 to 3 map to 4 minus the value, so 1 gives block 3 and 3 gives block 1, while 4 stays
  // 4. Any other value gives 0, which matches no block, and then no seat is labelled as
  // administrator.
  switch (c_.flujo.PuestoRed) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    case 4: return 4;
    default: return 0;
  }
}

void VentanaPersonal::DibujaPaginaJugadores() {
  // Block 1 is on the left, 2 at the top, 3 on the right and 4 at the bottom; slot 0 is filler.
  XBloqueJugador = {0, 19, 245, 468, 245};
  YBloqueJugador = {0, 178, 19, 178, 337};
  QImage& img = Fondo->Imagen();
  const QRgb verde = ColorDeBgr(kVerdeBanda);
  // Two crossing bands lie behind the blocks. The horizontal one covers rows 175 to 334 and block
  // 1 rows 178 to 331, which leaves a 3-pixel green edge above and below. The bands must be
  // painted before the blocks.
  RellenaCaja(img, 16, 175, 16 + 766 - 1, 175 + 160 - 1, verde);
  RellenaCaja(img, 242, 16, 242 + 317 - 1, 16 + 478 - 1, verde);
  for (int n = 1; n <= 4; ++n) DibujaBloqueJugador(n);
  // The picture fills the gap in the middle: it spans columns 335 to 464, between the end of block
  // 1 at 330 and the start of block 3 at 468.
  DibujaSentido();
}

void VentanaPersonal::DibujaBloqueJugador(int n) {
  const EstadoPartida& p = c_.partida;
  const EstadoFlujo& f = c_.flujo;
  const std::size_t s = std::size_t(n);
  const int x = XBloqueJugador[s], y = YBloqueJugador[s];
  Superficie& v = *Fondo;
  const QColor gris = ColorBGR(kGris), blanco = ColorBGR(kBlanco);

  RellenaCaja(v.Imagen(), x, y, x + 311, y + 153, ColorDeBgr(kGrisPanel));
  v.GrosorLapiz = 1;
  // Grey boxes first, then white over their top and left edges: the order is what gives the raised
  // look.
  v.Caja(x, y, x + 311, y + 153, gris);
  v.Caja(x + 1, y + 1, x + 310, y + 152, gris);
  v.Linea(x, y, x + 312, y, blanco);
  v.Linea(x + 1, y + 1, x + 311, y + 1, blanco);
  v.Linea(x, y, x, y + 154, blanco);
  v.Linea(x + 1, y + 1, x + 1, y + 153, blanco);

  QLineEdit& nombre = *Txt_Nombre[s];
  DibujaMarcoTexto(v, nombre, x + 7, y + 14, QStringLiteral(" Nombre del jugador  "), 146);
  nombre.setText(QString::fromStdString(p.NombreJugador[s]));
  // Outside a network game the enabled state is left untouched. Within one, the name can be edited
  // just by role 1 and for a seat of type 3.
  if (f.JuegoEnRed) nombre.setEnabled(f.DatosMesaRed.TipoJug[s] == 3 && f.RolRed == 1);

  auto coloca = [this](int numero, int cx, int cy, int valor) {
    ControlPersonal* w = Pic_Selector[std::size_t(numero)];
    w->move(cx, cy);
    DibujaSelector(k_, *w, c_.ajustes.TextoSelector, numero, valor);
    w->show();
  };
  // Drawn before the test on the state, so that a deactivated seat still offers the selector that
  // brings it back.
  coloca(n, x + 158, y + 8, p.EstadoJugador[s]);

  ControlPersonal* fichas = Pic_Selector[s + 4];
  ControlPersonal* caracter = Pic_Selector[s + 12];
  ControlPersonal* nivel = Pic_Potenciometro[s + 92];
  if (p.EstadoJugador[s] != 1) {
    for (QWidget* w : {static_cast<QWidget*>(fichas), static_cast<QWidget*>(caracter), static_cast<QWidget*>(nivel),
                       static_cast<QWidget*>(Pic_Selector[s + 8])})
      w->hide();
    return;
  }
  // For seat 3 the numbers are 11 for control, 7 for tiles, 95 for the level and 15 for character.
  coloca(n + 8, x + 7, y + 56, p.ControlJugador[s]);
  // A seat with control 3, and seat 4 in any network game, keeps its control selector but gets a
  // framed legend in place of the other three widgets. They have to be hidden because the page has
  // just made them visible.
  if (p.ControlJugador[s] == 3 || (f.JuegoEnRed && n == 4)) {
    fichas->hide();
    caracter->hide();
    nivel->hide();
    v.GrosorLapiz = 1;
    v.Caja(x + 110, y + 104, x + 110 + 90, y + 104 + 39, blanco);
    v.Caja(x + 111, y + 105, x + 111 + 90, y + 105 + 39, gris);
    if (n == PuestoAdministrador())
      EscribeRelieve(v, x + 124, y + 110, QStringLiteral("Administrador"), true);
    else
      EscribeRelieve(v, x + 122, y + 110, QStringLiteral("Cliente remoto"), true);
    EscribeRelieve(v, x + 126, y + 123, QStringLiteral("de la partida"), true);
    return;
  }
  coloca(n + 4, x + 158, y + 56, p.FichasVisibles[s]);
  nivel->move(x + 15, y + 102);
  DibujaPotenciometro(k_, *nivel, n + 92, p.NivelJugador[s]);
  nivel->show();
  coloca(n + 12, x + 158, y + 104, p.CaracterJugador[s]);
}

void VentanaPersonal::DibujaPaginaMesa() {
  Superficie& v = *Fondo;
  for (const SeccionMesa& seccion : kSecciones) {
    DibujaMarcoSeccion(v, seccion.x, seccion.y, 205, seccion.alto, QString::fromUtf8(seccion.titulo));
    for (const ElementoMesa& e : seccion.elementos) {
      const std::size_t n = std::size_t(e.numero);
      // Section corner plus offset; the widgets are children of the window, and Fondo starts at 0,
      // 0, so both use the same coordinates.
      const int x = seccion.x + e.dx, y = seccion.y + e.dy;
      switch (e.clase) {
        case Clase::Buleano:
          Pic_Buleano[n]->move(x, y);
          DibujaBuleano(k_, *Pic_Buleano[n], e.numero, *ValorBuleano(e.numero));
          break;
        case Clase::Selector:
          Pic_Selector[n]->move(x, y);
          DibujaSelector(k_, *Pic_Selector[n], c_.ajustes.TextoSelector, e.numero, *ValorSelector(e.numero));
          break;
        case Clase::Potenciometro:
          Pic_Potenciometro[n]->move(x, y);
          DibujaPotenciometro(k_, *Pic_Potenciometro[n], e.numero, *ValorPotenciometro(e.numero));
          break;
        case Clase::Sentido:
          v.GrosorLapiz = 1;
          v.Caja(x, y, x + 187, y + 181, ColorBGR(kBlanco));
          v.Caja(x + 1, y + 1, x + 188, y + 182, ColorBGR(kGris));
          // A fixed position: it falls 9 right and 15 down from this frame's corner at 566, 150.
          // If the section moves, this point and the picture's position in DibujaSentido must move
          // too.
          Pic_Selector[n]->move(575, 165);
          DibujaSelector(k_, *Pic_Selector[n], c_.ajustes.TextoSelector, e.numero, *ValorSelector(e.numero));
          break;
        case Clase::Pulsador:
          Pic_Pulsador[n]->setGeometry(x, y, 188, 23);
          DibujaPulsador(k_, *Pic_Pulsador[n], e.numero, false, false);
          break;
      }
    }
  }
  Pic_Buleano[59]->setToolTip(QStringLiteral(" Versión actual: 3.6.0.") +
                              QString::fromStdString(FormateaNumero(RevisionPrograma, "0000")) +
                              QStringLiteral(" "));
  // Comes after the frames, since the picture is painted inside the one drawn for the direction
  // selector.
  DibujaSentido();
}

void VentanaPersonal::DibujaSentido() {
  const bool jugadores = c_.ajustes.PantallaPersonal == kPaginaJugadores;
  // The bitmap holds two pictures side by side, each 130 wide: direction 1 takes the left one, any
  // other value the right one.
  const int origen = c_.partida.SentidoJuego == 1 ? 0 : 130;
  Fondo->Copia(Pic_BmpSentido, origen, 0, 130, 98, jugadores ? 335 : 595, jugadores ? 208 : 217);
  Fondo->Refresca();
}

}  // namespace tarvelo
