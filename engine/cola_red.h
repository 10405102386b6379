// The network game's received short messages, as the engine's waits see them:
// the queue ColaMensajesRed (each entry a two-digit code and its payload) with
// the connection every entry came on, and the rules every network wait keeps
// (when it begins, and when it must give up).
#pragma once

#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;

// The head entry of the queue: its code (empty when the queue is empty), its
// payload and the connection it came on (the administrator's socket 1..3, 0
// from the administrator, -1 unknown).
struct EntradaColaRed {
    std::string codigo;
    std::string dato;
    std::int16_t origen = 0;
};

// Reads the head, code and origin together. A head that cannot be a whole
// entry takes the rest of the queue with it (logged), since nothing after it
// can be told apart any more.
EntradaColaRed CabezaColaRed(Contexto& c);
// Takes the head away, with its origin.
void QuitaCabezaColaRed(Contexto& c);
// Takes the head away and logs why it was not used.
void DescartaCabezaColaRed(Contexto& c, const EntradaColaRed& h, const std::string& motivo);
// Empties the queue and its origins.
void VaciaColaRed(Contexto& c);

// Takes one whole received message ("TRV46", code, payload) from `conexion`
// (on the administrator the socket 1..3 it came on, on a client 0): a deal
// (12) goes to RepartoRecibido, the short messages the waits consume (01, 02,
// 05, 06) to the end of the queue. A message of those codes that this
// computer must not receive, or whose payload has the wrong length, is
// dropped and logged. Returns false for any other message (left to the caller).
bool RecibeMensajeRed(Contexto& c, std::int16_t conexion, const std::string& mensaje);

// A wait for another computer begins: InicioEspera is now on the millisecond
// clock (in seconds), and the waiting panel has shown nothing yet.
void EmpiezaEsperaRed(Contexto& c);
// Whole seconds since InicioEspera, never negative.
std::int32_t SegundosDeEsperaRed(const Contexto& c);
// After every pass a wait for another computer gives up when the program is
// ending or its game is no longer in play (ended, or replaced by another).
bool EsperaRedCortada(const Contexto& c);

}  // namespace tarvelo
