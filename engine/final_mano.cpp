// End of a hand: the end test after every play and the closing of the hand:
// domino signal, hands face up, pips counted, the blocked hand with its tie
// rule ("C i e r r e"), the winner and the points ("Final de este juego"), the
// hand's result, the target, and the wait for Continue.
#include "engine/final_mano.h"

#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/totales.h"
#include "engine/turno.h"

#include <algorithm>
#include <string>

namespace tarvelo {

namespace {

const std::string CRLF = "\r\n";

// The range test comes first, so a seat number of 0 or above 4 gives false and the seat array is
// not read with it.
bool Activo(const Contexto& c, int s) { return s >= 1 && s <= 4 && c.partida.EstadoJugador[s] == 1; }

bool EsFichaPuesta(const RegJugada& r) { return r.Accion == JugadaExtremo1 || r.Accion == JugadaExtremo2; }

// Tiles of a suit on the chain: those laid by the play records up to the
// current play, the tile just laid included.
int FichasDePaloEnMesa(const Contexto& c, std::int16_t palo) {
    // Plays are numbered from 1, and the upper bound is cut to the last record held, so an empty
    // list gives -1 and the loop does not run. A double shows the suit on both faces but adds one,
    // because both faces share a single test.
    const auto& m = c.mesa;
    int n = 0;
    const int ultima = std::min<int>(m.NumJugada, static_cast<int>(m.Jugadas.size()) - 1);
    for (int k = 1; k <= ultima; ++k) {
        const auto& r = m.Jugadas[static_cast<std::size_t>(k)];
        if (EsFichaPuesta(r) && (r.CaraCubre == palo || r.CaraAbre == palo)) ++n;
    }
    return n;
}

// Reads the pips that CierraMano sums into the table state, so inside the closing it has meaning
// once that sum is done.
int Puntos(const Contexto& c, int s) { return static_cast<int>(c.mesa.PuntosEnMano[s]); }

}  // namespace

// Works in two steps: first any tile still held by an active seat that matches either end keeps
// the hand alive, then the stock is considered. Seats that are not active are passed over, so
// tiles left with them do not keep the hand open.
bool ManoBloqueada(const Contexto& c) {
    const auto& m = c.mesa;
    for (int s = 1; s <= 4; ++s) {
        if (!Activo(c, s)) continue;
        for (int i = 1; i <= m.FichasRecibidas[s] && i <= MaxCasillasMano; ++i) {
            const auto& f = m.Manos[s][i];
            if (f.Estado != FichaEnMano) continue;
            if (f.PintaA == m.Extremos[1] || f.PintaA == m.Extremos[2] || f.PintaB == m.Extremos[1] ||
                f.PintaB == m.Extremos[2])
                return false;
        }
    }
    // A suit has seven tiles in a double-six set. With ends 3 and 5, seven 3s laid but only six
    // 5s, the last 5 may still be drawn and the hand goes on. When the stock is down to the tiles
    // that must remain, drawing is over and this count is not needed.
    if (m.FichasMonton > c.partida.RemanentesMonton) {
        // A tile that fits could still be drawn unless both end suits are finished.
        return FichasDePaloEnMesa(c, m.Extremos[1]) >= 7 && FichasDePaloEnMesa(c, m.Extremos[2]) >= 7;
    }
    return true;
}

// Has to run while JugadorTurno is still the seat that just played; once the turn has moved on,
// the empty hand would be looked for in the wrong seat.
bool EsFinDeMano(const Contexto& c) {
    const std::int16_t j = c.mesa.JugadorTurno;
    if (j >= 1 && j <= 4 && c.mesa.FichasEnMano[j] == 0) return true;
    return ManoBloqueada(c);
}

std::int16_t JugadorCierre(const Contexto& c) { return JugadorCierreHasta(c, c.mesa.NumJugada); }

// Replays the laid tiles in order and carries the closer along. If seat 1 lays 6-6, seat 2 lays
// 6-3 and seat 3 lays 3-3, the closer goes 1, 2 and stays 2, since a double no longer counts after
// a mixed tile. Records that lay no tile are skipped.
std::int16_t JugadorCierreHasta(const Contexto& c, int hasta) {
    const auto& m = c.mesa;
    const int ultima = std::min<int>(hasta, static_cast<int>(m.Jugadas.size()) - 1);
    // While only doubles have been laid, the latest of them stands for the closer.
    int cierre = m.JugadorTurno;
    bool mixta = false;
    for (int k = 1; k <= ultima; ++k) {
        const RegJugada& r = m.Jugadas[static_cast<std::size_t>(k)];
        if (!EsFichaPuesta(r)) continue;
        cierre = CierreTrasFicha(cierre, r.Jugador, r.Mixta != 0 || !mixta);
        mixta = mixta || r.Mixta != 0;
    }
    return static_cast<std::int16_t>(cierre);
}

// Depends on its arguments alone, so a caller can settle a supposed tie without touching the game.
// Any rule outside 2 to 5 ends as a null tie.
DesempateCierre DesempataCierre(int regla, bool parejas, std::int16_t salida, std::int16_t cierre,
                                const std::array<bool, 5>& sentados, int paso) {
    const auto pareja = [](std::int16_t s) { return EsPuesto(s) ? ParejaJugador[static_cast<std::size_t>(s)] : 0; };
    DesempateCierre d;
    switch (regla) {
        case 2:
            d.Jugador = salida;
            if (parejas) d.Pareja = static_cast<std::int16_t>(pareja(salida));
            break;
        case 3:
            d.Jugador = cierre;
            if (parejas) d.Pareja = static_cast<std::int16_t>(pareja(cierre));
            break;
        case 4:
            d.Jugador = SiguienteSentado(sentados, salida, paso);
            // Pairs are numbered 1 and 2, so 3 minus the leader's pair is the other one. The seat
            // test keeps Pareja at 0 when there is no valid leader, where the subtraction would
            // give 3.
            if (EsPuesto(salida)) d.Pareja = static_cast<std::int16_t>(3 - pareja(salida));
            break;
        case 5:
            d.Jugador = SiguienteSentado(sentados, cierre, paso);
            d.Pareja = static_cast<std::int16_t>(pareja(d.Jugador));
            break;
        default:
            d.Nulo = true;
            break;
    }
    return d;
}

// The order is: show the hands, count pips, settle the winner and points, store and save the
// result, and only then open the message boxes and wait. Every box and the wait can end with the
// game interrupted, and by then the outcome is already recorded.
bool CierraMano(Contexto& c) {
    auto& m = c.mesa;
    auto& p = c.partida;
    auto* v = c.ventana;
    const bool parejas = p.ModoJuego == 1;
    const auto& N = p.NombreJugador;

    m.ManoEnJuego = false;
    m.ManoTerminada = true;
    c.kit->PonCursor(Control::Mesa, 0);
    v->MuestraControl(Control::Pic_BotoneraTutor, false);
    v->MuestraControl(Control::Tex_TextoInfo, false);
    OcultaBotonContinuar(c);
    v->MuestraControl(Control::Pic_Analisis, false);
    m.UltimaJugadaGrabada = m.NumJugada;

    const std::int16_t jt = m.JugadorTurno;
    // The same test that EsFinDeMano makes; when it fails, the hand is treated as blocked, so this
    // must be called only for a hand that has really ended.
    const bool domino = jt >= 1 && jt <= 4 && m.FichasEnMano[jt] == 0;
    if (domino) {
        c.kit->TocaSonido(1, 14);
        v->HallaPosicionIconoJugador(jt);
        v->DibujaManoJugador(jt);
        for (int vez = 0; vez < 4; ++vez) {
            v->DibujaIconoDomino();
            v->RefrescaMesa();
            c.kit->Pausa(360);
            v->DibujaManoJugador(jt);
            c.kit->Pausa(120);
        }
    }
    // Visibility is forced to 2 just for the drawing and put back at once, so the player's own
    // setting is not lost and does not reach the saved game changed.
    for (std::int16_t s = 1; s <= 4; ++s) {
        const std::int16_t antes = p.FichasVisibles[s];
        p.FichasVisibles[s] = 2;
        v->DibujaManoJugador(s);
        p.FichasVisibles[s] = antes;
    }
    if (m.FichasMonton > 0) v->DibujaMonton(true);

    m.PuntosEnMano.fill(0.0);
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= m.FichasRecibidas[s] && i <= MaxCasillasMano; ++i)
            if (m.Manos[s][i].Estado == FichaEnMano) m.PuntosEnMano[s] += m.Manos[s][i].PintaA + m.Manos[s][i].PintaB;

