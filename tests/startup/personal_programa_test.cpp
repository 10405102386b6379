// The running program on a virtual X display with the personalisation window opened by
// panel button 2: photographed on both pages into test-output/, left through its exit
// button, and the program then left through its own. Skipped where there is no Xvfb or
// the program has not been built.
#include <gtest/gtest.h>

#include "startup/personal.h"

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

TEST(PersonalPrograma, ButtonTwoOpensTheWindowOverTheTable) {
  ProgramaEnX p;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  persona.Clic(p.Boton(2));
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "button 2 opened no window";

  // The window stands in the middle of the screen.
  const QPoint esquina((ProgramaEnX::Ancho - VentanaPersonal::Ancho) / 2,
                       (ProgramaEnX::Alto - VentanaPersonal::Alto) / 2);
  const QImage jugadores = p.FotoQuieta();
  ASSERT_FALSE(jugadores.isNull());
  jugadores.save(p.salida + QStringLiteral("/programa_personal_jugadores.png"));
  // The green cross of the players page, at its place in the window.
  EXPECT_EQ(jugadores.pixel(esquina + QPoint(17, 176)), qRgb(0x75, 0x95, 0x75));

  persona.Clic(esquina + QPoint(401 + 25, 509 + 25));  // the table page
  EXPECT_TRUE(Sondea([&] {
    return persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto).pixel(esquina + QPoint(17, 176)) != qRgb(0x75, 0x95, 0x75);
  })) << "the table page did not come";
  const QImage mesa = p.FotoQuieta();
  mesa.save(p.salida + QStringLiteral("/programa_personal_mesa.png"));
  EXPECT_NE(mesa.pixel(esquina + QPoint(17, 176)), qRgb(0x75, 0x95, 0x75));

  // Its exit closes it; the program goes on, and ends through its own exit.
  persona.Clic(esquina + QPoint(733 + 24, 509 + 24));
  persona.CierraMensajes(p.centro);
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the window did not close";
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();
  int codigo = -1;
  EXPECT_TRUE(p.Sal(codigo, QStringLiteral("programa_personal_salida.png")));
  EXPECT_EQ(codigo, 0);
}

}  // namespace
}  // namespace tarvelo::prueba
