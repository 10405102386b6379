// Conclusions of the fifth play on: choices no option decides (601-612), a
// last tile that wins the hand (613-621), the firm of a suit, the mano players
// and the lead suit (623-633), and the tactical reasons (635-675).
#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/conclusiones.h"
#include "analysis/texto_analisis.h"
#include "engine/estado_mesa.h"
#include "engine/mesa.h"

namespace tarvelo {

namespace {

// The last tile a seat holds for certain, higher pip first.
std::string UltimaFichaDe(const Contexto& c, int jugador) { return TextoFichaNumero(UltimaFichaCierta(c, jugador)); }

// --- Choices that no option decides: wordings by a pip of the tile. ---

std::string VerboAbrir(const EstadoEleccion& e) { return e.PintaAbierta == e.PintaOpuesta ? "igualar" : "abrir"; }

// The band is picked by the covered pip, not by the random number, so the same tile gets the same
// sentence every time. The limits 2, 4 and 6 are inclusive and together span the pips 0 to 6; a
// covered 3 takes the second wording.
void Conclusion601(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& A = f.NombrePaloAbierto;
    // The verb compares the opened pip with the other end of the chain, which code 500 stored.
    // With ends 3 and 5, playing 3-5 on the 3 opens a 5 that matches the far end, so the text says
    // "igualar"; with a far end of 2 it would say "abrir".
    const std::string V1 = VerboAbrir(e);
    f.Agrega(PorBandas(e.PintaTapada, {
        {2, "Con ese juego tan bueno de " + A + " deberías " + V1 + " la mano a ese palo."},
        {4, "Tienes un magnífico juego de " + A + ", por lo que deberías " + V1 + " el juego a ese palo."},
        {6, "Deberías " + V1 + " la mano al palo de " + A + " porque tienes un magnífico juego de ese palo."},
    }));
}

// The wording only holds for a double. That is why the covered suit can supply the name while the
// opened pip selects the band: on a double the two are the same number.
void Conclusion602(FraseConclusion& f) {
    const std::string& C = f.NombrePaloTapado;
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, "Doblándote a " + C + " soltarías una ficha que, en caso contrario, te ahorcarías tú mismo al jugar la "
                "otra opción que tienes."},
        {3, "Jugando la doble de " + C + " evitarías ahorcártela tú mismo con la otra opción de juego que tienes."},
        {6, "Si te doblas a " + C + " soltarías una ficha que no podrías colocar posteriormente porque te la "
                "ahorcarías tú mismo con tu otra opción de juego."},
    }));
}

// As with 602, the recommended tile must be a double. The last band calls it a high tile, so that
// phrase has to stay with pips 4 to 6; a double 5 gets it and a double 3 does not.
void Conclusion603(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& C = f.NombrePaloTapado;
    f.Agrega(PorBandas(e.PintaAbierta, {
        {1, "Doblándote a " + C + " soltarías una ficha que te puede costar más trabajo jugarla posteriormente. "
                "Además, no hay otra opción que destaque substancialmente sobre esta."},
        {3, "Ninguna otra ficha destaca especialmente sobre la doble de " + C + ", por tanto, jugándola soltarías "
                "una ficha que te podría costar más trabajo colocarla en un turno posterior."},
        {6, "Como no hay ninguna ficha que destaque especialmente sobre la " + NombreDePinta(e.PintaTapada) +
                " doble, si te doblas a " + C + " soltarías una ficha alta que te costaría más trabajo colocarla "
                "posteriormente."},
    }));
}

// This text gives two reasons at once: the player keeps tiles of the suit he opens, and that suit
// is not a strong one of the opponents. Neither is tested here, so whoever sends the code must
// have established both. Codes 607 and 608 each carry just one of them.
void Conclusion605(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, "No hay ninguna opción que parezca que vaya a ser trascendental para el juego. Deberías jugar el " + T +
                ", ya que con esta ficha no quedarías a fallo del palo que abres ni pondrías de cara un palo fuerte "
                "de la pareja contraria."},
        {3, "Deberías evitar quedar a fallo del palo que pones de cara jugando el " + T + ", ya que ninguna de las "
                "posibles opciones parece ser trascendental para el desarrollo de esta mano. Además no abres un palo "
                "fuerte de los contrarios."},
        {6, "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
                "colocar el " + T + ", ya que esta opción no abre un palo fuerte de los oponentes ni te deja a fallo "
                "del palo que pones de cara."},
    }));
}

// The verbs change with the kind of tile. A mixed tile brings a new pip to the end, so the suit is
// opened, while a double leaves the end as it was, so the suit is left open.
void Conclusion606(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& A = f.NombrePaloAbierto;
    // Three verb forms are needed because the sentences differ in grammar: D2 agrees with "el
    // juego", D3 with "la mano", and D1 goes before "de cara". For 4-4 they become "dejar
    // abierto", "dejar abierta" and "dejar"; for 4-6 they are "abrir", "abrir" and "poner".
    const bool doble = e.PintaTapada == e.PintaAbierta;
    const std::string D1 = doble ? "dejar" : "poner";
    const std::string D2 = doble ? "dejar abierto" : "abrir";
    const std::string D3 = doble ? "dejar abierta" : "abrir";
    f.Agrega(PorBandas(e.PintaTapada, {
        {2, "Como el juego de " + A + " parece que es el más favorable, deberías " + D3 + " la mano a ese palo."},
        {4, "Parece que vuestro juego más fuerte podría ser el de " + A + ", por lo que deberías " + D2 +
                " el juego a ese palo."},
        {6, "Deberías " + D1 + " de cara el palo de " + A + " porque tienes más posibilidades con ese palo que con "
                "otro."},
    }));
}

