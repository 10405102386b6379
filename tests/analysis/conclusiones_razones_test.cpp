// Wordings of the conclusions of the fifth play on: choices no option
// decides (chosen by a pip of the tile), a last tile that wins the hand, the
// firm of a suit, the mano players and the lead suit, and the tactical
// reasons; texts written by hand and every band.
#include "conclusiones_prueba.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using prueba::CompruebaBandas;
using prueba::CompruebaTextos;
using prueba::Ficha;
using prueba::T;
using prueba::TurnoAnalizado;

// The hand's random number is 0 in all these rows, so the wording can differ only through the
// recommended tile. With the default 3/6, code 601 goes by the covered 3 and gives "Tienes un
// magnífico", while 605 goes by the open 6 and gives "Al no haber". The bands behind this are
// swept in PipGroups; here the whole sentence is compared, including the suit name, the verb and
// the final full stop.
TEST(ConclusionesSinOpcionDecisiva, Texts) {
    // Each row gets a fresh turn, so nothing set by one preparation reaches the next; a row with
    // nullptr runs on the default 3/6 against ends 3 and 5. The verb depends on the other end: 3/6
    // leaves 6 and 5, so the text says "abrir", while 3/5 leaves 5 at both ends and the text says
    // "igualar". Code 611 only extends the sentence of 609 or 610, which is why it gives an empty
    // text when sent alone.
    CompruebaTextos({
        {"601 abrir", 0, nullptr, {601},
         "Tienes un magnífico juego de seises, por lo que deberías abrir el juego a ese palo."},
        {"601 igualar", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 5); }, {601},
         "Tienes un magnífico juego de cincos, por lo que deberías igualar el juego a ese palo."},
        {"602", 0, [](TurnoAnalizado& t) { Ficha(t, 4, 4); }, {602},
         "Si te doblas a cuatros soltarías una ficha que no podrías colocar posteriormente porque te la ahorcarías "
         "tú mismo con tu otra opción de juego."},
        {"603 names the pip", 0, [](TurnoAnalizado& t) { Ficha(t, 5, 5); }, {603},
         "Como no hay ninguna ficha que destaque especialmente sobre la cinco doble, si te doblas a cincos soltarías "
         "una ficha alta que te costaría más trabajo colocarla posteriormente."},
        {"605", 0, nullptr, {605},
         "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
         "colocar el 3/6, ya que esta opción no abre un palo fuerte de los oponentes ni te deja a fallo del palo que "
         "pones de cara."},
        {"606 a double", 0, [](TurnoAnalizado& t) { Ficha(t, 5, 5); }, {606},
         "Deberías dejar de cara el palo de cincos porque tienes más posibilidades con ese palo que con otro."},
        {"606 a mixed tile", 0, nullptr, {606},
         "Parece que vuestro juego más fuerte podría ser el de seises, por lo que deberías abrir el juego a ese "
         "palo."},
        {"606 a low double", 0, [](TurnoAnalizado& t) { Ficha(t, 1, 1); }, {606},
         "Como el juego de unos parece que es el más favorable, deberías dejar abierta la mano a ese palo."},
        {"606 a low mixed tile", 0, [](TurnoAnalizado& t) { Ficha(t, 1, 6); }, {606},
         "Como el juego de seises parece que es el más favorable, deberías abrir la mano a ese palo."},
        {"607", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 2); }, {607},
         "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
         "colocar el 3/2, ya que con esta opción no abres un palo fuerte de la pareja contraria."},
        {"608", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 0); }, {608},
         "No hay ninguna opción que parezca que vaya a ser especialmente influyente para tu juego. Deberías jugar "
         "el 3/0, ya que con esta ficha no quedarías a fallo del palo que abres."},
        {"609 and the double shed", 0, nullptr, {609, 611},
         "Al no haber ninguna opción que destaque sobre las demás ni que pueda influir fundamentalmente en el "
         "desarrollo de la mano, deberías colocar el 3/6, ya que abres el palo del que tienes más fichas, y también "
         "sueltas una ficha doble alta bastante incómoda."},
        {"610", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 1); }, {610},
         "Deberías optar por abrir el juego a unos, que parece un palo con posibilidades para vuestra pareja."},
        {"610 igualar", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 5); }, {610},
         "Podrías igualar el juego al palo de cincos, ya que parece que puede ser positivo en el juego de vuestra "
         "pareja."},
        {"612", 0, [](TurnoAnalizado& t) { Ficha(t, 5, 3); }, {612},
         "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
         "colocar el 5/3, ya que con esta opción no darías la entrada para que pudieran abrir un palo fuerte de la "
         "pareja contraria."},
        {"611 low pip", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 1); }, {610, 611},
         "Deberías optar por abrir el juego a unos, que parece un palo con posibilidades para vuestra pareja, "
         "además, soltarías una doble que te podría costar más trabajo colocarla posteriormente."},
        {"611 alone writes nothing", 0, nullptr, {611}, ""},
    });
}

