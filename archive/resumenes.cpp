// The figures of the two summary views and their sort keys. The statistics of one
// game walk its finished hands: results from the general record, tiles and plays from
// each hand record. The totals add what each finished game's general record gives.
#include "archive/resumenes.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/texto1252.h"
#include "engine/totales.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {
namespace {

// Zero-padded to `ancho` digits; the values are never negative, and never wider.
std::string Cifras(long v, int ancho) {
  // tope becomes 10 to the power ancho, so the clamp leaves at most ancho digits. Without it a
  // longer number would make the unsigned subtraction below wrap round and ask for an enormous
  // string.
  long tope = 1;
  for (int i = 0; i < ancho; ++i) tope *= 10;
  v = std::clamp(v, 0L, tope - 1);
  std::string t = std::to_string(v);
  // The fixed width makes text order equal to numeric order: 42 in 5 digits is "00042" and sorts
  // before "00100".
  return std::string(std::size_t(ancho) - t.size(), '0') + t;
}

// A name in the key: trimmed, single-byte, padded or cut to 9 columns.
std::string NombreClave(const std::string& nombre) {
  // The conversion comes before the resize so that one character is one byte; cutting UTF-8 at 9
  // bytes could split an accented letter.
  std::string t = Utf8ACp1252(RecortaBlancos(nombre));
  t.resize(9, ' ');
  return t;
}

// EsPuesto is tested first and guards the index, so a value that is no seat can be passed and
// simply gives false.
bool Activo(const EstadoPartida& p, int j) { return EsPuesto(j) && p.EstadoJugador[std::size_t(j)] == 1; }

// The tiles a seat received in the hand just read, and which it still held.
void CuentaFichas(const EstadoMesa& m, int j, RegEstadisticaPartida& e) {
  const int casillas = std::clamp<int>(m.FichasRecibidas[std::size_t(j)], 0, MaxCasillasMano);
  for (int s = 1; s <= casillas; ++s) {
    const CasillaMano& k = m.Manos[std::size_t(j)][std::size_t(s)];
    const int puntos = k.PintaA + k.PintaB;
    // A tile still held is counted twice over, as dealt and as unplayed, so the tiles played are
    // the difference. A 6-6 left in the hand adds 12 to both point counters and 1 to both counters
    // of doubles.
    const bool enMano = k.Estado == FichaEnMano;
    SumaContador(e.FichasReparto, 1);
    SumaContador(e.PuntosReparto, puntos);
    if (k.PintaA == k.PintaB) {
      SumaContador(e.DoblesReparto, 1);
      if (enMano) SumaContador(e.DoblesSinJugar, 1);
    }
    if (enMano) {
      SumaContador(e.FichasSinJugar, 1);
      SumaContador(e.PuntosSinJugar, puntos);
    }
  }
}

// Passes and draws caused and made, and the closure of a blocked hand. The end-setter
// is the player of the lead or of the last tile laid that is not a double.
void CuentaJugadas(const EstadoMesa& m, std::array<RegEstadisticaPartida, 7>& e) {
  // Passes before any tile is laid go to slot 0, which neither the ratings nor the sort keys read.
  int marcador = 0;
  // NumJugada is limited to the last index of Jugadas, as entry 0 is not a play.
  const int n = std::min<int>(m.NumJugada, int(m.Jugadas.size()) - 1);
  for (int j = 1; j <= n; ++j) {
    const RegJugada& J = m.Jugadas[std::size_t(j)];
    if (J.Jugador < 0 || J.Jugador > 4) continue;
    if (J.Accion == JugadaExtremo1 || J.Accion == JugadaExtremo2) {
      // A double leaves the open number as it was, so the earlier player keeps the credit. If seat
      // 1 lays 3-5, seat 2 lays 5-5 and seat 3 passes, the pass is charged to seat 1. The lead
      // counts even when it is a double.
      if (j == 1 || J.Mixta != 0) marcador = J.Jugador;
    } else if (J.Accion == JugadaRobo || J.Accion == JugadaPase) {
      SumaContador(e[std::size_t(marcador)].PasesPropina, 1);
      SumaContador(e[std::size_t(J.Jugador)].PasesRecibidos, 1);
    }
  }
  // Other values mean that the hand did not end in a closure.
  if (m.ResultadoCierre < 1 || m.ResultadoCierre > 3) return;
  RegEstadisticaPartida& cierra = e[std::size_t(marcador)];
  SumaContador(cierra.CierresTotales, 1);
  // The result is seen from the end-setter, and exactly one of the three counters grows with the
  // total.
  SumaContador(m.ResultadoCierre == 1   ? cierra.CierresGanados
               : m.ResultadoCierre == 2 ? cierra.CierresEmpatados
                                        : cierra.CierresPerdidos,
               1);
}

// The rating of a player: each term held in single precision and added to a whole
// accumulator rounded after every addition; a term whose divisor is 0 adds nothing.
float Valora(const RegEstadisticaPartida& e, int contadas, int propinas, int recibidos) {
  int r = 0;
  // The first four terms always count in the divisor, even when one is skipped for lack of data;
  // the three further down raise it only when they apply. Four terms of 50 give 200 / 4 = 50, and
  // a fifth of 25 gives 225 / 5 = 45.
  int n = 4;
  auto suma = [&r](double termino) {
    const float t = float(termino);
    r = RedondeaEntero(double(float(r) + t));
  };
  if (e.ManosGanadas != 0) suma(double(e.TantosGanados) / e.ManosGanadas / 1.29);
  if (contadas != 0) {
    suma(std::max(0.0, (e.PuntosReparto - e.PuntosSinJugar) / (0.69 * contadas)));
    suma(std::max(0.0, (e.DoblesReparto - e.DoblesSinJugar) / (0.07 * contadas)));
  }
  if (e.FichasReparto != 0) suma(double(e.FichasReparto - e.FichasSinJugar) / e.FichasReparto * 100);
  // propinas and recibidos are the totals of all active players, so these two terms are shares of
  // the game's passes.
  if (propinas > 0) {
    suma(double(e.PasesPropina) / propinas * 100);
    ++n;
  }
  if (recibidos > 0) {
    // Inverted, because fewer passes received are better: 3 of 12 gives 75.
    suma(100 - double(e.PasesRecibidos) / recibidos * 100);
    ++n;
  }
  if (e.CierresTotales > 0) {
    suma(double(e.CierresGanados) / e.CierresTotales * 100);
    ++n;
  }
  return float(double(r) / n);
}

// The entry of these two names in either order, added when there is none.
RegAcumuladoHistorico& Entrada(Acumulados& a, const std::string& nombre1, const std::string& nombre2) {
  // Ordering the two names makes "Ana, Luis" and "Luis, Ana" the same key. A single player has an
  // empty second name, which sorts first.
  auto clave = [](std::string n1, std::string n2) { return n1 < n2 ? std::pair(n1, n2) : std::pair(n2, n1); };
  // Entries put in by hand are indexed when first met; the first of equal names wins.
  if (a.Indice.size() != a.size()) {
    a.Indice.clear();
    for (std::size_t j = 0; j < a.size(); ++j)
      a.Indice.try_emplace(clave(RecortaBlancos(a[j].Nombre1), RecortaBlancos(a[j].Nombre2)), j);
  }
  const std::string x = RecortaBlancos(nombre1), y = RecortaBlancos(nombre2);
  // a.size() is the position that the new entry takes when it is appended just below, so index and
  // list stay in step. Callers finish with the returned reference before calling again, since
  // another call may append.
  const auto [i, nueva] = a.Indice.try_emplace(clave(x, y), a.size());
  if (nueva) a.push_back(RegAcumuladoHistorico{x, y});
  return a[i->second];
}

}  // namespace

