// The online room's own pictures: the magnifier of the users list's search in
// the icon sheet, and the small table drawn between the four seat blocks of
// the room's table panel.
#include "table_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tarvelo::art {

namespace {

const QColor kPanel(0xC0, 0xC0, 0xC0);

}  // namespace

void DrawMagnifier(QImage& sheet) {
  const int x = 347, y = 30;
  QPainter p(&sheet);
  p.fillRect(x, y, 29, 29, kPanel);
  p.setRenderHint(QPainter::Antialiasing);
  // The handle, down to the bottom right, drawn first so the rim covers its end.
  QPen mango(QColor(90, 50, 20), 5, Qt::SolidLine, Qt::RoundCap);
  p.setPen(mango);
  p.drawLine(QPointF(x + 17.5, y + 17.5), QPointF(x + 25.5, y + 25.5));
  p.setPen(QPen(QColor(170, 110, 60), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x + 18.0, y + 17.0), QPointF(x + 25.0, y + 24.0));
  // The glass: pale blue with a highlight, in a dark metal rim.
  const QRectF lente(x + 2.5, y + 2.5, 17, 17);
  QRadialGradient vidrio(x + 8.0, y + 7.5, 11.0);
  vidrio.setColorAt(0.0, Qt::white);
  vidrio.setColorAt(0.35, QColor(200, 228, 255));
  vidrio.setColorAt(1.0, QColor(110, 160, 215));
  p.setBrush(vidrio);
  p.setPen(QPen(QColor(40, 40, 40), 2.5));
  p.drawEllipse(lente);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(245, 245, 245), 1));
  p.drawArc(QRectF(x + 5.5, y + 5.5, 11, 11), 100 * 16, 70 * 16);
}

QImage SmallTable() {
  QImage img(104, 93, QImage::Format_RGB32);
  img.fill(kPanel);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The table seen from above: a wooden rim and green baize, with a faint shadow.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 150, 150));
  p.drawRoundedRect(QRectF(6, 7, 96, 84), 14, 14);
  QLinearGradient madera(0, 3, 0, 88);
  madera.setColorAt(0.0, QColor(170, 105, 55));
  madera.setColorAt(1.0, QColor(110, 60, 25));
  p.setBrush(madera);
  p.setPen(QPen(QColor(70, 35, 10), 1));
  p.drawRoundedRect(QRectF(3.5, 3.5, 96, 84), 14, 14);
  QRadialGradient tapete(52, 44, 52);
  tapete.setColorAt(0.0, QColor(40, 150, 70));
  tapete.setColorAt(1.0, QColor(15, 95, 40));
  p.setBrush(tapete);
  p.setPen(QPen(QColor(10, 60, 25), 1));
  p.drawRoundedRect(QRectF(11.5, 11.5, 80, 68), 8, 8);
  // Three tiles of a chain in the middle: ivory faces with their pips.
  auto ficha = [&](QPointF centro, bool horizontal, int a, int b) {
    const QSizeF lado = horizontal ? QSizeF(22, 11) : QSizeF(11, 22);
    const QRectF r(centro.x() - lado.width() / 2, centro.y() - lado.height() / 2, lado.width(), lado.height());
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 246, 230));
    p.drawRoundedRect(r, 2, 2);
    if (horizontal)
      p.drawLine(QPointF(centro.x(), r.top() + 1.5), QPointF(centro.x(), r.bottom() - 1.5));
    else
      p.drawLine(QPointF(r.left() + 1.5, centro.y()), QPointF(r.right() - 1.5, centro.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    auto puntos = [&](QPointF c, int n) {
      const double d = 2.6;
      const QPointF todos[] = {{-d, -d}, {d, d}, {-d, d}, {d, -d}, {0, 0}, {-d, 0}, {d, 0}};
      // Pips as a die shows them.
      static const int esquema[7][7] = {{}, {4}, {0, 1}, {0, 4, 1}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5, 6}};
      static const int cuenta[7] = {0, 1, 2, 3, 4, 5, 6};
      for (int i = 0; i < cuenta[n]; ++i) p.drawEllipse(c + todos[esquema[n][i]], 1.1, 1.1);
    };
    const QPointF m1 = horizontal ? QPointF(centro.x() - 5.5, centro.y()) : QPointF(centro.x(), centro.y() - 5.5);
    const QPointF m2 = horizontal ? QPointF(centro.x() + 5.5, centro.y()) : QPointF(centro.x(), centro.y() + 5.5);
    puntos(m1, a);
    puntos(m2, b);
  };
  ficha(QPointF(40, 45.5), true, 5, 3);
  ficha(QPointF(62, 45.5), true, 3, 6);
  ficha(QPointF(78.5, 45.5), false, 6, 6);
  return img;
}

}  // namespace tarvelo::art
