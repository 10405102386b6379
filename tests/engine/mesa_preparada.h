// Test support for a table: a seat's hand dealt by hand, and a fixture for the
// game flow (a fresh context with the stand-in player, the scripted driver and
// a data folder of its own).
#pragma once

#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "flujo_apoyo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo::prueba {

// Deals the given tiles into a seat's hand, all unplayed.
inline void DaMano(Contexto& c, std::int16_t jugador, const std::vector<std::pair<std::int16_t, std::int16_t>>& fichas) {
    auto& mano = c.mesa.Manos[static_cast<std::size_t>(jugador)];
    std::int16_t s = 0;
    for (auto [a, b] : fichas) mano[static_cast<std::size_t>(++s)] = CasillaMano{a, b, FichaEnMano};
    c.mesa.FichasRecibidas[static_cast<std::size_t>(jugador)] = s;
    c.mesa.FichasEnMano[static_cast<std::size_t>(jugador)] = s;
}

// `Base` lets a parameterised suite share the same setup.
template <class Base = ::testing::Test>
class MesaPreparada : public Base {
protected:
    Contexto c;
    Guion g;
    CarpetaDatos carpeta;
    void SetUp() override { PreparaMesa(c, g, carpeta); }
    // The messages shown with this title.
    std::vector<LlamadaServicio> Mensajes(const std::string& titulo) const {
        std::vector<LlamadaServicio> r;
        for (const auto& l : c.headless->De("MuestraMensaje"))
            if (l.argumentos[0] == titulo) r.push_back(l);
        return r;
    }
};

}  // namespace tarvelo::prueba