// The sum is made in a wider type, and one that does not fit is dropped whole, not cut to the
// limit: 32760 plus 10 stays 32760.
void SumaContador(std::int16_t& contador, int suma) {
  const long total = long(contador) + suma;
  if (total <= 32767 && total >= -32768) contador = std::int16_t(total);
}

// The order here fixes the column numbers used for sorting and the order of the figures inside
// each key. The rating is not among them, and a number outside 1 to 13 gives 0.
std::int16_t RegEstadisticaPartida::Columna(int columna) const {
  const std::int16_t valores[] = {ManosGanadas,   TantosGanados,    PuntosReparto,   DoblesReparto,  FichasSinJugar,
                                  PuntosSinJugar, DoblesSinJugar,   PasesPropina,    PasesRecibidos, CierresTotales,
                                  CierresGanados, CierresEmpatados, CierresPerdidos};
  return columna >= 1 && columna <= 13 ? valores[columna - 1] : std::int16_t(0);
}

// Needs the general record loaded in c.partida, and a leeMano that puts hand k into c.mesa, since
// p and m look at those two. Slots 1 to 4 of the result are the seats, 5 and 6 the pairs.
EstadisticasPartida CalculaEstadisticasPartida(Contexto& c, const std::function<bool(int)>& leeMano) {
  EstadisticasPartida r;
  auto& e = r.EstadisticaJugador;
  const EstadoPartida& p = c.partida;
  const EstadoMesa& m = c.mesa;
  const bool parejas = p.ModoJuego == 1;

  // A game not dealt yet counts nothing; nor does the current hand unless finished.
  if (p.NumMano >= 1) {
    // Read first because ManosTerminadas has to see the current hand to decide whether it counts.
    leeMano(p.NumMano);
    r.ManosContadas = ManosTerminadas(p, m);
  }
  for (int k = 1; k <= r.ManosContadas; ++k) {
    const RegResultadoMano& res = p.ResultadosMano[std::size_t(k)];
    auto gana = [&](int i) {
      SumaContador(e[std::size_t(i)].ManosGanadas, 1);
      SumaContador(e[std::size_t(i)].TantosGanados, res.Tantos);
    };
    if (!parejas) {
      if (EsPuesto(res.Ganador)) gana(res.Ganador);
    } else if (res.ParejaVencedora == 1 || res.ParejaVencedora == 2) {
      const int jugador = res.ParejaVencedora == 1 ? 2 : 3;
      // A pair's win goes to its own slot and to both partners: pair 1 adds to slots 5, 2 and 4,
      // pair 2 to slots 6, 3 and 1.
      gana(4 + res.ParejaVencedora);
      gana(jugador);
      gana(Companero[std::size_t(jugador)]);
    }
    // The comparison is strict, so of several equal hands the first is kept; the same holds for
    // the smallest, where hands without points are passed over.
    if (res.Tantos > r.TantosManoMayor) {
      r.TantosManoMayor = res.Tantos;
      r.ManoMayor = std::int16_t(k);
    }
    if (res.Tantos >= 1 && res.Tantos < r.TantosManoMenor) {
      r.TantosManoMenor = res.Tantos;
      r.ManoMenor = std::int16_t(k);
    }

    // A hand whose record cannot be read still counts for wins and points, taken above from the
    // general record; only its tiles and plays are missing.
    if (!leeMano(k)) continue;
    SumaContador(r.TotalJugadas, m.NumJugada);
    for (int j = 1; j <= 4; ++j)
      if (Activo(p, j)) CuentaFichas(m, j, e[std::size_t(j)]);
    CuentaJugadas(m, e);
  }

  if (parejas) {
    for (int j = 1; j <= 4; ++j) {
      const RegEstadisticaPartida& s = e[std::size_t(j)];
      // Hands won and points won are not added here, because gana has already put them in the
      // pair's slot and they would be counted again.
      RegEstadisticaPartida& t = e[std::size_t(4 + ParejaJugador[std::size_t(j)])];
      SumaContador(t.DoblesReparto, s.DoblesReparto);
      SumaContador(t.DoblesSinJugar, s.DoblesSinJugar);
      SumaContador(t.PuntosReparto, s.PuntosReparto);
      SumaContador(t.FichasSinJugar, s.FichasSinJugar);
      SumaContador(t.PuntosSinJugar, s.PuntosSinJugar);
      SumaContador(t.CierresTotales, s.CierresTotales);
      SumaContador(t.CierresGanados, s.CierresGanados);
      SumaContador(t.CierresEmpatados, s.CierresEmpatados);
      SumaContador(t.CierresPerdidos, s.CierresPerdidos);
      SumaContador(t.PasesPropina, s.PasesPropina);
      SumaContador(t.PasesRecibidos, s.PasesRecibidos);
    }
  }

  // The totals must be complete before the first rating, as each player is measured against them.
  // Only seats are added: the pair slots repeat their passes.
  int propinas = 0, recibidos = 0;
  for (int j = 1; j <= 4; ++j) {
    if (!Activo(p, j)) continue;
    propinas += e[std::size_t(j)].PasesPropina;
    recibidos += e[std::size_t(j)].PasesRecibidos;
  }
  for (int j = 1; j <= 4; ++j)
    if (Activo(p, j)) e[std::size_t(j)].Valoracion = Valora(e[std::size_t(j)], r.ManosContadas, propinas, recibidos);
  // A pair's rating is the mean of its two seats, not a rating of the summed counters.
  e[5].Valoracion = (e[2].Valoracion + e[4].Valoracion) / 2;
  e[6].Valoracion = (e[1].Valoracion + e[3].Valoracion) / 2;
  return r;
}

