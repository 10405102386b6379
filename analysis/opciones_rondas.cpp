// Options: the remarks of the first rounds of a hand (codes 315-392): strong
// suits and doubles, matching the chain ends, the suits of the opening lead,
// and whose suit a play covers.
#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/opciones.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"

#include <array>

namespace tarvelo::opciones {

using std::string;
using std::string_view;

namespace {

// Gives a count as figures. Remarks 324 and 340 instead write small counts in words, through
// NombreDePinta.
string Digitos(int n) { return std::to_string(n); }

// The text with its first letter in upper case (the role texts are plain ASCII).
string Capital(string s) {
    // Only the first byte is tested and changed, so 't' becomes 't' - 'a' + 'A' = 'T' and the
    // multibyte ñ or ó further on in a role text stays intact. An empty text is returned as it
    // came, because the size test runs before s[0] is read.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

}  // namespace

// --- strong suits, opening suit and doubles ---

void Escritor::Codigo315() {
    // These sentences take the strength of the suit for granted and nothing here checks it, so
    // whoever raises the code must have established it. The list is built on each call because
    // NomA changes with the play.
    const Frases<5> f{"Sería una buena opción de abrir el juego a " + NomA + " que es un palo fuerte.",
                      "Es una buena opción abrir a " + NomA + ", un palo fuerte.",
                      "Es una buena oportunidad de mandar alguna ficha del palo de " + NomA + ", un palo fuerte.",
                      "Abrir a " + NomA + " es una buena elección porque es un palo muy fuerte.",
                      "El palo de " + NomA + " es un palo bastante fuerte."};
    Agrega(EligeTexto(f, CincoBandas(azar)));
}

// Goes further than 315: the texts claim that this is the best suit of the hand, not merely a
// strong one. Again the claim is not tested here.
void Escritor::Codigo316() {
    const Frases<5> f{"El de " + NomA + " es tu mejor palo.", "El mejor juego que tienes es el de " + NomA + ".",
                      "El de " + NomA + " es tu juego más fuerte.", "Tu palo más fuerte es el de " + NomA + ".",
                      "El juego de " + NomA + " es el más fuerte que tienes."};
    Agrega(EligeTexto(f, CincoBandas(azar)));
}

void Escritor::Codigo318() {
    // No name or figure enters these texts, so the list can be static and is built once. A text
    // that needs NomA or another value of the play must go in a list built per call, or it would
    // keep the value of the first call.
    static const Lista<3> f{"Abre el juego al palo de tu única doble.", "Pone en juego el palo de tu única doble.",
                            "Mandarías el palo de la única doble que tienes."};
    Agrega(EligeTexto(f, TresBandas(azar)));
}

// Builds one reason, D, from two optional halves and sets it into the sentence. a1 switches on the
// half about doubles and a2 the half about the strong suit. The final texts all lean on D, so at
// least one of the two has to be nonzero for the sentence to give a reason.
void Escritor::Codigo323() {
    string D;
    if (a1 != 0) {
        static const Lista<3> dobles{"un magnífico juego sin dobles", "un buen juego con sólo una doble",
                                     "un juego aceptable con dos dobles"};
        // The number of doubles is itself the index: 0 gives "sin dobles", 1 "sólo una doble", 2
        // "dos dobles". The order of the list therefore matters, and it has no wording for three
        // or more. The seat is checked first because turno is used as a subscript.
        D = EligeTexto(dobles, EsPuesto(turno) ? k.DoblesEnMano[static_cast<std::size_t>(turno)] : -1);
    }
    if (a2 != 0) {
        // The joining words go in only when the first half left some text. With one double and
        // four tiles of the best suit, D becomes "un buen juego con sólo una doble y, además, un
        // juego excelente con 4" plus the suit name.
        if (!D.empty()) D += " y, además, ";
        const int mejor = k.OrdenPalosTurno[1];
        D += "un juego excelente con " + Digitos(FichasDePalo(turno, mejor)) + " " + NombreDePalo(mejor);
    }
    const Frases<4> f{"Mandarías a un palo bajo, justificado porque tienes " + D + ".",
                      "Buena opción de abrir un palo bajo porque tienes " + D + ".",
                      "Esta ficha abre el juego a un palo bajo, teniendo en cuenta que tienes " + D + ".",
                      "Abrirías el juego a un palo bajo de forma justificada, porque tienes " + D + "."};
    // The wording is chosen from the suit T and not from azar. Three cut values make four groups,
    // matching the four texts, so a change to one list needs a change to the other.
    Agrega(EligeTexto(f, GrupoPinta(T, {1, 3, 5})));
}

// Same two-part reason as 323, for a hand described as regular: a1 adds the doubles and a2 the
// strong suit, with "y, además," between them when both are present.
void Escritor::Codigo324() {
    string D;
    // NombreDePinta serves here as a number word: the count of doubles is passed as if it were a
    // pip value, so that 2 reads as a word before "dobles".
    if (a1 != 0 && EsPuesto(turno)) D = NombreDePinta(k.DoblesEnMano[static_cast<std::size_t>(turno)]) + " dobles";
    if (a2 != 0) {
        if (!D.empty()) D += " y, además, ";
        D += "un palo fuerte de sólo " + Digitos(FichasDePalo(turno, k.OrdenPalosTurno[1])) + " fichas";
    }
    const Frases<3> f{
        "Te libras de una ficha alta y vas soltando puntos, porque tienes un juego regular con " + D + ".",
        "Buena opción de jugar un palo alto ya que tienes un juego regular con " + D + ".",
        "Con esta ficha abres un palo alto para ir soltando puntos porque con " + D + " no tienes muchas opciones."};
    Agrega(EligeTexto(f, TresGrupos(A)));
}

void Escritor::Codigo359() {
    // The count stands directly before the suit name, so the sentences say how many of that suit
    // the player has without needing the word "fichas".
    const string S = Digitos(FichasDePalo(turno, A)) + " " + NomA;
    const Frases<3> f{
        "Como tienes " + S + " podrías hacerle daño con este palo fuerte a tu compañero en su segunda jugada.",
        "Tienes " + S + " y podrías hacer pasar con este palo fuerte a tu compañero en su siguiente turno.",
        "El palo que abre esta ficha podría hacerle daño a tu compañero porque tienes " + S + "."};
    Agrega(EligeTexto(f, GrupoPinta(A, {1, 4})));
}

void Escritor::Codigo362() {
    // n includes the double itself, which is why a count of 1 is told below as "sólo esta doble".
    const int n = FichasDePalo(turno, A);
    static const Lista<4> posibilidades{"muy pocas posibilidades", "pocas posibilidades", "algunas posibilidades",
                                        "posibilidades"};
    // The list starts at one tile, hence n - 1: with n = 2 the index is 1, giving "pocas
    // posibilidades" and, in F, "2 fichas". The four entries cover counts from 1 to 4. The
    // explicit string lets P be joined with the other pieces.
    const string P(EligeTexto(posibilidades, n - 1));
    const string F = n == 1 ? "sólo esta doble" : Digitos(n) + " fichas";
    const Frases<3> f{"Tienes " + P + " de que te la ahorquen porque tienes " + F + " de ese palo.",
                      "Con " + F + " del palo de " + NomA + " tienes " + P + " de que sea ahorcada.",
                      "Tiene " + P + " de ser ahorcada porque tienes " + F + " de ese palo."};
    Agrega(EligeTexto(f, TresBandas(azar)));
}

// Tells the player that the double would be the last tile left of suit A. The condition is not
// tested here; the texts rely on it.
void Escritor::Codigo380() {
    const Frases<4> f{"Si la juegas, del palo de " + NomA + " te quedarías sólo con la doble.",
                      "Jugándola te quedarías sólo con la " + NombreDePinta(A) + " doble de ese palo.",
                      "Si juegas esta ficha, del palo de " + NomA + " te quedarías solamente con la doble.",
                      "Del palo de " + NomA + " te quedarías sólo con la doble si juegas esta ficha."};
    Agrega(EligeTexto(f, CuatroBandas(azar)));
}

// --- matching the chain ends ---

void Escritor::Codigo319() {
    // K names the tile with faces A and O, the one that matches the ends after this play. With A =
    // 3 and O = 5, a 3-5 laid on the 3 leaves a 5 at both ends.
    const string K = TextoPintas(A, O);
    // Two of the texts say outright that the player lacks K, so this remark fits only when that
    // tile is not in his hand. Remarks 322 and 367 are the counterpart for when he holds it.
    const Frases<4> f{
        "Deja abierta la posibilidad de que igualen a " + NomO + " si los oponentes tienen el " + K + ".",
        "Como no tienes el " + K + ", los contrarios podrían igualar a " + NomO + ", su palo de salida.",
        "La pareja contraria podría igualar a " + NomO + " si tiene el " + K + ".",
        "No tienes el " + K + ", por tanto, podría igualar a " + NomO + " la pareja contraria."};
    Agrega(EligeTexto(f, GrupoPinta(A, {1, 3, 5})));
}

// Joins two claims: the opponents cannot match O, and the player keeps more tiles of suit A. Both
// must hold before the code is raised, as the three wordings state them together.
void Escritor::Codigo320() {
    const Frases<3> f{"Impide que los contrarios igualen a " + NomO + " y, como está acompañada, no te deja a fallo de " +
                          NomA + ".",
                      "Evitaría que un contrario pudiera cuadrar a " + NomO + " y, además, no te deja a fallo de " +
                          NomA + " porque está acompañada.",
                      "Esta ficha evita que igualen a " + NomO + " y no te deja sin " + NomA + " porque está acompañada."};
    Agrega(EligeTexto(f, GrupoPinta(A, {1, 4})));
}

// For a double. It shows the same suit on both faces, so the covered end keeps its suit and the
// opponents gain no new end from which to match O.
void Escritor::Codigo321() {
    const Frases<3> f{"Jugando esta doble vas a impedir que los contrarios igualen a " + NomO + ".",
                      "Esta doble evita que un oponente iguale la mano a " + NomO + ".",
                      "Doblándote a " + NomA + " evitas que igualen al palo de " + NomO + "."};
    Agrega(EligeTexto(f, GrupoPinta(A, {1, 4})));
}

void Escritor::Codigo322() {
    // The reason given is that the matching tile A-O is in the player's own hand, so nobody else
    // can play it. Compare 319, which needs the opposite.
    const string K = TextoPintas(A, O);
    const Frases<3> f{
        "Impide que igualen a " + NomO + " porque tienes el " + K + ".",
        "Como tienes el " + K + " no podrían igualar a " + NomO + ", uno de los palos de la salida contraria.",
        "Como también tienes el " + K + " impides que igualen a " + NomO + ", uno de los palos de la salida."};
    Agrega(EligeTexto(f, TresBandas(azar)));
}

// Column 230 gives the number of mixed tiles that would let the partner match his opening suit,
// and it decides the tone. With one or more, the double is advised against; otherwise the remark
// only says what the double prevents.
void Escritor::Codigo340() {
    const int mixtas = Columna(230);
    // The count is turned into a word by NombreDePinta, as in 324. Only the plural branch uses it,
    // since the singular texts say "una ficha mixta" themselves.
    const string W = NombreDePinta(mixtas);
    if (mixtas == 1) {
        const Frases<3> f{"Teniendo una ficha mixta con la que tu compañero tendría opciones de igualar la mano a " + NomO +
                              ", no deberías jugar esta doble.",
                          "Como tienes una ficha mixta que daría a tu compañero la posibilidad de igualar la cadena a su "
                          "palo de salida, no deberías doblarte a " +
                              NomT + ".",
                          "Tienes una ficha mixta que daría entrada a tu compañero para igualar a " + NomO +
                              ", su palo de salida, por tanto, no deberías doblarte a " + NomT + "."};
        Agrega(EligeTexto(f, TresGrupos(A)));
    } else if (mixtas >= 2) {
        const Frases<3> f{"Teniendo " + W + " fichas mixtas con las que tu compañero tendría opciones de igualar la cadena a " +
                              NomO + ", no deberías jugar esta ficha doble.",
                          "Como tienes " + W + " fichas mixtas que servirían para que tu compañero pudiera igualar la mano "
                                               "a su palo de salida, no deberías doblarte a " +
                              NomT + ".",
                          "Tienes " + W + " fichas mixtas que darían entrada a tu compañero para igualar a " + NomO +
                              ", su palo de salida, por tanto, no deberías doblarte a " + NomT + "."};
        Agrega(EligeTexto(f, TresGrupos(A)));
    } else {
        const Frases<3> f{"Jugando esta doble impides que se pueda igualar a " + NomO +
                              ", el palo de salida de tu compañero.",
                          "Jugándola impides a tu compañero igualar a " + NomO + ", su palo de salida.",
                          "Una ficha doble dificulta que igualéis a " + NomO + ", el palo al que salió tu compañero."};
        Agrega(EligeTexto(f, GrupoPinta(A, {1, 4})));
    }
}

void Escritor::Codigo346() {
    // The index is kept because the follow-up below has to fit the sentence chosen here.
    const int b = TresBandas(azar);
    const Frases<3> f{"Jugando esta ficha mixta igualas la cadena al palo de salida de tu compañero (a " + NomO + ").",
                      "Esta ficha iguala la mano al palo de salida de tu compañero (a " + NomO + ").",
                      "Esta ficha permite cuadrar el juego a " + NomO + ", el palo de salida de tu compañero."};
    Agrega(EligeTexto(f, b));
    if (Columna(47) != 0) {
        // The article must agree in gender with the name of the pip O, which is why it is picked
        // by SegunGenero and not written into the texts.
        const string D = SegunGenero(O, "la ", "el ") + NombreDePinta(O) + " doble";
        // Sentences 0 and 2 are followed by a new sentence with its own leading space, while
        // sentence 1 is carried on with a clause that starts with a comma. Reordering the list f
        // above means reordering these three cases too.
        if (b == 0) Agrega(" Además podría dar salida al doble si lo tuviera.");
        if (b == 1) Continua(", que podría doblarse si tuviera " + D + ".");
        if (b == 2) Agrega(" Si tuviera " + D + ", podría doblarse.");
    }
}

void Escritor::Codigo367() {
    // K is again the tile A-O. Here the player holds it and the texts speak of the pair that
    // opened, so O is a suit of the opponents' lead.
    const string K = TextoPintas(A, O);
    const Frases<3> f{"Evitaría que los oponentes igualaran a " + NomO +
                          " porque tienes la ficha que cuadraría la cadena a ese palo (" + K + ").",
                      "Como tienes el " + K + ", la pareja contraria no podría igualar a " + NomO + ".",
                      "Como también tienes el " + K + " impides que la pareja que salió iguale a " + NomO + "."};
    Agrega(EligeTexto(f, TresBandas(azar)));
}

void Escritor::Codigo376() {
    // a1 is a suit in this remark: the one the partner played before. The tile A-a1 could be laid
    // on the end A and would show a1 again. The use of a1 differs by code: it is a flag in 323 and
    // 324 and a seat in 356 and 388.
    const string K = TextoPintas(A, a1);
    const string S = NombreDePalo(a1);
    // The texts begin with a space because they follow a sentence already written.
    const Frases<4> f{" Le darías la entrada a tu compañero para que pudiera repetir de nuevo a " + S +
                          ", palo que jugó anteriormente, si tuviera el " + K + ".",
                      " Tu compañero tendría opción de repetir el palo jugado en su turno con el " + K + ", si lo tuviera.",
                      " Permitiría a tu compañero jugar, en el caso de que lo tuviera, el " + K +
                          " para abrir nuevamente el juego a " + S + ".",
                      " Posibilita que tu compañero juegue nuevamente a " + S + ", el palo jugado en su turno, con el " +
                          K + "."};
    Agrega(EligeTexto(f, GrupoPinta(A, {1, 3, 5})));
}

// --- the suits of the opening lead ---

void Escritor::Codigo350() {
    // The play is a double, so its own end keeps the suit it had. If the opposite end also belongs
    // to the player who opened, both suits of the lead remain open; otherwise only one does, and
    // the other list is used.
    if (DuenoExtremo(e.LadoOpuesto) == m.JugadorSalida) {
        const Frases<3> f{"Con esta doble dejarías abiertos los dos palos de salida de tu compañero.",
                          "Jugando esta ficha dejas abiertos ambos palos de salida de tu compañero.",
                          "Doblándote a " + NomA + " quedan abiertos los dos palos de la salida de tu compañero."};
        Agrega(EligeTexto(f, GrupoPinta(A, {1, 3})));
    } else {
        static const Lista<3> f{"Con esta doble dejas abierto uno de los dos palos de salida de tu compañero.",
                                "Jugando esta ficha dejarías abierto el palo de salida de tu compañero.",
                                "Con esta doble seguiría estando abierto un palo de la salida de tu compañero."};
        // A negative group means that no text applies, and then nothing is added.
        const int g = GrupoPinta(A, {1, 4});
        if (g >= 0) Agrega(EligeTexto(f, g));
    }
}

void Escritor::Codigo354() {
    static const Lista<7> f{"Esta opción no es buena porque cortas la salida de tu compañero.",
                            "Mala opción porque cortas la salida de tu compañero.",
                            "Esta ficha taparía el palo de salida de tu compañero. No es una buena opción.",
                            "Esta ficha corta la salida de tu compañero. Es una mala opción.",
                            "Con esta ficha taparías la salida de tu compañero. No es una buena opción.",
                            "Esta opción no es buena porque le tapas la salida a tu compañero.",
                            "Esta es una mala opción porque taparías el palo de salida de tu compañero."};
    // The suit A is the index itself, one of seven texts for the pips 0 to 6. The test must come
    // first, since a value that is not a pip would read outside the list.
    if (EsPinta(A)) Agrega(EligeTexto(f, A));
}

// Says that the opener could repeat or match a suit of his lead. The pieces are prepared first: S
// and SC name him inside and at the start of a sentence, Ap names the suit or suits, B describes
// them, and C adds the tile he would need.
void Escritor::Codigo356() {
    const string S = EsPuesto(a1) && a1 == companero ? "tu compañero" : "el jugador que salió";
    const string SC = Capital(S);
    const int f1 = e.PalosFuertes[1];
    const int f2 = e.PalosFuertes[2];
    // 99 marks an entry without a suit. If either entry is 99, the remark deals with a single
    // suit.
    const bool unSoloPalo = f1 == 99 || f2 == 99;
    int U = 99;
    string Ap, B, C;
    if (unSoloPalo) {
        // Takes the entry that is not 99: with f1 = 99 and f2 = 4, U is 4 and C names the tile
        // A-4. When both entries hold a suit, C stays empty and the suits are taken from the faces
        // of the first play.
        U = f1 != 99 ? f1 : f2;
        Ap = "a " + NombreDePalo(U);
        B = "uno de sus palos de salida";
        C = ", si tuviera el " + TextoPintas(A, U);
    } else {
        Ap = "a " + NombreDePalo(Jugada(1).CaraCubre) + " y a " + NombreDePalo(Jugada(1).CaraAbre);
        B = "sus palos de salida";
    }
    // A double has only one suit, so this replaces the wording chosen above in either branch. It
    // has to come after them.
    if (SalidaDoble()) B = "su palo de salida";
    // If U is also the suit of the other end, the tile A-U would leave U on both sides, so the
    // verb is "igualar". Otherwise he would only open his suit again and the texts say "repetir"
    // or "abrir". Testing unSoloPalo first keeps the 99 in U from being compared as a suit.
    if (unSoloPalo && U == O) {
        const Frases<7> f{"Permitiría que " + S + " pudiera igualar el juego " + Ap + ", " + B + C + ".",
                          SC + " tendría opción de igualar el juego " + Ap + ", " + B + C + ".",
                          SC + " tiene posibilidades de igualar la mano " + Ap + ", " + B + C + ".",
                          "Deja abierta la posibilidad de que " + S + " pudiera igualar la cadena a " + B + C + ".",
                          SC + " tendría la opción de igualar el juego a " + B + ", " + Ap + ".",
                          SC + " podría igualar la mano " + Ap + ", " + B + C + ".",
                          "Permitiría a " + S + " igualar la mano " + Ap + ", " + B + C + "."};
        Agrega(EligeTexto(f, CadaPinta(A)));
    } else {
        const Frases<7> f{"Permitiría que " + S + " pudiera repetir el juego " + Ap + ", " + B + C + ".",
                          SC + " tendría opción de abrir el juego nuevamente " + Ap + ", " + B + C + ".",
                          SC + " tiene posibilidades de repetir el juego " + Ap + ", " + B + C + ".",
                          "Deja abierta la posibilidad de que " + S + " pudiera repetir " + B + C + ".",
                          SC + " tendría la opción de abrir nuevamente el juego a " + B + " (" + Ap + ").",
                          SC + " podría abrir otra vez el juego " + Ap + ", " + B + C + ".",
                          "Permitiría a " + S + " abrir nuevamente el juego " + Ap + ", " + B + C + "."};
        Agrega(EligeTexto(f, CadaPinta(A)));
    }
}

void Escritor::Codigo357() {
    const int salidor = m.JugadorSalida;
    // The role comes from the seat that opened, whereas 356 takes it from a1.
    const string S = EsPuesto(salidor) && salidor == companero ? "tu compañero" : "el jugador que salió";
    const string SC = Capital(S);
    const bool doble = SalidaDoble();
    const string P = doble ? "su palo" : "ninguno de sus palos";
    const Frases<7> f{SC + " no podría jugar nuevamente por este lado " + P + " de salida.",
                      "No das opción a que " + S + " pueda repetir " + P + " de salida por este lado.",
                      SC + " no tendría opción de abrir de nuevo " + P + " de salida por este lado.",
                      "Impediría a " + S + " abrir nuevamente " + P + " de salida por esta rama.",
                      SC + " no podría repetir " + P + " de salida por esta rama.",
                      "Impides con esta ficha que " + S + " pueda repetir " + P + " de salida.",
                      "Con esta ficha impides que " + S + " tenga opción de repetir " + P + " de salida."};
    Agrega(EligeTexto(f, CadaPinta(A)));

    // The reason: the tiles that would repeat it are in his hand or on the chain.
    const RegJugada& salida = Jugada(1);
    // One index serves both lists of reasons for an opening double, while the main sentence above
    // is chosen from A.
    const int b = TresBandas(azar);
    if (doble) {
        // Either face would do, as both are equal on a double.
        const int d = salida.CaraCubre;
        const string K = TextoPintas(A, d);
        // The tile A-d is what the opener would need to show his suit again. If the player holds
        // it, that is the reason given.
        if (Tiene(A, d)) {
            const Frases<3> r{" porque eres tú quien tienes el " + K + ".", " porque tú tienes el " + K + ".",
                              " ya que el " + K + " lo tienes tú."};
            Continua(EligeTexto(r, b));
        } else if (FichaJugada(NumeroDeFicha(A, d)) && A != d) {
            // Reached only when A differs from d. If they were equal, the tile A-d would be the
            // opening double itself, and having been played would explain nothing.
            const Frases<3> r{" porque ya se ha jugado el " + K + ".", " ya que el " + K + " está jugado.",
                              " porque ya está puesto el " + K + "."};
            Continua(EligeTexto(r, b));
        }
        // A double leaves one suit to explain, so the part for two suits is skipped. If neither
        // case applied, the main sentence stands without a reason.
        return;
    }
    auto jugada = [&](int p) { return FichaJugada(NumeroDeFicha(A, p)); };
    // H1 and H2 hold the tiles in the player's hand, J1 and J2 those already played, one for each
    // face of the opening tile. An empty text means that the case does not apply.
    string H1 = Tiene(A, salida.CaraCubre) ? TextoPintas(A, salida.CaraCubre) : string{};
    string H2 = Tiene(A, salida.CaraAbre) ? TextoPintas(A, salida.CaraAbre) : string{};
    string J1 = jugada(salida.CaraCubre) ? TextoPintas(A, salida.CaraCubre) : string{};
    string J2 = jugada(salida.CaraAbre) ? TextoPintas(A, salida.CaraAbre) : string{};
    // Moves a lone text into the first place, so that below it is enough to test H1 and J1 to know
    // whether there is anything to tell.
    if (H1.empty()) std::swap(H1, H2);
    if (J1.empty()) std::swap(J1, J2);
    string R;
    // Example: A = 2, the opening tile covers 6 and opens 4, the player holds 2-4 and 2-6 is on
    // the chain. H1 starts empty and takes 2-4 from H2; J1 is 2-6. R says that he has the 2-4 and
    // then, joined by "y", that the 2-6 is already down.
    if (!H1.empty()) {
        R = " porque tú tienes el " + H1;
        if (!H2.empty()) R += " y el " + H2;
    }
    if (!J1.empty()) {
        // "porque" is needed only if the hand gave no reason; otherwise "y" joins the two. The
        // parentheses keep the choice apart from the sum, and the string is required because two
        // plain literals cannot be added.
        R += (R.empty() ? " porque" : " y") + string(" ya está puesto el ") + J1;
        if (!J2.empty()) R += " y el " + J2;
    }
    // When no tile explains it, R is empty and the main sentence is left as it is.
    if (!R.empty()) Continua(R + ".");
}

// --- cutting and covering a suit ---

void Escritor::Codigo388() {
    // a1 is a seat here. If it is the opener, the suit being cut is called his "salida", otherwise
    // just "el palo".
    const string S = EsPuesto(a1) && a1 == m.JugadorSalida ? "la salida" : "el palo";
    const Frases<4> f{"Buena elección porque cortas " + S + " del contrario.", "Esta ficha tapa " + S + " del jugador contrario.",
                      "Esta ficha es una buena opción porque corta " + S + " del contrario.",
                      "Esta opción es lógica porque tapas " + S + " del contrario."};
    Agrega(EligeTexto(f, GrupoPinta(A, {1, 3, 5})));
    // The partner's lack is told with its reason, a fact.
    if (Columna(86) > 0 && FaltaCierta(c, companero, T)) {
        // The second play is read as the partner's. The lack is explained by his pass or, if he
        // did play, by his not having paused to think, and then the tile he played is named.
        const RegJugada& segunda = Jugada(2);
        if (segunda.Accion == JugadaPase) {
            Continua(", y tu compañero falla a ese palo porque pasó en su turno de juego.");
        } else {
            Continua(", y tu compañero falla a ese palo porque no pensó cuando jugó la " +
                     TextoPintas(segunda.CaraCubre, segunda.CaraAbre) + ".");
        }
    }
    if (Columna(89) > 0) {
        // These are clauses and not sentences: they start with a comma or "y" and carry their own
        // full stop, as fits text passed to Continua.
        const Frases<3> f89{", además de cuadrar la cadena al palo de " + NomA + " que jugó anteriormente tu compañero.",
                            ", además de igualar la mano a " + NomA + ", el palo que jugó tu compañero.",
                            " y, además, repites el palo de " + NomA + " para igualar el juego al palo que abrió tu compañero."};
        Continua(EligeTexto(f89, TresBandas(azar)));
        // Column 90 is consulted only inside the case of column 89, since its clause refers to the
        // suit just named there.
        if (Columna(90) > 0) {
            const string N = Nombre(k.OtroContrario);
            const Frases<2> f90{" y que no pudo continuar " + N + ".", " y al que rehusó jugar " + N + "."};
            Continua(EligeTexto(f90, IndiceBanda(azar, {49})));
        }
        if (Jugada(3).Mixta != 0) Continua(", que tuvo que cortar la salida de su pareja.");
    }
}

void Escritor::Codigo392() {
    // The owner of the covered end decides the first sentence. The opener is tested before the
    // partner, so if the partner opened, the play counts as cutting a lead; the second branch is
    // for a suit he opened later.
    const int duenio = DuenoExtremo(e.LadoJugada);
    const int salidor = m.JugadorSalida;
    // Step 1: whose suit is covered.
    if (EsPuesto(duenio) && duenio == salidor) {
        const string N = Nombre(duenio);
        const Frases<3> f{"Con esta ficha cortas el palo de salida de " + N + ".", "Esta ficha taparía la salida de " + N + ".",
                          "Cortarías el palo de salida de " + N + "."};
        Agrega(EligeTexto(f, GrupoPinta(A, {1, 4})));
    } else if (EsPuesto(duenio) && duenio == companero) {
        static const Lista<4> f{"Con esta ficha tapas el palo abierto por tu compañero.",
                                "Esta ficha corta el palo que abrió tu compañero.", "Cortarías el palo abierto por tu compañero.",
                                "Taparías el palo que tu compañero abrió anteriormente."};
        const int g = GrupoPinta(A, {1, 3, 5});
        if (g >= 0) Agrega(EligeTexto(f, g));
        // This column counts when negative, unlike 86, 89 and 90 in remark 388, which must be
        // positive.
        if (Columna(95) < 0) {
            const string N = Nombre(k.OtroContrario);
            const Frases<2> f95{", palo que rehusó jugar " + N + ".", " y al que rehusó jugar " + N + "."};
            Continua(EligeTexto(f95, IndiceBanda(azar, {49})));
            if (Jugada(3).Mixta != 0) Continua(" que tuvo que tapar la salida de su pareja.");
        }
        if (ExtremoSinPensar(e.LadoJugada)) {
            // Softens the criticism of covering the partner's suit: he played it without thinking,
            // so he is taken to have had no other choice.
            const string N = Nombre(companero);
            const Frases<5> f{", aunque " + N + " lo hizo obligado puesto que no pensó la jugada.",
                              ", aunque " + N + " lo hizo obligado porque no pensó.",
                              ", aunque " + N + " no pensó la jugada, por tanto, la jugó obligado.",
                              ", aunque era su única opción porque " + N + " no pensó la jugada.",
                              ", aunque era la única opción que tenía " + N + " porque no pensó."};
            // Chosen from the covered suit T, whereas the sentence before it was chosen from A.
            // Four cuts give five groups for the five texts, and a negative group adds nothing.
            const int g2 = GrupoPinta(T, {1, 3, 4, 5});
            if (g2 >= 0) Continua(EligeTexto(f, g2));
        }
    } else {
        // The remaining owner is neither the opener nor the partner. The texts then point out that
        // the opening suit is still uncovered.
        const string N = Nombre(duenio);
        const Frases<3> f{"Con esta ficha cortas el palo que puso de cara " + N + " pero dejarías abierto el palo de salida.",
                          "Esta ficha cortaría el palo abierto por " + N + ", pero deja sin tapar la salida.",
                          "Taparías el palo que jugó " + N + ", aunque seguiría estando abierto el palo de salida."};
        Agrega(EligeTexto(f, GrupoPinta(A, {1, 4})));
    }

    // Drawn once and shared by the texts of steps 2, 3 and 5.
    const int b = TresBandas(azar);
    // Low suits are 0 to 2, and the lower bound keeps a negative A out. It changes how the risk is
    // told in steps 3 and 4.
    const bool bajo = A >= 0 && A <= 2;
    // EsPinta makes sure that A is a real suit before the ends are compared. When they match, step
    // 3 is skipped, even if A is also an opening suit.
    if (EsPinta(A) && A == O) {
        // Step 2: the play matches the chain.
        const int otro = DuenoExtremo(e.LadoOpuesto);
        // W and X are chosen separately from the owner of the other end. If he is the opener and
        // not the partner, they give "palo de salida de los contrarios"; if he is the partner and
        // did not open, "palo jugado por tu compañero".
        const string W = EsPuesto(otro) && otro == companero ? "tu compañero" : "los contrarios";
        const string X = EsPuesto(otro) && otro == salidor ? "palo de salida de " : "palo jugado por ";
        const Frases<3> f{" Además, cuadras la mano a " + NomA + ", " + X + W + ".",
                          " Igualarías además la mano a " + NomA + ", el " + X + W + ".",
                          " Además, igualas la mano a " + NomA + ", que es el " + X + W + "."};
        Agrega(EligeTexto(f, b));
    } else if (EsPintaDeSalida(A)) {
        // Step 3: it opens the opponents' opening suit, and the risk of it.
        static const Lista<3> f{" y, además, abres el juego al palo al que ha salido la pareja contraria.",
                                ", abriendo el palo de salida del contrario.",
                                " y, también, abrirías el palo de salida de los contrarios."};
        Continua(EligeTexto(f, b));
        // The same risk is judged by the hand: good tiles make it a supported gamble, poor ones a
        // bad choice.
        if (e.BuenJuego) {
            Agrega(bajo ? " Esta jugada arriesgada está apoyada por un buen juego."
                        : " Aunque estás respaldado porque tienes buenas fichas, es una jugada arriesgada.");
        } else {
            Agrega(bajo ? " Esta jugada arriesgada no está respaldada por un buen juego para ganar la mano, por tanto, es "
                          "una mala opción."
                        : " No estás apoyado por unas buenas fichas y es una jugada arriesgada. Es una mala elección.");
        }
    }

    // Step 4: how risky the play is.
    if (Columna(94) != 0) {
        // Column 94 goes before column 93, so at most one of the two judgements is added. This
        // step does not depend on steps 2 and 3 and may follow either.
        if (e.BuenJuego) {
            Agrega(bajo ? " Esta jugada es bastante arriesgada, aunque estaría apoyada por un buen juego."
                        : " Aunque estás respaldado porque tienes buenas fichas, es una jugada bastante arriesgada.");
        } else {
            Agrega(bajo ? " Esta jugada arriesgada no estaría apoyada por un buen juego, por tanto, es una mala opción."
                        : " No estás respaldado porque no tienes buenas fichas y es una mala jugada. Sería una opción "
                          "arriesgada.");
        }
    } else if (Columna(93) != 0) {
        const string G = NombreDePalo(k.OrdenPalosTurno[1]);
        // Suit 3 is grouped with the low ones in this case only; in the texts that use bajo alone
        // it falls on the high side.
        if (bajo || A == 3) {
            Continua(", pero como tienes sólo una ficha para tapar la salida, tienes un buen juego de " + G +
                     " y no pueden igualar al palo de salida, no sería una mala elección.");
        } else {
            Continua(", aunque teniendo una sóla ficha para cortarla, un buen juego de " + G +
                     " y la ficha que podría igualar al palo de salida, es una opción a tener en cuenta.");
        }
    }

    // Step 5: the partner passed on the opening suit.
    if (duenio != salidor && Jugada(2).Accion == JugadaPase) {
        // The pass is mentioned only when the covered suit is not the opener's own. An opening
        // double shows one suit and any other tile two, hence the two wordings.
        const string P = SalidaDoble() ? "ese palo de salida" : "los dos palos de la salida";
        const Frases<3> f{", además de que tu compañero pasó a " + P + ".", ", teniendo en cuenta que tu compañero pasó a " + P + ".",
                          ", además, tu compañero no tenía ficha para jugar y pasaba a " + P + "."};
        Continua(EligeTexto(f, b));
    }
}

}  // namespace tarvelo::opciones
