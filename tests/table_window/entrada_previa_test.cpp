// What the person clicks or types before one of his waits opens (during the blink of
// his hand, the computers' turns, a box, a pause of the deal, the blink of the end
// arrows) answers nothing: not his turn, not Continue, not the end, the leader or a
// face-down pick. A seeded game at the real table window; the input made before a wait
// is queued as the window system queues it, at the last moment before the wait where
// no event runs, so that it is handed over at the wait's first pass of events.
#include "juego_raton_fixture.h"

#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"

namespace tarvelo::prueba {
namespace {

// Queued as the window system queues the person's input: handed over at the next pass.
void EncolaRaton(QWidget* w, QEvent::Type tipo, QPoint p) {
  const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons abajo = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QCoreApplication::postEvent(w, new QMouseEvent(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), boton, abajo,
                                                 Qt::NoModifier));
}
void EncolaClic(QWidget* w, QPoint p) {
  EncolaRaton(w, QEvent::MouseMove, p + QPoint(1, 1));
  EncolaRaton(w, QEvent::MouseMove, p);
  EncolaRaton(w, QEvent::MouseButtonPress, p);
  EncolaRaton(w, QEvent::MouseButtonRelease, p);
}
// To the control with the keyboard focus of the window, or to the window.
void EncolaEspacio(QWidget* ventana) {
  QWidget* w = ventana->focusWidget() ? ventana->focusWidget() : ventana;
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
}

// A seeded game at the table: `Escena` looks at every pass of events first and says
// whether it took it; otherwise the person plays his first playable tile, takes end 1,
// names the first candidate to lead and presses Continue. Once `hecha`, the next wait
// of the hand in play leaves the program.
class EntradaPrevia : public JuegoRaton {
 protected:
  void Juega() {
    kit->Conductor = [this] {
      auto& f = c.flujo;
      auto& m = c.mesa;
      if (!hecha && Escena && Escena()) return;
      if (hecha && f.EsperandoContinuar && m.ManoEnJuego && !m.ManoTerminada) {
        kit->Respuestas = {true};
        PulsaBoton(9);
        return;
      }
      if (f.EsperandoLado) {
        QTest::mouseClick(mesa->Moviles.Ima_FlechaDer, Qt::LeftButton);
        return;
      }
      if (f.EligiendoSalida) {
        for (int s = 1; s <= 4; ++s) {
          if (!m.CandidatoSalida[std::size_t(s)]) continue;
          Mueve(PuntoFicha(s, 1));
          QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(s, 1));
          return;
        }
      }
      if (f.EligiendoFicha) {
        if (f.JugadorEligiendo == 4 && EligeCelda) EligeCelda();
        return;
      }
      if (!f.EsperandoContinuar) return;
      if (m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno == 4 && ClicaFicha(0) != 0) return;
      PulsaContinuar();
    };
    ComienzaPartida(c);
  }
  // Clicks the person's first playable tile, another than slot `evita` when there is
  // one; the slot clicked, or 0.
  int ClicaFicha(int evita) {
    const auto& m = c.mesa;
    int elegida = 0;
    for (int s = 1; s <= m.FichasRecibidas[4] && (elegida == 0 || elegida == evita); ++s)
      if (EsFichaJugableEn(c, 4, std::int16_t(s))) elegida = s;
    if (elegida == 0) return 0;
    const QPoint p = PuntoFicha(4, elegida);
    Mueve(p);
    if (Cursor() != 22) return 0;
    QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, p);
    return elegida;
  }
  // The point of a cell of the shuffle grid.
  QPoint PuntoCelda(int celda) {
    mesa->HallaPosicionCeldaBarajado(std::int16_t(celda));
    return {c.flujo.PosX + 10, c.flujo.PosY + 10};
  }

  std::function<bool()> Escena;
  std::function<void()> EligeCelda;
  bool hecha = false;
};

enum class Previa {
  ClicEnFicha,         // a click on a tile he could play
  PulsacionEncolada,   // a press handed over with the rest, its release made in the wait
  PulsacionEntregada,  // a press taken before the wait, its release made in the wait
  Espacio,             // Continue by key
  BotonContinuar,      // a press where the Continue button is about to show
  ClicEnLaMesa,        // Continue by a click on the table
};

struct CasoTurno {
  const char* nombre;
  Previa previa;
  int asiento;       // whose turn: 4 the person's, 3 a computer's under "Pausa entre jugadas"
};

class EntradaPreviaTurno : public EntradaPrevia, public ::testing::WithParamInterface<CasoTurno> {};

