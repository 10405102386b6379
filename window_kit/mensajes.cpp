// The message window. Keys answer only what is safe: in a question, Enter gives
// the default button and every other key, Esc included, does nothing (a wrong
// "Aceptar" may delete a game); in an information box any character key closes.
#include "window_kit/mensajes.h"

#include "engine/formato.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tarvelo {

namespace {

// The box's usual width, and that of the title's and the text's strips in it.
constexpr int kAnchoMensaje = 400;
constexpr int kAnchoTextos = 365;

QLabel* CreaEtiqueta(QWidget* padre, const QFont& fuente, std::uint32_t color, const QRect& r) {
  auto* e = new QLabel(padre);
  e->setTextFormat(Qt::PlainText);
  e->setFont(fuente);
  e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette pal = e->palette();
  pal.setColor(QPalette::WindowText, ColorBGR(color));
  pal.setColor(QPalette::Window, ColorBGR(kGrisPanel));
  e->setPalette(pal);
  e->setAutoFillBackground(true);
  e->setGeometry(r);
  return e;
}

}  // namespace

VentanaMensaje::VentanaMensaje(ContextoKit& k, const QString& titulo, const QString& texto, int lineas, int clase,
                               int tema, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), k_(k), clase_(clase), tema_(tema), respuesta_(false) {
  setModal(true);
  setObjectName(QStringLiteral("mensajes"));
  if (k.Mesa) k.Mesa->unsetCursor();

  // A title wider than its strip widens the box and its frames, within the screen; one
  // wider than the screen allows is set in a smaller type. A title that fits leaves the
  // box at its usual 400 pixels.
  int ancho = kAnchoMensaje;
  QFont fuenteTitulo = FuenteKit(kFuenteFija, 12, true);
  int centrado = k.VentanaAuxiliarAbierta ? k.AnchoPantalla : k.AnchoMesa;
  if (centrado == 0) {
    centrado = 800;
    if (k.AltoPantalla == 0) k.AltoPantalla = 600;
  }
  const int pantalla = std::max(kAnchoMensaje, k.AnchoPantalla > 0 ? k.AnchoPantalla : centrado);
  const int anchoTitulo = QFontMetrics(fuenteTitulo).horizontalAdvance(titulo);
  if (anchoTitulo > kAnchoTextos) {
    ancho = std::min(kAnchoMensaje + anchoTitulo - kAnchoTextos, pantalla);
    const int cabe = ancho - (kAnchoMensaje - kAnchoTextos);
    while (fuenteTitulo.pixelSize() > 6 && QFontMetrics(fuenteTitulo).horizontalAdvance(titulo) > cabe)
      fuenteTitulo.setPixelSize(fuenteTitulo.pixelSize() - 1);
  }
  const int anchoTextos = ancho - (kAnchoMensaje - kAnchoTextos);
  const int extra = ancho - kAnchoMensaje;

  QString limpio = texto;
  limpio.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Tex_Mensaje =
      CreaEtiqueta(this, FuenteKit(kFuenteFija, 9.75), 0x000000, QRect(20, 49, anchoTextos, 16 * lineas + 3));
  Tex_Mensaje->setWordWrap(true);
  Tex_Mensaje->setText(limpio);
  // The box grows to the lines the text takes wrapped, when the caller counted fewer,
  // and never past the screen: a text taller than that scrolls, and the title and the
  // buttons stay on show.
  const int alturaTexto = Tex_Mensaje->heightForWidth(anchoTextos);
  lineas = std::max({lineas, 1, (alturaTexto - 3 + 15) / 16});
  const int altoPantalla = k.AltoPantalla > 0 ? k.AltoPantalla : 600;
  const int lineasVisibles = std::clamp((altoPantalla - 128) / 16, 1, lineas);
  const bool desplaza = lineasVisibles < lineas;
  lineas = lineasVisibles;

  const int alto = 16 * lineas + 128;
  setFixedSize(ancho, alto);
  int x = RedondeaEntero((centrado - ancho) / 2.0);
  if (extra > 0) x = std::clamp(x, 0, pantalla - ancho);
  move(x, std::max(0, RedondeaEntero((k.AltoPantalla - alto) / 2.0)));

  Fondo = new Superficie(this);
  Fondo->setGeometry(0, 0, ancho, alto);
  Fondo->Borra();
  Fondo->lower();
  const QRect rTitulo(20, 16, anchoTextos, 19);
  const QRect rMensaje(20, 49, anchoTextos, 16 * lineas + 3);
  Tex_Titulo = CreaEtiqueta(this, fuenteTitulo, 0x800000, rTitulo);
  if (desplaza) {
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setGeometry(rMensaje);
    const int anchoTexto = anchoTextos - area->verticalScrollBar()->sizeHint().width();
    Tex_Mensaje->setFixedSize(anchoTexto, Tex_Mensaje->heightForWidth(anchoTexto));
    area->setWidget(Tex_Mensaje);
  } else {
    Tex_Mensaje->setGeometry(rMensaje);
  }
  DibujaBordeSaliente(*Fondo);
  DibujaMarcoHundido(*Fondo, rTitulo);
  DibujaMarcoHundido(*Fondo, rMensaje);

  Pic_BotAceptar = CreaBoton(0, QStringLiteral("Aceptar"));
  Pic_BotCancelar = CreaBoton(49, QStringLiteral("Cancelar"));
  Pic_BotGuardar = CreaBoton(147, QStringLiteral("Guardar la partida"));
  Pic_BotBorrar = CreaBoton(196, QStringLiteral("Borrar la partida"));
  Pic_BotAyuda = CreaBoton(294, QStringLiteral("Ayuda"));
  Pic_BotSalir = CreaBoton(343, QStringLiteral("Salir"));
  connect(Pic_BotAceptar, &Superficie::Pulsado, this, [this] { Contesta(true); });
  connect(Pic_BotGuardar, &Superficie::Pulsado, this, [this] { Contesta(true); });
  connect(Pic_BotCancelar, &Superficie::Pulsado, this, [this] { Contesta(false); });
  connect(Pic_BotBorrar, &Superficie::Pulsado, this, [this] { Contesta(false); });
  connect(Pic_BotSalir, &Superficie::Pulsado, this, [this] {
    if (clase_ == 1) Contesta(respuesta_);
  });
  connect(Pic_BotAyuda, &Superficie::Pulsado, this, [this] {
    TocaSonido(k_, 0, 9);
    if (k_.Ayuda) k_.Ayuda->AbreTema(tema_);
  });

  const int y = 16 * lineas + 68;
  if (tema_ != 0) ColocaBoton(Pic_BotAyuda, 15, y);
  if (clase_ == 1) {
    respuesta_ = true;
    ColocaBoton(Pic_BotSalir, 336 + extra, y);
  } else if (clase_ == 2) {
    ColocaBoton(Pic_BotAceptar, 171 + extra, y);
    ColocaBoton(Pic_BotCancelar, 332 + extra, y);
  } else if (clase_ == 3) {
    ColocaBoton(Pic_BotGuardar, 171 + extra, y);
    ColocaBoton(Pic_BotBorrar, 332 + extra, y);
  }
  k_.RespuestaMensaje = respuesta_;

  Tex_Titulo->setText(titulo);
}

