// Button 6 of the real table window opens the history, and a game continued there is
// resumed by the table at its current hand once the window has closed; a plain trip
// through the window leaves the table's hand as it was (a hand over, the recorder's
// plays, a deal under way).
#include "historico_fixture.h"
#include "table_window/juego_raton_fixture.h"

#include "archive/historico.h"
#include "engine/campos.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"

#include <set>

namespace tarvelo::prueba {
namespace {

class BotonHistorico : public JuegoRaton {
 protected:
  void SetUp() override {
    JuegoRaton::SetUp();
    carpeta = datos.path().toStdString();  // the test's own, gone with it
    mesa->Botonera->Ventanas[6] = [this] {
      // What the person does once the window is up.
      if (EnVentana) Luego(EnVentana);
      AbreHistorico(c, k, mesa->Pic_BmpVario, mesa.get());
    };
  }
  // Example game `codigo` copied into the data folder, its hand 2's result in `resultado`;
  // EnVentana set to load hand 2 from the game's hand list.
  void CargaMano2(const std::string& codigo, RegResultadoMano& resultado) {
    fs::path ejemplo;
    for (const fs::path& e : Generador::Ejemplos())
      if (e.stem() == codigo) ejemplo = e;
    ASSERT_FALSE(ejemplo.empty());
    fs::copy_file(ejemplo, carpeta / (codigo + ".ddt"));
    Contexto archivada;
    archivada.ajustes.RutaDatos = c.ajustes.RutaDatos;
    CargaPartida(archivada, codigo, true);
    ASSERT_GE(archivada.partida.NumMano, 2);
    resultado = archivada.partida.ResultadosMano[2];
    ASSERT_GT(resultado.Tantos, 0);
    EnVentana = [codigo] {
      VentanaHistorico* v = Ventana();
      ASSERT_NE(v, nullptr);
      ASSERT_EQ(v->Lis_Partidas, std::vector<std::string>{codigo + ".ddt"});
      Clic(*v->Pic_Dat, 530, 36 + 14);
      ASSERT_TRUE(v->VistaManos);
      Clic(*v->Pic_Dat, 570, 95 + 45 + 20);
    };
  }
  static void Clic(QWidget& w, int x, int y) {
    Envia(w, QEvent::MouseMove, x, y);
    Envia(w, QEvent::MouseButtonPress, x, y);
  }
  static VentanaHistorico* Ventana() { return qobject_cast<VentanaHistorico*>(QApplication::activeModalWidget()); }
  // Button 6, and the window left at once with its exit button.
  void ViajeAlHistorico() {
    bool vista = false;
    EnVentana = [&] {
      VentanaHistorico* v = Ventana();
      ASSERT_NE(v, nullptr);
      vista = true;
      Envia(*v->Pic_BotSalir, QEvent::MouseMove, 10, 10);
      Envia(*v->Pic_BotSalir, QEvent::MouseButtonPress, 10, 10);
    };
    PulsaBoton(6);
    EXPECT_TRUE(vista);
    EXPECT_EQ(Ventana(), nullptr);
  }
  // A click on the recorder's disc whose x extent starts at x0: 8 power, 62 one play
  // back, 85 one play forward.
  void Disco(int x0) {
    QWidget* grabadora = mesa->Paneles.Pic_Grabadora;
    const QPoint disco(x0 + 10, grabadora->height() - 19);
    Raton(grabadora, QEvent::MouseMove, disco);
    Raton(grabadora, QEvent::MouseButtonPress, disco);
    Raton(grabadora, QEvent::MouseButtonRelease, disco);
  }

