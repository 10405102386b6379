// The start of every hand: reset of the table, the three dealing systems, the
// stock, the return of a hand with many doubles and the choice of the leader.
#pragma once

#include <cstdint>

namespace tarvelo {

struct Contexto;

// Deals the next hand (NumMano + 1) and leaves it ready for the turn loop:
// leader known, JugadorTurno one seat before him, NumJugada 0, ManoEnJuego set.
// Waits for the user (manual deal, picking, leader choice) through the event
// seam; false when the game was ended or replaced during a wait, and the
// caller then returns at once.
bool ComienzaMano(Contexto& c);

// Picking deal: gives the face-down tile lying under the point to
// JugadorEligiendo; a point over no tile gives nothing.
void TomaFichaElegida(Contexto& c, std::int16_t& x, std::int16_t& y);

// Length of the longest suit in a seat's hand (a double counts once).
std::int16_t LargoPaloMayor(const Contexto& c, std::int16_t jugador);

}  // namespace tarvelo
