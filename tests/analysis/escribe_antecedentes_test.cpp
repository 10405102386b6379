// The history writer: the heading of a play, the sentences of every code with
// the game's own wordings (texts written out by hand here), the agreement of
// articles with the blank, sentences continued past their full stop, the
// cases where a code writes nothing, and damaged records.
#include "analysis/historia.h"
#include "mano_escrita.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace tarvelo {
namespace {

using prueba::ManoEscrita;

// ---- Headings -------------------------------------------------------------------

TEST(EscribeAntecedentes, HeadingsOfPlays) {
    // Plays go round the seats in order: Ana 1, Bruno 2, Carmen 3, David 4. In the notation "6/4"
    // is the lead, "1:4/2" lays at end 1 a tile that covers the 4 and opens the 2, "P" is a pass
    // and "R:3/1" a draw of that tile. After a lead of 6/4, end 1 shows the 4 and end 2 the 6.
    ManoEscrita m;
    m.Juegan({"6/4", "P", "R:3/1"});
    m.c.eleccion.Tex_Ana.clear();
    std::int16_t a = 0, b = 0;
    for (std::int16_t k = 1; k <= 3; ++k) {
        m.c.conocimiento.JugadaActual = k;
        m.analisis.EscribeAntecedentes(m.c, 1, a, b);
    }
    // The title block comes with play 1 alone; further down, play 12 is told into a cleared text
    // and gets no title. A pass has no tile after the name, while a draw shows the drawn tile.
    EXPECT_EQ(m.c.eleccion.Tex_Ana,
              "\r\n      ======================"
              "\r\n      ANTECEDENTES DEL JUEGO"
              "\r\n      ======================"
              "\r\n\r\nJugada  1 - Ana - [6/4]\r\n"
              "\r\n\r\nJugada  2 - Bruno\r\n"
              "\r\n\r\nJugada  3 - Carmen - [3/1]\r\n");
    // Two digits fill the two columns; three are written whole.
    for (const auto& [numero, linea] :
         std::vector<std::pair<int, std::string>>{{12, "\r\n\r\nJugada 12 - "}, {100, "\r\n\r\nJugada 100 - "}}) {
        // Jugadas is indexed by play number from 1, so play 12 needs 13 slots. The slot takes a
        // copy of play 1, which is why the expected heading ends in Ana and [6/4], and NumJugada
        // is left one past the last play.
        m.c.mesa.Jugadas.resize(static_cast<std::size_t>(numero) + 1);
        m.c.mesa.Jugadas[static_cast<std::size_t>(numero)] = m.c.mesa.Jugadas[1];
        m.c.mesa.NumJugada = static_cast<std::int16_t>(numero + 1);
        m.c.eleccion.Tex_Ana.clear();
        m.c.conocimiento.JugadaActual = static_cast<std::int16_t>(numero);
        m.analisis.EscribeAntecedentes(m.c, 1, a, b);
        EXPECT_EQ(m.c.eleccion.Tex_Ana, linea + "Ana - [6/4]\r\n");
    }
}

// The sentences about one play are separated by a blank, and {alias} names the
// player in the first, third, ... and says "este jugador" in the others.
TEST(EscribeAntecedentes, SentencesOfAPlayAlternateNameAndEsteJugador) {
    // The ends go 4|6, 2|6, 2|0 and 3|0, so play 5 is Ana doubling on the 3 at end 1. The second
    // argument of Cuenta is the list of codes told one after another about that play; each one
    // advances the count that picks the name or "este jugador".
    ManoEscrita m;
    m.Juegan({"6/4", "1:4/2", "2:6/0", "1:2/3", "1:3/3"});
    EXPECT_EQ(m.Cuenta(5, {259, 259, 259}),
              "Ana se ha doblado al palo de treses. Este jugador se ha doblado al palo de treses. Ana se ha doblado al "
              "palo de treses.");
    // A code that writes nothing still counts, but leaves no blank: none at the
    // start of the play, none doubled between two sentences, none at the end.
    EXPECT_EQ(m.Cuenta(5, {14, 259}), "Este jugador se ha doblado al palo de treses.");
    // Code 14 takes the second place, so the last 259 is third and names Ana again, with a single
    // blank between the two sentences.
    EXPECT_EQ(m.Cuenta(5, {259, 14, 259}),
              "Ana se ha doblado al palo de treses. Ana se ha doblado al palo de treses.");
    EXPECT_EQ(m.Cuenta(5, {259, 14}), "Ana se ha doblado al palo de treses.");
}

// ---- The game's own wordings, code by code ----------------------------------------

struct CasoTexto {
    // One row: the plays of a hand, the codes told about its last play, the AzarMano that selects
    // among wordings and the full text expected. prepara is optional, for state that the plays
    // alone do not give.
    const char* nombre;
    std::vector<const char*> jugadas;
    std::vector<int> codigos;
    std::int16_t azar;
    std::string esperado;
    std::function<void(ManoEscrita&)> prepara = nullptr;
};

// Each row gets its own ManoEscrita, so no count of sentences or flag carries over. The number of
// plays in the row is also the number of the play told; AzarMano is set before the plays, and
// prepara runs after them, just before the telling.
void CompruebaTextos(const std::vector<CasoTexto>& casos) {
    for (const CasoTexto& k : casos) {
        ManoEscrita m;
        m.c.mesa.AzarMano = k.azar;
        for (const char* j : k.jugadas) m.Juega(j);
        if (k.prepara) k.prepara(m);
        EXPECT_EQ(m.Cuenta(static_cast<int>(k.jugadas.size()), k.codigos), k.esperado)
            << k.nombre;
    }
}

// The wordings of code 11 speak of the first hand of the game, so the current hand number is made
// equal to that of the first hand.
void PrimeraMano(ManoEscrita& m) {
    m.c.partida.NumMano = 1;
    m.c.partida.PrimeraMano = 1;
}

// Rows with one code and two AzarMano values can reach different wordings, as 11 does at 0 and at
// 80, while rows in one band differ in the suit and its agreement: 12 at 25 and at 39 reads "la
// única blanca" for 0/0 and "el único cinco" for 5/5. Code 36 shares the list of 34 and so has its
// sentence.
TEST(EscribeAntecedentes, TheFirstThreePlays) {
    // Tiles and suits in the texts are worked out from the ends. In the row of 39 the ends are 2|6
    // after 1:2/2, so the tile that would have squared the chain to the lead is named as 2/6; in
    // the row of 33, the ends 4|5 give 4/5.
    CompruebaTextos({
        {"11", {"6/6"}, {11}, 0, "Ana sale obligado al seis doble por ser la primera mano de esta partida.", PrimeraMano},
        {"11 fourth", {"6/6"}, {11}, 80, "Como es la primera mano de la partida, sale Ana con el seis doble.", PrimeraMano},
        {"12", {"5/5"}, {12}, 5, "Ana sale con una ficha doble que podríamos suponer que es la de su mejor palo."},
        {"12 third, blank", {"0/0"}, {12}, 25,
         "Ana ha salido con una doble, por lo que podríamos concluir que no es la única blanca que tiene en su "
         "poder y que, probablemente, tenía menos de cuatro fichas del palo de blancas acompañando a la doble."},
        {"12 third", {"5/5"}, {12}, 39,
         "Ana ha salido con una doble, por lo que podríamos concluir que no es el único cinco que tiene en su "
         "poder y que, probablemente, tenía menos de cuatro fichas del palo de cincos acompañando a la doble."},
        {"13", {"6/4"}, {13}, 19,
         "Ana salió con una ficha mixta, por lo que es probable que tenga un buen juego que podría ser de dos tipos: "
         "No tiene ninguna ficha doble por jugar o que tenga más de cuatro fichas de un palo, incluida la doble, y ha "
         "optado por salir con la mixta más acompañada de ese palo largo. También se podría dar el caso de que "
         "tuviera alguna ficha doble pero sin acompañar, y prefiera mandar una mixta antes que salir a fallo del "
         "palo de la doble."},
        {"21", {"5/5", "1:5/3"}, {21}, 24,
         "Bruno tiene que poner de cara un palo que pueda hacer daño al contrario, por lo que podemos pensar que el "
         "palo de treses es uno de los mejores de que dispone."},
        {"25", {"6/4", "1:4/4"}, {25}, 0,
         "Bruno se ha doblado a cuatros y, de esta manera, evita que el compañero del jugador que ha salido pueda "
         "igualar a seises, que es el otro palo de salida. Suponemos que no tiene fichas mixtas de seises o de "
         "cuatros para poder tapar alguna de las dos salidas del contrario."},
        {"26", {"6/4", "1:4/2"}, {26}, 32,
         "Bruno ha tapado la salida con una ficha mixta, por lo que es probable que ocurra una de estas "
         "situaciones: No tiene ni el doble de seises ni el de cuatros, fichas con las que evitaría que el "
         "compañero del salidor pudiera igualar a alguno de los dos palos de la salida. Otra posibilidad es que "
         "haya preferido poner una ficha mixta porque tiene un juego fuerte de doses (incluyendo la mixta que "
         "impediría a los contrarios igualar a seises), mientras que por el otro lado, o no tenía fichas de ese "
         "palo o tenía solo la doble sin acompañar."},
        {"30", {"5/5", "P", "1:5/2"}, {30}, 0,
         "Como el anterior jugador ha pasado a cincos, Carmen tiene que cortar el palo de la salida de su "
         "compañero. Deberíamos pensar que el palo de doses no va a poner en aprietos a su compañero en su "
         "siguiente jugada."},
        {"31", {"5/5", "1:5/3", "2:5/2"}, {31}, 0,
         "Carmen ha cortado el palo de salida (cincos) de su compañero. Hay que suponer que lo hace obligado porque "
         "no tiene treses. En caso contrario sería una jugada extremadamente atrevida por atacar la salida de su "
         "compañero."},
        {"32", {"5/5", "1:5/3", "1:3/3"}, {32}, 0,
         "Carmen ha jugado una ficha doble. Hay que pensar que no tiene una ficha mixta que de entrada al compañero "
         "para poder repetir el juego de cincos, su palo de salida."},
        {"33", {"5/5", "1:5/3", "1:3/4"}, {33}, 14,
         "Al jugar esta ficha mixta, Carmen puede estar buscando que su compañero juegue la ficha 4/5 que le "
         "permitiría repetir su salida a cincos y golpear a la pareja contraria."},
        {"34", {"6/4", "P", "1:4/4"}, {34}, 0,
         "Carmen ha jugado una ficha doble y sigue dejando abiertos los dos palos de la salida de su compañero."},
        {"36, the list of 34", {"6/4", "1:4/4", "2:6/6"}, {36}, 0,
         "Carmen ha jugado una ficha doble y sigue dejando abiertos los dos palos de la salida de su compañero."},
        {"35", {"6/4", "P", "1:4/2"}, {35}, 0,
         "Carmen ha jugado una ficha mixta y debemos suponer que es porque no tiene el seis doble, que dejaría "
         "abiertos los dos palos de salida de su compañero y, además, impediría que el siguiente jugador tuviera la "
         "opción de igualar a doses para intentar hacer pasar al compañero salidor."},
        {"37 blank", {"4/0", "1:0/0", "2:4/1"}, {37}, 0,
         "Carmen ha jugado una ficha mixta y debemos suponer que es porque no tiene la blanca doble, que dejaría "
         "abiertos los dos palos de salida de su compañero y, además, impediría que el siguiente jugador tuviera la "
         "opción de igualar a unos para intentar hacer pasar al compañero salidor."},
        {"38", {"6/4", "1:4/2", "2:6/6"}, {38}, 0,
         "Carmen se ha doblado a uno de los palos de salida de su compañero, dejandolo abierto por si éste pudiera "
         "igualar a seises en su próxima jugada."},
        {"39", {"6/4", "1:4/2", "1:2/2"}, {39}, 0,
         "Con esta ficha doble colocada por Carmen, sigue abierto un palo de la salida del compañero, dejándole a "
         "este la posibilidad de abrir nuevamente a seises en su próxima jugada. Suponemos que no tiene la ficha 2/6 "
         "con la que podría haber cuadrado la cadena a ese palo de salida."},
        {"42", {"6/4", "1:4/2", "1:2/1"}, {42}, 0,
         "Con esta ficha mixta colocada por Carmen, sigue abierto un palo de la salida del compañero, dejándole a "
         "este la posibilidad de abrir nuevamente a seises en su próxima jugada. Suponemos que no tiene la ficha 2/6 "
         "con la que podría haber cuadrado la cadena a ese palo de salida."},
        {"40", {"6/4", "1:4/2", "2:6/1"}, {40}, 0,
         "Carmen ha tapado el palo de seises, que era uno de los dos palos de la salida del compañero. Debemos "
         "suponer que está obligado a ello porque no tiene doses ni tampoco la doble de seises."},
        {"40 second, blank covered", {"0/4", "1:4/2", "2:0/1"}, {40}, 20,
         "Carmen ha cortado la blanca de la salida del compañero. Hay que pensar que lo hace obligado porque no "
         "tiene ningún dos ni tampoco la ficha doble de blancas."},
        {"40 second, blank opposite", {"6/4", "1:4/0", "2:6/1"}, {40}, 39,
         "Carmen ha cortado el seis de la salida del compañero. Hay que pensar que lo hace obligado porque no tiene "
         "ninguna blanca ni tampoco la ficha doble de seises."},
        {"41", {"6/4", "1:4/2", "2:6/2"}, {41}, 0,
         "Carmen ha igualado la mano al palo que abrió el jugador contrario en vez de igualarla al palo de la salida "
         "del compañero. Esta jugada es inadmisible porque puede provocar que pierda la mano su compañero en la "
         "segunda ronda de jugadas."},
        {"43", {"6/4", "1:4/2", "1:2/6"}, {43}, 0,
         "Con esta ficha, Carmen ha igualado el juego a uno de los palos de salida de su compañero."},
    });
}

// The closing sentence depends on who passed. David makes the fourth play, so a "P" in second
// place is his partner Bruno and adds that David takes control of the pair, while a "P" in third
// place is Ana's partner Carmen and, in the row of 57, strengthens Ana instead. Without a pass, 66
// ends with no closing.
TEST(EscribeAntecedentes, TheFourthPlayWithItsClosingSentences) {
    // Stops just before the tile because that tile changes with the play: the ends 4|5 after 1:3/4
    // give "4/5", and 1|5 after 1:3/1 give "1/5". Each row adds the rest by hand.
    const std::string no54 =
        "Si David no corta la salida del contrario hay que pensar que es porque no tiene cincos. En caso contrario, "
        "se considera una jugada muy arriesgada, ya que el jugador que ha salido tiene ahora la oportunidad de "
        "igualar a su palo fuerte, a menos que David tenga en su poder la ficha que permitiría a Ana igualar el "
        "juego a cincos (la ";
    // Whole up to its full stop, so that 55 can use it as it stands and 52 can add the closing
    // sentence after a blank.
    const std::string doble52 =
        "David se ha doblado a la ficha del anterior jugador y no ha cortado la salida del contrario. Con esta "
        "jugada impide que el jugador que ha salido pueda igualar a su palo de salida. Podemos pensar que no tiene "
        "un juego fuerte de treses, si bien esta ficha doble debería estar apoyada por alguna otra ficha de ese "
        "palo.";
    // Rows of one wording under different codes check that suits and tile are filled in from the
    // play: 67 and 85 read alike apart from their suits, the tile 4/5 against 2/6, from the ends
    // 4|5 and 2|6, and the closing that Bruno's pass adds to 85.
    CompruebaTextos({
        {"51", {"5/5", "P", "P", "1:5/2"}, {51}, 0,
         "Como David ha pensado, suponemos que el palo de doses es uno de los mejores de que dispone en su juego. Al "
         "haber pasado su compañero asume el control relativo de la pareja."},
        {"52, partner passed", {"5/5", "P", "1:5/3", "1:3/3"}, {52}, 0,
         doble52 + " Al pasar su compañero, asume el control relativo de la pareja."},
        {"55, nobody before passed", {"5/5", "1:5/3", "P", "1:3/3"}, {55}, 0, doble52},
        {"53", {"5/5", "P", "1:5/3", "2:5/4"}, {53}, 17,
         "Esta es una jugada razonable, puesto que David ha cortado la salida del jugador contrario, evitando que "
         "puedan volver a golpear al compañero que ha pasado. Lo lógico sería pensar que el palo que ha abierto (el "
         "de cuatros) es el más fuerte de los que podía elegir entre las fichas que cortaban la salida. Como su "
         "compañero ha pasado, asume el control relativo de la pareja."},
        {"54, partner passed", {"5/5", "P", "1:5/3", "1:3/4"}, {54}, 0,
         no54 + "4/5) y dispusiera de un excelente juego de cuatros. Como ha pasado su compañero, ha asumido la mano "
                "relativa de la pareja."},
        {"57, P3 passed", {"5/5", "1:5/3", "P", "1:3/1"}, {57}, 0,
         no54 + "1/5) y dispusiera de un excelente juego de unos. Como ha pasado su compañero, Ana ve reforzado el "
                "control relativo de su pareja."},
        {"66, no closing", {"5/5", "1:5/3", "1:3/3", "1:3/1"}, {66}, 0,
         no54 + "1/5) y dispusiera de un excelente juego de unos."},
        {"56", {"5/5", "1:5/3", "P", "2:5/1"}, {56}, 0,
         "David ha cortado la salida del jugador contrario en una jugada que además respeta el palo puesto de cara "
         "por su compañero. El palo que ha abierto (el de unos) debería ser el mejor de los que tenía entre las "
         "fichas que tapaban la salida del contrario."},
        {"58", {"5/5", "1:5/3", "2:5/2", "1:3/3"}, {58}, 0,
         "David se ha doblado a la ficha de su compañero. Se supone que no ha podido igualar a treses, palo que puso "
         "de cara Bruno y que obligó a Carmen ha cortar el palo de la salida de su pareja. También puede tener un "
         "juego alto de doses y está esperando a ver como se desarrolla la mano para atacar con ese palo."},
        {"116, on the opponent's tile", {"6/4", "1:4/2", "2:6/3", "2:3/3"}, {116}, 0,
         "David se ha doblado a la ficha del contrario. Se supone que no ha podido igualar a doses, palo que puso de "
         "cara Bruno y que obligó a Carmen ha cortar el palo de la salida de su pareja. También puede tener un "
         "juego alto de treses y está esperando a ver como se desarrolla la mano para atacar con ese palo."},
        {"59", {"5/5", "1:5/3", "2:5/2", "2:2/3"}, {59}, 0,
         "Esta es una jugada lógica en cuanto que Carmen rehusó jugar a treses, palo que puso de cara Bruno, "
         "tapando el palo de salida de su compañero. Por tanto, David insiste en ese palo igualando la mano para "
         "intentar hacer daño a los dos jugadores de la pareja contraria."},
        {"60", {"5/5", "1:5/3", "2:5/2", "2:2/4"}, {60}, 0,
         "Jugada razonable en cuanto que Carmen rehusó jugar sobre el tres que puso de cara Bruno y tuvo que cortar "
         "la salida de su compañero. Por tanto, David respeta ese palo aunque nos hace suponer que no tiene la "
         "ficha 2/3 que le hubiera permitido igualar la mano a treses. Puede que su objetivo sea buscar la entrada "
         "del 4/3 que abriría el juego a ese palo."},
        {"61", {"5/5", "1:5/3", "2:5/2", "1:3/2"}, {61}, 0,
         "Esta es una jugada extremadamente arriesgada y temeraria en cuanto que Carmen rehusó jugar sobre el palo "
         "de treses que abrió Bruno, tapando el palo de salida de su compañero. Por tanto, David debería haber "
         "insistido en jugar ese palo para intentar hacer daño a la pareja contraria. Sólo sería comprensible si no "
         "tuviera más treses y dispusiera de un juego fortísimo de doses."},
        {"62", {"5/5", "1:5/3", "2:5/2", "1:3/4"}, {62}, 0,
         "Puesto que Carmen cortó la salida de su compañero por rehusar jugar sobre el palo de treses que puso de "
         "cara Bruno, David debería haber cortado el palo de doses y no el de su compañero. Sólo se explicaría esta "
         "jugada si no tuviera ningún dos."},
        {"67", {"5/5", "1:5/3", "1:3/4", "1:4/4"}, {67}, 0,
         "David se ha doblado y no ha cortado la salida del contrario, por lo que suponemos que no tiene cincos. Si "
         "no dispone de la ficha que permitiría a Ana igualar el juego a cincos (4/5) sería una jugada arriesgada, "
         "aunque tuviera un buen juego de cuatros."},
        {"85, partner passed", {"6/4", "P", "1:4/2", "1:2/2"}, {85}, 0,
         "David se ha doblado y no ha cortado la salida del contrario, por lo que suponemos que no tiene seises. Si "
         "no dispone de la ficha que permitiría a Ana igualar el juego a seises (2/6) sería una jugada arriesgada, "
         "aunque tuviera un buen juego de doses. Como ha pasado su compañero asume la mano relativa de la pareja."},
        {"68", {"5/5", "1:5/3", "1:3/4", "2:5/4"}, {68}, 0,
         "Esta es una jugada agresiva en la que David ha igualado la mano a cuatros, palo que puso de cara "
         "anteriormente un jugador contrario (aunque no el mano actual). Debemos suponer que tiene un juego fuerte "
         "de ese palo y su objetivo es hacer pasar al jugador contrario que ha salido."},
        {"87, partner passed", {"6/4", "P", "1:4/2", "2:6/2"}, {87}, 0,
         "Esta es una jugada agresiva en la que David ha igualado la mano a doses, palo que puso de cara "
         "anteriormente un jugador contrario (aunque no el mano actual). Debemos suponer que tiene un juego fuerte "
         "de ese palo y su objetivo es hacer pasar al jugador contrario que ha salido. Debe asumir la mano relativa "
         "de la pareja porque ha pasado su compañero."},
        {"69", {"5/5", "1:5/3", "1:3/4", "2:5/1"}, {69}, 15,
         "David ha tapado la salida del jugador contrario en una jugada que podemos calificar de lógica. El palo que "
         "ha puesto de cara (el de unos) debería ser el mejor de los que tenía entre las fichas que cortaban esa "
         "salida."},
        {"70", {"5/5", "1:5/3", "1:3/4", "1:4/5"}, {70}, 0,
         "David ha cuadrado la mano a cincos que es el palo de salida de la pareja contraria. Esta jugada agresiva y "
         "arriesgada sólo estaría justificada por un juego de cincos muy fuerte que le dé seguridad casi absoluta de "
         "ganar esta mano."},
        {"89, mixed lead, partner passed", {"6/4", "P", "1:4/2", "1:2/4"}, {89}, 0,
         "David ha cuadrado la mano a cuatros que es uno de los palos de salida de la pareja contraria. Esta jugada "
         "agresiva y arriesgada sólo estaría justificada por un juego de cuatros muy fuerte que le dé seguridad casi "
         "absoluta de ganar esta mano. Asume el control relativo de la pareja porque ha pasado su compañero."},
        {"80", {"6/4", "P", "P", "1:4/4"}, {80}, 0,
         "David se ha doblado a cuatros y, de esta manera, evita que el jugador que ha salido pueda igualar a "
         "seises, el otro palo de su salida mixta. Como su compañero ha pasado, asume la mano relativa de la pareja. "
         "Al pasar los dos anteriores jugadores, tanto David como Ana conocen la mayoría de sus respectivas fichas, "
         "ya que entre los dos tienen todas las de los palos de seises y cuatros."},
        {"81", {"6/4", "P", "P", "1:4/2"}, {81}, 0,
         "David corta uno de los palos de salida con una ficha mixta, dejando abierto sólo el de seises. Como su "
         "compañero ha pasado, asume el control relativo de la pareja. Al pasar los dos anteriores jugadores, tanto "
         "David como Ana conocen la mayoría de sus respectivas fichas, ya que entre los dos tienen todas las de los "
         "palos de seises y cuatros."},
        {"82, partner passed", {"6/4", "P", "1:4/4", "2:6/6"}, {82}, 0,
         "David se dobla a seises y, al no jugar una ficha mixta, impide que el jugador que salió pueda igualar a "
         "cuatros, el otro palo de salida de la pareja contraria. Al pasar su compañero ha asumido el control "
         "relativo de la pareja."},
        {"83, partner passed", {"6/4", "P", "1:4/4", "1:4/2"}, {83}, 0,
         "David corta uno de los dos palos de salida con una ficha mixta, dejando abierto el palo de seises. Es "
         "posible que tenga un juego fuerte de doses. Como ha pasado el compañero, David asume la mano relativa de "
         "la pareja."},
        {"95", {"6/4", "1:4/4", "2:6/6", "1:4/1"}, {95}, 0,
         "David corta uno de los dos palos de salida con una ficha mixta, dejando abierto el palo de seises. Es "
         "posible que tenga un juego fuerte de unos."},
        {"86, partner passed", {"6/4", "P", "1:4/2", "2:6/6"}, {86}, 0,
         "David se ha doblado a uno de los palos de la salida del contrario en una jugada que podemos calificar de "
         "arriesgada, ya que Ana tiene ahora la oportunidad de igualar a seises. Sólo estaría justificada esta doble "
         "si David tiene en su poder el 2/6, que es la ficha que permitiría a los contrarios igualar el juego. Como "
         "su compañero ha pasado, este jugador asume el control relativo de la pareja."},
        {"104", {"6/4", "1:4/2", "P", "2:6/2"}, {104}, 0,
         "David ha cortado la salida y, además, ha igualado la cadena al palo que puso de cara su compañero (a "
         "doses). Con esta jugada da a entender que tiene un juego bueno de ese palo y está intentando, acompañado "
         "por el juego de su compañero, hacer pasar al jugador mano de la pareja contraria."},
        {"106", {"6/4", "1:4/2", "P", "1:2/4"}, {106}, 0,
         "David ha cuadrado la mano a cuatros, que es uno de los palos de salida de la pareja contraria. Además ha "
         "tapado el juego abierto por su compañero. Esta jugada agresiva y arriesgada sólo estaría justificada por "
         "un juego de cuatros muy fuerte que le dé casi seguridad de ganar esta mano."},
        {"122", {"6/4", "1:4/2", "1:2/6", "1:6/6"}, {122}, 0,
         "David se ha doblado y no ha utilizado una ficha mixta para cortar el palo de la salida del contrario, por "
         "lo que suponemos que no la tiene."},
    });
}

// Every list of the same group gives the same wording at one AzarMano.
TEST(EscribeAntecedentes, CodesSharingAListReadTheSame) {
    // The expected text is not written out here: 71 and 129 are compared with what 54 gives for
    // the same fourth play, 1:4/1, at each of four AzarMano values, so a change of wording alone
    // does not break the test.
    for (std::int16_t azar : {0, 30, 55, 90}) {
        ManoEscrita a, b;
        a.c.mesa.AzarMano = b.c.mesa.AzarMano = azar;
        a.Juegan({"5/5", "1:5/3", "1:3/4", "1:4/1"});  // 71
        b.Juegan({"5/5", "1:5/3", "1:3/4", "1:4/1"});
        EXPECT_EQ(a.Cuenta(4, {71}), b.Cuenta(4, {54})) << azar;
        EXPECT_EQ(a.Cuenta(4, {129}), b.Cuenta(4, {54})) << azar;
    }
}

// ---- Passes and draws (298) -------------------------------------------------------

TEST(EscribeAntecedentes, PassesNameTheSuitsAtTheEnds) {
    struct Caso {
        std::vector<const char*> jugadas;
        std::string esperado;
    };
    // No row sets AzarMano; the wording follows the pip at end 1, which is also the suit named
    // first: lead 3/0 shows 0|3 and gives "blancas ni treses", lead 0/3 shows 3|0 and gives
    // "treses y a blancas". A draw, as in the last row, is told as a pass, without the tile drawn.
    const std::vector<Caso> casos{
        {{"3/0", "P"}, "Bruno ha pasado, por tanto no puede jugar a blancas ni treses."},
        {{"4/1", "P"}, "Bruno pasa, por tanto no tiene unos ni cuatros."},
        {{"4/2", "P"}, "Bruno ha pasado. No tiene doses ni cuatros."},
        {{"0/3", "P"}, "Bruno ha pasado a treses y a blancas."},
        {{"3/3", "P"}, "Bruno ha pasado a treses."},  // one suit at both ends: named once
        {{"0/4", "P"}, "Bruno pasa a cuatros y a blancas."},
        {{"5/5", "P"}, "Bruno no tiene cincos porque ha pasado."},
        {{"1/6", "R:2/3"}, "Como Bruno pasa, sabemos que no tiene seises ni unos."},
    };
    for (const Caso& k : casos) {
        ManoEscrita m;
        for (const char* j : k.jugadas) m.Juega(j);
        EXPECT_EQ(m.Cuenta(2, {298}), k.esperado);
    }
}

TEST(EscribeAntecedentes, ASecondPassAgainstTheSameSuits) {
    // Bruno passes at 4|2, and again at 2|4: the same suits in the other order.
    ManoEscrita m;
    // The ends are 4|2 when Bruno first passes, then 4|4, then 2|4 at play 6. The pair of suits is
    // compared without regard to order, and the suit at end 1 is still named first, hence "doses y
    // a cuatros".
    m.Juegan({"2/4", "P", "2:2/4", "1:4/2", "P", "P"});
    EXPECT_EQ(m.Cuenta(6, {298}), "Este jugador vuelve a pasar a doses y a cuatros.");
    ManoEscrita n;
    // Here the double 4/4 leaves the ends at 4|3 throughout, so both of Bruno's passes meet the
    // same suits in the same order.
    n.Juegan({"3/4", "P", "1:4/4", "P", "P", "P"});
    EXPECT_EQ(n.Cuenta(6, {298}), "Bruno pasa nuevamente a cuatros y a treses.");
    ManoEscrita o;
    o.Juegan({"5/3", "P", "1:3/5", "2:5/3", "P", "P"});
    EXPECT_EQ(o.Cuenta(6, {298}), "Bruno ha pasado de nuevo a cincos y a treses.");
    // His earlier draw against the same suits is no pass.
    ManoEscrita p;
    // A draw does not hand on the turn, so play 3 is still Bruno's; with only one pass to his name
    // the plain wording is due, not "vuelve a pasar".
    p.Juegan({"2/4", "R:1/1", "P"});
    EXPECT_EQ(p.Cuenta(3, {298}), "Bruno pasa a cuatros y a doses.");
}

// ---- Forced plays (299) -------------------------------------------------------------

TEST(EscribeAntecedentes, AForcedPlayTellsTheSuitsThePlayerLacks) {
    // A play made without thinking tells which other tiles the player lacks. Each row lists a
    // whole hand and the play told is its last; the expected text depends on how many tiles of the
    // suits at the ends are already laid.
    struct Caso {
        const char* nombre;
        std::vector<const char*> jugadas;
        std::string esperado;
    };
    // In the row where only the double is left, the ends are 2|5 before Ana's 2:5/4; with that
    // tile six 5s are laid and just 5/5 is out, so the text names the 2s alone. In the next row
    // the ends are 5|5 and six 5s are laid, leaving 5/0, told as "el cinco que queda"; the last
    // row lays all seven and gives no text.
    const std::vector<Caso> casos{
        {"both suits, first wording", {"3/5", "1:5/0"},
         "Como Bruno no ha pensado esta jugada, suponemos que no tiene más cincos ni tampoco treses."},
        {"both suits, second wording", {"3/5", "1:5/1"},
         "Bruno no ha pensado esta jugada, por tanto, podemos suponer que no tiene cincos ni treses."},
        {"covered suit gone but its double",
         {"5/1", "2:5/0", "1:1/1", "1:1/6", "1:6/5", "1:5/2", "2:0/3", "2:3/5", "2:5/4"},
         "Ana no tiene doses, puesto que no ha pensado para elegir la ficha que ha jugado."},
        {"one suit at both ends, six laid", {"5/5", "1:5/1", "2:5/2", "1:1/4", "2:2/3", "1:4/5", "2:3/5", "1:5/6"},
         "Al no pensar en esta jugada, deducimos que David no puede tener el cinco que queda."},
        {"one suit at both ends, blank", {"0/0", "1:0/1", "2:0/2", "1:1/4", "2:2/3", "1:4/0", "2:3/0", "1:0/6"},
         "Al no pensar en esta jugada, deducimos que David no puede tener la blanca que queda."},
        // Both ends showed the one suit and it is out: no suit is left to name.
        {"one suit at both ends, gone",
         {"5/1", "1:1/0", "1:0/5", "1:5/6", "1:6/3", "1:3/5", "1:5/4", "1:4/2", "1:2/5", "1:5/5"}, ""},
    };
    for (const Caso& k : casos) {
        ManoEscrita m;
        for (const char* j : k.jugadas) m.Juega(j);
        EXPECT_EQ(m.Cuenta(static_cast<int>(k.jugadas.size()), {299}), k.esperado) << k.nombre;
    }
}

// With a stock a draw record carries the drawn tile's pips: it is not a tile
// laid, and a tile drawn and later laid counts once.
TEST(EscribeAntecedentes, DrawnTilesDoNotCountAsLaid) {
    ManoEscrita m;
    // The ends are 5|3 when Carmen draws 5/6 and 5/0, and she keeps the turn to lay 3/5, so play
    // 10 is David's 5/6 on 5|5. Counting the draws as laid would find no 5 still out, and the
    // sentence would be lost.
    m.Juegan({"5/5", "1:5/1", "2:5/2", "1:1/4", "2:2/3", "1:4/5", "R:5/6", "R:5/0", "2:3/5", "1:5/6"});
    // Five 5s laid plus 5/6 now: six out, 5/0 still to come (drawn, not laid).
    EXPECT_EQ(m.Cuenta(10, {299}), "Al no pensar en esta jugada, deducimos que David no puede tener el cinco que queda.");
}

// ---- Plays five and later -------------------------------------------------------------

// Four opening plays leaving 3 at end 1 and the blank at end 2, then the play told.
struct Quinta {
    std::unique_ptr<ManoEscrita> m = std::make_unique<ManoEscrita>();
    // Points to the record of play 5. The tests fill in its fields before they add later plays,
    // since Jugadas can grow and may then move its records, and a pointer taken earlier would no
    // longer hold.
    RegJugada* r = nullptr;
    explicit Quinta(const char* jugada, std::int16_t azar = 0) {
        m->c.mesa.AzarMano = azar;
        // The ends go 4|6, 2|6, 2|0, 3|0, and play 5 falls to Ana again. A tile "1:3/5" leaves 5|0
        // and a tile "2:0/5" leaves 3|5; the tile names expected in the tests below come from
        // these ends.
        m->Juegan({"6/4", "1:4/2", "2:6/0", "1:2/3"});
        r = &m->Juega(jugada);
    }
    Contexto& c() { return m->c; }
    std::string Cuenta(const std::vector<int>& codigos, std::int16_t a = 0, std::int16_t b = 0) {
        // The play told is fixed at 5, so plays that a test adds later count as what happened
        // since, not as the play being told.
        return m->Cuenta(5, codigos, a, b);
    }
};

TEST(EscribeAntecedentes, ClosingPlays290) {
    {
        // Ana's 0/5 at end 2 leaves 3|5, so the 5 is the suit closed and the 5/5 the tile still
        // pending. With CierraAmbosPalos set the sentence speaks of either end; the block below
        // sets JugadaDecisiva instead and gets the other one.
        Quinta q("2:0/5");
        q.r->CierraAmbosPalos = 7;  // any value is a flag
        EXPECT_EQ(q.Cuenta({290}),
                  "Ana ha jugado una llave doble que cierra esta mano por cualquiera de los dos lados por donde la "
                  "coloque, si bien está pendiente de poner el cinco doble.");
    }
    {
        // David holds the double for certain and it was his last tile: dealt
        // two, he laid one before this play.
        Quinta q("2:0/5");
        q.r->JugadaDecisiva = 1;
        // The double must be in David's hand and be his by the facts: 3 in AtribucionPorHechos
        // means held for certain, 2 that he may hold it. Two tiles received less the one laid at
        // play 4 leave one, so placing the double also wins, and the text says so.
        q.c().mesa.Manos[4][1] = CasillaMano{5, 5, FichaEnMano};
        q.c().conocimiento.AtribucionPorHechos[4][NumeroDeFicha(5)] = 3;
        q.c().mesa.FichasRecibidas[4] = 2;
        q.c().mesa.FichasEnMano[4] = 1;
        EXPECT_EQ(q.Cuenta({290}),
                  "Ana ha jugado la ficha que cierra esta mano a cincos, aunque aún está pendiente de colocar el cinco "
                  "doble que tiene David y, además, va a ganar la mano porque es su última ficha.");
        // Held by the player himself with more tiles; then known to nobody.
        q.c().mesa.Manos[4][1].Estado = FichaJugadaEnMesa;
        q.c().mesa.Manos[1][1] = CasillaMano{5, 5, FichaEnMano};
        q.c().conocimiento.AtribucionPorHechos[1][NumeroDeFicha(5)] = 3;
        EXPECT_EQ(q.Cuenta({290}),
                  "Ana ha jugado la ficha que cierra esta mano a cincos, aunque aún está pendiente de colocar el cinco "
                  "doble que tiene él mismo.");
        // Ana's hand still contains the tile; lowering the fact from 3 to 2 is enough for the
        // holder to be left out.
        q.c().conocimiento.AtribucionPorHechos[1][NumeroDeFicha(5)] = 2;
        EXPECT_EQ(q.Cuenta({290}),
                  "Ana ha jugado la ficha que cierra esta mano a cincos, aunque aún está pendiente de colocar el cinco "
                  "doble.");
    }
}

TEST(EscribeAntecedentes, EntryToADoubleKey210) {
    Quinta q("1:3/5");  // the key is 5/0
    // The 3/5 on end 1 leaves 5|0, so 5/0 fits both ends, and whichever way it is laid both ends
    // show one suit. CierreConEnlace marks the play as the one that gives it entry, and the fact
    // table supplies who must lay it.
    q.r->CierreConEnlace = 1;
    q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 3;
    EXPECT_EQ(q.Cuenta({210}),
              "Con esta ficha da entrada a una llave doble, que va a obligar a Carmen a cerrar el juego por los dos "
              "lados de la cadena con la 5/0.");
    // Three who may hold it: the text names the tile already.
    q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 2;
    // With three candidates no names are listed: the holder becomes "el jugador que tenga la 5/0",
    // and since that phrase already has the tile, the closing "con la 5/0" is dropped.
    q.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(5, 0)] = 2;
    q.c().conocimiento.AtribucionPorHechos[4][NumeroDeFicha(5, 0)] = 2;
    EXPECT_EQ(q.Cuenta({210}),
              "Con esta ficha da entrada a una llave doble, que va a obligar al jugador que tenga la 5/0 a cerrar el "
              "juego por los dos lados de la cadena.");
    // Our own second wording takes the tile once, at its end.
    Quinta segunda("1:3/5", 40);
    segunda.r->CierreConEnlace = 1;
    segunda.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 3;
    EXPECT_EQ(segunda.Cuenta({210}),
              "Esta ficha deja paso a una llave doble, y Carmen tendrá que cerrar el juego por los dos lados de la "
              "cadena con la 5/0.");
}

