// Network side of the start of a hand. Until the network game's exchanges of
// the deal are written, these do nothing, so a network hand is played as this
// computer dealt it and the leader it chose stands.
#include "engine/reparto_red.h"

#include "engine/contexto.h"

namespace tarvelo {

void EnviaRepartoRed(Contexto&) {}

void EsperaRepartoRed(Contexto&) {}

bool DevolucionFichasRed(Contexto&, const std::array<std::int16_t, 5>&, std::int16_t) {
    return false;
}

void EnviaSalidorRed(Contexto&) {}

void EsperaSalidorRed(Contexto&) {}

}  // namespace tarvelo
