// The online room's state and its server work: the room files read over
// HTTP(S) and written over FTP(S), the room parameters and notices, the server
// time and public address, the lookups over the tables and the rules string.
// The state is one object, Sala, that the program keeps for the whole run: the
// room window draws from it while open, and the network game removes its table
// and closes the session through it after the window has closed. What the room
// draws or sends elsewhere goes through ServicioSala.
#pragma once

#include "transferencia/transferencia.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

struct Contexto;
struct FechaHora;
class EntradaRetenida;

// Room file numbers (NroFic).
inline constexpr std::int16_t FicMss = 1;     // ERMss, the tables
inline constexpr std::int16_t FicUsr = 2;     // ERUsr, the users
inline constexpr std::int16_t FicCha = 3;     // ERCha, the chat
inline constexpr std::int16_t FicCnt = 4;     // ERCnt, the accounts
inline constexpr std::int16_t FicAmg = 6;     // my friend marks
inline constexpr std::int16_t FicAmgAdm = 7;  // those of the administrator of the table shown
inline constexpr std::int16_t FicLog = 8;     // ERLog, the change stamps of files 1 to 3

// The small file of our own in the data folder that points the room at other
// servers or asks for TLS. Without it the transfers are plain HTTP and FTP on 21.
inline constexpr const char* ArchivoConexionSala = "ConexionSala.ini";
// The transfer log in the data folder.
inline constexpr const char* ArchivoTrazaSala = "FtpLog.txt";

// Texts of the room records are UTF-8 holding exactly their field's width of
// single-byte characters (blank padded); the scrambled account fields are the
// single-byte bytes themselves. Per-seat arrays are indexed 1..4.
struct RegMesa {
  std::array<std::string, 5> UsuarioPuesto;
  std::array<std::int16_t, 5> NivelPuesto{};
  std::array<std::int16_t, 5> ClasePuesto{};  // 0 administrator, 1 Libre, 2 Amigo, 3 Robot, 4 vacío
  std::array<std::string, 5> ReservadoPuesto;
  std::array<std::int16_t, 5> NivelMinimo{};
  std::string Observaciones;
  std::string Normas;
  std::int16_t EstadoMesa = 0;  // 0 open, 1 complete
  std::int16_t Reanudar = 0;
  std::string SelloMesa;        // "DDMMYYHHMM"
  std::string IPPublicaAdmin;
  std::string IPLocalAdmin;
};

struct RegUsuarioSala {
  std::string NombreUsuario;
  std::int16_t NivelUsuario = 0;  // 1 Básico, 2 Medio, 3 Avanzado
  std::int16_t Conectado = 0;
};

struct RegLineaChat {
  std::string SelloChat;  // "DDMMYYHHMM"
  std::string AutorChat;
  std::string TextoChat;
};

struct RegCredencial {
  std::string UsuarioCifrado;  // single-byte bytes, as scrambled
  std::string ClaveCifrada;
  std::int16_t EstadoCuenta = 0;  // 0 active, 9 suspended
};

struct RegMarcaAmigo {
  std::string UsuarioMarcado;
  std::int16_t MarcaAmigo = 2;  // 1 friend, 3 excluded (2, normal, is never written)
};

// The room parameters of ERFtpGen.ini; the connection fields plain,
// single-byte, in memory only.
struct RegConfigSala {
  std::int16_t SegRefresco = 0;
  std::int16_t MinMesaInactiva = 0;
  std::int16_t MinMesaCompleta = 0;
  std::int16_t MinChat = 0;
  std::string FtpServidor;
  std::string FtpUsuario;
  std::string FtpPalabra;
  std::string WebServidor;  // host[:port]
};

// What ConexionSala.ini may ask for.
struct ConexionPropia {
  std::string ServidorWeb;  // another product web host, "http[s]://host[:port]"; "" the build's
  bool WebSegura = false;   // the room's web host over HTTPS
  bool FtpSegura = false;   // explicit TLS on the FTP connection
  int PuertoFtp = 21;
  std::string CertificadoCA;  // authorities to trust ("" the system's)
};

enum class IconoConex { Normal, Verde, Rojo };

// Where a chat line of mine that the chat lost goes: back into the chat box,
// kept until the box is empty again (he has typed since), or kept for his
// next entry (the window is closing).
enum class DestinoLineaPerdida { Caja, EsperaCaja, ProximaEntrada };

