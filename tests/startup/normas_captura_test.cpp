// The running program on a virtual X display with the rules window opened by panel
// button 3, photographed into test-output/, then left through its exit button and the
// program through its own. Skipped where there is no Xvfb or the program is not built.
#include "startup/normas.h"

#include <gtest/gtest.h>

// Last: it brings in Xlib, whose macros would break the headers above.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

TEST(CapturaNormas, TheRulesWindowOpenedByButtonThreeInTheRunningProgram) {
  ProgramaEnX px;
  std::string motivo;
  bool omitir = false;
  if (!px.Arranca(motivo, omitir)) {
    if (omitir) GTEST_SKIP() << motivo;
    FAIL() << motivo;
  }
  PersonaX& persona = *px.persona;
  const int ancho = ProgramaEnX::Ancho, alto = ProgramaEnX::Alto;

  persona.Clic(px.Boton(3), 800);
  for (int i = 0; i < 40 && persona.Ventanas() < 2; ++i) Espera(250);
  ASSERT_GE(persona.Ventanas(), 2) << "button 3 opened no window";
  const QImage foto = px.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  EXPECT_TRUE(foto.save(px.salida + QStringLiteral("/programa_normas.png")));
  // The window in the middle of the screen: grey inside its raised border.
  const QPoint v((ancho - AnchoNormas) / 2, (alto - AltoNormas) / 2);
  EXPECT_EQ(foto.pixel(v + QPoint(300, 10)), qRgb(192, 192, 192));
  EXPECT_EQ(foto.pixel(v), qRgb(255, 255, 255));
  EXPECT_EQ(foto.pixel(v + QPoint(AnchoNormas - 1, AltoNormas - 1)), qRgb(128, 128, 128));

  // Its exit button, at the lower right, closes it; then the program's own exit.
  persona.Clic(v + QPoint(AnchoNormas - 62 + 24, AltoNormas - 60 + 24), 1500);
  for (int i = 0; i < 40 && persona.Ventanas() >= 2; ++i) Espera(250);
  EXPECT_EQ(persona.Ventanas(), 1) << "the rules window did not close";
  persona.Clic(px.Boton(9), 800);
  persona.CierraMensajes(px.centro);
  EXPECT_TRUE(px.programa.waitForFinished(15000))
      << "the program did not end; its errors: " << px.programa.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
