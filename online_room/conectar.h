// The room window `conectar`: a modal dialog over the table. Its opening runs
// before it is shown and a check that fails closes it unshown; otherwise it
// shows its access panel (log-in, sign-up, guest access) and, once the user is
// in, the room itself. Everything the room knows lives in Sala, which
// outlives the window; the window keeps only its controls and drawing state.
#pragma once

#include "online_room/sala.h"
#include "window_kit/spin.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace tarvelo {

struct Contexto;
struct ContextoKit;
struct FechaHora;
class AyudaContextual;
class BotonPaginas;
class Buleano;
class Pulsador;
class Selector;
class Spin;
class Superficie;

// The text of a room level: "Básico", "Medio", "Avanzado" for 1 to 3, and the
// neutral mark for any other value a room file may hold.
std::string TextoNivelU(int Valor);
inline constexpr const char* MarcaNeutra = "?";

// What the status panel says when "Anular la mesa" or the exit is refused:
// my table is to be handed over by the tick.
inline constexpr const char* AvisoMesaCompleta = "Mesa completa: comienza la partida en red";

// What the refresh tick would do with my table as last read.
enum class DestinoMesa {
  Ninguno,       // I sit at no table, or it will not be handed over (too old, no address for my role)
  PorCompletar,  // open: it may fill, and then be handed over
  PorEntregar,   // complete and changed at most 2 minutes ago: the tick hands it over
};

// The sixteen lines summarising a table's rules string (21 characters), with
// the option texts of the settings selectors (`textos`). A digit outside the
// values a line knows shows the neutral mark.
std::array<std::string, 17> ResumenNormas(const std::string& normas,
                                          const std::vector<std::vector<std::string>>& textos);

// The order a hidden sorted list box gives texts (Spanish collation, case
// ignored; equal texts keep their order): the positions of `textos` in it.
std::vector<std::size_t> OrdenDeListaOrdenada(const std::vector<QString>& textos);

// This computer's local IPv4 address: the first one of the first interface
// that is up and not loopback, else "127.0.0.1".
std::string DireccionLocal();
// Whether an interface is up that is not loopback (the Internet state the
// opening asks for).
bool HayInterfazActiva();

// Whether an address read from the tables file may be connected to: a plain
// dotted IPv4 address (four decimal numbers, no leading zeros) or, unless
// `soloIPv4`, an IPv6 address without a scope; neither unspecified, nor
// multicast, nor broadcast (an IPv4-mapped one is judged as its IPv4 address).
// `motivo` gets why not.
bool DireccionConectable(const std::string& direccion, bool soloIPv4, std::string& motivo);

// Whether a table whose last change is stamped `SelloMesa` ("DDMMYYHHMM", day
// first) may still be handed over at `ahora`: at most 2 minute boundaries
// later (a stamp after `ahora` passes; one that is not a date does not).
bool MesaRecienCambiada(const std::string& SelloMesa, const FechaHora& ahora);

// The seconds from `ahora` during which a client handed a table stamped
// `SelloMesa` keeps trying to connect: its administrator may still be handed
// the table until the stamp's minute is 2 minute boundaries behind, and
// listens within one refresh period (`segRefresco`) and the rest of its
// hand-over (`segEntrega`) after that. Never more than that from now (a stamp
// ahead of the clock), never less than 0.
long long SegundosParaConectar(const std::string& SelloMesa, const FechaHora& ahora, int segRefresco,
                               int segEntrega = 0);
// The longest a hand-over takes once decided, in whole seconds: every round
// of the confirming read of my connection flag, each after a confirming wait
// of `esperaMs` and up to a second more.
int SegundosTrasDecidir(int esperaMs);

// Button 7's window: opens the room over `padre` (the table window), shows it
// modally when the opening succeeds, and returns once it has closed.
void AbreSalaDeMesas(Contexto& c, ContextoKit& k, Sala& s, const QImage& bmpVario, QWidget* padre);

