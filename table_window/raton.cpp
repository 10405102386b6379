// The table window's mouse: hit tests, pointer rows, the lifted tile, and the clicks that
// answer the engine's waits; the events are passed on to the manual deal, the arranging
// of hands and the option popup. A slot is only ever playable, lifted, dragged or dealt
// back when it is one of the slots the seat has in use: the engine's hands keep stale
// pips in the slots past the ones in use.
#include "table_window/raton.h"

#include "engine/contexto.h"
#include "engine/grabadora.h"
#include "engine/mesa.h"
#include "engine/turno.h"
#include "table_window/botonera.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/opciones.h"
#include "table_window/paneles.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

namespace tarvelo {

namespace {

// Whole division rounding down, as the slot arithmetic wants for points before a hand's start.
int DivideAbajo(int a, int b) { return int(std::floor(double(a) / double(b))); }

// Both ends belong to the range.
bool EnRango(int v, int a, int b) { return v >= a && v <= b; }

}  // namespace

// Finds the hand area first and the distance along that hand second; the slot is then worked out
// from the distance alone. The areas are tried left, top, right, bottom, so where two overlap the
// earlier one wins.
ManoYFicha HallaManoYFicha(const DisposicionMesa& d, const std::array<std::int16_t, 5>& estadoJugador, int x,
                           int y, bool estricta) {
  const LimitesManos& L = d.Limites;
  ManoYFicha r;
  int desplazamiento = 0;
  if (EnRango(x, 20, L.XManoIzq) && EnRango(y, L.IniManoIzq, L.FinManoIzq)) {
    r.Mano = 1;
    desplazamiento = y - L.IniManoIzq;
  } else if (EnRango(x, L.IniManoSup, L.FinManoSup) && EnRango(y, 20, L.YManoSup)) {
    r.Mano = 2;
    desplazamiento = x - L.IniManoSup;
  } else if (EnRango(x, L.XManoDer, L.XManoDer + 49) && EnRango(y, L.IniManoDer, L.FinManoDer)) {
    r.Mano = 3;
    desplazamiento = y - L.IniManoDer;
  } else if (EnRango(x, L.IniManoInf, L.FinManoInf) && y >= L.YManoInf && y < d.AltoPantalla - 21) {
    r.Mano = 4;
    desplazamiento = x - L.IniManoInf;
  }
  if (r.Mano != 0) {
    r.EnMano = true;
    if (r.Mano == 4 && d.ManoExtendida[4]) {
      // Extended tiles start 4 pixels in, one every 54, and cover 47. A distance of 110 gives
      // floor(106 / 54) + 1 = 2; that tile spans 58 to 104, so the strict test answers 0. Rounding
      // down matters for a distance of 2, which gives slot 0 where plain integer division would
      // give 1.
      r.Ficha = DivideAbajo(desplazamiento - 4, 54) + 1;
      const int inicio = (r.Ficha - 1) * 54 + 4;
      if (estricta && !(desplazamiento >= inicio && desplazamiento <= inicio + 46)) r.Ficha = 0;
    } else {
      const int paso = d.PasoFichasMano[std::size_t(r.Mano)];
      // A tile covers 25 pixels of its step. With a step of 27, distance 60 falls in slot 3 (54 to
      // 78), while 52 lies just past slot 2 (27 to 51) and gives 0 in the strict test. A step of 0
      // or less gives slot 0 instead of a division by zero.
      r.Ficha = paso > 0 ? DivideAbajo(desplazamiento, paso) + 1 : 0;
      if (estricta && paso > 0 && desplazamiento > (r.Ficha - 1) * paso + 24) r.Ficha = 0;
    }
    if (r.Ficha < 0) r.Ficha = 0;
  }
  // Only the hand number is withdrawn for a seat switched off; EnMano and Ficha stay as found.
  // Entry 0 is read when no hand was hit, so the array needs that fifth element.
  if (estadoJugador[std::size_t(r.Mano)] == 2) r.Mano = 0;
  // Starts 20 pixels before the hand's end: for a length of 150, from distance 131 on. It means
  // something only when Mano is not 0.
  r.TrasUltimaFicha = desplazamiento > d.LongitudMano[std::size_t(r.Mano)] - 20;
  return r;
}

// Rows come every 57 pixels with tiles 49 tall, columns every 39 with tiles 25 wide. A height of
// 120 lies in row 2 (114 to 162); 110 is past row 1 (57 to 105) and gives 9. Points above or left
// of the pool give 9 or a negative number, so the result must be checked before it is used as an
// index.
FilaColumna HallaFilyColMan(const DisposicionMesa& d, int x, int y) {
  const int dy = y - d.OrigenTableroY, dx = x - d.OrigenTableroX;
  FilaColumna r;
  r.Fila = DivideAbajo(dy, 57);
  if (dy > r.Fila * 57 + 48) r.Fila = 9;
  r.Columna = DivideAbajo(dx, 39);
  if (dx > r.Columna * 39 + 24) r.Columna = 9;
  return r;
}

int FichaDeCeldaTablero(const FilaColumna& celda) {
  // The pool is a triangle: row a holds the tiles a-0 .. a-a.
  if (celda.Fila < 0 || celda.Fila > 6 || celda.Columna < 0 || celda.Columna > celda.Fila) return 0;
  // The column is the lower pip and goes first. The test above has already dropped the gap mark 9,
  // in either field, and the negative cells.
  return NumeroDeFicha(std::int16_t(celda.Columna), std::int16_t(celda.Fila));
}

namespace {

// The keyboard state of a mouse event: 1 Shift, 2 Ctrl, 4 Alt.
int Mayusculas(const QMouseEvent& e) {
  // The values add up, so Shift with Ctrl gives 3.
  const Qt::KeyboardModifiers m = e.modifiers();
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Every button other than left and right, the middle one included, counts as 4.
int Boton(const QMouseEvent& e) {
  return e.button() == Qt::LeftButton ? 1 : e.button() == Qt::RightButton ? 2 : 4;
}

}  // namespace

// The arrows and push button 74 must be created before this object: a null one is skipped here and
// gets no filter or connection later.
RatonMesa::RatonMesa(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  // Without tracking, Qt reports moves only while a button is held, and the pointer would not
  // change as it passes over the tiles.
  mesa_.setMouseTracking(true);
  mesa_.installEventFilter(this);
  Pic_MoverVista = new QLabel(&mesa_);
  Pic_MoverVista->hide();
  Pic_MoverVista->installEventFilter(this);
  for (QLabel* flecha : {mesa_.Moviles.Ima_FlechaDer, mesa_.Moviles.Ima_FlechaIzq})
    if (flecha) flecha->installEventFilter(this);
  Opciones = new MenuOpciones(mesa_);
  if (Pulsador* p = mesa_.Pic_Pulsador74) {
    p->setToolTip(QString::fromUtf8(" Repartir al azar el resto de fichas del montón "));
    connect(p, &Pulsador::Accion, this, &RatonMesa::ReparteRestantesAlAzar);
  }
}

// Serves three kinds of object: the table itself, the picture of the lifted tile and the two
// chain-end arrows. Returning true stops the event there; returning false lets the object handle
// it as well.
bool RatonMesa::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (objeto == &mesa_) {
    if (t == QEvent::Close) {
      // The window closed by the system ends the program as the exit button does.
      if (!mesa_.c.flujo.SalirPrograma && mesa_.Botonera) {
        // This close is refused and the exit goes through SalPrograma. Once SalirPrograma is set,
        // a later close fails the test above and is let through.
        evento->ignore();
        mesa_.Botonera->SalPrograma();
        return true;
      }
      return false;
    }
    if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
        t != QEvent::MouseButtonRelease)
      return false;
    // Nothing of the table answers the mouse while the waits unwind on the way out.
    if (mesa_.c.flujo.SalirPrograma) return true;
    auto* e = static_cast<QMouseEvent*>(evento);
    const QPoint p = e->position().toPoint();
    if (t == QEvent::MouseMove) {
      MueveRaton(p.x(), p.y());
    } else if (t == QEvent::MouseButtonRelease) {
      // The mouse-up (the drops), then the click of a press made on the table.
      SueltaRaton(p.x(), p.y());
      if (pulsadaEnMesa_) {
        // Cleared before the click is handled, so one press gives at most one click. The release
        // after a double click finds it already false, because the second press never set it.
        pulsadaEnMesa_ = false;
        ClicMesa();
      }
    } else if (t == QEvent::MouseButtonPress) {
      pulsadaEnMesa_ = true;
      // The wait is noted before PulsaRaton, which may itself press Continue and so change the
      // wait that this press was made in.
      AnotaPulsacion();
      PulsaRaton(Boton(*e), Mayusculas(*e), p.x(), p.y());
    } else {
      // A double click's second press is no press (a pick, a grab or a turn would be
      // made twice), and its release no click.
      return true;
    }
    return false;
  }
  const bool ampliada = objeto == Pic_MoverVista;
  const int extremo = objeto == mesa_.Moviles.Ima_FlechaDer ? 1 : objeto == mesa_.Moviles.Ima_FlechaIzq ? 2 : 0;
  if (!ampliada && extremo == 0) return false;
  // On the way out the pictures swallow presses and releases, so no answer is given to a wait that
  // is being left.
  if (mesa_.c.flujo.SalirPrograma) return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
  // Pictures over the table keep their own clicks: a press is not passed on to the table.
  // They act on the release; the release that ends a double click is no second click.
  if (t == QEvent::MouseButtonPress) {
    AnotaPulsacion();
    return true;
  }
  if (t == QEvent::MouseButtonDblClick) {
    // Qt sends press, release, double click, release. The first release has acted by now, and this
    // flag makes the second one do nothing.
    dobleClic_ = true;
    return true;
  }
  if (t != QEvent::MouseButtonRelease) return false;
  if (dobleClic_) {
    dobleClic_ = false;
    return true;
  }
  auto* e = static_cast<QMouseEvent*>(evento);
  if (ampliada) {
    const QPoint p = e->position().toPoint();
    // The position is relative to the picture, not to the table; SueltaFichaAmpliada converts it.
    SueltaFichaAmpliada(Boton(*e), p.x(), p.y());
  } else if (e->button() == Qt::LeftButton) {
    PulsaFlecha(extremo);
  }
  return true;
}

