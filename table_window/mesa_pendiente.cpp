// Stand-ins for the parts of the table window that come with later work (the chain,
// the animations, the panels, the recorder, the manual deal, the analysis window):
// each does nothing yet, so that the engine can already run against this window.
#include "engine/contexto.h"
#include "table_window/mesa.h"

namespace tarvelo {

void Mesa::CalculaPosicionesCarro(std::int16_t) {}
void Mesa::HallaPosicionCeldaBarajado(std::int16_t) {}
void Mesa::LocalizaCeldaBarajado(std::int16_t, std::int16_t) {}
void Mesa::CalculaPosicionAnalisis() {}
void Mesa::MueveAnalisis(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void Mesa::ColocaFlechasExtremos() {}
void Mesa::DibujaTableroManual(bool) {}
void Mesa::DibujaMarcadorEnBoton() {}
void Mesa::DibujaDatosPartida() {}
void Mesa::RedibujaMesa() {}
void Mesa::DibujaBotonContinuar(std::int16_t) {}
void Mesa::DibujaGrabadora() {}
void Mesa::DibujaIndicadorTurno(std::int16_t) {}
void Mesa::MuestraTextoInfo(std::string&, std::int16_t) {}
void Mesa::MuestraControl(Control, bool) {}
void Mesa::AnimaJugadaAMesa() {}
void Mesa::AnimaJugadaAMano() {}
void Mesa::AnimaRobo() {}
void Mesa::PreparaDorsoEnMovimiento(std::int16_t, std::int16_t) {}
void Mesa::MueveFicha(bool, bool) {}
void Mesa::AnimaBarajado() {}
void Mesa::SenalaPase() {}
void Mesa::ParpadeaManoTurno() {}
void Mesa::AnimaPensando() {}

}  // namespace tarvelo