class Conectar : public QDialog, public ServicioSala {
  Q_OBJECT

 public:
  // `bmpVario` is the table window's icon sheet Pic_BmpVario.
  Conectar(Contexto& c, ContextoKit& k, Sala& s, const QImage& bmpVario, QWidget* padre = nullptr);
  ~Conectar() override;

  // --- Seams (the tests replace them) ---------------------------------------
  // The Internet state of the opening's first step.
  std::function<bool()> HayConexionInternet = HayInterfazActiva;
  // Starts the transfer library (the room's session); false is M3.
  std::function<bool()> AbreSesion;
  // The local address entering stores in IPLocal.
  std::function<std::string()> DireccionLocalIP = DireccionLocal;
  // The longest the opening's version check may take.
  int EsperaVersion;

  // --- Opening, entering, leaving -------------------------------------------
  // The opening in its order, ending with the access panel; false when a
  // check failed and the window closed itself, never shown.
  bool Abre();
  // The access panel has let the user in (ModoAcceso 1 or 2).
  void EntrarEnSala();
  // The room's fixed layout; runs once per window.
  void PosicionaObjetosConectar();
  // The exit button of the room: leaving. The question holds no tick (one
  // may hand my table over meanwhile, closing the window and the question),
  // and its answer acts on the tables read again: my table to be handed over
  // (DestinoDeMiMesa) is neither removed nor left, but said on the status
  // panel and handed over by the tick at once. Once answered, the window
  // takes no typing while it closes.
  void PulsaSalir();
  // The window has closed itself (or was never opened).
  bool Cerrada() const { return cerrada_; }

  // --- Access panel -----------------------------------------------------------
  void IdentificarUsuario();
  void SacaMensajeInvitado();
  // The one handler of push buttons 76 to 85 (Enter in the chat box calls it with 85).
  void PulsaPulsador(int Index);
  void PulsaAyudaUsuPal();
  void PulsaSalirUsuPal();
  bool ModoAlta() const { return modoAlta_; }

  // --- The refresh timer --------------------------------------------------------
  // One tick: the stamps, each file whose stamp moved with what depends on it,
  // and the hand-over of my table once it is complete and a read of the tables
  // a confirming wait later shows it the same (the window then closes,
  // keeping the session, the transfer log and the rules of the table). A
  // press on the exit, "Anular la mesa" or a seat's button made during the
  // tick waits for its end: dropped when the table was handed over.
  void TickConectar();
  // The timer has fired: the tick runs now or, when another room operation is
  // under way (its boxes included), as soon as that operation has ended,
  // unless a server ran out its time limit in it.
  void PulsoReloj();
  bool TickAplazado() const { return tickAplazado_; }
  // The tick's own decision on my table as last read, the one rule of whether
  // it will be handed over: the table MesaQueOcupa gives, its state and age,
  // and an address to connect to for my role. For PorEntregar, its number and
  // its record in `mesa` and `vista`. `anota`: a refused address of a table
  // otherwise to be handed over is logged.
  DestinoMesa DestinoDeMiMesa(int* mesa = nullptr, std::string* vista = nullptr, bool anota = false);

  // --- ServicioSala ---------------------------------------------------------------
  void DibujaIconoConex(IconoConex icono) override;
  void RellenaTabUsrSel() override;
  void OperacionesAcabadas(bool sinRespuesta) override;
  // Inside a room operation, while a table of mine may fill or be handed
  // over (DestinoDeMiMesa; while the tables file is written, on the tables
  // as last read), or while it is being handed over, a box would hold the
  // tick or the window's closing: the notice goes to the status panel
  // instead (and to the log). Not once the exit is answered and goes on.
  bool InformaSinCaja(const std::string& titulo, const std::string& texto) override;
  // A chat line of mine that the chat file lost after its writes: back into
  // the chat box when that is empty (blanks aside) and takes typing; else
  // what he typed since is left as it is, and the line (kept by the room)
  // comes into the box once his send has emptied it, or at his next entry
  // when the window is closing.
  DestinoLineaPerdida LineaChatPerdida(const std::string& texto, unsigned orden) override;
  void LineaChatAvisada(unsigned numero) override;
  unsigned OrdenEnLaCaja(const std::string& autor, const std::string& texto) override;

