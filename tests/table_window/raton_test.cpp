// Playing with the mouse: the hand hit test, the pointer of each situation, and a whole
// hand of a seeded game played by real mouse events against three computer seats.
#include "juego_raton_fixture.h"

#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"

#include <QDir>
#include <QImage>

namespace tarvelo::prueba {
namespace {

// Four hands laid out by hand: pitch 54 on the sides and the top, 30 at the bottom.
DisposicionMesa DisposicionDePrueba() {
  DisposicionMesa d;
  d.AltoPantalla = 600;
  d.AnchoMesa = 710;
  d.Limites = {100, 480, 69, 150, 560, 69, 100, 480, 641, 150, 560, 520};
  d.PasoFichasMano = {0, 54, 54, 54, 30};
  d.LongitudMano = {0, 378, 378, 378, 210};
  return d;
}

struct CasoHit {
  int x, y;
  bool estricta;
  int mano, ficha;
};

TEST(HallaManoYFicha, AreasSlotsAndGaps) {
  const DisposicionMesa d = DisposicionDePrueba();
  const std::array<std::int16_t, 5> activos{0, 1, 1, 1, 1};
  const CasoHit casos[] = {
      {40, 100, true, 1, 1},    // left hand, first slot
      {40, 154, true, 1, 2},    // left hand, second slot
      {40, 130, true, 1, 0},    // 30 px into a 54 px slot: the gap after the tile
      {40, 130, false, 1, 1},   // the same point, not strict
      {19, 130, false, 0, 0},   // left of the left hand
      {150 + 54 * 3 + 24, 50, true, 2, 4},   // top hand, last pixel of slot 4's tile
      {150 + 54 * 3 + 25, 50, true, 2, 0},   // first pixel of its gap
      {641 + 49, 100 + 54 * 3 + 5, true, 3, 4},  // right hand, its outer edge
      {641 + 50, 100 + 54 * 3 + 5, true, 0, 0},  // past it
      {150 + 30, 560, true, 4, 2},           // bottom hand
      {150 + 30, 600 - 22, true, 4, 2},      // 22 px above the bottom edge: still in
      {150 + 30, 600 - 21, true, 0, 0},      // 21 px above it: outside
  };
  for (const CasoHit& k : casos) {
    const ManoYFicha r = HallaManoYFicha(d, activos, k.x, k.y, k.estricta);
    EXPECT_EQ(r.Mano, k.mano) << k.x << "," << k.y;
    if (k.mano != 0) {
      EXPECT_EQ(r.Ficha, k.ficha) << k.x << "," << k.y;
    }
  }
}

TEST(HallaManoYFicha, SpreadBottomHandAndSeatSwitchedOff) {
  DisposicionMesa d = DisposicionDePrueba();
  d.ManoExtendida[4] = true;
  std::array<std::int16_t, 5> estado{0, 1, 2, 1, 1};
  // Big tiles 54 px apart, starting 4 px in, 47 px wide.
  EXPECT_EQ(HallaManoYFicha(d, estado, 150 + 4, 560, true).Ficha, 1);
  EXPECT_EQ(HallaManoYFicha(d, estado, 150 + 3, 560, true).Ficha, 0);
  EXPECT_EQ(HallaManoYFicha(d, estado, 150 + 54 + 50, 560, true).Ficha, 2);
  EXPECT_EQ(HallaManoYFicha(d, estado, 150 + 54 + 51, 560, true).Ficha, 0);
  // A seat switched off is never under the pointer.
  const ManoYFicha r = HallaManoYFicha(d, estado, 200, 50, true);
  EXPECT_TRUE(r.EnMano);
  EXPECT_EQ(r.Mano, 0);
  // Past the last tile: the ordering drop's "after the last tile".
  EXPECT_TRUE(HallaManoYFicha(d, estado, 40, 100 + 370, false).TrasUltimaFicha);
  EXPECT_FALSE(HallaManoYFicha(d, estado, 40, 100 + 10, false).TrasUltimaFicha);
}

// The human's hand on a table with a hand in play; seat 4 in turn.
class PunteroMano : public JuegoRaton {
 protected:
  void PreparaTurno(int p = 4) {
    asiento = p;
    auto& m = c.mesa;
    // At 800 x 600 the bottom hand is drawn with small tiles.
    mesa->FijaPantalla(800, 600);
    mesa->DisponeVentanaMesa();
    c.partida.PartidaEnJuego = true;
    m.ManoEnJuego = true;
    m.NumJugada = 3;
    m.JugadorTurno = std::int16_t(p);
    c.partida.ControlJugador[std::size_t(p)] = 1;
    m.Extremos = {0, 5, 2};
    m.Manos[4][1] = {5, 1, FichaEnMano};   // fits end 1
    m.Manos[4][2] = {6, 6, FichaEnMano};   // fits nothing
    m.Manos[4][3] = {3, 3, FichaJugadaEnMesa};
    m.Manos[4][4] = {2, 4, FichaEnMano};   // fits end 2
    m.Manos[4][5] = {2, 5, CasillaVacia};  // fits both, but an empty slot
    m.Manos[4][6] = {2, 5, FichaEnMano};   // fits both, but past the slots in use
    m.FichasRecibidas[4] = 5;
    m.FichasEnMano[4] = 3;
    if (p != 4) {
      std::swap(m.Manos[4], m.Manos[std::size_t(p)]);
      std::swap(m.FichasRecibidas[4], m.FichasRecibidas[std::size_t(p)]);
      std::swap(m.FichasEnMano[4], m.FichasEnMano[std::size_t(p)]);
    }
    mesa->CalculaDisposicionManos();
    c.flujo.EsperandoContinuar = true;
  }
  int PunteroEn(int s) {
    Mueve(PuntoFicha(asiento, s));
    return Cursor();
  }
  int asiento = 4;
};

TEST_F(PunteroMano, PlayableUnplayablePlayedEmptyAndUnusedSlots) {
  PreparaTurno();
  for (int visibles : {1, 2}) {
    c.ajustes.FichasJugadasVisibles = std::int16_t(visibles);
    EXPECT_EQ(PunteroEn(1), 22);
    EXPECT_EQ(PunteroEn(2), 23);
    EXPECT_EQ(PunteroEn(3), visibles == 2 ? 23 : 0);
    EXPECT_EQ(PunteroEn(4), 22);
    EXPECT_EQ(PunteroEn(5), 0);
    EXPECT_EQ(PunteroEn(6), 0);
  }
  // Elsewhere on the table, and over another seat's hand.
  Mueve(QPoint(mesa->Disposicion.CentroX, mesa->Disposicion.CentroY));
  EXPECT_EQ(Cursor(), 0);
  Mueve(PuntoFicha(2, 1));
  EXPECT_EQ(Cursor(), 0);
  // While the end is being chosen no tile is offered.
  c.flujo.EsperandoLado = true;
  EXPECT_EQ(PunteroEn(1), 0);
}

TEST_F(PunteroMano, ClickPlaysOnlyTheTileUnderThePlayablePointer) {
  PreparaTurno();
  // A click in the gap after a tile plays nothing.
  QPoint hueco = PuntoFicha(4, 1);
  while (HallaManoYFicha(mesa->Disposicion, c.partida.EstadoJugador, hueco.x(), hueco.y(), true).Ficha != 0)
    hueco.rx()++;
  Mueve(hueco);
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, hueco);
  EXPECT_FALSE(c.flujo.JugadaPedida);
  // An unplayable tile neither.
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 2));
  EXPECT_FALSE(c.flujo.JugadaPedida);
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
  // A click without a move before it is not a click on what the pointer shows.
  c.flujo.CursorActual = 0;
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 4));
  EXPECT_FALSE(c.flujo.JugadaPedida);
  // The right button does not play.
  EXPECT_EQ(PunteroEn(4), 22);
  QTest::mouseClick(mesa.get(), Qt::RightButton, {}, PuntoFicha(4, 4));
  EXPECT_FALSE(c.flujo.JugadaPedida);
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 4));
  EXPECT_TRUE(c.flujo.JugadaPedida);
  EXPECT_EQ(c.flujo.FichaClicada, 4);
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
}

