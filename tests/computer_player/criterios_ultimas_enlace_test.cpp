// Later plays: the firme of the open suit, a double for the partner's known
// last tile, and the linking tile (columns 101..110, facts 207..211).
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

class UltimasFichasEnlace : public prueba::CriteriosFase {
 protected:
  void Evalua() { ValoraUltimasFichasEnlace(c, 1); }
};

TEST_F(UltimasFichasEnlace, FirmeOfTheOpenSuitByMano) {
  prueba::PonMano(c, 4, {{2, 3}, {3, 0}});
  prueba::PonExtremos(c, 2, 3);
  struct Caso {
    int manoPareja, manoActual, fichas;
    bool companeroFalla;
    Cols columnas;
  };
  const std::vector<Caso> casos = {
      {4, 4, 2, false, {{101, 50}, {102, 40}, {103, 20}, {104, 600}}},
      {4, 4, 3, false, {{101, 50}, {102, 40}, {103, 20}}},  // a third tile not of the open suit
      {4, 1, 2, false, {{101, 50}, {102, 40}, {103, 20}}},  // not the mano now
      {2, 2, 2, true, {{101, 15}, {102, 12}, {103, 4}, {105, -50}}},
  };
  for (const Caso& caso : casos) {
    Conoce({});
    k.ManoPareja = static_cast<std::int16_t>(caso.manoPareja);
    k.ManoActual = static_cast<std::int16_t>(caso.manoActual);
    k.PaloFalla[2][3] = caso.companeroFalla;
    Fichas(4, caso.fichas);
    Candidata(2, 3);  // both ends will show three
    e.DominaPaloAbierto = e.FirmeDosExtremos = e.FirmePaloAbierto = true;
    e.EnlaceCierra = false;
    Evalua();
    EXPECT_EQ(Columnas(), caso.columnas) << caso.manoPareja << caso.manoActual << caso.fichas;
    EXPECT_EQ(Codigos(), (Cods{{401, 0, 0, 0}}));
  }
  // Three tiles, all of the open suit, held for certain: the mano keeps the firme.
  k.ManoPareja = k.ManoActual = 4;
  Fichas(4, 3);
  k.FichasSegurasDePalo[4][3] = 3;
  Evalua();
  EXPECT_EQ(V(104), 600);
}

TEST_F(UltimasFichasEnlace, DoubleForThePartnersLastTile) {
  prueba::PonMano(c, 4, {{5, 5}, {6, 0}});
  prueba::PonExtremos(c, 5, 1);
  Conoce({});
  Fichas(2, 1);
  Ultima(2, 5, 1);
  struct Caso {
    int fichasSiguiente;
    bool dobleAhorcada;
    int modo;
    int esperado;
  };
  for (Caso caso : {Caso{2, false, 1, 400}, Caso{1, false, 1, 0}, Caso{1, true, 1, 400}, Caso{2, false, 2, 0}}) {
    Fichas(3, caso.fichasSiguiente);
    k.TieneDobleAhorcada[3] = caso.dobleAhorcada;
    c.partida.ModoJuego = static_cast<std::int16_t>(caso.modo);
    Candidata(5, 5);
    Evalua();
    EXPECT_EQ(Columnas(), (caso.esperado ? Cols{{106, 400}} : Cols{}));
    EXPECT_EQ(Codigos(), (caso.esperado && caso.modo == 1 ? Cods{{406, 0, 0, 0}} : Cods{}));
  }
}

// The candidate 2/3 on a two leaves 3 and 5 at the ends; the linking tile is 3/5.
class Enlace : public UltimasFichasEnlace {
 public:
  const int L = NumeroDeFicha(3, 5);
  void SetUp() override {
    UltimasFichasEnlace::SetUp();
    SobreUnDos({{2, 3}, {1, 0}}, 0);
    Nivel(86);
  }
  void Evalua() {
    Candidata(2, 3);
    e.EnlaceCierra = true;
    e.MargenCierre = 20;
    ValoraUltimasFichasEnlace(c, 1);
  }
};

TEST_F(Enlace, WhoLaysTheLinkingTile) {
  struct Caso {
    const char* nombre;
    std::function<void(Enlace&)> prepara;
    Cols columnas;
  };
  const std::vector<Caso> casos = {
      {"next holds it and can close", [](Enlace& t) { t.Grado(3, 3, 5, 3); t.Ultima(3, 3, 5); },
       {{110, -700}, {207, 3}, {208, -1}, {209, L}}},
      {"partner holds it and can close", [](Enlace& t) { t.Grado(2, 3, 5, 3); t.Ultima(2, 3, 5); },
       {{110, 700}, {207, 2}, {208, -1}, {209, L}}},
      {"partner, individual game", [](Enlace& t) { t.Grado(2, 3, 5, 3); t.Ultima(2, 3, 5); t.Individual(); },
       {{110, -700}, {207, 2}, {208, -1}, {209, L}}},
      {"both opponents may hold it as their only tile",
       [](Enlace& t) { t.Grado(3, 3, 5, 2); t.Grado(1, 3, 5, 2); t.Fichas(3, 1); t.Fichas(1, 1); },
       {{110, -600}, {208, -1}, {209, L}, {210, -1}}},
      {"everybody else may hold it as his only tile",
       [](Enlace& t) {
         for (int p = 1; p <= 3; ++p) { t.Grado(p, 3, 5, 2); t.Fichas(p, 1); }
       },
       {{110, -250}, {208, -1}, {209, L}, {210, -1}}},
      {"only the partner may hold it, individual",
       [](Enlace& t) { t.Grado(2, 3, 5, 2); t.Fichas(2, 1); t.Individual(); },
       {{110, -350}, {208, -1}, {209, L}, {210, -1}}},
      // Nobody: the closing estimate decides. Ours 1 + 2 pips, theirs 12 + 11;
      // margin 5 of 26, so the closing is good by 20: 5 x 20 + 170.
      {"nobody known: the closing estimate",
       [](Enlace& t) {
         t.Grado(2, 2, 0, 3); t.Grado(3, 6, 6, 3); t.Grado(1, 6, 5, 3);
         t.Fichas(2, 1); t.Fichas(3, 1); t.Fichas(1, 1);
       },
       {{110, 270}, {211, -1}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    caso.prepara(*this);
    Evalua();
    EXPECT_EQ(Columnas(101, 240), caso.columnas);
    if (c.partida.ModoJuego == 1) {
      EXPECT_EQ(Codigos(), (Cods{{401, 0, 0, 0}, {410, 0, 0, 0}}));
    } else {
      EXPECT_EQ(Codigos(), Cods{});  // the options commentary exists only in pairs games
    }
  }
}

TEST_F(Enlace, OnlyAboveLevel85) {
  Grado(3, 3, 5, 3);
  Ultima(3, 3, 5);
  Nivel(85);
  Evalua();
  EXPECT_EQ(Columnas(107, 240), Cols{});
  EXPECT_EQ(Codigos(), (Cods{{401, 0, 0, 0}}));
  Nivel(86);
  Evalua();
  EXPECT_EQ(V(110), -700);
}

}  // namespace
}  // namespace tarvelo
