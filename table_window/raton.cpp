// The table window's mouse: hit test, pointer rows, the lifted tile, and the clicks that
// answer the engine's waits. A slot is only ever playable or lifted when it is one of the
// slots the seat has in use and holds a tile: the engine's hands keep stale pips in the
// slots past the ones in use.
#include "table_window/raton.h"

#include "engine/contexto.h"
#include "engine/grabadora.h"
#include "engine/mesa.h"
#include "engine/turno.h"
#include "table_window/botonera.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

namespace tarvelo {

namespace {

constexpr int kPunteroFlecha = 0;
constexpr int kPunteroMano = 21;
constexpr int kPunteroJugable = 22;
constexpr int kPunteroNoJugable = 23;
constexpr int kPunteroSaltoJugada = 33;

// Whole division rounding down, as the slot arithmetic wants for points before a hand's start.
int DivideAbajo(int a, int b) { return int(std::floor(double(a) / double(b))); }

bool EnRango(int v, int a, int b) { return v >= a && v <= b; }

}  // namespace

ManoYFicha HallaManoYFicha(const DisposicionMesa& d, const std::array<std::int16_t, 5>& estadoJugador, int x,
                           int y, bool estricta) {
  const LimitesManos& L = d.Limites;
  ManoYFicha r;
  int desplazamiento = 0;
  if (EnRango(x, 20, L.XManoIzq) && EnRango(y, L.IniManoIzq, L.FinManoIzq)) {
    r.Mano = 1;
    desplazamiento = y - L.IniManoIzq;
  } else if (EnRango(x, L.IniManoSup, L.FinManoSup) && EnRango(y, 20, L.YManoSup)) {
    r.Mano = 2;
    desplazamiento = x - L.IniManoSup;
  } else if (EnRango(x, L.XManoDer, L.XManoDer + 49) && EnRango(y, L.IniManoDer, L.FinManoDer)) {
    r.Mano = 3;
    desplazamiento = y - L.IniManoDer;
  } else if (EnRango(x, L.IniManoInf, L.FinManoInf) && y >= L.YManoInf && y < d.AltoPantalla - 21) {
    r.Mano = 4;
    desplazamiento = x - L.IniManoInf;
  }
  if (r.Mano != 0) {
    r.EnMano = true;
    if (r.Mano == 4 && d.ManoExtendida[4]) {
      r.Ficha = DivideAbajo(desplazamiento - 4, 54) + 1;
      const int inicio = (r.Ficha - 1) * 54 + 4;
      if (estricta && !(desplazamiento >= inicio && desplazamiento <= inicio + 46)) r.Ficha = 0;
    } else {
      const int paso = d.PasoFichasMano[std::size_t(r.Mano)];
      r.Ficha = paso > 0 ? DivideAbajo(desplazamiento, paso) + 1 : 0;
      if (estricta && paso > 0 && desplazamiento > (r.Ficha - 1) * paso + 24) r.Ficha = 0;
    }
    if (r.Ficha < 0) r.Ficha = 0;
  }
  if (estadoJugador[std::size_t(r.Mano)] == 2) r.Mano = 0;
  r.TrasUltimaFicha = desplazamiento > d.LongitudMano[std::size_t(r.Mano)] - 20;
  return r;
}

RatonMesa::RatonMesa(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  mesa_.setMouseTracking(true);
  mesa_.installEventFilter(this);
  Pic_MoverVista = new QLabel(&mesa_);
  Pic_MoverVista->hide();
  Pic_MoverVista->installEventFilter(this);
  for (QLabel* flecha : {mesa_.Moviles.Ima_FlechaDer, mesa_.Moviles.Ima_FlechaIzq})
    if (flecha) flecha->installEventFilter(this);
}

bool RatonMesa::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (objeto == &mesa_) {
    if (t == QEvent::Close) {
      // The window closed by the system ends the program as the exit button does.
      if (!mesa_.c.flujo.SalirPrograma && mesa_.Botonera) {
        evento->ignore();
        mesa_.Botonera->SalPrograma();
        return true;
      }
      return false;
    }
    if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
        t != QEvent::MouseButtonRelease)
      return false;
    // Nothing of the table answers the mouse while the waits unwind on the way out.
    if (mesa_.c.flujo.SalirPrograma) return true;
    auto* e = static_cast<QMouseEvent*>(evento);
    const QPoint p = e->position().toPoint();
    if (t == QEvent::MouseMove) {
      MueveRaton(p.x(), p.y());
    } else if (t == QEvent::MouseButtonRelease) {
      if (pulsadaEnMesa_) {
        pulsadaEnMesa_ = false;
        ClicMesa();
      }
    } else if (t == QEvent::MouseButtonPress) {
      const int boton = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
      pulsadaEnMesa_ = true;
      PulsaRaton(boton, p.x(), p.y());
    } else {
      // A double click's second press is no press, and its release no click.
      return true;
    }
    return false;
  }
  const bool ampliada = objeto == Pic_MoverVista;
  const int extremo = objeto == mesa_.Moviles.Ima_FlechaDer ? 1 : objeto == mesa_.Moviles.Ima_FlechaIzq ? 2 : 0;
  if (!ampliada && extremo == 0) return false;
  if (mesa_.c.flujo.SalirPrograma) return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease;
  // Pictures over the table keep their own clicks: a press is not passed on to the table.
  // They act on the release; the release that ends a double click is no second click.
  if (t == QEvent::MouseButtonPress) return true;
  if (t == QEvent::MouseButtonDblClick) {
    dobleClic_ = true;
    return true;
  }
  if (t != QEvent::MouseButtonRelease) return false;
  if (dobleClic_) {
    dobleClic_ = false;
    return true;
  }
  auto* e = static_cast<QMouseEvent*>(evento);
  if (ampliada) {
    const QPoint p = e->position().toPoint();
    SueltaFichaAmpliada(e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4, p.x(), p.y());
  } else if (e->button() == Qt::LeftButton) {
    PulsaFlecha(extremo);
  }
  return true;
}

