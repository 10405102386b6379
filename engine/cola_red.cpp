// The received queue of the network game. The waits of the start of a hand and
// of the turn loop look only at its head, through the helpers here, so that an
// entry and the connection it came on are always taken together.
#include "engine/cola_red.h"

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "engine/turno.h"

#include <utility>

namespace tarvelo {
namespace {

constexpr std::size_t LargoIdPartida = 17;

void Anota(Contexto& c, const std::string& texto) { c.red->AnotaIncidenciaRed(texto); }

// The codes the queue holds.
bool CodigoDeCola(const std::string& codigo) {
    // The configuration (11) also waits in the queue but enters through AgregaConfiguracion, so
    // RecibeMensajeRed hands it back to its caller.
    return codigo == "01" || codigo == "02" || codigo == "05" || codigo == "06" || codigo == "12";
}

// The bytes Windows-1252 leaves undefined come through as C1 control characters.
bool ByteDeControl(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

bool OrigenValido(std::int16_t origen) { return origen >= 0 && origen <= 3; }

std::string NombreOrigen(std::int16_t origen) {
    return origen == 0 ? std::string("del Administrador") : "del puesto " + std::to_string(origen);
}

}  // namespace

int LargoDatoRed(std::int16_t rol, std::string_view codigo) {
    if (rol == 2) {
        if (codigo == "01" || codigo == "02" || codigo == "05") return 1;
        if (codigo == "06") return 5;
        if (codigo == "08") return 0;
        if (codigo == "11" || codigo == "12") return static_cast<int>(LongitudRegistro);
        if (codigo == "20") return static_cast<int>(LargoRegistroChat);
    } else if (rol == 1) {
        if (codigo == "04") return static_cast<int>(LargoIdPartida);
        if (codigo == "05") return 1;
        if (codigo == "06") return 5;
        if (codigo == "20") return static_cast<int>(LargoRegistroChat);
    }
    // RecibeMensajeRed casts the length to an unsigned size, so it must test whether the code is
    // admitted before it compares lengths.
    return -1;
}

std::string TextoRecibidoRed(std::string_view bytes) {
    static constexpr char Cifras[] = "0123456789ABCDEF";
    std::string r;
    // `desde` marks the start of the run not yet copied. Each control byte first flushes that run
    // through the conversion and then adds its own escape, so the bytes 41 0A 42 become A\x0AB.
    // The run after the last control byte is added at the return.
    std::size_t desde = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!ByteDeControl(b)) continue;
        r += Cp1252AUtf8(bytes.substr(desde, i - desde));
        r += "\\x";
        r += Cifras[b >> 4];
        r += Cifras[b & 0xF];
        desde = i + 1;
    }
    return r + Cp1252AUtf8(bytes.substr(desde));
}

bool ColaRed::Agrega(EntradaColaRed entrada) {
    if (!OrigenValido(entrada.origen)) return false;
    std::int32_t& n = porOrigen_[static_cast<std::size_t>(entrada.origen)];
    // A refused entry changes neither the connection's count nor the arrival number.
    if (n >= MaxEntradasDeUnOrigenRed) return false;
    ++n;
    entrada.numero = ++llegadas_;
    entradas_.push_back(std::move(entrada));
    return true;
}

void ColaRed::AgregaConfiguracion(std::string registro) {
    // Only the last entry is looked at. A configuration with other entries behind it must keep its
    // place, because the deals between the two belong to the earlier rules. The replaced one keeps
    // its arrival number.
    if (!entradas_.empty() && entradas_.back().codigo == CodigoConfiguracionRed) {
        entradas_.back().dato = std::move(registro);
        return;
    }
    entradas_.push_back(EntradaColaRed{std::string(CodigoConfiguracionRed), std::move(registro), 0, ++llegadas_});
}

void ColaRed::QuitaPrimera() {
    if (entradas_.empty()) return;
    // Configurations were never added to the count, so taking one away must not lower it;
    // otherwise connection 0 could leave more entries waiting than the cap allows.
    if (entradas_.front().codigo != CodigoConfiguracionRed)
        --porOrigen_[static_cast<std::size_t>(entradas_.front().origen)];
    entradas_.pop_front();
}

