// The room's table actions, pressed on push buttons 76 to 81 and 85: setting
// up a new table, creating it, cancelling my table, taking or leaving a seat
// of the table shown, and sending a chat line. Each change to the tables file
// is made on top of the file as the server holds it now, and none is made
// when that read failed.
//
// A seat press decides again on the table read afresh: a seat is taken only
// under the rule the panel offers "Sentarse" by, and left only while it is
// still mine, so a panel drawn before someone else's change never takes a
// seat I may not have nor clears another user's. Leaving a seat of a complete
// table opens it again, as leaving the room does. A chat line that could not
// be sent stays in its box, unless keys typed during the send would join it
// there (it is then kept, as a lost line is); one sent makes room there for a
// line kept (after any line typed during the send).
#include "engine/contexto.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/contexto_kit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace tarvelo {

namespace {

// The first table of the last page of the tables list (pages of 4).
int PrimeraDeUltimaPaginaMesas(int numMesas) { return (numMesas - 1) / 4 * 4 + 1; }

}  // namespace

void Conectar::AccionMesa(int Index) {
  switch (Index) {
    case 76: AbreNuevaMesa(); break;
    case 77:
    case 78:
    case 79: SientaOLevanta(Index - 76); break;
    case 80: CreaMesa(); break;
    case 81: AnulaMesa(); break;
    case 85: EnviaChat(); break;
    default: break;
  }
}

void Conectar::RedibujaTrasAccion() {
  if (Terminando() || Cerrada()) return;
  ListaEstado();
  ListaMesas();
  if (Terminando() || Cerrada()) return;
  ListaGraf();
}

// ---------------------------------------------------------------------------
// Button 76: the set-up of a new table.

void Conectar::AbreNuevaMesa() {
  PunteroPantalla(11);
  c_.flujo.MesaEnPreparacion = true;
  ListaMesas();
  if (Terminando() || Cerrada()) return;
  // My marks reach the server first; the flag stays until I leave.
  if (s_.AmigosModificados) s_.FTPEscFic(FicAmg);
  if (Terminando() || Cerrada()) return;

  std::vector<QString> amigos;
  for (std::size_t k = 1; k < s_.TabAmg.size(); ++k) {
    const RegMarcaAmigo& a = s_.TabAmg[k];
    if (a.MarcaAmigo == 1 && !sala::Recorta(a.UsuarioMarcado).empty())
      amigos.push_back(QString::fromStdString(sala::Recorta(a.UsuarioMarcado)));
  }
  const std::vector<std::size_t> orden = OrdenDeListaOrdenada(amigos);
  for (std::size_t i = 1; i <= 3; ++i) {
    TipoPuesto[i] = 1;
    NivelMinPuesto[i] = 1;
    QComboBox& lista = *Cbo_Amigos[i];
    lista.clear();
    lista.addItem(QStringLiteral("Cualquier Amigo"));
    for (std::size_t k : orden) lista.addItem(amigos[k]);
    lista.setCurrentIndex(0);
  }
  s_.ArchivarNormas();
  ListaGraf();
}

// ---------------------------------------------------------------------------
// Button 80: the set-up checked and the table created.

bool Conectar::PreparacionValida() {
  PunteroPantalla(11);
  int personas = 0, vacios = 0;
  for (std::size_t i = 1; i <= 3; ++i) {
    personas += TipoPuesto[i] == 1 || TipoPuesto[i] == 2;
    vacios += TipoPuesto[i] == 4;
  }
  // Refused: the set-up stays on screen (the window too, unless a tick
  // handed my table over under the box).
  auto rehusa = [this](const std::string& titulo, const std::string& texto, int lineas, int tema) {
    c_.kit->MuestraMensaje(titulo, texto, std::int16_t(lineas), 1, std::int16_t(tema));
    return false;
  };
  if (personas == 0)
    return rehusa("Mesa incorrecta",
                  "Está intentando abrir una mesa en la que no hay ningún jugador libre o amigo. Tiene "
                  "que configurar como mínimo un puesto en la mesa que pueda ser ocupado por un jugador.",
                  4, 2193);
  if (c_.partida.ModoJuego == 1 && vacios > 0) {
    const int jugadores = 4 - vacios;
    const char* palabra = jugadores == 1 ? " un " : jugadores == 2 ? " dos" : "tres";
    return rehusa("Modalidad de juego incorrecta",
                  std::string("Tiene seleccionada  la  modalidad de  juego Parejas pero la mesa se ha "
                              "configurado solo con ") +
                      palabra + " jugador" + (jugadores == 1 ? "  " : "es") +
                      ".  Configure  la mesa con cuatro jugadores  o  active la modalidad de juego "
                      "individual.",
                  5, 2198);
  }
  for (std::size_t i = 1; i <= 3; ++i) {
    if (TipoPuesto[i] == 2 && Cbo_Amigos[i]->count() <= 1)
      return rehusa("Selección incorrecta",
                    "En algún puesto de la mesa ha seleccionado el tipo de jugador  Amigo,  pero  en la "
                    "lista de usuarios no hay ninguno que esté marcado como amigo. Seleccione a sus "
                    "amigos en la lista de usuarios o elija el tipo de jugador  Libre en ese puesto de "
                    "la mesa.",
                    6, 2198);
  }
  return !Terminando() && !Cerrada();
}