// How the last read of a room file ended.
enum class EstadoLectura {
  Correcta,
  // The whole file came (status 200) but its records fail their check (what
  // follows the last whole record is more than two bytes, a column no field
  // uses is not blank), or it is longer than a room file may
  // be: the next write puts it right. Empty or failing the check, two reads
  // agreed on it.
  Defectuosa,
  // The server has no such file (two reads agreed): the next write creates it.
  Ausente,
  // The transfer failed (an error status, a time-out, a cut connection, an
  // error page, a body with no announced end that is not a whole file, two
  // reads that disagree): what the server holds is unknown, and nothing is
  // written over it (none of my marks changes until a read of them works).
  Fallida,
};

// The 20 x 20 connection icons in the table window's icon sheet Pic_BmpVario,
// drawn at (498, 12) of the status panel.
struct OrigenIcono {
  int x;
  int y;
};
inline constexpr int LadoIconoConex = 20;
inline constexpr OrigenIcono OrigenIconoConex(IconoConex i) {
  return i == IconoConex::Verde ? OrigenIcono{368, 60} : i == IconoConex::Rojo ? OrigenIcono{347, 81} : OrigenIcono{347, 60};
}

// A part of a change told together with others (a chat line): its words, and
// its place in the order its user made them.
struct ParteCambio {
  std::string Texto;
  unsigned Orden = 0;
};

// What the room window draws for the transfers (room parts 2 and 3).
// A change of mine to a room file (1 to 4) that no read of it has shown yet:
// a write is whole, so another program's write of the same moment, made from
// a read taken before mine, may have replaced it.
struct CambioPropio {
  std::int16_t NroFic = 0;
  // A later change of the same kind and file replaces one still waiting.
  std::string Clase;
  // Whether the table as just read holds the change.
  std::function<bool()> Presente;
  // Applies it again to the table as just read, checked as its press checked
  // it: false when it may no longer be made (its own report then shown).
  std::function<bool()> Reaplica;
  // Tells its user that it did not hold after its last write.
  std::function<void()> Informa;
  // In place of Informa, for changes told together (the lines of the chat):
  // those lost at the same read are told in one notice, the first one's
  // InformaJuntos given the Partes of them all.
  std::vector<ParteCambio> Partes;
  std::function<void(const std::vector<ParteCambio>& partes)> InformaJuntos;
  // No read will look for it any more (its window closes, or the last wait of
  // a confirmation has passed with it still unseen): what is kept of it.
  std::function<void()> Guarda;
  int Escrituras = 1;
  // Its write failed and that failure has had its box: it is not written
  // again, and a read that does not show it tells nothing more.
  bool EscrituraFallida = false;
  // Tick reads that showed it since its last write: a tick just after my write
  // can come before the write of another program that read the file before
  // mine, so only a second tick's read is past it.
  int Vistas = 0;
};

// Where a user stands at the tables (see MesaQueOcupa).
struct Ocupacion {
  int Mesa = 0;       // the last table where he holds a seat, 0 none
  int Puesto = 0;     // his seat there, 1 to 4
  int Reservada = 0;  // a table with a seat reserved for him by name
  int Reservas = 0;   // how many such seats, over all tables
  int Aplazada = 0;   // a table with the resume flag and a seat reserved for him
};

class ServicioSala {
 public:
  virtual ~ServicioSala() = default;
  // Copies the icon to (498, 12) of the status panel and repaints it at once.
  virtual void DibujaIconoConex(IconoConex icono) = 0;
  // Rebuilds and redraws the users list after a read of the users file.
  virtual void RellenaTabUsrSel() = 0;
  // The last room operation under way has just ended; `sinRespuesta`: a
  // server ran out its time limit during it.
  virtual void OperacionesAcabadas(bool sinRespuesta) { (void)sinRespuesta; }
  // A one-button box the room is about to show; true when the window has
  // said it otherwise (then no box is shown).
  virtual bool InformaSinCaja(const std::string& titulo, const std::string& texto) {
    (void)titulo;
    (void)texto;
    return false;
  }
  // A chat line of mine that the chat file lost after its last write (`orden`:
  // its place in the order I typed my lines): put back into the chat box
  // (Caja), or where the room keeps it for.
  virtual DestinoLineaPerdida LineaChatPerdida(const std::string& texto, unsigned orden) {
    (void)texto;
    (void)orden;
    return DestinoLineaPerdida::ProximaEntrada;
  }
  // A line `autor` sends from the chat box as it stands: its place in the
  // order he typed his lines when the room put it there (a kept line, or one
  // back after a lost send), 0 when he typed it.
  virtual unsigned OrdenEnLaCaja(const std::string& autor, const std::string& texto) {
    (void)autor;
    (void)texto;
    return 0;
  }
  // A kept line (its number) whose words a notice has just shown.
  virtual void LineaChatAvisada(unsigned numero) { (void)numero; }
};

