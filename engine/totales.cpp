// Totals of the game from the hand results, what follows Continue at the end
// of a hand (recorder re-entry, save, next deal or end of the game), the end
// of the game with the keep question, and the ranking.
#include "engine/totales.h"

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/grabadora.h"
#include "engine/mesa.h"
#include "engine/reglas_mano.h"
#include "engine/reparto.h"
#include "engine/turno.h"

#include <algorithm>
#include <string>

namespace tarvelo {

namespace {

const std::string CRLF = "\r\n";

// Reads the stored totals, so SumaTantosManos must have run for the hand just ended. In pairs
// games slots 1 and 2 are the pairs; otherwise each slot 1..4 is a seat.
bool PartidaTerminada(const Contexto& c) {
    const auto& p = c.partida;
    const auto& t = p.TantosAcumulados;
    if (p.ModoJuego == 1) return t[1] >= p.LimitePartida || t[2] >= p.LimitePartida;
    for (int s = 1; s <= 4; ++s)
        if (t[s] >= p.LimitePartida) return true;
    return false;
}

// The points of the first hand to score as the target counts them.
std::int16_t TantosComoSalida(const EstadoPartida& p, std::int16_t tantos) {
    return p.SistemaAnotacion == 1 ? DecenasDeTantos(tantos) : tantos;
}

std::int16_t LimiteConSalida(const EstadoPartida& p, int salida) {
    // Added as int and clamped before narrowing: 200 plus 25 gives 225, while 990 plus 25 stays at
    // 999, a target that totals capped at 999 can still reach.
    int limite = p.TantosPartida;
    if (p.TantosMasSalida) limite += salida;
    return static_cast<std::int16_t>(std::clamp(limite, 0, 999));
}

}  // namespace

std::int16_t TantosPrimeraMano(const Contexto& c) {
    const auto& p = c.partida;
    if (!p.PartidaEnJuego) return 0;
    const int terminadas = ManosTerminadas(p, c.mesa);
    for (int k = 1; k <= terminadas; ++k) {
        const std::int16_t t = p.ResultadosMano[k].Tantos;
        if (t > 0) return TantosComoSalida(p, t);
    }
    return 0;
}

std::int16_t LimiteDePartida(const Contexto& c) { return LimiteConSalida(c.partida, TantosPrimeraMano(c)); }

std::int16_t LimiteTrasMano(const Contexto& c, int tantos) {
    const auto& p = c.partida;
    // Once a finished hand has scored, its points already fix the target, so the hand in play
    // cannot move it.
    if (!p.PartidaEnJuego || !p.TantosMasSalida || tantos <= 0 || TantosPrimeraMano(c) != 0) return p.LimitePartida;
    // Capped before the cast, since a larger int would not fit in 16 bits.
    return LimiteConSalida(p, TantosComoSalida(p, static_cast<std::int16_t>(std::min(tantos, 32767))));
}

void PonLimitePartida(Contexto& c) {
    // Both values are worked out from the hand results and the rules, not from the two fields
    // written here, so calling this again gives the same outcome.
    c.partida.TantosSalida = TantosPrimeraMano(c);
    c.partida.LimitePartida = LimiteDePartida(c);
}

std::int16_t ManosTerminadas(const EstadoPartida& p, const EstadoMesa& m) {
    // NumMano includes the current hand: with NumMano 5 and that hand still open, four are
    // finished. The clamp keeps the count usable as an index into ResultadosMano.
    const bool abierta = m.ManoEnJuego || ManoPorRepartir(m);
    return static_cast<std::int16_t>(std::clamp<int>(p.NumMano - (abierta ? 1 : 0), 0, MaxManosPartida));
}

// Any other combination is false, and SumaTantosManos then credits pair 2, even when
// ParejaVencedora is neither 1 nor 2.
bool TantosParaPareja1(const EstadoPartida& p, const RegResultadoMano& r) {
    return (p.ParejaQueSeAnota == 1 && r.ParejaVencedora == 1) || (p.ParejaQueSeAnota == 2 && r.ParejaVencedora == 2);
}

void SumaTantosManos(Contexto& c, std::int16_t n) {
    auto& p = c.partida;
    // Summed as int so that a long game cannot overflow 16 bits before the cap is applied.
    std::array<int, 5> total{};
    const int manos = std::clamp<int>(n, 0, MaxManosPartida);
    for (int k = 1; k <= manos; ++k) {
        const auto& r = p.ResultadosMano[k];
        int puntos = r.Tantos;
        // Converted hand by hand, before adding, so the total is a sum of the converted values and
        // not a conversion of the raw sum.
        if (p.SistemaAnotacion == 1) puntos = DecenasDeTantos(r.Tantos);
        if (p.ModoJuego == 1) {
            total[TantosParaPareja1(p, r) ? 1 : 2] += puntos;
        } else if (r.Ganador >= 0 && r.Ganador <= 4) {
            // Ganador 0 adds to slot 0, which belongs to no seat; a value outside 0..4 is ignored
            // rather than written out of bounds.
            total[r.Ganador] += puntos;
        }
    }
    p.TantosAcumulados[0] = static_cast<std::int16_t>(std::clamp(total[0], -32768, 32767));
    for (int s = 1; s <= 4; ++s) p.TantosAcumulados[s] = static_cast<std::int16_t>(std::min(total[s], 999));
}

// Rebuilds the totals first, then ranks them. In games without pairs the ranking uses up
// TantosAcumulados, so SumaTantosManos must run again before those totals are read as scores.
void CalculaClasificacion(Contexto& c, std::int16_t n) {
    auto& p = c.partida;
    auto& cl = p.Clasificacion;
    SumaTantosManos(c, n);
    cl.fill(0);
    auto& t = p.TantosAcumulados;
    if (p.ModoJuego == 1) {
        const bool ganadora = p.ParejaQueSeAnota != 2;
        // When the losing pair scores, fewer points mean being ahead. Equal totals leave this
        // false, so pair 2 counts as leading.
        const bool lidera1 = ganadora ? t[1] > t[2] : t[1] < t[2];
        // A finished game lists its winners first; one that goes on, the leading pair.
        const bool primeroPareja1 = p.GanadorPartida == 1 || (p.GanadorPartida == 0 && lidera1);
        // Pair 1 sits in seats 2 and 4, pair 2 in seats 3 and 1; the first two places go to the
        // pair listed first.
        const std::array<std::int16_t, 4> orden =
            primeroPareja1 ? std::array<std::int16_t, 4>{2, 4, 3, 1} : std::array<std::int16_t, 4>{3, 1, 2, 4};
        for (int i = 0; i < 4; ++i) cl[i + 1] = orden[i];
        // Slots 6 and 7 hold one total per pair, the leader's first, not one per seat as in the
        // other games.
        cl[6] = lidera1 ? t[1] : t[2];
        cl[7] = lidera1 ? t[2] : t[1];
        cl[8] = 0;
        cl[9] = 0;
        return;
    }
    int i = 1;
    for (; i <= p.NumJugadores && i <= 4; ++i) {
        int mejor = -999;
        std::int16_t elegido = 0;
        for (std::int16_t s = 1; s <= 4; ++s) {
            if (p.EstadoJugador[s] != 1) continue;
            // With >= a tie goes to the higher seat: totals 50, 80, 80, 20 rank the seats 3, 2, 1,
            // 4.
            if (t[s] >= mejor) {
                mejor = t[s];
                elegido = s;
            }
        }
        cl[i] = elegido;
        cl[i + 5] = elegido ? t[elegido] : -99;
        // Marks the seat as taken, so the next pass prefers the seats still to be ranked.
        if (elegido) t[elegido] = -999;
    }
    // Goes on from where the first loop stopped: places without a player get seat 0 and -99
    // points.
    for (; i <= 4; ++i) {
        cl[i] = 0;
        cl[i + 5] = -99;
    }
}

bool FinDePartida(Contexto& c) {
    auto& p = c.partida;
    const auto& m = c.mesa;
    const auto& N = p.NombreJugador;
    p.PartidaEnJuego = false;
    OcultaBotonContinuar(c);
    // The game stays ours while its messages are up unless another replaced it.
    const std::string codigo = p.CodigoPartida;
    // PartidaInterrumpida cannot serve here, because PartidaEnJuego is already false; a changed
    // game code is what reveals a replacement.
    auto sustituida = [&] { return c.flujo.SalirPrograma || p.CodigoPartida != codigo; };
    std::string texto;
    std::int16_t lineas = 1;
    if (p.ModoJuego == 1) {
        texto = m.ParejaGanadoraMano == 1 ? "Habeis ganado la partida " + CRLF + N[2] + " y " + N[4]
                                          : "Han ganado la partida " + CRLF + N[1] + " y " + N[3];
        lineas = 2;
    } else if (m.JugadorGanadorMano == 4) {
        texto = N[4] + ", has ganado la partida.";
    } else {
        const std::int16_t w = m.JugadorGanadorMano;
        // A winner outside 1..4 leaves the name blank instead of indexing N with it.
        texto = "Ha ganado la partida " + (w >= 1 && w <= 4 ? N[w] : std::string());
    }
    c.kit->TocaSonido(1, 14);
    c.kit->MuestraMensaje("Final de Partida", texto, lineas, 1);
    if (sustituida()) return false;
    p.FechaFinPartida = CodigoDeFechaHora(c.reloj->Ahora());
    // Date and winner are set before GrabaPartida so that the final save can carry them;
    // CalculaClasificacion also reads GanadorPartida to list the winners first.
    p.GanadorPartida = p.ModoJuego == 1 ? m.ParejaGanadoraMano : m.JugadorGanadorMano;
    GrabaPartida(c, p.CodigoPartida, true);
    if (sustituida()) return false;
    // A game opened from the archive takes its own saving path and never gets the keep question.
    if (p.PartidaArchivadaAbierta) {
        GuardaPartidaArchivadaModificada(c);
        return !sustituida();
    }
    std::string pregunta =
        "¿Desea guardar la partida que ha finalizado? Si pulsa el  botón  Guardar  se archivará la partida con el "
        "código" + CRLF + CRLF + std::string(14, ' ') + FechaDeCodigoPartida(p.CodigoPartida);
    const std::string titulo = CentraEntreParentesis(p.TituloPartida);
    if (!titulo.empty()) pregunta += CRLF + titulo;
    pregunta += CRLF + CRLF + "Si pulsa el botón  Borrar, se borrarán todos los datos de esta partida.";
    c.kit->MuestraMensaje("Guardar los datos de la partida", pregunta, 9, 3, 2180);
    if (sustituida()) return false;
    // The game was saved before the question, so keeping it needs no further step; only a false
    // answer deletes the file.
    if (!c.flujo.RespuestaMensaje) BorraArchivoPartida(c, p.CodigoPartida);
    return !sustituida();
}

bool ContinuaTrasFinDeMano(Contexto& c) {
    auto& p = c.partida;
    auto& m = c.mesa;
    auto* v = c.ventana;
    if (c.flujo.GrabadoraEncendida) {
        if (p.NumMano >= 1 && p.NumMano <= MaxManosPartida) {
            // The game keeps the hand as it ended while the recorder reviews it.
            m.FinRevisado = {true, p.CodigoPartida, p.NumMano, p.ResultadosMano[p.NumMano], m.JugadorGanadorMano,
                             m.ParejaGanadoraMano, m.ResultadoCierre};
            // The result is blanked while the hand is reopened, so the copy in FinRevisado has to
            // be taken first.
            p.ResultadosMano[p.NumMano] = RegResultadoMano{};
        }
        v->DibujaMarcadorEnBoton();
        m.ManoEnJuego = true;
        // The turn moves forward so the table is drawn with the next seat in turn. The step back
        // below undoes it, because JuegaTurno advances the turn itself and would otherwise skip a
        // seat.
        AvanzaTurno(c);
        v->RedibujaMesa();
        ActivaGrabadora(c);
        RetrocedeTurno(c);
        return true;
    }
    v->MuestraControl(Control::Pic_Grabadora, false);
    GrabaPartida(c, p.CodigoPartida);
    // A failed save reports it in a modal box.
    if (PartidaInterrumpida(c)) return false;
    // Must come before PartidaTerminada, which looks only at these totals; NumMano includes the
    // hand just ended.
    SumaTantosManos(c, p.NumMano);
    if (!PartidaTerminada(c)) {
        // The hand is totalled under the rules of its deal; a change held since
        // holds from the next one, the tied-hand leader's step below included.
        if (AplicaReglasRetenidas(c, false) && c.flujo.JuegoEnRed && c.flujo.RolRed == 1) {
            c.red->EnviaConfiguracionRed();
            if (PartidaInterrumpida(c)) return false;
        }
        // After a tied hand the starter is settled before ComienzaMano deals: with TurnoSalida 1,
        // JugadorSalida goes back one seat; otherwise the tied hand's starter is put down as its
        // winner.
        if (m.EmpateNulo && p.SalidaSiEmpate == 1) {
            if (p.TurnoSalida == 1) {
                RetrocedeJugador(c, m.JugadorSalida);
            } else {
                m.JugadorGanadorMano = m.JugadorSalida;
            }
        }
        return ComienzaMano(c);
    }
    // When this returns true, DesarrollaPartida goes back to its head, finds PartidaEnJuego false
    // and clears the table.
    return FinDePartida(c);
}

}  // namespace tarvelo