    // Cleared before the outcome is worked out: further down, a pair of 0 means that no tie rule
    // has named the winner yet, and a value left from the previous hand would be taken as this
    // hand's winner.
    m.EmpateNulo = false;
    m.ParejaGanadoraMano = 0;
    m.JugadorGanadorMano = 0;
    const std::int16_t cierre = domino ? std::int16_t{0} : JugadorCierre(c);

    // The outcome is worked out and kept before the boxes tell it: the game file then
    // holds the hand ended with its result, whenever the program stops from here on.
    std::string textoCierre;
    std::int16_t lineasCierre = 0;
    if (!domino) {
        std::string& texto = textoCierre;
        std::int16_t& lineas = lineasCierre;
        bool empate = false;
        if (parejas) {
            texto = N[2] + " y " + N[4] + " : " + NumeroEnMensaje(Puntos(c, 2) + Puntos(c, 4)) + CRLF + N[1] +
                    " y " + N[3] + " : " + NumeroEnMensaje(Puntos(c, 1) + Puntos(c, 3));
            lineas = 2;
            empate = Puntos(c, 1) + Puntos(c, 3) == Puntos(c, 2) + Puntos(c, 4);
        } else {
            lineas = 1;
            // A start value above any possible hand, since a whole double-six set adds up to 168
            // pips.
            int minimo = 999;
            for (int s = 1; s <= 4; ++s) {
                if (!Activo(c, s)) continue;
                texto += N[s] + " : " + FormateaTexto(std::to_string(Puntos(c, s)), "@@@") + CRLF;
                ++lineas;
                if (Puntos(c, s) < minimo) {
                    minimo = Puntos(c, s);
                    m.JugadorGanadorMano = static_cast<std::int16_t>(s);
                }
            }
            // The search above keeps the first seat with the lowest count, so a shared minimum has
            // to be detected apart. With 12, 7, 7 and 20 pips, seat 2 is picked, two seats hold
            // the minimum, and the winner goes back to 0, which marks the tie.
            int conMinimo = 0;
            for (int s = 1; s <= 4; ++s) conMinimo += Activo(c, s) && Puntos(c, s) == minimo;
            if (conMinimo > 1) m.JugadorGanadorMano = 0;
            empate = m.JugadorGanadorMano == 0;
        }
        if (empate) {
            // Value 2 lasts only for a null tie; when a rule names a winner, the scoring step
            // below replaces it with 1 or 3.
            m.ResultadoCierre = 2;
            ++lineas;
            texto += CRLF;
            std::array<bool, 5> sentados{};
            for (int s = 1; s <= 4; ++s) sentados[static_cast<std::size_t>(s)] = Activo(c, s);
            const DesempateCierre d =
                DesempataCierre(p.GanadorSiEmpate, parejas, m.JugadorSalida, cierre, sentados, p.PasoSentido);
            // This switch chooses the wording alone; the winner comes from DesempataCierre. A
            // change to the rules has to be made in both, or the box would announce a different
            // result from the one stored.
            switch (p.GanadorSiEmpate) {
                case 2:
                    texto += parejas ? "EMPATE -> Gana la pareja que salió." : "EMPATE -> Gana el jugador que salió.";
                    break;
                case 3:
                    texto += parejas ? "EMPATE -> Gana la pareja que cerró." : "EMPATE -> Gana el jugador que cerró.";
                    break;
                case 4: texto += "EMPATE -> Gana la pareja que no salió."; break;
                case 5: texto += "EMPATE -> Gana la pareja que no cerró."; break;
                default:
                    texto += "EMPATE -> Nadie se apunta los tantos";
                    if (p.TurnoSalida == 1) {
                        texto += p.SalidaSiEmpate == 1 ? " y sale el mismo jugador." : " y se corre el turno de salida.";
                        ++lineas;
                    }
                    break;
            }
            m.EmpateNulo = d.Nulo;
            m.JugadorGanadorMano = d.Jugador;
            m.ParejaGanadoraMano = d.Pareja;
        }
    }

