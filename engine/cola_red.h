// The network game's received messages, as the engine's waits see them: the
// queue ColaMensajesRed, one record per entry (its two-digit code, its payload
// and the connection it came on), and the rules every network wait keeps (when
// it begins, and when it must give up). Also the frame every message has: the
// prefix, a two-digit code and a payload whose length the code fixes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace tarvelo {

struct Contexto;

// The start of every message, before its two-digit code.
inline constexpr std::string_view PrefijoRed = "TRV46";

// Payload length of a code for the receiving role (1 administrator, 2 client);
// -1 for a code that role never receives.
int LargoDatoRed(std::int16_t rol, std::string_view codigo);

// Received bytes as a log line may quote them: Windows-1252 shown in UTF-8,
// every control byte written as \xNN, so that a peer's bytes can neither
// break the log's lines nor forge one.
std::string TextoRecibidoRed(std::string_view bytes);

// One entry of the queue: its code (empty for no entry), its payload (for a
// deal, its hand record) and the connection it came on (the administrator's
// socket 1..3, 0 from the administrator).
struct EntradaColaRed {
    std::string codigo;
    std::string dato;
    std::int16_t origen = 0;
    // The order it came in, counted by its queue and never started again, so
    // that an entry is told from a later one of the same bytes.
    std::uint64_t numero = 0;
};

// A new game (08): the administrator sends it to every client. A client
// answers each with an id (04) that no game has, its mark: what it sent
// before the mark belongs to the game replaced. A client sends the same id
// once after its own in the connection phase, to say that it marks new games:
// a client of an earlier build never marks one, and its plays must not wait
// for a mark that never comes (an earlier administrator takes that second id
// as one more answer and lets it go). Seventeen "9" is the id of a client
// with no adjourned game, and a game's id starts with a date.
inline constexpr std::string_view CodigoNuevaPartidaRed = "08";
inline constexpr std::string_view MarcaNuevaPartidaRed = "88888888888888888";

// The configuration (11) on a client keeps its place among the entries: one
// that comes while entries wait is applied only once they have been taken,
// so that every deal is judged by the rules it was dealt under.
inline constexpr std::string_view CodigoConfiguracionRed = "11";

// The most entries one connection may leave waiting in the queue. A client
// never has more than a few deals and one hand's plays of the administrator's
// waiting, and a remote seat one or two of its own; beyond this a connection
// can only be flooding, and what comes is dropped until its entries are taken.
inline constexpr std::int32_t MaxEntradasDeUnOrigenRed = 256;

// The queue itself. Every entry costs the same to add, read and take away,
// whatever waits behind it; the entries of each connection are counted.
class ColaRed {
public:
    bool empty() const { return entradas_.empty(); }
    std::size_t size() const { return entradas_.size(); }
    const EntradaColaRed& front() const { return entradas_.front(); }
    const EntradaColaRed& operator[](std::size_t i) const { return entradas_[i]; }
    // Adds an entry at the end; false, and nothing added, when its connection
    // is not 0..3 or already has MaxEntradasDeUnOrigenRed entries waiting.
    bool Agrega(EntradaColaRed entrada);
    // Adds a configuration from the administrator at the end. It is not
    // counted for its connection and never dropped: one that comes right
    // behind another replaces it, since each holds the whole record.
    void AgregaConfiguracion(std::string registro);
    void QuitaPrimera();
    void Vacia();
    std::int32_t EnEsperaDe(std::int16_t origen) const;
    // Whether the entries of a connection are being dropped for the cap (a
    // burst under way, logged once at its start); an entry of that connection
    // taken in again ends it.
    bool Desbordada(std::int16_t origen) const;
    void MarcaDesbordada(std::int16_t origen, bool desbordada);

private:
    std::deque<EntradaColaRed> entradas_;
    std::array<std::int32_t, 4> porOrigen_{};
    std::array<bool, 4> desbordada_{};
    std::uint64_t llegadas_ = 0;
};

// The head entry of the queue (its code empty when the queue is empty), once
// the configurations that reached the head have been taken.
EntradaColaRed CabezaColaRed(Contexto& c);
// Takes the configurations at the head of the queue (everything that came
// before them has been taken): the last is held, its rules and direction for
// the next deal. Every wait of the game does it at each pass, so none waits
// behind one.
void RetieneConfiguracionesColaRed(Contexto& c);
// The rules and direction of the configuration held, if any, take effect:
// the client is about to take the deal it came before.
void AplicaConfiguracionRetenida(Contexto& c);
// A new game empties the queue: the last configuration in it, sent just before
// the new game, is held for that game's first deal.
void RetieneUltimaConfiguracionColaRed(Contexto& c);
// Takes the head away.
void QuitaCabezaColaRed(Contexto& c);
// Takes the head away and logs why it was not used (a deal by its hand number).
void DescartaCabezaColaRed(Contexto& c, const EntradaColaRed& h, const std::string& motivo);
// Empties the queue.
void VaciaColaRed(Contexto& c);

// Takes one whole received message ("TRV46", code, payload) from `conexion`
// (on the administrator the socket 1..3 it came on, on a client 0): the
// messages the waits consume (12 the deal, 01, 02, 05, 06) go to the end of
// the queue, the deals among the short messages in the order they came, so
// that a decision or a leader is read after the deal it belongs to. A message
// of those codes that this computer must not receive, or whose payload has
// the wrong length, is dropped and logged; so is one beyond the entries its
// connection may leave waiting, logged once for each run of them. Returns
// false for any other message (left to the caller).
bool RecibeMensajeRed(Contexto& c, std::int16_t conexion, const std::string& mensaje);

// A wait for another computer begins: InicioEspera is now on the millisecond
// clock (in seconds), and the waiting panel has shown nothing yet.
void EmpiezaEsperaRed(Contexto& c);
// Whole seconds since InicioEspera, never negative.
std::int32_t SegundosDeEsperaRed(const Contexto& c);

// Network play has been closed on this computer. A game with a seat still
// played from another computer ("Remoto") cannot go on here, so it stops for
// good: no longer in play, every wait of it gives up, and its table and
// recovery file stay for the room to resume it. A client's game always stops
// (none of the choices a client is offered then goes on with it: they open the
// room, or put another game on the table); the administrator's stops when he
// goes to the room to reconnect or leaves, and goes on locally once every lost
// person's seat was left to the computer.
void DetienePartidaSinRed(Contexto& c);
// After every pass a wait for another computer gives up when the program is
// ending or its game is no longer in play (ended, or replaced by another), or
// once network play is closed and that stops the game.
bool EsperaRedCortada(Contexto& c);

}  // namespace tarvelo
