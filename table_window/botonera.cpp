// The button panel's presses, the Continue button and the requests that modal windows
// leave for the press that opened them. A press usually arrives nested in one of the
// engine's waits, and a game it starts runs its own turn loop inside the press; so after
// every nested call the press checks that the program is not ending before it goes on.
#include "table_window/botonera.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/texto1252.h"
#include "engine/partida_nueva.h"
#include "engine/turno.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/raton.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <utility>

namespace tarvelo {

namespace {

constexpr int kPunteroNoDisponible = 12;
constexpr int kPunteroMano = 21;
const std::string kSalto = "\r\n";

}  // namespace

BotoneraMesa::BotoneraMesa(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  TerminaPrograma = [this] {
    mesa_.hide();
    QCoreApplication::quit();
  };
  for (int n = 1; n <= 12; ++n) {
    if (!mesa_.Pic_Boton[n]) continue;
    mesa_.Pic_Boton[n]->setMouseTracking(true);
    mesa_.Pic_Boton[n]->installEventFilter(this);
  }
  for (QWidget* w : {static_cast<QWidget*>(mesa_.Pic_Botonera), static_cast<QWidget*>(mesa_.Pic_BotContinuar)}) {
    if (!w) continue;
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // A box closed last with a lost connection's answer held: carried out once the box's
  // caller has acted on its own answer (a press carries it out itself, sooner).
  QPointer<BotoneraMesa> yo(this);
  mesa_.k.TrasUltimaVentana = [yo] {
    if (yo) QTimer::singleShot(0, yo, [yo] { yo->CumpleCortePendiente(); });
  };
}

bool BotoneraMesa::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return false;
  // The second press of a double click comes as a double-click event: it is
  // no press (Qt's default would press again), so it is taken and dropped.
  if (objeto == mesa_.Pic_BotContinuar) {
    if (t == QEvent::MouseButtonPress) PulsaContinuar();
    return t != QEvent::MouseMove;
  }
  if (objeto == mesa_.Pic_Botonera) {
    if (t == QEvent::MouseMove) MueveSobreBotonera();
    return false;
  }
  for (int n = 1; n <= 12; ++n) {
    if (objeto != mesa_.Pic_Boton[n]) continue;
    if (t == QEvent::MouseMove)
      ActualizaBoton(n);
    else if (t == QEvent::MouseButtonPress)
      PulsaBoton(n);
    return true;
  }
  return false;
}

bool BotoneraMesa::BotonInhabilitado(int n) const {
  const Contexto& c = mesa_.c;
  const EstadoFlujo& f = c.flujo;
  const EstadoPartida& p = c.partida;
  const EstadoMesa& m = c.mesa;
  // The network game's waiting panel on show.
  const QWidget* panelEspera = mesa_.Espera.Pic_Info;
  const bool info = panelEspera && panelEspera->isVisibleTo(&mesa_);
  const bool grabadora = f.GrabadoraEncendida;
  switch (n) {
    case 1: return grabadora;
    case 2: return info || grabadora || f.EligiendoSalida || f.EsperandoConexiones;
    case 3: return grabadora || f.EligiendoSalida || f.EsperandoConexiones;
    case 4: {
      const int j = m.JugadorTurno >= 0 && m.JugadorTurno <= 4 ? m.JugadorTurno : 0;
      return p.FichasVisibles[std::size_t(j)] == 1 || grabadora || m.NumJugada == 0;
    }
    case 6: return f.EligiendoSalida || f.EsperandoConexiones || f.JuegoEnRed;
    case 7: return info || f.EsperandoConexiones;
    case 9: return p.PartidaEnJuego && !m.ManoEnJuego;
    case 11: return grabadora;
    case 12: return !p.PartidaEnJuego || m.NumJugada <= 1;
    default: return false;  // 5, 8, 10
  }
}

bool BotoneraMesa::BotonDisponible(int n) const { return n >= 1 && n <= 12 && disponible_[std::size_t(n)]; }

void BotoneraMesa::ActualizaBoton(int n) {
  if (n < 1 || n > 12) return;
  const bool inhabilitado = BotonInhabilitado(n);
  bool& disponible = disponible_[std::size_t(n)];
  if (!disponible && !inhabilitado) {
    PonCursor(mesa_.k, mesa_.Pic_Boton[n], kPunteroMano);
    disponible = true;
  } else if (inhabilitado && (disponible || mesa_.Pic_Boton[n]->cursor().shape() != Qt::ForbiddenCursor)) {
    // The layout gives every button the pointing hand; the first move puts it right.
    PonCursor(mesa_.k, mesa_.Pic_Boton[n], kPunteroNoDisponible);
    disponible = false;
  }
  // Availability is a matter of the button's own pointer, never the table's.
  mesa_.k.CursorActual = mesa_.c.flujo.CursorActual;
}

void BotoneraMesa::MueveSobreBotonera() {
  Contexto& c = mesa_.c;
  c.flujo.CursorActual = 0;
  PonCursor(mesa_.k, &mesa_, 0);
  if (mesa_.Raton) mesa_.Raton->OcultaFichaAmpliada();
}

void BotoneraMesa::PulsaBoton(int n) {
  if (mesa_.Raton) mesa_.Raton->OcultaOpciones();
  if (!BotonDisponible(n)) return;
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  if (f.SalirPrograma) return;
  c.kit->TocaSonido(0, 9);
  f.JuegoRedPendiente = false;
  f.NuevaPartidaPendiente = false;

  QPointer<Mesa> viva(&mesa_);
  const bool sigue = AccionBoton(n);
  if (!viva || f.SalirPrograma) return;
  if (sigue) {
    CumplePeticiones();
  } else {
    // A press that ends early still carries out a lost connection's answer that its
    // box held (the client's refusal of a new game, the exit not confirmed).
    CumpleCortePendiente();
  }
}

void BotoneraMesa::CumplePeticiones() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  QPointer<Mesa> viva(&mesa_);
  const PeticionCorte corte =
      f.VentanasAbiertas == 0 ? std::exchange(f.CortePendiente, PeticionCorte::Ninguna) : PeticionCorte::Ninguna;
  if (corte == PeticionCorte::Sala) {
    // The room first, as its button opens it. The new game the window asked for waits
    // behind it, and gives way to a table the room hands over.
    const bool nueva = std::exchange(f.NuevaPartidaPendiente, false);
    ActualizaBoton(7);
    if (BotonDisponible(7)) {
      c.kit->TocaSonido(0, 9);
      f.JuegoRedPendiente = false;
      AccionBoton(7);
      if (!viva || f.SalirPrograma) return;
    }
    if (nueva && !f.JuegoRedPendiente) f.NuevaPartidaPendiente = true;
  }
  if (f.JuegoRedPendiente) {
    f.JuegoRedPendiente = false;
    if (ConectaPartidaEnRed) ConectaPartidaEnRed();
    if (!viva || f.SalirPrograma) return;
  }
  // The earlier game gives way to a new game the window asked for after the answer.
  if (corte == PeticionCorte::Restaura && !f.NuevaPartidaPendiente) {
    if (CumpleCorte) CumpleCorte(corte);
    return;
  }
  if (corte == PeticionCorte::NuevaPartida) f.NuevaPartidaPendiente = true;
  if (f.NuevaPartidaPendiente) {
    f.NuevaPartidaPendiente = false;
    ComienzaPartida(c);
  }
}

