// Processor time of the program over a minute of play: four computer seats
// play on the real table window (offscreen platform, no display needed) with
// the real clock, pauses, animations and sounds (silent but lasting their
// length where there is no audio device), at the middle game speed. The
// person's part is left out: Continue is pressed as soon as it shows and every
// message box is answered at once. Prints the process's CPU time against the
// time played.
//
//   bench_cpu_partida_mesa [seconds, default 60]
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "table_window/mesa.h"
#include "window_kit/adaptador_kit.h"
#include "window_kit/contexto_kit.h"

#include <QApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace tarvelo {
namespace {

double CpuProceso() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The real kit for pauses, sounds and pointers; message boxes answered at
// once; and, at every wait that lets events run, Continue pressed.
class KitSinPersona final : public ServicioKit {
public:
    KitSinPersona(Contexto& c, ContextoKit& k, Mesa& mesa, double segundos)
        : c_(c), real_(c, k, [&mesa](Control control) { return mesa.ControlDe(control); }), segundos_(segundos),
          inicio_(std::chrono::steady_clock::now()) {}
    void Pausa(std::int16_t u) override { real_.Pausa(u); }
    void TocaSonido(std::int16_t modo, std::int16_t s) override { real_.TocaSonido(modo, s); }
    void PonCursor(Control control, std::int16_t codigo) override { real_.PonCursor(control, codigo); }
    void MuestraMensaje(const std::string&, const std::string&, std::int16_t, std::int16_t, std::int16_t) override {
        c_.flujo.RespuestaMensaje = false;  // "Borrar" at the end of a game
    }
    void DejaCorrerEventos() override {
        QCoreApplication::processEvents();
        if (Transcurrido() >= segundos_) {
            // Time is up: the game leaves the table and every wait returns.
            c_.partida.PartidaEnJuego = false;
            c_.flujo.SalirPrograma = true;
            OcultaBotonContinuar(c_);
            return;
        }
        if (c_.flujo.EsperandoContinuar) OcultaBotonContinuar(c_);
        c_.flujo.EsperandoLado = false;
    }
    double Transcurrido() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
    }

private:
    Contexto& c_;
    AdaptadorKit real_;
    double segundos_;
    std::chrono::steady_clock::time_point inicio_;
};

// The computer player, counting the plays it chooses.
class JugadorContado final : public ServicioJugador {
public:
    long jugadas = 0;
    void EligeJugada(Contexto& c) override {
        jugador_.EligeJugada(c);
        jugadas += c.mesa.LadoElegido == 1 || c.mesa.LadoElegido == 2;
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    JugadorComputadora jugador_;
};

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    using namespace tarvelo;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double segundos = argc > 1 ? std::atof(argv[1]) : 60.0;

    Contexto c;
    ContextoKit k;  // the real clock and loudspeaker
    JugadorContado jugador;
    c.jugador = &jugador;
    AnalisisDelPrograma analisis;
    c.analisis = &analisis;
    auto mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(1024, 768);
    const auto datos = std::filesystem::temp_directory_path() / "tarvelo_cpu_partida";
    std::filesystem::create_directories(datos);
    c.ajustes.RutaDatos = datos.string() + "/";
    c.ajustes.VelocidadJuego = 50;
    c.ajustes.Sonido = true;
    c.ajustes.TipoTapiz = 1;
    for (int s = 1; s <= 4; ++s) c.partida.ControlJugador[s] = 2;
    const double cpuAntes = CpuProceso();
    KitSinPersona kit(c, k, *mesa, segundos);
    c.kit = &kit;
    c.ventana = mesa.get();
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    mesa->show();
    while (kit.Transcurrido() < segundos) {
        ComienzaPartida(c);
        c.flujo.SalirPrograma = false;
    }
    const double cpu = CpuProceso() - cpuAntes;
    const double tiempo = kit.Transcurrido();
    // Each turn chooses twice (before its wait and after it).
    std::printf("played %.1f s (about %ld plays): process CPU %.2f s, %.1f %% of one core\n", tiempo,
                jugador.jugadas / 2, cpu, 100.0 * cpu / tiempo);
    mesa.reset();
    std::error_code ec;
    std::filesystem::remove_all(datos, ec);
    return 0;
}
