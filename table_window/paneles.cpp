// The Continue button, the game-data panel, the score on panel button 5 and the info
// box. Each is redrawn whole from the game state whenever its caller changes it.
#include "table_window/paneles.h"

#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/totales.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <algorithm>

namespace tarvelo {

namespace {

// The locked info box: a click on it hides it.
class CajaInfo final : public QPlainTextEdit {
 public:
  explicit CajaInfo(QWidget* parent) : QPlainTextEdit(parent) {}

 protected:
  // Accepting the event without calling the base class keeps the click from passing on to the
  // table beneath.
  void mousePressEvent(QMouseEvent* evento) override {
    evento->accept();
    hide();
  }
};

QColor Bgr(long bgr) { return QColor::fromRgb(ColorDeBgr(bgr)); }

// Gives an empty text for a seat outside 1 to 4, so callers can pass JugadorTurno before any seat
// has the turn.
QString TextoJugador(const Contexto& c, int jugador) {
  return jugador >= 1 && jugador <= 4 ? QString::fromStdString(c.partida.NombreJugador[std::size_t(jugador)])
                                      : QString();
}

// Prints `texto` with its centre at x (and at y when `centraY`).
void EscribeCentrado(Superficie& s, int x, int y, const QString& texto, bool centraY) {
  // Dividing by 2.0 keeps the half pixel of an odd width until the rounding.
  const int ax = RedondeaEntero(x - s.AnchoTexto(texto) / 2.0);
  const int ay = centraY ? RedondeaEntero(y - s.AltoTexto() / 2.0) : y;
  s.Escribe(ax, ay, texto);
}

}  // namespace

// The palette is the only record of the editing state, so whatever repaints the title's base
// colour also changes this answer; DibujaDatosPartida does so during a game.
bool TituloEnEdicion(const PanelesMesa& p) {
  return p.Txt_DPTitulo && p.Txt_DPTitulo->palette().color(QPalette::Base).rgb() == ColorDeBgr(kColorTituloEditando);
}

// The order of the tests matters, as several can hold at once. For a finished hand with NumJugada
// and UltimaJugadaGrabada both 20, the recorder off gives "Continuar"; with it on, the later tests
// give the player's caption.
std::pair<QString, QString> TextoBotonContinuar(const Contexto& c) {
  const EstadoMesa& m = c.mesa;
  const EstadoFlujo& f = c.flujo;
  const int j = m.JugadorTurno;
  auto jugador = [&]() -> std::pair<QString, QString> {
    // A seat out of range counts as control 0 and gives "Juega" with an empty second line, which
    // is then drawn as a one-line caption.
    const int control = j >= 1 && j <= 4 ? c.partida.ControlJugador[std::size_t(j)] : 0;
    if (control == 1) return {TextoJugador(c, j), QStringLiteral("automático")};
    return {QStringLiteral("Juega"), TextoJugador(c, j)};
  };
  const QString continuar = QStringLiteral("Continuar");
  if (m.ManoTerminada && f.GrabadoraEncendida && m.NumJugada > m.UltimaJugadaGrabada)
    return {QStringLiteral("   Mano"), QStringLiteral("finalizada")};
  if (m.ManoTerminada && !f.GrabadoraEncendida && m.NumJugada == m.UltimaJugadaGrabada) return {continuar, {}};
  if (m.ManoEnJuego) return jugador();
  if (m.ManoTerminada && m.NumJugada <= m.UltimaJugadaGrabada) return jugador();
  return {continuar, {}};
}

QString AcortaTextoInfo(const QString& texto) {
  const QString largo = QStringLiteral("  Orden de preferencia");
  QString t = texto;
  const qsizetype i = t.indexOf(largo, 0, Qt::CaseInsensitive);
  // The two leading blanks go too: 22 characters become 5.
  if (i >= 0) t.replace(i, largo.size(), QStringLiteral("Orden"));
  return t;
}

// Walks the text one line at a time, with j its first character and fin the last that fits. For
// "uno dos tres" at 9 a line, the first stretch ends at the blank in position 8, and the rest,
// from 9 on, makes the second line: 2. An empty text gives 0.
int CuentaLineasTextoInfo(const QString& texto, int porLinea) {
  // At least one character a line: with 0, j would not advance and the loop would not end.
  const int b = std::max(1, porLinea);
  const int n = int(texto.size());
  auto en = [&](int q) { return texto[q - 1]; };  // 1-based
  int j = 1, fin = b, lineas = 0;
  while (j <= n) {
    int corte = 0;
    // Takes the first line break in reach and cuts after its second character. The test q < n
    // keeps the look at q + 1 inside the text.
    for (int q = j; q <= fin && q < n; ++q)
      if (en(q) == QLatin1Char('\r') && en(q + 1) == QLatin1Char('\n')) {
        corte = q + 1;
        break;
      }
    // Only a stretch that fills the line is cut at a blank, and the loop runs on so that the last
    // blank wins. A shorter remainder is left whole.
    if (corte == 0 && fin <= n)
      for (int q = j; q <= fin; ++q)
        if (en(q) == QLatin1Char(' ')) corte = q;
    // Serves a word too long for the line and also the remainder, where fin lies beyond the text
    // and so ends the loop.
    if (corte == 0) corte = fin;
    ++lineas;
    j = corte + 1;
    fin = j + b - 1;
  }
  return lineas;
}

// Builds the controls once and leaves them hidden until the drawing methods need them.
// Pic_DatosPartida must exist already: the title box is its child, so the box's coordinates are
// relative to that panel.
void Mesa::CreaPaneles() {
  auto* info = new CajaInfo(this);
  info->setReadOnly(true);
  info->setFrameShape(QFrame::NoFrame);
  info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  info->setFont(FuenteKit(kFuenteFija, 8.25));
  // Two pixels on each side make the 4 that MuestraTextoInfo adds to the height and to the
  // one-line width.
  info->document()->setDocumentMargin(2);
  info->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette pi = info->palette();
  pi.setColor(QPalette::Base, Bgr(0xE7FFFF));
  pi.setColor(QPalette::Text, Bgr(0xC00000));
  info->setPalette(pi);
  info->hide();
  Paneles.Tex_TextoInfo = info;

  auto* titulo = new QLineEdit(Pic_DatosPartida);
  titulo->setMaxLength(30);
  titulo->setFrame(false);
  titulo->setTextMargins(0, 0, 0, 0);
  titulo->setContentsMargins(0, 0, 0, 0);
  titulo->setFont(FuenteKit(kFuenteFija, 8));
  titulo->hide();
  Paneles.Txt_DPTitulo = titulo;

  Paneles.Pic_Grabadora = new Superficie(this);
  Paneles.Pic_Grabadora->Fuente = FuenteKit(kFuenteFija, 9);
  Paneles.Pic_Grabadora->hide();
  Paneles.Pic_BmpGraba =
      QImage(QStringLiteral(":/table/bmpgraba.png")).convertToFormat(QImage::Format_RGB32);
}

void Mesa::DibujaBotonContinuar(std::int16_t estado) {
  // With RolRed 2 in a network game, the button is left alone while a hand is in play, and
  // EsperandoContinuar is not set either.
  if (c.flujo.JuegoEnRed && c.flujo.RolRed == 2 && c.mesa.ManoEnJuego) return;
  const auto [linea1, linea2] = TextoBotonContinuar(c);
  Superficie& b = *Pic_BotContinuar;
  b.Copia(Pic_BmpVario, estado == 2 ? 189 : 102, 65, 86, 36, 0, 0);
  PonCursor(k, &b, c.flujo.GrabadoraEncendida ? 12 : 21);
  b.ColorTexto = Bgr(0x00FFFF);
  b.TextoTransparente = true;
  b.Fuente = FuenteKit(kFuenteSans, 8, true);
  auto centrada = [&](const QString& t, int y) {
    // Trimmed before measuring, or the blanks in front of "   Mano" would push it off centre. A
    // text 40 wide starts at (86 - 40) / 2 = 23.
    const QString r = t.trimmed();
    b.Escribe(RedondeaEntero((86 - b.AnchoTexto(r)) / 2.0), y, r);
  };
  if (linea2.isEmpty()) {
    centrada(linea1, 10);
  } else {
    centrada(linea1, 3);
    centrada(linea2, 18);
  }
  Pic_BotoneraContinuar->show();
  b.show();
  b.Refresca();
  // A call is therefore more than a repaint: it also puts the program in the state of waiting for
  // Continue.
  c.flujo.EsperandoContinuar = true;
}

void Mesa::DibujaDatosPartida() {
  Superficie& p = *Pic_DatosPartida;
  const EstadoPartida& partida = c.partida;
  p.ColorFondo = Bgr(0x4060C0);
  p.Borra();
  DibujaMarcoPanelMesa(p);
  // Both edges use the same two pictures in opposite senses: the one at 347 stands on the left
  // while the data are unfolded, and on the right while the button panel is shown.
  p.Copia(Pic_BmpVario, c.ajustes.DatosPartidaDesplegados ? 347 : 357, 0, 9, 27, 1, 9);
  p.Copia(Pic_BmpVario, Estado.PanelBotonesOculto ? 357 : 347, 0, 9, 27, 221, 9);
  p.Fuente = FuenteKit(kFuenteFija, 8.25);
  p.TextoTransparente = true;
  QLineEdit& titulo = *Paneles.Txt_DPTitulo;
  if (partida.PartidaEnJuego) {
    const bool marcada = partida.PartidaArchivadaAbierta || partida.PartidaImportada;
    // A marked game moves its date up to row 2 and its title to 15, where the 13-pixel box ends
    // just above the mark's line at 28. Without a mark they stand at 6 and 22.
    const int fila = marcada ? 2 : 6;
    p.ColorTexto = Bgr(0x00FF00);
    p.Escribe(56, fila, QString::fromStdString(FechaDeCodigoPartida(partida.CodigoPartida)));
    const QString texto = QString::fromStdString(partida.TituloPartida).trimmed();
    titulo.setGeometry(11, fila + (marcada ? 13 : 16), 210, 13);
    titulo.setFont(FuenteKit(kFuenteFija, 8));
    QPalette pt = titulo.palette();
    // An empty title gets a lighter base than the panel, so the box can still be seen; a filled
    // one blends in. Setting this colour also makes TituloEnEdicion false, and setText below
    // replaces any text being typed.
    pt.setColor(QPalette::Base, Bgr(texto.isEmpty() ? 0x4871CF : 0x4060C0));
    pt.setColor(QPalette::Text, Bgr(0x00FFFF));
    titulo.setPalette(pt);
    titulo.setText(texto);
    titulo.show();
    if (partida.PartidaArchivadaAbierta) {
      p.ColorTexto = Bgr(0xFFFFFF);
      p.Escribe(12, 28, QStringLiteral("Modificando "));
      p.ColorTexto = Bgr(0x00FF00);
      p.Escribe(97, 28, QString::fromStdString(FechaDeCodigoPartida(partida.CodigoPartidaOriginal)));
    }
    // A working copy of an imported game has no free row for both marks: the
    // "Modificando " line names the game its keep question will be about.
    if (partida.PartidaImportada && !partida.PartidaArchivadaAbierta) {
      p.ColorTexto = Bgr(0xC0C0C0);
      p.Escribe(56, 29, QStringLiteral("Partida importada"));
    }
  } else {
    titulo.hide();
    p.ColorTexto = Bgr(0xFFFFFF);
    p.Escribe(11, 2, QStringLiteral("No hay ninguna partida activa."));
    p.Escribe(11, 15, QStringLiteral("Pulse el botón  Comenzar para"));
    p.Escribe(11, 28, QStringLiteral("iniciar una nueva partida."));
  }
  p.Refresca();
}

void Mesa::DibujaMarcadorEnBoton() {
  const EstadoPartida& p = c.partida;
  // Has to run before the scores are read, so that the button shows the sum over the finished
  // hands.
  SumaTantosManos(c, ManosTerminadas(p, c.mesa));
  Superficie& b = *Pic_Boton[5];
  b.Copia(k.BmpBoton, 196, 0, 48, 48, 0, 0);
  b.TextoTransparente = true;
  const auto& t = p.TantosAcumulados;
  const QColor negro = Bgr(0), azul = Bgr(kAzul);
  if (p.ModoJuego == 1) {
    b.Fuente = FuenteKit(kFuenteSans, 9, true);
    // One score of three digits is enough to put both on rows of their own: 99 and 99 stay side by
    // side, 100 and 45 are stacked.
    if (t[1] > 99 || t[2] > 99) {
      b.ColorTexto = negro;
      b.Escribe(5, 11, QStringLiteral("N:"));
      b.ColorTexto = azul;
      b.Escribe(17, 11, QString::number(t[1]));
      b.ColorTexto = negro;
      b.Escribe(5, 27, QStringLiteral("E:"));
      b.ColorTexto = azul;
      b.Escribe(17, 27, QString::number(t[2]));
    } else {
      b.ColorTexto = negro;
      b.Escribe(9, 10, QStringLiteral("N   E"));
      b.Escribe(5, 12, QStringLiteral("__ __"));
      b.ColorTexto = azul;
      EscribeCentrado(b, 13, 28, QString::number(t[1]), false);
      EscribeCentrado(b, 30, 28, QString::number(t[2]), false);
    }
  } else {
    b.Fuente = FuenteKit(kFuenteSans, 8);
    b.ColorTexto = azul;
    // Centre of each seat's score on the 48-pixel button: 1 left, 2 top, 3 right, 4 bottom. Row 0
    // is filler, because seats count from 1.
    static constexpr int centro[5][2] = {{0, 0}, {11, 16}, {22, 6}, {32, 25}, {22, 35}};
    for (int j = 1; j <= 4; ++j)
      if (p.EstadoJugador[std::size_t(j)] == 1)
        EscribeCentrado(b, centro[j][0], centro[j][1], QString::number(t[std::size_t(j)]), true);
    b.Fuente = FuenteKit(kFuenteSans, 9);
  }
  b.Refresca();
}

// Places 1 to 4 set the box beside that seat's hand; 5 sets it between the lower hand and the
// Continue button. `texto` is changed too: the caller gets the shortened text back.
void Mesa::MuestraTextoInfo(std::string& texto, std::int16_t lugar) {
  QPlainTextEdit* caja = Paneles.Tex_TextoInfo;
  if (!caja || lugar < 1 || lugar > 5) return;
  const LimitesManos& l = Disposicion.Limites;
  const int izqContinuar = Pic_BotoneraContinuar->x();
  int ancho = 189;
  // The gap less 4 pixels, kept within 140 and 301: a gap of 200 gives 196, and one of 100 still
  // gives 140.
  if (lugar == 5) ancho = std::clamp(izqContinuar - l.FinManoInf - 4, 140, 301);

  const QString t = AcortaTextoInfo(QString::fromStdString(texto));
  texto = t.toStdString();
  // Seven pixels are reckoned per character, so a width of 189 holds 27. The count needs the
  // "\r\n" breaks and so comes before they are replaced for display.
  const int lineas = CuentaLineasTextoInfo(t, ancho / 7);
  // Three lines give 46; a single line would give 18 and is raised to 21.
  const int alto = std::max(21, 14 * lineas + 4);
  // A single line shrinks the box to its text, 10 characters giving 74. The positions below use
  // this final width.
  if (lineas == 1) ancho = 7 * int(t.size()) + 4;

  QString mostrado = t;
  mostrado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  caja->setPlainText(mostrado);

  int x = 0, y = 0;
  switch (lugar) {
    case 1: x = l.XManoIzq + 2; y = Disposicion.CentroY - alto / 2; break;
    case 2: x = Disposicion.CentroX - ancho / 2; y = l.YManoSup + 2; break;
    case 3: x = l.XManoDer - ancho - 1; y = Disposicion.CentroY - alto / 2; break;
    case 4: x = Disposicion.CentroX - ancho / 2; y = l.YManoInf - alto - 1; break;
    default:
      x = RedondeaEntero((l.FinManoInf + izqContinuar) / 2.0 - ancho / 2.0);
      y = Pic_BotoneraTutor->y() - 2 - alto;
      break;
  }
  Disposicion.PosX = x;
  Disposicion.PosY = y;
  Disposicion.AnchoRect = ancho;
  Disposicion.AltoRect = alto;
  PublicaPosiciones();
  caja->setGeometry(x, y, ancho, alto);
  caja->show();
  caja->raise();
  // Paints at once, without waiting for control to return to the event loop.
  caja->repaint();
}

}  // namespace tarvelo
