// Tiles flying across the table: a sprite composed in Pic_Mover is shown by the image
// control Ima_Mover and moved in fixed steps from an origin to a destination, each
// step timed by the kit's pause. Plays fly from a hand to the chain and back, draws
// from the stock to a hand and back, face-down tiles in the deals.
#pragma once

#include <QImage>

#include <array>
#include <vector>

class QLabel;

namespace tarvelo {

// Step vector of a flight: subtracted from the position at every step, so a positive
// value moves left or up. The longer axis moves `velocidad` pixels a step.
struct PasoMovimiento {
  float PasoX = 0;
  float PasoY = 0;
  bool operator==(const PasoMovimiento&) const = default;
};
PasoMovimiento CalculaPasoMovimiento(int x0, int y0, int x1, int y1, int velocidad);

// The positions the sprite takes, step by step, from the origin (not included) to the
// destination (the last one); empty when they are the same point. Each axis stops at
// its destination on its own.
struct PuntoVuelo {
  float X = 0;
  float Y = 0;
};
std::vector<PuntoVuelo> PasosVuelo(int x0, int y0, int x1, int y1, int velocidad);

// Redraw under the sprite once it stands at the origin.
inline constexpr int RedibujaNada = 0;
inline constexpr int RedibujaManoTurno = 1;
inline constexpr int RedibujaCarroAnterior = 2;
inline constexpr int RedibujaMontonBocaAbajo = 3;
inline constexpr int RedibujaManoJugada = 4;

// The moving image and the chain-end arrows, children of the table window.
struct ControlesMoviles {
  QLabel* Ima_Mover = nullptr;
  QLabel* Ima_FlechaDer = nullptr;  // end 1
  QLabel* Ima_FlechaIzq = nullptr;  // end 2
  std::array<QImage, 5> Ima_Flechas;  // 1 left, 2 up, 3 right, 4 down
};

}  // namespace tarvelo
