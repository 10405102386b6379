// The running program closed by the window manager while the recorder reviews a hand,
// and started again: at the person's third turn of a hand, three plays back, and at the
// end of that hand, fourteen plays back (the new game's own deal may end a hand before
// that turn, by a closing or a seat playing out while he passed: then the next hand).
// Each time the game file holds the game as it stood, not the play shown: the hand in
// play at the person's turn, or the hand ended with its result. The next start takes it
// up there: the person's turn again, or the end of the hand again with its boxes and
// the same result; the plays made before the close all stand. Seat 4 is the person's,
// whose turns Continue plays; the others are the computer's. Skipped where there is no
// Xvfb or the program has not been built.
#include "mesa_programa_apoyo.h"
#include "table_window/grabadora_panel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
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
  std::array<RegResultadoMano, 8> resultados{};  // of hands 1 to 7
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
  for (std::size_t k = 1; k < g.resultados.size(); ++k) g.resultados[k] = c.partida.ResultadosMano[k];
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
  // seconds: at the end of hand `mano` when the game's file holds it ended (saved at its
  // end; no file is written during a hand), else at the person's turn.
  Parada EsperaContinuar(int mano) {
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
    const PartidaLeida g = LeePartida(p.Datos, PartidaNueva());
    return g.terminada && g.mano >= mano ? Parada::FinDeMano : Parada::Turno;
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
  // Each step waits as long as any of the program's answers on the screen: on a busy
  // machine one took over five seconds to be drawn.
  bool RevisaYCierra(int atras) {
    const QImage antes = p.FotoQuieta();
    p.persona->Clic(BotonGrabadora(0));
    if (!p.EsperaCambio(antes)) return false;
    for (int i = 0; i < atras; ++i) {
      const QImage paso = p.FotoQuieta();
      p.persona->Clic(BotonGrabadora(2));
      if (!p.EsperaCambio(paso)) return false;
    }
    p.Guarda(p.FotoQuieta(), QStringLiteral("programa_grabadora_%1.png").arg(atras));
    return p.persona->CierraPorSistema() && p.programa.waitForFinished(Plazo(3 * kLimiteX));
  }

};

TEST_F(GrabadoraPrograma, AWindowClosedDuringAReviewKeepsTheGameAsItStood) {
  // The person at seat 4, computers at the others, the fastest play, a target that the
  // hands played here cannot reach.
  p.Prepara = [](const fs::path& datos) { PreparaMesaSinPartida(datos, {0, 2, 2, 2, 1}, 0, 100, 995); };
  TARVELO_ARRANCA_EN_X(p);
  alArrancar = Partidas(p.Datos);

  // A new game; Continue plays the person's first two turns; at the third the recorder
  // goes three plays back and the window is closed. A hand that ends before his third
  // turn is played past: its end's Continue deals the next.
  constexpr int kManos = 4;
  p.persona->Clic(p.Boton(1));
  int mano = 1;
  for (int turno = 1; turno <= 3;) {
    const Parada parada = EsperaContinuar(mano);
    ASSERT_NE(parada, Parada::Ninguna) << "hand " << mano << ", turn " << turno << ": no wait for Continue";
    if (parada == Parada::FinDeMano) {
      ASSERT_LT(mano, kManos) << "none of " << kManos << " hands lasted to the person's third turn";
      ++mano, turno = 1;
    } else if (turno++ == 3) {
      break;
    }
    ASSERT_TRUE(Continua());
  }
  // How often a hand ended first, for the runs' counts.
  RecordProperty("ManosTerminadasAntesDelTercerTurno", mano - 1);
  if (mano > 1) std::cerr << "[ recorder ] " << mano - 1 << " hand(s) ended before the person's third turn\n";
  const std::size_t h = std::size_t(mano);

  ASSERT_TRUE(RevisaYCierra(3)) << "the recorder or the close did nothing";
  const std::string codigo = PartidaNueva();
  const PartidaLeida enJuego = LeePartida(p.Datos, codigo);
  EXPECT_EQ(enJuego.mano, mano);
  EXPECT_TRUE(enJuego.enJuego);
  EXPECT_EQ(enJuego.turno, 4) << "saved at the play the recorder showed";
  EXPECT_GE(enJuego.jugada, 9);
  EXPECT_EQ(enJuego.resultados[h], RegResultadoMano{});

  // Started again: the person's turn, and the hand played to its end from there.
  std::string motivo;
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  ASSERT_EQ(EsperaContinuar(mano), Parada::Turno) << "the start did not take the hand up at the person's turn";
  Parada parada = Parada::Turno;
  for (int i = 0; i < 20 && parada == Parada::Turno; ++i) {
    ASSERT_TRUE(Continua());
    parada = EsperaContinuar(mano);
  }
  ASSERT_EQ(parada, Parada::FinDeMano);
  const PartidaLeida final1 = LeePartida(p.Datos, codigo);
  ASSERT_TRUE(final1.terminada);
  ASSERT_EQ(final1.mano, mano);
  ASSERT_NE(final1.resultados[h], RegResultadoMano{});
  EXPECT_EQ(final1.jugadas.substr(0, enJuego.jugadas.size()), enJuego.jugadas) << "a play before the close changed";
  for (std::size_t k = 1; k < h; ++k) EXPECT_EQ(final1.resultados[k], enJuego.resultados[k]) << "hand " << k;

  // At the end of the hand, fourteen plays back (as many as a short hand has), and the
  // window closed.
  ASSERT_TRUE(RevisaYCierra(std::min(14, final1.jugada - 2))) << "the recorder or the close did nothing";
  const PartidaLeida revisada = LeePartida(p.Datos, codigo);
  EXPECT_TRUE(revisada.terminada) << "saved as a hand in play";
  EXPECT_EQ(revisada.jugada, final1.jugada);
  EXPECT_EQ(revisada.resultados, final1.resultados);
  EXPECT_EQ(revisada.jugadas, final1.jugadas);

  // Started again: the end of the hand again, its boxes and the same result; Continue
  // deals the next hand.
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  ASSERT_EQ(EsperaContinuar(mano), Parada::FinDeMano)
      << "the start did not take the game up at the end of hand " << mano;
  EXPECT_EQ(LeePartida(p.Datos, codigo).resultados, final1.resultados);
  ASSERT_TRUE(Continua());
  ASSERT_NE(EsperaContinuar(mano + 1), Parada::Ninguna) << "hand " << mano + 1 << " did not wait for Continue";
  ASSERT_TRUE(p.persona->CierraPorSistema());
  ASSERT_TRUE(p.programa.waitForFinished(Plazo(3 * kLimiteX)));
  const PartidaLeida siguiente = LeePartida(p.Datos, codigo);
  EXPECT_EQ(siguiente.mano, mano + 1);
  EXPECT_EQ(siguiente.resultados[h], final1.resultados[h]);
}

}  // namespace
}  // namespace tarvelo::prueba
