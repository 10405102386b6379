// Test support for the options section: an analysed turn of seat 4 in a pairs
// game played "Directo" (next player 1, partner 2, other opponent 3), the
// program's analysis service behind the router, and a candidate seated by
// hand. A case sets the tables it needs and reads what one code appended.
// No strong suit is picked and the play records carry no pips until a case
// says so.
#pragma once

#include "analysis/analisis.h"
#include "analysis/servicio_analisis.h"
#include "engine/contexto.h"
#include "engine/mesa.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo::prueba {

class Opciones : public ::testing::Test {
public:
    Contexto c;
    AnalisisDelPrograma analisis;
    EstadoEleccion& e = c.eleccion;
    EstadoConocimiento& k = c.conocimiento;
    EstadoMesa& m = c.mesa;

    void SetUp() override {
        c.analisis = &analisis;
        c.partida.ModoJuego = 1;
        c.partida.ControlJugador = {0, 2, 2, 2, 1};
        c.partida.EstadoJugador = {0, 1, 1, 1, 1};
        c.partida.NumJugadores = 4;
        c.partida.SentidoJuego = 1;
        c.partida.PasoSentido = 1;
        c.flujo.Chk_AnaActivar = {1, 1, 1};
        c.flujo.GrabadoraEncendida = false;
        m.JugadorTurno = 4;
        m.JugadorSalida = 1;
        m.NumJugada = 9;
        m.AzarMano = 10;
        m.FichasEnMano = {0, 4, 4, 4, 4};
        k.JugadorSiguiente = 1;
        k.OtroContrario = 3;
        k.ManoActual = 4;
        k.ManoPareja = 4;
        k.ManoContraria = 1;
        e.PalosFuertes = {0, 99, 99};
        // Plays with no pips until a case lays them.
        for (RegJugada& r : m.Jugadas) r.CaraCubre = r.CaraAbre = PintaNinguna;
        Candidata(2, 5, 4);
    }

    // Candidate 1: `tapada` laid on chain end `lado` (which shows it), `abierta`
    // left open, `opuesta` at the other end.
    void Candidata(int tapada, int abierta, int opuesta, int lado = 1) {
        e.OpcionDescrita = 1;
        e.NumOpciones = 1;
        e.TablaOpciones[1] = {0, static_cast<std::int16_t>(tapada), static_cast<std::int16_t>(abierta)};
        e.PintaTapada = static_cast<std::int16_t>(tapada);
        e.PintaAbierta = static_cast<std::int16_t>(abierta);
        e.PintaOpuesta = static_cast<std::int16_t>(opuesta);
        e.EsDoble = tapada == abierta;
        e.EsMixta = !e.EsDoble;
        e.LadoJugada = static_cast<std::int16_t>(lado);
        e.LadoOpuesto = static_cast<std::int16_t>(3 - lado);
        m.Extremos[static_cast<std::size_t>(lado)] = static_cast<std::int16_t>(tapada);
        m.Extremos[static_cast<std::size_t>(3 - lado)] = static_cast<std::int16_t>(opuesta);
    }

