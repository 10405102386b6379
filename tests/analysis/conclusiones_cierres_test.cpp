// Wordings of the conclusions at the end of a hand: the result the
// look-ahead foresees, the closing advice with its points estimate and score
// comment, the warnings on other options (joined in series), the double key
// that closes both ends, the look-ahead's reasons and the final sentence.
#include "conclusiones_prueba.h"
#include "reglas_anotacion.h"
#include "engine/totales.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using prueba::CompruebaBandas;
using prueba::CompruebaTextos;
using prueba::Ficha;
using prueba::T;
using prueba::TurnoAnalizado;

// The seat comes first, then the two halves of the tile in either order. The texts put the larger
// half first: seat 2 with 1 and 5 reads "5/1", and seat 3 with 2 and 4 reads "4/2".
void Ultima(TurnoAnalizado& t, int jugador, int a, int b) { t.Ultima(jugador, a, b); }

// The player in turn is seat 4 and his partner seat 2, so seats 1 and 3 form the other pair. For
// 678 and 680 the seat foreseen to win goes into column 232, for 683 and 685 into column 231. The
// rows whose text speaks of a winning pair also set column 233 to 1. Where a player is named with
// his tile, the setup must give him that tile through `Ultima`, or the sentence would have no tile
// to quote.
TEST(ConclusionesPrevision, Texts) {
    // The number after a row's name picks the wording. These codes change wording between 49 and
    // 50, so 0 and 50 reach both. A null setup leaves the turn as the fixture builds it: two
    // options, with the 3/6 recommended.
    CompruebaTextos({
        {"678 our pair", 0, [](TurnoAnalizado& t) { t.V(232) = 2; t.V(233) = 1; }, {678},
         "Según cual de las dos posibles opciones elijas puedes cambiar el tanteo final de la mano porque, de todas "
         "maneras, vais a ganarla vosotros. Tendrías que elegir el 3/6, opción que supone mayor número de tantos para "
         "vuestra pareja."},
        {"678 the other pair", 50, [](TurnoAnalizado& t) { t.V(232) = 1; t.V(233) = 1; }, {678},
         "Esta mano va a ganarla la pareja contraria, por tanto, según elijas una u otra de las dos posibles "
         "opciones podrás variar el tanteo final de la mano. Debes optar por el 3/6, que podría suponer un menor "
         "número de tantos para la pareja contraria."},
        {"679", 0, nullptr, {679},
         "Según cual de las dos posibles opciones elijas puedes cambiar el tanteo final de la mano porque vas a "
         "ganarla tú. Debes elegir el 3/6, que es la opción que puede suponer un mayor número de tantos para vuestra "
         "pareja."},
        {"680 the partner", 50, [](TurnoAnalizado& t) { t.V(232) = 2; Ultima(t, 2, 1, 5); }, {680},
         "Marta va a ganar la mano con el 5/1, por tanto, según elijas una u otra de las dos posibles opciones "
         "podrás variar el tanteo final de la mano. Debes elegir el 3/6, que es la opción que supone mayor número de "
         "tantos para vuestra pareja."},
        {"680 an opponent", 0, [](TurnoAnalizado& t) { t.V(232) = 3; Ultima(t, 3, 2, 4); }, {680},
         "Según cual de las dos posibles opciones elijas puedes cambiar el tanteo final de la mano porque Nico va a "
         "ganar con el 4/2. Deberías optar por el 3/6, que puede suponer un menor número de tantos para la pareja "
         "contraria."},
        {"683 seven options: no number word", 50,
         [](TurnoAnalizado& t) {
             // The count is written as a word ("dos", "tres") for the short lists in this table,
             // but seven options get none. The expected text therefore has two spaces in "ninguna
             // de las  opciones", one on each side of the empty word. They belong to the text and
             // must not be tidied into one.
             t.Opciones({{3, 6}, {5, 2}, {5, 1}, {3, 1}, {5, 4}, {3, 4}, {5, 0}});
             t.V(231) = 4;
             t.V(233) = 1;
         },
         {683},
         "Esta mano vais a ganarla vosotros, por tanto, da igual la ficha que juegues porque ninguna de las  "
         "opciones es relevante para el resultado final en tantos. Podrías jugar, por ejemplo, el 3/6."},
        {"684", 0, [](TurnoAnalizado& t) { t.Opciones({{3, 6}, {5, 2}, {5, 1}}); }, {684},
         "Ninguna de las tres posibles opciones puede cambiar el resultado final de la mano porque vas a ganarla con "
         "el mismo tanteo, juegues la que juegues. Puedes jugar, por ejemplo, el 3/6."},
        {"685", 50, [](TurnoAnalizado& t) { t.V(231) = 1; Ultima(t, 1, 6, 0); }, {685},
         "Luis va a ganar la mano con el 6/0, por tanto, da igual la ficha que juegues porque ninguna de las dos "
         "opciones es relevante para el resultado final. Puedes jugar, por tanto, el 3/6."},
    });
}

// Under "La pareja perdedora" a hand's points go onto the total of the pair that lost
// it: each sentence on the points keeps the winner and its "mayor" or "menor" and
// names that total. Under "La pareja ganadora", whatever "Puntos que se suman" says,
// and each on his own with "Pareja que se anota" stored as 2, the texts are as ever.
TEST(ConclusionesPrevision, ThePointsGoOntoTheTotalTheRulesSay) {
    // The sentences are put together from pieces, so that a row can share everything up to the
    // total and differ only in its last words. This one ends in a space and `segunda` starts with
    // a comma, because each is joined directly to its neighbour.
    const std::string dos = "Según cual de las dos posibles opciones elijas puedes cambiar el tanteo final de la mano ";
    const std::string segunda = ", por tanto, según elijas una u otra de las dos posibles opciones podrás variar el "
                                "tanteo final de la mano.";
    // These two endings trade places between the columns of the table. When our pair wins, today's
    // text ends in "vuestra pareja" and the one under "La pareja perdedora" in "la pareja
    // contraria"; when the other pair wins it is the reverse.
    const std::string vuestra = "vuestra pareja.";
    const std::string contraria = "la pareja contraria.";
    // Builds a setup in which seat `p` wins, either as one of a pair or as a named player. In the
    // second case the seat also gets the 5/1 as its last tile, which is why the 680 rows all quote
    // that tile. The inner lambda copies `p` and `pareja`, since it runs after this call has
    // returned and references to them would be dead by then.
    auto gana = [](int p, bool pareja) {
        return [=](TurnoAnalizado& t) {
            t.V(232) = static_cast<std::int16_t>(p);
            if (pareja) t.V(233) = 1;
            else Ultima(t, p, 1, 5);
        };
    };
    // Code 696 words the reason stored here. Reasons 2 and 10 are the ones used in this table, as
    // they are the ones that speak of adding points.
    auto motivo = [](int m) {
        return [=](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = static_cast<std::int16_t>(m); };
    };
    // The text is `antes` and then today's ending, or under "La pareja perdedora" the other.
    struct Caso {
        // Printed with the name of the scoring rule when a comparison fails. The same row runs
        // under each rule, so neither name alone would tell which run went wrong.
        const char* nombre;
        int azar;
        // May be empty, as in the 679 rows, which need no change to the fixture.
        std::function<void(TurnoAnalizado&)> prepara;
        int codigo;
        std::string antes, hoy, perdedora;
    };
    // "Mayor" and "menor" stand in the part shared by both rules. The advice still seeks more
    // points for a hand our side wins and fewer for one it loses; the only change is the pair
    // named after "para".
    const std::string mayor678 = " Tendrías que elegir el 3/6, opción que supone mayor número de tantos para ";
    const std::string menor678 = " Debes optar por el 3/6, que podría suponer un menor número de tantos para ";
    const std::string mayor679 =
        " Debes elegir el 3/6, que es la opción que puede suponer un mayor número de tantos para ";
    const std::string mayor680 = " Debes elegir el 3/6, que es la opción que supone mayor número de tantos para ";
    const std::string menor680 = " Deberías optar por el 3/6, que puede suponer un menor número de tantos para ";
    // Opening for reason 2 at 66, the third of the three wordings of the first sentence. It stops
    // after "podría " because from there the two rules need different verbs: "hacerte sumar"
    // against "hacer que la pareja contraria se anotara".
    const std::string sabiendo =
        "Sabiendo cuales son las fichas de los demás jugadores, como es el caso actual, puedes conjeturar sobre las "
        "alternativas que se pueden dar en la finalización de la mano. El 3/6 podría ";
    const std::string mejor = "La mejor opción podría ser jugar el 3/6 ";
    // Most rows differ in the pair named at the very end. In the second band of 679 the total is
    // mentioned twice, so both mentions must change together: "os anotaréis" goes with "vuestra
    // pareja" and "se anotará la pareja contraria" with "la pareja contraria". The first band of
    // reason 2 has two empty endings, which requires the same text under every rule.
    const std::vector<Caso> casos{
        {"678 our pair", 0, gana(2, true), 678, dos + "porque, de todas maneras, vais a ganarla vosotros." + mayor678,
         vuestra, contraria},
        {"678 our pair, second band", 50, gana(4, true), 678, "Esta mano vais a ganarla vosotros" + segunda + mayor678,
         vuestra, contraria},
        {"678 the other pair", 0, gana(3, true), 678,
         dos + "porque, de todas maneras, va a ganarla la pareja contraria." + menor678, contraria, vuestra},
        {"678 the other pair, second band", 99, gana(1, true), 678,
         "Esta mano va a ganarla la pareja contraria" + segunda + menor678, contraria, vuestra},
        {"679", 49, nullptr, 679, dos + "porque vas a ganarla tú." + mayor679, vuestra, contraria},
        {"679, second band", 50, nullptr, 679,
         "Vas a ganar esta mano, por tanto, según elijas una u otra de las dos posibles opciones podrás variar el "
         "tanteo final que ",
         "os anotaréis." + mayor679 + vuestra, "se anotará la pareja contraria." + mayor679 + contraria},
        {"680 the partner", 0, gana(2, false), 680, dos + "porque Marta va a ganar con el 5/1." + mayor680, vuestra,
         contraria},
        {"680 the partner, second band", 50, gana(2, false), 680,
         "Marta va a ganar la mano con el 5/1" + segunda + mayor680, vuestra, contraria},
        {"680 an opponent", 0, gana(3, false), 680, dos + "porque Nico va a ganar con el 5/1." + menor680, contraria,
         vuestra},
        {"680 an opponent, second band", 50, gana(1, false), 680,
         "Luis va a ganar la mano con el 5/1" + segunda + menor680, contraria, vuestra},
        {"696 reason 2, first band: no total named", 49, motivo(2), 696,
         "Conociendo todas las fichas que le quedan a los demás jugadores puedes estudiar las posibles alternativas "
         "de desarrollo de la mano. Aunque no hay ninguna opción que destaque especialmente, el 3/6 podría "
         "beneficiarte más en el cómputo de puntos.",
         "", ""},
        {"696 reason 2", 66, motivo(2), 696, sabiendo,
         "hacerte sumar más puntos, ya que ninguna de las opciones sobresale sobre las demás.",
         "hacer que la pareja contraria se anotara más puntos, ya que ninguna de las opciones sobresale sobre las "
         "demás."},
        {"696 reason 10", 0, motivo(10), 696,
         mejor + "ya que, como parece que hay más de una opción con las mismas posibilidades de ganar, esta ficha "
                 "podría ",
         "hacerte sumar más puntos a favor al final de la mano.",
         "hacer que la pareja contraria se anotara más puntos al final de la mano."},
        {"696 reason 10, second band", 50, motivo(10), 696, mejor + "porque con esa ficha ",
         "podrías sumar más puntos en el cómputo final, ya que hay más de una opción con las mismas posibilidades de "
         "darte la victoria.",
         "la pareja contraria podría anotarse más puntos en el cómputo final, ya que hay más de una opción con las "
         "mismas posibilidades de darte la victoria."},
    };
    // Each row runs once for every scoring rule, on a new turn each time, so nothing set by one
    // setup can reach the next. The rule is applied before the row's own setup, which leaves the
    // scoring fields alone.
    for (const prueba::ReglasAnotacion& r : prueba::TodasLasReglasAnotacion) {
        const bool aLaPerdedora = r.ALaPerdedora();
        for (const Caso& k : casos) {
            TurnoAnalizado t;
            r.Aplica(t.c.partida);
            t.c.mesa.AzarMano = static_cast<std::int16_t>(k.azar);
            // Calling an empty `std::function` throws `std::bad_function_call`, so the rows with
            // no setup must be skipped here.
            if (k.prepara) k.prepara(t);
            EXPECT_EQ(t.Conclusiones({k.codigo}), k.antes + (aLaPerdedora ? k.perdedora : k.hoy))
                << r.nombre << ": " << k.nombre;
        }
    }
}

