// Closing estimate (pips left if the hand were blocked now) and the two helpers
// that tell who could answer the open pip and who holds a tile.
#include "computer_player/cierre.h"

#include "computer_player/inferencia_pasos.h"
#include "engine/formato.h"
#include "engine/mesa.h"

#include <array>
#include <string>

namespace tarvelo {
namespace {

using inferencia::EsPinta;
using inferencia::EsPuesto;
using inferencia::Grado;

int PintasDeFicha(int t) { return ValorMayorFicha(static_cast<std::int16_t>(t)) + ValorMenorFicha(static_cast<std::int16_t>(t)); }

// Tiles of a suit a seat holds for certain or may hold.
int FichasConocidasDePalo(const Contexto& c, int jugador, int palo) {
  // An out-of-range seat or suit counts as holding nothing, which also keeps the two table reads
  // within bounds.
  if (!EsPuesto(jugador) || !EsPinta(palo)) return 0;
  return c.conocimiento.FichasSegurasDePalo[jugador][palo] + c.conocimiento.FichasPosiblesDePalo[jugador][palo];
}

std::int16_t A16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

// Works in two passes. The first adds the pips of tiles held for certain (grade 3) and works out
// how likely each seat is to hold one of its possible tiles (grade 2). The second spreads each
// possible tile over its candidate holders, and needs the shares of all four seats finished first.
void EstimaPuntosEnMano(Contexto& c, std::int16_t opcion) {
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  e.CierreFavorable = false;
  e.PuntosCierre = {};
  std::array<float, 5> puntos{};
  std::array<float, 5> parte{};
  const std::int16_t turno = c.mesa.JugadorTurno;

  for (int p = 1; p <= 4; ++p) {
    int ocultas = c.mesa.FichasEnMano[p];
    int seguras = 0;
    int posibles = 0;
    for (int t = 1; t <= 28; ++t) {
      // A tile supposed laid adds no pips to anybody. It takes a place from a hand only when that
      // seat holds it for certain, so the places left still match the tiles left.
      if (e.FichaSupuestaJugada[t]) {
        if (k.Atribucion[p][t] == 3) --ocultas;
      } else if (k.Atribucion[p][t] == 3) {
        puntos[p] += static_cast<float>(PintasDeFicha(t));
        ++seguras;
      } else if (k.Atribucion[p][t] == 2) {
        ++posibles;
      }
    }
    // Places still unexplained per possible tile, as a percentage: 5 tiles in hand, 2 of them
    // certain and 6 possible give (5 - 2) * 100 / 6 = 50. With no possible tile the share is 0,
    // which avoids dividing by zero.
    parte[p] = posibles == 0 ? 0.0f : static_cast<float>(ocultas - seguras) * 100.0f / static_cast<float>(posibles);
  }

  // A tile whose possible holders all have a share of 0 cannot be weighed: it
  // is left out, and the estimate is then too unsure to call a closing good.
  bool sinReparto = false;
  for (int p = 1; p <= 4; ++p) {
    int lado = (p == turno || (EsPuesto(turno) && p == Companero[turno])) ? 1 : 2;
    float estimado = 0.0f;
    for (int t = 1; t <= 28; ++t) {
      if (e.FichaSupuestaJugada[t] || k.Atribucion[p][t] != 2) continue;
      float total = 0.0f;
      for (int q = 1; q <= 4; ++q) {
        if (k.Atribucion[q][t] == 2) total += parte[q];
      }
      if (total == 0.0f) {
        sinReparto = true;
        continue;
      }
      // The seat takes its part of the pips in proportion to the shares. For a tile of 9 pips with
      // shares 50 and 25, the first seat gets 66.7 % of it, 6 pips, and the second gets 3.
      estimado += (parte[p] * 100.0f / total) / 100.0f * static_cast<float>(PintasDeFicha(t));
    }
    puntos[p] += estimado;
    e.PuntosCierre[lado] += puntos[p];
  }
  for (int p = 0; p <= 4; ++p) c.mesa.PuntosEnMano[p] = puntos[p];

  const bool valida = opcion >= 1 && opcion <= MaxOpciones;
  const float margenPct = static_cast<float>(e.MargenCierre);
  if (c.partida.ModoJuego == 1) {
    e.PuntosCierre[1] = static_cast<float>(RedondeaEntero(e.PuntosCierre[1]));
    e.PuntosCierre[2] = static_cast<float>(RedondeaEntero(e.PuntosCierre[2]));
    if (valida) {
      e.PuntosCierreOpcion[opcion][1] = A16(RedondeaEntero(e.PuntosCierre[1]));
      e.PuntosCierreOpcion[opcion][2] = A16(RedondeaEntero(e.PuntosCierre[2]));
    }
    int margen = RedondeaEntero((e.PuntosCierre[1] + e.PuntosCierre[2]) * margenPct / 100.0f);
    // The margin is a percentage of the pips of both sides. With 20 against 30 and a margin of 10
    // %, margen is 5 and 30 - 5 >= 20, so the closing is good and the difference is 10.
    e.CierreFavorable = e.PuntosCierre[2] - static_cast<float>(margen) >= e.PuntosCierre[1];
    e.DiferenciaCierre = A16(RedondeaEntero(e.PuntosCierre[2] - e.PuntosCierre[1]));
  } else {
    // Without pairs the player must beat the lowest rival, so menor keeps the minimum and suma the
    // total of the rivals. Empty places in OrdenRivales are skipped.
    int menor = 999;
    int suma = 0;
    for (int r = 1; r <= 3; ++r) {
      int rival = k.OrdenRivales[r];
      if (!EsPuesto(rival)) continue;
      if (puntos[rival] < static_cast<float>(menor)) menor = RedondeaEntero(puntos[rival]);
      suma = RedondeaEntero(static_cast<float>(suma) + puntos[rival]);
    }
    int margen = RedondeaEntero((puntos[1] + puntos[2] + puntos[3] + puntos[4]) * margenPct / 100.0f);
    float propios = EsPuesto(turno) ? puntos[turno] : 0.0f;
    // With 8 own pips, a lowest rival of 15, 50 on the table and a margin of 10 %, the test is 8
    // <= 15 - 5: favourable, with a difference of 7.
    e.CierreFavorable = propios <= static_cast<float>(menor - margen);
    e.DiferenciaCierre = A16(RedondeaEntero(static_cast<float>(menor) - propios));
    if (valida) {
      e.PuntosCierreOpcion[opcion][1] = A16(RedondeaEntero(propios));
      e.PuntosCierreOpcion[opcion][2] = A16(suma);
    }
  }

  // Weaker players may turn down a good closing, depending on character and on AzarMano. This can
  // only withdraw the verdict, so it has to come after both modes have set it.
  if (EsPuesto(turno) && c.partida.NivelJugador[turno] < 50) {
    int caracter = c.partida.CaracterJugador[turno];
    int azar = c.mesa.AzarMano;
    if ((caracter == 1 && azar <= 50) || (caracter == 2 && azar <= 20)) e.CierreFavorable = false;
  }
  if (sinReparto) e.CierreFavorable = false;
}

bool PodraJugarPaloAbierto(Contexto& c, std::int16_t jugador, std::int16_t palo) {
  const EstadoEleccion& e = c.eleccion;
  const int a = e.PintaAbierta;
  if (!EsPinta(palo) || !EsPinta(a) || !EsPuesto(jugador)) return false;
  const std::int16_t ficha = NumeroDeFicha(A16(a), palo);
  // The double of the open pip joins nothing to another suit, and the tile of the candidate itself
  // is the one being laid, so neither can be the answer.
  if (palo == a || ficha == NumeroDeFicha(e.PintaTapada, A16(a))) return false;
  const int lado = e.LadoJugada == 2 ? 2 : 1;
  const int opuesta = c.mesa.Extremos[3 - lado];
  const std::int16_t dobleAbierta = NumeroDeFicha(A16(a));
  std::int16_t q = c.mesa.JugadorTurno;
  // The seat is advanced before it is tested, so the walk begins after the player in turn and
  // reaches him last.
  for (int paso = 0; paso < 4; ++paso) {
    AvanzaJugador(c, q);
    // The seat asked about is tested before the check for a forced cover, so only seats playing
    // ahead of it can spoil its chance. Grade 2, a possible holder, is enough.
    if (q == jugador) return Grado(c, q, ficha) > 1;
    // This seat has nothing for the other end, has or may have something for the open pip, and
    // cannot hold its double, which would leave the same pip open. It would have to cover the pip
    // first.
    if (FichasConocidasDePalo(c, q, opuesta) == 0 && FichasConocidasDePalo(c, q, a) > 0 &&
        Grado(c, q, dobleAbierta) < 2) {
      return false;
    }
  }
  return false;  // the seat is not in play
}

}  // namespace tarvelo
