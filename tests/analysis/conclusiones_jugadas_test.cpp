// Wordings of the conclusions for a single option and the second, third and
// fourth plays of a hand: texts written by hand for each code and its
// continuations, and every band of the hand's random number.
#include "conclusiones_prueba.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using prueba::CompruebaBandas;
using prueba::CompruebaTextos;
using prueba::Ficha;
using prueba::TurnoAnalizado;

// The recommended tile is 3/6 (seises open, treses covered, cincos at the
// other end); seat 4 holds three seises with the double.
TEST(ConclusionesPrimerasJugadas, Texts) {
    // A case gives its label, the hand's random number, an optional change to the prepared turn,
    // the codes in writing order and the full expected text. One number serves every table a code
    // consults, so it must be checked against each of them. With 15, code 515 takes its second
    // wording (15 to 29), the column 19 clause its first (up to 32) and the column 18 sentence its
    // first (up to 29). Column 22 is also set in that case and must add nothing, which fixes the
    // precedence of 19. An empty expected text, as for 540 with column 230 set, means the code
    // writes nothing.
    CompruebaTextos({
        {"501", 0, nullptr, {501}, "Sólo tienes una opción, el 3/6."},
        {"515 cutting the lead", 0, [](TurnoAnalizado& t) { t.V(203) = 1; }, {515},
         "Teniendo un juego aceptable con 3 seises, incluida la doble, la mejor opción es cortar la salida con el "
         "3/6."},
        {"515 with the count", 45, [](TurnoAnalizado& t) { t.V(10) = 3; }, {515},
         "Teniendo 3 fichas de ese palo, incluida la doble, podrías jugar el 3/6 para abrir el juego a seises."},
        {"515 count, second wording", 60, [](TurnoAnalizado& t) { t.V(10) = 3; }, {515},
         "Tienes 3 fichas del palo de seises, incluida la doble. Puedes jugar el 3/6 para abrir el juego a ese "
         "palo."},
        {"515 count, third wording", 80, [](TurnoAnalizado& t) { t.V(10) = 3; t.V(203) = 1; }, {515},
         "Puedes cortar la salida con el 3/6 ya que, con 3 fichas que tienes del palo de seises, incluida la doble, "
         "es una buena elección."},
        {"515 column 19 wins over 22, then 18", 15,
         [](TurnoAnalizado& t) { t.V(19) = -2; t.V(22) = 5; t.V(18) = 2; }, {515},
         "Como tienes un juego aceptable con 3 seises, incluida la doble, una buena elección sería jugar el 3/6, a "
         "pesar de que existe la posibilidad de que puedan igualar al palo de salida. Además marcas el palo del "
         "único doble que tienes para que tu compañero te facilite su colocación y poder desarrollar el buen juego "
         "sin dobles que te quedaría."},
        {"515 column 22 by the open pip", 30, [](TurnoAnalizado& t) { t.V(22) = 5; }, {515},
         "Tienes un juego aceptable con 3 seises, incluida la doble, lo que te aconseja jugar el 3/6, además de que "
         "los contrarios no pueden igualar a su palo de salida."},
        {"515 column 22, low pip", 30,
         [](TurnoAnalizado& t) { Ficha(t, 3, 1); t.V(22) = 5; }, {515},
         "Tienes un juego malo de unos, lo que te aconseja jugar el 3/1, y además impides que igualen al palo de "
         "salida de la pareja contraria."},
        {"515 the only double", 60, [](TurnoAnalizado& t) { t.V(10) = 3; t.V(18) = 2; }, {515},
         "Tienes 3 fichas del palo de seises, incluida la doble. Puedes jugar el 3/6 para abrir el juego a ese "
         "palo. El único doble que tienes es el de seises, así que tu compañero deberá facilitarte su colocación "
         "para así quedarte con un buen juego sin dobles."},
        {"520", 0, nullptr, {520},
         "La 3/6 evita que igualen al palo de salida y, además, no quedas a fallo de seises porque no es la única "
         "ficha que tienes de ese palo."},
        {"520 blanca", 66, [](TurnoAnalizado& t) { Ficha(t, 3, 0); }, {520},
         "Jugando la 3/0 no hay posibilidad de que igualen al palo de salida y, además, no quedarías a fallo de ese "
         "palo porque no es la única blanca que tienes."},
        {"520 seis", 99, nullptr, {520},
         "Jugando la 3/6 no hay posibilidad de que igualen al palo de salida y, además, no quedarías a fallo de ese "
         "palo porque no es el único seis que tienes."},
        {"525", 33, [](TurnoAnalizado& t) { Ficha(t, 5, 5); }, {525},
         "La opción de la ficha doble 5/5 es más conservadora, pero evita que igualen al palo de salida aunque "
         "quedas a fallo de cincos."},
        {"525 last band", 66, [](TurnoAnalizado& t) { Ficha(t, 5, 5); }, {525},
         "Si elijes la doble 5/5 impides que igualen al palo de salida aunque quedas a fallo de cincos. Opción "
         "conservadora."},
        {"540", 0, [](TurnoAnalizado& t) { Ficha(t, 5, 5); }, {540},
         "Juega la 5/5. Aunque elegir la doble de cincos no es una buena jugada, no dispones de ninguna ficha mixta "
         "que no te deje a fallo de algún palo y que permita a tu compañero abrir de nuevo el juego a su palo de "
         "salida."},
        {"540 with mixed options that reopen", 0, [](TurnoAnalizado& t) { Ficha(t, 5, 5); t.V(230) = 1; }, {540}, ""},
        {"546", 33, [](TurnoAnalizado& t) { Ficha(t, 5, 5); }, {546},
         "Elije la 5/5. A pesar de ser una mala jugada, el doble de cincos es la mejor opción de que dispones."},
        {"547 blanca", 60, [](TurnoAnalizado& t) { Ficha(t, 3, 0); }, {547},
         "Aunque tienes un mal juego con sólo una blanca, la opción menos mala es jugar el 3/0."},
        {"547 seis", 79, nullptr, {547},
         "Aunque tienes un mal juego con sólo un seis, la opción menos mala es jugar el 3/6."},
        {"548", 25, nullptr, {548},
         "Jugando el 3/6 corres el riesgo de hacer pasar a tu compañero, pero aún así, la mejor opción es jugar esa "
         "ficha porque tienes un juego aceptable con 3 seises, incluida la doble."},
        {"550 double blank, no agreement", 34, [](TurnoAnalizado& t) { Ficha(t, 0, 0); }, {550},
         "La elección del blanca doble deja abiertos los dos palos de salida de tu compañero. La 0/0 es la mejor "
         "opción ya que una ficha mixta podría permitir al siguiente jugador igualar y hacer pasar a tu "
         "compañero."},
        {"550 last band", 66, [](TurnoAnalizado& t) { Ficha(t, 0, 0); }, {550},
         "Si elijes el blanca doble no cortas ninguno de los palos de salida. La 0/0 es la mejor elección. Una "
         "ficha mixta daría opción a la pareja contraria de igualar a un palo que hiciera daño a tu compañero."},
        {"552 and the partner's double", 66, [](TurnoAnalizado& t) { t.V(47) = 5; }, {552},
         "La elección de la ficha 3/6 parece ser la mejor opción porque igualaría la cadena a seises, uno de los "
         "palos de la salida de tu compañero y, además, tiene la oportunidad de jugar la ficha doble si está en su "
         "poder."},
        {"552 then 556", 45, nullptr, {552, 556},
         "La mejor opción es jugar la ficha mixta 3/6, que igualaría la mano a seises, un palo de salida de tu "
         "compañero ya que das opción a tu compañero de jugar de nuevo a cincos, su palo de salida."},
        {"554 then 557 after a mixed lead", 0, [](TurnoAnalizado& t) { t.V(226) = 2; }, {554, 557},
         "La opción de la ficha 3/6 es una mala jugada porque estarías cortando la salida de tu compañero, pero no "
         "tienes posibilidad de elegir otra mejor, aunque tu compañero no tenga opción de repetir por este lado a "
         "doses, uno de sus palos de salida."},
        {"554 then 557 after a double lead", 50,
         [](TurnoAnalizado& t) { t.V(226) = 2; t.c.mesa.Jugadas[1].Doble = -1; }, {554, 557},
         "La opción de jugar la ficha mixta 3/6, que corta la salida de tu compañero, es pésima, pero no tienes "
         "otra opción mejor, a pesar de que tu compañero no pueda jugar de nuevo por este lado a doses, su palo de "
         "salida."},
        {"547 then 557 last band", 80, [](TurnoAnalizado& t) { t.V(226) = 0; }, {547, 557},
         "Aunque quedas a fallo de seises, la opción menos mala es jugar el 3/6, aunque por este lado tu compañero "
         "no tenga opción de repetir el palo de blancas."},
    });
}