// Only the reason about the opponents' strong suit appears here. Nothing is said about the
// player's own tiles in the opened suit, so 605 is the one to use when that also holds.
void Conclusion607(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, "Deberías jugar el " + T + " y así evitarías poner de cara un palo fuerte de los contrarios, ya que "
                "ninguna de las posibles opciones parece ser trascendental para el desarrollo de esta mano."},
        {3, "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
                "colocar el " + T + ", ya que con esta opción no abres un palo fuerte de la pareja contraria."},
        {6, "No hay ninguna opción que destaque especialmente sobre el resto. Deberías jugar el " + T +
                ", ya que con esta ficha no abres un palo fuerte del contrario."},
    }));
}

// The counterpart of 607: the reason is that the player is not left without the opened suit, and
// the text makes no promise about whose strong suit that is.
void Conclusion608(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, "No hay ninguna opción que parezca que vaya a ser especialmente influyente para tu juego. Deberías "
                "jugar el " + T + ", ya que con esta ficha no quedarías a fallo del palo que abres."},
        {3, "Deberías evitar quedar a fallo del palo que pones de cara jugando el " + T + ", ya que ninguna de las "
                "posibles opciones parece ser especialmente significativa para el desarrollo de esta mano."},
        {6, "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
                "colocar el " + T + ", ya que esta opción no te dejaría a fallo del palo que abre."},
    }));
}

// The sentences state that the opened suit is the one the player holds most of. The count is not
// taken here, so the sender of the code answers for it.
void Conclusion609(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, "Coloca el " + T + " para abrir el palo del que tienes más fichas, porque ninguna opción destaca "
                "especialmente sobre las demás ni parece que vaya a ser trascendental para el desarrollo del juego."},
        {3, "Como ninguna opción parece ser trascendental para el juego ni destaca especialmente sobre las demás, "
                "deberías abrir el palo del que tienes más fichas poniendo en juego el " + T + "."},
        {6, "Al no haber ninguna opción que destaque sobre las demás ni que pueda influir fundamentalmente en el "
                "desarrollo de la mano, deberías colocar el " + T + ", ya que abres el palo del que tienes más "
                "fichas."},
    }));
}

// Unlike 601 and 606, which also recommend a suit, the band follows the opened pip. A 1-5 that
// covers the 1 therefore takes the third wording here, but would take the first one in 601.
void Conclusion610(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& A = f.NombrePaloAbierto;
    const std::string V1 = VerboAbrir(e);
    f.Agrega(PorBandas(e.PintaAbierta, {
        {1, "Deberías optar por " + V1 + " el juego a " + A + ", que parece un palo con posibilidades para vuestra "
                "pareja."},
        {3, "Deberías " + V1 + " el juego a " + A + " que parece un palo prometedor para el posterior desarrollo de "
                "esta mano."},
        {6, "Podrías " + V1 + " el juego al palo de " + A + ", ya que parece que puede ser positivo en el juego de "
                "vuestra pareja."},
    }));
}

// The double is shed too: a clause of the sentence before it, only when one was written.
void Conclusion611(FraseConclusion& f) {
    // Continua removes the last character before adding its clause. With no sentence after the
    // header that character would belong to the header, so the method leaves at once, nothing
    // counts as written and the text stays as it was.
    if (!f.SigueAFrase()) return;
    // Code 611 takes no separator blank, so the last character is still the full stop of the
    // sentence before, and Continua replaces it with the clause. This is why each wording begins
    // with a comma and brings its own full stop.
    f.Continua(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, ", además, soltarías una doble que te podría costar más trabajo colocarla posteriormente."},
        {3, ", además de librarte de una ficha que te podría costar más trabajo jugarla en un turno posterior."},
        {6, ", y también sueltas una ficha doble alta bastante incómoda."},
    }));
}

// Close to 607 but about a later move: the tile does not itself open the opponents' strong suit in
// the texts, it denies others the entry they would need to open it.
void Conclusion612(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {1, "Deberías jugar el " + T + " y así evitarías dar entrada para que pongan de cara un palo fuerte de los "
                "contrarios, ya que ninguna de las opciones parece ser trascendental para el desarrollo de esta "
                "mano."},
        {3, "Al no haber ninguna opción que pueda influir fundamentalmente en el desarrollo de la mano, deberías "
                "colocar el " + T + ", ya que con esta opción no darías la entrada para que pudieran abrir un palo "
                "fuerte de la pareja contraria."},
        {6, "No hay ninguna opción que destaque especialmente sobre el resto. Deberías jugar el " + T +
                ", ya que con esta ficha no das la entrada para que puedan abrir un palo fuerte de los contrarios."},
    }));
}

// --- A last tile that wins the hand. ---

std::string UltimaDelCompanero(const FraseConclusion& f) {
    // The partner is derived from the seat to play, so the result changes with the turn.
    // CompaneroDe answers 0 when the turn is not a seat from the table, and the tile lookup is
    // then asked about 0.
    return UltimaFichaDe(f.c, CompaneroDe(f.c.mesa.JugadorTurno));
}

// The sentence is built in two pieces: a fixed opening without a full stop, then an ending chosen
// by the random number of the hand. Each ending must therefore start with its own comma and close
// the sentence.
void Conclusion613(FraseConclusion& f) {
    const std::string K = UltimaDelCompanero(f);
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega("La opción más favorable sería jugar la " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {32, ", con la que abres el palo de " + A + " para que tu compañero gane la mano con la " + K + "."},
        {65, ", para abrir el palo de " + A + " y que tu compañero gane la mano con la " + K + "."},
        {99, ", porque vas a abrir el palo de " + A + " para que tu compañero pueda ganar la mano con la " + K + "."},
    }));
}

