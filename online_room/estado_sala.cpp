// The room's status panel (who I am, my level, where I stand or a notice that
// must hold nothing up, the connection icon), my level published to the users
// file when its selector loses the focus, the chat box rebuilt from the chat
// file, and the sending of a chat line (also used by the tables file's
// writer, with or without the window).
//
// A level whose write failed goes back to the stored one on the selector; a
// line is sent only on top of a chat file that could be read, so that the
// other users' lines are never dropped by a write made blind, and one the
// chat file lost after its writes comes back to the chat box. A line of mine
// that the chat has not shown when the window closes (lost, its check still
// to come, or left in the box) is kept for the run and put back into the chat
// box at my next entry, its words on the status panel, the kept lines in the
// order I typed them (a line the room put into the box keeps its place, and
// the store's limit drops the oldest); one lost while I have
// typed since waits for the box to be empty, its words in its notice. Lines
// lost together have one notice; one dropped for the store's limit is named
// whole in the notice that drops it. The room never sends such a line
// itself. A notice said on the panel in place of a box is read there whole,
// a line's width at a time.
#include "engine/contexto.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/selector.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace tarvelo {

namespace {

void RellenaGris(Superficie& p, int x, int y, int w, int h) {
  QPainter pintor(&p.Imagen());
  pintor.fillRect(x, y, w + 1, h + 1, ColorBGR(kGrisPanel));
}

// Text centred on x at height y (names from the room files among it).
void EscribeCentrado(Superficie& p, int x, int y, const std::string& texto) {
  const QString t = QString::fromStdString(sala::UnaLinea(texto));
  p.Escribe(x - p.AnchoTexto(t) / 2, y, t);
}

// The status panel's situation line: its type, and the width it prints in.
void LetraEstado(Superficie& e) {
  e.Fuente = FuenteKit(kFuenteSans, 8.25, true);
  e.ColorTexto = ColorBGR(kAzul);
  e.TextoTransparente = true;
}
constexpr int AnchoLineaEstado = 276;
// Notices waiting their turn on the panel, the one shown included.
constexpr std::size_t AvisosGuardados = 8;

// A text in lines that each fit `ancho` pixels of `e`'s type: its words joined
// by one blank, a word wider than a line cut where it must.
std::vector<std::string> LineasQueCaben(const Superficie& e, const std::string& texto, int ancho) {
  std::vector<std::string> lineas;
  QString linea;
  auto cabe = [&](const QString& t) { return e.AnchoTexto(t) <= ancho; };
  for (const QString& palabra : QString::fromStdString(sala::UnaLinea(texto)).simplified().split(QLatin1Char(' '))) {
    if (palabra.isEmpty()) continue;
    const QString junta = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
    if (cabe(junta)) {
      linea = junta;
      continue;
    }
    if (!linea.isEmpty()) lineas.push_back(linea.toStdString());
    linea = palabra;
    while (!cabe(linea)) {
      qsizetype n = std::max<qsizetype>(1, linea.size() - 1);
      while (n > 1 && !cabe(linea.left(n))) --n;
      lineas.push_back(linea.left(n).toStdString());
      linea = linea.mid(n);
    }
  }
  if (!linea.isEmpty()) lineas.push_back(linea.toStdString());
  return lineas;
}

// A chat line's words as a notice quotes them.
std::string Entrecomillado(const std::string& texto) { return "«" + sala::Recorta(sala::UnaLinea(texto)) + "»"; }

// A kept chat line as a notice names it among several: its first words.
constexpr qsizetype LargoNombrado = 24;
std::string PrimerasPalabras(const std::string& texto) {
  const QString t = QString::fromStdString(sala::UnaLinea(texto)).simplified();
  if (t.size() <= LargoNombrado) return "«" + t.toStdString() + "»";
  QString corto = t.left(LargoNombrado);
  if (const qsizetype blanco = corto.lastIndexOf(QLatin1Char(' ')); blanco > 0) corto = corto.left(blanco);
  return "«" + corto.toStdString() + "…»";
}

// "«a», «b» y «c»".
std::string Enumera(const std::vector<std::string>& nombres) {
  std::string r;
  for (std::size_t i = 0; i < nombres.size(); ++i)
    r += std::string(i == 0 ? "" : i + 1 == nombres.size() ? " y " : ", ") + nombres[i];
  return r;
}

// The sentence that names, whole, the kept lines the store's limit drops.
std::string Descartadas(const std::vector<Sala::LineaChatGuardada>& olvidadas) {
  if (olvidadas.empty()) return {};
  std::vector<std::string> palabras;
  for (const Sala::LineaChatGuardada& l : olvidadas) palabras.push_back(Entrecomillado(l.Texto));
  const std::string limite = "Solo se guardan " + std::to_string(Sala::LineasChatGuardadas) + " mensajes sin enviar: ";
  if (olvidadas.size() == 1) return limite + "el más antiguo, " + palabras[0] + ", se ha descartado.";
  return limite + "los " + std::to_string(olvidadas.size()) + " más antiguos, " + Enumera(palabras) +
         ", se han descartado.";
}

}  // namespace

