// Text at the file and socket boundary: stored and exchanged texts are
// single-byte Windows-1252, inside the program they are UTF-8. Also the small
// text rules that must agree with that code page (title case of names).
#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// Single-byte Windows-1252 to UTF-8. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same value, so that every byte survives a round trip.
std::string Cp1252AUtf8(std::string_view bytes);

// UTF-8 to single-byte Windows-1252, one byte per character. A character the
// code page cannot hold, and every malformed UTF-8 sequence, becomes "?".
std::string Utf8ACp1252(std::string_view utf8);

// The text without leading and trailing blanks (spaces only).
std::string RecortaBlancos(std::string_view texto);

// Each letter that starts the text or follows a blank in upper case, every
// other letter in lower case; accented letters of the code page included
// ("ñandú pérez" gives "Ñandú Pérez"). Other characters are left alone.
std::string NombreTitulado(std::string_view utf8);

// Positions into a text shown to the user count characters, as the windows
// do (a CR LF is two), not the bytes of its UTF-8 form.
// Number of characters of a UTF-8 text.
long CaracteresTexto(std::string_view utf8);
// Byte offset where character `posicion` (from 1) starts; the text's size when
// the position is past its end, 0 below 1.
std::size_t ByteDeCaracter(std::string_view utf8, long posicion);

}  // namespace tarvelo
