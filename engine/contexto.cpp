// A fresh context: headless seams, a clock standing at a fixed date and a
// random source with a fixed seed, so that every test starts from the same place.
#include "engine/contexto.h"

#include "engine/servicios_headless.h"

namespace tarvelo {

Contexto::Contexto()
    : headless(std::make_unique<ServiciosHeadless>(*this)),
      reloj(std::make_unique<RelojFijo>(FechaHora{2026, 1, 15, 10, 30, 0, 0})),
      azar(std::make_unique<AzarGenerador>(1)) {
    kit = headless.get();
    ventana = headless.get();
    config = headless.get();
    red = headless.get();
    analisis = headless.get();
    jugador = headless.get();
}

Contexto::~Contexto() = default;

}  // namespace tarvelo
