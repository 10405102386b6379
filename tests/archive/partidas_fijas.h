// Small games written through the engine, hand by hand, whose statistics the tests work
// out by hand: a pairs game of four hands (a blocked hand lost by its closer, a blocked
// tie that nobody scores, doubles led and laid later) and an individual game of three
// players (seat 2 left out) with draws from the stock.
#pragma once

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/estado_mesa.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// One play: the seat, the ClaseJugada and, for a tile laid, its covering and open pips.
struct JugadaFija {
  int jugador, accion, cubre = 9, abre = 9;
};
inline JugadaFija Pone(int jugador, int extremo, int cubre, int abre) { return {jugador, extremo, cubre, abre}; }
inline JugadaFija Pasa(int jugador) { return {jugador, JugadaPase}; }
inline JugadaFija Roba(int jugador) { return {jugador, JugadaRobo}; }

struct ManoFija {
  int salidor;
  // Per seat 1..4 its slots in order, "66*" for a tile laid, "10" for one still held.
  std::array<const char*, 5> fichas;
  std::vector<JugadaFija> jugadas;
  int cierre = 0;  // ResultadoCierre
  int pareja = 0, ganador = 0, tantos = 0;
  bool enJuego = false;  // on the table, its last play not made yet
};

// Writes the game whose general record `c.partida` holds (players, mode, rules, code)
// with these hands; their results go into the general record.
inline void EscribePartida(Contexto& c, const std::vector<ManoFija>& manos) {
  EstadoPartida& p = c.partida;
  std::string contenido;
  for (std::size_t k = 1; k <= manos.size(); ++k) {
    const ManoFija& f = manos[k - 1];
    EstableceManoNueva(c);
    EstadoMesa& m = c.mesa;
    for (int j = 1; j <= 4; ++j) {
      std::istringstream fichas(f.fichas[std::size_t(j)] ? f.fichas[std::size_t(j)] : "");
      std::string t;
      for (std::size_t s = 1; fichas >> t; ++s)
        m.Manos[std::size_t(j)][s] = {std::int16_t(t[0] - '0'), std::int16_t(t[1] - '0'),
                                     t.size() > 2 ? FichaJugadaEnMesa : FichaEnMano};
    }
    // The tiles no seat was dealt nor drew are the stock's still to draw.
    std::array<bool, 29> enMano{};
    for (std::size_t j = 1; j <= 4; ++j)
      for (const CasillaMano& k : m.Manos[j])
        if (k.PintaA != PintaNinguna) enMano[std::size_t(NumeroDeFicha(k.PintaA, k.PintaB))] = true;
    for (std::int16_t t = 1; t <= 28; ++t)
      if (!enMano[std::size_t(t)]) m.Monton[std::size_t(++m.FichasMonton)] = {ValorMayorFicha(t), ValorMenorFicha(t)};
    const std::size_t n = f.jugadas.size();
    m.Jugadas.assign(n + 11, RegJugada{});
    m.GeometriaJugadas.assign(n + 11, RegGeometriaJugada{});
    for (std::size_t v = 1; v <= n; ++v) {
      RegJugada& J = m.Jugadas[v];
      J.Jugador = std::int16_t(f.jugadas[v - 1].jugador);
      J.Accion = std::int16_t(f.jugadas[v - 1].accion);
      J.CaraCubre = std::int16_t(f.jugadas[v - 1].cubre);
      J.CaraAbre = std::int16_t(f.jugadas[v - 1].abre);
    }
    m.NumJugada = std::int16_t(n);
    m.JugadorSalida = std::int16_t(f.salidor);
    m.JugadorTurno = std::int16_t(f.jugadas.back().jugador);
    m.ManoEnJuego = f.enJuego;
    m.ManoTerminada = !f.enJuego;
    m.ResultadoCierre = std::int16_t(f.cierre);
    m.ParejaGanadoraMano = std::int16_t(f.pareja);
    m.JugadorGanadorMano = std::int16_t(f.ganador);
    ASSERT_TRUE(ReconstruyeEstadoMano(c)) << "hand " << k;
    p.NumMano = std::int16_t(k);
    ComponeRegistroMano(c);
    PonRegistroArchivo(contenido, int(k) + 1, p.RegistroMano);
    p.ResultadosMano[k] = {};
    if (!f.enJuego) p.ResultadosMano[k] = {std::int16_t(f.salidor), std::int16_t(f.ganador), std::int16_t(f.pareja),
                                           std::int16_t(f.tantos)};
  }
  p.PartidaEnJuego = !manos.empty() && manos.back().enJuego;
  ComponeRegistroGeneral(c);
  PonRegistroArchivo(contenido, 1, p.RegistroGeneral);
  ASSERT_TRUE(EscribeArchivoPartida(c, p.CodigoPartida, contenido));
}