void Conectar::CreaMesa() {
  PunteroPantalla(11);
  // The set-up stays on screen when the tables cannot be read.
  const bool leida = s_.CompruebaAntesDeModificar(FicMss);
  if (Terminando() || Cerrada() || !leida) return;
  const std::string blancos(9, ' ');
  RegMesa m;
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::int16_t tipo = TipoPuesto[i];
    m.UsuarioPuesto[i] = blancos;
    m.NivelPuesto[i] = std::int16_t(tipo == 3 ? c_.ajustes.NivelRobot[i] * 10 : 0);
    m.ClasePuesto[i] = tipo;
    // "Cualquier Amigo" is kept as "Cualquier": any friend of mine.
    m.ReservadoPuesto[i] = tipo == 2 ? sala::Campo(Cbo_Amigos[i]->currentText().toStdString(), 9) : blancos;
    m.NivelMinimo[i] = tipo == 1 ? NivelMinPuesto[i] : std::int16_t(0);
  }
  m.Observaciones = sala::Campo(Txt_Observa->toPlainText().toStdString(), 25);
  m.Normas = s_.NormasMesa;
  m.Reanudar = 0;
  c_.flujo.MesaEnPreparacion = false;
  PublicaMesaPropia(m);
}

// My new table (seats 1 to 3, remarks, rules and Reanudar filled by the
// caller): my seat, its stamp and my addresses, added last to the tables,
// written, and shown on the list's last page. One table per administrator: a
// table of mine still on the server (an older one back from another write,
// one left by a program that ended while it administered) goes in the same
// write.
void Conectar::PublicaMesaPropia(RegMesa m) {
  const std::string yo = UsuarioPropio();
  m.UsuarioPuesto[4] = yo;
  m.NivelPuesto[4] = s_.NivelUsuarioSala;
  m.ClasePuesto[4] = 0;
  m.ReservadoPuesto[4] = std::string(9, ' ');
  m.NivelMinimo[4] = 0;
  m.EstadoMesa = 0;
  m.SelloMesa = sala::SelloMinutos(s_.FHServidor());
  m.IPPublicaAdmin = s_.IPPublica;
  m.IPLocalAdmin = s_.IPLocal;
  s_.QuitaMesasDe(yo);
  s_.TabMss.push_back(m);
  s_.NumMesas = int(s_.TabMss.size() - 1);
  const bool escrita = s_.FTPEscFic(FicMss);
  if (!escrita) s_.SelloLeido[FicMss] = "0";
  // The next refresh reads the tables again: mine, when it is not there, is
  // added again while I sit at no other table (not after a write that
  // failed), in place of any other of mine; else I am told, the set-up it
  // came from back as it was, to create it again.
  const bool dePreparacion = m.Reanudar == 0;
  const auto noCreada = [this, dePreparacion] {
    if (dePreparacion) c_.flujo.MesaEnPreparacion = true;
    s_.Informa("Mesa no creada",
               "La mesa que acaba de crear no ha quedado registrada en el servidor de datos,  porque "
               "otro usuario ha modificado  la lista de mesas en el mismo momento.  Puede volver a "
               "crearla.",
               4, 2198);
  };
  const auto esLaMia = [this, m](const RegMesa& hallada) { return s_.EsMesaCreada(hallada, m); };
  CambioPropio cambio;
  cambio.NroFic = FicMss;
  cambio.Clase = "mesa";
  cambio.Presente = [this, yo, esLaMia] {
    const std::vector<int> mias = s_.MesasQueAdministra(yo);
    return mias.size() == 1 && esLaMia(s_.TabMss[std::size_t(mias[0])]);
  };
  cambio.Reaplica = [this, yo, m, esLaMia, noCreada] {
    if (!s_.PuestosDe(yo).empty()) {
      noCreada();
      return false;
    }
    // Mine as others have changed it since (their seats kept), or as created.
    s_.QuitaMesasDe(yo, esLaMia);
    if (s_.MesasQueAdministra(yo).empty()) s_.TabMss.push_back(m);
    s_.NumMesas = int(s_.TabMss.size() - 1);
    return true;
  };
  cambio.Informa = noCreada;
  if (!escrita) {
    cambio.Escrituras = Sala::EscriturasPorCambio;
    cambio.EscrituraFallida = true;
  }
  s_.AnotaCambio(std::move(cambio));
  s_.PrimeraMesaUltimaPagina = PrimeraDeUltimaPaginaMesas(s_.NumMesas);
  s_.PrimeraMesaPagina = s_.PrimeraMesaUltimaPagina;
  s_.MesaSeleccionada = s_.NumMesas;
  RedibujaTrasAccion();
}