void RatonMesa::HallaManoYFicha(int x, int y, bool estricta) {
  Contexto& c = mesa_.c;
  const ManoYFicha r = tarvelo::HallaManoYFicha(mesa_.Disposicion, c.partida.EstadoJugador, x, y, estricta);
  c.flujo.ManoBajoCursor = std::int16_t(r.Mano);
  if (r.EnMano) c.flujo.FichaBajoCursor = std::int16_t(r.Ficha);
  TrasUltimaFicha = r.TrasUltimaFicha;
}

void RatonMesa::PonCursorMesa(int codigo) {
  PonCursor(mesa_.k, &mesa_, codigo);
  mesa_.c.flujo.CursorActual = std::int16_t(codigo);
}

int RatonMesa::DecideCursor(int x, int y) {
  Contexto& c = mesa_.c;
  const EstadoFlujo& f = c.flujo;
  const EstadoPartida& p = c.partida;
  const EstadoMesa& m = c.mesa;
  const int turno = m.JugadorTurno;
  const bool turnoValido = turno >= 1 && turno <= 4;

  if (turnoValido && p.ControlJugador[std::size_t(turno)] == 1 && p.PartidaEnJuego && m.ManoEnJuego &&
      !f.GrabadoraEncendida && !f.OrdenarManual && !f.RepartoManual && !f.GirarFichas && !f.IntercambiarUna &&
      !f.IntercambiarTodas) {
    HallaManoYFicha(x, y, true);
    const int h = f.ManoBajoCursor, s = f.FichaBajoCursor;
    // Only the slots in use hold tiles of this hand.
    const bool enUso = s >= 1 && s <= m.FichasRecibidas[std::size_t(turno)] && s <= MaxCasillasMano;
    if (h == turno && enUso && !f.EsperandoLado) {
      const int estado = m.Manos[std::size_t(h)][std::size_t(s)].Estado;
      if (estado == FichaEnMano) MuestraFichaAmpliada(h, s);
      if (EsFichaJugable(c)) return kPunteroJugable;
      const bool jugadaVisible = estado == FichaJugadaEnMesa && c.ajustes.FichasJugadasVisibles == 2;
      if (estado == FichaEnMano || jugadaVisible) return kPunteroNoJugable;
      return kPunteroFlecha;
    }
    OcultaFichaAmpliada();
    return kPunteroFlecha;
  }
  // Rows of the arranging modes and of the manual deal come with those modes.
  if (f.OrdenarManual || f.GirarFichas || f.IntercambiarUna || f.IntercambiarTodas || f.RepartoManual)
    return kPunteroFlecha;
  if (f.EligiendoFicha) {
    const int eligiendo = f.JugadorEligiendo;
    const DisposicionMesa& d = mesa_.Disposicion;
    if (eligiendo >= 0 && eligiendo <= 4 && p.ControlJugador[std::size_t(eligiendo)] != 2 &&
        EnRango(x, d.OrigenBarajadoX, d.OrigenBarajadoX + 391) &&
        EnRango(y, d.OrigenBarajadoY, d.OrigenBarajadoY + 391)) {
      mesa_.LocalizaCeldaBarajado(std::int16_t(x), std::int16_t(y));
      const int celda = c.flujo.CeldaBarajado;
      if (celda >= 1 && celda <= 49 && m.CeldasBarajado[std::size_t(celda)] != 0) return kPunteroMano;
    }
    return kPunteroFlecha;
  }
  if (f.EligiendoSalida) {
    HallaManoYFicha(x, y, false);
    const int h = f.ManoBajoCursor;
    return h != 0 && m.CandidatoSalida[std::size_t(h)] ? kPunteroMano : kPunteroFlecha;
  }
  const EstadoPanelGrabadora& panel = mesa_.Paneles.Grabadora;
  if (f.GrabadoraEncendida && !panel.AvanceContinuo && !panel.RetrocesoContinuo) {
    c.flujo.JugadaDestino = 0;
    int codigo = kPunteroFlecha;
    const int ultima = std::min<int>(m.NumJugada - 2, int(m.GeometriaJugadas.size()) - 1);
    for (int i = 1; i <= ultima; ++i) {
      const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(i)];
      if (g.X + 1 < x && x < g.X + g.Ancho - 2 && g.Y < y && y < g.Y + g.Alto - 4) {
        codigo = kPunteroSaltoJugada;
        c.flujo.JugadaDestino = std::int16_t(i);
      }
    }
    return codigo;
  }
  return kPunteroFlecha;
}

