// The message lengths by role, and the framing of the bytes of one connection.
#include "network_game/trama_red.h"

#include "engine/texto1252.h"

#include <cctype>

namespace tarvelo {

namespace {

constexpr std::size_t LargoCabecera = 7;  // prefix and code
constexpr std::size_t MuestraDescarte = 40;

char Mayuscula(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// Whether the held bytes may still be the start of the prefix.
bool EmpiezaConPrefijo(std::string_view b) {
  const std::size_t n = b.size() < PrefijoRed.size() ? b.size() : PrefijoRed.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Mayuscula(b[i]) != PrefijoRed[i]) return false;
  return true;
}

std::string Muestra(std::string_view b) {
  const std::string texto = Cp1252AUtf8(b.substr(0, MuestraDescarte));
  return b.size() > MuestraDescarte ? texto + "..." : texto;
}

}  // namespace

int LargoDatoRed(std::int16_t rol, std::string_view codigo) {
  if (rol == 2) {
    if (codigo == "01" || codigo == "02" || codigo == "05") return 1;
    if (codigo == "06") return 5;
    if (codigo == "08") return 0;
    if (codigo == "11" || codigo == "12") return 3730;
    if (codigo == "20") return 214;
  } else if (rol == 1) {
    if (codigo == "04") return 17;
    if (codigo == "05") return 1;
    if (codigo == "06") return 5;
    if (codigo == "20") return 214;
  }
  return -1;
}

std::vector<std::string> TramaRed::Agrega(std::int16_t rol, std::string_view bytes,
                                          std::vector<std::string>& descartes) {
  std::vector<std::string> mensajes;
  retenido_.append(bytes);
  // Read from `inicio` on and cut once at the end: a read of many messages
  // costs the same for each.
  std::size_t inicio = 0;
  for (;;) {
    inicio = retenido_.find_first_not_of(' ', inicio);
    if (inicio == std::string::npos) inicio = retenido_.size();
    const std::string_view resto = std::string_view(retenido_).substr(inicio);
    if (resto.empty()) break;
    if (!EmpiezaConPrefijo(resto)) {
      descartes.push_back("Datos sin el prefijo " + std::string(PrefijoRed) + ", descartados: " + Muestra(resto));
      inicio = retenido_.size();
      break;
    }
    if (resto.size() < LargoCabecera) break;
    const std::string codigo(resto.substr(PrefijoRed.size(), 2));
    const int largo = LargoDatoRed(rol, codigo);
    if (largo < 0) {
      descartes.push_back("Mensaje de código " + Cp1252AUtf8(codigo) + " no admitido aquí, descartado: " +
                          Muestra(resto));
      inicio = retenido_.size();
      break;
    }
    const std::size_t total = LargoCabecera + static_cast<std::size_t>(largo);
    if (resto.size() < total) break;
    mensajes.push_back(std::string(PrefijoRed) + codigo +
                       std::string(resto.substr(LargoCabecera, total - LargoCabecera)));
    inicio += total;
  }
  retenido_.erase(0, inicio);
  return mensajes;
}

}  // namespace tarvelo
