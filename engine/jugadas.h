// Play records of the hand: writing the record of the play being made,
// applying or undoing a record on hands, stock and chain, carrying out the
// chosen play, and the wait for the human's choice of chain end.
#pragma once

#include "engine/contexto.h"

#include <cstdint>

namespace tarvelo {

// Writes Jugadas(NumJugada) from the chosen play, the table and the computer
// player's tables; grows Jugadas and GeometriaJugadas by 10 when needed.
void RegistraJugada(Contexto& c);

// sentido 1 applies Jugadas(NumJugada); any other value undoes it. A pass shows its
// signal unless a jump back is running.
void AplicaJugada(Contexto& c, std::int16_t sentido);
// The same on a table alone, without a signal.
void AplicaJugada(EstadoMesa& m, std::int16_t sentido);

// The last candidate of the last choice whose pips are PintaJugada1 (laid
// against the end) and PintaJugada2, in that order; 0 when none is.
std::int16_t OpcionDeLaJugada(const Contexto& c);

// Orients, records, lays out, applies and animates the chosen play of JugadorTurno.
void EjecutaJugada(Contexto& c);

// Shows the end arrows and lets events run until the human picks an end (LadoElegido).
void EsperaEleccionExtremo(Contexto& c);

}  // namespace tarvelo