Superficie* VentanaMensaje::CreaBoton(int xHoja, const QString& consejo) {
  auto* b = new Superficie(this);
  b->resize(48, 48);
  b->Copia(k_.BmpBoton, xHoja, 49, 48, 48, 0, 0);
  b->setToolTip(consejo);
  b->hide();
  return b;
}

void VentanaMensaje::ColocaBoton(Superficie* boton, int x, int y) {
  boton->move(x, y);
  boton->show();
  PonCursor(k_, boton, 21);
}

void VentanaMensaje::Contesta(bool respuesta) {
  TocaSonido(k_, 0, 9);
  respuesta_ = respuesta;
  Cierra();
}

void VentanaMensaje::Cierra() {
  cerrando_ = true;
  k_.RespuestaMensaje = respuesta_;
  // Hidden, which ends its loop, rather than closed, which would take its
  // window away at once: keys the window system addressed to the box before
  // it closed would then be dropped unseen.
  setResult(respuesta_ ? QDialog::Accepted : QDialog::Rejected);
  hide();
}

bool VentanaMensaje::CierraSinRespuesta() {
  if (clase_ == 3) return false;
  respuesta_ = clase_ == 1;
  Cierra();
  return true;
}

void VentanaMensaje::reject() {
  // Esc and the window manager's close: only an information box may go this way.
  if (clase_ == 1) Cierra();
}

void VentanaMensaje::closeEvent(QCloseEvent* evento) {
  if (cerrando_ || clase_ == 1) {
    if (!cerrando_) Cierra();
    evento->accept();
  } else {
    evento->ignore();
  }
}

void VentanaMensaje::keyPressEvent(QKeyEvent* evento) {
  const bool intro = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
  if (clase_ == 1) {
    if (!evento->text().isEmpty() || intro || evento->key() == Qt::Key_Escape) {
      if (k_.Mesa) k_.Mesa->unsetCursor();
      teclaCierre_ = evento->key();
      Cierra();
    }
  } else if (intro) {
    teclaCierre_ = evento->key();
    Contesta(true);
  }
  evento->accept();
}

bool VentanaMensaje::SueltaSuTecla(const QKeyEvent& e) const {
  return e.type() == QEvent::KeyRelease && teclaCierre_ != 0 && e.key() == teclaCierre_;
}

void MuestraMensaje(ContextoKit& k, const QString& titulo, const QString& texto, int lineas, int clase, int tema) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  k.LineasMensaje = lineas;
  k.TipoMensaje = clase;
  k.AyudaMensaje = tema;
  // On the heap: the owner may go while the box is open.
  QPointer<VentanaMensaje> v = new VentanaMensaje(k, titulo, texto, lineas, clase, tema, k.Mesa);
  k.CajasAbiertas.emplace_back(v.data());
  v->exec();
  std::erase_if(k.CajasAbiertas, [&v](const QPointer<QDialog>& caja) { return !caja || caja == v.data(); });
  if (v) {
    k.RespuestaMensaje = v->Respuesta();
    // Its window stays, hidden, until the next box closes: keys the window
    // system addressed to it before it closed may come in after, and with the
    // window gone the window system's layer would drop them unseen.
    delete k.CajaCerrada.data();
    k.CajaCerrada = v.data();
  }
}

int CajasAbiertas(const ContextoKit& k) {
  return int(std::count_if(k.CajasAbiertas.begin(), k.CajasAbiertas.end(),
                           [](const QPointer<QDialog>& caja) { return !caja.isNull(); }));
}

void CierraCajas(ContextoKit& k, int quedan) {
  std::vector<QPointer<QDialog>> abiertas;
  for (const auto& caja : k.CajasAbiertas)
    if (caja) abiertas.push_back(caja);
  for (int i = int(abiertas.size()) - 1; i >= std::max(quedan, 0); --i)
    if (auto* v = qobject_cast<VentanaMensaje*>(abiertas[std::size_t(i)].data())) v->CierraSinRespuesta();
}

}  // namespace tarvelo
