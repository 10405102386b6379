// The scrambler of short texts stored in plain files (remembered room account,
// room records). It keeps casual readers out; it is not encryption.
#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// The key every installation shares, so that one installation reads what another wrote.
inline constexpr std::string_view ClaveCodificacion = "50718293046172839405";

// Works on the single-byte (Windows-1252) form and returns bytes of the same
// length: keep the result as bytes up to the file, since it may hold NUL and codes
// that Windows-1252 leaves undefined. modo 1 scrambles, any other mode restores.
// Codes wrap modulo 256, so every byte value restores. A key that is not 20
// digits falls back to ClaveCodificacion.
std::string CodificaTexto(std::string_view texto, int modo, std::string_view clave = ClaveCodificacion);

}  // namespace tarvelo
