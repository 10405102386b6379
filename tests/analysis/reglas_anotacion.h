// Test support: the scoring rules a text on a hand's points may depend on. Pairs
// games under "La pareja ganadora" and "La pareja perdedora", each with both
// "Puntos que se suman", and a game each on his own with "Pareja que se anota"
// stored as 2 (a rule such a game never reads).
#pragma once

#include "engine/estado_partida.h"

#include <array>
#include <cstdint>

namespace tarvelo::prueba {

struct ReglasAnotacion {
    const char* nombre;
    std::int16_t modo, anota, suman;

    void Aplica(EstadoPartida& p) const {
        p.ModoJuego = modo;
        p.ParejaQueSeAnota = anota;
        p.PuntosQueSeSuman = suman;
    }
    // The hand's points go onto the total of the pair that lost it.
    bool ALaPerdedora() const { return modo == 1 && anota == 2; }
};

inline constexpr std::array<ReglasAnotacion, 5> TodasLasReglasAnotacion{{
    {"the winning pair scores", 1, 1, 1},
    {"the winning pair, losers' pips", 1, 1, 2},
    {"the losing pair scores", 1, 2, 1},
    {"the losing pair, losers' pips", 1, 2, 2},
    {"each on his own, 2 stored", 2, 2, 1},
}};

}  // namespace tarvelo::prueba