  fs::path carpeta;
  std::function<void()> EnVentana;
};

TEST_F(BotonHistorico, AContinuedGameIsResumedAtItsCurrentHand) {
  Generador g(carpeta);
  const std::string codigo = "201301021000";
  g.Copia(Generador::Ejemplos()[1], codigo);
  g.PonEnJuego(codigo, 6, 5);
  g.Copia(Generador::Ejemplos()[3], "201301031000");

  bool cerrada = false;
  EnVentana = [&] {
    auto* v = qobject_cast<VentanaHistorico*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    const auto it = std::find(v->Lis_Partidas.begin(), v->Lis_Partidas.end(), codigo + ".ddt");
    ASSERT_NE(it, v->Lis_Partidas.end());
    const int y = 36 + 32 * int(it - v->Lis_Partidas.begin()) + 14;
    Envia(*v->Pic_Dat, QEvent::MouseMove, 380, y);
    Envia(*v->Pic_Dat, QEvent::MouseButtonPress, 380, y);
    cerrada = !v->isVisible();
  };
  std::string jugada;
  int mano = 0, numJugada = 0;
  bool enMano = false;
  // The resumed game's first wait: note where it stands; at the person's, leave.
  kit->Conductor = [&] {
    if (mano == 0) {
      jugada = c.partida.CodigoPartida;
      mano = c.partida.NumMano;
      numJugada = c.mesa.NumJugada;
      enMano = c.mesa.ManoEnJuego;
    }
    if (!c.flujo.EsperandoContinuar) return;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  QWidget* boton = mesa->Pic_Boton[6];
  Raton(boton, QEvent::MouseMove, Centro(boton));
  Raton(boton, QEvent::MouseButtonPress, Centro(boton));
  EXPECT_TRUE(cerrada);
  EXPECT_EQ(jugada, codigo);
  EXPECT_EQ(mano, 6);
  EXPECT_TRUE(enMano);
  EXPECT_GE(numJugada, 5);  // the hand goes on; it was not dealt again
  EXPECT_EQ(terminado, 1);
}

// The same game continued, but its file says the tile its hand's first play laid is still
// in hand: the table resumes the hand with that tile played, every seat holding as many
// tiles in hand as its count, and the hand goes on where it was.
TEST_F(BotonHistorico, AContinuedHandHoldsEachTileAsItsPlaysLeftIt) {
  Generador g(carpeta);
  const std::string codigo = "201301021000";
  g.Copia(Generador::Ejemplos()[1], codigo);
  g.PonEnJuego(codigo, 6, 5);
  const RegJugada salida = g.Ctx().mesa.Jugadas[1];
  const int casilla = BuscaFichaEnMano(g.Ctx(), salida.CaraCubre, salida.CaraAbre, salida.Jugador);
  const fs::path ruta = carpeta / (codigo + ".ddt");
  std::string archivo = Bytes(ruta);
  const std::size_t columna = 6 * LongitudRegistro + std::size_t(ColumnaCasillaMano(salida.Jugador, casilla, 3)) - 1;
  ASSERT_EQ(archivo[columna], '1');
  archivo[columna] = '0';
  Escribe(ruta, archivo);

  EnVentana = [&] {
    auto* v = qobject_cast<VentanaHistorico*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    const auto it = std::find(v->Lis_Partidas.begin(), v->Lis_Partidas.end(), codigo + ".ddt");
    ASSERT_NE(it, v->Lis_Partidas.end());
    const int y = 36 + 32 * int(it - v->Lis_Partidas.begin()) + 14;
    Envia(*v->Pic_Dat, QEvent::MouseMove, 380, y);
    Envia(*v->Pic_Dat, QEvent::MouseButtonPress, 380, y);
  };
  int mano = 0, numJugada = 0, estado = -1;
  std::vector<int> sinCuadrar;
  kit->Conductor = [&] {
    if (mano == 0) {
      const EstadoMesa& m = c.mesa;
      mano = c.partida.NumMano;
      numJugada = m.NumJugada;
      estado = m.Manos[std::size_t(salida.Jugador)][std::size_t(casilla)].Estado;
      for (int j = 1; j <= 4; ++j) {
        int enMano = 0;
        for (int s = 1; s <= m.FichasRecibidas[std::size_t(j)]; ++s)
          enMano += m.Manos[std::size_t(j)][std::size_t(s)].Estado == FichaEnMano;
        if (enMano != m.FichasEnMano[std::size_t(j)]) sinCuadrar.push_back(j);
      }
    }
    if (!c.flujo.EsperandoContinuar) return;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  QWidget* boton = mesa->Pic_Boton[6];
  Raton(boton, QEvent::MouseMove, Centro(boton));
  Raton(boton, QEvent::MouseButtonPress, Centro(boton));
  EXPECT_EQ(mano, 6);
  EXPECT_GE(numJugada, 5);  // the hand goes on; it was not dealt again
  EXPECT_EQ(estado, FichaJugadaEnMesa);
  EXPECT_TRUE(sinCuadrar.empty());
  EXPECT_EQ(terminado, 1);
}

// The installation's example game: hand 2 loaded from its hand list, which ended with a
// domino; the history opened and left with its exit button while the table shows that
// hand over; then the recorder switched off and Continue pressed, as a person would. The
// hand stays over through the trip: it is closed with its own result and the next hand
// is dealt.
TEST_F(BotonHistorico, AFinishedHandStaysFinishedThroughATripToTheHistory) {
  const std::string codigo = "201112221123";
  fs::path ejemplo;
  for (const fs::path& e : Generador::Ejemplos())
    if (e.stem() == codigo) ejemplo = e;
  ASSERT_FALSE(ejemplo.empty());
  fs::copy_file(ejemplo, carpeta / (codigo + ".ddt"));
  Contexto archivada;
  archivada.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(archivada, codigo, true);
  ASSERT_GE(archivada.partida.NumMano, 2);
  const RegResultadoMano resultado2 = archivada.partida.ResultadosMano[2];
  ASSERT_GT(resultado2.Tantos, 0);

  auto clic = [](QWidget& w, int x, int y) {
    Envia(w, QEvent::MouseMove, x, y);
    Envia(w, QEvent::MouseButtonPress, x, y);
  };
  auto ventana = [] { return qobject_cast<VentanaHistorico*>(QApplication::activeModalWidget()); };
  // The first time: the game's hand list, then hand 2's load icon.
  EnVentana = [&] {
    VentanaHistorico* v = ventana();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->Lis_Partidas, std::vector<std::string>{codigo + ".ddt"});
    clic(*v->Pic_Dat, 530, 36 + 14);
    ASSERT_TRUE(v->VistaManos);
    clic(*v->Pic_Dat, 570, 95 + 45 + 20);
  };

  int etapa = 0, viajes = 0;
  bool terminadaTrasViaje = false;
  RegResultadoMano cerrada{};
  kit->Conductor = [&] {
    auto& f = c.flujo;
    auto& m = c.mesa;
    if (etapa == 0) {
      // The hand over on the table, the recorder on, waiting.
      if (!f.EsperandoContinuar) return;
      ASSERT_EQ(c.partida.NumMano, 2);
      ASSERT_TRUE(m.ManoTerminada);
      ASSERT_TRUE(f.GrabadoraEncendida);
      etapa = 1;
      EnVentana = [&] {
        VentanaHistorico* v = ventana();
        ASSERT_NE(v, nullptr);
        ++viajes;
        Envia(*v->Pic_BotSalir, QEvent::MouseMove, 10, 10);
        Envia(*v->Pic_BotSalir, QEvent::MouseButtonPress, 10, 10);
      };
      PulsaBoton(6);
      terminadaTrasViaje = m.ManoTerminada;
      // The recorder's on/off disc.
      QWidget* grabadora = mesa->Paneles.Pic_Grabadora;
      const QPoint disco(18, grabadora->height() - 19);
      Raton(grabadora, QEvent::MouseMove, disco);
      Raton(grabadora, QEvent::MouseButtonPress, disco);
      Raton(grabadora, QEvent::MouseButtonRelease, disco);
      etapa = 2;
      return;
    }
    if (etapa == 2 && c.partida.NumMano == 2 && f.EsperandoContinuar) {
      cerrada = c.partida.ResultadosMano[2];
      PulsaContinuar();
      return;
    }
    if (etapa == 2 && c.partida.NumMano == 3 && m.ManoEnJuego) {
      etapa = 3;
      kit->Respuestas = {true, true, true};
      PulsaBoton(9);
    }
  };
  QWidget* boton = mesa->Pic_Boton[6];
  Raton(boton, QEvent::MouseMove, Centro(boton));
  Raton(boton, QEvent::MouseButtonPress, Centro(boton));
  EXPECT_EQ(viajes, 1);
  EXPECT_TRUE(terminadaTrasViaje);
  EXPECT_EQ(etapa, 3);
  EXPECT_EQ(cerrada, resultado2);
  EXPECT_EQ(c.partida.ResultadosMano[2], resultado2);
  EXPECT_EQ(terminado, 1);
}

// The same hand of the example game, the recorder five plays back when the history is
// opened and left: the recording keeps every play and the shown position, steps forward
// to its end again, and switched off closes the hand with its stored result. The game the
// opening saved is the hand as it stands, ended with its result, not the play shown.
TEST_F(BotonHistorico, ATripToTheHistoryKeepsEveryRecordedPlay) {
  RegResultadoMano resultado2{};
  CargaMano2("201112221123", resultado2);
  if (HasFatalFailure()) return;

  struct Grabacion {
    int numJugada = 0, ultima = 0;
    std::vector<RegJugada> jugadas;
    bool operator==(const Grabacion&) const = default;
  };
  auto graba = [&] {
    const EstadoMesa& m = c.mesa;
    Grabacion g{m.NumJugada, m.UltimaJugadaGrabada, {}};
    for (int v = 1; v <= m.UltimaJugadaGrabada && v < int(m.Jugadas.size()); ++v) g.jugadas.push_back(m.Jugadas[v]);
    return g;
  };
  int etapa = 0;
  Grabacion alFinal, atras, trasViaje;
  int adelante = 0;
  std::string registro;
  RegResultadoMano cerrada{}, resultadoEnDisco{};
  kit->Conductor = [&] {
    auto& f = c.flujo;
    if (etapa == 0) {
      if (!f.EsperandoContinuar) return;
      ASSERT_EQ(c.partida.NumMano, 2);
      ASSERT_TRUE(f.GrabadoraEncendida);
      etapa = 1;
      alFinal = graba();
      for (int i = 0; i < 5; ++i) Disco(62);
      atras = graba();
      ViajeAlHistorico();
      trasViaje = graba();
      // The opening saved the copy as it stands, not at the play shown: hand 2 ended at its
      // last play.
      ASSERT_TRUE(LeeRegistroArchivo(c, c.partida.CodigoPartida, 3, registro));
      Contexto d;
      d.ajustes.RutaDatos = c.ajustes.RutaDatos;
      CargaPartida(d, c.partida.CodigoPartida);
      resultadoEnDisco = d.partida.ResultadosMano[2];
      for (int i = 0; i < 5; ++i) Disco(85);
      adelante = c.mesa.NumJugada;
      Disco(8);
      etapa = 2;
      return;
    }
    if (etapa == 2 && c.partida.NumMano == 2 && f.EsperandoContinuar) {
      cerrada = c.partida.ResultadosMano[2];
      PulsaContinuar();
      return;
    }
    if (etapa == 2 && c.partida.NumMano == 3 && c.mesa.ManoEnJuego) {
      etapa = 3;
      kit->Respuestas = {true, true, true};
      PulsaBoton(9);
    }
  };
  QWidget* boton = mesa->Pic_Boton[6];
  Raton(boton, QEvent::MouseMove, Centro(boton));
  Raton(boton, QEvent::MouseButtonPress, Centro(boton));

  ASSERT_EQ(etapa, 3);
  EXPECT_EQ(alFinal.ultima, 25);
  EXPECT_EQ(alFinal.numJugada - atras.numJugada, 5);
  EXPECT_EQ(trasViaje, atras);
  ASSERT_EQ(registro.size(), LongitudRegistro);
  EXPECT_EQ(registro.substr(5, 2), std::to_string(alFinal.ultima));
  EXPECT_EQ(registro.substr(9, 2), "0 ");  // no hand in play
  EXPECT_NE(registro.substr(std::size_t(ColumnaBloqueJugada(alFinal.ultima) - 1), 60), std::string(60, ' '));
  EXPECT_EQ(registro.substr(std::size_t(ColumnaBloqueJugada(alFinal.ultima + 1) - 1), 60), std::string(60, ' '));
  // Its result as the history made the copy: cleared from the hand reopened on.
  EXPECT_EQ(resultadoEnDisco, RegResultadoMano{});
  EXPECT_EQ(adelante, alFinal.numJugada);
  EXPECT_EQ(cerrada, resultado2);
  EXPECT_EQ(c.partida.ResultadosMano[2], resultado2);
  // The hand's own closing: 16 points, won by the pair of seats 1 and 3.
  const auto fin = std::find(kit->Mensajes.begin(), kit->Mensajes.end(), "Final de este juego");
  ASSERT_NE(fin, kit->Mensajes.end());
  const std::string texto = kit->Textos[std::size_t(fin - kit->Mensajes.begin())];
  EXPECT_EQ(texto.rfind("Puntos :  16", 0), 0u) << texto;
  EXPECT_NE(texto.find("Han ganado el juego Juanjo y Ramón"), std::string::npos) << texto;
  EXPECT_EQ(terminado, 1);
}

// A deal under way when the history is opened and left, by the person at the bottom: the
// manual deal with the 6-6 dragged into his hand, and the picking deal ("Directo", seat 3
// picking first) after his second tile. The deal goes on as it was (the tiles dealt so far
// in their hands, the rest in the pool or on the grid, the pool's button on the table), is
// finished by the person, and the hand then played is the one dealt: 28 different tiles,
// seven a seat, no hand closed or scored.
struct CasoReparto {
  const char* nombre;
  int sistema;
  int fichasAntes;  // the person's tiles when he opens the history
};

class RepartoConViaje : public BotonHistorico, public ::testing::WithParamInterface<CasoReparto> {};

TEST_P(RepartoConViaje, TheDealGoesOnAsItWas) {
  const CasoReparto& caso = GetParam();
  auto& p = c.partida;
  p.SistemaReparto = std::int16_t(caso.sistema);
  p.SentidoJuego = 1;
  p.PasoSentido = 1;
  k.TituloControl[74] = QStringLiteral("Resto de fichas al azar");

  struct Reparto {
    std::array<std::int16_t, 5> enMano{};
    std::array<std::array<CasillaMano, MaxCasillasMano + 1>, 5> manos{};
    std::array<bool, 29> monton{};
    std::array<std::int16_t, 50> rejilla{};
    bool manual = false, eligiendo = false, boton74 = false;
    bool operator==(const Reparto&) const = default;
  };
  auto reparto = [&] {
    return Reparto{c.mesa.FichasEnMano,    c.mesa.Manos,         c.mesa.MontonManual,
                   c.mesa.CeldasBarajado, c.flujo.RepartoManual, c.flujo.EligiendoFicha,
                   mesa->Pic_Pulsador74->isVisible()};
  };
  auto celdaPozo = [&](int t) {
    const DisposicionMesa& d = mesa->Disposicion;
    return QPoint(d.OrigenTableroX + 39 * ValorMenorFicha(std::int16_t(t)) + 12,
                  d.OrigenTableroY + 57 * ValorMayorFicha(std::int16_t(t)) + 24);
  };
  // One tile for the person: in the manual deal the 6-6, dragged from the pool into his
  // hand; in the picking deal a click on the first full cell.
  auto daFicha = [&] {
    if (c.flujo.RepartoManual) {
      const QPoint seisDoble = celdaPozo(28);
      Mueve(seisDoble);
      QTest::mousePress(mesa.get(), Qt::LeftButton, {}, seisDoble);
      QTest::mouseMove(mesa.get(), PuntoFicha(4, 1));
      QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 1));
      ASSERT_EQ(c.mesa.Manos[4][1], (CasillaMano{6, 6, FichaEnMano}));
      return;
    }
    int j = 1;
    while (j <= 49 && c.mesa.CeldasBarajado[std::size_t(j)] == 0) ++j;
    ASSERT_LE(j, 49);
    mesa->HallaPosicionCeldaBarajado(std::int16_t(j));
    const QPoint punto(c.flujo.PosX + 5, c.flujo.PosY + 5);
    Mueve(punto);
    QTest::mousePress(mesa.get(), Qt::LeftButton, {}, punto);
    QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, punto);
  };
  auto turnoDeLaPersona = [&] {
    return c.flujo.RepartoManual || (c.flujo.EligiendoFicha && c.flujo.JugadorEligiendo == 4);
  };

