// The recorder panel's spots. A spot's availability is decided when the mouse moves over
// it and shown in the table's pointer; a click acts on the spot under it only when that
// pointer is not the default. The continuous modes and the list scrolls let events run
// between steps, so a second click on a running mode, or the mouse-up of a scroll, is
// handled inside them; after each pass they end at once when the table is gone, the game
// is no longer in play or the program is ending, and they stop when the recorder has
// been switched off meanwhile.
#include "table_window/grabadora_raton.h"

#include "engine/contexto.h"
#include "engine/grabadora.h"
#include "engine/turno.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"
#include "table_window/raton.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"
#include "window_kit/superficie.h"

#include <QMouseEvent>
#include <QPointer>

namespace tarvelo {

namespace {

constexpr int kPunteroMano = 21;
// The first row of the recorder sheet's red hit marks, one disc per button.
constexpr int kFilaMapa = 184;

bool EnRango(int v, int a, int b) { return v >= a && v <= b; }

struct BotonFila {
  int Desde, Hasta;
  PuntoGrabadora Punto;
  const char* Ayuda;
};

const BotonFila kBotones[6] = {
    {8, 28, PuntoGrabadora::Encendido, " Encender/Apagar Grabadora "},
    {39, 59, PuntoGrabadora::RetrocesoContinuo, " Retroceso continuo "},
    {62, 82, PuntoGrabadora::Retroceso, " Retroceder 1 jugada "},
    {85, 105, PuntoGrabadora::Avance, " Avanzar 1 jugada "},
    {108, 128, PuntoGrabadora::AvanceContinuo, " Avance continuo "},
    {137, 157, PuntoGrabadora::Restaurar, " Restaurar partida a situación actual "},
};

}  // namespace

RatonGrabadora::RatonGrabadora(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  Superficie* panel = mesa_.Paneles.Pic_Grabadora;
  panel->setMouseTracking(true);
  panel->installEventFilter(this);
}

bool RatonGrabadora::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != mesa_.Paneles.Pic_Grabadora) return false;
  const QEvent::Type t = evento->type();
  if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
      t != QEvent::MouseButtonRelease)
    return false;
  if (mesa_.c.flujo.SalirPrograma) return true;
  const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
  // A double click's second press is no press: one step, one mode switched, not two.
  // The one exception is a running mode's own button, which must stop it however soon
  // after the click that started it the second one comes.
  if (t == QEvent::MouseMove)
    MueveRaton(p.x(), p.y());
  else if (t == QEvent::MouseButtonRelease)
    SueltaRaton();
  else if (t == QEvent::MouseButtonPress || ParaModoEnCurso(p.x(), p.y()))
    PulsaRaton(p.x(), p.y());
  return true;
}

bool RatonGrabadora::ParaModoEnCurso(int x, int y) const {
  const EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  const int H = mesa_.Paneles.Pic_Grabadora->height();
  if (!EnRango(y, H - 29, H - 9)) return false;
  return (e.RetrocesoContinuo && EnRango(x, 39, 59)) || (e.AvanceContinuo && EnRango(x, 108, 128));
}

GeometriaGrabadora RatonGrabadora::Geometria() {
  // A copy marked as scrolling keeps the list's first line as the panel shows it.
  EstadoPanelGrabadora copia = mesa_.Paneles.Grabadora;
  copia.SubiendoLista = true;
  const DisposicionMesa& d = mesa_.Disposicion;
  return CalculaGeometriaGrabadora(mesa_.c, copia, d.Limites.IniManoInf, d.Limites.XManoIzq, d.AltoPantalla);
}

