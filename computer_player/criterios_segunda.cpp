// The reply to the opening lead: open a long or the strongest suit, keep the
// leader's pair from showing one suit at both ends, and pick a low or a high
// suit by the player's doubles and the length of his best suit.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"

namespace tarvelo {

void ValoraSegundaJugada(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  const EstadoConocimiento& k = c.conocimiento;
  const int A = o.A;
  const int mejor = k.OrdenPalosTurno[1];
  const int segundo = k.OrdenPalosTurno[2];
  const bool mixta = c.eleccion.EsMixta;
  const bool dobleA = o.TieneDoble(A);
  const int dobles = o.Dobles(o.turno);

  if (o.Mio(A) >= 4) {
    o.Pon(15, o.Mio(A));
    Comenta(c, 315);
  } else if (mejor == A && o.Mio(A) > o.Mio(segundo)) {
    o.Pon(16, 1);
    Comenta(c, 316);
  }

  if (mixta) {
    o.Pon(17, o.Mio(A));
    if (dobleA && o.Mio(A) > 2 && dobles == 1) {
      o.Pon(18, o.caracter);
      Comenta(c, 318);
    }
  }

  if (PodraJugarPaloAbierto(c, o.siguiente, static_cast<std::int16_t>(o.O))) {
    o.Pon(19, -2);
    Comenta(c, 319);
  } else if (c.eleccion.EsDoble) {
    if (o.Mio(A) > 1) {
      o.Pon(20, 8);
      Comenta(c, 320);
    } else if (o.Mio(A) == 1) {
      o.Pon(21, 3);
      Comenta(c, 321);
    }
  } else if (c.mesa.Jugadas.size() > 1 && c.mesa.Jugadas[1].Mixta != 0) {
    o.Pon(22, 5);
    Comenta(c, 322);
  }

  if (mixta) {
    const int largoMejor = o.Mio(mejor);
    if (dobles < o.caracter && A <= 2) o.Pon(23, 2);
    if (dobles > o.caracter && A >= 4) o.Pon(24, 2);
    if (largoMejor >= 5 && A <= 2) o.Pon(25, 2);
    if (largoMejor <= 2 && A >= 4) o.Pon(26, 2);
    if (o.V(23) != 0 || o.V(25) != 0) Comenta(c, 323, static_cast<std::int16_t>(o.V(23)), static_cast<std::int16_t>(o.V(25)));
    if (o.V(24) != 0 || o.V(26) != 0) Comenta(c, 324, static_cast<std::int16_t>(o.V(24)), static_cast<std::int16_t>(o.V(26)));
  }

  if (dobleA) o.Pon(27, -1);
}

}  // namespace tarvelo