// In these cases 573 writes the sentence naming the tile, and the codes after it either extend
// that sentence or start another. The number is shared along the chain: 40 gives the second
// wording of 573 (25 to 49) and the second of 576 (33 to 65), so changing a bound in one code can
// alter several expected texts here.
TEST(ConclusionesCuartaJugada, Texts) {
    // Plays the 5/5 in place of the default 3/6. The texts for 575 and 576 depend on it, because
    // the strong suit they praise is read from the tile: with the 5/5 it comes out as "cincos".
    auto doble = [](TurnoAnalizado& t) { Ficha(t, 5, 5); };
    // Code 576 has two sets of wordings. Directly after 573 it continues the sentence with a
    // clause such as "ya que tienes"; after 575, which has already given a reason, it opens a new
    // sentence with "Así mismo" or "Además". With 70 the chain 573, 575, 576 takes bands 50 to 74,
    // 66 to 99 and 66 to 99. Code 593 changes form by band instead: up to 49 it is a separate
    // sentence, and from 50 a clause that replaces the period of 573 with a comma.
    CompruebaTextos({
        {"573", 0, nullptr, {573}, "La 3/6 es la elección más acertada."},
        {"575, then 576 as a sentence of its own", 0, doble, {573, 575, 576},
         "La 5/5 es la elección más acertada, ya que no puedes cortar el palo del jugador contrario. Así mismo, "
         "tienes un magnífico juego de cincos con el que tendrías opciones de ganar la mano."},
        {"576 continuing the tile sentence", 40, doble, {573, 576},
         "La opción de la ficha 5/5 es la más acertada, porque como tienes un magnífico juego de cincos puedes "
         "intentar aprovecharlo para ganar esta mano."},
        {"576 continuing, first band", 0, doble, {573, 576},
         "La 5/5 es la elección más acertada ya que tienes un magnífico juego de cincos con el que tendrías opciones "
         "de ganar la mano."},
        {"576 new sentence, last band", 70, doble, {573, 575, 576},
         "La ficha 5/5 es la mejor elección al no poder tapar el palo abierto por la pareja contraria. Además, con "
         "el juego excelente de cincos que tienes, podrías intentar ganar la mano."},
        {"577", 50, doble, {573, 577},
         "La ficha 5/5 es la mejor elección. También consigues soltar puntos porque tienes un juego débil."},
        {"578", 33, nullptr, {573, 578},
         "La opción de la ficha 3/6 es la más acertada. Con esta ficha das opción a tu compañero de jugar "
         "nuevamente a cincos con el 6/5, si lo tiene."},
        {"585: every option covers treses, with both more clauses", 0,
         [](TurnoAnalizado& t) {
             // The three tiles share the covered 3 and none is a double, which is what brings in
             // "cualquiera de las tres opciones"; the number word follows the length of this list.
             // Order matters too: the first pair is the tile that the expected text recommends.
             t.Opciones({{3, 6}, {3, 1}, {3, 4}});
             // Column 203 changes what is said to be cut: "la salida del jugador contrario" here,
             // against "el palo del jugador contrario" in the seven-option case, which has the
             // same random number and leaves the column unset.
             t.V(203) = 1;
             // With 4 in this column the closing clause speaks of the suit the partner played. The
             // column alone brings it in: the 3/6 leaves a 6 facing the 5 at the other end, so the
             // two ends do not match here.
             t.V(89) = 4;
             // The first suit in this order equals the open pip of the 3/6, and that equality adds
             // "abriendo el juego a tu mejor palo". A tile with another open pip would need
             // another value here to keep the clause.
             t.c.conocimiento.OrdenPalosTurno[1] = 6;
         },
         {573, 585},
         "La 3/6 es la elección más acertada, aunque cualquiera de las tres opciones posibles cortarían la salida "
         "del jugador contrario abriendo el juego a tu mejor palo e igualas la cadena al palo que jugó tu compañero "
         "para intentar hacerle daño al jugador contrario que salió."},
        {"585: the second wordings", 99,
         [](TurnoAnalizado& t) {
             // Two options covering the same pip are enough for the "cualquiera" wording. Unlike
             // the first wording, the one used from 50 up carries no number word, so the length of
             // this list does not show in the text.
             t.Opciones({{3, 6}, {3, 1}});
             // The two added clauses change wording after 50, while the "cualquiera" clause
             // changes after 49. A random number of 50 would therefore mix the second form of the
             // main clause with the first form of both additions; 99 gives the last form of all of
             // them.
             t.V(89) = 4;
             // Again the open pip of the 3/6, this time producing "poniendo de cara el palo de tu
             // juego fuerte". Column 203 stays unset, so the text speaks of the opposing pair's
             // suit and not of their lead.
             t.c.conocimiento.OrdenPalosTurno[1] = 6;
         },
         {573, 585},
         "La elección de la ficha 3/6 puede ser la mejor opción, teniendo en cuenta que, de todas maneras, "
         "cualquiera de las posibles opciones taparían el palo de la pareja contraria poniendo de cara el palo de tu "
         "juego fuerte, y también cuadras la mano al palo abierto por tu compañero, por lo que podrías hacer pasar "
         "al oponente que salió."},
        {"585: a double among the options; matching the ends", 40,
         [](TurnoAnalizado& t) {
             // Both tiles cover the 3, yet the 3/3 in the list rules out the "cualquiera" wording
             // and the text falls back to what the recommended tile alone does. That form has
             // three bands, so 40 gives ", puesto que tapas" (33 to 65), while the matching clause
             // is still in its first band (up to 50).
             t.Opciones({{3, 5}, {3, 3}});
             // Entries 1 and 2 stand for the two ends. The 3/5 covers end 1 and leaves a 5 against
             // the 5 of end 2, whose owner is seat 3. Since that is not the seat that led,
             // matching the ends is reported as a way to hurt the leader.
             t.c.conocimiento.DuenoExtremo = {0, 4, 3};
         },
         {573, 585},
         "La opción de la ficha 3/5 es la más acertada, puesto que tapas el palo de la pareja contraria e igualas "
         "a un palo que puede hacerle daño al jugador que salió."},
        {"585: no match clause when the leader owns the other end", 51,
         [](TurnoAnalizado& t) {
             // The 5/2 covers the 5 and not the 3, so the options no longer share a covered pip
             // and the singular "tapas" is expected even though neither tile is a double.
             t.Opciones({{3, 5}, {5, 2}});
             // The only change that matters for the match is the owner of end 2, now seat 1, the
             // leader. The 3/5 still leaves equal ends, but matching the leader's own suit would
             // not hurt him, so the clause is dropped and the sentence closes after "contraria".
             // With 51 it would otherwise have read ", y también cuadras la mano a un palo". Code
             // 594 uses the same owner value to choose between the lead suit and just an opposing
             // suit.
             t.c.conocimiento.DuenoExtremo = {0, 4, 1};
         },
         {573, 585}, "La ficha 3/5 es la mejor elección, puesto que tapas el palo de la pareja contraria."},
        {"585: seven options covering one pip have no number word", 0,
         [](TurnoAnalizado& t) { t.Opciones({{3, 6}, {3, 1}, {3, 4}, {3, 2}, {3, 0}, {3, 5}, {3, 1}}); }, {573, 585},
         "La 3/6 es la elección más acertada, aunque cualquiera de las  opciones posibles cortarían el palo del "
         "jugador contrario."},
        // The first wording is a sentence of its own: the period before it stays.
        {"593 a sentence of its own", 0, nullptr, {573, 593},
         "La 3/6 es la elección más acertada. Además tienes el 6/5, por lo que evitas que los oponentes puedan "
         "igualar a cincos."},
        {"593 a clause", 50, nullptr, {573, 593},
         "La ficha 3/6 es la mejor elección, y los contrarios no pueden igualar a cincos porque tú tienes el 6/5."},
        {"594 the leader's suit", 66, [](TurnoAnalizado& t) { t.c.conocimiento.DuenoExtremo = {0, 4, 1}; }, {573, 594},
         "La ficha 3/6 es la mejor elección. Tienes un juego muy bueno con el que podrías ganar la mano, aunque "
         "iguales al palo de la salida contraria."},
        {"594 another suit", 0, [](TurnoAnalizado& t) { t.c.conocimiento.DuenoExtremo = {0, 4, 3}; }, {573, 594},
         "La 3/6 es la elección más acertada. Tienes un muy buen juego que te puede permitir ganar la mano, aunque "
         "iguales al palo contrario."},
        {"597", 66, nullptr, {573, 597},
         "La ficha 3/6 es la mejor elección. Tu compañero ha pasado, por tanto, tú eres el jugador mano de la "
         "pareja y debes intentar desarrollar tu juego."},
    });
}