class Sala;

// Marks a room operation under way for its whole life (its boxes included).
// Marks nest; the room's refresh tick waits while any is alive.
class OperacionSala {
 public:
  explicit OperacionSala(Sala& s);
  ~OperacionSala();
  OperacionSala(const OperacionSala&) = delete;
  OperacionSala& operator=(const OperacionSala&) = delete;

 private:
  Sala& s_;
};

class Sala {
 public:
  explicit Sala(Contexto& c);
  ~Sala();
  Sala(const Sala&) = delete;
  Sala& operator=(const Sala&) = delete;

  Contexto& c;

  // --- Seams -------------------------------------------------------------
  // The open room window; null while it is closed (nothing is drawn then).
  ServicioSala* Ventana = nullptr;
  // Sends chat lines, all in one write (reads the chat file, appends, writes
  // it); false when nothing was sent. Used by the tables file's writer for
  // "Sistema01" lines; it draws nothing, so it stays set after the window has
  // closed. EnviaLineasChat by default.
  std::function<bool(const std::string& NomUsu, const std::vector<std::string>& Textos)> EnviarMensajeChat;

  // --- State that outlives the room window --------------------------------
  RegConfigSala ConfigSala;
  ConexionPropia Conexion;
  LimitesTiempo Limites{8000, 20000};
  std::array<std::int16_t, 9> LonReg{0, 213, 13, 110, 20, 0, 11, 11, 12};

  std::vector<RegMesa> TabMss = std::vector<RegMesa>(1);
  // The tables as the last read of the tables file left them: what the
  // server holds as far as this program knows, while TabMss holds a change
  // of mine not yet written (or one whose write failed).
  const std::vector<RegMesa>& TablasLeidas() const { return tablasLeidas_; }
  std::vector<RegUsuarioSala> TabUsr = std::vector<RegUsuarioSala>(1);
  std::vector<RegLineaChat> TabCha = std::vector<RegLineaChat>(1);
  std::vector<RegCredencial> TabCnt = std::vector<RegCredencial>(1);
  std::vector<RegMarcaAmigo> TabAmg = std::vector<RegMarcaAmigo>(1);
  std::vector<RegMarcaAmigo> TabAmgAdm = std::vector<RegMarcaAmigo>(1);
  std::vector<std::string> TabLog = std::vector<std::string>(1);

  // Files 1..3: the ERLog stamp as of my last read; emptied by my own write,
  // which is no read (another may have written in the same second).
  std::array<std::string, 4> SelloLeido;
  int NumMesas = 0;
  int MesaSeleccionada = 0;
  std::string AdminMesaMostrada;
  bool MesaEliminada = false;  // the last composition of ERMss left out an expired table
  bool LecturaCorrecta = true;
  // How the last read of each room file ended, by file number.
  std::array<EstadoLectura, 9> Lectura{};
  // The refresh tick's reads are under way: a file whose reads keep failing
  // is reported once, until one of them works (a press always gets its box).
  bool LecturasDelReloj = false;

  std::int16_t ModoAcceso = 0;  // 0 nobody yet, 1 account, 2 guest
  std::int16_t NivelUsuarioSala = 0;
  bool SalaCerrada = false;
  std::string IPPublica;
  std::string IPLocal;  // this computer's local IPv4 address, at most 15 characters
  // Seconds the next failed log-in waits; 0 at program start, 2 more after each.
  std::int16_t EsperaTrasFallo = 0;
  // My friend marks changed since they were read (written when I leave).
  bool AmigosModificados = false;
  // First table of the tables list's page shown and of its last page, and the
  // first user of the users list's page (pages of the room window's lists).
  int PrimeraMesaPagina = 1;
  int PrimeraMesaUltimaPagina = 1;
  int PrimerUsuarioPagina = 1;
  long DesfaseHorario = 999999999;  // local minus server clock, seconds; 999999999 not measured
  bool SinIconoConex = false;

