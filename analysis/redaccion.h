// Wordings of the commentary kept as data: lists of wordings chosen by bands
// of AzarMano or by a pip, wordings with named variable parts filled in one
// place, and a sentence continued by taking back its full stop. The names of
// pips, suits and tiles are in texto_analisis.h.
//
// A wording is a literal with its variable parts in braces: "{nombre} pasa a
// {palo abierto}." A part that was not given (a pip, seat or tile out of range
// leaves its part out) makes the whole wording fail, so that a fault writes
// nothing rather than half a sentence.
#pragma once

#include "engine/contexto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvelo {

// One wording; `dada` marks a text taken as it stands from the game's own
// commentary (accents, blanks and misspellings kept), the others are ours.
struct Redaccion {
    bool dada = false;
    const char* texto = "";
};
inline constexpr bool Dada = true;
inline constexpr bool Propia = false;

// A list of wordings and the thresholds that choose among them: wording i is
// taken when the chooser is below threshold i, the last one otherwise. Bands of
// AzarMano (25/50/75), a pip 0..6 (1/2/3/4/5/6) and pip ranges (2/4/6) are
// all thresholds. A list has one wording more than thresholds.
struct ListaRedacciones {
    std::vector<int> umbrales;
    std::vector<Redaccion> textos;
};

// The wording a value chooses; null for an empty list.
const Redaccion* EligeRedaccion(const ListaRedacciones& lista, int valor);

// Named variable parts of a wording.
class Variables {
public:
    // A part that has no value (nullopt) stays unset: a wording naming it fails.
    Variables& Pon(std::string clave, std::optional<std::string> valor);
    const std::string* Busca(std::string_view clave) const;

private:
    std::vector<std::pair<std::string, std::string>> partes_;
};

// The wording with its parts filled in; nullopt when it names a part not set,
// or a brace is left open.
std::optional<std::string> Rellena(std::string_view texto, const Variables& v);

// A part that names something (a pip, a suit, a player): nothing when the
// name is empty, so that a wording needing it fails whole.
std::optional<std::string> Nombrada(std::string nombre);

// Continues the sentence just written: takes back its last character (the
// full stop) and appends the clause.
void ContinuaFrase(Contexto& c, std::string_view clausula);

}  // namespace tarvelo