PuntoGrabadora RatonGrabadora::PuntoEn(int x, int y, bool* activo, QString* ayuda) {
  const Contexto& c = mesa_.c;
  const EstadoFlujo& f = c.flujo;
  const EstadoMesa& m = c.mesa;
  const EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  const QImage& mapa = mesa_.Paneles.Pic_BmpGraba;
  const int H = mesa_.Paneles.Pic_Grabadora->height();
  *activo = false;
  ayuda->clear();
  const bool continuo = e.RetrocesoContinuo || e.AvanceContinuo;
  const bool atras = f.GrabadoraEncendida && m.NumJugada > 1;
  const bool adelante = f.GrabadoraEncendida && m.NumJugada <= m.UltimaJugadaGrabada;

  if (EnRango(y, H - 29, H - 9)) {
    const int fila = kFilaMapa + (y - (H - 29));
    const bool rojo = mapa.valid(x, fila) && mapa.pixel(x, fila) == qRgb(255, 0, 0);
    if (!rojo) return PuntoGrabadora::Ninguno;
    for (const BotonFila& b : kBotones) {
      if (!EnRango(x, b.Desde, b.Hasta)) continue;
      switch (b.Punto) {
        case PuntoGrabadora::Encendido: *activo = !f.EsperandoLado; break;
        case PuntoGrabadora::RetrocesoContinuo: *activo = atras && !e.AvanceContinuo; break;
        case PuntoGrabadora::Retroceso: *activo = atras && !continuo; break;
        case PuntoGrabadora::Avance: *activo = adelante && !continuo; break;
        case PuntoGrabadora::AvanceContinuo: *activo = adelante && !e.RetrocesoContinuo; break;
        default: *activo = adelante && !continuo; break;
      }
      if (*activo) *ayuda = QString::fromUtf8(b.Ayuda);
      return b.Punto;
    }
    return PuntoGrabadora::Ninguno;
  }

  if (f.EstadoGrabadora == 1 || !EnRango(x, 140, 154)) return PuntoGrabadora::Ninguno;
  const GeometriaGrabadora g = Geometria();
  PuntoGrabadora punto = PuntoGrabadora::Ninguno;
  // The scroll spots follow the list as drawn, capped to the screen in either size.
  if (EnRango(y, H - 67, H - 55)) {
    punto = PuntoGrabadora::Anteriores;
    *activo = g.FlechaArribaActiva;
    if (*activo) *ayuda = QStringLiteral(" Jugadas anteriores ");
  } else if (EnRango(y, H - 50, H - 38)) {
    punto = PuntoGrabadora::Posteriores;
    *activo = g.FlechaAbajoActiva;
    if (*activo) *ayuda = QStringLiteral(" Jugadas posteriores ");
  } else if (EnRango(y, 5, 16)) {
    punto = PuntoGrabadora::Tamano;
    if (g.Estado == 2) {
      *activo = m.UltimaJugadaGrabada > 5;
      if (*activo) *ayuda = QStringLiteral(" Extender la lista ");
    } else {
      *activo = true;
      *ayuda = QStringLiteral(" Comprimir la lista ");
    }
  }
  return punto;
}

void RatonGrabadora::MueveRaton(int x, int y) {
  bool activo = false;
  QString ayuda;
  PuntoEn(x, y, &activo, &ayuda);
  const bool propio = TienePunteroPropio(mesa_);
  if (propio && !activo)
    PonCursor(mesa_.k, &mesa_, 0);
  else if (!propio && activo)
    PonCursor(mesa_.k, &mesa_, kPunteroMano);
  Superficie* panel = mesa_.Paneles.Pic_Grabadora;
  if (panel->toolTip() != ayuda) panel->setToolTip(ayuda);
  mesa_.c.flujo.CursorActual = -1;
}

bool RatonGrabadora::SigueGrabadora() const {
  const EstadoFlujo& f = mesa_.c.flujo;
  return f.GrabadoraEncendida && mesa_.c.partida.PartidaEnJuego && !f.SalirPrograma;
}

void RatonGrabadora::PulsaRaton(int x, int y) {
  if (!TienePunteroPropio(mesa_)) return;
  Contexto& c = mesa_.c;
  EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  if (mesa_.Raton) mesa_.Raton->OcultaOpciones();
  QPointer<Mesa> viva(&mesa_);
  const int H = mesa_.Paneles.Pic_Grabadora->height();
  if (EnRango(y, H - 29, H - 9)) {
    if (EnRango(x, 8, 28)) {
      Encendido();
    } else if (!c.flujo.GrabadoraEncendida) {
      // The steps belong to the recording under review only.
    } else if (EnRango(x, 39, 59)) {
      Continuo(true);
    } else if (EnRango(x, 62, 82)) {
      c.kit->TocaSonido(1, 6);
      e.RetrocesoSimple = true;
      mesa_.DibujaGrabadora();
      Paso(true);
      c.kit->Pausa(100);
      c.kit->TocaSonido(0, 7);
      e.RetrocesoSimple = false;
    } else if (EnRango(x, 85, 105)) {
      c.kit->TocaSonido(1, 6);
      e.AvanceSimple = true;
      mesa_.DibujaGrabadora();
      Paso(false);
      c.kit->TocaSonido(0, 7);
      e.AvanceSimple = false;
    } else if (EnRango(x, 108, 128)) {
      Continuo(false);
    } else if (EnRango(x, 137, 157)) {
      Restaura();
    }
    if (viva && !c.flujo.SalirPrograma) mesa_.DibujaGrabadora();
    return;
  }
  if (!EnRango(x, 140, 154)) return;
  if (EnRango(y, H - 67, H - 55))
    Desplaza(true);
  else if (EnRango(y, H - 50, H - 38))
    Desplaza(false);
  else if (EnRango(y, 5, 16))
    CambiaTamano();
}

void RatonGrabadora::SueltaRaton() {
  EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  e.SubiendoLista = false;
  e.BajandoLista = false;
}

