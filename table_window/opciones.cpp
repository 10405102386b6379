// The option popup: which options a right click offers, the drawing and placing of the
// popup, its highlight and its choices. Saving a copy of the game stops at the first
// step that fails, with one message, and leaves neither a partial copy nor any change
// to the game on the table.
#include "table_window/opciones.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "table_window/raton.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <filesystem>
#include <system_error>

namespace tarvelo {

namespace {

const std::string kSalto = "\r\n";
constexpr int kFilaOpcion = 18;

const char* const kGrabadoraEncendida = "Grabadora encendida";

}  // namespace

// The table is the Qt parent of both this object and the picture, so it deletes them. Mouse
// tracking is needed for the highlight: without it Qt sends moves only while a button is held. The
// event filter brings the picture's mouse events here.
MenuOpciones::MenuOpciones(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  Pic_SelOpciones = new Superficie(&mesa_);
  Pic_SelOpciones->ColorFondo = ColorBGR(kGrisPanel);
  Pic_SelOpciones->Fuente = FuenteKit(kFuenteSans, 8.25);
  Pic_SelOpciones->setMouseTracking(true);
  Pic_SelOpciones->installEventFilter(this);
  Pic_SelOpciones->hide();
}

bool MenuOpciones::Visible() const { return Pic_SelOpciones->isVisible(); }

// Returning true ends an event here; the false for other types leaves painting, keys and focus to
// the picture itself.
bool MenuOpciones::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != Pic_SelOpciones) return false;
  switch (evento->type()) {
    case QEvent::MouseMove:
      ResaltaFila(static_cast<QMouseEvent*>(evento)->position().toPoint().y());
      return true;
    case QEvent::MouseButtonRelease:
      EligeOpcion();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The choice is made on the release; no press reaches the table under it.
      return true;
    default: return false;
  }
}

// Rebuilds the offer from nothing on each right click, so options of an earlier click can't
// linger. Mano 0 offers 1 and 2 during a game; a hand offers 4 to 6, and perhaps 7 and 8. When
// neither case applies, all stay false and MuestraOpciones returns before showing the popup.
void MenuOpciones::Abre(int mano) {
  Contexto& c = mesa_.c;
  const EstadoMesa& m = c.mesa;
  ManoMenuOpciones = mano;
  OpcionHabilitada.fill(false);
  if (mano == 0) {
    if (c.partida.PartidaEnJuego) OpcionHabilitada[1] = OpcionHabilitada[2] = true;
  } else if (mano >= 1 && mano <= 4 && c.partida.FichasVisibles[std::size_t(mano)] == 2 && m.ManoEnJuego) {
    OpcionHabilitada[4] = OpcionHabilitada[5] = OpcionHabilitada[6] = true;
    // Exchanges need a game that is not played over the network and a play number below the number
    // of players: with four players they are offered at NumJugada 3 and no longer at 4.
    if (!c.flujo.JuegoEnRed && m.NumJugada < c.partida.NumJugadores)
      OpcionHabilitada[7] = OpcionHabilitada[8] = true;
  }
  MuestraOpciones();
}

void MenuOpciones::MuestraOpciones() {
  Contexto& c = mesa_.c;
  const EstadoFlujo& f = c.flujo;
  Superficie& s = *Pic_SelOpciones;
  int filas = 0;
  for (int i = 1; i <= 10; ++i) filas += OpcionHabilitada[std::size_t(i)];
  const int ancho = OpcionHabilitada[1] ? 150 : 168;
  // Each offered row takes 18 pixels and 4 are left for the border: three options give a height of
  // 58.
  const int alto = kFilaOpcion * filas + 4;
  s.resize(ancho, alto);
  s.Borra();
  // Indexed by option number, so that the loop can mark the modes that are on. Option 5 acts once
  // and has no state to show, hence its false.
  const std::array<bool, 11> modo{false, false, false, false, f.OrdenarManual, false,
                                  f.GirarFichas, f.IntercambiarUna, f.IntercambiarTodas, false, false};
  int r = 0;
  for (int i = 1; i <= 10; ++i) {
    if (!OpcionHabilitada[std::size_t(i)]) continue;
    const int y = kFilaOpcion * r + 4;
    s.ColorTexto = ColorBGR(0);
    // OpcionResaltada counts offered rows from 1, while r counts them from 0.
    if (r + 1 == OpcionResaltada) {
      // Both corners belong to the rectangle, so the bar is 18 pixels high: row 0 covers y 2 to
      // 19, row 1 covers 20 to 37. The unnamed painter ends with this statement, before any text
      // is written over the bar.
      QPainter(&s.Imagen()).fillRect(QRect(QPoint(2, y - 2), QPoint(ancho - 3, y + 15)), ColorBGR(kAzul));
      s.ColorTexto = ColorBGR(kBlanco);
    }
    if (modo[std::size_t(i)]) {
      const QFont normal = s.Fuente;
      s.Fuente.setBold(true);
      s.Escribe(5, y, QStringLiteral("X"));
      s.Fuente = normal;
    }
    s.Escribe(14, y, QString::fromStdString(c.ajustes.TextoOpcion[std::size_t(i)]));
    ++r;
  }
  DibujaBordeSaliente(s);
  const DisposicionMesa& d = mesa_.Disposicion;
  // Works on copies of the click, so each redraw for a new highlight starts from the same point
  // and the popup stays put. In a table 800 wide, a click at 700 with a popup of 150 moves it left
  // to 650.
  int x = f.ClicX, y = f.ClicY;
  if (x + ancho > d.AnchoMesa) x = d.AnchoMesa - ancho;
  if (y + alto > d.AltoPantalla) y = d.AltoPantalla - alto;
  s.move(x, y);
  PonTemaAyuda(&s, OpcionHabilitada[1] ? 2600 : 2700);
  s.Refresca();
  if (filas == 0) return;
  if (!s.isVisible()) {
    s.show();
    s.raise();
    // F1 while the popup is open opens its topic.
    s.setFocus(Qt::PopupFocusReason);
  }
}

