// The room object itself: the operation mark, the session with the servers,
// the small connection file, the connection icon, the error box and the
// transfer log.
#include "online_room/sala.h"

#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "online_room/sala_interno.h"
#include "window_kit/traga_entrada.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QString>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvelo {

namespace {

Q_LOGGING_CATEGORY(lcSala, "tarvelo.sala")

constexpr std::size_t IncidenciasGuardadas = 1000;
// How long a transfer runs before the events run while it waits.
constexpr auto EsperaSinEventos = std::chrono::milliseconds(20);

}  // namespace

OperacionSala::OperacionSala(Sala& s) : s_(s) {
  ++s_.operaciones_;
  s_.retenida_->EmpiezaAccion();
}
OperacionSala::~OperacionSala() {
  s_.retenida_->AcabaAccion();
  if (--s_.operaciones_ > 0) return;
  const bool sinRespuesta = !s_.sinRespuesta_.empty();
  // The next operation asks every server again.
  s_.sinRespuesta_.clear();
  if (s_.Ventana) s_.Ventana->OperacionesAcabadas(sinRespuesta);
}

struct Sala::EsperaSinEntrada {
  TragaEntrada traga;
  const bool puntero = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  explicit EsperaSinEntrada(EntradaRetenida& retenida) : traga(retenida) {
    if (puntero) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~EsperaSinEntrada() {
    if (puntero) QGuiApplication::restoreOverrideCursor();
  }
  EsperaSinEntrada(const EsperaSinEntrada&) = delete;
  EsperaSinEntrada& operator=(const EsperaSinEntrada&) = delete;
};

Sala::Sala(Contexto& contexto) : c(contexto), retenida_(std::make_unique<EntradaRetenida>()) {
  EnviarMensajeChat = [this](const std::string& NomUsu, const std::vector<std::string>& Textos) {
    return EnviaLineasChat(NomUsu, Textos);
  };
  EsperaConfirmacion = [this](int ms) { EsperaDejandoEventos(ms); };
}

void Sala::EsperaDejandoEventos(int ms) {
  // Up to a second more, by chance: programs whose writes collided would otherwise
  // wait in step and collide again at every round, and four leaving together could
  // run out of their writes.
  const QDeadlineTimer fin(ms + int(QRandomGenerator::global()->bounded(1000)));
  auto sigue = [this] { return !c.flujo.SalirPrograma && (!sigueEspera_ || (*sigueEspera_)()); };
  // The window closed: the network game is removing its table, in the middle
  // of its connection phase. Held as that removal's transfers hold the
  // program; events run here could open the room or start a game inside it.
  if (!Ventana) {
    while (!fin.hasExpired() && sigue())
      QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(fin.remainingTime(), 1, 50)));
    return;
  }
  EsperaSinEntrada espera(*retenida_);
  while (!fin.hasExpired() && sigue()) c.kit->DejaCorrerEventos();
}

// ---------------------------------------------------------------------------
// Waiting for the servers. Nothing of the room's own can start meanwhile: the
// person's keys and presses are held and handed over once no wait is open (a
// press on the control whose action runs is dropped), and a tick that falls
// due waits for the operation under way (the one whose transfer this is) to
// end.

bool Sala::Vigia::Intenta(const std::string& servidor, const LimitesTiempo& limites) {
  inicio_ = std::chrono::steady_clock::now();
  s_.rehusada_ = s_.SinRespuesta(servidor, limites.TotalMs);
  return !s_.c.flujo.SalirPrograma && !s_.rehusada_;
}

bool Sala::Vigia::Sigue() {
  Contexto& c = s_.c;
  if (c.flujo.SalirPrograma) return false;
  // A transfer the server answers at once lets nothing run: a click made
  // meanwhile waits for it, as it always did. With the room window closed
  // (the network game removing its table) the transfer holds the program as
  // it always did; the limits bound it.
  if (std::chrono::steady_clock::now() - inicio_ < EsperaSinEventos) return true;
  if (!s_.Ventana || !QCoreApplication::instance()) return true;
  if (!s_.esperaSinEntrada_) s_.esperaSinEntrada_ = std::make_unique<EsperaSinEntrada>(*s_.retenida_);
  // The input is taken from the window system now, while no box of the
  // wait's is up to take it, and held for after the wait.
  QCoreApplication::processEvents();
  return !c.flujo.SalirPrograma;
}

