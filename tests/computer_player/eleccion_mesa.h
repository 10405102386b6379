// Small helpers that seat a table for the choice-of-play tests: hands, chain
// ends, modes and the knowledge tables a test wants to fix by hand.
#pragma once

#include "engine/contexto.h"

#include <initializer_list>
#include <utility>

namespace tarvelo::prueba {

// Every seat active (or the first `jugadores`), direction +1 or -1, mode 1
// pairs or 2 individual; units, all hands' points, nobody scores a tie.
inline void PreparaMesa(Contexto& c, int modo = 1, int paso = 1, int jugadores = 4) {
  for (int p = 1; p <= 4; ++p) {
    c.partida.EstadoJugador[p] = p <= jugadores ? 1 : 2;
    c.mesa.FichasRecibidas[p] = 0;
    c.mesa.FichasEnMano[p] = 0;
    for (auto& casilla : c.mesa.Manos[p]) casilla = CasillaMano{};
  }
  c.partida.NumJugadores = static_cast<std::int16_t>(jugadores);
  c.partida.ModoJuego = static_cast<std::int16_t>(modo);
  c.partida.SentidoJuego = paso > 0 ? 1 : 2;
  c.partida.PasoSentido = static_cast<std::int16_t>(paso > 0 ? 1 : -1);
  c.partida.SistemaAnotacion = 2;
  c.partida.PuntosQueSeSuman = 1;
  c.partida.GanadorSiEmpate = 1;
  c.partida.RemanentesMonton = 0;
  c.mesa.FichasMonton = 0;
}

inline void PonMano(Contexto& c, int jugador, std::initializer_list<std::pair<int, int>> fichas) {
  int s = 0;
  for (auto [a, b] : fichas) {
    ++s;
    c.mesa.Manos[jugador][s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 0};
  }
  c.mesa.FichasRecibidas[jugador] = static_cast<std::int16_t>(s);
  c.mesa.FichasEnMano[jugador] = static_cast<std::int16_t>(s);
}

inline void PonExtremos(Contexto& c, int e1, int e2) {
  c.mesa.Extremos[1] = static_cast<std::int16_t>(e1);
  c.mesa.Extremos[2] = static_cast<std::int16_t>(e2);
}

}  // namespace tarvelo::prueba
