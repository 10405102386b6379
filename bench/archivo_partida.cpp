// Speed of the game file: saving and loading a game of 30 hands (the save
// rewrites the whole file through a copy renamed over it), and the record
// writers and readers alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvelo;

const std::string Codigo = "201108021632";

// A four-seat game at its 30th hand: a hand of 30 plays (a long chain with
// draws and passes) on the table and 29 results.
void PreparaPartida(Contexto& c, const fs::path& carpeta) {
    c.ajustes.RutaDatos = carpeta.string() + "/";
    EstadoPartida& p = c.partida;
    p.CodigoPartida = Codigo;
    // Seats count from 1, so index 0 holds an empty name; results, hands and plays below leave
    // their index 0 unused in the same way.
    p.NombreJugador = {"", "Ñandú", "Pérez", "Juan", "María"};
    p.PartidaEnJuego = true;
    // The 17 letters and blanks of the text plus 13 blanks make a title of 30 characters.
    p.TituloPartida = "Partida de prueba" + std::string(13, ' ');
    for (int k = 1; k <= 29; ++k)
        p.ResultadosMano[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(1 + k % 4), 2, 1, 27};

    EstadoMesa& m = c.mesa;
    for (int s = 1; s <= 7; ++s)
        for (int j = 1; j <= 4; ++j)
            m.Manos[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)] = {
                static_cast<std::int16_t>((s + j) % 7), static_cast<std::int16_t>(s % 7), 1};
    // 41 entries give indexes 0..40; the loop fills 1..30 and the rest keep their default values.
    m.Jugadas.assign(41, RegJugada{});
    for (int v = 1; v <= 30; ++v) {
        RegJugada& r = m.Jugadas[static_cast<std::size_t>(v)];
        r.Jugador = static_cast<std::int16_t>(1 + v % 4);
        r.CaraCubre = static_cast<std::int16_t>(v % 7);
        r.CaraAbre = static_cast<std::int16_t>((v + 2) % 7);
        // Every third play gets 9, the others alternate by parity: v = 1 gives 2, v = 2 gives 1, v
        // = 3 gives 9.
        r.Accion = v % 3 == 0 ? 9 : static_cast<std::int16_t>(1 + v % 2);
        r.ManoGeneral = static_cast<std::int16_t>(1 + v % 4);
    }
    m.NumJugada = 30;
    m.ManoEnJuego = false;
    m.AzarMano = 42;
    // Saves the same table under each hand number in turn; NumMano is left at 30, so a later save
    // by the caller is again of hand 30.
    for (int k = 1; k <= 30; ++k) {
        p.NumMano = static_cast<std::int16_t>(k);
        GrabaPartida(c, Codigo);
    }
}

// Owns a scratch folder for one benchmark run. The process id in its name keeps simultaneous runs
// apart, and leftovers under that name are removed before it is created.
class Carpeta {
public:
    Carpeta() : ruta_(fs::temp_directory_path() / ("tarvelo_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(ruta_);
        fs::create_directories(ruta_);
    }
    ~Carpeta() { fs::remove_all(ruta_); }
    const fs::path& Ruta() const { return ruta_; }

private:
    fs::path ruta_;
};

void BM_GrabaPartida30Manos(benchmark::State& state) {
    Carpeta carpeta;
    Contexto c;
    PreparaPartida(c, carpeta.Ruta());
    for (auto _ : state) benchmark::DoNotOptimize(GrabaPartida(c, Codigo));
    // A fixed 115,630 bytes per save (31 * 3730), not measured from the file, so the reported
    // throughput depends on these constants.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 31 * 3730);
}
BENCHMARK(BM_GrabaPartida30Manos);

void BM_CargaPartida30Manos(benchmark::State& state) {
    Carpeta carpeta;
    Contexto escrito;
    PreparaPartida(escrito, carpeta.Ruta());
    // A second context, given only the data path, so that the check below sees what the load
    // brought and not what the preparation left in memory.
    Contexto c;
    c.ajustes.RutaDatos = escrito.ajustes.RutaDatos;
    CargaPartida(c, Codigo);
    // An error set before the loop makes it end without timing anything.
    if (c.mesa.ManoSinRepartir || c.mesa.NumJugada != 30) state.SkipWithError("the saved hand did not load");
    for (auto _ : state) {
        CargaPartida(c, Codigo);
        benchmark::DoNotOptimize(c.mesa.NumJugada);
    }
}
BENCHMARK(BM_CargaPartida30Manos);

void BM_ComponeYCargaRegistros(benchmark::State& state) {
    Carpeta carpeta;
    Contexto c;
    PreparaPartida(c, carpeta.Ruta());
    // The files were written during preparation, outside the timing; each pass composes both
    // records before loading them back through the same context.
    for (auto _ : state) {
        ComponeRegistroGeneral(c);
        ComponeRegistroMano(c);
        benchmark::DoNotOptimize(CargaRegistroGeneral(c));
        benchmark::DoNotOptimize(CargaRegistroMano(c));
    }
}
BENCHMARK(BM_ComponeYCargaRegistros);

}  // namespace

BENCHMARK_MAIN();