// The partner's last tile carries the same pips as the two ends left by the play, so he can place
// it whatever happens on one of them. The endings name that tile in brackets as the proof.
void Conclusion614(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    const std::string K = UltimaDelCompanero(f);
    // Column 219 of the chosen option decides between singular and plural. The value 1 gives "el
    // mismo palo"; any other, including the 0 that V returns for an index out of range, gives "los
    // mismos palos".
    const std::string M = f.V(219) == 1 ? "el mismo palo" : "los mismos palos";
    f.Agrega(PorBandas(f.azar, {
        {32, "Deberías jugar la " + T + " porque dejarías en ambos extremos de la cadena " + M +
                 " de la última ficha de tu compañero (" + K + "), y te asegurarías de que ganara la mano."},
        {65, "Si juegas la " + T + " dejas en los extremos de la cadena " + M + " de la última ficha de tu compañero (" +
                 K + "), permitiendo que gane seguro esta mano."},
        {99, "Si juegas la " + T + ", como tu compañero tiene sólo una ficha con " + M +
                 " que los que quedarían en la cadena (" + K + "), conseguirías que ganara seguro la mano."},
    }));
}

// Here the partner's last tile is not known, in contrast to 613 and 614. The claim rests on every
// tile he could still hold fitting the chain, so no single tile is named.
void Conclusion615(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    // The sentences use column 220 as the number of tiles the partner might hold, and it is put
    // into words by the routine that names pips. The first band does not show it, so a random
    // number up to 32 leaves it unused.
    const std::string Q = NombreDePinta(f.V(220));
    f.Agrega(PorBandas(f.azar, {
        {32, "Deberías jugar la " + T + " porque, tenga la que tenga tu compañero, seguro que pondría su última ficha "
                 "para ganar la mano con total seguridad."},
        {65, "Si juegas la " + T + " cubres las " + Q + " posibles fichas que podría tener tu compañero, permitiendo "
                 "que gane seguro esta mano."},
        {99, "Si juegas la " + T + ", como las " + Q + " posibles fichas que podrían ser la última de tu compañero "
                 "entrarían con el palo que abres, conseguirías que ganara seguro la mano."},
    }));
}

// Relies on a double leaving both ends unchanged. With ends 3 and 5, playing 3-3 still leaves 3
// and 5, so a partner whose last tile is 3-5 can go out. The recommended tile must be a double for
// the wording to be true.
void Conclusion616(FraseConclusion& f) {
    const std::string K = UltimaDelCompanero(f);
    const std::string& C = f.NombrePaloTapado;
    f.Agrega(PorBandas(f.azar, {
        {32, "Doblándote a " + C + " dejarías abiertos los mismos palos de los extremos de la cadena y, como a tu "
                 "compañero le queda la ficha que coincide con esos palos (" + K + "), te asegurarías de que ganara "
                 "la mano con total seguridad."},
        {65, "Si te doblas a " + C + " dejas igual los extremos de la cadena, permitiendo que tu compañero gane la "
                 "mano porque la ficha que le queda coincide con esos mismos palos (" + K + ")."},
        {99, "Tu compañero tiene sólo una ficha, cuyos dos palos coinciden con los de los extremos de la cadena (" +
                 K + "). Doblándote a " + C + " dejarías abiertos esos palos para que tu compañero gane seguro la "
                 "mano."},
    }));
}

// The sentence has two possible openings, and both leave it unfinished before a verb or subject.
// The endings below are therefore in lower case and need no capital adjustment after "Además, ",
// unlike 645 and 648.
void Conclusion618(FraseConclusion& f) {
    const Contexto& c = f.c;
    const int O = f.V(217);
    // Only after a sentence about the recommended tile may "esta ficha" stand
    // for it; after none, or only warnings on other tiles, the tile is named.
    f.Agrega(c.eleccion.RecomendadaComentada ? std::string("Además, ")
                                             : "La opción más favorable sería jugar la " + f.TextoFicha + ", ya que ");
    // Column 217 holds the seat whose last tile matters, and it selects opposite arguments: leave
    // the partner's suit open, or cut the suit of someone else. The test against 0 is needed
    // because CompaneroDe and V both use 0 for "none", and two zeros would otherwise pass as the
    // partner.
    if (O == CompaneroDe(c.mesa.JugadorTurno) && O != 0) {
        const std::string K = UltimaDelCompanero(f);
        const std::string& A = f.NombrePaloAbierto;
        f.Agrega(PorBandas(f.azar, {
            {32, "dejas abierto el palo de " + A + " para que tu compañero gane la mano con el " + K + "."},
            {65, "vas a dejar abierto el palo de " + A + " y tu compañero va a ganar la mano con el " + K + "."},
            {99, "esta ficha deja abierto el palo de " + A + " para que pueda ganar la mano tu compañero con el " + K +
                     "."},
        }));
    } else {
        // For a seat other than the partner the argument turns to the covered suit, since covering
        // that end is what keeps his last tile from being played. The name and the tile are both
        // taken from the same seat so that they agree.
        const std::string N = NombreDePuesto(c, O);
        const std::string K = UltimaFichaDe(c, O);
        const std::string& C = f.NombrePaloTapado;
        f.Agrega(PorBandas(f.azar, {
            {32, "tapas el palo de " + C + " y evitas que " + N + " gane la mano con el " + K + "."},
            {65, "vas a cortar el palo de " + C + " y " + N + " no podrá ganar la mano con el " + K + "."},
            {99, "esta ficha corta el palo de " + C + " para que " + N + " no pueda ganar la mano con el " + K + "."},
        }));
    }
}

