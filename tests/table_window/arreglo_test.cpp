// Arranging hands: the ordering drop and the automatic sort by tables of hands, then by
// real mouse events manual ordering on the hand's strip, turning a tile, exchanging one
// tile or whole hands with their pointers, and the turn following the opening tile.
#include "arreglo_fixture.h"
#include "nombres_prueba.h"

#include "analysis/servicio_analisis.h"
#include "engine/jugadas.h"
#include "engine/partida_nueva.h"
#include "table_window/analisis.h"
#include "table_window/raton.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace tarvelo::prueba {
namespace {

// A hand written as "a-b" texts, a trailing "*" for a played tile.
void PonMano(EstadoMesa& m, int p, const std::vector<std::string>& fichas) {
  int i = 0, enMano = 0;
  for (const std::string& f : fichas) {
    ++i;
    const bool jugada = f.size() > 3 && f[3] == '*';
    m.Manos[std::size_t(p)][std::size_t(i)] = {std::int16_t(f[0] - '0'), std::int16_t(f[2] - '0'),
                                               jugada ? FichaJugadaEnMesa : FichaEnMano};
    enMano += !jugada;
  }
  m.FichasRecibidas[std::size_t(p)] = std::int16_t(i);
  m.FichasEnMano[std::size_t(p)] = std::int16_t(enMano);
}

std::vector<std::string> LeeMano(const EstadoMesa& m, int p) {
  std::vector<std::string> r;
  for (int i = 1; i <= m.FichasRecibidas[std::size_t(p)]; ++i) {
    const CasillaMano& f = m.Manos[std::size_t(p)][std::size_t(i)];
    r.push_back(std::to_string(f.PintaA) + "-" + std::to_string(f.PintaB) +
                (f.Estado == FichaJugadaEnMesa ? "*" : ""));
  }
  return r;
}

struct CasoOrden {
  const char* nombre;
  int desde, hasta;
  bool trasUltima;
  std::vector<std::string> resultado;
};

TEST(MueveFichaEnMano, DropsOnTheSlotBeforeOrAfterTheLast) {
  const std::vector<std::string> mano{"1-0", "2-0", "3-0", "4-0", "5-0*", "6-0"};
  const CasoOrden casos[] = {
      {"own slot", 3, 3, false, mano},
      {"next slot: just before it, where it was", 1, 2, false, mano},
      {"over the last tile: just before it", 1, 6, false, {"2-0", "3-0", "4-0", "5-0*", "1-0", "6-0"}},
      {"past the last tile: last", 1, 6, true, {"2-0", "3-0", "4-0", "5-0*", "6-0", "1-0"}},
      {"leftwards", 5, 2, false, {"1-0", "5-0*", "2-0", "3-0", "4-0", "6-0"}},
      {"the last one to the front", 6, 1, false, {"6-0", "1-0", "2-0", "3-0", "4-0", "5-0*"}},
  };
  for (const CasoOrden& caso : casos) {
    EstadoMesa m;
    PonMano(m, 2, mano);
    // The dragged slot is marked played while in the air; the drop gives its state back.
    const int estado = m.Manos[2][std::size_t(caso.desde)].Estado;
    m.Manos[2][std::size_t(caso.desde)].Estado = FichaJugadaEnMesa;
    MueveFichaEnMano(m, 2, caso.desde, caso.hasta, caso.trasUltima, estado);
    EXPECT_EQ(LeeMano(m, 2), caso.resultado) << caso.nombre;
  }
}

struct CasoPalos {
  const char* nombre;
  std::vector<std::string> mano, ordenada;
};

TEST(OrdenaManoPorPalos, PlayedLastThenSuitsByCountPipsInTurns) {
  const CasoPalos casos[] = {
      // Threes of 5 and 2 (5 first), twos of 1 and 0 (1 first): 2-1 joins 2 to 1.
      {"ties to the higher suit", {"5-1", "2-2", "5-3", "6-0", "2-1", "5-5", "2-0"},
       {"5-1", "5-3", "5-5", "0-2", "2-2", "1-2", "6-0"}},
      {"played tiles behind the held", {"3-3*", "6-5", "4-4*", "6-1", "1-0"}, {"6-5", "6-1", "0-1", "4-4*", "3-3*"}},
      // 6-3 joins the sixes to the threes, which show on pip B.
      {"the joining tile closes a group", {"6-3", "3-1", "6-6", "3-3", "6-2"}, {"6-2", "6-6", "6-3", "3-3", "1-3"}},
      // 4-1 joins the fours to the ones, so it ends the fours.
      {"one suit", {"4-1", "0-4", "4-4"}, {"4-4", "4-0", "4-1"}},
  };
  for (const CasoPalos& caso : casos) {
    Contexto c;
    PonMano(c.mesa, 3, caso.mano);
    std::array<std::int16_t, 7> palos{};
    for (int i = 1; i <= c.mesa.FichasRecibidas[3]; ++i) {
      const CasillaMano& f = c.mesa.Manos[3][std::size_t(i)];
      if (f.Estado != FichaEnMano) continue;
      ++palos[std::size_t(f.PintaA)];
      if (f.PintaB != f.PintaA) ++palos[std::size_t(f.PintaB)];
    }
    OrdenaManoPorPalos(c, 3, palos);
    EXPECT_EQ(LeeMano(c.mesa, 3), caso.ordenada) << caso.nombre;
  }
}

using Arreglo = MesaArreglo;

class OrdenManual : public MesaArreglo, public ::testing::WithParamInterface<bool> {};

TEST_P(OrdenManual, AlongTheHandsStrip) {
  // Seven tiles spread the bottom hand (big tiles); an eighth keeps it small.
  const bool extendida = GetParam();
  ManoEnEspera();
  std::vector<std::string> esperada{"6-0", "6-1", "6-2", "6-3", "6-4", "6-5", "6-6"};
  if (!extendida) {
    c.mesa.Manos[4][8] = {5, 5, FichaEnMano};
    c.mesa.FichasRecibidas[4] = c.mesa.FichasEnMano[4] = 8;
    esperada.push_back("5-5");
    mesa->CalculaDisposicionManos();
    mesa->DibujaManoJugador(4);
  }
  const DisposicionMesa& d = mesa->Disposicion;
  ASSERT_EQ(d.ManoExtendida[4], extendida);
  EligeSobreMano(4, 4);
  ASSERT_TRUE(c.flujo.OrdenarManual);
  QLabel* vista = mesa->Raton->Pic_MoverVista;
  // The grab: the slot's tile leaves its place, the picture follows on the strip.
  Mueve(PuntoFicha(4, 2));
  ASSERT_EQ(Cursor(), 27);
  sonidos.clear();
  QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 2));
  EXPECT_EQ(Cursor(), 26);
  EXPECT_TRUE(vista->isVisible());
  EXPECT_EQ(vista->size(), QSize(25, 49));
  EXPECT_EQ(c.mesa.Manos[4][2].Estado, FichaJugadaEnMesa);
  EXPECT_EQ(sonidos, std::vector<int>{5});
  // Far above the hand the picture stays on the strip.
  QTest::mouseMove(mesa.get(), QPoint(PuntoFicha(4, 4).x(), 100));
  EXPECT_EQ(vista->y(), extendida ? d.Limites.YManoInf : d.AltoPantalla - 71);
  EXPECT_EQ(vista->x(), PuntoFicha(4, 4).x() - 9);
  QTest::mouseMove(mesa.get(), QPoint(0, 100));
  EXPECT_EQ(vista->x(), d.Limites.IniManoInf + (extendida ? 4 : 0));
  // Dropped over slot 5: just before its tile.
  QTest::mouseMove(mesa.get(), PuntoFicha(4, 5));
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 5));
  EXPECT_FALSE(vista->isVisible());
  EXPECT_FALSE(mesa->Estado.ArrastrandoEnMano);
  std::rotate(esperada.begin() + 1, esperada.begin() + 2, esperada.begin() + 4);
  EXPECT_EQ(Mano(4), esperada);
  EXPECT_EQ(c.mesa.Manos[4][4].Estado, FichaEnMano);
  // On its own slot nothing moves; at the end of the hand it goes last.
  auto Arrastra = [&](int desde, QPoint hasta) {
    Mueve(PuntoFicha(4, desde));
    QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, desde));
    QTest::mouseMove(mesa.get(), hasta);
    QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, hasta);
  };
  Arrastra(3, PuntoFicha(4, 3));
  EXPECT_EQ(Mano(4), esperada);
  Arrastra(1, QPoint(d.Limites.FinManoInf - 2, PuntoFicha(4, 1).y()));
  std::rotate(esperada.begin(), esperada.begin() + 1, esperada.end());
  EXPECT_EQ(Mano(4), esperada);
  // A played tile shown in colour is ordered too, and stays played.
  c.ajustes.FichasJugadasVisibles = 2;
  c.mesa.Manos[4][1].Estado = FichaJugadaEnMesa;
  Arrastra(1, PuntoFicha(4, 3));
  EXPECT_EQ(c.mesa.Manos[4][2].Estado, FichaJugadaEnMesa);
  EXPECT_EQ(c.mesa.Manos[4][1].Estado, FichaEnMano);
}