TEST_F(PunteroMano, LiftedTileShowsOnlyWithZoomAndPlaysOnMouseUp) {
  // The top seat: its tiles stay small when shown face up.
  c.partida.FichasVisibles[2] = 2;
  PreparaTurno(2);
  c.ajustes.ZoomFichas = false;
  EXPECT_EQ(PunteroEn(1), 22);
  EXPECT_FALSE(mesa->Raton->Pic_MoverVista->isVisible());
  c.ajustes.ZoomFichas = true;
  ASSERT_FALSE(mesa->Disposicion.ManoExtendida[2]);
  EXPECT_EQ(PunteroEn(2), 23);
  EXPECT_TRUE(mesa->Raton->Pic_MoverVista->isVisible());
  EXPECT_EQ(mesa->Raton->FichaAmpliada, 2);
  // No lifted image for an empty slot or one past the slots in use.
  Mueve(QPoint(mesa->Disposicion.CentroX, mesa->Disposicion.CentroY));
  EXPECT_FALSE(mesa->Raton->Pic_MoverVista->isVisible());
  PunteroEn(5);
  PunteroEn(6);
  EXPECT_EQ(mesa->Raton->FichaAmpliada, 0);
  // The lifted picture of a playable tile plays it when released on.
  EXPECT_EQ(PunteroEn(1), 22);
  QLabel* vista = mesa->Raton->Pic_MoverVista;
  ASSERT_TRUE(vista->isVisible());
  EXPECT_EQ(vista->size(), QSize(50, 97));
  EXPECT_EQ(vista->y(), 0);
  QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(20, 40));
  EXPECT_TRUE(c.flujo.JugadaPedida);
  EXPECT_EQ(c.flujo.FichaClicada, 1);
  EXPECT_FALSE(vista->isVisible());
  EXPECT_EQ(c.flujo.ClicX, vista->x() + 20);
}

