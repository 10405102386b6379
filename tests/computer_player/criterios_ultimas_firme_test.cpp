// Last tiles and the firme: codes 413, 418, 420/421 and 423 with their
// columns 113..123 and facts 216..222.
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

// The candidate 2/3 laid on a two leaves 3 and 5 at the ends (A = 3, O = 5).
class UltimasFichasFirme : public prueba::CriteriosFase {
 public:
  // gtest runs it before each test, and Comprueba and several tests call it again to get back to
  // the same position, so it has to be repeatable and undo whatever a case has set.
  void SetUp() override {
    CriteriosFase::SetUp();
    // 2/2 is in the hand because the second 418 table lays it in place of 2/3.
    SobreUnDos({{2, 3}, {4, 4}, {0, 0}, {2, 2}}, 3);
    // 91 is the lowest level at which 413 and 418 are expected to score; the "level 90" cases
    // check the other side. A case that needs another level sets it after SetUp.
    Nivel(91);
  }
  // Candidata comes first because the valuation reads the candidate. The result goes to option row
  // 1, and a second call on a changed position is expected to show only the new values.
  void Evalua(int tapada = 2, int abierta = 3) {
    Candidata(tapada, abierta);
    ValoraUltimasFichasFirme(c, 1);
  }
  // prepara changes the fresh position before the candidate is laid. columnas is the full expected
  // result, so {} means that nothing scored. codigo counts in mode 1 only; in individual cases its
  // value is ignored.
  struct Caso {
    const char* nombre;
    std::function<void(UltimasFichasFirme&)> prepara;
    Cols columnas;
    bool codigo;
  };
  void Comprueba(const std::vector<Caso>& casos, int codigo, int tapada = 2, int abierta = 3) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      // Without a new start, known last tiles, missing suits and levels would leak from one case
      // into the next.
      SetUp();
      caso.prepara(*this);
      Evalua(tapada, abierta);
      EXPECT_EQ(Columnas(), caso.columnas);
      if (c.partida.ModoJuego == 1) {
        EXPECT_EQ(Codigos(), (caso.codigo ? Cods{{codigo, 0, 0, 0}} : Cods{}));
      }
    }
  }
};

TEST_F(UltimasFichasFirme, LastTileOnTheOpenSuit) {
  // The player is seat 4 and the turn runs 4, 3, 2, 1: seat 3 is next, 2 the partner, 1 the other
  // opponent. Fact 218 names the seat that goes out. For example, the partner's 3/5 fits both
  // ends, 3 and 5, and gives +600; in an individual game the same seat counts as a rival and gives
  // -500.
  Comprueba(
      {
          {"next's known last tile carries three", [](auto& t) { t.Ultima(3, 3, 1); }, {{113, -500}, {218, 3}}, true},
          {"next deduced: every tile he may hold carries three",
           [](auto& t) { t.Fichas(3, 1); t.Grado(3, 3, 0, 2); t.Grado(3, 3, 1, 2); },
           {{113, -500}, {218, 3}, {219, 4}, {220, 2}}, true},
          {"partner's last tile is the linking tile", [](auto& t) { t.Ultima(2, 3, 5); },
           {{113, 600}, {218, 2}, {219, 2}}, true},
          {"partner's last three, the next player lacks threes",
           [](auto& t) { t.Ultima(2, 3, 1); t.k.PaloFalla[3][3] = true; }, {{113, 600}, {218, 2}, {219, 3}}, true},
          {"partner's last three, nothing forces it", [](auto& t) { t.Ultima(2, 3, 1); }, {}, false},
          {"the next player goes out first with a five",
           [](auto& t) { t.Ultima(2, 3, 5); t.Fichas(3, 1); t.Ultima(3, 5, 4); t.Grado(3, 5, 4, 3); }, {}, false},
          {"other opponent: nobody before him can cover",
           [](auto& t) { t.Ultima(1, 3, 1); t.k.PaloFalla[3][3] = true; t.Grado(2, 3, 3, 2); },
           {{113, -300}, {218, 1}}, true},
          {"other opponent: the partner might cover", [](auto& t) { t.Ultima(1, 3, 1); t.k.PaloFalla[3][3] = true; },
           {}, false},
          // The search ends at the next player, who may hold 3/6: the partner's
          // lone unknown tile is never deduced.
          {"search ends at a possible mixed three",
           [](auto& t) { t.Grado(3, 3, 6, 2); t.Fichas(2, 1); t.Grado(2, 3, 0, 2); }, {}, false},
          {"individual game: the partner's seat counts against",
           [](auto& t) { t.Ultima(2, 3, 5); t.Individual(); }, {{113, -500}, {218, 2}, {219, 2}}, true},
          {"level 90", [](auto& t) { t.Ultima(3, 3, 1); t.Nivel(90); }, {}, false},
      },
      413);
  // Both ends on the open suit: reason 1.
  SetUp();
  // Laying 2/3 on the two now leaves 3 and 3, so the next player's 3/1 fits at either end. The
  // penalty stays -500 and only fact 219 is added.
  prueba::PonExtremos(c, 2, 3);
  Ultima(3, 3, 1);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{113, -500}, {218, 3}, {219, 1}}));
}

