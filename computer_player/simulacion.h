// End-of-hand look-ahead: every legal sequence of plays from a position to the
// end of the hand, with the tiles every seat really holds, counted per root
// option of the seat in turn and per winner.
//
// Three counters give the same figures. The plain one walks every sequence and
// is the reference the others are tested against. The walk through bit masks
// visits the same sequences faster. The level count takes the positions by
// the number of plays made (every play removes one tile), keeps for each
// distinct position how many sequences reach it from each root option, and
// scores each distinct final position once, weighted by those numbers. Play
// uses the walk and switches to the level count once the walk passes a node
// budget: small positions are cheaper to walk than to tabulate.
#pragma once

#include <array>
#include <cstddef>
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
  int Cierre = 0;       // the closer so far, as the end of the hand names it (JugadorCierre)
  int PasoSentido = 1;  // +1 "Directo", -1 "Inverso"
  bool Parejas = true;
  int GanadorSiEmpate = 1;
  int PuntosQueSeSuman = 1;
  int SistemaAnotacion = 2;

  bool operator==(const PosicionSimulada&) const = default;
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
  int64_t EmpatesSinPuntos = 0;        // sequences not counted: ties nobody scores
  int64_t Cerradas = 0;                // counted sequences that ended blocked, in any mode
};

// Plays the walk may make before play switches to the level count. Measured
// on the look-ahead positions of real games (bench_recuento_presupuesto): the
// walk is faster up to about 100,000 plays, the level count beyond, three
// times faster past a million. The plays a walk makes before it stops are
// lost, so the budget sits above that crossing: at 200,000 the sum over all
// positions stays the walk's and the largest count takes half as long.
inline constexpr std::int64_t PresupuestoRecorrido = 200000;

// What a count cost: plays made by the walk (up to where it stopped), whether
// the level count ran, the positions it kept and the most memory its two
// level tables held at once.
struct MedidaRecuento {
  std::int64_t Nodos = 0;
  bool PorNiveles = false;
  std::int64_t Posiciones = 0;
  std::size_t BytesNiveles = 0;
};

RecuentoSimulacion CuentaSecuenciasLlano(const PosicionSimulada& pos);
RecuentoSimulacion CuentaSecuenciasRecorrido(const PosicionSimulada& pos, MedidaRecuento* medida = nullptr);
RecuentoSimulacion CuentaSecuenciasPorNiveles(const PosicionSimulada& pos, MedidaRecuento* medida = nullptr);
// The count play uses: the walk, or the level count once the walk passes
// `presupuesto` plays.
RecuentoSimulacion CuentaSecuenciasRapido(const PosicionSimulada& pos, std::int64_t presupuesto = PresupuestoRecorrido,
                                          MedidaRecuento* medida = nullptr);

// The last count made, kept by the computer player: the turn chooses twice on
// the same position (before the wait and after it), and the second choice
// takes the count again only when the position differs in anything the count
// reads.
struct MemoriaSimulacion {
  bool Valida = false;
  PosicionSimulada Posicion;
  RecuentoSimulacion Recuento;
  std::int64_t Reutilizada = 0;  // counts taken from here instead of made again
};

// The position of the table as the look-ahead sees it.
PosicionSimulada PosicionDeMesa(const Contexto& c);

// Runs the look-ahead for the seat in turn and writes its results (ProbGanar,
// ProbPerder, PuntosGanados, PuntosPerdidos, PuntosNetos, VictoriasSimuladas,
// NumSimulaciones, CierreSimulado, EmpatesSimulados, CerradasSimuladas).
// Leaves them untouched in an individual game that can still draw, and when
// the seat in turn holds a single tile, and then returns false: the figures
// are an earlier turn's and nothing may read them as this one's. With a
// memory, a position equal to the last one counted reuses its count.
bool CalculaOpcionesDeGanar(Contexto& c, MemoriaSimulacion* memoria = nullptr);

}  // namespace tarvelo
