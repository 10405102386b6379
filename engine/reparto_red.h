// What the start of a hand exchanges with the other computers of a network
// game: the deal, the decision about returned tiles and the leader. The start
// of a hand calls these only while JuegoEnRed is set.
#pragma once

#include <array>
#include <cstdint>

namespace tarvelo {

struct Contexto;

// Administrator: sends the hand just dealt to every client.
void EnviaRepartoRed(Contexto& c);
// Client: waits for the deal of this hand and takes hands and stock from it.
void EsperaRepartoRed(Contexto& c);
// Return of tiles between the computers; true when the hand is to be dealt again.
bool DevolucionFichasRed(Contexto& c, const std::array<std::int16_t, 5>& dobles,
                         std::int16_t umbral);
// Administrator: announces the leader chosen. Client: waits for it (JugadorSalida).
void EnviaSalidorRed(Contexto& c);
void EsperaSalidorRed(Contexto& c);

}  // namespace tarvelo
