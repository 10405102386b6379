// Where the walk should hand over to the level count. Every look-ahead
// position met by seats at level 100 in seeded whole games (pairs, and
// individual games of two to four seats) is counted by the walk and by the
// level count; the positions are grouped by the plays the walk makes, and per
// group the median time of each counter is printed, with the level tables'
// peak memory. Then play's count (walk up to a budget, then the level count)
// is timed on every position for a few budgets.
//
//   bench_recuento_presupuesto [games per table, default 150]
#include "computer_player/eleccion.h"
#include "computer_player/simulacion.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "tests/engine/flujo_apoyo.h"
#include "bench/medida.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace tarvelo {
namespace {

// Least time of three runs.
template <typename F>
double Mide(F&& f) {
    double mejor = 1e300;
    for (int vez = 0; vez < 3; ++vez) {
        const double inicio = CpuHiloMs();
        f();
        mejor = std::min(mejor, CpuHiloMs() - inicio);
    }
    return mejor;
}

class Recolector final : public ServicioJugador {
public:
    std::vector<PosicionSimulada>* posiciones = nullptr;
    void EligeJugada(Contexto& c) override {
        jugador_.EligeJugada(c);
        if (c.eleccion.MejorPorSimulacion == 0) return;
        const PosicionSimulada pos = PosicionDeMesa(c);
        if (posiciones->empty() || !(posiciones->back() == pos)) posiciones->push_back(pos);
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    JugadorComputadora jugador_;
};

std::vector<PosicionSimulada> Posiciones(long partidas) {
    std::vector<PosicionSimulada> v;
    const int mesas[][2] = {{1, 4}, {2, 3}, {2, 2}, {2, 4}};
    for (const auto& mesa : mesas) {
        for (long n = 1; n <= partidas; ++n) {
            Contexto c;
            prueba::Guion g;
            prueba::CarpetaDatos carpeta;
            Recolector r;
            r.posiciones = &v;
            prueba::PreparaMesa(c, g, carpeta);
            c.jugador = &r;
            prueba::PonJugadores(c, mesa[0], mesa[1]);
            for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
            c.headless->RespuestaPorDefecto = false;
            static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(static_cast<std::uint64_t>(n) * 104729);
            ComienzaPartida(c);
        }
    }
    return v;
}

struct Medida {
    std::int64_t nodos = 0;
    double recorrido = 0, niveles = 0;
    std::size_t bytes = 0;
    std::int64_t posiciones = 0;
};

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    using namespace tarvelo;
    const long partidas = argc > 1 ? std::atol(argv[1]) : 150;
    const auto posiciones = Posiciones(partidas);
    std::vector<Medida> medidas;
    for (const PosicionSimulada& p : posiciones) {
        Medida m;
        MedidaRecuento mr;
        m.recorrido = Mide([&] { CuentaSecuenciasRecorrido(p, &mr); });
        m.nodos = mr.Nodos;
        m.niveles = Mide([&] { CuentaSecuenciasPorNiveles(p, &mr); });
        m.bytes = mr.BytesNiveles;
        m.posiciones = mr.Posiciones;
        medidas.push_back(m);
    }
    std::printf("%zu look-ahead positions from %ld games of each table\n\n", medidas.size(), partidas);
    std::printf("%-22s %7s %12s %12s %10s %12s %12s\n", "walk plays", "count", "walk ms", "levels ms", "ratio",
                "positions", "peak KiB");
    std::map<int, std::vector<const Medida*>> bandas;
    for (const Medida& m : medidas) {
        const int banda = m.nodos <= 1 ? 0 : static_cast<int>(std::floor(2 * std::log10(static_cast<double>(m.nodos))));
        bandas[banda].push_back(&m);
    }
    std::size_t picoBytes = 0;
    for (const auto& [banda, v] : bandas) {
        std::vector<double> r, n, pos;
        std::size_t pico = 0;
        for (const Medida* m : v) {
            r.push_back(m->recorrido);
            n.push_back(m->niveles);
            pos.push_back(static_cast<double>(m->posiciones));
            pico = std::max(pico, m->bytes);
        }
        picoBytes = std::max(picoBytes, pico);
        const double desde = std::pow(10.0, banda / 2.0);
        const double hasta = std::pow(10.0, (banda + 1) / 2.0);
        char rango[40];
        std::snprintf(rango, sizeof rango, "%.0f - %.0f", desde, hasta);
        std::printf("%-22s %7zu %12.4f %12.4f %10.2f %12.0f %12.0f\n", rango, v.size(), Mediana(r), Mediana(n),
                    Mediana(n) / std::max(1e-9, Mediana(r)), Mediana(pos), static_cast<double>(pico) / 1024);
    }
    std::printf("\npeak memory of the level tables: %.1f KiB\n\n", static_cast<double>(picoBytes) / 1024);

    // Every budget on each position in turn, so that a busy moment of the
    // machine weighs on all of them alike.
    const std::int64_t presupuestos[] = {10000, 20000, 50000, 100000, 200000, 500000, INT64_MAX};
    constexpr std::size_t n = sizeof presupuestos / sizeof presupuestos[0];
    double total[n] = {}, peor[n] = {};
    long niveles[n] = {};
    for (const PosicionSimulada& p : posiciones) {
        for (std::size_t b = 0; b < n; ++b) {
            MedidaRecuento mr;
            const double t = Mide([&] { CuentaSecuenciasRapido(p, presupuestos[b], &mr); });
            total[b] += t;
            peor[b] = std::max(peor[b], t);
            niveles[b] += mr.PorNiveles;
        }
    }
    std::printf("%-12s %12s %12s %12s\n", "budget", "total ms", "worst ms", "level runs");
    for (std::size_t b = 0; b < n; ++b) {
        char nombre[24];
        if (presupuestos[b] == INT64_MAX) {
            std::snprintf(nombre, sizeof nombre, "walk only");
        } else {
            std::snprintf(nombre, sizeof nombre, "%lld", static_cast<long long>(presupuestos[b]));
        }
        std::printf("%-12s %12.1f %12.3f %12ld\n", nombre, total[b], peor[b], niveles[b]);
    }
    return 0;
}
