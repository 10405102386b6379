// The room's refresh tick: the change stamps read every tick, each of the
// tables, users and chat files read again only when its stamp has moved, and,
// when the table where I sit has just become complete and a second read a
// confirming wait later shows it the same, its hand-over to the network game
// (my connection flag written and confirmed, the hand-over block filled, the
// room window closed with the server session and the transfer log still
// open). What the person does during the waits of a hand-over acts between
// them, not after the window has closed: a chat line he entered goes out
// first. A press that could undo the hand-over (cancelling my table, leaving
// my seat or the room) waits for the tick's decision instead: once the table
// is handed over the other computers may have been handed it too, and the
// press is dropped; otherwise it acts after the tick. Also the timer's side:
// a tick that falls while another room operation is under way runs once that
// operation has ended, so a hand-over never closes the window in the middle
// of one (unless a server ran out its time limit in it: then the next tick
// runs). The room's questions are asked outside any operation: a tick may
// hand my table over under one, which the window's closing closes as
// "Cancelar", and its caller then finds the window closed. While a table of
// mine may fill or be handed over, a one-button box inside an operation,
// which would hold the tick, is said on the status panel instead.
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/traga_entrada.h"

#include <QTimer>

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace tarvelo {

namespace {

// Whole minutes allowed between a complete table's last change and its hand-over.
constexpr long long MinutosEntrega = 2;

// Four decimal numbers 0..255 joined by dots, without leading zeros (which
// some readers take for octal) or anything else.
std::optional<std::array<unsigned, 4>> LeeIPv4(const std::string& t) {
  std::array<unsigned, 4> partes{};
  std::size_t i = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0) {
      if (i >= t.size() || t[i] != '.') return std::nullopt;
      ++i;
    }
    const std::size_t inicio = i;
    unsigned valor = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - inicio < 3) valor = valor * 10 + unsigned(t[i++] - '0');
    const std::size_t cifras = i - inicio;
    if (cifras == 0 || valor > 255 || (cifras > 1 && t[inicio] == '0')) return std::nullopt;
    partes[k] = valor;
  }
  if (i != t.size()) return std::nullopt;
  return partes;
}

// Why an IPv4 address may not be connected to ("" when it may).
std::string RechazoIPv4(const std::array<unsigned, 4>& a) {
  if (a == std::array<unsigned, 4>{0, 0, 0, 0}) return "dirección sin especificar";
  if (a[0] >= 224 && a[0] <= 239) return "dirección de multidifusión";
  if (a == std::array<unsigned, 4>{255, 255, 255, 255}) return "dirección de difusión";
  return {};
}

// A text from a room file as it may go into the log: one line, control
// characters shown as "?".
std::string ParaRegistro(std::string t) {
  for (char& ch : t)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  return t;
}

}  // namespace

bool DireccionConectable(const std::string& direccion, bool soloIPv4, std::string& motivo) {
  motivo.clear();
  if (direccion.empty()) {
    motivo = "dirección vacía";
    return false;
  }
  if (const auto v4 = LeeIPv4(direccion)) {
    motivo = RechazoIPv4(*v4);
    return motivo.empty();
  }
  if (soloIPv4) {
    motivo = "no es una dirección IPv4";
    return false;
  }
  // No scope: it names an interface of the administrator's computer, not of this one.
  if (direccion.find('%') != std::string::npos) {
    motivo = "dirección IPv6 con ámbito";
    return false;
  }
  unsigned char b[16];
  if (direccion.find(':') == std::string::npos || inet_pton(AF_INET6, direccion.c_str(), b) != 1) {
    motivo = "no es una dirección IP";
    return false;
  }
  static constexpr unsigned char ceros[16] = {};
  static constexpr unsigned char mapeada[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::memcmp(b, ceros, 16) == 0) {
    motivo = "dirección sin especificar";
  } else if (b[0] == 0xff) {
    motivo = "dirección de multidifusión";
  } else if (std::memcmp(b, mapeada, 12) == 0) {
    motivo = RechazoIPv4({b[12], b[13], b[14], b[15]});
  }
  return motivo.empty();
}