INSTANTIATE_TEST_SUITE_P(Mano, OrdenManual, ::testing::Values(true, false));

TEST_F(Arreglo, UndoingADrawAfterOrderingTakesOutTheDrawnTileOnly) {
  // Play 2 was seat 4 drawing 5-5 into its slot 8; the person then moves it to the front.
  ManoEnEspera(3);
  auto& m = c.mesa;
  m.Jugadas.resize(4);
  m.Jugadas[2] = RegJugada{};
  m.Jugadas[2].Jugador = 4;
  m.Jugadas[2].CaraCubre = m.Jugadas[2].CaraAbre = 5;
  m.Jugadas[2].Accion = JugadaRobo;
  m.Manos[4][8] = {5, 5, FichaEnMano};
  m.FichasRecibidas[4] = m.FichasEnMano[4] = 8;
  m.FichasMonton = 0;
  mesa->CalculaDisposicionManos();
  mesa->DibujaManoJugador(4);
  EligeSobreMano(4, 4);
  Mueve(PuntoFicha(4, 8));
  QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 8));
  QTest::mouseMove(mesa.get(), PuntoFicha(4, 1));
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 1));
  ASSERT_EQ(Mano(4)[0], "5-5");
  // The recorder steps the draw back.
  m.NumJugada = 2;
  AplicaJugada(c, 2);
  EXPECT_EQ(Mano(4), (std::vector<std::string>{"6-0", "6-1", "6-2", "6-3", "6-4", "6-5", "6-6"}));
  EXPECT_EQ(m.FichasEnMano[4], 7);
  EXPECT_EQ(m.FichasMonton, 1);
  EXPECT_EQ(m.Manos[4][8].Estado, CasillaVacia);
}

