// General record: byte-exact writing against a record laid out by hand, the
// round trip, every repair of the reader, the fallback for unplayable rules
// and the records the reader refuses.
#include "engine/registro_general.h"

#include <gtest/gtest.h>

#include <functional>

#include "archivo_prueba.h"
#include "engine/contexto.h"

namespace tarvelo {
namespace {

using prueba::Pon;

// Writing and reading meet in one string, c.partida.RegistroGeneral: ComponeRegistroGeneral fills
// it from the rest of the context and CargaRegistroGeneral parses it back. Both directions are
// held against the same hand-laid text, so an error shared by writer and reader cannot cancel
// itself out, as it could in a plain round trip.
TEST(RegistroGeneral, WritesTheLiteralRecordAndReadsItBack) {
    Contexto c;
    prueba::PonPartidaEjemplo(c);
    c.partida.ResultadosMano[4] = {4, 4, 1, 50};  // beyond NumMano: not written
    ComponeRegistroGeneral(c);
    const std::string esperado = prueba::RegistroGeneralEjemplo();
    // A fatal failure inside a helper only returns from that helper. This wrapper also ends the
    // test, so the reading half does not run after a bad comparison.
    ASSERT_NO_FATAL_FAILURE(prueba::CompruebaRegistroLiteral(c.partida.RegistroGeneral, esperado));

    // A fresh context receives only the record, so whatever matches below was read from it and was
    // not left over from the writing.
    Contexto leido;
    leido.partida.RegistroGeneral = esperado;
    ASSERT_TRUE(CargaRegistroGeneral(leido));
    // Result 4 was not written, so the reader cannot bring it back. It is cleared in the source
    // before the two games are compared.
    c.partida.ResultadosMano[4] = {};
    prueba::ExpectPartidaIgual(leido, c);
}

// Names occupy 9 columns, and the four seats repeat every 31 columns. The offsets given to substr
// count from 0, so seat 1 is at 12, seat 2 at 12 + 31 = 43, then 74 and 105.
TEST(RegistroGeneral, AccentedNamesTakeOneBytePerCharacterAndComeBackTitleCased) {
    Contexto c;
    c.partida.NombreJugador[1] = "ñandú pérez";
    c.partida.NombreJugador[2] = "jUAN pEREZ";
    c.partida.NombreJugador[3] = "Álvaro";
    c.partida.NombreJugador[4] = "";
    ComponeRegistroGeneral(c);
    // The literal is split after \xF1 because a hex escape takes every hex digit that follows, and
    // the "a" of "and" would be swallowed. The cut counts characters, not the longer UTF-8 bytes
    // in memory: 5 letters, a space and 3 letters make 9.
    EXPECT_EQ(c.partida.RegistroGeneral.substr(12, 9), "\xF1" "and\xFA" " p\xE9r");
    // The writer leaves the case as it is; capitals are put right on reading only.
    EXPECT_EQ(c.partida.RegistroGeneral.substr(43, 9), "jUAN pERE");
    EXPECT_EQ(c.partida.RegistroGeneral.substr(74, 9), "\xC1lvaro   ");
    EXPECT_EQ(c.partida.RegistroGeneral.substr(105, 9), "         ");

    ASSERT_TRUE(CargaRegistroGeneral(c));
    EXPECT_EQ(c.partida.NombreJugador[1], "Ñandú Pér");  // the first 9 characters
    EXPECT_EQ(c.partida.NombreJugador[2], "Juan Pere");
    EXPECT_EQ(c.partida.NombreJugador[3], "Álvaro");
    EXPECT_EQ(c.partida.NombreJugador[4], "");

    // Split over two seats, each half fits its 9 columns, so nothing is lost and the accented
    // initial is capitalised in one and the plain initial in the other.
    c.partida.NombreJugador[1] = "ñandú";
    c.partida.NombreJugador[2] = "pérez";
    ComponeRegistroGeneral(c);
    ASSERT_TRUE(CargaRegistroGeneral(c));
    EXPECT_EQ(c.partida.NombreJugador[1] + " " + c.partida.NombreJugador[2], "Ñandú Pérez");
}

// Results take 6 columns per hand from column 599, so hand 522 starts at 599 + 6 * 521 = 3725 and
// ends at 3730, the last column of the record. Hands 523 to 700 have no place in it, yet the hand
// number is still written as 700.
TEST(RegistroGeneral, CutsWideValuesAndKeeps522Results) {
    Contexto c;
    c.partida.NombreJugador[1] = "Maximiliano";   // 11 characters
    c.partida.JugadorSalidaPartida = 12;         // only the first character fits
    c.partida.AnaIzq = -60;                      // written as its absolute value
    c.partida.NumMano = 700;
    for (int k = 1; k <= 700; ++k) c.partida.ResultadosMano[static_cast<std::size_t>(k)] = {1, 1, 1, 7};
    ComponeRegistroGeneral(c);
    const std::string& r = c.partida.RegistroGeneral;
    ASSERT_EQ(r.size(), 3730u);
    EXPECT_EQ(r.substr(12, 9), "Maximilia");
    EXPECT_EQ(r.substr(195, 1), "1");
    EXPECT_EQ(r.substr(239, 4), "0060");
    EXPECT_EQ(r.substr(192, 3), "700");
    // One digit each for the three seat and pair fields, then the points padded to three: {1, 1,
    // 1, 7} gives 111007.
    EXPECT_EQ(r.substr(3724, 6), "111007");  // hand 522 at 3725-3730
    EXPECT_EQ(r.substr(364, 1), " ");
    EXPECT_EQ(r.substr(597, 1), " ");

    // Results beyond the file's 522 come back cleared, not left from before.
    Contexto leido;
    leido.partida.ResultadosMano[600] = {2, 2, 2, 99};
    leido.partida.RegistroGeneral = r;
    ASSERT_TRUE(CargaRegistroGeneral(leido));
    // The extra parentheses keep the preprocessor from taking the commas between the braces as
    // separators of macro arguments.
    EXPECT_EQ(leido.partida.ResultadosMano[522], (RegResultadoMano{1, 1, 1, 7}));
    EXPECT_EQ(leido.partida.ResultadosMano[523], RegResultadoMano{});
    EXPECT_EQ(leido.partida.ResultadosMano[600], RegResultadoMano{});
}

// One repair: columns overwritten in a valid record, optional state set before
// reading, and the check of what the reader left.
struct Reparacion {
    const char* nombre;
    // Counted from 1, unlike the offsets of substr: column 153 is offset 152.
    int columna;
    // Overwrites as many columns as it has characters, so its width must match the field or it
    // spills into the next one.
    const char* texto;
    // May be null. It runs after the record is composed, so what it changes is in memory alone and
    // the record keeps the earlier value.
    std::function<void(Contexto&)> antes;
    std::function<void(const Contexto&)> comprueba;
};

TEST(RegistroGeneral, RepairsEveryValueOutOfRange) {
    // The replacement is not always the lowest choice: direction, deal and control fall to 2,
    // where most one-digit options fall to 1. Targets go down to a multiple of five, so 993 gives
    // 990 and 7 gives 5, while 997 and 4 give 30. A blank target keeps the value in memory, 47
    // here, and that is rounded too, to 45; a blank level reads as 0 instead.
    const Reparacion casos[] = {
        {"direction 7", 153, "7", nullptr, [](const Contexto& c) {
             EXPECT_EQ(c.partida.SentidoJuego, 2);
             // The step follows the repaired direction, not the digit in the record: 7 becomes
             // direction 2, and 2 goes with -1.
             EXPECT_EQ(c.partida.PasoSentido, -1);
         }},
        {"direction 1", 153, "1", nullptr, [](const Contexto& c) {
             // A valid digit must pass through untouched, which shows that the case above is a
             // repair and not a fixed result.
             EXPECT_EQ(c.partida.SentidoJuego, 1);
             EXPECT_EQ(c.partida.PasoSentido, 1);
         }},
        {"mode", 154, "3", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.ModoJuego, 1); }},
        {"deal", 155, "4", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.SistemaReparto, 2); }},
        {"deal 0", 155, "0", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.SistemaReparto, 2); }},
        {"doubles", 156, "5", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.JugadorConNDobles, 1); }},
        {"leader", 157, "6", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.TurnoSalida, 1); }},
        {"first hand", 158, "4", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.PrimeraMano, 1); }},
        {"scoring", 159, "3", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.SistemaAnotacion, 1); }},
        {"points", 160, "0", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.PuntosQueSeSuman, 1); }},
        {"pair scores", 161, "9", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.ParejaQueSeAnota, 1); }},
        {"tie winner", 162, "6", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.GanadorSiEmpate, 1); }},
        {"tie leader", 163, "3", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.SalidaSiEmpate, 1); }},
        {"pause flag 5", 164, "5 ", nullptr, [](const Contexto& c) { EXPECT_TRUE(c.partida.PausaEntreJugadas); }},
        {"stop flag 7", 166, "7 ", nullptr, [](const Contexto& c) { EXPECT_TRUE(c.partida.PararSiPasa); }},
        {"target plus lead 5", 168, "5 ", [](Contexto& c) { c.partida.TantosMasSalida = true; },
         [](const Contexto& c) { EXPECT_FALSE(c.partida.TantosMasSalida); }},
        {"tutorial 3", 170, "3 ", [](Contexto& c) { c.partida.ModalidadTutorial = true; },
         [](const Contexto& c) { EXPECT_FALSE(c.partida.ModalidadTutorial); }},
        {"target 993", 178, "993", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.TantosPartida, 990); }},
        {"target 7", 178, "007", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.TantosPartida, 5); }},
        {"target 997", 178, "997", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.TantosPartida, 30); }},
        {"target 4", 178, "004", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.TantosPartida, 30); }},
        {"target blank keeps memory, rounded", 178, "   ", [](Contexto& c) { c.partida.TantosPartida = 47; },
         [](const Contexto& c) { EXPECT_EQ(c.partida.TantosPartida, 45); }},
        {"limit", 181, "004", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.LimitePartida, 30); }},
        {"lead points 251", 184, "251", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.TantosSalida, 0); }},
        {"lead points, game not in progress", 191, "0 ", nullptr,
         [](const Contexto& c) { EXPECT_EQ(c.partida.TantosSalida, 0); }},
        {"lead points in the first hand", 193, "001", nullptr,
         [](const Contexto& c) { EXPECT_EQ(c.partida.TantosSalida, 0); }},
        {"tiles 6", 187, "06", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.FichasPorJugador, 7); }},
        {"tiles 15", 187, "15", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.FichasPorJugador, 7); }},
        {"stock 15", 189, "15", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.RemanentesMonton, 0); }},
        {"stock -1", 189, "-1", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.RemanentesMonton, 0); }},
        {"analysis left", 240, "0049", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.AnaIzq, 50); }},
        {"analysis top", 244, "0010", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.AnaSup, 50); }},
        {"analysis width", 248, "0319", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.AnaAncho, 320); }},
        {"analysis height", 252, "0100", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.AnaAlto, 240); }},
        {"level 101", 22, "101", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.NivelJugador[1], 50); }},
        {"blank level reads 0", 22, "   ", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.NivelJugador[1], 0); }},
        {"level takes its leading number", 22, "5xy", nullptr,
         [](const Contexto& c) { EXPECT_EQ(c.partida.NivelJugador[1], 5); }},
        {"state", 56, "3", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.EstadoJugador[2], 1); }},
        {"visible", 88, "0", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.FichasVisibles[3], 1); }},
        {"control", 120, "4", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.ControlJugador[4], 2); }},
        {"character", 28, "9", nullptr, [](const Contexto& c) { EXPECT_EQ(c.partida.CaracterJugador[1], 2); }},
        {"no-game code kept", 1, "000000000000", nullptr,
         [](const Contexto& c) { EXPECT_EQ(c.partida.CodigoPartida, "000000000000"); }},
        {"blank code gets a new one", 1, "            ", nullptr,
         [](const Contexto& c) { EXPECT_EQ(c.partida.CodigoPartida, "202601151030"); }},
        {"30 February gets a new code", 1, "201302301200", nullptr,
         [](const Contexto& c) { EXPECT_EQ(c.partida.CodigoPartida, "202601151030"); }},
    };
    for (const Reparacion& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from a new context and a newly composed record, so one repair cannot
        // hide or cause another.
        Contexto c;
        // The folder does not exist, so a lookup there would find nothing and the result cannot
        // depend on files of the machine running the test.
        c.ajustes.RutaDatos = "/nonexistent/tarvelo/";
        prueba::PonPartidaEjemplo(c);
        ComponeRegistroGeneral(c);
        Pon(c.partida.RegistroGeneral, caso.columna, caso.texto);
        if (caso.antes) caso.antes(c);
        // A refusal here ends the whole test, not just this case, so the cases after it would go
        // unchecked.
        ASSERT_TRUE(CargaRegistroGeneral(c));
        caso.comprueba(c);
    }
}

