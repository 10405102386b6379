// Conclusions for a single option (501) and for the second (515-525), third
// (540-557) and fourth (573-597) plays of a hand.
#include "analysis/analisis.h"
#include "analysis/conclusiones.h"
#include "analysis/texto_analisis.h"
#include "engine/estado_ajustes.h"
#include "engine/mesa.h"

namespace tarvelo {

namespace {

// Builds the Spanish advice sentences that explain why a domino tile is a good or poor choice. The
// dispatcher at the end picks one function by f.codigo, and that function writes into the same
// FraseConclusion it reads its words and flags from. The wording comes from f.azar through bands
// listed by ascending upper limit up to 99, so here a value of 30 falls in the band ending at 36.
// Agrega adds a sentence, while Continua extends the one already there. Functions that write only
// a clause first ask SigueAFrase, so their codes must come after one that left a finished
// sentence.
void Conclusion501(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.azar, {
        {11, "Sólo tienes una opción, el " + T + "."},
        {24, "Sólo puedes jugar una ficha, el " + T + "."},
        {36, "Sólo puedes jugar el " + T + "."},
        {49, "La única opción es el " + T + "."},
        {61, "La única ficha que puedes jugar es el " + T + "."},
        {74, "La única ficha que tienes para jugar es el " + T + "."},
        {86, "El " + T + " es la única ficha que tienes para jugar."},
        {99, "El " + T + " es la única ficha que puedes jugar."},
    }));
}

// Praises opening a suit the player holds well, then adds up to two optional parts driven by
// flags. One f.azar serves the main sentence, the V(19) ending and the V(18) sentence, so their
// wordings move together: 30 takes the third main band (up to 44), the first V(19) ending (up to
// 32) and the second V(18) text (up to 59).
void Conclusion515(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& T = f.TextoFicha;
    // The three pieces are joined with no spaces added here, so any spacing between them has to be
    // inside the pieces themselves. The same holds for ClausulaDoble wherever it follows a suit
    // name below.
    const std::string juego = f.CalificacionJuego + f.NombrePaloAbierto + f.ClausulaDoble;
    // The verb phrase has to fit directly before "el" and the tile, since it is followed by that
    // article in the bands that use it. The band ending at 59 keeps a fixed "jugar" and ignores
    // this choice.
    const std::string verbo = f.V(203) != 0 ? "cortar la salida con" : "jugar";
    const std::string N = std::to_string(f.V(10));
    f.Agrega(PorBandas(f.azar, {
        {14, "Teniendo un juego " + juego + ", la mejor opción es " + verbo + " el " + T + "."},
        {29, "Como tienes un juego " + juego + ", una buena elección sería " + verbo + " el " + T + "."},
        {44, "Tienes un juego " + juego + ", lo que te aconseja " + verbo + " el " + T + "."},
        {59, "Teniendo " + N + " fichas de ese palo" + f.ClausulaDoble + ", podrías jugar el " + T +
                 " para abrir el juego a " + f.NombrePaloAbierto + "."},
        {79, "Tienes " + N + " fichas del palo de " + f.NombrePaloAbierto + f.ClausulaDoble + ". Puedes " + verbo +
                 " el " + T + " para abrir el juego a ese palo."},
        {99, "Puedes " + verbo + " el " + T + " ya que, con " + N + " fichas que tienes del palo de " +
                 f.NombrePaloAbierto + f.ClausulaDoble + ", es una buena elección."},
    }));
    // V(19) is tested first and excludes V(22): one ending warns that the opening suit can still
    // be matched, the other says it cannot, so both in one sentence would contradict each other.
    if (f.V(19) != 0) {
        // These endings start with a comma because they finish the sentence written just above.
        // Agrega would leave them standing after its period.
        f.Continua(PorBandas(f.azar, {
            {32, ", a pesar de que existe la posibilidad de que puedan igualar al palo de salida."},
            {65, ", aunque dejes abierta la posibilidad de que igualen al palo de salida."},
            {99, ", contando con que vas a dar opción a que igualen al palo de salida."},
        }));
    } else if (f.V(22) != 0) {
        // The band here is picked by the open pip, not by f.azar, so the limits stop at 6 and the
        // same suit gets the same ending: pips 0 to 2 the first, 3 and 4 the second, 5 and 6 the
        // third.
        f.Continua(PorBandas(e.PintaAbierta, {
            {2, ", y además impides que igualen al palo de salida de la pareja contraria."},
            {4, ", y además no permites que puedan igualar al palo de salida."},
            {6, ", además de que los contrarios no pueden igualar a su palo de salida."},
        }));
    }
    // Independent of the two endings above, so it can follow either of them or neither. It has to
    // come after them, because Continua would otherwise attach the ending to this sentence instead
    // of the main one.
    if (f.V(18) != 0) {
        f.Agrega(PorBandas(f.azar, {
            {29, " Además marcas el palo del único doble que tienes para que tu compañero te facilite su colocación "
                 "y poder desarrollar el buen juego sin dobles que te quedaría."},
            {59, " También le indicas a tu compañero el palo del único doble que tienes para que te pueda facilitar "
                 "su salida y así podrías desplegar un buen juego sin dobles con el que te quedarías."},
            {99, " El único doble que tienes es el de " + f.NombrePaloAbierto +
                     ", así que tu compañero deberá facilitarte su colocación para así quedarte con un buen juego "
                     "sin dobles."},
        }));
    }
}

