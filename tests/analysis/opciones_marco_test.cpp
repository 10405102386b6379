// The options section's frame: the section header (only with the first
// candidate or with none), its position in the text, the option headers, the
// single blank every remark starts with, and the remark on the suit a play
// opens (code 301) with its continued sentences.
#include "opciones_prueba.h"

#include "engine/texto1252.h"

#include <set>

namespace tarvelo::prueba {
namespace {

// Begins with its own line break and ends without one. The expected texts therefore add "\r\n\r\n"
// before it when there is history above, and another "\r\n\r\n" after it before the first option
// header or the 499 sentence.
const std::string Titulo =
    "\r\n        ==================\r\n        OPCIONES DE JUGADA\r\n        ==================";

// Sends code 300 for the candidate, as the computer player does before its remarks.
void Anuncia(Opciones& f, int opcion) {
    // The number must be stored before code 300 is sent, because it decides what gets written: 0
    // gives the section header alone, 1 the section header and the option header, 2 the option
    // header alone.
    f.e.OpcionDescrita = static_cast<std::int16_t>(opcion);
    EscribeAnalisis(f.c, 300);
}

TEST_F(Opciones, SectionHeaderComesWithTheFirstCandidateOnly) {
    // The history before it holds an accented letter: positions count characters.
    e.Tex_Ana = "Jugada  5 (Jugador1): 6/4\r\nSalió él.";
    // Taken before anything is sent, since the writer appends to this same string. A byte length
    // could count an accented letter more than once and shift the expected position.
    const long antes = CaracteresTexto(e.Tex_Ana);
    Candidata(3, 5, 1);
    Anuncia(*this, 1);
    EXPECT_EQ(e.Tex_Ana, "Jugada  5 (Jugador1): 6/4\r\nSalió él.\r\n\r\n" + Titulo + "\r\n\r\n[3/5]:");
    // The 4 is the length of the two line breaks put between the history and the title, so the
    // position falls where Titulo itself begins.
    EXPECT_EQ(e.PosOpciones, antes + 4);

    // The second candidate: an empty line and its header, the position kept.
    const std::string hasta = e.Tex_Ana + " Tienes 2 cincos.";
    // Stands in for a first candidate that already has a remark, so the second header is checked
    // after ordinary text rather than straight after another header.
    e.Tex_Ana = hasta;
    Candidata(4, 4, 1);
    Anuncia(*this, 2);
    EXPECT_EQ(e.Tex_Ana, hasta + "\r\n\r\n[4/4]:");
    // The text is longer by now, but the position still refers to the section header. Recomputing
    // it for each candidate would break this.
    EXPECT_EQ(e.PosOpciones, antes + 4);
}

TEST_F(Opciones, WithoutTheHistoryTheHeaderFollowsTheTextDirectly) {
    // Index 0 switches the history and index 1, used further down, the options section. With the
    // history off, the two line breaks before the title are dropped.
    c.flujo.Chk_AnaActivar[0] = 0;
    e.Tex_Ana = "abc";
    Candidata(0, 6, 2);
    Anuncia(*this, 1);
    EXPECT_EQ(e.Tex_Ana, "abc" + Titulo + "\r\n\r\n[0/6]:");
    // The offset of 4 is added here as well, although those line breaks are not written: 3
    // characters of "abc" plus 4 gives 7.
    EXPECT_EQ(e.PosOpciones, 7);
}

TEST_F(Opciones, NoCandidateGivesTheHeaderAndTheSentenceOfCode499) {
    e.Tex_Ana.clear();
    m.AzarMano = 85;
    Anuncia(*this, 0);
    EscribeAnalisis(c, 499);
    // With option 0 no "[a/b]:" header appears. The blank before "No" is the one that starts the
    // remark of code 499.
    EXPECT_EQ(e.Tex_Ana, "\r\n\r\n" + Titulo + "\r\n\r\n No puedes jugar ninguna ficha.");
    // An empty text still receives the two line breaks, so the position is 0 + 4.
    EXPECT_EQ(e.PosOpciones, 4);
}

TEST_F(Opciones, EachCodeStartsOneBlankAfterTheTextBefore) {
    // Every code from 302 to 498 without a remark leaves that blank alone, once.
    const std::set<int> conTexto{315, 316, 318, 319, 320, 321, 322, 323, 324, 340, 346, 350, 354, 356, 357, 359, 362,
                                 367, 376, 380, 388, 392, 401, 406, 410, 413, 418, 420, 421, 423, 425, 426, 435, 440,
                                 442, 445, 446, 450, 451, 456, 457, 463, 464, 470, 471, 480, 483, 487, 490};
    e.Tex_Ana = "[2/5]: Tienes 2 cincos.";
    // The text is deliberately not reset between codes. Code 302 adds the blank, and each later
    // silent code must notice it and add nothing, so a second blank from any of them shows up at
    // once.
    for (int codigo = 302; codigo <= 498; ++codigo) {
        // These codes can write a sentence of their own, which would spoil the fixed text compared
        // below.
        if (conTexto.count(codigo) != 0) continue;
        EscribeAnalisis(c, static_cast<std::int16_t>(codigo));
        // Stops at the first failing code, because the text carries over and the codes after it
        // would fail for the same reason.
        ASSERT_EQ(e.Tex_Ana, "[2/5]: Tienes 2 cincos. ") << codigo;
    }
    // The blank left by the loop is still at the end of the text. The sentence has to reuse it,
    // giving one blank after "cincos." and not two.
    m.AzarMano = 90;
    EscribeAnalisis(c, 315);
    EXPECT_EQ(e.Tex_Ana, "[2/5]: Tienes 2 cincos. El palo de cincos es un palo bastante fuerte.");

    // A sentence written to follow another of its remark, which was left out,
    // brings its own blank: it takes the place of the one left behind.
    e.Tex_Ana = "[2/5]: Tienes 2 cincos. ";
    EscribeAnalisis(c, 376, 3);
    EXPECT_EQ(e.Tex_Ana, "[2/5]: Tienes 2 cincos. Permitiría a tu compañero jugar, en el caso de que lo tuviera, el 5/3 "
                         "para abrir nuevamente el juego a treses.");
}

TEST_F(Opciones, NothingIsWrittenOutsideAPairsGameOrWithTheBoxOff) {
    e.Tex_Ana = "x";
    c.partida.ModoJuego = 2;
    Anuncia(*this, 1);
    EscribeAnalisis(c, 315);
    // The mode goes back to 1 before the box is switched off, so that each of the two conditions
    // is tested on its own. The single comparison at the end covers all four calls and would also
    // catch a stray blank.
    c.partida.ModoJuego = 1;
    c.flujo.Chk_AnaActivar[1] = 0;
    Anuncia(*this, 1);
    EscribeAnalisis(c, 499);
    EXPECT_EQ(e.Tex_Ana, "x");
}

// The closing estimate: our figure rounded (halves to even), theirs takes the remainder.
TEST_F(Opciones, ClosingEstimateKeepsTheRoundedSum) {
    struct Caso {
        float nuestros, suyos;
        const char* texto;
    };
    // With 10.5 and 7.5 the sum is 18: ours rounds to 10 and theirs is 18 - 10 = 8. With 11.5 and
    // 7.5 the sum is 19: ours rounds to 12, theirs is 7, whereas rounding 7.5 separately would
    // give 8 and a total of 20. With 0.4 and 0.4 the sum 0.8 rounds to 1, and since ours is 0 the
    // point goes to them.
    for (const Caso& caso : std::vector<Caso>{{10.5f, 7.5f, "Nosotros: 10  Ellos: 8."},
                                           {11.5f, 7.5f, "Nosotros: 12  Ellos: 7."},
                                           {9.0f, 12.0f, "Nosotros: 9  Ellos: 12."},
                                           {0.4f, 0.4f, "Nosotros: 0  Ellos: 1."}}) {
        // Index 1 holds our estimate and index 2 theirs; index 0 is just filler.
        e.PuntosCierre = {0, caso.nuestros, caso.suyos};
        Candidata(3, 6, 2);
        m.AzarMano = 20;
        EXPECT_EQ(Escribe(490), " Con esta ficha cierras la mano a ese palo. Puntos estimados para el cierre -> " +
                                    std::string(caso.texto))
            << caso.nuestros << " " << caso.suyos;
    }
}

// A damaged position (pips, seats, columns, records out of range): every code
// writes what it can, a name out of range reads empty, nothing faults.
TEST_F(Opciones, ADamagedPositionWritesWhatItCan) {
    Candidata(6, 5, 2);
    k.ManoActual = 0;
    // Nobody at the table is said to lack a suit.
    EXPECT_EQ(Escribe(426), "");

    e.OpcionDescrita = 60;
    // The covered and open pips are printed in the header as they stand, which is why "[9/-3]:" is
    // expected below, while a suit name looked up with such a pip reads empty.
    e.PintaTapada = 9;
    e.PintaAbierta = -3;
    e.PintaOpuesta = 99;
    e.LadoJugada = 7;
    e.LadoOpuesto = -1;
    e.PalosFuertes = {0, -5, 42};
    k.JugadorSiguiente = 9;
    k.OtroContrario = -1;
    k.ManoPareja = 12;
    k.ManoContraria = 5;
    k.OrdenPalosTurno.fill(40);
    k.UltimaFichaConocida = {0, 99, -4, 30, 0};
    k.DuenoExtremo = {0, 8, -3};
    m.JugadorSalida = 0;
    m.NumJugada = 0;
    // Leaves a single play record, so a code that looks up a later play finds none.
    m.Jugadas.resize(1);
    m.AzarMano = 250;
    e.Tex_Ana.clear();
    // Covers every code including 300 and 499, with arguments out of range too. Getting to the end
    // of the loop is the main check; the two searches after it confirm that the header and the
    // closing sentence were still written.
    for (int codigo = 300; codigo <= 499; ++codigo) EscribeAnalisis(c, static_cast<std::int16_t>(codigo), 99, -7, 300, 5);
    EXPECT_NE(e.Tex_Ana.find("[9/-3]:"), std::string::npos);
    EXPECT_NE(e.Tex_Ana.find(" No puedes jugar ninguna ficha."), std::string::npos);
}

// The player's tiles of the open and the covered suit, for code 301.
void Palos(Opciones& f, int abiertas, int tapadas) {
    // Row 4 is the player being advised. The pips are read from the candidate, so Candidata has to
    // come first. For a double both lines write the same cell and the second wins, hence equal
    // counts such as Palos(f, 4, 4).
    f.k.FichasDePalo[4][static_cast<std::size_t>(f.e.PintaAbierta)] = static_cast<std::int16_t>(abiertas);
    f.k.FichasDePalo[4][static_cast<std::size_t>(f.e.PintaTapada)] = static_cast<std::int16_t>(tapadas);
}

TEST_F(Opciones, Code301TellsTheTilesOfTheOpenSuit) {
    // Each case gives a name, the setup, the code, its arguments and the expected text. The setups
    // write counts and flags directly, so a case must keep them consistent with one another.
    // AzarMano chooses between wordings of the same remark: 25, 40 and 45 reach the second band,
    // 70 and 80 the third, and cases that leave it alone get the first.
    const std::vector<CasoOpcion> casos{
        {"all the sixes left, the double among them",
         [](Opciones& f) {
             f.Candidata(3, 6, 1);
             f.Mano(4, {{6, 3}, {6, 6}, {6, 5}, {6, 1}, {3, 0}});
             Palos(f, 4, 2);
             f.e.DominaPaloAbierto = true;
         },
         301, {}, " Tienes los 4 últimos seises, incluido también el seis doble."},
        {"the double itself: its full stop taken back and put again",
         [](Opciones& f) {
             f.Candidata(6, 6, 1);
             f.Mano(4, {{6, 3}, {6, 6}, {6, 5}, {6, 1}});
             Palos(f, 4, 4);
             f.e.DominaPaloAbierto = true;
             // More than one double in hand, so this is not the only one; the last two cases set 1
             // to get that remark instead.
             f.k.DoblesEnMano[4] = 2;
         },
         301, {}, " Te has quedado con los 4 últimos seises que quedan."},
        {"all the blanks, feminine",
         [](Opciones& f) {
             f.Candidata(1, 0, 4);
             Palos(f, 3, 2);
             f.e.DominaPaloAbierto = true;
         },
         301, {}, " Tienes todas las blancas."},
        {"the last two blanks, covered pip 2",
         [](Opciones& f) {
             f.Candidata(2, 0, 4);
             Palos(f, 2, 3);
             f.e.DominaPaloAbierto = true;
         },
         301, {}, " Tienes las 2 últimas blancas que quedan."},
        {"five of a suit",
         [](Opciones& f) {
             // The dominating flag is not set here, so the count decides: five tiles are called a
             // very strong hand, while three in the next case are simply counted.
             f.Candidata(2, 4, 1);
             Palos(f, 5, 2);
         },
         301, {}, " Tienes un juego muy fuerte con 5 cuatros."},
        {"three of a suit", [](Opciones& f) { f.Candidata(2, 1, 5); Palos(f, 3, 2); }, 301, {}, " Tienes 3 unos."},
        {"one five of a suit not yet played, then left without it",
         [](Opciones& f) {
             f.Candidata(2, 5, 1);
             Palos(f, 1, 3);
         },
         301, {}, " Tienes sólo un cinco. Si la juegas quedas a fallo de cincos."},
        {"one blank, second band",
         [](Opciones& f) {
             f.Candidata(2, 0, 1);
             Palos(f, 1, 3);
             f.m.AzarMano = 25;
         },
         301, {}, " Tienes sólo esta blanca. Quedarías a fallo de ese palo si la jugases."},
        {"the last five of a suit he has played",
         [](Opciones& f) {
             f.Candidata(2, 5, 1);
             Palos(f, 1, 3);
             // Row 4, suit 5: the player has already opened fives. The same single tile that was
             // "sólo un cinco" above now becomes "el último cinco".
             f.k.PalosAbiertos[4][5] = 1;
             f.m.AzarMano = 25;
         },
         301, {}, " Es el último cinco que te queda. Si la juegas quedas a fallo de cincos."},
        {"the last blank of a suit he has covered",
         [](Opciones& f) {
             f.Candidata(3, 0, 1);
             Palos(f, 1, 3);
             // Having covered the suit counts like having opened it, so the blank is again
             // described as his last.
             f.k.PalosCortados[4][0] = 1;
         },
         301, {}, " Es tu última blanca. Quedarías a fallo de ese palo si la jugases."},
        {"his only tile of both suits",
         [](Opciones& f) {
             f.Candidata(5, 3, 1);
             // One tile in each suit means 5/3 is the only five and the only three he holds, so
             // playing it leaves him without both and the remark has to mention both losses.
             Palos(f, 1, 1);
             f.m.AzarMano = 45;
         },
         301, {},
         " Tienes un tres solamente. Quedarías también a fallo de cincos porque de ese palo sólo tienes esta ficha."},
        {"his only tile of both suits, first band",
         [](Opciones& f) {
             f.Candidata(5, 3, 1);
             Palos(f, 1, 1);
         },
         301, {},
         " Tienes sólo un tres. Tambien tienes una sola ficha del palo que cortas, por tanto quedarías a fallo de cincos y "
         "treses."},
        {"the covered suit lost, pip 4",
         [](Opciones& f) {
             f.Candidata(4, 1, 6);
             // Two ones are held, so one remains after the play, but 4/1 is the only four. The
             // warning therefore concerns the covered suit alone.
             Palos(f, 2, 1);
         },
         301, {}, " Tienes 2 unos, pero quedarías a fallo de cuatros porque es el único que tienes."},
        {"the covered blanks lost",
         [](Opciones& f) {
             f.Candidata(0, 1, 6);
             Palos(f, 2, 1);
         },
         301, {},
         " Tienes 2 unos, pero te queda sólo una ficha del palo que cortas, por tanto, estarías a fallo de blancas si la "
         "juegas."},
        {"the double in hand, second band",
         [](Opciones& f) {
             f.Candidata(2, 0, 1);
             // The hand is given as tiles because the count of two blanks does not tell whether
             // 0/0 is one of them.
             f.Mano(4, {{0, 0}, {2, 0}, {2, 2}});
             Palos(f, 2, 2);
             f.m.AzarMano = 40;
         },
         301, {}, " Tienes 2 blancas, incluida la doble."},
        {"the double in hand, third band",
         [](Opciones& f) {
             f.Candidata(2, 0, 1);
             f.Mano(4, {{0, 0}, {2, 0}, {2, 2}});
             Palos(f, 2, 2);
             f.m.AzarMano = 70;
         },
         301, {}, " Tienes 2 blancas, incluyendo la blanca doble."},
        {"the double laid not dominating",
         [](Opciones& f) {
             f.Candidata(5, 5, 1);
             f.Mano(4, {{5, 5}, {5, 1}});
             // The double in hand is also the candidate, so the text says "esta doble" instead of
             // naming it as another tile.
             Palos(f, 2, 2);
             f.k.DoblesEnMano[4] = 3;
         },
         301, {}, " Tienes 2 cincos, incluida esta doble."},
        {"a suit nearly out: only the only double, on an opponent's end",
         [](Opciones& f) {
             f.Candidata(5, 5, 2);
             Palos(f, 1, 1);
             f.e.AgotaPaloAbierto = true;
             f.k.DoblesEnMano[4] = 1;
             // Seat 1 is an opponent of seat 4, which adds the clause about doubling on an end he
             // put there.
             f.k.DuenoExtremo[1] = 1;
             f.k.PalosJugados[5] = 5;
         },
         301, {}, " Es la única doble que tienes y te doblarías sobre un palo puesto de cara por un contrario."},
        {"the only double on the partner's end, third band",
         [](Opciones& f) {
             f.Candidata(5, 5, 2);
             Palos(f, 1, 1);
             f.e.AgotaPaloAbierto = true;
             f.k.DoblesEnMano[4] = 1;
             // Seat 2 is the partner, so the same only double is mentioned without the clause
             // about an opponent.
             f.k.DuenoExtremo[1] = 2;
             f.m.AzarMano = 80;
         },
         301, {}, " La única ficha doble que tienes."},
    };
    CompruebaCasos(*this, casos);
}

}  // namespace
}  // namespace tarvelo::prueba
