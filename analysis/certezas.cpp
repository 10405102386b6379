/*
 * Answers what the facts alone settle about hidden hands, from the degrees in AtribucionPorHechos,
 * where 3 counts as certain and 2 as possible, and the lacks in PaloFallaPorHechos. The small
 * checks reject a seat, tile or suit out of range before it indexes a table. GanadorIncierto
 * explores the coming turns through Camino, a recursive search that stops at the first way a named
 * win can fail, and GanaSeguro is its negation for one seat. PoseedorEnJugada takes the holder
 * from PoseedorCierto and lets TuvoTrasJugada check the recorded draws, to tell whether he already
 * held the tile at an earlier play.
 */
#include "analysis/certezas.h"

#include "engine/mesa.h"

#include <array>

namespace tarvelo {

int GradoCierto(const Contexto& c, int jugador, int ficha) {
    if (!EsPuesto(jugador) || !EsFicha(ficha)) return 0;
    return c.conocimiento.AtribucionPorHechos[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(ficha)];
}

bool TieneCierta(const Contexto& c, int jugador, int ficha) { return GradoCierto(c, jugador, ficha) == 3; }

bool FaltaCierta(const Contexto& c, int jugador, int palo) {
    return EsPuesto(jugador) && EsPinta(palo) &&
           c.conocimiento.PaloFallaPorHechos[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(palo)];
}

int UltimaFichaCierta(const Contexto& c, int jugador) {
    if (!EsPuesto(jugador)) return 0;
    return UltimaFichaSegun(c.conocimiento.AtribucionPorHechos, jugador,
                            c.mesa.FichasEnMano[static_cast<std::size_t>(jugador)]);
}

bool UltimaConocidaCierta(const Contexto& c, int jugador) {
    if (!EsPuesto(jugador)) return false;
    const int u = c.conocimiento.UltimaFichaConocida[static_cast<std::size_t>(jugador)];
    // Zero means unknown on both sides, so without the first test two unknowns would compare equal
    // and pass as a known tile.
    return u != 0 && UltimaFichaCierta(c, jugador) == u;
}

bool UltimaEntraCierta(const Contexto& c, int jugador, int pinta, int posibles) {
    if (!EsPuesto(jugador) || c.mesa.FichasEnMano[static_cast<std::size_t>(jugador)] != 1) return false;
    int n = 0;
    for (int t = 1; t <= 28; ++t) {
        if (GradoCierto(c, jugador, t) < 2) continue;
        const auto f = static_cast<std::int16_t>(t);
        // One possible tile without the suit is enough to refuse, since it might be the one he
        // holds.
        if (ValorMayorFicha(f) != pinta && ValorMenorFicha(f) != pinta) return false;
        ++n;
    }
    // The count by the facts must match the caller's, so a sentence giving that number stays true;
    // zero tiles never qualify.
    return n > 0 && n == posibles;
}

bool TieneDobleAhorcadaCierta(const Contexto& c, int jugador) {
    for (std::int16_t s = 0; s <= 6; ++s)
        if (c.conocimiento.PalosJugados[static_cast<std::size_t>(s)] == 6 && TieneCierta(c, jugador, NumeroDeFicha(s)))
            return true;
    return false;
}

bool TieneRestoDelPalo(const Contexto& c, int jugador, int palo, int excepto, int cuantas) {
    if (!EsPuesto(jugador) || !EsPinta(palo)) return false;
    int suyas = 0;
    for (std::int16_t otra = 0; otra <= 6; ++otra) {
        if (otra == palo) continue;
        const int t = NumeroDeFicha(static_cast<std::int16_t>(palo), otra);
        // Tiles already laid and the excepted one are passed over without counting; any other the
        // seat does not hold for certain ends the search.
        if (t == excepto || c.conocimiento.FichaJugada[static_cast<std::size_t>(t)]) continue;
        if (!TieneCierta(c, jugador, t)) return false;
        ++suyas;
    }
    return cuantas < 0 ? suyas > 0 : suyas == cuantas;
}

namespace {

bool Entra(int ficha, int pinta1, int pinta2) {
    if (!EsFicha(ficha)) return false;
    const auto f = static_cast<std::int16_t>(ficha);
    const int a = ValorMayorFicha(f), b = ValorMenorFicha(f);
    return a == pinta1 || b == pinta1 || a == pinta2 || b == pinta2;
}

// The walk of GanadorIncierto: the seats from orden[i] on, the ends showing
// pinta1 and pinta2, `puestas` the tiles laid on the way (bit t for tile t).
struct Camino {
    const Contexto& c;
    std::array<std::int16_t, 4> orden{};
    int n = 0;
    unsigned nombrados = 0;
    int ficha = 0;
    bool roba = false;  // a seat that cannot play draws from the stock

