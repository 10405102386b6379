// The whole table brought up to date with the game state in one call: the chain,
// the hands and the stock of the hand in play, then every panel and button. It
// draws the same picture however often it is called.
#include "engine/contexto.h"
#include "table_window/mesa.h"
#include "window_kit/superficie.h"

#include <QLabel>

#include <algorithm>

namespace tarvelo {

void Mesa::RedibujaMesa() {
  const EstadoMesa& m = c.mesa;
  if (m.ManoEnJuego) {
    // During a turn NumJugada numbers the play in progress: the table shows the ones before.
    const std::int16_t hechas = std::int16_t(std::max(0, m.NumJugada - 1));
    CalculaPosicionesCarro(hechas);
    DibujaCarro(hechas);
    for (std::int16_t j = 1; j <= 4; ++j)
      if (c.partida.EstadoJugador[std::size_t(j)] == 1) DibujaManoJugador(j);
    if (m.FichasMonton > 0) DibujaMonton(false);
  }

  if (Paneles.Pic_Grabadora)
    Paneles.Pic_Grabadora->setVisible(m.NumJugada > 1 && m.ManoEnJuego && !c.flujo.JuegoEnRed);
  c.flujo.EstadoGrabadora = 2;
  DibujaGrabadora();
  DibujaDatosPartida();
  Pic_Analisis->setVisible(DebeMostrarseAnalisis());
  for (QLabel* flecha : {Moviles.Ima_FlechaIzq, Moviles.Ima_FlechaDer})
    if (flecha) flecha->hide();
  DibujaMarcadorEnBoton();
  Pic_BotoneraColorear->setVisible(c.ajustes.MostrarBotonColorear);
  RefrescaMesa();
}

}  // namespace tarvelo
