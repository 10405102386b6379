// The hand record: record k + 1 of a game file holds hand k (whose turn, who
// led, the four hands, the stock and one 60-column block per play). The same
// text is the payload of the network's deal message, so its columns are public.
#pragma once

#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;
struct EstadoMesa;
struct EstadoPartida;

// Plays that fit one hand record.
inline constexpr int MaxJugadasRegistro = 56;

// Column of item a (1 pip A, 2 pip B, 3 slot state) of slot s of seat p's hand.
constexpr int ColumnaCasillaMano(int p, int s, int a) { return 70 + 63 * (p - 1) + 3 * (s - 1) + (a - 1); }
// Column of item a (1 pip A, 2 pip B) of stock slot s.
constexpr int ColumnaCasillaMonton(int s, int a) { return 322 + 2 * (s - 1) + (a - 1); }
// Columns of the commentary's random draw of the hand, two digits.
inline constexpr int ColumnaAzarMano = 46;
// First column of the block of play v (1..56).
constexpr int ColumnaBloqueJugada(int v) { return 370 + 60 * (v - 1) + 1; }

// Plays a hand record holds: while the hand is on the table the play being
// made has no record yet.
int JugadasAlmacenadas(std::int16_t numJugada, bool manoEnJuego);

// The record (3730 single-byte columns) of hand `numMano` as `m` holds it.
std::string RegistroDeMano(const EstadoMesa& m, std::int16_t numMano, bool esperando);

// Fills RegistroMano from the hand on the table.
void ComponeRegistroMano(Contexto& c);

// Sets the hand on the table from RegistroMano. A record whose values cannot
// be used safely (a seat, pip, slot state, tile or stock count out of range, a
// play with no action, an unfinished hand with more plays than the record
// holds, counts that the plays would push out of the hand, or hands and plays
// that ReconstruyeEstadoMano refuses), and the record of a hand not dealt whole
// (not in play and without a play), change nothing and return false: the
// caller treats the hand as missing. An ended hand with more plays than the
// record holds is read with ManoRecortada set.
bool CargaRegistroMano(Contexto& c);

// Why a rebuild stopped, and at which play (0 when no play is to blame), seat
// and slot (seat 0 for a stock slot; both 0 when no slot is to blame).
enum class FalloReconstruccion {
    FichaAjena,       // the tile laid is not one of its player's
    FichaRepetida,    // the tile was laid before in the hand
    SinFichas,        // its player has no tile left to lay
    JugadaIlegible,   // a seat or action no play can have, or too few records
    FichaDuplicada,   // a tile in a second slot of the hands or the stock
    CasillaIlegible,  // no tile or half a tile in a hand's slot in use or a stock slot to draw
    FichaPerdida,     // a tile in no slot of the hands or the stock
};
struct ParadaReconstruccion {
    int Jugada = 0;
    FalloReconstruccion Fallo = FalloReconstruccion::JugadaIlegible;
    int Jugador = 0;
    int Casilla = 0;
};

// Rebuilds what the record does not store (tile counters, chain ends and the
// derived fields of the plays) from the play records, and the state of every
// slot in use from them too: a tile laid is played, a tile not laid is in hand
// (an ended hand longer than its record keeps the state of a tile not laid in
// the plays it holds). This is the one rule that decides whether a hand's tiles
// and plays agree; every reader of a hand record, the deal message's included,
// runs it. Returns false, leaving the hand untouched, when they cannot be made
// to: every tile laid must be one of its player's slots in use and be laid
// once, and each of the 28 tiles sit in exactly one of the hands' slots in use
// and the stock's slots still to draw, every one of which holds a tile; each
// seat's count is then the tiles its slots still hold. Where it stopped goes
// into `parada` when one is given.
bool ReconstruyeEstadoMano(Contexto& c);
bool ReconstruyeEstadoMano(EstadoMesa& mesa, const EstadoPartida& partida, ParadaReconstruccion* parada = nullptr);

}  // namespace tarvelo
