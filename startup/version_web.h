// The check for a newer version: a short version file on the maker's web server
// names the lowest revision that may still run (and enter the online room).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvelo {

struct Contexto;
class VigiaTransferencia;

// The revision of this program (its version is 3.6.0.2).
inline constexpr std::int16_t RevisionPrograma = 2;
inline constexpr const char* RutaArchivoVersion = "/DirER/DAVIRO46.txt";
// A check never holds the program longer than this.
inline constexpr int EsperaVersionMs = 4000;

// The first bytes (a few hundred at most) of an http(s) address, or nothing
// when it cannot be fetched within `esperaMs` or the server answers an error.
// `vigia`, when given, watches the transfer (the room's opening gives its own).
std::optional<std::string> DescargaInicio(const std::string& direccion, int esperaMs,
                                          VigiaTransferencia* vigia = nullptr);

// Reads the version file into memory: EstadoActualizacion 2 when it cannot be
// had or is blank, 3 with UltimaRevision and the other fields set. `servidor`
// is the product web host to ask ("" the settings' ServidorWeb).
void ConsultaUltimaVersion(Contexto& c, int esperaMs = EsperaVersionMs, const std::string& servidor = {},
                           VigiaTransferencia* vigia = nullptr);

// The advice of every notice that asks for a newer version: the invitation to
// download it, two line breaks and the two download pages of `servidor`, each
// on its own line after ten blanks.
std::string ConsejoDescarga(const std::string& servidor);

// The start-up check: only when BuscarActualizaciones is on, and a notice only
// when the file requires a newer revision than this one.
void AvisaNuevaVersion(Contexto& c, int esperaMs = EsperaVersionMs);

}  // namespace tarvelo