// Nobody holds, held or may hold the tile: no sentence with an empty holder.
TEST(EscribeAntecedentes, AKeyOrClosingTileNobodyMayHoldIsNotTold) {
    Quinta q("1:3/5");
    // The entry flag is set but the fact table is left without a holder for 5/0, so the three
    // codes that need one write neither a sentence nor a blank between them.
    q.r->CierreConEnlace = 1;
    EXPECT_EQ(q.Cuenta({210, 280, 281}), "");
}

// The holder's tiles left are counted from his deal, draws and laid tiles up
// to this play (not 7 less his plays): a player who drew keeps more.
TEST(EscribeAntecedentes, EntryToADoubleKeyWinsWhenItIsTheHoldersLastTile) {
    // Stops before the full stop so that both endings can follow: the winning clause when 5/0 is
    // Bruno's last tile, a plain stop when it is not.
    const std::string frase =
        "Con esta ficha da entrada a una llave doble, que va a obligar a Bruno a cerrar el juego por los dos lados de "
        "la cadena con la 5/0";
    // Bruno, next after Ana, was dealt 2 tiles and laid one: one left.
    auto caso = [](bool robo) {
        auto m = std::make_unique<ManoEscrita>();
        // Two tiles each, index 0 being filler. Bruno's 4/2 at play 2 uses one, so he has one left
        // when Ana gives the entry.
        m->c.mesa.FichasRecibidas = {0, 2, 2, 2, 2};
        m->c.partida.EstadoJugador = {0, 1, 1, 1, 1};
        m->c.partida.PasoSentido = 1;
        m->Juegan({"6/4", "1:4/2", "2:6/0", "1:2/3"});
        if (robo) {
            // siguiente is the seat that plays next. It is turned to Bruno for the draw and then
            // back to Ana, so that the 3/5 is still hers; the draw takes number 5 and her play
            // becomes 6.
            m->siguiente = 2;
            m->Juega("R:1/1");
            m->siguiente = 1;
        }
        RegJugada& r = m->Juega("1:3/5");
        r.CierreConEnlace = 1;
        m->c.conocimiento.AtribucionPorHechos[2][NumeroDeFicha(5, 0)] = 3;
        return m;
    };
    auto sinRobo = caso(false);
    EXPECT_EQ(sinRobo->Cuenta(5, {210}), frase + ", ganando además esta mano porque esa es su última ficha.");
    auto conRobo = caso(true);
    // Bruno now has two dealt plus one drawn less one laid, which leaves two: the 5/0 would not be
    // his last tile, so the sentence ends without the winning clause.
    EXPECT_EQ(conRobo->Cuenta(6, {210}), frase + ".");

    // A deal of more than 7 tiles: Bruno lays 8 while the others pass, then
    // Ana gives the entry. Of 9 dealt he keeps one; of 10, two.
    for (int repartidas : {9, 10}) {
        ManoEscrita m;
        // The deal has to come from FichasRecibidas: the eight tiles Bruno lays would take a fixed
        // 7 below zero, while 9 less 8 leaves 1 and 10 less 8 leaves 2.
        m.c.mesa.FichasRecibidas = {0, 10, static_cast<std::int16_t>(repartidas), 10, 10};
        m.c.partida.EstadoJugador = {0, 1, 1, 1, 1};
        m.c.partida.PasoSentido = 1;
        m.Juega("6/4");
        // Every tile goes on end 2, so end 1 keeps the 4 of the lead while end 2 runs 1, 2, 6, 6,
        // 5, 1, 1, 0. Ana can then lay 4/5 at end 1 and leave 5|0, the ends that 5/0 closes either
        // way.
        const char* deBruno[] = {"2:6/1", "2:1/2", "2:2/6", "2:6/6", "2:6/5", "2:5/1", "2:1/1", "2:1/0"};
        for (const char* t : deBruno) {
            // Ana has just led before the first round, so she passes only from the second round
            // on.
            if (t != deBruno[0]) m.Juega("P");  // Ana
            m.Juegan({t, "P", "P"});
        }
        RegJugada& r = m.Juega("1:4/5");
        r.CierreConEnlace = 1;
        m.c.conocimiento.AtribucionPorHechos[2][NumeroDeFicha(5, 0)] = 3;
        // NumJugada is the number of the next play, hence the less 1: one lead, eight rounds of
        // Bruno and two passes, seven passes of Ana and her entry make play 33.
        EXPECT_EQ(m.Cuenta(m.c.mesa.NumJugada - 1, {210}),
                  repartidas == 9 ? frase + ", ganando además esta mano porque esa es su última ficha." : frase + ".")
            << repartidas;
    }
}

