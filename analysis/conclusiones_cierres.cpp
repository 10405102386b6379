// Conclusions of the end of a hand: the result the look-ahead foresees
// (678-685), closing before doubling and the closing advice with its points
// estimate (687, 690), the warnings on other options and the double key that
// closes both ends (691-693), the look-ahead's reasons, no clear option and
// the final recommendation (696-699).
#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/conclusiones.h"
#include "analysis/texto_analisis.h"
#include "engine/estado_mesa.h"
#include "engine/final_mano.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "engine/totales.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvelo {

namespace {

// Bounds-checked read of the closing points table. Option 0 and MaxOpciones are both accepted, and
// an option outside that range yields 0 instead of an out-of-bounds read. The side is not checked:
// the callers pass 1 for the player's side and 2 for the opposing one, and a new caller must keep
// to indexes the table has.
int PuntosCierreDe(const Contexto& c, int opcion, int lado) {
    if (opcion < 0 || opcion > MaxOpciones) return 0;
    return c.eleccion.PuntosCierreOpcion[static_cast<std::size_t>(opcion)][static_cast<std::size_t>(lado)];
}

// Same guard as PuntosCierreDe, with PintaNinguna as the out-of-range answer. Callers use k = 1
// for the pip by which the option joins the chain and k = 2 for the pip it leaves open. Only the
// option is checked, not k.
int PintaDeOpcion(const Contexto& c, int opcion, int k) {
    if (opcion < 0 || opcion > MaxOpciones) return PintaNinguna;
    return c.eleccion.TablaOpciones[static_cast<std::size_t>(opcion)][static_cast<std::size_t>(k)];
}

// The wording of a margin band: below 5, 5-14, 15-24, 25-34, 35 or more.
std::string PorMargen(int m, const std::string& t1, const std::string& t2, const std::string& t3,
                      const std::string& t4, const std::string& t5) {
    // The tests run upwards, so each band needs just its upper bound. The first one also takes
    // zero and negative margins: -20 and 4 both give t1, 14 gives t2, 15 gives t3 and 35 gives t5.
    // All five texts are built by the caller before one is chosen, so they must not have side
    // effects.
    if (m < 5) return t1;
    if (m <= 14) return t2;
    if (m <= 24) return t3;
    if (m <= 34) return t4;
    return t5;
}

// The wording of a warning's margin band: below `bajo`, `bajo` to -1, 0, above 0.
std::string PorMargenAviso(int m, int bajo, const std::string& t1, const std::string& t2, const std::string& t3,
                           const std::string& t4) {
    // The lower bound itself belongs to the second band: with `bajo` = -12, a margin of -13 gives
    // t1 and -12 gives t2. Zero has a wording of its own, because an even closing is described as
    // a tie and not as a narrow loss or a narrow win.
    if (m < bajo) return t1;
    if (m < 0) return t2;
    if (m == 0) return t3;
    return t4;
}

// The pair whose total the points of a hand won by `ganador` go onto, as the
// sentences name it; `nuestra`: that is the player in turn's pair.
std::string ParaLaPareja(const Contexto& c, int ganador, bool nuestra) {
    // The inequality works as an exclusive or. A hand won by the player's pair counts for "vuestra
    // pareja" unless its points cross to the other side, and a hand won by the opponents counts
    // for "vuestra pareja" only when they do cross. `nuestra` must therefore describe the same
    // seat as `ganador`, or the sentence names the wrong pair.
    return nuestra != TantosALaOtraPareja(c, ganador) ? "vuestra pareja" : "la pareja contraria";
}

// --- Hand result foreseen by the look-ahead. ---

struct Ganador {
    // The winning seat and the text pieces about it: N is the number of options in words, W the
    // clause saying which side wins, U the winner's last tile and J the name of the seat.
    // GanadorDe fills them all, so each conclusion can pick the pieces its sentences need.
    int p = 0;
    std::string N, W, U, J;
};

// Gathers the winner's texts once so that both wordings of a conclusion agree. The seat comes from
// the caller because the conclusions take it from different places: value 232, value 231 or the
// player in turn.
Ganador GanadorDe(const FraseConclusion& f, int p) {
    const Contexto& c = f.c;
    const int turno = c.mesa.JugadorTurno;
    Ganador g;
    g.p = p;
    g.N = NombreDePinta(c.eleccion.NumOpciones);
    // The p != 0 test keeps an unset winner from being taken for the partner when CompaneroDe
    // yields 0. W begins with a verb and has no full stop, so it fits after "Esta mano" as well as
    // after "porque".
    g.W = p == turno || (p != 0 && p == CompaneroDe(turno)) ? "vais a ganarla vosotros" : "va a ganarla la pareja contraria";
    g.U = TextoFichaNumero(UltimaFichaCierta(c, p));
    g.J = NombreDePuesto(c, p);
    return g;
}

// The hand's winner is settled but the options change the score. The first sentence says so in one
// of two wordings: the number beside each text is the highest `azar` that selects it, so 0 to 49
// gives the first and 50 to 99 the second. The second sentence recommends the tile.
void Conclusion678(FraseConclusion& f) {
    const Ganador g = GanadorDe(f, f.V(232));
    const int turno = f.c.mesa.JugadorTurno;
    f.Agrega(PorBandas(f.azar, {
        {49, "Según cual de las " + g.N + " posibles opciones elijas puedes cambiar el tanteo final de la mano porque, "
                 "de todas maneras, " + g.W + "."},
        {99, "Esta mano " + g.W + ", por tanto, según elijas una u otra de las " + g.N +
                 " posibles opciones podrás variar el tanteo final de la mano."},
    }));
    // The same test as the one behind g.W, so the advice cannot contradict the sentence before it.
    // It decides the direction of the advice: the most points when the player's pair wins, the
    // fewest when the opponents do. ParaLaPareja then names the total those points go onto.
    const bool nuestra = g.p == turno || (g.p != 0 && g.p == CompaneroDe(turno));
    const std::string para = ParaLaPareja(f.c, g.p, nuestra);
    if (nuestra)
        f.Agrega(" Tendrías que elegir el " + f.TextoFicha + ", opción que supone mayor número de tantos para " + para +
                 ".");
    else
        f.Agrega(" Debes optar por el " + f.TextoFicha + ", que podría suponer un menor número de tantos para " +
                 para + ".");
}

// Variant for a hand the player in turn wins himself, so the seat is taken from the table and the
// advice is always to look for the most points. When a win is scored on the other pair's total,
// only the naming of that total changes, not the direction of the advice.
void Conclusion679(FraseConclusion& f) {
    const Ganador g = GanadorDe(f, f.c.mesa.JugadorTurno);
    const bool aLaContraria = TantosALaOtraPareja(f.c, g.p);
    f.Agrega(PorBandas(f.azar, {
        {49, "Según cual de las " + g.N + " posibles opciones elijas puedes cambiar el tanteo final de la mano porque "
                 "vas a ganarla tú."},
        {99, "Vas a ganar esta mano, por tanto, según elijas una u otra de las " + g.N +
                 " posibles opciones podrás variar el tanteo final que " +
                 (aLaContraria ? "se anotará la pareja contraria." : "os anotaréis.")},
    }));
    f.Agrega(" Debes elegir el " + f.TextoFicha + ", que es la opción que puede suponer un mayor número de tantos "
             "para " + ParaLaPareja(f.c, g.p, true) + ".");
}

// Variant that names the winner by seat and by the tile he goes out with. The name opens the
// second wording, while in the first it stands in mid-sentence.
void Conclusion680(FraseConclusion& f) {
    const Ganador g = GanadorDe(f, f.V(232));
    f.Agrega(PorBandas(f.azar, {
        {49, "Según cual de las " + g.N + " posibles opciones elijas puedes cambiar el tanteo final de la mano porque " +
                 g.J + " va a ganar con el " + g.U + "."},
        {99, g.J + " va a ganar la mano con el " + g.U + ", por tanto, según elijas una u otra de las " + g.N +
                 " posibles opciones podrás variar el tanteo final de la mano."},
    }));
    // Only the partner is looked for here, not the player in turn. A zero seat is ruled out first,
    // so it cannot match a missing partner and turn the advice from fewest points to most.
    const bool nuestra = g.p != 0 && g.p == CompaneroDe(f.c.mesa.JugadorTurno);
    const std::string para = ParaLaPareja(f.c, g.p, nuestra);
    if (nuestra)
        f.Agrega(" Debes elegir el " + f.TextoFicha + ", que es la opción que supone mayor número de tantos para " +
                 para + ".");
    else
        f.Agrega(" Deberías optar por el " + f.TextoFicha + ", que puede suponer un menor número de tantos para " +
                 para + ".");
}

// Here the options change neither the winner nor the points, so the winner comes from value 231
// instead of the 232 used where the score can still vary. The tile is offered only as an example,
// and no pair is named as receiving more or fewer points.
void Conclusion683(FraseConclusion& f) {
    const Ganador g = GanadorDe(f, f.V(231));
    f.Agrega(PorBandas(f.azar, {
        {49, "Ninguna de las " + g.N + " posibles opciones puede cambiar el resultado final de la mano porque " + g.W +
                 " con el mismo tanteo, juegues la que juegues."},
        {99, "Esta mano " + g.W + ", por tanto, da igual la ficha que juegues porque ninguna de las " + g.N +
                 " opciones es relevante para el resultado final en tantos."},
    }));
    f.Agrega(" Podrías jugar, por ejemplo, el " + f.TextoFicha + ".");
}

// The counterpart of Conclusion679 for a score that no option changes: the player in turn is the
// winner and the tile is again just an example. No total is named, so the question of whose score
// the points go onto does not arise.
void Conclusion684(FraseConclusion& f) {
    const Ganador g = GanadorDe(f, f.c.mesa.JugadorTurno);
    f.Agrega(PorBandas(f.azar, {
        {49, "Ninguna de las " + g.N + " posibles opciones puede cambiar el resultado final de la mano porque vas a "
                 "ganarla con el mismo tanteo, juegues la que juegues."},
        {99, "Vas a ganar la mano, por tanto, da igual la ficha que juegues porque ninguna de las " + g.N +
                 " opciones es relevante para el resultado final en puntos."},
    }));
    f.Agrega(" Puedes jugar, por ejemplo, el " + f.TextoFicha + ".");
}

// The counterpart of Conclusion680 for a fixed result: seat 231 is named together with his last
// tile. The side he belongs to is not worked out, because the advice reads the same whether he is
// partner or opponent.
void Conclusion685(FraseConclusion& f) {
    const Ganador g = GanadorDe(f, f.V(231));
    f.Agrega(PorBandas(f.azar, {
        {49, "Ninguna de las " + g.N + " posibles opciones puede cambiar el resultado final de la mano porque " + g.J +
                 " va a ganar con el " + g.U + "."},
        {99, g.J + " va a ganar la mano con el " + g.U + ", por tanto, da igual la ficha que juegues porque ninguna de "
                 "las " + g.N + " opciones es relevante para el resultado final."},
    }));
    f.Agrega(" Puedes jugar, por tanto, el " + f.TextoFicha + ".");
}

// --- Closings. ---

void Conclusion687(FraseConclusion& f) {
    const std::string& A = f.NombrePaloAbierto;
    // This part leaves the sentence open after the tile. Each continuation below brings its own
    // leading blank or comma and the closing full stop, so a new wording must do the same or the
    // text will run together.
    f.Agrega("Para asegurarte la victoria por el mayor número de puntos, la mejor opción sería jugar el " +
             f.TextoFicha);
    f.Agrega(PorBandas(f.azar, {
        {24, " para cerrar el juego y, posteriormente, doblarte a " + A + "."},
        {49, ", cerrar la mano y, posteriormente, colocar la doble de " + A + "."},
        {74, ", cerrando la mano a " + A + " y, a continuación, jugar de nuevo para colocar la doble."},
        {99, " para doblarte posteriormente, una vez que hayas cerrado a " + A + "."},
    }));
}

// The points a closing of the option would score, before tens: the end of the
// hand's count of the pips it would leave, the player's pair (or, each on his own,
// the player) winning it; 0 when a player wins directly.
int PuntosCierre(const FraseConclusion& f, int opcion) {
    // A nonzero value 209 stands for a tile that wins the hand directly, so there is no blocked
    // chain whose pips could be counted. MargenEstimadoCierre returns 0 on the same condition,
    // which keeps the margin and the points consistent.
    if (f.V(opcion, 209) != 0) return 0;
    const Contexto& c = f.c;
    const int turno = c.mesa.JugadorTurno;
    // The seat is used below as an index into `pintas` and ParejaJugador, so anything outside 1 to
    // 4 leaves here with 0 points.
    if (turno < 1 || turno > 4) return 0;
    // The estimate is per side: ours on the player's seat, theirs on the next seat,
    // which in a pairs game is of the other pair.
    std::array<int, 5> pintas{};
    // Two totals are spread over a table of four seats, with index 0 unused and the other two
    // seats left at zero. For seat 2 the own pips go to 2 and the opposing ones to 3; for seat 4
    // the remainder wraps round and the opposing ones go to seat 1.
    pintas[static_cast<std::size_t>(turno)] = PuntosCierreDe(c, opcion, 1);
    pintas[static_cast<std::size_t>(turno % 4 + 1)] = PuntosCierreDe(c, opcion, 2);
    const bool parejas = c.partida.ModoJuego == 1;
    // The player's pair is passed as the winner whatever the estimated pips say. The result is
    // what a won closing would bring, not a forecast of who wins it; that question belongs to the
    // margin.
    return TantosDeMano(parejas, c.partida.PuntosQueSeSuman, ParejaJugador[static_cast<std::size_t>(turno)], pintas);
}

// The points a closing of the option would add to the score: tens of them under
// "Por decenas".
int TantosCierre(const FraseConclusion& f, int opcion) {
    // The raw points are kept apart from the converted ones because Conclusion690 needs both: the
    // converted figure is what is announced and added to the score, while the raw one goes to the
    // limit calculation.
    const int t = PuntosCierre(f, opcion);
    if (f.c.partida.SistemaAnotacion == 1) return DecenasDeTantos(static_cast<std::int16_t>(t));
    return t;
}

// The comment's wordings, by what the points would do to the total they go onto
// (`o`) against the other (`e`).
struct TextosMarcador {
    const char* alcanza;     // reaching the limit
    const char* alLimite;    // within a tenth of it
    const char* uno;         // one point, ahead
    const char* muyDelante;  // ahead by 13 or more
    const char* delante;     // ahead by 6 or more
    // Ahead by 1 to 5 points before the closing is scored.
    const char* pocoDelante;
    // Level before the closing is scored, whatever the points it brings, unless these reach the
    // limit or come close to it.
    const char* empate;
    const char* supera;      // behind, and passing
    // Behind, with the points exactly covering the gap.
    const char* iguala;
    const char* muyDetras;   // behind by 11 or more
    // Behind by 10 or fewer, with points that do not cover the gap.
    const char* detras;
};

// Each ending begins with a blank and finishes with a full stop. Conclusion690 appends it directly
// after the points, so it is what closes the sentence.
constexpr TextosMarcador MarcadorPropio{
    " que os permitirían ganar esta partida.",
    " con los que os acercarías mucho al límite de tantos de la partida.",
    " en vuestro marcador.",
    " que os permitirían alejaros aún más de la pareja contraria.",
    " con los que os distanciaríais un poco más de la pareja contraria.",
    " con los incrementaríais vuestra distancia con la pareja oponente.",
    " con los que podríais romper la igualdad en el marcador.",
    " con los que podríais adelantar a la pareja contraria.",
    " con los que podríais igualar los puntos que lleva la pareja contraria.",
    " que os permitirían manteneros cerca de la pareja oponente.",
    " con los que os acercaríais en el marcador a la pareja contraria.",
};

// Under "La pareja perdedora" the points of the closing his pair wins go onto the
// other pair's total, which the sentence before names, and the game is lost by the
// pair whose total reaches the limit; the pair with fewer points leads. Only reaching
// the limit and the tie read as they do for his own total.
constexpr TextosMarcador MarcadorContrario{
    " que os permitirían ganar esta partida.",
    " con los que quedaría muy cerca del límite de tantos de la partida y de perderla.",
    " en su marcador.",
    " que la alejarían aún más de vuestra pareja en el marcador.",
    " con los que se distanciaría un poco más de vuestra pareja.",
    " con los que incrementaría su distancia con vuestra pareja.",
    " con los que podríais romper la igualdad en el marcador.",
    " con los que superaría los tantos de vuestra pareja y os dejaría por delante en la partida.",
    " con los que igualaría los puntos que lleva vuestra pareja.",
    " que recortarían la distancia que la separa de vuestra pareja.",
    " con los que se acercaría en el marcador a vuestra pareja.",
};

// What scoring n points, the closing's `puntos` before tens, would mean for the game
// score. The limit is the one the game would have after that closing: the first hand
// to score raises it by its own points.
std::string ComentarioMarcador(Contexto& c, int n, int puntos) {
    EstadoPartida& p = c.partida;
    // The call must come before the reads of TantosAcumulados below. It is given the hand before
    // the current one, so in hand 5 it receives 4 and the hand still being played stays out of the
    // comparison. It is also why the context is taken by non-const reference.
    SumaTantosManos(c, static_cast<std::int16_t>(p.NumMano - 1));
    const int turno = c.mesa.JugadorTurno;
    // Seats 2 and 4 use total 1 and the other seats total 2. Here `o` is the total of the player's
    // pair and `e` that of its rivals, but both may be replaced below.
    const bool pareja1 = turno == 2 || turno == 4;
    int o = p.TantosAcumulados[pareja1 ? 1 : 2];
    int e = p.TantosAcumulados[pareja1 ? 2 : 1];
    const bool aLaContraria = TantosALaOtraPareja(c, turno);
    const TextosMarcador& t = aLaContraria ? MarcadorContrario : MarcadorPropio;
    // Everything after this block reads `o` as the total that receives the points. When a win is
    // scored on the other pair, the totals are exchanged and the matching table of texts is used;
    // exchanging one without the other would describe the wrong pair.
    if (aLaContraria) {
        std::swap(o, e);
    } else if (p.ModoJuego == 2 && turno >= 1 && turno <= 4) {
        // Each on his own: his own total, against the best of the others'.
        o = p.TantosAcumulados[static_cast<std::size_t>(turno)];
        // The search for the best rival starts at 0 and looks only at seats whose state is 1, so
        // with no such rival the player is compared with 0. With own total 20 and rivals at 12, 31
        // and 25, all in play, `e` ends as 31.
        e = 0;
        for (int s = 1; s <= 4; ++s)
            if (s != turno && p.EstadoJugador[static_cast<std::size_t>(s)] == 1)
                e = std::max<int>(e, p.TantosAcumulados[static_cast<std::size_t>(s)]);
    }
    // Takes the points before any conversion to tens, unlike `n`, which is already in the units of
    // the score.
    const int L = LimiteTrasMano(c, puntos);
    // Reaching the limit is tested before everything else, since no comparison with the rival
    // matters once the game ends. With a limit of 200 and a total of 180, 20 points are enough; 19
    // fall through to the next test.
    if (n >= L - o) return t.alcanza;
    // Measures what would still be missing after the points are added. With a limit of 200, a
    // total of 150 and 35 points, 15 are missing, which is within the tenth (20), so this wording
    // wins over the comparison with the rival.
    if (static_cast<double>(L) * 0.1 >= static_cast<double>(L - o - n)) return t.alLimite;
    // The lead is measured before the new points are added: 20 against 7 is a lead of 13 and gives
    // the strongest wording even if the closing brings just 2. A single point is tested first, so
    // it gets its neutral text however large the lead.
    if (o > e) {
        if (n == 1) return t.uno;
        if (o - e >= 13) return t.muyDelante;
        if (o - e >= 6) return t.delante;
        return t.pocoDelante;
    }
    if (o == e) return t.empate;
    // From here the receiving total is behind by `d`. With a gap of 10, 12 points pass the rival,
    // 10 draw level and 5 merely come closer. The size of the gap counts only in that last case,
    // where 11 or more gives the more modest wording.
    const int d = e - o;
    if (n > d) return t.supera;
    if (n == d) return t.iguala;
    if (d >= 11) return t.muyDetras;
    return t.detras;
}

// Recommends a tile because of the closing it makes or leads to. The margin chooses how confident
// the sentence sounds, and the points with their comment on the score finish it. The branches go
// from closing at once, to giving entry to a closing, to a double key; the first that applies
// writes, and with none nothing is written.
void Conclusion690(FraseConclusion& f) {
    Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    const int r = e.OpcionElegida;
    const int M = MargenEstimadoCierre(c, r);
    const int tantos = TantosCierre(f, r);
    const std::string P = std::to_string(tantos) + " tanto" + (tantos > 1 ? "s" : "");
    // K carries its own leading blank and final full stop. That is why every margin wording below
    // ends in K and none adds punctuation after it.
    const std::string K = ComentarioMarcador(c, tantos, PuntosCierre(f, r));
    const std::string& A = f.NombrePaloAbierto;
    const std::string& T = f.TextoFicha;
    // The points of the closing his pair wins, on the total they go onto. The other
    // pair's take the tense of the verb they hang on: "se anotara" after a conditional
    // ("podríais ganar ... y hacer que ..."), "se anote" after a present ("podéis").
    const bool aLaContraria = TantosALaOtraPareja(c, c.mesa.JugadorTurno);
    // The same clause in the three forms the wordings call for: plain infinitive, infinitive with
    // "conseguir" and gerund. Keeping them together lets the long texts stay the same whether the
    // points are the pair's own or go to its rivals.
    struct Suma {
        std::string sumar, conseguirSumar, sumando;
    };
    // With the points on the own total the tense makes no difference, so the flag is ignored and
    // both calls give the same texts. Otherwise it picks the verb: for 12 points, "hacer que la
    // pareja contraria se anotara 12 tantos" after a conditional and "se anote 12 tantos" after a
    // present.
    const auto suma = [&](bool trasCondicional) -> Suma {
        if (!aLaContraria) return {"sumar " + P, "conseguir sumar " + P, "sumando " + P};
        const std::string seAnota =
            std::string("que la pareja contraria ") + (trasCondicional ? "se anotara " : "se anote ") + P;
        return {"hacer " + seAnota, "conseguir " + seAnota, "haciendo " + seAnota};
    };
    const Suma presente = suma(false), condicional = suma(true);
    if (f.V(190) != 0) {
        f.Agrega(PorMargen(
            M,
            "Aunque por un escaso margen de puntos, parece que podéis ganar el cierre a " + A + " y " +
                presente.conseguirSumar + K,
            "Tenéis un margen de puntos suficiente como para pensar que podéis ganar el cierre a " + A + " y " +
                presente.sumar + K,
            "El margen de puntos estimado parece que sería suficiente como para ganar el cierre a " + A + " y " +
                condicional.sumar + K,
            "La diferencia de puntos estimada parece lo suficientemente amplia como para ganar holgadamente el cierre "
            "a " + A + " y " + presente.conseguirSumar + K,
            "La abultada diferencia de puntos os permite cerrar la mano a " + A +
                " con garantía de ganarlo sin problemas y " + presente.sumar + K));
        f.Agrega(" Por tanto, deberías cerrar con la " + T + ".");
    } else if (f.V(180) > 0 || f.V(183) > 0) {
        // Value 180 decides which end the closing would be on: with it the suit is that of the
        // opposite end, otherwise, with 183 alone, that of the pip the tile leaves open.
        // Conclusion691 makes the same choice for the other options, and the two must stay in
        // step.
        const std::string S = NombreDePalo(f.V(180) != 0 ? e.PintaOpuesta : e.PintaAbierta);
        f.Agrega(PorMargen(
            M,
            "Aunque el margen de puntos es escaso, parece que podríais ganar el cierre a " + S + " y " +
                condicional.sumar + K,
            "El margen estimado de puntos indica que podríais ganar un cierre a " + S + " y así " + condicional.sumar +
                K,
            "La estimación de puntos indica que sería factible ganar fácilmente un cierre a " + S + " y " +
                condicional.conseguirSumar + K,
            "La diferencia estimada de puntos es lo bastante holgada como para pensar que podeis ganar un posible "
            "cierre a " + S + ", " + presente.sumando + K,
            "La abultada diferencia en la estimación de puntos de un posible cierre a " + S +
                ", os permite facilitar el cierre de la mano con garantía de ganarlo sin problemas, y " +
                presente.sumar + K));
        f.Agrega(" Deberías jugar la " + T + " para dar entrada al cierre.");
    } else if (f.V(110) != 0) {
        // Here the double key ends in a closing, so the margin matters and the texts follow its
        // bands. The return is needed because what follows is about winning directly with a tile
        // and would add a second, contrary recommendation.
        if (f.V(211) != 0) {
            f.Agrega(PorMargen(
                M,
                // "os" are the ones "hacer ganar" makes win: the other pair's points need
                // a "hacer" of their own.
                "Parece que el margen de puntos, aunque escaso, os podría hacer ganar un cierre con la llave doble y " +
                    condicional.sumar + K,
                "El margen estimado de puntos indica que podríais ganar el cierre y, de esa manera, " +
                    condicional.sumar + K,
                "La estimación de puntos indica que sería factible ganar fácilmente un cierre y " +
                    condicional.conseguirSumar + K,
                "La diferencia estimada de puntos es lo bastante holgada como para pensar que podéis ganar un posible "
                "cierre, " + presente.sumando + K,
                "La abultada diferencia en la estimación de puntos os permite facilitar el cierre de la mano con "
                "garantía de ganarlo sin problemas, y " + presente.sumar + K));
            f.Agrega(" Juega la " + T + " para dar entrada a la llave doble y cerrar la mano.");
            return;
        }
        const std::string G = TextoFichaNumero(f.V(209));
        const int turno = c.mesa.JugadorTurno;
        const int p = f.V(207);
        // A winner of the pair is named only when he is sure to win.
        const bool seguro = GanaSeguro(c, p, f.V(209), e.PintaAbierta, e.PintaOpuesta);
        // The sentence stays open on purpose. Each branch below supplies its own comma or blank,
        // its reason and the full stop, and the last one just the full stop, so any branch added
        // here must also end the sentence.
        f.Agrega("La opción más favorable sería jugar la " + T);
        // Tested before the named winners because these texts speak only of the partner's chances,
        // so they do not need the certainty that the next two branches require.
        if (f.V(210) != 0) {
            f.Agrega(PorBandas(f.azar, {
                {32, ", ya que parece que tu compañero tiene posibilidades de tener la " + G +
                         " con la que ganaría directamente la mano."},
                {65, ", porque parece que tu compañero tiene opciones de ganar directamente la mano con la " + G + "."},
                {99, ", porque tu compañero tiene opciones de ganar directamente esta mano con la " + G + "."},
            }));
        } else if (p == turno && seguro) {
            f.Agrega(PorBandas(f.azar, {
                {32, " porque, aunque sea una llave doble, vas a ganar directamente la mano con el " + G + "."},
                {65, ", ya que vas a ganar la mano con la " + G + " sin tener que esperar el resultado del cierre de la "
                         "llave doble."},
                {99, ", porque ganas directamente esta mano con la colocación del " + G + "."},
            }));
        } else if (p == CompaneroDe(turno) && seguro) {
            f.Agrega(PorBandas(f.azar, {
                {32, ", porque tu compañero puede a ganar directamente la mano con el " + G + "."},
                {65, ", ya que tu compañero va a ganar esta mano con el " + G + " sin tener que esperar al cierre."},
                {99, ", porque tu compañero gana directamente esta mano con el " + G + "."},
            }));
        } else {
            // Nobody of the pair is sure to win directly: the sentence ends with the tile.
            f.Agrega(".");
        }
    }
}

// One warning on another option (a1), the a2-th of its series.
void Conclusion691(FraseConclusion& f) {
    Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    const EstadoConocimiento& k = c.conocimiento;
    const int i = f.a1;
    // The option number comes from the caller and is used for table reads, so it must be a real
    // option from 1 up; otherwise nothing is written, not even the closing remarks.
    if (i < 1 || i > e.NumOpciones || i > MaxOpciones) return;
    const int M = MargenEstimadoCierre(c, i);
    const std::string X = TextoPintas(PintaDeOpcion(c, i, 1), PintaDeOpcion(c, i, 2));
    // The pip at the other chain end once the option is laid.
    const int otro = PintaDeOpcion(c, i, 1) == c.mesa.Extremos[1] ? c.mesa.Extremos[2] : c.mesa.Extremos[1];
    std::string aviso;
    bool empiezaPorNombre = false;  // a name keeps its capital when the warning is joined
    // The cases come in the same order as in Conclusion690, so an option is described as the same
    // kind of closing whether it is recommended or advised against. For an immediate closing the
    // heavy-loss wording starts below -12, for the closings merely made possible below -10.
    if (f.V(i, 190) != 0) {
        const std::string S = NombreDePalo(PintaDeOpcion(c, i, 2));
        aviso = PorMargenAviso(
            M, -12,
            "El cálculo estimado de puntos indica que perderíais el cierre a " + S + " por muy amplio margen, por "
            "tanto, no deberías cerrar bajo ningún concepto.",
            "Parece que el cierre a " + S + " lo podéis perder por un escaso margen de puntos y sería arriesgado "
            "cerrar la mano.",
            "Estaría muy igualado el cierre a " + S + " por lo que sería arriesgado cerrar la mano.",
            "Aunque parece que la diferencia estimada de puntos se inclina ligeramente a vuestro favor, el margen es "
            "tan pequeño que podríais perder el cierre a " + S + ", por tanto, no es aconsejable arriesgarse.");
    } else if (f.V(i, 180) != 0 || f.V(i, 183) != 0) {
        const std::string S = NombreDePalo(f.V(i, 180) != 0 ? otro : PintaDeOpcion(c, i, 2));
        aviso = PorMargenAviso(
            M, -10,
            "El cálculo estimado de puntos indica que perderíais un posible cierre a " + S + " por un amplio margen, "
            "por tanto, no deberías facilitar ese cierre jugando el " + X + ".",
            "Parece que un cierre a " + S + " lo podríais perder, aunque sea por un escaso margen de puntos, por eso "
            "no deberías jugar el " + X + " que daría opciones a que cerraran la mano.",
            "Estaría muy igualado un posible cierre a " + S + " por lo que sería arriesgado permitir que tengan "
            "opciones de cerrar si jugamos el " + X + ".",
            "Aunque parece que la diferencia estimada de puntos se inclina ligeramente a vuestro favor, el margen es "
            "tan pequeño que podríais perder un posible cierre a " + S + ", por tanto, no es aconsejable que lo "
            "permitas jugando el " + X + ".");
    } else if (f.V(i, 110) != 0) {
        if (f.V(i, 211) != 0) {
            aviso = PorMargenAviso(
                M, -10,
                "El cálculo estimado de puntos indica que perderíais un posible cierre por un amplio margen, por "
                "tanto, no sería conveniente facilitar la entrada de la llave doble con el " + X + ".",
                "Parece que el cierre lo podríais perder, aunque sea por un escaso margen de puntos, por eso no "
                "deberías dar entrada a esta llave doble con la colocación del " + X + ".",
                "Estaría muy igualado el cierre provocado por la llave doble, por lo que sería arriesgado jugar el " +
                    X + " para darle entrada.",
                "Aunque parece que la diferencia estimada de puntos se inclina ligeramente a vuestro favor, el margen "
                "es tan pequeño que podríais perder el cierre, por tanto, no es aconsejable que lo permitas jugando "
                "el " + X + ".");
        } else if (f.V(i, 210) != 0) {
            aviso = PorBandas(f.azar, {
                {32, "Es muy posible que la ficha " + X + " le dé la victoria a uno de los dos jugadores de la pareja "
                         "oponente, por tanto, esa opción no se debería tener en cuenta."},
                {65, "Como parece que ganaría directamente uno de los dos jugadores de la pareja contraria, la opción "
                         "de la ficha " + X + " habría que descartarla totalmente."},
                {99, "Ganaría directamente uno de los dos jugadores de la pareja contraria, por lo que la ficha " + X +
                         " hay que rechazarla por completo."},
            });
        } else {
            // An opponent is named as the winner only on the grounds the
            // advice to play a double key names one of the pair on.
            const int p = f.V(i, 207);
            // The seat must be valid, be one of the two opponents and be sure to win with tile
            // 209. If any of these fails, `aviso` stays empty: no warning is given and no name is
            // put forward on a mere guess.
            if (EsPuesto(p) && (p == k.JugadorSiguiente || p == k.OtroContrario) &&
                GanaSeguro(c, p, f.V(i, 209), PintaDeOpcion(c, i, 2), otro)) {
                const std::string N = NombreDePuesto(c, p);
                aviso = PorBandas(f.azar, {
                    {32, "Si juegas la ficha " + X + " darías la victoria a " + N + ", por tanto, esa opción no se "
                             "debería tener en cuenta."},
                    {65, "Con la ficha " + X + ", " + N + " ganaría directamente esta mano, por lo que esa ficha "
                             "habría que descartarla."},
                    {99, N + " ganaría directamente la mano actual si juegas la ficha " + X + ", por lo que esa opción "
                             "hay que descartarla totalmente."},
                });
                // Only the third wording, used from 66 up, opens with the player's name. Its
                // threshold follows from the band limit 65 above, so changing that limit means
                // changing this test too.
                empiezaPorNombre = f.azar >= 66;
            }
        }
    }

    // A second or third warning of a series joins the one before, when that
    // one left a sentence and this one writes one.
    if (!aviso.empty()) {
        // Joining needs an earlier sentence to attach to and a separator already written after it.
        // Without both, the two removals below would eat characters of some other text. The first
        // warning of a series, and any beyond the third, start a sentence of their own.
        const bool junta = (f.a2 == 2 || f.a2 == 3) && e.FraseConclusionEscrita && f.separador;
        if (junta) {
            // The order follows the end of the text: first the blank, then the full stop before
            // it. "... cerrar la mano. " thus becomes "... cerrar la mano, así mismo, " and the
            // next warning continues the same sentence.
            f.QuitaUltimo();  // the separator blank
            f.QuitaUltimo();  // the period of the warning before
            f.Agrega(f.a2 == 2 ? ", así mismo, " : ", además, ");
            // Set after the joining words and just before the warning it is meant for. The warning
            // was written to open a sentence, so in mid-sentence its capital has to go, except
            // when it begins with a name.
            c.flujo.MinusculaSiguiente = !empiezaPorNombre;
        }
        f.Agrega(aviso);
    }

    const int turno = c.mesa.JugadorTurno;
    // An extra argument against closing, for the player who is the current hand and has no double
    // known for certain to be stranded. It is tested apart from the warning, so it can appear
    // alone.
    if (EsPuesto(turno) && !TieneDobleAhorcadaCierta(c, turno) && turno == k.ManoActual) {
        std::string mano = PorBandas(f.azar, {
            {32, " Además, eres el mano actual, con todas las posibilidades de ganar intactas sin tener que recurrir a "
                 "cerrar el juego."},
            {65, " También debes tener en cuenta que eres el mano actual y tienes posibilidades de ganar sin tener que "
                 "cerrar."},
            {99, " Y, además, como eres el mano actual tienes muchas opciones de ganar este juego sin recurrir al "
                 "cierre."},
        });
        // Without a warning before it, the separator (or the section's start) stands in place of its blank.
        if (aviso.empty() && !mano.empty()) mano.erase(0, 1);
        if (!mano.empty()) f.Agrega(mano);
    }
    // The clause begins with a comma and "ni", so it makes sense only as the tail of something
    // this conclusion has written. It applies when value 213 is the player himself, and names the
    // double of the pip by which the option joins the chain.
    if (f.escribio && f.V(i, 145) != 0 && f.V(i, 213) == turno)
        f.Continua(", ni ahorcarte tú mismo la doble de " + NombreDePalo(PintaDeOpcion(c, i, 1)) + ".");
}

// The favourable counterpart of the warnings: the closing this option leads to could be won, but
// another choice is better. The margin is not consulted and the better option is not named. The
// option number goes through the same guard as in Conclusion691.
void Conclusion692(FraseConclusion& f) {
    const Contexto& c = f.c;
    const int i = f.a1;
    if (i < 1 || i > c.eleccion.NumOpciones || i > MaxOpciones) return;
    const std::string X = TextoPintas(PintaDeOpcion(c, i, 1), PintaDeOpcion(c, i, 2));
    f.Agrega(PorBandas(f.azar, {
        {32, "Aunque parece que el cierre al que darías entrada con la ficha " + X + " podríais ganarlo, hay otra "
                 "opción con más posibilidades de darte la victoria."},
        {65, "El cierre al que darías entrada con la ficha " + X + " parece que tendríais posibilidades de ganarlo, "
                 "pero hay otra opción que propiciaría un juego más favorable para vosotros."},
        {99, "Parece que el cierre que darías con la ficha " + X + " podríais ganarlo, pero hay otra posibilidad que "
                 "te da más opciones para ganar la mano."},
    }));
}

// The case of code 693's second sentence: the first of columns 206, 214 and
// 215 whose value has a wording (column 0: none).
struct CasoLlave {
    int columna = 0;
    int valor = 0;
};

// The columns are tried in the order 206, 214, 215, and a value outside its range counts as no
// match, so the search goes on. With values 0, 3 and 2 the result is {215, 2}. Returning the
// column with the value lets the caller tell apart cases that share a number.
CasoLlave CasoLlaveDoble(const FraseConclusion& f) {
    const int v206 = f.V(206), v214 = f.V(214), v215 = f.V(215);
    if (v206 >= 1 && v206 <= 4) return {206, v206};
    if (v214 >= 1 && v214 <= 2) return {214, v214};
    if (v215 >= 1 && v215 <= 3) return {215, v215};
    return {};
}

std::string LlaveDobleSegunCaso(const FraseConclusion& f, CasoLlave caso) {
    const std::string& A = f.NombrePaloAbierto;
    const std::string& C = f.NombrePaloTapado;
    const int az = f.azar;
    // Each of the three switches falls to its default unless the column is its own, so a case can
    // match in just one of them. Value 2 exists in all three columns with different texts, which
    // is why the column has to be checked first.
    switch (caso.columna == 206 ? caso.valor : 0) {
        case 1:
            return PorBandas(az, {
                {32, " Si los dobles correspondientes a los dos palos de la llave doble ya están jugados, da "
                     "exactamente igual colocar tu ficha mixta por uno o por el otro extremo, porque el resultado va "
                     "a ser el mismo."},
                {65, " Si los dos dobles correspondientes a los palos a los que puedes cerrar ya están puestos en la "
                     "cadena, da exactamente lo mismo jugar tu ficha mixta por uno o por el otro extremo, porque no "
                     "va a variar el resultado."},
                {99, " Las dos fichas dobles correspondientes a los palos que cierran ya están jugadas, por tanto, no "
                     "puede salir ningún punto más y da igual jugar tu ficha mixta por uno u otro extremo, porque no "
                     "variará el resultado final."},
            });
        case 2:
            return PorBandas(az, {
                {32, " Si las dos fichas que faltan por jugar para cerrar la mano a " + A + " (la llave doble y la "
                         "correspondiente ficha doble) las tienes tú, y parece que no te conviene el cierre a " + C +
                         ", da exactamente igual colocarlas en uno u otro orden porque, en esta situación, sólo tú "
                         "puedes jugar."},
                {65, " Parece que no te conviene el cierre a " + C + ", y como la llave doble y la correspondiente "
                         "ficha doble son las únicas fichas que se pueden jugar, y ambas las tienes tú, da lo mismo "
                         "cual coloques primero porque sólo tú puedes jugar para finalizar esta mano."},
                {99, " Como las dos fichas pendientes de colocar, la llave doble que cierra a " + A + " y la doble "
                         "correspondiente, están en tu poder, y parece que no te conviene el cierre a " + C +
                         ", da exactamente igual el orden en que las juegues porque, excepto tú, nadie puede poner "
                         "ficha."},
            });
        case 3:
            return PorBandas(az, {
                {32, " Debes cerrar a " + A + " y luego doblarte, y así ganas la mano colocando tus dos últimas fichas "
                         "consecutivamente."},
                {65, " La opción de cerrar la mano a " + A + " y luego jugar de nuevo para colocar la doble es la "
                         "mejor, puesto que vas a jugar tú solo las dos últimas rondas de esta mano para ganarla."},
                {99, " Es evidente que debes cerrar a " + A + " y luego colocar la doble para culminar la mano "
                         "ganándola."},
            });
        case 4:
            return PorBandas(az, {
                {32, " Si las tres fichas que faltan por jugar para cerrar la mano (la llave doble y las dos dobles "
                     "correspondientes) las tienes tú, da exactamente igual colocarlas en uno u otro orden, porque "
                     "sólo tú puedes jugar en esta situación."},
                {65, " Como la llave doble y las dos dobles correspondientes son las únicas fichas que se pueden "
                     "jugar, y las tres las tienes tú, da lo mismo cual coloques primero porque sólo tú puedes jugar "
                     "antes de que finalize esta mano."},
                {99, " Como las tres fichas pendientes de colocar, la llave doble que cierra y las dos dobles "
                     "correspondientes, están en tu poder, da exactamente igual el orden en que las juegues, porque "
                     "nadie más puede poner ficha excepto tú."},
            });
        // Leaves the first switch without text so that the next column's switch can be tried. Only
        // the last switch returns the empty string that stands for no wording.
        default: break;
    }
    switch (caso.columna == 214 ? caso.valor : 0) {
        case 1:
            return PorBandas(az, {
                {32, " En los casos en los que no conviene cerrar o no estás muy seguro del resultado, lo mejor es "
                     "soltar puntos jugando la doble antes de cerrar la mano."},
                {65, " Deberías colocar la doble para soltar puntos antes de cerrar la mano, ya que parece que el "
                     "cierre no lo vais a ganar."},
                {99, " Como parece que no te conviene el cierre, una opción lógica sería jugar la doble antes de "
                     "cerrar, para soltar puntos."},
            });
        case 2:
            return PorBandas(az, {
                {32, " Si las tres fichas que faltan por jugar para cerrar la mano (la llave doble y las dos dobles "
                     "correspondientes) las tienes tú, como eres el único que puedes jugar en esta situación, no "
                     "conviene que te ahorques la doble porque un cierre lo podríais perder, por tanto, coloca "
                     "primero la doble de " + A + "."},
                {65, " La llave doble y sus dos dobles correspondientes son las únicas fichas que se pueden jugar, y "
                     "como las tres las tienes tú, coloca primero la doble de " + A + " ya que no te conviene "
                     "ahorcarte esa ficha porque un cierre lo podríais perder."},
                {99, " Las tres fichas pendientes de colocar, la llave doble que cierra y las dos dobles "
                     "correspondientes, están en tu poder, por tanto, juega primero la doble de " + A + " para no "
                     "ahorcártela, ya que no os conviene arriesgaros a un cierre que podríais perder."},
            });
        default: break;
    }
    // The total the closing's points go onto, his pair winning it (case 2) or the other
    // pair, of the seat after him (case 3): under "La pareja perdedora" the losers'.
    const int turno = f.c.mesa.JugadorTurno;
    const bool ganadaALaContraria = TantosALaOtraPareja(f.c, turno);
    // The closing is lost here, so the question is put for a winner of the other pair, the seat
    // after the player: from seat 4 the formula gives 1. The seat is checked first, because the
    // formula makes sense only for a real one.
    const bool perdidaALaVuestra = EsPuesto(turno) && TantosALaOtraPareja(f.c, turno % 4 + 1);
    switch (caso.columna == 215 ? caso.valor : 0) {
        case 1:
            return PorBandas(az, {
                {32, " Si cierras a " + A + " podrías conseguir mejor puntuación en el cierre que si cierras a " + C +
                         "."},
                {65, " Cerrando al palo de " + A + " puedes obtener mejores resultados en el cierre que cerrando a " +
                         C + "."},
                {99, " Puedes conseguir mejor puntuación en el cierre si lo haces a " + A + " en vez de cerrar a " + C +
                         "."},
            });
        // Only the second wording says who receives the points, so only that one changes with the
        // scoring rule. The first speaks of a better score without naming a total.
        case 2:
            return PorBandas(az, {
                {49, " Para conseguir mejor puntuación en este cierre que parece que vas a ganar, deberías cerrar a " +
                         A + " en vez de hacerlo a " + C + "."},
                {99, " Como parece que vas a ganar el cierre, optando por cerrar a " + A + " podrías " +
                         (ganadaALaContraria ? "hacer que la pareja contraria se anotara" : "conseguir") +
                         " más puntos que si lo haces a " + C + "."},
            });
        case 3:
            return PorBandas(az, {
                {49, " Como parece que vas a perder este cierre y las posibilidades de perderlo son las mismas en "
                     "ambos casos, optando por cerrar a " + A + " en vez de hacerlo a " + C + " podrías rebajar la "
                     "puntuación que " + (perdidaALaVuestra ? "os vais a anotar." : "se van a anotar los contrarios.")},
                {99, " Las posibilidades de perder este cierre parece que son las mismas en ambos casos, por tanto, si "
                     "cierras a " + A + " en vez de hacerlo a " + C + " podrías disminuir la suma de puntos que " +
                     (perdidaALaVuestra ? "os anotaríais." : "se anotarían los oponentes.")},
            });
        default: return {};
    }
}

// A double key that closes both ends.
void Conclusion693(FraseConclusion& f) {
    Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    const EstadoConocimiento& k = c.conocimiento;
    const std::string& A = f.NombrePaloAbierto;
    const std::string& C = f.NombrePaloTapado;
    const int turno = c.mesa.JugadorTurno;
    const int companero = CompaneroDe(turno);
    f.Agrega(PorBandas(f.azar, {
        {24, "Como con tu llave doble vas a cerrar la cadena independientemente del lado por donde la juegues, "
             "tendrías que comprobar si varía el resultado final dependiendo del palo al que cierres."},
        {49, "Como tienes una llave doble que cierra cualquiera de sus dos palos, tienes que comprobar si varía el "
             "resultado según cierres por un lado o por el otro."},
        {74, "Teniendo en cuenta que con la llave doble vas a cerrar la mano seguro, tendrías que ver si es igual "
             "cerrar por uno u otro lado de la cadena."},
        {99, "La llave doble que tienes va a cerrar la cadena por los dos lados, por lo tanto, debes comprobar si "
             "cambia el resultado del cierre según lo hagas por uno u otro lado."},
    }));

    // The case is worked out once and used both for the text and for the additions below, so that
    // an addition always follows the sentence it refers to.
    const CasoLlave caso = CasoLlaveDoble(f);
    if (caso.columna != 0) {
        f.Agrega(LlaveDobleSegunCaso(f, caso));
        // That text says the order of the two tiles does not matter, so this sentence gives one
        // concrete order to play them in.
        if (caso.columna == 206 && caso.valor == 2) {
            f.Agrega(" Puedes jugar la ficha " + f.TextoFicha + " y luego doblarte a " + A + ".");
        } else if (caso.columna == 214 && caso.valor == 1 && e.PintaTapada == 0) {
            f.Continua(", aunque en este caso daría igual porque es la doble de blancas que no sumaría puntos.");
        }
    } else {
        // The two ways of laying the key compared by their closing differences.
        const int o = f.V(205);
        const int d = f.V(191) - f.V(o, 191);
        if (d != 0) f.Agrega(" La opción más favorable sería jugar la postura que cierra a " + A + ".");
        // The other way is level or losing. With 5 against -3 the hopeful text is written; with -2
        // against -6 this way is also estimated as lost, so only the sentence saying it is the
        // better of the two remains.
        if (f.V(o, 191) <= 0 && d != 0) {
            // Hopes of winning only for a closing not itself estimated as
            // lost; the sentence before already says this way is the better.
            if (f.V(191) >= 0)
                f.Agrega(PorBandas(f.azar, {
                    {49, " Mientras que la otra opción de cierre parece ser que la perderías, esta postura, a priori, "
                         "te da más posibilidades de ganarlo."},
                    {99, " Parece que la otra posibilidad de cierre tiene perspectivas negativas, por contra, esta "
                         "opción te da esperanzas de ganarlo."},
                }));
        } else if (d == 0) {
            f.Agrega(" Podrías elegir cualquiera de las dos opciones, ya que");
            f.Agrega(PorBandas(f.azar, {
                {49, " no parece que haya diferencia en las posibilidades de victoria de las dos alternativas de "
                     "cierre."},
                {99, " parece que la viabilidad de ganar el cierre va a ser igual en ambos casos."},
            }));
        } else if (d <= 6) {
            f.Agrega(PorBandas(f.azar, {
                {49, " Aunque mínima, la diferencia de puntos hace que esta opción parezca, a priori, mejor que la "
                     "otra."},
                {99, " Una mínima diferencia de puntos entre las dos opciones de cierre hace que esta postura parezca, "
                     "a priori, mejor que la opuesta."},
            }));
        } else {
            f.Agrega(PorBandas(f.azar, {
                {49, " La diferencia de puntos hace a esta opción de cierre más segura que la otra."},
                {99, " Esta diferencia de puntos entre los dos posibles cierres hace que esta opción parezca, a "
                     "priori, más segura que la contraria."},
            }));
        }
    }

    // The remarks on the doubles depend on value 215 itself and not on the case chosen above, so
    // they can also follow a text that came from column 206 or 214.
    if (f.V(215) == 0) return;
    const int dobleTapada = NumeroDeFicha(e.PintaTapada);
    // A double already on the table can be neither stranded nor played later, so both blocks on
    // doubles first check that the tile number is valid and that the tile has not been played.
    if (EsFicha(dobleTapada) && !k.FichaJugada[static_cast<std::size_t>(dobleTapada)]) {
        // Only an owner known for certain, from the point of view of the player in turn, is used.
        // A zero means nobody can be named, and the texts below then speak of the double without
        // an owner.
        const int p = PoseedorCierto(c, dobleTapada, turno).PoseedorFicha;
        std::string nota;
        // The connecting word follows whom the stranding hurts: "aunque" when the double belongs
        // to the player or his partner, since it is a cost, and "ya que" when it belongs to an
        // opponent or to nobody known, since it is then a reason for the play.
        if (p == turno && p != 0) {
            nota = ", aunque te ahorques tú mismo la doble de " + C + ".";
        } else if (p == companero && p != 0) {
            nota = ", aunque le ahorques la doble de " + C + " a tu compañero.";
        } else if (p != 0 && (p == k.OtroContrario || p == k.JugadorSiguiente)) {
            nota = ", ya que ahorcas la doble de " + C + " a " + NombreDePuesto(c, p) + ".";
        } else if (p == 0) {
            nota = ", ya que ahorcas la doble de " + C + ".";
        }
        f.Continua(nota);
    }
    const int dobleAbierta = NumeroDeFicha(e.PintaAbierta);
    // The double of the suit that stays open can still be laid after the closing. It is left out
    // when value 206 is set, whose texts already deal with the doubles or with the order of play,
    // and also for suit 0.
    if (EsFicha(dobleAbierta) && !k.FichaJugada[static_cast<std::size_t>(dobleAbierta)] && f.V(206) == 0 &&
        e.PintaAbierta != 0) {
        const int p = PoseedorCierto(c, dobleAbierta, turno).PoseedorFicha;
        if (p == turno && p != 0) {
            f.Agrega(" Podrás jugar posteriormente la doble de " + A + ".");
        } else if (p == companero && p != 0) {
            f.Agrega(" Así mismo, permites que tu compañero juegue posteriormente la doble de " + A + ".");
        } else if (p != 0 && (p == k.OtroContrario || p == k.JugadorSiguiente)) {
            f.Agrega(" Vas a permitir que " + NombreDePuesto(c, p) + " pueda jugar la doble de " + A + ".");
        } else if (p == 0) {
            f.Agrega(" Vas a permitir que coloquen la doble de " + A + " que culmina el cierre.");
        }
    }
}

// --- Look-ahead reasons, no clear option and the final recommendation. ---

void Conclusion696(FraseConclusion& f) {
    const EstadoEleccion& e = f.c.eleccion;
    const int motivo = e.MotivoCambioEleccion;
    const std::string& T = f.TextoFicha;
    // The points of reasons 2 and 10 are those of the hands his pair wins.
    const bool aLaContraria = TantosALaOtraPareja(f.c, f.c.mesa.JugadorTurno);
    if (motivo <= 3) {
        // These openings end with a blank because the sentences of reasons 1 to 3 start without
        // one. The other conclusions do the opposite and put the blank at the start of the second
        // sentence.
        f.Agrega(PorBandas(f.azar, {
            {32, "Como conoces las fichas de todos los jugadores puedes prever fácilmente el desarrollo de la mano. "},
            {65, "Conociendo todas las fichas que le quedan a los demás jugadores puedes estudiar las posibles "
                 "alternativas de desarrollo de la mano. "},
            {99, "Sabiendo cuales son las fichas de los demás jugadores, como es el caso actual, puedes conjeturar "
                 "sobre las alternativas que se pueden dar en la finalización de la mano. "},
        }));
    }
    switch (motivo) {
        case 1:
            f.Agrega("La mejor elección puede que sea el " + T);
            f.Agrega(PorBandas(f.azar, {
                {32, " porque no hay una única opción que aparezca netamente destacada y esta parece que tiene más "
                     "posibilidades de hacerte ganar que "},
                {65, ". No hay una opción de juego especialmente favorable y con esta ficha tienes más posibilidades "
                     "de ganar la mano que con "},
                {99, ". Tiene más posibilidades de darte la victoria ya que ninguna de las opciones parece que sea "
                     "especialmente favorable sobre "},
            }));
            // Completes the comparison left open by all three wordings above, which end in "que",
            // "con" or "sobre". With exactly two options there is one alternative, "la otra";
            // otherwise it is "las demás".
            f.Agrega(e.NumOpciones == 2 ? "la otra." : "las demás.");
            break;
        case 2:
            // Only the second wording says who would score, so it alone depends on where the
            // points of a won hand go. The first speaks of a benefit in the count, which reads the
            // same either way.
            f.Agrega(PorBandas(f.azar, {
                {49, "Aunque no hay ninguna opción que destaque especialmente, el " + T + " podría beneficiarte más en "
                         "el cómputo de puntos."},
                {99, "El " + T + (aLaContraria ? " podría hacer que la pareja contraria se anotara más puntos"
                                               : " podría hacerte sumar más puntos") +
                         ", ya que ninguna de las opciones sobresale sobre las demás."},
            }));
            break;
        case 3:
            f.Agrega(PorBandas(f.azar, {
                {49, "Como ninguna de las posibles opciones puede hacerte ganar, el " + T + " podría suponerte menos "
                         "puntos en contra en el cómputo al final de la mano."},
                {99, "El " + T + " podría hacer que sumaras menos puntos en contra, ya que ninguna de las opciones "
                         "parece que pueda darte la victoria."},
            }));
            break;
        // Reasons 4 and 9 share a text close to that of reason 1, but each wording here closes its
        // own sentence, so no ending that depends on the number of options is needed.
        case 4:
        case 9:
            f.Agrega("Deberías elegir el " + T);
            f.Agrega(PorBandas(f.azar, {
                {32, " porque no hay una única opción que aparezca netamente destacada y esta parece que tiene más "
                     "posibilidades de hacerte ganar."},
                {65, ". No hay una opción de juego especialmente favorable y con esta ficha tienes más posibilidades "
                     "de ganar la mano."},
                {99, ", ya que esta ficha tiene más posibilidades de darte la victoria que ninguna otra. No hay una "
                     "opción que parezca ser especialmente favorable sobre las demás."},
            }));
            break;
        case 5:
            f.Agrega(PorBandas(f.azar, {
                {49, "Elige el " + T + " porque la otra opción no tiene ninguna posibilidad de hacerte ganar."},
                {99, "El " + T + " tiene posibilidades de hacerte ganar la mano, mientras que la otra opción parece que "
                         "no tiene ninguna."},
            }));
            break;
        // The tile is compared with the closing itself here, not with "la otra opción" as in
        // reason 5. Reasons 7 and 8 make the same comparison with a closing described as too tight
        // instead of lost.
        case 6:
            f.Agrega(PorBandas(f.azar, {
                {49, "Elige el " + T + " porque la opción de cierre no parece tener posibilidades de darte la "
                         "victoria."},
                {99, "El " + T + " tiene muchas posibilidades de hacerte ganar la mano, mientras que la opción de "
                         "cierre parece que te hará perderla."},
            }));
            break;
        case 7:
        case 8:
            f.Agrega(PorBandas(f.azar, {
                {49, "La opción de cierre parece muy ajustada, por tanto, elige el " + T + " porque tiene muchas más "
                         "posibilidades de asegurarte la victoria."},
                {99, "El " + T + " tiene muchas posibilidades de hacerte ganar la mano, mientras que la opción de "
                         "cierre parece demasiado ajustada."},
            }));
            break;
        case 10:
            f.Agrega("La mejor opción podría ser jugar el " + T);
            f.Agrega(PorBandas(f.azar, {
                {49, std::string(" ya que, como parece que hay más de una opción con las mismas posibilidades de "
                                 "ganar, esta ficha podría ") +
                         (aLaContraria ? "hacer que la pareja contraria se anotara más puntos"
                                       : "hacerte sumar más puntos a favor") +
                         " al final de la mano."},
                {99, std::string(" porque con esa ficha ") +
                         (aLaContraria ? "la pareja contraria podría anotarse más puntos"
                                       : "podrías sumar más puntos") +
                         " en el cómputo final, ya que hay más de una opción con las mismas posibilidades de darte la "
                         "victoria."},
            }));
            break;
        default: break;
    }
}

// Says only that no option stands out and names no tile, so nothing in it depends on the state of
// the hand. The same holds for Conclusion698, which has more wordings.
void Conclusion697(FraseConclusion& f) {
    f.Agrega(PorBandas(f.azar, {
        {32, "No hay ninguna opción que parezca netamente favorable."},
        {65, "Ninguna opción de juego es especialmente favorable."},
        {99, "Ninguna de las opciones parece que sea especialmente favorable para nuestro juego."},
    }));
}

void Conclusion698(FraseConclusion& f) {
    // The bands are not all equal: the one ending at 54 covers 10 values, 45 to 54, and the other
    // six cover 15 each. The limits must rise and the last must stay at 99 so that every draw from
    // 0 to 99 finds a text.
    f.Agrega(PorBandas(f.azar, {
        {14, "Ninguna opción de las que dispones destaca especialmente sobre el resto."},
        {29, "No dispones de ninguna opción que destaque especialmente sobre las demás."},
        {44, "Ninguna opción de las que dispones sobresale substancialmente sobre las demás."},
        {54, "Ninguna de las posibilidades que tienes es especialmente trascendente."},
        {69, "No hay ninguna opción que sea especialmente significativa para el desarrollo de la mano."},
        {84, "No puedes tomar ninguna decisión que pueda ser trascendente para el juego."},
        {99, "Todas las opciones de juego son relativamente intrascendentes."},
    }));
}

void Conclusion699(FraseConclusion& f) {
    const std::string& T = f.TextoFicha;
    // Ten bands of ten values, so each wording is equally likely for an even draw from 0 to 99; a
    // draw of 37 falls in the band ending at 39. Every text is a complete sentence that can close
    // any analysis.
    f.Agrega(PorBandas(f.azar, {
        {9, "Parece que la " + T + " es la mejor opción que puedes elegir."},
        {19, "Por consiguiente, la opción elegida sería la " + T + "."},
        {29, "En consecuencia, la ficha elegida sería la " + T + "."},
        {39, "La ficha que deberías elegir sería la " + T + "."},
        {49, "La ficha a jugar sería la " + T + "."},
        {59, "Por tanto, la " + T + " debería ser la opción a jugar."},
        {69, "La ficha que debes jugar es la " + T + "."},
        {79, "Deberías jugar, por tanto, la " + T + "."},
        {89, "Deberías optar, por tanto, por la " + T + "."},
        {99, "Considera la " + T + " como la mejor opción."},
    }));
}

}  // namespace

