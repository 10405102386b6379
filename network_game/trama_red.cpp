// The framing of the bytes of one connection.
#include "network_game/trama_red.h"

#include <cctype>

namespace tarvelo {

namespace {

constexpr std::size_t LargoCabecera = 7;  // prefix and code
constexpr std::size_t MuestraDescarte = 40;

char Mayuscula(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// Whether the bytes may still be the start of the prefix.
bool EmpiezaConPrefijo(std::string_view b) {
  const std::size_t n = b.size() < PrefijoRed.size() ? b.size() : PrefijoRed.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Mayuscula(b[i]) != PrefijoRed[i]) return false;
  return true;
}

// Where the next prefix starts from `desde` on, or the bytes at the end that
// may still become one; the end when there is neither.
std::size_t SiguientePrefijo(std::string_view b, std::size_t desde) {
  for (std::size_t i = desde; i < b.size(); ++i)
    if (EmpiezaConPrefijo(b.substr(i))) return i;
  return b.size();
}

std::string Muestra(std::string_view b) {
  const std::string texto = TextoRecibidoRed(b.substr(0, MuestraDescarte));
  return b.size() > MuestraDescarte ? texto + "..." : texto;
}

}  // namespace

std::vector<std::string> TramaRed::Agrega(std::int16_t rol, std::string_view bytes,
                                          std::vector<std::string>& descartes) {
  std::vector<std::string> mensajes;
  retenido_.append(bytes);
  // Read from `inicio` on and cut once at the end: a read of many messages
  // costs the same for each.
  std::size_t inicio = 0;
  // Bytes are being discarded since the last message taken (told once).
  bool descartando = false;
  const auto descarta = [&](std::size_t desde, std::string linea) {
    if (!descartando) descartes.push_back(std::move(linea));
    descartando = true;
    inicio = SiguientePrefijo(retenido_, desde);
  };
  for (;;) {
    inicio = retenido_.find_first_not_of(' ', inicio);
    if (inicio == std::string::npos) inicio = retenido_.size();
    const std::string_view resto = std::string_view(retenido_).substr(inicio);
    if (resto.empty()) break;
    if (!EmpiezaConPrefijo(resto)) {
      descarta(inicio + 1, "Datos sin el prefijo " + std::string(PrefijoRed) + ", descartados: " + Muestra(resto));
      continue;
    }
    if (resto.size() < LargoCabecera) break;
    const std::string codigo(resto.substr(PrefijoRed.size(), 2));
    const int largo = LargoDatoRed(rol, codigo);
    if (largo < 0) {
      descarta(inicio + PrefijoRed.size(), "Mensaje de código " + TextoRecibidoRed(codigo) +
                                               " no admitido aquí, descartado: " + Muestra(resto));
      continue;
    }
    const std::size_t total = LargoCabecera + static_cast<std::size_t>(largo);
    if (resto.size() < total) break;
    mensajes.push_back(std::string(PrefijoRed) + codigo +
                       std::string(resto.substr(LargoCabecera, total - LargoCabecera)));
    inicio += total;
    descartando = false;
  }
  retenido_.erase(0, inicio);
  return mensajes;
}

}  // namespace tarvelo
