// Shared by the steps of the rebuild of the knowledge tables: the reading of one play
// record, the three primitives the deductions use, and the steps that the
// rebuild runs at fixed points (strengths and roles, deductions and notes). The
// choice of play reads the knowledge tables through the same checked reads.
// Every index read from a record or a table is checked here or by the caller,
// because a game file can hold any position.
#pragma once

#include "engine/contexto.h"
#include "engine/mesa.h"

#include <cstdint>

namespace tarvelo::inferencia {

using i16 = std::int16_t;

using tarvelo::EsFicha;
using tarvelo::EsPinta;
using tarvelo::EsPuesto;

// Whether tile t (1..28) carries the pip s.
bool LlevaPinta(int t, int s);

// Degree of a seat for a tile; 0 for an index outside the table.
i16 Grado(const Contexto& c, int jugador, int ficha);
// Strength of a suit for a seat; 0 for an index outside the table.
int Fuerza(const Contexto& c, int jugador, int palo);
// Sets the degree when both indexes are inside the table.
void PonGrado(Contexto& c, int jugador, int ficha, i16 grado);
// The tile becomes certain for that seat and impossible for the other three.
void AsignaFicha(Contexto& c, int jugador, int ficha);

// A 16-bit counter step that skips an overflowing addition.
void Suma(i16& celda, int valor);

// A laid-tile record as the deductions and the strengths read it.
struct VistaJugada {
    int j = 0;                // record number
    const RegJugada* r = nullptr;
    int P = 0;                // player
    int lado = 1;             // end played, taken as 1 when outside 1..2
    int h = 9;                // covered pip: the pip at the played end before the play
    int abre = 9;             // open pip
    int g = 9;                // pip at the other end before the play
    int E1 = 9, E2 = 9;       // both ends before the play
    int ficha = 0;            // laid tile, 0 when its pips are not a tile
    bool mixta = false;
    bool doble = false;
    bool pensada = false;
    int M = 0;                // "mano" at that play
    int pareja = 1;           // relative pair of the player: 1 the seat in turn's pair
    bool claves = false;      // the key-tiles deduction fired on this record
};

VistaJugada TomaVista(const Contexto& c, int j);
int ParejaRelativa(const Contexto& c, int jugador);
// Last record walked: NumJugada - 1, bounded by the records that exist.
int UltimaJugadaRecorrida(const Contexto& c);
const RegJugada* Registro(const Contexto& c, int j);
i16 Nivel(const Contexto& c);
bool EnParejas(const Contexto& c);

// The primitives of the deductions, while record j is processed.
void MarcaPaloFalla(Contexto& c, int jugador, int palo, i16 grado);
bool PaloMostradoDespues(const Contexto& c, int j, int palo);
bool FichaJugadaDespues(const Contexto& c, int j, int ficha);

// The closures after the play loop: by counting (with the lead-suit rule, a
// judgement, when `reglaDeSalida`) and the single-holder pass.
void CierraPorRecuento(Contexto& c, bool reglaDeSalida = true);
void AsignaPoseedorUnico(Contexto& c);
// UltimaFichaConocida and UltimaFichaJugable of every seat.
void BuscaUltimasFichas(Contexto& c);

// Strengths, rankings and seat roles.
bool PaloVivo(const Contexto& c, int palo);
void RestaFuerzaPaseRobo(Contexto& c, int j);
void SumaFuerzaJugada(Contexto& c, const VistaJugada& v);
void OrdenaPalosPorFuerza(Contexto& c);
void FijaSiguienteYContrario(Contexto& c);
void OrdenaPalosTurno(Contexto& c);
void FijaManos(Contexto& c);

// Deductions and their notes.
void VaciaNotas(Contexto& c);
void AnotaDeduccion(Contexto& c, int j, int codigo, int dato1, int dato2);
void DeduceJugadas3y4(Contexto& c, const VistaJugada& v);
void DeduceDobleNoJugado(Contexto& c, const VistaJugada& v);
void DeduceFichasClave(Contexto& c, VistaJugada& v);
void DeduceSinEleccion(Contexto& c, const VistaJugada& v);
void DeduceMano(Contexto& c, const VistaJugada& v);

}  // namespace tarvelo::inferencia
