// Options: code 401, what a play does to the chain: the suit it covers (whose
// it was, and the mano of either pair who lacks it), then either the suit it
// matches at both ends or the suit it opens.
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

// The six bands of the sentences on the firme kept.
int Seis(int azar) { return IndiceBanda(azar, {14, 29, 44, 59, 74}); }

}  // namespace

// The text is built in order by appending: first the sentence on the suit covered, then exactly
// one of the two endings, the match or the opening. The later sentences begin with a blank because
// they follow text already written, so changing the order of the steps would also change the
// spacing.
void Escritor::Codigo401() {
    // With the same pip at both ends, covering one of them leaves the suit open at the other, so
    // nothing is said of a suit being covered.
    if (m.Extremos[1] != m.Extremos[2]) TapaPalo401();
    // The EsPinta test comes first so that two equal values outside the pips are not taken for a
    // match; such a play goes to the other branch, whose "Abres" sentence tests the pip again.
    if (EsPinta(A) && A == O) {
        IgualaCadena401();
    } else {
        AbrePalo401();
    }
}

// Step 1: the suit covered.
void Escritor::TapaPalo401() {
    // Most wordings of this step are chosen by this pip and not by azar, so two different plays in
    // the same hand can read differently while the same play keeps its sentence.
    const int P = A;
    const int duenio = DuenoExtremo(e.LadoJugada);
    const int salidor = m.JugadorSalida;
    const bool tapaSalida = EsPintaDeSalida(T);
    const int f1 = e.PalosFuertes[1];
    const int f2 = e.PalosFuertes[2];

    // The three cases exclude each other and the first wins: losing the firme is told even when
    // the suit is also one of the strong ones. If none applies, the step goes straight on to the
    // sentences about the two manos.
    if (e.AgotaPaloTapado) {
        const Frases<6> f{"Soltarías la firme del palo de " + NomT + ".", "Soltarías la firme de " + NomT + ".",
                          "Te vas a quedar sin la firme de " + NomT + ".", "Te quedarías sin la firme de " + NomT + ".",
                          "Si la juegas sueltas la última ficha del palo de " + NomT + ".",
                          "Si la juegas te quedas sin la firme del palo de " + NomT + "."};
        // Each threshold is the last value of its band. With azar 49 the third wording is taken,
        // with 50 the fourth, and from 80 up the sixth.
        Agrega(EligeTexto(f, IndiceBanda(azar, {14, 29, 49, 64, 79})));
    } else if (EsPinta(T) && (T == f1 || T == f2)) {
        // F1 and F2 are two names for the same suit, so that the wordings vary. The claim depends
        // on the rank: the first suit is "vuestro palo preferido", while the second is just "uno
        // de vuestros palos fuertes".
        string F1 = T == f1 ? "vuestro palo preferido" : "uno de vuestros palos fuertes";
        string F2 = T == f1 ? "vuestro palo fuerte" : "uno de vuestros mejores palos";
        // Here the suit is named as the lead and the address changes from the pair ("vuestro") to
        // the player ("tu"). Both names are replaced together, since each wording below takes one
        // or the other.
        if (m.NumJugada == 5 && tapaSalida) {
            F1 = "tu palo de salida";
            F2 = "el palo al que has salido";
        }
        // Lists that contain a name or a suit are built on each call, because those parts change
        // from play to play. The lists of fixed literals in this file are static; making this one
        // static would freeze the first suit it was given.
        const Frases<7> f{"Esta ficha tapa " + F1 + ".", "Esta ficha corta " + F2 + ".",
                          "Esta ficha taparía " + F1 + ", el de " + NomT + ".", "Taparías " + F1 + ".",
                          "Cortas el palo de " + NomT + ", " + F1 + ".", "Cortarías el palo de " + NomT + ", " + F2 + ".",
                          "Cortarías " + F1 + "."};
        Agrega(EligeTexto(f, CadaPinta(P)));
    } else if (EsPinta(P)) {
        // 1.3: the verb, whose opening suit it was, who played it.
        static const Lista<7> verbo{"Esta ficha taparía el palo ", "Esta ficha corta el palo ", "Corta el palo ",
                                    "Taparías el palo ", "Tapas el palo ", "Cortarías el palo ", "Cortas el palo "};
        // P indexes the seven verbs directly, which the EsPinta test of this branch makes
        // possible. The verb ends in a blank and leaves the sentence open: one of the branches on
        // the owner below has to close it with the full stop.
        Agrega(EligeTexto(verbo, P));
        // The lead is mentioned while the player who led is still the mano. Once the mano has
        // passed to another seat the clause is left out and the sentence goes straight from the
        // verb to the owner of the end.
        const bool manoSalio = EsPuesto(salidor) && k.ManoActual == salidor;
        if (manoSalio && tapaSalida) {
            if (salidor == turno) {
                Agrega("de tu salida y ");
            } else {
                const string N = Nombre(salidor);
                // These pieces end in " y ", so something must follow them. That holds because all
                // four branches on the owner write a closing piece.
                const Frases<3> f{"de salida de " + N + " y ", "de la salida de " + N + " y ", "al que salió " + N + " y "};
                Agrega(EligeTexto(f, TresGrupos(P)));
            }
        }
        // Two cuts split the pips into three groups, one for each wording of the three-item lists
        // below.
        const int g3 = GrupoPinta(P, {1, 4});
        // The order decides who is named: the player in turn first, then the partner, then an
        // opponent who matched the chain to this suit, and last whoever owns the end.
        if (EsPuesto(duenio) && duenio == turno) {
            static const Lista<3> igualo{"al que igualaste antes.", "al que cuadraste la mano.",
                                         "al que igualaste la mano anteriormente."};
            static const Lista<3> abrio{"que abriste antes.", "que abriste en una jugada anterior.",
                                        "al que has jugado anteriormente."};
            // PalosIgualados separates a suit the player matched at both ends ("igualaste") from
            // one the player just opened ("abriste"); the owner of the end is the same in both
            // cases.
            Agrega(EligeTexto(PalosIgualados(turno, T) ? igualo : abrio, g3));
        } else if (EsPuesto(duenio) && duenio == companero) {
            static const Lista<3> igualo{"al que igualó tu compañero.", "al que cuadró la mano tu compañero.",
                                         "al que tu compañero igualó la mano."};
            static const Lista<3> abrio{"abierto por tu compañero.", "que jugó tu compañero anteriormente.",
                                        "que ha abierto tu compañero."};
            Agrega(EligeTexto(PalosIgualados(companero, T) ? igualo : abrio, g3));
        } else if (PalosIgualados(k.OtroContrario, T) || PalosIgualados(k.JugadorSiguiente, T)) {
            // When both opponents have matched the chain to this suit, OtroContrario is the one
            // named, as in the condition above. The two tests must keep the same order of
            // preference.
            const string N = Nombre(PalosIgualados(k.OtroContrario, T) ? k.OtroContrario : k.JugadorSiguiente);
            const Frases<3> f{"al que " + N + " igualó anteriormente la mano.", "al que antes ha cuadrado la mano " + N + ".",
                              "al que " + N + " ha igualado la mano anteriormente."};
            Agrega(EligeTexto(f, g3));
        } else {
            // If the owner is the player just named in the clause on the lead, "nuevamente él
            // mismo" avoids giving the name twice. With P at 2 the sentence ends "que ha abierto
            // nuevamente él mismo." The player in turn and the partner do not reach this point as
            // owners, because earlier branches took them.
            const string N = EsPuesto(duenio) && duenio == salidor && manoSalio && tapaSalida ? "nuevamente él mismo"
                                                                                              : Nombre(duenio);
            const Frases<7> f{"que jugó " + N + ".",      "que abrió " + N + ".",          "que ha abierto " + N + ".",
                              "que ha jugado " + N + ".", "que puso de cara " + N + ".", "que ha puesto de cara " + N + ".",
                              "abierto por " + N + "."};
            Agrega(EligeTexto(f, P));
        }
        // Being the mano is added for an owner who did not lead the hand. The clause opens with a
        // comma because it extends the sentence just closed, so it must come before any new
        // sentence is appended.
        if (EsPuesto(duenio) && k.ManoActual == duenio && duenio != salidor) {
            static const Lista<4> f{", que es el jugador mano actual.", ", el jugador mano actual.", ", que es el mano actual.",
                                    ", el mano actual."};
            Continua(EligeTexto(f, CuatroBandas(azar)));
        }
        // A suit opened without thinking was a forced play and tells little about the hand, so
        // this is added last, after the possible clause on the mano. The player in turn is
        // addressed in the second person; the partner and the opponents share the third.
        if (ExtremoSinPensar(e.LadoJugada)) {
            if (EsPuesto(duenio) && duenio == turno) {
                static const Lista<4> f{", aunque lo hiciste obligado puesto que no pensastes la jugada.",
                                        ", aunque lo hiciste obligado porque no pensastes.",
                                        ", aunque era la única opción que tenías porque no pensastes.",
                                        ", aunque era tu única opción y no pensastes la jugada."};
                Continua(EligeTexto(f, GrupoPinta(P, {1, 3, 5})));
            } else {
                static const Lista<7> f{", aunque al no pensar la jugada lo hizo obligado.",
                                        ", pero lo hizo obligado porque no pensó.",
                                        ", pero no pensó la jugada y jugó obligado.",
                                        ", pero como no pensó la jugada, no tenía otra opción.",
                                        ", aunque como no pensó la jugada, la jugó obligado.",
                                        ", aunque la jugó obligado.",
                                        ", aunque no pensó y jugó obligado."};
                Continua(EligeTexto(f, P));
            }
        }
    }

    // 1.4: the partner, mano of the pair, lacks the covered suit.
    const int manoPareja = k.ManoPareja;
    // This sentence does not depend on which case above was taken. It needs a lack that is
    // certain, not just likely, because the wordings state it as a fact, and it is dropped when
    // UltimaFichaJugable holds for the partner.
    if (EsPuesto(manoPareja) && manoPareja == companero && FaltaCierta(c, manoPareja, T) && !UltimaFichaJugable(manoPareja)) {
        const Frases<7> f{
            " Cortarías un palo que puede hacer daño a tu compañero que no tiene " + NomT + ", y es el mano de la pareja.",
            " Como tu compañero, mano de la pareja, no tiene " + NomT + ", taparías un palo que podría hacerle pasar.",
            " Cortando el palo de " + NomT + " evitarías que tu compañero, el mano de la pareja, pudiera pasar a ese palo.",
            " Taparías un palo que puede hacerle daño a tu compañero, el mano de tu pareja, porque no tiene " + NomT + ".",
            " Con esta ficha puedes evitar que pase tu compañero, el mano de la pareja, porque no tiene " + NomT + ".",
            " Puedes impedir que pase tu compañero, mano de la pareja, porque no tiene " + NomT + ".",
            " Tu compañero no tiene " + NomT + " y, como es el mano de la pareja, con esta ficha le taparías ese palo."};
        Agrega(EligeTexto(f, CadaPinta(P)));
    }

    // 1.5: the opponents' mano is the mano now and lacks it.
    const int manoContraria = k.ManoContraria;
    // Stricter than the sentence on the partner: the opposing mano must also be the mano now, and
    // the play must not give up the firme. Both sentences can be written for the same play if both
    // sets of conditions hold.
    if (EsPuesto(manoContraria) && FaltaCierta(c, manoContraria, T) && manoContraria == k.ManoActual && !e.AgotaPaloTapado &&
        !UltimaFichaJugable(manoContraria)) {
        const string N = Nombre(k.ManoActual);
        const Frases<7> f{
            " Evitarías que el mano actual, " + N + ", pudiera pasar, porque no tiene " + NomT + " y taparías ese palo.",
            " Esta ficha tapa un palo que puede hacerle daño a " + N + ", el mano actual, porque no tiene " + NomT + ".",
            " Con esta ficha favoreces el juego de " + N + ", el mano actual, porque no tiene " + NomT +
                " y vas a taparle ese palo que le hace daño.",
            " Tapas un mal palo para " + N + ", que es el mano actual, porque no tiene " + NomT + ".",
            " " + N + ", el mano actual, podría pasar a " + NomT + " y vas a tapar ese palo que le hace daño.",
            " Taparías un palo que puede hacer pasar a " + N + ", que no tiene " + NomT + " y es el mano actual.",
            " Como " + N + ", el mano actual, no tiene " + NomT + ", taparías un palo que podría hacerle pasar."};
        Agrega(EligeTexto(f, CadaPinta(P)));
    }
}

