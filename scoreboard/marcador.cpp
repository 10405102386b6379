// The scoreboard's pages. The score card is one picture of the top of a notebook page
// (title, column heads and one ruled row); the window rules the rest of the page by
// copying that row down, and writes the target with the digits of a strip picture so
// that it looks handwritten like the title.
#include "scoreboard/marcador.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/totales.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/paginas.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <array>

namespace tarvelo {

namespace {

constexpr std::uint32_t kVerdeOscuro = 0x008000;
constexpr std::uint32_t kGrisClaro = 0xEAEAEA;

QString Texto(const std::string& s) { return QString::fromStdString(s); }

// Right-aligns the points in three characters, so 7 becomes two blanks and a 7.
QString Tantos3(int tantos) { return Texto(FormateaTexto(std::to_string(tantos), "@@@")); }

// Pips of a seat's name, or nothing for a seat outside 1..4.
QString Nombre(const Contexto& c, int jugador) {
  return EsPuesto(jugador) ? Texto(c.partida.NombreJugador[std::size_t(jugador)]) : QString();
}

}  // namespace

// Pads to three characters for hands 1 to 99: 7 gets two blanks before it and 12 gets one.
QString TextoNumeroMano(int mano) {
  return (mano >= 1 && mano <= 9 ? QStringLiteral("  ") : QStringLiteral(" ")) + QString::number(mano);
}

Marcador::Marcador(Contexto& c_, ContextoKit& k_, QWidget* parent) : VentanaAuxiliar(c_, k_, 2176, parent) {
  setObjectName(QStringLiteral("marcador"));
  const EstadoPartida& p = c.partida;
  const bool parejas = p.ModoJuego == 1;
  Dimensiona(parejas ? 332 : 483, 513, Pantalla());
  DibujaBordeSaliente(*Fondo);
  Fondo->Refresca();

  // Both sheets are created hidden, whatever the mode; the listing method chosen by ListaPag shows
  // the one it draws.
  Pic_Puntos = new Superficie(this);
  Pic_Puntos->setGeometry(20, 10, 290, 385);
  Pic_Puntos->Fuente = FuenteKit(kFuenteSans, 9);
  Pic_Puntos->Fuente.setItalic(true);
  Pic_Puntos->ColorTexto = ColorBGR(kAzul);
  Pic_Puntos->hide();
  ImagenTarjeta = QImage(QStringLiteral(":/scoreboard/tarjeta.png")).convertToFormat(QImage::Format_RGB32);
  Pic_Numeros = QImage(QStringLiteral(":/scoreboard/numeros.png")).convertToFormat(QImage::Format_RGB32);

  Pic_Informe = new Superficie(this);
  Pic_Informe->setGeometry(17, 3, 451, 384);
  Pic_Informe->hide();
  Pic_Papel = new Superficie(Pic_Informe);
  Pic_Papel->setGeometry(5, 2, 440, 380);
  Pic_Papel->ColorFondo = ColorBGR(kBlanco);
  Pic_Papel->Fuente = FuenteKit(kFuenteFija, 9);

  // The finished hands only: not the one on the table, under way in any deal or to
  // deal again. The totals add the same hands (one not dealt has no result anyway).
  ManosListadas = ManosTerminadas(p, c.mesa);
  // Taking 1 off the count keeps a full last page from being followed by an empty one. With N
  // hands to a page, 2N hands give (2N - 1) / N = 1, so the last page starts at N + 1; one hand
  // more moves it to 2N + 1.
  PrimeraManoUltimaPagina = int(DivideEntero(ManosListadas - 1, ManosPorPagina)) * ManosPorPagina + 1;
  PrimeraManoPagina = PrimeraManoUltimaPagina;
  // The totals are added up before the first ListaPag because the window opens on the last page,
  // the one that prints them.
  SumaTantosManos(c, std::int16_t(ManosListadas));
  ListaPag();

  Pic_BotAdeAtr = new BotonPaginas(k, this);
  Pic_BotAdeAtr->move(width() / 2 - 53, height() - 112);
  // The button asks the same test that CambiaPagina applies, so what it offers and what it does
  // agree.
  Pic_BotAdeAtr->PuedeActuar = [this](int s) { return SegmentoUtil(s); };
  connect(Pic_BotAdeAtr, &BotonPaginas::Pagina, this, &Marcador::CambiaPagina);
  Pic_BotAyuda->setToolTip(QStringLiteral("Ayuda sobre Marcador"));
  Pic_BotSalir->setToolTip(QStringLiteral("Salir del Marcador"));
  ColocaBotonesAyudaSalida();
  if (k.Mesa) k.Mesa->unsetCursor();
}

// Segments 1 and 2 go back (first page, previous page), 3 and 4 go forward (next page, last page).
// With a single page all four are refused.
bool Marcador::SegmentoUtil(int s) const {
  if (s == 1 || s == 2) return PrimeraManoPagina > 1;
  if (s == 3 || s == 4) return PrimeraManoPagina < PrimeraManoUltimaPagina;
  return false;
}

void Marcador::CambiaPagina(int s) {
  // The pointer may still say "usable" from before the last press: the page decides.
  if (!SegmentoUtil(s)) return;
  switch (s) {
    case 1: PrimeraManoPagina = 1; break;
    case 2: PrimeraManoPagina -= ManosPorPagina; break;
    case 3: PrimeraManoPagina += ManosPorPagina; break;
    default: PrimeraManoPagina = PrimeraManoUltimaPagina; break;
  }
  // Page starts move in whole pages between 1 and the last start, so this is only a guard against
  // leaving that range.
  PrimeraManoPagina = std::clamp(PrimeraManoPagina, 1, PrimeraManoUltimaPagina);
  ListaPag();
}

// Draws the text and also records it with its position and colour. ListaPag empties the record
// first, so Escritos describes the current page only; lines and copied pictures, such as the
// digits of the target, are not in it.
void Marcador::Escribe(Superficie& s, int x, int y, const QString& texto) {
  s.Escribe(x, y, texto);
  Escritos.push_back({x, y, texto, s.ColorTexto});
}

void Marcador::ListaPag() {
  // The last page may be shorter, so its end is held to the last listed hand.
  UltimaManoPagina = std::min(PrimeraManoPagina + ManosPorPagina - 1, ManosListadas);
  Escritos.clear();
  if (c.partida.ModoJuego == 1) ListaParejas();
  else ListaIndividual();
}

namespace {

// A hand worth 0 points still has a result if it has a winner, which is a pair in mode 1 and a
// player otherwise. Only a hand with neither points nor winner is shown as tied.
bool TieneResultado(const EstadoPartida& p, const RegResultadoMano& r) {
  if (r.Tantos != 0) return true;
  return p.ModoJuego == 1 ? r.ParejaVencedora != 0 : r.Ganador != 0;
}

}  // namespace

// Rebuilds the whole card on every page change: the card picture, the ruled rows, the target, the
// hands and, on the last page, the totals.
void Marcador::ListaParejas() {
  const EstadoPartida& p = c.partida;
  Superficie& s = *Pic_Puntos;
  s.show();
  s.Borra();
  s.Copia(ImagenTarjeta, 0, 0, ImagenTarjeta.width(), ImagenTarjeta.height(), 0, 0);
  // Rule the page: the ruled row with the page's edge below it, then the row alone.
  s.Copia(ImagenTarjeta, 0, 83, 290, 24, 0, 353);
  // Copies the row 18 times, at y 98, 113 and so on to 353. The last copy covers the upper 15
  // pixels of the taller piece just placed at 353 and leaves its lower 9, the page's edge,
  // showing.
  for (int y = 98; y <= 353; y += 15) s.Copia(ImagenTarjeta, 0, 83, 290, 15, 0, y);

  // The target in handwritten digits; "puntos" follows the last one.
  const QString limite = Texto(FormateaNumero(p.LimitePartida, "##0"));
  // Digit d starts at x 14 * d in the strip, and the digits are set 15 pixels apart. For 200 the 2
  // comes from x 28 and goes to 146, and the zeros go to 161 and 176, ending just before the word
  // at 191.
  for (int i = 0; i < limite.size(); ++i) {
    const int d = limite.at(i).digitValue();
    // digitValue gives -1 for a character that is not a digit, which is skipped.
    if (d >= 0) s.Copia(Pic_Numeros, 14 * d, 0, 14, 14, 146 + 15 * i, 38);
  }
  const int faltan = 3 - int(limite.size());
  if (faltan > 0) {
    // The word is copied out first because its old and new places overlap on the same surface. A
    // target of 50 lacks one digit, so the word moves from 191 to 176.
    const QImage puntos = s.Imagen().copy(191, 38, 90, 21);
    s.Copia(puntos, 0, 0, 90, 21, 191 - 15 * faltan, 38);
  }

  s.ColorTexto = ColorBGR(kAzul);
  s.Fuente.setBold(false);
  // Starts one row above the first. After the loop y is the row of the last hand written, and the
  // totals are placed from it.
  int y = 83 - 15;
  for (int m = PrimeraManoPagina; m <= UltimaManoPagina; ++m) {
    y = 83 + 15 * (m - PrimeraManoPagina);
    const RegResultadoMano& r = p.ResultadosMano[std::size_t(m)];
    Escribe(s, m <= 9 ? 26 : 22, y, TextoNumeroMano(m));
    Escribe(s, 59, y, Texto(FormateaTexto(Nombre(c, r.Salidor).toStdString(), "!@@@@@@@@@@@")));
    if (TieneResultado(p, r)) {
      // The winning pair decides the column; the second pair's lies 80 pixels to the right, so
      // points at x 142 move to 222.
      const int columna = TantosParaPareja1(p, r) ? 0 : 80;
      if (p.SistemaAnotacion == 1) {
        Escribe(s, columna + 142, y, Tantos3(r.Tantos));
        Escribe(s, columna + 166, y, QStringLiteral("-"));
        Escribe(s, columna + 173, y, QString::number(DecenasDeTantos(r.Tantos)));
      } else {
        Escribe(s, columna + 158, y, Tantos3(r.Tantos));
      }
    } else {
      Escribe(s, 162, y, QStringLiteral("Mano empatada"));
    }
  }

  const auto& t = p.TantosAcumulados;
  // Index 1 and 2 are the pairs here, while ListaIndividual indexes the same array by seat.
  // Earlier pages carry no totals, since these cover all the listed hands.
  if (PrimeraManoPagina == PrimeraManoUltimaPagina && (t[1] != 0 || t[2] != 0)) {
    s.GrosorLapiz = 1;
    s.Linea(140, y + 14, 275, y + 14, s.ColorTexto);
    Escribe(s, 158, y + 16, Tantos3(t[1]));
    Escribe(s, 236, y + 16, Tantos3(t[2]));
  }
  s.Refresca();
}

// Draws the report on the paper, a child of the housing, and then the slot on the housing itself.
// The frame comes after the rows because its height depends on how many there are.
void Marcador::ListaIndividual() {
  const EstadoPartida& p = c.partida;
  Superficie& h = *Pic_Informe;
  Superficie& s = *Pic_Papel;
  h.show();
  s.Borra();

  s.Fuente.setBold(true);
  s.ColorTexto = ColorBGR(kRojo);
  Escribe(s, 150, 2, QStringLiteral("Informe de puntuación"));
  s.GrosorLapiz = 1;
  s.Linea(147, 15, 301, 15, ColorBGR(kRojo));
  s.ColorTexto = ColorBGR(kVerdeOscuro);
  Escribe(s, 157, 19,
          QStringLiteral("Partida a ") + Texto(FormateaNumero(p.LimitePartida, "##0")) + QStringLiteral(" puntos"));

  // The seated players in play order from the leader of the game's first hand.
  std::array<std::int16_t, 4> orden{};
  const std::vector<std::int16_t> columnas(orden.begin(),
                                           orden.begin() + RecorreJugadores(c, p.JugadorSalidaPartida, orden));
  QString cabecera = QStringLiteral("Mano   Sale    ");
  // Padding to ten characters starts each name one column after the last; a longer name is not cut
  // and pushes the following ones along.
  for (std::int16_t j : columnas)
    cabecera += Nombre(c, j).trimmed().leftJustified(10, QLatin1Char(' '));
  s.ColorTexto = Qt::black;
  Escribe(s, 32, 40, cabecera);
  // Gives the column counted from 1, or 0 when the seat has none. Columns follow the play order,
  // so a seat number cannot be used as a column.
  auto columna = [&](int jugador) {
    const auto i = std::find(columnas.begin(), columnas.end(), jugador);
    return i == columnas.end() ? 0 : int(i - columnas.begin()) + 1;
  };

  s.Fuente.setBold(false);
  s.ColorTexto = ColorBGR(kAzul);
  // Starts at the heading's row, so that a report with no hands still gets a frame closed just
  // below the heading.
  int ultimaY = 40;
  for (int m = PrimeraManoPagina; m <= UltimaManoPagina; ++m) {
    const int y = 56 + 15 * (m - PrimeraManoPagina);
    ultimaY = y;
    const RegResultadoMano& r = p.ResultadosMano[std::size_t(m)];
    Escribe(s, 31, y, TextoNumeroMano(m));
    Escribe(s, 67, y, Texto(FormateaTexto(Nombre(c, r.Salidor).toStdString(), "!@@@@@@@@@@@")));
    if (TieneResultado(p, r)) {
      // A winner who holds no column (a damaged file) has nowhere to go.
      if (const int col = columna(r.Ganador); col > 0) {
        if (p.SistemaAnotacion == 1) {
          // Column 1 puts the points at x 141, the dash at 164 and the tens at 173, all between
          // the rules at 132 and 202.
          Escribe(s, 70 * col + 71, y, Tantos3(r.Tantos));
          Escribe(s, 70 * col + 94, y, QStringLiteral("-"));
          Escribe(s, 70 * col + 103, y, QString::number(DecenasDeTantos(r.Tantos)));
        } else {
          Escribe(s, 70 * col + 86, y, Tantos3(r.Tantos));
        }
      }
    } else {
      Escribe(s, 171, y, QStringLiteral("------- Mano empatada -------"));
    }
  }

  const auto& t = p.TantosAcumulados;
  // The search skips element 0, as seats are numbered from 1.
  const bool totales = PrimeraManoPagina == PrimeraManoUltimaPagina &&
                       std::any_of(t.begin() + 1, t.end(), [](std::int16_t v) { return v != 0; });
  if (totales) {
    // With three hands the last row is at y 86, so the totals go to 103, the frame closes at 120
    // and the rule above the totals is at 104. Without totals the frame closes at 103.
    ultimaY += 17;
    for (std::size_t i = 0; i < columnas.size(); ++i)
      Escribe(s, 70 * int(i + 1) + 86, ultimaY, Tantos3(t[std::size_t(columnas[i])]));
  }

  // The frame of the table.
  const int b = ultimaY + 17;
  const QColor negro = Qt::black;
  s.GrosorLapiz = 2;
  s.Linea(25, 39, 414, 39, negro);
  s.Linea(25, 38, 25, b, negro);
  s.Linea(414, 39, 414, b, negro);
  s.Linea(25, b, 414, b, negro);
  s.GrosorLapiz = 1;
  if (ManosListadas > 0) s.Linea(25, 55, 414, 55, negro);
  if (totales) s.Linea(132, b - 16, 414, b - 16, negro);
  for (int x : {62, 132, 202, 272, 342}) s.Linea(x, 39, x, b, negro);

  // The tractor-feed margins.
  {
    // Paints straight on the paper's picture; the block ends the painter before the surface is
    // refreshed. The 20 holes on each side run from y 10 to 371, inside the paper's 380 pixels.
    QPainter pintor(&s.Imagen());
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(ColorBGR(kGrisPanel));
    for (int i = 1; i <= 20; ++i)
      for (int x : {7, 432}) pintor.drawEllipse(QPoint(x, 19 * i - 9), 3, 3);
    pintor.setPen(QPen(ColorBGR(kGris), 1, Qt::DotLine));
    pintor.setBrush(Qt::NoBrush);
    for (int x : {15, 424}) pintor.drawLine(x, 0, x, 380);
  }

  // The printer's slot on the housing.
  {
    QPainter pintor(&h.Imagen());
    // Rectangles built from two points include both corners. The light strip is painted second,
    // over the lower part of the black one.
    pintor.fillRect(QRect(QPoint(0, 374), QPoint(449, 384)), Qt::black);
    pintor.fillRect(QRect(QPoint(5, 380), QPoint(444, 384)), ColorBGR(kGrisClaro));
  }
  h.Linea(449, 374, 449, 385, ColorBGR(kBlanco));
  h.Linea(0, 384, 449, 384, ColorBGR(kBlanco));
  s.Refresca();
  h.Refresca();
}

// Slides the paper up inside the housing, which clips whatever lies below its own edge. In 127
// positions, 3 pixels apart, it goes from y 380 to 2, the place the constructor gave it. The
// pairs' card is not animated.
void Marcador::AlimentaPapel() {
  if (c.partida.ModoJuego == 1) return;
  Pic_Papel->move(5, 380);
  repaint();
  for (int paso = 0; paso <= 378; paso += 3) {
    if (k.Reloj) k.InicioPausa = k.Reloj->Milisegundos();
    Pic_Papel->move(5, 380 - paso);
    // repaint draws at once, whereas update would wait for the event loop and could merge several
    // steps into one.
    Pic_Informe->repaint();
    c.kit->Pausa(1);
  }
}

void Marcador::showEvent(QShowEvent* evento) {
  VentanaAuxiliar::showEvent(evento);
  // A window gets a show event each time it is shown again; only the first one feeds the paper.
  if (alimentado_) return;
  alimentado_ = true;
  // Once the window is on the screen.
  QTimer::singleShot(0, this, [this] { AlimentaPapel(); });
}

}  // namespace tarvelo
