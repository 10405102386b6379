// The history of the hand (codes 1-299): its lists of wordings, kept as data
// keyed by code and variant. Used by the writer (historia.cpp) and by tests.
#pragma once

#include "analysis/redaccion.h"

#include <cstdint>
#include <vector>

namespace tarvelo {

// What chooses the wording of a list.
enum class SelectorRedaccion {
    Unica,           // a single wording
    AzarMano,        // bands of the hand's random number
    PintaTapada,     // a pip of the play being told
    PintaAbierta,
    PintaOpuesta,
    Extremo1Previo,  // the pip at chain end 1 before the play
};

// One list: the code it belongs to (codes that share a list use the first
// code of the group), a variant (clauses and alternatives of the same code),
// what chooses among its wordings and the wordings.
struct ListaAntecedentes {
    std::int16_t codigo;
    std::int16_t variante;
    SelectorRedaccion selector;
    ListaRedacciones lista;
};

extern const std::vector<ListaAntecedentes> ListasAntecedentes;

// The list of a code and variant, or null.
const ListaAntecedentes* BuscaListaAntecedentes(int codigo, int variante);

// The code whose list a code of plays 1 to 4 shares (34 and 36 share 34's);
// the code itself when it has a list of its own.
int CodigoDeLista(int codigo);

}  // namespace tarvelo
