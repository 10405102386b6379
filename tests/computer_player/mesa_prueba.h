// Test support shared by the computer player's tests: tables seated by hand
// (hands, chain ends, modes, play records, candidates and the knowledge tables
// a test wants to fix), the positions several tests start from, and the two
// fixtures built on them: MesaEleccion, seat 4 in turn on a fresh table;
// MesaInferencia, which plays a dealt hand through the engine as the turn loop
// does; and CriteriosFase, which seats one candidate for the stage criteria.
#pragma once

#include "computer_player/criterios_fase.h"
#include "computer_player/eleccion.h"
#include "computer_player/inferencia.h"
#include "engine/contexto.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo::prueba {

using Ficha = std::pair<int, int>;

// Number 1..28 of tile a/b, and of the double a.
inline int T(int a, int b) { return NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }
inline int T(int a) { return T(a, a); }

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

// The tiles go to slots 1.. of the seat's hand, in hand; slots past them are
// left as they were.
inline void PonMano(Contexto& c, int jugador, const std::vector<Ficha>& fichas) {
  int s = 0;
  for (auto [a, b] : fichas) {
    ++s;
    c.mesa.Manos[jugador][s] = CasillaMano{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), FichaEnMano};
  }
  c.mesa.FichasRecibidas[jugador] = static_cast<std::int16_t>(s);
  c.mesa.FichasEnMano[jugador] = static_cast<std::int16_t>(s);
}

// The seat's whole hand replaced: every slot emptied, then the tiles given.
inline void DaMano(Contexto& c, int jugador, const std::vector<Ficha>& fichas) {
  for (auto& casilla : c.mesa.Manos[jugador]) casilla = CasillaMano{};
  PonMano(c, jugador, fichas);
}

inline void PonExtremos(Contexto& c, int e1, int e2) {
  c.mesa.Extremos[1] = static_cast<std::int16_t>(e1);
  c.mesa.Extremos[2] = static_cast<std::int16_t>(e2);
}

// A play record as the criteria read it: who laid which pips, and the action.
inline RegJugada Registro(int jugador, int cubre, int abre, int accion = 1) {
  RegJugada r;
  r.Jugador = static_cast<std::int16_t>(jugador);
  r.CaraCubre = static_cast<std::int16_t>(cubre);
  r.CaraAbre = static_cast<std::int16_t>(abre);
  r.Accion = static_cast<std::int16_t>(accion);
  r.Doble = cubre == abre ? -1 : 0;
  r.Mixta = cubre == abre ? 0 : -1;
  return r;
}

// Candidate 1 is (covered pip, open pip), with its features computed from the
// table as it stands.
inline void PonCandidata(Contexto& c, int tapada, int abierta) {
  c.eleccion.TablaOpciones[1][1] = static_cast<std::int16_t>(tapada);
  c.eleccion.TablaOpciones[1][2] = static_cast<std::int16_t>(abierta);
  CalculaRasgosOpcion(c, 1);
}

// Knowledge tables as a rebuild without any deduction would leave them for the
// seat in turn: the tiles laid are gone, his own tiles are his for certain,
// every other unplayed tile may be in any other active hand.
inline void ConocimientoSimple(Contexto& c, const std::vector<Ficha>& jugadas) {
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
    k.FichaJugada[T(a, b)] = true;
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
  const int t = T(a, b);
  for (int q = 1; q <= 4; ++q) c.conocimiento.Atribucion[q][t] = q == p ? 3 : 0;
}

// The worked look-ahead position: seat 4 in turn on (3, 5) with 3/1 and 5/6;
// 3/1 lets seat 1 domino, 5/6 makes everybody pass and seat 4 dominoes.
inline void MesaDelEjemplo(Contexto& c) {
  PreparaMesa(c, 1, +1);
  PonMano(c, 4, {{3, 1}, {5, 6}});
  PonMano(c, 1, {{1, 2}});
  PonMano(c, 2, {{5, 4}});
  PonMano(c, 3, {{2, 0}});
  PonExtremos(c, 3, 5);
  c.mesa.JugadorTurno = 4;
  c.mesa.JugadorSalida = 1;
}

