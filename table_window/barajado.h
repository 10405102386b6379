// Geometry of the 7 x 7 shuffle grid of the deal by choosing face-down tiles, and of
// the triangle of face-up tiles of the manual deal. Plain arithmetic, no Qt.
#pragma once

#include <array>
#include <cstdint>

namespace tarvelo {

inline constexpr int PasoCeldaBarajado = 57;

// Orientation of the tile lying in each grid cell 1..49: 1 upright, 0 lying. Kept by
// the window beside the engine's cell contents; an emptied cell keeps the orientation
// of its last tile.
using GirosBarajado = std::array<std::int16_t, 50>;

// A grid cell and the face-down tile in it. Row or column 9 and cell 0: none.
struct CeldaBarajado {
  int Fila = 9;
  int Columna = 9;
  int Celda = 0;
  int Giro = 0;
  int X = 0;  // the tile's top-left
  int Y = 0;
  int Ancho = 0;  // the tile's size, for a point hit
  int Alto = 0;
  bool operator==(const CeldaBarajado&) const = default;
};

// Where the tile of a cell 1..49 lies.
CeldaBarajado HallaPosicionCeldaBarajado(int origenX, int origenY, const GirosBarajado& giros,
                                         int celda);

// The cell whose tile is under the point; a point in a gap between tiles, or beside
// a tile within its cell, gives row or column 9 and cell 0. Edges count as hits.
CeldaBarajado LocalizaCeldaBarajado(int origenX, int origenY, const GirosBarajado& giros, int x,
                                    int y);

// Top-left of tile (a, b), a >= b, on the manual-deal board.
struct PuntoTablero {
  int X = 0;
  int Y = 0;
  bool operator==(const PuntoTablero&) const = default;
};
PuntoTablero PosicionTableroManual(int origenX, int origenY, int pintaMayor, int pintaMenor);

}  // namespace tarvelo
