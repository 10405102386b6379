// Playing strength by duplicate match: every seeded deal is played twice,
// the two sides changing seats, so the luck of the tiles cancels out. Each
// deal is the first hand of a pairs game of one point; a hand that scores
// nothing counts as a hand with no points. Prints, per match, the mean points
// per hand of side A minus side B, the share of hands side A won, and the
// number of hands.
//
//   bench_partida_duplicada [deals per match, default 1000]
#include "computer_player/eleccion.h"
#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "tests/engine/flujo_apoyo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvelo {
namespace {

// The plain player of the comparison: lays its heaviest playable tile (the
// first of equal weight), on the first end it fits.
void JuegaMasPesada(Contexto& c) {
    prueba::JugadorSencillo(c);  // lists every candidate, the forced opening tile included
    auto& m = c.mesa;
    auto& e = c.eleccion;
    const std::int16_t j = m.JugadorTurno;
    if (e.NumOpciones == 0 || j < 1 || j > 4) return;
    int mejor = 1;
    for (int i = 2; i <= e.NumOpciones; ++i) {
        const auto& t = e.TablaOpciones[i];
        const auto& b = e.TablaOpciones[mejor];
        if (t[1] + t[2] > b[1] + b[2]) mejor = i;
    }
    const std::int16_t p1 = e.TablaOpciones[mejor][1];
    const std::int16_t p2 = e.TablaOpciones[mejor][2];
    m.PintaJugada1 = p1;
    m.PintaJugada2 = p2;
    if (m.NumJugada == 1) {
        for (int i = 1; i <= m.FichasRecibidas[j]; ++i) {
            const auto& f = m.Manos[j][i];
            if (f.Estado == FichaEnMano && f.PintaA == p1 && f.PintaB == p2) e.OpcionElegida = static_cast<std::int16_t>(i);
        }
        m.LadoElegido = 1;
        return;
    }
    e.OpcionElegida = static_cast<std::int16_t>(mejor);
    m.LadoElegido = p1 == m.Extremos[1] ? 1 : 2;
}

// Each seat plays with the computer player or the plain player.
class Jugadores final : public ServicioJugador {
public:
    std::array<bool, 5> plano{};
    void EligeJugada(Contexto& c) override {
        const int j = c.mesa.JugadorTurno;
        if (j >= 1 && j <= 4 && plano[j]) {
            JuegaMasPesada(c);
        } else {
            tarvelo::EligeJugada(c);
        }
    }
    void AtribuyeFichas(Contexto& c) override { tarvelo::AtribuyeFichas(c); }
};

struct Lado {
    std::int16_t nivel;
    std::int16_t caracter;
    bool plano;
};

struct Resultado {
    long puntos = 0;  // side A minus side B
    long ganadas = 0;
    long manos = 0;
};

// Side A at the seats of pair `parejaA` (1: seats 2 and 4, 2: seats 1 and 3).
void JuegaMano(std::uint64_t reparto, const Lado& a, const Lado& b, int parejaA, Resultado& r) {
    Contexto c;
    prueba::Guion g;
    prueba::CarpetaDatos carpeta;
    Jugadores jugadores;
    prueba::PreparaMesa(c, g, carpeta);
    prueba::PonJugadores(c, 1, 4);
    c.jugador = &jugadores;
    c.headless->RespuestaPorDefecto = false;  // do not keep the finished game
    auto& p = c.partida;
    p.TantosPartida = 1;
    p.SistemaAnotacion = 2;
    p.SistemaReparto = 2;
    p.JugadorConNDobles = 1;
    p.PrimeraMano = 1;
    p.TurnoSalida = 1;
    for (int s = 1; s <= 4; ++s) {
        const Lado& l = ParejaJugador[s] == parejaA ? a : b;
        p.NivelJugador[s] = l.nivel;
        p.CaracterJugador[s] = l.caracter;
        jugadores.plano[s] = l.plano;
    }
    // The hand results are cleared with the game: keep the first hand's as the game ends.
    RegResultadoMano h;
    c.headless->AlMostrarMensaje = [&h](Contexto& cc, const std::string& titulo, const std::string&) {
        if (titulo == "Final de Partida") h = cc.partida.ResultadosMano[1];
    };
    static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(reparto * 104729);
    ComienzaPartida(c);
    ++r.manos;
    if (h.ParejaVencedora == parejaA) {
        r.puntos += h.Tantos;
        ++r.ganadas;
    } else if (h.ParejaVencedora == 3 - parejaA) {
        r.puntos -= h.Tantos;
    }
}

void Partido(const char* nombre, const Lado& a, const Lado& b, long repartos) {
    Resultado r;
    for (long d = 1; d <= repartos; ++d) {
        JuegaMano(static_cast<std::uint64_t>(d), a, b, 1, r);
        JuegaMano(static_cast<std::uint64_t>(d), a, b, 2, r);
    }
    std::printf("%-34s  A-B %+7.3f points/hand   A won %5.1f%%   hands %ld\n", nombre,
                static_cast<double>(r.puntos) / static_cast<double>(r.manos),
                100.0 * static_cast<double>(r.ganadas) / static_cast<double>(r.manos), r.manos);
    std::fflush(stdout);
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    using tarvelo::Lado;
    const long repartos = argc > 1 ? std::atol(argv[1]) : 1000;
    tarvelo::Partido("10.0 against 0.0", Lado{100, 2, false}, Lado{0, 2, false}, repartos);
    tarvelo::Partido("10.0 against 5.0", Lado{100, 2, false}, Lado{50, 2, false}, repartos);
    tarvelo::Partido("10.0 Medio against heaviest tile", Lado{100, 2, false}, Lado{100, 2, true}, repartos);
    return 0;
}