bool MesaRecienCambiada(const std::string& SelloMesa, const FechaHora& ahora) {
  const auto sello = sala::LeeSelloDiaPrimero(Utf8ACp1252(SelloMesa), ahora.Anio);
  // No date: its age cannot be known, and a complete table nobody expires
  // would otherwise be handed over at every entry.
  if (!sello) return false;
  return sala::MinutosEntre(*sello, ahora) <= MinutosEntrega;
}

int SegundosTrasDecidir(int esperaMs) {
  return (Sala::EscriturasPorCambio + 1) * ((std::max(esperaMs, 0) + 999) / 1000 + 1);
}

long long SegundosParaConectar(const std::string& SelloMesa, const FechaHora& ahora, int segRefresco,
                               int segEntrega) {
  const long long tras = (MinutosEntrega + 1) * 60 + std::max(segRefresco, 0) + std::max(segEntrega, 0);
  FechaHora instante = ahora;
  instante.Segundo = 0;
  instante.Milisegundo = 0;
  const long long minutoActual = sala::SegundosDe(instante);
  long long minutoSello = minutoActual;
  if (const auto sello = sala::LeeSelloDiaPrimero(Utf8ACp1252(SelloMesa), ahora.Anio)) {
    FechaHora f = *sello;
    f.Segundo = 0;
    f.Milisegundo = 0;
    minutoSello = std::min(sala::SegundosDe(f), minutoActual);
  }
  return std::max(0LL, minutoSello + tras - sala::SegundosDe(ahora));
}

// ---------------------------------------------------------------------------
// The timer.

void Conectar::PulsoReloj() {
  // The tick's own boxes: it is running already.
  if (enTick_) return;
  if (s_.OperacionEnCurso()) {
    tickAplazado_ = true;
    return;
  }
  TickConectar();
}

void Conectar::OperacionesAcabadas(bool sinRespuesta) {
  // A server that has just run out its limit would make the tick wait out
  // another at once: the timer's next tick asks it again.
  if (sinRespuesta) tickAplazado_ = false;
  // Run from the end of that operation's handler, never inside it.
  if (tickAplazado_) QTimer::singleShot(0, this, [this] { TickTrasOperacion(); });
}

void Conectar::TickTrasOperacion() {
  // Another operation began meanwhile: its end brings the tick back here.
  if (!tickAplazado_ || s_.OperacionEnCurso()) return;
  tickAplazado_ = false;
  if (cerrada_ || !Tim_Conectar->isActive()) return;
  TickConectar();
}

// ---------------------------------------------------------------------------
// One tick.

