// The one object through which every procedure of the core reaches the game:
// the plain state structs, the seams to windows, network, settings, analysis
// and computer player, the clock and the random source. A default-built
// context has headless seams, a fixed clock and a seeded random source, so a
// test needs no setup; the program points the seams at its windows and puts
// in the real clock and a clock-seeded source.
#pragma once

#include "engine/azar_reloj.h"
#include "engine/estado_ajustes.h"
#include "engine/estado_conocimiento.h"
#include "engine/estado_eleccion.h"
#include "engine/estado_flujo.h"
#include "engine/estado_mesa.h"
#include "engine/estado_partida.h"
#include "engine/servicios.h"

#include <memory>

namespace tarvelo {

class ServiciosHeadless;

// Shared state and seams of one program run (or one test).
struct Contexto {
    EstadoPartida partida;
    EstadoMesa mesa;
    EstadoConocimiento conocimiento;
    EstadoEleccion eleccion;
    EstadoAjustes ajustes;
    EstadoFlujo flujo;

    // The recording services every seam points to until the program replaces it.
    std::unique_ptr<ServiciosHeadless> headless;

    ServicioKit* kit = nullptr;
    ServicioMesa* ventana = nullptr;
    ServicioAjustes* config = nullptr;
    ServicioRed* red = nullptr;
    ServicioAnalisis* analisis = nullptr;
    ServicioJugador* jugador = nullptr;

    std::unique_ptr<Reloj> reloj;
    std::unique_ptr<Azar> azar;

    Contexto();
    ~Contexto();
    // Seams and the headless services point back here: a context stays where it was built.
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;
};

}  // namespace tarvelo
