// One computer of a network game in a process of its own, for the tests of
// whole games across processes: the real table window (offscreen), the real
// network layer and the computer player. Unless it runs in room mode
// (below), a stand-in for the room window (button 7) hands the table over as
// the room does: the game on the table saved and its code kept as the
// previous game, the hand-over block filled from the arguments and the
// network game left pending; the panel's press then connects through the
// real connection phase. The program plays its own
// seat with the engine's choice (Continue never plays a person's network
// turn), answers every message box "Aceptar" unless told otherwise and
// writes what it saw to "partida.txt" in its data folder, the seats in the
// administrator's numbering, so that the transcripts of all the computers of
// a table can be compared; lines of its own alone start with "#".
//
//   tarvelo_jugador_red --rol administrador|cliente --puesto N --datos DIR --puertos BASE
//     [--tipos TTT] [--niveles A,B,C] [--continuar] [--reconecta] [--partida-previa] [--avisa-esperas] [--anota-envios]
//     [--responde "Título=0,Otro título=1"] [--muere-en-turno] [--muere-en-reparto] [--sale-conectando ventana|boton]
//     [--chat TEXTO] [--chat-persona] [--nueva-partida] [--nueva-con-jugada] [--cierra-en-reparto]
//     [--dobles N] [--manos N] [--alterna-dobles] [--retiene-final MS]
//     [--seis-doble espera|turno] [--retiene-salida MS]
//     [--cambia-en-fin primera|fichas|puestos] [--ventana-en-fin normas|personal]
//     [--cambia puntos-cola|puntos-fin|tantos-turno|tantos-fin|sentido|nombre|anotacion|pareja]
//     [--teclea TEXTO] [--retiene-continuar MS] [--tantos-salida] [--unidades] [--anota-totales]
//     [--fines DIR] [--reparto-danado] [--retiene-caja TÍTULO] [--congela-caja TÍTULO] [--caja-tarda M]
//     [--nueva-al-archivo] [--sale-tras-sala] [--corte-tras-caja]
//     [--chat-en-fase TEXTO] [--retiene-chat] [--chat-tras-nueva]
//
// --tipos: the kinds of seats 1 to 3 (1 person, 3 computer, 4 unused; default
// "111"); --niveles: their levels. --continuar: the table continues the
// adjourned game. --reconecta: the room stand-in, opened again after a lost
// connection, hands the same table over once more, continuing the adjourned
// game.
// --partida-previa: a local game of its own is on the table before the
// hand-over. --responde: answers of two-button boxes by title ("0" Cancelar).
// --muere-en-turno: the process stops at its own turn (from the second play
// on), writes "# muere en la jugada N" and waits there for the test to kill
// it. --muere-en-reparto (administrator): it stops in the last wait of the
// first hand, writes "# muere antes del reparto de la mano 2" and waits there
// to be killed (a game then lasts 200 points). --avisa-esperas: each wait of
// the game for another computer is written to the transcript as it starts:
// "# espera la jugada N del puesto S" (S in the administrator's numbering) and
// "# espera el reparto"; the test kills a computer that --muere-... once
// the others wait for it. --sale-conectando: during the connection phase, the
// window is closed or button 9 pressed. --chat: at its first turn (the
// administrator) or when the chat window first opens by itself (a client),
// the text is sent from the chat window (a "|" is a line break), whose picture
// is saved. --chat-persona (administrator): a person opens the chat window
// with button 10 and closes it; the game waits at this computer's first turn
// for that, once the line "# espera a la persona del chat, fichas N" (N the
// slots of its hand) is written to the transcript. --chat-en-fase
// (client): once connected, while it waits for the start, the text is sent
// as a chat line ("# chat enviado en la fase"), as a peer's line may come
// then. --retiene-chat: the first chat window opened is held open, events
// running as a person reading it, until the file "suelta-chat" is in its
// data folder: "# chat retenido: mano H jugada J, fichas F" (F the tiles in
// this computer's hand) as it opens and "# chat soltado" as it closes.
// --chat-tras-nueva (administrator, with --chat): the line is sent in the
// game its button 1 started, once that game's first play is on the table,
// not at its first turn. The transcript is written whenever the chat log
// grows. --nueva-partida
// (administrator): at the end of the first hand, a new game replaces the game
// (08). --nueva-con-jugada (administrator): in the first hand, once a
// client's play (from the second play on) is in its queue and no wait has
// taken it yet, button 1 replaces the game, and "# nueva partida con la
// jugada N del puesto S en cola" is written; a wait of the new game that finds
// that play in the queue writes "# jugada de la partida anterior en la nueva
// partida". --cierra-en-reparto (client): the window
// is closed while the client waits for a deal. --dobles: the rule of returned
// doubles (JugadorConNDobles, the administrator's; 2 returns four doubles or
// more). --manos: the game lasts that many hands: once the last has ended,
// each computer writes "# fin tras la mano N", stops the game and ends.
// --alterna-dobles (administrator): at each of its own turns the rule of
// returned doubles goes from none to four doubles or back and is sent to the
// clients, as leaving the rules window does ("# dobles N en la mano H jugada
// J"). --retiene-final: the box "Final de este juego" is held that many
// milliseconds, events running, as a person reading it would.
// --seis-doble (administrator): "Primera mano de la partida" starts as "Se
// sortea el jugador que sale"; at the first lead of a game, while this
// computer waits for a remote leader's play (espera) or at its own lead
// (turno), with the double six in another seat's hand, the rule is set to "Se
// sale con el Seis Doble" through the rules window, as a person does with
// button 3 and the window's exit ("# seis doble en la espera: sale el puesto
// L, el seis doble en el puesto H", then "# tras las normas: sale el puesto
// L, primera mano N"). A deal that does not offer that moment is
// replaced by a new game (08), 200 times at most ("# sin ocasión para el seis
// doble"): about one deal in five offers "turno", and each replacement is
// counted twice (the old hand is seen again while the new game starts), so 40
// ended a run without the moment once in some seventy. --retiene-salida
// (client): its own play of a game's first lead is held that many
// milliseconds, events running, as a person thinking would.
// --cambia-en-fin (administrator): at the end of the first hand, once the
// file "cambia" is in its data folder, a short game replaces the game (08)
// with other rules: "Se sale con el Seis Doble" (the first game draws its
// leader), 8 tiles per player, or seat 3 deactivated ("# reglas de la nueva
// partida: ..."; the administrator's own windows refuse the last in a
// network game, its configuration still carries it). --ventana-en-fin
// (client): at the end of the first hand the rules window (button 3) or the
// personalisation window (button 2) is opened as a person does ("# ventana
// abierta") and left open until the first lead of the next game, when its
// exit is pressed ("# reglas tras la ventana: ..." and "# nueva partida
// pedida: sí|no").
// --cambia (administrator): a rule changed through its window and the
// window's exit, as a person does: "puntos-cola", "Puntos que se suman"
// stepped on at every wait for a remote play that is already in the queue,
// not yet taken; "puntos-fin", the same at the first wait after each hand's
// end; "tantos-turno", the points of the game typed as 5 at its first turn
// from hand 2 on, "tantos-fin" at the first wait after a hand's end, each
// once a pair's total is 5 or more (--teclea: the text typed in place of 5,
// and "# tantos tecleados T: mostrados M, guardados G" written); "sentido",
// the direction turned in the personalisation window while a remote leader's
// opening play of one of the first three hands waits in the queue; "nombre",
// seat 3 renamed in the personalisation window at its first turn; "pareja",
// "Pareja que se anota" stepped on at its first turn (a game by units where a
// tie scores for the pair that led); "anotacion", a game by units to 200
// points where "Sistema de anotación" is stepped on at its first turn, then at
// its first turn of hand 2 the rules window is opened ("# normas abiertas en la
// mano 2, anotación S") and left open until network play has closed (the test
// kills the client), when the points of the game are typed as 5 and its exit is
// pressed ("# normas tras el corte: anotación S, puntos P, retenidas sí|no");
// each hand's end then writes "# anotación S al
// final de la mano H", and a hand ended under another scoring system than the
// game's first ends the game ("# anotación cambiada"); after "Final de Partida"
// a new game starts, and at its first wait "# nueva partida: anotación S" is
// written and the program ends. Each
// change writes "# cambio en la mano H jugada J". --retiene-continuar
// (client): the wait after each hand's end is held that many milliseconds.
// --tantos-salida: "Tantos más la salida" on, 200 points (a tie scores for the
// pair that led), and at each hand's first pass in play "# mano H en juego:
// límite L, salida T" (the limit and the first scoring hand's points).
// --unidades: "Sistema de anotación" is "Por unidades" (by default "Por decenas").
// --anota-totales: at each hand's first pass in play "# mano H en juego:
// totales A B" (the game's totals as this computer has them then).
// --reparto-danado (administrator): every deal goes out to the clients with
// the first tile of seat 1 copied over the first of seat 2, as a damaged or
// hostile administrator would send it; its own game keeps the deal it made.
// --retiene-caja: the first box of that title is held open as a person
// reading it would, events running and counted as an open box, until the file
// "suelta-caja" is in its data folder. --congela-caja: the same, with nothing
// running meanwhile (what the network brings waits for the next pass of
// events), at most two minutes (their Plazo). Either writes "# caja abierta:
// TÍTULO" as it opens and "# caja cerrada: TÍTULO" once it is answered. --caja-tarda M:
// the box held is answered M minutes later by the program's clock, whose date
// and time move ahead as it closes (its millisecond counter does not jump, so
// that no wait runs out for it). --corte-tras-caja (administrator): a seat's
// connection lost while --retiene-caja holds its box ("# corte retenido:
// puesto S") is handled only as that box closes ("# corte tras la caja:
// puesto S"), its question asked once events run again. --anota-envios
// (administrator): each configuration (11) and start (02) it sends during the
// connection phase is written as it goes ("# enviado en la fase de conexión:
// 11"). A client's game
// played to its end inside a box it holds is over for the table (--fines)
// once that box has closed. --nueva-al-archivo:
// once the file "nueva" is in its data folder, button 1 is pressed at the next
// pass of a wait ("# botón 1"), and after the press "# tras el botón 1: fase
// de conexión en curso|terminada, red sí|no". --sale-tras-sala: a room
// opened that hands no table over writes "# sala sin mesa: partida en
// juego|sin partida, en red|fuera de red", stops the game on the table, if
// any, and the program ends. Without --sala the
// table's removal from the room writes "# mesa retirada de la sala".
// --fines: a folder the computers of the table share: once its game is over
// client writes there the file "fin-S" (S its seat) and leaves once the
// administrator has gone; the administrator leaves once every client still
// connected has written its file. Without it the same is said by a name of the
// table's own that each computer holds while it runs (FinDicho), and one still
// connected to a peer that has said nothing leaves a minute (its Plazo) after its
// game is over. A client waiting for
// the deal of hand H writes "reparto-S-H" there, and --nueva-partida replaces
// the game once every client connected waits for the next deal (without
// --fines, half a second after the administrator's hand's end).
//
// A client writes "# conexión rehusada" at the first of its connection
// attempts that the system refused, nobody listening on the administrator's
// port yet: a test that needs the clients retrying starts the administrator
// only then.
//
// A client that loses the administrator mid-game, or an administrator that
// loses a client, and answers "Aceptar" (the room, whose stand-in then hands
// nothing over, unless --reconecta) writes, two seconds (their Plazo) later,
// whether a wait of the stopped game still runs and which network panels show: "# tras el
// corte: espera terminada|en curso, turno oculto|visible, espera
// oculta|visible"; then the game's state, its recovery file's play and the
// buttons refused: "# tras el corte: partida detenida|en juego, recuperación
// mano H jugada N|ninguna, botones rehusados: N...|ninguno", and ends.
//
// Room mode, in place of --rol and --puesto: the real room window on the
// room's servers, the person logging in and pressing its buttons; the room's
// hand-over decides the seat and the role.
//
//   tarvelo_jugador_red --sala URL --ftp PORT --usuario U --clave C --datos DIR --puertos BASE
//     [--crea-mesa TTT [--niveles A,B,C] [--sustituye-mesa]] [--sienta N --mesa-de ADMIN] [--foto]
//     [--corta-en MANO,JUGADA] [--sale-tras-crear] [--sale-al-sentarse] [--retiene-caja TITULO]
//     [--limite SEGUNDOS] [--ca FICHERO] [--anula-tras-crear] [--espera-red SEGUNDOS] [--chat-sala TEXTO]
//     [--limite-sala MS] [--chat-en-espera TEXTO] [--sale-al-archivo] [--vuelve-a-sala]
//
// --sala, --ftp: the room's web server and its FTP port (written to the data
// folder's ConexionSala.ini); --ca: both speak TLS, with certificates of the
// authority in that file. --crea-en-ms: "Crear la mesa" is pressed at that
// moment of the system clock (ms since 1970). Each change of the tables in
// the room's list writes "# sala: mesas A,B" (their administrators), each
// hand-over "# sala: entregada a los T ms" and each press of "Sentarse"
// "# sala: se sienta a los T ms" before it (T the system clock in ms since
// 1970, as the test's servers write theirs), each change of the status
// panel's line on where the user stands "# sala: situación TEXT" and, once
// after a seat taken, "# sala: sentado según una lectura" when a read of the
// tables shows it. --sustituye-mesa (with --crea-mesa): once the file
// "sustituye-mesa" is in the data folder, the table is cancelled and one of
// the same set-up created. --crea-mesa: a table set up with these seat
// kinds (1 Libre, 2 Amigo, 3 Robot, 4 Vacío) is created; --niveles then gives
// the robots' levels. --sienta: seat N of ADMIN's table is taken once the
// lower seats a person takes are taken. --foto: the room opens only once the
// file "abre-sala" is in the data folder, and once my table is complete the
// room is held (its tick waits) until the file "fotografiada" is there.
// --sale-tras-crear, --sale-al-sentarse: the room's exit is pressed as soon as
// the table is created, or the seat taken ("# sala: sale"). --retiene-caja:
// as at a table (above). The status panel's notice, when it shows
// one, writes "# sala: aviso TEXT", and the chat box "# sala: chat cerrado"
// when it stops taking typing ("# sala: chat abierto" when it takes it again).
// --anula-tras-crear: "Anular la mesa" is pressed as soon as the table is
// created ("# sala: anula"). --espera-red: once the room has handed the table
// over, this computer waits at most that many seconds for the others of its
// table, in place of the room's own limit. --chat-sala: once the table is
// created or the seat taken and the file "chat" is in the data folder, the
// text is typed into the chat box and entered ("# sala: chat enviado").
// --limite-sala: the time one transfer of the room may take, in place of the
// program's own limit (a test's servers hold a request that long).
// --chat-en-espera: the same as soon as the file is there, even during a
// room operation (the room holds the keys and hands them over between its
// waits). The chat box writes "# sala: caja del chat «TEXT»" whenever what it
// holds changes, the status panel's notice "# sala: texto del aviso TEXT"
// (its pages), and the keys and button presses the window system has handed
// the program, held by the room or not, "# sala: pulsaciones N" (its total). --sale-al-archivo: the room's exit is pressed once the
// file "sale" is in the data folder ("# sala: sale"). --vuelve-a-sala: a
// room closed without handing a table over writes "# sala: cerrada, de
// vuelta con el archivo vuelve" and opens again, once, when the file
// "vuelve" is in the data folder. A box held by --retiene-caja that the room
// closes writes "# caja cerrada por la sala: TITULO" in place of "# caja
// cerrada: TITULO".
// --corta-en (a table of persons only): from that play of that hand on, the
// first turn that waits for a play is never played on this computer, and the
// line "# parada en la mano H jugada N" is written; a game then lasts 200
// points. --limite: the time the program may run (480 s by default: what a sanitized
// build may need on a busy machine; a game that works ends long before).
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/archivo_partida.h"
#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/registro_mano.h"
#include "engine/servicios_headless.h"
#include "engine/texto1252.h"
#include "engine/turno.h"
#include "network_game/conexion_red.h"
#include "network_game/juego_red.h"
#include "network_game/mensared.h"
#include "online_room/sala.h"
#include "sala_jugador.h"
#include "startup/normas.h"
#include "startup/personal.h"
#include "startup/tablas_textos.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "tests/plazo_prueba.h"
#include "window_kit/adaptador_kit.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/superficie.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace tarvelo {
namespace {

struct Opciones {
  bool administrador = false;
  int puesto = 0;
  std::string datos;
  int puertos = 0;
  std::string tipos = "111";
  std::array<int, 4> niveles{0, 2, 2, 2};
  bool continuar = false;
  bool reconecta = false;
  bool partidaPrevia = false;
  std::map<std::string, bool> respuestas;
  bool muereEnTurno = false;
  bool muereEnReparto = false;
  bool avisaEsperas = false;
  bool anotaEnvios = false;
  std::string saleConectando;
  std::string chat;
  bool chatPersona = false;
  bool nuevaPartida = false;
  bool nuevaConJugada = false;
  bool cierraEnReparto = false;
  int dobles = 1;
  int manos = 0;
  bool alternaDobles = false;
  int retieneFinal = 0;
  std::string seisDoble;
  int retieneSalida = 0;
  std::string cambiaEnFin;
  std::string ventanaEnFin;
  std::string cambia;
  std::string teclea = "5";
  bool unidades = false;
  int retieneContinuar = 0;
  bool tantosSalida = false;
  bool anotaTotales = false;
  std::string fines;
  bool repartoDanado = false;
  std::string retieneCaja;
  std::string congelaCaja;
  int cajaTarda = 0;
  bool nuevaAlArchivo = false;
  bool saleTrasSala = false;
  bool corteTrasCaja = false;
  std::string chatEnFase;
  bool retieneChat = false;
  bool chatTrasNueva = false;
  OpcionesSala sala;
  std::string ca;
  int cortaMano = 0;
  int cortaJugada = 0;
  int limite = 480;
  bool EnSala() const { return !sala.web.empty(); }
};

bool LeeRespuestas(const std::string& texto, std::map<std::string, bool>& r) {
  std::istringstream s(texto);
  std::string par;
  while (std::getline(s, par, ',')) {
    const auto igual = par.rfind('=');
    if (igual == std::string::npos) return false;
    r[par.substr(0, igual)] = par.substr(igual + 1) != "0";
  }
  return true;
}

bool LeeOpciones(int argc, char** argv, Opciones& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hayValor = i + 1 < argc;
    if (a == "--rol" && hayValor) {
      o.administrador = std::string(argv[++i]) == "administrador";
    } else if (a == "--puesto" && hayValor) {
      o.puesto = std::atoi(argv[++i]);
    } else if (a == "--datos" && hayValor) {
      o.datos = argv[++i];
    } else if (a == "--puertos" && hayValor) {
      o.puertos = std::atoi(argv[++i]);
    } else if (a == "--tipos" && hayValor) {
      o.tipos = argv[++i];
      if (o.tipos.size() != 3) return false;
    } else if (a == "--niveles" && hayValor) {
      std::istringstream s(argv[++i]);
      std::string n;
      for (int k = 1; k <= 3 && std::getline(s, n, ','); ++k)
        o.niveles[static_cast<std::size_t>(k)] = std::atoi(n.c_str());
    } else if (a == "--continuar") {
      o.continuar = true;
    } else if (a == "--reconecta") {
      o.reconecta = true;
    } else if (a == "--partida-previa") {
      o.partidaPrevia = true;
    } else if (a == "--responde" && hayValor) {
      if (!LeeRespuestas(argv[++i], o.respuestas)) return false;
    } else if (a == "--muere-en-turno") {
      o.muereEnTurno = true;
    } else if (a == "--muere-en-reparto") {
      o.muereEnReparto = true;
    } else if (a == "--avisa-esperas") {
      o.avisaEsperas = true;
    } else if (a == "--anota-envios") {
      o.anotaEnvios = true;
    } else if (a == "--sale-conectando" && hayValor) {
      o.saleConectando = argv[++i];
    } else if (a == "--chat" && hayValor) {
      o.chat = argv[++i];
    } else if (a == "--chat-persona") {
      o.chatPersona = true;
    } else if (a == "--nueva-partida") {
      o.nuevaPartida = true;
    } else if (a == "--nueva-con-jugada") {
      o.nuevaConJugada = true;
    } else if (a == "--cierra-en-reparto") {
      o.cierraEnReparto = true;
    } else if (a == "--dobles" && hayValor) {
      o.dobles = std::atoi(argv[++i]);
      if (o.dobles < 1 || o.dobles > 5) return false;
    } else if (a == "--alterna-dobles") {
      o.alternaDobles = true;
    } else if (a == "--seis-doble" && hayValor) {
      o.seisDoble = argv[++i];
      if (o.seisDoble != "espera" && o.seisDoble != "turno") return false;
    } else if (a == "--cambia" && hayValor) {
      o.cambia = argv[++i];
      if (o.cambia != "puntos-cola" && o.cambia != "puntos-fin" && o.cambia != "tantos-turno" &&
          o.cambia != "tantos-fin" && o.cambia != "sentido" && o.cambia != "nombre" && o.cambia != "anotacion" &&
          o.cambia != "pareja")
        return false;
    } else if (a == "--teclea" && hayValor) {
      o.teclea = argv[++i];
    } else if (a == "--unidades") {
      o.unidades = true;
    } else if (a == "--tantos-salida") {
      o.tantosSalida = true;
    } else if (a == "--anota-totales") {
      o.anotaTotales = true;
    } else if (a == "--fines" && hayValor) {
      o.fines = argv[++i];
    } else if (a == "--reparto-danado") {
      o.repartoDanado = true;
    } else if (a == "--retiene-caja" && hayValor) {
      o.retieneCaja = argv[++i];
    } else if (a == "--congela-caja" && hayValor) {
      o.congelaCaja = argv[++i];
    } else if (a == "--caja-tarda" && hayValor) {
      o.cajaTarda = std::atoi(argv[++i]);
      if (o.cajaTarda < 1) return false;
    } else if (a == "--nueva-al-archivo") {
      o.nuevaAlArchivo = true;
    } else if (a == "--sale-tras-sala") {
      o.saleTrasSala = true;
    } else if (a == "--corte-tras-caja") {
      o.corteTrasCaja = true;
    } else if (a == "--chat-en-fase" && hayValor) {
      o.chatEnFase = argv[++i];
    } else if (a == "--retiene-chat") {
      o.retieneChat = true;
    } else if (a == "--chat-tras-nueva") {
      o.chatTrasNueva = true;
    } else if (a == "--retiene-continuar" && hayValor) {
      o.retieneContinuar = std::atoi(argv[++i]);
      if (o.retieneContinuar < 0) return false;
    } else if (a == "--retiene-salida" && hayValor) {
      o.retieneSalida = std::atoi(argv[++i]);
      if (o.retieneSalida < 0) return false;
    } else if (a == "--cambia-en-fin" && hayValor) {
      o.cambiaEnFin = argv[++i];
      if (o.cambiaEnFin != "primera" && o.cambiaEnFin != "fichas" && o.cambiaEnFin != "puestos") return false;
    } else if (a == "--ventana-en-fin" && hayValor) {
      o.ventanaEnFin = argv[++i];
      if (o.ventanaEnFin != "normas" && o.ventanaEnFin != "personal") return false;
    } else if (a == "--retiene-final" && hayValor) {
      o.retieneFinal = std::atoi(argv[++i]);
      if (o.retieneFinal < 0) return false;
    } else if (a == "--manos" && hayValor) {
      o.manos = std::atoi(argv[++i]);
      if (o.manos < 1) return false;
    } else if (a == "--sala" && hayValor) {
      o.sala.web = argv[++i];
    } else if (a == "--ftp" && hayValor) {
      o.sala.ftp = std::atoi(argv[++i]);
    } else if (a == "--crea-en-ms" && hayValor) {
      o.sala.creaEnMs = std::atoll(argv[++i]);
    } else if (a == "--ca" && hayValor) {
      o.ca = argv[++i];
    } else if (a == "--usuario" && hayValor) {
      o.sala.usuario = argv[++i];
    } else if (a == "--clave" && hayValor) {
      o.sala.clave = argv[++i];
    } else if (a == "--crea-mesa" && hayValor) {
      o.sala.creaMesa = argv[++i];
      if (o.sala.creaMesa.size() != 3 || o.sala.creaMesa.find_first_not_of("1234") != std::string::npos)
        return false;
    } else if (a == "--sienta" && hayValor) {
      o.sala.sienta = std::atoi(argv[++i]);
      if (o.sala.sienta < 1 || o.sala.sienta > 3) return false;
    } else if (a == "--mesa-de" && hayValor) {
      o.sala.mesaDe = argv[++i];
    } else if (a == "--sustituye-mesa") {
      o.sala.sustituyeMesa = true;
    } else if (a == "--foto") {
      o.sala.foto = true;
    } else if (a == "--sale-tras-crear") {
      o.sala.saleTrasCrear = true;
    } else if (a == "--sale-al-sentarse") {
      o.sala.saleAlSentarse = true;
    } else if (a == "--anula-tras-crear") {
      o.sala.anulaTrasCrear = true;
    } else if (a == "--espera-red" && hayValor) {
      o.sala.esperaRed = std::atoi(argv[++i]);
      if (o.sala.esperaRed < 1) return false;
    } else if (a == "--chat-sala" && hayValor) {
      o.sala.chat = argv[++i];
    } else if (a == "--limite-sala" && hayValor) {
      o.sala.limiteTransferencia = std::atoi(argv[++i]);
      if (o.sala.limiteTransferencia < 1) return false;
    } else if (a == "--chat-en-espera" && hayValor) {
      o.sala.chatEnEspera = argv[++i];
    } else if (a == "--sale-al-archivo") {
      o.sala.saleAlArchivo = true;
    } else if (a == "--vuelve-a-sala") {
      o.sala.vuelveASala = true;
    } else if (a == "--corta-en" && hayValor) {
      if (std::sscanf(argv[++i], "%d,%d", &o.cortaMano, &o.cortaJugada) != 2 || o.cortaMano < 1) return false;
    } else if (a == "--limite" && hayValor) {
      o.limite = std::atoi(argv[++i]);
      if (o.limite < 1) return false;
    } else {
      return false;
    }
  }
  for (std::size_t k = 1; k <= 3; ++k) o.sala.niveles[k] = o.niveles[k];
  if (o.EnSala())
    return !o.sala.usuario.empty() && !o.sala.clave.empty() && o.sala.ftp > 0 && !o.datos.empty() &&
           o.puertos > 0 && o.puertos < 65530 && (o.sala.sienta == 0) == o.sala.mesaDe.empty();
  if (o.administrador) o.puesto = 4;
  return o.puesto >= 1 && o.puesto <= 4 && (o.puesto == 4) == o.administrador && !o.datos.empty() &&
         o.puertos > 0 && o.puertos < 65530;
}