  int etapa = 0, pulsaciones74 = 0;
  std::size_t mensajesAntes = 0;
  Reparto antes, tras;
  std::array<std::array<CasillaMano, MaxCasillasMano + 1>, 5> jugadas{};
  std::array<std::int16_t, 5> recibidas{};
  kit->Conductor = [&] {
    auto& f = c.flujo;
    if (etapa == 0) {
      if (!turnoDeLaPersona()) return;
      if (c.mesa.FichasEnMano[4] < caso.fichasAntes) {
        daFicha();
        return;
      }
      etapa = 1;
      antes = reparto();
      mensajesAntes = kit->Mensajes.size();
      ViajeAlHistorico();
      tras = reparto();
      return;
    }
    if (etapa == 1 && turnoDeLaPersona() && c.mesa.FichasEnMano[4] < 7) {
      if (f.RepartoManual) {
        ++pulsaciones74;
        QWidget* boton = mesa->Pic_Pulsador74;
        QTest::mouseMove(boton, Centro(boton));
        QTest::mousePress(boton, Qt::LeftButton, {}, Centro(boton));
        QTest::mouseRelease(boton, Qt::LeftButton, {}, Centro(boton));
      } else {
        daFicha();
      }
      return;
    }
    // The first wait once the deal is over: the hand as it stands, then the exit.
    if (etapa == 1 && !f.RepartoManual && !f.EligiendoFicha && f.EsperandoContinuar) {
      etapa = 2;
      jugadas = c.mesa.Manos;
      recibidas = c.mesa.FichasRecibidas;
      kit->Respuestas = {true, true, true};
      PulsaBoton(9);
    }
  };
  ComienzaPartida(c);

