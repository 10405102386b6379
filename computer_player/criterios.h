// The criteria that score candidate i of the seat in turn into row i of
// ValoracionOpciones: the ten common to every play after the opening lead and
// what every criterion uses to store a column and send a commentary code. Each
// criterion writes its own columns (all 0 when the candidate's evaluation
// starts) and sends its commentary codes right after writing them.
#pragma once

#include "engine/contexto.h"

#include <cstdint>

namespace tarvelo {

// Columns 1..10, for every play after the opening lead.
void CriteriosComunes(Contexto& c, std::int16_t i);

// The stage groups that follow these ten are in criterios_fase.h.

// Stores a criterion's value into a column of row i; a value outside 16 bits
// leaves the column as it was.
void PonValoracion(Contexto& c, int i, int columna, long valor);

// Sends a commentary code with four arguments to the analysis router.
void Comenta(Contexto& c, std::int16_t codigo, std::int16_t dato1 = 0, std::int16_t dato2 = 0,
             std::int16_t dato3 = 0, std::int16_t dato4 = 0);

}  // namespace tarvelo
