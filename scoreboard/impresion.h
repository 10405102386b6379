// The print run: each page is composed as a picture at the table's pixel width (header
// lines, the table picture, the development of the hand, the analysis text, in a
// fixed-width font) and stretched onto the system's default printer, with its current
// settings and no dialog. Every page is a print document of its own. The printer comes
// from a factory: the program's opens the default printer; a test's writes a PDF file.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace tarvelo {

struct Contexto;

// Opens the printer of one print document; null when there is none.
using FabricaImpresora = std::function<std::unique_ptr<QPrinter>()>;

// The system's default printer with its current settings; null when there is none.
std::unique_ptr<QPrinter> ImpresoraPredeterminada();

// The page being composed (`Pic_Imprimir`): a pen that moves as texts are printed, and
// what was drawn, kept as texts and pictures so that the printer gets real text.
class PaginaImpresion {
 public:
  PaginaImpresion();

  int Ancho = 0;       // pixels
  float Alto = 0;      // pixels
  float X = 0;         // the pen
  float Y = 0;
  QColor Color = Qt::black;
  bool Negrita = false;

  // Prints a text at the pen and moves the pen to its end; a line break inside the
  // text ends the line there.
  void Imprime(const QString& texto);
  // Ends the line: the pen to x 0, one line lower.
  void FinLinea();
  void Imagen(int x, int y, const QImage& imagen);
  // Clears to white, the pen at (0, 0); font and colour stay.
  void Borra();
  int AltoLinea() const;
  QFont Fuente() const;
  // Draws the page with its own pixels as the painter's units.
  void Pinta(QPainter& pintor) const;
  // The page as a picture, for whoever wants to look at it.
  QImage Imagen() const;

  struct Texto {
    float X, Y;
    QString Cadena;
    QColor Color;
    bool Negrita;
  };
  struct Dibujo {
    int X, Y;
    QImage Imagen;
  };
  std::vector<Texto> Textos;
  std::vector<Dibujo> Dibujos;
};

// What the run reads besides the game and the settings.
struct DatosImpresion {
  const QImage* Mesa = nullptr;  // the table window's drawing
  int AnchoMesa = 0;             // its table area, pixels
  int AltoPantalla = 0;
};

struct ResultadoImpresion {
  int Paginas = 0;     // pages sent to the printer
  QString Fallo;       // empty when every page was printed
};

// Cuts an analysis text into the lines printed: at most 95 characters, a line break
// ends a line, a longer line is cut after its last blank within the 95 (at the 95th
// character when it has none). A second line break right after one is kept inside the
// next line, where it starts a line of its own.
std::vector<QString> LineasAnalisis(const QString& texto);

// The whole print run; it lets no other events run. The analysis text is the analysis
// window's (Tex_Ana, lines joined by CR LF).
ResultadoImpresion Imprime(const Contexto& c, const DatosImpresion& d, const FabricaImpresora& fabrica,
                           const std::function<void(const PaginaImpresion&)>& alSacarPagina = {});

inline constexpr int CaracteresLineaAnalisis = 95;
// Where the page image starts from the corner of the printable area, in twips.
inline constexpr int MargenIzquierdoTwips = 400;
inline constexpr int MargenSuperiorTwips = 150;

}  // namespace tarvelo
