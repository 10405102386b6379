// Options: doubles hanged, kept or played in time (codes 445-471), and
// closing the hand (codes 480-490).
#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/opciones.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"

#include <array>

namespace tarvelo::opciones {

using std::string;
using std::string_view;

// --- doubles ---

void Escritor::Codigo445() {
    // SegunGenero supplies the article that agrees with the suit word, for the two phrases built
    // as L + P + " doble". The other phrases avoid the matter by saying "la doble de" before NomT
    // or by naming no suit at all.
    const string L(SegunGenero(T, "la ", "el "));
    const string P = NombreDePinta(T);
    // All seven phrases say that playing this tile hangs a double the player holds himself.
    // Nothing here tests that holding, so the code must be chosen only when he has that double.
    const Frases<7> f{"Si la juegas te ahorcarías tu mismo la doble.",
                      "Jugándola te ahorcarías " + L + P + " doble.",
                      "Como juegues esta ficha te ahorcas tú mismo la doble de " + NomT + ".",
                      "Sería un error jugarla innecesariamente porque te ahorcarías tú mismo la doble de " + NomT + ".",
                      "Si hay otra opción sería un error jugarla porque tienes la doble y te la ahorcarías.",
                      "Error grave jugarla innecesariamente porque te ahorcarías " + L + P + " doble que tambien tienes tú.",
                      "Si la juegas, como tú tienes también la doble, te la ahorcarías."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

// Builds the remark from up to three pieces: an opening, the holder of the double, and a tail
// about winning the hand. The holder has to be settled first, because the ending of the opening
// depends on whether a name follows it.
void Escritor::Codigo446() {
    // Who holds the double, by the facts, when a designation can follow.
    const Poseedor quien = PoseedorCierto(c, NumeroDeFicha(static_cast<std::int16_t>(T)), turno);
    // The value is used as a seat only behind EsPuesto; 0 is the separate case in which no single
    // holder is settled.
    const int h = quien.PoseedorFicha;
    const int contraria = k.ManoContraria;
    string poseedor;
    if (EsPuesto(h) && h == companero) {
        poseedor = " tu compañero.";
    } else if (EsPuesto(h) && EsPuesto(contraria) && (h == contraria || h == Companero[static_cast<std::size_t>(contraria)])) {
        // EsPuesto(contraria) is checked before Companero is indexed with contraria, and the order
        // of the conditions keeps an invalid seat from becoming an index.
        poseedor = " " + Nombre(h) + ".";
    } else if (h == 0 && quien.NumPosiblesPoseedores < 3 && !quien.TextoPoseedor.empty()) {
        // Without a single holder, the ready-made text is used only for fewer than three
        // candidates. With three, for example, poseedor stays empty and the opening ends in a full
        // stop.
        poseedor = " " + quien.TextoPoseedor + ".";
    }
    // With nobody to name the opening ends the sentence.
    const string E = poseedor.empty() ? "." : " que tiene";
    const string L(SegunGenero(T, "la ", "el "));
    const string P = NombreDePinta(T);
    // No phrase has an ending of its own: E supplies either the full stop or the words that lead
    // into the holder. A new phrase must therefore also stop just before E.
    const Frases<7> f{"Ahorcarías la ficha doble de " + NomT + E, "Ahorcarías la doble de " + NomT + E,
                      "Ahorcas la ficha doble de " + NomT + E,    "Ahorcas la doble de " + NomT + E,
                      "Ahorcarías " + L + P + " doble" + E,       "Ahorcas " + L + P + " doble" + E,
                      "Ahorcaría " + L + P + " doble" + E};
    Agrega(EligeTexto(f, CadaPinta(A)));
    // Has to follow the opening directly. When E is " que tiene", the sentence is incomplete until
    // this piece brings the name and its full stop.
    Agrega(poseedor);
    // A holder with one tile left has the double as that tile, so it is the one he could go out
    // with. The tail starts with a comma and goes through Continua because the text before it
    // already ends in a full stop.
    if (EsPuesto(h) && FichasEnMano(h) == 1) {
        static const Lista<4> gana{", que podría ganar la mano actual con esa ficha.", ", que puede a ganar la mano con esa ficha.",
                                   ", y podría ganar el juego actual con esa ficha.", ", con la que puede ganar esta mano."};
        Continua(EligeTexto(gana, CuatroBandas(azar)));
    }
}

// Tells which single player would be left with the last mixed tiles of the suit. The double is
// mentioned in the same sentence, through the ending Z.
void Escritor::Codigo450() {
    const string D = Designa(a1);
    // The suit name serves as a number word here: it lands before "últimas fichas mixtas", where a
    // count is expected.
    const string C = NombreDePinta(a2);
    // The double is added only if a3 is not 0, names the same seat as a1, and the facts confirm
    // that this seat holds it. With a1 = 2 and a3 = 2 confirmed, Z is ", además de la doble.";
    // with a1 = 2 and a3 = 4 it is just the full stop.
    const bool doble = a3 != 0 && a3 == a1 && TieneCierta(c, a1, NumeroDeFicha(static_cast<std::int16_t>(A)));
    const string Z = doble ? ", además de la doble." : ".";
    const Frases<3> f{"Dejarías con las " + C + " últimas fichas mixtas de este palo a " + D + Z,
                      "Dejas a " + D + " con las " + C + " últimas fichas mixtas de este palo" + Z,
                      "Dejarías con las " + C + " últimas fichas mixtas del palo de " + NomA + " a " + D + Z};
    Agrega(EligeTexto(f, TresGrupos(A)));
}

// The counterpart of Codigo450 for a whole pair: no seat is named, so it is enough to know that
// the tiles would lie with the opponents.
void Escritor::Codigo451() {
    const string C = NombreDePinta(a2);
    const Frases<3> f{"Dejarías con las " + C + " últimas fichas mixtas de este palo a la pareja contraria.",
                      "Dejas a la pareja contraria con las " + C + " últimas fichas mixtas de este palo.",
                      "Dejarías con las " + C + " últimas fichas mixtas del palo de " + NomA + " a la pareja contraria."};
    Agrega(EligeTexto(f, TresGrupos(A)));
    // Either opponent will do as holder of the double, whereas Codigo450 demands one particular
    // seat. The phrases above already end in a full stop, so the addition is made with Continua
    // instead of being built into them.
    if (a3 != 0 && EsContrario(PoseedorCierto(c, NumeroDeFicha(static_cast<std::int16_t>(A)), turno).PoseedorFicha))
        Continua(", además de la doble.");
}

// The advice rests on three conditions that are not tested here: the player holds the double, he
// has two mixed tiles to choose from afterwards, and the others all pass. The sentences name no
// suit, so the table can be static.
void Escritor::Codigo456() {
    static const Lista<7> f{
        "Si te doblas pasarán todos, luego puedes jugar una de las dos mixtas.",
        "Antes de jugar una mixta, dóblate y haz pasar a todos.",
        "Juega esta doble mejor que una mixta para que pasen todos los jugadores.",
        "Si la juegas y te doblas, pasarán todos y luego jugarás una mixta.",
        "Juega esta doble para que pasen todos los jugadores y, después, juegas una de las mixtas.",
        "Puedes doblarte para que pasen todos y luego jugar una mixta.",
        "Jugando esta doble pasarán todos los demás jugadores y luego podrás jugar una de las fichas mixtas."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

// The phrases range from "pueden" to "muy probable", but that strength comes only from which one
// CadaPinta(A) picks. No probability is calculated, so the wording must not be read as a measure
// of the risk.
void Escritor::Codigo457() {
    static const Lista<7> f{"Deberías doblarte porque corres el riesgo de que te la ahorquen.",
                            "Si no te doblas pueden ahorcártela.",
                            "Corres el riesgo de que te la ahorquen si no te doblas.",
                            "Es probable que te ahorquen esta doble si no la juegas.",
                            "Es muy probable que, si no la juegas, te la ahorquen.",
                            "Jugando esta doble evitarías su posible ahorcamiento.",
                            "Si no te doblas es muy probable que te la ahorquen."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

// The warning follows a chain of reasoning: a player who seems to have nothing for one end must
// play at the other, where he has the firme. Covering that suit with its last mixed tile leaves
// the player's double with nowhere to go.
void Escritor::Codigo463() {
    const string D = Designa(a1);
    // The lack of a suit is worded as an impression ("parece"), while the firme is stated as held.
    // Keep that difference in new phrases, since the two halves claim different degrees of
    // certainty.
    const Frases<4> f{"Como parece que " + D + " no tiene " + NomO + " te puede ahorcar la doble de " + NomA +
                          " con la firme de ese palo.",
                      "Parece que " + D + " no tiene " + NomO + " y, como tiene la firme de " + NomA + ", te va a ahorcar la doble.",
                      "Dado que " + D + " parece que no tiene " + NomO + " y, en cambio, tiene la firme de " + NomA +
                          ", te ahorcaría tu doble al jugar esa firme.",
                      "Parece que " + D + " falla al palo de " + NomO + ", por tanto, tendría que jugar la firme de " + NomA +
                          " y te ahorcaría tu doble."};
    // Four bands for four phrases; the choice follows azar here and not the suit.
    Agrega(EligeTexto(f, CuatroBandas(azar)));
}

// Here the player himself gives away the firme and keeps only the double of that suit. Whoever
// receives the firme can cover the suit with it, and the double can then no longer be placed.
void Escritor::Codigo464() {
    const Frases<4> f{"Si la juegas y te quedas sólo con la doble, te la pueden ahorcar al poner la firme de " + NomA + ".",
                      "Como darías la firme y te quedarías con la doble de ese palo, te la podrían ahorcar.",
                      "Si te quedas con la doble, al dar la firme de ese palo a otro jugador, te la pueden ahorcar.",
                      "Esta ficha te dejaría sólo con la doble de " + NomA + " y te la podrían ahorcar con la firme de ese palo."};
    Agrega(EligeTexto(f, CuatroBandas(azar)));
}

// A double can be played without changing the suit open at its end, which makes it a reserve move
// for a turn when the other end is closed to the player or does not suit him. All seven phrases
// give that reason.
void Escritor::Codigo470() {
    static const Lista<7> f{
        "Procura no jugarla para poder utilizarla cuando no puedas o no te convenga jugar por el otro extremo.",
        "Evita jugar esta doble y guárdala para cuando no tengas ficha para jugar por el otro extremo o no te convenga jugar "
        "por ese lado.",
        "Guarda esta doble porque puedes necesitarla cuando no tengas ficha o no te convenga jugar por la otra rama.",
        "Esta doble puedes necesitarla para doblarte cuando no puedas o no quieras jugar por el otro extremo.",
        "Te interesa conservar esta doble para cuando no puedas o no quieras jugar por el otro extremo de la cadena.",
        "Deberías guardar esta ficha para poder doblarte cuando te convenga o cuando no tengas ninguna ficha para jugar por "
        "el otro extremo.",
        "Es aconsejable guardar esta doble para cuando te convenga o no puedas jugar por la otra rama."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

// Presupposes that the player can already win by closing. Doubling first gives the others another
// turn in which to shed tiles, and the points on those tiles would no longer count when the hand
// closes.
void Escritor::Codigo471() {
    static const Lista<7> f{
        "Como puedes ganar con el cierre, doblándote con esta ficha pierdes los puntos que van a poder soltar los demás "
        "jugadores.",
        "Si te doblas con esta ficha, como puedes ganar seguro la mano con el cierre, pierdes los puntos que van a soltar "
        "los demás jugadores.",
        "Como puedes cerrar y ganar la mano, si te doblas perderás los puntos de las fichas que jueguen los demás "
        "jugadores.",
        "Jugando esta doble, pueden poner ficha los demás jugadores y perderás los puntos correspondientes.",
        "Si puedes ganar la mano con un cierre, doblándote perderías los puntos de las fichas que van a soltar los demás "
        "jugadores.",
        "Puedes cerrar y ganar la mano, por tanto, si te doblas con esta ficha das opción a que los demás jugadores "
        "suelten puntos.",
        "Como puedes ganar con un cierre, doblándote con esta ficha darías opción para que los demás jugadores puedan "
        "soltar puntos."};
    Agrega(EligeTexto(f, CadaPinta(A)));
}

// --- closing the hand ---

void Escritor::Codigo480y483(int codigo) {
    // Both codes concern the same tile and differ in the end where it is placed. The first suit
    // written is the one it matches, the second the one the hand closes to: with A = 3 and O = 5,
    // code 480 writes 3 before 5 and closes to 5, while 483 writes 5 before 3 and closes to 3.
    const string K = codigo == 480 ? TextoPintas(A, O) : TextoPintas(O, A);
    const int ficha = NumeroDeFicha(A, O);
    // Who holds or may hold the closing tile, from the next player round to the player in turn.
    int h = 0, posibles = 0;
    // Collects the possible holders as a bracketed list with its own leading blank, so it can be
    // set right after the tile's name or dropped without leaving a gap.
    string L;
    std::int16_t p = k.JugadorSiguiente;
    // The walk ends on reaching the player in turn, on an invalid seat, or after four steps, so it
    // cannot run forever even if the seats do not lead back to him.
    for (int paso = 0; paso < 4 && EsPuesto(p) && p != turno; ++paso) {
        // Grade 3 is taken as certain possession and fixes h. Grade 2 is only possible possession
        // and adds the seat to the list.
        if (GradoCierto(c, p, ficha) == 3) h = p;
        if (GradoCierto(c, p, ficha) == 2) {
            L += (L.empty() ? " (" : " o ") + Nombre(p);
            ++posibles;
        }
        // Moves p on to the next seat; without it the loop would test the same player at each
        // step.
        AvanzaJugador(c, p);
    }
    if (!L.empty()) L += ")";
    // The list is kept only for exactly two candidates, giving " (X o Y)". One or three candidates
    // clear it, and the phrases then speak only of whoever has the tile.
    if (posibles != 2) L.clear();

    // Drawn once, before the branches, so the same band serves whichever of the four tables is
    // used.
    const int b = CuatroBandas(azar);
    if (h == 0) {
        // No certain holder: the phrases speak of whoever has the tile, with L as an optional
        // aside. L carries its own brackets and blank, so each sentence still reads well when it
        // is empty.
        const Frases<4> f480{"Siguiendo esta ficha podría cerrar el jugador que tenga el " + K + L + ".",
                             "El jugador que tenga el " + K + L + " podría cerrar la mano a " + NomO + ".",
                             "Con el " + K + " podrían cerrar esta mano a " + NomO + L + ".",
                             "Podrían cerrar a " + NomO + " con el " + K + L + "."};
        const Frases<4> f483{"Si juegas a " + NomA + " podrían cerrar por la otra rama con el " + K + L + ".",
                             "El jugador que tenga el " + K + L + " podría cerrar por la otra rama a " + NomA + ".",
                             "Con el " + K + " podrían cerrar esta mano a " + NomA + " por el otro extremo" + L + ".",
                             "Podrían cerrar a " + NomA + " jugando el " + K + L + " por el otro lado de la cadena."};
        Agrega(EligeTexto(codigo == 480 ? f480 : f483, b));
    } else {
        // With a certain holder the list L is ignored, even if other seats were collected in it,
        // and the sentence names him outright.
        const string H = Nombre(h);
        const Frases<4> f480{"Con esta ficha das el cierre a " + H + ", que tiene el " + K + ".",
                             H + " tiene el " + K + " y podría cerrar la mano a " + NomO + ".",
                             "Con el " + K + ", " + H + " podría cerrar esta mano a " + NomO + ".",
                             H + " podría cerrar a " + NomO + " con el " + K + "."};
        const Frases<4> f483{"Con esta ficha das el cierre a " + H + ", que puede cerrar por el otro lado con el " + K + ".",
                             H + " tiene el " + K + " y podría cerrar la mano a " + NomA + " por la otra rama.",
                             "Jugando a " + NomA + ", " + H + " podría cerrar por el otro extremo con el " + K + ".",
                             H + " podría cerrar por la otra rama a " + NomA + " con el " + K + "."};
        Agrega(EligeTexto(codigo == 480 ? f480 : f483, b));
    }
    // Comes after both branches, so the estimate follows the remark whether or not the holder is
    // known.
    AgregaEstimacionCierre();
}

// Advises closing with the mixed tile before playing the double. The win is taken as given, and
// what remains to be decided is whose total the extra points go to.
void Escritor::Codigo487() {
    // He wins the hand: under "La pareja perdedora" its points go onto the other pair's total.
    const bool aLaContraria = TantosALaOtraPareja(c, turno);
    const string sumar = aLaContraria ? "para que la pareja contraria se anote más puntos" : "para sumar más puntos";
    // The same reason in a second grammatical form, for the phrase that joins it with "y así".
    // Both strings must follow aLaContraria, or the phrases would disagree about who gains the
    // points.
    const string asi = aLaContraria ? "y así la pareja contraria se anotará más puntos" : "y así sumar más puntos";
    const Frases<7> f{"Cierra antes de doblarte " + sumar + ".",
                      "Deberías cerrar con esta ficha mixta antes de doblarte.",
                      "Como vas a ganar esta mano, cierra con esta ficha antes de doblarte " + sumar + ".",
                      "Antes de doblarte, debes cerrar con esta ficha mixta.",
                      "Es mejor que juegues esta mixta para cerrar antes de doblarte, " + asi + ".",
                      "Cierra antes de doblarte " + sumar + ", ya que ganas seguro esta mano.",
                      "Vas a ganar la mano y debes cerrar antes de doblarte " + sumar + "."};
    Agrega(EligeTexto(f, CadaPinta(T)));
}

// Writes one remark in five parts, in fixed order: what the tile is, the closing, the double key,
// the double that would be hanged, and the double of the open suit. The first part may end without
// a full stop, because the second completes its sentence.
void Escritor::Codigo490() {
    // These strings hold the words that must agree with the suit's gender, each with its own
    // blanks, so the phrases join them without adding spaces.
    const string E(SegunGenero(A, "Esta ", "Este "));
    const string U(SegunGenero(A, "la última ", "el último "));
    const string Ar(SegunGenero(A, "las ", "los "));
    const string M(SegunGenero(A, " mixta ", " mixto "));
    const string P = NombreDePinta(A);
    // Six limits make seven bands. The same b indexes both description tables and the closing
    // table, because their entries are matched in pairs.
    const int b = IndiceBanda(azar, {14, 29, 44, 59, 74, 89});

    // 1. What the tile is, by how many of its suit are out.
    if (PalosJugados(A) == 6) {
        // Six of the suit's seven tiles are out, so this is the last one. Entries 0, 2, 5 and 6
        // have no full stop because the closing entry with the same index continues them; entries
        // 1, 3 and 4 are finished sentences.
        const Frases<7> f{"Tienes " + U + P,
                          E + "es " + U + P + ".",
                          "Tienes la firme de " + Ar + NomA,
                          "Esta es la firme del palo de " + NomA + ".",
                          "Esta ficha es la firme del palo de " + NomA + ".",
                          E + P + " es " + U + "que queda",
                          "Tienes " + U + P + " que queda"};
        Agrega(EligeTexto(f, b));
    } else if (PalosJugados(A) == 5) {
        // With five out, two tiles of the suit remain, so the text calls this one the last mixed
        // tile. The full stops fall on the same entries as in the table above, so that either
        // table fits the closings.
        const Frases<7> f{"Tienes la última ficha mixta del palo de " + NomA,
                          "Esta es la última ficha mixta de " + NomA + ".",
                          "Tienes la firme de " + Ar + NomA,
                          "Esta es la firme del palo de " + NomA + ".",
                          E + P + " es la firme de su palo.",
                          E + P + " es la última ficha mixta de ese palo",
                          "Tienes " + U + P + M + "que queda"};
        Agrega(EligeTexto(f, b));
    }
    // 2. The closing.
    const Frases<7> cierra{", por tanto, con esta ficha cierras la mano a ese palo.",
                           " Con esta ficha cierras la mano a ese palo.",
                           ", por tanto, cerrarías la mano a ese palo.",
                           " Cerraría esta mano a ese palo.",
                           " Cierra la mano a " + NomA + ".",
                           " y cierra la mano a " + NomA + ".",
                           " y cerrarías a " + NomA + " la mano actual."};
    // Must use the same b as the description. Entry 0, for instance, begins ", por tanto," and
    // needs an unfinished sentence before it, while entry 1 begins a new one. Reordering one of
    // the three tables means reordering all three.
    Agrega(EligeTexto(cierra, b));
    // 3. A double key closes the other side too.
    if (e.AgotaAmbosPalos) {
        // Each phrase begins with a comma or " y", so it goes on from the closing sentence just
        // written and is added with Continua.
        const Frases<4> f{" y, como es una llave doble, también cierra por el otro lado a " + NomT + ".",
                          " y, como es llave doble, cerraría también por el otro lado a " + NomT + ".",
                          ", aunque también cierra por el otro lado a " + NomT + ", porque es llave doble.",
                          ", aunque es una llave doble que también cierra por el otro lado a " + NomT + "."};
        Continua(EligeTexto(f, GrupoPinta(T, {1, 3, 5})));
    }
    // 4. The double of the covered suit would be hanged.
    const int dobleT = NumeroDeFicha(static_cast<std::int16_t>(T));
    // With five tiles of the suit out, the two left are this mixed tile and the double not yet
    // played. Once this one is placed, no other tile of the suit remains to open it for the
    // double. EsFicha is checked before the number is passed to FichaJugada.
    if (PalosJugados(T) == 5 && e.EsMixta && EsFicha(dobleT) && !FichaJugada(dobleT)) {
        // Two tiles of the suit in the player's hand are the two that remain, so the double is his
        // own and he would be hanging it himself.
        if (FichasDePalo(turno, T) == 2) {
            const string N = NombreDePinta(T);
            const Frases<7> f{" Si la juegas te ahorcarías tu mismo la " + N + " doble.",
                              " Ten en cuenta que al jugarla te ahorcarías la " + N + " doble.",
                              " Como juegues esta ficha te ahorcas tú mísmo la " + N + " doble.",
                              " Debes tener en cuenta que te ahorcarías tú mismo la ficha doble del palo de " + NomT + ".",
                              " Sería arriesgado jugarla porque tienes la " + N + " doble y te la ahorcarías.",
                              " Te ahorcarías la " + N + " doble que tambien tienes.",
                              " Si la juegas, como tú tienes también la doble de " + NomT + ", te la ahorcarías."};
            Agrega(EligeTexto(f, CadaPinta(A)));
        } else {
            // Otherwise someone else has it. The partner is called by his role, an opponent by
            // name, and with h at 0 the double is mentioned without a holder; any other value adds
            // nothing.
            const int h = PoseedorCierto(c, dobleT, turno).PoseedorFicha;
            if (EsPuesto(h) && h == companero) {
                Agrega(" Ten en cuenta que ahorcarías la doble de " + NomT + " a tu compañero.");
            } else if (EsContrario(h)) {
                Agrega(" Ahorcarías la doble de " + NomT + " a " + Nombre(h) + ".");
            } else if (h == 0) {
                Agrega(" Ahorcaría la doble de " + NomT + ".");
            }
        }
    }
    // 5. The double of the open suit.
    const int salida = Columna(206);
    // Column 192: who holds the open suit's double, -1 nobody for certain.
    int d = Columna(192);
    // A holder other than the player in turn must be confirmed by the facts. If he is not, d
    // becomes -1 and the remark falls back to saying that the double is missing, without naming
    // anyone.
    if (d > 0 && d != turno && !TieneCierta(c, d, NumeroDeFicha(static_cast<std::int16_t>(A)))) d = -1;
    // Value 3 takes precedence over the remarks about the missing double: the player has only this
    // key and the double left, so the advice is to close and then double to win.
    if (salida == 3) {
        const Frases<3> f{" Como sólo te quedan esta llave y la ficha doble, si cierras por este lado y luego te doblas, ganas "
                          "esta mano evitando que otro jugador pueda colocar la doble de " +
                              NomT + ".",
                          " Sólo te queda esta última mixta que cierra por este lado y la doble de ese palo, por tanto, si "
                          "cierras y te doblas luego, evitas que otro jugador pueda colocar la doble de " +
                              NomT + " antes de finalizar la mano.",
                          " Como te quedan solamente las dos últimas fichas del palo al que cerrarías por este lado, si "
                          "cierras y luego te doblas, ganas la mano e impides que puedan jugar la doble de " +
                              NomT + "."};
        Agrega(EligeTexto(f, TresGrupos(A)));
    } else if (d == -1 && !e.DobleAbiertaJugada) {
        // Reached with no certain holder, including one discarded above, and only while the double
        // has not been played.
        const Frases<3> f{" Falta jugar la doble de " + NomA + ".", " Falta la doble de " + NomA + ".",
                          " No está puesta la doble de " + NomA + "."};
        Agrega(EligeTexto(f, TresGrupos(T)));
    } else if (d > 0) {
        // These openings stop just before the verb, because the holder is added after them with
        // "tienes" or "tiene" and the full stop.
        const Frases<3> f{" Falta jugar la doble de " + NomA + ", que ", " Falta la doble de " + NomA + " y la ",
                          " No está puesta la doble de " + NomA + " que "};
        const int g = TresGrupos(T);
        // A negative group is skipped altogether, so the holder is never joined to an opening that
        // was not chosen.
        if (g >= 0) {
            string quien;
            if (d == turno) {
                quien = "tienes tú también";
            } else if (d == companero) {
                quien = "tiene tu compañero";
            } else {
                quien = "tiene " + Nombre(d);
            }
            Agrega(EligeTexto(f, g) + quien + ".");
        }
    }
    // The estimate is left out for values 1 to 3 and added for any other, whatever was said about
    // the doubles.
    if (salida < 1 || salida > 3) AgregaEstimacionCierre();
}

}  // namespace tarvelo::opciones
