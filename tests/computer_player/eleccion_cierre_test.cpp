// The closing estimate, the holder helpers and the two routines the criteria
// share (strong suits, who lays the linking tile).
#include "computer_player/cierre.h"
#include "computer_player/eleccion.h"

#include "mesa_prueba.h"
#include "engine/contexto.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo {
namespace {

using prueba::Asigna;
using prueba::ConocimientoSimple;
using prueba::PonExtremos;
using prueba::PonMano;
using prueba::PreparaMesa;

class Estimacion : public prueba::MesaEleccion {
 protected:
  // Every hand known for certain: ours 12 + 8 = 20, theirs 15 + 15 = 30.
  void SetUp() override {
    MesaEleccion::SetUp();
    PonMano(c, 4, {{6, 6}});
    PonMano(c, 2, {{4, 4}});
    PonMano(c, 1, {{6, 5}, {2, 2}});
    PonMano(c, 3, {{5, 5}, {4, 1}});
    c.conocimiento.Atribucion = {};
    Asigna(c, 4, 6, 6);
    Asigna(c, 2, 4, 4);
    Asigna(c, 1, 6, 5);
    Asigna(c, 1, 2, 2);
    Asigna(c, 3, 5, 5);
    Asigna(c, 3, 4, 1);
    e.MargenCierre = 20;
    c.partida.NivelJugador[4] = 100;
  }
};

TEST_F(Estimacion, PairsClosingWithItsMargin) {
  EstimaPuntosEnMano(c, 3);
  EXPECT_FLOAT_EQ(e.PuntosCierre[1], 20);
  EXPECT_FLOAT_EQ(e.PuntosCierre[2], 30);
  EXPECT_TRUE(e.CierreFavorable);  // 30 - 10 is at least 20
  EXPECT_EQ(e.DiferenciaCierre, 10);
  EXPECT_EQ(e.PuntosCierreOpcion[3][1], 20);
  EXPECT_EQ(e.PuntosCierreOpcion[3][2], 30);
  EXPECT_DOUBLE_EQ(c.mesa.PuntosEnMano[1], 15);

  e.MargenCierre = 21;  // margin 10.5 rounds to 10: still favourable
  EstimaPuntosEnMano(c, 0);
  EXPECT_TRUE(e.CierreFavorable);
  e.MargenCierre = 23;  // margin 11.5 rounds to 12
  EstimaPuntosEnMano(c, 0);
  EXPECT_FALSE(e.CierreFavorable);
  EXPECT_EQ(e.PuntosCierreOpcion[0][1], 0);  // candidate 0 writes no row
}

TEST_F(Estimacion, TilesTakenAsLaidAreNotCounted) {
  e.FichaSupuestaJugada[NumeroDeFicha(6, 5)] = true;
  EstimaPuntosEnMano(c, 1);
  EXPECT_FLOAT_EQ(e.PuntosCierre[2], 19);
}

TEST_F(Estimacion, PossibleTilesAreSharedByTheChanceOfEachHolder) {
  // Seats 1 and 3 each hide one tile more, 5/0 or 3/4, either of them.
  PonMano(c, 1, {{6, 5}, {2, 2}, {5, 0}});
  PonMano(c, 3, {{5, 5}, {4, 1}, {3, 4}});
  for (int p : {1, 3}) {
    c.conocimiento.Atribucion[p][NumeroDeFicha(5, 0)] = 2;
    c.conocimiento.Atribucion[p][NumeroDeFicha(3, 4)] = 2;
  }
  EstimaPuntosEnMano(c, 0);
  EXPECT_FLOAT_EQ(c.mesa.PuntosEnMano[1], 15 + 6);  // half of 5 and half of 7
  EXPECT_FLOAT_EQ(e.PuntosCierre[2], 42);
}

TEST_F(Estimacion, ATileNobodyCanBeWeighedForIsLeftOutAndNoClosingIsGood) {
  // Seat 1 may hold 0/0 but every tile it hides is already known: share 0.
  c.conocimiento.Atribucion[1][NumeroDeFicha(0, 0)] = 2;
  e.MargenCierre = 0;
  EstimaPuntosEnMano(c, 2);
  EXPECT_FLOAT_EQ(e.PuntosCierre[2], 30);
  EXPECT_FALSE(e.CierreFavorable);
}

TEST_F(Estimacion, WeakPlayersHesitate) {
  struct Caso {
    int caracter;
    int nivel;
    int azar;
    bool favorable;
  };
  const Caso casos[] = {{1, 40, 50, false}, {1, 40, 51, true}, {2, 40, 20, false},
                        {2, 40, 21, true},  {3, 0, 0, true},   {1, 50, 0, true}};
  for (const Caso& caso : casos) {
    c.partida.CaracterJugador[4] = static_cast<std::int16_t>(caso.caracter);
    c.partida.NivelJugador[4] = static_cast<std::int16_t>(caso.nivel);
    c.mesa.AzarMano = static_cast<std::int16_t>(caso.azar);
    EstimaPuntosEnMano(c, 0);
    EXPECT_EQ(e.CierreFavorable, caso.favorable) << caso.caracter << " " << caso.nivel << " " << caso.azar;
  }
}

TEST_F(Estimacion, IndividualComparesTheListedRivalsOnly) {
  c.partida.ModoJuego = 2;
  c.partida.EstadoJugador[2] = 2;
  c.partida.NumJugadores = 3;
  c.conocimiento.OrdenRivales = {0, 1, 3, 0};  // seat 2's 8 pips do not count
  e.MargenCierre = 10;
  EstimaPuntosEnMano(c, 5);
  // Seat 4 holds 12; the rivals 15 and 15; margin (15 + 8 + 15 + 12) x 10% = 5.
  EXPECT_FALSE(e.CierreFavorable);  // 12 is not at most 15 - 5
  EXPECT_EQ(e.DiferenciaCierre, 3);
  EXPECT_EQ(e.PuntosCierreOpcion[5][1], 12);
  EXPECT_EQ(e.PuntosCierreOpcion[5][2], 30);
  e.MargenCierre = 6;  // margin 3
  EstimaPuntosEnMano(c, 0);
  EXPECT_TRUE(e.CierreFavorable);
}

class Poseedor : public prueba::MesaEleccion {
 protected:
  // The words for the tile last named, as the commentary writes them by the
  // same degrees.
  std::string Texto() const { return NombraPoseedor(c, c.conocimiento.Atribucion, ultima_, jugador_).TextoPoseedor; }
  void Nombra(std::int16_t ficha, std::int16_t jugador) {
    ultima_ = ficha;
    jugador_ = jugador;
    NombraPoseedorFicha(c, ficha, jugador);
  }
  std::int16_t ultima_ = 0, jugador_ = 0;