// Each key is a row as text: kind, sort figure in 5 digits, seat or pair number, the 13 columns
// and the rating. Seat 3 with 42 in the chosen column begins "2000423". A change of any width
// moves everything that a reader of the key takes by position.
std::vector<std::string> ClavesParciales(const EstadoPartida& p, const EstadisticasPartida& e, int columnaOrden) {
  std::vector<std::string> claves;
  for (int i = 1; i <= 6; ++i) {
    // Seats in state 2 get no row. The two pair rows are made in every game, also in an individual
    // one.
    if (i <= 4 && p.EstadoJugador[std::size_t(i)] == 2) continue;
    const RegEstadisticaPartida& s = e.EstadisticaJugador[std::size_t(i)];
    const long orden = columnaOrden == ColumnasParciales ? RedondeaEntero(s.Valoracion) : s.Columna(columnaOrden);
    std::string clave = std::string(i <= 4 ? "2" : "1") + Cifras(orden, 5) + Cifras(i, 1);
    for (int col = 1; col <= 13; ++col) clave += Cifras(s.Columna(col), 5);
    clave += Cifras(std::lround(double(s.Valoracion)), 5);
    claves.push_back(std::move(clave));
  }
  std::sort(claves.begin(), claves.end());
  return claves;
}

// Uses only the general record, so no hand has to be read. A game still in progress adds nothing.
void AcumulaPartida(const EstadoPartida& p, Acumulados& a) {
  if (p.PartidaEnJuego) return;
  const bool parejas = p.ModoJuego == 1;
  std::array<int, 5> manos{}, tantos{};
  auto gana = [&](int j, int puntos) {
    ++manos[std::size_t(j)];
    tantos[std::size_t(j)] += puntos;
  };
  // The limit keeps k inside the stored results.
  const int ultima = std::clamp<int>(p.NumMano, 0, MaxManosPartida);
  for (int k = 1; k <= ultima; ++k) {
    const RegResultadoMano& res = p.ResultadosMano[std::size_t(k)];
    if (!parejas) {
      if (EsPuesto(res.Ganador)) gana(res.Ganador, res.Tantos);
    } else if (res.ParejaVencedora == 1 || res.ParejaVencedora == 2) {
      const int jugador = res.ParejaVencedora == 1 ? 2 : 3;
      gana(jugador, res.Tantos);
      gana(Companero[std::size_t(jugador)], res.Tantos);
    }
  }

  auto nombre = [&p](int j) { return p.NombreJugador[std::size_t(j)]; };
  std::vector<std::string> ganadores;
  // GanadorPartida is a pair number in a pairs game and a seat otherwise. When it is neither,
  // ganadores stays empty and nobody is given the game.
  if (parejas) {
    if (p.GanadorPartida == 1) ganadores = {nombre(2), nombre(4)};
    if (p.GanadorPartida == 2) ganadores = {nombre(1), nombre(3)};
  } else if (Activo(p, p.GanadorPartida)) {
    ganadores = {nombre(p.GanadorPartida)};
  }
  for (const std::string& g : ganadores) SumaContador(Entrada(a, g, "").PartidasGanadas, 1);
  // The test for 0 is there because Entrada adds an entry when it finds none: a player without
  // wins would otherwise get an empty row.
  for (int j = 1; j <= 4; ++j)
    if (manos[std::size_t(j)] != 0) SumaContador(Entrada(a, nombre(j), "").ManosGanadas, manos[std::size_t(j)]);
  for (int j = 1; j <= 4; ++j)
    if (tantos[std::size_t(j)] != 0) SumaContador(Entrada(a, nombre(j), "").TantosGanados, tantos[std::size_t(j)]);

  if (!parejas) return;
  if (ganadores.size() == 2) SumaContador(Entrada(a, ganadores[0], ganadores[1]).PartidasGanadasPareja, 1);
  // Seats 2 and 3 stand for their pairs, since both partners were credited with the same hands and
  // points. For the second pair the names come here as 3 and 1 but above as 1 and 3; Entrada finds
  // the same entry.
  for (int j : {2, 3}) {
    RegAcumuladoHistorico& e = Entrada(a, nombre(j), nombre(Companero[std::size_t(j)]));
    SumaContador(e.ManosGanadasPareja, manos[std::size_t(j)]);
    SumaContador(e.TantosGanadosPareja, tantos[std::size_t(j)]);
  }
}

