// libcurl under the program's transfers. Reads go into memory with a size cap
// and only over http or https; FTP keeps one easy handle per session, so its
// connection stays open from one upload to the next as the room expects. The
// server's reply lines come through the header callback: the last one is what
// the room shows for ErrorRespuestaServidor.
#include "transferencia/transferencia.h"

#include <curl/curl.h>

#include <algorithm>
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <random>

namespace tarvelo {
namespace {

struct Recepcion {
  std::string* destino;
  std::size_t limite;
  bool desbordada = false;
};

std::size_t Recibe(char* datos, std::size_t tamano, std::size_t n, void* usuario) {
  auto& r = *static_cast<Recepcion*>(usuario);
  const std::size_t total = tamano * n;
  const std::size_t cabe = r.limite - std::min(r.limite, r.destino->size());
  r.destino->append(datos, std::min(total, cabe));
  if (total <= cabe) return total;
  // Returning less than offered ends the transfer.
  r.desbordada = true;
  return 0;
}

// Keeps the last reply line (FTP) or the status line (HTTP).
struct Lineas {
  std::string ultima;
  bool soloEstado = false;
  bool troceada = false;  // HTTP: the reply's body comes in chunks
};

bool EmpiezaSinMayusculas(std::string_view linea, std::string_view prefijo) {
  return linea.size() >= prefijo.size() &&
         std::equal(prefijo.begin(), prefijo.end(), linea.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

std::size_t RecibeCabecera(char* datos, std::size_t tamano, std::size_t n, void* usuario) {
  auto& l = *static_cast<Lineas*>(usuario);
  const std::size_t total = tamano * n;
  std::string linea(datos, total);
  while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r')) linea.pop_back();
  if (!linea.empty() && (!l.soloEstado || linea.rfind("HTTP/", 0) == 0)) l.ultima = linea;
  // Each reply (a redirect's too) starts with its status line.
  if (linea.rfind("HTTP/", 0) == 0) l.troceada = false;
  if (EmpiezaSinMayusculas(linea, "transfer-encoding:")) {
    std::string valor = linea.substr(18);
    std::transform(valor.begin(), valor.end(), valor.begin(),
                   [](char ch) { return char(std::tolower(static_cast<unsigned char>(ch))); });
    l.troceada = valor.find("chunked") != std::string::npos;
  }
  return total;
}

struct Envio {
  const std::string* datos;
  std::size_t leido = 0;
};

std::size_t Envia(char* buffer, std::size_t tamano, std::size_t n, void* usuario) {
  auto& e = *static_cast<Envio*>(usuario);
  const std::size_t cabe = std::min(tamano * n, e.datos->size() - e.leido);
  std::copy_n(e.datos->data() + e.leido, cabe, buffer);
  e.leido += cabe;
  return cabe;
}

long ErrorDeCurl(CURLcode r) {
  switch (r) {
    case CURLE_OK:
      return 0;
    case CURLE_OPERATION_TIMEDOUT:
      return ErrorTiempoAgotado;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ErrorNombreNoResuelto;
    case CURLE_COULDNT_CONNECT:
      return ErrorNoConecta;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return ErrorDireccionNoValida;
    // The server reset or closed the connection under a transfer.
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
      return ErrorConexionReiniciada;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return ErrorCertificado;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
      return ErrorCanalSeguro;
    // The server answered with a refusal: its reply line says which.
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
      return ErrorRespuestaServidor;
    default:
      return ErrorInterno;
  }
}

// Runs one transfer to its end through a multi handle, looking at it at least
// every 20 ms: the easy interface may sit out a whole second waiting on the
// control connection before it opens an FTP data connection. Between two
// looks the watcher runs; when it says so the transfer is given up.
CURLcode Realiza(CURLM* multi, CURL* h, VigiaTransferencia* vigia) {
  curl_multi_add_handle(multi, h);
  int enMarcha = 1;
  CURLMcode m = CURLM_OK;
  bool abandonada = false;
  while (enMarcha > 0 && m == CURLM_OK) {
    m = curl_multi_perform(multi, &enMarcha);
    if (enMarcha > 0 && m == CURLM_OK) m = curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    if (enMarcha > 0 && m == CURLM_OK && vigia && !vigia->Sigue()) {
      abandonada = true;
      break;
    }
  }
  CURLcode r = m == CURLM_OK ? CURLE_OK : CURLE_FAILED_INIT;
  int quedan = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &quedan))
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) r = msg->data.result;
  if (abandonada) r = CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(multi, h);
  return r;
}

// A byte that may stand in a host name.
bool CaracterNombre(char ch) {
  return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '.';
}

// libcurl's global state, started on first use and stopped with the program.
struct Biblioteca {
  const CURLcode estado = curl_global_init(CURL_GLOBAL_DEFAULT);
  Biblioteca() = default;
  Biblioteca(const Biblioteca&) = delete;
  Biblioteca& operator=(const Biblioteca&) = delete;
  ~Biblioteca() {
    if (estado == CURLE_OK) curl_global_cleanup();
  }
};

}  // namespace