  // --- Controls ---------------------------------------------------------------------
  Superficie* Fondo = nullptr;  // the window's own surface, under every control
  Superficie* Pic_UsuPal = nullptr;
  QLineEdit* Txt_Usuario = nullptr;
  QLineEdit* Txt_Palabra = nullptr;
  QLineEdit* Txt_Palabra2 = nullptr;
  QLabel* Lab_Avisos = nullptr;
  Superficie* Pic_BotAyudaUsuPal = nullptr;
  Superficie* Pic_BotSalirUsuPal = nullptr;
  Superficie* Pic_WTapar = nullptr;

  Superficie* Pic_Estado = nullptr;
  Superficie* Pic_M = nullptr;
  Superficie* Pic_U = nullptr;
  Superficie* Pic_G = nullptr;
  Superficie* Pic_N = nullptr;
  Superficie* Pic_Chat = nullptr;
  Superficie* Pic_Observa = nullptr;
  Superficie* Pic_BuscarU = nullptr;
  Superficie* Pic_BmpMesita = nullptr;
  Superficie* Pic_BotAyuda = nullptr;
  Superficie* Pic_BotSalir = nullptr;
  BotonPaginas* Pic_BotAdeAtrM = nullptr;
  BotonPaginas* Pic_BotAdeAtrU = nullptr;
  QPlainTextEdit* Txt_ChatRec = nullptr;
  QPlainTextEdit* Txt_ChatEnv = nullptr;
  QPlainTextEdit* Txt_Observa = nullptr;
  QLineEdit* Txt_BuscarU = nullptr;
  std::map<int, Pulsador*> Pic_Pulsador;   // 76..85
  std::map<int, Buleano*> Pic_Buleano;     // 69, 70
  std::map<int, Selector*> Pic_Selector;   // 46, 101..106
  std::map<int, Spin*> Pic_Spin;           // 115..117
  std::array<QComboBox*, 4> Cbo_Amigos{};  // 1..3
  QTimer* Tim_Conectar = nullptr;

  // The seat geometry of the table panel and the list columns.
  int XIconoMesa = 0;
  int XMarcaAmigo = 0;
  int XMarcaNormal = 0;
  int XMarcaExcluido = 0;
  std::array<int, 5> XPuesto{};
  std::array<int, 5> YPuesto{};
  int AnchoPuesto = 0;
  int AltoPuesto = 0;

  // --- The lists --------------------------------------------------------------
  // The shown page of the tables list; one read of the friends file of each
  // row's administrator.
  void ListaMesas();
  // The shown page of the users list, from the selection.
  void ListaUsuarios();
  // Row under height y of the tables or users list, in LineaRaton (99 none).
  void HallaLineaMesa(double y);
  void HallaLineaUsuario(double y);
  // Switches 69 ("Solo conectados") and 70 (remember the access data).
  void PulsaBuleano(int numero, bool valor);
  // The users list's selection in display order (element 0 holds no record).
  std::vector<RegUsuarioSala> TabUsrSel = std::vector<RegUsuarioSala>(1);
  int NumUsuariosSel = 0;
  int PrimerUsuarioUltimaPagina = 1;
  int LineaRaton = 99;
  // The pointer last set on the lists, their page buttons and the rules
  // summary: a click there acts only while it is the pointing hand (21).
  int PunteroMostrado = 0;

