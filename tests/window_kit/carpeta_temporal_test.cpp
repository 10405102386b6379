// The picture tests of a run that names no folder for them (no TARVELO_TEST_OUT, as in
// a run by hand) write into a folder of the run's own, gone when the run ends.
#include <gtest/gtest.h>

#include "entorno_prueba.h"

namespace tarvelo::prueba {
namespace {

TEST(CarpetaTemporal, PicturesWithNoFolderNamedLeaveNothingBehind) {
  std::string fallo;
  const QStringList restos = RestosDeUnaPasada(QStringLiteral("CapturasTest.*:CapturaControles.*"), fallo);
  ASSERT_TRUE(fallo.empty()) << fallo;
  EXPECT_TRUE(restos.isEmpty()) << restos.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