// With a stock, the history of a play names as holder only a seat that held
// the tile when it was made: one who drew since may have drawn it, and the
// tile may then have lain in the stock, so nobody in particular is named. The
// player in turn (David) knows what he drew himself. The holder's tiles are
// counted as they were then, too.
TEST(EscribeAntecedentes, AHolderIsNamedOnlyIfHeHeldTheTileAtThePlayTold) {
    // Play 5: Ana lays 3/5 on the 3 (ends 5 and 0): 5/0 closes either way, and
    // Carmen then holds it for certain; the draws come after play 5 unless told.
    struct Caso {
        const char* nombre;
        std::vector<const char*> despues;  // after play 5, from Bruno
        int quien;                         // who holds 5/0 for certain now
        std::vector<int> codigos;
        std::string esperado;
    };
    // Play 5 leaves 5|0. 281 speaks of the far end, where the tile covers the 0 and opens the 5,
    // so a named holder lays "0/5"; 280 speaks of the end just opened, where it covers the 5 and
    // closes to blanks. When nobody is named, the tile is "la 5/0" in both.
    const std::vector<Caso> casos{
        {"no draw since", {"P", "P"}, 3, {281},
         "Continuando el palo de blancas por el otro lado de la cadena, Carmen puede cerrar a cincos con el 0/5."},
        {"Carmen drew since", {"P", "R:2/2", "R:1/1"}, 3, {281},
         "Continuando el palo de blancas por el otro lado de la cadena, el jugador que tenga la 5/0 puede cerrar a "
         "cincos."},
        {"Bruno drew, not Carmen", {"R:2/2", "P", "P"}, 3, {281},
         "Continuando el palo de blancas por el otro lado de la cadena, Carmen puede cerrar a cincos con el 0/5."},
        {"Carmen drew since: 280 alike", {"P", "R:2/2", "P"}, 3, {280},
         "Continuando por este lado de la cadena, donde ha abierto el palo de cincos, el jugador que tenga la 5/0 "
         "podría cerrar a blancas."},
        {"David drew the 5/0 himself", {"P", "P", "R:5/0"}, 4, {281},
         "Continuando el palo de blancas por el otro lado de la cadena, el jugador que tenga la 5/0 puede cerrar a "
         "cincos."},
        {"David drew another tile: he held it", {"P", "P", "R:1/1"}, 4, {281},
         "Continuando el palo de blancas por el otro lado de la cadena, David puede cerrar a cincos con el 0/5."},
    };
    for (const Caso& k : casos) {
        Quinta q("1:3/5");
        // A player who draws keeps the turn: in "Bruno drew, not Carmen" the first two entries are
        // Bruno's and the third is Carmen's pass. In the last two rows David is in turn and his
        // own draw is known: a 5/0 drawn since play 5 was not his then, while a drawn 1/1 means he
        // already had the 5/0.
        for (const char* j : k.despues) q.m->Juega(j);
        q.c().conocimiento.AtribucionPorHechos[static_cast<std::size_t>(k.quien)][NumeroDeFicha(5, 0)] = 3;
        EXPECT_EQ(q.Cuenta(k.codigos), k.esperado) << k.nombre;
    }

    // Two who may hold it, one of whom drew since.
    {
        Quinta q("1:3/5");
        // Bruno passes, then Carmen draws. With one of the two candidates having drawn since, they
        // are not listed as "Bruno o Carmen" and the text falls back on "el jugador que tenga la
        // 5/0".
        q.m->Juegan({"P", "R:2/2", "P"});
        q.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(5, 0)] = 2;
        q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 2;
        EXPECT_EQ(q.Cuenta({281}),
                  "Continuando el palo de blancas por el otro lado de la cadena, el jugador que tenga la 5/0 puede "
                  "cerrar a cincos.");
    }
    // 210: the key's holder drew since; 223: the firme's.
    {
        Quinta q("1:3/5");
        q.r->CierreConEnlace = 1;
        q.r->FichaFirme = NumeroDeFicha(5, 0);
        q.m->Juegan({"P", "R:2/2", "P"});
        q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 3;
        EXPECT_EQ(q.Cuenta({210}),
                  "Con esta ficha da entrada a una llave doble, que va a obligar al jugador que tenga la 5/0 a cerrar "
                  "el juego por los dos lados de la cadena.");
        EXPECT_EQ(q.Cuenta({223}), "Con esta jugada, Ana deja la firme de los cincos al jugador que tenga la 5/0.");
    }
    // 246: the hanged double's holder drew since.
    {
        Quinta q("1:3/1");
        q.m->Juegan({"P", "R:2/2", "P"});
        // 246 has no phrase for an unknown holder, so the sentence ends at the double instead of
        // going on with "a Carmen".
        q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(3)] = 3;
        EXPECT_EQ(q.Cuenta({246}), "Con esta ficha mixta, Ana ha ahorcado el tres doble.");
    }
    // 290: the double's holder drew since; and one who held it with more
    // tiles then, though it is his last now.
    const std::string cierre =
        "Ana ha jugado la ficha que cierra esta mano a cincos, aunque aún está pendiente de colocar el cinco doble";
    // Puts the 5/5 in Carmen's hand and marks it certain, so that the two blocks below differ only
    // in what happened after play 5.
    auto dobleDeCarmen = [](Quinta& q) {
        q.r->JugadaDecisiva = 1;
        q.c().mesa.Manos[3][1] = CasillaMano{5, 5, FichaEnMano};
        q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5)] = 3;
    };
    {
        Quinta q("2:0/5");
        dobleDeCarmen(q);
        q.m->Juegan({"P", "R:2/2", "P"});
        EXPECT_EQ(q.Cuenta({290}), cierre + ".");
    }
    {
        Quinta q("2:0/5");
        dobleDeCarmen(q);
        // One tile now is not the number she had at play 5, and the winning clause goes by the
        // latter: her name is told, the win is not.
        q.c().mesa.FichasEnMano[3] = 1;  // he has laid his other tiles since
        EXPECT_EQ(q.Cuenta({290}), cierre + " que tiene Carmen.");
    }
    // 213: the last tile of a seat who drew since.
    {
        Quinta q("1:3/1");
        // The same fields with the same certain fact do give a sentence in the later test of 213,
        // where Bruno does not draw. Here his draw silences it whole, because the tile may have
        // come to him after the play told.
        q.r->JugadorUltimaFicha = 2;
        q.r->UltimaFichaJugador = NumeroDeFicha(1);
        q.r->MotivoUltimaFicha = 2;
        q.m->Juega("R:2/2");
        q.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(1)] = 3;
        EXPECT_EQ(q.Cuenta({213}), "");
    }
}