bool IniciaTransferencias() {
  static const Biblioteca biblioteca;
  return biblioteca.estado == CURLE_OK;
}

std::string TextoErrorInternet(long codigo) {
  switch (codigo) {
    case ErrorTiempoAgotado:
      return "El servidor no ha respondido en el tiempo previsto.";
    case ErrorRespuestaServidor:
      return "El servidor ha rechazado la operación.";
    case ErrorInterno:
      return "La transferencia no ha podido completarse.";
    case ErrorDireccionNoValida:
      return "La dirección del servidor no es válida.";
    case ErrorNombreNoResuelto:
      return "No se ha encontrado el nombre del servidor.";
    case ErrorNoConecta:
      return "No se ha podido establecer la conexión con el servidor.";
    case ErrorConexionReiniciada:
      return "El servidor ha cerrado o restablecido la conexión.";
    case ErrorCertificado:
      return "El certificado del servidor no es válido o no es de confianza.";
    case ErrorCanalSeguro:
      return "No se ha podido establecer una conexión segura con el servidor.";
    default:
      return "";
  }
}

std::string ServidorDeDireccion(std::string_view d) {
  const auto fin = d.find("://");
  if (fin == std::string_view::npos) return {};
  std::string esquema(d.substr(0, fin));
  std::transform(esquema.begin(), esquema.end(), esquema.begin(),
                 [](char ch) { return char(std::tolower(static_cast<unsigned char>(ch))); });
  std::string_view autoridad = d.substr(fin + 3);
  autoridad = autoridad.substr(0, autoridad.find_first_of("/?#"));
  if (const auto arroba = autoridad.rfind('@'); arroba != std::string_view::npos)
    autoridad = autoridad.substr(arroba + 1);
  std::string anfitrion(autoridad);
  std::string puerto;
  const auto cierre = anfitrion.rfind(']');
  const auto dos = anfitrion.rfind(':');
  if (dos != std::string::npos && (cierre == std::string::npos || dos > cierre)) {
    puerto = anfitrion.substr(dos + 1);
    anfitrion.erase(dos);
  }
  if (anfitrion.empty()) return {};
  if (puerto.empty()) puerto = esquema == "https" ? "443" : esquema == "ftp" ? "21" : "80";
  std::transform(anfitrion.begin(), anfitrion.end(), anfitrion.begin(),
                 [](char ch) { return char(std::tolower(static_cast<unsigned char>(ch))); });
  return esquema + "://" + anfitrion + ":" + puerto;
}

namespace {

// The GET itself, the watcher running while it waits.
RespuestaWeb Descarga(const PeticionWeb& p) {
  RespuestaWeb r;
  CURL* curl = IniciaTransferencias() ? curl_easy_init() : nullptr;
  if (!curl) {
    r.Error = ErrorInterno;
    return r;
  }
  Recepcion recepcion{&r.Datos, p.Limite};
  Lineas lineas;
  lineas.soloEstado = true;
  curl_slist* cabeceras = curl_slist_append(nullptr, "Cache-Control: no-cache");
  cabeceras = curl_slist_append(cabeceras, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, p.Direccion.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(p.Limites.ConexionMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(p.Limites.TotalMs));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!p.FicheroCA.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, p.FicheroCA.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabeceras);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Recibe);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &recepcion);
  // A body announced longer than it may be is not fetched at all.
  if (!p.RecortaAlLimite) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(p.Limite));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &RecibeCabecera);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &lineas);
  CURLM* multi = curl_multi_init();
  const CURLcode codigo = multi ? Realiza(multi, curl, p.Vigia) : CURLE_FAILED_INIT;
  if (multi) curl_multi_cleanup(multi);
  long estado = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estado);
  curl_off_t longitud = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longitud);
  long version = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_VERSION, &version);
  r.FinAnunciado = longitud >= 0 || lineas.troceada || version >= CURL_HTTP_VERSION_2_0;
  curl_slist_free_all(cabeceras);
  curl_easy_cleanup(curl);
  r.Respuesta = lineas.ultima;
  r.Estado = estado;
  const bool cortada = (codigo == CURLE_WRITE_ERROR && recepcion.desbordada) || codigo == CURLE_FILESIZE_EXCEEDED;
  if (codigo != CURLE_OK && !(cortada && p.RecortaAlLimite)) {
    // Only a body that is the file itself is too long; an error page is an error.
    r.Desbordada = cortada && estado == 200;
    r.Error = cortada ? (estado == 200 ? ErrorInterno : ErrorRespuestaServidor) : ErrorDeCurl(codigo);
    r.Datos.clear();
    return r;
  }
  if (estado != 200) {
    r.Error = ErrorRespuestaServidor;
    r.Datos.clear();
    return r;
  }
  r.Correcta = true;
  return r;
}

}  // namespace

