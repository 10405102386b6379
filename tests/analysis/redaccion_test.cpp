// The shared Spanish of the commentary: choosing a wording by thresholds,
// filling its parts (a missing part fails the whole wording), agreement with
// the blank, and a sentence continued past its full stop.
#include "analysis/analisis.h"
#include "analysis/redaccion.h"
#include "analysis/texto_analisis.h"

#include "engine/mesa.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

TEST(Redaccion, ThresholdsChooseTheWording) {
    const ListaRedacciones bandas{{25, 50, 75}, {{Dada, "a"}, {Propia, "b"}, {Propia, "c"}, {Propia, "d"}}};
    const std::vector<std::pair<int, std::string>> casos{{0, "a"},  {24, "a"}, {25, "b"}, {49, "b"},
                                                         {50, "c"}, {75, "d"}, {99, "d"}, {-5, "a"}};
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(EligeRedaccion(bandas, valor)->texto, esperado) << valor;
    // By a pip 0..6: seven wordings on the thresholds 1..6.
    ListaRedacciones porPinta{{1, 2, 3, 4, 5, 6}, {}};
    const char* t[] = {"0", "1", "2", "3", "4", "5", "6"};
    for (const char* s : t) porPinta.textos.push_back({Propia, s});
    for (int p = 0; p <= 6; ++p) EXPECT_EQ(EligeRedaccion(porPinta, p)->texto, std::string(1, char('0' + p)));
    EXPECT_EQ(EligeRedaccion(ListaRedacciones{}, 3), nullptr);
}

TEST(Redaccion, PartsAreFilledAndAMissingPartFailsTheWording) {
    Variables v;
    v.Pon("nombre", "Ana").Pon("palo abierto", Nombrada(NombreDePalo(0))).Pon("pinta", Nombrada(NombreDePinta(9)));
    EXPECT_EQ(Rellena("{nombre} pasa a {palo abierto}.", v), "Ana pasa a blancas.");
    EXPECT_EQ(Rellena("Sin partes.", v), "Sin partes.");
    EXPECT_EQ(Rellena("{nombre} y {pinta}.", v), std::nullopt);  // pip 9 named nothing
    EXPECT_EQ(Rellena("{nombre", v), std::nullopt);
    v.Pon("nombre", std::nullopt);
    EXPECT_EQ(Rellena("{nombre}.", v), std::nullopt);
}

TEST(Redaccion, OnlyTheBlankIsFeminine) {
    EXPECT_EQ(SegunGenero(0, "la ", "el "), "la ");
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(SegunGenero(p, "la ", "el "), "el ");
    EXPECT_EQ(NombreDePinta(0), "blanca");
    EXPECT_EQ(NombreDePalo(6), "seises");
    EXPECT_EQ(NombreDePalo(7), "");
    EXPECT_EQ(TextoPintas(5, 3), "5/3");
    EXPECT_EQ(TextoFichaNumero(NumeroDeFicha(3, 5)), "5/3");
    EXPECT_EQ(TextoFichaNumero(29), "");
}

TEST(Redaccion, ASentenceGoesOnPastItsFullStop) {
    Contexto c;
    c.eleccion.Tex_Ana = "Ha jugado la última.";
    ContinuaFrase(c, " y gana.");
    EXPECT_EQ(c.eleccion.Tex_Ana, "Ha jugado la última y gana.");
}

}  // namespace
}  // namespace tarvelo