void BotoneraMesa::CumpleCortePendiente() {
  EstadoFlujo& f = mesa_.c.flujo;
  if (f.VentanasAbiertas > 0 || f.SalirPrograma) return;
  const PeticionCorte corte = std::exchange(f.CortePendiente, PeticionCorte::Ninguna);
  if (corte != PeticionCorte::Ninguna && CumpleCorte) CumpleCorte(corte);
}

bool BotoneraMesa::AccionBoton(int n) {
  ContextoKit& k = mesa_.k;
  switch (n) {
    case 1: return NuevaPartida();
    case 2:
      k.VentanaAuxiliarAbierta = true;
      mesa_.Estado.PersonalAbierto = true;
      AbreVentana(2);
      k.VentanaAuxiliarAbierta = false;
      mesa_.Estado.PersonalAbierto = false;
      return true;
    case 3: return Normas();
    case 4:
    case 5:
    case 10: AbreVentana(n); return true;
    case 6: return Historico();
    case 7: {
      k.VentanaAuxiliarAbierta = true;
      const bool sigue = JuegoEnRed();
      k.VentanaAuxiliarAbierta = false;
      return sigue;
    }
    case 8:
      if (k.Ayuda) k.Ayuda->AbreTema(2000);
      return true;
    case 9: Salir(); return false;
    case 11: Tutor(); return true;
    case 12: ColoreaFichas(); return true;
    default: return true;
  }
}

