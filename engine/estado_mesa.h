// State of the hand on the table: seats in play, hands, stock, chain, play
// records and the play chosen for the player in turn. Rebuilt at every deal.
#pragma once

#include "engine/estado_partida.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

// Pip value meaning "none": empty slot, chain end before the first play, pass.
inline constexpr std::int16_t PintaNinguna = 9;

// ClaseJugada: what a recorded play did.
inline constexpr std::int16_t JugadaExtremo1 = 1;
inline constexpr std::int16_t JugadaExtremo2 = 2;
inline constexpr std::int16_t JugadaRobo = 8;
inline constexpr std::int16_t JugadaPase = 9;

// EstadoFichaMano: state of a hand slot.
inline constexpr std::int16_t FichaEnMano = 0;
inline constexpr std::int16_t FichaJugadaEnMesa = 1;
inline constexpr std::int16_t CasillaVacia = 9;

inline constexpr int MaxCasillasMano = 21;
inline constexpr int MaxFichasMonton = 14;

// Partner and pair of each seat (element 0: no seat). Pair 1 is seats 2 and 4.
inline constexpr std::array<std::int16_t, 5> Companero{0, 3, 4, 1, 2};
inline constexpr std::array<std::int16_t, 5> ParejaJugador{0, 2, 1, 2, 1};

// The record of one play of the hand: 49 16-bit fields, in stored order.
struct RegJugada {
    std::int16_t Jugador = 0;               // 0
    std::int16_t CaraCubre = 0;             // 1
    std::int16_t CaraAbre = 0;              // 2
    std::int16_t Accion = 0;                // 3  ClaseJugada
    std::int16_t FuePensada = 0;            // 4  -1 / 0
    std::int16_t Tiempo = 0;                // 5
    std::int16_t ManoGeneral = 0;           // 6
    std::int16_t ManoPropia = 0;            // 7
    std::int16_t ManoRival = 0;             // 8
    std::int16_t DuenoOtroExtremo = 0;      // 9
    std::int16_t Doble = 0;                 // 10 -1 / 0
    std::int16_t Mixta = 0;                 // 11 -1 / 0
    std::array<std::int16_t, 3> ExtremosPrevios{};  // 12..14
    std::int16_t OtroExtremo = 0;           // 15
    std::int16_t CortaSalidaCompanero = 0;  // 16
    std::int16_t CubreSalida = 0;           // 17
    std::int16_t DobleTapadaAhorcada = 0;   // 18
    std::int16_t CierraAmbosPalos = 0;      // 19
    std::int16_t JugadaDecisiva = 0;        // 20
    std::int16_t IgualaAgotandoTapado = 0;  // 21
    std::int16_t CierreConEnlace = 0;       // 22
    std::int16_t CierrePorPaloOpuesto = 0;  // 23
    std::int16_t CierrePorPaloAbierto = 0;  // 24
    std::int16_t JugadorUltimaFicha = 0;    // 25
    std::int16_t UltimaFichaJugador = 0;    // 26
    std::int16_t MotivoUltimaFicha = 0;     // 27
    std::int16_t JugadorUltimaTapada = 0;   // 28
    std::int16_t UltimaFichaTapada = 0;     // 29
    std::int16_t FirmeAjena = 0;            // 30
    std::int16_t FirmeEnJuego = 0;          // 31
    std::int16_t FichaFirme = 0;            // 32
    std::int16_t PasaAManoPareja = 0;       // 33
    std::int16_t PasaAManoGeneral = 0;      // 34
    std::int16_t JugadorAntesDeMano = 0;    // 35
    std::int16_t IgualaExtremos = 0;        // 36
    std::int16_t AbrePaloFuertePropio = 0;  // 37
    std::int16_t AbrePaloFuerteRival = 0;   // 38
    std::int16_t CortaPaloFuerteRival = 0;  // 39
    std::int16_t PaloFuerte1 = 0;           // 40
    std::int16_t PaloFuerte2 = 0;           // 41
    std::int16_t PaloFuerteRival1 = 0;      // 42
    std::int16_t PaloFuerteRival2 = 0;      // 43
    std::int16_t AbrePaloVirgen = 0;        // 44
    std::int16_t RepiteApertura = 0;        // 45
    std::int16_t JugadorAbrioPalo = 0;      // 46
    std::int16_t VecesAbrioPalo = 0;        // 47
    std::int16_t MontonPrevio = 0;          // 48

