// The opening tile: every reason code from a hand worked by hand, the fixed
// tile of the first hand, and the sound forms where the choice names a tile
// the seat does not hold.
#include "computer_player/salida_ficha.h"
#include "mesa_prueba.h"

#include <string>

namespace tarvelo::prueba {
namespace {

class FichaSalida : public MesaInferencia {
protected:
    void SetUp() override {
        MesaInferencia::SetUp();
        c.partida.ControlJugador = {0, 1, 1, 1, 1};
        c.headless->OlvidaLlamadas();
    }
    // Seat `jugador` leads the hand holding these tiles; the others hold the rest unseen.
    void Abre(int jugador, const std::vector<Ficha>& mano, int caracter = 2) {
        DaMano(jugador, mano);
        c.partida.CaracterJugador[jugador] = static_cast<std::int16_t>(caracter);
        c.partida.FichasPorJugador = static_cast<std::int16_t>(mano.size());
        Sale(jugador);
        Decide(jugador);
        EligeFichaSalida(c);
    }
    int Motivo() const {
        const auto v = c.headless->De("EscribeAnalisisSalida");
        return v.size() == 1 ? std::stoi(v[0].argumentos[0]) : -1;
    }
    int Elegida() const { return T(c.mesa.PintaJugada1, c.mesa.PintaJugada2); }
};

TEST_F(FichaSalida, EveryReasonFromAHand) {
    struct Caso { int motivo; std::vector<Ficha> mano; int caracter; Ficha ficha; };
    const std::vector<Caso> casos{
        {901, {{0, 0}, {6, 5}, {6, 4}, {6, 3}, {5, 4}, {5, 3}, {4, 3}}, 2, {6, 5}},
        {902, {{5, 5}, {5, 4}, {5, 3}, {6, 2}, {6, 1}, {4, 1}, {3, 0}}, 2, {5, 5}},
        {903, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 2}, {3, 1}}, 3, {4, 3}},
        {904, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 2}, {3, 1}}, 2, {4, 4}},
        {905, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {6, 5}, {6, 3}}, 2, {4, 4}},
        {906, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {5, 3}, {6, 3}}, 2, {4, 3}},
        {907, {{0, 0}, {1, 1}, {6, 5}, {6, 4}, {5, 4}, {6, 3}, {5, 3}}, 2, {6, 5}},
        {908, {{6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 2}, {2, 2}, {2, 1}}, 2, {2, 2}},
        {909, {{6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 2}, {5, 4}, {0, 0}}, 2, {6, 5}},
        {910, {{6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 2}, {1, 1}, {0, 0}}, 2, {6, 6}},
        {911, {{3, 3}, {3, 2}, {3, 1}, {5, 5}, {5, 4}, {5, 0}, {6, 1}}, 2, {5, 5}},
        {912, {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {3, 3}, {3, 1}, {6, 0}}, 2, {5, 5}},
        {913, {{6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}, 2, {6, 6}},
        {914, {{6, 5}, {6, 4}, {6, 3}, {5, 4}, {5, 3}, {4, 2}, {1, 0}}, 2, {6, 5}},
    };
    for (const Caso& k : casos) {
        SetUp();
        Abre(1, k.mano, k.caracter);
        EXPECT_EQ(Motivo(), k.motivo);
        EXPECT_EQ(Elegida(), T(k.ficha.first, k.ficha.second)) << k.motivo;
        const int casilla = c.eleccion.OpcionElegida;
        ASSERT_GE(casilla, 1) << k.motivo;
        EXPECT_EQ(c.mesa.PintaJugada1, c.mesa.Manos[1][casilla].PintaA) << k.motivo;
        EXPECT_EQ(c.mesa.PintaJugada2, c.mesa.Manos[1][casilla].PintaB) << k.motivo;
        EXPECT_EQ(c.mesa.LadoElegido, 1);
        EXPECT_EQ(c.eleccion.NumOpciones, 7);
        EXPECT_EQ(c.headless->Cuenta("AnimaPensando"), 1) << k.motivo;
    }
}

TEST_F(FichaSalida, SuitsConsidered) {
    Abre(1, {{0, 0}, {1, 1}, {6, 5}, {6, 4}, {5, 4}, {6, 3}, {5, 3}});
    EXPECT_EQ(c.conocimiento.PalosSalida[1], 1);
    EXPECT_EQ(c.conocimiento.PalosSalida[2], 0);
    SetUp();
    Abre(1, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 2}, {3, 1}});
    EXPECT_EQ(c.conocimiento.PalosSalida[1], 4);
}