// ---------------------------------------------------------------------------
// Button 81: my table cancelled.

bool Conectar::PreguntaAnularMesa() {
  c_.flujo.RespuestaMensaje = true;
  c_.kit->MuestraMensaje("Anular una mesa",
                         "Va a cancelar la mesa que administra.  Pulse el botón Aceptar para confirmar la anulación "
                         "de esa mesa. Si pulsa el botón Cancelar,  la mesa continuará activa.",
                         4, 2, 2198);
  return !Terminando() && !Cerrada() && c_.flujo.RespuestaMensaje;
}

void Conectar::AnulaMesa() {
  PunteroPantalla(11);
  // The answer acts on the tables as they are now, not as they were when the
  // question was asked.
  const bool leida = s_.CompruebaAntesDeModificar(FicMss);
  if (Terminando() || Cerrada()) return;
  // A table the tick is to hand over may be held already by the other
  // computers of it (handed over by their ticks): it stays, and mine hands it
  // over once this press is over. Judged on the tables last read when this
  // read failed. Said on the status panel: a box would hold that tick.
  if (DestinoDeMiMesa() == DestinoMesa::PorEntregar) {
    tickAplazado_ = true;
    AvisaEnEstado(AvisoMesaCompleta, "");
    return RedibujaTrasAccion();
  }
  s_.QuitaMesaPropia(leida);
  s_.PrimeraMesaUltimaPagina = PrimeraDeUltimaPaginaMesas(s_.NumMesas);
  s_.PrimeraMesaPagina = 1;
  s_.MesaSeleccionada = s_.MesaSeleccionable(s_.NumMesas > 0 ? 1 : 0);
  RedibujaTrasAccion();
}

// ---------------------------------------------------------------------------
// Buttons 77-79: a seat of the table shown taken or left.

void Conectar::SientaOLevanta(int puesto) {
  PunteroPantalla(11);
  const std::size_t n = std::size_t(puesto);
  const int mostrada = s_.MesaSeleccionada;
  const std::string admin = mostrada >= 1 && mostrada <= s_.NumMesas && std::size_t(mostrada) < s_.TabMss.size()
                                ? s_.TabMss[std::size_t(mostrada)].UsuarioPuesto[4]
                                : std::string();
  if (sala::Recorta(admin).empty() || !s_.CompruebaAntesDeModificar(FicMss) || Terminando() || Cerrada())
    return RedibujaTrasAccion();
  // That administrator's table as it stands now, when he still administers one.
  const int t = s_.MesaQueOcupa(admin);
  if (t < 1 || t > s_.NumMesas || std::size_t(t) >= s_.TabMss.size() || s_.PuestoOcupado != 4)
    return RedibujaTrasAccion();

  const RegMesa antes = s_.TabMss[std::size_t(t)];
  bool cambia = false;
  bool sentado = false;
  if (sala::Recorta(antes.UsuarioPuesto[n]).empty()) {
    cambia = sentado = OcupaPuesto(t, puesto);
    if (Terminando() || Cerrada()) return;
  } else if (EsUsuarioPropio(antes.UsuarioPuesto[n])) {
    s_.DejaPuesto(t, puesto);
    cambia = true;
  }
  if (cambia) {
    const std::string sello = sala::SelloMinutos(s_.FHServidor());
    s_.TabMss[std::size_t(t)].SelloMesa = sello;
    // A change the server did not take is undone at the next refresh, which
    // reads the file again; it is not made again, but it replaces any change
    // of my seat still waiting.
    const bool escrito = s_.FTPEscFic(FicMss);
    if (!escrito) s_.SelloLeido[FicMss] = "0";
    const int escrituras = escrito ? 1 : Sala::EscriturasPorCambio;
    if (sentado)
      AnotaPuesto(PuestoTomado{admin, puesto, antes, sello}, escrituras);
    else
      AnotaPuesto(std::nullopt, escrituras);
  }
  RedibujaTrasAccion();
}

