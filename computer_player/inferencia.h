// The computer player's knowledge of the hidden tiles, seen from the seat in
// turn: degrees of every seat for every tile, suits lacking, suit counts and
// strengths with their rankings, seat roles, and the deduction notes that the
// history of the hand prints. Everything lands in Contexto::conocimiento.
#pragma once

#include "engine/contexto.h"

namespace tarvelo {

// Rebuilds every knowledge table for JugadorTurno from the hands and the play
// records 1 .. NumJugada - 1, and beside them AtribucionPorHechos and
// PaloFallaPorHechos: the same rebuild with no judgement drawn. Never fails: a
// step that meets a damaged value is skipped.
void AtribuyeFichas(Contexto& c);

}  // namespace tarvelo
