// The table window itself: its controls, the sprite sheets it keeps for every window,
// the whole-window layout for the screen and the seam results the engine reads.
#include "table_window/mesa.h"

#include "engine/contexto.h"
#include "table_window/analisis.h"
#include "table_window/botonera.h"
#include "table_window/datos_partida.h"
#include "table_window/grabadora_raton.h"
#include "table_window/lamina.h"
#include "table_window/opciones.h"
#include "table_window/raton.h"
#include "table_window/teclas.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace tarvelo {

namespace {

// The pictures come with the program's resources, which the kit registers.
QImage CargaLamina(const QString& nombre) {
  // The copies in lamina.cpp read each pixel as one 32-bit word, so every sheet has to be
  // converted to this format before it is used.
  return QImage(QStringLiteral(":/table/") + nombre).convertToFormat(QImage::Format_RGB32);
}

void Coloca(QWidget* w, const Rectangulo& r) {
  if (w) w->setGeometry(r.Izq, r.Sup, r.Ancho, r.Alto);
}

// The help topic of each panel button (F1).
constexpr int kTemasBotones[13] = {0, 2105, 2110, 2150, 2170, 2175, 2180, 2190, 2200, 2210, 2230, 2240, 2250};

// Indexed by button number, like kTemasBotones and Pic_Boton; entry 0 only fills the place. The
// accented texts are decoded as UTF-8 when the tooltips are set.
const char* const kTooltipsBotones[13] = {
    "",
    " Comenzar una partida ",
    " Personalizar jugadores y mesa de juego ",
    " Normas de juego ",
    " Estadísticas ",
    " Marcador ",
    " Histórico de partidas ",
    " Jugar en red ",
    " Ayuda de la aplicación ",
    " Salir de la aplicación ",
    " Mensajes en red ",
    " Tutor de juego ",
    " Colorear fichas ",
};

}  // namespace

// The order matters: the helpers are built on controls that must already exist. RatonGrabadora,
// for one, uses Pic_Grabadora in its constructor without a null test. PonTemasAyuda comes after
// them all because it reads a control that belongs to Teclado.
Mesa::Mesa(Contexto& contexto, ContextoKit& kit, QWidget* parent)
    : QWidget(parent), c(contexto), k(kit) {
  // Qt no longer clears the window before a paint, so paintEvent has to cover all of it; the
  // canvas is kept as large as the window for that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    anchoFisico_ = pantalla->size().width();
    altoFisico_ = pantalla->size().height();
  }
  CargaLaminas();
  CreaControles();
  CreaControlesMoviles();
  CreaPaneles();
  CreaPanelesEspera(*this);
  Botonera = new BotoneraMesa(*this);
  Raton = new RatonMesa(*this);
  Teclado = new TecladoMesa(*this);
  RatonPanelGrabadora = new RatonGrabadora(*this);
  DatosPartida = new PanelDatosPartida(*this);
  Analisis = new VentanaAnalisis(*this);
  AyudaControles = new AyudaContextual(k, *this);
  PonTemasAyuda();
  // Only the first table registers itself with the kit; the destructor clears the entry only if it
  // is this table's own.
  if (!k.Mesa) k.Mesa = this;
}

void Mesa::PonTemasAyuda() {
  PonTemaAyuda(Pic_Botonera, 2000);
  for (int i = 1; i <= 12; ++i) PonTemaAyuda(Pic_Boton[std::size_t(i)], kTemasBotones[i]);
  PonTemaAyuda(Pic_BotContinuar, 2220);
  PonTemaAyuda(Teclado->Pic_InfoTecFun, 2450);
  PonTemaAyuda(Paneles.Pic_Grabadora, 2300);
  PonTemaAyuda(Pic_DatosPartida, 2400);
  PonTemaAyuda(Paneles.Txt_DPTitulo, 2400);
}

