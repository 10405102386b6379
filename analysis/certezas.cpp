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
    return u != 0 && UltimaFichaCierta(c, jugador) == u;
}

bool UltimaEntraCierta(const Contexto& c, int jugador, int pinta, int posibles) {
    if (!EsPuesto(jugador) || c.mesa.FichasEnMano[static_cast<std::size_t>(jugador)] != 1) return false;
    int n = 0;
    for (int t = 1; t <= 28; ++t) {
        if (GradoCierto(c, jugador, t) < 2) continue;
        const auto f = static_cast<std::int16_t>(t);
        if (ValorMayorFicha(f) != pinta && ValorMenorFicha(f) != pinta) return false;
        ++n;
    }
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
        if (t == excepto || c.conocimiento.FichaJugada[static_cast<std::size_t>(t)]) continue;
        if (!TieneCierta(c, jugador, t)) return false;
        ++suyas;
    }
    return cuantas < 0 ? suyas > 0 : suyas == cuantas;
}

bool PuedeSalirAntes(const Contexto& c, unsigned nombrados, int ficha, int pinta1, int pinta2) {
    std::array<std::int16_t, 4> orden{};
    const int n = RecorreJugadores(c, c.mesa.JugadorTurno, orden);
    if (n == 0 || orden[0] != c.mesa.JugadorTurno) return false;
    unsigned quedan = nombrados & 0x1Eu;
    for (int i = 1; i <= n && quedan != 0; ++i) {
        const int q = orden[static_cast<std::size_t>(i % n)];
        const unsigned bit = 1u << q;
        // The last named seat goes out with his tile unless someone did first.
        if (quedan == bit) break;
        quedan &= ~bit;
        if (c.mesa.FichasEnMano[static_cast<std::size_t>(q)] != 1) continue;
        for (int t = 1; t <= 28; ++t) {
            if ((nombrados & bit) != 0 && t == ficha) continue;
            if (GradoCierto(c, q, t) == 0 || c.conocimiento.FichaJugada[static_cast<std::size_t>(t)]) continue;
            const auto f = static_cast<std::int16_t>(t);
            const int a = ValorMayorFicha(f), b = ValorMenorFicha(f);
            if (a == pinta1 || b == pinta1 || a == pinta2 || b == pinta2) return true;
        }
    }
    return false;
}

Poseedor PoseedorCierto(const Contexto& c, int ficha, int jugador) {
    return NombraPoseedor(c, c.conocimiento.AtribucionPorHechos, static_cast<std::int16_t>(ficha),
                          static_cast<std::int16_t>(jugador), true);
}

}  // namespace tarvelo