// In the first hand the holder of the double six leads it, whoever asks.
TEST_F(FichaSalida, FirstHandDoubleSixIsFixed) {
    c.partida.NumMano = 1;
    c.partida.PrimeraMano = 1;
    c.partida.TurnoSalida = 1;
    c.mesa.PintaSalida1 = 6;
    c.mesa.PintaSalida2 = 6;
    c.eleccion.OpcionElegida = 42;
    Abre(3, {{6, 5}, {6, 6}, {5, 4}, {5, 3}, {4, 3}, {2, 1}, {1, 0}});
    EXPECT_EQ(Motivo(), 900);
    EXPECT_EQ(Elegida(), T(6, 6));
    EXPECT_EQ(c.eleccion.NumOpciones, 1);
    EXPECT_EQ(c.eleccion.OpcionElegida, 42);
    EXPECT_EQ(c.headless->Cuenta("AnimaPensando"), 0);
    // Chosen hand by hand, the lead is free again.
    SetUp();
    c.partida.NumMano = 1;
    c.partida.TurnoSalida = 2;
    Abre(3, {{6, 5}, {6, 6}, {5, 4}, {5, 3}, {4, 3}, {2, 1}, {1, 0}});
    EXPECT_EQ(Motivo(), 902);
    EXPECT_EQ(c.eleccion.NumOpciones, 7);
}

// Three seats of nine: the second suit (2s) is long but 6/2 is not in the hand,
// so the double is led (reason 905) and never an unrelated tile.
TEST_F(FichaSalida, LongSuitWithoutItsSecondSuitTileLeadsTheDouble) {
    Individual({2, 3, 4});
    Abre(2, {{6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 0}, {2, 1}, {2, 0}, {2, 3}, {5, 4}});
    ASSERT_EQ(c.conocimiento.OrdenPalosTurno[1], 6);
    ASSERT_EQ(c.conocimiento.OrdenPalosTurno[2], 2);
    EXPECT_EQ(Motivo(), 905);
    EXPECT_EQ(Elegida(), T(6, 6));
    EXPECT_EQ(c.eleccion.NumOpciones, 9);
}

// A choice that names no tile the seat holds (damaged positions only): the
// double of the best suit when held, else the lowest slot still in hand; the
// reason stays.
TEST_F(FichaSalida, NoTileNamedFallsBackSoundly) {
    Abre(1, {{1, 1}, {3, 3}});
    EXPECT_EQ(Motivo(), 907);
    EXPECT_EQ(Elegida(), T(3, 3));

    SetUp();
    DaMano(1, {{5, 4}, {3, 2}, {2, 1}});
    c.mesa.Manos[1][1].Estado = FichaJugadaEnMesa;
    c.mesa.JugadorTurno = 1;
    c.mesa.NumJugada = 1;
    c.conocimiento.DoblesEnMano = {};
    c.conocimiento.OrdenPalosTurno = {};  // no ranking at all
    EligeFichaSalida(c);
    EXPECT_EQ(Motivo(), 914);
    EXPECT_EQ(c.eleccion.OpcionElegida, 2);
    EXPECT_EQ(Elegida(), T(3, 2));
}

// Reasons 903, 906 and 909 lead a mixed tile of the double's suit: the search
// for its companion passes over the double's own rank, and 906 pairs it with
// the best-ranked other suit, whatever rank the double's suit has.
TEST_F(FichaSalida, MixedTileReasonsNeverLeadTheDouble) {
    struct Caso {
        const char* nombre;
        std::vector<int> activos;
        std::vector<Ficha> mano;
        int caracter;
        int motivo;
        Ficha ficha;
    };
    const std::vector<Caso> casos{
        {"903, three seats", {1, 2, 3}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {5, 4}, {5, 3}, {5, 2}, {5, 1}, {5, 0}}, 3,
         903, {4, 3}},
        {"906, the double's suit ranked second", {1, 2, 3},
         {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {6, 4}, {6, 5}, {6, 3}, {6, 2}, {6, 0}}, 2, 906, {6, 4}},
        {"909, the best double's suit ranked second", {1, 2},
         {{4, 4}, {4, 3}, {4, 2}, {4, 1}, {6, 4}, {6, 5}, {6, 3}, {6, 2}, {6, 1}, {0, 0}}, 2, 909, {4, 3}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        Individual(k.activos);
        Abre(1, k.mano, k.caracter);
        ASSERT_EQ(c.conocimiento.OrdenPalosTurno[2], 4);  // the double's suit
        EXPECT_EQ(Motivo(), k.motivo);
        EXPECT_EQ(Elegida(), T(k.ficha.first, k.ficha.second));
    }
}

}  // namespace
}  // namespace tarvelo::prueba
