// What the plays of a hand reveal: passes and draws, plays without choice, the
// judgements gated by level, the notes they queue, and the closures. Each
// position is dealt and played through the engine; the expected degrees and
// notes were worked out by hand.
#include "computer_player/inferencia_pasos.h"
#include "mesa_prueba.h"

#include <array>
#include <tuple>

namespace tarvelo::prueba {
namespace {

using ListaNotas = std::vector<NotaDeduccion>;

class Deducciones : public MesaInferencia {
protected:
    void Niveles(int nivel) {
        for (int j = 1; j <= 4; ++j) c.partida.NivelJugador[j] = static_cast<std::int16_t>(nivel);
    }
};

// Seat 4 passes on 6/5 and on 4/4: it lacks 4, 5 and 6 for certain, which
// leaves exactly its seven tiles possible; they become its own and nobody else's.
TEST_F(Deducciones, PassesAndClosureByCounting) {
    DaMano(1, {{6, 5}, {5, 4}, {1, 0}, {3, 0}, {3, 3}, {6, 3}, {5, 3}});
    DaMano(2, {{5, 5}, {4, 4}, {4, 3}, {4, 2}, {5, 2}, {6, 2}, {4, 0}});
    DaMano(3, {{6, 6}, {6, 4}, {4, 1}, {5, 0}, {5, 1}, {6, 0}, {6, 1}});
    DaMano(4, {{0, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {3, 1}, {3, 2}});
    Sale(1);
    Juega(1, 6, 5);
    Juega(2, 5, 5, 2);
    Juega(3, 6, 6, 1);
    Pasa(4);
    Juega(1, 5, 4, 2);
    Juega(2, 4, 4, 2);
    Juega(3, 6, 4, 1);
    Pasa(4);
    Decide(1);
    const auto& k = c.conocimiento;
    for (int s : {4, 5, 6}) EXPECT_TRUE(k.PaloFallaSeguro[4][s]) << s;
    for (int s : {0, 1, 2, 3}) EXPECT_FALSE(k.PaloFallaSeguro[4][s]) << s;
    // Both passes take 4 once per end suit.
    EXPECT_EQ(k.FuerzaPalo[4], (std::array<std::int16_t, 7>{0, 0, 0, 0, -4, -4, -4}));
    for (auto [a, b] : std::vector<Ficha>{{0, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}) {
        EXPECT_EQ(Grado(4, T(a, b)), 3) << a << "/" << b;
        EXPECT_EQ(Grado(2, T(a, b)), 0) << a << "/" << b;
        EXPECT_EQ(Grado(3, T(a, b)), 0) << a << "/" << b;
    }
    EXPECT_EQ(Grado(2, T(4, 1)), 2);
    EXPECT_EQ(Grado(3, T(4, 1)), 2);
    EXPECT_EQ(k.FichasSegurasDePalo[4], (std::array<std::int16_t, 7>{2, 3, 4, 2, 0, 0, 0}));
    EXPECT_TRUE(Notas().empty());
}

// Two seats and a stock: the second seat draws three times and passes, marked
// once; the single-holder pass gives it every tile the player in turn cannot
// see, and does not close its hand on the first seven.
TEST_F(Deducciones, DrawsThenPassWithAStockAndTheSingleHolderPass) {
    Individual({2, 4});
    DaMano(4, {{6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 2}, {6, 1}, {6, 0}});
    DaMano(2, {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}, {5, 0}, {4, 4}});
    DaMonton({{4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 2}, {2, 1}, {2, 0}, {1, 1}, {1, 0},
              {0, 0}});
    Sale(4);
    Juega(4, 6, 6);
    Roba(2);
    Roba(2);
    Roba(2);
    Pasa(2);
    Juega(4, 6, 5);
    Juega(2, 5, 5, 2);
    Decide(4);
    const auto& k = c.conocimiento;
    ASSERT_EQ(c.mesa.FichasEnMano[2], 9);
    EXPECT_TRUE(k.PaloFallaSeguro[2][6]);
    EXPECT_TRUE(k.PaloFalla[2][6]);
    EXPECT_FALSE(k.PaloFalla[2][4]);
    EXPECT_EQ(k.FuerzaPalo[2][6], -4);
    EXPECT_EQ(k.FuerzaPalo[2][5], 1);
    EXPECT_EQ(k.FuerzaPalo[4][6], 8);
    EXPECT_EQ(k.FuerzaPalo[4][5], 3);
    int suyas = 0;
    for (int t = 1; t <= 28; ++t) {
        const bool vista = ValorMayorFicha(t) == 6 || t == T(5, 5);
        EXPECT_EQ(Grado(2, t), vista ? 0 : 3) << t;
        EXPECT_EQ(Grado(1, t), 0);
        EXPECT_EQ(Grado(3, t), 0);
        suyas += Grado(2, t) == 3;
    }
    EXPECT_EQ(suyas, 20);
    EXPECT_EQ(k.OrdenRivales, (std::array<std::int16_t, 4>{0, 2, 0, 0}));
    EXPECT_EQ(k.ManoPareja, 4);
    EXPECT_EQ(k.ManoActual, 4);
    EXPECT_EQ(k.OrdenPalosTurno, (std::array<std::int16_t, 8>{0, 6, 4, 3, 2, 1, 0, 5}));
    EXPECT_EQ(k.ClavePaloTurno, (std::array<std::int16_t, 7>{14, 14, 14, 14, 14, 0, 100}));
}

// The leader led 5/2; the player in turn holds five of the other 5s, 6/5 is the
// one left: the leader, who has shown no 5 since, holds it. With one 5 fewer in
// the hand in turn there are two candidates and nothing is concluded.
TEST_F(Deducciones, LeadSuitRule) {
    for (bool unaSola : {true, false}) {
        SetUp();
        DaMano(1, {{5, 2}, {6, 5}, {6, 6}, {4, 4}, {3, 3}, {2, 2}, {1, 1}});
        if (unaSola) {
            DaMano(2, {{5, 5}, {5, 4}, {5, 3}, {5, 1}, {5, 0}, {0, 0}, {1, 0}});
            DaMano(3, {{6, 4}, {6, 3}, {6, 2}, {6, 1}, {6, 0}, {4, 3}, {4, 2}});
        } else {
            DaMano(2, {{5, 5}, {5, 4}, {5, 3}, {5, 1}, {6, 0}, {0, 0}, {1, 0}});
            DaMano(3, {{6, 4}, {6, 3}, {6, 2}, {6, 1}, {5, 0}, {4, 3}, {4, 2}});
        }
        DaMano(4, {{4, 1}, {4, 0}, {3, 2}, {3, 1}, {3, 0}, {2, 1}, {2, 0}});
        Sale(1);
        Juega(1, 5, 2);
        Decide(2);
        if (unaSola) {
            EXPECT_EQ(Grado(1, T(6, 5)), 3);
            EXPECT_EQ(Grado(3, T(6, 5)), 0);
            EXPECT_EQ(Grado(4, T(6, 5)), 0);
        } else {
            EXPECT_EQ(Grado(1, T(6, 5)), 2);
            EXPECT_EQ(Grado(1, T(5, 0)), 2);
            EXPECT_EQ(Grado(3, T(6, 5)), 2);
        }
    }
}

// A play recorded without choice: the seat holds nothing else of either end
// suit; at any level and in any mode, and no note.
TEST_F(Deducciones, PlayWithoutChoice) {
    for (int modo : {1, 2}) {
        SetUp();
        c.partida.ModoJuego = static_cast<std::int16_t>(modo);
        Niveles(0);
        RepartoOrdenado();
        Sale(1);
        Juega(1, 5, 4);
        Juega(2, 5, 3, 1, /*pensada=*/false);
        Decide(3);
        const auto& k = c.conocimiento;
        for (int t : {T(5, 2), T(5, 5), T(6, 5), T(4, 2), T(4, 3), T(4, 4), T(6, 4)}) {
            EXPECT_EQ(Grado(2, t), 0) << modo << " " << t;
            EXPECT_EQ(Grado(1, t), 2) << modo << " " << t;
        }
        EXPECT_TRUE(k.PaloFalla[2][5] && k.PaloFalla[2][4]);
        EXPECT_FALSE(k.PaloFallaSeguro[2][5] || k.PaloFallaSeguro[2][4]);
        EXPECT_EQ(k.FuerzaPalo[2][5], -4);
        EXPECT_EQ(k.FuerzaPalo[2][4], -4);
        // Seat 2's tile shows at end 1, laid without a choice.
        EXPECT_EQ(k.DuenoExtremo[1], 2);
        EXPECT_TRUE(k.ExtremoSinPensar[1]);
        EXPECT_FALSE(k.ExtremoSinPensar[2]);
        EXPECT_TRUE(Notas().empty());
    }
}

// Play 4 left the leader's 4s at the other end: judged without 4s above level
// 85; above 90 the mano rule reads it too and queues note 158.
TEST_F(Deducciones, PlayFourAndCode158ByLevel) {
    struct Caso { int nivel, grado, fuerza; bool nota; };
    for (Caso k : {Caso{85, 2, 0, false}, Caso{86, 1, -2, false}, Caso{90, 1, -2, false}, Caso{91, 1, -2, true}}) {
        SetUp();
        Niveles(k.nivel);
        RepartoOrdenado();
        Sale(1);
        Juega(1, 5, 4);
        Juega(2, 5, 3, 1);
        Juega(3, 3, 3, 1);
        Juega(4, 3, 2, 1);
        Decide(1);
        for (int t : {T(4, 0), T(4, 1), T(4, 2), T(4, 3)}) {
            EXPECT_EQ(Grado(4, t), k.grado) << k.nivel << " " << t;
            EXPECT_EQ(Grado(2, t), 2) << k.nivel << " " << t;
        }
        EXPECT_EQ(c.conocimiento.FuerzaPalo[4][4], k.fuerza) << k.nivel;
        EXPECT_EQ(Notas(), (k.nota ? ListaNotas{{4, 158, 0, 0}} : ListaNotas{})) << k.nivel;
    }
}

// The chain squared to 2s and seat 4 covered them with 2/0 instead of the
// double: with two 2s laid the judgement is drawn only when true, and only
// above level 95. Seat 3's cut of the lead queues a 156 on the way. When seat 4
// is judged, seat 2 is the one seat left that may hold 2/2, and gets it.
TEST_F(Deducciones, Code152DoubleNotPlayedOnASquaredChain) {
    struct Caso { int nivel; bool cuartoTieneDoble; int grado4, grado2; ListaNotas notas; };
    const std::vector<Caso> casos{
        {96, false, 0, 3, {{3, 156, 0, 0}, {4, 152, 0, 0}}},
        {95, false, 2, 2, {{3, 156, 0, 0}}},
        {96, true, 2, 2, {{3, 156, 0, 0}}},
    };
    for (const Caso& k : casos) {
        SetUp();
        Niveles(k.nivel);
        DaMano(1, {{6, 6}, {6, 5}, {6, 4}, {5, 5}, {5, 4}, {4, 0}, {3, 3}});
        std::vector<Ficha> dos{{5, 2}, {5, 3}, {4, 3}, {4, 2}, {4, 4}, {1, 1}, {1, 0}};
        std::vector<Ficha> cuatro{{2, 0}, {2, 1}, {3, 2}, {3, 1}, {3, 0}, {0, 0}, {2, 2}};
        if (!k.cuartoTieneDoble) std::swap(dos[5], cuatro[6]);
        DaMano(2, dos);
        DaMano(3, {{6, 2}, {6, 3}, {6, 1}, {6, 0}, {5, 1}, {5, 0}, {4, 1}});
        DaMano(4, cuatro);
        Sale(1);
        Juega(1, 6, 5);
        Juega(2, 5, 2, 2);
        Juega(3, 6, 2, 1);
        Juega(4, 2, 0);
        Decide(1);
        ASSERT_EQ(Jugada(4).ExtremosPrevios[1], 2);
        ASSERT_EQ(Jugada(4).ExtremosPrevios[2], 2);
        // Seat 3 squared the chain to 2s with 6/2.
        EXPECT_TRUE(c.conocimiento.PalosIgualados[3][2]);
        EXPECT_FALSE(c.conocimiento.PalosIgualados[4][2]);
        EXPECT_EQ(Grado(4, T(2, 2)), k.grado4) << k.nivel << k.cuartoTieneDoble;
        EXPECT_EQ(Grado(2, T(2, 2)), k.grado2) << k.nivel << k.cuartoTieneDoble;
        EXPECT_EQ(Grado(3, T(2, 2)), k.grado2 == 3 ? 0 : 1) << k.nivel << k.cuartoTieneDoble;
        EXPECT_EQ(Notas(), k.notas) << k.nivel << k.cuartoTieneDoble;
    }
}

// Five 4s laid and both ends showing 4: seat 3 thought its play over, so it
// holds the last 4 still out (6/4), above level 80 only.
TEST_F(Deducciones, Code154KeyTilesByLevel) {
    for (int nivel : {80, 81}) {
        SetUp();
        Niveles(nivel);
        RepartoOrdenado();
        Sale(1);
        Juega(1, 4, 4);
        Juega(2, 4, 3, 2);
        Juega(3, 4, 0, 1);
        Juega(4, 2, 0, 1);
        Juega(1, 3, 0, 2);
        Juega(2, 4, 2, 1);
        Juega(3, 5, 0, 2);
        Pasa(4);
        Juega(1, 5, 4, 2);
        Pasa(2);
        Juega(3, 4, 1);
        Decide(4);
        ASSERT_EQ(Jugada(11).ExtremosPrevios[1], 4);
        ASSERT_EQ(Jugada(11).ExtremosPrevios[2], 4);
        const bool deduce = nivel > 80;
        EXPECT_EQ(Grado(3, T(6, 4)), deduce ? 3 : 2) << nivel;
        EXPECT_EQ(Grado(1, T(6, 4)), deduce ? 0 : 2) << nivel;
        const auto notas = Notas();
        const bool nota154 = !notas.empty() && notas.back() == NotaDeduccion{11, 154, 4, 6};
        EXPECT_EQ(nota154, deduce) << nivel;
    }
}

// Seat 3, partner of the mano and leader, neither reopened his 6s nor 5s though
// he might hold 6/2: judged not to hold it.
TEST_F(Deducciones, Code160TileThatWouldHaveReopenedTheManosSuit) {
    DaMano(1, {{6, 6}, {6, 5}, {6, 4}, {5, 5}, {5, 4}, {4, 0}, {3, 3}});
    DaMano(2, {{5, 2}, {5, 3}, {4, 3}, {4, 2}, {4, 4}, {1, 1}, {1, 0}});
    DaMano(3, {{6, 3}, {6, 1}, {6, 0}, {5, 1}, {5, 0}, {4, 1}, {2, 1}});
    DaMano(4, {{6, 2}, {2, 0}, {3, 2}, {3, 1}, {3, 0}, {0, 0}, {2, 2}});
    Sale(1);
    Juega(1, 6, 5);
    Juega(2, 5, 2, 2);
    Juega(3, 2, 1, 2);
    Decide(2);
    EXPECT_EQ(Jugada(3).CortaSalidaCompanero, 0);
    EXPECT_EQ(Grado(3, T(6, 2)), 1);
    EXPECT_EQ(Grado(1, T(6, 2)), 2);
    EXPECT_EQ(Grado(4, T(6, 2)), 2);
    EXPECT_EQ(Notas(), (ListaNotas{{3, 160, 2, 6}}));
}

// A longer hand: two mano judgements of 156, a 160 and, at play 9, the mano
// who did not double to the 0s whose last mixed tile the player in turn holds.
TEST_F(Deducciones, ManoJudgementsAlongAHand) {
    RepartoManoLarga();
    Sale(1);
    JuegaManoLarga();
    Decide(2);
    EXPECT_EQ(Jugada(9).ManoGeneral, 1);
    EXPECT_EQ(c.conocimiento.PalosJugados[0], 5);
    EXPECT_EQ(Notas(), (ListaNotas{{3, 156, 0, 0}, {5, 156, 0, 0}, {7, 160, 5, 4}, {9, 162, 0, 0}}));
    EXPECT_EQ(Grado(1, T(0, 0)), 1);
    EXPECT_EQ(Grado(3, T(0, 0)), 2);
    EXPECT_EQ(Grado(3, T(5, 4)), 1);
    for (int t : {T(3, 1), T(3, 3), T(4, 3)}) EXPECT_EQ(Grado(1, t), 1) << t;
    for (int t : {T(2, 2), T(4, 2), T(5, 2), T(6, 2)}) EXPECT_EQ(Grado(3, t), 1) << t;
    // 3/2: judged away from seats 1 and 3, so seat 4's for certain.
    EXPECT_EQ(Grado(4, T(3, 2)), 3);
    EXPECT_EQ(Grado(1, T(3, 2)), 0);
}

// The single-holder pass on degrees set by hand: a tile that only one seat may
// hold (degree 2, or else degree 1) is his, and once his certain tiles fill his
// hand the rest of his row is cleared and the pass starts again.
TEST_F(Deducciones, SingleHolderPassOnATableSetByHand) {
    c.mesa.JugadorTurno = 4;
    c.mesa.FichasEnMano = {0, 2, 7, 7, 7};
    c.mesa.FichasMonton = 0;
    auto& at = c.conocimiento.Atribucion;
    at = {};
    at[1][T(3, 1)] = 1;               // only seat 1, judged: becomes his
    at[1][T(2, 0)] = 2;               // seat 1 may, seat 2 judged not: becomes seat 1's
    at[2][T(2, 0)] = 1;
    at[1][T(6, 6)] = 2;               // two candidates: left alone
    at[3][T(6, 6)] = 2;
    at[1][T(5, 5)] = 2;
    at[2][T(5, 5)] = 2;
    inferencia::AsignaPoseedorUnico(c);
    EXPECT_EQ(at[1][T(3, 1)], 3);
    EXPECT_EQ(at[1][T(2, 0)], 3);
    EXPECT_EQ(at[2][T(2, 0)], 0);
    // Seat 1's hand of two is now full: its other possibilities are cleared,
    // which leaves 6/6 and 5/5 with one holder each.
    EXPECT_EQ(at[1][T(6, 6)], 0);
    EXPECT_EQ(at[3][T(6, 6)], 3);
    EXPECT_EQ(at[1][T(5, 5)], 0);
    EXPECT_EQ(at[2][T(5, 5)], 3);
}

// The note queue starts with ten free slots and grows by five when the note
// lands in its last slot, keeping the notes already queued.
TEST_F(Deducciones, NoteQueueGrowsByFive) {
    inferencia::VaciaNotas(c);
    auto& q = c.conocimiento.NotasDeduccion;
    ASSERT_EQ(q.size(), 11u);
    for (int i = 1; i <= 9; ++i) inferencia::AnotaDeduccion(c, i, 150 + i, i, -i);
    EXPECT_EQ(q.size(), 11u);
    inferencia::AnotaDeduccion(c, 10, 160, 1, 2);
    EXPECT_EQ(q.size(), 16u);
    inferencia::AnotaDeduccion(c, 11, 162, 0, 0);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(q[i], (NotaDeduccion{static_cast<std::int16_t>(i), static_cast<std::int16_t>(150 + i), static_cast<std::int16_t>(i), static_cast<std::int16_t>(-i)}));
    EXPECT_EQ(q[10], (NotaDeduccion{10, 160, 1, 2}));
    EXPECT_EQ(q[11], (NotaDeduccion{11, 162, 0, 0}));
    EXPECT_EQ(q[12].JugadaNota, 0);
    inferencia::VaciaNotas(c);
    EXPECT_EQ(q.size(), 11u);
    EXPECT_EQ(q[1].JugadaNota, 0);
}

}  // namespace
}  // namespace tarvelo::prueba
