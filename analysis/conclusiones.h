// What the writers of the conclusions codes (500-699) share: the code being
// written with the texts prepared on its entry, and the checked reads of the
// evaluation matrix and the knowledge tables. The frame (entry, header,
// dispatch) is in conclusiones_marco.cpp, the wordings in one file per group
// of codes, the driver and the order of preference in conclusiones.cpp.
#pragma once

#include "engine/contexto.h"

#include <string>

namespace tarvelo {

// One conclusions code being written.
struct FraseConclusion {
    explicit FraseConclusion(Contexto& contexto) : c(contexto) {}
    Contexto& c;
    int codigo = 0;
    int a1 = 0;  // an option (codes 691, 692)
    int a2 = 0;  // its place in a series (code 691)
    int azar = 0;  // AzarMano: chooses most wordings
    // Prepared on entry.
    std::string TextoFicha;         // the recommended tile, covered pip first
    std::string NombrePaloAbierto;
    std::string NombrePaloTapado;
    std::string CalificacionJuego;  // grade of the open suit in the hand in turn
    std::string ClausulaDoble;      // ", incluida la doble" when he holds its double

    // Column of the recommended option's row; column of option `opcion`'s row.
    // 0 outside the matrix.
    int V(int columna) const;
    int V(int opcion, int columna) const;
    bool sigue = false;      // a sentence of this turn's conclusions precedes this code
    bool separador = false;  // the entry appended the separator blank
    bool escribio = false;   // this code appended text

    // Appends one fragment.
    void Agrega(const std::string& fragmento);
    // Takes back the last character; called only right before an append, so
    // that a code that writes nothing changes nothing.
    void QuitaUltimo() const;
    // A clause in place of the period before it; nothing when it is empty.
    void Continua(const std::string& clausula);
    // "Además, " before a sentence written with a capital, when a sentence of
    // this turn's conclusions precedes it (one that was written: a code that
    // wrote nothing does not count).
    void AdemasSiSigue();
    // Whether the text ends with a sentence written in this turn's
    // conclusions, which a continuing clause may take the period of.
    bool SigueAFrase() const;
};

// Checked reads: 0 (or the empty text) for a seat, suit, option or column out of range.
int ValorOpcion(const Contexto& c, int opcion, int columna);
int FichasDePaloDe(const Contexto& c, int jugador, int palo);
// The partner of a seat; 0 for no seat.
int CompaneroDe(int jugador);

// The estimated closing margin of an option, in percent: positive when our
// pair would hold fewer pips; 0 when a player wins directly (column 209) or
// nothing is estimated.
int MargenEstimadoCierre(const Contexto& c, int opcion);

// The wordings, by group of codes; a code without wording writes nothing.
void EscribeConclusionJugadas(FraseConclusion& f);  // 501-597: one option, plays 2 to 4
void EscribeConclusionRazones(FraseConclusion& f);  // 601-675: the reasons of later plays
void EscribeConclusionCierres(FraseConclusion& f);  // 678-699: look-ahead, closings, the close

}  // namespace tarvelo
