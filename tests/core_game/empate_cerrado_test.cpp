// Hands that block in a tie on a double laid after the last mixed tile, under
// the tie rules that give a tie to the closer's side or to the seat after the
// leader or the closer: what the look-ahead foresees for the seat in turn (its
// chances and the winner the conclusions name) against what the end of the
// hand then gives, option by option, each option and its one continuation
// played and closed by the engine. Then seeded individual games under the
// last two rules, every foreseen hand against its end.
#include <gtest/gtest.h>

#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/final_mano.h"
#include "engine/flujo_apoyo.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using FichaEmpate = std::pair<int, int>;

// A tile laid: the pip covered against end `lado` and the pip left open.
struct PuestaEmpate {
    int jugador, cubre, abre, lado;
};

struct CasoEmpate {
    const char* nombre;
    int modo;
    std::vector<int> activos;
    std::vector<std::vector<FichaEmpate>> manos;  // seats 1..4, as dealt
    std::vector<FichaEmpate> monton;              // tiles that may not be drawn
    int salida;
    std::vector<PuestaEmpate> mesa;  // the plays made
    int turno;
    std::int16_t tantos;   // "Por decenas" 1, units 2
    int azar;              // the wording's band
    FichaEmpate ultimaDeBruno;   // known to the seat in turn, {-1, -1} none
    int cerro;             // the game's closer
    const char* falso;     // what the conclusions said before the look-ahead settled the tie as the hand's end
    int regla = 3;         // "Ganador si hay empate"
};

// The table of a case, the seat in turn about to choose.
struct MesaEmpate {
    Contexto c;
    prueba::Guion g;
    prueba::CarpetaDatos carpeta;
    AnalisisDelPrograma analisis;

    explicit MesaEmpate(const CasoEmpate& k) {
        prueba::PreparaMesa(c, g, carpeta);
        auto& p = c.partida;
        auto& m = c.mesa;
        p.ModoJuego = static_cast<std::int16_t>(k.modo);
        for (int s = 1; s <= 4; ++s) {
            p.EstadoJugador[s] = 2;
            p.ControlJugador[s] = 2;
            p.NivelJugador[s] = 100;
            p.CaracterJugador[s] = 2;
        }
        for (int s : k.activos) p.EstadoJugador[s] = 1;
        p.SentidoJuego = 1;
        CalculaValoresDerivados(c);
        p.NombreJugador = {"", "Ana", "Bruno", "Carmen", "David"};
        p.GanadorSiEmpate = static_cast<std::int16_t>(k.regla);
        p.SistemaAnotacion = k.tantos;
        p.PuntosQueSeSuman = 1;
        p.ModalidadTutorial = true;
        p.PartidaEnJuego = true;
        p.NumMano = 1;
        p.CodigoPartida = "202612140930";
        c.flujo.Chk_AnaActivar = {1, 1, 1};
        c.ajustes.IndicadorPensada = false;
        for (int s = 1; s <= 4; ++s) {
            const auto& mano = k.manos[static_cast<std::size_t>(s - 1)];
            for (std::size_t i = 0; i < mano.size(); ++i)
                m.Manos[s][i + 1] = {static_cast<std::int16_t>(mano[i].first), static_cast<std::int16_t>(mano[i].second),
                                     FichaEnMano};
            m.FichasRecibidas[s] = m.FichasEnMano[s] = static_cast<std::int16_t>(mano.size());
        }
        const int n = static_cast<int>(k.monton.size());
        for (int i = 0; i < n; ++i)
            m.Monton[n - i] = {static_cast<std::int16_t>(k.monton[i].first), static_cast<std::int16_t>(k.monton[i].second)};
        m.FichasMonton = static_cast<std::int16_t>(n);
        p.RemanentesMonton = static_cast<std::int16_t>(n);
        m.JugadorSalida = static_cast<std::int16_t>(k.salida);
        m.NumJugada = 0;
        m.ManoEnJuego = true;
        m.AzarMano = static_cast<std::int16_t>(k.azar);
        for (const PuestaEmpate& j : k.mesa) Juega(j.jugador, j.cubre, j.abre, j.lado);
        m.JugadorTurno = static_cast<std::int16_t>(k.turno);
        ++m.NumJugada;
    }