// ---------------------------------------------------------------------------
// The status panel.

std::string Conectar::SituacionActual() {
  const std::string yo = UsuarioPropio();
  const int t = s_.MesaQueOcupa(yo);
  auto admin = [this](int mesa) {
    return mesa >= 1 && std::size_t(mesa) < s_.TabMss.size()
               ? sala::Campo(s_.TabMss[std::size_t(mesa)].UsuarioPuesto[4], 9)
               : std::string(9, ' ');
  };
  auto reanuda = [this](int mesa) {
    return mesa >= 1 && std::size_t(mesa) < s_.TabMss.size() && s_.TabMss[std::size_t(mesa)].Reanudar != 0;
  };
  std::string situacion;
  if (t != 0) {
    if (s_.PuestoOcupado == 4) {
      situacion = reanuda(t) ? "Administrador de una mesa para reanudar partida" : "Administrador de una mesa";
    } else {
      static const char* const sillas[] = {"", "Oeste", "Norte", "Este"};
      const int p = s_.PuestoOcupado;
      situacion = std::string("Sentado en silla ") + (p >= 1 && p <= 3 ? sillas[p] : MarcaNeutra) + " de la mesa de " +
                  admin(t);
    }
  } else if (s_.MesaReservada != 0) {
    situacion = s_.NumReservas == 1 ? "Le esperan como Amigo en la mesa de " + admin(s_.MesaReservada)
                                    : "Le esperan como Amigo en varias mesas";
    if (reanuda(s_.MesaAplazada)) situacion = "Puede reanudar partida en la mesa de " + admin(s_.MesaAplazada);
  } else {
    situacion = "A la espera de sentarse o abrir una nueva mesa";
  }
  return situacion;
}

void Conectar::ListaEstado() {
  if (!dispuesta_) return;
  Superficie& e = *Pic_Estado;
  RellenaGris(e, 8, 12, 87, 20);
  LetraEstado(e);
  EscribeCentrado(e, 52, 16, s_.ModoAcceso == 2 ? "Invitado " : sala::Recorta(c_.ajustes.UsuarioSala));
  Pic_Selector[46]->FijaOpcion(s_.NivelUsuarioSala);

  RellenaGris(e, 210, 12, 280, 20);
  EscribeCentrado(e, 352, 15, avisos_.empty() ? SituacionActual() : PaginaAvisoMostrada());
  e.Refresca();
}

// ---------------------------------------------------------------------------
// Notices on the status panel.

std::string Conectar::AvisoEstado() const { return avisos_.empty() ? std::string() : avisos_.front().titulo; }

std::vector<std::string> Conectar::PaginasAviso() const {
  return avisos_.empty() ? std::vector<std::string>() : avisos_.front().paginas;
}

std::string Conectar::PaginaAvisoMostrada() const {
  if (avisos_.empty()) return {};
  const AvisoPanel& a = avisos_.front();
  return a.pagina < a.paginas.size() ? a.paginas[a.pagina] : std::string();
}