TEST_F(PunteroMano, EndArrowsAnswerOnlyWhileTheEndIsChosen) {
  PreparaTurno();
  QLabel* izq = mesa->Moviles.Ima_FlechaIzq;
  QLabel* der = mesa->Moviles.Ima_FlechaDer;
  c.mesa.LadoElegido = 1;
  QTest::mouseClick(izq, Qt::LeftButton);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
  c.flujo.EsperandoLado = true;
  QTest::mouseClick(izq, Qt::LeftButton);
  EXPECT_EQ(c.mesa.LadoElegido, 2);
  EXPECT_FALSE(c.flujo.EsperandoLado);
  c.flujo.EsperandoLado = true;
  QTest::mouseClick(der, Qt::LeftButton);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
}

TEST_F(PunteroMano, ADoubleClickOnTheTableOrAnEndArrowActsOnce) {
  // Each time the double click's first click ends the wait, and the next wait
  // begins before its second press arrives.
  PreparaTurno();
  c.ajustes.ContinuarConClic = true;
  const QPoint p = PuntoFicha(2, 2);
  Mueve(p);
  Raton(mesa.get(), QEvent::MouseButtonPress, p);
  Raton(mesa.get(), QEvent::MouseButtonRelease, p);
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
  c.flujo.EsperandoContinuar = true;
  Raton(mesa.get(), QEvent::MouseButtonDblClick, p);
  Raton(mesa.get(), QEvent::MouseButtonRelease, p);
  EXPECT_TRUE(c.flujo.EsperandoContinuar);

  QLabel* izq = mesa->Moviles.Ima_FlechaIzq;
  c.flujo.EsperandoLado = true;
  c.mesa.LadoElegido = 1;
  Raton(izq, QEvent::MouseButtonPress, QPoint(5, 5));
  Raton(izq, QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_EQ(c.mesa.LadoElegido, 2);
  EXPECT_FALSE(c.flujo.EsperandoLado);
  c.flujo.EsperandoLado = true;
  c.mesa.LadoElegido = 1;
  Raton(izq, QEvent::MouseButtonDblClick, QPoint(5, 5));
  Raton(izq, QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_TRUE(c.flujo.EsperandoLado);
  EXPECT_EQ(c.mesa.LadoElegido, 1);
  // The next click is a click again.
  Raton(izq, QEvent::MouseButtonPress, QPoint(5, 5));
  Raton(izq, QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_FALSE(c.flujo.EsperandoLado);
}

TEST_F(PunteroMano, LeaderChosenByAClickOnACandidatesHand) {
  c.partida.PartidaEnJuego = true;
  c.flujo.EligiendoSalida = true;
  c.mesa.CandidatoSalida = {false, false, true, false, false};
  mesa->CalculaDisposicionManos();
  Mueve(PuntoFicha(1, 2));
  EXPECT_EQ(Cursor(), 0);
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(1, 2));
  EXPECT_TRUE(c.flujo.EligiendoSalida);
  Mueve(PuntoFicha(2, 2));
  EXPECT_EQ(Cursor(), 21);
  sonidos.clear();
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 2));
  EXPECT_FALSE(c.flujo.EligiendoSalida);
  EXPECT_EQ(c.flujo.ManoBajoCursor, 2);
  EXPECT_EQ(sonidos, std::vector<int>{12});
  // With "Pareja ganadora" a click anywhere ends the wait.
  c.flujo.EligiendoSalida = true;
  c.partida.TurnoSalida = 4;
  Mueve(QPoint(mesa->Disposicion.CentroX, mesa->Disposicion.CentroY));
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, QPoint(mesa->Disposicion.CentroX, mesa->Disposicion.CentroY));
  EXPECT_FALSE(c.flujo.EligiendoSalida);
}

