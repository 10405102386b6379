// Options: the remarks of the end of a hand (codes 406-442): a player's last
// tile, the double key, the firme of a suit, passes and strong suits.
#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/opciones.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"

#include <array>

namespace tarvelo::opciones {

using std::string;
using std::string_view;

// --- a player's last tile and the double key ---

void Escritor::Codigo406() {
    // A double leaves the open suits as they were, so a partner's last tile that fits both ends
    // still fits after it. That he has this tile and can win with it is not tested here; it must
    // hold before the code is used.
    static const Lista<3> f{
        "Esta doble dejaría igual los dos palos de la cadena, que coinciden con los palos de la última ficha de tu "
        "compañero y ganaría la mano.",
        "Con esta doble dejas abiertos los mismos palos de los extremos de la cadena que, como son los de la última ficha "
        "de tu compañero, ganaría la mano.",
        "Los  palos de los extremos de la cadena coinciden con los de la última ficha de tu compañero y, si te doblas, la "
        "podría jugar y ganaría la mano."};
    Agrega(EligeTexto(f, TresGrupos(A)));
}

// Warns that the play lets in a double key, then adds what can be proved: who holds the key, or
// who would win by closing. What cannot be proved is dropped and the sentence simply ends.
void Escritor::Codigo410() {
    const string K = "(" + TextoPintas(A, O) + ")";
    // The openings have no full stop. Every path below must end the sentence, with a holder, a
    // winner or a bare full stop.
    const Frases<3> apertura{"Vas a dar la entrada a una llave doble " + K + " que cierra por los dos lados",
                             "Facilitas la entrada a una doble llave " + K + " que cierra por los dos lados",
                             "Esta ficha da la entrada a una llave doble " + K + " que cerraría el juego por los dos lados"};
    Agrega(EligeTexto(apertura, TresGrupos(A)));
    // Who holds the key (211), or closes with the closing tile and wins (208),
    // is named only when the facts settle it; a winner, only when no seat
    // before him may go out first or shut his tile's way.
    const int ficha = Columna(209);
    const int quien = Columna(207);
    // The player in turn is accepted without a further check, while any other seat needs the facts
    // to confirm the tile. EsPuesto comes first, so an invalid seat never reaches TieneCierta.
    auto suya = [&](int t) { return EsPuesto(quien) && (quien == turno || TieneCierta(c, quien, t)); };
    if (Columna(211) != 0) {
        // The tile checked here is the double key itself, made of the two suits. The closing tile
        // in column 209, which may be a different one, is used only in the branch for the winner.
        const bool conocido = suya(NumeroDeFicha(static_cast<std::int16_t>(A), static_cast<std::int16_t>(O)));
        if (conocido && quien == turno) {
            Agrega(", y la tienes tú también.");
        } else if (conocido && quien == companero) {
            Agrega(", y la tiene tu compañero.");
        } else if (conocido && EsContrario(quien)) {
            Agrega(", y la tiene " + Nombre(quien) + ".");
        } else {
            Agrega(".");
        }
    } else if (Columna(208) != 0) {
        // Stays empty until a winner is proved, and that emptiness is what decides further down
        // between naming him and ending the sentence.
        string ganador;
        if (Columna(210) != 0) {
            // A closing tile that any of several seats may hold, each with that one tile left.
            string posibles;
            // Starts true and turns false for good as soon as one possible holder has more than
            // one tile, since he could not go out by playing this one.
            bool todosConUna = true;
            unsigned nombrados = 0;
            for (int p = 1; p <= 4; ++p) {
                if (GradoCierto(c, p, ficha) < 2) continue;
                if (!posibles.empty()) posibles += " o ";
                posibles += Nombre(p);
                todosConUna = todosConUna && FichasEnMano(p) == 1;
                // Sets one bit per seat, numbered by the seat itself, so bit 0 is never used.
                // Seats 2 and 4 give 4 + 16 = 20, and this set tells GanadorIncierto which players
                // the text would name.
                nombrados |= 1u << p;
            }
            // The names are used only if there is at least one, each has a single tile left, and
            // the winner is not in doubt. If any of these fails, no one is named, not even the
            // seats that do qualify.
            if (!posibles.empty() && todosConUna && !GanadorIncierto(c, nombrados, ficha, A, O))
                ganador = ", y va a ganar la mano " + posibles;
        } else if (GanaSeguro(c, quien, ficha, A, O)) {
            // The single winner has already passed GanaSeguro; these branches only decide how to
            // address him. A seat that is neither the player, his partner nor an opponent leaves
            // the text empty.
            if (quien == turno) {
                ganador = ", y vas a ganar tú la mano";
            } else if (quien == companero) {
                ganador = ", y la mano la va a ganar tu compañero";
            } else if (EsContrario(quien)) {
                ganador = ", y va a ganar la mano " + Nombre(quien);
            }
        }
        if (ganador.empty()) {
            Agrega(".");
            // Leaves before the end of the method, so no closing estimate is added when the winner
            // could not be proved.
            return;
        }
        Agrega(ganador);
        // If the winning tile is the key already shown in brackets, it is called "esa llave";
        // otherwise it is written out, so the reader does not take it for the key.
        if (EsFicha(ficha) && ficha == NumeroDeFicha(A, O)) {
            Agrega(" colocando esa llave.");
        } else {
            Agrega(" con el " + TextoFichaNumero(ficha) + ".");
        }
    } else {
        Agrega(".");
    }
    // The branch that names the key's holder reaches this too, so the estimate depends on column
    // 208 being other than -1 and not on which remark was written.
    if (Columna(208) != -1) AgregaEstimacionCierre();
}

// Warns that a player could place his last tile, then adds a reason chosen by column 219. The
// first sentence stands on its own, because not every value of that column has a reason.
void Escritor::Codigo413() {
    const int p = Columna(218);
    const string D = Designa(p);
    // A mixed tile opens a new suit, while a double leaves the same one open, so the verb follows
    // the kind of tile. Ab and V are two forms of the same distinction and must agree.
    const string Ab = e.EsMixta ? "Abriendo" : "Dejando abierto";
    const string V = e.EsMixta ? "abre" : "deja abierto";
    const Frases<7> f{"Si la juegas, permitirías que " + D + " colocara su última ficha.",
                      "Das la posibilidad de que " + D + " pueda jugar su última ficha.",
                      Ab + " el palo de " + NomA + " permites que coloque su última ficha " + D + ".",
                      Ab + " el palo de " + NomA + " " + D + " jugaría su última ficha.",
                      "Esta ficha " + V + " el palo de " + NomA + " y " + D + " colocaría su última ficha.",
                      "Jugando a " + NomA + " das la posibilidad de que " + D + " juegue su última ficha.",
                      "Si la juegas, " + V + " el juego a " + NomA + " que es el palo de la última ficha de " + D + "."};
    Agrega(EligeTexto(f, CadaPinta(A)));

    // One group index serves all three tables of reasons, so each of them needs three phrases.
    const int g = TresGrupos(A);
    const int ultima = UltimaFichaCierta(c, p);
    // Equal higher and lower values mean that the last tile is a double. EsFicha is tested first,
    // so the values are not read from an invalid number.
    const bool ultimaDoble = EsFicha(ultima) && ValorMayorFicha(static_cast<std::int16_t>(ultima)) ==
                                                    ValorMenorFicha(static_cast<std::int16_t>(ultima));
    switch (Columna(219)) {
        case 1: {
            const string S = !EsFicha(ultima) ? "" : ultimaDoble ? "el palo" : "uno de los dos palos";
            // Both ends would show the same suit, so one match is enough to play the tile. A last
            // tile 3-5 with both ends at 3 is described as "uno de los dos palos", and a 3-3 as
            // "el palo".
            const Frases<3> r{", porque dejarías abierto el palo de " + NomA + " en ambos lados de la cadena, que es " + S +
                                  " de la ficha que le queda y con la que ganaría esta mano.",
                              ", porque igualas la cadena a " + NomA + ", que es " + S +
                                  " de la ficha que le queda, por lo que ganaría seguro la mano.",
                              ", ya que dejarías igualada la cadena al palo de " + NomA + " y, como es " + S +
                                  " de la ficha que le queda, ganaría seguro esta mano."};
            Continua(EligeTexto(r, g));
            break;
        }
        case 2: {
            const string S = !EsFicha(ultima) ? "" : ultimaDoble ? "el palo" : "los dos palos";
            // Here the ends together show the suits of the last tile: for a 3-5, one end at 3 and
            // the other at 5. The reason therefore speaks of both ends and does not say that the
            // chain is levelled.
            const Frases<3> r{", porque dejarías en los dos extremos de la cadena " + S +
                                  " de la ficha que le queda y con la que ganaría esta mano.",
                              ", porque dejas abiertos en ambos extremos de la cadena " + S +
                                  " de la última ficha que le queda, por lo que ganaría seguro la mano.",
                              ", ya que dejarías en ambos lados de la cadena " + S +
                                  " de la última ficha que le queda y ganaría seguro esta mano."};
            Continua(EligeTexto(r, g));
            break;
        }
        case 4: {
            // The last tile is not known for certain in this case. Column 220 gives how many tiles
            // it could be, written with the suit name as a number word, and the point is that all
            // of them could be played on the opened suit.
            const string N = NombreDePinta(Columna(220));
            const Frases<3> r{", porque las " + N + " posibles fichas entre las que podría estar, entrarían con el palo que "
                                                    "pones de cara.",
                              ", porque las " + N + " fichas entre las que podría estar la que le queda, pueden jugarse con "
                                                    "el palo que vas a abrir.",
                              ", puesto que ésta sería una de " + N + " posibles fichas, y las " + N +
                                  " podría jugarlas con el palo que vas a abrir."};
            Continua(EligeTexto(r, g));
            break;
        }
        // Other values add no reason, and the first sentence remains as the whole remark.
        default: break;
    }
}

void Escritor::Codigo418() {
    const string D = Designa(Columna(217));
    // The two kinds of tile have opposite effects. A mixed tile covers the suit that the player's
    // last tile needs and blocks him on that side, while a double keeps the suit open and leaves
    // him his chance.
    if (e.EsMixta) {
        const Frases<7> f{"Con esta ficha taparías la entrada de la última ficha de " + D + ".",
                          "Cortas la rama por la que " + D + " podría jugar su última ficha y ganar la mano.",
                          "Tapando el palo de " + NomT + " impides que " + D + " coloque por este lado su última ficha.",
                          "Cortando el palo de " + NomT + " " + D + " no podría jugar su última ficha por este lado.",
                          "Esta ficha corta el palo de " + NomT + " por donde " + D + " podría colocar su última ficha.",
                          "Jugando a " + NomT + " impides que " + D + " juegue su última ficha por ese lado.",
                          "Taparías el palo de " + NomT + ", por donde podría colocar su última ficha " + D + "."};
        Agrega(EligeTexto(f, CadaPinta(A)));
    } else {
        // These phrases warn, while those above recommend, so an entry cannot be moved from one
        // table to the other even though both speak of the same suit and the same last tile.
        const Frases<7> f{"Si te doblas a " + NomT + ", " + D + " podría jugar por este lado su última ficha.",
                          "Con este doble das la posibilidad de que " + D + " pueda jugar su última ficha por este lado.",
                          "Doblándote al palo de " + NomT + " permites que coloque su última ficha " + D + ".",
                          "Dejando abierto el palo de " + NomT + ", " + D + " podría jugar su última ficha por este lado.",
                          "Esta ficha deja abierto el palo de " + NomT + " y " + D + " podría colocar su última ficha.",
                          "Doblándote a " + NomT + " das la posibilidad de que " + D + " juegue su última ficha.",
                          "Jugando esta ficha dejas abierto el juego a " + NomT + " que es el palo de la última ficha de " +
                              D + "."};
        Agrega(EligeTexto(f, CadaPinta(A)));
    }
}

// Both codes tell the same story: the next player's tile lets the partner go out with his last
// one. Code 420 treats the next player's holding as a possibility, and 421 states it as a fact.
void Escritor::Codigo420y421(int codigo) {
    const string K = TextoPintas(Columna(221), Columna(222));
    // The partner's last tile is written into every phrase of both tables, so these codes are only
    // for positions in which that tile is known for certain.
    const string U = TextoFichaNumero(UltimaFichaCierta(c, companero));
    if (codigo == 420) {
        // These phrases start with a blank, ready to follow a sentence already written, and keep
        // the next player's tile conditional with "si" or "podría". Those of code 421 have no
        // leading blank.
        const Frases<4> f{" Si el jugador siguiente tuviera la " + K + " podría darle la victoria a tu compañero que ganaría con la " +
                              U + ".",
                          " El jugador siguiente podría tener la " + K +
                              " que le daría la puerta a tu compañero para que jugara la " + U + ".",
                          " Si la " + K + " la tuviera el siguiente jugador, podría darle la puerta a tu compañero para que "
                                          "ganara con la " +
                              U + ".",
                          " La " + K + " la podría tener el siguiente jugador y le daría la puerta a tu compañero que ganaría "
                                       "la mano con la " +
                              U + "."};
        Agrega(EligeTexto(f, CuatroBandas(azar)));
    } else {
        // The holding is now stated as a fact or taken for granted; only whether the next player
        // will choose to play the tile stays open.
        const Frases<4> f{"El jugador siguiente tiene la " + K +
                              " y, si la jugara, podría darle la victoria a tu compañero que ganaría la mano con la " + U + ".",
                          "Si el jugador siguiente juega la " + K +
                              " le daría entrada a la última ficha de tu compañero para que ganara con la " + U + ".",
                          "La " + K + " la tiene el siguiente jugador y, si la juega, le daría la entrada a tu compañero para "
                                      "que juegue su última ficha, la " +
                              U + ".",
                          "La " + K + ", que la tiene el siguiente jugador, le daría la victoria a tu compañero que ganaría "
                                      "con la " +
                              U + "."};
        Agrega(EligeTexto(f, CuatroBandas(azar)));
    }
}

// --- the firme, passes and strong suits ---

void Escritor::Codigo423() {
    // The holder the criterion found, when the facts name the same; else
    // whom the facts name.
    const Poseedor quien = PoseedorCierto(c, e.FichaFirmePaloAbierto, turno);
    const int h = quien.PoseedorFicha;
    const string P = NombreDePinta(A);
    // Six openings end in "a" and take the holder as the one who receives the tile. The fifth has
    // no "a", and there the name added next becomes the subject of "Se quedaría". A new phrase
    // must read well in one of these two ways.
    const Frases<7> f{"Dejaría con la firme de " + NomA + " a", "Dejas la firme del palo de " + NomA + " a",
                      "Le darías la firme de los " + NomA + " a", "Dejarías con la firme de los " + NomA + " a",
                      "Se quedaría con la última ficha del palo de " + NomA, "Dejas con el último " + P + " a",
                      "Si la juegas, dejarías con el último " + P + " a"};
    Agrega(EligeTexto(f, CadaPinta(A)));
    const int contraria = k.ManoContraria;
    if (EsPuesto(h) && h == companero) {
        Agrega(" tu compañero.");
    } else if (EsPuesto(h) && EsPuesto(contraria) && (h == contraria || h == Companero[static_cast<std::size_t>(contraria)])) {
        // The opponent is named only after contraria has been checked as a seat, since it is also
        // used as an index into Companero.
        Agrega(" " + Nombre(h) + ".");
    } else {
        // Anything else is described by the text that came with the holder query. Unlike
        // Codigo446, no limit is put on the number of candidates, because these openings cannot
        // stand without someone after them.
        Agrega(" " + quien.TextoPoseedor + ".");
    }
}

// Says that the partner, who leads for the pair, may have to pass. Neither his lead nor his lack
// of the suit is tested here, so both must hold when the code is used. The phrases name one suit,
// but the choice among them goes by the other.
void Escritor::Codigo425() {
    const Frases<7> f{"Ten en cuenta que tu compañero no tiene " + NomA + " y es el mano de la pareja.",
                      "Tu compañero no tiene " + NomA + " y podrías hacerle pasar.",
                      "Tu compañero podría pasar porque no tiene " + NomA + ".",
                      "Esta ficha puede hacer pasar a tu compañero, el mano de la pareja, porque no tiene " + NomA + ".",
                      "Puede que pase tu compañero, el mano de la pareja, porque no tiene " + NomA + ".",
                      "Puedes hacer pasar a tu compañero porque no tiene " + NomA + ".",
                      "Esta ficha podría hacer que tu compañero pasara, ya que no tiene " + NomA + "."};
    Agrega(EligeTexto(f, CadaPinta(T)));
}

// The same warning turned into an advantage: the player made to pass is the current leader, who
// may lose the lead. His name is read from ManoActual, and the lack of the suit is again taken as
// given.
void Escritor::Codigo426() {
    const string M = Nombre(k.ManoActual);
    const Frases<7> f{M + " podría pasar porque no tiene " + NomA + " y es el mano actual.",
                      "Puedes hacer pasar a " + M + ", el mano actual, porque no tiene " + NomA + ".",
                      "Con esta ficha puede que hagas pasar a " + M + ", el mano actual, porque no tiene " + NomA + ".",
                      "Puedes hacer pasar a " + M + " porque no tiene " + NomA + ".",
                      "Con esta jugada podrías conseguir que " + M + " dejara de ser el mano, ya que no tiene " + NomA + ".",
                      "Con esta opción podrías hacer pasar a " + M + ", que no tiene " + NomA + " y es el mano actual.",
                      M + " no tiene " + NomA + " y podrías hacerle pasar para que dejara de ser mano."};
    Agrega(EligeTexto(f, CadaPinta(T)));
}

// Covering the suit is presented as a gain because it is the opponents' strong one. Some phrases
// name the suit and others only describe it, so the same position can be explained with more or
// less detail.
void Escritor::Codigo435() {
    const Frases<7> f{"Taparías el palo fuerte de los contrarios.",
                      "Cortas el palo de " + NomT + ", que es el palo fuerte de los oponentes.",
                      "Cortarías el palo de " + NomT + ", que es el preferido de la pareja contraria.",
                      "Con esta ficha tapas el palo fuerte de la pareja contraria.",
                      "Esta ficha corta el palo preferido de los contrarios.",
                      "Esta ficha taparía el mejor palo de los oponentes, el de " + NomT + ".",
                      "Cortarías el mejor palo de la pareja contraria."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

// Prepares the suits, how they are described and the tile to be played as separate pieces, then
// fits them into one of two remarks: the partner could reopen the game, or could leave the player
// with the firme.
void Escritor::Codigo440() {
    const int s1 = Columna(223);
    const int s2 = Columna(224);
    string X, R, J;
    // 99 in the second column means that there is only one suit to name.
    if (s2 == 99) {
        X = "a " + NombreDePalo(s1);
        // If the player has tiles of the suit as well, it is called the pair's ("vuestro"); if
        // not, only the partner's ("su"). The plural is made further on by adding an "s" to the
        // same word.
        const string W = FichasDePalo(turno, s1) > 0 ? "vuestro" : "su";
        // The singular "palo preferido" is kept for the suit ranked at [1][1]. Any other suit, or
        // an invalid one, becomes one among several preferred suits.
        R = EsPinta(s1) && s1 == k.PalosPorFuerzaPareja[1][1] ? W + " palo preferido" : "uno de " + W + "s palos preferidos";
        // With one suit the tile that would open it can be named. With two there is no single
        // tile, so J stays empty and the phrases close without it.
        J = ", jugando el " + TextoPintas(A, s1);
    } else {
        X = "a " + NombreDePalo(s1) + " y a " + NombreDePalo(s2);
        R = "vuestros palos preferidos";
    }
    if (Columna(225) == 0) {
        const Frases<7> f{"Tu compañero tendría opción de abrir el juego de nuevo a " + R + " (" + X + ").",
                          "Jugando esta ficha, tu compañero podría abrir de nuevo el juego " + X + ", " + R + J + ".",
                          "Deja abierta la posibilidad de que tu compañero pueda abrir el juego nuevamente " + X + ", " + R + J +
                              ".",
                          "Tu compañero tendría la opción de abrir el juego de nuevo a " + R + " (" + X + ").",
                          "Permitiría a tu compañero abrir nuevamente el juego " + X + ", " + R + J + ".",
                          "Tu compañero podría abrir nuevamente el juego " + X + ", " + R + J + ".",
                          "Permitiría que tu compañero pudiera abrir de nuevo el juego " + X + ", " + R + J + "."};
        Agrega(EligeTexto(f, CadaPinta(A)));
    } else {
        // This remark names only the first suit. A second one, if there is any, shows only through
        // R, which then speaks of the preferred suits in the plural.
        const string F = NombreDePalo(s1);
        const Frases<7> f{"Permitiría que tu compañero pudiera darte la firme de " + F + ", " + R + J + ".",
                          "Tu compañero tendría opción de dejarte con la firme de " + F + J + ".",
                          "Tu compañero podría darte la firme de " + F + ", " + R + J + ".",
                          "Abre la posibilidad de que tu compañero pueda dejarte con la firme de " + F + ", " + R + J + ".",
                          "Tu compañero tendría la opción de dejarte con la última del palo de " + F + J + ".",
                          "Tu compañero podría dejarte con la firme de " + F + ", " + R + J + ".",
                          "Permitiría a tu compañero dejarte con la última ficha del palo de " + F + ", " + R + J + "."};
        Agrega(EligeTexto(f, CadaPinta(A)));
    }
}

// Warns that the next player could return to a strong suit if he had the tile that joins it to the
// suit now opened. His holding is unknown, so every phrase makes the play conditional or merely
// possible.
void Escritor::Codigo442() {
    const int siguiente = k.JugadorSiguiente;
    const int fuerte = e.PalosFuertes[1];
    const string N = Nombre(siguiente);
    const string S = NombreDePalo(fuerte);
    const string K = TextoPintas(A, fuerte);
    string R;
    // Both values are used as indices just below, so both are checked first. If either is invalid,
    // R stays empty.
    if (EsPuesto(siguiente) && EsPinta(fuerte)) {
        // A count of 0 means that the next player has not opened this suit himself, so its
        // strength is credited to his partner; otherwise it is called his own.
        R = k.PalosAbiertos[static_cast<std::size_t>(siguiente)][static_cast<std::size_t>(fuerte)] == 0
                ? "el palo fuerte del compañero mano"
                : "su palo fuerte";
    }
    // The third and the last phrase leave R out and name only the suit and the tile.
    const Frases<7> f{"Si juegas esta ficha, " + N + " podría repetir de nuevo el juego de " + S + ", " + R +
                          ", si tuviera el " + K + ".",
                      "Deja abierta la posibilidad de que " + N + " pueda repetir el juego de " + S + ", " + R +
                          ", si tuviera el " + K + ".",
                      N + " tendría la opción de abrir con el " + K + " el palo de " + S + " nuevamente.",
                      "Permitiría a " + N + " abrir nuevamente el juego a " + S + ", " + R + ", si tuviera el " + K + ".",
                      N + " podría abrir nuevamente el juego a " + S + ", " + R + ", si es que tiene el " + K + ".",
                      "Permitiría que " + N + " pudiera repetir el juego de " + S + ", " + R + ", si tiene el " + K + ".",
                      N + " tendría opción de abrir el juego de nuevo al palo de " + S + " si tiene el " + K + "."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

}  // namespace tarvelo::opciones