TEST_F(UltimasFichasFirme, CoveringTheSuitOfAKnownLastTile) {
  // Covering the two leaves 3 and 5, where 2/6 no longer fits: good against a rival, bad for the
  // partner. For seats 2 and 1, those playing earlier must lack twos, since one of them might have
  // covered the suit anyway.
  const std::vector<Caso> mixta = {
      {"next", [](auto& t) { t.Ultima(3, 2, 6); }, {{118, 600}, {217, 3}}, true},
      {"partner", [](auto& t) { t.Ultima(2, 2, 6); t.k.PaloFalla[3][2] = true; }, {{118, -600}, {217, 2}}, true},
      {"partner, individual", [](auto& t) { t.Ultima(2, 2, 6); t.k.PaloFalla[3][2] = true; t.Individual(); },
       {{118, 500}, {217, 2}}, true},
      {"partner, next may still cover", [](auto& t) { t.Ultima(2, 2, 6); }, {}, false},
      {"other opponent",
       [](auto& t) { t.Ultima(1, 2, 6); t.k.PaloFalla[3][2] = true; t.k.PaloFalla[2][2] = true; },
       {{118, 400}, {217, 1}}, true},
      {"four twos laid, double out", [](auto& t) { t.Conoce({{2, 1}, {2, 0}, {2, 4}, {2, 5}}); t.Ultima(3, 2, 6); },
       {}, false},
      {"level 90", [](auto& t) { t.Ultima(3, 2, 6); t.Nivel(90); }, {}, false},
      {"four twos laid with the double", [](auto& t) { t.Conoce({{2, 1}, {2, 0}, {2, 4}, {2, 2}}); t.Ultima(3, 2, 6); },
       {{118, 600}, {217, 3}}, true},
  };
  Comprueba(mixta, 418);
  // With 2/2 as the candidate the two stays open and 2/6 can still go out, so each sign is the
  // reverse of the mixed table's.
  const std::vector<Caso> doble = {
      {"next", [](auto& t) { t.Ultima(3, 2, 6); }, {{118, -600}, {217, 3}}, true},
      {"partner", [](auto& t) { t.Ultima(2, 2, 6); t.k.PaloFalla[3][2] = true; }, {{118, 600}, {217, 2}}, true},
      {"partner, individual", [](auto& t) { t.Ultima(2, 2, 6); t.k.PaloFalla[3][2] = true; t.Individual(); },
       {{118, -500}, {217, 2}}, true},
  };
  Comprueba(doble, 418, 2, 2);
}

TEST_F(UltimasFichasFirme, OpeningTheWayToThePartnersLastTile) {
  Comprueba({{"level 95", [](auto& t) { t.Nivel(95); t.Ultima(2, 6, 1); t.Grado(3, 3, 6, 2); }, {}, false}}, 420);
  SetUp();
  Nivel(96);
  Ultima(2, 6, 1);
  Grado(3, 3, 6, 2);
  // Two ways to the partner's 6/1: the next player may hold 3/6 (degree 2, 50 in column 120) and
  // surely holds 3/1 (degree 3, 200 in column 121). Fact 222 ends up with the pip of the certain
  // way, 1.
  Grado(3, 3, 1, 3);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{120, 50}, {121, 200}, {221, 3}, {222, 1}}));
  EXPECT_EQ(Codigos(), (Cods{{420, 0, 0, 0}, {421, 0, 0, 0}}));
  // The position is kept, so only the signs turn; the facts still name seat 3 and pip 1.
  Individual();
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{120, -50}, {121, -200}, {221, 3}, {222, 1}}));
  // A double as the last tile is looked at once.
  SetUp();
  // SetUp has put the level back to 91, and this criterion is silent even at 95.
  Nivel(96);
  Ultima(2, 4, 4);
  Grado(3, 3, 4, 2);
  Evalua();
  EXPECT_EQ(Columnas(), (Cols{{120, 50}, {221, 3}, {222, 4}}));
  EXPECT_EQ(Codigos(), (Cods{{420, 0, 0, 0}}));
  // A next player with one tile is no way; here he is also forced to the
  // open suit, and that deduction (413) rules the way out.
  Fichas(3, 1);
  Evalua();
  EXPECT_EQ(V(120), 0);
  EXPECT_EQ(V(219), 4);
}

