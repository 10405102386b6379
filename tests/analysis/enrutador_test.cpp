// The analysis router: which writer each code reaches under which gates and
// switches, with which data; and the text store's append and lower-case rule.
#include "analysis/analisis.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Fixture in which the headless services record their calls: a test sends codes through
// EscribeAnalisis, then reads from that record which writer was reached and with which arguments.
class Enrutador : public ::testing::Test {
protected:
    // An analysed turn: seat 4 "Manual" with three tiles, pairs game, every box ticked.
    void SetUp() override {
        // Mode 1, seat 4 under control 1, three tiles in hand and the recorder off are what lets
        // all four sections through; the gate tests below then change these values. Seats run 1 to
        // 4, so index 0 of the per-seat arrays is filler.
        c.partida.ModoJuego = 1;
        c.partida.ControlJugador = {0, 2, 2, 2, 1};
        c.mesa.JugadorTurno = 4;
        c.mesa.FichasEnMano = {0, 3, 3, 3, 3};
        c.flujo.GrabadoraEncendida = false;
        c.flujo.Chk_AnaActivar = {1, 1, 1};
        c.ajustes.MostrarConclusionesTutor = false;
        c.ajustes.MostrarValoracionFicha = false;
        // Cleared last because two tests call SetUp again for each row and count calls from zero.
        c.headless->OlvidaLlamadas();
    }
    // The writer each code reached, in order.
    std::vector<std::string> Escritores() const {
        std::vector<std::string> v;
        // Only names that begin with "Escribe" are kept, so other recorded service calls do not
        // upset the counts.
        for (const auto& n : c.headless->Nombres())
            if (n.rfind("Escribe", 0) == 0) v.push_back(n);
        return v;
    }
    Contexto c;
};

TEST_F(Enrutador, EachRangeReachesItsWriterWithItsData) {
    EscribeAnalisis(c, 152, 4, 6, 7, 8);
    EscribeAnalisis(c, 300, 1, 2, 3, 4);
    EscribeAnalisis(c, 690, 5, 9, 7, 8);
    EscribeAnalisis(c, 914, 0, 0, 0, 0);
    EscribeAnalisis(c, 999, 1, 2, 3, 4);
    const auto& l = c.headless->Llamadas;
    // The assertion stops the test here if calls are missing, since the lines below index l[0] to
    // l[4]. They index the unfiltered record, so the router must also make no other recorded call
    // before or between the writers.
    ASSERT_EQ(Escritores(), (std::vector<std::string>{"EscribeAntecedentes", "EscribeOpciones", "EscribeConclusiones",
                                                       "EscribeAnalisisSalida", "EscribeAnalisisSalida"}));
    EXPECT_EQ(l[0].argumentos, (std::vector<std::string>{"152", "4", "6"}));
    // EscribeOpciones alone receives all four data values; the other writers get the code and the
    // first two, as with 152, 4, 6 above, where 7 and 8 are dropped.
    EXPECT_EQ(l[1].argumentos, (std::vector<std::string>{"300", "1", "2", "3", "4"}));
    EXPECT_EQ(l[2].argumentos, (std::vector<std::string>{"690", "5", "9"}));
    EXPECT_EQ(l[3].argumentos, (std::vector<std::string>{"914", "0", "0"}));
    EXPECT_EQ(l[4].argumentos, (std::vector<std::string>{"999", "1", "2"}));
}

TEST_F(Enrutador, CodesOutsideTheRangesAreIgnored) {
    // Covers zero, negatives, the gap from 700 to 899, the first code past 999 and both limits of
    // a 16-bit integer.
    for (int codigo : {0, -1, -32768, 700, 750, 899, 1000, 32767}) EscribeAnalisis(c, static_cast<std::int16_t>(codigo), 1, 2, 3, 4);
    EXPECT_TRUE(Escritores().empty());
    // The bounds of each range are inside it.
    for (int codigo : {1, 299, 300, 499, 500, 699, 900, 999}) EscribeAnalisis(c, static_cast<std::int16_t>(codigo));
    // Two bounds for each of the four ranges, 1-299, 300-499, 500-699 and 900-999, give eight
    // calls.
    EXPECT_EQ(Escritores().size(), 8u);
}