void Conectar::TickConectar() {
  if (cerrada_) return;
  if (Terminando()) return Cierra();
  // This tick stands for any that waited for another operation to end.
  tickAplazado_ = false;
  inicioTick_ = c_.reloj->Milisegundos();
  OperacionSala op(s_);
  struct Marca {
    bool& b;
    explicit Marca(bool& v) : b(v) { b = true; }
    ~Marca() { b = false; }
  } enTick(enTick_), delReloj(s_.LecturasDelReloj);
  // A notice said before this tick may tell of a hand-over to come (or of
  // what happened meanwhile): it may go, once read, when this tick ends
  // without one.
  struct FinAviso {
    Conectar& w;
    const unsigned antes;
    ~FinAviso() {
      if (w.cerrada_) return;
      for (AvisoPanel& a : w.avisos_)
        if (a.numero <= antes) a.trasTick = true;
      w.QuitaAvisosLeidos();
    }
  } finAviso{*this, avisosDichos_};
  // After every read (its error box may have waited for the user).
  auto sigue = [this] {
    if (Terminando()) Cierra();
    return !cerrada_;
  };
  // A press that could undo a hand-over of this tick waits for its decision.
  EntradaRetenida& retenida = s_.TeclasRetenidas();
  entregaDecidida_ = false;
  retenida.Aparta([this](const QWidget* w) {
    if (w == Pic_BotSalir) return true;
    for (int n : {77, 78, 79, 81})
      if (const auto i = Pic_Pulsador.find(n); i != Pic_Pulsador.end() && w == i->second) return true;
    return false;
  });
  struct Suelta {
    EntradaRetenida& r;
    const bool& entregada;
    ~Suelta() { r.SueltaApartadas(entregada); }
  } suelta{retenida, entregaDecidida_};

  // 1. The stamps, read again after a failed transfer, up to 4 reads; a
  // damaged or missing stamps file comes back the same, and a server that let
  // a read run out its time is not waited for again in this tick.
  bool sellos = false;
  for (int lecturas = 0; lecturas < 4; ++lecturas) {
    sellos = s_.FTPLeeFic(FicLog);
    if (!sigue()) return;
    if (sellos || s_.Lectura[FicLog] != EstadoLectura::Fallida || s_.WebSalaSinRespuesta()) break;
  }
  // A stamp of mine set back by another program's write is written again.
  if (sellos) {
    s_.CompruebaSellosPropios();
    if (!sigue()) return;
  }

  // 2. Each file whose stamp moved since this window last read it (a stamp not
  // known at all counts as moved), and what is drawn from it. Any other stamp
  // is a move, earlier ones too: a stamp far ahead, once read, would
  // otherwise hide every real change after it. A file whose read failed is
  // read again when its stamp moves. While the stamps cannot be read, every
  // file is read once a tick, a single transfer each, so that no change goes
  // unseen until a write puts the stamps right.
  for (std::int16_t n = FicMss; n <= FicCha; ++n) {
    const std::size_t i = std::size_t(n);
    const std::string sello = i < s_.TabLog.size() ? s_.TabLog[i] : std::string();
    // A change of mine that one tick has seen is looked for at the next one.
    if (sellos && !sello.empty() && sello == s_.SelloLeido[i] && !s_.CambioVistoUnaVez(n)) continue;
    const bool leido = s_.FTPLeeFic(n, sellos ? 3 : 1);
    if (!sigue()) return;
    // This read comes after any write that could have raced with mine: a
    // change of mine it lacks is made again on top of it.
    if (leido) {
      s_.ConfirmaCambios(n);
      if (!sigue()) return;
    }
    if (n == FicMss) {
      ListaMesas();
      ListaGraf();
      ListaEstado();
    } else if (n == FicUsr) {
      ListaUsuarios();
    } else {
      ActualizaChat();
      DevuelveLineasGuardadas(leido);
    }
    if (!sigue()) return;
    if (sellos) s_.SelloLeido[i] = sello;
  }
  // 3-5. My table, complete, and changed at most 2 minutes ago; one with no
  // address to connect to goes nowhere: no wait for it.
  std::string vista;
  if (DestinoDeMiMesa(nullptr, &vista, true) != DestinoMesa::PorEntregar) return;
  // What the person did during the reads acts before the confirming wait.
  if (!AtiendeLoRetenido(vista)) return;
  if (!MesaCompletaConfirmada(vista)) return;
  EntregaMesaCompleta(vista);
}

bool Conectar::MesaPorEntregar(const RegMesa& m) const {
  return m.EstadoMesa == 1 && MesaRecienCambiada(m.SelloMesa, s_.FHServidor());
}

DestinoMesa Conectar::DestinoDeMiMesa(int* mesa, std::string* vista, bool anota) {
  return DestinoEn(s_.TabMss, mesa, vista, anota);
}

DestinoMesa Conectar::DestinoEn(const std::vector<RegMesa>& tablas, int* mesa, std::string* vista, bool anota) {
  const Ocupacion o = s_.OcupacionEn(tablas, UsuarioPropio());
  if (o.Mesa < 1 || std::size_t(o.Mesa) >= tablas.size()) return DestinoMesa::Ninguno;
  const RegMesa& m = tablas[std::size_t(o.Mesa)];
  const bool completa = m.EstadoMesa == 1;
  if (completa && !MesaPorEntregar(m)) return DestinoMesa::Ninguno;
  std::string ip;
  if (!DireccionDeEntrega(m, o.Puesto == 4 ? 1 : 2, ip, anota && completa)) return DestinoMesa::Ninguno;
  if (!completa) return DestinoMesa::PorCompletar;
  if (mesa) *mesa = o.Mesa;
  if (vista) *vista = s_.RegistroMesa(m);
  return DestinoMesa::PorEntregar;
}

