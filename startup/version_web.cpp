// The version file is fetched with libcurl into memory: a short time limit,
// only http or https (also after a redirect), a cap on what is kept, and no
// copy left on disk. Every failure leaves the state at 2 and start-up goes on.
#include "startup/version_web.h"

#include "engine/contexto.h"
#include "engine/formato.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tarvelo {
namespace {

constexpr std::size_t LimiteDescarga = 512;
constexpr std::size_t LongitudRegistroVersion = 30;

std::size_t Recibe(char* datos, std::size_t tamano, std::size_t n, void* destino) {
  auto& s = *static_cast<std::string*>(destino);
  const std::size_t total = tamano * n;
  const std::size_t cabe = LimiteDescarga - s.size();
  s.append(datos, std::min(total, cabe));
  // Returning less than offered ends the transfer: the rest is not wanted.
  return total <= cabe ? total : 0;
}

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
  if (fin == digitos) return 0;
  const double v = std::strtod(campo.substr(i, fin - i).c_str(), nullptr);
  return std::int16_t(std::clamp(RedondeaEntero(v), -32768, 32767));
}

}  // namespace

std::optional<std::string> DescargaInicio(const std::string& direccion, int esperaMs) {
  CURL* curl = curl_easy_init();
  if (!curl) return std::nullopt;
  std::string recibido;
  curl_slist* cabeceras = curl_slist_append(nullptr, "Cache-Control: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, direccion.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(esperaMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(esperaMs));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabeceras);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Recibe);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &recibido);
  const CURLcode r = curl_easy_perform(curl);
  curl_slist_free_all(cabeceras);
  curl_easy_cleanup(curl);
  // Stopped on purpose at the cap: what came is enough.
  if (r == CURLE_OK || (r == CURLE_WRITE_ERROR && recibido.size() == LimiteDescarga)) return recibido;
  return std::nullopt;
}

void ConsultaUltimaVersion(Contexto& c, int esperaMs) {
  auto& a = c.ajustes;
  const auto contenido = DescargaInicio(a.ServidorWeb + RutaArchivoVersion, esperaMs);
  a.EstadoActualizacion = 2;
  if (!contenido) return;
  std::string registro = contenido->substr(0, LongitudRegistroVersion);
  registro.resize(LongitudRegistroVersion, ' ');
  if (registro.find_first_not_of(' ') == std::string::npos) return;
  a.EstadoActualizacion = 3;
  a.VersionWeb1 = NumeroInicial(registro.substr(0, 4));
  a.VersionWeb2 = NumeroInicial(registro.substr(4, 1));
  a.UltimaRevision = NumeroInicial(registro.substr(5, 4));
  a.VersionWeb4 = NumeroInicial(registro.substr(9, 1));
}

void AvisaNuevaVersion(Contexto& c, int esperaMs) {
  auto& a = c.ajustes;
  a.EstadoActualizacion = 1;
  if (!a.BuscarActualizaciones) return;
  ConsultaUltimaVersion(c, esperaMs);
  if (a.EstadoActualizacion != 3) return;
  if (RevisionPrograma >= a.UltimaRevision) return;
  a.EstadoActualizacion = 4;
  const std::string salto = "\r\n";
  const std::string sangria(10, ' ');
  const std::string texto =
      "Está utilizando la versión 3.6.0." + FormateaNumero(RevisionPrograma, "###0") +
      " de Tarvelo. Puede descargar la última versión desde nuestras páginas web:" + salto + salto + sangria +
      a.ServidorWeb + "/" + salto + sangria + a.ServidorWeb + "/descargas.html" + salto + salto +
      "Debe tener en cuenta  que  es  necesario que actualize la versión para poder acceder a la Sala de mesas.";
  c.kit->MuestraMensaje("Actualizar la versión de Tarvelo", texto, 11, 1, 5240);
}

}  // namespace tarvelo