void Conectar::AvisaEnEstado(const std::string& titulo, const std::string& texto) {
  // Said again before it was read: it is there already.
  for (const AvisoPanel& a : avisos_)
    if (a.titulo == titulo && a.texto == texto) return;
  // The oldest waiting goes (the log has it), not the one being read.
  if (avisos_.size() >= AvisosGuardados) avisos_.erase(avisos_.begin() + 1);
  AvisoPanel a;
  a.titulo = titulo;
  a.texto = texto;
  a.numero = ++avisosDichos_;
  LetraEstado(*Pic_Estado);
  a.paginas = LineasQueCaben(*Pic_Estado, titulo, AnchoLineaEstado);
  for (std::string& l : LineasQueCaben(*Pic_Estado, texto, AnchoLineaEstado)) a.paginas.push_back(std::move(l));
  if (a.paginas.empty()) a.paginas.emplace_back();
  avisos_.push_back(std::move(a));
  if (avisos_.size() == 1) ProgramaPaginaAviso();
  ListaEstado();
}

void Conectar::ProgramaPaginaAviso() {
  if (avisos_.empty() || cerrada_) return Tim_Aviso->stop();
  const QString pagina = QString::fromStdString(PaginaAvisoMostrada());
  Tim_Aviso->start(std::max(MsMinimosPaginaAviso, MsPorCaracterAviso * int(pagina.size())));
}

void Conectar::PasaPaginaAviso() {
  if (cerrada_ || avisos_.empty()) return;
  AvisoPanel& a = avisos_.front();
  if (++a.pagina >= a.paginas.size()) {
    a.pagina = 0;
    ++a.vueltas;
  }
  if (QuitaAvisosLeidos()) return;
  ProgramaPaginaAviso();
  ListaEstado();
}

bool Conectar::QuitaAvisosLeidos() {
  bool quitado = false;
  while (!avisos_.empty() && avisos_.front().vueltas >= VueltasAviso && avisos_.front().trasTick) {
    avisos_.pop_front();
    quitado = true;
  }
  if (!quitado) return false;
  ProgramaPaginaAviso();
  ListaEstado();
  return true;
}

void Conectar::DibujaIconoConex(IconoConex icono) {
  const OrigenIcono o = OrigenIconoConex(icono);
  Pic_Estado->Copia(bmpVario_, o.x, o.y, LadoIconoConex, LadoIconoConex, 498, 12);
  Pic_Estado->Refresca();
}

// ---------------------------------------------------------------------------
// The level selector and the set-up selectors.

void Conectar::PulsaSelectorSala(int numero) {
  Selector* selector = Pic_Selector[numero];
  const auto& textos = c_.ajustes.TextoSelector;
  if (numero == 46) {
    if (s_.ModoAcceso == 2) return SacaMensajeInvitado();
    int nivel = s_.NivelUsuarioSala;
    PulsaSelector(k_, *selector, textos, numero, nivel);
    s_.NivelUsuarioSala = std::int16_t(nivel);
    selector->FijaOpcion(nivel);
    return;
  }
  if (numero < 101 || numero > 106) return;
  std::int16_t& valor =
      numero <= 103 ? TipoPuesto[std::size_t(numero - 100)] : NivelMinPuesto[std::size_t(numero - 103)];
  int opcion = valor;
  PulsaSelector(k_, *selector, textos, numero, opcion);
  valor = std::int16_t(opcion);
  selector->FijaOpcion(opcion);
  ListaGraf();
}