void MenuOpciones::OcultaOpciones() {
  Superficie& s = *Pic_SelOpciones;
  if (!s.isVisible()) return;
  // Read before hiding, because a hidden widget loses the focus. The table takes it back only if
  // the popup had it and the table is enabled.
  const bool foco = s.hasFocus();
  s.hide();
  if (foco && mesa_.isEnabled()) mesa_.setFocus(Qt::OtherFocusReason);
}

void MenuOpciones::QuitaResalte() {
  if (!Visible() || OpcionResaltada <= 0) return;
  OpcionResaltada = 0;
  MuestraOpciones();
}

// Turns a y into a row that matches the drawn bars: y 2 to 19 gives 1 and y 20 gives 2. The top
// two pixels give 0, and the bottom two give one row past the last, which highlights nothing and
// chooses nothing.
void MenuOpciones::ResaltaFila(int y) {
  const int fila = (y + 16) / kFilaOpcion;
  mesa_.c.flujo.CursorActual = 0;
  PonCursor(mesa_.k, &mesa_, 0);
  // Moves within the same row stop here, which spares a full redraw for each mouse event.
  if (fila == OpcionResaltada) return;
  OpcionResaltada = fila;
  MuestraOpciones();
}

// Turns the highlighted row back into an option number. With no row highlighted, the release
// leaves the popup open.
void MenuOpciones::EligeOpcion() {
  if (OpcionResaltada <= 0) return;
  OcultaOpciones();
  if (mesa_.Raton) mesa_.Raton->OcultaFichaAmpliada();
  int rango = 0;
  for (int i = 1; i <= 10; ++i) {
    // Only offered options advance rango, since the first test cuts the second short. With 4, 5
    // and 6 offered and row 2 highlighted, option 4 makes rango 1, option 5 makes it 2, and 5 is
    // executed.
    if (!OpcionHabilitada[std::size_t(i)] || ++rango != OpcionResaltada) continue;
    // Cleared before the option runs, since option 1 opens a message box that lets other events
    // in.
    OpcionResaltada = 0;
    Ejecuta(i);
    return;
  }
  OpcionResaltada = 0;
}

// `modo` must refer to one of the four flags cleared here, so its new value is worked out before
// the clearing. With GirarFichas on, choosing IntercambiarUna leaves only the latter on; choosing
// it again leaves all four off.
void MenuOpciones::CambiaModo(bool& modo) {
  EstadoFlujo& f = mesa_.c.flujo;
  const bool encendido = !modo;
  f.OrdenarManual = f.GirarFichas = f.IntercambiarUna = f.IntercambiarTodas = false;
  modo = encendido;
}

