// The remarks of the end of a hand: a player's last tile and the double key
// (406-421), the firme, passes and strong suits (423-442), doubles (445-471)
// and closing the hand (480-490). Texts written from the wordings.
#include "opciones_prueba.h"
#include "reglas_anotacion.h"

#include <array>

namespace tarvelo::prueba {
namespace {

// AzarMano picks which wording of a remark is written, so a case sets it to reach a certain band.
// In remark 480 a draw of 30 gives "El jugador que tenga el 5/3 ... podría cerrar", and a draw of
// 80 with a known holder gives "podría cerrar a treses con el 5/3".
void Azar(Opciones& f, int azar) { f.m.AzarMano = static_cast<std::int16_t>(azar); }
// Short form for the cases that spread one tile over several seats. Grade 3 means the facts give
// the tile to that seat for certain, grade 2 that the seat may hold it; the texts name a sure
// holder on 3 and list or omit the candidates on 2.
void Grado(Opciones& f, int jugador, int a, int b, int grado) { f.GradoHechos(jugador, a, b, grado); }
// The firme of the open suit, tile abierta/otra, held for certain by seat `dueno`.
void Firme(Opciones& f, int tapada, int abierta, int otra, int dueno) {
    // The third argument serves twice here: it is the other end of the chain, and also the second
    // pip of the firme built below. Firme(f, 2, 4, 1, 2) covers a 2, opens fours and makes 4/1 the
    // firme held by seat 2.
    f.Candidata(tapada, abierta, otra);
    // NumeroDeFicha turns the two pips into the tile number the field holds, here the tile of the
    // opened suit, not the one being played.
    f.e.FichaFirmePaloAbierto = NumeroDeFicha(static_cast<std::int16_t>(abierta), static_cast<std::int16_t>(otra));
    // Column 216 carries the holder as the computer player sees it; the facts on the next line
    // must agree before he is named on his own.
    f.Columna(216, dueno);
    // Grade 3 makes the holder a fact. A later test lowers this very grade to 2 and then gets a
    // list of possible holders in place of one name.
    f.GradoHechos(dueno, abierta, otra, 3);
}
// Index 0 is a filler, so that 1 is the player's own pair and 2 the opponents: Estimacion(f, 3, 4)
// ends the remark with "Nosotros: 3  Ellos: 4."
void Estimacion(Opciones& f, float nuestros, float suyos) { f.e.PuntosCierre = {0, nuestros, suyos}; }
// The key 2/6 after 1/2, and the partner going out with the 2/2, his known last tile.
void GanaCompaneroConDosDoble(Opciones& f) {
    // The tile 1/2 covers the 1 and opens the 2, which with the 6 at the other end leaves room for
    // the key 2/6. The 2/2 then enters at the 2.
    f.Candidata(1, 2, 6);
    // With -1 in column 208 the expected texts of remark 410 carry no estimate of points, whether
    // a winner is named or not; the one case that stores 1 there names a winner and still gives
    // the estimate.
    f.Columna(208, -1);
    f.Columna(207, 2);
    // Column 207 gives the seat that goes out and column 209 the tile he does it with; the two
    // have to describe the same play as the known last tile set below.
    f.Columna(209, NumeroDeFicha(2, 2));
    // Makes the 2/2 his last tile on the side of the facts as well. A last tile that rests on a
    // judgement alone is not enough for the remarks to speak of it.
    f.Ultima(2, 2, 2);
}
// The key 0/4, and seats 1 and 3, each down to one tile, who may hold the 4/4.
void DosPosiblesConUna(Opciones& f) {
    // Covers a 2 and leaves the ends 0 and 4, so the 4/4 of either opponent enters at the 4.
    f.Candidata(2, 0, 4);
    f.Columna(208, -1);
    f.Columna(209, NumeroDeFicha(4, 4));
    // Column 210 takes the place of column 207: no single winner is stored, and the text has to
    // find the two candidates, "Jugador1 o Jugador3", from the facts.
    f.Columna(210, 1);
    // Grade 2 at both seats leaves the holder of the 4/4 open between them. Seat 2 gets no grade
    // for it here, so the partner stays out of the list.
    f.GradoHechos(1, 4, 4, 2);
    f.GradoHechos(3, 4, 4, 2);
    // Both must be down to one tile, for a seat that keeps a second one would not go out by laying
    // the 4/4. A later case gives seat 3 two tiles and loses the winner from the text.
    f.m.FichasEnMano[1] = f.m.FichasEnMano[3] = 1;
}
// Shared start of the estimate. It ends with a blank so that the number can follow at once; each
// case adds the rest itself, with two blanks before "Ellos".
const std::string Estimados = " Puntos estimados para el cierre -> Nosotros: ";

// The advice is for seat 4, with seat 2 as partner and seats 1 and 3 as opponents. That is why the
// same setup reads "tu compañero" for seat 2 and "Jugador1" or "Jugador3" for the others.
TEST_F(Opciones, LastTilesAndTheDoubleKey) {
    // Each case gives its name, the table it prepares, the code of the remark, the data sent with
    // it and the whole expected text. The text begins with a blank, since remarks are written one
    // after another.
    const std::vector<CasoOpcion> casos{
        {"406 two blanks after the first word", [](Opciones& f) { f.Candidata(5, 5, 2); f.Ultima(2, 5, 2); }, 406, {},
         " Los  palos de los extremos de la cadena coinciden con los de la última ficha de tu compañero y, si te doblas, "
         "la podría jugar y ganaría la mano."},
        {"410 a key held by the next player",
         [](Opciones& f) {
             // Covers the 2 and opens the 5 with a 3 at the other end, so the key is 5/3, written
             // with the opened pip first.
             f.Candidata(2, 5, 3);
             f.Columna(211, -1);
             f.Columna(207, 1);
             // This grade lets the text say "la tiene Jugador1". With the same columns and a grade
             // of 2, a later case keeps the sentence on the key but leaves the holder out.
             f.GradoHechos(1, 5, 3, 3);
             Estimacion(f, 11.5f, 7.5f);
         },
         410, {},
         " Esta ficha da la entrada a una llave doble (5/3) que cerraría el juego por los dos lados, y la tiene Jugador1." +
             Estimados + "12  Ellos: 7."},
        {"410 a key nobody is known to hold",
         [](Opciones& f) {
             // Same column 211 as the case before but no seat in column 207, so the key is
             // described without a holder and the estimate still follows.
             f.Candidata(2, 4, 6);
             f.Columna(211, -1);
             Estimacion(f, 3, 4);
         },
         410, {}, " Facilitas la entrada a una doble llave (4/6) que cierra por los dos lados." + Estimados + "3  Ellos: 4."},
        {"410 the partner goes out with the key itself",
         [](Opciones& f) {
             // The ends become 1 and 3, and the winning tile in column 209 is that same 1/3. The
             // text therefore says "colocando esa llave" instead of naming a second tile.
             f.Candidata(2, 1, 3);
             f.Columna(208, -1);
             f.Columna(207, 2);
             f.Columna(209, NumeroDeFicha(1, 3));
             f.GradoHechos(2, 1, 3, 3);
         },
         410, {},
         " Vas a dar la entrada a una llave doble (1/3) que cierra por los dos lados, y la mano la va a ganar tu compañero "
         "colocando esa llave."},
        {"410 a winner who may be one of two", DosPosiblesConUna, 410, {},
         " Vas a dar la entrada a una llave doble (0/4) que cierra por los dos lados, y va a ganar la mano Jugador1 o "
         "Jugador3 con el 4/4."},
        {"410 he goes out himself",
         [](Opciones& f) {
             // The ends become 6 and 3, and his 5/3 enters at the 3. It is not the key 6/3, so the
             // text names the tile he wins with.
             f.Candidata(2, 6, 3);
             // Stores 1 where the other winning cases store -1: the winner is named and the points
             // of the close are given too.
             f.Columna(208, 1);
             // Seat 4 is the player being advised, which turns the sentence to the second person:
             // "vas a ganar tú la mano".
             f.Columna(207, 4);
             f.Columna(209, NumeroDeFicha(5, 3));
             Estimacion(f, 0, 10);
         },
         410, {},
         " Esta ficha da la entrada a una llave doble (6/3) que cerraría el juego por los dos lados, y vas a ganar tú la "
         "mano con el 5/3." +
             Estimados + "0  Ellos: 10."},
        {"410 neither closing nor going out",
         [](Opciones& f) {
             // With none of columns 207, 208 and 211 set, the text says no more than that the key
             // 3/6 closes at both ends, and then gives the estimate.
             f.Candidata(2, 3, 6);
             Estimacion(f, 10.5f, 7.5f);
         },
         410, {}, " Facilitas la entrada a una doble llave (3/6) que cierra por los dos lados." + Estimados + "10  Ellos: 8."},
        {"413 a known double to go out with",
         [](Opciones& f) {
             // Both ends become 4, which is what "igualas la cadena a cuatros" tells the player.
             f.Candidata(2, 4, 4);
             f.Columna(218, 1);
             // Column 219 holds the reason the last tile fits. Reason 1 stands for both ends
             // showing the same suit; the cases below go through reasons 2, 3 and 4.
             f.Columna(219, 1);
             // A double has a single suit, so the wording is "el palo de la ficha que le queda".
             // The mixed 0/5 of the next case gives "uno de los dos palos".
             f.Ultima(1, 4, 4);
         },
         413, {},
         " Esta ficha abre el palo de cuatros y Jugador1 colocaría su última ficha, porque igualas la cadena a cuatros, "
         "que es el palo de la ficha que le queda, por lo que ganaría seguro la mano."},
        {"413 the partner's known mixed tile",
         [](Opciones& f) {
             // Blanks at both ends, again reason 1, but for the partner and with a mixed tile: the
             // 0/5 enters by its blank half.
             f.Candidata(2, 0, 0);
             f.Columna(218, 2);
             f.Columna(219, 1);
             f.Ultima(2, 0, 5);
         },
         413, {},
         " Si la juegas, permitirías que tu compañero colocara su última ficha, porque dejarías abierto el palo de blancas "
         "en ambos lados de la cadena, que es uno de los dos palos de la ficha que le queda y con la que ganaría esta "
         "mano."},
        {"413 both suits of his last tile",
         [](Opciones& f) {
             // Here the ends differ, 6 and 1, and are exactly the two pips of the last tile 6/1.
             // Reason 2 says that both its suits are open.
             f.Candidata(2, 6, 1);
             f.Columna(218, 1);
             f.Columna(219, 2);
             f.Ultima(1, 6, 1);
         },
         413, {},
         " Si la juegas, abre el juego a seises que es el palo de la última ficha de Jugador1, ya que dejarías en ambos "
         "lados de la cadena los dos palos de la última ficha que le queda y ganaría seguro esta mano."},
        {"413 no further reason, a double", 
         [](Opciones& f) {
             // The ends 2 and 1 match the last tile 2/1 as in the case before, yet reason 3 is
             // stored, and the sentence ends with the player's name and no explanation.
             f.Candidata(2, 2, 1);
             f.Columna(218, 3);
             f.Columna(219, 3);
             f.Ultima(3, 2, 1);
         },
         413, {}, " Dejando abierto el palo de doses permites que coloque su última ficha Jugador3."},
        {"413 every tile he may hold fits",
         [](Opciones& f) {
             // Reason 4 needs no known last tile: it is enough that each tile he may hold has the
             // opened pip, here the 5.
             f.Candidata(2, 5, 1);
             f.Columna(218, 1);
             f.Columna(219, 4);
             // The number of possible tiles, written out as "una de tres posibles fichas" and
             // again as "las tres". It has to match what the facts leave him.
             f.Columna(220, 3);
             // The remark speaks of his last tile, so the seat must hold exactly one.
             f.m.FichasEnMano[1] = 1;
             // Leaves him the 5/0, 5/1 and 5/3, three tiles that all enter at the opened 5, which
             // agrees with the 3 stored in column 220.
             for (int otra : {0, 1, 3}) f.GradoHechos(1, 5, otra, 2);
         },
         413, {},
         " Jugando a cincos das la posibilidad de que Jugador1 juegue su última ficha, puesto que ésta sería una de tres "
         "posibles fichas, y las tres podría jugarlas con el palo que vas a abrir."},
        {"418 the blank double", [](Opciones& f) { f.Candidata(0, 0, 3); f.Columna(217, 1); f.Ultima(1, 0, 4); }, 418, {},
         " Si te doblas a blancas, Jugador1 podría jugar por este lado su última ficha."},
        {"418 a mixed tile cuts the partner's way",
         [](Opciones& f) {
             // A mixed tile takes the 5 away from this end, and the partner's 5/6 needs it: hence
             // "Cortando el palo" and "no podría". The double in the case before leaves its suit
             // open, and there the last tile can enter.
             f.Candidata(5, 3, 1);
             f.Columna(217, 2);
             f.Ultima(2, 5, 6);
         },
         418, {}, " Cortando el palo de cincos tu compañero no podría jugar su última ficha por este lado."},
        {"420 its own blank",
         [](Opciones& f) {
             // Columns 221 and 222 are the two pips of the tile the next player would lay, written
             // in that order as 3/5.
             f.Columna(221, 3);
             f.Columna(222, 5);
             // Given as 1 and 6, but the expected text writes the last tile with the higher pip
             // first, 6/1.
             f.Ultima(2, 1, 6);
         },
         420, {}, " Si el jugador siguiente tuviera la 3/5 podría darle la victoria a tu compañero que ganaría con la 6/1."},
        {"421 third band",
         [](Opciones& f) {
             f.Columna(221, 3);
             f.Columna(222, 5);
             f.Ultima(2, 1, 6);
             // Remark 421 states that the next player has the 3/5, whereas 420 says "si tuviera".
             // So the facts must give it to him at grade 3; at grade 2 the remark is left out.
             f.GradoHechos(1, 3, 5, 3);
             // The draw of 50 falls in the third band, the wording that starts with the tile
             // itself.
             Azar(f, 50);
         },
         421, {},
         " La 3/5 la tiene el siguiente jugador y, si la juega, le daría la entrada a tu compañero para que juegue su "
         "última ficha, la 6/1."},
    };
    CompruebaCasos(*this, casos);
}

// Shows how sure the facts must be for a holder to be named: one sure seat gives his name, two
// possible seats give both names, and three give a description of the tile.
TEST_F(Opciones, TheFirmePassesAndStrongSuits) {
    const std::vector<CasoOpcion> casos{
        {"423 the partner keeps the fours", [](Opciones& f) { Firme(f, 2, 4, 1, 2); }, 423, {},
         " Se quedaría con la última ficha del palo de cuatros tu compañero."},
        {"423 the opponents' mano", [](Opciones& f) { Firme(f, 3, 2, 1, 1); }, 423, {},
         " Le darías la firme de los doses a Jugador1."},
        {"423 three who may hold the tile",
         [](Opciones& f) {
             // Opens sixes after covering a 3. The firme is set by hand below instead of through
             // Firme, since no seat is to hold it for certain.
             f.Candidata(3, 6, 1);
             f.e.FichaFirmePaloAbierto = NumeroDeFicha(6, 3);
             // With every other seat a possible holder a list would tell nothing, so the text says
             // "al jugador que tenga la 6/3".
             for (int p = 1; p <= 3; ++p) Grado(f, p, 6, 3, 2);
         },
         423, {}, " Si la juegas, dejarías con el último seis al jugador que tenga la 6/3."},
        {"423 two who may hold the tile",
         [](Opciones& f) {
             // The opened suit is the blank, and the last tile of it is the 0/1.
             f.Candidata(3, 0, 1);
             f.e.FichaFirmePaloAbierto = NumeroDeFicha(0, 1);
             // Two candidates are few enough to name. They come in order of play after seat 4:
             // Jugador1, then Jugador3.
             Grado(f, 1, 0, 1, 2);
             Grado(f, 3, 0, 1, 2);
         },
         423, {}, " Dejaría con la firme de blancas a Jugador1 o Jugador3."},
        {"425 by the covered pip", [](Opciones& f) { f.Candidata(3, 6, 1); f.Falta(2, 6); }, 425, {},
         " Esta ficha puede hacer pasar a tu compañero, el mano de la pareja, porque no tiene seises."},
        {"426 the mano now", [](Opciones& f) { f.Candidata(6, 5, 1); f.k.ManoActual = 1; f.Falta(1, 5); }, 426, {},
         " Jugador1 no tiene cincos y podrías hacerle pasar para que dejara de ser mano."},
        {"435 names no suit", [](Opciones& f) { f.Candidata(4, 0, 1); }, 435, {},
         " Taparías el palo fuerte de los contrarios."},
        {"435 names it", [](Opciones& f) { f.Candidata(2, 5, 1); }, 435, {},
         " Esta ficha taparía el mejor palo de los oponentes, el de doses."},
        {"440 two preferred suits",
         [](Opciones& f) {
             // Opens the 1 after covering a 2; neither is among the suits the partner would bring
             // back, sixes and treses.
             f.Candidata(2, 1, 4);
             f.Columna(223, 6);
             // Two real suits in columns 223 and 224 give the plural, "a seises y a treses,
             // vuestros palos preferidos", in the order of the columns.
             f.Columna(224, 3);
         },
         440, {}, " Jugando esta ficha, tu compañero podría abrir de nuevo el juego a seises y a treses, vuestros palos "
                  "preferidos."},
        {"440 one suit he lacks, not the pair's first",
         [](Opciones& f) {
             f.Candidata(2, 4, 1);
             f.Columna(223, 3);
             // 99 is not a pip: it marks that there is no second suit, so the text speaks of one
             // suit and can name the tile that opens it.
             f.Columna(224, 99);
             // The pair's first suit is 6 while the one to be reopened is 3, so the text says "uno
             // de sus palos preferidos" and not "vuestro palo preferido".
             f.k.PalosPorFuerzaPareja[1][1] = 6;
         },
         440, {},
         " Permitiría a tu compañero abrir nuevamente el juego a treses, uno de sus palos preferidos, jugando el 4/3."},
        {"440 the pair's first suit, he holds it",
         [](Opciones& f) {
             f.Candidata(2, 0, 1);
             f.Columna(223, 3);
             f.Columna(224, 99);
             // Now the suit to be reopened and the pair's first suit are both 3, which gives
             // "vuestro palo preferido".
             f.k.PalosPorFuerzaPareja[1][1] = 3;
             // Seat 4 holds two treses himself. Compared with the case before, the text drops the
             // tile the partner would play.
             f.k.FichasDePalo[4][3] = 2;
         },
         440, {}, " Tu compañero tendría opción de abrir el juego de nuevo a vuestro palo preferido (a treses)."},
        {"440 the partner could leave him the firme",
         [](Opciones& f) {
             f.Candidata(2, 5, 1);
             f.Columna(223, 3);
             f.Columna(224, 99);
             // With column 225 set, the same suit and pair setup turns into the remark on the
             // firme, and the tile is named: the opened 5 with the suit 3 makes the 5/3.
             f.Columna(225, 1);
             f.k.PalosPorFuerzaPareja[1][1] = 3;
             // Seat 4 holds a single tres, the one that would become the firme once the partner
             // has played the 5/3.
             f.k.FichasDePalo[4][3] = 1;
         },
         440, {}, " Tu compañero podría dejarte con la firme de treses, vuestro palo preferido, jugando el 5/3."},
        {"442 a suit he never opened",
         [](Opciones& f) {
             f.Candidata(2, 3, 1);
             // Index 0 is a filler, 5 the first strong suit and 99 the absence of a second. The
             // tile mentioned joins the opened pip to it: 3 and 5 make the 3/5.
             f.e.PalosFuertes = {0, 5, 99};
         },
         442, {},
         " Permitiría a Jugador1 abrir nuevamente el juego a cincos, el palo fuerte del compañero mano, si tuviera el "
         "3/5."},
        {"442 a suit he opened",
         [](Opciones& f) {
             f.Candidata(2, 0, 1);
             f.e.PalosFuertes = {0, 5, 99};
             // Seat 1 has opened fives once. That alone changes the verb from "abrir nuevamente"
             // to "repetir de nuevo"; the case above leaves the count unset.
             f.k.PalosAbiertos[1][5] = 1;
         },
         442, {},
         " Si juegas esta ficha, Jugador1 podría repetir de nuevo el juego de cincos, su palo fuerte, si tuviera el 0/5."},
    };
    CompruebaCasos(*this, casos);
}

// In remark 445 the suit decides the gender of the words: a covered 0 gives "la blanca doble", a
// covered 5 "el cinco doble". Covering a 3 also shows that another sentence is chosen by the
// covered pip.
TEST_F(Opciones, Doubles) {
    // In remark 450 the data are the seat, the number of mixed tiles left and a mark for the
    // double: {1, 2, 1} adds "además de la doble", while 3 or 0 as the mark adds nothing. In 451
    // the seat is 0, as the tiles belong to the pair, and -1 marks the double.
    const std::vector<CasoOpcion> casos{
        {"445 the blank double", [](Opciones& f) { f.Candidata(0, 1, 3); }, 445, {},
         " Jugándola te ahorcarías la blanca doble."},
        {"445 the five double", [](Opciones& f) { f.Candidata(5, 1, 3); }, 445, {},
         " Jugándola te ahorcarías el cinco doble."},
        {"445 spelling kept", [](Opciones& f) { f.Candidata(3, 5, 1); }, 445, {},
         " Error grave jugarla innecesariamente porque te ahorcarías el tres doble que tambien tienes tú."},
        {"446 two who may hold it",
         [](Opciones& f) {
             // Covers a 5, so the double at stake is the 5/5, while seat 4 plays away towards the
             // 3.
             f.Candidata(5, 3, 1);
             Grado(f, 1, 5, 5, 2);
             // Two possible holders and no seat in column 213: both are named, in order of play.
             Grado(f, 3, 5, 5, 2);
         },
         446, {}, " Ahorcas la doble de cincos que tiene Jugador1 o Jugador3."},
        {"446 three who may hold it",
         [](Opciones& f) {
             f.Candidata(5, 3, 1);
             // Three possible holders are as good as none, and the sentence stops after "la doble
             // de cincos".
             for (int p = 1; p <= 3; ++p) Grado(f, p, 5, 5, 2);
         },
         446, {}, " Ahorcas la doble de cincos."},
        {"446 nobody who may hold it: no holder, no dangling words",
         [](Opciones& f) {
             // No seat has any grade for the 5/5. The text must end cleanly at the suit, without a
             // "que tiene" that leads nowhere.
             f.Candidata(5, 1, 3);
         },
         446, {}, " Ahorcarías la doble de cincos."},
        {"446 the partner, his last tile",
         [](Opciones& f) {
             f.Candidata(6, 4, 1);
             // Column 213 names the holder, and the grade 3 on the next line confirms him.
             f.Columna(213, 2);
             f.GradoHechos(2, 6, 6, 3);
             // Down to one tile, the partner would have won by laying the 6/6; this is what adds
             // the clause on winning the hand.
             f.m.FichasEnMano[2] = 1;
         },
         446, {}, " Ahorcarías el seis doble que tiene tu compañero, que podría ganar la mano actual con esa ficha."},
        {"446 the other opponent, his last tile, second band",
         [](Opciones& f) {
             // Covers the blank and puts the double in seat 3, so the same extra clause is tried
             // on an opponent, who is named instead of called "tu compañero".
             f.Candidata(0, 6, 1);
             f.Columna(213, 3);
             f.GradoHechos(3, 0, 0, 3);
             f.m.FichasEnMano[3] = 1;
             // A draw of 30 leads to the second band, "Ahorcaría", in place of the second person
             // used by the case above.
             Azar(f, 30);
         },
         446, {}, " Ahorcaría la blanca doble que tiene Jugador3, que puede a ganar la mano con esa ficha."},
        {"450 the partner keeps them", [](Opciones& f) { f.Candidata(2, 1, 3); f.Resto(2, 1, 3); }, 450, {2, 3, 0},
         " Dejarías con las tres últimas fichas mixtas de este palo a tu compañero."},
        {"450 with the double", [](Opciones& f) { f.Candidata(2, 3, 1); f.Resto(1, 3, 2); f.GradoHechos(1, 3, 3, 3); }, 450, {1, 2, 1},
         " Dejas a Jugador1 con las dos últimas fichas mixtas de este palo, además de la doble."},
        {"450 the double elsewhere", [](Opciones& f) { f.Candidata(2, 3, 1); f.Resto(1, 3, 2); }, 450, {1, 2, 3},
         " Dejas a Jugador1 con las dos últimas fichas mixtas de este palo."},
        {"450 the suit named", [](Opciones& f) { f.Candidata(2, 6, 1); f.Resto(3, 6, 4); }, 450, {3, 4, 0},
         " Dejarías con las cuatro últimas fichas mixtas del palo de seises a Jugador3."},
        {"451 with the double", [](Opciones& f) { f.Candidata(2, 6, 1); f.GradoHechos(1, 6, 6, 3); }, 451, {0, 4, -1},
         " Dejarías con las cuatro últimas fichas mixtas del palo de seises a la pareja contraria, además de la doble."},
        {"451 without", [](Opciones& f) { f.Candidata(2, 4, 1); }, 451, {0, 2, 0},
         " Dejas a la pareja contraria con las dos últimas fichas mixtas de este palo."},
        {"456", [](Opciones& f) { f.Candidata(0, 0, 3); }, 456, {},
         " Si te doblas pasarán todos, luego puedes jugar una de las dos mixtas."},
        {"457", [](Opciones& f) { f.Candidata(4, 4, 3); }, 457, {},
         " Es muy probable que, si no la juegas, te la ahorquen."},
        {"463 the partner", [](Opciones& f) { f.Candidata(1, 5, 2); Azar(f, 30); }, 463, {2},
         " Parece que tu compañero no tiene doses y, como tiene la firme de cincos, te va a ahorcar la doble."},
        {"464 last band", [](Opciones& f) { f.Candidata(1, 5, 2); Azar(f, 80); }, 464, {},
         " Esta ficha te dejaría sólo con la doble de cincos y te la podrían ahorcar con la firme de ese palo."},
        {"470", [](Opciones& f) { f.Candidata(2, 2, 3); }, 470, {},
         " Guarda esta doble porque puedes necesitarla cuando no tengas ficha o no te convenga jugar por la otra rama."},
        {"471", [](Opciones& f) { f.Candidata(6, 6, 3); }, 471, {},
         " Como puedes ganar con un cierre, doblándote con esta ficha darías opción para que los demás jugadores puedan "
         "soltar puntos."},
    };
    CompruebaCasos(*this, casos);
}

// What the computer player takes for certain; the facts leave it open.
void Juzgada(Opciones& f, int jugador, int a, int b) {
    // Grade 3 goes into the computer player's own table alone. A writer that looked at this table
    // would name the seat with certainty.
    f.k.Atribucion[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(NumeroDeFicha(a, b))] = 3;
    // The facts stay at 2, so the two tables disagree on purpose. The cases below expect the text
    // to follow this one.
    f.GradoHechos(jugador, a, b, 2);
}

// The computer player sends these remarks on its own tables, whose
// certainties may rest on a judgement of how a seat played. A remark that
// would state such a judgement as a fact is left out, or names whom the facts
// name.
TEST_F(Opciones, WhatOnlyAJudgementSupportsIsNotStatedAsAFact) {
    // An empty expected text means that the whole remark is left out; the other cases keep the
    // part the facts support. Both outcomes matter, since a remark may hold more than one claim.
    const std::vector<CasoOpcion> casos{
        {"425 the partner only judged to lack the suit",
         [](Opciones& f) { f.Candidata(3, 6, 1); f.k.PaloFalla[2][6] = true; }, 425, {}, ""},
        {"426 the mano only judged to lack it",
         [](Opciones& f) { f.Candidata(6, 5, 1); f.k.ManoActual = 1; f.k.PaloFalla[1][5] = true; }, 426, {}, ""},
        {"413 a last tile only judged",
         [](Opciones& f) {
             f.Candidata(2, 4, 4);
             f.Columna(218, 1);
             f.Columna(219, 1);
             // The computer player has settled on the 4/4 as the last tile, without a fact behind
             // it.
             f.k.UltimaFichaConocida[1] = NumeroDeFicha(4, 4);
             f.m.FichasEnMano[1] = 1;
             f.GradoHechos(1, 4, 4, 2);
             // A second possible tile for a seat that holds just one: it may be the 4/4 or the
             // 2/2, so the win announced by remark 413 is not certain and nothing is written.
             f.GradoHechos(1, 2, 2, 2);
         },
         413, {}, ""},
        {"413 more tiles he may hold than the computer player counts",
         [](Opciones& f) {
             f.Candidata(2, 5, 1);
             f.Columna(218, 1);
             f.Columna(219, 4);
             // Two tiles are counted, the 5/0 and the 5/1, and both would enter at the 5.
             f.Columna(220, 2);
             f.m.FichasEnMano[1] = 1;
             for (int otra : {0, 1}) f.GradoHechos(1, 5, otra, 2);
             // The facts leave him the 3/3 too, a third tile that does not enter at the ends 5 and
             // 1. The claim that all his tiles fit would be false, so the text is empty.
             f.GradoHechos(1, 3, 3, 2);
         },
         413, {}, ""},
        {"418 the partner's last tile only judged",
         [](Opciones& f) {
             f.Candidata(5, 3, 1);
             f.Columna(217, 2);
             // Sets the conclusion without calling Ultima, which the same remark uses in the first
             // test to be written at all.
             f.k.UltimaFichaConocida[2] = NumeroDeFicha(5, 6);
         },
         418, {}, ""},
        {"421 the next player only judged to hold the tile",
         [](Opciones& f) {
             f.Columna(221, 3);
             f.Columna(222, 5);
             // The partner's last tile is well founded here, which leaves the 3/5 of the next
             // player as the one doubtful part of the remark.
             f.Ultima(2, 1, 6);
             Juzgada(f, 1, 3, 5);
         },
         421, {}, ""},
        {"410 the key's holder only judged",
         [](Opciones& f) {
             f.Candidata(2, 5, 3);
             f.Columna(211, -1);
             f.Columna(207, 1);
             // Column 207 still says seat 1, but the facts do not confirm the 5/3. The sentence on
             // the key remains true without him and is kept, with its estimate.
             Juzgada(f, 1, 5, 3);
         },
         410, {}, " Esta ficha da la entrada a una llave doble (5/3) que cerraría el juego por los dos lados." + Estimados +
                      "0  Ellos: 0."},
        {"410 one of two may close, but one of them holds more tiles",
         [](Opciones& f) {
             DosPosiblesConUna(f);
             // Seat 3 would still have a tile after laying the 4/4. One of the two candidates
             // would not go out, so neither is named.
             f.m.FichasEnMano[3] = 2;
         },
         410, {}, " Vas a dar la entrada a una llave doble (0/4) que cierra por los dos lados."},
        {"423 the firme's holder only judged: whom the facts name",
         [](Opciones& f) {
             Firme(f, 2, 4, 1, 2);
             // Must come after Firme, which has just given seat 2 this tile at grade 3; the other
             // way round the sure holder would be back.
             Grado(f, 2, 4, 1, 2);
             // A second candidate at grade 2. The text now lists "Jugador2 o Jugador3", and in a
             // list the partner appears by his name.
             Grado(f, 3, 4, 1, 2);
         },
         423, {}, " Se quedaría con la última ficha del palo de cuatros Jugador2 o Jugador3."},
        {"446 the double's holder only judged: whom the facts name",
         [](Opciones& f) {
             f.Candidata(5, 3, 1);
             f.Columna(213, 1);
             // Column 213 and the computer player's table both point to seat 1, while the facts
             // leave seats 1 and 3 open. The text names the two.
             Juzgada(f, 1, 5, 5);
             Grado(f, 3, 5, 5, 2);
         },
         446, {}, " Ahorcas la doble de cincos que tiene Jugador1 o Jugador3."},
        {"450 the rest of the suit only judged",
         [](Opciones& f) {
             f.Candidata(2, 1, 3);
             f.Resto(2, 1, 3);
             // Comes after Resto and takes the certainty from one of the three mixed tiles of the
             // 1s. The count of three then has no full support, and the remark is dropped whole.
             f.GradoHechos(2, 1, 6, 2);
         },
         450, {2, 3, 0}, ""},
        {"450 the double only judged",
         [](Opciones& f) {
             f.Candidata(2, 3, 1);
             f.Resto(1, 3, 2);
             // The two mixed tiles stay certain and only the 3/3 is doubtful, so the sentence
             // loses "además de la doble" and keeps the rest, although the data still mark the
             // double with 1.
             Juzgada(f, 1, 3, 3);
         },
         450, {1, 2, 1}, " Dejas a Jugador1 con las dos últimas fichas mixtas de este palo."},
        {"480 the closing tile's holder only judged",
         [](Opciones& f) {
             f.Candidata(2, 5, 3);
             // Seat 2 is judged to hold the 5/3 and seat 1 may hold it. At the same draw of 80 a
             // sure holder reads "Jugador2 podría cerrar"; two candidates turn it into the plural
             // "Podrían cerrar".
             Juzgada(f, 2, 5, 3);
             Grado(f, 1, 5, 3, 2);
             Azar(f, 80);
         },
         480, {}, " Podrían cerrar a treses con el 5/3 (Jugador1 o Jugador2)." + Estimados + "0  Ellos: 0."},
        {"490 the open suit's double only judged to be the partner's",
         [](Opciones& f) {
             f.Candidata(3, 5, 2);
             f.k.PalosJugados[3] = 2;
             // Column 192 says that the partner has the 5/5. As the facts do not, the text keeps
             // "Falta la doble de cincos" and leaves out whose it is.
             f.Columna(192, 2);
             Juzgada(f, 2, 5, 5);
             Azar(f, 65);
         },
         490, {}, " Cierra la mano a cincos. Falta la doble de cincos." + Estimados + "0  Ellos: 0."},
    };
    CompruebaCasos(*this, casos);
}

// Who goes out first after a double key is named only when no seat between
// the player in turn and him holds one tile that the facts let enter at the
// ends (2 or 6 here, 0 or 4 for the key 0/4).
TEST_F(Opciones, AWinnerIsNamedOnlyWhenNoSeatBeforeHimMayGoOutFirst) {
    // Play goes 4, 1, 2, 3. For a partner who wins, seat 1 alone comes before him; for seat 4
    // himself, all three others do.
    const std::vector<CasoOpcion> casos{
        // Seat 4 in turn plays 1/2 to the key 2/6; the partner holds the 2/2 as his last tile.
        {"410 the next player, down to one tile, may go out first with a tile of the ends",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             // The 6/2 enters at either end, and as his single tile it would end the hand before
             // the partner's turn.
             Grado(f, 1, 6, 2, 2);
             // The 5/4 enters nowhere, but it is enough that one of his possible tiles does: the
             // winner is no longer certain.
             Grado(f, 1, 5, 4, 2);
             f.m.FichasEnMano[1] = 1;
         },
         410, {}, " Vas a dar la entrada a una llave doble (2/6) que cierra por los dos lados."},
        {"410 the next player holds one tile, but none the facts leave him enters",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             // Neither the 5/4 nor the 3/0 has a 2 or a 6, so seat 1 must pass whichever he holds,
             // and the partner's win stands.
             Grado(f, 1, 5, 4, 2);
             Grado(f, 1, 3, 0, 2);
             f.m.FichasEnMano[1] = 1;
         },
         410, {},
         " Vas a dar la entrada a una llave doble (2/6) que cierra por los dos lados, y la mano la va a ganar tu "
         "compañero con el 2/2."},
        {"410 the other opponent plays after the partner: no matter",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             // Seat 3 could enter with the 6/2, but his turn comes after the partner has laid the
             // 2/2 and ended the hand.
             Grado(f, 3, 6, 2, 2);
             f.m.FichasEnMano[3] = 1;
         },
         410, {},
         " Vas a dar la entrada a una llave doble (2/6) que cierra por los dos lados, y la mano la va a ganar tu "
         "compañero con el 2/2."},
        {"410 he would go out himself, but the other opponent may first",
         [](Opciones& f) {
             // The ends are 6 and 3, and seat 4 would need his next turn to lay the 5/3, a full
             // round later.
             f.Candidata(2, 6, 3);
             f.Columna(208, -1);
             f.Columna(207, 4);
             f.Columna(209, NumeroDeFicha(5, 3));
             // The 3/3 enters at the 3. Seat 3 is the last to play before seat 4, and still early
             // enough to go out first.
             Grado(f, 3, 3, 3, 2);
             f.m.FichasEnMano[3] = 1;
         },
         410, {}, " Esta ficha da la entrada a una llave doble (6/3) que cerraría el juego por los dos lados."},
        {"410 one of two may go out, and the partner between them may first",
         [](Opciones& f) {
             DosPosiblesConUna(f);
             // Seat 2 plays between the two candidates. With the 0/0 as his one tile he could go
             // out at the blank end before seat 3 gets his turn.
             Grado(f, 2, 0, 0, 2);
             f.m.FichasEnMano[2] = 1;
         },
         410, {}, " Vas a dar la entrada a una llave doble (0/4) que cierra por los dos lados."},
        {"410 one of two may go out, but the first of them with another tile",
         [](Opciones& f) {
             DosPosiblesConUna(f);
             // Seat 1 may hold the 0/0 instead of the 4/4 and would go out with it. The winner
             // could then still be seat 1, but "con el 4/4" would be wrong.
             Grado(f, 1, 0, 0, 2);
         },
         410, {}, " Vas a dar la entrada a una llave doble (0/4) que cierra por los dos lados."},
        {"410 one of two may go out, the last of them also with another tile: no matter",
         [](Opciones& f) {
             DosPosiblesConUna(f);
             // The 0/0 in seat 3 changes nothing: if seat 1 has the 4/4 he goes out first, and if
             // he has not, the 4/4 is the one tile of seat 3.
             Grado(f, 3, 0, 0, 2);
         },
         410, {},
         " Vas a dar la entrada a una llave doble (0/4) que cierra por los dos lados, y va a ganar la mano Jugador1 o "
         "Jugador3 con el 4/4."},
    };
    CompruebaCasos(*this, casos);
}