// State 1 is a seat that plays and 2 one that is off; index 0 is unused. Two seats of 14 use
// exactly the 28 tiles of a double-six set, so they stand, while three would need 42. When the
// rules cannot be played, the reader seats all four with 7 tiles each, again 28.
TEST(RegistroGeneral, CountsActiveSeatsAndFallsBackFromUnplayableRules) {
    struct Caso {
        const char* nombre;
        int modo;
        std::array<std::int16_t, 5> estados;
        std::int16_t fichas;
        std::int16_t jugadores;
        std::int16_t fichasLeidas;
        bool todosActivos;
    };
    const Caso casos[] = {
        {"individual, seats 1 and 3 off", 2, {0, 2, 1, 2, 1}, 7, 2, 7, false},
        {"individual, two seats of 14", 2, {0, 2, 1, 2, 1}, 14, 2, 14, false},
        {"pairs without four seats", 1, {0, 2, 1, 1, 1}, 7, 4, 7, true},
        {"a lone seat", 2, {0, 2, 2, 2, 1}, 7, 4, 7, true},
        {"three seats of 14 exceed the deck", 2, {0, 1, 2, 1, 1}, 14, 4, 7, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Contexto c;
        c.partida.ModoJuego = static_cast<std::int16_t>(caso.modo);
        c.partida.EstadoJugador = caso.estados;
        c.partida.FichasPorJugador = caso.fichas;
        ComponeRegistroGeneral(c);
        ASSERT_TRUE(CargaRegistroGeneral(c));
        // Nothing in this test sets NumJugadores, so the figure has to come from the reader
        // counting the seats.
        EXPECT_EQ(c.partida.NumJugadores, caso.jugadores);
        EXPECT_EQ(c.partida.FichasPorJugador, caso.fichasLeidas);
        if (caso.todosActivos) {
            EXPECT_EQ(c.partida.EstadoJugador, (std::array<std::int16_t, 5>{0, 1, 1, 1, 1}));
        } else {
            // Playable rules must leave the seats exactly as recorded, the ones that are off
            // included.
            EXPECT_EQ(c.partida.EstadoJugador, caso.estados);
        }
    }
}

// The flag is written as true in both modes, so the difference must come from the reader: mode 1
// keeps it, mode 2 drops it without changing the mode itself.
TEST(RegistroGeneral, TutorialModeReadsOnlyInAPairsGame) {
    for (const std::int16_t modo : {1, 2}) {
        SCOPED_TRACE(modo);
        Contexto c;
        c.ajustes.RutaDatos = "/nonexistent/tarvelo/";
        prueba::PonPartidaEjemplo(c);
        c.partida.ModoJuego = modo;
        c.partida.ModalidadTutorial = true;
        ComponeRegistroGeneral(c);
        ASSERT_TRUE(CargaRegistroGeneral(c));
        EXPECT_EQ(c.partida.ModalidadTutorial, modo == 1);
        EXPECT_EQ(c.partida.ModoJuego, modo);
    }
}

TEST(RegistroGeneral, FieldsWithoutANumberKeepTheValuesInMemory) {
    Contexto c;
    prueba::PonPartidaEjemplo(c);
    ComponeRegistroGeneral(c);
    // A reference to the record inside c: the edits below alter what will be read, while the
    // fields of c still hold the example's values to fall back on.
    std::string& r = c.partida.RegistroGeneral;
    Pon(r, 153, "xxxxxxxxxxx");
    // These 17 letters cover columns 178 to 194, from the target up to the first two columns of
    // the hand number, which the next line overwrites.
    Pon(r, 178, "abcdefghijklmnopq");
    Pon(r, 193, "x1 ");
    // Spoils the whole result of hand 1: three one-column fields and "1 2" in the points. Unlike a
    // level, where "5xy" reads as 5, digits followed by something else do not count as a number
    // here.
    Pon(r, 599, "a?b1 2");
    ASSERT_TRUE(CargaRegistroGeneral(c));
    Contexto ejemplo;
    prueba::PonPartidaEjemplo(ejemplo);
    prueba::ExpectPartidaIgual(c, ejemplo);
}

// These fields say who led, who won and how many hands there are, and they are refused instead of
// repaired. The hand number may run from 0 to 700, so 701 and -01 both fail.
TEST(RegistroGeneral, RefusesSeatsPairsAndHandNumbersOutOfRange) {
    const std::pair<int, const char*> casos[] = {
        {193, "701"}, {193, "-01"}, {196, "5"}, {197, "7"}, {256, "9"},
        {599 + 6, "5"},      // Salidor of hand 2
        {599 + 6 + 1, "3"},  // ParejaVencedora of hand 2
        {599 + 6 + 2, "8"},  // Ganador of hand 2
        {599 + 6 + 3, "-05"},
    };
    for (const auto& [columna, texto] : casos) {
        SCOPED_TRACE(std::to_string(columna) + " '" + texto + "'");
        Contexto c;
        prueba::PonPartidaEjemplo(c);
        ComponeRegistroGeneral(c);
        Pon(c.partida.RegistroGeneral, columna, texto);
        // Set after composing, so memory and record disagree on this name. If the reader stored
        // names before finishing its checks, the recorded one would replace it and the last
        // expectation would fail.
        c.partida.NombreJugador[1] = "Antes";
        EXPECT_FALSE(CargaRegistroGeneral(c));
        EXPECT_EQ(c.partida.NombreJugador[1], "Antes");  // nothing committed
    }
}

// Zero is the lower limit of the hand number and must not be taken for a missing or bad value. The
// name read into a fresh context shows that the rest of the record was accepted with it.
TEST(RegistroGeneral, AcceptsHandZeroOfAGameNotYetDealt) {
    Contexto c;
    c.partida.CodigoPartida = "000000000000";
    c.partida.NumMano = 0;
    c.partida.NombreJugador[2] = "Luisa";
    ComponeRegistroGeneral(c);
    Contexto leido;
    leido.partida.RegistroGeneral = c.partida.RegistroGeneral;
    ASSERT_TRUE(CargaRegistroGeneral(leido));
    EXPECT_EQ(leido.partida.NumMano, 0);
    EXPECT_EQ(leido.partida.NombreJugador[2], "Luisa");
}

}  // namespace
}  // namespace tarvelo
