// Listing the data folder by extension, as the system's file list does: regular files
// only, the extension compared without regard to letter case, sorted by name.
#include "archive/archivos_datos.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace tarvelo {

std::vector<std::string> ArchivosDeCarpeta(const std::string& carpeta, std::string_view extension) {
  namespace fs = std::filesystem;
  auto minusculas = [](std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  const std::string buscada = minusculas(std::string(extension));
  std::vector<std::string> nombres;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(carpeta), ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ef;
    if (!it->is_regular_file(ef)) continue;
    const std::string nombre = it->path().filename().string();
    if (nombre.size() <= buscada.size()) continue;
    if (minusculas(nombre.substr(nombre.size() - buscada.size())) == buscada) nombres.push_back(nombre);
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

}  // namespace tarvelo
