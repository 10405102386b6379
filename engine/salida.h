// After the deal: the doubles of each seat, the tile and the seat that open
// the first hand, the return of a hand with many doubles, the choice of the
// leader by the rules, and the last settings that hand the table to the turn loop.
#pragma once

#include <array>
#include <cstdint>

namespace tarvelo {

struct Contexto;

// Counts the doubles of each active seat; in the first hand of the game also
// finds the opening tile (PintaSalida1/2) and its leader (JugadorSalida).
void CuentaDoblesYSalidaInicial(Contexto& c, std::array<std::int16_t, 5>& dobles);

// Offers the return of tiles; true when a seat returned them (deal again).
bool DevuelveFichas(Contexto& c, const std::array<std::int16_t, 5>& dobles);

// Chooses the leader of the hand by "Turno de salida" and announces the
// first leader of the game. True when, on a client, the administrator's
// decision came in place of the leader and returned the tiles (deal again).
bool EligeSalidor(Contexto& c, const std::array<std::int16_t, 5>& dobles);

// PintaSalida still unset becomes 9, JugadorTurno one seat before the leader,
// the play records empty, and the hand on the table.
void TerminaComienzoMano(Contexto& c);

}  // namespace tarvelo