// A fresh pairs table, every seat active, seat 4 in turn: where most of the
// choice-of-play tests seat their position.
class MesaEleccion : public ::testing::Test {
 protected:
  void SetUp() override {
    PreparaMesa(c);
    c.mesa.JugadorTurno = 4;
  }

  Contexto c;
  EstadoEleccion& e = c.eleccion;
};

// A table dealt by hand and plays made as the turn loop makes them (the
// knowledge rebuilt for the seat in turn, then the play recorded and applied
// by the engine), so that every record carries the fields the inference reads.
class MesaInferencia : public ::testing::Test {
 protected:
  // Four seats in pairs, "Directo", every level 100, not the first hand.
  void SetUp() override {
    c.partida.SentidoJuego = 1;
    c.partida.ModoJuego = 1;
    c.partida.NumMano = 2;
    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    c.partida.NivelJugador = {0, 100, 100, 100, 100};
    CalculaValoresDerivados(c);
    c.partida.PartidaEnJuego = true;
    c.ajustes.IndicadorPensada = false;
  }

  void Individual(const std::vector<int>& activos) {
    c.partida.ModoJuego = 2;
    c.partida.EstadoJugador = {0, 2, 2, 2, 2};
    for (int j : activos) c.partida.EstadoJugador[j] = 1;
    CalculaValoresDerivados(c);
  }

  void DaMano(int jugador, const std::vector<Ficha>& fichas) { prueba::DaMano(c, jugador, fichas); }

  // The deal several positions start from: seat 1 holds the high tiles,
  // seat 4 the low ones.
  void RepartoOrdenado() {
    DaMano(1, {{6, 6}, {6, 5}, {6, 4}, {5, 5}, {5, 4}, {4, 4}, {3, 0}});
    DaMano(2, {{6, 3}, {6, 2}, {5, 3}, {5, 2}, {4, 3}, {4, 2}, {1, 0}});
    DaMano(3, {{6, 1}, {6, 0}, {5, 1}, {5, 0}, {4, 1}, {4, 0}, {3, 3}});
    DaMano(4, {{3, 2}, {3, 1}, {2, 2}, {2, 1}, {2, 0}, {1, 1}, {0, 0}});
  }

  // A longer hand of the deduction tests: its deal, then its nine plays from
  // seat 1's lead of 1/0 to seat 1's 6/5.
  void RepartoManoLarga() {
    DaMano(1, {{1, 0}, {4, 0}, {6, 5}, {6, 1}, {5, 5}, {4, 4}, {2, 2}});
    DaMano(2, {{2, 1}, {5, 3}, {6, 0}, {6, 6}, {6, 3}, {4, 1}, {1, 1}});
    DaMano(3, {{3, 0}, {5, 0}, {0, 0}, {5, 1}, {5, 2}, {4, 2}, {3, 3}});
    DaMano(4, {{2, 0}, {6, 4}, {3, 2}, {3, 1}, {4, 3}, {5, 4}, {6, 2}});
  }
  void JuegaManoLarga() {
    Juega(1, 1, 0);
    Juega(2, 2, 1, 1);
    Juega(3, 3, 0, 2);
    Juega(4, 2, 0, 1);
    Juega(1, 4, 0, 1);
    Juega(2, 5, 3, 2);
    Juega(3, 5, 0, 2);
    Juega(4, 6, 4, 1);
    Juega(1, 6, 5, 1);
  }

  // Stock in draw order: the first tile listed is drawn first.
  void DaMonton(const std::vector<Ficha>& fichas) {
    const int n = static_cast<int>(fichas.size());
    for (int i = 0; i < n; ++i)
      c.mesa.Monton[n - i] = {static_cast<std::int16_t>(fichas[i].first), static_cast<std::int16_t>(fichas[i].second)};
    c.mesa.FichasMonton = static_cast<std::int16_t>(n);
  }

  void Sale(int jugador) {
    c.mesa.JugadorSalida = static_cast<std::int16_t>(jugador);
    c.mesa.NumJugada = 0;
  }