class Jugador;

// The network service, with the deals sent damaged when told so.
class RedJugador final : public JuegoRed {
 public:
  using JuegoRed::JuegoRed;
  bool DanaReparto = false;
  // Told of each message sent to every client, before it goes.
  std::function<void(const std::string& mensaje)> AlEnviarATodos;
  // --corte-tras-caja: a seat lost while this answers true is handled once it
  // is released (SueltaCortes), as a loss seen late.
  std::function<bool(std::int16_t puesto)> RetieneCortes;
  void CierraConexionPuesto(std::int16_t puesto) override {
    if (!RetieneCortes || !RetieneCortes(puesto)) return JuegoRed::CierraConexionPuesto(puesto);
    if (std::find(cortesRetenidos_.begin(), cortesRetenidos_.end(), puesto) == cortesRetenidos_.end())
      cortesRetenidos_.push_back(puesto);
  }
  // The seats whose loss was held, now handled.
  std::vector<std::int16_t> SueltaCortes() {
    const std::vector<std::int16_t> puestos = std::exchange(cortesRetenidos_, {});
    for (std::int16_t s : puestos) JuegoRed::CierraConexionPuesto(s);
    return puestos;
  }

 private:
  std::vector<std::int16_t> cortesRetenidos_;

 public:
  void EnviaATodos(const std::string& mensaje) override {
    if (AlEnviarATodos) AlEnviarATodos(mensaje);
    if (!DanaReparto || mensaje.compare(0, 7, std::string(PrefijoRed) + "12") != 0)
      return JuegoRed::EnviaATodos(mensaje);
    std::string danado = mensaje;
    for (int j = 1; j <= 2; ++j)
      danado[static_cast<std::size_t>(6 + ColumnaCasillaMano(2, 1, j))] =
          mensaje[static_cast<std::size_t>(6 + ColumnaCasillaMano(1, 1, j))];
    JuegoRed::EnviaATodos(danado);
  }
};

