// The statistics sheet: the counts over the play records, then six sections drawn at
// fixed character columns of a 7-pixel fixed-width font.
#include "scoreboard/estadis.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tarvelo {

namespace {

// These three read the same in BGR and RGB order; a new colour passed to ColorBGR must have its
// bytes in BGR order.
constexpr std::uint32_t kPurpura = 0xD000D0;
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kGrisClaro = 0xEAEAEA;

// Places a value so that its last character lies at position `fin` (1 = first) of a
// line of blanks.
void PonCampo(QString& linea, int fin, const QString& valor) {
  // The index is 0-based while fin is 1-based: "12" with fin 14 fills indexes 12 and 13.
  // Characters that fall outside the line are dropped.
  const int inicio = fin - int(valor.size());
  for (int i = 0; i < valor.size(); ++i) {
    const int pos = inicio + i;
    if (pos >= 0 && pos < linea.size()) linea[pos] = valor[i];
  }
}

QString Formato(double valor, const char* patron) { return QString::fromStdString(FormateaNumero(valor, patron)); }

}  // namespace

// Goes through the whole record once per player, so each row keeps its tiles in play order while
// the suit tables and totals build up across players.
CuentaHoja CuentaEstadisticas(const Contexto& c) {
  CuentaHoja h;
  const EstadoMesa& m = c.mesa;
  // Records count from 1 and the one at NumJugada is still pending. With NumJugada at 0 or 1 the
  // loop below does not run, and the vector's size bounds it as well.
  const int ultima = std::min<int>(m.NumJugada - 1, int(m.Jugadas.size()) - 1);
  const bool salidaObligada = c.partida.NumMano == 1 && c.partida.PrimeraMano == 1;
  std::array<std::int16_t, 4> orden{};
  const int jugadores = RecorreJugadores(c, m.JugadorSalida, orden);
  for (int n = 0; n < jugadores; ++n) {
    const std::int16_t j = orden[std::size_t(n)];
    CuentaHoja::Fila fila;
    fila.Jugador = j;
    for (int i = 1; i <= ultima; ++i) {
      const RegJugada& r = m.Jugadas[std::size_t(i)];
      if (r.Jugador != j) continue;
      if (r.Accion == JugadaRobo || r.Accion == JugadaPase) {
        // A draw or a pass shows that the player could not match either end, so both are marked.
        // The mark is a flag, not a count: drawing and then passing on the same ends leaves 1. The
        // first record has no earlier ends to read.
        if (i >= 2)
          for (int e : {r.ExtremosPrevios[1], r.ExtremosPrevios[2]})
            if (EsPinta(e)) h.PasesPalo[std::size_t(e)][std::size_t(j)] = 1;
        continue;
      }
      const int cubre = r.CaraCubre, abre = r.CaraAbre;
      const bool doble = cubre == abre;
      fila.Fichas.push_back({r.CaraCubre, r.CaraAbre});
      // Covering an end with a double leaves the same suit open, so it is no cut.
      if (i >= 2 && !doble && EsPinta(cubre)) ++h.CortesPalo[std::size_t(cubre)][std::size_t(j)];
      // The obligatory double six opens nothing; a later double neither.
      if (!(i == 1 && salidaObligada) && !(doble && i >= 2)) {
        // A free lead leaves both its pips open: 6-4 counts as opening 4 and 6, and a double 5-5
        // counts 5 once. If 4-2 is then laid on the 4, it adds a cut of 4 and an opening of 2.
        if (EsPinta(abre)) ++h.AperturasPalo[std::size_t(abre)][std::size_t(j)];
        if (i == 1 && !doble && EsPinta(cubre)) ++h.AperturasPalo[std::size_t(cubre)][std::size_t(j)];
      }
      if (EsPinta(cubre)) ++h.FichasPalo[std::size_t(cubre)];
      // A double counts once in its suit, so a full suit comes to 7 tiles; the row of unplayed
      // tiles subtracts from that 7.
      if (!doble && EsPinta(abre)) ++h.FichasPalo[std::size_t(abre)];
      ++h.TotalFichasJugadas;
      if (EsPinta(cubre) && EsPinta(abre)) h.TotalPuntosJugados += cubre + abre;
    }
    h.Filas.push_back(std::move(fila));
  }
  return h;
}

