// Shared text rules of the commentary sections.
#include "analysis/texto_analisis.h"

#include "analysis/analisis.h"
#include "engine/estado_ajustes.h"
#include "engine/estado_mesa.h"
#include "engine/mesa.h"
#include "engine/totales.h"

namespace tarvelo {

namespace {

// The band of a value: the first whose upper bound holds it, from 0; past
// every bound, the number of bounds.
template <typename Bandas, typename Tope>
int BandaDe(int valor, const Bandas& bandas, Tope tope) {
    int i = 0;
    // Bounds must come in ascending order, since the scan stops at the first that fits. With
    // bounds 32 and 65, a value of 66 passes both and yields 2.
    for (const auto& b : bandas) {
        if (valor <= tope(b)) return i;
        ++i;
    }
    return i;
}

}  // namespace

std::string NombreDePalo(int pinta) {
    // The range test comes before the cast, which would turn a negative pip into a huge index.
    return EsPinta(pinta) ? NombrePalo[static_cast<std::size_t>(pinta)] : std::string{};
}

std::string NombreDePinta(int pinta) {
    return EsPinta(pinta) ? NombrePinta[static_cast<std::size_t>(pinta)] : std::string{};
}

std::string SegunGenero(int pinta, std::string_view femenino, std::string_view masculino) {
    // There is no range check here: a number that is not a pip, such as -1, gets the masculine
    // form.
    return std::string(pinta == 0 ? femenino : masculino);
}

std::string TextoPintas(int pinta1, int pinta2) { return std::to_string(pinta1) + "/" + std::to_string(pinta2); }

std::string TextoFichaNumero(int ficha) {
    if (!EsFicha(ficha)) return {};
    const auto t = static_cast<std::int16_t>(ficha);
    return TextoPintas(ValorMayorFicha(t), ValorMenorFicha(t));
}

int IndiceBanda(int valor, std::initializer_list<int> topes) {
    return BandaDe(valor, topes, [](int tope) { return tope; });
}

int IndiceBanda(int valor, const std::vector<int>& topes) {
    return BandaDe(valor, topes, [](int tope) { return tope; });
}

std::string PorBandas(int valor, std::initializer_list<Banda> bandas) {
    // Without this test a negative value would fall in the first band, being below its bound.
    if (valor < 0) return {};
    const auto i = static_cast<std::size_t>(BandaDe(valor, bandas, [](const Banda& b) { return b.hasta; }));
    // Past the last band the index equals the list's size, which must not be read.
    return i < bandas.size() ? std::data(bandas)[i].texto : std::string{};
}

int GrupoPinta(int pinta, std::initializer_list<int> topes) { return EsPinta(pinta) ? IndiceBanda(pinta, topes) : -1; }

std::string DesignaJugador(const Contexto& c, int jugador) {
    const int turno = c.mesa.JugadorTurno;
    // Both seats are checked first because the turn indexes the partner table; with no valid turn
    // the player's name is used.
    if (EsPuesto(turno) && EsPuesto(jugador) && jugador == Companero[static_cast<std::size_t>(turno)])
        return "tu compañero";
    return NombreDePuesto(c, jugador);
}

bool TantosALaOtraPareja(const Contexto& c, int ganador) {
    if (c.partida.ModoJuego != 1 || !EsPuesto(ganador)) return false;
    RegResultadoMano r;
    r.ParejaVencedora = ParejaJugador[static_cast<std::size_t>(ganador)];
    // The points cross over when the pair receiving them is not the winner: if pair 2 wins and
    // pair 1 scores, true differs from false.
    return TantosParaPareja1(c.partida, r) != (r.ParejaVencedora == 1);
}

}  // namespace tarvelo