// The arrival counter is left running, so an entry that comes after the queue is emptied cannot
// share a number with one a wait still remembers.
void ColaRed::Vacia() {
    entradas_.clear();
    porOrigen_.fill(0);
    desbordada_.fill(false);
}

std::int32_t ColaRed::EnEsperaDe(std::int16_t origen) const {
    return OrigenValido(origen) ? porOrigen_[static_cast<std::size_t>(origen)] : 0;
}

bool ColaRed::Desbordada(std::int16_t origen) const {
    return OrigenValido(origen) && desbordada_[static_cast<std::size_t>(origen)];
}

void ColaRed::MarcaDesbordada(std::int16_t origen, bool desbordada) {
    if (OrigenValido(origen)) desbordada_[static_cast<std::size_t>(origen)] = desbordada;
}

void RetieneConfiguracionesColaRed(Contexto& c) {
    auto& cola = c.flujo.ColaMensajesRed;
    while (!cola.empty() && cola.front().codigo == CodigoConfiguracionRed) {
        // The record is copied before its entry is destroyed. With several at the head, each
        // overwrites the one before and the last remains.
        c.flujo.ConfiguracionRetenida = cola.front().dato;
        cola.QuitaPrimera();
    }
}

void AplicaConfiguracionRetenida(Contexto& c) {
    if (c.flujo.ConfiguracionRetenida.empty()) return;
    // The held record is emptied as it is taken, so a second call before another configuration
    // arrives does nothing.
    const std::string registro = std::exchange(c.flujo.ConfiguracionRetenida, std::string());
    c.red->AplicaConfiguracionRed(registro);
    // The score drawn as this deal began was summed under the last hand's rules; the
    // administrator's already under these.
    c.ventana->DibujaMarcadorEnBoton();
}

void RetieneUltimaConfiguracionColaRed(Contexto& c) {
    const auto& cola = c.flujo.ColaMensajesRed;
    // Searches from the end, so the first match is the latest. The test lowers the unsigned index
    // before the body runs, which covers position 0 and stops without wrapping. The queue is only
    // read, so this must come before VaciaColaRed; if it holds no configuration, the one already
    // held stays.
    for (std::size_t i = cola.size(); i-- > 0;) {
        if (cola[i].codigo != CodigoConfiguracionRed) continue;
        c.flujo.ConfiguracionRetenida = cola[i].dato;
        return;
    }
}

EntradaColaRed CabezaColaRed(Contexto& c) {
    RetieneConfiguracionesColaRed(c);
    const auto& cola = c.flujo.ColaMensajesRed;
    // Returns a copy, so the caller can go on using the entry after taking the head away.
    return cola.empty() ? EntradaColaRed{} : cola.front();
}

void QuitaCabezaColaRed(Contexto& c) { c.flujo.ColaMensajesRed.QuitaPrimera(); }

// `h` serves only for the log line; what is removed is whatever stands at the head. It must
// therefore be the entry CabezaColaRed has just returned, with nothing taken in between. A deal is
// quoted by its first three bytes only, since its payload is a whole hand record.
void DescartaCabezaColaRed(Contexto& c, const EntradaColaRed& h, const std::string& motivo) {
    if (h.codigo == "12") {
        Anota(c, "Reparto de la mano " + TextoRecibidoRed(std::string_view(h.dato).substr(0, 3)) +
                     " descartado: " + motivo);
    } else {
        Anota(c, "Mensaje " + TextoRecibidoRed(h.codigo + h.dato) + " descartado: " + motivo);
    }
    QuitaCabezaColaRed(c);
}

void VaciaColaRed(Contexto& c) { c.flujo.ColaMensajesRed.Vacia(); }

