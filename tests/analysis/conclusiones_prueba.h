// Test support of the conclusions: an analysed turn seated by hand (seat 4
// "Manual" in a pairs game, its candidates and their rows of the evaluation
// matrix set by each test) with the real writers behind the router, and the
// text a run of codes leaves after the section header.
#pragma once

#include "analysis/analisis.h"
#include "analysis/servicio_analisis.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "engine/texto1252.h"

#include <gtest/gtest.h>

#include <functional>

#include <initializer_list>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// One code sent to the conclusions, with its option and place.
struct Codigo {
    Codigo(int c, int x1 = 0, int x2 = 0) : codigo(c), a1(x1), a2(x2) {}
    int codigo, a1, a2;
};

// The real writers, with every conclusions code also recorded by the headless
// services (name, code and data), as the router hands it over.
class AnalisisGrabado : public AnalisisDelPrograma {
public:
    explicit AnalisisGrabado(ServiciosHeadless& h) : h_(h) {}
    void EscribeConclusiones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2) override {
        h_.EscribeConclusiones(c, codigo, dato1, dato2);
        AnalisisDelPrograma::EscribeConclusiones(c, codigo, dato1, dato2);
    }

private:
    ServiciosHeadless& h_;
};

// Seat 4 ("Olga") in turn at the sixth play with four tiles: 3/6, 5/2, 6/6 and
// 6/1; chain ends 3 and 5; partner seat 2 ("Marta"), next seat 1 ("Luis"),
// the other opponent seat 3 ("Nico"). Two candidates: 3/6 (recommended) and
// 5/2, with empty matrix rows. Points scored in units, a game to 200.
struct TurnoAnalizado {
    Contexto c;
    AnalisisGrabado programa{*c.headless};

    TurnoAnalizado() {
        c.analisis = &programa;
        c.partida.ModoJuego = 1;
        c.partida.ControlJugador = {0, 2, 2, 2, 1};
        c.partida.NombreJugador = {"", "Luis", "Marta", "Nico", "Olga"};
        c.partida.SistemaAnotacion = 2;  // points are pips
        c.partida.LimitePartida = 200;
        c.partida.SentidoJuego = 1;  // "Directo": seat 1 plays after seat 4
        c.partida.PasoSentido = 1;
        c.flujo.Chk_AnaActivar = {1, 1, 1};
        EstadoMesa& m = c.mesa;
        m.JugadorTurno = 4;
        m.JugadorSalida = 1;
        m.NumJugada = 6;
        m.FichasEnMano = {0, 4, 4, 4, 4};
        m.Extremos = {0, 3, 5};
        m.AzarMano = 0;
        Mano(4, {{3, 6}, {5, 2}, {6, 6}, {6, 1}});
        EstadoConocimiento& k = c.conocimiento;
        k.FichasDePalo[4] = {0, 1, 1, 1, 0, 1, 3};
        k.JugadorSiguiente = 1;
        k.OtroContrario = 3;
        k.ManoActual = 1;
        k.ManoPareja = 2;
        k.ManoContraria = 1;
        Opciones({{3, 6}, {5, 2}});
        c.eleccion.OpcionElegida = 1;
    }

