// The record of every play of a hand and the operations around it. A record
// holds what the play did, the chain before it, who was "mano", and facts of
// the chosen candidate's evaluation that the analysis of the history reads
// later. Every index read from the state is checked before use: a damaged or
// received value only yields an empty fact, never a read outside a table.
#include "engine/jugadas.h"

#include "engine/mesa.h"
#include "engine/turno.h"

#include <array>

namespace tarvelo {

namespace {

using i16 = std::int16_t;

// Two conventions of truth live in one record: Bandera stores 1 and BanderaVB stores -1. Readers
// should test a flag against 0, as is done with Mixta below, and not against 1.
constexpr i16 Bandera(bool v) { return v ? 1 : 0; }
constexpr i16 BanderaVB(bool v) { return v ? -1 : 0; }
std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Makes room for record p in Jugadas and its drawing place in GeometriaJugadas.
void AseguraRegistro(EstadoMesa& m, int p) {
    while (static_cast<int>(m.Jugadas.size()) <= p) m.Jugadas.resize(m.Jugadas.size() + 10);
    // Growing may move the records in memory, so a reference into Jugadas must be taken after this
    // call, as RegistraJugada does.
    if (m.GeometriaJugadas.size() < m.Jugadas.size()) m.GeometriaJugadas.resize(m.Jugadas.size());
}

// The seat comes from a column of the evaluation, which may hold no seat at all; then the fact is
// 0.
i16 UltimaConocida(const Contexto& c, i16 jugador) {
    return EsPuesto(jugador) ? c.conocimiento.UltimaFichaConocida[U(jugador)] : i16{0};
}

}  // namespace

// Must run before AplicaJugada: the ends, the stock count and the top tile of the stock are read
// here as they were before the play. It changes neither the hands nor the turn.
void RegistraJugada(Contexto& c) {
    EstadoMesa& m = c.mesa;
    const EstadoConocimiento& k = c.conocimiento;
    const EstadoEleccion& e = c.eleccion;
    const int p = m.NumJugada;
    if (p < 1) return;
    const i16 J = m.JugadorTurno;
    const i16 A = m.PintaJugada1;
    const i16 B = m.PintaJugada2;
    const i16 L = m.LadoElegido;

    AseguraRegistro(m, p);
    // A play made again after the recorder went back starts clean: nothing of
    // the discarded play may survive in fields this play does not reach.
    RegJugada& r = m.Jugadas[U(p)];
    r = RegJugada{};

    r.Jugador = J;
    r.ManoGeneral = k.ManoActual;
    r.ManoPropia = k.ManoPareja;
    r.ManoRival = k.ManoContraria;
    r.CaraCubre = A;
    r.CaraAbre = B;
    r.Accion = L;
    r.FuePensada = BanderaVB(e.JugadaPensada);
    r.Doble = BanderaVB(A == B);
    r.Mixta = BanderaVB(A != B);
    r.ExtremosPrevios[1] = m.Extremos[1];
    r.ExtremosPrevios[2] = m.Extremos[2];
    r.MontonPrevio = m.FichasMonton;

    // For a draw the pips come from the top of the stock, Monton[FichasMonton], and replace those
    // of the chosen tile. AplicaJugada later deals the tile from this record, so draws can be
    // repeated without reading the stock.
    if (L == JugadaRobo && m.FichasMonton >= 1 && m.FichasMonton <= MaxFichasMonton) {
        r.CaraCubre = m.Monton[U(m.FichasMonton)].PintaA;
        r.CaraAbre = m.Monton[U(m.FichasMonton)].PintaB;
    }
    // Passes and draws end here and keep zero in all the facts below.
    if (L != JugadaExtremo1 && L != JugadaExtremo2) return;

    // 3 - L turns end 1 into 2 and 2 into 1; the test above guarantees that L is one of them.
    r.OtroExtremo = m.Extremos[U(3 - L)];
    r.DuenoOtroExtremo = k.DuenoExtremo[U(3 - L)];

    const bool mixta = A != B;
    if (p > 1) {
        // The chosen candidate's row; a choice that names no candidate gives no facts.
        static constexpr std::array<i16, ColumnasValoracion + 1> filaVacia{};
        const auto& v = (e.OpcionElegida >= 0 && e.OpcionElegida <= MaxOpciones)
                            ? e.ValoracionOpciones[U(e.OpcionElegida)]
                            : filaVacia;

        // B is the pip left open. With ends 3 and 5, a 3-5 laid on the 3 leaves 5 at both ends and
        // sets this flag.
        r.IgualaExtremos = Bandera(mixta && B == r.OtroExtremo);
        r.AbrePaloFuertePropio = Bandera(v[133] > 0);
        // This flag and the next read the sign of the same column, so at most one of them is set.
        r.AbrePaloFuerteRival = Bandera(v[135] < 0);
        r.CortaPaloFuerteRival = Bandera(v[135] > 0);
        r.PaloFuerte1 = v[226];
        r.PaloFuerte2 = v[227];
        r.PaloFuerteRival1 = v[228];
        r.PaloFuerteRival2 = v[229];
        r.AbrePaloVirgen = Bandera(mixta && p >= 5 && EsPinta(B) && k.PalosJugados[U(B)] == 0);
        r.RepiteApertura = Bandera(mixta && EsPuesto(J) && EsPinta(B) && k.PalosAbiertos[U(J)][U(B)] == 1);

        // The walk goes from the next player round to J, whose own openings are not counted. Only
        // a higher count replaces the one held, so on a tie the first in order of play stays:
        // counts 1, 2, 2 record the second player with 2.
        r.VecesAbrioPalo = 0;
        r.JugadorAbrioPalo = 0;
        if (mixta && EsPinta(B) && EsPuesto(k.JugadorSiguiente)) {
            i16 jugador = k.JugadorSiguiente;
            // At most one round of the table, even when J is not seated.
            for (int vuelta = 0; vuelta < 4 && jugador != J; ++vuelta) {
                i16 veces = k.PalosAbiertos[U(jugador)][U(B)];
                if (veces > r.VecesAbrioPalo) {
                    r.VecesAbrioPalo = veces;
                    r.JugadorAbrioPalo = jugador;
                }
                // A step that returns the same seat means there is no other seated player, so the
                // walk has nothing more to visit.
                i16 antes = jugador;
                AvanzaJugador(c, jugador);
                if (jugador == antes) break;
            }
        }

        if (p == 3 && c.partida.ModoJuego == 1) {
            const RegJugada& r1 = m.Jugadas[1];
            const RegJugada& r2 = m.Jugadas[2];
            // Needs all of this at the third play: the covered end belongs to the player of record
            // 1, record 2 laid a tile instead of passing or drawing, the present play was a
            // considered one, and neither of these two plays is a double.
            bool corta = k.DuenoExtremo[U(L)] == r1.Jugador && (r2.Accion == 1 || r2.Accion == 2) &&
                         e.JugadaPensada && r2.Mixta != 0 && r.Mixta != 0;
            r.CortaSalidaCompanero = Bandera(corta);
        }

        r.CubreSalida = Bandera(v[203] != 0);
        r.DobleTapadaAhorcada = Bandera(v[201] != 0);
        r.FirmeAjena = Bandera(v[235] != 0);
        r.FirmeEnJuego = Bandera(v[123] != 0);
        r.FichaFirme = v[202];
        r.CierrePorPaloOpuesto = Bandera(v[180] != 0);
        r.CierrePorPaloAbierto = Bandera(v[183] != 0);
        r.JugadorUltimaFicha = v[218];
        r.UltimaFichaJugador = UltimaConocida(c, v[218]);
        r.MotivoUltimaFicha = v[219];
        r.JugadorUltimaTapada = v[217];
        r.UltimaFichaTapada = UltimaConocida(c, v[217]);
        r.CierreConEnlace = Bandera(v[110] != 0);
        // Column 204 is kept only when column 192 is set; otherwise the field stays 0.
        r.CierraAmbosPalos = v[192] != 0 ? v[204] : i16{0};
        r.JugadaDecisiva = Bandera(v[192] != 0 || v[187] > 0);

        r.IgualaAgotandoTapado = 0;
        // Each pip appears on seven tiles. A count of 6 for the covered pip is enough by itself; a
        // count of 5 sets the flag only while its double is unplayed. For pip 4 that double is
        // tile 15.
        if (mixta && B == r.OtroExtremo && EsPinta(A)) {
            i16 jugados = k.PalosJugados[U(A)];
            if (jugados == 6) r.IgualaAgotandoTapado = 1;
            if (jugados == 5 && !k.FichaJugada[U(NumeroDeFicha(A))]) r.IgualaAgotandoTapado = 1;
        }
    }

    // From play 5 on, the records p - 2 and p - 3 read below exist and lie after the opening.
    if (p >= 5) {
        r.PasaAManoPareja = Bandera(m.Jugadas[U(p - 2)].ManoPropia != J && r.ManoPropia == J);
        r.PasaAManoGeneral = 0;
        r.JugadorAntesDeMano = 0;
        if (r.ManoGeneral == J) {
            // Looks back over three records, the newest first: at play 9 it reads 8, 7 and 6. The
            // first one with another ManoGeneral ends the search, and the field keeps who made
            // that play.
            for (int q = p - 1; q >= p - 3; --q) {
                if (m.Jugadas[U(q)].ManoGeneral != J) {
                    r.PasaAManoGeneral = 1;
                    r.JugadorAntesDeMano = m.Jugadas[U(q)].Jugador;
                    break;
                }
            }
        }
    }
}

void AplicaJugada(Contexto& c, std::int16_t sentido) {
    const EstadoMesa& m = c.mesa;
    const int p = m.NumJugada;
    // Checked here as well as in the table version, because the next line already reads the
    // record.
    if (p < 1 || p >= static_cast<int>(m.Jugadas.size())) return;
    if (m.Jugadas[U(p)].Accion == JugadaPase && c.flujo.JugadaDestino == 0) c.ventana->SenalaPase();
    AplicaJugada(c.mesa, sentido);
}

// Neither version moves NumJugada or JugadorTurno. The caller places them on the record first and,
// when applying, advances them afterwards.
void AplicaJugada(EstadoMesa& m, std::int16_t sentido) {
    const int p = m.NumJugada;
    if (p < 1 || p >= static_cast<int>(m.Jugadas.size())) return;
    const RegJugada& r = m.Jugadas[U(p)];
    const i16 P = r.Jugador;
    const bool aplica = sentido == 1;

    if (r.Accion == JugadaPase) return;
    if (!EsPuesto(P)) return;
    auto& mano = m.Manos[U(P)];

    if (r.Accion == JugadaRobo) {
        if (aplica) {
            // Refused as a whole when the hand has no free slot or the stock is empty, so the
            // counts never move without the tile.
            if (m.FichasRecibidas[U(P)] >= MaxCasillasMano || m.FichasMonton < 1) return;
            --m.FichasMonton;
            ++m.FichasEnMano[U(P)];
            // Raised before it serves as an index: slots count from 1, so after seven tiles
            // received the drawn one goes into slot 8.
            ++m.FichasRecibidas[U(P)];
            mano[U(m.FichasRecibidas[U(P)])] = CasillaMano{r.CaraCubre, r.CaraAbre, FichaEnMano};
        } else {
            if (m.FichasRecibidas[U(P)] < 1 || m.FichasMonton >= MaxFichasMonton) return;
            ++m.FichasMonton;
            --m.FichasEnMano[U(P)];
            // The search covers only the slots in use, so it must come before FichasRecibidas is
            // lowered, or a tile in the last slot would be missed.
            i16 casilla = BuscaFichaEnMano(m, r.CaraCubre, r.CaraAbre, P);
            m.CasillaHallada = casilla;
            // The hand may have been rearranged since the draw: the drawn tile
            // leaves its slot, the later ones close up, and the last slot goes.
            const int ultima = m.FichasRecibidas[U(P)];
            if (casilla >= 1) {
                // With eight slots in use and the drawn tile in slot 3, slots 4 to 8 move down to
                // 3 to 7 and slot 8 is emptied.
                for (int s = casilla; s < ultima; ++s) mano[U(s)] = mano[U(s + 1)];
                mano[U(ultima)] = CasillaMano{CasillaVacia, CasillaVacia, CasillaVacia};
            }
            --m.FichasRecibidas[U(P)];
        }
        return;
    }

    if (r.Accion != JugadaExtremo1 && r.Accion != JugadaExtremo2) return;
    const int lado = r.Accion;
    // The search ignores whether the tile is played, so it also finds it when undoing. A played
    // tile keeps its slot; only its state and FichasEnMano change, not FichasRecibidas.
    i16 casilla = BuscaFichaEnMano(m, r.CaraCubre, r.CaraAbre, P);
    if (aplica) {
        --m.FichasEnMano[U(P)];
        ++m.FichasRama[U(lado)];
        m.Extremos[U(lado)] = r.CaraAbre;
        if (casilla >= 1) mano[U(casilla)].Estado = FichaJugadaEnMesa;
    } else {
        ++m.FichasEnMano[U(P)];
        --m.FichasRama[U(lado)];
        // The covered pip is the one that met the old end, so it restores that end: undoing a 3-5
        // laid on a 3 turns the 5 back into 3.
        m.Extremos[U(lado)] = r.CaraCubre;
        if (casilla >= 1) mano[U(casilla)].Estado = FichaEnMano;
    }
}

i16 OpcionDeLaJugada(const Contexto& c) {
    const EstadoEleccion& e = c.eleccion;
    // The count is held within the rows of the table before the loop indexes it.
    const int n = e.NumOpciones < 0 ? 0 : (e.NumOpciones > MaxOpciones ? MaxOpciones : e.NumOpciones);
    i16 opcion = 0;
    for (int i = 1; i <= n; ++i) {
        if (e.TablaOpciones[U(i)][1] == c.mesa.PintaJugada1 && e.TablaOpciones[U(i)][2] == c.mesa.PintaJugada2)
            opcion = static_cast<i16>(i);
    }
    return opcion;
}

// The order matters: the tile is turned and its end settled first, then the play is recorded,
// placed, applied and animated. The turn is not advanced here.
void EjecutaJugada(Contexto& c) {
    EstadoMesa& m = c.mesa;
    if (m.LadoElegido == JugadaPase) {
        RegistraJugada(c);
        AplicaJugada(c, 1);
        return;
    }
    const i16 J = m.JugadorTurno;
    const i16 casilla = BuscaFichaEnMano(c, m.PintaJugada1, m.PintaJugada2, J);

    if (c.ajustes.IndicadorPensada && !c.flujo.JugadaPedida) {
        c.ventana->HallaPosicionIndicadorTurno(casilla);
        for (int i = 0; i < 3; ++i) {
            c.ventana->DibujaIndicadorTurno(J);
            c.ventana->RefrescaMesa();
            c.kit->Pausa(135);
            c.ventana->DibujaManoJugador(J);
            c.kit->Pausa(105);
        }
    }

    m.EsDoble = m.PintaJugada1 == m.PintaJugada2;

    if (m.NumJugada == 1) {
        // The opening lead always goes on end 1; the seat decides which pip meets it.
        m.LadoElegido = JugadaExtremo1;
        if (!m.EsDoble) {
            // Seats 1 and 2 lead with the lower pip first, the other two with the higher. Seat 3
            // leading 2-5 has it swapped to 5-2, so end 2 becomes 5 here and AplicaJugada sets end
            // 1 to 2.
            bool menorPrimero = J == 1 || J == 2;
            bool esMenor = m.PintaJugada1 < m.PintaJugada2;
            if (menorPrimero != esMenor) IntercambiaValoresFicha(c);
        }
        // AplicaJugada changes only the end played on, so the other end of the opening tile has to
        // be set here.
        m.Extremos[2] = m.PintaJugada1;
    } else if (m.Extremos[1] == m.Extremos[2]) {
        // With equal ends the tile fits both, and the side chosen earlier is replaced by the
        // shorter branch, or end 2 when they are level. This path does not turn the tile, so
        // PintaJugada1 must already be the matching pip.
        m.LadoElegido = m.FichasRama[1] < m.FichasRama[2] ? JugadaExtremo1 : JugadaExtremo2;
        if (m.NumJugada == 2) {
            // At the second play the seat decides instead of the branch lengths. The next case
            // does the same for the third play when the second was a pass.
            m.LadoElegido = (J == 1 || J == 4) ? JugadaExtremo1 : JugadaExtremo2;
        } else if (m.NumJugada == 3 && m.Jugadas.size() > 2 && m.Jugadas[2].Accion == JugadaPase) {
            m.LadoElegido = (J == 1 || J == 2) ? JugadaExtremo2 : JugadaExtremo1;
        }
    } else if ((m.LadoElegido == JugadaExtremo1 || m.LadoElegido == JugadaExtremo2) &&
               m.PintaJugada1 != m.Extremos[U(m.LadoElegido)]) {
        // The record takes PintaJugada1 as the covered pip. A 2-5 going to an end of 5 is turned
        // here so that 5 is covered and 2 left open.
        IntercambiaValoresFicha(c);
    }

    // Has to follow the swaps above, because candidates are compared with their pips in order.
    // When none matches, OpcionElegida keeps its value.
    if (c.flujo.JugadaPedida && m.NumJugada != 1) {
        // The facts recorded must be those of the play actually made.
        if (const i16 opcion = OpcionDeLaJugada(c)) c.eleccion.OpcionElegida = opcion;
    }

    RegistraJugada(c);
    // Comes after RegistraJugada, which makes room in GeometriaJugadas for this play, and before
    // the animation.
    c.ventana->CalculaPosicionesCarro(m.NumJugada);
    AplicaJugada(c, 1);
    c.ventana->AnimaJugadaAMesa();
    if (!c.flujo.JuegoEnRed) c.ventana->MuestraControl(Control::Pic_Grabadora, true);
}

// Returns in two ways: with the choice made, or with the game interrupted. The caller has to tell
// them apart, since an interruption leaves LadoElegido without a new choice.
void EsperaEleccionExtremo(Contexto& c) {
    constexpr i16 CursorFlecha = 0;
    constexpr i16 CursorReloj = 11;
    c.kit->PonCursor(Control::Mesa, CursorFlecha);
    c.flujo.EsperandoLado = true;
    c.ventana->ColocaFlechasExtremos();
    for (int i = 0; i < 2; ++i) {
        c.ventana->MuestraControl(Control::Ima_FlechaDer, false);
        c.ventana->MuestraControl(Control::Ima_FlechaIzq, false);
        c.ventana->RefrescaMesa();
        c.kit->Pausa(180);
        c.ventana->MuestraControl(Control::Ima_FlechaDer, true);
        c.ventana->MuestraControl(Control::Ima_FlechaIzq, true);
        c.ventana->RefrescaMesa();
        c.kit->TocaSonido(0, 4);
        c.kit->Pausa(360);
    }
    if (c.flujo.AnalisisMaximizada) {
        c.ventana->CalculaPosicionAnalisis();
        c.ventana->MueveAnalisis(c.partida.AnaIzq, c.partida.AnaSup, c.partida.AnaAncho, c.partida.AnaAlto);
    }
    // A click made while the arrows blinked is no choice.
    AbreEsperaPersona(c);
    // A game cleared or replaced while we wait ends the wait too.
    while (c.flujo.EsperandoLado && !PartidaInterrumpida(c)) c.kit->DejaCorrerEventos();
    // The flag may still be up when the game is interrupted, so it is lowered here; otherwise the
    // table would seem to go on waiting for an end.
    if (PartidaInterrumpida(c)) {
        c.flujo.EsperandoLado = false;
        return;
    }
    c.kit->PonCursor(Control::Mesa, CursorReloj);
    c.ventana->MuestraControl(Control::Ima_FlechaDer, false);
    c.ventana->MuestraControl(Control::Ima_FlechaIzq, false);
}

}  // namespace tarvelo