// Hands 1 and 2 of the game leave our pair (seats 2 and 4) `o` points and the
// other `e`; the recommended closing holds 10 of our pips against `suyos`.
void Marcador(TurnoAnalizado& t, int o, int e, int limite, int suyos) {
    // System 2 scores pip by pip, while system 1 scores in tens. With 2 the closing is worth
    // exactly 10 + `suyos`, so the callers can choose any number of points, even 1.
    t.c.partida.SistemaAnotacion = 2;
    t.c.partida.ParejaQueSeAnota = 1;
    // With hand 3 in play, hands 1 and 2 count as finished and their results enter the totals. A
    // lower number would leave one of them out and change the score being commented on.
    t.c.partida.NumMano = 3;
    t.c.partida.LimitePartida = static_cast<std::int16_t>(limite);
    // The second value is the seat that won the hand, the third its pair and the fourth its
    // points. Seat 2 belongs to pair 1, ours, and seat 1 in the next line to pair 2.
    t.c.partida.ResultadosMano[1] = {1, 2, 1, static_cast<std::int16_t>(o)};
    t.c.partida.ResultadosMano[2] = {1, 1, 2, static_cast<std::int16_t>(e)};
    // The second value holds our pips and the third theirs. `suyos` may be negative, which no real
    // hand gives: -9 makes the closing worth 10 - 9 = 1 point, the only way to a single point with
    // our 10 pips fixed.
    t.c.eleccion.PuntosCierreOpcion[1] = {0, 10, static_cast<std::int16_t>(suyos)};
    // A value other than zero in column 190 makes the recommended tile one that closes the hand,
    // and the advice then ends in "deberías cerrar con la 3/6".
    t.V(190) = 600;
}

// The wording of 690 follows the margin, which is the difference of pips as a percentage of their
// sum. Our 10 against 14 give 4 of 24, or 17; 9 against 11 give 2 of 20, or 10; 5 against 20 give
// 15 of 25, or 60; and 30 against 10 give -50. The bands are below 5, 5 to 14, 15 to 24, 25 to 34,
// and 35 or more.
TEST(ConclusionesCierre, Texts) {
    // Gives option 1, the recommended tile, its estimated pips, ours first. Some rows call the
    // result at once on their own turn and then add the columns they need, which is why it returns
    // a setup instead of taking the turn itself.
    auto puntos = [](int nuestros, int suyos) {
        return [=](TurnoAnalizado& t) {
            t.c.eleccion.PuntosCierreOpcion[1] = {0, static_cast<std::int16_t>(nuestros),
                                                  static_cast<std::int16_t>(suyos)};
        };
    };
    // Column 190 gives the closing itself, column 183 the entry to a later closing, and column 110
    // the double key. With column 180 set as well, the entry names the suit of the other end,
    // "cincos", instead of "seises". The row in tens shows that the points and the margin are
    // separate: 9 and 11 make 20 pips, so 2 points, while the margin stays at 10.
    CompruebaTextos({
        {"687", 50, nullptr, {687},
         "Para asegurarte la victoria por el mayor número de puntos, la mejor opción sería jugar el 3/6, cerrando "
         "la mano a seises y, a continuación, jugar de nuevo para colocar la doble."},
        {"690 closing, margin 17", 0, [&](TurnoAnalizado& t) { puntos(10, 14)(t); t.V(190) = 600; }, {690},
         "El margen de puntos estimado parece que sería suficiente como para ganar el cierre a seises y sumar 24 "
         "tantos con los que podríais romper la igualdad en el marcador. Por tanto, deberías cerrar con la 3/6."},
        {"690 closing lost: first band", 0, [&](TurnoAnalizado& t) { puntos(30, 10)(t); t.V(190) = -1; }, {690},
         "Aunque por un escaso margen de puntos, parece que podéis ganar el cierre a seises y conseguir sumar 40 "
         "tantos con los que podríais romper la igualdad en el marcador. Por tanto, deberías cerrar con la 3/6."},
        {"690 closing in tens, margin 10", 0,
         [&](TurnoAnalizado& t) { puntos(9, 11)(t); t.V(190) = 1; t.c.partida.SistemaAnotacion = 1; }, {690},
         "Tenéis un margen de puntos suficiente como para pensar que podéis ganar el cierre a seises y sumar 2 "
         "tantos con los que podríais romper la igualdad en el marcador. Por tanto, deberías cerrar con la 3/6."},
        {"690 closing, margin 33", 0, [&](TurnoAnalizado& t) { puntos(10, 20)(t); t.V(190) = 1; }, {690},
         "La diferencia de puntos estimada parece lo suficientemente amplia como para ganar holgadamente el cierre "
         "a seises y conseguir sumar 30 tantos con los que podríais romper la igualdad en el marcador. Por tanto, "
         "deberías cerrar con la 3/6."},
        {"690 closing, margin 60", 0, [&](TurnoAnalizado& t) { puntos(5, 20)(t); t.V(190) = 1; }, {690},
         "La abultada diferencia de puntos os permite cerrar la mano a seises con garantía de ganarlo sin "
         "problemas y sumar 25 tantos con los que podríais romper la igualdad en el marcador. Por tanto, deberías "
         "cerrar con la 3/6."},
        {"690 entry to the other end", 0, [&](TurnoAnalizado& t) { puntos(9, 11)(t); t.V(180) = 1; t.V(183) = 1; },
         {690},
         "El margen estimado de puntos indica que podríais ganar un cierre a cincos y así sumar 20 tantos con los "
         "que podríais romper la igualdad en el marcador. Deberías jugar la 3/6 para dar entrada al cierre."},
        {"690 entry to the open suit", 0, [&](TurnoAnalizado& t) { puntos(10, 20)(t); t.V(183) = 1; }, {690},
         "La diferencia estimada de puntos es lo bastante holgada como para pensar que podeis ganar un posible "
         "cierre a seises, sumando 30 tantos con los que podríais romper la igualdad en el marcador. Deberías jugar "
         "la 3/6 para dar entrada al cierre."},
        {"690 entry, margin 60", 0, [&](TurnoAnalizado& t) { puntos(5, 20)(t); t.V(183) = 1; }, {690},
         "La abultada diferencia en la estimación de puntos de un posible cierre a seises, os permite facilitar el "
         "cierre de la mano con garantía de ganarlo sin problemas, y sumar 25 tantos con los que podríais romper la "
         "igualdad en el marcador. Deberías jugar la 3/6 para dar entrada al cierre."},
        {"690 double key with a direct winner: no margin, 0 points", 0,
         [&](TurnoAnalizado& t) { puntos(5, 20)(t); t.V(110) = 1; t.V(211) = -1; t.V(209) = T(1, 5); }, {690},
         "Parece que el margen de puntos, aunque escaso, os podría hacer ganar un cierre con la llave doble y "
         "sumar 0 tanto con los que podríais romper la igualdad en el marcador. Juega la 3/6 para dar entrada a "
         "la llave doble y cerrar la mano."},
        {"690 double key, margin 17", 0, [&](TurnoAnalizado& t) { puntos(10, 14)(t); t.V(110) = 1; t.V(211) = -1; },
         {690},
         "La estimación de puntos indica que sería factible ganar fácilmente un cierre y conseguir sumar 24 tantos "
         "con los que podríais romper la igualdad en el marcador. Juega la 3/6 para dar entrada a la llave doble y "
         "cerrar la mano."},
        {"690 double key, the partner may hold the winner", 0,
         [](TurnoAnalizado& t) { t.V(110) = 1; t.V(209) = T(1, 5); t.V(210) = 1; }, {690},
         "La opción más favorable sería jugar la 3/6, ya que parece que tu compañero tiene posibilidades de tener "
         "la 5/1 con la que ganaría directamente la mano."},
        {"690 double key, he wins", 33, [](TurnoAnalizado& t) { t.V(110) = 1; t.V(209) = T(1, 5); t.V(207) = 4; },
         {690},
         "La opción más favorable sería jugar la 3/6, ya que vas a ganar la mano con la 5/1 sin tener que esperar "
         "el resultado del cierre de la llave doble."},
        {"690 double key, the partner wins", 0,
         [](TurnoAnalizado& t) { t.V(110) = 1; t.V(209) = T(1, 5); t.V(207) = 2; Ultima(t, 2, 1, 5); }, {690},
         "La opción más favorable sería jugar la 3/6, porque tu compañero puede a ganar directamente la mano con el "
         "5/1."},
        // The key 6/5 after the 3/6, chain ends 6 and 5.
        {"690 double key, the partner would win but Luis, down to one tile, may go out first: the head alone", 99,
         [](TurnoAnalizado& t) {
             // The partner has everything needed to be named: column 207 gives his seat, column
             // 209 the 5/1, and `Ultima` makes it his last tile. The sentence still stops after
             // the 3/6, because Luis plays before him.
             t.V(110) = 1;
             t.V(209) = T(1, 5);
             t.V(207) = 2;
             Ultima(t, 2, 1, 5);
             // Both lines are needed. With a single tile left Luis goes out if it enters, and the
             // 5/5 would enter at the 5. The value 2 marks a tile that the facts allow him without
             // proving that he has it; the mere possibility is enough to drop the partner's name.
             t.c.mesa.FichasEnMano[1] = 1;
             t.c.conocimiento.AtribucionPorHechos[1][T(5, 5)] = 2;
         },
         {690}, "La opción más favorable sería jugar la 3/6."},
        {"690 double key, Luis down to one tile that cannot enter: the partner wins", 99,
         [](TurnoAnalizado& t) {
             // The counterpart of the row above. Luis is again down to one tile, but it is known
             // to be the 2/2 and the ends are 6 and 5, so he has to pass and the partner is named.
             // The 99 picks the wording "porque tu compañero gana directamente".
             t.V(110) = 1;
             t.V(209) = T(1, 5);
             t.V(207) = 2;
             Ultima(t, 2, 1, 5);
             Ultima(t, 1, 2, 2);
         },
         {690}, "La opción más favorable sería jugar la 3/6, porque tu compañero gana directamente esta mano con el 5/1."},
        {"690 double key, he would win but Nico, down to one tile, may go out first: the head alone", 0,
         [](TurnoAnalizado& t) {
             // Here seat 4, the player himself, would win, but only when the turn comes round
             // again. Nico plays just before that, and his one remaining tile might be the 6/0,
             // which enters at the 6.
             t.V(110) = 1;
             t.V(209) = T(1, 5);
             t.V(207) = 4;
             t.c.mesa.FichasEnMano[3] = 1;
             t.c.conocimiento.AtribucionPorHechos[3][T(6, 0)] = 2;
         },
         {690}, "La opción más favorable sería jugar la 3/6."},
        {"690 double key, the partner only judged to hold the winning tile: the head alone", 0,
         [](TurnoAnalizado& t) {
             // The seat, the tile and the count of one tile left are the same as in the rows that
             // name the partner. What is lacking is `Ultima`: the known last tile is written
             // directly, with no facts behind it. A winner is named on facts, so this row must
             // stay without that call.
             t.V(110) = 1;
             t.V(209) = T(1, 5);
             t.V(207) = 2;
             t.c.conocimiento.UltimaFichaConocida[2] = T(1, 5);
             t.c.mesa.FichasEnMano[2] = 1;
         },
         {690}, "La opción más favorable sería jugar la 3/6."},
        {"690 double key, an opponent would win: the head alone, closed", 66,
         [](TurnoAnalizado& t) { t.V(110) = 1; t.V(209) = T(1, 5); t.V(207) = 1; }, {690},
         "La opción más favorable sería jugar la 3/6."},
    });
}

