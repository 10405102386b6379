// The bitmap drawing of the kit's picture controls, with the pen, text and copy
// rules that the panels and controls are drawn with.
#include "window_kit/superficie.h"

#include "engine/formato.h"
#include "window_kit/colores.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tarvelo {

// Draws the kit's controls into an off-screen image that paintEvent copies to the screen. The
// drawing methods reach the image through Imagen(), which first fits it to the widget's size, and
// each opens a painter of its own for the one operation. Colours, pen width and font are public
// state read at the moment of drawing, so callers set them beforehand. Nothing drawn is sure to
// show until Refresca() or another paint event.
QFont FuenteKit(const QString& familia, double puntos, bool negrita) {
  QFont f(familia);
  // At 96 dots per inch a point is 96/72 pixels, so 9 points give 12. The floor of 1 is there
  // because Qt wants a pixel size above zero.
  f.setPixelSize(std::max(1, RedondeaEntero(puntos * 96.0 / 72.0)));
  f.setBold(negrita);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

Superficie::Superficie(QWidget* parent)
    : QWidget(parent),
      ColorFondo(ColorBGR(kGrisPanel)),
      ColorTexto(Qt::black),
      Fuente(FuenteKit(kFuenteSans, 8)) {
  // Qt then skips erasing the background before a paint, which avoids flicker; paintEvent has to
  // cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& Superficie::Imagen() {
  if (imagen_.size() != size()) {
    QImage nueva(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    nueva.fill(ColorFondo);
    if (!imagen_.isNull()) {
      // The old picture stays at the top left. What a smaller size cuts off is lost and does not
      // return when the widget grows again.
      QPainter p(&nueva);
      p.drawImage(0, 0, imagen_);
    }
    imagen_ = nueva;
  }
  return imagen_;
}

void Superficie::Borra() { Imagen().fill(ColorFondo); }

namespace {

// The pixels a pen of width w covers across a line at coordinate c.
int Desde(int c, int w) { return c - w / 2; }

}  // namespace

void Superficie::Caja(int x1, int y1, int x2, int y2, const QColor& color) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = std::max(1, GrosorLapiz);
  QPainter p(&Imagen());
  // The outer edges of the frame. With a pen of 2 and x from 10 to 20, l is 9 and r is 19 + 2 - 1
  // = 20.
  const int l = Desde(x1, w), t = Desde(y1, w), r = Desde(x2, w) + w - 1, b = Desde(y2, w) + w - 1;
  p.fillRect(QRect(QPoint(l, t), QPoint(r, Desde(y1, w) + w - 1)), color);
  p.fillRect(QRect(QPoint(l, Desde(y2, w)), QPoint(r, b)), color);
  p.fillRect(QRect(QPoint(l, t), QPoint(Desde(x1, w) + w - 1, b)), color);
  p.fillRect(QRect(QPoint(Desde(x2, w), t), QPoint(r, b)), color);
}

void Superficie::Linea(int x1, int y1, int x2, int y2, const QColor& color) {
  const int w = std::max(1, GrosorLapiz);
  QPainter p(&Imagen());
  if (y1 == y2) {
    if (x1 == x2) return;
    // The end point is left out in either direction: 10 to 15 fills 10..14, and 10 to 5 fills
    // 6..10.
    const int a = x1 < x2 ? x1 : x2 + 1, b = x1 < x2 ? x2 - 1 : x1;
    p.fillRect(QRect(QPoint(a, Desde(y1, w)), QPoint(b, Desde(y1, w) + w - 1)), color);
  } else if (x1 == x2) {
    const int a = y1 < y2 ? y1 : y2 + 1, b = y1 < y2 ? y2 - 1 : y1;
    p.fillRect(QRect(QPoint(Desde(x1, w), a), QPoint(Desde(x1, w) + w - 1, b)), color);
  } else {
    p.setPen(QPen(color, w));
    p.drawLine(x1, y1, x2, y2);
  }
}

void Superficie::Escribe(int x, int y, const QString& texto) {
  QPainter p(&Imagen());
  p.setFont(Fuente);
  const QFontMetrics fm(Fuente);
  if (!TextoTransparente) p.fillRect(x, y, fm.horizontalAdvance(texto), fm.height(), ColorFondo);
  p.setPen(ColorTexto);
  // drawText takes the baseline, so the ascent turns the cell's top into it.
  p.drawText(x, y + fm.ascent(), texto);
}

int Superficie::AnchoTexto(const QString& texto) const { return QFontMetrics(Fuente).horizontalAdvance(texto); }

int Superficie::AltoTexto() const { return QFontMetrics(Fuente).height(); }

void Superficie::Copia(const QImage& lamina, int sx, int sy, int w, int h, int dx, int dy) {
  QPainter p(&Imagen());
  p.drawImage(QPoint(dx, dy), lamina, QRect(sx, sy, w, h));
}

// repaint() paints before it returns, where update() would wait for the event loop; PulsaSpin
// relies on this to show the pressed arrow during its pause.
void Superficie::Refresca() { repaint(); }

void Superficie::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Imagen());
}

// A subclass that overrides this without calling it, as Spin does, emits no Pulsado. The event
// lives only for the call, so a receiver must not keep the pointer.
void Superficie::mousePressEvent(QMouseEvent* evento) { emit Pulsado(evento); }

void Superficie::mouseDoubleClickEvent(QMouseEvent* evento) { evento->accept(); }

}  // namespace tarvelo