    int tantos = 0;
    std::string textoFinal;
    // A null tie skips the scoring, so the stored result has winner 0 and 0 points, which is what
    // RegResultadoMano::EmpateNulo recognises.
    if (!m.EmpateNulo) {
        if (!domino) {
            if (parejas && m.ParejaGanadoraMano == 0) {
                // The pair with fewer pips wins: with 18 in seats 1 and 3 and 11 in seats 2 and 4,
                // pair 1 (seats 2 and 4) takes the hand. The winning seat is the closer if he
                // belongs to that pair; otherwise the turn is advanced from him.
                m.ParejaGanadoraMano = Puntos(c, 1) + Puntos(c, 3) > Puntos(c, 2) + Puntos(c, 4) ? 1 : 2;
                m.JugadorGanadorMano = cierre;
                if (ParejaJugador[cierre] != m.ParejaGanadoraMano) AvanzaJugador(c, m.JugadorGanadorMano);
            }
            // 1 when the closer himself wins the hand, 3 when another seat does.
            m.ResultadoCierre = m.JugadorGanadorMano == cierre ? 1 : 3;
        } else {
            m.JugadorGanadorMano = jt;
            if (parejas) m.ParejaGanadoraMano = ParejaJugador[jt];
        }
        // With 18 pips against 11 and pair 1 winning, PuntosQueSeSuman 2 gives 18 and other values
        // give 29. The raw pips are what is stored; the tens appear just in the message.
        tantos = TantosDeMano(parejas, p.PuntosQueSeSuman, m.ParejaGanadoraMano,
                              std::array<int, 5>{0, Puntos(c, 1), Puntos(c, 2), Puntos(c, 3), Puntos(c, 4)});
        std::string& texto = textoFinal;
        texto = "Puntos : " + NumeroEnMensaje(tantos);
        if (p.SistemaAnotacion == 1)
            texto += "       Decenas : " + NumeroEnMensaje(DecenasDeTantos(static_cast<std::int16_t>(tantos)));
        texto += CRLF;
        if (parejas) {
            texto += m.ParejaGanadoraMano == 1 ? "Habeis ganado el juego " + N[2] + " y " + N[4]
                                               : "Han ganado el juego " + N[1] + " y " + N[3];
        } else if (m.JugadorGanadorMano == 4) {
            texto += N[4] + ", has ganado el juego. ";
        } else {
            const std::int16_t w = m.JugadorGanadorMano;
            texto += "Ha ganado el juego " + (w >= 1 && w <= 4 ? N[w] : std::string());
        }
    }

