// The small helpers over seats, tiles and hands that every part of the game
// uses. Indexes coming from the state are range-checked here so that a damaged
// value can never reach outside a table.
#include "engine/mesa.h"

#include <utility>

namespace tarvelo {

namespace {

// A tile has no fixed direction: 2-5 and 5-2 are the same one.
bool MismaFicha(std::int16_t a1, std::int16_t b1, std::int16_t a2, std::int16_t b2) {
    return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}

// The seat must already be checked, as it indexes the table directly. Played tiles still count,
// since they keep their slots; the limits keep loops from 1 to n inside the hand.
int CasillasEnUso(const EstadoMesa& m, std::int16_t jugador) {
    int n = m.FichasRecibidas[static_cast<std::size_t>(jugador)];
    if (n < 0) return 0;
    return n > MaxCasillasMano ? MaxCasillasMano : n;
}

void PasoJugador(const Contexto& c, std::int16_t& jugador, int paso) {
    std::array<bool, 5> sentados{};
    for (std::size_t j = 1; j <= 4; ++j) sentados[j] = c.partida.EstadoJugador[j] == 1;
    jugador = SiguienteSentado(sentados, jugador, paso);
}

}  // namespace

// Seats wrap from 4 to 1 and from 1 to 4. With only 1 and 3 seated, a step of +1 from 3 skips 4
// and gives 1. The fourth step tests the starting seat itself, so a lone player gets his own seat
// back.
std::int16_t SiguienteSentado(const std::array<bool, 5>& sentados, std::int16_t jugador, int paso) {
    // Four steps come back to the start: beyond that no seat is seated.
    std::int16_t j = jugador;
    for (int i = 0; i < 4; ++i) {
        j = static_cast<std::int16_t>(j + paso);
        if (j > 4) j = 1;
        if (j <= 0) j = 4;
        if (sentados[static_cast<std::size_t>(j)]) return j;
    }
    return jugador;
}

// The limits are the values of BaseFicha for pips 6 down to 1. Tile 18 lies between 16 and 21, so
// its higher pip is 5. Numbers outside 1..28 are not rejected.
std::int16_t ValorMayorFicha(std::int16_t numero) {
    if (numero >= 22) return 6;
    if (numero >= 16) return 5;
    if (numero >= 11) return 4;
    if (numero >= 7) return 3;
    if (numero >= 4) return 2;
    if (numero >= 2) return 1;
    return 0;
}

std::int16_t ValorMenorFicha(std::int16_t numero) {
    // What remains above the base is the lower pip: 18 - 16 gives 2, so tile 18 is the 5-2.
    return static_cast<std::int16_t>(numero - BaseFicha(ValorMayorFicha(numero)));
}

std::int16_t NumeroDeFicha(std::int16_t pinta1, std::int16_t pinta2) {
    if (!EsPinta(pinta1) || !EsPinta(pinta2)) return 0;
    std::int16_t a = pinta1 > pinta2 ? pinta1 : pinta2;
    std::int16_t b = pinta1 > pinta2 ? pinta2 : pinta1;
    // The inverse of the two functions above: pips 2 and 5 in either order give 16 + 2 = 18.
    return static_cast<std::int16_t>(BaseFicha(a) + b);
}

std::int16_t NumeroDeFicha(std::int16_t pinta1) { return NumeroDeFicha(pinta1, pinta1); }

// Rounds points up to whole tens: 25 gives 3, 30 gives 3 and 31 gives 4.
std::int16_t DecenasDeTantos(std::int16_t tantos) {
    // (tantos - 1) / 10 rounded down, not toward zero: 0 points are 0 tens.
    int t = tantos - 1;
    int q = t / 10;
    // For 0 points t is -1 and C++ division gives 0, so q has to go down to -1 for the result to
    // be 0.
    if (t % 10 != 0 && t < 0) --q;
    return static_cast<std::int16_t>(q + 1);
}

void AvanzaJugador(const Contexto& c, std::int16_t& jugador) { PasoJugador(c, jugador, c.partida.PasoSentido); }

void RetrocedeJugador(const Contexto& c, std::int16_t& jugador) {
    PasoJugador(c, jugador, -c.partida.PasoSentido);
}

int RecorreJugadores(const Contexto& c, std::int16_t desde, std::array<std::int16_t, 4>& orden) {
    const auto activo = [&](std::int16_t j) {
        return EsPuesto(j) && c.partida.EstadoJugador[static_cast<std::size_t>(j)] == 1;
    };
    std::int16_t j = desde;
    // If the seat is still not active after this step, no seat is, and the walk returns 0 with
    // `orden` untouched.
    if (!activo(j)) AvanzaJugador(c, j);
    int n = 0;
    if (!activo(j)) return n;
    const std::int16_t primero = j;
    for (int paso = 0; paso < 4; ++paso) {
        orden[static_cast<std::size_t>(n++)] = j;
        AvanzaJugador(c, j);
        if (j == primero || !activo(j)) break;
    }
    return n;
}

// Moves the player and the play number together. After a draw the same player goes on, so the
// recorder raises only NumJugada there.
void AvanzaTurno(Contexto& c) {
    AvanzaJugador(c, c.mesa.JugadorTurno);
    ++c.mesa.NumJugada;
}

void RetrocedeTurno(Contexto& c) {
    RetrocedeJugador(c, c.mesa.JugadorTurno);
    --c.mesa.NumJugada;
}

// To be called again when SentidoJuego or a seat state changes: the steps read PasoSentido, not
// the rule, while they check seat states directly.
void CalculaValoresDerivados(Contexto& c) {
    c.partida.PasoSentido = c.partida.SentidoJuego == 1 ? 1 : -1;
    std::int16_t n = 0;
    for (int j = 1; j <= 4; ++j) n += c.partida.EstadoJugador[static_cast<std::size_t>(j)] == 1;
    c.partida.NumJugadores = n;
}

std::int16_t BuscaFichaEnMano(const Contexto& c, std::int16_t pintaA, std::int16_t pintaB, std::int16_t jugador) {
    return BuscaFichaEnMano(c.mesa, pintaA, pintaB, jugador);
}

std::int16_t BuscaFichaEnMano(const EstadoMesa& m, std::int16_t pintaA, std::int16_t pintaB, std::int16_t jugador) {
    if (!EsPuesto(jugador)) return 0;
    const auto& mano = m.Manos[static_cast<std::size_t>(jugador)];
    int n = CasillasEnUso(m, jugador);
    for (int s = 1; s <= n; ++s) {
        const auto& f = mano[static_cast<std::size_t>(s)];
        if (MismaFicha(f.PintaA, f.PintaB, pintaA, pintaB)) return static_cast<std::int16_t>(s);
    }
    // A slot returned is no proof of a match, since the last one in use is given when the tile is
    // not found. Only 0 says that there is no slot, for an unknown seat or an empty hand.
    return static_cast<std::int16_t>(n);
}

std::int16_t BuscaPoseedorFicha(const Contexto& c, std::int16_t pintaA, std::int16_t pintaB) {
    std::int16_t poseedor = 0;
    for (std::int16_t j = 1; j <= 4; ++j) {
        const auto& mano = c.mesa.Manos[static_cast<std::size_t>(j)];
        int n = CasillasEnUso(c.mesa, j);
        for (int s = 1; s <= n; ++s) {
            const auto& f = mano[static_cast<std::size_t>(s)];
            // The state is checked too, because a played tile keeps its pips in its old slot.
            if (f.Estado == FichaEnMano && MismaFicha(f.PintaA, f.PintaB, pintaA, pintaB)) poseedor = j;
        }
    }
    return poseedor;
}

std::int16_t BuscaPoseedorFicha(const Contexto& c, std::int16_t pintaA) { return BuscaPoseedorFicha(c, pintaA, pintaA); }

bool EsFichaJugable(const Contexto& c) { return EsFichaJugableEn(c, c.mesa.JugadorTurno, c.flujo.FichaBajoCursor); }

bool EsFichaJugableEn(const Contexto& c, std::int16_t j, std::int16_t s) {
    if (!EsPuesto(j) || s < 1 || s > CasillasEnUso(c.mesa, j)) return false;
    const auto& f = c.mesa.Manos[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)];
    if (f.Estado == FichaJugadaEnMesa || f.Estado == CasillaVacia) return false;
    if (c.mesa.NumJugada == 1) {
        // In the first hand, with PrimeraMano at 1, only the tile of PintaSalida1 and PintaSalida2
        // may open, unless TurnoSalida is 2. In other hands any unplayed tile may.
        bool forzada = c.partida.NumMano == 1 && c.partida.PrimeraMano == 1 &&
                       !MismaFicha(f.PintaA, f.PintaB, c.mesa.PintaSalida1, c.mesa.PintaSalida2);
        return !forzada || c.partida.TurnoSalida == 2;
    }
    return f.PintaA == c.mesa.Extremos[1] || f.PintaA == c.mesa.Extremos[2] ||
           f.PintaB == c.mesa.Extremos[1] || f.PintaB == c.mesa.Extremos[2];
}

