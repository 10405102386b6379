// A game whose file holds seats "Remoto" (a network game ended with the program, a file
// carried over) taken up out of network play by the running program: at start-up, from
// the history, and by going back to the earlier game after network play. Its deal is by
// picking and it pauses between plays: the person picks only his own tiles, a key passes
// every stop, and the computer plays the other three seats. The person's own seat
// "Remoto" (a damaged or foreign file) is his: he picks its tiles, his key passes its
// stops, which are his and not the computer's, and it is saved "Manual".
#include "programa/programa.h"

#include "archive/historico.h"
#include "arranque_apoyo.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/flujo_apoyo.h"
#include "engine/partida_nueva.h"
#include "table_window/botonera.h"
#include "table_window/juego_raton_fixture.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"
#include "window_kit/contexto_kit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// The person at seat 4, at every wait the game lets events run in: he clicks a face-down
// tile when it is his turn to pick, and types a key at every stop. A key that passes
// nothing ends the game there: the test fails rather than wait for ever.
struct Persona {
  int esperasAjenas = 0;  // deal waits while another seat picks
  std::set<int> elegidas;  // cells of the tiles he picked for his own seat
  int paradas = 0;        // stops passed by a key
  int paradasAjenas = 0;  // of those, at plays of seats 1-3
  int paradasPropias = 0;  // of those, at his own plays
  int propiasDeLaComputadora = 0;  // stops at his plays that are the computer's ("Juega ...")
  int teclasSinEfecto = 0;

  void Atiende(Contexto& c) {
    auto& f = c.flujo;
    auto& m = c.mesa;
    auto* mesa = dynamic_cast<Mesa*>(c.ventana);
    if (!c.partida.PartidaEnJuego || !mesa) return;
    if (f.EligiendoFicha) {
      // Past the computer's own picks he is made to pick for that seat too.
      if (f.JugadorEligiendo >= 1 && f.JugadorEligiendo <= 3 && ++esperasAjenas <= 22) return;
      for (std::int16_t j = 1; j <= 49; ++j) {
        if (m.CeldasBarajado[std::size_t(j)] == 0) continue;
        if (f.JugadorEligiendo == 4) elegidas.insert(j);
        mesa->HallaPosicionCeldaBarajado(j);
        f.ClicX = f.PosX;
        f.ClicY = f.PosY;
        return;
      }
      return;
    }
    if (!f.EsperandoContinuar) return;
    // Far enough into hand 2 that every seat has played.
    if (c.partida.NumMano == 2 && m.ManoEnJuego && m.NumJugada >= 12) {
      Termina(c);
      return;
    }
    const bool ajena = m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno >= 1 && m.JugadorTurno <= 3;
    const bool propia = m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno == 4;
    // His stop offers to play for him ("<name> automático"), never "Juega <name>".
    if (propia && TextoBotonContinuar(c).first == QStringLiteral("Juega")) ++propiasDeLaComputadora;
    QWidget* destino = mesa->focusWidget() ? mesa->focusWidget() : mesa;
    QTest::keyClick(destino, 'x');
    if (f.EsperandoContinuar) {
      ++teclasSinEfecto;
      Termina(c);
      return;
    }
    ++paradas;
    paradasAjenas += ajena;
    paradasPropias += propia;
  }
  static void Termina(Contexto& c) {
    c.partida.PartidaEnJuego = false;
    c.flujo.EsperandoContinuar = false;
  }
};

// Seats 1-3 "Remoto"; the person's too; all four taken up out of network play.
constexpr std::array<std::int16_t, 5> Remotos{0, 3, 3, 3, 1};
constexpr std::array<std::int16_t, 5> CuatroRemotos{0, 3, 3, 3, 3};
constexpr std::array<std::int16_t, 5> Retomados{0, 2, 2, 2, 1};