void Conectar::ConfirmaNivel() {
  if (s_.ModoAcceso != 1 || confirmando_) return;
  int k = s_.BuscaUsuEnUsr(c_.ajustes.UsuarioSala);
  if (k == 0 || s_.TabUsr[std::size_t(k)].NivelUsuario == s_.NivelUsuarioSala) return;
  OperacionSala op(s_);
  const std::int16_t elegido = s_.NivelUsuarioSala;
  std::int16_t guardado = s_.TabUsr[std::size_t(k)].NivelUsuario;
  bool escrito = false;
  // The re-read puts the stored level back into NivelUsuarioSala.
  if (s_.CompruebaAntesDeModificar(FicUsr)) {
    k = s_.BuscaUsuEnUsr(c_.ajustes.UsuarioSala);
    if (k > 0) {
      RegUsuarioSala& u = s_.TabUsr[std::size_t(k)];
      guardado = u.NivelUsuario;
      u.NivelUsuario = elegido;
      escrito = s_.FTPEscFic(FicUsr);
      if (!escrito) u.NivelUsuario = guardado;
    }
  }
  if (escrito) {
    const std::string yo = c_.ajustes.UsuarioSala;
    CambioPropio cambio;
    cambio.NroFic = FicUsr;
    cambio.Clase = "nivel";
    cambio.Presente = [this, yo, elegido] {
      const int j = s_.BuscaUsuEnUsr(yo);
      return j == 0 || s_.TabUsr[std::size_t(j)].NivelUsuario == elegido;
    };
    cambio.Reaplica = [this, yo, elegido] {
      const int j = s_.BuscaUsuEnUsr(yo);
      if (j > 0) s_.TabUsr[std::size_t(j)].NivelUsuario = elegido;
      s_.NivelUsuarioSala = elegido;
      return true;
    };
    cambio.Informa = [this] {
      s_.Informa("Nivel no registrado",
                 "El nivel que ha elegido no ha quedado registrado en la lista de usuarios del servidor "
                 "de datos, porque otros usuarios la han modificado en el mismo momento.",
                 3);
    };
    s_.AnotaCambio(std::move(cambio));
  }
  // What the selector shows is what the users file holds.
  s_.NivelUsuarioSala = escrito ? elegido : guardado;
  if (Terminando() || Cerrada()) return;
  ListaEstado();
  if (escrito) RellenaTabUsrSel();
}

// ---------------------------------------------------------------------------
// The chat.

bool Conectar::CajaDelChatLibre() const {
  // Never over what he has typed since, nor under keys he typed during a wait
  // and still held, which would join it, nor before a press on "Enviar
  // mensaje" still held, which would send a line he never saw there; nor into
  // a box that takes no typing (the exit answered: the window is closing),
  // where it would go with it.
  return !cerrada_ && dispuesta_ && Txt_ChatEnv->isEnabled() &&
         sala::Recorta(Txt_ChatEnv->toPlainText().toStdString()).empty() &&
         !s_.TeclasRetenidas().HayTeclasRetenidas() && !s_.TeclasRetenidas().HayPulsacionRetenida(Pic_Pulsador.at(85));
}

DestinoLineaPerdida Conectar::LineaChatPerdida(const std::string& texto, unsigned orden) {
  if (CajaDelChatLibre()) {
    PonEnLaCajaDelChat(texto, orden);
    return DestinoLineaPerdida::Caja;
  }
  const bool sigue = !cerrada_ && dispuesta_ && Txt_ChatEnv->isEnabled();
  return sigue ? DestinoLineaPerdida::EsperaCaja : DestinoLineaPerdida::ProximaEntrada;
}

void Conectar::LineaChatAvisada(unsigned numero) { lineasAvisadas_.insert(numero); }

void Conectar::PonEnLaCajaDelChat(const std::string& texto, unsigned orden) {
  Txt_ChatEnv->setPlainText(QString::fromStdString(texto));
  Txt_ChatEnv->moveCursor(QTextCursor::End);
  textoDeLaSala_ = texto;
  ordenDeLaSala_ = orden;
}

unsigned Conectar::OrdenEnLaCaja(const std::string& autor, const std::string& texto) {
  // The box emptied since forgets it (see CreaControles); one sent loses its line breaks.
  auto sinSaltos = [](std::string t) {
    std::erase_if(t, [](char ch) { return ch == '\r' || ch == '\n'; });
    return t;
  };
  if (ordenDeLaSala_ == 0 || sala::Campo(autor, 9) != sala::Campo(UsuarioPropio(), 9)) return 0;
  return sinSaltos(texto) == sinSaltos(textoDeLaSala_) ? ordenDeLaSala_ : 0;
}