TEST_P(EntradaPreviaTurno, InputMadeBeforeTheTurnWaitsAnswersNothing) {
  const CasoTurno& k = GetParam();
  c.ajustes.ContinuarConClic = k.previa == Previa::ClicEnLaMesa;
  c.partida.PausaEntreJugadas = k.asiento != 4;
  int jugada = 0, previa = 0, clicada = 0;
  bool esperaVista = false;
  std::array<int, 2> ficha{};
  Escena = [&] {
    auto& f = c.flujo;
    auto& m = c.mesa;
    if (jugada == 0) {
      // The turn's own pass of events, before its wait; the person's turn with a tile to play.
      if (!m.ManoEnJuego || m.ManoTerminada || m.JugadorTurno != k.asiento || f.EsperandoContinuar ||
          f.EsperandoLado)
        return false;
      if (k.asiento == 4) {
        for (int s = m.FichasRecibidas[4]; s >= 1; --s)
          if (EsFichaJugableEn(c, 4, std::int16_t(s))) previa = s;
        if (previa == 0) return false;
      }
      jugada = m.NumJugada;
      const QPoint sobreFicha = PuntoFicha(4, std::max(previa, 1));
      switch (k.previa) {
        case Previa::ClicEnFicha: EncolaClic(mesa.get(), sobreFicha); break;
        case Previa::PulsacionEncolada:
          EncolaRaton(mesa.get(), QEvent::MouseMove, sobreFicha);
          EncolaRaton(mesa.get(), QEvent::MouseButtonPress, sobreFicha);
          break;
        case Previa::PulsacionEntregada:
          Mueve(sobreFicha);
          Raton(mesa.get(), QEvent::MouseButtonPress, sobreFicha);
          break;
        case Previa::Espacio: EncolaEspacio(mesa.get()); break;
        case Previa::BotonContinuar:
          EncolaRaton(mesa->Pic_BotContinuar, QEvent::MouseButtonPress, Centro(mesa->Pic_BotContinuar));
          break;
        case Previa::ClicEnLaMesa:
          EncolaClic(mesa.get(), QPoint(mesa->Disposicion.CentroX, mesa->Disposicion.CentroY - 100));
          break;
      }
      return true;
    }
    if (m.NumJugada != jugada || m.JugadorTurno != k.asiento) {
      hecha = true;  // the turn went by without its wait
      return false;
    }
    if (!f.EsperandoContinuar) return false;
    esperaVista = true;
    if (k.previa == Previa::PulsacionEncolada || k.previa == Previa::PulsacionEntregada) {
      // Held over the tile, moved a little, let go.
      Mueve(PuntoFicha(4, previa));
      Raton(mesa.get(), QEvent::MouseButtonRelease, PuntoFicha(4, previa));
      EXPECT_TRUE(f.EsperandoContinuar) << "the release of a press made before the wait played its tile";
    }
    if (k.asiento == 4) {
      clicada = ClicaFicha(previa);
      EXPECT_NE(clicada, 0);
      if (clicada != 0) ficha = {m.Manos[4][std::size_t(clicada)].PintaA, m.Manos[4][std::size_t(clicada)].PintaB};
    } else {
      PulsaContinuar();
    }
    hecha = true;
    return true;
  };
  Juega();
  ASSERT_NE(jugada, 0) << "no turn for the case came";
  EXPECT_TRUE(esperaVista) << "the wait was answered by input made before it";
  if (k.asiento == 4 && clicada != 0) {
    const RegJugada& r = c.mesa.Jugadas[std::size_t(jugada)];
    EXPECT_EQ(r.Jugador, 4);
    EXPECT_EQ(NumeroDeFicha(r.CaraCubre, r.CaraAbre), NumeroDeFicha(std::int16_t(ficha[0]), std::int16_t(ficha[1])))
        << "the tile played is not the one clicked in the wait";
  }
  EXPECT_EQ(terminado, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaPreviaTurno,
    ::testing::Values(CasoTurno{"ClicEnFicha", Previa::ClicEnFicha, 4},
                      CasoTurno{"PulsacionEncolada", Previa::PulsacionEncolada, 4},
                      CasoTurno{"PulsacionEntregada", Previa::PulsacionEntregada, 4},
                      CasoTurno{"Espacio", Previa::Espacio, 4},
                      CasoTurno{"BotonContinuar", Previa::BotonContinuar, 4},
                      CasoTurno{"ClicEnLaMesa", Previa::ClicEnLaMesa, 4},
                      CasoTurno{"EspacioConPausaEntreJugadas", Previa::Espacio, 3}),
    [](const ::testing::TestParamInfo<CasoTurno>& i) { return std::string(i.param.nombre); });

TEST_F(EntradaPrevia, SpaceTypedBeforeTheEndOfHandWaitIsNoContinue) {
  // Typed as the hand's boxes come up: handed over after them, before the wait for Continue.
  kit->AlMostrarMensaje = [this](const std::string& titulo) {
    if (titulo == "C i e r r e" || titulo == "Final de este juego") EncolaEspacio(mesa.get());
  };
  bool finVisto = false;
  Escena = [&] {
    const auto& m = c.mesa;
    if (!c.flujo.EsperandoContinuar || !m.ManoTerminada) {
      // The hand after the first dealt: the wait at the end of the first was answered.
      if (c.partida.NumMano > 1) hecha = true;
      return false;
    }
    finVisto = true;
    kit->AlMostrarMensaje = nullptr;
    PulsaContinuar();
    hecha = true;
    return true;
  };
  Juega();
  EXPECT_TRUE(finVisto) << "Continue at the end of the hand was answered by a key typed before its wait";
  EXPECT_EQ(terminado, 1);
}

TEST_F(EntradaPrevia, AClickMadeDuringTheDealNamesNoLeader) {
  c.partida.TurnoSalida = 2;  // the leader chosen at every hand
  // A click on the person's own hand as the hands are shown.
  kit->AlPausar = [this] {
    if (c.mesa.ManoEnJuego || c.flujo.EligiendoSalida || c.mesa.FichasEnMano[4] == 0) return;
    kit->AlPausar = nullptr;
    EncolaClic(mesa.get(), PuntoFicha(4, 1));
  };
  int salidor = 0;
  Escena = [&] {
    if (!c.mesa.ManoEnJuego) return false;
    salidor = c.mesa.JugadorSalida;
    hecha = true;
    return false;
  };
  Juega();
  EXPECT_EQ(salidor, 1) << "the leader is not the first candidate, named in the wait";
  EXPECT_EQ(terminado, 1);
}

TEST_F(EntradaPrevia, AClickMadeAsHisPickBlinksPicksNoTile) {
  c.partida.SistemaReparto = 3;
  // Picks go round from seat 3 on, so that the person picks his tiles himself (the
  // last picker's are given to him).
  c.partida.SentidoJuego = 1;
  c.partida.PasoSentido = 1;
  int previa = 0;
  // A click on the grid's last tile as the person's turn to pick blinks.
  kit->AlPausar = [&] {
    const auto& f = c.flujo;
    if (!f.EligiendoFicha || f.JugadorEligiendo != 4 || c.mesa.FichasEnMano[4] != 0) return;
    kit->AlPausar = nullptr;
    for (int celda = 1; celda <= 49; ++celda)
      if (c.mesa.CeldasBarajado[std::size_t(celda)] != 0) previa = celda;
    EncolaClic(mesa.get(), PuntoCelda(previa));
  };
  // The person picks, from the second pass of events of the wait for his first pick on,
  // the first tile of the grid whose cell shows the pointing hand.
  int pasadas = 0, tomadas = 0;
  bool intacta = false;
  EligeCelda = [&] {
    const auto& m = c.mesa;
    if (m.FichasEnMano[4] < tomadas) return;  // the last pick is still being taken
    if (tomadas == 0) {
      if (++pasadas < 2) return;
      intacta = m.FichasEnMano[4] == 0;
    }
    for (int celda = 1; celda <= 49; ++celda) {
      if (m.CeldasBarajado[std::size_t(celda)] == 0) continue;
      const QPoint p = PuntoCelda(celda);
      Mueve(p);
      if (Cursor() != 21) continue;
      QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, p);
      ++tomadas;
      return;
    }
  };
  Escena = [&] {
    if (c.mesa.ManoEnJuego) hecha = true;
    return false;
  };
  Juega();
  ASSERT_NE(previa, 0);
  EXPECT_TRUE(intacta) << "the click made before the wait for his pick took a tile";
  EXPECT_GT(tomadas, 0);
  EXPECT_EQ(terminado, 1);
}

