// Game codes: a game is named by the minute it started, "yyyymmddhhmm"; the
// code plus ".ddt" names its file in the data folder. Also the date text by
// which a code is shown and the centred title line of messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/azar_reloj.h"

namespace tarvelo {

struct Contexto;

// No game on the table (only players and rules are kept, in its file).
inline constexpr std::string_view CodigoSinPartida = "000000000000";
// Recovery file of a network game.
inline constexpr std::string_view CodigoRecuperacion = "888888888888";

bool EsCodigoReservado(std::string_view codigo);

// Strict check: exactly 12 digits forming a real date and time (year
// 0001..9999, month 01..12, a day the month has, hour 00..23, minute 00..59).
std::optional<FechaHora> FechaHoraDeCodigo(std::string_view codigo);
bool EsCodigoFecha(std::string_view codigo);

// Whether a code may name a file: a date code or a reserved code. Anything
// else (from a settings file, a peer, a caller) must not build a path.
bool CodigoPermiteRuta(std::string_view codigo);

// "yyyymmddhhmm" of an instant (seconds dropped).
std::string CodigoDeFechaHora(const FechaHora& f);

// A new code: the earliest minute, from the current one on, for which the
// data folder `RutaDatos` holds no game file and which is later than every
// code handed out before in this run.
std::string NuevoCodigoPartida(Contexto& c);

// "2 Ago 2011 16:32" (day without a leading zero, the first three letters of
// the month's name); 17 blanks when the code is not a real date and time, the
// reserved codes included.
std::string FechaDeCodigoPartida(std::string_view codigo);

// The trimmed text in parentheses, preceded by blanks that centre it in a
// line of 47 characters; empty when the trimmed text is empty. A text too long
// for the line gets no blanks.
std::string CentraEntreParentesis(std::string_view texto);

}  // namespace tarvelo