// Recommends a tile that keeps the opening suit from being matched and still leaves the player
// another tile of the open suit. The text states both as facts without testing them, so this code
// is only right for a choice where they hold.
void Conclusion520(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& T = f.TextoFicha;
    // The article must agree with the pip name that follows it, the feminine form being passed
    // first. Only the last band uses it, and the trailing space separates it from the name.
    const std::string unico = SegunGenero(e.PintaAbierta, "la única ", "el único ");
    f.Agrega(PorBandas(f.azar, {
        {32, "La " + T + " evita que igualen al palo de salida y, además, no quedas a fallo de " +
                 f.NombrePaloAbierto + " porque no es la única ficha que tienes de ese palo."},
        {65, "Con la " + T + " evitas que puedan igualar al palo de salida y, además, no te quedarías a fallo de ese "
                 "palo de " + f.NombrePaloAbierto + "."},
        {99, "Jugando la " + T + " no hay posibilidad de que igualen al palo de salida y, además, no quedarías a "
                 "fallo de ese palo porque no es " + unico + NombreDePinta(e.PintaAbierta) + " que tienes."},
    }));
}

// Counterpart of 520 for a double: the opening suit is still protected, but the player is left
// without tiles of the open suit. The wording calls the tile a double in all three bands, so it
// must not be used for a mixed tile.
void Conclusion525(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.azar, {
        {33, "La opción de la ficha doble " + T + " es más conservadora, pero evita que igualen al palo de salida "
                 "aunque quedas a fallo de " + f.NombrePaloAbierto + "."},
        {65, "La elección de la doble " + T + " es conservadora, pero evita que igualen al palo de salida aunque "
                 "quedas a fallo de " + f.NombrePaloAbierto + "."},
        {99, "Si elijes la doble " + T + " impides que igualen al palo de salida aunque quedas a fallo de " +
                 f.NombrePaloAbierto + ". Opción conservadora."},
    }));
}

// Excuses a poor double by saying that no mixed tile would let the partner reopen the suit he led
// without leaving the player void in some suit.
void Conclusion540(FraseConclusion& f) {
    // With V(230) set nothing is written at all, so a clause code that runs next sees whatever
    // text was there before this one.
    if (f.V(230) != 0) return;
    const std::string& T = f.TextoFicha;
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega(PorBandas(f.azar, {
        {32, "Juega la " + T + ". Aunque elegir la doble de " + A + " no es una buena jugada, no dispones de ninguna "
                 "ficha mixta que no te deje a fallo de algún palo y que permita a tu compañero abrir de nuevo el "
                 "juego a su palo de salida."},
        {65, "Elije la " + T + ". A pesar de no ser una buena jugada, el doble de " + A + " es la mejor opción de que "
                 "dispones, ya que no tienes ninguna ficha mixta que de entrada a tu compañero para que abra de "
                 "nuevo su palo de salida y que no te deje a fallo de algún palo."},
        {99, "Coloca la " + T + ". Jugar el doble de " + A + " no es una opción muy buena, pero es la mejor que "
                 "puedes elegir, puesto que no dispones de ninguna ficha mixta que, sin dejarte al fallo de algún "
                 "palo, permita que tu compañero juegue de nuevo su palo de salida."},
    }));
}

