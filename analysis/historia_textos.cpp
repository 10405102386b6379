// The wordings of the history of the hand, as data: one list per code (codes
// of plays 1 to 4 that tell the same situation share the list of the first
// one) and variant, with what chooses among its wordings. Wordings marked
// Dada are the game's own texts and stand exactly as written, misspellings
// included; the others say the same in other words, in the same register.
//
// Parts in braces (filled by historia.cpp):
//   {nombre}, {alias}/{Alias}           the player; {alias} alternates with "este jugador"
//   {palo abierto|tapado|opuesto}       suit names of the play's pips
//   {pinta abierta|tapada|opuesta}      pip names of the same pips
//   {n abierta|tapada|opuesta}          the same pips as digits
//   {el X}, {los X}, {ningún X}, {un X}, {el único X}, {los dos últimos X}
//                                       the article agreeing with pip X (only the blank is feminine)
//   {salidor}                           the player who led the hand
// and the parts each code lists beside its wordings.
#include "analysis/historia.h"

namespace tarvelo {

namespace {

using S = SelectorRedaccion;

// Thresholds: bands of AzarMano, and a pip 0..6 or ranges of it.
const std::vector<int> Bandas25{25, 50, 75};
// Two cut points make three bands, so each list that uses this constant holds exactly three
// wordings, as 26, 32 and 41 do. A number of 45 lies between 33 and 66 and picks the second. The
// whole rule of the table is one wording more than cut points; adding a fourth wording to such a
// list means giving it other bands, not changing this constant, because about fifteen lists share
// it and their three wordings would no longer match.
const std::vector<int> Bandas33{33, 66};
// Four cut points, five wordings. The number compared with them belongs to the hand and not to the
// play, so within one hand the lists that share these bands land on the same position: with 45,
// between 40 and 60, codes 13, 30 and 38 would each give their third wording. Lists with other
// bands can land elsewhere, since the same 45 is in the second band of Bandas25 and of Bandas33.
const std::vector<int> Bandas20{20, 40, 60, 80};
// Six cut points for the seven pips of a domino, blank included, so a list with these has seven
// wordings and can give each pip its own. For all seven to be reachable, a pip equal to a cut
// point has to take the later wording: pip 0 the first, pip 1 the second, pip 6 the seventh. If
// equality fell on the earlier side, 0 and 1 would share the first and the seventh would never
// appear. The constant does not say which pip is meant; the selector beside it does.
const std::vector<int> Pinta0a6{1, 2, 3, 4, 5, 6};
// For lists with four wordings. Read in the same way as Pinta0a6, the pips group as 0-1, 2-3, 4-5
// and 6 alone, so the last wording turns up for one pip only. It serves whole sentences, as in 292
// and 224, and also opening clauses that stop at a comma, as in 156 variants 1 and 3 and 158
// variant 1, which need a closing clause after them.
const std::vector<int> Pinta246{2, 4, 6};
// For lists with three wordings, grouping the pips as 0-1, 2-3 and 4 to 6. The closing clauses of
// 156 and 158 use it with a different pip from their openings: 156 variant 1 goes by the covered
// pip and variant 2 by the open one. The two choices are therefore independent, and each of the
// four openings can meet each of the three closings, twelve sentences in all. A reworded clause
// has to read well with every one of its partners.
const std::vector<int> Pinta24{2, 4};
// Also three wordings, but cut higher: 0 to 2, 3-4 and 5-6. Code 213 uses it for its clauses 2 and
// 3 with the same selector, the open pip, that picks its main sentence among seven. Main sentence
// and clause are thus tied together: an open pip of 4 gives the fifth sentence and the second
// clause. Code 298 variant 1 uses it with the pip at chain end 1 before the play.
const std::vector<int> Pinta35{3, 5};

}  // namespace

// Each entry reads code, variant, selector, then cut points and wordings. Keep one wording more
// than cut points; S::Unica goes with empty cut points and a single wording. The pair of code and
// variant must be unique, since the search stops at the first match. Order is otherwise free: the
// table starts at 298 and is not sorted. Clauses carry their own leading space or comma, as in 52
// variant 2 and 297 variant 1. The table must stay below the constants it uses, because objects in
// one source file are initialised in order of definition.
const std::vector<ListaAntecedentes> ListasAntecedentes{
    // ---- Any play ----------------------------------------------------------
    // 298, a pass or a draw. {y a}: "x y a y"; {ni}: "x ni y" (one suit when both ends show it).
    // Variant 1: passing again against the same suits; 2: otherwise.
    {298, 1, S::Extremo1Previo, {Pinta35, {
        {Dada, "Este jugador vuelve a pasar a {y a}."},
        {Dada, "{nombre} pasa nuevamente a {y a}."},
        {Dada, "{nombre} ha pasado de nuevo a {y a}."},
    }}},
    {298, 2, S::Extremo1Previo, {Pinta0a6, {
        {Dada, "{nombre} ha pasado, por tanto no puede jugar a {ni}."},
        {Dada, "{nombre} pasa, por tanto no tiene {ni}."},
        {Dada, "{nombre} ha pasado. No tiene {ni}."},
        {Dada, "{nombre} ha pasado a {y a}."},
        {Dada, "{nombre} pasa a {y a}."},
        {Dada, "{nombre} no tiene {ni} porque ha pasado."},
        {Dada, "Como {nombre} pasa, sabemos que no tiene {ni}."},
    }}},
    // 299, a play without a choice. {largo}: "más cincos ni tampoco treses"; {corto}: "cincos ni treses".
    {299, 1, S::PintaAbierta, {Pinta0a6, {
        {Dada, "Como {nombre} no ha pensado esta jugada, suponemos que no tiene {largo}."},
        {Dada, "{nombre} no ha pensado esta jugada, por tanto, podemos suponer que no tiene {corto}."},
        {Dada, "{nombre} ha puesto esta ficha sin pararse a pensar, por tanto, deducimos que no tiene {largo}."},
        {Dada, "{nombre} no puede tener {largo}, ya que no ha pensado la jugada realizada."},
        {Dada, "{nombre} no tiene {largo}, puesto que no ha pensado para elegir la ficha que ha jugado."},
        {Dada, "De esta jugada podemos concluir que {nombre} no tiene {corto}, porque no ha pensado la ficha que ha puesto."},
        {Dada, "Al no pensar en esta jugada, deducimos que {nombre} no puede tener {largo}."},
    }}},

    // ---- Plays 1 to 3 ------------------------------------------------------
    // {palo salida}: the suit of a double lead; {palo salida 1}/{palo salida 2}: the lead's two suits;
    // {dobles salida}: "(a/a) y (b/b)" of the lead's pips.
    {11, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} sale obligado al seis doble por ser la primera mano de esta partida."},
        {Propia, "Al tratarse de la primera mano de la partida, {nombre} está obligado a salir con el seis doble."},
        {Propia, "{nombre} pone el seis doble porque en la primera mano de la partida sale quien tiene esa ficha."},
        {Dada, "Como es la primera mano de la partida, sale {nombre} con el seis doble."},
    }}},
    {12, 1, S::AzarMano, {{10, 20, 40, 60, 80}, {
        {Dada, "{nombre} sale con una ficha doble que podríamos suponer que es la de su mejor palo."},
        {Propia, "{nombre} ha salido con una ficha doble, por lo que podemos pensar que el palo de {palo abierto} es uno de los mejores de su juego."},
        {Dada, "{nombre} ha salido con una doble, por lo que podríamos concluir que no es {el único abierta}{pinta abierta} que tiene en su poder y que, probablemente, tenía menos de cuatro fichas del palo de {palo abierto} acompañando a la doble."},
        {Propia, "{nombre} sale con una doble y debemos suponer que no es {el único abierta}{pinta abierta} que tiene, aunque seguramente no llega a tener cuatro fichas más del palo de {palo abierto}."},
        {Propia, "La salida de {nombre} con una ficha doble nos hace pensar que el palo de {palo abierto} es fuerte en su juego."},
        {Propia, "{nombre} abre la mano con una doble; suponemos que tiene algunas fichas más del palo de {palo abierto} para apoyarla."},
    }}},
    {13, 1, S::AzarMano, {Bandas20, {
        {Dada, "{nombre} salió con una ficha mixta, por lo que es probable que tenga un buen juego que podría ser de dos tipos: No tiene ninguna ficha doble por jugar o que tenga más de cuatro fichas de un palo, incluida la doble, y ha optado por salir con la mixta más acompañada de ese palo largo. También se podría dar el caso de que tuviera alguna ficha doble pero sin acompañar, y prefiera mandar una mixta antes que salir a fallo del palo de la doble."},
        {Propia, "{nombre} ha salido con una ficha mixta, lo que hace pensar que tiene un buen juego: o bien no tiene ninguna ficha doble por jugar, o bien tiene más de cuatro fichas de un palo, incluida la doble, y ha preferido salir con la mixta más acompañada de ese palo."},
        {Propia, "Al salir con una ficha mixta, podemos pensar que {nombre} no tiene ninguna doble por jugar o que tiene un palo largo, con la doble incluida, del que ha puesto la mixta mejor acompañada. También puede tener alguna doble sin acompañar y haber preferido no salir a fallo del palo de esa doble."},
        {Propia, "{nombre} sale con una mixta. Suponemos que su juego es bueno, ya sea porque no tiene fichas dobles por jugar o porque tiene más de cuatro fichas de un palo, incluida la doble, y sale con la mixta más acompañada de ese palo."},
        {Propia, "La salida con una ficha mixta indica que {nombre} probablemente tiene un buen juego: puede que no tenga dobles, que tenga un palo largo con su doble o que tenga alguna doble sin acompañar y no quiera salir a fallo de su palo."},
    }}},
    {21, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} tiene que poner de cara un palo que pueda hacer daño al contrario, por lo que podemos pensar que el palo de {palo abierto} es uno de los mejores de que dispone."},
        {Propia, "Sobre la doble de la salida, {nombre} ha puesto de cara el palo de {palo abierto}, por lo que suponemos que es uno de sus palos más fuertes."},
        {Propia, "{nombre} ha abierto el palo de {palo abierto} para intentar hacer daño a la pareja contraria; podemos pensar que es uno de los mejores palos de su juego."},
        {Propia, "Como debe abrir un palo que moleste al contrario, {nombre} ha elegido el de {palo abierto}, que debemos suponer que es uno de sus mejores palos."},
    }}},
    {25, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} se ha doblado a {palo abierto} y, de esta manera, evita que el compañero del jugador que ha salido pueda igualar a {palo opuesto}, que es el otro palo de salida. Suponemos que no tiene fichas mixtas de {palo salida 1} o de {palo salida 2} para poder tapar alguna de las dos salidas del contrario."},
        {Propia, "Al doblarse a {palo abierto}, {nombre} impide que el compañero del salidor pueda igualar a {palo opuesto}, el otro palo de la salida. Podemos pensar que no tiene ninguna mixta de {palo salida 1} o de {palo salida 2} con la que tapar una de las salidas del contrario."},
        {Propia, "{nombre} ha jugado la doble de {palo abierto}, con lo que el compañero del jugador que ha salido no puede igualar a {palo opuesto}. Debemos suponer que no dispone de fichas mixtas de {palo salida 1} o de {palo salida 2} para cortar la salida."},
        {Propia, "Con esta doble, {nombre} evita que la pareja contraria iguale la cadena a {palo opuesto}, el otro palo de salida. Suponemos que no tiene mixtas de {palo salida 1} o de {palo salida 2} que le permitan tapar la salida del contrario."},
    }}},
    {26, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} ha tapado la salida con una ficha mixta, por lo que es probable que ocurra una de estas situaciones: No tiene ni el doble de {palo salida 1} ni el de {palo salida 2}, fichas con las que evitaría que el compañero del salidor pudiera igualar a alguno de los dos palos de la salida. Otra posibilidad es que haya preferido poner una ficha mixta porque tiene un juego fuerte de {palo abierto} (incluyendo la mixta que impediría a los contrarios igualar a {palo opuesto}), mientras que por el otro lado, o no tenía fichas de ese palo o tenía solo la doble sin acompañar."},
        {Propia, "{nombre} ha tapado la salida con una mixta, por lo que suponemos que no tiene las dobles {dobles salida}, que impedirían al compañero del salidor igualar a uno de los palos de {palo salida 1} o de {palo salida 2}, o bien que tiene un juego fuerte de {palo abierto}, incluida la mixta que evitaría que los contrarios igualaran a {palo opuesto}."},
        {Propia, "Al cubrir la salida con una ficha mixta, podemos pensar que {nombre} no tiene ni el doble de {palo salida 1} ni el de {palo salida 2}, las fichas {dobles salida}, o que prefiere abrir su juego de {palo abierto}, quizá con la mixta que impediría igualar a {palo opuesto}."},
    }}},
    {30, 1, S::AzarMano, {Bandas20, {
        {Dada, "Como el anterior jugador ha pasado a {palo salida}, {nombre} tiene que cortar el palo de la salida de su compañero. Deberíamos pensar que el palo de {palo abierto} no va a poner en aprietos a su compañero en su siguiente jugada."},
        {Propia, "Al pasar el jugador anterior a {palo salida}, {nombre} se ve obligado a tapar la salida de su compañero. Suponemos que el palo de {palo abierto} que ha abierto no pondrá en apuros a su compañero."},
        {Propia, "{nombre} tiene que cortar la salida de su compañero porque el jugador anterior ha pasado a {palo salida}. Podemos pensar que ha abierto el palo de {palo abierto} para que su compañero pueda seguir jugando con comodidad."},
        {Propia, "Como ha pasado el contrario a {palo salida}, {nombre} debe tapar el palo de salida de su compañero, y debemos suponer que el palo de {palo abierto} no le creará problemas a éste en su próxima jugada."},
        {Propia, "El pase del jugador anterior a {palo salida} obliga a {nombre} a cortar la salida de su compañero. Es de esperar que el palo de {palo abierto} no ponga en aprietos a su compañero."},
    }}},
    {31, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} ha cortado el palo de salida ({palo tapado}) de su compañero. Hay que suponer que lo hace obligado porque no tiene {palo opuesto}. En caso contrario sería una jugada extremadamente atrevida por atacar la salida de su compañero."},
        {Propia, "{nombre} ha tapado {el tapada}{pinta tapada} de la salida de su compañero. Debemos suponer que no tiene {ningún opuesta}{pinta opuesta}, porque de otro modo sería una jugada muy atrevida."},
        {Propia, "Con esta ficha, {nombre} corta el palo de {palo tapado} con el que salió su compañero. Suponemos que está obligado a ello por no tener {palo opuesto}, ya que atacar la salida del compañero sería una jugada muy arriesgada."},
        {Propia, "{nombre} ha cubierto la salida de su compañero en lugar de jugar a {palo opuesto}. Podemos pensar que no tiene {ningún opuesta}{pinta opuesta} y que por eso ha tenido que tapar {el tapada}{pinta tapada}."},
    }}},
    {32, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} ha jugado una ficha doble. Hay que pensar que no tiene una ficha mixta que de entrada al compañero para poder repetir el juego de {palo opuesto}, su palo de salida."},
        {Propia, "Al doblarse, {nombre} nos hace suponer que no tiene una mixta que permita a su compañero repetir su salida a {palo opuesto}."},
        {Propia, "{nombre} se ha doblado, por lo que podemos pensar que no tiene ninguna ficha mixta con la que dar entrada a su compañero para que vuelva a jugar a {palo opuesto}, su palo de salida."},
    }}},
    {33, 1, S::AzarMano, {{15, 30, 40, 50, 60, 70, 80}, {
        {Dada, "Al jugar esta ficha mixta, {nombre} puede estar buscando que su compañero juegue la ficha {n abierta}/{n opuesta} que le permitiría repetir su salida a {palo salida} y golpear a la pareja contraria."},
        {Propia, "Con esta mixta, {nombre} da a su compañero la posibilidad de jugar el {n abierta}/{n opuesta} y volver a salir a {palo salida} para hacer daño a los contrarios."},
        {Propia, "{nombre} ha jugado una ficha mixta que deja a su compañero la opción de poner el {n abierta}/{n opuesta} y repetir así su salida a {palo salida}."},
        {Propia, "Podemos pensar que {nombre} busca con esta mixta que su compañero tenga el {n abierta}/{n opuesta}, ficha que le permitiría insistir en su salida a {palo salida}."},
        {Propia, "Esta ficha mixta de {nombre} abre la puerta a que su compañero juegue el {n abierta}/{n opuesta} y repita la salida a {palo salida}, golpeando a la pareja contraria."},
        {Propia, "{nombre} pone una mixta con la que su compañero, si tiene el {n abierta}/{n opuesta}, podrá repetir su salida a {palo salida}."},
        {Propia, "Suponemos que {nombre} ha jugado esta mixta esperando que su compañero coloque la ficha {n abierta}/{n opuesta} y vuelva a jugar a {palo salida}."},
        {Propia, "Con esta jugada, {nombre} facilita que su compañero, con el {n abierta}/{n opuesta}, pueda repetir su salida a {palo salida} y castigar a los contrarios."},
    }}},
    // 34 and 36.
    {34, 1, S::AzarMano, {{15, 30, 45, 65, 85}, {
        {Dada, "{nombre} ha jugado una ficha doble y sigue dejando abiertos los dos palos de la salida de su compañero."},
        {Propia, "Con esta doble, {nombre} mantiene abiertos los dos palos de salida de su compañero."},
        {Propia, "{nombre} se ha doblado, de modo que los dos palos de la salida de su compañero siguen de cara."},
        {Propia, "Al jugar una doble, {nombre} respeta los dos palos de la salida de su compañero, que siguen abiertos."},
        {Propia, "{nombre} ha puesto una ficha doble, con lo que no tapa ninguno de los palos de salida de su compañero."},
        {Propia, "La doble jugada por {nombre} deja abiertos los dos palos con los que salió su compañero."},
    }}},
    // 35 and 37.
    {35, 1, S::AzarMano, {{15, 30, 60, 90}, {
        {Dada, "{nombre} ha jugado una ficha mixta y debemos suponer que es porque no tiene {el opuesta}{pinta opuesta} doble, que dejaría abiertos los dos palos de salida de su compañero y, además, impediría que el siguiente jugador tuviera la opción de igualar a {palo abierto} para intentar hacer pasar al compañero salidor."},
        {Propia, "Al jugar una mixta, {nombre} nos hace pensar que no tiene {el opuesta}{pinta opuesta} doble, con la que mantendría abiertos los dos palos de salida de su compañero y evitaría que el siguiente jugador pudiera igualar a {palo abierto}."},
        {Propia, "{nombre} ha puesto una ficha mixta, por lo que suponemos que no tiene {el opuesta}{pinta opuesta} doble; con ella habría respetado la salida de su compañero y no habría dado al contrario la ocasión de igualar a {palo abierto}."},
        {Propia, "Como {nombre} no se ha doblado a {palo opuesto}, debemos suponer que no tiene {el opuesta}{pinta opuesta} doble, ya que con esa ficha dejaría abiertos los dos palos de salida de su compañero y el siguiente jugador no podría igualar a {palo abierto}."},
        {Propia, "Con esta mixta, {nombre} permite que el siguiente jugador pueda igualar a {palo abierto}. Podemos pensar que no tiene {el opuesta}{pinta opuesta} doble, que habría dejado de cara los dos palos de salida de su compañero."},
    }}},
    {38, 1, S::AzarMano, {Bandas20, {
        {Dada, "{nombre} se ha doblado a uno de los palos de salida de su compañero, dejandolo abierto por si éste pudiera igualar a {palo abierto} en su próxima jugada."},
        {Propia, "Con esta doble, {nombre} deja abierto uno de los palos de salida de su compañero, que podría igualar a {palo abierto} en su próxima jugada."},
        {Propia, "{nombre} juega la doble de {palo abierto}, uno de los palos de salida de su compañero, para que éste tenga la ocasión de igualar a ese palo."},
        {Propia, "Al doblarse a {palo abierto}, {nombre} respeta la salida de su compañero y le da la oportunidad de igualar la cadena a ese palo."},
        {Propia, "{nombre} se dobla a {palo abierto}, palo de salida de su compañero, por si éste puede igualar a {palo abierto} en su siguiente turno."},
    }}},
    // 39 and 42. {mixta o doble}: "mixta" when play 3 is mixed, else "doble".
    {39, 1, S::AzarMano, {Bandas20, {
        {Dada, "Con esta ficha {mixta o doble} colocada por {nombre}, sigue abierto un palo de la salida del compañero, dejándole a este la posibilidad de abrir nuevamente a {palo opuesto} en su próxima jugada. Suponemos que no tiene la ficha {n tapada}/{n opuesta} con la que podría haber cuadrado la cadena a ese palo de salida."},
        {Propia, "{nombre} ha colocado una ficha {mixta o doble} que mantiene abierto un palo de la salida de su compañero, que podrá volver a jugar a {palo opuesto}. Podemos pensar que no tiene el {n tapada}/{n opuesta}, con el que habría igualado la cadena a ese palo."},
        {Propia, "Con esta {mixta o doble}, {nombre} deja a su compañero la posibilidad de abrir de nuevo a {palo opuesto}. Debemos suponer que no tiene la ficha {n tapada}/{n opuesta}, que le habría permitido cuadrar la cadena a ese palo de salida."},
        {Propia, "La ficha {mixta o doble} jugada por {nombre} respeta uno de los palos de salida de su compañero, el de {palo opuesto}. Suponemos que no dispone del {n tapada}/{n opuesta} para cuadrar la cadena a ese palo."},
        {Propia, "{nombre} ha jugado una {mixta o doble} que sigue dejando de cara un palo de salida de su compañero. Si tuviera la ficha {n tapada}/{n opuesta} habría cuadrado la cadena a {palo opuesto}, por lo que suponemos que no la tiene."},
    }}},
    {40, 1, S::AzarMano, {Bandas20, {
        {Dada, "{nombre} ha tapado el palo de {palo tapado}, que era uno de los dos palos de la salida del compañero. Debemos suponer que está obligado a ello porque no tiene {palo opuesto} ni tampoco la doble de {palo tapado}."},
        {Dada, "{nombre} ha cortado {el tapada}{pinta tapada} de la salida del compañero. Hay que pensar que lo hace obligado porque no tiene {ningún opuesta}{pinta opuesta} ni tampoco la ficha doble de {palo tapado}."},
        {Propia, "Con esta ficha, {nombre} corta uno de los palos de salida de su compañero, el de {palo tapado}. Suponemos que no tiene {palo opuesto} ni la doble de {palo tapado}, porque en caso contrario habría respetado esa salida."},
        {Propia, "{nombre} ha cubierto {el tapada}{pinta tapada}, uno de los palos con los que salió su compañero. Podemos pensar que no tiene {ningún opuesta}{pinta opuesta} ni la ficha doble de {palo tapado}."},
        {Propia, "Al tapar el palo de {palo tapado} de la salida de su compañero, {nombre} nos hace suponer que no tiene {palo opuesto} ni tampoco la doble de {palo tapado}, que le habrían permitido respetarla."},
    }}},
    {41, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} ha igualado la mano al palo que abrió el jugador contrario en vez de igualarla al palo de la salida del compañero. Esta jugada es inadmisible porque puede provocar que pierda la mano su compañero en la segunda ronda de jugadas."},
        {Propia, "{nombre} ha tapado {el tapada}{pinta tapada} de la salida de su compañero y ha igualado la cadena al palo del contrario. Es una jugada muy mala, porque su compañero puede perder la mano en la segunda ronda."},
        {Propia, "Con esta ficha, {nombre} corta el palo de {palo tapado} de su compañero e iguala la mano al palo que abrió el contrario, una jugada inadmisible que puede hacer perder la mano a su compañero en la siguiente ronda."},
    }}},
    {43, 1, S::AzarMano, {Bandas25, {
        {Dada, "Con esta ficha, {nombre} ha igualado el juego a uno de los palos de salida de su compañero."},
        {Propia, "{nombre} ha cuadrado la cadena a uno de los palos con los que salió su compañero."},
        {Propia, "Con esta jugada, {nombre} deja los dos extremos de la cadena con uno de los palos de salida de su compañero."},
        {Propia, "{nombre} iguala la mano a uno de los palos de la salida de su compañero."},
    }}},

    // ---- Play 4 ------------------------------------------------------------
    // Variant 1 is the wording; variant 2 the closing sentence when P2 (the
    // partner) passed in play 2, variant 3 when P3 passed in play 3.
    // {jugador 2|3|4}: names of the players of plays 2 to 4; {palo jugador 2|3}: the suit play 2 / 3 left
    // open; {ficha 3-2}: play 3's open pip / play 2's; {ficha jugada 2}: play 2's tile;
    // {ficha de quien}: "del contrario" / "de su compañero"; {palo o palos}: "el palo" / "uno de los palos".
    {51, 1, S::AzarMano, {Bandas25, {
        {Dada, "Como {nombre} ha pensado, suponemos que el palo de {palo abierto} es uno de los mejores de que dispone en su juego. Al haber pasado su compañero asume el control relativo de la pareja."},
        {Propia, "Después de pasar los dos jugadores anteriores, {nombre} ha abierto el palo de {palo abierto}, que debe de ser uno de sus mejores palos. Como ha pasado su compañero, asume la mano relativa de la pareja."},
        {Propia, "{nombre} ha pensado la jugada y ha puesto de cara el palo de {palo abierto}, por lo que podemos pensar que es fuerte en ese palo. Al pasar su compañero, toma el control relativo de la pareja."},
        {Propia, "Tras los dos pases, {nombre} abre el palo de {palo abierto}; suponemos que es uno de los mejores de su juego. Ha pasado su compañero, así que asume el control relativo de la pareja."},
    }}},
    // 52 and 55.
    {52, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} se ha doblado a la ficha del anterior jugador y no ha cortado la salida del contrario. Con esta jugada impide que el jugador que ha salido pueda igualar a su palo de salida. Podemos pensar que no tiene un juego fuerte de {palo abierto}, si bien esta ficha doble debería estar apoyada por alguna otra ficha de ese palo."},
        {Propia, "{nombre} se ha doblado a la ficha del jugador anterior sin cortar la salida del contrario, impidiendo así que {salidor} pueda igualar a su palo de salida. Suponemos que no tiene un juego fuerte de {palo abierto}, aunque la doble debería estar acompañada por alguna otra ficha de ese palo."},
        {Propia, "Con esta doble, {nombre} respeta la salida del contrario pero evita que {salidor} iguale la cadena a su palo de salida. Podemos pensar que su juego de {palo abierto} no es muy fuerte, si bien tendrá alguna otra ficha de ese palo para apoyar la doble."},
    }}},
    {52, 2, S::Unica, {{}, {{Dada, " Al pasar su compañero, asume el control relativo de la pareja."}}}},
    // 53, 84 and 88.
    {53, 1, S::AzarMano, {{18, 36, 54, 70, 85}, {
        {Dada, "Esta es una jugada razonable, puesto que {nombre} ha cortado la salida del jugador contrario, evitando que puedan volver a golpear al compañero que ha pasado. Lo lógico sería pensar que el palo que ha abierto (el de {palo abierto}) es el más fuerte de los que podía elegir entre las fichas que cortaban la salida. Como su compañero ha pasado, asume el control relativo de la pareja."},
        {Propia, "{nombre} ha cortado la salida de {salidor} para evitar que vuelvan a golpear a su compañero, que ha pasado. El palo que ha abierto, el de {palo abierto}, debería ser el más fuerte de los que podía abrir con sus fichas de {palo tapado}. Como su compañero ha pasado, asume el control relativo de la pareja."},
        {Propia, "Jugada razonable de {nombre}, que tapa el palo de {palo tapado} de la salida contraria para proteger a su compañero, que ha pasado. Suponemos que el palo de {palo abierto} es el mejor de los que podía elegir. Al haber pasado su compañero, asume la mano relativa de la pareja."},
        {Propia, "Con esta ficha, {nombre} corta la salida de {salidor} y evita que su compañero, que ya ha pasado, vuelva a pasar. Podemos pensar que el palo de {palo abierto} es el más fuerte de los que tenía para cortar. Como ha pasado su compañero, asume el control relativo de la pareja."},
        {Propia, "{nombre} ha tapado la salida del contrario, algo lógico porque su compañero ha pasado. Lo normal es que el palo de {palo abierto} sea el más fuerte entre las fichas de {palo tapado} que tenía. Al pasar su compañero, toma el control relativo de la pareja."},
        {Propia, "Es una jugada sensata: {nombre} corta el palo de {palo tapado} para que no vuelvan a golpear a su compañero, que ha pasado, y abre el de {palo abierto}, que suponemos el más fuerte de los que podía elegir. Asume el control relativo de la pareja porque ha pasado su compañero."},
    }}},
    // 54, 57, 66, 71, 90, 101, 107, 113 and 129.
    {54, 1, S::AzarMano, {Bandas25, {
        {Dada, "Si {nombre} no corta la salida del contrario hay que pensar que es porque no tiene {palo opuesto}. En caso contrario, se considera una jugada muy arriesgada, ya que el jugador que ha salido tiene ahora la oportunidad de igualar a su palo fuerte, a menos que {nombre} tenga en su poder la ficha que permitiría a {salidor} igualar el juego a {palo opuesto} (la {n abierta}/{n opuesta}) y dispusiera de un excelente juego de {palo abierto}."},
        {Propia, "{nombre} no ha cortado la salida del contrario, por lo que suponemos que no tiene {ningún opuesta}{pinta opuesta}. En caso contrario sería una jugada muy arriesgada, porque {salidor} puede ahora igualar a su palo fuerte, salvo que {nombre} tenga la ficha {n abierta}/{n opuesta} y un excelente juego de {palo abierto}."},
        {Propia, "Al no tapar la salida del contrario, {nombre} nos hace pensar que no tiene {palo opuesto}. De no ser así, daría a {salidor} la ocasión de igualar a {palo opuesto}, a menos que tuviera en su poder el {n abierta}/{n opuesta} y un juego muy fuerte de {palo abierto}."},
        {Propia, "Debemos suponer que {nombre} no tiene {ningún opuesta}{pinta opuesta}, ya que no ha cortado la salida del contrario. Sería una jugada muy arriesgada que permitiría a {salidor} igualar a {palo opuesto}, salvo que tenga la ficha {n abierta}/{n opuesta} y un gran juego de {palo abierto}."},
    }}},
    {54, 2, S::Unica, {{}, {{Dada, " Como ha pasado su compañero, ha asumido la mano relativa de la pareja."}}}},
    {54, 3, S::Unica, {{}, {{Dada, " Como ha pasado su compañero, {salidor} ve reforzado el control relativo de su pareja."}}}},
    // 56, 65, 105 and 111.
    {56, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} ha cortado la salida del jugador contrario en una jugada que además respeta el palo puesto de cara por su compañero. El palo que ha abierto (el de {palo abierto}) debería ser el mejor de los que tenía entre las fichas que tapaban la salida del contrario."},
        {Propia, "{nombre} tapa la salida del contrario con una jugada que, además, respeta el palo abierto por su compañero. Suponemos que el palo de {palo abierto} es el mejor de los que tenía entre las fichas que cortaban la salida."},
        {Propia, "Con esta ficha, {nombre} corta la salida del jugador contrario sin tapar el palo de su compañero. El palo que pone de cara, el de {palo abierto}, debería ser el más fuerte de los que podía abrir."},
        {Propia, "Jugada lógica de {nombre}, que corta la salida contraria y respeta el juego de su compañero. Podemos pensar que el palo de {palo abierto} es el mejor de los que tenía para tapar esa salida."},
    }}},
    // 58 and 116.
    {58, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} se ha doblado a la ficha {ficha de quien}. Se supone que no ha podido igualar a {palo jugador 2}, palo que puso de cara {jugador 2} y que obligó a {jugador 3} ha cortar el palo de la salida de su pareja. También puede tener un juego alto de {palo jugador 3} y está esperando a ver como se desarrolla la mano para atacar con ese palo."},
        {Propia, "{nombre} se dobla a la ficha {ficha de quien}. Suponemos que no tiene el {ficha 3-2} para igualar a {palo jugador 2}, el palo que abrió {jugador 2} y que obligó a {jugador 3} a cortar la salida de su pareja. Puede que también tenga un buen juego de {palo jugador 3} y espere el momento de atacar con él."},
        {Propia, "Con esta doble a la ficha {ficha de quien}, {nombre} nos hace pensar que no tiene el {ficha 3-2} para igualar a {palo jugador 2}, palo que puso de cara {jugador 2} y que hizo cortar a {jugador 3} la salida de su compañero. Quizá guarde un juego fuerte de {palo jugador 3} para más adelante."},
    }}},
    // 59 and 117.
    {59, 1, S::AzarMano, {Bandas20, {
        {Dada, "Esta es una jugada lógica en cuanto que {jugador 3} rehusó jugar a {palo opuesto}, palo que puso de cara {jugador 2}, tapando el palo de salida de su compañero. Por tanto, {jugador 4} insiste en ese palo igualando la mano para intentar hacer daño a los dos jugadores de la pareja contraria."},
        {Propia, "{jugador 3} no quiso jugar sobre el palo de {palo opuesto} que abrió {jugador 2} y prefirió tapar la salida de su compañero, así que {jugador 4} insiste en ese palo igualando la cadena a {palo abierto} para hacer daño a la pareja contraria."},
        {Propia, "Jugada lógica: como {jugador 3} rehusó jugar a {palo opuesto}, el palo que puso de cara {jugador 2}, {jugador 4} iguala la mano a ese palo para castigar a los dos jugadores contrarios."},
        {Propia, "{jugador 4} cuadra la cadena a {palo abierto}, el palo que abrió su compañero {jugador 2} y sobre el que {jugador 3} no quiso jugar. Con ello intenta hacer daño a los dos jugadores de la pareja contraria."},
        {Propia, "Como {jugador 3} cortó la salida de su compañero antes que jugar a {palo opuesto}, es lógico que {jugador 4} insista en el palo que abrió {jugador 2}, igualando la mano a {palo abierto} para hacer pasar a los contrarios."},
    }}},
    // 60 and 118.
    {60, 1, S::AzarMano, {Bandas20, {
        {Dada, "Jugada razonable en cuanto que {jugador 3} rehusó jugar sobre {el opuesta}{pinta opuesta} que puso de cara {jugador 2} y tuvo que cortar la salida de su compañero. Por tanto, {jugador 4} respeta ese palo aunque nos hace suponer que no tiene la ficha {n tapada}/{n opuesta} que le hubiera permitido igualar la mano a {palo opuesto}. Puede que su objetivo sea buscar la entrada del {n abierta}/{n opuesta} que abriría el juego a ese palo."},
        {Propia, "{jugador 3} no quiso jugar sobre {el opuesta}{pinta opuesta} de {jugador 2} y cortó la salida de su compañero, así que {jugador 4} hace bien en respetar ese palo. Suponemos que no tiene el {n tapada}/{n opuesta}, con el que habría igualado la mano a {palo opuesto}, y que busca la entrada del {n abierta}/{n opuesta}."},
        {Propia, "{jugador 4} respeta el palo de {palo opuesto} que abrió {jugador 2} y que {jugador 3} no quiso jugar. Podemos pensar que no tiene la ficha {n tapada}/{n opuesta} para igualar a ese palo y que espera la entrada del {n abierta}/{n opuesta}."},
        {Propia, "Como {jugador 3} tuvo que cortar la salida de su compañero para no jugar sobre {el opuesta}{pinta opuesta} que puso {jugador 2}, {jugador 4} deja ese palo abierto. Debemos suponer que no tiene el {n tapada}/{n opuesta}, que le habría permitido cuadrar la cadena a {palo opuesto}."},
        {Propia, "Jugada razonable de {jugador 4}, que corta el palo del contrario y mantiene de cara {el opuesta}{pinta opuesta} que puso {jugador 2}, palo que rehusó {jugador 3}. Suponemos que no dispone del {n tapada}/{n opuesta} y que busca la entrada del {n abierta}/{n opuesta} para abrir el juego a {palo opuesto}."},
    }}},
    // 61 and 119.
    {61, 1, S::AzarMano, {Bandas25, {
        {Dada, "Esta es una jugada extremadamente arriesgada y temeraria en cuanto que {jugador 3} rehusó jugar sobre el palo de {palo tapado} que abrió {jugador 2}, tapando el palo de salida de su compañero. Por tanto, {nombre} debería haber insistido en jugar ese palo para intentar hacer daño a la pareja contraria. Sólo sería comprensible si no tuviera más {palo tapado} y dispusiera de un juego fortísimo de {palo abierto}."},
        {Propia, "{nombre} ha tapado {el tapada}{pinta tapada} que abrió {jugador 2}, a pesar de que {jugador 3} rehusó jugar sobre ese palo. Es una jugada muy arriesgada, que sólo se entendería si no tuviera más {palo tapado} y dispusiera de un juego fortísimo de {palo abierto}."},
        {Propia, "Jugada temeraria de {nombre}: {jugador 3} no quiso jugar sobre el palo de {palo tapado} que puso de cara {jugador 2} y, aun así, {nombre} lo ha tapado en lugar de insistir en él. Sólo estaría justificada si no le quedaran más {palo tapado} y tuviera un gran juego de {palo abierto}."},
        {Propia, "{nombre} ha cortado {el tapada}{pinta tapada} de su compañero {jugador 2}, el palo que {jugador 3} no quiso jugar. Lo lógico habría sido insistir en ese palo, así que sólo se explica si no tiene más {palo tapado} y su juego de {palo abierto} es fortísimo."},
    }}},
    // 62 and 120.
    {62, 1, S::AzarMano, {Bandas25, {
        {Dada, "Puesto que {jugador 3} cortó la salida de su compañero por rehusar jugar sobre el palo de {palo jugador 2} que puso de cara {jugador 2}, {nombre} debería haber cortado el palo de {palo jugador 3} y no el de su compañero. Sólo se explicaría esta jugada si no tuviera {ningún opuesta}{pinta opuesta}."},
        {Propia, "{jugador 3} rehusó jugar sobre el palo de {palo jugador 2} de {jugador 2} y cortó la salida de su compañero, por lo que {jugador 4} debería haber tapado el palo de {palo jugador 3} en lugar del de su compañero. Suponemos que no tiene {ningún opuesta}{pinta opuesta}."},
        {Propia, "{nombre} ha tapado el palo de {palo jugador 2} que abrió su compañero {jugador 2}, cuando lo lógico era cortar el de {palo jugador 3} que puso {jugador 3}. Sólo tiene sentido si no tiene {ningún opuesta}{pinta opuesta}."},
        {Propia, "Como {jugador 3} prefirió cortar la salida de su compañero antes que jugar a {palo jugador 2}, {jugador 4} tendría que haber cortado el palo de {palo jugador 3}. Podemos pensar que no lo ha hecho porque no tiene {ningún opuesta}{pinta opuesta}."},
    }}},
    // 67, 85, 97, 103 and 125.
    {67, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} se ha doblado y no ha cortado la salida del contrario, por lo que suponemos que no tiene {palo opuesto}. Si no dispone de la ficha que permitiría a {salidor} igualar el juego a {palo opuesto} ({n abierta}/{n opuesta}) sería una jugada arriesgada, aunque tuviera un buen juego de {palo abierto}."},
        {Propia, "Al doblarse sin cortar la salida del contrario, {nombre} nos hace pensar que no tiene {palo opuesto}. Si no tiene el {n abierta}/{n opuesta}, ficha con la que {salidor} podría igualar a {palo opuesto}, la jugada es arriesgada, por bueno que sea su juego de {palo abierto}."},
        {Propia, "{nombre} se dobla a {palo abierto} y respeta la salida del contrario, por lo que debemos suponer que no tiene {palo opuesto}. Es una jugada arriesgada, salvo que tenga la ficha {n abierta}/{n opuesta} que permitiría a {salidor} igualar el juego a ese palo."},
        {Propia, "Con esta doble, {nombre} deja abierta la salida del contrario; suponemos que es porque no tiene {palo opuesto}. A menos que tenga el {n abierta}/{n opuesta}, {salidor} podría igualar a {palo opuesto}, aunque {nombre} tenga un buen juego de {palo abierto}."},
    }}},
    {67, 2, S::Unica, {{}, {{Dada, " Como ha pasado su compañero asume la mano relativa de la pareja."}}}},
    // 68, 87, 98 and 126.
    {68, 1, S::AzarMano, {Bandas20, {
        {Dada, "Esta es una jugada agresiva en la que {nombre} ha igualado la mano a {palo abierto}, palo que puso de cara anteriormente un jugador contrario (aunque no el mano actual). Debemos suponer que tiene un juego fuerte de ese palo y su objetivo es hacer pasar al jugador contrario que ha salido."},
        {Propia, "{nombre} ha igualado la cadena a {palo abierto}, palo que abrió antes un jugador contrario que no es el mano actual. Es una jugada agresiva: suponemos que tiene un juego fuerte de ese palo y quiere hacer pasar al jugador contrario que ha salido."},
        {Propia, "Con esta ficha, {nombre} cuadra la mano a {palo abierto}, el palo que puso de cara un contrario. Debemos pensar que es fuerte en ese palo y que busca hacer pasar al salidor de la pareja contraria."},
        {Propia, "Jugada agresiva de {nombre}, que iguala la mano a {palo abierto} aprovechando el palo que abrió un jugador contrario. Suponemos que tiene un buen juego de {palo abierto} y que intenta que pase el jugador que salió."},
        {Propia, "{nombre} deja los dos extremos de la cadena con {palo abierto}, palo que abrió un contrario (aunque no el mano actual). Debe de tener un juego fuerte de ese palo con el que intenta hacer pasar al salidor contrario."},
    }}},
    {68, 2, S::Unica, {{}, {{Dada, " Debe asumir la mano relativa de la pareja porque ha pasado su compañero."}}}},
    // 69, 99 and 127.
    {69, 1, S::AzarMano, {{16, 32, 50, 66, 83}, {
        {Dada, "{nombre} ha tapado la salida del jugador contrario en una jugada que podemos calificar de lógica. El palo que ha puesto de cara (el de {palo abierto}) debería ser el mejor de los que tenía entre las fichas que cortaban esa salida."},
        {Propia, "Jugada lógica de {nombre}, que corta la salida del jugador contrario. Suponemos que el palo de {palo abierto} es el mejor de los que tenía entre las fichas que tapaban esa salida."},
        {Propia, "{nombre} ha cortado la salida del contrario, como era de esperar. El palo que ha abierto, el de {palo abierto}, debería ser el más fuerte de los que podía elegir para tapar la salida."},
        {Propia, "Con esta ficha, {nombre} tapa la salida del jugador contrario. Podemos pensar que el palo de {palo abierto} es el mejor de los que tenía para cortarla."},
        {Propia, "{nombre} corta la salida de la pareja contraria en una jugada razonable; el palo que pone de cara, el de {palo abierto}, será probablemente el mejor entre las fichas que cortaban esa salida."},
        {Propia, "Al tapar la salida del contrario, {nombre} hace una jugada lógica. Debemos suponer que ha abierto el palo de {palo abierto} porque es el más fuerte de los que tenía para cortar."},
    }}},
    // 70, 89, 100 and 128.
    {70, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} ha cuadrado la mano a {palo abierto} que es {palo o palos} de salida de la pareja contraria. Esta jugada agresiva y arriesgada sólo estaría justificada por un juego de {palo abierto} muy fuerte que le dé seguridad casi absoluta de ganar esta mano."},
        {Propia, "{nombre} ha igualado la cadena a {palo abierto}, {palo o palos} de salida de la pareja contraria. Es una jugada agresiva y arriesgada que sólo se justifica con un juego muy fuerte de {palo abierto}."},
        {Propia, "Con esta ficha, {nombre} deja los dos extremos con {palo abierto}, que es {palo o palos} de salida de la pareja contraria. Sólo estaría justificado con un juego de {palo abierto} tan fuerte que le asegure ganar la mano."},
    }}},
    {70, 2, S::Unica, {{}, {{Dada, " Asume el control relativo de la pareja porque ha pasado su compañero."}}}},
    {80, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} se ha doblado a {palo abierto} y, de esta manera, evita que el jugador que ha salido pueda igualar a {palo opuesto}, el otro palo de su salida mixta. Como su compañero ha pasado, asume la mano relativa de la pareja. Al pasar los dos anteriores jugadores, tanto {nombre} como {salidor} conocen la mayoría de sus respectivas fichas, ya que entre los dos tienen todas las de los palos de {palo salida 1} y {palo salida 2}."},
        {Propia, "Al doblarse a {palo abierto}, {nombre} impide que {salidor} pueda igualar a {palo opuesto}, el otro palo de su salida mixta. Ha pasado su compañero y asume la mano relativa de la pareja. Como los dos jugadores anteriores han pasado, {nombre} y {salidor} tienen entre los dos todas las fichas de {palo salida 1} y de {palo salida 2}, por lo que cada uno conoce buena parte del juego del otro."},
        {Propia, "{nombre} juega la doble de {palo abierto} para que {salidor} no pueda igualar a {palo opuesto}. Al haber pasado su compañero, toma el control relativo de la pareja. Tras los dos pases, {nombre} y {salidor} saben que entre ambos tienen todas las fichas de {palo salida 1} y {palo salida 2}."},
    }}},
    {81, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} corta uno de los palos de salida con una ficha mixta, dejando abierto sólo el de {palo opuesto}. Como su compañero ha pasado, asume el control relativo de la pareja. Al pasar los dos anteriores jugadores, tanto {nombre} como {salidor} conocen la mayoría de sus respectivas fichas, ya que entre los dos tienen todas las de los palos de {palo salida 1} y {palo salida 2}."},
        {Propia, "{nombre} tapa {el tapada}{pinta tapada} de la salida con una mixta y deja abierto sólo el palo de {palo opuesto}. Al pasar su compañero, asume la mano relativa de la pareja. Como han pasado los dos jugadores anteriores, {nombre} y {salidor} tienen entre los dos todas las fichas de {palo salida 1} y {palo salida 2}."},
        {Propia, "Con esta mixta, {nombre} corta {el tapada}{pinta tapada} de la salida y sólo queda de cara el palo de {palo opuesto}. Ha pasado su compañero, así que toma el control relativo de la pareja. Tras los dos pases, {nombre} y {salidor} conocen gran parte de sus fichas, ya que entre ambos reúnen todas las de {palo salida 1} y {palo salida 2}."},
    }}},
    // 82 and 92.
    {82, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} se dobla a {palo abierto} y, al no jugar una ficha mixta, impide que el jugador que salió pueda igualar a {palo opuesto}, el otro palo de salida de la pareja contraria."},
        {Propia, "Al doblarse a {palo abierto}, {nombre} impide que el jugador que salió iguale la cadena a {palo opuesto}, el otro palo de salida de los contrarios."},
        {Propia, "{nombre} juega la doble de {palo abierto} en lugar de una mixta, con lo que el salidor no puede igualar a {palo opuesto}, el otro palo de su salida."},
        {Propia, "Con esta doble, {nombre} evita que la pareja contraria pueda igualar a {palo opuesto}, el otro palo de su salida."},
    }}},
    {82, 2, S::Unica, {{}, {{Dada, " Al pasar su compañero ha asumido el control relativo de la pareja."}}}},
    // 83, 93 and 95.
    {83, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} corta uno de los dos palos de salida con una ficha mixta, dejando abierto el palo de {palo opuesto}. Es posible que tenga un juego fuerte de {palo abierto}."},
        {Propia, "{nombre} ha tapado {el tapada}{pinta tapada} de la salida con una ficha mixta y deja abierto el palo de {palo opuesto}. Podemos pensar que tiene un buen juego de {palo abierto}."},
        {Propia, "Con esta mixta, {nombre} corta uno de los palos de salida, {el tapada}{pinta tapada}, y mantiene de cara el de {palo opuesto}. Suponemos que es fuerte en {palo abierto}."},
    }}},
    {83, 2, S::Unica, {{}, {{Dada, " Como ha pasado el compañero, {nombre} asume la mano relativa de la pareja."}}}},
    // 86, 96, 102, 108 and 124.
    {86, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} se ha doblado a uno de los palos de la salida del contrario en una jugada que podemos calificar de arriesgada, ya que {salidor} tiene ahora la oportunidad de igualar a {palo abierto}. Sólo estaría justificada esta doble si {nombre} tiene en su poder el {n opuesta}/{n tapada}, que es la ficha que permitiría a los contrarios igualar el juego."},
        {Propia, "{nombre} se dobla a {palo abierto}, uno de los palos de la salida contraria, lo que es arriesgado porque {salidor} puede ahora igualar a ese palo. Sólo se justifica si {nombre} tiene el {n opuesta}/{n tapada}, la ficha que permitiría a los contrarios igualar el juego."},
        {Propia, "Doblarse a un palo de la salida del contrario, como ha hecho {nombre}, da a {salidor} la ocasión de igualar a {palo abierto}. Suponemos que tiene en su poder la ficha {n opuesta}/{n tapada}, porque de otro modo la jugada sería muy arriesgada."},
    }}},
    {86, 2, S::Unica, {{}, {{Dada, " Como su compañero ha pasado, este jugador asume el control relativo de la pareja."}}}},
    // 104 and 110.
    {104, 1, S::AzarMano, {Bandas20, {
        {Dada, "{nombre} ha cortado la salida y, además, ha igualado la cadena al palo que puso de cara su compañero (a {palo abierto}). Con esta jugada da a entender que tiene un juego bueno de ese palo y está intentando, acompañado por el juego de su compañero, hacer pasar al jugador mano de la pareja contraria."},
        {Propia, "{nombre} corta la salida y, al mismo tiempo, iguala la cadena a {palo abierto}, el palo que puso de cara su compañero. Da a entender que tiene un buen juego de ese palo y que, junto a su compañero, intenta hacer pasar al mano contrario."},
        {Propia, "Con esta ficha, {nombre} tapa la salida de los contrarios y cuadra la mano a {palo abierto}, palo de su compañero. Suponemos que es fuerte en {palo abierto} y quiere hacer pasar al jugador mano de la otra pareja."},
        {Propia, "Jugada agresiva de {nombre}: ha cortado la salida e igualado la cadena al palo de su compañero, {palo abierto}. Podemos pensar que tiene un buen juego de ese palo y que busca, con su compañero, hacer pasar al mano contrario."},
        {Propia, "{nombre} ha cortado la salida y deja los dos extremos con {palo abierto}, el palo que abrió su compañero. Con ello muestra un buen juego de {palo abierto} e intenta hacer pasar al jugador mano de la pareja contraria."},
    }}},
    // 106 and 112.
    {106, 1, S::AzarMano, {Bandas33, {
        {Dada, "{nombre} ha cuadrado la mano a {palo abierto}, que es {palo o palos} de salida de la pareja contraria. Además ha tapado el juego abierto por su compañero. Esta jugada agresiva y arriesgada sólo estaría justificada por un juego de {palo abierto} muy fuerte que le dé casi seguridad de ganar esta mano."},
        {Propia, "{nombre} ha igualado la cadena a {palo abierto}, {palo o palos} de salida de los contrarios, y además ha tapado el palo de {palo tapado} que su compañero abrió con el {ficha jugada 2}. Sólo un juego de {palo abierto} muy fuerte justificaría esta jugada tan arriesgada."},
        {Propia, "Con esta ficha, {nombre} cuadra la mano a {palo abierto}, que es {palo o palos} de salida de la pareja contraria, y corta el juego que abrió su compañero con el {ficha jugada 2}. Es una jugada agresiva que sólo se entiende con un juego de {palo abierto} muy fuerte."},
    }}},
    {122, 1, S::AzarMano, {Bandas25, {
        {Dada, "{nombre} se ha doblado y no ha utilizado una ficha mixta para cortar el palo de la salida del contrario, por lo que suponemos que no la tiene."},
        {Propia, "{nombre} se dobla a {palo tapado} y no corta con una ficha mixta el palo de la salida contraria; debemos suponer que no tiene esa mixta."},
        {Propia, "En lugar de cortar la salida del contrario con una mixta, {nombre} ha jugado la doble de {palo tapado}, lo que nos hace pensar que no tiene ninguna ficha mixta para tapar ese palo."},
        {Propia, "Con esta doble de {palo tapado}, {nombre} deja sin cortar el palo de salida del contrario. Suponemos que no dispone de una mixta con la que taparlo."},
    }}},

    // ---- Plays 5 and later -------------------------------------------------
    // 290, the closing play: 1 a double key, 2 the closing tile; then the clauses
    // 3 (who holds the double still to come) and 4 (it is his last tile).
    {290, 1, S::PintaTapada, {Pinta24, {
        {Dada, "{Alias} ha jugado una llave doble que cierra esta mano por cualquiera de los dos lados por donde la coloque, si bien está pendiente de poner {el abierta}{pinta abierta} doble."},
        {Propia, "Con esta llave doble, {alias} puede cerrar la mano por cualquiera de los dos extremos, aunque aún falta por jugar {el abierta}{pinta abierta} doble."},
        {Propia, "{Alias} ha colocado una llave doble: la mano se cerrará por el lado por donde se juegue, pero todavía queda por poner {el abierta}{pinta abierta} doble."},
    }}},
    {290, 2, S::PintaTapada, {Pinta24, {
        {Dada, "{Alias} ha jugado la ficha que cierra esta mano a {palo abierto}, aunque aún está pendiente de colocar {el abierta}{pinta abierta} doble."},
        {Propia, "Con esta ficha, {alias} deja la mano cerrada a {palo abierto}, aunque todavía falta por jugar {el abierta}{pinta abierta} doble."},
        {Propia, "{Alias} ha puesto la ficha que cierra la mano a {palo abierto}, pendiente sólo de que se coloque {el abierta}{pinta abierta} doble."},
    }}},
    {290, 3, S::Unica, {{}, {{Dada, " que tiene {dueño doble}."}}}},
    {290, 4, S::Unica, {{}, {{Dada, " y, además, va a ganar la mano porque es su última ficha."}}}},
    // 210, entry to a double key; {texto poseedor} names who may hold the key.
    {210, 1, S::AzarMano, {Bandas33, {
        {Dada, "Con esta ficha da entrada a una llave doble, que va a obligar a {texto poseedor} a cerrar el juego por los dos lados de la cadena."},
        {Propia, "Esta ficha deja paso a una llave doble, y {texto poseedor} tendrá que cerrar el juego por los dos lados de la cadena."},
        {Propia, "Con esta jugada abre la entrada a una llave doble que obligará a {texto poseedor} a cerrar la mano por cualquiera de los dos lados."},
    }}},
    {210, 2, S::Unica, {{}, {{Dada, " con la {ficha llave}."}}}},
    {210, 3, S::Unica, {{}, {{Dada, ", ganando además esta mano porque esa es su última ficha."}}}},
    {260, 1, S::PintaOpuesta, {Pinta0a6, {
        {Dada, "Con esta ficha, manda por primera vez el palo de {palo abierto}."},
        {Propia, "{Alias} abre por primera vez en esta mano el palo de {palo abierto}."},
        {Propia, "Con esta jugada pone de cara el palo de {palo abierto}, del que aún no se había jugado ninguna ficha."},
        {Propia, "{Alias} estrena el palo de {palo abierto}, que nadie había jugado hasta ahora."},
        {Propia, "Es la primera vez que se abre el palo de {palo abierto} en esta mano."},
        {Propia, "Con esta ficha, {alias} saca por primera vez el palo de {palo abierto}."},
        {Propia, "{Alias} pone en juego el palo de {palo abierto}, del que todavía no había salido ninguna ficha."},
    }}},
    // 261; {final} is "." or ", su palo de salida." / ", uno de sus palos de salida.".
    {261, 1, S::PintaOpuesta, {Pinta0a6, {
        {Dada, "Con esta ficha juega por segunda vez a {palo abierto}{final}"},
        {Dada, "{Alias} abre el palo de {palo abierto} por segunda vez en esta mano{final}"},
        {Propia, "Es la segunda vez que {alias} pone de cara el palo de {palo abierto}{final}"},
        {Propia, "Con esta jugada repite la apertura del palo de {palo abierto}{final}"},
        {Propia, "{Alias} vuelve a abrir el palo de {palo abierto}{final}"},
        {Propia, "Con esta ficha, {alias} insiste por segunda vez en el palo de {palo abierto}{final}"},
        {Propia, "De nuevo abre {alias} el palo de {palo abierto}{final}"},
    }}},
    {296, 1, S::Extremo1Previo, {Pinta0a6, {
        {Dada, "Al haber pasado su compañero, va a tomar el control relativo de la pareja."},
        {Dada, "Toma el control relativo de la pareja porque ha pasado su compañero."},
        {Dada, "Ha pasado su compañero y, por tanto, va a asumir la mano relativa de la pareja."},
        {Dada, "Como ha pasado su compañero, este jugador asume la mano relativa de la pareja."},
        {Dada, "{nombre} va a tomar el control relativo de la pareja, ya que su compañero ha pasado."},
        {Dada, "El compañero de {nombre} ha pasado, lo que le convierte en el mano de la pareja."},
        {Dada, "Este jugador toma el control relativo de la pareja, puesto que ha pasado su compañero."},
    }}},
    // 297: 1 continues the sentence of 296; 2 a sentence of its own. {anterior}: the previous mano.
    {297, 1, S::Extremo1Previo, {Pinta24, {
        {Dada, ", y como era también el mano absoluto, {nombre} asume igualmente la mano de este juego."},
        {Dada, ", además el compañero era el mano de este juego, lo que convierte a {nombre} en el mano absoluto actual."},
        {Dada, ", así mismo va a asumir el control total del juego, ya que su compañero era el mano absoluto."},
    }}},
    {297, 2, S::Extremo1Previo, {Pinta0a6, {
        {Dada, "Como ha pasado {anterior}, que era el mano anterior, {nombre} asume la mano de este juego."},
        {Propia, "{nombre} pasa a ser el mano de este juego, ya que ha pasado {anterior}, que lo era hasta ahora."},
        {Propia, "Al pasar {anterior}, que era el mano, {nombre} se convierte en el mano absoluto."},
        {Propia, "El pase de {anterior}, mano hasta ahora, convierte a {nombre} en el mano de este juego."},
        {Propia, "{nombre} toma la mano del juego porque ha pasado {anterior}, que era el mano anterior."},
        {Propia, "Ha pasado {anterior}, el mano hasta este momento, por lo que {nombre} asume la mano del juego."},
        {Propia, "Como {anterior} ha pasado siendo el mano, {nombre} se queda con la mano de este juego."},
    }}},
    // 259, a chosen double: 1 with {final} naming whose strong suit it is, 2 without.
    {259, 1, S::PintaOpuesta, {Pinta0a6, {
        {Dada, "{Alias} se ha doblado a {palo abierto}, {final}"},
        {Propia, "Con esta doble, {alias} sigue el palo de {palo abierto}, {final}"},
        {Propia, "{Alias} juega la doble de {palo abierto}, {final}"},
        {Propia, "Con esta ficha, {alias} se dobla a {palo abierto}, {final}"},
        {Propia, "{Alias} ha puesto la doble de {palo abierto}, {final}"},
        {Propia, "La doble que ha jugado {alias} es la de {palo abierto}, {final}"},
        {Propia, "{Alias} se dobla al palo de {palo abierto}, {final}"},
    }}},
    {259, 2, S::PintaOpuesta, {Pinta0a6, {
        {Dada, "{Alias} se ha doblado al palo de {palo abierto}."},
        {Propia, "Con esta ficha, {alias} se dobla a {palo abierto}."},
        {Propia, "{Alias} ha jugado la doble de {palo abierto}."},
        {Propia, "{Alias} se dobla a {palo abierto}."},
        {Propia, "Con esta doble, {alias} juega al palo de {palo abierto}."},
        {Propia, "{Alias} pone la ficha doble de {palo abierto}."},
        {Propia, "Con esta jugada, {alias} se ha doblado a {palo abierto}."},
    }}},
    {292, 1, S::PintaAbierta, {Pinta246, {
        {Dada, "{Alias} ha jugado una ficha que habría cerrado la mano a {palo tapado} si la hubiera colocado por el otro lado. Parece que no tenía confianza en ganar ese cierre, por lo que intuímos que suman bastantes tantos entre los dos compañeros."},
        {Propia, "Con esta ficha, {alias} podría haber cerrado la mano a {palo tapado} colocándola por el otro extremo. No lo ha hecho, por lo que suponemos que no confía en ganar el cierre y que su pareja suma bastantes tantos."},
        {Propia, "{Alias} ha renunciado a cerrar la mano a {palo tapado}, que habría conseguido poniendo esta ficha por el otro lado. Podemos pensar que entre los dos compañeros tienen muchos tantos."},
        {Propia, "Si {alias} hubiera colocado esta ficha por el otro lado, la mano habría quedado cerrada a {palo tapado}. Al no hacerlo, deducimos que no esperaba ganar el cierre porque su pareja suma bastantes tantos."},
    }}},
    // 280, closing on this side: 1 after a double, 2 after a mixed tile, 3 the clause naming the tile.
    // {verbo}: " podría" / " podrían"; {palo otro}: the suit at the other end.
    {280, 1, S::AzarMano, {Bandas33, {
        {Dada, "Continuando por este lado de la cadena, por donde se ha doblado a {palo abierto}, {texto poseedor}{verbo} cerrar a {palo otro}."},
        {Propia, "Por este lado de la cadena, donde se ha doblado a {palo abierto}, {texto poseedor}{verbo} cerrar la mano a {palo otro}."},
        {Propia, "Tras esta doble de {palo abierto}, {texto poseedor}{verbo} cerrar el juego a {palo otro} siguiendo por este lado de la cadena."},
    }}},
    {280, 2, S::AzarMano, {Bandas33, {
        {Dada, "Continuando por este lado de la cadena, donde ha abierto el palo de {palo abierto}, {texto poseedor}{verbo} cerrar a {palo otro}."},
        {Propia, "Por este lado de la cadena, donde ha abierto el palo de {palo abierto}, {texto poseedor}{verbo} cerrar la mano a {palo otro}."},
        {Propia, "Siguiendo el palo de {palo abierto} que ha abierto por este lado, {texto poseedor}{verbo} cerrar el juego a {palo otro}."},
    }}},
    {280, 3, S::Unica, {{}, {{Dada, " con el {ficha cierre}."}}}},
    // 281, closing on the other side; {verbo}: " puede" / " pueden".
    {281, 1, S::AzarMano, {Bandas33, {
        {Dada, "Continuando el palo de {palo otro} por el otro lado de la cadena, {texto poseedor}{verbo} cerrar a {palo abierto}."},
        {Propia, "Por el otro lado de la cadena, siguiendo el palo de {palo otro}, {texto poseedor}{verbo} cerrar la mano a {palo abierto}."},
        {Propia, "Si se continúa el palo de {palo otro} por el otro extremo, {texto poseedor}{verbo} cerrar el juego a {palo abierto}."},
    }}},
    {281, 2, S::Unica, {{}, {{Dada, " con el {ficha cierre}."}}}},
    // 246, a hanged double; 2 the clause naming its holder.
    {246, 1, S::PintaAbierta, {Pinta246, {
        {Dada, "Con esta ficha mixta, {alias} ha ahorcado {el tapada}{pinta tapada} doble."},
        {Propia, "{Alias} juega la última mixta de {palo tapado} y ahorca {el tapada}{pinta tapada} doble."},
        {Propia, "Con esta ficha, {alias} ahorca {el tapada}{pinta tapada} doble."},
        {Propia, "Esta mixta de {alias} deja sin salida {el tapada}{pinta tapada} doble."},
    }}},
    {246, 2, S::Unica, {{}, {{Dada, " a {texto poseedor}."}}}},
    // 213, a last tile let in. {quien}: "su compañero" or the name; {abriendo}: "Abriendo" / "Dejando
    // abierto"; {abre}: "abre" / "deja abierto". Clauses: 2 both ends show one suit of that tile,
    // 3 the ends show its two suits; {partes} says which suits.
    {213, 1, S::PintaAbierta, {Pinta0a6, {
        {Dada, "Con esta jugada posibilita la entrada de la última ficha de {quien}."},
        {Dada, "{abriendo} el palo de {palo abierto} permite que {quien} coloque su última ficha."},
        {Propia, "{Alias} {abre} el palo de {palo abierto} y deja que {quien} pueda jugar su última ficha."},
        {Propia, "Con esta ficha, {alias} da entrada a la última ficha de {quien}."},
        {Propia, "Esta jugada {abre} el palo de {palo abierto}, por donde {quien} podrá colocar su última ficha."},
        {Propia, "{Alias} permite que {quien} coloque su última ficha, ya que {abre} el palo de {palo abierto}."},
        {Propia, "Con esta ficha {abre} el palo de {palo abierto} y posibilita que {quien} juegue su última ficha."},
    }}},
    {213, 2, S::PintaAbierta, {Pinta35, {
        {Dada, ", porque deja abierto en ambos lados de la cadena {partes} de la ficha que le queda."},
        {Dada, ", porque ha igualado la cadena a {partes} de su única ficha."},
        {Dada, ", ya que deja igualada la cadena a {partes} de su única ficha."},
    }}},
    {213, 3, S::PintaAbierta, {Pinta35, {
        {Dada, ", porque ha dejado de cara en los dos extremos de la cadena {partes} de la ficha que le queda."},
        {Dada, ", porque deja abiertos en ambos extremos de la cadena {partes} de su última ficha."},
        {Dada, ", ya que ha dejado en ambos lados de la cadena {partes} de su última ficha."},
    }}},
    // 218, a last tile: 1 cut by a mixed tile, 2 left open by a double.
    {218, 1, S::PintaAbierta, {Pinta0a6, {
        {Dada, "Ha cortado una rama por la cual {quien} podría jugar su última ficha y ganar la mano."},
        {Propia, "{Alias} tapa el camino por el que {quien} podría colocar su última ficha."},
        {Propia, "Con esta mixta corta uno de los lados por donde {quien} podría jugar su última ficha y ganar la mano."},
        {Propia, "{Alias} ha cerrado una de las ramas por las que {quien} podía colocar su última ficha."},
        {Propia, "Con esta jugada impide que {quien} juegue su última ficha por este lado de la cadena."},
        {Propia, "{Alias} corta una vía por la que {quien} habría podido jugar su última ficha."},
        {Propia, "Esta ficha tapa una de las ramas por las que {quien} podría ganar la mano con su última ficha."},
    }}},
    {218, 2, S::PintaAbierta, {Pinta0a6, {
        {Dada, "Con esta ficha doble deja abierta la posibilidad de que {quien} pueda jugar su última ficha por este lado."},
        {Propia, "{Alias} se dobla y mantiene abierto el lado por donde {quien} puede colocar su última ficha."},
        {Propia, "Con esta doble sigue abierta la rama por la que {quien} podría jugar su última ficha."},
        {Propia, "Al doblarse, {alias} no corta el camino de la última ficha de {quien}."},
        {Propia, "Esta ficha doble deja a {quien} la posibilidad de jugar su última ficha por este lado de la cadena."},
        {Propia, "{Alias} juega una doble que mantiene la entrada de la última ficha de {quien}."},
        {Propia, "Con esta doble, {alias} deja abierto el lado por el que {quien} podría ganar la mano con su última ficha."},
    }}},
    // 223, the last tile of a suit: 1 the player keeps it, 2 he leaves it to someone, 3 the clause naming him.
    {223, 1, S::AzarMano, {{12, 24, 36, 48, 60, 72, 85}, {
        {Dada, "{Alias} se queda con la firme de {los abierta}{palo abierto}."},
        {Propia, "{Alias} guarda la firme de {los abierta}{palo abierto}."},
        {Propia, "Con esta ficha, {alias} se reserva la firme de {los abierta}{palo abierto}."},
        {Propia, "{Alias} tiene la firme de {los abierta}{palo abierto} y se queda con ella."},
        {Propia, "La firme de {los abierta}{palo abierto} queda en manos de {alias}."},
        {Propia, "Con esta jugada, {alias} conserva la firme del palo de {palo abierto}."},
        {Propia, "{Alias} se guarda la última ficha de {los abierta}{palo abierto}, la firme de ese palo."},
        {Propia, "Al jugar esta ficha, {alias} se queda con la firme de {los abierta}{palo abierto}."},
    }}},
    {223, 2, S::PintaAbierta, {Pinta0a6, {
        {Dada, "Deja la firme del palo de {palo abierto}."},
        {Propia, "{Alias} deja la firme de {los abierta}{palo abierto}."},
        {Propia, "Con esta ficha deja la firme del palo de {palo abierto}."},
        {Propia, "Esta jugada deja la firme de {los abierta}{palo abierto}."},
        {Propia, "{Alias} ha dejado la firme del palo de {palo abierto}."},
        {Propia, "Con esta jugada, {alias} deja la firme de {los abierta}{palo abierto}."},
        {Propia, "Ha dejado la firme de {los abierta}{palo abierto}."},
    }}},
    {223, 3, S::Unica, {{}, {{Dada, " a {texto poseedor}."}}}},
    {224, 1, S::PintaAbierta, {Pinta246, {
        {Dada, "Deja a algún jugador con la firme del palo de {palo abierto}."},
        {Dada, "{Alias} ha dejado abierto este lado de la cadena para la firme de {los abierta}{palo abierto}."},
        {Dada, "Ha dejado abierto este lado de la cadena para la firme de {los abierta}{palo abierto}."},
        {Dada, "Con esta ficha, {alias} deja abierto este lado de la cadena para la firme del palo de {palo abierto}."},
    }}},
    // 203, an opponents' suit cut; {clase}: "de la salida" / "fuerte". Clauses: 2 the other end shows
    // his own pair's suit ({clase propia}: "de salida" / "fuerte"), 3 the chain squared.
    {203, 1, S::PintaAbierta, {Pinta246, {
        {Dada, "{Alias} ha cortado el palo {clase} de la pareja contraria."},
        {Dada, "Con esta ficha corta el palo {clase} del jugador contrario."},
        {Dada, "Con esta ficha ha tapado el palo {clase} del jugador contrario."},
        {Dada, "Con esta ficha mixta, {alias} corta el palo {clase} de la pareja contraria."},
    }}},
    {203, 2, S::PintaAbierta, {Pinta246, {
        {Dada, ", además de respetar el palo abierto por el extremo opuesto, que es el palo {clase propia} de su propia pareja."},
        {Dada, ", respetando asímismo la ficha del extremo opuesto que mantiene abierto el palo {clase propia} de su propia pareja."},
        {Dada, ", respetando al mismo tiempo el palo de {palo otro} del otro extremo de la cadena, que es el palo {clase propia} de su propia pareja."},
        {Dada, ", dejando abierto el otro extremo de la cadena con el palo de {palo otro}, que es el palo {clase propia} de su propia pareja."},
    }}},
    {203, 3, S::Unica, {{}, {{Dada, " y, además, ha igualado la cadena a {palo abierto}."}}}},
    // 202, his own strong suit again: 1 squaring the chain, 2 not. {palo propio}: "uno de sus palos
    // de salida" / "su palo de salida" / "su palo fuerte".
    {202, 1, S::PintaTapada, {{1, 2, 3, 4, 5}, {
        {Dada, "Esta es una jugada agresiva en la que intenta reforzar el juego de la pareja igualando la cadena para tratar de hacerle daño a los contrarios con {palo propio}."},
        {Propia, "{Alias} iguala la cadena para reforzar el juego de su pareja y hacer daño a los contrarios con {palo propio}."},
        {Propia, "Jugada agresiva: al cuadrar la cadena, {alias} intenta castigar a los contrarios con {palo propio}."},
        {Propia, "Con esta ficha, {alias} deja los dos extremos de la cadena con {palo propio} para intentar hacer pasar a los contrarios."},
        {Propia, "{Alias} cuadra la mano a {palo propio}, reforzando el juego de la pareja en una jugada agresiva."},
        {Propia, "Esta jugada agresiva iguala la cadena a {palo propio} para tratar de hacer daño a la pareja contraria."},
    }}},
    {202, 2, S::PintaTapada, {{1, 2, 3, 4, 5}, {
        {Dada, "Jugada lógica porque intenta hacerle daño a los contrarios repitiendo el palo fuerte de su pareja."},
        {Propia, "{Alias} repite {palo propio} para intentar hacer daño a los contrarios."},
        {Propia, "Con esta ficha vuelve a poner de cara {palo propio}, una jugada lógica para presionar a la pareja contraria."},
        {Propia, "Jugada lógica de {alias}, que insiste en {palo propio} para castigar a los contrarios."},
        {Propia, "{Alias} juega de nuevo a {palo propio} con la intención de hacer daño a los contrarios."},
        {Propia, "Es lógico que {alias} repita {palo propio}, ya que así intenta hacer pasar a los contrarios."},
    }}},
    // 204; {dueño}: "él mismo", "su compañero" or the name of who opened the other end.
    {204, 1, S::AzarMano, {Bandas20, {
        {Dada, "En esta jugada, {alias} iguala la cadena a {palo abierto}, palo que abrió por el otro extremo de la cadena {dueño}."},
        {Propia, "{Alias} cuadra la cadena a {palo abierto}, el palo que había abierto {dueño} por el otro extremo."},
        {Propia, "Con esta ficha, {alias} deja los dos extremos con {palo abierto}, palo que puso de cara {dueño} en el otro lado de la cadena."},
        {Propia, "{Alias} iguala la mano a {palo abierto}, aprovechando el palo que abrió {dueño} por el otro extremo."},
        {Propia, "En esta jugada se iguala la cadena a {palo abierto}, que es el palo que abrió {dueño} por el otro lado."},
    }}},
    // 262; {veces}: " por dos veces" or nothing.
    {262, 1, S::PintaOpuesta, {Pinta0a6, {
        {Dada, "Con esta ficha pone de cara el palo de {palo abierto} que ha abierto antes {quien}{veces}."},
        {Propia, "{Alias} abre el palo de {palo abierto}, que antes había abierto {quien}{veces}."},
        {Propia, "Con esta jugada vuelve a poner de cara el palo de {palo abierto}, abierto ya por {quien}{veces}."},
        {Propia, "{Alias} juega al palo de {palo abierto}, que ya había puesto de cara {quien}{veces}."},
        {Propia, "Con esta ficha, {alias} repite el palo de {palo abierto} que abrió anteriormente {quien}{veces}."},
        {Propia, "El palo de {palo abierto} que pone de cara {alias} ya lo había abierto {quien}{veces}."},
        {Propia, "{Alias} vuelve a abrir el palo de {palo abierto}, que antes abrió {quien}{veces}."},
    }}},

    // ---- Deduction notes ---------------------------------------------------
    {152, 1, S::AzarMano, {Bandas20, {
        {Dada, "La cadena está igualada por los dos lados a {palo tapado} y, como no se ha doblado, debemos pensar que {alias} no tiene el doble correspondiente, porque con esa mixta no ha abierto el palo fuerte de su pareja ni ha tapado un palo fuerte de la pareja contraria."},
        // Its opening, up to the first comma, is the game's own.
        {Propia, "Con {un tapada}{pinta tapada} en cada lado de la cadena, {alias} no se ha doblado, por lo que debemos pensar que no tiene el doble de {palo tapado}, ya que con la mixta jugada no ha abierto el palo fuerte de su pareja ni ha tapado un palo fuerte de los contrarios."},
        {Propia, "{Alias} no se ha doblado aunque la cadena está igualada a {palo tapado} por los dos lados. Como con esa mixta no abre el palo fuerte de su pareja ni tapa uno de los contrarios, suponemos que no tiene el doble de ese palo."},
        {Propia, "La cadena estaba cuadrada a {palo tapado} y {alias} ha jugado una mixta que ni abre el palo fuerte de su pareja ni tapa un palo fuerte de la pareja contraria. Deducimos que no tiene la ficha doble de {palo tapado}."},
        {Propia, "Si {alias} tuviera el doble de {palo tapado}, se habría doblado con la cadena igualada a ese palo, ya que la mixta que ha jugado no abre el palo fuerte de su pareja ni tapa un palo fuerte de los contrarios. Por tanto, pensamos que no lo tiene."},
    }}},
    // 154; {fichas que entran}: "los dos últimos cincos" or "las respectivas llaves de esos palos";
    // {ficha nota}: the tile of the note.
    {154, 1, S::AzarMano, {Bandas25, {
        {Dada, "Como las fichas que entran por los dos lados de la cadena son {fichas que entran} y {alias} ha pensado la jugada, sabemos con seguridad que el {ficha nota} la tiene este jugador."},
        {Propia, "Sólo pueden entrar en la cadena {fichas que entran} y, como {alias} ha pensado la jugada, sabemos que tiene el {ficha nota}."},
        {Propia, "Las únicas fichas que entran por los dos lados son {fichas que entran}; {alias} ha pensado antes de jugar, así que con seguridad tiene el {ficha nota}."},
        {Propia, "{Alias} ha pensado la jugada cuando sólo podían entrar {fichas que entran}, por lo que sabemos con certeza que tiene el {ficha nota}."},
    }}},
    // 156: the opening clause (1 he is the mano, 3 his partner is) and the closing clause (2, 4).
    // {clase}: "palo de salida" / "palo fuerte".
    {156, 1, S::PintaTapada, {Pinta246, {
        {Dada, "{Alias} ha cortado su propio {clase} a pesar de ser el mano actual,"},
        {Dada, "{Alias} se tapa a sí mismo su {clase} siendo el jugador mano,"},
        {Dada, "Aunque {alias} es el mano actual, ha cortado su propio {clase},"},
        {Dada, "Aunque el jugador mano es {alias}, se ha tapado a sí mismo su {clase},"},
    }}},
    {156, 2, S::PintaAbierta, {Pinta24, {
        {Dada, " rehusando además cortar el palo de la rama opuesta que podría ser una jugada más beneficiosa para él, y sin que esté justificado por abrir otro palo fuerte o por haber tapado un palo que pudiera molestar el juego de la pareja. Deducimos de ello que no tiene {palo opuesto}."},
        {Propia, " en lugar de cortar el palo de la otra rama, que le habría beneficiado más, y sin abrir otro palo fuerte ni tapar un palo que molestara a su pareja. Por ello suponemos que no tiene {palo opuesto}."},
        {Propia, " sin cortar el palo del otro extremo y sin que lo justifique abrir otro palo fuerte o tapar un palo molesto para la pareja, por lo que deducimos que no tiene {palo opuesto}."},
    }}},
    {156, 3, S::PintaAbierta, {Pinta246, {
        {Dada, "{Alias} ha cortado el {clase} de su compañero, que es el mano actual,"},
        {Dada, "{Alias} tapa a su compañero su {clase}, a pesar de ser el jugador mano,"},
        {Dada, "Aunque su compañero es el mano actual, {alias} le ha cortado su {clase},"},
        {Dada, "Aunque el jugador mano es su compañero, {alias} le tapa su {clase},"},
    }}},
    {156, 4, S::PintaTapada, {Pinta24, {
        {Dada, " rehusando cortar el palo de la rama opuesta que sería una jugada más beneficiosa para ellos. Además, no está justificado por abrir otro palo fuerte de su compañero o por haber tapado un palo molesto para el juego de la pareja. Deducimos de ello que no tiene {palo opuesto}."},
        {Propia, " en vez de cortar el palo de la otra rama, que les habría favorecido más, y sin abrir otro palo fuerte de su compañero ni tapar un palo molesto para la pareja. Suponemos, por tanto, que no tiene {palo opuesto}."},
        {Propia, " sin tapar el palo del extremo opuesto y sin que lo justifique abrir otro palo fuerte de su compañero o cortar un palo que moleste a la pareja, así que deducimos que no tiene {palo opuesto}."},
    }}},
    // 158: opening clause (1) and closing clause (2); {mano}: the name of the mano at that play.
    {158, 1, S::PintaTapada, {Pinta246, {
        {Dada, "{Alias} no ha tapado el {clase} del mano de la pareja contraria, {mano}, a pesar de que es también el mano actual de este juego,"},
        {Dada, "{Alias} no le corta su {clase} a {mano}, mano de la pareja contraria y del juego actual,"},
        {Dada, "Aunque el mano de la pareja contraria, {mano}, es el mano actual de este juego, {nombre} no ha cortado su {clase},"},
        {Dada, "Aunque {mano} es el jugador mano actual, {nombre} no le ha cortado su {clase},"},
    }}},
    {158, 2, S::PintaAbierta, {Pinta24, {
        {Dada, " tapando, en cambio, uno de los palos abiertos por su propio compañero. Deducimos por ello que no debe tener {palo opuesto}."},
        {Dada, " además de que ha tapado de forma injustificada uno de los palos abiertos por su propia pareja, por lo que podemos deducir que no tiene {palo opuesto}."},
        {Dada, " acción más injustificada todavía porque además tapa un palo jugado por su propio compañero. Podemos suponer que no tiene {palo opuesto}."},
    }}},
    // 160: 1 the first of the play, 2 every further one. {palo nota}: which strong suit the tile reopens.
    {160, 1, S::PintaTapada, {Pinta0a6, {
        {Dada, "{Alias} no ha jugado el {ficha nota} para abrir de nuevo {palo nota}, por tanto, parece que no dispone de esa ficha."},
        {Dada, "{Alias} podría haber abierto de nuevo {palo nota} con el {ficha nota} y no lo hecho, por tanto, asumimos que no tiene esa ficha."},
        {Propia, "Con el {ficha nota}, {alias} habría vuelto a abrir {palo nota}; como no lo ha jugado, suponemos que no lo tiene."},
        {Propia, "{Alias} no ha aprovechado el {ficha nota} para poner de nuevo de cara {palo nota}, por lo que pensamos que no tiene esa ficha."},
        {Propia, "Si {alias} tuviera el {ficha nota}, lo habría jugado para abrir otra vez {palo nota}; deducimos que no dispone de esa ficha."},
        {Propia, "{Alias} no ha abierto de nuevo {palo nota} con el {ficha nota}, así que parece que no tiene esa ficha."},
        {Propia, "Al no jugar el {ficha nota}, con el que abriría otra vez {palo nota}, {alias} nos hace pensar que no tiene esa ficha."},
    }}},
    {160, 2, S::Unica, {{}, {{Dada, "Lo mismo pasa con el {ficha nota}, por lo cual, también debemos pensar que no la tiene."}}}},
    {162, 1, S::PintaTapada, {{1, 2, 3, 5}, {
        {Dada, "{Alias} no tiene la firme de {palo doble} y no se ha doblado a ese palo. Si tuviera la doble correría el peligro de que se la ahorcasen, por tanto, deducimos que no tiene la {n doble}/{n doble}."},
        {Dada, "{Alias} no se ha doblado a {palo doble} y sabemos que no tiene la firme de ese palo. Si tuviera la doble correría grave riesgo de que se la ahorcaran, por lo que podemos concluir que no tiene la {n doble}/{n doble}."},
        {Propia, "Sabemos que {alias} no tiene la firme de {palo doble} y, sin embargo, no se ha doblado a ese palo. Con la doble en la mano correría el riesgo de que se la ahorcaran, así que suponemos que no tiene la {n doble}/{n doble}."},
        {Propia, "{Alias} no se dobla a {palo doble} a pesar de no tener la firme de ese palo. Como la doble podría quedar ahorcada, deducimos que no tiene la {n doble}/{n doble}."},
        {Dada, "Parece que {alias} no tiene la llave del palo de {palo doble}, y en el caso de tener la ficha doble y no doblarse, tendría muchas probabilidades de que se la ahorcaran. Podemos deducir que la ficha doble del palo de {palo doble} no la tiene él."},
    }}},
};

