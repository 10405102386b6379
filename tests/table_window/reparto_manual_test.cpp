// The manual deal by real mouse events: the pool's hit test and pointers, a tile or the
// Ctrl selection taken, a group dropped as soon as it is over a hand with room, put back
// when released elsewhere, a dealt tile taken back, and the random deal of the rest,
// which always ends with every hand full; then the engine's deal driven by the mouse.
#include "juego_raton_fixture.h"
#include "mesa_fixture.h"

#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "table_window/raton.h"
#include "window_kit/controles.h"

#include <set>

namespace tarvelo::prueba {
namespace {

TEST(HallaFilyColMan, CellsGapsAndTheTriangle) {
  DisposicionMesa d;
  d.OrigenTableroX = 100;
  d.OrigenTableroY = 200;
  const struct {
    int x, y, fila, columna, ficha;
  } casos[] = {
      {100, 200, 0, 0, 1},              // 0-0, its corner
      {124, 248, 0, 0, 1},              // its far corner, still on the tile
      {125, 220, 0, 9, 0},              // the gap right of a tile
      {110, 249, 9, 0, 0},              // the gap under it
      {100 + 39 * 2, 200 + 57 * 5, 5, 2, NumeroDeFicha(5, 2)},
      {100 + 39 * 5, 200 + 57 * 2, 2, 5, 0},  // right of the triangle: no tile lies there
      {100 + 39 * 6 + 24, 200 + 57 * 6 + 48, 6, 6, 28},
  };
  for (const auto& k : casos) {
    const FilaColumna r = HallaFilyColMan(d, k.x, k.y);
    EXPECT_EQ(r.Fila, k.fila) << k.x << "," << k.y;
    EXPECT_EQ(r.Columna, k.columna) << k.x << "," << k.y;
    EXPECT_EQ(FichaDeCeldaTablero(r), k.ficha) << k.x << "," << k.y;
  }
}

// The engine's manual deal as it waits: the pool full, every hand empty.
class RepartoManualRaton : public JuegoRaton {
 protected:
  void Prepara(int asientos = 4, int fichas = 7, int ancho = 1024) {
    if (ancho != 1024) {
      mesa->FijaPantalla(ancho, ancho * 3 / 4);
      mesa->DisponeVentanaMesa();
    }
    auto& p = c.partida;
    auto& m = c.mesa;
    p.PartidaEnJuego = true;
    p.FichasPorJugador = std::int16_t(fichas);
    p.NumJugadores = std::int16_t(asientos);
    for (int s = 1; s <= 4; ++s) {
      const bool activo = s > 4 - asientos;
      p.EstadoJugador[std::size_t(s)] = activo ? 1 : 2;
      m.FichasEnMano[std::size_t(s)] = 0;
      m.FichasRecibidas[std::size_t(s)] = std::int16_t(activo ? fichas : 0);
      for (auto& casilla : m.Manos[std::size_t(s)]) casilla = CasillaMano{};
    }
    m.MontonManual.fill(true);
    c.flujo.FichaSeleccionada.fill(false);
    c.flujo.RepartoManual = true;
    mesa->CalculaDisposicionManos();
    mesa->DibujaTableroManual(false);
    for (std::int16_t s = 1; s <= 4; ++s) mesa->DibujaManoJugador(s);
    mesa->Pic_Pulsador74->show();
  }
  QPoint Celda(int t) {
    const DisposicionMesa& d = mesa->Disposicion;
    return {d.OrigenTableroX + 39 * ValorMenorFicha(std::int16_t(t)) + 12,
            d.OrigenTableroY + 57 * ValorMayorFicha(std::int16_t(t)) + 24};
  }
  // A press on tile t of the pool after a move over it, with or without Ctrl.
  void Pulsa(int t, bool ctrl = false) {
    Mueve(Celda(t));
    QTest::mousePress(mesa.get(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, Celda(t));
  }
  void Suelta(QPoint p) { QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, p); }
  void Selecciona(std::initializer_list<int> fichas) {
    for (int t : fichas) {
      Pulsa(t, true);
      Suelta(Celda(t));
    }
  }
  std::set<int> Seleccion() const {
    std::set<int> r;
    for (int t = 1; t <= 28; ++t)
      if (c.flujo.FichaSeleccionada[std::size_t(t)]) r.insert(t);
    return r;
  }
  // The tiles of a hand, in slot order, by number; 0 for an empty slot.
  std::vector<int> Mano(int p) const {
    std::vector<int> r;
    for (int i = 1; i <= c.partida.FichasPorJugador; ++i) {
      const CasillaMano& f = c.mesa.Manos[std::size_t(p)][std::size_t(i)];
      r.push_back(f.Estado == CasillaVacia ? 0 : NumeroDeFicha(f.PintaA, f.PintaB));
    }
    return r;
  }
  QLabel* Vista() { return mesa->Raton->Pic_MoverVista; }
  bool EnTablero(int t) const { return c.mesa.MontonManual[std::size_t(t)]; }
};

TEST_F(RepartoManualRaton, PointerOverThePoolAndTheHands) {
  Prepara();
  Mueve(Celda(NumeroDeFicha(4, 2)));
  EXPECT_EQ(Cursor(), 27);
  Mueve(Celda(1) + QPoint(20, 0));  // the gap right of 0-0
  EXPECT_EQ(Cursor(), 0);
  c.mesa.MontonManual[std::size_t(NumeroDeFicha(4, 2))] = false;
  Mueve(Celda(NumeroDeFicha(4, 2)));
  EXPECT_EQ(Cursor(), 0);
  Mueve(PuntoFicha(2, 1));  // an empty slot
  EXPECT_EQ(Cursor(), 0);
  c.mesa.Manos[2][1] = {4, 2, FichaEnMano};
  c.mesa.FichasEnMano[2] = 1;
  Mueve(PuntoFicha(2, 1));
  EXPECT_EQ(Cursor(), 22);
  Pulsa(5);
  EXPECT_EQ(Cursor(), 27);
  Mueve(Celda(28));
  EXPECT_EQ(Cursor(), 26);
  Suelta(Celda(28));
}

TEST_F(RepartoManualRaton, CtrlSelectsUpToAHandsWorth) {
  Prepara(4, 2);
  sonidos.clear();
  Selecciona({3, 9});
  EXPECT_EQ(Seleccion(), (std::set<int>{3, 9}));
  EXPECT_FALSE(Vista()->isVisible());
  EXPECT_FALSE(mesa->Estado.ArrastrandoDelMonton);
  EXPECT_EQ(sonidos, (std::vector<int>{6, 6}));
  // Full: a new tile is refused with the message, a selected one still deselects.
  Selecciona({12});
  ASSERT_EQ(kit->Mensajes, std::vector<std::string>{"Reparto manual de fichas"});
  EXPECT_EQ(kit->Textos[0],
            "Está intentando seleccionar más fichas de las permitidas por jugador (2 como máximo).");
  EXPECT_EQ(kit->Formas[0], (std::array<int, 3>{2, 1, 2157}));
  EXPECT_EQ(Seleccion(), (std::set<int>{3, 9}));
  Selecciona({9});
  EXPECT_EQ(Seleccion(), std::set<int>{3});
  // The board shows the selection highlighted: 0-2's spot differs from its plain drawing.
  const QPoint celda = Celda(3) - QPoint(12, 24);
  QImage llano = mesa->Pic_Marmol.copy();
  mesa->DibujaFichaPequena(llano, 2, 0, celda.x(), celda.y(), 2, false);
  bool distinta = false;
  for (int y = 0; y < 49; ++y)
    for (int x = 0; x < 25; ++x) distinta |= mesa->Lienzo().pixel(celda + QPoint(x, y)) != llano.pixel(celda + QPoint(x, y));
  EXPECT_TRUE(distinta);
}

TEST_F(RepartoManualRaton, APlainPressTakesTheTileOrTheWholeSelection) {
  Prepara();
  Selecciona({3, 9, 20});
  // On a selected tile: the whole group, side by side.
  Pulsa(9);
  EXPECT_TRUE(mesa->Estado.ArrastrandoDelMonton);
  EXPECT_EQ(mesa->Estado.NumFichasSeleccionadas, 3);
  ASSERT_TRUE(Vista()->isVisible());
  EXPECT_EQ(Vista()->geometry(), QRect(Celda(9) - QPoint(15, 36), QSize(75, 49)));
  EXPECT_TRUE(mesa->grab().save(CarpetaSalida() + QStringLiteral("/reparto_manual_grupo.png")));
  // Released away from every hand: the group goes back.
  sonidos.clear();
  Suelta(Celda(9));
  EXPECT_FALSE(mesa->Estado.ArrastrandoDelMonton);
  EXPECT_FALSE(Vista()->isVisible());
  EXPECT_TRUE(Seleccion().empty());
  EXPECT_TRUE(EnTablero(3) && EnTablero(9) && EnTablero(20));
  EXPECT_EQ(sonidos, std::vector<int>{2});
  // On a tile not selected: the selection goes, that tile alone is taken.
  Selecciona({3, 9});
  Pulsa(20);
  EXPECT_EQ(Seleccion(), std::set<int>{20});
  EXPECT_EQ(Vista()->size(), QSize(25, 49));
  Suelta(Celda(20));
}

TEST_F(RepartoManualRaton, AGroupDropsAsSoonAsItIsOverAHandWithRoom) {
  Prepara();
  // Seat 3 is full already.
  for (int i = 1; i <= 7; ++i) c.mesa.Manos[3][std::size_t(i)] = {6, std::int16_t(i - 1), FichaEnMano};
  c.mesa.FichasEnMano[3] = 7;
  for (int t = 22; t <= 28; ++t) c.mesa.MontonManual[std::size_t(t)] = false;
  Selecciona({NumeroDeFicha(5, 1), NumeroDeFicha(2, 0), NumeroDeFicha(3, 3)});
  Pulsa(NumeroDeFicha(2, 0));
  // Over the full hand nothing happens.
  QTest::mouseMove(mesa.get(), PuntoFicha(3, 2));
  EXPECT_TRUE(mesa->Estado.ArrastrandoDelMonton);
  EXPECT_EQ(Cursor(), 26);
  EXPECT_EQ(Vista()->pos(), PuntoFicha(3, 2) - QPoint(19, 43));
  // Over seat 2 the group drops, the button still down: tile order, higher pip first.
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 5));
  EXPECT_FALSE(mesa->Estado.ArrastrandoDelMonton);
  EXPECT_FALSE(Vista()->isVisible());
  EXPECT_EQ(Mano(2), (std::vector<int>{NumeroDeFicha(2, 0), NumeroDeFicha(3, 3), NumeroDeFicha(5, 1), 0, 0, 0, 0}));
  EXPECT_EQ(c.mesa.Manos[2][3], (CasillaMano{5, 1, FichaEnMano}));
  EXPECT_EQ(c.mesa.FichasEnMano[2], 3);
  EXPECT_FALSE(EnTablero(NumeroDeFicha(5, 1)));
  EXPECT_TRUE(Seleccion().empty());
  EXPECT_EQ(Cursor(), 0);
  Suelta(PuntoFicha(2, 5));
  EXPECT_EQ(c.mesa.FichasEnMano[2], 3);
  // A group larger than the room left is not dropped.
  Selecciona({1, 2, 3, 5, 6});
  ASSERT_EQ(Seleccion().size(), 5u);
  Pulsa(1);
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 5));
  EXPECT_TRUE(mesa->Estado.ArrastrandoDelMonton);
  Suelta(PuntoFicha(2, 5));
  EXPECT_EQ(c.mesa.FichasEnMano[2], 3);
  EXPECT_TRUE(EnTablero(1) && EnTablero(6));
}

