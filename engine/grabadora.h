// The play recorder: switching it on, one play back, one play forward, and
// forward to the end (which switches it off). The table window's recorder
// panel calls these while the turn loop waits.
#pragma once

#include "engine/estado_mesa.h"
#include "engine/estado_partida.h"

namespace tarvelo {

struct Contexto;

void ActivaGrabadora(Contexto& c);
// Undoes the play before the position; does nothing at the first play.
void RetrocedeGrabadoraUnaJugada(Contexto& c);
// Re-applies the play at the position; does nothing past the last recorded play.
void AvanzaGrabadoraUnaJugada(Contexto& c);
// Re-applies every remaining recorded play and switches the recorder off.
void AvanzaGrabadoraAlFinal(Contexto& c);

// The hand on the table as it really stands while the recorder reviews it, whatever
// play the recorder shows: every recorded play re-applied and, for a hand reviewed
// after its end, the hand ended at its last play with the result it had, which is
// left in `resultado` (the game's entry for the hand otherwise). False when the
// recorder reviews no hand: the table is then the hand as it stands.
bool HallaManoReal(const Contexto& c, EstadoMesa& mesa, RegResultadoMano& resultado);

}  // namespace tarvelo
