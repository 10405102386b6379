// The whole-table redraw: the same picture on every call, the same table as the one
// the plays drew step by step, the middle left alone with no hand in play, and the
// panels, arrows and buttons it refreshes.
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/superficie.h"

#include <QLabel>

namespace tarvelo::prueba {
namespace {

class Redibujo : public MesaFixture {
 protected:
  // Two players (seats 4 and 2) with seven tiles each and fourteen in the stock.
  void Reparte() {
    c.partida.EstadoJugador = {0, 2, 1, 2, 1};
    c.partida.NumJugadores = 2;
    c.partida.PartidaEnJuego = true;
    k.VelocidadJuego = 100;
    k.Sonido = false;
    c.ajustes.Sonido = false;
    c.ajustes.ListaJugadas = 1;
    Prepara(800, 600);
    c.ventana = mesa.get();
    DaMano(4, {{6, 6}, {6, 5}, {5, 5}, {5, 1}, {1, 1}, {0, 0}, {3, 2}});
    DaMano(2, {{6, 4}, {4, 4}, {4, 2}, {5, 2}, {2, 2}, {1, 0}, {3, 0}});
    const int monton[14][2] = {{6, 3}, {6, 2}, {6, 1}, {6, 0}, {5, 4}, {5, 3}, {5, 0},
                               {4, 3}, {4, 1}, {4, 0}, {3, 3}, {3, 1}, {2, 1}, {2, 0}};
    for (int i = 1; i <= 14; ++i) c.mesa.Monton[i] = {std::int16_t(monton[i - 1][0]), std::int16_t(monton[i - 1][1])};
    c.mesa.FichasMonton = 14;
    c.mesa.ManoEnJuego = true;
    c.mesa.NumJugada = 0;
    c.mesa.JugadorSalida = 4;
    mesa->CalculaDisposicionManos();
    for (std::int16_t j : {2, 4}) mesa->DibujaManoJugador(j);
    mesa->DibujaMonton(false);
  }

  // One turn as the turn loop makes it: the tile (a, b) on the end showing one of its
  // pips, or a pass.
  void Juega(int jugador, int a, int b) {
    EstadoMesa& m = c.mesa;
    ++m.NumJugada;
    m.JugadorTurno = std::int16_t(jugador);
    if (a < 0) {
      m.LadoElegido = JugadaPase;
    } else {
      EligeExtremo(a, b);
    }
    EjecutaJugada(c);
    m.UltimaJugadaGrabada = m.NumJugada;
  }

  // The table picture without the child panels.
  QImage Mesa() const { return mesa->Lienzo().copy(); }
};

TEST_F(Redibujo, PlaysDrawnStepByStepEqualTheRedraw) {
  Reparte();
  Juega(4, 6, 6);
  Juega(2, 6, 4);
  Juega(4, 6, 5);
  Juega(2, 4, 4);
  Juega(4, 5, 5);
  Juega(2, -1, -1);  // a pass
  Juega(4, 5, 1);
  Juega(2, 4, 2);
  ASSERT_EQ(c.mesa.FichasEnMano[4], 3);
  ++c.mesa.NumJugada;  // the next turn has begun
  c.mesa.JugadorTurno = 4;
  mesa->DibujaNombresJugadores();  // as the turn loop does when a turn begins
  const QImage paso = Mesa();
  mesa->RedibujaMesa();
  const QImage entero = Mesa();
  int distintos = 0;
  for (int y = 0; y < paso.height(); ++y)
    for (int x = 0; x < paso.width(); ++x) distintos += paso.pixel(x, y) != entero.pixel(x, y);
  EXPECT_EQ(distintos, 0);
  EXPECT_FALSE(mesa->Paneles.Pic_Grabadora->isHidden());
  EXPECT_EQ(c.flujo.EstadoGrabadora, 2);
}

TEST_F(Redibujo, TwoCallsDrawTheSamePicture) {
  Reparte();
  Juega(4, 6, 6);
  Juega(2, 6, 4);
  ++c.mesa.NumJugada;
  mesa->RedibujaMesa();
  const QImage una = Mesa();
  const QImage grabadora = mesa->Paneles.Pic_Grabadora->Imagen().copy();
  const QImage datos = mesa->Pic_DatosPartida->Imagen().copy();
  const QImage marcador = mesa->Pic_Boton[5]->Imagen().copy();
  mesa->RedibujaMesa();
  EXPECT_EQ(Mesa(), una);
  EXPECT_EQ(mesa->Paneles.Pic_Grabadora->Imagen(), grabadora);
  EXPECT_EQ(mesa->Pic_DatosPartida->Imagen(), datos);
  EXPECT_EQ(mesa->Pic_Boton[5]->Imagen(), marcador);
}

TEST_F(Redibujo, WithNoHandInPlayTheTableIsLeftAsDrawn) {
  Reparte();
  Juega(4, 6, 6);
  Juega(2, 6, 4);
  c.mesa.ManoEnJuego = false;
  c.mesa.ManoTerminada = true;
  // The state no longer matches the picture; the redraw must not touch it.
  c.mesa.FichasMonton = 3;
  c.mesa.Manos[4][2].Estado = FichaJugadaEnMesa;
  const QImage antes = Mesa();
  mesa->Moviles.Ima_FlechaDer->show();
  c.ajustes.MostrarBotonColorear = true;
  mesa->RedibujaMesa();
  EXPECT_EQ(Mesa(), antes);
  EXPECT_TRUE(mesa->Paneles.Pic_Grabadora->isHidden());
  EXPECT_TRUE(mesa->Moviles.Ima_FlechaDer->isHidden());
  EXPECT_FALSE(mesa->Pic_BotoneraColorear->isHidden());
}

TEST_F(Redibujo, RecorderPanelShowsOnlyAfterTheFirstPlayOutsideNetworkGames) {
  Reparte();
  c.mesa.NumJugada = 1;  // the opening lead is being made
  mesa->RedibujaMesa();
  EXPECT_TRUE(mesa->Paneles.Pic_Grabadora->isHidden());
  Juega(4, 6, 6);
  ++c.mesa.NumJugada;
  mesa->RedibujaMesa();
  EXPECT_FALSE(mesa->Paneles.Pic_Grabadora->isHidden());
  c.flujo.JuegoEnRed = true;
  mesa->RedibujaMesa();
  EXPECT_TRUE(mesa->Paneles.Pic_Grabadora->isHidden());
}

TEST_F(Redibujo, AnInactiveSeatGetsNoHand) {
  Reparte();
  c.partida.EstadoJugador[2] = 2;
  mesa->LimpiaMesa();
  ++c.mesa.NumJugada;
  mesa->RedibujaMesa();
  mesa->HallaZonaManoJugador(2);
  const DisposicionMesa& d = mesa->Disposicion;
  EXPECT_TRUE(Limpio(d.PosX, d.PosY, d.AnchoRect, d.AltoRect));
  mesa->HallaZonaManoJugador(4);
  EXPECT_FALSE(Limpio(d.PosX, d.PosY, d.AnchoRect, d.AltoRect));
}

}  // namespace
}  // namespace tarvelo::prueba