// A turn that is not analysed writes nothing, whatever the code.
TEST_F(Enrutador, TurnNotAnalysedWritesNothing) {
    struct Caso { const char* nombre; void (*prepara)(Contexto&); bool escribe; };
    const std::vector<Caso> casos{
        {"last tile", [](Contexto& c) { c.mesa.FichasEnMano[4] = 1; }, false},
        {"recorder on", [](Contexto& c) { c.flujo.GrabadoraEncendida = true; }, false},
        {"computer seat", [](Contexto& c) { c.partida.ControlJugador[4] = 2; }, false},
        {"remote seat", [](Contexto& c) { c.partida.ControlJugador[4] = 3; }, false},
        {"computer seat in Tutorial mode",
         [](Contexto& c) { c.partida.ControlJugador[4] = 2; c.partida.ModalidadTutorial = true; }, true},
        {"no seat in turn", [](Contexto& c) { c.mesa.JugadorTurno = 0; }, false},
        {"seat out of range", [](Contexto& c) { c.mesa.JugadorTurno = 9; }, false},
    };
    for (const Caso& k : casos) {
        SetUp();
        // SetUp does not touch ModalidadTutorial, so without this line the Tutorial row would
        // leave it on for the rows after it.
        c.partida.ModalidadTutorial = false;
        k.prepara(c);
        EXPECT_EQ(ProcedeAnalisisJugada(c), k.escribe) << k.nombre;
        for (int codigo : {1, 300, 500, 900}) EscribeAnalisis(c, static_cast<std::int16_t>(codigo));
        EXPECT_EQ(Escritores().size(), k.escribe ? 4u : 0u) << k.nombre;
    }
}

// Which sections the boxes and switches let through, read afresh per message.
TEST_F(Enrutador, BoxesAndSwitchesGateEachSection) {
    struct Caso {
        std::array<std::int16_t, 3> casillas;
        bool conclusionesTutor, valoracion;
        int modo;
        bool antecedentes, opciones, conclusiones, salida;
    };
    // The rows pin these rules: history needs the first box; options need the second box and mode
    // 1; conclusions need the third box or either switch; the output section needs the third box
    // or the Tutor switch, not the rating one.
    const std::vector<Caso> casos{
        {{1, 1, 1}, false, false, 1, true, true, true, true},
        {{0, 1, 1}, false, false, 1, false, true, true, true},   // history off only
        {{1, 0, 1}, false, false, 1, true, false, true, true},
        {{1, 1, 1}, false, false, 2, true, false, true, true},   // individual: never options
        {{1, 1, 0}, false, false, 1, true, true, false, false},
        {{1, 1, 0}, true, false, 1, true, true, true, true},     // the Tutor switch brings the advice
        {{1, 1, 0}, false, true, 1, true, true, true, false},    // the rating switch alone does not
        {{0, 0, 0}, false, false, 2, false, false, false, false},
        {{-1, 2, 7}, false, false, 1, true, true, true, true},   // any value but 0 counts as ticked
    };
    for (const Caso& k : casos) {
        SetUp();
        c.flujo.Chk_AnaActivar = k.casillas;
        c.ajustes.MostrarConclusionesTutor = k.conclusionesTutor;
        c.ajustes.MostrarValoracionFicha = k.valoracion;
        c.partida.ModoJuego = static_cast<std::int16_t>(k.modo);
        EscribeAnalisis(c, 100);
        EscribeAnalisis(c, 400);
        EscribeAnalisis(c, 600);
        EscribeAnalisis(c, 905);
        const auto& h = *c.headless;
        EXPECT_EQ(h.Cuenta("EscribeAntecedentes"), k.antecedentes ? 1 : 0);
        EXPECT_EQ(h.Cuenta("EscribeOpciones"), k.opciones ? 1 : 0);
        EXPECT_EQ(h.Cuenta("EscribeConclusiones"), k.conclusiones ? 1 : 0);
        EXPECT_EQ(h.Cuenta("EscribeAnalisisSalida"), k.salida ? 1 : 0);
    }
    // A box unticked between two messages takes effect from the next one.
    SetUp();
    // Codes 10 and 11 both belong to the history, so a count of 1 shows that the box was read
    // again for the second message rather than remembered.
    EscribeAnalisis(c, 10);
    c.flujo.Chk_AnaActivar[0] = 0;
    EscribeAnalisis(c, 11);
    EXPECT_EQ(c.headless->Cuenta("EscribeAntecedentes"), 1);
}