// After the 3/6 the ends show 6 and 5, and the partner would win with the
// 5/1, his last tile. Luis, who plays before him, holds four tiles: one that
// the facts let him lay on the 5 (or draw from the stock) turns the 5 away,
// and no winner is named; a double of an end, or a 6, leaves it open.
TEST(ConclusionesCierre, AWinnerIsNamedOnlyWhenNoSeatBeforeHimMayShutHisWay) {
    // The common base of the partner's rows: the case in which he would be named if nobody could
    // interfere. Each row then changes what Luis may hold, so a different text can only come from
    // that change.
    auto ganaCompanero = [](TurnoAnalizado& t) {
        t.V(110) = 1;
        t.V(209) = T(1, 5);
        t.V(207) = 2;
        Ultima(t, 2, 1, 5);
    };
    const std::string sinGanador = "La opción más favorable sería jugar la 3/6.";
    const std::string gana = "La opción más favorable sería jugar la 3/6, porque tu compañero gana directamente esta "
                             "mano con el 5/1.";
    // The inner lambda copies the `initializer_list`, but such a copy still refers to the caller's
    // temporary array. That array lives until the end of the full expression, so these setups have
    // to be built inside the call to `CompruebaTextos`, as below. Kept in a variable first, they
    // would read a dead array.
    auto luis = [&](std::initializer_list<std::pair<int, int>> fichas, int monton = 0) {
        return [=](TurnoAnalizado& t) {
            ganaCompanero(t);
            for (auto [a, b] : fichas) t.c.conocimiento.AtribucionPorHechos[1][T(a, b)] = 2;
            // Zero unless the row says otherwise. With an empty stock Luis can play only what he
            // may already hold; with tiles in it he may draw one that turns the 5 away, even if
            // nothing in his hand enters.
            t.c.mesa.FichasMonton = static_cast<std::int16_t>(monton);
        };
    };
    // With 6 and 5 at the ends, the 5/4 laid on the 5 leaves a 4, and the key 6/5 laid there
    // leaves a 6: both shut out the 5/1. The 5/5 leaves the 5 as it was and the 6/4 goes on the 6,
    // so after either of them the partner can still go out.
    CompruebaTextos({
        {"Luis may hold the key 6/5", 99, luis({{6, 5}}), {690}, sinGanador},
        {"Luis may hold the 5/4", 99, luis({{5, 4}, {2, 2}}), {690}, sinGanador},
        {"Luis may hold only the 5/5 and the 6/4", 99, luis({{5, 5}, {6, 4}}), {690}, gana},
        {"Luis holds nothing that enters, and the stock is empty", 99, luis({{2, 2}}), {690}, gana},
        {"Luis holds nothing that enters, but may draw the 5/4", 99, luis({{2, 2}}, 3), {690}, sinGanador},
        // The player in turn goes out with the 5/1 after a round; Nico may turn the 5 away.
        {"he would win, but Nico may lay the 5/0 first", 65,
         [](TurnoAnalizado& t) {
             // Seat 4 plays again only after the other three, so Nico's possible tiles count as
             // well. The 5/0 laid on the 5 leaves a 0, and the 5/1 no longer enters there.
             t.V(110) = 1;
             t.V(209) = T(1, 5);
             t.V(207) = 4;
             t.c.conocimiento.AtribucionPorHechos[3][T(5, 0)] = 2;
         },
         {690}, sinGanador},
    });
}

// What the points would mean for the score, after the sentence's points.
TEST(ConclusionesCierre, ScoreComment) {
    // `o` is our total before the closing and `e` the other pair's. The comment depends on both
    // totals, on the limit and on the points to be added.
    struct Caso {
        int o, e, limite, suyos;  // points of the closing: 10 + suyos
        std::string comentario;
    };
    // The rows stand on both sides of each change of wording. Reaching the limit comes first: 80 +
    // 20 = 100 wins although the others have 95. Coming near it is next: 85 + 7 = 92. A lead of 13
    // reads "alejaros aún más", 12 and 6 read "distanciaríais" and 5 reads "incrementaríais". From
    // behind, 40 + 20 equals 60 and 40 + 21 passes it.
    for (const Caso& k : {
             Caso{80, 95, 100, 10, "20 tantos que os permitirían ganar esta partida."},
             Caso{85, 40, 100, -3, "7 tantos con los que os acercarías mucho al límite de tantos de la partida."},
             Caso{80, 40, 100, -4, "6 tantos que os permitirían alejaros aún más de la pareja contraria."},
             Caso{30, 17, 100, 0, "10 tantos que os permitirían alejaros aún más de la pareja contraria."},
             Caso{30, 18, 100, 0, "10 tantos con los que os distanciaríais un poco más de la pareja contraria."},
             Caso{30, 24, 100, 0, "10 tantos con los que os distanciaríais un poco más de la pareja contraria."},
             Caso{30, 25, 100, 0, "10 tantos con los incrementaríais vuestra distancia con la pareja oponente."},
             Caso{30, 5, 100, -9, "1 tanto en vuestro marcador."},
             Caso{30, 30, 100, 0, "10 tantos con los que podríais romper la igualdad en el marcador."},
             Caso{40, 60, 200, 10, "20 tantos con los que podríais igualar los puntos que lleva la pareja contraria."},
             Caso{40, 60, 200, 11, "21 tantos con los que podríais adelantar a la pareja contraria."},
             Caso{40, 50, 200, -1, "9 tantos con los que os acercaríais en el marcador a la pareja contraria."},
             Caso{40, 51, 200, 0, "10 tantos que os permitirían manteneros cerca de la pareja oponente."},
         }) {
        TurnoAnalizado t;
        Marcador(t, k.o, k.e, k.limite, k.suyos);
        const std::string texto = t.Conclusiones({690});
        // The opening depends on the margin, which varies from row to row, so only the part from
        // "sumar" onwards is compared. Including " Por tanto" fixes where the comment ends, so
        // extra words after it would also fail.
        EXPECT_NE(texto.find("sumar " + k.comentario + " Por tanto"), std::string::npos) << texto;
        // The game totals are rebuilt from the finished hands.
        EXPECT_EQ(t.c.partida.TantosAcumulados[1], k.o);
        EXPECT_EQ(t.c.partida.TantosAcumulados[2], k.e);
    }
}

// Under "La pareja perdedora" the closing's points go onto the other pair's total, and
// the game is lost by the pair whose total reaches the limit: the comment weighs that
// total against the pair's own and says what its rise means; a single point goes "en su
// marcador".
TEST(ConclusionesCierre, ScoreCommentWhenTheLosingPairScores) {
    // The points here raise `suyos`, the total of the pair that loses the closing, and `nuestros`
    // is what it is weighed against.
    struct Caso {
        int nuestros, suyos, pintas;  // our pair's total, theirs, the closing's pips
        std::string comentario;
    };
    // In the first row the others go from 10 to 25, still below our 90, so they merely come
    // closer. In the second they go from 90 to 105, past the limit of 100, and since the pair that
    // reaches it loses, the game is ours. The third has a single point, which takes the short
    // comment whatever the totals.
    for (const Caso& k : {
             Caso{90, 10, 15, "15 tantos que recortarían la distancia que la separa de vuestra pareja."},
             Caso{10, 90, 15, "15 tantos que os permitirían ganar esta partida."},
             Caso{20, 30, 1, "1 tanto en su marcador."},
         }) {
        TurnoAnalizado t;
        EstadoPartida& p = t.c.partida;
        // The value 2 is "La pareja perdedora". It also decides how the finished hands below are
        // added up, so the winners in them look reversed: a hand won by pair 2 adds to the total
        // of pair 1.
        p.ParejaQueSeAnota = 2;
        p.NumMano = 3;
        p.LimitePartida = 100;
        // Hand 1 lost by our pair (seats 2 and 4) goes to it; hand 2, which it won, to the others.
        p.ResultadosMano[1] = {1, 1, 2, static_cast<std::int16_t>(k.nuestros)};
        p.ResultadosMano[2] = {1, 2, 1, static_cast<std::int16_t>(k.suyos)};
        // All the pips are on the other side, so the margin is 100 in every row and the widest
        // band is used. That fixes the words "y hacer que la pareja contraria se anote" that the
        // check below looks for.
        t.c.eleccion.PuntosCierreOpcion[1] = {0, 0, static_cast<std::int16_t>(k.pintas)};
        t.V(190) = 600;
        const std::string texto = t.Conclusiones({690});
        EXPECT_NE(texto.find("y hacer que la pareja contraria se anote " + k.comentario + " Por tanto"),
                  std::string::npos)
            << texto;
        // Index 1 is our pair and index 2 the other. No total is written by the test, so these
        // values show that the hands were added up under the rule of the losing pair.
        EXPECT_EQ(t.c.partida.TantosAcumulados[1], k.nuestros);
        EXPECT_EQ(t.c.partida.TantosAcumulados[2], k.suyos);
    }
}