class RemotosRetomados : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  fs::path instalacion, usuario;
  LlaveroMemoria llavero;
  Contexto c;
  ContextoKit k;
  std::unique_ptr<Programa> programa;
  Persona persona;
  std::vector<int> sonidos;

  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    instalacion = fs::path(tmp.path().toStdString()) / "programa";
    usuario = fs::path(tmp.path().toStdString()) / "usuario";
    fs::create_directories(Datos());
  }
  fs::path Datos() const { return instalacion / "Datos"; }

  // A pairs game with the person at seat 4, dealt by picking, pausing between plays,
  // left waiting for Continue at the end of hand 1 with seats 1-3 "Remoto", saved under
  // each code with seat 4's control as given; the settings name the first as the game
  // in progress, or none.
  void PreparaPartidas(const std::vector<std::pair<std::string, std::int16_t>>& partidas, bool enCurso) {
    Contexto p;
    ServicioConfiguracion config(p, &llavero);
    p.config = &config;
    Guion g;
    g.antes = [&](Contexto& cc) {
      if (!cc.mesa.ManoTerminada || !cc.flujo.EsperandoContinuar) return false;
      for (std::size_t s = 1; s <= 3; ++s) cc.partida.ControlJugador[s] = 3;
      for (const auto& [codigo, cuarto] : partidas) {
        cc.partida.CodigoPartida = codigo;
        cc.partida.ControlJugador[4] = cuarto;
        EXPECT_TRUE(GrabaPartida(cc, codigo));
      }
      cc.partida.CodigoPartida = partidas.front().first;
      cc.partida.PartidaEnJuego = enCurso;
      GuardaConfiguracion(cc, &llavero);
      cc.partida.PartidaEnJuego = false;
      cc.flujo.EsperandoContinuar = false;
      return true;
    };
    p.headless->AlElegirJugada = JugadorSencillo;
    p.headless->CadaEvento = [&g](Contexto& cc) { Responde(cc, g); };
    p.ajustes.RutaDatos = Datos().string() + "/";
    PonJugadores(p, 1, 4);
    p.partida.ControlJugador[4] = 1;
    p.partida.SistemaReparto = 3;
    p.partida.PausaEntreJugadas = true;
    p.partida.TantosPartida = p.partida.LimitePartida = 500;
    ComienzaPartida(p);
    p.config = p.headless.get();
  }

  bool Arranca() {
    k.Reloj = std::make_unique<RelojJuego>();
    k.Altavoz = std::make_unique<AltavozJuego>(sonidos);
    c.ajustes.ServidorWeb = "http://127.0.0.1:1";  // the version check fails at once
    c.headless->AlElegirJugada = JugadorSencillo;
    c.headless->CadaEvento = [this](Contexto& cc) { persona.Atiende(cc); };
    programa = std::make_unique<Programa>(
        c, k, EntornoArranque{instalacion.string(), usuario.string(), QSize(1024, 768), &llavero});
    return programa->Main() && programa->VentanaMesa();
  }

  // The game as its file holds it now.
  std::array<std::int16_t, 5> ControlesGuardados(const std::string& codigo) {
    Contexto leida;
    leida.ajustes.RutaDatos = Datos().string() + "/";
    CargaPartida(leida, codigo);
    return leida.partida.ControlJugador;
  }

  void CompruebaPartidaJugada(const char* camino) {
    SCOPED_TRACE(camino);
    // One wait per tile the computer picks, and perhaps the one as the deal begins,
    // which finds the last picker of the deal before.
    EXPECT_GE(persona.esperasAjenas, 21);
    EXPECT_LE(persona.esperasAjenas, 22);
    EXPECT_EQ(persona.teclasSinEfecto, 0);
    EXPECT_GE(persona.paradasAjenas, 3);
    // His own seven, and stops of his own that his key passed.
    EXPECT_EQ(persona.elegidas.size(), 7u);
    EXPECT_GE(persona.paradasPropias, 1);
    EXPECT_EQ(persona.propiasDeLaComputadora, 0);
    EXPECT_GE(c.mesa.NumJugada, 12);
    EXPECT_EQ(c.partida.ControlJugador, Retomados);
    persona = Persona{};
  }
};

TEST_F(RemotosRetomados, AtStartUp) {
  const std::string codigo = "201401021000";
  PreparaPartidas({{codigo, 3}}, true);
  ASSERT_EQ(ControlesGuardados(codigo), CuatroRemotos);
  ASSERT_TRUE(Arranca());
  CompruebaPartidaJugada("start-up");
  // Saved after hand 1's end: seats 1-3 as the computer's, seat 4 as his.
  EXPECT_EQ(ControlesGuardados(codigo), Retomados);
}

TEST_F(RemotosRetomados, FromTheHistoryAndBackAfterNetworkPlay) {
  const std::string historia = "201401031000", previa = "201401041000";
  PreparaPartidas({{historia, 3}, {previa, 1}}, false);
  ASSERT_EQ(ControlesGuardados(historia), CuatroRemotos);
  ASSERT_TRUE(Arranca());
  ASSERT_FALSE(c.partida.PartidaEnJuego);
  Mesa& mesa = *programa->VentanaMesa();

  // The history lists the seats as stored; its continue icon takes the game up.
  bool continuada = false;
  QTimer::singleShot(0, [&] {
    auto* v = qobject_cast<VentanaHistorico*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    const auto it = std::find(v->Lis_Partidas.begin(), v->Lis_Partidas.end(), historia + ".ddt");
    ASSERT_NE(it, v->Lis_Partidas.end());
    const int y = 36 + 32 * int(it - v->Lis_Partidas.begin()) + 14;
    for (QEvent::Type tipo : {QEvent::MouseMove, QEvent::MouseButtonPress}) {
      const bool abajo = tipo == QEvent::MouseButtonPress;
      QMouseEvent e(tipo, QPointF(380, y), v->Pic_Dat->mapToGlobal(QPointF(380, y)), Qt::LeftButton,
                    abajo ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(v->Pic_Dat, &e);
    }
    continuada = !v->isVisible();
  });
  mesa.Botonera->ActualizaBoton(6);
  mesa.Botonera->PulsaBoton(6);
  ASSERT_TRUE(continuada);
  EXPECT_EQ(c.partida.CodigoPartida, historia);
  CompruebaPartidaJugada("history");
  EXPECT_EQ(ControlesGuardados(historia), Retomados);

  // Network play left, and the game before it restored (no network game runs here:
  // closing it only ends network play).
  c.flujo.JuegoEnRed = true;
  mesa.Botonera->CierraConexionesRed = [this] { c.flujo.JuegoEnRed = false; };
  c.partida.CodigoPartidaPrevia = previa;
  ASSERT_EQ(ControlesGuardados(previa), Remotos);
  c.headless->RespuestaPorDefecto = true;
  mesa.Botonera->ActualizaBoton(7);
  mesa.Botonera->PulsaBoton(7);
  EXPECT_FALSE(c.flujo.JuegoEnRed);
  EXPECT_EQ(c.partida.CodigoPartida, previa);
  CompruebaPartidaJugada("after network play");
  EXPECT_EQ(ControlesGuardados(previa), Retomados);
}

}  // namespace
}  // namespace tarvelo::prueba
