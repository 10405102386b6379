// The rules of a hand, and the change of them held in a network game for the
// next deal or game (reglas_mano.h). Held changes live in memory only.
#include "engine/reglas_mano.h"

#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "engine/totales.h"

namespace tarvelo {

ReglasMano ReglasDe(const EstadoPartida& p) {
    return {p.SentidoJuego,     p.ModoJuego,        p.SistemaReparto,  p.JugadorConNDobles, p.TurnoSalida,
            p.PrimeraMano,      p.SistemaAnotacion, p.PuntosQueSeSuman, p.ParejaQueSeAnota, p.GanadorSiEmpate,
            p.SalidaSiEmpate,   p.TantosMasSalida,  p.TantosPartida,    p.LimitePartida};
}

void PonReglas(EstadoPartida& p, const ReglasMano& r, bool partidaNueva) {
    p.SentidoJuego = r.SentidoJuego;
    p.PasoSentido = r.SentidoJuego == 1 ? 1 : -1;
    p.ModoJuego = r.ModoJuego;
    p.SistemaReparto = r.SistemaReparto;
    p.JugadorConNDobles = r.JugadorConNDobles;
    p.TurnoSalida = r.TurnoSalida;
    if (partidaNueva) {
        p.PrimeraMano = r.PrimeraMano;
        p.SistemaAnotacion = r.SistemaAnotacion;
    }
    p.PuntosQueSeSuman = r.PuntosQueSeSuman;
    p.ParejaQueSeAnota = r.ParejaQueSeAnota;
    p.GanadorSiEmpate = r.GanadorSiEmpate;
    p.SalidaSiEmpate = r.SalidaSiEmpate;
    p.TantosMasSalida = r.TantosMasSalida;
    p.TantosPartida = r.TantosPartida;
    p.LimitePartida = r.LimitePartida;
}

namespace {

// Calls f with each rule's member.
template <typename F>
void CadaRegla(F f) {
    f(&ReglasMano::SentidoJuego);
    f(&ReglasMano::ModoJuego);
    f(&ReglasMano::SistemaReparto);
    f(&ReglasMano::JugadorConNDobles);
    f(&ReglasMano::TurnoSalida);
    f(&ReglasMano::PrimeraMano);
    f(&ReglasMano::SistemaAnotacion);
    f(&ReglasMano::PuntosQueSeSuman);
    f(&ReglasMano::ParejaQueSeAnota);
    f(&ReglasMano::GanadorSiEmpate);
    f(&ReglasMano::SalidaSiEmpate);
    f(&ReglasMano::TantosMasSalida);
    f(&ReglasMano::TantosPartida);
}

// The rules r with the change's own over them.
ReglasMano ConCambio(ReglasMano r, const CambioReglas& cambio) {
    CadaRegla([&](auto regla) {
        if (cambio.Despues.*regla != cambio.Antes.*regla) r.*regla = cambio.Despues.*regla;
    });
    return r;
}

// Where a change of the rules must wait for the next deal.
bool ReglasRetenidasEnRed(const Contexto& c) {
    return c.flujo.JuegoEnRed && c.flujo.RolRed == 1 && c.partida.PartidaEnJuego;
}

}  // namespace

bool AbreReglasRetenidas(Contexto& c) {
    auto& p = c.partida;
    // A window opened from another keeps the outer one's rules in force.
    if (!ReglasRetenidasEnRed(c) || c.flujo.ReglasEnVigor) return false;
    c.flujo.ReglasEnVigor = ReglasDe(p);
    if (p.ReglasRetenidas) PonReglas(p, ConCambio(ReglasDe(p), *p.ReglasRetenidas), true);
    return true;
}

void CierraReglasRetenidas(Contexto& c) {
    auto& p = c.partida;
    auto& vigor = c.flujo.ReglasEnVigor;
    if (!vigor) return;
    CambioReglas cambio{*vigor, ReglasDe(p)};
    PonReglas(p, *vigor, true);
    vigor.reset();
    // The limit is not compared: the window's drawing rewrites it on its own.
    bool cambiada = false;
    CadaRegla([&](auto regla) { cambiada = cambiada || cambio.Despues.*regla != cambio.Antes.*regla; });
    if (cambiada) {
        p.ReglasRetenidas = cambio;
    } else {
        p.ReglasRetenidas.reset();
    }
}

bool AplicaReglasRetenidas(Contexto& c, bool partidaNueva) {
    auto& p = c.partida;
    if (!p.ReglasRetenidas) return false;
    const ReglasMano antes = ReglasDe(p);
    CambioReglas& cambio = *p.ReglasRetenidas;
    PonReglas(p, ConCambio(antes, cambio), partidaNueva);
    // A new game's start works it out again once the last game's hands are gone.
    PonLimitePartida(c);
    // What only a new game changes stays held until one starts; the rest is done.
    const bool queda = !partidaNueva && (cambio.Despues.PrimeraMano != cambio.Antes.PrimeraMano ||
                                         cambio.Despues.SistemaAnotacion != cambio.Antes.SistemaAnotacion);
    if (!queda) {
        p.ReglasRetenidas.reset();
    } else {
        const ReglasMano resto = cambio.Despues;
        cambio.Despues = cambio.Antes;
        cambio.Despues.PrimeraMano = resto.PrimeraMano;
        cambio.Despues.SistemaAnotacion = resto.SistemaAnotacion;
    }
    return ReglasDe(p) != antes;
}

void ComponeConfiguracionEnVigor(Contexto& c) {
    auto& p = c.partida;
    if (!c.flujo.ReglasEnVigor) return ComponeRegistroGeneral(c);
    const ReglasMano elegidas = ReglasDe(p);
    PonReglas(p, *c.flujo.ReglasEnVigor, true);
    ComponeRegistroGeneral(c);
    PonReglas(p, elegidas, true);
}

}  // namespace tarvelo