void BotoneraMesa::AbreVentana(int n) { AbreVentana(Ventanas[std::size_t(n)]); }

void BotoneraMesa::AbreImpresor() {
  AbreVentana(Impresor);
  CumpleCortePendiente();
}

void BotoneraMesa::AbreVentana(const std::function<void()>& ventana) {
  if (!ventana) return;
  VentanaContada abierta(mesa_.c.flujo);
  ventana();
}

bool BotoneraMesa::Normas() {
  Contexto& c = mesa_.c;
  QPointer<Mesa> viva(&mesa_);
  c.flujo.ReanudarPartidaPendiente = false;
  ContextoKit& k = mesa_.k;
  k.VentanaAuxiliarAbierta = true;
  AbreVentana(3);
  k.VentanaAuxiliarAbierta = false;
  if (!viva) return false;
  // Leaving Tutorial mode loaded the earlier game, which resumes now that the window has
  // closed (from inside it the window would keep the table from taking its turns).
  if (!c.flujo.ReanudarPartidaPendiente || c.flujo.SalirPrograma) return true;
  c.flujo.ReanudarPartidaPendiente = false;
  // That game is the person's later word: an answer to a lost connection given
  // meanwhile would replace it or open the room over it.
  c.flujo.CortePendiente = PeticionCorte::Ninguna;
  ReanudaPartida(c);
  return false;
}

bool BotoneraMesa::NuevaPartida() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoPartida& p = c.partida;
  if (f.JuegoEnRed && f.RolRed == 2) {
    c.kit->MuestraMensaje("Partida en red",
                          "Cuando se juega una partida en red en modo Cliente  no  se  puede  comenzar una nueva "
                          "partida,  ya  que esta posibilidad sólo la tiene el Administrador de la misma.",
                          4, 1, 3500);
    return false;
  }
  f.RespuestaMensaje = true;
  if (p.PartidaEnJuego)
    c.kit->MuestraMensaje("Abandonar la partida actual",
                          "¿Desea abandonar la partida que está jugando para comenzar una nueva partida?", 2, 2);
  if (f.SalirPrograma) return false;
  // The room asked for while the box was open starts nothing here: the press opens it.
  if (!f.RespuestaMensaje || f.CortePendiente != PeticionCorte::Ninguna) return true;
  QPointer<Mesa> viva(&mesa_);
  // Inside a network connection phase the new game cannot run in the phase's wait:
  // network play closes now, and the game starts once the phase has returned.
  const bool enFase = EnFaseConexion && EnFaseConexion();
  if (enFase && AbandonaFaseConexion) AbandonaFaseConexion();
  if (!viva || f.SalirPrograma) return false;
  c.kit->PonCursor(Control::Mesa, 0);
  mesa_.Pic_Analisis->hide();
  if (f.JuegoEnRed) {
    const unsigned red = GeneracionRed ? GeneracionRed() : 0;
    if (c.red) c.red->EnviaATodos("TRV4608");
    if (!viva || f.SalirPrograma) return false;
    // Sending let events run: network play closed meanwhile for the room (opened, or
    // held in CortePendiente) leaves no new game to start here.
    if (SigueJuegoRed && !SigueJuegoRed(red)) return true;
  } else if (p.PartidaArchivadaAbierta) {
    GuardaPartidaArchivadaModificada(c);
  } else if (p.PartidaEnJuego) {
    std::string texto =
        "Va  a  abandonar la  partida que está jugando para comenzar una nueva.  Si pulsa  el  botón Guardar se "
        "archivarán los datos de la partida actual con el código:" +
        kSalto + kSalto + std::string(14, ' ') + FechaDeCodigoPartida(p.CodigoPartida);
    const std::string titulo = CentraEntreParentesis(p.TituloPartida);
    if (!titulo.empty()) texto += kSalto + titulo;
    texto += kSalto + kSalto +
             " y podrá continuarla posteriormente.  Si pulsa el botón Borrar,  se borrarán definitivamente todos "
             "los datos de esta partida.";
    c.kit->MuestraMensaje("Guardar los datos de la partida", texto, 11, 3, 2180);
    if (f.RespuestaMensaje) {
      GrabaPartida(c, p.CodigoPartida);
    } else if (CodigoPermiteRuta(p.CodigoPartida) && !EsCodigoReservado(p.CodigoPartida)) {
      // Only a game's own file is ever deleted here, and a missing one is no fault.
      std::error_code ec;
      std::filesystem::remove(RutaArchivoPartida(c, p.CodigoPartida), ec);
    }
  }
  if (!viva || f.SalirPrograma) return false;
  if (f.CortePendiente != PeticionCorte::Ninguna || enFase) return true;
  ComienzaPartida(c);
  return true;
}