// Walks the table from the start and compares both keys exactly. It does not resolve shared lists:
// (36, 1) finds nothing, while CodigoDeLista(36) gives 34 and (34, 1) is found, so a code from
// plays 1 to 4 goes through that function first. The pointer returned belongs to the table, which
// is constant and lasts as long as the program; nobody frees it. Since the table is filled during
// start-up, static initialisers in other source files must not count on finding it ready.
const ListaAntecedentes* BuscaListaAntecedentes(int codigo, int variante) {
    // The loop variable has to be a reference. The function returns its address, and with a copy
    // that address would belong to a local object that is gone once the function returns. The two
    // numbers stored as int16_t are widened to int for the comparison, so an argument outside the
    // 16-bit range simply matches nothing instead of wrapping round to some valid code. The cost
    // grows with the number of lists, but only two small numbers are compared in each; no text is
    // touched.
    for (const ListaAntecedentes& l : ListasAntecedentes)
        if (l.codigo == codigo && l.variante == variante) return &l;
    // Reached when no entry has both keys. This is an ordinary answer and not only a sign of a bad
    // code: many lists have variant 1 alone, so (69, 2) gives null although code 69 exists, and
    // (70, 2) gives a closing sentence. Unknown codes such as 300, and zero or negative ones, end
    // here too. A caller has to test the result before reading the list through it.
    return nullptr;
}

