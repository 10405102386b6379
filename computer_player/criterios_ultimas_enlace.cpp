// From the fifth play on: keeping the last tiles of the open suit, a double
// that lets the partner go out with his known last tile, and who would lay
// the linking tile that closes the game.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"
#include "computer_player/eleccion.h"

#include <cstdlib>

namespace tarvelo {

// Fills columns 101 to 106 from the candidate alone, then asks BuscaCierreEnlace who would close
// the game if the linking tile does so. Columns 105, 106 and 110 are read again by other criteria.
void ValoraUltimasFichasEnlace(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const bool mano = o.EsManoPareja();

  if (e.EsMixta) {
    if (e.DominaPaloAbierto) o.Pon(101, mano ? 50 : 15);
    if (e.FirmeDosExtremos) o.Pon(102, mano ? 40 : 12);
    if (e.FirmePaloAbierto) {
      o.Pon(103, mano ? 20 : 4);
      const int fichas = o.EnMano(o.turno);
      // With three tiles, all three must be certain tiles of the open suit.
      if (k.ManoActual == o.turno && (fichas == 2 || (fichas == 3 && o.Seguras(o.turno, o.A) == 3))) o.Pon(104, 600);
    }
    // Equal ends in a suit the partner lacks would make him pass while he is mano.
    if (o.parejas && o.companero == k.ManoActual && o.Falla(o.companero, o.A) && o.A == o.O) o.Pon(105, -50);
    e.JugadorConsultado = o.turno;
    EligePalosFuertes(c);
    Comenta(c, 401);
  } else if (o.parejas && o.EnMano(o.companero) == 1 &&
             o.Ultima(o.companero) == OpcionEnCurso::Ficha(c.mesa.Extremos[1], c.mesa.Extremos[2]) &&
             (o.EnMano(o.siguiente) > 1 ||
              (o.EnMano(o.siguiente) == 1 && OpcionEnCurso::EsPuesto(o.siguiente) && k.TieneDobleAhorcada[o.siguiente]))) {
    o.Pon(106, 400);
    Comenta(c, 406);
  }

  // Everything below concerns the closing link only.
  if (!e.EnlaceCierra || o.nivel <= 85) return;
  e.PaloConsultado = static_cast<std::int16_t>(o.A);
  BuscaCierreEnlace(c);
  if (e.CierraEnlace) {
    o.Pon(208, -1);
    o.Pon(209, e.FichaCierre);
    o.Pon(210, e.CierrePorPosible ? -1 : 0);
    long v;
    if (e.CierrePorPosible) {
      // The weights add up: partner and one opponent as possible holders give 350 - 300 = 50, both
      // opponents alone -600. Without pairs the partner's seat is a rival, so a lone 350 changes
      // sign.
      v = 0;
      if (o.Grado(o.companero, e.FichaCierre) == 2) v += 350;
      if (o.Grado(o.siguiente, e.FichaCierre) == 2) v -= 300;
      if (o.Grado(o.otro, e.FichaCierre) == 2) v -= 300;
      if (!o.parejas && v == 350) v = -350;
    } else {
      const bool nuestro = e.JugadorCierre == o.turno || (o.parejas && e.JugadorCierre == o.companero);
      v = nuestro ? 700 : -700;
    }
    o.Pon(110, v);
  } else if (e.CierreIncierto) {
    EstimaPuntosEnMano(c, i);
    // A difference of 12 points gives 60, or 230 with the surcharge applied unless the partner is
    // the one closing; CierreFavorable then sets the sign.
    long v = 5L * std::abs(static_cast<long>(e.DiferenciaCierre));
    if (!(o.parejas && e.JugadorCierre == o.companero)) v += 170;
    o.Pon(110, e.CierreFavorable ? v : -v);
    o.Pon(211, -1);
  }
  o.Pon(207, e.JugadorCierre);
  Comenta(c, 410);
}

}  // namespace tarvelo