  ASSERT_EQ(etapa, 2);
  EXPECT_EQ(antes.enMano[4], caso.fichasAntes);
  EXPECT_TRUE(caso.sistema == 1 ? antes.manual && antes.boton74 : antes.eligiendo);
  EXPECT_EQ(tras, antes);
  EXPECT_LE(pulsaciones74, 1);
  std::set<int> fichas;
  int vacias = 0;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(recibidas[std::size_t(s)], 7) << s;
    for (int i = 1; i <= 7; ++i) {
      const CasillaMano& f = jugadas[std::size_t(s)][std::size_t(i)];
      vacias += f.Estado == CasillaVacia;
      fichas.insert(NumeroDeFicha(f.PintaA, f.PintaB));
    }
  }
  EXPECT_EQ(vacias, 0);
  EXPECT_EQ(fichas.size(), 28u);
  if (caso.sistema == 1) {
    EXPECT_NE(std::find(jugadas[4].begin(), jugadas[4].end(), CasillaMano{6, 6, FichaEnMano}), jugadas[4].end());
  }
  for (std::size_t i = mensajesAntes; i < kit->Mensajes.size(); ++i) {
    EXPECT_NE(kit->Mensajes[i], "C i e r r e");
    EXPECT_NE(kit->Mensajes[i], "Final de este juego");
  }
  EXPECT_EQ(c.partida.ResultadosMano[1], RegResultadoMano{});
  EXPECT_EQ(terminado, 1);
}

INSTANTIATE_TEST_SUITE_P(Repartos, RepartoConViaje,
                         ::testing::Values(CasoReparto{"Manual", 1, 1}, CasoReparto{"Eligiendo", 3, 2}),
                         [](const ::testing::TestParamInfo<CasoReparto>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace tarvelo::prueba