// Codes 601 and 606 by the covered pip in 0-2, 3-4, 5-6; the others by the
// open pip in 0-1, 2-3, 4-6.
TEST(ConclusionesSinOpcionDecisiva, PipGroups) {
    // The open pip stays at 6 while the covered one runs from 0 to 6. The last value therefore
    // makes the double 6/6 and the one before it the mixed 5/6, and the third piece of 606, "de
    // cara el palo de", has to appear in the wordings of both.
    auto tapada = [](TurnoAnalizado& t, int p) { Ficha(t, p, 6); };
    // The covered pip stays at 3, so the pieces for 602 and 603 can name "treses" at values 0 and
    // 1 even though 3/0 and 3/1 are not doubles. At 5 the tile equals the other end and the verb
    // may change from "abrir" to "igualar", so pieces of a band that includes 5 must leave that
    // verb out.
    auto abierta = [](TurnoAnalizado& t, int p) { Ficha(t, 3, p); };
    // Because these rows have a painter, the loop runs over pips 0 to 6 and the random number
    // stays at the 0 set by the constructor. The first band whose top is not below the value
    // applies: in {1, 3, 6}, pip 2 falls in the second. Tops must rise and the last must be 6,
    // since a value beyond it would search for an empty piece, which is found in any text. A
    // failure reports the last code of the row, so {609, 611} shows as 611.
    CompruebaBandas({
        {{601}, {{2, "Con ese juego tan bueno"}, {4, "Tienes un magnífico"}, {6, "Deberías abrir la mano"}}, nullptr,
         tapada},
        {{606}, {{2, "Como el juego de"}, {4, "Parece que vuestro"}, {6, "de cara el palo de"}}, nullptr, tapada},
        {{602}, {{1, "Doblándote a treses"}, {3, "Jugando la doble"}, {6, "Si te doblas"}}, nullptr, abierta},
        {{603}, {{1, "Doblándote a treses"}, {3, "Ninguna otra ficha"}, {6, "Como no hay"}}, nullptr, abierta},
        {{605}, {{1, "No hay ninguna"}, {3, "Deberías evitar"}, {6, "Al no haber"}}, nullptr, abierta},
        {{607}, {{1, "Deberías jugar el"}, {3, "Al no haber"}, {6, "No hay ninguna"}}, nullptr, abierta},
        {{608}, {{1, "No hay ninguna"}, {3, "Deberías evitar"}, {6, "Al no haber"}}, nullptr, abierta},
        {{609}, {{1, "Coloca el"}, {3, "Como ninguna opción"}, {6, "Al no haber"}}, nullptr, abierta},
        {{610}, {{1, "Deberías optar"}, {3, "que parece un palo prometedor"}, {6, "Podrías"}}, nullptr, abierta},
        {{612}, {{1, "Deberías jugar el"}, {3, "Al no haber"}, {6, "No hay ninguna"}}, nullptr, abierta},
        {{609, 611}, {{1, ", además, soltarías"}, {3, ", además de librarte"}, {6, ", y también sueltas"}}, nullptr,
         abierta},
    });
}

// Luis, the opposing mano, lacks for certain the suits of both ends, 6 and 5.
void SinSeisesNiCincos(TurnoAnalizado& t) {
    // Column 126 carries the computer player's own judgement of the pass and column 212 the seat
    // of the opposing mano, here 1. These two are not enough for the certain wording "harías
    // pasar"; the facts set below are needed as well.
    t.V(126) = 1;
    t.V(212) = 1;
    // The first index is the seat and the second the pip. Playing 3/6 covers the 3 and leaves ends
    // 6 and 5, so those are the two suits he must lack to be sure of passing; a test that
    // recommends another tile would need other pips here.
    t.c.conocimiento.PaloFallaPorHechos[1][6] = t.c.conocimiento.PaloFallaPorHechos[1][5] = true;
}

// Seat `jugador` holds the double of treses for certain, his last tile.
void LaTieneConUna(TurnoAnalizado& t, int jugador) {
    // This uses Tiene and not Ultima, so the tile is certain by the facts but UltimaFichaConocida
    // stays unset. The double of treses is the one that loses its place when the default 3/6
    // covers the 3.
    t.Tiene(jugador, 3, 3);
    // Tiene leaves the hand count at the 4 given by the constructor. Bringing it down to 1 is what
    // lets code 648 add that the holder was about to win with the tile; with Tiene alone, the text
    // ends after naming the double.
    t.c.mesa.FichasEnMano[jugador] = 1;
}

// The partner's last tile is 5/1, written high pip first from its number.
void UltimaDeMarta(TurnoAnalizado& t) { t.Ultima(2, 1, 5); }

