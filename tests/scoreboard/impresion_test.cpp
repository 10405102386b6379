// The print run through Qt's printer into PDF files, one per page: the text read back
// with pdftotext, each page rendered with pdftoppm into the test output folder.
#include "scoreboard/impresion.h"

#include "engine/codigos.h"
#include "table_window/mesa.h"
#include "ventanas_fixture.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tarvelo::prueba {
namespace {

// A printer that writes each print document into a PDF file of its own, on paper of the
// given size with equal margins.
struct ImpresoraPdf {
  // Folder that Archivo puts its files in; the fixture's SetUp sets it before the first print.
  QString carpeta;
  QSizeF papelMm{210, 297};
  double margenMm = 5;
  // Number of printers handed out so far, which is also the number of the last file. It carries on
  // from one run to the next, so a test that prints again sets it to 0 to have pagina_1.pdf mean
  // the first page of the new run.
  int documentos = 0;

  // The returned function keeps a pointer to this object, so the object must outlive it. Paper and
  // margins are read when a printer is asked for, not when Fabrica is called: a test may change
  // the fields between runs. With the default fields the printable width is 210 - 2 x 5 = 200 mm.
  FabricaImpresora Fabrica() {
    return [this]() {
      auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setPageSize(QPageSize(papelMm, QPageSize::Millimeter));
      p->setPageMargins(QMarginsF(margenMm, margenMm, margenMm, margenMm), QPageLayout::Millimeter);
      p->setOutputFileName(Archivo(++documentos));
      return p;
    };
  }
  QString Archivo(int n) const { return carpeta + QStringLiteral("/pagina_%1.pdf").arg(n); }
};

// pdftotext of one PDF file; `opciones` ahead of the file name.
QString TextoPdf(const QString& archivo, QStringList opciones = {QStringLiteral("-layout")}) {
  QProcess p;
  std::string motivo;
  // The final "-" sends the text to standard output, where it is read below. ADD_FAILURE does not
  // leave the function, so a program that does not start gives an empty text and the caller's own
  // checks go on.
  if (!ArrancaProceso(p, QStringLiteral("pdftotext"), opciones << archivo << QStringLiteral("-"), motivo)) {
    ADD_FAILURE() << motivo;
    return {};
  }
  p.waitForFinished(Plazo(20000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

class ImpresionTest : public VentanasTest {
 protected:
  // The programs are looked for first, so that a machine without them fails with their names
  // instead of with comparisons against empty texts. A fatal failure here keeps the test body from
  // running, also when a derived SetUp called this one and carries on after it.
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      FAIL() << "pdftotext and pdftoppm (poppler-utils, scripts/deps) are needed";
    ASSERT_TRUE(dir.isValid());
    pdf.carpeta = dir.path();
    // The picture has the same 1190 x 800 pixels that datos states below; the page height expected
    // by the page break test is worked out from this 1190.
    mesa = QImage(1190, 800, QImage::Format_RGB32);
    mesa.fill(QColor(30, 100, 40));
    // A pointer, not a copy: the picture has to stay alive while printing. One test points it at
    // the canvas of a real table window instead.
    datos.Mesa = &mesa;
    datos.AnchoMesa = 1190;
    datos.AltoPantalla = 800;
  }
  // Prints with the fixture's state and keeps a copy of the pages handed to the callback, so a
  // test can check exact strings and positions that the PDF text loses. The namespace is spelled
  // out because this method hides the function of the same name.
  ResultadoImpresion Imprime() {
    paginas.clear();
    return tarvelo::Imprime(c, datos, pdf.Fabrica(), [this](const PaginaImpresion& p) { paginas.push_back(p); });
  }

  // Removed with its PDF files when the test ends; what a person is to look at goes to
  // CarpetaSalida through Renderiza.
  QTemporaryDir dir;
  ImpresoraPdf pdf;
  QImage mesa;
  DatosImpresion datos;
  std::vector<PaginaImpresion> paginas;
};

// The words pdftotext finds on a page with their boxes, in points.
struct Palabra {
  QString texto;
  QRectF caja;
};
// Reads the word boxes out of the HTML that pdftotext writes with -bbox. When `pagina` is given it
// receives the page size, and is left as it was if no page element is found. The first page
// element is enough, since a file holds one page.
std::vector<Palabra> Palabras(const QString& archivo, QSizeF* pagina = nullptr) {
  const QString html = TextoPdf(archivo, {QStringLiteral("-bbox")});
  std::vector<Palabra> v;
  // The raw strings need the delimiter "re" because the patterns contain a closing parenthesis
  // followed by a quote, which would end a plain raw string.
  const QRegularExpression hoja(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
  if (auto m = hoja.match(html); m.hasMatch() && pagina) *pagina = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  const QRegularExpression palabra(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  for (auto it = palabra.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    v.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return v;
}

// Each PDF page rendered into the test output folder, for a person to look at.
void Renderiza(const ImpresoraPdf& pdf, int paginas, const QString& nombre) {
  // With -singlefile pdftoppm adds no page number to the name, so the number put here is the one
  // that counts. At 60 dots per inch an A4 page comes out about 496 pixels wide (210 / 25.4 x 60).
  for (int n = 1; n <= paginas; ++n) {
    QProcess p;
    std::string motivo;
    if (!ArrancaProceso(p, QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf.Archivo(n),
                         CarpetaSalida() + QStringLiteral("/%1_%2").arg(nombre).arg(n)},
                        motivo)) {
      ADD_FAILURE() << motivo;
      // A page that cannot be rendered is reported, and the others are still tried.
      continue;
    }
    p.waitForFinished(Plazo(20000));
    EXPECT_EQ(p.exitCode(), 0) << "pdftoppm of page " << n;
  }
}

// The lines of a page's text, without the blanks at their ends and with runs of blanks as one.
QStringList Lineas(const QString& texto) {
  QStringList l;
  for (QString linea : texto.split(QLatin1Char('\n'))) {
    // simplified() also takes away carriage returns and the form feed that pdftotext puts after a
    // page, so neither leaves a line of its own.
    linea = linea.simplified();
    if (!linea.isEmpty()) l << linea;
  }
  return l;
}

// Adds a game in play to the printing fixture, and a way to fill the hand with plays whose printed
// rows can be foretold.
class ImpresionPartidaTest : public ImpresionTest {
 protected:
  void SetUp() override {
    ImpresionTest::SetUp();
    EstadoPartida& p = c.partida;
    p.TituloPartida = "Partida de prueba";
    // Year, month, day, hour and minute run together: the header is expected to show it as 2 Ago
    // 2011 16:32.
    p.CodigoPartida = "201108021632";
    p.PartidaEnJuego = true;
    // Play runs 4, 3, 2, 1, the order in which Jugadas seats its records. The derived values are
    // worked out after this is set.
    p.SentidoJuego = 2;
    CalculaValoresDerivados(c);
  }
  // n plays of the hand: a tile for every fourth, passes between.
  void Jugadas(int n, bool manoEnJuego) {
    EstadoMesa& m = c.mesa;
    // Records are numbered from 1, so there is one more than n and record 0 stays blank.
    m.Jugadas.assign(std::size_t(n + 1), RegJugada{});
    for (int i = 1; i <= n; ++i) {
      RegJugada& r = m.Jugadas[std::size_t(i)];
      // Plays 1 to 5 fall to seats 4, 3, 2, 1 and 4 again.
      r.Jugador = std::int16_t(4 - (i - 1) % 4);
      // Seat 4 lays all the tiles. Play 1 is 1/4 and thought over (1 % 8 is 1, printed "Si"); play
      // 5 is 5/1, since (5 + 3) % 7 is 1, and not thought over. The two faces are 3 apart modulo
      // 7, so no double comes out. The tiles need not fit one another.
      if (i % 4 == 1) {
        r.Accion = 1;
        r.CaraCubre = std::int16_t(i % 7);
        r.CaraAbre = std::int16_t((i + 3) % 7);
        r.FuePensada = std::int16_t(i % 8 == 1 ? -1 : 0);
      } else {
        // The play right after a tile is a draw and the next two are passes, so a list of four or
        // more plays shows the three kinds of row.
        r.Accion = i % 4 == 2 ? JugadaRobo : JugadaPase;
      }
    }
    // While the hand is in play, record n stands for the turn in progress and is not listed; once
    // the hand is over it counts as a play like the others.
    m.NumJugada = std::int16_t(n);
    m.ManoEnJuego = manoEnJuego;
  }
};

TEST_F(ImpresionTest, AnalysisTextIsCutIntoLinesOfNinetyFiveAtMost) {
  // Ten words and their blanks take 90 characters and the next blank is the 99th, past the limit
  // of 95, so the cut falls after the 90th.
  const QString palabras = QStringLiteral("abcdefgh ").repeated(12);  // blanks at 9, 18, ... 108
  const QString seguido(100, QLatin1Char('x'));
  struct Caso {
    QString texto;
    QStringList lineas;
  };
  for (const Caso& k : std::vector<Caso>{
           {QString(), {QString()}},
           {QStringLiteral("abc"), {QStringLiteral("abc")}},
           {QStringLiteral("uno\r\ndos"), {QStringLiteral("uno"), QStringLiteral("dos")}},
           {QStringLiteral("uno\r\n"), {QStringLiteral("uno")}},
           // The second of two breaks is no line end: it starts the next line.
           {QStringLiteral("uno\r\n\r\ndos"), {QStringLiteral("uno"), QStringLiteral("\r\ndos")}},
           // Cut after the last blank within 95, which stays at the line's end.
           {palabras, {palabras.left(90), palabras.mid(90)}},
           // No blank at all: cut at the 95th character.
           {seguido, {seguido.left(95), seguido.mid(95)}},
           {QString(95, QLatin1Char('y')), {QString(95, QLatin1Char('y'))}},
       }) {
    const std::vector<QString> v = LineasAnalisis(k.texto);
    EXPECT_EQ(QStringList(v.begin(), v.end()), k.lineas) << k.texto.toStdString();
  }
}

TEST_F(ImpresionPartidaTest, OnePageWithTheHeaderTheTableTheDevelopmentAndTheAnalysis) {
  EstadoPartida& p = c.partida;
  p.PartidaImportada = true;
  p.NumeroPartidaSala = 1234;
  p.NumeroMesaSala = 7;
  p.UsuarioPartida = {"", "Ana", "Berta", "Carla", "Dora"};
  // Levels by seat, with place 0 unused. Berta's level 0 is printed as no level at all, while
  // Dora's 1 follows her name in parentheses.
  p.NivelUsuarioPartida = {0, 3, 0, 2, 1};
  p.NombrePareja = {"", "Las del sur", "Las del oeste"};
  p.JugadorSalidaPartida = 2;
  // The table window of a 1280 x 800 screen right after a deal.
  Mesa tablero(c, k);
  tablero.FijaPantalla(1280, 800);
  c.ajustes.TipoTapiz = 1;
  c.ajustes.ColorTapiz = 0x206020;
  tablero.DisponeVentanaMesa();
  tablero.PreparaTapizMesa();
  for (int j = 1; j <= 4; ++j) {
    for (int s = 1; s <= 7; ++s) {
      // Seat 1 takes tiles 1 to 7 and seat 4 takes 22 to 28, so the 28 numbers are dealt once
      // each; seat 3's second tile is 7 x 2 + 2 = 16.
      const int n = 7 * (j - 1) + s;
      c.mesa.Manos[std::size_t(j)][std::size_t(s)] = {ValorMayorFicha(std::int16_t(n)), ValorMenorFicha(std::int16_t(n)),
                                                      FichaEnMano};
    }
    c.mesa.FichasRecibidas[std::size_t(j)] = c.mesa.FichasEnMano[std::size_t(j)] = 7;
  }
  c.mesa.ManoEnJuego = true;
  c.mesa.NumJugada = 1;
  tablero.CalculaDisposicionManos();
  tablero.RedibujaMesa();
  // The real canvas replaces the plain picture of SetUp, so its width has to agree with the
  // AnchoMesa already in datos.
  ASSERT_EQ(k.AnchoMesa, 1190);
  datos.Mesa = &tablero.Lienzo();

  // Done after the table is drawn: this replaces the plays and the play number, while the picture
  // still shows the hand as dealt.
  Jugadas(6, true);
  c.ajustes.ImprimirDesarrollo = true;
  c.ajustes.ImprimirAnalisis = true;
  c.eleccion.Tex_Ana = "Historia de la mano.\r\n\r\nSale Jugador4 con el 6/6.";
  const ResultadoImpresion r = Imprime();
  ASSERT_TRUE(r.Fallo.isEmpty()) << r.Fallo.toStdString();
  ASSERT_EQ(r.Paginas, 1);
  EXPECT_EQ(Lineas(TextoPdf(pdf.Archivo(1))),
            (QStringList{
                QStringLiteral("Título..: Partida de prueba"),
                QStringLiteral("Comienza: 2 Ago 2011 16:32"),
                QStringLiteral("Finaliza: Sin finalizar"),
                QStringLiteral("Partida.: 1234 Mesa: 7"),
                QStringLiteral("Berta y Dora (1) (Las del sur)"),
                QStringLiteral("Ana (3) y Carla (2) (Las del oeste)"),
                QStringLiteral("Jugador Ficha Piensa"),
                QStringLiteral("========= ===== ======"),
                QStringLiteral("Jugador4 1/4 Si"),
                QStringLiteral("Jugador3 Roba"),
                QStringLiteral("Jugador2 Pasa"),
                QStringLiteral("Jugador1 Pasa"),
                QStringLiteral("Jugador4 5/1 No"),  // the sixth play is the turn in progress
                QStringLiteral("Historia de la mano."),
                QStringLiteral("Sale Jugador4 con el 6/6."),
            }));
  // The table picture between the header and the development; the first column of the
  // development's names right-aligned in nine.
  const PaginaImpresion& pag = paginas.at(0);
  ASSERT_EQ(pag.Dibujos.size(), 1u);
  EXPECT_EQ(pag.Dibujos[0].Imagen.size(), QSize(1190, 800));
  const auto linea = std::find_if(pag.Textos.begin(), pag.Textos.end(),
                                  [](const auto& t) { return t.Cadena == QStringLiteral(" Jugador4  1/4    Si"); });
  ASSERT_NE(linea, pag.Textos.end());
  // The first play lies two line heights below the start of the list, the room of its two heading
  // lines, which in turn begins 28 pixels under the 800 of the picture.
  EXPECT_EQ(linea->Y, float(pag.Dibujos[0].Y + 800 + 28 + 2 * pag.AltoLinea()));
  Renderiza(pdf, r.Paginas, QStringLiteral("impresion_completa"));
}

TEST_F(ImpresionPartidaTest, AllSwitchesOffPrintTheHeaderAlone) {
  c.ajustes.ImprimirMesa = false;
  Jugadas(6, false);
  c.partida.PartidaEnJuego = false;
  c.partida.FechaFinPartida = "201108031015";
  c.partida.CodigoPartida = std::string(CodigoSinPartida);
  // Text is given although the analysis is not switched on here, so that its absence from the page
  // means something.
  c.eleccion.Tex_Ana = "no se imprime";
  const ResultadoImpresion r = Imprime();
  ASSERT_EQ(r.Paginas, 1);
  EXPECT_EQ(Lineas(TextoPdf(pdf.Archivo(1))),
            (QStringList{QStringLiteral("Título..: Partida de prueba"), QStringLiteral("Comienza:"),
                         QStringLiteral("Finaliza: 3 Ago 2011 10:15")}));
  // Lineas drops blanks, so the blank starting date is looked for in the captured page and not in
  // the PDF text.
  EXPECT_TRUE(paginas.at(0).Dibujos.empty());
  // No game: 17 blanks after "Comienza: ".
  EXPECT_EQ(paginas.at(0).Textos.at(3).Cadena, QString(17, QLatin1Char(' ')));
}

TEST_F(ImpresionPartidaTest, AFirstLeaderOutsideTheTableNamesNoPairs) {
  EstadoPartida& p = c.partida;
  c.ajustes.ImprimirMesa = false;
  p.PartidaImportada = true;
  p.NumeroPartidaSala = 1234;
  p.NumeroMesaSala = 7;
  p.UsuarioPartida = {"", "Ana", "Berta", "Carla", "Dora"};
  p.NombrePareja = {"", "Las del sur", "Las del oeste"};
  // Seats run from 1 to 4; these values lie on both sides of that range. The expected header is
  // that of an imported game without its two lines of pairs.
  for (int salida : {0, -1, 5, 9}) {
    p.JugadorSalidaPartida = std::int16_t(salida);
    // Each run writes pagina_1.pdf again, the file read below.
    pdf.documentos = 0;
    const ResultadoImpresion r = Imprime();
    ASSERT_EQ(r.Paginas, 1) << salida;
    EXPECT_EQ(Lineas(TextoPdf(pdf.Archivo(1))),
              (QStringList{QStringLiteral("Título..: Partida de prueba"), QStringLiteral("Comienza: 2 Ago 2011 16:32"),
                           QStringLiteral("Finaliza: Sin finalizar"), QStringLiteral("Partida.: 1234 Mesa: 7")}))
        << salida;
  }
}

TEST_F(ImpresionPartidaTest, AfterTheEndOfAHandEveryPlayIsListed) {
  c.ajustes.ImprimirMesa = false;
  c.ajustes.ImprimirDesarrollo = true;
  for (bool enJuego : {true, false}) {
    Jugadas(5, enJuego);
    pdf.documentos = 0;
    Imprime();
    int lineas = 0;
    // A row of the list is 20 characters wide: nine for the name, then the tile and the answer, as
    // in " Jugador4  1/4    Si". Draws and passes are padded to the same width, so they count too.
    for (const auto& t : paginas.at(0).Textos)
      if (t.Cadena.size() == 20 && t.Cadena.startsWith(QStringLiteral(" Jugador"))) ++lineas;
    EXPECT_EQ(lineas, enJuego ? 4 : 5);
  }
}

TEST_F(ImpresionPartidaTest, LongListsBreakIntoPagesEachItsOwnDocument) {
  c.ajustes.ImprimirDesarrollo = true;
  c.ajustes.ImprimirAnalisis = true;
  Jugadas(110, false);
  QString analisis;
  for (int i = 1; i <= 80; ++i) analisis += QStringLiteral("Linea %1 del analisis.\r\n").arg(i);
  c.eleccion.Tex_Ana = analisis.toStdString();
  const ResultadoImpresion r = Imprime();
  ASSERT_TRUE(r.Fallo.isEmpty());
  ASSERT_GE(r.Paginas, 3);
  EXPECT_EQ(int(paginas.size()), r.Paginas);
  for (int n = 1; n <= r.Paginas; ++n) EXPECT_TRUE(QFile::exists(pdf.Archivo(n))) << n;
  EXPECT_FALSE(QFile::exists(pdf.Archivo(r.Paginas + 1)));

  const PaginaImpresion& primera = paginas.front();
  // The height is about 1766 pixels, which puts the limit for development lines near 1741 and the
  // one for analysis lines near 1656.
  const float alto = primera.Alto, linea = float(primera.AltoLinea());
  // 190 mm on 200 mm of printable width: the page is 1190 x 1.41 / 0.95 pixels high.
  EXPECT_FLOAT_EQ(alto, 1190 * 1.41f / 0.95f);
  // A development line goes to the next page only once the pen is past the height minus
  // 25; an analysis line past the height minus 110. The line that broke the page opens
  // the next one.
  int jugadasVistas = 0, analisisVistas = 0;
  for (std::size_t n = 0; n < paginas.size(); ++n) {
    const auto& textos = paginas[n].Textos;
    ASSERT_FALSE(textos.empty());
    for (const auto& t : textos) {
      const bool jugada = t.Cadena.size() == 20 && t.Cadena.startsWith(QStringLiteral(" Jugador"));
      const bool deAnalisis = t.Cadena.startsWith(QStringLiteral("Linea "));
      if (jugada) ++jugadasVistas;
      if (deAnalisis) ++analisisVistas;
      if (jugada) {
        EXPECT_LE(t.Y, alto - 25 + linea) << "page " << n + 1;
      }
      if (deAnalisis) {
        EXPECT_LE(t.Y, alto - 110 + linea) << "page " << n + 1;
      }
    }
    if (n + 1 < paginas.size()) {
      // The last string tells which list was being printed when the page broke, and so which limit
      // applied. One more line under it must pass that limit, or the page was broken too early.
      const auto& ultima = textos.back();
      const float limite = ultima.Cadena.startsWith(QStringLiteral("Linea ")) ? 110 : 25;
      EXPECT_GT(ultima.Y + linea, alto - limite) << "page " << n + 1 << " left room for a line";
      EXPECT_FLOAT_EQ(paginas[n + 1].Textos.front().Y, 0) << "no header on page " << n + 2;
    }
  }
  // Totals over the pages together: a line lost or printed twice at a page break would change
  // them.
  EXPECT_EQ(jugadasVistas, 110);
  EXPECT_EQ(analisisVistas, 80);
  EXPECT_TRUE(Lineas(TextoPdf(pdf.Archivo(r.Paginas))).contains(QStringLiteral("Linea 80 del analisis.")));
  Renderiza(pdf, r.Paginas, QStringLiteral("impresion_paginas"));
}

TEST_F(ImpresionPartidaTest, EveryPrintedWordLiesInsideThePrintableArea) {
  c.ajustes.ImprimirDesarrollo = true;
  c.ajustes.ImprimirAnalisis = true;
  Jugadas(70, false);
  // The first blank is the 96th character, out of reach of the cut, so the first line is a full 95
  // characters, the longest that LineasAnalisis gives.
  c.eleccion.Tex_Ana = std::string(95, 'w') + " " + std::string(40, 'z');
  // The printable widths are 200, 140 and 132 mm. The first two are set against a chosen 190 mm,
  // which fits the first and not the second; the third is set against 100 mm, which leaves part of
  // the paper's width free.
  struct Caso {
    QSizeF papel;
    double margen;
    int ancho;  // mm
  };
  // A4 with 5 mm margins at 190 mm (s 0.95), and paper whose printable width is below
  // the chosen one (s held at 1).
  for (const Caso& k : {Caso{{210, 297}, 5, 190}, Caso{{210, 297}, 35, 190}, Caso{{148, 210}, 8, 100}}) {
    c.ajustes.AnchoImpresion = std::int16_t(k.ancho);
    pdf.papelMm = k.papel;
    pdf.margenMm = k.margen;
    pdf.documentos = 0;
    const ResultadoImpresion r = Imprime();
    ASSERT_TRUE(r.Fallo.isEmpty());
    // Points in a millimetre, to match the boxes of pdftotext: a margin of 5 mm is about 14.2
    // points.
    const double pt = 72 / 25.4;
    for (int n = 1; n <= r.Paginas; ++n) {
      QSizeF hoja;
      const auto palabras = Palabras(pdf.Archivo(n), &hoja);
      // Without words the containment loop below would pass without checking anything.
      ASSERT_FALSE(palabras.empty());
      const QRectF imprimible(k.margen * pt, k.margen * pt, hoja.width() - 2 * k.margen * pt,
                              hoja.height() - 2 * k.margen * pt);
      for (const Palabra& w : palabras)
        EXPECT_TRUE(imprimible.contains(w.caja))
            << w.texto.toStdString() << " page " << n << " of paper " << k.papel.width() << " margin " << k.margen;
    }
    // The long word is cut at its 95th character, not lost.
    EXPECT_TRUE(Lineas(TextoPdf(pdf.Archivo(r.Paginas))).contains(QString(95, QLatin1Char('w'))));
  }
}

TEST_F(ImpresionPartidaTest, APrinterThatIsMissingFailsOrHasNoWidthIsReported) {
  c.ajustes.ImprimirDesarrollo = true;
  Jugadas(100, false);
  // No printer.
  ResultadoImpresion r = tarvelo::Imprime(c, datos, [] { return std::unique_ptr<QPrinter>(); });
  EXPECT_EQ(r.Paginas, 0);
  EXPECT_TRUE(r.Fallo.contains(QStringLiteral("no hay ninguna impresora"))) << r.Fallo.toStdString();
  // A printable width of 0 mm.
  pdf.papelMm = {0.4, 297};
  // Without margins the printable width is the paper's own 0.4 mm, less than one whole millimetre.
  pdf.margenMm = 0;
  r = Imprime();
  EXPECT_EQ(r.Paginas, 0);
  EXPECT_TRUE(r.Fallo.contains(QStringLiteral("ancho"))) << r.Fallo.toStdString();
  // A printer error on the second page: the run stops there.
  pdf.papelMm = {210, 297};
  // The fields go back to ordinary paper before the factory is used again, as it reads them for
  // each printer.
  pdf.margenMm = 5;
  pdf.documentos = 0;
  const auto buena = pdf.Fabrica();
  int pedidas = 0;
  r = tarvelo::Imprime(c, datos, [&]() {
    auto p = buena();
    // The printer is a good one until its file name is changed to a folder that does not exist, so
    // the failure comes when the second document is opened and the first is already written.
    if (++pedidas == 2) p->setOutputFileName(dir.path() + QStringLiteral("/no/existe/pagina.pdf"));
    return p;
  });
  // The page that failed is not counted, but the message names it.
  EXPECT_EQ(r.Paginas, 1);
  EXPECT_TRUE(r.Fallo.contains(QStringLiteral("página 2"))) << r.Fallo.toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
