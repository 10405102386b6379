// Test support for the game flow: a stand-in player that lays the first tile
// that fits, and a scripted driver that answers every wait of the deal and of
// the turn loop as a person at the table would.
#pragma once

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// Candidates of the seat in turn: every tile in hand on every end it fits
// (once when both ends show the same pip); the first one is the choice. On the
// opening lead the forced tile of the first hand, else the first tile held.
inline void JugadorSencillo(Contexto& c) {
    auto& m = c.mesa;
    auto& e = c.eleccion;
    const std::int16_t j = m.JugadorTurno;
    e.NumOpciones = 0;
    e.OpcionElegida = 0;
    m.PintaJugada1 = m.PintaJugada2 = PintaNinguna;
    m.LadoElegido = JugadaPase;
    if (j < 1 || j > 4) return;
    if (m.NumJugada == 1) {
        const bool forzada = c.partida.NumMano == 1 && c.partida.PrimeraMano == 1 && c.partida.TurnoSalida != 2 &&
                             m.PintaSalida1 != PintaNinguna;
        for (int i = 1; i <= m.FichasRecibidas[j]; ++i) {
            const auto& f = m.Manos[j][i];
            if (f.Estado != FichaEnMano) continue;
            if (forzada && NumeroDeFicha(f.PintaA, f.PintaB) != NumeroDeFicha(m.PintaSalida1, m.PintaSalida2)) continue;
            ++e.NumOpciones;
            e.TablaOpciones[e.NumOpciones] = {0, f.PintaA, f.PintaB};
            if (e.OpcionElegida == 0) {
                e.OpcionElegida = static_cast<std::int16_t>(i);
                m.PintaJugada1 = f.PintaA;
                m.PintaJugada2 = f.PintaB;
                m.LadoElegido = 1;
            }
        }
        return;
    }
    for (int i = 1; i <= m.FichasRecibidas[j]; ++i) {
        const auto& f = m.Manos[j][i];
        if (f.Estado != FichaEnMano) continue;
        for (int lado = 1; lado <= 2; ++lado) {
            if (lado == 2 && m.Extremos[1] == m.Extremos[2]) break;
            const std::int16_t ext = m.Extremos[lado];
            if (f.PintaA != ext && f.PintaB != ext) continue;
            const std::int16_t abre = f.PintaA == ext ? f.PintaB : f.PintaA;
            if (e.NumOpciones >= MaxOpciones) continue;
            ++e.NumOpciones;
            e.TablaOpciones[e.NumOpciones] = {0, ext, abre};
            if (e.NumOpciones == 1) {
                e.OpcionElegida = 1;
                m.PintaJugada1 = ext;
                m.PintaJugada2 = abre;
                m.LadoElegido = static_cast<std::int16_t>(lado);
            }
        }
    }
    e.JugadaPensada = e.NumOpciones > 1;
}

// How the scripted person answers.
struct Guion {
    bool clicaFichas = false;  // a "Manual" seat in turn clicks its first playable tile instead of Continue
    std::int16_t lado = 1;     // end arrow clicked when a tile fits both
    std::int16_t salidaClicada = -1;  // seat clicked in the leader panel; -1 the first candidate, 0 off the hands
    // Tiles placed in a manual deal, in order, as (seat, tile number); then the pool in order, seat by seat.
    std::vector<std::pair<std::int16_t, std::int16_t>> repartoManual;
    std::size_t siguienteManual = 0;
    // Run at every pass before the answers (a test may act inside a wait).
    std::function<bool(Contexto&)> antes;
    int esperasSinRespuesta = 0;
};

inline void ColocaEnMano(Contexto& c, std::int16_t s, std::int16_t ficha) {
    auto& m = c.mesa;
    const std::int16_t n = ++m.FichasEnMano[s];
    m.Manos[s][n] = CasillaMano{ValorMayorFicha(ficha), ValorMenorFicha(ficha), FichaEnMano};
    m.MontonManual[ficha] = false;
}

inline void ColocaSiguienteManual(Contexto& c, Guion& g) {
    auto& m = c.mesa;
    const int fpj = c.partida.FichasPorJugador;
    while (g.siguienteManual < g.repartoManual.size()) {
        auto [s, ficha] = g.repartoManual[g.siguienteManual++];
        if (m.MontonManual[ficha] && m.FichasEnMano[s] < fpj) {
            ColocaEnMano(c, s, ficha);
            return;
        }
    }
    for (std::int16_t s = 1; s <= 4; ++s) {
        if (c.partida.EstadoJugador[s] != 1 || m.FichasEnMano[s] >= fpj) continue;
        for (std::int16_t t = 1; t <= 28; ++t) {
            if (m.MontonManual[t]) {
                ColocaEnMano(c, s, t);
                return;
            }
        }
    }
}

inline bool ClicaPrimeraJugable(Contexto& c) {
    const auto& m = c.mesa;
    const std::int16_t j = m.JugadorTurno;
    for (std::int16_t i = 1; i <= m.FichasRecibidas[j]; ++i) {
        c.flujo.FichaBajoCursor = i;
        if (m.Manos[j][i].Estado == FichaEnMano && EsFichaJugable(c)) {
            c.flujo.FichaClicada = i;
            OcultaBotonContinuar(c);
            c.flujo.JugadaPedida = true;
            return true;
        }
    }
    return false;
}