// True means the message was dealt with here, including when it was dropped, so the caller must
// not handle it again. "TRV4605X" splits into the code "05" and the payload "X".
bool RecibeMensajeRed(Contexto& c, std::int16_t conexion, const std::string& mensaje) {
    auto& f = c.flujo;
    // The length test also guarantees that both substr calls below start inside the text or at its
    // end.
    if (mensaje.size() < PrefijoRed.size() + 2 || mensaje.compare(0, PrefijoRed.size(), PrefijoRed) != 0) {
        return false;
    }
    const std::string codigo = mensaje.substr(PrefijoRed.size(), 2);
    if (!CodigoDeCola(codigo)) return false;
    std::string dato = mensaje.substr(PrefijoRed.size() + 2);
    const bool administrador = f.RolRed == 1;
    if (codigo == "12") {
        if (administrador || dato.size() != LongitudRegistro || conexion != 0) {
            Anota(c, "Reparto descartado: " + std::string(administrador ? "enviado al Administrador"
                                                          : conexion != 0 ? "origen no admitido"
                                                                          : "largo erróneo"));
            return true;
        }
    } else {
        // The administrator takes only plays of 05 and 06 from sockets 1..3, while a client takes
        // the short codes from connection 0 alone.
        const bool admitido = administrador ? (codigo == "05" || codigo == "06") && conexion >= 1 && conexion <= 3
                                            : conexion == 0;
        const int largo = LargoDatoRed(administrador ? 1 : 2, codigo);
        if (!admitido || dato.size() != static_cast<std::size_t>(largo)) {
            Anota(c, "Mensaje " + TextoRecibidoRed(codigo + dato) + " descartado: " +
                         (admitido ? "largo erróneo" : "origen no admitido"));
            return true;
        }
    }
    auto& cola = f.ColaMensajesRed;
    // The connection has been checked by now, so a refusal can only mean that its cap is reached.
    if (!cola.Agrega(EntradaColaRed{codigo, std::move(dato), conexion})) {
        // Told once for each burst: a flood must not cost a line each.
        if (!cola.Desbordada(conexion)) {
            cola.MarcaDesbordada(conexion, true);
            Anota(c, "Mensajes " + NombreOrigen(conexion) + " descartados: ya hay " +
                         std::to_string(MaxEntradasDeUnOrigenRed) + " en espera");
        }
        return true;
    }
    // An accepted entry closes the burst, so a later one is logged again.
    cola.MarcaDesbordada(conexion, false);
    return true;
}

void EmpiezaEsperaRed(Contexto& c) {
    c.flujo.InicioEspera = static_cast<double>(c.reloj->Milisegundos()) / 1000.0;
    // Elapsed seconds are never negative, so -1 differs from any value the panel could already be
    // showing.
    c.flujo.SegundosMostrados = -1;
}

std::int32_t SegundosDeEsperaRed(const Contexto& c) {
    const double ahora = static_cast<double>(c.reloj->Milisegundos()) / 1000.0;
    const double s = ahora - c.flujo.InicioEspera;
    if (s <= 0.0) return 0;
    // Fractions are dropped, so 2.75 gives 2. The upper bound is tested first because converting a
    // double beyond the int32 range is undefined.
    return s >= 1e9 ? 1000000000 : static_cast<std::int32_t>(s);
}

void DetienePartidaSinRed(Contexto& c) {
    auto& p = c.partida;
    if (c.flujo.JuegoEnRed || !p.PartidaEnJuego) return;
    // On a client the administrator's seat is always one of them.
    bool remoto = c.flujo.RolRed == 2;
    // One seat with state 1 and control 3 is enough, and on a client the value is already true
    // before the loop. Without such a seat the game goes on locally.
    for (std::size_t s = 1; s <= 4; ++s) remoto = remoto || (p.EstadoJugador[s] == 1 && p.ControlJugador[s] == 3);
    if (!remoto) return;
    p.PartidaEnJuego = false;
    TerminaEsperasDePartida(c);
}

bool EsperaRedCortada(Contexto& c) {
    // Ended, replaced by a game played meanwhile, or the program ending: the
    // game on the table now, if any, is none of this wait's business.
    if (PartidaInterrumpida(c)) return true;
    // DetienePartidaSinRed may leave the game running, when no seat is remote, so the state is
    // asked again below instead of assuming that closed network play ends the wait.
    if (!c.flujo.JuegoEnRed) DetienePartidaSinRed(c);
    return PartidaInterrumpida(c);
}

}  // namespace tarvelo