// The program's kit, with message boxes answered as told (else "Aceptar") and
// the seat's own turn and every Continue taken as soon as the game waits.
class KitJugador final : public ServicioKit {
 public:
  KitJugador(Contexto& c, ContextoKit& k, Jugador& j, std::function<QWidget*(Control)> controles)
      : j_(j), real_(c, k, std::move(controles)) {}
  void Pausa(std::int16_t u) override { real_.Pausa(u); }
  void TocaSonido(std::int16_t modo, std::int16_t s) override { real_.TocaSonido(modo, s); }
  void PonCursor(Control control, std::int16_t codigo) override { real_.PonCursor(control, codigo); }
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t, std::int16_t clase,
                      std::int16_t) override;
  // Only a box held open (--retiene-caja) stays open to be closed.
  int CajasAbiertas() const override;
  void CierraCajas(int quedan) override;
  void DejaCorrerEventos() override;

 private:
  Jugador& j_;
  AdaptadorKit real_;
};

// A press on one of the chat window's picture buttons.
void PulsaImagen(QWidget* boton) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), boton->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(boton, &e);
}

// The real clock, whose date and time a test may move ahead.
class RelojJugador final : public Reloj {
 public:
  FechaHora Ahora() const override { return SumaMinutos(real_.Ahora(), adelanto_); }
  std::uint64_t Milisegundos() const override { return real_.Milisegundos(); }
  void Adelanta(long minutos) { adelanto_ += minutos; }

 private:
  RelojReal real_;
  long adelanto_ = 0;
};

// Without --fines, how the computers of a table say to each other that their game is
// over: each holds a name of the table's own (its ports' base and its seat in the
// administrator's numbering) in the abstract namespace of local sockets. One name to the
// whole machine, whoever runs the program, and let go by the kernel when the process ends,
// however it ends: no earlier table's word outlives its computer.
class FinDicho {
 public:
  ~FinDicho() {
    if (propio_ >= 0) ::close(propio_);
  }
  // Says it for this seat; retried until held (a peer looking holds the name a moment).
  void Dice(int base, int puesto) {
    int error = 0;
    if (propio_ < 0) propio_ = Liga(base, puesto, error);
  }
  // Whether the computer of that seat has said it.
  static bool Dicho(int base, int puesto) {
    int error = 0;
    const int fd = Liga(base, puesto, error);
    if (fd >= 0) ::close(fd);
    return fd < 0 && error == EADDRINUSE;
  }

 private:
  static int Liga(int base, int puesto, int& error) {
    const std::string nombre = "tarvelo-fin-" + std::to_string(base) + "-" + std::to_string(puesto);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    // A name that starts with a zero byte is abstract: no file, no owner.
    std::memcpy(direccion.sun_path + 1, nombre.data(), nombre.size());
    const auto largo = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + nombre.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return (error = errno, -1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&direccion), largo) == 0) return fd;
    error = errno;
    ::close(fd);
    return -1;
  }
  int propio_ = -1;
};

class Jugador {
 public:
  explicit Jugador(const Opciones& o) : o_(o) {
    auto reloj = std::make_unique<RelojJugador>();
    relojJugador_ = reloj.get();
    c.reloj = std::move(reloj);
    auto azar = std::make_unique<AzarGenerador>();
    azar->Resiembra(*c.reloj);
    c.azar = std::move(azar);
    c.jugador = &jugador_;
    c.analisis = &analisis_;
    // The room draws with the captions and option texts of start-up's tables.
    if (o.EnSala() || !o.seisDoble.empty() || !o.ventanaEnFin.empty() || !o.cambia.empty()) IniciaTablasYTextos(c, k);
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(1024, 768);
    kit_ = std::make_unique<KitJugador>(c, k, *this, [this](Control control) { return mesa->ControlDe(control); });
    c.kit = kit_.get();
    c.ventana = mesa.get();
    auto servicioRed = std::make_unique<RedJugador>(c, [this] { return mesa.get(); });
    servicioRed->DanaReparto = o.administrador && o.repartoDanado;
    redJugador_ = servicioRed.get();
    if (o.corteTrasCaja) {
      servicioRed->RetieneCortes = [this](std::int16_t puesto) {
        if (!cajaAbierta_) return false;
        Anota("# corte retenido: puesto " + std::to_string(puesto));
        Escribe();
        return true;
      };
    }
    if (o.anotaEnvios) {
      servicioRed->AlEnviarATodos = [this](const std::string& mensaje) {
        const std::size_t prefijo = std::string(PrefijoRed).size();
        const std::string codigo = mensaje.size() >= prefijo + 2 ? mensaje.substr(prefijo, 2) : std::string();
        if (!redJugador_->EnFaseConexion() || (codigo != "11" && codigo != "02")) return;
        Anota("# enviado en la fase de conexión: " + codigo);
        Escribe();
      };
    }
    red = std::move(servicioRed);
    red->PuertoBase = o.puertos;
    c.red = red.get();
    red->EnlazaMesa(*mesa);
    red->AlAbrirChat = [this](VentanaMensajesRed& v) { ChatAbierto(v); };
    mesa->Botonera->Ventanas[7] = [this] { SalaDeMesas(); };
    mesa->Botonera->Ventanas[3] = [this] { NormasSeisDoble(); };
    if (!o.ventanaEnFin.empty()) {
      // The program's own windows, opened as the program opens them.
      mesa->Botonera->Ventanas[3] = [this] {
        Normas v(c, k, mesa.get(), mesa.get());
        AbiertaHastaLaSalida(v, [&v] { v.PulsaSalir(); });
      };
      mesa->Botonera->Ventanas[2] = [this] {
        VentanaPersonal v(c, k, *mesa, mesa.get());
        AbiertaHastaLaSalida(v, [&v] { v.PulsaSalir(); });
      };
    }
    if (o.EnSala()) {
      sala_ = std::make_unique<Sala>(c);
      if (o.sala.limiteTransferencia > 0) sala_->Limites.TotalMs = o.sala.limiteTransferencia;
      conductor_ = std::make_unique<ConductorSala>(
          c, k, *sala_, o.sala, o.datos, [this](const std::string& l) { Anota(l); }, [this] { Escribe(); });
      mesa->Botonera->Ventanas[7] = [this] {
        // Once its game is over (a lost connection then opens the room) there
        // is no table to go back to.
        if (terminada) return Anota("# sala de mesas");
        conductor_->AbreSala(mesa->Pic_BmpVario, mesa.get());
      };
      // Once every remote seat has connected, the administrator's table leaves the room.
      red->RetiraMesaDeSala = [this] {
        Anota("# mesa retirada de la sala");
        sala_->EliminarMesaYCerrarSesion();
        Escribe();
      };
      std::ofstream(o.datos + "/ConexionSala.ini")
          << "ServidorWeb=" << o.sala.web << "\nPuertoFtp=" << o.sala.ftp << "\n"
          << (o.ca.empty() ? std::string() : "WebSegura=1\nFtpSegura=1\nCertificadoCA=" + o.ca + "\n");
    } else {
      red->RetiraMesaDeSala = [this] {
        Anota("# mesa retirada de la sala");
        Escribe();
      };
    }
    auto& a = c.ajustes;
    a.RutaDatos = o.datos + "/";
    a.VelocidadJuego = 100;
    a.Sonido = false;
    a.TipoTapiz = 1;
    c.flujo.MensajesRed.assign(51, std::string());
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    mesa->RedibujaMesa();
    mesa->show();
    reloj_.start();
  }
  ~Jugador() {
    c.red = c.headless.get();
    c.kit = c.headless.get();
    c.ventana = c.headless.get();
  }

