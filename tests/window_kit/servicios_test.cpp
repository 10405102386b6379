#include "kit_fixture.h"

namespace tarvelo::prueba {
namespace {

TEST(Laminas, SheetsHaveTheirSizesAndRedGaps) {
  ContextoKit k;
  EXPECT_EQ(k.BmpContr.size(), QSize(138, 200));
  EXPECT_EQ(k.BmpBoton.size(), QSize(636, 98));
  const QColor rojo(255, 0, 0);
  // Between and around the widget cells.
  for (QPoint p : {QPoint(121, 0), QPoint(137, 22), QPoint(29, 30), QPoint(65, 30), QPoint(0, 45),
                   QPoint(131, 50), QPoint(113, 100), QPoint(26, 130), QPoint(0, 199)})
    EXPECT_EQ(QColor(k.BmpContr.pixel(p)), rojo) << p.x() << "," << p.y();
  // Inside the cells.
  for (QPoint p : {QPoint(60, 10), QPoint(10, 34), QPoint(64, 34), QPoint(110, 32), QPoint(128, 32),
                   QPoint(60, 57), QPoint(60, 81), QPoint(12, 107), QPoint(100, 133)})
    EXPECT_NE(QColor(k.BmpContr.pixel(p)), rojo) << p.x() << "," << p.y();
  // The lamp that is on is brighter than the one that is off.
  EXPECT_GT(QColor(k.BmpContr.pixel(128, 32)).green(), QColor(k.BmpContr.pixel(110, 32)).green());
}

TEST(ServiciosReales, SoundAndPauseReturnWithOrWithoutAudioDevice) {
  ContextoKit k;
  k.Ayuda.reset();
  TocaSonido(k, 1, 14);
  TocaSonido(k, 0, 6);
  TocaSonido(k, 0, 8);
  k.VelocidadJuego = 100;
  Pausa(k, 1000);
  EXPECT_EQ(k.InicioPausa, 0u);
}

}  // namespace
}  // namespace tarvelo::prueba
