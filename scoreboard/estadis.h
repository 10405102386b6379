// The statistics sheet `estadis` of the hand on the table, built afresh from the record
// of its plays at every opening (plays 1 to NumJugada - 1, those made before the turn
// in progress): the tiles each player laid, the suits each cut, opened and passed on,
// a chart of the 28 tiles, tiles and points per suit, point averages per player and the
// unplayed tiles that fit each open end. Any character key closes it. It changes
// nothing in the game.
#pragma once

#include "scoreboard/ventana_auxiliar.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tarvelo {

// The figures of the sheet. Suits 0..6, players 1..4.
struct CuentaHoja {
  using PorPaloYJugador = std::array<std::array<int, 5>, 7>;
  PorPaloYJugador CortesPalo{};
  PorPaloYJugador AperturasPalo{};
  PorPaloYJugador PasesPalo{};
  std::array<int, 7> FichasPalo{};
  int TotalFichasJugadas = 0;
  int TotalPuntosJugados = 0;

  // One row per seated player in play order from the hand's leader, with the tiles he
  // laid (pip laid against the chain, pip left open) in play order.
  struct Fila {
    std::int16_t Jugador = 0;
    std::vector<std::array<std::int16_t, 2>> Fichas;
  };
  std::vector<Fila> Filas;
};

// Counts the plays made so far. A record naming a pip outside 0..6 skips the counts it
// would index.
CuentaHoja CuentaEstadisticas(const Contexto& c);

class Estadis : public VentanaAuxiliar {
  Q_OBJECT

 public:
  // Draws the sheet when a game is on and no manual deal is under way; otherwise the
  // window keeps its design size, white and with blank buttons.
  Estadis(Contexto& c, ContextoKit& k, QWidget* parent = nullptr);

  // Counts, draws the six sections, sets AnchoHoja and AltoHoja and calls DibujaFondo.
  void Estadisticas();
  // Sizes, places and frames the window and its buttons from AnchoHoja and AltoHoja.
  void DibujaFondo();

  int AnchoHoja = 0;
  int AltoHoja = 0;
  Superficie* Texto = nullptr;
  CuentaHoja Cuenta;

  // The texts of the sheet, in the order printed.
  std::vector<TextoEscrito> Escritos;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void Escribe(int x, int y, const QString& texto, const QColor& color);
  void FichaDePie(int x, int y, int arriba, int abajo, const QColor& cifras, const QColor& linea, int largo = 7);
};

inline constexpr int AnchoDisenoEstadis = 798;
inline constexpr int AltoDisenoEstadis = 598;

}  // namespace tarvelo
