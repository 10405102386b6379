// The choice of play reports its reasoning as numbered codes to the analysis.
#include "computer_player/criterios.h"

#include "analysis/analisis.h"

namespace tarvelo {

void Comenta(Contexto& c, std::int16_t codigo, std::int16_t dato1, std::int16_t dato2, std::int16_t dato3,
             std::int16_t dato4) {
  EscribeAnalisis(c, codigo, dato1, dato2, dato3, dato4);
}

}  // namespace tarvelo
