// The running program on a virtual X display with the rules window opened by panel
// button 3, photographed into test-output/, left through its exit button, and the
// program then left through its own. Skipped where there is no Xvfb or the program has
// not been built.
#include <gtest/gtest.h>

#include "startup/normas.h"

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

TEST(CapturaNormas, TheRulesWindowOpenedByButtonThreeInTheRunningProgram) {
  ProgramaEnX p;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  persona.Clic(p.Boton(3));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "button 3 opened no window";

  const QImage foto = p.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  foto.save(p.salida + QStringLiteral("/programa_normas.png"));
  // The window in the middle of the screen: grey inside its raised border.
  const QPoint esquina((ProgramaEnX::Ancho - AnchoNormas) / 2, (ProgramaEnX::Alto - AltoNormas) / 2);
  EXPECT_EQ(foto.pixel(esquina + QPoint(300, 10)), qRgb(192, 192, 192));
  EXPECT_EQ(foto.pixel(esquina), qRgb(255, 255, 255));
  EXPECT_EQ(foto.pixel(esquina + QPoint(AnchoNormas - 1, AltoNormas - 1)), qRgb(128, 128, 128));

  // Its exit button, at the lower right, closes it; the program goes on, and ends
  // through its own exit.
  persona.Clic(esquina + QPoint(AnchoNormas - 62 + 24, AltoNormas - 60 + 24));
  persona.CierraMensajes(p.centro);
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the rules window did not close";
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();
  int codigo = -1;
  EXPECT_TRUE(p.Sal(codigo, QStringLiteral("programa_normas_salida.png")));
  EXPECT_EQ(codigo, 0);
}

}  // namespace
}  // namespace tarvelo::prueba
