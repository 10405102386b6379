// End of a hand: the test made after every play, and the closing that follows
// (hands shown, pips counted, the blocked hand and its tie rules, the winner,
// the points, the hand's result and the wait for Continue).
#pragma once

#include <array>
#include <cstdint>

namespace tarvelo {

struct Contexto;

// Nobody can lay a tile and nobody can draw one that fits. The tile just laid
// counts as played for the finished suits.
bool ManoBloqueada(const Contexto& c);

// The player who just played holds no tile, or the hand is blocked.
bool EsFinDeMano(const Contexto& c);

// Closer of a blocked hand: the player of the latest mixed tile laid, or of
// the latest tile laid when only doubles were laid.
std::int16_t JugadorCierre(const Contexto& c);
// The same over the plays 1..hasta only (the seat in turn when none laid a tile).
std::int16_t JugadorCierreHasta(const Contexto& c, int hasta);

// The closer once `jugador` has laid a tile, `cierre` being the closer before
// it: the player of a mixed tile closes; a double never does. The look-ahead
// carries the closer through its sequences by this same step.
constexpr int CierreTrasFicha(int cierre, int jugador, bool mixta) { return mixta ? jugador : cierre; }

// Who takes a blocked hand that ended in a tie, by "Ganador si hay empate"
// (`regla`): 1 nobody (`Nulo`); 2 the leader; 3 the closer; 4 the next seated
// player after the leader, for the pair that did not lead; 5 the next seated
// player after the closer. `Pareja` is 0 where the rule names no pair (rules 2
// and 3 outside pairs games). The end of the hand and the look-ahead both
// settle a tie here, so the look-ahead never promises a hand to another seat.
struct DesempateCierre {
    bool Nulo = false;
    std::int16_t Jugador = 0;
    std::int16_t Pareja = 0;
};
DesempateCierre DesempataCierre(int regla, bool parejas, std::int16_t salida, std::int16_t cierre,
                                const std::array<bool, 5>& sentados, int paso);

// The points of a hand from the pips left in each seat's hand (element 0 holds
// nothing): in a pairs game under "De la pareja perdedora" (`puntosQueSeSuman` 2)
// the pips of the pair that lost it (seats 1 and 3 when `parejaGanadora` is 1,
// seats 2 and 4 otherwise); in every other game all the pips. Raw pips: tens are
// applied where points are shown or summed. The end of the hand, the look-ahead and
// the closing advice all count a hand here.
template <class Pintas>
constexpr Pintas TantosDeMano(bool parejas, int puntosQueSeSuman, int parejaGanadora,
                              const std::array<Pintas, 5>& pintas) {
    if (parejas && puntosQueSeSuman == 2) return parejaGanadora == 1 ? pintas[1] + pintas[3] : pintas[2] + pintas[4];
    return pintas[1] + pintas[2] + pintas[3] + pintas[4];
}

// Closes the hand and waits for Continue; false when the game stopped being
// the active one during the wait (the caller then returns at once).
bool CierraMano(Contexto& c);

}  // namespace tarvelo
