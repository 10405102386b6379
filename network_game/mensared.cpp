// The chat log and the chat window `mensared`: a log box, a box to write in
// and the help, send and exit buttons of the program's button sheet.
#include "network_game/mensared.h"

#include "engine/campos.h"
#include "engine/contexto.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>

namespace tarvelo {

namespace {

constexpr int AnchoVentana = 424;
constexpr int AltoVentana = 461;
// Entry 0 of the log never holds a line, so a fresh log has 51 entries: that one and 50 free ones.
constexpr std::size_t EntradasQueCrece = 50;
// The most lines the log keeps; once full, its older half goes.
constexpr std::size_t MaxLineasChat = 500;

// An empty text counts as blank too, which is what marks the entries added by a resize as free.
bool Blanco(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }

// Puts a CR before each LF that lacks one and leaves existing CR LF pairs alone: "a\nb" becomes
// "a\r\nb", and a second pass changes nothing.
std::string SaltosComoCrLf(const std::string& texto) {
  std::string r;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n' && (i == 0 || texto[i - 1] != '\r')) r += '\r';
    r += texto[i];
  }
  return r;
}

// Erasing the CR leaves the LF at position i, so the search goes on from there without skipping a
// pair that follows directly.
std::string SaltosComoLf(std::string texto) {
  for (std::size_t i = texto.find("\r\n"); i != std::string::npos; i = texto.find("\r\n", i)) texto.erase(i, 1);
  return texto;
}

QLabel* Etiqueta(QWidget* padre, const QString& texto, const QFont& fuente, std::uint32_t color, int x, int y) {
  auto* e = new QLabel(texto, padre);
  e->setTextFormat(Qt::PlainText);
  e->setFont(fuente);
  QPalette pal = e->palette();
  pal.setColor(QPalette::WindowText, ColorBGR(color));
  e->setPalette(pal);
  e->move(x, y);
  e->adjustSize();
  return e;
}

}  // namespace

// Stores the record in the first entry after the last line in use. True means that the oldest
// lines were dropped to make room: a window showing the log must then be refilled with
// MuestraMensajesRed, since MuestraMensajeRed only appends and would leave the dropped lines on
// view.
bool GuardaMensajeRed(Contexto& c, const std::string& registro) {
  // A blank record would show nothing.
  if (Blanco(registro)) return false;
  auto& log = c.flujo.MensajesRed;
  if (log.size() < 2) log.resize(EntradasQueCrece + 1);
  // The lines fill the entries from 1 on, the free ones follow: never more
  // than one growth's worth, looked at from the end.
  std::size_t i = log.size();
  while (i > 1 && Blanco(log[i - 1])) --i;
  // Reached only when the last entry is in use; the growth at the end of this function normally
  // leaves one free.
  if (i == log.size()) log.resize(log.size() + EntradasQueCrece);
  bool recortado = false;
  if (i > MaxLineasChat) {
    // Full: the older half goes at once, so that each line costs the same.
    const std::size_t quitadas = MaxLineasChat / 2;
    log.erase(log.begin() + 1, log.begin() + 1 + static_cast<std::ptrdiff_t>(quitadas));
    i -= quitadas;
    recortado = true;
  }
  log[i] = registro;
  // Keeps a free entry behind the newest line: filling entry 50 of 51 grows the log to 101.
  if (i == log.size() - 1) log.resize(log.size() + EntradasQueCrece);
  return recortado;
}

// Reads the layout ComponeRegistroChat writes: name at 1 to 9, time at 10 to 14, text from 15. A
// blank record gives no text, not even a heading, so free log entries can be passed in. The empty
// line at the end separates one message from the next.
std::string TextoMensajeRed(const std::string& registro) {
  if (Blanco(registro)) return {};
  const RegistroFijo r = RegistroFijo::DesdeBytes(registro, LargoRegistroChat);
  return "<<< Mensaje de " + r.LeeTextoRecortado(1, 9) + " a las " + r.LeeTextoRecortado(10, 5) + " horas. >>>\n" +
         SaltosComoLf(r.LeeTextoRecortado(15, LargoTextoChat)) + "\n\n";
}