TEST_F(Arreglo, TurningATileOfAnyVisibleHand) {
  ManoEnEspera();
  EligeSobreMano(2, 6);
  Mueve(PuntoFicha(1, 2));  // face down
  EXPECT_EQ(Cursor(), 0);
  Mueve(PuntoFicha(2, 3));
  ASSERT_EQ(Cursor(), 25);
  sonidos.clear();
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 3));
  EXPECT_EQ(Mano(2)[2], "3-3");
  EXPECT_EQ(Mano(2)[3], "4-0");
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 4));
  EXPECT_EQ(Mano(2)[3], "0-4");
  EXPECT_EQ(sonidos, (std::vector<int>{2, 2}));
  // A double click turns it once.
  QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 5));
  QTest::mouseDClick(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 5));
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 5));
  EXPECT_EQ(Mano(2)[4], "1-4");
}

TEST_F(Arreglo, ExchangingOneTileShowsItsTargetsAndRefusedDropsChangeNothing) {
  ManoEnEspera(2);
  c.mesa.Jugadas.resize(3);
  c.mesa.Jugadas[1].Jugador = 3;  // seat 3 led: its hand neither gives nor takes
  c.partida.FichasVisibles = {0, 1, 2, 2, 2};
  c.ajustes.FichasJugadasVisibles = 2;
  c.mesa.Manos[2][6].Estado = FichaJugadaEnMesa;
  EligeSobreMano(4, 7);
  ASSERT_TRUE(c.flujo.IntercambiarUna);
  Mueve(PuntoFicha(3, 1));
  EXPECT_EQ(Cursor(), 0);
  Mueve(PuntoFicha(4, 1));
  ASSERT_EQ(Cursor(), 27);
  QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 1));
  EXPECT_TRUE(mesa->Raton->Pic_MoverVista->isVisible());
  const struct {
    QPoint punto;
    int puntero;
  } sobre[] = {
      {PuntoFicha(2, 3), 32}, {PuntoFicha(2, 6), 31}, {PuntoFicha(4, 3), 30},
      {PuntoFicha(1, 3), 30}, {PuntoFicha(3, 3), 30}, {CentroMesa(), 30},
  };
  for (const auto& s : sobre) {
    QTest::mouseMove(mesa.get(), s.punto);
    EXPECT_EQ(Cursor(), s.puntero) << s.punto.x() << "," << s.punto.y();
  }
  const auto mano2 = Mano(2), mano4 = Mano(4);
  // Released over a played tile: nothing moves.
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 6));
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 6));
  EXPECT_FALSE(mesa->Estado.ArrastrandoIntercambio);
  EXPECT_EQ(Mano(2), mano2);
  EXPECT_EQ(Mano(4), mano4);
  // Released on a held tile of another hand: the two tiles change places.
  Mueve(PuntoFicha(4, 1));
  QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 1));
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 3));
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 3));
  EXPECT_EQ(Mano(4)[0], "3-3");
  EXPECT_EQ(Mano(2)[2], "6-0");
  EXPECT_EQ(mesa->Estado.ManoDestino, 2);
  EXPECT_EQ(mesa->Estado.FichaDestino, 3);
}