bool Conectar::InformaSinCaja(const std::string& titulo, const std::string& texto) {
  // Outside an operation a box holds no tick (and the hand-over closes it);
  // one closed window has nothing to say it on; leaving, nothing of mine is
  // handed over any more.
  if (cerrada_ || !dispuesta_ || !s_.OperacionEnCurso() || dejandoSala_) return false;
  // While the tables file is written, the server holds them as last read
  // until the write has worked: a seat left or a table cancelled whose write
  // fails is still mine there, and may fill.
  const auto& tablas = s_.EscribiendoMesas() ? s_.TablasLeidas() : s_.TabMss;
  if (!entregaDecidida_ && DestinoEn(tablas) == DestinoMesa::Ninguno) return false;
  s_.AnotaIncidencia(titulo + ": " + sala::UnaLinea(texto));
  AvisaEnEstado(titulo, texto);
  return true;
}

bool Conectar::EntregaLoRetenido() {
  EntradaRetenida& retenida = s_.TeclasRetenidas();
  if (retenida.HayRetenida()) {
    // Handed over between the hand-over's waits rather than after the window
    // has closed, where a line he entered would be lost. It acts as it would
    // after the tick: a press's reads get their own boxes.
    const bool delReloj = s_.LecturasDelReloj;
    s_.LecturasDelReloj = false;
    retenida.EntregaAhora();
    s_.LecturasDelReloj = delReloj;
  }
  if (Terminando()) Cierra();
  return !cerrada_;
}

bool Conectar::AtiendeLoRetenido(const std::string& vista) {
  if (!s_.TeclasRetenidas().HayRetenida()) return true;
  // Input still held (behind a box) waits for the end of the tick, and the
  // table for the next one.
  if (!EntregaLoRetenido() || s_.TeclasRetenidas().HayRetenida()) return false;
  std::string ahora;
  return DestinoDeMiMesa(nullptr, &ahora) == DestinoMesa::PorEntregar && ahora == vista;
}

bool Conectar::MesaCompletaConfirmada(const std::string& vista) {
  // Another program's write made from a read taken before the last change of
  // my table can land seconds after it and undo it: handed over on one read,
  // the table could be complete for this computer alone, its game never to
  // start. It goes only when a read a confirming wait later (longer than a
  // program takes from its read to its write) shows the very same record.
  // The window lives meanwhile, the person's input kept out; ticks are held
  // back (this one is running) and no press of this window acts.
  confirmando_ = true;
  if (s_.EsperaConfirmacion) s_.EsperaConfirmacion(s_.EsperaConfirmacionMs);
  confirmando_ = false;
  auto sigue = [this] {
    if (Terminando()) Cierra();
    return !cerrada_;
  };
  if (!sigue() || !AtiendeLoRetenido(vista)) return false;
  auto miMesa = [this] {
    const int t = s_.MesaQueOcupa(UsuarioPropio());
    return t >= 1 && std::size_t(t) < s_.TabMss.size() ? s_.RegistroMesa(s_.TabMss[std::size_t(t)]) : std::string();
  };
  const bool leido = s_.FTPLeeFic(FicMss);
  if (!sigue()) return false;
  const bool igual = leido && miMesa() == vista;
  if (leido) {
    s_.ConfirmaCambios(FicMss);
    if (!sigue()) return false;
  }
  // Still that table after my own changes, and still recent.
  if (igual && miMesa() == vista && MesaPorEntregar(s_.TabMss[std::size_t(s_.MesaQueOcupa(UsuarioPropio()))]))
    return true;
  if (leido && !igual)
    s_.AnotaIncidencia("Mesa completa no entregada: la lectura de confirmación la muestra cambiada");
  ListaMesas();
  ListaGraf();
  ListaEstado();
  sigue();
  return false;
}

