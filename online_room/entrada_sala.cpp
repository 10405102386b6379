// The life of the room window: the opening, run before the window is shown
// (any failed check closes it unshown and the press of button 7 goes on);
// entering, once the access panel has let the user in (the game on the table
// saved, the rules kept for the way out, the first reads, the refresh timer,
// the offer to resume an unfinished network game, asked once the log-in's
// operation is over); and leaving through the exit button (the user's table
// or seat given up, unless the tables read at the answer show it to be
// handed over; the rules restored). A tick may hand my table over under any
// of their questions, which then close as "Cancelar" and act on nothing.
#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "startup/version_web.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace tarvelo {

namespace {

const std::string kSalto = "\r\n";

// At least one second; the product in 32 bits.
int IntervaloRefresco(std::int16_t SegRefresco) { return std::max(1000, std::int32_t(SegRefresco) * 1000); }

}  // namespace

// ---------------------------------------------------------------------------
// Opening.

bool Conectar::Abre() {
  // One operation: a server that lets one of its transfers run out its time
  // is not waited for again by the others.
  OperacionSala op(s_);
  auto cierra = [this] {
    Cierra();
    return false;
  };
  auto& a = c_.ajustes;
  s_.LeeConexionPropia();
  // 1. The Internet state.
  if (!HayConexionInternet()) {
    c_.kit->MuestraMensaje("Estado de la conexión",
                           "Su ordenador no dispone  en  este  momento de conexión a Internet y, por lo tanto, no "
                           "podrá entrar en la Sala de mesas. Inténtelo en otro momento.",
                           4, 1);
    return cierra();
  }
  // 2. This version may still enter.
  ConsultaUltimaVersion(c_, EsperaVersion, s_.ServidorProducto(), &s_.VigiaSala());
  if (Terminando()) return cierra();
  if (a.EstadoActualizacion == 3 && a.UltimaRevision > RevisionPrograma) {
    c_.kit->MuestraMensaje("Versión desactualizada de Tarvelo",
                           "La versión que está utilizando actualmente es la  3.6.0." +
                               FormateaNumero(RevisionPrograma, "0000") + ". Tiene que instalar la versión 3.6.0." +
                               FormateaNumero(a.UltimaRevision, "0000") + "  para  poder  entrar en la Sala de mesas." +
                               kSalto + kSalto + ConsejoDescarga(s_.ServidorProducto()),
                           11, 1, 2138);
    return cierra();
  }
  // 3. The notices; a closed room closes without a word of its own.
  s_.LeeErAvisos();
  if (s_.SalaCerrada || Terminando()) return cierra();
  // 4. The transfer log, when tracing.
  s_.AbreTraza();
  // 5. The session.
  if (!AbreSesion()) {
    c_.kit->MuestraMensaje("Error de acceso a Internet",
                           "No  se  ha  podido  acceder  a  Internet para conectarse al servidor de datos. "
                           "Inténtelo de nuevo en unos minutos.",
                           3, 1);
    return cierra();
  }
  // 6, 7. The parameters and the FTP connection. Without the parameters
  // there is no room to connect to: their one box says so.
  if (!s_.LeeErFtpGen() || Terminando()) return cierra();
  if (!s_.FTPConectarFTP()) {
    c_.kit->MuestraMensaje("Error de conexión",
                           "Se  ha  producido  un  error  que  le  impide conectarse al servidor de datos. Inténtelo "
                           "de nuevo en unos minutos.",
                           3, 1);
    return cierra();
  }
  // 8-10. Empty tables, the record lengths, nobody in yet.
  s_.VaciaTablas();
  s_.LonReg = {0, 213, 13, 110, 20, 0, 11, 11, 12};
  c_.flujo.JuegoEnRed = false;
  c_.flujo.ConfiguracionRetenida.clear();
  s_.AmigosModificados = false;
  modoAlta_ = false;
  c_.flujo.MesaEnPreparacion = false;
  s_.ModoAcceso = 0;
  // 11. The server's clock.
  s_.BuscaFecHorServidor();
  if (s_.DesfaseHorario == 999999999 || Terminando()) return cierra();
  // 12. The access panel.
  PunteroPantalla(0);
  IdentificarUsuario();
  return true;
}

