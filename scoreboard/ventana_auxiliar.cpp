// The shared frame of this folder's windows.
#include "scoreboard/ventana_auxiliar.h"

#include "engine/contexto.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace tarvelo {

// Nothing is sized or placed here: a derived window has to call Dimensiona before
// ColocaBotonesAyudaSalida, which reads the window's size.
VentanaAuxiliar::VentanaAuxiliar(Contexto& c_, ContextoKit& k_, int tema, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c(c_), k(k_), tema_(tema) {
  setModal(true);
  Fondo = new Superficie(this);
  Fondo->ColorFondo = ColorBGR(kGrisPanel);
  // Keeps the surface beneath the button pictures, which are its siblings and not its children.
  Fondo->lower();
  Pic_BotAyuda = CreaBoton(HojaBotonAyuda, QString());
  Pic_BotSalir = CreaBoton(HojaBotonSalir, QString());
  connect(Pic_BotAyuda, &Superficie::Pulsado, this, [this] {
    c.kit->TocaSonido(0, 9);
    if (k.Ayuda) k.Ayuda->AbreTema(tema_);
  });
  connect(Pic_BotSalir, &Superficie::Pulsado, this, [this] { Sal(); });
  PonTemaAyuda(this, tema_);
  ayuda_ = new AyudaContextual(k, *this);
}

// As reject() is overridden to do nothing, this goes straight to done(), which ends the exec()
// that Muestra waits in.
void VentanaAuxiliar::Sal() {
  c.kit->TocaSonido(0, 9);
  done(QDialog::Accepted);
}

Superficie* VentanaAuxiliar::CreaBoton(int xHoja, const QString& consejo) {
  auto* b = new Superficie(this);
  b->resize(48, 48);
  if (xHoja >= 0) b->Copia(k.BmpBoton, xHoja, 49, 48, 48, 0, 0);
  if (!consejo.isEmpty()) b->setToolTip(consejo);
  return b;
}

void VentanaAuxiliar::Dimensiona(int ancho, int alto, QSize zona) {
  setFixedSize(ancho, alto);
  // A window of 400 x 300 over an area of 800 x 600 lands at (200, 150).
  move((zona.width() - ancho) / 2, (zona.height() - alto) / 2);
  Fondo->setGeometry(0, 0, ancho, alto);
  Fondo->Borra();
}

// The 48-pixel pictures end up 14 pixels from the sides and 12 from the bottom (60 - 48).
void VentanaAuxiliar::ColocaBotonesAyudaSalida() {
  Pic_BotAyuda->move(14, height() - 60);
  Pic_BotSalir->move(width() - 62, height() - 60);
  PonCursor(k, Pic_BotAyuda, 21);
  PonCursor(k, Pic_BotSalir, 21);
}

// The kit's size counts only when both sides are positive; without it or a primary screen the
// result is 800 x 600.
QSize VentanaAuxiliar::Pantalla() const {
  if (k.AnchoPantalla > 0 && k.AltoPantalla > 0) return {k.AnchoPantalla, k.AltoPantalla};
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(800, 600);
}

}  // namespace tarvelo
