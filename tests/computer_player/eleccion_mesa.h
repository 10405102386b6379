// Small helpers that seat a table for the choice-of-play tests: hands, chain
// ends, modes and the knowledge tables a test wants to fix by hand.
#pragma once

#include "engine/contexto.h"
#include "engine/mesa.h"

#include <initializer_list>
#include <vector>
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

// Knowledge tables as a rebuild without any deduction would leave them for the
// seat in turn: the tiles laid are gone, his own tiles are his for certain,
// every other unplayed tile may be in any other active hand.
inline void ConocimientoSimple(Contexto& c, const std::vector<std::pair<int, int>>& jugadas) {
  EstadoConocimiento& k = c.conocimiento;
  const int turno = c.mesa.JugadorTurno;
  k.FichaJugada = {};
  k.PalosJugados = {};
  k.Atribucion = {};
  k.FichasDePalo = {};
  k.DoblesEnMano = {};
  k.FichasSegurasDePalo = {};
  k.FichasPosiblesDePalo = {};
  k.UltimaFichaConocida = {};
  for (auto [a, b] : jugadas) {
    k.FichaJugada[NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b))] = true;
    ++k.PalosJugados[a];
    if (a != b) ++k.PalosJugados[b];
  }
  for (int t = 1; t <= 28; ++t) {
    if (k.FichaJugada[t]) continue;
    const int alta = ValorMayorFicha(static_cast<std::int16_t>(t));
    const int baja = ValorMenorFicha(static_cast<std::int16_t>(t));
    const int dueno = BuscaPoseedorFicha(c, static_cast<std::int16_t>(alta), static_cast<std::int16_t>(baja));
    if (dueno != 0) {
      ++k.FichasDePalo[dueno][alta];
      if (alta != baja) ++k.FichasDePalo[dueno][baja];
      if (alta == baja) ++k.DoblesEnMano[dueno];
    }
    for (int p = 1; p <= 4; ++p) {
      if (c.partida.EstadoJugador[p] != 1) continue;
      std::int16_t grado = 0;
      if (p == turno) {
        grado = dueno == turno ? 3 : 0;
      } else if (dueno != turno) {
        grado = 2;
      }
      k.Atribucion[p][t] = grado;
      auto& cuenta = grado == 3 ? k.FichasSegurasDePalo[p] : k.FichasPosiblesDePalo[p];
      if (grado >= 2) {
        ++cuenta[alta];
        if (alta != baja) ++cuenta[baja];
      }
    }
  }
}

// Seat p holds tile (a, b) for certain and nobody else may.
inline void Asigna(Contexto& c, int p, int a, int b) {
  const int t = NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  for (int q = 1; q <= 4; ++q) c.conocimiento.Atribucion[q][t] = q == p ? 3 : 0;
}

}  // namespace tarvelo::prueba