  // The players and rules on the table, then the room's button.
  void Arranca() {
    PreparaMesa();
    if (!o_.sala.foto) return Pulsa(7);
    // Under a person's eyes: the room opens once the photographer is ready.
    auto* espera = new QTimer(mesa.get());
    QObject::connect(espera, &QTimer::timeout, [this, espera] {
      if (!std::filesystem::exists(std::filesystem::path(o_.datos) / "abre-sala")) return;
      espera->stop();
      espera->deleteLater();
      Pulsa(7);
    });
    espera->start(100);
  }

  // Run at every pass of the game's waits.
  void Conduce() {
    auto& f = c.flujo;
    if (f.SalirPrograma || parado_) return;
    AnotaPaneles();
    AnotaRechazo();
    if (Lineas() != lineasEscritas_) {
      // Seen at once: a test may wait for a line of the chat.
      lineasEscritas_ = Lineas();
      Escribe();
    }
    if (!o_.chatEnFase.empty() && !chatEnFaseEnviado_ && f.ClienteConectado && f.EsperandoConexiones) {
      chatEnFaseEnviado_ = true;
      red->EnviaMensajeRed(o_.chatEnFase);
      Anota("# chat enviado en la fase");
      Escribe();
    }
    if (o_.nuevaAlArchivo && !nuevaPulsada_ && std::filesystem::exists(std::filesystem::path(o_.datos) / "nueva")) {
      nuevaPulsada_ = true;
      Anota("# botón 1");
      Escribe();
      Pulsa(1);
      Anota(std::string("# tras el botón 1: fase de conexión ") + (red->EnFaseConexion() ? "en curso" : "terminada") +
            ", red " + (c.flujo.JuegoEnRed ? "sí" : "no"));
      Escribe();
      return;
    }
    if (f.EsperandoConexiones && !o_.saleConectando.empty() && reloj_.elapsed() > 800 && !saliendo_) {
      saliendo_ = true;
      Anota("# salida durante la conexión");
      if (o_.saleConectando == "ventana") {
        QTimer::singleShot(0, mesa.get(), &QWidget::close);
      } else {
        Pulsa(9);
      }
      return;
    }
    if (f.JuegoEnRed && c.partida.PartidaEnJuego) {
      enRed_ = true;
      fueEnRed_ = true;
      AnotaAsientos();
    }
    if (!f.JuegoEnRed && enRed_) {
      enRed_ = false;
      enRedAntes_ = false;
      const auto visible = [](const QWidget* w) { return w && !w->isHidden(); };
      Anota(std::string("# fuera de red: chat ") + (visible(mesa->Pic_BotoneraMensaRed) ? "visible" : "oculto") +
            ", turno " + (visible(mesa->Espera.Pic_TexTurno) ? "visible" : "oculto") + ", espera " +
            (visible(mesa->Espera.Pic_Info) ? "visible" : "oculta"));
    }
    if (o_.tantosSalida) AnotaLimite();
    if (o_.anotaTotales) AnotaTotales();
    if (nuevaTrasFin_ && c.partida.PartidaEnJuego) {
      // The game after the first, under the rules held for it: seen, and done.
      nuevaTrasFin_ = false;
      Anota("# nueva partida: anotación " + std::to_string(c.partida.SistemaAnotacion));
      Termina();
      return;
    }
    if (EnParada()) {
      parado_ = true;
      Anota("# parada en la mano " + std::to_string(c.partida.NumMano) + " jugada " +
            std::to_string(c.mesa.NumJugada));
      Escribe();
      return;
    }
    if (o_.nuevaConJugada && o_.administrador) NuevaConJugada();
    if (!o_.seisDoble.empty() && o_.administrador && SeisDoble()) return;
    if (salir_ && EnLaSalidaDeLaNueva()) {
      std::function<void()> salir = std::exchange(salir_, nullptr);
      salir();
      Anota("# reglas tras la ventana: " + Reglas());
      Anota(std::string("# nueva partida pedida: ") + (f.NuevaPartidaPendiente ? "sí" : "no"));
      Escribe();
    }
    if (!o_.cambia.empty() && o_.administrador) CambiaNormas();
    if (o_.cambia == "anotacion" && o_.administrador) NormasHastaElCorte();
    const bool enEsperaDeReparto = PanelDeReparto();
    if (esperabaReparto_ && !c.partida.PartidaEnJuego) Anota("# espera de reparto sustituida");
    esperabaReparto_ = enEsperaDeReparto && c.partida.PartidaEnJuego;
    if (esperabaReparto_ && !o_.fines.empty())
      Senal("reparto-" + std::to_string(o_.puesto) + "-" + std::to_string(c.partida.NumMano));
    if (o_.avisaEsperas) AvisaEspera();
    if (o_.cierraEnReparto && enEsperaDeReparto && !cerrada_) {
      cerrada_ = true;
      Anota("# ventana cerrada en la espera del reparto");
      QTimer::singleShot(0, mesa.get(), &QWidget::close);
      return;
    }
    if (o_.chatTrasNueva && ChatTrasNueva()) return;
    if (!f.EsperandoContinuar) return;
    const bool turnoPropio = f.JuegoEnRed && f.ModoEspera == 2 && c.mesa.JugadorTurno == 4;
    if (turnoPropio && o_.retieneSalida > 0 && RetieneSalida()) return;
    if (turnoPropio && o_.alternaDobles && o_.administrador) AlternaDobles();
    if (turnoPropio && o_.chatPersona && !chatCerrado_) {
      if (!chatEsperado_) {
        chatEsperado_ = true;
        // The chat panel's place follows the length of the bottom hand.
        Anota("# espera a la persona del chat, fichas " + std::to_string(c.mesa.FichasRecibidas[4]));
        Escribe();
      }
      if (aperturasChat_ > 0 && !red->VentanaChat()) chatCerrado_ = true;
      return;
    }
    if (turnoPropio && !o_.chat.empty() && o_.administrador && !o_.chatPersona && !o_.chatTrasNueva &&
        !chatEnviado_) {
      chatEnviado_ = true;
      QTimer::singleShot(0, [this] { Pulsa(10); });
      return;
    }
    if (turnoPropio && o_.muereEnTurno && c.mesa.NumJugada >= 2) {
      // Held here until the test, once the others wait for this play, kills it.
      if (!muerteAnotada_) {
        muerteAnotada_ = true;
        Anota("# muere en la jugada " + std::to_string(c.mesa.NumJugada));
        Escribe();
      }
      return;
    }
    if (f.JuegoEnRed && f.ModoEspera == 1 && c.mesa.ManoEnJuego) {
      // Offered for a seat whose person was lost: pressed as a person would.
      Anota("# continuar en la jugada " + std::to_string(c.mesa.NumJugada) + " del puesto " +
            std::to_string(PuestoDeRed(c.mesa.JugadorTurno)));
      mesa->Botonera->PulsaContinuar();
      return;
    }
    if (c.mesa.ManoTerminada) {
      AnotaMano();
      if (o_.cambia == "anotacion" && AnotaAnotacion()) return;
      if (o_.retieneContinuar > 0 && RetieneContinuar()) return;
      if (o_.manos > 0 && c.partida.NumMano >= o_.manos && !terminada) {
        Anota("# fin tras la mano " + std::to_string(c.partida.NumMano));
        Termina();
        return;
      }
      if (o_.muereEnReparto) {
        // Held in this hand's last wait while the clients go on to wait for
        // the next deal, until the test kills it.
        if (!muerteAnotada_) {
          muerteAnotada_ = true;
          Anota("# muere antes del reparto de la mano " + std::to_string(c.partida.NumMano + 1));
          Escribe();
        }
        return;
      }
      if (!o_.ventanaEnFin.empty() && !ventanaAbierta_) {
        ventanaAbierta_ = true;
        Pulsa(o_.ventanaEnFin == "normas" ? 3 : 2);
        return;
      }
      const bool cambia = !o_.cambiaEnFin.empty();
      if ((o_.nuevaPartida || cambia) && !nuevaHecha_) {
        if (cambia && !std::filesystem::exists(std::filesystem::path(o_.datos) / "cambia")) return;
        // A short game replaces this one once the clients wait for the next deal: each
        // says so through --fines; without it they are given a while. With a client's
        // window open over its hand's end, the file "cambia" says it is open.
        const bool senales = !o_.fines.empty() && !cambia;
        if (senales && !EsperanReparto(c.partida.NumMano + 1)) return;
        nuevaHecha_ = true;
        QTimer::singleShot(senales || cambia ? 0 : 500, [this] {
          nuevaEnCurso_ = true;
          c.partida.TantosPartida = 5;
          c.partida.LimitePartida = 5;
          // As the rules window's exit sends them, before the new game.
          if (!o_.cambiaEnFin.empty()) CambiaReglas();
          red->EnviaATodos("TRV4608");
          ComienzaPartida(c);
        });
        return;
      }
      // This game's last wait lasts until the new game has replaced it.
      if (nuevaHecha_ && !nuevaEnCurso_) return;
    }
    OcultaBotonContinuar(c);
  }

  // The administrator's line, in the game its button 1 started once that game's
  // first play is on the table; true as it is sent.
  bool ChatTrasNueva() {
    const auto& m = c.mesa;
    if (!nuevaPulsada_ || chatEnviado_ || o_.chat.empty() || !o_.administrador || !c.flujo.JuegoEnRed) return false;
    // The game before the press stood at a hand; the new one starts from none.
    if (c.partida.NumMano == 0) nuevaComenzada_ = true;
    if (!nuevaComenzada_ || !c.partida.PartidaEnJuego || !m.ManoEnJuego || m.NumJugada < 2) return false;
    chatEnviado_ = true;
    Anota("# chat en la jugada " + std::to_string(m.NumJugada) + " de la nueva partida");
    QTimer::singleShot(0, [this] { Pulsa(10); });
    return true;
  }