void Conectar::ApartaLineaFallida(const std::string& texto) {
  // Its place before the box forgets it: one the room put there keeps its own.
  const unsigned orden = OrdenEnLaCaja(UsuarioPropio(), texto);
  Txt_ChatEnv->clear();
  // Told here: the next entry does not tell it again.
  LineaChatAvisada(s_.GuardaLineaChat({UsuarioPropio(), texto, std::nullopt, 0, 0, orden}));
  s_.AnotaIncidencia("Mensaje no enviado, apartado de la caja del chat: " + sala::UnaLinea(texto));
  const std::string descartadas = Descartadas(s_.OlvidaLineasDeMas(UsuarioPropio()));
  AvisaEnEstado("Mensaje no enviado", "El mensaje " + Entrecomillado(texto) +
                                          " no se ha podido enviar. Pasará a la caja del chat en cuanto envíe lo que "
                                          "ha escrito en ella mientras se enviaba." +
                                          (descartadas.empty() ? "" : " " + descartadas));
}

bool Conectar::PasaLineaGuardada() {
  if (!CajaDelChatLibre()) return false;
  const auto linea = s_.TomaLineaGuardada(UsuarioPropio());
  if (!linea) return false;
  PonEnLaCajaDelChat(linea->Texto, linea->Orden);
  return true;
}

void Conectar::DevuelveLineasGuardadas(bool chatLeido) {
  if (chatLeido) s_.RevisaLineasGuardadas();
  // Kept as a window closed, over the limit: the oldest go, named here.
  const auto olvidadas = s_.OlvidaLineasDeMas(UsuarioPropio());
  std::vector<std::string> nuevas;
  unsigned primera = 0;
  for (const Sala::LineaChatGuardada& l : s_.LineasGuardadasDe(UsuarioPropio()))
    if (lineasAvisadas_.insert(l.Numero).second) {
      if (nuevas.empty()) primera = l.Numero;
      nuevas.push_back(l.Texto);
    }
  PasaLineaGuardada();
  if (nuevas.empty() && olvidadas.empty()) return;
  std::string aviso;
  if (nuevas.size() == 1) {
    // The notice says where the line is now: in the box only if it went in
    // (he may have typed there before this read).
    bool enLaCaja = true;
    for (const Sala::LineaChatGuardada& l : s_.LineasGuardadasDe(UsuarioPropio())) enLaCaja &= l.Numero != primera;
    aviso = "El mensaje " + Entrecomillado(nuevas[0]) +
            ", que escribió antes de que se cerrara la Sala de mesas, no ha llegado al chat. " +
            (enLaCaja ? "Está en la caja del chat: puede volver a enviarlo."
                      : "Pasará a la caja del chat en cuanto envíe lo que ha escrito en ella.");
  } else if (!nuevas.empty()) {
    std::vector<std::string> nombres;
    for (const std::string& t : nuevas) nombres.push_back(PrimerasPalabras(t));
    aviso = "Los " + std::to_string(nuevas.size()) + " mensajes " + Enumera(nombres) +
            ", que escribió antes de que se cerrara la Sala de mesas, no han llegado al chat. Pasarán a la caja "
            "del chat uno tras otro, a medida que los envíe.";
  }
  const std::string descartadas = Descartadas(olvidadas);
  AvisaEnEstado("Mensaje no enviado", aviso.empty() ? descartadas
                                                    : descartadas.empty() ? aviso : aviso + " " + descartadas);
}

void Conectar::GuardaCajaDelChat() {
  // A guest sends nothing: his box is nobody's to keep.
  if (!dispuesta_ || sala::Recorta(UsuarioPropio()).empty()) return;
  const std::string texto = Txt_ChatEnv->toPlainText().toStdString();
  if (sala::Recorta(texto).empty()) return;
  // A line the room put there keeps its place; one he typed comes after every
  // line he sent before it, those whose check is still to come included.
  s_.GuardaLineaChat({UsuarioPropio(), texto, std::nullopt, 0, 0, OrdenEnLaCaja(UsuarioPropio(), texto)});
  Txt_ChatEnv->clear();
}

