// Arranging hands while the turn loop waits, in the mode the option popup switched on:
// a tile dragged along its own hand, the automatic sort by suits, a tile turned end for
// end, and, before every player has played, one tile or a whole hand exchanged with
// another hand. Exchanging the opening tile before the first play of the game moves the
// turn to its new holder.
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "table_window/analisis.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/raton.h"
#include "window_kit/superficie.h"

#include <QLabel>

#include <algorithm>
#include <utility>

namespace tarvelo {

namespace {

// The upper limit is applied last and wins if the limits cross, as they can in a very short hand.
// std::clamp would have undefined behaviour there.
int Acota(int v, int minimo, int maximo) {
  if (v < minimo) v = minimo;
  if (v > maximo) v = maximo;
  return v;
}

// Whether a tile (a, b) shows the pip in either half.
bool Muestra(const CasillaMano& f, int pinta) { return f.PintaA == pinta || f.PintaB == pinta; }

}  // namespace

// Takes the tile out, closes the gap, opens another at the target and puts the tile in. Moving
// slot 2 to 4 in A B C D E closes up to A C D E and ends as A C B D E: the tile lands just before
// the one that was in slot 4. `desde` and `hasta` must be slots in use.
int MueveFichaEnMano(EstadoMesa& m, int jugador, int desde, int hasta, bool trasUltima, int estado) {
  auto& mano = m.Manos[std::size_t(jugador)];
  const int n = std::min<int>(m.FichasRecibidas[std::size_t(jugador)], MaxCasillasMano);
  if (hasta != desde) {
    const CasillaMano llevada = mano[std::size_t(desde)];
    for (int s = desde; s <= n - 1; ++s) mano[std::size_t(s)] = mano[std::size_t(s + 1)];
    // Closing the gap moved the target one slot down. A drop past the last tile skips this and
    // ends in the last slot: 2 to 5 gives A C D E B.
    if (hasta > desde && !trasUltima) --hasta;
    for (int s = n - 1; s >= hasta; --s) mano[std::size_t(s + 1)] = mano[std::size_t(s)];
    mano[std::size_t(hasta)].PintaA = llevada.PintaA;
    mano[std::size_t(hasta)].PintaB = llevada.PintaB;
  }
  // Runs even when the tile stays where it was, because the drag had marked it as played and its
  // true state must come back.
  mano[std::size_t(hasta)].Estado = std::int16_t(estado);
  return hasta;
}

// Works in place by exchanging slots. `fichasDePalo` has to agree with the tiles now in the hand,
// since it alone decides which suits form groups and in what order.
void OrdenaManoPorPalos(Contexto& c, int J, const std::array<std::int16_t, 7>& fichasDePalo) {
  EstadoMesa& m = c.mesa;
  auto& mano = m.Manos[std::size_t(J)];
  const int n = std::min<int>(m.FichasRecibidas[std::size_t(J)], MaxCasillasMano);
  // 1. Played tiles behind the held ones.
  int ultima = n;
  for (int i = 1; i <= n - 1 && i < ultima; ++i) {
    // A loop, not a single test, because the tile at the far end may be played too; `ultima` moves
    // down until a held one is found. Played, held, played, held becomes held, held, played,
    // played after one exchange.
    while (mano[std::size_t(i)].Estado == FichaJugadaEnMesa && i < ultima) {
      if (mano[std::size_t(ultima)].Estado == FichaEnMano)
        IntercambiaFichasMano(c, std::int16_t(J), std::int16_t(i), std::int16_t(ultima));
      --ultima;
    }
  }
  // 2. Groups by suit: the suits held most first, ties to the higher suit.
  const int enMano = std::min<int>(m.FichasEnMano[std::size_t(J)], n);
  int siguiente = 1;  // the next slot to fill
  int lado = 1;       // the pip, A or B, that shows the group's suit
  int previo = 99;
  // A suit has seven tiles at most, so counting down from 7 visits each suit held once; a suit
  // with count 0 matches nothing.
  for (int cuenta = 7; cuenta >= 1; --cuenta) {
    for (int palo = 6; palo >= 0; --palo) {
      if (fichasDePalo[std::size_t(palo)] != cuenta) continue;
      // The tile joining the two suits ends the previous group.
      if (previo != 99) {
        for (int k = 1; k <= siguiente - 1; ++k) {
          const CasillaMano& f = mano[std::size_t(k)];
          if ((f.PintaA == previo && f.PintaB == palo) || (f.PintaA == palo && f.PintaB == previo)) {
            // The joining tile already lies in the previous group and moves to its last slot. If
            // that group has its 6s on pip A, the tile 6-4 shows its 4 on pip B, the side where
            // the following group of 4s will show theirs.
            IntercambiaFichasMano(c, std::int16_t(J), std::int16_t(k), std::int16_t(siguiente - 1));
            break;
          }
        }
      }
      previo = palo;
      // Starts at the first free slot, so a tile placed in an earlier group is not taken again
      // although its other pip is of this suit.
      for (int i = siguiente; i <= enMano; ++i) {
        if (!Muestra(mano[std::size_t(i)], palo)) continue;
        IntercambiaFichasMano(c, std::int16_t(J), std::int16_t(i), std::int16_t(siguiente));
        CasillaMano& f = mano[std::size_t(siguiente)];
        if ((lado == 1 ? f.PintaA : f.PintaB) != palo) std::swap(f.PintaA, f.PintaB);
        ++siguiente;
      }
      lado = 3 - lado;
    }
  }
}

void RatonMesa::OrdenaPorPreferencia(int jugador) {
  Contexto& c = mesa_.c;
  if (jugador < 1 || jugador > 4) return;
  // The suit counts come from the shared knowledge, not from a fresh count of the hand, so they
  // must be current when this is called.
  OrdenaManoPorPalos(c, jugador, c.conocimiento.FichasDePalo[std::size_t(jugador)]);
  mesa_.DibujaManoJugador(std::int16_t(jugador));
  c.kit->TocaSonido(1, 2);
}

bool RatonMesa::HaJugadoEnEstaMano(int jugador) const {
  const EstadoMesa& m = mesa_.c.mesa;
  if (jugador < 1 || jugador > 4) return false;
  // NumJugada is the number of the play to come, so the last one made is one less. Entry 0 is not
  // used.
  const int ultima = std::min<int>(m.NumJugada - 1, int(m.Jugadas.size()) - 1);
  for (int i = 1; i <= ultima; ++i)
    if (m.Jugadas[std::size_t(i)].Jugador == jugador) return true;
  return false;
}

int RatonMesa::CursorArreglo(int x, int y) {
  const Contexto& c = mesa_.c;
  const EstadoFlujo& f = c.flujo;
  const EstadoVentanaMesa& e = mesa_.Estado;
  // Returns before the hit test, as the tile being ordered keeps the closed hand wherever the
  // pointer goes; SueltaEnMano makes its own test for the drop.
  if (f.OrdenarManual && e.ArrastrandoEnMano) return PunteroMesa::Arrastrando;
  HallaManoYFicha(x, y, true);
  int h = f.ManoBajoCursor;
  const int s = f.FichaBajoCursor;
  // Exchanges: a hand whose player has played in this hand neither gives nor takes.
  if (!f.OrdenarManual && !f.GirarFichas && HaJugadoEnEstaMano(h)) h = 0;
  const bool visible = h >= 1 && h <= 4 && c.partida.FichasVisibles[std::size_t(h)] == 2;
  const bool enUso = visible && CasillaEnUso(h, s);
  // The state is read only for a slot in use; any other counts as empty, whatever it still holds.
  const int estado = enUso ? c.mesa.Manos[std::size_t(h)][std::size_t(s)].Estado : CasillaVacia;
  const bool aLaVista = estado == FichaEnMano || (estado == FichaJugadaEnMesa && c.ajustes.FichasJugadasVisibles == 2);

  if (f.OrdenarManual) return enUso && aLaVista ? PunteroMesa::Agarrar : PunteroMesa::Flecha;
  if (f.GirarFichas) return enUso && aLaVista ? PunteroMesa::Girar : PunteroMesa::Flecha;
  // While a tile is being dragged the pointer doubles as the verdict on the target: another
  // face-up hand accepts on a held tile and refuses on a played one. SueltaIntercambio exchanges
  // nothing without DestinoAceptado.
  if (f.IntercambiarUna) {
    if (e.ArrastrandoIntercambio) {
      if (enUso && h != e.ManoOrigen)
        return estado == FichaEnMano ? PunteroMesa::DestinoAceptado : PunteroMesa::DestinoRechazado;
      return PunteroMesa::SinDestino;
    }
    return enUso && estado == FichaEnMano ? PunteroMesa::Agarrar : PunteroMesa::Flecha;
  }
  // Whole hands.
  if (e.ArrastrandoIntercambio)
    return visible && h != e.ManoOrigen ? PunteroMesa::DestinoAceptado : PunteroMesa::SinDestino;
  // Taking a hand needs the pointer on one of its tiles, whereas dropping on a hand, tested above,
  // accepts its gaps too.
  return visible && s != 0 ? PunteroMesa::Agarrar : PunteroMesa::Flecha;
}

void RatonMesa::TomaFichaDeMano(int x, int y) {
  Contexto& c = mesa_.c;
  EstadoVentanaMesa& e = mesa_.Estado;
  HallaManoYFicha(x, y, true);
  const int h = c.flujo.ManoBajoCursor, s = c.flujo.FichaBajoCursor;
  if (!CasillaEnUso(h, s)) return;
  CasillaMano& casilla = c.mesa.Manos[std::size_t(h)][std::size_t(s)];
  if (casilla.Estado == CasillaVacia) return;
  e.FichaArrastrada = e.FichaOrigen = s;
  e.ManoOrigen = h;
  // The small tile as its hand shows it, in a picture of its size.
  const bool tumbada = h == 1 || h == 3;
  mesa_.Pic_Mover = Lamina(tumbada ? 49 : 25, tumbada ? 25 : 49);
  // The picture is painted before the slot's state is touched below, so a held tile does not come
  // out looking played.
  mesa_.DibujaFichaPequena(mesa_.Pic_Mover, casilla.PintaA, casilla.PintaB, 0, 0, h,
                           casilla.Estado == FichaJugadaEnMesa);
  if (c.flujo.OrdenarManual) {
    e.ArrastrandoEnMano = true;
    // Kept so that SueltaEnMano can give the state back; the slot itself loses it in the next
    // step.
    e.EstadoFichaArrastrada = casilla.Estado;
    // Played while in the air, so that nothing takes it for a tile in hand.
    casilla.Estado = FichaJugadaEnMesa;
    Pic_MoverVista->move(x - 9, y - 36);
    mesa_.DibujaManoJugador(std::int16_t(h));
    c.kit->TocaSonido(1, 5);
    // A move is played at once at the same point. With ArrastrandoEnMano now set, it puts up the
    // closed hand and lets ArrastraEnMano show the picture inside its strip.
    MueveRaton(x, y);
    return;
  }
  e.ArrastrandoIntercambio = true;
  mesa_.DibujaManoJugador(std::int16_t(h));
  c.kit->TocaSonido(1, 5);
  MuestraMover(x - 9, y - 36);
}

// Slides the picture along its own hand: one coordinate is fixed and the other is held between the
// hand's ends. For a left hand from 100 to 300, a pointer at 90 counts as 114 and puts the corner
// at 100; one at 400 counts as 279 and puts it at 265.
void RatonMesa::ArrastraEnMano(int px, int py) {
  const DisposicionMesa& d = mesa_.Disposicion;
  const LimitesManos& L = d.Limites;
  QPoint esquina;
  switch (mesa_.Estado.ManoOrigen) {
    case 1:
      py = Acota(py, L.IniManoIzq + 14, L.FinManoIzq - 21);
      esquina = {20, py - 14};
      break;
    case 2:
      px = Acota(px, L.IniManoSup + 9, L.FinManoSup - 21);
      esquina = {px - 9, 20};
      break;
    case 3:
      py = Acota(py, L.IniManoDer + 14, L.FinManoDer - 21);
      esquina = {L.XManoDer, py - 14};
      break;
    default:
      if (d.ManoExtendida[4]) {
        // The extended hand is the one case where the tile may also move up and down, within
        // limits.
        px = Acota(px, L.IniManoInf + 13, L.FinManoInf - 16);
        py = Acota(py, L.YManoInf + 36, d.AltoPantalla - 13);
      } else {
        py = d.AltoPantalla - 35;
        px = Acota(px, L.IniManoInf + 9, L.FinManoInf - 16);
      }
      esquina = {px - 9, py - 36};
      break;
  }
  if (!Pic_MoverVista->isVisible()) MuestraMover(esquina.x(), esquina.y());
  Pic_MoverVista->move(esquina);
}

void RatonMesa::SueltaEnMano() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoVentanaMesa& e = mesa_.Estado;
  Pic_MoverVista->hide();
  // The picture's place decides the drop, not the pointer's, which may be far outside the strip.
  // Hiding a widget does not change its position.
  const QPoint esquina = Pic_MoverVista->pos();
  HallaManoYFicha(esquina.x(), esquina.y(), false);
  const int h = f.ManoBajoCursor;
  // The corner told which hand it is; this second point, further along the tile, tells the slot.
  // With a step of 27, a left-hand tile put back at slot 2 has its corner at 27 and the point at
  // 56, which is slot 3, and MueveFichaEnMano takes one off again.
  QPoint punto = esquina + QPoint(0, 29);
  if (h == 2) punto = esquina + QPoint(29, 0);
  if (h == 4) punto = esquina + (mesa_.Disposicion.ManoExtendida[4] ? QPoint(25, 29) : QPoint(16, 16));
  HallaManoYFicha(punto.x(), punto.y(), false);
  const int j = e.ManoOrigen;
  int destino = f.FichaBajoCursor;
  // The picture never leaves its strip; a point off the hand's slots keeps the tile put.
  if (h != j || f.ManoBajoCursor != j || !CasillaEnUso(j, destino)) destino = e.FichaArrastrada;
  // Called even when the target is the tile's own slot, since the call also restores the state
  // saved when the tile was taken.
  if (CasillaEnUso(j, e.FichaArrastrada))
    MueveFichaEnMano(c.mesa, j, e.FichaArrastrada, destino, TrasUltimaFicha, e.EstadoFichaArrastrada);
  e.ArrastrandoEnMano = false;
  mesa_.DibujaManoJugador(std::int16_t(j));
  c.kit->TocaSonido(1, 2);
}

