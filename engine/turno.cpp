// The turn loop. Each turn: next seated player, the computer player's choice
// (for every seat: it also writes the analysis), draws while nothing fits,
// the wait by the seat's control, the play, the Tutor feedback, the network
// message, and the end test. The end of the hand and what follows it run in
// the same loop (final_mano.cpp, totales.cpp).
#include "engine/turno.h"

#include "engine/archivo_partida.h"
#include "engine/cola_red.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/final_mano.h"
#include "engine/formato.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/totales.h"

#include <array>
#include <string>

namespace tarvelo {

namespace {

constexpr std::int16_t CursorFlecha = 0;
constexpr std::int16_t CursorReloj = 11;

const std::array<const char*, 13> Ordinales{
    "",        "Primera", "Segunda", "Tercera", "Cuarta",  "Quinta",   "Sexta",
    "Séptima", "Octava",  "Novena",  "Décima",  "Undécima", "Duodécima"};

enum class Paso { Cabeza, FinMano, TrasFinMano, Salir };

bool EsDigito(char ch) { return ch >= '0' && ch <= '9'; }

// A received play made legal for the seat in turn: a tile it holds and may
// play now, laid on the named end, or on the other when the named one does
// not show its covered pip. False when it fits neither.
bool AjustaJugadaRecibida(const Contexto& c, std::int16_t a, std::int16_t b, std::int16_t& lado) {
    const auto& m = c.mesa;
    const std::int16_t j = m.JugadorTurno;
    if (j < 1 || j > 4 || a < 0 || a > 6 || b < 0 || b > 6 || (lado != 1 && lado != 2)) return false;
    const std::int16_t s = BuscaFichaEnMano(c, a, b, j);
    if (s < 1 || s > MaxCasillasMano) return false;
    const auto& casilla = m.Manos[j][s];
    if (NumeroDeFicha(casilla.PintaA, casilla.PintaB) != NumeroDeFicha(a, b) || !EsFichaJugableEn(c, j, s)) return false;
    if (m.NumJugada == 1 || a == m.Extremos[lado]) return true;
    if (a != m.Extremos[3 - lado]) return false;
    lado = static_cast<std::int16_t>(3 - lado);
    return true;
}

// Takes the head of the queue when it is the play awaited: a 06 for this play
// number, from the computer of the seat in turn, legal here. Anything else is
// removed and logged, so that the wait neither ends with no play nor stalls
// behind it (a late play of a replaced game included).
bool TomaJugadaRed(Contexto& c, const EntradaColaRed& h) {
    auto& m = c.mesa;
    if (h.codigo != "06") {
        DescartaCabezaColaRed(c, h, "no se esperaba durante la espera de una jugada");
        return false;
    }
    if (c.flujo.RolRed == 1 && h.origen != m.JugadorTurno) {
        DescartaCabezaColaRed(c, h, "no viene del ordenador del jugador en turno");
        return false;
    }
    const std::string& d = h.dato;
    for (char ch : d) {
        if (!EsDigito(ch)) {
            DescartaCabezaColaRed(c, h, "jugada no válida");
            return false;
        }
    }
    if ((d[0] - '0') * 10 + (d[1] - '0') != m.NumJugada) {
        DescartaCabezaColaRed(c, h, "se espera la jugada " + std::to_string(m.NumJugada));
        return false;
    }
    const auto a = static_cast<std::int16_t>(d[2] - '0');
    const auto b = static_cast<std::int16_t>(d[3] - '0');
    auto lado = static_cast<std::int16_t>(d[4] - '0');
    if (!AjustaJugadaRecibida(c, a, b, lado)) {
        DescartaCabezaColaRed(c, h, "jugada no válida");
        return false;
    }
    m.PintaJugada1 = a;
    m.PintaJugada2 = b;
    m.LadoElegido = lado;
    // The facts recorded are those of the candidate played (its pips in the
    // order played), or none.
    if (m.NumJugada != 1) c.eleccion.OpcionElegida = OpcionDeLaJugada(c);
    QuitaCabezaColaRed(c);
    return true;
}

// Waits for the remote seat's play. False when the wait gave up (the game
// ended, was replaced or stopped with network play, or the program is ending).
bool EsperaJugadaRed(Contexto& c) {
    auto& f = c.flujo;
    f.EsperandoRed = true;
    f.PuestoEsperadoRed = c.mesa.JugadorTurno;
    do {
        for (EntradaColaRed h = CabezaColaRed(c); !h.codigo.empty(); h = CabezaColaRed(c)) {
            if (TomaJugadaRed(c, h)) {
                f.EsperandoRed = false;
                break;
            }
        }
        c.kit->DejaCorrerEventos();
        if (EsperaRedCortada(c)) {
            f.EsperandoRed = false;
            f.PuestoEsperadoRed = 0;
            return false;
        }
        if (f.ModoEspera == 2 && f.JuegoEnRed) c.red->MuestraEsperandoJugada();
        // Network play closed and the game still on: the seat was left to the
        // computer, and as Continue would, the engine plays it.
        if (f.RolRed == 1 && !f.JuegoEnRed) f.EsperandoRed = false;
    } while (f.EsperandoRed);
    f.PuestoEsperadoRed = 0;
    return true;
}

void EnviaJugadaRed(Contexto& c) {
    const auto& m = c.mesa;
    const auto& f = c.flujo;
    if (m.NumJugada < 0 || m.NumJugada > 99) return;  // two digits only
    std::string mensaje = "TRV4606";
    mensaje += static_cast<char>('0' + m.NumJugada / 10);
    mensaje += static_cast<char>('0' + m.NumJugada % 10);
    for (std::int16_t v : {m.PintaJugada1, m.PintaJugada2, m.LadoElegido})
        mensaje += (v >= 0 && v <= 9) ? static_cast<char>('0' + v) : '0';
    if (f.RolRed == 1) {
        const bool remoto = c.partida.ControlJugador[m.JugadorTurno] == 3;
        for (std::int16_t k = 1; k <= 3; ++k) {
            if (remoto && k == m.JugadorTurno) continue;
            if (c.red->ClienteConectado(k)) c.red->EnviaACliente(k, mensaje);
        }
    } else if (m.JugadorTurno == 4) {
        c.red->EnviaAlAdministrador(mensaje);
    }
}

void ValoracionTutor(Contexto& c) {
    const auto& m = c.mesa;
    const auto& e = c.eleccion;
    const auto& p = c.partida;
    if (!c.flujo.JugadaPedida || !c.ajustes.MostrarValoracionFicha || e.NumOpciones <= 1 ||
        e.NumOpciones > 21 || c.flujo.JuegoEnRed)
        return;
    std::string texto;
    const std::int16_t j = m.JugadorTurno;
    if (m.NumJugada == 1) {
        // The same tile, whichever way round its pips are stored.
        const std::int16_t s = e.OpcionElegida;
        if (s >= 1 && s <= MaxCasillasMano &&
            NumeroDeFicha(m.PintaJugada1, m.PintaJugada2) ==
                NumeroDeFicha(m.Manos[j][s].PintaA, m.Manos[j][s].PintaB) &&
            NumeroDeFicha(m.PintaJugada1, m.PintaJugada2) != 0)
            texto = "Coincide con el Tutor";
    } else {
        for (int r = 1; r <= e.NumOpciones; ++r) {
            if (e.OrdenPreferencia[r][1] == m.PintaJugada1 && e.OrdenPreferencia[r][2] == m.PintaJugada2) {
                if (r <= 12) texto = std::string(Ordinales[r]) + " opción del Tutor";
                break;
            }
        }
        if (e.MejorPorSimulacion != 0) {
            for (int i = 1; i <= e.NumOpciones; ++i) {
                if (e.TablaOpciones[i][1] == m.PintaJugada1 && e.TablaOpciones[i][2] == m.PintaJugada2) {
                    texto += "\r\nOpciones de ganar: " + FormateaNumero(e.ProbGanar[i], "##0.00") + "%";
                    break;
                }
            }
        }
    }
    if (!texto.empty()) c.ventana->MuestraTextoInfo(texto, j);
    if (!(p.PausaEntreJugadas && p.PararSiPasa)) c.kit->Pausa(800);
}

// The human's click: the pips of the clicked slot and the end they go on.
void JugadaClicada(Contexto& c) {
    auto& m = c.mesa;
    const std::int16_t j = m.JugadorTurno;
    const std::int16_t s = c.flujo.FichaClicada;
    const auto& casilla = m.Manos[j][s];
    m.PintaJugada1 = casilla.PintaA;
    m.PintaJugada2 = casilla.PintaB;
    m.LadoElegido = 1;
    const std::int16_t a = m.PintaJugada1, b = m.PintaJugada2;
    if (m.Extremos[1] == m.Extremos[2]) {
        if (a != m.Extremos[1]) IntercambiaValoresFicha(c);
        return;
    }
    const bool vaEnAmbos = (a == m.Extremos[1] && b == m.Extremos[2]) || (a == m.Extremos[2] && b == m.Extremos[1]);
    const auto& palos = c.conocimiento.PalosJugados;
    const bool ultimaDeAmbosPalos = a >= 0 && a <= 6 && b >= 0 && b <= 6 && palos[a] == 6 && palos[b] == 6;
    if (vaEnAmbos && m.FichasEnMano[j] > 1 && !ultimaDeAmbosPalos) {
        EsperaEleccionExtremo(c);
    } else if (a == m.Extremos[2] || b == m.Extremos[2]) {
        m.LadoElegido = 2;
    }
}

bool ClicValido(const Contexto& c) {
    const auto& m = c.mesa;
    const std::int16_t j = m.JugadorTurno;
    const std::int16_t s = c.flujo.FichaClicada;
    return j >= 1 && j <= 4 && s >= 1 && s <= m.FichasRecibidas[j] && s <= MaxCasillasMano &&
           m.Manos[j][s].Estado == FichaEnMano;
}

Paso JuegaTurno(Contexto& c) {
    auto& m = c.mesa;
    auto& p = c.partida;
    auto& f = c.flujo;
    auto& e = c.eleccion;
    auto* v = c.ventana;

    AvanzaTurno(c);
    m.PintaJugada1 = m.PintaJugada2 = m.LadoElegido = PintaNinguna;
    if (f.JuegoEnRed) GrabaPartida(c, std::string(CodigoRecuperacion));
    c.kit->DejaCorrerEventos();
    if (PartidaInterrumpida(c)) return Paso::Salir;
    f.OrdenarManual = f.GirarFichas = f.IntercambiarUna = f.IntercambiarTodas = false;
    f.JugadaPedida = false;
    if (!m.ManoTerminada) {
        v->DibujaNombresJugadores();
        v->ParpadeaManoTurno();
    }
    f.RobandoFichas = true;
    c.jugador->EligeJugada(c);
    v->MuestraControl(Control::Pic_Analisis, v->DebeMostrarseAnalisis());
    c.kit->PonCursor(Control::Mesa, CursorFlecha);
    while (e.NumOpciones == 0 && m.FichasMonton > p.RemanentesMonton && !m.ManoTerminada) {
        v->MuestraControl(Control::Pic_BotoneraContinuar, false);
        v->MuestraControl(Control::Pic_BotContinuar, false);
        m.LadoElegido = JugadaRobo;
        RegistraJugada(c);
        AplicaJugada(c, 1);
        v->AnimaRobo();
        m.UltimaJugadaGrabada = m.NumJugada;
        v->DibujaGrabadora();
        c.jugador->EligeJugada(c);
        m.NumJugada = static_cast<std::int16_t>(m.NumJugada + 1);
    }
    f.RobandoFichas = false;

    // Whether this turn stops, and how it shows the wait.
    f.DetenerJuego = false;
    f.ModoEspera = 0;
    const std::int16_t control = p.ControlJugador[m.JugadorTurno];
    if (f.JuegoEnRed) {
        if (e.NumOpciones > 0) f.ModoEspera = 2;
        if (m.JugadorTurno == 4 && e.NumOpciones > 0) f.DetenerJuego = true;
        if (f.RolRed == 1 && control == 2 && p.PausaEntreJugadas) {
            f.ModoEspera = 1;
            f.DetenerJuego = true;
        }
    } else if ((control == 1 || p.PausaEntreJugadas) && (e.NumOpciones > 0 || p.PararSiPasa)) {
        f.ModoEspera = 1;
        f.DetenerJuego = true;
    } else if (m.ManoTerminada) {
        f.ModoEspera = 1;
        f.DetenerJuego = true;
    }

    if (f.DetenerJuego) {
        AbreEsperaPersona(c);
        if (PartidaInterrumpida(c)) return Paso::Salir;
    }
    if (f.ModoEspera == 1) {
        v->DibujaBotonContinuar(1);
    } else if (f.ModoEspera == 2) {
        OcultaBotonContinuar(c);
        EmpiezaEsperaRed(c);
        c.red->MuestraEsperandoJugada();
    }
    if (f.DetenerJuego) {
        f.EsperandoContinuar = true;
        // The program ending clears the wait for good, even if the turn set it again after.
        while (f.EsperandoContinuar && !f.SalirPrograma) {
            // A configuration that waited behind the plays before this turn
            // is held from it on, for the next deal.
            if (f.ModoEspera == 2) RetieneConfiguracionesColaRed(c);
            if (f.ModoEspera == 2 && f.JuegoEnRed) c.red->MuestraEsperandoJugada();
            c.kit->DejaCorrerEventos();
            // A network turn: network play closed stops a game with a remote seat.
            if (f.ModoEspera == 2 && EsperaRedCortada(c)) break;
        }
    } else {
        c.kit->Pausa(500);
    }
    if (PartidaInterrumpida(c)) return Paso::Salir;
    c.kit->PonCursor(Control::Pic_BotContinuar, CursorFlecha);
    if (m.ManoTerminada) {
        RetrocedeTurno(c);
        return Paso::FinMano;
    }

    // The play.
    if (p.PartidaArchivadaAbierta) p.PartidaArchivadaModificada = true;
    m.UltimaJugadaGrabada = m.NumJugada;
    c.kit->PonCursor(Control::Mesa, CursorReloj);
    if (m.NumJugada > 0) c.jugador->EligeJugada(c);
    v->MuestraControl(Control::Pic_BotoneraTutor, false);
    v->MuestraControl(Control::Tex_TextoInfo, false);
    if (f.JugadaPedida && !ClicValido(c)) f.JugadaPedida = false;
    if (f.JugadaPedida) {
        JugadaClicada(c);
        if (PartidaInterrumpida(c)) return Paso::Salir;
    }

    const bool esperaRed = f.JuegoEnRed && e.NumOpciones > 0 &&
                           ((f.RolRed == 1 && control == 3) || (f.RolRed == 2 && m.JugadorTurno != 4));
    if (esperaRed && !EsperaJugadaRed(c)) return Paso::Salir;
    v->MuestraControl(Control::Pic_TexTurno, false);
    EjecutaJugada(c);
    ValoracionTutor(c);
    v->DibujaGrabadora();
    v->MuestraControl(Control::Pic_Analisis, v->DebeMostrarseAnalisis());
    if (f.JuegoEnRed && e.NumOpciones > 0) EnviaJugadaRed(c);
    return EsFinDeMano(c) ? Paso::FinMano : Paso::Cabeza;
}

}  // namespace

void OcultaBotonContinuar(Contexto& c) {
    c.ventana->MuestraControl(Control::Pic_BotoneraContinuar, false);
    c.ventana->MuestraControl(Control::Pic_BotContinuar, false);
    c.flujo.EsperandoContinuar = false;
}

void AbreEsperaPersona(Contexto& c) {
    auto& f = c.flujo;
    ++f.EsperaPersona;
    f.EntradaPrevia = true;
    c.kit->DejaCorrerEventosPendientes();
    // Cleared, not restored: a game started from this input opened waits of its own.
    f.EntradaPrevia = false;
}

bool PartidaInterrumpida(const Contexto& c) { return !c.partida.PartidaEnJuego || c.flujo.SalirPrograma; }

void TerminaEsperasDePartida(Contexto& c) {
    auto& f = c.flujo;
    OcultaBotonContinuar(c);
    f.EsperandoLado = false;
    f.EsperandoRed = false;
    f.EligiendoSalida = false;
    f.EligiendoFicha = false;
    // The manual deal's button goes with the deal: the deal itself would hide it only
    // when its wait resumes, which a game started inside that wait never lets happen.
    f.RepartoManual = false;
    c.ventana->MuestraControl(Control::Pic_Pulsador74, false);
}

void AnulaPartidaEnCurso(Contexto& c) {
    auto& p = c.partida;
    auto& m = c.mesa;
    auto* v = c.ventana;
    AplicaReglasRetenidas(c, true);
    p.CodigoPartida = std::string(CodigoSinPartida);
    p.PartidaEnJuego = false;
    m.ManoEnJuego = false;
    p.NumMano = 0;
    m.NumJugada = 0;
    p.ResultadosMano.fill(RegResultadoMano{});
    PonLimitePartida(c);
    v->LimpiaMesa();
    OcultaBotonContinuar(c);
    v->MuestraControl(Control::Pic_TexTurno, false);
    v->DibujaMarcadorEnBoton();
    v->DibujaDatosPartida();
    c.flujo.EstadoGrabadora = 1;
    v->DibujaGrabadora();
    v->MuestraControl(Control::Pic_Grabadora, false);
    v->MuestraControl(Control::Pic_Analisis, false);
}

void DesarrollaPartida(Contexto& c) {
    auto& p = c.partida;
    auto& m = c.mesa;
    Paso paso = Paso::Cabeza;
    for (;;) {
        switch (paso) {
            case Paso::Cabeza:
                if (!p.PartidaEnJuego) {
                    AnulaPartidaEnCurso(c);
                    BorraArchivoRecuperacion(c);
                    return;
                }
                m.UltimaJugadaGrabada = m.NumJugada;
                if (p.CargarDesdeHistorico && m.ManoTerminada) {
                    p.CargarDesdeHistorico = false;
                    if (m.ManoRecortada) {
                        // Too long for its record to be closed again: its
                        // stored result stands and the game goes on from it.
                        c.flujo.GrabadoraEncendida = false;
                        if (p.NumMano >= 1 && p.NumMano <= MaxManosPartida)
                            m.EmpateNulo = p.ResultadosMano[p.NumMano].EmpateNulo();
                        paso = Paso::TrasFinMano;
                        break;
                    }
                    if (p.PartidaArchivadaAbierta) {
                        c.flujo.GrabadoraEncendida = true;
                        paso = Paso::TrasFinMano;
                        break;
                    }
                    m.ManoEnJuego = true;
                    AvanzaTurno(c);
                    c.ventana->RedibujaMesa();
                    RetrocedeTurno(c);
                    paso = Paso::FinMano;
                    break;
                }
                paso = JuegaTurno(c);
                break;
            case Paso::FinMano:
                paso = CierraMano(c) ? Paso::TrasFinMano : Paso::Salir;
                break;
            case Paso::TrasFinMano:
                paso = ContinuaTrasFinDeMano(c) ? Paso::Cabeza : Paso::Salir;
                break;
            case Paso::Salir:
                return;
        }
    }
}

}  // namespace tarvelo
