// The program's own mouse pointers: code, resource name and hot spot.
// Shared by the kit, which loads them, and by the artwork generator, which draws
// each picture around its hot spot.
#pragma once

#include <array>
#include <string_view>

namespace tarvelo {

struct PunteroPrograma {
  int Codigo;
  std::string_view Nombre;
  int X;
  int Y;
};

inline constexpr int LadoPuntero = 32;

inline constexpr std::array<PunteroPrograma, 10> PunterosPrograma{{
    {21, "ManoIndice", 13, 1},
    {22, "ManoVerde", 13, 1},
    {23, "ManoRoja", 13, 1},
    {25, "Girar", 13, 1},
    {26, "ManoCerrada", 15, 6},
    {27, "ManoAbierta", 15, 1},
    {30, "ManCerCa", 8, 0},
    {31, "ManRojCa", 8, 0},
    {32, "ManVerCa", 8, 0},
    {33, "IrDirecto", 8, 0},
}};

// Null when the code has no picture of its own.
constexpr const PunteroPrograma* BuscaPunteroPrograma(int codigo) {
  for (const auto& p : PunterosPrograma)
    if (p.Codigo == codigo) return &p;
  return nullptr;
}

}  // namespace tarvelo
