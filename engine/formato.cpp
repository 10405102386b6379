// Rounding, integer division and display patterns.
#include "engine/formato.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace tarvelo {

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. NaN becomes 0
// and values beyond the int range stop at its limits, tested before the cast because converting
// them would be undefined.
int RedondeaEntero(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  const double abajo = std::floor(x);
  const double resto = x - abajo;
  double r = abajo;
  // Compared with 0 and not with 1, because fmod of a negative odd number gives -1.
  if (resto > 0.5 || (resto == 0.5 && std::fmod(abajo, 2.0) != 0.0)) r = abajo + 1.0;
  return static_cast<int>(r);
}

// Truncates towards zero, so -7 by 2 is -3. Division by -1 is handled apart because LONG_MIN has
// no positive counterpart in a long.
long DivideEntero(long a, long b) {
  if (b == 0) return 0;
  if (b == -1) return a == LONG_MIN ? LONG_MAX : -a;
  return a / b;
}

// Both operands are rounded before dividing: 7.5 by 2.5 becomes 8 by 2 and gives 4.
long DivideEnteroReales(double a, double b) {
  return DivideEntero(RedondeaEntero(a), RedondeaEntero(b));
}

// In the pattern, "0" is a digit always shown and "#" a decimal shown if needed. With "0.0#" and a
// comma, 1234.5 is scaled to 123450, split into 1234 and 50, and trimmed to "1234,5".
std::string FormateaNumero(double valor, std::string_view patron, char separador) {
  const auto punto = patron.find('.');
  const std::string_view entera = patron.substr(0, punto);
  const std::string_view decimal =
      punto == std::string_view::npos ? std::string_view{} : patron.substr(punto + 1);
  std::size_t minimoEntero = 0;
  for (char c : entera) minimoEntero += c == '0';
  std::size_t decimalesFijos = 0, decimalesMax = 0;
  for (char c : decimal) {
    if (c == '0') ++decimalesFijos, ++decimalesMax;
    if (c == '#') ++decimalesMax;
  }

  if (!std::isfinite(valor)) valor = 0.0;
  const bool negativo = valor < 0;
  // Scaled in extended precision so that a value stored just below a half
  // (2.675) is not pushed onto it; true halves (4.25) round away from zero.
  const long double escala = std::pow(10.0L, static_cast<long double>(decimalesMax));
  const long double escalado = std::round(std::fabs(static_cast<long double>(valor)) * escala);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0Lf", escalado);
  std::string digitos = buffer;
  // Leaves at least one integer digit for the split: 0.05 with two decimals is "5" and becomes
  // "005".
  if (digitos.size() < decimalesMax + 1)
    digitos.insert(0, decimalesMax + 1 - digitos.size(), '0');
  std::string parteEntera = digitos.substr(0, digitos.size() - decimalesMax);
  std::string parteDecimal = digitos.substr(digitos.size() - decimalesMax);
  while (parteDecimal.size() > decimalesFijos && parteDecimal.back() == '0')
    parteDecimal.pop_back();

  // Integer digits: strip leading zeros, then restore the "0" places.
  const auto primero = parteEntera.find_first_not_of('0');
  parteEntera = primero == std::string::npos ? "" : parteEntera.substr(primero);
  if (parteEntera.size() < minimoEntero)
    parteEntera.insert(0, minimoEntero - parteEntera.size(), '0');

  std::string texto = parteEntera;
  if (punto != std::string_view::npos && (!parteDecimal.empty() || decimalesFijos > 0))
    texto += separador + parteDecimal;
  // A negative value that rounds to zero, such as -0.001 with two decimals, is written without a
  // sign.
  const bool esCero = escalado == 0.0L;
  if (negativo && !esCero) texto.insert(0, 1, '-');
  return texto;
}

// Pads to the number of "@" places, on the left unless the pattern starts with "!"; longer text is
// returned whole.
std::string FormateaTexto(std::string_view texto, std::string_view patron) {
  std::size_t ancho = 0;
  for (char c : patron) ancho += c == '@';
  // Columns are characters, not UTF-8 bytes.
  std::size_t caracteres = 0;
  for (char c : texto) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const bool izquierda = !patron.empty() && patron.front() == '!';
  std::string r(texto);
  if (caracteres < ancho) {
    if (izquierda)
      r.append(ancho - caracteres, ' ');
    else
      r.insert(0, ancho - caracteres, ' ');
  }
  return r;
}

// The leading space holds the place of the minus sign.
std::string NumeroEnMensaje(long n) {
  return n >= 0 ? " " + std::to_string(n) : std::to_string(n);
}

}  // namespace tarvelo
