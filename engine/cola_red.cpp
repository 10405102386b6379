// The received queue of the network game. The waits of the start of a hand and
// of the turn loop look only at its head, through the helpers here, so that an
// entry and the connection it came on are always taken together.
#include "engine/cola_red.h"

#include "engine/contexto.h"
#include "engine/turno.h"

namespace tarvelo {
namespace {

const std::string PrefijoRed = "TRV46";
constexpr std::size_t LargoRegistroMano = 3730;

void Anota(Contexto& c, const std::string& texto) { c.red->AnotaIncidenciaRed(texto); }

// Length of a queued entry (code and payload) by its code; 0 for a code the
// queue never holds.
std::size_t LargoEntrada(const std::string& codigo) {
    if (codigo == "01" || codigo == "02" || codigo == "05") return 3;
    if (codigo == "06") return 7;
    return 0;
}

// Keeps one origin per queued entry. Code that writes the queue without the
// helpers (a test, or a later part of the program) leaves them out of step:
// surplus origins are dropped from the front, missing ones are added at the
// back as -1 (unknown, which the sender checks refuse).
void SincronizaOrigenes(Contexto& c) {
    auto& f = c.flujo;
    std::size_t entradas = 0;
    for (std::size_t i = 0; i < f.ColaMensajesRed.size();) {
        const std::size_t largo = LargoEntrada(f.ColaMensajesRed.substr(i, 2));
        if (largo == 0) break;
        ++entradas;
        i += largo;
    }
    if (f.OrigenColaRed.size() > entradas) {
        f.OrigenColaRed.erase(f.OrigenColaRed.begin(),
                              f.OrigenColaRed.begin() + static_cast<std::ptrdiff_t>(f.OrigenColaRed.size() - entradas));
    }
    f.OrigenColaRed.resize(entradas, -1);
}

}  // namespace

EntradaColaRed CabezaColaRed(Contexto& c) {
    auto& f = c.flujo;
    EntradaColaRed h;
    if (f.ColaMensajesRed.empty()) return h;
    const std::string codigo = f.ColaMensajesRed.substr(0, 2);
    const std::size_t largo = LargoEntrada(codigo);
    if (largo == 0 || f.ColaMensajesRed.size() < largo) {
        Anota(c, "Cola de mensajes dañada, descartada: " + f.ColaMensajesRed);
        VaciaColaRed(c);
        return h;
    }
    SincronizaOrigenes(c);
    h.codigo = codigo;
    h.dato = f.ColaMensajesRed.substr(2, largo - 2);
    h.origen = f.OrigenColaRed.empty() ? std::int16_t{-1} : f.OrigenColaRed.front();
    return h;
}

void QuitaCabezaColaRed(Contexto& c) {
    auto& f = c.flujo;
    SincronizaOrigenes(c);
    const std::size_t largo = LargoEntrada(f.ColaMensajesRed.substr(0, 2));
    f.ColaMensajesRed.erase(0, largo == 0 ? f.ColaMensajesRed.size() : largo);
    if (!f.OrigenColaRed.empty()) f.OrigenColaRed.erase(f.OrigenColaRed.begin());
}

void DescartaCabezaColaRed(Contexto& c, const EntradaColaRed& h, const std::string& motivo) {
    Anota(c, "Mensaje " + h.codigo + h.dato + " descartado: " + motivo);
    QuitaCabezaColaRed(c);
}

void VaciaColaRed(Contexto& c) {
    c.flujo.ColaMensajesRed.clear();
    c.flujo.OrigenColaRed.clear();
}

bool RecibeMensajeRed(Contexto& c, std::int16_t conexion, const std::string& mensaje) {
    auto& f = c.flujo;
    if (mensaje.size() < PrefijoRed.size() + 2 || mensaje.compare(0, PrefijoRed.size(), PrefijoRed) != 0) {
        return false;
    }
    const std::string codigo = mensaje.substr(PrefijoRed.size(), 2);
    const std::string dato = mensaje.substr(PrefijoRed.size() + 2);
    const bool administrador = f.RolRed == 1;
    if (codigo == "12") {
        if (administrador || dato.size() != LargoRegistroMano) {
            Anota(c, "Reparto descartado: " + std::string(administrador ? "enviado al Administrador" : "largo erróneo"));
        } else {
            f.RepartoRecibido = dato;
        }
        return true;
    }
    const std::size_t largo = LargoEntrada(codigo);
    if (largo == 0) return false;
    const bool admitido = administrador ? (codigo == "05" || codigo == "06") : conexion == 0;
    if (!admitido || dato.size() != largo - 2) {
        Anota(c, "Mensaje " + codigo + dato + " descartado: " + (admitido ? "largo erróneo" : "origen no admitido"));
        return true;
    }
    SincronizaOrigenes(c);
    f.ColaMensajesRed += codigo + dato;
    f.OrigenColaRed.push_back(conexion);
    return true;
}

void EmpiezaEsperaRed(Contexto& c) {
    c.flujo.InicioEspera = static_cast<double>(c.reloj->Milisegundos()) / 1000.0;
    c.flujo.SegundosMostrados = -1;
}

std::int32_t SegundosDeEsperaRed(const Contexto& c) {
    const double ahora = static_cast<double>(c.reloj->Milisegundos()) / 1000.0;
    const double s = ahora - c.flujo.InicioEspera;
    if (s <= 0.0) return 0;
    return s >= 1e9 ? 1000000000 : static_cast<std::int32_t>(s);
}

bool EsperaRedCortada(const Contexto& c) { return PartidaInterrumpida(c); }

}  // namespace tarvelo
