// The look-ahead as the choice of play runs it: the table's real hands are
// played out to the end of the hand and the counts per candidate become the
// chances and average points of each candidate.
#include "computer_player/simulacion.h"

#include "engine/contexto.h"
#include "engine/final_mano.h"

namespace tarvelo {

// Copies the table into a self-contained position that the counters can play out and that compares
// by value with the one kept in the memory.
PosicionSimulada PosicionDeMesa(const Contexto& c) {
  PosicionSimulada pos;
  const EstadoMesa& m = c.mesa;
  for (int p = 1; p <= 4; ++p) {
    pos.Activo[p] = c.partida.EstadoJugador[p] == 1;
    const int usadas = m.FichasRecibidas[p];
    for (int s = 1; s <= usadas && s <= MaxCasillasMano; ++s) {
      const CasillaMano& casilla = m.Manos[p][s];
      // Tiles already played are dropped and the rest close up: with slot 1 played, the tile of
      // slot 2 becomes element 0, so an index here is not a slot number.
      if (casilla.Estado == FichaEnMano) pos.Mano[p].emplace_back(casilla.PintaA, casilla.PintaB);
    }
  }
  pos.Extremo1 = m.Extremos[1];
  pos.Extremo2 = m.Extremos[2];
  pos.Turno = m.JugadorTurno;
  pos.Salida = m.JugadorSalida;
  // The play in turn is not made yet: a record under its number is one the
  // recorder stepped back over.
  pos.Cierre = JugadorCierreHasta(c, m.NumJugada - 1);
  // Zero becomes +1: the counters add this step to find the next seat, and a step of 0 would never
  // leave an inactive one.
  pos.PasoSentido = c.partida.PasoSentido < 0 ? -1 : 1;
  pos.Parejas = c.partida.ModoJuego == 1;
  pos.GanadorSiEmpate = c.partida.GanadorSiEmpate;
  pos.PuntosQueSeSuman = c.partida.PuntosQueSeSuman;
  pos.SistemaAnotacion = c.partida.SistemaAnotacion;
  return pos;
}

bool CalculaOpcionesDeGanar(Contexto& c, MemoriaSimulacion* memoria) {
  const EstadoMesa& m = c.mesa;
  const int turno = m.JugadorTurno;
  if (turno < 1 || turno > 4) return false;
  if (c.partida.ModoJuego == 2 && m.FichasMonton > c.partida.RemanentesMonton) return false;
  if (m.FichasEnMano[turno] == 1) return false;

  const PosicionSimulada pos = PosicionDeMesa(c);
  RecuentoSimulacion cuenta;
  // The whole position is compared, so a change in any hand, end, closer or scoring rule forces a
  // new count.
  if (memoria == nullptr || !memoria->Valida || !(memoria->Posicion == pos)) {
    cuenta = CuentaSecuenciasRapido(pos);
    if (memoria != nullptr) {
      memoria->Posicion = pos;
      memoria->Recuento = cuenta;
      memoria->Valida = true;
    }
  } else {
    ++memoria->Reutilizada;
  }
  const RecuentoSimulacion& r = memoria != nullptr ? memoria->Recuento : cuenta;
  EstadoEleccion& e = c.eleccion;
  e.VictoriasSimuladas = r.Victorias;
  e.NumSimulaciones = r.Total;
  e.CierreSimulado = r.Cierre;
  e.EmpatesSimulados = r.EmpatesSinPuntos;
  e.CerradasSimuladas = r.Cerradas;

  // Counts are indexed by pair in a pairs game and by seat otherwise; the pair numbers must match
  // those of the counter, where seats 2 and 4 are pair 1.
  const int lado = pos.Parejas ? ParejaJugador[turno] : turno;
  // Candidates are numbered from 1 in hand order, counting playable orientations only, with a
  // double taken once.
  int n = 0;
  const auto& mano = pos.Mano[turno];
  for (int k = 0; k < static_cast<int>(mano.size()); ++k) {
    const auto [a, b] = mano[k];
    for (int o = 1; o <= 2; ++o) {
      if (o == 2 && a == b) break;
      const int tapa = o == 1 ? a : b;
      if (tapa != pos.Extremo1 && tapa != pos.Extremo2) continue;
      if (++n > MaxOpciones) return true;  // every candidate the table can hold is written
      // The counter numbers every orientation, playable or not: pip A of the third tile (k = 2, o
      // = 1) is option 5.
      const RecuentoGanador& g = r.PorOpcion[2 * k + o];
      int64_t total = 0, ganadas = 0, puntos = 0, puntosGanados = 0;
      for (int w = 1; w <= 4; ++w) {
        total += g.Secuencias[w];
        puntos += g.Puntos[w];
      }
      ganadas = g.Secuencias[lado];
      puntosGanados = g.Puntos[lado];
      const int64_t perdidas = total - ganadas;
      const int64_t puntosPerdidos = puntos - puntosGanados;
      // Ties nobody scores are outside the total, which can therefore be 0. With 30 of 40
      // sequences won, the chances are 75 and 25.
      e.ProbGanar[n] = total == 0 ? 0.0f : static_cast<float>(100.0 * ganadas / total);
      e.ProbPerder[n] = total == 0 ? 0.0f : static_cast<float>(100.0 * perdidas / total);
      // The average runs over won sequences only: 120 points in 30 wins give 4.
      e.PuntosGanados[n] = ganadas == 0 ? 0.0f : static_cast<float>(static_cast<double>(puntosGanados) / ganadas);
      e.PuntosPerdidos[n] = perdidas == 0 ? 0.0f : static_cast<float>(static_cast<double>(puntosPerdidos) / perdidas);
      // The difference of the two averages, not weighted by the chances: 4 won against 6 lost
      // gives -2 however likely each is.
      e.PuntosNetos[n] = e.PuntosGanados[n] - e.PuntosPerdidos[n];
    }
  }
  // Entries past the last candidate keep their earlier values.
  return true;
}

}  // namespace tarvelo