// These codes choose among three wordings by the hand's random number, in bands 0-32, 33-65 and
// 66-99, and the rows use 0, 33 and 66, the lowest value of each band. An edge moved upwards by
// one therefore breaks an exact text here as well as the sweep in Bands.
TEST(ConclusionesUltimaFicha, Texts) {
    // Two ways of naming a tile meet in these texts. A known last tile is rebuilt from its number
    // with the high pip first, so Ultima(2, 1, 5) reads 5/1, while columns 221 and 222 are written
    // as stored, so 2 and 5 read 2/5. The preparations set only what a wording reads and need not
    // form a legal position: 616 speaks of doubling to treses while 3/6 is still the recommended
    // tile.
    CompruebaTextos({
        {"613", 0, UltimaDeMarta, {613},
         "La opción más favorable sería jugar la 3/6, con la que abres el palo de seises para que tu compañero gane "
         "la mano con la 5/1."},
        {"614 one suit", 0, [](TurnoAnalizado& t) { UltimaDeMarta(t); t.V(219) = 1; }, {614},
         "Deberías jugar la 3/6 porque dejarías en ambos extremos de la cadena el mismo palo de la última ficha de "
         "tu compañero (5/1), y te asegurarías de que ganara la mano."},
        {"614 both suits", 66, [](TurnoAnalizado& t) { UltimaDeMarta(t); t.V(219) = 2; }, {614},
         "Si juegas la 3/6, como tu compañero tiene sólo una ficha con los mismos palos que los que quedarían en la "
         "cadena (5/1), conseguirías que ganara seguro la mano."},
        {"615", 33, [](TurnoAnalizado& t) { t.V(220) = 3; }, {615},
         "Si juegas la 3/6 cubres las tres posibles fichas que podría tener tu compañero, permitiendo que gane "
         "seguro esta mano."},
        {"616", 66, UltimaDeMarta, {616},
         "Tu compañero tiene sólo una ficha, cuyos dos palos coinciden con los de los extremos de la cadena (5/1). "
         "Doblándote a treses dejarías abiertos esos palos para que tu compañero gane seguro la mano."},
        {"618 first, the partner", 0, [](TurnoAnalizado& t) { UltimaDeMarta(t); t.V(217) = 2; }, {618},
         "La opción más favorable sería jugar la 3/6, ya que dejas abierto el palo de seises para que tu compañero "
         "gane la mano con el 5/1."},
        {"618 after a sentence, an opponent", 33,
         [](TurnoAnalizado& t) {
             // Column 217 names the seat whose last tile matters. With 2, the partner, the
             // sentence speaks of leaving a suit open for him; with 3, an opponent, it speaks of
             // cutting the suit so that he cannot win.
             t.V(217) = 3;
             // Ultima sets the known last tile, its certain attribution and the hand count of 1
             // together. The pips are given as 2 and 4 but the text says 4/2. As 649 has already
             // written a sentence, 618 goes on with "Además," and does not name the 3/6 again.
             t.Ultima(3, 2, 4);
         },
         {649, 618},
         "Deberías igualar el juego con el 3/6 intentando favorecer tu juego, porque te vas a quedar con la firme "
         "del palo de seises. Además, vas a cortar el palo de treses y Nico no podrá ganar la mano con el 4/2."},
        // The driver sends 618 after the warnings on other tiles: "esta ficha"
        // would read as the tile just warned against, so the tile is named.
        {"618 after a warning on another tile", 33,
         [](TurnoAnalizado& t) {
             // The two-argument V writes in the row of option 2, the 5/2, which is the option that
             // the first datum of {691, 2, 1} points to. The recommended option's row is left
             // alone, so the warning and the recommendation read different rows.
             t.V(2, 110) = -1;
             t.V(2, 210) = 1;
             // The one-argument V goes back to the row of OpcionElegida, option 1, because 618
             // speaks of the recommended 3/6. Written in row 2, the value would not reach the row
             // that 618 is about.
             t.V(217) = 3;
             t.Ultima(3, 2, 4);
         },
         {{691, 2, 1}, 618},
         "Como parece que ganaría directamente uno de los dos jugadores de la pareja contraria, la opción de la "
         "ficha 5/2 habría que descartarla totalmente. La opción más favorable sería jugar la 3/6, ya que vas a "
         "cortar el palo de treses y Nico no podrá ganar la mano con el 4/2."},
        {"620 keeps the stored order", 0,
         [](TurnoAnalizado& t) { UltimaDeMarta(t); t.V(221) = 2; t.V(222) = 5; }, {620},
         "Deberías jugar el 3/6, porque si Luis tiene el 2/5, al jugarlo le daría la victoria a tu compañero que "
         "ganaría con el 5/1."},
        {"621", 66, [](TurnoAnalizado& t) { UltimaDeMarta(t); t.V(221) = 6; t.V(222) = 4; }, {621},
         "Debes jugar el 3/6, porque Luis tiene el 6/4 y, si lo juega, tu compañero ganaría la mano colocando el "
         "5/1."},
    });
}

