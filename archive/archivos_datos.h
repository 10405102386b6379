// The files of the data folder that the archive lists: game files for the history
// window, import files for the start-up import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The names (without folder) of the regular files of `carpeta` whose extension is
// `extension` (".ddt", ".dim"; letter case aside), in ascending order of name.
std::vector<std::string> ArchivosDeCarpeta(const std::string& carpeta, std::string_view extension);

}  // namespace tarvelo
