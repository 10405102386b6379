// The play recorder's steps over the play records of the hand on the table.
// Each step keeps NumJugada and JugadorTurno naming the next record to
// re-apply and its player, so that the turn loop can go on from any position.
#include "engine/grabadora.h"

#include "engine/contexto.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"

#include <cstddef>

namespace tarvelo {

namespace {

// Records count from 1. An index inside the vector does not prove that a play was made there,
// because Jugadas grows ten records at a time; the forward steps therefore also compare with
// UltimaJugadaGrabada.
bool HayRegistro(const Contexto& c, int k) {
    return k >= 1 && k < static_cast<int>(c.mesa.Jugadas.size());
}

}  // namespace

void ActivaGrabadora(Contexto& c) {
    auto& m = c.mesa;
    auto& f = c.flujo;
    c.kit->TocaSonido(1, 6);
    if (f.EstadoGrabadora == 1) f.EstadoGrabadora = 2;
    if (c.partida.PausaEntreJugadas) c.ventana->DibujaBotonContinuar(1);
    // While a hand is in play NumJugada names the play still to be made, so the last recorded one
    // is one less: at 9 it is 8. Once the hand is over NumJugada still names its last play.
    m.UltimaJugadaGrabada = m.ManoEnJuego ? static_cast<std::int16_t>(m.NumJugada - 1) : m.NumJugada;
    f.GrabadoraEncendida = true;
    c.ventana->DibujaGrabadora();
}

void RetrocedeGrabadoraUnaJugada(Contexto& c) {
    auto& m = c.mesa;
    auto& f = c.flujo;
    auto* v = c.ventana;
    if (m.NumJugada <= 1 || !HayRegistro(c, m.NumJugada - 1)) return;
    // A draw does not pass the turn, so undoing one moves the number back and leaves JugadorTurno
    // alone. For other plays RetrocedeTurno moves both. Either way this comes before AplicaJugada,
    // which works on the record that NumJugada names.
    if (m.Jugadas[static_cast<std::size_t>(m.NumJugada - 1)].Accion == JugadaRobo) {
        m.NumJugada = static_cast<std::int16_t>(m.NumJugada - 1);
    } else {
        RetrocedeTurno(c);
    }
    AplicaJugada(c, 2);
    // During a jump back to a chosen play only the state is undone; the animation below is for
    // single steps.
    if (f.JugadaDestino != 0) return;
    const RegJugada& r = m.Jugadas[static_cast<std::size_t>(m.NumJugada)];
    if (r.Accion == JugadaExtremo1 || r.Accion == JugadaExtremo2) {
        v->AnimaJugadaAMano();
        v->DibujaBotonContinuar(1);
    } else if (r.Accion == JugadaPase) {
        v->DibujaBotonContinuar(1);
    } else if (r.Accion == JugadaRobo) {
        // CasillaHallada was set by the AplicaJugada call above: it is the slot the drawn tile had
        // before the later ones closed up.
        v->HallaPosicionFichaMano(r.Jugador, m.CasillaHallada);
        f.OrigenX = f.PosX;
        f.OrigenY = f.PosY;
        // MontonPrevio is the stock count before the draw, which is also the stock slot the tile
        // came from: with 5 tiles left, it was number 5. A count out of range falls back to place
        // 0.
        const int slot = r.MontonPrevio >= 0 && r.MontonPrevio <= MaxFichasMonton ? r.MontonPrevio : 0;
        f.DestinoX = f.PosicionesMonton[static_cast<std::size_t>(slot)][0];
        f.DestinoY = f.PosicionesMonton[static_cast<std::size_t>(slot)][1];
        v->PreparaDorsoEnMovimiento(2, 0);
        v->MuestraControl(Control::Ima_Mover, false);
        v->DibujaMonton(false);
        c.kit->TocaSonido(2, 2);
    }
}

void AvanzaGrabadoraUnaJugada(Contexto& c) {
    auto& m = c.mesa;
    if (m.NumJugada < 1 || m.NumJugada > m.UltimaJugadaGrabada || !HayRegistro(c, m.NumJugada)) return;
    AplicaJugada(c, 1);
    const std::int16_t accion = m.Jugadas[static_cast<std::size_t>(m.NumJugada)].Accion;
    if (accion == JugadaExtremo1 || accion == JugadaExtremo2) c.ventana->AnimaJugadaAMesa();
    if (accion == JugadaRobo) {
        c.ventana->AnimaRobo();
        // As in the step back, a draw leaves the same player in turn and only the number moves.
        m.NumJugada = static_cast<std::int16_t>(m.NumJugada + 1);
    } else {
        AvanzaTurno(c);
        c.ventana->DibujaBotonContinuar(1);
    }
}

void AvanzaGrabadoraAlFinal(Contexto& c) {
    auto& m = c.mesa;
    auto* v = c.ventana;
    c.kit->TocaSonido(2, 7);
    // This condition repeats the guard at the top of AvanzaGrabadoraUnaJugada, so every call made
    // here does raise NumJugada. A stricter guard there alone would leave this loop running
    // without end.
    while (m.NumJugada >= 1 && m.NumJugada <= m.UltimaJugadaGrabada && HayRegistro(c, m.NumJugada)) {
        AvanzaGrabadoraUnaJugada(c);
        v->DibujaGrabadora();
    }
    v->DibujaNombresJugadores();
    v->MuestraControl(Control::Pic_Grabadora, m.NumJugada > 1);
    c.kit->PonCursor(Control::Pic_BotContinuar, 21);
    c.kit->PonCursor(Control::Pic_Grabadora, 0);
    // Lowered only after the replay, so the redraws in the loop see the recorder on and the next
    // one sees it off.
    c.flujo.GrabadoraEncendida = false;
    v->DibujaGrabadora();
    c.jugador->EligeJugada(c);
    v->CalculaPosicionesCarro(m.UltimaJugadaGrabada);
    v->MuestraControl(Control::Pic_Analisis, v->DebeMostrarseAnalisis());
}

bool HallaManoReal(const Contexto& c, EstadoMesa& mesa, RegResultadoMano& resultado) {
    const EstadoMesa& m = c.mesa;
    const EstadoPartida& p = c.partida;
    // The recorder switched on at a hand's end has not reopened it yet: nothing to undo.
    if (!c.flujo.GrabadoraEncendida || !m.ManoEnJuego || m.ManoSinRepartir) return false;
    // All the steps below work on this copy; the table stays at the position the recorder shows.
    mesa = m;
    // Forward over the recording, as the recorder's own steps go, without the table.
    while (mesa.NumJugada >= 1 && mesa.NumJugada <= mesa.UltimaJugadaGrabada &&
           mesa.NumJugada < static_cast<int>(mesa.Jugadas.size())) {
        const std::int16_t accion = mesa.Jugadas[static_cast<std::size_t>(mesa.NumJugada)].Accion;
        AplicaJugada(mesa, 1);
        if (accion != JugadaRobo) AvanzaJugador(c, mesa.JugadorTurno);
        ++mesa.NumJugada;
    }
    const bool enRango = p.NumMano >= 1 && p.NumMano <= MaxManosPartida;
    resultado = enRango ? p.ResultadosMano[static_cast<std::size_t>(p.NumMano)] : RegResultadoMano{};
    const FinDeManoRevisado& fin = m.FinRevisado;
    // The kept ending counts only when both the game code and the hand number match, so the ending
    // of another hand is not applied to this one.
    if (m.ManoTerminada && fin.Hay && fin.CodigoPartida == p.CodigoPartida && fin.NumMano == p.NumMano) {
        // Reviewed after its end: the hand as it ended, its last play the one in turn.
        RetrocedeJugador(c, mesa.JugadorTurno);
        // The loop stops one past the last play. With 20 recorded plays it leaves 21, and this
        // returns to 20, the number an ended hand keeps.
        --mesa.NumJugada;
        mesa.ManoEnJuego = false;
        mesa.JugadorGanadorMano = fin.JugadorGanadorMano;
        mesa.ParejaGanadoraMano = fin.ParejaGanadoraMano;
        mesa.ResultadoCierre = fin.ResultadoCierre;
        resultado = fin.Resultado;
    }
    return true;
}

}  // namespace tarvelo
