// The replay of the hand's history: which codes reach the router for each
// play (the recording services stand behind it), the deduction notes, the
// replay's edge cases and the tables of attributed tiles and missing suits.
#include "analysis/historia.h"
#include "engine/servicios_headless.h"
#include "mano_escrita.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tarvelo {
namespace {

using prueba::ManoEscrita;

// The codes and data sent for each play, split at every code 1.
std::vector<std::vector<std::vector<std::string>>> Enviados(const Contexto& c) {
    // The recorder keeps one flat list of calls in the order they were sent, each with a code and
    // its data as strings. A code 1 opens a new group, so group i holds play i + 1 and its first
    // entry is the code 1 itself.
    std::vector<std::vector<std::vector<std::string>>> jugadas;
    for (const auto& l : c.headless->De("EscribeAntecedentes")) {
        if (l.argumentos[0] == "1") jugadas.emplace_back();
        // Anything sent before the first code 1 belongs to no play and is dropped, which also
        // keeps back() from being called on an empty vector.
        if (!jugadas.empty()) jugadas.back().push_back(l.argumentos);
    }
    return jugadas;
}

// The codes of the last play replayed, after its code 1.
std::vector<int> CodigosUltima(ManoEscrita& m) {
    // Calls pile up in the recorder, so earlier ones are forgotten first; otherwise the groups of
    // a former replay would be mixed with those of this one.
    m.c.headless->OlvidaLlamadas();
    m.analisis.RepasaAntecedentes(m.c);
    const auto jugadas = Enviados(m.c);
    std::vector<int> codigos;
    // With no play sent there is no last group to read, and the empty result makes the comparison
    // in the test fail instead of reading past the vector.
    if (jugadas.empty()) return codigos;
    for (const auto& a : jugadas.back()) codigos.push_back(std::stoi(a[0]));
    return codigos;
}

// One AzarMano in every band of every list, and the ends of the range.
std::vector<std::int16_t> Azares() {
    // A threshold is the first value of its band, since a value equal to it already takes the next
    // wording (24 is still in the first band of 25, 50, 75 and 25 is in the second). The
    // thresholds together with 0 therefore enter every band, and 99 adds the top end.
    std::vector<std::int16_t> v{0, 99};
    for (const auto& l : ListasAntecedentes)
        for (int u : l.lista.umbrales) v.push_back(static_cast<std::int16_t>(u));
    std::sort(v.begin(), v.end());
    // unique only removes neighbours that are equal, so the sort has to come first. Lists that
    // share thresholds would otherwise repeat the same replay in the loop over the opening cases.
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// The plays are written from the lead on, and codigo is the one expected for the last of them; the
// plays before it only set the shape of the chain.
struct CasoApertura {
    std::vector<const char*> jugadas;
    int codigo;
};

// Plays 1 to 4: the shape of the opening chooses one code per play.
TEST(RepasoAntecedentes, OpeningPlaysTakeTheCodeOfTheirShape) {
    // In this table the number before the colon is the chain end played on, the first pip is the
    // one that joins and the second is left open. Thus 6/4 leaves 4 at end 1 and 6 at end 2; 1:4/2
    // then turns end 1 into 2, and 2:6/1 turns end 2 into 1. A P is a pass and still counts as a
    // play, so it moves the later plays to a higher number.
    const std::vector<CasoApertura> casos{
        // Play 1 (hand 2: no forced six double) and play 2.
        {{"5/5"}, 12}, {{"6/4"}, 13},
        {{"5/5", "1:5/3"}, 21}, {{"6/4", "1:4/4"}, 25}, {{"6/4", "1:4/2"}, 26},
        // Play 3.
        {{"5/5", "P", "1:5/2"}, 30}, {{"5/5", "1:5/3", "2:5/2"}, 31},
        {{"5/5", "1:5/3", "1:3/3"}, 32}, {{"5/5", "1:5/3", "1:3/4"}, 33},
        {{"6/4", "P", "1:4/4"}, 34}, {{"6/4", "P", "1:4/2"}, 35},
        {{"6/4", "1:4/4", "2:6/6"}, 36}, {{"6/4", "1:4/4", "2:6/1"}, 37},
        {{"6/4", "1:4/2", "2:6/6"}, 38}, {{"6/4", "1:4/2", "1:2/2"}, 39},
        {{"6/4", "1:4/2", "2:6/1"}, 40}, {{"6/4", "1:4/2", "2:6/2"}, 41},
        {{"6/4", "1:4/2", "1:2/1"}, 42}, {{"6/4", "1:4/2", "1:2/6"}, 43},
        // Play 4 after a double lead.
        {{"5/5", "P", "P", "1:5/2"}, 51},
        {{"5/5", "P", "1:5/3", "1:3/3"}, 52}, {{"5/5", "P", "1:5/3", "2:5/4"}, 53},
        {{"5/5", "P", "1:5/3", "1:3/4"}, 54},
        {{"5/5", "1:5/3", "P", "1:3/3"}, 55}, {{"5/5", "1:5/3", "P", "2:5/1"}, 56},
        {{"5/5", "1:5/3", "P", "1:3/1"}, 57},
        {{"5/5", "1:5/3", "2:5/2", "1:3/3"}, 58}, {{"5/5", "1:5/3", "2:5/2", "2:2/3"}, 59},
        {{"5/5", "1:5/3", "2:5/2", "2:2/4"}, 60}, {{"5/5", "1:5/3", "2:5/2", "1:3/2"}, 61},
        {{"5/5", "1:5/3", "2:5/2", "1:3/4"}, 62},
        {{"5/5", "1:5/3", "1:3/3", "2:5/1"}, 65}, {{"5/5", "1:5/3", "1:3/3", "1:3/1"}, 66},
        {{"5/5", "1:5/3", "1:3/4", "1:4/4"}, 67}, {{"5/5", "1:5/3", "1:3/4", "2:5/4"}, 68},
        {{"5/5", "1:5/3", "1:3/4", "2:5/1"}, 69}, {{"5/5", "1:5/3", "1:3/4", "1:4/5"}, 70},
        {{"5/5", "1:5/3", "1:3/4", "1:4/1"}, 71},
        // Play 4 after a mixed lead.
        {{"6/4", "P", "P", "1:4/4"}, 80}, {{"6/4", "P", "P", "1:4/2"}, 81},
        {{"6/4", "P", "1:4/4", "2:6/6"}, 82}, {{"6/4", "P", "1:4/4", "1:4/2"}, 83},
        {{"6/4", "P", "1:4/4", "2:6/2"}, 84},
        {{"6/4", "P", "1:4/2", "1:2/2"}, 85}, {{"6/4", "P", "1:4/2", "2:6/6"}, 86},
        {{"6/4", "P", "1:4/2", "2:6/2"}, 87}, {{"6/4", "P", "1:4/2", "2:6/1"}, 88},
        {{"6/4", "P", "1:4/2", "1:2/4"}, 89}, {{"6/4", "P", "1:4/2", "1:2/1"}, 90},
        {{"6/4", "1:4/4", "P", "2:6/6"}, 92}, {{"6/4", "1:4/4", "P", "2:6/1"}, 93},
        {{"6/4", "1:4/4", "2:6/6", "1:4/1"}, 95}, {{"6/4", "1:4/4", "2:6/6", "1:4/0"}, 95},
        {{"6/4", "1:4/4", "1:4/2", "2:6/6"}, 96}, {{"6/4", "1:4/4", "1:4/2", "1:2/2"}, 97},
        {{"6/4", "1:4/4", "1:4/2", "2:6/2"}, 98}, {{"6/4", "1:4/4", "1:4/2", "2:6/1"}, 99},
        {{"6/4", "1:4/4", "1:4/2", "1:2/4"}, 100}, {{"6/4", "1:4/4", "1:4/2", "1:2/1"}, 101},
        {{"6/4", "1:4/2", "P", "2:6/6"}, 102}, {{"6/4", "1:4/2", "P", "1:2/2"}, 103},
        {{"6/4", "1:4/2", "P", "2:6/2"}, 104}, {{"6/4", "1:4/2", "P", "2:6/1"}, 105},
        {{"6/4", "1:4/2", "P", "1:2/4"}, 106}, {{"6/4", "1:4/2", "P", "1:2/1"}, 107},
        {{"6/4", "1:4/2", "1:2/2", "2:6/6"}, 108}, {{"6/4", "1:4/2", "1:2/2", "2:6/2"}, 110},
        {{"6/4", "1:4/2", "1:2/2", "2:6/1"}, 111}, {{"6/4", "1:4/2", "1:2/2", "1:2/4"}, 112},
        {{"6/4", "1:4/2", "1:2/2", "1:2/1"}, 113},
        {{"6/4", "1:4/2", "2:6/3", "1:2/2"}, 116}, {{"6/4", "1:4/2", "2:6/3", "2:3/2"}, 117},
        {{"6/4", "1:4/2", "2:6/3", "2:3/1"}, 118}, {{"6/4", "1:4/2", "2:6/3", "1:2/3"}, 119},
        {{"6/4", "1:4/2", "2:6/3", "1:2/1"}, 120},
        {{"6/4", "1:4/2", "1:2/6", "1:6/6"}, 122}, {{"6/4", "1:4/2", "1:2/5", "2:6/6"}, 124},
        {{"6/4", "1:4/2", "1:2/5", "1:5/5"}, 125}, {{"6/4", "1:4/2", "1:2/5", "2:6/5"}, 126},
        {{"6/4", "1:4/2", "1:2/5", "2:6/1"}, 127}, {{"6/4", "1:4/2", "1:2/5", "1:5/4"}, 128},
        {{"6/4", "1:4/2", "1:2/5", "1:5/1"}, 129},
    };
    for (const CasoApertura& k : casos) {
        ManoEscrita m;
        for (const char* j : k.jugadas) m.Juega(j);
        // The codes are read while c.analisis is still unset, as in the other tests that look at
        // recorded calls. The pointer is set only afterwards, when the written text is wanted.
        EXPECT_EQ(CodigosUltima(m), (std::vector<int>{1, k.codigo})) << k.jugadas.back();
        // Told by the writer, every band of the code's list gives a whole text.
        m.c.analisis = &m.analisis;
        // The hand is the same on each turn and only AzarMano changes, so each replay rewrites the
        // text with the wording of another band.
        for (std::int16_t azar : Azares()) {
            m.c.mesa.AzarMano = azar;
            m.analisis.RepasaAntecedentes(m.c);
            const std::string& t = m.c.eleccion.Tex_Ana;
            // The last "]\r\n" closes the heading of the last play, and the 3 skips those three
            // characters, so what remains is the commentary on that play alone. A wording with a
            // missing part fails as a whole, and the length and the final full stop would show it.
            const std::string ultima = t.substr(t.rfind("]\r\n") + 3);
            EXPECT_GT(ultima.size(), 60u) << k.codigo << " " << azar;
            EXPECT_EQ(ultima.back(), '.') << k.codigo << " " << azar;
        }
    }
}

// Code 11 needs four things at once: NumMano 1, PrimeraMano 1, TurnoSalida 1 and the six double as
// lead. Cases two to four change one number each and fall back to 12, the code of any other double
// lead; the last case leads a mixed tile and gets 13.
TEST(RepasoAntecedentes, TheFirstHandLedByTheSixDoubleIsCode11) {
    struct Caso {
        std::int16_t mano, primera, turnoSalida;
        const char* salida;
        int codigo;
    };
    for (const Caso& k : {Caso{1, 1, 1, "6/6", 11}, Caso{1, 1, 2, "6/6", 12}, Caso{1, 2, 1, "6/6", 12},
                          Caso{2, 1, 1, "6/6", 12}, Caso{1, 1, 2, "6/4", 13}}) {
        ManoEscrita m;
        m.c.partida.NumMano = k.mano;
        m.c.partida.PrimeraMano = k.primera;
        m.c.partida.TurnoSalida = k.turnoSalida;
        m.Juegan({k.salida, "1:6/1"});
        // The replay covers the plays before NumJugada. With 2 here it stops after play 1, so the
        // last group is the lead and not the answer to it.
        m.c.mesa.NumJugada = 2;
        EXPECT_EQ(CodigosUltima(m), (std::vector<int>{1, k.codigo}));
    }
}

// Passes, draws and forced plays of the first plays.
TEST(RepasoAntecedentes, PassesDrawsAndForcedOpeningPlays) {
    // A pass and a draw both count as plays and both give 298, which is why five entries give five
    // groups. Of the forced plays, the lead keeps its own code 13, while plays 4 and 5 get 299 in
    // place of a code for their shape.
    ManoEscrita m;
    m.Juega("6/4", false);  // the lead is told even when forced
    m.Juega("P");
    m.Juega("R:3/1");
    m.Juega("1:4/2", false);
    m.Juega("1:2/2", false);
    m.c.headless->OlvidaLlamadas();
    m.analisis.RepasaAntecedentes(m.c);
    const auto jugadas = Enviados(m.c);
    ASSERT_EQ(jugadas.size(), 5u);
    std::vector<std::vector<int>> codigos;
    for (const auto& j : jugadas) {
        codigos.emplace_back();
        for (const auto& a : j) codigos.back().push_back(std::stoi(a[0]));
    }
    EXPECT_EQ(codigos, (std::vector<std::vector<int>>{{1, 13}, {1, 298}, {1, 298}, {1, 299}, {1, 299}}));
    // JugadaActual has to be back at the current play when the replay ends, not left at the last
    // play it went through.
    EXPECT_EQ(m.c.conocimiento.JugadaActual, m.c.mesa.NumJugada);
}

// Plays 5 and later: the facts of the record, in their order. Four opening
// plays, then the play under test.
std::unique_ptr<ManoEscrita> CuatroJugadas() {
    // The chain is left with 3 at end 1 and 1 at end 2: 6/4 opens 4 and 6, 1:4/2 and 1:2/3 take
    // end 1 to 3, and 2:6/1 takes end 2 to 1. Plays added by the tests must fit these ends.
    auto m = std::make_unique<ManoEscrita>();
    m->Juegan({"6/4", "1:4/2", "2:6/1", "1:2/3"});
    return m;
}

// Starts each test from the four opening plays, so the next play added is the fifth, the first one
// judged by the facts in its record and not by the shape of the opening.
class Posteriores : public ::testing::Test {
protected:
    // Joins the 1 at end 2 and leaves 5 there. It returns the record itself so that a test can set
    // facts on it; the tests do so before they add another play. With pensada false the play
    // counts as forced.
    RegJugada& Quinta(bool pensada = true) { return m->Juega("2:1/5", pensada); }
    std::vector<int> Codigos() { return CodigosUltima(*m); }
    std::unique_ptr<ManoEscrita> m = CuatroJugadas();
};

TEST_F(Posteriores, EachFactIsToldByItsCode) {
    // Each case sets its facts through a plain function pointer, so the lambdas in the table must
    // not capture anything.
    struct Caso {
        const char* nombre;
        void (*pon)(RegJugada&);
        bool pensada;
        std::vector<int> codigos;
    };
    // The cases fix precedence as well as codes. A double key (290) or an entry to one (210)
    // stands alone, even when forced and with other facts set. A last-tile code (213, 218) hides
    // the firme and cut facts set beside it. A forced play keeps 296, 297 and 223 and ends in 299,
    // but loses 260, 203 and 204. JugadorAbrioPalo gives 262 by itself and nothing once 204 is
    // told; likewise 202 is told after 203 but not after 260.
    const std::vector<Caso> casos{
        {"nothing", [](RegJugada&) {}, true, {1}},
        {"forced, nothing", [](RegJugada&) {}, false, {1, 299}},
        {"double key", [](RegJugada& r) { r.CierraAmbosPalos = 5; }, true, {1, 290}},
        {"decisive, forced, with more facts",
         [](RegJugada& r) { r.JugadaDecisiva = 1; r.PasaAManoPareja = 1; r.JugadorUltimaFicha = 2; }, false, {1, 290}},
        {"entry to a double key", [](RegJugada& r) { r.CierreConEnlace = 1; r.FirmeAjena = 1; }, false, {1, 210}},
        {"new suit", [](RegJugada& r) { r.AbrePaloVirgen = 1; r.RepiteApertura = 1; }, true, {1, 260}},
        {"new suit, forced", [](RegJugada& r) { r.AbrePaloVirgen = 1; }, false, {1, 299}},
        {"second opening", [](RegJugada& r) { r.RepiteApertura = 1; }, true, {1, 261}},
        {"mano of the pair and of the table",
         [](RegJugada& r) { r.PasaAManoPareja = 1; r.PasaAManoGeneral = 1; }, false, {1, 296, 297, 299}},
        {"closing declined, on this side, on the other, hanged double",
         [](RegJugada& r) {
             r.IgualaAgotandoTapado = 1;
             r.CierrePorPaloOpuesto = 1;
             r.CierrePorPaloAbierto = 1;
             r.DobleTapadaAhorcada = 1;
         },
         true, {1, 292, 280, 281, 246}},
        {"last tile first of four",
         [](RegJugada& r) { r.JugadorUltimaFicha = 3; r.JugadorUltimaTapada = 3; r.FirmeEnJuego = 1; r.FirmeAjena = 1; },
         true, {1, 213}},
        {"last tile cut", [](RegJugada& r) { r.JugadorUltimaTapada = 3; r.FirmeAjena = 1; r.CortaPaloFuerteRival = 1; },
         true, {1, 218}},
        {"firme, forced", [](RegJugada& r) { r.FirmeEnJuego = 1; }, false, {1, 223, 299}},
        {"firme of someone else", [](RegJugada& r) { r.FirmeAjena = 1; }, true, {1, 224}},
        {"cuts and repeats", [](RegJugada& r) { r.CortaPaloFuerteRival = 1; r.AbrePaloFuertePropio = 1; r.IgualaExtremos = 1; },
         true, {1, 203, 202}},
        {"cuts a new suit", [](RegJugada& r) { r.CortaPaloFuerteRival = 1; r.AbrePaloVirgen = 1; r.AbrePaloFuertePropio = 1; },
         true, {1, 260, 203}},
        {"squares", [](RegJugada& r) { r.IgualaExtremos = 1; r.JugadorAbrioPalo = 2; }, true, {1, 204}},
        {"opened before by another", [](RegJugada& r) { r.JugadorAbrioPalo = 2; }, true, {1, 262}},
        {"squares, forced", [](RegJugada& r) { r.IgualaExtremos = 1; r.CortaPaloFuerteRival = 1; }, false, {1, 299}},
    };
    for (const Caso& k : casos) {
        // A new hand for each case: facts set on the old record would stay, and a further play on
        // the same hand would be the sixth.
        m = CuatroJugadas();
        k.pon(Quinta(k.pensada));
        EXPECT_EQ(Codigos(), k.codigos) << k.nombre;
    }
}

TEST_F(Posteriores, AChosenDoubleIsCode259AndEveryFactKeepsItsPlace) {
    // The 1/1 joins the 1 at end 2 and is chosen, not forced. Eight facts are set at once to fix
    // the order: 259 for the double comes after the new suit and the mano codes and before the
    // closing ones, and 224 comes last.
    RegJugada& r = m->Juega("2:1/1");
    r.AbrePaloVirgen = r.PasaAManoPareja = r.PasaAManoGeneral = r.IgualaAgotandoTapado = 1;
    r.CierrePorPaloOpuesto = r.CierrePorPaloAbierto = r.DobleTapadaAhorcada = r.FirmeAjena = 1;
    EXPECT_EQ(Codigos(), (std::vector<int>{1, 260, 296, 297, 259, 292, 280, 281, 246, 224}));
}

// Notes go under their play, in queue order with their data, only for a
// chosen play from the fifth on that no last-tile or firme fact concerns.
TEST_F(Posteriores, DeductionNotesFollowTheirPlay) {
    auto& notas = m->c.conocimiento.NotasDeduccion;
    // Slot 0 is not used: notes start at 1, and the default slots left behind them are the free
    // ones that end the queue. A note holds its play, its code and two data, so {5, 160, 1, 6}
    // must come out under play 5 as 160 with 1 and 6.
    notas.assign(11, NotaDeduccion{});
    notas[1] = {3, 160, 4, 6};  // play 3: never told
    notas[2] = {5, 160, 1, 6};
    notas[3] = {6, 154, 2, 5};
    notas[4] = {5, 152, 0, 0};
    notas[5] = {7, 160, 3, 3};
    // A cut suit does not silence the notes, so both notes of play 5 are expected. The note of
    // play 6 stands between them in the queue, so a note for another play must be skipped without
    // ending the walk. Plays 6 and 7 lose their notes, the first through FirmeAjena and the second
    // because it is forced.
    Quinta().CortaPaloFuerteRival = 1;
    m->Juega("1:3/2").FirmeAjena = 1;  // play 6
    m->Juega("2:5/5", false);          // play 7, forced
    m->Juega("1:2/4");                 // play 8
    m->c.headless->OlvidaLlamadas();
    m->analisis.RepasaAntecedentes(m->c);
    const auto jugadas = Enviados(m->c);
    ASSERT_EQ(jugadas.size(), 8u);
    using V = std::vector<std::vector<std::string>>;
    // Index 2 is play 3, which shows only its opening code 40 although slot 1 holds a note for it.
    EXPECT_EQ(jugadas[2], (V{{"1", "0", "0"}, {"40", "0", "0"}}));
    EXPECT_EQ(jugadas[4], (V{{"1", "0", "0"}, {"203", "0", "0"}, {"160", "1", "6"}, {"152", "0", "0"}}));
    EXPECT_EQ(jugadas[5], (V{{"1", "0", "0"}, {"224", "0", "0"}}));
    EXPECT_EQ(jugadas[6], (V{{"1", "0", "0"}, {"299", "0", "0"}}));
}

// Told by the writer: the notes of each play start with a full sentence.
TEST_F(Posteriores, ANote160OfALaterPlayStartsAgain) {
    auto& notas = m->c.conocimiento.NotasDeduccion;
    // Play 5 has two notes 160 and play 6 has one. The second of play 5 may lean on the first with
    // "Lo mismo pasa", but that of play 6 must name its player and its tile anew, since it stands
    // under another heading.
    notas.assign(11, NotaDeduccion{});
    notas[1] = {5, 160, 3, 6};
    notas[2] = {5, 160, 0, 6};
    notas[3] = {6, 160, 2, 6};
    Quinta().ManoGeneral = 1;
    m->Juega("1:3/0").ManoGeneral = 2;
    m->c.analisis = &m->analisis;
    m->analisis.RepasaAntecedentes(m->c);
    const std::string& t = m->c.eleccion.Tex_Ana;
    EXPECT_NE(t.find("[1/5]\r\nAna podría haber abierto de nuevo su palo de salida con el 3/6 y no lo hecho, por "
                     "tanto, asumimos que no tiene esa ficha. Lo mismo pasa con el 0/6, por lo cual, también debemos "
                     "pensar que no la tiene.\r\n"),
              std::string::npos)
        << t;
    // Only the start of the sentence is compared: it is enough to show that play 6 opens with the
    // player's name and the 2/6 and does not go on from play 5.
    EXPECT_NE(t.find("[3/0]\r\nBruno no ha aprovechado el 2/6 para poner de nuevo de cara uno de sus palos fuertes"),
              std::string::npos)
        << t;
}

// Two notes 162 of one play, one per chain end: each names its own suit and
// double.
TEST_F(Posteriores, TwoNotes162OfAPlayEachNameTheirSuit) {
    auto& notas = m->c.conocimiento.NotasDeduccion;
    notas.assign(11, NotaDeduccion{});
    // The first datum is the suit: 1 must give "unos" and the 1/1, 4 must give "cuatros" and the
    // 4/4. The second sentence says "Este jugador" because the name has already been given under
    // this heading.
    notas[1] = {5, 162, 1, 0};
    notas[2] = {5, 162, 4, 0};
    Quinta();
    m->c.analisis = &m->analisis;
    m->analisis.RepasaAntecedentes(m->c);
    const std::string& t = m->c.eleccion.Tex_Ana;
    EXPECT_NE(t.find("[1/5]\r\nAna no se ha doblado a unos y sabemos que no tiene la firme de ese palo. Si tuviera la "
                     "doble correría grave riesgo de que se la ahorcaran, por lo que podemos concluir que no tiene la "
                     "1/1. Este jugador no se ha doblado a cuatros y sabemos que no tiene la firme de ese palo. Si "
                     "tuviera la doble correría grave riesgo de que se la ahorcaran, por lo que podemos concluir que no "
                     "tiene la 4/4."),
              std::string::npos)
        << t;
}

// The queue grows without bound; notes past slot 30 are still told, and the
// walk stops at the first free slot.
TEST_F(Posteriores, NotesPastSlotThirtyAreToldAndAFreeSlotEndsTheWalk) {
    auto& notas = m->c.conocimiento.NotasDeduccion;
    notas.assign(41, NotaDeduccion{});
    // Slots 1 to 35 are filled without a gap and only slot 33 is for play 5; the others are for a
    // play 6 that is never made. Slot 36 stays free. A walk that ended at 30 would leave play 5
    // with its code 1 alone, and one that went past 36 would add the 154.
    for (int i = 1; i <= 35; ++i) notas[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(i == 33 ? 5 : 6), 152, 0, 0};
    notas[37] = {5, 154, 1, 2};  // after a free slot: never reached
    Quinta();
    m->c.headless->OlvidaLlamadas();
    m->analisis.RepasaAntecedentes(m->c);
    // Taken by value on purpose: the groups are a temporary, and a reference to one of them would
    // dangle after this statement.
    const auto quinta = Enviados(m->c)[4];
    ASSERT_EQ(quinta.size(), 2u);
    EXPECT_EQ(quinta[1], (std::vector<std::string>{"152", "0", "0"}));
}

// ---- Edge cases of the replay ------------------------------------------------

TEST(RepasoAntecedentes, TheOpeningLeadOnlyEmptiesTheText) {
    // No play has been made, so there is nothing to replay, yet the text of the turn before must
    // not remain. This differs from a turn that is not analysed, where the old text is kept.
    ManoEscrita m;
    m.c.analisis = &m.analisis;
    m.c.eleccion.Tex_Ana = "texto del turno anterior";
    m.analisis.RepasaAntecedentes(m.c);
    EXPECT_EQ(m.c.eleccion.Tex_Ana, "");
}

// Each case changes one thing on a hand that would otherwise be replayed, and the marker text must
// come through untouched: the check has to happen before the text is emptied.
TEST(RepasoAntecedentes, ATurnNotAnalysedKeepsThePreviousText) {
    struct Caso {
        const char* nombre;
        void (*prepara)(Contexto&);
    };
    const std::vector<Caso> casos{
        {"computer seat", [](Contexto& c) { c.partida.ControlJugador[4] = 2; }},
        {"one tile left", [](Contexto& c) { c.mesa.FichasEnMano[4] = 1; }},
        {"recorder on", [](Contexto& c) { c.flujo.GrabadoraEncendida = true; }},
    };
    for (const Caso& k : casos) {
        ManoEscrita m;
        m.c.analisis = &m.analisis;
        m.Juegan({"6/4", "1:4/2"});
        m.c.eleccion.Tex_Ana = "texto del turno anterior";
        k.prepara(m.c);
        m.analisis.RepasaAntecedentes(m.c);
        EXPECT_EQ(m.c.eleccion.Tex_Ana, "texto del turno anterior") << k.nombre;
    }
    // The same computer seat is analysed in Tutorial mode.
    ManoEscrita m;
    m.c.analisis = &m.analisis;
    m.Juegan({"6/4", "1:4/2"});
    m.c.partida.ControlJugador[4] = 2;
    m.c.partida.ModalidadTutorial = true;
    m.analisis.RepasaAntecedentes(m.c);
    // The heading is looked for because the marker is not set here; finding play 1 proves that the
    // replay ran in spite of the computer seat.
    EXPECT_NE(m.c.eleccion.Tex_Ana.find("Jugada  1 - Ana - [6/4]"), std::string::npos);
}

// A play record that is not there ends the replay; what was written stays.
TEST(RepasoAntecedentes, AMissingRecordEndsTheReplay) {
    ManoEscrita m;
    m.c.analisis = &m.analisis;
    m.Juegan({"6/4", "1:4/2"});
    m.c.conocimiento.JugadorSiguiente = 1;
    // Gives the table of missing suits something to list. Without it, the absence of that title
    // below would not show that a broken replay also skips the tables.
    m.c.conocimiento.PaloFallaPorHechos[1][3] = true;
    // Records are indexed by play number, so a size of 3 keeps slots 0 to 2, that is plays 1 and
    // 2. NumJugada then says 5, and the replay meets the gap at play 3.
    m.c.mesa.Jugadas.resize(3);  // plays 3 and 4 are lost
    m.c.mesa.NumJugada = 5;
    m.analisis.RepasaAntecedentes(m.c);
    const std::string& t = m.c.eleccion.Tex_Ana;
    EXPECT_NE(t.find("Jugada  2 - Bruno - [4/2]"), std::string::npos);
    EXPECT_EQ(t.find("Jugada  3"), std::string::npos);
    EXPECT_EQ(t.find("Palos que fallan"), std::string::npos);
    // Even when the replay is cut short, JugadaActual must end up at NumJugada.
    EXPECT_EQ(m.c.conocimiento.JugadaActual, 5);
}

// ---- The knowledge tables ------------------------------------------------------

class Tablas : public ::testing::Test {
protected:
    // One play is made because the opening lead only empties the text and would never reach the
    // tables. The names differ in length, and one has an accent, so that the padding of the lines
    // is tested too.
    void SetUp() override {
        m.c.analisis = &m.analisis;
        m.c.partida.NombreJugador = {"", "Ana", "Bárbara", "Guillermo", "Dani"};
        m.c.mesa.AzarMano = 0;
        m.Juegan({"6/4"});
        m.c.conocimiento.JugadorSiguiente = 1;
        m.c.partida.PasoSentido = 1;
        m.c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    }
    // The text after the history.
    std::string Tablas_() {
        // Replays on each call, so the result follows the tables as they stand at that moment.
        // Three line breaks and a dotted title mark the end of the history; when no table is
        // written the mark is missing and the result is empty.
        m.analisis.RepasaAntecedentes(m.c);
        const std::string& t = m.c.eleccion.Tex_Ana;
        const std::size_t i = t.find("\r\n\r\n\r\n  ...");
        return i == std::string::npos ? std::string() : t.substr(i);
    }
    ManoEscrita m;
};

TEST_F(Tablas, TilesAndSuitsOfTheOtherPlayersInPlayOrder) {
    auto& k = m.c.conocimiento;
    // Only the value 3 is listed. The 5/3 is set before the 0/0 but must be printed after it,
    // because the line follows the tile numbers and not the order of these statements.
    k.AtribucionPorHechos[1][NumeroDeFicha(5, 3)] = 3;
    k.AtribucionPorHechos[1][NumeroDeFicha(0, 0)] = 3;
    k.AtribucionPorHechos[3][NumeroDeFicha(6, 1)] = 3;
    k.AtribucionPorHechos[2][NumeroDeFicha(4, 4)] = 2;  // only possible: not listed
    // A missing suit shows as a capital X when PaloFallaSeguro is set as well, and as a small x
    // when it is not; Bárbara has one of each, in suits 0 and 6.
    k.PaloFallaPorHechos[2][0] = k.PaloFallaSeguro[2][0] = true;
    k.PaloFallaPorHechos[2][6] = true;
    k.PaloFallaPorHechos[3][3] = true;
    k.PaloFallaSeguro[1][2] = true;  // certain only counts where the suit is lacking
    // What the computer player only judges from how they played is no knowledge.
    k.Atribucion = k.AtribucionPorHechos;
    // Added after the copy, so that the judged tables hold all the known facts and a few more. If
    // the writer read these tables, Bárbara would get a 4/4, Guillermo an x under 5 and Ana a line
    // for suit 1.
    k.Atribucion[2][NumeroDeFicha(4, 4)] = 3;
    k.PaloFalla = k.PaloFallaPorHechos;
    k.PaloFalla[3][5] = k.PaloFalla[1][1] = true;
    // Names are filled with dots to nine letters, the accented one counting once: "Ana" takes six
    // dots and "Bárbara" two. Each suit column is three wide from position 13, so the x of suit 3
    // stands at 13 + 9 = 22.
    const std::string esperado =
        "\r\n\r\n\r\n  .......Fichas atribuídas......"
        "\r\n  Ana......: 0/0  5/3  "
        "\r\n  Guillermo: 6/1  "
        "\r\n\r\n\r\n  .......Palos que fallan.......\r\n"
        "             0  1  2  3  4  5  6\r\n"
        "             -  -  -  -  -  -  -"
        "\r\n  Bárbara..: X                 x "
        "\r\n  Guillermo:          x          ";
    EXPECT_EQ(Tablas_(), esperado);
}

TEST_F(Tablas, EachTitleOnlyWithItsLinesAndNothingWithTheHistoryOff) {
    auto& k = m.c.conocimiento;
    EXPECT_EQ(Tablas_(), "");  // nobody known: no title at all
    k.PaloFallaPorHechos[3][4] = true;
    EXPECT_EQ(Tablas_().find("Fichas atribuídas"), std::string::npos);
    EXPECT_NE(Tablas_().find("Palos que fallan"), std::string::npos);
    // Cleared again so that the next check sees attributed tiles alone, with no missing suit to
    // bring in the second title.
    k.PaloFallaPorHechos[3][4] = false;
    // Tile number 1 is the 0/0, as the line expected below shows.
    k.AtribucionPorHechos[2][1] = 3;
    EXPECT_NE(Tablas_().find("Bárbara..: 0/0  "), std::string::npos);
    EXPECT_EQ(Tablas_().find("Palos que fallan"), std::string::npos);
    // The history box off: the text is emptied and nothing is written.
    m.c.flujo.Chk_AnaActivar[0] = 0;
    // The attributed tile is still set and the old text is not empty, so an empty result shows
    // both that the text was cleared and that the tables are switched off with the history.
    m.c.eleccion.Tex_Ana = "antes";
    m.analisis.RepasaAntecedentes(m.c);
    EXPECT_EQ(m.c.eleccion.Tex_Ana, "");
}

}  // namespace
}  // namespace tarvelo
