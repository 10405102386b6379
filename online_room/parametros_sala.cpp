// What the room asks the product's web server before it connects: the
// parameter file (refresh period, expiry limits, the scrambled connection
// data), the notices, the server's clock and this computer's public address.
// Every reply is checked before it is used: the clock must be a real date and
// the address an IP literal.
#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "online_room/sala.h"
#include "online_room/sala_interno.h"
#include "window_kit/codifica_texto.h"

#include <arpa/inet.h>

namespace tarvelo {

namespace {

constexpr std::size_t LongitudErFtpGen = 162;
constexpr std::size_t LongitudErAvisos = 700;
// The queries' replies are short: what comes past this is not read.
constexpr std::size_t LimiteConsulta = 100;

struct CampoConexion {
  int columna;
  int ancho;
  std::string RegConfigSala::*campo;
};
constexpr CampoConexion CamposConexion[] = {
    {13, 30, &RegConfigSala::FtpServidor},
    {43, 50, &RegConfigSala::FtpUsuario},
    {93, 20, &RegConfigSala::FtpPalabra},
    {113, 50, &RegConfigSala::WebServidor},
};

// Fills the numbers a column holds and every connection field from the record.
void AnalizaErFtpGen(const std::string& registro, RegConfigSala& config) {
  const RegistroFijo r = RegistroFijo::DesdeBytes(registro, LongitudErFtpGen);
  r.LeeNumeroSiHay(1, 2, config.SegRefresco);
  r.LeeNumeroSiHay(3, 3, config.MinMesaInactiva);
  r.LeeNumeroSiHay(6, 3, config.MinMesaCompleta);
  r.LeeNumeroSiHay(9, 4, config.MinChat);
  for (const auto& c : CamposConexion)
    config.*c.campo = CodificaTexto(sala::Recorta(r.LeeBytes(c.columna, c.ancho)), 2);
}

std::string SinEspaciosExtremos(std::string_view s) {
  const auto i = s.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos) return {};
  const auto f = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(i, f - i + 1));
}

bool EsDireccionIP(const std::string& s) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, s.c_str(), &v4) == 1 || inet_pton(AF_INET6, s.c_str(), &v6) == 1;
}

}  // namespace

std::optional<std::string> ComponeErFtpGen(const RegConfigSala& config, std::string& motivo) {
  auto falla = [&](const std::string& m) {
    motivo = m;
    return std::nullopt;
  };
  if (config.SegRefresco < 0 || config.SegRefresco > 99) return falla("refresh seconds must be 0..99");
  if (config.MinMesaInactiva < 0 || config.MinMesaInactiva > 999) return falla("idle-table minutes must be 0..999");
  if (config.MinMesaCompleta < 0 || config.MinMesaCompleta > 999) return falla("complete-table minutes must be 0..999");
  if (config.MinChat < 0 || config.MinChat > 9999) return falla("chat minutes must be 0..9999");
  if (!EsAnfitrionValido(config.FtpServidor, false)) return falla("the FTP host must be a bare host name or address");
  if (!EsAnfitrionValido(config.WebServidor, true)) return falla("the web host must be host[:port]");
  for (const std::string* credencial : {&config.FtpUsuario, &config.FtpPalabra})
    for (const char ch : *credencial)
      if (static_cast<unsigned char>(ch) < 0x20) return falla("the FTP user and password may hold no control character");
  RegistroFijo r(LongitudErFtpGen);
  r.PonNumero(1, 2, config.SegRefresco);
  r.PonNumero(3, 3, config.MinMesaInactiva);
  r.PonNumero(6, 3, config.MinMesaCompleta);
  r.PonNumero(9, 4, config.MinChat);
  for (const auto& c : CamposConexion) {
    const std::string& valor = config.*c.campo;
    if (valor.empty() || valor.size() > std::size_t(c.ancho)) return falla("a connection field is empty or too long");
    r.PonTexto(c.columna, c.ancho, Cp1252AUtf8(CodificaTexto(valor, 1)));
  }
  // Whatever the room would not read back as given (a blank at either end,
  // a control byte) is refused here rather than found out by every user.
  RegConfigSala leida;
  AnalizaErFtpGen(r.Bytes(), leida);
  for (const auto& c : CamposConexion)
    if (leida.*c.campo != config.*c.campo) return falla("a connection field would not read back as given");
  return r.Bytes();
}

