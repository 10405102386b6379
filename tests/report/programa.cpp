// The programs of the test report's own test. In their first run every test passes; in
// the second (INFORME_FALLA set) the one registered as the crashing program
// (INFORME_PAPEL=revienta) raises SIGSEGV halfway through, and the one registered as the
// hanging program (INFORME_PAPEL=cuelga) does not end its second test for minutes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool Papel(const std::string& papel) {
  const char* p = std::getenv("INFORME_PAPEL");
  return p && p == papel && std::getenv("INFORME_FALLA");
}

bool Revienta() { return Papel("revienta"); }

// INFORME_ASERTO makes it fail on its assertion, in every program.
TEST(Informe, Pasa) { EXPECT_EQ(std::string(std::getenv("INFORME_ASERTO") ? "falla" : "pasa"), "pasa"); }

#ifdef INFORME_CON_DESACTIVADA
// Between the two others: a share's dealing must count only the tests that run.
TEST(Informe, DISABLED_Apartada) {}
#endif

TEST(Informe, Revienta) {
  if (Revienta()) std::raise(SIGSEGV);
  // Far past the limit its entry is given; bounded all the same, so that a run whose
  // ctest was stopped leaves nothing behind for long.
  for (int s = 0; s < 300 && Papel("cuelga"); ++s) std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(Revienta());
}

}  // namespace
