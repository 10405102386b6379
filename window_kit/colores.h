// Colours are written as the program's settings and drawing code keep them:
// 24-bit values with blue in the high byte (&HBBGGRR).
#pragma once

#include <QColor>

#include <cstdint>

namespace tarvelo {

inline QColor ColorBGR(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline constexpr std::uint32_t kBlanco = 0xFFFFFF;
inline constexpr std::uint32_t kGris = 0x808080;
inline constexpr std::uint32_t kGrisPanel = 0xC0C0C0;
inline constexpr std::uint32_t kAzulOscuro = 0xA00000;
inline constexpr std::uint32_t kRojoOscuro = 0x0000A8;
inline constexpr std::uint32_t kAzul = 0xFF0000;
inline constexpr std::uint32_t kRojo = 0x0000FF;
inline constexpr std::uint32_t kVerde = 0x008000;
inline constexpr std::uint32_t kVerdeClaro = 0x00FF00;

}  // namespace tarvelo