bool Conectar::DireccionDeEntrega(const RegMesa& m, std::int16_t rol, std::string& ip, bool anota) {
  // A client connects to the administrator's local address when both reach
  // the server from the same public one, else to his public address; only an
  // address literal fit to connect to is used.
  ip.assign(39, ' ');
  if (rol != 2) return true;
  const bool local = sala::Recorta(m.IPPublicaAdmin) == sala::Recorta(s_.IPPublica);
  const std::string direccion = sala::Recorta(local ? m.IPLocalAdmin : m.IPPublicaAdmin);
  std::string motivo;
  if (!DireccionConectable(Utf8ACp1252(direccion), local, motivo)) {
    if (anota)
      s_.AnotaIncidencia("Mesa de " + ParaRegistro(sala::Recorta(m.UsuarioPuesto[4])) +
                         " no entregada al juego en red: " + (local ? "la dirección local" : "la dirección pública") +
                         " del administrador \"" + ParaRegistro(direccion) + "\" no sirve (" + motivo + ")");
    return false;
  }
  ip = sala::Campo(direccion, 39);
  return true;
}

void Conectar::EntregaMesaCompleta(const std::string& vista) {
  auto& f = c_.flujo;
  // 6. My seat and my role, at the table the confirming read showed.
  const int t = s_.MesaQueOcupa(UsuarioPropio());
  if (t < 1 || std::size_t(t) >= s_.TabMss.size() || s_.RegistroMesa(s_.TabMss[std::size_t(t)]) != vista) return;
  const RegMesa m = s_.TabMss[std::size_t(t)];
  const std::int16_t puesto = std::int16_t(s_.PuestoOcupado);
  const std::int16_t rol = puesto == 4 ? 1 : 2;

  // 8. The address, before anything is written, so that a refused table
  // leaves the block as it was.
  std::string ip;
  if (!DireccionDeEntrega(m, rol, ip)) return;

  // Decided: the other computers of the table may be handed it from now on,
  // so nothing done during the waits below undoes it; a press that could
  // have is dropped. What he typed still goes out between them.
  entregaDecidida_ = true;
  if (!EntregaLoRetenido()) return;
  // 9. Out of the room. The window closes with the hand-over and no tick of
  // it will read the users file again: the change is confirmed by a read a
  // confirming wait after it, and made again if another program's write of
  // the same moment undid it.
  s_.CambiaConexion(0);
  if (!EntregaLoRetenido()) return;
  ConfirmaTrasEspera({FicUsr});
  if (!EntregaLoRetenido()) return;

  f.PuestoRed = puesto;
  f.RolRed = rol;
  // 7. The seats as the table has them.
  auto& d = f.DatosMesaRed;
  for (std::size_t i = 1; i <= 4; ++i) {
    d.NombreEnMesa[i] = sala::Campo(m.UsuarioPuesto[i], 9);
    d.TipoJug[i] = m.ClasePuesto[i];
    d.NivelJug[i] = m.NivelPuesto[i];
  }
  d.IPServidor = ip;
  // 10-12. The game it continues, the request for the table window, and the
  // window closed: the session and the transfer log stay open (the network
  // game removes the table later) and the rules of the table stay in force.
  f.ContinuarAplazada = m.Reanudar == 1;
  // A client tries to connect while its administrator may still take the
  // table and confirm its own connection flag.
  const long long segundos = SegundosParaConectar(m.SelloMesa, s_.FHServidor(), s_.ConfigSala.SegRefresco,
                                                  SegundosTrasDecidir(s_.EsperaConfirmacionMs));
  f.PlazoConexionRed = std::max<std::uint64_t>(1, c_.reloj->Milisegundos() + std::uint64_t(segundos) * 1000);
  // Never handed over again by this program, whatever write puts it back.
  s_.RetiraMesa(vista);
  f.JuegoRedPendiente = true;
  Cierra();
}

}  // namespace tarvelo
