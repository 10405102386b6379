// What a single play reveals about the hidden hand of the seat that made it.
// The certain conclusions (a play without choice) hold at every level; the
// judgements of an experienced player are gated by the level of the seat in
// turn and most by the pairs mode, and several are drawn only when the later
// plays or the real hand do not contradict them. The judgements the history
// commentary explains are queued as notes under the play they belong to.
#include "computer_player/inferencia_pasos.h"
#include "engine/mesa.h"

namespace tarvelo::inferencia {

namespace {

// Slot 0 is left unused, so the usable notes start at 1 and the vector is sized one larger.
constexpr int SlotsIniciales = 10;
constexpr int SlotsCrecimiento = 5;

i16 Jugados(const Contexto& c, int palo) { return EsPinta(palo) ? c.conocimiento.PalosJugados[palo] : i16{0}; }

bool Jugada(const Contexto& c, int ficha) { return EsFicha(ficha) && c.conocimiento.FichaJugada[ficha]; }

// An invalid seat or suit answers false, meaning nothing is known to be lacking.
bool Falla(const Contexto& c, int jugador, int palo) {
    if (jugador < 0 || jugador > 4 || !EsPinta(palo)) return false;
    return c.conocimiento.PaloFalla[jugador][palo];
}

// Seat 0 stands for a hand with no first play yet.
int Salidor(const Contexto& c) {
    const RegJugada* salida = Registro(c, 1);
    return salida != nullptr ? salida->Jugador : 0;
}

}  // namespace

void VaciaNotas(Contexto& c) { c.conocimiento.NotasDeduccion.assign(SlotsIniciales + 1, NotaDeduccion{}); }

// Takes the first slot whose JugadaNota is 0, so j must not be 0 or the note would read as free
// and be overwritten.
void AnotaDeduccion(Contexto& c, int j, int codigo, int dato1, int dato2) {
    auto& notas = c.conocimiento.NotasDeduccion;
    // An empty vector would make size() - 1 wrap around.
    if (notas.empty()) notas.resize(SlotsIniciales + 1);
    const std::size_t ultimo = notas.size() - 1;
    std::size_t slot = ultimo + 1;
    for (std::size_t i = 1; i <= ultimo; ++i)
        if (notas[i].JugadaNota == 0) {
            slot = i;
            break;
        }
    // Growing as soon as the last slot is used keeps a free one at the end: filling slot 10 of 11
    // entries enlarges the vector to 16.
    if (slot >= ultimo) notas.resize(notas.size() + SlotsCrecimiento);
    notas[slot] = {static_cast<i16>(j), static_cast<i16>(codigo), static_cast<i16>(dato1), static_cast<i16>(dato2)};
}

void DeduceJugadas3y4(Contexto& c, const VistaJugada& v) {
    if (v.r == nullptr || !EnParejas(c)) return;
    const int nivel = Nivel(c);
    if (v.j == 3 && v.r->CortaSalidaCompanero != 0 && nivel > 80) {
        // The partner of the leader cut the lead: he does not hold what play 2 opened.
        const RegJugada* segunda = Registro(c, 2);
        // 9 is not a pip, so a missing second play names no real suit.
        const int s = segunda != nullptr ? segunda->CaraAbre : 9;
        // The final argument 1 marks a judgement, while a conclusion from a forced play passes 0.
        // A suit the seat shows later cancels the judgement.
        if (!PaloMostradoDespues(c, v.j, s)) MarcaPaloFalla(c, v.P, s, 1);
    }
    const auto& dueno = c.conocimiento.DuenoExtremo;
    const int salidor = Salidor(c);
    // Sides are 1 and 2, so 3 - lado is the opposite end. The fourth seat had a choice, left the
    // leader's end alone and did not equal the ends.
    if (v.j == 4 && v.pensada && dueno[v.lado] != salidor && dueno[3 - v.lado] == salidor && v.abre != v.g &&
        nivel > 85) {
        if (!PaloMostradoDespues(c, v.j, v.g)) MarcaPaloFalla(c, v.P, v.g, 1);
    }
}

// Both ends show one suit and the seat chose a mixed tile although its double was still possible,
// so the double is lowered to grade 1.
void DeduceDobleNoJugado(Contexto& c, const VistaJugada& v) {
    if (v.r == nullptr || Nivel(c) <= 95 || v.j < 3 || !EnParejas(c)) return;
    if (v.E1 != v.E2 || !EsPinta(v.E1) || !v.pensada || !v.mixta) return;
    if (v.M < 0 || v.M > 4 || !EsPinta(v.abre)) return;
    const auto& porPareja = c.conocimiento.PalosPorFuerzaPareja;
    const int s = v.E1;
    const int doble = NumeroDeFicha(static_cast<i16>(s));
    // These exceptions explain the choice without the double: opening his own pair's strongest
    // suit or covering that of the other pair. A double that is not merely possible, or a v.M
    // lacking the opened suit, also ends the deduction.
    if (v.abre == porPareja[v.pareja][1] || Grado(c, v.P, doble) != 2 ||
        v.r->CaraCubre == porPareja[3 - v.pareja][1] || Falla(c, v.M, v.abre))
        return;
    // With two tiles of the suit laid or fewer the conclusion is drawn only when true.
    if ((Jugados(c, s) > 2 || BuscaPoseedorFicha(c, static_cast<i16>(s)) != v.P) &&
        !FichaJugadaDespues(c, v.j, doble)) {
        PonGrado(c, v.P, doble, 1);
        AnotaDeduccion(c, v.j, 152, 0, 0);
    }
}

// Finds positions where exactly two playable tiles remained. Having a choice then proves the seat
// held both, so the one he did not play is assigned to him. It has to run before DeduceMano, which
// leaves when claves is set.
void DeduceFichasClave(Contexto& c, VistaJugada& v) {
    if (v.r == nullptr || Nivel(c) <= 80 || !v.pensada || !EsPinta(v.E1) || !EsPinta(v.E2)) return;
    // Seven tiles per suit less five laid leaves two for the equal ends. With different ends, six
    // laid in each leaves one apiece, and the linking tile must be out so that they are not the
    // same tile.
    const bool igualados = v.E1 == v.E2 && Jugados(c, v.E1) == 5;
    const bool agotados =
        Jugados(c, v.E1) == 6 && Jugados(c, v.E2) == 6 && Jugada(c, NumeroDeFicha(static_cast<i16>(v.E1), static_cast<i16>(v.E2)));
    if (!igualados && !agotados) return;
    v.claves = true;
    if (!EsPinta(v.g)) return;
    for (int z = 0; z <= 6; ++z) {
        const int t = NumeroDeFicha(static_cast<i16>(v.g), static_cast<i16>(z));
        // The tile just played does not count as laid here and has to be skipped by hand; the
        // first one left is the tile assigned.
        if (Jugada(c, t) || t == v.ficha) continue;
        AsignaFicha(c, v.P, t);
        AnotaDeduccion(c, v.j, 154, v.g, z);
        break;
    }
}

void DeduceSinEleccion(Contexto& c, const VistaJugada& v) {
    // No level or mode is tested, because a forced play is a fact and not a judgement.
    if (v.r == nullptr || v.pensada) return;
    // One possible play only: the seat holds no other tile of either end suit.
    MarcaPaloFalla(c, v.P, v.E1, 0);
    MarcaPaloFalla(c, v.P, v.E2, 0);
}

// Reads a mixed play against the two strongest suits of v.M, first as a chosen play that suggests
// a missing suit or tile, then for the double he did not lay. The seat in turn is excluded.
void DeduceMano(Contexto& c, const VistaJugada& v) {
    const int jt = c.mesa.JugadorTurno;
    if (v.r == nullptr || v.j < 2 || v.P == jt || !v.mixta || v.claves || !EnParejas(c) || Nivel(c) <= 90) return;
    const int m = v.M;
    const int p = v.P;
    if (!EsPuesto(m) || !EsPuesto(p)) return;
    if (!EsPinta(v.h) || !EsPinta(v.g) || !EsPinta(v.abre)) return;
    const auto& k = c.conocimiento;
    const int companero = Companero[p];
    // Index 0 is filler so that L[3 - z] gives the other of the two suits.
    const int L[3] = {0, k.PalosPorFuerza[m][1], k.PalosPorFuerza[m][2]};
    const bool parejaDeMano = m == p || m == companero;
    const int h = v.h, g = v.g, abre = v.abre;

    if (v.pensada) {
        int codigo = 0;
        for (int z = 1; z <= 2 && codigo == 0; ++z) {
            const int lz = L[z];
            const int lo = L[3 - z];
            if (Fuerza(c, m, lz) <= 3) continue;
            if (parejaDeMano) {
                // Code 156: a seat of the mano's pair gave up his strong suit without opening the
                // other one, which suggests he had nothing for v.g.
                if (h == lz && abre != lo && Fuerza(c, m, g) <= 0 && !Falla(c, companero, h) &&
                    !(m == companero && Jugados(c, h) > 4))
                    codigo = 156;
            } else {
                int c1 = 0, t1 = 0;
                // Counts the tiles the mano may still hold; t1 is meaningful only when the count
                // is 1.
                for (int t = 1; t <= 28; ++t) {
                    const int gr = Grado(c, m, t);
                    if (gr >= 1 && gr <= 3) {
                        ++c1;
                        t1 = t;
                    }
                }
                const int deG = k.FichasDePalo[p][g];
                const bool ultimaConocidaDeH = c1 == 1 && Grado(c, m, t1) == 3 && LlevaPinta(t1, h);
                // With five laid and the double still out, just one mixed tile remains, too few to
                // read anything into the choice.
                const bool casiAgotado =
                    Jugados(c, g) == 6 || (Jugados(c, g) == 5 && !Jugada(c, NumeroDeFicha(static_cast<i16>(g))));
                // Code 158: an opponent left the mano's strong suit standing, which suggests he
                // lacks it. Holding only its double would also explain the play, so that case is
                // excluded.
                if (g == lz && h != lo && !ultimaConocidaDeH && !casiAgotado && abre != g && h != g &&
                    Fuerza(c, p, h) + Fuerza(c, companero, h) > 0 && k.PalosAbiertos[p][abre] < 2 &&
                    !Falla(c, p, g) && !(BuscaPoseedorFicha(c, static_cast<i16>(g)) == p && deG == 1))
                    codigo = 158;
            }
        }
        if (codigo != 0 && !PaloMostradoDespues(c, v.j, g)) {
            MarcaPaloFalla(c, p, g, 1);
            AnotaDeduccion(c, v.j, codigo, 0, 0);
        }

        if (parejaDeMano) {
            const RegJugada* salida = Registro(c, 1);
            const bool esSalidor = m == c.mesa.JugadorSalida;
            // After a mixed lead by the mano both of his strong suits are considered, otherwise
            // just the first.
            const int w = (esSalidor && salida != nullptr && salida->Mixta != 0) ? 2 : 1;
            const bool abrio = abre == L[1] || (abre == L[2] && w == 2);
            const bool establecido = (EsPinta(L[1]) && k.PalosAbiertos[m][L[1]] > 1) || esSalidor;
            if (!abrio && establecido) {
                for (int z = 1; z <= w; ++z) {
                    const int palo = L[z];
                    for (int u = 1; u <= 2; ++u) {
                        const int e = v.r->ExtremosPrevios[u];
                        const int t = NumeroDeFicha(static_cast<i16>(e), static_cast<i16>(palo));
                        if (!EsFicha(t)) continue;
                        // The tile joining a previous end to the mano's suit would have opened it,
                        // so not playing it lowers it from possible to 1. When both ends are equal
                        // the second pass finds grade 1 and adds no second note.
                        if (Fuerza(c, m, e) <= 0 && Grado(c, p, t) == 2 && t != v.ficha &&
                            BuscaPoseedorFicha(c, static_cast<i16>(e), static_cast<i16>(palo)) != p &&
                            !FichaJugadaDespues(c, v.j, t)) {
                            PonGrado(c, p, t, 1);
                            AnotaDeduccion(c, v.j, 160, e, palo);
                        }
                    }
                }
            }
        }
    }

    // The mano did not double to a suit whose last mixed tile he cannot hold.
    for (int lado = 1; lado <= 2; ++lado) {
        const int s = v.r->ExtremosPrevios[lado];
        if (!EsPinta(s)) continue;
        const int doble = NumeroDeFicha(static_cast<i16>(s));
        // Five laid without the double leaves the double and one mixed tile. If 4-4 and 4-1
        // remain, o becomes 1.
        if (Jugados(c, s) != 5 || Jugada(c, doble)) continue;
        int o = -1;
        for (int q = 0; q <= 6; ++q)
            if (q != s && !Jugada(c, NumeroDeFicha(static_cast<i16>(s), static_cast<i16>(q)))) o = q;
        if (o < 0) continue;
        const int gd = Grado(c, p, doble);
        const int gm = Grado(c, p, NumeroDeFicha(static_cast<i16>(s), static_cast<i16>(o)));
        // Applies only to the mano's own play: doubtful or ruled out as holder of the mixed tile,
        // he would be expected to lay the double if he had it. The real hand must agree.
        if ((gd == 2 || gd == 3) && (gm == 0 || gm == 1) && BuscaPoseedorFicha(c, static_cast<i16>(s)) != p && p == m) {
            PonGrado(c, p, doble, 1);
            if (!FichaJugadaDespues(c, v.j, doble)) AnotaDeduccion(c, v.j, 162, s, 0);
        }
    }
}

}  // namespace tarvelo::inferencia
