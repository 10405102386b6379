// The recorder panel's controls: which spot is active when (by the red discs of the
// recorder sheet), the pointer and tooltip over it, the list spots, and a hand of a real
// game stepped back and forward by clicks, rewound and replayed continuously, and
// restored from a play after a draw.
#include "grabadora_juego_fixture.h"
#include "nombres_prueba.h"

#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "table_window/grabadora_panel.h"
#include "table_window/grabadora_raton.h"
#include "table_window/paneles.h"

namespace tarvelo::prueba {
namespace {

class PanelGrabadora : public JuegoRaton {
 protected:
  // n plays recorded, seats 4 and 1 in turn, the table at play `numJugada`.
  void Graba(int n, int numJugada, bool encendida) {
    c.mesa.Jugadas.assign(std::size_t(n + 11), RegJugada{});
    for (int j = 1; j <= n; ++j) {
      RegJugada& r = c.mesa.Jugadas[std::size_t(j)];
      r.Jugador = j % 2 ? 4 : 1;
      r.Accion = JugadaExtremo1;
    }
    c.mesa.UltimaJugadaGrabada = std::int16_t(n);
    c.mesa.NumJugada = std::int16_t(numJugada);
    c.flujo.GrabadoraEncendida = encendida;
    c.partida.PartidaEnJuego = true;
    c.ajustes.ListaJugadas = 1;
    c.flujo.EstadoGrabadora = 2;
    mesa->DibujaGrabadora();
    Panel().show();
  }
  Superficie& Panel() { return *mesa->Paneles.Pic_Grabadora; }
  // The middle of button b's disc, and the corner of its square outside the disc.
  QPoint Boton(int b) const { return {IzqBotonGrabadora[b] + 10, Alto() - 19}; }
  QPoint Esquina(int b) const { return {IzqBotonGrabadora[b], Alto() - 29}; }
  int Alto() const { return mesa->Paneles.Pic_Grabadora->height(); }
  bool Activo(QPoint p) {
    bool activo = false;
    QString ayuda;
    mesa->RatonPanelGrabadora->PuntoEn(p.x(), p.y(), &activo, &ayuda);
    return activo;
  }
  void MueveEnPanel(QPoint p) {
    QTest::mouseMove(&Panel(), p + QPoint(1, 0));
    QTest::mouseMove(&Panel(), p);
  }
};

TEST_F(PanelGrabadora, ButtonsActiveByTheRecorderAndTheRunningModes) {
  const struct {
    const char* nombre;
    bool encendida;
    int numJugada;
    bool retroceso, avance, lado;
    std::array<bool, 6> activos;
  } casos[] = {
      {"recorder off: power only", false, 5, false, false, false, {1, 0, 0, 0, 0, 0}},
      {"reviewing a middle play", true, 3, false, false, false, {1, 1, 1, 1, 1, 1}},
      {"at the first play", true, 1, false, false, false, {1, 0, 0, 1, 1, 1}},
      {"past the recording", true, 7, false, false, false, {1, 1, 1, 0, 0, 0}},
      {"rewinding: its own button stops it", true, 3, true, false, false, {1, 1, 0, 0, 0, 0}},
      {"running forward: its own button stops it", true, 3, false, true, false, {1, 0, 0, 0, 1, 0}},
      {"the end being chosen", false, 5, false, false, true, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& caso : casos) {
    Graba(6, caso.numJugada, caso.encendida);
    mesa->Paneles.Grabadora.RetrocesoContinuo = caso.retroceso;
    mesa->Paneles.Grabadora.AvanceContinuo = caso.avance;
    c.flujo.EsperandoLado = caso.lado;
    for (int b = 0; b < 6; ++b) {
      EXPECT_EQ(Activo(Boton(b)), caso.activos[std::size_t(b)]) << caso.nombre << ", button " << b;
      EXPECT_FALSE(Activo(Esquina(b))) << caso.nombre << ", corner of " << b;
    }
  }
}

TEST_F(PanelGrabadora, PowerSwitchesOnOnlyFromTheSecondPlayWhileTheGameWaits) {
  const struct {
    int numJugada;
    bool esperando;
  } casos[] = {{1, true}, {3, false}};
  for (const auto& caso : casos) {
    Graba(caso.numJugada - 1, caso.numJugada, false);
    c.flujo.EsperandoContinuar = caso.esperando;
    MueveEnPanel(Boton(0));
    QTest::mouseClick(&Panel(), Qt::LeftButton, {}, Boton(0));
    EXPECT_FALSE(c.flujo.GrabadoraEncendida) << caso.numJugada;
  }
}

TEST_F(PanelGrabadora, PointerAndTooltipOverTheDiscsOnly) {
  Graba(6, 3, true);
  mesa->Paneles.Grabadora = {};
  MueveEnPanel(Boton(5));
  EXPECT_EQ(mesa->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(Panel().toolTip(), QString::fromUtf8(" Restaurar partida a situación actual "));
  EXPECT_EQ(c.flujo.CursorActual, -1);
  MueveEnPanel(Boton(0));
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Encender/Apagar Grabadora "));
  // Off the disc: the default pointer, no tooltip, and a click does nothing.
  MueveEnPanel(Esquina(2));
  EXPECT_FALSE(mesa->testAttribute(Qt::WA_SetCursor) && mesa->cursor().shape() != Qt::ArrowCursor);
  EXPECT_TRUE(Panel().toolTip().isEmpty());
  sonidos.clear();
  QTest::mousePress(&Panel(), Qt::LeftButton, {}, Esquina(2));
  QTest::mouseRelease(&Panel(), Qt::LeftButton, {}, Esquina(2));
  EXPECT_EQ(c.mesa.NumJugada, 3);
  EXPECT_TRUE(sonidos.empty());
}

TEST_F(PanelGrabadora, ListSpotsFollowTheListAsDrawn) {
  Graba(8, 9, false);
  auto& e = mesa->Paneles.Grabadora;
  const QPoint anteriores(147, Alto() - 60), posteriores(147, Alto() - 44), tamano(147, 10);
  for (int primera = 1; primera <= 4; ++primera) {
    e.PrimeraJugadaLista = primera;
    EXPECT_EQ(Activo(posteriores), primera < 4) << primera;
    EXPECT_EQ(Activo(anteriores), primera > 1) << primera;
  }
  EXPECT_TRUE(Activo(tamano));  // more than five recorded: "Extender la lista"
  Graba(5, 6, false);
  EXPECT_FALSE(Activo(tamano));
  // Extend, then compress: all the plays, then the last five.
  Graba(8, 9, false);
  MueveEnPanel(tamano);
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Extender la lista "));
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, tamano);
  EXPECT_EQ(c.flujo.EstadoGrabadora, 3);
  EXPECT_EQ(Alto(), 11 * 8 + 42);
  MueveEnPanel(tamano);
  EXPECT_EQ(Panel().toolTip(), QStringLiteral(" Comprimir la lista "));
  QTest::mouseClick(&Panel(), Qt::LeftButton, {}, tamano);
  EXPECT_EQ(c.flujo.EstadoGrabadora, 2);
  EXPECT_EQ(e.PrimeraJugadaLista, 4);
}

TEST_F(PanelGrabadora, AListSpotScrollsWhileTheButtonIsHeld) {
  Graba(20, 21, false);
  auto& e = mesa->Paneles.Grabadora;
  ASSERT_EQ(e.PrimeraJugadaLista, 16);
  const QPoint anteriores(147, Alto() - 60);
  MueveEnPanel(anteriores);
  int pasadas = 0;
  kit->Conductor = [&] {
    if (++pasadas == 6) QTest::mouseRelease(&Panel(), Qt::LeftButton, {}, anteriores);
  };
  QTest::mousePress(&Panel(), Qt::LeftButton, {}, anteriores);
  EXPECT_EQ(e.PrimeraJugadaLista, 10);
  EXPECT_FALSE(e.SubiendoLista);
  // Held to the top, it stops at the first play.
  pasadas = -100;
  QTest::mousePress(&Panel(), Qt::LeftButton, {}, anteriores);
  EXPECT_EQ(e.PrimeraJugadaLista, 1);
  QTest::mouseRelease(&Panel(), Qt::LeftButton, {}, anteriores);
  EXPECT_FALSE(e.SubiendoLista);
}

// A game against three computer seats. `Escena` runs once, at the person's first turn
// from play `desde` on, that `Apta` accepts.
class GrabadoraEnJuego : public JuegoConGrabadora {
 protected:
  void Juega() {
    kit->Conductor = [this] {
      auto& m = c.mesa;
      if (enEscena) {
        if (EnBucle) EnBucle();
        return;
      }
      const bool turnoPropio = c.flujo.EsperandoContinuar && m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno == 4;
      if (turnoPropio && !hecha && m.NumJugada >= desde && (!Apta || Apta())) {
        hecha = true;
        enEscena = true;
        Escena();
        enEscena = false;
        kit->Respuestas = {true};
        PulsaBoton(9);
        return;
      }
      JuegaComoPersona();
    };
    ComienzaPartida(c);
  }
  // A double click on a recorder button, as the system delivers it.
  void DobleClic(int b) {
    const QPoint p = Boton(b);
    QTest::mouseMove(&Panel(), p + QPoint(1, 0));
    QTest::mouseMove(&Panel(), p);
    for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                   QEvent::MouseButtonRelease})
      Raton(&Panel(), t, p);
  }
  // The table under the pointer at the middle of play i's tile.
  int PunteroSobreJugada(int i) {
    const RegGeometriaJugada& g = c.mesa.GeometriaJugadas[std::size_t(i)];
    Mueve(QPoint(g.X + g.Ancho / 2, g.Y + g.Alto / 2));
    return Cursor();
  }

