// The received queue as the tests read it: every entry's code and payload in
// order, written one after another, and the connections they came on.
#pragma once

#include "engine/contexto.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo::prueba {

inline std::string TextoCola(const Contexto& c) {
    std::string r;
    const auto& cola = c.flujo.ColaMensajesRed;
    for (std::size_t i = 0; i < cola.size(); ++i) r += cola[i].codigo + cola[i].dato;
    return r;
}

inline std::vector<std::int16_t> OrigenesCola(const Contexto& c) {
    std::vector<std::int16_t> r;
    const auto& cola = c.flujo.ColaMensajesRed;
    for (std::size_t i = 0; i < cola.size(); ++i) r.push_back(cola[i].origen);
    return r;
}

}  // namespace tarvelo::prueba