// Step 2: the play matches the chain.
void Escritor::IgualaCadena401() {
    static const Lista<5> iguala{" Igualarías la cadena al palo de ", " Iguala el juego al palo de ", " Igualarías la mano a ",
                                 " Igualas a ", " Iguala el juego a "};
    // This leaves the sentence without a full stop. The three branches below each complete it with
    // who opened the suit and the stop.
    Agrega(string(EligeTexto(iguala, CincoBandas(azar))) + NomA);

    // A play that matches the chain repeats the suit already showing at the far end, so the owner
    // wanted here is that of LadoOpuesto, not that of the side played on as in step 1.
    const int otro = DuenoExtremo(e.LadoOpuesto);
    const bool propio = EsPuesto(otro) && otro == turno;
    if (propio) {
        static const Lista<3> f{" que pusiste de cara anteriormente.", ", palo que has abierto en una jugada anterior.",
                                ", que es el juego que abriste antes."};
        // Uneven bands: azar up to 39 takes the first wording, 40 to 69 the second, and 70 or more
        // the third.
        Agrega(EligeTexto(f, IndiceBanda(azar, {39, 69})));
    } else if (EsPuesto(otro) && otro == companero) {
        static const Lista<3> f{" jugado por tu compañero anteriormente.", ", palo que tu compañero puso de cara.",
                                ", que es el palo que abrió tu compañero."};
        Agrega(EligeTexto(f, IndiceBanda(azar, {39, 69})));
    } else {
        const string N = Nombre(otro);
        const Frases<4> f{" jugado anteriormente por " + N + ".", ", que ha jugado " + N + ".",
                          ", el palo que " + N + " puso de cara.", ", que es el juego abierto por " + N + "."};
        Agrega(EligeTexto(f, IndiceBanda(azar, {19, 39, 69})));
    }
    // The forced play in question is the one that left the far end open, not the present one. The
    // clause extends the sentence on the owner, so it has to come before the one on the firme.
    if (ExtremoSinPensar(e.LadoOpuesto)) {
        if (propio) {
            static const Lista<4> f{", aunque lo hiciste obligado puesto que no pensastes la jugada.",
                                    ", pero lo hiciste obligado porque no pensastes.",
                                    ", aunque era la única opción que tenías porque no pensastes.",
                                    ", aunque era tu única opción y no pensastes la jugada."};
            Continua(EligeTexto(f, GrupoPinta(T, {1, 3, 5})));
        } else {
            static const Lista<7> f{", aunque de forma obligada porque no pensó al jugarla.",
                                    ", pero lo hizo obligado porque no lo pensó.",
                                    ", pero como no pensó la jugada, lo hizo forzado.",
                                    ", pero no pensó la jugada por lo que no tenía otra opción.",
                                    ", aunque no pensó la jugada, por lo que lo hizo obligado.",
                                    ", aunque era su única opción porque no pensó la jugada.",
                                    ", pero era la única opción que tenía porque no pensó."};
            Continua(EligeTexto(f, CadaPinta(A)));
        }
    }
    if (e.FirmeDosExtremos) {
        // The article must agree with the gender of the pip's name, so it is worked out once and
        // put before NomA in the wordings that use the plural.
        const string L(SegunGenero(A, "las ", "los "));
        const Frases<6> f{" Te quedarías con la firme de " + L + NomA + ".", " Te quedas con la firme del palo de " + NomA + ".",
                          " Te vas a quedar con la última ficha del palo de " + NomA + ".",
                          " Además te quedas con la firme de " + L + NomA + ".",
                          " Te quedarías con la última ficha de " + L + NomA + ".",
                          " Te quedarías con la firme del palo de " + NomA + "."};
        // Bands of fifteen: azar 44 takes the third wording and 45 the fourth, and the sixth takes
        // everything from 75 up.
        Agrega(EligeTexto(f, Seis(azar)));
    }
    // The clause states the partner's lack as a fact: only when the facts settle it.
    if (Columna(105) != 0 && FaltaCierta(c, companero, A)) {
        const Frases<4> f{", aunque si cuadras la cadena vas a hacer pasar a tu compañero, que no tiene " + NomA +
                              " y es el mano actual.",
                          ", pero si igualas vas a hacer pasar a tu compañero, que es el mano actual y no tiene " + NomA + ".",
                          ", pero harías que pasara tu compañero, que es el mano actual y pasa a " + NomA + ".",
                          ", aunque vas a hacer pasar a tu compañero, el mano actual, porque no tiene de ese palo."};
        // The warning is attached to whichever sentence came last: the one on the firme if it was
        // written, otherwise the one on the match.
        Continua(EligeTexto(f, CuatroBandas(azar)));
    }
}