TEST_F(EntradaPrevia, AClickMadeAsTheEndArrowsBlinkChoosesNoEnd) {
  // The person's turn, his tile clicked fits both ends: the engine asks for the end.
  auto& m = c.mesa;
  c.partida.PartidaEnJuego = true;
  m.ManoEnJuego = true;
  m.NumJugada = 3;
  m.JugadorTurno = 4;
  m.Extremos = {0, 5, 2};
  m.Manos[4][1] = {2, 5, FichaEnMano};
  m.Manos[4][2] = {6, 6, FichaEnMano};
  m.FichasRecibidas[4] = 2;
  m.FichasEnMano[4] = 2;
  mesa->CalculaDisposicionManos();
  // A click on the left arrow as it blinks.
  kit->AlPausar = [this] {
    kit->AlPausar = nullptr;
    EncolaRaton(mesa->Moviles.Ima_FlechaIzq, QEvent::MouseButtonPress, QPoint(5, 5));
    EncolaRaton(mesa->Moviles.Ima_FlechaIzq, QEvent::MouseButtonRelease, QPoint(5, 5));
  };
  int vistas = 0;
  kit->Conductor = [&] {
    if (!c.flujo.EsperandoLado) return;
    ++vistas;
    QTest::mouseClick(mesa->Moviles.Ima_FlechaDer, Qt::LeftButton);
  };
  EsperaEleccionExtremo(c);
  EXPECT_EQ(vistas, 1) << "the wait for the end was answered by a click made before it";
  EXPECT_EQ(m.LadoElegido, 1);
}

}  // namespace
}  // namespace tarvelo::prueba
