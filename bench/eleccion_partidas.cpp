// Time of the choice of play in real games: seeded whole games between four
// computer seats at level 100, headless, for each kind of table, with the
// thread's CPU time of every EligeJugada call the turn loop makes. Prints per
// table the median, p99, p99.9 and maximum, and where the maximum occurred,
// with the calls, the calls that ran the look-ahead, a fingerprint of every
// play chosen and one of the look-ahead's counts and results: two builds that
// play alike print the same four.
//
//   bench_eleccion_partidas [table] [games] [first game] [tie rule]
//
// table: parejas (2,000 games), individual3 (three seats with a stock, 2,000),
// individual2 (500), individual4 (500), or todas (every table, the default);
// games overrides the number of games of the tables run; tie rule is "Ganador
// si hay empate" (1 to 5, 1 by default). With TARVELO_LISTA_LENTAS set every
// call over 20 ms is listed; with TARVELO_LISTA_ELECCIONES set to a file, every
// call's play (and the look-ahead's counts, folded) is written there, one line
// each, to find where two builds part.
#include "computer_player/eleccion.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "tests/engine/flujo_apoyo.h"
#include "bench/medida.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

struct Llamada {
    double ms = 0;
    long partida = 0;
    int mano = 0, jugada = 0, turno = 0, monton = 0;
    std::array<int, 5> fichas{};
    bool simulo = false;
    int pinta1 = 0, pinta2 = 0, lado = 0;  // the play chosen
    std::uint64_t recuento = 0;            // the look-ahead's counts and results, folded
};

// FNV-1a.
std::uint64_t Suma(std::uint64_t h, std::uint64_t x) { return (h ^ x) * 1099511628211ull; }
constexpr std::uint64_t HuellaVacia = 14695981039346656037ull;

