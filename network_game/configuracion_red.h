// The configuration message (11): the administrator's general record, of which
// a client takes the players, in its own seat numbering, and the rules.
#pragma once

#include <string>

namespace tarvelo {

struct Contexto;

// The fields of a configuration by when a client takes them: on arrival (the
// game code, the players, the pause flags, the tiles per player and in the
// stock), or at the next deal (the direction, the rules and the points to win,
// the limit then worked out from this computer's own first scoring hand's
// points); or all at once (the limit and those points as sent).
enum class ParteConfiguracion { Llegada, Reparto, Toda };

// Client: applies the record in RegistroGeneral, the fields of `parte`. The
// record is checked whole first: every field taken must be one that the game
// file's reader accepts as written (so no value out of range), the rules must
// be playable and the game code valid. A record that fails changes nothing and
// gives false.
bool RecibeConfiguracionRed(Contexto& c, ParteConfiguracion parte = ParteConfiguracion::Toda);
// Whether that check passes on a record, changing nothing.
bool ConfiguracionRedValida(const Contexto& c, const std::string& registro);

}  // namespace tarvelo