// Every ending of the score comment under each scoring rule. Hand 1, won by the player
// (seat 4, pair 1), scored `a` and hand 2, won by seat 1 (pair 2), `b`: the total the
// closing's points would raise is `a` in each rule, his pair's (or his own) under "La
// pareja ganadora" and each on his own, the other pair's under "La pareja perdedora",
// and `b` is the total it is weighed against. The closing holds none of his pair's
// pips, so it scores its `n` under either "Puntos que se suman".
TEST(ConclusionesCierre, ScoreCommentUnderEachScoringRule) {
    // `a` is the total that rises by `n` and `b` the one it is weighed against, whichever pair
    // each of them belongs to under the rule. One set of numbers thus serves for both endings.
    struct Caso {
        int a, b, limite, n;
        std::string ganadora, perdedora;
    };
    const std::string gana = " que os permitirían ganar esta partida.";
    const std::string iguales = " con los que podríais romper la igualdad en el marcador.";
    // The arithmetic of a row is the same in both columns and only the meaning is turned round.
    // With 85, 40, a limit of 100 and 7 points, the total goes to 92: good news when it is ours,
    // but "de perderla" when it is the other pair's. The rows that reach the limit and those that
    // start level share one ending, as either reads the same from both sides.
    const std::vector<Caso> casos{
        {80, 95, 100, 20, gana, gana},
        {85, 40, 100, 7, " con los que os acercarías mucho al límite de tantos de la partida.",
         " con los que quedaría muy cerca del límite de tantos de la partida y de perderla."},
        {30, 5, 100, 1, " en vuestro marcador.", " en su marcador."},
        {30, 17, 100, 10, " que os permitirían alejaros aún más de la pareja contraria.",
         " que la alejarían aún más de vuestra pareja en el marcador."},
        {30, 24, 100, 10, " con los que os distanciaríais un poco más de la pareja contraria.",
         " con los que se distanciaría un poco más de vuestra pareja."},
        {30, 25, 100, 10, " con los incrementaríais vuestra distancia con la pareja oponente.",
         " con los que incrementaría su distancia con vuestra pareja."},
        {30, 30, 100, 10, iguales, iguales},
        {40, 60, 200, 21, " con los que podríais adelantar a la pareja contraria.",
         " con los que superaría los tantos de vuestra pareja y os dejaría por delante en la partida."},
        {40, 60, 200, 20, " con los que podríais igualar los puntos que lleva la pareja contraria.",
         " con los que igualaría los puntos que lleva vuestra pareja."},
        {40, 51, 200, 10, " que os permitirían manteneros cerca de la pareja oponente.",
         " que recortarían la distancia que la separa de vuestra pareja."},
        {40, 50, 200, 9, " con los que os acercaríais en el marcador a la pareja contraria.",
         " con los que se acercaría en el marcador a vuestra pareja."},
    };
    for (const prueba::ReglasAnotacion& r : prueba::TodasLasReglasAnotacion) {
        const bool aLaPerdedora = r.ALaPerdedora();
        for (const Caso& k : casos) {
            TurnoAnalizado t;
            EstadoPartida& p = t.c.partida;
            r.Aplica(p);
            p.NumMano = 3;
            p.LimitePartida = static_cast<std::int16_t>(k.limite);
            // The winner has to be seat 4 itself and not his partner. In an individual game the
            // points go to the seat, and a hand won by seat 2 would leave the player with nothing
            // instead of `a`.
            p.ResultadosMano[1] = {1, 4, 1, static_cast<std::int16_t>(k.a)};
            p.ResultadosMano[2] = {1, 1, 2, static_cast<std::int16_t>(k.b)};
            // With none of our pips, `n` is the full sum and also the losers' share, so both ways
            // of counting give the same points. The margin is 100, which makes the opening
            // sentence the same for all rows and lets the whole text be compared.
            t.c.eleccion.PuntosCierreOpcion[1] = {0, 0, static_cast<std::int16_t>(k.n)};
            t.V(190) = 600;
            // Only 1 takes the singular in this table; the rows have no closing worth 0 points,
            // which the texts also write as "tanto".
            const std::string P = std::to_string(k.n) + (k.n == 1 ? " tanto" : " tantos");
            EXPECT_EQ(t.Conclusiones({690}),
                      "La abultada diferencia de puntos os permite cerrar la mano a seises con garantía de ganarlo "
                      "sin problemas y " +
                          (aLaPerdedora ? "hacer que la pareja contraria se anote " + P + k.perdedora
                                        : "sumar " + P + k.ganadora) +
                          " Por tanto, deberías cerrar con la 3/6.")
                << r.nombre << ": " << k.a << ", " << k.b << ", " << k.n;
        }
    }
}

// Code 693's opening sentences (its first, second and fourth wordings).
const std::string LlavePrimera =
    "Como con tu llave doble vas a cerrar la cadena independientemente del lado por donde la juegues, tendrías "
    "que comprobar si varía el resultado final dependiendo del palo al que cierres.";
// Chosen by the values 50 to 74 of the hand's draw, so the rows that expect it use 50.
const std::string LlaveSegunda =
    "Teniendo en cuenta que con la llave doble vas a cerrar la mano seguro, tendrías que ver si es igual cerrar "
    "por uno u otro lado de la cadena.";
// Chosen by the values 75 to 99 of the draw, so the rows that expect it use 75 or 99.
const std::string LlaveCuarta =
    "La llave doble que tienes va a cerrar la cadena por los dos lados, por lo tanto, debes comprobar si cambia "
    "el resultado del cierre según lo hagas por uno u otro lado.";

// The closing advice (690) and the double key that closes both ends (693), under each
// scoring rule: the points of a closing his pair wins go onto the other pair's total
// under "La pareja perdedora", and those of one the other pair wins onto his pair's.
// Elsewhere, and in the wordings that name no total, the texts are as ever.
TEST(ConclusionesCierre, ThePointsOfAClosingGoOntoTheTotalTheRulesSay) {
    // The expected text is `antes`, then `hoy` or `perdedora` according to the rule, then the
    // points if the row has pips, then `despues`. The verb is split from the number because the
    // rule changes the verb, while the number depends on which pips are counted.
    struct Caso {
        const char* nombre;
        int codigo, azar;
        std::function<void(TurnoAnalizado&)> prepara;
        int nuestros, suyos;  // the closing's pips; none for 693
        std::string antes, hoy, perdedora, despues;
    };
    // Sets a single column of the recommended option: 190 for a tile that closes the hand, 183 for
    // one that gives entry to a closing. The sign in column 190 does not choose the wording, as
    // the row with -1 and 30 against 10 shows: its text follows from the pips.
    auto cierre = [](int columna, int valor) {
        return [=](TurnoAnalizado& t) { t.V(columna) = static_cast<std::int16_t>(valor); };
    };
    // A double key with no direct winner set. Column 211 makes the advice speak of the estimated
    // closing and its points instead of a player who goes out.
    auto llave = [](TurnoAnalizado& t) {
        t.V(110) = 1;
        t.V(211) = -1;
    };
    // Both doubles of the key played: no note on them.
    auto caso215 = [](int valor) {
        // The key is the 3/6, so its doubles are the 3/3 and the 6/6. Were they not marked as
        // played, a clause on hanging or playing them would follow the sentence and the expected
        // texts would not match.
        return [=](TurnoAnalizado& t) {
            t.V(215) = static_cast<std::int16_t>(valor);
            t.c.conocimiento.FichaJugada[T(3, 3)] = true;
            t.c.conocimiento.FichaJugada[T(6, 6)] = true;
        };
    };
    // Each of these ends in a space, since the number of points is joined on directly. The
    // openings call for three forms: "sumar", "conseguir sumar" and, after a comma, "sumando".
    // Each one has its counterpart for the other pair.
    const std::string sumar = "sumar ", conseguir = "conseguir sumar ", sumando = "sumando ";
    const std::string hacer = "hacer que la pareja contraria se anote ";
    const std::string conseguirQue = "conseguir que la pareja contraria se anote ";
    const std::string haciendo = "haciendo que la pareja contraria se anote ";
    // After a conditional ("sería", "podríais", "os podría"), the imperfect subjunctive.
    const std::string hacerSeAnotara = "hacer que la pareja contraria se anotara ";
    const std::string conseguirQueSeAnotara = "conseguir que la pareja contraria se anotara ";
    const std::string iguales = " con los que podríais romper la igualdad en el marcador.";
    const std::string cierra = iguales + " Por tanto, deberías cerrar con la 3/6.";
    const std::string entrada = iguales + " Deberías jugar la 3/6 para dar entrada al cierre.";
    const std::string juegaLlave = iguales + " Juega la 3/6 para dar entrada a la llave doble y cerrar la mano.";
    const std::string &primera = LlavePrimera, &segunda = LlaveSegunda, &cuarta = LlaveCuarta;
    // The pips of each row are chosen to land in the band its name gives: 30 and 10 make -50, 9
    // and 11 make 10, 10 and 14 make 17, 10 and 20 make 33, 5 and 20 make 60. The 693 rows have no
    // pips, so no number is added. Where they name no total, all the pieces after `antes` are
    // empty and the text must not change with the rule.
    const std::vector<Caso> casos{
        // 690, the tile closes the hand, by margin.
        {"690 closing, below 5", 690, 0, cierre(190, -1), 30, 10,
         "Aunque por un escaso margen de puntos, parece que podéis ganar el cierre a seises y ", conseguir,
         conseguirQue, cierra},
        {"690 closing, 5-14", 690, 0, cierre(190, 1), 9, 11,
         "Tenéis un margen de puntos suficiente como para pensar que podéis ganar el cierre a seises y ", sumar, hacer,
         cierra},
        {"690 closing, 15-24", 690, 0, cierre(190, 1), 10, 14,
         "El margen de puntos estimado parece que sería suficiente como para ganar el cierre a seises y ", sumar,
         hacerSeAnotara, cierra},
        {"690 closing, 25-34", 690, 0, cierre(190, 1), 10, 20,
         "La diferencia de puntos estimada parece lo suficientemente amplia como para ganar holgadamente el cierre a "
         "seises y ",
         conseguir, conseguirQue, cierra},
        {"690 closing, 35 or more", 690, 0, cierre(190, 1), 5, 20,
         "La abultada diferencia de puntos os permite cerrar la mano a seises con garantía de ganarlo sin problemas y ",
         sumar, hacer, cierra},
        // 690, the entry to a closing.
        {"690 entry, below 5", 690, 0, cierre(183, 1), 30, 10,
         "Aunque el margen de puntos es escaso, parece que podríais ganar el cierre a seises y ", sumar,
         hacerSeAnotara, entrada},
        {"690 entry, 5-14", 690, 0, cierre(183, 1), 9, 11,
         "El margen estimado de puntos indica que podríais ganar un cierre a seises y así ", sumar, hacerSeAnotara,
         entrada},
        {"690 entry, 15-24", 690, 0, cierre(183, 1), 10, 14,
         "La estimación de puntos indica que sería factible ganar fácilmente un cierre a seises y ", conseguir,
         conseguirQueSeAnotara, entrada},
        {"690 entry, 25-34", 690, 0, cierre(183, 1), 10, 20,
         "La diferencia estimada de puntos es lo bastante holgada como para pensar que podeis ganar un posible cierre "
         "a seises, ",
         sumando, haciendo, entrada},
        {"690 entry, 35 or more", 690, 0, cierre(183, 1), 5, 20,
         "La abultada diferencia en la estimación de puntos de un posible cierre a seises, os permite facilitar el "
         "cierre de la mano con garantía de ganarlo sin problemas, y ",
         sumar, hacer, entrada},
        // 690, a double key whose closing is estimated.
        {"690 double key, below 5", 690, 0, llave, 30, 10,
         "Parece que el margen de puntos, aunque escaso, os podría hacer ganar un cierre con la llave doble y ", sumar,
         hacerSeAnotara, juegaLlave},
        {"690 double key, 5-14", 690, 0, llave, 9, 11,
         "El margen estimado de puntos indica que podríais ganar el cierre y, de esa manera, ", sumar,
         hacerSeAnotara, juegaLlave},
        {"690 double key, 15-24", 690, 0, llave, 10, 14,
         "La estimación de puntos indica que sería factible ganar fácilmente un cierre y ", conseguir,
         conseguirQueSeAnotara, juegaLlave},
        {"690 double key, 25-34", 690, 0, llave, 10, 20,
         "La diferencia estimada de puntos es lo bastante holgada como para pensar que podéis ganar un posible "
         "cierre, ",
         sumando, haciendo, juegaLlave},
        {"690 double key, 35 or more", 690, 0, llave, 5, 20,
         "La abultada diferencia en la estimación de puntos os permite facilitar el cierre de la mano con garantía de "
         "ganarlo sin problemas, y ",
         sumar, hacer, juegaLlave},
        // 693, column 215.
        {"693 case 1: no total named", 693, 0, caso215(1), 0, 0,
         primera + " Si cierras a seises podrías conseguir mejor puntuación en el cierre que si cierras a treses.", "",
         "", ""},
        {"693 case 2, first band: no total named", 693, 0, caso215(2), 0, 0,
         primera + " Para conseguir mejor puntuación en este cierre que parece que vas a ganar, deberías cerrar a "
                   "seises en vez de hacerlo a treses.",
         "", "", ""},
        {"693 case 2, his pair wins", 693, 50, caso215(2), 0, 0,
         segunda + " Como parece que vas a ganar el cierre, optando por cerrar a seises podrías ", "conseguir",
         "hacer que la pareja contraria se anotara", " más puntos que si lo haces a treses."},
        {"693 case 3, the other pair wins", 693, 0, caso215(3), 0, 0,
         primera + " Como parece que vas a perder este cierre y las posibilidades de perderlo son las mismas en ambos "
                   "casos, optando por cerrar a seises en vez de hacerlo a treses podrías rebajar la puntuación que ",
         "se van a anotar los contrarios.", "os vais a anotar.", ""},
        {"693 case 3, second band", 693, 99, caso215(3), 0, 0,
         cuarta + " Las posibilidades de perder este cierre parece que son las mismas en ambos casos, por tanto, si "
                  "cierras a seises en vez de hacerlo a treses podrías disminuir la suma de puntos que ",
         "se anotarían los oponentes.", "os anotaríais.", ""},
    };
    for (const prueba::ReglasAnotacion& r : prueba::TodasLasReglasAnotacion) {
        const bool aLaPerdedora = r.ALaPerdedora();
        for (const Caso& k : casos) {
            TurnoAnalizado t;
            r.Aplica(t.c.partida);
            t.c.mesa.AzarMano = static_cast<std::int16_t>(k.azar);
            // Written for the 693 rows too, as two zeros. The setups that follow change only
            // columns and played tiles, so the pips stay as the row gives them.
            t.c.eleccion.PuntosCierreOpcion[1] = {0, static_cast<std::int16_t>(k.nuestros),
                                                  static_cast<std::int16_t>(k.suyos)};
            k.prepara(t);
            // The closing's points: under "De la pareja perdedora", in a pairs game, the
            // other pair's pips only.
            const int n = r.modo == 1 && r.suman == 2 ? k.suyos : k.nuestros + k.suyos;
            // A row without pips has no points to print, and then `despues` stands alone. The
            // plural is right for all the others, whose smallest result is 10: the losing side's
            // pips in the row with 30 and 10.
            const std::string despues =
                k.nuestros + k.suyos == 0 ? k.despues : std::to_string(n) + " tantos" + k.despues;
            EXPECT_EQ(t.Conclusiones({k.codigo}), k.antes + (aLaPerdedora ? k.perdedora : k.hoy) + despues)
                << r.nombre << ": " << k.nombre;
        }
    }
}

