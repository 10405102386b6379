// A table seated for the stage criteria: seat 4 in turn in a pairs game
// played in the inverse direction (next 3, partner 2, other opponent 1), an
// analysed turn so that the commentary codes reach the recording seam, and
// helpers to lay a candidate and read its columns and codes.
#pragma once

#include "computer_player/criterios_fase.h"
#include "computer_player/eleccion.h"
#include "computer_player/eleccion_mesa.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// One commentary code as it reached the options writer: code and the first three data.
using CodigoEnviado = std::vector<int>;

class CriteriosFase : public ::testing::Test {
 public:  // table cases prepare the fixture through lambdas
  Contexto c;
  EstadoEleccion& e = c.eleccion;
  EstadoConocimiento& k = c.conocimiento;

  void SetUp() override {
    c.conocimiento = EstadoConocimiento{};
    c.eleccion = EstadoEleccion{};
    PreparaMesa(c, 1, -1);
    c.mesa.JugadorTurno = 4;
    c.partida.ControlJugador = {0, 2, 2, 2, 1};
    c.partida.NivelJugador[4] = 100;
    c.partida.CaracterJugador[4] = 2;
    c.flujo.Chk_AnaActivar = {1, 1, 1};
    k.JugadorSiguiente = 3;
    k.OtroContrario = 1;
    k.ManoPareja = 4;
    k.ManoContraria = 3;
    k.ManoActual = 4;
    k.OrdenRivales = {0, 3, 2, 1};
    c.mesa.NumJugada = 9;
    e.NumOpciones = 2;
  }

  void Individual() {
    c.partida.ModoJuego = 2;
    k.ManoPareja = 4;
  }
  void Nivel(int nivel) { c.partida.NivelJugador[4] = static_cast<std::int16_t>(nivel); }
  void Caracter(int caracter) { c.partida.CaracterJugador[4] = static_cast<std::int16_t>(caracter); }

  // Candidate 1 (covered pip, open pip) with its features computed from the
  // table as it stands; the test may then override a feature.
  void Candidata(int tapada, int abierta) {
    e.ValoracionOpciones[1] = {};
    e.TablaOpciones[1][1] = static_cast<std::int16_t>(tapada);
    e.TablaOpciones[1][2] = static_cast<std::int16_t>(abierta);
    CalculaRasgosOpcion(c, 1);
    c.headless->OlvidaLlamadas();
  }
  // The hand of the player in turn, slot by slot.
  void Mano(const std::vector<std::pair<int, int>>& fichas) {
    for (auto& casilla : c.mesa.Manos[4]) casilla = CasillaMano{};
    int s = 0;
    for (auto [a, b] : fichas) {
      c.mesa.Manos[4][++s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), 0};
    }
    c.mesa.FichasRecibidas[4] = c.mesa.FichasEnMano[4] = static_cast<std::int16_t>(s);
  }
  // Laid tiles and the player's own hand counted; nothing known of the other
  // hands until the test says so.
  void Conoce(const std::vector<std::pair<int, int>>& jugadas) {
    ConocimientoSimple(c, jugadas);
    for (int p = 1; p <= 4; ++p) {
      if (p == 4) continue;
      k.Atribucion[p] = {};
      k.FichasPosiblesDePalo[p] = {};
    }
  }
  void Fichas(int jugador, int n) { c.mesa.FichasEnMano[jugador] = static_cast<std::int16_t>(n); }
  void Grado(int jugador, int a, int b, int grado) {
    k.Atribucion[jugador][NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b))] =
        static_cast<std::int16_t>(grado);
  }
  void Ultima(int jugador, int a, int b) {
    k.UltimaFichaConocida[jugador] = NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  }

  int V(int columna) const { return e.ValoracionOpciones[1][columna]; }
  // The non-zero columns of candidate 1 between two columns.
  std::vector<std::pair<int, int>> Columnas(int desde = 1, int hasta = 240) const {
    std::vector<std::pair<int, int>> r;
    for (int k2 = desde; k2 <= hasta; ++k2) {
      if (V(k2) != 0) r.emplace_back(k2, V(k2));
    }
    return r;
  }
  std::vector<CodigoEnviado> Codigos() const {
    std::vector<CodigoEnviado> r;
    for (const auto& l : c.headless->De("EscribeOpciones")) {
      r.push_back({std::stoi(l.argumentos[0]), std::stoi(l.argumentos[1]), std::stoi(l.argumentos[2]),
                   std::stoi(l.argumentos[3])});
    }
    return r;
  }
};

using Cols = std::vector<std::pair<int, int>>;
using Cods = std::vector<CodigoEnviado>;

}  // namespace tarvelo::prueba
