// Scoreboard, statistics and printing: the three modal windows the table window opens
// over the game on the table. The scoreboard (panel button 5) lists the result of every
// finished hand; the statistics sheet (panel button 4) counts the plays of the hand in
// progress; the printing window (the option popup's "Imprimir pantalla + datos") prints
// the table, the development of the hand and its analysis on the default printer.
#pragma once

#include "scoreboard/estadis.h"
#include "scoreboard/impresion.h"
#include "scoreboard/impresor.h"
#include "scoreboard/marcador.h"

namespace tarvelo {

class Mesa;

// Each opens its window modally over the table window and returns when it has closed.
void AbreMarcador(Mesa& mesa);
void AbreEstadis(Mesa& mesa);
void AbreImpresor(Mesa& mesa, const std::function<void(int numero, double valor)>& asignaValorSpin,
                  const FabricaImpresora& fabrica = ImpresoraPredeterminada);

}  // namespace tarvelo