// Under "Tantos más la salida" the first hand to score raises the limit by its
// own points, so a closing of that hand (our 10 pips against 48) never wins
// the game; once a hand has scored, one that reaches the limit still says so,
// as it does without the switch.
TEST(ConclusionesCierre, ScoreCommentBeforeTheFirstHandScores) {
    const std::string gana = " que os permitirían ganar esta partida.";
    const std::string iguales = " con los que podríais romper la igualdad en el marcador.";
    // `tantos` is the length of the game as chosen, not the limit itself. The limit comes from it
    // and from the first score when "Tantos más la salida" is on.
    struct Caso {
        const char* nombre;
        bool mas;              // "Tantos más la salida"
        int sistema, tantos;   // scoring, points of the game
        int mano;              // the hand in play; hands before it scored nothing
        int primera;           // pips our pair scored in hand 1, 0 none
        std::string comentario;
        int suman = 1;         // "Puntos que se suman"
    };
    // Our 10 pips and their 48 make 58 points, or 6 in tens. In a first hand in units the limit
    // becomes 25 + 58 = 83, and 58 does not reach it. After a first hand of 30 it is 25 + 30 = 55,
    // and 30 + 58 = 88 does. In tens the same game gives 5 + 3 = 8 against 3 + 6 = 9. Hand 3 after
    // two without points is still the first to score.
    for (const Caso& k : {
             Caso{"first hand, tens", true, 1, 5, 1, 0, "6 tantos" + iguales},
             Caso{"first hand, units", true, 2, 25, 1, 0, "58 tantos" + iguales},
             Caso{"after hands nobody scored", true, 1, 5, 3, 0, "6 tantos" + iguales},
             Caso{"after a hand scored, tens", true, 1, 5, 2, 30, "6 tantos" + gana},
             Caso{"after a hand scored, units", true, 2, 25, 2, 30, "58 tantos" + gana},
             Caso{"without the switch", false, 2, 25, 1, 0, "58 tantos" + gana},
             // The other pair's 48 pips raise the limit to 53, and bring the pair near it.
             Caso{"first hand, the losing pair's pips", true, 2, 5, 1, 0,
                  "48 tantos con los que os acercarías mucho al límite de tantos de la partida.", 2},
         }) {
        SCOPED_TRACE(k.nombre);
        TurnoAnalizado t;
        EstadoPartida& p = t.c.partida;
        p.PartidaEnJuego = true;
        t.c.mesa.ManoEnJuego = true;
        p.SistemaAnotacion = static_cast<std::int16_t>(k.sistema);
        p.TantosMasSalida = k.mas;
        p.PuntosQueSeSuman = static_cast<std::int16_t>(k.suman);
        p.TantosPartida = static_cast<std::int16_t>(k.tantos);
        p.NumMano = static_cast<std::int16_t>(k.mano);
        // Hands left unwritten are those that scored nothing, so a row with `primera` at 0 has no
        // scoring hand whatever `mano` says. The winner is seat 2, so the points go to our pair.
        if (k.primera > 0) p.ResultadosMano[1] = {1, 2, 1, static_cast<std::int16_t>(k.primera)};
        // The test writes no limit of its own. This call has to come after the scoring system, the
        // switch, the length and the finished hands, since the limit depends on them.
        PonLimitePartida(t.c);
        t.c.eleccion.PuntosCierreOpcion[1] = {0, 10, 48};
        t.V(190) = 600;
        const std::string texto = t.Conclusiones({690});
        // The switch to the losing pair's pips leaves the verb as it is, because the points still
        // go to the winners. So the same "sumar" can be looked for in every row, the last one
        // included, with its 48 points.
        EXPECT_NE(texto.find("sumar " + k.comentario + " Por tanto"), std::string::npos) << texto;
    }
}

// Each on his own, the comment weighs the seat's own total against the best of
// the others', not the totals of seats 1 and 2 as if they were pairs.
TEST(ConclusionesCierre, ScoreCommentInAnIndividualGameIsTheSeats) {
    const std::string gana = " que os permitirían ganar esta partida.";
    // `ganadas` is indexed by seat from 1 to 4, and element 0 is not used.
    struct Caso {
        const char* nombre;
        std::array<int, 5> ganadas;  // pips each seat won in hand 1
        std::string comentario;
    };
    // The player is seat 4, so his total is the last number. With 97 he passes 100 after adding
    // 58. With nothing against 97 he ends at 58, still behind, but against 5 he goes ahead. With
    // 30 against 10 he already leads, and 88 is not close enough to 100 for the comment on the
    // limit. If seats 1 and 2 were read as pairs, the 97 of the second row would pass for his own
    // and announce a win.
    for (const Caso& k : {
             Caso{"he is 3 short of 100", {0, 0, 0, 0, 97}, "58 tantos" + gana},
             Caso{"seat 1 is, he has nothing", {0, 97, 0, 0, 0}, "58 tantos que os permitirían manteneros cerca"},
             Caso{"seat 2 leads by 5", {0, 0, 5, 0, 0}, "58 tantos con los que podríais adelantar"},
             Caso{"he leads seat 3 by 20", {0, 0, 0, 10, 30}, "58 tantos que os permitirían alejaros"},
         }) {
        SCOPED_TRACE(k.nombre);
        TurnoAnalizado t;
        EstadoPartida& p = t.c.partida;
        p.ModoJuego = 2;
        p.PartidaEnJuego = true;
        t.c.mesa.ManoEnJuego = true;
        p.SistemaAnotacion = 2;
        p.TantosPartida = 100;
        // Four hands must be finished before this one, because the loop below gives hand 1 to seat
        // 1, hand 2 to seat 2 and so on. A lower number would leave out seat 4, the player
        // himself. The pair in each result is 0, as nobody scores for a pair.
        p.NumMano = 5;
        for (int s = 1; s <= 4; ++s)
            p.ResultadosMano[static_cast<std::size_t>(s)] = {1, static_cast<std::int16_t>(s), 0,
                                                             static_cast<std::int16_t>(k.ganadas[std::size_t(s)])};
        PonLimitePartida(t.c);
        t.c.eleccion.PuntosCierreOpcion[1] = {0, 10, 48};
        t.V(190) = 600;
        const std::string texto = t.Conclusiones({690});
        // The expected comments are cut short after their first distinctive words, so this check
        // does not ask for " Por tanto" after them as the pairs' tests do.
        EXPECT_NE(texto.find("sumar " + k.comentario), std::string::npos) << texto;
    }
}

// The points of the closing are those the end of the hand counts from the pips
// estimated, the player's side winning: in a pairs game under "De la pareja
// perdedora" the other pair's pips only; in an individual game every seat's,
// whatever that rule says; tens as the end of the hand counts them.
TEST(ConclusionesCierre, PointsOfTheClosing) {
    // `modo` is 1 for pairs and 2 for each on his own, `suman` is 2 for the losing pair's pips
    // only, and `sistema` is 1 for tens and 2 for units.
    struct Caso {
        int modo, suman, sistema, nuestros, suyos;
        std::string tantos;
    };
    // Tens are rounded up: 23 pips are 3 points, 13 are 2, 10 are 1, and a single pip is already
    // 1. With only the losers' pips counted, 5 of ours against 0 score nothing. The space at the
    // end of "1 tanto " and "0 tanto " matters, since without it the plural would pass as well.
    // The last two rows ask for the losers' pips in an individual game, and all 23 are still
    // counted.
    for (const Caso& k : {Caso{1, 1, 1, 10, 13, "3 tantos"}, Caso{1, 1, 1, 10, 10, "2 tantos"},
                          Caso{1, 1, 1, 0, 1, "1 tanto "}, Caso{1, 1, 1, 0, 0, "0 tanto "},
                          Caso{1, 1, 2, 0, 1, "1 tanto "}, Caso{1, 1, 2, 2, 1, "3 tantos"},
                          Caso{1, 2, 2, 10, 13, "13 tantos"}, Caso{1, 2, 1, 10, 13, "2 tantos"},
                          Caso{1, 2, 1, 10, 10, "1 tanto "}, Caso{1, 2, 2, 5, 0, "0 tanto "},
                          Caso{2, 2, 2, 10, 13, "23 tantos"}, Caso{2, 2, 1, 10, 13, "3 tantos"}}) {
        SCOPED_TRACE(k.tantos);
        TurnoAnalizado t;
        t.c.partida.ModoJuego = static_cast<std::int16_t>(k.modo);
        t.c.partida.PuntosQueSeSuman = static_cast<std::int16_t>(k.suman);
        t.c.partida.SistemaAnotacion = static_cast<std::int16_t>(k.sistema);
        t.c.eleccion.PuntosCierreOpcion[1] = {0, static_cast<std::int16_t>(k.nuestros), static_cast<std::int16_t>(k.suyos)};
        // Gives the entry wording, whose verb depends on the margin. From 25 to 34 it is
        // "sumando", which the search for "sumar " would not find. None of the rows falls there:
        // 10 against 13 give 13, and 2 against 1 give -33. A new row has to keep out of that band
        // too.
        t.V(183) = 1;
        EXPECT_NE(t.Conclusiones({690}).find("sumar " + k.tantos), std::string::npos) << k.tantos;
    }
}

// Five options; the last four would close, each with its margin.
void CuatroCierres(TurnoAnalizado& t) {
    // The ends are 5 and 3 before the tile is laid. The 5/2 would close to twos, the 5/1 and the
    // 3/1 to ones and the 5/4 to fours, and those are the suits the warnings name. Option 1, the
    // 3/6, is the recommended one and is not warned about.
    t.Opciones({{3, 6}, {5, 2}, {5, 1}, {3, 1}, {5, 4}});
    auto& p = t.c.eleccion.PuntosCierreOpcion;
    // The margin is taken here as in the advice of 690: 10 - 30 over 40 is -50, 10 - 12 over 22 is
    // about -9, and 11 - 10 over 21 is about 5. The four options thus cover one wording each: a
    // wide loss, a narrow loss, level, and slightly ahead.
    p[2] = {0, 30, 10};  // -50
    p[3] = {0, 12, 10};  // -9
    p[4] = {0, 10, 10};  // 0
    p[5] = {0, 10, 11};  // 5
    // A negative value marks a closing to be warned against. Tests that want another kind of
    // warning set this column back to 0 first and then set 180, 183 or 110 for the option.
    for (int i = 2; i <= 5; ++i) t.V(i, 190) = -600;
}

