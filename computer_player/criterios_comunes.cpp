// The ten criteria every candidate after the opening lead goes through: how
// much of the open suit the player controls, the strength of the covered and
// the open suit for both sides, single tiles of a suit, doubles and the length
// of the open suit.
#include "computer_player/criterios.h"

#include "engine/formato.h"
#include "engine/mesa.h"

#include <limits>

namespace tarvelo {
namespace {

// No seat (a missing rival) weighs nothing.
int Fuerza(const Contexto& c, int jugador, int palo) {
  if (jugador < 1 || jugador > 4 || palo < 0 || palo > 6) return 0;
  return c.conocimiento.FuerzaPalo[jugador][palo];
}

// A seat outside the table gives 0, which Fuerza then weighs as nothing.
int CompaneroDe(int jugador) { return (jugador >= 0 && jugador <= 4) ? Companero[jugador] : 0; }

}  // namespace

void PonValoracion(Contexto& c, int i, int columna, long valor) {
  if (i < 0 || i > MaxOpciones || columna < 0 || columna > ColumnasValoracion) return;
  // Tested while still a long, because the cast below would turn an oversized product into an
  // ordinary-looking score.
  if (valor < std::numeric_limits<std::int16_t>::min() || valor > std::numeric_limits<std::int16_t>::max()) return;
  c.eleccion.ValoracionOpciones[i][columna] = static_cast<std::int16_t>(valor);
}

void CriteriosComunes(Contexto& c, std::int16_t i) {
  const EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int turno = c.mesa.JugadorTurno;
  if (turno < 1 || turno > 4) return;
  const int T = e.PintaTapada;
  const int A = e.PintaAbierta;
  if (T < 0 || T > 6 || A < 0 || A > 6) return;
  const int caracter = c.partida.CaracterJugador[turno];
  const int nivel = c.partida.NivelJugador[turno];
  const int mioA = k.FichasDePalo[turno][A];
  const int mioT = k.FichasDePalo[turno][T];
  const int fueraA = k.PalosJugados[A];
  const int fueraT = k.PalosJugados[T];
  // Tiles of the open suit in the other hands, out of seven: 2 laid and 3 own leave 2.
  const int otrosA = 7 - fueraA - mioA;
  const bool esMano = turno == k.ManoPareja;
  const int W = caracter * (esMano ? 2 : 1);
  // The penalty for a single tile shrinks as the character value rises: a mano of character 2 gets
  // 40 - 6 = 34, another player of character 3 gets 20 - 9 = 11.
  const int P = (esMano ? 40 : 20) - 3 * caracter;
  // Scales the suit strengths by level, from half at level 0 to full at level 100.
  const double E = nivel / 200.0 + 0.5;

  // With 3 own tiles against 2 elsewhere, a mano of character 2 scores (3 - 2) * 4 = 4. The score
  // is negative when the others hold more.
  PonValoracion(c, i, 1, static_cast<long>(mioA - otrosA) * W);
  Comenta(c, 301);

  // The two sums have opposite signs: covering a suit strong for the player's side costs points
  // and opening it earns them. ST stays 0 unless the candidate is mixed.
  int ST = 0;
  int SA = 0;
  if (c.partida.ModoJuego == 1) {
    const int mp = k.ManoPareja;
    const int mc = k.ManoContraria;
    if (e.EsMixta) {
      // Strength is weighed from the manos of the two pairs, not from the seat in turn, so both
      // partners judge a suit alike.
      ST = -6 * Fuerza(c, mp, T) - 2 * Fuerza(c, CompaneroDe(mp), T) + 2 * Fuerza(c, mc, T) +
           Fuerza(c, CompaneroDe(mc), T);
    }
    SA = 6 * Fuerza(c, mp, A) + 2 * Fuerza(c, CompaneroDe(mp), A) - 2 * Fuerza(c, mc, A) -
         Fuerza(c, CompaneroDe(mc), A);
  } else {
    // The rivals' weights 3, 2 and 1 add up to the player's own 6, so a suit equally strong for
    // four seats scores 0. A missing rival drops out through Fuerza.
    const auto& r = k.OrdenRivales;
    if (e.EsMixta) {
      ST = -6 * Fuerza(c, turno, T) + 3 * Fuerza(c, r[1], T) + 2 * Fuerza(c, r[2], T) + Fuerza(c, r[3], T);
    }
    SA = 6 * Fuerza(c, turno, A) - 3 * Fuerza(c, r[1], A) - 2 * Fuerza(c, r[2], A) - Fuerza(c, r[3], A);
  }
  if (e.EsDoble) SA = RedondeaEntero(SA / 2.0);
  PonValoracion(c, i, 2, e.EsDoble ? 0 : RedondeaEntero(E * ST));
  PonValoracion(c, i, 3, RedondeaEntero(E * SA));

  if (e.EsMixta && mioA == 1) PonValoracion(c, i, 4, -P);
  // Integer division: a P of 11 takes off 5.
  if (mioT == 1) PonValoracion(c, i, 5, -(P / 2));
  const bool tieneDobleA = BuscaPoseedorFicha(c, static_cast<std::int16_t>(A)) == turno;
  if (e.EsMixta && fueraA >= 3 && tieneDobleA && mioA == 2) PonValoracion(c, i, 6, -1);
  if (e.EsDoble) {
    // The bonuses build on one another: five tiles of T laid, one in hand, level 60 and character
    // 1 give 18 + 52 + 5 = 75. At level 45 the first step stays at 4, for a total of 61.
    int v = 4;
    if (fueraT >= 2 && nivel > 50) v = 18;
    if (fueraT == 5 && mioT == 1 && nivel > 40) v += 52;
    if (caracter != 3) v += 5;
    PonValoracion(c, i, 7, v);
  }
  if (e.EsMixta && tieneDobleA) PonValoracion(c, i, 8, -1);
  if (e.AbrePaloFuerteMano) PonValoracion(c, i, 9, 5);
  PonValoracion(c, i, 10, mioA);
}

}  // namespace tarvelo
