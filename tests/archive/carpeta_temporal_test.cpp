// A run of the history's tests leaves nothing in the temporary folder: the folder of
// generated games and every test's copy go when the test program ends.
#include <gtest/gtest.h>

#include "entorno_prueba.h"

namespace tarvelo::prueba {
namespace {

TEST(CarpetaTemporal, ARunOfTheHistorysTestsLeavesNothingBehind) {
  std::string fallo;
  const QStringList restos = RestosDeUnaPasada(QStringLiteral("ListaManos.*:BotonHistorico.*"), fallo);
  ASSERT_TRUE(fallo.empty()) << fallo;
  EXPECT_TRUE(restos.isEmpty()) << restos.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