TEST_F(Enrutador, AppendingAndLowerCase) {
    c.eleccion.Tex_Ana.clear();
    AgregaTextoAna(c, "Juega el uno.");
    AgregaTextoAna(c, std::string(SaltoLinea));
    c.flujo.MinusculaSiguiente = true;
    AgregaTextoAna(c, "Con la blanca");
    EXPECT_FALSE(c.flujo.MinusculaSiguiente);
    // This fragment starts with a blank, which the lower-case rule leaves alone, so the check on
    // the flag above is what proves that the flag lasts for one fragment.
    AgregaTextoAna(c, " Después");
    EXPECT_EQ(c.eleccion.Tex_Ana, "Juega el uno.\r\ncon la blanca Después");

    // An empty fragment stays empty and still clears the flag.
    c.flujo.MinusculaSiguiente = true;
    AgregaTextoAna(c, "");
    EXPECT_FALSE(c.flujo.MinusculaSiguiente);
    AgregaTextoAna(c, "X");
    EXPECT_EQ(c.eleccion.Tex_Ana.back(), 'X');

    struct Caso { const char* de; const char* a; };
    // In Unicode the accented capitals used here lie 32 below their small letters, but × sits in
    // the same stretch and would turn into ÷, and Œ is only 1 below œ, so both need handling of
    // their own.
    for (Caso k : {Caso{"Además, ", "además, "}, Caso{"Él", "él"}, Caso{"Ñandú", "ñandú"}, Caso{"Ángel", "ángel"},
                   Caso{"además", "además"}, Caso{"1 ficha", "1 ficha"}, Caso{" Con", " Con"}, Caso{"×2", "×2"},
                   Caso{"Œuvre", "œuvre"}, Caso{"A", "a"}})
        EXPECT_EQ(PrimeraEnMinuscula(k.de), k.a);
}

TEST_F(Enrutador, ArticleAfterAOrDeIsContracted) {
    struct Caso { std::vector<std::string> partes; const char* texto; };
    const std::vector<Caso> casos{
        {{"Impediría a el jugador que salió."}, "Impediría al jugador que salió."},
        {{"la salida de el jugador mano"}, "la salida del jugador mano"},
        {{"Impediría a", " el jugador"}, "Impediría al jugador"},
        {{"Impediría a ", "el jugador"}, "Impediría al jugador"},
        {{"Impediría a el", " jugador"}, "Impediría al jugador"},
        {{"la salida de", " el ", "jugador"}, "la salida del jugador"},
        {{"Dáselo\r\n", "a el jugador"}, "Dáselo\r\nal jugador"},
        {{"A el jugador mano"}, "Al jugador mano"},
        // Left alone: the pronoun, "el" starting a longer word, "a"/"de" ending one, "el" at the end.
        {{"se lo dejas a él y a ella"}, "se lo dejas a él y a ella"},
        {{"puedes a elegir de elevada"}, "puedes a elegir de elevada"},
        {{"para el uno, puede el dos"}, "para el uno, puede el dos"},
        {{"juega a el"}, "juega a el"},
    };
    // The store is compared whole after the last fragment, because "a", "el" and the next word may
    // arrive in separate pieces. An "a el" at the end of the text stays until more follows:
    // "Impediría a el" becomes "Impediría al" once " jugador" arrives.
    for (const Caso& k : casos) {
        c.eleccion.Tex_Ana.clear();
        for (const std::string& p : k.partes) AgregaTextoAna(c, p);
        EXPECT_EQ(c.eleccion.Tex_Ana, k.texto);
    }
}

TEST_F(Enrutador, TakingBackTheLastCharacter) {
    c.eleccion.Tex_Ana = "Es la más alta.";
    QuitaUltimoCaracterAnalisis(c);
    EXPECT_EQ(c.eleccion.Tex_Ana, "Es la más alta");
    // In UTF-8 the "ó" takes two bytes; taking back one byte would leave half a character, so the
    // whole letter must go.
    c.eleccion.Tex_Ana = "dominó";
    QuitaUltimoCaracterAnalisis(c);
    EXPECT_EQ(c.eleccion.Tex_Ana, "domin");
    c.eleccion.Tex_Ana = "";
    QuitaUltimoCaracterAnalisis(c);
    EXPECT_EQ(c.eleccion.Tex_Ana, "");
}

}  // namespace
}  // namespace tarvelo
