// Numeric rules and display patterns.
#include "engine/formato.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace tarvelo {
namespace {

TEST(Formato, RoundingHalvesGoToTheEvenNeighbour) {
  const struct {
    double x;
    int r;
  } casos[] = {{4.5, 4},   {5.5, 6},   {0.5, 0},     {1.5, 2},     {2.5, 2},
               {-0.5, 0},  {-1.5, -2}, {-2.5, -2},   {2.4999, 2},  {2.5001, 3},
               {-2.6, -3}, {7.0, 7},   {32767.5, 32768}, {1e12, INT_MAX},
               {-1e12, INT_MIN}, {std::nan(""), 0}};
  for (const auto& c : casos) EXPECT_EQ(RedondeaEntero(c.x), c.r) << c.x;
}

// The fraction is dropped, so -7/2 is -3 and not -4. A zero divisor gives 0, and LONG_MIN / -1,
// whose true quotient does not fit a long, gives LONG_MAX.
TEST(Formato, DivisionTruncatesTowardZero) {
  const struct {
    long a, b, q;
  } casos[] = {{7, 2, 3},   {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {42, 5, 8},
               {(47 - 7) , 2, 20}, {1, 2, 0}, {-1, 2, 0}, {5, 0, 0},
               {LONG_MIN, -1, LONG_MAX}};
  for (const auto& c : casos) EXPECT_EQ(DivideEntero(c.a, c.b), c.q) << c.a << "/" << c.b;
  // Real operands are rounded to integers (halves to even) before dividing.
  EXPECT_EQ(DivideEnteroReales(7.5, 2.0), 4);
  EXPECT_EQ(DivideEnteroReales(6.5, 2.0), 3);
  // 2.5 goes to 2 first, then -9/2 truncates to -4; dividing the unrounded values would give -3.
  EXPECT_EQ(DivideEnteroReales(-9.0, 2.5), -4);
  EXPECT_EQ(DivideEnteroReales(3.0, 0.4), 0);  // 0.4 rounds to a zero divisor
}

// A 0 forces a digit, a # shows one only if needed, and surplus integer digits are kept. Exact
// halves move away from zero here, unlike in RedondeaEntero: 10.125 gives 10,13. A value that
// rounds to zero loses its minus sign.
TEST(Formato, NumberPatterns) {
  const struct {
    double valor;
    const char* patron;
    const char* texto;
  } casos[] = {
      {5, "0", "5"},          {5, "00", "05"},         {5, "000", "005"},
      {5, "0000", "0005"},    {1234, "00", "1234"},    {-5, "000", "-005"},
      {0, "##0", "0"},        {7, "##0", "7"},         {250, "##0", "250"},
      {1000, "##0", "1000"},  {-12, "##0", "-12"},     {0, "#", ""},
      {3, "#", "3"},          {7, "#0", "7"},          {0, "#0", "0"},
      {3.5, "##0.00", "3,50"}, {0, "##0.00", "0,00"}, {10.125, "##0.00", "10,13"},
      {2.675, "##0.00", "2,67"},  // 2.675 is stored just below the half
      {-0.004, "##0.00", "0,00"}, {-1.5, "##0.00", "-1,50"},
      {4.25, "#0.0", "4,3"},  {33.0 / 8, "#0.0", "4,1"}, {0, "#0.0", "0,0"},
      {4.6, "0", "5"},        {12.34, "##0.##", "12,34"}, {12.0, "##0.##", "12"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormateaNumero(c.valor, c.patron), c.texto) << c.valor << " " << c.patron;
  EXPECT_EQ(FormateaNumero(3.5, "##0.00", '.'), "3.50");
}

// @ pads with a blank and & with nothing, filling from the right unless the pattern starts with !.
// Longer text is kept whole.
TEST(Formato, TextPatternsAndMessageNumbers) {
  const struct {
    const char* texto;
    const char* patron;
    const char* resultado;
  } casos[] = {{"5", "@@@", "  5"},     {"125", "@@@", "125"},   {"1250", "@@@", "1250"},
               {"", "@@@", "   "},      {"ñ", "@@@", "  ñ"},     {"Ana", "!@@@@@", "Ana  "},
               {"7", "&@", "7"},       {"", "&@", " "},       {"07", "&&@", "07"}};
  for (const auto& c : casos)
    EXPECT_EQ(FormateaTexto(c.texto, c.patron), c.resultado) << c.texto << " " << c.patron;

  // A blank stands where the minus sign would go.
  EXPECT_EQ(NumeroEnMensaje(15), " 15");
  EXPECT_EQ(NumeroEnMensaje(0), " 0");
  EXPECT_EQ(NumeroEnMensaje(-3), "-3");
  EXPECT_EQ("Puntos :" + NumeroEnMensaje(40), "Puntos : 40");
}

}  // namespace
}  // namespace tarvelo
