// The start of a hand: reset, the three dealing systems (manual with the tiles
// face up, random, picking face-down tiles), the stock, and the presentation
// of the hands. The return of tiles and the leader follow in salida.cpp.
#include "engine/reparto.h"

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/reparto_red.h"
#include "engine/salida.h"
#include "engine/turno.h"

namespace tarvelo {

namespace {

constexpr std::int16_t CursorFlecha = 0;
constexpr std::int16_t CursorReloj = 11;

// Both unattended loops end on this total. It adds all four seats without asking which are active,
// which works because Resetea leaves every seat at 0 and tiles are then added to it one by one.
int TotalFichasEnManos(const Contexto& c) {
    int total = 0;
    for (int s = 1; s <= 4; ++s) total += c.mesa.FichasEnMano[s];
    return total;
}

// Valid only once Resetea has counted NumJugadores. Four players of 7 give 28, two give 14.
int FichasARepartir(const Contexto& c) {
    return c.partida.FichasPorJugador * c.partida.NumJugadores;
}

bool Activo(const Contexto& c, int s) { return c.partida.EstadoJugador[s] == 1; }

// Rules that would make the deal impossible (more tiles than the deck holds,
// no room in a hand) fall back to the new-game amount rather than hang.
void CompruebaFichasPorJugador(Contexto& c) {
    // The active seats are counted here rather than read from NumJugadores, which Resetea has just
    // set to 0. Four active seats at 8 tiles need 32, more than 28, so the amount becomes 7, which
    // fits any number of seats up to four.
    auto& p = c.partida;
    int activos = 0;
    for (int s = 1; s <= 4; ++s) activos += Activo(c, s);
    if (p.FichasPorJugador < 1 || p.FichasPorJugador > MaxCasillasMano ||
        p.FichasPorJugador * activos > 28)
        p.FichasPorJugador = 7;
}

void Resetea(Contexto& c) {
    auto& m = c.mesa;
    auto& p = c.partida;
    c.flujo.EsperandoLado = false;
    m.ManoTerminada = false;
    m.ResultadoCierre = 0;
    m.FinRevisado = {};
    // The number moves on at every reset, so ComienzaMano takes one off before each restart;
    // without that a repeated deal would skip a hand number.
    p.NumMano = static_cast<std::int16_t>(p.NumMano + 1);
    m.NumJugada = 0;
    p.NumJugadores = 0;
    CompruebaFichasPorJugador(c);
    for (int s = 1; s <= 4; ++s) {
        m.FichasEnMano[s] = 0;
        m.FichasRecibidas[s] = 0;
        for (int i = 1; i <= MaxCasillasMano; ++i) m.Manos[s][i] = CasillaMano{};
        if (Activo(c, s)) {
            ++p.NumJugadores;
            // The size of the hand is set before any tile arrives. FichasEnMano counts up from 0
            // during the deal, while this bounds the slots LargoPaloMayor looks through.
            m.FichasRecibidas[s] = p.FichasPorJugador;
        }
    }
    for (int i = 1; i <= MaxFichasMonton; ++i) m.Monton[i] = CasillaMonton{};
    // Has to follow the loop over the seats, which counts the players. Two players of 7 leave 28 -
    // 14 = 14 stock tiles; four leave none.
    m.FichasMonton = static_cast<std::int16_t>(28 - FichasARepartir(c));
    m.Extremos[1] = m.Extremos[2] = PintaNinguna;
    m.FichasRama[1] = m.FichasRama[2] = 0;
}

// Writes the slot only. The dealing code here raises FichasEnMano first and passes the new count
// as n, so the slots fill from 1 without gaps.
void PonEnMano(Contexto& c, int s, int n, std::int16_t a, std::int16_t b) {
    c.mesa.Manos[s][n] = CasillaMano{a, b, FichaEnMano};
}

// How a deal that waits for the user ended.
enum class FinReparto { Completo, Repetir, Abandonar };

// Manual deal: starts over when the dealing system changed during the wait,
// and is abandoned when the game stopped being the active one.
FinReparto RepartoManual(Contexto& c) {
    auto& f = c.flujo;
    auto& m = c.mesa;
    auto* v = c.ventana;
    f.RepartoManual = true;
    v->MuestraControl(Control::Pic_Analisis, v->DebeMostrarseAnalisis());
    v->MuestraControl(Control::Pic_BotoneraColorear, false);
    c.kit->PonCursor(Control::Mesa, CursorFlecha);
    f.CursorActual = 0;
    // True means the tile has not been dealt. Whatever is still true when the hands are full goes
    // to the stock below.
    for (int t = 1; t <= 28; ++t) m.MontonManual[t] = true;
    f.FichaSeleccionada.fill(false);
    v->DibujaTableroManual(true);
    for (std::int16_t s = 1; s <= 4; ++s) v->DibujaManoJugador(s);
    v->DibujaNombresJugadores();
    v->MuestraControl(Control::Pic_Pulsador74, true);
    v->RefrescaMesa();
    // Nothing in this loop deals a tile: the hands fill, the dealing system changes and the game
    // is interrupted only through what runs inside DejaCorrerEventos, so all three are looked at
    // again after each call.
    while (TotalFichasEnManos(c) < FichasARepartir(c)) {
        c.kit->DejaCorrerEventos();
        if (PartidaInterrumpida(c)) {
            f.RepartoManual = false;
            return FinReparto::Abandonar;
        }
        if (c.partida.SistemaReparto != 1) {
            v->MuestraControl(Control::Pic_Pulsador74, false);
            f.RepartoManual = false;
            return FinReparto::Repetir;
        }
    }
    f.RepartoManual = false;
    // The tiles left over are scattered over the stock's slots, each into a random one that is
    // still empty. With 14 dealt, 14 tiles meet 14 slots, so a free one is left for each; with no
    // stock the FichasMonton test skips the search, which could never end.
    for (int a = 0; a <= 6; ++a) {
        for (int b = 0; b <= a; ++b) {
            if (!m.MontonManual[NumeroDeFicha(a, b)] || m.FichasMonton < 1) continue;
            int t = 0;
            do {
                t = c.azar->Entero(m.FichasMonton);
            } while (m.Monton[t].PintaA != PintaNinguna);
            m.Monton[t] = CasillaMonton{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
        }
    }
    v->MuestraControl(Control::Pic_Pulsador74, false);
    v->LimpiaMesa();
    // The table has just been wiped, and only the hands marked visible are drawn again at once;
    // PresentaManos draws the seats in turn later.
    for (std::int16_t s = 1; s <= 4; ++s)
        if (c.partida.FichasVisibles[s] == 1) v->DibujaManoJugador(s);
    if (c.ajustes.MostrarBotonColorear) v->MuestraControl(Control::Pic_BotoneraColorear, true);
    c.kit->PonCursor(Control::Mesa, CursorReloj);
    return FinReparto::Completo;
}

// Puts each tile at a random free position of the deck. The two loops yield 1 + 2 + ... + 7 = 28
// tiles for 28 positions, so the search for a free one always has a target. From here on
// BarajaOcupada[k] means that the tile at k is undealt: dealing clears it, and LlenaMonton takes
// what remains set.
void Baraja(Contexto& c) {
    auto& m = c.mesa;
    m.Baraja.fill(0);
    m.BarajaOcupada.fill(false);
    c.kit->TocaSonido(2, 15);
    c.azar->Resiembra(*c.reloj);
    for (int a = 0; a <= 6; ++a) {
        for (int b = 0; b <= a; ++b) {
            int k = 0;
            do {
                k = c.azar->Entero(28);
            } while (m.BarajaOcupada[k]);
            m.BarajaOcupada[k] = true;
            m.Baraja[k] = NumeroDeFicha(a, b);
        }
    }
}

void RepartoAleatorio(Contexto& c) {
    auto& m = c.mesa;
    const int fpj = c.partida.FichasPorJugador;
    while (TotalFichasEnManos(c) < FichasARepartir(c)) {
        int k = 0;
        do {
            k = c.azar->Entero(28);
        } while (!m.BarajaOcupada[k]);
        int s = 0;
        // Draws until it hits an active seat with room. The outer condition guarantees one: while
        // the hands hold fewer tiles than are to be dealt, some active seat is below fpj.
        do {
            s = c.azar->Entero(4);
        } while (!Activo(c, s) || m.FichasEnMano[s] >= fpj);
        m.BarajaOcupada[k] = false;
        const int n = ++m.FichasEnMano[s];
        PonEnMano(c, s, n, ValorMayorFicha(m.Baraja[k]), ValorMenorFicha(m.Baraja[k]));
        // The tile arrives with its higher pip first, so half of them are turned round; otherwise
        // the order of the pips would show which is higher.
        if (c.azar->Entero(2) == 1) std::swap(m.Manos[s][n].PintaA, m.Manos[s][n].PintaB);
    }
}

bool QuedanFichasEnRejilla(const Contexto& c) {
    for (int j = 1; j <= 49; ++j)
        if (c.mesa.CeldasBarajado[j] != 0) return true;
    return false;
}

// Picking deal: starts over when the dealing system changed during a pick.
FinReparto RepartoEligiendo(Contexto& c) {
    auto& f = c.flujo;
    auto& m = c.mesa;
    auto* v = c.ventana;
    const int fpj = c.partida.FichasPorJugador;
    f.EligiendoFicha = true;
    c.kit->DejaCorrerEventos();
    if (PartidaInterrumpida(c)) {
        f.EligiendoFicha = false;
        return FinReparto::Abandonar;
    }
    v->MuestraControl(Control::Pic_Analisis, v->DebeMostrarseAnalisis());
    v->MuestraControl(Control::Pic_BotoneraColorear, false);
    v->AnimaBarajado();

    std::int16_t ultimo = m.JugadorSalida >= 1 && m.JugadorSalida <= 4 ? m.JugadorSalida : 1;
    // The picking loop stops when the advance comes back to this seat, so the seat must itself
    // come from AvanzaJugador. If the advance runs 1, 2, 3, 4 and seat 2 led last, this is 3 and
    // the picks go 4, 1, 2, 3.
    AvanzaJugador(c, ultimo);
    std::int16_t picker = ultimo;
    do {
        AvanzaJugador(c, picker);
        f.JugadorEligiendo = picker;
        v->DibujaManoJugador(picker);
        for (int vez = 1; vez <= 3; ++vez) {
            v->DibujaNombresJugadores();
            v->RefrescaMesa();
            c.kit->TocaSonido(1, 4);
            c.kit->Pausa(170);
            if (vez < 3) {
                v->BorraNombreJugador();
                v->RefrescaMesa();
                c.kit->Pausa(100);
            }
        }
        // The first pick follows the blink, and each later one a tile's flight.
        bool trasAnimacion = true;
        while (m.FichasEnMano[picker] < fpj) {
            v->DibujaNombresJugadores();
            const int enRejilla = 28 - TotalFichasEnManos(c);
            // A person chooses only while the grid holds more tiles than a full hand. With four
            // players of 7, the last seat finds 28 - 21 = 7, all of which it must take, so they
            // are picked for it.
            if (c.partida.ControlJugador[picker] != 2 && enRejilla > fpj) {
                if (trasAnimacion) {
                    trasAnimacion = false;
                    AbreEsperaPersona(c);
                    if (PartidaInterrumpida(c)) {
                        f.EligiendoFicha = false;
                        return FinReparto::Abandonar;
                    }
                }
                // Cleared before every pick: the point of a pick already taken, or
                // of a click made before the pick's wait, is never read.
                f.ClicX = 0;
                f.ClicY = 0;
                c.kit->DejaCorrerEventos();
                if (PartidaInterrumpida(c)) {
                    f.EligiendoFicha = false;
                    return FinReparto::Abandonar;
                }
                std::int16_t x = f.ClicX, y = f.ClicY;
                const int antes = m.FichasEnMano[picker];
                TomaFichaElegida(c, x, y);
                // A click that took no tile leaves the count as it was, and the wait for the
                // person is then not opened a second time.
                trasAnimacion = m.FichasEnMano[picker] != antes;
            } else {
                // Events run between a computer's picks as in the person's: a close of
                // the window is acted on at the next pick, not once the deal is over.
                c.kit->DejaCorrerEventos();
                if (PartidaInterrumpida(c)) {
                    f.EligiendoFicha = false;
                    return FinReparto::Abandonar;
                }
                // A grid the window left empty cannot be picked from.
                if (!QuedanFichasEnRejilla(c)) break;
                c.kit->PonCursor(Control::Mesa, CursorFlecha);
                int j = 0;
                do {
                    j = c.azar->Entero(49);
                } while (m.CeldasBarajado[j] == 0);
                // The drawn cell is turned into a point and handed on as if it had been clicked,
                // so a computer's pick goes through the same checks and flight as a person's.
                v->HallaPosicionCeldaBarajado(static_cast<std::int16_t>(j));
                std::int16_t x = f.PosX, y = f.PosY;
                TomaFichaElegida(c, x, y);
            }
            // Looked at after every pass, taken tile or not, since the events run above can change
            // the system.
            if (c.partida.SistemaReparto != 3) {
                f.EligiendoFicha = false;
                return FinReparto::Repetir;
            }
        }
    } while (picker != ultimo);
    v->BorraCeldasBarajado();
    v->RefrescaMesa();
    f.EligiendoFicha = false;
    return FinReparto::Completo;
}

// Systems 2 and 3: the undealt tiles go to the stock in deck order.
void LlenaMonton(Contexto& c) {
    // Depends on the flags that Baraja set and the deal cleared. After two hands of 7, the 14
    // positions still occupied fill slots 1 to 14.
    auto& m = c.mesa;
    int slot = 0;
    for (int k = 1; k <= 28; ++k) {
        if (!m.BarajaOcupada[k] || slot >= MaxFichasMonton) continue;
        ++slot;
        m.Monton[slot] = CasillaMonton{ValorMayorFicha(m.Baraja[k]), ValorMenorFicha(m.Baraja[k])};
    }
    if (c.ajustes.MostrarBotonColorear) c.ventana->MuestraControl(Control::Pic_BotoneraColorear, true);
}

// Seat v is shown last, because the loop advances before it draws. A seat outside 1 to 4 is taken
// as 1.
void PresentaManos(Contexto& c, std::int16_t v) {
    if (v < 1 || v > 4) v = 1;
    std::int16_t s = v;
    do {
        AvanzaJugador(c, s);
        c.ventana->DibujaManoJugador(s);
        if (c.partida.SistemaReparto == 2) c.kit->TocaSonido(1, 2);
        c.kit->Pausa(340);
    } while (s != v);
    if (c.mesa.FichasMonton > 0) c.ventana->DibujaMonton(false);
    c.ventana->DibujaNombresJugadores();
}

}  // namespace

// Length of the longest suit among the tiles still in hand, 0 for an invalid seat or an empty
// hand. A double counts once for its pip: 6-6, 6-4 and 5-1 give two sixes, so 2.
std::int16_t LargoPaloMayor(const Contexto& c, std::int16_t jugador) {
    if (jugador < 1 || jugador > 4) return 0;
    const auto& m = c.mesa;
    std::int16_t mayor = 0;
    for (int pinta = 0; pinta <= 6; ++pinta) {
        std::int16_t n = 0;
        // Bounded by the tiles received, not by those left, because a slot that is no longer in
        // hand can lie before one that is; the state test drops it.
        for (int i = 1; i <= m.FichasRecibidas[jugador] && i <= MaxCasillasMano; ++i) {
            const auto& f = m.Manos[jugador][i];
            if (f.Estado == FichaEnMano && (f.PintaA == pinta || f.PintaB == pinta)) ++n;
        }
        if (n > mayor) mayor = n;
    }
    return mayor;
}

// Takes the tile at a point of the grid for the seat in JugadorEligiendo. Each early return leaves
// hand, grid and deck untouched, and RepartoEligiendo tells a failed pick by the unchanged count.
void TomaFichaElegida(Contexto& c, std::int16_t& x, std::int16_t& y) {
    auto& f = c.flujo;
    auto& m = c.mesa;
    // Set to values that mean no cell before the search, so that a cell found for an earlier point
    // cannot be taken for this one.
    f.CeldaBarajado = 0;
    f.FilaBarajado = 9;
    f.ColumnaBarajado = 9;
    c.ventana->LocalizaCeldaBarajado(x, y);
    const int celda = f.CeldaBarajado;
    if (f.FilaBarajado == 9 || f.ColumnaBarajado == 9 || celda < 1 || celda > 49) return;
    const int k = m.CeldasBarajado[celda];
    if (k < 1 || k > 28) return;
    const int s = f.JugadorEligiendo;
    if (s < 1 || s > 4 || m.FichasEnMano[s] >= c.partida.FichasPorJugador) return;
    c.kit->TocaSonido(1, 5);
    const int n = ++m.FichasEnMano[s];
    PonEnMano(c, s, n, ValorMayorFicha(m.Baraja[k]), ValorMenorFicha(m.Baraja[k]));
    // Both marks go together: the emptied cell cannot be picked again, and the cleared deck
    // position keeps LlenaMonton from putting the same tile in the stock.
    m.CeldasBarajado[celda] = 0;
    m.BarajaOcupada[k] = false;

    auto* v = c.ventana;
    // PosX and PosY are shared by the position lookups, so the start of the flight is saved before
    // HallaPosicionFichaMano is called for its end.
    f.OrigenX = f.PosX;
    f.OrigenY = f.PosY;
    v->LevantaFichaBarajado();
    v->RefrescaMesa();
    v->HallaPosicionFichaMano(static_cast<std::int16_t>(s), static_cast<std::int16_t>(n));
    f.DestinoX = f.PosX;
    f.DestinoY = f.PosY;
    v->MueveFicha(true, false);
    v->MuestraControl(Control::Ima_Mover, false);
    v->DibujaManoJugador(static_cast<std::int16_t>(s));
    c.kit->TocaSonido(1, 2);
}

// Runs the start of a hand until one deal stands, going round again whenever a deal is repeated or
// its tiles are returned. False means that the game was interrupted or the network deal did not
// arrive; NumMano then stays advanced, as only a restart takes it back.
bool ComienzaMano(Contexto& c) {
    auto& m = c.mesa;
    auto& p = c.partida;
    auto& f = c.flujo;
    auto* v = c.ventana;
    const bool cliente = f.JuegoEnRed && f.RolRed == 2;
    const bool administrador = f.JuegoEnRed && f.RolRed == 1;
    for (;;) {
        // The fraction is cut off, so a draw of 0.467 gives 46, which fits the record's two
        // digits.
        m.AzarMano = static_cast<std::int16_t>(100.0 * c.azar->Siguiente());
        v->LimpiaMesa();
        v->MuestraControl(Control::Pic_Grabadora, false);
        v->MuestraControl(Control::Pic_BotoneraTutor, false);
        v->MuestraControl(Control::Tex_TextoInfo, false);
        v->RefrescaMesa();
        OcultaBotonContinuar(c);
        v->DibujaMarcadorEnBoton();
        Resetea(c);
        // The analysis of the hand before speaks of tiles no longer on the table.
        c.eleccion.Tex_Ana.clear();
        v->CalculaDisposicionManos();

        if (!cliente) {
            FinReparto fin = FinReparto::Completo;
            if (p.SistemaReparto == 1) {
                fin = RepartoManual(c);
            } else {
                Baraja(c);
                if (p.SistemaReparto == 3) {
                    fin = RepartoEligiendo(c);
                } else {
                    RepartoAleatorio(c);
                }
                // The manual deal has filled the stock itself and never shuffles the deck this
                // reads.
                if (fin == FinReparto::Completo) LlenaMonton(c);
            }
            if (fin == FinReparto::Abandonar) return false;
            if (fin == FinReparto::Repetir) {
                p.NumMano = static_cast<std::int16_t>(p.NumMano - 1);
                continue;
            }
            // Sent only once hands and stock are complete, and before the hands are shown or any
            // tiles returned. A restarted deal comes through here again and is sent anew.
            if (administrador) EnviaRepartoRed(c);
        } else if (!EsperaRepartoRed(c)) {
            return false;
        }

        std::array<std::int16_t, 5> dobles{};
        CuentaDoblesYSalidaInicial(c, dobles);
        // The hands are shown ending with the first leader, or with the seat
        // after the previous leader.
        std::int16_t ultimoMostrado = m.JugadorSalida >= 1 && m.JugadorSalida <= 4 ? m.JugadorSalida : 1;
        // A returned first deal goes back to 0 and Resetea makes it 1 again, so it still counts as
        // the first hand here.
        if (p.NumMano != 1) AvanzaJugador(c, ultimoMostrado);
        PresentaManos(c, ultimoMostrado);
        if (f.JuegoEnRed) c.red->ManosPresentadasRed();
        const bool devueltas = DevuelveFichas(c, dobles);
        // The interruption is tested before the result, so that a game being closed ends here
        // instead of dealing again.
        if (PartidaInterrumpida(c)) return false;
        if (devueltas) {
            p.NumMano = static_cast<std::int16_t>(p.NumMano - 1);
            continue;
        }
        const bool devueltasAlSalir = EligeSalidor(c, dobles);
        if (PartidaInterrumpida(c)) return false;
        if (devueltasAlSalir) {
            p.NumMano = static_cast<std::int16_t>(p.NumMano - 1);
            continue;
        }
        TerminaComienzoMano(c);
        return true;
    }
}

}  // namespace tarvelo
