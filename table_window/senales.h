// Turn signals: the hand in turn blinks, a pass shows a sad face with its sound, and a
// pointer runs over the tiles of the player whose play is being chosen. Each has its
// own switch in the settings. The order of the pointer's stops is plain arithmetic.
#pragma once

#include "engine/estado_mesa.h"

#include <vector>

namespace tarvelo {

// Slots the thinking pointer stops at for a seat, in order: forward over the slots in
// use, back, and forward again, over tiles still in hand, never twice in a row on the
// same slot.
std::vector<int> RecorridoPensando(const EstadoMesa& m, int jugador);

// Pause at each stop, in pause units: shorter the more tiles are held, never below 0.
int PausaPensando(int fichasEnMano);

}  // namespace tarvelo