// Called for presses on the table and on the pictures alike. PulsadaEnEstaEspera compares these
// copies with the state at the time of the click.
void RatonMesa::AnotaPulsacion() {
  const EstadoFlujo& f = mesa_.c.flujo;
  esperaPulsada_ = f.EsperaPersona;
  pulsadaPrevia_ = f.EntradaPrevia;
}

// Keeps a late click from answering a question the person had not yet seen. If the press came with
// EsperaPersona at 7 and it stands at 8 on the release, the numbers differ and the click answers
// nothing.
bool RatonMesa::PulsadaEnEstaEspera() const {
  const EstadoFlujo& f = mesa_.c.flujo;
  return !f.EntradaPrevia && !pulsadaPrevia_ && esperaPulsada_ == f.EsperaPersona;
}

// Callers must test the hand before the slot: outside the hand areas the slot is left over from an
// earlier point.
void RatonMesa::HallaManoYFicha(int x, int y, bool estricta) {
  Contexto& c = mesa_.c;
  const ManoYFicha r = tarvelo::HallaManoYFicha(mesa_.Disposicion, c.partida.EstadoJugador, x, y, estricta);
  c.flujo.ManoBajoCursor = std::int16_t(r.Mano);
  if (r.EnMano) c.flujo.FichaBajoCursor = std::int16_t(r.Ficha);
  TrasUltimaFicha = r.TrasUltimaFicha;
}