    // Element 0 is unused and the array ends at MaxManosPartida, so a hand numbered beyond it is
    // still closed but its result is not kept.
    if (p.NumMano >= 1 && p.NumMano <= MaxManosPartida)
        p.ResultadosMano[p.NumMano] = RegResultadoMano{m.JugadorSalida, m.JugadorGanadorMano, m.ParejaGanadoraMano,
                                                       static_cast<std::int16_t>(tantos)};
    // Without "Tantos más la salida" the limit stays as the rules left it.
    if (p.TantosMasSalida) {
        PonLimitePartida(c);
    } else {
        p.TantosSalida = TantosPrimeraMano(c);
    }
    // Saved again after Continue, which reports a failure: this one keeps quiet.
    GrabaPartida(c, p.CodigoPartida, false, false);

    // A blocked hand shows this box and then the final one, except in a null tie, which has no
    // winner to announce.
    if (!domino) {
        c.kit->MuestraMensaje("C i e r r e", textoCierre, lineasCierre, 1);
        if (PartidaInterrumpida(c)) return false;
    }
    if (!m.EmpateNulo) {
        c.kit->MuestraMensaje("Final de este juego", textoFinal, 2, 1);
        if (PartidaInterrumpida(c)) return false;
    }

    v->DibujaMarcadorEnBoton();
    AbreEsperaPersona(c);
    if (PartidaInterrumpida(c)) return false;
    v->DibujaBotonContinuar(1);
    // Raised before the loop that runs events, since it is an event that must lower it. Leaving
    // the program also ends the loop, and the last check then tells the caller whether to go on.
    c.flujo.EsperandoContinuar = true;
    while (c.flujo.EsperandoContinuar && !c.flujo.SalirPrograma) c.kit->DejaCorrerEventos();
    return !PartidaInterrumpida(c);
}

}  // namespace tarvelo