// Step 3: the play opens a suit without matching the chain.
void Escritor::AbrePalo401() {
    // X holds the reason for mentioning the suit, with its leading comma and its full stop. While
    // it stays empty no "Abres" sentence is written, so opening an ordinary suit passes without
    // comment.
    string X;
    // Either flag silences the whole step, since all the text here depends on this test or on X,
    // which is filled inside it.
    if (!e.AgotaPaloAbierto && !e.DominaPaloAbierto) {
        if (e.FirmePaloAbierto) {
            const string L(SegunGenero(A, "las ", "los "));
            const Frases<6> f{" Te quedas con la firme de " + L + NomA + ".", " Te quedas con la firme del palo de " + NomA + ".",
                              " Te quedas con la última ficha del palo de " + NomA + ".",
                              " Te quedarías con la firme de " + L + NomA + ".",
                              " Te quedarías con la última ficha de " + L + NomA + ".",
                              " Te quedas con la firme del palo de " + NomA + "."};
            Agrega(EligeTexto(f, Seis(azar)));
            // This has to come right after the firme sentence it extends; placed after the one on
            // winning the hand, it would be joined to the wrong sentence.
            if (Tiene(A, A)) Continua(", además de la doble.");
            if (Columna(104) != 0) {
                static const Lista<5> gana{" Ganarías la mano con esta ficha.", " Vas a ganar la mano con esta ficha.",
                                           " Con esta ficha ganas la mano.", " Con esta ficha ganarías la mano.",
                                           " Ganas la mano con esta ficha."};
                Agrega(EligeTexto(gana, CincoBandas(azar)));
            }
        } else if (!e.FirmeAjenaPaloAbierto) {
            // A strong suit takes precedence over a suit of the lead, so a suit that is both is
            // described as strong. Neither is mentioned when FirmeAjenaPaloAbierto is set.
            if (e.AbrePaloFuerteMano) {
                static const Lista<3> destacado{", vuestro palo con más opciones actualmente.",
                                                ", el palo con más opciones de vuestra pareja.",
                                                ", vuestro palo con más opciones."};
                static const Lista<3> parejo{", uno de vuestros palos con más opciones actualmente.",
                                             ", uno de los palos con más opciones de vuestra pareja.",
                                             ", uno de vuestros palos con más opciones."};
                X = EligeTexto(MejorPaloDestacado() ? destacado : parejo, TresGrupos(A));
            } else if (EsPintaDeSalida(A)) {
                // A double leads a single suit, "el palo"; a mixed tile leads two, hence "uno de
                // los palos".
                const string W = SalidaDoble() ? "el palo" : "uno de los palos";
                const int salidor = m.JugadorSalida;
                if (EsPuesto(salidor) && salidor == turno) {
                    X = ", " + W + " de tu salida.";
                } else {
                    const string quien = EsPuesto(salidor) && salidor == companero ? "tu compañero" : Nombre(salidor);
                    X = ", " + W + " de la salida de " + quien + ".";
                }
            }
        }
    }
    // A indexes the seven wordings directly, so it must be a pip. With A at 2 and the player's own
    // lead by a double, the text is " Juegas a ", the suit's name and ", el palo de tu salida."
    if (!X.empty() && EsPinta(A)) {
        static const Lista<7> abre{" Abres al palo de ",    " Estás abriendo el juego a ", " Juegas a ",
                                   " Abres el juego a ",    " Vas a jugar a ",             " Vas a abrir el palo de ",
                                   " Vas a poner de cara el palo de "};
        Agrega(string(EligeTexto(abre, A)) + NomA + X);
    }
}

