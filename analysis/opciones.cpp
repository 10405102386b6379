// Options of the player in turn (codes 300-499).
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"

namespace tarvelo {

void AnalisisDelPrograma::EscribeOpciones(Contexto&, std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&,
                                          std::int16_t&) {}

}  // namespace tarvelo
