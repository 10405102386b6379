// What the facts alone settle about the hands the player in turn cannot see:
// tiles seen or laid, passes, draws, plays without a choice and the count of
// tiles in hand (AtribucionPorHechos, PaloFallaPorHechos). The computer
// player's own tables may rest on a judgement of how a seat played, and its
// reasoning may lean on them; but every sentence that says as a fact who
// holds a tile, or that a player lacks a tile or a suit, reads these.
#pragma once

#include "analysis/analisis.h"

namespace tarvelo {

// The degree of seat `jugador` for tile `ficha` by the facts; 0 outside the tables.
int GradoCierto(const Contexto& c, int jugador, int ficha);
// The seat holds the tile for certain.
bool TieneCierta(const Contexto& c, int jugador, int ficha);
// The seat holds no tile of the suit, for certain.
bool FaltaCierta(const Contexto& c, int jugador, int palo);
// The tile a seat holding one tile holds for certain; 0 when none is known.
int UltimaFichaCierta(const Contexto& c, int jugador);
// The last tile the computer player knows the seat to hold (UltimaFichaConocida)
// is the one the facts give him.
bool UltimaConocidaCierta(const Contexto& c, int jugador);
// The seat holds one tile, and every tile the facts let him hold carries
// `pinta`: `posibles` of them.
bool UltimaEntraCierta(const Contexto& c, int jugador, int pinta, int posibles);
// The seat holds for certain a double whose six other tiles are laid.
bool TieneDobleAhorcadaCierta(const Contexto& c, int jugador);
// The seat holds for certain every mixed tile of `palo` still out but
// `excepto`, and they are `cuantas` (any number but none, for -1).
bool TieneRestoDelPalo(const Contexto& c, int jugador, int palo, int excepto, int cuantas);
// Whether the winners a sentence names may fail to go out, once the candidate
// leaves `pinta1` and `pinta2` at the chain ends. The seats from the one after
// the player in turn up to the last seat of `nombrados` (a mask of seats, bit
// q for seat q; the player in turn stands last) play in turn: one holding a
// single tile that enters goes out first; one holding more may lay any tile
// that enters (or draw it, while the stock gives tiles) and so turn an end
// away or close the hand, or pass; and when a named seat's turn comes, his
// tile `ficha` must enter. For a named seat only a tile other than `ficha`
// counts as his. The facts, not the computer player's judgements, decide
// "may": a winner is named only when the player in turn can be sure of him.
bool GanadorIncierto(const Contexto& c, unsigned nombrados, int ficha, int pinta1, int pinta2);
// Seat `jugador` is sure to win the hand directly with `ficha` once the
// candidate leaves `pinta1` and `pinta2` at the ends: the facts give him the
// tile, and no seat before him may go out first or shut its way.
bool GanaSeguro(const Contexto& c, int jugador, int ficha, int pinta1, int pinta2);
// Who holds, may hold or held a tile, by the facts; a tile that may lie in
// the stock is nobody's to name.
Poseedor PoseedorCierto(const Contexto& c, int ficha, int jugador);
// Whether seat `jugador`, who holds or laid tile `ficha`, held it right after
// play `jugada`, as far as the player in turn can tell: he drew nothing after
// that play before laying it. The player in turn knows his own draws; a draw
// of another seat may have been that tile.
bool TuvoTrasJugada(const Contexto& c, int jugador, int ficha, int jugada);
// PoseedorCierto as the history tells play `jugada`: the seats it names held
// the tile then. A tile that may have been drawn after that play may have
// lain in the stock at it, and names nobody in particular.
Poseedor PoseedorEnJugada(const Contexto& c, int ficha, int jugador, int jugada);

}  // namespace tarvelo
