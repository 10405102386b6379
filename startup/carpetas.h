// The program's folders: the program folder (the installation folder, or a
// per-user folder when that cannot be written), its data folder "Datos/" and
// its room folder "DatosER/", fixed once at start-up.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvelo {

struct Contexto;

inline constexpr std::string_view ArchivoEjemploImportacion = "EjemploImportacion01.dim";

// The example games shipped in the installation's "Datos/", by code.
inline constexpr std::array<std::string_view, 28> CodigosEjemplo{
    "201107301122", "201108021632", "201108041435", "201108052136", "201108080808", "201108092300", "201108172048",
    "201108301332", "201108301914", "201108311322", "201108311829", "201108311901", "201109041349", "201109041939",
    "201109052005", "201109061240", "201110082240", "201110100743", "201110311252", "201111071909", "201111181817",
    "201112051845", "201112081847", "201112131709", "201112142211", "201112151212", "201112161213", "201112221123"};

// A folder with exactly one separator at its end.
std::string ConSeparador(std::string carpeta);

// RutaInstalacion, RutaPrograma, RutaDatos and RutaDatosRed under the installation folder.
void FijaCarpetas(Contexto& c, const std::string& instalacion);

// Probes the program folder with an empty file; when it cannot be written the
// three folders move under `carpetaUsuario` (created readable by its owner
// only), which gets copies of the example files the first time it is used.
void PreparaCarpetaDatos(Contexto& c, const std::string& carpetaUsuario);

}  // namespace tarvelo