// Option i, a double key, lets Luis, next, win with the 3/3, his last tile:
// it enters at the 3 the chain keeps (options 5/2 and 5/1 leave 2 or 1 and 3).
void GanaLuis(TurnoAnalizado& t, int i) {
    // For an option that is warned against, the double key is negative, where the recommended tile
    // has 1.
    t.V(i, 110) = -1;
    t.V(i, 207) = 1;
    t.V(i, 209) = T(3, 3);
    // Without this the tile would be no more than a judgement and the warning would be left out.
    // Calling the function for two options repeats the same last tile, which suits both, as each
    // of them keeps the 3 open.
    Ultima(t, 1, 3, 3);
}

// The 691 codes carry the option and its place in the series. Place 1 starts a sentence, 2 joins
// with "así mismo", 3 with "además", and 4 starts a sentence again. Which wording is used for each
// option depends on the columns set for it and on its margin.
TEST(ConclusionesAvisos, Texts) {
    // Makes seat 4 the mano, which adds a sentence after each warning against closing. It is
    // applied to a turn that already has its closings.
    auto mano = [](TurnoAnalizado& t) { t.c.conocimiento.ManoActual = 4; };
    // Joining lowers the first letter of the warning, so "Parece" becomes "parece" after "así
    // mismo,". A second warning with place 1 is not joined and keeps its capital. In the last row
    // there are only two options, so option 3 and option 0 are both out of range: neither writes
    // anything, and the final sentence comes out as if they were not there.
    CompruebaTextos({
        {"a series: of its own, joined twice, then of its own again", 0, CuatroCierres,
         {{691, 2, 1}, {691, 3, 2}, {691, 4, 3}, {691, 5, 4}},
         "El cálculo estimado de puntos indica que perderíais el cierre a doses por muy amplio margen, por tanto, no "
         "deberías cerrar bajo ningún concepto, así mismo, parece que el cierre a unos lo podéis perder por un "
         "escaso margen de puntos y sería arriesgado cerrar la mano, además, estaría muy igualado el cierre a unos "
         "por lo que sería arriesgado cerrar la mano. Aunque parece que la diferencia estimada de puntos se inclina "
         "ligeramente a vuestro favor, el margen es tan pequeño que podríais perder el cierre a cuatros, por tanto, "
         "no es aconsejable arriesgarse."},
        {"a new series starts with a sentence of its own", 0,
         [](TurnoAnalizado& t) { CuatroCierres(t); t.V(3, 180) = -1; },
         {{691, 2, 1}, {691, 3, 1}},
         "El cálculo estimado de puntos indica que perderíais el cierre a doses por muy amplio margen, por tanto, no "
         "deberías cerrar bajo ningún concepto. Parece que el cierre a unos lo podéis perder por un escaso margen de "
         "puntos y sería arriesgado cerrar la mano."},
        {"entry to the other end's suit", 0,
         [](TurnoAnalizado& t) { CuatroCierres(t); t.V(3, 190) = 0; t.V(3, 180) = -1; }, {{691, 3, 1}},
         "Parece que un cierre a treses lo podríais perder, aunque sea por un escaso margen de puntos, por eso no "
         "deberías jugar el 5/1 que daría opciones a que cerraran la mano."},
        {"entry to the open suit", 0,
         [](TurnoAnalizado& t) { CuatroCierres(t); t.V(2, 190) = 0; t.V(2, 183) = -1; }, {{691, 2, 1}},
         "El cálculo estimado de puntos indica que perderíais un posible cierre a doses por un amplio margen, por "
         "tanto, no deberías facilitar ese cierre jugando el 5/2."},
        {"entry, even and slightly ahead", 0,
         [](TurnoAnalizado& t) {
             CuatroCierres(t);
             // Options 4 and 5 stop being closings and become entries to one. The margins stay at
             // 0 and 5, so the same two judgements appear with "un posible cierre" and the tile
             // that would allow it.
             for (int i : {4, 5}) { t.V(i, 190) = 0; t.V(i, 183) = -1; }
         },
         {{691, 4, 1}, {691, 5, 2}},
         "Estaría muy igualado un posible cierre a unos por lo que sería arriesgado permitir que tengan opciones de "
         "cerrar si jugamos el 3/1, así mismo, aunque parece que la diferencia estimada de puntos se inclina "
         "ligeramente a vuestro favor, el margen es tan pequeño que podríais perder un posible cierre a cuatros, por "
         "tanto, no es aconsejable que lo permitas jugando el 5/4."},
        {"double key: margins", 0,
         [](TurnoAnalizado& t) {
             CuatroCierres(t);
             // The same four margins are worded a third way, as closings by a double key. Column
             // 211 must be set as well: without it a double key with no winner has nothing to say
             // about its closing, as the silent warnings below show.
             for (int i = 2; i <= 5; ++i) { t.V(i, 190) = 0; t.V(i, 110) = -1; t.V(i, 211) = -1; }
         },
         {{691, 2, 1}, {691, 3, 2}, {691, 4, 3}, {691, 5, 4}},
         "El cálculo estimado de puntos indica que perderíais un posible cierre por un amplio margen, por tanto, no "
         "sería conveniente facilitar la entrada de la llave doble con el 5/2, así mismo, parece que el cierre lo "
         "podríais perder, aunque sea por un escaso margen de puntos, por eso no deberías dar entrada a esta llave "
         "doble con la colocación del 5/1, además, estaría muy igualado el cierre provocado por la llave doble, por "
         "lo que sería arriesgado jugar el 3/1 para darle entrada. Aunque parece que la diferencia estimada de "
         "puntos se inclina ligeramente a vuestro favor, el margen es tan pequeño que podríais perder el cierre, "
         "por tanto, no es aconsejable que lo permitas jugando el 5/4."},
        {"double key: an opponent may win directly", 33,
         [](TurnoAnalizado& t) { t.V(2, 110) = -1; t.V(2, 210) = 1; }, {{691, 2, 1}},
         "Como parece que ganaría directamente uno de los dos jugadores de la pareja contraria, la opción de la "
         "ficha 5/2 habría que descartarla totalmente."},
        {"double key: the next player wins", 66, [](TurnoAnalizado& t) { GanaLuis(t, 2); }, {{691, 2, 1}},
         "Luis ganaría directamente la mano actual si juegas la ficha 5/2, por lo que esa opción hay que "
         "descartarla totalmente."},
        {"double key: the other opponent wins", 33,
         [](TurnoAnalizado& t) {
             // The 5/2 leaves 2 and 3 at the ends, so Nico's 2/2 enters and he goes out. He is
             // seat 3 and not the next to play, and therefore gets a different sentence from the
             // one for Luis.
             t.V(2, 110) = -1;
             t.V(2, 207) = 3;
             t.V(2, 209) = T(2, 2);
             Ultima(t, 3, 2, 2);
         },
         {{691, 2, 1}},
         "Con la ficha 5/2, Nico ganaría directamente esta mano, por lo que esa ficha habría que descartarla."},
        {"a joined warning keeps the capital of a name", 66,
         [](TurnoAnalizado& t) {
             // Reduced to three options so that the two warned against are the 5/2 and the 5/1.
             // Both give Luis the win with the same tile. The second warning is joined in lower
             // case, but it begins with his name, and "así mismo, Luis" must keep the capital.
             t.Opciones({{3, 6}, {5, 2}, {5, 1}});
             for (int i : {2, 3}) GanaLuis(t, i);
         },
         {{691, 2, 1}, {691, 3, 2}},
         "Luis ganaría directamente la mano actual si juegas la ficha 5/2, por lo que esa opción hay que "
         "descartarla totalmente, así mismo, Luis ganaría directamente la mano actual si juegas la ficha 5/1, por lo "
         "que esa opción hay que descartarla totalmente."},
        {"the mano sentence after every warning, and the own double", 0,
         [&](TurnoAnalizado& t) {
             CuatroCierres(t);
             mano(t);
             // These two columns bring in the clause on hanging his own double of fives. They are
             // set for option 2 only, so the same sentence after option 3 must end at "cerrar el
             // juego".
             t.V(2, 145) = 1;
             t.V(2, 213) = 4;
         },
         {{691, 2, 1}, {691, 3, 2}},
         "El cálculo estimado de puntos indica que perderíais el cierre a doses por muy amplio margen, por tanto, no "
         "deberías cerrar bajo ningún concepto. Además, eres el mano actual, con todas las posibilidades de ganar "
         "intactas sin tener que recurrir a cerrar el juego, ni ahorcarte tú mismo la doble de cincos, así mismo, "
         "parece que el cierre a unos lo podéis perder por un escaso margen de puntos y sería arriesgado cerrar la "
         "mano. Además, eres el mano actual, con todas las posibilidades de ganar intactas sin tener que recurrir a "
         "cerrar el juego."},
        {"no mano sentence with a hung double", 66,
         [&](TurnoAnalizado& t) {
             // A suit has seven tiles, so with six of the sixes played only the 6/6 is left, and
             // nothing remains that could open a way for it. The text that calls all his chances
             // intact would be false, and the warning has to stand without it although he is the
             // mano.
             CuatroCierres(t);
             mano(t);
             t.c.conocimiento.PalosJugados[6] = 6;  // his 6/6 is hung
             t.Tiene(4, 6, 6);
         },
         {{691, 4, 1}}, "Estaría muy igualado el cierre a unos por lo que sería arriesgado cerrar la mano."},
        {"692", 33, nullptr, {{692, 2, 1}},
         "El cierre al que darías entrada con la ficha 5/2 parece que tendríais posibilidades de ganarlo, pero hay "
         "otra opción que propiciaría un juego más favorable para vosotros."},
        {"an option out of range writes nothing", 0, nullptr, {{691, 3, 1}, {692, 0, 1}, 699},
         "Parece que la 3/6 es la mejor opción que puedes elegir."},
    });
}

// An opponent is warned of as the direct winner of an option only when he is
// sure to win: the facts give him the tile, and no seat before him may go
// out first or shut its way at the ends that option leaves (2 and 3 for the
// 5/2). Otherwise the warning is left out.
TEST(ConclusionesAvisos, AWinnerIsWarnedOfOnlyWhenSure) {
    // The base in which Nico is sure to win after the 5/2. Each later row spoils one condition and
    // expects an empty text; the row with the 3/6 changes something harmless and expects the
    // warning to stay.
    auto ganaNico = [](TurnoAnalizado& t) {
        t.V(2, 110) = -1;
        t.V(2, 207) = 3;
        t.V(2, 209) = T(2, 2);
        Ultima(t, 3, 2, 2);
    };
    const std::string nico =
        "Con la ficha 5/2, Nico ganaría directamente esta mano, por lo que esa ficha habría que descartarla.";
    CompruebaTextos({
        {"Nico, his last tile the 2/2", 33, ganaNico, {{691, 2, 1}}, nico},
        {"Nico only judged to hold it", 33,
         [&](TurnoAnalizado& t) {
             // The order matters: the base first makes the 2/2 certain, and this then lowers it to
             // merely possible for Nico. Column 207 still names him as the winner, but that is not
             // enough.
             ganaNico(t);
             t.c.conocimiento.AtribucionPorHechos[3][T(2, 2)] = 2;
         },
         {{691, 2, 1}}, ""},
        {"Luis, down to one tile, may go out first", 33,
         [&](TurnoAnalizado& t) {
             ganaNico(t);
             // Luis plays first after the player in turn. His only tile may be the 3/0, which
             // enters at the 3, and the hand would then end before Nico's turn.
             t.c.mesa.FichasEnMano[1] = 1;
             t.c.conocimiento.AtribucionPorHechos[1][T(3, 0)] = 2;
         },
         {{691, 2, 1}}, ""},
        {"Marta, with more tiles, may lay the 2/6 and turn the 2 away", 33,
         [&](TurnoAnalizado& t) {
             ganaNico(t);
             // The partner also plays before Nico and can stop him without going out. The 2/6 laid
             // on the 2 leaves a 6, so the 2/2 no longer enters. The 3/6 of the next row fits only
             // on the 3 and leaves the 2 untouched.
             t.c.conocimiento.AtribucionPorHechos[2][T(2, 6)] = 2;
         },
         {{691, 2, 1}}, ""},
        {"Marta may lay only the 3/6: the 2 stays open", 33,
         [&](TurnoAnalizado& t) {
             ganaNico(t);
             t.c.conocimiento.AtribucionPorHechos[2][T(3, 6)] = 2;
         },
         {{691, 2, 1}}, nico},
        {"his tile enters at neither end of that option", 33,
         [&](TurnoAnalizado& t) {
             ganaNico(t);
             // The winning tile and Nico's last tile are changed together. If just one were
             // changed, the two would disagree and the row would no longer test the ends, which
             // are 2 and 3 and do not admit the 4/4.
             t.V(2, 209) = T(4, 4);
             Ultima(t, 3, 4, 4);
         },
         {{691, 2, 1}}, ""},
    });
}

