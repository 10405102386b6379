// Whole games between computer seats with the real computer player, headless:
// pairs and individual games with two to four seats run to their end, and a
// game saved and resumed in the middle of a hand ends as the same game run
// without a break.
#include <gtest/gtest.h>

#include "computer_player/eleccion.h"
#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"

#include <optional>

namespace tarvelo {
namespace {

using prueba::CarpetaDatos;
using prueba::Guion;

struct Resultado {
    std::vector<RegResultadoMano> manos;
    std::int16_t ganador = 0;
    std::string fechaFin;
    bool operator==(const Resultado&) const = default;
};

// Results of every hand and the winner, as the game file keeps them.
Resultado Lee(const CarpetaDatos& carpeta, const std::string& codigo) {
    Contexto leido;
    leido.ajustes.RutaDatos = carpeta.Texto();
    CargaPartida(leido, codigo, true);
    Resultado r;
    for (int k = 1; k <= leido.partida.NumMano; ++k) r.manos.push_back(leido.partida.ResultadosMano[k]);
    r.ganador = leido.partida.GanadorPartida;
    r.fechaFin = leido.partida.FechaFinPartida;
    return r;
}

struct Mesa {
    Contexto c;
    Guion g;
    CarpetaDatos carpeta;
    JugadorComputadora jugador;
    std::string codigo;
    explicit Mesa(int modo, int activos, std::int16_t nivel = 50) {
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        prueba::PonJugadores(c, modo, activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = nivel;
        c.headless->AlMostrarMensaje = [this](Contexto& cc, const std::string& titulo, const std::string&) {
            if (titulo == "Final de Partida") codigo = cc.partida.CodigoPartida;
        };
    }
};

struct CasoPartida {
    int modo, activos;
};

class PartidaComputadora : public ::testing::TestWithParam<CasoPartida> {};

TEST_P(PartidaComputadora, PlaysToTheEnd) {
    const auto caso = GetParam();
    for (std::uint64_t vez : {1u, 2u}) {
        Mesa mesa(caso.modo, caso.activos);
        static_cast<RelojFijo&>(*mesa.c.reloj).AvanzaMilisegundos(vez * 104729);
        ComienzaPartida(mesa.c);
        EXPECT_FALSE(mesa.c.partida.PartidaEnJuego);
        ASSERT_FALSE(mesa.codigo.empty());
        const auto r = Lee(mesa.carpeta, mesa.codigo);
        ASSERT_FALSE(r.manos.empty());
        EXPECT_GE(r.ganador, 1);
        for (const auto& m : r.manos) {
            EXPECT_GE(m.Salidor, 1);
            EXPECT_LE(m.Salidor, 4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, PartidaComputadora,
                         ::testing::Values(CasoPartida{1, 4}, CasoPartida{2, 4}, CasoPartida{2, 3}, CasoPartida{2, 2}));

TEST(PartidaReanudada, EndsAsTheGameWithoutABreak) {
    for (const CasoPartida caso : {CasoPartida{1, 4}, CasoPartida{2, 3}}) {
        // The uninterrupted run saves a copy of itself in the middle of hand 2.
        Mesa a(caso.modo, caso.activos);
        a.c.partida.TantosPartida = a.c.partida.LimitePartida = 100;
        std::int16_t jugadaAlGrabar = 0;
        CarpetaDatos copia;
        std::optional<AzarGenerador> azarAlGrabar;
        std::optional<FechaHora> hora;
        std::uint64_t ms = 0;
        a.g.antes = [&](Contexto& cc) {
            if (!azarAlGrabar && cc.partida.NumMano == 2 && cc.mesa.NumJugada >= 5 && cc.mesa.ManoEnJuego &&
                !cc.flujo.EsperandoContinuar) {
                const std::string ruta = cc.ajustes.RutaDatos;
                cc.ajustes.RutaDatos = copia.Texto();
                GrabaPartida(cc, cc.partida.CodigoPartida);
                cc.ajustes.RutaDatos = ruta;
                azarAlGrabar = static_cast<AzarGenerador&>(*cc.azar);
                hora = cc.reloj->Ahora();
                jugadaAlGrabar = cc.mesa.NumJugada;
                ms = cc.reloj->Milisegundos();
            }
            return false;
        };
        ComienzaPartida(a.c);
        ASSERT_TRUE(azarAlGrabar.has_value());
        const auto sinPausa = Lee(a.carpeta, a.codigo);

        // The copy is loaded elsewhere with the same clock and random state, and resumed.
        Mesa b(caso.modo, caso.activos);
        b.c.ajustes.RutaDatos = copia.Texto();
        CargaPartida(b.c, a.codigo);
        ASSERT_TRUE(b.c.mesa.ManoEnJuego);
        EXPECT_EQ(b.c.mesa.NumJugada, jugadaAlGrabar);
        b.c.azar = std::make_unique<AzarGenerador>(*azarAlGrabar);
        // The first event of the resumed run stands where the save was made;
        // time then passes as it did in the first run.
        auto reloj = std::make_unique<RelojFijo>(*hora, ms);
        auto* r = reloj.get();
        b.c.reloj = std::move(reloj);
        bool primero = true;
        b.c.headless->CadaEvento = [&](Contexto& cc) {
            if (!primero) r->AvanzaMilisegundos(37);
            primero = false;
            prueba::Responde(cc, b.g);
        };
        ReanudaPartida(b.c);
        EXPECT_FALSE(b.c.partida.PartidaEnJuego);
        EXPECT_EQ(b.codigo, a.codigo);
        const auto reanudada = Lee(copia, b.codigo);
        EXPECT_GT(reanudada.manos.size(), 2u);
        EXPECT_EQ(reanudada, sinPausa);
    }
}

}  // namespace
}  // namespace tarvelo
