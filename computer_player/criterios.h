// The criteria that score candidate i of the seat in turn into row i of
// ValoracionOpciones, one group per stage of the hand. Each writes its own
// columns (all 0 when the candidate's evaluation starts) and sends its
// commentary codes right after writing them.
#pragma once

#include "engine/contexto.h"

#include <cstdint>

namespace tarvelo {

// Columns 1..10, for every play after the opening lead.
void CriteriosComunes(Contexto& c, std::int16_t i);

// Second play: columns 15..27.
void CriteriosSegundaJugada(Contexto& c, std::int16_t i);
// Third and fourth plays: columns 10 (replaced), 36..97, facts 226, 227, 230.
void CriteriosTerceraCuartaJugada(Contexto& c, std::int16_t i);
// Later plays, last tiles of a suit and the linking tile: 101..106, 110, facts 207..211.
void CriteriosUltimasFichasEnlace(Contexto& c, std::int16_t i);
// Last tiles and the firme (codes 413..423).
void CriteriosUltimasFichasFirme(Contexto& c, std::int16_t i);
// The manos and the strong suits (codes 425..442).
void CriteriosManosPalosFuertes(Contexto& c, std::int16_t i);
// Hanged doubles and suits given away (codes 445..471).
void CriteriosDoblesAhorcados(Contexto& c, std::int16_t i);
// Closings the candidate prepares: the covered-suit penalty, codes 480 and 483.
void CriteriosCierres(Contexto& c, std::int16_t i);
// Decisive closings of a candidate that exhausts its open suit: codes 487, 490.
void CriteriosCierresDecisivos(Contexto& c, std::int16_t i);

// Stores a criterion's value into a column of row i; a value outside 16 bits
// leaves the column as it was.
void PonValoracion(Contexto& c, int i, int columna, long valor);

// Sends a commentary code with four arguments to the analysis router.
void Comenta(Contexto& c, std::int16_t codigo, std::int16_t dato1 = 0, std::int16_t dato2 = 0,
             std::int16_t dato3 = 0, std::int16_t dato4 = 0);

}  // namespace tarvelo