    // Seat j lays pip `cubre` against end `lado` and leaves `abre` open.
    void Juega(int j, int cubre, int abre, int lado) {
        c.mesa.JugadorTurno = static_cast<std::int16_t>(j);
        ++c.mesa.NumJugada;
        Pone(cubre, abre, lado);
    }

    void Pone(int cubre, int abre, int lado) {
        c.eleccion.OpcionElegida = 0;
        c.mesa.PintaJugada1 = static_cast<std::int16_t>(cubre);
        c.mesa.PintaJugada2 = static_cast<std::int16_t>(abre);
        c.mesa.LadoElegido = static_cast<std::int16_t>(lado);
        EjecutaJugada(c);
    }

    // The seat in turn chooses on what the plays tell him, knowing Bruno's
    // last tile where the case says so; the criteria have no say.
    void Elige(const CasoEmpate& k) {
        AtribuyeFichas(c);
        if (k.ultimaDeBruno.first >= 0)
            c.conocimiento.UltimaFichaConocida[2] = NumeroDeFicha(static_cast<std::int16_t>(k.ultimaDeBruno.first),
                                                                  static_cast<std::int16_t>(k.ultimaDeBruno.second));
        c.analisis = &analisis;
        ListaOpciones(c);
        ConcluyeEleccion(c);
        c.analisis = nullptr;
    }

    // The seat in turn covers `cubre` leaving `abre` open, then every seat in
    // turn lays the tile that fits (each case leaves one) or passes, to the
    // end of the hand, which the engine closes.
    void JuegaHastaElFinal(int cubre, int abre) {
        auto& m = c.mesa;
        Pone(cubre, abre, cubre == m.Extremos[1] ? 1 : 2);
        while (!EsFinDeMano(c)) {
            AvanzaTurno(c);
            const int j = m.JugadorTurno;
            cubre = abre = PintaNinguna;
            int lado = JugadaPase;
            for (int s = 1; s <= m.FichasRecibidas[j] && lado == JugadaPase; ++s) {
                const CasillaMano& f = m.Manos[j][s];
                if (f.Estado != FichaEnMano) continue;
                for (int e = 1; e <= 2 && lado == JugadaPase; ++e) {
                    if (f.PintaA != m.Extremos[e] && f.PintaB != m.Extremos[e]) continue;
                    cubre = m.Extremos[e];
                    abre = f.PintaA == cubre ? f.PintaB : f.PintaA;
                    lado = e;
                }
            }
            Pone(cubre, abre, lado);
        }
        ASSERT_TRUE(CierraMano(c));
    }

    // The side that won: a pair in a pairs game, else a seat.
    int Ganador() const {
        return c.partida.ModoJuego == 1 ? c.mesa.ParejaGanadoraMano : c.mesa.JugadorGanadorMano;
    }
    int Lado(int s) const { return c.partida.ModoJuego == 1 ? ParejaJugador[static_cast<std::size_t>(s)] : s; }
};

void PrintTo(const CasoEmpate& k, std::ostream* os) { *os << k.nombre; }

class EmpateCerrado : public ::testing::TestWithParam<CasoEmpate> {};