std::string TextoMensajesRed(const Contexto& c) {
  std::string texto;
  const auto& log = c.flujo.MensajesRed;
  for (std::size_t i = 1; i < log.size(); ++i) texto += TextoMensajeRed(log[i]);
  return texto;
}

// The positions must match those TextoMensajeRed reads. Line breaks are stored as CR LF, so each
// one takes two places of the text field; LimitaTextoChat counts them the same way.
std::string ComponeRegistroChat(const std::string& nombre, const std::string& hora, const std::string& texto) {
  RegistroFijo r(LargoRegistroChat);
  r.PonTexto(1, 9, nombre);
  r.PonTexto(10, 5, hora);
  r.PonTexto(15, LargoTextoChat, SaltosComoCrLf(texto));
  return r.Bytes();
}

// Returns the longest beginning of the text that fits the record's text field once its line breaks
// have become CR LF. With one place left, a letter still fits but a line break, which needs two,
// is cut off along with what follows it.
QString LimitaTextoChat(const QString& texto) {
  int largo = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    // A character outside the basic plane is one character of the sent text.
    const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
    const int cuenta = texto[i] == QLatin1Char('\n') ? 2 : 1;
    if (largo + cuenta > LargoTextoChat) return texto.left(i);
    largo += cuenta;
    // Steps over the second half of the pair, already counted with the first. The cut above
    // therefore falls before a whole pair and never between its halves.
    if (par) ++i;
  }
  return texto;
}

VentanaMensajesRed::VentanaMensajesRed(Contexto& c, ContextoKit& k, std::function<void(const std::string&)> envia,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c_(c), k_(k), envia_(std::move(envia)) {
  setModal(true);
  setObjectName(QStringLiteral("mensared"));
  setWindowTitle(QStringLiteral("Mensajes en red"));
  if (k.Mesa) PonCursor(k, k.Mesa, 0);
  setFixedSize(AnchoVentana, AltoVentana);
  // Centred on the parent's screen, or on the primary one without a parent. The screen's own
  // origin is added because on a second monitor it need not be 0,0.
  const QScreen* pantalla = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (pantalla) {
    const QRect r = pantalla->geometry();
    move(r.x() + (r.width() - AnchoVentana) / 2, r.y() + (r.height() - AltoVentana) / 2);
  }

  // Created before the other children so that it lies beneath them; the title's sunken frame is
  // drawn on this surface, around the label's rectangle.
  Fondo = new Superficie(this);
  Fondo->setGeometry(0, 0, AnchoVentana, AltoVentana);
  Fondo->ColorFondo = ColorBGR(kGrisPanel);
  Fondo->Borra();
  DibujaBordeSaliente(*Fondo);

  const QRect rTitulo(130, 14, 164, 21);
  Tex_Titulo = new QLabel(QStringLiteral("Mensajes en red"), this);
  Tex_Titulo->setTextFormat(Qt::PlainText);
  Tex_Titulo->setFont(FuenteKit(kFuenteSans, 12, true));
  Tex_Titulo->setAlignment(Qt::AlignCenter);
  QPalette pal = Tex_Titulo->palette();
  pal.setColor(QPalette::WindowText, ColorBGR(0x8000));
  Tex_Titulo->setPalette(pal);
  Tex_Titulo->setGeometry(rTitulo);
  DibujaMarcoHundido(*Fondo, rTitulo);

  const QFont fuente = FuenteKit(kFuenteSans, 8.25);
  Label2 = Etiqueta(this, QStringLiteral("Mensajes enviados y recibidos:"), fuente, 0, 21, 48);
  Label1 = Etiqueta(this, QStringLiteral("Texto a enviar:"), fuente, 0, 25, 289);

  Txt_Recibidos = new QPlainTextEdit(this);
  Txt_Recibidos->setReadOnly(true);
  Txt_Recibidos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Txt_Recibidos->setGeometry(19, 66, 384, 201);
  Txt_Recibidos->setFont(fuente);
  QPalette palRecibidos = Txt_Recibidos->palette();
  palRecibidos.setColor(QPalette::Base, ColorBGR(0xC0FFFF));
  palRecibidos.setColor(QPalette::Text, ColorBGR(kAzul));
  Txt_Recibidos->setPalette(palRecibidos);
  // The log can be clicked to select and copy text, but Tab passes it by.
  Txt_Recibidos->setFocusPolicy(Qt::ClickFocus);

  Txt_Enviar = new QPlainTextEdit(this);
  Txt_Enviar->setGeometry(25, 306, 368, 71);
  Txt_Enviar->setFont(fuente);
  Txt_Enviar->setTabChangesFocus(true);
  // CambiaTexto uses Pic_Enviar, which is created further down, so no text may be put in the box
  // before that.
  connect(Txt_Enviar, &QPlainTextEdit::textChanged, this, &VentanaMensajesRed::CambiaTexto);

  Pic_BotAyuda = CreaBotonHoja(k_, this, 294, 14, AltoVentana - 60, QStringLiteral("Ayuda sobre Mensajes en red"));
  Pic_Enviar = CreaBotonHoja(k_, this, 0, 186, 395, QStringLiteral("Enviar mensaje"));
  Pic_BotSalir =
      CreaBotonHoja(k_, this, 343, AnchoVentana - 62, AltoVentana - 60, QStringLiteral("Salir de Mensajes en red"));
  // The box starts empty; CambiaTexto shows the button once there is something to send.
  Pic_Enviar->hide();
  connect(Pic_BotAyuda, &Superficie::Pulsado, this, [this] {
    c_.kit->TocaSonido(0, 9);
    if (k_.Ayuda) k_.Ayuda->AbreTema(2231);
  });
  connect(Pic_Enviar, &Superficie::Pulsado, this, &VentanaMensajesRed::Envia);
  connect(Pic_BotSalir, &Superficie::Pulsado, this, [this] {
    c_.kit->TocaSonido(0, 9);
    accept();
  });

  // Brings in the lines stored before this window existed; it needs the log box already built.
  MuestraMensajesRed();
}

// Rebuilds the whole box from the stored log, then scrolls to the newest line.
void VentanaMensajesRed::MuestraMensajesRed() {
  Txt_Recibidos->setPlainText(QString::fromStdString(TextoMensajesRed(c_)));
  Txt_Recibidos->moveCursor(QTextCursor::End);
  Txt_Recibidos->ensureCursorVisible();
}

// Appends through a cursor of the document, which works although the box is read-only to the user.
// The record is not stored here; that is GuardaMensajeRed's part.
void VentanaMensajesRed::MuestraMensajeRed(const std::string& registro) {
  // Only the new line is written: the log box keeps what it shows already.
  QTextCursor fin(Txt_Recibidos->document());
  fin.movePosition(QTextCursor::End);
  fin.insertText(QString::fromStdString(TextoMensajeRed(registro)));
  Txt_Recibidos->moveCursor(QTextCursor::End);
  Txt_Recibidos->ensureCursorVisible();
}

void VentanaMensajesRed::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  Txt_Enviar->setFocus();
  Txt_Recibidos->moveCursor(QTextCursor::End);
}

