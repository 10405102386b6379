// Second half of the choice of play: the contest between two closing
// candidates, the totals and the choice with its tie-breaks, the look-ahead
// gate and its override, the certain winner, the results and the steps every
// run ends with.
#include "computer_player/eleccion.h"

#include "computer_player/criterios.h"
#include "computer_player/inferencia_pasos.h"
#include "analysis/analisis.h"
#include "computer_player/simulacion.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/texto1252.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

using i16 = std::int16_t;

using inferencia::EsPuesto;

i16& V(Contexto& c, int i, int columna) { return c.eleccion.ValoracionOpciones[i][columna]; }

void ComparaCierres(Contexto& c, int nivel) {
  EstadoEleccion& e = c.eleccion;
  int lugar[3] = {0, 0, 0};
  int D[3] = {0, 0, 0};
  int cierres = 0;
  bool marcada = false;
  for (int i = 1; i <= e.NumOpciones; ++i) {
    if (V(c, i, 214) != 0) marcada = true;
    if (V(c, i, 204) == 0) continue;
    ++cierres;
    if (cierres > 2) continue;  // a third closing candidate has no place
    lugar[cierres] = i;
    const int tapada = e.TablaOpciones[i][1];
    const i16 doble = NumeroDeFicha(static_cast<i16>(tapada));
    D[cierres] = (doble >= 1 && !c.conocimiento.FichaJugada[doble]) ? 2 * tapada : 0;
  }
  if (lugar[1] != 0) V(c, lugar[1], 205) = static_cast<i16>(lugar[2]);
  if (lugar[2] != 0) V(c, lugar[2], 205) = static_cast<i16>(lugar[1]);
  if (lugar[2] == 0 || nivel <= 90) return;

  auto tot = [&](int x) { return e.PuntosCierreOpcion[x][1] + e.PuntosCierreOpcion[x][2]; };
  auto gap = [&](int x) { return e.PuntosCierreOpcion[x][2] - e.PuntosCierreOpcion[x][1]; };
  for (int k = 1; k <= 2; ++k) {
    const int a = lugar[k];
    const int b = lugar[3 - k];
    int razon = 0;
    if ((V(c, a, 190) > 0 || !marcada) && tot(a) > tot(b) && V(c, a, 191) > D[k]) {
      razon = 1;
    } else if (V(c, a, 190) > 0 && tot(a) > tot(b)) {
      razon = 2;
    } else if (V(c, a, 190) < 0 && V(c, b, 190) < 0 && tot(a) < tot(b) && gap(a) <= gap(b)) {
      razon = 3;
    }
    if (razon != 0) {
      V(c, a, 215) = static_cast<i16>(razon);
      V(c, a, 190) = 600;
      V(c, b, 190) = -600;
      V(c, b, 195) = -950;
      return;
    }
  }
}

void MarcaDobles(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  for (int i = 1; i <= e.NumOpciones; ++i) {
    if (V(c, i, 206) != 4) continue;
    for (int j = 1; j <= e.NumOpciones; ++j) {
      if (e.TablaOpciones[j][1] == e.TablaOpciones[j][2]) V(c, j, 214) = 2;
    }
    return;
  }
}

void SumaYElige(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  int mejor = -9999;
  e.MejorPorValoracion = 0;
  e.OpcionElegida = 0;
  for (int i = 1; i <= e.NumOpciones; ++i) {
    int total = 0;
    for (int col = 1; col <= 200; ++col) {
      int suma = total + V(c, i, col);
      if (suma < std::numeric_limits<i16>::min() || suma > std::numeric_limits<i16>::max()) continue;
      total = suma;
    }
    V(c, i, 0) = static_cast<i16>(total);
    const int pintas = e.TablaOpciones[i][1] + e.TablaOpciones[i][2];
    const int pintasElegida = e.TablaOpciones[e.OpcionElegida][1] + e.TablaOpciones[e.OpcionElegida][2];
    if (total > mejor || (total == mejor && pintas > pintasElegida)) {
      mejor = total;
      e.OpcionElegida = static_cast<i16>(i);
      e.MejorPorValoracion = static_cast<i16>(i);
    }
  }
  // Every total at -9999 or below (or exactly -9999 on 0/0): no candidate won
  // the comparison, so the first one is played rather than none.
  if (e.OpcionElegida == 0 && e.NumOpciones > 0) {
    e.OpcionElegida = 1;
    e.MejorPorValoracion = 1;
  }
}

