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

}  // namespace
}  // namespace tarvelo::prueba
