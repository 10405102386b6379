// Turn signals: the stops of the thinking pointer and its pause, the switches and the
// gates that keep a signal off, and what each signal shows frame by frame.
#include "table_window/senales.h"
#include "table_window/movimiento_fixture.h"

#include <algorithm>
#include <map>

namespace tarvelo::prueba {
namespace {

// Builds a table where only seat 2 has tiles, one slot per given state, starting at slot 1. The
// pips are the same everywhere because the route depends on the states alone.
EstadoMesa ManoCon(std::vector<int> estados) {
  EstadoMesa m;
  m.FichasRecibidas[2] = std::int16_t(estados.size());
  for (std::size_t i = 0; i < estados.size(); ++i)
    m.Manos[2][i + 1] = {1, 2, std::int16_t(estados[i])};
  return m;
}

TEST(RecorridoPensando, ForwardBackAndForwardOverTilesInHand) {
  // With n tiles in hand the route has n + (n - 1) + (n - 1) stops, as neither turning point is
  // repeated: 19 for seven tiles, 10 for four, 4 for two and 1 for one.
  EXPECT_EQ(RecorridoPensando(ManoCon({0, 0, 0, 0, 0, 0, 0}), 2),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7}));
  // Played (1) and empty (9) slots are passed over; a turning point is not repeated.
  EXPECT_EQ(RecorridoPensando(ManoCon({0, 1, 0, 0, 1, 0, 9}), 2),
            (std::vector<int>{1, 3, 4, 6, 4, 3, 1, 3, 4, 6}));
  // One tile: the pointer stops over it once.
  EXPECT_EQ(RecorridoPensando(ManoCon({1, 1, 0, 1, 1, 1, 1}), 2), (std::vector<int>{3}));
  EXPECT_EQ(RecorridoPensando(ManoCon({0, 0}), 2), (std::vector<int>{1, 2, 1, 2}));
  // Seats run from 1 to 4; a number on either side of that range gives an empty route.
  EXPECT_TRUE(RecorridoPensando(ManoCon({0, 0}), 0).empty());
  EXPECT_TRUE(RecorridoPensando(ManoCon({0, 0}), 5).empty());
  // A slot count beyond the hand is cut to its 21 slots.
  EstadoMesa m = ManoCon({0});
  // Only slot 1 was given a tile, so the slots up to 21 must be passed over and those beyond never
  // looked at.
  m.FichasRecibidas[2] = 400;
  EXPECT_EQ(RecorridoPensando(m, 2), (std::vector<int>{1}));
}

TEST(PausaPensando, ShorterWithMoreTilesNeverNegative) {
  // The values follow 150 - 9 x tiles, held at zero: 7 tiles give 150 - 63 = 87, 16 give 6, and 17
  // would give -3 and so give 0.
  const std::pair<int, int> casos[] = {{1, 141}, {7, 87}, {14, 24}, {16, 6}, {17, 0}, {21, 0}};
  for (auto [fichas, pausa] : casos) EXPECT_EQ(PausaPensando(fichas), pausa) << fichas;
}

class Senales : public MovimientoFixture {
 protected:
  void SetUp() override {
    Abre(1024, 768);
    ReparteCuatroManos();
    c.mesa.JugadorTurno = 4;
    mesa->CalculaDisposicionManos();
    for (int p = 1; p <= 4; ++p) mesa->DibujaManoJugador(std::int16_t(p));
    antes = mesa->Lienzo().copy();
    registro.clear();
    // Installed last, so that the drawing done above is not counted. The hook runs on each paint
    // event of the window, which lets a test look at the canvas one frame at a time.
    paints = std::make_unique<Escucha>(mesa.get(), QEvent::Paint, [this] {
      ++numPaints;
      if (alPintar) alPintar();
    });
  }

  // Whether the 32 x 32 icon of sheet column `col` shows at (x, y) on the table.
  bool Muestra(int col, int x, int y) const {
    // The sheet keeps each picture in rows 0 to 31 and its mask in rows 32 to 63. Only pixels with
    // a black mask are compared, since the table shows through the others; col is an offset in
    // pixels, not an icon number.
    const QImage& hoja = mesa->Pic_BmpVario;
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i)
        if (hoja.pixel(col + i, 32 + j) == qRgb(0, 0, 0) && Pixel(x + i, y + j) != hoja.pixel(col + i, j))
          return false;
    return true;
  }

  QImage antes;
  int numPaints = 0;
  std::function<void()> alPintar;
  // Declared after the members its callback uses, so it is destroyed before them.
  std::unique_ptr<Escucha> paints;
};

TEST_F(Senales, SwitchedOffTheyDrawNothingAndStaySilent) {
  c.ajustes.IndicadorTurno = c.ajustes.IndicadorPaso = c.ajustes.IndicadorPensada = false;
  const auto reloj = static_cast<RelojDePrueba*>(k.Reloj.get())->ahora;
  mesa->ParpadeaManoTurno();
  mesa->SenalaPase();
  mesa->AnimaPensando();
  EXPECT_EQ(numPaints, 0);
  EXPECT_TRUE(registro.empty());
  EXPECT_EQ(mesa->Lienzo(), antes);
  // No pause either: the clock was not read.
  EXPECT_EQ(static_cast<RelojDePrueba*>(k.Reloj.get())->ahora, reloj);
}