void Conectar::ActualizaChat() {
  QString texto;
  for (std::size_t i = 1; i < s_.TabCha.size(); ++i) {
    const RegLineaChat& l = s_.TabCha[i];
    if (i > 1) texto += QStringLiteral("\n\n");
    const std::string& m = l.SelloChat;
    auto parte = [&m](std::size_t desde, std::size_t n) {
      return desde < m.size() ? m.substr(desde, n) : std::string();
    };
    const std::string sello =
        parte(0, 2) + "/" + parte(2, 2) + "/" + parte(4, 2) + " " + parte(6, 2) + ":" + parte(8, std::string::npos);
    texto += QString::fromStdString(sala::UnaLinea(l.AutorChat + " - " + sello)) + QStringLiteral("\n") +
             QString::fromStdString(sala::Recorta(sala::UnaLinea(l.TextoChat)));
  }
  // Plain text: a line holding markup shows it as typed.
  Txt_ChatRec->setPlainText(texto);
  if (texto.isEmpty()) return;
  // One character before the end of the text as the box holds it.
  QTextCursor cursor = Txt_ChatRec->textCursor();
  cursor.setPosition(std::max(0, Txt_ChatRec->document()->characterCount() - 2));
  Txt_ChatRec->setTextCursor(cursor);
  Txt_ChatRec->ensureCursorVisible();
}

bool Sala::EnviaLineasChat(const std::string& NomUsu, const std::vector<std::string>& Textos) {
  OperacionSala op(*this);
  // The other users' lines written meanwhile; without them the write would drop them.
  if (!LeeParaCambiar(FicCha)) return false;
  const std::string sello = sala::SelloMinutos(FHServidor());
  std::vector<RegLineaChat> lineas;
  for (const std::string& texto : Textos) lineas.push_back({sello, sala::Campo(NomUsu, 9), sala::Campo(texto, 90)});
  TabCha.insert(TabCha.end(), lineas.begin(), lineas.end());
  // Lines alike (the same text sent twice in a minute) count one by one.
  std::vector<std::size_t> esperadas;
  for (const RegLineaChat& l : lineas) esperadas.push_back(CuentaLineasChat(l));
  const bool escrita = FTPEscFic(FicCha);
  if (!escrita) return false;
  CambioPropio cambio;
  cambio.NroFic = FicCha;
  // Each line missing from the chat as read (none added twice); an expired
  // one is gone for everybody.
  auto faltan = [this, lineas, esperadas](std::size_t i) {
    if (LineaChatCaducada(lineas[i])) return std::size_t(0);
    const std::size_t hay = CuentaLineasChat(lineas[i]);
    return hay >= esperadas[i] ? std::size_t(0) : esperadas[i] - hay;
  };
  cambio.Presente = [faltan, n = lineas.size()] {
    for (std::size_t i = 0; i < n; ++i)
      if (faltan(i) > 0) return false;
    return true;
  };
  cambio.Reaplica = [this, faltan, lineas] {
    std::vector<std::size_t> cuantas(lineas.size());
    for (std::size_t i = 0; i < lineas.size(); ++i) cuantas[i] = faltan(i);
    for (std::size_t i = 0; i < lineas.size(); ++i) TabCha.insert(TabCha.end(), cuantas[i], lineas[i]);
    return true;
  };
  // Lines of the program's own are nobody's to send again. Mine go back
  // into the chat box, to be sent again, before the notice says so; or are
  // kept, the notice showing their words and where they will be.
  if (sala::Recorta(NomUsu) != "Sistema01") {
    const std::string autor = sala::Campo(NomUsu, 9);
    // Each line's place in the order he typed them: a line the room put into
    // his box keeps its own, wherever it comes back.
    std::vector<unsigned> ordenes;
    for (const std::string& texto : Textos) {
      const unsigned enLaCaja = Ventana && Textos.size() == 1 ? Ventana->OrdenEnLaCaja(autor, texto) : 0;
      ordenes.push_back(enLaCaja != 0 ? enLaCaja : OrdenLineaNuevo());
    }
    for (std::size_t i = 0; i < Textos.size(); ++i) cambio.Partes.push_back({Textos[i], ordenes[i]});
    cambio.InformaJuntos = [this, autor](const std::vector<ParteCambio>& partes) {
      InformaLineasPerdidas(autor, partes);
    };
    // Still to be checked when no read of this window will look for them.
    cambio.Guarda = [this, autor, Textos, lineas, esperadas, ordenes] {
      for (std::size_t i = 0; i < lineas.size(); ++i)
        GuardaLineaChat({autor, Textos[i], lineas[i], esperadas[i], 0, ordenes[i]});
    };
  }
  AnotaCambio(std::move(cambio));
  return true;
}

