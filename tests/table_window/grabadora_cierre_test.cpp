// The table window closed by the system while the recorder reviews a hand: the game is
// saved as it stands, not as the recorder shows it. A hand reviewed after its end stays
// ended with its result, a hand in play is kept at its real last play, and the game
// taken up again goes on from there. Once the person has resumed from an earlier play
// the recorder is off and the game is the one he resumed. The exit button refuses while
// the recorder is on.
#include "grabadora_juego_fixture.h"

#include "engine/archivo_partida.h"
#include "engine/partida_nueva.h"
#include "startup/configuracion.h"

#include <string>
#include <tuple>

namespace tarvelo::prueba {
namespace {

class CierreConGrabadora : public JuegoConGrabadora {
 protected:
  void SetUp() override {
    JuegoConGrabadora::SetUp();
    // The program's own settings service: the way out saves the game into its file.
    c.config = &ajustes;
  }
  void TearDown() override { c.config = c.headless.get(); }

  // The exit button with the recorder on: the refusal, and the program goes on.
  void SalidaRehusada() {
    kit->Mensajes.clear();
    kit->Textos.clear();
    PulsaBoton(9);
    EXPECT_EQ(kit->Mensajes, std::vector<std::string>{"Salir del programa"});
    EXPECT_EQ(kit->Textos, std::vector<std::string>{
                               "Tiene que apagar la Grabadora de jugadas antes de poder abandonar el programa."});
    EXPECT_EQ(terminado, 0);
  }

  // At the person's turn from play 9 on: the recorder on and three plays back, `antes`
  // the table as it stood; with `restaura` the game is then resumed from there. The
  // window is closed by the system.
  void RevisaEnJuegoYCierra(bool restaura) {
    bool hecha = false;
    kit->Conductor = [&] {
      auto& m = c.mesa;
      const bool turnoPropio =
          c.flujo.EsperandoContinuar && m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno == 4;
      if (hecha) return;
      if (!turnoPropio || m.NumJugada < 9) return JuegaComoPersona();
      hecha = true;
      antes = m;
      codigo = c.partida.CodigoPartida;
      Pulsa(0);
      for (int i = 0; i < 3; ++i) Pulsa(2);
      ASSERT_EQ(m.NumJugada, antes.NumJugada - 3);
      if (restaura) {
        Pulsa(5);
        ASSERT_FALSE(c.flujo.GrabadoraEncendida);
      } else {
        SalidaRehusada();
      }
      mesa->close();
    };
    ComienzaPartida(c);
    ASSERT_TRUE(hecha);
    EXPECT_EQ(terminado, 1);
  }

  // The game as its file holds it, loaded as the next start loads it.
  void Carga(Contexto& d) {
    d.ajustes.RutaDatos = c.ajustes.RutaDatos;
    CargaPartida(d, codigo);
  }

  // The hands as text: each tile of each seat, "+" once played.
  static std::string Manos(const EstadoMesa& m) {
    std::string t;
    for (int p = 1; p <= 4; ++p) {
      t += " |" + std::to_string(p) + ":";
      for (int s = 1; s <= MaxCasillasMano; ++s) {
        const CasillaMano& k = m.Manos[std::size_t(p)][std::size_t(s)];
        if (k.Estado == CasillaVacia) continue;
        t += " " + std::to_string(k.PintaA) + std::to_string(k.PintaB) + (k.Estado == FichaJugadaEnMesa ? "+" : "");
      }
    }
    return t;
  }
  // Plays 1..n as text: seat, what it did and the tile.
  static std::string Jugadas(const EstadoMesa& m, int n) {
    std::string t;
    for (int j = 1; j <= n && j < int(m.Jugadas.size()); ++j) {
      const RegJugada& r = m.Jugadas[std::size_t(j)];
      t += " " + std::to_string(r.Jugador) + "/" + std::to_string(r.Accion) + "/" + std::to_string(r.CaraCubre) +
           std::to_string(r.CaraAbre);
    }
    return t;
  }

  // The game taken up again as the start-up does; `Primera` sees its first wait.
  void Reanuda(std::function<void()> primera) {
    c.flujo.SalirPrograma = false;
    terminado = 0;
    CargaPartida(c, codigo);
    bool vista = false;
    kit->Conductor = [&] {
      if (vista || !c.flujo.EsperandoContinuar) return;
      vista = true;
      primera();
      mesa->close();
    };
    ReanudaPartida(c);
    EXPECT_TRUE(vista);
    EXPECT_EQ(terminado, 1);
  }

