// The rebuild of what the seat in turn can know about the hidden tiles: the
// degree of every seat for every tile, the suits each seat lacks, the
// bookkeeping of every laid tile, and the closures by counting. It walks the
// play records of the hand once, in order, running the deductions and the
// strength rules at their fixed points. Deterministic: no randomness, no clock.
#include "computer_player/inferencia.h"

#include "computer_player/inferencia_pasos.h"
#include "engine/mesa.h"

#include <array>
#include <limits>

namespace tarvelo {

namespace inferencia {

bool LlevaPinta(int t, int s) {
    if (!EsFicha(t)) return false;
    const i16 n = static_cast<i16>(t);
    return ValorMayorFicha(n) == s || ValorMenorFicha(n) == s;
}

i16 Grado(const Contexto& c, int jugador, int ficha) {
    if (jugador < 0 || jugador > 4 || ficha < 0 || ficha > 28) return 0;
    return c.conocimiento.Atribucion[jugador][ficha];
}

int Fuerza(const Contexto& c, int jugador, int palo) {
    if (jugador < 0 || jugador > 4 || !EsPinta(palo)) return 0;
    return c.conocimiento.FuerzaPalo[jugador][palo];
}

void PonGrado(Contexto& c, int jugador, int ficha, i16 grado) {
    if (!EsPuesto(jugador) || !EsFicha(ficha)) return;
    c.conocimiento.Atribucion[jugador][ficha] = grado;
}

void AsignaFicha(Contexto& c, int jugador, int ficha) {
    if (!EsPuesto(jugador) || !EsFicha(ficha)) return;
    for (int q = 1; q <= 4; ++q) c.conocimiento.Atribucion[q][ficha] = q == jugador ? 3 : 0;
}

void Suma(i16& celda, int valor) {
    const int r = celda + valor;
    if (r < std::numeric_limits<i16>::min() || r > std::numeric_limits<i16>::max()) return;
    celda = static_cast<i16>(r);
}

const RegJugada* Registro(const Contexto& c, int j) {
    if (j < 1 || j >= static_cast<int>(c.mesa.Jugadas.size())) return nullptr;
    return &c.mesa.Jugadas[static_cast<std::size_t>(j)];
}

int UltimaJugadaRecorrida(const Contexto& c) {
    int n = c.mesa.NumJugada - 1;
    const int existentes = static_cast<int>(c.mesa.Jugadas.size()) - 1;
    if (n > existentes) n = existentes;
    return n < 0 ? 0 : n;
}

i16 Nivel(const Contexto& c) {
    const int jt = c.mesa.JugadorTurno;
    return EsPuesto(jt) ? c.partida.NivelJugador[jt] : i16{0};
}

bool EnParejas(const Contexto& c) { return c.partida.ModoJuego == 1; }

int ParejaRelativa(const Contexto& c, int jugador) {
    const int jt = c.mesa.JugadorTurno;
    if (jugador == jt) return 1;
    if (EsPuesto(jt) && jugador == Companero[jt]) return 1;
    return 2;
}

VistaJugada TomaVista(const Contexto& c, int j) {
    VistaJugada v;
    v.j = j;
    v.r = Registro(c, j);
    if (v.r == nullptr) return v;
    const RegJugada& r = *v.r;
    v.P = r.Jugador;
    v.lado = (r.Accion == 1 || r.Accion == 2) ? r.Accion : 1;
    v.E1 = r.ExtremosPrevios[1];
    v.E2 = r.ExtremosPrevios[2];
    v.h = r.ExtremosPrevios[v.lado];
    v.g = r.ExtremosPrevios[3 - v.lado];
    v.abre = r.CaraAbre;
    v.ficha = NumeroDeFicha(r.CaraCubre, r.CaraAbre);
    v.mixta = r.Mixta != 0;
    v.doble = r.Doble != 0;
    v.pensada = r.FuePensada != 0;
    v.M = r.ManoGeneral;
    v.pareja = ParejaRelativa(c, v.P);
    return v;
}

void MarcaPaloFalla(Contexto& c, int jugador, int palo, i16 grado) {
    if (!EsPuesto(jugador) || !EsPinta(palo)) return;
    auto& at = c.conocimiento.Atribucion;
    for (int t = 1; t <= 28; ++t) {
        if (!LlevaPinta(t, palo)) continue;
        int posibles = 0;
        for (int q = 1; q <= 4; ++q) posibles += at[q][t] == 2;
        // A tile that only this seat may still hold keeps its degree.
        if (at[jugador][t] != 0 && posibles > 1) at[jugador][t] = grado;
    }
}

bool PaloMostradoDespues(const Contexto& c, int j, int palo) {
    const RegJugada* r = Registro(c, j);
    if (r == nullptr) return false;
    const int ultima = UltimaJugadaRecorrida(c);
    for (int e = j + 1; e <= ultima; ++e) {
        const RegJugada& x = c.mesa.Jugadas[static_cast<std::size_t>(e)];
        if (x.Jugador == r->Jugador && (x.CaraCubre == palo || x.CaraAbre == palo)) return true;
    }
    return false;
}

bool FichaJugadaDespues(const Contexto& c, int j, int ficha) {
    const int ultima = UltimaJugadaRecorrida(c);
    for (int e = j + 1; e <= ultima; ++e) {
        const RegJugada& x = c.mesa.Jugadas[static_cast<std::size_t>(e)];
        if (NumeroDeFicha(x.CaraCubre, x.CaraAbre) == ficha) return true;
    }
    return false;
}

}  // namespace inferencia

namespace {

using namespace inferencia;

void CuentaManosReales(Contexto& c) {
    auto& k = c.conocimiento;
    k.FichasDePalo = {};
    k.DoblesEnMano = {};
    for (int q = 1; q <= 4; ++q) {
        int n = c.mesa.FichasRecibidas[q];
        if (n > MaxCasillasMano) n = MaxCasillasMano;
        for (int s = 1; s <= n; ++s) {
            const CasillaMano& f = c.mesa.Manos[q][s];
            if (f.Estado != FichaEnMano || !EsPinta(f.PintaA) || !EsPinta(f.PintaB)) continue;
            Suma(k.FichasDePalo[q][f.PintaA], 1);
            if (f.PintaA != f.PintaB)
                Suma(k.FichasDePalo[q][f.PintaB], 1);
            else
                Suma(k.DoblesEnMano[q], 1);
        }
    }
}

void GradosIniciales(Contexto& c) {
    auto& at = c.conocimiento.Atribucion;
    const int jt = c.mesa.JugadorTurno;
    at = {};
    for (int q = 1; q <= 4; ++q)
        for (int t = 1; t <= 28; ++t)
            at[q][t] = (c.partida.EstadoJugador[q] == 2 || q == jt) ? 0 : 2;
    if (!EsPuesto(jt)) return;
    int n = c.mesa.FichasRecibidas[jt];
    if (n > MaxCasillasMano) n = MaxCasillasMano;
    for (int s = 1; s <= n; ++s) {
        const CasillaMano& f = c.mesa.Manos[jt][s];
        const int t = NumeroDeFicha(f.PintaA, f.PintaB);
        if (!EsFicha(t)) continue;
        for (int q = 1; q <= 4; ++q)
            if (c.partida.EstadoJugador[q] == 1) at[q][t] = q == jt ? 3 : 0;
    }
}

// Run after every laid tile: one walk of each seat's row.
void CalculaPaloFalla(Contexto& c) {
    auto& k = c.conocimiento;
    k.PaloFalla = {};
    for (int q = 1; q <= 4; ++q) {
        std::array<bool, 7> tiene{};
        for (int t = 1; t <= 28; ++t) {
            if (k.Atribucion[q][t] != 2 && k.Atribucion[q][t] != 3) continue;
            const i16 n = static_cast<i16>(t);
            tiene[static_cast<std::size_t>(ValorMayorFicha(n))] = true;
            tiene[static_cast<std::size_t>(ValorMenorFicha(n))] = true;
        }
        for (std::size_t s = 0; s <= 6; ++s) k.PaloFalla[q][s] = !tiene[s];
    }
}

// A pass, or the first draw of a run: both end suits are certainly lacking.
void ProcesaPaseORobo(Contexto& c, int j) {
    const RegJugada* anterior = Registro(c, j - 1);
    if (anterior != nullptr && anterior->Accion == JugadaRobo) return;
    const RegJugada& r = *Registro(c, j);
    const int p = r.Jugador;
    const int e1 = r.ExtremosPrevios[1];
    const int e2 = r.ExtremosPrevios[2];
    MarcaPaloFalla(c, p, e1, 0);
    MarcaPaloFalla(c, p, e2, 0);
    RestaFuerzaPaseRobo(c, j);
    if (!EsPuesto(p)) return;
    if (EsPinta(e1)) c.conocimiento.PaloFallaSeguro[p][e1] = true;
    if (EsPinta(e2)) c.conocimiento.PaloFallaSeguro[p][e2] = true;
}

void Contabiliza(Contexto& c, const VistaJugada& v) {
    auto& k = c.conocimiento;
    const RegJugada& r = *v.r;
    const int p = v.P;
    const int par = v.pareja;
    const int a = v.abre;
    const int cubre = r.CaraCubre;
    const bool jugador = EsPuesto(p);
    auto abre = [&](int palo) {
        if (!EsPinta(palo)) return;
        if (jugador) Suma(k.PalosAbiertos[p][palo], 1);
        Suma(k.PalosAbiertosPareja[par][palo], 1);
    };
    if (v.mixta || v.j == 1) abre(a);
    if (v.mixta && v.j == 1) abre(cubre);
    if (v.mixta && EsPinta(cubre)) {
        if (jugador) Suma(k.PalosCortados[p][cubre], 1);
        Suma(k.PalosCortadosPareja[par][cubre], 1);
    }
    if (EsFicha(v.ficha)) k.FichaJugada[v.ficha] = true;
    if (EsPinta(cubre)) Suma(k.PalosJugados[cubre], 1);
    if (v.mixta && EsPinta(a)) Suma(k.PalosJugados[a], 1);
    if (v.mixta && (r.Accion == 1 || r.Accion == 2)) {
        k.DuenoExtremo[r.Accion] = static_cast<i16>(p);
        k.ExtremoSinPensar[r.Accion] = !v.pensada;
        if (a == v.g && jugador && EsPinta(a)) k.PalosIgualados[p][a] = true;
    }
}

void MarcaDoblesAhorcados(Contexto& c) {
    auto& k = c.conocimiento;
    for (int s = 0; s <= 6; ++s) {
        if (k.PalosJugados[s] != 6) continue;
        const int doble = NumeroDeFicha(static_cast<i16>(s));
        for (int q = 1; q <= 4; ++q)
            if (k.Atribucion[q][doble] == 3) k.TieneDobleAhorcada[q] = true;
    }
}

// Play draws the judgements of how a seat played (degree 1, and the lead-suit
// rule); the rebuild for the texts' certainties draws none of them, so that a
// seat judged not to hold a tile never counts as excluded from it.
enum class Juicios { Si, No };

void ProcesaFichaPuesta(Contexto& c, int j, Juicios juicios) {
    VistaJugada v = TomaVista(c, j);
    if (juicios == Juicios::Si) {
        DeduceJugadas3y4(c, v);
        DeduceDobleNoJugado(c, v);
    }
    v.claves = false;
    if (j != 1) {
        DeduceFichasClave(c, v);
        DeduceSinEleccion(c, v);
    }
    if (juicios == Juicios::Si) DeduceMano(c, v);
    if (EsFicha(v.ficha))
        for (int q = 1; q <= 4; ++q) c.conocimiento.Atribucion[q][v.ficha] = 0;
    Contabiliza(c, v);
    MarcaDoblesAhorcados(c);
    CalculaPaloFalla(c);
    SumaFuerzaJugada(c, v);
    OrdenaPalosPorFuerza(c);
}

}  // namespace

namespace inferencia {

// A seat whose possible tiles are exactly as many as it holds holds them all;
// the leader who has not shown a suit of his lead since is taken to hold its
// one possible tile.
void CierraPorRecuento(Contexto& c, bool reglaDeSalida) {
    auto& at = c.conocimiento.Atribucion;
    const int jt = c.mesa.JugadorTurno;
    const int ultima = UltimaJugadaRecorrida(c);
    const int salidor = c.mesa.JugadorSalida;
    // Each repetition gives the leader one more tile; 29 bounds it whatever the position.
    for (int vuelta = 0; vuelta < 29; ++vuelta) {
        for (int m = 1; m <= 4; ++m) {
            if (m == jt) continue;
            int n = 0;
            for (int t = 1; t <= 28; ++t) n += at[m][t] >= 1 && at[m][t] <= 3;
            if (n != c.mesa.FichasEnMano[m]) continue;
            for (int t = 1; t <= 28; ++t)
                if (at[m][t] >= 1 && at[m][t] <= 3) AsignaFicha(c, m, t);
        }

        bool cambio = false;
        const RegJugada* salida = Registro(c, 1);
        if (reglaDeSalida && ultima >= 1 && salida != nullptr && EsPuesto(salidor)) {
            const int palos[2] = {salida->CaraCubre, salida->CaraAbre};
            const int cuantos = salida->Doble != 0 ? 1 : 2;
            for (int i = 0; i < cuantos; ++i) {
                const int q = palos[i];
                if (!EsPinta(q)) continue;
                int mostrado = 0;
                for (int e = 2; e <= ultima; ++e) {
                    const RegJugada& x = c.mesa.Jugadas[static_cast<std::size_t>(e)];
                    if (x.Jugador == salidor && (x.CaraCubre == q || x.CaraAbre == q)) ++mostrado;
                }
                int c2 = 0, cx = 0, ultimaPosible = 0;
                for (int t = 1; t <= 28; ++t) {
                    if (!LlevaPinta(t, q)) continue;
                    const int gr = at[salidor][t];
                    if (gr == 2) {
                        ++c2;
                        ultimaPosible = t;
                    } else if (gr == 1 || gr == 3) {
                        ++cx;
                    }
                }
                if (mostrado == 0 && c2 == 1 && cx == 0) {
                    AsignaFicha(c, salidor, ultimaPosible);
                    cambio = true;
                }
            }
        }
        if (!cambio) break;
    }
}

// A tile that only one seat may hold is his; a seat whose certain tiles fill
// his hand holds nothing else. That last closure needs every tile not laid to
// be in some hand: with a stock, a seat's certain tiles may outnumber his hand
// (the stock is unknown to the pass), and closing there would clear tiles he
// may well hold.
void AsignaPoseedorUnico(Contexto& c) {
    auto& at = c.conocimiento.Atribucion;
    const bool sinMonton = c.mesa.FichasMonton == 0;
    int reinicios = 0;
    for (int t = 1; t <= 28; ++t) {
        int n2 = 0, ultimo2 = 0, n1 = 0, ultimo1 = 0;
        for (int q = 1; q <= 4; ++q) {
            if (at[q][t] == 2) {
                ++n2;
                ultimo2 = q;
            } else if (at[q][t] == 1) {
                ++n1;
                ultimo1 = q;
            }
        }
        int h = 0;
        if (n2 == 1)
            h = ultimo2;
        else if (n2 == 0 && n1 == 1)
            h = ultimo1;
        if (h == 0) continue;
        AsignaFicha(c, h, t);
        int seguras = 0;
        for (int u = 1; u <= 28; ++u) seguras += at[h][u] == 3;
        if (sinMonton && seguras == c.mesa.FichasEnMano[h] && reinicios < 28 * 4) {
            for (int u = 1; u <= 28; ++u)
                if (at[h][u] != 3) at[h][u] = 0;
            ++reinicios;
            t = 0;  // from tile 1 again
        }
    }
}

}  // namespace inferencia

namespace {

void CuentaPalosSegurosYPosibles(Contexto& c) {
    auto& k = c.conocimiento;
    k.FichasSegurasDePalo = {};
    k.FichasPosiblesDePalo = {};
    for (int t = 1; t <= 28; ++t) {
        const int a = ValorMayorFicha(static_cast<i16>(t));
        const int b = ValorMenorFicha(static_cast<i16>(t));
        for (int q = 1; q <= 4; ++q) {
            auto* tabla = k.Atribucion[q][t] == 3 ? &k.FichasSegurasDePalo
                          : k.Atribucion[q][t] == 2 ? &k.FichasPosiblesDePalo
                                                    : nullptr;
            if (tabla == nullptr) continue;
            Suma((*tabla)[q][a], 1);
            if (b != a) Suma((*tabla)[q][b], 1);
        }
    }
}

}  // namespace

void inferencia::BuscaUltimasFichas(Contexto& c) {
    auto& k = c.conocimiento;
    for (int q = 1; q <= 4; ++q) {
        k.UltimaFichaConocida[q] = 0;
        k.UltimaFichaJugable[q] = false;
        const int t = UltimaFichaSegun(k.Atribucion, q, c.mesa.FichasEnMano[q]);
        if (t == 0) continue;
        k.UltimaFichaConocida[q] = static_cast<i16>(t);
        const int mayor = ValorMayorFicha(static_cast<i16>(t));
        const int menor = ValorMenorFicha(static_cast<i16>(t));
        if (mayor == menor) continue;
        for (int p : {mayor, menor})
            if ((p == c.mesa.Extremos[1] || p == c.mesa.Extremos[2]) && k.PalosJugados[p] >= 5)
                k.UltimaFichaJugable[q] = true;
    }
}

namespace {

// A seat that starts to draw may take any tile of the stock: the lacks drawn
// for him before (a pass, a play without a choice, an earlier draw) no longer
// hold, and every tile nobody is known to hold is his to have again. The
// lacks of this draw are marked after it: no tile he draws before he can play
// carries a suit of the ends.
void DevuelvePosibles(Contexto& c, int j) {
    const RegJugada* anterior = Registro(c, j - 1);
    const RegJugada* r = Registro(c, j);
    if (r == nullptr || r->Accion != JugadaRobo || (anterior != nullptr && anterior->Accion == JugadaRobo)) return;
    const int p = r->Jugador;
    if (!EsPuesto(p) || p == c.mesa.JugadorTurno || c.partida.EstadoJugador[p] != 1) return;
    auto& at = c.conocimiento.Atribucion;
    for (int t = 1; t <= 28; ++t) {
        if (at[p][t] != 0 || c.conocimiento.FichaJugada[t]) continue;
        bool deOtro = false;
        for (int q = 1; q <= 4; ++q) deOtro = deOtro || at[q][t] == 3;
        if (!deOtro) at[p][t] = 2;
    }
}

void Reconstruye(Contexto& c, Juicios juicios) {
    auto& k = c.conocimiento;
    VaciaNotas(c);
    CuentaManosReales(c);

    k.PaloFallaSeguro = {};
    k.PalosIgualados = {};
    k.ExtremoSinPensar = {};
    k.TieneDobleAhorcada = {};
    k.PalosJugados = {};
    k.FichaJugada = {};
    k.PalosCortadosPareja = {};
    k.PalosCortados = {};
    k.PalosAbiertosPareja = {};
    k.PalosAbiertos = {};
    k.FuerzaPalo = {};
    if (const RegJugada* salida = Registro(c, 1)) {
        k.DuenoExtremo[1] = salida->Jugador;
        k.DuenoExtremo[2] = salida->Jugador;
    }

    GradosIniciales(c);

    const int ultima = UltimaJugadaRecorrida(c);
    for (int j = 1; j <= ultima; ++j) {
        k.JugadaActual = static_cast<i16>(j);
        const i16 accion = c.mesa.Jugadas[static_cast<std::size_t>(j)].Accion;
        if (accion == JugadaPase || accion == JugadaRobo) {
            if (juicios == Juicios::No) DevuelvePosibles(c, j);
            ProcesaPaseORobo(c, j);
        } else {
            ProcesaFichaPuesta(c, j, juicios);
        }
    }
    k.JugadaActual = c.mesa.NumJugada;

    FijaSiguienteYContrario(c);
    CierraPorRecuento(c, juicios == Juicios::Si);
    // A tile only one seat may hold may lie in the stock.
    if (juicios == Juicios::Si || c.mesa.FichasMonton == 0) AsignaPoseedorUnico(c);
    CuentaPalosSegurosYPosibles(c);
    OrdenaPalosTurno(c);
    FijaManos(c);
    BuscaUltimasFichas(c);
    CalculaPaloFalla(c);
}

}  // namespace

// The single-holder pass takes a seat judged not to hold a tile as excluded
// from it, and the lead-suit rule reads a lead that may have been forced: both
// give certainties that can be false, and play is stronger with them. The
// rebuild without judgements keeps only what the facts settle; it runs first
// and leaves nothing behind but its two tables.
void AtribuyeFichas(Contexto& c) {
    const EstadoConocimiento previo = c.conocimiento;
    Reconstruye(c, Juicios::No);
    const auto porHechos = c.conocimiento.Atribucion;
    const auto faltaPorHechos = c.conocimiento.PaloFalla;
    c.conocimiento = previo;
    Reconstruye(c, Juicios::Si);
    c.conocimiento.AtribucionPorHechos = porHechos;
    c.conocimiento.PaloFallaPorHechos = faltaPorHechos;
}

}  // namespace tarvelo