// The estimated advantage in a closing as a percentage of all the pips left, positive when the
// player's side holds fewer. With 30 pips against 50 it is 20 * 100 / 80 = 25; with 50 against 30
// it is -25. The conclusions above choose their confidence and their warnings by this figure, so
// its sign must not be reversed.
int MargenEstimadoCierre(const Contexto& c, int opcion) {
    if (opcion < 0 || opcion > MaxOpciones) return 0;
    if (ValorOpcion(c, opcion, 209) != 0) return 0;
    const int nuestros = PuntosCierreDe(c, opcion, 1);
    const int suyos = PuntosCierreDe(c, opcion, 2);
    // Avoids dividing by zero when neither side has pips estimated. The 0 returned here, for a
    // direct win and for an invalid option is the same as that of an even closing, so callers
    // cannot tell these cases apart by the margin alone.
    if (nuestros + suyos == 0) return 0;
    // The 100.0 makes the division a floating-point one, so the rounding sees the fraction: 30
    // against 34 gives 400 / 64 = 6.25 and then 6. Pip counts that are not negative keep the
    // result between -100 and 100.
    return RedondeaEntero((suyos - nuestros) * 100.0 / (nuestros + suyos));
}

// The entry point for this group of conclusions: the code in `f` picks the function that appends
// to the text held there. Any other code leaves `f` untouched, including those in between such as
// 681 or 694. A new conclusion has to be added here as well, or it will never be written.
void EscribeConclusionCierres(FraseConclusion& f) {
    switch (f.codigo) {
        case 678: Conclusion678(f); break;
        case 679: Conclusion679(f); break;
        case 680: Conclusion680(f); break;
        case 683: Conclusion683(f); break;
        case 684: Conclusion684(f); break;
        case 685: Conclusion685(f); break;
        case 687: Conclusion687(f); break;
        case 690: Conclusion690(f); break;
        case 691: Conclusion691(f); break;
        case 692: Conclusion692(f); break;
        case 693: Conclusion693(f); break;
        case 696: Conclusion696(f); break;
        case 697: Conclusion697(f); break;
        case 698: Conclusion698(f); break;
        case 699: Conclusion699(f); break;
        default: break;
    }
}

}  // namespace tarvelo
