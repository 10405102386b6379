// Closing estimate and holder helpers, called by the criteria of the choice of
// play and by the commentary with the candidate under evaluation and the
// knowledge tables of the seat in turn.
#pragma once

#include "analysis/analisis.h"
#include "engine/contexto.h"

#include <cstdint>

namespace tarvelo {

// Estimates the pips every seat would hold if the hand were blocked now
// (tiles marked in FichaSupuestaJugada count as laid), per side, and whether
// that closing wins for the seat in turn with the margin MargenCierre. Writes
// PuntosEnMano, PuntosCierre, CierreFavorable, DiferenciaCierre and, for a
// candidate other than 0, its row of PuntosCierreOpcion.
void EstimaPuntosEnMano(Contexto& c, std::int16_t opcion);

// Whether seat `jugador` could answer the open pip with the tile joining it to
// `palo` before anybody is forced to cover the open pip.
bool PodraJugarPaloAbierto(Contexto& c, std::int16_t jugador, std::int16_t palo);

}  // namespace tarvelo
