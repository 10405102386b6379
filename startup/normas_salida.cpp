// The three controls of the rules window that do more than change one rule: the exit,
// which settles the consequences of the changes; the Tutorial switch, which enters and
// leaves Tutorial mode; and the federation preset. None of them starts a game: a new
// game, or the earlier game to resume on leaving Tutorial mode, is left as a request for
// the panel press that opened the window.
#include "startup/normas.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/turno.h"
#include "startup/normas_tutorial.h"
#include "startup/personal.h"
#include "startup/tablas_textos.h"
#include "table_window/analisis.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/spin.h"

#include <QLineEdit>

#include <utility>

namespace tarvelo {

namespace {

constexpr int kPunteroReloj = 11;

}  // namespace

void Normas::PulsaSalir() {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  c_.kit->PonCursor(Control::Mesa, kPunteroReloj);
  TocaSonido(k_, 0, 9);
  // A value typed and not yet confirmed counts, on a network administrator too: before
  // the comparison and the sending, so the clients get what he keeps. Checking one box
  // redraws others (the limit after 111, the stock after 112), so each is checked with
  // the text it held. A client's boxes take nothing.
  if (!EsClienteRed()) {
    std::array<QString, 3> tecleados;
    for (int i = 0; i < 3; ++i) tecleados[std::size_t(i)] = SpinDe(111 + i)->Tex_Spin()->text();
    for (int i = 0; i < 3; ++i) {
      SpinDe(111 + i)->Tex_Spin()->setText(tecleados[std::size_t(i)]);
      ValidaSpin(111 + i);
    }
  }
  // A client's rules are the administrator's: none can be changed here, and a
  // configuration that came while the window was open is no change of this window's.
  if (!EsClienteRed()) {
    if (!f.NuevaPartidaPendiente) CambiosEsenciales();
    SueltaReparto();
    if (f.SalirPrograma) return;
    AplazaPrimeraMano();
    MueveSalidaInicial();
  }
  if (f.JuegoEnRed && f.RolRed == 1) {
    if (ReglasActuales(c_) != inicial_) c_.red->EnviaConfiguracionRed();
    if (f.NuevaPartidaPendiente) c_.red->EnviaATodos("TRV4608");
    if (f.SalirPrograma) return;  // the sending lets events run
  }
  // The analysis window is for pairs games only.
  if (p.ModoJuego == 2) c_.ajustes.MostrarVentanaAnalisis = false;
  c_.ventana->MuestraControl(Control::Pic_Analisis, c_.ventana->DebeMostrarseAnalisis());
  c_.ventana->DibujaMarcadorEnBoton();
  IniciaLimitesSpin(c_);
  Cierra();
  c_.kit->PonCursor(Control::Mesa, 0);
}

void Normas::CambiosEsenciales() {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  // When both changed, only the tiles per player are asked about.
  const bool fichas = p.FichasPorJugador != inicial_.FichasPorJugador;
  if (!fichas && p.RemanentesMonton == inicial_.RemanentesMonton) return;
  f.RespuestaMensaje = true;
  // A new game is asked for only once the opening lead of the hand has been played.
  if (p.PartidaEnJuego && c_.mesa.NumJugada > 1) {
    const bool sigue =
        fichas ? Mensaje("Fichas por jugador",
                         "Ha modificado las fichas que se  reparten  a cada  jugador,  por  lo  que  finalizará  la "
                         "partida actual y dará comienzo una nueva con la cantidad actualmente seleccionada.  Pulse "
                         "el  botón  Aceptar  para  comenzar  la nueva partida. Si  pulsa  el  botón Cancelar no se "
                         "modificarán las fichas por jugador  y  podrá continuar la partida en juego.",
                         8, 2, 2165)
               : Mensaje("Remanentes en montón",
                         "Ha modificado las fichas  que  deben  quedar remanentes  en  el  montón,   por   lo   que "
                         "finalizará la partida actual y dará comienzo una  nueva  con   la   cantidad  actualmente "
                         "seleccionada.  Pulse el botón  Aceptar  para comenzar la nueva partida. Si pulsa el botón "
                         "Cancelar  no se modificará este dato y podrá continuar la partida en juego.",
                         8, 2, 2166);
    if (!sigue) return;
  }
  if (f.RespuestaMensaje) {
    f.NuevaPartidaPendiente = true;
    return;
  }
  if (fichas) {
    p.FichasPorJugador = inicial_.FichasPorJugador;
    Enlace.AsignaValorSpin(112, inicial_.FichasPorJugador);
  } else {
    p.RemanentesMonton = inicial_.RemanentesMonton;
  }
  IniciaLimitesSpin(c_);
}

void Normas::AplazaPrimeraMano() {
  // In a network game every computer plays, ends and scores a hand under the rules of
  // its deal: a rule chosen once a hand is dealt holds from the next deal (the
  // first-hand rule and the scoring system from the next game), and is sent then.
  if (std::exchange(retiene_, false)) CierraReglasRetenidas(c_);
}

void Normas::MueveSalidaInicial() {
  const auto& p = c_.partida;
  auto& m = c_.mesa;
  const bool antesDeSalir = p.PartidaEnJuego && m.ManoEnJuego && p.NumMano == 1 && m.NumJugada == 1;
  const bool conFicha = p.PrimeraMano == 1 || p.PrimeraMano == 3;
  // A leader chosen by hand ("Elegir en cada juego") need not hold the tile: once the
  // leader is no longer chosen, its holder leads, as after a changed first-hand rule.
  const bool yaNoElegida = inicial_.TurnoSalida == 2 && p.TurnoSalida != 2;
  if ((p.PrimeraMano == inicial_.PrimeraMano && !yaNoElegida) || !antesDeSalir || !conFicha) return;
  const std::int16_t poseedor = BuscaPoseedorFicha(c_, m.PintaSalida1, m.PintaSalida2);
  if (!EsPuesto(poseedor) || poseedor == m.JugadorTurno) return;
  m.JugadorTurno = poseedor;
  m.JugadorSalida = poseedor;
  c_.ventana->DibujaBotonContinuar(1);
  const bool tutor = p.ControlJugador[std::size_t(poseedor)] == 1 && c_.ajustes.MostrarBotonTutor &&
                     c_.eleccion.NumOpciones > 1 && !c_.flujo.JuegoEnRed;
  c_.ventana->MuestraControl(Control::Pic_BotoneraTutor, tutor);
  if (!tutor) c_.ventana->MuestraControl(Control::Tex_TextoInfo, false);
}

void Normas::PulsaTutorial() {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  TocaSonido(k_, 0, 6);
  if (f.JuegoEnRed || f.MesaEnPreparacion) {
    Mensaje("Juego en red",
            "No puede modificar este conmutador. Durante las partidas en red no se puede utilizar la modalidad "
            "Tutorial.",
            3, 1, 2153);
    return;
  }
  if (p.ModalidadTutorial) {
    DejaTutorial();
    if (cerrando_) return;  // the earlier game is back: the window is gone
  } else if (p.ModoJuego == 2) {
    Mensaje("Selección no compatible",
            "La  modalidad Tutorial  sólo se puede activar cuando el  selector  'Modo  de  juego'  tenga "
            "seleccionada la opción  'Parejas'.  Elija ese modo de juego para poder activar la modalidad Tutorial.",
            5, 1, 2153);
    return;
  } else {
    EntraTutorial();
  }
  if (f.SalirPrograma) return;
  Pic_Buleano71->FijaValor(p.ModalidadTutorial);
  DibujaNormas();
}

void Normas::DejaTutorial() {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  p.ModalidadTutorial = false;
  f.RespuestaMensaje = true;
  if (!Mensaje("Restaurar situación anterior",
               "Ha desactivado la modalidad  Tutorial.  Para restaurar la situación  que  había antes  de entrar  "
               "en  esta  modalidad,  pulse el botón Aceptar.  Pulse el botón Cancelar para salir del modo tutorial "
               "y continuar la partida con los parámetros actuales.",
               6, 2, 2153))
    return;
  if (!f.RespuestaMensaje) {
    DescartaAjustesTutorial(c_);
    return;
  }
  RestauraAjustesTutorial(c_);
  if (mesa_) mesa_->Analisis->ActualizaCasillas();
  CargaPartida(c_, p.CodigoPartidaPrevia);
  // The earlier game resumes once this window has closed (the panel press that opened
  // it does that); a modal window over the table would keep its turns from being played.
  // Nothing else this opening asked for is carried out.
  f.NuevaPartidaPendiente = false;
  if (p.CodigoPartida == CodigoSinPartida)
    AnulaPartidaEnCurso(c_);
  else
    f.ReanudarPartidaPendiente = true;
  Cierra();
}

void Normas::EntraTutorial() {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  f.RespuestaMensaje = true;
  if (!Mensaje("Modalidad tutorial",
               "Si activa  el  modo tutorial  se  modificarán temporalmente algunos de los parámetros de la "
               "aplicación (configuración  de  los jugadores, ventana de Análisis,...).  Así mismo, se dará por  "
               "finalizada  la  partida  actual  y  dará comienzo una nueva con todos  los  parámetros adaptados a "
               "la nueva modalidad.  Si  pulsa el botón Aceptar se cambiarán  los  parámetros y comenzará la nueva "
               "partida. Si pulsa el botón Cancelar  no  se  modificarán estos valores y podrá continuar la "
               "partida en juego.",
               11, 2, 2153))
    return;
  if (!f.RespuestaMensaje) return;
  // The game on the table is set aside in its file: without it there is nothing to come back to.
  if (!GrabaPartida(c_, p.CodigoPartida)) return;
  if (!GuardaAjustesTutorial(c_)) {
    Mensaje("Modalidad tutorial",
            "No se han podido guardar los parámetros actuales de la aplicación, por lo que no se activará la "
            "modalidad Tutorial.",
            3, 1, 2153);
    return;
  }
  p.CodigoPartidaPrevia = p.CodigoPartida;
  p.ModalidadTutorial = true;
  for (std::size_t j = 1; j <= 4; ++j) {
    p.EstadoJugador[j] = 1;
    p.FichasVisibles[j] = 2;
    p.ControlJugador[j] = 2;
    p.CaracterJugador[j] = 2;
    p.NivelJugador[j] = 100;
  }
  p.ModoJuego = 1;
  p.PausaEntreJugadas = true;
  p.PararSiPasa = false;
  PonAjustes(c_, ValoresDeTutorial);
  c_.eleccion.Tex_Ana.clear();
  p.SistemaReparto = 2;
  p.FichasPorJugador = 7;
  p.RemanentesMonton = 0;
  // Four seats now play: the new game deals for four, and the spins hold to it.
  CalculaValoresDerivados(c_);
  IniciaLimitesSpin(c_);
  if (mesa_) {
    mesa_->Analisis->ActualizaCasillas();
    mesa_->Analisis->ActualizaTexto();
  }
  f.NuevaPartidaPendiente = true;
}

void Normas::PulsaFederacion() {
  auto& f = c_.flujo;
  auto& p = c_.partida;
  bool esencial = p.SentidoJuego == 1 || p.FichasPorJugador != 7 || p.RemanentesMonton != 0;
  for (std::size_t j = 1; j <= 4; ++j) esencial = esencial || p.EstadoJugador[j] == 2;
  // Units in place of tens once a hand has scored would count the game's totals again in
  // mid-game (selector 38 refuses it then): they come only with a new game.
  esencial = esencial || (p.SistemaAnotacion != 2 && SistemaAnotacionFijado(c_) && !f.MesaEnPreparacion);
  if (f.JuegoEnRed) {
    if (EsClienteRed()) {
      AvisaSoloAdministrador(c_);
      return;
    }
    if (esencial) {
      Mensaje("Juego en Red",
              "Durante el desarrollo de una  partida en red no puede modificar  alguno de los parámetros "
              "requeridos en esta opción.",
              3, 1, 2167);
      return;
    }
  }
  f.RespuestaMensaje = true;
  if (esencial &&
      !Mensaje("Modificación de parámetros",
               "Para adaptar  la  normativa  del  juego a las normas de la  FID  se van a modificar algunos "
               "parámetros esenciales  para el desarrollo del juego, por  lo  que se dará por finalizada la "
               "partida actual y  comenzará una nueva con los parámetros modificados.",
               6, 2, 2167))
    return;
  update();
  if (!f.RespuestaMensaje) return;
  PonCursor(k_, this, kPunteroReloj);
  // Each deactivated seat through the personalisation window's state selector, with its
  // own rules. Every opening in the program is over the table.
  if (mesa_) VentanaPersonal::ActivaPuestosDesactivados(c_, k_, *mesa_);
  if (f.SalirPrograma) return;
  p.NumJugadores = 4;
  p.SentidoJuego = 2;
  p.PasoSentido = -1;
  // The spins must not offer more tiles than four players can take.
  IniciaLimitesSpin(c_);
  if (p.ModoJuego != 1) PulsaSelectorNormas(40, 5, 15);
  if (f.SalirPrograma) return;
  p.SistemaReparto = 3;
  p.JugadorConNDobles = 1;
  p.PrimeraMano = 2;
  p.TurnoSalida = 1;
  p.SistemaAnotacion = 2;
  p.PuntosQueSeSuman = 1;
  p.ParejaQueSeAnota = 1;
  p.GanadorSiEmpate = 1;
  p.SalidaSiEmpate = 2;
  p.TantosPartida = 200;
  p.TantosMasSalida = false;
  p.FichasPorJugador = 7;
  p.RemanentesMonton = 0;
  DibujaNormas();
  if (esencial) f.NuevaPartidaPendiente = true;
  PonCursor(k_, this, 0);
}

}  // namespace tarvelo
