// Hands that block in a tie on a double laid after the last mixed tile, under
// the tie rule that gives a tie to the closer's side: what the look-ahead
// foresees for the seat in turn (its chances and the winner the conclusions
// name) against what the end of the hand then gives, option by option, each
// option and its one continuation played and closed by the engine.
#include <gtest/gtest.h>

#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/final_mano.h"
#include "engine/flujo_apoyo.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"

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
    const char* falso;     // what the conclusions said before the look-ahead knew the closer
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
        p.GanadorSiEmpate = 3;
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

}  // namespace
}  // namespace tarvelo
