// What the history window's two summary views compute: the accumulated statistics of
// one game (per player and per pair, over its finished hands) and the totals of
// games, hands and points won over every finished game, per player and per pair of
// partners. Both end in fixed-width text keys sorted in byte order and read back from
// the end for the largest first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

struct Contexto;
struct EstadoPartida;

// 16-bit counters: an addition that would pass 32767 leaves the counter as it was.
void SumaContador(std::int16_t& contador, int suma);

// --- Statistics of one game --------------------------------------------------

// Columns 1..13 of the table are the counters below in this order but FichasReparto
// (no column); column 14 is the rating.
struct RegEstadisticaPartida {
  std::int16_t ManosGanadas = 0;
  std::int16_t TantosGanados = 0;
  std::int16_t FichasReparto = 0;
  std::int16_t PuntosReparto = 0;
  std::int16_t DoblesReparto = 0;
  std::int16_t FichasSinJugar = 0;
  std::int16_t PuntosSinJugar = 0;
  std::int16_t DoblesSinJugar = 0;
  std::int16_t PasesPropina = 0;
  std::int16_t PasesRecibidos = 0;
  std::int16_t CierresTotales = 0;
  std::int16_t CierresGanados = 0;
  std::int16_t CierresEmpatados = 0;
  std::int16_t CierresPerdidos = 0;
  float Valoracion = 0;

  // The counter of column 1..13.
  std::int16_t Columna(int columna) const;
};

inline constexpr int ColumnasParciales = 14;

// Indexes 1..4 the players, 5 pair 1 (players 2 and 4), 6 pair 2 (players 1 and 3).
struct EstadisticasPartida {
  std::array<RegEstadisticaPartida, 7> EstadisticaJugador{};
  std::int16_t ManosContadas = 0;
  std::int16_t TotalJugadas = 0;
  std::int16_t TantosManoMayor = 0;
  std::int16_t ManoMayor = 0;
  std::int16_t TantosManoMenor = 999;
  std::int16_t ManoMenor = 0;
};

// The statistics of the game whose general record is in the shared state, over its
// finished hands (ManosTerminadas). `leeMano` reads hand k into the shared hand state
// as loading the game would leave it and says whether it could; a hand that cannot be
// read adds its result and nothing of its tiles and plays.
EstadisticasPartida CalculaEstadisticasPartida(Contexto& c, const std::function<bool(int)>& leeMano);

// The sort keys of the rows (players that are not seated left out, the two pairs
// always in), sorted ascending: 77 characters, the row kind ("2" player, "1" pair),
// the value of column `columnaOrden` (5 digits), the index, the 13 counters and the
// rating (5 digits each).
std::vector<std::string> ClavesParciales(const EstadoPartida& p, const EstadisticasPartida& e, int columnaOrden);

// --- Totals over finished games ----------------------------------------------

struct RegAcumuladoHistorico {
  std::string Nombre1;
  std::string Nombre2;  // empty for a single player
  std::int16_t PartidasGanadas = 0;
  std::int16_t ManosGanadas = 0;
  std::int16_t TantosGanados = 0;
  std::int16_t PartidasGanadasPareja = 0;
  std::int16_t ManosGanadasPareja = 0;
  std::int16_t TantosGanadosPareja = 0;
};

// Entries numbered from 1 in the order they were created, found by their two names
// through an index: files handed in from elsewhere bring a name each, and a search
// through every entry per name would grow with the square of their number.
struct Acumulados : std::vector<RegAcumuladoHistorico> {
  std::map<std::pair<std::string, std::string>, std::size_t> Indice;  // names in order -> entry
};

// Adds what the finished game whose general record is in `p` gives: per player and,
// in a pairs game, per pair of partners. A game in progress adds nothing; a winner
// that is not a pair 1..2 (pairs) or a seated player (individual) wins no game.
void AcumulaPartida(const EstadoPartida& p, Acumulados& acumulados);

// The rows of the totals view in display order: the single players' keys largest
// first by column `columnaOrden` (1 games, 2 hands, 3 points), blank rows (" ")
// completing the last page of players, then the pairs' keys. A key is 61 single-byte
// characters: the kind ("2" player, "1" pair), the sort value (6 digits), the two
// names (9 each), the player's three counters and the pair's three (6 digits each).
std::vector<std::string> FilasTotales(const Acumulados& acumulados, int columnaOrden, int filasPagina);

}  // namespace tarvelo
