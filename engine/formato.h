// The numeric rules and number formats the game uses everywhere: rounding of
// reals into integers, integer division, the display patterns and the leading
// blank of numbers in messages. One helper per rule.
#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// Decimal separator of Spanish number display (the platform layer may pass
// the system's own).
inline constexpr char SeparadorDecimalEspanol = ',';

// A real stored into an integer: nearest integer, halves to the even
// neighbour (4.5 gives 4, 5.5 gives 6, -2.5 gives -2). Values beyond the
// range of int saturate; NaN gives 0.
int RedondeaEntero(double x);

// Integer division truncating toward zero (-7 / 2 gives -3). A zero divisor
// gives 0 instead of a crash.
long DivideEntero(long a, long b);

// The same division on reals: both operands are first rounded to integers
// (halves to even), then divided as above.
long DivideEnteroReales(double a, double b);

// A number through a display pattern made of digit places: "0" always shows a
// digit, "#" a digit only when significant; an optional "." and decimal places
// after it. Patterns in use: "0", "00", "000", "0000", "#", "#0", "##0",
// "#0.0", "##0.00". Integer digits are never cut; decimals are rounded half
// away from zero and written with `separador`. A negative value takes a
// leading "-" (unless it rounds to zero).
std::string FormateaNumero(double valor, std::string_view patron,
                           char separador = SeparadorDecimalEspanol);

// A text through a pattern of "@" places (each a character or a blank) and
// "&" places (a character or nothing): right-aligned in as many columns as
// there are "@", or left-aligned when the pattern starts with "!". A longer
// text is shown whole. "@@@" puts 5 as "  5".
std::string FormateaTexto(std::string_view texto, std::string_view patron);

// A whole number inside a message: a leading blank when it is 0 or more
// (" 15", "-3").
std::string NumeroEnMensaje(long n);

}  // namespace tarvelo
