// The running program closed by the window manager while the recorder reviews a hand,
// and started again: at the person's third turn of hand 1, three plays back, and at the
// end of hand 1, fourteen plays back. Each time the game file holds the game as it
// stood, not the play shown: the hand in play at the person's turn, or the hand ended
// with its result. The next start takes it up there: the person's turn again, or the
// end of the hand again with its boxes and the same result; the plays made before the
// close all stand. Seat 4 is the person's, whose turns Continue plays; the others are
// the computer's. Skipped where there is no Xvfb or the program has not been built.
#include "mesa_programa_apoyo.h"
#include "table_window/grabadora_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// The game `codigo` as its file holds it.
struct PartidaLeida {
  int mano = 0;
  bool enJuego = false;    // the hand is in play
  bool terminada = false;  // the hand has ended
  int jugada = 0;
  int turno = 0;
  std::array<RegResultadoMano, 3> resultados{};
  std::string jugadas;  // the stored plays: seat, what it did, the tile
};
PartidaLeida LeePartida(const fs::path& datos, const std::string& codigo) {
  PartidaLeida g;
  if (codigo.empty() || !fs::exists(datos / (codigo + ".ddt"))) return g;
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  CargaPartida(c, codigo);
  const EstadoMesa& m = c.mesa;
  g.mano = c.partida.NumMano;
  g.enJuego = c.partida.PartidaEnJuego && m.ManoEnJuego;
  g.terminada = c.partida.PartidaEnJuego && !m.ManoEnJuego && !ManoPorRepartir(m);
  g.jugada = m.NumJugada;
  g.turno = m.JugadorTurno;
  for (int k = 1; k <= 2; ++k) g.resultados[std::size_t(k)] = c.partida.ResultadosMano[std::size_t(k)];
  const int n = m.ManoEnJuego ? m.NumJugada - 1 : m.NumJugada;
  for (int j = 1; j <= n && j < int(m.Jugadas.size()); ++j) {
    const RegJugada& r = m.Jugadas[std::size_t(j)];
    g.jugadas += " " + std::to_string(r.Jugador) + "/" + std::to_string(r.Accion) + "/" +
                 std::to_string(r.CaraCubre) + std::to_string(r.CaraAbre);
  }
  return g;
}

class GrabadoraPrograma : public MesaPrograma {
 protected:
  enum class Parada { Turno, FinDeMano, Ninguna };

  // Plays on, answering boxes, until the game waits for Continue with no box for three
  // seconds: at a hand's end when the game's file holds that hand ended (saved at its
  // end), else at the person's turn.
  Parada EsperaContinuar() {
    PersonaX& persona = *p.persona;
    const bool parada = Sondea(
        [&] {
          if (persona.Ventanas() >= 2) {
            persona.CierraMensajes(p.centro);
            return false;
          }
          if (!ContinuarALaVista()) return false;
          for (int i = 0; i < 12; ++i) {
            Espera(250);
            if (persona.Ventanas() >= 2 || !ContinuarALaVista()) return false;
          }
          return true;
        },
        12 * kLimiteX);
    if (!parada) return Parada::Ninguna;
    return LeePartida(p.Datos, PartidaNueva()).terminada ? Parada::FinDeMano : Parada::Turno;
  }
  // Continue pressed until its button goes.
  bool Continua() {
    for (int i = 0; i < 5; ++i) {
      p.persona->Clic(p.Continuar(), 0);
      if (Sondea([&] { return !ContinuarALaVista(); }, 4000)) return true;
    }
    return false;
  }
  // Recorder button b (0 on/off, 2 one play back) at the bottom of the screen, left of
  // the bottom hand of seven tiles.
  QPoint BotonGrabadora(int b) {
    p.Continuar();
    Contexto c;
    EstadoPanelGrabadora e;
    const GeometriaGrabadora g = CalculaGeometriaGrabadora(c, e, p.disp.Limites.IniManoInf,
                                                            p.disp.Limites.XManoIzq, p.disp.AltoPantalla);
    return {g.Izq + IzqBotonGrabadora[b] + 10, p.disp.AltoPantalla - 19};
  }
  // The recorder switched on and `atras` plays stepped back, each seen on the screen;
  // then the window closed by the window manager. False when a step showed nothing.
  bool RevisaYCierra(int atras) {
    const QImage antes = p.FotoQuieta();
    p.persona->Clic(BotonGrabadora(0));
    if (!p.EsperaCambio(antes, 5000)) return false;
    for (int i = 0; i < atras; ++i) {
      const QImage paso = p.FotoQuieta();
      p.persona->Clic(BotonGrabadora(2));
      if (!p.EsperaCambio(paso, 5000)) return false;
    }
    p.Guarda(p.FotoQuieta(), QStringLiteral("programa_grabadora_%1.png").arg(atras));
    return p.persona->CierraPorSistema() && p.programa.waitForFinished(3 * kLimiteX);
  }

};