bool EsPaloDeSalida(const Contexto& c, std::int16_t jugador, std::int16_t palo) {
    // The opening is record 1, so the vector needs at least two entries before it is read.
    if (jugador != c.mesa.JugadorSalida || c.mesa.Jugadas.size() < 2) return false;
    const RegJugada& r = c.mesa.Jugadas[1];
    return palo == r.CaraCubre || palo == r.CaraAbre;
}

void IntercambiaValoresFicha(Contexto& c) { std::swap(c.mesa.PintaJugada1, c.mesa.PintaJugada2); }

void IntercambiaFichasMano(Contexto& c, std::int16_t jugador, std::int16_t casillaA, std::int16_t casillaB) {
    // The limit is the size of the hand, not the slots in use, so a swap with an empty slot is
    // possible.
    if (!EsPuesto(jugador) || casillaA < 1 || casillaA > MaxCasillasMano || casillaB < 1 ||
        casillaB > MaxCasillasMano)
        return;
    auto& mano = c.mesa.Manos[static_cast<std::size_t>(jugador)];
    std::swap(mano[static_cast<std::size_t>(casillaA)], mano[static_cast<std::size_t>(casillaB)]);
}

std::int16_t JugadorLocalDeRed(const Contexto& c, std::int16_t jugador) {
    // The seat equal to PuestoRed becomes 4 and the rest follow in order: with PuestoRed 3, seats
    // 3, 4, 1, 2 become 4, 1, 2, 3. Both values must be in 1..4 for the result to be a seat.
    int j = jugador - c.flujo.PuestoRed + 4;
    if (j > 4) j -= 4;
    return static_cast<std::int16_t>(j);
}

}  // namespace tarvelo
