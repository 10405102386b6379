// Button 6 of the real table window opens the history, and a game continued there is
// resumed by the table at its current hand once the window has closed.
#include "historico_fixture.h"
#include "table_window/juego_raton_fixture.h"

#include "archive/historico.h"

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

}  // namespace
}  // namespace tarvelo::prueba
