// The inference and the opening choice on any position a damaged game file
// can hold: never a read or write outside a table (the sanitizer build checks
// that), every result inside its range; and on a sound position, the same
// tables and the same opening tile on every run.
#include "computer_player/salida_ficha.h"
#include "mesa_prueba.h"

#include <random>

namespace tarvelo::prueba {
namespace {

class Robustez : public MesaInferencia {
protected:
    // The fixed seed makes each run draw the same positions with a given standard library, so a
    // failing round can be reproduced. Rounds share the generator, so round 500 depends on the
    // draws of the 499 before it.
    std::mt19937 azar{20261212};
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); }
    std::int16_t E(int a, int b) { return static_cast<std::int16_t>(Entre(a, b)); }

    // Ranges overshoot on both sides: the seat in turn runs from -2 to 6, while seats are 1 to 4.
    // Fields not drawn here keep what SetUp or the previous round left.
    void Desordena() {
        auto& m = c.mesa;
        auto& p = c.partida;
        for (int q = 0; q <= 4; ++q) {
            p.EstadoJugador[q] = E(0, 3);
            p.NivelJugador[q] = E(-5, 120);
            p.CaracterJugador[q] = E(0, 4);
            p.ControlJugador[q] = E(0, 4);
            m.FichasRecibidas[q] = E(-3, 25);
            m.FichasEnMano[q] = E(-2, 23);
            for (auto& f : m.Manos[q]) f = CasillaMano{E(-1, 10), E(-1, 10), E(0, 9)};
        }
        p.ModoJuego = E(0, 3);
        p.NumJugadores = E(0, 5);
        p.SentidoJuego = E(1, 2);
        p.PasoSentido = E(-2, 2);
        p.NumMano = E(0, 3);
        p.PrimeraMano = E(0, 3);
        p.TurnoSalida = E(0, 5);
        p.FichasPorJugador = E(0, 30);
        m.JugadorTurno = E(-2, 6);
        m.JugadorSalida = E(-2, 6);
        m.Extremos = {E(-1, 10), E(-1, 10), E(-1, 10)};
        m.FichasMonton = E(-2, 16);
        m.PintaSalida1 = E(-1, 10);
        m.PintaSalida2 = E(-1, 10);
        // The history's length is drawn apart from NumJugada below, so the play count can be
        // negative or point past the last record, as with 12 records and a count of 80.
        m.Jugadas.assign(static_cast<std::size_t>(Entre(0, 70)), RegJugada{});
        for (auto& r : m.Jugadas)
            for (int i = 0; i < RegJugada::NumCampos; ++i) r.Campo(i) = E(-3, 12);
        m.NumJugada = E(-3, 80);
        auto& k = c.conocimiento;
        for (auto& fila : k.PalosPorFuerza)
            for (auto& v : fila) v = E(-3, 12);
        for (auto& v : k.OrdenPalosTurno) v = E(-3, 12);
        for (auto& v : k.DuenoExtremo) v = E(-3, 12);
        // Emptied so that the slots counted after the rebuild must come from the rebuild itself.
        k.NotasDeduccion.clear();
    }
};

TEST_F(Robustez, AnyPositionStaysInsideEveryTable) {
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        SetUp();
        Desordena();
        AtribuyeFichas(c);
        const auto& k = c.conocimiento;
        for (int q = 0; q <= 4; ++q)
            for (int t = 0; t <= 28; ++t) ASSERT_TRUE(k.Atribucion[q][t] >= 0 && k.Atribucion[q][t] <= 3);
        // A rebuild may keep the rankings it finds, so the bounds are those Desordena draws from,
        // not suits 0 to 6.
        for (int q = 0; q <= 4; ++q)
            for (int i = 1; i <= 7; ++i) ASSERT_TRUE(k.PalosPorFuerza[q][i] >= -3 && k.PalosPorFuerza[q][i] <= 12);
        for (std::size_t i = 1; i < k.NotasDeduccion.size(); ++i) {
            const auto& n = k.NotasDeduccion[i];
            // A zero play ends the list; slots after it are not checked.
            if (n.JugadaNota == 0) break;
            ASSERT_TRUE(n.CodigoNota >= 152 && n.CodigoNota <= 162) << n.CodigoNota;
        }
        ASSERT_GE(k.NotasDeduccion.size(), 11u);
        // The opening is chosen at play 1, whatever count was drawn.
        c.mesa.NumJugada = 1;
        EligeFichaSalida(c);
        for (int i = 1; i <= 7; ++i) ASSERT_TRUE(k.PalosSalida[i] >= 0 && k.PalosSalida[i] <= 6);
    }
}

// The hand of the deduction tests, replayed in two fresh tables.
TEST_F(Robustez, SamePositionSameTablesAndOpening) {
    auto juega = [this] {
        RepartoManoLarga();
        c.mesa.AzarMano = 37;
        Sale(1);
        Decide(1);
        EligeFichaSalida(c);
        // Copied now, because the plays below overwrite both pips.
        const Ficha salida{c.mesa.PintaJugada1, c.mesa.PintaJugada2};
        // Decide counted a play. Back at 0, the long hand's lead is recorded as play 1 and its
        // ninth play as 9, so Decide(2) stands at play 10.
        c.mesa.NumJugada = 0;
        JuegaManoLarga();
        Decide(2);
        return salida;
    };
    const Ficha primera = juega();
    const EstadoConocimiento antes = c.conocimiento;
    const auto jugadas = c.mesa.Jugadas;
    SetUp();
    // SetUp leaves the knowledge and the table as they were, so both are replaced by hand;
    // otherwise the second run would start from the first one's results.
    c.conocimiento = EstadoConocimiento{};
    c.mesa = EstadoMesa{};
    const Ficha segunda = juega();
    EXPECT_EQ(primera, segunda);
    EXPECT_TRUE(c.conocimiento == antes);
    EXPECT_EQ(c.mesa.Jugadas, jugadas);
    // A second rebuild of the same position changes nothing.
    AtribuyeFichas(c);
    EXPECT_TRUE(c.conocimiento == antes);
}

}  // namespace
}  // namespace tarvelo::prueba
