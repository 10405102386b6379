// Flights of tiles: the step arithmetic and its edge cases, then the flights of the
// table window: a play to the chain and back, a draw from the stock with its blink, the
// recorder's speed and the landing sounds.
#include "engine/mesa.h"
#include "table_window/lamina.h"
#include "table_window/movimiento.h"
#include "table_window/movimiento_fixture.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cmath>

namespace tarvelo::prueba {
namespace {

struct CasoVuelo {
  const char* nombre;
  int x0, y0, x1, y1, v;
  std::vector<std::pair<float, float>> pasos;
};

class Vuelo : public ::testing::TestWithParam<CasoVuelo> {};

TEST_P(Vuelo, StepsToTheDestination) {
  const CasoVuelo& k = GetParam();
  const auto pasos = PasosVuelo(k.x0, k.y0, k.x1, k.y1, k.v);
  ASSERT_EQ(pasos.size(), k.pasos.size());
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    EXPECT_NEAR(pasos[i].X, k.pasos[i].first, 1e-3) << i;
    EXPECT_NEAR(pasos[i].Y, k.pasos[i].second, 1e-3) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Vuelo,
    ::testing::Values(
        // Shorter than a step upright: one step, exactly there.
        CasoVuelo{"VerticalCorto", 10, 10, 10, 15, 12, {{10, 15}}},
        // Shorter than a step across: the step overshoots and is clamped.
        CasoVuelo{"HorizontalCorto", 10, 10, 15, 10, 12, {{15, 10}}},
        // The longer axis moves the speed, the other in proportion.
        CasoVuelo{"Diagonal", 0, 0, 24, 6, 12, {{12, 3}, {24, 6}}},
        CasoVuelo{"MasAltoQueAncho", 100, 100, 94, 64, 12, {{98, 88}, {96, 76}, {94, 64}}},
        // Leftwards and upwards, the last step clamped on each axis.
        CasoVuelo{"HaciaArribaIzquierda", 50, 40, 20, 30, 12, {{38, 36}, {26, 32}, {20, 30}}},
        // Each axis stops at its destination on its own.
        CasoVuelo{"EjesPorSeparado", 0, 0, 30, 7, 12, {{12, 2.8f}, {24, 5.6f}, {30, 7}}},
        // The recorder's speed: 20 pixels a step.
        CasoVuelo{"Grabadora", 0, 0, 100, 0, 20, {{20, 0}, {40, 0}, {60, 0}, {80, 0}, {100, 0}}},
        CasoVuelo{"MismoPunto", 5, 5, 5, 5, 12, {}}),
    [](const ::testing::TestParamInfo<CasoVuelo>& i) { return std::string(i.param.nombre); });

TEST(PasosVuelo, TakeTheCeilingOfTheLongerAxisOverTheSpeed) {
  for (int dx = -130; dx <= 130; dx += 13)
    for (int dy = -90; dy <= 90; dy += 9)
      for (int v : {12, 20}) {
        const auto pasos = PasosVuelo(300, 300, 300 + dx, 300 + dy, v);
        const int largo = std::max(std::abs(dx), std::abs(dy));
        const std::size_t esperados = std::size_t((largo + v - 1) / v);
        // A float step may leave the shorter axis a hair short: one more step at most.
        ASSERT_GE(pasos.size(), esperados) << dx << "," << dy;
        ASSERT_LE(pasos.size(), esperados + 1) << dx << "," << dy;
        if (largo == 0) continue;
        EXPECT_EQ(pasos.back().X, float(300 + dx));
        EXPECT_EQ(pasos.back().Y, float(300 + dy));
      }
}

TEST(CalculaPasoMovimiento, SignsAndProportions) {
  EXPECT_EQ(CalculaPasoMovimiento(100, 0, 0, 0, 12), (PasoMovimiento{12, 0}));
  EXPECT_EQ(CalculaPasoMovimiento(0, 0, 100, 50, 12), (PasoMovimiento{-12, -6}));
  EXPECT_EQ(CalculaPasoMovimiento(0, 100, 0, 0, 12), (PasoMovimiento{0, 12}));
  EXPECT_EQ(CalculaPasoMovimiento(0, 5, 0, 0, 12), (PasoMovimiento{0, 5}));
  EXPECT_EQ(CalculaPasoMovimiento(10, 0, 0, 40, 20), (PasoMovimiento{5, -20}));
  EXPECT_EQ(CalculaPasoMovimiento(3, 3, 3, 3, 12), (PasoMovimiento{0, 0}));
}

class Vuelos : public MovimientoFixture {
 protected:
  // Four seats, seat 1 to play; the hands dealt and drawn.
  void Reparte(int ancho, int alto) {
    Abre(ancho, alto);
    ReparteCuatroManos();
    c.mesa.JugadorSalida = 1;
    mesa->CalculaDisposicionManos();
    for (int p = 1; p <= 4; ++p) mesa->DibujaManoJugador(std::int16_t(p));
  }