// Same advice as 540 without its reason about mixed tiles and without the V(230) test, so this one
// adds its sentence unconditionally.
void Conclusion546(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega(PorBandas(f.azar, {
        {32, "Juega la " + T + ". Aunque elegir la doble de " + A + " es una mala jugada, no tienes otra opción "
                 "mejor."},
        {65, "Elije la " + T + ". A pesar de ser una mala jugada, el doble de " + A + " es la mejor opción de que "
                 "dispones."},
        {99, "Coloca la " + T + ". Jugar el doble de " + A + " es una mala opción, pero es la mejor que puedes "
                 "elegir."},
    }));
}

// Recommends a tile even though it uses up the player's last one of the open suit. Four of the
// five bands say so directly; the one ending at 79 speaks of a poor hand with a single tile of
// that pip instead.
void Conclusion547(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string& T = f.TextoFicha;
    const std::string& A = f.NombrePaloAbierto;
    // Needed only by the band that ends at 79, where "sólo" is followed by the article and the pip
    // name; the gender of the name decides between the two forms.
    const std::string un = SegunGenero(e.PintaAbierta, "una ", "un ");
    f.Agrega(PorBandas(f.azar, {
        {19, "Aunque te quedas a fallo de " + A + ", la mejor opción es jugar la " + T + "."},
        {39, "Jugando a " + A + " te quedas sin ninguna ficha de ese palo, pero a pesar de ello la " + T +
                 " es la mejor opción."},
        {59, "Al jugar la ficha " + T + " quedas a fallo de " + A + ", pero es la mejor elección que puedes hacer."},
        {79, "Aunque tienes un mal juego con sólo " + un + NombreDePinta(e.PintaAbierta) +
                 ", la opción menos mala es jugar el " + T + "."},
        {99, "Aunque quedas a fallo de " + A + ", la opción menos mala es jugar el " + T + "."},
    }));
}

// Weighs a strong suit against the risk of making the partner pass. The suit description is built
// as in 515, but the verb stays "jugar" and no flags are read, so the result is a single sentence.
void Conclusion548(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    const std::string juego = f.CalificacionJuego + f.NombrePaloAbierto + f.ClausulaDoble;
    f.Agrega(PorBandas(f.azar, {
        {24, "Teniendo un juego " + juego + ", puedes hacerle algún daño a tu compañero, pero aún así, la mejor "
                 "opción es jugar el " + T + "."},
        {49, "Jugando el " + T + " corres el riesgo de hacer pasar a tu compañero, pero aún así, la mejor opción es "
                 "jugar esa ficha porque tienes un juego " + juego + "."},
        {74, "Con ese juego " + juego + ", podrías hacer pasar a tu compañero pero, a pesar de ello, jugar el " + T +
                 " sería la mejor elección."},
        {99, "Tienes un juego " + juego + ", con el que correrías el riesgo de hacer pasar a tu compañero, pero el " +
                 T + " es la mejor opción que puedes elegir."},
    }));
}

void Conclusion550(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    // The pip name is used here, not NombrePaloAbierto, because the text puts it right before
    // "doble" to name a tile. The first band names no double by pip and leaves it unused.
    const std::string pinta = NombreDePinta(f.c.eleccion.PintaAbierta);
    f.Agrega(PorBandas(f.azar, {
        {33, "La opción de la ficha " + T + " es la mejor porque una doble deja abiertos los dos palos de la salida. "
                 "Una ficha mixta podría permitir al siguiente jugador igualar a un palo que hiciera pasar a tu "
                 "compañero."},
        {65, "La elección del " + pinta + " doble deja abiertos los dos palos de salida de tu compañero. La " + T +
                 " es la mejor opción ya que una ficha mixta podría permitir al siguiente jugador igualar y hacer "
                 "pasar a tu compañero."},
        {99, "Si elijes el " + pinta + " doble no cortas ninguno de los palos de salida. La " + T +
                 " es la mejor elección. Una ficha mixta daría opción a la pareja contraria de igualar a un palo que "
                 "hiciera daño a tu compañero."},
    }));
}

