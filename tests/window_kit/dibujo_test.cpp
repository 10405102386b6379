/*
 * Checks the drawing helpers for frames, borders and embossed text by reading single pixels and
 * the bounding box of one colour. Lines are checked at exact coordinates, while text is judged by
 * where its ink begins and ends, with positions measured from the font where needed. The expected
 * coordinates follow from the size given to each surface, so resizing one means working them out
 * again.
 */
#include "kit_fixture.h"

#include <QLineEdit>

namespace tarvelo::prueba {
namespace {

QColor Pixel(Superficie& s, int x, int y) { return QColor(s.Imagen().pixel(x, y)); }

// Bounding box of the pixels of one colour.
QRect Caja(Superficie& s, const QColor& color) {
  // Stays null when the colour is absent, so callers check for an empty result before trusting its
  // edges. Only exact matches count, not blended shades.
  QRect r;
  const QImage& im = s.Imagen();
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      if (QColor(im.pixel(x, y)) == color) r |= QRect(x, y, 1, 1);
  return r;
}

const QColor kB = ColorBGR(kBlanco), kG = ColorBGR(kGris), kP = ColorBGR(kGrisPanel);
const QColor kAzulRelieve = ColorBGR(kAzulOscuro);

class DibujoTest : public KitTest {
 protected:
  // The last column is 119 and the last row 39; the frame checks on `s` count from these.
  DibujoTest() { s.resize(120, 40); }
  Superficie s;
};

TEST_F(DibujoTest, ControlBackgroundWithoutTitleFramesFromTheTop) {
  DibujaFondoControl(s, QString());
  EXPECT_EQ(Pixel(s, 0, 0), kB);
  EXPECT_EQ(Pixel(s, 118, 20), kB);  // white box right edge at W - 2
  EXPECT_EQ(Pixel(s, 1, 1), kG);
  EXPECT_EQ(Pixel(s, 119, 39), kG);
  EXPECT_EQ(Pixel(s, 60, 20), kP);
  const QImage sinTitulo = s.Imagen().copy();
  // A title of blanks alone counts as no title: the frame must not drop to y 6 or be cut.
  DibujaFondoControl(s, QStringLiteral("    "));
  EXPECT_EQ(s.Imagen(), sinTitulo);
}

TEST_F(DibujoTest, ControlBackgroundTitleCutsTheFrameAndIsCentred) {
  s.Fuente = FuenteKit(kFuenteSans, 8);
  DibujaFondoControl(s, QStringLiteral("  Sonidos  "));
  EXPECT_EQ(Pixel(s, 0, 6), kB);   // frame from y 6
  EXPECT_EQ(Pixel(s, 0, 3), kP);
  // The title goes in with two blanks on each side, but is expected with one in front and both
  // behind; centring is measured on that text. If it were 60 wide, x would be (120 - 60) / 2 = 30.
  const QString texto = QStringLiteral(" Sonidos  ");
  const int x = (120 - s.AnchoTexto(texto)) / 2;
  EXPECT_EQ(Pixel(s, x + 1, 6), kP);  // the opaque blank erased the frame line
  const QRect azul = Caja(s, kAzulRelieve);
  ASSERT_FALSE(azul.isEmpty());
  EXPECT_GE(azul.left(), x + 1);
  EXPECT_LE(azul.right(), x + s.AnchoTexto(texto));
  EXPECT_LT(azul.top(), 6);
}

TEST_F(DibujoTest, TitleWiderThanTheSurfaceStartsLeftOfIt) {
  Superficie estrecha;
  estrecha.resize(30, 30);
  DibujaFondoControl(estrecha, QStringLiteral("Un título muy largo para el panel"));
  // Centred from a negative x: the title runs over both edges.
  const QRect azul = Caja(estrecha, kAzulRelieve);
  // On columns 0 to 29, ink must come within five columns of either edge. An empty box has its
  // right at -1 and would fail the next check.
  EXPECT_LE(azul.left(), 4);
  EXPECT_GE(azul.right(), 25);
}

TEST_F(DibujoTest, EmbossedTextIsBlueOverAWhiteCopyUpAndLeft) {
  s.Borra();
  EscribeRelieve(s, 10, 10, QStringLiteral("Tarvelo"), true);
  const QRect blanco = Caja(s, kB), azul = Caja(s, kAzulRelieve);
  ASSERT_FALSE(blanco.isEmpty());
  // The blue hides part of the white, but the white's top row and left column still show, so the
  // corners can be compared.
  EXPECT_EQ(azul.topLeft(), blanco.topLeft() + QPoint(1, 1));
}

TEST_F(DibujoTest, OpaqueEmbossingHidesTheLineBehindTheText) {
  for (bool transparente : {true, false}) {
    s.Borra();
    s.Linea(0, 15, 120, 15, Qt::black);
    // Blanks leave no ink, so the point on the line shows only whether the text's background was
    // painted.
    EscribeRelieve(s, 10, 10, QStringLiteral("   "), transparente);
    EXPECT_EQ(Pixel(s, 12, 15), transparente ? QColor(Qt::black) : kP) << transparente;
  }
}

TEST_F(DibujoTest, RaisedAndSunkenBordersAreTwoPixelsWide) {
  Superficie b;
  b.resize(50, 30);
  for (bool saliente : {true, false}) {
    // Clearing first keeps the raised border from showing through in the sunken round.
    b.Borra();
    saliente ? DibujaBordeSaliente(b) : DibujaBordeHundido(b);
    const QColor luz = saliente ? kB : kG, sombra = saliente ? kG : kB;
    EXPECT_EQ(Pixel(b, 0, 0), luz);
    EXPECT_EQ(Pixel(b, 1, 15), luz);
    EXPECT_EQ(Pixel(b, 25, 1), luz);
    EXPECT_EQ(Pixel(b, 49, 29), sombra);
    EXPECT_EQ(Pixel(b, 48, 15), sombra);
    EXPECT_EQ(Pixel(b, 25, 28), sombra);
    EXPECT_EQ(Pixel(b, 2, 2), kP);
    // The pen must be back at one pixel, or the next line drawn on the surface would come out
    // thick.
    EXPECT_EQ(b.GrosorLapiz, 1);
  }
}

TEST_F(DibujoTest, SectionFrameCentresItsTitleAboveTheTopLine) {
  Superficie v;
  v.resize(200, 120);
  v.Borra();
  // The white box runs from (10, 30) to (110, 80) and its grey copy lies one pixel right and down,
  // ending at (111, 81).
  DibujaMarcoSeccion(v, 10, 30, 100, 50, QStringLiteral("Jugadores"));
  EXPECT_EQ(Pixel(v, 10, 50), kB);
  EXPECT_EQ(Pixel(v, 110, 50), kB);
  EXPECT_EQ(Pixel(v, 11, 50), kG);
  EXPECT_EQ(Pixel(v, 111, 81), kG);
  const QRect rojo = Caja(v, ColorBGR(kRojoOscuro));
  ASSERT_FALSE(rojo.isEmpty());
  EXPECT_NEAR(rojo.center().x(), 61, 2);  // centred on x 60, one pixel right
  EXPECT_LT(rojo.top(), 30);
}

TEST_F(DibujoTest, TextFrameCentresTheTextBoxInIt) {
  QWidget ventana;
  // The surface and the text box share a parent and the surface sits at its origin, so pos() and
  // the frame use the same coordinates.
  Superficie fondo(&ventana);
  fondo.resize(300, 100);
  QLineEdit caja(&ventana);
  caja.resize(100, 20);
  caja.hide();
  DibujaMarcoTexto(fondo, caja, 10, 40, QStringLiteral("Título"), 101);
  EXPECT_EQ(caja.pos(), QPoint(12, 48));  // 11.5 goes to the even 12
  // The window is never shown, so isVisible() would be false either way; isHidden() tells whether
  // the call showed the box.
  EXPECT_FALSE(caja.isHidden());
  EXPECT_EQ(Pixel(fondo, 10, 70), kB);
  EXPECT_EQ(Pixel(fondo, 112, 71), kG);
  EXPECT_LT(Caja(fondo, kAzulRelieve).top(), 40);
}

}  // namespace
}  // namespace tarvelo::prueba