// Whether the first-ranked suit of the player in turn stands clearly ahead of
// the second live one (by more than 5 of the ranking key), or is the only
// live suit: ranks past the live suits keep stale values.
bool Escritor::MejorPaloDestacado() const {
    int vivos = 0;
    for (int s = 0; s <= 6; ++s) {
        const int jugados = PalosJugados(s);
        // A suit has seven tiles. With fewer than six played it is live; with six played it counts
        // if the tile that NumeroDeFicha gives for s is among them; with all seven it is finished.
        if (jugados < 6 || (jugados == 6 && FichaJugada(NumeroDeFicha(static_cast<std::int16_t>(s))))) ++vivos;
    }
    if (vivos <= 1) return true;
    const int primero = k.OrdenPalosTurno[1];
    const int segundo = k.OrdenPalosTurno[2];
    // The ranks are used as indexes just below, and a negative one cast to size_t would read far
    // outside the array.
    if (!EsPinta(primero) || !EsPinta(segundo)) return false;
    // The margin is strict: keys of 21 and 15 make the first suit stand out, 20 and 15 do not.
    return k.ClavePaloTurno[static_cast<std::size_t>(primero)] - k.ClavePaloTurno[static_cast<std::size_t>(segundo)] > 5;
}

}  // namespace tarvelo::opciones
