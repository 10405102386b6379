// F12 while the engine's deal waits for the person: the table is laid out again and
// the deal is drawn again where the new layout puts it (the manual deal's pool and
// the hands dealt so far, the picking deal's shuffle grid), with the name boxes, the
// colour button still hidden, and the pointer offering only what is drawn. The deal
// then goes on from the new places.
#include "juego_raton_fixture.h"
#include "mesa_fixture.h"

#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "table_window/barajado.h"
#include "table_window/lamina.h"
#include "table_window/paneles.h"
#include "window_kit/controles.h"

#include <QTest>

namespace tarvelo::prueba {
namespace {

class RedibujoReparto : public JuegoRaton {
 protected:
  void SetUp() override {
    JuegoRaton::SetUp();
    // Two seats, so that the person picks while the grid still holds more than a hand.
    c.partida.EstadoJugador = {0, 2, 1, 2, 1};
    c.ajustes.MostrarBotonColorear = true;
    c.ajustes.ColorearFichas = false;
  }
  QWidget* Destino() { return mesa->focusWidget() ? mesa->focusWidget() : mesa.get(); }
  void F12() {
    QTest::keyPress(Destino(), Qt::Key_F12);
    QTest::keyRelease(Destino(), Qt::Key_F12);
  }
  const QImage& Lienzo() { return mesa->Lienzo(); }
  // The rectangle of the table is as the clean background has it.
  bool Limpio(int x, int y, int ancho, int alto) {
    for (int j = y; j < y + alto; ++j)
      for (int i = x; i < x + ancho; ++i)
        if (Lienzo().pixel(i, j) != mesa->Pic_Marmol.pixel(i, j)) return false;
    return true;
  }
  QPoint CeldaMonton(int t) {
    const DisposicionMesa& d = mesa->Disposicion;
    const PuntoTablero p =
        PosicionTableroManual(d.OrigenTableroX, d.OrigenTableroY, ValorMayorFicha(std::int16_t(t)), ValorMenorFicha(std::int16_t(t)));
    return {p.X, p.Y};
  }
  // A name box drawn: its inside in the boxes' colour.
  bool NombreDibujado(int s) {
    const Rectangulo r = CajaNombreJugador(mesa->Disposicion, s, c.partida.FichasVisibles[std::size_t(s)]);
    return Lienzo().pixel(r.Izq + 1, r.Sup + 1) == ColorDeBgr(0x4060C0);
  }
  bool NombreLimpio(int s) {
    const Rectangulo r = CajaNombreJugador(mesa->Disposicion, s, c.partida.FichasVisibles[std::size_t(s)]);
    return Limpio(r.Izq, r.Sup, r.Ancho + 1, r.Alto + 1);
  }
  // Leaves the game through the exit button once its hand is in play.
  bool SaleSiEnJuego() {
    if (!c.mesa.ManoEnJuego || !c.flujo.EsperandoContinuar) return false;
    kit->Respuestas = {true};
    PulsaBoton(9);
    return true;
  }
};

TEST_F(RedibujoReparto, F12DuringTheManualDealDrawsThePoolTheDealtTileAndTheNames) {
  c.partida.SistemaReparto = 1;
  int vistas = 0;
  bool repartida = false, resto = false;
  auto comprueba = [&](const char* cuando) {
    const std::string donde = cuando;
    const auto& m = c.mesa;
    for (int t = 1; t <= 28; ++t) {
      const QPoint p = CeldaMonton(t);
      EXPECT_EQ(!Limpio(p.x(), p.y(), 25, 49), m.MontonManual[std::size_t(t)]) << donde << ", tile " << t;
    }
    mesa->HallaPosicionFichaMano(4, 1);
    EXPECT_FALSE(Limpio(mesa->Disposicion.PosX, mesa->Disposicion.PosY, 25, 49)) << donde << ": the dealt tile";
    for (int s : {2, 4}) EXPECT_TRUE(NombreDibujado(s)) << donde << ", seat " << s;
    EXPECT_TRUE(mesa->Pic_BotoneraColorear->isHidden()) << donde;
    EXPECT_TRUE(mesa->Pic_Pulsador74->isVisible()) << donde;
    // The pointer offers what is drawn: a pool tile, the dealt tile; not the empty cell.
    Mueve(CeldaMonton(NumeroDeFicha(3, 1)) + QPoint(12, 24));
    EXPECT_EQ(Cursor(), 27) << donde;
    Mueve(CeldaMonton(28) + QPoint(12, 24));
    EXPECT_EQ(Cursor(), 0) << donde;
    Mueve(PuntoFicha(4, 1));
    EXPECT_EQ(Cursor(), 22) << donde;
  };
  kit->Conductor = [&] {
    if (c.flujo.RepartoManual) {
      if (!repartida) {
        // The double six dragged into the person's hand.
        repartida = true;
        Mueve(CeldaMonton(28) + QPoint(12, 24));
        QTest::mousePress(mesa.get(), Qt::LeftButton, {}, CeldaMonton(28) + QPoint(12, 24));
        QTest::mouseMove(mesa.get(), PuntoFicha(4, 1));
        QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 1));
        EXPECT_EQ(c.mesa.FichasEnMano[4], 1);
        return;
      }
      if (vistas < 2) {
        const int origen = mesa->Disposicion.OrigenTableroX;
        F12();
        ++vistas;
        EXPECT_TRUE(c.flujo.RepartoManual);
        EXPECT_NE(mesa->Disposicion.OrigenTableroX, origen);
        comprueba(vistas == 1 ? "panel hidden" : "panel shown again");
        if (vistas == 1) mesa->grab().save(CarpetaSalida() + QStringLiteral("/f12_reparto_manual.png"));
        return;
      }
      // The rest at random, from the button where the layout now has it.
      resto = true;
      QWidget* boton = mesa->Pic_Pulsador74;
      QTest::mouseMove(boton, Centro(boton));
      QTest::mousePress(boton, Qt::LeftButton, {}, Centro(boton));
      QTest::mouseRelease(boton, Qt::LeftButton, {}, Centro(boton));
      return;
    }
    SaleSiEnJuego();
  };
  ComienzaPartida(c);
  EXPECT_EQ(vistas, 2);
  EXPECT_TRUE(resto);
  EXPECT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));
  EXPECT_EQ(terminado, 1);
}