  std::function<void()> Escena, EnBucle;
  std::function<bool()> Apta;
  int desde = 9;
  bool hecha = false, enEscena = false;
};

TEST_F(GrabadoraEnJuego, BackToTheFirstPlayAndForwardByClicksGivesTheSameTable) {
  Escena = [this] {
    auto& m = c.mesa;
    auto& f = c.flujo;
    ASSERT_TRUE(Panel().isVisible());
    const QImage antes = mesa->Lienzo().copy();
    const int numAntes = m.NumJugada;
    Pulsa(0);
    ASSERT_TRUE(f.GrabadoraEncendida);
    EXPECT_EQ(m.UltimaJugadaGrabada, numAntes - 1);
    DobleClic(2);  // one press: one play back
    EXPECT_EQ(m.NumJugada, numAntes - 1);
    for (int vez = 0; vez < 80 && m.NumJugada > 1; ++vez) Pulsa(2);
    EXPECT_EQ(m.NumJugada, 1);
    Pulsa(2);  // nothing before the first play
    EXPECT_EQ(m.NumJugada, 1);
    for (int vez = 0; vez < 80 && m.NumJugada <= m.UltimaJugadaGrabada; ++vez) Pulsa(3);
    EXPECT_EQ(m.NumJugada, numAntes);
    Pulsa(0);
    EXPECT_FALSE(f.GrabadoraEncendida);
    EXPECT_TRUE(f.EsperandoContinuar);
    const QImage despues = mesa->Lienzo();
    int distintos = 0;
    for (int y = 0; y < antes.height(); ++y)
      for (int x = 0; x < antes.width(); ++x) distintos += antes.pixel(x, y) != despues.pixel(x, y);
    EXPECT_EQ(distintos, 0);
  };
  Juega();
  EXPECT_TRUE(hecha);
  EXPECT_EQ(terminado, 1);
}

TEST_F(GrabadoraEnJuego, ContinuousModesAreTogglesThatStopByThemselves) {
  Escena = [this] {
    auto& m = c.mesa;
    auto& e = mesa->Paneles.Grabadora;
    Pulsa(0);
    const int ultima = m.UltimaJugadaGrabada;
    // While rewinding, the chain offers no jump; a second click stops the rewind.
    int pasos = 0, salto = -1;
    EnBucle = [&] {
      if (++pasos != 3) return;
      salto = PunteroSobreJugada(1);
      Pulsa(1);
    };
    sonidos.clear();
    Pulsa(1);
    EnBucle = nullptr;
    EXPECT_EQ(salto, 0);
    EXPECT_FALSE(e.RetrocesoContinuo);
    EXPECT_EQ(m.NumJugada, ultima + 1 - 3);
    EXPECT_EQ(sonidos.front(), 6);
    EXPECT_EQ(sonidos.back(), 7);
    // Stopped, the jump is offered again.
    EXPECT_EQ(PunteroSobreJugada(1), 33);
    // Left alone, the rewind stops at the first play and the forward at the recording's end.
    Pulsa(1);
    EXPECT_EQ(m.NumJugada, 1);
    EXPECT_FALSE(e.RetrocesoContinuo);
    Pulsa(4);
    EXPECT_EQ(m.NumJugada, ultima + 1);
    EXPECT_FALSE(e.AvanceContinuo);
    Pulsa(0);
  };
  Juega();
  EXPECT_TRUE(hecha);
}

// The second click of a running mode's button comes soon after the one that started
// it, as the second press of a double click: it stops the mode all the same.
TEST_F(GrabadoraEnJuego, ADoubleClickOnARunningModeStopsIt) {
  Escena = [this] {
    auto& m = c.mesa;
    auto& e = mesa->Paneles.Grabadora;
    Pulsa(0);
    const int ultima = m.UltimaJugadaGrabada;
    for (int b : {1, 4}) {
      const bool atras = b == 1;
      // Forward starts well before the end, so that only the second click stops it.
      if (!atras)
        for (int vez = 0; vez < 3; ++vez) Pulsa(2);
      int pasos = 0;
      EnBucle = [&] {
        if (++pasos != 3) return;
        for (auto t : {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
          Raton(&Panel(), t, Boton(b));
      };
      const int antes = m.NumJugada;
      QTest::mouseMove(&Panel(), Boton(b) + QPoint(1, 0));
      QTest::mouseMove(&Panel(), Boton(b));
      Raton(&Panel(), QEvent::MouseButtonPress, Boton(b));
      EnBucle = nullptr;
      EXPECT_FALSE(atras ? e.RetrocesoContinuo : e.AvanceContinuo) << b;
      EXPECT_EQ(m.NumJugada, antes + (atras ? -3 : 3)) << b << ": the mode ran on";
    }
    EXPECT_EQ(m.NumJugada, ultima + 1 - 3);
    Pulsa(0);
  };
  desde = 12;
  Juega();
  EXPECT_TRUE(hecha);
}

// Whatever the recorder steps to, the name in green is the player in turn's.
TEST_F(GrabadoraEnJuego, TheNamesFollowTheTurnAsTheRecorderSteps) {
  auto nombres = [this](const std::string& donde) {
    for (int s = 1; s <= 4; ++s)
      EXPECT_EQ(VerdeEnNombre(*mesa, c, s) > 0, s == c.mesa.JugadorTurno)
          << donde << ", seat " << s << ", play " << c.mesa.NumJugada;
  };
  Escena = [&] {
    auto& m = c.mesa;
    Pulsa(0);
    Pulsa(2);
    nombres("one play back");
    Pulsa(2);
    nombres("two plays back");
    Pulsa(3);
    nombres("one play forward");
    Pulsa(1);
    ASSERT_EQ(m.NumJugada, 1);
    nombres("rewound");
    Pulsa(4);
    ASSERT_EQ(m.NumJugada, m.UltimaJugadaGrabada + 1);
    nombres("forward to the end");
    Pulsa(0);
    nombres("recorder off");
  };
  Juega();
  EXPECT_TRUE(hecha);
}

TEST_F(GrabadoraEnJuego, LoopsEndOnceTheGameIsNoLongerInPlay) {
  Escena = [this] {
    auto& m = c.mesa;
    auto& e = mesa->Paneles.Grabadora;
    Pulsa(0);
    const int ultima = m.UltimaJugadaGrabada;
    // The game ends (abandoned from elsewhere) during the second pass of each loop.
    int pasos = 0;
    EnBucle = [&] {
      if (++pasos == 2) c.partida.PartidaEnJuego = false;
    };
    Pulsa(1);
    EXPECT_EQ(m.NumJugada, ultima + 1 - 2);
    EXPECT_FALSE(e.RetrocesoContinuo);

    c.partida.PartidaEnJuego = true;
    const int primera = e.PrimeraJugadaLista;
    ASSERT_GT(primera, 3);
    const QPoint anteriores(147, Panel().height() - 60);
    QTest::mouseMove(&Panel(), anteriores + QPoint(1, 0));
    QTest::mouseMove(&Panel(), anteriores);
    pasos = 0;
    QTest::mousePress(&Panel(), Qt::LeftButton, {}, anteriores);  // held
    EXPECT_EQ(e.PrimeraJugadaLista, primera - 2);
    QTest::mouseRelease(&Panel(), Qt::LeftButton, {}, anteriores);

    EnBucle = nullptr;
    c.partida.PartidaEnJuego = true;
    Pulsa(0);
  };
  Juega();
  EXPECT_TRUE(hecha);
}

TEST_F(GrabadoraEnJuego, RestoreAfterADrawNeverGoesPastTheRecording) {
  // Two players and a stock: the person draws before his turn when he cannot play.
  c.partida.ModoJuego = 2;
  c.partida.EstadoJugador = {0, 2, 1, 2, 1};
  desde = 2;
  Apta = [this] {
    const auto& m = c.mesa;
    const int n = m.NumJugada - 1;
    return n >= 2 && n < int(m.Jugadas.size()) && m.Jugadas[std::size_t(n)].Accion == JugadaRobo &&
           m.Jugadas[std::size_t(n)].Jugador == 4;
  };
  Escena = [this] {
    auto& m = c.mesa;
    auto& f = c.flujo;
    Pulsa(0);
    const int ultima = m.UltimaJugadaGrabada;
    ASSERT_EQ(m.Jugadas[std::size_t(ultima)].Accion, JugadaRobo);  // the recording ends with the draw
    Pulsa(2);
    ASSERT_EQ(m.NumJugada, ultima);
    // Whatever the record after the recording holds, it is not replayed.
    if (int(m.Jugadas.size()) <= ultima + 1) m.Jugadas.resize(std::size_t(ultima + 2));
    m.Jugadas[std::size_t(ultima + 1)].Accion = JugadaRobo;
    Pulsa(5);
    EXPECT_EQ(m.NumJugada, ultima + 1);
    EXPECT_EQ(m.UltimaJugadaGrabada, ultima);
    EXPECT_FALSE(f.GrabadoraEncendida);
    EXPECT_FALSE(m.ManoTerminada);
    EXPECT_FALSE(mesa->Paneles.Grabadora.RestaurandoJugadas);
  };
  Juega();
  EXPECT_TRUE(hecha);
}

TEST_F(GrabadoraEnJuego, PowerOnAfterTheEndOfAHandAndOffAgain) {
  int etapa = 0;
  int ultima = 0;
  kit->Conductor = [&] {
    auto& m = c.mesa;
    auto& f = c.flujo;
    if (etapa == 0 && f.EsperandoContinuar && m.ManoTerminada && !f.GrabadoraEncendida) {
      // The hand has ended: the recorder goes on and the turn loop goes past the end.
      etapa = 1;
      ultima = m.NumJugada;
      Pulsa(0);
      EXPECT_TRUE(f.GrabadoraEncendida);
      EXPECT_FALSE(f.EsperandoContinuar);
      return;
    }
    if (etapa == 1 && f.EsperandoContinuar && f.GrabadoraEncendida) {
      // The hand is on the table again under review: one play back, then off.
      etapa = 2;
      EXPECT_TRUE(m.ManoEnJuego);
      EXPECT_GE(m.UltimaJugadaGrabada, ultima - 1);
      const int antes = m.NumJugada;
      Pulsa(2);
      EXPECT_EQ(m.NumJugada, antes - 1);
      Pulsa(0);
      EXPECT_FALSE(f.GrabadoraEncendida);
      EXPECT_FALSE(f.EsperandoContinuar);  // the end of the hand is passed again
      return;
    }
    if (etapa == 2 && c.partida.NumMano >= 2 && m.ManoEnJuego && f.EsperandoContinuar) {
      etapa = 3;
      kit->Respuestas = {true};
      PulsaBoton(9);
      return;
    }
    if (etapa == 1) return;  // nothing but the recorder while it is on
    JuegaComoPersona();
  };
  ComienzaPartida(c);
  EXPECT_EQ(etapa, 3);
  EXPECT_EQ(terminado, 1);
}

}  // namespace
}  // namespace tarvelo::prueba