// The texts here depend on who is mano of the pair, of the opponents and of the game, as well as
// on the random number. The constructor makes the partner, seat 2, the mano of the pair and Luis,
// seat 1, the mano of the game and of the opponents; rows that need something else change it
// before the codes are sent.
TEST(ConclusionesManoYFirme, Texts) {
    // Builds a preparation for a given pair of manos. The inner lambda captures both seats by
    // value because it is called after this one has returned; a capture by reference would leave
    // it reading parameters that no longer exist.
    auto mano = [](int pareja, int actual) {
        return [=](TurnoAnalizado& t) {
            // With 4 the player in turn is himself the mano of the pair. Code 623 then drops "ya
            // que él es el mano" when the firm goes to the partner, and begins with "Al ser el
            // jugador mano" when column 216 is 4 and the firm is his own.
            t.c.conocimiento.ManoPareja = static_cast<std::int16_t>(pareja);
            // When both seats are 2, the partner is mano of the pair and of the game, and 626 adds
            // "y del juego actual". With the constructor's values, 2 and 1, it stops at "mano de
            // vuestra pareja".
            t.c.conocimiento.ManoActual = static_cast<std::int16_t>(actual);
        };
    };
    // Code 623 has seven bands, with tops 14, 29, 39, 54, 69, 84 and 99, so numbers such as 15,
    // 30, 70 and 85 are first values of a band. Code 628 names the end that the tile covers, and
    // 629 the end it leaves alone: with ends 3 and 5 and the tile 3/6, that is "el tres" for 628
    // and "el cinco" for 629. Setting Extremos to {0, 3, 0} turns the latter into "la blanca"; its
    // index 0 is not an end.
    CompruebaTextos({
        {"623 the partner's firm, he is the mano", 30, [](TurnoAnalizado& t) { t.V(216) = 2; }, {623},
         "Deberías optar por el 3/6 para que tu compañero se quedara con la firme de seises, ya que él es el mano "
         "de vuestra pareja."},
        {"623 the partner's firm", 85, [&](TurnoAnalizado& t) { mano(4, 1)(t); t.V(216) = 2; }, {623},
         "Deberías optar por el 3/6 porque dejarías con la última ficha del palo de seises a tu compañero."},
        {"623 an uncertain firm is the partner's", 0, [&](TurnoAnalizado& t) { mano(4, 1)(t); }, {623},
         "Deberías optar por el 3/6, porque dejarías con la firme del palo de seises a tu compañero."},
        {"623 his own firm as the mano", 15, [&](TurnoAnalizado& t) { mano(4, 1)(t); t.V(216) = 4; }, {623},
         "Al ser el jugador mano de vuestra pareja, deberías colocar la 3/6, porque te quedas con la firme del palo "
         "de seises."},
        {"623 his own firm", 70, [](TurnoAnalizado& t) { t.V(216) = 4; }, {623},
         "Deberías jugar la 3/6 y quedarte tú con la firme del palo de seises."},
        {"625 not certain", 15, nullptr, {625},
         "Deberías jugar el 3/6 para intentar hacer pasar a Luis, mano de la pareja contraria y del juego actual."},
        {"625 certain", 0, SinSeisesNiCincos, {625},
         "Deberías jugar el 3/6, porque harías pasar a Luis que es el jugador mano de la pareja oponente y del "
         "juego actual."},
        // The computer player judges he lacks both suits; the facts leave one open.
        {"625 certain only by a judgement", 0,
         [](TurnoAnalizado& t) {
             // The helper has to run first, since it marks both suits as lacking and would undo
             // the change made after it.
             SinSeisesNiCincos(t);
             // Only the fact about suit 5 is withdrawn; column 126 keeps its 1. At the same random
             // number, 0, the text must pass from "harías pasar" to "podrías hacer pasar", which
             // shows that the judgement alone does not make the pass certain.
             t.c.conocimiento.PaloFallaPorHechos[1][5] = false;
         },
         {625},
         "Deberías jugar el 3/6, porque podrías hacer pasar a Luis que es el jugador mano de la pareja oponente y "
         "del juego actual."},
        {"625 certain, fourth wording", 40, SinSeisesNiCincos, {625},
         "Deberías jugar el 3/6 para hacer pasar al jugador mano de la pareja contraria y del juego actual, que es "
         "Luis."},
        {"625 not certain, last band", 85,
         [](TurnoAnalizado& t) {
             // The judgement is present but now concerns Nico, about whom no lacking suit is
             // recorded. Luis also remains the next seat, so the sentence has to stay at
             // "podrías".
             t.V(126) = 1;
             t.V(212) = 3;
             // In a pairs game the mano of the opponents is kept here, so it is set to the same
             // seat as column 212. If the two disagreed, the row would no longer show plainly
             // which name is expected.
             t.c.conocimiento.ManoContraria = 3;
         },
         {625},
         "Deberías jugar el 3/6, ya que podrías hacer que pasara Nico, jugador mano de la pareja contraria y del "
         "juego actual."},
        {"626 the mano of all", 0, mano(2, 2), {626},
         "Podrías colocar el 3/6, porque evitarías la otra opción que podría hacer pasar a tu compañero Marta que "
         "es el jugador mano de tu pareja y del juego actual."},
        {"626", 33, nullptr, {626},
         "Podrías colocar el 3/6 para no elegir otra opción que podría hacerle daño a tu compañero Marta, jugador "
         "mano de vuestra pareja."},
        {"628 la blanca", 0,
         [](TurnoAnalizado& t) { t.c.mesa.Extremos = {0, 0, 5}; Ficha(t, 0, 6); }, {628},
         "Deberías jugar el 0/6 para tapar la blanca y que no pueda hacerle daño a Marta, que es el jugador mano de "
         "vuestra pareja."},
        {"628 el tres", 20, nullptr, {628},
         "Deberías jugar el 3/6 y cortar el tres que podría hacer pasar a tu compañero, el jugador mano de vuestra "
         "pareja."},
        {"628 by suit", 60, nullptr, {628},
         "Deberías jugar el 3/6 porque tapas el palo de treses, que podría hacer pasar a tu compañero, el jugador "
         "mano de vuestra pareja."},
        {"629 el cinco", 25, nullptr, {629},
         "Puedes elegir el 3/6 para dejar abierto en el otro lado de la cadena el cinco que podría hacerle daño al "
         "jugador mano contrario Luis."},
        {"629 la blanca", 0, [](TurnoAnalizado& t) { t.c.mesa.Extremos = {0, 3, 0}; }, {629},
         "Puedes elegir el 3/6, ya que esta ficha no corta la blanca de la rama opuesta que es un palo molesto para "
         "el mano contrario."},
        {"629 by suit", 75, nullptr, {629},
         "Puedes elegir el 3/6 porque no tapas el palo de cincos del otro lado de la cadena, que podría hacer pasar "
         "a Luis, el mano de la pareja oponente."},
    });
}