TEST_F(Senales, ThinkingPointerIsHeldBackByItsGates) {
  struct Puerta { const char* nombre; bool* bandera; };
  const Puerta puertas[] = {{"TutorPedido", &c.eleccion.TutorPedido},
                            {"JugadaPedida", &c.flujo.JugadaPedida},
                            {"RobandoFichas", &c.flujo.RobandoFichas},
                            {"GrabadoraEncendida", &c.flujo.GrabadoraEncendida}};
  // The gates are raised one at a time and lowered again, so each has to hold the pointer back on
  // its own.
  for (const Puerta& p : puertas) {
    *p.bandera = true;
    mesa->AnimaPensando();
    EXPECT_EQ(numPaints, 0) << p.nombre;
    *p.bandera = false;
  }
}

TEST_F(Senales, ThinkingPointerSweepsTheTilesInHandAndLeavesTheHandAsItWas) {
  c.mesa.Manos[4][3].Estado = FichaJugadaEnMesa;
  c.mesa.FichasEnMano[4] = 6;
  mesa->DibujaManoJugador(4);
  // Slot 3 has just been emptied on the canvas, so the fixture's earlier copy no longer serves as
  // the picture to return to.
  antes = mesa->Lienzo().copy();
  std::map<int, QPoint> lugar;
  for (int s = 1; s <= 7; ++s) {
    // Each call leaves its result in the shared layout and overwrites the one before, so all seven
    // places are stored before the animation starts.
    mesa->HallaPosicionIndicadorTurno(std::int16_t(s));
    lugar[s] = {mesa->Disposicion.PosIndicadorX, mesa->Disposicion.PosIndicadorY};
  }
  std::vector<int> vistos;
  alPintar = [&] {
    // Cell 3 is the pointer of seat 4. A frame in which it has been erased matches no place, so
    // the list gains one entry per stop.
    for (auto [s, p] : lugar)
      if (Muestra(3 * 32, p.x(), p.y())) vistos.push_back(s);
  };
  mesa->AnimaPensando();
  // With slot 3 played, the six tiles left give 16 stops: 1, 2, 4, 5, 6, 7, back down to 1 and up
  // again to 7.
  EXPECT_EQ(vistos, RecorridoPensando(c.mesa, 4));
  EXPECT_EQ(vistos.front(), 1);
  EXPECT_EQ(std::count(vistos.begin(), vistos.end(), 3), 0);
  EXPECT_EQ(mesa->Lienzo(), antes);
  EXPECT_TRUE(registro.empty());
}

TEST_F(Senales, PassShowsTheFaceTwiceWithAWaitedSound) {
  c.mesa.JugadorTurno = 2;
  mesa->DibujaNombresJugadores();  // the turn's names, as the turn loop draws them
  antes = mesa->Lienzo().copy();
  mesa->HallaPosicionIconoJugador(2);
  const QPoint icono(mesa->Disposicion.PosX, mesa->Disposicion.PosY);
  std::vector<bool> cara;
  alPintar = [&] { cara.push_back(Muestra(161, icono.x(), icono.y())); };
  mesa->SenalaPase();
  // The order matters as much as the count: each sound is followed by its wait before the next
  // begins.
  EXPECT_EQ(registro, (Registro{"toca 11", "duerme", "toca 11", "duerme"}));
  // Shown, erased by the hand's redraw (which paints too), erased again: twice.
  EXPECT_EQ(std::count(cara.begin(), cara.end(), true), 2);
  EXPECT_TRUE(cara.front());
  EXPECT_FALSE(cara.back());
  EXPECT_EQ(mesa->Lienzo(), antes);
}

TEST_F(Senales, HandInTurnBlinksTwice) {
  c.mesa.JugadorTurno = 3;
  mesa->DibujaNombresJugadores();
  antes = mesa->Lienzo().copy();
  mesa->HallaZonaManoJugador(3);
  const QRect zona(mesa->Disposicion.PosX, mesa->Disposicion.PosY, mesa->Disposicion.AnchoRect,
                   mesa->Disposicion.AltoRect);
  // The hand must be visible at the start, or the empty frames recorded below would prove nothing.
  ASSERT_FALSE(Limpio(zona.x(), zona.y(), zona.width(), zona.height()));
  std::vector<bool> vacia;
  alPintar = [&] { vacia.push_back(Limpio(zona.x(), zona.y(), zona.width(), zona.height())); };
  mesa->ParpadeaManoTurno();
  // Exactly four paints are allowed, the hand erased and drawn again twice, ending with it on
  // show.
  EXPECT_EQ(vacia, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(mesa->Lienzo(), antes);
  EXPECT_TRUE(registro.empty());
}

TEST_F(Senales, TurnPointerOfEachSeatIsItsOwnCell) {
  for (int p = 1; p <= 4; ++p) {
    // The position call receives only a slot, so the seat in turn is set before it. Seat p then
    // uses the cell at (p - 1) x 32, from 0 for seat 1 to 96 for seat 4.
    c.mesa.JugadorTurno = std::int16_t(p);
    mesa->HallaPosicionIndicadorTurno(2);
    mesa->DibujaIndicadorTurno(std::int16_t(p));
    EXPECT_TRUE(Muestra((p - 1) * 32, mesa->Disposicion.PosIndicadorX,
                        mesa->Disposicion.PosIndicadorY))
        << p;
  }
}

}  // namespace
}  // namespace tarvelo::prueba
