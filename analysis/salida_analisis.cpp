// Advice on the opening lead (codes 900-914): a header and one paragraph on
// the tile the opening choice picked and why, worded by the hand's random
// number. A code from 915 to 999 writes the header only.
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"

#include <algorithm>

namespace tarvelo {

namespace {

// The texts every code of the advice may use, built before the header.
struct TextosSalida {
    // All of these are filled for every code, although each code uses just a few. Those about the
    // first double make sense for a hand that has one; the codes without such a double do not read
    // them.
    std::string TextoFichaSalida, PalosFallo, TextoDoble1, TextoNumDobles, TextoCompania1, ListaDobles,
        FraseAcompanadas, TextoSegundoPalo, NombrePaloDoble1, NombrePintaDoble1;
    // Counts the double itself, so the tiles that accompany it are one fewer.
    int FichasPalo1 = 0;
    // How many doubles have as many tiles of their suit as the first one, the first included.
    int DoblesIguales = 0;
    int NumDobles = 0;  // k, the doubles in the hand in turn
};

TextosSalida PreparaSalida(const Contexto& c) {
    const EstadoConocimiento& k = c.conocimiento;
    const int j = c.mesa.JugadorTurno;
    // Checks both indexes before reading, so an invalid seat or suit counts as zero tiles instead
    // of reading outside the table.
    auto fichas = [&](int palo) {
        return EsPuesto(j) && EsPinta(palo) ? k.FichasDePalo[static_cast<std::size_t>(j)][static_cast<std::size_t>(palo)]
                                            : 0;
    };
    TextosSalida t;
    // The tile advised is read from the table's current play, so the lead must already have been
    // chosen when this runs.
    t.TextoFichaSalida = TextoPintas(c.mesa.PintaJugada1, c.mesa.PintaJugada2);
    // Collects the suits of which the hand has no tile. They are joined by " y " throughout, so
    // three of them read as one y another y a third.
    for (int palo = 0; palo <= 6; ++palo) {
        if (fichas(palo) != 0) continue;
        if (!t.PalosFallo.empty()) t.PalosFallo += " y ";
        t.PalosFallo += NombreDePalo(palo);
    }
    // PalosSalida counts from 1, and its first NumDobles entries are read as the suits of the
    // hand's doubles. The order matters: the first entry is the double the texts call D1, and the
    // second decides the wording of code 912.
    const int doble1 = k.PalosSalida[1];
    t.TextoDoble1 = TextoPintas(doble1, doble1);
    // There are seven doubles in the set. The clamp also bounds the loop over PalosSalida below,
    // whatever value the state holds.
    t.NumDobles = EsPuesto(j) ? std::clamp<int>(k.DoblesEnMano[static_cast<std::size_t>(j)], 0, 7) : 0;
    t.TextoNumDobles = std::to_string(t.NumDobles);
    t.FichasPalo1 = fichas(doble1);
    // Four tiles of the suit, the double among them, give "3".
    t.TextoCompania1 = std::to_string(t.FichasPalo1 - 1);
    int acompanados = 0;
    // The list brings its own leading blank, so the sentences write it directly after "dobles".
    // With three doubles the second is preceded by a comma and the third by " y ", all inside one
    // pair of brackets.
    t.ListaDobles = " (";
    for (int i = 1; i <= t.NumDobles; ++i) {
        const int palo = k.PalosSalida[static_cast<std::size_t>(i)];
        // More than one, because the double is itself a tile of its suit.
        if (fichas(palo) > 1) ++acompanados;
        if (fichas(palo) == t.FichasPalo1) ++t.DoblesIguales;
        if (i > 1) t.ListaDobles += i < t.NumDobles ? ", " : " y ";
        t.ListaDobles += TextoPintas(palo, palo);
    }
    t.ListaDobles += ")";
    // One is tested first so that a hand with a single, accompanied double gets the singular and
    // not "las" with a plural verb. For the rest, NombreDePinta supplies the number as a word:
    // with three doubles and two accompanied the phrase is the word for 2 followed by "de ellas
    // están acompañadas".
    if (acompanados == 1) {
        t.FraseAcompanadas = "sólo una está acompañada";
    } else if (acompanados == t.NumDobles) {
        t.FraseAcompanadas = "las " + NombreDePinta(acompanados) + " están acompañadas";
    } else {
        t.FraseAcompanadas = NombreDePinta(acompanados) + " de ellas están acompañadas";
    }
    // The suit ranked second for the player in turn, which need not be the suit of a double. Codes
    // 905 and 906 quote this count to explain why they prefer the double or the mixed tile.
    const int segundo = fichas(k.OrdenPalosTurno[2]);
    t.TextoSegundoPalo = segundo == 1 ? "una ficha" : std::to_string(segundo) + " fichas";
    // The two names are not interchangeable: the first fits after "fallo de" or "palo de", the
    // second goes between "la" and "doble".
    t.NombrePaloDoble1 = NombreDePalo(doble1);
    t.NombrePintaDoble1 = NombreDePinta(doble1);
    return t;
}

std::string Advertencia(const Contexto& c, int codigo) {
    // Everything is prepared before the code is looked at, so the cases below just put sentences
    // together. The short references that follow point into this local object and are valid until
    // the function returns.
    const TextosSalida t = PreparaSalida(c);
    const EstadoConocimiento& k = c.conocimiento;
    const int j = c.mesa.JugadorTurno;
    const int azar = c.mesa.AzarMano;
    // The numbers are the upper ends of the bands, so azar 40 takes the second text. All three
    // texts are built before one is kept, which means that every part they name must be usable
    // whichever band applies. As azar belongs to the hand, asking again about the same lead gives
    // the same wording.
    auto tresBandas = [azar](std::string b1, std::string b2, std::string b3) {
        return PorBandas(azar, {{32, std::move(b1)}, {65, std::move(b2)}, {99, std::move(b3)}});
    };
    const std::string& F = t.TextoFichaSalida;
    const std::string& D1 = t.TextoDoble1;
    const std::string& N = t.TextoNumDobles;
    const std::string& C1 = t.TextoCompania1;
    const std::string& L = t.ListaDobles;
    switch (codigo) {
        // A forced lead leaves nothing to weigh, so there is one text and azar plays no part.
        case 900: return "Tienes que salir obligado al seis doble.";
        case 901:
            // The double is the single tile of its suit, so leading it would leave the hand void
            // there. That is why the three texts name the suit of D1 as the danger and F, a mixed
            // tile, as the lead.
            return tresBandas(
                "Tienes un solo doble (" + D1 + ") que no está acompañado por ninguna otra ficha de ese palo. Nunca "
                "debes salir al doble porque quedarías a fallo de " + t.NombrePaloDoble1 + " y, además, confundirías a "
                "tu compañero. Elije la ficha mixta con los palos más fuertes (" + F + ").",
                "Sal con la ficha mixta que tenga los palos más fuertes (" + F + "), ya que tienes un solo doble (" +
                    D1 + ") que no está acompañado. En este caso nunca deberías salir con la doble porque quedarías a "
                    "fallo de " + t.NombrePaloDoble1 + " y, además, confundirías a tu compañero.",
                "Deberías salir con la ficha mixta que tiene tus mejores palos (" + F + "). Con un solo doble (" + D1 +
                    ") sin acompañar por ninguna otra ficha de ese palo no se debe salir nunca porque, además de "
                    "confundir a tu compañero, quedarías a fallo de " + t.NombrePaloDoble1 + ".");
        case 902: {
            // Here the double may have just one companion, so the noun has to change: two tiles of
            // the suit give "otra ficha", four give "3 fichas más". The codes that use C1 put it
            // directly before a plural noun or "cada una".
            const std::string compania =
                t.FichasPalo1 - 1 == 1 ? "otra ficha" : std::to_string(t.FichasPalo1 - 1) + " fichas más";
            return tresBandas(
                "Tienes una sola ficha doble (" + D1 + ") acompañada por " + compania + " de ese palo. La mejor opción "
                "es salir con la ficha doble.",
                "Tienes una sola doble (" + D1 + ") que está acompañada por " + compania + " de ese mismo palo. Salir "
                "con la ficha doble sería la mejor elección.",
                "Con una sola doble (" + D1 + ") acompañada por " + compania + " de ese palo, deberías jugar la ficha "
                "doble.");
        }
        case 903:
            // Codes 903 and 904 describe the same kind of hand, one accompanied double and at
            // least one void, and both quote PalosFallo, which would leave a gap in the sentence
            // if it were empty. This one recommends the mixed tile F as the aggressive lead and
            // leaves the double as the conservative alternative.
            return tresBandas(
                "Tienes una ficha doble (" + D1 + ") acompañada por " + C1 + " fichas de ese palo. Estás a fallo de " +
                    t.PalosFallo + ". Una salida agresiva sería salir con la ficha mixta del palo largo que esté mejor "
                    "acompañada (" + F + "). Jugar la ficha doble sería una opción más conservadora.",
                "Tienes una ficha doble (" + D1 + ") que está acompañada por " + C1 + " fichas de ese mismo palo, pero "
                    "estás fallo de " + t.PalosFallo + ". La opción más agresiva sería jugar de salida la ficha mixta "
                    "del palo largo mejor acompañada (" + F + "). Jugar la doble sería una opción más conservadora.",
                "Con una ficha doble (" + D1 + ") acompañada por " + C1 + " fichas de ese palo y estando a fallo de " +
                    t.PalosFallo + ", una jugada agresiva sería salir con la ficha mixta mejor acompañada del palo "
                    "largo (" + F + "). Salir con la doble sería otra opción más conservadora.");
        case 904:
            // The reverse of 903: the double comes first as the cautious lead and the mixed tile
            // is the alternative. F is not quoted, because the tile recommended is D1, already
            // shown in the sentence.
            return tresBandas(
                "Tienes una ficha doble (" + D1 + ") acompañada por " + C1 + " fichas de ese palo. Estás a fallo de " +
                    t.PalosFallo + ". Una salida conservadora sería salir con la ficha doble. Jugar la ficha mixta del "
                    "palo largo que esté mejor acompañada sería una opción más agresiva.",
                "Tienes una ficha doble (" + D1 + ") que está acompañada por " + C1 + " fichas de ese mismo palo, pero "
                    "estás fallo de " + t.PalosFallo + ". La opción menos arriesgada sería jugar de salida la ficha "
                    "doble. Salir con la ficha más acompañada del palo largo sería una opción menos conservadora.",
                "Con una ficha doble (" + D1 + ") acompañada por " + C1 + " fichas de ese palo y estando a fallo de " +
                    t.PalosFallo + ", una jugada conservadora sería salir con la ficha doble. Jugar la ficha mixta del "
                    "palo largo que esté mejor acompañada sería otra opción más agresiva.");
        case 905:
            // Codes 905 and 906 are for a hand with one accompanied double and no void, so the
            // second suit settles the matter. Here it is presented as short ("solo tienes") and
            // the double is the lead.
            return tresBandas(
                "Sólo tienes una doble (" + D1 + ") que está acompañada por " + C1 + " fichas de ese palo y además no "
                    "estás a fallo de ninguno. Solo tienes " + t.TextoSegundoPalo + " del segundo palo fuerte. La "
                    "mejor opción sería salir con la doble.",
                "Tienes una ficha doble (" + D1 + ") que está acompañada por " + C1 + " fichas de ese palo. No estás a "
                    "fallo de ningún palo. Como únicamente tienes " + t.TextoSegundoPalo + " del segundo palo fuerte, "
                    "la mejor opción es salir con la doble.",
                "Sólo tienes una ficha doble (" + D1 + "), acompañada por " + C1 + " fichas de ese mismo palo. Además "
                    "no estás a fallo de ningún palo. Como solo tienes " + t.TextoSegundoPalo + " del segundo palo "
                    "fuerte, deberías salir con la ficha doble.");
        case 906:
            // The same facts as in 905, but the second suit counts as a strength, so the advice
            // turns to F, the mixed tile that joins the two best suits.
            return tresBandas(
                "Tienes una ficha doble (" + D1 + ") que está acompañada por " + C1 + " fichas de su mismo palo y, "
                    "además, no estás a fallo de ningún palo. Tienes " + t.TextoSegundoPalo + " del segundo palo "
                    "fuerte, por tanto, la mejor elección puede ser salir con la ficha mixta que tiene los dos palos "
                    "más fuertes (" + F + ").",
                "Tienes una ficha doble (" + D1 + ") acompañada por " + C1 + " fichas de ese mismo palo. No estás a "
                    "fallo de ningún palo. Teniendo " + t.TextoSegundoPalo + " del segundo palo fuerte, una salida "
                    "lógica sería jugar la ficha mixta que contiene los dos palos más fuertes (" + F + ").",
                "Tienes una doble (" + D1 + ") que está acompañada por " + C1 + " fichas de su palo. Además no estás a "
                    "fallo de ningún palo. Como tienes " + t.TextoSegundoPalo + " del segundo palo fuerte, la mejor "
                    "opción sería salir con la ficha mixta que contiene tus dos palos más fuertes (" + F + ").");
        case 907:
            // With no double accompanied, leading any of them would use up its suit and leave a
            // void. The advice is to keep them and lead F, which is mixed.
            return tresBandas(
                "Habiendo cogido " + N + " dobles" + L + " y sin que ninguna de ellas esté acompañada por otra ficha "
                    "de su palo, la opción elegida debería ser esperar mejor opción para colocarlas y no quedarte a "
                    "fallo de ninguno de sus palos. Deberías salir con la ficha mixta que tenga los palos más fuertes "
                    "(" + F + ").",
                "Con " + N + " fichas dobles" + L + " y todas sin acompañar, la mejor opción podría ser no quedarte a "
                    "fallo de ninguno de esos palos y esperar mejor ocasión para colocarlas. Sal con la ficha mixta "
                    "que tenga los mejores palos (" + F + ").",
                "Tienes " + N + " fichas dobles" + L + " y ninguna de ellas esté acompañada por otra ficha de su mismo "
                    "palo. Deberías esperar mejor opción para colocarlas y no quedar a fallo de ninguno de esos palos. "
                    "Deberías salir con la ficha mixta que contenga tus palos más fuertes (" + F + ").");
        case 908:
            // D1 and F are different doubles here. D1 has enough tiles of its suit in the hand
            // that the others cannot exhaust the suit and leave it unplayable, so it can wait, and
            // F, the second best accompanied, is led.
            return tresBandas(
                "Tienes " + N + " dobles" + L + " y una de ellas (" + D1 + ") está acompañada por " + C1 + " fichas de "
                    "ese palo. Con ese número de fichas no pueden ahorcarte la doble, por lo tanto, la mejor opción es "
                    "salir con la segunda doble mejor acompañada (" + F + ").",
                "Has cogido " + N + " dobles" + L + " y una (" + D1 + ") está acompañada por " + C1 + " fichas de ese "
                    "palo. Es imposible que te ahorquen la doble con ese número de fichas, por tanto, la mejor salida "
                    "sería la segunda doble mejor acompañada (" + F + ").",
                "Tienes " + N + " fichas dobles" + L + " y una de ellas (" + D1 + ") está acompañada por " + C1 +
                    " fichas de ese palo. Con ese número de fichas es imposible que puedan ahorcarte la doble, por lo "
                    "tanto, sal con la segunda doble mejor acompañada (" + F + ").");
        // Codes 909 and 910 start from the same hand, one double well accompanied and the others
        // alone, and share the names prepared here. They part at the conclusion: 909 leads the
        // mixed tile F, 910 leads the double D1.
        case 909:
        case 910: {
            // With exactly two doubles the other one is "la segunda"; with more, the phrase must
            // cover them all, "ninguna otra". An invalid seat reads entry 0, so the index stays in
            // range.
            const std::string segunda = k.DoblesEnMano[static_cast<std::size_t>(EsPuesto(j) ? j : 0)] == 2
                                            ? "la segunda no"
                                            : "ninguna otra";
            const std::string& P1 = t.NombrePintaDoble1;
            const std::string& S1 = t.NombrePaloDoble1;
            if (codigo == 909) {
                return tresBandas(
                    "Tienes " + N + " dobles" + L + ". Una de ellas (" + D1 + ") está acompañada por " + C1 +
                        " fichas de ese palo, pero " + segunda + " está acompañada. Con ese número de fichas no pueden "
                        "ahorcarte la " + P1 + " doble, por lo tanto, la mejor opción es salir con la mixta mejor "
                        "acompañada del palo largo (" + F + ").",
                    "Has cogido " + N + " dobles" + L + ". Una (" + D1 + ") está acompañada por " + C1 + " fichas de "
                        "ese palo, pero " + segunda + " tiene compañía. Es imposible que te ahorquen la " + P1 +
                        " doble con ese número de fichas, por tanto, la salida idónea sería la mejor mixta del palo "
                        "largo (" + F + ").",
                    "Tienes " + N + " fichas dobles" + L + ". Una de ellas (" + D1 + ") está acompañada por " + C1 +
                        " fichas de ese palo, pero " + segunda + " está acompañada. Con ese número de fichas es "
                        "imposible que puedan ahorcarte la " + P1 + " doble, por lo tanto, sal con la mixta del palo "
                        "largo que está mejor acompañada (" + F + ").");
            }
            // The reasoning goes one step beyond 909: the mixed tile would be the better lead, but
            // none of that suit has company in its other suit, so playing it would leave a void.
            // The texts therefore end on D1 and do not quote F.
            return tresBandas(
                "Tienes " + N + " dobles" + L + ". Una de ellas (" + D1 + ") está acompañada por " + C1 + " fichas de "
                    "ese palo, pero " + segunda + " está acompañada. Con ese número de fichas no pueden ahorcarte la " +
                    P1 + " doble, por lo tanto, la mejor opción sería salir con la mixta mejor acompañada del palo "
                    "largo, pero como ninguna mixta del palo de " + S1 + " está acompañada, no deberías salir al "
                    "fallo, por tanto, juega la ficha doble del palo largo (" + D1 + ").",
                "Has cogido " + N + " dobles" + L + ". Una (" + D1 + ") está acompañada por " + C1 + " fichas de ese "
                    "palo, pero " + segunda + " tiene compañía. Es imposible que te ahorquen la " + P1 + " doble con "
                    "ese número de fichas, por tanto, la salida idónea sería la mejor mixta del palo largo. Pero como "
                    "ninguna mixta del palo de " + S1 + " está acompañada, saldrías a fallo de un palo, por tanto, "
                    "debes salir con la ficha doble del palo largo (" + D1 + ").",
                "Tienes " + N + " fichas dobles" + L + ". Una de ellas (" + D1 + ") está acompañada por " + C1 +
                    " fichas de ese palo, pero " + segunda + " está acompañada. Con ese número de fichas es imposible "
                    "que puedan ahorcarte la " + P1 + " doble, por lo tanto, la mejor salida sería la mixta del palo "
                    "largo que estuviera más acompañada. Pero como la mejor mixta del palo de " + S1 + " no está "
                    "acompañada, saldrías al fallo, por tanto, debes elegir la ficha doble del palo largo (" + D1 +
                    ").");
        }
        case 911: {
            // With doubles that have 3, 3 and 1 tiles of their suits, DoblesIguales is 2, fewer
            // than the 3 doubles, and the phrase is the word for 2 and "de ellas". If all three
            // had 3 tiles it would be "las" and the word for 3.
            const std::string iguales = t.DoblesIguales < t.NumDobles
                                            ? NombreDePinta(t.DoblesIguales) + " de ellas"
                                            : "las " + NombreDePinta(t.DoblesIguales);
            // C1 can be said of "cada una" because the doubles counted as equal have the same
            // number of tiles as the first. Since company does not separate them, the tie goes to
            // the highest suit, F.
            return tresBandas(
                "Tienes " + N + " dobles" + L + " y " + iguales + " estan acompañadas por igual número de fichas de "
                    "su palo (" + C1 + " cada una). Deberías salir con la ficha doble de mayor número de puntos (" + F +
                    ").",
                "Tienes " + N + " fichas dobles" + L + " y " + iguales + " estan acompañadas por igual número de "
                    "fichas de su palo (" + C1 + " cada una). La mejor opción es salir con la doble del palo más alto "
                    "(" + F + ").",
                "Tienes " + N + " fichas dobles" + L + ", y " + iguales + " acompañadas por el mismo número de fichas "
                    "de su palo (" + C1 + " cada una). Elije para salir la ficha doble del palo más alto (" + F +
                    ").");
        }
        case 912: {
            const int palo2 = k.PalosSalida[2];
            // Just the second entry of PalosSalida is examined. Saying below that a single double
            // is accompanied therefore relies on the list placing accompanied doubles before lone
            // ones. The EsPinta test also covers a hand where that entry holds no suit.
            const bool segundaAcompanada = EsPuesto(j) && EsPinta(palo2) &&
                                           k.FichasDePalo[static_cast<std::size_t>(j)][static_cast<std::size_t>(palo2)] > 1;
            const std::string& A = t.FraseAcompanadas;
            if (segundaAcompanada) {
                // A is written without a blank or comma of its own, and must fit after "y" as well
                // as after "si". A change to FraseAcompanadas has to be tried in all three
                // sentences.
                return tresBandas(
                    "Tienes " + N + " fichas dobles" + L + ", y " + A + " por otras fichas de su palo. Deberías elegir "
                        "la doble que esté mejor acompañada (" + F + ").",
                    "Tienes " + N + " dobles" + L + " y " + A + " por otras fichas de su mismo palo. Debes salir con la "
                        "doble que esté acompañada en mayor número (" + F + ").",
                    "Con " + N + " fichas dobles" + L + ", si " + A + " por otras fichas de su palo, la mejor opción es "
                        "poner en juego la doble que está mejor acompañada (" + F + ").");
            }
            // The count is fixed by the condition, so the sentence says "sólo una" itself and does
            // not use A. F is the accompanied double, and leading it avoids the void that a lone
            // double would leave.
            return tresBandas(
                "Tienes " + N + " fichas dobles" + L + ", pero sólo una está acompañada por más fichas de su mismo palo "
                    "(" + F + "). La opción lógica sería salir con ese doble que está acompañado y no quedar a fallo "
                    "del palo de una doble sin compañía.",
                "Tienes " + N + " dobles" + L + ", pero sólo una de ellas está acompañada por otras fichas de su palo "
                    "(" + F + "). La mejor opción que se podría contemplar sería jugar ese doble acompañado para no "
                    "quedar a fallo del palo de una doble no acompañada.",
                "Si de las " + N + " fichas dobles que tienes" + L + " sólo una de ellas está acompañada por otras "
                    "fichas de su mismo palo (" + F + "), debes salir con ese doble que está acompañado para no "
                    "quedarte a fallo del palo de una doble no acompañada.");
        }
        case 913:
            // Two bands, split after 49. The texts quote neither the list of doubles nor F: with
            // all seven in the hand both are known, and the heaviest tile is written as 6/6.
            return PorBandas(azar, {
                {49, "Habiendo cogido los siete dobles (efectivamente, puede pasar alguna vez), deberás intentar "
                     "colocarlos poco a poco a lo largo de la mano, y empezarás soltando la ficha de más peso (6/6)."},
                {99, "Habiendo cogido los siete dobles que hay en el dominó, intentarás colocarlos poco a poco a lo "
                     "largo de la mano, empezando por salir con la ficha de más puntos (6/6)."},
            });
        case 914:
            // Without doubles, the texts about the first double have no meaning, so F is the one
            // prepared part used here.
            return tresBandas(
                "Al no haber cogido ninguna ficha doble en el reparto inicial, la opción más lógica es salir con la "
                "ficha mixta que contenga tus dos palos más fuertes (" + F + ") y abrir el juego a ellos.",
                "No tienes ninguna ficha doble, por tanto, la mejor elección es salir con la ficha mixta que tiene los "
                "dos palos más fuertes de tu juego (" + F + ").",
                "Como no has cogido ninguna ficha doble en el reparto inicial, la mejor elección sería jugar la ficha "
                "mixta que contiene tus dos mejores palos (" + F + ") para abrir el juego a ellos.");
        // An empty text tells the caller to write nothing below the header.
        default: return {};
    }
}

}  // namespace

// Appends the header, its underline and then the advice to the analysis text. The two unnamed
// parameters are neither read nor changed, so callers get their values back as they were.
void AnalisisDelPrograma::EscribeAnalisisSalida(Contexto& c, std::int16_t codigo, std::int16_t&, std::int16_t&) {
    const std::string salto(SaltoLinea);
    const std::string advertencia = Advertencia(c, codigo);
    // Each line of the header brings its line break in front, and the underline has another behind
    // it, so the advice starts on a line of its own.
    AgregaTextoAna(c, salto + "       ANALISIS DE LA SALIDA");
    AgregaTextoAna(c, salto + "       =====================" + salto);
    if (!advertencia.empty()) AgregaTextoAna(c, advertencia);
}

}  // namespace tarvelo