    // The hand of a seat, slot by slot, all in hand.
    void Mano(int jugador, const std::vector<std::pair<int, int>>& fichas) {
        auto& mano = m.Manos[static_cast<std::size_t>(jugador)];
        for (auto& casilla : mano) casilla = CasillaMano{};
        int s = 0;
        for (auto [a, b] : fichas) {
            ++s;
            mano[static_cast<std::size_t>(s)] =
                CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), FichaEnMano};
        }
        m.FichasRecibidas[static_cast<std::size_t>(jugador)] = static_cast<std::int16_t>(s);
    }

    // Play record n of the hand (the records before it exist too).
    RegJugada& Jugada(int n, int jugador, int cubre, int abre, int accion = 1) {
        if (m.Jugadas.size() <= static_cast<std::size_t>(n)) m.Jugadas.resize(static_cast<std::size_t>(n) + 1);
        if (m.NumJugada < n) m.NumJugada = static_cast<std::int16_t>(n);
        RegJugada& r = m.Jugadas[static_cast<std::size_t>(n)];
        r.Jugador = static_cast<std::int16_t>(jugador);
        r.CaraCubre = static_cast<std::int16_t>(cubre);
        r.CaraAbre = static_cast<std::int16_t>(abre);
        r.Accion = static_cast<std::int16_t>(accion);
        r.Doble = cubre == abre ? -1 : 0;
        r.Mixta = cubre == abre ? 0 : -1;
        return r;
    }

    void Columna(int columna, int valor) { e.ValoracionOpciones[1][static_cast<std::size_t>(columna)] = static_cast<std::int16_t>(valor); }

    // What the facts settle (the tables the remarks read for who holds what).
    void GradoHechos(int jugador, int a, int b, int grado) {
        k.AtribucionPorHechos[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(NumeroDeFicha(
            static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)))] = static_cast<std::int16_t>(grado);
    }
    void Falta(int jugador, int palo) {
        k.PaloFallaPorHechos[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(palo)] = true;
    }
    // A seat down to tile a/b, which the computer player and the facts know.
    void Ultima(int jugador, int a, int b) {
        k.UltimaFichaConocida[static_cast<std::size_t>(jugador)] =
            NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
        GradoHechos(jugador, a, b, 3);
        m.FichasEnMano[static_cast<std::size_t>(jugador)] = 1;
    }
    // Seat `jugador` holds for certain the last `cuantas` mixed tiles of
    // `palo` out besides the candidate; the others of them are laid.
    void Resto(int jugador, int palo, int cuantas) {
        const int candidata = NumeroDeFicha(e.PintaTapada, e.PintaAbierta);
        int puestas = 5 - cuantas;
        for (int otra = 0; otra <= 6; ++otra) {
            const int t = NumeroDeFicha(static_cast<std::int16_t>(palo), static_cast<std::int16_t>(otra));
            if (otra == palo || t == candidata) continue;
            if (puestas-- > 0) {
                k.FichaJugada[static_cast<std::size_t>(t)] = true;
            } else {
                GradoHechos(jugador, palo, otra, 3);
            }
        }
    }

    // What one code appended after the option header of the candidate.
    std::string Escribe(int codigo, int a1 = 0, int a2 = 0, int a3 = 0) {
        const std::string cabecera = "[" + std::to_string(e.PintaTapada) + "/" + std::to_string(e.PintaAbierta) + "]:";
        e.Tex_Ana = cabecera;
        EscribeAnalisis(c, static_cast<std::int16_t>(codigo), static_cast<std::int16_t>(a1), static_cast<std::int16_t>(a2),
                        static_cast<std::int16_t>(a3), 0);
        return e.Tex_Ana.substr(cabecera.size());
    }
};

// One row of a table of cases: a name, the position, the code with its data,
// and the text it must append (blank of the prologue included).
struct CasoOpcion {
    const char* nombre;
    std::function<void(Opciones&)> prepara;
    int codigo;
    std::vector<int> datos;
    std::string texto;
};

// Runs every case on a fresh position.
inline void CompruebaCasos(Opciones& f, const std::vector<CasoOpcion>& casos) {
    for (const CasoOpcion& caso : casos) {
        f.c.mesa = EstadoMesa{};
        f.c.conocimiento = EstadoConocimiento{};
        f.c.eleccion = EstadoEleccion{};
        f.c.partida = EstadoPartida{};
        f.SetUp();
        caso.prepara(f);
        const auto dato = [&](std::size_t i) { return i < caso.datos.size() ? caso.datos[i] : 0; };
        EXPECT_EQ(f.Escribe(caso.codigo, dato(0), dato(1), dato(2)), caso.texto) << caso.nombre;
    }
}

}  // namespace tarvelo::prueba