TEST_F(Opciones, ClosingTheHand) {
    const std::vector<CasoOpcion> casos{
        {"480 three may hold the closing tile",
         [](Opciones& f) {
             // The closing tile of remark 480 joins the opened pip to the other end: laying the
             // 5/3 on the 5 leaves a 3 at both ends, "a treses".
             f.Candidata(2, 5, 3);
             // All three other seats are possible holders, so the text describes "el jugador que
             // tenga el 5/3" and names nobody.
             for (int p = 1; p <= 3; ++p) Grado(f, p, 5, 3, 2);
             Estimacion(f, 10.5f, 7.5f);
         },
         480, {}, " Siguiendo esta ficha podría cerrar el jugador que tenga el 5/3." + Estimados + "10  Ellos: 8."},
        {"480 two may hold it, named from the next player on",
         [](Opciones& f) {
             // Play runs the other way round. The next two lines must be changed along with it,
             // because the order of the names follows them.
             f.c.partida.PasoSentido = -1;
             // Seat 3 is now next and seat 1 the other opponent, so the list reads "Jugador3 o
             // Jugador1", against the order of the seat numbers.
             f.k.JugadorSiguiente = 3;
             f.k.OtroContrario = 1;
             f.Candidata(2, 5, 3);
             Grado(f, 1, 5, 3, 2);
             Grado(f, 3, 5, 3, 2);
             Azar(f, 30);
         },
         480, {},
         " El jugador que tenga el 5/3 (Jugador3 o Jugador1) podría cerrar la mano a treses." + Estimados + "0  Ellos: 0."},
        {"480 a known holder by his name",
         [](Opciones& f) {
             f.Candidata(2, 5, 3);
             // A single sure holder is named with no brackets and no "el jugador que tenga". He is
             // the partner, yet this wording uses his name.
             Grado(f, 2, 5, 3, 3);
             Azar(f, 80);
         },
         480, {}, " Jugador2 podría cerrar a treses con el 5/3." + Estimados + "0  Ellos: 0."},
        {"483 two may hold it",
         [](Opciones& f) {
             // Same chain as for remark 480, closed from the other side: the tile goes on the 3
             // and leaves fives at both ends. That is why the text writes 3/5 and "a cincos por el
             // otro extremo".
             f.Candidata(2, 5, 3);
             Grado(f, 1, 5, 3, 2);
             Grado(f, 3, 5, 3, 2);
             Azar(f, 60);
         },
         483, {},
         " Con el 3/5 podrían cerrar esta mano a cincos por el otro extremo (Jugador1 o Jugador3)." + Estimados +
             "0  Ellos: 0."},
        {"483 a known holder",
         [](Opciones& f) {
             f.Candidata(2, 5, 3);
             // One sure holder brings the sentence that gives him the close, "das el cierre a
             // Jugador1", in place of the list in brackets.
             Grado(f, 1, 5, 3, 3);
         },
         483, {},
         " Con esta ficha das el cierre a Jugador1, que puede cerrar por el otro lado con el 3/5." + Estimados +
             "0  Ellos: 0."},
        {"490 the last five",
         [](Opciones& f) {
             f.Candidata(2, 5, 3);
             // A suit has seven tiles in a double-six set. With six fives played, the one he lays
             // is the last: "Tienes el último cinco".
             f.k.PalosJugados[5] = 6;
         },
         490, {}, " Tienes el último cinco, por tanto, con esta ficha cierras la mano a ese palo." + Estimados + "0  Ellos: 0."},
        {"490 the last blank",
         [](Opciones& f) {
             f.Candidata(2, 0, 3);
             // The same count for blanks, where the text needs the feminine: "la última blanca".
             f.k.PalosJugados[0] = 6;
             Azar(f, 20);
         },
         490, {}, " Esta es la última blanca. Con esta ficha cierras la mano a ese palo." + Estimados + "0  Ellos: 0."},
        {"490 a double key",
         [](Opciones& f) {
             f.Candidata(2, 5, 3);
             // Five played and this one make six, so one five is left. The text calls his tile the
             // last mixed one of the suit, which leaves the double.
             f.k.PalosJugados[5] = 5;
             // Adds the second half of the sentence: the key could close at the other side as
             // well, to the covered suit, doses.
             f.e.AgotaAmbosPalos = true;
             Azar(f, 80);
         },
         490, {},
         " Este cinco es la última ficha mixta de ese palo y cierra la mano a cincos y, como es llave doble, cerraría "
         "también por el otro lado a doses." +
             Estimados + "0  Ellos: 0."},
        {"490 neither five nor six played; the key and the double left",
         [](Opciones& f) {
             f.Candidata(3, 1, 2);
             // Four ones played is neither the five nor the six that bring an opening clause on
             // the last tile, so the expected text starts at "por tanto".
             f.k.PalosJugados[1] = 4;
             // Column 206 chooses what follows the close. Values 1, 2 and 3 write advice on a
             // double in place of the estimate; value 4, further down, keeps the estimate.
             f.Columna(206, 3);
         },
         490, {},
         " , por tanto, con esta ficha cierras la mano a ese palo. Como sólo te quedan esta llave y la ficha doble, si "
         "cierras por este lado y luego te doblas, ganas esta mano evitando que otro jugador pueda colocar la doble de "
         "treses."},
        {"490 his own double of the covered suit",
         [](Opciones& f) {
             f.Candidata(4, 2, 3);
             f.k.PalosJugados[4] = 5;
             // Seat 4 holds two fours: the 4/2 he is about to lay and the 4/4, which would be shut
             // out by his own play.
             f.k.FichasDePalo[4][4] = 2;
             Azar(f, 50);
             // Value 1 is the advice on hanging his own double, so it goes with the count of two
             // fours set above.
             f.Columna(206, 1);
         },
         490, {}, " Cerraría esta mano a ese palo. Como juegues esta ficha te ahorcas tú mísmo la cuatro doble."},
        {"490 the partner's double of the covered suit",
         [](Opciones& f) {
             f.Candidata(3, 5, 2);
             f.k.PalosJugados[3] = 5;
             // A single tres in his hand, the 3/5 he lays. The 3/3 is therefore not his, and the
             // next line gives it to the partner.
             f.k.FichasDePalo[4][3] = 1;
             Grado(f, 2, 3, 3, 3);
             Azar(f, 65);
             // Value 2 is the warning that the partner's double would be hanged, which the grade 3
             // above supports.
             f.Columna(206, 2);
         },
         490, {}, " Cierra la mano a cincos. Ten en cuenta que ahorcarías la doble de treses a tu compañero."},
        {"490 the double of the open suit with the partner",
         [](Opciones& f) {
             f.Candidata(3, 5, 2);
             f.k.PalosJugados[3] = 2;
             // Column 192 tells where the double of the opened suit is: 2 is the partner's seat,
             // and with the fact on the next line the text adds "y la tiene tu compañero".
             f.Columna(192, 2);
             f.GradoHechos(2, 5, 5, 3);
             // Unlike values 1 to 3, this one leaves the estimate at the end of the text, here 5
             // and 6.
             f.Columna(206, 4);
             Azar(f, 65);
             Estimacion(f, 5, 6);
         },
         490, {}, " Cierra la mano a cincos. Falta la doble de cincos y la tiene tu compañero." + Estimados + "5  Ellos: 6."},
        {"490 the double of the open suit unplayed, holder unknown",
         [](Opciones& f) {
             f.Candidata(6, 5, 2);
             // With -1 the double is unplayed and its holder unknown, so the text says "No está
             // puesta" and mentions no seat.
             f.Columna(192, -1);
             Azar(f, 65);
         },
         490, {}, " Cierra la mano a cincos. No está puesta la doble de cincos." + Estimados + "0  Ellos: 0."},
        {"487 by the covered pip", [](Opciones& f) { f.Candidata(4, 1, 3); }, 487, {},
         " Es mejor que juegues esta mixta para cerrar antes de doblarte, y así sumar más puntos."},
        {"499 last band", [](Opciones& f) { Azar(f, 80); }, 499, {}, " No puedes jugar ninguna ficha."},
    };
    CompruebaCasos(*this, casos);
}

