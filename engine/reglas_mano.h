// The rules a hand is played, ended and scored under. In a network game the
// administrator's changes made once a hand is dealt are held apart from the
// game's shared rule variables and take effect at one point of the game on
// every computer: the next hand's deal, or a new game's start.
#pragma once

#include <cstdint>

namespace tarvelo {

struct Contexto;
struct EstadoPartida;
struct RegResultadoMano;

struct ReglasMano {
    std::int16_t SentidoJuego = 0;
    std::int16_t ModoJuego = 0;
    std::int16_t SistemaReparto = 0;
    std::int16_t JugadorConNDobles = 0;
    std::int16_t TurnoSalida = 0;
    std::int16_t PrimeraMano = 0;
    std::int16_t SistemaAnotacion = 0;
    std::int16_t PuntosQueSeSuman = 0;
    std::int16_t ParejaQueSeAnota = 0;
    std::int16_t GanadorSiEmpate = 0;
    std::int16_t SalidaSiEmpate = 0;
    bool TantosMasSalida = false;
    std::int16_t TantosPartida = 0;
    std::int16_t LimitePartida = 0;
    bool operator==(const ReglasMano&) const = default;
};

// The tiles each player is dealt and those left in the stock.
struct TamanoReparto {
    std::int16_t FichasPorJugador = 0;
    std::int16_t RemanentesMonton = 0;
};

// A change of the rules held: what the rules were when it was chosen and what was
// chosen. Only the rules it changed are put in force, over whatever holds then.
struct CambioReglas {
    ReglasMano Antes;
    ReglasMano Despues;
};

ReglasMano ReglasDe(const EstadoPartida& p);

// Puts the rules in the shared variables (the direction's step with them). Between
// hands of one game the first-hand rule and the scoring system stay: they are the
// game's own.
void PonReglas(EstadoPartida& p, const ReglasMano& r, bool partidaNueva);

// A window that changes rules, on the administrator of a network game with a game
// on: on opening it shows the rules held for later, if any; on leaving, a change is
// held and the rules in force come back. While it is open a configuration sent
// carries the rules in force. Out of network play, with a change still held, a rule
// the window changes is no longer held. True when this opening must be closed with
// CierraReglasRetenidas (never for a window opened inside another).
bool AbreReglasRetenidas(Contexto& c);
void CierraReglasRetenidas(Contexto& c);

// The held rules take effect: at the next deal (what only a new game may change
// stays held) or at a new game's start. True when a rule in force changed.
bool AplicaReglasRetenidas(Contexto& c, bool partidaNueva);

// Network play has closed: the change held takes effect at once, but for the
// direction once the hand's opening lead is played (held for the next deal) and the
// first-hand rule and scoring system (for the next game's start). A window open then
// becomes a local one: what it showed of the held change is dealt with as with no
// window open, and its own choices take effect at its exit as a local window's do.
void LiberaReglasRetenidas(Contexto& c);

// Whether the scoring system is the game's for good: a hand of the game on the table
// has been scored.
bool SistemaAnotacionFijado(const Contexto& c);

// The general record, of a configuration and of the game file alike, composed with
// the rules and the deal's sizes in force, even while a window holds other values in
// the shared variables (which it leaves as they were). A result given stands for that
// of hand NumMano.
void ComponeConfiguracionEnVigor(Contexto& c, const RegResultadoMano* resultadoManoActual = nullptr);

}  // namespace tarvelo
