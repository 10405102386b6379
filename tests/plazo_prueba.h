// How long the tests wait for what a program does.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace tarvelo::prueba {

// A wait of `ms` for what a program does, as many times longer as the entry's time limit
// is (TARVELO_ESCALA_ESPERAS, which the test entries set): sanitized code runs several
// times slower, and on a busy machine a sanitized program's step took that much longer.
// A run by hand waits the plain time.
inline int Plazo(int ms) {
  const int escala = std::max(1, qEnvironmentVariableIntValue("TARVELO_ESCALA_ESPERAS"));
  return int(std::min<long long>(static_cast<long long>(ms) * escala, std::numeric_limits<int>::max()));
}

}  // namespace tarvelo::prueba
