// The conclusions driver over hand-built matrices: the codes it sends, in
// order and with their data, for each play of the hand and each step of the
// later plays; and the order of preference it shows and stores.
#include "conclusiones_prueba.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo {
namespace {

using prueba::TurnoAnalizado;
using Enviados = std::vector<std::string>;

// One row of a table-driven test: prepara alters a freshly built turn, and enviados lists what the
// driver must then send, in order. An empty list therefore means that 500 goes out alone, not that
// nothing is sent.
struct CasoGuia {
    const char* nombre;
    std::function<void(TurnoAnalizado&)> prepara;
    Enviados enviados;  // after code 500
};

// Runs each case on its own TurnoAnalizado, so columns, facts and switches set by one row cannot
// reach the next. The whole sequence is compared, so a missing, extra or misplaced code fails the
// row just as a wrong one does.
void Comprueba(const std::vector<CasoGuia>& casos) {
    for (const CasoGuia& k : casos) {
        TurnoAnalizado t;
        k.prepara(t);
        t.c.analisis->ConcluyeAnalisis(t.c);
        Enviados esperados{"500"};
        esperados.insert(esperados.end(), k.enviados.begin(), k.enviados.end());
        // EXPECT rather than ASSERT lets the remaining rows run after a failure; the name is what
        // tells the rows apart in the output, since they share this line.
        EXPECT_EQ(t.Enviados(), esperados) << k.nombre;
    }
}

void Jugada(TurnoAnalizado& t, int n) { t.c.mesa.NumJugada = static_cast<std::int16_t>(n); }

// The partner Marta down to 5/1, known to the computer player and by the facts.
void UltimaDeMarta(TurnoAnalizado& t) { t.Ultima(2, 5, 1); }

// Of the sixes out besides the recommended 3/6, the partner holds `suyas` for
// certain (from 6/5 down) and the others are laid.
void SeisesDeMarta(TurnoAnalizado& t, int suyas) {
    // The list leaves out 3, the recommended tile itself, and the double 6/6, which keeps whatever
    // state it had. With suyas = 2 the partner gets 6/5 and 6/4, while 6/2, 6/1 and 6/0 are marked
    // as played.
    for (int otra : {5, 4, 2, 1, 0}) {
        if (suyas-- > 0) {
            t.Tiene(2, 6, otra);
        } else {
            // Marking the others as played takes them out of the hidden tiles, so the partner's
            // are the ones of this list still out.
            t.c.conocimiento.FichaJugada[prueba::T(6, otra)] = true;
        }
    }
}

// Unless a row calls Opciones, the candidates are 3/6, recommended, and 5/2. The play number picks
// the family of codes, except that a single option gives 501 at any play.
TEST(GuiaConclusiones, SingleOptionAndTheFirstPlays) {
    // Several rows set rival columns together to fix which one wins. At the second play column 21
    // alone gives 525, but beside 17 and 20 it yields to 515 and 520; at the third, column 46
    // beats 54 and also blocks 557. The third play's count in FichasDePalo[4][6] goes 0: nothing,
    // 1: 547, 2 or 3: 515, 4: 548. For a double, column 36 turns 540 into 546, and columns 50 and
    // 56 besides turn it into 550.
    Comprueba({
        {"single option", [](TurnoAnalizado& t) { t.Opciones({{3, 6}}); }, {"501"}},
        {"single option, any play", [](TurnoAnalizado& t) { t.Opciones({{3, 6}}); Jugada(t, 3); t.V(7) = 1; }, {"501"}},
        {"2nd: mixed, keeps a suit", [](TurnoAnalizado& t) { Jugada(t, 2); t.V(17) = 1; t.V(20) = 1; t.V(21) = 1; },
         {"515", "520"}},
        {"2nd: last of its suit", [](TurnoAnalizado& t) { Jugada(t, 2); t.V(21) = 1; }, {"525"}},
        {"2nd: nothing", [](TurnoAnalizado& t) { Jugada(t, 2); }, {}},
        {"3rd: partner's lead suit, may reopen",
         [](TurnoAnalizado& t) { Jugada(t, 3); t.V(46) = 1; t.V(54) = 1; t.V(56) = 2; }, {"552", "556"}},
        {"3rd: cuts the lead, cannot repeat",
         [](TurnoAnalizado& t) { Jugada(t, 3); t.V(54) = 1; t.V(56) = -1; }, {"554", "557"}},
        {"3rd: 557 needs column 46 zero",
         [](TurnoAnalizado& t) { Jugada(t, 3); t.V(46) = 1; t.V(56) = -1; }, {"552"}},
        {"3rd: one tile of the open suit",
         [](TurnoAnalizado& t) { Jugada(t, 3); t.c.conocimiento.FichasDePalo[4][6] = 1; }, {"547"}},
        {"3rd: two tiles", [](TurnoAnalizado& t) { Jugada(t, 3); t.c.conocimiento.FichasDePalo[4][6] = 2; }, {"515"}},
        {"3rd: three tiles", [](TurnoAnalizado& t) { Jugada(t, 3); }, {"515"}},
        {"3rd: four tiles", [](TurnoAnalizado& t) { Jugada(t, 3); t.c.conocimiento.FichasDePalo[4][6] = 4; }, {"548"}},
        {"3rd: no tile counted", [](TurnoAnalizado& t) { Jugada(t, 3); t.c.conocimiento.FichasDePalo[4][6] = 0; }, {}},
        {"3rd: double keeps both lead suits",
         [](TurnoAnalizado& t) { Jugada(t, 3); t.V(7) = 1; t.V(50) = 1; t.V(36) = 1; t.V(56) = 1; }, {"550"}},
        {"3rd: bad double", [](TurnoAnalizado& t) { Jugada(t, 3); t.V(7) = 1; t.V(36) = 1; }, {"546"}},
        {"3rd: least bad double", [](TurnoAnalizado& t) { Jugada(t, 3); t.V(7) = 1; }, {"540"}},
        {"3rd: double, a mixed tile would reopen", [](TurnoAnalizado& t) { Jugada(t, 3); t.V(7) = 1; t.V(230) = 2; }, {}},
        {"4th: a mixed tile and every remark",
         [](TurnoAnalizado& t) {
             Jugada(t, 4);
             // Column 7 stays unset, so the tile counts as mixed and the remarks come out as 585,
             // 593 and 594 before 578.
             for (int col : {85, 93, 94, 76, 70, 72, 74}) t.V(col) = 1;
         },
         {"573", "585", "593", "594", "578"}},
        {"4th: a double and every remark",
         [](TurnoAnalizado& t) {
             Jugada(t, 4);
             // The same columns as the row above plus 7, which marks a double: 573 and 578 remain,
             // but the remarks between them become 575, 576 and 577. A change to one branch should
             // be checked against both rows.
             for (int col : {7, 85, 93, 94, 76, 70, 72, 74}) t.V(col) = 1;
         },
         {"573", "575", "576", "577", "578"}},
        {"4th: the partner passed",
         [](TurnoAnalizado& t) { Jugada(t, 4); t.c.mesa.Jugadas[2].Accion = JugadaPase; }, {"573", "597"}},
        {"4th: only the tile", [](TurnoAnalizado& t) { Jugada(t, 4); t.V(85) = -1; }, {"573"}},
    });
}

// These rows set no play number and rely on the one the fixture starts with, which must stay among
// the later plays; otherwise the codes for the first plays would come out instead.
TEST(GuiaConclusiones, LaterPlaysFirstSteps) {
    // The order of the rows follows the precedence: 687 wins over 693 when columns 187 and 204 are
    // both set, and 693 wins over 684 when 204 meets 231 = 4. Column 231 holds the winner's seat,
    // counted from the player: 1 the next one, 2 the partner, 3 the other opponent, 4 the player
    // himself. Column 233 turns a single winner into a pair, hence 683 rather than 685.
    Comprueba({
        {"closing before doubling", [](TurnoAnalizado& t) { t.V(187) = 1; t.V(204) = 1; t.V(190) = 5; }, {"687"}},
        {"double key on both ends", [](TurnoAnalizado& t) { t.V(204) = 1; t.V(231) = 4; }, {"693", "699"}},
        {"double key, column 214", [](TurnoAnalizado& t) { t.V(214) = 2; }, {"693", "699"}},
        {"a pair wins whatever", [](TurnoAnalizado& t) { t.V(231) = 1; t.V(233) = 1; }, {"683"}},
        {"the player wins whatever", [](TurnoAnalizado& t) { t.V(231) = 4; }, {"684"}},
        {"another wins whatever", [](TurnoAnalizado& t) { t.V(231) = 2; UltimaDeMarta(t); }, {"685"}},
        // 685 names the winner's last tile: one the facts do not give goes unsaid.
        {"another wins whatever, his tile only judged",
         [](TurnoAnalizado& t) { t.V(231) = 2; t.c.conocimiento.UltimaFichaConocida[2] = prueba::T(5, 1); },
         {"698", "699"}},
        {"nothing at all", [](TurnoAnalizado&) {}, {"698", "699"}},
    });
}

// Four series of warnings in column order, each counted from 1, then the
// closings that could be won; the closing advice ends the section.
TEST(GuiaConclusiones, WarningListsAndClosingAdvice) {
    // Four candidates, so that a series can hold more than one entry. The numbers after 691 and
    // 692 are the candidate's position here and its place within the series: "691 4 2" is the 3/1
    // as second entry.
    auto cuatro = [](TurnoAnalizado& t) { t.Opciones({{3, 6}, {5, 2}, {5, 1}, {3, 1}}); };
    // Only the recommended option gets an estimate. The rows that use it repeat columns that would
    // otherwise lead to 690, to show that the estimate alone withdraws the advice.
    auto perdido = [](TurnoAnalizado& t) { t.c.eleccion.PuntosCierreOpcion[1] = {0, 30, 10}; };
    Comprueba({
        {"lists, then 690",
         [&](TurnoAnalizado& t) {
             // Column 190 lists options 2 and 4 by candidate number, not by size: -1 comes before
             // -7. Option 3 then appears twice with ordinal 1, once for column 180 and once for
             // 110, because each series restarts its count. The positive values in column 180 give
             // the two 692 entries, and the recommended option's own column 190 brings the final
             // 690.
             cuatro(t);
             t.V(1, 190) = -1;  // the recommended option is never listed
             t.V(2, 190) = -1;
             t.V(4, 190) = -7;
             t.V(3, 180) = -1;
             t.V(2, 180) = 5;
             t.V(4, 180) = 2;
             t.V(3, 110) = -3;
             // Zero is no warning in column 183, whereas the next row lists option 4 for a
             // negative value there.
             t.V(2, 183) = 0;
         },
         {"691 2 1", "691 4 2", "691 3 1", "691 3 1", "692 2 1", "692 4 2", "690"}},
        {"690 for an entry to the other end", [&](TurnoAnalizado& t) { cuatro(t); t.V(180) = 1; t.V(4, 183) = -2; },
         {"691 4 1", "690"}},
        {"690 for an entry to the open suit", [&](TurnoAnalizado& t) { cuatro(t); t.V(183) = 1; }, {"690"}},
        {"690 for a double key", [&](TurnoAnalizado& t) { cuatro(t); t.V(110) = -1; }, {"690"}},
        {"no 690 for a bad entry", [&](TurnoAnalizado& t) { cuatro(t); t.V(180) = -1; t.V(183) = -1; }, {"698", "699"}},
        // A closing estimated as lost (30 of our pips against 10) is not advised as
        // one that can be won: the section goes on as if no closing were at stake.
        {"a lost closing: the look-ahead's reason",
         [&](TurnoAnalizado& t) { cuatro(t); perdido(t); t.V(190) = -1200; t.c.eleccion.MotivoCambioEleccion = 1; },
         {"696"}},
        {"a lost closing: the final recommendation", [&](TurnoAnalizado& t) { cuatro(t); perdido(t); t.V(190) = -1200; },
         {"698", "699"}},
        {"a lost entry to a closing", [&](TurnoAnalizado& t) { cuatro(t); perdido(t); t.V(183) = 1; }, {"698", "699"}},
        {"a double key to a lost closing",
         [&](TurnoAnalizado& t) { cuatro(t); perdido(t); t.V(110) = 1; t.V(211) = 1; }, {"698", "699"}},
        {"a double key that wins directly says so",
         [&](TurnoAnalizado& t) { cuatro(t); perdido(t); t.V(110) = 1; t.V(207) = 4; }, {"690"}},
        {"only warnings: no fallback, the close",
         [&](TurnoAnalizado& t) { cuatro(t); t.V(2, 190) = -1; }, {"691 2 1", "699"}},
        {"only warnings and the double shed",
         [&](TurnoAnalizado& t) { cuatro(t); t.V(2, 190) = -1; t.V(7) = 2; }, {"691 2 1", "611", "699"}},
    });
}

// When the look-ahead has the other side win whatever is played, no warning
// singles out one option to discard (Nico winning "if you play 5/2" read
// against "Nico will win with his 4/2"); when our side wins, they stay.
TEST(GuiaConclusiones, NoWarningWhenEveryOptionLosesTheHand) {
    // Builds a preparation with two standing warnings, against options 2 and 3, plus the columns
    // that say who wins the hand. A row then shows by its codes alone whether the warnings were
    // kept.
    auto avisos = [](std::initializer_list<std::pair<int, int>> columnas) {
        // Capturing an initializer_list by value does not copy its elements. The arrays last until
        // the end of the full expression that contains the call, here the whole Comprueba call,
        // which is long enough because the cases run inside it. A preparation kept in a variable
        // for later use would need a vector instead.
        return [columnas](TurnoAnalizado& t) {
            t.Opciones({{3, 6}, {5, 2}, {5, 1}});
            t.V(2, 110) = -1;
            t.V(2, 207) = 3;
            // Option 3 is warned about through column 190 and option 2 through column 110, and the
            // 190 series goes first. That is why the expected order is "691 3 1" before "691 2 1".
            t.V(3, 190) = -1;
            for (auto [col, v] : columnas) t.V(col) = static_cast<std::int16_t>(v);
            // Both last tiles are settled by the facts, so the sentences that name the winner's
            // tile can be stated and the rows differ only in who wins.
            t.Ultima(3, 4, 2);
            t.Ultima(2, 5, 1);
        };
    };
    Comprueba({
        {"an opponent wins with his last tile", avisos({{232, 3}}), {"680"}},
        {"the other pair wins", avisos({{232, 1}, {233, 1}}), {"678"}},
        {"the opponent wins whatever, his tile only judged",
         [&](TurnoAnalizado& t) {
             avisos({{231, 1}})(t);
             // The tile is only judged, so 685 is withheld and the fallback follows. The warnings
             // are still dropped: that depends on the winner's seat in column 231, not on whether
             // the sentence about him can be said.
             t.c.conocimiento.UltimaFichaConocida[1] = prueba::T(6, 0);
         },
         {"698", "699"}},
        {"the partner wins: the warnings stand", avisos({{232, 2}}), {"691 3 1", "691 2 1", "680"}},
        {"our pair wins: the warnings stand", avisos({{232, 4}, {233, 1}}), {"691 3 1", "691 2 1", "678"}},
    });
}

TEST(GuiaConclusiones, MainSentence) {
    // The facts settle what every main sentence says: the partner's last tile,
    // the tile the next player holds (6/4), the last tile of Nico (4/2) and
    // the sixes still out, the partner's.
    auto con = [](std::initializer_list<std::pair<int, int>> columnas, int motivo = 0, bool hechos = true) {
        // The order inside matters to the callers: columns and reason are written first, then the
        // defaults for option 2 and for the 6/4. A row that needs another value, such as 628 with
        // its zero in column 128, must write it after calling con.
        return [columnas, motivo, hechos](TurnoAnalizado& t) {
            for (auto [col, v] : columnas) t.V(col) = static_cast<std::int16_t>(v);
            t.c.eleccion.MotivoCambioEleccion = static_cast<std::int16_t>(motivo);
            t.V(2, 128) = 1;  // U4 false unless a test says otherwise
            t.V(221) = 6;
            t.V(222) = 4;
            // Leaving here keeps the columns and the look-ahead reason but establishes no tile,
            // which is what the judged rows and the 615 row build on.
            if (!hechos) return;
            UltimaDeMarta(t);
            t.Ultima(3, 4, 2);
            t.Tiene(1, 6, 4);
        };
    };
    // The same certainties, only judged by the computer player.
    auto juzgado = [&con](std::initializer_list<std::pair<int, int>> columnas) {
        // con is captured by reference, so the preparation is valid only while this test's con
        // exists; Comprueba runs inside that scope.
        return [columnas, &con](TurnoAnalizado& t) {
            con(columnas, 0, false)(t);
            // The same three tiles as in con go into the computer player's own view,
            // UltimaFichaConocida and Atribucion, and AtribucionPorHechos is left alone. The
            // difference between the two is all that separates a sentence that may be stated from
            // one that is skipped.
            auto& k = t.c.conocimiento;
            k.UltimaFichaConocida[2] = prueba::T(5, 1);
            k.UltimaFichaConocida[3] = prueba::T(4, 2);
            k.Atribucion[1][prueba::T(6, 4)] = 3;
        };
    };
    // Many rows set the column of the code under test together with that of a lower one, so they
    // fix precedence too: 613 beats 616, 616 beats 618, 621 beats 620, 620 beats 649. The judged
    // rows mostly add column 102 so that skipping a sentence shows up as 649. Look-ahead reason 1
    // wins over 649, but reason 4 lets it through.
    Comprueba({
        {"a pair wins, points change", con({{232, 1}, {233, 1}, {218, 2}, {219, 1}}), {"678"}},
        {"the player wins, points change", con({{232, 4}}), {"679"}},
        {"another wins, points change", con({{232, 2}}), {"680"}},
        {"both ends match the partner's last tile", con({{218, 2}, {219, 1}, {113, 1}}), {"614"}},
        {"same, both suits", con({{218, 2}, {219, 2}}), {"614"}},
        {"every tile he may hold fits",
         [&](TurnoAnalizado& t) {
             // No last tile is settled here. The partner has one tile left, and the two he may
             // hold by the facts, 6/0 and 6/1, both carry a 6, so the sentence holds whichever it
             // is.
             con({{218, 2}, {219, 4}, {220, 2}}, 0, false)(t);
             t.c.mesa.FichasEnMano[2] = 1;
             t.c.conocimiento.AtribucionPorHechos[2][prueba::T(6, 0)] = 2;
             t.c.conocimiento.AtribucionPorHechos[2][prueba::T(6, 1)] = 2;
         },
         {"615"}},
        {"an opponent's last tile: not 614", con({{218, 1}, {219, 1}}), {"698", "699"}},
        {"no reason 3 for 614", con({{218, 2}, {219, 3}}), {"698", "699"}},
        {"613", con({{113, 1}, {106, 1}}), {"613"}},
        {"616", con({{106, 1}, {118, 1}}), {"616"}},
        {"618", con({{118, 1}, {121, 1}, {217, 3}}), {"618"}},
        {"621", con({{121, -1}, {120, 1}}), {"621"}},
        {"620", con({{120, 1}, {102, 1}}), {"620"}},
        // What only a judgement of how a seat played supports is no reason to
        // state: the driver goes on as if the sentence did not apply.
        {"680 judged", juzgado({{232, 2}, {102, 1}}), {"649"}},
        {"614 judged", juzgado({{218, 2}, {219, 1}, {102, 1}}), {"649"}},
        {"615: more tiles he may hold", con({{218, 2}, {219, 4}, {220, 2}, {102, 1}}), {"649"}},
        {"613 judged", juzgado({{113, 1}, {102, 1}}), {"649"}},
        {"616 judged", juzgado({{106, 1}, {102, 1}}), {"649"}},
        {"618 judged", juzgado({{118, 1}, {217, 3}, {102, 1}}), {"649"}},
        {"621 judged: 620 when the partner's tile is known",
         [&](TurnoAnalizado& t) {
             juzgado({{121, -1}, {120, 1}})(t);
             // Only the partner's tile becomes a fact; the other certainties stay judged. That is
             // enough for 620 and not for 621, so the driver falls one step down instead of
             // reaching the fallback.
             UltimaDeMarta(t);
         },
         {"620"}},
        {"650 judged", juzgado({{150, 1}, {123, 1}}), {"698", "699"}},
        {"look-ahead reason 1", con({{102, 1}}, 1), {"696"}},
        {"look-ahead reason 2", con({}, 2), {"696"}},
        {"look-ahead reason 3", con({}, 3), {"696"}},
        {"look-ahead reason 7", con({}, 7), {"696"}},
        {"look-ahead reason 8", con({}, 8), {"696"}},
        {"649", con({{102, 1}, {150, 1}}, 4), {"649"}},
        {"650", [&](TurnoAnalizado& t) { con({{150, 1}, {123, 1}})(t); SeisesDeMarta(t, 2); }, {"650"}},
        {"623", [&](TurnoAnalizado& t) { con({{123, 1}, {125, 1}})(t); SeisesDeMarta(t, 1); }, {"623"}},
        {"623 his own firme", con({{123, 1}, {216, 4}}), {"623"}},
        {"623 judged: 625", con({{123, 1}, {125, 1}}), {"625"}},
        {"625 for certain", con({{126, 1}, {212, 1}}), {"625"}},
        {"not 625 for another seat", con({{126, 1}, {212, 3}}), {"698", "699"}},
        {"625 by column 125", con({{125, 1}, {128, 1}}), {"625"}},
        {"628 with U4",
         [&](TurnoAnalizado& t) { con({{128, 1}})(t); t.V(2, 128) = 0; }, {"628"}},
        {"not 628 without U4", con({{128, 1}}), {"698", "699"}},
        {"633", con({{133, 1}, {135, 1}}), {"633"}},
        {"635", con({{135, 1}, {140, 1}}), {"635"}},
        {"640", con({{140, 1}}), {"640"}},
        {"the double shed after the main sentence", con({{140, 1}, {7, 3}}), {"640", "611"}},
    });
}

// Reached when no main sentence applies: these codes come from comparing the recommended option
// with its rival, here option 2. Some are followed by the closing 699 and others, such as 605 or
// 660, end the text themselves, so each row states it.
TEST(GuiaConclusiones, NoOptionDecides) {
    // propias are columns of the recommended option and otra those of option 2. Leaving otra out
    // keeps the rival's columns as the fixture made them, and reason 0 means that the look-ahead
    // changed nothing.
    auto con = [](std::initializer_list<std::pair<int, int>> propias,
                  std::initializer_list<std::pair<int, int>> otra = {}, int motivo = 0) {
        return [propias, otra, motivo](TurnoAnalizado& t) {
            for (auto [col, v] : propias) t.V(col) = static_cast<std::int16_t>(v);
            for (auto [col, v] : otra) t.V(2, col) = static_cast<std::int16_t>(v);
            t.c.eleccion.MotivoCambioEleccion = static_cast<std::int16_t>(motivo);
        };
    };
    // Neighbouring rows overlap to fix the order: 657 before 670, 670 before 656, 656 before
    // look-ahead reason 10, that reason before 660, and 660 before 601. The pair -400 and -399 in
    // column 145 marks the exact limit between 602 and 603. For 609 the rival must not match the
    // value in column 10: 1 against 1 sends the driver to the fallback.
    Comprueba({
        {"657", con({{157, 1}, {170, 1}}), {"657", "699"}},
        {"670", con({{170, 1}, {156, 1}}), {"670", "699"}},
        {"656", con({{156, 1}}, {}, 10), {"656", "699"}},
        {"look-ahead reason 10: no close", con({{234, 1}}, {}, 10), {"696"}},
        {"660: no close", con({{234, 1}, {10, 4}}), {"660"}},
        {"601", con({{10, 4}, {9, 1}}), {"601", "699"}},
        {"606", con({{9, 1}, {7, 4}}), {"606", "699"}},
        {"602: the other option hangs it", con({{7, 4}}, {{145, -400}}), {"602", "699"}},
        {"603", con({{7, 4}}, {{145, -399}}), {"603", "699"}},
        {"605", con({{10, 2}}, {{10, 1}, {135, -1}}), {"605"}},
        {"607", con({{10, 2}}, {{135, -1}}), {"607"}},
        {"not 607 when it opens their strong suit", con({{135, -1}}), {"698", "699"}},
        {"608", con({{10, 2}}, {{10, 1}}), {"608"}},
        {"609 (U7)", con({{10, 1}}), {"609"}},
        {"not 609 when another opens a suit as long", con({{10, 1}}, {{10, 1}}), {"698", "699"}},
        {"610", con({{3, 1}, {175, -1}}), {"610", "699"}},
        {"675", con({{175, -1}}, {{142, -1}}), {"675", "699"}},
        {"612", con({}, {{142, -1}}), {"612"}},
        {"648 after the sentence", [&](TurnoAnalizado& t) { con({{157, 1}, {146, 1}})(t); t.Tiene(1, 3, 3); },
         {"657", "648", "699"}},
        {"648 alone", [&](TurnoAnalizado& t) { con({{146, 1}})(t); t.Tiene(3, 3, 3); }, {"648", "699"}},
        // An opponent holds the double when neither the player nor his partner may.
        {"648, an opponent for certain", con({{146, 1}}), {"648", "699"}},
        {"not 648 when the partner may hold it",
         [&](TurnoAnalizado& t) {
             con({{146, 1}})(t);
             // A mere possibility, 2, is enough. The 3/3 can no longer be placed with an opponent
             // by elimination, so 648 would claim more than the facts give.
             t.c.conocimiento.AtribucionPorHechos[2][prueba::T(3, 3)] = 2;
         },
         {"698", "699"}},
    });
}

TEST(GuiaConclusiones, CoveringTheSuitThePartnerRefused) {
    // 645 needs three things at once: the fifth play, a third play that cut the lead, and a second
    // play that opened the 3, which the recommended 3/6 covers. The rows break them one at a time,
    // and each time only the fallback is left.
    auto prepara = [](int jugada, int corta, int abrio) {
        return [=](TurnoAnalizado& t) {
            Jugada(t, jugada);
            // Jugadas is indexed by play number, not by seat: entry 3 is the third play and entry
            // 2 the second.
            t.c.mesa.Jugadas[3].CortaSalidaCompanero = static_cast<std::int16_t>(corta);
            t.c.mesa.Jugadas[2].CaraAbre = static_cast<std::int16_t>(abrio);
        };
    };
    Comprueba({
        {"fifth play", prepara(5, 1, 3), {"645", "699"}},
        {"sixth play", prepara(6, 1, 3), {"698", "699"}},
        {"third play did not cut", prepara(5, 0, 3), {"698", "699"}},
        {"another pip", prepara(5, 1, 5), {"698", "699"}},
        {"648 first", [&](TurnoAnalizado& t) { prepara(5, 1, 3)(t); t.V(146) = 1; t.Tiene(1, 3, 3); }, {"648", "699"}},
        {"645 when 648 is only judged",
         [&](TurnoAnalizado& t) {
             prepara(5, 1, 3)(t);
             t.V(146) = 1;
             // With the partner possibly holding the 3/3, 648 drops out although column 146 is
             // set, and the lower-ranked 645 takes its place.
             t.c.conocimiento.AtribucionPorHechos[2][prueba::T(3, 3)] = 2;
         },
         {"645", "699"}},
        // A double covers no suit: nothing to say about the suit the partner refused.
        {"a double", [&](TurnoAnalizado& t) { prepara(5, 1, 3)(t); t.Opciones({{3, 3}, {5, 2}}); }, {"698", "699"}},
    });
}

TEST(GuiaConclusiones, TheDoubleShedAndTheFallbacks) {
    // Recommends a 5 with the given suit on its other side. Column 102 guarantees a main sentence,
    // 649, so that 611 can be seen to come after it or not; column 7 at 2 marks a double that 611
    // accepts.
    auto tres = [](TurnoAnalizado& t, int abierta, int jugadas) {
        t.Opciones({{5, abierta}, {3, 1}});
        t.c.conocimiento.PalosJugados[abierta] = static_cast<std::int16_t>(jugadas);
        t.V(102) = 1;
        t.V(7) = 2;
    };
    // 611 needs a high open suit or enough of it played: the 4 passes with none played, the 2
    // passes with three and fails with two. Column 7 must also lie from 1 to 3, as 0 and 4 both
    // silence it. Among the fallbacks, 697 asks for play 13 and negative totals, column 0, in both
    // options: -5 and -1 pass, -5 and 0 do not.
    Comprueba({
        {"611: a high suit", [&](TurnoAnalizado& t) { tres(t, 4, 0); }, {"649", "611"}},
        {"611: three tiles of the suit played", [&](TurnoAnalizado& t) { tres(t, 2, 3); }, {"649", "611"}},
        {"no 611: two played", [&](TurnoAnalizado& t) { tres(t, 2, 2); }, {"649"}},
        {"no 611: not a double", [&](TurnoAnalizado& t) { tres(t, 6, 3); t.V(7) = 0; }, {"649"}},
        {"no 611: column 7 above 3", [&](TurnoAnalizado& t) { tres(t, 6, 3); t.V(7) = 4; }, {"649"}},
        {"fallback: a look-ahead reason", [](TurnoAnalizado& t) { t.c.eleccion.MotivoCambioEleccion = 5; }, {"696"}},
        {"fallback: 629 (U5)", [](TurnoAnalizado& t) { t.V(2, 128) = -1; }, {"629"}},
        {"fallback: 626 (U6)", [](TurnoAnalizado& t) { t.V(2, 125) = -1; }, {"626", "699"}},
        {"no 626 when the recommended one bothers the mano too",
         [](TurnoAnalizado& t) { t.V(2, 125) = -1; t.V(125) = -1; }, {"698", "699"}},
        {"fallback: 697",
         [](TurnoAnalizado& t) { Jugada(t, 13); t.V(1, 0) = -5; t.V(2, 0) = -1; }, {"697", "699"}},
        {"698 when a total is not negative",
         [](TurnoAnalizado& t) { Jugada(t, 13); t.V(1, 0) = -5; t.V(2, 0) = 0; }, {"698", "699"}},
        {"698 before play 13", [](TurnoAnalizado& t) { Jugada(t, 12); t.V(1, 0) = -5; t.V(2, 0) = -1; }, {"698", "699"}},
    });
}

// A turn that is not analysed, or a choice that names no candidate, sends nothing.
TEST(GuiaConclusiones, NothingWithoutAValidChoice) {
    // With two candidates the valid choices are 1 and 2, so 0 and 3 sit just outside the range on
    // either side. The last two rows spoil the number of candidates instead: none, and more than
    // the driver accepts.
    for (auto prepara : std::vector<std::function<void(TurnoAnalizado&)>>{
             [](TurnoAnalizado& t) { t.c.eleccion.OpcionElegida = 0; },
             [](TurnoAnalizado& t) { t.c.eleccion.OpcionElegida = 3; },
             [](TurnoAnalizado& t) { t.c.eleccion.NumOpciones = 0; },
             [](TurnoAnalizado& t) { t.c.eleccion.NumOpciones = 43; },
         }) {
        TurnoAnalizado t;
        prepara(t);
        t.c.analisis->ConcluyeAnalisis(t.c);
        // Not even the opening 500 may go out, unlike the table rows with an empty list, where 500
        // is still sent. The text must stay empty as well, without the closing line breaks.
        EXPECT_TRUE(t.Enviados().empty());
        EXPECT_EQ(t.c.eleccion.Tex_Ana, "");
    }
}

// --- The order of preference. ---

TEST(OrdenPreferencia, SingleOptionClosesWithTwoLineBreaksAndNoOrder) {
    TurnoAnalizado t;
    t.Opciones({{3, 6}});
    // A marker that is not among the candidates: if the driver stored an order for a single
    // option, the 4/4 would be replaced by 3/6 and the last check would fail.
    t.c.eleccion.OrdenPreferencia[1] = {0, 4, 4};
    t.c.analisis->ConcluyeAnalisis(t.c);
    EXPECT_EQ(t.TrasCabecera(), "Sólo tienes una opción, el 3/6.\r\n\r\n");
    EXPECT_EQ(t.c.eleccion.OrdenPreferencia[1][1], 4);
}

TEST(OrdenPreferencia, TwoOptionsStoredWithoutTheLine) {
    TurnoAnalizado t;
    t.c.eleccion.OpcionElegida = 2;
    // The rejected 3/6 gets the better total on purpose. The stored order must still begin with
    // the 5/2, because the choice takes first place whatever the totals say.
    t.V(1, 0) = 50;
    t.c.analisis->ConcluyeAnalisis(t.c);
    EXPECT_EQ(t.TrasCabecera(),
              "Ninguna opción de las que dispones destaca especialmente sobre el resto. Parece que la 5/2 es la mejor "
              "opción que puedes elegir.\r\n\r\n");
    // Positions count from 1, and an entry keeps its two pips in slots 1 and 2 behind an unused
    // zero.
    const auto& o = t.c.eleccion.OrdenPreferencia;
    EXPECT_EQ(o[1], (std::array<std::int16_t, 3>{0, 5, 2}));
    EXPECT_EQ(o[2], (std::array<std::int16_t, 3>{0, 3, 6}));
}

TEST(OrdenPreferencia, EqualTotalsTheHigherCandidateFirst) {
    TurnoAnalizado t;
    t.Opciones({{3, 6}, {5, 2}, {5, 1}});
    // Options 2 and 3 tie at 10, so 5/1, the third candidate, is listed before 5/2, the second.
    // The recommended 3/6 leads without any total of its own being set.
    t.V(2, 0) = 10;
    t.V(3, 0) = 10;
    t.c.analisis->ConcluyeAnalisis(t.c);
    EXPECT_TRUE(t.TrasCabecera().ends_with("\r\n\r\n  Orden de preferencia: 3/6  5/1  5/2\r\n\r\n"));
}

// Every candidate, however many, listed by total from highest to lowest after
// the recommended one; totals the old four-digit key could not hold included.
TEST(OrdenPreferencia, AllCandidatesByTotal) {
    TurnoAnalizado t;
    std::vector<std::pair<int, int>> opciones;
    // Takes the first 25 ordered pairs, from 0/0 to 3/3. They are not a real hand, since 0/1 and
    // 1/0 both appear, but no two entries look alike, so a candidate in the wrong place shows.
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; b <= 6 && opciones.size() < 25; ++b) opciones.push_back({a, b});
    t.c.eleccion.NumOpciones = 25;
    for (int i = 1; i <= 25; ++i) {
        // TablaOpciones counts candidates from 1 and the vector from 0, so candidate 9 is
        // opciones[8], the 1/1.
        t.c.eleccion.TablaOpciones[i] = {0, static_cast<std::int16_t>(opciones[i - 1].first),
                                          static_cast<std::int16_t>(opciones[i - 1].second)};
        t.V(i, 0) = static_cast<std::int16_t>(i * 10);
    }
    // Three totals leave the 10 to 250 ramp: one far below zero, and two equal ones at the top
    // that also test the tie.
    t.V(5, 0) = -3000;
    t.V(6, 0) = 8500;
    t.V(7, 0) = 8500;
    t.c.eleccion.OpcionElegida = 9;
    t.c.analisis->ConcluyeAnalisis(t.c);
    // The chosen 9 comes first with a total of only 90, then the tied 7 and 6, higher candidate
    // first. The rest go down from 25, and 5 closes the list with its -3000. The line thus begins
    // 1/1, 0/6, 0/5, 3/3 and ends in 0/4.
    std::vector<int> esperado{9, 7, 6};
    for (int i = 25; i >= 1; --i)
        if (i != 9 && i != 7 && i != 6 && i != 5) esperado.push_back(i);
    esperado.push_back(5);
    std::string linea = "  Orden de preferencia: ";
    // One pass builds the expected line and checks the stored entry at the same rank, so text and
    // table are held to the same order.
    for (std::size_t r = 1; r <= esperado.size(); ++r) {
        const auto [a, b] = opciones[static_cast<std::size_t>(esperado[r - 1] - 1)];
        if (r > 1) linea += "  ";
        linea += std::to_string(a) + "/" + std::to_string(b);
        EXPECT_EQ(t.c.eleccion.OrdenPreferencia[r], (std::array<std::int16_t, 3>{0, static_cast<std::int16_t>(a),
                                                                                 static_cast<std::int16_t>(b)}))
            << r;
    }
    EXPECT_TRUE(t.TrasCabecera().ends_with("\r\n\r\n" + linea + "\r\n\r\n"));
}

