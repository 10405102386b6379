// The analysis window inside the table window. It is shown when its rule says so, placed
// away from the chain when the automatic placement is chosen, and otherwise keeps the
// rectangle the user dragged and sized; that rectangle goes into the game file. Its
// animations refresh the table at each step without letting events run.
#include "table_window/analisis.h"

#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"
#include "window_kit/superficie.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace tarvelo {

namespace {

constexpr int kPunteroMano = 27;     // open hand over the title bar
constexpr int kPunteroArrastre = 26;  // closed hand while dragging
constexpr int kPunteroNorteSur = 7;
constexpr int kPunteroEsteOeste = 9;
// In BGR order the high byte is blue, so this is a dark blue.
constexpr long kAzulTitulo = 0x800000;

// Corners instead of a width and height let the placement pull in one side without touching the
// opposite one.
struct Caja {
  int x1, y1, x2, y2;
  long Area() const { return long(x2 - x1) * long(y2 - y1); }
};

}  // namespace

// Builds two candidate boxes on either side of the table's centre, cuts each back where the
// chain's end runs into it, and returns the one with the larger area, enlarged to the minimum size
// if needed.
Rectangulo PosicionAutomaticaAnalisis(const DatosPosicionAnalisis& d) {
  const LimitesManos& L = d.Limites;
  // Up to the first move both boxes keep their full size.
  const bool ajusta = d.NumJugada > 1;
  const bool ancha = d.PantallaAncha;
  Caja candidatos[2];
  if (d.JugadorSalida == 1 || d.JugadorSalida == 3) {
    // Upper and lower halves, beside the arms of ends 1 and 2.
    Caja a{L.XManoIzq + 2, L.YManoSup + 2, L.XManoDer - 1, d.CentroY - 97};
    if (ajusta) {
      switch (d.DireccionExtremo[1]) {
        case 1:
          a.x2 = d.XExtremo[1] - 1;
          if (d.FlechaDerVisible) a.x2 -= 32;
          break;
        case 2: a.x2 = d.XExtremo[1] - 24; break;
        case 3:
        case 4:
          // A branch of more than ten tiles in these directions takes the half out of the contest:
          // one pixel wide, its area is only its height, so the other half normally wins.
          if (d.FichasRama[1] > 10) a.x1 = a.x2 - 1;
          break;
        default: break;
      }
    }
    // The upper box ends 97 pixels above the centre and this one starts 3 below it, which leaves a
    // band of 100 pixels for the chain.
    Caja b{L.XManoIzq + 2, d.CentroY + 3, L.XManoDer - 1, L.YManoInf - 1};
    if (ajusta) {
      switch (d.DireccionExtremo[2]) {
        case 1:
        case 2:
          if (d.FichasRama[2] > 10) b.x2 = b.x1 + 1;
          break;
        case 3:
          b.x1 = d.XExtremo[2] + 2;
          if (d.FlechaIzqVisible) b.x1 += 32;
          break;
        case 4: b.x1 = d.XExtremo[2] + 75; break;
        default: break;
      }
    }
    candidatos[0] = a;
    candidatos[1] = b;
  } else if (d.JugadorSalida == 2 || d.JugadorSalida == 4) {
    // Left and right halves.
    Caja c{L.XManoIzq + (ancha ? 2 : 1), L.YManoSup + 2, d.CentroX - (ancha ? 49 : 37), L.YManoInf - 1};
    // The column left free for the chain runs from 49 pixels left of the centre to 50 right of it
    // on a wide screen, and 37 to each side on a narrow one.
    if (ajusta) {
      switch (d.DireccionExtremo[2]) {
        case 1: c.y1 = d.YExtremo[2] + 75; break;
        case 2:
        case 3:
          // Here the half is dropped by its height, again leaving an area too small to compete.
          if (d.FichasRama[2] > 10) c.y2 = c.y1 + 1;
          break;
        case 4:
          c.y1 = d.YExtremo[2] + 1;
          if (d.FlechaIzqVisible) c.y1 += 32;
          break;
        default: break;
      }
    }
    Caja e{d.CentroX + (ancha ? 50 : 37), L.YManoSup + 2, L.XManoDer - (ancha ? 1 : 0), L.YManoInf - 1};
    if (ajusta) {
      switch (d.DireccionExtremo[1]) {
        case 1:
        case 4:
          if (d.FichasRama[1] > 10) e.y1 = e.y2 - 1;
          break;
        case 2:
          e.y2 = d.YExtremo[1] - 2;
          if (d.FlechaDerVisible) e.y2 -= 33;
          break;
        case 3: e.y2 = d.YExtremo[1] - 24; break;
        default: break;
      }
    }
    candidatos[0] = c;
    candidatos[1] = e;
  } else {
    // No one has led yet: nothing to keep clear of.
    return d.Actual;
  }
  // The comparison is strict, so with equal areas the first box is taken.
  const Caja& g = candidatos[1].Area() > candidatos[0].Area() ? candidatos[1] : candidatos[0];
  Rectangulo r{g.x1, g.y1, g.x2 - g.x1, g.y2 - g.y1};
  // A narrow box grows to the left and keeps its right edge: left 500 and width 300 become 468 and
  // 332. Near the screen's left side it stops at 0 and the right edge moves instead. A low box
  // grows downwards only.
  if (r.Ancho < AnchoMinimoAnalisis) {
    r.Izq = std::max(0, r.Izq - (AnchoMinimoAnalisis - r.Ancho));
    r.Ancho = AnchoMinimoAnalisis;
  }
  if (r.Alto < AltoMinimoAnalisis) r.Alto = AltoMinimoAnalisis;
  return r;
}

