// The tables every window reads: the caption of each owner-drawn control by its
// widget number, the option texts of the selectors, the limits of the numeric
// spin fields and the option popup's rows; and the values a spin field stores.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;
struct ContextoKit;

inline constexpr int NumerosTablaControl = 121;  // widget numbers 0..120
inline constexpr int NumerosSelector = 107;      // selectors 0..106
inline constexpr int OpcionesSelector = 7;       // options 0..6
inline constexpr int AnchoTextoSelector = 38;    // characters of one option text

// The caption of every widget number (empty where a number has none).
const std::array<std::string, NumerosTablaControl>& TitulosControl();

// Fills every table, the captions of the kit included, and resets the flags of
// a fresh table (no network game, no archived copy open, no wait, recorder off).
void IniciaTablasYTextos(Contexto& c, ContextoKit& k);

// Rebuilds the option texts for the current game mode.
void IniciaTextosSelector(Contexto& c);

// Rebuilds the spin limits from the number of players and the tiles per player.
void IniciaLimitesSpin(Contexto& c);

// Stores a spin field's new value (rounded to a whole number) into its variable.
void AsignaValorSpin(Contexto& c, int numero, double valor);

// Notice for a client of a network game that tries to change a game setting.
void AvisaSoloAdministrador(Contexto& c);

}  // namespace tarvelo