    // Tile t, not laid, the facts let seat q lay: one he may hold, or one
    // that may lie in the stock while he can draw.
    bool Permitida(int q, int t, std::uint32_t puestas) const {
        if (c.conocimiento.FichaJugada[static_cast<std::size_t>(t)] || (puestas & (1u << t)) != 0) return false;
        if (GradoCierto(c, q, t) >= 2) return true;
        if (!roba) return false;
        // A tile some seat holds for certain cannot be in the stock, so nobody can draw it.
        for (int p = 1; p <= 4; ++p)
            if (GradoCierto(c, p, t) == 3) return false;
        return true;
    }

    // True as soon as one line of play spoils the win. With orden 1, 2, 3, 4, seat 3 named, ends 6
    // and 2 and ficha 6-5: if seat 2 may lay 6-4, the ends become 4 and 2, 6-5 no longer enters
    // and the result is true.
    bool Incierto(int i, unsigned quedan, int pinta1, int pinta2, std::uint32_t puestas) const {
        if (i > n || quedan == 0) return false;
        // Index n wraps round to orden[0], which puts the player in turn last in the circle.
        const int q = orden[static_cast<std::size_t>(i % n)];
        const unsigned bit = 1u << q;
        // The last named seat goes out unless the way of his tile is shut.
        if (quedan == bit) return !Entra(ficha, pinta1, pinta2);
        const bool nombrado = (quedan & bit) != 0;
        // A named seat met before the last may be the one holding the tile.
        if (nombrado && !Entra(ficha, pinta1, pinta2)) return true;
        // Going out needs a tile he may already hold: after a draw he would still have his old
        // one.
        const bool una = c.mesa.FichasEnMano[static_cast<std::size_t>(q)] == 1;
        for (int t = 1; t <= 28; ++t) {
            if (nombrado && t == ficha) continue;
            if (!Entra(t, pinta1, pinta2) || !Permitida(q, t, puestas)) continue;
            // A seat down to one tile that enters goes out first.
            if (una && GradoCierto(c, q, t) >= 2) return true;
            const auto f = static_cast<std::int16_t>(t);
            const int a = ValorMayorFicha(f), b = ValorMenorFicha(f);
            // Laid on either end it fits, the end shows its other pip.
            for (int lado = 1; lado <= 2; ++lado) {
                const int extremo = lado == 1 ? pinta1 : pinta2;
                const int otra = lado == 1 ? pinta2 : pinta1;
                if (a != extremo && b != extremo) continue;
                // A double has a equal to b, so the end keeps its pip.
                const int nueva = a == extremo ? b : a;
                if (Incierto(i + 1, quedan & ~bit, nueva, otra, puestas | (1u << t))) return true;
            }
        }
        // Or he passes (or lays a double): the ends stay.
        return Incierto(i + 1, quedan & ~bit, pinta1, pinta2, puestas);
    }
};

}  // namespace

bool GanadorIncierto(const Contexto& c, unsigned nombrados, int ficha, int pinta1, int pinta2) {
    Camino w{c};
    w.n = RecorreJugadores(c, c.mesa.JugadorTurno, w.orden);
    // Without a valid order that starts at the player in turn nothing can be proved, so the answer
    // is the cautious one: uncertain.
    if (w.n == 0 || w.orden[0] != c.mesa.JugadorTurno) return true;
    // The mask 0x1E keeps bits 1 to 4, the four seats.
    w.nombrados = nombrados & 0x1Eu;
    w.ficha = ficha;
    // Draws stop when the stock is down to RemanentesMonton, not when it is empty.
    w.roba = c.mesa.FichasMonton > c.partida.RemanentesMonton;
    if (w.nombrados == 0) return true;
    return w.Incierto(1, w.nombrados, pinta1, pinta2, 0);
}

bool GanaSeguro(const Contexto& c, int jugador, int ficha, int pinta1, int pinta2) {
    if (!EsPuesto(jugador) || !EsFicha(ficha)) return false;
    // Only the other seats need the facts to give them the tile; for the player in turn the caller
    // must pass one he holds.
    if (jugador != c.mesa.JugadorTurno && !TieneCierta(c, jugador, ficha)) return false;
    return !GanadorIncierto(c, 1u << jugador, ficha, pinta1, pinta2);
}

Poseedor PoseedorCierto(const Contexto& c, int ficha, int jugador) {
    return NombraPoseedor(c, c.conocimiento.AtribucionPorHechos, static_cast<std::int16_t>(ficha),
                          static_cast<std::int16_t>(jugador), true);
}

namespace {

bool EsLaFicha(const RegJugada& r, int ficha) {
    // The pips are checked first, so a damaged record matches no tile instead of reaching
    // NumeroDeFicha.
    return EsPinta(r.CaraCubre) && EsPinta(r.CaraAbre) && NumeroDeFicha(r.CaraCubre, r.CaraAbre) == ficha;
}

}  // namespace

bool TuvoTrasJugada(const Contexto& c, int jugador, int ficha, int jugada) {
    if (!EsPuesto(jugador) || !EsFicha(ficha)) return false;
    // Up to the play that laid it, if one did.
    int hasta = c.mesa.NumJugada;
    for (int n = 1; n < c.mesa.NumJugada; ++n) {
        const RegJugada* r = JugadaDeMano(c, n);
        if (r != nullptr && (r->Accion == JugadaExtremo1 || r->Accion == JugadaExtremo2) && EsLaFicha(*r, ficha)) {
            hasta = n;
            break;
        }
    }
    // Only the plays strictly between count: with jugada 4 and the tile laid at play 9, draws at 5
    // to 8 are examined.
    for (int n = jugada + 1; n < hasta; ++n) {
        const RegJugada* r = JugadaDeMano(c, n);
        if (r == nullptr || r->Jugador != jugador || r->Accion != JugadaRobo) continue;
        // For another seat any draw is enough to doubt; for the player in turn only a draw of this
        // very tile.
        if (jugador != c.mesa.JugadorTurno || EsLaFicha(*r, ficha)) return false;
    }
    return true;
}

Poseedor PoseedorEnJugada(const Contexto& c, int ficha, int jugador, int jugada) {
    const Poseedor p = PoseedorCierto(c, ficha, jugador);
    bool tuvo = true;
    if (p.PoseedorFicha != 0) {
        tuvo = TuvoTrasJugada(c, p.PoseedorFicha, ficha, jugada);
    } else if (p.NumPosiblesPoseedores == 1 || p.NumPosiblesPoseedores == 2) {
        // With one or two possible holders, a single seat that may have drawn the tile later
        // withdraws all the names.
        for (int q = 1; q <= 4; ++q)
            if (GradoCierto(c, q, ficha) == 2 && !TuvoTrasJugada(c, q, ficha, jugada)) tuvo = false;
    }
    return tuvo ? p : PoseedorSinNombre(static_cast<std::int16_t>(ficha));
}

}  // namespace tarvelo
