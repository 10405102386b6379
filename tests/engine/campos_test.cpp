// Fixed-column codec: writing forms, cutting, the three reading rules, and
// bounds safety.
#include "engine/campos.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvelo {
namespace {

struct CasoNumero {
  long valor;
  int ancho;
  const char* texto;
};

// The digits are filled to the field width before the sign goes in front, and the result is cut at
// the right. So -5 in three columns becomes -005 and is kept as -00, and 1000 is kept as 100.
TEST(Campos, NumbersArePaddedThenCutToTheLeft) {
  const CasoNumero casos[] = {
      {5, 3, "005"},    {100, 3, "100"},  {1000, 3, "100"}, {-5, 3, "-00"},
      {-5, 1, "-"},     {-12, 4, "-001"}, {7, 1, "7"},      {0, 2, "00"},
      {42, 2, "42"},    {123, 2, "12"},   {-1, 2, "-0"},    {9999, 4, "9999"},
  };
  for (const auto& c : casos) {
    // The field starts at column 3 of 10, so the expected text also shows that the columns on both
    // sides stay blank.
    RegistroFijo r(10);
    r.PonNumero(3, c.ancho, c.valor);
    EXPECT_EQ(r.Bytes(), "  " + std::string(c.texto) + std::string(8 - c.ancho, ' '))
        << c.valor << " in " << c.ancho;
  }
}

TEST(Campos, FirstCharacterAbsoluteAndFlagForms) {
  RegistroFijo r(16);
  // Keeps just the first character of the number's text: 12 leaves 1, and -3 leaves the minus
  // sign.
  r.PonPrimerCaracter(1, 12);
  r.PonPrimerCaracter(2, -3);
  r.PonPrimerCaracter(3, 4);
  // The sign is dropped before filling, so -50 becomes 0050.
  r.PonAbsoluto(4, 4, -50);
  r.PonAbsoluto(8, 4, 320);
  r.PonIndicador(12, true);
  r.PonIndicador(14, false);
  EXPECT_EQ(r.Bytes(), "1-400500320-10  ");
  EXPECT_EQ(r.Longitud(), 16u);
  EXPECT_EQ(r.Bytes().back(), ' ');
}

TEST(Campos, TextsArePaddedCutAndCountSingleBytes) {
  RegistroFijo r(12);
  r.PonTexto(1, 9, "Ñandú");             // 5 bytes on disk, not 7
  r.PonTexto(10, 3, "Pérez");            // cut to three characters
  EXPECT_EQ(r.Bytes(), "\xD1" "and\xFA    P\xE9r");
  // LeeTexto keeps the blanks that fill the field, while LeeTextoRecortado drops them.
  EXPECT_EQ(r.LeeTexto(1, 9), "Ñandú    ");
  EXPECT_EQ(r.LeeTextoRecortado(1, 9), "Ñandú");
  EXPECT_EQ(r.LeeTexto(10, 3), "Pér");
}

TEST(Campos, RoundTripOfEveryWritingForm) {
  RegistroFijo r;  // the game file's length
  ASSERT_EQ(r.Longitud(), 3730u);
  r.PonNumero(1, 3, 250);
  r.PonNumero(4, 1, 9);
  // Filled to -0037 and cut to -003, which is why -3 is read back below.
  r.PonNumero(5, 4, -37);
  r.PonIndicador(9, true);
  r.PonIndicador(11, false);
  r.PonTexto(13, 30, "  Título de prueba");
  // Ends exactly at column 3730, the last of the record.
  r.PonNumero(3729, 2, 28);

  std::int16_t n = 0;
  EXPECT_TRUE(r.LeeNumeroSiHay(1, 3, n));
  EXPECT_EQ(n, 250);
  EXPECT_EQ(r.LeeNumeroOCero(4, 1), 9);
  EXPECT_EQ(r.LeeNumero(5, 4), -3);  // the sign took a digit's place
  // Starts as the opposite of what the first read must give, and the second read has to turn it
  // back, so both reads prove that they assign.
  bool f = false;
  EXPECT_TRUE(r.LeeIndicadorSiHay(9, f));
  EXPECT_TRUE(f);
  EXPECT_TRUE(r.LeeIndicadorSiHay(11, f));
  EXPECT_FALSE(f);
  EXPECT_EQ(r.LeeTexto(13, 30), "  Título de prueba            ");
  EXPECT_EQ(r.LeeNumeroOCero(3729, 2), 28);
  // Untouched columns stay blank.
  EXPECT_EQ(r.LeeBytes(43, 3686), std::string(3686, ' '));
}

struct CasoLectura {
  const char* campo;
  std::optional<int> numero;  // whole-field rule
  int inicial;                // seat rule
};

// The whole-field rule allows blanks around one number and nothing else, so "5x " and "1 2" give
// none. The seat rule takes the number at the start and ignores the rest, giving 5 and 1, or 0
// when there is none. A tab does not count as a blank.
TEST(Campos, ThreeReadingRules) {
  const CasoLectura casos[] = {
      {"050", 50, 50},   {" 7 ", 7, 7},      {"   ", std::nullopt, 0},
      {"5x ", std::nullopt, 5}, {"x5 ", std::nullopt, 0}, {"-1 ", -1, -1},
      {"-  ", std::nullopt, 0}, {"+3 ", 3, 3},  {"1 2", std::nullopt, 1},
      {"--1", std::nullopt, 0}, {"\t1 ", std::nullopt, 0},
  };
  for (const auto& c : casos) {
    const auto r = RegistroFijo::DesdeBytes(c.campo, 3);
    EXPECT_EQ(r.LeeNumero(1, 3), c.numero) << '"' << c.campo << '"';
    EXPECT_EQ(r.LeeNumeroInicial(1, 3), c.inicial) << '"' << c.campo << '"';
    EXPECT_EQ(r.LeeNumeroOCero(1, 3), c.numero.value_or(0)) << '"' << c.campo << '"';
    // 77 appears in no case, so finding it afterwards means that nothing was assigned.
    std::int16_t v = 77;
    EXPECT_EQ(r.LeeNumeroSiHay(1, 3, v), c.numero.has_value());
    EXPECT_EQ(v, c.numero.value_or(77)) << "unchanged when no number";
  }
}

TEST(Campos, FlagsReadAnyNumberAndKeepTheirValueOnGarbage) {
  // Any number other than 0 reads as true, so 5 does too. The blank field runs from both starting
  // values to show that it keeps either one.
  const struct {
    const char* campo;
    bool antes, despues;
  } casos[] = {{"-1", false, true}, {"0 ", true, false}, {" 0", true, false},
               {"5 ", false, true}, {"  ", true, true},  {"  ", false, false},
               {"x1", true, true},  {"-x", false, false}};
  for (const auto& c : casos) {
    bool f = c.antes;
    RegistroFijo::DesdeBytes(c.campo, 2).LeeIndicadorSiHay(1, f);
    EXPECT_EQ(f, c.despues) << '"' << c.campo << '"';
  }
}

TEST(Campos, NumbersTooLargeForTheVariableLeaveItUnchanged) {
  // 99999 is above the 32767 limit of a 16-bit variable but fits an int; the eleven nines at
  // column 7 fit neither.
  const auto r = RegistroFijo::DesdeBytes("99999 99999999999", 17);
  std::int16_t corto = 3;
  EXPECT_FALSE(r.LeeNumeroSiHay(1, 5, corto));
  EXPECT_EQ(corto, 3);
  int largo = 4;
  EXPECT_TRUE(r.LeeNumeroSiHay(1, 5, largo));
  EXPECT_EQ(largo, 99999);
  EXPECT_FALSE(r.LeeNumeroSiHay(7, 11, largo));
  EXPECT_EQ(largo, 99999);
  // This rule has no way to report failure, so a number that is too large gives 0.
  EXPECT_EQ(r.LeeNumeroInicial(7, 11), 0);
}

TEST(Campos, ShortInputIsCompletedWithBlanksAndLongInputCut) {
  const auto corto = RegistroFijo::DesdeBytes("12", 5);
  EXPECT_EQ(corto.Bytes(), "12   ");
  const auto largo = RegistroFijo::DesdeBytes("1234567", 5);
  EXPECT_EQ(largo.Bytes(), "12345");
}

TEST(Campos, FieldsOutsideTheRecordAreCutOrReadAsBlanks) {
  RegistroFijo r(4);
  r.PonNumero(3, 4, 1234);  // only "12" fits
  r.PonTexto(0, 3, "abc");  // no column 0: ignored
  r.PonTexto(9, 3, "abc");
  // A negative width writes nothing.
  r.PonNumero(1, -2, 5);
  EXPECT_EQ(r.Bytes(), "  12");
  EXPECT_EQ(r.LeeBytes(3, 4), "12  ");
  // Columns before the record read as blanks, just like those after it, so the result has the
  // width asked for.
  EXPECT_EQ(r.LeeBytes(-5, 3), "   ");
  EXPECT_EQ(r.LeeNumero(3, 4), 12);
  EXPECT_EQ(r.LeeNumero(50, 2), std::nullopt);
  EXPECT_EQ(r.LeeTexto(3, 0), "");
}

TEST(Campos, RandomBytesNeverBreakTheReaders) {
  // The constant seed makes a failing run repeat with the same bytes.
  std::mt19937 gen(20261212);
  std::uniform_int_distribution<int> byte(0, 255), col(-3, 40), ancho(-1, 12);
  for (int vez = 0; vez < 2000; ++vez) {
    // Lengths run from 0 to 39, so the 32-column record is at times completed with blanks and at
    // times cut.
    std::string bytes(static_cast<std::size_t>(byte(gen) % 40), ' ');
    for (char& b : bytes) b = static_cast<char>(byte(gen));
    const auto r = RegistroFijo::DesdeBytes(bytes, 32);
    // Columns from -3 to 40 and widths from -1 to 12 give fields that start before the record,
    // cross its end or have no width.
    const int c = col(gen), a = ancho(gen);
    std::int16_t v = 0;
    bool f = false;
    r.LeeNumeroSiHay(c, a, v);
    r.LeeIndicadorSiHay(c, f);
    (void)r.LeeNumeroInicial(c, a);
    (void)r.LeeNumeroOCero(c, a);
    // Just the width decides whether the text is empty; a field fully outside the record still
    // gives blanks.
    EXPECT_EQ(r.LeeTexto(c, a).empty(), a <= 0);
    EXPECT_EQ(r.Longitud(), 32u);
  }
}

}  // namespace
}  // namespace tarvelo
