// Test support for the inference: a table dealt by hand and plays made as the
// turn loop makes them (the knowledge rebuilt for the seat in turn, then the
// play recorded and applied by the engine), so that every record carries the
// fields the inference reads.
#pragma once

#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tarvelo::prueba {

using Ficha = std::pair<int, int>;

inline int T(int a, int b) { return NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }
inline int T(int a) { return T(a, a); }

class MesaInferencia : public ::testing::Test {
protected:
    // Four seats in pairs, "Directo", every level 100, not the first hand.
    void SetUp() override {
        c.partida.SentidoJuego = 1;
        c.partida.ModoJuego = 1;
        c.partida.NumMano = 2;
        c.partida.EstadoJugador = {0, 1, 1, 1, 1};
        c.partida.NivelJugador = {0, 100, 100, 100, 100};
        CalculaValoresDerivados(c);
        c.partida.PartidaEnJuego = true;
        c.ajustes.IndicadorPensada = false;
    }

    void Individual(const std::vector<int>& activos) {
        c.partida.ModoJuego = 2;
        c.partida.EstadoJugador = {0, 2, 2, 2, 2};
        for (int j : activos) c.partida.EstadoJugador[j] = 1;
        CalculaValoresDerivados(c);
    }

    void DaMano(int jugador, const std::vector<Ficha>& fichas) {
        auto& mano = c.mesa.Manos[jugador];
        for (auto& casilla : mano) casilla = CasillaMano{};
        int s = 0;
        for (auto [a, b] : fichas)
            mano[++s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), FichaEnMano};
        c.mesa.FichasRecibidas[jugador] = static_cast<std::int16_t>(s);
        c.mesa.FichasEnMano[jugador] = static_cast<std::int16_t>(s);
    }

    // Stock in draw order: the first tile listed is drawn first.
    void DaMonton(const std::vector<Ficha>& fichas) {
        const int n = static_cast<int>(fichas.size());
        for (int i = 0; i < n; ++i)
            c.mesa.Monton[n - i] = {static_cast<std::int16_t>(fichas[i].first),
                                    static_cast<std::int16_t>(fichas[i].second)};
        c.mesa.FichasMonton = static_cast<std::int16_t>(n);
    }

    void Sale(int jugador) {
        c.mesa.JugadorSalida = static_cast<std::int16_t>(jugador);
        c.mesa.NumJugada = 0;
    }

    // The seat decides: the knowledge is rebuilt for it, as the choice of play does.
    void Turno(int jugador) {
        c.mesa.JugadorTurno = static_cast<std::int16_t>(jugador);
        ++c.mesa.NumJugada;
        AtribuyeFichas(c);
    }

    // The seat lays tile a/b on end `lado` (the engine turns it to fit).
    void Juega(int jugador, int a, int b, int lado = 1, bool pensada = true) {
        Turno(jugador);
        c.eleccion.JugadaPensada = pensada;
        c.eleccion.OpcionElegida = 0;
        c.mesa.PintaJugada1 = static_cast<std::int16_t>(a);
        c.mesa.PintaJugada2 = static_cast<std::int16_t>(b);
        c.mesa.LadoElegido = static_cast<std::int16_t>(lado);
        EjecutaJugada(c);
    }

    void Pasa(int jugador) {
        Turno(jugador);
        c.eleccion.JugadaPensada = false;
        c.mesa.LadoElegido = JugadaPase;
        c.mesa.PintaJugada1 = c.mesa.PintaJugada2 = PintaNinguna;
        EjecutaJugada(c);
    }

    void Roba(int jugador) {
        Turno(jugador);
        c.eleccion.JugadaPensada = false;
        c.mesa.LadoElegido = JugadaRobo;
        RegistraJugada(c);
        AplicaJugada(c, 1);
    }

    // The seat about to decide, with the knowledge rebuilt for it.
    void Decide(int jugador) { Turno(jugador); }

    int Grado(int jugador, int ficha) const { return c.conocimiento.Atribucion[jugador][ficha]; }
    const RegJugada& Jugada(int j) const { return c.mesa.Jugadas[j]; }
    std::vector<NotaDeduccion> Notas() const {
        std::vector<NotaDeduccion> v;
        const auto& q = c.conocimiento.NotasDeduccion;
        for (std::size_t i = 1; i < q.size() && q[i].JugadaNota != 0; ++i) v.push_back(q[i]);
        return v;
    }

    Contexto c;
};

}  // namespace tarvelo::prueba