// Bounds are inclusive upper limits and each row ends at 99, so a row divides the numbers 0 to 99
// without gaps. The limits are not uniform among codes with three wordings: 525 and 550 keep their
// first wording up to 33, while 520, 540 and 546 leave theirs after 32.
TEST(ConclusionesPrimerasJugadas, Bands) {
    // A row holds the codes, pairs of upper bound and expected fragment, and an optional change to
    // the turn. Fragments need only tell one wording from its neighbours. Code 515 has three rows
    // because its main sentence, the column 19 clause and the column 18 sentence divide the same
    // number differently: 31 gives "te aconseja", ", a pesar de" and " También le indicas". The "0
    // fichas" fragments are right for this setup: the count is taken from column 10, left unset
    // here, and not from the three seises in the hand.
    CompruebaBandas({
        {{501}, {{11, "opción, el"}, {24, "una ficha, el"}, {36, "Sólo puedes jugar el"}, {49, "La única opción"},
                 {61, "que puedes jugar es el"}, {74, "tienes para jugar es el"}, {86, "que tienes para jugar."},
                 {99, "que puedes jugar."}}},
        {{515}, {{14, "Teniendo un juego"}, {29, "Como tienes"}, {44, "te aconseja"}, {59, "Teniendo 0 fichas"},
                 {79, "Tienes 0 fichas"}, {99, "Puedes jugar el"}}},
        {{515}, {{32, ", a pesar de"}, {65, ", aunque dejes"}, {99, ", contando con"}},
         [](TurnoAnalizado& t) { t.V(19) = -2; }},
        {{515}, {{29, " Además marcas"}, {59, " También le indicas"}, {99, " El único doble"}},
         [](TurnoAnalizado& t) { t.V(18) = 2; }},
        {{520}, {{32, "La 3/6 evita"}, {65, "Con la 3/6"}, {99, "Jugando la 3/6"}}},
        {{525}, {{33, "La opción de la ficha doble"}, {65, "La elección de la doble"}, {99, "Si elijes"}}},
        {{540}, {{32, "Juega la"}, {65, "Elije la"}, {99, "Coloca la"}}},
        {{546}, {{32, "Juega la"}, {65, "Elije la"}, {99, "Coloca la"}}},
        {{547}, {{19, "Aunque te quedas"}, {39, "Jugando a"}, {59, "Al jugar"}, {79, "mal juego"},
                 {99, "Aunque quedas"}}},
        {{548}, {{24, "Teniendo un juego"}, {49, "Jugando el"}, {74, "Con ese juego"}, {99, "Tienes un juego"}}},
        {{550}, {{33, "La opción de la ficha"}, {65, "La elección del"}, {99, "Si elijes el"}}},
        {{552}, {{32, "La opción de la ficha"}, {65, "La mejor opción"}, {99, "La elección de la ficha"}}},
        {{552}, {{32, ", permitiendo"}, {65, ", y así"}, {99, " y, además, tiene"}},
         [](TurnoAnalizado& t) { t.V(47) = 5; }},
        {{554}, {{32, "La opción de la ficha"}, {65, "La opción de jugar"}, {99, "La elección de la ficha"}}},
        {{552, 556}, {{14, ", porque dejas"}, {29, ", teniendo en cuenta"}, {44, ", además tu compañero"},
                      {59, " ya que das"}, {79, " y así tu"}, {99, " y tu compañero tiene"}}},
        {{552, 557}, {{24, "opción de repetir por este lado"}, {49, "abrir de nuevo por este lado"},
                      {74, "jugar de nuevo por este lado"}, {99, "por este lado tu compañero no tenga"}}},
    });
}