Mesa::~Mesa() {
  // The focus leaves now, while the table is whole: the title box's handler redraws the
  // game-data panel when it loses the focus, and the window's closing would move it
  // away only once the table's members are gone.
  SueltaFoco(*this);
  // The helpers that watch the table's controls go next: ~QWidget hides and deletes the
  // controls once the table's members are gone, and their event filters read them.
  delete Raton->Opciones;
  // Raton lives on for several more deletes, so its pointer is cleared at once and cannot lead to
  // the deleted object.
  Raton->Opciones = nullptr;
  delete Analisis;
  delete DatosPartida;
  delete RatonPanelGrabadora;
  delete Teclado;
  delete Raton;
  delete Botonera;
  Analisis = nullptr;
  DatosPartida = nullptr;
  RatonPanelGrabadora = nullptr;
  Teclado = nullptr;
  Raton = nullptr;
  Botonera = nullptr;
  if (k.Mesa == this) k.Mesa = nullptr;
}

// Only stores the size, replacing the one read from the primary screen. It takes effect at the
// next layout, when Datos passes it on.
void Mesa::FijaPantalla(int ancho, int alto) {
  anchoFisico_ = ancho;
  altoFisico_ = alto;
}

void Mesa::CargaLaminas() {
  Pic_Fichas = CargaLamina(QStringLiteral("fichas.png"));
  Pic_Puntitos = CargaLamina(QStringLiteral("puntitos.png"));
  Pic_PunNeg = CargaLamina(QStringLiteral("punneg.png"));
  Pic_BmpVario = CargaLamina(QStringLiteral("bmpvario.png"));
  // The number is padded to two digits, so index 3 loads textura03.jpg. The size of the array
  // decides how many files are expected.
  for (int i = 0; i < int(Ima_TexturaMesa.size()); ++i)
    Ima_TexturaMesa[i] =
        CargaLamina(QStringLiteral("textura%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
  Pic_Mover = QImage(49, 25, QImage::Format_RGB32);
  Pic_Mover.fill(ColorDeBgr(0x808080));
}

void Mesa::CreaControles() {
  Pic_Botonera = new Superficie(this);
  Pic_DatosPartida = new Superficie(this);
  // The game-data panel slides out from under the button panel.
  Pic_Botonera->raise();
  Pic_BotoneraContinuar = new Superficie(this);
  Pic_BotContinuar = new Superficie(Pic_BotoneraContinuar);
  Pic_BotoneraMensaRed = new Superficie(this);
  Pic_BotoneraTutor = new Superficie(this);
  Pic_BotoneraColorear = new Superficie(this);
  // Buttons 1 to 9 sit on the main panel, while 10, 11 and 12 each have a panel of their own, so
  // hiding that panel hides its button too.
  for (int i = 1; i <= 9; ++i) Pic_Boton[i] = new Superficie(Pic_Botonera);
  Pic_Boton[10] = new Superficie(Pic_BotoneraMensaRed);
  Pic_Boton[11] = new Superficie(Pic_BotoneraTutor);
  Pic_Boton[12] = new Superficie(Pic_BotoneraColorear);
  // Sized here for good: DisponeVentanaMesa moves this button but does not resize it.
  Pic_BotContinuar->resize(86, 36);
  Pic_Pulsador74 = new Pulsador(k, 74, this);

  Pic_Analisis = new Superficie(this);
  Pic_AnaBotCerrar = new Superficie(Pic_Analisis);
  Pic_AnaBotMini = new Superficie(Pic_Analisis);
  Pic_AnaBotMaxi = new Superficie(Pic_Analisis);
  Pic_AnaBotSitu = new Superficie(Pic_Analisis);
  for (Superficie* b : {Pic_AnaBotCerrar, Pic_AnaBotMini, Pic_AnaBotMaxi, Pic_AnaBotSitu})
    b->resize(19, 19);
  for (int i = 0; i < 3; ++i) {
    // The numbers 89 to 91 are used again by DisponeVentanaMesa when it draws these buttons, so
    // the two places must agree.
    Pic_PulsadorAna[i] = new Pulsador(k, 89 + i, Pic_Analisis);
    Chk_AnaActivar[i] = new QCheckBox(Pic_Analisis);
  }
  Pic_Analisis->hide();
  // Shown by the game when it needs them.
  for (QWidget* w : {static_cast<QWidget*>(Pic_Pulsador74), static_cast<QWidget*>(Pic_BotoneraContinuar),
                     static_cast<QWidget*>(Pic_BotoneraTutor), static_cast<QWidget*>(Pic_BotoneraMensaRed),
                     static_cast<QWidget*>(Pic_BotoneraColorear)})
    w->hide();
}

// Gathers the layout's inputs from the game, the settings and the window into one value. It is
// built afresh for each calculation, so a change in the game state shows up only once a layout
// method runs again.
DatosDisposicion Mesa::Datos() const {
  DatosDisposicion e;
  e.AnchoPantallaFisica = anchoFisico_;
  e.AltoPantallaFisica = altoFisico_;
  for (int i = 0; i <= 4; ++i) {
    e.FichasRecibidas[i] = c.mesa.FichasRecibidas[i];
    e.FichasVisibles[i] = c.partida.FichasVisibles[i];
  }
  e.JugadorTurno = c.mesa.JugadorTurno;
  e.PanelBotonesOculto = Estado.PanelBotonesOculto;
  e.RedibujandoMesa = Estado.RedibujandoMesa;
  e.RepartoManual = c.flujo.RepartoManual;
  e.PartidaEnJuego = c.partida.PartidaEnJuego;
  e.DatosPartidaDesplegados = c.ajustes.DatosPartidaDesplegados;
  return e;
}

// Copies the results from Disposicion into c.flujo, where the engine reads them. A method that
// recalculates part of the layout must end with this call, or the engine goes on with the old
// positions. The coordinates are narrowed to 16 bits, so they have to stay within 32767.
void Mesa::PublicaPosiciones() {
  const DisposicionMesa& d = Disposicion;
  EstadoFlujo& f = c.flujo;
  f.PosX = std::int16_t(d.PosX);
  f.PosY = std::int16_t(d.PosY);
  f.AnchoRect = std::int16_t(d.AnchoRect);
  f.AltoRect = std::int16_t(d.AltoRect);
  f.PosIndicadorX = std::int16_t(d.PosIndicadorX);
  f.PosIndicadorY = std::int16_t(d.PosIndicadorY);
  f.CentroX = std::int16_t(d.CentroX);
  f.CentroY = std::int16_t(d.CentroY);
  for (int i = 0; i <= 4; ++i) f.ManoExtendida[i] = d.ManoExtendida[i];
}

// Lays out the whole window: calculate, publish, size the images, then place and draw the
// controls. It also serves for a redraw during play, when Estado.RedibujandoMesa keeps the steps
// meant for a fresh start from running.
void Mesa::DisponeVentanaMesa() {
  // This must come before Datos, which copies the setting into the layout's input.
  if (!c.partida.PartidaEnJuego) c.ajustes.DatosPartidaDesplegados = true;
  const DatosDisposicion e = Datos();
  // The qualifier picks the free function; without it the name would mean this method.
  tarvelo::DisponeVentanaMesa(Disposicion, e);
  const DisposicionMesa& d = Disposicion;
  k.AnchoPantalla = d.AnchoPantalla;
  k.AltoPantalla = d.AltoPantalla;
  k.AnchoMesa = d.AnchoMesa;
  PublicaPosiciones();

  // The window and its persistent image cover the screen.
  setGeometry(0, 0, d.AnchoPantalla, d.AltoPantalla);
  // The old drawing is carried over from the top left corner, cropped if the new canvas is smaller
  // and with black around it if larger. At an unchanged size the canvas is left alone.
  if (lienzo_.size() != QSize(d.AnchoPantalla, d.AltoPantalla)) {
    QImage nuevo(d.AnchoPantalla, d.AltoPantalla, QImage::Format_RGB32);
    nuevo.fill(Qt::black);
    if (!lienzo_.isNull()) CopiaOpaca(nuevo, 0, 0, lienzo_, 0, 0, lienzo_.width(), lienzo_.height());
    lienzo_ = nuevo;
  }

  Coloca(Pic_Botonera, d.Botonera);
  Coloca(Pic_DatosPartida, d.DatosPartida);
  Coloca(Pic_BotoneraContinuar, d.BotoneraContinuar);
  Coloca(Pic_BotoneraMensaRed, d.BotoneraMensaRed);
  Coloca(Pic_BotoneraTutor, d.BotoneraTutor);
  Coloca(Pic_BotoneraColorear, d.BotoneraColorear);
  // The frames are drawn from each panel's current width and height, so this follows the placing
  // above.
  for (Superficie* panel : {Pic_Botonera, Pic_BotoneraTutor, Pic_BotoneraColorear,
                            Pic_BotoneraMensaRed, Pic_BotoneraContinuar})
    DibujaMarcoPanelMesa(*panel);

  for (int i = 1; i <= 12; ++i) Coloca(Pic_Boton[i], d.Boton[i]);
  Pic_BotContinuar->move(d.BotContinuar.Izq, d.BotContinuar.Sup);

  // The sheet holds one button every 49 pixels, so button 3 is copied from x = 98. Button 10 is
  // left out of the copy because its picture is only 36 high, and 12 has two pictures of 40 x 40,
  // chosen by the ColorearFichas setting.
  for (int i = 1; i <= 11; ++i) {
    if (i != 10) Pic_Boton[i]->Copia(k.BmpBoton, (i - 1) * 49, 0, 48, 48, 0, 0);
    PonCursor(k, Pic_Boton[i], 21);
  }
  Pic_Boton[10]->Copia(k.BmpBoton, 441, 6, 48, 36, 0, 0);
  Pic_Boton[12]->Copia(k.BmpBoton, c.ajustes.ColorearFichas ? 446 : 397, 54, 40, 40, 0, 0);
  for (int i = 1; i <= 12; ++i) Pic_Boton[i]->setToolTip(QString::fromUtf8(kTooltipsBotones[i]));

  // Skipped on a redraw, so an analysis window that is open or minimised stays as the player left
  // it.
  if (!Estado.RedibujandoMesa) {
    // The analysis window starts maximised, so the button to maximise is hidden and the one to
    // minimise shown further down.
    Pic_AnaBotMaxi->hide();
    c.flujo.AnalisisMaximizada = true;
    Pic_AnaBotCerrar->Copia(Pic_BmpVario, 0, 75, 19, 19, 0, 0);
    Pic_AnaBotMini->Copia(Pic_BmpVario, 19, 75, 19, 19, 0, 0);
    Pic_AnaBotMaxi->Copia(Pic_BmpVario, 38, 75, 19, 19, 0, 0);
    Pic_AnaBotSitu->Copia(Pic_BmpVario, 57, 75, 19, 19, 0, 0);
    Pic_AnaBotMini->show();
    for (int i = 0; i < 3; ++i) {
      Pic_PulsadorAna[i]->resize(88, 23);
      DibujaPulsador(k, *Pic_PulsadorAna[i], 89 + i, false, false);
      PonCursor(k, Chk_AnaActivar[i], 21);
    }
    Analisis->ActualizaCasillas();
    Pic_Analisis->setVisible(DebeMostrarseAnalisis());
    Analisis->AlCambiarTamano();
    for (Superficie* b : {Pic_AnaBotCerrar, Pic_AnaBotMaxi, Pic_AnaBotMini, Pic_AnaBotSitu})
      PonCursor(k, b, 21);
  }

  // The clean background, in the table's coordinates.
  if (Pic_Marmol.size() != QSize(d.Marmol.Ancho, d.Marmol.Alto)) {
    // A resized background starts in the cloth colour and gets the old picture back from the top
    // left; only the added area shows the plain colour.
    QImage nuevo(d.Marmol.Ancho, d.Marmol.Alto, QImage::Format_RGB32);
    nuevo.fill(ColorDeBgr(c.ajustes.ColorTapiz));
    if (!Pic_Marmol.isNull())
      CopiaOpaca(nuevo, 0, 0, Pic_Marmol, 0, 0, Pic_Marmol.width(), Pic_Marmol.height());
    Pic_Marmol = nuevo;
  }

  Pic_Pulsador74->resize(d.Pulsador74.Ancho, d.Pulsador74.Alto);
  DibujaPulsador(k, *Pic_Pulsador74, 74, false, false);
  Pic_Pulsador74->move(d.Pulsador74.Izq, d.Pulsador74.Sup);

  // A new layout while the game waits (F12) leaves the wait going: only the first one
  // starts from none.
  if (!Estado.RedibujandoMesa) {
    c.flujo.EsperandoLado = false;
    c.flujo.EligiendoSalida = false;
    c.eleccion.TutorPedido = false;
  }
  c.ajustes.PantallaPersonal = 1;
}

// Recalculates the hands without a whole new layout. Of the controls only these two panels are
// placed again; the others stay where DisponeVentanaMesa put them.
void Mesa::CalculaDisposicionManos() {
  tarvelo::CalculaDisposicionManos(Disposicion, Datos());
  Coloca(Pic_BotoneraMensaRed, Disposicion.BotoneraMensaRed);
  Coloca(Pic_BotoneraTutor, Disposicion.BotoneraTutor);
  PublicaPosiciones();
}

// This and the three methods below leave their result in Disposicion and publish it through
// c.flujo. Each publication overwrites the same fields, so a caller should use the position before
// asking for another.
void Mesa::HallaZonaManoJugador(std::int16_t jugador) {
  tarvelo::HallaZonaManoJugador(Disposicion, Datos(), jugador);
  PublicaPosiciones();
}

void Mesa::HallaPosicionFichaMano(std::int16_t jugador, std::int16_t casilla) {
  tarvelo::HallaPosicionFichaMano(Disposicion, Datos(), jugador, casilla);
  PublicaPosiciones();
}

void Mesa::HallaPosicionIndicadorTurno(std::int16_t casilla) {
  tarvelo::HallaPosicionIndicadorTurno(Disposicion, Datos(), casilla);
  PublicaPosiciones();
}

void Mesa::HallaPosicionIconoJugador(std::int16_t jugador) {
  tarvelo::HallaPosicionIconoJugador(Disposicion, Datos(), jugador);
  PublicaPosiciones();
}

void Mesa::DibujaMarcoPanelMesa(Superficie& panel) {
  const int w = panel.width(), h = panel.height();
  panel.GrosorLapiz = 1;
  // The dark box goes first because the light top and left lines cover two of its sides; in the
  // reverse order the box would hide them.
  panel.Caja(0, 0, w - 1, h - 1, ColorBGR(0x042484));
  panel.Linea(0, 0, w - 1, 0, ColorBGR(0x7C9CFC));
  panel.Linea(0, 0, 0, h - 1, ColorBGR(0x7C9CFC));
}

// Unlike update(), repaint() paints a visible window before it returns, so a step drawn on the
// canvas is seen even if a pause follows at once.
void Mesa::RefrescaMesa() { repaint(); }

// Wipes the canvas back to the clean background. Nothing changes on the screen until the next
// paint, so the table can be redrawn on it first and then shown in one go.
void Mesa::LimpiaMesa() {
  CopiaOpaca(lienzo_, 0, 0, Pic_Marmol, 0, 0, lienzo_.width(), lienzo_.height());
}

// The screen is only a copy of lienzo_: whatever has to survive a repaint must be drawn on the
// canvas, not on the widget.
void Mesa::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, lienzo_);
}

}  // namespace tarvelo
