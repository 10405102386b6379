// State of the game as a whole: seats and players, rules of play, the game's
// code, dates and title, and the results of every finished hand. Kept in the
// game file's general record; reset when a new game starts.
#pragma once

#include "engine/reglas_mano.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvelo {

inline constexpr int MaxManosPartida = 700;      // hand results kept in memory
inline constexpr int MaxManosArchivadas = 522;   // hand results the game file keeps

// Result of one finished hand.
struct RegResultadoMano {
    std::int16_t Salidor = 0;
    std::int16_t Ganador = 0;
    std::int16_t ParejaVencedora = 0;
    std::int16_t Tantos = 0;
    // A tie in which nobody scored.
    bool EmpateNulo() const { return Ganador == 0 && Tantos == 0; }
    bool operator==(const RegResultadoMano&) const = default;
};

// Players, rules and the record of the game in progress.
struct EstadoPartida {
    // Per-seat settings, indexed 1..4 (element 0: no seat).
    std::array<std::string, 5> NombreJugador{"", "Jugador1", "Jugador2", "Jugador3", "Jugador4"};
    std::array<std::int16_t, 5> NivelJugador{0, 50, 50, 50, 100};   // 0..100
    std::array<std::int16_t, 5> EstadoJugador{0, 1, 1, 1, 1};       // 1 Activado, 2 Desactivado
    std::array<std::int16_t, 5> FichasVisibles{0, 1, 1, 1, 2};      // 1 Ocultas, 2 Visibles
    std::array<std::int16_t, 5> ControlJugador{0, 2, 2, 2, 1};      // 1 Manual, 2 Automático, 3 Remoto
    std::array<std::int16_t, 5> CaracterJugador{0, 2, 3, 1, 2};     // 1 Conservador, 2 Medio, 3 Agresivo
    std::int16_t NumJugadores = 4;  // seats with EstadoJugador 1 (derived)

    // Rules of play.
    std::int16_t SentidoJuego = 2;       // 1 Directo, 2 Inverso
    std::int16_t PasoSentido = -1;       // +1 Directo, -1 Inverso (derived)
    std::int16_t ModoJuego = 1;          // 1 Parejas, 2 Individual
    std::int16_t SistemaReparto = 2;     // selector 36
    std::int16_t JugadorConNDobles = 1;  // selector 35
    std::int16_t TurnoSalida = 1;        // selector 44
    std::int16_t PrimeraMano = 1;        // selector 37
    std::int16_t SistemaAnotacion = 1;   // selector 38
    std::int16_t PuntosQueSeSuman = 1;   // selector 39
    std::int16_t ParejaQueSeAnota = 1;   // selector 41
    std::int16_t GanadorSiEmpate = 1;    // selector 42
    std::int16_t SalidaSiEmpate = 1;     // selector 43
    bool PausaEntreJugadas = false;
    bool PararSiPasa = false;
    bool TantosMasSalida = false;
    bool ModalidadTutorial = false;
    std::int16_t TantosPartida = 30;     // points to win, multiple of 5
    std::int16_t LimitePartida = 30;     // effective target
    std::int16_t TantosSalida = 0;       // points of the first hand that scored
    std::int16_t FichasPorJugador = 7;
    std::int16_t RemanentesMonton = 0;   // tiles that must stay in the stock
    // The administrator's change of the rules in a network game, chosen once a hand
    // was dealt and held for the next deal or game (reglas_mano.h).
    std::optional<CambioReglas> ReglasRetenidas;

    // State of the game.
    std::string CodigoPartida = "000000000000";
    bool PartidaEnJuego = false;
    std::int16_t NumMano = 1;               // hand k is record k + 1 of the game file
    std::int16_t JugadorSalidaPartida = 1;  // seat that led the first hand
    std::int16_t GanadorPartida = 0;        // pair or seat that won; 0 while none
    std::string FechaFinPartida = "            ";  // "yyyymmddhhmm" or blanks
    bool PartidaImportada = false;
    std::string TituloPartida = std::string(30, ' ');

    // Analysis window position at full size.
    std::int16_t AnaIzq = 50;
    std::int16_t AnaSup = 50;
    std::int16_t AnaAncho = 320;
    std::int16_t AnaAlto = 240;

    // Imported room game.
    std::int16_t NumeroPartidaSala = 0;
    std::int16_t NumeroMesaSala = 0;
    std::array<std::string, 3> NombrePareja{"", std::string(30, ' '), std::string(30, ' ')};
    std::array<std::string, 5> UsuarioPartida{"", std::string(40, ' '), std::string(40, ' '),
                                              std::string(40, ' '), std::string(40, ' ')};
    std::array<std::int16_t, 5> NivelUsuarioPartida{};

    // Results of hands 1..700 (element 0 unused) and totals per pair or seat.
    std::array<RegResultadoMano, MaxManosPartida + 1> ResultadosMano{};
    std::array<std::int16_t, 5> TantosAcumulados{};
    std::array<std::int16_t, 10> Clasificacion{};  // 1..4 seats, 6..9 their points

    // An archived game reopened as a copy.
    bool PartidaArchivadaAbierta = false;
    bool PartidaArchivadaModificada = false;
    std::string CodigoPartidaOriginal;
    std::string CodigoPartidaPrevia;
    std::string CodigoPartidaNueva;
    bool CargarDesdeHistorico = false;

    // Game file: the last load's error number (0 none), and whether a failing
    // save of the recovery file has been reported already (only once per run of failures).
    std::int16_t ErrorCarga = 0;
    bool ErrorRecuperacionAvisado = false;

    // Fixed-column buffers of the game file and the network messages.
    std::string RegistroGeneral;
    std::string RegistroMano;
};

}  // namespace tarvelo