void MenuOpciones::Ejecuta(int opcion) {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  // With the recorder on, no copy is saved, and no hand is sorted or exchanged: the
  // plays stepped back would be re-applied to hands that changed under them.
  if (f.GrabadoraEncendida) {
    if (opcion == 1) {
      c.kit->MuestraMensaje(kGrabadoraEncendida,
                            "Tiene que apagar la Grabadora de jugadas antes de poder guardar una partida.", 2, 1);
      return;
    }
    if (opcion == 5 || opcion == 7 || opcion == 8) {
      c.kit->MuestraMensaje(
          kGrabadoraEncendida,
          "Tiene que apagar la Grabadora de jugadas antes de poder intercambiar fichas entre jugadores.", 3, 1);
      return;
    }
  }
  switch (opcion) {
    case 1: GuardaPartidaActual(); break;
    case 2:
      if (mesa_.Botonera) mesa_.Botonera->AbreImpresor();
      break;
    case 4: CambiaModo(f.OrdenarManual); break;
    case 5:
      // Automatic ordering is a single action and not a mode, so it turns the four modes off and
      // then orders the hand that Abre remembered.
      f.OrdenarManual = f.GirarFichas = f.IntercambiarUna = f.IntercambiarTodas = false;
      if (c.jugador) c.jugador->AtribuyeFichas(c);
      if (mesa_.Raton) mesa_.Raton->OrdenaPorPreferencia(ManoMenuOpciones);
      break;
    case 6: CambiaModo(f.GirarFichas); break;
    case 7: CambiaModo(f.IntercambiarUna); break;
    case 8: CambiaModo(f.IntercambiarTodas); break;
    default: break;
  }
}

void MenuOpciones::GuardaPartidaActual() {
  Contexto& c = mesa_.c;
  EstadoPartida& p = c.partida;
  // A copy and not a reference, so that it can still be compared with the game's code after the
  // message box closes.
  const std::string viejo = p.CodigoPartida;
  std::string nuevo = NuevoCodigoPartida(c);
  // A game whose own file was never written may hold the minute the new code takes.
  if (nuevo == viejo) nuevo = NuevoCodigoPartida(c);
  const std::string texto = "Se va a guardar la partida en  juego  con  el código de fecha y hora:" + kSalto + kSalto +
                            std::string(13, ' ') + FechaDeCodigoPartida(nuevo) + kSalto + kSalto +
                            "Pulse el botón Aceptar para guardar todos los datos de la partida.  Pulse el botón "
                            "Cancelar para continuar esta partida sin guardar nada.";
  c.flujo.RespuestaMensaje = true;
  c.kit->MuestraMensaje("Guardar la partida actual", texto, 8, 2, 2181);
  // The box lets socket events run: the game may have gone or changed meanwhile.
  if (!c.flujo.RespuestaMensaje || c.flujo.SalirPrograma || !p.PartidaEnJuego || p.CodigoPartida != viejo) return;
  GuardaCopiaPartida(nuevo);
  mesa_.DibujaDatosPartida();
}

bool MenuOpciones::GuardaCopiaPartida(const std::string& codigoNuevo) {
  namespace fs = std::filesystem;
  Contexto& c = mesa_.c;
  EstadoPartida& p = c.partida;
  const std::string viejo = p.CodigoPartida;
  // A code equal to the game's own would make the copy replace the game's file. These refusals
  // return false without a message from here.
  if (!CodigoPermiteRuta(codigoNuevo) || EsCodigoReservado(codigoNuevo) || codigoNuevo == viejo) return false;
  // Saves the game first, so that the file copied below holds its present state.
  if (!GrabaPartida(c, viejo)) return false;

  // The file whole beside its final name, then renamed: no half copy is ever left.
  const fs::path destino = RutaArchivoPartida(c, codigoNuevo);
  // Same folder as the final file, so the rename doesn't have to move data between file systems.
  fs::path temporal = destino;
  temporal += ".copia";
  std::error_code ec;
  fs::remove(temporal, ec);
  ec.clear();
  fs::copy_file(RutaArchivoPartida(c, viejo), temporal, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temporal, destino, ec);
  if (ec) {
    // The three permission-like errors report ErrorSinPermiso; others, such as a full disk, report
    // ErrorAccesoArchivo.
    const bool permiso = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                         ec == std::errc::read_only_file_system;
    std::error_code borrado;
    fs::remove(temporal, borrado);
    c.kit->MuestraMensaje("Error FC en la grabación de la partida",
                          "FC ERROR " + std::to_string(permiso ? ErrorSinPermiso : ErrorAccesoArchivo), 3, 1);
    return false;
  }

  // The copy's general record carries its own code; the table keeps the game's.
  const std::string registro = p.RegistroGeneral;
  // The game takes the new code only for the length of this save. Code and general record are put
  // back before the result is looked at, so success and failure both leave the table's game with
  // its own.
  p.CodigoPartida = codigoNuevo;
  const bool grabada = GrabaPartida(c, codigoNuevo, true);
  p.CodigoPartida = viejo;
  p.RegistroGeneral = registro;
  if (!grabada) {
    // By now the copy has its final name, so a failed second save has to remove that file and not
    // the temporary one.
    fs::remove(destino, ec);
    return false;
  }
  return true;
}

}  // namespace tarvelo