// The player wins the hand when he closes before doubling: under "La pareja
// perdedora" its points go onto the other pair's total, and the wordings on the
// points name it. Under "La pareja ganadora", whatever "Puntos que se suman" says,
// and each on his own with "Pareja que se anota" stored as 2, the texts are as ever.
TEST_F(Opciones, ClosingBeforeDoublingNamesTheTotalThePointsGoOnto) {
    // Two expected texts for one covered pip: hoy for the rules under which the winners add the
    // points, perdedora for those that put them on the losing pair's total.
    struct Texto {
        std::string hoy, perdedora;
    };
    // The position in the array is the covered pip, 0 to 6, so the order must not change. Entries
    // 1 and 3 say nothing of points and are the same in both columns.
    const std::array<Texto, 7> textos{{
        {" Cierra antes de doblarte para sumar más puntos.",
         " Cierra antes de doblarte para que la pareja contraria se anote más puntos."},
        {" Deberías cerrar con esta ficha mixta antes de doblarte.",
         " Deberías cerrar con esta ficha mixta antes de doblarte."},
        {" Como vas a ganar esta mano, cierra con esta ficha antes de doblarte para sumar más puntos.",
         " Como vas a ganar esta mano, cierra con esta ficha antes de doblarte para que la pareja contraria se anote "
         "más puntos."},
        {" Antes de doblarte, debes cerrar con esta ficha mixta.", " Antes de doblarte, debes cerrar con esta ficha mixta."},
        {" Es mejor que juegues esta mixta para cerrar antes de doblarte, y así sumar más puntos.",
         " Es mejor que juegues esta mixta para cerrar antes de doblarte, y así la pareja contraria se anotará más "
         "puntos."},
        {" Cierra antes de doblarte para sumar más puntos, ya que ganas seguro esta mano.",
         " Cierra antes de doblarte para que la pareja contraria se anote más puntos, ya que ganas seguro esta mano."},
        {" Vas a ganar la mano y debes cerrar antes de doblarte para sumar más puntos.",
         " Vas a ganar la mano y debes cerrar antes de doblarte para que la pareja contraria se anote más puntos."},
    }};
    // Every set of rules is tried with every covered pip, so a wording that mentions points cannot
    // miss its other form under some rule.
    for (const ReglasAnotacion& r : TodasLasReglasAnotacion) {
        for (int pinta = 0; pinta <= 6; ++pinta) {
            // The rules go into the match before the remark is written, because they decide which
            // pair the points are added to.
            r.Aplica(c.partida);
            // Counting on modulo 7 keeps the three pips different, so the tile is never a double,
            // as the advice on closing with a mixed tile needs. Pip 6 opens 0 with 1 at the other
            // end.
            Candidata(pinta, (pinta + 1) % 7, (pinta + 2) % 7);
            const Texto& t = textos[static_cast<std::size_t>(pinta)];
            // The router writes no options each on his own: the writer is asked directly.
            e.Tex_Ana.clear();
            // Empties the text first, so that the comparison sees this remark alone and not what
            // earlier rounds of the loops wrote.
            std::int16_t d = 0;
            analisis.EscribeOpciones(c, 487, d, d, d, d);
            // The rule's own answer picks the column, and the message adds the rule and the pip,
            // without which a failure inside the two loops could not be placed.
            EXPECT_EQ(e.Tex_Ana, r.ALaPerdedora() ? t.perdedora : t.hoy) << r.nombre << ", covered pip " << pinta;
        }
    }
}

