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
    bool MostrarConclusionesTutor = false;
    bool MostrarValoracionFicha = false;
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

    // Settings file fields read by the windows, the printing and the online room.
    std::int16_t ListaJugadas = 2;      // 1 Siempre visible, 2 Al conectar la grabadora
    std::int16_t PosicionAnalisis = 2;  // 1 Ajustarla manualmente, 2 Ajuste automático
    bool BuscarActualizaciones = true;
    bool MostrarVentanaAnalisis = true;
    bool ZoomFichas = false;
    bool ImprimirMesa = true;
    bool ImprimirDesarrollo = false;
    bool ImprimirAnalisis = false;
    std::int16_t AnchoImpresion = 190;  // millimetres, 100..190
    bool SoloConectados = true;
    bool RecordarDatosAcceso = true;
    std::string UsuarioSala = std::string(9, ' ');
    std::string ClaveSala = std::string(9, ' ');
    std::array<std::int16_t, 4> NivelRobot{};  // levels of a new room table's seats 1..3
    // Tracing: the room keeps its transfer log while it is on (set from the
    // personalisation window, never cleared during the run).
    bool ModoTraza = false;

    // Version check: 0 not run, 1 begun, 2 failed, 3 file read, 4 newer revision required.
    std::int16_t EstadoActualizacion = 0;
    std::int16_t UltimaRevision = 0;
    std::int16_t VersionWeb1 = 0;
    std::int16_t VersionWeb2 = 0;
    std::int16_t VersionWeb4 = 0;
    // The maker's web server ("scheme://host[:port]"), for the version file and the room.
    std::string ServidorWeb = "https://www.tarvelo.example";

    // Folders, each ending in a separator: the program folder (the installation
    // folder, or the per-user one when that cannot be written), the room's
    // working folder, and the installation folder itself (help, examples).
    std::string RutaPrograma;
    std::string RutaDatosRed;
    std::string RutaInstalacion;

    // Limits, step and display format of the numeric spin fields, by widget number.
    struct RegDefinicionSpin {
        float Minimo = 0;
        float Maximo = 0;
        float Incremento = 0;
        std::string Formato;
        bool SinLimite = false;
    };
    std::array<RegDefinicionSpin, 121> DefSpin{};
    // Rows of the table window's option popup, 1..8.
    std::array<std::string, 11> TextoOpcion{};
};

inline const std::array<std::string, 13> NombreMes{
    "", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
    "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
inline const std::array<std::string, 7> NombrePinta{
    "blanca", "uno", "dos", "tres", "cuatro", "cinco", "seis"};
inline const std::array<std::string, 7> NombrePalo{
    "blancas", "unos", "doses", "treses", "cuatros", "cincos", "seises"};

}  // namespace tarvelo