bool BotoneraMesa::Historico() {
  Contexto& c = mesa_.c;
  EstadoPartida& p = c.partida;
  const bool permitido =
      !c.flujo.GrabadoraEncendida || (p.PartidaArchivadaAbierta && !p.PartidaArchivadaModificada);
  if (!permitido) {
    c.kit->MuestraMensaje("Abrir el Histórico de Partidas",
                          "Tiene que apagar la Grabadora de jugadas antes de abrir el Histórico de Partidas.", 2, 1);
    return true;
  }
  QPointer<Mesa> viva(&mesa_);
  AbreVentana(6);
  if (!viva || c.flujo.SalirPrograma) return false;
  if (p.CargarDesdeHistorico) {
    c.flujo.CortePendiente = PeticionCorte::Ninguna;  // as after leaving Tutorial mode
    ReanudaPartida(c);
    return false;
  }
  return true;
}

bool BotoneraMesa::JuegoEnRed() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoPartida& p = c.partida;
  QPointer<Mesa> viva(&mesa_);
  bool dejaTutorial = false;
  if (p.ModalidadTutorial) {
    f.RespuestaMensaje = true;
    c.kit->MuestraMensaje(
        "Modalidad Tutorial",
        "Ha pulsado el botón  Jugar  en  red  teniendo activada la  modalidad Tutorial.  Para  poder entrar en la "
        "Sala de mesas debe desactivarla. Para  desactivar  la   modalidad  Tutorial  y entrar en la  Sala  de  "
        "mesas, pulse el botón Aceptar.  Pulse el botón Cancelar para seguir jugando en la modalidad Tutorial.",
        7, 2, 2153);
    if (!f.RespuestaMensaje) return false;
    p.ModalidadTutorial = false;
    if (DescartaAjustesTutorial) DescartaAjustesTutorial();
    dejaTutorial = true;
  }
  if (f.JuegoEnRed) {
    f.RespuestaMensaje = true;
    c.kit->MuestraMensaje(
        "Partida en red",
        "Está jugando una partida en red y, si pulsa este botón,  finalizará la partida actual y comenzará una "
        "nueva partida en  modo local.  Pulse el  botón  Aceptar  para comenzar  la nueva partida en modo local. "
        "Pulse el botón Cancelar  para  continuar jugando la actual partida en red.",
        7, 2, 3500);
    // Network play lost while the box was open: the answer given to that loss (the
    // room, the earlier game, a new game) is the one the press carries out.
    if (!f.RespuestaMensaje || (!f.JuegoEnRed && f.CortePendiente != PeticionCorte::Ninguna)) return true;
    if (CierraConexionesRed) CierraConexionesRed();
    if (!viva || f.SalirPrograma) return false;
    f.RespuestaMensaje = true;
    c.kit->MuestraMensaje(
        "Restaurar situación anterior",
        "Ha terminado de jugar en red. ¿Desea volver a la  situación  que  había  antes de entrar en red?. Pulse el "
        "botón Aceptar para volver a la situación anterior. Pulse  Cancelar  si desea iniciar  una  nueva  partida "
        " con los valores actuales.",
        6, 2, 3500);
    if (f.RespuestaMensaje) {
      CargaPartida(c, p.CodigoPartidaPrevia);
      ReanudaPartida(c);
      return false;
    }
    f.NuevaPartidaPendiente = true;
    return true;
  }
  PonCursor(mesa_.k, &mesa_, 11);
  // The game set aside by the Tutorial stays the one to come back to after the room.
  f.SalaTrasTutorial = dejaTutorial;
  AbreVentana(7);
  f.SalaTrasTutorial = false;
  if (viva) PonCursor(mesa_.k, &mesa_, 0);
  c.flujo.CursorActual = std::int16_t(mesa_.k.CursorActual);
  return true;
}

