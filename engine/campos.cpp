// Fixed-column field codec shared by every record reader and writer.
#include "engine/campos.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/texto1252.h"

namespace tarvelo {
namespace {

// "-" and the digits of |valor|, zero-padded to `ancho` digits (the sign is
// not counted in the padding: -5 in 3 gives "-005").
std::string NumeroRelleno(long valor, int ancho) {
  const bool negativo = valor < 0;
  // Unsigned magnitude so that LONG_MIN does not overflow.
  unsigned long magnitud = negativo ? 0UL - static_cast<unsigned long>(valor)
                                    : static_cast<unsigned long>(valor);
  std::string digitos = std::to_string(magnitud);
  // The test keeps the unsigned subtraction below from wrapping when the number is already as wide
  // as the field. A width of 0 therefore gives the plain digits, which PonPrimerCaracter relies
  // on.
  if (static_cast<int>(digitos.size()) < ancho)
    digitos.insert(0, static_cast<std::size_t>(ancho) - digitos.size(), '0');
  return negativo ? "-" + digitos : digitos;
}

bool EsBlanco(char c) { return c == ' '; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Optional sign and digits from `i`; advances past them. Fails without digits
// or when the value does not fit an int.
std::optional<int> LeeEntero(std::string_view s, std::size_t& i) {
  bool negativo = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negativo = s[i] == '-';
    ++i;
  }
  if (i >= s.size() || !EsDigito(s[i])) return std::nullopt;
  long long v = 0;
  for (; i < s.size() && EsDigito(s[i]); ++i) {
    v = v * 10 + (s[i] - '0');
    // Stopping here keeps v * 10 far from the long long limit however many digits follow. One more
    // than INT_MAX is let through because 2147483648 is still valid after a minus sign; without
    // the sign, the range test after the loop refuses it.
    if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negativo) v = -v;
  if (v > INT_MAX || v < INT_MIN) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

RegistroFijo::RegistroFijo(std::size_t longitud) : bytes_(longitud, ' ') {}

RegistroFijo RegistroFijo::DesdeBytes(std::string_view bytes, std::size_t longitud) {
  RegistroFijo r(longitud);
  // Only the bytes that exist are replaced, so the blanks from the constructor remain behind a
  // short text. Both counts stop at `longitud`, so the record keeps its length.
  r.bytes_.replace(0, std::min(bytes.size(), longitud), bytes.substr(0, longitud));
  return r;
}

void RegistroFijo::Limpia() { bytes_.assign(bytes_.size(), ' '); }

// Every Pon method ends here, so this is where fields are cut and padded. A text shorter than the
// field is followed by blanks, which also wipes what the field held before. A column below 1 or a
// width of 0 or less writes nothing.
void RegistroFijo::PonBytes(int columna, int ancho, std::string_view bytes) {
  if (columna < 1 || ancho <= 0) return;
  const auto ini = static_cast<std::size_t>(columna - 1);
  for (std::size_t k = 0; k < static_cast<std::size_t>(ancho); ++k) {
    if (ini + k >= bytes_.size()) return;
    bytes_[ini + k] = k < bytes.size() ? bytes[k] : ' ';
  }
}

void RegistroFijo::PonNumero(int columna, int ancho, long valor) {
  PonBytes(columna, ancho, NumeroRelleno(valor, ancho));
}

void RegistroFijo::PonPrimerCaracter(int columna, long valor) {
  PonBytes(columna, 1, NumeroRelleno(valor, 0));
}

void RegistroFijo::PonAbsoluto(int columna, int ancho, long valor) {
  // Drop the sign of the padded text rather than negate (LONG_MIN has no
  // positive twin).
  std::string texto = NumeroRelleno(valor, ancho);
  // The minus sign is the first character, in front of the padding, so -5 in 3 columns goes from
  // "-005" to "005".
  if (valor < 0) {
    texto.erase(0, 1);
  }
  PonBytes(columna, ancho, texto);
}

void RegistroFijo::PonIndicador(int columna, bool valor) {
  PonBytes(columna, 2, valor ? "-1" : "0 ");
}

// The conversion comes before the cut, so `ancho` counts single-byte characters and the cut cannot
// split a UTF-8 sequence.
void RegistroFijo::PonTexto(int columna, int ancho, std::string_view utf8) {
  PonBytes(columna, ancho, Utf8ACp1252(utf8));
}

// The result has exactly `ancho` bytes for a positive width, even when the field lies outside the
// record. The numeric readers then see blanks and find no number.
std::string RegistroFijo::LeeBytes(int columna, int ancho) const {
  if (ancho <= 0) return {};
  std::string campo(static_cast<std::size_t>(ancho), ' ');
  if (columna < 1) return campo;
  const auto ini = static_cast<std::size_t>(columna - 1);
  for (std::size_t k = 0; k < campo.size() && ini + k < bytes_.size(); ++k)
    campo[k] = bytes_[ini + k];
  return campo;
}

// Blanks may surround the number but not split it: " -5 " gives -5, while "1 2" and "- 5" give
// nothing. A number outside the int range also counts as none.
std::optional<int> RegistroFijo::LeeNumero(int columna, int ancho) const {
  const std::string campo = LeeBytes(columna, ancho);
  std::size_t i = 0;
  while (i < campo.size() && EsBlanco(campo[i])) ++i;
  const auto valor = LeeEntero(campo, i);
  if (!valor) return std::nullopt;
  while (i < campo.size() && EsBlanco(campo[i])) ++i;
  if (i != campo.size()) return std::nullopt;
  return valor;
}

bool RegistroFijo::LeeNumeroSiHay(int columna, int ancho, std::int16_t& variable) const {
  const auto valor = LeeNumero(columna, ancho);
  // The range is tested before the narrowing cast, so "40000" leaves the variable as it was
  // instead of wrapping to a negative value.
  if (!valor || *valor < INT16_MIN || *valor > INT16_MAX) return false;
  variable = static_cast<std::int16_t>(*valor);
  return true;
}

bool RegistroFijo::LeeNumeroSiHay(int columna, int ancho, int& variable) const {
  const auto valor = LeeNumero(columna, ancho);
  if (!valor) return false;
  variable = *valor;
  return true;
}

// Unlike LeeNumero, it does not check what follows the digits: "3AB" gives 3 here and nothing
// there. Digits too large for an int give 0.
int RegistroFijo::LeeNumeroInicial(int columna, int ancho) const {
  const std::string campo = LeeBytes(columna, ancho);
  std::size_t i = 0;
  while (i < campo.size() && EsBlanco(campo[i])) ++i;
  return LeeEntero(campo, i).value_or(0);
}

int RegistroFijo::LeeNumeroOCero(int columna, int ancho) const {
  return LeeNumero(columna, ancho).value_or(0);
}

bool RegistroFijo::LeeIndicadorSiHay(int columna, bool& variable) const {
  // The blank in "0 " is skipped as a trailing blank, so both forms written by PonIndicador read
  // back.
  const auto valor = LeeNumero(columna, 2);
  if (!valor) return false;
  variable = *valor != 0;
  return true;
}

std::string RegistroFijo::LeeTexto(int columna, int ancho) const {
  return Cp1252AUtf8(LeeBytes(columna, ancho));
}

std::string RegistroFijo::LeeTextoRecortado(int columna, int ancho) const {
  return Cp1252AUtf8(RecortaBlancos(LeeBytes(columna, ancho)));
}

}  // namespace tarvelo
