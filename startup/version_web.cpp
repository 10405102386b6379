// The version file is fetched into memory by the program's one download
// helper: a short time limit, only http or https (also after a redirect), a
// cap on what is kept, and no copy left on disk. Every failure leaves the
// state at 2 and start-up goes on.
#include "startup/version_web.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "transferencia/transferencia.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tarvelo {
namespace {

constexpr std::size_t LimiteDescarga = 512;
// Only the first ten characters are read as fields; the rest counts just for the blank test.
constexpr std::size_t LongitudRegistroVersion = 30;

// The number a field begins with (leading blanks skipped, 0 without digits), rounded.
std::int16_t NumeroInicial(const std::string& campo) {
  std::size_t i = campo.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  std::size_t fin = i;
  if (fin < campo.size() && (campo[fin] == '+' || campo[fin] == '-')) ++fin;
  const std::size_t digitos = fin;
  while (fin < campo.size() && std::isdigit(static_cast<unsigned char>(campo[fin]))) ++fin;
  if (fin < campo.size() && campo[fin] == '.') {
    ++fin;
    while (fin < campo.size() && std::isdigit(static_cast<unsigned char>(campo[fin]))) ++fin;
  }
  // No digit and no point was read, as with a lone sign or plain text, so the field counts as 0. A
  // lone point goes on, and strtod gives 0 for it.
  if (fin == digitos) return 0;
  const double v = std::strtod(campo.substr(i, fin - i).c_str(), nullptr);
  // The clamp comes before the narrowing, so a value beyond the 16-bit range stops at the limit
  // instead of wrapping: 40000 would give 32767.
  return std::int16_t(std::clamp(RedondeaEntero(v), -32768, 32767));
}

}  // namespace

std::optional<std::string> DescargaInicio(const std::string& direccion, int esperaMs, VigiaTransferencia* vigia) {
  PeticionWeb p;
  p.Direccion = direccion;
  p.Limites = {esperaMs, esperaMs};
  p.Limite = LimiteDescarga;
  p.RecortaAlLimite = true;
  p.Vigia = vigia;
  RespuestaWeb r = DescargaWeb(p);
  if (!r.Correcta) return std::nullopt;
  return std::move(r.Datos);
}

void ConsultaUltimaVersion(Contexto& c, int esperaMs, const std::string& servidor, VigiaTransferencia* vigia) {
  auto& a = c.ajustes;
  const auto contenido =
      DescargaInicio((servidor.empty() ? a.ServidorWeb : servidor) + RutaArchivoVersion, esperaMs, vigia);
  // The failure state is set before the result is looked at, so both early returns leave 2 and the
  // version fields keep their former values.
  a.EstadoActualizacion = 2;
  if (!contenido) return;
  std::string registro = contenido->substr(0, LongitudRegistroVersion);
  // A short file is filled with blanks so that each substr starts inside the record; a start past
  // the end would throw. The record "0003600020" gives 3, 6, 2 and 0.
  registro.resize(LongitudRegistroVersion, ' ');
  if (registro.find_first_not_of(' ') == std::string::npos) return;
  a.EstadoActualizacion = 3;
  a.VersionWeb1 = NumeroInicial(registro.substr(0, 4));
  a.VersionWeb2 = NumeroInicial(registro.substr(4, 1));
  a.UltimaRevision = NumeroInicial(registro.substr(5, 4));
  a.VersionWeb4 = NumeroInicial(registro.substr(9, 1));
}

std::string ConsejoDescarga(const std::string& servidor) {
  const std::string salto = "\r\n";
  const std::string sangria(10, ' ');
  return "Puede descargar la última versión desde nuestras páginas web:" + salto + salto + sangria + servidor + "/" +
         salto + sangria + servidor + "/descargas.html";
}

void AvisaNuevaVersion(Contexto& c, int esperaMs) {
  auto& a = c.ajustes;
  // State 1 remains when the check is switched off; otherwise the query replaces it with 2 or 3.
  a.EstadoActualizacion = 1;
  if (!a.BuscarActualizaciones) return;
  ConsultaUltimaVersion(c, esperaMs);
  if (a.EstadoActualizacion != 3) return;
  // Only the revision is compared. A field without a number reads as 0, which is below
  // RevisionPrograma, so it brings no notice.
  if (RevisionPrograma >= a.UltimaRevision) return;
  a.EstadoActualizacion = 4;
  const std::string salto = "\r\n";
  const std::string texto =
      "Está utilizando la versión 3.6.0." + FormateaNumero(RevisionPrograma, "###0") + " de Tarvelo. " +
      ConsejoDescarga(a.ServidorWeb) + salto + salto +
      "Debe tener en cuenta  que  es  necesario que actualize la versión para poder acceder a la Sala de mesas.";
  c.kit->MuestraMensaje("Actualizar la versión de Tarvelo", texto, 11, 1, 5240);
}

}  // namespace tarvelo
