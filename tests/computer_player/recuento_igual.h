// Whether two counts of the look-ahead are the same: per root option the
// sequences and points of every winner, the sequences credited to each seat,
// the total, the blocked flag, the ties nobody scores and the blocked sequences.
#pragma once

#include "computer_player/simulacion.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::prueba {

inline ::testing::AssertionResult MismoRecuento(const RecuentoSimulacion& a, const RecuentoSimulacion& b) {
  if (a.Total != b.Total) return ::testing::AssertionFailure() << "total " << a.Total << " against " << b.Total;
  if (a.Cierre != b.Cierre) return ::testing::AssertionFailure() << "blocked flag " << a.Cierre << " against " << b.Cierre;
  if (a.EmpatesSinPuntos != b.EmpatesSinPuntos)
    return ::testing::AssertionFailure() << "ties nobody scores " << a.EmpatesSinPuntos << " against "
                                         << b.EmpatesSinPuntos;
  if (a.Cerradas != b.Cerradas)
    return ::testing::AssertionFailure() << "blocked " << a.Cerradas << " against " << b.Cerradas;
  for (int s = 1; s <= 4; ++s) {
    if (a.Victorias[s] != b.Victorias[s])
      return ::testing::AssertionFailure() << "seat " << s << " credited " << a.Victorias[s] << " against "
                                           << b.Victorias[s];
  }
  if (a.PorOpcion.size() != b.PorOpcion.size())
    return ::testing::AssertionFailure() << a.PorOpcion.size() << " options against " << b.PorOpcion.size();
  for (std::size_t k = 0; k < a.PorOpcion.size(); ++k) {
    for (int w = 1; w <= 4; ++w) {
      if (a.PorOpcion[k].Secuencias[w] != b.PorOpcion[k].Secuencias[w] ||
          a.PorOpcion[k].Puntos[w] != b.PorOpcion[k].Puntos[w])
        return ::testing::AssertionFailure()
               << "option " << k << " winner " << w << ": " << a.PorOpcion[k].Secuencias[w] << " sequences, "
               << a.PorOpcion[k].Puntos[w] << " points against " << b.PorOpcion[k].Secuencias[w] << ", "
               << b.PorOpcion[k].Puntos[w];
    }
  }
  return ::testing::AssertionSuccess();
}

// Larger samples when TARVELO_RECUENTO_COMPLETO is set (run by hand; CI runs
// the small ones at every build).
inline bool RecuentoCompleto() { return std::getenv("TARVELO_RECUENTO_COMPLETO") != nullptr; }

}  // namespace tarvelo::prueba