  // The seat decides: the knowledge is rebuilt for it, as the choice of play does.
  void Turno(int jugador) {
    c.mesa.JugadorTurno = static_cast<std::int16_t>(jugador);
    ++c.mesa.NumJugada;
    AtribuyeFichas(c);
  }

  // The seat lays tile a/b on end `lado` (the engine turns it to fit).
  void Juega(int jugador, int a, int b, int lado = 1, bool pensada = true) {
    Turno(jugador);
    c.eleccion.JugadaPensada = pensada;
    c.eleccion.OpcionElegida = 0;
    c.mesa.PintaJugada1 = static_cast<std::int16_t>(a);
    c.mesa.PintaJugada2 = static_cast<std::int16_t>(b);
    c.mesa.LadoElegido = static_cast<std::int16_t>(lado);
    EjecutaJugada(c);
  }

  void Pasa(int jugador) {
    Turno(jugador);
    c.eleccion.JugadaPensada = false;
    c.mesa.LadoElegido = JugadaPase;
    c.mesa.PintaJugada1 = c.mesa.PintaJugada2 = PintaNinguna;
    EjecutaJugada(c);
  }

  void Roba(int jugador) {
    Turno(jugador);
    c.eleccion.JugadaPensada = false;
    c.mesa.LadoElegido = JugadaRobo;
    RegistraJugada(c);
    AplicaJugada(c, 1);
  }

  // The seat about to decide, with the knowledge rebuilt for it.
  void Decide(int jugador) { Turno(jugador); }

  int Grado(int jugador, int ficha) const { return c.conocimiento.Atribucion[jugador][ficha]; }
  const RegJugada& Jugada(int j) const { return c.mesa.Jugadas[j]; }
  std::vector<NotaDeduccion> Notas() const {
    std::vector<NotaDeduccion> v;
    const auto& q = c.conocimiento.NotasDeduccion;
    for (std::size_t i = 1; i < q.size() && q[i].JugadaNota != 0; ++i) v.push_back(q[i]);
    return v;
  }

  Contexto c;
};

// One commentary code as it reached the options writer: code and the first three data.
using CodigoEnviado = std::vector<int>;

// A table seated for the stage criteria: seat 4 in turn in a pairs game
// played in the inverse direction (next 3, partner 2, other opponent 1), an
// analysed turn so that the commentary codes reach the recording seam, and
// helpers to lay a candidate and read its columns and codes.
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
    PonCandidata(c, tapada, abierta);
    c.headless->OlvidaLlamadas();
  }
  // The hand of the player in turn, slot by slot.
  void Mano(const std::vector<Ficha>& fichas) { DaMano(c, 4, fichas); }
  // Laid tiles and the player's own hand counted; nothing known of the other
  // hands until the test says so.
  void Conoce(const std::vector<Ficha>& jugadas) {
    ConocimientoSimple(c, jugadas);
    for (int p = 1; p <= 4; ++p) {
      if (p == 4) continue;
      k.Atribucion[p] = {};
      k.FichasPosiblesDePalo[p] = {};
    }
  }
  void Fichas(int jugador, int n) { c.mesa.FichasEnMano[jugador] = static_cast<std::int16_t>(n); }
  // The later plays' position: a candidate 2/3 goes on the two of (2, 5),
  // leaving A = 3 and O = 5; seat 4 holds `mano`, every other seat `fichas`
  // tiles, and nothing is known but the player's own hand.
  void SobreUnDos(const std::vector<Ficha>& mano, int fichas) {
    PonMano(c, 4, mano);
    PonExtremos(c, 2, 5);
    for (int p = 1; p <= 3; ++p) Fichas(p, fichas);
    Conoce({});
  }
  void Grado(int jugador, int a, int b, int grado) { k.Atribucion[jugador][T(a, b)] = static_cast<std::int16_t>(grado); }
  void Ultima(int jugador, int a, int b) { k.UltimaFichaConocida[jugador] = static_cast<std::int16_t>(T(a, b)); }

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