// ---------------------------------------------------------------------------
// Entering.

void Conectar::EntrarEnSala() {
  OperacionSala op(s_);
  auto& p = c_.partida;
  PonTamano(798, 598);
  {
    Superficie& t = *Pic_WTapar;
    t.setGeometry(0, 0, width(), height());
    t.Borra();
    DibujaBordeSaliente(t);
    t.ColorTexto = Qt::black;
    t.TextoTransparente = true;
    for (const auto& [texto, dy] :
         {std::pair{QStringLiteral("Se esta obteniendo la información desde el servidor"), -40},
          std::pair{QStringLiteral("Espere unos segundos"), 10}}) {
      t.Escribe(t.width() / 2 - RedondeaEntero(t.AnchoTexto(texto)) / 2, t.height() / 2 + dy, texto);
    }
    t.show();
    t.raise();
    t.Refresca();
    repaint();
  }
  Pic_UsuPal->hide();

  // The game on the table kept, to come back to after the network game; after
  // button 7 switched Tutorial mode off, the slot keeps the user's own game.
  GrabaPartida(c_, p.CodigoPartida);
  if (!c_.flujo.SalaTrasTutorial) p.CodigoPartidaPrevia = p.CodigoPartida;
  s_.ArchivarNormas();
  s_.NormasPrevias = s_.NormasMesa;

  PosicionaObjetosConectar();

  s_.IPPublica = s_.MiIPPublica();
  if (sala::Recorta(s_.IPPublica).empty()) {
    c_.kit->MuestraMensaje("Error en la conexión",
                           "Se ha producido un error que no  permite la conexión de su ordenador con el servidor de "
                           "datos. Podría ser una interrupción temporal del servicio,  aunque  debe tener en cuenta "
                           "que si su ordenador está  situado detrás de un proxy, puede estar restringido su acceso  "
                           "a Internet.",
                           7, 1, 3500);
    return Cierra();
  }
  s_.IPLocal = DireccionLocalIP().substr(0, 15);

  s_.SelloLeido = {};
  s_.MesaSeleccionada = 0;
  s_.PrimeraMesaPagina = 1;
  s_.PrimerUsuarioPagina = 1;
  if (s_.ModoAcceso == 1) {
    s_.FTPLeeFic(FicAmg);
    s_.FTPLeeFic(FicUsr);
  }
  if (Terminando()) return Cierra();
  TickConectar();
  // The first tick may already have handed my table over and closed the window.
  if (cerrada_) return;
  ListaEstado();
  s_.CambiaConexion(1);
  Tim_Conectar->setInterval(IntervaloRefresco(s_.ConfigSala.SegRefresco));
  Tim_Conectar->start();
  Pic_WTapar->hide();
  // Asked by the press once its operation is over (see AccionPulsador).
  ofreceReanudar_ = s_.ModoAcceso == 1 && !Terminando();
  PunteroPantalla(0);
}

// ---------------------------------------------------------------------------
// The offer to resume an unfinished network game (account users).