void BotoneraMesa::Salir() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  if (f.EligiendoSalida) {
    c.kit->MuestraMensaje("Salir del programa",
                          "Elija el jugador que va a salir este juego antes de poder abandonar el programa.", 2, 1);
    return;
  }
  if (f.GrabadoraEncendida) {
    c.kit->MuestraMensaje("Salir del programa",
                          "Tiene que apagar la Grabadora de jugadas antes de poder abandonar el programa.", 2, 1);
    return;
  }
  f.RespuestaMensaje = true;
  if (c.partida.PartidaEnJuego)
    c.kit->MuestraMensaje("Salir del programa",
                          f.JuegoEnRed ? "¿Desea salir del programa y abandonar la partida en red?"
                                       : "¿Desea abandonar el programa para continuar en otro momento?",
                          2, 2);
  if (!f.RespuestaMensaje || f.SalirPrograma) return;
  SalPrograma();
}

void BotoneraMesa::SalPrograma() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  if (f.SalirPrograma) return;
  // A deal under way, of any system, is kept as a hand to deal again: the game goes on
  // at the next start with that hand dealt afresh and the score it had.
  if (!f.JuegoEnRed && c.config) c.config->GuardaConfiguracion();
  if (CierraConexionesRed) CierraConexionesRed();
  // Saved: now every wait is told to end, so that the loops nested in this handler
  // unwind before the window goes; nothing is saved on the way out.
  f.SalirPrograma = true;
  c.partida.PartidaEnJuego = false;
  f.EsperandoContinuar = false;
  f.EsperandoLado = false;
  f.EsperandoRed = false;
  f.EligiendoSalida = false;
  f.EligiendoFicha = false;
  f.RepartoManual = false;
  if (TerminaPrograma) TerminaPrograma();
}

void BotoneraMesa::PulsaContinuar() {
  if (mesa_.Raton) mesa_.Raton->OcultaOpciones();
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  if (!f.EsperandoContinuar || f.GrabadoraEncendida || f.SalirPrograma) return;
  // A tile in the air is not in its slot (a reordered one counts as played meanwhile):
  // the turn waits until the drag has put it down.
  if (mesa_.Estado.ArrastreEnCurso()) return;
  c.kit->TocaSonido(0, 6);
  mesa_.DibujaBotonContinuar(2);
  c.kit->Pausa(420);
  f.EsperandoContinuar = false;
  f.EsperandoRed = false;
  if (!c.partida.PausaEntreJugadas) OcultaBotonContinuar(c);
}

