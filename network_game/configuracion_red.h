// The configuration message (11): the administrator's general record, of which
// a client takes the players, in its own seat numbering, and the rules.
#pragma once

#include <string>

namespace tarvelo {

struct Contexto;

// Client: applies the record in RegistroGeneral. The record is checked whole
// first: every field taken must be one that the game file's reader accepts as
// written (so no value out of range), the rules must be playable and the game
// code valid. A record that fails changes nothing and gives false.
bool RecibeConfiguracionRed(Contexto& c);
// Whether that check passes on a record, changing nothing.
bool ConfiguracionRedValida(const Contexto& c, const std::string& registro);

}  // namespace tarvelo