void Conectar::OfreceReanudar() {
  const std::string recuperacion(CodigoRecuperacion);
  const auto ruta = RutaArchivoPartida(c_, recuperacion);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return;
  std::string registro;
  if (!LeeRegistroArchivo(c_, recuperacion, 1, registro)) return;
  const RegistroFijo r = RegistroFijo::DesdeBytes(registro);
  // A damaged record (no game code, no seat) offers nothing.
  const std::string codigo = r.LeeBytes(1, 12);
  const auto puesto = r.LeeNumero(256, 1);
  if (!EsCodigoFecha(codigo) || !puesto || *puesto < 1 || *puesto > 4) return;
  const std::string fecha = codigo.substr(6, 2) + "/" + codigo.substr(4, 2) + "/" + codigo.substr(0, 4);
  const std::string hora = codigo.substr(8, 2) + ":" + codigo.substr(10, 2);
  // The file of another room user.
  if (r.LeeTexto(106, 9) != sala::Campo(c_.ajustes.UsuarioSala, 9)) return;
  if (*puesto == 4) {
    c_.flujo.RespuestaMensaje = true;
    c_.kit->MuestraMensaje("Partida inacabada",
                           "Si lo desea,  puede  reanudar una partida en red que no ha finalizado (" + fecha + " " +
                               hora + ")." + kSalto +
                               "Pulse el botón  Aceptar  para abrir una mesa con los datos  y  jugadores  de esa "
                               "partida. Pulse  el  botón  Cancelar  para  ignorar la partida inacabada y entrar en la "
                               " sala en la forma habitual.",
                           7, 2, 3500);
    // Closed by a hand-over of my table: asked nothing more, acted on nothing.
    if (Terminando() || cerrada_) return;
    if (c_.flujo.RespuestaMensaje) {
      OperacionSala op(s_);
      return CreaMesaAplazada(registro, fecha, hora);
    }
    c_.flujo.RespuestaMensaje = true;
    c_.kit->MuestraMensaje("Partida inacabada rechazada",
                           "En el mensaje anterior no ha querido reanudar una partida inacabada (" + fecha + " " +
                               hora + ")." + kSalto +
                               "Pulse el botón  Aceptar para seguir guardando esa partida y poder reanudarla la "
                               "próxima vez que entre en la  Sala de mesas.  Si  pulsa el botón  Cancelar  se  "
                               "borrarán definitivamente los datos de la  partida inacabada  y  ya  no podrá "
                               "continuar jugándola en otro momento.",
                           8, 2, 3500);
    // Its "Cancelar" deletes the game: never one given by a hand-over's closing.
    if (Terminando() || cerrada_) return;
    if (!c_.flujo.RespuestaMensaje) std::filesystem::remove(ruta, ec);
    return;
  }
  s_.MesaQueOcupa(c_.ajustes.UsuarioSala);
  const int t = s_.MesaAplazada;
  if (t > 0 && std::size_t(t) < s_.TabMss.size())
    c_.kit->MuestraMensaje("Partida inacabada",
                           "Hay un puesto reservado para Usted en la mesa de  " +
                               sala::Campo(s_.TabMss[std::size_t(t)].UsuarioPuesto[4], 9) +
                               "   para  continuar  una  partida aplazada.",
                           3, 1, 3500);
}

void Conectar::CreaMesaAplazada(const std::string& registro, const std::string& fecha, const std::string& hora) {
  // Only on top of the tables as the server holds them now.
  if (!s_.CompruebaAntesDeModificar(FicMss)) return;
  const RegistroFijo r = RegistroFijo::DesdeBytes(registro);
  RegMesa m;
  const std::string blancos(9, ' ');
  for (int i = 1; i <= 3; ++i) {
    const int b = 31 * (i - 1);
    const std::string nombre = r.LeeTextoRecortado(b + 13, 9);
    const int nivel = std::clamp(r.LeeNumeroInicial(b + 22, 3), 0, 100);
    const int estado = r.LeeNumeroInicial(b + 25, 1);
    const int control = r.LeeNumeroInicial(b + 27, 1);
    m.UsuarioPuesto[std::size_t(i)] = blancos;
    m.NivelPuesto[std::size_t(i)] = std::int16_t(control == 2 ? nivel : 0);
    m.ClasePuesto[std::size_t(i)] = std::int16_t(estado == 2 ? 4 : control == 2 ? 3 : 2);
    m.ReservadoPuesto[std::size_t(i)] = m.ClasePuesto[std::size_t(i)] == 2 ? sala::Campo(nombre, 9) : blancos;
    m.NivelMinimo[std::size_t(i)] = 0;
  }
  m.Observaciones = fecha + " " + hora;
  m.Normas = std::string(21, ' ');
  m.Reanudar = 1;
  PublicaMesaPropia(m);
}

// ---------------------------------------------------------------------------
// Leaving through the exit button.