std::vector<std::string> FilasTotales(const Acumulados& a, int columnaOrden, int filasPagina) {
  std::vector<std::string> claves;
  claves.reserve(a.size());
  for (const RegAcumuladoHistorico& e : a) {
    const std::string n1 = RecortaBlancos(e.Nombre1), n2 = RecortaBlancos(e.Nombre2);
    const bool solo = n1.empty() || n2.empty();
    // The sort figure comes from the counters of the entry's own kind, single or pair, though all
    // six are written into the key.
    const std::array<std::int16_t, 3> propios =
        solo ? std::array<std::int16_t, 3>{e.PartidasGanadas, e.ManosGanadas, e.TantosGanados}
             : std::array<std::int16_t, 3>{e.PartidasGanadasPareja, e.ManosGanadasPareja, e.TantosGanadosPareja};
    const int col = std::clamp(columnaOrden, 1, 3);
    // The kind comes first, then the figure, then the names, so names only settle ties. A single
    // player with 12 in the chosen column begins "2000012".
    std::string clave = std::string(solo ? "2" : "1") + Cifras(propios[std::size_t(col - 1)], 6) +
                        NombreClave(n1) + NombreClave(n2);
    for (std::int16_t v : {e.PartidasGanadas, e.ManosGanadas, e.TantosGanados, e.PartidasGanadasPareja,
                           e.ManosGanadasPareja, e.TantosGanadosPareja})
      clave += Cifras(v, 6);
    claves.push_back(std::move(clave));
  }
  // Byte order of the single-byte keys, read back from the end.
  std::sort(claves.begin(), claves.end());
  std::vector<std::string> filas;
  filas.reserve(claves.size() + std::size_t(filasPagina));
  // Read backwards, single players ("2") come before pairs ("1") and the highest figures first.
  // Blank rows fill the page between the two: with 13 rows a page, 14 players are followed by 12
  // blanks and the pairs start at row 26. filasPagina must not be 0, as it is a divisor.
  for (auto it = claves.rbegin(); it != claves.rend(); ++it) {
    // The pairs begin on a page of their own.
    if (!filas.empty() && filas.back()[0] != (*it)[0])
      while (filas.size() % std::size_t(filasPagina) != 0) filas.push_back(" ");
    filas.push_back(*it);
  }
  return filas;
}

}  // namespace tarvelo