void Conectar::LevantaDeTodo(bool leida) {
  const std::string yo = UsuarioPropio();
  if (!leida) return AnotaPuesto(std::nullopt, Sala::EscriturasPorCambio);
  const auto puestos = s_.PuestosDe(yo);
  if (puestos.empty()) return AnotaPuesto(std::nullopt, 0);
  const std::string sello = sala::SelloMinutos(s_.FHServidor());
  for (const auto& [t, j] : puestos) {
    s_.DejaPuesto(t, j);
    s_.TabMss[std::size_t(t)].SelloMesa = sello;
  }
  AnotaPuesto(std::nullopt, s_.FTPEscFic(FicMss) ? 1 : Sala::EscriturasPorCambio);
}

bool Conectar::OcupaPuesto(int t, int puesto) {
  if (t < 1 || std::size_t(t) >= s_.TabMss.size() || puesto < 1 || puesto > 3) return false;
  const std::size_t n = std::size_t(puesto);
  if (!sala::Recorta(s_.TabMss[std::size_t(t)].UsuarioPuesto[n]).empty()) return false;
  // His marks as they are now, for the rule.
  s_.AdminMesaMostrada = s_.TabMss[std::size_t(t)].UsuarioPuesto[4];
  s_.FTPLeeFic(FicAmgAdm);
  if (Terminando() || Cerrada() || std::size_t(t) >= s_.TabMss.size() || !PuedoSentarme(t, puesto)) return false;
  RegMesa& m = s_.TabMss[std::size_t(t)];
  m.UsuarioPuesto[n] = UsuarioPropio();
  m.NivelPuesto[n] = s_.NivelUsuarioSala;
  int cubiertos = 0;
  for (std::size_t j = 1; j <= 3; ++j)
    cubiertos += m.ClasePuesto[j] == 3 || m.ClasePuesto[j] == 4 || !sala::Recorta(m.UsuarioPuesto[j]).empty();
  if (cubiertos == 3) m.EstadoMesa = 1;
  return true;
}