void RatonMesa::GiraFicha(int x, int y) {
  Contexto& c = mesa_.c;
  HallaManoYFicha(x, y, true);
  const int h = c.flujo.ManoBajoCursor, s = c.flujo.FichaBajoCursor;
  if (!CasillaEnUso(h, s)) return;
  CasillaMano& casilla = c.mesa.Manos[std::size_t(h)][std::size_t(s)];
  if (casilla.Estado == CasillaVacia) return;
  // Only the pips change places; the state stays, so a played tile on view can be turned as well.
  std::swap(casilla.PintaA, casilla.PintaB);
  mesa_.DibujaManoJugador(std::int16_t(h));
  c.kit->TocaSonido(1, 2);
}

void RatonMesa::TomaManoEntera(int x, int y) {
  Contexto& c = mesa_.c;
  EstadoVentanaMesa& e = mesa_.Estado;
  HallaManoYFicha(x, y, true);
  const int h = c.flujo.ManoBajoCursor;
  if (h < 1 || h > 4) return;
  e.ManoOrigen = h;
  e.ArrastrandoIntercambio = true;
  // The limits keep the picture at least one tile wide and the loop inside the hand's array.
  const int fpj = std::clamp<int>(c.partida.FichasPorJugador, 1, MaxCasillasMano);
  mesa_.Pic_Mover = Lamina(fpj * 25, 49);
  for (int i = 1; i <= fpj; ++i) {
    const CasillaMano& casilla = c.mesa.Manos[std::size_t(h)][std::size_t(i)];
    // Tiles are drawn upright in a row whichever hand they come from, 25 pixels each, so seven
    // make a picture 175 wide. An empty slot leaves its space blank. The hand itself is not
    // changed until the drop.
    if (casilla.Estado != CasillaVacia)
      mesa_.DibujaFichaPequena(mesa_.Pic_Mover, casilla.PintaA, casilla.PintaB, (i - 1) * 25, 0, 2, false);
  }
  MuestraMover(x, y);
  mesa_.DibujaManoJugador(std::int16_t(h));
  c.kit->TocaSonido(1, 5);
}