  // Seat p lays slot s on end `accion` as play n; the engine's record and its hand.
  void Juega(int n, int p, int s, int accion, int cubre, int abre) {
    RegJugada& r = c.mesa.Jugadas[std::size_t(n)];
    r.Jugador = std::int16_t(p);
    r.CaraCubre = std::int16_t(cubre);
    r.CaraAbre = std::int16_t(abre);
    r.Accion = std::int16_t(accion);
    r.Doble = cubre == abre ? -1 : 0;
    c.mesa.Manos[p][s].Estado = FichaJugadaEnMesa;
    --c.mesa.FichasEnMano[p];
    c.mesa.NumJugada = std::int16_t(n);
    c.mesa.JugadorTurno = std::int16_t(p);
    mesa->CalculaPosicionesCarro(std::int16_t(n));
  }

  // Every place the flying tile stood, from the moment it is shown.
  void GrabaVuelo() {
    muestra_ = std::make_unique<Escucha>(&Mover(), QEvent::Show,
                                         [this] { posiciones.push_back(Mover().pos()); });
    escucha_ = std::make_unique<Escucha>(&Mover(), QEvent::Move, [this] {
      if (Mover().isVisible()) posiciones.push_back(Mover().pos());
    });
  }

  std::vector<QPoint> posiciones;
  std::unique_ptr<Escucha> muestra_;
  std::unique_ptr<Escucha> escucha_;
};

TEST_F(Vuelos, OpeningPlayFliesFromTheHandAndLandsSilently) {
  Reparte(1024, 768);
  Juega(1, 1, 1, 1, 6, 4);
  mesa->HallaPosicionFichaMano(1, 1);
  const QPoint origen(c.flujo.PosX, c.flujo.PosY);
  GrabaVuelo();
  mesa->AnimaJugadaAMesa();
  const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[1];
  ASSERT_FALSE(posiciones.empty());
  EXPECT_EQ(posiciones.front(), origen);
  EXPECT_EQ(posiciones.back(), QPoint(g.X, g.Y));
  EXPECT_EQ(posiciones.size() - 1,
            PasosVuelo(origen.x(), origen.y(), g.X, g.Y, 12).size());
  EXPECT_FALSE(Mover().isVisible());
  EXPECT_EQ(Mover().size(), QSize(97, 50));
  // Start sound, then the flight's own; no landing sound for the opening tile.
  EXPECT_EQ(Sonidos(), (Registro{"toca 2", "toca 3"}));
  // The chain shows the tile: its body's outline and the white of its faces.
  EXPECT_EQ(Pixel(g.XCara2 + 2, g.YCara2 + 2), qRgb(255, 255, 255));
  EXPECT_FALSE(Limpio(g.X, g.Y, g.Ancho, g.Alto));
  // The played slot of the hidden hand is gone.
  EXPECT_TRUE(Limpio(23, mesa->Disposicion.Limites.IniManoIzq, 17, 48));
}

TEST_F(Vuelos, LaterPlaysLandWithAWaitedSoundAfterTheChainIsDrawn) {
  Reparte(800, 600);
  Juega(1, 1, 1, 1, 6, 4);
  mesa->AnimaJugadaAMesa();
  registro.clear();
  Juega(2, 2, 4, 1, 4, 2);  // seat 2 lays 4-2 on the 4
  mesa->AnimaJugadaAMesa();
  EXPECT_EQ(Sonidos(), (Registro{"toca 2", "toca 3", "toca 1", "duerme"}));
  const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[2];
  EXPECT_FALSE(Limpio(g.X, g.Y, g.Ancho, g.Alto));
}

// A play that makes tiles already laid move on the smallest table: they are in their
// new places before the new tile flies to its own.
TEST_F(Vuelos, TilesAPlayMovesAreInPlaceBeforeItFlies) {
  Reparte(800, 600);
  c.mesa.Jugadas.resize(30);
  c.mesa.GeometriaJugadas.resize(30);
  // Two tiles on end 1 for each on end 2.
  for (int n = 1; n <= 11; ++n) {
    RegJugada& r = c.mesa.Jugadas[std::size_t(n)];
    r.Jugador = 1;
    r.Accion = std::int16_t(n == 1 || (n - 1) % 3 != 0 ? JugadaExtremo1 : JugadaExtremo2);
    r.CaraCubre = 1;
    r.CaraAbre = 2;
  }
  mesa->CalculaPosicionesCarro(11);
  mesa->DibujaCarro(11);
  Juega(12, 1, 1, 1, 6, 4);
  ASSERT_TRUE(mesa->CadenaMovida);
  QImage alSalir;
  muestra_ = std::make_unique<Escucha>(&Mover(), QEvent::Show,
                                       [&] { alSalir = mesa->Lienzo().copy(); });
  mesa->AnimaJugadaAMesa();
  EXPECT_FALSE(mesa->CadenaMovida);
  // The middle of the table as the chain up to play 11 is drawn from the new layout.
  mesa->DibujaCarro(11);
  const DisposicionMesa& d = mesa->Disposicion;
  const QRect medio(69, 69, d.AnchoMesa - 138, d.Limites.YManoInf - 69);
  ASSERT_FALSE(alSalir.isNull());
  EXPECT_EQ(alSalir.copy(medio), mesa->Lienzo().copy(medio));
}

// With no play records at all (a state no game leaves), laying out moves nothing.
TEST_F(Vuelos, NoRecordsLayNothingOut) {
  Reparte(800, 600);
  c.mesa.Jugadas.clear();
  c.mesa.GeometriaJugadas.clear();
  mesa->CalculaPosicionesCarro(5);
  EXPECT_FALSE(mesa->CadenaMovida);
  EXPECT_TRUE(c.mesa.GeometriaJugadas.empty());
}

TEST_F(Vuelos, RecorderFliesFasterAndUndoneTileGoesBackSilently) {
  Reparte(1024, 768);
  Juega(1, 1, 1, 1, 6, 4);
  mesa->AnimaJugadaAMesa();
  // The recorder steps back: the play is undone, then flies back to its slot.
  c.flujo.GrabadoraEncendida = true;
  c.mesa.Manos[1][1].Estado = FichaEnMano;
  registro.clear();
  GrabaVuelo();
  mesa->AnimaJugadaAMano();
  const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[1];
  mesa->HallaPosicionFichaMano(1, 1);
  const QPoint destino(c.flujo.PosX, c.flujo.PosY);
  ASSERT_FALSE(posiciones.empty());
  EXPECT_EQ(posiciones.front(), QPoint(g.X, g.Y));
  EXPECT_EQ(posiciones.back(), destino);
  EXPECT_EQ(posiciones.size() - 1, PasosVuelo(g.X, g.Y, destino.x(), destino.y(), 20).size());
  // No start sound; the landing in the hand is not waited for.
  EXPECT_EQ(Sonidos(), (Registro{"toca 3", "toca 2"}));
  EXPECT_FALSE(Mover().isVisible());
  // The chain was redrawn up to the play before: empty.
  EXPECT_TRUE(Limpio(g.X, g.Y, g.Ancho, g.Alto));
}

TEST_F(Vuelos, MoveToTheSamePointEndsAfterTheSoundsWithTheSpriteShown) {
  Reparte(800, 600);
  c.flujo.OrigenX = c.flujo.DestinoX = 300;
  c.flujo.OrigenY = c.flujo.DestinoY = 200;
  mesa->MueveFicha(1, RedibujaNada);
  EXPECT_TRUE(Mover().isVisible());
  EXPECT_EQ(Mover().pos(), QPoint(300, 200));
  EXPECT_EQ(Sonidos(), (Registro{"toca 2", "toca 3"}));
  registro.clear();
  mesa->MueveFicha(false, false);  // the engine's flight without start sound
  EXPECT_EQ(Sonidos(), (Registro{"toca 3"}));
}

// Three seats, East empty: the stock lies on the right, upright.
class Robos : public Vuelos {
 protected:
  void PreparaMonton(int jugador, bool visibles) {
    Reparte(1024, 768);
    c.partida.NumJugadores = 3;
    c.partida.FichasPorJugador = 7;
    c.partida.EstadoJugador = {0, 1, 1, 2, 1};
    c.partida.FichasVisibles[std::size_t(jugador)] = std::int16_t(visibles ? 2 : 1);
    for (int i = 1; i <= 7; ++i) c.mesa.Monton[i] = {std::int16_t(i - 1), 0};
    c.mesa.FichasMonton = 7;
    mesa->DibujaMonton(false);
    // Seat `jugador` draws stock place 7 as play 3.
    RegJugada& r = c.mesa.Jugadas[3];
    r.Jugador = std::int16_t(jugador);
    r.Accion = JugadaRobo;
    r.MontonPrevio = 7;
    c.mesa.FichasMonton = 6;
    const int n = ++c.mesa.FichasRecibidas[std::size_t(jugador)];
    c.mesa.Manos[std::size_t(jugador)][std::size_t(n)] = {6, 0, FichaEnMano};
    c.mesa.NumJugada = 3;
    c.mesa.JugadorTurno = std::int16_t(jugador);
  }
};

TEST_F(Robos, DrawBlinksTheStockTileThenFliesToTheEndOfTheHand) {
  PreparaMonton(4, true);
  ASSERT_EQ(mesa->LadoMonton, 3);
  const auto lugar = c.flujo.PosicionesMonton[7];
  const QPoint origen(lugar[0], lugar[1]);
  // What the table shows at the stock tile's place at every paint until the flight.
  std::vector<bool> vacio;
  bool volando = false;
  Escucha paints(mesa.get(), QEvent::Paint, [&] {
    if (!volando) vacio.push_back(Limpio(origen.x(), origen.y(), 25, 49));
  });
  Escucha muestra(&Mover(), QEvent::Show, [&] { volando = true; });
  GrabaVuelo();
  // The hand's end as it stood before the draw: the redraw after it lays out 8 slots.
  const LimitesManos l = mesa->Disposicion.Limites;
  mesa->AnimaRobo();
  EXPECT_EQ(vacio, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(posiciones.front(), origen);
  EXPECT_EQ(posiciones.back(), QPoint(l.FinManoInf, l.YManoInf));
  EXPECT_EQ(Mover().size(), QSize(25, 49));
  EXPECT_EQ(Sonidos(), (Registro{"toca 2", "toca 3", "toca 2", "duerme"}));
}

TEST_F(Robos, WithTheRecorderOnTheStockDoesNotBlink) {
  PreparaMonton(4, true);
  c.flujo.GrabadoraEncendida = true;
  int paintsAntes = 0;
  bool volando = false;
  Escucha paints(mesa.get(), QEvent::Paint, [&] { paintsAntes += !volando; });
  Escucha muestra(&Mover(), QEvent::Show, [&] { volando = true; });
  GrabaVuelo();
  const LimitesManos l = mesa->Disposicion.Limites;
  mesa->AnimaRobo();
  EXPECT_EQ(paintsAntes, 0);
  const auto lugar = c.flujo.PosicionesMonton[7];
  EXPECT_EQ(posiciones.size() - 1,
            PasosVuelo(lugar[0], lugar[1], l.FinManoInf, l.YManoInf, 20).size());
}

struct CasoDestinoRobo {
  int jugador;
  bool visibles;
};

class DestinoRobo : public Robos, public ::testing::WithParamInterface<CasoDestinoRobo> {};

TEST_P(DestinoRobo, LandsAtTheEndOfTheDrawingHand) {
  const CasoDestinoRobo& k = GetParam();
  PreparaMonton(k.jugador, k.visibles);
  mesa->CalculaDisposicionManos();
  const LimitesManos& l = mesa->Disposicion.Limites;
  QPoint esperado;
  switch (k.jugador) {
    case 1: esperado = {k.visibles ? 0 : 23, l.FinManoIzq}; break;
    case 2: esperado = {l.FinManoSup, k.visibles ? 0 : 23}; break;
    default: esperado = {l.FinManoInf, l.YManoInf}; break;
  }
  mesa->AnimaRobo();
  EXPECT_EQ(QPoint(c.flujo.DestinoX, c.flujo.DestinoY), esperado);
  EXPECT_EQ(Mover().pos(), esperado);
  EXPECT_FALSE(Mover().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Asientos, DestinoRobo,
                         ::testing::Values(CasoDestinoRobo{1, true}, CasoDestinoRobo{1, false},
                                           CasoDestinoRobo{2, true}, CasoDestinoRobo{2, false},
                                           CasoDestinoRobo{4, true}));

TEST_F(Robos, RightSeatDrawLandsOnTheRightBand) {
  Reparte(1024, 768);
  c.partida.NumJugadores = 3;
  c.partida.FichasPorJugador = 7;
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};  // North empty: the stock on top, lying
  for (int i = 1; i <= 7; ++i) c.mesa.Monton[i] = {std::int16_t(i - 1), 0};
  c.mesa.FichasMonton = 7;
  mesa->DibujaMonton(false);
  ASSERT_EQ(mesa->LadoMonton, 2);
  RegJugada& r = c.mesa.Jugadas[2];
  r.Jugador = 3;
  r.Accion = JugadaRobo;
  r.MontonPrevio = 7;
  c.mesa.FichasMonton = 6;
  c.mesa.NumJugada = 2;
  mesa->AnimaRobo();
  const LimitesManos& l = mesa->Disposicion.Limites;
  EXPECT_EQ(Mover().pos(), QPoint(l.XManoDer, l.FinManoDer));
  EXPECT_EQ(Mover().size(), QSize(49, 25));
}

TEST_F(Vuelos, UndoneDrawFliesFaceDownBackToTheStockRedrawingTheHand) {
  Reparte(1024, 768);
  mesa->LadoMonton = 3;
  c.mesa.Jugadas[1].Jugador = 2;
  c.mesa.NumJugada = 1;
  c.flujo.OrigenX = 400;
  c.flujo.OrigenY = 20;
  c.flujo.DestinoX = 880;
  c.flujo.DestinoY = 300;
  GrabaVuelo();
  mesa->PreparaDorsoEnMovimiento(2, 0);
  EXPECT_EQ(Mover().size(), QSize(25, 49));
  EXPECT_EQ(posiciones.back(), QPoint(880, 300));
  EXPECT_EQ(Sonidos(), (Registro{"toca 3"}));
  // A face-down tile: black inside, the left edge white on the right side's stock.
  const QImage sprite = Mover().pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(sprite.pixel(12, 20), qRgb(0, 0, 0));
  EXPECT_EQ(sprite.pixel(0, 20), qRgb(255, 255, 255));
}

TEST_F(Vuelos, RandomDealOfThePoolFliesUprightWithTheLiftedPictureSilently) {
  Reparte(1024, 768);
  mesa->LadoMonton = 2;  // a draw here would fly lying
  mesa->Estado.RepartiendoAlAzar = true;
  mesa->Pic_Mover = QImage(25, 49, QImage::Format_RGB32);
  mesa->Pic_Mover.fill(qRgb(200, 10, 10));  // the tile the deal lifted from the pool
  c.flujo.OrigenX = 300;
  c.flujo.OrigenY = 300;
  c.flujo.DestinoX = 500;
  c.flujo.DestinoY = 200;
  const QImage antes = mesa->Lienzo().copy();
  GrabaVuelo();
  mesa->PreparaDorsoEnMovimiento(0, 1);
  EXPECT_EQ(Mover().size(), QSize(25, 49));
  EXPECT_EQ(posiciones.back(), QPoint(500, 200));
  EXPECT_EQ(Sonidos(), (Registro{"toca 3"}));  // no start sound; every flight ends with 3
  EXPECT_EQ(Mover().pixmap().toImage().convertToFormat(QImage::Format_RGB32).pixel(12, 20), qRgb(200, 10, 10));
  EXPECT_EQ(mesa->Lienzo(), antes);  // nothing redrawn
}

}  // namespace
}  // namespace tarvelo::prueba