    static constexpr int NumCampos = 49;

    // Field by its stored index 0..48 (the hand record writes them in this order);
    // an index outside 0..48 is a caller's bug and answers field 0.
    std::int16_t& Campo(int i) {
        if (i >= 12 && i <= 14) return ExtremosPrevios[static_cast<std::size_t>(i - 12)];
        static constexpr std::int16_t RegJugada::*campos[46] = {
            &RegJugada::Jugador, &RegJugada::CaraCubre, &RegJugada::CaraAbre,
            &RegJugada::Accion, &RegJugada::FuePensada, &RegJugada::Tiempo,
            &RegJugada::ManoGeneral, &RegJugada::ManoPropia, &RegJugada::ManoRival,
            &RegJugada::DuenoOtroExtremo, &RegJugada::Doble, &RegJugada::Mixta,
            &RegJugada::OtroExtremo, &RegJugada::CortaSalidaCompanero, &RegJugada::CubreSalida,
            &RegJugada::DobleTapadaAhorcada, &RegJugada::CierraAmbosPalos, &RegJugada::JugadaDecisiva,
            &RegJugada::IgualaAgotandoTapado, &RegJugada::CierreConEnlace, &RegJugada::CierrePorPaloOpuesto,
            &RegJugada::CierrePorPaloAbierto, &RegJugada::JugadorUltimaFicha, &RegJugada::UltimaFichaJugador,
            &RegJugada::MotivoUltimaFicha, &RegJugada::JugadorUltimaTapada, &RegJugada::UltimaFichaTapada,
            &RegJugada::FirmeAjena, &RegJugada::FirmeEnJuego, &RegJugada::FichaFirme,
            &RegJugada::PasaAManoPareja, &RegJugada::PasaAManoGeneral, &RegJugada::JugadorAntesDeMano,
            &RegJugada::IgualaExtremos, &RegJugada::AbrePaloFuertePropio, &RegJugada::AbrePaloFuerteRival,
            &RegJugada::CortaPaloFuerteRival, &RegJugada::PaloFuerte1, &RegJugada::PaloFuerte2,
            &RegJugada::PaloFuerteRival1, &RegJugada::PaloFuerteRival2, &RegJugada::AbrePaloVirgen,
            &RegJugada::RepiteApertura, &RegJugada::JugadorAbrioPalo, &RegJugada::VecesAbrioPalo,
            &RegJugada::MontonPrevio,
        };
        int k = i < 12 ? i : i - 3;
        if (i < 0 || i >= NumCampos) k = 0;
        return this->*campos[k];
    }
    std::int16_t Campo(int i) const { return const_cast<RegJugada*>(this)->Campo(i); }

    bool operator==(const RegJugada&) const = default;
};
static_assert(sizeof(RegJugada) == 49 * sizeof(std::int16_t), "RegJugada must stay 49 packed fields");

// Where one laid tile is drawn on the table (filled by the table window).
struct RegGeometriaJugada {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Ancho = 0;
    std::int16_t Alto = 0;
    std::int16_t XTira = 0;
    std::int16_t XCara1 = 0;
    std::int16_t YCara1 = 0;
    std::int16_t XCara2 = 0;
    std::int16_t YCara2 = 0;
    std::int16_t FilaPuntos = 0;
    std::int16_t Cruzada = 0;
    bool operator==(const RegGeometriaJugada&) const = default;
};

// One hand slot: pips A and B and EstadoFichaMano.
struct CasillaMano {
    std::int16_t PintaA = PintaNinguna;
    std::int16_t PintaB = PintaNinguna;
    std::int16_t Estado = CasillaVacia;
    bool operator==(const CasillaMano&) const = default;
};

