// The room window itself: its controls, created hidden with the window and
// placed by the access panel and the room's layout (the refresh timer among
// them); closing; the screen pointer; the local address.
#include "online_room/conectar.h"

#include "engine/contexto.h"
#include "startup/tablas_textos.h"
#include "startup/version_web.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/paginas.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/selector.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace tarvelo {

// ---------------------------------------------------------------------------
// This computer on the network.

namespace {

bool ActivaSinBucle(const QNetworkInterface& i) {
  const auto f = i.flags();
  return f.testFlag(QNetworkInterface::IsUp) && !f.testFlag(QNetworkInterface::IsLoopBack);
}

}  // namespace

bool HayInterfazActiva() {
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
    if (ActivaSinBucle(i)) return true;
  return false;
}

std::string DireccionLocal() {
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    if (!ActivaSinBucle(i)) continue;
    for (const QNetworkAddressEntry& e : i.addressEntries())
      if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return e.ip().toString().toStdString();
  }
  return "127.0.0.1";
}

void AbreSalaDeMesas(Contexto& c, ContextoKit& k, Sala& s, const QImage& bmpVario, QWidget* padre) {
  Conectar ventana(c, k, s, bmpVario, padre);
  if (ventana.Abre() && !ventana.Cerrada()) ventana.exec();
}

// ---------------------------------------------------------------------------
// The window and its controls.

Conectar::Conectar(Contexto& c, ContextoKit& k, Sala& s, const QImage& bmpVario, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint),
      EsperaVersion(EsperaVersionMs),
      c_(c),
      k_(k),
      s_(s),
      bmpVario_(bmpVario) {
  setModal(true);
  setAutoFillBackground(true);
  setPalette(QPalette(ColorBGR(kGrisPanel)));
  AbreSesion = [this] { return s_.AbreSesion(); };
  enlaceSpin_.DefSpin = &c_.ajustes.DefSpin;
  enlaceSpin_.AsignaValorSpin = [this](int numero, double valor) { AsignaValorSpin(c_, numero, valor); };
  CreaControles();
  ayuda_ = std::make_unique<AyudaContextual>(k_, *this);
  PonTemaAyuda(this, 2193);
  s_.Ventana = this;
  cajasBase_ = c_.kit ? c_.kit->CajasAbiertas() : 0;
}

Conectar::~Conectar() {
  SueltaFoco(*this);  // a spin's focus-out stores through enlaceSpin_
  if (s_.Ventana == this) s_.Ventana = nullptr;
  s_.OlvidaCambios();
  PunteroPantalla(0);
}

