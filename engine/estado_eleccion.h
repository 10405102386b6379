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

    // Candidates in the Tutor's order of preference, rank 1..NumOpciones (at most 21).
    std::array<std::array<std::int16_t, 3>, 22> OrdenPreferencia{};

    // Requests that run a choice of play outside the turn loop.
    bool TutorPedido = false;
    bool ReanalisisPedido = false;

    // Text of the analysis window; lines end in "\r\n".
    std::string Tex_Ana;
};

}  // namespace tarvelo