  // Button 1 pressed while a client's play waits in the queue, untaken; then
  // every wait of the new game looks for it there.
  void NuevaConJugada() {
    auto& f = c.flujo;
    const auto& m = c.mesa;
    const auto& cola = f.ColaMensajesRed;
    if (!jugadaAnterior_.codigo.empty()) {
      // Found by the order it came in, never by its bytes: a play of the new
      // game may repeat it byte for byte (the same answer to the forced lead).
      for (std::size_t i = 0; i < cola.size() && !anteriorVista_; ++i) {
        if (cola[i].numero != jugadaAnterior_.numero) continue;
        anteriorVista_ = true;
        Anota("# jugada de la partida anterior en la nueva partida");
      }
      return;
    }
    if (!f.JuegoEnRed || !c.partida.PartidaEnJuego || !f.EsperandoRed || !m.ManoEnJuego || m.NumJugada < 2 ||
        f.PuestoEsperadoRed != m.JugadorTurno || cola.empty() || cola.front().codigo != "06" ||
        cola.front().origen != m.JugadorTurno)
      return;
    jugadaAnterior_ = cola.front();
    Anota("# nueva partida con la jugada " + std::to_string(m.NumJugada) + " del puesto " +
          std::to_string(PuestoDeRed(m.JugadorTurno)) + " en cola");
    Escribe();
    c.partida.TantosPartida = 5;
    c.partida.LimitePartida = 5;
    Pulsa(1);
  }

  // At a game's first lead: the moment --seis-doble asks for, a new game when
  // this deal cannot offer it, and the change made through the rules window.
  // True while this computer's turn is to wait for the new game.
  bool SeisDoble() {
    const auto& f = c.flujo;
    const auto& m = c.mesa;
    const auto& p = c.partida;
    if (seisDobleHecho_ || otraPartida_ || !f.JuegoEnRed || !p.PartidaEnJuego || p.NumMano != 1 ||
        !m.ManoEnJuego || m.ManoTerminada)
      return false;
    const bool espera = f.EsperandoRed && f.PuestoEsperadoRed == m.JugadorTurno;
    const bool turno = f.EsperandoContinuar && f.ModoEspera == 2 && m.JugadorTurno == 4;
    const int sale = m.JugadorTurno;
    const int seis = BuscaPoseedorFicha(c, 6, 6);
    const bool ocasion = m.NumJugada == 1 && (o_.seisDoble == "espera" ? espera : turno) && seis != sale;
    // Only the lead's own wait is looked at; one that went by unseen is no moment either.
    if (!ocasion && m.NumJugada == 1 && !espera && !turno) return false;
    if (!ocasion) {
      if (++repartosSeisDoble_ > 200) {
        Anota("# sin ocasión para el seis doble");
        seisDobleHecho_ = true;
        return false;
      }
      otraPartida_ = true;
      QTimer::singleShot(0, [this] {
        otraPartida_ = false;
        red->EnviaATodos("TRV4608");
        ComienzaPartida(c);
      });
      return true;
    }
    seisDobleHecho_ = true;
    Anota("# seis doble en la " + o_.seisDoble + ": sale el puesto " + std::to_string(PuestoDeRed(sale)) +
          ", el seis doble en el puesto " + std::to_string(PuestoDeRed(seis)));
    Pulsa(3);
    Anota("# tras las normas: sale el puesto " + std::to_string(PuestoDeRed(m.JugadorTurno)) + ", primera mano " +
          std::to_string(p.PrimeraMano));
    Escribe();
    return false;
  }

  // The rules window as a person uses it: "Primera mano de la partida" stepped on
  // to "Se sale con el Seis Doble", then the window's exit.
  void NormasSeisDoble() {
    Normas ventana(c, k, mesa.get(), mesa.get());
    ventana.show();
    for (int i = 0; i < 3 && c.partida.PrimeraMano != 1; ++i) ventana.PulsaSelectorNormas(37, 15, 20);
    if (c.partida.PrimeraMano != 1) Anota("# el selector no llegó al seis doble");
    ventana.PulsaSalir();
  }

  // The rules of the game that replaces the first.
  void CambiaReglas() {
    auto& p = c.partida;
    if (o_.cambiaEnFin == "primera") p.PrimeraMano = 1;
    if (o_.cambiaEnFin == "fichas") p.FichasPorJugador = 8;
    if (o_.cambiaEnFin == "puestos") {
      p.EstadoJugador[3] = 2;
      CalculaValoresDerivados(c);
      p.ModoJuego = 2;
      p.FichasPorJugador = 7;
      p.RemanentesMonton = static_cast<std::int16_t>(28 - 7 * p.NumJugadores);
    }
    Anota("# reglas de la nueva partida: " + Reglas());
    red->EnviaConfiguracionRed();
  }

  std::string Reglas() const {
    const auto& p = c.partida;
    const bool retenidas = p.ReglasRetenidas || !c.flujo.ConfiguracionRetenida.empty();
    return "primera mano " + std::to_string(p.PrimeraMano) + ", retenidas " + (retenidas ? "sí" : "no") +
           ", fichas " + std::to_string(p.FichasPorJugador) + ", montón " + std::to_string(p.RemanentesMonton) +
           ", jugadores " + std::to_string(p.NumJugadores);
  }

  // The window open, as a person keeps it, while the game that replaces this one
  // starts under it; its exit is pressed at that game's first lead.
  void AbiertaHastaLaSalida(QDialog& ventana, std::function<void()> salir) {
    salir_ = std::move(salir);
    Anota("# ventana abierta");
    Escribe();
    ventana.exec();
    salir_ = nullptr;
  }
  // The first lead of the game started under the window, not yet played: the pass
  // that opens its turn shows it, whoever leads. Its wait may show it to no pass: a
  // remote leader's play that came with the deal is taken before that wait lets
  // events run.
  bool EnLaSalidaDeLaNueva() const {
    const auto& m = c.mesa;
    return c.partida.PartidaEnJuego && c.partida.NumMano == 1 && m.ManoEnJuego && !m.ManoTerminada &&
           m.NumJugada == 1;
  }

  // The change --cambia asks for, once at each moment it names.
  void CambiaNormas() {
    const auto& f = c.flujo;
    const auto& m = c.mesa;
    const auto& p = c.partida;
    if (!f.JuegoEnRed || !p.PartidaEnJuego) return;
    const auto& cola = f.ColaMensajesRed;
    const bool enCola = f.EsperandoRed && m.ManoEnJuego && !m.ManoTerminada && f.PuestoEsperadoRed == m.JugadorTurno &&
                        !cola.empty() && cola.front().codigo == "06" && cola.front().origen == m.JugadorTurno;
    const bool finMano = f.EsperandoContinuar && m.ManoTerminada;
    const bool turno = f.EsperandoContinuar && f.ModoEspera == 2 && m.JugadorTurno == 4 && m.ManoEnJuego &&
                       !m.ManoTerminada;
    // Points of the game lowered to 5 end it at the next check.
    const bool alCinco = std::max(p.TantosAcumulados[1], p.TantosAcumulados[2]) >= 5;
    bool ocasion = false;
    if (o_.cambia == "puntos-cola") ocasion = enCola;
    else if (o_.cambia == "puntos-fin") ocasion = finMano;
    else if (o_.cambia == "tantos-turno") ocasion = turno && p.NumMano >= 2 && alCinco && !cambioHecho_;
    else if (o_.cambia == "tantos-fin") ocasion = finMano && alCinco && !cambioHecho_;
    else if (o_.cambia == "nombre" || o_.cambia == "anotacion" || o_.cambia == "pareja")
      ocasion = turno && p.NumMano == 1 && !cambioHecho_;
    else ocasion = enCola && p.NumMano < 4 && m.NumJugada == 1 && !cambioHecho_;
    const std::string momento = p.CodigoPartida + "/" + std::to_string(p.NumMano) + "/" +
                                std::to_string(m.NumJugada) + (finMano ? "/fin" : "");
    if (!ocasion || momento == momentoCambio_) return;
    momentoCambio_ = momento;
    cambioHecho_ = true;
    Anota("# cambio en la mano " + std::to_string(p.NumMano) + " jugada " + std::to_string(m.NumJugada));
    if (o_.cambia == "sentido" || o_.cambia == "nombre") {
      VentanaPersonal ventana(c, k, *mesa, mesa.get());
      ventana.show();
      if (o_.cambia == "sentido") {
        ventana.Pic_Selector_MouseDown(23, 15, 20);
      } else {
        // Typed in its box, as its edit handler takes it.
        ventana.Txt_Nombre[3]->setText(QStringLiteral("Levante"));
        ventana.CambiaNombre(3);
      }
      ventana.PulsaSalir();
    } else {
      Normas ventana(c, k, mesa.get(), mesa.get());
      ventana.show();
      if (o_.cambia.rfind("tantos", 0) == 0) {
        // Typed in its box and confirmed.
        QLineEdit* caja = ventana.SpinDe(111)->Tex_Spin();
        caja->setText(QString::fromStdString(o_.teclea));
        ventana.ValidaSpin(111);
        Anota("# tantos tecleados " + o_.teclea + ": mostrados " + caja->text().toStdString() + ", guardados " +
              std::to_string(p.TantosPartida));
      } else {
        ventana.PulsaSelectorNormas(o_.cambia == "anotacion" ? 38 : o_.cambia == "pareja" ? 41 : 39, 15, 20);
      }
      ventana.PulsaSalir();
    }
    Escribe();
  }

  // At its first turn of hand 2 the rules window is opened as a person does and left
  // open until network play has closed under it; then 5 points typed, and its exit.
  void NormasHastaElCorte() {
    const auto& f = c.flujo;
    const auto& m = c.mesa;
    const bool turno = f.JuegoEnRed && f.EsperandoContinuar && f.ModoEspera == 2 && m.JugadorTurno == 4 &&
                       m.ManoEnJuego && !m.ManoTerminada;
    if (normasAbiertas_ || !turno || c.partida.NumMano != 2) return;
    normasAbiertas_ = true;
    Normas ventana(c, k, mesa.get(), mesa.get());
    ventana.show();
    Anota("# normas abiertas en la mano 2, anotación " + std::to_string(c.partida.SistemaAnotacion));
    Escribe();
    QTimer corte;
    QObject::connect(&corte, &QTimer::timeout, [this, &corte, &ventana] {
      if (c.flujo.JuegoEnRed) return;
      corte.stop();
      ventana.SpinDe(111)->Tex_Spin()->setText(QStringLiteral("5"));
      ventana.ValidaSpin(111);
      ventana.PulsaSalir();
    });
    corte.start(20);
    ventana.exec();
    Anota("# normas tras el corte: anotación " + std::to_string(c.partida.SistemaAnotacion) + ", puntos " +
          std::to_string(c.partida.TantosPartida) + ", retenidas " + (c.partida.ReglasRetenidas ? "sí" : "no"));
    Escribe();
  }

  // The scoring system a hand ended under; true when it is not the game's first, and
  // the game is ended.
  bool AnotaAnotacion() {
    const auto& p = c.partida;
    const std::string clave = p.CodigoPartida + "/" + std::to_string(p.NumMano);
    if (clave == anotacionVista_) return false;
    anotacionVista_ = clave;
    Anota("# anotación " + std::to_string(p.SistemaAnotacion) + " al final de la mano " + std::to_string(p.NumMano));
    if (p.SistemaAnotacion == 2) return false;
    Anota("# anotación cambiada");
    Termina();
    return true;
  }

