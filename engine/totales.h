// Game totals, the steps after the end of a hand (the recorder re-entry, the
// save, the next deal or the end of the game with its keep question) and the
// ranking of the players.
#pragma once

#include <cstdint>

namespace tarvelo {

struct Contexto;
struct EstadoMesa;
struct EstadoPartida;
struct RegResultadoMano;

// The finished hands of a game are hands 1..ManosTerminadas: every hand up to NumMano
// but the current one while it is in play, under way in a deal or to be dealt again
// (ManoPorRepartir). `m` is that game's current hand as a load leaves it. Every view
// of finished hands counts them by this rule.
std::int16_t ManosTerminadas(const EstadoPartida& p, const EstadoMesa& m);

// Pairs games: whether the points of the hand go to pair 1 (seats 2 and 4), which
// scores when it won and the winning pair scores, or when it lost and the losing pair
// scores; otherwise they go to pair 2.
bool TantosParaPareja1(const EstadoPartida& p, const RegResultadoMano& r);

// Rebuilds TantosAcumulados from the results of hands 1..n (tens under
// "Por decenas"; per pair or per seat), each total capped at 999.
void SumaTantosManos(Contexto& c, std::int16_t n);

// Fills Clasificacion: seats 1..4 in ranking order and their points in 6..9.
void CalculaClasificacion(Contexto& c, std::int16_t n);

// After Continue at the end of a hand: reopens the hand for the recorder, or
// saves, adds up and deals the next hand or ends the game. False when the game
// was replaced or the program is ending meanwhile: the loop returns at once.
bool ContinuaTrasFinDeMano(Contexto& c);

// "Final de Partida", the final save and the question whether to keep the
// game ("Borrar" deletes its file; a failed delete is reported). False when
// another game replaced it while a message was up.
bool FinDePartida(Contexto& c);

// The points of the first hand that scored among the finished ones (ManosTerminadas),
// in tens under "Por decenas"; 0 while none has scored or no game is in progress. From
// the results, not from TantosSalida: a game file read at its first hand holds 0 there.
std::int16_t TantosPrimeraMano(const Contexto& c);

// The target: TantosPartida, plus TantosPrimeraMano under "Tantos más la salida",
// never above 999.
std::int16_t LimiteDePartida(const Contexto& c);

// The target once the hand in play scores `tantos` points (raw pips): under "Tantos
// más la salida", while no finished hand has scored, this hand is the first to score
// and raises the target by its own points, as its end will; otherwise the target in
// force (LimitePartida).
std::int16_t LimiteTrasMano(const Contexto& c, int tantos);

// TantosSalida and LimitePartida as the finished hands and the rules make them, so that
// the stored record and the configuration sent carry them.
void PonLimitePartida(Contexto& c);

}  // namespace tarvelo
