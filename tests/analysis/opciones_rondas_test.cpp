// The remarks of the first rounds: strong suits and doubles (315-380),
// matching the chain ends (319-376), the suits of the opening lead (350-357)
// and whose suit a play covers (388, 392). Texts written from the wordings.
#include "opciones_prueba.h"

namespace tarvelo::prueba {
namespace {

// Checks the exact Spanish sentence that one remark code appends for a hand-seated candidate.
// Every test builds a table of cases and hands it to CompruebaCasos, which rebuilds the position,
// runs the case's setup, writes the code with its data and compares the whole appended text,
// leading blank included. The wording of a code also depends on AzarMano: the fixture leaves it at
// 10, and this helper moves it when a case wants another variant. A setup fills only the tables
// its sentence reads, so the tables need not add up to a full position.
void Azar(Opciones& f, int azar) { f.m.AzarMano = static_cast<std::int16_t>(azar); }

// The first two cases share candidate and code and differ only in AzarMano, 10 against 99, yet
// expect different sentences. A change to the bands or to the order of the wordings therefore
// shows up here even when the facts behind the remark are untouched.
TEST_F(Opciones, StrongSuitsAndDoubles) {
    const std::vector<CasoOpcion> casos{
        {"315 first band", [](Opciones& f) { f.Candidata(2, 6, 1); }, 315, {},
         " Sería una buena opción de abrir el juego a seises que es un palo fuerte."},
        {"315 last band", [](Opciones& f) { f.Candidata(2, 6, 1); Azar(f, 99); }, 315, {},
         " El palo de seises es un palo bastante fuerte."},
        {"316 middle band", [](Opciones& f) { f.Candidata(2, 6, 1); Azar(f, 40); }, 316, {},
         " El de seises es tu juego más fuerte."},
        {"318 third band", [](Opciones& f) { Azar(f, 66); }, 318, {}, " Mandarías el palo de la única doble que tienes."},
        {"323 the best suit alone",
         [](Opciones& f) {
             f.Candidata(1, 2, 4);
             // The suit told as the good one is not the one the candidate opens (2) but the one
             // ranked first in OrdenPalosTurno, and its count comes from FichasDePalo for seat 4:
             // 6 and 5 give "5 seises". Data {0, 1} leaves out the reason about doubles.
             f.k.OrdenPalosTurno[1] = 6;
             f.k.FichasDePalo[4][6] = 5;
         },
         323, {0, 1}, " Mandarías a un palo bajo, justificado porque tienes un juego excelente con 5 seises."},
        {"323 both facts",
         [](Opciones& f) {
             f.Candidata(2, 1, 4);
             f.k.OrdenPalosTurno[1] = 6;
             f.k.FichasDePalo[4][6] = 5;
             // The two data values act as switches, and numbers other than 1 count as set: -1
             // brings in the reason about doubles and 8 the one about the strong suit, joined by
             // "y, además,". With {0, 1} above only the second reason appears.
             f.k.DoblesEnMano[4] = 1;
         },
         323, {-1, 8},
         " Buena opción de abrir un palo bajo porque tienes un buen juego con sólo una doble y, además, un juego excelente "
         "con 5 seises."},
        {"323 three doubles have no words",
         [](Opciones& f) {
             f.Candidata(6, 0, 4);
             f.k.DoblesEnMano[4] = 3;
         },
         323, {1, 0}, " Abrirías el juego a un palo bajo de forma justificada, porque tienes ."},
        {"324 two doubles",
         [](Opciones& f) {
             f.Candidata(1, 5, 3);
             // No tiles are dealt with Mano: "dos dobles" comes from the count in DoblesEnMano.
             // Data {1, 0} keeps the strong suit out of the sentence, so OrdenPalosTurno can stay
             // unset.
             f.k.DoblesEnMano[4] = 2;
         },
         324, {1, 0}, " Con esta ficha abres un palo alto para ir soltando puntos porque con dos dobles no tienes muchas opciones."},
        {"324 both facts",
         [](Opciones& f) {
             f.Candidata(1, 4, 3);
             f.k.DoblesEnMano[4] = 5;
             f.k.OrdenPalosTurno[1] = 2;
             // Both reasons are on again, but the strong suit has only two tiles, so the text says
             // "de sólo 2 fichas" instead of praising it. The suit is 2, from OrdenPalosTurno[1],
             // while the candidate opens 4, the high suit the sentence begins with.
             f.k.FichasDePalo[4][2] = 2;
         },
         324, {1, 1},
         " Buena opción de jugar un palo alto ya que tienes un juego regular con cinco dobles y, además, un palo fuerte de "
         "sólo 2 fichas."},
        {"359 blanks",
         [](Opciones& f) {
             f.Candidata(2, 0, 3);
             f.k.FichasDePalo[4][0] = 4;
         },
         359, {4}, " Como tienes 4 blancas podrías hacerle daño con este palo fuerte a tu compañero en su segunda jugada."},
        {"359 treses",
         [](Opciones& f) {
             f.Candidata(2, 3, 1);
             // The count in the text comes from this table, since the case passes no data and
             // still reads "5 treses". AzarMano is 10 here as in the case of the blanks, so the
             // different sentence is not a matter of band.
             f.k.FichasDePalo[4][3] = 5;
         },
         359, {}, " Tienes 5 treses y podrías hacer pasar con este palo fuerte a tu compañero en su siguiente turno."},
        {"362 the only tile of its suit",
         [](Opciones& f) {
             f.Candidata(4, 4, 1);
             // The count includes the double being described: 1 means that seat 4 has no other
             // tile of fours, hence "sólo esta doble". With 3 in the next case the text gives the
             // number of tiles instead.
             f.k.FichasDePalo[4][4] = 1;
         },
         362, {}, " Tienes muy pocas posibilidades de que te la ahorquen porque tienes sólo esta doble de ese palo."},
        {"362 three tiles, second band",
         [](Opciones& f) {
             f.Candidata(4, 4, 1);
             f.k.FichasDePalo[4][4] = 3;
             Azar(f, 33);
         },
         362, {}, " Con 3 fichas del palo de cuatros tienes algunas posibilidades de que sea ahorcada."},
        {"362 five tiles have no word",
         [](Opciones& f) {
             f.Candidata(4, 4, 1);
             f.k.FichasDePalo[4][4] = 5;
             Azar(f, 70);
         },
         362, {}, " Tiene  de ser ahorcada porque tienes 5 fichas de ese palo."},
        {"380 blank double", [](Opciones& f) { f.Candidata(3, 0, 1); Azar(f, 30); }, 380, {},
         " Jugándola te quedarías sólo con la blanca doble de ese palo."},
        {"380 last band", [](Opciones& f) { f.Candidata(1, 3, 5); Azar(f, 75); }, 380, {},
         " Del palo de treses te quedarías sólo con la doble si juegas esta ficha."},
    };
    // A failed comparison does not stop the table: EXPECT_EQ reports the case by its name and the
    // loop goes on. Position, knowledge, choice and match data are rebuilt for each case, so an
    // Azar or Columna call does not reach the next one.
    CompruebaCasos(*this, casos);
}

// The tile named in these remarks joins the suit the candidate opens to the suit at the other end,
// with the open pip first. Candidata(3, 0, 4) gives 0/4, and Candidata(1, 6, 0) gives 6/0, not
// 0/6. Swapping the pips or sorting them would break the expected texts.
TEST_F(Opciones, MatchingTheChainEnds) {
    const std::vector<CasoOpcion> casos{
        {"319 a blank open against a four", [](Opciones& f) { f.Candidata(3, 0, 4); }, 319, {},
         " Deja abierta la posibilidad de que igualen a cuatros si los oponentes tienen el 0/4."},
        {"319 open six", [](Opciones& f) { f.Candidata(3, 6, 2); }, 319, {},
         " No tienes el 6/2, por tanto, podría igualar a doses la pareja contraria."},
        {"320 open three", [](Opciones& f) { f.Candidata(3, 3, 1); }, 320, {},
         " Evitaría que un contrario pudiera cuadrar a unos y, además, no te deja a fallo de treses porque está "
         "acompañada."},
        {"321 open five", [](Opciones& f) { f.Candidata(5, 5, 0); }, 321, {},
         " Doblándote a cincos evitas que igualen al palo de blancas."},
        {"322 second band", [](Opciones& f) { f.Candidata(2, 5, 1); Azar(f, 50); }, 322, {},
         " Como tienes el 5/1 no podrían igualar a unos, uno de los palos de la salida contraria."},
        {"340 no mixed tile", [](Opciones& f) { f.Candidata(3, 3, 6); }, 340, {},
         " Jugándola impides a tu compañero igualar a seises, su palo de salida."},
        {"340 one mixed tile",
         [](Opciones& f) {
             f.Candidata(1, 1, 6);
             // Column 230 carries the number of mixed tiles the sentence speaks of. Unset, as in
             // the case before, the double is presented as a way to stop the partner; 1 gives "una
             // ficha mixta" and 3 gives "tres fichas mixtas", and both advise against laying it.
             f.Columna(230, 1);
         },
         340, {}, " Teniendo una ficha mixta con la que tu compañero tendría opciones de igualar la mano a seises, no deberías "
                  "jugar esta doble."},
        {"340 three mixed tiles",
         [](Opciones& f) {
             f.Candidata(5, 5, 6);
             f.Columna(230, 3);
         },
         340, {},
         " Tienes tres fichas mixtas que darían entrada a tu compañero para igualar a seises, su palo de salida, por tanto, "
         "no deberías doblarte a cincos."},
        {"346 the double may follow, middle band",
         [](Opciones& f) {
             f.Candidata(2, 5, 5);
             f.Columna(47, 5);
             Azar(f, 40);
         },
         346, {}, " Esta ficha iguala la mano al palo de salida de tu compañero (a cincos), que podría doblarse si tuviera el "
                  "cinco doble."},
        {"346 the blank double, last band",
         [](Opciones& f) {
             f.Candidata(3, 0, 0);
             // The same 5 is used here with blanks as with fives above, so the column's value is
             // not the pip: the suit comes from the candidate. The blank also takes feminine
             // words, "la blanca doble" where the other case has "el cinco doble".
             f.Columna(47, 5);
             Azar(f, 66);
         },
         346, {},
         " Esta ficha permite cuadrar el juego a blancas, el palo de salida de tu compañero. Si tuviera la blanca doble, "
         "podría doblarse."},
        {"346 first band",
         [](Opciones& f) {
             f.Candidata(2, 5, 5);
             // Column 47 is what lets the text go on to the double. The next case keeps the same
             // candidate and the same AzarMano of 10 but leaves the column unset, and its sentence
             // stops after "(a cincos)".
             f.Columna(47, 5);
         },
         346, {},
         " Jugando esta ficha mixta igualas la cadena al palo de salida de tu compañero (a cincos). Además podría dar "
         "salida al doble si lo tuviera."},
        {"346 without the double", [](Opciones& f) { f.Candidata(2, 5, 5); }, 346, {},
         " Jugando esta ficha mixta igualas la cadena al palo de salida de tu compañero (a cincos)."},
        {"367 last band", [](Opciones& f) { f.Candidata(1, 4, 2); Azar(f, 99); }, 367, {},
         " Como también tienes el 4/2 impides que la pareja que salió iguale a doses."},
        {"376 open two", [](Opciones& f) { f.Candidata(1, 2, 3); }, 376, {3},
         " Tu compañero tendría opción de repetir el palo jugado en su turno con el 2/3, si lo tuviera."},
        {"376 open six", [](Opciones& f) { f.Candidata(1, 6, 0); }, 376, {0},
         " Posibilita que tu compañero juegue nuevamente a blancas, el palo jugado en su turno, con el 6/0."},
    };
    CompruebaCasos(*this, casos);
}

TEST_F(Opciones, TheSuitsOfTheOpeningLead) {
    const std::vector<CasoOpcion> casos{
        {"350 both suits open",
         [](Opciones& f) {
             f.Candidata(4, 4, 1);
             // Candidata plays on side 1 by default, so end 2 is the one left as it was. Besides
             // the pips, its owner is all that separates this case from the next: 1 here goes with
             // two open suits, 3 there with a single one.
             f.k.DuenoExtremo[2] = 1;
         },
         350, {}, " Doblándote a cuatros quedan abiertos los dos palos de la salida de tu compañero."},
        {"350 one suit open",
         [](Opciones& f) {
             f.Candidata(3, 3, 1);
             f.k.DuenoExtremo[2] = 3;
         },
         350, {}, " Jugando esta ficha dejarías abierto el palo de salida de tu compañero."},
        {"354 open two", [](Opciones& f) { f.Candidata(4, 2, 1); }, 354, {},
         " Esta ficha taparía el palo de salida de tu compañero. No es una buena opción."},
        {"356 the partner may match his last opening suit",
         [](Opciones& f) {
             f.Candidata(4, 1, 6);
             f.Jugada(1, 2, 6, 4);
             // The strong suits sit in slots 1 and 2, and 99 stands for no suit, as SetUp leaves
             // them. The 6 is both a pip of the opening 6/4 and the suit at the other end, so the
             // remark is about matching it with the 1/6. Data 2 is the partner's seat, which gives
             // "Tu compañero".
             f.e.PalosFuertes = {0, 6, 99};
         },
         356, {2}, " Tu compañero tendría opción de igualar el juego a seises, uno de sus palos de salida, si tuviera el 1/6."},
        {"356 the one suit given second",
         [](Opciones& f) {
             f.Candidata(4, 3, 6);
             f.Jugada(1, 2, 6, 4);
             // With the 6 in the second slot and the first one empty, the 3/6 is still named but
             // the suit is not: the text speaks only of "uno de sus palos de salida".
             f.e.PalosFuertes = {0, 99, 6};
         },
         356, {2},
         " Deja abierta la posibilidad de que tu compañero pudiera igualar la cadena a uno de sus palos de salida, si "
         "tuviera el 3/6."},
        {"356 both suits of a mixed opening",
         [](Opciones& f) {
             f.Candidata(4, 0, 6);
             f.Jugada(1, 1, 5, 2);
             // Both slots hold the pips of the opening 5/2, and neither is the 6 at the other end,
             // so the sentence speaks of repeating the two suits, not of matching. They are told
             // in slot order, fives and then twos.
             f.e.PalosFuertes = {0, 5, 2};
         },
         356, {1}, " Permitiría que el jugador que salió pudiera repetir el juego a cincos y a doses, sus palos de salida."},
        {"356 an opening double",
         [](Opciones& f) {
             f.Candidata(1, 4, 6);
             f.Jugada(1, 1, 3, 3);
             f.e.PalosFuertes = {0, 3, 99};
         },
         356, {1},
         " El jugador que salió tendría la opción de abrir nuevamente el juego a su palo de salida (a treses)."},
        {"357 his tile and a tile laid",
         [](Opciones& f) {
             f.Candidata(2, 3, 6);
             // Jugada fills the play record but leaves JugadorSalida alone, so the leader has to
             // be set as well. With 2 the text says "tu compañero"; the cases that keep the
             // fixture's 1 say "el jugador que salió".
             f.m.JugadorSalida = 2;
             f.Jugada(1, 2, 4, 1);
             f.Mano(4, {{3, 4}, {6, 6}});
             // The candidate opens 3 and the opening was 4/1, so the partner would need the 3/4 or
             // the 3/1 to show one of his suits again on this branch. Seat 4 holds the first and
             // the second is laid, and each gets its own reason.
             f.k.FichaJugada[static_cast<std::size_t>(NumeroDeFicha(3, 1))] = true;
         },
         357, {},
         " Impediría a tu compañero abrir nuevamente ninguno de sus palos de salida por esta rama porque tú tienes el 3/4 "
         "y ya está puesto el 3/1."},
        {"357 two tiles laid",
         [](Opciones& f) {
             f.Candidata(2, 6, 3);
             f.Jugada(1, 1, 4, 1);
             f.k.FichaJugada[static_cast<std::size_t>(NumeroDeFicha(6, 1))] = true;
             // Both blocking tiles are laid, so one "ya está puesto" serves for the two. They are
             // told in the order of the opening's pips, 4 and then 1, although the marks are set
             // here the other way round.
             f.k.FichaJugada[static_cast<std::size_t>(NumeroDeFicha(6, 4))] = true;
         },
         357, {},
         " Con esta ficha impides que el jugador que salió tenga opción de repetir ninguno de sus palos de salida porque "
         "ya está puesto el 6/4 y el 6/1."},
        {"357 opening double, no reason",
         [](Opciones& f) {
             f.Candidata(1, 2, 5);
             // A double opens a single suit, so one tile decides, here the 2/5. It is neither in
             // seat 4's hand nor marked as laid, and the sentence ends without a "porque". The
             // next two cases supply one of those facts each and get the clause back.
             f.Jugada(1, 1, 5, 5);
         },
         357, {}, " El jugador que salió no tendría opción de abrir de nuevo su palo de salida por este lado."},
        {"357 opening double, his tile",
         [](Opciones& f) {
             f.Candidata(3, 1, 6);
             f.Jugada(1, 1, 6, 6);
             f.Mano(4, {{1, 6}});
             Azar(f, 40);
         },
         357, {},
         " No das opción a que el jugador que salió pueda repetir su palo de salida por este lado porque tú tienes el 1/6."},
        {"357 opening double, the tile laid",
         [](Opciones& f) {
             f.Candidata(3, 0, 6);
             f.Jugada(1, 1, 4, 4);
             f.k.FichaJugada[static_cast<std::size_t>(NumeroDeFicha(0, 4))] = true;
             Azar(f, 80);
         },
         357, {},
         " El jugador que salió no podría jugar nuevamente por este lado su palo de salida porque ya está puesto el 0/4."},
    };
    CompruebaCasos(*this, casos);
}

TEST_F(Opciones, CuttingAndCoveringASuit) {
    const std::vector<CasoOpcion> casos{
        {"388 the partner passed, then the match",
         [](Opciones& f) {
             f.Candidata(4, 2, 2);
             // A pass is recorded with 9 in both faces and in the action. That makes the reason
             // "porque pasó en su turno de juego"; a record with a real tile gives another reason,
             // as in the case of the 4/3.
             f.Jugada(2, 2, 9, 9, 9);
             f.Columna(86, 1);
             f.Falta(2, 4);
             // The match clause goes with column 89. In the two cases of code 388 that set it, the
             // suit opened equals the one at the other end (2 and 2 here, 5 and 5 later); the
             // others have unlike ends and no such clause.
             f.Columna(89, 4);
             Azar(f, 40);
         },
         388, {1},
         " Esta ficha tapa la salida del jugador contrario, y tu compañero falla a ese palo porque pasó en su turno de "
         "juego, además de igualar la mano a doses, el palo que jugó tu compañero."},
        {"388 the other opponent without the match",
         [](Opciones& f) {
             f.Candidata(4, 6, 2);
             f.Columna(90, 1);
         },
         388, {3}, " Esta opción es lógica porque tapas el palo del contrario."},
        {"388 the partner had no choice",
         [](Opciones& f) {
             f.Candidata(4, 0, 2);
             f.Jugada(2, 2, 4, 3);
             f.Columna(86, 1);
             f.Falta(2, 4);
         },
         388, {3},
         " Buena elección porque cortas el palo del contrario, y tu compañero falla a ese palo porque no pensó cuando "
         "jugó la 4/3."},
        {"388 a lack the facts do not settle is not told",
         [](Opciones& f) {
             f.Candidata(4, 0, 2);
             f.Jugada(2, 2, 4, 3);
             f.Columna(86, 1);
             // Column 86 is set as in the case above, but the lack is written in PaloFalla instead
             // of PaloFallaPorHechos. The sentence must then stop before the partner: a lack is
             // told as a fact only when the facts settle it.
             f.k.PaloFalla[2][4] = true;
         },
         388, {3}, " Buena elección porque cortas el palo del contrario."},
        {"388 the match, the other opponent and his pair's lead",
         [](Opciones& f) {
             f.Candidata(4, 5, 5);
             f.Jugada(3, 3, 1, 4);
             f.Columna(89, 4);
             f.Columna(90, 1);
             Azar(f, 70);
         },
         388, {1},
         " Esta ficha es una buena opción porque corta la salida del contrario y, además, repites el palo de cincos para "
         "igualar el juego al palo que abrió tu compañero y al que rehusó jugar Jugador3, que tuvo que cortar la salida "
         "de su pareja."},
        {"392 the partner's tile played without a choice",
         [](Opciones& f) {
             f.Candidata(5, 2, 3);
             f.Jugada(1, 1, 6, 4);
             f.Jugada(2, 2, 4, 5);
             f.k.DuenoExtremo[1] = 2;
             // This flag and DuenoExtremo are indexed by chain end, not by seat: end 1 shows the 5
             // that seat 2 opened with his 4/5, and he had no choice in it.
             f.k.ExtremoSinPensar[1] = true;
         },
         392, {},
         " Esta ficha corta el palo que abrió tu compañero, aunque era su única opción porque Jugador2 no pensó la "
         "jugada."},
        {"392 the partner's suit refused, the opponents' lead cut",
         [](Opciones& f) {
             f.Candidata(5, 6, 3);
             f.Jugada(1, 1, 1, 4);
             f.Jugada(2, 2, 4, 5);
             f.Jugada(3, 3, 1, 3);
             f.k.DuenoExtremo[1] = 2;
             // The records trace the refusal. The 1/4 and the 4/5 leave ends 1 and 5, and seat 3
             // covers the 1, a pip of his partner's lead, instead of playing on the 5. The
             // candidate now covers that 5.
             f.Columna(95, -1);
         },
         392, {},
         " Taparías el palo que tu compañero abrió anteriormente, palo que rehusó jugar Jugador3 que tuvo que tapar la "
         "salida de su pareja."},
        {"392 a match that also opens an opening pip: no risk sentences",
         [](Opciones& f) {
             f.Candidata(1, 4, 4);
             f.Jugada(1, 1, 6, 4);
             f.Jugada(2, 2, 4, 3);
             f.k.DuenoExtremo[1] = 3;
             // The 4 opened is a pip of the lead 6/4, but the other end shows 4 too, so the play
             // is told as a match and no sentence about risk follows. In the next case the ends
             // are 4 and 2, and the warning appears.
             f.k.DuenoExtremo[2] = 1;
         },
         392, {},
         " Esta ficha cortaría el palo abierto por Jugador3, pero deja sin tapar la salida. Además, cuadras la mano a "
         "cuatros, palo de salida de los contrarios."},
        {"392 the leader's suit covered, his other suit opened, no backing",
         [](Opciones& f) {
             f.Candidata(6, 4, 2);
             f.Jugada(1, 1, 4, 1);
             f.k.DuenoExtremo[1] = 1;
         },
         392, {},
         " Esta ficha taparía la salida de Jugador1 y, además, abres el juego al palo al que ha salido la pareja "
         "contraria. No estás apoyado por unas buenas fichas y es una jugada arriesgada. Es una mala elección."},
        {"392 the opening pip opened with backing, third band",
         [](Opciones& f) {
             f.Candidata(6, 1, 2);
             f.Jugada(1, 1, 4, 1);
             f.k.DuenoExtremo[1] = 1;
             // BuenJuego decides how the risk is judged. Left unset in the case above, the play is
             // called a bad choice; set here, the same kind of play is "apoyada por un buen
             // juego".
             f.e.BuenJuego = true;
             Azar(f, 90);
         },
         392, {},
         " Con esta ficha cortas el palo de salida de Jugador1 y, también, abrirías el palo de salida de los contrarios. "
         "Esta jugada arriesgada está apoyada por un buen juego."},
        {"392 both risk columns: only the first",
         [](Opciones& f) {
             f.Candidata(6, 1, 2);
             f.Jugada(1, 1, 5, 3);
             f.k.DuenoExtremo[1] = 1;
             f.e.BuenJuego = true;
             f.Columna(94, 1);
             // With columns 94 and 93 both set, only one risk sentence may be written. The remark
             // about a single tile, which the next case gets with column 93 alone, must not
             // appear.
             f.Columna(93, 1);
         },
         392, {}, " Con esta ficha cortas el palo de salida de Jugador1. Esta jugada es bastante arriesgada, aunque estaría "
                  "apoyada por un buen juego."},
        {"392 a single tile to cut the lead",
         [](Opciones& f) {
             f.Candidata(3, 5, 2);
             f.Jugada(1, 1, 3, 0);
             f.k.DuenoExtremo[1] = 1;
             f.k.OrdenPalosTurno[1] = 6;
             f.Columna(93, 1);
         },
         392, {},
         " Cortarías el palo de salida de Jugador1, aunque teniendo una sóla ficha para cortarla, un buen juego de seises "
         "y la ficha que podría igualar al palo de salida, es una opción a tener en cuenta."},
        {"392 the partner passed on an opening double",
         [](Opciones& f) {
             f.Candidata(5, 2, 6);
             f.Jugada(1, 1, 6, 6);
             f.Jugada(2, 2, 9, 9, 9);
             // Seat 3 owns the end being covered, while the 6 of the opening 6/6 still shows at
             // the other one, hence "deja sin tapar la salida". The partner's pass is taken from
             // play record 2; no column is set for it.
             f.k.DuenoExtremo[1] = 3;
             Azar(f, 70);
         },
         392, {},
         " Esta ficha cortaría el palo abierto por Jugador3, pero deja sin tapar la salida, además, tu compañero no tenía "
         "ficha para jugar y pasaba a ese palo de salida."},
    };
    CompruebaCasos(*this, casos);
}

}  // namespace
}  // namespace tarvelo::prueba
