// The rules of the connection phase that need no socket: which seats of the
// room's table are played by a person at another computer, the id of the
// adjourned game in this computer's recovery file, the seating of a new
// network game on the administrator, and the numbers and descriptions of the
// socket errors as the program shows them.
#pragma once

#include <QAbstractSocket>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;

// A seat of the room's table taken by a person at another computer (a free
// seat or a friend's).
inline constexpr bool EsPuestoPersonaRed(std::int16_t tipo) { return tipo == 1 || tipo == 2; }

// The id of the adjourned game in the recovery file "888888888888.ddt": game
// code (12), hand number (3) and play number (2) as written. Empty when the
// file is missing or short, or its hand number (columns 193-195 of record 1)
// is not 1 to 700: such a file counts as none.
std::string IdPartidaRecuperacion(const Contexto& c);

// Seats the players of a new network game on the administrator from the
// hand-over block: persons "Remoto" at level 100, computers "Robot " and their
// seat letter at the level handed over, unused seats "Inactivo" and
// deactivated, the administrator at seat 4 with his tiles in sight. A person's
// seat in `automaticos` (its player lost while connecting, and left to the
// computer) keeps its name under control "Automático". Rules that no deal
// could serve with the seats now active (pairs without four players, more
// tiles than the set) fall back to individual play and seven tiles.
void SientaJugadoresRed(Contexto& c, const std::array<bool, 4>& automaticos);

// The number a socket error is shown and handled by: 10061 refused, 10048 the
// local address still in use, 10053 the connection broken (handled as a
// close); the others numbered by this layer. And its description.
int NumeroErrorRed(QAbstractSocket::SocketError error);
QString DescripcionErrorRed(QAbstractSocket::SocketError error);
// "Se ha producido el error " with the number and its description.
std::string TextoErrorRed(QAbstractSocket::SocketError error);
inline constexpr int ErrorRedRehusada = 10061;
inline constexpr int ErrorRedDireccionEnUso = 10048;
inline constexpr int ErrorRedCortada = 10053;

}  // namespace tarvelo
