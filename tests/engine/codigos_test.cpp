// Game codes: new codes from the clock and the data folder, the strict date
// check, the date text and the centred title.
#include "engine/codigos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/contexto.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty data folder and a clock stopped at 16:32 on 2 August 2011, so the
// expected codes depend on neither the real time nor other files.
class CodigoNuevo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs running at the same time out of each
    // other's folders.
    carpeta_ = fs::temp_directory_path() /
               ("tarvelo_codigos_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an interrupted run with the same process id may have left, since a stray file
    // would shift the codes.
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_);
    c_.ajustes.RutaDatos = carpeta_.string() + "/";
    auto reloj = std::make_unique<RelojFijo>(FechaHora{2011, 8, 2, 16, 32, 41, 250});
    // The pointer is taken before the move gives the clock to the context. It stays valid as long
    // as c_.reloj is not replaced.
    reloj_ = reloj.get();
    c_.reloj = std::move(reloj);
  }
  void TearDown() override { fs::remove_all(carpeta_); }
  void CreaArchivo(const std::string& codigo) {
    // One byte of content is enough, because these tests depend on the file's name and not on what
    // it holds.
    std::ofstream(carpeta_ / (codigo + ".ddt")) << "x";
  }

  fs::path carpeta_;
  Contexto c_;
  RelojFijo* reloj_ = nullptr;
};

TEST_F(CodigoNuevo, IsTheCurrentMinuteInAnEmptyFolder) {
  // The 41 seconds and 250 milliseconds of the clock leave no trace: the code is year, month, day,
  // hour and minute.
  EXPECT_EQ(NuevoCodigoPartida(c_), "201108021632");
}

TEST_F(CodigoNuevo, SkipsMinutesThatHaveFiles) {
  CreaArchivo("201108021632");
  CreaArchivo("201108021633");
  CreaArchivo("201108021634");
  CreaArchivo("201108021636");  // not reached
  // The search stops at the first free minute, 16:35, so the file for 16:36 makes no difference.
  EXPECT_EQ(NuevoCodigoPartida(c_), "201108021635");
}

TEST_F(CodigoNuevo, CrossesTheEndOfTheYear) {
  reloj_->Fija(FechaHora{2011, 12, 31, 23, 59, 10, 0});
  CreaArchivo("201112312359");
  EXPECT_EQ(NuevoCodigoPartida(c_), "201201010000");
}

TEST_F(CodigoNuevo, TwoGamesInOneMinuteGetDifferentCodes) {
  const std::string primero = NuevoCodigoPartida(c_);
  // No file exists for the first code, so the second call can differ only because the earlier code
  // is remembered.
  const std::string segundo = NuevoCodigoPartida(c_);  // nothing saved in between
  EXPECT_EQ(primero, "201108021632");
  EXPECT_EQ(segundo, "201108021633");
  // 16:32 plus 5 minutes is 16:37, later than both codes given, so no minute has to be skipped.
  reloj_->AvanzaMinutos(5);  // the clock has passed them: back to the current minute
  EXPECT_EQ(NuevoCodigoPartida(c_), "201108021637");
}

TEST_F(CodigoNuevo, AMissingFolderEndsTheSearchAtTheCurrentMinute) {
  // The empty last part makes the path end in a separator, as the one from SetUp does.
  c_.ajustes.RutaDatos = (carpeta_ / "no_existe" / "").string();
  EXPECT_EQ(NuevoCodigoPartida(c_), "201108021632");
}

TEST(Codigos, DateTextAndStrictCheck) {
  const struct {
    const char* codigo;
    const char* texto;  // nullptr: 17 blanks, no path
  } casos[] = {
      {"201108021632", "2 Ago 2011 16:32"},
      {"201107301122", "30 Jul 2011 11:22"},
      {"202612312359", "31 Dic 2026 23:59"},
      {"202402290000", "29 Feb 2024 00:00"},
      {"202302290000", nullptr},  // not a leap year
      {"201102301200", nullptr},  // 30 February
      {"201113011200", nullptr},  // month 13
      {"201100011200", nullptr},  // month 0
      {"201101002500", nullptr},  // day 0
      {"201101012500", nullptr},  // hour 25
      {"201101012360", nullptr},  // minute 60
      {"000000000000", nullptr},
      {"888888888888", nullptr},
      {"            ", nullptr},
      {"20110802163", nullptr},    // 11 characters
      {"2011080216320", nullptr},  // 13 characters
      {"2011-8021632", nullptr},
      {"../../etc/pa", nullptr},
      {"20110802 632", nullptr},
  };
  for (const auto& c : casos) {
    // A code that is not a real date gives 17 blanks, the length of the longest date text.
    const std::string esperado = c.texto ? c.texto : std::string(17, ' ');
    EXPECT_EQ(FechaDeCodigoPartida(c.codigo), esperado) << c.codigo;
    EXPECT_EQ(EsCodigoFecha(c.codigo), c.texto != nullptr) << c.codigo;
    // The two reserved codes are not dates but may still form a path; the other codes without a
    // date text may not.
    EXPECT_EQ(CodigoPermiteRuta(c.codigo), c.texto != nullptr || EsCodigoReservado(c.codigo))
        << c.codigo;
  }
  // The day has no leading zero, so "2 Ago" gives 16 characters and "30 Jul" gives 17.
  EXPECT_EQ(FechaDeCodigoPartida("201108021632").size(), 16u);
  EXPECT_EQ(FechaDeCodigoPartida("201107301122").size(), 17u);
  EXPECT_TRUE(CodigoPermiteRuta("000000000000"));
  EXPECT_TRUE(CodigoPermiteRuta("888888888888"));
  // Being reserved depends on the whole code, not on a run of leading zeros.
  EXPECT_FALSE(EsCodigoReservado("000000000001"));
}

TEST(Codigos, CentredTitle) {
  // Blanks around the title are dropped before it is centred. Five characters get 20 blanks in
  // front, thirty get 7 and fifty get none. A title that is empty or all blanks gives an empty
  // text without parentheses.
  const struct {
    std::string titulo;
    std::string resultado;
  } casos[] = {
      {"Final", std::string(20, ' ') + "(Final)"},
      {"  Final   ", std::string(20, ' ') + "(Final)"},
      {std::string(30, 'x'), std::string(7, ' ') + "(" + std::string(30, 'x') + ")"},
      {"Añoñá", std::string(20, ' ') + "(Añoñá)"},  // characters, not bytes
      {"", ""},
      {std::string(30, ' '), ""},
      {std::string(50, 'y'), "(" + std::string(50, 'y') + ")"},
  };
  for (const auto& c : casos) EXPECT_EQ(CentraEntreParentesis(c.titulo), c.resultado) << c.titulo;
}

}  // namespace
}  // namespace tarvelo
