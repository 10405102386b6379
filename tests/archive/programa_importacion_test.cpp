// The running program started with the example import file in its data folder: the
// question comes before the table shows, "Aceptar" imports the game, and button 6's
// history lists it first, marked imported. Skipped where there is no Xvfb or the
// program has not been built.
#include <gtest/gtest.h>

#include <QColor>

#include <filesystem>

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

TEST(ProgramaImportacion, TheQuestionComesBeforeTheTableAndTheHistoryListsTheGame) {
  const fs::path ejemplo = fs::path(__FILE__).parent_path() / "../../resources/startup/EjemploImportacion01.dim";
  ProgramaEnX p;
  p.Prepara = [&](const fs::path& datos) { fs::copy_file(ejemplo, datos / "EjemploImportacion01.dim"); };
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;

  // The question alone on the screen, where the message box stands before the table
  // exists (centred on an 800 x 600 area, 400 x 240 for its 7 lines).
  const QRect caja(200, 180, 400, 240);
  ASSERT_EQ(persona.Ventanas(), 1);
  QImage foto = p.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_importacion_pregunta.png")));
  const QRgb fondo = foto.pixel(2, 2);
  int fuera = 0, dentro = 0;
  for (int y = 0; y < ProgramaEnX::Alto; y += 4)
    for (int x = 0; x < ProgramaEnX::Ancho; x += 4)
      if (foto.pixel(x, y) != fondo) ++(caja.contains(x, y) ? dentro : fuera);
  EXPECT_EQ(fuera, 0) << "something besides the question is on show";
  EXPECT_GT(dentro, 1000) << "no question";
  EXPECT_TRUE(fs::exists(p.Datos / "EjemploImportacion01.dim"));

  // The question answered, then the table with its start-up boxes answered.
  const auto pregunta = persona.Vistas();
  persona.Intro(caja.center());
  ASSERT_TRUE(Sondea([&] { return persona.Vistas() != pregunta; })) << "the question stayed";
  ASSERT_TRUE(persona.EsperaMesa(p.centro)) << "no table after the question";
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();
  EXPECT_FALSE(fs::exists(p.Datos / "EjemploImportacion01.dim"));
  EXPECT_TRUE(fs::exists(p.Datos / "201112241830.ddt"));

  // The newest game of the list is the imported one: "Partida importada" in red on its row.
  persona.Clic(p.Boton(6));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "no history window";
  foto = p.FotoQuieta();
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_importacion_historico.png")));
  const QPoint datos = QPoint((ProgramaEnX::Ancho - 614) / 2, (ProgramaEnX::Alto - 570) / 2) + QPoint(8, 8);
  int rojos = 0;
  for (int y = datos.y() + 36; y < datos.y() + 68; ++y)
    for (int x = datos.x() + 259; x < datos.x() + 340; ++x) rojos += QColor(foto.pixel(x, y)) == QColor(255, 0, 0);
  EXPECT_GT(rojos, 20) << "the first row is not an imported game";

  persona.Clic(datos + QPoint(552 + 24 - 8, 512 + 24 - 8));  // the exit button
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the history window did not close";
  int codigo = -1;
  const bool termino = p.Sal(codigo, QStringLiteral("programa_importacion_sin_salir.png"));
  EXPECT_TRUE(termino) << p.programa.readAllStandardError().toStdString();
  if (termino) {
    EXPECT_EQ(codigo, 0);
  }
}

}  // namespace
}  // namespace tarvelo::prueba
