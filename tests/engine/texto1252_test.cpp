// Windows-1252 at the file boundary and the title case of names.
#include "engine/texto1252.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Starts from every byte value, the zero byte included, so both conversions have to work by length
// and not stop at a terminator. The counter is an int because it must reach 256 to end the loop.
TEST(Texto1252, EveryByteSurvivesARoundTrip) {
  std::string todos;
  for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
  const std::string utf8 = Cp1252AUtf8(todos);
  EXPECT_EQ(Utf8ACp1252(utf8), todos);
}

// Each row is checked in both directions. In the second row the literal is split after F1, since
// the "a" that follows is a hex digit and would be read as part of the escape.
TEST(Texto1252, ConversionTable) {
  const struct {
    const char* cp1252;
    const char* utf8;
  } casos[] = {
      {"Jugador1", "Jugador1"},
      {"\xF1" "and\xFA", "ñandú"},
      {"\xD1\xC1\xC9\xCD\xD3\xDA\xDC", "ÑÁÉÍÓÚÜ"},
      {"\x80", "€"},
      {"\x8A\x9A\x8C\x9C\x8E\x9E\x9F", "ŠšŒœŽžŸ"},
      {"\x93\x94\x96\x97\x85", "“”–—…"},
      {"\xBF\xA1\xAA\xBA", "¿¡ªº"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Cp1252AUtf8(c.cp1252), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ACp1252(c.utf8), c.cp1252) << c.utf8;
  }
}

// A well-formed character gives one question mark however many bytes it has, while malformed input
// gives one per rejected byte, so ED A0 80 becomes three. After a bad continuation the next byte
// is read afresh, which keeps the "(".
TEST(Texto1252, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  const struct {
    std::string utf8;
    const char* cp1252;
  } casos[] = {
      {"a\u0394b", "a?b"},                 // Greek delta
      {"\xF0\x9F\x98\x80!", "?!"},         // emoji, 4 bytes, one character
      {"x\xC3", "x?"},                     // truncated sequence
      {"\xC3(", "?("},                     // bad continuation
      {"\xC0\xAF", "??"},                  // overlong encoding
      {"\xED\xA0\x80", "???"},             // surrogate
      {"\xFF", "?"},
  };
  for (const auto& c : casos) EXPECT_EQ(Utf8ACp1252(c.utf8), std::string(c.cp1252)) << c.utf8;
  // The length is passed because construction from a plain literal would stop at the zero byte.
  EXPECT_EQ(Utf8ACp1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Texto1252, TitleCaseOfNames) {
  const struct {
    const char* entrada;
    const char* salida;
  } casos[] = {
      {"ñandú pérez", "Ñandú Pérez"},
      {"jUAN pEREZ", "Juan Perez"},
      {"ÁLVARO", "Álvaro"},
      {"  ana  maría ", "  Ana  María "},  // trimming is separate
      {"o'neil-ruiz", "O'neil-ruiz"},      // only a blank starts a word
      {"šárka œuvre ÿves", "Šárka Œuvre Ÿves"},
      {"9pepe", "9pepe"},
      {"", ""},
      {"é", "É"},
  };
  for (const auto& c : casos) EXPECT_EQ(NombreTitulado(c.entrada), c.salida) << c.entrada;
}

TEST(Texto1252, TrimsOnlyBlanks) {
  EXPECT_EQ(RecortaBlancos("  Pepe Luis  "), "Pepe Luis");
  EXPECT_EQ(RecortaBlancos("         "), "");
  // A tab is not a blank, so it ends the trimming on the left while the final blank still goes.
  EXPECT_EQ(RecortaBlancos("\tPepe "), "\tPepe");
}

TEST(Texto1252, PositionsCountCharactersNotBytes) {
  const std::string t = "Análisis\r\nÑ";  // 11 characters, 13 bytes
  EXPECT_EQ(CaracteresTexto(t), 11);
  EXPECT_EQ(ByteDeCaracter(t, 1), 0u);
  EXPECT_EQ(ByteDeCaracter(t, 4), 4u);    // "l" after the two-byte "á"
  EXPECT_EQ(ByteDeCaracter(t, 11), 11u);  // "Ñ" after the CR LF
  // Positions start at 1. One past the last character gives the size of the text, and 0 gives the
  // first byte, the same as position 1.
  EXPECT_EQ(ByteDeCaracter(t, 12), t.size());
  EXPECT_EQ(ByteDeCaracter(t, 0), 0u);
}

}  // namespace
}  // namespace tarvelo
