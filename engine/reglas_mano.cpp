// The rules of a hand, and the change of them held in a network game for the
// next deal or game (reglas_mano.h). Held changes live in memory only.
#include "engine/reglas_mano.h"

#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "engine/totales.h"

#include <utility>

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

// Whether the change changes any rule.
bool CambiaAlguna(const CambioReglas& cambio) {
    bool cambiada = false;
    CadaRegla([&](auto regla) { cambiada = cambiada || cambio.Despues.*regla != cambio.Antes.*regla; });
    return cambiada;
}

// The held change takes effect but for what must wait: outside a new game's start the
// first-hand rule and the scoring system, and the direction when `sentidoQueda`. True
// when a rule in force changed.
bool PonCambioRetenido(Contexto& c, bool partidaNueva, bool sentidoQueda) {
    auto& p = c.partida;
    if (!p.ReglasRetenidas) return false;
    const ReglasMano antes = ReglasDe(p);
    CambioReglas& cambio = *p.ReglasRetenidas;
    ReglasMano nuevas = ConCambio(antes, cambio);
    sentidoQueda = sentidoQueda && !partidaNueva;
    if (sentidoQueda) nuevas.SentidoJuego = antes.SentidoJuego;
    PonReglas(p, nuevas, partidaNueva);
    // A new game's start works it out again once the last game's hands are gone.
    PonLimitePartida(c);
    // What waits stays held; the rest is done.
    ReglasMano resto = cambio.Antes;
    if (!partidaNueva) {
        resto.PrimeraMano = cambio.Despues.PrimeraMano;
        resto.SistemaAnotacion = cambio.Despues.SistemaAnotacion;
        if (sentidoQueda) resto.SentidoJuego = cambio.Despues.SentidoJuego;
    }
    cambio.Despues = resto;
    if (!CambiaAlguna(cambio)) p.ReglasRetenidas.reset();
    return ReglasDe(p) != antes;
}

}  // namespace

bool AbreReglasRetenidas(Contexto& c) {
    auto& p = c.partida;
    auto& f = c.flujo;
    // A window opened from another keeps the outer one's rules in force.
    if (f.ReglasEnVigor || f.ReglasAlAbrir) return false;
    if (!ReglasRetenidasEnRed(c)) {
        // Out of network play a change still held waits only for what the person
        // has not chosen again since: the window's own choices are his last word.
        if (!p.ReglasRetenidas) return false;
        f.ReglasAlAbrir = ReglasDe(p);
        return true;
    }
    f.ReglasEnVigor = ReglasDe(p);
    if (p.ReglasRetenidas) PonReglas(p, ConCambio(ReglasDe(p), *p.ReglasRetenidas), true);
    return true;
}

void CierraReglasRetenidas(Contexto& c) {
    auto& p = c.partida;
    auto& f = c.flujo;
    if (f.ReglasAlAbrir) {
        const ReglasMano alAbrir = *std::exchange(f.ReglasAlAbrir, std::nullopt);
        if (!p.ReglasRetenidas) return;
        const ReglasMano ahora = ReglasDe(p);
        CambioReglas& cambio = *p.ReglasRetenidas;
        CadaRegla([&](auto regla) {
            if (ahora.*regla != alAbrir.*regla) cambio.Despues.*regla = cambio.Antes.*regla;
        });
        if (!CambiaAlguna(cambio)) p.ReglasRetenidas.reset();
        return;
    }
    auto& vigor = f.ReglasEnVigor;
    if (!vigor) return;
    CambioReglas cambio{*vigor, ReglasDe(p)};
    PonReglas(p, *vigor, true);
    vigor.reset();
    // The limit is not compared: the window's drawing rewrites it on its own.
    if (CambiaAlguna(cambio)) {
        p.ReglasRetenidas = cambio;
    } else {
        p.ReglasRetenidas.reset();
    }
}

bool AplicaReglasRetenidas(Contexto& c, bool partidaNueva) { return PonCambioRetenido(c, partidaNueva, false); }

void LiberaReglasRetenidas(Contexto& c) {
    auto& p = c.partida;
    auto& f = c.flujo;
    // Once the hand's opening lead is played the direction waits for the next deal,
    // as a local choice of it would.
    const bool sentidoQueda = c.mesa.NumJugada > 1;
    if (f.ReglasEnVigor) {
        // A window is open: a local one from now on, its choices in force at its exit.
        const ReglasMano vigor = *std::exchange(f.ReglasEnVigor, std::nullopt);
        p.ReglasRetenidas.reset();
        if (sentidoQueda && p.SentidoJuego != vigor.SentidoJuego) {
            // It shows a direction chosen before the lead: the hand keeps its own.
            CambioReglas cambio{ReglasDe(p), ReglasDe(p)};
            cambio.Antes.SentidoJuego = vigor.SentidoJuego;
            p.SentidoJuego = vigor.SentidoJuego;
            p.PasoSentido = vigor.SentidoJuego == 1 ? 1 : -1;
            p.ReglasRetenidas = cambio;
        }
        return;
    }
    if (PonCambioRetenido(c, false, sentidoQueda)) c.ventana->DibujaMarcadorEnBoton();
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