TEST_F(RepartoManualRaton, ADealtTileTakenBackReappearsInItsCell) {
  Prepara();
  const int t = NumeroDeFicha(4, 1);
  Pulsa(t);
  QTest::mouseMove(mesa.get(), PuntoFicha(1, 1));
  Suelta(PuntoFicha(1, 1));
  ASSERT_EQ(c.mesa.FichasEnMano[1], 1);
  const QPoint celda = Celda(t) - QPoint(12, 24);
  auto Limpia = [&] {
    for (int y = 0; y < 49; ++y)
      for (int x = 0; x < 25; ++x)
        if (mesa->Lienzo().pixel(celda + QPoint(x, y)) != mesa->Pic_Marmol.pixel(celda + QPoint(x, y))) return false;
    return true;
  };
  EXPECT_TRUE(Limpia());
  Mueve(PuntoFicha(1, 1));
  ASSERT_EQ(Cursor(), 22);
  sonidos.clear();
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(1, 1));
  EXPECT_EQ(c.mesa.FichasEnMano[1], 0);
  EXPECT_EQ(c.mesa.Manos[1][1].Estado, CasillaVacia);
  EXPECT_TRUE(EnTablero(t));
  EXPECT_FALSE(Limpia());
  EXPECT_EQ(sonidos, (std::vector<int>{3, 2}));
  // The slot left empty is the next one filled.
  Pulsa(28);
  QTest::mouseMove(mesa.get(), PuntoFicha(1, 3));
  EXPECT_EQ(Mano(1)[0], 28);
}

