// Layout data for a screen of the given size: four seats dealt seven tiles (the
// bottom seat may hold more slots), the bottom seat's tiles shown.
#pragma once

#include "table_window/disposicion.h"

#include <cstdint>

namespace tarvelo::prueba {

inline DatosDisposicion DatosPantalla(int ancho, int alto, int fichasAbajo = 7) {
  DatosDisposicion e;
  e.AnchoPantallaFisica = ancho;
  e.AltoPantallaFisica = alto;
  e.FichasRecibidas = {0, 7, 7, 7, std::int16_t(fichasAbajo)};
  e.FichasVisibles = {0, 1, 1, 1, 2};
  return e;
}

// The table laid out from those data.
inline DisposicionMesa MesaDispuesta(int ancho, int alto, int fichasAbajo = 7) {
  DisposicionMesa d;
  DisponeVentanaMesa(d, DatosPantalla(ancho, alto, fichasAbajo));
  return d;
}

}  // namespace tarvelo::prueba