  void SetUp() override {
    MesaEleccion::SetUp();
    PonMano(c, 4, {{6, 4}, {1, 0}});
    PonMano(c, 1, {{2, 2}});
    PonMano(c, 2, {{3, 3}});
    PonMano(c, 3, {{5, 5}});
  }
};

TEST_F(Poseedor, Texts) {
  c.mesa.JugadorTurno = 4;
  ConocimientoSimple(c, {});
  // Seen from seat 4: 5/5 may be in any of the three other hands.
  Nombra(NumeroDeFicha(5, 5), 4);
  EXPECT_EQ(e.PoseedorFicha, 0);
  EXPECT_EQ(e.NumPosiblesPoseedores, 3);
  EXPECT_EQ(Texto(), "el jugador que tenga la 5/5");
  Nombra(NumeroDeFicha(4, 6), 4);
  EXPECT_EQ(Texto(), "este mismo jugador");
  Nombra(NumeroDeFicha(6, 4), 2);
  EXPECT_EQ(Texto(), "Jugador4");
  c.conocimiento.Atribucion[2][NumeroDeFicha(5, 5)] = 1;
  Nombra(NumeroDeFicha(5, 5), 4);
  EXPECT_EQ(e.NumPosiblesPoseedores, 2);
  EXPECT_EQ(Texto(), "Jugador1 o Jugador3");
}

TEST_F(Poseedor, ThreePossibleHoldersNameTheTileHighPipFirst) {
  ConocimientoSimple(c, {});
  c.mesa.JugadorTurno = 1;
  ConocimientoSimple(c, {});
  Nombra(NumeroDeFicha(4, 6), 1);
  EXPECT_EQ(Texto(), "el jugador que tenga la 6/4");
}

TEST_F(Poseedor, APlayedTileNamesWhoPlayedIt) {
  c.mesa.Manos[2][1].Estado = FichaJugadaEnMesa;
  c.mesa.FichasEnMano[2] = 0;
  ConocimientoSimple(c, {{3, 3}});
  Nombra(NumeroDeFicha(3, 3), 4);
  EXPECT_EQ(e.PoseedorFicha, 2);
  EXPECT_EQ(Texto(), "Jugador2");
  // Nobody held, holds or may hold it: the name of no seat.
  c.conocimiento.FichaJugada[NumeroDeFicha(0, 0)] = true;
  for (int p = 1; p <= 4; ++p) c.conocimiento.Atribucion[p][1] = 0;
  Nombra(1, 4);
  EXPECT_EQ(e.PoseedorFicha, 0);
  EXPECT_EQ(Texto(), "");
}

// Seat 4 lays 2/5 on end 1 of (2, 6): 5 is open, 6 the opposite pip, 5/6
// the link; seat 1 holds 1/1, seats 2 and 3 what the fixture gives them.
class DosCincoSobreDosSeis : public prueba::MesaEleccion {
 protected:
  void Sienta(const std::vector<prueba::Ficha>& mano2, const std::vector<prueba::Ficha>& mano3,
              const std::vector<prueba::Ficha>& jugadas) {
    PonExtremos(c, 2, 6);
    PonMano(c, 4, {{2, 5}, {0, 0}});
    PonMano(c, 1, {{1, 1}});
    PonMano(c, 2, mano2);
    PonMano(c, 3, mano3);
    ConocimientoSimple(c, jugadas);
  }
};

class Responde : public DosCincoSobreDosSeis {
 protected:
  void SetUp() override {
    MesaEleccion::SetUp();
    Sienta({{5, 3}}, {{4, 4}}, {});
    prueba::PonCandidata(c, 2, 5);
  }
};

TEST_F(Responde, TheOpenPipItselfOrTheCandidateNever) {
  EXPECT_FALSE(PodraJugarPaloAbierto(c, 2, 5));
  EXPECT_FALSE(PodraJugarPaloAbierto(c, 2, 2));
}

TEST_F(Responde, TheSeatMayHoldTheJoiningTile) {
  EXPECT_TRUE(PodraJugarPaloAbierto(c, 2, 3));
  c.conocimiento.Atribucion[2][NumeroDeFicha(5, 3)] = 1;
  EXPECT_FALSE(PodraJugarPaloAbierto(c, 2, 3));
}

TEST_F(Responde, ASeatBeforeHimMustCoverTheOpenPip) {
  // Seat 1 plays before seat 2: without sixes, with fives and no chance of 5/5.
  auto& k = c.conocimiento;
  k.FichasSegurasDePalo[1] = {};
  k.FichasPosiblesDePalo[1] = {};
  k.FichasPosiblesDePalo[1][5] = 1;
  for (int t = 1; t <= 28; ++t) k.Atribucion[1][t] = 0;
  EXPECT_FALSE(PodraJugarPaloAbierto(c, 2, 3));
  k.Atribucion[1][NumeroDeFicha(5, 5)] = 2;  // he might answer with the double
  EXPECT_TRUE(PodraJugarPaloAbierto(c, 2, 3));
  k.FichasPosiblesDePalo[1][6] = 1;  // or go on at the other end
  k.Atribucion[1][NumeroDeFicha(5, 5)] = 0;
  EXPECT_TRUE(PodraJugarPaloAbierto(c, 2, 3));
}

TEST(PalosFuertes, PairsAndIndividual) {
  Contexto c;
  PreparaMesa(c, 1, +1);
  c.mesa.JugadorTurno = 4;
  auto& k = c.conocimiento;
  RegJugada salida;
  salida.CaraCubre = 1;
  salida.CaraAbre = 2;
  c.mesa.Jugadas[1] = salida;
  k.PalosPorFuerzaPareja[1][1] = 3;
  k.PalosPorFuerzaPareja[1][2] = 2;
  k.FuerzaPalo[4][3] = 4;
  k.FuerzaPalo[2][3] = 1;
  k.PalosAbiertosPareja[1][3] = 2;
  k.PalosAbiertos[4][3] = 1;
  k.FuerzaPalo[4][2] = 1;  // opened once only, but a pip of the lead
  k.PalosAbiertos[4][2] = 1;
  k.ManoPareja = 4;
  c.eleccion.JugadorConsultado = 4;
  EligePalosFuertes(c);
  EXPECT_EQ(c.eleccion.PalosFuertes[1], 3);
  EXPECT_EQ(c.eleccion.PalosFuertes[2], 2);

  k.PalosAbiertos[4][2] = 0;  // the mano of the pair never opened it himself
  k.PalosAbiertos[4][3] = 0;
  EligePalosFuertes(c);
  EXPECT_EQ(c.eleccion.PalosFuertes[1], 99);
  EXPECT_EQ(c.eleccion.PalosFuertes[2], 99);

  k.FuerzaPalo[4][3] = -1;  // combined strength 0
  k.ManoPareja = 2;
  EligePalosFuertes(c);
  EXPECT_EQ(c.eleccion.PalosFuertes[1], 99);
  EXPECT_EQ(c.eleccion.PalosFuertes[2], 2);

  c.partida.ModoJuego = 2;
  k.PalosPorFuerza[1][1] = 5;
  k.PalosPorFuerza[1][2] = 6;
  k.FuerzaPalo[1][5] = 2;
  k.PalosAbiertos[1][5] = 2;
  k.FuerzaPalo[1][6] = 3;
  k.PalosAbiertos[1][6] = 1;  // opened once and not of the lead
  c.eleccion.JugadorConsultado = 1;
  EligePalosFuertes(c);
  EXPECT_EQ(c.eleccion.PalosFuertes[1], 5);
  EXPECT_EQ(c.eleccion.PalosFuertes[2], 99);
}

// Seat 2 holds the link 5/6; seat 1 plays next.
class BuscaCierre : public DosCincoSobreDosSeis {
 protected:
  void SetUp() override {
    MesaEleccion::SetUp();
    Sienta({{5, 6}}, {{4, 4}, {3, 3}},
           {{5, 0}, {5, 1}, {5, 3}, {5, 4}, {5, 5}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}});
    c.conocimiento.JugadorSiguiente = 1;
    prueba::PonCandidata(c, 2, 5);
    e.PaloConsultado = 5;
  }
};

