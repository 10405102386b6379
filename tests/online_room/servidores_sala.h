// The room's test servers: Python's http.server and pyftpdlib on 127.0.0.1
// over one throw-away folder and account (servidores_prueba.py beside this
// file), started once for the test program's suites and set back for each
// (or killed by the system when the test program dies first), with the
// switches that make them fail on demand.
#pragma once

#include "engine/contexto.h"
#include "entorno_prueba.h"
#include "engine/servicios_headless.h"
#include "online_room/sala.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::prueba {

inline std::string LeeArchivo(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Written whole, as another program's upload lands: under a name of its own
// in the same folder, then renamed over the old file in one step, so that a
// read of the servers at that moment finds the old bytes or the new ones,
// never a file cut short (an empty switch reads as none set).
inline void EscribeArchivo(const std::filesystem::path& ruta, const std::string& bytes) {
  static std::atomic<unsigned> escrituras{0};
  std::filesystem::create_directories(ruta.parent_path());
  const std::filesystem::path temporal =
      ruta.parent_path() / ("." + ruta.filename().string() + "." + std::to_string(::getpid()) + "-" +
                            std::to_string(escrituras++) + ".nuevo");
  {
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    f << bytes;
    f.close();
    if (!f) ADD_FAILURE() << "could not write " << temporal;
  }
  std::filesystem::rename(temporal, ruta);
}

class ServidoresSala {
 public:
  static constexpr const char* Usuario = "salaprueba";

  explicit ServidoresSala(bool tls = false) : ServidoresSala(std::filesystem::path(), tls) {}
  // A second pair over the folder `sitio` of another (its files, plain
  // transfers): its own ports, switches and logs. Its parameter file
  // (PonParametrosPropios) names it.
  explicit ServidoresSala(const std::filesystem::path& sitio, bool tls = false)
      : tls_(tls), sitio_(sitio.empty() ? Raiz() / "sitio" : sitio) {
    std::filesystem::create_directories(Control());
    clave_ = "Pr" + std::to_string(QCoreApplication::applicationPid()) + "x";
    const std::string guion = (std::filesystem::path(__FILE__).parent_path() / "servidores_prueba.py").string();
    QStringList args{"-u", QString::fromStdString(guion), "--carpeta", QString::fromStdString(Sitio().string()),
                     "--control", QString::fromStdString(Control().string()), "--usuario", Usuario, "--clave",
                     QString::fromStdString(clave_)};
    if (tls) args << "--tls";
    proceso_.setStandardErrorFile(QString::fromStdString((Control() / "servidores.err").string()));
    AtaAlPadre(proceso_);
    std::string motivo;
    if (!ArrancaProceso(proceso_, QStringLiteral("/usr/bin/python3"), args, motivo)) {
      ADD_FAILURE() << "the room's test servers: " << motivo;
      return;
    }
    // Until they say where they listen or end: on a busy machine Python can take over
    // fifteen seconds to start; the bound is kept for a hang.
    QByteArray salida;
    const QRegularExpression web("WEB (\\d+)"), ftp("FTP (\\d+)"), ca("CA (\\S+)");
    QElapsedTimer reloj;
    reloj.start();
    while ((PuertoWeb == 0 || PuertoFtp == 0) && proceso_.state() == QProcess::Running &&
           reloj.elapsed() < Plazo(120000)) {
      proceso_.waitForReadyRead(100);
      salida += proceso_.readAllStandardOutput();
      const QString texto = QString::fromUtf8(salida);
      if (auto m = web.match(texto); m.hasMatch()) PuertoWeb = m.captured(1).toInt();
      if (auto m = ftp.match(texto); m.hasMatch()) PuertoFtp = m.captured(1).toInt();
      if (auto m = ca.match(texto); m.hasMatch()) FicheroCA = m.captured(1).toStdString();
    }
    // The room as the script first prepared it, for Repone.
    if (Activos() && sitio.empty())
      std::filesystem::copy(Sitio(), Inicial(), std::filesystem::copy_options::recursive);
  }
  ~ServidoresSala() {
    proceso_.kill();
    proceso_.waitForFinished(3000);
  }
  qint64 Pid() const { return proceso_.processId(); }
  bool Activos() const { return PuertoWeb != 0 && PuertoFtp != 0 && (!tls_ || !FicheroCA.empty()); }
  // Back as they started, for another suite: every held request let go, the
  // room as first prepared, and no data folder, switch or log left (the
  // script's errors and certificate stay). False when they are not running,
  // or a file could not be removed or put back (a server still writing one):
  // then start new ones.
  bool Repone() const {
    if (!Activos() || proceso_.state() != QProcess::Running || !std::filesystem::is_directory(Inicial())) return false;
    SueltaTodas();
    std::error_code ec;
    const auto quita = [&ec](const std::filesystem::path& p) {
      return std::filesystem::remove_all(p, ec) != static_cast<std::uintmax_t>(-1);
    };
    for (const auto& e : std::filesystem::directory_iterator(Raiz(), ec))
      if (e.path() != Control() && e.path() != Inicial() && !quita(e.path())) return false;
    if (ec) return false;
    for (const auto& e : std::filesystem::directory_iterator(Control(), ec)) {
      const auto n = e.path().filename().string();
      if (n != "servidores.err" && n != "sueltas" && n.rfind("sala-", 0) != 0 && !quita(e.path())) return false;
    }
    if (ec) return false;
    std::filesystem::copy(Inicial(), Sitio(), std::filesystem::copy_options::recursive, ec);
    return !ec;
  }
  std::string Errores() const { return LeeArchivo(Control() / "servidores.err"); }

  std::filesystem::path Raiz() const { return carpeta_.path().toStdString(); }
  std::filesystem::path Sitio() const { return sitio_; }
  std::filesystem::path Control() const { return Raiz() / "control"; }
  std::filesystem::path Datos() const { return Raiz() / "Datos"; }
  std::string Web() const { return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(PuertoWeb); }

  // A room file (or any file) under DirER, as bytes.
  void Pon(const std::string& nombre, const std::string& bytes) const { EscribeArchivo(Sitio() / "DirER" / nombre, bytes); }
  std::optional<std::string> Toma(const std::string& nombre) const {
    const auto ruta = Sitio() / "DirER" / nombre;
    if (!std::filesystem::exists(ruta)) return std::nullopt;
    return LeeArchivo(ruta);
  }
  void Quita(const std::string& nombre) const { std::filesystem::remove(Sitio() / "DirER" / nombre); }
  std::vector<std::string> FicherosDirER() const {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(Sitio() / "DirER")) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  // A switch of servidores_prueba.py ("404", "doctype", "reinicia 1", ...).
  void Interruptor(const std::string& nombre, const std::string& accion) const {
    EscribeArchivo(Control() / nombre, accion);
  }
  void QuitaInterruptores() const {
    for (const auto& e : std::filesystem::directory_iterator(Control())) {
      const auto n = e.path().filename().string();
      // A switch a failed test left set must not reach the next test.
      if (n.rfind("web", 0) == 0 || n.rfind("ftp_", 0) == 0 || n.rfind("retiene_", 0) == 0 ||
          n.rfind("suelta_", 0) == 0 || n.rfind("repone_", 0) == 0 || n.rfind("aguarda_", 0) == 0 ||
          n.rfind("deshace_", 0) == 0 || n == "fh" || n == "ip" || n == "retraso" || n == "ERFtpGen.ini")
        std::filesystem::remove(e.path());
    }
  }
  // The requests and FTP commands logged since the last Olvida.
  std::vector<std::string> Peticiones() const { return Lineas("web.log"); }
  std::vector<std::string> OrdenesFtp() const { return Lineas("ftp.log"); }
  // The requests a "cuelga", a web "tarde", a "retiene_" or an "aguarda_" switch has
  // begun to hold.
  std::vector<std::string> Colgadas() const { return Lineas("colgadas.log"); }
  // The next request of room file `nombre` after `pasan` more is held until
  // Suelta, never released by time (a hold past the program's own limit of a
  // transfer fails it there); with `completa`, of the tables while they hold
  // a complete table.
  void Retiene(const std::string& nombre, int pasan = 0, bool completa = false) const {
    Interruptor("retiene_" + nombre, (completa ? "completa " : "") + std::to_string(pasan));
  }
  // The requests of the tables served with a complete table in them.
  std::vector<std::string> Completas() const { return Lineas("completas.log"); }
  // The uploads a "repone_" switch has undone (the file's name each).
  std::vector<std::string> Repuestos() const { return Lineas("repuestos.log"); }
  void Suelta(const std::string& nombre) const { Interruptor("suelta_" + nombre, ""); }
  // Every request or command held now goes on (a test ended before it let it go).
  void SueltaTodas() const { Interruptor("sueltas", std::to_string(++sueltas_)); }
  int CuentaPeticiones(const std::string& ruta) const {
    int n = 0;
    for (const auto& l : Peticiones()) n += l == ruta;
    return n;
  }
  // Commands the FTP server was given since the last Olvida that start with `orden`.
  int CuentaOrdenes(const std::string& orden) const {
    int n = 0;
    for (const auto& o : OrdenesFtp()) n += o.rfind(orden + " ", 0) == 0;
    return n;
  }
  void Olvida() const {
    std::filesystem::remove(Control() / "web.log");
    std::filesystem::remove(Control() / "ftp.log");
    std::filesystem::remove(Control() / "colgadas.log");
    std::filesystem::remove(Control() / "completas.log");
    std::filesystem::remove(Control() / "repuestos.log");
  }

  // Points a context and its room at these servers. The room keeps the
  // program's own time limits: a transfer on a loaded machine may take seconds.
  void Prepara(Contexto& c, Sala& s) const {
    c.ajustes.ServidorWeb = Web();
    c.ajustes.RutaDatos = Datos().string() + "/";
    std::filesystem::create_directories(Datos());
    s.ConfigSala.FtpServidor = "127.0.0.1";
    s.ConfigSala.FtpUsuario = Usuario;
    s.ConfigSala.FtpPalabra = clave_;
    s.ConfigSala.WebServidor = "127.0.0.1:" + std::to_string(PuertoWeb);
    s.Conexion.PuertoFtp = PuertoFtp;
    s.Conexion.WebSegura = tls_;
    s.Conexion.FtpSegura = tls_;
    s.Conexion.CertificadoCA = FicheroCA;
  }
  const std::string& Clave() const { return clave_; }

  int PuertoWeb = 0;
  int PuertoFtp = 0;
  std::string FicheroCA;

 private:
  std::vector<std::string> Lineas(const std::string& archivo) const {
    std::vector<std::string> r;
    std::istringstream s(LeeArchivo(Control() / archivo));
    for (std::string l; std::getline(s, l);) r.push_back(l);
    return r;
  }

  std::filesystem::path Inicial() const { return Raiz() / "inicial"; }

  bool tls_;
  QTemporaryDir carpeta_;
  std::filesystem::path sitio_;
  QProcess proceso_;
  std::string clave_;
  mutable int sueltas_ = 0;
};

// A test suite with the servers for all its tests, its switches off and its
// logs empty at the start of each. One pair serves every such suite of the
// program, set back as it started for each: on a busy machine Python takes
// up to a minute to start, once per suite in each of the program's shares.
template <bool Tls = false>
struct ConServidores : ::testing::Test {
  static void SetUpTestSuite() {
    if (!compartidos || !compartidos->Repone()) {
      delete compartidos;
      compartidos = new ServidoresSala(Tls);
    }
    servidores = compartidos;
  }
  static void TearDownTestSuite() { servidores = nullptr; }
  void SetUp() override {
    ASSERT_TRUE(servidores->Activos()) << servidores->Errores();
    servidores->SueltaTodas();
    servidores->QuitaInterruptores();
    servidores->Olvida();
  }
  static inline ServidoresSala* servidores = nullptr;
  // Stopped when the program's tests end.
  static inline ServidoresSala* compartidos = nullptr;
};

class CierraServidores final : public ::testing::Environment {
 public:
  void TearDown() override {
    delete ConServidores<false>::compartidos;
    ConServidores<false>::compartidos = nullptr;
    delete ConServidores<true>::compartidos;
    ConServidores<true>::compartidos = nullptr;
  }
};
inline ::testing::Environment* const cierreServidores = ::testing::AddGlobalTestEnvironment(new CierraServidores);

// The message boxes a context has shown.
inline std::vector<LlamadaServicio> Cajas(const Contexto& c) { return c.headless->De("MuestraMensaje"); }

// What the room window draws, recorded.
class VentanaGrabada final : public ServicioSala {
 public:
  void DibujaIconoConex(IconoConex icono) override { Iconos.push_back(icono); }
  void RellenaTabUsrSel() override { ++ListasUsuarios; }
  std::vector<IconoConex> Iconos;
  int ListasUsuarios = 0;
};

}  // namespace tarvelo::prueba
