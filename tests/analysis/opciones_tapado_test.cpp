// Code 401: the suit a play covers (whose it was, the mano of either pair who
// lacks it), then the suit it matches at both ends or the suit it opens.
#include "opciones_prueba.h"

namespace tarvelo::prueba {
namespace {

// Checks the text of a code that speaks in two halves, first about the suit the play covers and
// then about the suit it matches or opens. One call writes both, so the first test picks positions
// where the second half stays silent, and the second either includes the covered suit in its text
// or silences it. The setups say who owns each chain end, who lacks a suit and who holds its
// firme, and Azar picks among the wordings. Where nothing is worth telling, the expected text is a
// single blank.
void Azar(Opciones& f, int azar) { f.m.AzarMano = static_cast<std::int16_t>(azar); }

// DuenoExtremo[1] is the owner of the suit being covered, as Candidata plays on side 1. It sets
// the subject of the sentence: 4 gives "abriste", 2 "tu compañero", and 1 or 3 the player's name.
TEST_F(Opciones, Code401TheSuitCovered) {
    const std::vector<CasoOpcion> casos{
        {"both ends alike: nothing of the covered suit",
         [](Opciones& f) {
             f.Candidata(4, 1, 4);
             // The 4 is covered at one end but still shows at the other, so nothing is said of it.
             // This flag and the partner's lack below are set on purpose: in other cases each
             // brings its own sentence, and here both must stay silent.
             f.e.AgotaPaloTapado = true;
             f.k.ManoPareja = 2;
             f.k.PaloFallaPorHechos[2][4] = true;
         },
         401, {}, " "},
        {"his own suit, never matched",
         [](Opciones& f) {
             f.Candidata(2, 3, 5);
             f.Jugada(1, 1, 6, 5);
             f.k.DuenoExtremo[1] = 4;
             f.k.ManoActual = 3;
         },
         401, {}, " Taparías el palo que abriste en una jugada anterior."},
        {"the opening suit of the leader, who is the mano now",
         [](Opciones& f) {
             f.Candidata(4, 5, 2);
             f.Jugada(1, 1, 4, 0);
             // The covered 4 is a pip of the opening 4/0 and its end belongs to the same seat 1,
             // so the text says that he put it up again himself. When seat 3 owns the end, in a
             // later case with this opening, both players are named.
             f.k.DuenoExtremo[1] = 1;
             f.k.ManoActual = 1;
         },
         401, {}, " Cortarías el palo al que salió Jugador1 y que ha puesto de cara nuevamente él mismo."},
        {"the partner's tile played without a choice",
         [](Opciones& f) {
             f.Candidata(5, 2, 6);
             f.k.DuenoExtremo[1] = 2;
             f.k.ExtremoSinPensar[1] = true;
         },
         401, {}, " Corta el palo que jugó tu compañero anteriormente, pero no pensó la jugada y jugó obligado."},
        {"the partner matched it",
         [](Opciones& f) {
             f.Candidata(5, 6, 3);
             f.k.DuenoExtremo[1] = 2;
             f.k.PalosIgualados[2][5] = true;
         },
         401, {}, " Cortas el palo al que tu compañero igualó la mano."},
        {"an opponent matched it, the mano now",
         [](Opciones& f) {
             f.Candidata(5, 6, 3);
             f.k.DuenoExtremo[1] = 3;
             // PalosIgualados is indexed by seat and then by suit. The text names seat 1, who
             // matched the fives, and not seat 3, who owns the end.
             f.k.PalosIgualados[1][5] = true;
             f.k.ManoActual = 3;
             Azar(f, 60);
         },
         401, {}, " Cortas el palo al que Jugador1 ha igualado la mano anteriormente, que es el mano actual."},
        {"his own lead, matched, his tile played without a choice",
         [](Opciones& f) {
             f.Candidata(5, 0, 3);
             f.m.JugadorSalida = 4;
             f.Jugada(1, 4, 5, 1);
             f.k.DuenoExtremo[1] = 4;
             f.k.PalosIgualados[4][5] = true;
             f.k.ExtremoSinPensar[1] = true;
         },
         401, {},
         " Esta ficha taparía el palo de tu salida y al que igualaste antes, aunque lo hiciste obligado puesto que no "
         "pensastes la jugada."},
        {"the leader's opening suit placed by his partner",
         [](Opciones& f) {
             f.Candidata(4, 3, 2);
             f.Jugada(1, 1, 4, 0);
             f.k.DuenoExtremo[1] = 3;
             f.k.ManoActual = 1;
             f.k.ExtremoSinPensar[1] = true;
         },
         401, {},
         " Taparías el palo de la salida de Jugador1 y que ha jugado Jugador3, pero como no pensó la jugada, no tenía otra "
         "opción."},
        {"the firme of the covered suit given away",
         [](Opciones& f) {
             f.Candidata(5, 1, 3);
             f.e.AgotaPaloTapado = true;
             // End 1 has no owner set, so the remark about the firme stands alone, with no
             // sentence before it on who placed the suit.
             Azar(f, 40);
         },
         401, {}, " Te vas a quedar sin la firme de cincos."},
        {"one of the pair's strong suits",
         [](Opciones& f) {
             f.Candidata(5, 2, 3);
             f.e.PalosFuertes = {0, 6, 5};
         },
         401, {}, " Esta ficha taparía uno de vuestros palos fuertes, el de cincos."},
        {"his opening suit on play 5",
         [](Opciones& f) {
             f.Candidata(5, 4, 3);
             // Jugada raises NumJugada only when it is below the record's number, so the 5
             // survives the call with record 1. The covered 5 is in a strong-suit slot as in the
             // case before, but as a pip of seat 4's own opening it is told as "tu palo de
             // salida".
             f.m.NumJugada = 5;
             f.m.JugadorSalida = 4;
             f.Jugada(1, 4, 5, 1);
             f.e.PalosFuertes = {0, 5, 99};
         },
         401, {}, " Cortas el palo de cincos, tu palo de salida."},
        {"the partner, mano of the pair, lacks it",
         [](Opciones& f) {
             f.Candidata(5, 4, 3);
             f.k.DuenoExtremo[1] = 1;
             f.k.ManoPareja = 2;
             // The clause about the partner needs two facts together: he is the mano of the pair,
             // and the facts settle that he has no fives. Covering the 5 then spares him a pass.
             f.k.PaloFallaPorHechos[2][5] = true;
         },
         401, {},
         " Tapas el palo que puso de cara Jugador1. Con esta ficha puedes evitar que pase tu compañero, el mano de la "
         "pareja, porque no tiene cincos."},
        {"the partner lacks it but his last tile fits",
         [](Opciones& f) {
             f.Candidata(5, 4, 3);
             f.k.DuenoExtremo[1] = 1;
             f.k.ManoPareja = 2;
             f.k.PaloFallaPorHechos[2][5] = true;
             // The position is the same as above except for this flag. A partner whose last tile
             // can be played would not have to pass, so the sentence about sparing him the pass
             // must go.
             f.k.UltimaFichaJugable[2] = true;
         },
         401, {}, " Tapas el palo que puso de cara Jugador1."},
        {"the opponents' mano, mano now, lacks it",
         [](Opciones& f) {
             f.Candidata(3, 0, 6);
             f.k.DuenoExtremo[1] = 3;
             f.k.ManoActual = 1;
             f.k.ManoContraria = 1;
             f.k.PaloFallaPorHechos[1][3] = true;
         },
         401, {},
         " Esta ficha taparía el palo que jugó Jugador3. Evitarías que el mano actual, Jugador1, pudiera pasar, porque no "
         "tiene treses y taparías ese palo."},
        {"a lack only judged from how they played is not told",
         [](Opciones& f) {
             f.Candidata(3, 0, 6);
             f.k.DuenoExtremo[1] = 3;
             f.k.ManoActual = 1;
             f.k.ManoContraria = 1;
             f.k.ManoPareja = 2;
             // Both manos lack threes, but only in PaloFalla. The text must end after the owner of
             // the suit, because a guess from how they played is not told as a fact.
             f.k.PaloFalla[1][3] = f.k.PaloFalla[2][3] = true;
         },
         401, {}, " Esta ficha taparía el palo que jugó Jugador3."},
    };
    CompruebaCasos(*this, casos);
}

TEST_F(Opciones, Code401TheSuitMatchedOrOpened) {
    const std::vector<CasoOpcion> casos{
        {"matching the partner's suit",
         [](Opciones& f) {
             f.Candidata(5, 2, 2);
             f.k.DuenoExtremo[1] = 3;
             // End 2 shows the suit being matched, so its owner belongs to the second sentence,
             // while the owner of end 1 belongs to the first. Swapping the two indexes would
             // credit the fives to the partner and the twos to Jugador3.
             f.k.DuenoExtremo[2] = 2;
             Azar(f, 45);
         },
         401, {}, " Corta el palo que ha abierto Jugador3. Igualarías la mano a doses, palo que tu compañero puso de cara."},
        {"matching the partner's suit he played without a choice",
         [](Opciones& f) {
             f.Candidata(5, 2, 2);
             f.k.DuenoExtremo[1] = 3;
             f.k.DuenoExtremo[2] = 2;
             // Set for end 2, the flag adds its clause to the matched suit. Set for end 1, as in
             // the first test, it speaks of the covered one.
             f.k.ExtremoSinPensar[2] = true;
             Azar(f, 45);
         },
         401, {},
         " Corta el palo que ha abierto Jugador3. Igualarías la mano a doses, palo que tu compañero puso de cara, pero "
         "como no pensó la jugada, lo hizo forzado."},
        {"matching his own suit, keeping the firme",
         [](Opciones& f) {
             f.Candidata(3, 0, 0);
             f.k.DuenoExtremo[1] = 2;
             f.k.DuenoExtremo[2] = 4;
             f.e.FirmeDosExtremos = true;
             Azar(f, 50);
         },
         401, {},
         " Esta ficha taparía el palo abierto por tu compañero. Igualarías la mano a blancas, palo que has abierto en una "
         "jugada anterior. Además te quedas con la firme de las blancas."},
        {"matching his own suit played without a choice",
         [](Opciones& f) {
             f.Candidata(3, 6, 6);
             f.k.DuenoExtremo[1] = 2;
             f.k.DuenoExtremo[2] = 4;
             f.k.ExtremoSinPensar[2] = true;
             Azar(f, 80);
         },
         401, {},
         " Cortas el palo que ha abierto tu compañero. Iguala el juego a seises, que es el juego que abriste antes, pero "
         "lo hiciste obligado porque no pensastes."},
        {"matching an opponent's suit makes the partner pass, who lacks it for certain",
         [](Opciones& f) {
             f.Candidata(1, 4, 4);
             f.k.DuenoExtremo[1] = 4;
             f.k.DuenoExtremo[2] = 1;
             f.k.ManoActual = 3;
             f.k.PaloFalla[2][4] = f.k.PaloFallaPorHechos[2][4] = true;
             f.Columna(105, 1);
             Azar(f, 99);
         },
         401, {},
         " Tapas el palo que abriste en una jugada anterior. Iguala el juego a cuatros, que es el juego abierto por Jugador1, "
         "aunque vas a hacer pasar a tu compañero, el mano actual, porque no tiene de ese palo."},
        {"the partner's lack only judged from how he played: the sentence ends without the clause",
         [](Opciones& f) {
             f.Candidata(1, 4, 4);
             f.k.DuenoExtremo[1] = 4;
             f.k.DuenoExtremo[2] = 1;
             f.k.ManoActual = 3;
             // PaloFalla and column 105 are as in the case before; what is missing is
             // PaloFallaPorHechos. The match is still told, but the warning about making the
             // partner pass is dropped.
             f.k.PaloFalla[2][4] = true;
             f.Columna(105, 1);
             Azar(f, 30);
         },
         401, {},
         " Tapas el palo que abriste en una jugada anterior. Iguala el juego al palo de cuatros, que ha jugado Jugador1."},
        {"the firme of the suit opened, the double too, and the hand won",
         [](Opciones& f) {
             // From this case on, the candidate covers the suit that the other end also shows (2
             // and 2). That silences the first half, so the text begins with the suit opened. The
             // hand matters too: the 6/6 dealt below gives "además de la doble".
             f.Candidata(2, 6, 2);
             f.Mano(4, {{6, 2}, {6, 6}});
             f.e.FirmePaloAbierto = true;
             f.Columna(104, 1);
         },
         401, {}, " Te quedas con la firme de los seises, además de la doble. Ganarías la mano con esta ficha."},
        {"an opening suit of the opponent who led",
         [](Opciones& f) {
             f.Candidata(2, 4, 2);
             f.m.JugadorSalida = 3;
             f.Jugada(1, 3, 4, 1);
         },
         401, {}, " Vas a jugar a cuatros, uno de los palos de la salida de Jugador3."},
        {"his own opening double",
         [](Opciones& f) {
             f.Candidata(2, 3, 2);
             f.m.JugadorSalida = 4;
             // An opening double has one suit, so the text says "el palo de tu salida"; the mixed
             // 4/1 and 6/1 of the neighbouring cases give "uno de los palos".
             f.Jugada(1, 4, 3, 3);
         },
         401, {}, " Abres el juego a treses, el palo de tu salida."},
        {"the partner's opening suit",
         [](Opciones& f) {
             f.Candidata(2, 1, 2);
             f.m.JugadorSalida = 2;
             f.Jugada(1, 2, 6, 1);
         },
         401, {}, " Estás abriendo el juego a unos, uno de los palos de la salida de tu compañero."},
        {"the firme in another hand: nothing",
         [](Opciones& f) {
             f.Candidata(2, 4, 2);
             f.Jugada(1, 3, 4, 1);
             f.e.FirmeAjenaPaloAbierto = true;
         },
         401, {}, " "},
        {"the open suit his own: nothing",
         [](Opciones& f) {
             f.Candidata(2, 4, 2);
             f.Jugada(1, 3, 4, 1);
             // This flag outranks the next one: FirmePaloAbierto alone earned a sentence in an
             // earlier case, and here it must give none.
             f.e.DominaPaloAbierto = true;
             f.e.FirmePaloAbierto = true;
         },
         401, {}, " "},
        {"the pair's best suit clearly ahead",
         [](Opciones& f) {
             f.Candidata(2, 5, 2);
             f.e.AbrePaloFuerteMano = true;
             f.k.OrdenPalosTurno = {0, 5, 3, 1, 0, 0, 0, 0};
             // The keys are indexed by suit, so the ranking has to be followed first: suit 5 leads
             // with 80 and suit 3 comes second with 74, 6 apart, and the text says "vuestro palo
             // con más opciones". The next case has 80 and 75, only 5 apart, and says "uno de
             // vuestros palos".
             f.k.ClavePaloTurno = {0, 40, 0, 74, 0, 80, 0};
         },
         401, {}, " Vas a abrir el palo de cincos, vuestro palo con más opciones."},
        {"the pair's best suit not clearly ahead",
         [](Opciones& f) {
             f.Candidata(2, 0, 2);
             f.e.AbrePaloFuerteMano = true;
             f.k.OrdenPalosTurno = {0, 5, 3, 1, 0, 0, 0, 0};
             f.k.ClavePaloTurno = {0, 40, 0, 75, 0, 80, 0};
         },
         401, {}, " Abres al palo de blancas, uno de vuestros palos con más opciones actualmente."},
        {"the only live suit: ahead whatever the stale second rank says",
         [](Opciones& f) {
             f.Candidata(2, 4, 2);
             f.e.AbrePaloFuerteMano = true;
             f.k.PalosJugados = {7, 7, 7, 7, 5, 7, 6};
             f.k.OrdenPalosTurno = {0, 4, 6, 0, 0, 0, 0, 0};
             // Suits 4 and 6 have the same key, 50, so the margin between the first two ranks is
             // 0. The fours must still be told as the best suit outright, because PalosJugados,
             // not the second rank, shows that no rival is left.
             f.k.ClavePaloTurno = {0, 0, 0, 0, 50, 0, 50};
         },
         401, {}, " Vas a jugar a cuatros, el palo con más opciones de vuestra pareja."},
    };
    CompruebaCasos(*this, casos);
}

}  // namespace
}  // namespace tarvelo::prueba