Estadis::Estadis(Contexto& c_, ContextoKit& k_, QWidget* parent) : VentanaAuxiliar(c_, k_, 2171, parent) {
  setObjectName(QStringLiteral("estadis"));
  Texto = new Superficie(this);
  Texto->ColorFondo = ColorBGR(kBlanco);
  Texto->Fuente = FuenteKit(kFuenteFija, 8.25);
  Pic_BotAyuda->setToolTip(QStringLiteral("Ayuda sobre Estadísticas"));
  Pic_BotSalir->setToolTip(QStringLiteral("Salir de Estadísticas"));
  if (k.Mesa) k.Mesa->unsetCursor();
  if (c.partida.PartidaEnJuego && !c.flujo.RepartoManual) {
    // This path sizes the window and places its buttons through DibujaFondo, so the fixed layout
    // below must be skipped.
    Estadisticas();
    return;
  }
  // No sheet: the window of design size, its buttons without pictures.
  Dimensiona(AnchoDisenoEstadis, AltoDisenoEstadis, Pantalla());
  Texto->setGeometry(10, 10, AnchoDisenoEstadis - 22, AltoDisenoEstadis - 88);
  Texto->Borra();
  for (Superficie* b : {Pic_BotAyuda, Pic_BotSalir}) b->Borra();
  Pic_BotAyuda->move(14, height() - 60);
  Pic_BotSalir->move(width() - 62, height() - 60);
}

// All text of the sheet goes through here, so that Escritos stays in step with what is drawn.
void Estadis::Escribe(int x, int y, const QString& texto, const QColor& color) {
  Texto->ColorTexto = color;
  Texto->Escribe(x, y, texto);
  Escritos.push_back({x, y, texto, color});
}

// The y given is that of the dividing line, not the top of the tile: the upper digit's text starts
// 13 pixels above it.
void Estadis::FichaDePie(int x, int y, int arriba, int abajo, const QColor& cifras, const QColor& linea, int largo) {
  Escribe(x, y - 13, QString::number(arriba), cifras);
  Texto->Linea(x, y, x + largo, y, linea);
  // The lower digit's text starts a pixel above the line; where the font's digits sit
  // high in their cell they would touch the line and look overlined, so they are
  // moved down to start a clear pixel below it.
  const QFontMetrics fm(Texto->Fuente);
  // The rectangle's top is negative, measured from the baseline, so the sum is the number of blank
  // rows above the digits. With an ascent of 11 and a top of -9 it is 2, and the text starts at y,
  // which puts the first inked row at y + 2.
  const int arribaCifra = fm.ascent() + fm.tightBoundingRect(QStringLiteral("0123456789")).top();
  Escribe(x, std::max(y - 1, y + 2 - arribaCifra), QString::number(abajo), cifras);
}

