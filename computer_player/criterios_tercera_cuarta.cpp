// The third and fourth plays, which complete every seat's first turn: whose
// tile each chain end shows, covering or keeping the suits of the lead,
// equalling both ends, and whether the partner or the leader could repeat a
// suit of the lead after the candidate.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"

#include <cstdlib>

namespace tarvelo {
namespace {

// Record n of the hand, or an empty record when it does not exist yet.
RegJugada Registro(const Contexto& c, int n) {
  // Slot 0 is never a play, so n must lie between 1 and size - 1. Outside that range the callers
  // get an empty record by value and can read its fields without testing for a missing play.
  if (n < 1 || static_cast<std::size_t>(n) >= c.mesa.Jugadas.size()) return RegJugada{};
  return c.mesa.Jugadas[static_cast<std::size_t>(n)];
}

// Any side other than 1 or 2 gives owner 0, which keeps DuenoExtremo from being indexed with it.
int Dueno(const Contexto& c, int lado) { return lado == 1 || lado == 2 ? c.conocimiento.DuenoExtremo[lado] : 0; }

// Mixed tiles of slots 1..7 with which the partner could be let make both ends
// show a suit of his lead.
int CuentaIgualacionesCompanero(OpcionEnCurso& o) {
  // Each tile is tried both ways round: one pip must match an end left by the candidate (T or O)
  // and the other becomes the open suit for the query. With O = 3, tile 3-6 is tried as covering 3
  // and opening 6.
  Contexto& c = o.c;
  const RegJugada salida = Registro(c, 1);
  const int abierta = c.eleccion.PintaAbierta;
  int cuenta = 0;
  for (int s = 1; s <= 7 && s <= MaxCasillasMano; ++s) {
    const CasillaMano& casilla = c.mesa.Manos[o.turno][s];
    const int p1 = casilla.PintaA;
    const int p2 = casilla.PintaB;
    if (!OpcionEnCurso::EsPinta(p1) || !OpcionEnCurso::EsPinta(p2) || p1 == p2) continue;
    // Both pips need at least two tiles in the player's own count, otherwise the tile is not
    // considered.
    if (o.Mio(p1) <= 1 || o.Mio(p2) <= 1) continue;
    for (int k = 1; k <= 2; ++k) {
      const int pk = k == 1 ? p1 : p2;
      const int otra = k == 1 ? p2 : p1;
      if (otra != o.T && otra != o.O) continue;
      // PintaAbierta is shared state borrowed for the two PodraJugar queries. It must go back to
      // the candidate's own value before anything else runs, or later criteria would judge another
      // open suit.
      c.eleccion.PintaAbierta = static_cast<std::int16_t>(pk);
      const bool iguala = o.PodraJugar(o.companero, salida.CaraCubre) || o.PodraJugar(o.companero, salida.CaraAbre);
      c.eleccion.PintaAbierta = static_cast<std::int16_t>(abierta);
      if (iguala) {
        ++cuenta;
        // Leaving the inner loop counts a tile once even if both of its orientations would serve.
        break;
      }
    }
  }
  return cuenta;
}

// The suits of the lead (`salida`) that `jugador` could repeat after the
// candidate go to PalosFuertes (99 = none) and weigh `peso` in the column: the
// covered suit's weight replaces what the column held, the open suit's adds.
void MarcaPalosSalida(OpcionEnCurso& o, int jugador, const RegJugada& salida, int columna, int peso) {
  // Both slots are cleared first because the callers and their remarks read them afterwards, and a
  // suit from an earlier consultation must not survive.
  EstadoEleccion& e = o.e;
  e.PalosFuertes[1] = 99;
  e.PalosFuertes[2] = 99;
  if (o.PodraJugar(jugador, salida.CaraCubre)) {
    o.Pon(columna, peso);
    e.PalosFuertes[1] = salida.CaraCubre;
  }
  // A double lead shows one suit on both faces, so the Mixta test keeps that suit from being
  // weighed twice.
  if (o.PodraJugar(jugador, salida.CaraAbre) && salida.Mixta != 0) {
    o.Suma(columna, peso);
    e.PalosFuertes[2] = salida.CaraAbre;
  }
}

}  // namespace

// Weighs the third play by who laid the end being covered, then by whether the partner could still
// repeat a suit of the lead. Registro supplies the earlier plays, so a short history yields empty
// records.
void ValoraTerceraJugada(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int T = o.T, A = o.A, O = o.O;
  const RegJugada j1 = Registro(c, 1);
  const RegJugada j2 = Registro(c, 2);
  const int salidor = c.mesa.JugadorSalida;

  // The score peaks at three tiles of the open suit and falls on either side: 3 gives 3, 2 gives
  // 2, 5 gives 1, 7 gives -1.
  o.Pon(10, 3 - std::abs(3 - o.Mio(A)));
  if (e.EsDoble && o.Mio(A) == 1) o.Pon(36, -3);

  if (Dueno(c, e.LadoJugada) == k.OtroContrario) {
    if (e.EsDoble) {
      if (o.parejas) {
        const int cuenta = CuentaIgualacionesCompanero(o);
        // One equalising tile is enough to turn the double from +30 to -50; column 230 keeps the
        // exact count.
        o.Pon(40, cuenta > 0 ? -50 : 30);
        o.Pon(230, cuenta);
        Comenta(c, 340);
      }
      if (o.Dobles(o.turno) == 1) o.Pon(42, 1);
    } else {
      o.Pon(45, 3);
    }
    if (o.parejas && A == O) {
      o.Pon(46, 8);
      // Grade 2 is a possible tile and 3 a certain one, so the bonus needs only that the leader
      // may hold the double of the equalled suit.
      if (o.Grado(salidor, OpcionEnCurso::Doble(A)) >= 2) o.Pon(47, 5);
      Comenta(c, 346);
    }
  } else if (o.parejas) {
    if (e.EsDoble) {
      o.Pon(45, -5);
      if (Dueno(c, e.LadoOpuesto) == salidor) o.Pon(50, 10);
      Comenta(c, 350);
    } else if (Dueno(c, e.LadoOpuesto) != salidor) {
      o.Pon(54, -20);
      Comenta(c, 354);
    }
  }

  const bool salidaDoble = j1.Doble != 0;
  const bool esPintaSalida = A == j1.CaraCubre || A == j1.CaraAbre;
  const bool tapaPintaSalidaDoble = salidaDoble && (T == j1.CaraCubre || T == j1.CaraAbre);
  // The group is skipped when the candidate opens a suit of the lead itself, when it covers a
  // double lead, or when a double lead made the second seat pass.
  if (o.parejas && e.EsMixta && !(salidaDoble && j2.Accion == JugadaPase) && !tapaPintaSalidaDoble && !esPintaSalida) {
    // The -1 survives only if the partner can repeat neither suit. Otherwise MarcaPalosSalida
    // leaves 9 for the covered suit alone, 8 for the open one alone (-1 + 9) or 18 for both, so
    // the sign of column 56 picks the remark.
    o.Pon(56, -1);
    o.Pon(226, j1.CaraCubre);
    o.Pon(227, j1.CaraAbre);
    MarcaPalosSalida(o, o.companero, j1, 56, 9);
    if (o.V(56) > 0) {
      Comenta(c, 356, o.companero);
    } else {
      Comenta(c, 357);
    }
    if (o.Mio(A) >= 4) Comenta(c, 359, static_cast<std::int16_t>(o.Mio(A)));
  }
}

// Scores doubles and mixed tiles separately, and finally whether the leader could repeat his lead.
// Column 82 links the last two steps: once it is set, the final block is skipped.
void ValoraCuartaJugada(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int T = o.T, A = o.A, O = o.O;
  const RegJugada j1 = Registro(c, 1);
  const RegJugada j2 = Registro(c, 2);
  const RegJugada j3 = Registro(c, 3);
  const int salidor = c.mesa.JugadorSalida;
  const int duenoJugada = Dueno(c, e.LadoJugada);
  const int duenoOpuesto = Dueno(c, e.LadoOpuesto);
  const bool extremosDistintos = c.mesa.Extremos[1] != c.mesa.Extremos[2];
  // True when the third play covered the end left by the lead and not the suit opened by the
  // second. After 6-4 and then 6-2 the ends are 4 and 2: a third play of 4-1 qualifies, one on the
  // 2 does not.
  const bool cubreLaSalida =
      j2.Accion != JugadaPase && j3.Accion != JugadaPase && j3.Mixta != 0 && j3.CaraCubre != j2.CaraAbre;

  if (e.EsDoble) {
    if (o.Dobles(o.turno) == 1) o.Pon(60, 1);
    if (o.Mio(A) <= 4) {
      o.Pon(62, 1);
      Comenta(c, 362);
    }
    if (o.parejas && duenoJugada != o.companero) o.Pon(65, 3);
    if (duenoOpuesto != o.companero || !o.parejas) {
      // With equal ends, the tile A-O would be the double being played, so the ends must differ
      // for it to be a second tile.
      if (extremosDistintos && o.TieneFicha(A, O)) {
        o.Pon(67, 2);
        Comenta(c, 367);
      }
      if (o.Mio(O) == 0) {
        o.Pon(70, 1);
        if (o.Mio(A) >= 4) o.Pon(72, 2);
        // For a double T equals A, so the sum exceeds 6 from the double of 4 upwards; that one
        // scores 4.
        if (o.Mio(k.OrdenPalosTurno[1]) <= 2 && o.Dobles(o.turno) > 2 && T + A > 6) o.Pon(74, A);
      }
    } else if (o.Grado(j2.Jugador, OpcionEnCurso::Ficha(A, j2.CaraAbre)) >= 2) {
      o.Pon(76, 2);
      Comenta(c, 376, static_cast<std::int16_t>(O));
    }
  } else {
    if (o.Mio(A) == 2 && o.TieneDoble(A)) {
      o.Pon(80, -1);
      Comenta(c, 380);
    }
    if (A == j1.CaraCubre || A == j1.CaraAbre) o.Pon(82, -5);
    if (o.parejas) {
      o.Pon(85, duenoJugada == o.companero ? -4 : duenoJugada == salidor ? 4 : 1);
    } else {
      o.Pon(85, duenoJugada == salidor ? 4 : 1);
    }
    if (o.parejas) {
      if (duenoJugada == salidor && o.Falla(o.companero, T)) o.Pon(86, 4);
      if (duenoOpuesto == o.companero) {
        if (extremosDistintos) o.Pon(88, 2);
        if (A == O) {
          o.Pon(89, 4);
          if (cubreLaSalida) o.Pon(90, 6);
        }
        Comenta(c, 388, static_cast<std::int16_t>(duenoJugada));
      } else {
        // Having a single tile of O, and that tile being A-O, means the player's only answer at
        // the other end also belongs to his long suit.
        if (duenoOpuesto == salidor && A != O && o.Mio(O) == 1 && !o.TieneDoble(O) && o.Mio(A) >= 4 &&
            o.TieneFicha(A, O)) {
          o.Pon(93, 2 * o.caracter);
        }
        if (A == O) {
          const int w = duenoOpuesto == salidor ? 4 : 2;
          // Equalling the ends counts in favour with a good hand and against with a poor one,
          // doubly so when the leader laid the opposite end.
          o.Pon(94, e.BuenJuego ? w : -w);
        }
        if (cubreLaSalida) o.Pon(95, -6);
        Comenta(c, 392);
      }
    }
  }

  if (o.V(82) == 0) {
    // Here the weight is a penalty: -2 for one suit the leader could repeat, -4 for both.
    MarcaPalosSalida(o, salidor, j1, 97, -2);
    if (e.PalosFuertes[1] != 99 || e.PalosFuertes[2] != 99) {
      Comenta(c, 356, static_cast<std::int16_t>(salidor));
    } else if (!(j1.Doble != 0 && (T == j1.CaraCubre || T == j1.CaraAbre))) {
      o.Pon(97, 2);
      Comenta(c, 357);
    }
  }
}

// Does nothing on any play other than the third or fourth.
void ValoraTerceraCuartaJugada(Contexto& c, std::int16_t i) {
  if (c.mesa.NumJugada == 3) {
    ValoraTerceraJugada(c, i);
  } else if (c.mesa.NumJugada == 4) {
    ValoraCuartaJugada(c, i);
  }
}

}  // namespace tarvelo
