// Layout of the chain of laid tiles: two arms grow from the middle of the table, one
// per chain end, each running straight until the next tile would cross its turning
// limit and then turning a quarter to the left; doubles lie across their arm. Where
// that would lay a tile over another, the tiles find other places. The result is
// written per play into the hand's GeometriaJugadas, which the drawing, the flights and
// the mouse handling read. Plain arithmetic over the engine's state, no Qt.
#pragma once

#include "engine/estado_mesa.h"
#include "table_window/disposicion.h"

#include <array>
#include <vector>

namespace tarvelo {

// Chain-end directions.
inline constexpr int DireccionIzquierda = 1;
inline constexpr int DireccionArriba = 2;
inline constexpr int DireccionDerecha = 3;
inline constexpr int DireccionAbajo = 4;

// State of the two chain ends after the last play laid out (elements 1 and 2).
struct EstadoCadena {
  std::array<int, 3> DireccionExtremo{};
  std::array<int, 3> XExtremo{};  // attachment point of the end's next tile
  std::array<int, 3> YExtremo{};
  // Per end and per direction 1..4, the coordinate a tile may not cross that way.
  std::array<std::array<int, 5>, 3> LimitesGiro{};
};

// Lays out plays 1..n from scratch into m.GeometriaJugadas (draws and passes keep
// their element) and leaves the ends as they stand after play n. A play count beyond
// the records is cut to them. No tile covers another (but for the two pixels where an
// arm crosses the centre line), leaves the middle of the table between the hand bands
// or lies on a panel, unless no layout at all can lay the hand so; then it still stays
// on the table, over as little of the others as it can. A hand the turning rules alone
// lay clear is laid exactly as they lay it. Each play's layout starts from the one
// before: a tile already down moves only when the new one has nowhere clear to go.
void CalculaPosicionesCarro(EstadoMesa& m, EstadoCadena& e, const DisposicionMesa& d, int n);

// The same by the turning rules alone, with no check against the tiles laid, the
// table's edges or the room left: the reference the overlap surveys compare with.
void CalculaPosicionesCarroSinComprobar(EstadoMesa& m, EstadoCadena& e, const DisposicionMesa& d,
                                        int n);

// A place a tile can take at an end: its box, whether it lies across its arm, and the
// end after it.
struct SitioFicha {
  int X = 0;
  int Y = 0;
  int Ancho = 0;
  int Alto = 0;
  bool Cruzada = false;
  int XExtremo = 0;
  int YExtremo = 0;
  int Direccion = 0;
};

// Every place a tile can take at the end (x, y) growing in `direccion`, after a last
// tile at xAnterior lying across its arm or not: straight on (a double across, then
// along), a quarter turn to the left or to the right, beyond the end or beside the
// last tile (from the end of a double lying across; a double across or along where the
// corner leaves it room). The layout picks among these when the rules' places will not
// do; the overlap survey searches them all.
std::vector<SitioFicha> SitiosEnExtremo(int x, int y, int direccion, bool doble,
                                        bool anteriorCruzada, int xAnterior, int centroX);

// Where the 32 x 32 arrow of an end goes, and the direction it points.
struct PosicionFlecha {
  int X = 0;
  int Y = 0;
  int Direccion = 0;
  bool operator==(const PosicionFlecha&) const = default;
};
PosicionFlecha PosicionFlechaExtremo(const EstadoCadena& e, int extremo);

}  // namespace tarvelo
