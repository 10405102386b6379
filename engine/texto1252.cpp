// Windows-1252 <-> UTF-8 conversion and the case rules of player names.
#include "engine/texto1252.h"

#include <array>
#include <cstdint>

namespace tarvelo {
namespace {

// Code points of bytes 0x80..0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lies above 0x10FFFF, the highest value LeePunto accepts, so no decoded character can be mistaken
// for it.
constexpr char32_t kInvalido = 0xFFFFFFFF;

// Only 0x80..0x9F needs the table: 0x80 gives kAlto[0], 0x20AC, while 0xF1 is already its own code
// point.
char32_t PuntoDeByte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kAlto[b - 0x80];
  return b;
}

// The byte of a code point, or -1 when the code page has none.
int ByteDePunto(char32_t p) {
  // Points 0x80..0x9F are left out on purpose: just the five that the table maps to themselves
  // have a byte, and the search below finds them.
  if (p < 0x80 || (p >= 0xA0 && p <= 0xFF)) return static_cast<int>(p);
  for (std::size_t i = 0; i < kAlto.size(); ++i)
    if (kAlto[i] == p) return static_cast<int>(0x80 + i);
  return -1;
}

void AgregaUtf8(std::string& s, char32_t p) {
  if (p < 0x80) {
    s += static_cast<char>(p);
  } else if (p < 0x800) {
    s += static_cast<char>(0xC0 | (p >> 6));
    s += static_cast<char>(0x80 | (p & 0x3F));
  } else if (p < 0x10000) {
    // 0x20AC splits into 0x2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    s += static_cast<char>(0xE0 | (p >> 12));
    s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (p & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (p >> 18));
    s += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (p & 0x3F));
  }
}

// Decodes the character at `i` and advances past it; a malformed sequence
// yields kInvalido and advances one byte.
char32_t LeePunto(std::string_view s, std::size_t& i) {
  // The caller guarantees i < s.size(); nothing here tests it.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t p = 0;
  // Smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to 0,
  // below 0x80, and is refused.
  char32_t minimo = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, p = b0 & 0x1F, minimo = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, p = b0 & 0x0F, minimo = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, p = b0 & 0x07, minimo = 0x10000;
  } else {
    ++i;
    return kInvalido;
  }
  // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
  // stops here before the loop reads past it.
  if (i + extra >= s.size()) {
    ++i;
    return kInvalido;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Skipping just the lead byte lets the byte that broke the sequence be read on its own: C3
      // 41 gives kInvalido and then "A".
      ++i;
      return kInvalido;
    }
    p = (p << 6) | (b & 0x3F);
  }
  if (p < minimo || p > 0x10FFFF || (p >= 0xD800 && p <= 0xDFFF)) {
    ++i;
    return kInvalido;
  }
  i += extra + 1;
  return p;
}

char32_t Mayuscula(char32_t p) {
  if (p >= U'a' && p <= U'z') return p - 0x20;
  // 0xF7 is the division sign, not a letter. 0xDF, the sharp s, lies below the range and stays as
  // it is.
  if (p >= 0xE0 && p <= 0xFE && p != 0xF7) return p - 0x20;
  switch (p) {
    // Subtracting 0x20 would give 0xDF, another letter; the capital of 0xFF lies outside Latin-1.
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return p;
  }
}

char32_t Minuscula(char32_t p) {
  if (p >= U'A' && p <= U'Z') return p + 0x20;
  // Mirror of Mayuscula: 0xD7 is the multiplication sign, and the range stops before 0xDF, which
  // has no capital here.
  if (p >= 0xC0 && p <= 0xDE && p != 0xD7) return p + 0x20;
  switch (p) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return p;
  }
}

}  // namespace

std::string Cp1252AUtf8(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) AgregaUtf8(s, PuntoDeByte(static_cast<unsigned char>(c)));
  return s;
}

std::string Utf8ACp1252(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t p = LeePunto(utf8, i);
    const int b = p == kInvalido ? -1 : ByteDePunto(p);
    // One "?" for each byte LeePunto skips and for each character without a byte, so a cut-off E2
    // 82 gives two.
    s += b < 0 ? '?' : static_cast<char>(b);
  }
  return s;
}

std::string RecortaBlancos(std::string_view texto) {
  const auto ini = texto.find_first_not_of(' ');
  // Empty or all spaces; going on with npos as the start would make substr throw.
  if (ini == std::string_view::npos) return {};
  const auto fin = texto.find_last_not_of(' ');
  return std::string(texto.substr(ini, fin - ini + 1));
}

std::string NombreTitulado(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  bool inicio = true;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t desde = i;
    const char32_t p = LeePunto(utf8, i);
    if (p == kInvalido) {
      s.append(utf8.substr(desde, i - desde));  // left as it came
      // A malformed byte counts as part of a word, so the letter after it goes to lower case.
      inicio = false;
      continue;
    }
    AgregaUtf8(s, inicio ? Mayuscula(p) : Minuscula(p));
    // Only a space opens a new word: "ana-maría" becomes "Ana-maría".
    inicio = p == U' ';
  }
  return s;
}

long CaracteresTexto(std::string_view utf8) {
    long n = 0;
    for (unsigned char ch : utf8) {
        // Continuation bytes (10xxxxxx) are not counted, so "ñu", three bytes long, has two
        // characters.
        if ((ch & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::size_t ByteDeCaracter(std::string_view utf8, long posicion) {
    if (posicion < 1) return 0;
    long n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The && raises n only on bytes that start a character: in "ñu", position 2 is byte 2.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && ++n == posicion) return i;
    }
    return utf8.size();
}

}  // namespace tarvelo
