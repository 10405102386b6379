// The computer player's choice of play for the seat in turn: candidates scored
// by weighted criteria, a look-ahead near the end of the hand, and the final
// choice with its reasons. Results stay in EstadoEleccion and in the chosen
// play of EstadoMesa (PintaJugada1, PintaJugada2, LadoElegido).
#pragma once

#include "computer_player/simulacion.h"
#include "engine/contexto.h"
#include "engine/servicios.h"

#include <cstdint>

namespace tarvelo {

// Runs for JugadorTurno whatever its control: computer seats, Continue, the
// Tutor (TutorPedido: evaluated at level 100) and the analysis check boxes
// (ReanalisisPedido). With a memory, the look-ahead reuses the count of the
// last position when this one is the same.
void EligeJugada(Contexto& c, MemoriaSimulacion* memoria = nullptr);

// Lists the candidate plays of the seat in turn into TablaOpciones.
void ListaOpciones(Contexto& c);

// Sets the features of candidate i (PintaTapada .. MargenCierre).
void CalculaRasgosOpcion(Contexto& c, std::int16_t i);

// The second half of the choice, after every candidate has been scored.
void ConcluyeEleccion(Contexto& c, MemoriaSimulacion* memoria = nullptr);
// The look-ahead's preference against the score's (MotivoCambioEleccion) and
// the certain winner, from the look-ahead results of this run.
void AplicaPreferenciaSimulacion(Contexto& c);
// The steps every run ends with (also the opening lead and a turn without a
// candidate).
void CierraEleccion(Contexto& c);

// Up to two strong suits of the pair (or, in individual games, of the seat) of
// JugadorConsultado into PalosFuertes(1..2); 99 marks none.
void EligePalosFuertes(Contexto& c);

// Who would lay the linking tile between the open and the opposite pip (or a
// double of either) and close the game, for the suit in PaloConsultado.
// Writes CierraEnlace, FichaCierre, JugadorCierre, CierreIncierto,
// CierrePorPosible, PuedeCerrar and rewrites FichaSupuestaJugada.
void BuscaCierreEnlace(Contexto& c);

// Every active seat's tiles are known for certain.
bool TodasLasManosConocidas(const Contexto& c);

// The computer player as the engine's turn loop calls it. It keeps the last
// look-ahead count: the turn chooses twice on the same position.
class JugadorComputadora final : public ServicioJugador {
 public:
  void EligeJugada(Contexto& c) override;
  void AtribuyeFichas(Contexto& c) override;
  const MemoriaSimulacion& Memoria() const { return memoria_; }

 private:
  MemoriaSimulacion memoria_;
};

}  // namespace tarvelo
