// Who holds a tile, in words, for the commentary and the criteria that send
// it; and the checked reads of play records and names the writers share.
#include "analysis/analisis.h"

#include "engine/mesa.h"

#include <string>

namespace tarvelo {

void NombraPoseedorFicha(Contexto& c, std::int16_t ficha, std::int16_t jugador) {
  EstadoEleccion& e = c.eleccion;
  e.PoseedorFicha = 0;
  e.NumPosiblesPoseedores = 0;
  e.TextoPoseedor.clear();
  if (ficha < 1 || ficha > 28) {
    e.TextoPoseedor = jugador == 0 ? "este mismo jugador" : c.partida.NombreJugador[0];
    return;
  }
  for (int p = 1; p <= 4; ++p) {
    if (c.conocimiento.Atribucion[p][ficha] == 3) e.PoseedorFicha = static_cast<std::int16_t>(p);
  }
  if (e.PoseedorFicha == 0 && c.conocimiento.FichaJugada[ficha]) {
    for (int p = 1; p <= 4; ++p) {
      int usadas = c.mesa.FichasRecibidas[p];
      for (int s = 1; s <= usadas && s <= MaxCasillasMano; ++s) {
        const CasillaMano& casilla = c.mesa.Manos[p][s];
        if (NumeroDeFicha(casilla.PintaA, casilla.PintaB) == ficha) e.PoseedorFicha = static_cast<std::int16_t>(p);
      }
    }
  }
  if (e.PoseedorFicha == 0) {
    for (int p = 1; p <= 4; ++p) {
      if (c.conocimiento.Atribucion[p][ficha] != 2) continue;
      if (e.NumPosiblesPoseedores > 0) e.TextoPoseedor += " o ";
      e.TextoPoseedor += c.partida.NombreJugador[p];
      ++e.NumPosiblesPoseedores;
    }
    if (e.NumPosiblesPoseedores == 3) {
      e.TextoPoseedor = "el jugador que tenga la " + std::to_string(ValorMayorFicha(ficha)) + "/" +
                        std::to_string(ValorMenorFicha(ficha));
    }
  }
  if (e.TextoPoseedor.empty()) {
    if (e.PoseedorFicha == jugador) {
      e.TextoPoseedor = "este mismo jugador";
    } else {
      e.TextoPoseedor = c.partida.NombreJugador[e.PoseedorFicha];
    }
  }
}

const RegJugada* JugadaDeMano(const Contexto& c, int n) {
  const auto& jugadas = c.mesa.Jugadas;
  if (n < 1 || n > c.mesa.NumJugada || static_cast<std::size_t>(n) >= jugadas.size()) return nullptr;
  return &jugadas[static_cast<std::size_t>(n)];
}

std::string NombreDePuesto(const Contexto& c, int j) {
  if (!EsPuesto(j)) return {};
  return c.partida.NombreJugador[static_cast<std::size_t>(j)];
}

}  // namespace tarvelo