TEST_F(GrabadoraPrograma, AWindowClosedDuringAReviewKeepsTheGameAsItStood) {
  // The person at seat 4, computers at the others, the fastest play.
  p.Prepara = [](const fs::path& datos) { PreparaMesaSinPartida(datos, {0, 2, 2, 2, 1}, 0, 100); };
  TARVELO_ARRANCA_EN_X(p);
  alArrancar = Partidas(p.Datos);

  // A new game; Continue plays the person's first two turns; at the third the recorder
  // goes three plays back and the window is closed.
  p.persona->Clic(p.Boton(1));
  for (int turno = 1; turno <= 2; ++turno) {
    ASSERT_EQ(EsperaContinuar(), Parada::Turno) << "turn " << turno;
    ASSERT_TRUE(Continua());
  }
  ASSERT_EQ(EsperaContinuar(), Parada::Turno) << "turn 3";
  ASSERT_TRUE(RevisaYCierra(3)) << "the recorder or the close did nothing";
  const std::string codigo = PartidaNueva();
  const PartidaLeida enJuego = LeePartida(p.Datos, codigo);
  EXPECT_EQ(enJuego.mano, 1);
  EXPECT_TRUE(enJuego.enJuego);
  EXPECT_EQ(enJuego.turno, 4) << "saved at the play the recorder showed";
  EXPECT_GE(enJuego.jugada, 9);
  EXPECT_EQ(enJuego.resultados[1], RegResultadoMano{});

  // Started again: the person's turn, and the hand played to its end from there.
  std::string motivo;
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  ASSERT_EQ(EsperaContinuar(), Parada::Turno) << "the start did not take the hand up at the person's turn";
  Parada parada = Parada::Turno;
  for (int i = 0; i < 20 && parada == Parada::Turno; ++i) {
    ASSERT_TRUE(Continua());
    parada = EsperaContinuar();
  }
  ASSERT_EQ(parada, Parada::FinDeMano);
  const PartidaLeida final1 = LeePartida(p.Datos, codigo);
  ASSERT_TRUE(final1.terminada);
  ASSERT_NE(final1.resultados[1], RegResultadoMano{});
  EXPECT_EQ(final1.jugadas.substr(0, enJuego.jugadas.size()), enJuego.jugadas) << "a play before the close changed";

  // At the end of the hand, fourteen plays back, and the window closed.
  ASSERT_TRUE(RevisaYCierra(14)) << "the recorder or the close did nothing";
  const PartidaLeida revisada = LeePartida(p.Datos, codigo);
  EXPECT_TRUE(revisada.terminada) << "saved as a hand in play";
  EXPECT_EQ(revisada.jugada, final1.jugada);
  EXPECT_EQ(revisada.resultados, final1.resultados);
  EXPECT_EQ(revisada.jugadas, final1.jugadas);

  // Started again: the end of the hand again, its boxes and the same result; Continue
  // deals hand 2.
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  ASSERT_EQ(EsperaContinuar(), Parada::FinDeMano) << "the start did not take the game up at the end of hand 1";
  EXPECT_EQ(LeePartida(p.Datos, codigo).resultados, final1.resultados);
  ASSERT_TRUE(Continua());
  ASSERT_NE(EsperaContinuar(), Parada::Ninguna) << "hand 2 did not wait for Continue";
  ASSERT_TRUE(p.persona->CierraPorSistema());
  ASSERT_TRUE(p.programa.waitForFinished(3 * kLimiteX));
  const PartidaLeida mano2 = LeePartida(p.Datos, codigo);
  EXPECT_EQ(mano2.mano, 2);
  EXPECT_EQ(mano2.resultados[1], final1.resultados[1]);
}

}  // namespace
}  // namespace tarvelo::prueba
