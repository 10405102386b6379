// What the start of a hand exchanges with the other computers of a network
// game: the deal, the decision about returned tiles and the leader. The start
// of a hand calls these only while JuegoEnRed is set.
#pragma once

#include "engine/cola_red.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;

// Administrator: sends the hand just dealt to every client.
void EnviaRepartoRed(Contexto& c);
// Client: waits for the deal of this hand and takes hands and stock from it.
// A deal of an earlier hand is ignored; one that fails its check closes the
// connection as a lost administrator (ServicioRed::RechazaAdministrador).
// False when the wait gave up (the game ended or was replaced, the deal was
// refused, or the program is ending): the start of the hand must return.
bool EsperaRepartoRed(Contexto& c);
// The threshold of doubles of no rule at all: more than a hand can hold.
inline constexpr std::int16_t UmbralSinDevolucion = 8;
// The lowest threshold any rule of returned doubles has.
inline constexpr std::int16_t MinimoDoblesDevolucion = 4;

// Return of tiles between the computers; true when the hand is to be dealt
// again; umbral is UmbralSinDevolucion when the rule is off. Where a client's
// reading differs from the administrator's, the administrator's stands: a
// client whose person holds doubles enough for some rule but is not asked by
// its own tells the administrator he keeps them (its rule may ask him); a
// leader that comes in place of the decision awaited, or of a new deal after
// this client's own return, means the hand is played as dealt.
bool DevolucionFichasRed(Contexto& c, const std::array<std::int16_t, 5>& dobles,
                         std::int16_t umbral);
// Administrator: announces the leader chosen. Client: waits for it
// (JugadorSalida); a decision of the administrator about returned tiles that
// comes before it is taken too, and true means the hand is dealt again.
void EnviaSalidorRed(Contexto& c);
bool EsperaSalidorRed(Contexto& c);

// Client: hands and stock from the hand record in RegistroMano, each seat put
// in this computer's numbering. Only seated seats get tile counts. The
// administrator's draw for the commentary's wording (AzarMano) is taken too,
// so that every computer words the hand alike.
void RecibeRepartoRed(Contexto& c);

}  // namespace tarvelo
