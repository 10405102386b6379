// Entry points of play: a new game (new code, empty results, first deal) and
// the resumption of the game on the table (from the current play, from the
// end of an ended hand, or by dealing again a hand that was never dealt).
#include "engine/partida_nueva.h"

#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/reparto.h"
#include "engine/totales.h"
#include "engine/turno.h"

#include <string>

namespace tarvelo {

namespace {

// A hand lost on loading is dealt again with its number: the leader and the
// winners it starts from are those of the hand before it.
bool RepiteManoSinRepartir(Contexto& c) {
    auto& p = c.partida;
    auto& m = c.mesa;
    const int anterior = p.NumMano - 1;
    m.JugadorSalida = 0;
    m.JugadorGanadorMano = 0;
    m.ParejaGanadoraMano = 0;
    m.EmpateNulo = false;
    if (anterior >= 1 && anterior <= MaxManosPartida) {
        const auto& r = p.ResultadosMano[anterior];
        m.JugadorSalida = r.Salidor;
        m.JugadorGanadorMano = r.Ganador;
        m.ParejaGanadoraMano = r.ParejaVencedora;
        m.EmpateNulo = r.EmpateNulo();
        if (m.EmpateNulo && p.SalidaSiEmpate == 1) {
            if (p.TurnoSalida == 1) {
                RetrocedeJugador(c, m.JugadorSalida);
            } else {
                m.JugadorGanadorMano = m.JugadorSalida;
            }
        }
    }
    p.NumMano = static_cast<std::int16_t>(anterior < 0 ? 0 : anterior);
    c.ventana->CalculaDisposicionManos();
    return ComienzaMano(c);
}

}  // namespace

// Out of network play nobody sits at another computer: a seat left "Remoto" by a
// network game that closed, or by the file a game came from, is played by the
// computer, as the seat shows, and is saved so from then on. The person's own seat
// is never another computer's (only a damaged or foreign file says so): it is his,
// as network play keeps it.
void PuestosRemotosAAutomatico(Contexto& c) {
    if (c.flujo.JuegoEnRed) return;
    for (std::size_t s = 1; s <= 3; ++s)
        if (c.partida.ControlJugador[s] == 3) c.partida.ControlJugador[s] = 2;
    if (c.partida.ControlJugador[4] == 3) c.partida.ControlJugador[4] = 1;
}

void ComienzaPartida(Contexto& c) {
    auto& p = c.partida;
    auto& m = c.mesa;
    auto& f = c.flujo;
    auto* v = c.ventana;
    AplicaReglasRetenidas(c, true);
    // Dealt with the sizes the rules show: none found earlier by an open window hold.
    f.RepartoEnVigor.reset();
    PuestosRemotosAAutomatico(c);
    p.CodigoPartida = NuevoCodigoPartida(c);
    p.PartidaEnJuego = true;
    p.PartidaImportada = false;
    p.PartidaArchivadaAbierta = false;
    p.CodigoPartidaOriginal = std::string(12, ' ');
    p.CodigoPartidaNueva = std::string(12, ' ');
    v->LimpiaMesa();
    v->MuestraControl(Control::Ima_FlechaIzq, false);
    v->MuestraControl(Control::Ima_FlechaDer, false);
    v->MuestraControl(Control::Pic_Grabadora, false);
    v->MuestraControl(Control::Pic_TexTurno, false);
    TerminaEsperasDePartida(c);
    p.NumMano = 0;
    // No hand has ended: the limit is the points of the game, also in the rules sent below.
    PonLimitePartida(c);
    m.JugadorSalida = 0;
    m.JugadorTurno = 0;
    p.FechaFinPartida = std::string(12, ' ');
    p.TituloPartida = std::string(30, ' ');
    p.NumeroPartidaSala = 0;
    p.NumeroMesaSala = 0;
    p.NombrePareja[1] = std::string(30, ' ');
    p.NombrePareja[2] = std::string(30, ' ');
    for (int s = 1; s <= 4; ++s) {
        p.UsuarioPartida[s] = std::string(40, ' ');
        p.NivelUsuarioPartida[s] = 0;
    }
    p.GanadorPartida = 0;
    if (f.JuegoEnRed && f.RolRed == 1) {
        c.red->EnviaConfiguracionRed();
        // Sending lets events run: a person's computer lost there and answered with
        // the room stops this game (nobody here plays that seat), and what the room
        // did meanwhile is on the table now. Nothing is dealt for it.
        if (PartidaInterrumpida(c)) return;
    }
    m.ManoEnJuego = false;
    p.ResultadosMano.fill(RegResultadoMano{});
    f.OrdenarManual = f.GirarFichas = f.IntercambiarUna = f.IntercambiarTodas = false;
    c.azar->Resiembra(*c.reloj);
    v->CalculaDisposicionManos();
    v->DibujaDatosPartida();
    if (!ComienzaMano(c)) return;
    DesarrollaPartida(c);
}

void ReanudaPartida(Contexto& c) {
    auto& p = c.partida;
    auto& m = c.mesa;
    PuestosRemotosAAutomatico(c);
    c.ventana->LimpiaMesa();
    TerminaEsperasDePartida(c);
    p.PartidaEnJuego = true;
    c.ventana->DibujaDatosPartida();
    c.flujo.GrabadoraEncendida = false;
    if (m.ManoSinRepartir) {
        p.CargarDesdeHistorico = false;
        if (!RepiteManoSinRepartir(c)) return;
    } else if (m.ManoEnJuego) {
        c.ventana->RedibujaMesa();
        RetrocedeTurno(c);
        p.CargarDesdeHistorico = false;
    } else {
        p.CargarDesdeHistorico = true;
    }
    DesarrollaPartida(c);
}

}  // namespace tarvelo