void MarcaPalosDeSalida(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  const i16 turno = c.mesa.JugadorTurno;
  int cubren = 0;
  for (int i = 1; i <= e.NumOpciones; ++i) {
    if (EsPaloDeSalida(c, turno, e.TablaOpciones[i][1])) ++cubren;
  }
  if (cubren == e.NumOpciones - 1 && c.mesa.NumJugada <= 9 &&
      !EsPaloDeSalida(c, turno, e.TablaOpciones[e.OpcionElegida][1])) {
    V(c, e.OpcionElegida, 234) = 1;
  }
}

bool PasaCompuerta(const Contexto& c, int nivel) {
  const EstadoEleccion& e = c.eleccion;
  const int turno = c.mesa.JugadorTurno;
  int alcance = nivel / 20;
  if (alcance < 2) alcance = 0;
  bool apinado = false;
  if (c.partida.NumJugadores < 4) {
    for (int p = 1; p <= 4; ++p) {
      if (c.partida.EstadoJugador[p] == 1 && c.mesa.FichasEnMano[p] > 9) apinado = true;
    }
  }
  const int mv = e.MejorPorValoracion;
  return c.mesa.FichasEnMano[turno] <= alcance && e.NumOpciones > 1 &&
         e.ValoracionOpciones[mv][204] == 0 && e.ValoracionOpciones[mv][110] <= 0 &&
         !(c.partida.ModoJuego == 2 && c.mesa.FichasMonton > c.partida.RemanentesMonton) && !apinado;
}

}  // namespace

void AplicaPreferenciaSimulacion(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  const int turno = c.mesa.JugadorTurno;
  if (!EsPuesto(turno)) return;
  const int nivel = c.partida.NivelJugador[turno];

  const int MV = e.MejorPorValoracion;
  int MS = MV;
  int razon = 0;
  // Net points are compared as they are: against a rounded best, a candidate
  // with fewer net points (-1.667 against -1.5, rounded -2) would replace it.
  float mejorP = e.ProbGanar[MV];
  float mejorN = e.PuntosNetos[MV];
  float mejorNeto = -999.0f;
  int indiceNeto = 0;
  for (int i = 1; i <= e.NumOpciones; ++i) {
    const float pg = e.ProbGanar[i];
    const float pn = e.PuntosNetos[i];
    if (pg > mejorP || (pg == mejorP && pn > mejorN)) {
      razon = pg > mejorP ? 1 : (pg <= 0.0f ? 3 : 2);
      mejorP = pg;
      mejorN = pn;
      MS = i;
    }
    if (pn > mejorNeto) {
      mejorNeto = pn;
      indiceNeto = i;
    }
  }
  e.MejorPorSimulacion = static_cast<i16>(MS);

  int motivo = 0;
  if (MS != MV) {
    const float pgMV = e.ProbGanar[MV];
    const float pgMS = e.ProbGanar[MS];
    if (TodasLasManosConocidas(c)) motivo = razon;
    if (motivo == 0 && pgMV <= 85.0f && pgMS == 100.0f && V(c, MV, 191) <= 0 && nivel == 100) motivo = 4;
    if (motivo == 0) {
      const bool senalada =
          (V(c, MS, 190) != 0 && V(c, MS, 191) < 0) || V(c, MS, 180) < 0 || V(c, MS, 183) < 0;
      if (pgMV == 0.0f && pgMS > 0.0f && c.mesa.FichasEnMano[turno] <= 3 && !senalada && nivel > 90) {
        if (V(c, MV, 190) == 0) {
          motivo = 5;
        } else if (V(c, MV, 191) <= 0) {
          motivo = 6;
        } else if (V(c, MV, 191) < 5 && pgMS == 100.0f) {
          motivo = 7;
        } else if (pgMS > 30.0f) {
          motivo = 8;
        }
      }
    }
    if (motivo == 0) {
      const int distancia = std::abs(V(c, MS, 0) - V(c, MV, 0));
      const int tolerancia = 30 - 3 * c.partida.CaracterJugador[turno] + (c.partida.ModoJuego == 1 ? 2 : 0);
      if (c.mesa.FichasEnMano[turno] == 2 && nivel == 100 && distancia < tolerancia) motivo = 9;
    }
    if (motivo == 0 && pgMS == pgMV && std::fabs(e.PuntosNetos[MS]) > 1.2f * std::fabs(e.PuntosNetos[MV]) &&
        V(c, MS, 191) >= 0 && nivel > 95) {
      motivo = 10;
    }
    if (motivo != 0) e.OpcionElegida = static_cast<i16>(MS);
  }
  e.MotivoCambioEleccion = static_cast<i16>(motivo);

  // A seat that wins every counted sequence: the choice goes to the best net
  // option. With nothing counted there is no such seat (every sequence a tie
  // nobody scores).
  if (e.NumSimulaciones <= 0) return;
  i16 s = static_cast<i16>(turno);
  for (int paso = 0; paso < 4; ++paso) {
    if ((s == turno || c.conocimiento.UltimaFichaConocida[s] != 0) && e.VictoriasSimuladas[s] == e.NumSimulaciones) {
      bool iguales = true;
      for (int i = 1; i <= e.NumOpciones; ++i) {
        if (e.PuntosNetos[i] != mejorNeto) iguales = false;
      }
      const bool cambia = !iguales && indiceNeto != 0;
      if (cambia) e.OpcionElegida = static_cast<i16>(indiceNeto);
      // He is recorded as the winner only when he wins every continuation:
      // a tie nobody scores, left out of the counts, is one he does not win.
      // Another seat is recorded as winning with his last tile: in an
      // individual game he must go out with it, not win a blocked hand on his
      // count (in pairs such wins are marked as his pair's). The marks go on
      // the option finally chosen, which the text reads.
      const bool sinSalir = c.partida.ModoJuego != 1 && s != turno && e.CerradasSimuladas != 0;
      if (e.EmpatesSimulados != 0 || sinSalir || (!iguales && !cambia)) return;
      if (e.CierreSimulado) V(c, e.OpcionElegida, 233) = 1;
      V(c, e.OpcionElegida, iguales ? 231 : 232) = s;
      return;
    }
    AvanzaJugador(c, s);
    if (s == turno) return;
  }
}