void RatonMesa::HallaFilyColMan(int x, int y) {
  const FilaColumna r = tarvelo::HallaFilyColMan(mesa_.Disposicion, x, y);
  FilaRejilla = r.Fila;
  ColumnaRejilla = r.Columna;
}

// The seat is checked first, so that the array is not read with an index out of range.
bool RatonMesa::CasillaEnUso(int h, int s) const {
  return h >= 1 && h <= 4 && s >= 1 && s <= mesa_.c.mesa.FichasRecibidas[std::size_t(h)] && s <= MaxCasillasMano;
}

// CursorActual is more than a record of the picture shown: PulsaRaton and ClicMesa decide from it
// what a press or click means. Setting the pointer elsewhere without updating it would make them
// act on the wrong code.
void RatonMesa::PonCursorMesa(int codigo) {
  PonCursor(mesa_.k, &mesa_, codigo);
  mesa_.c.flujo.CursorActual = std::int16_t(codigo);
}

// The modes are tried in a fixed order and the first that applies decides. Though it sets no
// pointer, it has side effects: it writes the hand and slot under the point, the shuffle cell or
// the play to jump to, and it shows or hides the lifted tile.
int RatonMesa::DecideCursor(int x, int y) {
  Contexto& c = mesa_.c;
  const EstadoFlujo& f = c.flujo;
  const EstadoPartida& p = c.partida;
  const EstadoMesa& m = c.mesa;
  const int turno = m.JugadorTurno;
  const bool turnoValido = turno >= 1 && turno <= 4;

  if (turnoValido && p.ControlJugador[std::size_t(turno)] == 1 && p.PartidaEnJuego && m.ManoEnJuego &&
      !f.GrabadoraEncendida && !f.OrdenarManual && !f.RepartoManual && !f.GirarFichas && !f.IntercambiarUna &&
      !f.IntercambiarTodas) {
    // The strict test makes the gap beside a tile count as no tile, so neither the lifted image
    // nor a hand pointer appears there.
    HallaManoYFicha(x, y, true);
    const int h = f.ManoBajoCursor, s = f.FichaBajoCursor;
    // Only the slots in use hold tiles of this hand.
    const bool enUso = s >= 1 && s <= m.FichasRecibidas[std::size_t(turno)] && s <= MaxCasillasMano;
    if (h == turno && enUso && !f.EsperandoLado) {
      const int estado = m.Manos[std::size_t(h)][std::size_t(s)].Estado;
      if (estado == FichaEnMano) MuestraFichaAmpliada(h, s);
      if (EsFichaJugable(c)) return PunteroMesa::Jugable;
      const bool jugadaVisible = estado == FichaJugadaEnMesa && c.ajustes.FichasJugadasVisibles == 2;
      if (estado == FichaEnMano || jugadaVisible) return PunteroMesa::NoJugable;
      return PunteroMesa::Flecha;
    }
    // Reached off the hand on turn, off its slots in use, and while an end of the chain is being
    // chosen; the lifted tile must not stay up in those cases.
    OcultaFichaAmpliada();
    return PunteroMesa::Flecha;
  }
  if (f.OrdenarManual || f.GirarFichas || f.IntercambiarUna || f.IntercambiarTodas) return CursorArreglo(x, y);
  if (f.RepartoManual) return CursorReparto(x, y);
  if (f.EligiendoFicha) {
    const int eligiendo = f.JugadorEligiendo;
    const DisposicionMesa& d = mesa_.Disposicion;
    if (eligiendo >= 0 && eligiendo <= 4 && p.ControlJugador[std::size_t(eligiendo)] != 2 &&
        EnRango(x, d.OrigenBarajadoX, d.OrigenBarajadoX + 391) &&
        EnRango(y, d.OrigenBarajadoY, d.OrigenBarajadoY + 391)) {
      // The square is 392 pixels a side. LocalizaCeldaBarajado leaves its answer in CeldaBarajado,
      // which is checked against 1 to 49 before it indexes the cells; a cell holding 0 gets the
      // plain arrow.
      mesa_.LocalizaCeldaBarajado(std::int16_t(x), std::int16_t(y));
      const int celda = c.flujo.CeldaBarajado;
      if (celda >= 1 && celda <= 49 && m.CeldasBarajado[std::size_t(celda)] != 0) return PunteroMesa::Mano;
    }
    return PunteroMesa::Flecha;
  }
  if (f.EligiendoSalida) {
    // Here the whole hand is the target, so the lax test is used and gaps between tiles count too.
    HallaManoYFicha(x, y, false);
    const int h = f.ManoBajoCursor;
    return h != 0 && m.CandidatoSalida[std::size_t(h)] ? PunteroMesa::Mano : PunteroMesa::Flecha;
  }
  const EstadoPanelGrabadora& panel = mesa_.Paneles.Grabadora;
  if (f.GrabadoraEncendida && !panel.AvanceContinuo && !panel.RetrocesoContinuo) {
    c.flujo.JugadaDestino = 0;
    int codigo = PunteroMesa::Flecha;
    // The latest play is left out because jumping to it would change nothing. With NumJugada at 8
    // the plays 1 to 6 are tested; play 7 would ask SaltaAJugada to stop at 8, where it stands
    // already. The second bound keeps the index inside the vector.
    const int ultima = std::min<int>(m.NumJugada - 2, int(m.GeometriaJugadas.size()) - 1);
    for (int i = 1; i <= ultima; ++i) {
      const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(i)];
      if (g.X + 1 < x && x < g.X + g.Ancho - 2 && g.Y < y && y < g.Y + g.Alto - 4) {
        // The loop goes on after a hit, so where two rectangles overlap the later play is taken.
        codigo = PunteroMesa::SaltoJugada;
        c.flujo.JugadaDestino = std::int16_t(i);
      }
    }
    return codigo;
  }
  return PunteroMesa::Flecha;
}

