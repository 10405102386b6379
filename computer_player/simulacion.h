// End-of-hand look-ahead: every legal sequence of plays from a position to the
// end of the hand, with the tiles every seat really holds, counted per root
// option of the seat in turn and per winner.
//
// Two counters give the same figures: the plain one walks every sequence; the
// fast one counts once each position reached again (same hands, same pair of
// chain ends, same seat to open the turn) and reuses it. The plain one is kept
// as the reference the fast one is tested against.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarvelo {

struct Contexto;

// A position to play out. Hands keep the tiles in hand-slot order.
struct PosicionSimulada {
  std::array<bool, 5> Activo{};                        // seat plays (element 0 unused)
  std::array<std::vector<std::pair<int, int>>, 5> Mano;  // tiles still in hand (pip A, pip B)
  int Extremo1 = 9;
  int Extremo2 = 9;
  int Turno = 0;        // seat in turn
  int Salida = 0;       // seat that led the hand
  int PasoSentido = 1;  // +1 "Directo", -1 "Inverso"
  bool Parejas = true;
  int GanadorSiEmpate = 1;
  int PuntosQueSeSuman = 1;
  int SistemaAnotacion = 2;
};

// Counts per winner: index 1..2 a pair (pairs game) or 1..4 a seat (individual).
struct RecuentoGanador {
  std::array<int64_t, 5> Secuencias{};
  std::array<int64_t, 5> Puntos{};
};

struct RecuentoSimulacion {
  // Per root option k = 1..2n of the seat in turn (options 2j-1 and 2j are the
  // two orientations of its j-th tile); element 0 unused.
  std::vector<RecuentoGanador> PorOpcion;
  std::array<int64_t, 5> Victorias{};  // sequences credited to each seat
  int64_t Total = 0;                   // counted sequences
  bool Cierre = false;                 // a counted sequence of a pairs game ended blocked
};

RecuentoSimulacion CuentaSecuenciasLlano(const PosicionSimulada& pos);
RecuentoSimulacion CuentaSecuenciasRapido(const PosicionSimulada& pos);

// The position of the table as the look-ahead sees it.
PosicionSimulada PosicionDeMesa(const Contexto& c);

// Runs the look-ahead for the seat in turn and writes its results (ProbGanar,
// ProbPerder, PuntosGanados, PuntosPerdidos, PuntosNetos, VictoriasSimuladas,
// NumSimulaciones, CierreSimulado). Leaves them untouched in an individual game
// that can still draw, and when the seat in turn holds a single tile.
void CalculaOpcionesDeGanar(Contexto& c);

}  // namespace tarvelo