// In an individual game the opposing mano is the rival with fewest tiles
// (OrdenRivales' first, column 212 of the option): 625 and 629 name him, not
// the mano of an earlier pairs game's other pair, and 625 is sure of the pass
// only when he, next to play, lacks both suits for certain.
TEST(ConclusionesManoYFirme, InAnIndividualGameTheOpposingManoIsTheFirstRival) {
    // Common base of the individual game, in which the seat to be named is 3, Nico. The two
    // preparations below call it first and then change single values, so a change here reaches all
    // the rows of this test.
    auto individual = [](TurnoAnalizado& t) {
        t.c.partida.ModoJuego = 2;
        t.c.conocimiento.ManoContraria = 0;  // as an individual game leaves it
        // Index 0 is not a place in the order; the first rival is at index 1 and is seat 3. Column
        // 212, set below, must hold the same seat for the position to be coherent.
        t.c.conocimiento.OrdenRivales = {0, 3, 1, 2};
        t.c.conocimiento.ManoActual = 3;
        t.V(125) = 25;
        t.V(212) = 3;
    };
    auto viejaPareja = [&](TurnoAnalizado& t) {
        // The base must come first because it sets ManoContraria to 0. Called after the next
        // assignment, it would wipe out the stale seat and the row would no longer test that Luis
        // is passed over in favour of Nico.
        individual(t);
        t.c.conocimiento.ManoContraria = 1;  // left by a pairs game before
    };
    auto seguro = [&](TurnoAnalizado& t) {
        individual(t);
        // Column 126 is filled in as in the certain case of the pairs game, though with another
        // value. It is one of the conditions only: the row below that clears a fact keeps this
        // value and still expects "podrías".
        t.V(126) = 120;
        // The constructor makes Luis the next seat. The pass is sure only for the player who moves
        // straight after this tile, before anyone can change the ends, so Nico has to be moved
        // into that place.
        t.c.conocimiento.JugadorSiguiente = 3;
        // The suits are the ends left by 3/6, as in SinSeisesNiCincos, but marked for seat 3. Both
        // are needed: with either of them open, Nico might still have a tile to play.
        t.c.conocimiento.PaloFallaPorHechos[3][6] = t.c.conocimiento.PaloFallaPorHechos[3][5] = true;
    };
    // The two rows of 648 share the same columns and random number and differ only in the seat
    // given to Tiene. With the double in Luis's hand the text says "a un jugador contrario",
    // although ManoContraria still holds his seat; with it in Nico's it says "al jugador mano
    // contrario". Neither adds the clause about winning, because the holder still has 4 tiles.
    CompruebaTextos({
        {"625", 70, individual, {625},
         "Deberías jugar el 3/6 para intentar hacer pasar al jugador mano de la pareja oponente y de este juego, que "
         "es Nico."},
        {"625 after a pairs game", 15, viejaPareja, {625},
         "Deberías jugar el 3/6 para intentar hacer pasar a Nico, mano de la pareja contraria y del juego actual."},
        {"625 sure of the pass", 0, seguro, {625},
         "Deberías jugar el 3/6, porque harías pasar a Nico que es el jugador mano de la pareja oponente y del "
         "juego actual."},
        {"625 Luis lacks both suits, not Nico", 0,
         [&](TurnoAnalizado& t) {
             // Starts from the complete certain case, so that what changes the wording is the
             // facts altered after it and not some condition left unset.
             seguro(t);
             // Nico may now hold a five, which is one of the two ends, so his pass is no longer
             // sure.
             t.c.conocimiento.PaloFallaPorHechos[3][5] = false;
             // Luis is given exactly the facts that would make a pass certain. If 625 looked at
             // seat 1, from the earlier pairs game, it would say "harías"; the expected "podrías"
             // shows that it asks about the seat it names.
             t.c.conocimiento.PaloFallaPorHechos[1][6] = t.c.conocimiento.PaloFallaPorHechos[1][5] = true;
         },
         {625},
         "Deberías jugar el 3/6, porque podrías hacer pasar a Nico que es el jugador mano de la pareja oponente y "
         "del juego actual."},
        {"629", 25, viejaPareja, {629},
         "Puedes elegir el 3/6 para dejar abierto en el otro lado de la cadena el cinco que podría hacerle daño al "
         "jugador mano contrario Nico."},
        {"629, last band", 75, individual, {629},
         "Puedes elegir el 3/6 porque no tapas el palo de cincos del otro lado de la cadena, que podría hacer pasar "
         "a Nico, el mano de la pareja oponente."},
        // 648's holder is the opposing mano only if he is the first rival.
        {"648, the stale pairs mano holds it", 66,
         [&](TurnoAnalizado& t) { viejaPareja(t); t.V(213) = 3; t.V(147) = 1; t.Tiene(1, 3, 3); }, {648},
         "Le ahorcarías a un jugador contrario la ficha doble de treses."},
        {"648, the first rival holds it", 66,
         [&](TurnoAnalizado& t) { viejaPareja(t); t.V(213) = 3; t.V(147) = 1; t.Tiene(3, 3, 3); }, {648},
         "Le ahorcarías al jugador mano contrario la ficha doble de treses."},
    });
}

// Seat 4 led this hand with 2/0 and holds one blanca more, the 3/0.
void SalidaBlanca(TurnoAnalizado& t, int jugadas) {
    // The constructor has seat 1 leading. The wording about the suit of his own lead needs the
    // player in turn to be the one who led, and the row "another seat led" puts this back to 1
    // after the call to get the general wording with everything else equal.
    t.c.mesa.JugadorSalida = 4;
    // Plays count from 1, so this is the opening one. Its player must agree with JugadorSalida,
    // and its open face, the 0 set below, is the suit that the recommended tile opens again.
    t.c.mesa.Jugadas[1].Jugador = 4;
    t.c.mesa.Jugadas[1].CaraCubre = 2;
    t.c.mesa.Jugadas[1].CaraAbre = 0;
    // Ficha goes through Opciones, which clears the whole evaluation matrix, so a caller that
    // needs columns set with V must write them after this point. OpcionElegida is still 1 and now
    // means the 3/0.
    Ficha(t, 3, 0);
    // The seated hand has no blancas and its count for that suit is 0. One stands for the 3/0
    // itself, which makes it the last of the suit he has; the tiles in Manos are not changed, only
    // this count.
    t.c.conocimiento.FichasDePalo[4][0] = 1;
    // Seven tiles carry each suit. With 4 played and his own one, two are still out and the text
    // keeps the warning about his lead; with 5 played only one is out and 633 falls back to the
    // general wording. The rows with 4 and 5 hold the two sides of that limit.
    t.c.conocimiento.PalosJugados[0] = static_cast<std::int16_t>(jugadas);
}