// A warning that says nothing (a double key whose direct winner is on our
// side) leaves no trace: the next one is a sentence of its own, no lead-in
// follows an unrelated period, and its clause on one's own double is left out.
TEST(ConclusionesAvisos, SilentWarnings) {
    // Options 2 and 4 say nothing, because the partner and the player himself would win there,
    // while 3 and 5 have an estimated closing to warn about. The silent ones come first and third,
    // so each of the other two follows a warning that wrote nothing.
    auto silenciosa = [](TurnoAnalizado& t) {
        CuatroCierres(t);
        for (int i = 2; i <= 5; ++i) { t.V(i, 190) = 0; t.V(i, 110) = -1; }
        t.V(2, 207) = 2;  // the partner would win: nothing to warn about
        // Asks for the clause on his own double in an option that is silent. The clause must not
        // appear by itself; it comes out only in the row where he is the mano and the mano
        // sentence is there to carry it.
        t.V(2, 145) = 1;
        t.V(2, 213) = 4;
        t.V(4, 207) = 4;
        t.V(3, 211) = -1;
        t.V(5, 211) = -1;
    };
    // Option 3 has place 2 in the series and would normally start with "así mismo", yet it has to
    // open a sentence because nothing came before it. With 649 in front there is a period, but not
    // one of this series, so it is not joined to that either. In the last row both codes are
    // silent and the whole text is empty.
    CompruebaTextos({
        {"first in the section", 0, silenciosa, {{691, 2, 1}, {691, 3, 2}},
         "Parece que el cierre lo podríais perder, aunque sea por un escaso margen de puntos, por eso no deberías "
         "dar entrada a esta llave doble con la colocación del 5/1."},
        {"after a sentence", 0, [&](TurnoAnalizado& t) { silenciosa(t); t.V(102) = 1; },
         {649, {691, 2, 1}, {691, 3, 2}, {691, 4, 3}, {691, 5, 4}},
         "Deberías igualar el juego con el 3/6 intentando favorecer tu juego, porque te vas a quedar con la firme "
         "del palo de seises. Parece que el cierre lo podríais perder, aunque sea por un escaso margen de puntos, "
         "por eso no deberías dar entrada a esta llave doble con la colocación del 5/1. Aunque parece que la "
         "diferencia estimada de puntos se inclina ligeramente a vuestro favor, el margen es tan pequeño que "
         "podríais perder el cierre, por tanto, no es aconsejable que lo permitas jugando el 5/4."},
        {"the mano sentence stands for the warning", 0,
         [&](TurnoAnalizado& t) { silenciosa(t); t.c.conocimiento.ManoActual = 4; }, {{691, 2, 1}, {691, 3, 2}},
         "Además, eres el mano actual, con todas las posibilidades de ganar intactas sin tener que recurrir a "
         "cerrar el juego, ni ahorcarte tú mismo la doble de cincos, así mismo, parece que el cierre lo podríais "
         "perder, aunque sea por un escaso margen de puntos, por eso no deberías dar entrada a esta llave doble "
         "con la colocación del 5/1. Además, eres el mano actual, con todas las posibilidades de ganar intactas sin "
         "tener que recurrir a cerrar el juego."},
        {"the double shed never continues the header", 0, silenciosa, {{691, 2, 1}, 611}, ""},
    });
}

// Code 693, the double key that closes both ends. The double of treses is
// held by Luis, the double of seises by the player in turn.
void Dobles(TurnoAnalizado& t) {
    // These are the two doubles of the key 3/6. Closing to sixes hangs the 3/3, which is Luis's,
    // and lets the player lay his own 6/6 afterwards, so the notes on both can be checked in one
    // row.
    t.Tiene(1, 3, 3);
    t.Tiene(4, 6, 6);
}

TEST(ConclusionesLlaveDoble, Texts) {
    const std::string &primera = LlavePrimera, &segunda = LlaveSegunda, &cuarta = LlaveCuarta;
    // Compares the closing offered by the recommended tile with the other way of playing the key,
    // which is option 2. `propia` and `otra` are their estimated differences of points.
    auto compara = [](int propia, int otra) {
        return [=](TurnoAnalizado& t) {
            t.V(205) = 2;
            t.V(191) = static_cast<std::int16_t>(propia);
            t.V(2, 191) = static_cast<std::int16_t>(otra);
        };
    };
    // The comparison rows go by sign first: 10 against 0 speaks of hopes of winning, and 0 already
    // counts as a poor outlook. With -6 against -20 this way is better but still lost, so no hopes
    // are mentioned. Between two that win, equal values give a free choice, a difference of 4 is
    // "mínima" and one of 7 is not.
    CompruebaTextos({
        {"both doubles played", 0, [](TurnoAnalizado& t) { t.V(206) = 1; t.V(215) = 1; }, {693},
         primera + " Si los dobles correspondientes a los dos palos de la llave doble ya están jugados, da "
                   "exactamente igual colocar tu ficha mixta por uno o por el otro extremo, porque el resultado va a "
                   "ser el mismo, ya que ahorcas la doble de treses."},
        {"the key and a double are his", 0, [](TurnoAnalizado& t) { t.V(206) = 2; }, {693},
         primera + " Si las dos fichas que faltan por jugar para cerrar la mano a seises (la llave doble y la "
                   "correspondiente ficha doble) las tienes tú, y parece que no te conviene el cierre a treses, da "
                   "exactamente igual colocarlas en uno u otro orden porque, en esta situación, sólo tú puedes jugar. "
                   "Puedes jugar la ficha 3/6 y luego doblarte a seises."},
        {"shedding the double blank first", 33, [](TurnoAnalizado& t) { Ficha(t, 0, 6); t.V(214) = 1; }, {693},
         "Como tienes una llave doble que cierra cualquiera de sus dos palos, tienes que comprobar si varía el "
         "resultado según cierres por un lado o por el otro. Deberías colocar la doble para soltar puntos antes de "
         "cerrar la mano, ya que parece que el cierre no lo vais a ganar, aunque en este caso daría igual porque es "
         "la doble de blancas que no sumaría puntos."},
        {"closing to the open suit, the doubles' holders", 50,
         [](TurnoAnalizado& t) { Dobles(t); t.V(215) = 2; }, {693},
         segunda + " Como parece que vas a ganar el cierre, optando por cerrar a seises podrías conseguir más puntos "
                   "que si lo haces a treses, ya que ahorcas la doble de treses a Luis. Podrás jugar posteriormente "
                   "la doble de seises."},
        {"Luis only judged to hold the double of treses: not named", 50,
         [](TurnoAnalizado& t) {
             Dobles(t);
             // The judgement still gives Luis the 3/3, but the facts now allow it to him and to
             // Marta alike. The double is mentioned without saying whose it is, since the name
             // requires facts.
             t.c.conocimiento.Atribucion[1][T(3, 3)] = 3;
             t.c.conocimiento.AtribucionPorHechos[1][T(3, 3)] = 2;
             t.c.conocimiento.AtribucionPorHechos[2][T(3, 3)] = 2;
             t.V(215) = 2;
         },
         {693},
         segunda + " Como parece que vas a ganar el cierre, optando por cerrar a seises podrías conseguir más puntos "
                   "que si lo haces a treses, ya que ahorcas la doble de treses. Podrás jugar posteriormente la doble "
                   "de seises."},
        {"closing likely lost, the partner's double", 0,
         [](TurnoAnalizado& t) {
             // The partner holds the 3/3, so hanging it harms our own side and the clause begins
             // with "aunque". Nobody is given the 6/6, and the last sentence speaks of those who
             // may lay it without a name.
             t.Tiene(2, 3, 3);
             t.V(215) = 3;
         },
         {693},
         primera + " Como parece que vas a perder este cierre y las posibilidades de perderlo son las mismas en "
                   "ambos casos, optando por cerrar a seises en vez de hacerlo a treses podrías rebajar la puntuación "
                   "que se van a anotar los contrarios, aunque le ahorques la doble de treses a tu compañero. Vas a "
                   "permitir que coloquen la doble de seises que culmina el cierre."},
        {"his own double hung; the other with the partner", 75,
         [](TurnoAnalizado& t) {
             // The holders are changed: the double that is hung is the player's own, which gives
             // "te ahorques tú mismo", and the one that can still be laid belongs to his partner.
             t.Tiene(4, 3, 3);
             t.Tiene(2, 6, 6);
             t.V(215) = 1;
         },
         {693},
         cuarta + " Puedes conseguir mejor puntuación en el cierre si lo haces a seises en vez de cerrar a treses, "
                  "aunque te ahorques tú mismo la doble de treses. Así mismo, permites que tu compañero juegue "
                  "posteriormente la doble de seises."},
        {"no note on a double already played, nor on the double blank", 0,
         [](TurnoAnalizado& t) {
             // Changes the recommended tile to the 3/0, so the closing is to blanks and the double
             // left unplayed is the 0/0, which is worth no points. With the 3/3 already played as
             // well, neither double gets a note.
             Ficha(t, 3, 0);
             t.c.conocimiento.FichaJugada[T(3, 3)] = true;
             t.V(215) = 1;
         },
         {693},
         primera + " Si cierras a blancas podrías conseguir mejor puntuación en el cierre que si cierras a treses."},
        {"the other way would lose", 75, compara(10, 0), {693},
         cuarta + " La opción más favorable sería jugar la postura que cierra a seises. Parece que la otra "
                  "posibilidad de cierre tiene perspectivas negativas, por contra, esta opción te da esperanzas de "
                  "ganarlo."},
        {"this way lost too, by less: no hopes of winning it", 75, compara(-6, -20), {693},
         cuarta + " La opción más favorable sería jugar la postura que cierra a seises."},
        {"this way lost too, the other wording", 0, compara(-1, 0), {693},
         primera + " La opción más favorable sería jugar la postura que cierra a seises."},
        {"equal differences", 0, compara(5, 5), {693},
         primera + " Podrías elegir cualquiera de las dos opciones, ya que no parece que haya diferencia en las "
                   "posibilidades de victoria de las dos alternativas de cierre."},
        {"a small difference", 0, compara(9, 5), {693},
         primera + " La opción más favorable sería jugar la postura que cierra a seises. Aunque mínima, la "
                   "diferencia de puntos hace que esta opción parezca, a priori, mejor que la otra."},
        {"a large difference", 50, compara(12, 5), {693},
         segunda + " La opción más favorable sería jugar la postura que cierra a seises. Esta diferencia de puntos "
                   "entre los dos posibles cierres hace que esta opción parezca, a priori, más segura que la "
                   "contraria."},
    });
}