    void Mano(int jugador, std::initializer_list<std::pair<int, int>> fichas) {
        int s = 0;
        for (auto& casilla : c.mesa.Manos[jugador]) casilla = CasillaMano{};
        for (auto [a, b] : fichas)
            c.mesa.Manos[jugador][++s] = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), FichaEnMano};
        c.mesa.FichasRecibidas[jugador] = static_cast<std::int16_t>(s);
    }

    // The candidates (covered pip, open pip) from 1, their rows cleared.
    void Opciones(std::initializer_list<std::pair<int, int>> opciones) {
        int i = 0;
        for (auto& fila : c.eleccion.ValoracionOpciones) fila = {};
        for (auto [a, b] : opciones) {
            ++i;
            c.eleccion.TablaOpciones[i] = {0, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
        }
        c.eleccion.NumOpciones = static_cast<std::int16_t>(i);
    }

    // What the facts settle: a tile held for certain; a seat down to one tile
    // that the computer player and the facts know.
    void Tiene(int jugador, int a, int b) {
        c.conocimiento.AtribucionPorHechos[jugador][NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b))] = 3;
    }
    void Ultima(int jugador, int a, int b) {
        c.conocimiento.UltimaFichaConocida[jugador] = NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
        Tiene(jugador, a, b);
        c.mesa.FichasEnMano[jugador] = 1;
    }

    // Column of the recommended option's row; of option i's row.
    std::int16_t& V(int columna) { return c.eleccion.ValoracionOpciones[c.eleccion.OpcionElegida][columna]; }
    std::int16_t& V(int i, int columna) { return c.eleccion.ValoracionOpciones[i][columna]; }

    // Code 500 and then these codes through the router; the text after the header.
    std::string Conclusiones(std::initializer_list<Codigo> codigos) {
        EscribeAnalisis(c, 500);
        c.eleccion.NumFrasesConclusion = 0;
        for (const Codigo& k : codigos)
            EscribeAnalisis(c, static_cast<std::int16_t>(k.codigo), static_cast<std::int16_t>(k.a1),
                            static_cast<std::int16_t>(k.a2));
        return TrasCabecera();
    }

    std::string TrasCabecera() const {
        const std::string& t = c.eleccion.Tex_Ana;
        return t.substr(ByteDeCaracter(t, c.eleccion.PosTextoConclusiones));
    }

    // The conclusions codes recorded, as "code" or "code a1 a2" when data were sent.
    std::vector<std::string> Enviados() const {
        std::vector<std::string> v;
        for (const auto& l : c.headless->De("EscribeConclusiones")) {
            std::string s = l.argumentos[0];
            if (l.argumentos[1] != "0" || l.argumentos[2] != "0") s += " " + l.argumentos[1] + " " + l.argumentos[2];
            v.push_back(s);
        }
        return v;
    }
};

// One text case: the turn as a test prepares it, the codes sent after 500 and
// the text they leave after the header, written by hand.
struct CasoTexto {
    const char* nombre;
    int azar;
    std::function<void(TurnoAnalizado&)> prepara;
    std::vector<Codigo> codigos;
    std::string esperado;
};

inline void CompruebaTextos(const std::vector<CasoTexto>& casos) {
    for (const CasoTexto& k : casos) {
        TurnoAnalizado t;
        t.c.mesa.AzarMano = static_cast<std::int16_t>(k.azar);
        if (k.prepara) k.prepara(t);
        EscribeAnalisis(t.c, 500);
        t.c.eleccion.NumFrasesConclusion = 0;
        for (const Codigo& x : k.codigos)
            EscribeAnalisis(t.c, static_cast<std::int16_t>(x.codigo), static_cast<std::int16_t>(x.a1),
                            static_cast<std::int16_t>(x.a2));
        EXPECT_EQ(t.TrasCabecera(), k.esperado) << k.nombre;
        EXPECT_FALSE(t.c.flujo.MinusculaSiguiente) << k.nombre;
    }
}

// The wordings of one code by bands: the highest value of each band and a
// piece of its wording. Every value 0..99 of the hand's random number (or
// every pip 0..6, set by `pinta`) must give its band's wording.
struct CasoBandas {
    std::vector<Codigo> codigos;
    std::vector<std::pair<int, std::string>> bandas;
    std::function<void(TurnoAnalizado&)> prepara = nullptr;
    std::function<void(TurnoAnalizado&, int)> pinta = nullptr;
};

inline void CompruebaBandas(const std::vector<CasoBandas>& casos) {
    for (const CasoBandas& k : casos) {
        const int hasta = k.pinta ? 6 : 99;
        for (int v = 0; v <= hasta; ++v) {
            TurnoAnalizado t;
            if (k.prepara) k.prepara(t);
            if (k.pinta) {
                k.pinta(t, v);
            } else {
                t.c.mesa.AzarMano = static_cast<std::int16_t>(v);
            }
            EscribeAnalisis(t.c, 500);
            t.c.eleccion.NumFrasesConclusion = 0;
            for (const Codigo& x : k.codigos)
                EscribeAnalisis(t.c, static_cast<std::int16_t>(x.codigo), static_cast<std::int16_t>(x.a1),
                                static_cast<std::int16_t>(x.a2));
            std::string trozo;
            for (const auto& [tope, texto] : k.bandas) {
                if (v <= tope) {
                    trozo = texto;
                    break;
                }
            }
            EXPECT_NE(t.TrasCabecera().find(trozo), std::string::npos)
                << "code " << k.codigos.back().codigo << " value " << v << ": " << t.TrasCabecera();
        }
    }
}

// Number of tile a/b.
inline int T(int a, int b) { return NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }

// The recommended option becomes (tapada, abierta); 5/2 the other candidate.
inline void Ficha(TurnoAnalizado& t, int tapada, int abierta) { t.Opciones({{tapada, abierta}, {5, 2}}); }

}  // namespace tarvelo::prueba