  // The game stopped here, and this computer done.
  void Termina() {
    terminada = true;
    c.partida.PartidaEnJuego = false;
    OcultaBotonContinuar(c);
    Escribe();
  }

  // The wait after a hand's end, held a while.
  bool RetieneContinuar() {
    const std::string mano = c.partida.CodigoPartida + "/" + std::to_string(c.partida.NumMano);
    if (mano != manoRetenida_) {
      manoRetenida_ = mano;
      continuarRetenido_.start();
    }
    return continuarRetenido_.elapsed() < o_.retieneContinuar;
  }

  // Its own play of a game's first lead, held a while.
  bool RetieneSalida() {
    const auto& m = c.mesa;
    if (c.partida.NumMano != 1 || m.NumJugada != 1 || m.ManoTerminada) {
      salidaRetenida_.invalidate();
      return false;
    }
    if (!salidaRetenida_.isValid()) salidaRetenida_.start();
    return salidaRetenida_.elapsed() < o_.retieneSalida;
  }

  // Once per turn of its own: the other rule, sent as the rules window sends it.
  void AlternaDobles() {
    auto& p = c.partida;
    const int turno = p.NumMano * 100 + c.mesa.NumJugada;
    if (turno == turnoDobles_) return;
    turnoDobles_ = turno;
    p.JugadorConNDobles = static_cast<std::int16_t>(p.JugadorConNDobles == 2 ? 1 : 2);
    Anota("# dobles " + std::to_string(p.JugadorConNDobles) + " en la mano " + std::to_string(p.NumMano) +
          " jugada " + std::to_string(c.mesa.NumJugada));
    red->EnviaConfiguracionRed();
  }

  bool Respuesta(const std::string& titulo) {
    // Once this game is over, a client leaving is no reason to cut the others.
    if (terminada && titulo == "Jugador desconectado") return false;
    const auto r = o_.respuestas.find(titulo);
    return r == o_.respuestas.end() || r->second;
  }

