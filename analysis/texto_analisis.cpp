// Shared text rules of the commentary sections.
#include "analysis/texto_analisis.h"

#include "analysis/analisis.h"
#include "engine/estado_ajustes.h"
#include "engine/mesa.h"

namespace tarvelo {

std::string NombreDePalo(int pinta) {
    return EsPinta(pinta) ? NombrePalo[static_cast<std::size_t>(pinta)] : std::string{};
}

std::string NombreDePinta(int pinta) {
    return EsPinta(pinta) ? NombrePinta[static_cast<std::size_t>(pinta)] : std::string{};
}

std::string SegunGenero(int pinta, std::string_view femenino, std::string_view masculino) {
    return std::string(pinta == 0 ? femenino : masculino);
}

std::string TextoPintas(int pinta1, int pinta2) { return std::to_string(pinta1) + "/" + std::to_string(pinta2); }

std::string TextoFichaNumero(int ficha) {
    if (!EsFicha(ficha)) return {};
    const auto t = static_cast<std::int16_t>(ficha);
    return TextoPintas(ValorMayorFicha(t), ValorMenorFicha(t));
}

namespace {

template <typename Topes>
int Banda(int valor, const Topes& topes) {
    int i = 0;
    for (int tope : topes) {
        if (valor <= tope) return i;
        ++i;
    }
    return i;
}

}  // namespace

int IndiceBanda(int valor, std::initializer_list<int> topes) { return Banda(valor, topes); }
int IndiceBanda(int valor, const std::vector<int>& topes) { return Banda(valor, topes); }

int GrupoPinta(int pinta, std::initializer_list<int> topes) { return EsPinta(pinta) ? IndiceBanda(pinta, topes) : -1; }

std::string DesignaJugador(const Contexto& c, int jugador) {
    const int turno = c.mesa.JugadorTurno;
    if (EsPuesto(turno) && EsPuesto(jugador) && jugador == Companero[static_cast<std::size_t>(turno)])
        return "tu compañero";
    return NombreDePuesto(c, jugador);
}

}  // namespace tarvelo