void Conectar::AnotaPuesto(std::optional<PuestoTomado> tomado, int escrituras) {
  const std::string yo = UsuarioPropio();
  const bool sentado = tomado.has_value();
  const auto informa = [this, sentado] {
    // The window shows where I stand as read before the box says why.
    ListaEstado();
    s_.Informa("Puesto no registrado",
               std::string(sentado ? "El puesto que ha ocupado no ha quedado registrado"
                                   : "Su salida del puesto no ha quedado registrada") +
                   " en el servidor de datos, porque otro usuario ha modificado la lista de mesas en el "
                   "mismo momento.",
               3, 2198);
  };
  // That administrator's table as read, when he still administers one.
  auto mesa = [this](const std::string& admin) {
    const std::vector<int> suyas = s_.MesasQueAdministra(admin);
    return suyas.empty() ? 0 : suyas.back();
  };
  // A seat not taken again: I am then to sit nowhere.
  auto rehusado = std::make_shared<bool>(!sentado);
  // A read has shown the seat taken (the server registered it), and one did
  // a confirming wait after my last write of it, when no write made from a
  // read taken before mine can come any more; when that write ended.
  auto visto = std::make_shared<bool>(false);
  auto firme = std::make_shared<bool>(false);
  auto escrito = std::make_shared<std::uint64_t>(c_.reloj->Milisegundos());
  CambioPropio cambio;
  cambio.NroFic = FicMss;
  cambio.Clase = "puesto";
  // Where I sit as read: that seat alone, or none (a table gone holds nobody).
  cambio.Presente = [this, yo, tomado, mesa, rehusado, visto, firme, escrito] {
    const auto mios = s_.PuestosDe(yo);
    if (*rehusado) return mios.empty();
    const bool alli = mios.size() == 1 && mios[0] == std::pair{mesa(tomado->admin), tomado->puesto};
    if (alli) {
      *visto = true;
      if (inicioTick_ >= *escrito + std::uint64_t(std::max(s_.EsperaConfirmacionMs, 0))) *firme = true;
    }
    return alli;
  };
  // Any other seat holding me is mine to leave. The seat I took is taken
  // again only at the very table I took it at, as it was then, and still
  // under the rule; a table changed since, or one that a new table of the
  // same set-up could be, gets its box instead. A seat the server has shown
  // mine went with its table when its administrator replaced it: nothing of
  // mine failed, and I am told nothing, as when a table is cancelled. So it
  // is once a read past any write from an older read has shown it, or when
  // the table is not one such a write leaves.
  cambio.Reaplica = [this, yo, tomado, mesa, rehusado, visto, firme, escrito, informa] {
    const int t = *rehusado ? 0 : mesa(tomado->admin);
    const int puesto = t > 0 ? tomado->puesto : 0;
    const bool alli = t > 0 && EsUsuarioPropio(s_.TabMss[std::size_t(t)].UsuarioPuesto[std::size_t(puesto)]);
    if (t > 0 && !alli && !s_.EsMesaDeLaPulsacion(s_.TabMss[std::size_t(t)], tomado->antes, tomado->sello)) {
      *rehusado = true;
      if (*firme || (*visto && s_.MesaSustituida(s_.TabMss[std::size_t(t)], tomado->antes))) {
        s_.AnotaIncidencia("Puesto en la mesa de " + sala::UnaLinea(sala::Recorta(tomado->admin)) +
                           " dejado: su administrador ha sustituido la mesa");
        return false;
      }
      informa();
      return false;
    }
    if (!*rehusado && t == 0) {
      // His table is gone: nobody sits there.
      *rehusado = true;
      return false;
    }
    const std::string sello = sala::SelloMinutos(s_.FHServidor());
    bool cambia = false;
    for (const auto& [m, j] : s_.PuestosDe(yo)) {
      if (m == t && j == puesto) continue;
      s_.DejaPuesto(m, j);
      s_.TabMss[std::size_t(m)].SelloMesa = sello;
      cambia = true;
    }
    if (t == 0 || alli) return cambia;
    if (Terminando() || Cerrada() || !OcupaPuesto(t, puesto)) {
      *rehusado = true;
      if (!Terminando() && !Cerrada()) informa();
      return cambia;
    }
    s_.TabMss[std::size_t(t)].SelloMesa = sello;
    // Written again (once this returns): when that write ends is not known
    // here, so no read is taken to be past the writes it may race with.
    *escrito = std::numeric_limits<std::uint64_t>::max() / 2;
    *firme = false;
    return true;
  };
  cambio.Informa = informa;
  cambio.Escrituras = escrituras;
  cambio.EscrituraFallida = escrituras >= Sala::EscriturasPorCambio;
  s_.AnotaCambio(std::move(cambio));
}

// ---------------------------------------------------------------------------
// Button 85 (and Enter in the chat box): a chat line sent.

void Conectar::EnviaChat() {
  PunteroPantalla(11);
  QString texto = Txt_ChatEnv->toPlainText();
  if (sala::Recorta(texto.toStdString()).empty()) return;
  // One line: every line break taken out, the text on either side joined.
  texto.remove(QLatin1Char('\r'));
  texto.remove(QLatin1Char('\n'));
  if (texto != Txt_ChatEnv->toPlainText()) {
    Txt_ChatEnv->setPlainText(texto);
    Txt_ChatEnv->moveCursor(QTextCursor::End);
  }
  const std::string linea = texto.toStdString();
  if (sala::Recorta(linea).empty()) return;
  const bool enviada = s_.EnviarMensajeChat && s_.EnviarMensajeChat(UsuarioPropio(), {linea});
  if (Terminando() || Cerrada()) return;
  ActualizaChat();
  // A line not sent stays, to be sent again; once the box is empty, a line
  // of mine kept for it comes in, but not under keys typed during the send,
  // which would join it (CajaDelChatLibre): it waits for what they type to be sent.
  // Those keys would join a line not sent as well: it waits for them the same way.
  if (enviada) {
    Txt_ChatEnv->clear();
    PasaLineaGuardada();
  } else if (s_.TeclasRetenidas().HayTecleoRetenido()) {
    ApartaLineaFallida(linea);
  }
  Txt_ChatEnv->setFocus();
}

}  // namespace tarvelo