namespace {

QLineEdit* CajaTexto(QWidget* padre, int longitud, bool clave) {
  auto* t = new QLineEdit(padre);
  t->setMaxLength(longitud);
  t->setFont(FuenteKit(kFuenteSans, 8.25, true));
  if (clave) t->setEchoMode(QLineEdit::Password);
  t->resize(95, 20);
  return t;
}

// A text box that takes at most `maximo` characters, as a line box with a
// maximum length does: what does not fit of a key, a paste or a drop is left
// out where it went in, and the cursor and the rest of the text stay where
// they were. `sinSaltos`: each line break that goes in becomes a blank.
void LimitaCaja(QPlainTextEdit& caja, int maximo, bool sinSaltos) {
  struct Estado {
    int desde = 0;
    int hasta = 0;
    bool limitando = false;
  };
  auto e = std::make_shared<Estado>();
  QTextDocument* doc = caja.document();
  QObject::connect(doc, &QTextDocument::contentsChange, &caja, [e](int desde, int, int anadidos) {
    if (e->limitando) return;
    e->desde = desde;
    e->hasta = desde + anadidos;
  });
  // Changed once the document has finished its own change.
  QObject::connect(&caja, &QPlainTextEdit::textChanged, &caja, [e, doc, maximo, sinSaltos] {
    if (e->limitando) return;
    const int largo = doc->characterCount() - 1;
    // What went in; the document may count its last paragraph too.
    const int desde = std::clamp(e->desde, 0, largo);
    const int hasta = std::clamp(e->hasta, desde, largo);
    auto esSalto = [](QChar ch) {
      return ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || ch == QLatin1Char('\n') ||
             ch == QLatin1Char('\r');
    };
    std::vector<int> saltos;
    for (int i = desde; sinSaltos && i < hasta; ++i)
      if (esSalto(doc->characterAt(i))) saltos.push_back(i);
    if (saltos.empty() && largo <= maximo) return;
    e->limitando = true;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (int i : saltos) {
      cursor.setPosition(i);
      cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
      cursor.insertText(QStringLiteral(" "));
    }
    if (largo > maximo) {
      // The end of what went in; any excess that was there before, from the end.
      cursor.setPosition(std::max(desde, hasta - (largo - maximo)));
      cursor.setPosition(hasta, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      if (doc->characterCount() - 1 > maximo) {
        cursor.setPosition(maximo);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
      }
    }
    cursor.endEditBlock();
    // Undoing this change would bring back what it took out, to be taken out again.
    doc->clearUndoRedoStacks();
    e->limitando = false;
  });
}

Superficie* Picture(QWidget* padre, int x, int y, int ancho, int alto, std::uint32_t fondo = kGrisPanel) {
  auto* p = new Superficie(padre);
  p->ColorFondo = ColorBGR(fondo);
  p->setGeometry(x, y, ancho, alto);
  p->Borra();
  p->hide();
  return p;
}

}  // namespace

void Conectar::CreaControles() {
  Fondo = new Superficie(this);
  Fondo->setGeometry(0, 0, 500, 500);

  // The access panel.
  Pic_UsuPal = Picture(this, 0, 0, 500, 500);
  Txt_Usuario = CajaTexto(Pic_UsuPal, 9, false);
  Txt_Palabra = CajaTexto(Pic_UsuPal, 9, true);
  Txt_Palabra2 = CajaTexto(Pic_UsuPal, 9, true);
  Txt_Palabra2->hide();
  for (int n : {82, 83, 84}) {
    auto* b = new Pulsador(k_, n, Pic_UsuPal);
    connect(b, &Pulsador::Accion, this, [this, n] { AccionPulsador(n); });
    Pic_Pulsador[n] = b;
  }
  Pic_Buleano[70] = new Buleano(k_, 70, c_.ajustes.RecordarDatosAcceso, Pic_UsuPal);
  Lab_Avisos = new QLabel(Pic_UsuPal);
  Lab_Avisos->setFont(FuenteKit(kFuenteFija, 9.75));
  Lab_Avisos->setWordWrap(true);
  Lab_Avisos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Lab_Avisos->setTextFormat(Qt::PlainText);
  Lab_Avisos->setStyleSheet(QStringLiteral("QLabel { color: #0000ff; background: #c0c0c0; }"));
  Pic_BotAyudaUsuPal = CreaBotonHoja(k_, Pic_UsuPal, 294, 15, 442, QString());
  Pic_BotSalirUsuPal = CreaBotonHoja(k_, Pic_UsuPal, 343, 438, 442, QString());
  connect(Pic_BotAyudaUsuPal, &Superficie::Pulsado, this, [this] { PulsaAyudaUsuPal(); });
  connect(Pic_BotSalirUsuPal, &Superficie::Pulsado, this, [this] { PulsaSalirUsuPal(); });

  // The room's design elements, hidden until the layout places them.
  Pic_Estado = Picture(this, 5, 8, 524, 42);
  Pic_Selector[46] = new Selector(k_, c_.ajustes.TextoSelector, 46, 1, Pic_Estado);
  Pic_M = Picture(this, 16, 67, 507, 170, kBlanco);
  Pic_U = Picture(this, 547, 22, 235, 186, kBlanco);
  Pic_BotAdeAtrM = new BotonPaginas(k_, this);
  Pic_BotAdeAtrU = new BotonPaginas(k_, this);
  Pic_BotAdeAtrM->hide();
  Pic_BotAdeAtrU->hide();
  Pic_Pulsador[76] = new Pulsador(k_, 76, this);
  Pic_Buleano[69] = new Buleano(k_, 69, c_.ajustes.SoloConectados, this);
  Pic_BuscarU = Picture(this, 738, 210, 29, 29);
  Txt_BuscarU = CajaTexto(this, 9, false);
  Txt_BuscarU->hide();
  Pic_G = Picture(this, 217, 287, 357, 296);
  Pic_BmpMesita = new Superficie(Pic_G);
  const QImage mesita(QStringLiteral(":/room/bmpmesita.png"));
  Pic_BmpMesita->resize(mesita.size());
  Pic_BmpMesita->Copia(mesita, 0, 0, mesita.width(), mesita.height(), 0, 0);
  for (int n = 115; n <= 117; ++n) {
    Pic_Spin[n] = new Spin(k_, enlaceSpin_, n, 10, Pic_G);
    Pic_Spin[n]->hide();
  }
  Pic_Observa = Picture(Pic_G, 255, 12, 103, 60);
  Txt_Observa = new QPlainTextEdit(Pic_Observa);
  // The remarks are one field of 25 characters in the table's record: no line breaks.
  LimitaCaja(*Txt_Observa, 25, true);
  Pic_N = Picture(this, 16, 296, 170, 224, kBlanco);
  Pic_Chat = Picture(this, 612, 296, 170, 226);
  Txt_ChatRec = new QPlainTextEdit(Pic_Chat);
  Txt_ChatRec->setReadOnly(true);
  Txt_ChatRec->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Txt_ChatRec->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffc0; color: #0000ff; }"));
  Txt_ChatEnv = new QPlainTextEdit(Pic_Chat);
  // At most 90 characters, as the chat file's line holds.
  LimitaCaja(*Txt_ChatEnv, 90, false);
  // Emptied, the box no longer holds a line the room put there.
  connect(Txt_ChatEnv, &QPlainTextEdit::textChanged, this, [this] {
    if (Txt_ChatEnv->toPlainText().trimmed().isEmpty()) ordenDeLaSala_ = 0;
  });
  Pic_Pulsador[85] = new Pulsador(k_, 85, Pic_Chat);
  for (int n : {76, 85}) connect(Pic_Pulsador[n], &Pulsador::Accion, this, [this, n] { AccionPulsador(n); });
  Pic_Pulsador[76]->hide();
  Pic_Buleano[69]->hide();
  for (int n : {69, 70})
    connect(Pic_Buleano[n], &Buleano::Cambiado, this, [this, n](bool valor) { PulsaBuleano(n, valor); });
  Pic_BotAyuda = CreaBotonHoja(k_, this, 294, 15, 540, QStringLiteral("Ayuda sobre la Sala de mesas"));
  Pic_BotSalir = CreaBotonHoja(k_, this, 343, 736, 540, QStringLiteral("Salir de la Sala de mesas"));
  Pic_BotAyuda->hide();
  Pic_BotSalir->hide();
  connect(Pic_BotAyuda, &Superficie::Pulsado, this, [this] { PulsaAyudaSala(); });
  connect(Pic_BotSalir, &Superficie::Pulsado, this, [this] { PulsaSalir(); });

  // The cover over everything while the window is rebuilt or the first reads run.
  Pic_WTapar = Picture(this, 0, 0, 500, 500);
  Pic_WTapar->Fuente = FuenteKit(kFuenteFija, 9.75);

  Tim_Conectar = new QTimer(this);
  Tim_Conectar->setInterval(8000);
  connect(Tim_Conectar, &QTimer::timeout, this, [this] { PulsoReloj(); });
  Tim_Aviso = new QTimer(this);
  Tim_Aviso->setSingleShot(true);
  connect(Tim_Aviso, &QTimer::timeout, this, [this] { PasaPaginaAviso(); });
}

// ---------------------------------------------------------------------------
// Size, pointer, closing.

void Conectar::PonTamano(int ancho, int alto) {
  const QScreen* pantalla = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect r = pantalla ? pantalla->geometry() : QRect(0, 0, ancho, alto);
  setFixedSize(ancho, alto);
  move(r.x() + (r.width() - ancho) / 2, r.y() + (r.height() - alto) / 2);
  Fondo->setGeometry(0, 0, ancho, alto);
}

void Conectar::PunteroPantalla(int codigo) {
  if (codigo == 11 && !relojPuesto_) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    relojPuesto_ = true;
  } else if (codigo == 0 && relojPuesto_) {
    QGuiApplication::restoreOverrideCursor();
    relojPuesto_ = false;
  }
  k_.CursorActual = codigo;
  c_.flujo.CursorActual = std::int16_t(codigo);
}