  // Left by MesaQueOcupa.
  int PuestoOcupado = 0;
  int MesaReservada = 0;
  int NumReservas = 0;
  int MesaAplazada = 0;

  std::string NormasMesa;
  std::string NormasPrevias;

  // A room operation is under way (see OperacionSala).
  bool OperacionEnCurso() const { return operaciones_ > 0; }
  // The tables file is being written: the tables in memory hold a change the
  // server may not take.
  bool EscribiendoMesas() const { return escribiendoMesas_ > 0; }

  // --- Waiting for the servers ----------------------------------------------
  // The watcher of every transfer of the room (and of the opening's version
  // check). While the room window is open the program's events run as a
  // transfer waits for its server: the windows repaint, timers and sockets
  // run, the pointer shows the wait, a tick that falls due waits for the
  // operation under way to end as it waits for any, and the person's keys
  // and presses are held (a press on the control whose action runs is
  // dropped) and handed over once no wait is open and the program is back in
  // its event loop, where the window system would put them then. Once the
  // program is ending no transfer starts and one under way is given up. A server that
  // let a transfer of the operation under way (a press, a tick, the opening)
  // run out its time is not waited for again in that operation by a transfer
  // whose limit is no longer, and the reads it no longer tries show no box of
  // their own; the next operation asks it again.
  VigiaTransferencia& VigiaSala() { return vigia_; }
  // Where the room's waits hold the input made during them.
  EntradaRetenida& TeclasRetenidas() { return *retenida_; }
  // The room files' web server has let a read of the operation under way run
  // out its time: no further read of it would wait for it.
  bool WebSalaSinRespuesta() const;
  // The pause between two attempts at a read: Pausa(250), with the events
  // running as during a transfer while the room window is open (the person's
  // input held as in the room's other waits).
  void PausaEntreIntentos();

  // --- Session -------------------------------------------------------------
  // Reads ConexionSala.ini from the data folder (the opening does it first).
  void LeeConexionPropia();
  // The product web host: ConexionSala.ini's or the build's ServidorWeb.
  std::string ServidorProducto() const;
  // Starts the transfer library; false when it cannot (no session).
  bool AbreSesion();
  // Closes the FTP connection and the session.
  void CierraSesion();
  bool SesionAbierta() const { return sesionAbierta_; }
  bool FTPConectarFTP();
  bool FtpConectado() const { return ftp_.Conectada(); }
  // Every room table back to its element 0 alone.
  void VaciaTablas();

  // --- Transfers and room files --------------------------------------------
  // One read of a room file into its table; the text read ("" when it failed,
  // "Amg" for a missing or damaged friends file).
  std::string FTPLeeFichero(std::int16_t NroFic);
  // Up to `intentos` reads, a further one only after a failed transfer;
  // LecturaCorrecta and the result tell whether one worked (my friends file
  // damaged did not), Lectura how it ended.
  bool FTPLeeFic(std::int16_t NroFic, int intentos = 3);
  // Reads file 1, 2 or 3 afresh for a change on top of it: true when the
  // change may be written, that is when the read worked or the server's file
  // is damaged or missing (the write then replaces or creates it from the
  // table as held).
  bool LeeParaCambiar(std::int16_t NroFic);
  // Appends lines (the server time, the sender cut to 9 and each text cut to
  // 90 characters) to the chat file read afresh, and writes it back once.
  // False, with nothing written, when the read failed (its box shown), or
  // when the write failed.
  bool EnviaLineasChat(const std::string& NomUsu, const std::vector<std::string>& Textos);
  // A chat line at least MinChat minutes old (left out when the chat is written).
  bool LineaChatCaducada(const RegLineaChat& linea) const;
  // How many lines of the chat table are this one.
  std::size_t CuentaLineasChat(const RegLineaChat& linea) const;
  // Composes the file from its table and uploads it; true when it was stored
  // (or, for my friends file emptied, deleted).
  bool FTPEscribeFichero(std::int16_t NroFic);
  // The write callers use: the file, then its stamp in ERLog.
  bool FTPEscFic(std::int16_t NroFic);
  // Reads file 1, 2 or 3 afresh before a change; false when that read failed
  // (LeeParaCambiar), and then the caller changes and writes nothing.
  bool CompruebaAntesDeModificar(std::int16_t NroFic);
  // Marks me in or out of the room in the users file (account users only).
  void CambiaConexion(std::int16_t NuevoEstado);

