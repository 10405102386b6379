// The room window against the test servers: a room on the servers as the
// program finds it (the parameter file, the notices, ConexionSala.ini in the
// data folder), a kit whose clock, loudspeaker and help are fakes, and small
// builders of room records.
#pragma once

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "servidores_sala.h"
#include "startup/tablas_textos.h"
#include "window_kit/codifica_texto.h"
#include "window_kit/controles.h"
#include "window_kit/kit_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

namespace tarvelo::prueba {

inline QString SalidaPruebas() { return CarpetaSalidaPruebas(); }

// Runs the events until the condition holds or `ms` (its Plazo) have passed; whether it held.
inline bool EsperaCondicion(const std::function<bool()>& condicion, int ms = 20000) {
  QDeadlineTimer limite(Plazo(ms));
  while (!condicion()) {
    if (limite.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return true;
}

// An account record of ERCnt: the name and password scrambled, and the state.
inline std::string Cuenta(const std::string& nombre, const std::string& clave, char estado = '0') {
  return CodificaTexto(Utf8ACp1252(nombre), 1) + CodificaTexto(Utf8ACp1252(clave), 1) + estado + " ";
}

// A users record of ERUsr.
inline std::string Usuario(const std::string& nombre, int nivel = 1, int conectado = 0) {
  return nombre + std::to_string(nivel) + std::to_string(conectado) + "  ";
}

// The tables file holding these tables, as the room composes it.
inline std::string FicheroMesas(const std::vector<RegMesa>& mesas) {
  Contexto c;
  Sala s(c);
  s.TabMss.assign(1, {});
  for (const auto& m : mesas) s.TabMss.push_back(m);
  return s.ComponeFichero(FicMss) + "\r\n";
}

// A table administered by `admin`, its other seats free and empty.
inline RegMesa Mesa(const std::string& admin) {
  RegMesa m;
  for (int j = 1; j <= 4; ++j) {
    m.UsuarioPuesto[j] = "         ";
    m.ReservadoPuesto[j] = "         ";
    m.ClasePuesto[j] = 1;
  }
  m.UsuarioPuesto[4] = admin;
  m.ClasePuesto[4] = 0;
  m.NivelPuesto[4] = 2;
  m.Normas = std::string(21, '0');
  m.SelloMesa = "0101260000";
  return m;
}

// A complete table administered by `admin`: seat 1 a computer of level 70,
// seat 2 Pepe on a free seat, seat 3 not used.
inline RegMesa MesaCompleta(const std::string& admin, const std::string& sello) {
  RegMesa m = Mesa(admin);
  m.ClasePuesto[1] = 3;
  m.NivelPuesto[1] = 70;
  m.UsuarioPuesto[2] = "Pepe12345";
  m.NivelPuesto[2] = 1;
  m.ClasePuesto[3] = 4;
  m.EstadoMesa = 1;
  m.SelloMesa = sello;
  m.IPPublicaAdmin = "203.0.113.9";
  return m;
}

// The room's parameter file on the servers: their account (as Prepara puts it
// into `config`) and this refresh period, no expiry.
inline void PonParametros(const ServidoresSala& sv, RegConfigSala config, std::int16_t segRefresco) {
  config.SegRefresco = segRefresco;
  config.MinMesaInactiva = 0;
  config.MinMesaCompleta = 0;
  config.MinChat = 0;
  std::string motivo;
  const auto registro = ComponeErFtpGen(config, motivo);
  ASSERT_TRUE(registro) << motivo;
  sv.Pon("ERFtpGen.ini", *registro + "\r\n");
}

// The table with `nombre` sitting at seat `puesto`, at level 2.
inline RegMesa Sentado(RegMesa m, int puesto, const std::string& nombre) {
  m.UsuarioPuesto[std::size_t(puesto)] = nombre;
  m.NivelPuesto[std::size_t(puesto)] = 2;
  return m;
}

// The room as the program finds it: its connection file in the data folder
// `datos`, the parameters and notices on the product's web server, and an
// empty room (no tables, no lines) whose users and accounts files are given.
inline void PreparaSala(const ServidoresSala& sv, const RegConfigSala& config, const std::filesystem::path& datos,
                        const std::string& usuarios, const std::string& cuentas) {
  EscribeArchivo(datos / ArchivoConexionSala,
                 "ServidorWeb=" + sv.Web() + "\nPuertoFtp=" + std::to_string(sv.PuertoFtp) + "\n");
  PonParametros(sv, config, 10);
  sv.Pon("ERAvisos.txt", "000\r\n");
  sv.Quita("DAVIRO46.txt");
  sv.Pon("ERMss", "FICMSS\r\n");
  sv.Pon("ERUsr", usuarios + "\r\n");
  sv.Pon("ERCha", "\r\n");
  sv.Pon("ERCnt", cuentas + "\r\n");
  sv.Pon("ERLog", "260101000000260101000000260101000000\r\n");
}

// The window's own timers, its refresh and the turning of its notice's pages (its
// timers are its own children), stopped, and a notice said later kept from starting the
// pages' again: ticks and pages come only from the test. A test that counts reads or
// compares what the window shows needs it, or once a slow run outlasts their times a
// real tick or page lands between the test's own steps.
inline void ParaRelojesPropios(Conectar& w) {
  for (QTimer* t : w.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) t->stop();
  w.MsMinimosPaginaAviso = std::numeric_limits<int>::max();
}

struct SalaVentana : ConServidores<> {
  void SetUp() override {
    ConServidores::SetUp();
    if (HasFatalFailure()) return;
    k.Reloj = std::make_unique<RelojFalso>(registro);
    k.Altavoz = std::make_unique<AltavozFalso>(registro);
    k.Ayuda = std::make_unique<AyudaFalsa>(registro);
    IniciaTablasYTextos(c, k);
    servidores->Prepara(c, s);
    // The wait before a confirming read is the tests' to fill.
    esperaDelPrograma = s.EsperaConfirmacion;
    s.EsperaConfirmacion = [](int) {};
    c.ajustes.RutaDatosRed = (servidores->Raiz() / "DatosER").string() + "/";
    PreparaSala(*servidores, s.ConfigSala, servidores->Datos(), Usuario("Ana123456", 2) + Usuario("Juan12345"),
                Cuenta("Ana123456", "clave1234") + Cuenta("Juan12345", "secreto12") +
                    Cuenta("Malo12345", "secreto12", '9'));
    servidores->Quita("ERAmgAna123456");
    std::filesystem::remove(servidores->Datos() / "888888888888.ddt");
    servidores->Olvida();
  }
  void TearDown() override {
    v.reset();
    s.CierraSesion();
    s.CierraTraza();
  }

  void PonParametros(std::int16_t segRefresco) { prueba::PonParametros(*servidores, s.ConfigSala, segRefresco); }

  Conectar& Nueva() {
    v.reset();
    v = std::make_unique<Conectar>(c, k, s, vario);
    v->EsperaVersion = 2000;
    v->DireccionLocalIP = [] { return std::string("192.168.1.20"); };
    return *v;
  }
  // Opened and on show (offscreen), as button 7 would leave it.
  Conectar& Abierta() {
    Conectar& w = Nueva();
    EXPECT_TRUE(w.Abre());
    w.show();
    c.headless->OlvidaLlamadas();
    servidores->Olvida();
    return w;
  }
  // Another user's room window, on a context and a room of its own.
  struct Otro {
    Registro registro;
    ContextoKit k;
    Contexto c;
    std::unique_ptr<Sala> s;
    std::unique_ptr<Conectar> w;
  };
  // Opened on its access panel and on show, as button 7 leaves it.
  std::unique_ptr<Otro> AbreOtro() {
    auto nuevo = std::make_unique<Otro>();
    Otro& o = *nuevo;
    o.k.Reloj = std::make_unique<RelojFalso>(o.registro);
    o.k.Altavoz = std::make_unique<AltavozFalso>(o.registro);
    o.k.Ayuda = std::make_unique<AyudaFalsa>(o.registro);
    IniciaTablasYTextos(o.c, o.k);
    o.s = std::make_unique<Sala>(o.c);
    servidores->Prepara(o.c, *o.s);
    o.s->EsperaConfirmacion = [](int) {};
    o.c.ajustes.RutaDatosRed = c.ajustes.RutaDatosRed;
    o.c.ajustes.SoloConectados = false;
    o.w = std::make_unique<Conectar>(o.c, o.k, *o.s, vario);
    Conectar& w = *o.w;
    w.EsperaVersion = 2000;
    w.DireccionLocalIP = [] { return std::string("192.168.1.21"); };
    EXPECT_TRUE(w.Abre());
    w.show();
    return nuevo;
  }
  static void CierraOtro(Otro& o) {
    o.w.reset();
    o.s->CierraSesion();
  }

  // Logged in with the test account.
  Conectar& Dentro(const std::string& nombre = "Ana123456", const std::string& clave = "clave1234") {
    Conectar& w = Abierta();
    w.Txt_Usuario->setText(QString::fromStdString(nombre));
    w.Txt_Palabra->setText(QString::fromStdString(clave));
    w.PulsaPulsador(83);
    EXPECT_EQ(s.ModoAcceso, 1);
    return w;
  }

  std::vector<std::string> Titulos() const {
    std::vector<std::string> r;
    for (const auto& m : Cajas(c)) r.push_back(m.argumentos.at(0));
    return r;
  }
  // The web requests since the last Olvida, with the query paths' folder cut.
  std::vector<std::string> Pedidos() const {
    std::vector<std::string> r;
    for (const auto& p : servidores->Peticiones()) r.push_back(p.substr(p.rfind('/') + 1));
    return r;
  }
  void Guarda(QWidget& w, const QString& nombre) { w.grab().save(SalidaPruebas() + QStringLiteral("/") + nombre); }

  Registro registro;
  ContextoKit k;
  Contexto c;
  Sala s{c};
  // The room's own wait before a confirming read.
  std::function<void(int)> esperaDelPrograma;
  QImage vario{QStringLiteral(":/table/bmpvario.png")};
  std::unique_ptr<Conectar> v;
};

// A kit that stands in for the context's own while it lives: every call goes on to the
// kit it replaced unless the test's kit takes it; put back when it goes.
class KitInterpuesto : public ServicioKit {
 public:
  explicit KitInterpuesto(Contexto& c) : c_(c), base_(*c.kit) { c_.kit = this; }
  ~KitInterpuesto() override { c_.kit = &base_; }
  KitInterpuesto(const KitInterpuesto&) = delete;
  KitInterpuesto& operator=(const KitInterpuesto&) = delete;
  void Pausa(std::int16_t unidades) override { base_.Pausa(unidades); }
  void PausaDejandoEventos(std::int16_t unidades) override { base_.PausaDejandoEventos(unidades); }
  void TocaSonido(std::int16_t modo, std::int16_t sonido) override { base_.TocaSonido(modo, sonido); }
  void PonCursor(Control control, std::int16_t codigo) override { base_.PonCursor(control, codigo); }
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t clase,
                      std::int16_t ayuda) override {
    base_.MuestraMensaje(titulo, texto, lineas, clase, ayuda);
  }
  int CajasAbiertas() const override { return base_.CajasAbiertas(); }
  void CierraCajas(int quedan) override { base_.CierraCajas(quedan); }
  void DejaCorrerEventos() override { base_.DejaCorrerEventos(); }

 protected:
  Contexto& c_;
  ServicioKit& base_;
};

}  // namespace tarvelo::prueba
