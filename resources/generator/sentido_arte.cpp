// The direction-of-play pictures: a sunken panel with the table seen from above, a
// tile at each seat and a curved arrow round the table, with the name underneath.
#include "sentido_arte.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tarvelo::art {

namespace {

void DrawSeatTile(QPainter& p, QPointF centre, bool lying) {
  const QSizeF size = lying ? QSizeF(20, 11) : QSizeF(11, 20);
  const QRectF r(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(QColor(250, 250, 242));
  p.drawRoundedRect(r, 2, 2);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  if (lying)
    p.drawLine(QPointF(centre.x(), r.top() + 2), QPointF(centre.x(), r.bottom() - 2));
  else
    p.drawLine(QPointF(r.left() + 2, centre.y()), QPointF(r.right() - 2, centre.y()));
}

void DrawOne(QPainter& p, int x0, bool clockwise, const QString& name) {
  const QColor panel(192, 192, 192);
  p.fillRect(x0, 0, 130, 98, panel);
  // Sunken edge.
  p.setPen(QColor(128, 128, 128));
  p.drawLine(x0, 0, x0 + 129, 0);
  p.drawLine(x0, 0, x0, 97);
  p.setPen(QColor(255, 255, 255));
  p.drawLine(x0 + 1, 97, x0 + 129, 97);
  p.drawLine(x0 + 129, 1, x0 + 129, 97);

  p.setRenderHint(QPainter::Antialiasing, true);
  const QPointF c(x0 + 65, 40);
  // The table.
  p.setPen(QPen(QColor(40, 70, 40), 1));
  p.setBrush(QColor(60, 120, 60));
  p.drawRoundedRect(QRectF(c.x() - 22, c.y() - 22, 44, 44), 4, 4);
  // The seats: West, North, East, South.
  DrawSeatTile(p, c + QPointF(-33, 0), false);
  DrawSeatTile(p, c + QPointF(0, -33), true);
  DrawSeatTile(p, c + QPointF(33, 0), false);
  DrawSeatTile(p, c + QPointF(0, 33), true);

  // The arrow runs round the table between the seats, from South-West onwards.
  const double radius = 17;
  const QRectF ring(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
  const double start = 225;                         // degrees, counter-clockwise from east
  const double span = clockwise ? -290.0 : 290.0;  // Qt's angles grow counter-clockwise
  QPainterPath arc;
  arc.arcMoveTo(ring, start);
  arc.arcTo(ring, start, span);
  const QColor arrow(255, 220, 0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(60, 40, 0), 5, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);
  p.setPen(QPen(arrow, 3, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);
  // Head at the end of the arc, pointing along it.
  const double end = (start + span) * M_PI / 180.0;
  const QPointF tip(c.x() + radius * std::cos(end), c.y() - radius * std::sin(end));
  const double dir = clockwise ? -1.0 : 1.0;  // tangent direction along the travel
  const QPointF along(-std::sin(end) * dir, -std::cos(end) * dir);
  const QPointF across(std::cos(end), -std::sin(end));
  QPolygonF head;
  head << tip + along * 7 << tip + across * 5 << tip - across * 5;
  p.setPen(QPen(QColor(60, 40, 0), 1));
  p.setBrush(arrow);
  p.drawPolygon(head);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);

  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  const QRect text(x0, 78, 130, 17);
  p.setPen(QColor(255, 255, 255));
  p.drawText(text.translated(1, 1), Qt::AlignCenter, name);
  p.setPen(QColor(0, 0, 160));
  p.drawText(text, Qt::AlignCenter, name);
}

}  // namespace

QImage DirectionPictures() {
  QImage img(260, 98, QImage::Format_RGB888);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  DrawOne(p, 0, true, QStringLiteral("Directo"));
  DrawOne(p, 130, false, QStringLiteral("Inverso"));
  p.end();
  return img;
}

}  // namespace tarvelo::art