void RatonMesa::ArrastraIntercambio(int x, int y) {
  const int origen = mesa_.Estado.ManoOrigen;
  // No limits here, unlike ArrastraEnMano, because the picture has to cross the table to another
  // hand.
  const QPoint esquina = origen == 2 || origen == 4 ? QPoint(x - 7, y - 45) : QPoint(x - 18, y - 24);
  if (!Pic_MoverVista->isVisible()) MuestraMover(esquina.x(), esquina.y());
  Pic_MoverVista->move(esquina);
}

void RatonMesa::SueltaIntercambio(int x, int y) {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoMesa& m = c.mesa;
  EstadoPartida& p = c.partida;
  EstadoVentanaMesa& e = mesa_.Estado;
  Pic_MoverVista->hide();
  HallaManoYFicha(x, y, true);
  const int h = f.ManoBajoCursor, s = f.FichaBajoCursor;
  // Relies on the pointer worked out by the last move, so the drop follows the verdict the person
  // saw. The hand is checked again because the hit test has just been repeated.
  const bool aceptado = CursorNuevo == PunteroMesa::DestinoAceptado && h >= 1 && h <= 4 && h != e.ManoOrigen;
  // Starts with the destination equal to the origin, which stands for no exchange. The redraw and
  // the new analysis below depend on it.
  e.ManoDestino = e.ManoOrigen;
  e.FichaDestino = e.FichaOrigen;
  if (f.IntercambiarUna && aceptado && CasillaEnUso(h, s) &&
      m.Manos[std::size_t(h)][std::size_t(s)].Estado == FichaEnMano && CasillaEnUso(e.ManoOrigen, e.FichaOrigen)) {
    e.ManoDestino = h;
    e.FichaDestino = s;
    CasillaMano& a = m.Manos[std::size_t(e.ManoOrigen)][std::size_t(e.FichaOrigen)];
    CasillaMano& b = m.Manos[std::size_t(h)][std::size_t(s)];
    // Pips are exchanged but states stay with their slots; the target has just been checked to be
    // a held tile.
    std::swap(a.PintaA, b.PintaA);
    std::swap(a.PintaB, b.PintaB);
  } else if (f.IntercambiarTodas && aceptado && p.FichasVisibles[std::size_t(h)] == 2) {
    e.ManoDestino = h;
    const int fpj = std::clamp<int>(p.FichasPorJugador, 1, MaxCasillasMano);
    // The hands are exchanged slot by slot over the tiles dealt per player, so each tile keeps its
    // slot number in the new hand.
    for (int i = 1; i <= fpj; ++i) {
      CasillaMano& a = m.Manos[std::size_t(e.ManoOrigen)][std::size_t(i)];
      CasillaMano& b = m.Manos[std::size_t(h)][std::size_t(i)];
      std::swap(a.PintaA, b.PintaA);
      std::swap(a.PintaB, b.PintaB);
    }
  }

  // Before the first play of the game the opening tile's holder leads.
  const int poseedor = BuscaPoseedorFicha(c, m.PintaSalida1, m.PintaSalida2);
  if (EsPuesto(poseedor) && poseedor != m.JugadorTurno && p.NumMano == 1 && m.NumJugada == 1 &&
      (p.PrimeraMano == 1 || p.PrimeraMano == 3)) {
    m.JugadorTurno = m.JugadorSalida = std::int16_t(poseedor);
    mesa_.DibujaBotonContinuar(1);
    if (!(mesa_.Pic_BotoneraTutor && mesa_.Pic_BotoneraTutor->isVisible()))
      mesa_.MuestraControl(Control::Tex_TextoInfo, false);
  }
  e.ArrastrandoIntercambio = false;
  // After a refused drop both numbers name the origin, which still needs drawing again because its
  // tile or hand had been lifted.
  mesa_.DibujaManoJugador(std::int16_t(e.ManoDestino));
  mesa_.DibujaManoJugador(std::int16_t(e.ManoOrigen));
  // What the analysis said was about the hands before the exchange.
  if (e.ManoDestino != e.ManoOrigen && mesa_.Analisis) {
    mesa_.Analisis->Reanaliza();
    mesa_.MuestraControl(Control::Pic_Analisis, mesa_.DebeMostrarseAnalisis());
  }
  c.kit->TocaSonido(1, 2);
}

}  // namespace tarvelo