// Code 633 has two families of wordings with different bands: three, with tops 32, 65 and 99, for
// the last tile of his own lead suit, and five, with tops 19, 39, 59, 79 and 99, for the rest. The
// same number can thus mean different places: 33 is in the second band of either family, but 66 is
// in the third of one and the fourth of the other.
TEST(ConclusionesPaloDeSalida, Texts) {
    // The argument of SalidaBlanca is the number of blancas already played. The rows without it
    // use the default lead by seat 1, and in them the verb follows the other end: 3/6 gives
    // "abres", while 3/5 matches the 5 already there and gives "igualas".
    CompruebaTextos({
        {"633 the last of his lead suit", 66, [](TurnoAnalizado& t) { SalidaBlanca(t, 4); }, {633},
         "Aunque sea la última blanca que te queda, no tienes más remedio que jugar el 3/0 porque es lo que espera "
         "tu compañero y, si no lo haces así, lo confundirías."},
        {"633 the last of his lead suit, first band", 32, [](TurnoAnalizado& t) { SalidaBlanca(t, 2); }, {633},
         "Aunque no te queden más fichas del palo de tu salida, tienes que jugar el 3/0 para no confundir a tu "
         "compañero que espera esa ficha."},
        {"633 the suit nearly played out", 0, [](TurnoAnalizado& t) { SalidaBlanca(t, 5); }, {633},
         "La mejor opción sería jugar el 3/0 para abrir el juego a blancas que es uno de vuestros palos fuertes y, "
         "de esa manera, propiciar el juego de vuestra pareja."},
        {"633 another seat led", 33, [](TurnoAnalizado& t) { SalidaBlanca(t, 2); t.c.mesa.JugadorSalida = 1; }, {633},
         "La mejor opción sería jugar el 3/0, que abre el juego a blancas, uno de vuestros palos fuertes, para "
         "desplegar un juego favorable a vuestros intereses."},
        {"633 igualar", 20, [](TurnoAnalizado& t) { Ficha(t, 3, 5); }, {633},
         "La mejor opción sería jugar el 3/5, que iguala el juego a cincos, uno de vuestros palos fuertes, para "
         "desplegar un juego favorable a vuestros intereses."},
        {"633 abres", 60, nullptr, {633},
         "La mejor opción sería jugar el 3/6 porque abres a seises, uno de vuestros palos más fuertes, y despliegas "
         "el juego más ventajoso para vuestra pareja."},
        {"633 igualas", 80, [](TurnoAnalizado& t) { Ficha(t, 3, 5); }, {633},
         "La mejor opción sería jugar el 3/5 porque así igualas el juego a cincos, que es uno de vuestros mejores "
         "palos, favoreciendo vuestra estrategia."},
    });
}