// Rows for continuing codes begin with 573 because clauses such as 575, 585 and 593 are left out
// when no sentence comes before them. Without it, their fragments would not appear in any band.
TEST(ConclusionesCuartaJugada, Bands) {
    // Used by the 575 and 576 rows only; the others keep the 3/6, which the fragments of 573 name,
    // or set their own tile.
    auto doble = [](TurnoAnalizado& t) { Ficha(t, 5, 5); };
    // Leading punctuation in a fragment is part of the check, since it shows how the clause joins
    // the sentence: 575 starts with a comma in its first band and with a plain blank in the other
    // two. Code 585 needs five rows, one for each clause with its own limits: 49 when all options
    // cover the same pip, 32 and 65 when only the chosen tile is described, and 50 for the best
    // suit, the partner's suit and matching ends. The last of these plays the 3/5 so that both
    // ends become 5.
    CompruebaBandas({
        {{573}, {{24, "La 3/6 es"}, {49, "La opción de"}, {74, "La ficha 3/6"}, {99, "La elección de"}}},
        {{573, 575}, {{32, ", ya que no puedes"}, {65, " puesto que no"}, {99, " al no poder"}}, doble},
        {{573, 576}, {{32, " ya que tienes"}, {65, ", porque como"}, {99, ", puesto que con"}}, doble},
        {{573, 575, 576}, {{32, " Así mismo, tienes"}, {65, " Además, como"}, {99, " Además, con"}}, doble},
        {{573, 577}, {{49, "Como tienes"}, {99, "También consigues"}}},
        {{573, 578}, {{32, "Esta ficha le"}, {65, "Con esta ficha"}, {99, "Tu compañero podría"}}},
        {{573, 585}, {{49, ", aunque cualquiera"}, {99, ", teniendo en cuenta"}},
         [](TurnoAnalizado& t) { t.Opciones({{3, 6}, {3, 1}}); }},
        {{573, 585}, {{32, ", ya que cortas el palo del jugador"}, {65, ", puesto que tapas"},
                      {99, ", ya que cortas el palo del contrario"}}},
        {{573, 585}, {{50, " abriendo el juego"}, {99, " poniendo de cara"}},
         [](TurnoAnalizado& t) { t.c.conocimiento.OrdenPalosTurno[1] = 6; }},
        {{573, 585}, {{50, " e igualas la cadena"}, {99, ", y también cuadras la mano al palo abierto"}},
         [](TurnoAnalizado& t) { t.V(89) = 4; }},
        {{573, 585}, {{50, " e igualas a un palo"}, {99, ", y también cuadras la mano a un palo"}},
         [](TurnoAnalizado& t) { Ficha(t, 3, 5); }},
        {{573, 593}, {{49, ". Además tienes"}, {99, ", y los contrarios"}}},
        {{573, 594}, {{32, "Tienes un muy buen"}, {65, "Dispones de"}, {99, "Tienes un juego muy bueno"}}},
        {{573, 597}, {{32, "Como tu compañero"}, {65, "Ahora eres"}, {99, "Tu compañero ha pasado"}}},
    });
}

}  // namespace
}  // namespace tarvelo