TEST_F(RepartoManualRaton, ADoubleClickTakesOnceAndTakesBackOnce) {
  Prepara();
  Pulsa(5);
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 1));
  Suelta(PuntoFicha(2, 1));
  Pulsa(6);
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 1));
  Suelta(PuntoFicha(2, 1));
  ASSERT_EQ(c.mesa.FichasEnMano[2], 2);
  // A double click on a dealt tile: press, release, double-click, release.
  Mueve(PuntoFicha(2, 1));
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 1));
  QTest::mouseDClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 1));
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 1));
  EXPECT_EQ(c.mesa.FichasEnMano[2], 1);
  EXPECT_TRUE(EnTablero(5));
  EXPECT_FALSE(EnTablero(6));
}

struct CasoAlAzar {
  int asientos, fichas;
  bool seleccion;  // a Ctrl selection of a hand's worth made first (none fits any seat's room)
  int repartidas;  // tiles dealt by hand to each seat first
  int ancho;       // of the screen
};

class RestoAlAzar : public RepartoManualRaton, public ::testing::WithParamInterface<CasoAlAzar> {};

TEST_P(RestoAlAzar, EndsWithEveryHandFull) {
  const CasoAlAzar caso = GetParam();
  Prepara(caso.asientos, caso.fichas, caso.ancho);
  // Some tiles dealt by hand, one by one, to every seat.
  int t = 28;
  for (int s = 5 - caso.asientos; s <= 4; ++s)
    for (int i = 0; i < caso.repartidas; ++i) {
      Pulsa(t);
      QTest::mouseMove(mesa.get(), PuntoFicha(s, 1));
      Suelta(PuntoFicha(s, 1));
      --t;
    }
  if (caso.seleccion) {
    // As many pool tiles as a hand takes, or the whole pool when it holds fewer.
    for (int u = 1; u <= 28 && int(Seleccion().size()) < caso.fichas; ++u)
      if (EnTablero(u)) Selecciona({u});
    ASSERT_FALSE(Seleccion().empty());
  }
  QWidget* boton = mesa->Pic_Pulsador74;
  QTest::mouseMove(boton, Centro(boton));
  QTest::mousePress(boton, Qt::LeftButton, {}, Centro(boton));
  QTest::mouseRelease(boton, Qt::LeftButton, {}, Centro(boton));
  EXPECT_FALSE(mesa->Estado.RepartiendoAlAzar);
  EXPECT_FALSE(mesa->Estado.ArrastrandoDelMonton);
  std::multiset<int> vistas;
  for (int s = 1; s <= 4; ++s) {
    const bool activo = s > 4 - caso.asientos;
    EXPECT_EQ(c.mesa.FichasEnMano[std::size_t(s)], activo ? caso.fichas : 0) << s;
    if (!activo) continue;
    for (int i = 1; i <= caso.fichas; ++i) {
      const CasillaMano& f = c.mesa.Manos[std::size_t(s)][std::size_t(i)];
      EXPECT_EQ(f.Estado, FichaEnMano);
      EXPECT_GE(f.PintaA, f.PintaB);
      vistas.insert(NumeroDeFicha(f.PintaA, f.PintaB));
    }
  }
  for (int u = 1; u <= 28; ++u)
    if (EnTablero(u)) vistas.insert(u);
  EXPECT_EQ(vistas.size(), 28u);
  for (int u = 1; u <= 28; ++u) EXPECT_EQ(vistas.count(u), 1u) << u;
  EXPECT_TRUE(Seleccion().empty());
  EXPECT_FALSE(kit->Mensajes.size() > 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, RestoAlAzar,
                         ::testing::Values(CasoAlAzar{4, 7, false, 0, 1024}, CasoAlAzar{2, 7, false, 0, 800},
                                           CasoAlAzar{3, 9, false, 2, 1024}, CasoAlAzar{2, 14, false, 3, 1280},
                                           CasoAlAzar{4, 7, true, 1, 800}, CasoAlAzar{3, 7, true, 6, 1024}, CasoAlAzar{4, 7, true, 6, 1024},
                                           CasoAlAzar{2, 10, true, 4, 800}));

// The engine's manual deal: a tile dragged by the mouse, then the rest at random.
TEST_F(RepartoManualRaton, TheEnginesManualDealByMouseAndButton74) {
  c.partida.SistemaReparto = 1;
  k.TituloControl[74] = QStringLiteral("Resto de fichas al azar");
  bool arrastrada = false, visto = false;
  int pulsado = 0;
  kit->Conductor = [&] {
    auto& f = c.flujo;
    if (f.RepartoManual) {
      QWidget* boton = mesa->Pic_Pulsador74;
      EXPECT_TRUE(boton->isVisible());
      EXPECT_EQ(boton->toolTip(), QString::fromUtf8(" Repartir al azar el resto de fichas del montón "));
      if (!arrastrada) {
        arrastrada = true;
        Pulsa(28);
        QTest::mouseMove(mesa.get(), PuntoFicha(4, 1));
        Suelta(PuntoFicha(4, 1));
        EXPECT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));
        return;
      }
      ++pulsado;
      QTest::mouseMove(boton, Centro(boton));
      QTest::mousePress(boton, Qt::LeftButton, {}, Centro(boton));
      QTest::mouseRelease(boton, Qt::LeftButton, {}, Centro(boton));
      return;
    }
    if (!c.mesa.ManoEnJuego || visto) return;
    visto = true;
    EXPECT_FALSE(mesa->Pic_Pulsador74->isVisible());
    EXPECT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(c.mesa.FichasEnMano[std::size_t(s)], 7);
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  ComienzaPartida(c);
  EXPECT_TRUE(visto);
  EXPECT_EQ(pulsado, 1);
  EXPECT_EQ(terminado, 1);
}

