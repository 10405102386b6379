// What a press, a drag or a keystroke in the personalisation window changes, the
// rules that refuse or adjust it, and the exit that applies what needs the whole set
// of seats. Every message of the window is here, with its exact text.
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "startup/normas_tutorial.h"
#include "startup/personal.h"
#include "startup/tablas_textos.h"
#include "table_window/datos_partida.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/deslizador.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"
#include "window_kit/selector.h"

#include <QLineEdit>

#include <algorithm>

namespace tarvelo {

namespace {

// One message box. In the table below, clase is 2 for the texts that offer Aceptar and Cancelar
// and 1 for plain notices. Entry 0 is empty so that the messages count from 1, and new ones must
// go at the end, since callers use the position as the number.
struct Mensaje {
  const char* titulo;
  const char* texto;
  std::int16_t lineas;
  std::int16_t clase;
  std::int16_t ayuda;
};

// The window's messages, by their number.
const Mensaje kMensajes[] = {
    {},
    {"Número de Jugadores",
     "Ha  modificado  los  jugadores  activados,  pero  debe haber como mínimo dos jugadores activados para poder "
     "jugar una partida.",
     3, 1, 2115},
    {"Control del juego",
     "Ha cambiado el  Control  del  juego  de algún jugador pasándolo de Remoto a Automático, por lo que se va a "
     "proceder a desconectarlo de la partida.   Pulse   el   botón   Aceptar  para desconectar  al  jugador.  Si "
     "pulsa el  botón Cancelar no se modificará el Control de juego y continuará la partida.",
     7, 2, 2116},
    {"Jugadores Activados",
     "Ha modificado los jugadores activados, por lo que se dará por finalizada  la partida actual y comenzará  una   "
     "nueva   partida   con  los jugadores actualmente seleccionados. Pulse el botón Aceptar para comenzar la nueva "
     "partida. Si pulsa el  botón Cancelar no se modificarán los  jugadores  activados   y   continuará la partida "
     "en juego.",
     8, 2, 2115},
    {"Juego en Red",
     "Durante el desarrollo de una partida en red no se puede modificar el  Estado  de ningún jugador.", 3, 1, 2115},
    {"Juego en Red",
     "Si está jugando en red, este selector  no se puede modificar ya que sólo estarán Visibles las fichas del "
     "jugador  Sur  y  permanecerán Ocultas las de los restantes jugadores.",
     4, 1, 2117},
    {"Selecciones incompatibles",
     "Si elige 'Ocultas' en 'Fichas del jugador' no podrá continuar el  'Tipo de juego'  de  este jugador "
     "seleccionado a 'Manual'.  Si pulsa el botón  Aceptar  se  actualizará  el  'Tipo de juego'  a  'Automático'. "
     " Si  pulsa  el botón Cancelar no se modificará ningún valor.",
     6, 2, 2117},
    {"Juego en red",
     "Cuando ya ha comenzado una partida en red, no se puede convertir en jugador Remoto a ningún jugador que tenga "
     "control Automático.",
     3, 1, 2116},
    {"Selecciones incompatibles",
     "Para que pueda pasar a 'Manual' el  'Tipo de juego'  de  este  jugador,  las  'Fichas del jugador' deben "
     "estar 'Visibles'. Si pulsa el botón Aceptar se seleccionará dicho valor de forma automática. Si pulsa el "
     "botón Cancelar no se modificará ningún valor.",
     6, 2, 2116},
    {"Modalidad Tutorial",
     "Actualmente tiene seleccionada  la  modalidad Tutorial  y  está  intentando modificar algún parámetro "
     "esencial que le obligaría  a  salir de esa modalidad. Pulse el botón Aceptar para abandonar la modalidad  "
     "Tutorial  y continuar jugando la partida actual con los  parámetros seleccionados actualmente.  Si pulsa el "
     "botón Cancelar  no se modificará ningún parámetro y podrá seguir en esa modalidad.",
     9, 2, 2153},
    {"Selección improcedente",
     "No puede cambiar el Sentido del juego durante el desarrollo  de  una mano.  Cuando finalice la mano actual "
     "podrá realizar dicho cambio.",
     3, 1, 2139},
    {"Selección intrascendente",
     "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
     "red  no pueden utilizar la Grabadora de jugadas.",
     4, 1, 2126},
    {"Selección intrascendente",
     "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
     "red  no pueden utilizar la ventana de Análisis de jugadas.",
     4, 1, 2125},
    {"Selección intrascendente",
     "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
     "red  no pueden utilizar la ventana de Análisis de jugadas.",
     4, 1, 2124},
    {"Ventana de Análisis",
     "La ventana de Análisis sólo  se  muestra en pantalla cuando es una partida a Parejas, y Usted tiene "
     "seleccionado  el  Modo de juego Individual en  la  ventana Normas de juego.",
     4, 1, 2124},
    {"Selección intrascendente",
     "La opción que ha modificado solo va a tener trascendencia si el  selector  'Pausa entre jugadas' está "
     "activado.",
     3, 1, 2131},
    {"Selección intrascendente",
     "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
     "red  no pueden utilizar el Tutor de juego.",
     4, 1, 2121},
    {"Selección intrascendente",
     "La opción que ha modificado solo va a tener trascendencia si el selector 'Mostrar botón Tutor de juego' está "
     "activado.",
     3, 1, 2122},
    {"Selección intrascendente",
     "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una partida en "
     "red  no pueden utilizar el Tutor de juego.",
     4, 1, 2122},
    {"Conclusiones del Tutor",
     "Las conclusiones del Tutor de juego sólo se muestran cuando es una partida a Parejas, y Usted tiene "
     "seleccionado  el  Modo de juego Individual en la ventana Normas de juego.",
     4, 1, 2124},
    {"Selección intrascendente",
     "La opción elegida en este selector no afecta al desarrollo de esta partida. Los jugadores de una  partida en "
     "red  no pueden conocer la valoración del Tutor de juego.",
     4, 1, 2123},
};

// Shows message n; for the questions, the answer is in RespuestaMensaje (true preset).
void MuestraMensajePersonal(Contexto& c, int n) {
  const Mensaje& m = kMensajes[n];
  c.flujo.RespuestaMensaje = true;
  c.kit->MuestraMensaje(m.titulo, m.texto, m.lineas, m.clase, m.ayuda);
}

// The point at which one rule presses another selector.
constexpr int kXPulsacion = 5;
// The point (5, 18) has to stay inside the selector's key, x 4 to 33 and y 14 to 34, or
// Pic_Selector_MouseDown would ignore the presses that the rules make on their own.
constexpr int kYPulsacion = 18;

}  // namespace

// RolRed counts just during a network game: 2 is a client, 1 the administrator, whose exit
// disconnects seats and sends the configuration.
bool VentanaPersonal::EsClienteRed() const { return c_.flujo.JuegoEnRed && c_.flujo.RolRed == 2; }

// PulsaSelector works on an int while the settings are 16 bits wide, hence the copy out and back.
// The setting has its new value on return, so the callers' checks afterwards see the option just
// chosen.
void VentanaPersonal::MueveSelector(int n, std::int16_t& valor) {
  int opcion = valor;
  PulsaSelector(k_, *Pic_Selector[std::size_t(n)], c_.ajustes.TextoSelector, n, opcion);
  valor = std::int16_t(opcion);
}

// True when the change may go ahead: the game is not in Tutorial mode, or the person agreed to
// leave it. Leaving happens here, before the setting moves, so a second press made by a rule is
// not asked about again.
bool VentanaPersonal::CompruebaTutorial() {
  c_.flujo.RespuestaMensaje = true;
  if (!c_.partida.ModalidadTutorial) return true;
  MuestraMensajePersonal(c_, 9);
  // A box can return because the program is ending, and its answer then means nothing; this check
  // therefore comes before RespuestaMensaje is read, as after the other boxes of the window.
  if (Terminando()) return false;
  if (!c_.flujo.RespuestaMensaje) return false;
  c_.partida.ModalidadTutorial = false;
  // Only the rules window's way out of Tutorial mode brings the borrowed settings back.
  DescartaAjustesTutorial(c_);
  return true;
}

// Numbers 1 to 4 are the seats' states, 5 to 8 their tiles, 9 to 12 their control, and 13 to 16 a
// further setting per seat; the rest belong to the table. Refusals come before the setting moves.
// A rule that ties two selectors together calls this method again, so the second press obeys the
// same checks and redraws.
void VentanaPersonal::Pic_Selector_MouseDown(int indice, int x, int y) {
  if (!EnTeclaSelector(x, y)) return;
  std::int16_t* valor = ValorSelector(indice);
  if (!valor || c_.flujo.SalirPrograma) return;
  EstadoPartida& p = c_.partida;
  EstadoFlujo& f = c_.flujo;
  EstadoAjustes& a = c_.ajustes;

  if (indice >= 1 && indice <= 4) {
    if (f.JuegoEnRed) {
      MuestraMensajePersonal(c_, 4);
      return;
    }
    if (!CompruebaTutorial()) return;
    MueveSelector(indice, *valor);
    DibujaPantalla();
    return;
  }

  if (indice >= 5 && indice <= 8) {
    const std::size_t s = std::size_t(indice - 4);
    if (f.JuegoEnRed) {
      MuestraMensajePersonal(c_, 5);
      return;
    }
    if (!CompruebaTutorial()) return;
    MueveSelector(indice, *valor);
    if (EstadoJugadorInicial[s] == 1 && p.PartidaEnJuego) c_.ventana->DibujaManoJugador(std::int16_t(s));
    // Here 1 means hidden tiles in the first value and manual play in the second, a pair the
    // window does not accept. Aceptar presses the control selector, taking the seat from 1 to 2,
    // automatic; Cancelar presses this selector once more. Either press breaks the pair, so the
    // calls do not go on.
    if (p.FichasVisibles[s] == 1 && p.ControlJugador[s] == 1) {
      MuestraMensajePersonal(c_, 6);
      if (Terminando()) return;
      if (f.RespuestaMensaje)
        Pic_Selector_MouseDown(int(s) + 8, kXPulsacion, kYPulsacion);
      else
        Pic_Selector_MouseDown(indice, kXPulsacion, kYPulsacion);
    }
    return;
  }

  // Control is 1 for manual, 2 for automatic and 3 for remote, and a press steps 1 to 2, 2 to 3
  // and 3 back to 1. The values set below before MueveSelector skip the option that does not
  // apply: outside a network game, 2 is first made 3, so the press ends at 1 and remote is never
  // shown.
  if (indice >= 9 && indice <= 12) {
    const std::size_t s = std::size_t(indice - 8);
    if (!CompruebaTutorial()) return;
    if (f.JuegoEnRed) {
      if (f.RolRed == 2) {
        AvisaSoloAdministrador(c_);
        return;
      }
      // A seat lost meanwhile is the computer's by that loss's answer, and nobody's
      // computer could play it as a remote seat again.
      if (ControlJugadorInicial[s] == 2 || PuestoPerdido(s)) {
        MuestraMensajePersonal(c_, 7);
        return;
      }
      // So that the press gives the option wanted: a remote seat goes to the computer
      // and back, and the local seat stays in the person's hands.
      if (s <= 3 && *valor == 3) *valor = 1;
      // Seat 4 starts from 3 whatever it held, so the press wraps round to 1, manual. For the
      // other seats a remote 3 has become 1 and ends at 2, while a 2 moves on to 3.
      if (s == 4) *valor = 3;
    } else if (*valor == 2) {
      // Outside a network game the press only alternates "Manual" and "Automático".
      *valor = 3;
    }
    MueveSelector(indice, *valor);
    if (p.ControlJugador[s] == 1 && p.FichasVisibles[s] == 1) {
      MuestraMensajePersonal(c_, 8);
      if (Terminando()) return;
      if (f.RespuestaMensaje) {
        // The value is read again because it may have changed while the box was open; a press on
        // tiles already visible could hide them.
        if (p.FichasVisibles[s] == 1) Pic_Selector_MouseDown(int(s) + 4, kXPulsacion, kYPulsacion);
      } else {
        // Cancelar moves the control on from manual, 1, to the next option, so the seat is not
        // left manual with hidden tiles.
        Pic_Selector_MouseDown(indice, kXPulsacion, kYPulsacion);
      }
    }
    DibujaPantalla();
    return;
  }

  if (indice >= 13 && indice <= 16) {
    if (EsClienteRed()) {
      AvisaSoloAdministrador(c_);
      return;
    }
    MueveSelector(indice, *valor);
    return;
  }

  switch (indice) {
    case 22:
      MueveSelector(indice, *valor);
      if (p.PartidaEnJuego)
        for (std::int16_t j = 1; j <= 4; ++j) c_.ventana->DibujaManoJugador(j);
      break;
    case 23:
      if (EsClienteRed()) {
        AvisaSoloAdministrador(c_);
        return;
      }
      // Past the first play the hand is under way and the direction stays as it is; the notice
      // says to wait for the hand's end.
      if (c_.mesa.NumJugada > 1) {
        MuestraMensajePersonal(c_, 10);
        return;
      }
      MueveSelector(indice, *valor);
      // PasoSentido is the direction as a step, +1 when SentidoJuego is 1 and -1 otherwise. It is
      // derived, so it must be set again whenever SentidoJuego changes.
      p.PasoSentido = p.SentidoJuego == 1 ? 1 : -1;
      DibujaSentido();
      break;
    case 24:
      MueveSelector(indice, *valor);
      // A notice, not a refusal: the setting has already moved and is kept, though it has no
      // effect on the network game in progress.
      if (f.JuegoEnRed) MuestraMensajePersonal(c_, 11);
      break;
    case 25:
      MueveSelector(indice, *valor);
      if (f.JuegoEnRed) MuestraMensajePersonal(c_, 12);
      if (mesa_.Pic_AnaBotSitu) mesa_.Pic_AnaBotSitu->setVisible(a.PosicionAnalisis == 1 && f.AnalisisMaximizada);
      break;
    case 27:
      MueveSelector(indice, *valor);
      DibujaPanelTapiz();
      break;
    default: break;
  }
}

void VentanaPersonal::PulsaBuleano(int n) {
  bool* valor = ValorBuleano(n);
  if (!valor || c_.flujo.SalirPrograma) return;
  c_.kit->TocaSonido(0, 6);
  EstadoFlujo& f = c_.flujo;
  EstadoAjustes& a = c_.ajustes;
  // Each case calls this at its own moment: 55 and 63 after their warnings, so that a program
  // ending at the box leaves the switch as it was, and the others before their notices and
  // redraws. Sonido is copied to the kit after each toggle, whichever switch it was, so the kit's
  // copy cannot lag behind the setting.
  auto cambia = [&] {
    *valor = !*valor;
    DibujaBuleano(k_, *Pic_Buleano[std::size_t(n)], n, *valor);
    k_.Sonido = a.Sonido;
  };
  switch (n) {
    case 52:
      if (EsClienteRed()) {
        AvisaSoloAdministrador(c_);
        return;
      }
      cambia();
      DibujaPantalla();
      break;
    case 53:
      cambia();
      DibujaPantalla();
      // The position is worked out before the control is shown, so that it appears in its place.
      c_.ventana->CalculaPosicionAnalisis();
      c_.ventana->MuestraControl(Control::Pic_Analisis, c_.ventana->DebeMostrarseAnalisis());
      if (f.JuegoEnRed) MuestraMensajePersonal(c_, 13);
      if (Terminando()) return;
      if (*valor && c_.partida.ModoJuego == 2) MuestraMensajePersonal(c_, 14);
      break;
    case 54:
      cambia();
      c_.ventana->MuestraControl(Control::Pic_BotoneraColorear, a.MostrarBotonColorear);
      break;
    case 55:
      if (EsClienteRed()) {
        AvisaSoloAdministrador(c_);
        return;
      }
      if (!c_.partida.PausaEntreJugadas) MuestraMensajePersonal(c_, 15);
      if (Terminando()) return;
      cambia();
      break;
    case 57: {
      cambia();
      // The turn may hold a number that is no seat, so its range is tested before it indexes the
      // controls. The tutor's button then needs a manual seat to play, its switch on, more than
      // one option to choose from and no network game.
      const int j = c_.mesa.JugadorTurno;
      const bool manual = j >= 1 && j <= 4 && c_.partida.ControlJugador[std::size_t(j)] == 1;
      c_.ventana->MuestraControl(Control::Pic_BotoneraTutor,
                                 manual && a.MostrarBotonTutor && c_.eleccion.NumOpciones > 1 && !f.JuegoEnRed);
      if (!a.MostrarBotonTutor) c_.ventana->MuestraControl(Control::Tex_TextoInfo, false);
      if (f.JuegoEnRed) MuestraMensajePersonal(c_, 16);
      if (Terminando()) return;
      DibujaPantalla();
      break;
    }
    case 63:
      // One warning at most: with the tutor's button off the option has no effect anyway, so the
      // network is not mentioned. The switch is toggled after either of them.
      if (!a.MostrarBotonTutor)
        MuestraMensajePersonal(c_, 17);
      else if (f.JuegoEnRed)
        MuestraMensajePersonal(c_, 18);
      if (Terminando()) return;
      cambia();
      if (*valor && c_.partida.ModoJuego == 2) MuestraMensajePersonal(c_, 19);
      break;
    case 64:
      cambia();
      if (f.JuegoEnRed) MuestraMensajePersonal(c_, 20);
      break;
    default: cambia(); break;
  }
}

void VentanaPersonal::PulsaPotenciometro(int n, int x) {
  ControlPersonal* w = Pic_Potenciometro[std::size_t(n)];
  if (!w) return;
  if (n >= 93 && n <= 96 && EsClienteRed()) {
    AvisaSoloAdministrador(c_);
    return;
  }
  // The control has a pointer of its own just while the mouse is over the knob, so the pointer
  // doubles as the hit test. XArrastre then marks where the drag begins, from which the next move
  // measures its step.
  if (!TienePunteroPropio(*w)) return;  // not on the knob
  XArrastre = x;
  PonCursor(k_, w, 26);
}

void VentanaPersonal::MuevePotenciometro(int n, int x, int y) {
  ControlPersonal* w = Pic_Potenciometro[std::size_t(n)];
  std::int16_t* valor = ValorPotenciometro(n);
  if (!w || !valor) return;
  int v = *valor;
  MueveMandoPotenciometro(k_, *w, v, x, y, XArrastre);
  *valor = std::int16_t(v);
  // The kit keeps its own copy of the speed. It is refreshed at each step of any slider, so a drag
  // of the speed takes effect before the release.
  k_.VelocidadJuego = c_.ajustes.VelocidadJuego;
}

void VentanaPersonal::SueltaPotenciometro(int n) {
  ControlPersonal* w = Pic_Potenciometro[std::size_t(n)];
  if (!w) return;
  PonCursor(k_, w, 0);
  // Done for whichever slider is released. The background sample is left alone during the drag and
  // brought up to date once, here.
  DibujaTapizMuestra();
}

// Rebuilds the name at each change of the box: drops characters, then leading blanks, passes the
// rest through NombreTitulado and stores it before showing it again. The stored name is UTF-8, as
// toStdString and fromStdString use.
void VentanaPersonal::CambiaNombre(int i) {
  QLineEdit* caja = Txt_Nombre[std::size_t(i)];
  if (!caja) return;
  const QString texto = caja->text();
  int cursor = caja->cursorPosition();
  // Only what the game file can hold; then no leading blanks.
  QString limpio;
  for (qsizetype j = 0; j < texto.size(); ++j) {
    if (CaracterTituloValido(texto[j]))
      limpio += texto[j];
    else if (j < cursor)
      --cursor;
  }
  qsizetype blancos = 0;
  while (blancos < limpio.size() && limpio[blancos] == QLatin1Char(' ')) ++blancos;
  limpio.remove(0, blancos);
  // The caret moves left with the blanks removed before it: with two leading blanks and the caret
  // at 5 it ends at 3. It stops at 0 if it stood among the blanks.
  cursor = std::max<int>(0, cursor - int(blancos));
  const std::string nombre = NombreTitulado(limpio.toStdString());
  c_.partida.NombreJugador[std::size_t(i)] = nombre;
  const QString mostrado = QString::fromStdString(nombre);
  // setText sends the caret to the end and clears the undo history, so it is called just when the
  // text differs, and the caret is placed after it, never past the end of the name.
  if (caja->text() != mostrado) caja->setText(mostrado);
  caja->setCursorPosition(std::min<int>(cursor, int(mostrado.size())));
}

void VentanaPersonal::PulsaPagina(int pagina) {
  if (pagina == c_.ajustes.PantallaPersonal || c_.flujo.SalirPrograma) return;
  c_.kit->PonCursor(Control::Mesa, 11);
  // Stored before the drawing, which takes the page to show from this setting.
  c_.ajustes.PantallaPersonal = std::int16_t(pagina);
  c_.kit->TocaSonido(1, 9);
  DibujaBotPantaJOM();
}

void VentanaPersonal::PulsaAyuda() {
  c_.kit->TocaSonido(0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(2111);
}

void VentanaPersonal::PulsaPulsador(int n) {
  switch (n) {
    case 75:
      // The panel's changes go straight into the settings, so the background in force is copied
      // before the panel opens.
      ColorTapizPrevio = c_.ajustes.ColorTapiz;
      TexturaTapizPrevia = c_.ajustes.TexturaTapiz;
      SaturacionColorPrevia = c_.ajustes.SaturacionColor;
      DibujaPanelTapiz();
      break;
    case 87: DibujaPanelCF(); break;
    case 88:
      // The standard colours are taken from a newly built EstadoAjustes, so they are defined in
      // one place and a change of the defaults reaches this button too.
      c_.ajustes.ColorJugador = EstadoAjustes{}.ColorJugador;
      DibujaCFMuestra();
      break;
    default: break;
  }
}

// The order matters: seats are counted, connections closed, changed states confirmed, names
// trimmed, and just then is the configuration compared with the opening's copies and sent, so the
// clients receive the final values. With fewer than two active seats nothing is applied and the
// window stays open.
void VentanaPersonal::PulsaSalir() {
  EstadoPartida& p = c_.partida;
  EstadoFlujo& f = c_.flujo;
  if (f.SalirPrograma) return;
  c_.kit->PonCursor(Control::Mesa, 11);
  c_.kit->TocaSonido(0, 9);

  int activos = 0;
  for (std::size_t s = 1; s <= 4; ++s) activos += p.EstadoJugador[s] == 1 ? 1 : 0;
  if (activos < 2) {
    MuestraMensajePersonal(c_, 1);
    if (Terminando()) return;
  } else {
    if (f.JuegoEnRed && f.RolRed == 1) {
      // Read again at the box's answer: a seat whose connection was lost meanwhile
      // (or before) is its loss's question's, not this window's, and once network
      // play has closed no seat is anybody's to disconnect or to make remote again.
      const auto cambiadoAqui = [&](std::size_t s) {
        return p.ControlJugador[s] != ControlJugadorInicial[s] && f.JuegoEnRed && f.ConectadoRed[s];
      };
      bool cambiado = false;
      // Seat 4 is the local one and has no connection to close, so it alone never brings up the
      // question.
      for (std::size_t s = 1; s <= 3; ++s) cambiado = cambiado || cambiadoAqui(s);
      if (cambiado) {
        // A seat lost while the box is open is asked about over it.
        MuestraMensajePersonal(c_, 2);
        if (Terminando()) return;
        // Answered: the window's controls are the person's word from now on.
        SueltaControles();
        if (f.RespuestaMensaje) {
          for (std::size_t s = 1; s <= 3; ++s) {
            // Tested again for each seat, because closing one connection may change the state of
            // the others or end network play. A seat now at 3 is remote and keeps its connection.
            if (!cambiadoAqui(s) || p.ControlJugador[s] == 3 || !c_.red) continue;
            // Only this seat's close asks nothing.
            f.CierreVoluntario = true;
            c_.red->CierraConexionPuesto(std::int16_t(s));
            f.CierreVoluntario = false;
          }
        } else {
          for (std::size_t s = 1; s <= 4; ++s)
            if (s == 4 || cambiadoAqui(s)) p.ControlJugador[s] = ControlJugadorInicial[s];
        }
      }
    }
    // Covers the exits on which no question was asked; after a question it runs a second time.
    SueltaControles();

    // A client's seats are the administrator's: a configuration that came while the
    // window was open changed them, not this window.
    bool estados = false;
    for (std::size_t s = 1; s <= 4 && !EsClienteRed(); ++s)
      estados = estados || p.EstadoJugador[s] != EstadoJugadorInicial[s];
    if (estados) {
      // Preset as accepted, so the new seats apply without asking when the hand has not passed its
      // first play, no game is in progress or a new one is already pending.
      f.RespuestaMensaje = true;
      if (p.PartidaEnJuego && c_.mesa.NumJugada > 1 && !f.NuevaPartidaPendiente) {
        MuestraMensajePersonal(c_, 3);
        if (Terminando()) return;
      }
      if (f.RespuestaMensaje) {
        for (std::size_t s = 1; s <= 4; ++s)
          if (p.EstadoJugador[s] == 2) c_.mesa.FichasEnMano[s] = 0;
        p.NumJugadores = std::int16_t(activos);
        p.FichasPorJugador = 7;
        // Of the 28 tiles each active seat takes 7: two players leave 14 to draw from, three leave
        // 7 and four leave none.
        p.RemanentesMonton = std::int16_t(28 - 7 * activos);
        IniciaLimitesSpin(c_);
        f.NuevaPartidaPendiente = true;
      } else {
        // Cancelar restores the states alone; the exit still goes on with the other changes and
        // closes the window.
        for (std::size_t s = 1; s <= 4; ++s) p.EstadoJugador[s] = EstadoJugadorInicial[s];
        DibujaPantalla();
      }
    }
    // Any number of players other than four forces mode 2, whatever had been chosen in the rules.
    if (p.NumJugadores != 4) p.ModoJuego = 2;
    for (std::size_t s = 1; s <= 4; ++s) p.NombreJugador[s] = RecortaBlancos(p.NombreJugador[s]);
    if (f.EsperandoConexiones) c_.ventana->LimpiaMesa();

    // A direction chosen during a network game's hand holds from the next deal.
    if (std::exchange(retiene_, false)) CierraReglasRetenidas(c_);
    if (f.JuegoEnRed && f.RolRed == 1 && !f.NuevaPartidaPendiente) {
      bool enviar = p.SentidoJuego != SentidoJuegoInicial || p.PausaEntreJugadas != PausaEntreJugadasInicial ||
                    p.PararSiPasa != PararSiPasaInicial;
      for (std::size_t s = 1; s <= 4; ++s) {
        // Both names are compared without outer blanks and without regard to case, so turning
        // "ana" into "Ana" does not by itself send the configuration.
        const QString ahora = QString::fromStdString(p.NombreJugador[s]);
        const QString antes = QString::fromStdString(RecortaBlancos(NombreJugadorInicial[s]));
        enviar = enviar || ahora.compare(antes, Qt::CaseInsensitive) != 0 ||
                 p.ControlJugador[s] != ControlJugadorInicial[s] || p.NivelJugador[s] != NivelJugadorInicial[s] ||
                 p.CaracterJugador[s] != CaracterJugadorInicial[s];
      }
      if (enviar && c_.red) c_.red->EnviaConfiguracionRed();
    }
    // The closing runs here, before the dialog is left, and its once-only guard keeps the
    // destructor from repeating it. QDialog::done is called directly because reject does nothing
    // in this window.
    Descarga();
    QDialog::done(QDialog::Accepted);
  }
  // Reached both when the window closes and when it stays open for lack of players. The pointer
  // set at the start has to be put back in either case; the returns for an ending program skip it.
  c_.ventana->MuestraControl(Control::Pic_Analisis, c_.ventana->DebeMostrarseAnalisis());
  c_.kit->PonCursor(Control::Mesa, 0);
}

}  // namespace tarvelo