// Counts the characters before the caret and takes one off for each CR LF pair. In "ab", CR LF,
// "cd", position 4 becomes 3, just before the c. A caret between CR and LF also loses one and
// lands before the line break.
int PosicionEnCajaAnalisis(const std::string& texto, long posicion) {
  // The position is the count of characters before the caret.
  const std::size_t hasta = ByteDeCaracter(texto, std::max(0L, posicion) + 1);
  long caracteres = CaracteresTexto(std::string_view(texto).substr(0, hasta));
  for (std::size_t i = 0; i < hasta; ++i)
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') --caracteres;
  return int(caracteres);
}

// --- The table window's side of the analysis window ---

bool Mesa::DebeMostrarseAnalisis() {
  const EstadoPartida& p = c.partida;
  const EstadoFlujo& f = c.flujo;
  const EstadoMesa& m = c.mesa;
  // With no player in turn the index falls back to element 0, which keeps the array reads below in
  // range.
  const std::size_t j = m.JugadorTurno >= 1 && m.JugadorTurno <= 4 ? std::size_t(m.JugadorTurno) : 0;
  bool mostrar = c.ajustes.MostrarVentanaAnalisis;
  if ((p.ControlJugador[j] == 2 || p.ModoJuego == 2) && !p.ModalidadTutorial) mostrar = false;
  if (m.FichasEnMano[j] < 2) mostrar = false;
  if (f.JuegoEnRed || f.RepartoManual || f.GrabadoraEncendida) mostrar = false;
  if (!p.PararSiPasa && c.eleccion.NumOpciones == 0) mostrar = false;
  if (c.eleccion.Tex_Ana.find_first_not_of(' ') == std::string::npos) mostrar = false;
  // This runs even when the window is not to be shown, so the stored full-size rectangle follows
  // the chain all the same.
  if (c.ajustes.PosicionAnalisis == 2) CalculaPosicionAnalisis();
  if (mostrar) {
    // The full-size rectangle lives in the game state and the minimised one in the table's layout.
    // Coloca also brings the text up to date.
    if (f.AnalisisMaximizada)
      Analisis->Coloca(p.AnaIzq, p.AnaSup, p.AnaAncho, p.AnaAlto);
    else
      Analisis->Coloca(Disposicion.AnaIzqMin, Disposicion.AnaSupMin, Disposicion.AnaAnchoMin, Disposicion.AnaAltoMin);
  }
  return mostrar;
}