// Justifies a mixed tile that makes both ends show one of the suits the partner led. The optional
// ending about the partner's double continues this same sentence.
void Conclusion552(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    const std::string& A = f.NombrePaloAbierto;
    f.Agrega(PorBandas(f.azar, {
        {32, "La opción de la ficha " + T + " es la más acertada, ya que igualas la mano a " + A +
                 ", uno de los palos de salida de tu compañero."},
        {65, "La mejor opción es jugar la ficha mixta " + T + ", que igualaría la mano a " + A +
                 ", un palo de salida de tu compañero."},
        {99, "La elección de la ficha " + T + " parece ser la mejor opción porque igualaría la cadena a " + A +
                 ", uno de los palos de la salida de tu compañero."},
    }));
    // When V(47) is set, the partner's chance to play the double of that suit is added. The bands
    // have the same limits as above, so each main wording is paired with one fixed ending.
    if (f.V(47) != 0) {
        f.Continua(PorBandas(f.azar, {
            {32, ", permitiendo además que pueda doblarse si tiene la ficha doble."},
            {65, ", y así posibilitarías que se doblara si tuviera la ficha doble."},
            {99, " y, además, tiene la oportunidad de jugar la ficha doble si está en su poder."},
        }));
    }
}

// Admits that the tile cuts the partner's own opening suit, for want of a better one. It reads
// only the tile text and f.azar, so the choice of this code alone decides whether the claim is
// true.
void Conclusion554(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.azar, {
        {32, "La opción de la ficha " + T + " es una mala jugada porque estarías cortando la salida de tu compañero, "
                 "pero no tienes posibilidad de elegir otra mejor."},
        {65, "La opción de jugar la ficha mixta " + T + ", que corta la salida de tu compañero, es pésima, pero no "
                 "tienes otra opción mejor."},
        {99, "La elección de la ficha " + T + " es una mala opción porque cortas el palo de la salida de tu "
                 "compañero, pero no tienes otra posibilidad que sea mejor que esta."},
    }));
}

// A clause giving the partner's chance to return to the suit he led. It has no subject or verb for
// the tile itself, so without a sentence before it nothing is written.
void Conclusion556(FraseConclusion& f) {
    if (!f.SigueAFrase()) return;
    // The suit is taken from the opposite end, the one this tile does not change. Only the last
    // three bands name it; the others just say "su palo de salida".
    const std::string S = NombreDePalo(f.c.eleccion.PintaOpuesta);
    f.Continua(PorBandas(f.azar, {
        {14, ", porque dejas abierta la posibilidad de que tu compañero abra de nuevo su palo de salida."},
        {29, ", teniendo en cuenta que dejas abierta la posibilidad de que tu compañero iguale la mano al palo al que "
             "ha salido."},
        {44, ", además tu compañero tiene la opción de cuadrar la mano a su palo de salida."},
        {59, " ya que das opción a tu compañero de jugar de nuevo a " + S + ", su palo de salida."},
        {79, " y así tu compañero podría tener opciones de jugar nuevamente a " + S + ", su salida."},
        {99, " y tu compañero tiene opción de abrir nuevamente el juego a su palo de salida (" + S + ")."},
    }));
}

// Opposite of 556: concedes that the partner cannot repeat his suit at this end. It is likewise a
// clause and is dropped when no sentence precedes it.
void Conclusion557(FraseConclusion& f) {
    if (!f.SigueAFrase()) return;
    std::string L;
    // A double leads one suit and a mixed tile two, so the record of the opening play decides
    // between "su palo de salida." and "uno de sus palos de salida.". The pointer is tested
    // because the lookup can give no record.
    if (const RegJugada* salida = JugadaDeMano(f.c, 1))
        L = std::string(salida->Doble != 0 ? "su palo" : "uno de sus palos") + " de salida.";
    // The suit comes from V(226) here, not from PintaOpuesta as in 556. The first three bands end
    // in L, which brings the closing period; the last band leaves L out and carries its own.
    const std::string P = NombreDePalo(f.V(226));
    f.Continua(PorBandas(f.azar, {
        {24, ", aunque tu compañero no tenga opción de repetir por este lado a " + P + ", " + L},
        {49, ", aunque tu compañero no pueda abrir de nuevo por este lado a " + P + ", " + L},
        // "por este lado" as in its sibling bands: the suit may still show at the other end.
        {74, ", a pesar de que tu compañero no pueda jugar de nuevo por este lado a " + P + ", " + L},
        {99, ", aunque por este lado tu compañero no tenga opción de repetir el palo de " + P + "."},
    }));
}

