// Turn signals on the table window. Each draws straight onto the table, shows it at
// once, pauses, and erases itself by redrawing the hand in turn, whose band covers
// the signal's place.
#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/senales.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"

namespace tarvelo {

// Draws at PosIndicadorX and PosIndicadorY as they stand, so the position must be worked out
// first, as AnimaPensando does at each stop. The seat picks a 32-pixel column of Pic_BmpVario:
// seat 3 reads from x = 64.
void Mesa::DibujaIndicadorTurno(std::int16_t jugador) {
  if (jugador < 1 || jugador > 4) return;
  const int col = (jugador - 1) * 32;
  CopiaEnmascarada(lienzo_, Disposicion.PosIndicadorX, Disposicion.PosIndicadorY, Pic_BmpVario,
                   col, 32, col, 0, 32, 32);
}

// Ends with the hand drawn, after two rounds of 210 units hidden and 120 shown.
void Mesa::ParpadeaManoTurno() {
  if (!c.ajustes.IndicadorTurno) return;
  const std::int16_t j = c.mesa.JugadorTurno;
  if (j < 1 || j > 4) return;
  for (int vez = 0; vez < 2; ++vez) {
    // PosX and PosY are shared with other position lookups, such as the one in SenalaPase, so this
    // call has to come right before the copy that uses them.
    HallaZonaManoJugador(j);
    const DisposicionMesa& d = Disposicion;
    // Equal source and destination coordinates keep the cloth's pattern aligned with its
    // surroundings.
    CopiaOpaca(lienzo_, d.PosX, d.PosY, Pic_Marmol, d.PosX, d.PosY, d.AnchoRect, d.AltoRect);
    RefrescaMesa();
    Pausa(k, 210);
    DibujaManoJugador(j);
    Pausa(k, 120);
  }
}

void Mesa::SenalaPase() {
  if (!c.ajustes.IndicadorPaso) return;
  const std::int16_t j = c.mesa.JugadorTurno;
  if (j < 1 || j > 4) return;
  Pausa(k, 90);
  for (int vez = 0; vez < 2; ++vez) {
    HallaPosicionIconoJugador(j);
    CopiaEnmascarada(lienzo_, Disposicion.PosX, Disposicion.PosY, Pic_BmpVario, 161, 32, 161, 0,
                     32, 32);
    RefrescaMesa();
    TocaSonido(k, 0, 11);
    Pausa(k, 160);
    DibujaManoJugador(j);
    RefrescaMesa();
    Pausa(k, 90);
  }
}

void Mesa::AnimaPensando() {
  const EstadoFlujo& f = c.flujo;
  if (!c.ajustes.IndicadorPensada || c.eleccion.TutorPedido || f.JugadaPedida ||
      f.RobandoFichas || f.GrabadoraEncendida)
    return;
  const std::int16_t j = c.mesa.JugadorTurno;
  if (j < 1 || j > 4) return;
  // The stops are fixed before the first pause. Seven tiles, all in hand, give 7 + 6 + 6 = 19
  // stops of 87 units.
  for (int casilla : RecorridoPensando(c.mesa, j)) {
    HallaPosicionIndicadorTurno(std::int16_t(casilla));
    DibujaIndicadorTurno(j);
    RefrescaMesa();
    Pausa(k, PausaPensando(c.mesa.FichasEnMano[std::size_t(j)]));
    // Erasing before the next stop keeps a single pointer on the hand.
    DibujaManoJugador(j);
  }
}

}  // namespace tarvelo