RespuestaWeb DescargaWeb(const PeticionWeb& p) {
  RespuestaWeb r;
  const std::string servidor = ServidorDeDireccion(p.Direccion);
  if (p.Vigia && !p.Vigia->Intenta(servidor, p.Limites)) {
    r.Error = ErrorTiempoAgotado;
    return r;
  }
  r = Descarga(p);
  if (p.Vigia) p.Vigia->Acaba(servidor, p.Limites, r.Correcta ? 0 : r.Error);
  return r;
}

bool EsAnfitrionValido(std::string_view a, bool conPuerto) {
  std::string_view anfitrion = a;
  std::string_view puerto;
  if (!a.empty() && a.front() == '[') {
    const auto cierre = a.find(']');
    if (cierre == std::string_view::npos) return false;
    anfitrion = a.substr(1, cierre - 1);
    const std::string_view resto = a.substr(cierre + 1);
    if (!resto.empty()) {
      if (resto.front() != ':') return false;
      puerto = resto.substr(1);
      if (puerto.empty()) return false;
    }
    in6_addr v6{};
    if (!inet_pton(AF_INET6, std::string(anfitrion).c_str(), &v6)) return false;
  } else {
    const auto dos = a.find(':');
    if (dos != std::string_view::npos) {
      anfitrion = a.substr(0, dos);
      puerto = a.substr(dos + 1);
      if (puerto.empty()) return false;
    }
    if (anfitrion.empty() || anfitrion.size() > 253) return false;
    if (!std::all_of(anfitrion.begin(), anfitrion.end(), CaracterNombre)) return false;
    if (anfitrion.front() == '-' || anfitrion.front() == '.' || anfitrion.back() == '-') return false;
    if (anfitrion.find("..") != std::string_view::npos) return false;
  }
  if (puerto.empty()) return true;
  if (!conPuerto || puerto.size() > 5) return false;
  if (!std::all_of(puerto.begin(), puerto.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
  const int n = std::stoi(std::string(puerto));
  return n >= 1 && n <= 65535;
}

std::string CodificaSegmentoUrl(std::string_view bytes) {
  std::string r;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (std::isalnum(b) || b == '-' || b == '.' || b == '_' || b == '~') {
      r += ch;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      r += hex;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------

// The handle with what its callbacks write into: they may run whenever the
// handle talks to the server (its log-out on cleanup included), so they live
// as long as it does.
// The connection itself stays in the multi handle's cache between transfers.
// Closing the session ends its connections at once: the log-out would wait
// two minutes for the reply of a server that no longer answers, with no
// limit of ours over it.
struct SesionFtp::Curl {
  CURL* h = nullptr;
  CURLM* multi = nullptr;
  Lineas lineas;
  std::string datos;
  Envio envio{&datos};
  std::vector<curl_socket_t> enlaces;  // the connections' sockets while open
  ~Curl() {
    for (const curl_socket_t s : enlaces) ::shutdown(s, SHUT_RDWR);
    if (h) curl_easy_cleanup(h);
    if (multi) curl_multi_cleanup(multi);
  }
};

SesionFtp::SesionFtp() = default;
SesionFtp::~SesionFtp() = default;

namespace {

int AnotaEnlace(void* usuario, curl_socket_t s, curlsocktype) {
  static_cast<std::vector<curl_socket_t>*>(usuario)->push_back(s);
  return CURL_SOCKOPT_OK;
}

int CierraEnlace(void* usuario, curl_socket_t s) {
  std::erase(*static_cast<std::vector<curl_socket_t>*>(usuario), s);
  return ::close(s);
}

// Credentials go into USER and PASS as they are: no control byte may split a command.
bool SinControles(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
}

// A file name of the room: one path segment, no byte that would end an FTP command.
bool NombreFicheroValido(std::string_view n) {
  return !n.empty() && SinControles(n) && n.find('/') == std::string_view::npos &&
         n.find('\\') == std::string_view::npos && n != "." && n != "..";
}

}  // namespace

std::string SesionFtp::Url(const std::string& ruta) const {
  return "ftp://" + datos_.Servidor + ":" + std::to_string(datos_.Puerto) + "/" + ruta;
}

bool SesionFtp::Falla(int codigo) {
  error_ = codigo;
  return false;
}

bool SesionFtp::Conecta(const DatosFtp& datos) {
  Cierra();
  datos_ = datos;
  respuesta_.clear();
  if (!EsAnfitrionValido(datos.Servidor, false) || datos.Puerto < 1 || datos.Puerto > 65535)
    return Falla(ErrorDireccionNoValida);
  if (!SinControles(datos.Usuario) || !SinControles(datos.Palabra)) return Falla(ErrorDireccionNoValida);
  if (!IniciaTransferencias()) return Falla(ErrorInterno);
  curl_ = std::make_unique<Curl>();
  curl_->h = curl_easy_init();
  curl_->multi = curl_multi_init();
  if (!curl_->h || !curl_->multi) {
    curl_.reset();
    return Falla(ErrorInterno);
  }
  CURL* h = curl_->h;
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_USERNAME, datos.Usuario.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, datos.Palabra.c_str());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(datos.Limites.ConexionMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(datos.Limites.TotalMs));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &RecibeCabecera);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &curl_->lineas);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &Envia);
  curl_easy_setopt(h, CURLOPT_READDATA, &curl_->envio);
  curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &AnotaEnlace);
  curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &curl_->enlaces);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &CierraEnlace);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, &curl_->enlaces);
  if (datos.Tls) {
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!datos.FicheroCA.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, datos.FicheroCA.c_str());
  }
  // Logging in on the top folder opens the connection that the uploads reuse.
  const int r = Ejecuta("", nullptr, {});
  if (r != CURLE_OK) {
    curl_.reset();
    return Falla(ErrorDeCurl(CURLcode(r)));
  }
  return true;
}

