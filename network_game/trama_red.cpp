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
  for (;;) {
    const std::size_t inicio = retenido_.find_first_not_of(' ');
    retenido_.erase(0, inicio == std::string::npos ? retenido_.size() : inicio);
    if (retenido_.empty()) break;
    if (!EmpiezaConPrefijo(retenido_)) {
      descartes.push_back("Datos sin el prefijo " + std::string(PrefijoRed) + ", descartados: " + Muestra(retenido_));
      retenido_.clear();
      break;
    }
    if (retenido_.size() < LargoCabecera) break;
    const std::string codigo = retenido_.substr(PrefijoRed.size(), 2);
    const int largo = LargoDatoRed(rol, codigo);
    if (largo < 0) {
      descartes.push_back("Mensaje de código " + Cp1252AUtf8(codigo) + " no admitido aquí, descartado: " +
                          Muestra(retenido_));
      retenido_.clear();
      break;
    }
    const std::size_t total = LargoCabecera + static_cast<std::size_t>(largo);
    if (retenido_.size() < total) break;
    mensajes.push_back(std::string(PrefijoRed) + codigo + retenido_.substr(LargoCabecera, total - LargoCabecera));
    retenido_.erase(0, total);
  }
  return mensajes;
}

}  // namespace tarvelo