// Collects the chain's state and writes the result into the game state only. The window does not
// move until the caller passes the rectangle to Coloca.
void Mesa::CalculaPosicionAnalisis() {
  EstadoPartida& p = c.partida;
  DatosPosicionAnalisis d;
  d.JugadorSalida = c.mesa.JugadorSalida;
  d.NumJugada = c.mesa.NumJugada;
  d.PantallaAncha = Disposicion.AnchoPantalla > 800;
  d.Limites = Disposicion.Limites;
  d.CentroX = Disposicion.CentroX;
  d.CentroY = Disposicion.CentroY;
  for (std::size_t e = 1; e <= 2; ++e) {
    d.DireccionExtremo[e] = Cadena.DireccionExtremo[e];
    d.XExtremo[e] = Cadena.XExtremo[e];
    d.YExtremo[e] = Cadena.YExtremo[e];
    d.FichasRama[e] = c.mesa.FichasRama[e];
  }
  // isHidden looks at the arrow's own flag, whereas isVisible would also say no while the table
  // window itself is not on screen. An arrow not yet created counts as not visible.
  d.FlechaDerVisible = Moviles.Ima_FlechaDer && !Moviles.Ima_FlechaDer->isHidden();
  d.FlechaIzqVisible = Moviles.Ima_FlechaIzq && !Moviles.Ima_FlechaIzq->isHidden();
  // Before anyone has led, this rectangle comes back unchanged, so the user's position is kept.
  d.Actual = {p.AnaIzq, p.AnaSup, p.AnaAncho, p.AnaAlto};
  const Rectangulo r = PosicionAutomaticaAnalisis(d);
  p.AnaIzq = std::int16_t(r.Izq);
  p.AnaSup = std::int16_t(r.Sup);
  p.AnaAncho = std::int16_t(r.Ancho);
  p.AnaAlto = std::int16_t(r.Alto);
}

// Moves the widget alone; the rectangles stored in the game state and the layout stay as they
// were.
void Mesa::MueveAnalisis(std::int16_t izq, std::int16_t sup, std::int16_t ancho, std::int16_t alto) {
  Analisis->Coloca(izq, sup, ancho, alto);
}

// Mode 1 places the buttons and section boxes before drawing; another mode only redraws the frame
// and title and fits the text box.
void Mesa::DisponeVentanaAnalisis(int modo) {
  Superficie& v = *Pic_Analisis;
  const int W = v.width(), H = v.height();
  if (modo == 1) {
    Pic_AnaBotCerrar->move(W - 25, 6);
    Pic_AnaBotMini->move(W - 46, 6);
    // The two buttons share one spot, since Maximiza and Minimiza each leave just one of them
    // showing.
    Pic_AnaBotMaxi->move(W - 46, 6);
    Pic_AnaBotSitu->move(W - 67, 6);
    // Only ever shown here; at full size only, so that no animation step shows it.
    if (v.x() != Disposicion.AnaIzqMin && c.ajustes.PosicionAnalisis == 1 && c.flujo.AnalisisMaximizada)
      Pic_AnaBotSitu->show();
    // Three groups of 104 pixels take 312, and the rest is split into four equal gaps of at least
    // 5. A width of 432 gives gaps of 30 and groups at 30, 164 and 298; the minimum width of 332
    // gives gaps of 5.
    const int g = std::max(5, (W - 312) / 4);
    for (int k = 0; k < 3; ++k) {
      const int x = g * (k + 1) + 104 * k;
      Chk_AnaActivar[std::size_t(k)]->move(x, H - 24);
      Pic_PulsadorAna[std::size_t(k)]->move(x + 16, H - 28);
    }
  }
  v.Borra();
  DibujaBordeSaliente(v);
  // MueveCuerpo tests these same bounds to find the title bar, so the two must change together.
  RellenaCaja(v.Imagen(), 4, 4, W - 9, 22, ColorDeBgr(kAzulTitulo));
  v.Fuente = FuenteKit(kFuenteSans, 8.25, true);
  v.ColorTexto = ColorBGR(kBlanco);
  v.TextoTransparente = true;
  v.Escribe(10, 8, QString::fromUtf8("Análisis"));
  // A window too small for the text box skips it.
  if (W - 8 > 0 && H - 58 > 0) Analisis->Tex_Ana->setGeometry(4, 28, W - 8, H - 58);
  v.update();
}