// The gain depends on a tile the next player may hold, so the endings stay conditional. Code 621
// gives the same plan with that tile stated as a fact; keep the two degrees of certainty apart
// when editing either one.
void Conclusion620(FraseConclusion& f) {
    const std::string S = NombreDePuesto(f.c, f.c.conocimiento.JugadorSiguiente);
    // Columns 221 and 222 together form one tile, a pip in each. It is the tile the next player
    // would put down, after which the partner could go out with the one held in K.
    const std::string T = TextoPintas(f.V(221), f.V(222));
    const std::string K = UltimaDelCompanero(f);
    f.Agrega("Deberías jugar el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {32, ", porque si " + S + " tiene el " + T + ", al jugarlo le daría la victoria a tu compañero que ganaría con "
                 "el " + K + "."},
        {65, " y esperar que " + S + " juegue el " + T + ", si lo tiene, para que tu compañero gane la mano colocando "
                 "el " + K + "."},
        {99, ", porque " + S + " puede tener el " + T + " y, si lo juega, tu compañero ganaría la mano con el " + K +
                 "."},
    }));
}

// Shares columns 221 and 222 with 620, but the first and last endings say outright that the next
// player has the tile. The code should be sent only when that is known.
void Conclusion621(FraseConclusion& f) {
    const std::string S = NombreDePuesto(f.c, f.c.conocimiento.JugadorSiguiente);
    const std::string T = TextoPintas(f.V(221), f.V(222));
    const std::string K = UltimaDelCompanero(f);
    f.Agrega("Debes jugar el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {32, ", porque " + S + " tiene la ficha " + T + " y, si la juega, le daría la victoria a tu compañero que "
                 "ganaría con el " + K + "."},
        {65, ", para ver si " + S + " coloca el " + T + " y tu compañero gana la mano jugando el " + K + "."},
        {99, ", porque " + S + " tiene el " + T + " y, si lo juega, tu compañero ganaría la mano colocando el " + K +
                 "."},
    }));
}

// --- The firm of a suit, the mano players and the lead suit. ---

void Conclusion623(FraseConclusion& f) {
    const Contexto& c = f.c;
    const EstadoConocimiento& k = c.conocimiento;
    const int turno = c.mesa.JugadorTurno;
    const std::string& A = f.NombrePaloAbierto;
    const std::string& T = f.TextoFicha;
    // Column 216 tells who is left with the last tile of the opened suit. Any seat other than the
    // one to play is worded as the partner, so the value is expected to be one of those two.
    if (f.V(216) != turno) {
        f.Agrega("Deberías optar por el " + T);
        // The bands are uneven: the third covers only 30 to 39, ten values, while the others cover
        // fifteen. A random number of 39 takes the third ending and 40 the fourth; if a limit is
        // moved, the last one must remain 99 to reach the top of the range.
        f.Agrega(PorBandas(f.azar, {
            {14, ", porque dejarías con la firme del palo de " + A + " a tu compañero."},
            {29, ", porque dejas a tu compañero con la firme del palo de " + A + "."},
            {39, " para que tu compañero se quedara con la firme de " + A + "."},
            {54, " para dejar a tu compañero con la firme del palo de " + A + "."},
            {69, " y que tu compañero se quede con la última ficha del palo de " + A + "."},
            {84, " y dejar con la firme del palo de " + A + " a tu compañero."},
            {99, " porque dejarías con la última ficha del palo de " + A + " a tu compañero."},
        }));
        // The clause about the mano is added only when the partner holds that role. The second
        // test keeps a 0 on both sides, meaning no partner and no mano, from counting as a match.
        if (k.ManoPareja == CompaneroDe(turno) && k.ManoPareja != 0)
            f.Continua(", ya que él es el mano de vuestra pareja.");
    } else {
        // When the player keeps the last tile himself, his being mano is told at the start of the
        // sentence instead of in a closing clause, so this branch needs no call to Continua.
        f.Agrega(k.ManoPareja == turno ? "Al ser el jugador mano de vuestra pareja, deberías colocar la " + T
                                       : "Deberías jugar la " + T);
        f.Agrega(PorBandas(f.azar, {
            {14, " y te quedarías con la firme del palo de " + A + "."},
            {29, ", porque te quedas con la firme del palo de " + A + "."},
            {39, ", porque te quedarías con la firme de " + A + "."},
            {54, " para quedarte con la firme del palo de " + A + "."},
            {69, " y quedarte con la última ficha del palo de " + A + "."},
            {84, " y quedarte tú con la firme del palo de " + A + "."},
            {99, " porque te quedarías con la última ficha del palo de " + A + "."},
        }));
    }
}

