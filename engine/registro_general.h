// The general record: record 1 of every game file (code, seats, rules, state
// of the game, dates, title, room data, analysis window and the result of
// every finished hand). The same text is the network's configuration payload.
#pragma once

namespace tarvelo {

struct Contexto;
struct RegResultadoMano;

// Hand results the record has columns for.
inline constexpr int ManosEnRegistroGeneral = 522;

// Fills RegistroGeneral (3730 single-byte columns) from the game state; a result
// given stands for that of hand NumMano.
void ComponeRegistroGeneral(Contexto& c, const RegResultadoMano* resultadoManoActual = nullptr);

// Sets the game state from RegistroGeneral, repairing values out of range and
// deriving PasoSentido and NumJugadores. Rules that cannot be played fall back
// to four active seats (and 7 tiles each when the deck is too small). A record
// whose seats, pairs or hand number cannot be used safely changes nothing and
// returns false; the loader then treats it as a missing record 1.
bool CargaRegistroGeneral(Contexto& c);

}  // namespace tarvelo
