// The stops of the thinking pointer.
#include "table_window/senales.h"

#include <algorithm>

namespace tarvelo {

// Makes three passes over the slots, 1 to n, back to 1 and forward to n, so three held tiles give
// 1, 2, 3, 2, 1, 2, 3.
std::vector<int> RecorridoPensando(const EstadoMesa& m, int jugador) {
  std::vector<int> paradas;
  if (jugador < 1 || jugador > 4) return paradas;
  const int n = std::clamp<int>(m.FichasRecibidas[std::size_t(jugador)], 0, MaxCasillasMano);
  int ultima = 0;
  auto para = [&](int k) {
    // An empty end slot would make two passes meet on one tile: with slot 3 of 3 played, the stops
    // are 1, 2, 1, 2.
    if (m.Manos[std::size_t(jugador)][std::size_t(k)].Estado != FichaEnMano || k == ultima) return;
    paradas.push_back(k);
    ultima = k;
  };
  for (int k = 1; k <= n; ++k) para(k);
  for (int k = n - 1; k >= 1; --k) para(k);
  for (int k = 2; k <= n; ++k) para(k);
  return paradas;
}

// Seven tiles give 87 units; from 17 up the result is 0.
int PausaPensando(int fichasEnMano) { return std::max(0, 150 - 9 * fichasEnMano); }

}  // namespace tarvelo
