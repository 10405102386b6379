// The two ways play starts: a new game with the players and rules in force,
// and resuming the game on the table. Both return when their turn loop does.
#pragma once

namespace tarvelo {

struct Contexto;

// Out of network play, seats 1-3 left "Remoto" are the computer's, and seat 4 left
// "Remoto" is the person's ("Manual").
void PuestosRemotosAAutomatico(Contexto& c);

void ComienzaPartida(Contexto& c);
void ReanudaPartida(Contexto& c);

}  // namespace tarvelo