bool SesionFtp::Conectada() const { return curl_ != nullptr; }

void SesionFtp::Cierra() { curl_.reset(); }

int SesionFtp::Ejecuta(const std::string& ruta, const std::string* datos, const std::vector<std::string>& despues) {
  VigiaTransferencia* vigia = datos_.Vigia;
  const std::string servidor = vigia ? ServidorDeDireccion(Url("")) : std::string();
  if (vigia && !vigia->Intenta(servidor, datos_.Limites)) {
    respuesta_.clear();
    return CURLE_OPERATION_TIMEDOUT;
  }
  CURL* h = curl_->h;
  curl_->lineas.ultima.clear();
  curl_slist* ordenes = nullptr;
  for (const auto& o : despues) ordenes = curl_slist_append(ordenes, o.c_str());
  curl_easy_setopt(h, CURLOPT_URL, Url(ruta).c_str());
  curl_easy_setopt(h, CURLOPT_POSTQUOTE, ordenes);
  if (datos) {
    curl_->datos = *datos;
    curl_->envio.leido = 0;
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(datos->size()));
  } else {
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  }
  const CURLcode r = Realiza(curl_->multi, h, vigia);
  curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
  curl_slist_free_all(ordenes);
  curl_->datos.clear();
  curl_->envio.leido = 0;
  if (r != CURLE_OK) respuesta_ = curl_->lineas.ultima;
  if (vigia) vigia->Acaba(servidor, datos_.Limites, ErrorDeCurl(r));
  return r;
}

bool SesionFtp::Sube(std::string_view nombre, std::string_view datos) {
  if (!curl_) return Falla(ErrorNoConecta);
  if (!NombreFicheroValido(nombre)) return Falla(ErrorDireccionNoValida);
  const std::string nombreW(nombre);
  const std::string contenido(datos);
  std::random_device azar;
  char sufijo[16];
  std::snprintf(sufijo, sizeof sufijo, ".%08x.tmp", unsigned(azar()));
  const std::string temporal = nombreW + sufijo;
  const int r = Ejecuta("DirER/" + CodificaSegmentoUrl(temporal), &contenido,
                        {"RNFR " + temporal, "RNTO " + nombreW});
  if (r == CURLE_OK) return true;
  if (r != CURLE_QUOTE_ERROR) return Falla(ErrorDeCurl(CURLcode(r)));
  // The server would not rename over the file: store it under its own name.
  const int directa = Ejecuta("DirER/" + CodificaSegmentoUrl(nombreW), &contenido, {});
  const long error = ErrorDeCurl(CURLcode(directa));
  const std::string respuesta = respuesta_;
  Borra(temporal);
  error_ = error;
  respuesta_ = respuesta;
  return directa == CURLE_OK;
}

bool SesionFtp::Borra(std::string_view nombre) {
  if (!curl_) return Falla(ErrorNoConecta);
  if (!NombreFicheroValido(nombre)) return Falla(ErrorDireccionNoValida);
  // "*": a file that is not there is no failure.
  const int r = Ejecuta("DirER/", nullptr, {"*DELE " + std::string(nombre)});
  if (r != CURLE_OK) return Falla(ErrorDeCurl(CURLcode(r)));
  return true;
}

}  // namespace tarvelo
