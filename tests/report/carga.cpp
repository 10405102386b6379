// The program of the load runner's own test (scripts/under-load): one test that passes
// and two that skip, and, as CARGA_PAPEL says, a way to end without its results: "sale"
// exits with 0 as its second test starts, "sale-al-final" once every test has ended,
// "revienta" raises SIGSEGV as its last test starts (after one that skipped at least).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

std::string Papel() {
  const char* p = std::getenv("CARGA_PAPEL");
  return p ? p : "";
}

class Carga : public ::testing::Test {
 protected:
  void SetUp() override {
    static int empezadas = 0;
    ++empezadas;
    if (Papel() == "sale" && empezadas == 2) std::exit(0);
    if (Papel() == "revienta" && empezadas == ::testing::UnitTest::GetInstance()->test_to_run_count())
      std::raise(SIGSEGV);
  }
};

TEST_F(Carga, Pasa) { SUCCEED(); }
TEST_F(Carga, Omitida) { GTEST_SKIP() << "omitida"; }
TEST_F(Carga, OtraOmitida) { GTEST_SKIP() << "omitida"; }

class AlFinal : public ::testing::Environment {
 public:
  void TearDown() override {
    if (Papel() == "sale-al-final") std::exit(0);
  }
};

[[maybe_unused]] ::testing::Environment* const alFinal = ::testing::AddGlobalTestEnvironment(new AlFinal);

}  // namespace