  // --- My changes until a read shows them ------------------------------------
  // Writes of one change, its first among them, before it is reported as lost.
  static constexpr int EscriturasPorCambio = 3;
  // Where no refresh tick follows a write (the access panel, leaving), the
  // read that confirms it comes this long after it: longer than another
  // program takes from its read to its write.
  int EsperaConfirmacionMs = 5000;
  // That wait: EsperaDejandoEventos, the tests' hook in its place.
  std::function<void(int ms)> EsperaConfirmacion;
  // Lets the program's events run for `ms` and up to a second more by chance
  // (programs whose writes collided would otherwise wait in step and collide
  // again at every round): the windows repaint, timers and sockets run, the
  // person's presses are dropped and his keys held until it ends, the pointer
  // shows the wait. It ends early when the program ends or the `sigue` of the
  // ConfirmaTrasEspera under way turns false. With the room window closed (the
  // network game removing its table) it holds the program instead, as the
  // room's transfers do then: events run there could open the room, or start
  // a game, inside that removal.
  void EsperaDejandoEventos(int ms);
  // A change just written, kept until a read shows it.
  void AnotaCambio(CambioPropio cambio);
  // After a read of file NroFic that worked, taken after any write that could
  // have raced with mine: each change of mine it shows is done; one it lacks
  // is applied again on top of it (the file written once for them all), or
  // told to its user after its last write, or refused by its own check.
  // How many ended without holding (told or refused).
  int ConfirmaCambios(std::int16_t NroFic, bool LecturaTrasEspera = false);
  // Where no tick follows: waits, reads these files and confirms, until none
  // of their changes waits any more (each step bounded); true when every one
  // held. `sigue` false stops the wait (the program is closing). Those it
  // could not confirm are dropped: no read follows.
  bool ConfirmaTrasEspera(const std::vector<std::int16_t>& ficheros, const std::function<bool()>& sigue);
  // A change of mine to file NroFic (of that kind, or any) waits.
  bool CambioEnEspera(std::int16_t NroFic, const std::string& Clase = {}) const;
  // A change of mine to the file that one tick's read has shown, not two yet.
  bool CambioVistoUnaVez(std::int16_t NroFic) const;
  // Drops my changes waiting (those of a kind, or all), no longer to be confirmed.
  void OlvidaCambios(const std::string& Clase = {});
  // After a read of ERLog that worked: a stamp I wrote that it shows set back
  // (another program wrote ERLog from a read taken before my write) is
  // written again, so that the others read that file at their next tick.
  void CompruebaSellosPropios();

  // Parsing and composing, without transfers. AnalizaContenido returns the
  // text left (empty when rejected, "Amg" for a rejected friends file).
  std::string AnalizaContenido(std::int16_t NroFic, std::string texto);
  std::string ComponeFichero(std::int16_t NroFic);

  // The name on the server of a room file; nothing when a friends file's user
  // name may not build a path (its file then counts as missing).
  std::optional<std::string> NombreFichero(std::int16_t NroFic) const;

  int BuscaUsuEnUsr(const std::string& NomUsuW) const;
  // The index in TabUsr of this user's record, added at the end (with this
  // level, 1 when it is none, and not connected) when the table lacks it: a
  // record lost from the file comes back with its user's own next write.
  int RegistroDeUsuario(const std::string& NomUsuW, std::int16_t nivel);
  int BuscaUsuEnCnt(const std::string& NomUsuW) const;  // a scrambled single-byte name
  std::int16_t BuscaEstadoEnAmg(const std::string& NomUsuW) const;
  std::int16_t BuscaEstadoEnAmgAdm(const std::string& NomUsuW) const;