void BotoneraMesa::Tutor() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoMesa& m = c.mesa;
  EstadoEleccion& e = c.eleccion;
  if (!m.ManoEnJuego || !f.EsperandoContinuar || f.GrabadoraEncendida) return;
  const int j = m.JugadorTurno;
  if (j < 1 || j > 4 || !c.jugador) return;
  e.TutorPedido = true;
  c.jugador->EligeJugada(c);
  if (m.LadoElegido == JugadaPase) {
    mesa_.SenalaPase();
    e.TutorPedido = false;
    return;
  }

  if (c.partida.ModoJuego == 1 && c.ajustes.MostrarConclusionesTutor && !mesa_.Pic_Analisis->isVisible()) {
    // Positions count characters from 1; a start past the end or nothing left to show shows nothing.
    const long total = CaracteresTexto(e.Tex_Ana);
    const long s = m.NumJugada == 1 ? 63 : e.PosTextoConclusiones;
    // The opening advice is shown to its last character; the conclusions without the
    // line breaks that close them.
    const long l = m.NumJugada == 1 ? total - s + 1 : total - s - 3;
    if (s >= 1 && s <= total && l >= 1) {
      const std::size_t desde = ByteDeCaracter(e.Tex_Ana, s);
      const std::size_t hasta = ByteDeCaracter(e.Tex_Ana, s + l);
      std::string parte = e.Tex_Ana.substr(desde, hasta - desde);
      mesa_.MuestraTextoInfo(parte, 5);
    }
  }

  const int casilla = BuscaFichaEnMano(c, m.PintaJugada1, m.PintaJugada2, std::int16_t(j));
  const int a = m.PintaJugada1, b = m.PintaJugada2;
  const bool ambos = a != b && ((a == m.Extremos[1] && b == m.Extremos[2]) || (a == m.Extremos[2] && b == m.Extremos[1]));
  const int lado = m.LadoElegido;
  if (ambos) mesa_.ColocaFlechasExtremos();
  if (casilla < 1) {
    e.TutorPedido = false;
    return;
  }

  const DisposicionMesa& d = mesa_.Disposicion;
  const LimitesManos& L = d.Limites;
  const int desplazamiento = (casilla - 1) * d.PasoFichasMano[std::size_t(j)];
  int x = 0, y = 0;
  switch (j) {
    case 1: x = 7; y = L.IniManoIzq + desplazamiento - 5; break;
    case 2: x = L.IniManoSup + desplazamiento - 3; y = 7; break;
    case 3: x = d.AnchoMesa - 39; y = L.IniManoDer + desplazamiento - 5; break;
    default:
      if (d.ManoExtendida[4]) {
        x = L.IniManoInf + (casilla - 1) * 54 + 11;
        y = L.YManoInf + 32;
      } else {
        x = L.IniManoInf + desplazamiento - 3;
        y = d.AltoPantalla - 39;
      }
      break;
  }

  QPointer<Mesa> viva(&mesa_);
  c.kit->Pausa(180);
  QImage& lienzo = mesa_.Lienzo();
  QImage guardado(32, 32, QImage::Format_RGB32);
  CopiaOpaca(guardado, 0, 0, lienzo, x, y, 32, 32);
  QLabel* flecha = lado == 2 ? mesa_.Moviles.Ima_FlechaIzq : mesa_.Moviles.Ima_FlechaDer;
  for (int vez = 0; vez < 3 && viva; ++vez) {
    CopiaEnmascarada(lienzo, x, y, mesa_.Pic_BmpVario, 194, 32, 194, 0, 32, 32);
    if (ambos && flecha) flecha->show();
    mesa_.Pic_Analisis->setVisible(mesa_.DebeMostrarseAnalisis());
    mesa_.repaint();
    c.kit->TocaSonido(0, 12);
    if (!c.ajustes.Sonido) c.kit->Pausa(500);
    CopiaOpaca(lienzo, x, y, guardado, 0, 0, 32, 32);
    if (flecha) flecha->hide();
    mesa_.repaint();
    c.kit->Pausa(120);
  }
  e.TutorPedido = false;
}

void BotoneraMesa::ColoreaFichas() {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  c.ajustes.ColorearFichas = !c.ajustes.ColorearFichas;
  mesa_.DibujaCarro(std::int16_t(m.NumJugada - 1));
  if (m.NumJugada > 0 && m.ManoEnJuego) mesa_.DibujaNombresJugadores();
  Superficie* boton = mesa_.Pic_Boton[12];
  boton->Copia(mesa_.k.BmpBoton, c.ajustes.ColorearFichas ? 446 : 397, 54, 40, 40, 0, 0);
  boton->Refresca();
}

}  // namespace tarvelo