// --- The window's events ---

VentanaAnalisis::VentanaAnalisis(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  Superficie* v = mesa_.Pic_Analisis;
  // Without tracking, moves arrive only while a button is held, and the open hand could not appear
  // over the title bar.
  v->setMouseTracking(true);
  v->installEventFilter(this);

  Tex_Ana = new QPlainTextEdit(v);
  Tex_Ana->setReadOnly(true);
  // Its controls take the focus by a click only, so that the keys stay with the table.
  Tex_Ana->setFocusPolicy(Qt::ClickFocus);
  // A bar that is always there keeps the wrapping width the same whatever the length of the text.
  Tex_Ana->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Tex_Ana->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Tex_Ana->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Tex_Ana->setFont(FuenteKit(kFuenteFija, 8.25));
  QPalette pt = Tex_Ana->palette();
  pt.setColor(QPalette::Base, QColor::fromRgb(ColorDeBgr(0xE7FFFF)));
  pt.setColor(QPalette::Text, QColor::fromRgb(ColorDeBgr(0x800000)));
  Tex_Ana->setPalette(pt);
  // The text box receives its mouse events through its viewport, so both the tracking and the
  // filter belong there.
  Tex_Ana->viewport()->setMouseTracking(true);
  Tex_Ana->viewport()->installEventFilter(this);

  mesa_.Pic_AnaBotCerrar->setToolTip(QStringLiteral(" Cerrar ventana "));
  mesa_.Pic_AnaBotMini->setToolTip(QStringLiteral(" Minimizar ventana "));
  mesa_.Pic_AnaBotMaxi->setToolTip(QStringLiteral(" Maximizar ventana "));
  mesa_.Pic_AnaBotSitu->setToolTip(QStringLiteral(" Ajustar posición de la ventana "));
  mesa_.Pic_AnaBotSitu->hide();
  connect(mesa_.Pic_AnaBotCerrar, &Superficie::Pulsado, this, &VentanaAnalisis::Cierra);
  connect(mesa_.Pic_AnaBotMini, &Superficie::Pulsado, this, &VentanaAnalisis::Minimiza);
  connect(mesa_.Pic_AnaBotMaxi, &Superficie::Pulsado, this, &VentanaAnalisis::Maximiza);
  connect(mesa_.Pic_AnaBotSitu, &Superficie::Pulsado, this, &VentanaAnalisis::AjustaPosicion);

  static const char* const kCasillas[3] = {"Mostrar los Antecedentes", "Mostrar las Opciones",
                                           "Mostrar las Conclusiones"};
  static const char* const kSaltos[3] = {" Ir a Antecedentes del juego ", " Ir a Opciones de jugada ",
                                         " Ir a Conclusiones del análisis "};
  for (int i = 0; i < 3; ++i) {
    QCheckBox* casilla = mesa_.Chk_AnaActivar[std::size_t(i)];
    casilla->setToolTip(QString::fromUtf8(kCasillas[i]));
    casilla->resize(14, 14);
    casilla->setFocusPolicy(Qt::ClickFocus);
    casilla->installEventFilter(this);
    // The signal is clicked and not toggled, so that setChecked in ActualizaCasillas does not
    // start a new analysis.
    connect(casilla, &QCheckBox::clicked, this, [this, i] { PulsaCasilla(i); });
    Pulsador* salto = mesa_.Pic_PulsadorAna[std::size_t(i)];
    salto->setToolTip(QString::fromUtf8(kSaltos[i]));
    connect(salto, &Pulsador::Accion, this, [this, i] { SaltaASeccion(i); });
  }

  // The handles are children of the panel, and element 0 stays null so that the index matches the
  // edge number.
  for (int i = 1; i <= 4; ++i) {
    auto* borde = new QWidget(v);
    borde->installEventFilter(this);
    PonCursor(mesa_.k, borde, i == 1 || i == 3 ? kPunteroNorteSur : kPunteroEsteOeste);
    Pic_TamaAna[std::size_t(i)] = borde;
  }
}

