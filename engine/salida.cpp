// Who leads each hand: the first hand's opening tile and leader, the return
// of a hand with many doubles, "Turno de salida", the leader-choice panel and
// the announcement of the first leader.
#include "engine/salida.h"

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/reparto.h"
#include "engine/reparto_red.h"
#include "engine/turno.h"

#include <string>
#include <vector>

namespace tarvelo {

namespace {

const std::string CRLF = "\r\n";

// The range test comes first because callers pass seats that may be 0, such as a leader nobody has
// chosen yet; it keeps the index inside EstadoJugador.
bool Activo(const Contexto& c, int s) { return s >= 1 && s <= 4 && c.partida.EstadoJugador[s] == 1; }

std::string SinBlancos(const std::string& t) {
    const auto i = t.find_first_not_of(' ');
    // An all-blank name has to leave here: substr with npos as its start would throw.
    if (i == std::string::npos) return "";
    return t.substr(i, t.find_last_not_of(' ') - i + 1);
}

// The panel waits for a click; the table window clears EligiendoSalida and
// leaves the seat under the pointer in ManoBajoCursor.
void PanelEleccionSalida(Contexto& c, const std::vector<std::string>& lineas) {
    auto* v = c.ventana;
    v->MuestraControl(Control::Pic_Analisis, false);
    v->DibujaPanelSalida(lineas);
    c.kit->PonCursor(Control::Mesa, 0);
    c.flujo.EligiendoSalida = true;
    AbreEsperaPersona(c);
    while (c.flujo.EligiendoSalida && !PartidaInterrumpida(c)) c.kit->DejaCorrerEventos();
    c.flujo.EligiendoSalida = false;
    // The game this panel belonged to is over or replaced, so neither its table nor the panel is
    // touched; callers make the same test after returning.
    if (PartidaInterrumpida(c)) return;
    const std::int16_t s = c.flujo.ManoBajoCursor;
    // Only a click on a candidate seat counts. Any other click closes the panel with JugadorSalida
    // as it was, and the caller settles the leader.
    if (s >= 1 && s <= 4 && c.mesa.CandidatoSalida[s]) c.mesa.JugadorSalida = s;
    v->BorraPanelSalida();
    v->MuestraControl(Control::Pic_Analisis, v->DebeMostrarseAnalisis());
    v->RefrescaMesa();
}

// Leader for TurnoSalida 4 (winning pair) and 5 (losing pair). A person in the pair gets the
// panel; if that names nobody, or the pair has no person, the hands decide: longer suit first,
// then fewer doubles, then seat b.
void SalidaDePareja(Contexto& c, const std::array<std::int16_t, 5>& dobles) {
    auto& m = c.mesa;
    const auto& p = c.partida;
    const bool ganadora = p.TurnoSalida == 4;
    const std::int16_t pareja = m.ParejaGanadoraMano;
    // This branch needs the previous leader still in JugadorSalida: 1 keeps him, any other setting
    // passes the lead on from him.
    if (pareja != 1 && pareja != 2) {
        // A hand that nobody won names no pair: "En caso de empate sale" decides.
        if (p.SalidaSiEmpate != 1) AvanzaJugador(c, m.JugadorSalida);
        return;
    }
    // Pair 1 is seats 2 and 4, pair 2 seats 3 and 1. With TurnoSalida 5 and pair 1 the winner,
    // true == false gives false, so seats 3 and 1 of the losing pair are taken.
    const bool deLaPareja1 = (pareja == 1) == ganadora;
    const std::int16_t a = deLaPareja1 ? 2 : 3;
    const std::int16_t b = deLaPareja1 ? 4 : 1;
    // Zero means "not chosen yet": without it, the previous leader would pass the test after the
    // panel as if he had just been picked.
    m.JugadorSalida = 0;
    if (p.ControlJugador[a] == 1 || p.ControlJugador[b] == 1) {
        m.CandidatoSalida[a] = true;
        m.CandidatoSalida[b] = true;
        PanelEleccionSalida(c, {std::string("Elija el jugador de la pareja ") +
                                    (ganadora ? "ganadora" : "perdedora"),
                                "que  va  a  salir.  Pulse sobre la mesa",
                                "para que se elija automáticamente"});
    }
    if (m.JugadorSalida != 0 || PartidaInterrumpida(c)) return;
    const std::int16_t largoA = LargoPaloMayor(c, a);
    const std::int16_t largoB = LargoPaloMayor(c, b);
    if (largoA != largoB) {
        m.JugadorSalida = largoA > largoB ? a : b;
    } else if (dobles[a] != dobles[b]) {
        // With equal suits, the hand with fewer doubles leads: 3 doubles in a against 1 in b gives
        // b.
        m.JugadorSalida = dobles[a] < dobles[b] ? a : b;
    } else {
        m.JugadorSalida = b;
    }
}

void AnunciaPrimerSalidor(Contexto& c) {
    const auto& m = c.mesa;
    const auto& p = c.partida;
    const std::int16_t s = m.JugadorSalida;
    const std::string nombre = s >= 1 && s <= 4 ? SinBlancos(p.NombreJugador[s]) : "";
    std::string texto;
    std::int16_t lineas = 3;
    if (p.PrimeraMano == 2) {
        texto = "Se ha sorteado el jugador que comienza la partida. Sale " + nombre + ".";
        lineas = 2;
    } else {
        // The opening tile is 6-6 when that double was dealt, a lower double when 6-6 stayed in
        // the stock, and a plain tile only when no seat holds a double.
        if (m.PintaSalida1 == 6 && m.PintaSalida2 == 6) {
            texto = "Sale el jugador que tiene el seis doble";
        } else {
            texto = std::string("Sale el jugador que tiene la ") +
                    (m.PintaSalida1 == m.PintaSalida2 ? "doble" : "ficha") + " más alta";
        }
        if (p.PrimeraMano == 3) {
            texto += ". Puede elegir la ficha con la que va a salir.";
        } else {
            texto += "." + CRLF;
        }
        texto += CRLF + "Sale " + nombre + ".";
    }
    c.kit->MuestraMensaje("Comienza la Partida", texto, lineas, 1, 2159);
}

// Two seats sharing all 28 tiles split the seven doubles four to three at best, so
// under "Puede cambiar con 4 dobles" every deal puts one seat at the threshold. With
// nobody at the table to keep a hand, a computer that returned it would deal for ever.
bool DevolucionSinFin(const Contexto& c) {
    const auto& p = c.partida;
    // Setting 2 is the threshold of four doubles, and an empty stock means that all seven doubles
    // are in the two hands.
    if (p.JugadorConNDobles != 2 || p.NumJugadores != 2 || c.mesa.FichasMonton != 0) return false;
    // One person in either seat is enough to leave the rule on, since he can accept his hand and
    // stop the redealing.
    for (int s = 1; s <= 4; ++s)
        if (Activo(c, s) && p.ControlJugador[s] == 1) return false;
    return true;
}

}  // namespace

// Counts the doubles of each seated hand, which DevuelveFichas and EligeSalidor use later, and on
// the first hand also finds the opening tile and the leader. The dealt slots must already be
// filled, because any slot with two equal halves counts as a double.
void CuentaDoblesYSalidaInicial(Contexto& c, std::array<std::int16_t, 5>& dobles) {
    auto& m = c.mesa;
    auto& p = c.partida;
    const bool primera = p.NumMano == 1;
    dobles.fill(0);
    int mejorDoble = -1;
    // Starting at -1 each, the sum is -2, so even the lowest plain tile replaces it. On later
    // hands the -1 stays until TerminaComienzoMano.
    m.PintaSalida1 = -1;
    m.PintaSalida2 = -1;
    for (int s = 1; s <= 4; ++s) {
        if (!Activo(c, s)) continue;
        for (int i = 1; i <= p.FichasPorJugador && i <= MaxCasillasMano; ++i) {
            const auto& f = m.Manos[s][i];
            if (f.PintaA == f.PintaB) {
                ++dobles[s];
                if (primera && f.PintaA > mejorDoble) mejorDoble = f.PintaA;
            } else if (primera) {
                const int suma = f.PintaA + f.PintaB;
                const int sumaSalida = m.PintaSalida1 + m.PintaSalida2;
                // Equal sums are settled by PintaA: 6-3 beats 5-4, both adding up to 9.
                if (suma > sumaSalida || (suma == sumaSalida && f.PintaA > m.PintaSalida1)) {
                    m.PintaSalida1 = f.PintaA;
                    m.PintaSalida2 = f.PintaB;
                }
            }
        }
    }
    if (!primera) return;
    // Any double outranks every plain tile: a lone 0-0 replaces 6-5.
    if (mejorDoble >= 0) {
        m.PintaSalida1 = static_cast<std::int16_t>(mejorDoble);
        m.PintaSalida2 = static_cast<std::int16_t>(mejorDoble);
    }
    if (p.PrimeraMano == 2) {
        std::int16_t s = 0;
        do {
            // Draws again until a seated seat comes up, so at least one seat must be active or the
            // loop never ends.
            s = static_cast<std::int16_t>(c.azar->Entero(4));
        } while (!Activo(c, s));
        m.JugadorSalida = s;
    } else {
        m.JugadorSalida = BuscaPoseedorFicha(c, m.PintaSalida1, m.PintaSalida2);
    }
    p.JugadorSalidaPartida = m.JugadorSalida;
}

// True means the hand must be dealt again. Thresholds start at four and there are only seven
// doubles, so at most one seat can reach them.
bool DevuelveFichas(Contexto& c, const std::array<std::int16_t, 5>& dobles) {
    const auto& p = c.partida;
    const bool sinDevolucion = p.JugadorConNDobles <= 1;
    // Setting 2 gives a threshold of 4 and setting 3 gives 5; with the rule off it is 8, which no
    // hand reaches.
    const std::int16_t umbral =
        sinDevolucion ? UmbralSinDevolucion : static_cast<std::int16_t>(p.JugadorConNDobles + 2);
    // Goes before the test for the rule being off, because a client with the rule off may still
    // have to tell the administrator that its person keeps his tiles.
    if (c.flujo.JuegoEnRed) return DevolucionFichasRed(c, dobles, umbral);
    if (sinDevolucion || DevolucionSinFin(c)) return false;
    for (int s = 1; s <= 4; ++s) {
        if (dobles[s] < umbral) continue;
        const std::string nombre = p.NombreJugador[s];
        const std::string cuenta = std::to_string(dobles[s]);
        if (p.ControlJugador[s] == 1) {
            c.kit->MuestraMensaje(
                "Opción de devolver fichas",
                "El jugador " + nombre + " tiene " + cuenta +
                    " dobles entre sus fichas  iniciales.  ¿Desea seguir jugando con ellas (botón "
                    "Aceptar) o rechazarlas y repetir la mano (botón Cancelar)?",
                4, 2, 2158);
            // Checked before the answer is read: a reply left by an interrupted wait must not
            // cause a new deal.
            if (PartidaInterrumpida(c)) return false;
            if (!c.flujo.RespuestaMensaje) return true;
        } else {
            c.kit->MuestraMensaje("Opción de devolver fichas",
                                  "El jugador " + nombre + " tiene " + cuenta +
                                      " dobles entre sus fichas iniciales y ha optado por "
                                      "rechazarlas y repetir el juego.",
                                  3, 1, 2158);
            return true;
        }
    }
    return false;
}

// Settles JugadorSalida. True comes only from a client whose administrator ordered a new deal;
// false also covers an interrupted game, which the caller has to test for itself. On the first
// hand, unless TurnoSalida is 2, the leader found by CuentaDoblesYSalidaInicial stands.
bool EligeSalidor(Contexto& c, const std::array<std::int16_t, 5>& dobles) {
    auto& m = c.mesa;
    const auto& p = c.partida;
    const bool cliente = c.flujo.JuegoEnRed && c.flujo.RolRed == 2;
    if (cliente) {
        if (EsperaSalidorRed(c)) return true;
    } else if (p.NumMano > 1 || p.TurnoSalida == 2) {
        // Marks left from an earlier hand would let the panel accept a seat outside the pair, as
        // SalidaDePareja sets only its own two.
        m.CandidatoSalida.fill(false);
        switch (p.TurnoSalida) {
            case 2:
                // Empty seats are marked too; if one is picked, the check for a seated leader
                // below moves on from it.
                for (int s = 1; s <= 4; ++s) m.CandidatoSalida[s] = true;
                PanelEleccionSalida(c, {"Elija el jugador que va a salir"});
                break;
            case 3:
                // With no seated winner, the previous leader keeps the lead.
                if (Activo(c, m.JugadorGanadorMano)) m.JugadorSalida = m.JugadorGanadorMano;
                break;
            case 4:
            case 5:
                SalidaDePareja(c, dobles);
                break;
            default:
                if (m.JugadorSalida < 1 || m.JugadorSalida > 4) m.JugadorSalida = 1;
                AvanzaJugador(c, m.JugadorSalida);
                break;
        }
    }
    // A game started from inside the panel's wait has replaced this one.
    if (PartidaInterrumpida(c)) return false;
    // Whatever happened above, the hand needs a seated leader.
    if (!Activo(c, m.JugadorSalida)) {
        std::int16_t s = m.JugadorSalida >= 1 && m.JugadorSalida <= 4 ? m.JugadorSalida : 4;
        AvanzaJugador(c, s);
        m.JugadorSalida = s;
    }
    // Sent only once the leader is known to be seated: a client drops an unseated one and goes on
    // waiting.
    if (c.flujo.JuegoEnRed && c.flujo.RolRed == 1) EnviaSalidorRed(c);
    // With TurnoSalida 2 the leader was picked on the panel, so a text about a draw or the highest
    // tile would be untrue.
    if (p.NumMano == 1 && p.TurnoSalida != 2) AnunciaPrimerSalidor(c);
    return false;
}

void TerminaComienzoMano(Contexto& c) {
    auto& m = c.mesa;
    // The search for the opening tile uses -1 for "none"; the rest of the hand gets PintaNinguna
    // instead.
    if (m.PintaSalida1 == -1) m.PintaSalida1 = PintaNinguna;
    if (m.PintaSalida2 == -1) m.PintaSalida2 = PintaNinguna;
    m.JugadorTurno = m.JugadorSalida;
    // The turn is left one seat before the leader, as the turn loop expects, so that its first
    // advance lands on him.
    RetrocedeJugador(c, m.JugadorTurno);
    c.jugador->AtribuyeFichas(c);
    m.Jugadas.assign(11, RegJugada{});
    m.GeometriaJugadas.assign(11, RegGeometriaJugada{});
    m.ManoEnJuego = true;
    m.ManoSinRepartir = false;
    m.ManoRecortada = false;
}

}  // namespace tarvelo
