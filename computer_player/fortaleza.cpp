// Suit strengths read from the way each seat has played, the rankings of the
// live suits per seat and per pair, the order of the suits of the seat in
// turn by the share of their remaining tiles his pair holds, and the roles of
// the seats around him (next player, other opponent, the "mano" players, the
// order of the rivals in individual games).
//
// The rankings sort numerically on the same fields, in the same order, as
// fixed-width text keys sorted ascending and read from the end would: a
// one-digit tile count or a four-digit strength cannot then overflow its key.
#include "computer_player/inferencia_pasos.h"
#include "engine/formato.h"
#include "engine/mesa.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace tarvelo::inferencia {

namespace {

struct Clave {
    int valor;
    int palo;
    bool operator<(const Clave& o) const { return std::tie(valor, palo) < std::tie(o.valor, o.palo); }
};

void SumaFuerza(Contexto& c, int jugador, int palo, int valor) {
    if (!EsPuesto(jugador) || !EsPinta(palo)) return;
    Suma(c.conocimiento.FuerzaPalo[jugador][palo], valor);
}

int FichasEn(const Contexto& c, int jugador) {
    return jugador >= 0 && jugador <= 4 ? c.mesa.FichasEnMano[jugador] : 0;
}

bool Ahorcado(const Contexto& c, int jugador) {
    return EsPuesto(jugador) && c.conocimiento.TieneDobleAhorcada[jugador];
}

// The hanged-double exchange: the role passes to the partner when only this
// seat of the pair is stuck with a hanged double.
i16 CambiaSiAhorcado(const Contexto& c, i16 jugador) {
    if (!EsPuesto(jugador)) return jugador;
    const i16 companero = Companero[jugador];
    if (Ahorcado(c, jugador) && !Ahorcado(c, companero)) return companero;
    return jugador;
}

}  // namespace

bool PaloVivo(const Contexto& c, int palo) {
    if (!EsPinta(palo)) return false;
    const int jugados = c.conocimiento.PalosJugados[palo];
    // A count past 7 comes only from a damaged history: taken as finished.
    if (jugados >= 7) return false;
    if (jugados == 6) return c.conocimiento.FichaJugada[NumeroDeFicha(static_cast<i16>(palo))];
    return true;
}

void RestaFuerzaPaseRobo(Contexto& c, int j) {
    const RegJugada* r = Registro(c, j);
    if (r == nullptr) return;
    const int e1 = r->ExtremosPrevios[1];
    const int e2 = r->ExtremosPrevios[2];
    SumaFuerza(c, r->Jugador, e1, -4);
    if (e2 != e1) SumaFuerza(c, r->Jugador, e2, -4);
}

void SumaFuerzaJugada(Contexto& c, const VistaJugada& v) {
    if (v.r == nullptr) return;
    const RegJugada& r = *v.r;
    const int p = v.P;
    const int nivel = Nivel(c);
    const RegJugada* salida = Registro(c, 1);
    const auto& dueno = c.conocimiento.DuenoExtremo;

    if (v.j == 1) {
        const int k = (c.partida.NumMano == 1 && c.partida.PrimeraMano == 1) ? 1 : 5;
        SumaFuerza(c, p, r.CaraCubre, k);
        SumaFuerza(c, p, r.CaraAbre, k);
        return;
    }
    if (v.j == 2 && v.pensada) {
        const bool dobleSalida = salida != nullptr && salida->Doble != 0;
        SumaFuerza(c, p, r.CaraCubre, dobleSalida ? -1 : -2);
        SumaFuerza(c, p, r.CaraAbre, dobleSalida ? 2 : 3);
        return;
    }
    const auto dejaPalo = [&] {
        if (!PaloMostradoDespues(c, v.j, v.g)) SumaFuerza(c, p, v.g, -2);
        SumaFuerza(c, p, v.abre, 3);
    };
    if (v.j == 3 && r.CortaSalidaCompanero != 0 && EnParejas(c) && nivel > 80) {
        dejaPalo();
        return;
    }
    const int salidor = salida != nullptr ? salida->Jugador : 0;
    if (v.j == 4 && v.pensada && dueno[v.lado] != salidor && nivel > 85 && dueno[3 - v.lado] == salidor &&
        v.abre != v.g && EnParejas(c)) {
        dejaPalo();
        return;
    }
    if (v.pensada) {
        if (v.doble) {
            SumaFuerza(c, p, r.CaraCubre, 1);
        } else {
            if (v.j >= 5) SumaFuerza(c, p, r.CaraCubre, -2);
            SumaFuerza(c, p, v.abre, 3);
        }
        return;
    }
    SumaFuerza(c, p, v.E1, -4);
    if (v.E2 != v.E1) SumaFuerza(c, p, v.E2, -4);
}

