// The play recorder: switching it on, one play back, one play forward, and
// forward to the end (which switches it off). The table window's recorder
// panel calls these while the turn loop waits.
#pragma once

namespace tarvelo {

struct Contexto;

void ActivaGrabadora(Contexto& c);
// Undoes the play before the position; does nothing at the first play.
void RetrocedeGrabadoraUnaJugada(Contexto& c);
// Re-applies the play at the position; does nothing past the last recorded play.
void AvanzaGrabadoraUnaJugada(Contexto& c);
// Re-applies every remaining recorded play and switches the recorder off.
void AvanzaGrabadoraAlFinal(Contexto& c);

}  // namespace tarvelo