// The seat found by the criterion has priority, and the opponents' mano is used only if column 212
// does not contain a seat. All later steps work with that one seat, so the name and the certainty
// test cannot refer to different players.
void Conclusion625(FraseConclusion& f) {
    const EstadoConocimiento& k = f.c.conocimiento;
    const EstadoEleccion& e = f.c.eleccion;
    // The mano the criterion found lacking the open suit (426's R, column
    // 212), in either kind of game.
    const int R = EsPuesto(f.V(212)) ? f.V(212) : ManoRival(f.c);
    const std::string N = NombreDePuesto(f.c, R);
    // He will pass for sure only when he lacks both suits for certain.
    const bool seguro = f.V(126) > 0 && R == k.JugadorSiguiente && FaltaCierta(f.c, R, e.PintaAbierta) &&
                        FaltaCierta(f.c, R, e.PintaOpuesta);
    // Certainty needs the rival to play next, because anyone moving before him could change the
    // ends. If 3-5 covers the 3 and the far end is 2, he must be known to lack both 5 and 2.
    // Otherwise the verbs are softened to "podrías hacer" and "intentar".
    const std::string H = seguro ? "harías" : "podrías hacer";
    // The blank is part of the word, so that the certain form, an empty string, does not leave two
    // blanks in "para hacer pasar".
    const std::string I = seguro ? "" : "intentar ";
    f.Agrega("Deberías jugar el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {14, ", porque " + H + " pasar a " + N + " que es el jugador mano de la pareja oponente y del juego actual."},
        {29, " para " + I + "hacer pasar a " + N + ", mano de la pareja contraria y del juego actual."},
        {39, " ya que " + H + " pasar a " + N + ", que es el jugador mano de la pareja oponente y del juego actual."},
        {54, " para " + I + "hacer pasar al jugador mano de la pareja contraria y del juego actual, que es " + N + "."},
        {69, " para " + I + "hacer que pase el jugador mano actual, que es " + N + "."},
        {84, " para " + I + "hacer pasar al jugador mano de la pareja oponente y de este juego, que es " + N + "."},
        {99, ", ya que " + H + " que pasara " + N + ", jugador mano de la pareja contraria y del juego actual."},
    }));
}

// Recommends the tile for what it avoids: another option could make the partner pass. The
// sentences call the pair's mano "tu compañero", so the code fits only when that role belongs to
// the partner and not to the player himself.
void Conclusion626(FraseConclusion& f) {
    const EstadoConocimiento& k = f.c.conocimiento;
    const std::string N = NombreDePuesto(f.c, k.ManoPareja);
    // This ending carries the full stop, so the wordings below must not add one. It mentions the
    // current game only if the pair's mano is also the mano at this moment.
    const std::string E = k.ManoPareja == k.ManoActual ? " y del juego actual." : ".";
    f.Agrega("Podrías colocar el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {32, ", porque evitarías la otra opción que podría hacer pasar a tu compañero " + N +
                 " que es el jugador mano de tu pareja" + E},
        {65, " para no elegir otra opción que podría hacerle daño a tu compañero " + N +
                 ", jugador mano de vuestra pareja" + E},
        {99, " para evitar jugar otra opción que podría molestar a " + N + ", que es el jugador mano de vuestra "
                 "pareja" + E},
    }));
}

// Here the play is defended by the end it covers, which could make the partner pass. The pip and
// suit names come from the covered side; 629 makes the reverse argument with the side left alone.
void Conclusion628(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string N = NombreDePuesto(f.c, f.c.conocimiento.ManoPareja);
    // The article must agree with the gender of the pip's name, so the two are joined here. The
    // first three endings use this form and the last two speak of the suit instead, which needs no
    // article.
    const std::string C = SegunGenero(e.PintaTapada, "la ", "el ") + NombreDePinta(e.PintaTapada);
    const std::string& P = f.NombrePaloTapado;
    f.Agrega("Deberías jugar el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {19, " para tapar " + C + " y que no pueda hacerle daño a " + N + ", que es el jugador mano de vuestra "
                 "pareja."},
        {39, " y cortar " + C + " que podría hacer pasar a tu compañero, el jugador mano de vuestra pareja."},
        {59, " y así cortarías " + C + " para evitar que pudiera hacer pasar a tu compañero, el jugador mano de "
                 "vuestra pareja."},
        {79, " porque tapas el palo de " + P + ", que podría hacer pasar a tu compañero, el jugador mano de vuestra "
                 "pareja."},
        {99, " porque así taparías el palo de " + P + ", que puede hacer pasar a tu compañero, que es el jugador "
                 "mano de vuestra pareja."},
    }));
}

// The benefit lies in the end that the tile does not touch, so the names are taken from the
// opposite pip and not from the tile. That end harms the opponents' mano only as long as it stays
// uncovered.
void Conclusion629(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string N = NombreDePuesto(f.c, ManoRival(f.c));
    const std::string C = SegunGenero(e.PintaOpuesta, "la ", "el ") + NombreDePinta(e.PintaOpuesta);
    const std::string P = NombreDePalo(e.PintaOpuesta);
    f.Agrega("Puedes elegir el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {24, ", ya que esta ficha no corta " + C + " de la rama opuesta que es un palo molesto para el mano "
                 "contrario."},
        {49, " para dejar abierto en el otro lado de la cadena " + C + " que podría hacerle daño al jugador mano "
                 "contrario " + N + "."},
        {74, " y así dejarías intacto el palo de " + P + " del otro extremo de la cadena para molestar el juego del "
                 "mano de la pareja contraria."},
        {99, " porque no tapas el palo de " + P + " del otro lado de la cadena, que podría hacer pasar a " + N +
                 ", el mano de la pareja oponente."},
    }));
}