  // --- Status panel and chat ----------------------------------------------------
  void ListaEstado();
  // The status panel's line on where I stand in the room.
  std::string SituacionActual();
  // The notice the status panel shows in place of that line, by its title
  // ("" none). A notice is shown a page at a time (its title, then its text
  // in pieces that fit the line), each page for its reading time, and stays
  // until it has been shown whole VueltasAviso times and a tick has ended
  // after it without handing my table over; later notices wait their turn.
  std::string AvisoEstado() const;
  // Its pages, and the one shown now.
  std::vector<std::string> PaginasAviso() const;
  std::string PaginaAvisoMostrada() const;
  static constexpr int VueltasAviso = 2;
  // A page's reading time: this much per character, never less than the minimum.
  int MsPorCaracterAviso = 80;
  int MsMinimosPaginaAviso = 3000;
  void ActualizaChat();
  // The chat lines kept for me (Sala::GuardaLineaChat), after a read of the
  // chat (`chatLeido`: one that worked): those known not to be on the chat
  // are told on the status panel with their words, once in this window, and
  // the first goes into the chat box when that is empty; the oldest beyond
  // the limit go, named whole in the same notice.
  void DevuelveLineasGuardadas(bool chatLeido);
  // Selector 46 losing the focus: a changed level is written to the users file.
  void ConfirmaNivel();
  void PulsaAyudaSala();

  // --- Table panel, set-up and rules summary ------------------------------------
  // Redraws the table panel (the table shown or the set-up form), then the rules summary.
  void ListaGraf();
  // The set-up choices of seats 1 to 3: seat type (1 Libre, 2 Amigo, 3 Robot,
  // 4 Vacío) and minimum level of a Libre seat.
  std::array<std::int16_t, 4> TipoPuesto{0, 1, 1, 1};
  std::array<std::int16_t, 4> NivelMinPuesto{0, 1, 1, 1};
  // The window a double click on the rules summary opens: 1 rules, 2 personalisation.
  std::int16_t VentanaNormasPersonal = 0;
  // Opens the table window's window of button 3 (rules) or 2 (personalisation)
  // and returns once it has closed.
  std::function<void(int boton)> AbreVentanaMesa = [this](int boton) { AbreVentanaDeLaMesa(boton); };

  // --- Table actions -----------------------------------------------------------
  // The actions of push buttons 76-81 and 85 (the handler has turned a guest away).
  void AccionMesa(int Index);

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Cierra();
  void PonTamano(int ancho, int alto);
  void AccionPulsador(int Index);
  void Identificarme();
  void EntrarComoInvitado();
  void MuestraFormularioAlta();
  void RegistraUsuario();
  bool CompruebaCasilla(const QLineEdit* caja, bool nombre, int tema);
  void EsperaFallo();
  void MensajeAcceso(const char* titulo, const char* texto, int lineas, int tema);
  void OfreceReanudar();
  void CreaMesaAplazada(const std::string& registro, const std::string& fecha, const std::string& hora);
  void CreaControles();
  bool Terminando() const;
  // The screen pointer: 11 the hourglass over every control, 0 the default.
  void PunteroPantalla(int codigo);

