// What the benchmark programs share: the thread's CPU time and a copy of the
// state a choice of play reads and writes.
#pragma once

#include "engine/contexto.h"

#include <ctime>

namespace tarvelo {

// CPU time of the calling thread, in milliseconds.
inline double CpuHiloMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The state structs of a context, to run the same choice again elsewhere.
struct FotoEstado {
    EstadoPartida partida;
    EstadoMesa mesa;
    EstadoConocimiento conocimiento;
    EstadoEleccion eleccion;
    EstadoAjustes ajustes;
    EstadoFlujo flujo;
    explicit FotoEstado(const Contexto& c)
        : partida(c.partida), mesa(c.mesa), conocimiento(c.conocimiento), eleccion(c.eleccion), ajustes(c.ajustes),
          flujo(c.flujo) {}
    void Restaura(Contexto& c) const {
        c.partida = partida;
        c.mesa = mesa;
        c.conocimiento = conocimiento;
        c.eleccion = eleccion;
        c.ajustes = ajustes;
        c.flujo = flujo;
    }
};

}  // namespace tarvelo
