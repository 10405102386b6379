// The programs of the test report's own test. In their first run every test passes; in
// the second (INFORME_FALLA set) the one registered as the crashing program
// (INFORME_PAPEL=revienta) raises SIGSEGV halfway through.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

bool Revienta() {
  const char* papel = std::getenv("INFORME_PAPEL");
  return papel && std::string(papel) == "revienta" && std::getenv("INFORME_FALLA");
}

// INFORME_ASERTO makes it fail on its assertion, in every program.
TEST(Informe, Pasa) { EXPECT_EQ(std::string(std::getenv("INFORME_ASERTO") ? "falla" : "pasa"), "pasa"); }

TEST(Informe, Revienta) {
  if (Revienta()) std::raise(SIGSEGV);
  EXPECT_FALSE(Revienta());
}

}  // namespace