// A seat before the winner holding more tiles may lay one that turns away the
// end his tile needs, or closes the hand: no winner is named. Laying a double
// leaves the ends as they are.
TEST_F(Opciones, AWinnerIsNamedOnlyWhenNoSeatBeforeHimMayShutHisWay) {
    // Shared by the cases in which seat 1 may spoil the partner's win: the sentence ends at the
    // key and names no winner.
    const std::string sinGanador = " Vas a dar la entrada a una llave doble (2/6) que cierra por los dos lados.";
    // The full text for the cases in which nothing seat 1 may lay keeps the 2/2 from entering.
    const std::string ganaCompanero =
        " Vas a dar la entrada a una llave doble (2/6) que cierra por los dos lados, y la mano la va a ganar tu "
        "compañero con el 2/2.";
    // Seat 4 plays 6/3 to the key 6/3 (ends 6 and 3) and would go out with it.
    auto ganaConLlave = [](Opciones& f) {
        // The tile of column 209 is the key itself, so it can enter at the 6 or at the 3. To stop
        // it, both ends must be changed before seat 4 plays again.
        f.Candidata(2, 6, 3);
        f.Columna(208, -1);
        f.Columna(207, 4);
        f.Columna(209, NumeroDeFicha(6, 3));
    };
    // Ends in "colocando esa llave", since the winning tile and the key are the same 6/3.
    const std::string conLlave =
        " Esta ficha da la entrada a una llave doble (6/3) que cerraría el juego por los dos lados, y vas a ganar tú la "
        "mano colocando esa llave.";
    const std::vector<CasoOpcion> casos{
        // The key 6/2 laid on the 2 leaves 6 at both ends: the 2/2 cannot enter.
        {"410 the next player may hold the key among several tiles",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             Grado(f, 1, 6, 2, 2);
             // With two tiles he does not go out by laying the 6/2, so the danger is no longer
             // that he wins first but what his tile leaves on the chain.
             f.m.FichasEnMano[1] = 2;
         },
         410, {}, sinGanador},
        {"410 the next player may hold another tile of the 2s among several",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             // The 2/5 laid on the 2 leaves the ends 5 and 6, and the 2/2 has nowhere to enter.
             Grado(f, 1, 2, 5, 2);
             f.m.FichasEnMano[1] = 3;
         },
         410, {}, sinGanador},
        {"410 the next player may hold only the 6/6 and a tile of no end",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             // The 6/6 goes on the 6 and leaves a 6 there. The 5/4 below enters at no end, so the
             // 2 is still open when the partner plays.
             Grado(f, 1, 6, 6, 2);
             Grado(f, 1, 5, 4, 2);
             f.m.FichasEnMano[1] = 2;
         },
         410, {}, ganaCompanero},
        {"410 a tile of the 6s among several: the 2 stays open",
         [](Opciones& f) {
             GanaCompaneroConDosDoble(f);
             // The 6/4 can go only on the 6 and turns that end to 4. The 2 at the other end is
             // untouched, and the 2/2 enters as before.
             Grado(f, 1, 6, 4, 2);
             f.m.FichasEnMano[1] = 3;
         },
         410, {}, ganaCompanero},
        {"410 his own key: no seat alone shuts both ends", ganaConLlave, 410, {}, conLlave},
        {"410 his own key, but one seat may turn the 3 away and the next the 6",
         [&](Opciones& f) {
             ganaConLlave(f);
             // Seat 1 may lay the 3/1 on the 3, which leaves the ends 6 and 1.
             Grado(f, 1, 3, 1, 2);
             // Seat 2 may then lay the 6/0 on the 6, leaving 0 and 1. The key 6/3 no longer
             // enters, though neither seat could have stopped it alone.
             Grado(f, 2, 6, 0, 2);
         },
         410, {}, " Esta ficha da la entrada a una llave doble (6/3) que cerraría el juego por los dos lados."},
        {"410 his own key, both seats only the 3s: the 6 stays",
         [&](Opciones& f) {
             ganaConLlave(f);
             Grado(f, 1, 3, 1, 2);
             // Both seats can touch only the 3: after the 3/1 the 3/0 no longer enters, and the
             // other way round. The 6 stays open for the key, so the win is still announced.
             Grado(f, 2, 3, 0, 2);
         },
         410, {}, conLlave},
    };
    CompruebaCasos(*this, casos);
}

}  // namespace
}  // namespace tarvelo::prueba
