// The manos and the strong suits: codes 425..442, columns 125..142 and
// facts 212, 223..229.
#include "mesa_prueba.h"

namespace tarvelo {
namespace {

using prueba::Cods;
using prueba::Cols;

// Sets a position, has candidate 1 scored by ValoraManosPalosFuertes, and compares the columns and
// codes it leaves. A test that has to override a feature or a column can't use Evalua: it calls
// Candidata, makes the change, then calls the scorer itself.
class ManosPalosFuertes : public prueba::CriteriosFase {
 public:
  void SetUp() override {
    CriteriosFase::SetUp();
    SobreUnDos({{2, 3}, {3, 5}, {3, 3}, {1, 0}, {6, 0}, {2, 4}}, 3);
    // One above the level 75 at which the table below expects silence, so a case can switch the
    // mano criteria off with Nivel(75).
    Nivel(76);
  }
  // Candidata clears the candidate's row and the recorded calls first, so what is read afterwards
  // comes from this scoring alone.
  void Evalua(int tapada = 2, int abierta = 3) {
    Candidata(tapada, abierta);
    ValoraManosPalosFuertes(c, 1);
  }
  // Strong suits: ours 3 (and 6 when `dos`), the next player's pair's 5.
  void PalosFuertes(bool dos) {
    k.PalosPorFuerzaPareja[1][1] = 3;
    k.PalosPorFuerzaPareja[1][2] = 6;
    k.FuerzaPalo[4][3] = 5;
    // Suit 6 stays second in the pair's order either way; strength 0 is what makes it not count,
    // and the second-suit fact then reads 99.
    k.FuerzaPalo[4][6] = dos ? 2 : 0;
    k.PalosAbiertosPareja[1][3] = k.PalosAbiertosPareja[1][6] = 2;
    k.PalosAbiertos[4][3] = k.PalosAbiertos[4][6] = 1;
    k.PalosPorFuerzaPareja[2][1] = 5;
    k.FuerzaPalo[3][5] = 4;
    k.PalosAbiertosPareja[2][5] = 2;
    // Column 140 below comes to a quarter of these keys: 100 gives 25 and 30 gives 7.5.
    k.ClavePaloTurno[3] = 100;
    k.ClavePaloTurno[6] = 30;
  }
};

TEST_F(ManosPalosFuertes, ManosThatLackTheOpenSuit) {
  struct Caso {
    const char* nombre;
    std::function<void(ManosPalosFuertes&)> prepara;
    Cols columnas;
    Cods codigos;
  };
  // The partner is the pair's mano and lacks three, the suit that 2/3 opens. With `actual` 2 he is
  // also the mano now and the penalty is -40; with 4 it is halved to -20.
  auto companeroMano = [](ManosPalosFuertes& t, int actual) {
    t.k.ManoPareja = 2;
    t.k.ManoActual = static_cast<std::int16_t>(actual);
    t.k.PaloFalla[2][3] = true;
  };
  // Opponent R is mano and lacks the three; `fallaO` adds the five, the suit at the other end.
  // Lacking both moves the value from column 125 to column 126. Fact 212 records the mano's seat.
  auto contrariaMano = [](ManosPalosFuertes& t, int R, bool fallaO) {
    t.k.ManoContraria = static_cast<std::int16_t>(R);
    t.k.ManoActual = static_cast<std::int16_t>(R);
    t.k.PaloFalla[R][3] = true;
    t.k.PaloFalla[R][5] = fallaO;
  };
  const std::vector<Caso> casos = {
      {"partner mano now", [&](auto& t) { companeroMano(t, 2); }, {{125, -40}, {212, 2}}, {{425, 0, 0, 0}}},
      {"partner mano of the pair", [&](auto& t) { companeroMano(t, 4); }, {{125, -20}, {212, 2}}, {{425, 0, 0, 0}}},
      {"partner holds a five", [&](auto& t) { companeroMano(t, 2); t.k.FichasSegurasDePalo[2][5] = 1; }, {}, {}},
      {"partner mano, level 75", [&](auto& t) { companeroMano(t, 2); t.Nivel(75); }, {}, {}},
      {"next is mano and lacks both ends", [&](auto& t) { contrariaMano(t, 3, true); },
       {{126, 120}, {212, 3}}, {{426, 0, 0, 0}}},
      {"next is mano and lacks the open suit", [&](auto& t) { contrariaMano(t, 3, false); },
       {{125, 70}, {212, 3}}, {{426, 0, 0, 0}}},
      {"next is mano and holds a five", [&](auto& t) { contrariaMano(t, 3, false); t.k.FichasSegurasDePalo[3][5] = 1; },
       {{212, 3}}, {{426, 0, 0, 0}}},
      {"next is mano, level 75", [&](auto& t) { contrariaMano(t, 3, true); t.Nivel(75); }, {}, {}},
      {"the other opponent is mano", [&](auto& t) { contrariaMano(t, 1, true); }, {{126, 35}, {212, 1}},
       {{426, 0, 0, 0}}},
      {"both: the opposing mano's value stays", [&](auto& t) { companeroMano(t, 4); contrariaMano(t, 3, false); },
       {{125, 70}, {212, 3}}, {{425, 0, 0, 0}, {426, 0, 0, 0}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The cases share one test body, so the fixture is rebuilt by hand; otherwise missing suits,
    // certain tiles and a level of 75 would leak into the next case.
    SetUp();
    caso.prepara(*this);
    Evalua();
    EXPECT_EQ(Columnas(101, 212), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
  // The partner case keeps quiet when an earlier criterion already spoke of the next player's last tile.
  SetUp();
  companeroMano(*this, 2);
  Candidata(2, 3);
  // Written after Candidata, which would have wiped it. The value -40 still stands; just code 425
  // is withheld.
  e.ValoracionOpciones[1][218] = 3;
  ValoraManosPalosFuertes(c, 1);
  EXPECT_EQ(V(125), -40);
  EXPECT_EQ(Codigos(), Cods{});
}

TEST_F(ManosPalosFuertes, CoveringASuitAManoLacks) {
  struct Caso {
    // A `contraria` of 0 is a marker, not a seat: the opposing mano stays as SetUp left it and is
    // not marked as lacking the two.
    int manoPareja, contraria;
    bool agotaTapado;
    int esperado;
  };
  // The two values replace each other and are not added: with both manos lacking the two the
  // result is -30, not 60 - 30 = 30. Exhausting the covered suit lifts the opposing penalty and
  // brings back 60.
  for (Caso caso : {Caso{2, 0, false, 60}, Caso{2, 3, false, -30}, Caso{2, 3, true, 60}, Caso{4, 1, false, -30}}) {
    SetUp();
    k.ManoPareja = static_cast<std::int16_t>(caso.manoPareja);
    k.PaloFalla[2][2] = true;
    if (caso.contraria != 0) {
      k.ManoContraria = k.ManoActual = static_cast<std::int16_t>(caso.contraria);
      k.PaloFalla[caso.contraria][2] = true;
    }
    Candidata(2, 3);
    // Candidata computes the features from the table, so the override has to follow it.
    e.AgotaPaloTapado = caso.agotaTapado;
    ValoraManosPalosFuertes(c, 1);
    EXPECT_EQ(V(128), caso.esperado) << caso.manoPareja << caso.contraria << caso.agotaTapado;
  }
}

TEST_F(ManosPalosFuertes, StrongSuitsOpenedOrCovered) {
  struct Caso {
    const char* nombre;
    int extremo1, extremo2, tapada, abierta;
    // Forces the feature that the player holds most of the covered suit, which drops column 135
    // and code 435 but leaves column 133 alone.
    bool mayoriaTapado;
    Cols columnas;
    Cods codigos;
  };
  // Code 435 says the candidate covers the opponents' strong suit: only then is it sent.
  const std::vector<Caso> casos = {
      {"opens our strong suit", 2, 5, 2, 3, false, {{133, 12}, {226, 3}, {227, 99}, {228, 5}, {229, 99}}, {}},
      {"covers ours, opens theirs", 3, 2, 3, 5, false,
       {{133, -33}, {135, -36}, {226, 3}, {227, 99}, {228, 5}, {229, 99}}, {}},
      {"opens ours, covers theirs", 5, 2, 5, 3, false,
       {{133, 12}, {135, 36}, {226, 3}, {227, 99}, {228, 5}, {229, 99}}, {{435, 0, 0, 0}}},
      {"covers theirs, holding most of it", 5, 2, 5, 3, true,
       {{133, 12}, {226, 3}, {227, 99}, {228, 5}, {229, 99}}, {}},
      // A double writes the facts only; the next player may open his five on it.
      {"a double", 3, 2, 3, 3, false, {{142, -18}, {226, 3}, {227, 99}, {228, 5}, {229, 99}}, {{442, 0, 0, 0}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SetUp();
    PalosFuertes(false);
    k.ManoActual = 3;
    if (caso.tapada == caso.abierta) Grado(3, 3, 5, 2);
    // The ends must be in place before Candidata reads the table; in each case the first end is
    // the pip that the candidate covers.
    prueba::PonExtremos(c, caso.extremo1, caso.extremo2);
    Candidata(caso.tapada, caso.abierta);
    e.MayoriaPaloTapado = caso.mayoriaTapado;
    ValoraManosPalosFuertes(c, 1);
    EXPECT_EQ(Columnas(101, 240), caso.columnas);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
}

TEST_F(ManosPalosFuertes, ThePartnerCanOpenOurStrongSuits) {
  // The candidate 2/4 leaves four open; the partner may answer 4/3 and 4/6.
  auto prepara = [this](bool tres, bool seis) {
    // SetUp replaces the whole knowledge state, so the strong suits and the partner's grades have
    // to be set again after it.
    SetUp();
    PalosFuertes(true);
    Grado(2, 4, 3, tres ? 2 : 0);
    Grado(2, 4, 6, seis ? 2 : 0);
  };
  prepara(true, true);
  Evalua(2, 4);
  EXPECT_EQ(Columnas(140, 225), (Cols{{140, 32}, {223, 3}, {224, 6}}));  // 25 + 7.5, half to even
  EXPECT_EQ(Codigos(), (Cods{{440, 0, 0, 0}}));
  // Suit 6 now counts alone: 7.5 goes half to even up to 8, whereas the 32.5 above went down to
  // 32.
  prepara(false, true);
  Evalua(2, 4);
  EXPECT_EQ(Columnas(140, 225), (Cols{{140, 8}, {223, 6}, {224, 99}}));  // the second reported as the first
  prepara(false, false);
  Evalua(2, 4);
  EXPECT_EQ(Columnas(140, 225), Cols{});
  EXPECT_EQ(Codigos(), Cods{});
  prepara(true, true);
  Fichas(2, 1);  // he would go out instead
  Evalua(2, 4);
  EXPECT_EQ(V(140), 0);
  prepara(true, true);
  // In an individual game the partner's chance to open our suits is worth nothing.
  Individual();
  Evalua(2, 4);
  EXPECT_EQ(V(140), 0);

  // Our only usable suit has five laid with its double and one in our hand.
  prepara(true, false);
  // Of the seven tiles with a three, these five leave 3/2, which is ours, and 3/4, the partner's
  // possible answer. Fact 225 marks this case.
  Conoce({{3, 3}, {3, 1}, {3, 0}, {3, 6}, {3, 5}});
  // Conoce empties the attributions of the other three seats, so the grade that prepara gave must
  // be repeated.
  Grado(2, 4, 3, 2);
  Evalua(2, 4);
  EXPECT_EQ(Columnas(140, 225), (Cols{{140, 25}, {223, 3}, {224, 99}, {225, -1}}));
  EXPECT_EQ(Codigos(), (Cods{{440, 0, 0, 0}}));
  // Five laid without the double, which is ours: almost spent, nothing said.
  prepara(true, false);
  prueba::PonMano(c, 4, {{2, 4}, {3, 3}, {1, 0}});
  // With 3/3 in our hand, these five leave 3/4 as the one three unaccounted for. Column 140 keeps
  // its 25 and the suit facts remain; what disappears is fact 225 and code 440.
  Conoce({{3, 1}, {3, 0}, {3, 6}, {3, 5}, {3, 2}});
  Grado(2, 4, 3, 2);
  Evalua(2, 4);
  EXPECT_EQ(Columnas(140, 225), (Cols{{140, 25}, {223, 3}, {224, 99}}));
  EXPECT_EQ(Codigos(), Cods{});
}

}  // namespace
}  // namespace tarvelo