// One stock slot: pips A and B.
struct CasillaMonton {
    std::int16_t PintaA = PintaNinguna;
    std::int16_t PintaB = PintaNinguna;
    bool operator==(const CasillaMonton&) const = default;
};

// The end of a hand that the recorder reviews after it: the review clears the hand's
// result from the game's results, so the result it had is kept here, with the game and
// hand it belongs to, for a save made meanwhile to hold the hand as it really ended.
// The person resuming from a play, or the next deal, supersedes it.
struct FinDeManoRevisado {
    bool Hay = false;
    std::string CodigoPartida;
    std::int16_t NumMano = 0;
    RegResultadoMano Resultado;
    std::int16_t JugadorGanadorMano = 0;
    std::int16_t ParejaGanadoraMano = 0;
    std::int16_t ResultadoCierre = 0;
};

// Hand, stock, chain and play records of the hand on the table.
struct EstadoMesa {
    // Manos(seat 0..4, slot 0..21); slot 0 unused.
    std::array<std::array<CasillaMano, MaxCasillasMano + 1>, 5> Manos{};
    std::array<std::int16_t, 5> FichasRecibidas{};  // slots in use per seat
    std::array<std::int16_t, 5> FichasEnMano{};     // tiles still held per seat

    // Monton(slot 0..14); a draw takes slot FichasMonton.
    std::array<CasillaMonton, MaxFichasMonton + 1> Monton{};
    std::int16_t FichasMonton = 0;

    // Chain ends 1 and 2 (element 0 unused) and tiles laid on each side.
    std::array<std::int16_t, 3> Extremos{0, PintaNinguna, PintaNinguna};
    std::array<std::int16_t, 3> FichasRama{};

    // Play records indexed from 1 (element 0 is not a play); created 0..10 at the deal.
    std::vector<RegJugada> Jugadas = std::vector<RegJugada>(11);
    std::vector<RegGeometriaJugada> GeometriaJugadas = std::vector<RegGeometriaJugada>(11);

    std::int16_t NumJugada = 0;     // play being made (1 = opening lead)
    std::int16_t JugadorTurno = 0;  // seat in turn
    std::int16_t JugadorSalida = 0; // seat that led this hand
    std::int16_t PintaSalida1 = PintaNinguna;  // tile that must open the hand
    std::int16_t PintaSalida2 = PintaNinguna;

    // The play chosen for the player in turn.
    std::int16_t PintaJugada1 = PintaNinguna;  // pip laid against the end
    std::int16_t PintaJugada2 = PintaNinguna;  // pip left open
    std::int16_t LadoElegido = 0;              // 1, 2; 8 draw; 9 pass
    bool EsDoble = false;

    bool ManoEnJuego = false;    // a hand is on the table
    bool ManoTerminada = false;  // the current hand has ended
    // Hand NumMano was never dealt or its record was lost on loading: the next
    // deal deals it again under the same number.
    bool ManoSinRepartir = false;
    // The hand has ended but its record holds only its first plays (a record
    // keeps 56): its result stands, it cannot be replayed or closed again.
    bool ManoRecortada = false;

    std::int16_t UltimaJugadaGrabada = 0;  // last play the recorder holds
    std::int16_t CasillaHallada = 0;       // slot of a drawn tile found when undoing it
    std::int16_t JugadorGanadorMano = 0;
    std::int16_t ParejaGanadoraMano = 0;
    std::int16_t ResultadoCierre = 0;
    bool EmpateNulo = false;

    std::array<double, 5> PuntosEnMano{};  // pips left in each hand (real numbers)
    FinDeManoRevisado FinRevisado;

    // Deal support: the shuffled deck and the grids of the dealing systems.
    std::array<std::int16_t, 29> Baraja{};         // deck position -> tile number
    std::array<bool, 29> BarajaOcupada{};
    std::array<std::int16_t, 50> CeldasBarajado{};  // picking grid cells 1..49
    std::array<bool, 29> MontonManual{};           // tile still in the manual-deal pool
    std::array<bool, 5> CandidatoSalida{};         // seat may be chosen to lead
    std::int16_t AzarMano = 0;                     // 0..99, drawn at the deal, saved with the hand
};

}  // namespace tarvelo