TEST(ConclusionesMotivos, Texts) {
    // `opciones` has an effect only when it is 3. Otherwise the turn keeps the fixture's two
    // options, the number that lets the text say "la otra" in the singular.
    auto motivo = [](int m, int opciones = 2) {
        return [=](TurnoAnalizado& t) {
            t.c.eleccion.MotivoCambioEleccion = static_cast<std::int16_t>(m);
            // With a third option the comparison must become "que con las demás", so this is what
            // tells the two rows of reason 1 apart.
            if (opciones == 3) t.Opciones({{3, 6}, {5, 2}, {5, 1}});
        };
    };
    // Reasons 1, 2 and 3 open with a sentence on knowing all the players' tiles, and the others go
    // straight to the advice. Reasons 6 and 8 share their beginning and differ in the verdict on
    // the closing: it would lose the hand, or it is too close. Reason 11 does not exist and must
    // give an empty text, not part of a sentence.
    CompruebaTextos({
        {"reason 1, two options", 0, motivo(1), {696},
         "Como conoces las fichas de todos los jugadores puedes prever fácilmente el desarrollo de la mano. La mejor "
         "elección puede que sea el 3/6 porque no hay una única opción que aparezca netamente destacada y esta "
         "parece que tiene más posibilidades de hacerte ganar que la otra."},
        {"reason 1, three options", 33, motivo(1, 3), {696},
         "Conociendo todas las fichas que le quedan a los demás jugadores puedes estudiar las posibles alternativas "
         "de desarrollo de la mano. La mejor elección puede que sea el 3/6. No hay una opción de juego "
         "especialmente favorable y con esta ficha tienes más posibilidades de ganar la mano que con las demás."},
        {"reason 2", 66, motivo(2), {696},
         "Sabiendo cuales son las fichas de los demás jugadores, como es el caso actual, puedes conjeturar sobre las "
         "alternativas que se pueden dar en la finalización de la mano. El 3/6 podría hacerte sumar más puntos, ya "
         "que ninguna de las opciones sobresale sobre las demás."},
        {"reason 3", 0, motivo(3), {696},
         "Como conoces las fichas de todos los jugadores puedes prever fácilmente el desarrollo de la mano. Como "
         "ninguna de las posibles opciones puede hacerte ganar, el 3/6 podría suponerte menos puntos en contra en el "
         "cómputo al final de la mano."},
        {"reason 4", 66, motivo(4), {696},
         "Deberías elegir el 3/6, ya que esta ficha tiene más posibilidades de darte la victoria que ninguna otra. "
         "No hay una opción que parezca ser especialmente favorable sobre las demás."},
        {"reason 9", 0, motivo(9), {696},
         "Deberías elegir el 3/6 porque no hay una única opción que aparezca netamente destacada y esta parece que "
         "tiene más posibilidades de hacerte ganar."},
        {"reason 5", 0, motivo(5), {696},
         "Elige el 3/6 porque la otra opción no tiene ninguna posibilidad de hacerte ganar."},
        {"reason 6", 50, motivo(6), {696},
         "El 3/6 tiene muchas posibilidades de hacerte ganar la mano, mientras que la opción de cierre parece que te "
         "hará perderla."},
        {"reason 7", 0, motivo(7), {696},
         "La opción de cierre parece muy ajustada, por tanto, elige el 3/6 porque tiene muchas más posibilidades de "
         "asegurarte la victoria."},
        {"reason 8", 50, motivo(8), {696},
         "El 3/6 tiene muchas posibilidades de hacerte ganar la mano, mientras que la opción de cierre parece "
         "demasiado ajustada."},
        {"reason 10", 49, motivo(10), {696},
         "La mejor opción podría ser jugar el 3/6 ya que, como parece que hay más de una opción con las mismas "
         "posibilidades de ganar, esta ficha podría hacerte sumar más puntos a favor al final de la mano."},
        {"an unknown reason writes nothing", 0, motivo(11), {696}, ""},
        {"697", 65, nullptr, {697}, "Ninguna opción de juego es especialmente favorable."},
        {"698 and the final sentence", 54, nullptr, {698, 699},
         "Ninguna de las posibilidades que tienes es especialmente trascendente. Por tanto, la 3/6 debería ser la "
         "opción a jugar."},
    });
}

// The tests above compare whole texts for a few values of the draw; this one fixes where each
// wording gives way to the next. It must be changed together with them when a wording is added or
// a limit moved.
TEST(ConclusionesCierres, Bands) {
    // Each pair holds the last value of a band and words found in its text: with 49 and 99, the
    // first wording runs from 0 to 49 and the second from 50 to 99. The bands need not be equal,
    // as 698 has one of ten values, 45 to 54, among others of fifteen. Where two wordings start
    // alike, the words come from further on. The setups with 191 at 8 and at 9 against 2 also mark
    // a limit: a difference of 6 is still "mínima" and 7 is not.
    CompruebaBandas({
        {{678}, {{49, "Según cual"}, {99, "Esta mano"}}, [](TurnoAnalizado& t) { t.V(232) = 2; }},
        {{679}, {{49, "Según cual"}, {99, "Vas a ganar esta mano"}}},
        {{680}, {{49, "Según cual"}, {99, "Marta va a ganar"}}, [](TurnoAnalizado& t) { t.V(232) = 2; }},
        {{683}, {{49, "Ninguna de las"}, {99, "Esta mano"}}, [](TurnoAnalizado& t) { t.V(231) = 2; }},
        {{684}, {{49, "Ninguna de las"}, {99, "Vas a ganar la mano"}}},
        {{685}, {{49, "Ninguna de las"}, {99, "Marta va a ganar"}}, [](TurnoAnalizado& t) { t.V(231) = 2; }},
        {{687}, {{24, " para cerrar el juego"}, {49, ", cerrar la mano"}, {74, ", cerrando la mano"},
                 {99, " para doblarte posteriormente"}}},
        {{690}, {{32, ", ya que parece"}, {65, ", porque parece"}, {99, ", porque tu compañero tiene"}},
         [](TurnoAnalizado& t) { t.V(110) = 1; t.V(210) = 1; }},
        {{690}, {{32, " porque, aunque sea"}, {65, ", ya que vas a ganar"}, {99, ", porque ganas"}},
         [](TurnoAnalizado& t) { t.V(110) = 1; t.V(207) = 4; t.V(209) = T(1, 5); }},
        {{690}, {{32, "puede a ganar"}, {65, ", ya que tu compañero va"}, {99, ", porque tu compañero gana"}},
         [](TurnoAnalizado& t) { t.V(110) = 1; t.V(207) = 2; t.V(209) = T(1, 5); Ultima(t, 2, 1, 5); }},
        {{{691, 2, 1}}, {{32, "Es muy posible"}, {65, "Como parece"}, {99, "Ganaría directamente"}},
         [](TurnoAnalizado& t) { t.V(2, 110) = -1; t.V(2, 210) = 1; }},
        {{{691, 2, 1}}, {{32, "Si juegas la ficha"}, {65, "Con la ficha"}, {99, "Luis ganaría"}},
         [](TurnoAnalizado& t) { GanaLuis(t, 2); }},
        {{{691, 2, 1}}, {{32, " Además, eres"}, {65, " También debes"}, {99, " Y, además, como"}},
         [](TurnoAnalizado& t) { t.V(2, 190) = -1; t.c.conocimiento.ManoActual = 4; }},
        {{{692, 2, 1}}, {{32, "Aunque parece"}, {65, "El cierre al que"}, {99, "Parece que el cierre"}}},
        {{693}, {{24, "Como con tu llave"}, {49, "Como tienes una llave"}, {74, "Teniendo en cuenta"},
                 {99, "La llave doble que tienes"}}},
        {{693}, {{32, " Si los dobles"}, {65, " Si los dos dobles"}, {99, " Las dos fichas dobles"}},
         [](TurnoAnalizado& t) { t.V(206) = 1; }},
        {{693}, {{32, " Si las dos fichas"}, {65, " Parece que no te conviene"}, {99, " Como las dos fichas"}},
         [](TurnoAnalizado& t) { t.V(206) = 2; }},
        {{693}, {{32, " Debes cerrar"}, {65, " La opción de cerrar"}, {99, " Es evidente"}},
         [](TurnoAnalizado& t) { t.V(206) = 3; }},
        {{693}, {{32, " Si las tres fichas"}, {65, "antes de que finalize"}, {99, " Como las tres fichas"}},
         [](TurnoAnalizado& t) { t.V(206) = 4; t.V(214) = 1; }},
        {{693}, {{32, " En los casos"}, {65, " Deberías colocar"}, {99, " Como parece que no te conviene"}},
         [](TurnoAnalizado& t) { t.V(214) = 1; t.V(215) = 1; }},
        {{693}, {{32, "como eres el único"}, {65, " La llave doble y sus"}, {99, " Las tres fichas"}},
         [](TurnoAnalizado& t) { t.V(214) = 2; }},
        {{693}, {{32, " Si cierras"}, {65, " Cerrando al palo"}, {99, " Puedes conseguir"}},
         [](TurnoAnalizado& t) { t.V(215) = 1; }},
        {{693}, {{49, " Para conseguir"}, {99, " Como parece que vas a ganar"}}, [](TurnoAnalizado& t) { t.V(215) = 2; }},
        {{693}, {{49, " Como parece que vas a perder"}, {99, " Las posibilidades"}},
         [](TurnoAnalizado& t) { t.V(215) = 3; }},
        {{693}, {{49, " Mientras que"}, {99, " Parece que la otra"}}, [](TurnoAnalizado& t) { t.V(191) = 3; }},
        {{693}, {{49, " no parece que haya"}, {99, " parece que la viabilidad"}}},
        {{693}, {{49, " Aunque mínima"}, {99, " Una mínima"}},
         [](TurnoAnalizado& t) { t.V(205) = 2; t.V(2, 191) = 2; t.V(191) = 8; }},
        {{693}, {{49, " La diferencia de puntos"}, {99, " Esta diferencia"}},
         [](TurnoAnalizado& t) { t.V(205) = 2; t.V(2, 191) = 2; t.V(191) = 9; }},
        {{696}, {{32, "Como conoces"}, {65, "Conociendo"}, {99, "Sabiendo"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 3; }},
        {{696}, {{32, " porque no hay una única"}, {65, ". No hay una opción"}, {99, ". Tiene más posibilidades"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 1; }},
        {{696}, {{49, "Aunque no hay"}, {99, "podría hacerte sumar"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 2; }},
        {{696}, {{49, "Como ninguna"}, {99, "podría hacer que sumaras"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 3; }},
        {{696}, {{32, " porque no hay"}, {65, ". No hay"}, {99, ", ya que esta ficha"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 4; }},
        {{696}, {{49, "Elige el"}, {99, "mientras que la otra opción"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 5; }},
        {{696}, {{49, "Elige el"}, {99, "te hará perderla"}}, [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 6; }},
        {{696}, {{49, "La opción de cierre"}, {99, "demasiado ajustada"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 8; }},
        {{696}, {{49, " ya que, como"}, {99, " porque con esa ficha"}},
         [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 10; }},
        {{697}, {{32, "No hay ninguna"}, {65, "Ninguna opción de juego"}, {99, "Ninguna de las opciones"}}},
        {{698}, {{14, "destaca especialmente sobre el resto"}, {29, "No dispones"}, {44, "sobresale"},
                 {54, "Ninguna de las posibilidades"}, {69, "No hay ninguna"}, {84, "No puedes"}, {99, "Todas las"}}},
        {{699}, {{9, "Parece que la"}, {19, "Por consiguiente"}, {29, "En consecuencia"}, {39, "que deberías elegir"},
                 {49, "La ficha a jugar"}, {59, "Por tanto"}, {69, "que debes jugar"}, {79, "Deberías jugar"},
                 {89, "Deberías optar"}, {99, "Considera"}}},
    });
}

}  // namespace
}  // namespace tarvelo
