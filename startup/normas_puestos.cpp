// The federation preset's activation of the deactivated seats. The personalisation
// window's state selector will do it with that window's own rules; until that window
// exists each seat is simply set "Activado" and the players are counted again.
#include "startup/normas.h"

#include "engine/contexto.h"
#include "engine/mesa.h"

namespace tarvelo {

void ActivaPuestosDesactivados(Contexto& c, ContextoKit& /*k*/, Mesa* /*mesa*/) {
  auto& p = c.partida;
  for (std::size_t j = 1; j <= 4; ++j)
    if (p.EstadoJugador[j] == 2) p.EstadoJugador[j] = 1;
  CalculaValoresDerivados(c);
}

}  // namespace tarvelo