// By the direction of play: "Inverso" has seat 2 pick its hand before the person,
// "Directo" after.
class RedibujoRejilla : public RedibujoReparto, public ::testing::WithParamInterface<int> {};

TEST_P(RedibujoRejilla, F12WhileThePersonPicksDrawsTheGridAtItsNewPlace) {
  c.partida.SistemaReparto = 3;
  c.partida.SentidoJuego = std::int16_t(GetParam());
  c.partida.PasoSentido = GetParam() == 1 ? 1 : -1;
  const bool segundo = GetParam() == 2;
  int vistas = 0;
  auto rejilla = [&](const char* cuando) {
    const std::string donde = cuando;
    const DisposicionMesa& d = mesa->Disposicion;
    int conFicha = 0;
    for (int celda = 1; celda <= 49; ++celda) {
      const CeldaBarajado r = HallaPosicionCeldaBarajado(d.OrigenBarajadoX, d.OrigenBarajadoY, mesa->GiroCeldas, celda);
      const int x = d.OrigenBarajadoX + PasoCeldaBarajado * (r.Columna - 1);
      const int y = d.OrigenBarajadoY + PasoCeldaBarajado * (r.Fila - 1);
      if (c.mesa.CeldasBarajado[std::size_t(celda)] != 0) {
        ++conFicha;
        // A face-down tile: black in its middle.
        EXPECT_EQ(Lienzo().pixel(r.X + r.Ancho / 2, r.Y + r.Alto / 2), qRgb(0, 0, 0)) << donde << ", cell " << celda;
      } else {
        EXPECT_TRUE(Limpio(x, y, 49, 49)) << donde << ", cell " << celda;
      }
    }
    EXPECT_EQ(conFicha, 28 - c.mesa.FichasEnMano[2] - c.mesa.FichasEnMano[4]) << donde;
    // The chooser's name, and that of the seat that picked before him; none for a seat
    // still to pick. His hand as picked so far.
    EXPECT_EQ(c.mesa.FichasEnMano[2], segundo ? 7 : 0) << donde;
    EXPECT_TRUE(NombreDibujado(4)) << donde;
    EXPECT_EQ(NombreDibujado(2), segundo) << donde;
    EXPECT_EQ(NombreLimpio(2), !segundo) << donde;
    mesa->HallaPosicionFichaMano(4, 1);
    EXPECT_FALSE(Limpio(mesa->Disposicion.PosX, mesa->Disposicion.PosY, 25, 49)) << donde;
    EXPECT_TRUE(mesa->Pic_BotoneraColorear->isHidden()) << donde;
  };
  // A pick of the person: the pointing hand over a cell holding a tile, then the press.
  auto elige = [&] {
    const DisposicionMesa& d = mesa->Disposicion;
    for (int celda = 1; celda <= 49; ++celda) {
      if (c.mesa.CeldasBarajado[std::size_t(celda)] == 0) continue;
      const CeldaBarajado r = HallaPosicionCeldaBarajado(d.OrigenBarajadoX, d.OrigenBarajadoY, mesa->GiroCeldas, celda);
      const QPoint p(r.X + r.Ancho / 2, r.Y + r.Alto / 2);
      Mueve(p);
      EXPECT_EQ(Cursor(), 21);
      QTest::mousePress(mesa.get(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, p);
      return;
    }
  };
  kit->Conductor = [&] {
    const auto& f = c.flujo;
    if (f.EligiendoFicha && f.JugadorEligiendo == 4 && f.ClicX == 0 && f.ClicY == 0) {
      // F12 after the first pick and after the second, each pick then made at the new place.
      const int tenia = c.mesa.FichasEnMano[4];
      if (tenia == vistas + 1 && vistas < 2) {
        const int origen = mesa->Disposicion.OrigenBarajadoX;
        if (vistas == 0) {
          EXPECT_EQ(NombreDibujado(2), segundo) << "before F12";
        }
        F12();
        ++vistas;
        EXPECT_TRUE(f.EligiendoFicha);
        EXPECT_NE(mesa->Disposicion.OrigenBarajadoX, origen);
        rejilla(vistas == 1 ? "panel hidden" : "panel shown again");
        if (vistas == 1) mesa->grab().save(CarpetaSalida() + QStringLiteral("/f12_rejilla.png"));
      }
      elige();
      return;
    }
    SaleSiEnJuego();
  };
  ComienzaPartida(c);
  EXPECT_EQ(vistas, 2);
  EXPECT_EQ(c.mesa.FichasEnMano[4], 7);
  EXPECT_EQ(terminado, 1);
}

INSTANTIATE_TEST_SUITE_P(Sentidos, RedibujoRejilla, ::testing::Values(1, 2));

}  // namespace
}  // namespace tarvelo::prueba