// Neutral praise that gives no reason. It leaves a complete sentence, which is what a clause such
// as 575 needs in order to attach its explanation.
void Conclusion573(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    f.Agrega(PorBandas(f.azar, {
        {24, "La " + T + " es la elección más acertada."},
        {49, "La opción de la ficha " + T + " es la más acertada."},
        {74, "La ficha " + T + " es la mejor elección."},
        {99, "La elección de la ficha " + T + " puede ser la mejor opción."},
    }));
}

// Explains a choice by the lack of a tile that covers the opponents' suit. Some wordings begin
// with a comma and others with a space, so the joining mark belongs to the text and is not added
// separately.
void Conclusion575(FraseConclusion& f) {
    if (!f.SigueAFrase()) return;
    f.Continua(PorBandas(f.azar, {
        {32, ", ya que no puedes cortar el palo del jugador contrario."},
        {65, " puesto que no tienes ficha para cortar el palo del jugador contrario."},
        {99, " al no poder tapar el palo abierto por la pareja contraria."},
    }));
}

// A strong suit to win with: a clause of the fourth play's first sentence
// while it is the second sentence, else a sentence of its own.
void Conclusion576(FraseConclusion& f) {
    const std::string& A = f.NombrePaloAbierto;
    const std::string resto = PorBandas(f.azar, {
        {32, "tienes un magnífico juego de " + A + " con el que tendrías opciones de ganar la mano."},
        {65, "como tienes un magnífico juego de " + A + " puedes intentar aprovecharlo para ganar esta mano."},
        {99, "con el juego excelente de " + A + " que tienes, podrías intentar ganar la mano."},
    });
    // An f.azar outside the bands gives an empty string. Leaving now matters because the steps
    // below remove characters from the existing text, which would then be damaged with nothing put
    // in their place.
    if (resto.empty()) return;
    // The openings below bring their own leading space or comma, so a pending separator has to go
    // first. This also lets the next removal reach the period and not the separator.
    if (f.separador) f.QuitaUltimo();
    // The test must follow the removal above, since it looks at how the text ends. With more than
    // two sentences already counted, the period stays and the conclusion stands alone.
    const bool continua = f.c.eleccion.NumFrasesConclusion <= 2 && f.SigueAFrase();
    if (continua) f.QuitaUltimo();
    // The connective is banded to fit the text chosen above: as a clause, 20 gives " ya que tienes
    // un magnífico juego" and 50 gives ", porque como tienes". As a separate sentence, 50 gives "
    // Además, como tienes".
    const std::string apertura = continua ? PorBandas(f.azar, {{32, " ya que "}, {65, ", porque "}, {99, ", puesto que "}})
                                          : PorBandas(f.azar, {{32, " Así mismo, "}, {99, " Además, "}});
    f.Agrega(apertura + resto);
}

// A complete sentence about shedding points from a weak hand. "También" and "además" style wording
// assumes that an earlier reason was given, yet SigueAFrase is not consulted.
void Conclusion577(FraseConclusion& f) {
    f.Agrega(PorBandas(f.azar, {
        {49, "Como tienes un juego bastante flojo, aprovechas también para soltar puntos."},
        {99, "También consigues soltar puntos porque tienes un juego débil."},
    }));
}

// Names the one tile that would let the partner show the opposite suit again at the end just
// played. If the tile opens 3 and the other end shows 5, the partner needs the 3-5: it covers the
// 3 and leaves a 5 there too.
void Conclusion578(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const std::string E = TextoPintas(e.PintaAbierta, e.PintaOpuesta);
    const std::string P = NombreDePalo(e.PintaOpuesta);
    f.Agrega(PorBandas(f.azar, {
        {32, "Esta ficha le daría a tu compañero la opción de repetir el palo abierto anteriormente (" + P +
                 ") con el " + E + "."},
        {65, "Con esta ficha das opción a tu compañero de jugar nuevamente a " + P + " con el " + E + ", si lo tiene."},
        {99, "Tu compañero podría abrir de nuevo el palo de " + P + " si tuviera el " + E + "."},
    }));
}

