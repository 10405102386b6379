// The program's analysis service: one rule per question, delegated to the router.
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"
#include "engine/contexto.h"

namespace tarvelo {

bool AnalisisDelPrograma::ProcedeAnalisisJugada(Contexto& c) { return tarvelo::ProcedeAnalisisJugada(c); }

void AnalisisDelPrograma::RepasaAntecedentes(Contexto& c) { c.eleccion.Tex_Ana.clear(); }

void AnalisisDelPrograma::QuitaUltimoCaracterAnalisis(Contexto& c) { tarvelo::QuitaUltimoCaracterAnalisis(c); }

}  // namespace tarvelo
