// The rules of a hand, and the change of them held in a network game for the
// next deal or game (reglas_mano.h). Held changes live in memory only.
#include "engine/reglas_mano.h"

#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "engine/totales.h"

#include <optional>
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

// The rules `antes` with the held change over them but for what must wait: outside a
// new game's start the first-hand rule and the scoring system, and the direction when
// `sentidoQueda`. What waits stays held; the rest is done.
ReglasMano SueltaCambio(const ReglasMano& antes, std::optional<CambioReglas>& retenidas, bool partidaNueva,
                        bool sentidoQueda) {
    if (!retenidas) return antes;
    CambioReglas& cambio = *retenidas;
    ReglasMano nuevas = ConCambio(antes, cambio);
    sentidoQueda = sentidoQueda && !partidaNueva;
    if (sentidoQueda) nuevas.SentidoJuego = antes.SentidoJuego;
    ReglasMano resto = cambio.Antes;
    if (!partidaNueva) {
        nuevas.PrimeraMano = antes.PrimeraMano;
        nuevas.SistemaAnotacion = antes.SistemaAnotacion;
        resto.PrimeraMano = cambio.Despues.PrimeraMano;
        resto.SistemaAnotacion = cambio.Despues.SistemaAnotacion;
        if (sentidoQueda) resto.SentidoJuego = cambio.Despues.SentidoJuego;
    }
    cambio.Despues = resto;
    if (!CambiaAlguna(cambio)) retenidas.reset();
    return nuevas;
}

// The held change takes effect but for what must wait (SueltaCambio). True when a rule
// in force changed.
bool PonCambioRetenido(Contexto& c, bool partidaNueva, bool sentidoQueda) {
    auto& p = c.partida;
    if (!p.ReglasRetenidas) return false;
    const ReglasMano antes = ReglasDe(p);
    PonReglas(p, SueltaCambio(antes, p.ReglasRetenidas, partidaNueva, sentidoQueda), partidaNueva);
    // A new game's start works it out again once the last game's hands are gone.
    PonLimitePartida(c);
    return ReglasDe(p) != antes;
}

// Every rule a local window changed from what it showed leaves the held change: the
// person's last word. `vistas` are the rules it leaves.
void QuitaElegidasDelCambio(std::optional<CambioReglas>& retenidas, const ReglasMano& mostradas,
                            const ReglasMano& vistas) {
    if (!retenidas) return;
    CambioReglas& cambio = *retenidas;
    CadaRegla([&](auto regla) {
        if (vistas.*regla != mostradas.*regla) cambio.Despues.*regla = cambio.Antes.*regla;
    });
    if (!CambiaAlguna(cambio)) retenidas.reset();
}

// The exit of a window that network play's close left open: its own choices (what
// differs from what it showed) take effect as a local window's, but for a scoring
// system once a hand has scored, which waits for the next game as it did when chosen;
// the rest of what it shows is as the close left it, held or in force.
void CierraVentanaTrasLaRed(Contexto& c) {
    auto& p = c.partida;
    auto& f = c.flujo;
    const ReglasMano mostradas = *std::exchange(f.ReglasMostradas, std::nullopt);
    ReglasMano nuevas = *std::exchange(f.ReglasEnVigor, std::nullopt);
    const ReglasMano vistas = ReglasDe(p);
    const std::int16_t anotacion = nuevas.SistemaAnotacion;
    CadaRegla([&](auto regla) {
        if (vistas.*regla != mostradas.*regla) nuevas.*regla = vistas.*regla;
    });
    QuitaElegidasDelCambio(p.ReglasRetenidas, mostradas, vistas);
    if (nuevas.SistemaAnotacion != anotacion && SistemaAnotacionFijado(c)) {
        nuevas.SistemaAnotacion = anotacion;
        if (!p.ReglasRetenidas) p.ReglasRetenidas = CambioReglas{nuevas, nuevas};
        p.ReglasRetenidas->Antes.SistemaAnotacion = anotacion;
        p.ReglasRetenidas->Despues.SistemaAnotacion = vistas.SistemaAnotacion;
    }
    PonReglas(p, nuevas, true);
    PonLimitePartida(c);
    // What the close put in force may count the totals otherwise, behind either window.
    c.ventana->DibujaMarcadorEnBoton();
}

}  // namespace

bool SistemaAnotacionFijado(const Contexto& c) {
    const auto& p = c.partida;
    const bool anotados = p.NumMano > 1 || !c.mesa.ManoEnJuego;
    return p.PartidaEnJuego && p.NumMano != 0 && anotados;
}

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
    if (f.ReglasMostradas) return CierraVentanaTrasLaRed(c);
    if (f.ReglasAlAbrir) {
        const ReglasMano alAbrir = *std::exchange(f.ReglasAlAbrir, std::nullopt);
        QuitaElegidasDelCambio(p.ReglasRetenidas, alAbrir, ReglasDe(p));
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
    if (f.ReglasEnVigor && !f.ReglasMostradas) {
        // A window is open, showing the held change over the rules in force: a local
        // one from now on. The close acts on the rules in force as with no window
        // open, and they stay apart from what it shows until its exit.
        const ReglasMano vigor = *f.ReglasEnVigor;
        f.ReglasMostradas = p.ReglasRetenidas ? ConCambio(vigor, *p.ReglasRetenidas) : vigor;
        f.ReglasEnVigor = SueltaCambio(vigor, p.ReglasRetenidas, false, sentidoQueda);
        return;
    }
    if (PonCambioRetenido(c, false, sentidoQueda)) c.ventana->DibujaMarcadorEnBoton();
}

void ComponeConfiguracionEnVigor(Contexto& c, const RegResultadoMano* resultadoManoActual) {
    auto& p = c.partida;
    const auto& f = c.flujo;
    if (!f.ReglasEnVigor && !f.RepartoEnVigor) return ComponeRegistroGeneral(c, resultadoManoActual);
    const ReglasMano elegidas = ReglasDe(p);
    const std::int16_t tantosSalida = p.TantosSalida;
    const TamanoReparto mostrado{p.FichasPorJugador, p.RemanentesMonton};
    if (f.ReglasEnVigor) {
        PonReglas(p, *f.ReglasEnVigor, true);
        // The limit as those rules count it: network play's close may have put other points in force.
        PonLimitePartida(c);
    }
    if (f.RepartoEnVigor) {
        p.FichasPorJugador = f.RepartoEnVigor->FichasPorJugador;
        p.RemanentesMonton = f.RepartoEnVigor->RemanentesMonton;
    }
    ComponeRegistroGeneral(c, resultadoManoActual);
    PonReglas(p, elegidas, true);
    p.TantosSalida = tantosSalida;
    p.FichasPorJugador = mostrado.FichasPorJugador;
    p.RemanentesMonton = mostrado.RemanentesMonton;
}

}  // namespace tarvelo
