// Network side of the start of a hand: the administrator deals and sends the
// deal (12), relays the decision about returned tiles (05) and names the
// leader (01); a client waits for each in that order. The deals wait in the
// received queue among the short messages, in the order they came, so that
// each decision is read after the deal it belongs to. The waits look only at
// the head of the queue; an entry there that no wait of the start of a hand
// can take, or that is damaged, is dropped and logged, so nothing stalls
// behind it. A deal that fails its check is refused as a lost administrator:
// none other is coming. Every wait gives up after a pass in which its game
// ended, was replaced or stopped with network play, or the program began to end.
#include "engine/reparto_red.h"

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_mano.h"
#include "engine/turno.h"

#include <algorithm>
#include <string>

namespace tarvelo {
namespace {

const std::string SaltoLinea = "\r\n";
const std::string TituloDevolucion = "Opción de devolver fichas";
const std::string TituloRepartoRechazado = "Reparto no válido";
const std::string TextoRepartoRechazado =
    "El reparto de fichas recibido del Administrador no es válido y se ha rechazado. Se ha cortado la "
    "comunicación con él: a continuación elija entre entrar en la Sala de mesas o jugar en modo local.";

bool EsAdministrador(const Contexto& c) { return c.flujo.RolRed == 1; }
void Anota(Contexto& c, const std::string& texto) { c.red->AnotaIncidenciaRed(texto); }
bool Activo(const Contexto& c, int s) { return s >= 1 && s <= 4 && c.partida.EstadoJugador[s] == 1; }

// The hands and stock of a deal record, each seat put in this computer's numbering.
void LeeReparto(const Contexto& c, const std::string& r, EstadoMesa& m) {
    auto cifra = [&](int columna) -> std::int16_t {
        const std::size_t i = static_cast<std::size_t>(columna - 1);
        if (i >= r.size() || r[i] < '0' || r[i] > '9') return PintaNinguna;
        return static_cast<std::int16_t>(r[i] - '0');
    };
    for (int v = 1; v <= 4; ++v) {
        const std::int16_t local = JugadorLocalDeRed(c, static_cast<std::int16_t>(v));
        if (local < 1 || local > 4) continue;
        for (int s = 1; s <= MaxCasillasMano; ++s) {
            m.Manos[local][s] = CasillaMano{cifra(ColumnaCasillaMano(v, s, 1)), cifra(ColumnaCasillaMano(v, s, 2)),
                                            cifra(ColumnaCasillaMano(v, s, 3))};
        }
        const std::int16_t fichas = Activo(c, local) ? c.partida.FichasPorJugador : 0;
        m.FichasEnMano[local] = fichas;
        m.FichasRecibidas[local] = fichas;
    }
    for (int s = 1; s <= MaxFichasMonton; ++s) {
        m.Monton[s] = CasillaMonton{cifra(ColumnaCasillaMonton(s, 1)), cifra(ColumnaCasillaMonton(s, 2))};
    }
}

// A deal record that is safe to load: a hand number, nothing in the slots past
// those dealt to the seated seats (their first FichasPorJugador slots) and to
// the stock (its first FichasMonton slots), and, as sent, what the rule of every
// hand record makes of it: the 28 tiles once each, every dealt slot holding a
// tile in hand. A deal is taken as the administrator dealt it, or not at all.
bool RepartoValido(const Contexto& c, const std::string& r) {
    if (r.size() != LongitudRegistro) return false;
    for (int i = 0; i < 3; ++i) {
        if (r[static_cast<std::size_t>(i)] < '0' || r[static_cast<std::size_t>(i)] > '9') return false;
    }
    auto nada = [&](int columna) { return r[static_cast<std::size_t>(columna - 1)] == '0' + PintaNinguna; };
    const int porJugador = c.partida.FichasPorJugador;
    for (int v = 1; v <= 4; ++v) {
        const bool sentado = Activo(c, JugadorLocalDeRed(c, static_cast<std::int16_t>(v)));
        for (int s = sentado ? porJugador + 1 : 1; s <= MaxCasillasMano; ++s) {
            for (int a = 1; a <= 3; ++a)
                if (!nada(ColumnaCasillaMano(v, s, a))) return false;
        }
    }
    for (int s = std::max<int>(c.mesa.FichasMonton, 0) + 1; s <= MaxFichasMonton; ++s) {
        if (!nada(ColumnaCasillaMonton(s, 1)) || !nada(ColumnaCasillaMonton(s, 2))) return false;
    }

    EstadoMesa m;
    m.FichasMonton = c.mesa.FichasMonton;
    LeeReparto(c, r, m);
    m.NumJugada = 1;
    m.ManoEnJuego = true;
    m.Jugadas.assign(1, RegJugada{});
    const auto enviadas = m.Manos;
    return ReconstruyeEstadoMano(m, c.partida) && m.Manos == enviadas;
}

// The panel of a client waiting for the administrator's deal.
void MuestraEsperaReparto(Contexto& c) {
    std::string texto =
        "Está pendiente de la comunicación del Administrador informando del reparto inicial de fichas. "
        "Permanezca a la espera." +
        SaltoLinea;
    c.red->MuestraPanelEspera("Juego en red", texto, 5);
}

// Client whose person returned his tiles: the administrator deals again (its
// deal comes next), unless by its rules there was nothing to return, and then
// its leader comes first and the hand is played as dealt. True for a new deal;
// false for the hand as dealt, or when the wait gave up.
bool EsperaRespuestaDevolucion(Contexto& c) {
    EmpiezaEsperaRed(c);
    for (;;) {
        for (EntradaColaRed h = CabezaColaRed(c); !h.codigo.empty(); h = CabezaColaRed(c)) {
            if (h.codigo == "12") return true;
            if (h.codigo == "01") {
                Anota(c, "Salidor recibido tras devolver las fichas: se juega la mano repartida");
                return false;
            }
            DescartaCabezaColaRed(c, h, "no se esperaba tras devolver las fichas");
        }
        MuestraEsperaReparto(c);
        c.kit->DejaCorrerEventos();
        if (EsperaRedCortada(c)) {
            c.ventana->MuestraControl(Control::Pic_Info, false);
            return false;
        }
    }
}

}  // namespace

void EnviaRepartoRed(Contexto& c) {
    ComponeRegistroMano(c);
    c.red->EnviaATodos(std::string(PrefijoRed) + "12" + c.partida.RegistroMano);
}

bool EsperaRepartoRed(Contexto& c) {
    auto& f = c.flujo;
    EmpiezaEsperaRed(c);
    for (;;) {
        MuestraEsperaReparto(c);
        c.kit->DejaCorrerEventos();
        // A deal that came meanwhile may belong to the game that replaced this one.
        if (EsperaRedCortada(c)) {
            c.ventana->MuestraControl(Control::Pic_Info, false);
            return false;
        }
        // Whatever came before the next deal belongs to an earlier one: the
        // decision and the leader of this hand come after its deal.
        if (f.RepartoRecibido.empty()) {
            for (EntradaColaRed h = CabezaColaRed(c); !h.codigo.empty(); h = CabezaColaRed(c)) {
                if (h.codigo == "12") {
                    f.RepartoRecibido = std::move(h.dato);
                    QuitaCabezaColaRed(c);
                    break;
                }
                DescartaCabezaColaRed(c, h, "no se esperaba antes del reparto");
            }
        }
        if (f.RepartoRecibido.empty()) continue;
        // A deal of an earlier hand is none of this wait's business, whatever it holds.
        const std::string& r = f.RepartoRecibido;
        const bool numerada = r.size() >= 3 && std::all_of(r.begin(), r.begin() + 3, [](char ch) {
                                  return ch >= '0' && ch <= '9';
                              });
        const int mano = numerada ? std::stoi(r.substr(0, 3)) : 0;
        if (numerada && mano < c.partida.NumMano) {
            Anota(c, "Reparto de la mano " + std::to_string(mano) + " ignorado: se espera la mano " +
                         std::to_string(c.partida.NumMano));
            f.RepartoRecibido.clear();
            continue;
        }
        if (RepartoValido(c, f.RepartoRecibido)) break;
        // No other deal of this hand will come from an administrator that sent
        // this one: refused, it is a lost connection, and this wait ends.
        Anota(c, "Reparto recibido no válido: se cierra la conexión con el Administrador");
        f.RepartoRecibido.clear();
        c.red->RechazaAdministrador(TituloRepartoRechazado, TextoRepartoRechazado, 5);
        c.ventana->MuestraControl(Control::Pic_Info, false);
        return false;
    }
    // The rules sent before this deal are those it is played and scored under.
    AplicaConfiguracionRetenida(c);
    c.partida.RegistroMano = f.RepartoRecibido;
    RecibeRepartoRed(c);
    f.RepartoRecibido.clear();
    return true;
}

void RecibeRepartoRed(Contexto& c) {
    const std::string& r = c.partida.RegistroMano;
    auto& m = c.mesa;
    LeeReparto(c, r, m);
    // Columns 46-47: the administrator's draw, two digits.
    const std::string azar = RegistroFijo::DesdeBytes(r).LeeBytes(ColumnaAzarMano, 2);
    if (azar[0] >= '0' && azar[0] <= '9' && azar[1] >= '0' && azar[1] <= '9')
        m.AzarMano = static_cast<std::int16_t>((azar[0] - '0') * 10 + (azar[1] - '0'));
}

bool DevolucionFichasRed(Contexto& c, const std::array<std::int16_t, 5>& dobles, std::int16_t umbral) {
    auto& f = c.flujo;
    const auto& p = c.partida;
    int s = 0;
    for (int j = 1; j <= 4 && s == 0; ++j) {
        if (dobles[j] >= umbral) s = j;
    }
    if (s == 0) {
        // The administrator, by a rule of its own, may be waiting for this
        // person's decision: he keeps them, as this computer's rule plays
        // them. With no one waiting the administrator drops it.
        if (!EsAdministrador(c) && Activo(c, 4) && dobles[4] >= MinimoDoblesDevolucion && !EsperaRedCortada(c))
            c.red->EnviaAlAdministrador(std::string(PrefijoRed) + "050");
        return false;
    }
    const std::string nombre = p.NombreJugador[s];
    const std::string cuenta = std::to_string(dobles[s]);
    const std::string anuncio = "El jugador " + nombre + " tiene " + cuenta +
                                " dobles entre sus fichas iniciales y ha optado por rechazarlas y repetir el juego.";
    bool devuelve = false;
    if (s == 4) {
        c.kit->MuestraMensaje(TituloDevolucion,
                              "Tiene " + cuenta +
                                  " dobles  entre sus fichas iniciales. ¿Desea seguir jugando con ellas (Aceptar) o "
                                  "rechazarlas y repetir la mano (Cancelar)?",
                              3, 2, 2158);
        devuelve = !f.RespuestaMensaje;
        // Answered once the game was over: the answer goes nowhere.
        if (EsperaRedCortada(c)) return false;
        if (!EsAdministrador(c)) {
            c.red->EnviaAlAdministrador(std::string(PrefijoRed) + "05" + (devuelve ? "1" : "0"));
            return devuelve && EsperaRespuestaDevolucion(c);
        }
    } else if (p.ControlJugador[s] == 2 && EsAdministrador(c)) {
        devuelve = true;
        c.kit->MuestraMensaje(TituloDevolucion, anuncio, 3, 1, 2158);
    } else {
        f.EsperandoRed = true;
        f.PuestoEsperadoRed = static_cast<std::int16_t>(s);
        EmpiezaEsperaRed(c);
        bool comoRepartida = false;
        bool decidida = false;
        do {
            std::string texto = "El jugador " + nombre + " tiene " + cuenta +
                                " dobles entre sus fichas iniciales y debe decidir si las acepta o las rechaza. "
                                "Permanezca a la espera." +
                                SaltoLinea;
            c.red->MuestraPanelEspera(TituloDevolucion, texto, 5);
            for (EntradaColaRed h = CabezaColaRed(c); !h.codigo.empty(); h = CabezaColaRed(c)) {
                if (h.codigo == "05") {
                    if (EsAdministrador(c) && h.origen != s) {
                        DescartaCabezaColaRed(c, h, "no viene del ordenador del jugador que decide");
                    } else if (h.dato != "0" && h.dato != "1") {
                        DescartaCabezaColaRed(c, h, "decisión no válida");
                    } else {
                        devuelve = h.dato == "1";
                        decidida = true;
                        QuitaCabezaColaRed(c);
                        f.EsperandoRed = false;
                        break;
                    }
                } else if (h.codigo == "01" && !EsAdministrador(c)) {
                    // The leader came with no decision before it: the
                    // administrator saw no return, so the hand stands.
                    Anota(c, "Salidor recibido sin decisión de devolver fichas: se juega la mano repartida");
                    comoRepartida = true;
                    f.EsperandoRed = false;
                    break;
                } else {
                    DescartaCabezaColaRed(c, h, "no se esperaba durante la decisión de devolver fichas");
                }
            }
            c.kit->DejaCorrerEventos();
            if (EsperaRedCortada(c)) {
                f.EsperandoRed = false;
                f.PuestoEsperadoRed = 0;
                c.ventana->MuestraControl(Control::Pic_Info, false);
                return false;
            }
            // Network play closed and the game still on: the seat was left to
            // the computer, and as Continue would, the wait ends.
            if (EsAdministrador(c) && !f.JuegoEnRed) f.EsperandoRed = false;
        } while (f.EsperandoRed);
        f.PuestoEsperadoRed = 0;
        c.ventana->MuestraControl(Control::Pic_Info, false);
        if (EsAdministrador(c) && !decidida && p.ControlJugador[s] == 2) {
            // The person was lost and the seat left to the computer: it decides
            // as every computer seat does. Otherwise the hand stands.
            devuelve = true;
            c.kit->MuestraMensaje(TituloDevolucion, anuncio, 3, 1, 2158);
            if (PartidaInterrumpida(c)) return false;
        }
        if (!EsAdministrador(c) && devuelve && !comoRepartida) c.kit->MuestraMensaje(TituloDevolucion, anuncio, 3, 1, 2158);
    }
    if (EsAdministrador(c)) {
        const std::string mensaje = std::string(PrefijoRed) + "05" + (devuelve ? "1" : "0");
        for (std::int16_t k = 1; k <= 3; ++k) {
            if (k != s && c.red->ClienteConectado(k)) c.red->EnviaACliente(k, mensaje);
        }
    }
    return devuelve;
}

void EnviaSalidorRed(Contexto& c) {
    c.red->EnviaATodos(std::string(PrefijoRed) + "01" + std::to_string(c.mesa.JugadorSalida));
}

bool EsperaSalidorRed(Contexto& c) {
    auto& m = c.mesa;
    m.JugadorSalida = 0;
    bool devuelta = false;
    for (;;) {
        for (EntradaColaRed h = CabezaColaRed(c); !h.codigo.empty(); h = CabezaColaRed(c)) {
            if (h.codigo == "05" && (h.dato == "0" || h.dato == "1")) {
                // By this computer's reading nobody had to decide, by the
                // administrator's somebody did: his decision stands.
                devuelta = h.dato == "1";
                Anota(c, std::string("Decisión de devolver fichas recibida antes del salidor: ") +
                             (devuelta ? "se reparte de nuevo" : "se juega la mano repartida"));
                QuitaCabezaColaRed(c);
                if (devuelta) break;
                continue;
            }
            if (h.codigo != "01") {
                DescartaCabezaColaRed(c, h,
                                      h.codigo == "05" ? "decisión no válida" : "no se esperaba antes del salidor");
                continue;
            }
            const char d = h.dato.empty() ? ' ' : h.dato[0];
            const std::int16_t local =
                d >= '1' && d <= '4' ? JugadorLocalDeRed(c, static_cast<std::int16_t>(d - '0')) : std::int16_t{0};
            if (!Activo(c, local)) {
                DescartaCabezaColaRed(c, h, "salidor no válido");
                continue;
            }
            m.JugadorSalida = local;
            QuitaCabezaColaRed(c);
            break;
        }
        if (devuelta) break;
        c.kit->DejaCorrerEventos();
        if (m.JugadorSalida != 0 || EsperaRedCortada(c)) break;
    }
    c.ventana->MuestraControl(Control::Pic_Info, false);
    return devuelta;
}

}  // namespace tarvelo
