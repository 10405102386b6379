// What the computer player knows or infers about hidden tiles, suits and the
// "mano" players, rebuilt for the seat in turn at every choice of play. The
// play recorder copies some of it into each play record.
#pragma once

#include <array>
#include <cstdint>

namespace tarvelo {

// A deduction note queued for the analysis of the hand's history.
struct NotaDeduccion {
    std::int16_t JugadaNota = 0;
    std::int16_t CodigoNota = 0;
    std::int16_t DatoNota1 = 0;
    std::int16_t DatoNota2 = 0;
    bool operator==(const NotaDeduccion&) const = default;
};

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

    // Seat roles seen from the seat in turn.
    std::int16_t ManoActual = 0;       // general "mano"
    std::int16_t ManoPareja = 0;       // "mano" of the pair in turn
    std::int16_t ManoContraria = 0;    // "mano" of the other pair
    std::int16_t JugadorSiguiente = 0;
    std::int16_t OtroContrario = 0;

    // Deduction notes, slots 1..30.
    std::array<NotaDeduccion, 31> NotasDeduccion{};
};

}  // namespace tarvelo