void RatonMesa::MueveRaton(int x, int y) {
  // The pointer has left the popup for the table.
  Opciones->QuitaResalte();
  // CursorNuevo is worked out before the drag is moved and stays after the move: SueltaIntercambio
  // reads it to learn whether the target was accepted.
  CursorNuevo = DecideCursor(x, y);
  if (CursorNuevo != mesa_.c.flujo.CursorActual) PonCursorMesa(CursorNuevo);
  // The drag under way follows the pointer.
  const EstadoVentanaMesa& e = mesa_.Estado;
  if (e.ArrastrandoDelMonton)
    ArrastraDelMonton(x, y);
  else if (e.ArrastrandoEnMano)
    ArrastraEnMano(x, y);
  else if (e.ArrastrandoIntercambio)
    ArrastraIntercambio(x, y);
}

void RatonMesa::SueltaRaton(int x, int y) {
  // One release ends at most one drag, whichever button came up. With no drag under way nothing
  // happens.
  const EstadoVentanaMesa& e = mesa_.Estado;
  if (e.ArrastrandoDelMonton)
    DevuelveAlMonton();
  else if (e.ArrastrandoEnMano)
    SueltaEnMano();
  else if (e.ArrastrandoIntercambio)
    SueltaIntercambio(x, y);
}

