/*
 * Pins down a digit-key text cipher: mode 1 adds a key digit to each byte, the other modes tried
 * subtract it, and each test compares hand-worked results or round trips.
 */
#include "window_kit/codifica_texto.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

TEST(CodificaTexto, LiteralCaseWorkedByHand) {
  // Positions 1..4 take the key's digits 2..5: 0, 7, 1, 8.
  EXPECT_EQ(CodificaTexto("Hola", 1), "Hvmi");
  EXPECT_EQ(CodificaTexto("Hvmi", 2), "Hola");
  // Position 20 takes the first digit (5), position 21 the second (0) again.
  const std::string a20(21, 'a');
  const std::string c = CodificaTexto(a20, 1);
  EXPECT_EQ(c[19], 'f');
  EXPECT_EQ(c[20], 'a');
  EXPECT_EQ(c[0], 'a');
}

TEST(CodificaTexto, EveryByteValueRoundTripsAtEveryKeyPosition) {
  for (int desplazamiento = 0; desplazamiento < 20; ++desplazamiento) {
    // The prefix shifts the run of 256 values one place per pass, so after twenty passes each
    // value has met each key digit.
    std::string todos(std::size_t(desplazamiento), 'x');
    for (int b = 0; b < 256; ++b) todos.push_back(char(b));
    const std::string cifrado = CodificaTexto(todos, 1);
    ASSERT_EQ(cifrado.size(), todos.size());
    EXPECT_EQ(CodificaTexto(cifrado, -1), todos) << desplazamiento;
    // Decoding first must also be undone, since plain text can hold any byte.
    EXPECT_EQ(CodificaTexto(CodificaTexto(todos, 0), 1), todos) << desplazamiento;
  }
}

TEST(CodificaTexto, CodesWrapModulo256AndKeepNul) {
  // Position 2 adds 7: 255 + 7 = 262, which wraps to 6. The explicit lengths keep a NUL inside the
  // string.
  EXPECT_EQ(CodificaTexto(std::string("a\xFF", 2), 1), std::string("a\x06", 2));
  EXPECT_EQ(CodificaTexto(std::string("a\0", 2), 1), std::string("a\x07", 2));
  EXPECT_EQ(CodificaTexto(std::string("a\x03", 2), 2), std::string("a\xFC", 2));
  EXPECT_EQ(CodificaTexto(std::string("\x07\x07", 2), 2), std::string("\x07\0", 2));
}

TEST(CodificaTexto, EmptyTextModesAndKey) {
  EXPECT_EQ(CodificaTexto("", 1), "");
  EXPECT_EQ(CodificaTexto("", 2), "");
  for (int modo : {0, 2, -1, 7}) EXPECT_EQ(CodificaTexto("Hvmi", modo), "Hola") << modo;
  EXPECT_EQ(CodificaTexto("Hola", 1, "11111111111111111111"), "Ipmb");
  EXPECT_EQ(CodificaTexto("Hola", 1, "123"), "Hvmi");  // not a 20-digit key: the shared one
}

}  // namespace
}  // namespace tarvelo