// Exact texts for the tactical reasons, where most of the variation comes from the option's
// columns and from who is known to hold a tile. Several rows send an earlier code as well, because
// 645 and 648 begin with "Además," after a written sentence but with a capital when nothing has
// been written.
TEST(ConclusionesTacticas, Texts) {
    // For 640, columns 223 and 224 hold the suits and 99 in the second means there is none: 2 and
    // 99 name only doses, 2 and 4 give "doses o cuatros". With one suit, it is "vuestro palo
    // preferido" if it is the first in PalosPorFuerzaPareja and "uno de vuestros palos preferidos"
    // otherwise. Column 225 at 1 changes to the firm, which names the first suit alone. The
    // numbers 0, 25, 50 and 75 open its four bands.
    CompruebaTextos({
        {"635 las blancas", 20, [](TurnoAnalizado& t) { Ficha(t, 0, 6); }, {635},
         "La opción más favorable sería jugar el 0/6, porque las blancas son el palo fuerte de la pareja contraria "
         "y, de esta manera, obstaculizarías su juego."},
        {"635 los treses", 40, nullptr, {635},
         "La opción más favorable sería jugar el 3/6 porque tapas los treses, el palo preferido de la pareja "
         "oponente, y así dificultas el despliegue de su juego."},
        {"640 the favourite suit", 0,
         [](TurnoAnalizado& t) { t.V(223) = 2; t.V(224) = 99; t.c.conocimiento.PalosPorFuerzaPareja[1][1] = 2; }, {640},
         "La mejor opción sería jugar el 3/6 por si tu compañero puede abrir nuevamente el juego a vuestro palo "
         "preferido (a doses)."},
        {"640 one of the favourite suits", 25,
         [](TurnoAnalizado& t) { t.V(223) = 2; t.V(224) = 99; t.c.conocimiento.PalosPorFuerzaPareja[1][1] = 4; }, {640},
         "La mejor opción sería jugar el 3/6 para que tu compañero tenga opción de abrir de nuevo el juego a doses, "
         "uno de vuestros palos preferidos."},
        {"640 two suits", 50, [](TurnoAnalizado& t) { t.V(223) = 2; t.V(224) = 4; }, {640},
         "La mejor opción sería jugar el 3/6 para intentar que tu compañero pueda abrir el juego nuevamente a doses "
         "o cuatros, vuestros palos preferidos."},
        {"640 the firm", 75, [](TurnoAnalizado& t) { t.V(223) = 2; t.V(224) = 4; t.V(225) = 1; }, {640},
         "La mejor opción sería jugar el 3/6, y así tu compañero podría dejarte con la firme de doses."},
        {"640 a damaged suit leaves its name empty", 75, [](TurnoAnalizado& t) { t.V(223) = 12; t.V(224) = 99; }, {640},
         "La mejor opción sería jugar el 3/6 y, de esta manera, tu compañero podría abrir el juego de nuevo a , uno "
         "de vuestros palos preferidos."},
        {"645 first", 0, nullptr, {645}, "Vas a tapar el palo que rehusó jugar tu compañero cortándote tu salida."},
        {"645 after a sentence", 33, [](TurnoAnalizado& t) { t.V(102) = 1; }, {649, 645},
         "Deberías igualar el juego con el 3/6 intentando favorecer tu juego, porque te vas a quedar con la firme "
         "del palo de seises. Además, esta ficha va a cortar el palo que no tapó tu compañero al mismo tiempo que "
         "cortaba tu salida."},
        {"645 after a code that wrote nothing", 33, [](TurnoAnalizado& t) { t.V(230) = 1; }, {540, 645},
         "Esta ficha va a cortar el palo que no tapó tu compañero al mismo tiempo que cortaba tu salida."},
        {"648 after a sentence, the mano's last tile", 0,
         [](TurnoAnalizado& t) { t.V(213) = 1; t.V(147) = 2; LaTieneConUna(t, 1); }, {657, 648},
         "Juega primero la doble de seises, otro jugador pondrá en juego el otro seis y te dejará con la firme de "
         "ese palo. Además, vas a ahorcar la doble de treses que tiene el jugador mano contrario, con la que iba a "
         "ganar la mano porque es su última ficha."},
        {"648 first, another opponent", 66, [](TurnoAnalizado& t) { t.V(213) = 3; t.V(147) = 1; t.Tiene(3, 3, 3); },
         {648},
         "Le ahorcarías a un jugador contrario la ficha doble de treses."},
        // Nobody known to hold it: nobody said to win with it.
        {"648 holder unknown", 33, [](TurnoAnalizado& t) { t.c.conocimiento.ManoContraria = 0; t.V(147) = 3; }, {648},
         "Esta ficha va a ahorcar la doble de treses que tiene un jugador contrario."},
        {"648 the holder only judged to be the mano", 0,
         [](TurnoAnalizado& t) {
             // Columns 213 and 147 have the same values as in the row of the mano's last tile, so
             // the shorter text expected here comes from what is known about the holder.
             t.V(213) = 1;
             t.V(147) = 2;
             // This writes Atribucion, the judged table, and not AtribucionPorHechos, which Tiene
             // fills. The mark is the same 3 and the seat is Luis, the opposing mano, yet the text
             // must not call the holder the mano: 648 names him only from the facts. T turns the
             // two pips into the tile number used as index.
             t.c.conocimiento.Atribucion[1][T(3, 3)] = 3;
         },
         {648}, "Vas a ahorcar la doble de treses que tiene un jugador contrario."},
        {"649 as the pair's mano", 0, [](TurnoAnalizado& t) { t.c.conocimiento.ManoPareja = 4; }, {649},
         "Deberías igualar el juego con el 3/6 intentando favorecer tu juego, porque te vas a quedar con la firme "
         "del palo de seises, teniendo en cuenta que eres el mano de vuestra pareja."},
        {"649 low pip", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 1); }, {649},
         "Deberías igualar el juego con el 3/1, puesto que te quedarías con la firme del palo de unos, favoreciendo "
         "el despliegue de tu juego de ataque."},
        {"650 the partner is the mano", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 4); }, {650},
         "Deberías jugar la 3/4 para favorecer el juego de ataque de tu compañero, dejándole con todas las fichas "
         "del palo de cuatros, ya que él es el mano de vuestra pareja."},
        {"650", 0, [](TurnoAnalizado& t) { Ficha(t, 3, 0); t.c.conocimiento.ManoPareja = 4; }, {650},
         "Deberías jugar la 3/0, puesto que dejarías a tu compañero con todas las fichas que quedan del palo de "
         "blancas, favoreciendo el despliegue de su juego de ataque."},
        {"656", 33, nullptr, {656},
         "Dóblate primero para que todos los jugadores pasen a seises y, posteriormente, podrás jugar la mixta que "
         "más te convenga."},
        {"657 la otra blanca", 0, [](TurnoAnalizado& t) { Ficha(t, 0, 0); }, {657},
         "Juega primero la doble de blancas, otro jugador pondrá en juego la otra blanca y te dejará con la firme de "
         "ese palo."},
        {"657", 33, [](TurnoAnalizado& t) { Ficha(t, 6, 6); }, {657},
         "Dóblate a seises con el 6/6 y así obligas a que el otro jugador coloque la otra ficha mixta para quedarte "
         "tú con la firme del palo de seises."},
        {"660", 66, nullptr, {660}, "Deberías jugar el 3/6 para no taparte tú mismo el palo de tu salida."},
        {"670", 0, [](TurnoAnalizado& t) { Ficha(t, 6, 6); }, {670},
         "Jugando la doble de seises vas a evitar que te la puedan ahorcar."},
        {"675", 50, nullptr, {675},
         "Aunque sueltes la última mixta del palo de treses, no tienes una opción alternativa que sea más "
         "oportuna."},
    });
}

