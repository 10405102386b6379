// Flags of the waits of the game flow, the values that the table window's
// mouse handling leaves for the engine, and the network game's shared state.
#pragma once

#include "engine/cola_red.h"
#include "engine/reglas_mano.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo {

// What an answer to a lost connection asks for besides network play's close: the room
// (as its panel button), the game on the table before network play, or a new game.
enum class PeticionCorte : std::int8_t { Ninguna, Sala, Restaura, NuevaPartida };

// Waits, requests and window values shared between the engine and the windows.
struct EstadoFlujo {
    // Waits that let events run until the window clears them.
    bool EsperandoContinuar = false;
    bool EsperandoLado = false;
    bool EsperandoRed = false;
    // The seat (this computer's numbering) whose decision or play (05, 06) the
    // network wait under way waits for; 0 when none is awaited.
    std::int16_t PuestoEsperadoRed = 0;
    bool DetenerJuego = false;
    std::int16_t ModoEspera = 0;
    // The program is ending: every wait lets its loop unwind and nothing starts again.
    bool SalirPrograma = false;
    // The waits for the person's input opened so far (AbreEsperaPersona): a click
    // answers only the wait it was pressed in.
    std::uint32_t EsperaPersona = 0;
    // The input running now was made before the wait about to open: it answers none.
    bool EntradaPrevia = false;

    // Requests left by a modal window, carried out by the panel press that opened it.
    bool NuevaPartidaPendiente = false;
    bool JuegoRedPendiente = false;
    // Leaving Tutorial mode loaded the earlier game: it resumes once the rules window
    // has closed, and nothing else that window left is carried out.
    bool ReanudarPartidaPendiente = false;
    // The table's modal windows and message boxes open now, each counted by whoever
    // opened it (VentanaContada). While one is, a lost connection's answer waits in
    // CortePendiente: the room or a game started then would run inside the window or
    // box, whose exit or answer would then act on that game. It is carried out once
    // the last of them has closed: by the opener of a window, after a box's caller
    // has acted on its answer.
    std::int16_t VentanasAbiertas = 0;
    PeticionCorte CortePendiente = PeticionCorte::Ninguna;

    // Modes of the deal and of the turn.
    bool RobandoFichas = false;
    bool RepartoManual = false;
    bool EligiendoFicha = false;
    bool EligiendoSalida = false;
    std::int16_t JugadorEligiendo = 0;
    bool OrdenarManual = false;
    bool GirarFichas = false;
    bool IntercambiarUna = false;
    bool IntercambiarTodas = false;

    // Play recorder.
    bool GrabadoraEncendida = false;
    std::int16_t EstadoGrabadora = 1;  // 1 collapsed, 2 five lines, 3 all plays
    std::int16_t JugadaDestino = 0;    // play clicked on the chain while the recorder is on

    // Left by the table window's mouse handling.
    std::int16_t FichaBajoCursor = 0;
    std::int16_t ManoBajoCursor = 0;
    std::int16_t FichaClicada = 0;
    bool JugadaPedida = false;          // the human clicked his tile
    std::int16_t ClicX = 0;
    std::int16_t ClicY = 0;
    // Manual deal: the pool tiles selected for the next pick, by tile number 1..28
    // (element 0 unused); the deal clears them and the pool board draws them.
    std::array<bool, 29> FichaSeleccionada{};

    // Results of the table window's position routines.
    std::int16_t PosX = 0;
    std::int16_t PosY = 0;
    std::int16_t PosIndicadorX = 0;
    std::int16_t PosIndicadorY = 0;
    std::int16_t CentroX = 0;
    std::int16_t CentroY = 0;
    std::int16_t AnchoRect = 0;
    // Left by LocalizaCeldaBarajado: row and column 1..7 (9 off a tile) and cell 1..49 (0 none).
    std::int16_t FilaBarajado = 0;
    std::int16_t ColumnaBarajado = 0;
    std::int16_t CeldaBarajado = 0;
    std::int16_t AltoRect = 0;
    std::int16_t OrigenX = 0;
    std::int16_t OrigenY = 0;
    std::int16_t DestinoX = 0;
    std::int16_t DestinoY = 0;
    std::array<std::array<std::int16_t, 2>, 15> PosicionesMonton{};  // stock slot -> X, Y
    std::array<bool, 5> ManoExtendida{};
    bool AnalisisMaximizada = false;
    // Check boxes 89, 90, 91 of the analysis window (history, options,
    // conclusions) at elements 0, 1, 2; 0 unticked, anything else ticked.
    std::array<std::int16_t, 3> Chk_AnaActivar{1, 1, 1};
    // The next fragment appended to the analysis text starts in lower case.
    bool MinusculaSiguiente = false;

    // Window kit.
    bool RespuestaMensaje = true;   // answer of the last message box
    std::int16_t CursorActual = 0;  // pointer code last set

