// The program itself on a virtual X display: started from a copy of its build folder,
// driven with the X server's test extension as a person would (close the welcome box,
// start a new game, click the tiles of the bottom hand, press Continue), photographed
// after a few plays into test-output/, and left through the exit button. Skipped where
// there is no Xvfb or the program has not been built.
#include <gtest/gtest.h>

#include <set>
#include <utility>

// After gtest: Xlib's macros would break its headers.
#include "programa_x.h"

namespace tarvelo::prueba {
namespace {

TEST(CapturaPrograma, AFewPlaysOfThePersonThenExit) {
  ProgramaEnX p;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  persona.Clic(p.Boton(1), 1500);   // a new game with the settings in force
  persona.CierraMensajes(p.centro);  // "abandon the game?" when one was left in progress

  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    Espera(2500);
    p.RondaPersona(150);
  }
  Espera(2500);
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();

  const QImage foto = p.FotoQuieta();
  ASSERT_FALSE(foto.isNull());
  std::set<QRgb> colores;
  for (int y = 0; y < ProgramaEnX::Alto; y += 7)
    for (int xx = 0; xx < ProgramaEnX::Ancho; xx += 7) colores.insert(foto.pixel(xx, y));
  EXPECT_GT(colores.size(), 20u) << "the screen looks empty";
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_tras_jugadas.png")));

  // The exit button, then "Aceptar": the program ends from inside the turn loop's wait.
  int codigo = -1;
  const bool termino = p.Sal(codigo, QStringLiteral("programa_sin_salir.png"));
  EXPECT_TRUE(termino) << "the program did not end after the exit button; windows on show: "
                       << persona.Ventanas() << "; its errors: " << p.programa.readAllStandardError().toStdString();
  if (termino) {
    EXPECT_EQ(codigo, 0);
  }
}

}  // namespace
}  // namespace tarvelo::prueba
