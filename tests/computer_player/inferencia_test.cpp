// The rebuild of the knowledge tables from hands dealt by hand and plays made
// through the engine, checked against values worked out by hand.
#include "mesa_prueba.h"

#include <array>

namespace tarvelo::prueba {
namespace {

// A full deal of four hands of seven.
class InferenciaReparto : public MesaInferencia {
protected:
    void SetUp() override {
        MesaInferencia::SetUp();
        RepartoOrdenado();
        Sale(1);
    }
};

TEST_F(InferenciaReparto, AtTheDealCountsEveryRealHandAndSeesOnlyItsOwn) {
    c.mesa.JugadorTurno = 4;
    c.mesa.NumJugada = 0;
    AtribuyeFichas(c);
    const auto& k = c.conocimiento;
    using Fila = std::array<std::int16_t, 7>;
    EXPECT_EQ(k.FichasDePalo[1], (Fila{1, 0, 0, 1, 3, 3, 3}));
    EXPECT_EQ(k.FichasDePalo[2], (Fila{1, 1, 3, 3, 2, 2, 2}));
    EXPECT_EQ(k.FichasDePalo[3], (Fila{3, 3, 0, 1, 2, 2, 2}));
    EXPECT_EQ(k.FichasDePalo[4], (Fila{2, 3, 4, 2, 0, 0, 0}));
    EXPECT_EQ(k.DoblesEnMano, (std::array<std::int16_t, 5>{0, 3, 0, 1, 3}));
    for (int t = 1; t <= 28; ++t) {
        const bool mia = BuscaPoseedorFicha(c, ValorMayorFicha(t), ValorMenorFicha(t)) == 4;
        EXPECT_EQ(Grado(4, t), mia ? 3 : 0) << t;
        for (int q = 1; q <= 3; ++q) EXPECT_EQ(Grado(q, t), mia ? 0 : 2) << q << " " << t;
    }
    EXPECT_TRUE(Notas().empty());
    EXPECT_EQ(c.conocimiento.NotasDeduccion.size(), 11u);
}

// Lead 5/4, then 5/3, 4/1 (the leader's partner cuts the lead) and 3/2; seat 1 decides.
TEST_F(InferenciaReparto, FourPlaysGiveBookkeepingStrengthsRankingsAndRoles) {
    Juega(1, 5, 4);
    Juega(2, 5, 3, 1);
    Juega(3, 4, 1, 2);
    Juega(4, 3, 2, 1);
    Decide(1);
    const auto& k = c.conocimiento;
    using Fila = std::array<std::int16_t, 7>;
    using Rango = std::array<std::int16_t, 8>;

    ASSERT_EQ(c.mesa.Extremos[1], 2);
    ASSERT_EQ(c.mesa.Extremos[2], 1);
    EXPECT_EQ(Jugada(3).CortaSalidaCompanero, 1);
    EXPECT_EQ(Jugada(3).ManoGeneral, 1);

    EXPECT_EQ(k.PalosJugados, (Fila{0, 1, 1, 2, 2, 2, 0}));
    for (int t : {T(5, 4), T(5, 3), T(4, 1), T(3, 2)}) EXPECT_TRUE(k.FichaJugada[t]) << t;
    EXPECT_FALSE(k.FichaJugada[T(6, 6)]);
    EXPECT_EQ(k.PalosAbiertos[1], (Fila{0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(k.PalosAbiertos[2], (Fila{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(k.PalosAbiertosPareja[1], (Fila{0, 1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(k.PalosAbiertosPareja[2], (Fila{0, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(k.PalosCortados[1], (Fila{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(k.PalosCortadosPareja[1], (Fila{0, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(k.PalosCortadosPareja[2], (Fila{0, 0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(k.DuenoExtremo[1], 4);
    EXPECT_EQ(k.DuenoExtremo[2], 3);
    EXPECT_FALSE(k.ExtremoSinPensar[1] || k.ExtremoSinPensar[2]);

    // Lead +5 on both pips; play 2 -2 covered, +3 open; play 3 cut the lead:
    // -2 on the other end, +3 open; play 4 +3 open.
    EXPECT_EQ(k.FuerzaPalo[1], (Fila{0, 0, 0, 0, 5, 5, 0}));
    EXPECT_EQ(k.FuerzaPalo[2], (Fila{0, 0, 0, 3, 0, -2, 0}));
    EXPECT_EQ(k.FuerzaPalo[3], (Fila{0, 3, 0, -2, 0, 0, 0}));
    EXPECT_EQ(k.FuerzaPalo[4], (Fila{0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(k.PalosPorFuerza[1], (Rango{0, 5, 4, 6, 3, 2, 1, 0}));
    EXPECT_EQ(k.PalosPorFuerza[2], (Rango{0, 3, 6, 4, 2, 1, 0, 5}));
    EXPECT_EQ(k.PalosPorFuerza[3], (Rango{0, 1, 6, 5, 4, 2, 0, 3}));
    EXPECT_EQ(k.PalosPorFuerza[4], (Rango{0, 2, 6, 5, 4, 3, 1, 0}));
    EXPECT_EQ(k.PalosPorFuerzaPareja[1], (Rango{0, 5, 4, 1, 6, 2, 0, 3}));
    EXPECT_EQ(k.PalosPorFuerzaPareja[2], (Rango{0, 3, 2, 6, 4, 1, 0, 5}));

    // Seat 3 cut the lead and covered the mano's strong 4s: judged without 3s.
    for (int t : {T(3, 1), T(3, 3), T(4, 3), T(6, 3)}) {
        EXPECT_EQ(Grado(3, t), 1) << t;
        EXPECT_EQ(Grado(2, t), 2) << t;
        EXPECT_EQ(Grado(4, t), 2) << t;
    }
    EXPECT_TRUE(k.PaloFalla[3][3]);
    EXPECT_FALSE(k.PaloFallaSeguro[3][3]);
    EXPECT_FALSE(k.PaloFalla[2][3]);
    ASSERT_EQ(Notas().size(), 1u);
    EXPECT_EQ(Notas()[0], (NotaDeduccion{3, 156, 0, 0}));

    // Suits of seat 1 by the share of their remaining tiles his pair holds.
    EXPECT_EQ(k.OrdenPalosTurno, (Rango{0, 6, 5, 4, 3, 0, 2, 1}));
    EXPECT_EQ(k.ClavePaloTurno, (Fila{19, 5, 6, 20, 45, 47, 47}));
    EXPECT_EQ(k.FichasSegurasDePalo[1], (Fila{1, 0, 0, 1, 2, 2, 3}));
    EXPECT_EQ(k.FichasPosiblesDePalo[3], (Fila{6, 5, 6, 0, 2, 3, 3}));
    EXPECT_EQ(k.FichasPosiblesDePalo[2], (Fila{6, 6, 6, 4, 3, 3, 4}));

    EXPECT_EQ(k.JugadorSiguiente, 2);
    EXPECT_EQ(k.OtroContrario, 4);
    EXPECT_EQ(k.ManoActual, 1);
    EXPECT_EQ(k.ManoPareja, 1);
    EXPECT_EQ(k.ManoContraria, 2);
    EXPECT_EQ(k.JugadaActual, 5);

    // A record at or past the play being decided is never read.
    const EstadoConocimiento antes = c.conocimiento;
    RegJugada& siguiente = c.mesa.Jugadas[5];
    siguiente = Jugada(4);
    siguiente.Jugador = 1;
    siguiente.CaraCubre = 2;
    siguiente.CaraAbre = 6;
    AtribuyeFichas(c);
    EXPECT_TRUE(c.conocimiento == antes);
    EXPECT_FALSE(k.FichaJugada[T(6, 2)]);
}

// The same four plays judged by a seat of each level: the cut of the lead
// tells (and weakens seat 3's threes) only above 80; the mano rule's note
// only above 90.
TEST_F(InferenciaReparto, CutOfTheLeadByLevel) {
    for (int nivel : {80, 81, 90, 91}) {
        SetUp();
        c.partida.NivelJugador = {0, static_cast<std::int16_t>(nivel), static_cast<std::int16_t>(nivel),
                                  static_cast<std::int16_t>(nivel), static_cast<std::int16_t>(nivel)};
        Juega(1, 5, 4);
        Juega(2, 5, 3, 1);
        Juega(3, 4, 1, 2);
        Juega(4, 3, 2, 1);
        Decide(1);
        const bool corte = nivel > 80;
        for (int t : {T(3, 1), T(3, 3), T(4, 3), T(6, 3)}) EXPECT_EQ(Grado(3, t), corte ? 1 : 2) << nivel << " " << t;
        EXPECT_EQ(c.conocimiento.PaloFalla[3][3], corte) << nivel;
        EXPECT_EQ(c.conocimiento.FuerzaPalo[3][3], corte ? -2 : 0) << nivel;
        EXPECT_EQ(c.conocimiento.FuerzaPalo[3][1], 3) << nivel;
        EXPECT_EQ(Notas().size(), nivel > 90 ? 1u : 0u) << nivel;
    }
}

// What the facts alone settle, beside the tables play reads: a seat judged not
// to hold a tile is not excluded from it, and a lead tells nothing for certain.
class InferenciaHechos : public MesaInferencia {
protected:
    // Every tile the facts give a seat other than the one in turn is in its
    // hand, and none they take from it is.
    void HechosCiertos() {
        const int turno = c.mesa.JugadorTurno;
        const auto& hechos = c.conocimiento.AtribucionPorHechos;
        for (int q = 1; q <= 4; ++q) {
            if (q == turno) continue;
            for (int t = 1; t <= 28; ++t) {
                const bool suya = BuscaPoseedorFicha(c, ValorMayorFicha(t), ValorMenorFicha(t)) == q;
                if (hechos[q][t] == 3) {
                    EXPECT_TRUE(suya) << "seat " << q << " tile " << t;
                }
                if (hechos[q][t] == 0) {
                    EXPECT_FALSE(suya) << "seat " << q << " tile " << t;
                }
            }
        }
    }
    int Hecho(int jugador, int ficha) const { return c.conocimiento.AtribucionPorHechos[jugador][ficha]; }
};

// Seat 3 lays 3/3 without a choice (no more 3s or 4s, a fact); seat 4, who
// holds every 4 still out, plays 3/2 at play 4 and is judged to have none.
// For play, seat 2 is then the one seat that may hold them and gets them all;
// the facts leave them open until seat 2 passes on the 4s, and then they can
// only be seat 4's.
TEST_F(InferenciaHechos, ASeatJudgedNotToHoldATileIsNoFact) {
    for (bool pasa : {false, true}) {
        SetUp();
        c.partida.NivelJugador = {0, 90, 90, 90, 90};
        DaMano(1, {{5, 4}, {6, 4}, {6, 2}, {6, 3}, {5, 5}, {3, 0}, {0, 0}});
        DaMano(2, {{5, 3}, {5, 2}, {5, 1}, {5, 0}, {3, 1}, {2, 1}, {1, 1}});
        DaMano(3, {{3, 3}, {6, 6}, {6, 5}, {6, 1}, {6, 0}, {2, 2}, {1, 0}});
        DaMano(4, {{3, 2}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {2, 0}});
        Sale(1);
        Juega(1, 5, 4);
        Juega(2, 5, 3, 1);
        Juega(3, 3, 3, 1, /*pensada=*/false);
        Juega(4, 3, 2, 1);
        if (pasa) {
            Juega(1, 6, 2, 1);
            Pasa(2);
        }
        Decide(1);
        const auto& k = c.conocimiento;
        for (int t : {T(4, 0), T(4, 1), T(4, 2), T(4, 3), T(4, 4)}) {
            EXPECT_EQ(Grado(3, t), 0) << t;
            EXPECT_EQ(Hecho(3, t), 0) << t;
            if (!pasa) {
                EXPECT_EQ(Grado(4, t), 0) << t;  // play's single-holder pass
                EXPECT_EQ(Grado(2, t), 3) << t;
                EXPECT_EQ(Hecho(4, t), 2) << t;
                EXPECT_EQ(Hecho(2, t), 2) << t;
            } else {
                EXPECT_EQ(Hecho(4, t), 3) << t;
                EXPECT_EQ(Hecho(2, t), 0) << t;
            }
        }
        EXPECT_TRUE(k.PaloFalla[4][4]);
        EXPECT_FALSE(k.PaloFallaPorHechos[4][4]);
        EXPECT_TRUE(k.PaloFallaPorHechos[3][4]);
        EXPECT_EQ(k.PaloFallaPorHechos[2][4], pasa);
        HechosCiertos();
    }
}

// The first hand's lead is the forced double six. The player in turn holds
// five of the other sixes, so 6/0 is the one the leader may hold: play's
// lead-suit rule gives it to him, while seat 3 holds it.
TEST_F(InferenciaHechos, AForcedLeadGivesTheLeaderNothingByFacts) {
    c.partida.NumMano = 1;
    c.partida.PrimeraMano = 1;
    DaMano(1, {{6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}});
    DaMano(2, {{6, 5}, {6, 4}, {6, 3}, {6, 2}, {6, 1}, {5, 4}, {3, 2}});
    DaMano(3, {{6, 0}, {5, 3}, {5, 2}, {5, 1}, {5, 0}, {4, 3}, {4, 2}});
    DaMano(4, {{4, 1}, {4, 0}, {3, 1}, {3, 0}, {2, 1}, {2, 0}, {1, 0}});
    Sale(1);
    Juega(1, 6, 6);
    Decide(2);
    EXPECT_EQ(Grado(1, T(6, 0)), 3);
    EXPECT_EQ(Grado(3, T(6, 0)), 0);
    for (int q : {1, 3, 4}) EXPECT_EQ(Hecho(q, T(6, 0)), 2) << q;
    HechosCiertos();
}

}  // namespace
}  // namespace tarvelo::prueba