void OrdenaPalosPorFuerza(Contexto& c) {
    auto& k = c.conocimiento;
    k.PalosPorFuerza = {};
    k.PalosPorFuerzaPareja = {};
    for (int m = 1; m <= 4; ++m) {
        const int pareja = ParejaRelativa(c, m);
        const int companero = Companero[m];
        std::vector<Clave> propia, dePareja;
        for (int s = 0; s <= 6; ++s) {
            if (!PaloVivo(c, s)) continue;
            propia.push_back({Fuerza(c, m, s), s});
            if (m <= 2) dePareja.push_back({Fuerza(c, m, s) + Fuerza(c, companero, s), s});
        }
        std::sort(propia.begin(), propia.end());
        std::sort(dePareja.begin(), dePareja.end());
        const int n = static_cast<int>(propia.size());
        for (int i = 1; i <= n; ++i) {
            k.PalosPorFuerza[m][i] = static_cast<i16>(propia[n - i].palo);
            if (m <= 2) k.PalosPorFuerzaPareja[pareja][i] = static_cast<i16>(dePareja[n - i].palo);
        }
    }
}

void FijaSiguienteYContrario(Contexto& c) {
    auto& k = c.conocimiento;
    i16 siguiente = c.mesa.JugadorTurno;
    AvanzaJugador(c, siguiente);
    k.JugadorSiguiente = siguiente;
    k.OtroContrario = EsPuesto(siguiente) ? Companero[siguiente] : i16{0};
}

void OrdenaPalosTurno(Contexto& c) {
    auto& k = c.conocimiento;
    const int jt = c.mesa.JugadorTurno;
    if (!EsPuesto(jt)) return;
    const int companero = Companero[jt];
    const auto posibles = [&](int jugador, int palo) {
        return EsPuesto(jugador) ? k.FichasPosiblesDePalo[jugador][palo] : 0;
    };
    std::vector<Clave> claves;
    for (int s = 0; s <= 6; ++s) {
        if (!PaloVivo(c, s)) continue;
        int propias = k.FichasSegurasDePalo[jt][s];
        if (EnParejas(c)) propias += k.FichasSegurasDePalo[companero][s];
        const int total = posibles(companero, s) + posibles(k.OtroContrario, s) + posibles(k.JugadorSiguiente, s);
        const float parte = total != 0 ? static_cast<float>(posibles(companero, s)) / static_cast<float>(total) : 0.0f;
        const float valor =
            (static_cast<float>(propias) + parte) * 100.0f / static_cast<float>(7 - k.PalosJugados[s]);
        claves.push_back({RedondeaEntero(valor), s});
    }
    std::sort(claves.begin(), claves.end());
    const int n = static_cast<int>(claves.size());
    for (int i = 1; i <= n; ++i) {
        const Clave& x = claves[n - i];
        k.OrdenPalosTurno[i] = static_cast<i16>(x.palo);
        k.ClavePaloTurno[x.palo] = static_cast<i16>(x.valor);
    }
}

void FijaManos(Contexto& c) {
    auto& k = c.conocimiento;
    const i16 jt = c.mesa.JugadorTurno;
    if (!EsPuesto(jt)) return;
    if (EnParejas(c)) {
        const i16 companero = Companero[jt];
        k.ManoPareja = FichasEn(c, companero) >= FichasEn(c, jt) ? jt : companero;
        k.ManoPareja = CambiaSiAhorcado(c, k.ManoPareja);
        const i16 siguiente = k.JugadorSiguiente;
        const i16 otro = k.OtroContrario;
        k.ManoContraria = (FichasEn(c, otro) >= FichasEn(c, siguiente) && Nivel(c) > 20) ? siguiente : otro;
        k.ManoContraria = CambiaSiAhorcado(c, k.ManoContraria);
    } else {
        k.OrdenRivales = {};
        // Tiles in hand, then place in play order after the seat in turn, then seat.
        std::vector<std::tuple<int, int, int>> rivales;
        int n = c.partida.NumJugadores - 1;
        if (n > 3) n = 3;
        i16 q = jt;
        for (int z = 1; z <= n; ++z) {
            AvanzaJugador(c, q);
            rivales.emplace_back(FichasEn(c, q), z, q);
        }
        std::sort(rivales.begin(), rivales.end());
        for (int z = 1; z <= static_cast<int>(rivales.size()); ++z)
            k.OrdenRivales[z] = static_cast<i16>(std::get<2>(rivales[z - 1]));
        k.ManoPareja = jt;
    }

    k.ManoActual = jt;
    i16 q = jt;
    // Four steps visit every seat even when the seat in turn is not seated.
    for (int paso = 0; paso < 4; ++paso) {
        AvanzaJugador(c, q);
        if (q == jt) break;
        if (FichasEn(c, q) < FichasEn(c, k.ManoActual)) k.ManoActual = q;
    }
}

}  // namespace tarvelo::inferencia
