// The choice of play reports its reasoning as numbered codes to the analysis.
#include "computer_player/criterios.h"

namespace tarvelo {

void Comenta(Contexto& c, std::int16_t codigo, std::int16_t dato1, std::int16_t dato2, std::int16_t dato3,
             std::int16_t dato4) {
  (void)c; (void)codigo; (void)dato1; (void)dato2; (void)dato3; (void)dato4;
}

}  // namespace tarvelo
