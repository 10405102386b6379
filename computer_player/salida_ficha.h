// The choice of the opening tile of a hand for the seat in turn.
#pragma once

#include "engine/contexto.h"

namespace tarvelo {

// Sets PintaJugada1/2, LadoElegido 1, OpcionElegida (the hand slot, except on
// the obligatory double six of the first hand), NumOpciones and PalosSalida,
// and sends the reason code 900..914 to the analysis.
void EligeFichaSalida(Contexto& c);

}  // namespace tarvelo