void RatonGrabadora::Encendido() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoMesa& m = c.mesa;
  if (f.GrabadoraEncendida) {
    AvanzaGrabadoraAlFinal(c);
    // After the end of a hand the turn loop goes past it.
    if (m.ManoTerminada) f.EsperandoContinuar = false;
  } else if (m.NumJugada > 1 && f.EsperandoContinuar) {
    f.OrdenarManual = false;
    f.GirarFichas = false;
    f.IntercambiarUna = false;
    f.IntercambiarTodas = false;
    mesa_.MuestraControl(Control::Pic_BotoneraTutor, false);
    mesa_.MuestraControl(Control::Tex_TextoInfo, false);
    mesa_.MuestraControl(Control::Pic_Analisis, false);
    if (m.ManoTerminada) {
      mesa_.DibujaBotonContinuar(1);
      f.GrabadoraEncendida = true;
      f.EsperandoContinuar = false;
    } else {
      ActivaGrabadora(c);
    }
  }
  mesa_.repaint();
}

void RatonGrabadora::Continuo(bool atras) {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  bool& corriendo = atras ? e.RetrocesoContinuo : e.AvanceContinuo;
  if (corriendo) {
    // The second click stops it; the running loop ends at its next test.
    corriendo = false;
    mesa_.DibujaGrabadora();
    return;
  }
  QPointer<Mesa> viva(&mesa_);
  auto quedan = [&] { return atras ? m.NumJugada > 1 : m.NumJugada <= m.UltimaJugadaGrabada; };
  c.kit->TocaSonido(1, 6);
  corriendo = true;
  mesa_.DibujaGrabadora();
  while (corriendo && quedan() && SigueGrabadora()) {
    const int antes = m.NumJugada;
    Paso(atras);
    mesa_.DibujaGrabadora();
    c.kit->Pausa(80);
    c.kit->DejaCorrerEventos();
    if (!viva || c.flujo.SalirPrograma) return;
    if (m.NumJugada == antes) break;  // the recording could go no further
  }
  c.kit->TocaSonido(0, 7);
  corriendo = false;
}

void RatonGrabadora::Paso(bool atras) {
  Contexto& c = mesa_.c;
  if (atras)
    RetrocedeGrabadoraUnaJugada(c);
  else
    AvanzaGrabadoraUnaJugada(c);
  // The step hands the turn to another seat: the names show whose it now is.
  mesa_.DibujaNombresJugadores();
}

void RatonGrabadora::Restaura() {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  e.RestaurandoJugadas = true;
  c.kit->TocaSonido(1, 6);
  mesa_.DibujaGrabadora();
  mesa_.Paneles.Pic_Grabadora->Refresca();
  c.kit->Pausa(200);
  // The shown play must not be a draw: the plays after it are re-applied, but never past
  // the recording (a recording may end with a draw).
  auto esRobo = [&] {
    const int n = m.NumJugada;
    return n >= 1 && n < int(m.Jugadas.size()) && m.Jugadas[std::size_t(n)].Accion == JugadaRobo;
  };
  while (m.NumJugada <= m.UltimaJugadaGrabada && esRobo()) {
    const int antes = m.NumJugada;
    AvanzaGrabadoraUnaJugada(c);
    if (m.NumJugada <= antes) break;
  }
  m.UltimaJugadaGrabada = std::int16_t(m.NumJugada - 1);
  e.RestaurandoJugadas = false;
  AvanzaGrabadoraAlFinal(c);
  // The hand goes on from here: the end it had is no longer the hand's.
  m.ManoTerminada = false;
  m.FinRevisado = {};
  const int j = m.JugadorTurno;
  if (j >= 1 && j <= 4 && c.partida.ControlJugador[std::size_t(j)] == 2 && !c.partida.PausaEntreJugadas)
    OcultaBotonContinuar(c);
}

void RatonGrabadora::Desplaza(bool subiendo) {
  Contexto& c = mesa_.c;
  EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  bool& bandera = subiendo ? e.SubiendoLista : e.BajandoLista;
  QPointer<Mesa> viva(&mesa_);
  bandera = true;
  c.kit->Pausa(50);
  c.kit->TocaSonido(1, 6);
  for (;;) {
    const GeometriaGrabadora g = Geometria();
    if (!bandera || !(subiendo ? g.FlechaArribaActiva : g.FlechaAbajoActiva)) break;
    e.PrimeraJugadaLista += subiendo ? -1 : 1;
    mesa_.DibujaGrabadora();
    c.kit->DejaCorrerEventos();
    if (!viva || c.flujo.SalirPrograma || !c.partida.PartidaEnJuego) return;
  }
  c.kit->TocaSonido(1, 7);
  mesa_.Paneles.Pic_Grabadora->Refresca();
}

void RatonGrabadora::CambiaTamano() {
  Contexto& c = mesa_.c;
  EstadoPanelGrabadora& e = mesa_.Paneles.Grabadora;
  c.kit->TocaSonido(1, 6);
  if (c.flujo.EstadoGrabadora == 3) {
    c.flujo.EstadoGrabadora = 2;
    e.PrimeraJugadaLista = c.mesa.UltimaJugadaGrabada - 4;
  } else {
    c.flujo.EstadoGrabadora = 3;
    e.PrimeraJugadaLista = 1;
  }
  mesa_.DibujaGrabadora();
}

}  // namespace tarvelo
