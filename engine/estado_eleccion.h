// The computer player's candidate plays, their evaluation matrix and its
// choice, as left by the last choice of play (the play recorder reads them).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

inline constexpr int MaxOpciones = 42;          // rows of the candidate tables
inline constexpr int ColumnasValoracion = 240;  // columns 0..240

// Candidates and their scores; row 0 and column 0 of TablaOpciones are unused.
struct EstadoEleccion {
    std::int16_t NumOpciones = 0;
    std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> TablaOpciones{};
    std::array<std::array<std::int16_t, ColumnasValoracion + 1>, MaxOpciones + 1> ValoracionOpciones{};
    std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> PuntosCierreOpcion{};
    std::int16_t OpcionDescrita = 0;
    bool JugadaPensada = false;      // more than one candidate

    std::int16_t OpcionElegida = 0;  // candidate number; opening lead: hand slot
    std::int16_t MejorPorValoracion = 0;
    std::int16_t MejorPorSimulacion = 0;
    std::int16_t MotivoCambioEleccion = 0;
    std::int32_t PosInicioAnalisis = 0;

    // Candidates in the Tutor's order of preference, rank 1..NumOpciones, each
    // (covered pip, open pip); rank 1 the recommended play. Kept from an
    // earlier turn when the order is not shown.
    std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> OrdenPreferencia{};

    // The candidate under evaluation (the criteria, the closing estimate and
    // the options commentary read it).
    std::int16_t PintaTapada = 0;   // pip laid against the chain end
    std::int16_t PintaAbierta = 0;  // pip left open
    std::int16_t LadoJugada = 0;    // end it is evaluated on (1 when it fits both)
    std::int16_t LadoOpuesto = 0;
    std::int16_t PintaOpuesta = 0;  // pip showing at the other end
    bool EsDoble = false;
    bool EsMixta = false;
    bool DobleTapadaJugada = false;
    bool DobleAbiertaJugada = false;
    bool DobleOpuestaJugada = false;
    bool AhorcaDobleTapada = false;
    bool FirmeDosExtremos = false;
    bool AgotaPaloAbierto = false;
    bool AgotaAmbosPalos = false;
    bool FirmePaloAbierto = false;
    bool FirmeAjenaPaloAbierto = false;
    std::int16_t FichaFirmePaloAbierto = 0;  // keeps its value when no firme holds
    bool AgotaPaloTapado = false;
    bool EnlaceCierra = false;
    bool AbrePaloFuerteMano = false;
    bool DominaPaloAbierto = false;
    bool MayoriaPaloAbierto = false;
    bool MayoriaPaloTapado = false;
    bool TodasManosConocidas = false;
    std::int16_t MargenCierre = 0;  // percent
    bool BuenJuego = false;         // once per run

    // Inputs and outputs of the internal routines the criteria share; they
    // keep their values from one use to the next.
    std::int16_t JugadorConsultado = 0;
    std::int16_t PaloConsultado = 0;
    std::array<std::int16_t, 3> PalosFuertes{};  // suits 0..6, 99 none
    bool CierraEnlace = false;
    std::int16_t FichaCierre = 0;
    std::int16_t JugadorCierre = 0;
    bool CierreIncierto = false;
    bool CierrePorPosible = false;
    bool PuedeCerrar = false;
    std::array<bool, 29> FichaSupuestaJugada{};  // tiles the closing estimate takes as laid

    // Closing estimate.
    std::array<float, 3> PuntosCierre{};  // pips per side: 1 ours, 2 theirs
    bool CierreFavorable = false;
    std::int16_t DiferenciaCierre = 0;

    // Who holds a tile, by the computer player's degrees, for its criteria.
    std::int16_t PoseedorFicha = 0;
    std::int16_t NumPosiblesPoseedores = 0;

    // Look-ahead results per candidate 1..NumOpciones (kept until it runs again).
    std::array<float, MaxOpciones + 1> ProbGanar{};
    std::array<float, MaxOpciones + 1> ProbPerder{};
    std::array<float, MaxOpciones + 1> PuntosGanados{};
    std::array<float, MaxOpciones + 1> PuntosPerdidos{};
    std::array<float, MaxOpciones + 1> PuntosNetos{};
    // Counted sequences: 64-bit, a large position can pass 2^31 of them.
    std::array<std::int64_t, 5> VictoriasSimuladas{};
    std::int64_t NumSimulaciones = 0;
    bool CierreSimulado = false;
    // Sequences that ended in a tie nobody scores, which the counts above leave
    // out: with any of them nobody wins every continuation.
    std::int64_t EmpatesSimulados = 0;
    // Counted sequences that ended blocked, in any mode: won on a count, not
    // by a seat going out.
    std::int64_t CerradasSimuladas = 0;

    // The seat's own level while a Tutor run evaluates at 100.
    std::int16_t NivelGuardado = 0;

    // Requests that run a choice of play outside the turn loop.
    bool TutorPedido = false;
    bool ReanalisisPedido = false;

    // Text of the analysis window; lines end in "\r\n". Positions into it count
    // characters from 1 (a CR LF is two; see CaracteresTexto), 0 meaning none.
    std::string Tex_Ana;
    std::int32_t PosOpciones = 0;           // the options section, for its jump button
    std::int32_t PosConclusiones = 0;       // the conclusions section, for its jump button
    std::int32_t PosTextoConclusiones = 0;  // the conclusions' first words, for the Tutor's box

    // The history writer's count of sentences about the play being told (odd:
    // the player is named, even: "este jugador"), and whether a first note of
    // a tile not played for a strong suit was told for it.
    std::int16_t NumFrasesJugada = 0;
    bool DeduccionEscrita = false;

    // Conclusions of this turn: the codes sent after the header (those that
    // wrote nothing included), and whether the last of them wrote text.
    std::int16_t NumFrasesConclusion = 0;
    bool FraseConclusionEscrita = false;
    // A sentence about the recommended option has been written in them (the
    // warnings on other options are not about it).
    bool RecomendadaComentada = false;
};

}  // namespace tarvelo
