// Calendar arithmetic of the clock and the draws of the random source.
#include "engine/azar_reloj.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

TEST(Reloj, MinuteArithmeticAcrossCalendarEdges) {
  // The last case adds 525600 minutes, 365 days, and lands on 1 August, a day short of a full
  // year, because 29 February 2012 lies in between. The years 2000 and 2100 cover the century
  // rule: the first is a leap year, the second is not.
  const struct {
    FechaHora desde;
    long minutos;
    FechaHora hasta;
  } casos[] = {
      {{2011, 8, 2, 16, 32}, 3, {2011, 8, 2, 16, 35}},
      {{2011, 8, 2, 23, 59}, 1, {2011, 8, 3, 0, 0}},
      {{2011, 12, 31, 23, 59}, 1, {2012, 1, 1, 0, 0}},
      {{2012, 2, 28, 23, 59}, 1, {2012, 2, 29, 0, 0}},
      {{2011, 2, 28, 23, 59}, 1, {2011, 3, 1, 0, 0}},
      {{2000, 2, 28, 23, 0}, 60, {2000, 2, 29, 0, 0}},
      {{2100, 2, 28, 23, 0}, 60, {2100, 3, 1, 0, 0}},
      {{2012, 1, 1, 0, 0}, -1, {2011, 12, 31, 23, 59}},
      {{2011, 8, 2, 16, 32}, 1440 * 365, {2012, 8, 1, 16, 32}},
  };
  for (const auto& c : casos) {
    const FechaHora r = SumaMinutos(c.desde, c.minutos);
    EXPECT_EQ(r, c.hasta) << c.desde.Anio << "-" << c.desde.Mes << "-" << c.desde.Dia << " +"
                          << c.minutos;
  }
}

TEST(Reloj, ValidDatesAndTimes) {
  EXPECT_TRUE(EsFechaHoraValida({2024, 2, 29, 23, 59, 59, 999}));
  EXPECT_FALSE(EsFechaHoraValida({2023, 2, 29, 0, 0}));
  EXPECT_FALSE(EsFechaHoraValida({2023, 4, 31, 0, 0}));
  EXPECT_FALSE(EsFechaHoraValida({2023, 0, 1, 0, 0}));
  EXPECT_FALSE(EsFechaHoraValida({2023, 1, 1, 24, 0}));
  // The one reading of the real clock; it must be valid whenever the test runs.
  EXPECT_TRUE(EsFechaHoraValida(RelojReal().Ahora()));
}

TEST(Reloj, FixedClockMovesOnlyWhenTold) {
  RelojFijo reloj({2026, 1, 15, 10, 30, 15, 500}, 1000);
  // 10 * 3600 + 30 * 60 + 15 + 0.5 = 37815.5.
  EXPECT_DOUBLE_EQ(reloj.SegundosDelDia(), 37815.5);
  reloj.AvanzaMilisegundos(250);
  EXPECT_EQ(reloj.Milisegundos(), 1250u);
  reloj.AvanzaMinutos(30);
  // The date still ends in 15.500 seconds: advancing 250 ms moved the millisecond counter to 1250
  // but not the date.
  EXPECT_EQ(reloj.Ahora(), (FechaHora{2026, 1, 15, 11, 0, 15, 500}));
}

TEST(Azar, WholeNumberIsOnePlusTheWholePartOfNTimesR) {
  // The values sit on both sides of a step: 6 * 0.1666 = 0.9996 gives 1, while 6 * 0.1667 = 1.0002
  // gives 2.
  AzarGuion azar({0.0, 0.1666, 0.1667, 0.5, 0.99999, 1.0, -0.2});
  const int esperado[] = {1, 1, 2, 4, 6, 6, 1};  // 1.0 and -0.2 are held inside [0, 1)
  for (int e : esperado) EXPECT_EQ(azar.Entero(6), e);
  EXPECT_EQ(azar.Usados(), 7);
  EXPECT_EQ(azar.Entero(1), 1);
  EXPECT_EQ(azar.Entero(0), 1);
}

TEST(Azar, GeneratorStaysInRangeAndReseedingFromAFixedClockRepeats) {
  RelojFijo reloj({2026, 1, 15, 10, 30, 0, 0}, 77);
  AzarGenerador a, b;
  a.Resiembra(reloj);
  b.Resiembra(reloj);
  // Eight counters let results 1 to 7 index directly; counter 0 must stay at zero.
  int vistos[8] = {};
  for (int i = 0; i < 5000; ++i) {
    const double r = a.Siguiente();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    EXPECT_EQ(r, b.Siguiente());
    ++vistos[a.Entero(7)];
    // The result is dropped, but b has to make the same draws as a or the next comparison would be
    // out of step.
    b.Entero(7);
  }
  EXPECT_EQ(vistos[0], 0);
  // An even spread gives about 714 of 5000 to each number, so 500 leaves wide room.
  for (int k = 1; k <= 7; ++k) EXPECT_GT(vistos[k], 500) << k;

  // Another instant gives another sequence.
  AzarGenerador c;
  reloj.AvanzaMilisegundos(1);
  c.Resiembra(reloj);
  // Restarts a from the original instant, so both sides compare their first draw.
  a.Resiembra(RelojFijo({2026, 1, 15, 10, 30, 0, 0}, 77));
  EXPECT_NE(a.Siguiente(), c.Siguiente());
}

}  // namespace
}  // namespace tarvelo
