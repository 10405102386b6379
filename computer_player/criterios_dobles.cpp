// Doubles: hanging the double of the covered suit, leaving the player's own
// double of the open suit at risk, handing the rest of a suit to somebody,
// and playing a double while the rest of its suit is (almost) spent.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"
#include "engine/formato.h"

namespace tarvelo {
namespace {

using i16 = std::int16_t;

// The character's value, a tenth less when the player is not the mano of his pair.
int PorCaracter(const OpcionEnCurso& o, int conservador, int medio, int agresivo) {
  // Any character other than 1 or 3 takes the middle value. For a player who is not the mano, 600
  // becomes 540 and 130 becomes 117.
  const int base = o.caracter == 1 ? conservador : o.caracter == 3 ? agresivo : medio;
  return o.EsManoPareja() ? base : RedondeaEntero(base * 0.9);
}

// 445 and 446.
void AhorcaDobleDelTapado(OpcionEnCurso& o) {
  Contexto& c = o.c;
  const EstadoConocimiento& k = c.conocimiento;
  const i16 dobleT = OpcionEnCurso::Doble(o.T);
  // The holder is read back from PoseedorFicha, so this call must come first. A 0 there means that
  // no holder was named.
  NombraPoseedorFicha(c, dobleT, o.turno);
  const int h = c.eleccion.PoseedorFicha;
  o.Pon(213, h);
  if (!o.parejas) {
    if (h == 0) return;
    // Without pairs, hanging a rival's double is worth more the earlier he stands in OrdenRivales.
    // This branch sends no commentary.
    if (h == o.turno) {
      o.Pon(145, -400);
    } else if (h == o.Rival(1)) {
      o.Pon(146, 200);
    } else if (h == o.Rival(2)) {
      o.Pon(146, 150);
    } else if (h == o.Rival(3)) {
      o.Pon(146, 100);
    }
    return;
  }
  const int contraria = k.ManoContraria;
  const int companeroContraria = OpcionEnCurso::EsPuesto(contraria) ? Companero[contraria] : 0;
  // When the double is that seat's last tile the effect is much larger, but only players above a
  // certain level notice it.
  const bool unaFicha = o.EnMano(h) == 1;
  // The h != 0 tests matter because the partner or a rival can itself be 0, and an unnamed holder
  // would then match that seat.
  if (h != 0 && h == o.turno) {
    o.Pon(145, -400);
    Comenta(c, 445);
  } else if (h != 0 && h == o.companero) {
    o.Pon(145, -200);
    if (unaFicha && o.nivel > 80) o.Pon(147, -600);
    Comenta(c, 446, o.companero);
  } else if (h != 0 && h == contraria) {
    o.Pon(146, 200);
    if (unaFicha && o.nivel > 80) o.Pon(147, 600);
    Comenta(c, 446, static_cast<i16>(h));
  } else if (h != 0 && h == companeroContraria) {
    o.Pon(146, 100);
    if (unaFicha && o.nivel > 90) o.Pon(147, 600);
    Comenta(c, 446, static_cast<i16>(h));
  } else if (h == 0) {
    // Nobody is named, but both rivals may hold the double while the player and his partner have
    // at most grade 1, so it still earns a middling bonus.
    if (o.Grado(contraria, dobleT) == 2 && o.Grado(companeroContraria, dobleT) == 2 && o.Grado(o.turno, dobleT) <= 1 &&
        o.Grado(o.companero, dobleT) <= 1) {
      o.Pon(146, 150);
    }
    Comenta(c, 446);
  }
}

// 450 and 451.
void EntregaRestoDelPalo(OpcionEnCurso& o) {
  Contexto& c = o.c;
  const int A = o.A;
  const i16 candidata = OpcionEnCurso::Ficha(o.T, A);
  const i16 dobleA = OpcionEnCurso::Doble(A);
  int cuenta[5] = {0, 0, 0, 0, 0};
  int n = 0;
  int d = 0;
  // Goes through the unplayed tiles of A other than the candidate. cuenta has the certain ones per
  // seat without the double, d the certain holder of the double, and n the non-doubles that, in
  // pairs, the partner surely lacks.
  for (int t = 1; t <= 28; ++t) {
    if (!OpcionEnCurso::Lleva(t, A) || t == candidata || o.Jugada(t)) continue;
    for (int p = 1; p <= 4; ++p) {
      if (o.Grado(p, t) != 3) continue;
      if (t == dobleA) {
        d = p;
      } else {
        ++cuenta[p];
      }
    }
    if (t != dobleA && (!o.parejas || o.Grado(o.companero, t) == 0)) ++n;
  }
  // Six because the candidate uses up one of the seven. With 2 laid and the double located, 6 - 2
  // - 1 = 3 tiles must be accounted for. A double nobody is known to hold stays in resto but in
  // neither cuenta nor n, so it prevents a match.
  const int resto = 6 - o.Fuera(A) - (d != 0 ? 1 : 0);
  if (resto <= 1) return;
  for (int p = 1; p <= 4; ++p) {
    if (cuenta[p] != resto) continue;
    o.Pon(150, o.parejas && p == o.companero ? 150 : -150);
    Comenta(c, 450, static_cast<i16>(p), static_cast<i16>(resto), static_cast<i16>(d));
    // With resto at least 2, the same tiles cannot be certain in two hands, so the first match
    // settles it.
    break;
  }
  // Relies on column 150 being 0 when the candidate's evaluation starts, so this weaker case
  // applies only if no single seat matched above.
  if (o.V(150) == 0 && n == resto) {
    o.Pon(151, -120);
    const i16 contrario = (d != 0 && (d == o.siguiente || d == o.otro)) ? -1 : 0;
    Comenta(c, 451, 0, static_cast<i16>(n), contrario);
  }
}

// 463 and 464.
void DobleAbiertoEnRiesgo(OpcionEnCurso& o) {
  Contexto& c = o.c;
  i16 p = o.siguiente;
  bool ahorca = false;
  bool vuelta = true;
  // Looks for the first seat able to play. One that lacks O but not A has to cover A, which hangs
  // the player's double; one that may have O ends the search without that; one lacking both
  // passes.
  for (int paso = 0; paso < 4 && OpcionEnCurso::EsPuesto(p) && p != o.turno; ++paso) {
    const bool fallaO = o.Falla(p, o.O);
    const bool fallaA = o.Falla(p, o.A);
    if (fallaO && !fallaA) {
      ahorca = true;
      vuelta = false;
      break;
    }
    if (!fallaO) {
      vuelta = false;
      break;
    }
    AvanzaJugador(c, p);
  }
  // Everybody passed, so the turn comes back to the player himself.
  if (vuelta) p = o.turno;
  // A seat down to one tile would empty its hand by playing, so no risk is scored.
  if (o.EnMano(p) <= 1) return;
  if (ahorca) {
    o.Pon(163, -400);
    Comenta(c, 463, p);
  } else {
    o.Pon(164, -150);
    Comenta(c, 464);
  }
}

}  // namespace

void ValoraDoblesAhorcados(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  const EstadoEleccion& e = c.eleccion;
  const int T = o.T, O = o.O;
  const bool doble = e.EsDoble;

  if (e.AhorcaDobleTapada) AhorcaDobleDelTapado(o);

  if (o.Mio(o.A) == 1 && e.EsMixta && o.nivel > 85) EntregaRestoDelPalo(o);

  // 4 laid and 3 own make seven: nobody else has a tile of this suit.
  if (o.Fuera(T) == 4 && o.Mio(T) == 3 && doble && o.nivel > 80) {
    o.Pon(156, 600);
    Comenta(c, 456);
  }

  // 4 laid and 2 own leave one tile of the suit in another hand, so the bonus is smaller for
  // bolder characters.
  if (o.Fuera(T) == 4 && o.Mio(T) == 2 && doble && o.nivel > 75) {
    o.Pon(157, PorCaracter(o, 600, 550, 500));
    Comenta(c, 457);
  }

  if (o.TieneDoble(o.A) && e.FirmeAjenaPaloAbierto && !e.EnlaceCierra && o.nivel > 75) DobleAbiertoEnRiesgo(o);

  // Again one tile is elsewhere, but the double is the player's last of the suit, so the bonus is
  // far lower.
  if (o.Fuera(T) == 5 && o.Mio(T) == 1 && doble && o.nivel > 60) {
    o.Pon(170, PorCaracter(o, 130, 100, 90));
    Comenta(c, 457);
  }

  // The player holds the whole rest of the suit, and playing the double now is penalised.
  if (o.Fuera(T) == 5 && o.Mio(T) == 2 && doble && o.nivel > 55) {
    o.Pon(172, -200);
    if (o.EnMano(o.turno) > 2 && e.NumOpciones > 2) Comenta(c, 470);
    // He also holds the tile that fits both ends. Fact 214 marks that O has one tile left besides
    // its double.
    if (o.TieneFicha(c.mesa.Extremos[1], c.mesa.Extremos[2])) {
      if (o.Fuera(O) == 6 || (o.Fuera(O) == 5 && !o.Jugada(OpcionEnCurso::Doble(O)))) o.Pon(214, 1);
      if (o.EnMano(o.turno) == 2 && o.Fuera(O) < 6) Comenta(c, 471);
    }
  }
}

}  // namespace tarvelo
