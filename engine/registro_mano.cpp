// Writer, reader and rebuild of the hand record. The reader works on a copy of
// the hand and commits it only when every value that later serves as an index
// or a count is in range, so a damaged record never reaches the game.
#include "engine/registro_mano.h"

#include <algorithm>
#include <array>

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/final_mano.h"
#include "engine/mesa.h"

namespace tarvelo {
namespace {

// Stored fields of a play block: relative column, width and RegJugada index.
// Fields 10..15 are rebuilt after reading; field 4 is a flag; field 30 sits
// before field 16.
struct CampoJugada {
    int r;
    int ancho;
    int indice;
};
constexpr std::array<CampoJugada, 43> CamposJugada{{
    {1, 1, 0},   {2, 1, 1},   {3, 1, 2},   {4, 1, 3},   {5, 2, 4},   {7, 2, 5},
    {9, 1, 6},   {10, 1, 7},  {11, 1, 8},  {12, 1, 9},  {20, 1, 30}, {21, 1, 16},
    {22, 1, 17}, {23, 1, 18}, {24, 1, 19}, {25, 1, 20}, {26, 1, 21}, {27, 1, 22},
    {28, 1, 23}, {29, 1, 24}, {30, 1, 25}, {31, 2, 26}, {33, 1, 27}, {34, 1, 28},
    {35, 2, 29}, {37, 1, 31}, {38, 2, 32}, {40, 1, 33}, {41, 1, 34}, {42, 1, 35},
    {43, 1, 36}, {44, 1, 37}, {45, 1, 38}, {46, 1, 39}, {47, 1, 40}, {48, 1, 41},
    {49, 1, 42}, {50, 1, 43}, {51, 1, 44}, {52, 1, 45}, {53, 1, 46}, {54, 1, 47},
    {55, 2, 48},
}};

constexpr int IndiceFuePensada = 4;

// Header numbers written and read back as they are: column, width, field.
struct CampoCabecera {
    int columna;
    int ancho;
    std::int16_t EstadoMesa::*campo;
};
constexpr CampoCabecera Cabecera[] = {
    {4, 1, &EstadoMesa::JugadorTurno},        {5, 1, &EstadoMesa::JugadorSalida},
    {12, 1, &EstadoMesa::ParejaGanadoraMano}, {13, 1, &EstadoMesa::JugadorGanadorMano},
    {22, 2, &EstadoMesa::FichasMonton},       {ColumnaAzarMano, 2, &EstadoMesa::AzarMano},
    {48, 1, &EstadoMesa::PintaSalida1},       {49, 1, &EstadoMesa::PintaSalida2},
    {50, 1, &EstadoMesa::ResultadoCierre},
};

bool EsAsiento(int v) { return v >= 0 && v <= 4; }
// A pip as a record holds it: 0..6, or 9 for none.
bool EsPintaRegistro(int v) { return (v >= 0 && v <= 6) || v == PintaNinguna; }
bool EsEstadoCasilla(int v) { return v == FichaEnMano || v == FichaJugadaEnMesa || v == CasillaVacia; }
bool EsNumeroFicha(int v) { return v >= 0 && v <= 28; }
bool EsCuentaMonton(int v) { return v >= 0 && v <= MaxFichasMonton; }

// The stored fields of one play, with the play-field rule: no number reads 0.
RegJugada LeeJugada(const RegistroFijo& r, int v) {
    RegJugada j;
    const int base = ColumnaBloqueJugada(v) - 1;
    // One or two columns: the value always fits 16 bits.
    for (const CampoJugada& f : CamposJugada)
        j.Campo(f.indice) = static_cast<std::int16_t>(r.LeeNumeroOCero(base + f.r, f.ancho));
    if (j.FuePensada != 0) j.FuePensada = -1;
    return j;
}

bool JugadaValida(const RegJugada& j) {
    return j.Accion > 0 && EsAsiento(j.Jugador) && EsPintaRegistro(j.CaraCubre) && EsPintaRegistro(j.CaraAbre) &&
           EsAsiento(j.ManoGeneral) && EsAsiento(j.ManoPropia) && EsAsiento(j.ManoRival) &&
           EsAsiento(j.DuenoOtroExtremo) && EsAsiento(j.JugadorUltimaFicha) &&
           EsAsiento(j.JugadorUltimaTapada) && EsAsiento(j.JugadorAntesDeMano) &&
           EsAsiento(j.JugadorAbrioPalo) && EsNumeroFicha(j.UltimaFichaJugador) &&
           EsNumeroFicha(j.UltimaFichaTapada) && EsNumeroFicha(j.FichaFirme) &&
           EsCuentaMonton(j.MontonPrevio);
}

// Each of the 28 tiles in one place: a slot in use of a hand (laid or not) or a
// stock slot still to draw (a drawn tile stays behind in its stock slot, past the
// count). Every such slot holds a whole tile: a slot in use without one would be
// counted as a tile its seat does not hold. Where the plays kept are fewer than the
// hand had (`todas` false), draws left out of them moved tiles from the stock into
// slots not yet counted as in use, so only the tiles counted are checked.
bool FichasEnUnSitio(const EstadoMesa& m, bool todas, ParadaReconstruccion* parada) {
    auto para = [parada](FalloReconstruccion fallo, int jugador, int casilla) {
        if (parada) *parada = {0, fallo, jugador, casilla};
        return false;
    };
    std::array<bool, 29> vista{};
    auto anota = [&vista](std::int16_t a, std::int16_t b) {
        const auto t = static_cast<std::size_t>(NumeroDeFicha(a, b));
        const bool nueva = !vista[t];
        vista[t] = true;
        return nueva;
    };
    for (int p = 1; p <= 4; ++p) {
        const int usadas = std::clamp<int>(m.FichasRecibidas[static_cast<std::size_t>(p)], 0, MaxCasillasMano);
        for (int s = 1; s <= usadas; ++s) {
            const CasillaMano& k = m.Manos[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
            if (!EsPinta(k.PintaA) || !EsPinta(k.PintaB)) return para(FalloReconstruccion::CasillaIlegible, p, s);
            if (!anota(k.PintaA, k.PintaB)) return para(FalloReconstruccion::FichaDuplicada, p, s);
        }
    }
    const int monton = std::clamp<int>(m.FichasMonton, 0, MaxFichasMonton);
    for (int s = 1; s <= monton; ++s) {
        const CasillaMonton& k = m.Monton[static_cast<std::size_t>(s)];
        if (!EsPinta(k.PintaA) || !EsPinta(k.PintaB)) return para(FalloReconstruccion::CasillaIlegible, 0, s);
        if (!anota(k.PintaA, k.PintaB)) return para(FalloReconstruccion::FichaDuplicada, 0, s);
    }
    if (todas && std::count(vista.begin() + 1, vista.end(), true) != 28)
        return para(FalloReconstruccion::FichaPerdida, 0, 0);
    return true;
}

// After at least one tile laid, a seat without tiles has dominoed, or the chain is
// blocked: the hand is over whatever its flags say.
bool ManoAcabada(const Contexto& c) {
    const EstadoMesa& m = c.mesa;
    const int ultima = std::min<int>(m.NumJugada, static_cast<int>(m.Jugadas.size()) - 1);
    bool puesta = false;
    for (int v = 1; v <= ultima && !puesta; ++v) {
        const std::int16_t a = m.Jugadas[static_cast<std::size_t>(v)].Accion;
        puesta = a == JugadaExtremo1 || a == JugadaExtremo2;
    }
    if (!puesta) return false;
    for (int p = 1; p <= 4; ++p)
        if (c.partida.EstadoJugador[p] == 1 && m.FichasRecibidas[p] > 0 && m.FichasEnMano[p] == 0) return true;
    return ManoBloqueada(c);
}

}  // namespace

int JugadasAlmacenadas(std::int16_t numJugada, bool manoEnJuego) {
    return manoEnJuego ? numJugada - 1 : numJugada;
}

std::string RegistroDeMano(const EstadoMesa& m, std::int16_t numMano, bool esperando) {
    RegistroFijo r;
    r.PonNumero(1, 3, numMano);
    for (const CampoCabecera& f : Cabecera) r.PonNumero(f.columna, f.ancho, m.*f.campo);
    // Cut to two columns, play 105 would read back as a valid-looking play 10;
    // 99 reads back as a hand too long to keep, so it is dealt again.
    r.PonNumero(6, 2, std::min<int>(m.NumJugada, 99));
    r.PonIndicador(8, esperando);
    r.PonIndicador(10, m.ManoEnJuego);
    for (int p = 1; p <= 4; ++p) r.PonNumero(14 + 2 * (p - 1), 2, m.FichasRecibidas[p]);

    for (int p = 1; p <= 4; ++p) {
        for (int s = 1; s <= MaxCasillasMano; ++s) {
            const CasillaMano& k = m.Manos[p][s];
            r.PonNumero(ColumnaCasillaMano(p, s, 1), 1, k.PintaA);
            r.PonNumero(ColumnaCasillaMano(p, s, 2), 1, k.PintaB);
            r.PonNumero(ColumnaCasillaMano(p, s, 3), 1, k.Estado);
        }
    }
    for (int s = 1; s <= MaxFichasMonton; ++s) {
        r.PonNumero(ColumnaCasillaMonton(s, 1), 1, m.Monton[s].PintaA);
        r.PonNumero(ColumnaCasillaMonton(s, 2), 1, m.Monton[s].PintaB);
    }

    const int n = std::min({JugadasAlmacenadas(m.NumJugada, m.ManoEnJuego), MaxJugadasRegistro,
                            static_cast<int>(m.Jugadas.size()) - 1});
    for (int v = 1; v <= n; ++v) {
        const RegJugada& j = m.Jugadas[static_cast<std::size_t>(v)];
        const int base = ColumnaBloqueJugada(v) - 1;
        for (const CampoJugada& f : CamposJugada) {
            if (f.indice == IndiceFuePensada)
                r.PonIndicador(base + f.r, j.FuePensada != 0);
            else
                r.PonNumero(base + f.r, f.ancho, j.Campo(f.indice));
        }
    }
    return r.Bytes();
}

void ComponeRegistroMano(Contexto& c) {
    c.partida.RegistroMano = RegistroDeMano(c.mesa, c.partida.NumMano, c.flujo.EsperandoContinuar);
}

bool CargaRegistroMano(Contexto& c) {
    const RegistroFijo r = RegistroFijo::DesdeBytes(c.partida.RegistroMano);
    EstadoMesa m = c.mesa;
    m.FinRevisado = {};
    bool esperando = c.flujo.EsperandoContinuar;

    for (const CampoCabecera& f : Cabecera) r.LeeNumeroSiHay(f.columna, f.ancho, m.*f.campo);
    r.LeeNumeroSiHay(6, 2, m.NumJugada);
    r.LeeIndicadorSiHay(8, esperando);
    r.LeeIndicadorSiHay(10, m.ManoEnJuego);
    for (int p = 1; p <= 4; ++p) r.LeeNumeroSiHay(14 + 2 * (p - 1), 2, m.FichasRecibidas[p]);

    // An ended hand holds at least its opening lead: a hand not in play without a
    // play is a deal that was under way when the file was saved, never a dealt hand.
    if (!m.ManoEnJuego && m.NumJugada == 0) return false;
    if (!EsAsiento(m.JugadorTurno) || !EsAsiento(m.JugadorSalida) || m.ParejaGanadoraMano < 0 ||
        m.ParejaGanadoraMano > 2 || !EsAsiento(m.JugadorGanadorMano) || !EsCuentaMonton(m.FichasMonton) ||
        m.AzarMano < 0 || m.AzarMano > 99 || !EsPintaRegistro(m.PintaSalida1) || !EsPintaRegistro(m.PintaSalida2) ||
        m.ResultadoCierre < 0 || m.ResultadoCierre > 3)
        return false;

    for (int p = 1; p <= 4; ++p) {
        for (int s = 1; s <= MaxCasillasMano; ++s) {
            CasillaMano& k = m.Manos[p][s];
            r.LeeNumeroSiHay(ColumnaCasillaMano(p, s, 1), 1, k.PintaA);
            r.LeeNumeroSiHay(ColumnaCasillaMano(p, s, 2), 1, k.PintaB);
            r.LeeNumeroSiHay(ColumnaCasillaMano(p, s, 3), 1, k.Estado);
            if (!EsPintaRegistro(k.PintaA) || !EsPintaRegistro(k.PintaB) || !EsEstadoCasilla(k.Estado)) return false;
        }
    }
    for (int s = 1; s <= MaxFichasMonton; ++s) {
        r.LeeNumeroSiHay(ColumnaCasillaMonton(s, 1), 1, m.Monton[s].PintaA);
        r.LeeNumeroSiHay(ColumnaCasillaMonton(s, 2), 1, m.Monton[s].PintaB);
        if (!EsPintaRegistro(m.Monton[s].PintaA) || !EsPintaRegistro(m.Monton[s].PintaB)) return false;
    }

    // Every pass and draw takes a play record, so a long hand can outgrow the
    // record. Unfinished, it cannot be rebuilt and counts as missing; ended,
    // its hands and result are whole and it keeps them.
    const int n = JugadasAlmacenadas(m.NumJugada, m.ManoEnJuego);
    if (m.NumJugada < 0 || (m.ManoEnJuego && n > MaxJugadasRegistro)) return false;
    m.ManoRecortada = n > MaxJugadasRegistro;
    const auto recibidas = m.FichasRecibidas;

    const auto tamano = static_cast<std::size_t>(m.NumJugada) + 11;
    m.Jugadas.assign(tamano, RegJugada{});
    m.GeometriaJugadas.assign(tamano, RegGeometriaJugada{});
    for (int v = 1; v <= std::min(n, MaxJugadasRegistro); ++v) {
        RegJugada j = LeeJugada(r, v);
        if (!JugadaValida(j)) return false;
        m.Jugadas[static_cast<std::size_t>(v)] = j;
    }

    // Only the plays the record holds are replayed.
    const std::int16_t numJugada = m.NumJugada;
    if (m.ManoRecortada) m.NumJugada = MaxJugadasRegistro;
    if (!ReconstruyeEstadoMano(m, c.partida)) return false;
    m.NumJugada = numJugada;
    if (m.ManoRecortada) {
        // The plays left out may have drawn tiles: the counts are the header's
        // and the hands' own.
        for (int p = 1; p <= 4; ++p) {
            const int k = recibidas[p];
            if (k < 0 || k > MaxCasillasMano || (k > 0 && c.partida.EstadoJugador[p] != 1)) return false;
            m.FichasRecibidas[p] = static_cast<std::int16_t>(k);
            m.FichasEnMano[p] = 0;
            for (int s = 1; s <= k; ++s) m.FichasEnMano[p] += m.Manos[p][s].Estado == FichaEnMano;
        }
        if (!FichasEnUnSitio(m, true, nullptr)) return false;
    }
    m.UltimaJugadaGrabada = static_cast<std::int16_t>(m.NumJugada - 1);

    c.mesa = std::move(m);
    c.flujo.EsperandoContinuar = esperando;
    // A hand reviewed with the recorder after its end is stored as one in play: its
    // plays tell that it is over, so that the turn loop closes it instead of playing on.
    c.mesa.ManoTerminada = !c.mesa.ManoEnJuego || ManoAcabada(c);
    return true;
}

bool ReconstruyeEstadoMano(EstadoMesa& mesa, const EstadoPartida& partida, ParadaReconstruccion* parada) {
    EstadoMesa m = mesa;
    m.FichasRecibidas.fill(0);
    m.FichasEnMano.fill(0);
    m.Extremos.fill(0);
    m.FichasRama.fill(0);
    for (int p = 1; p <= 4; ++p) {
        if (partida.EstadoJugador[p] == 1) {
            m.FichasEnMano[p] = partida.FichasPorJugador;
            m.FichasRecibidas[p] = partida.FichasPorJugador;
        }
    }
    auto para = [parada](int j, FalloReconstruccion fallo) {
        if (parada) *parada = {j, fallo};
        return false;
    };

    const int n = JugadasAlmacenadas(m.NumJugada, m.ManoEnJuego);
    if (n >= static_cast<int>(m.Jugadas.size())) return para(0, FalloReconstruccion::JugadaIlegible);
    // The slots each seat has in use once the plays are made: a tile laid is
    // one of those (a hand may be ordered, so its slot is not known).
    std::array<int, 5> usadas{};
    for (int p = 1; p <= 4; ++p) usadas[static_cast<std::size_t>(p)] = m.FichasRecibidas[static_cast<std::size_t>(p)];
    for (int j = 1; j <= n; ++j) {
        const RegJugada& J = m.Jugadas[static_cast<std::size_t>(j)];
        if (J.Accion == JugadaRobo && EsPuesto(J.Jugador)) ++usadas[static_cast<std::size_t>(J.Jugador)];
    }
    for (int& u : usadas) u = std::clamp(u, 0, MaxCasillasMano);
    // The tiles laid so far, by number.
    std::array<bool, 29> colocada{};
    for (int j = 1; j <= n; ++j) {
        RegJugada& J = m.Jugadas[static_cast<std::size_t>(j)];
        if (j > 1) {
            J.ExtremosPrevios[1] = m.Extremos[1];
            J.ExtremosPrevios[2] = m.Extremos[2];
        }
        const int P = J.Jugador;
        if (J.Accion == JugadaPase) continue;
        if (J.Accion == JugadaRobo) {
            if (P < 1 || P > 4) return para(j, FalloReconstruccion::JugadaIlegible);
            ++m.FichasEnMano[P];
            ++m.FichasRecibidas[P];
            if (m.FichasRecibidas[P] > MaxCasillasMano) return para(j, FalloReconstruccion::JugadaIlegible);
            continue;
        }
        if (J.Accion != JugadaExtremo1 && J.Accion != JugadaExtremo2) {
            if (J.Accion > 2) continue;
            return para(j, FalloReconstruccion::JugadaIlegible);
        }
        // A tile laid on end e: one of its player's tiles, laid once.
        if (P < 1 || P > 4) return para(j, FalloReconstruccion::JugadaIlegible);
        const std::int16_t ficha = NumeroDeFicha(J.CaraCubre, J.CaraAbre);
        const auto& mano = m.Manos[static_cast<std::size_t>(P)];
        const auto fin = mano.begin() + 1 + usadas[static_cast<std::size_t>(P)];
        const bool suya = ficha != 0 && std::any_of(mano.begin() + 1, fin, [ficha](const CasillaMano& k) {
                              return NumeroDeFicha(k.PintaA, k.PintaB) == ficha;
                          });
        if (!suya) return para(j, FalloReconstruccion::FichaAjena);
        if (colocada[static_cast<std::size_t>(ficha)]) return para(j, FalloReconstruccion::FichaRepetida);
        colocada[static_cast<std::size_t>(ficha)] = true;
        const int e = J.Accion;
        J.Doble = J.CaraCubre == J.CaraAbre ? -1 : 0;
        J.Mixta = J.CaraCubre != J.CaraAbre ? -1 : 0;
        if (j == 1) {
            J.ExtremosPrevios[static_cast<std::size_t>(e)] = J.CaraAbre;
            J.ExtremosPrevios[static_cast<std::size_t>(3 - e)] = J.CaraCubre;
        }
        J.OtroExtremo = J.ExtremosPrevios[static_cast<std::size_t>(3 - e)];
        if (--m.FichasEnMano[P] < 0) return para(j, FalloReconstruccion::SinFichas);
        ++m.FichasRama[static_cast<std::size_t>(e)];
        m.Extremos[static_cast<std::size_t>(e)] = J.CaraAbre;
        if (j == 1) m.Extremos[static_cast<std::size_t>(3 - e)] = J.CaraCubre;
    }

    if (!FichasEnUnSitio(m, !m.ManoRecortada, parada)) return false;
    // The plays are what happened: each slot in use says what they made of its
    // tile. Where the record holds fewer plays than the hand had, a tile not laid
    // in them may have been laid later, and keeps its state.
    for (int p = 1; p <= 4; ++p) {
        for (int s = 1; s <= m.FichasRecibidas[static_cast<std::size_t>(p)]; ++s) {
            CasillaMano& k = m.Manos[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
            if (colocada[static_cast<std::size_t>(NumeroDeFicha(k.PintaA, k.PintaB))])
                k.Estado = FichaJugadaEnMesa;
            else if (!m.ManoRecortada)
                k.Estado = FichaEnMano;
        }
    }
    mesa = std::move(m);
    return true;
}

bool ReconstruyeEstadoMano(Contexto& c) { return ReconstruyeEstadoMano(c.mesa, c.partida); }

}  // namespace tarvelo