// ---------------------------------------------------------------------------
// Chat lines kept for their author's next entry.

void Sala::InformaLineasPerdidas(const std::string& autor, std::vector<ParteCambio> lineas) {
  if (lineas.empty()) return;
  // Told, and back, in the order he typed them.
  std::stable_sort(lineas.begin(), lineas.end(),
                   [](const ParteCambio& a, const ParteCambio& b) { return a.Orden < b.Orden; });
  std::vector<std::string> textos;
  for (const ParteCambio& l : lineas) textos.push_back(l.Texto);
  if (!Ventana) {
    // No window: no box either (the network game's phase may be under way);
    // his next entry tells them.
    for (const ParteCambio& l : lineas) {
      GuardaLineaChat({autor, l.Texto, std::nullopt, 0, 0, l.Orden});
      AnotaIncidencia("Mensaje no enviado, guardado para la próxima entrada: " + sala::UnaLinea(l.Texto));
    }
    return;
  }
  // The first back into the box when it is free; the others kept, all for
  // the same place (the box stays as it is meanwhile).
  std::optional<std::string> enLaCaja;
  DestinoLineaPerdida destino = DestinoLineaPerdida::Caja;
  std::vector<std::pair<unsigned, std::string>> guardadas;
  for (const ParteCambio& l : lineas) {
    const DestinoLineaPerdida d = Ventana->LineaChatPerdida(l.Texto, l.Orden);
    if (d == DestinoLineaPerdida::Caja) {
      enLaCaja = l.Texto;
      continue;
    }
    destino = d;
    AnotaIncidencia("Mensaje no enviado, no devuelto a la caja del chat: " + sala::UnaLinea(l.Texto));
    guardadas.emplace_back(GuardaLineaChat({autor, l.Texto, std::nullopt, 0, 0, l.Orden}), l.Texto);
  }
  const std::vector<LineaChatGuardada> olvidadas = OlvidaLineasDeMas(autor);
  std::vector<std::string> siguen;
  for (const auto& [numero, texto] : guardadas) {
    auto esta = [n = numero](const LineaChatGuardada& l) { return l.Numero == n; };
    if (std::any_of(olvidadas.begin(), olvidadas.end(), esta)) continue;
    siguen.push_back(texto);
    // This notice shows its words: not told again in this window.
    Ventana->LineaChatAvisada(numero);
  }
  const std::string perdido =
      " no ha quedado registrado en el servidor de datos, porque otros usuarios han modificado el chat en el mismo "
      "momento. ";
  std::string aviso;
  if (textos.size() == 1) {
    aviso = "El mensaje que ha enviado" + (enLaCaja ? std::string() : " (" + Entrecomillado(textos[0]) + ")") + perdido;
    if (enLaCaja)
      aviso += "Puede volver a enviarlo.";
    else if (destino == DestinoLineaPerdida::EsperaCaja)
      aviso += "Puede volver a enviarlo: pasará a la caja del chat en cuanto envíe lo que ha escrito en ella.";
    else
      aviso += "Lo encontrará en la caja del chat la próxima vez que entre en la Sala de mesas.";
  } else {
    aviso = "Los " + std::to_string(textos.size()) +
            " mensajes que ha enviado no han quedado registrados en el servidor de datos, porque otros usuarios han "
            "modificado el chat en el mismo momento.";
    if (enLaCaja) aviso += " " + PrimerasPalabras(*enLaCaja) + " está en la caja del chat: puede volver a enviarlo.";
    std::vector<std::string> nombres;
    for (const std::string& t : siguen) nombres.push_back(PrimerasPalabras(t));
    const bool espera = destino == DestinoLineaPerdida::EsperaCaja;
    if (siguen.size() == 1)
      aviso += " " + nombres[0] +
               (espera ? " pasará a la caja del chat en cuanto envíe lo que hay en ella."
                       : ": lo encontrará en la caja del chat la próxima vez que entre en la Sala de mesas.");
    else if (siguen.size() > 1)
      aviso += (espera ? " Pasarán a la caja del chat uno tras otro, a medida que envíe lo que hay en ella, estos "
                       : " Encontrará en la caja del chat, uno tras otro, la próxima vez que entre en la Sala de "
                         "mesas, estos ") +
               std::to_string(siguen.size()) + ": " + Enumera(nombres) + ".";
  }
  if (!olvidadas.empty()) aviso += " " + Descartadas(olvidadas);
  Informa("Mensaje no enviado", aviso, std::int16_t(enLaCaja && textos.size() == 1 ? 3 : 6));
}