TEST_F(UltimasFichasFirme, WhoKeepsTheFirme) {
  const int firme = NumeroDeFicha(3, 6);
  auto conFirme = [firme](UltimasFichasFirme& t, int poseedor) {
    // Level 76 is enough for the firme and stays below the levels from which the last-tile
    // criteria score. SetUp must run before this helper, or it would put 91 back.
    t.Nivel(76);
    if (poseedor != 0) t.Grado(poseedor, 3, 6, 3);
    t.e.FichaFirmePaloAbierto = static_cast<std::int16_t>(firme);
  };
  // Hides the fixture's Caso inside this test. posibles gives degree 2 to seats 1 up to that
  // number, and poseedor 0 means no certain holder.
  struct Caso {
    const char* nombre;
    int modo, manoPareja, poseedor, posibles, valor;
    bool codigo;
  };
  // Column 123 depends on the holder and on which partner is mano: his own firme is worth 80 if he
  // is mano, 25 if not. With two possible holders the code is noted but the value stays 0.
  const std::vector<Caso> casos = {
      {"himself, mano", 1, 4, 4, 0, 80, false},     {"himself", 1, 2, 4, 0, 25, false},
      {"partner", 1, 4, 2, 0, 45, true},            {"partner, mano", 1, 2, 2, 0, 80, true},
      {"opposing mano", 1, 4, 3, 0, -60, true},     {"his partner", 1, 4, 1, 0, -20, true},
      {"two may hold it", 1, 4, 0, 2, 0, true},     {"one may hold it", 1, 4, 0, 1, 0, false},
      {"individual, himself", 2, 4, 4, 0, 80, false}, {"individual, first rival", 2, 4, 3, 0, -80, false},
      {"individual, second rival", 2, 4, 2, 0, -60, false}, {"individual, third rival", 2, 4, 1, 0, -40, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    c.partida.ModoJuego = static_cast<std::int16_t>(caso.modo);
    k.ManoPareja = static_cast<std::int16_t>(caso.manoPareja);
    conFirme(*this, caso.poseedor);
    for (int p = 1; p <= caso.posibles; ++p) Grado(p, 3, 6, 2);
    Candidata(2, 3);
    // Set after Candidata so that nothing it writes can undo them; Evalua leaves no room for this
    // between its two calls.
    e.FirmePaloAbierto = true;
    e.FichaFirmePaloAbierto = static_cast<std::int16_t>(firme);
    ValoraUltimasFichasFirme(c, 1);
    EXPECT_EQ(V(123), caso.valor);
    EXPECT_EQ(V(216), caso.poseedor);
    if (caso.modo == 1) {
      EXPECT_EQ(Codigos(), (caso.codigo ? Cods{{423, 0, 0, 0}} : Cods{}));
    }
  }
  // Not at level 75, nor after criterion 413 scored.
  SetUp();
  conFirme(*this, 2);
  // Must follow conFirme, which sets the level to 76.
  Nivel(75);
  Candidata(2, 3);
  e.FirmePaloAbierto = true;
  ValoraUltimasFichasFirme(c, 1);
  EXPECT_EQ(Columnas(), Cols{});
  Nivel(76);
  // Written by hand in the row being valued, with the level back at 76, so that only the earlier
  // 413 score can keep the firme from being judged.
  e.ValoracionOpciones[1][113] = 600;
  ValoraUltimasFichasFirme(c, 1);
  EXPECT_EQ(V(216), 0);
}

}  // namespace
}  // namespace tarvelo
