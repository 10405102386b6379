// What the computer player knows or infers about hidden tiles, suits and the
// "mano" players, rebuilt for the seat in turn at every choice of play. The
// play recorder copies some of it into each play record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tarvelo {

// A deduction note queued for the analysis of the hand's history.
struct NotaDeduccion {
    std::int16_t JugadaNota = 0;
    std::int16_t CodigoNota = 0;
    std::int16_t DatoNota1 = 0;
    std::int16_t DatoNota2 = 0;
    bool operator==(const NotaDeduccion&) const = default;
};
using RegNotaAntecedente = NotaDeduccion;

template <typename T, std::size_t Filas, std::size_t Columnas>
using Tabla2 = std::array<std::array<T, Columnas>, Filas>;

// Inference tables; seat 0..4, tile 0..28, suit 0..6, chain end 0..2, relative pair 0..2.
struct EstadoConocimiento {
    Tabla2<std::int16_t, 5, 29> Atribucion{};       // GradoAtribucion 0..3
    Tabla2<std::int16_t, 5, 7> FichasDePalo{};
    std::array<std::int16_t, 5> DoblesEnMano{};
    std::array<bool, 29> FichaJugada{};
    std::array<std::int16_t, 7> PalosJugados{};      // 7: suit finished
    Tabla2<bool, 5, 7> PaloFallaSeguro{};
    Tabla2<bool, 5, 7> PaloFalla{};
    Tabla2<std::int16_t, 5, 7> PalosAbiertos{};
    Tabla2<std::int16_t, 3, 7> PalosAbiertosPareja{};
    Tabla2<std::int16_t, 5, 7> PalosCortados{};
    Tabla2<std::int16_t, 3, 7> PalosCortadosPareja{};
    Tabla2<bool, 5, 7> PalosIgualados{};
    std::array<std::int16_t, 3> DuenoExtremo{};
    std::array<bool, 3> ExtremoSinPensar{};
    std::array<bool, 5> TieneDobleAhorcada{};
    Tabla2<std::int16_t, 5, 7> FichasSegurasDePalo{};
    Tabla2<std::int16_t, 5, 7> FichasPosiblesDePalo{};
    std::array<std::int16_t, 5> UltimaFichaConocida{};  // tile number, 0 none
    std::array<bool, 5> UltimaFichaJugable{};

    // Atribucion and PaloFalla as the facts alone leave them (tiles seen or
    // laid, passes, draws, whether a play had a choice, the count of tiles in
    // hand), with no judgement of how a seat played. Play reads the tables
    // above, whose certainties may rest on a judgement; a text that calls a
    // tile certain or says a seat lacks a suit reads these. With a stock, a
    // seat that starts to draw may again hold any tile nobody is known to
    // hold, and while the stock holds tiles a tile only one seat may hold is
    // not given to that seat.
    Tabla2<std::int16_t, 5, 29> AtribucionPorHechos{};
    Tabla2<bool, 5, 7> PaloFallaPorHechos{};

    // Seat roles seen from the seat in turn.
    std::int16_t ManoActual = 0;       // general "mano"
    std::int16_t ManoPareja = 0;       // "mano" of the pair in turn
    std::int16_t ManoContraria = 0;    // "mano" of the other pair
    std::int16_t JugadorSiguiente = 0;
    std::int16_t OtroContrario = 0;

    // Individual games: the other seated seats, fewest tiles first (0: none).
    std::array<std::int16_t, 4> OrdenRivales{};

    // Suit strengths and rankings. A rank past the live suits holds 0.
    Tabla2<std::int16_t, 5, 7> FuerzaPalo{};
    Tabla2<std::int16_t, 5, 8> PalosPorFuerza{};          // seat, rank 1..7
    Tabla2<std::int16_t, 3, 8> PalosPorFuerzaPareja{};    // relative pair, rank 1..7
    std::array<std::int16_t, 8> OrdenPalosTurno{};        // suits of the seat in turn, rank 1..7
    std::array<std::int16_t, 7> ClavePaloTurno{};         // 0..200

    // Record being walked by the inference or told by the history.
    std::int16_t JugadaActual = 0;

    // Deduction notes, slots from 1 (element 0 unused); JugadaNota 0 marks a free slot.
    // Ten free slots at every rebuild, growing by five.
    std::vector<NotaDeduccion> NotasDeduccion = std::vector<NotaDeduccion>(11);

    // Suits the opening choice considered, 1..7.
    std::array<std::int16_t, 8> PalosSalida{};

    bool operator==(const EstadoConocimiento&) const = default;
};

// The known last tile of a seat holding `enMano` tiles, by the degrees
// `grados`: the first tile it holds for certain when it holds one; 0 else.
inline std::int16_t UltimaFichaSegun(const Tabla2<std::int16_t, 5, 29>& grados, int jugador, int enMano) {
    if (jugador < 1 || jugador > 4 || enMano != 1) return 0;
    for (std::size_t t = 1; t <= 28; ++t)
        if (grados[static_cast<std::size_t>(jugador)][t] == 3) return static_cast<std::int16_t>(t);
    return 0;
}

}  // namespace tarvelo