unsigned Sala::GuardaLineaChat(LineaChatGuardada linea) {
  linea.Autor = sala::Campo(linea.Autor, 9);
  linea.Numero = ++lineasNumeradas_;
  if (linea.Orden == 0) linea.Orden = OrdenLineaNuevo();
  AnotaEnRegistro("Mensaje guardado para la caja del chat: " + sala::UnaLinea(linea.Texto));
  // Among the others by the order typed, not kept: a line kept again (back
  // from the box, or lost once more) goes before the younger ones.
  const auto sitio = std::upper_bound(lineasGuardadas_.begin(), lineasGuardadas_.end(), linea.Orden,
                                      [](unsigned orden, const LineaChatGuardada& l) { return orden < l.Orden; });
  lineasGuardadas_.insert(sitio, std::move(linea));
  return lineasNumeradas_;
}

void Sala::RevisaLineasGuardadas() {
  if (Lectura[FicCha] != EstadoLectura::Correcta) return;
  // Counted as they stand: one gone from the chat for its age may never
  // have reached it, and is shown to him rather than lost.
  std::erase_if(lineasGuardadas_, [this](const LineaChatGuardada& l) {
    return l.Escrita && CuentaLineasChat(*l.Escrita) >= l.Esperadas;
  });
  for (LineaChatGuardada& l : lineasGuardadas_) l.Escrita.reset();
}

std::vector<Sala::LineaChatGuardada> Sala::LineasGuardadasDe(const std::string& autor) const {
  std::vector<LineaChatGuardada> r;
  if (sala::Recorta(autor).empty()) return r;
  const std::string nombre = sala::Campo(autor, 9);
  for (const LineaChatGuardada& l : lineasGuardadas_)
    if (l.Autor == nombre && !l.Escrita) r.push_back(l);
  return r;
}

std::vector<Sala::LineaChatGuardada> Sala::OlvidaLineasDeMas(const std::string& autor) {
  std::vector<LineaChatGuardada> suyas = LineasGuardadasDe(autor);
  if (suyas.size() <= LineasChatGuardadas) return {};
  suyas.resize(suyas.size() - LineasChatGuardadas);
  for (const LineaChatGuardada& l : suyas) {
    AnotaIncidencia("Mensaje guardado descartado por el límite: " + sala::UnaLinea(l.Texto));
    std::erase_if(lineasGuardadas_, [n = l.Numero](const LineaChatGuardada& g) { return g.Numero == n; });
  }
  return suyas;
}

std::optional<Sala::LineaChatGuardada> Sala::TomaLineaGuardada(const std::string& autor) {
  const auto suyas = LineasGuardadasDe(autor);
  if (suyas.empty()) return std::nullopt;
  std::erase_if(lineasGuardadas_, [n = suyas.front().Numero](const LineaChatGuardada& l) { return l.Numero == n; });
  return suyas.front();
}

}  // namespace tarvelo
