// Options of the player in turn (codes 300-499): the section and option
// headers, the prologue every remark shares, the remark on the suit a play
// opens, the closing estimate and the sentence of a player who cannot play.
// The other remarks are in opciones_*.cpp.
#include "analysis/opciones.h"

#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/servicio_analisis.h"
#include "analysis/texto_analisis.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/texto1252.h"

#include <array>

namespace tarvelo {

// Turns one remark code about the candidate being described into Spanish text appended to the
// analysis. A short-lived Escritor copies the seat, pips and AzarMano it needs from the context,
// checks that the remark is settled, adds a separating blank and dispatches to the body for the
// code. The bodies pick a wording by pip or by AzarMano and write through Agrega, or through
// Continua when they extend a sentence that already has its full stop. The text is shared between
// calls, so the header code has to come before the remarks it introduces. The data arguments are
// copied, so the caller's variables stay as they were, and the fourth is ignored.
void AnalisisDelPrograma::EscribeOpciones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2,
                                          std::int16_t& dato3, std::int16_t&) {
    opciones::Escritor(c, dato1, dato2, dato3).Escribe(codigo);
}

namespace opciones {

using std::string;
using std::string_view;

namespace {

// The record read for a play the hand does not have: no pips, no action.
const RegJugada& JugadaVacia() {
    // Built once, on first use, and kept until the program ends, so Jugada can hand out a
    // reference to it without any lifetime concern.
    static const RegJugada vacia = [] {
        RegJugada r;
        r.Jugador = 0;
        r.CaraCubre = r.CaraAbre = PintaNinguna;
        return r;
    }();
    return vacia;
}

}  // namespace

// e, k and m are references into the context, so text appended through c is visible at once
// through e. The pips, names and turn set below are copies: a writer serves one candidate and must
// be built again when the context moves on.
Escritor::Escritor(Contexto& c_, std::int16_t dato1, std::int16_t dato2, std::int16_t dato3)
    : c(c_), e(c_.eleccion), k(c_.conocimiento), m(c_.mesa), a1(dato1), a2(dato2), a3(dato3) {
    turno = m.JugadorTurno;
    // Needs turno to be set already. A turn that is not a seat gives partner 0 instead of indexing
    // Companero out of range.
    companero = EsPuesto(turno) ? Companero[static_cast<std::size_t>(turno)] : 0;
    azar = m.AzarMano;
    T = e.PintaTapada;
    A = e.PintaAbierta;
    O = e.PintaOpuesta;
    NomT = NombreDePalo(T);
    NomA = NombreDePalo(A);
    NomO = NombreDePalo(O);
}

void Escritor::Escribe(int codigo) {
    // Must come before the blank is added: a remark that is dropped leaves the text exactly as it
    // was.
    if (!Cierto(codigo)) return;
    // Bodies can assume the text ends in a blank, whatever the previous remark left. Code 300 is
    // exempt because it starts with its own line breaks.
    if (codigo != 300 && (e.Tex_Ana.empty() || e.Tex_Ana.back() != ' ')) Agrega(" ");
    switch (codigo) {
        case 300: Cabecera(); break;
        case 301: Codigo301(); break;
        case 315: Codigo315(); break;
        case 316: Codigo316(); break;
        case 318: Codigo318(); break;
        case 319: Codigo319(); break;
        case 320: Codigo320(); break;
        case 321: Codigo321(); break;
        case 322: Codigo322(); break;
        case 323: Codigo323(); break;
        case 324: Codigo324(); break;
        case 340: Codigo340(); break;
        case 346: Codigo346(); break;
        case 350: Codigo350(); break;
        case 354: Codigo354(); break;
        case 356: Codigo356(); break;
        case 357: Codigo357(); break;
        case 359: Codigo359(); break;
        case 362: Codigo362(); break;
        case 367: Codigo367(); break;
        case 376: Codigo376(); break;
        case 380: Codigo380(); break;
        case 388: Codigo388(); break;
        case 392: Codigo392(); break;
        case 401: Codigo401(); break;
        case 406: Codigo406(); break;
        case 410: Codigo410(); break;
        case 413: Codigo413(); break;
        case 418: Codigo418(); break;
        case 420:
        case 421: Codigo420y421(codigo); break;
        case 423: Codigo423(); break;
        case 425: Codigo425(); break;
        case 426: Codigo426(); break;
        case 435: Codigo435(); break;
        case 440: Codigo440(); break;
        case 442: Codigo442(); break;
        case 445: Codigo445(); break;
        case 446: Codigo446(); break;
        case 450: Codigo450(); break;
        case 451: Codigo451(); break;
        case 456: Codigo456(); break;
        case 457: Codigo457(); break;
        case 463: Codigo463(); break;
        case 464: Codigo464(); break;
        case 470: Codigo470(); break;
        case 471: Codigo471(); break;
        case 480:
        case 483: Codigo480y483(codigo); break;
        case 487: Codigo487(); break;
        case 490: Codigo490(); break;
        case 499: Codigo499(); break;
        default: break;  // a code without a body leaves the blank alone
    }
}

// --- text ---

void Escritor::Agrega(string_view fragmento) {
    // A fragment that brings its own leading blank (its sentence was meant to
    // follow another of the same remark, which was not written) takes the
    // place of the separator blank: never two blanks in a row.
    if (fragmento.starts_with(' ') && e.Tex_Ana.ends_with(' ')) QuitaUltimoCaracterAnalisis(c);
    AgregaTextoAna(c, string(fragmento));
}

// Cuts the last character whatever it is, so the text must end in the full stop of the sentence to
// extend. "Tienes 3 X." continued with ", incluida la doble." becomes "Tienes 3 X, incluida la
// doble." The cut comes first so that Agrega checks for a double blank against what remains.
void Escritor::Continua(string_view fragmento) {
    QuitaUltimoCaracterAnalisis(c);
    Agrega(fragmento);
}

void Escritor::AgregaEstimacionCierre() {
    // The rounding remainder of our estimate goes to theirs, so that the two
    // figures add up to the rounded sum of both.
    const int nuestros = RedondeaEntero(e.PuntosCierre[1]);
    // With estimates of 10.4 and 20.4, ours is 10 and theirs is 30.8 - 10 = 20.8, written as 21.
    // The total is 31, as for the rounded sum; rounding the two apart would give 10 and 20.
    const int suyos = RedondeaEntero(e.PuntosCierre[1] + e.PuntosCierre[2] - static_cast<float>(nuestros));
    // The leading blank lets this follow a finished sentence directly, and Agrega drops the
    // separator if one is already there.
    Agrega(" Puntos estimados para el cierre -> Nosotros: " + std::to_string(nuestros) +
           "  Ellos: " + std::to_string(suyos) + ".");
}

// --- checked reads ---

int Escritor::Columna(int columna) const {
    const int i = e.OpcionDescrita;
    // Both upper limits are inclusive, so the table needs MaxOpciones + 1 rows and
    // ColumnasValoracion + 1 columns. The indexing below relies on this test.
    if (i < 0 || i > MaxOpciones || columna < 0 || columna > ColumnasValoracion) return 0;
    return e.ValoracionOpciones[static_cast<std::size_t>(i)][static_cast<std::size_t>(columna)];
}

int Escritor::FichasDePalo(int jugador, int palo) const {
    // A bad seat or pip also gives 0, so a caller cannot tell it from a player who has none of the
    // suit.
    return EsPuesto(jugador) && EsPinta(palo) ? k.FichasDePalo[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(palo)]
                                              : 0;
}

int Escritor::PalosJugados(int palo) const { return EsPinta(palo) ? k.PalosJugados[static_cast<std::size_t>(palo)] : 0; }

bool Escritor::FichaJugada(int ficha) const { return EsFicha(ficha) && k.FichaJugada[static_cast<std::size_t>(ficha)]; }

// The chain ends are numbered 1 and 2; index 0 is not an end and reads as owner 0.
int Escritor::DuenoExtremo(int lado) const {
    return lado == 1 || lado == 2 ? k.DuenoExtremo[static_cast<std::size_t>(lado)] : 0;
}

bool Escritor::ExtremoSinPensar(int lado) const {
    return (lado == 1 || lado == 2) && k.ExtremoSinPensar[static_cast<std::size_t>(lado)];
}

bool Escritor::PalosIgualados(int jugador, int palo) const {
    return EsPuesto(jugador) && EsPinta(palo) &&
           k.PalosIgualados[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(palo)];
}

bool Escritor::UltimaFichaJugable(int jugador) const {
    return EsPuesto(jugador) && k.UltimaFichaJugable[static_cast<std::size_t>(jugador)];
}

int Escritor::FichasEnMano(int jugador) const {
    return EsPuesto(jugador) ? m.FichasEnMano[static_cast<std::size_t>(jugador)] : 0;
}

const RegJugada& Escritor::Jugada(int n) const {
    // A null result means there is no record n; swapping in the empty record lets callers read
    // fields without testing.
    const RegJugada* r = JugadaDeMano(c, n);
    return r != nullptr ? *r : JugadaVacia();
}

// Record 1 is taken as the opening lead.
bool Escritor::SalidaDoble() const { return Jugada(1).Doble != 0; }

bool Escritor::EsPintaDeSalida(int pinta) const {
    const RegJugada& salida = Jugada(1);
    // The EsPinta test matters when there is no record 1: both faces are then PintaNinguna, and a
    // bare comparison would accept that same value as an opening suit.
    return EsPinta(pinta) && (pinta == salida.CaraCubre || pinta == salida.CaraAbre);
}

bool Escritor::Tiene(int pinta1, int pinta2) const {
    // Checked before the search, so a turn that is not a seat cannot match whatever the search
    // returns for a tile nobody holds.
    if (!EsPinta(pinta1) || !EsPinta(pinta2) || !EsPuesto(turno)) return false;
    return BuscaPoseedorFicha(c, static_cast<std::int16_t>(pinta1), static_cast<std::int16_t>(pinta2)) == turno;
}

string Escritor::Nombre(int jugador) const { return NombreDePuesto(c, jugador); }

string Escritor::Designa(int jugador) const { return DesignaJugador(c, jugador); }

bool Escritor::EsContrario(int jugador) const {
    return EsPuesto(jugador) && (jugador == k.JugadorSiguiente || jugador == k.OtroContrario);
}

// --- what a remark states as a fact ---

bool Escritor::Cierto(int codigo) const {
    // Codes not listed here pass unchecked. A new remark that asserts something about a hidden
    // hand needs its own case, or it will be written on a guess.
    switch (codigo) {
        case 406:  // the partner's last tile is the one that joins both chain ends
        case 420:  // ... the one he would win with
            return UltimaConocidaCierta(c, companero);
        case 421:  // ... and the next player holds the tile that lets him in
            // Columns 221 and 222 are the two pips of the tile. Both facts must hold; the next
            // player's tile is looked up after the partner's last tile has passed.
            return UltimaConocidaCierta(c, companero) &&
                   TieneCierta(c, k.JugadorSiguiente, NumeroDeFicha(static_cast<std::int16_t>(Columna(221)),
                                                                    static_cast<std::int16_t>(Columna(222))));
        case 413:  // that player's last tile enters on the open suit
            // Column 218 is the player. With 4 in column 219 the check is about his last tile
            // entering on the open suit; with another value the last tile itself must be known.
            return Columna(219) == 4 ? UltimaEntraCierta(c, Columna(218), A, Columna(220))
                                     : UltimaConocidaCierta(c, Columna(218));
        case 418: return UltimaConocidaCierta(c, Columna(217));  // ... on the suit covered
        case 423: {  // whom it leaves the firme to: someone holds or may hold it
            const Poseedor quien = PoseedorCierto(c, e.FichaFirmePaloAbierto, turno);
            // One possible holder is enough; the remark is dropped when there is neither a holder
            // nor a candidate for it.
            return quien.PoseedorFicha != 0 || quien.NumPosiblesPoseedores > 0;
        }
        case 425: return FaltaCierta(c, companero, A);
        case 426: return FaltaCierta(c, k.ManoActual, A);
        case 450: return TieneRestoDelPalo(c, a1, A, NumeroDeFicha(static_cast<std::int16_t>(T), static_cast<std::int16_t>(A)), a2);
        case 451: {  // the partner holds none of the rest of the open suit
            if (!EsPinta(A)) return false;
            for (std::int16_t otra = 0; otra <= 6; ++otra) {
                const int t = NumeroDeFicha(static_cast<std::int16_t>(A), otra);
                // Passes over the double, the candidate itself and tiles already played. With A =
                // 5 and T = 2 the tiles tested are 5-0, 5-1, 5-3, 5-4 and 5-6, less those played,
                // so the result says nothing about the partner and 5-5.
                if (otra == A || otra == T || FichaJugada(t)) continue;
                // A single tile with a grade other than 0 for the partner drops the remark. If no
                // tile is left to test, the loop ends and the remark stands.
                if (GradoCierto(c, companero, t) != 0) return false;
            }
            return true;
        }
        default: return true;
    }
}

// --- 300: the section header and the option header ---

void Escritor::Cabecera() {
    // The title goes in for option 0 or 1, so later options add just their own label below it.
    if (e.OpcionDescrita <= 1) {
        // Measured before the title is appended, because it depends on the length of the text so
        // far; moving it below the Agrega calls would shift the position. It is written through c
        // since e is read-only.
        c.eleccion.PosOpciones = static_cast<std::int32_t>(CaracteresTexto(e.Tex_Ana) + 4);
        // The extra gap separates the title from the section before it, so it is needed just when
        // that section is marked.
        if (SeccionMarcada(c, SeccionAnalisis::Antecedentes)) Agrega(string(SaltoLinea) + string(SaltoLinea));
        for (string_view linea : {"        ==================", "        OPCIONES DE JUGADA", "        =================="})
            Agrega(string(SaltoLinea) + string(linea));
    }
    Agrega(string(SaltoLinea) + string(SaltoLinea));
    // Covered pip first, then open pip: T = 3 and A = 5 give "[3/5]:". Option 0 describes no play
    // and gets no label.
    if (e.OpcionDescrita != 0) Agrega("[" + std::to_string(T) + "/" + std::to_string(A) + "]:");
}

// --- 301: the suit the play opens ---

void Escritor::Codigo301() {
    // Both counts still include the candidate, which is why a count of 1 further down means the
    // play leaves the player without that suit.
    const int n = FichasDePalo(turno, A);
    const int mt = FichasDePalo(turno, T);
    const string P = NombreDePinta(A);
    // These fragments end in a blank so they can be joined straight to the suit name; the gender
    // follows the open suit.
    const string E(SegunGenero(A, "esta ", "este "));
    const string N(SegunGenero(A, "una ", "un "));
    const string L(SegunGenero(A, "la última ", "el último "));
    const string L1(SegunGenero(A, "última ", "último "));

    // Step 1: how many tiles of the open suit.
    if (!e.AgotaPaloAbierto) {
        // Tested before the strength wordings, so a player with five tiles who dominates the suit
        // is told he has all that remain, not that he is strong.
        if (n > 1 && e.DominaPaloAbierto) {
            const string Td = SegunGenero(A, "todas las ", "todos los ") + NomA;
            const string U = (A == 0 ? "las " + std::to_string(n) + " últimas " : "los " + std::to_string(n) + " últimos ") +
                             NomA;
            const Frases<7> f{"Tienes " + Td + " que quedan.",           "Tienes " + Td + ".",
                              "Tienes " + U + " que quedan.",            "Tienes " + U + ".",
                              "Te has quedado con " + Td + " que quedan.", "Te has quedado con " + U + ".",
                              "Te has quedado con " + U + " que quedan."};
            // Picked by the covered pip, 0 to 6, which is why there must be exactly seven
            // wordings.
            Agrega(EligeTexto(f, CadaPinta(T)));
        } else if (n >= 4) {
            // A suit has seven tiles, so n runs from 4 to 7 and the index from 0 to 3: six tiles
            // read "excelente".
            static const Lista<4> fuerza{"bastante fuerte", "muy fuerte", "excelente", "fabuloso"};
            Agrega("Tienes un juego " + string(EligeTexto(fuerza, n - 4)) + " con " + std::to_string(n) + " " + NomA + ".");
        } else if (n == 2 || n == 3) {
            Agrega("Tienes " + std::to_string(n) + " " + NomA + ".");
        } else {
            // Decides between "you have just one" and "it is your last one". The suit counts as
            // new when this player's opened and cut counters for it add up to less than 1.
            const bool nuevo = EsPuesto(turno) && EsPinta(A) &&
                               k.PalosAbiertos[static_cast<std::size_t>(turno)][static_cast<std::size_t>(A)] +
                                       k.PalosCortados[static_cast<std::size_t>(turno)][static_cast<std::size_t>(A)] <
                                   1;
            // Five bands from four limits, so both lists below need five wordings.
            const int b = CincoBandas(azar);
            if (nuevo) {
                const Frases<5> f{"Tienes sólo " + N + P + ".", "Tienes sólo " + E + P + ".",
                                              "Tienes " + N + P + " solamente.", "Tienes " + E + P + " solamente.",
                                              "Sólo tienes " + E + P + "."};
                Agrega(EligeTexto(f, b));
            } else {
                const Frases<5> f{"Es tu " + L1 + P + ".", "Es " + L + P + " que te queda.",
                                              "Es " + L + P + " que tienes.", "Dispones de " + E + P + " solamente.",
                                              "Tienes solamente " + E + P + "."};
                Agrega(EligeTexto(f, b));
            }
        }
    }

    // Step 2: the double of the open suit is among them.
    if (EsPinta(A) && Tiene(A, A) && n > 1 && !e.AgotaPaloAbierto) {
        if (e.EsDoble) {
            // Step 1 has already written a sentence under these same conditions, so there is a
            // full stop to cut. When that sentence said the player has all the remaining tiles,
            // the "." simply puts the stop back and nothing is added.
            Continua(e.DominaPaloAbierto ? "." : ", incluida esta doble.");
        } else {
            const string D = SegunGenero(A, "la ", "el ") + P + " doble.";
            const Frases<3> f{", incluido también " + D, ", incluida la doble.", ", incluyendo " + D};
            Continua(EligeTexto(f, TresBandas(azar)));
        }
    }

    // Step 3: left without a suit.
    if (!e.AgotaPaloAbierto && !e.AgotaPaloTapado) {
        // Tested before the single-suit cases; otherwise the next branch would take it and name
        // the open suit alone.
        if (n == 1 && mt == 1 && e.EsMixta) {
            const Frases<3> f{
                " Tambien tienes una sola ficha del palo que cortas, por tanto quedarías a fallo de " + NomT + " y " + NomA + ".",
                " Quedarías también a fallo de " + NomT + " porque de ese palo sólo tienes esta ficha.",
                " Si la juegas quedas a fallo de " + NomT + " y " + NomA + ", porque es tu única ficha de ambos palos."};
            Agrega(EligeTexto(f, TresBandas(azar)));
        } else if (n == 1) {
            const Frases<7> f{" Quedarías a fallo de ese palo si la jugases.",
                                          " Te quedarías a fallo de ese palo.",
                                          " Si la juegas fallarías a ese palo.",
                                          " Quedarías a fallo de " + NomA + " si la juegas.",
                                          " Fallarías a " + NomA + " si la juegas.",
                                          " Si la juegas quedas a fallo de " + NomA + ".",
                                          " Fallarías al palo de " + NomA + " si juegas esta ficha."};
            Agrega(EligeTexto(f, CadaPinta(A)));
        } else if (mt == 1) {
            // These wordings open with a comma because they extend the sentence of step 1 or 2; n
            // is not 1 in this branch. "pero" sets a long open suit against the short covered one.
            const string C = n > 1 ? ", pero" : ", y";
            const string Un(SegunGenero(T, "la única", "el único"));
            const Frases<5> f{
                C + " te queda sólo una ficha del palo que cortas, por tanto, estarías a fallo de " + NomT + " si la juegas.",
                C + " quedarías a fallo de " + NomT + " porque sólo tienes una ficha de ese palo.",
                C + " quedarías a fallo de " + NomT + " porque es " + Un + " que tienes.",
                C + " quedas a fallo de " + NomT + " porque no tienes más fichas de ese palo.",
                C + " quedarías a fallo de " + NomT + " porque es tu única ficha de ese palo."};
            // Upper limits of the groups: pips 0-1, 2-3, 4, 5 and 6 give wordings 0 to 4.
            const int g = GrupoPinta(T, {1, 3, 4, 5});
            // Without a valid group nothing is cut, so the earlier sentence keeps its full stop.
            if (g >= 0) Continua(EligeTexto(f, g));
        }
    }

    // Step 4: the only double.
    if (EsPuesto(turno) && k.DoblesEnMano[static_cast<std::size_t>(turno)] == 1 && e.EsDoble) {
        // Kept because it also picks the continuation below: the two lists are read at the same
        // index and must stay in step.
        const int b = TresBandas(azar);
        static const Lista<3> unica{" Es la única doble que tienes.", " Esta es tu única ficha doble.",
                                    " La única ficha doble que tienes."};
        Agrega(EligeTexto(unica, b));
        const bool delContrario = EsContrario(DuenoExtremo(e.LadoJugada));
        // Seven tiles per suit less those played is what remains of the covered suit. With 4
        // played, 3 remain: holding 2 means another is elsewhere and the clause is written,
        // holding all 3 leaves it out. It is also left out when both ends show the same pip.
        if (delContrario && m.Extremos[1] != m.Extremos[2] && mt < 7 - PalosJugados(T)) {
            static const Lista<3> sobre{" y te doblarías sobre un palo puesto de cara por un contrario.",
                                        " y la jugarías sobre el palo abierto por el contrario.",
                                        " y se colocaría sobre el palo que abrió un contrario."};
            Continua(EligeTexto(sobre, b));
        }
    }
}

// --- 499: no tile to play ---

void Escritor::Codigo499() {
    // With no play to describe there is no pip to choose by, so AzarMano picks the wording; the
    // list needs one entry for each of the five bands.
    static const Lista<5> f{"No hay ninguna ficha que puedas jugar.", "No tienes ninguna ficha que puedas jugar.",
                            "No tienes ninguna ficha para poder jugar.", "No tienes ninguna ficha para jugar.",
                            "No puedes jugar ninguna ficha."};
    Agrega(EligeTexto(f, CincoBandas(azar)));
}

}  // namespace opciones
}  // namespace tarvelo