void RatonMesa::OcultaOpciones() { Opciones->OcultaOpciones(); }

void RatonMesa::MuestraFichaAmpliada(int mano, int ficha) {
  Contexto& c = mesa_.c;
  const DisposicionMesa& d = mesa_.Disposicion;
  // Lifts a tile only with the zoom on and in a hand that is face up and not extended. The
  // comparison with FichaAmpliada saves building the same picture again on every move within one
  // tile.
  if (!c.ajustes.ZoomFichas || c.partida.FichasVisibles[std::size_t(mano)] != 2 || FichaAmpliada == ficha ||
      d.ManoExtendida[std::size_t(mano)])
    return;
  const LimitesManos& L = d.Limites;
  // Slot 3 with a step of 27 starts 54 pixels along the hand. The 97-pixel picture is then set
  // against the edge of the table where that hand lies.
  const int desplazamiento = (ficha - 1) * d.PasoFichasMano[std::size_t(mano)];
  int x = 0, y = 0;
  switch (mano) {
    case 1: x = 0; y = L.IniManoIzq + desplazamiento; break;
    case 2: x = L.IniManoSup + desplazamiento; y = 0; break;
    case 3: x = d.AnchoMesa - 97; y = L.IniManoDer + desplazamiento; break;
    default: x = L.IniManoInf + desplazamiento; y = d.AltoPantalla - 97; break;
  }
  const bool horizontal = mano == 1 || mano == 3;
  const int w = horizontal ? 97 : 50, h = horizontal ? 50 : 97;
  const bool derecha = x >= d.CentroX;
  // The strip depends on how the tile lies and on which half of the table it is in. The pips must
  // follow the same choice, which is why they shift 4 pixels when `derecha` holds.
  const int tira = horizontal ? (derecha ? 584 : 485) : (derecha ? 432 : 380);
  const CasillaMano& casilla = c.mesa.Manos[std::size_t(mano)][std::size_t(ficha)];

  QImage& mover = mesa_.Pic_Mover;
  mover = QImage(w, h, QImage::Format_RGB32);
  // The marble goes in first: a new QImage has undefined pixels, and the masked copy does not
  // cover them all.
  CopiaOpaca(mover, 0, 0, mesa_.Pic_Marmol, x, y, w, h);
  CopiaEnmascarada(mover, 0, 0, mesa_.Pic_Fichas, tira, 100, tira, 0, w, h);
  const int corrimiento = derecha ? 4 : 0;
  mesa_.DibujaPuntosCara(mover, casilla.PintaA, corrimiento, 0, horizontal ? 0 : 1);
  mesa_.DibujaPuntosCara(mover, casilla.PintaB, horizontal ? 47 + corrimiento : corrimiento, horizontal ? 0 : 47,
                         horizontal ? 0 : 1);
  MuestraMover(x, y);
  FichaAmpliada = ficha;
}

