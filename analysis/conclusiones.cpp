// Conclusions of the analysis (codes 500-699), their driver and the order of preference.
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"

namespace tarvelo {

void AnalisisDelPrograma::ConcluyeAnalisis(Contexto&) {}

void AnalisisDelPrograma::EscribeConclusiones(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) {}

}  // namespace tarvelo
