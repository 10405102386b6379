// Play analysis: the single entry point of the numbered commentary messages,
// which routes each code to the writer of its section of the analysis text,
// and the primitives through which every writer builds that text (a store
// with CR LF line breaks, EstadoEleccion::Tex_Ana).
#pragma once

#include "engine/contexto.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo {

// Line break inside the analysis text.
inline constexpr std::string_view SaltoLinea = "\r\n";

// The check boxes of the analysis window's sections (89, 90 and 91), in the
// order of Chk_AnaActivar.
enum class SeccionAnalisis { Antecedentes = 0, Opciones = 1, Conclusiones = 2 };
bool SeccionMarcada(const Contexto& c, SeccionAnalisis seccion);

// Whether the turn of JugadorTurno is analysed: a "Manual" seat or Tutorial
// mode, more than one tile in that hand, and the play recorder off.
bool ProcedeAnalisisJugada(const Contexto& c);

// Routes one message: 1-299 history, 300-499 options (pairs games only, all
// four data), 500-699 conclusions, 900-999 opening advice (code and the first
// two data); every other code is ignored, and nothing is written for a turn
// that is not analysed or whose section is switched off.
void EscribeAnalisis(Contexto& c, std::int16_t codigo, std::int16_t dato1 = 0, std::int16_t dato2 = 0,
                     std::int16_t dato3 = 0, std::int16_t dato4 = 0);

// Appends one fragment; when MinusculaSiguiente is set its first letter goes
// to lower case first. Clears MinusculaSiguiente in every case. "a el " and
// "de el " are written "al " and "del ", also across two fragments.
void AgregaTextoAna(Contexto& c, std::string fragmento);

// Takes back the last character of the text (a whole UTF-8 character);
// nothing on an empty text.
void QuitaUltimoCaracterAnalisis(Contexto& c);

// Takes back the separator blank written at byte `antes` when the code after
// it wrote nothing (the text still ends with that blank).
void QuitaSeparadorSinFrase(Contexto& c, std::size_t antes);

// The text with its first letter in lower case (accented capitals included).
std::string PrimeraEnMinuscula(std::string texto);

// The seat that holds or held a tile (0 when none is known), how many seats
// may hold it, and the text naming them.
struct Poseedor {
    std::int16_t PoseedorFicha = 0;
    std::int16_t NumPosiblesPoseedores = 0;
    std::string TextoPoseedor;
};
// Names the seat that holds, may hold or held tile `ficha` by the degrees
// `grados`, for a text written for seat `jugador`. With `monton`, a tile no
// seat holds for certain may lie in the stock while it holds tiles: no seat is
// then named as the one who may hold it, but "el jugador que tenga" it.
Poseedor NombraPoseedor(const Contexto& c, const Tabla2<std::int16_t, 5, 29>& grados, std::int16_t ficha,
                        std::int16_t jugador, bool monton = false);
// A holder that stands for nobody in particular: "el jugador que tenga la"
// tile, counted as three possible holders.
Poseedor PoseedorSinNombre(std::int16_t ficha);
// The same by the computer player's own degrees (Atribucion), into
// PoseedorFicha and NumPosiblesPoseedores, which the criteria weigh. No text
// reads them: a text that names a holder names him by the facts
// (PoseedorCierto, certezas.h).
void NombraPoseedorFicha(Contexto& c, std::int16_t ficha, std::int16_t jugador);

// The opposing mano whom criteria 426 and 128 would make pass: the mano of
// the other pair in pairs games (ManoContraria), the rival with fewest tiles
// in individual games, where ManoContraria keeps a pairs game's seat.
int ManoRival(const Contexto& c);

// Checked reads for the writers: play records and names come from game files
// and peers too, so nothing read from them indexes a table unchecked.
// The record of play n, or null when n is not a play made in this hand.
const RegJugada* JugadaDeMano(const Contexto& c, int n);
// The name of seat j, empty outside 1..4.
std::string NombreDePuesto(const Contexto& c, int j);

}  // namespace tarvelo
