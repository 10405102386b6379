// The whole table brought up to date with the game state in one call: the chain,
// the hands and the stock of the hand in play, or the deal under way (the manual
// deal's pool, the shuffle grid of the picking deal, the hands dealt so far and the
// names), then every panel and button, and the wait in course (a chain end, the
// leader) drawn again so that it goes on. It draws the same picture however often it
// is called, wherever the layout now puts things.
#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/superficie.h"

#include <QLabel>

#include <algorithm>

namespace tarvelo {

void Mesa::RedibujaMesa() {
  const EstadoMesa& m = c.mesa;
  const EstadoFlujo& f = c.flujo;
  if (m.ManoEnJuego) {
    // During a turn NumJugada numbers the play in progress: the table shows the ones before.
    const std::int16_t hechas = std::int16_t(std::max(0, m.NumJugada - 1));
    CalculaPosicionesCarro(hechas);
    DibujaCarro(hechas);
    for (std::int16_t j = 1; j <= 4; ++j)
      if (c.partida.EstadoJugador[std::size_t(j)] == 1) DibujaManoJugador(j);
    if (m.FichasMonton > 0) DibujaMonton(false);
  } else if (f.RepartoManual) {
    RedibujaRepartoManual();
  } else if (f.EligiendoFicha) {
    RedibujaRejillaBarajado();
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
  // A deal shows the colour button only once the hands are dealt.
  Pic_BotoneraColorear->setVisible(c.ajustes.MostrarBotonColorear && !f.RepartoManual && !f.EligiendoFicha);
  RedibujaEspera();
  RefrescaMesa();
}

void Mesa::RedibujaRepartoManual() {
  // As the deal lays it out: the pool, every seat's band (the tiles dealt so far) and
  // the names.
  DibujaTableroManual(false);
  for (std::int16_t j = 1; j <= 4; ++j) DibujaManoJugador(j);
  DibujaNombresJugadores();
}

void Mesa::RedibujaRejillaBarajado() {
  const DisposicionMesa& d = Disposicion;
  for (int celda = 1; celda <= 49; ++celda) {
    if (c.mesa.CeldasBarajado[std::size_t(celda)] == 0) continue;
    const CeldaBarajado r = tarvelo::HallaPosicionCeldaBarajado(d.OrigenBarajadoX, d.OrigenBarajadoY, GiroCeldas, celda);
    const int x = d.OrigenBarajadoX + PasoCeldaBarajado * (r.Columna - 1);
    const int y = d.OrigenBarajadoY + PasoCeldaBarajado * (r.Fila - 1);
    CopiaOpaca(lienzo_, x, y, Pic_Marmol, x, y, 49, 49);
    DibujaDorsoFicha(lienzo_, 0, r.X, r.Y, r.Giro == 1);
  }
  // The seated players' hands, the tiles picked so far; the chooser's name with them.
  for (std::int16_t j = 1; j <= 4; ++j)
    if (c.partida.EstadoJugador[std::size_t(j)] == 1) DibujaManoJugador(j);
  DibujaNombresJugadores();
}

void Mesa::RedibujaEspera() {
  const EstadoFlujo& f = c.flujo;
  if (f.EsperandoLado) {
    // The end arrows beside the chain as it now lies, and the window kept clear of them.
    ColocaFlechasExtremos();
    MuestraControl(Control::Ima_FlechaDer, true);
    MuestraControl(Control::Ima_FlechaIzq, true);
    if (f.AnalisisMaximizada) {
      const EstadoPartida& p = c.partida;
      CalculaPosicionAnalisis();
      MueveAnalisis(p.AnaIzq, p.AnaSup, p.AnaAncho, p.AnaAlto);
    }
  }
  if (f.EligiendoSalida) {
    // The hands are shown but not yet in play: the hand's own redraw leaves them out.
    MuestraControl(Control::Pic_Analisis, false);
    for (std::int16_t j = 1; j <= 4; ++j)
      if (c.partida.EstadoJugador[std::size_t(j)] == 1) DibujaManoJugador(j);
    if (c.mesa.FichasMonton > 0) DibujaMonton(false);
    DibujaNombresJugadores();
    const std::vector<std::string> lineas = Estado.LineasPanelSalida;
    if (!lineas.empty()) DibujaPanelSalida(lineas);
  }
}

}  // namespace tarvelo