// The label gets its own copy of the image, so anything painted into Pic_Mover afterwards is not
// seen until this is called again.
void RatonMesa::MuestraMover(int x, int y) {
  const QImage& mover = mesa_.Pic_Mover;
  Pic_MoverVista->setPixmap(QPixmap::fromImage(mover));
  Pic_MoverVista->setGeometry(x, y, mover.width(), mover.height());
  Pic_MoverVista->show();
  Pic_MoverVista->raise();
}

void RatonMesa::OcultaFichaAmpliada() {
  // The same label carries the dragged tiles. Hiding it without this test would take away the
  // picture of a drag when no tile is lifted.
  if (FichaAmpliada == 0) return;
  Pic_MoverVista->hide();
  FichaAmpliada = 0;
}

// Chooses the action from the game's mode and from the pointer set by the last move, then leaves
// the point and button stored for ClicMesa, which runs on the release.
void RatonMesa::PulsaRaton(int boton, int mayus, int x, int y) {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  f.ClicX = std::int16_t(x);
  f.ClicY = std::int16_t(y);
  BotonRaton = boton;
  // A press with the popup open only closes it.
  if (Opciones->Visible()) {
    OcultaOpciones();
    return;
  }
  if (boton != 1) return;
  const int cursor = f.CursorActual;
  if (f.RepartoManual) {
    if (cursor == PunteroMesa::Agarrar)
      TomaDelMonton(mayus, x, y);
    else if (cursor == PunteroMesa::Jugable)
      RetiraFichaDeMano(x, y);
    return;
  }
  if (f.EligiendoFicha) {
    // A press off the tiles is wiped to (0, 0), so that the stored point is kept only for a press
    // on a tile that can be picked.
    if (cursor != PunteroMesa::Mano) f.ClicX = f.ClicY = 0;
    return;
  }
  if (f.IntercambiarTodas && cursor == PunteroMesa::Agarrar) {
    TomaManoEntera(x, y);
    return;
  }
  if ((f.OrdenarManual || f.IntercambiarUna) && cursor == PunteroMesa::Agarrar) {
    TomaFichaDeMano(x, y);
    return;
  }
  if (cursor == PunteroMesa::Girar) {
    GiraFicha(x, y);
    return;
  }
  if (cursor == PunteroMesa::SaltoJugada) {
    SaltaAJugada();
    return;
  }
  if (f.EsperandoContinuar && !f.GrabadoraEncendida && c.ajustes.ContinuarConClic) {
    // A click anywhere counts as Continue except on the hand of the person on turn, where it may
    // be choosing a tile. The lax test also protects the gaps of that hand. Hand 0 is ruled out
    // before the control array is read.
    HallaManoYFicha(x, y, false);
    const int h = f.ManoBajoCursor;
    const bool manoPropia = h != 0 && h == c.mesa.JugadorTurno && c.partida.ControlJugador[std::size_t(h)] == 1;
    if (!manoPropia && mesa_.Botonera) mesa_.Botonera->PulsaContinuar();
  }
}

