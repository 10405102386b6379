// Helpers shared by the room's source files: the server-time stamps, the
// fixed-width name fields and the room files' texts as they show.
#pragma once

#include "engine/azar_reloj.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvelo::sala {

// Seconds from 1970-01-01 00:00:00 of a calendar date and time, and back.
long long SegundosDe(const FechaHora& f);
FechaHora FechaDeSegundos(long long segundos);

// Stamps of the server time: "DDMMYYHHMM" (tables, chat), "yymmddhhmmss"
// (ERLog), "DDMMYYHHMMSS" (the transfer log).
std::string SelloMinutos(const FechaHora& f);
std::string SelloOrdenable(const FechaHora& f);
std::string SelloSegundos(const FechaHora& f);

// A stamp "DDMMYYHHMM" (10 digits) or "DDMMYYHHMMSS" (12 digits) read day
// first; the two-digit year falls in the century nearest to `anioReferencia`.
// Nothing unless it is exactly that many digits forming a real date and time.
std::optional<FechaHora> LeeSelloDiaPrimero(std::string_view sello, int anioReferencia);

// Whole minutes from one instant to another (minute boundaries crossed).
long long MinutosEntre(const FechaHora& desde, const FechaHora& hasta);

// A text as a field of `ancho` single-byte characters (cut or blank padded), in UTF-8.
std::string Campo(std::string_view utf8, std::size_t ancho);

// The text without blanks at either end (bytes or UTF-8 alike).
std::string Recorta(std::string_view texto);

// A text from the room files as it shows on the screen: each control
// character (a line break among them) one blank, so that a line stays one
// line and no empty glyph box is drawn.
std::string UnaLinea(std::string_view texto);

}  // namespace tarvelo::sala