// A new game started from the rules window while the manual deal waits, now with the
// picking deal: the manual deal's button goes as the new deal begins, and stays away
// through the hand.
TEST_F(RepartoManualRaton, AGameThatReplacesTheManualDealTakesItsButtonAway) {
  auto& p = c.partida;
  p.SistemaReparto = 1;
  for (int s = 1; s <= 4; ++s) p.ControlJugador[std::size_t(s)] = 2;
  mesa->Botonera->Ventanas[3] = [&] {
    p.SistemaReparto = 3;
    p.RemanentesMonton = 2;
    c.flujo.NuevaPartidaPendiente = true;
  };
  int manuales = 0, eligiendo = 0, enJuego = 0;
  kit->Conductor = [&] {
    QWidget* boton = mesa->Pic_Pulsador74;
    if (c.flujo.RepartoManual) {
      EXPECT_TRUE(boton->isVisible());
      if (++manuales == 1) PulsaBoton(3);
      return;
    }
    if (c.flujo.EligiendoFicha) {
      ++eligiendo;
      EXPECT_FALSE(boton->isVisible());
      return;
    }
    if (!c.mesa.ManoEnJuego) return;
    ++enJuego;
    EXPECT_FALSE(boton->isVisible());
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  ComienzaPartida(c);
  EXPECT_EQ(manuales, 1);
  EXPECT_GE(eligiendo, 1);
  EXPECT_GE(enJuego, 1);
  EXPECT_EQ(terminado, 1);
}

}  // namespace
}  // namespace tarvelo::prueba