// Covering the opponents' suit, with up to two more clauses.
void Conclusion585(FraseConclusion& f) {
    // Everything below is added with Continua, clause after clause in one sentence, so the whole
    // function depends on having a sentence to extend.
    if (!f.SigueAFrase()) return;
    const Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    const EstadoConocimiento& k = c.conocimiento;
    // V(203) chooses the same distinction as in 515: whether what is being covered is the opening
    // or just a suit. Both forms carry their article because the bands place them straight after
    // the verb.
    const std::string C = f.V(203) != 0 ? "la salida" : "el palo";
    bool todas = true;
    // Options are numbered from 1, and the first is the reference. Each later one must share its
    // column 1 and have a different value in column 2. With 4 as reference, an entry 4 and 5
    // passes, while 3 and 5 or 4 and 4 clears the flag. MaxOpciones keeps the index within the
    // table.
    for (int i = 2; i <= e.NumOpciones && i <= MaxOpciones; ++i) {
        if (e.TablaOpciones[i][1] != e.TablaOpciones[1][1] || e.TablaOpciones[i][1] == e.TablaOpciones[i][2])
            todas = false;
    }
    if (todas) {
        // The pip name function doubles as a number word here, turning the count of options into
        // text after "cualquiera de las".
        f.Continua(PorBandas(f.azar, {
            {49, ", aunque cualquiera de las " + NombreDePinta(e.NumOpciones) + " opciones posibles cortarían " + C +
                     " del jugador contrario."},
            {99, ", teniendo en cuenta que, de todas maneras, cualquiera de las posibles opciones taparían " + C +
                     " de la pareja contraria."},
        }));
    } else {
        f.Continua(PorBandas(f.azar, {
            {32, ", ya que cortas " + C + " del jugador contrario."},
            {65, ", puesto que tapas " + C + " de la pareja contraria."},
            {99, ", ya que cortas " + C + " del contrario."},
        }));
    }
    const int turno = c.mesa.JugadorTurno;
    const int propias = FichasDePaloDe(c, turno, e.PintaAbierta);
    // Comparing counts and not suits lets a tie pass: 3 tiles of the open suit against 3 of the
    // first suit in the player's ranking still counts as the best suit. The minimum of 3 stops 2
    // against 2 from being called a strong game.
    if (propias == FichasDePaloDe(c, turno, k.OrdenPalosTurno[1]) && propias >= 3) {
        f.Continua(PorBandas(f.azar, {
            {50, " abriendo el juego a tu mejor palo."},
            {99, " poniendo de cara el palo de tu juego fuerte."},
        }));
    }
    // DuenoExtremo is read only for sides 1 and 2; another value of LadoOpuesto gives 0 instead of
    // an index outside that range.
    const int duenoOpuesto = e.LadoOpuesto >= 1 && e.LadoOpuesto <= 2 ? k.DuenoExtremo[e.LadoOpuesto] : 0;
    // V(89) takes precedence because its text is more specific: it says the matched suit was the
    // partner's. The second branch needs both ends equal and the opposite end not owned by the
    // player who opened. Only one of the two can be written.
    if (f.V(89) != 0) {
        f.Continua(PorBandas(f.azar, {
            {50, " e igualas la cadena al palo que jugó tu compañero para intentar hacerle daño al jugador contrario "
                 "que salió."},
            {99, ", y también cuadras la mano al palo abierto por tu compañero, por lo que podrías hacer pasar al "
                 "oponente que salió."},
        }));
    } else if (duenoOpuesto != c.mesa.JugadorSalida && e.PintaAbierta == e.PintaOpuesta) {
        f.Continua(PorBandas(f.azar, {
            {50, " e igualas a un palo que puede hacerle daño al jugador que salió."},
            {99, ", y también cuadras la mano a un palo que puede hacer pasar al jugador oponente que salió."},
        }));
    }
}