TEST(EscribeAntecedentes, OpeningsOfSuits260And261) {
    EXPECT_EQ(Quinta("1:3/5").Cuenta({260}), "Con esta ficha, manda por primera vez el palo de cincos.");
    // Ana led 6/4: the 4 is one of her lead suits.
    EXPECT_EQ(Quinta("1:3/4").Cuenta({261}), "Con esta ficha juega por segunda vez a cuatros, uno de sus palos de salida.");
    EXPECT_EQ(Quinta("1:3/5").Cuenta({261}), "Con esta ficha juega por segunda vez a cincos.");
    Quinta doble("1:3/1");
    // Play 1 is rewritten as a lead of 1/1, with -1 for true in Doble. A double has one suit, so
    // the text says "su palo de salida", where the 6/4 lead above gave "uno de sus palos de
    // salida".
    doble.c().mesa.Jugadas[1].CaraCubre = doble.c().mesa.Jugadas[1].CaraAbre = 1;
    doble.c().mesa.Jugadas[1].Doble = -1;
    EXPECT_EQ(doble.Cuenta({261}), "Con esta ficha juega por segunda vez a unos, su palo de salida.");
    // By the opposite pip: 1 gives the second wording.
    ManoEscrita m;
    m.Juegan({"6/4", "1:4/2", "2:6/1", "1:2/3", "1:3/5"});
    EXPECT_EQ(m.Cuenta(5, {261}), "Ana abre el palo de cincos por segunda vez en esta mano.");
}