void ConcluyeEleccion(Contexto& c, MemoriaSimulacion* memoria) {
  EstadoEleccion& e = c.eleccion;
  EstadoMesa& m = c.mesa;
  const int turno = m.JugadorTurno;
  const int nivel = EsPuesto(turno) ? c.partida.NivelJugador[turno] : 0;
  ComparaCierres(c, nivel);
  MarcaDobles(c);
  SumaYElige(c);
  MarcaPalosDeSalida(c);
  e.MejorPorSimulacion = 0;
  e.MotivoCambioEleccion = 0;
  // Where the look-ahead returns without counting (one tile left), its
  // figures are an earlier turn's: the score's choice stands and nothing says
  // the look-ahead ran.
  if (EsPuesto(turno) && PasaCompuerta(c, nivel) && CalculaOpcionesDeGanar(c, memoria)) {
    AplicaPreferenciaSimulacion(c);
  }
  m.PintaJugada1 = e.TablaOpciones[e.OpcionElegida][1];
  m.PintaJugada2 = e.TablaOpciones[e.OpcionElegida][2];
  m.LadoElegido = m.PintaJugada1 == m.Extremos[2] ? 2 : 1;
  if (ProcedeAnalisisJugada(c)) c.analisis->ConcluyeAnalisis(c);
  CierraEleccion(c);
}

void CierraEleccion(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  const int turno = c.mesa.JugadorTurno;
  e.PosInicioAnalisis = static_cast<std::int32_t>(CaracteresTexto(e.Tex_Ana) + 6);
  const bool tutor = EsPuesto(turno) && c.partida.ControlJugador[turno] == 1 && c.ajustes.MostrarBotonTutor &&
                     e.NumOpciones > 1 && !c.flujo.JuegoEnRed && !c.flujo.GrabadoraEncendida;
  c.ventana->MuestraControl(Control::Pic_BotoneraTutor, tutor);
  if (e.TutorPedido && EsPuesto(turno)) c.partida.NivelJugador[turno] = e.NivelGuardado;
}

}  // namespace tarvelo