// The tile that joins the ends is in the hand in turn. The first wording is a
// sentence of its own ("Además ..."), so it keeps the period before it.
void Conclusion593(FraseConclusion& f) {
    // The guard covers both wordings, including the one that forms its own sentence, because that
    // one also opens with "Además" and needs something to add to.
    if (!f.SigueAFrase()) return;
    const EstadoEleccion& e = f.c.eleccion;
    // The text names the tile carrying both end pips. A domino set has a single copy of it, so
    // while the player holds it no opponent can use it to make this end equal to the other.
    const std::string E = TextoPintas(e.PintaAbierta, e.PintaOpuesta);
    const std::string P = NombreDePalo(e.PintaOpuesta);
    // The ranges are tested by hand because the two halves need different calls, Agrega and
    // Continua, and PorBandas only chooses text. A value outside 0 to 99 writes nothing.
    if (f.azar >= 0 && f.azar <= 49) {
        f.Agrega(" Además tienes el " + E + ", por lo que evitas que los oponentes puedan igualar a " + P + ".");
    } else if (f.azar >= 50 && f.azar <= 99) {
        f.Continua(", y los contrarios no pueden igualar a " + P + " porque tú tienes el " + E + ".");
    }
}

// Accepts matching an opposing suit because the player's own game is strong enough to win the
// hand.
void Conclusion594(FraseConclusion& f) {
    const Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    const int duenoOpuesto = e.LadoOpuesto >= 1 && e.LadoOpuesto <= 2 ? c.conocimiento.DuenoExtremo[e.LadoOpuesto] : 0;
    // The shared ending names the opening suit only when the opposite end belongs to the player
    // who opened; otherwise, also when no side was valid and the owner is 0, it speaks of an
    // opposing suit in general. It holds the final period, so the bands stop after a comma.
    const std::string F = duenoOpuesto == c.mesa.JugadorSalida ? "aunque iguales al palo de la salida contraria."
                                                               : "aunque iguales al palo contrario.";
    f.Agrega(PorBandas(f.azar, {
        {32, "Tienes un muy buen juego que te puede permitir ganar la mano, " + F},
        {65, "Dispones de un juego lo suficientemente fuerte como para ganar esta mano, " + F},
        {99, "Tienes un juego muy bueno con el que podrías ganar la mano, " + F},
    }));
}

// Tells the player to lead for the pair now that the partner has passed. The pass is stated and
// not tested, so the code must be selected only after one.
void Conclusion597(FraseConclusion& f) {
    f.Agrega(PorBandas(f.azar, {
        {32, "Como tu compañero ha pasado eres el jugador mano de la pareja y tienes que buscar entrar con tu juego."},
        {65, "Ahora eres el jugador mano de tu pareja porque tu compañero pasó, por lo que deberías buscar la entrada "
             "de tu juego."},
        {99, "Tu compañero ha pasado, por tanto, tú eres el jugador mano de la pareja y debes intentar desarrollar tu "
             "juego."},
    }));
}

}  // namespace

// The functions above are local to this file, so a new conclusion can be reached only through a
// case here. A code without one leaves the text untouched and gives no sign of it.
void EscribeConclusionJugadas(FraseConclusion& f) {
    switch (f.codigo) {
        case 501: Conclusion501(f); break;
        case 515: Conclusion515(f); break;
        case 520: Conclusion520(f); break;
        case 525: Conclusion525(f); break;
        case 540: Conclusion540(f); break;
        case 546: Conclusion546(f); break;
        case 547: Conclusion547(f); break;
        case 548: Conclusion548(f); break;
        case 550: Conclusion550(f); break;
        case 552: Conclusion552(f); break;
        case 554: Conclusion554(f); break;
        case 556: Conclusion556(f); break;
        case 557: Conclusion557(f); break;
        case 573: Conclusion573(f); break;
        case 575: Conclusion575(f); break;
        case 576: Conclusion576(f); break;
        case 577: Conclusion577(f); break;
        case 578: Conclusion578(f); break;
        case 585: Conclusion585(f); break;
        case 593: Conclusion593(f); break;
        case 594: Conclusion594(f); break;
        case 597: Conclusion597(f); break;
        default: break;
    }
}

}  // namespace tarvelo