    // Online room: a table is being set up in the room window (the rules
    // window refuses Tutorial mode meanwhile).
    bool MesaEnPreparacion = false;
    // Button 7 has just switched Tutorial mode off and its room window is
    // open: entering the room saves the game on the table but keeps
    // CodigoPartidaPrevia, the user's own game set aside by the Tutorial.
    bool SalaTrasTutorial = false;

    // Network game (a connection phase fills most of it).
    bool JuegoEnRed = false;
    std::int16_t RolRed = 0;     // 1 administrator, 2 client
    std::int16_t PuestoRed = 0;  // own seat in the administrator's numbering
    bool EsperandoConexiones = false;  // the connection phase of a network game is under way
    // Administrator: the socket of remote seat 1..3 is connected; the remote
    // person seats to connect and those connected.
    std::array<bool, 5> ConectadoRed{};
    std::int16_t PuestosRemotos = 0;
    std::int16_t PuestosConectados = 0;
    // Administrator: the answers 04 received, at most one per seat, and the id
    // each seat sent (empty while it has not answered).
    std::int16_t RespuestasClientes = 0;
    std::array<std::string, 5> IdPartidaCliente;
    // The adjourned game in this computer's recovery file (seventeen "9": none),
    // and whether every id received so far matched it.
    std::string IdPartidaAplazada = std::string(17, '9');
    bool ReanudarAplazada = false;
    bool DireccionEnUso = false;  // client: the socket's local address was still in use
    bool ClienteConectado = false;  // client: the connection to the administrator is complete
    // Set while the personalisation window closes, on the administrator, the
    // seats it took away from a remote person: the seat's close asks nothing.
    bool CierreVoluntario = false;
    // Administrator, while the personalisation window is open: each seat's control
    // as the other computers know it, the window's changes not being confirmed
    // before its exit. A seat lost meanwhile and left to the computer is
    // "Automático" here too. Empty when no such window is open.
    std::optional<std::array<std::int16_t, 5>> ControlesEnVigor;
    // The room's hand-over of a complete table, in its seat numbering (seat 4
    // the administrator), elements 1 to 4: each seat's user (9 characters,
    // blank padded; blank for a computer or unused seat), kind (1 free seat
    // taken by a person, 2 friend, 3 computer, 4 not used; 0 seat 4) and
    // level (a computer's 0 to 100, a person's room level 1 to 3, 0 unused);
    // the address a client connects to (39 characters, blank padded; blank on
    // the administrator).
    struct MesaRed {
        std::array<std::string, 5> NombreEnMesa{};
        std::array<std::int16_t, 5> TipoJug{};
        std::array<std::int16_t, 5> NivelJug{};
        std::string IPServidor = std::string(39, ' ');
    } DatosMesaRed;
    // The table continues an unfinished network game.
    bool ContinuarAplazada = false;
    // Client: the moment of the millisecond clock (Reloj::Milisegundos) after
    // which the administrator can no longer have been handed the table, so
    // that connecting is given up; 0 none. The room sets it with the block,
    // the connection takes it.
    std::uint64_t PlazoConexionRed = 0;
    std::string RepartoRecibido;
    // The short messages received and not yet taken, each with the connection
    // it came on (cola_red.h).
    ColaRed ColaMensajesRed;
    // A client's last configuration not yet in force: its rules and direction take
    // effect as the next deal is taken. Empty when none.
    std::string ConfiguracionRetenida;
    // The rules in force while a window holds the administrator's chosen ones in
    // the shared variables (reglas_mano.h).
    std::optional<ReglasMano> ReglasEnVigor;
    // The rules as a window found them on opening out of network play while a change
    // was still held (reglas_mano.h).
    std::optional<ReglasMano> ReglasAlAbrir;
    // The deal's sizes the hand on the table was dealt with, while the rules window
    // may show others: its exit settles a change of them (a new game, or the old ones
    // back).
    std::optional<TamanoReparto> RepartoEnVigor;
    // What a window open as network play closed showed on opening, the held change
    // over the rules then in force; set, that window is a local one (reglas_mano.h).
    std::optional<ReglasMano> ReglasMostradas;
    // Chat log: the most recent lines from entry 1 on, the free entries after
    // them (element 0 unused); it grows by 50 and keeps at most 500 lines.
    std::vector<std::string> MensajesRed;
    // Start of the current network wait, in seconds of the millisecond clock,
    // and the whole seconds the waiting panel showed last (-1 nothing yet).
    double InicioEspera = 0.0;
    std::int32_t SegundosMostrados = -1;
};

// Counts a modal window of the table in VentanasAbiertas for as long as it lives.
class VentanaContada {
public:
    explicit VentanaContada(EstadoFlujo& f) : f_(f) { ++f_.VentanasAbiertas; }
    ~VentanaContada() { --f_.VentanasAbiertas; }
    VentanaContada(const VentanaContada&) = delete;
    VentanaContada& operator=(const VentanaContada&) = delete;

private:
    EstadoFlujo& f_;
};

}  // namespace tarvelo