bool Conectar::Terminando() const { return c_.flujo.SalirPrograma; }

void Conectar::PermiteEscritura(bool si) {
  for (QWidget* caja : std::initializer_list<QWidget*>{Txt_ChatEnv, Txt_BuscarU, Txt_Observa}) caja->setEnabled(si);
}

bool Conectar::ConfirmaTrasEspera(const std::vector<std::int16_t>& ficheros) {
  confirmando_ = true;
  PunteroPantalla(11);
  const bool confirmados = s_.ConfirmaTrasEspera(ficheros, [this] { return !Terminando() && !cerrada_; });
  confirmando_ = false;
  return confirmados;
}

void Conectar::Cierra() {
  Tim_Conectar->stop();
  Tim_Aviso->stop();
  // Nothing he typed goes with the window: what the chat box holds, and my
  // chat lines still to be checked, are kept for my next entry.
  GuardaCajaDelChat();
  // No read of this window confirms them any more (and some check its seats).
  s_.OlvidaCambios();
  cerrada_ = true;
  cerrando_ = true;
  PunteroPantalla(0);
  done(QDialog::Rejected);
  cerrando_ = false;
  // A question of the room still open (the tick closed the window under it,
  // handing my table over) is moot: closed, so that the window's own wait,
  // and the network game after it, need not wait for its answer.
  if (c_.kit && c_.kit->CajasAbiertas() > cajasBase_) c_.kit->CierraCajas(cajasBase_);
}

void Conectar::closeEvent(QCloseEvent* evento) {
  // Only its own exits close the window (it has no title bar to close it by).
  if (!cerrando_) evento->ignore();
}

void Conectar::reject() {
  // Esc is no exit: the room is left through its exit pictures.
  if (cerrando_) QDialog::reject();
}

// ---------------------------------------------------------------------------
// The room's help picture.

void Conectar::PulsaAyudaSala() {
  TocaSonido(k_, 0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(2193);
}

}  // namespace tarvelo