void VentanaAnalisis::Coloca(int izq, int sup, int ancho, int alto) {
  Superficie* v = mesa_.Pic_Analisis;
  const QSize antes = v->size();
  v->setGeometry(izq, sup, ancho, alto);
  // A plain move leaves the parts where they are within the panel; only a new size needs the
  // layout.
  if (v->size() != antes) AlCambiarTamano();
  ActualizaTexto();
}

void VentanaAnalisis::AlCambiarTamano() {
  const int W = mesa_.Pic_Analisis->width(), H = mesa_.Pic_Analisis->height();
  Pic_TamaAna[1]->setGeometry(0, 0, W - 1, 3);
  Pic_TamaAna[2]->setGeometry(W - 3, 1, 3, H - 2);
  Pic_TamaAna[3]->setGeometry(2, H - 3, W - 2, 3);
  Pic_TamaAna[4]->setGeometry(0, 0, 3, H - 2);
  // Raising keeps the handles above the other children. They overlap at the corners, where the one
  // raised later takes the mouse: left wins over top at the upper left.
  for (int i = 1; i <= 4; ++i) Pic_TamaAna[std::size_t(i)]->raise();
  mesa_.DisponeVentanaAnalisis(1);
}

void VentanaAnalisis::ActualizaTexto() {
  const std::string& texto = mesa_.c.eleccion.Tex_Ana;
  // Setting the text again would send the caret and the scroll back to the start, so an unchanged
  // text is left alone. The flag lets the first call through even when the text is empty.
  if (textoPuesto_ && texto == textoMostrado_) return;
  textoMostrado_ = texto;
  textoPuesto_ = true;
  QString q = QString::fromStdString(texto);
  // PosicionEnCajaAnalisis relies on this replacement when it counts each CR LF as one character.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Tex_Ana->setPlainText(q);
}

void VentanaAnalisis::ActualizaCasillas() {
  for (int i = 0; i < 3; ++i) {
    const bool marcada = mesa_.c.flujo.Chk_AnaActivar[std::size_t(i)] != 0;
    mesa_.Chk_AnaActivar[std::size_t(i)]->setChecked(marcada);
    mesa_.Pic_PulsadorAna[std::size_t(i)]->setEnabled(marcada);
  }
}

void VentanaAnalisis::Cierra() {
  // With the setting off, DebeMostrarseAnalisis keeps answering no until it is turned on again.
  mesa_.c.ajustes.MostrarVentanaAnalisis = false;
  mesa_.Pic_Analisis->hide();
}

// Each step covers 1/k of the distance still left, so rounding is made up later and the last step
// lands exactly. From 100 to 40 in four steps the left edge goes 85, 70, 55, 40.
void VentanaAnalisis::Anima(int izq, int sup, int ancho, int alto, int pasos) {
  Superficie* v = mesa_.Pic_Analisis;
  for (int k = pasos; k >= 1; --k) {
    const QRect a = v->geometry();
    Coloca(a.x() + (izq - a.x()) / k, a.y() + (sup - a.y()) / k, a.width() + (ancho - a.width()) / k,
           a.height() + (alto - a.height()) / k);
    mesa_.DisponeVentanaAnalisis(2);
    // repaint draws at once, while update would wait for the event loop, which does not run during
    // this loop.
    mesa_.repaint();
  }
}

void VentanaAnalisis::Maximiza() {
  Contexto& c = mesa_.c;
  const EstadoPartida& p = c.partida;
  const DisposicionMesa& d = mesa_.Disposicion;
  c.flujo.AnalisisMaximizada = true;
  mesa_.Pic_AnaBotMaxi->hide();
  Tex_Ana->show();
  for (int i = 0; i < 3; ++i) {
    mesa_.Chk_AnaActivar[std::size_t(i)]->show();
    mesa_.Pic_PulsadorAna[std::size_t(i)]->show();
  }
  // The longer of the two distances sets the count at about 15 pixels a step: 300 across and 120
  // down give 20 steps. Less than 15 gives none, and the Coloca after the animation then does the
  // whole move.
  const int pasos = std::max(std::abs(p.AnaIzq - d.AnaIzqMin), std::abs(p.AnaSup - d.AnaSupMin)) / 15;
  Anima(p.AnaIzq, p.AnaSup, p.AnaAncho, p.AnaAlto, pasos);
  Coloca(p.AnaIzq, p.AnaSup, p.AnaAncho, p.AnaAlto);
  mesa_.Pic_AnaBotMini->show();
  mesa_.Pic_AnaBotSitu->setVisible(c.ajustes.PosicionAnalisis == 1);
  for (int i = 1; i <= 4; ++i)
    PonCursor(mesa_.k, Pic_TamaAna[std::size_t(i)], i == 1 || i == 3 ? kPunteroNorteSur : kPunteroEsteOeste);
  mesa_.DisponeVentanaAnalisis(1);
}

