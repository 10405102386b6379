// Criteria groups that are not written yet: each leaves its columns at 0, so a
// candidate is scored by the groups that exist.
#include "computer_player/criterios.h"

namespace tarvelo {

void CriteriosSegundaJugada(Contexto&, std::int16_t) {}
void CriteriosTerceraCuartaJugada(Contexto&, std::int16_t) {}
void CriteriosUltimasFichasEnlace(Contexto&, std::int16_t) {}
void CriteriosUltimasFichasFirme(Contexto&, std::int16_t) {}
void CriteriosManosPalosFuertes(Contexto&, std::int16_t) {}
void CriteriosDoblesAhorcados(Contexto&, std::int16_t) {}
void CriteriosCierres(Contexto&, std::int16_t) {}
void CriteriosCierresDecisivos(Contexto&, std::int16_t) {}

}  // namespace tarvelo