TEST_F(PunteroMano, ContinueByAClickOnTheTableButNotOnTheOwnHand) {
  PreparaTurno();
  c.ajustes.ContinuarConClic = true;
  Mueve(PuntoFicha(4, 2));
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 2));
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
  c.flujo.GrabadoraEncendida = true;
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 2));
  EXPECT_TRUE(c.flujo.EsperandoContinuar);
  c.flujo.GrabadoraEncendida = false;
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 2));
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
  EXPECT_FALSE(c.flujo.JugadaPedida);
}

TEST_F(PunteroMano, TheEnginesEndChoiceShowsBothArrowsAndTakesTheClickedOne) {
  PreparaTurno();
  int vistas = 0;
  kit->Conductor = [&] {
    if (!c.flujo.EsperandoLado) return;
    QLabel* der = mesa->Moviles.Ima_FlechaDer;
    QLabel* izq = mesa->Moviles.Ima_FlechaIzq;
    vistas += der->isVisible() && izq->isVisible();
    // No tile is offered meanwhile.
    EXPECT_EQ(PunteroEn(1), 0);
    QTest::mouseClick(izq, Qt::LeftButton);
  };
  EsperaEleccionExtremo(c);
  EXPECT_EQ(vistas, 1);
  EXPECT_EQ(c.mesa.LadoElegido, 2);
  EXPECT_FALSE(mesa->Moviles.Ima_FlechaIzq->isVisible());
}

// The driver of a whole game: plays the first playable tile of seat 4 by moving over
// its tiles and clicking the one that shows the playable hand, picks face-down tiles,
// names the leader, takes the first end offered, and presses Continue otherwise.
class PartidaConRaton : public JuegoRaton {
 protected:
  void Conduce() {
    auto& f = c.flujo;
    auto& m = c.mesa;
    if (f.EsperandoLado) {
      ++lados;
      QLabel* flecha = mesa->Moviles.Ima_FlechaDer;
      EXPECT_TRUE(flecha->isVisible());
      QTest::mouseClick(flecha, Qt::LeftButton);
      EXPECT_FALSE(f.EsperandoLado);
      EXPECT_EQ(m.LadoElegido, 1);
      return;
    }
    if (f.EligiendoFicha && f.JugadorEligiendo == 4 && m.FichasEnMano[4] < c.partida.FichasPorJugador) {
      if (m.FichasEnMano[4] < elegidas) return;  // the last pick is still being taken
      for (int celda = 1; celda <= 49; ++celda) {
        if (m.CeldasBarajado[std::size_t(celda)] == 0) continue;
        mesa->HallaPosicionCeldaBarajado(std::int16_t(celda));
        const QPoint p(f.PosX + 10, f.PosY + 10);
        Mueve(p);
        if (Cursor() != 21) continue;
        QTest::mousePress(mesa.get(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, p);
        EXPECT_EQ(f.ClicX, p.x());
        ++elegidas;
        return;
      }
      // The grid is not laid out yet.
      return;
    }
    if (f.EligiendoSalida) {
      for (int s = 1; s <= 4; ++s) {
        if (!m.CandidatoSalida[std::size_t(s)]) continue;
        Mueve(PuntoFicha(s, 1));
        EXPECT_EQ(Cursor(), 21);
        QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(s, 1));
        return;
      }
    }
    if (!f.EsperandoContinuar) return;
    if (m.ManoTerminada || !m.ManoEnJuego) {
      if (c.partida.NumMano >= 1 && !manoAcabada) {
        manoAcabada = true;
        jugadasPrimeraMano = m.NumJugada;
      }
      PulsaContinuar();
      return;
    }
    if (manoAcabada && AlAcabarMano) {
      AlAcabarMano();
      return;
    }
    if (m.JugadorTurno == 4 && c.partida.ControlJugador[4] == 1) {
      if (AntesDeJugar) AntesDeJugar();
      if (f.SalirPrograma) return;
      for (int s = 1; s <= m.FichasRecibidas[4]; ++s) {
        const QPoint p = PuntoFicha(4, s);
        Mueve(p);
        const int estado = m.Manos[4][std::size_t(s)].Estado;
        if (estado == FichaJugadaEnMesa) {
          EXPECT_EQ(Cursor(), 0) << "slot " << s;
        }
        if (Cursor() != 22) continue;
        const int numJugada = m.NumJugada;
        QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, p);
        EXPECT_TRUE(f.JugadaPedida);
        EXPECT_EQ(f.FichaClicada, s);
        EXPECT_FALSE(f.EsperandoContinuar);
        EXPECT_EQ(m.NumJugada, numJugada);  // the turn loop plays it once the handler is back
        ultimaClicada = {s, m.Manos[4][std::size_t(s)].PintaA, m.Manos[4][std::size_t(s)].PintaB};
        ++clics;
        return;
      }
    }
    PulsaContinuar();
    EXPECT_FALSE(f.EsperandoContinuar);
    ++continuaciones;
  }

  void Juega() {
    kit->Conductor = [this] {
      // After each of the human's clicks, the play it asked for is the one recorded.
      auto& m = c.mesa;
      if (ultimaClicada[0] != 0 && m.Manos[4][std::size_t(ultimaClicada[0])].Estado == FichaJugadaEnMesa) {
        EXPECT_EQ(m.Manos[4][std::size_t(ultimaClicada[0])].PintaA, ultimaClicada[1]);
        ++jugadasComprobadas;
        ultimaClicada = {0, 0, 0};
      }
      Conduce();
    };
    ComienzaPartida(c);
  }

  std::function<void()> AlAcabarMano;
  std::function<void()> AntesDeJugar;
  bool manoAcabada = false;
  bool tutor = false, salido = false;
  int jugadasPrimeraMano = 0;
  int clics = 0, continuaciones = 0, lados = 0, elegidas = 0, jugadasComprobadas = 0;
  std::array<int, 3> ultimaClicada{};
};

