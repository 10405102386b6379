// History of the hand (codes 1-299) and its replay at every analysed turn.
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"

namespace tarvelo {

void AnalisisDelPrograma::RepasaAntecedentes(Contexto& c) { c.eleccion.Tex_Ana.clear(); }

void AnalisisDelPrograma::EscribeAntecedentes(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) {}

}  // namespace tarvelo