// Two different messages share this code. One excuses playing the last tile of the player's own
// lead suit; the other recommends opening or matching a strong suit of the pair.
void Conclusion633(FraseConclusion& f) {
    const Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    const int turno = c.mesa.JugadorTurno;
    const std::string& T = f.TextoFicha;
    const std::string& A = f.NombrePaloAbierto;
    // The opened pip is checked before it is used as an index. If it is not a pip the count
    // becomes 0, and the seat and suit tests that follow still decide which wording is used.
    const int jugadas = EsPinta(e.PintaAbierta) ? c.conocimiento.PalosJugados[static_cast<std::size_t>(e.PintaAbierta)] : 0;
    // The seat test comes first because the later calls use the turn as a seat. The tile has not
    // been played yet, so a count of 1 means the recommended tile is itself the last one. At four
    // tiles played the special wording can still appear; at five the general one is used.
    if (EsPuesto(turno) && EsPaloDeSalida(c, static_cast<std::int16_t>(turno), e.PintaAbierta) &&
        FichasDePaloDe(c, turno, e.PintaAbierta) == 1 && jugadas < 5) {
        // The article and ordinal follow the gender of the pip's name. Only the third wording uses
        // this phrase; the others speak of the suit or of the lead.
        const std::string U = SegunGenero(e.PintaAbierta, "la última ", "el último ") + NombreDePinta(e.PintaAbierta);
        f.Agrega(PorBandas(f.azar, {
            {32, "Aunque no te queden más fichas del palo de tu salida, tienes que jugar el " + T +
                     " para no confundir a tu compañero que espera esa ficha."},
            {65, "A pesar de ser la última ficha que tienes del palo de " + A + ", deberías jugar el " + T +
                     " por coherencia con tu juego de salida."},
            {99, "Aunque sea " + U + " que te queda, no tienes más remedio que jugar el " + T +
                     " porque es lo que espera tu compañero y, si no lo haces así, lo confundirías."},
        }));
        // Leaves here because the text below is a complete sentence of its own, and both would
        // otherwise be written for a single code.
        return;
    }
    // The same comparison as in VerboAbrir, made once and applied to three forms of the verb,
    // since the endings use an infinitive, a second person and a third person. With opened pip 5
    // and far end 5 they are "igualar", "igualas" and "iguala".
    const bool iguala = e.PintaAbierta == e.PintaOpuesta;
    const std::string V = iguala ? "igualar" : "abrir";
    const std::string W = iguala ? "igualas" : "abres";
    const std::string X = iguala ? "iguala" : "abre";
    f.Agrega("La mejor opción sería jugar el " + T);
    f.Agrega(PorBandas(f.azar, {
        {19, " para " + V + " el juego a " + A + " que es uno de vuestros palos fuertes y, de esa manera, propiciar "
                 "el juego de vuestra pareja."},
        {39, ", que " + X + " el juego a " + A + ", uno de vuestros palos fuertes, para desplegar un juego favorable a "
                 "vuestros intereses."},
        {59, ", desplegando el juego de " + A + ", uno de vuestros mejores palos, y favoreciendo vuestra estrategia."},
        {79, " porque " + W + " a " + A + ", uno de vuestros palos más fuertes, y despliegas el juego más ventajoso "
                 "para vuestra pareja."},
        {99, " porque así " + W + " el juego a " + A + ", que es uno de vuestros mejores palos, favoreciendo vuestra "
                 "estrategia."},
    }));
}

// --- Tactical reasons. ---

void Conclusion635(FraseConclusion& f) {
    const std::string& C = f.NombrePaloTapado;
    // The plural article goes with the name of the suit, which is used here as a plural ("son el
    // palo fuerte"). In 628 the singular article goes with the name of the pip; the two pairs
    // cannot be exchanged.
    const std::string art = SegunGenero(f.c.eleccion.PintaTapada, "las ", "los ");
    f.Agrega("La opción más favorable sería jugar el " + f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {19, ", que tapa el palo de " + C + ", el mejor de la pareja oponente."},
        {39, ", porque " + art + C + " son el palo fuerte de la pareja contraria y, de esta manera, obstaculizarías "
                 "su juego."},
        {59, " porque tapas " + art + C + ", el palo preferido de la pareja oponente, y así dificultas el despliegue "
                 "de su juego."},
        {79, " porque así cortarías el palo de " + C + ", que es el mejor palo de la pareja contraria, dificultando "
                 "su estrategia."},
        {99, " para cortar el juego de " + C + ", que es el palo preferido de la pareja contraria, frenando su "
                 "despliegue."},
    }));
}

// Columns 223 and 224 name the suits the partner might open again, and column 225 chooses between
// that reason and the one about the last tile of a suit. The opening is common to both, so each
// ending must complete it.
void Conclusion640(FraseConclusion& f) {
    f.Agrega("La mejor opción sería jugar el " + f.TextoFicha);
    const int s = f.V(223);
    const int t = f.V(224);
    std::string S, K;
    // A 99 in column 224 stands for no second suit. With 4 and 99 only the suit of 4 is named, as
    // the favourite if it heads the pair's ranking and as one of the favourites if not; with 4 and
    // 6 both are joined by "o" in the plural.
    if (t == 99) {
        S = "a " + NombreDePalo(s);
        K = s == f.c.conocimiento.PalosPorFuerzaPareja[1][1] ? "vuestro palo preferido"
                                                              : "uno de vuestros palos preferidos";
    } else {
        S = "a " + NombreDePalo(s) + " o " + NombreDePalo(t);
        K = "vuestros palos preferidos";
    }
    // Zero selects the reopening of a suit, and it is also what V gives for an index out of range.
    // S already contains its "a ", so the first ending puts it in brackets and the others place it
    // straight after the verb phrase.
    if (f.V(225) == 0) {
        f.Agrega(PorBandas(f.azar, {
            {24, " por si tu compañero puede abrir nuevamente el juego a " + K + " (" + S + ")."},
            {49, " para que tu compañero tenga opción de abrir de nuevo el juego " + S + ", " + K + "."},
            {74, " para intentar que tu compañero pueda abrir el juego nuevamente " + S + ", " + K + "."},
            {99, " y, de esta manera, tu compañero podría abrir el juego de nuevo " + S + ", " + K + "."},
        }));
        // Needed because the opening has already been completed; going on would attach a second
        // ending after the full stop.
        return;
    }
    // For the last tile of a suit only the first column counts. A second suit in column 224 has no
    // effect on this ending, nor do the phrases built above.
    const std::string F = NombreDePalo(s);
    f.Agrega(PorBandas(f.azar, {
        {24, " por si tu compañero puede dejarte con la firme del palo de " + F + "."},
        {49, " para que tu compañero tenga opción de darte la firme de " + F + "."},
        {74, " intentando que tu compañero pueda darte la firme de " + F + "."},
        {99, ", y así tu compañero podría dejarte con la firme de " + F + "."},
    }));
}