void Sala::Vigia::Acaba(const std::string& servidor, const LimitesTiempo& limites, long error) {
  s_.esperaSinEntrada_.reset();
  if (error != ErrorTiempoAgotado || s_.operaciones_ == 0) return;
  for (auto& [nombre, ms] : s_.sinRespuesta_) {
    if (nombre != servidor) continue;
    ms = std::max(ms, limites.TotalMs);
    return;
  }
  s_.sinRespuesta_.emplace_back(servidor, limites.TotalMs);
}

bool Sala::SinRespuesta(const std::string& servidor, int limiteMs) const {
  return std::any_of(sinRespuesta_.begin(), sinRespuesta_.end(),
                     [&](const auto& s) { return s.first == servidor && s.second >= limiteMs; });
}

bool Sala::WebSalaSinRespuesta() const {
  return SinRespuesta(ServidorDeDireccion(UrlSala("ERLog")), Limites.TotalMs);
}

void Sala::PausaEntreIntentos() {
  if (c.flujo.SalirPrograma) return;
  if (!Ventana) return c.kit->Pausa(250);
  EsperaSinEntrada espera(*retenida_);
  c.kit->PausaDejandoEventos(250);
  // What the person did during the pause is held before a box can come up.
  QCoreApplication::processEvents();
}

Sala::~Sala() { CierraTraza(); }

// ---------------------------------------------------------------------------
// The small file of our own.

namespace {

std::string SinEspaciosExtremos(const std::string& s) {
  const auto i = s.find_first_not_of(" \t\r");
  if (i == std::string::npos) return {};
  const auto f = s.find_last_not_of(" \t\r");
  return s.substr(i, f - i + 1);
}

std::optional<bool> LeeSiNo(const std::string& v) {
  if (v == "1" || v == "si" || v == "sí" || v == "true") return true;
  if (v == "0" || v == "no" || v == "false") return false;
  return std::nullopt;
}

// "http://host[:port]" or "https://host[:port]", nothing more.
bool EsServidorWebValido(const std::string& v) {
  for (const char* esquema : {"http://", "https://"}) {
    const std::string e = esquema;
    if (v.rfind(e, 0) == 0) return EsAnfitrionValido(std::string_view(v).substr(e.size()), true);
  }
  return false;
}

}  // namespace

ConexionPropia AnalizaConexionPropia(const std::string& texto) {
  ConexionPropia r;
  std::istringstream lineas(texto);
  std::string linea;
  while (std::getline(lineas, linea)) {
    linea = SinEspaciosExtremos(linea);
    if (linea.empty() || linea[0] == '#') continue;
    const auto igual = linea.find('=');
    if (igual == std::string::npos) continue;
    const std::string clave = SinEspaciosExtremos(linea.substr(0, igual));
    const std::string valor = SinEspaciosExtremos(linea.substr(igual + 1));
    if (clave == "ServidorWeb") {
      if (EsServidorWebValido(valor)) r.ServidorWeb = valor;
    } else if (clave == "WebSegura") {
      if (auto b = LeeSiNo(valor)) r.WebSegura = *b;
    } else if (clave == "FtpSegura") {
      if (auto b = LeeSiNo(valor)) r.FtpSegura = *b;
    } else if (clave == "PuertoFtp") {
      if (!valor.empty() && valor.size() <= 5 && valor.find_first_not_of("0123456789") == std::string::npos) {
        const int n = std::stoi(valor);
        if (n >= 1 && n <= 65535) r.PuertoFtp = n;
      }
    } else if (clave == "CertificadoCA") {
      std::error_code e;
      if (std::filesystem::is_regular_file(valor, e)) r.CertificadoCA = valor;
    }
  }
  return r;
}

void Sala::LeeConexionPropia() {
  Conexion = ConexionPropia{};
  std::ifstream f(std::filesystem::path(c.ajustes.RutaDatos) / ArchivoConexionSala, std::ios::binary);
  if (!f) return;
  std::ostringstream texto;
  texto << f.rdbuf();
  Conexion = AnalizaConexionPropia(texto.str());
}

std::string Sala::ServidorProducto() const {
  return Conexion.ServidorWeb.empty() ? c.ajustes.ServidorWeb : Conexion.ServidorWeb;
}

// ---------------------------------------------------------------------------
// Session.

bool Sala::AbreSesion() {
  CierraSesion();
  sesionAbierta_ = IniciaTransferencias();
  return sesionAbierta_;
}

void Sala::CierraSesion() {
  ftp_.Cierra();
  sesionAbierta_ = false;
}

