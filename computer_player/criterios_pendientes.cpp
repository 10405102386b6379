// The stage groups of criteria that the candidate loop calls, each carried
// out by its own file (criterios_fase.h).
#include "computer_player/criterios.h"
#include "computer_player/criterios_fase.h"

namespace tarvelo {

void CriteriosSegundaJugada(Contexto& c, std::int16_t i) { ValoraSegundaJugada(c, i); }
void CriteriosTerceraCuartaJugada(Contexto& c, std::int16_t i) { ValoraTerceraCuartaJugada(c, i); }
void CriteriosUltimasFichasEnlace(Contexto& c, std::int16_t i) { ValoraUltimasFichasEnlace(c, i); }
void CriteriosUltimasFichasFirme(Contexto& c, std::int16_t i) { ValoraUltimasFichasFirme(c, i); }
void CriteriosManosPalosFuertes(Contexto& c, std::int16_t i) { ValoraManosPalosFuertes(c, i); }
void CriteriosDoblesAhorcados(Contexto& c, std::int16_t i) { ValoraDoblesAhorcados(c, i); }
void CriteriosCierres(Contexto& c, std::int16_t i) { ValoraCierres(c, i); }
void CriteriosCierresDecisivos(Contexto& c, std::int16_t i) { ValoraCierresDecisivos(c, i); }

}  // namespace tarvelo
