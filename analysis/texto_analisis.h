// Small text rules every commentary section shares: suit and pip names read
// with a range check, agreement with a pip, tiles in digits, the choice of a
// wording by bands of the hand's random number or by pip groups, and how a
// player is named to the player in turn.
#pragma once

#include "engine/contexto.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// Plural suit name ("seises") and singular pip name ("seis"); empty outside 0..6.
std::string NombreDePalo(int pinta);
std::string NombreDePinta(int pinta);

// The word that agrees with a pip: pip 0 (blanca, blancas) takes the feminine
// form, every other pip the masculine one.
std::string SegunGenero(int pinta, std::string_view femenino, std::string_view masculino);

// A tile as its two pips in plain digits in the order given ("6/4").
std::string TextoPintas(int pinta1, int pinta2);
// Tile number 1..28 with the higher pip first; empty for any other number.
std::string TextoFichaNumero(int ficha);

// Index of the band a value falls in, from 0: `topes` are the upper bounds
// (inclusive) of every band but the last; a value above them all is in the
// last band. IndiceBanda(40, {32, 65}) is 1.
int IndiceBanda(int valor, std::initializer_list<int> topes);
int IndiceBanda(int valor, const std::vector<int>& topes);
// The same for a pip, -1 when it is not a pip 0..6 (no wording can be chosen).
int GrupoPinta(int pinta, std::initializer_list<int> topes);

// One wording and the highest value of its band.
struct Banda {
    int hasta;
    std::string texto;
};
// The wording of the band that holds `valor`, bands in ascending order from 0
// (as IndiceBanda); empty for a value below 0 or above the last band.
std::string PorBandas(int valor, std::initializer_list<Banda> bandas);

// Wording i of a list, empty when i is outside it (no wording could be chosen).
template <typename Texto, std::size_t N>
Texto EligeTexto(const std::array<Texto, N>& lista, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? lista[static_cast<std::size_t>(i)] : Texto{};
}

// Pairs games: whether the points of a hand won by seat `ganador`'s pair go onto the
// other pair's total, as under "La pareja perdedora". The engine's totals decide it.
bool TantosALaOtraPareja(const Contexto& c, int ganador);

// A player as the player in turn hears of him: "tu compañero" for his
// partner, otherwise his name (empty for no seat).
std::string DesignaJugador(const Contexto& c, int jugador);

}  // namespace tarvelo