  // The box --retiene-caja or --congela-caja names, held until the test lets it go
  // (or, held with events running, until the room closes it: box `caja` of
  // cajasAbiertas); true when it was.
  bool RetieneCaja(const std::string& titulo, std::size_t caja) {
    const bool retiene = !o_.retieneCaja.empty() && titulo == o_.retieneCaja;
    const bool congela = !o_.congelaCaja.empty() && titulo == o_.congelaCaja;
    if ((!retiene && !congela) || cajaRetenida_) return false;
    cajaRetenida_ = true;
    cajaAbierta_ = true;
    Anota("# caja abierta: " + titulo);
    Escribe();
    const std::filesystem::path suelta = std::filesystem::path(o_.datos) / "suelta-caja";
    QElapsedTimer abierta;
    abierta.start();
    if (congela) {
      while (!std::filesystem::exists(suelta) && abierta.elapsed() < prueba::Plazo(120000)) QThread::msleep(20);
    } else {
      // Open as the program's box is: a lost connection's answer given over it waits for it.
      VentanaContada contada(c.flujo);
      while (!std::filesystem::exists(suelta) && !c.flujo.SalirPrograma && !cajasAbiertas[caja]) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
      }
    }
    cajaAbierta_ = false;
    if (cajasAbiertas[caja]) {
      Anota("# caja cerrada por la sala: " + titulo);
      Escribe();
      return true;
    }
    relojJugador_->Adelanta(o_.cajaTarda);
    Anota("# caja cerrada: " + titulo);
    // Seen as the box closes: the question is asked once events run again.
    for (std::int16_t s : redJugador_->SueltaCortes()) Anota("# corte tras la caja: puesto " + std::to_string(s));
    Escribe();
    return true;
  }

  void Mensaje(const std::string& titulo) {
    Anota("# mensaje: " + titulo);
    // Seen at once: a test may wait for a box, whatever comes after it.
    Escribe();
    // The connection lost mid-game: the administrator's (asked while still in
    // network play) or a client's (asked once out of it).
    const bool corte = (o_.administrador ? titulo == "Jugador desconectado"
                                         : titulo == "Juego en red" && !c.flujo.JuegoEnRed) &&
                       !o_.EnSala() && !o_.reconecta && fueEnRed_ && !terminada;
    if (corte && Respuesta(titulo) && !corteProgramado_) {
      corteProgramado_ = true;
      QTimer::singleShot(prueba::Plazo(2000), mesa.get(), [this] { CompruebaTrasCorte(); });
    }
    if (titulo == "Final de este juego" && o_.retieneFinal > 0) {
      QElapsedTimer leida;
      leida.start();
      while (leida.elapsed() < o_.retieneFinal && !c.flujo.SalirPrograma)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (titulo != "Final de Partida") return;
    const auto& p = c.partida;
    std::ostringstream s;
    s << "fin de partida: tantos" << Totales() << ", gana la pareja " << ParejaDeRed(c.mesa.ParejaGanadoraMano);
    Anota(s.str());
    Anota("# partida " + p.CodigoPartida + (c.flujo.JuegoEnRed ? " en red" : " local"));
    if (o_.cambia == "anotacion" && o_.administrador && !nuevaPedida_) {
      // The next game, once this one's loop has returned.
      nuevaPedida_ = true;
      QTimer::singleShot(0, mesa.get(), [this] {
        nuevaTrasFin_ = true;
        ComienzaPartida(c);
      });
      return;
    }
    terminada = true;
  }

  // The pairs' totals, or each seat's own in the administrator's numbering.
  std::string Totales() const {
    const auto& p = c.partida;
    std::ostringstream s;
    if (p.ModoJuego == 1) {
      s << " " << p.TantosAcumulados[ParejaLocal(1)] << " " << p.TantosAcumulados[ParejaLocal(2)];
    } else {
      for (int v = 1; v <= 4; ++v) s << " " << p.TantosAcumulados[JugadorLocalDeRed(c, static_cast<std::int16_t>(v))];
    }
    return s.str();
  }

  void Anota(const std::string& linea) {
    transcripcion_ << linea << "\n";
  }
  // Written whole and renamed over the last one: a test reading it meanwhile sees
  // the last transcript or this one, never a file cut short.
  bool Escribe() {
    const std::string ruta = o_.datos + "/partida.txt";
    {
      std::ofstream f(ruta + ".nuevo");
      if (!EscribeEn(f)) return false;
    }
    std::error_code ec;
    std::filesystem::rename(ruta + ".nuevo", ruta, ec);
    return !ec;
  }
  bool EscribeEn(std::ofstream& f) {
    f << transcripcion_.str();
    for (std::size_t i = 1; i < c.flujo.MensajesRed.size(); ++i) {
      const std::string& r = c.flujo.MensajesRed[i];
      if (RecortaBlancos(r).empty()) continue;
      std::string texto = Cp1252AUtf8(r.substr(std::min<std::size_t>(14, r.size())));
      std::replace(texto.begin(), texto.end(), '\r', '|');
      texto.erase(std::remove(texto.begin(), texto.end(), '\n'), texto.end());
      f << "# chat " << i << ": " << RecortaBlancos(Cp1252AUtf8(r.substr(0, 9))) << ": " << RecortaBlancos(texto)
        << "\n";
    }
    return bool(f);
  }

  Contexto c;
  ContextoKit k;
  std::unique_ptr<Mesa> mesa;
  std::unique_ptr<JuegoRed> red;
  bool terminada = false;
  // The check after a lost administrator is written.
  bool comprobada = false;
  // Nesting of the game's waits letting events run at this moment.
  int enEspera = 0;
  // The boxes open now, the topmost last: whether the program closed each.
  std::vector<bool> cajasAbiertas;

  // A file of the table's shared folder (--fines), written once.
  void Senal(const std::string& nombre) {
    const std::filesystem::path f = std::filesystem::path(o_.fines) / nombre;
    if (!std::filesystem::exists(f)) std::ofstream(f) << "\n";
  }
  // Whether every client still connected waits for the deal of hand `mano`.
  bool EsperanReparto(int mano) {
    for (int s = 1; s <= 3; ++s) {
      const std::string nombre = "reparto-" + std::to_string(s) + "-" + std::to_string(mano);
      if (red->ClienteConectado(static_cast<std::int16_t>(s)) &&
          !std::filesystem::exists(std::filesystem::path(o_.fines) / nombre))
        return false;
    }
    return true;
  }

  // Without --fines, how long a computer whose game is over waits for a peer that never
  // says its own is (its Plazo): far longer than a peer starved on a busy machine takes to
  // reach its game's end, which it then says at once.
  static constexpr int kEsperaFinMs = 60000;

  // Once its game is over: says so to the others, and whether it may leave. A client
  // leaves once the administrator has gone, and the administrator once every client
  // still connected has said its game is over: either going first would cut a computer
  // still inside its game's last box, which answers the lost connection. They say so
  // through files in the --fines folder, or else by name (FinDicho).
  bool PuedeIrse(std::int64_t msTerminada) {
    bool conectado = red->SocketCliente() != nullptr;
    for (int s = 1; s <= 3; ++s) conectado = conectado || red->ClienteConectado(static_cast<std::int16_t>(s));
    namespace fs = std::filesystem;
    const bool porNombre = o_.fines.empty();
    // In room mode the seat and the role come with the table handed over.
    const bool administrador = porNombre ? red->SocketCliente() == nullptr : o_.administrador;
    const int puesto = porNombre ? c.flujo.PuestoRed : o_.puesto;
    const auto terminado = [&](int s) {
      return porNombre ? FinDicho::Dicho(o_.puertos, s) : fs::exists(fs::path(o_.fines) / ("fin-" + std::to_string(s)));
    };
    // A game played to its end inside a box held open is over once that box has closed.
    if (!administrador && cajaAbierta_) return false;
    if (porNombre && (!conectado || msTerminada > prueba::Plazo(kEsperaFinMs))) return true;
    if (!administrador) {
      if (porNombre)
        finDicho_.Dice(o_.puertos, puesto);
      else
        Senal("fin-" + std::to_string(puesto));
      return red->SocketCliente() == nullptr;
    }
    for (int s = 1; s <= 3; ++s)
      if (red->ClienteConectado(static_cast<std::int16_t>(s)) && !terminado(s)) return false;
    return true;
  }

 private:
  // A turn from the cut on that waits for a play, this computer's own or one
  // from the network: every computer of the table stops at the same one, its
  // recovery file written at it.
  bool EnParada() const {
    const auto& f = c.flujo;
    const auto& m = c.mesa;
    if (o_.cortaMano == 0 || !f.JuegoEnRed || !c.partida.PartidaEnJuego || m.ManoTerminada) return false;
    if (c.partida.NumMano != o_.cortaMano || m.NumJugada < o_.cortaJugada) return false;
    return f.EsperandoRed || (f.EsperandoContinuar && f.ModoEspera == 2 && m.JugadorTurno == 4);
  }

  // A seat of this computer in the administrator's numbering, and back.
  int PuestoDeRed(int local) const {
    int v = local + c.flujo.PuestoRed - 4;
    if (v < 1) v += 4;
    return v;
  }
  // Pairs are seats 1 and 3, 2 and 4: turning the table by an odd number of
  // seats swaps them.
  int ParejaDeRed(int pareja) const {
    if (pareja != 1 && pareja != 2) return 0;
    return c.flujo.PuestoRed % 2 == 1 ? 3 - pareja : pareja;
  }
  int ParejaLocal(int parejaDeRed) const { return ParejaDeRed(parejaDeRed); }

  void Pulsa(int boton) {
    mesa->Botonera->ActualizaBoton(boton);
    mesa->Botonera->PulsaBoton(boton);
  }

  void PreparaMesa() {
    auto& p = c.partida;
    const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
    for (int s = 1; s <= 4; ++s) {
      p.NombreJugador[s] = nombres[s];
      p.NivelJugador[s] = 10;
      p.EstadoJugador[s] = 1;
      p.ControlJugador[s] = s == 4 ? 1 : 2;
      p.CaracterJugador[s] = 2;
      p.FichasVisibles[s] = s == 4 ? 2 : 1;
    }
    p.ModoJuego = 1;
    p.SistemaReparto = 2;
    p.JugadorConNDobles = static_cast<std::int16_t>(o_.dobles);
    p.TurnoSalida = 1;
    p.SistemaAnotacion = o_.unidades ? 2 : 1;
    p.PrimeraMano = o_.seisDoble.empty() && o_.cambiaEnFin != "primera" ? 1 : 2;
    p.PausaEntreJugadas = false;
    p.PararSiPasa = false;
    p.TantosMasSalida = false;
    p.FichasPorJugador = 7;
    p.RemanentesMonton = 0;
    // A game that a first hand cannot end, when a new one is to replace it
    // or a later hand is cut.
    const bool larga = o_.nuevaPartida || o_.nuevaConJugada || o_.cortaMano > 0 || o_.muereEnReparto ||
                       !o_.cambiaEnFin.empty();
    p.TantosPartida = o_.manos > 0 ? 995 : larga ? 200 : 5;
    if (o_.tantosSalida) {
      p.TantosMasSalida = true;
      p.TantosPartida = 200;
      p.GanadorSiEmpate = 2;
    }
    // Every hand scores something, counted by units.
    if (o_.cambia == "pareja") {
      p.GanadorSiEmpate = 2;
      p.SistemaAnotacion = 2;
    }
    if (o_.cambia == "anotacion") {
      p.SistemaAnotacion = 2;
      p.TantosPartida = 200;
    }
    p.LimitePartida = p.TantosPartida;
    CalculaValoresDerivados(c);
    if (o_.partidaPrevia) {
      // A local game of this computer, not yet dealt, that the hand-over keeps.
      p.CodigoPartida = "202601011200";
      p.PartidaEnJuego = true;
      p.NumMano = 1;
      GrabaPartida(c, p.CodigoPartida, true);
    }
  }

  // A room that handed nothing over (--sale-tras-sala): what stands, and done (a game
  // on stopped).
  void SinMesa() {
    if (!o_.saleTrasSala || terminada) return;
    Anota(std::string("# sala sin mesa: ") + (c.partida.PartidaEnJuego ? "partida en juego" : "sin partida") + ", " +
          (c.flujo.JuegoEnRed ? "en red" : "fuera de red"));
    Termina();
  }

  // The room window's stand-in: the first opening, and with --reconecta every
  // later one, hands the table over.
  void SalaDeMesas() {
    Anota("# sala de mesas");
    if (terminada || entregas_ > (o_.reconecta ? 1 : 0)) return SinMesa();
    const bool continuar = o_.continuar || entregas_ > 0;
    ++entregas_;
    auto& f = c.flujo;
    auto& p = c.partida;
    // As entering the room does: the game on the table saved, its code kept.
    if (p.CodigoPartida != "000000000000") GrabaPartida(c, p.CodigoPartida);
    p.CodigoPartidaPrevia = p.CodigoPartida;
    const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
    auto& d = f.DatosMesaRed;
    for (std::size_t s = 1; s <= 4; ++s) {
      d.TipoJug[s] = s == 4 ? 0 : static_cast<std::int16_t>(o_.tipos[s - 1] - '0');
      const bool persona = s == 4 || d.TipoJug[s] == 1 || d.TipoJug[s] == 2;
      d.NombreEnMesa[s] = persona ? nombres[s] + std::string(9 - nombres[s].size(), ' ') : std::string(9, ' ');
      d.NivelJug[s] = s == 4 ? 0 : static_cast<std::int16_t>(o_.niveles[s]);
    }
    d.IPServidor = o_.administrador ? std::string(39, ' ') : "127.0.0.1" + std::string(30, ' ');
    f.PuestoRed = static_cast<std::int16_t>(o_.puesto);
    f.RolRed = o_.administrador ? 1 : 2;
    f.ContinuarAplazada = continuar;
    f.JuegoRedPendiente = true;
  }

  // At each hand's first pass in play, the limit and first scoring hand's points it is played under.
  void AnotaLimite() {
    const auto& p = c.partida;
    const auto& m = c.mesa;
    if (!p.PartidaEnJuego || !m.ManoEnJuego || m.ManoTerminada) return;
    const std::string clave = p.CodigoPartida + "/" + std::to_string(p.NumMano);
    if (clave == manoLimite_) return;
    manoLimite_ = clave;
    Anota("# mano " + std::to_string(p.NumMano) + " en juego: límite " + std::to_string(p.LimitePartida) +
          ", salida " + std::to_string(p.TantosSalida));
  }

  // At each hand's first pass in play, the game's totals as this computer has them.
  void AnotaTotales() {
    const auto& p = c.partida;
    const auto& m = c.mesa;
    if (!p.PartidaEnJuego || !m.ManoEnJuego || m.ManoTerminada) return;
    const std::string clave = p.CodigoPartida + "/" + std::to_string(p.NumMano);
    if (clave == manoTotales_) return;
    manoTotales_ = clave;
    Anota("# mano " + std::to_string(p.NumMano) + " en juego: totales" + Totales());
  }

  void AnotaRechazo() {
    if (rechazoAnotado_ || o_.administrador || o_.EnSala()) return;
    // The phase's attempt is a socket of the network service's own until it connects.
    for (const QTcpSocket* s : red->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
      if (s->error() != QAbstractSocket::ConnectionRefusedError) continue;
      rechazoAnotado_ = true;
      Anota("# conexión rehusada");
      Escribe();
      return;
    }
  }

  void AnotaPaneles() {
    const PanelesEspera& e = mesa->Espera;
    const std::string titulo = e.Pic_Info && !e.Pic_Info->isHidden() ? e.Tex_Titulo->text().toStdString() : "";
    if (titulo == panelAnotado_) return;
    panelAnotado_ = titulo;
    if (titulo.empty()) return;
    Anota("# panel: " + titulo);
    // Seen at once: a test may wait for a panel.
    Escribe();
  }

  // The seats as this computer has them, whenever they change in a network
  // game; the first time with the hand and play the game stands at.
  void AnotaAsientos() {
    const auto& p = c.partida;
    std::ostringstream s;
    for (int v = 1; v <= 4; ++v) {
      const int l = JugadorLocalDeRed(c, static_cast<std::int16_t>(v));
      s << " " << v << "=" << RecortaBlancos(p.NombreJugador[l]) << "/" << p.ControlJugador[l] << "/"
        << p.NivelJugador[l] << "/" << p.EstadoJugador[l];
    }
    if (enRedAntes_ && s.str() == asientos_) return;
    const bool primera = !enRedAntes_;
    asientos_ = s.str();
    enRedAntes_ = true;
    if (primera) {
      Anota("# en red: mano " + std::to_string(p.NumMano) + " jugada " + std::to_string(c.mesa.NumJugada) +
            ", puestos" + asientos_);
    } else {
      Anota("# puestos" + asientos_);
    }
    // Written now, not at the exit: a test waits for this line while the
    // game goes on, and a short game may end, and its computers leave, before
    // a busy one has written the file it leaves on.
    Escribe();
  }

  // Sends the text from the chat window, the window's picture saved. A
  // client's own line comes into its log only with the administrator's relay.
  void ChatAbierto(VentanaMensajesRed& v) {
    ++aperturasChat_;
    if (o_.retieneChat && aperturasChat_ == 1) return RetieneChat(v);
    const std::string archivo = o_.datos + "/chat" + std::to_string(aperturasChat_) + ".png";
    const bool envia = !o_.chat.empty() && !chatPropioEnviado_;
    if (!envia) {
      v.grab().save(QString::fromStdString(archivo));
      Anota("# chat abierto sin enviar");
      PulsaImagen(v.Pic_BotSalir);
      return;
    }
    chatPropioEnviado_ = true;
    std::string texto = o_.chat;
    std::replace(texto.begin(), texto.end(), '|', '\n');
    const std::size_t antes = Lineas();
    Anota(std::string("# chat: enviar ") + (v.Pic_Enviar->isHidden() ? "oculto" : "visible") + " en blanco");
    v.Txt_Enviar->setPlainText(QStringLiteral("   "));
    Anota(std::string("# chat: enviar ") + (v.Pic_Enviar->isHidden() ? "oculto" : "visible") + " con blancos");
    v.Txt_Enviar->setPlainText(QString::fromStdString(texto));
    PulsaImagen(v.Pic_Enviar);
    // The administrator's line is in its log at once, a client's not yet.
    Anota(std::string("# chat: enviado, en el registro ") + (LineaPropia(texto) ? "sí" : "no"));
    QPointer<VentanaMensajesRed> ventana(&v);
    auto* espera = new QTimer(&v);
    QObject::connect(espera, &QTimer::timeout, [this, ventana, antes, archivo, espera] {
      if (!ventana || Lineas() == antes) return;
      espera->stop();
      Anota("# chat: de vuelta, líneas " + std::to_string(Lineas()));
      ventana->grab().save(QString::fromStdString(archivo));
      // The window opened by a person is the person's to close.
      if (!o_.chatPersona) PulsaImagen(ventana->Pic_BotSalir);
    });
    espera->start(20);
  }
  // Held open, events running, until the test lets it go.
  void RetieneChat(VentanaMensajesRed& v) {
    Anota("# chat retenido: mano " + std::to_string(c.partida.NumMano) + " jugada " +
          std::to_string(c.mesa.NumJugada) + ", fichas " + std::to_string(c.mesa.FichasEnMano[4]));
    Escribe();
    const std::filesystem::path suelta = std::filesystem::path(o_.datos) / "suelta-chat";
    QPointer<VentanaMensajesRed> ventana(&v);
    auto* espera = new QTimer(&v);
    QObject::connect(espera, &QTimer::timeout, [this, ventana, espera, suelta] {
      if (!ventana || !std::filesystem::exists(suelta)) return;
      espera->stop();
      Anota("# chat soltado");
      Escribe();
      PulsaImagen(ventana->Pic_BotSalir);
    });
    espera->start(20);
  }
  bool LineaPropia(const std::string& texto) const {
    const std::string nombre = RecortaBlancos(c.partida.NombreJugador[4]);
    for (const auto& r : c.flujo.MensajesRed) {
      if (RecortaBlancos(r).empty()) continue;
      std::string t = Cp1252AUtf8(r.substr(std::min<std::size_t>(14, r.size())));
      t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
      if (RecortaBlancos(Cp1252AUtf8(r.substr(0, 9))) == nombre && RecortaBlancos(t) == texto) return true;
    }
    return false;
  }
  std::size_t Lineas() const {
    std::size_t n = 0;
    for (const auto& r : c.flujo.MensajesRed) n += RecortaBlancos(r).empty() ? 0 : 1;
    return n;
  }

  // Run by a timer, so from whatever loop lets events run: inside a wait's
  // pass when a wait of the stopped game still runs.
  void CompruebaTrasCorte() {
    const auto visible = [](const QWidget* w) { return w && !w->isHidden(); };
    Anota(std::string("# tras el corte: espera ") + (enEspera > 0 ? "en curso" : "terminada") + ", turno " +
          (visible(mesa->Espera.Pic_TexTurno) ? "visible" : "oculto") + ", espera " +
          (visible(mesa->Espera.Pic_Info) ? "visible" : "oculta"));
    // The game on the table, the play its recovery file stands at, and which
    // of the buttons that lead out (new game, personalisation, rules, room,
    // exit) a press would be refused on.
    std::string rehusados;
    for (int n : {1, 2, 3, 7, 9}) {
      mesa->Botonera->ActualizaBoton(n);
      if (!mesa->Botonera->BotonDisponible(n)) rehusados += " " + std::to_string(n);
    }
    const std::string id = IdPartidaRecuperacion(c);
    Anota(std::string("# tras el corte: partida ") + (c.partida.PartidaEnJuego ? "en juego" : "detenida") +
          ", recuperación " +
          (id.size() == 17 ? "mano " + std::to_string(std::atoi(id.substr(12, 3).c_str())) + " jugada " +
                                 std::to_string(std::atoi(id.substr(15, 2).c_str()))
                           : std::string("ninguna")) +
          ", botones rehusados:" + (rehusados.empty() ? std::string(" ninguno") : rehusados));
    comprobada = true;
    Escribe();
    // A wait that never returns would keep the program from ending.
    if (enEspera > 0) std::_Exit(1);
    QApplication::quit();
  }

  // The wait of the game for another computer that has just started, written
  // at once: the test reads it from the transcript.
  void AvisaEspera() {
    const auto& f = c.flujo;
    const auto& m = c.mesa;
    std::string espera;
    if (esperabaReparto_) {
      espera = "# espera el reparto";
    } else if (f.EsperandoRed && m.ManoEnJuego && f.PuestoEsperadoRed == m.JugadorTurno) {
      espera = "# espera la jugada " + std::to_string(m.NumJugada) + " del puesto " +
               std::to_string(PuestoDeRed(m.JugadorTurno));
    }
    const std::string clave = espera + "/" + std::to_string(c.partida.NumMano);
    if (espera.empty() || clave == esperaAvisada_) return;
    esperaAvisada_ = clave;
    Anota(espera);
    Escribe();
  }

  bool PanelDeReparto() const {
    const PanelesEspera& e = mesa->Espera;
    return e.Pic_Info && !e.Pic_Info->isHidden() && e.Tex_Titulo->text() == QStringLiteral("Juego en red") &&
           e.Tex_Mensaje->text().startsWith(QStringLiteral("Está pendiente de la comunicación del Administrador"));
  }

  // The hand just ended: the tiles each seat received, every play, the result.
  void AnotaMano() {
    const auto& m = c.mesa;
    const auto& p = c.partida;
    const std::string clave = p.CodigoPartida + "/" + std::to_string(p.NumMano);
    if (clave == ultimaMano_) return;
    ultimaMano_ = clave;
    std::ostringstream s;
    s << "mano " << p.NumMano << "\n";
    for (int v = 1; v <= 4; ++v) {
      const int l = JugadorLocalDeRed(c, static_cast<std::int16_t>(v));
      std::set<int> fichas;
      for (int i = 1; i <= m.FichasRecibidas[l] && i <= MaxCasillasMano; ++i)
        fichas.insert(NumeroDeFicha(m.Manos[l][i].PintaA, m.Manos[l][i].PintaB));
      s << "  puesto " << v << ":";
      for (int t : fichas) s << " " << t;
      s << "\n";
    }
    for (int j = 1; j <= m.NumJugada && j < static_cast<int>(m.Jugadas.size()); ++j) {
      const RegJugada& r = m.Jugadas[static_cast<std::size_t>(j)];
      // The chain's ends, and which way the opening tile lies, are each
      // computer's own (they follow where the seats sit on its screen): only
      // the tile and the pip it covers are compared.
      const char* accion = r.Accion == 8 ? "roba" : r.Accion == 9 ? "pasa" : "juega";
      s << "  jugada " << j << ": puesto " << PuestoDeRed(r.Jugador) << " " << accion << " ";
      if (j == 1) s << std::min(r.CaraCubre, r.CaraAbre) << "-" << std::max(r.CaraCubre, r.CaraAbre) << "\n";
      else s << r.CaraCubre << "-" << r.CaraAbre << "\n";
    }
    const auto& res = p.ResultadosMano[static_cast<std::size_t>(p.NumMano)];
    s << "  resultado: pareja " << ParejaDeRed(res.ParejaVencedora) << ", tantos " << res.Tantos;
    // The game's totals as this computer has them so far.
    s << ", totales" << Totales();
    Anota(s.str());
  }

  Opciones o_;
  JugadorComputadora jugador_;
  AnalisisDelPrograma analisis_;
  std::unique_ptr<KitJugador> kit_;
  std::ostringstream transcripcion_;
  std::string ultimaMano_;
  std::string panelAnotado_;
  QElapsedTimer reloj_;
  bool muerteAnotada_ = false;
  bool rechazoAnotado_ = false;
  std::string esperaAvisada_;
  std::string asientos_;
  bool enRedAntes_ = false;
  int entregas_ = 0;
  int aperturasChat_ = 0;
  bool enRed_ = false;
  bool saliendo_ = false;
  bool chatEnviado_ = false;
  bool chatPropioEnviado_ = false;
  bool chatEsperado_ = false;
  bool chatCerrado_ = false;
  std::size_t lineasEscritas_ = 0;
  bool chatEnFaseEnviado_ = false;
  bool nuevaComenzada_ = false;
  bool esperabaReparto_ = false;
  bool cerrada_ = false;
  bool nuevaHecha_ = false;
  bool nuevaEnCurso_ = false;
  EntradaColaRed jugadaAnterior_;
  bool anteriorVista_ = false;
  bool parado_ = false;
  bool fueEnRed_ = false;
  bool corteProgramado_ = false;
  int turnoDobles_ = -1;
  bool seisDobleHecho_ = false;
  bool otraPartida_ = false;
  int repartosSeisDoble_ = 0;
  QElapsedTimer salidaRetenida_;
  bool ventanaAbierta_ = false;
  std::function<void()> salir_;
  bool cambioHecho_ = false;
  std::string momentoCambio_;
  std::string manoRetenida_;
  QElapsedTimer continuarRetenido_;
  std::string manoLimite_;
  std::string manoTotales_;
  bool normasAbiertas_ = false;
  std::string anotacionVista_;
  bool nuevaPedida_ = false;
  bool nuevaTrasFin_ = false;
  bool nuevaPulsada_ = false;
  bool cajaRetenida_ = false;
  bool cajaAbierta_ = false;
  FinDicho finDicho_;
  RedJugador* redJugador_ = nullptr;
  RelojJugador* relojJugador_ = nullptr;
  std::unique_ptr<Sala> sala_;
  std::unique_ptr<ConductorSala> conductor_;
};

