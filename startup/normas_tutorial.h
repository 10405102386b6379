// The settings of the settings file that entering Tutorial mode changes, kept aside in
// a small file of the data folder so that leaving the mode with "Aceptar" can bring
// them back, also after a restart. The file is one line of fixed columns:
//   1-2 IndicadorTurno, 3-4 IndicadorPensada, 5-6 IndicadorPaso, 7-8
//   MostrarVentanaAnalisis (flags "-1" / "0 "), 9 PosicionAnalisis, 10-12 the three
//   analysis section boxes (0 / 1), 13-14 MostrarBotonTutor (flag), 15 ListaJugadas,
//   16 FichasJugadasVisibles.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;

inline constexpr const char* NombreArchivoAjustesTutorial = "AjustesTutorial.ini";
inline constexpr std::size_t LongitudAjustesTutorial = 16;

struct AjustesTutorial {
  bool IndicadorTurno = true;
  bool IndicadorPensada = true;
  bool IndicadorPaso = true;
  bool MostrarVentanaAnalisis = true;
  std::int16_t PosicionAnalisis = 2;
  std::array<std::int16_t, 3> Chk_AnaActivar{1, 1, 1};
  bool MostrarBotonTutor = false;
  std::int16_t ListaJugadas = 2;
  std::int16_t FichasJugadasVisibles = 1;
  bool operator==(const AjustesTutorial&) const = default;
};

// The values Tutorial mode gives these settings.
inline constexpr AjustesTutorial ValoresDeTutorial{};

AjustesTutorial AjustesDe(const Contexto& c);
void PonAjustes(Contexto& c, const AjustesTutorial& a);

std::string ComponeLineaAjustesTutorial(const AjustesTutorial& a);
// A field that holds no valid value reads as Tutorial mode's own value, so that it
// puts nothing back.
AjustesTutorial LeeLineaAjustesTutorial(const std::string& linea);

// Keeps the current values in the file; false when it could not be written.
bool GuardaAjustesTutorial(const Contexto& c);
// Puts back, from the file, each setting that still holds Tutorial mode's value (one
// the user changed meanwhile stays), then drops the file. Nothing without a file.
void RestauraAjustesTutorial(Contexto& c);
// Tutorial mode ended some other way: the kept values are dropped.
void DescartaAjustesTutorial(const Contexto& c);

}  // namespace tarvelo
