// What the start of a hand exchanges with the other computers of a network
// game: the deal, the decision about returned tiles and the leader. The start
// of a hand calls these only while JuegoEnRed is set.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;

// Administrator: sends the hand just dealt to every client.
void EnviaRepartoRed(Contexto& c);
// Client: waits for the deal of this hand and takes hands and stock from it.
void EsperaRepartoRed(Contexto& c);
// Return of tiles between the computers; true when the hand is to be dealt again.
bool DevolucionFichasRed(Contexto& c, const std::array<std::int16_t, 5>& dobles,
                         std::int16_t umbral);
// Administrator: announces the leader chosen. Client: waits for it (JugadorSalida).
void EnviaSalidorRed(Contexto& c);
void EsperaSalidorRed(Contexto& c);

// Client: hands and stock from the hand record in RegistroMano, each seat put
// in this computer's numbering. Only seated seats get tile counts.
void RecibeRepartoRed(Contexto& c);

// Takes one whole received message ("TRV46", code, payload) from `conexion`
// (on the administrator the socket 1..3 it came on, on a client 0): a deal
// (12) goes to RepartoRecibido, the short messages the waits consume (01, 02,
// 05, 06) to the end of ColaMensajesRed. A message of those codes that this
// computer must not receive, or whose payload has the wrong length, is
// dropped and logged. Returns false for any other message (left to the caller).
bool RecibeMensajeRed(Contexto& c, std::int16_t conexion, const std::string& mensaje);

}  // namespace tarvelo