  // --- Boxes, icon and log -------------------------------------------------
  // A one-button box of the room, unless the open window says it otherwise
  // (ServicioSala::InformaSinCaja).
  void Informa(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t tema = 0);
  // The connection error box; `respuesta` is the server's last reply line.
  void MensaErrConexion(const std::string& Donde, long CodEr, const std::string& respuesta = "");
  void ActualizaIconoConex(bool AccesoCorrecto);
  // Opens FtpLog.txt for appending (created readable by its owner only) when
  // ModoTraza is on; CierraTraza closes it.
  void AbreTraza();
  void CierraTraza();
  bool TrazaAbierta() const { return traza_ != nullptr; }
  // Something the room refused to act on, and why: kept (the latest ones) and
  // sent to the program's log.
  void AnotaIncidencia(const std::string& texto);
  // What the room did that only the program's log tells (not kept).
  void AnotaEnRegistro(const std::string& texto);
  const std::vector<std::string>& Incidencias() const { return incidencias_; }

  // --- Parameters, notices, time, address ----------------------------------
  // False, after its box, when the parameter file could not be read.
  bool LeeErFtpGen();
  void LeeErAvisos();
  void BuscaFecHorServidor();
  FechaHora FHServidor() const;
  std::string MiIPPublica();

  // --- Chat lines of mine the room window closed on ---------------------------
  // A line of mine that is not known to be on the chat when no read of the
  // window it was typed in will look for it any more: lost after its writes,
  // written with its check still to come, or left in the chat box. Kept for
  // the program's run, to go back into its author's chat box at his next
  // entry: never sent by the room itself, so never twice.
  struct LineaChatGuardada {
    std::string Autor;  // 9 characters
    std::string Texto;
    // Written, its check still to come: the line as written, and how many
    // alike the chat held with it. None: known not to be on the chat.
    std::optional<RegLineaChat> Escrita;
    std::size_t Esperadas = 0;
    unsigned Numero = 0;  // given by GuardaLineaChat
    // Its place in the order he typed his lines (OrdenLineaNuevo); 0: after
    // every one so far. A line keeps it however often it is kept again.
    unsigned Orden = 0;
  };
  // Keeps a line, whatever the limit, among the others in the order typed; its number.
  unsigned GuardaLineaChat(LineaChatGuardada linea);
  // A place in the order chat lines are typed, after every one given so far.
  unsigned OrdenLineaNuevo() { return ++lineasOrdenadas_; }
  // The oldest (in the order typed) of `autor`'s lines known not to be on the chat, beyond
  // LineasChatGuardadas, no longer kept: for the notice that names his kept
  // lines to name these too. A line is dropped only so, never unseen (as a
  // window closes, when nothing can say so, every line is kept).
  std::vector<LineaChatGuardada> OlvidaLineasDeMas(const std::string& autor);
  // After a read of the chat that worked: a written line it holds has reached
  // the chat and is no longer kept; one it lacks is known not to be there.
  void RevisaLineasGuardadas();
  // `autor`'s kept lines known not to be on the chat, in the order typed.
  std::vector<LineaChatGuardada> LineasGuardadasDe(const std::string& autor) const;
  // The first of them, no longer kept.
  std::optional<LineaChatGuardada> TomaLineaGuardada(const std::string& autor);
  // An author's kept lines known not to be on the chat, once told.
  static constexpr std::size_t LineasChatGuardadas = 16;

  // --- Tables gone to a network game -----------------------------------------
  // The tables this program handed over to a network game, and those its
  // network game removed as their administrator, each by its whole record as
  // the tables file holds it (a table has no field of its own to know it by;
  // a new table of the same administrator and minute differs in its seats or
  // state). For this program such a table is no table any more: no lookup
  // below finds anybody at it, so no tick hands it over again and nothing
  // shows it as mine, and its next write of the tables leaves it out, should
  // another program's write from an older read have put it back. Kept for
  // the program's run, the latest MesasRetiradasGuardadas.
  void RetiraMesa(const std::string& registro);
  bool MesaRetirada(const RegMesa& m) const;
  // Whether the tables as held now include such a table (the next write takes it out).
  bool HayMesaRetirada() const;
  // Whether NomUsuW administers table `m`: seat 4 his, and the table not
  // one gone to a network game.
  bool AdministraMesa(const RegMesa& m, const std::string& NomUsuW) const;
  // Table t, picked for me by the room (not by me): itself, unless it is
  // gone to a network game, which is nobody's; then the first table that is
  // not (0 none).
  int MesaSeleccionable(int t) const;
  static constexpr std::size_t MesasRetiradasGuardadas = 32;

