// Advice on the opening lead (codes 900-999).
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"

namespace tarvelo {

void AnalisisDelPrograma::EscribeAnalisisSalida(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) {}

}  // namespace tarvelo