// The players and rules of a game: four seats "Ana", "Blas", "Carla", "Dario".
inline void PonJugadores(Contexto& c, const std::string& codigo, int modo) {
  EstadoPartida& p = c.partida;
  p.CodigoPartida = codigo;
  const char* nombres[] = {"", "Ana", "Blas", "Carla", "Dario"};
  for (int j = 1; j <= 4; ++j) {
    p.NombreJugador[std::size_t(j)] = nombres[j];
    p.EstadoJugador[std::size_t(j)] = 1;
  }
  p.ModoJuego = std::int16_t(modo);
  p.NumJugadores = 4;
  p.FichasPorJugador = 7;
  p.RemanentesMonton = 0;
  p.TituloPartida = "Partida de prueba";
  p.GanadorPartida = 0;
  p.ResultadosMano = {};
}

// The pairs game: four finished hands, then, with `enMesa`, a fifth one on the table.
inline std::vector<ManoFija> ManosParejas(bool enMesa = false) {
  std::vector<ManoFija> m = {
      // Blocked and lost by its closer, seat 4: the last tile, a double, is seat 2's.
      {1,
       {nullptr, "66* 33* 10 21 00 51 55", "44* 20 30 31 40 11 65", "63* 22 50 41 52 32 62", "64* 42 53 43 54 60 61"},
       {Pone(1, 1, 6, 6), Pasa(4), Pone(3, 1, 6, 3), Pasa(2), Pone(1, 1, 3, 3), Pone(4, 2, 6, 4), Pasa(3),
        Pone(2, 2, 4, 4)},
       3, 2, 0, 20},
      {4,
       {nullptr, "66 65 33 44 10 20 50", "51* 00 21 31 41 61 30", "52* 22 32 42 62 40 60", "55* 11* 63 64 54 53 43"},
       {Pone(4, 1, 5, 5), Pasa(3), Pone(2, 2, 5, 1), Pasa(1), Pone(4, 2, 1, 1), Pone(3, 1, 5, 2)},
       0, 1, 0, 35},
      // A blocked tie that nobody scores.
      {3,
       {nullptr, "55* 00 10 20 30 40 60", "11 21 31 41 51 61 50", "65* 22 32 42 52 62 66", "33 43 53 63 44 54 64"},
       {Pone(3, 1, 6, 5), Pasa(2), Pone(1, 1, 5, 5)},
       2, 0, 0, 0},
      {2,
       {nullptr, "00 10 20 30 40 50 60", "66* 11 21 31 41 51 61", "22 32 42 52 62 33 43", "53 63 44 54 64 55 65"},
       {Pone(2, 1, 6, 6)},
       0, 2, 0, 35},
  };
  if (enMesa)
    m.push_back({1,
                 {nullptr, "00* 10 20 30 40 50 60", "66 11 21 31 41 51 61", "22 32 42 52 62 33 43",
                  "53 63 44 54 64 55 65"},
                 {Pone(1, 1, 0, 0), Pone(4, 1, 0, 6)},
                 0, 0, 0, 0, true});
  return m;
}

// The individual game: seats 1, 3 and 4; seat 4 draws twice, seat 1 three times.
inline std::vector<ManoFija> ManosIndividual() {
  return {
      {1,
       {nullptr, "33* 10* 00 20 21 22 30", nullptr, "44 55 66 40 50 60 41", "61 62 63 64 65 54 53 51 32*"},
       {Pone(1, 1, 3, 3), Roba(4), Roba(4), Pone(4, 1, 3, 2), Pasa(3), Pone(1, 1, 1, 0)},
       0, 0, 1, 12},
      // Blocked and lost by seat 1, who laid the last tile that is not a double.
      {3,
       {nullptr, "00 10 20 30 21 31 22 50 60 41*", nullptr, "64* 66 65 55 54 63 53", "11* 33 43 42 32 44 61"},
       {Pone(3, 1, 6, 4), Roba(1), Roba(1), Roba(1), Pone(1, 2, 4, 1), Pone(4, 2, 1, 1)},
       3, 0, 3, 30},
  };
}

}  // namespace tarvelo::prueba
