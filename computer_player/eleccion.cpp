// First half of the choice of play: the entry steps, the list of candidates,
// the features of the candidate under evaluation, the order in which the
// criteria score it, and the two routines the criteria share.
#include "computer_player/eleccion.h"

#include "computer_player/criterios.h"
#include "computer_player/criterios_fase.h"
#include "computer_player/inferencia.h"
#include "computer_player/inferencia_pasos.h"
#include "computer_player/salida_ficha.h"
#include "analysis/analisis.h"
#include "engine/formato.h"
#include "engine/mesa.h"

namespace tarvelo {

namespace {

using i16 = std::int16_t;

using inferencia::EsPinta;
using inferencia::EsPuesto;
using inferencia::Grado;

i16 Ficha(int a, int b) { return NumeroDeFicha(static_cast<i16>(a), static_cast<i16>(b)); }
i16 Doble(int a) { return NumeroDeFicha(static_cast<i16>(a)); }

// The range check comes first because FichaJugada is indexed by tile number; a number outside 1 to
// 28 counts as not played.
bool Jugada(const Contexto& c, int ficha) { return ficha >= 1 && ficha <= 28 && c.conocimiento.FichaJugada[ficha]; }

// Some seat holds that tile for certain as its only tile.
bool UnicaFichaSegura(const Contexto& c, int ficha) {
  for (int p = 1; p <= 4; ++p) {
    if (Grado(c, p, ficha) == 3 && c.mesa.FichasEnMano[p] == 1) return true;
  }
  return false;
}

// A set flag is stored as -1. The columns written here lie above 200, and SumaYElige adds columns
// 1 to 200, so these flags are marks that never change a candidate's total.
void PonFlag(Contexto& c, int i, int columna, bool valor) { PonValoracion(c, i, columna, valor ? -1 : 0); }

// Scores one candidate. CalculaRasgosOpcion must run first, because the marks below and the choice
// of branch read the features it leaves in EstadoEleccion, which the next candidate overwrites.
void EvaluaOpcion(Contexto& c, i16 i) {
  EstadoEleccion& e = c.eleccion;
  CalculaRasgosOpcion(c, i);
  e.OpcionDescrita = i;
  Comenta(c, 300);
  PonFlag(c, i, 201, e.AhorcaDobleTapada);
  PonFlag(c, i, 235, e.FirmeAjenaPaloAbierto);
  PonValoracion(c, i, 202, e.FichaFirmePaloAbierto);
  PonFlag(c, i, 203, EsPaloDeSalida(c, c.mesa.JugadorSalida, e.PintaTapada));
  CriteriosComunes(c, i);
  switch (c.mesa.NumJugada) {
    case 2:
      ValoraSegundaJugada(c, i);
      break;
    case 3:
    case 4:
      ValoraTerceraCuartaJugada(c, i);
      break;
    default:
      // Play 1 never gets here, as EligeJugada returns before scoring it, so this branch serves
      // play 5 onwards. A candidate that exhausts its open suit is weighed as a decisive closing
      // and skips the other late criteria.
      if (e.AgotaPaloAbierto) {
        ValoraCierresDecisivos(c, i);
      } else {
        ValoraUltimasFichasEnlace(c, i);
        ValoraUltimasFichasFirme(c, i);
        ValoraManosPalosFuertes(c, i);
        ValoraDoblesAhorcados(c, i);
        ValoraCierres(c, i);
      }
      break;
  }
}

}  // namespace

// A seat counts as known when its tiles attributed with grade 3 equal the number it holds; a seat
// with an empty hand therefore qualifies with zero.
bool TodasLasManosConocidas(const Contexto& c) {
  int conocidas = 0;
  for (int p = 1; p <= 4; ++p) {
    if (c.partida.EstadoJugador[p] != 1) continue;
    int seguras = 0;
    for (int t = 1; t <= 28; ++t) {
      if (c.conocimiento.Atribucion[p][t] == 3) ++seguras;
    }
    if (seguras == c.mesa.FichasEnMano[p]) ++conocidas;
  }
  return conocidas == c.partida.NumJugadores;
}

// Tries each tile in hand both ways round: column 1 is the pip that covers an end, column 2 the
// pip left open. With ends 3 and 5, tile 3-5 gives two candidates, (3,5) and (5,3); with both ends
// at 3 it gives just (3,5).
void ListaOpciones(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  const int turno = c.mesa.JugadorTurno;
  e.NumOpciones = 0;
  if (!EsPuesto(turno)) return;
  const int usadas = c.mesa.FichasRecibidas[turno];
  for (int s = 1; s <= usadas && s <= MaxCasillasMano; ++s) {
    const CasillaMano& casilla = c.mesa.Manos[turno][s];
    if (casilla.Estado != FichaEnMano) continue;
    for (int o = 1; o <= 2; ++o) {
      i16 p = o == 1 ? casilla.PintaA : casilla.PintaB;
      i16 q = o == 1 ? casilla.PintaB : casilla.PintaA;
      if (p != c.mesa.Extremos[1] && p != c.mesa.Extremos[2]) continue;
      // Turned round, a double is the same play, so it is listed once.
      if (o == 2 && casilla.PintaA == casilla.PintaB) continue;
      if (e.NumOpciones >= MaxOpciones) return;
      ++e.NumOpciones;
      e.TablaOpciones[e.NumOpciones][1] = p;
      e.TablaOpciones[e.NumOpciones][2] = q;
    }
  }
}

// Derives the features from counts taken before the candidate is laid: the tiles out exclude it,
// while the seat's own tiles of the suit still include it. The thresholds below allow for that one
// tile.
void CalculaRasgosOpcion(Contexto& c, i16 i) {
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int turno = c.mesa.JugadorTurno;
  const int T = e.TablaOpciones[i][1];
  const int A = e.TablaOpciones[i][2];
  e.PintaTapada = static_cast<i16>(T);
  e.PintaAbierta = static_cast<i16>(A);
  e.EsDoble = A == T;
  e.EsMixta = !e.EsDoble;
  e.LadoJugada = T == c.mesa.Extremos[1] ? 1 : 2;
  e.LadoOpuesto = static_cast<i16>(3 - e.LadoJugada);
  e.PintaOpuesta = c.mesa.Extremos[e.LadoOpuesto];
  const int O = e.PintaOpuesta;
  // From here on the seat and the three pips index the knowledge tables, so an invalid one ends
  // the work with just the basic features set.
  if (!EsPuesto(turno) || !EsPinta(T) || !EsPinta(A) || !EsPinta(O)) return;

  auto fuera = [&](int s) { return static_cast<int>(k.PalosJugados[s]); };
  auto mias = [&](int s) { return static_cast<int>(k.FichasDePalo[turno][s]); };
  const i16 dT = Doble(T), dA = Doble(A), dO = Doble(O);
  const i16 candidata = Ficha(T, A);
  e.DobleTapadaJugada = Jugada(c, dT);
  e.DobleAbiertaJugada = Jugada(c, dA);
  e.DobleOpuestaJugada = Jugada(c, dO);
  const bool dobleAEsMio = BuscaPoseedorFicha(c, static_cast<i16>(A)) == turno;

  // With five tiles of the covered suit out and its double not among them, the candidate is the
  // sixth and leaves the double as the last one.
  e.AhorcaDobleTapada = e.EsMixta && fuera(T) == 5 && !e.DobleTapadaJugada;
  e.FirmeDosExtremos =
      A == O && ((fuera(A) == 4 && mias(A) == 2) ||
                 (fuera(A) == 3 && !e.DobleAbiertaJugada && (mias(A) == 3 || (mias(A) == 2 && !dobleAEsMio))));
  // Either six are out and the candidate is the seventh, or five are out without the double and
  // nothing but the double remains.
  e.AgotaPaloAbierto = e.EsMixta && (fuera(A) == 6 || (fuera(A) == 5 && !e.DobleAbiertaJugada));
  // A seat whose sole tile is certainly that double could still go out with it, so the suit is not
  // treated as exhausted. This must precede the next feature, which builds on the corrected value.
  if (e.AgotaPaloAbierto && !e.DobleAbiertaJugada && UnicaFichaSegura(c, dA)) e.AgotaPaloAbierto = false;
  e.AgotaAmbosPalos = e.AgotaPaloAbierto && (fuera(T) == 6 || (fuera(T) == 5 && !e.DobleTapadaJugada));
  if (e.AgotaAmbosPalos && !e.DobleTapadaJugada && UnicaFichaSegura(c, dT)) e.AgotaAmbosPalos = false;
  // After the candidate one non-double of the open suit remains, and this seat holds it. With four
  // out and the double unplayed, three are left: the candidate, the double and that tile. Holding
  // three, or two without the double, means it is in this hand.
  e.FirmePaloAbierto =
      e.EsMixta && ((fuera(A) == 5 && e.DobleAbiertaJugada && mias(A) == 2) ||
                    (fuera(A) == 4 && !e.DobleAbiertaJugada && (mias(A) == 3 || (mias(A) == 2 && !dobleAEsMio))));
  // The same count of remaining tiles as above, but here the last non-double is in someone else's
  // hand or in the stock.
  e.FirmeAjenaPaloAbierto =
      e.EsMixta && ((fuera(A) == 5 && e.DobleAbiertaJugada && mias(A) == 1) ||
                    (fuera(A) == 4 && !e.DobleAbiertaJugada && (mias(A) == 1 || (mias(A) == 2 && dobleAEsMio))));
  // Either feature guarantees a single unplayed non-double of the suit besides the candidate, so
  // the first match is the one sought.
  if (e.FirmeAjenaPaloAbierto || e.FirmePaloAbierto) {
    for (int t = 1; t <= 28; ++t) {
      int alta = ValorMayorFicha(static_cast<i16>(t));
      int baja = ValorMenorFicha(static_cast<i16>(t));
      if ((alta == A || baja == A) && alta != baja && !Jugada(c, t) && t != candidata) {
        e.FichaFirmePaloAbierto = static_cast<i16>(t);
        break;
      }
    }
  }
  e.AgotaPaloTapado = e.EsMixta && (fuera(T) == 6 || (fuera(T) == 5 && !e.DobleTapadaJugada));
  const i16 enlace = Ficha(A, O);
  // Once the candidate is laid, the linking tile must be the last non-double of both suits, so
  // that laying it leaves at most their doubles. When both ends show the same pip the two counts
  // cannot hold together and the result is false.
  e.EnlaceCierra = e.EsMixta && !Jugada(c, enlace) && enlace != candidata &&
                   ((fuera(A) == 5 && e.DobleAbiertaJugada) || (fuera(A) == 4 && !e.DobleAbiertaJugada)) &&
                   (fuera(O) == 6 || (fuera(O) == 5 && !e.DobleOpuestaJugada));
  const int companero = Companero[turno];
  e.AbrePaloFuerteMano = k.OrdenPalosTurno[1] == A && k.FuerzaPalo[turno][A] + k.FuerzaPalo[companero][A] > 0 &&
                         c.mesa.FichasEnMano[turno] <= 5;
  e.DominaPaloAbierto = mias(A) == 7 - fuera(A);
  // The division rounds half of the unplayed tiles upwards, and exactly half is enough: with three
  // or four unplayed, two in hand suffice.
  e.MayoriaPaloAbierto = mias(A) >= (8 - fuera(A)) / 2;
  e.MayoriaPaloTapado = mias(T) >= (8 - fuera(T)) / 2;
  e.TodasManosConocidas = TodasLasManosConocidas(c);
  // The margin shrinks with a higher character value and a higher level. Character 1 at level 80
  // gives 12 + 5 = 17; with all hands known the character part drops out and 5 remains.
  const int base = e.TodasManosConocidas ? 0 : (4 - c.partida.CaracterJugador[turno]) * 4;
  e.MargenCierre = static_cast<i16>(RedondeaEntero(base + (100 - c.partida.NivelJugador[turno]) / 4.0));
}

void EligePalosFuertes(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int consultado = e.JugadorConsultado;
  const int turno = c.mesa.JugadorTurno;
  e.PalosFuertes[1] = 99;
  e.PalosFuertes[2] = 99;
  if (!EsPuesto(consultado)) return;
  // Jugadas is read from index 1, so a size above 1 is needed before the first play can be
  // consulted.
  const RegJugada& salida = c.mesa.Jugadas.size() > 1 ? c.mesa.Jugadas[1] : RegJugada{};
  auto esDeSalida = [&](int s) { return s == salida.CaraCubre || s == salida.CaraAbre; };
  for (int r = 1; r <= 2; ++r) {
    int s;
    if (c.partida.ModoJuego == 1) {
      const int P = consultado == turno ? 1 : 2;
      s = k.PalosPorFuerzaPareja[P][r];
      if (!EsPinta(s)) continue;
      if (k.FuerzaPalo[consultado][s] + k.FuerzaPalo[Companero[consultado]][s] <= 0) {
        // A suit opened fewer than twice is accepted only if it is one of the pips of the first
        // play.
        s = 99;
      } else if (k.PalosAbiertosPareja[P][s] < 2 && !esDeSalida(s)) {
        s = 99;
      } else if (EsPuesto(turno) && k.PalosAbiertos[turno][s] == 0 && P == 1 && k.ManoPareja == turno) {
        s = 99;
      }
    } else {
      s = k.PalosPorFuerza[consultado][r];
      if (!EsPinta(s)) continue;
      if (k.FuerzaPalo[consultado][s] <= 0) {
        s = 99;
      } else if (k.PalosAbiertos[consultado][s] < 2 && !esDeSalida(s)) {
        s = 99;
      } else if (k.PalosAbiertos[consultado][s] == 0 && consultado == turno && k.ManoActual == consultado) {
        // A count of zero reaches this test only for a pip of the first play, since the branch
        // above has rejected the rest.
        s = 99;
      }
    }
    // A rejected rank is not filled by the next one, so entry 1 can be 99 while entry 2 holds a
    // suit; readers must test both.
    e.PalosFuertes[r] = static_cast<i16>(s);
  }
}

// Walks the seats in play order from JugadorSiguiente and stops at the first one that settles the
// matter. It relies on the features of the current candidate and on PaloConsultado being set
// beforehand.
void BuscaCierreEnlace(Contexto& c) {
  EstadoEleccion& e = c.eleccion;
  const EstadoConocimiento& k = c.conocimiento;
  const int turno = c.mesa.JugadorTurno;
  e.CierraEnlace = false;
  e.CierreIncierto = true;
  e.JugadorCierre = 0;
  e.FichaCierre = 0;
  e.CierrePorPosible = false;
  int pasados = 0;
  const int A = e.PintaAbierta;
  const int O = e.PintaOpuesta;
  // These two let one possible holder of each unplayed double be passed over; a later possible
  // holder falls through to the suit test.
  bool dobleA = !e.DobleAbiertaJugada && e.EsMixta;
  bool dobleO = !e.DobleOpuestaJugada;
  const i16 L = Ficha(A, O);
  const i16 dA = Doble(A);
  const i16 dO = Doble(O);

  int posibles = 0;
  int conUna = 0;
  for (int p = 1; p <= 4; ++p) {
    if (Grado(c, p, L) == 2) {
      ++posibles;
      if (c.mesa.FichasEnMano[p] == 1) ++conUna;
    }
  }
  e.FichaSupuestaJugada = {};
  auto marca = [&](int t) {
    if (t >= 1 && t <= 28) e.FichaSupuestaJugada[t] = true;
  };
  marca(Ficha(e.PintaTapada, A));
  marca(L);

  const int palo = e.PaloConsultado;
  i16 q = k.JugadorSiguiente;
  if (!EsPuesto(q)) return;
  const i16 inicio = q;
  for (int paso = 0; paso < 4; ++paso) {
    // The seat in turn qualifies with two tiles because the candidate under evaluation will use
    // one of them.
    e.PuedeCerrar = k.UltimaFichaConocida[q] != 0 || (q == turno && c.mesa.FichasEnMano[q] == 2);
    if (Grado(c, q, L) == 3) {
      if (e.PuedeCerrar) {
        e.CierraEnlace = true;
        e.FichaCierre = L;
      }
      // The holder is recorded even when he cannot close; CierraEnlace tells the two cases apart.
      e.JugadorCierre = q;
      return;
    }
    if (Grado(c, q, dA) == 3) {
      marca(dA);
      if (e.PuedeCerrar) {
        e.JugadorCierre = q;
        e.CierraEnlace = true;
        e.FichaCierre = dA;
        return;
      }
    } else if (Grado(c, q, dO) == 3) {
      marca(dO);
      if (e.PuedeCerrar) {
        e.JugadorCierre = q;
        e.CierraEnlace = true;
        e.FichaCierre = dO;
        return;
      }
    } else if (Grado(c, q, L) == 2) {
      ++pasados;
      // When each possible holder of the linking tile has one tile left, whichever has it goes
      // out. The closing is accepted at the last of them, and JugadorCierre stays 0 because the
      // holder is not known.
      if (pasados == conUna && posibles == conUna) {
        e.CierrePorPosible = true;
        e.CierreIncierto = false;
        e.CierraEnlace = true;
        e.FichaCierre = L;
        return;
      }
    } else if (Grado(c, q, dA) == 2 && dobleA) {
      dobleA = false;
    } else if (Grado(c, q, dO) == 2 && dobleO) {
      dobleO = false;
    } else if (!e.EnlaceCierra && EsPinta(palo) &&
               (k.FichasSegurasDePalo[q][palo] != 0 || k.FichasPosiblesDePalo[q][palo] != 0)) {
      // A seat that has or may have the consulted suit ends the search, and the outcome is certain
      // only if no possible holder of the linking tile was passed before him.
      if (pasados == 0) e.CierreIncierto = false;
      return;
    }
    AvanzaJugador(c, q);
    if (q == inicio) return;
  }
}

void EligeJugada(Contexto& c, MemoriaSimulacion* memoria) {
  EstadoEleccion& e = c.eleccion;
  EstadoMesa& m = c.mesa;
  // Whatever path this run takes (the opening lead and a turn without a
  // candidate never reach the look-ahead), no earlier run's look-ahead shows;
  // nor an earlier order of preference, which only the conclusions of an
  // analysed turn write and the Tutor's feedback would read as this turn's.
  e.MejorPorSimulacion = 0;
  e.MotivoCambioEleccion = 0;
  for (auto& fila : e.OrdenPreferencia) fila = {0, PintaNinguna, PintaNinguna};
  AtribuyeFichas(c);
  if (ProcedeAnalisisJugada(c)) c.analisis->RepasaAntecedentes(c);
  e.TablaOpciones = {};
  e.ValoracionOpciones = {};
  e.NumOpciones = 0;
  e.JugadaPensada = false;
  const int turno = m.JugadorTurno;
  // CierraEleccion puts the saved level back, so each way out of this function has to pass through
  // it or the seat would stay at 100.
  if (e.TutorPedido && EsPuesto(turno)) {
    e.NivelGuardado = c.partida.NivelJugador[turno];
    c.partida.NivelJugador[turno] = 100;
  }
  if (m.NumJugada == 1) {
    EligeFichaSalida(c);
    CierraEleccion(c);
    return;
  }
  ListaOpciones(c);
  // The last tile ends the hand on either side, so one orientation is enough and no comparison or
  // look-ahead is started.
  if (EsPuesto(turno) && m.FichasEnMano[turno] == 1 && e.NumOpciones == 2) e.NumOpciones = 1;
  if (e.NumOpciones == 0) {
    // Side 9 stands for no play; a real choice ends with 1 or 2.
    m.LadoElegido = 9;
    e.OpcionDescrita = 0;
    Comenta(c, 300);
    Comenta(c, 499);
    CierraEleccion(c);
    return;
  }
  if (e.NumOpciones > 1) {
    if (!c.flujo.GrabadoraEncendida && !e.ReanalisisPedido && !m.ManoTerminada) c.ventana->AnimaPensando();
    e.JugadaPensada = true;
  }
  e.PuntosCierreOpcion = {};
  if (EsPuesto(turno)) {
    const int mejor = c.conocimiento.OrdenPalosTurno[1];
    const int tope = c.partida.CaracterJugador[turno] == 1 ? 0 : 1;
    e.BuenJuego = EsPinta(mejor) && c.conocimiento.FichasDePalo[turno][mejor] >= 3 &&
                  c.conocimiento.DoblesEnMano[turno] <= tope;
  }
  // Every candidate needs its scores before the conclusion, which compares closing candidates with
  // each other and then the totals.
  for (i16 i = 1; i <= e.NumOpciones; ++i) EvaluaOpcion(c, i);
  ConcluyeEleccion(c, memoria);
}

void JugadorComputadora::EligeJugada(Contexto& c) { tarvelo::EligeJugada(c, &memoria_); }
// The namespace qualifier is essential: without it the name would resolve to this method and call
// itself endlessly.
void JugadorComputadora::AtribuyeFichas(Contexto& c) { tarvelo::AtribuyeFichas(c); }

}  // namespace tarvelo