inline void Responde(Contexto& c, Guion& g) {
    auto& f = c.flujo;
    if (g.antes && g.antes(c)) return;
    if (f.EsperandoLado) {
        c.mesa.LadoElegido = g.lado;
        f.EsperandoLado = false;
    } else if (f.EligiendoSalida) {
        std::int16_t s = g.salidaClicada;
        if (s < 0) {
            s = 0;
            for (std::int16_t k = 1; k <= 4 && s == 0; ++k)
                if (c.mesa.CandidatoSalida[k] && c.partida.EstadoJugador[k] == 1) s = k;
        }
        f.ManoBajoCursor = s;
        f.EligiendoSalida = false;
    } else if (f.RepartoManual) {
        ColocaSiguienteManual(c, g);
    } else if (f.EligiendoFicha) {
        for (std::int16_t j = 1; j <= 49; ++j) {
            if (c.mesa.CeldasBarajado[j] != 0) {
                f.ClicX = static_cast<std::int16_t>(100 + 57 * ((j - 1) % 7) + 5);
                f.ClicY = static_cast<std::int16_t>(100 + 57 * ((j - 1) / 7) + 5);
                break;
            }
        }
    } else if (f.EsperandoContinuar) {
        const bool manual = c.partida.ControlJugador[c.mesa.JugadorTurno] == 1;
        if (g.clicaFichas && manual && !c.mesa.ManoTerminada && !f.GrabadoraEncendida && ClicaPrimeraJugable(c)) return;
        if (f.GrabadoraEncendida) return;
        f.EsperandoContinuar = false;
        f.EsperandoRed = false;
        if (!c.partida.PausaEntreJugadas) OcultaBotonContinuar(c);
    } else if (f.EsperandoRed) {
        if (++g.esperasSinRespuesta > 100000) throw std::runtime_error("a network wait got no message");
    }
}

// A data folder of its own for one test, removed at the end.
struct CarpetaDatos {
    std::filesystem::path ruta;
    CarpetaDatos() {
        static std::atomic<int> n{0};
        ruta = std::filesystem::temp_directory_path() /
               ("tarvelo-flujo-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(ruta);
    }
    ~CarpetaDatos() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
    std::string Texto() const { return ruta.string() + "/"; }
    bool Existe(const std::string& codigo) const { return std::filesystem::exists(ruta / (codigo + ".ddt")); }
};

// Installs the stand-in player and the driver on a fresh context.
inline void PreparaMesa(Contexto& c, Guion& g, const CarpetaDatos& carpeta) {
    c.headless->AlElegirJugada = JugadorSencillo;
    c.headless->CadaEvento = [&g](Contexto& cc) {
        // Time passes while events run: the reseeding at every shuffle then deals new hands.
        if (auto* reloj = dynamic_cast<RelojFijo*>(cc.reloj.get())) reloj->AvanzaMilisegundos(37);
        Responde(cc, g);
    };
    c.ajustes.RutaDatos = carpeta.Texto();
}

// Every seat a computer; `activos` seats from seat 4 backwards stay seated.
inline void PonJugadores(Contexto& c, int modo, int activos) {
    auto& p = c.partida;
    p.ModoJuego = static_cast<std::int16_t>(modo);
    for (int s = 1; s <= 4; ++s) {
        p.EstadoJugador[s] = s > 4 - activos ? 1 : 2;
        p.ControlJugador[s] = 2;
    }
    CalculaValoresDerivados(c);
}

// Puts the given slots (pip a, pip b, state) in a seat's hand; those in state 0
// are the tiles still held.
inline void PonMano(Contexto& c, int s, const std::vector<std::array<std::int16_t, 3>>& fichas) {
    auto& m = c.mesa;
    int enMano = 0;
    for (std::size_t i = 0; i < fichas.size(); ++i) {
        m.Manos[s][i + 1] = CasillaMano{fichas[i][0], fichas[i][1], fichas[i][2]};
        enMano += fichas[i][2] == 0;
    }
    m.FichasRecibidas[s] = static_cast<std::int16_t>(fichas.size());
    m.FichasEnMano[s] = static_cast<std::int16_t>(enMano);
}

// On the administrator: seats 3 and 4 seated; seat 4 has led 6-5 (end 1
// shows 5, end 2 shows 6); seat 3, played from the computer of socket 3, is
// next and holds 5-2 and 6-1.
inline void PreparaEsperaJugadaRed(Contexto& c) {
    PonJugadores(c, 2, 2);
    auto& p = c.partida;
    auto& m = c.mesa;
    auto& f = c.flujo;
    f.JuegoEnRed = true;
    f.RolRed = 1;
    f.PuestoRed = 4;
    p.ControlJugador[3] = 3;
    p.ControlJugador[4] = 1;
    p.NombreJugador[3] = "Remoto";
    p.PartidaEnJuego = true;
    p.NumMano = 1;
    p.CodigoPartida = "202601151030";
    m.ManoEnJuego = true;
    PonMano(c, 4, {{6, 5, 1}, {2, 0, 0}, {1, 0, 0}});
    PonMano(c, 3, {{5, 2, 0}, {6, 1, 0}});
    m.FichasMonton = 0;
    m.Extremos = {0, 5, 6};
    m.FichasRama = {0, 1, 0};
    m.Jugadas.assign(11, RegJugada{});
    m.Jugadas[1].Jugador = 4;
    m.Jugadas[1].CaraCubre = 6;
    m.Jugadas[1].CaraAbre = 5;
    m.Jugadas[1].Accion = 1;
    m.JugadorSalida = 4;
    m.JugadorTurno = 4;
    m.NumJugada = 1;
    c.headless->ClientesConectados = {false, true, true, true};
}

// For the wait above: once seat 4's turn comes the game stops there. True when
// it did.
inline bool ParaEnElTurnoDe4(Contexto& c) {
    if (!c.flujo.EsperandoContinuar || c.mesa.JugadorTurno != 4) return false;
    c.partida.PartidaEnJuego = false;
    OcultaBotonContinuar(c);
    return true;
}

}  // namespace tarvelo::prueba
