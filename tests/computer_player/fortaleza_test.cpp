// Suit strengths, rankings, the order of the suits of the player in turn and
// the seat roles: the edge cases, some from played positions, some on tables
// set by hand and run through the single step that reads them.
#include "computer_player/inferencia_pasos.h"
#include "mesa_prueba.h"

#include <array>

namespace tarvelo::prueba {
namespace {

using Rango = std::array<std::int16_t, 8>;

class Fortaleza : public MesaInferencia {};

TEST_F(Fortaleza, TheLeadByHandAndRule) {
    struct Caso { int mano, primera; Ficha salida; std::array<std::int16_t, 7> fuerza; };
    for (Caso k : {Caso{1, 1, {6, 6}, {0, 0, 0, 0, 0, 0, 2}}, Caso{1, 2, {6, 6}, {0, 0, 0, 0, 0, 0, 10}},
                   Caso{2, 1, {6, 6}, {0, 0, 0, 0, 0, 0, 10}}, Caso{1, 1, {6, 5}, {0, 0, 0, 0, 0, 1, 1}},
                   Caso{3, 1, {3, 3}, {0, 0, 0, 10, 0, 0, 0}}}) {
        SetUp();
        c.partida.NumMano = static_cast<std::int16_t>(k.mano);
        c.partida.PrimeraMano = static_cast<std::int16_t>(k.primera);
        DaMano(2, {{6, 6}, {6, 5}, {3, 3}, {2, 1}});
        Sale(2);
        Juega(2, k.salida.first, k.salida.second);
        Decide(3);
        EXPECT_EQ(c.conocimiento.FuerzaPalo[2], k.fuerza) << k.mano << " " << k.primera;
    }
}

// Before any tile is laid the strengths are 0 and the rankings those the
// previous rebuild left.
TEST_F(Fortaleza, NoTileLaidKeepsThePreviousRankings) {
    c.conocimiento.PalosPorFuerza[3] = {0, 4, 1, 2, 3, 5, 6, 0};
    c.conocimiento.PalosPorFuerzaPareja[1] = {0, 2, 2, 2, 2, 2, 2, 2};
    c.conocimiento.FuerzaPalo[1][1] = 9;
    DaMano(1, {{6, 6}, {6, 5}});
    Sale(1);
    Decide(1);
    EXPECT_EQ(c.conocimiento.PalosPorFuerza[3], (Rango{0, 4, 1, 2, 3, 5, 6, 0}));
    EXPECT_EQ(c.conocimiento.PalosPorFuerzaPareja[1], (Rango{0, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(c.conocimiento.FuerzaPalo[1][1], 0);
}

// A suit with six tiles laid is ranked only when its double is among them; a
// finished suit never; a count past seven (a damaged history) is taken as finished.
TEST_F(Fortaleza, OnlyLiveSuitsAreRanked) {
    auto& k = c.conocimiento;
    c.mesa.JugadorTurno = 1;
    k.PalosJugados = {0, 7, 6, 6, 0, 9, 0};
    k.FichaJugada = {};
    k.FichaJugada[T(3, 3)] = true;  // 3s: six laid with the double
    k.FuerzaPalo = {};
    k.FuerzaPalo[1] = {5, 9, 8, 7, 5, 9, 1};
    inferencia::OrdenaPalosPorFuerza(c);
    // Live: 0, 3, 4, 6; equal strengths rank the higher suit first.
    EXPECT_EQ(k.PalosPorFuerza[1], (Rango{0, 3, 4, 0, 6, 0, 0, 0}));
}

// Keys worked by hand: 1 + 1/2 over three tiles is 50; 1/2 over four is 12.5,
// stored 12; 1 + 1/2 over four is 37.5, stored 38.
TEST_F(Fortaleza, OrderOfTheSuitsInTurnRoundsHalvesToEven) {
    auto& k = c.conocimiento;
    c.mesa.JugadorTurno = 1;
    k.JugadorSiguiente = 2;
    k.OtroContrario = 4;
    k.PalosJugados = {0, 0, 0, 3, 4, 3, 3};
    k.FichaJugada = {};
    k.FichasSegurasDePalo = {};
    k.FichasPosiblesDePalo = {};
    k.FichasSegurasDePalo[1][4] = 1;
    k.FichasPosiblesDePalo[3][4] = 1;
    k.FichasPosiblesDePalo[4][4] = 1;
    k.FichasPosiblesDePalo[3][5] = 1;
    k.FichasPosiblesDePalo[2][5] = 1;
    k.FichasSegurasDePalo[1][6] = 1;
    k.FichasPosiblesDePalo[3][6] = 1;
    k.FichasPosiblesDePalo[2][6] = 1;
    k.OrdenPalosTurno = {};
    inferencia::OrdenaPalosTurno(c);
    EXPECT_EQ(k.ClavePaloTurno[4], 50);
    EXPECT_EQ(k.ClavePaloTurno[5], 12);
    EXPECT_EQ(k.ClavePaloTurno[6], 38);
    EXPECT_EQ(k.OrdenPalosTurno, (Rango{0, 4, 6, 5, 3, 2, 1, 0}));
    // In an individual game the partner's certain tiles do not count.
    k.FichasSegurasDePalo[3][3] = 4;
    c.partida.ModoJuego = 2;
    inferencia::OrdenaPalosTurno(c);
    EXPECT_EQ(k.ClavePaloTurno[3], 0);
    c.partida.ModoJuego = 1;
    inferencia::OrdenaPalosTurno(c);
    EXPECT_EQ(k.ClavePaloTurno[3], 100);
}

TEST_F(Fortaleza, SeatRolesInPairs) {
    struct Caso {
        std::array<std::int16_t, 5> fichas;
        int nivel;
        std::array<bool, 5> ahorcado;
        int manoPareja, manoContraria, manoActual;
    };
    const std::vector<Caso> casos{
        {{0, 5, 5, 5, 5}, 100, {}, 1, 2, 1},                          // ties: the seat in turn, the next seat
        {{0, 5, 4, 4, 5}, 100, {}, 3, 2, 2},                          // partner one tile fewer
        {{0, 5, 5, 5, 4}, 100, {}, 1, 4, 4},
        {{0, 5, 5, 5, 5}, 20, {}, 1, 4, 1},                           // level 20: the other opponent
        {{0, 5, 5, 5, 5}, 21, {}, 1, 2, 1},
        {{0, 5, 5, 5, 5}, 100, {false, true, true, false, false}, 3, 4, 1},  // hanged doubles pass the role
        {{0, 5, 5, 5, 5}, 100, {false, true, true, true, true}, 1, 2, 1},    // both hanged: kept
    };
    for (const Caso& k : casos) {
        SetUp();
        c.mesa.JugadorTurno = 1;
        c.mesa.FichasEnMano = k.fichas;
        c.partida.NivelJugador[1] = static_cast<std::int16_t>(k.nivel);
        c.conocimiento.TieneDobleAhorcada = k.ahorcado;
        inferencia::FijaSiguienteYContrario(c);
        inferencia::FijaManos(c);
        const auto& r = c.conocimiento;
        EXPECT_EQ(r.JugadorSiguiente, 2);
        EXPECT_EQ(r.OtroContrario, 4);
        EXPECT_EQ(r.ManoPareja, k.manoPareja) << k.nivel;
        EXPECT_EQ(r.ManoContraria, k.manoContraria) << k.nivel;
        EXPECT_EQ(r.ManoActual, k.manoActual) << k.nivel;
    }
}

// Individual games: rivals by tiles in hand, ties by play order after the seat
// in turn; ten tiles or more sort as numbers. ManoContraria is left alone.
TEST_F(Fortaleza, RivalsOrderInIndividualGames) {
    struct Caso { std::vector<int> activos; std::array<std::int16_t, 5> fichas; int turno; std::array<std::int16_t, 4> orden; };
    const std::vector<Caso> casos{
        {{1, 2, 4}, {0, 4, 4, 0, 4}, 4, {0, 1, 2, 0}},
        {{1, 2, 4}, {0, 3, 4, 0, 4}, 2, {0, 1, 4, 0}},
        {{1, 2, 3}, {0, 5, 10, 9, 0}, 1, {0, 3, 2, 0}},
        {{1, 2, 3, 4}, {0, 12, 2, 11, 2}, 2, {0, 4, 3, 1}},
    };
    for (const Caso& k : casos) {
        SetUp();
        Individual(k.activos);
        c.mesa.JugadorTurno = static_cast<std::int16_t>(k.turno);
        c.mesa.FichasEnMano = k.fichas;
        c.conocimiento.ManoContraria = 3;
        inferencia::FijaSiguienteYContrario(c);
        inferencia::FijaManos(c);
        EXPECT_EQ(c.conocimiento.OrdenRivales, k.orden) << k.turno;
        EXPECT_EQ(c.conocimiento.ManoPareja, k.turno);
        EXPECT_EQ(c.conocimiento.ManoContraria, 3);
    }
}

TEST_F(Fortaleza, KnownLastTiles) {
    auto& k = c.conocimiento;
    c.mesa.FichasEnMano = {0, 1, 1, 1, 2};
    c.mesa.Extremos = {0, 5, 2};
    k.Atribucion = {};
    k.PalosJugados = {0, 0, 4, 0, 0, 5, 0};
    k.Atribucion[1][T(5, 5)] = 3;  // a double: known, never playable
    k.Atribucion[2][T(5, 4)] = 3;  // 5 shows and five 5s are laid
    k.Atribucion[2][T(6, 1)] = 3;  // a second certain tile: the lowest number counts
    k.Atribucion[3][T(2, 1)] = 3;  // 2 shows but only four 2s laid
    k.Atribucion[4][T(5, 0)] = 3;  // two tiles in hand
    inferencia::BuscaUltimasFichas(c);
    EXPECT_EQ(k.UltimaFichaConocida, (std::array<std::int16_t, 5>{0, static_cast<std::int16_t>(T(5, 5)),
                                                                   static_cast<std::int16_t>(T(5, 4)),
                                                                   static_cast<std::int16_t>(T(2, 1)), 0}));
    EXPECT_EQ(k.UltimaFichaJugable, (std::array<bool, 5>{false, false, true, false, false}));
}

}  // namespace
}  // namespace tarvelo::prueba
