// The name boxes as the table shows them: how many pixels of a box are in the colour
// of the player in turn's name.
#pragma once

#include "engine/contexto.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"

namespace tarvelo::prueba {

inline int VerdeEnNombre(const Mesa& mesa, const Contexto& c, int s) {
  const Rectangulo r = CajaNombreJugador(mesa.Disposicion, s, c.partida.FichasVisibles[std::size_t(s)]);
  const QImage& lienzo = const_cast<Mesa&>(mesa).Lienzo();
  int n = 0;
  for (int y = r.Sup; y <= r.Sup + r.Alto; ++y)
    for (int x = r.Izq; x <= r.Izq + r.Ancho; ++x) n += lienzo.valid(x, y) && lienzo.pixel(x, y) == qRgb(0, 255, 0);
  return n;
}

}  // namespace tarvelo::prueba
