// The summary views (the statistics of one game and the totals over finished games)
// are not in this version yet: their routines draw nothing and the summaries button
// stays hidden. The window's page button, pointer and exit already serve them.
#include "archive/historico.h"

namespace tarvelo {

bool VentanaHistorico::HayResumenes() { return false; }
void VentanaHistorico::CargaParciales() {}
void VentanaHistorico::ListaParciales() {}
void VentanaHistorico::CargaTotales() {}
void VentanaHistorico::ListaTotales() {}

}  // namespace tarvelo
