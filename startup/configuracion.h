// The settings file "Tarv36.ini" in the data folder: one line of 250 fixed
// columns, written as one quoted string and a line end (254 bytes). It keeps the
// view options, switches, speed, the table's look, the print width, the analysis
// sections, the remembered room name and the code of the game on the table.
#pragma once

#include "engine/servicios.h"

#include <cstddef>
#include <string>

namespace tarvelo {

struct Contexto;
class Llavero;

inline constexpr std::size_t LongitudLineaIni = 250;
inline constexpr const char* NombreArchivoIni = "Tarv36.ini";
inline constexpr const char* TituloIncidenciaIni = "Incidencia en la carga de datos iniciales";

// Every field at the value a missing file gives (the game code: the current minute).
void EstableceConfiguracionPorDefecto(Contexto& c);

// The 250 columns from the settings; room name and password as a file that does
// not remember them when RecordarDatosAcceso is off, and the password never.
std::string ComponeLineaIni(const Contexto& c);

// Takes every field of the 250 columns in order; a field that holds no number
// is reported ("IDC ERROR 13") and keeps its value. The password comes from the
// keyring when the column holds none and the name is remembered.
void LeeLineaIni(Contexto& c, const std::string& linea, Llavero* llavero);

// Out-of-range values replaced, in column order; game codes that may not name a
// file fall back to their defaults.
void CompruebaConfiguracion(Contexto& c);

// Reads the file into the settings, checks them, then loads the game it names
// (or clears the table when it names none).
void CargaConfiguracion(Contexto& c, Llavero* llavero);

// Settles a modified archived copy, writes the file whole (a complete copy
// renamed over the old one) and saves the game on the table. A file that
// cannot be written is reported in one message; returns whether it was written.
bool GuardaConfiguracion(Contexto& c, Llavero* llavero);

// The settings service the engine calls (a game file missing at load).
class ServicioConfiguracion final : public ServicioAjustes {
 public:
  ServicioConfiguracion(Contexto& c, Llavero* llavero) : c_(c), llavero_(llavero) {}
  void GuardaConfiguracion() override;

 private:
  Contexto& c_;
  Llavero* llavero_;
};

}  // namespace tarvelo