// The order is shown (and stored) when the conclusions box or either Tutor
// switch is on; otherwise an earlier turn's order stays.
TEST(OrdenPreferencia, ShownOnlyWithAnySwitch) {
    // The three switches and whether the order should appear with them.
    struct Caso {
        std::int16_t casilla;
        bool tutor, valoracion, mostrado;
    };
    // Each switch is turned on alone, so a driver that ignored one of them would fail its row; the
    // last row has them off and expects no order.
    for (const Caso& k : {Caso{1, false, false, true}, Caso{0, true, false, true}, Caso{0, false, true, true},
                          Caso{0, false, false, false}}) {
        TurnoAnalizado t;
        t.Opciones({{3, 6}, {5, 2}, {5, 1}});
        t.c.flujo.Chk_AnaActivar[2] = k.casilla;
        t.c.ajustes.MostrarConclusionesTutor = k.tutor;
        t.c.ajustes.MostrarValoracionFicha = k.valoracion;
        // Stands for an earlier turn's order. With the switches off these entries must survive the
        // call untouched.
        for (auto& rango : t.c.eleccion.OrdenPreferencia) rango = {0, 1, 1};
        t.c.analisis->ConcluyeAnalisis(t.c);
        // The order here is 3/6, 5/1, 5/2, so rank 3 ends in 2 and rank 1 in 6, both different
        // from the marker's 1. Rank 2 would prove nothing, as the 5/1 also ends in 1.
        EXPECT_EQ(t.c.eleccion.OrdenPreferencia[3][2], k.mostrado ? 2 : 1);
        EXPECT_EQ(t.c.eleccion.OrdenPreferencia[1][2], k.mostrado ? 6 : 1);
        EXPECT_EQ(t.c.eleccion.Tex_Ana.find("Orden de preferencia") != std::string::npos, k.mostrado);
        if (!k.mostrado) {
            // With no switch on, the text shrinks to the closing line breaks: no heading, no
            // conclusions and no order.
            EXPECT_EQ(t.c.eleccion.Tex_Ana, "\r\n\r\n");
        }
    }
}

}  // namespace
}  // namespace tarvelo