// Maps a code to the first code of its group, and leaves the variant to the caller, who passes it
// on unchanged to BuscaListaAntecedentes: 97 with variant 2 becomes 67 with variant 2. A group
// therefore shares its closing sentences as well as its main wordings. To give a grouped code
// wordings of its own, add its entries to the table and also take its label out of the switch;
// while the label stays, this function keeps sending it to the old list and the new entries are
// not reached through it.
int CodigoDeLista(int codigo) {
    // Only the codes that borrow a list appear as labels; the first code of a group falls to the
    // default. No returned code is itself a label, so one call is enough and a second call changes
    // nothing: 55 gives 52, and 52 gives 52. Keep it that way when regrouping, because the switch
    // does not follow chains. The compiler refuses a repeated label, so a code cannot end up in
    // two groups by accident.
    switch (codigo) {
    // The six wordings of 34 say only that a double was played and that both suits of the
    // partner's lead stay open. Their one part in braces is the player's name, with no suit or
    // pip, so nothing in the text depends on which end took the double. The cut points 15, 30, 45,
    // 65 and 85 are uneven: the fourth and fifth wordings have bands of 20, the second and third
    // of 15.
    case 36: return 34;
    // This list is about a mixed tile where a double was expected. All five wordings conclude that
    // the player lacks the double of the opposite pip, and name the open suit as the one the next
    // player could square the chain to. With 2 open and 5 opposite, the tile supposed missing is
    // the 5/5, and the risk is the 2/5 played on the 5. A code sent here must have the pips in
    // those same roles, or the note would deny the wrong double.
    case 37: return 35;
    // One list can serve both codes because its wordings leave the kind of tile to {mixta o
    // doble}, which all five contain. The rest is common: a lead suit of the partner is still open
    // at the opposite end, and the tile {n tapada}/{n opuesta} would have squared the chain to it.
    // With 3 covered and 6 opposite, that tile is the 3/6: played on the 3 it leaves 6 at both
    // ends, so the player is supposed not to have it.
    case 42: return 39;
    // Shares two entries of 52: the main wording, where a double on the previous player's tile
    // keeps the leader from squaring to his own suit, and variant 2, the sentence about taking the
    // relative control after the partner's pass. The main wordings do not mention that pass, so
    // the closing sentence adds it where it applies. The second and third name the leader through
    // {salidor}, so that part has to be filled for code 55 as well as for 52.
    case 55: return 52;
    // All six wordings of 53 already say that the partner has passed and that the player takes the
    // relative control, so this list has no variant 2, and asking for (53, 2) gives null. That
    // also limits who may join the group: a code for a play where the partner did not pass would
    // get a false statement whichever wording came up. Lists such as 67 or 70 keep the pass in a
    // separate sentence and do not have this limit.
    case 84: case 88: return 53;
    // The largest group, nine codes counting 54. It fits many plays because the wordings state
    // just one thing, that the leader's suit at the opposite end was not cut, and leave the passes
    // to variants. Variant 2 is for a pass by the player's partner; variant 3, which only this
    // list has, says that the leader's side is strengthened by the pass of the leader's partner.
    // So 113 with variant 3 becomes (54, 3) and is found, while the same variant on 67 gives null.
    case 57: case 66: case 71: case 90: case 101: case 107: case 113: case 129: return 54;
    // The wordings praise a cut of the opponents' lead that also respects the suit opened by the
    // partner, so they fit only plays where the partner did open one. They use two parts, the
    // player's name and {palo abierto}, and never name the suit cut or the one respected. No
    // closing sentence belongs to this list, and (56, 2) gives null. List 69 tells a similar cut
    // but says nothing of the partner's suit, which is the difference to check when placing a
    // code.
    case 65: case 105: case 111: return 56;
    // The part {ficha de quien} lets the two codes share the text: it says whether the tile
    // doubled on was an opponent's or the partner's, and the rest does not change. The tile
    // supposed missing is {ficha 3-2}, play 3's open pip with play 2's. If play 3 left 1 open and
    // play 2 left 4, that is the 1/4, which played on the 1 would square the chain to 4. The names
    // and suits of players 2 and 3 are needed in all three wordings.
    case 116: return 58;
    // These wordings name the player as {jugador 4} and never as {nombre}, so they hold only for
    // the fourth play, with the names of players 2 and 3 known. The play squares the chain, so
    // here {palo opuesto} and {palo abierto} are the same suit, the one player 2 opened: if the
    // opposite end shows 5, the tile played also leaves 5. The second and fifth wordings use both
    // parts and would contradict themselves if the two pips differed.
    case 117: return 59;
    // The partner's suit stays open at the opposite end but the chain is not squared, which
    // separates this list from 59. Two tiles appear with different roles. With the 4/2 played on a
    // 4 and 5 at the opposite end, {n tapada}/{n opuesta} is the 4/5, which would have left 5 at
    // both ends and is supposed missing; {n abierta}/{n opuesta} is the 2/5, whose entry on the 2
    // would open the suit of 5 there.
    case 118: return 60;
    // The reverse of 60: here the suit opened by player 2 is the one covered, so {palo tapado}
    // names the partner's suit and {palo abierto} the one for which the player would need a very
    // strong game. In 59 and 60 the partner's suit is at the opposite end. Sending a code to the
    // wrong one of these lists would turn a reasonable play into a reckless one, or the other way
    // round, and attach the comment to the wrong end.
    case 119: return 61;
    // Like 61 this tells of covering the partner's suit, but it reproaches the player for not
    // cutting the suit that player 3 opened, and explains it by his having none of the opposite
    // pip. {palo jugador 2} and {palo jugador 3} are named apart from the open and covered suits,
    // so both must be known. Two wordings call the player {nombre} and two {jugador 4}; the two
    // parts have to give the same person.
    case 120: return 62;
    // A double that leaves the opponents' lead open at the opposite end. The danger named is {n
    // abierta}/{n opuesta}: after a 4/4 with 6 at the other end, it is the 4/6, which the leader
    // could play on the 4 to leave 6 at both ends. The main wordings say nothing of a pass, and
    // variant 2 adds the partner's. So 85 with variant 2 becomes (67, 2) and is found, where a
    // direct search for 85 finds nothing.
    case 85: case 97: case 103: case 125: return 67;
    // The chain is squared to a suit opened by an opponent who is not the current mano, and the
    // aim told is to make the leader pass. This is what separates it from 70, where the suit
    // belongs to the opponents' lead and the play is called risky. All five wordings name a single
    // suit, {palo abierto}, which is enough because both ends show it. The closing sentence about
    // the partner's pass is variant 2.
    case 87: case 98: case 126: return 68;
    // A plain cut of the opponents' lead, told in six wordings whose parts are the player's name
    // and the suit opened. The cut points 16, 32, 50, 66 and 83 divide the number into nearly
    // equal bands, so 60, between 50 and 66, gives the fourth. This list has no sentence for a
    // pass by the partner, unlike its neighbours 68 and 70, so variant 2 gives null for 99 and 127
    // as it does for 69.
    case 99: case 127: return 69;
    // Squaring the chain to a suit of the opponents' lead. The lead may have been a double, with
    // one suit, or a mixed tile, with two; {palo o palos} covers both with "el palo" or "uno de
    // los palos", which lets these codes share the text. Each of the three wordings needs that
    // part, and also {palo abierto}, the suit now at both ends. The partner's pass is told by
    // variant 2 and not by the main wordings.
    case 89: case 100: case 128: return 70;
    // Here both ends show suits of the opponents' mixed lead: the player doubles on {palo abierto}
    // and {palo opuesto} is the other lead suit. After a lead of 3/5, the 5/5 leaves 5 and 3 at
    // the ends and keeps the next play from finding the chain changed in the leader's favour. Code
    // 80 tells a similar double but includes the two passes in its text, so it has its own list;
    // this one leaves the partner's pass to variant 2.
    case 92: return 82;
    // The mixed tile counterpart of 82: one of the two lead suits is covered, {palo opuesto} is
    // the one still open, and the player is thought strong in {palo abierto}. Its closing
    // sentence, variant 2, is the only one of the play 4 closings that contains {nombre}, so the
    // name must be available when filling that variant too and not just the main wording. As with
    // 80 and 82, the related code 81 stays apart because its wordings already tell of the passes.
    case 93: case 95: return 83;
    // A double on a suit of the opponents' lead. It differs from 67 in where the lead suit is:
    // there at the opposite end, here at the end doubled on. The tile that matters is therefore
    // read the other way, {n opuesta}/{n tapada}: after a 3/3 with 5 at the other end it is the
    // 5/3, which played on the 5 leaves 3 at both ends. Mixing up the two lists would tell of
    // squaring to the wrong suit. Variant 2 covers the partner's pass.
    case 96: case 102: case 108: case 124: return 86;
    // The cut of the lead also squares the chain, and the suit is the partner's, so the five
    // wordings tell of a joint attack on the opponents' mano. One suit, {palo abierto}, describes
    // both ends. Because the text relies on the partner having opened that suit, it leaves no room
    // for his pass, and the list has variant 1 alone. A play that squares to the partner's suit
    // without cutting the lead would not fit, since every wording states the cut.
    case 110: return 104;
    // As 70, but the tile also covers the suit the partner opened, and all three wordings say so.
    // The second and third add {ficha jugada 2}, the partner's tile, and the second also {palo
    // tapado}; the first needs neither. A missing part would therefore show only in some hands,
    // depending on the random number, so try all three bands when changing how the parts are
    // filled: for example 10, 50 and 90.
    case 112: return 106;
    // Covers the first code of each group, codes with a list to themselves such as 80, 81 or 122,
    // the later plays such as 290, and values that mean nothing. It does not check anything: 36
    // becomes 34, but 300 or -1 come back as they are, and BuscaListaAntecedentes then answers
    // null. A new code with its own list needs no line in the switch; a new code meant to share a
    // list does, or it will find no wording.
    default: return codigo;
    }
}

}  // namespace tarvelo