TEST_F(Arreglo, ExchangingWholeHands) {
  ManoEnEspera();
  EligeSobreMano(4, 8);
  Mueve(PuntoFicha(4, 5));
  ASSERT_EQ(Cursor(), 27);
  QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 5));
  EXPECT_EQ(mesa->Raton->Pic_MoverVista->size(), QSize(175, 49));
  QTest::mouseMove(mesa.get(), PuntoFicha(1, 2));  // face down
  EXPECT_EQ(Cursor(), 30);
  QTest::mouseMove(mesa.get(), PuntoFicha(2, 7));
  EXPECT_EQ(Cursor(), 32);
  const auto mano2 = Mano(2), mano4 = Mano(4);
  c.mesa.Manos[2][1].Estado = FichaJugadaEnMesa;  // states stay with their hand
  QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 7));
  EXPECT_EQ(Mano(2), mano4);
  EXPECT_EQ(Mano(4), mano2);
  EXPECT_EQ(c.mesa.Manos[2][1].Estado, FichaJugadaEnMesa);
  EXPECT_EQ(c.mesa.Manos[4][1].Estado, FichaEnMano);
}

TEST_F(Arreglo, TheOpeningTilesNewHolderLeads) {
  struct Caso {
    int primeraMano, numMano;
    bool aceptado;
    int turno;
  };
  const Caso casos[] = {
      {1, 1, true, 2}, {3, 1, true, 2}, {2, 1, true, 4}, {1, 2, true, 4}, {1, 1, false, 4},
  };
  for (const Caso& caso : casos) {
    ManoEnEspera();
    c.flujo.OrdenarManual = c.flujo.GirarFichas = c.flujo.IntercambiarUna = false;
    c.partida.PrimeraMano = std::int16_t(caso.primeraMano);
    c.partida.NumMano = std::int16_t(caso.numMano);
    c.flujo.IntercambiarUna = true;
    // The double six, seat 4's slot 7, dragged to seat 2 or back onto its own hand.
    Mueve(PuntoFicha(4, 7));
    ASSERT_EQ(Cursor(), 27);
    QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 7));
    const QPoint destino = caso.aceptado ? PuntoFicha(2, 1) : PuntoFicha(4, 2);
    QTest::mouseMove(mesa.get(), destino);
    QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, destino);
    EXPECT_EQ(c.mesa.JugadorTurno, caso.turno) << caso.primeraMano << " " << caso.numMano;
    EXPECT_EQ(c.mesa.JugadorSalida, caso.turno) << caso.primeraMano << " " << caso.numMano;
  }
}

// The hands changed before the first play: the analysis shown is that of the new hands,
// and none when the lead went with the double six to a computer seat.
TEST_F(Arreglo, AnExchangeBeforeTheFirstPlayHasTheAnalysisWrittenAgain) {
  AnalisisDelPrograma analisis;
  c.analisis = &analisis;
  c.ajustes.MostrarVentanaAnalisis = true;
  const struct {
    const char* nombre;
    int primeraMano, turno;
    bool visible;
  } casos[] = {
      {"the seat in turn keeps the lead", 2, 4, true},
      {"the lead goes with the double six", 1, 2, false},
  };
  auto texto = [&] { return mesa->Analisis->Tex_Ana->toPlainText().toStdString(); };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ManoEnEspera();
    c.flujo.OrdenarManual = c.flujo.GirarFichas = c.flujo.IntercambiarTodas = false;
    c.partida.ModoJuego = 1;
    c.partida.PrimeraMano = std::int16_t(caso.primeraMano);
    // The turn's own analysis, as the turn loop shows it.
    c.jugador->EligeJugada(c);
    mesa->MuestraControl(Control::Pic_Analisis, mesa->DebeMostrarseAnalisis());
    ASSERT_TRUE(mesa->Pic_Analisis->isVisible());
    const std::string antes = texto();
    ASSERT_NE(antes.find_first_not_of(" \n"), std::string::npos);

    // The double six, seat 4's slot 7, given to seat 2 for its 3-1.
    c.flujo.IntercambiarUna = true;
    Mueve(PuntoFicha(4, 7));
    ASSERT_EQ(Cursor(), 27);
    QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(4, 7));
    QTest::mouseMove(mesa.get(), PuntoFicha(2, 1));
    QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 1));
    ASSERT_EQ(Mano(4)[6], "3-1");
    ASSERT_EQ(c.mesa.JugadorTurno, caso.turno);
    EXPECT_EQ(mesa->Pic_Analisis->isVisible(), caso.visible);
    if (!caso.visible) continue;
    const std::string despues = texto();
    EXPECT_NE(despues, antes);
    // What an analysis of the hands as they now are says.
    c.jugador->EligeJugada(c);
    EXPECT_EQ(despues, QString::fromStdString(c.eleccion.Tex_Ana).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString());
  }
}