RespuestaWeb Sala::LeeDelProducto(const std::string& ruta, std::size_t limite, bool recorta) {
  PeticionWeb p;
  p.Direccion = ServidorProducto() + ruta;
  p.Limites = Limites;
  p.Limite = limite;
  p.RecortaAlLimite = recorta;
  p.FicheroCA = Conexion.CertificadoCA;
  p.Vigia = &vigia_;
  return DescargaWeb(p);
}

bool Sala::LeeErFtpGen() {
  OperacionSala op(*this);
  const RespuestaWeb r = LeeDelProducto("/DirER/ERFtpGen.ini", LongitudErFtpGen, true);
  std::string registro(LongitudErFtpGen, ' ');
  if (r.Correcta)
    registro = r.Datos;
  else
    MensaErrConexion("LEFG", r.Error, r.Respuesta);
  AnalizaErFtpGen(registro, ConfigSala);
  return r.Correcta;
}

void Sala::LeeErAvisos() {
  OperacionSala op(*this);
  const RespuestaWeb r = LeeDelProducto("/DirER/ERAvisos.txt", LongitudErAvisos, true);
  SalaCerrada = false;
  if (!r.Correcta) return;
  const RegistroFijo avisos = RegistroFijo::DesdeBytes(r.Datos, LongitudErAvisos);
  SalaCerrada = avisos.LeeBytes(1, 1) == "1";
  const int lineas = avisos.LeeNumeroInicial(2, 2);
  // Shown as it is, as plain text.
  if (lineas > 0) c.kit->MuestraMensaje("Sala de mesas", avisos.LeeTexto(4, 697), std::int16_t(lineas), 1);
}

void Sala::BuscaFecHorServidor() {
  OperacionSala op(*this);
  DesfaseHorario = 999999999;
  const RespuestaWeb r = LeeDelProducto("/DirER/CualFH.php", LimiteConsulta, true);
  if (!r.Correcta || r.Datos.find("DOCTYPE") != std::string::npos) {
    MensaErrConexion("BFHS", r.Correcta ? 0 : r.Error, r.Respuesta);
    return;
  }
  const FechaHora local = c.reloj->Ahora();
  if (local.Anio < 1946 || local.Anio > 2076) {
    c.kit->MuestraMensaje("Fecha desfasada",
                          "Para poder sincronizar sus archivos con los de la Sala de mesas debe salir de la sala y "
                          "actualizar la fecha de su ordenador.",
                          3, 1);
    return;
  }
  const std::string respuesta = SinEspaciosExtremos(r.Datos);
  const auto servidor = respuesta.size() == 12 ? sala::LeeSelloDiaPrimero(respuesta, local.Anio) : std::nullopt;
  if (!servidor) {
    MensaErrConexion("BFHS", 0);
    return;
  }
  DesfaseHorario = long(sala::SegundosDe(local) - sala::SegundosDe(*servidor));
}

FechaHora Sala::FHServidor() const {
  FechaHora ahora = c.reloj->Ahora();
  ahora.Milisegundo = 0;
  // Not measured (the room never opened): the local clock is the best there is.
  if (DesfaseHorario == 999999999) return ahora;
  return sala::FechaDeSegundos(sala::SegundosDe(ahora) - DesfaseHorario);
}

std::string Sala::MiIPPublica() {
  OperacionSala op(*this);
  const RespuestaWeb r = LeeDelProducto("/DirER/CualIP.php", LimiteConsulta, true);
  if (!r.Correcta || r.Datos.find("DOCTYPE") != std::string::npos) {
    MensaErrConexion("MIP", r.Correcta ? 0 : r.Error, r.Respuesta);
    return {};
  }
  const std::string direccion = SinEspaciosExtremos(r.Datos);
  if (direccion.size() > 39 || !EsDireccionIP(direccion)) {
    MensaErrConexion("MIP", 0);
    return {};
  }
  return direccion;
}

}  // namespace tarvelo
