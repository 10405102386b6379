// The online room's own pictures: in the icon sheet the magnifier of the users
// list's search, the tables list's icon, the users' marks and the table
// panel's refusals; and the small table drawn between the four seat blocks of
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

namespace {

// A round face of a user, as the users list's mark columns show them: `boca`
// 1 smiles, 0 straight, -1 frowns.
void DrawFace(QPainter& p, QRectF caja, QColor relleno, QColor borde, int boca) {
  p.setBrush(relleno);
  p.setPen(QPen(borde, 1.5));
  p.drawEllipse(caja.adjusted(2.5, 2.5, -2.5, -2.5));
  const QPointF c = caja.center();
  p.setBrush(QColor(30, 30, 30));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(c.x() - 4, c.y() - 3), 1.6, 2.0);
  p.drawEllipse(QPointF(c.x() + 4, c.y() - 3), 1.6, 2.0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
  if (boca == 0) {
    p.drawLine(QPointF(c.x() - 4.5, c.y() + 5), QPointF(c.x() + 4.5, c.y() + 5));
  } else {
    const QRectF arco(c.x() - 5.5, boca > 0 ? c.y() - 1 : c.y() + 4, 11, 8);
    p.drawArc(arco, boca > 0 ? 200 * 16 : 20 * 16, 140 * 16);
  }
}

}  // namespace

void DrawRoomIcons(QImage& sheet) {
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);

  // The tables list's icon, on the list's white: a round green table seen
  // from above with its four chairs.
  {
    const QRectF celda(287, 0, 29, 29);
    p.fillRect(celda, Qt::white);
    p.setPen(QPen(QColor(70, 35, 10), 1));
    p.setBrush(QColor(160, 95, 45));
    for (const QPointF& silla : {QPointF(301.5, 3.5), QPointF(301.5, 25.5), QPointF(290.5, 14.5), QPointF(312.5, 14.5)})
      p.drawRoundedRect(QRectF(silla.x() - 3.5, silla.y() - 3.5, 7, 7), 1.5, 1.5);
    p.setBrush(QColor(150, 90, 40));
    p.drawEllipse(QPointF(301.5, 14.5), 9.5, 9.5);
    p.setBrush(QColor(30, 130, 60));
    p.setPen(QPen(QColor(10, 70, 30), 1));
    p.drawEllipse(QPointF(301.5, 14.5), 7.5, 7.5);
  }

  // The users list's marks, on white: friend, normal, excluded.
  const struct {
    int x, y;
    QColor relleno, borde;
    int boca;
  } caras[] = {{317, 0, QColor(120, 210, 90), QColor(30, 110, 30), 1},
               {317, 30, QColor(250, 220, 90), QColor(150, 120, 20), 0},
               {287, 30, QColor(235, 90, 70), QColor(140, 30, 20), -1}};
  for (const auto& cara : caras) {
    const QRectF celda(cara.x, cara.y, 28, 28);
    p.fillRect(celda, Qt::white);
    DrawFace(p, celda, cara.relleno, cara.borde, cara.boca);
  }

  // The table panel's refusals, on the panel's grey: the administrator has
  // excluded me (no entry), the seat is kept for someone else (a padlock).
  {
    const QRectF celda(317, 60, 28, 28);
    p.fillRect(celda, kPanel);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(215, 20, 20));
    p.drawEllipse(celda.adjusted(2.5, 2.5, -2.5, -2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(323, 71.5, 16, 5));
  }
  {
    const QRectF celda(287, 60, 28, 28);
    p.fillRect(celda, kPanel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 90, 100), 3));
    p.drawArc(QRectF(294.5, 63.5, 13, 14), 0, 180 * 16);
    p.drawLine(QPointF(294.5, 70.5), QPointF(294.5, 74));
    p.drawLine(QPointF(307.5, 70.5), QPointF(307.5, 74));
    QLinearGradient oro(0, 73, 0, 86);
    oro.setColorAt(0.0, QColor(250, 210, 80));
    oro.setColorAt(1.0, QColor(190, 140, 20));
    p.setBrush(oro);
    p.setPen(QPen(QColor(120, 85, 10), 1));
    p.drawRoundedRect(QRectF(291.5, 73.5, 19, 12), 2, 2);
    p.setBrush(QColor(60, 40, 5));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(301, 78.5), 1.8, 1.8);
    p.drawRect(QRectF(300.3, 79, 1.4, 4));
  }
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
