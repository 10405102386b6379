// Tiles, seats and hands: stepping from seat to seat and turn to turn, tile
// numbers and pips, finding a tile in a hand or its holder, whether a tile may
// be played now, and the two swaps.
#pragma once

#include "engine/contexto.h"

#include <array>
#include <cstdint>

namespace tarvelo {

// Range checks for a seat, a pip and a tile number read from a record, a file
// or a peer, before it indexes a table.
constexpr bool EsPuesto(int j) { return j >= 1 && j <= 4; }
constexpr bool EsPinta(int p) { return p >= 0 && p <= 6; }
constexpr bool EsFicha(int t) { return t >= 1 && t <= 28; }

// Base number of the tiles whose higher pip is a: a(a+1)/2 + 1.
constexpr std::int16_t BaseFicha(std::int16_t a) { return static_cast<std::int16_t>(a * (a + 1) / 2 + 1); }

std::int16_t ValorMayorFicha(std::int16_t numero);
std::int16_t ValorMenorFicha(std::int16_t numero);
// Number 1..28 of the tile of these pips in either order; 0 when a pip is outside 0..6.
std::int16_t NumeroDeFicha(std::int16_t pinta1, std::int16_t pinta2);
// One pip alone names the double.
std::int16_t NumeroDeFicha(std::int16_t pinta1);
std::int16_t DecenasDeTantos(std::int16_t tantos);

// Next / previous seated player in the direction of play. With no seated seat
// at all the seat is left as it was.
void AvanzaJugador(const Contexto& c, std::int16_t& jugador);
// The same step over the seats marked in `sentados`, by `paso` (+1 "Directo",
// -1 "Inverso"), for a caller that keeps its own copy of who is seated.
std::int16_t SiguienteSentado(const std::array<bool, 5>& sentados, std::int16_t jugador, int paso);
void RetrocedeJugador(const Contexto& c, std::int16_t& jugador);
void AvanzaTurno(Contexto& c);

// The active seats in order of play, from `desde` when it is an active seat, else
// from the next active seat after it: the walk of AvanzaJugador back to its first
// seat, stopped after four steps so that a seat read from a record (0, inactive)
// can never make it endless. Leaves them in orden[0..n-1] and returns n (0 when no
// seat is active).
int RecorreJugadores(const Contexto& c, std::int16_t desde, std::array<std::int16_t, 4>& orden);
void RetrocedeTurno(Contexto& c);

// Recomputes PasoSentido and NumJugadores from the rules and the seat states.
void CalculaValoresDerivados(Contexto& c);

// Slot 1..FichasRecibidas of the seat holding tile (a, b) in either order, played or not;
// the last slot in use when none does (0 for a seat outside 1..4).
std::int16_t BuscaFichaEnMano(const Contexto& c, std::int16_t pintaA, std::int16_t pintaB, std::int16_t jugador);
std::int16_t BuscaFichaEnMano(const EstadoMesa& m, std::int16_t pintaA, std::int16_t pintaB, std::int16_t jugador);
// Seat holding the tile unplayed, 0 when none (played or in the stock).
std::int16_t BuscaPoseedorFicha(const Contexto& c, std::int16_t pintaA, std::int16_t pintaB);
std::int16_t BuscaPoseedorFicha(const Contexto& c, std::int16_t pintaA);

// Whether slot FichaBajoCursor of the hand in turn may be played now.
bool EsFichaJugable(const Contexto& c);
// The same for slot s of seat j.
bool EsFichaJugableEn(const Contexto& c, std::int16_t j, std::int16_t s);
// Whether that seat led this hand and the suit is a pip of the opening tile.
bool EsPaloDeSalida(const Contexto& c, std::int16_t jugador, std::int16_t palo);

void IntercambiaValoresFicha(Contexto& c);
void IntercambiaFichasMano(Contexto& c, std::int16_t jugador, std::int16_t casillaA, std::int16_t casillaB);

// This computer's number of a seat given in the network administrator's numbering.
std::int16_t JugadorLocalDeRed(const Contexto& c, std::int16_t jugador);

}  // namespace tarvelo