void VentanaAnalisis::Minimiza() {
  Contexto& c = mesa_.c;
  EstadoPartida& p = c.partida;
  const DisposicionMesa& d = mesa_.Disposicion;
  Superficie* v = mesa_.Pic_Analisis;
  c.flujo.AnalisisMaximizada = false;
  mesa_.Pic_AnaBotMini->hide();
  mesa_.Pic_AnaBotSitu->hide();
  for (int i = 0; i < 3; ++i) {
    mesa_.Chk_AnaActivar[std::size_t(i)]->hide();
    mesa_.Pic_PulsadorAna[std::size_t(i)]->hide();
  }
  // The position must be read before the animation moves the window. The size is not saved here,
  // because TerminaRedimension stores it after each resize.
  p.AnaIzq = std::int16_t(v->x());
  p.AnaSup = std::int16_t(v->y());
  const int pasos = std::max(std::abs(v->x() - d.AnaIzqMin), std::abs(v->y() - d.AnaSupMin)) / 15;
  Anima(d.AnaIzqMin, d.AnaSupMin, d.AnaAnchoMin, d.AnaAltoMin, pasos);
  Coloca(d.AnaIzqMin, d.AnaSupMin, d.AnaAnchoMin, d.AnaAltoMin);
  Tex_Ana->hide();
  mesa_.Pic_AnaBotMaxi->show();
  mesa_.Pic_AnaBotSitu->hide();
  // The edges lose their resize pointers, in keeping with PulsaBorde, which refuses a resize while
  // minimised.
  for (int i = 1; i <= 4; ++i) PonCursor(mesa_.k, Pic_TamaAna[std::size_t(i)], 0);
  mesa_.DisponeVentanaAnalisis(1);
}

void VentanaAnalisis::AjustaPosicion() {
  // A reference, so the Coloca below sees the rectangle that CalculaPosicionAnalisis has just
  // written.
  const EstadoPartida& p = mesa_.c.partida;
  mesa_.CalculaPosicionAnalisis();
  Coloca(p.AnaIzq, p.AnaSup, p.AnaAncho, p.AnaAlto);
}

void VentanaAnalisis::PulsaCasilla(int i) {
  Contexto& c = mesa_.c;
  const bool marcada = mesa_.Chk_AnaActivar[std::size_t(i)]->isChecked();
  c.flujo.Chk_AnaActivar[std::size_t(i)] = marcada ? 1 : 0;
  mesa_.Pic_PulsadorAna[std::size_t(i)]->setEnabled(marcada);
  // The choice is stored even while the table is not on screen; only the new analysis is skipped.
  if (!mesa_.isVisible()) return;
  Reanaliza();
  // The click gave the focus to the box, so it goes back to the table, which handles the keys.
  if (mesa_.isEnabled()) mesa_.setFocus(Qt::OtherFocusReason);
}

void VentanaAnalisis::Reanaliza() {
  Contexto& c = mesa_.c;
  // The analysis is of the player in turn: there is one only while a hand is in play.
  const int j = c.mesa.JugadorTurno;
  if (c.jugador && c.mesa.ManoEnJuego && j >= 1 && j <= 4) {
    // The flag is up only during this call, which marks the choice as a repeated analysis.
    c.eleccion.ReanalisisPedido = true;
    c.jugador->EligeJugada(c);
    c.eleccion.ReanalisisPedido = false;
  }
  ActualizaTexto();
}