TEST_F(PartidaConRaton, AWholeHandByMouseThenExitUnwindsEveryWait) {
  AntesDeJugar = [this] {
    // The Tutor once, at the first turn of the human: the hint blinks three times.
    if (clics != 0 || tutor) return;
    tutor = true;
    const auto antes = sonidos.size();
    PulsaBoton(11);
    int doce = 0;
    for (auto i = antes; i < sonidos.size(); ++i) doce += sonidos[i] == 12;
    if (c.mesa.LadoElegido != JugadaPase) {
      EXPECT_EQ(doce, 3);
    }
    EXPECT_FALSE(c.eleccion.TutorPedido);
  };
  AlAcabarMano = [this] {
    // Second hand, the human's turn: leave the program.
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  Juega();
  EXPECT_TRUE(manoAcabada);
  EXPECT_GT(clics, 0);
  EXPECT_EQ(jugadasComprobadas, clics);
  EXPECT_GE(jugadasPrimeraMano, 4);
  EXPECT_EQ(terminado, 1);
  EXPECT_TRUE(c.flujo.SalirPrograma);
  EXPECT_EQ(c.headless->Cuenta("GuardaConfiguracion"), 1);
  ASSERT_FALSE(kit->Mensajes.empty());
  EXPECT_EQ(kit->Mensajes.back(), "Salir del programa");
}

TEST_F(PartidaConRaton, PickingDealWithTheMouse) {
  c.partida.SistemaReparto = 3;
  AlAcabarMano = [this] { PulsaBoton(9); };
  AntesDeJugar = [this] {
    if (elegidas > 0 && !salido) {
      salido = true;
      PulsaBoton(9);
    }
  };
  Juega();
  EXPECT_EQ(elegidas, c.partida.FichasPorJugador);
  EXPECT_EQ(c.mesa.FichasRecibidas[4], c.partida.FichasPorJugador);
  EXPECT_EQ(terminado, 1);
}


TEST_F(PartidaConRaton, ExitBeforeTheTurnWaitsStillEndsTheTurnLoop) {
  // The exit lands at the start of the person's turn, before its wait is set up: the
  // wait set afterwards must not keep the program.
  bool pulsado = false;
  kit->Conductor = [&] {
    auto& m = c.mesa;
    if (pulsado || !m.ManoEnJuego || m.JugadorTurno != 4 || c.flujo.EsperandoContinuar) return;
    pulsado = true;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  ComienzaPartida(c);
  EXPECT_TRUE(pulsado);
  EXPECT_EQ(terminado, 1);
  EXPECT_LT(kit->pasos, 1000);
}

}  // namespace
}  // namespace tarvelo::prueba
