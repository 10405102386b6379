// The game tests' data folder: each test has one of its own, gone with it, so that two
// runs of the tests on one machine never read or delete each other's files.
#include "juego_raton_fixture.h"

#include <filesystem>
#include <fstream>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// The fixture as another test has it, set up and torn down here.
struct OtroJuego : JuegoRaton {
  void TestBody() override {}
  using JuegoRaton::c;
  using JuegoRaton::SetUp;
  using JuegoRaton::TearDown;
};

TEST_F(JuegoRaton, ItsDataFolderIsItsOwnAndGoesWithIt) {
  const fs::path propia = c.ajustes.RutaDatos;
  fs::path otra;
  {
    OtroJuego segundo;
    segundo.SetUp();
    otra = segundo.c.ajustes.RutaDatos;
    EXPECT_NE(otra, propia);
    EXPECT_TRUE(fs::is_directory(otra));
    std::ofstream(otra / "Tarv36.ini") << "ajustes";
    segundo.TearDown();
  }
  EXPECT_FALSE(fs::exists(otra)) << "the other test's folder outlived it";
  EXPECT_TRUE(fs::is_directory(propia)) << "the other test's end removed this one's folder";
}

}  // namespace
}  // namespace tarvelo::prueba