void VentanaAnalisis::SaltaASeccion(int i) {
  // The jump positions refer to the current analysis text, so the box must hold that text before
  // the caret is placed.
  ActualizaTexto();
  QTextCursor cursor = Tex_Ana->textCursor();
  if (i == 0) {
    cursor.setPosition(0);
    Tex_Ana->setTextCursor(cursor);
    return;
  }
  // Going to the end first brings the section's first line to the top.
  Tex_Ana->moveCursor(QTextCursor::End);
  const EstadoEleccion& e = mesa_.c.eleccion;
  const int pos = PosicionEnCajaAnalisis(e.Tex_Ana, i == 1 ? e.PosOpciones : e.PosConclusiones);
  cursor = Tex_Ana->textCursor();
  // characterCount includes the closing paragraph mark, so the last valid caret position is one
  // less; a position beyond it is held there.
  cursor.setPosition(std::min(pos, Tex_Ana->document()->characterCount() - 1));
  Tex_Ana->setTextCursor(cursor);
}

bool VentanaAnalisis::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
      t != QEvent::MouseButtonRelease)
    return false;
  auto* e = static_cast<QMouseEvent*>(evento);
  const QPoint p = e->position().toPoint();
  if (objeto == Tex_Ana->viewport()) {
    // Over the text box the panel gets no moves and cannot drop the hand itself. The event is
    // passed on, so selecting and scrolling still work.
    if (t == QEvent::MouseMove && TienePunteroPropio(*mesa_.Pic_Analisis)) {
      PonCursor(mesa_.k, mesa_.Pic_Analisis, 0);
      mesa_.c.flujo.CursorActual = 0;
    }
    return false;
  }
  // A double click's second press is no press: a section box is switched once, and no
  // drag or resize begins with it. The text box keeps its own (a word selected).
  if (t == QEvent::MouseButtonDblClick) return true;
  if (objeto == mesa_.Pic_Analisis) {
    if (t == QEvent::MouseMove)
      MueveCuerpo(p.x(), p.y());
    else if (t == QEvent::MouseButtonRelease)
      SueltaCuerpo(e->button());
    else
      PulsaCuerpo(p.x(), p.y(), e->button());
    return true;
  }
  for (int i = 1; i <= 4; ++i) {
    if (objeto != Pic_TamaAna[std::size_t(i)]) continue;
    if (t == QEvent::MouseMove)
      MueveBorde(i, p.x(), p.y());
    else if (t == QEvent::MouseButtonRelease) {
      // MueveBorde may already have ended the resize at a limit, and then there is nothing left to
      // store.
      if (RedimensionandoAnalisis) TerminaRedimension();
    } else
      PulsaBorde(i, p.x(), p.y());
    return true;
  }
  return false;
}

void VentanaAnalisis::MueveCuerpo(int x, int y) {
  Superficie* v = mesa_.Pic_Analisis;
  Contexto& c = mesa_.c;
  // During an edge drag the pressed handle receives the moves, so a move arriving here belongs to
  // no resize.
  RedimensionandoAnalisis = false;
  if (MoviendoAnalisis) {
    // The coordinates are relative to the panel, so the difference from the grab point is the
    // distance to move. Grabbed at 30 with the mouse now at 42, a window at 200 goes to 212 and
    // the mouse is over 30 again.
    v->move(v->x() + x - AnaArrastreX, v->y() + y - AnaArrastreY);
    return;
  }
  if (x >= 4 && x <= v->width() - 9 && y >= 4 && y <= 22) {
    if (c.flujo.CursorActual != kPunteroMano) {
      PonCursor(mesa_.k, v, kPunteroMano);
      c.flujo.CursorActual = kPunteroMano;
    }
  } else if (TienePunteroPropio(*v)) {
    PonCursor(mesa_.k, v, 0);
    c.flujo.CursorActual = 0;
  }
}

void VentanaAnalisis::PulsaCuerpo(int x, int y, Qt::MouseButton boton) {
  Contexto& c = mesa_.c;
  // The open hand is set only over the title bar, so it stands in for a test of the coordinates.
  if (boton != Qt::LeftButton || c.flujo.CursorActual != kPunteroMano) return;
  AnaArrastreX = x;
  AnaArrastreY = y;
  PonCursor(mesa_.k, mesa_.Pic_Analisis, kPunteroArrastre);
  c.flujo.CursorActual = kPunteroArrastre;
  MoviendoAnalisis = true;
}

