// The running program over its example games: button 6 opens the history window,
// which is photographed with its games list and with the hand list of the newest
// game, and then left through its exit button twice; the program then ends through its
// own exit button. Skipped where there is no Xvfb or the program has not been built.
#include <gtest/gtest.h>

#include <QColor>

#include <set>

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

TEST(CapturaHistorico, ButtonSixOpensTheHistoryOverTheExampleGames) {
  ProgramaEnX p;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  // The window stands in the middle of the screen; its data picture at (8, 8).
  const QPoint ventana((ProgramaEnX::Ancho - 614) / 2, (ProgramaEnX::Alto - 570) / 2);
  const QPoint datos = ventana + QPoint(8, 8);
  const QPoint salir = ventana + QPoint(552 + 24, 512 + 24);

  persona.Clic(p.Boton(6));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no history window";
  QImage foto = p.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  EXPECT_EQ(QColor(foto.pixel(ventana.x() + 4, ventana.y() + 300)), QColor(192, 192, 192));
  EXPECT_EQ(QColor(foto.pixel(datos.x() + 300, datos.y() + 2)), QColor(Qt::white));
  // Rows of games in blue, and the icons of every row.
  std::set<QRgb> colores;
  for (int y = datos.y() + 36; y < datos.y() + 451; ++y)
    for (int x = datos.x() + 17; x < datos.x() + 592; ++x) colores.insert(foto.pixel(x, y));
  EXPECT_TRUE(colores.count(qRgb(0, 0, 255))) << "no game listed";
  EXPECT_GT(colores.size(), 12u) << "no icons";
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_historico.png")));

  // The development of the newest game.
  const QImage lista = foto;
  persona.Clic(datos + QPoint(530, 36 + 14));
  EXPECT_TRUE(p.EsperaCambio(lista)) << "the click on the newest game changed nothing";
  foto = p.FotoQuieta();
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_historico_manos.png")));
  // Its header's players box is drawn where the games list had its header.
  EXPECT_EQ(QColor(foto.pixel(datos.x() + 16, datos.y() + 40)), QColor(128, 128, 128));

  persona.Clic(salir);  // back to the games list
  EXPECT_TRUE(p.EsperaCambio(foto)) << "the exit button left the hand list on show";
  EXPECT_EQ(persona.Ventanas(), 2);
  persona.Clic(salir);  // the window closes, the table's game back
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the history window did not close";
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();

  int codigo = -1;
  const bool termino = p.Sal(codigo, QStringLiteral("programa_historico_sin_salir.png"));
  EXPECT_TRUE(termino) << p.programa.readAllStandardError().toStdString();
  if (termino) {
    EXPECT_EQ(codigo, 0);
  }
}

}  // namespace
}  // namespace tarvelo::prueba
