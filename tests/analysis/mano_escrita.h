// Test support for the history of the hand: a hand written play by play
// ("6/4" a lead, "1:4/2" a tile on end 1 covering 4 and opening 2, "P" a pass,
// "R:3/1" a draw), the seats taking turns from seat 1, with the chain ends of
// every record kept as the table would keep them.
#pragma once

#include "analysis/analisis.h"
#include "analysis/servicio_analisis.h"
#include "engine/contexto.h"
#include "engine/mesa.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::prueba {

struct ManoEscrita {
    Contexto c;
    AnalisisDelPrograma analisis;
    std::int16_t siguiente = 1;  // seat of the next play written

    ManoEscrita() {
        c.partida.ModoJuego = 1;
        c.partida.NombreJugador = {"", "Ana", "Bruno", "Carmen", "David"};
        c.partida.ControlJugador = {0, 2, 2, 2, 1};
        c.partida.NumMano = 2;
        c.mesa.JugadorTurno = 4;
        c.mesa.JugadorSalida = 1;
        c.mesa.FichasEnMano = {0, 5, 5, 5, 5};
        c.mesa.FichasRecibidas = {0, 7, 7, 7, 7};
        c.mesa.NumJugada = 1;
        c.mesa.AzarMano = 0;
        c.flujo.Chk_AnaActivar = {1, 1, 1};
    }

    // Writes the next play; returns its record for the facts a test sets.
    RegJugada& Juega(std::string_view jugada, bool pensada = true) {
        auto& m = c.mesa;
        const std::size_t n = static_cast<std::size_t>(m.NumJugada);
        if (m.Jugadas.size() <= n + 1) m.Jugadas.resize(n + 11);
        RegJugada& r = m.Jugadas[n];
        r = RegJugada{};
        r.Jugador = siguiente;
        r.FuePensada = pensada ? -1 : 0;
        r.ExtremosPrevios = {0, m.Extremos[1], m.Extremos[2]};
        if (jugada == "P") {
            r.Accion = JugadaPase;
            r.CaraCubre = r.CaraAbre = PintaNinguna;
        } else if (jugada.substr(0, 2) == "R:") {
            r.Accion = JugadaRobo;
            r.CaraCubre = Pinta(jugada[2]);
            r.CaraAbre = Pinta(jugada[4]);
            ++m.FichasRecibidas[static_cast<std::size_t>(siguiente)];
            ++m.FichasEnMano[static_cast<std::size_t>(siguiente)];
        } else {
            const bool salida = jugada.size() == 3;
            r.Accion = salida ? JugadaExtremo1 : static_cast<std::int16_t>(jugada[0] - '0');
            r.CaraCubre = Pinta(jugada[salida ? 0 : 2]);
            r.CaraAbre = Pinta(jugada[salida ? 2 : 4]);
            if (salida) {
                r.ExtremosPrevios = {0, PintaNinguna, PintaNinguna};
                m.Extremos = {0, r.CaraAbre, r.CaraCubre};
            } else {
                r.OtroExtremo = m.Extremos[static_cast<std::size_t>(3 - r.Accion)];
                m.Extremos[static_cast<std::size_t>(r.Accion)] = r.CaraAbre;
            }
            r.Doble = r.CaraCubre == r.CaraAbre ? -1 : 0;
            r.Mixta = r.CaraCubre == r.CaraAbre ? 0 : -1;
            --m.FichasEnMano[static_cast<std::size_t>(siguiente)];
        }
        if (jugada.substr(0, 2) != "R:") siguiente = static_cast<std::int16_t>(siguiente % 4 + 1);
        ++m.NumJugada;
        return r;
    }

    void Juegan(std::initializer_list<const char*> jugadas) {
        for (const char* j : jugadas) Juega(j);
    }

    // The text the writer gives for play k and these codes (code 1 first),
    // without the heading line of the play.
    std::string Cuenta(int k, const std::vector<int>& codigos, std::int16_t dato1 = 0, std::int16_t dato2 = 0) {
        c.eleccion.Tex_Ana.clear();
        c.conocimiento.JugadaActual = static_cast<std::int16_t>(k);
        std::int16_t uno = 0, dos = 0;
        analisis.EscribeAntecedentes(c, 1, uno, dos);
        const std::size_t cabecera = c.eleccion.Tex_Ana.size();
        c.eleccion.NumFrasesJugada = 0;
        c.eleccion.DeduccionEscrita = false;
        for (int codigo : codigos) {
            std::int16_t a = dato1, b = dato2;
            analisis.EscribeAntecedentes(c, static_cast<std::int16_t>(codigo), a, b);
        }
        return c.eleccion.Tex_Ana.substr(cabecera);
    }

private:
    static std::int16_t Pinta(char p) {
        if (p < '0' || p > '6') throw std::invalid_argument("pip");
        return static_cast<std::int16_t>(p - '0');
    }
};

}  // namespace tarvelo::prueba