void VentanaAnalisis::SueltaCuerpo(Qt::MouseButton boton) {
  if (boton != Qt::LeftButton || !MoviendoAnalisis) return;
  Contexto& c = mesa_.c;
  Superficie* v = mesa_.Pic_Analisis;
  int izq = v->x(), sup = v->y();
  // The limits apply on release only. The left edge stays at least 80 pixels short of the button
  // bar, and at least 90 pixels of the window remain on screen at the left: a width of 332 allows
  // -242. The vertical limits keep the title bar within reach.
  izq = std::min(izq, mesa_.Pic_Botonera->x() - 80);
  izq = std::max(izq, 90 - v->width());
  sup = std::min(sup, mesa_.Disposicion.AltoPantalla - 28);
  sup = std::max(sup, 0);
  v->move(izq, sup);
  // The position goes to the rectangle of the current state, the one DebeMostrarseAnalisis will
  // use next.
  if (c.flujo.AnalisisMaximizada) {
    c.partida.AnaIzq = std::int16_t(izq);
    c.partida.AnaSup = std::int16_t(sup);
  } else {
    mesa_.Disposicion.AnaIzqMin = izq;
    mesa_.Disposicion.AnaSupMin = sup;
  }
  PonCursor(mesa_.k, v, kPunteroMano);
  c.flujo.CursorActual = kPunteroMano;
  MoviendoAnalisis = false;
}

void VentanaAnalisis::PulsaBorde(int i, int x, int y) {
  if (!mesa_.c.flujo.AnalisisMaximizada) return;
  RedimensionandoAnalisis = true;
  AgarreBorde = i == 1 || i == 3 ? y : x;
}

void VentanaAnalisis::MueveBorde(int i, int x, int y) {
  if (!RedimensionandoAnalisis) return;
  // The handle moves along with its edge, so this is the distance since the last placement, not
  // since the press. Grabbed at 1 with the mouse at 6, the top edge goes down 5 and the height
  // loses 5, leaving the bottom in place.
  const int d = (i == 1 || i == 3 ? y : x) - AgarreBorde;
  if (d == 0) return;
  const QRect r = mesa_.Pic_Analisis->geometry();
  int izq = r.x(), sup = r.y(), ancho = r.width(), alto = r.height();
  bool fin = false;
  const int izqBotonera = mesa_.Pic_Botonera->x();
  switch (i) {
    case 1:
      sup += d;
      alto -= d;
      break;
    case 2:
      ancho += d;
      // Past this point the right edge is set against the button bar: with the bar at 700 and the
      // left edge at 300, a width of 401 becomes 400.
      if (izq + ancho > izqBotonera - 2) {
        ancho = izqBotonera - izq;
        fin = true;
      }
      break;
    case 3: alto += d; break;
    default:
      izq += d;
      ancho -= d;
      break;
  }
  if (ancho < AnchoMinimoAnalisis) {
    ancho = AnchoMinimoAnalisis;
    fin = true;
  }
  if (alto < AltoMinimoAnalisis) {
    alto = AltoMinimoAnalisis;
    fin = true;
  }
  Coloca(izq, sup, ancho, alto);
  // Reaching a limit ends the resize at once, and another press is needed to go on.
  if (fin) TerminaRedimension();
}

// Stores the rectangle as the full-size one. PulsaBorde starts a resize only at full size, so the
// minimised rectangle is never written here.
void VentanaAnalisis::TerminaRedimension() {
  RedimensionandoAnalisis = false;
  mesa_.DisponeVentanaAnalisis(1);
  EstadoPartida& p = mesa_.c.partida;
  const QRect r = mesa_.Pic_Analisis->geometry();
  p.AnaIzq = std::int16_t(r.x());
  p.AnaSup = std::int16_t(r.y());
  p.AnaAncho = std::int16_t(r.width());
  p.AnaAlto = std::int16_t(r.height());
}

}  // namespace tarvelo
