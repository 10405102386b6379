// Playing strength by duplicate match: every seeded deal is played twice,
// the two sides changing seats, so the luck of the tiles cancels out. Each
// deal is the first hand of a pairs game of one point; a hand that scores
// nothing counts as a hand with no points. The strength ladder: each step up
// the levels at "Medio", each character at 10.0 against "Medio" at 10.0, and
// 0.0 against the player who lays its heaviest tile. Prints, per match, the
// mean points per hand of side A minus side B with its standard error (from
// the spread of the deals' two-hand sums), the share of hands side A won and
// lost, and the number of hands.
//
//   bench_partida_duplicada [deals per match, default 2000] [match]
//
// match: only the matches whose name contains it.
#include "computer_player/eleccion.h"
#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "tests/engine/flujo_apoyo.h"

#include <cmath>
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
            computadora_.EligeJugada(c);
        }
    }
    void AtribuyeFichas(Contexto& c) override { computadora_.AtribuyeFichas(c); }

private:
    JugadorComputadora computadora_;
};

struct Lado {
    std::int16_t nivel;
    std::int16_t caracter;
    bool plano;
};

struct Resultado {
    long puntos = 0;  // side A minus side B
    long ganadas = 0;
    long perdidas = 0;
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
        ++r.perdidas;
    }
}

void Partido(const char* nombre, const Lado& a, const Lado& b, long repartos) {
    Resultado r;
    double suma = 0, cuadrados = 0;
    for (long d = 1; d <= repartos; ++d) {
        const long antes = r.puntos;
        JuegaMano(static_cast<std::uint64_t>(d), a, b, 1, r);
        JuegaMano(static_cast<std::uint64_t>(d), a, b, 2, r);
        const double reparto = static_cast<double>(r.puntos - antes);
        suma += reparto;
        cuadrados += reparto * reparto;
    }
    const double n = static_cast<double>(repartos);
    const double media = suma / n;
    const double error = n > 1 ? std::sqrt((cuadrados - n * media * media) / (n - 1) / n) : 0;
    const double manos = static_cast<double>(r.manos);
    std::printf("%-40s  A-B %+7.3f +- %5.3f points/hand   A won %5.1f%%  lost %5.1f%%   hands %ld\n", nombre,
                media / 2, error / 2, 100.0 * static_cast<double>(r.ganadas) / manos,
                100.0 * static_cast<double>(r.perdidas) / manos, r.manos);
    std::fflush(stdout);
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    using tarvelo::Lado;
    const long repartos = argc > 1 ? std::atol(argv[1]) : 2000;
    const std::string filtro = argc > 2 ? argv[2] : "";
    const std::int16_t conservador = 1, medio = 2, agresivo = 3;
    const struct {
        const char* nombre;
        Lado a, b;
    } partidos[] = {
        {"2.5 against 0.0 (Medio)", {25, medio, false}, {0, medio, false}},
        {"5.0 against 2.5 (Medio)", {50, medio, false}, {25, medio, false}},
        {"7.5 against 5.0 (Medio)", {75, medio, false}, {50, medio, false}},
        {"10.0 against 7.5 (Medio)", {100, medio, false}, {75, medio, false}},
        {"10.0 Conservador against 10.0 Medio", {100, conservador, false}, {100, medio, false}},
        {"10.0 Agresivo against 10.0 Medio", {100, agresivo, false}, {100, medio, false}},
        {"0.0 Medio against heaviest tile", {0, medio, false}, {0, medio, true}},
    };
    for (const auto& p : partidos) {
        if (std::string(p.nombre).find(filtro) == std::string::npos) continue;
        tarvelo::Partido(p.nombre, p.a, p.b, repartos);
    }
    return 0;
}
