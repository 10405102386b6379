// Whether the candidate can make a mano pass, whether it opens or covers the
// strong suits of either side, and whether the partner or the opponents could
// open their strong suits again on the pip it leaves.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"
#include "computer_player/eleccion.h"
#include "engine/formato.h"

namespace tarvelo {
namespace {

using i16 = std::int16_t;

void PalosFuertesDe(Contexto& c, int jugador) {
  c.eleccion.JugadorConsultado = static_cast<i16>(jugador);
  EligePalosFuertes(c);
}

int Clave(const Contexto& c, int palo) { return OpcionEnCurso::EsPinta(palo) ? c.conocimiento.ClavePaloTurno[palo] : 0; }

}  // namespace

void ValoraManosPalosFuertes(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int T = o.T, A = o.A, O = o.O;
  const int R = ManoRival(c);
  const int S = o.parejas ? o.siguiente : o.Rival(1);
  const bool esR = OpcionEnCurso::EsPuesto(R);

  // 425: the partner, mano of the pair, lacks the open suit.
  if (o.parejas && o.nivel > 75 && k.ManoPareja == o.companero && o.Falla(o.companero, A) && !e.DominaPaloAbierto &&
      o.Seguras(k.ManoPareja, O) == 0) {
    o.Pon(125, k.ManoActual == o.companero ? -40 : -20);
    o.Pon(212, k.ManoPareja);
    if (o.V(105) == 0 && o.V(110) == 0 && o.V(218) != o.siguiente) Comenta(c, 425);
  }

  // 426: the opposing mano lacks the open suit.
  if (esR && o.Falla(R, A) && R == k.ManoActual && !e.DominaPaloAbierto && o.nivel > 75) {
    if (o.Falla(R, O)) {
      o.Pon(126, R == o.siguiente ? 120 : 35);
    } else if (o.Seguras(R, O) == 0) {
      o.Pon(125, R == o.siguiente ? 70 : 25);
    }
    o.Pon(212, R);
    Comenta(c, 426);
  }

  // Column 128: covering a suit a mano lacks.
  if (o.parejas && o.nivel > 75 && k.ManoPareja == o.companero && e.EsMixta && o.Falla(o.companero, T)) o.Pon(128, 60);
  if (esR && o.Falla(R, T) && e.EsMixta && R == k.ManoActual && !e.AgotaPaloTapado && o.nivel > 75) {
    o.Suma(128, R == o.siguiente ? -90 : -30);
  }

  // 435: strong suits opened or covered.
  PalosFuertesDe(c, o.turno);
  o.Pon(226, e.PalosFuertes[1]);
  o.Pon(227, e.PalosFuertes[2]);
  if (e.EsMixta) {
    if (A == e.PalosFuertes[1] || A == e.PalosFuertes[2]) o.Pon(133, 12);
    if ((T == e.PalosFuertes[1] || T == e.PalosFuertes[2]) && !e.AgotaPaloTapado) {
      o.Pon(133, -RedondeaEntero(Clave(c, T) / 3.0));
    }
  }
  PalosFuertesDe(c, S);
  o.Pon(228, e.PalosFuertes[1]);
  o.Pon(229, e.PalosFuertes[2]);
  if (e.EsMixta) {
    int w;
    if (o.parejas) {
      w = (k.ManoActual == o.siguiente || k.ManoActual == o.otro) ? 36 : 18;
    } else {
      w = k.ManoActual != o.turno ? 36 : 18;
    }
    if (A == e.PalosFuertes[1] && !e.MayoriaPaloAbierto) o.Pon(135, -w);
    // The remark says the candidate covers the opponents' strong suit: it is
    // sent only when it does, the case that scores +w.
    if (T == e.PalosFuertes[1] && !e.MayoriaPaloTapado) {
      o.Pon(135, w);
      Comenta(c, 435);
    }
  }

  // 440: the partner could open one of the pair's strong suits.
  if (o.parejas && !e.EnlaceCierra) {
    PalosFuertesDe(c, o.turno);
    for (int n = 1; n <= 2; ++n) {
      const int palo = e.PalosFuertes[n];
      if (palo == 99) continue;
      if (o.PodraJugar(o.companero, palo) && o.EnMano(o.companero) > 1) {
        o.Pon(140, RedondeaEntero(o.V(140) + Clave(c, palo) / 4.0));
      } else {
        e.PalosFuertes[n] = 99;
      }
    }
    if (o.V(140) != 0) {
      if (e.PalosFuertes[1] == 99 && e.PalosFuertes[2] != 99) {
        e.PalosFuertes[1] = e.PalosFuertes[2];
        e.PalosFuertes[2] = 99;
      }
      const int p1 = e.PalosFuertes[1];
      o.Pon(223, p1);
      o.Pon(224, e.PalosFuertes[2]);
      const bool unico = e.PalosFuertes[2] == 99;
      if (unico && o.Fuera(p1) == 5 && o.Mio(p1) == 1 && o.Grado(o.turno, OpcionEnCurso::Doble(p1)) == 0) {
        o.Pon(225, -1);
      }
      const bool casiAgotado =
          o.Fuera(p1) == 6 || (o.Fuera(p1) == 5 && !o.Jugada(OpcionEnCurso::Doble(p1)));
      if (!(unico && casiAgotado)) Comenta(c, 440);
    }
  }

  // 442: the opponents could open their strongest suit.
  PalosFuertesDe(c, S);
  const int fuerte = e.PalosFuertes[1];
  if (fuerte != 99 && o.PodraJugar(S, fuerte) && !(o.Fuera(fuerte) >= 5 && O == fuerte) &&
      o.Mio(fuerte) != 6 - o.Fuera(fuerte)) {
    o.Pon(142, -18);
    Comenta(c, 442);
  }
}

}  // namespace tarvelo