  ServicioConfiguracion ajustes{c, nullptr};
  EstadoMesa antes;     // the table as it stood when the recorder went on
  std::string codigo;
};

TEST_F(CierreConGrabadora, AHandReviewedAfterItsEndIsSavedEndedWithItsResult) {
  int etapa = 0;
  RegResultadoMano resultado;
  kit->Conductor = [&] {
    auto& m = c.mesa;
    auto& f = c.flujo;
    if (etapa == 0 && f.EsperandoContinuar && m.ManoTerminada && !f.GrabadoraEncendida) {
      // The hand has ended and its boxes are answered: the recorder goes on.
      etapa = 1;
      antes = m;
      codigo = c.partida.CodigoPartida;
      resultado = c.partida.ResultadosMano[std::size_t(c.partida.NumMano)];
      Pulsa(0);
      return;
    }
    if (etapa == 1 && f.EsperandoContinuar && f.GrabadoraEncendida) {
      // Reopened for review: three plays back, and the window closed.
      etapa = 2;
      ASSERT_TRUE(m.ManoEnJuego);
      for (int i = 0; i < 3; ++i) Pulsa(2);
      ASSERT_EQ(m.NumJugada, antes.NumJugada + 1 - 3);
      SalidaRehusada();
      mesa->close();
      return;
    }
    if (etapa != 0) return;
    JuegaComoPersona();
  };
  ComienzaPartida(c);
  ASSERT_EQ(etapa, 2);
  EXPECT_EQ(terminado, 1);
  ASSERT_NE(resultado, RegResultadoMano{});

  Contexto d;
  Carga(d);
  EXPECT_TRUE(d.partida.PartidaEnJuego);
  EXPECT_EQ(d.partida.NumMano, c.partida.NumMano);
  EXPECT_FALSE(d.mesa.ManoEnJuego) << "saved as a hand in play";
  EXPECT_EQ(d.mesa.NumJugada, antes.NumJugada);
  EXPECT_EQ(d.mesa.JugadorTurno, antes.JugadorTurno);
  EXPECT_EQ(d.partida.ResultadosMano[std::size_t(d.partida.NumMano)], resultado);
  EXPECT_EQ(std::tie(d.mesa.JugadorGanadorMano, d.mesa.ParejaGanadoraMano, d.mesa.ResultadoCierre),
            std::tie(antes.JugadorGanadorMano, antes.ParejaGanadoraMano, antes.ResultadoCierre));
  EXPECT_EQ(Manos(d.mesa), Manos(antes));
  EXPECT_EQ(Jugadas(d.mesa, antes.NumJugada), Jugadas(antes, antes.NumJugada));

  // Taken up again: the hand closes again as it ended, nothing played, the same result.
  Reanuda([&] {
    EXPECT_TRUE(c.mesa.ManoTerminada);
    EXPECT_EQ(Manos(c.mesa), Manos(antes));
    EXPECT_EQ(c.partida.ResultadosMano[std::size_t(c.partida.NumMano)], resultado);
  });
}

TEST_F(CierreConGrabadora, AHandInPlayIsSavedAtItsRealLastPlay) {
  RevisaEnJuegoYCierra(false);
  Contexto d;
  Carga(d);
  EXPECT_TRUE(d.mesa.ManoEnJuego);
  EXPECT_EQ(d.mesa.NumJugada, antes.NumJugada) << "saved at the play the recorder showed";
  EXPECT_EQ(d.mesa.JugadorTurno, antes.JugadorTurno);
  EXPECT_EQ(Manos(d.mesa), Manos(antes));
  EXPECT_EQ(d.mesa.Extremos, antes.Extremos);
  EXPECT_EQ(Jugadas(d.mesa, antes.NumJugada - 1), Jugadas(antes, antes.NumJugada - 1));
  EXPECT_EQ(d.partida.ResultadosMano[std::size_t(d.partida.NumMano)], RegResultadoMano{});

  // Taken up again at the person's turn it was at.
  Reanuda([&] {
    EXPECT_EQ(c.mesa.NumJugada, antes.NumJugada);
    EXPECT_EQ(c.mesa.JugadorTurno, 4);
    EXPECT_EQ(Manos(c.mesa), Manos(antes));
  });
}

TEST_F(CierreConGrabadora, OnceResumedFromAPlayTheHandIsSavedAsResumed) {
  RevisaEnJuegoYCierra(true);
  Contexto d;
  Carga(d);
  EXPECT_TRUE(d.mesa.ManoEnJuego);
  EXPECT_EQ(d.mesa.NumJugada, antes.NumJugada - 3);
  EXPECT_EQ(Manos(d.mesa), Manos(c.mesa));
  EXPECT_EQ(Jugadas(d.mesa, antes.NumJugada - 4), Jugadas(antes, antes.NumJugada - 4));
}

}  // namespace
}  // namespace tarvelo::prueba