void KitJugador::MuestraMensaje(const std::string& titulo, const std::string&, std::int16_t, std::int16_t clase,
                                std::int16_t) {
  j_.cajasAbiertas.push_back(false);
  const std::size_t caja = j_.cajasAbiertas.size() - 1;
  j_.Mensaje(titulo);
  const bool retenida = j_.RetieneCaja(titulo, caja);
  const bool cerrada = j_.cajasAbiertas[caja];
  j_.cajasAbiertas.pop_back();
  auto& f = j_.c.flujo;
  // Closed by the program: a question as its "Cancelar".
  f.RespuestaMensaje = clase == 1 || (!cerrada && j_.Respuesta(titulo));
  // As the program's box: the answer to a lost connection given over it is carried out once it has closed.
  if (retenida && f.VentanasAbiertas == 0 && f.CortePendiente != PeticionCorte::Ninguna && j_.k.TrasUltimaVentana)
    j_.k.TrasUltimaVentana();
}

int KitJugador::CajasAbiertas() const { return int(j_.cajasAbiertas.size()); }

void KitJugador::CierraCajas(int quedan) {
  for (std::size_t i = std::size_t(std::max(quedan, 0)); i < j_.cajasAbiertas.size(); ++i) j_.cajasAbiertas[i] = true;
}

void KitJugador::DejaCorrerEventos() {
  ++j_.enEspera;
  real_.DejaCorrerEventos();
  --j_.enEspera;
  j_.Conduce();
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
  using namespace tarvelo;
  QApplication app(argc, argv);
  Opciones o;
  if (!LeeOpciones(argc, argv, o)) {
    std::cerr << "uso: tarvelo_jugador_red --rol administrador|cliente --puesto N --datos DIR --puertos BASE "
                 "[--tipos TTT] [--niveles A,B,C] [--continuar] [--reconecta] [--partida-previa] [--avisa-esperas] "
                 "[--anota-envios] "
                 "[--responde \"Título=0,...\"] [--muere-en-turno] [--muere-en-reparto] [--sale-conectando ventana|boton] "
                 "[--chat TEXTO] "
                 "[--chat-persona] [--nueva-partida] [--nueva-con-jugada] [--cierra-en-reparto] [--dobles N] [--manos N] [--alterna-dobles] "
                 "[--retiene-final MS] [--seis-doble espera|turno] [--retiene-salida MS] "
                 "[--cambia-en-fin primera|fichas|puestos] [--ventana-en-fin normas|personal] "
                 "[--cambia puntos-cola|puntos-fin|tantos-turno|tantos-fin|sentido|nombre|anotacion|pareja] "
                 "[--teclea TEXTO] [--retiene-continuar MS] [--tantos-salida] [--unidades] [--anota-totales] "
                 "[--fines DIR] [--reparto-danado] [--retiene-caja TÍTULO] [--congela-caja TÍTULO] [--caja-tarda M] "
                 "[--nueva-al-archivo] [--sale-tras-sala] [--corte-tras-caja] [--chat-en-fase TEXTO] "
                 "[--retiene-chat] [--chat-tras-nueva]\n"
                 "       tarvelo_jugador_red --sala URL --ftp PORT --usuario U --clave C --datos DIR --puertos BASE "
                 "[--crea-mesa TTT [--niveles A,B,C] [--sustituye-mesa]] [--sienta N --mesa-de ADMIN] [--foto] "
                 "[--corta-en MANO,JUGADA] [--sale-tras-crear] [--sale-al-sentarse] [--retiene-caja TITULO] "
                 "[--limite SEGUNDOS] [--anula-tras-crear] [--espera-red SEGUNDOS] [--chat-sala TEXTO] "
                 "[--limite-sala MS] [--chat-en-espera TEXTO] [--sale-al-archivo] [--vuelve-a-sala]\n";
    return 64;
  }
  Jugador j(o);
  // A game that does not end in time is reported, whatever loop it hangs in.
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&j] {
    j.Anota("# tiempo agotado");
    j.Escribe();
    std::_Exit(3);
  });
  reloj.start(o.limite * 1000);
  // Once its game is over a computer stays while it is still connected (a
  // while at most): going at once would cut the others before their game's
  // last message.
  QTimer fin;
  QElapsedTimer terminada;
  QObject::connect(&fin, &QTimer::timeout, [&j, &terminada] {
    if (!j.terminada || j.c.partida.PartidaEnJuego) return;
    if (!terminada.isValid()) terminada.start();
    if (j.PuedeIrse(terminada.elapsed())) QApplication::quit();
  });
  fin.start(100);
  QTimer::singleShot(0, [&j] { j.Arranca(); });
  const int r = app.exec();
  j.Escribe();
  return r != 0 ? r : (j.terminada || j.comprobada || j.c.flujo.SalirPrograma) ? 0 : 1;
}