void RatonMesa::SaltaAJugada() {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  c.kit->TocaSonido(0, 6);
  const int destino = c.flujo.JugadaDestino;
  // NumJugada is one ahead of the last play shown: to stop at play 3 it is brought down to 4. The
  // plays are undone first and the table is redrawn once at the end.
  while (m.NumJugada > destino + 1) {
    const int antes = m.NumJugada;
    RetrocedeGrabadoraUnaJugada(c);
    if (m.NumJugada >= antes) break;  // the recorder could go no further back
  }
  for (std::int16_t s = 1; s <= 4; ++s)
    if (c.partida.EstadoJugador[std::size_t(s)] == 1) mesa_.DibujaManoJugador(s);
  mesa_.DibujaCarro(std::int16_t(destino));
  if (c.partida.NumJugadores < 4) mesa_.DibujaMonton(false);
  mesa_.DibujaBotonContinuar(1);
  mesa_.DibujaGrabadora();
  c.flujo.JugadaDestino = 0;
}

void RatonMesa::ClicMesa() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  if (TituloEnEdicion(mesa_.Paneles) && mesa_.Pic_DatosPartida) mesa_.Pic_DatosPartida->setFocus();
  // A tile is played only while the turn loop waits for it, by a click pressed in that wait.
  const bool deEstaEspera = PulsadaEnEstaEspera();
  if (BotonRaton == 1 && f.CursorActual == PunteroMesa::Jugable && f.FichaBajoCursor != 0 && f.EsperandoContinuar &&
      deEstaEspera && EsFichaJugable(c)) {
    // The slot is stored before JugadaPedida goes up, so whoever sees the flag finds the answer
    // ready.
    f.FichaClicada = f.FichaBajoCursor;
    OcultaBotonContinuar(c);
    f.JugadaPedida = true;
    if (c.ajustes.ZoomFichas) {
      Pic_MoverVista->hide();
      FichaAmpliada = 0;
    }
    return;
  }
  // With TurnoSalida at 4 or 5 a left click anywhere on the table ends the wait; otherwise the
  // pointer must be over a candidate's hand. The hand is not copied here: it stays in
  // ManoBajoCursor from the last move.
  if (BotonRaton == 1 && f.EligiendoSalida && deEstaEspera &&
      (f.CursorActual == PunteroMesa::Mano || c.partida.TurnoSalida == 4 || c.partida.TurnoSalida == 5)) {
    c.kit->TocaSonido(0, 12);
    f.EligiendoSalida = false;
    return;
  }
  // The right button opens the option popup at the click while the turn loop waits for
  // the person, or with no game in progress.
  if (BotonRaton == 2 && (f.EsperandoContinuar || !c.partida.PartidaEnJuego)) {
    // Uses the point of the press, not of the release, and the lax test. Outside the hands the
    // popup is opened for hand 0.
    HallaManoYFicha(f.ClicX, f.ClicY, false);
    Opciones->Abre(f.ManoBajoCursor);
  }
}

void RatonMesa::SueltaFichaAmpliada(int boton, int x, int y) {
  BotonRaton = boton;
  // Without a lifted tile the label may be showing a drag, and a release on it must not become a
  // click.
  if (FichaAmpliada == 0) return;
  Contexto& c = mesa_.c;
  // Turns the picture's point into a table point: with the picture at (200, 500), a release at
  // (30, 40) becomes (230, 540). ClicMesa needs both this and BotonRaton set beforehand.
  c.flujo.ClicX = std::int16_t(Pic_MoverVista->x() + x);
  c.flujo.ClicY = std::int16_t(Pic_MoverVista->y() + y);
  ClicMesa();
}

void RatonMesa::PulsaFlecha(int extremo) {
  Contexto& c = mesa_.c;
  if (!c.flujo.EsperandoLado || (extremo != 1 && extremo != 2) || !PulsadaEnEstaEspera()) return;
  // The end is stored before the flag is cleared, because clearing it is what ends the wait.
  c.mesa.LadoElegido = std::int16_t(extremo);
  c.flujo.EsperandoLado = false;
}

}  // namespace tarvelo