void RatonMesa::MueveRaton(int x, int y) {
  OcultaOpciones();
  CursorNuevo = DecideCursor(x, y);
  if (CursorNuevo != mesa_.c.flujo.CursorActual) PonCursorMesa(CursorNuevo);
}

void RatonMesa::MuestraFichaAmpliada(int mano, int ficha) {
  Contexto& c = mesa_.c;
  const DisposicionMesa& d = mesa_.Disposicion;
  if (!c.ajustes.ZoomFichas || c.partida.FichasVisibles[std::size_t(mano)] != 2 || FichaAmpliada == ficha ||
      d.ManoExtendida[std::size_t(mano)])
    return;
  const LimitesManos& L = d.Limites;
  const int desplazamiento = (ficha - 1) * d.PasoFichasMano[std::size_t(mano)];
  int x = 0, y = 0;
  switch (mano) {
    case 1: x = 0; y = L.IniManoIzq + desplazamiento; break;
    case 2: x = L.IniManoSup + desplazamiento; y = 0; break;
    case 3: x = d.AnchoMesa - 97; y = L.IniManoDer + desplazamiento; break;
    default: x = L.IniManoInf + desplazamiento; y = d.AltoPantalla - 97; break;
  }
  const bool horizontal = mano == 1 || mano == 3;
  const int w = horizontal ? 97 : 50, h = horizontal ? 50 : 97;
  const bool derecha = x >= d.CentroX;
  const int tira = horizontal ? (derecha ? 584 : 485) : (derecha ? 432 : 380);
  const CasillaMano& casilla = c.mesa.Manos[std::size_t(mano)][std::size_t(ficha)];

  QImage& mover = mesa_.Pic_Mover;
  mover = QImage(w, h, QImage::Format_RGB32);
  CopiaOpaca(mover, 0, 0, mesa_.Pic_Marmol, x, y, w, h);
  CopiaEnmascarada(mover, 0, 0, mesa_.Pic_Fichas, tira, 100, tira, 0, w, h);
  const int corrimiento = derecha ? 4 : 0;
  mesa_.DibujaPuntosCara(mover, casilla.PintaA, corrimiento, 0, horizontal ? 0 : 1);
  mesa_.DibujaPuntosCara(mover, casilla.PintaB, horizontal ? 47 + corrimiento : corrimiento, horizontal ? 0 : 47,
                         horizontal ? 0 : 1);
  Pic_MoverVista->setPixmap(QPixmap::fromImage(mover));
  Pic_MoverVista->setGeometry(x, y, w, h);
  Pic_MoverVista->show();
  Pic_MoverVista->raise();
  FichaAmpliada = ficha;
}