// Sweeps the random number from 0 to 99 for each row, with a fresh turn at each value, so both
// edges of a band are covered: for 613, 32 must still give ", con la que abres" and 33 already ",
// para abrir". The exact texts above check grammar and names; this checks where one wording gives
// way to the next.
TEST(ConclusionesRazones, Bands) {
    // A code with several families of wordings takes one row for each, with the columns that
    // select the family: 623 runs once for the partner's firm and once with column 216 at 4 for
    // his own. Pieces should belong to one band only, because they are searched for anywhere in
    // the text; commas and leading spaces help to tell them apart, as in ", porque dejarías con la
    // firme" and " porque dejarías con la última". The last top must be 99 so that no value is
    // left without a piece.
    CompruebaBandas({
        {{613}, {{32, ", con la que abres"}, {65, ", para abrir"}, {99, ", porque vas a abrir"}}},
        {{614}, {{32, "porque dejarías"}, {65, "dejas en los extremos"}, {99, ", como tu compañero"}}},
        {{615}, {{32, "tenga la que tenga"}, {65, "cubres las"}, {99, ", como las"}}},
        {{616}, {{32, "Doblándote a"}, {65, "Si te doblas"}, {99, "Tu compañero tiene"}}},
        {{618}, {{32, "ya que dejas"}, {65, "ya que vas a dejar"}, {99, "ya que esta ficha deja"}},
         [](TurnoAnalizado& t) { t.V(217) = 2; }},
        {{618}, {{32, "ya que tapas"}, {65, "ya que vas a cortar"}, {99, "ya que esta ficha corta"}}},
        {{620}, {{32, ", porque si"}, {65, " y esperar"}, {99, " puede tener"}}},
        {{621}, {{32, "tiene la ficha"}, {65, ", para ver si"}, {99, " tiene el"}}},
        {{623}, {{14, ", porque dejarías con la firme"}, {29, ", porque dejas"}, {39, " para que tu compañero se"},
                 {54, " para dejar"}, {69, " y que tu compañero"}, {84, " y dejar con"}, {99, " porque dejarías con la última"}}},
        {{623}, {{14, " y te quedarías"}, {29, ", porque te quedas"}, {39, ", porque te quedarías"},
                 {54, " para quedarte"}, {69, " y quedarte con"}, {84, " y quedarte tú"}, {99, " porque te quedarías"}},
         [](TurnoAnalizado& t) { t.V(216) = 4; }},
        {{625}, {{14, ", porque podrías"}, {29, " para intentar hacer pasar a Luis,"}, {39, " ya que podrías"},
                 {54, "hacer pasar al jugador mano de la pareja contraria"}, {69, "hacer que pase"},
                 {84, "de este juego"}, {99, ", ya que podrías hacer que"}}},
        {{626}, {{32, ", porque evitarías"}, {65, " para no elegir"}, {99, " para evitar"}}},
        {{628}, {{19, " para tapar"}, {39, " y cortar"}, {59, " y así cortarías"}, {79, " porque tapas"},
                 {99, " porque así taparías"}}},
        {{629}, {{24, ", ya que esta ficha"}, {49, " para dejar abierto"}, {74, " y así dejarías"}, {99, " porque no tapas"}}},
        {{633}, {{32, "Aunque no te queden"}, {65, "A pesar de ser"}, {99, "Aunque sea"}},
         [](TurnoAnalizado& t) { SalidaBlanca(t, 0); }},
        {{633}, {{19, " para abrir"}, {39, ", que abre"}, {59, ", desplegando"}, {79, " porque abres"},
                 {99, " porque así abres"}}},
        {{635}, {{19, ", que tapa"}, {39, ", porque los"}, {59, " porque tapas"}, {79, " porque así cortarías"},
                 {99, " para cortar"}}},
        {{640}, {{24, " por si tu compañero puede abrir"}, {49, " para que tu compañero tenga opción de abrir"},
                 {74, " para intentar"}, {99, " y, de esta manera"}},
         [](TurnoAnalizado& t) { t.V(224) = 99; }},
        {{640}, {{24, " por si tu compañero puede dejarte"}, {49, "darte la firme"}, {74, " intentando"},
                 {99, ", y así tu compañero"}},
         [](TurnoAnalizado& t) { t.V(225) = 1; }},
        {{645}, {{32, "Vas a tapar"}, {65, "Esta ficha va a cortar"}, {99, "Taparías"}}},
        {{648}, {{32, "Vas a ahorcar"}, {65, "Esta ficha va a ahorcar"}, {99, "Le ahorcarías"}}},
        {{648}, {{32, ", con la que iba"}, {65, " y con la que ganaría"}, {99, ", que es la última"}},
         [](TurnoAnalizado& t) { t.V(147) = 2; LaTieneConUna(t, 1); }},
        {{656}, {{32, "Si te doblas primero"}, {65, "Dóblate primero"}, {99, "Doblándote a"}}},
        {{657}, {{32, "Juega primero"}, {65, "Dóblate a"}, {99, "Doblándote a"}}},
        {{660}, {{32, "Juega el"}, {65, "Deberías elegir"}, {99, "Deberías jugar"}}},
        {{670}, {{32, "Jugando la doble"}, {65, "Si te doblas"}, {99, "Doblándote a"}}},
        {{675}, {{24, "Como no hay otra alternativa"}, {49, "No hay otra"}, {74, "Aunque sueltes"},
                 {99, "Como no hay otra opción"}}},
    });
    // Code 649 and 650 choose their tail by the open pip.
    auto abierta = [](TurnoAnalizado& t, int p) { Ficha(t, 3, p); };
    // A separate sweep over pips 0 to 6 with the random number fixed at 0. The cuts differ from
    // those of codes 602 to 612: here pip 2 still belongs to the first band and 4 to the second,
    // so 3/2 gives ", puesto que", 3/4 " para favorecer" and the default 3/6 " intentando".
    CompruebaBandas({
        {{649}, {{2, ", puesto que"}, {4, " para favorecer"}, {6, " intentando"}}, nullptr, abierta},
        {{650}, {{2, ", puesto que"}, {4, " para favorecer"}, {6, " intentando"}}, nullptr, abierta},
    });
}

}  // namespace
}  // namespace tarvelo