TEST(EscribeAntecedentes, TheManoOfThePairAndOfTheTable) {
    Quinta q("1:3/5");
    // With both flags set, 297 does not start a sentence but continues that of 296, whose full
    // stop gives way to a comma before "además". That is why the order of the codes matters, and
    // why 297 alone with these flags writes nothing.
    q.r->PasaAManoPareja = q.r->PasaAManoGeneral = 1;
    EXPECT_EQ(q.Cuenta({296, 297}),
              "Como ha pasado su compañero, este jugador asume la mano relativa de la pareja, además el compañero era "
              "el mano de este juego, lo que convierte a Ana en el mano absoluto actual.");
    // With no sentence of 296 before it, 297 has nothing to go on with: the
    // play's heading is left whole.
    EXPECT_EQ(q.Cuenta({297}), "");
    EXPECT_TRUE(q.c().eleccion.Tex_Ana.ends_with("[3/5]\r\n"));
    // 296 by the pip at end 1, 0..6; 297 alone names the previous mano.
    ManoEscrita m;
    // The ends go 4|6, 0|6, 0|1, 0|3, so end 1 shows 0 when Ana plays and 296 takes another
    // wording than with the 3 of Quinta. PasaAManoPareja is not set yet, so 297 stands as a
    // sentence of its own and names Bruno from JugadorAntesDeMano.
    m.Juegan({"6/4", "1:4/0", "2:6/1", "2:1/3"});
    RegJugada& r = m.Juega("1:0/5");
    r.PasaAManoGeneral = 1;
    r.JugadorAntesDeMano = 2;
    EXPECT_EQ(m.Cuenta(5, {296, 297}),
              "Al haber pasado su compañero, va a tomar el control relativo de la pareja. Como ha pasado Bruno, que "
              "era el mano anterior, Ana asume la mano de este juego.");
    // The other given wordings of the continued sentence (<2 / <4 / else).
    r.PasaAManoPareja = 1;
    EXPECT_EQ(m.Cuenta(5, {296, 297}),
              "Al haber pasado su compañero, va a tomar el control relativo de la pareja, y como era también el mano "
              "absoluto, Ana asume igualmente la mano de este juego.");
}

TEST(EscribeAntecedentes, AChosenDouble259NamesWhoseSuitItIs) {
    // f1 and f2 are strong suits of the player's pair, r1 and r2 those of the other pair. A match
    // with the doubled 3 is settled in the order f1, r1, f2, r2: (1, 3, 3, 3) gives "el palo
    // fuerte de la pareja contraria" although f2 is also 3, because a first suit goes before a
    // second.
    auto texto = [](std::int16_t f1, std::int16_t f2, std::int16_t r1, std::int16_t r2) {
        Quinta q("1:3/3");
        q.r->PaloFuerte1 = f1;
        q.r->PaloFuerte2 = f2;
        q.r->PaloFuerteRival1 = r1;
        q.r->PaloFuerteRival2 = r2;
        return q.Cuenta({259});
    };
    EXPECT_EQ(texto(3, 3, 3, 3), "Ana se ha doblado a treses, el palo fuerte de la pareja.");
    EXPECT_EQ(texto(1, 3, 3, 3), "Ana se ha doblado a treses, el palo fuerte de la pareja contraria.");
    EXPECT_EQ(texto(1, 3, 1, 3), "Ana se ha doblado a treses, uno de los palos fuertes de su pareja.");
    EXPECT_EQ(texto(1, 1, 1, 3), "Ana se ha doblado a treses, uno de los palos preferidos de los contrarios.");
    // Read from a file, any digit may stand there: only pips 0..6 compare.
    EXPECT_EQ(texto(9, 13, -3, 99), "Ana se ha doblado al palo de treses.");
    // Our own wording by the 1 at the other end: its verb fits either pair's suit.
    ManoEscrita m;
    m.Juegan({"6/4", "1:4/2", "2:6/1", "1:2/3"});
    m.Juega("1:3/3").PaloFuerteRival2 = 3;
    EXPECT_EQ(m.Cuenta(5, {259}),
              "Con esta doble, Ana sigue el palo de treses, uno de los palos preferidos de los contrarios.");
}

TEST(EscribeAntecedentes, ClosingsDeclinedAndPossible) {
    Quinta q("1:3/1");
    EXPECT_EQ(q.Cuenta({292}),
              "Ana ha jugado una ficha que habría cerrado la mano a treses si la hubiera colocado por el otro lado. "
              "Parece que no tenía confianza en ganar ese cierre, por lo que intuímos que suman bastantes tantos entre "
              "los dos compañeros.");
    // 280 after a mixed tile: two who may hold 5/0.
    Quinta mixta("1:3/5");
    // Two candidates are both named, joined by "o" and with the verb in the plural; three would
    // turn to the phrase with the tile. 280 and 281 name the same tile from either side, 5/0 and
    // 0/5, with the pip to be covered first.
    mixta.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(5, 0)] = 2;
    mixta.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 2;
    EXPECT_EQ(mixta.Cuenta({280}),
              "Continuando por este lado de la cadena, donde ha abierto el palo de cincos, Bruno o Carmen podrían "
              "cerrar a blancas con el 5/0.");
    EXPECT_EQ(mixta.Cuenta({281}),
              "Continuando el palo de blancas por el otro lado de la cadena, Bruno o Carmen pueden cerrar a cincos "
              "con el 0/5.");
    // 280 after a double: three who may hold it, the tile is named once.
    Quinta doble("1:3/3", 10);
    for (int p = 1; p <= 3; ++p) doble.c().conocimiento.AtribucionPorHechos[p][NumeroDeFicha(3, 0)] = 2;
    EXPECT_EQ(doble.Cuenta({280}),
              "Continuando por este lado de la cadena, por donde se ha doblado a treses, el jugador que tenga la 3/0 "
              "podría cerrar a blancas.");
    // One known holder.
    mixta.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 0)] = 0;
    mixta.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(5, 0)] = 3;
    EXPECT_EQ(mixta.Cuenta({281}),
              "Continuando el palo de blancas por el otro lado de la cadena, Bruno puede cerrar a cincos con el 0/5.");
}

