// The rules window: its layout, its drawing and the controls that change one rule
// each. A selector checks before it steps (some changes are refused or explained); on a
// client of a network game every rule control only shows the administrator notice.
#include "startup/normas.h"

#include "engine/contexto.h"
#include "engine/reglas_mano.h"
#include "engine/totales.h"
#include "startup/normas_tutorial.h"
#include "startup/tablas_textos.h"
#include "table_window/mesa.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"
#include "window_kit/selector.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

#include <utility>

namespace tarvelo {
namespace {

constexpr int kPunteroMano = 21;
// The window has three columns 227 pixels apart, with selectors at x 31, 258 and 485. One that
// starts at 31 ends at 221, inside its frame, which runs from 22 to 227.
constexpr int AnchoSelector = 190;
constexpr int AltoSelector = 38;

struct Lugar {
  int x;
  int y;
};

// Where each selector stands, by number.
constexpr std::array<Lugar, 10> LugaresSelector{{
    {258, 100},  // 35
    {258, 45},   // 36
    {258, 193},  // 37
    {31, 193},   // 38
    {31, 248},   // 39
    {31, 45},    // 40
    {31, 303},   // 41
    {485, 45},   // 42
    {485, 100},  // 43
    {258, 248},  // 44
}};

// The help topic of each selector, by number.
constexpr std::array<int, 10> TemasSelector{2158, 2157, 2159, 2154, 2155, 2152, 2156, 2161, 2162, 2160};
constexpr int TemaNormas = 2151;

// Index 0 to 2 stands for spins 111 to 113, here and in CifrasSpin. The digits limit what can be
// typed: 999 for the first box, 99 for the other two.
constexpr Lugar LugarSpin[3] = {{484, 193}, {484, 282}, {484, 327}};
constexpr int CifrasSpin[3] = {3, 2, 2};

// The six frames, 205 wide, in drawing order.
struct Marco {
  int x;
  int y;
  int alto;
  const char* titulo;
};
// The row order matters: DibujaNormas uses the index in its switch to choose which controls to
// refresh with each frame, so moving a row means moving its case too.
constexpr Marco Marcos[6] = {
    {22, 25, 126, " Modalidad de juego  "}, {22, 173, 181, " Anotación de puntos  "},
    {249, 25, 126, " Reparto de fichas  "}, {249, 173, 126, " Salidas  "},
    {476, 25, 126, " Cierres  "},           {476, 173, 90, " Límite de la partida  "},
};

const std::string kRecomendacion =
    "Si modifica el valor de este selector estando una partida en juego,  se recomienda comenzar una  nueva  "
    "partida  para  que este cambio se aplique  de  forma  homogénea  en  todos  los juegos de la misma.";
const std::string kIntrascendente =
    "La opción que  se selecciona en este selector solo tiene trascendencia si el selector 'Modo de juego' tiene "
    "activada la opción 'Parejas'.";

}  // namespace

// The limit is zeroed because DibujaNormas works it out again on each drawing. The defaulted
// comparison of ReglasNormas includes the base part, so a limit left in would make two equal sets
// of rules look different. The base assignment does not reach the two deal sizes, which are copied
// apart.
ReglasNormas ReglasActuales(const Contexto& c) {
  const auto& p = c.partida;
  ReglasNormas r;
  static_cast<ReglasMano&>(r) = ReglasDe(p);
  r.LimitePartida = 0;
  r.FichasPorJugador = p.FichasPorJugador;
  r.RemanentesMonton = p.RemanentesMonton;
  return r;
}

// The window lives on the stack, so its destructor has run, and the held rules and deal sizes are
// settled, by the time this returns.
void AbreNormas(Contexto& c, ContextoKit& k, Mesa* mesa) {
  Normas ventana(c, k, mesa, mesa);
  ventana.exec();
}

Normas::Normas(Contexto& c, ContextoKit& k, Mesa* mesa, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c_(c), k_(k), mesa_(mesa) {
  setModal(true);
  setFixedSize(AnchoNormas, AltoNormas);
  // Centred on the screen that shows the parent, or on the primary one without a parent. The
  // screen's own origin is added because a second screen does not start at 0; on a 1920 x 1080
  // screen at the origin the window goes to (607, 320).
  const QScreen* pantalla = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (pantalla) {
    const QRect r = pantalla->geometry();
    move(r.x() + (r.width() - AnchoNormas) / 2, r.y() + (r.height() - AltoNormas) / 2);
  }

  // Enlace is filled in before CreaControles passes it to the spins. Values stepped or typed in
  // them reach the rules through AsignaValorSpin.
  Enlace.DefSpin = &c_.ajustes.DefSpin;
  Enlace.AsignaValorSpin = [this](int numero, double valor) {
    // Once Cierra has begun, a spin that loses the focus must not change rules that the exit has
    // already settled.
    if (cerrando_) return;
    AsignaValorSpin(c_, numero, valor);
    // Tiles per player may have lowered the tiles left in the stock.
    if (numero == 112) SpinDe(113)->FijaValor(c_.partida.RemanentesMonton);
  };
  Enlace.DejaCorrerEventos = [this] {
    QCoreApplication::processEvents();
    if (c_.flujo.SalirPrograma) Enlace.SpinPulsado = false;
  };

  CreaControles();
  // Taken before AbreReglasRetenidas brings in the rules chosen earlier, so the snapshot, and the
  // deal sizes copied from it below, are those in force and not those on offer.
  inicial_ = ReglasActuales(c_);
  // Rules chosen earlier and held for the next deal are the ones the window offers.
  retiene_ = AbreReglasRetenidas(c_);
  // The hand on the table was dealt with these sizes; the exit settles a change of them.
  // A window opened from another leaves the outer one's; a client changes none.
  if (!EsClienteRed() && !c_.flujo.RepartoEnVigor) {
    c_.flujo.RepartoEnVigor = TamanoReparto{inicial_.FichasPorJugador, inicial_.RemanentesMonton};
    // Marks this opening as the one that has to reset RepartoEnVigor. An inner window keeps the
    // flag false, and its SueltaReparto leaves the outer one's sizes alone.
    reparto_ = true;
  }
  // The option texts first, so that the selectors show those of the game's mode.
  IniciaTextosSelector(c_);
  DibujaNormas();
  // Typing in a box does not pass through the press handlers that show the administrator notice,
  // so on a client the boxes themselves are disabled.
  if (EsClienteRed())
    for (Spin* s : Pic_Spin) s->Tex_Spin()->setEnabled(false);
  // Only switching Tutorial mode off puts the kept settings back; with the mode off they are stale.
  if (!c_.partida.ModalidadTutorial) DescartaAjustesTutorial(c_);
  c_.kit->PonCursor(Control::Mesa, 0);
}

// The order counts: dropping the focus may still store a typed number, which has to be in the
// rules before they are held. After Cierra, cerrando_ is true and that store does nothing, and the
// second SueltaReparto finds its flag already cleared.
Normas::~Normas() {
  // A spin's focus-out stores through Enlace: a number being typed is one of the choices.
  SueltaFoco(*this);
  // Closed by other means than its exit: what was chosen is held all the same.
  if (retiene_) CierraReglasRetenidas(c_);
  SueltaReparto();
}

void Normas::CreaControles() {
  // Created first so that it lies beneath the other controls: Qt stacks later siblings above
  // earlier ones.
  Fondo = new Superficie(this);
  Fondo->setGeometry(0, 0, AnchoNormas, AltoNormas);
  PonTemaAyuda(this, TemaNormas);
  new AyudaContextual(k_, *this);

  for (int n = 35; n <= 44; ++n) {
    auto* s = new Selector(k_, c_.ajustes.TextoSelector, n, VariableSelector(n), this);
    const Lugar l = LugaresSelector[std::size_t(n - 35)];
    s->setGeometry(l.x, l.y, AnchoSelector, AltoSelector);
    PonTemaAyuda(s, TemasSelector[std::size_t(n - 35)]);
    // Presses are taken by eventFilter before the selector sees them, so that the checks of
    // PulsaSelectorNormas come ahead of the step.
    s->installEventFilter(this);
    Pic_Selector[std::size_t(n)] = s;
  }
  Pic_Buleano71 = new Buleano(k_, 71, c_.partida.ModalidadTutorial, this);
  Pic_Buleano71->setGeometry(51, 108, 150, 23);
  Pic_Buleano72 = new Buleano(k_, 72, c_.partida.TantosMasSalida, this);
  Pic_Buleano72->setGeometry(484, 233, 140, 23);
  for (Buleano* b : {Pic_Buleano71, Pic_Buleano72}) b->installEventFilter(this);
  Txt_MasSalida = new QLineEdit(this);
  Txt_MasSalida->setReadOnly(true);
  Txt_MasSalida->setFocusPolicy(Qt::NoFocus);
  Txt_MasSalida->setAlignment(Qt::AlignCenter);
  Txt_MasSalida->setFont(FuenteKit(kFuenteSans, 8));
  Txt_MasSalida->setGeometry(484 + 140 + 10, 233 + 2, 36, 18);

  Pic_Pulsador86 = new Pulsador(k_, 86, this);
  connect(Pic_Pulsador86, &Pulsador::Accion, this, &Normas::PulsaFederacion);

  for (int i = 0; i < 3; ++i) {
    // The 0 is only a starting value; DibujaNormas puts in the real one before the window is
    // shown.
    auto* s = new Spin(k_, Enlace, 111 + i, 0, this);
    s->setGeometry(LugarSpin[i].x, LugarSpin[i].y, 192, 29);
    s->Tex_Spin()->setMaxLength(CifrasSpin[i]);
    s->installEventFilter(this);
    const int numero = 111 + i;
    // Leaving the box: the kit has checked and stored the value; the limit follows.
    connect(s->Tex_Spin(), &QLineEdit::editingFinished, this, [this, numero] {
      // Only the points (111) enter into the limit among the three boxes, so only they need the
      // redraw that works it out again.
      if (numero == 111 && !cerrando_) DibujaNormas();
    });
    Pic_Spin[std::size_t(i)] = s;
  }
  // Enter goes round the three boxes.
  setTabOrder(SpinDe(111)->Tex_Spin(), SpinDe(112)->Tex_Spin());
  setTabOrder(SpinDe(112)->Tex_Spin(), SpinDe(113)->Tex_Spin());

  Pic_BotAyuda = new Superficie(this);
  Pic_BotAyuda->setGeometry(14, AltoNormas - 60, 48, 48);
  PonTemaAyuda(Pic_BotAyuda, TemaNormas);
  Pic_BotSalir = new Superficie(this);
  Pic_BotSalir->setGeometry(AnchoNormas - 62, AltoNormas - 60, 48, 48);
  connect(Pic_BotAyuda, &Superficie::Pulsado, this, [this] { PulsaAyuda(); });
  connect(Pic_BotSalir, &Superficie::Pulsado, this, [this] { PulsaSalir(); });
}

// RolRed counts only while JuegoEnRed is on; a 2 with that flag off does not make a client.
bool Normas::EsClienteRed() const { return c_.flujo.JuegoEnRed && c_.flujo.RolRed == 2; }

// The result tells nothing about the button pressed. A caller that offers a choice reads
// c_.flujo.RespuestaMensaje afterwards, as PulsaModoJuego does.
bool Normas::Mensaje(const char* titulo, const std::string& texto, int lineas, int clase, int tema) {
  c_.kit->MuestraMensaje(titulo, texto, std::int16_t(lineas), std::int16_t(clase), std::int16_t(tema));
  return !c_.flujo.SalirPrograma;
}

// The single link between selector numbers and rules, returned by reference so that drawing and
// stepping use the same variable. Any number other than 35 to 43 falls to TurnoSalida, so callers
// must keep within 35 to 44.
std::int16_t& Normas::VariableSelector(int numero) {
  auto& p = c_.partida;
  switch (numero) {
    case 35: return p.JugadorConNDobles;
    case 36: return p.SistemaReparto;
    case 37: return p.PrimeraMano;
    case 38: return p.SistemaAnotacion;
    case 39: return p.PuntosQueSeSuman;
    case 40: return p.ModoJuego;
    case 41: return p.ParejaQueSeAnota;
    case 42: return p.GanadorSiEmpate;
    case 43: return p.SalidaSiEmpate;
    default: return p.TurnoSalida;  // 44
  }
}

// Brings every control back in line with the rules, so it is called after a change that affects
// more than its own control. The limit has to be worked out before its box is filled, further
// down.
void Normas::DibujaNormas() {
  auto& p = c_.partida;
  Fondo->Borra();
  DibujaBordeSaliente(*Fondo);
  auto selector = [this](int n) { Pic_Selector[std::size_t(n)]->FijaOpcion(VariableSelector(n)); };

  // The caption's arrow points at the limit box.
  k_.TituloControl[72] = QStringLiteral("Tantos más la salida") + (p.TantosMasSalida ? QStringLiteral(" -->") : QString());
  for (int i = 0; i < 6; ++i) {
    const Marco& m = Marcos[i];
    DibujaMarcoSeccion(*Fondo, m.x, m.y, 205, m.alto, QString::fromUtf8(m.titulo));
    switch (i) {
      case 0:
        selector(40);
        Pic_Buleano71->FijaValor(p.ModalidadTutorial);
        break;
      case 1:
        for (int n : {38, 39, 41}) selector(n);
        break;
      case 2:
        for (int n : {36, 35}) selector(n);
        break;
      case 3:
        for (int n : {37, 44}) selector(n);
        Pic_Pulsador86->setGeometry(256, 333, 193, 23);
        Pic_Pulsador86->Dibuja();
        break;
      case 4:
        for (int n : {42, 43}) selector(n);
        break;
      default:
        Pic_Buleano72->FijaValor(p.TantosMasSalida);
        break;
    }
  }

  // From the hands ended, so that at the end of the first hand its points count.
  PonLimitePartida(c_);
  Txt_MasSalida->setText(QString::number(p.LimitePartida));
  // The box follows the switch's right edge: with the switch at 484, 140 wide, it stands at x 634,
  // and 2 pixels lower than the switch.
  Txt_MasSalida->move(Pic_Buleano72->x() + Pic_Buleano72->width() + 10, Pic_Buleano72->y() + 2);
  Txt_MasSalida->setVisible(p.TantosMasSalida);

  SpinDe(111)->FijaValor(p.TantosPartida);
  SpinDe(112)->FijaValor(p.FichasPorJugador);
  SpinDe(113)->FijaValor(p.RemanentesMonton);

  Pic_BotAyuda->Copia(k_.BmpBoton, 294, 49, 48, 48, 0, 0);
  Pic_BotSalir->Copia(k_.BmpBoton, 343, 49, 48, 48, 0, 0);
  for (Superficie* b : {Pic_BotAyuda, Pic_BotSalir}) {
    b->Refresca();
    PonCursor(k_, b, kPunteroMano);
  }
  Fondo->Refresca();
}

// The step works on an int while the rules are 16 bits wide, hence the local copy and the write
// back. Nothing is checked here: refusals and warnings belong to the callers.
void Normas::PasaSelector(int numero) {
  std::int16_t& variable = VariableSelector(numero);
  int opcion = variable;
  PulsaSelector(k_, *Pic_Selector[std::size_t(numero)], c_.ajustes.TextoSelector, numero, opcion);
  variable = std::int16_t(opcion);
}

// A press outside the selector's key does nothing, not even on a client. Past that, only selectors
// 38 and 40 can refuse a change; the messages of 39, 41 and 43 inform, and the step follows unless
// the program is ending.
void Normas::PulsaSelectorNormas(int numero, int x, int y) {
  if (numero < 35 || numero > 44 || !EnTeclaSelector(x, y)) return;
  if (EsClienteRed()) {
    AvisaSoloAdministrador(c_);
    return;
  }
  const auto& p = c_.partida;
  const bool sala = c_.flujo.MesaEnPreparacion;
  // The advice to start a new game makes sense only from the second hand on: with NumMano 1, or
  // while the table is being prepared, no message appears.
  const bool recomendar = p.PartidaEnJuego && p.NumMano > 1 && !sala;
  switch (numero) {
    case 38: {
      if (SistemaAnotacionFijado(c_) && !sala) {
        Mensaje("Selección improcedente",
                "No se puede modificar  el  valor del selector 'Sistema de anotación'  si  ya se han anotado los "
                "puntos de algún juego. Cuando finalice la partida actual podrá realizar dicho cambio.",
                4, 1, 2154);
        return;
      }
      PasaSelector(38);
      c_.ventana->DibujaMarcadorEnBoton();
      return;
    }
    case 39:
    case 41: {
      const int tema = numero == 39 ? 2155 : 2156;
      // Mode 1 is Parejas, the one in which these two rules count. In mode 2 the player is told
      // that the choice has no effect, so the two messages exclude each other.
      if (recomendar && p.ModoJuego == 1) {
        const bool sigue =
            numero == 39
                ? Mensaje("Selector 'Puntos que se suman'", kRecomendacion, 5, 1, tema)
                : Mensaje("Selector 'Pareja que se anota...'",
                          "Si modifica el valor de este selector  cuando hay  una  partida  en  juego,  se  "
                          "recomienda comenzar  una  nueva  partida  para  que este cambio se aplique de forma "
                          "homogénea en todos los juegos de la misma.",
                          5, 1, tema);
        if (!sigue) return;
      }
      if (p.ModoJuego == 2 && !Mensaje("Selección intrascendente", kIntrascendente, 3, 1, tema)) return;
      PasaSelector(numero);
      return;
    }
    case 43:
      // The lead after a tie matters only when GanadorSiEmpate is 1, nobody scoring the points;
      // with any other value the player is told so first.
      if (p.GanadorSiEmpate != 1 &&
          !Mensaje("Selección intrascendente",
                   "La opción que se selecciona en este selector solo tiene trascendencia si en  el  selector "
                   "'Ganador si hay empate'  tiene  activada  la opción 'Nadie se anota los puntos'.",
                   4, 1, 2162))
        return;
      PasaSelector(43);
      return;
    case 40: PulsaModoJuego(); return;
    default: PasaSelector(numero); return;
  }
}

// The questions come first and the step after them. Selectors 42 and 44 are settled last, because
// the options they offer depend on the new mode.
void Normas::PulsaModoJuego() {
  auto& p = c_.partida;
  auto& f = c_.flujo;
  const bool sala = f.MesaEnPreparacion;
  if (p.ModalidadTutorial) {
    f.RespuestaMensaje = true;
    if (!Mensaje("Modalidad Tutorial",
                 "Actualmente tiene seleccionada  la  modalidad Tutorial  y  está  intentando modificar algún "
                 "parámetro esencial que le obligaría  a  salir de esa modalidad. Pulse el botón Aceptar para "
                 "abandonar la modalidad  Tutorial  y continuar jugando la partida actual con los  parámetros "
                 "seleccionados actualmente.  Si pulsa el botón Cancelar  no se modificará ningún parámetro y "
                 "podrá seguir en esa modalidad.",
                 9, 2, 2153))
      return;
    // False means Cancelar: the method leaves before any rule has been touched.
    if (!f.RespuestaMensaje) return;
    p.ModalidadTutorial = false;
    // The settings kept on entering Tutorial mode are dropped, not put back, so the game goes on
    // with the parameters now selected, as the message promises.
    DescartaAjustesTutorial(c_);
  }
  // ModoJuego still holds the mode being left: from 2 the step leads to Parejas, which needs four
  // players. With three the change is refused, except while the table is being prepared.
  if (p.ModoJuego == 2 && p.NumJugadores != 4 && !sala) {
    Mensaje("Selección improcedente",
            "Sólo se puede seleccionar  el  modo  Parejas cuando estan activados los cuatro jugadores. Actualmente "
            "sólo hay en juego " +
                std::to_string(p.NumJugadores) + " jugadores.",
            3, 1, 2152);
    return;
  }
  if (p.PartidaEnJuego && p.NumMano > 1 && !sala &&
      !Mensaje("Selector 'Modo de juego'", kRecomendacion, 5, 1, 2152))
    return;
  PasaSelector(40);
  c_.ventana->DibujaMarcadorEnBoton();
  if (p.ModoJuego == 2) {
    p.ModalidadTutorial = false;
    DibujaNormas();
  }
  // The new mode's texts must be in place before 42 and 44 are stepped against them. A value of 3
  // goes to 2 and the step returns it to 3 if the mode offers it, or to 1 if not. Calling
  // PasaSelector directly skips the messages of a real press.
  IniciaTextosSelector(c_);
  // One step back and one forward: a value the new mode still offers stays, any other becomes 1.
  p.GanadorSiEmpate = std::int16_t(p.GanadorSiEmpate - 1);
  PasaSelector(42);
  p.TurnoSalida = std::int16_t(p.TurnoSalida - 1);
  PasaSelector(44);
}

void Normas::PulsaTantosMasSalida() {
  TocaSonido(k_, 0, 6);
  if (EsClienteRed()) {
    AvisaSoloAdministrador(c_);
    return;
  }
  c_.partida.TantosMasSalida = !c_.partida.TantosMasSalida;
  Pic_Buleano72->FijaValor(c_.partida.TantosMasSalida);
  // The redraw is needed for more than the switch: it works out the limit again, shows or hides
  // its box and changes the arrow in the caption.
  DibujaNormas();
}

void Normas::PulsaSpinNormas(int numero, int y) {
  if (EsClienteRed()) {
    AvisaSoloAdministrador(c_);
    return;
  }
  Spin* s = SpinDe(numero);
  // Only a press on the arrows, where the pointer shows the pointing hand.
  if (!TienePunteroPropio(*s)) return;
  std::int16_t& variable = VariableSpin(numero);
  float valor = variable;
  // Events can run during the press through DejaCorrerEventos, and the window may be closed or
  // destroyed meanwhile. The pointer is tested before cerrando_, since no member may be read once
  // the window is gone.
  const QPointer<Normas> viva(this);
  PulsaSpin(k_, Enlace, *s, *s->Tex_Spin(), numero, valor, y);
  if (!viva || cerrando_) return;
  // Shows what was stored in the rules, not the local valor, which is never written back from
  // here.
  SpinDe(numero)->FijaValor(variable);
  if (numero == 111) DibujaNormas();
}

std::int16_t& Normas::VariableSpin(int numero) {
  auto& p = c_.partida;
  return numero == 111 ? p.TantosPartida : numero == 112 ? p.FichasPorJugador : p.RemanentesMonton;
}

void Normas::ValidaSpin(int numero) {
  ValidaTextoSpin(Enlace, *SpinDe(numero)->Tex_Spin(), numero, VariableSpin(numero));
  if (numero == 111) DibujaNormas();
}

void Normas::PulsaAyuda() {
  TocaSonido(k_, 0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(TemaNormas);
}

// QDialog also comes here for a close request from the window system, so that is ignored as well.
// Cierra is not affected because it calls done directly.
void Normas::reject() {}

void Normas::SueltaReparto() {
  // The exchange makes the reset happen once per opening, although both Cierra and the destructor
  // call this.
  if (std::exchange(reparto_, false)) c_.flujo.RepartoEnVigor.reset();
}

void Normas::Cierra() {
  SueltaReparto();
  // Set before done, because hiding the window moves the focus and a text box would then store its
  // number or redraw.
  cerrando_ = true;
  Enlace.SpinPulsado = false;
  done(QDialog::Accepted);
}

void Normas::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // No spin text box takes the keyboard on opening.
  Pic_BotAyuda->setFocus(Qt::OtherFocusReason);
}

// Returning true keeps the press from the control, so the methods here decide what it does. Button
// 86 is not among these: it reports through its Accion signal.
bool Normas::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(objeto, evento);
  const QPoint punto = static_cast<QMouseEvent*>(evento)->position().toPoint();
  for (int n = 35; n <= 44; ++n) {
    if (objeto != Pic_Selector[std::size_t(n)]) continue;
    PulsaSelectorNormas(n, punto.x(), punto.y());
    return true;
  }
  if (objeto == Pic_Buleano71) {
    PulsaTutorial();
    return true;
  }
  if (objeto == Pic_Buleano72) {
    PulsaTantosMasSalida();
    return true;
  }
  for (int n = 111; n <= 113; ++n) {
    if (objeto != SpinDe(n)) continue;
    // The press is noted in Enlace first, since PulsaSpinNormas hands that same Enlace to
    // PulsaSpin.
    AnotaPulsacionSpin(Enlace, *static_cast<QMouseEvent*>(evento));
    PulsaSpinNormas(n, punto.y());
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace tarvelo
