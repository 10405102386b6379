// The frame of the conclusions: the header and its line breaks, the two
// positions counted in characters, the recommended option that code 500
// loads, the separator blank, the prepared texts, and a code that writes
// nothing leaving no trace.
#include "conclusiones_prueba.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using prueba::TurnoAnalizado;

const std::string Cabecera =
    "\r\n     =========================\r\n     CONCLUSIONES DEL ANÁLISIS\r\n     =========================\r\n\r\n";

TEST(MarcoConclusiones, HeaderLineBreaksAndPositions) {
    struct Caso {
        std::array<std::int16_t, 3> casillas;
        std::string antes;
    };
    // An accent before the section counts as one character, a CR LF as two.
    const std::string previo = "Acción\r\n";  // 8 characters, 9 bytes
    for (const Caso& k : {Caso{{1, 1, 1}, "\r\n\r\n"}, Caso{{0, 1, 1}, "\r\n\r\n"}, Caso{{1, 0, 1}, "\r\n\r\n"},
                          Caso{{0, 0, 1}, ""}}) {
        TurnoAnalizado t;
        t.c.flujo.Chk_AnaActivar = k.casillas;
        t.c.eleccion.Tex_Ana = previo;
        t.Conclusiones({});
        EXPECT_EQ(t.c.eleccion.Tex_Ana, previo + k.antes + Cabecera);
        EXPECT_EQ(t.c.eleccion.PosConclusiones, 8 + 4);
        EXPECT_EQ(t.c.eleccion.PosTextoConclusiones, 8 + static_cast<long>(k.antes.size()) + 100 + 1);
        // The text from that position is what follows the header.
        t.Conclusiones({501});
        EXPECT_EQ(t.TrasCabecera(), "Sólo tienes una opción, el 3/6.");
    }
}

TEST(MarcoConclusiones, Code500LoadsTheRecommendedOption) {
    struct Caso {
        int extremo1, extremo2, tapada, abierta;
        int lado, opuesta;
        bool doble;
    };
    for (const Caso& k : {Caso{3, 5, 3, 6, 1, 5, false}, Caso{5, 3, 3, 6, 2, 5, false}, Caso{3, 3, 3, 6, 1, 3, false},
                          Caso{5, 4, 4, 4, 2, 5, true}}) {
        TurnoAnalizado t;
        t.c.mesa.Extremos = {0, static_cast<std::int16_t>(k.extremo1), static_cast<std::int16_t>(k.extremo2)};
        t.Opciones({{1, 1}, {k.tapada, k.abierta}});
        t.c.eleccion.OpcionElegida = 2;
        t.Conclusiones({});
        const EstadoEleccion& e = t.c.eleccion;
        EXPECT_EQ(e.PintaTapada, k.tapada);
        EXPECT_EQ(e.PintaAbierta, k.abierta);
        EXPECT_EQ(e.LadoJugada, k.lado);
        EXPECT_EQ(e.LadoOpuesto, 3 - k.lado);
        EXPECT_EQ(e.PintaOpuesta, k.opuesta);
        EXPECT_EQ(e.EsDoble, k.doble);
        EXPECT_EQ(e.EsMixta, !k.doble);
    }
}

TEST(MarcoConclusiones, SeparatorBlankExceptForContinuingCodes) {
    TurnoAnalizado t;
    t.c.mesa.NumJugada = 4;
    t.V(85) = 1;
    // 573 first: no blank; 585 continues it; 577 and 597 are new sentences after a blank.
    EXPECT_EQ(t.Conclusiones({573, 585, 577, 597}),
              "La 3/6 es la elección más acertada, ya que cortas el palo del jugador contrario. Como tienes un juego "
              "bastante flojo, aprovechas también para soltar puntos. Como tu compañero ha pasado eres el jugador "
              "mano de la pareja y tienes que buscar entrar con tu juego.");
    EXPECT_EQ(t.c.eleccion.NumFrasesConclusion, 4);
}

TEST(MarcoConclusiones, PreparedGradeAndDoubleClause) {
    struct Caso {
        int fichas;
        bool doble;
        std::string esperado;
    };
    const std::string fin = " seises";
    for (const Caso& k : {Caso{1, false, "malo de seises"}, Caso{2, true, "regular con 2 seises, incluida la doble"},
                          Caso{3, true, "aceptable con 3 seises, incluida la doble"},
                          Caso{4, false, "muy bueno con 4 seises"}, Caso{5, false, "fuerte con 5 seises"},
                          Caso{6, true, "excelente con 6 seises, incluida la doble"}, Caso{7, true, "seises, incluida la doble"},
                          Caso{0, false, "seises"}}) {
        TurnoAnalizado t;
        t.c.conocimiento.FichasDePalo[4][6] = static_cast<std::int16_t>(k.fichas);
        if (!k.doble) t.Mano(4, {{3, 6}, {5, 2}, {6, 1}});
        t.c.mesa.AzarMano = 30;  // "Tienes un juego " ... of code 515
        EXPECT_EQ(t.Conclusiones({515}), "Tienes un juego " + k.esperado + ", lo que te aconseja jugar el 3/6.")
            << k.fichas;
    }
}

// A code that writes nothing leaves the text as it was: the next sentence
// follows with one blank, and a clause never continues the header.
TEST(MarcoConclusiones, ACodeThatWritesNothingLeavesNoTrace) {
    TurnoAnalizado t;
    t.c.mesa.NumJugada = 3;
    t.Opciones({{3, 3}, {5, 2}});
    t.V(230) = 1;
    EXPECT_EQ(t.Conclusiones({540, 540, 501}), "Sólo tienes una opción, el 3/3.");
    EXPECT_EQ(t.c.eleccion.NumFrasesConclusion, 3);
    EXPECT_EQ(t.Conclusiones({573, 540, 577}),
              "La 3/3 es la elección más acertada. Como tienes un juego bastante flojo, aprovechas también para "
              "soltar puntos.");
    // Continuing clauses with no sentence before them are left out.
    const std::string antes = t.Conclusiones({556, 557, 575, 585, 593, 611});
    EXPECT_EQ(antes, "");
    EXPECT_TRUE(t.c.eleccion.Tex_Ana.ends_with(Cabecera));
}

TEST(MarcoConclusiones, SameRandomNumberSameWording) {
    std::string primera;
    for (int vez = 0; vez < 2; ++vez) {
        TurnoAnalizado t;
        t.c.mesa.AzarMano = 57;
        t.V(102) = 1;
        const std::string texto = t.Conclusiones({649, 699});
        if (vez == 0) primera = texto;
        EXPECT_EQ(texto, primera);
    }
    EXPECT_EQ(primera,
              "Deberías igualar el juego con el 3/6 intentando favorecer tu juego, porque te vas a quedar con la firme "
              "del palo de seises. Por tanto, la 3/6 debería ser la opción a jugar.");
}

}  // namespace
}  // namespace tarvelo