TEST(EscribeAntecedentes, AHangedDouble246) {
    Quinta q("1:3/1");
    // The hanged double is that of the suit just covered, here the 3 of 1:3/1; NumeroDeFicha with
    // a single pip gives the number of that double.
    q.c().conocimiento.AtribucionPorHechos[4][NumeroDeFicha(3)] = 3;
    EXPECT_EQ(q.Cuenta({246}), "Con esta ficha mixta, Ana ha ahorcado el tres doble a David.");
    // Nobody holds, held or may hold it: the sentence stands without "a".
    q.c().conocimiento.AtribucionPorHechos[4][NumeroDeFicha(3)] = 0;
    EXPECT_EQ(q.Cuenta({246}), "Con esta ficha mixta, Ana ha ahorcado el tres doble.");
}

// The history tells what the facts settle: a holder or a last tile that the
// computer player only judges from how a seat played (its own tables say
// "for certain") is not told as known.
TEST(EscribeAntecedentes, WhatOnlyAJudgementSupportsIsNotToldAsKnown) {
    // Play's tables give the double of treses to Carmen; the facts leave it to Carmen or David.
    Quinta q("1:3/1");
    auto& k = q.c().conocimiento;
    // The two tables are made to disagree about Carmen, 3 against 2, and only AtribucionPorHechos
    // shows in the text: both candidates are named, not her alone.
    k.Atribucion[3][NumeroDeFicha(3)] = 3;
    k.AtribucionPorHechos[3][NumeroDeFicha(3)] = 2;
    k.AtribucionPorHechos[4][NumeroDeFicha(3)] = 2;
    EXPECT_EQ(q.Cuenta({246}), "Con esta ficha mixta, Ana ha ahorcado el tres doble a Carmen o David.");
    // With tiles in the stock it may lie there: nobody is named.
    q.c().mesa.FichasMonton = 2;
    EXPECT_EQ(q.Cuenta({246}), "Con esta ficha mixta, Ana ha ahorcado el tres doble.");
    // Play's certain last tile of Bruno: not told.
    Quinta b("1:3/1");
    b.r->JugadorUltimaFicha = 2;
    b.r->UltimaFichaJugador = NumeroDeFicha(1);
    b.r->MotivoUltimaFicha = 2;
    // Judged certain, but by the facts only possible: 213 has no hedged form, so it writes nothing
    // at all, where 246 above could name two candidates.
    b.c().conocimiento.Atribucion[2][NumeroDeFicha(1)] = 3;
    b.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(1)] = 2;
    EXPECT_EQ(b.Cuenta({213}), "");
    // The closing's double held by David by play's tables only: no holder named.
    Quinta c("2:0/5");
    c.r->JugadaDecisiva = 1;
    c.c().mesa.Manos[4][1] = CasillaMano{5, 5, FichaEnMano};
    c.c().conocimiento.Atribucion[4][NumeroDeFicha(5)] = 3;
    c.c().conocimiento.AtribucionPorHechos[4][NumeroDeFicha(5)] = 2;
    EXPECT_EQ(c.Cuenta({290}),
              "Ana ha jugado la ficha que cierra esta mano a cincos, aunque aún está pendiente de colocar el cinco "
              "doble.");
}

TEST(EscribeAntecedentes, ALastTileLetInOrCut) {
    // Carmen, Ana's partner, holds 5/2 for certain as her last tile.
    Quinta q("1:3/0");
    // The sentence needs three fields of the play, whose last tile, which tile and why it can
    // enter, plus a 3 for that seat and tile in the fact table. Seat 3 is Ana's partner, so the
    // text says "su compañero" and gives no name; 5/2 has two suits, hence "uno de los dos palos".
    q.r->JugadorUltimaFicha = 3;
    q.r->UltimaFichaJugador = NumeroDeFicha(5, 2);
    q.r->MotivoUltimaFicha = 1;
    q.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(5, 2)] = 3;
    EXPECT_EQ(q.Cuenta({213}),
              "Con esta jugada posibilita la entrada de la última ficha de su compañero, porque deja abierto en ambos "
              "lados de la cadena uno de los dos palos de la ficha que le queda.");
    // Bruno's last tile, a double; the ends show its one suit.
    Quinta b("1:3/1");
    b.r->JugadorUltimaFicha = 2;
    b.r->UltimaFichaJugador = NumeroDeFicha(1);
    b.r->MotivoUltimaFicha = 2;
    b.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(1)] = 3;
    EXPECT_EQ(b.Cuenta({213}),
              "Abriendo el palo de unos permite que Bruno coloque su última ficha, porque ha dejado de cara en los dos "
              "extremos de la cadena el palo de la ficha que le queda.");
    // Not certain: nothing at all, not even the blank after an earlier sentence.
    b.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(1)] = 2;
    EXPECT_EQ(b.Cuenta({213}), "");
    EXPECT_EQ(b.Cuenta({224, 213}), "Deja a algún jugador con la firme del palo de unos.");
    // 218: a mixed tile cuts the way, a double leaves it open.
    Quinta corta("1:3/0");
    // 218 has its own pair of fields for seat and tile. The fact must again be at 3: lowered to 1
    // below, nothing is written.
    corta.r->JugadorUltimaTapada = 2;
    corta.r->UltimaFichaTapada = NumeroDeFicha(6, 6);
    corta.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(6, 6)] = 3;
    EXPECT_EQ(corta.Cuenta({218}), "Ha cortado una rama por la cual Bruno podría jugar su última ficha y ganar la mano.");
    corta.c().conocimiento.AtribucionPorHechos[2][NumeroDeFicha(6, 6)] = 1;
    EXPECT_EQ(corta.Cuenta({218}), "");
    // The play is now the double 0/0, which leaves the same suit showing at that end, so the text
    // turns from cutting the way to leaving it open; seat 3 again reads "su compañero".
    Quinta doble("2:0/0");
    doble.r->JugadorUltimaTapada = 3;
    doble.r->UltimaFichaTapada = NumeroDeFicha(6, 6);
    doble.c().conocimiento.AtribucionPorHechos[3][NumeroDeFicha(6, 6)] = 3;
    EXPECT_EQ(doble.Cuenta({218}),
              "Con esta ficha doble deja abierta la posibilidad de que su compañero pueda jugar su última ficha por "
              "este lado.");
}

TEST(EscribeAntecedentes, TheFirmeOfASuit) {
    Quinta q("1:3/0");
    // The same play is told three times under 223 with only the holder of 0/6 changed: Ana herself
    // keeps it, Bruno is named at the end, and with nobody the phrase is left out.
    q.r->FichaFirme = NumeroDeFicha(0, 6);
    auto& a = q.c().conocimiento.AtribucionPorHechos;
    a[1][NumeroDeFicha(0, 6)] = 3;
    EXPECT_EQ(q.Cuenta({223}), "Ana se queda con la firme de las blancas.");
    a[1][NumeroDeFicha(0, 6)] = 0;
    a[2][NumeroDeFicha(0, 6)] = 3;
    EXPECT_EQ(q.Cuenta({223}), "Deja la firme del palo de blancas a Bruno.");
    // Nobody holds, held or may hold it: no "a" at the end.
    a[2][NumeroDeFicha(0, 6)] = 0;
    EXPECT_EQ(q.Cuenta({223}), "Deja la firme del palo de blancas.");
    // 224, by the open pip <2 / <4 / <6 / else.
    EXPECT_EQ(q.Cuenta({224}), "Deja a algún jugador con la firme del palo de blancas.");
    // The open pips 0, 2, 5 and 6 fall one in each band of the thresholds 2, 4 and 6, so the four
    // expectations cover all four wordings.
    EXPECT_EQ(Quinta("1:3/2").Cuenta({224}),
              "Ana ha dejado abierto este lado de la cadena para la firme de los doses.");
    EXPECT_EQ(Quinta("1:3/5").Cuenta({224}), "Ha dejado abierto este lado de la cadena para la firme de los cincos.");
    EXPECT_EQ(Quinta("1:3/6").Cuenta({224}),
              "Con esta ficha, Ana deja abierto este lado de la cadena para la firme del palo de seises.");
}

// 203: the opponents' suit cut, and what the other end shows.
TEST(EscribeAntecedentes, AnOpponentsSuitCut) {
    // Play 5 would fall to Ana, whose own lead the 6 is; handing it to Bruno makes the 6 a suit of
    // the opposing pair. fuerte1 is the strong suit given to Bruno's pair, to be met or missed by
    // the 1 at the other end.
    auto cuenta = [](const char* jugada, std::int16_t fuerte1) {
        ManoEscrita m;
        m.c.partida.EstadoJugador = {0, 1, 1, 1, 1};
        m.c.partida.PasoSentido = 1;
        m.Juegan({"6/4", "1:4/2", "2:6/1", "1:2/6"});  // ends 6 | 1
        m.siguiente = 2;                               // Bruno plays after Ana, who led 6/4
        RegJugada& r = m.Juega(jugada);
        r.PaloFuerte1 = fuerte1;
        // 9 is no pip, so the second strong suit can never match and the result depends on fuerte1
        // alone.
        r.PaloFuerte2 = 9;
        return m.Cuenta(5, {203});
    };
    // With 6/0, 6/3 and 6/5 only the opened pip changes, and each gives another wording of the
    // case where the far end shows the pair's strong suit, the 1. The 6/1 makes the ends 1|1 and
    // reads as squaring the chain, and with fuerte1 at 0 nothing matches and the plain cut is
    // told.
    EXPECT_EQ(cuenta("1:6/0", 1),
              "Bruno ha cortado el palo de la salida de la pareja contraria, además de respetar el palo abierto por el "
              "extremo opuesto, que es el palo fuerte de su propia pareja.");
    EXPECT_EQ(cuenta("1:6/1", 5), "Bruno ha cortado el palo de la salida de la pareja contraria y, además, ha igualado la cadena a unos.");
    EXPECT_EQ(cuenta("1:6/3", 1),
              "Con esta ficha corta el palo de la salida del jugador contrario, respetando asímismo la ficha del "
              "extremo opuesto que mantiene abierto el palo fuerte de su propia pareja.");
    EXPECT_EQ(cuenta("1:6/5", 1),
              "Con esta ficha ha tapado el palo de la salida del jugador contrario, respetando al mismo tiempo el palo "
              "de unos del otro extremo de la cadena, que es el palo fuerte de su propia pareja.");
    EXPECT_EQ(cuenta("1:6/6", 0), "Con esta ficha mixta, Bruno corta el palo de la salida de la pareja contraria.");
}

