// Who holds a tile, in words, for the commentary and the criteria that send
// it; the opposing mano they speak of; and the checked reads of play records
// and names the writers share.
#include "analysis/analisis.h"

#include "engine/mesa.h"

#include <string>

namespace tarvelo {

// Looks for the holder in three steps, each tried when the one before found nobody: a seat with
// grade 3, the hand a played tile came from, and the seats with grade 2 as possible holders.
Poseedor NombraPoseedor(const Contexto& c, const Tabla2<std::int16_t, 5, 29>& grados, std::int16_t ficha,
                        std::int16_t jugador, bool monton) {
  Poseedor r;
  // Also keeps the index into the 29 columns of grados within range.
  if (ficha < 1 || ficha > 28) {
    r.TextoPoseedor = jugador == 0 ? "este mismo jugador" : c.partida.NombreJugador[0];
    return r;
  }
  for (int p = 1; p <= 4; ++p) {
    if (grados[p][ficha] == 3) r.PoseedorFicha = static_cast<std::int16_t>(p);
  }
  if (r.PoseedorFicha == 0 && c.conocimiento.FichaJugada[ficha]) {
    for (int p = 1; p <= 4; ++p) {
      int usadas = c.mesa.FichasRecibidas[p];
      // The count of tiles received is capped by MaxCasillasMano, so the loop stays inside the
      // hand.
      for (int s = 1; s <= usadas && s <= MaxCasillasMano; ++s) {
        const CasillaMano& casilla = c.mesa.Manos[p][s];
        if (NumeroDeFicha(casilla.PintaA, casilla.PintaB) == ficha) r.PoseedorFicha = static_cast<std::int16_t>(p);
      }
    }
  }
  if (r.PoseedorFicha == 0) {
    for (int p = 1; p <= 4; ++p) {
      if (grados[p][ficha] != 2) continue;
      if (r.NumPosiblesPoseedores > 0) r.TextoPoseedor += " o ";
      r.TextoPoseedor += c.partida.NombreJugador[p];
      ++r.NumPosiblesPoseedores;
    }
    // Tiles left in the stock force the count to 3 even with a single candidate, and 3 replaces
    // the names by "el jugador que tenga la 6/4". Without a stock, two candidates read as two
    // names joined by " o ".
    if (r.NumPosiblesPoseedores > 0 && monton && c.mesa.FichasMonton > 0) r.NumPosiblesPoseedores = 3;
    if (r.NumPosiblesPoseedores == 3) r = PoseedorSinNombre(ficha);
  }
  // With no holder and no candidate, PoseedorFicha is still 0 and entry 0 of the names is used,
  // unless jugador is 0 too.
  if (r.TextoPoseedor.empty()) {
    if (r.PoseedorFicha == jugador) {
      r.TextoPoseedor = "este mismo jugador";
    } else {
      r.TextoPoseedor = c.partida.NombreJugador[r.PoseedorFicha];
    }
  }
  return r;
}

Poseedor PoseedorSinNombre(std::int16_t ficha) {
  Poseedor r;
  r.NumPosiblesPoseedores = 3;
  if (ficha >= 1 && ficha <= 28)
    r.TextoPoseedor = "el jugador que tenga la " + std::to_string(ValorMayorFicha(ficha)) + "/" +
                      std::to_string(ValorMenorFicha(ficha));
  return r;
}

// Keeps the seat and the count in the election state; the text is discarded.
void NombraPoseedorFicha(Contexto& c, std::int16_t ficha, std::int16_t jugador) {
  const Poseedor r = NombraPoseedor(c, c.conocimiento.Atribucion, ficha, jugador);
  EstadoEleccion& e = c.eleccion;
  e.PoseedorFicha = r.PoseedorFicha;
  e.NumPosiblesPoseedores = r.NumPosiblesPoseedores;
}

int ManoRival(const Contexto& c) {
  const EstadoConocimiento& k = c.conocimiento;
  return c.partida.ModoJuego == 1 ? k.ManoContraria : k.OrdenRivales[1];
}

// Plays count from 1. The pointer refers to the record inside c.mesa, not to a copy, and is null
// for a number outside the hand.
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
