// The opening-lead advice: the header (62 characters, so the advice starts at
// character 63), each code's paragraph with its prepared texts, the band
// edges, and the header alone for a code without advice.
#include "conclusiones_prueba.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo {
namespace {

using prueba::TurnoAnalizado;

// The header is plain ASCII, so its 62 characters are also 62 bytes: 2 for the first line break,
// 28 and 2 for the title line, 28 and 2 for the underline. A change here moves the character 63
// that Consejo cuts at, and the count in HeaderIsSixtyTwoCharacters has to follow.
const std::string Cabecera = "\r\n       ANALISIS DE LA SALIDA\r\n       =====================\r\n";

// Seat 4 leads: the tile the choice picked, its doubles (best first) and its
// tiles of each suit 0..6.
struct Salida {
    // Random number of the hand, 0 to 99. It picks among the prepared texts of a code and has no
    // part in choosing the tile, which is given apart in ficha.
    int azar;
    std::pair<int, int> ficha;
    // The order matters, because the texts quote the doubles as they stand here and not by points:
    // {4, 2, 6} is written "4/4, 2/2 y 6/6".
    std::vector<int> dobles;
    // A double counts in its own suit, so the company of a double is its suit's count less one. A
    // count of 1 under a double means it is alone, and 0 means the hand is void in that suit.
    std::array<std::int16_t, 7> palos;
    // Codes 905 and 906 quote how many tiles this suit has: with the default 6 and palos[6] = 3,
    // the text of 906 says "3 fichas del segundo palo fuerte".
    int segundo = 6;  // second-ranked suit
};

// Fills a new turn with just the fields set below, writes the analysis for the given code and
// returns what follows the header. The code is handed in directly instead of being worked out from
// the hand, so a test may pair a code with a hand that would not lead to it.
std::string Consejo(int codigo, const Salida& s) {
    TurnoAnalizado t;
    t.c.mesa.NumJugada = 1;
    t.c.mesa.AzarMano = static_cast<std::int16_t>(s.azar);
    t.c.mesa.PintaJugada1 = static_cast<std::int16_t>(s.ficha.first);
    t.c.mesa.PintaJugada2 = static_cast<std::int16_t>(s.ficha.second);
    auto& k = t.c.conocimiento;
    // The ranking starts at slot 1, hence the shift: {5, 2, 1} fills slots 1, 2 and 3 and leaves
    // slot 0 as it was.
    for (std::size_t i = 0; i < s.dobles.size(); ++i) k.PalosSalida[i + 1] = static_cast<std::int16_t>(s.dobles[i]);
    // Index 4 here and in the next line is the seat that leads. An empty list gives 0 doubles.
    k.DoblesEnMano[4] = static_cast<std::int16_t>(s.dobles.size());
    k.FichasDePalo[4] = s.palos;
    // Index 2 is the rank, not a seat: the slot holds the suit that comes second in strength.
    k.OrdenPalosTurno[2] = static_cast<std::int16_t>(s.segundo);
    EscribeAnalisis(t.c, static_cast<std::int16_t>(codigo));
    const std::string& texto = t.c.eleccion.Tex_Ana;
    // The ASSERT macros of GoogleTest need a function that returns void, so a wrong header is
    // recorded with EXPECT and the function goes on.
    EXPECT_TRUE(texto.starts_with(Cabecera)) << codigo;
    // Cuts by character position because the helper counts from 1 in characters, while substr
    // wants a byte offset from 0. With the header alone the offset equals the length, and substr
    // then gives an empty string instead of throwing.
    return texto.substr(ByteDeCaracter(texto, 63));
}

TEST(AnalisisSalida, HeaderIsSixtyTwoCharacters) {
    EXPECT_EQ(CaracteresTexto(Cabecera), 62);
    // These codes lie past 914, the last one with a text in the tables below. The analysis must
    // then end right after the header.
    for (int codigo : {915, 950, 999}) EXPECT_EQ(Consejo(codigo, Salida{0, {6, 4}, {}, {}}), "") << codigo;
}

// Compares whole paragraphs, so the wording that depends on the counts is checked too. Code 912
// shows it with doubles 4, 2 and 6: counts of 3, 2 and 1 give "dos de ellas están acompañadas",
// and when the 6 has 2 tiles the phrase becomes "las tres están acompañadas".
TEST(AnalisisSalida, Texts) {
    struct Caso {
        int codigo;
        Salida s;
        std::string esperado;
    };
    // The random numbers are mostly 0, 33 and 66, the first of each band. To follow one row, take
    // 903 with {0, 1, 2, 0, 2, 5, 3}: the zeros at 0 and 3 give "a fallo de blancas y treses", and
    // the 5 tiles of suit 5 less the double itself give "4 fichas de ese palo".
    const std::vector<Caso> casos{
        {900, {0, {6, 6}, {}, {}}, "Tienes que salir obligado al seis doble."},
        {900, {99, {6, 6}, {}, {}}, "Tienes que salir obligado al seis doble."},
        {901, {0, {6, 4}, {5}, {1, 1, 2, 1, 3, 1, 3}},
         "Tienes un solo doble (5/5) que no está acompañado por ninguna otra ficha de ese palo. Nunca debes salir al "
         "doble porque quedarías a fallo de cincos y, además, confundirías a tu compañero. Elije la ficha mixta con "
         "los palos más fuertes (6/4)."},
        {902, {0, {5, 5}, {5}, {1, 1, 2, 1, 3, 2, 3}},
         "Tienes una sola ficha doble (5/5) acompañada por otra ficha de ese palo. La mejor opción es salir con la "
         "ficha doble."},
        {902, {33, {5, 5}, {5}, {1, 1, 2, 1, 3, 3, 3}},
         "Tienes una sola doble (5/5) que está acompañada por 2 fichas más de ese mismo palo. Salir con la ficha "
         "doble sería la mejor elección."},
        {903, {66, {5, 6}, {5}, {0, 1, 2, 0, 2, 5, 3}},
         "Con una ficha doble (5/5) acompañada por 4 fichas de ese palo y estando a fallo de blancas y treses, una "
         "jugada agresiva sería salir con la ficha mixta mejor acompañada del palo largo (5/6). Salir con la doble "
         "sería otra opción más conservadora."},
        {904, {33, {5, 5}, {5}, {0, 1, 2, 0, 2, 5, 3}},
         "Tienes una ficha doble (5/5) que está acompañada por 4 fichas de ese mismo palo, pero estás fallo de "
         "blancas y treses. La opción menos arriesgada sería jugar de salida la ficha doble. Salir con la ficha más "
         "acompañada del palo largo sería una opción menos conservadora."},
        {905, {0, {5, 5}, {5}, {1, 1, 2, 1, 1, 6, 1}},
         "Sólo tienes una doble (5/5) que está acompañada por 5 fichas de ese palo y además no estás a fallo de "
         "ninguno. Solo tienes una ficha del segundo palo fuerte. La mejor opción sería salir con la doble."},
        {905, {33, {5, 5}, {5}, {1, 1, 2, 1, 1, 5, 2}},
         "Tienes una ficha doble (5/5) que está acompañada por 4 fichas de ese palo. No estás a fallo de ningún "
         "palo. Como únicamente tienes 2 fichas del segundo palo fuerte, la mejor opción es salir con la doble."},
        {906, {66, {5, 6}, {5}, {1, 1, 1, 1, 1, 5, 3}},
         "Tienes una doble (5/5) que está acompañada por 4 fichas de su palo. Además no estás a fallo de ningún "
         "palo. Como tienes 3 fichas del segundo palo fuerte, la mejor opción sería salir con la ficha mixta que "
         "contiene tus dos palos más fuertes (5/6)."},
        {907, {0, {3, 2}, {6, 4, 1}, {1, 1, 2, 3, 1, 2, 1}},
         "Habiendo cogido 3 dobles (6/6, 4/4 y 1/1) y sin que ninguna de ellas esté acompañada por otra ficha de su "
         "palo, la opción elegida debería ser esperar mejor opción para colocarlas y no quedarte a fallo de ninguno "
         "de sus palos. Deberías salir con la ficha mixta que tenga los palos más fuertes (3/2)."},
        {907, {66, {3, 2}, {6, 1}, {1, 1, 2, 3, 1, 2, 1}},
         "Tienes 2 fichas dobles (6/6 y 1/1) y ninguna de ellas esté acompañada por otra ficha de su mismo palo. "
         "Deberías esperar mejor opción para colocarlas y no quedar a fallo de ninguno de esos palos. Deberías "
         "salir con la ficha mixta que contenga tus palos más fuertes (3/2)."},
        {908, {33, {2, 2}, {5, 2}, {1, 1, 2, 1, 1, 5, 1}},
         "Has cogido 2 dobles (5/5 y 2/2) y una (5/5) está acompañada por 4 fichas de ese palo. Es imposible que te "
         "ahorquen la doble con ese número de fichas, por tanto, la mejor salida sería la segunda doble mejor "
         "acompañada (2/2)."},
        {909, {0, {5, 3}, {5, 1}, {1, 1, 1, 2, 1, 5, 1}},
         "Tienes 2 dobles (5/5 y 1/1). Una de ellas (5/5) está acompañada por 4 fichas de ese palo, pero la "
         "segunda no está acompañada. Con ese número de fichas no pueden ahorcarte la cinco doble, por lo tanto, la "
         "mejor opción es salir con la mixta mejor acompañada del palo largo (5/3)."},
        {910, {33, {5, 5}, {5, 1, 0}, {1, 1, 1, 1, 1, 5, 1}},
         "Has cogido 3 dobles (5/5, 1/1 y 0/0). Una (5/5) está acompañada por 4 fichas de ese palo, pero ninguna "
         "otra tiene compañía. Es imposible que te ahorquen la cinco doble con ese número de fichas, por tanto, la "
         "salida idónea sería la mejor mixta del palo largo. Pero como ninguna mixta del palo de cincos está "
         "acompañada, saldrías a fallo de un palo, por tanto, debes salir con la ficha doble del palo largo (5/5)."},
        {911, {0, {4, 4}, {4, 2, 6}, {1, 1, 3, 1, 3, 1, 2}},
         "Tienes 3 dobles (4/4, 2/2 y 6/6) y dos de ellas estan acompañadas por igual número de fichas de su palo "
         "(2 cada una). Deberías salir con la ficha doble de mayor número de puntos (4/4)."},
        {911, {66, {4, 4}, {4, 2}, {1, 1, 3, 1, 3, 1, 2}},
         "Tienes 2 fichas dobles (4/4 y 2/2), y las dos acompañadas por el mismo número de fichas de su palo (2 "
         "cada una). Elije para salir la ficha doble del palo más alto (4/4)."},
        {912, {0, {4, 4}, {4, 2, 6}, {1, 1, 2, 1, 3, 1, 1}},
         "Tienes 3 fichas dobles (4/4, 2/2 y 6/6), y dos de ellas están acompañadas por otras fichas de su palo. "
         "Deberías elegir la doble que esté mejor acompañada (4/4)."},
        {912, {66, {4, 4}, {4, 2, 6}, {1, 1, 2, 1, 3, 1, 2}},
         "Con 3 fichas dobles (4/4, 2/2 y 6/6), si las tres están acompañadas por otras fichas de su palo, la "
         "mejor opción es poner en juego la doble que está mejor acompañada (4/4)."},
        {912, {33, {4, 4}, {4, 2}, {1, 1, 1, 1, 3, 1, 2}},
         "Tienes 2 dobles (4/4 y 2/2), pero sólo una de ellas está acompañada por otras fichas de su palo (4/4). La "
         "mejor opción que se podría contemplar sería jugar ese doble acompañado para no quedar a fallo del palo de "
         "una doble no acompañada."},
        // Inconsistent counts still build the phrase: one accompanied double.
        {912, {0, {4, 4}, {4, 2}, {1, 1, 2, 1, 1, 1, 2}},
         "Tienes 2 fichas dobles (4/4 y 2/2), y sólo una está acompañada por otras fichas de su palo. Deberías "
         "elegir la doble que esté mejor acompañada (4/4)."},
        {913, {49, {6, 6}, {}, {1, 1, 1, 1, 1, 1, 1}},
         "Habiendo cogido los siete dobles (efectivamente, puede pasar alguna vez), deberás intentar colocarlos "
         "poco a poco a lo largo de la mano, y empezarás soltando la ficha de más peso (6/6)."},
        {913, {50, {6, 6}, {}, {1, 1, 1, 1, 1, 1, 1}},
         "Habiendo cogido los siete dobles que hay en el dominó, intentarás colocarlos poco a poco a lo largo de la "
         "mano, empezando por salir con la ficha de más puntos (6/6)."},
        {914, {33, {6, 5}, {}, {1, 1, 1, 1, 1, 3, 3}},
         "No tienes ninguna ficha doble, por tanto, la mejor elección es salir con la ficha mixta que tiene los dos "
         "palos más fuertes de tu juego (6/5)."},
    };
    for (const Caso& k : casos) EXPECT_EQ(Consejo(k.codigo, k.s), k.esperado) << k.codigo << " " << k.s.azar;
}

// Three bands of the random number: 0-32, 33-65, 66-99 (913: 0-49, 50-99).
TEST(AnalisisSalida, Bands) {
    struct Caso {
        int codigo;
        // Pairs of the last random number of a band and a fragment of its text. The edges must
        // rise, because the search below stops at the first one that is not under the number.
        std::vector<std::pair<int, std::string>> bandas;
    };
    // One hand serves all the codes, even those it does not fit, such as 914, whose text says
    // there are no doubles. Its three doubles are what puts the 3 in fragments like "Con 3
    // fichas".
    const Salida s{0, {5, 6}, {5, 2, 1}, {0, 1, 2, 0, 2, 5, 3}};
    const std::vector<Caso> casos{
        {901, {{32, "Tienes un solo doble"}, {65, "Sal con la ficha"}, {99, "Deberías salir con la ficha"}}},
        {902, {{32, "Tienes una sola ficha doble"}, {65, "Tienes una sola doble"}, {99, "Con una sola doble"}}},
        {903, {{32, "Una salida agresiva"}, {65, "La opción más agresiva"}, {99, "una jugada agresiva"}}},
        {904, {{32, "Una salida conservadora"}, {65, "La opción menos arriesgada"}, {99, "una jugada conservadora"}}},
        {905, {{32, "Sólo tienes una doble"}, {65, "Como únicamente"}, {99, "Sólo tienes una ficha doble"}}},
        {906, {{32, "de su mismo palo y"}, {65, "una salida lógica"}, {99, "Tienes una doble"}}},
        {907, {{32, "Habiendo cogido"}, {65, "Con 3 fichas"}, {99, "Tienes 3 fichas"}}},
        {908, {{32, "Tienes 3 dobles"}, {65, "Has cogido"}, {99, "Tienes 3 fichas dobles"}}},
        {909, {{32, "la mejor opción es salir"}, {65, "la salida idónea sería"}, {99, "sal con la mixta"}}},
        {910, {{32, "no deberías salir al fallo"}, {65, "saldrías a fallo de un palo"}, {99, "saldrías al fallo"}}},
        {911, {{32, "de mayor número de puntos"}, {65, "La mejor opción es salir"}, {99, "Elije para salir"}}},
        {912, {{32, "Deberías elegir"}, {65, "Debes salir"}, {99, "Con 3 fichas"}}},
        {913, {{49, "(efectivamente"}, {99, "que hay en el dominó"}}},
        {914, {{32, "Al no haber"}, {65, "No tienes ninguna"}, {99, "Como no has cogido"}}},
    };
    for (const Caso& k : casos) {
        // Goes through the 100 numbers and not just the edges, so a gap or an overlap inside a
        // band would show as well.
        for (int azar = 0; azar <= 99; ++azar) {
            Salida x = s;
            x.azar = azar;
            std::string trozo;
            // For 33 the edge 32 is passed over and 65 is taken, so the second text is expected;
            // 32 still takes the first. The last edge has to be 99 so that a band is found for
            // each number.
            for (const auto& [tope, texto] : k.bandas) {
                if (azar <= tope) {
                    trozo = texto;
                    break;
                }
            }
            // The fragment may stand anywhere in the paragraph, as "la salida idónea sería" does
            // in 910's neighbour 909, so this looks for it instead of comparing the start.
            EXPECT_NE(Consejo(k.codigo, x).find(trozo), std::string::npos) << k.codigo << " " << azar;
        }
    }
}

}  // namespace
}  // namespace tarvelo