// The sections must be drawn in this order, since positions depend on earlier results: the longest
// row of tiles (w1) places section 2, the number of players sets y2, and cc3, derived from y2, is
// the origin of sections 3 to 6.
void Estadis::Estadisticas() {
  const Contexto& cc = c;
  const EstadoPartida& p = cc.partida;
  const EstadoMesa& m = cc.mesa;
  Cuenta = CuentaEstadisticas(cc);
  const CuentaHoja& h = Cuenta;
  const int n = int(h.Filas.size());

  // The sheet is drawn on a picture as large as the design window; DibujaFondo sizes it.
  Texto->setGeometry(10, 10, 2000, 1000);
  Texto->Borra();
  Escritos.clear();
  Texto->GrosorLapiz = 1;
  const QColor negro = Qt::black, azul = ColorBGR(kAzul), gris = ColorBGR(kGris);
  // In pairs, players 1 and 3 share one colour and 2 and 4 the other; in the other modes every
  // name is black.
  auto colorJugador = [&](int j) {
    if (p.ModoJuego != 1) return negro;
    return ColorBGR(j == 1 || j == 3 ? kVerde : kPurpura);
  };
  // Takes a width and a height, whereas Superficie::Caja takes two opposite corners.
  auto caja = [&](int x, int y, int w, int alto) { Texto->Caja(x, y, x + w, y + alto, gris); };
  auto lineaH = [&](int x, int y, int largo) { Texto->Linea(x, y, x + largo, y, gris); };
  auto lineaV = [&](int x, int y, int largo) { Texto->Linea(x, y, x, y + largo, gris); };
  auto franja = [&](int x, int y, int alto) {
    if (alto <= 0) return;
    QPainter pintor(&Texto->Imagen());
    pintor.fillRect(x, y, 6, alto, ColorBGR(kGrisClaro));
  };

  // 1. Tiles played.
  Escribe(20, 17, QStringLiteral("            Fichas"), negro);
  Escribe(20, 28, QStringLiteral(" Jugador    jugadas"), negro);
  // Left edge of the last tile in the longest row, never below 145. Four tiles reach only 140 and
  // leave it alone; seven reach 185 and push section 2 right by 40 pixels.
  int w1 = 145;
  for (int f = 1; f <= n; ++f) {
    const auto& fila = h.Filas[std::size_t(f - 1)];
    const int y = 29 + 28 * f;
    Escribe(20, y - 8, QString::fromStdString(p.NombreJugador[std::size_t(fila.Jugador)]), colorJugador(fila.Jugador));
    int x = 80;
    for (const auto& ficha : fila.Fichas) {
      x += 15;
      FichaDePie(x, y, ficha[0], ficha[1], azul, azul);
    }
    w1 = std::max(w1, x);
  }
  const int y1 = 29 + 28 * n;

  // 2. Suits per player.
  const int x0 = w1 + 25;
  // Here g + 1 is the 0-based character column of a suit digit in the heading below; 14 and 30
  // fall in the gaps between the three groups. The bands come before the text, which would
  // otherwise be painted over.
  for (int g = 0; g <= 44; g += 2)
    if (g != 14 && g != 30) franja(x0 + 7 * (g + 1), 32, y1 - 19);
  Escribe(x0, 17, QStringLiteral("Palos cortados   Palos de cara     Ha pasado"), negro);
  lineaH(w1 + 20, 31, 336);
  Escribe(x0, 30, QStringLiteral(" 0 1 2 3 4 5 6   0 1 2 3 4 5 6   0 1 2 3 4 5 6"), negro);
  for (int f = 1; f <= n; ++f) {
    const std::size_t j = std::size_t(h.Filas[std::size_t(f - 1)].Jugador);
    QString linea(51, QLatin1Char(' '));
    for (int s = 0; s <= 6; ++s) {
      const std::size_t ps = std::size_t(s);
      // The end positions 2, 18 and 34 plus 2 * s match the heading's digits: suit 3 in the first
      // group ends at 8, which is index 7, right under its 3. Counts of zero stay blank.
      if (h.CortesPalo[ps][j] >= 1) PonCampo(linea, 2 + 2 * s, Formato(h.CortesPalo[ps][j], "0"));
      if (h.AperturasPalo[ps][j] >= 1) PonCampo(linea, 18 + 2 * s, Formato(h.AperturasPalo[ps][j], "0"));
      if (h.PasesPalo[ps][j] == 1) PonCampo(linea, 34 + 2 * s, QStringLiteral("X"));
    }
    Escribe(x0, 22 + 28 * f, linea, azul);
  }
  const int y2 = 22 + 28 * n;
  caja(17, 17, x0 + 313, y2 + 4);
  lineaH(17, 43, x0 + 313);
  for (int y = 71; y <= y2; y += 28) lineaH(17, y, x0 + 313);
  for (int x : {88, w1 + 20, w1 + 133, w1 + 246}) lineaV(x, 17, y2 + 4);

  // 3. Chart of the tiles.
  const int cc3 = y2 + 50;
  caja(17, cc3, 147, 202);
  lineaH(17, cc3 + 34, 147);
  Escribe(29, cc3 + 3, QStringLiteral("Cuadro de fichas"), negro);
  Escribe(24, cc3 + 17, QStringLiteral("Jugadas"), ColorBGR(kRojo));
  Escribe(75, cc3 + 17, QStringLiteral("/"), negro);
  Escribe(86, cc3 + 17, QStringLiteral("No jugadas"), ColorBGR(kVerde));
  // Cells are 21 by 24 pixels and row r holds r + 1 of them, so the lines form a staircase: each
  // horizontal line is one cell longer than the one before, and each vertical line starts one row
  // lower, all of them ending at the box's bottom.
  for (int w = 1; w <= 6; ++w) {
    lineaH(18, cc3 + 34 + 24 * w, 21 * w + 21);
    lineaV(17 + 21 * w, cc3 + 11 + 24 * w, 191 - 24 * w);
  }
  for (int r = 0; r <= 6; ++r)
    for (int col = 0; col <= r; ++col) {
      // Colours come from the conocimiento table and not from Cuenta, so the chart agrees with the
      // totals only while both describe the same plays.
      const bool jugada = cc.conocimiento.FichaJugada[std::size_t(NumeroDeFicha(std::int16_t(r), std::int16_t(col)))];
      const QColor color = ColorBGR(jugada ? kRojo : kVerde);
      FichaDePie(24 + 21 * col, cc3 + 46 + 24 * r, r, col, color, color, 8);
    }

  // 4. Suit totals.
  const int t = cc3 + 2;
  // The text starts at x 203 and its suit digits at index 11, that is at 280, which is where the
  // first band falls.
  for (int i = 1; i <= 13; i += 2) franja(273 + 7 * i, t + 14, 48);
  caja(273, t - 2, 285, 64);
  caja(196, t + 26, 362, 36);
  lineaH(273, t + 14, 218);
  lineaH(196, t + 44, 362);
  lineaV(377, t - 2, 64);
  lineaV(434, t + 14, 48);
  lineaV(490, t - 2, 64);
  Escribe(203, t - 1, QStringLiteral("              P a l o        T o t a l    Promedio"), negro);
  Escribe(203, t + 13, QStringLiteral("           0 1 2 3 4 5 6  Fichas  Puntos   Puntos"), negro);
  {
    QString palos(28, QLatin1Char(' ')), totales(37, QLatin1Char(' '));
    for (int s = 0; s <= 6; ++s) PonCampo(palos, 12 + 2 * s, Formato(h.FichasPalo[std::size_t(s)], "#"));
    PonCampo(totales, 14, Formato(h.TotalFichasJugadas, "#0"));
    PonCampo(totales, 22, Formato(h.TotalPuntosJugados, "##0"));
    // Before the first tile the average is a division by zero: the field shows 0.
    PonCampo(totales, 32,
             h.TotalFichasJugadas != 0
                 ? Formato(float(h.TotalPuntosJugados) / float(h.TotalFichasJugadas), "#0.0")
                 : QStringLiteral("0"));
    Escribe(200, t + 28, QStringLiteral("Jugadas"), negro);
    Escribe(203, t + 28, palos, azul);
    Escribe(315, t + 28, totales, azul);
  }
  {
    QString palos(28, QLatin1Char(' ')), totales(37, QLatin1Char(' '));
    for (int s = 0; s <= 6; ++s) PonCampo(palos, 12 + 2 * s, Formato(7 - h.FichasPalo[std::size_t(s)], "#"));
    // A full set has 28 tiles and 168 points. After 6-6 and 6-4, 26 tiles and 146 points remain,
    // an average of 5.6. Once no tile is left the average stays blank, which also avoids dividing
    // by zero.
    const int fichas = 28 - h.TotalFichasJugadas, puntos = 168 - h.TotalPuntosJugados;
    PonCampo(totales, 14, Formato(fichas, "#0"));
    PonCampo(totales, 22, Formato(puntos, "##0"));
    if (fichas != 0) PonCampo(totales, 32, Formato(float(puntos) / float(fichas), "#0.0"));
    Escribe(200, t + 46, QStringLiteral("No jugadas"), negro);
    Escribe(203, t + 46, palos, azul);
    Escribe(315, t + 46, totales, azul);
  }

  // 5. Point averages per player.
  const int y5 = cc3 + 98;
  caja(257, y5 - 2, 144, 16);
  caja(401, y5 - 2, 51, 30);
  Escribe(190, y5 - 1, QStringLiteral("           Promedio de puntos  Puntos"), negro);
  const int y5b = y5 + 14;
  caja(186, y5b, 215, 14);
  const int jugadores = std::clamp<int>(p.NumJugadores, 0, 4);
  // The length covers the heading and one 14-pixel row per player.
  for (int x : {257, 305, 353, 401}) lineaV(x, y5b, 14 * jugadores + 14);
  Escribe(190, y5b, QStringLiteral(" Jugador  Inicio Jgdos. Pdtes. Pdtes."), negro);
  for (int f = 1; f <= n; ++f) {
    const int j = h.Filas[std::size_t(f - 1)].Jugador;
    const int y = y5b + 14 * f;
    caja(186, y, 266, 14);
    Escribe(190, y, QString::fromStdString(p.NombreJugador[std::size_t(j)]), colorJugador(j));
    // Limited to the slots a hand has, because it bounds the index into Manos.
    const int recibidas = std::clamp<int>(m.FichasRecibidas[std::size_t(j)], 0, MaxCasillasMano);
    int suma = 0, jugadas = 0, puntosJugados = 0;
    for (int s = 1; s <= recibidas; ++s) {
      const CasillaMano& casilla = m.Manos[std::size_t(j)][std::size_t(s)];
      if (!EsPinta(casilla.PintaA) || !EsPinta(casilla.PintaB)) continue;
      const int pintas = casilla.PintaA + casilla.PintaB;
      suma += pintas;
      if (casilla.Estado == FichaJugadaEnMesa) {
        ++jugadas;
        puntosJugados += pintas;
      }
    }
    const bool visibles = p.FichasVisibles[std::size_t(j)] == 2;
    QString linea(25, QLatin1Char(' '));
    // With 7 tiles worth 42 points, of which 2 worth 18 are on the table, the row reads 6.0, 9.0,
    // 4.8 and 24. Only the average of the played tiles is shown for every player; the other
    // figures would give away what a hidden hand holds.
    if (visibles && recibidas != 0) PonCampo(linea, 3, Formato(float(suma) / float(recibidas), "#0.0"));
    PonCampo(linea, 10, Formato(jugadas != 0 ? float(puntosJugados) / float(jugadas) : 0.0f, "#0.0"));
    if (visibles) {
      const int quedan = recibidas - jugadas;
      PonCampo(linea, 17, Formato(quedan != 0 ? float(suma - puntosJugados) / float(quedan) : 0.0f, "#0.0"));
      PonCampo(linea, 23, Formato(suma - puntosJugados, "##0"));
    }
    Escribe(273, y, linea, azul);
  }

  // 6. Possible tiles at the open ends.
  const int q = cc3 + 96;
  Escribe(501, q, QStringLiteral("Fichas"), negro);
  Escribe(494, q + 12, QStringLiteral("posibles"), negro);
  int abajo = q + 30;
  if (m.NumJugada > 1) {
    // Equal ends would list the same tiles twice, so the suit is taken once.
    std::vector<int> extremos{m.Extremos[1]};
    if (m.Extremos[2] != m.Extremos[1]) extremos.push_back(m.Extremos[2]);
    int fila = 0;
    for (int pinta : extremos) {
      ++fila;
      const int y = q + 15 + 28 * fila;
      // Each row moves the box's bottom down: 58 pixels below q with one end and 86 with two,
      // against 30 before the first play.
      abajo = y + 15;
      if (!EsPinta(pinta)) continue;
      // Starts one step to the left because x advances before each drawing, and only for tiles
      // still unplayed, so the row has no gaps.
      int x = 481 - 15;
      for (int s = 0; s <= 6; ++s) {
        const auto a = std::int16_t(pinta), b = std::int16_t(s);
        if (cc.conocimiento.FichaJugada[std::size_t(NumeroDeFicha(a, b))]) continue;
        x += 15;
        const bool suya = BuscaPoseedorFicha(cc, a, b) == m.JugadorTurno;
        FichaDePie(x, y, pinta, s, ColorBGR(suya ? kMagenta : kAzul), azul);
      }
    }
  }
  // Drawn after the tiles because its height is known only now.
  caja(475, q, 93, abajo - q);
  lineaH(475, q + 27, 93);

  // The width grows only when w1 passes 217, which takes a row of ten tiles (w1 230, width 627).
  // Below that, 614 keeps room for section 6, whose box ends at x 568.
  AnchoHoja = std::max(w1 + 397, 614);
  AltoHoja = cc3 + 189;
  DibujaFondo();
}

