// The room files: their names and addresses, the reads over HTTP(S) with
// their retries, the uploads over FTP(S) with the one reconnection, parsing
// a file's text into its table and composing it back with the expiry of old
// tables and chat lines, the change stamps in ERLog and the re-read before a
// change. Every transfer works on its own buffer, so a read that runs while a
// box of another operation is up cannot disturb it.
#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/texto1252.h"
#include "online_room/sala.h"
#include "online_room/sala_interno.h"

#include <algorithm>

namespace tarvelo {

namespace {

constexpr const char* CabeceraMesas = "FICMSS";

bool EsAmigos(std::int16_t n) { return n == FicAmg || n == FicAmgAdm; }

std::string Bytes(const RegistroFijo& r) { return r.Bytes(); }

// The line an empty chat file shows. It is no one's line: never written back.
constexpr const char* SelloMarcadorChat = "0000000000";
constexpr const char* AutorMarcadorChat = "Administr";
constexpr const char* TextoMarcadorChat = "No hay mensajes";

// The columns of a record that no field uses (first column, width): every
// writer of the room leaves them blank, so a record out of step shows there.
std::pair<std::size_t, std::size_t> Reserva(std::int16_t n) {
  switch (n) {
    case FicMss: return {205, 9};
    case FicUsr: return {12, 2};
    case FicCha: return {110, 1};
    case FicCnt: return {20, 1};
    case FicAmg:
    case FicAmgAdm: return {11, 1};
    default: return {0, 0};
  }
}

bool EsDigito(char ch) { return ch >= '0' && ch <= '9'; }

// Whether a byte is what a record's last column holds: a blank where no field
// uses that column, a digit in the stamps.
bool AcabaRegistro(std::int16_t n, char ch, std::size_t lon) {
  if (n == FicLog) return EsDigito(ch);
  const auto [desde, ancho] = Reserva(n);
  return ancho > 0 && desde + ancho - 1 == lon && ch == ' ';
}

// Whether a file's text (the tables file's header already dropped) holds
// whole records, then at most two bytes. A record a byte or two short,
// wherever it stands, leaves those that follow out of step: more is left after
// them, or the file's closing line break lands in the last one's blank
// columns. One a byte or two long pushes the last one's end out past the
// records, so the bytes after them begin, or (two of them) end, as a record
// ends; no writer leaves that there. Stamps are digits and nothing else: a
// page of letters would pass for four records, each one a stamp no real
// change could ever follow.
bool RegistrosCompletos(std::int16_t n, std::string_view texto, std::size_t lon) {
  const std::size_t enteros = texto.size() / lon * lon;
  const std::string_view cola = texto.substr(enteros);
  if (cola.size() > 2) return false;
  if (!cola.empty() && (AcabaRegistro(n, cola.front(), lon) || (cola.size() == 2 && AcabaRegistro(n, cola[1], lon))))
    return false;
  const auto [desde, ancho] = Reserva(n);
  if (ancho > 0 && desde + ancho - 1 <= lon)
    for (std::size_t i = 0; i < enteros; i += lon)
      if (texto.substr(i + desde - 1, ancho).find_first_not_of(' ') != std::string_view::npos) return false;
  return n != FicLog || std::all_of(texto.begin(), texto.begin() + std::ptrdiff_t(enteros), EsDigito);
}

// Whether the bytes after the last whole record are other than the room's
// writers leave (nothing, a carriage return or the line break): so may look
// a read taken while an upload writes the file, its next record begun.
bool ColaDudosa(std::string_view texto, std::size_t lon) {
  const std::string_view resto = texto.substr(texto.size() / lon * lon);
  return !resto.empty() && resto != "\r" && resto != "\r\n";
}

// A text with no announced end is whole only when it ends as every writer of
// the room ends a file: whole records, then the line break. One cut short at a
// record's end would read as a file of fewer records.
bool AcabaComoFichero(std::int16_t n, std::string_view texto, std::size_t lon) {
  return texto.size() % lon == 2 && texto.substr(texto.size() - 2) == "\r\n" && RegistrosCompletos(n, texto, lon);
}

// A page the web server sent in place of the file: no room file starts with
// "<", and a damaged one that does is still no HTML page.
bool EsPaginaDeError(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(" \t\r\n");
  if (inicio == std::string_view::npos || texto[inicio] != '<') return false;
  std::string cabeza(texto.substr(inicio, 1024));
  std::transform(cabeza.begin(), cabeza.end(), cabeza.begin(),
                 [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
  return cabeza.find("<!doctype") != std::string::npos || cabeza.find("<html") != std::string::npos;
}

bool EsMarcadorChat(const RegLineaChat& l) {
  return l.SelloChat == SelloMarcadorChat && l.AutorChat == AutorMarcadorChat &&
         sala::Recorta(l.TextoChat) == TextoMarcadorChat;
}

}  // namespace

bool NombreUsuarioPermiteRuta(const std::string& nombre) {
  const std::string b = Utf8ACp1252(nombre);
  if (b.size() != 9) return false;
  for (const char ch : b) {
    const auto u = static_cast<unsigned char>(ch);
    const bool letra = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    const bool digito = u >= '0' && u <= '9';
    if (!letra && !digito && u != 0xF1 && u != 0xD1) return false;
  }
  // The UTF-8 form must be what those bytes read back as (no "?" stand-ins).
  return Cp1252AUtf8(b) == nombre;
}

bool CompruebaCaracteres(const std::string& texto) {
  // The first nine characters of the UTF-8 text (a character never split).
  std::size_t fin = 0;
  for (int n = 0; n < 9 && fin < texto.size(); ++n) {
    ++fin;
    while (fin < texto.size() && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) ++fin;
  }
  return NombreUsuarioPermiteRuta(texto.substr(0, fin));
}

std::optional<std::string> Sala::NombreFichero(std::int16_t n) const {
  switch (n) {
    case FicMss:
      return std::string("ERMss");
    case FicUsr:
      return std::string("ERUsr");
    case FicCha:
      return std::string("ERCha");
    case FicCnt:
      return std::string("ERCnt");
    case FicLog:
      return std::string("ERLog");
    case FicAmg:
    case FicAmgAdm: {
      const std::string usuario = sala::Recorta(n == FicAmg ? c.ajustes.UsuarioSala : AdminMesaMostrada);
      if (!NombreUsuarioPermiteRuta(usuario)) return std::nullopt;
      return "ERAmg" + Utf8ACp1252(usuario);
    }
    default:
      return std::nullopt;
  }
}

std::string Sala::UrlSala(const std::string& nombre) const {
  if (!EsAnfitrionValido(ConfigSala.WebServidor, true)) return {};
  return std::string(Conexion.WebSegura ? "https://" : "http://") + ConfigSala.WebServidor + "/DirER/" +
         CodificaSegmentoUrl(nombre);
}

// ---------------------------------------------------------------------------
// Parsing.

std::string Sala::AnalizaContenido(std::int16_t n, std::string texto) {
  if (n < 1 || n > 8 || LonReg[n] <= 0) return {};
  const std::size_t lon = std::size_t(LonReg[n]);
  if (n == FicMss) texto.erase(0, std::min<std::size_t>(6, texto.size()));
  if (!RegistrosCompletos(n, texto, lon)) texto = EsAmigos(n) ? "Amg" : "";
  if (texto.empty()) {
    if (n != FicCha) return texto;
    RegistroFijo marcador(lon);
    marcador.PonTexto(1, 10, SelloMarcadorChat);
    marcador.PonTexto(11, 9, AutorMarcadorChat);
    marcador.PonTexto(20, 90, TextoMarcadorChat);
    texto = marcador.Bytes();
  }
  const std::size_t cuenta = texto.size() / lon;
  std::string adminRecordado;
  bool hayAdmin = false;
  if (n == FicMss && MesaSeleccionada > 0 && std::size_t(MesaSeleccionada) < TabMss.size()) {
    adminRecordado = TabMss[std::size_t(MesaSeleccionada)].UsuarioPuesto[4];
    hayAdmin = true;
  }
  auto registro = [&](std::size_t k) { return RegistroFijo::DesdeBytes(std::string_view(texto).substr((k - 1) * lon, lon), lon); };
  switch (n) {
    case FicMss:
      TabMss.assign(cuenta + 1, {});
      for (std::size_t k = 1; k <= cuenta; ++k) {
        const RegistroFijo r = registro(k);
        RegMesa& m = TabMss[k];
        for (int j = 1; j <= 4; ++j) {
          m.UsuarioPuesto[j] = r.LeeTexto(1 + 9 * (j - 1), 9);
          m.NivelPuesto[j] = std::int16_t(r.LeeNumeroInicial(37 + 3 * (j - 1), 3));
          m.ClasePuesto[j] = std::int16_t(r.LeeNumeroInicial(49 + (j - 1), 1));
          m.ReservadoPuesto[j] = r.LeeTexto(53 + 9 * (j - 1), 9);
          m.NivelMinimo[j] = std::int16_t(r.LeeNumeroInicial(89 + (j - 1), 1));
        }
        m.Observaciones = r.LeeTexto(93, 25);
        m.Normas = r.LeeTexto(118, 21);
        m.EstadoMesa = std::int16_t(r.LeeNumeroInicial(139, 1));
        m.Reanudar = std::int16_t(r.LeeNumeroInicial(140, 1));
        m.SelloMesa = r.LeeTexto(141, 10);
        m.IPPublicaAdmin = r.LeeTexto(151, 39);
        m.IPLocalAdmin = r.LeeTexto(190, 15);
      }
      NumMesas = int(cuenta);
      {
        const int elegida = MesaSeleccionada;
        if (MesaSeleccionada <= 0 && NumMesas > 0) MesaSeleccionada = 1;
        if (MesaSeleccionada > NumMesas) MesaSeleccionada = NumMesas;
        if (hayAdmin && MesaSeleccionada > 0 &&
            TabMss[std::size_t(MesaSeleccionada)].UsuarioPuesto[4] != adminRecordado) {
          const int t = MesaQueOcupa(adminRecordado);
          MesaSeleccionada = t > 0 ? t : (NumMesas > 0 ? 1 : 0);
        }
        // One picked by me stays, whatever it is.
        if (MesaSeleccionada != elegida) MesaSeleccionada = MesaSeleccionable(MesaSeleccionada);
      }
      tablasLeidas_ = TabMss;
      break;
    case FicUsr: {
      TabUsr.assign(cuenta + 1, {});
      const std::string yo = sala::Campo(c.ajustes.UsuarioSala, 9);
      for (std::size_t k = 1; k <= cuenta; ++k) {
        const RegistroFijo r = registro(k);
        RegUsuarioSala& u = TabUsr[k];
        u.NombreUsuario = r.LeeTexto(1, 9);
        u.NivelUsuario = std::int16_t(r.LeeNumeroInicial(10, 1));
        u.Conectado = std::int16_t(r.LeeNumeroInicial(11, 1));
        // A guest's remembered name is not his: his level stays the guest's.
        if (ModoAcceso == 1 && !sala::Recorta(yo).empty() && u.NombreUsuario == yo) NivelUsuarioSala = u.NivelUsuario;
      }
      if (Ventana) Ventana->RellenaTabUsrSel();
      break;
    }
    case FicCha:
      TabCha.assign(cuenta + 1, {});
      for (std::size_t k = 1; k <= cuenta; ++k) {
        const RegistroFijo r = registro(k);
        TabCha[k] = {r.LeeTexto(1, 10), r.LeeTexto(11, 9), r.LeeTexto(20, 90)};
      }
      break;
    case FicCnt:
      TabCnt.assign(cuenta + 1, {});
      for (std::size_t k = 1; k <= cuenta; ++k) {
        const RegistroFijo r = registro(k);
        TabCnt[k] = {r.LeeBytes(1, 9), r.LeeBytes(10, 9), std::int16_t(r.LeeNumeroInicial(19, 1))};
      }
      break;
    case FicAmg:
    case FicAmgAdm: {
      auto& tabla = n == FicAmg ? TabAmg : TabAmgAdm;
      tabla.assign(cuenta + 1, {});
      for (std::size_t k = 1; k <= cuenta; ++k) {
        const RegistroFijo r = registro(k);
        tabla[k] = {r.LeeTexto(1, 9), std::int16_t(r.LeeNumeroInicial(10, 1))};
      }
      break;
    }
    case FicLog:
      TabLog.assign(cuenta + 1, {});
      for (std::size_t k = 1; k <= cuenta; ++k) TabLog[k] = registro(k).LeeTexto(1, 12);
      break;
    default:
      return {};
  }
  return texto;
}

// ---------------------------------------------------------------------------
// Composing.

std::string Sala::ComponeFichero(std::int16_t n) {
  if (n < 1 || n > 8 || LonReg[n] <= 0) return {};
  const std::size_t lon = std::size_t(LonReg[n]);
  if (n == FicMss) MesaEliminada = false;
  std::string texto = n == FicMss ? CabeceraMesas : "";
  const FechaHora ahora = FHServidor();
  // Whole minutes since a stamp; nothing when the stamp is not a date (such a
  // record is kept: its age cannot be known).
  auto edad = [&](const std::string& sello) -> std::optional<long long> {
    const auto f = sala::LeeSelloDiaPrimero(Utf8ACp1252(sello), ahora.Anio);
    if (!f) return std::nullopt;
    return sala::MinutosEntre(*f, ahora);
  };
  // A limit of 0 (or below), given or never read, expires nothing.
  auto caducado = [](std::optional<long long> e, std::int16_t limite) { return limite > 0 && e && *e >= limite; };
  switch (n) {
    case FicMss: {
      // Every table closed for inactivity is announced, all in one write of
      // the chat file (and of ERLog), sent once the text is composed. A
      // complete table dropped is no closure.
      std::vector<std::string> cierres;
      for (std::size_t k = 1; k < TabMss.size(); ++k) {
        const RegMesa& m = TabMss[k];
        const auto e = edad(m.SelloMesa);
        if (caducado(e, ConfigSala.MinMesaInactiva)) {
          MesaEliminada = true;
          cierres.push_back("La mesa que administra " + sala::Campo(m.UsuarioPuesto[4], 9) +
                            " se ha cerrado por estar inactiva los últimos " +
                            FormateaNumero(ConfigSala.MinMesaInactiva, "##0") + " minutos.");
          continue;
        }
        if (m.EstadoMesa == 1 && caducado(e, ConfigSala.MinMesaCompleta)) {
          MesaEliminada = true;
          continue;
        }
        // Gone to a network game: a write from an older read put it back.
        const std::string registro = RegistroMesa(m);
        if (RegistroRetirado(registro)) {
          AnotaIncidencia("Mesa de " + sala::UnaLinea(sala::Recorta(m.UsuarioPuesto[4])) +
                          " ya pasada al juego en red, de vuelta en ERMss: retirada");
          continue;
        }
        texto += registro;
      }
      if (!cierres.empty() && EnviarMensajeChat) EnviarMensajeChat("Sistema01", cierres);
      break;
    }
    case FicUsr:
      for (std::size_t k = 1; k < TabUsr.size(); ++k) {
        RegistroFijo r(lon);
        r.PonTexto(1, 9, TabUsr[k].NombreUsuario);
        r.PonPrimerCaracter(10, TabUsr[k].NivelUsuario);
        r.PonPrimerCaracter(11, TabUsr[k].Conectado);
        texto += Bytes(r);
      }
      break;
    case FicCha:
      for (std::size_t k = 1; k < TabCha.size(); ++k) {
        if (EsMarcadorChat(TabCha[k]) || LineaChatCaducada(TabCha[k])) continue;
        RegistroFijo r(lon);
        r.PonTexto(1, 10, TabCha[k].SelloChat);
        r.PonTexto(11, 9, TabCha[k].AutorChat);
        r.PonTexto(20, 90, TabCha[k].TextoChat);
        texto += Bytes(r);
      }
      break;
    case FicCnt:
      for (std::size_t k = 1; k < TabCnt.size(); ++k) {
        RegistroFijo r(lon);
        r.PonTexto(1, 9, Cp1252AUtf8(TabCnt[k].UsuarioCifrado));
        r.PonTexto(10, 9, Cp1252AUtf8(TabCnt[k].ClaveCifrada));
        r.PonPrimerCaracter(19, TabCnt[k].EstadoCuenta);
        texto += Bytes(r);
      }
      break;
    case FicAmg:
      for (std::size_t k = 1; k < TabAmg.size(); ++k) {
        if (TabAmg[k].MarcaAmigo == 2) continue;
        RegistroFijo r(lon);
        r.PonTexto(1, 9, TabAmg[k].UsuarioMarcado);
        r.PonPrimerCaracter(10, TabAmg[k].MarcaAmigo);
        texto += Bytes(r);
      }
      break;
    case FicLog:
      for (std::size_t k = 1; k < TabLog.size(); ++k) {
        RegistroFijo r(lon);
        r.PonTexto(1, 12, TabLog[k]);
        texto += Bytes(r);
      }
      break;
    default:
      return {};
  }
  return texto;
}

std::string Sala::RegistroMesa(const RegMesa& m) const {
  RegistroFijo r(std::size_t(LonReg[FicMss] > 0 ? LonReg[FicMss] : 213));
  for (int j = 1; j <= 4; ++j) {
    r.PonTexto(1 + 9 * (j - 1), 9, m.UsuarioPuesto[j]);
    r.PonNumero(37 + 3 * (j - 1), 3, m.NivelPuesto[j]);
    r.PonPrimerCaracter(49 + (j - 1), m.ClasePuesto[j]);
    r.PonTexto(53 + 9 * (j - 1), 9, m.ReservadoPuesto[j]);
    r.PonPrimerCaracter(89 + (j - 1), m.NivelMinimo[j]);
  }
  r.PonTexto(93, 25, m.Observaciones);
  r.PonTexto(118, 21, m.Normas);
  r.PonPrimerCaracter(139, m.EstadoMesa);
  r.PonPrimerCaracter(140, m.Reanudar);
  r.PonTexto(141, 10, m.SelloMesa);
  r.PonTexto(151, 39, m.IPPublicaAdmin);
  r.PonTexto(190, 15, m.IPLocalAdmin);
  return Bytes(r);
}

bool Sala::LineaChatCaducada(const RegLineaChat& l) const {
  const FechaHora ahora = FHServidor();
  const auto f = sala::LeeSelloDiaPrimero(Utf8ACp1252(l.SelloChat), ahora.Anio);
  // A limit of 0 (or below), given or never read, expires nothing; a stamp
  // that is no date cannot age.
  return ConfigSala.MinChat > 0 && f && sala::MinutosEntre(*f, ahora) >= ConfigSala.MinChat;
}

std::size_t Sala::CuentaLineasChat(const RegLineaChat& l) const {
  // As the file holds them: single-byte fields.
  auto igual = [](const std::string& a, const std::string& b) { return Utf8ACp1252(a) == Utf8ACp1252(b); };
  std::size_t n = 0;
  for (std::size_t k = 1; k < TabCha.size(); ++k) {
    const RegLineaChat& t = TabCha[k];
    n += igual(t.SelloChat, l.SelloChat) && igual(t.AutorChat, l.AutorChat) && igual(t.TextoChat, l.TextoChat);
  }
  return n;
}

// ---------------------------------------------------------------------------
// Reading.

std::string Sala::FTPLeeFichero(std::int16_t n) {
  OperacionSala op(*this);
  const bool amigos = EsAmigos(n);
  // Another user's marks are only looked at. Mine are written back whole from
  // what is read here: a read of them that failed is no file without marks.
  const bool ajenos = n == FicAmgAdm;
  auto vaciaAmigos = [&] { (n == FicAmg ? TabAmg : TabAmgAdm).assign(1, {}); };
  auto acaba = [&](EstadoLectura e) {
    if (n >= 1 && std::size_t(n) < Lectura.size()) Lectura[std::size_t(n)] = e;
  };
  const auto nombre = NombreFichero(n);
  if (!nombre) {
    // A friends file of a name that may not build an address counts as missing.
    acaba(EstadoLectura::Ausente);
    if (!amigos) return {};
    vaciaAmigos();
    return "Amg";
  }
  PeticionWeb p;
  p.Direccion = UrlSala(*nombre);
  p.Limites = Limites;
  p.FicheroCA = Conexion.CertificadoCA;
  p.Vigia = &vigia_;
  RespuestaWeb r = DescargaWeb(p);
  if (amigos && !r.Correcta && (ajenos || r.Estado == 404)) {
    // Whoever has marked nobody has no friends file.
    if (!ajenos) acaba(EstadoLectura::Ausente);
    vaciaAmigos();
    return "Amg";
  }
  const std::size_t lon = n >= 1 && n <= 8 && LonReg[n] > 0 ? std::size_t(LonReg[n]) : 0;
  // The text past the tables file's header.
  auto registros = [&](const std::string& t) {
    return std::string_view(t).substr(n == FicMss ? std::min<std::size_t>(6, t.size()) : 0);
  };
  // A body with no announced end that does not end as a room file (an empty
  // one neither) was cut short: a failed transfer, never a damaged file.
  auto cortada = [&](const RespuestaWeb& x) {
    return x.Correcta && !x.FinAnunciado && lon > 0 &&
           (x.Datos.empty() || !AcabaComoFichero(n, registros(x.Datos), lon));
  };
  // A read that the next write would act on without the file's records (a
  // file missing, empty or damaged, which that write replaces from this
  // program's copy), or one that may have been cut short at a record's end,
  // or caught while another program's upload writes the file in place,
  // counts only when a second read after a pause agrees.
  auto dudosa = [&](const RespuestaWeb& x) {
    if (!x.Correcta) return x.Estado == 404;
    if (!x.FinAnunciado) return !cortada(x);
    if (x.Datos.empty()) return true;
    return lon > 0 && !EsPaginaDeError(x.Datos) &&
           (!RegistrosCompletos(n, registros(x.Datos), lon) || ColaDudosa(registros(x.Datos), lon));
  };
  if (!ajenos && dudosa(r)) {
    PausaEntreIntentos();
    const RespuestaWeb otra = DescargaWeb(p);
    if (otra.Correcta != r.Correcta || otra.Estado != r.Estado || otra.Datos != r.Datos) {
      ActualizaIconoConex(false);
      acaba(EstadoLectura::Fallida);
      return {};
    }
  }
  const bool corta = !ajenos && cortada(r);
  ActualizaIconoConex(r.Correcta && !corta);
  if (!r.Correcta) {
    // Longer than any file the room writes: damaged, as far as it came
    // (marks of such a file, mine too, are nobody's).
    acaba(r.Desbordada ? EstadoLectura::Defectuosa
                       : r.Estado == 404 ? EstadoLectura::Ausente : EstadoLectura::Fallida);
    if (!amigos || !r.Desbordada) return {};
    vaciaAmigos();
    return "Amg";
  }
  std::string texto = std::move(r.Datos);
  // Another's friends file of a line break or less marks nobody, as a missing
  // one; an error page in its place neither.
  if (ajenos && (texto.size() <= 2 || texto.find("DOCTYPE") != std::string::npos)) {
    vaciaAmigos();
    return texto.size() <= 2 ? "Amg" : texto;
  }
  // The accounts file's text never goes into the log.
  AnotaTraza(SelloTraza() + "LEE" + *nombre + "LBF" + std::to_string(texto.size()) + (texto.empty() ? "VAC" : "") +
             ":" + (n == FicCnt ? std::string() : texto) + "\r\n\r\n");
  if (corta || (!ajenos && EsPaginaDeError(texto))) {
    acaba(EstadoLectura::Fallida);
    return {};
  }
  const bool completa = lon > 0 && RegistrosCompletos(n, registros(texto), lon);
  std::string leido = AnalizaContenido(n, std::move(texto));
  // An empty file of tables, users or stamps is damaged too; an empty chat is
  // a chat without lines, and an empty friends file marks nobody.
  if (amigos && leido.empty()) {
    vaciaAmigos();
    leido = "Amg";
  }
  acaba(completa && !leido.empty() ? EstadoLectura::Correcta : EstadoLectura::Defectuosa);
  return leido;
}

bool Sala::FTPLeeFic(std::int16_t n, int intentos) {
  OperacionSala op(*this);
  LecturaCorrecta = true;
  rehusada_ = false;
  std::string texto;
  // Only a failed transfer may go better the next time: a damaged or missing
  // file comes back the same, and a server that let it run out its time is
  // not waited for again by this operation.
  const std::size_t i = std::size_t(n);
  for (int intento = 0; intento < intentos; ++intento) {
    if (intento > 0) PausaEntreIntentos();
    texto = FTPLeeFichero(n);
    if (!texto.empty() || i >= Lectura.size() || Lectura[i] != EstadoLectura::Fallida) break;
    if (c.flujo.SalirPrograma || WebSalaSinRespuesta()) break;
  }
  // By name: file 7 is another administrator's file at every table.
  const std::string nombre = NombreFichero(n).value_or(std::to_string(n));
  const auto avisada = std::find(lecturasFallidasAvisadas_.begin(), lecturasFallidasAvisadas_.end(), nombre);
  // My marks damaged read as none, and my next mark starts the file afresh:
  // he is told, as of a read that failed.
  const bool marcasDanadas = n == FicAmg && Lectura[i] == EstadoLectura::Defectuosa;
  if (!texto.empty() && !marcasDanadas) {
    if (avisada != lecturasFallidasAvisadas_.end()) lecturasFallidasAvisadas_.erase(avisada);
  } else {
    LecturaCorrecta = false;
    // A read given up as the program ends is no failure to tell.
    if (c.flujo.SalirPrograma) return false;
    ActualizaIconoConex(false);
    // Nor one not even tried: the box of the read that ran out its time said it.
    if (rehusada_) return false;
    // A file that keeps failing is reported once, until a read of it works;
    // again only to a press that its failure stops (a failed transfer of a
    // file it changes): a damaged or missing file is written over, and
    // stamps that cannot be read stop nothing.
    const bool sigue = n == FicLog || (n >= FicMss && n <= FicCha && Lectura[i] != EstadoLectura::Fallida);
    if (avisada != lecturasFallidasAvisadas_.end() && (LecturasDelReloj || sigue)) return false;
    if (avisada == lecturasFallidasAvisadas_.end()) {
      if (lecturasFallidasAvisadas_.size() >= FallosAvisadosGuardados)
        lecturasFallidasAvisadas_.erase(lecturasFallidasAvisadas_.begin());
      lecturasFallidasAvisadas_.push_back(nombre);
    }
    Informa("Error de datos FLF" + std::to_string(n),
            "Se ha producido un error en el  servidor de datos que le impide acceder correctamente "
            "a la información de la  Sala de mesas.  Sería aconsejable  que  saliera  de  la sala "
            "para intentar la conexión en otro momento.",
            5);
  }
  return LecturaCorrecta;
}

// ---------------------------------------------------------------------------
// Writing.

bool Sala::Sube(const std::string& nombre, const std::string& texto) { return ftp_.Sube(nombre, texto + "\r\n"); }

bool Sala::FTPEscribeFichero(std::int16_t n) {
  OperacionSala op(*this);
  if (n == FicAmgAdm) return false;
  // Meanwhile the tables in memory hold a change the server may not take.
  struct Escribiendo {
    int& n;
    const bool mesas;
    ~Escribiendo() {
      if (mesas) --n;
    }
  } escribiendo{escribiendoMesas_, n == FicMss};
  if (escribiendo.mesas) ++escribiendoMesas_;
  const auto nombre = NombreFichero(n);
  if (!nombre) return false;
  const std::string texto = ComponeFichero(n);
  if (!texto.empty()) {
    bool correcto = Sube(*nombre, texto);
    long error = ftp_.Error();
    std::string respuesta = ftp_.Respuesta();
    ActualizaIconoConex(correcto);
    if (!correcto && error == ErrorConexionReiniciada) {
      if (FTPConectarFTP()) {
        correcto = Sube(*nombre, texto);
        error = ftp_.Error();
        respuesta = ftp_.Respuesta();
        ActualizaIconoConex(correcto);
        if (!correcto) MensaErrConexion("FEF1", error, respuesta);
      } else {
        error = ftp_.Error();
        ActualizaIconoConex(false);
      }
    } else if (!correcto) {
      MensaErrConexion("FEF3", error, respuesta);
    }
    if (correcto && n >= FicMss && n <= FicCha && Lectura[std::size_t(n)] != EstadoLectura::Correcta &&
        Lectura[std::size_t(n)] != EstadoLectura::Fallida) {
      const std::string registros = " (" + std::to_string(texto.size() / std::size_t(LonReg[n])) + " registros)";
      AnotaIncidencia(Lectura[std::size_t(n)] == EstadoLectura::Ausente
                          ? *nombre + " no estaba en el servidor: creado con la copia de este programa" + registros
                          : *nombre + " del servidor estaba dañado: sustituido por la copia de este programa" +
                                registros);
      Lectura[std::size_t(n)] = EstadoLectura::Correcta;
    }
    if (correcto)
      AnotaTraza(SelloTraza() + "ESCB" + *nombre + ":" + (n == FicCnt ? std::string() : texto) + "\r\n\r\n");
    else
      AnotaTraza(SelloTraza() + "ESCM" + *nombre + "ER" + std::to_string(error) + ":\r\n\r\n");
    return correcto;
  }
  if (n == FicAmg) {
    // Marks all back to normal: no friends file at all.
    return ftp_.Borra(*nombre);
  }
  std::size_t registros = 0;
  switch (n) {
    case FicMss: registros = TabMss.size() - 1; break;
    case FicUsr: registros = TabUsr.size() - 1; break;
    case FicCha: registros = TabCha.size() - 1; break;
    case FicCnt: registros = TabCnt.size() - 1; break;
    case FicLog: registros = TabLog.size() - 1; break;
    default: break;
  }
  AnotaTraza(SelloTraza() + "ESCV" + *nombre + "TR" + FormateaNumero(double(registros), "###0") + ":\r\n\r\n");
  ActualizaIconoConex(false);
  Informa("Error de datos FEF",
          "Se ha producido un error en  la escritura de datos que le impide actualizar correctamente "
          "la información de  la  Sala de mesas.  Sería aconsejable  que  saliera  de  la  sala para "
          "intentar la conexión en otro momento.",
          5);
  return false;
}

namespace {

// A new change stamp "yymmddhhmmss" that sorts after the one read: a stamp is
// to the second, and a second change within the same second (or from a client
// whose server time lags) would otherwise look old to whoever read the first.
std::string SelloPosterior(const std::string& anterior, const std::string& nuevo) {
  if (nuevo > anterior || anterior.size() != 12 ||
      !std::all_of(anterior.begin(), anterior.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return nuevo;
  auto par = [&](std::size_t i) { return (anterior[i] - '0') * 10 + (anterior[i + 1] - '0'); };
  const FechaHora f{2000 + par(0), par(2), par(4), par(6), par(8), par(10), 0};
  if (!EsFechaHoraValida(f)) return nuevo;
  return sala::SelloOrdenable(sala::FechaDeSegundos(sala::SegundosDe(f) + 1));
}

}  // namespace

bool Sala::AnunciaCambio(std::int16_t n) {
  FTPLeeFic(FicLog);
  const std::string ahora = sala::SelloOrdenable(FHServidor());
  bool escrito = false;
  switch (Lectura[FicLog]) {
    case EstadoLectura::Correcta:
      if (TabLog.size() < 4) TabLog.resize(4, "000000000000");
      TabLog[std::size_t(n)] = SelloPosterior(TabLog[std::size_t(n)], ahora);
      escrito = FTPEscribeFichero(FicLog);
      break;
    case EstadoLectura::Defectuosa:
    case EstadoLectura::Ausente:
      // Stamps damaged or gone: all three new, so that every client reads
      // each file once and the room is whole again.
      TabLog.assign({std::string(), ahora, ahora, ahora});
      escrito = FTPEscribeFichero(FicLog);
      if (escrito) AnotaIncidencia("ERLog dañado o ausente en el servidor: escrito de nuevo");
      break;
    case EstadoLectura::Fallida:
      // What the server holds is unknown: the stamps held from before
      // could set back a newer one that other clients hold as read.
      break;
  }
  if (escrito && std::size_t(n) < TabLog.size()) {
    sellosPropios_[std::size_t(n)] = TabLog[std::size_t(n)];
    sellosVistos_[std::size_t(n)] = 0;
  }
  return escrito;
}

bool Sala::FTPEscFic(std::int16_t n) {
  OperacionSala op(*this);
  const bool subido = FTPEscribeFichero(n);
  const bool eliminada = n == FicMss && MesaEliminada;
  if (n < 1 || n > 3) return subido;
  // The change is announced only once it is on the server.
  if (subido) {
    sellosReescritos_[std::size_t(n)] = 0;
    AnunciaCambio(n);
  }
  // My own write is no read: another client may have written the file in the
  // same moment, so it is read again at the next tick.
  SelloLeido[std::size_t(n)].clear();
  if (eliminada) {
    SelloLeido[1] = "0";
    SelloLeido[3] = "0";
  }
  return subido;
}

void Sala::CompruebaSellosPropios() {
  if (Lectura[FicLog] != EstadoLectura::Correcta) return;
  OperacionSala op(*this);
  for (std::int16_t n = FicMss; n <= FicCha; ++n) {
    const std::size_t i = std::size_t(n);
    std::string& propio = sellosPropios_[i];
    if (propio.empty()) continue;
    const std::string leido = i < TabLog.size() ? TabLog[i] : std::string();
    // Mine, or a later one: the others read the file. A tick just after my
    // write can come before the write of another program that read ERLog
    // before mine: only a second tick's read is past it.
    if (leido >= propio) {
      if (++sellosVistos_[i] >= 2) propio.clear();
      continue;
    }
    if (sellosReescritos_[i] >= EscriturasPorCambio) {
      propio.clear();
      continue;
    }
    ++sellosReescritos_[i];
    const auto nombre = NombreFichero(n);
    AnotaIncidencia("Sello de " + nombre.value_or("?") +
                    " en ERLog devuelto atrás por otro programa: escrito de nuevo");
    AnunciaCambio(n);
    // The write just made is what the others will read: read it too.
    SelloLeido[i].clear();
  }
}

void Sala::AnotaCambio(CambioPropio cambio) {
  if (!cambio.Clase.empty())
    std::erase_if(cambios_,
                  [&](const CambioPropio& c) { return c.NroFic == cambio.NroFic && c.Clase == cambio.Clase; });
  cambios_.push_back(std::move(cambio));
}

bool Sala::CambioEnEspera(std::int16_t n, const std::string& Clase) const {
  return std::any_of(cambios_.begin(), cambios_.end(),
                     [&](const CambioPropio& c) { return c.NroFic == n && (Clase.empty() || c.Clase == Clase); });
}

void Sala::OlvidaCambios(const std::string& Clase) {
  SueltaCambios([&](const CambioPropio& c) { return Clase.empty() || c.Clase == Clase; });
}

void Sala::SueltaCambios(const std::function<bool(const CambioPropio&)>& suelta) {
  std::vector<CambioPropio> idos;
  for (auto it = cambios_.begin(); it != cambios_.end();) {
    if (suelta(*it)) {
      idos.push_back(std::move(*it));
      it = cambios_.erase(it);
    } else {
      ++it;
    }
  }
  for (CambioPropio& c : idos)
    if (c.Guarda) c.Guarda();
}

bool Sala::CambioVistoUnaVez(std::int16_t n) const {
  return std::any_of(cambios_.begin(), cambios_.end(),
                     [&](const CambioPropio& c) { return c.NroFic == n && c.Vistas > 0; });
}

int Sala::ConfirmaCambios(std::int16_t n, bool LecturaTrasEspera) {
  if (n < 1 || std::size_t(n) >= Lectura.size()) return 0;
  if (Lectura[std::size_t(n)] != EstadoLectura::Correcta) {
    // No tick looks for them again until the file's stamp moves.
    for (CambioPropio& cm : cambios_)
      if (cm.NroFic == n) cm.Vistas = 0;
    return 0;
  }
  OperacionSala op(*this);
  // Taken out while they are looked at: a check or a report may show a box.
  std::vector<CambioPropio> mios, deNuevo, perdidos, siguen;
  for (auto it = cambios_.begin(); it != cambios_.end();) {
    if (it->NroFic == n) {
      mios.push_back(std::move(*it));
      it = cambios_.erase(it);
    } else {
      ++it;
    }
  }
  int rehusados = 0;
  for (CambioPropio& cm : mios) {
    if (cm.Presente && cm.Presente()) {
      // A read made after the wait is past any write that raced with mine.
      if (!LecturaTrasEspera && ++cm.Vistas < 2) siguen.push_back(std::move(cm));
      continue;
    }
    if (cm.Escrituras >= EscriturasPorCambio) {
      perdidos.push_back(std::move(cm));
      continue;
    }
    if (!cm.Reaplica || !cm.Reaplica()) {
      ++rehusados;
      continue;
    }
    ++cm.Escrituras;
    cm.Vistas = 0;
    deNuevo.push_back(std::move(cm));
  }
  for (CambioPropio& cm : siguen) cambios_.push_back(std::move(cm));
  if (!deNuevo.empty()) {
    AnotaIncidencia(NombreFichero(n).value_or("?") + ": " + std::to_string(deNuevo.size()) +
                    " cambio(s) de este programa sustituido(s) por otra escritura del mismo momento: aplicado(s) "
                    "de nuevo");
    for (CambioPropio& cm : deNuevo) cambios_.push_back(std::move(cm));
    FTPEscFic(n);
  }
  // Lost together, told together: a notice each would be a row of boxes.
  std::vector<ParteCambio> partes;
  std::function<void(const std::vector<ParteCambio>&)> informaJuntos;
  for (CambioPropio& cm : perdidos) {
    if (cm.EscrituraFallida) {
      AnotaIncidencia(NombreFichero(n).value_or("?") + ": un cambio de este programa que no pudo escribirse no consta");
      continue;
    }
    AnotaIncidencia(NombreFichero(n).value_or("?") + ": un cambio de este programa no se mantiene tras " +
                    std::to_string(EscriturasPorCambio) + " escrituras");
    if (cm.InformaJuntos) {
      if (!informaJuntos) informaJuntos = cm.InformaJuntos;
      partes.insert(partes.end(), cm.Partes.begin(), cm.Partes.end());
    } else if (cm.Informa) {
      cm.Informa();
    }
  }
  if (informaJuntos) informaJuntos(partes);
  return rehusados + int(perdidos.size());
}

bool Sala::ConfirmaTrasEspera(const std::vector<std::int16_t>& ficheros, const std::function<bool()>& sigue) {
  OperacionSala op(*this);
  auto deEstos = [&](const CambioPropio& c) {
    return std::find(ficheros.begin(), ficheros.end(), c.NroFic) != ficheros.end();
  };
  int noMantenidos = 0;
  // Each round writes at most once more; a round whose read failed counts too.
  for (int ronda = 0; ronda <= EscriturasPorCambio && std::any_of(cambios_.begin(), cambios_.end(), deEstos);
       ++ronda) {
    // No read of this operation would wait for a web server that has let one
    // run out its time: nothing could be confirmed.
    if (WebSalaSinRespuesta()) break;
    if (EsperaConfirmacion) {
      sigueEspera_ = &sigue;
      EsperaConfirmacion(EsperaConfirmacionMs);
      sigueEspera_ = nullptr;
    }
    if (sigue && !sigue()) break;
    for (const std::int16_t n : ficheros) {
      if (!CambioEnEspera(n)) continue;
      if (FTPLeeFic(n)) noMantenidos += ConfirmaCambios(n, true);
      if (sigue && !sigue()) break;
    }
    if (sigue && !sigue()) break;
  }
  // No read will come after this one to confirm what is left.
  const bool quedan = std::any_of(cambios_.begin(), cambios_.end(), deEstos);
  SueltaCambios(deEstos);
  return !quedan && noMantenidos == 0;
}

bool Sala::LeeParaCambiar(std::int16_t n) {
  const bool leido = FTPLeeFic(n);
  return leido || (n >= FicMss && n <= FicCha && Lectura[std::size_t(n)] != EstadoLectura::Fallida);
}

bool Sala::CompruebaAntesDeModificar(std::int16_t n) {
  OperacionSala op(*this);
  // Always read afresh: two computers writing ERLog at once can lose a stamp,
  // and a change must be made on top of what the server holds.
  const bool logLeido = FTPLeeFic(FicLog);
  if (!LeeParaCambiar(n)) return false;
  // A change of mine still waiting is confirmed only by a read at a tick.
  if (logLeido && n >= 1 && n <= 3 && std::size_t(n) < TabLog.size() && !CambioEnEspera(n))
    SelloLeido[std::size_t(n)] = TabLog[std::size_t(n)];
  return true;
}

void Sala::CambiaConexion(std::int16_t NuevoEstado) {
  if (ModoAcceso != 1) return;
  OperacionSala op(*this);
  const std::string yo = c.ajustes.UsuarioSala;
  // My record is added back when it is missing.
  auto pon = [this, yo, NuevoEstado, nivel = NivelUsuarioSala] {
    const int k = RegistroDeUsuario(yo, nivel);
    TabUsr[std::size_t(k)].Conectado = NuevoEstado;
    return true;
  };
  // Kept whether or not this write is made: it replaces the flag of an
  // earlier entry or exit still waiting, and the next read that lacks it
  // makes it.
  CambioPropio cambio;
  cambio.NroFic = FicUsr;
  cambio.Clase = "conexion";
  cambio.Presente = [this, yo, NuevoEstado] {
    const int k = BuscaUsuEnUsr(yo);
    return k > 0 && TabUsr[std::size_t(k)].Conectado == NuevoEstado;
  };
  cambio.Reaplica = pon;
  cambio.Informa = [this, NuevoEstado] {
    Informa("Conexión no registrada",
            std::string("Su ") + (NuevoEstado == 1 ? "entrada en" : "salida de") +
                " la Sala de mesas no ha quedado registrada en la lista de usuarios del servidor de "
                "datos, porque otros usuarios la han modificado en el mismo momento.",
            3);
  };
  cambio.Escrituras = 0;
  if (CompruebaAntesDeModificar(FicUsr)) {
    pon();
    if (FTPEscFic(FicUsr)) cambio.Escrituras = 1;
  }
  // Not written: the next tick reads the file again.
  if (cambio.Escrituras == 0) SelloLeido[FicUsr] = "0";
  AnotaCambio(std::move(cambio));
  if (Ventana) Ventana->RellenaTabUsrSel();
}

// ---------------------------------------------------------------------------
// Lookups by name.

int Sala::BuscaUsuEnUsr(const std::string& NomUsuW) const {
  const std::string buscado = sala::Recorta(NomUsuW);
  for (std::size_t k = 1; k < TabUsr.size(); ++k)
    if (sala::Recorta(TabUsr[k].NombreUsuario) == buscado) return int(k);
  return 0;
}

int Sala::RegistroDeUsuario(const std::string& nombre, std::int16_t nivel) {
  if (const int k = BuscaUsuEnUsr(nombre); k > 0) return k;
  RegUsuarioSala u;
  u.NombreUsuario = sala::Campo(nombre, 9);
  u.NivelUsuario = nivel >= 1 && nivel <= 3 ? nivel : std::int16_t(1);
  u.Conectado = 0;
  TabUsr.push_back(u);
  return int(TabUsr.size() - 1);
}

int Sala::BuscaUsuEnCnt(const std::string& NomUsuW) const {
  const std::string buscado = sala::Recorta(NomUsuW);
  for (std::size_t k = 1; k < TabCnt.size(); ++k)
    if (sala::Recorta(TabCnt[k].UsuarioCifrado) == buscado) return int(k);
  return 0;
}

namespace {

std::int16_t MarcaEn(const std::vector<RegMarcaAmigo>& tabla, const std::string& NomUsuW) {
  const std::string buscado = sala::Recorta(NomUsuW);
  for (std::size_t k = 1; k < tabla.size(); ++k)
    if (sala::Recorta(tabla[k].UsuarioMarcado) == buscado) return tabla[k].MarcaAmigo;
  return 2;
}

}  // namespace

std::int16_t Sala::BuscaEstadoEnAmg(const std::string& NomUsuW) const { return MarcaEn(TabAmg, NomUsuW); }
std::int16_t Sala::BuscaEstadoEnAmgAdm(const std::string& NomUsuW) const { return MarcaEn(TabAmgAdm, NomUsuW); }

}  // namespace tarvelo