  // The room's panels and lists wired to their handlers (once, at the layout).
  void EnlazaPaneles();
  // My room name, 9 characters; blank for a guest, whose remembered name is not his.
  std::string UsuarioPropio() const;
  // Whether a stored name is mine (never for a blank name).
  bool EsUsuarioPropio(const std::string& nombre) const;
  // Whether another seat of the table is reserved for me by name.
  bool OtroPuestoPropio(int mesa, int puesto) const;
  // The mark the administrator of the table shown gives me (2 for a guest).
  std::int16_t MarcaDelAdministrador() const;
  // The pointer of a control sharing PunteroMostrado and its tooltip, each set
  // only when it changes.
  void PonPunteroYAyuda(QWidget& control, int puntero, const QString& ayuda);
  void MueveSobreMesas(QPointF p);
  void PulsaEnMesas(QPointF p);
  void MueveSobreUsuarios(QPointF p);
  void PulsaEnUsuarios(QPointF p);
  bool SegmentoPuedeActuar(bool mesas, int segmento) const;
  void PasaPagina(bool mesas, int segmento);
  void PulsaBuscarU();
  void BuscaUsuario(const QString& texto);
  void PulsaSelectorSala(int numero);
  void MueveSobrePanelMesa(QPoint p);
  void DibujaJugador(int puesto, const std::string& nombre, int nivel, bool propio);
  void DibujaResumenNormas(const RegMesa& r);
  void MueveSobreNormas(QPointF p);
  void DobleClicNormas();
  void AbreVentanaDeLaMesa(int boton);
  // Where no tick follows my writes (leaving, the sign-up): Sala's wait and
  // confirming reads, with the wait pointer, while no press of this window
  // acts (nor a second exit or sign-up starts from events run meanwhile).
  bool ConfirmaTrasEspera(const std::vector<std::int16_t>& ficheros);
  // The tick that waited for an operation to end, when none is under way now.
  void TickTrasOperacion();
  // My table, complete and recent as read (`vista`, its record), read again
  // after the confirming wait: whether it is still that very record, and recent.
  bool MesaCompletaConfirmada(const std::string& vista);
  // The address a computer of role `rol` handed table `m` connects to, in
  // `ip` (39 characters, blank for the administrator); false (logged when
  // `anota`) when the table's is not fit to connect to.
  bool DireccionDeEntrega(const RegMesa& m, std::int16_t rol, std::string& ip, bool anota = true);
  // The last steps of a tick: my table, complete and recent and still
  // `vista` (its record), handed over.
  void EntregaMesaCompleta(const std::string& vista);
  // DestinoDeMiMesa on these tables (TabMss or the tables as last read).
  DestinoMesa DestinoEn(const std::vector<RegMesa>& tablas, int* mesa = nullptr, std::string* vista = nullptr,
                        bool anota = false);
  // Whether a table is complete and changed at most 2 minutes ago: its
  // seated users' ticks hand it over.
  bool MesaPorEntregar(const RegMesa& m) const;
  // Says a notice on the status panel (see AvisoEstado).
  void AvisaEnEstado(const std::string& titulo, const std::string& texto);
  // The next page of the notice shown, once its reading time is over.
  void PasaPaginaAviso();
  // Notices shown whole often enough, with a tick after them, go; whether
  // the one shown changed.
  bool QuitaAvisosLeidos();
  void ProgramaPaginaAviso();
  // The room's text boxes take typing, or not (the exit answered).
  void PermiteEscritura(bool si);
  // The chat box is empty (blanks aside) and takes typing in an open window.
  bool CajaDelChatLibre() const;
  // A line of mine the room puts into the chat box, its place in the order I typed them.
  void PonEnLaCajaDelChat(const std::string& texto, unsigned orden);
  // A line whose send failed, taken out of the chat box for the keys typed
  // during that send: kept, to come back once what they type has gone.
  void ApartaLineaFallida(const std::string& texto);
  // My first kept line into the chat box, when that is free; whether one went.
  bool PasaLineaGuardada();
  // What the chat box holds, kept for my next entry as the window closes.
  void GuardaCajaDelChat();
  // Between the waits of a hand-over: hands over what the person did during
  // the last of them (a chat line he entered is sent before the window
  // closes), but for a press that could undo the hand-over (see TickConectar);
  // false when the program is ending (the window then closed).
  bool EntregaLoRetenido();
  // The same before the decision: whether the hand-over may go on, nothing
  // else held, the window open and my table still `vista`.
  bool AtiendeLoRetenido(const std::string& vista);