void RatonMesa::OcultaFichaAmpliada() {
  if (FichaAmpliada == 0) return;
  Pic_MoverVista->hide();
  FichaAmpliada = 0;
}

void RatonMesa::PulsaRaton(int boton, int x, int y) {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  f.ClicX = std::int16_t(x);
  f.ClicY = std::int16_t(y);
  BotonRaton = boton;
  if (boton != 1) return;
  // The manual deal's picks and the arranging drags come with those modes.
  if (f.RepartoManual) return;
  if (f.EligiendoFicha) {
    if (f.CursorActual != kPunteroMano) f.ClicX = f.ClicY = 0;
    return;
  }
  if (f.CursorActual == kPunteroSaltoJugada) {
    SaltaAJugada();
    return;
  }
  if (f.EsperandoContinuar && !f.GrabadoraEncendida && c.ajustes.ContinuarConClic) {
    HallaManoYFicha(x, y, false);
    const int h = f.ManoBajoCursor;
    const bool manoPropia = h != 0 && h == c.mesa.JugadorTurno && c.partida.ControlJugador[std::size_t(h)] == 1;
    if (!manoPropia && mesa_.Botonera) mesa_.Botonera->PulsaContinuar();
  }
}

void RatonMesa::SaltaAJugada() {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  c.kit->TocaSonido(0, 6);
  const int destino = c.flujo.JugadaDestino;
  while (m.NumJugada > destino + 1) {
    const int antes = m.NumJugada;
    RetrocedeGrabadoraUnaJugada(c);
    if (m.NumJugada >= antes) break;  // the recorder could go no further back
  }
  for (std::int16_t s = 1; s <= 4; ++s)
    if (c.partida.EstadoJugador[std::size_t(s)] == 1) mesa_.DibujaManoJugador(s);
  mesa_.DibujaCarro(std::int16_t(destino));
  if (c.partida.NumJugadores < 4) mesa_.DibujaMonton(false);
  mesa_.DibujaBotonContinuar(1);
  mesa_.DibujaGrabadora();
  c.flujo.JugadaDestino = 0;
}

void RatonMesa::ClicMesa() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  if (TituloEnEdicion(mesa_.Paneles) && mesa_.Pic_DatosPartida) mesa_.Pic_DatosPartida->setFocus();
  // A tile is played only while the turn loop waits for it.
  if (BotonRaton == 1 && f.CursorActual == kPunteroJugable && f.FichaBajoCursor != 0 && f.EsperandoContinuar &&
      EsFichaJugable(c)) {
    f.FichaClicada = f.FichaBajoCursor;
    OcultaBotonContinuar(c);
    f.JugadaPedida = true;
    if (c.ajustes.ZoomFichas) {
      Pic_MoverVista->hide();
      FichaAmpliada = 0;
    }
    return;
  }
  if (BotonRaton == 1 && f.EligiendoSalida &&
      (f.CursorActual == kPunteroMano || c.partida.TurnoSalida == 4 || c.partida.TurnoSalida == 5)) {
    c.kit->TocaSonido(0, 12);
    f.EligiendoSalida = false;
  }
  // The right button's option popup comes with the popup itself.
}

void RatonMesa::SueltaFichaAmpliada(int boton, int x, int y) {
  BotonRaton = boton;
  if (FichaAmpliada == 0) return;
  Contexto& c = mesa_.c;
  c.flujo.ClicX = std::int16_t(Pic_MoverVista->x() + x);
  c.flujo.ClicY = std::int16_t(Pic_MoverVista->y() + y);
  ClicMesa();
}

void RatonMesa::PulsaFlecha(int extremo) {
  Contexto& c = mesa_.c;
  if (!c.flujo.EsperandoLado || (extremo != 1 && extremo != 2)) return;
  c.mesa.LadoElegido = std::int16_t(extremo);
  c.flujo.EsperandoLado = false;
}

}  // namespace tarvelo