void Estadis::DibujaFondo() {
  // The sheet takes 10 pixels above and AltoHoja + 30 of the height, which leaves 78 below it for
  // the buttons.
  Dimensiona(AnchoHoja, AltoHoja + 118, Pantalla());
  Fondo->GrosorLapiz = 2;
  Texto->setGeometry(10, 10, AnchoHoja - 22, AltoHoja + 30);
  DibujaBordeSaliente(*Fondo);
  // A sunken edge around the sheet.
  const int l = Texto->x() - 1, t = Texto->y() - 1, w = Texto->width(), h = Texto->height();
  Fondo->Caja(l, t, l + w + 1, t + h + 1, ColorBGR(kGrisClaro));
  // These grey lines replace the light box's top and left sides, so only the right and bottom stay
  // light and the sheet looks sunken. They must follow the box.
  Fondo->Linea(l, t, l + w + 2, t, ColorBGR(kGris));
  Fondo->Linea(l, t, l, t + h + 2, ColorBGR(kGris));
  Fondo->Refresca();
  ColocaBotonesAyudaSalida();
}

void Estadis::keyPressEvent(QKeyEvent* evento) {
  const int tecla = evento->key();
  // Return, Enter and Escape are named so that they close the sheet whatever text they carry. Keys
  // without text, such as arrows and function keys, are ignored and left to the parent widget.
  const bool caracter = !evento->text().isEmpty() || tecla == Qt::Key_Return || tecla == Qt::Key_Enter ||
                        tecla == Qt::Key_Escape;
  if (!caracter) {
    evento->ignore();
    return;
  }
  evento->accept();
  done(QDialog::Accepted);
  if (k.Mesa) k.Mesa->unsetCursor();
}

}  // namespace tarvelo
