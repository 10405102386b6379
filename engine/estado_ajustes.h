// Switches of the settings file and the constant text tables filled at
// start-up. Read at start-up, written at exit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

// Settings that the engine and the computer player read.
struct EstadoAjustes {
    bool Sonido = true;
    bool IndicadorPensada = true;   // pointer runs over the thinking player's tiles
    bool IndicadorTurno = true;     // the hand in turn blinks
    bool IndicadorPaso = true;      // pass icon and sound
    bool ContinuarConClic = false;
    bool MostrarBotonTutor = true;
    bool MostrarBotonColorear = false;
    bool MostrarConclusionesTutor = true;
    bool MostrarValoracionFicha = true;
    std::int16_t VelocidadJuego = 50;  // 0..100, 100 fastest

    std::string RutaDatos;  // data folder, ending in a separator
    // Last game code handed out in this run: a later new code is never at or
    // before it, so two games started in one minute never share a code.
    std::string UltimoCodigoEntregado;

    // Option texts of the selectors, by widget number and option (filled at start-up).
    std::vector<std::vector<std::string>> TextoSelector;
};

inline const std::array<std::string, 13> NombreMes{
    "", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
    "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
inline const std::array<std::string, 7> NombrePinta{
    "blanca", "uno", "dos", "tres", "cuatro", "cinco", "seis"};
inline const std::array<std::string, 7> NombrePalo{
    "blancas", "unos", "doses", "treses", "cuatros", "cincos", "seises"};

}  // namespace tarvelo