// Runs at each change of the text to send: cuts it to what a record can hold and offers the send
// button only while something other than white space remains.
void VentanaMensajesRed::CambiaTexto() {
  if (limitando_) return;
  const QString texto = Txt_Enviar->toPlainText();
  const QString limitado = LimitaTextoChat(texto);
  // The box is rewritten only when something was cut, because setPlainText discards the undo
  // history and the cursor's place.
  if (limitado != texto) {
    // setPlainText signals textChanged before it returns, which enters this method again; the flag
    // makes that inner call leave at once, and the outer one sets the button.
    limitando_ = true;
    Txt_Enviar->setPlainText(limitado);
    Txt_Enviar->moveCursor(QTextCursor::End);
    limitando_ = false;
  }
  Pic_Enviar->setVisible(!limitado.trimmed().isEmpty());
}

// Hands the text to the callback as UTF-8 with plain LF breaks. Nothing is written to the log box
// here.
void VentanaMensajesRed::Envia() {
  c_.kit->TocaSonido(0, 9);
  const QString texto = Txt_Enviar->toPlainText();
  // Only what the button offers: a text with something in it.
  if (!texto.trimmed().isEmpty() && envia_) envia_(texto.toStdString());
  // Clearing signals textChanged, so CambiaTexto hides the send button again.
  Txt_Enviar->clear();
  Txt_Enviar->setFocus();
}

}  // namespace tarvelo