TEST_F(BuscaCierre, KnownHolderWithOneTileCloses) {
  Asigna(c, 2, 5, 6);
  c.conocimiento.UltimaFichaConocida[2] = NumeroDeFicha(5, 6);
  BuscaCierreEnlace(c);
  EXPECT_TRUE(e.CierraEnlace);
  EXPECT_EQ(e.FichaCierre, NumeroDeFicha(5, 6));
  EXPECT_EQ(e.JugadorCierre, 2);
  EXPECT_TRUE(e.FichaSupuestaJugada[NumeroDeFicha(2, 5)]);
  EXPECT_TRUE(e.FichaSupuestaJugada[NumeroDeFicha(5, 6)]);
}

TEST_F(BuscaCierre, KnownHolderThatCannotCloseYet) {
  Asigna(c, 3, 5, 6);
  BuscaCierreEnlace(c);
  EXPECT_FALSE(e.CierraEnlace);
  EXPECT_EQ(e.JugadorCierre, 3);
}

TEST_F(BuscaCierre, EveryPossibleHolderHasOneTile) {
  // 5/6 may be in seat 1's or seat 2's hand, one tile each.
  c.conocimiento.Atribucion[3][NumeroDeFicha(5, 6)] = 0;
  BuscaCierreEnlace(c);
  EXPECT_TRUE(e.CierrePorPosible);
  EXPECT_FALSE(e.CierreIncierto);
  EXPECT_TRUE(e.CierraEnlace);
  EXPECT_EQ(e.FichaCierre, NumeroDeFicha(5, 6));
}

TEST_F(BuscaCierre, ADoubleOfTheOpenSuitClosesForItsKnownHolder) {
  c.conocimiento.Atribucion[1][NumeroDeFicha(5, 6)] = 0;
  c.conocimiento.Atribucion[2][NumeroDeFicha(5, 6)] = 0;
  c.conocimiento.Atribucion[3][NumeroDeFicha(5, 6)] = 0;
  Asigna(c, 1, 6, 6);
  c.conocimiento.UltimaFichaConocida[1] = NumeroDeFicha(6, 6);
  BuscaCierreEnlace(c);
  EXPECT_TRUE(e.CierraEnlace);
  EXPECT_EQ(e.FichaCierre, NumeroDeFicha(6, 6));
  EXPECT_EQ(e.JugadorCierre, 1);
  EXPECT_TRUE(e.FichaSupuestaJugada[NumeroDeFicha(6, 6)]);
}

}  // namespace
}  // namespace tarvelo
