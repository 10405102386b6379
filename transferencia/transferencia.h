// Transfers to the program's servers on libcurl: reading an http(s) address
// into memory (the version check and the room's reads), and an FTP session that
// stores, renames and deletes the room's files. Every transfer has a connect
// and a total time limit, and reports failures as the error numbers of the
// system's Internet layer that the room acts on and shows. A transfer blocks
// its caller until it ends; a watcher given with it (VigiaTransferencia) runs
// while it waits for its server and may spare a server known not to answer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// Error numbers of the Internet layer that the room names.
inline constexpr long ErrorTiempoAgotado = 12002;
inline constexpr long ErrorRespuestaServidor = 12003;  // the server's last reply line tells more
inline constexpr long ErrorInterno = 12004;
inline constexpr long ErrorDireccionNoValida = 12005;
inline constexpr long ErrorNombreNoResuelto = 12007;
inline constexpr long ErrorNoConecta = 12029;
inline constexpr long ErrorConexionReiniciada = 12031;  // the server reset or closed the connection
inline constexpr long ErrorCertificado = 12045;
inline constexpr long ErrorCanalSeguro = 12157;

// Our wording for an error number; empty for a number we have no text for.
std::string TextoErrorInternet(long codigo);

// Starts the transfer library once for the whole program, however often it is
// asked, and stops it at the program's end; the transfers below ask for it
// themselves. False when it could not start (nothing can be transferred then).
bool IniciaTransferencias();

// Time limits of one transfer.
struct LimitesTiempo {
  int ConexionMs = 10000;
  int TotalMs = 30000;
};

// What the user of a transfer has run around it, on the caller's own thread
// (there is no other): asked first whether to make it at all, called at each
// look at it while it waits for its server (at least every 20 ms), and told
// how it ended. `servidor` names the server as "scheme://host:port".
class VigiaTransferencia {
 public:
  virtual ~VigiaTransferencia() = default;
  // False: the transfer is not made and fails at once as a time-out.
  virtual bool Intenta(const std::string& servidor, const LimitesTiempo& limites) = 0;
  // False gives the transfer up (it fails with ErrorInterno).
  virtual bool Sigue() = 0;
  // `error` 0 when it worked.
  virtual void Acaba(const std::string& servidor, const LimitesTiempo& limites, long error) = 0;
};

// The server of an http(s) address as a watcher is told it: its scheme, host
// and port, in lower case, the port written out ("" for no such address).
std::string ServidorDeDireccion(std::string_view direccion);

// What a room file may weigh: far above any real room, so only a runaway reply fails.
inline constexpr std::size_t LimiteDescargaSala = 8u << 20;

struct PeticionWeb {
  std::string Direccion;  // http:// or https:// only, also after a redirect
  LimitesTiempo Limites;
  std::size_t Limite = LimiteDescargaSala;
  // true: the first Limite bytes are enough; false: a longer reply fails.
  bool RecortaAlLimite = false;
  std::string FicheroCA;  // certificate authorities for https ("" the system's)
  VigiaTransferencia* Vigia = nullptr;  // none: the transfer just blocks
};

struct RespuestaWeb {
  bool Correcta = false;  // status 200 and the whole body (or its first Limite bytes) read
  std::string Datos;
  long Error = 0;         // error number when not Correcta
  std::string Respuesta;  // the server's status line
  long Estado = 0;        // the HTTP status (0 when none came)
  bool Desbordada = false;  // the body was longer than Limite (and that fails)
  // The body's end was announced (a length, chunks, or a protocol that frames
  // it), so one cut short fails. Without it the body ends where the server
  // closed the connection, and one cut short looks whole.
  bool FinAnunciado = false;
};

// One GET, never from a cache. Any status but 200 fails with ErrorRespuestaServidor.
RespuestaWeb DescargaWeb(const PeticionWeb& peticion);

// A host the program may put into an address: a name of letters, digits,
// dots and hyphens, an IPv4 literal or a bracketed IPv6 literal, with an
// optional ":port" (1..65535) when `conPuerto` allows it.
bool EsAnfitrionValido(std::string_view anfitrion, bool conPuerto);

// Percent-encodes every byte that is not unreserved in a URL path segment.
std::string CodificaSegmentoUrl(std::string_view bytes);

struct DatosFtp {
  std::string Servidor;   // bare host
  int Puerto = 21;
  std::string Usuario;    // single-byte, as sent
  std::string Palabra;
  bool Tls = false;       // explicit TLS (AUTH TLS) on control and data, certificate checked
  std::string FicheroCA;  // certificate authorities ("" the system's)
  LimitesTiempo Limites;
  VigiaTransferencia* Vigia = nullptr;  // for every transfer of the session; none: they just block
};

// One logged-in FTP connection, passive mode; files live in "DirER".
class SesionFtp {
 public:
  SesionFtp();
  ~SesionFtp();
  SesionFtp(const SesionFtp&) = delete;
  SesionFtp& operator=(const SesionFtp&) = delete;

  // Opens a new connection and logs in (closing any earlier one).
  bool Conecta(const DatosFtp& datos);
  bool Conectada() const;
  // Logs out and closes.
  void Cierra();

  // Stores the bytes as DirER/<nombre>: first under a temporary name renamed
  // over the file, so no reader gets half a file; when the server refuses the
  // rename, under the name itself, and the temporary file is deleted.
  bool Sube(std::string_view nombre, std::string_view datos);
  // Deletes DirER/<nombre>; whether it was there or not.
  bool Borra(std::string_view nombre);

  // Of the last operation that failed.
  long Error() const { return error_; }
  const std::string& Respuesta() const { return respuesta_; }

 private:
  struct Curl;
  int Ejecuta(const std::string& ruta, const std::string* datos, const std::vector<std::string>& despues);
  bool Falla(int codigo);
  std::string Url(const std::string& ruta) const;

  std::unique_ptr<Curl> curl_;
  DatosFtp datos_;
  long error_ = 0;
  std::string respuesta_;
};

}  // namespace tarvelo
