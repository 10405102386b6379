// Stand-ins for the parts of the table window that come with later work (the chain,
// the animations, the panels, the recorder, the manual deal, the analysis window):
// each does nothing yet, so that the engine can already run against this window.
#include "engine/contexto.h"
#include "table_window/mesa.h"

namespace tarvelo {

void Mesa::CalculaPosicionAnalisis() {}
void Mesa::MueveAnalisis(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Mesa::MuestraControl(Control, bool) {}

}  // namespace tarvelo
