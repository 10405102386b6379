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

    // Look of the table (colours are 0x00BBGGRR).
    std::int16_t FichasJugadasVisibles = 1;  // 1 Desaparecen, 2 Cambian de color
    std::int16_t TipoTapiz = 1;              // 1 flat colour, 2 material, 3 tinted material
    std::int32_t ColorTapiz = 0x800000;
    std::int16_t TexturaTapiz = 1;           // 0..11
    std::int16_t SaturacionColor = 50;       // 0..100 per cent
    bool ColorearFichas = false;
    std::array<std::int32_t, 5> ColorJugador{0, 0xFFFF80, 0x5050FF, 0x80FF80, 0x80FFFF};
    bool DatosPartidaDesplegados = true;
    std::int16_t PantallaPersonal = 1;       // page the personalisation window opens on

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
