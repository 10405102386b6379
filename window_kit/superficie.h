// A picture control with a persistent bitmap: drawing goes into an off-screen
// image that the widget paints, so it works outside paint events and an animation
// can show each frame at once with Refresca() without letting events run.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

namespace tarvelo {

// Fonts of the kit: pixel sizes from the points a window names (at 96 dots per
// inch) and no antialiasing, so text looks and measures the same everywhere.
// "Courier New" is drawn with Liberation Mono, the sans faces with Liberation Sans.
QFont FuenteKit(const QString& familia, double puntos, bool negrita = false);
inline const QString kFuenteFija = QStringLiteral("Liberation Mono");
inline const QString kFuenteSans = QStringLiteral("Liberation Sans");

class Superficie : public QWidget {
  Q_OBJECT

 public:
  explicit Superficie(QWidget* parent = nullptr);

  // The bitmap, kept at the widget's size (new area in the back colour).
  QImage& Imagen();

  // Drawing state, as the drawing procedures leave it.
  QColor ColorFondo;
  QColor ColorTexto;
  int GrosorLapiz = 1;
  bool TextoTransparente = true;
  QFont Fuente;

  // Clears the bitmap to the back colour.
  void Borra();
  // Box outline from (x1, y1) to (x2, y2), both corners included, with the pen width.
  void Caja(int x1, int y1, int x2, int y2, const QColor& color);
  // Horizontal or vertical line; the end point is not drawn.
  void Linea(int x1, int y1, int x2, int y2, const QColor& color);
  // Text with the top-left of its cell at (x, y); an opaque cell is first filled
  // with the back colour.
  void Escribe(int x, int y, const QString& texto);
  int AnchoTexto(const QString& texto) const;
  int AltoTexto() const;
  // Copies a w x h area of a sheet at (sx, sy) to (dx, dy).
  void Copia(const QImage& lamina, int sx, int sy, int w, int h, int dx, int dy);
  // Shows the bitmap now.
  void Refresca();

 signals:
  void Pulsado(QMouseEvent* evento);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  // A double click is no second press (Qt's default would press again).
  void mouseDoubleClickEvent(QMouseEvent* evento) override;

 private:
  QImage imagen_;
};

}  // namespace tarvelo