// The computer player, timed call by call. A shared (virtual) machine now and
// then charges a thread time that is not its own, up to hundreds of
// milliseconds on a call with one tile per hand, so a call over 2 ms is run up
// to four times more from the same state and its least time kept.
class JugadorCronometrado final : public ServicioJugador {
public:
    std::vector<Llamada>* llamadas = nullptr;
    long partida = 0;
    void EligeJugada(Contexto& c) override {
        const FotoEstado antes(c);
        const JugadorComputadora jugadorAntes = jugador_;
        double inicio = CpuHiloMs();
        jugador_.EligeJugada(c);
        double ms = CpuHiloMs() - inicio;
        for (int vez = 0; vez < 4 && ms > 2.0; ++vez) {
            Contexto copia;
            antes.Restaura(copia);
            JugadorComputadora otro = jugadorAntes;
            inicio = CpuHiloMs();
            otro.EligeJugada(copia);
            ms = std::min(ms, CpuHiloMs() - inicio);
        }
        Llamada l;
        l.ms = ms;
        l.partida = partida;
        l.mano = c.partida.NumMano;
        l.jugada = c.mesa.NumJugada;
        l.turno = c.mesa.JugadorTurno;
        l.monton = c.mesa.FichasMonton;
        for (int s = 1; s <= 4; ++s) l.fichas[s] = c.partida.EstadoJugador[s] == 1 ? c.mesa.FichasEnMano[s] : -1;
        l.simulo = c.eleccion.MejorPorSimulacion != 0;
        l.pinta1 = c.mesa.PintaJugada1;
        l.pinta2 = c.mesa.PintaJugada2;
        l.lado = c.mesa.LadoElegido;
        if (l.simulo) {
            const EstadoEleccion& e = c.eleccion;
            std::uint64_t h = HuellaVacia;
            h = Suma(h, static_cast<std::uint64_t>(e.NumSimulaciones));
            for (int s = 1; s <= 4; ++s) h = Suma(h, static_cast<std::uint64_t>(e.VictoriasSimuladas[s]));
            h = Suma(h, static_cast<std::uint64_t>(e.EmpatesSimulados));
            h = Suma(h, static_cast<std::uint64_t>(e.CerradasSimuladas));
            h = Suma(h, e.CierreSimulado ? 1 : 0);
            h = Suma(h, static_cast<std::uint64_t>(e.MotivoCambioEleccion));
            for (int i = 1; i <= e.NumOpciones && i <= MaxOpciones; ++i) {
                h = Suma(h, std::bit_cast<std::uint32_t>(e.ProbGanar[i]));
                h = Suma(h, std::bit_cast<std::uint32_t>(e.PuntosNetos[i]));
            }
            l.recuento = h;
        }
        llamadas->push_back(l);
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    JugadorComputadora jugador_;
};

struct Tabla {
    const char* nombre;
    const char* titulo;
    int modo, activos;
    long partidas;
};

void JuegaPartida(const Tabla& t, long n, int regla, std::vector<Llamada>& llamadas,
                  const prueba::CarpetaDatos& carpeta) {
    Contexto c;
    prueba::Guion g;
    JugadorCronometrado jugador;
    jugador.llamadas = &llamadas;
    jugador.partida = n;
    prueba::PreparaMesa(c, g, carpeta);
    c.jugador = &jugador;
    prueba::PonJugadores(c, t.modo, t.activos);
    for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
    c.partida.GanadorSiEmpate = static_cast<std::int16_t>(regla);
    c.headless->RespuestaPorDefecto = false;  // do not keep the finished game
    static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(static_cast<std::uint64_t>(n) * 104729);
    ComienzaPartida(c);
}

double Percentil(const std::vector<double>& v, double p) {
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void Mide(const Tabla& t, long partidas, long primera, int regla) {
    prueba::CarpetaDatos carpeta;
    std::vector<Llamada> llamadas;
    for (long n = primera; n < primera + partidas; ++n) JuegaPartida(t, n, regla, llamadas, carpeta);
    if (llamadas.empty()) return;
    // Over every call's position and play, and over the look-ahead's counts.
    std::uint64_t huella = HuellaVacia, recuentos = HuellaVacia;
    FILE* lista = nullptr;
    if (const char* ruta = std::getenv("TARVELO_LISTA_ELECCIONES")) lista = std::fopen(ruta, "a");
    for (const Llamada& l : llamadas) {
        for (const long x : {l.partida, static_cast<long>(l.mano), static_cast<long>(l.jugada),
                             static_cast<long>(l.turno), static_cast<long>(l.pinta1), static_cast<long>(l.pinta2),
                             static_cast<long>(l.lado)})
            huella = Suma(huella, static_cast<std::uint64_t>(x));
        if (l.simulo) recuentos = Suma(recuentos, l.recuento);
        if (lista == nullptr) continue;
        std::fprintf(lista, "%s %ld %d %d %d %d/%d %d", t.nombre, l.partida, l.mano, l.jugada, l.turno, l.pinta1,
                     l.pinta2, l.lado);
        if (l.simulo) std::fprintf(lista, " look-ahead %016llx", static_cast<unsigned long long>(l.recuento));
        std::fputc('\n', lista);
    }
    if (lista != nullptr) std::fclose(lista);
    std::vector<double> ms;
    ms.reserve(llamadas.size());
    long simuladas = 0;
    for (const Llamada& l : llamadas) {
        ms.push_back(l.ms);
        simuladas += l.simulo;
    }
    std::sort(ms.begin(), ms.end());
    const Llamada& peor = *std::max_element(llamadas.begin(), llamadas.end(),
                                            [](const Llamada& a, const Llamada& b) { return a.ms < b.ms; });
    long sobre50 = 0;
    for (double x : ms) sobre50 += x > 50.0;
    std::printf("%-34s games %5ld  calls %8zu  look-ahead %7ld  median %7.4f  p99 %7.3f  p99.9 %8.3f  max %8.3f ms"
                "  (>50 ms: %ld)\n",
                t.titulo, partidas, ms.size(), simuladas, Percentil(ms, 0.5), Percentil(ms, 0.99),
                Percentil(ms, 0.999), ms.back(), sobre50);
    std::printf("%-34s   tie rule %d, choices %016llx, look-ahead counts %016llx\n", "", regla,
                static_cast<unsigned long long>(huella), static_cast<unsigned long long>(recuentos));
    std::string fichas;
    for (int s = 1; s <= 4; ++s) {
        if (peor.fichas[s] < 0) continue;
        if (!fichas.empty()) fichas += "/";
        fichas += std::to_string(peor.fichas[s]);
    }
    std::printf("%-34s   max at game %ld, hand %d, play %d, seat %d, tiles in hands %s, stock %d%s\n", "",
                peor.partida, peor.mano, peor.jugada, peor.turno, fichas.c_str(), peor.monton,
                peor.simulo ? ", look-ahead" : "");
    if (std::getenv("TARVELO_LISTA_LENTAS")) {
        for (const Llamada& l : llamadas) {
            if (l.ms < 20) continue;
            std::printf("   %.3f ms game %ld hand %d play %d seat %d %d/%d/%d/%d stock %d %s\n", l.ms, l.partida, l.mano,
                        l.jugada, l.turno, l.fichas[1], l.fichas[2], l.fichas[3], l.fichas[4], l.monton,
                        l.simulo ? "look-ahead" : "");
        }
    }
    std::fflush(stdout);
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    using tarvelo::Tabla;
    const Tabla tablas[] = {
        {"parejas", "pairs", 1, 4, 2000},
        {"individual3", "individual, 3 seats, with a stock", 2, 3, 2000},
        {"individual2", "individual, 2 seats, with a stock", 2, 2, 500},
        {"individual4", "individual, 4 seats", 2, 4, 500},
    };
    const std::string cual = argc > 1 ? argv[1] : "todas";
    const long partidas = argc > 2 ? std::atol(argv[2]) : 0;
    const long primera = argc > 3 ? std::max(1L, std::atol(argv[3])) : 1;
    const int regla = argc > 4 ? std::atoi(argv[4]) : 1;
    if (regla < 1 || regla > 5) {
        std::fprintf(stderr, "tie rule: 1 to 5\n");
        return 2;
    }
    bool alguna = false;
    for (const Tabla& t : tablas) {
        if (cual != "todas" && cual != t.nombre) continue;
        alguna = true;
        tarvelo::Mide(t, partidas > 0 ? partidas : t.partidas, primera, regla);
    }
    if (!alguna) {
        std::fprintf(stderr, "table: parejas, individual3, individual2, individual4 or todas\n");
        return 2;
    }
    return 0;
}
