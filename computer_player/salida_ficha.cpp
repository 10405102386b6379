// The opening lead of a hand: chosen from the doubles the leader holds and the
// length and ranking of his suits, never scored by the criteria. One reason
// code 900..914 tells the opening advice why.
#include "computer_player/salida_ficha.h"

#include "analysis/analisis.h"
#include "engine/mesa.h"

#include <vector>

namespace tarvelo {

namespace {

using i16 = std::int16_t;

struct Salida {
    Contexto& c;
    i16 jugador;
    i16 palo1 = 9, palo2 = 9;  // the picked tile, 9 while none

    bool Tiene(int a, int b) const {
        return BuscaPoseedorFicha(c, static_cast<i16>(a), static_cast<i16>(b)) == jugador;
    }
    int Largo(int s) const { return s >= 0 && s <= 6 ? c.conocimiento.FichasDePalo[jugador][s] : 0; }
    // Suit of rank k (1..7) of the seat in turn; 9 when the table names no suit there.
    int Rango(int k) const {
        const int s = c.conocimiento.OrdenPalosTurno[k];
        return s >= 0 && s <= 6 ? s : 9;
    }
    void Elige(int a, int b) {
        palo1 = static_cast<i16>(a);
        palo2 = static_cast<i16>(b);
    }
    bool Elegida() const { return palo1 != 9; }
    // First k in 2..7 whose suit pairs with s in a mixed tile the seat holds; 0
    // when none. The rank of s itself is passed over: it would name the double.
    int PrimerCompanero(int s) const {
        for (int k = 2; k <= 7; ++k)
            if (Rango(k) != 9 && Rango(k) != s && Tiene(s, Rango(k))) return k;
        return 0;
    }
    // The best-ranked suit other than s; 9 when none.
    int MejorOtroPalo(int s) const {
        for (int k = 1; k <= 7; ++k)
            if (Rango(k) != 9 && Rango(k) != s) return Rango(k);
        return 9;
    }
};

// Hand slot of a tile still in the seat's hand; 0 when none.
i16 CasillaEnMano(const Contexto& c, i16 jugador, i16 a, i16 b) {
    int n = c.mesa.FichasRecibidas[jugador];
    if (n > MaxCasillasMano) n = MaxCasillasMano;
    for (int s = 1; s <= n; ++s) {
        const CasillaMano& f = c.mesa.Manos[jugador][s];
        if (f.Estado == FichaEnMano && ((f.PintaA == a && f.PintaB == b) || (f.PintaA == b && f.PintaB == a)))
            return static_cast<i16>(s);
    }
    return 0;
}

i16 PrimeraCasillaEnMano(const Contexto& c, i16 jugador) {
    int n = c.mesa.FichasRecibidas[jugador];
    if (n > MaxCasillasMano) n = MaxCasillasMano;
    for (int s = 1; s <= n; ++s)
        if (c.mesa.Manos[jugador][s].Estado == FichaEnMano) return static_cast<i16>(s);
    return 0;
}

// One double: lead it, or a tile of its suit when long, or leave it to the last step.
i16 ConUnDoble(Salida& x) {
    int s = -1;
    for (int p = 0; p <= 6 && s < 0; ++p)
        if (x.Tiene(p, p)) s = p;
    if (s < 0) return 0;
    x.c.conocimiento.PalosSalida[1] = static_cast<i16>(s);
    const int largo = x.Largo(s);
    if (largo >= 2 && largo <= 4) {
        x.Elige(s, s);
        return 902;
    }
    if (largo < 5) return 901;
    int vacios = 0;
    for (int p = 0; p <= 6; ++p) vacios += x.Largo(p) == 0;
    if (vacios > 0) {
        if (x.c.partida.CaracterJugador[x.jugador] == 3) {
            if (const int k = x.PrimerCompanero(s)) x.Elige(s, x.Rango(k));
            return 903;
        }
        x.Elige(s, s);
        return 904;
    }
    // The second suit is the best-ranked one besides the double's (rank 2 may be
    // the double's own suit); its tile only when the seat holds it, else the double.
    const int segundo = x.MejorOtroPalo(s);
    if (segundo != 9 && x.Largo(segundo) >= 3 && x.Tiene(s, segundo)) {
        x.Elige(s, segundo);
        return 906;
    }
    x.Elige(s, s);
    return 905;
}

// Two to six doubles, taken in the order of the seat's suits.
i16 ConVariosDobles(Salida& x) {
    std::vector<int> palos, largos;
    for (int k = 1; k <= 7; ++k) {
        const int s = x.Rango(k);
        if (s != 9 && x.Tiene(s, s)) {
            palos.push_back(s);
            largos.push_back(x.Largo(s));
        }
    }
    auto& salida = x.c.conocimiento.PalosSalida;
    for (std::size_t n = 0; n < palos.size() && n + 1 < salida.size(); ++n)
        salida[n + 1] = static_cast<i16>(palos[n]);
    if (palos.empty()) return 907;
    const int p1 = palos[0];
    const int p2 = palos.size() > 1 ? palos[1] : 9;
    const int largo1 = x.Largo(p1);
    if (largo1 >= 5) {
        const int m = x.PrimerCompanero(p1);
        if (p2 != 9 && x.Largo(p2) >= 2) {
            x.Elige(p2, p2);
            return 908;
        }
        if (m != 0 && x.Largo(x.Rango(m)) >= 2) {
            x.Elige(p1, x.Rango(m));
            return 909;
        }
        x.Elige(p1, p1);
        return 910;
    }
    if (largo1 >= 2) {
        if (largos.size() > 1 && largos[0] == largos[1]) {
            int mayor = p1;
            for (std::size_t n = 0; n < palos.size(); ++n)
                if (largos[n] == largos[0] && palos[n] > mayor) mayor = palos[n];
            x.Elige(mayor, mayor);
            return 911;
        }
        x.Elige(p1, p1);
        return 912;
    }
    return 907;
}

}  // namespace

void EligeFichaSalida(Contexto& c) {
    EstadoMesa& m = c.mesa;
    EstadoPartida& p = c.partida;
    const i16 jugador = m.JugadorTurno;
    i16 motivo = 0;

    if (p.NumMano == 1 && p.PrimeraMano == 1 && p.TurnoSalida != 2) {
        m.PintaJugada1 = m.PintaSalida1;
        m.PintaJugada2 = m.PintaSalida2;
        m.LadoElegido = 1;
        c.eleccion.NumOpciones = 1;
        motivo = 900;
    } else if (jugador >= 1 && jugador <= 4) {
        c.eleccion.OpcionElegida = 0;
        Salida x{c, jugador};
        const int dobles = c.conocimiento.DoblesEnMano[jugador];
        if (dobles == 1)
            motivo = ConUnDoble(x);
        else if (dobles >= 2 && dobles <= 6)
            motivo = ConVariosDobles(x);
        else if (dobles == 7) {
            x.Elige(6, 6);
            motivo = 913;
        }

        if (!x.Elegida()) {
            const int mejor = x.Rango(1);
            if (mejor != 9)
                if (const int k = x.PrimerCompanero(mejor)) x.Elige(mejor, x.Rango(k));
            if (motivo == 0) motivo = 914;
        }

        i16 casilla = x.Elegida() ? CasillaEnMano(c, jugador, x.palo1, x.palo2) : i16{0};
        // Only a damaged position names no tile the seat holds: lead the double of
        // the best suit when held, else the tile in the lowest slot.
        if (casilla == 0 && x.Rango(1) != 9)
            casilla = CasillaEnMano(c, jugador, static_cast<i16>(x.Rango(1)), static_cast<i16>(x.Rango(1)));
        if (casilla == 0) casilla = PrimeraCasillaEnMano(c, jugador);

        if (casilla != 0) {
            c.eleccion.OpcionElegida = casilla;
            m.PintaJugada1 = m.Manos[jugador][casilla].PintaA;
            m.PintaJugada2 = m.Manos[jugador][casilla].PintaB;
        }
        m.LadoElegido = 1;
        c.eleccion.NumOpciones = p.FichasPorJugador;
        if (c.ventana != nullptr) c.ventana->AnimaPensando();
    }
    EscribeAnalisis(c, motivo);
}

}  // namespace tarvelo
