// The turn loop: plays the game on the table turn after turn, closes each
// hand, deals the next or ends the game, and keeps the windows alive by
// letting events run inside its waits (a game started inside a wait nests).
#pragma once

namespace tarvelo {

struct Contexto;

// Runs until the game on the table is over or no longer active.
void DesarrollaPartida(Contexto& c);

// Hides the Continue button and ends a wait for it.
void OcultaBotonContinuar(Contexto& c);

// Clears the game on the table (code "000000000000", no hand, no results); rules
// held for the next deal or game then hold.
void AnulaPartidaEnCurso(Contexto& c);

// The game was ended or replaced while a wait let events run (or a modal box
// was up), or the program is ending: whatever waited returns at once and
// touches nothing, since the code that ended the game has already set the table.
bool PartidaInterrumpida(const Contexto& c);

// One of the person's waits (his turn, Continue, the end of the chain, the
// leader, a face-down pick) is about to open: what he clicked or typed before
// it, during the pauses, animations and computers' turns that led here, runs
// now and answers nothing (EntradaPrevia), so that only input made once the
// wait is open answers it. The caller checks PartidaInterrumpida after it, as
// after any pass of events.
void AbreEsperaPersona(Contexto& c);

// A game that starts or resumes replaces the one on the table: every wait of
// the deal and of the turn that the old game may be in is over.
void TerminaEsperasDePartida(Contexto& c);

}  // namespace tarvelo