  // The table actions and the one rule of a free seat I may take.
  void AbreNuevaMesa();
  // Button 80's checks of the set-up, each refusal in its box, made before
  // its operation (so that a box holds no tick); whether the table may be
  // created, with the window still open.
  bool PreparacionValida();
  void CreaMesa();
  void PublicaMesaPropia(RegMesa m);
  // Button 81's question, asked before its operation (so that it holds no
  // tick); whether it was answered "Aceptar" with the window still open.
  bool PreguntaAnularMesa();
  void AnulaMesa();
  void SientaOLevanta(int puesto);
  // Free seat `puesto` of table `t` taken by me under the rule (its
  // administrator's marks read afresh); false when I may not.
  bool OcupaPuesto(int t, int puesto);
  // A seat I took: at the table of `admin`, that table as read just before
  // (`antes`), and the stamp of the press.
  struct PuestoTomado {
    std::string admin;
    int puesto = 0;
    RegMesa antes;
    std::string sello;
  };
  // Where my last press on a seat (or leaving the room) left me: in the seat
  // taken, or nowhere. Kept until a read of the tables shows it (made again
  // or told otherwise); it replaces any change of my seat still waiting.
  // `escrituras` as CambioPropio's.
  void AnotaPuesto(std::optional<PuestoTomado> tomado, int escrituras);
  // Leaving the room: every seat of mine left on the tables just read afresh
  // (`leida`: that read worked), and that I sit nowhere kept as above,
  // whatever that read shows.
  void LevantaDeTodo(bool leida);
  void EnviaChat();
  // Whether I may take free seat `puesto` (1-3) of table `mesa`: the seat is
  // empty and Libre or Amigo, I sit at no table, no other seat of the table is
  // kept for me by name, and the seat's level or reservation and the marks of
  // its administrator (TabAmgAdm, read for this table) let me in. The panel
  // offers "Sentarse" under it, the tables list greens the seat, a press re-checks it.
  bool PuedoSentarme(int mesa, int puesto);
  // The status panel, the tables list and the table panel after an action.
  void RedibujaTrasAccion();

  Contexto& c_;
  ContextoKit& k_;
  Sala& s_;
  const QImage& bmpVario_;
  EnlaceSpin enlaceSpin_;
  std::unique_ptr<AyudaContextual> ayuda_;
  bool modoAlta_ = false;
  bool cerrada_ = false;
  bool cerrando_ = false;
  bool dispuesta_ = false;  // PosicionaObjetosConectar has run
  bool relojPuesto_ = false;
  bool saliendo_ = false;     // the exit button's leaving runs (its wait included)
  bool confirmando_ = false;  // ConfirmaTrasEspera runs
  bool enTick_ = false;        // a tick is running (its boxes included)
  bool tickAplazado_ = false;  // the timer fired during another room operation
  // The running tick has decided to hand my table over: a press set apart
  // during it is dropped.
  bool entregaDecidida_ = false;
  // When the last tick began, on the program's millisecond clock: its reads
  // were served after it.
  std::uint64_t inicioTick_ = 0;
  // The refusal icon each seat 1-3 shows since the last ListaGraf: 0 none,
  // 1 excluded by the administrator, 2 seat reserved for someone else.
  std::array<int, 4> rechazo_{};
  // The notices of the status panel, the one shown first.
  struct AvisoPanel {
    std::string titulo;
    std::string texto;
    std::vector<std::string> paginas;
    std::size_t pagina = 0;
    int vueltas = 0;  // passes through every page
    unsigned numero = 0;
    bool trasTick = false;  // a tick has ended after it without handing my table over
  };
  std::deque<AvisoPanel> avisos_;
  unsigned avisosDichos_ = 0;
  QTimer* Tim_Aviso = nullptr;
  // The message boxes open when the window was made: those opened over them
  // are the room's, closed when the window closes.
  int cajasBase_ = 0;
  // The exit answered goes on: nothing of mine is to be handed over any more.
  bool dejandoSala_ = false;
  // Entering's offer to resume an unfinished game, asked once the log-in's
  // operation is over.
  bool ofreceReanudar_ = false;
  // The kept chat lines this window has told of (their numbers).
  std::set<unsigned> lineasAvisadas_;
  // The line the room last put into the chat box and its place in the order
  // typed, until the box is emptied: sent or kept as it stands, it keeps that place.
  std::string textoDeLaSala_;
  unsigned ordenDeLaSala_ = 0;
};

}  // namespace tarvelo