  // --- Lookups ---------------------------------------------------------------
  // Tables gone to a network game (above) are left out of these.
  // Where NomUsuW stands at `tablas` (TabMss or TablasLeidas).
  Ocupacion OcupacionEn(const std::vector<RegMesa>& tablas, const std::string& NomUsuW) const;
  // The same at TabMss, left in PuestoOcupado, MesaReservada, NumReservas
  // and MesaAplazada; the table.
  int MesaQueOcupa(const std::string& NomUsuW);
  bool TieneOtroPuestoAsignado(int MesaW, int JugW) const;
  // Removes the tables I administer from ERMss (one, unless an older write
  // brought another back), and any table gone to a network game. Works with
  // or without the window. Whatever the read shows, my table is then to be
  // gone: that replaces any change of my table still waiting.
  void EliminarMesaDeLista();
  // Its part after the read: `Leida` whether CompruebaAntesDeModificar(FicMss) worked.
  void QuitaMesaPropia(bool Leida);
  // That my table is to be gone, kept until a read shows it (made again when
  // a read shows one of mine); `Escrituras` as CambioPropio's.
  void AnotaSinMesa(int Escrituras);
  // The tables NomUsuW administers (seat 4), in list order.
  std::vector<int> MesasQueAdministra(const std::string& NomUsuW) const;
  // Takes out of TabMss the tables NomUsuW administers, but for one that
  // `salvo` recognises; whether any went.
  bool QuitaMesasDe(const std::string& NomUsuW, const std::function<bool(const RegMesa&)>& salvo = {});
  // The seats 1 to 3 where NomUsuW sits: (table, seat), in list order.
  std::vector<std::pair<int, int>> PuestosDe(const std::string& NomUsuW) const;

  // --- A table told apart from another --------------------------------------
  // A table's record has no field of its own to know it by, and its stamp is
  // to the minute. A table's record as the tables file holds it.
  std::string RegistroMesa(const RegMesa& m) const;
  // Its administrator and set-up: the record with what changes in a table's
  // life blanked (who sits in seats 1 to 3 and their levels, the state, the
  // stamp).
  std::string PreparacionMesa(const RegMesa& m) const;
  // The minute of a stamp "DDMMYYHHMM"; nothing when it is no date.
  std::optional<long long> MinutoSello(const std::string& SelloMesa) const;
  // Whether `hallada` is the table `creada` became: its set-up, and stamped
  // no earlier than a minute before it (the programs' clocks may differ by
  // some seconds). An earlier table of the same set-up replaced within that
  // minute cannot be told from it.
  bool EsMesaCreada(const RegMesa& hallada, const RegMesa& creada) const;
  // Whether `hallada` is, exactly, the table `antes` that a press stamped
  // `sello` acted on: the whole record alike, and stamped at least two
  // minutes before the press, so that no table created since the press (its
  // stamp that minute or later, give or take a minute between clocks) can
  // be the same record.
  bool EsMesaDeLaPulsacion(const RegMesa& hallada, const RegMesa& antes, const std::string& sello) const;
  // Whether `hallada`, the table an administrator holds now, cannot be the
  // table `antes` that a press acted on as another program's write, made from
  // a read taken before the press, leaves it: neither `antes` itself nor
  // `antes` with one seat taken or left (that program's own press). Then its
  // administrator has replaced it: another set-up, or the same one anew (a
  // new stamp over the seats as they were, or more than one seat changed).
  bool MesaSustituida(const RegMesa& hallada, const RegMesa& antes) const;
  // The network game's call once every seat has connected (or as its
  // connection phase ends with no game): the table removed without drawing
  // the icon, the removal confirmed as leaving the room confirms it (a read a
  // confirming wait later, the table taken out again when another program's
  // write from an older read has put it back; at most EscriturasPorCambio + 1
  // rounds), then the session closed. With the window closed the waits hold
  // the program as its transfers do, and a removal that does not hold is
  // logged, never boxed: the network game's phase is under way.
  void EliminarMesaYCerrarSesion();
  // A person gets up from seat `puesto` of table `mesa` (in memory; the caller
  // writes the file): the seat is emptied, its level 0, and a complete table
  // open again, so that it is never handed over with a seat nobody takes.
  void DejaPuesto(int mesa, int puesto);

  // --- Rules string ----------------------------------------------------------
  void ArchivarNormas();
  // Puts the rules of NormasPrevias back (leaving the room).
  void RestauraNormasPrevias();

