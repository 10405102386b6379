// The function keys, the character keys and the status panel of the table window. The
// key-up wait lets events run, so further keys, clicks and socket events are handled
// inside it; a nested wait of a later release and a speed key both leave the panel up.
#include "table_window/teclas.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/selector.h"
#include "window_kit/superficie.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

namespace tarvelo {

const char* const kListaTeclas[12] = {
    "F1 : Muestra la ayuda de Tarvelo",
    "F2 : Muestra este panel de información",
    "F3 : Disminuye la velocidad de juego",
    "F4 : Aumenta la velocidad de juego",
    "F5 : Activa/Desactiva el sonido",
    "F6 : Activa/Desactiva la pausa entre jugadas",
    "F7 : Muestra/Oculta las fichas ya jugadas",
    "F8 : Muestra/Oculta el botón Tutor de juego",
    "F9 : Muestra/Oculta el botón Colorear fichas",
    "F10: Muestra/Oculta la lista de jugadas",
    "F11: Muestra/Oculta la ventana de análisis",
    "F12: Muestra/Oculta el panel de botones",
};

namespace {

// Selectors of the personalisation window that hold two of the keys' options.
constexpr int kSelectorJugadasVisibles = 22;
constexpr int kSelectorListaJugadas = 24;
constexpr int kEsperaPanel = 1400;  // ms after the last key release

QString Texto(const char* utf8) { return QString::fromUtf8(utf8); }

// Every Ctrl combination typed while a text box has the focus is the box's, whatever the
// desktop's key scheme lists as the box's own keys (Redo is Ctrl+Y on one desktop and
// Ctrl+Shift+Z alone on another): selecting or copying the analysis text must never play
// a tile for the person.
bool EsTeclaDeCajaTexto(const QObject* receptor, const QKeyEvent& e) {
  return (e.modifiers() & Qt::ControlModifier) &&
         (qobject_cast<const QLineEdit*>(receptor) || qobject_cast<const QPlainTextEdit*>(receptor) ||
          qobject_cast<const QTextEdit*>(receptor));
}

QString Estado(const char* prefijo, bool si, const char* textoSi, const char* textoNo) {
  return Texto(prefijo) + Texto(si ? textoSi : textoNo);
}

}  // namespace

TecladoMesa::TecladoMesa(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  Pic_InfoTecFun = new Superficie(&mesa);
  Pic_InfoTecFun->ColorFondo = ColorBGR(kGrisPanel);
  Pic_InfoTecFun->hide();
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool TecladoMesa::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
  if (!EsReceptorTeclas(objeto, mesa_) || mesa_.c.flujo.SalirPrograma) return false;
  auto* e = static_cast<QKeyEvent*>(evento);
  // The handlers may run waits and modal windows: the control the key was for may be
  // gone when they return.
  QPointer<QObject> receptor(objeto);
  if (t == QEvent::KeyRelease) {
    // A key held down repeats its key down only, as the table has always seen it.
    if (!e->isAutoRepeat()) SueltaTecla();
    return !receptor;
  }
  const int tecla = e->key();
  if (tecla >= Qt::Key_F2 && tecla <= Qt::Key_F12) {
    PulsaTecla(tecla);
    return true;
  }
  if (EsTeclaDeCajaTexto(objeto, *e)) return false;
  int caracter = e->text().isEmpty() ? 0 : e->text().at(0).unicode();
  if ((e->modifiers() & Qt::ControlModifier) && tecla == Qt::Key_C) caracter = 3;
  if (caracter != 0) PulsaCaracter(caracter);
  return !receptor;
}

void TecladoMesa::PulsaTecla(int tecla) {
  if (tecla == Qt::Key_F2) {
    MuestraListaTeclas();
    return;
  }
  const QString texto = AplicaTecla(tecla);
  if (!texto.isEmpty()) MuestraEstado(texto);
}

QString TecladoMesa::AplicaTecla(int tecla) {
  Contexto& c = mesa_.c;
  ContextoKit& k = mesa_.k;
  EstadoAjustes& a = c.ajustes;
  EstadoPartida& p = c.partida;
  const EstadoFlujo& f = c.flujo;
  const QString noEnRed = Texto("No modificable en red");
  // The kit's clicks and pauses read its own copy of these settings.
  auto sincroniza = [&] {
    k.VelocidadJuego = a.VelocidadJuego;
    k.Sonido = a.Sonido;
  };
  switch (tecla) {
    case Qt::Key_F3:
    case Qt::Key_F4: {
      TeclaVelocidad = true;
      const int paso = tecla == Qt::Key_F3 ? -5 : 5;
      a.VelocidadJuego = std::int16_t(std::clamp(a.VelocidadJuego + paso, 0, 100));
      sincroniza();
      return Texto("Velocidad de juego: ") + QString::fromStdString(FormateaNumero(a.VelocidadJuego / 10.0, "#0.0"));
    }
    case Qt::Key_F5:
      a.Sonido = !a.Sonido;
      sincroniza();
      return Estado("Sonido ", a.Sonido, "activado", "desactivado");
    case Qt::Key_F6:
      if (f.JuegoEnRed && f.RolRed == 2) return noEnRed;
      p.PausaEntreJugadas = !p.PausaEntreJugadas;
      return Estado("Pausa entre jugadas ", p.PausaEntreJugadas, "activada", "desactivada");
    case Qt::Key_F7: {
      sincroniza();
      int opcion = a.FichasJugadasVisibles;
      PasaOpcionSelector(k, nullptr, a.TextoSelector, kSelectorJugadasVisibles, opcion);
      a.FichasJugadasVisibles = std::int16_t(opcion);
      if (p.PartidaEnJuego)
        for (std::int16_t j = 1; j <= 4; ++j) mesa_.DibujaManoJugador(j);
      return Estado("Fichas jugadas ", opcion == 1, "desaparecen", "cambian color");
    }
    case Qt::Key_F8: {
      if (f.JuegoEnRed) return noEnRed;
      a.MostrarBotonTutor = !a.MostrarBotonTutor;
      const int j = c.mesa.JugadorTurno;
      const bool manual = j >= 1 && j <= 4 && p.ControlJugador[std::size_t(j)] == 1;
      mesa_.MuestraControl(Control::Pic_BotoneraTutor, manual && a.MostrarBotonTutor && c.eleccion.NumOpciones > 1);
      if (!a.MostrarBotonTutor) mesa_.MuestraControl(Control::Tex_TextoInfo, false);
      return Estado("Tutor de juego ", a.MostrarBotonTutor, "activado", "desactivado");
    }
    case Qt::Key_F9:
      a.MostrarBotonColorear = !a.MostrarBotonColorear;
      mesa_.MuestraControl(Control::Pic_BotoneraColorear, a.MostrarBotonColorear);
      return Estado("Botón Colorear fichas ", a.MostrarBotonColorear, "visible", "oculto");
    case Qt::Key_F10: {
      if (f.JuegoEnRed) return noEnRed;
      sincroniza();
      int opcion = a.ListaJugadas;
      PasaOpcionSelector(k, nullptr, a.TextoSelector, kSelectorListaJugadas, opcion);
      a.ListaJugadas = std::int16_t(opcion);
      mesa_.DibujaGrabadora();
      return Estado("Lista de jugadas ", opcion == 1, "activada", "desactivada");
    }
    case Qt::Key_F11:
      if (f.JuegoEnRed) return noEnRed;
      if (p.ModoJuego == 2) return Texto("Sólo en Modo Parejas");
      a.MostrarVentanaAnalisis = !a.MostrarVentanaAnalisis;
      mesa_.CalculaPosicionAnalisis();
      mesa_.MuestraControl(Control::Pic_Analisis, mesa_.DebeMostrarseAnalisis());
      return Estado("Ventana de Análisis ", a.MostrarVentanaAnalisis, "activada", "desactivada");
    case Qt::Key_F12:
      // The redraw puts back whatever the game waits on: a deal, a chain end, the leader.
      mesa_.Estado.PanelBotonesOculto = !mesa_.Estado.PanelBotonesOculto;
      mesa_.LimpiaMesa();
      mesa_.Estado.RedibujandoMesa = true;
      mesa_.DisponeVentanaMesa();
      mesa_.RedibujaMesa();
      mesa_.Estado.RedibujandoMesa = false;
      return QString();
    default: return QString();
  }
}

void TecladoMesa::PreparaPanel(int ancho, int alto, double puntos) {
  Superficie& s = *Pic_InfoTecFun;
  s.hide();
  s.resize(ancho, alto);
  s.Borra();
  s.Fuente = FuenteKit(kFuenteSans, puntos);
  const DisposicionMesa& d = mesa_.Disposicion;
  s.move(RedondeaMitad(d.AnchoMesa - ancho), RedondeaMitad(d.AltoPantalla - alto));
  DibujaBordeSaliente(s);
  s.ColorTexto = ColorBGR(0xFF0000);
  s.TextoTransparente = true;
}

void TecladoMesa::MuestraListaTeclas() {
  PreparaPanel(335, 203, 9);
  for (int i = 1; i <= 12; ++i) Pic_InfoTecFun->Escribe(10, 15 * i - 5, Texto(kListaTeclas[i - 1]));
  Pic_InfoTecFun->show();
  Pic_InfoTecFun->raise();
  Pic_InfoTecFun->Refresca();
}

void TecladoMesa::MuestraEstado(const QString& texto) {
  PreparaPanel(340, 60, 12);
  Pic_InfoTecFun->Escribe(170 - Pic_InfoTecFun->AnchoTexto(texto) / 2, 20, texto);
  Pic_InfoTecFun->show();
  Pic_InfoTecFun->raise();
  Pic_InfoTecFun->Refresca();
}

void TecladoMesa::SueltaTecla() {
  if (Pic_InfoTecFun->isHidden()) return;
  Contexto& c = mesa_.c;
  RelojKit* reloj = mesa_.k.Reloj.get();
  if (!reloj || !c.kit) return;
  QPointer<Mesa> viva(&mesa_);
  const std::uint32_t inicio = reloj->Milisegundos();
  TeclaVelocidad = false;
  while (reloj->Milisegundos() - inicio <= std::uint32_t(kEsperaPanel) && !TeclaVelocidad) {
    c.kit->DejaCorrerEventos();
    if (!viva || c.flujo.SalirPrograma) return;
  }
  if (!TeclaVelocidad) Pic_InfoTecFun->hide();
}

void TecladoMesa::PulsaCaracter(int caracter) {
  if (caracter == 3 || TituloEnEdicion(mesa_.Paneles)) return;
  if (caracter == 27 || caracter == 'q' || caracter == 'Q') {
    // The keys that minimise the table window.
    mesa_.showMinimized();
    return;
  }
  Contexto& c = mesa_.c;
  const int j = c.mesa.JugadorTurno;
  const int control = j >= 1 && j <= 4 ? c.partida.ControlJugador[std::size_t(j)] : 0;
  QPointer<Mesa> viva(&mesa_);
  if (!mesa_.Botonera) return;
  if (control == 2 || (control == 1 && !c.flujo.JuegoEnRed) || !c.mesa.ManoEnJuego) mesa_.Botonera->PulsaContinuar();
  if (!viva || c.flujo.SalirPrograma) return;
  if (!c.partida.PartidaEnJuego) mesa_.Botonera->PulsaBoton(2);
}

}  // namespace tarvelo