TEST_P(EmpateCerrado, TheLookAheadForeseesWhatTheEndOfTheHandGives) {
    const CasoEmpate& k = GetParam();
    MesaEmpate eleccion(k);
    eleccion.Elige(k);
    const EstadoEleccion& e = eleccion.c.eleccion;
    const std::string& texto = e.Tex_Ana;
    ASSERT_NE(texto.find("CONCLUSIONES"), std::string::npos) << texto;
    ASSERT_EQ(e.NumOpciones, 2);
    ASSERT_NE(e.MejorPorSimulacion, 0);  // the look-ahead ran
    const auto& fila = e.ValoracionOpciones[static_cast<std::size_t>(e.OpcionElegida)];
    const int previsto = fila[231] != 0 ? fila[231] : fila[232];
    EXPECT_EQ(texto.find(k.falso), std::string::npos) << texto;
    for (int i = 1; i <= e.NumOpciones; ++i) {
        MesaEmpate partida(k);
        const auto& o = e.TablaOpciones[static_cast<std::size_t>(i)];
        partida.JuegaHastaElFinal(o[1], o[2]);
        SCOPED_TRACE("option " + std::to_string(i));
        EXPECT_EQ(JugadorCierre(partida.c), k.cerro);
        const int ganador = partida.Ganador();
        const bool gana = ganador == partida.Lado(k.turno);
        EXPECT_FLOAT_EQ(e.ProbGanar[i], gana ? 100 : 0);
        EXPECT_FLOAT_EQ(e.ProbPerder[i], gana ? 0 : 100);
        if (previsto != 0) {
            EXPECT_EQ(partida.Lado(previsto), ganador) << texto;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EmpateCerrado,
    ::testing::Values(
        // Two seats, the stock out of play. Carmen laid the 0/5 last, leaving
        // 5|6; David lays his 5/5 and 6/6 in either order and nobody can play:
        // 3 pips each, and Carmen closed.
        CasoEmpate{"individual", 2, {3, 4},
                   {{}, {}, {{3, 4}, {3, 6}, {2, 4}, {4, 6}, {0, 5}, {0, 1}, {0, 2}},
                    {{4, 5}, {2, 5}, {4, 4}, {0, 6}, {5, 5}, {6, 6}, {1, 2}}},
                   {{0, 0}, {0, 3}, {0, 4}, {1, 1}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 6}, {3, 3},
                    {3, 5}, {5, 6}},
                   3,
                   {{3, 3, 4, 1}, {4, 4, 5, 2}, {3, 3, 6, 1}, {4, 5, 2, 2}, {3, 2, 4, 2}, {4, 4, 4, 2},
                    {3, 4, 6, 2}, {4, 6, 0, 1}, {3, 0, 5, 1}},
                   4, 2, 99, {-1, -1}, 3, "Vas a ganar la mano"},
        // The same hand under the rules that give the tie to the seat after
        // the leader (4) or after the closer (5): Carmen led and closed, so
        // David scores it either way.
        CasoEmpate{"individual_tras_salida", 2, {3, 4},
                   {{}, {}, {{3, 4}, {3, 6}, {2, 4}, {4, 6}, {0, 5}, {0, 1}, {0, 2}},
                    {{4, 5}, {2, 5}, {4, 4}, {0, 6}, {5, 5}, {6, 6}, {1, 2}}},
                   {{0, 0}, {0, 3}, {0, 4}, {1, 1}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 6}, {3, 3},
                    {3, 5}, {5, 6}},
                   3,
                   {{3, 3, 4, 1}, {4, 4, 5, 2}, {3, 3, 6, 1}, {4, 5, 2, 2}, {3, 2, 4, 2}, {4, 4, 4, 2},
                    {3, 4, 6, 2}, {4, 6, 0, 1}, {3, 0, 5, 1}},
                   4, 2, 99, {-1, -1}, 3, "relativamente intrascendentes", 4},
        CasoEmpate{"individual_tras_cierre", 2, {3, 4},
                   {{}, {}, {{3, 4}, {3, 6}, {2, 4}, {4, 6}, {0, 5}, {0, 1}, {0, 2}},
                    {{4, 5}, {2, 5}, {4, 4}, {0, 6}, {5, 5}, {6, 6}, {1, 2}}},
                   {{0, 0}, {0, 3}, {0, 4}, {1, 1}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 6}, {3, 3},
                    {3, 5}, {5, 6}},
                   3,
                   {{3, 3, 4, 1}, {4, 4, 5, 2}, {3, 3, 6, 1}, {4, 5, 2, 2}, {3, 2, 4, 2}, {4, 4, 4, 2},
                    {3, 4, 6, 2}, {4, 6, 0, 1}, {3, 0, 5, 1}},
                   4, 2, 99, {-1, -1}, 3, "relativamente intrascendentes", 5},
        // Bruno led the 2/2 and laid the 6/4 last, leaving 3|4; only Ana and
        // he have laid. Ana lays the 3/4 either way round. On 3|3 Bruno and
        // Carmen pass, David lays 3/3 and the hand blocks 44-44, closed by Ana;
        // on 4|4 David lays 4/4 and his pair holds 42 against 44. 9 points
        // either way, in tens. Bruno's last tile, the 1/2, is known.
        CasoEmpate{"parejas", 1, {1, 2, 3, 4},
                   {{{2, 3}, {1, 3}, {1, 4}, {0, 4}, {0, 3}, {1, 1}, {3, 4}},
                    {{2, 2}, {2, 4}, {4, 5}, {3, 5}, {3, 6}, {4, 6}, {1, 2}},
                    {{0, 0}, {0, 5}, {0, 6}, {1, 5}, {1, 6}, {2, 5}, {5, 6}},
                    {{3, 3}, {4, 4}, {6, 6}, {5, 5}, {2, 6}, {0, 2}, {0, 1}}},
                   {},
                   2,
                   {{2, 2, 2, 1}, {1, 2, 3, 1}, {2, 2, 4, 2}, {1, 3, 1, 1}, {2, 4, 5, 2}, {1, 1, 4, 1},
                    {2, 5, 3, 2}, {1, 4, 0, 1}, {2, 3, 6, 2}, {1, 0, 3, 1}, {2, 6, 4, 2}},
                   1, 1, 0, {1, 2}, 1, "va a ganarla la pareja contraria"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- Seeded games ----

// The real computer player, keeping what the look-ahead foresaw for the tile
// each seat chose: by (hand, play), the seat and whether every counted
// continuation after that tile wins (1) or loses (-1) the hand for him.
class JugadorConPromesas final : public ServicioJugador {
public:
    struct Promesa {
        int jugador = 0;
        int resultado = 0;
    };
    std::map<std::pair<int, int>, Promesa> promesas;

    void EligeJugada(Contexto& c) override {
        real_.EligeJugada(c);
        const EstadoEleccion& e = c.eleccion;
        // Only a turn the look-ahead ran for (never one with a single tile) foresees anything.
        const int turno = c.mesa.JugadorTurno;
        if (e.MejorPorSimulacion == 0 || e.NumSimulaciones == 0) return;
        const int r = e.OpcionElegida;
        const int resultado = e.ProbGanar[r] == 100 ? 1 : e.ProbPerder[r] == 100 ? -1 : 0;
        const std::pair<int, int> clave{c.partida.NumMano, c.mesa.NumJugada};
        if (resultado == 0) promesas.erase(clave);
        else promesas[clave] = {turno, resultado};
    }
    void AtribuyeFichas(Contexto& c) override { real_.AtribuyeFichas(c); }

private:
    JugadorComputadora real_;
};

// One seeded individual game at level 100 under tie rule `regla`: the
// promises of the look-ahead checked at the end of every hand.
struct PromesasDePartida {
    int cumplidas = 0;
    int empatadas = 0;  // kept on hands that blocked in a tie
    std::vector<std::string> fallos;

    void Juega(int regla, int activos, std::uint64_t semilla) {
        Contexto c;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        JugadorConPromesas jugador;
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        prueba::PonJugadores(c, 2, activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.partida.GanadorSiEmpate = static_cast<std::int16_t>(regla);
        c.headless->RespuestaPorDefecto = false;
        bool empate = false;
        c.headless->AlMostrarMensaje = [&](Contexto& cc, const std::string& titulo, const std::string& texto) {
            if (titulo == "C i e r r e") empate = texto.find("EMPATE") != std::string::npos;
            if (titulo != "Final de este juego") return;
            const int mano = cc.partida.NumMano;
            const int ganador = cc.mesa.JugadorGanadorMano;
            for (const auto& [clave, p] : jugador.promesas) {
                if (clave.first != mano) continue;
                if ((p.jugador == ganador) == (p.resultado == 1)) {
                    ++cumplidas;
                    empatadas += empate;
                    continue;
                }
                fallos.push_back("rule " + std::to_string(regla) + ", " + std::to_string(activos) + " seats, seed " +
                                 std::to_string(semilla) + ", hand " + std::to_string(mano) + ", play " +
                                 std::to_string(clave.second) + ": seat " + std::to_string(p.jugador) +
                                 " was foreseen to " + (p.resultado == 1 ? "win" : "lose") + ", seat " +
                                 std::to_string(ganador) + " won" + (empate ? " a tie" : ""));
            }
            empate = false;
        };
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(semilla);
        ComienzaPartida(c);
        EXPECT_FALSE(c.partida.PartidaEnJuego);
    }
};

// Individual games of two to four seats under the tie rules that give a tied
// blocked hand to the seat after the leader (4) or after the closer (5): every
// hand the look-ahead foresaw as won or lost whatever followed the tile
// played ends so, the tied blocked hands included. The games are seeds where
// a tie blocked a foreseen hand, most of them where the lowest tied seat is
// not the one the rule names. With TARVELO_EMPATE_PARTIDAS set in a run by
// hand, that many seeds of each table from 1001 x 104729 on instead, and the
// seeds of foreseen ties are printed.
TEST(EmpateCerradoPartidas, TheLookAheadsWinnerIsTheEndOfTheHands) {
    struct Partida {
        int regla, activos;
        std::uint64_t semilla;
    };
    std::vector<Partida> partidas{{4, 2, 104938458}, {4, 3, 106718851}, {4, 3, 107347225}, {4, 4, 105985748},
                                  {5, 2, 104729},    {5, 2, 418916},    {5, 2, 106404664}, {5, 3, 106718851},
                                  {5, 3, 107242496}, {5, 4, 105985748}};
    const char* amplio = std::getenv("TARVELO_EMPATE_PARTIDAS");
    if (amplio != nullptr) {
        partidas.clear();
        for (const int regla : {4, 5})
            for (const int activos : {2, 3, 4})
                for (std::uint64_t k = 1001; k < 1001 + std::strtoull(amplio, nullptr, 10); ++k)
                    partidas.push_back({regla, activos, k * 104729});
    }
    PromesasDePartida todas;
    for (const Partida& p : partidas) {
        PromesasDePartida una;
        una.Juega(p.regla, p.activos, p.semilla);
        if (amplio != nullptr && una.empatadas + static_cast<int>(una.fallos.size()) > 0)
            std::printf("  {%d, %d, %llu}: %d kept on ties, %zu broken\n", p.regla, p.activos,
                        static_cast<unsigned long long>(p.semilla), una.empatadas, una.fallos.size());
        todas.cumplidas += una.cumplidas;
        todas.empatadas += una.empatadas;
        todas.fallos.insert(todas.fallos.end(), una.fallos.begin(), una.fallos.end());
    }
    EXPECT_TRUE(todas.fallos.empty()) << todas.fallos.size() << " broken:\n" << [&] {
        std::string t;
        for (const auto& f : todas.fallos) t += f + "\n";
        return t;
    }();
    EXPECT_GT(todas.cumplidas, 100);
    EXPECT_GT(todas.empatadas, 8);
}

}  // namespace
}  // namespace tarvelo