void Conclusion645(FraseConclusion& f) {
    // When other text precedes, this writes "Además, " and asks for the next letter in lower case,
    // so "Vas a tapar" reads "Además, vas a tapar". The wordings keep their capital for the case
    // in which they open the conclusions. The call must come directly before them.
    f.AdemasSiSigue();
    f.Agrega(PorBandas(f.azar, {
        {32, "Vas a tapar el palo que rehusó jugar tu compañero cortándote tu salida."},
        {65, "Esta ficha va a cortar el palo que no tapó tu compañero al mismo tiempo que cortaba tu salida."},
        {99, "Taparías un palo que rehusó tu compañero cortándote tu salida."},
    }));
}

void Conclusion648(FraseConclusion& f) {
    const std::string& C = f.NombrePaloTapado;
    // The holder of the hanged double, by the facts (the driver sends 648 only
    // when they say an opponent holds it).
    const int poseedor = PoseedorCierto(f.c, NumeroDeFicha(f.c.eleccion.PintaTapada), f.c.mesa.JugadorTurno).PoseedorFicha;
    // A holder who is not a seat is always given the general description, whatever ManoRival
    // returns. The more precise phrase is used only for the opponents' mano.
    const std::string H = EsPuesto(poseedor) && poseedor == ManoRival(f.c) ? "el jugador mano contrario"
                                                                                             : "un jugador contrario";
    f.AdemasSiSigue();
    f.Agrega(PorBandas(f.azar, {
        {32, "Vas a ahorcar la doble de " + C + " que tiene " + H + "."},
        {65, "Esta ficha va a ahorcar la doble de " + C + " que tiene " + H + "."},
        {99, "Le ahorcarías a " + H + " la ficha doble de " + C + "."},
    }));
    // The extra clause needs a value of at least 2 in column 147 and a holder with a single tile
    // left. The seat is checked before it indexes the hand counts, as an unknown holder could
    // otherwise be used as an index.
    if (f.V(147) >= 2 && EsPuesto(poseedor) && f.c.mesa.FichasEnMano[static_cast<std::size_t>(poseedor)] == 1) {
        // Both texts are chosen with the same random number and the same limits, so each clause is
        // written to follow one particular sentence. In the third, "que es la última" refers to
        // the tile that ends the sentence; moving a limit in one table alone would join parts that
        // do not fit.
        f.Continua(PorBandas(f.azar, {
            {32, ", con la que iba a ganar la mano porque es su última ficha."},
            {65, " y con la que ganaría esta mano porque es la última ficha que tiene."},
            {99, ", que es la última que tiene y ganaría la mano."},
        }));
    }
}

// "Igualar" is fixed in the opening instead of being chosen as in 601, so the opened pip is
// expected to match the other end. The ending follows the opened pip: a 4 still takes the second
// one and a 5 the third.
void Conclusion649(FraseConclusion& f) {
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega("Deberías igualar el juego con el " + f.TextoFicha);
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {2, ", puesto que te quedarías con la firme del palo de " + A + ", favoreciendo el despliegue de tu juego de "
                "ataque."},
        {4, " para favorecer tu juego de ataque, ya que te dejaría con la firme del palo de " + A + "."},
        {6, " intentando favorecer tu juego, porque te vas a quedar con la firme del palo de " + A + "."},
    }));
    // Unlike 650, the mano clause concerns the player himself, so the comparison is with the turn
    // and not with the partner. Continua removes the full stop that the chosen ending has just
    // added.
    if (f.c.conocimiento.ManoPareja == f.c.mesa.JugadorTurno)
        f.Continua(", teniendo en cuenta que eres el mano de vuestra pareja.");
}

// The partner, not the player, is left with the remaining tiles of the opened suit. The sentences
// say "todas las fichas", so this differs from the single last tile described in 623.
void Conclusion650(FraseConclusion& f) {
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega("Deberías jugar la " + f.TextoFicha);
    f.Agrega(PorBandas(f.c.eleccion.PintaAbierta, {
        {2, ", puesto que dejarías a tu compañero con todas las fichas que quedan del palo de " + A +
                ", favoreciendo el despliegue de su juego de ataque."},
        {4, " para favorecer el juego de ataque de tu compañero, dejándole con todas las fichas del palo de " + A +
                "."},
        {6, " intentando favorecer el juego de tu compañero que se va a quedar todas las fichas que quedan del palo "
                "de " + A + "."},
    }));
    // The partner is looked up first so that 0 can be excluded below; without that, an undefined
    // partner and an undefined mano would be equal and the clause would be added.
    const int companero = CompaneroDe(f.c.mesa.JugadorTurno);
    if (companero != 0 && f.c.conocimiento.ManoPareja == companero)
        f.Continua(", ya que él es el mano de vuestra pareja.");
}