void Conectar::PulsaSalir() {
  // Its own wait lets events run: a press of it meanwhile is no second exit.
  if (saliendo_ || confirmando_) return;
  saliendo_ = true;
  TocaSonido(k_, 0, 9);
  PunteroPantalla(11);
  ConfirmaNivel();
  if (Terminando()) return Cierra();
  if (cerrada_) return;
  // Only an account user can sit anywhere: a guest's remembered name is not his.
  const bool cuenta = s_.ModoAcceso == 1;
  const int t = cuenta ? s_.MesaQueOcupa(c_.ajustes.UsuarioSala) : 0;
  // The question is asked outside any room operation: the ticks go on while
  // it waits, and one may hand my table over and close the window under it.
  if (t != 0 && std::size_t(t) < s_.TabMss.size()) {
    const bool administra = s_.PuestoOcupado == 4;
    c_.flujo.RespuestaMensaje = true;
    if (administra)
      c_.kit->MuestraMensaje("Salir de la sala",
                             "Usted es actualmente el administrador de una mesa. Pulse el botón  Aceptar  para salir "
                             "de la sala y anular la mesa que administra.  Si pulsa el botón  Cancelar  permanecerá  "
                             "en la sala como administrador de esa mesa.",
                             5, 2, 2193);
    else
      c_.kit->MuestraMensaje(
          "Salir de la sala",
          "Esta sentado en la mesa de  " + sala::UnaLinea(sala::Campo(s_.TabMss[std::size_t(t)].UsuarioPuesto[4], 9)) +
              "  a  la espera de que se complete. Si pulsa el botón Aceptar  se  le  dará  de baja "
              "de esa mesa y saldrá de la sala.  Pulse el botón  Cancelar para permanecer en la sala.",
          5, 2, 2193);
    repaint();
    if (Terminando()) return Cierra();
    if (cerrada_) return;
    if (!c_.flujo.RespuestaMensaje) {
      saliendo_ = false;
      return PunteroPantalla(0);
    }
    PunteroPantalla(11);
  }
  // Leaving: nothing typed from now on could be sent before the room closes.
  PermiteEscritura(false);
  OperacionSala op(s_);
  // Boxes from here on hold no hand-over: nothing of mine is to be handed
  // over once the answer's read has not withdrawn the exit.
  struct Deja {
    bool& b;
    ~Deja() { b = false; }
  } deja{dejandoSala_};
  if (cuenta) {
    // The answer acts on the tables as they are now, not as they were at the
    // press (judged on the tables last read when this read failed).
    const bool leida = s_.CompruebaAntesDeModificar(FicMss);
    if (Terminando()) return Cierra();
    if (cerrada_) return;
    // My table to be handed over (the tick's own decision) may be held
    // already by its other computers: I stay at it, nothing of it is given
    // up, and the tick hands it over once this press is over.
    if (DestinoDeMiMesa() == DestinoMesa::PorEntregar) {
      saliendo_ = false;
      PermiteEscritura(true);
      tickAplazado_ = true;
      AvisaEnEstado(AvisoMesaCompleta, "");
      RedibujaTrasAccion();
      if (Terminando()) return Cierra();
      return PunteroPantalla(0);
    }
    // Out of the room I hold no table and no seat, whatever the tables read
    // now show: that replaces every change of my table or seat still waiting.
    dejandoSala_ = true;
    const std::string yo = UsuarioPropio();
    if (!s_.MesasQueAdministra(yo).empty())
      s_.QuitaMesaPropia(leida);
    else
      s_.AnotaSinMesa(0);
    if (!s_.PuestosDe(yo).empty())
      LevantaDeTodo(leida);
    else
      AnotaPuesto(std::nullopt, 0);
  }
  Tim_Conectar->stop();
  s_.CambiaConexion(0);
  // No tick follows: my changes still waiting (leaving among them) are
  // confirmed by a read a while after the last write.
  ConfirmaTrasEspera({FicMss, FicUsr, FicCha});
  if (s_.AmigosModificados) s_.FTPEscFic(FicAmg);
  c_.flujo.MesaEnPreparacion = false;
  s_.CierraSesion();
  s_.RestauraNormasPrevias();
  s_.CierraTraza();
  Cierra();
}

}  // namespace tarvelo