 private:
  friend class OperacionSala;
  std::string UrlSala(const std::string& nombre) const;
  RespuestaWeb LeeDelProducto(const std::string& ruta, std::size_t limite, bool recorta);
  bool Sube(const std::string& nombre, const std::string& texto);
  void AnotaTraza(const std::string& bytes);
  std::string SelloTraza() const;
  // A table's record is one of those gone to a network game.
  bool RegistroRetirado(const std::string& registro) const;

  // The stamp for files 1 to 3 of ERLog; true when it was written.
  bool AnunciaCambio(std::int16_t NroFic);

  class Vigia final : public VigiaTransferencia {
   public:
    explicit Vigia(Sala& s) : s_(s) {}
    bool Intenta(const std::string& servidor, const LimitesTiempo& limites) override;
    bool Sigue() override;
    void Acaba(const std::string& servidor, const LimitesTiempo& limites, long error) override;

   private:
    Sala& s_;
    std::chrono::steady_clock::time_point inicio_;
  };
  // The person's input kept out and the wait pointer shown, while it lives.
  struct EsperaSinEntrada;
  bool SinRespuesta(const std::string& servidor, int limiteMs) const;

  int operaciones_ = 0;
  // Writes of the tables file under way (see Informa).
  int escribiendoMesas_ = 0;
  bool sesionAbierta_ = false;
  Vigia vigia_{*this};
  std::unique_ptr<EntradaRetenida> retenida_;
  // The wait of the transfer under way, from its first look at its server.
  std::unique_ptr<EsperaSinEntrada> esperaSinEntrada_;
  // The last transfer was not made: its server had let one of this operation
  // run out its time.
  bool rehusada_ = false;
  // Servers that let a transfer of the operation under way run out its time,
  // each with the longest such limit.
  std::vector<std::pair<std::string, int>> sinRespuesta_;
  std::vector<CambioPropio> cambios_;
  // My changes that `suelta` names, dropped unconfirmed: what each keeps (Guarda) is kept.
  void SueltaCambios(const std::function<bool(const CambioPropio&)>& suelta);
  // `autor`'s chat lines the chat lost together after their writes, in one
  // notice: back in the box, or kept, or dropped for the limit, each named.
  void InformaLineasPerdidas(const std::string& autor, std::vector<ParteCambio> lineas);
  // In the order typed.
  std::vector<LineaChatGuardada> lineasGuardadas_;
  unsigned lineasNumeradas_ = 0;
  unsigned lineasOrdenadas_ = 0;
  std::vector<std::string> mesasRetiradas_;
  std::vector<RegMesa> tablasLeidas_ = std::vector<RegMesa>(1);
  // While the network game removes my table: the records of the tables it takes out.
  std::vector<std::string>* quitadasParaRed_ = nullptr;
  // The `sigue` of the ConfirmaTrasEspera under way, for its wait.
  const std::function<bool()>* sigueEspera_ = nullptr;
  // Files 1..3: the stamp my last write put in ERLog, until reads at two
  // ticks show it (or a later one), how often those reads showed it, and how
  // often it was written again.
  std::array<std::string, 4> sellosPropios_;
  std::array<int, 4> sellosVistos_{};
  std::array<int, 4> sellosReescritos_{};
  // Names of the files whose failed read has been reported since one last
  // worked (the latest ones: a box at worst again for an older one).
  static constexpr std::size_t FallosAvisadosGuardados = 64;
  std::vector<std::string> lecturasFallidasAvisadas_;
  SesionFtp ftp_;
  std::FILE* traza_ = nullptr;
  std::vector<std::string> incidencias_;
};

// A user name that may name a file on the server: exactly 9 characters, each
// a letter a-z or A-Z, a digit, "ñ" or "Ñ".
bool NombreUsuarioPermiteRuta(const std::string& nombre);

// The character check of the access panel's names and passwords: its first
// nine characters are each one of those above (a shorter text fails).
bool CompruebaCaracteres(const std::string& texto);

// The parameter file's record (162 single-byte characters) for these values,
// the connection fields scrambled; nothing, with the reason in `motivo`, when a
// value cannot be stored so that the room reads it back.
std::optional<std::string> ComponeErFtpGen(const RegConfigSala& config, std::string& motivo);

// Reads ConexionSala.ini's text; keys it does not know and values it cannot
// use are skipped.
ConexionPropia AnalizaConexionPropia(const std::string& texto);

}  // namespace tarvelo
