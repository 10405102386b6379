// Shifts each byte by a digit of the key, the first byte by its second digit.
#include "window_kit/codifica_texto.h"

#include <algorithm>
#include <cstdint>

namespace tarvelo {

namespace {

bool ClaveValida(std::string_view clave) {
  return clave.size() == 20 && std::all_of(clave.begin(), clave.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string CodificaTexto(std::string_view texto, int modo, std::string_view clave) {
  if (!ClaveValida(clave)) clave = ClaveCodificacion;
  const int sentido = modo == 1 ? 1 : -1;
  std::string salida(texto.size(), '\0');
  for (std::size_t i = 1; i <= texto.size(); ++i) {
    const int k = clave[i % 20] - '0';
    salida[i - 1] = char(std::uint8_t(std::uint8_t(texto[i - 1]) + sentido * k));
  }
  return salida;
}

}  // namespace tarvelo