TEST(EscribeAntecedentes, HisOwnSuitSquaredAndOpenedBefore) {
    // The flag is set by hand and the text follows it, although 2:0/6 leaves the ends at 3|6. The
    // 6 is one of the two suits Ana led, hence "uno de sus palos de salida"; without the flag, the
    // next case gets the milder sentence.
    Quinta iguala("2:0/6");  // Ana led 6/4
    iguala.r->IgualaExtremos = 1;
    EXPECT_EQ(iguala.Cuenta({202}),
              "Esta es una jugada agresiva en la que intenta reforzar el juego de la pareja igualando la cadena para "
              "tratar de hacerle daño a los contrarios con uno de sus palos de salida.");
    EXPECT_EQ(Quinta("2:0/5").Cuenta({202}),
              "Jugada lógica porque intenta hacerle daño a los contrarios repitiendo el palo fuerte de su pareja.");
    Quinta q("2:0/3");
    q.r->DuenoOtroExtremo = 3;
    EXPECT_EQ(q.Cuenta({204}),
              "En esta jugada, Ana iguala la cadena a treses, palo que abrió por el otro extremo de la cadena su "
              "compañero.");
    q.r->DuenoOtroExtremo = 1;
    EXPECT_EQ(q.Cuenta({204}),
              "En esta jugada, Ana iguala la cadena a treses, palo que abrió por el otro extremo de la cadena él "
              "mismo.");
    Quinta antes("1:3/5");
    antes.r->JugadorAbrioPalo = 2;
    antes.r->VecesAbrioPalo = 2;
    EXPECT_EQ(antes.Cuenta({262}), "Con esta ficha pone de cara el palo de cincos que ha abierto antes Bruno por dos veces.");
    antes.r->VecesAbrioPalo = 1;
    antes.r->JugadorAbrioPalo = 3;
    EXPECT_EQ(antes.Cuenta({262}), "Con esta ficha pone de cara el palo de cincos que ha abierto antes su compañero.");
}

// ---- Deduction notes ------------------------------------------------------------------

TEST(EscribeAntecedentes, DeductionNotes) {
    // Ends 3 | 3 before play 5 for 152 and 154.
    ManoEscrita m;
    // After 2:6/3 the ends are 3|3, and David's 3/5 at play 4 covers one of them. The notes below
    // are told about play 4, so it is the ends before that play that they describe.
    m.Juegan({"6/4", "1:4/3", "2:6/3", "1:3/5"});
    EXPECT_EQ(m.Cuenta(4, {152}),
              "La cadena está igualada por los dos lados a treses y, como no se ha doblado, debemos pensar que David "
              "no tiene el doble correspondiente, porque con esa mixta no ha abierto el palo fuerte de su pareja ni ha "
              "tapado un palo fuerte de la pareja contraria.");
    EXPECT_EQ(m.Cuenta(4, {154}, 3, 2),
              "Como las fichas que entran por los dos lados de la cadena son los dos últimos treses y David ha "
              "pensado la jugada, sabemos con seguridad que el 3/2 la tiene este jugador.");
    m.c.mesa.AzarMano = 20;
    // Only the start is compared, 44 characters, enough to show the article: "un tres" here and
    // "una blanca" in the next hand, where the ends are 0|0 and the longer phrase needs 47.
    EXPECT_EQ(m.Cuenta(4, {152}).substr(0, 44), "Con un tres en cada lado de la cadena, David");
    ManoEscrita blanca;
    blanca.c.mesa.AzarMano = 20;
    blanca.Juegan({"6/4", "1:4/0", "2:6/0", "1:0/5"});
    EXPECT_EQ(blanca.Cuenta(4, {152}).substr(0, 47), "Con una blanca en cada lado de la cadena, David");
    blanca.c.mesa.AzarMano = 0;
    EXPECT_EQ(blanca.Cuenta(4, {154}, 0, 1),
              "Como las fichas que entran por los dos lados de la cadena son las dos últimas blancas y David ha "
              "pensado la jugada, sabemos con seguridad que el 0/1 la tiene este jugador.");
    // Here the ends were 3|0, two different suits, so the tiles that fit are told as the keys of
    // their suits and not as the last two of one.
    EXPECT_EQ(Quinta("1:3/5").Cuenta({154}, 0, 2),
              "Como las fichas que entran por los dos lados de la cadena son las respectivas llaves de esos palos y "
              "Ana ha pensado la jugada, sabemos con seguridad que el 0/2 la tiene este jugador.");
}

TEST(EscribeAntecedentes, NotesOnTheManosSuits) {
    // 156: Ana, the mano, covered her own strong suit (the blank) leaving 3 at the other end.
    Quinta mano("2:0/1");
    // The seat in ManoGeneral picks the wording: 1 is Ana herself, 3 her partner, and 2 an
    // opponent, the case that 158 tells below. The suit she is judged to lack is that of the end
    // she left alone, the 3.
    mano.r->ManoGeneral = 1;
    EXPECT_EQ(mano.Cuenta({156}),
              "Ana ha cortado su propio palo fuerte a pesar de ser el mano actual, rehusando además cortar el palo de "
              "la rama opuesta que podría ser una jugada más beneficiosa para él, y sin que esté justificado por "
              "abrir otro palo fuerte o por haber tapado un palo que pudiera molestar el juego de la pareja. "
              "Deducimos de ello que no tiene treses.");
    mano.r->ManoGeneral = 3;
    EXPECT_EQ(mano.Cuenta({156}),
              "Ana ha cortado el palo fuerte de su compañero, que es el mano actual, rehusando cortar el palo de la "
              "rama opuesta que sería una jugada más beneficiosa para ellos. Además, no está justificado por abrir "
              "otro palo fuerte de su compañero o por haber tapado un palo molesto para el juego de la pareja. "
              "Deducimos de ello que no tiene treses.");
    // Covering her own lead suit (6) while the mano: "palo de salida"; the fourth opening.
    ManoEscrita seis;
    // The ends go 4|6, 2|6, 2|6, 3|6, so 2:6/1 covers the 6 that Ana led.
    seis.Juegan({"6/4", "1:4/2", "2:6/6", "1:2/3"});
    RegJugada& r = seis.Juega("2:6/1");
    r.ManoGeneral = 1;
    // rfind with position 0 matches only at the very start, so a result of 0 means that the text
    // opens with this phrase; the rest is not compared.
    EXPECT_EQ(seis.Cuenta(5, {156}).rfind("Aunque el jugador mano es Ana, se ha tapado a sí mismo su palo de salida, rehusando", 0),
              0u);
    // 158: Bruno is the opposing mano.
    mano.r->ManoGeneral = 2;
    EXPECT_EQ(mano.Cuenta({158}),
              "Ana no ha tapado el palo fuerte del mano de la pareja contraria, Bruno, a pesar de que es también el "
              "mano actual de este juego, tapando, en cambio, uno de los palos abiertos por su propio compañero. "
              "Deducimos por ello que no debe tener treses.");
    Quinta tercera("2:0/5");
    // Only the recorded covered pip is changed, from 0 to 4, to reach another wording; the deduced
    // suit is still the 3 of end 1.
    tercera.c().mesa.Jugadas[5].CaraCubre = 4;  // covered 4, opened 5: the third and the last wordings
    tercera.r->ManoGeneral = 2;
    EXPECT_EQ(tercera.Cuenta({158}),
              "Aunque el mano de la pareja contraria, Bruno, es el mano actual de este juego, Ana no ha cortado su "
              "palo fuerte, acción más injustificada todavía porque además tapa un palo jugado por su propio "
              "compañero. Podemos suponer que no tiene treses.");
}

TEST(EscribeAntecedentes, ThreeNotes160ReadAsOneSentenceAndTwoLoMismo) {
    Quinta q("2:0/1");
    q.r->ManoGeneral = 1;
    // Cuenta passes one pair of data values for all its codes, and here each note has its own, so
    // the writer is called directly and the state of a new play is prepared by hand: no deduction
    // written, text empty, play 5 current.
    q.c().eleccion.DeduccionEscrita = false;
    q.m->c.eleccion.Tex_Ana.clear();
    q.c().conocimiento.JugadaActual = 5;
    std::int16_t a = 0, b = 0;
    // Code 1 writes the heading of the play; then the text and the sentence count are cleared, so
    // the comparison holds just the notes and the first of them says "Ana".
    q.m->analisis.EscribeAntecedentes(q.c(), 1, a, b);
    q.c().eleccion.Tex_Ana.clear();
    q.c().eleccion.NumFrasesJugada = 0;
    // The first note is written whole and the next two are shortened to "Lo mismo pasa con", with
    // only the tile changing. 3/6 and 0/6 would open the 6 and 1/4 the 4, the two suits of her 6/4
    // lead.
    for (auto [x, y] : std::vector<std::pair<std::int16_t, std::int16_t>>{{3, 6}, {0, 6}, {1, 4}}) {
        q.m->analisis.EscribeAntecedentes(q.c(), 160, x, y);
    }
    EXPECT_EQ(q.c().eleccion.Tex_Ana,
              "Ana no ha jugado el 3/6 para abrir de nuevo su palo de salida, por tanto, parece que no dispone de esa "
              "ficha. Lo mismo pasa con el 0/6, por lo cual, también debemos pensar que no la tiene. Lo mismo pasa "
              "con el 1/4, por lo cual, también debemos pensar que no la tiene.");
    // Covered pip 1: the second wording; the partner's strongest suit.
    Quinta p("2:1/5");
    p.r->ManoGeneral = 3;
    // The strongest suit of seat 3, the partner, is set to the 2. Tile 3/2 would have opened it,
    // so the text says "el palo fuerte de su compañero"; 3/4 opens another, told as "uno de los
    // palos fuertes".
    p.c().conocimiento.PalosPorFuerza[3][1] = 2;
    EXPECT_EQ(p.Cuenta({160}, 3, 2),
              "Ana podría haber abierto de nuevo el palo fuerte de su compañero con el 3/2 y no lo hecho, por tanto, "
              "asumimos que no tiene esa ficha.");
    // The 35 counts bytes: "Ana podría haber abierto de nuevo " has 34 characters, and the í takes
    // two bytes in UTF-8.
    EXPECT_EQ(p.Cuenta({160}, 3, 4).find("uno de los palos fuertes de su compañero"), 35u);
}

// The note brings the suit its deduction was made on (here the 3 at the other
// end, or the blank the play covered); a note without a suit says nothing.
TEST(EscribeAntecedentes, ADoubleNotPlayedOnItsSuit162) {
    // The covered pips 0, 1 and 5 of the first three cases give three different wordings, while
    // the suit deduced comes from the first data value, 3.
    EXPECT_EQ(Quinta("2:0/1").Cuenta({162}, 3),
              "Ana no tiene la firme de treses y no se ha doblado a ese palo. Si tuviera la doble correría el peligro "
              "de que se la ahorcasen, por tanto, deducimos que no tiene la 3/3.");
    Quinta uno("2:1/1");
    const std::string dos = uno.Cuenta({152, 162}, 3);
    // 152 goes first so that 162 is the second sentence and begins "Este jugador". The search for
    // ". Este" skips the first sentence, which is not under test here, and the 2 steps over the
    // full stop and the blank.
    EXPECT_EQ(dos.substr(dos.find(". Este") + 2),
              "Este jugador no se ha doblado a treses y sabemos que no tiene la firme de ese palo. Si tuviera la "
              "doble correría grave riesgo de que se la ahorcaran, por lo que podemos concluir que no tiene la 3/3.");
    Quinta cinco("2:5/1");
    EXPECT_EQ(cinco.Cuenta({162}, 3),
              "Parece que Ana no tiene la llave del palo de treses, y en el caso de tener la ficha doble y no "
              "doblarse, tendría muchas probabilidades de que se la ahorcaran. Podemos deducir que la ficha doble del "
              "palo de treses no la tiene él.");
    EXPECT_EQ(Quinta("2:0/1").Cuenta({162}, 0),
              "Ana no tiene la firme de blancas y no se ha doblado a ese palo. Si tuviera la doble correría el peligro "
              "de que se la ahorcasen, por tanto, deducimos que no tiene la 0/0.");
    EXPECT_EQ(Quinta("2:0/1").Cuenta({162}, 9), "");
}

