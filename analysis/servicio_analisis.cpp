// The program's analysis service.
#include "analysis/servicio_analisis.h"

#include "engine/contexto.h"

namespace tarvelo {

void AnalisisDelPrograma::RepasaAntecedentes(Contexto& c) { c.eleccion.Tex_Ana.clear(); }

}  // namespace tarvelo
