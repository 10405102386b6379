// The program itself on a virtual X display: started from a copy of its build folder,
// driven with the X server's test extension as a person would (close the welcome box,
// start a new game, click the tiles of the bottom hand, press Continue) until the
// person has put a tile on the chain, photographed into test-output/, and left through
// the exit button; the game it leaves in its data folder holds the person's plays.
// Skipped where there is no Xvfb or the program has not been built.
#include <gtest/gtest.h>

#include <optional>

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "startup/configuracion.h"
#include "window_kit/foto_prueba.h"

// After gtest: Xlib's macros would break its headers.
#include "programa_x.h"

namespace tarvelo::prueba {
namespace {

// The person's tiles on show: the faces crossed by a row near the top of the bottom
// hand's big tiles (651 to 746 on this screen, 54 apart about the table's middle).
int CarasAbajo(const QImage& foto) {
  const int y = ProgramaEnX::Alto - 110;
  return Tramos(QPoint(250, y), QPoint(690, y), [&](QPoint p) { return Claro(foto.pixel(p)); });
}

// One of the end arrows (drawn in 255,206,40) that ask on which end a tile that fits both
// goes: the middle of the first found over the table; none when no arrow is on show.
std::optional<QPoint> FlechaExtremo(const QImage& foto) {
  const QRgb color = qRgb(255, 206, 40);
  for (int y = 50; y < 640; ++y)
    for (int x = 40; x < 930; ++x) {
      if (foto.pixel(x, y) != color) continue;
      QRect flecha;
      for (int j = y; j < std::min(y + 40, foto.height()); ++j)
        for (int i = std::max(0, x - 20); i < std::min(x + 40, foto.width()); ++i)
          if (foto.pixel(i, j) == color) flecha |= QRect(i, j, 1, 1);
      return flecha.center();
    }
  return std::nullopt;
}

// The screen, in `foto`, once it keeps still and, once the person's seven tiles have
// shown, with their hand drawn: a picture with none of its tiles is a table caught in
// the middle of a redraw, never a play (the test ends at the person's first play, long
// before a hand could run out). False when the hand did not come back within the
// limit; the picture is then saved as programa_sin_mano.png.
bool FotoConMano(ProgramaEnX& p, bool siete, QImage& foto) {
  const bool vista = Sondea([&] {
    foto = p.FotoQuieta();
    return !siete || foto.isNull() || CarasAbajo(foto) > 0;
  });
  if (!vista) p.Guarda(foto, QStringLiteral("programa_sin_mano.png"));
  return vista;
}

TEST(CapturaPrograma, AFewPlaysOfThePersonThenExit) {
  ProgramaEnX p;
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  persona.Clic(p.Boton(1), 1500);   // a new game with the settings in force
  persona.CierraMensajes(p.centro);  // "abandon the game?" when one was left in progress
  // Rounds of the person's until the seven tiles dealt to them have shown and one has
  // left the hand (a turn can be a pass, the computers' plays wait for Continue, and a
  // tile that fits both ends waits for the click on an end's arrow).
  QImage foto;
  bool siete = false;
  for (int vuelta = 0; vuelta < 14; ++vuelta) {
    Espera(2500);
    p.RondaPersona(150);
    ASSERT_TRUE(FotoConMano(p, siete, foto)) << "the person's hand is not drawn (programa_sin_mano.png)";
    if (const auto flecha = FlechaExtremo(foto); flecha && siete && CarasAbajo(foto) == 7) {
      persona.Clic(*flecha, 800);  // the tile clicked fits both ends: one is chosen
      ASSERT_TRUE(FotoConMano(p, siete, foto)) << "the person's hand is not drawn (programa_sin_mano.png)";
    }
    const int caras = CarasAbajo(foto);
    siete |= caras == 7;
    if (siete && caras < 7) break;
  }
  EXPECT_TRUE(siete) << "the person's seven tiles never showed";
  ASSERT_EQ(p.programa.state(), QProcess::Running) << p.programa.readAllStandardError().toStdString();
  ASSERT_FALSE(foto.isNull());
  EXPECT_TRUE(foto.save(p.salida + QStringLiteral("/programa_tras_jugadas.png")));
  const int quedan = CarasAbajo(foto);
  EXPECT_LT(quedan, 7) << "no tile of the person's left the hand";
  EXPECT_GE(quedan, 3);

  // The exit button, then "Aceptar": the program ends from inside the turn loop's wait.
  int codigo = -1;
  const bool termino = p.Sal(codigo, QStringLiteral("programa_sin_salir.png"));
  ASSERT_TRUE(termino) << "the program did not end after the exit button; windows on show: "
                       << persona.Ventanas() << "; its errors: " << p.programa.readAllStandardError().toStdString();
  EXPECT_EQ(codigo, 0);

  // The game left in progress: the tiles gone from the person's hand on the screen are
  // the person's own plays on the chain, and the chain holds them.
  Contexto c;
  c.ajustes.RutaDatos = p.Datos.string() + "/";
  CargaConfiguracion(c, nullptr);
  CargaPartida(c, c.partida.CodigoPartida);
  ASSERT_EQ(c.partida.ErrorCarga, 0) << c.partida.CodigoPartida;
  const EstadoMesa& m = c.mesa;
  ASSERT_TRUE(m.ManoEnJuego);
  int enCadena = 0, dePersona = 0;
  for (int v = 1; v <= m.NumJugada; ++v) {
    const RegJugada& r = m.Jugadas[std::size_t(v)];
    if (r.Accion != JugadaExtremo1 && r.Accion != JugadaExtremo2) continue;
    ++enCadena;
    dePersona += r.Jugador == 4;
  }
  EXPECT_EQ(dePersona, 7 - quedan);
  EXPECT_EQ(m.FichasEnMano[4], quedan);
  EXPECT_GT(enCadena, dePersona);  // the computers' plays are there too
}

}  // namespace
}  // namespace tarvelo::prueba