// ---- Every wording is whole ---------------------------------------------------------

void PosiblesDeBruno(Contexto& c) {
    // Tiles are numbered 1 to 28. Making Bruno a possible holder of each one guarantees a name for
    // 210, 280 and 281, whatever pips the loops below put into the play.
    for (int t = 1; t <= 28; ++t) c.conocimiento.AtribucionPorHechos[2][static_cast<std::size_t>(t)] = 2;
}

// Every pip and every band of AzarMano chooses a wording that is written
// whole: a part missing from a wording of the tables would leave it out.
TEST(EscribeAntecedentes, EveryWordingOfPlaysFiveAndLaterIsWritten) {
    struct Caso {
        int codigo;
        void (*pon)(Contexto&, RegJugada&);
    };
    // Each pon sets the few fields that its code needs in order to write, or that lead it to one
    // of its branches; some codes come twice to reach two branches.
    const std::vector<Caso> casos{
        {290, [](Contexto&, RegJugada& r) { r.CierraAmbosPalos = 1; }},
        {290, [](Contexto&, RegJugada&) {}},
        {210, [](Contexto& c, RegJugada&) { PosiblesDeBruno(c); }},
        {260, [](Contexto&, RegJugada&) {}},
        {261, [](Contexto&, RegJugada&) {}},
        {296, [](Contexto&, RegJugada&) {}},
        {297, [](Contexto&, RegJugada& r) { r.JugadorAntesDeMano = 2; }},
        {259, [](Contexto&, RegJugada& r) { r.PaloFuerte1 = r.CaraAbre; }},
        {259, [](Contexto&, RegJugada&) {}},
        {292, [](Contexto&, RegJugada&) {}},
        {280, [](Contexto& c, RegJugada&) { PosiblesDeBruno(c); }},
        {281, [](Contexto& c, RegJugada&) { PosiblesDeBruno(c); }},
        {246, [](Contexto&, RegJugada&) {}},
        {213, [](Contexto& c, RegJugada& r) {
             r.JugadorUltimaFicha = 2;
             r.UltimaFichaJugador = 2;
             r.MotivoUltimaFicha = 1;
             c.conocimiento.AtribucionPorHechos[2][2] = 3;
         }},
        {213, [](Contexto& c, RegJugada& r) {
             r.JugadorUltimaFicha = 3;
             r.UltimaFichaJugador = 1;
             r.MotivoUltimaFicha = 2;
             c.conocimiento.AtribucionPorHechos[3][1] = 3;
         }},
        {218, [](Contexto& c, RegJugada& r) {
             r.JugadorUltimaTapada = 2;
             r.UltimaFichaTapada = 3;
             c.conocimiento.AtribucionPorHechos[2][3] = 3;
         }},
        {223, [](Contexto& c, RegJugada& r) {
             r.FichaFirme = 2;
             c.conocimiento.AtribucionPorHechos[1][2] = 3;
         }},
        {223, [](Contexto& c, RegJugada& r) {
             r.FichaFirme = 2;
             c.conocimiento.AtribucionPorHechos[2][2] = 3;
         }},
        {224, [](Contexto&, RegJugada&) {}},
        {203, [](Contexto&, RegJugada& r) { r.PaloFuerte1 = r.OtroExtremo; }},
        {203, [](Contexto&, RegJugada&) {}},
        {202, [](Contexto&, RegJugada& r) { r.IgualaExtremos = 1; }},
        {202, [](Contexto&, RegJugada&) {}},
        {204, [](Contexto&, RegJugada& r) { r.DuenoOtroExtremo = 2; }},
        {262, [](Contexto&, RegJugada& r) { r.JugadorAbrioPalo = 2; }},
        {152, [](Contexto&, RegJugada&) {}},
        {154, [](Contexto&, RegJugada&) {}},
        {156, [](Contexto&, RegJugada& r) { r.ManoGeneral = 1; }},
        {156, [](Contexto&, RegJugada& r) { r.ManoGeneral = 3; }},
        {158, [](Contexto&, RegJugada& r) { r.ManoGeneral = 2; }},
        {160, [](Contexto&, RegJugada& r) { r.ManoGeneral = 1; }},
        {160, [](Contexto&, RegJugada& r) { r.ManoGeneral = 3; }},
        {162, [](Contexto&, RegJugada&) {}},
        {298, [](Contexto&, RegJugada&) {}},
        {299, [](Contexto&, RegJugada&) {}},
    };
    std::vector<std::int16_t> azares{0, 99};
    // Adding each threshold to 0 and 99 reaches the bands of a list whether a value equal to a
    // threshold belongs to the band below it or to the one above.
    for (const auto& l : ListasAntecedentes)
        for (int u : l.lista.umbrales) azares.push_back(static_cast<std::int16_t>(u));
    for (const Caso& k : casos) {
        // Every covered and open pip, with every pip at the other end; then every band.
        for (int a = 0; a <= 6; ++a) {
            for (int b = 0; b <= 6; ++b) {
                // g has one value for each pair, but for a fixed a it still takes all seven pips
                // as b goes up: with a = 2 it runs 2, 3, 4, 5, 6, 0, 1. That keeps the loop at 49
                // plays for each row instead of 343.
                for (int g : {(a + b) % 7}) {
                    ManoEscrita m;
                    // Spreads AzarMano over 0 to 99: a = 2 and b = 3 give g = 5, and 98 + 21 + 5 =
                    // 124 becomes 24.
                    m.c.mesa.AzarMano = static_cast<std::int16_t>((a * 49 + b * 7 + g) % 100);
                    m.Juegan({"6/4", "1:4/2", "2:6/1", "1:2/3"});
                    RegJugada& r = m.Juega("1:3/5");
                    // The hand is laid as a playable one and then its fifth record is overwritten,
                    // so each combination of pips can be tried without a real hand that leads to
                    // it. The fields must agree with each other: index 1 of ExtremosPrevios is the
                    // covered end and index 2 the other, the same g as OtroExtremo.
                    r.CaraCubre = static_cast<std::int16_t>(a);
                    r.CaraAbre = static_cast<std::int16_t>(b);
                    r.ExtremosPrevios = {0, static_cast<std::int16_t>(a), static_cast<std::int16_t>(g)};
                    r.OtroExtremo = static_cast<std::int16_t>(g);
                    r.Doble = a == b ? -1 : 0;
                    r.Mixta = a == b ? 0 : -1;
                    // 298 tells of a pass or a draw, so the record of a laid tile is turned into a
                    // draw.
                    if (k.codigo == 298) r.Accion = JugadaRobo;
                    // Runs after the pips are overwritten because some setters read them, as one
                    // row of 259 does with CaraAbre and one of 203 with OtroExtremo.
                    k.pon(m.c, r);
                    const std::string t = m.Cuenta(5, {k.codigo}, static_cast<std::int16_t>(b), 6);
                    // 299 says nothing when its one suit is out; here a suit is out only with a == g == b... never.
                    EXPECT_GT(t.size(), 10u) << k.codigo << " " << a << b << g;
                    EXPECT_EQ(t.back(), '.') << k.codigo << " " << t;
                }
            }
        }
        for (std::int16_t azar : azares) {
            ManoEscrita m;
            m.c.mesa.AzarMano = azar;
            m.Juegan({"6/4", "1:4/2", "2:6/1", "1:2/3"});
            RegJugada& r = m.Juega("1:3/5");
            k.pon(m.c, r);
            const std::string t = m.Cuenta(5, {k.codigo}, 5, 2);
            EXPECT_GT(t.size(), 10u) << k.codigo << " azar " << azar;
        }
    }
}

// ---- The tables -------------------------------------------------------------------------

TEST(EscribeAntecedentes, EveryListHasOneWordingMoreThanThresholds) {
    // insert reports false for a pair already present, so a code and variant that appear twice in
    // the table fail here.
    std::set<std::pair<int, int>> claves;
    int dadas = 0;
    for (const ListaAntecedentes& l : ListasAntecedentes) {
        EXPECT_TRUE(claves.insert({l.codigo, l.variante}).second) << l.codigo << "/" << l.variante;
        // Thresholds cut the range into one band more than their number, with one wording for each
        // band: 2, 4 and 6 would go with four texts.
        EXPECT_EQ(l.lista.textos.size(), l.lista.umbrales.size() + 1) << l.codigo << "/" << l.variante;
        // The bands are only well defined if the thresholds go up; out of order, a wording could
        // never be reached. std::is_sorted lets equal neighbours through.
        EXPECT_TRUE(std::is_sorted(l.lista.umbrales.begin(), l.lista.umbrales.end())) << l.codigo;
        for (const Redaccion& r : l.lista.textos) dadas += r.dada ? 1 : 0;
    }
    // Every code of the history has a list (directly or through its group).
    const std::vector<int> codigos{
        11,  12,  13,  21,  25,  26,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  51,
        52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  65,  66,  67,  68,  69,  70,  71,  80,  81,  82,
        83,  84,  85,  86,  87,  88,  89,  90,  92,  93,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105,
        106, 107, 108, 110, 111, 112, 113, 116, 117, 118, 119, 120, 122, 124, 125, 126, 127, 128, 129, 152, 154,
        156, 158, 160, 162, 202, 203, 204, 210, 213, 218, 223, 224, 246, 259, 260, 261, 262, 280, 281, 290, 292,
        296, 297, 298, 299};
    // CodigoDeLista first leads a code to the one whose list it shares, as 36 reads the list of
    // 34; variant 1 has to exist for each of these codes.
    for (int c : codigos) EXPECT_NE(BuscaListaAntecedentes(CodigoDeLista(c), 1), nullptr) << c;
    for (int c : {91, 94, 109, 114, 115, 121, 123, 63, 150, 200})
        EXPECT_EQ(BuscaListaAntecedentes(CodigoDeLista(c), 1), nullptr) << c;
    EXPECT_GT(dadas, 100);
}

// ---- Damaged records ---------------------------------------------------------------------

// A record with a seat or pips out of range writes no half sentence and
// never reads outside a table.
TEST(EscribeAntecedentes, ADamagedRecordLeavesNoTrace) {
    for (int codigo : {298, 299, 290, 210, 260, 261, 296, 297, 259, 292, 280, 281, 246, 213, 218, 223, 224, 203, 202,
                       204, 262, 152, 154, 156, 158, 160, 162, 13, 54}) {
        ManoEscrita m;
        // The first four plays stay sound, so whatever is written or left out comes from the fifth
        // record and the data values alone.
        m.Juegan({"6/4", "1:4/2", "2:6/1", "1:2/3"});
        RegJugada& r = m.Juega("1:3/5");
        // Seats run 1 to 4, pips 0 to 6 and tiles 1 to 28. Besides values far outside, seat 5 and
        // tile 29 are the first past the end, where a bound that is off by one would show.
        r.Jugador = 7;
        r.CaraCubre = 9;
        r.CaraAbre = -2;
        r.ExtremosPrevios = {0, 12, 9};
        r.OtroExtremo = 40;
        r.ManoGeneral = r.JugadorAntesDeMano = r.JugadorAbrioPalo = r.DuenoOtroExtremo = 11;
        r.JugadorUltimaFicha = r.JugadorUltimaTapada = 5;
        r.UltimaFichaJugador = r.UltimaFichaTapada = r.FichaFirme = 29;
        // Each code is told twice, so a blank put between two silent sentences would show too; the
        // data values 8 and 9 are no pips either.
        EXPECT_EQ(m.Cuenta(5, {codigo, codigo}, 8, 9), "") << codigo;
    }
}

}  // namespace
}  // namespace tarvelo