bool Sala::FTPConectarFTP() {
  OperacionSala op(*this);
  DatosFtp d;
  d.Servidor = ConfigSala.FtpServidor;
  d.Puerto = Conexion.PuertoFtp;
  d.Usuario = ConfigSala.FtpUsuario;
  d.Palabra = ConfigSala.FtpPalabra;
  d.Tls = Conexion.FtpSegura;
  d.FicheroCA = Conexion.CertificadoCA;
  d.Limites = Limites;
  d.Vigia = &vigia_;
  if (ftp_.Conecta(d)) return true;
  MensaErrConexion("FCF", ftp_.Error(), ftp_.Respuesta());
  return false;
}

void Sala::VaciaTablas() {
  TabMss.assign(1, {});
  tablasLeidas_.assign(1, {});
  TabUsr.assign(1, {});
  TabCha.assign(1, {});
  TabCnt.assign(1, {});
  TabAmg.assign(1, {});
  // My marks not read yet: none of them may change.
  Lectura[FicAmg] = EstadoLectura::Fallida;
  TabAmgAdm.assign(1, {});
  TabLog.assign(1, {});
  NumMesas = 0;
  // A change of the last opening is no longer confirmed, nor its stamps.
  OlvidaCambios();
  sellosPropios_ = {};
  // A new opening reports every failed read again.
  lecturasFallidasAvisadas_.clear();
}

// ---------------------------------------------------------------------------
// Boxes and connection icon.

void Sala::Informa(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t tema) {
  if (Ventana && Ventana->InformaSinCaja(titulo, texto)) return;
  c.kit->MuestraMensaje(titulo, texto, lineas, 1, tema);
}

void Sala::MensaErrConexion(const std::string& Donde, long CodEr, const std::string& respuesta) {
  // A transfer given up as the program ends is no failure to tell.
  if (c.flujo.SalirPrograma) return;
  OperacionSala op(*this);
  std::string buffer;  // UTF-8
  if (CodEr > 0) buffer = TextoErrorInternet(CodEr);
  // The server's reply is single-byte text; shown as it is, never as markup.
  if (CodEr == ErrorRespuestaServidor) buffer = Cp1252AUtf8(respuesta.substr(0, 2048));
  std::int16_t lineas = 3;
  std::string parteCodigo;
  if (CodEr != 0) {
    parteCodigo = "\r\n\r\nCódigo: " + std::to_string(CodEr);
    lineas += 2;
  }
  std::string parteMensaje;
  const std::string recortado = sala::Recorta(buffer.substr(0, ByteDeCaracter(buffer, 301)));
  if (!recortado.empty()) {
    parteMensaje = "\r\n\r\n" + recortado;
    lineas += std::int16_t(CaracteresTexto(parteMensaje) / 35 + 3);
  }
  Informa("Error de conexión en " + Donde,
          "Se  ha  producido  un  error  que  le  impide conectarse  en  este momento  al  servidor "
          "de datos." +
              parteCodigo + parteMensaje,
          lineas);
}

void Sala::ActualizaIconoConex(bool AccesoCorrecto) {
  if (SinIconoConex || !Ventana) return;
  if (AccesoCorrecto) {
    Ventana->DibujaIconoConex(IconoConex::Verde);
    const int v = c.ajustes.VelocidadJuego / 3;
    c.kit->Pausa(std::int16_t(v * v + 10));
    Ventana->DibujaIconoConex(IconoConex::Normal);
  } else {
    Ventana->DibujaIconoConex(IconoConex::Rojo);
  }
}

// ---------------------------------------------------------------------------
// Transfer log.

void Sala::AbreTraza() {
  CierraTraza();
  if (!c.ajustes.ModoTraza) return;
  const auto ruta = std::filesystem::path(c.ajustes.RutaDatos) / ArchivoTrazaSala;
  // It holds what the room files say: readable by its owner only.
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  traza_ = ::fdopen(fd, "ab");
  if (!traza_) ::close(fd);
}

void Sala::CierraTraza() {
  if (traza_) std::fclose(traza_);
  traza_ = nullptr;
}

void Sala::AnotaTraza(const std::string& bytes) {
  if (!traza_ || !c.ajustes.ModoTraza) return;
  std::fwrite(bytes.data(), 1, bytes.size(), traza_);
  std::fflush(traza_);
}

void Sala::AnotaIncidencia(const std::string& texto) {
  if (incidencias_.size() >= IncidenciasGuardadas) incidencias_.erase(incidencias_.begin());
  incidencias_.push_back(texto);
  qCWarning(lcSala).noquote() << QString::fromStdString(texto);
}

void Sala::AnotaEnRegistro(const std::string& texto) { qCInfo(lcSala).noquote() << QString::fromStdString(texto); }

std::string Sala::SelloTraza() const { return sala::SelloSegundos(FHServidor()); }

}  // namespace tarvelo