// The advice covers two moves by the same player: the double now, and a mixed tile when the turn
// comes back after the others have passed. It is true only if none of them can play on the double,
// so the order in the sentences must not be reversed.
void Conclusion656(FraseConclusion& f) {
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega(PorBandas(f.azar, {
        {32, "Si te doblas primero, los otros jugadores pasarán todos en su turno de juego. Luego jugarás la mixta "
             "que más te convenga."},
        {65, "Dóblate primero para que todos los jugadores pasen a " + A + " y, posteriormente, podrás jugar la "
                 "mixta que más te convenga."},
        {99, "Doblándote a " + A + " consigues que los demás jugadores pasen una vez en su turno de juego y, a "
                 "continuación, colocas la mixta que más te convenga."},
    }));
}

// The double comes first to force out the other mixed tile of the suit, which leaves the player
// with the last one. It differs from 656 in that somebody else can answer the double.
void Conclusion657(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& A = f.NombrePaloAbierto;
    // Only the first wording needs this article, because it mentions the other tile by its pip.
    // The remaining two call it "la otra ficha mixta", which does not change with the pip.
    const std::string art = SegunGenero(e.PintaAbierta, "la otra ", "el otro ");
    f.Agrega(PorBandas(f.azar, {
        {32, "Juega primero la doble de " + A + ", otro jugador pondrá en juego " + art +
                 NombreDePinta(e.PintaAbierta) + " y te dejará con la firme de ese palo."},
        {65, "Dóblate a " + A + " con el " + f.TextoFicha + " y así obligas a que el otro jugador coloque la otra "
                 "ficha mixta para quedarte tú con la firme del palo de " + A + "."},
        {99, "Doblándote a " + A + " consigues que otro jugador ponga en juego la otra ficha mixta, quedándote tú con "
                 "la firme de ese palo."},
    }));
}

// The first two wordings say that no other playable tile spares the player's own lead suit. That
// comparison between options is not made here and must hold before the code is sent.
void Conclusion660(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.azar, {
        {32, "Juega el " + T + " porque es la única ficha que no corta tu propio palo de salida."},
        {65, "Deberías elegir el " + T + " porque de todas las opciones posibles es la única que no corta tu salida."},
        {99, "Deberías jugar el " + T + " para no taparte tú mismo el palo de tu salida."},
    }));
}

// The name comes from the opened suit, which on a double equals the covered one. The tile has to
// be a double, since the reason is that it could later be blocked.
void Conclusion670(FraseConclusion& f) {
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega(PorBandas(f.azar, {
        {32, "Jugando la doble de " + A + " vas a evitar que te la puedan ahorcar."},
        {65, "Si te doblas al palo de " + A + " impides que te ahorquen la ficha doble."},
        {99, "Doblándote a " + A + " evitas que te puedan ahorcar esa ficha."},
    }));
}

// The suit named is the covered one, as the tile gives up the player's last mixed tile on that
// side. The four wordings have equal shares of 25 values, so 24 takes the first and 25 the second.
void Conclusion675(FraseConclusion& f) {
    const std::string& C = f.NombrePaloTapado;
    f.Agrega(PorBandas(f.azar, {
        {24, "Como no hay otra alternativa mejor que esta, vas a dejar ir la última mixta del palo de " + C + "."},
        {49, "No hay otra alternativa mejor, por tanto, vas a tener que jugar la última mixta del palo de " + C + "."},
        {74, "Aunque sueltes la última mixta del palo de " + C + ", no tienes una opción alternativa que sea más "
                 "oportuna."},
        {99, "Como no hay otra opción mejor, debes soltar la última mixta del palo de " + C + "."},
    }));
}

}  // namespace

// The frame sends any code from 600 to 677 here, including numbers without a wording such as 604
// or 617. A new wording needs its case in this list, and if it continues the previous sentence, as
// 611 does, its code must also be among those that take no separator blank.
void EscribeConclusionRazones(FraseConclusion& f) {
    switch (f.codigo) {
        case 601: Conclusion601(f); break;
        case 602: Conclusion602(f); break;
        case 603: Conclusion603(f); break;
        case 605: Conclusion605(f); break;
        case 606: Conclusion606(f); break;
        case 607: Conclusion607(f); break;
        case 608: Conclusion608(f); break;
        case 609: Conclusion609(f); break;
        case 610: Conclusion610(f); break;
        case 611: Conclusion611(f); break;
        case 612: Conclusion612(f); break;
        case 613: Conclusion613(f); break;
        case 614: Conclusion614(f); break;
        case 615: Conclusion615(f); break;
        case 616: Conclusion616(f); break;
        case 618: Conclusion618(f); break;
        case 620: Conclusion620(f); break;
        case 621: Conclusion621(f); break;
        case 623: Conclusion623(f); break;
        case 625: Conclusion625(f); break;
        case 626: Conclusion626(f); break;
        case 628: Conclusion628(f); break;
        case 629: Conclusion629(f); break;
        case 633: Conclusion633(f); break;
        case 635: Conclusion635(f); break;
        case 640: Conclusion640(f); break;
        case 645: Conclusion645(f); break;
        case 648: Conclusion648(f); break;
        case 649: Conclusion649(f); break;
        case 650: Conclusion650(f); break;
        case 656: Conclusion656(f); break;
        case 657: Conclusion657(f); break;
        case 660: Conclusion660(f); break;
        case 670: Conclusion670(f); break;
        case 675: Conclusion675(f); break;
        // Nothing is added for an unlisted code, so the sentence is not marked as written. The
        // frame then takes back the separator blank it had put in and the text ends as it did
        // before.
        default: break;
    }
}

}  // namespace tarvelo
