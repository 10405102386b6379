// Closings of the hand: exhausting the covered suit, the closings a
// candidate prepares through the opposite or the open suit, and the decisive
// plays of a candidate that exhausts the suit it opens.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"
#include "computer_player/eleccion.h"

#include <cstdlib>

namespace tarvelo {
namespace {

using i16 = std::int16_t;

// A closing through the suit `palo` whose double `dobleSocio` the partner may
// keep as his last tile; writes `columna` with weight `peso` and sends `codigo`.
void CierrePreparado(OpcionEnCurso& o, int palo, int dobleSocio, int peso, int columna, i16 codigo) {
  Contexto& c = o.c;
  EstadoEleccion& e = c.eleccion;
  // BuscaCierreEnlace receives only the context, so the suit it looks at has to be set here before
  // the call.
  e.PaloConsultado = static_cast<i16>(palo);
  BuscaCierreEnlace(c);
  if (!e.CierreIncierto || e.CierraEnlace) return;
  EstimaPuntosEnMano(c, o.i);
  // This must follow the estimate, which rewrites CierreFavorable. A partner whose single tile is
  // surely that double makes the closing good whatever the pips say.
  if (o.parejas && o.EnMano(o.companero) == 1 && o.Grado(o.companero, OpcionEnCurso::Doble(dobleSocio)) == 3) {
    e.CierreFavorable = true;
  }
  // With a difference of 12 and weight 5, a good closing scores 60 and a bad one -(60 + 170) =
  // -230.
  long m = static_cast<long>(peso) * std::abs(static_cast<long>(e.DiferenciaCierre));
  if (!e.CierreFavorable) m += 170;
  o.Pon(columna, e.CierreFavorable ? m : -m);
  Comenta(c, codigo);
}

}  // namespace

void ValoraCierres(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  const EstadoEleccion& e = c.eleccion;
  const int A = o.A, O = o.O;

  if (o.nivel > 50 && e.AgotaPaloTapado) o.Pon(175, o.EsManoPareja() ? -150 : -40);

  // The tile joining A and O must still be in somebody else's hand: neither laid nor held by the
  // player.
  const bool preparable = c.mesa.Extremos[1] != c.mesa.Extremos[2] && !o.Jugada(OpcionEnCurso::Ficha(A, O)) &&
                          A != O && !o.TieneFicha(A, O) && !e.EnlaceCierra && o.nivel > 90;
  if (!preparable) return;
  // A suit has seven tiles, so both cases leave a single tile of O besides its double. As the tile
  // A-O is still unplayed, it is that one.
  if ((o.Fuera(O) == 6 && e.DobleOpuestaJugada) || (o.Fuera(O) == 5 && !e.DobleOpuestaJugada)) {
    CierrePreparado(o, A, O, 5, 180, 480);
  }
  // Here two tiles of A remain besides its double, one of them A-O, so this closing is one step
  // further away.
  if ((o.Fuera(A) == 5 && e.DobleAbiertaJugada) || (o.Fuera(A) == 4 && !e.DobleAbiertaJugada)) {
    CierrePreparado(o, O, A, 10, 183, 483);
  }
}

void ValoraCierresDecisivos(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  EstadoEleccion& e = c.eleccion;
  const int T = o.T, A = o.A;
  const bool tieneDobleA = o.TieneDoble(A);
  const int fichas = o.EnMano(o.turno);

  // The early return leaves the closing estimate undone and columns 190 and 191 unwritten for this
  // case.
  if (o.Fuera(A) == 5 && tieneDobleA && fichas == 2 && !e.AgotaAmbosPalos && o.nivel > 70) {
    o.Pon(187, 950);
    o.Pon(192, o.turno);
    Comenta(c, 487);
    return;
  }

  // The marks are cleared first because the estimate leaves marked tiles out, and those of an
  // earlier candidate would lower the pips. The double of A, if unplayed, is taken as laid
  // together with the candidate.
  e.FichaSupuestaJugada = {};
  const i16 candidata = OpcionEnCurso::Ficha(T, A);
  const i16 dobleA = OpcionEnCurso::Doble(A);
  if (candidata >= 1 && candidata <= 28) e.FichaSupuestaJugada[candidata] = true;
  if (!e.DobleAbiertaJugada && dobleA >= 1 && dobleA <= 28) e.FichaSupuestaJugada[dobleA] = true;
  EstimaPuntosEnMano(c, i);
  if (o.parejas && o.EnMano(o.companero) == 1 && o.Grado(o.companero, dobleA) == 3) e.CierreFavorable = true;
  // The base of 800 keeps the sign decisive even when the hands are level: a difference of -15
  // gives 800 + 300 = 1100, stored as negative if the closing is bad.
  const long m = 800 + 20L * std::abs(static_cast<long>(e.DiferenciaCierre));
  o.Pon(190, e.CierreFavorable ? m : -m);
  o.Pon(191, e.DiferenciaCierre);
  if (!e.DobleAbiertaJugada) {
    // Stays -1 when no seat is known for certain to hold the double.
    int poseedor = -1;
    for (int p = 1; p <= 4; ++p) {
      if (o.Grado(p, dobleA) == 3) poseedor = p;
    }
    o.Pon(192, poseedor);
  }
  // Later writes replace earlier ones: column 206 may start at 1 and end at 2 or 3 with two tiles
  // in hand, or at 4 with three. The hand size keeps the +950 and -950 cases apart.
  if (e.AgotaAmbosPalos) {
    o.Pon(204, 1);
    if (e.DobleTapadaJugada && e.DobleAbiertaJugada) o.Pon(206, 1);
    if (tieneDobleA && fichas == 2) {
      o.Pon(195, 950);
      o.Pon(206, e.DobleTapadaJugada ? 2 : 3);
    }
    if (o.TieneDoble(T) && tieneDobleA && fichas == 3) {
      o.Pon(195, -950);
      o.Pon(206, 4);
    }
  }
  Comenta(c, 490);
}

}  // namespace tarvelo