// In a game: the pause before the opening lead, the double six exchanged away from the
// seat that was to lead. The new holder's name goes green as Continue names him.
TEST_F(Arreglo, AfterTheOpeningTileMovesTheNamesFollowTheTurn) {
  c.partida.PausaEntreJugadas = true;
  c.partida.FichasVisibles = {0, 2, 2, 2, 2};
  c.partida.PrimeraMano = 1;
  bool hecho = false;
  kit->Conductor = [&] {
    auto& m = c.mesa;
    auto& f = c.flujo;
    if (hecho || !f.EsperandoContinuar || !m.ManoEnJuego) return;
    hecho = true;
    if (c.partida.NumMano == 1 && m.NumJugada == 1) {
      const int antes = m.JugadorTurno;
      int casilla = 0;
      for (int i = 1; i <= m.FichasRecibidas[std::size_t(antes)]; ++i)
        if (m.Manos[std::size_t(antes)][std::size_t(i)].PintaA == 6 && m.Manos[std::size_t(antes)][std::size_t(i)].PintaB == 6) casilla = i;
      const int otro = antes == 2 ? 3 : 2;
      f.IntercambiarUna = true;
      Mueve(CentroMesa());
      Mueve(PuntoFicha(antes, casilla));
      EXPECT_EQ(Cursor(), 27);
      QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(antes, casilla));
      QTest::mouseMove(mesa.get(), PuntoFicha(otro, 2));
      QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(otro, 2));
      EXPECT_EQ(m.JugadorTurno, otro);
      for (int s = 1; s <= 4; ++s) EXPECT_EQ(VerdeEnNombre(*mesa, c, s) > 0, s == otro) << "seat " << s;
    } else {
      ADD_FAILURE() << "no pause before the opening lead";
    }
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  ComienzaPartida(c);
  EXPECT_TRUE(hecho);
}

// Continue, by a character key or the button, while a tile or a hand is in the air:
// the turn waits until the drag is over, so it is never played with a slot empty.
TEST_F(Arreglo, ContinueWaitsWhileATileIsInTheAir) {
  const struct {
    const char* modo;
    bool EstadoFlujo::*bandera;
    int opcion;
  } casos[] = {{"manual ordering", &EstadoFlujo::OrdenarManual, 4},
               {"one tile", &EstadoFlujo::IntercambiarUna, 7},
               {"whole hands", &EstadoFlujo::IntercambiarTodas, 8}};
  for (const auto& caso : casos) {
    ManoEnEspera();
    c.flujo.OrdenarManual = c.flujo.GirarFichas = c.flujo.IntercambiarUna = c.flujo.IntercambiarTodas = false;
    EligeSobreMano(2, caso.opcion);
    ASSERT_TRUE(c.flujo.*caso.bandera) << caso.modo;
    const CasillaMano antes = c.mesa.Manos[2][3];
    Mueve(PuntoFicha(2, 3));
    ASSERT_EQ(Cursor(), 27) << caso.modo;
    QTest::mousePress(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 3));
    ASSERT_TRUE(mesa->Estado.ArrastreEnCurso()) << caso.modo;
    QWidget* destino = mesa->focusWidget() ? mesa->focusWidget() : mesa.get();
    QTest::keyClick(destino, 'x');
    EXPECT_TRUE(c.flujo.EsperandoContinuar) << caso.modo << ": the key played the turn";
    mesa->Botonera->PulsaContinuar();
    EXPECT_TRUE(c.flujo.EsperandoContinuar) << caso.modo << ": the button played the turn";
    QTest::mouseRelease(mesa.get(), Qt::LeftButton, {}, PuntoFicha(2, 3));
    EXPECT_FALSE(mesa->Estado.ArrastreEnCurso());
    EXPECT_EQ(c.mesa.Manos[2][3], antes) << caso.modo;
    // Put down, the tile is in its slot and Continue goes on.
    QTest::keyClick(destino, 'x');
    EXPECT_FALSE(c.flujo.EsperandoContinuar) << caso.modo;
  }
}

}  // namespace
}  // namespace tarvelo::prueba
