// The received queue: one record per entry with the connection it came on,
// and the most entries one connection may leave waiting.
#include <gtest/gtest.h>

#include "cola_prueba.h"
#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"

#include <string>
#include <vector>

namespace tarvelo {
namespace {

class ColaRedTest : public ::testing::Test {
protected:
    Contexto a;
    void SetUp() override {
        a.flujo.JuegoEnRed = true;
        a.flujo.RolRed = 1;
        a.flujo.PuestoRed = 4;
    }
    std::vector<std::string> Incidencias() const {
        std::vector<std::string> r;
        for (const auto& l : a.headless->De("AnotaIncidenciaRed")) r.push_back(l.argumentos[0]);
        return r;
    }
};

// A seat flooding the administrator leaves at most the cap waiting; the
// excess is dropped with one line per run of drops, and another seat's
// message still gets in behind it. Once its entries are taken, the seat's
// messages are taken in again, and a new run of drops is told again.
TEST_F(ColaRedTest, OneConnectionLeavesAtMostTheCapWaiting) {
    const int n = MaxEntradasDeUnOrigenRed;
    for (int i = 0; i < n + 100; ++i) EXPECT_TRUE(RecibeMensajeRed(a, 2, "TRV46051"));
    EXPECT_TRUE(RecibeMensajeRed(a, 3, "TRV460602521"));
    const auto& cola = a.flujo.ColaMensajesRed;
    EXPECT_EQ(cola.EnEsperaDe(2), n);
    EXPECT_EQ(cola.EnEsperaDe(3), 1);
    ASSERT_EQ(cola.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(cola[static_cast<std::size_t>(n)].origen, 3);
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{"Mensajes del puesto 2 descartados: ya hay " +
                                                       std::to_string(n) + " en espera"}));

    QuitaCabezaColaRed(a);
    EXPECT_TRUE(RecibeMensajeRed(a, 2, "TRV46050"));
    EXPECT_EQ(cola.EnEsperaDe(2), n);
    EXPECT_EQ(cola[cola.size() - 1].dato, "0");
    for (int i = 0; i < 5; ++i) RecibeMensajeRed(a, 2, "TRV46051");
    EXPECT_EQ(Incidencias().size(), 2u);

    // Taken and discarded entries are counted off alike; emptied, nothing waits.
    DescartaCabezaColaRed(a, CabezaColaRed(a), "prueba");
    EXPECT_EQ(cola.EnEsperaDe(2), n - 1);
    VaciaColaRed(a);
    EXPECT_EQ(cola.EnEsperaDe(2), 0);
    EXPECT_EQ(cola.EnEsperaDe(3), 0);
    EXPECT_TRUE(CabezaColaRed(a).codigo.empty());
}

// A client's queue holds what the administrator sends, under the same cap.
TEST_F(ColaRedTest, AClientsQueueIsCappedToo) {
    a.flujo.RolRed = 2;
    a.flujo.PuestoRed = 1;
    for (int i = 0; i < MaxEntradasDeUnOrigenRed + 1; ++i) RecibeMensajeRed(a, 0, "TRV46013");
    EXPECT_EQ(a.flujo.ColaMensajesRed.size(), static_cast<std::size_t>(MaxEntradasDeUnOrigenRed));
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{"Mensajes del Administrador descartados: ya hay " +
                                                       std::to_string(MaxEntradasDeUnOrigenRed) + " en espera"}));
    EXPECT_EQ(prueba::TextoCola(a).substr(0, 6), "013013");
}

// On a client a configuration keeps its place in the queue: it is held once
// what came before it has been taken, as a wait looks at the head, and never
// holds a wait up; the deal applies the last one held. One right behind
// another replaces it; it counts for no cap and none drops it; emptying the
// queue drops it, unless a new game keeps the last one for its first deal.
TEST_F(ColaRedTest, AConfigurationWaitsForWhatCameBeforeIt) {
    a.flujo.RolRed = 2;
    a.flujo.PuestoRed = 1;
    auto& cola = a.flujo.ColaMensajesRed;
    const auto aplicadas = [&] {
        std::vector<std::string> r;
        for (const auto& l : a.headless->De("AplicaConfiguracionRed")) r.push_back(l.argumentos[0]);
        return r;
    };
    RecibeMensajeRed(a, 0, "TRV46013");
    cola.AgregaConfiguracion("A");
    cola.AgregaConfiguracion("B");
    for (int i = 1; i < MaxEntradasDeUnOrigenRed; ++i) RecibeMensajeRed(a, 0, "TRV46050");
    cola.AgregaConfiguracion("C");
    RecibeMensajeRed(a, 0, "TRV46051");  // beyond the cap
    EXPECT_EQ(cola.EnEsperaDe(0), MaxEntradasDeUnOrigenRed);
    ASSERT_EQ(cola.size(), static_cast<std::size_t>(MaxEntradasDeUnOrigenRed + 2));
    EXPECT_EQ(prueba::TextoCola(a).substr(0, 9), "01311B050");
    EXPECT_EQ(cola[cola.size() - 1].dato, "C");

    EXPECT_EQ(CabezaColaRed(a).codigo, "01");
    const auto& retenida = a.flujo.ConfiguracionRetenida;
    EXPECT_TRUE(retenida.empty());
    QuitaCabezaColaRed(a);
    EXPECT_TRUE(retenida.empty());
    EXPECT_EQ(CabezaColaRed(a).dato, "0");
    EXPECT_EQ(retenida, "B");
    EXPECT_EQ(cola.EnEsperaDe(0), MaxEntradasDeUnOrigenRed - 1);
    // The last one, once alone, is held by the next look, in place of the earlier.
    for (int i = 1; i < MaxEntradasDeUnOrigenRed; ++i) QuitaCabezaColaRed(a);
    EXPECT_TRUE(CabezaColaRed(a).codigo.empty());
    EXPECT_EQ(retenida, "C");
    EXPECT_EQ(cola.EnEsperaDe(0), 0);
    EXPECT_TRUE(aplicadas().empty());
    AplicaConfiguracionRetenida(a);
    AplicaConfiguracionRetenida(a);
    EXPECT_EQ(aplicadas(), std::vector<std::string>{"C"});
    EXPECT_TRUE(retenida.empty());

    RecibeMensajeRed(a, 0, "TRV46013");
    cola.AgregaConfiguracion("D");
    VaciaColaRed(a);
    EXPECT_TRUE(CabezaColaRed(a).codigo.empty());
    EXPECT_TRUE(retenida.empty());
    cola.AgregaConfiguracion("E");
    RecibeMensajeRed(a, 0, "TRV46013");
    RetieneUltimaConfiguracionColaRed(a);
    VaciaColaRed(a);
    EXPECT_EQ(retenida, "E");
    EXPECT_EQ(aplicadas().size(), 1u);
}

// Received bytes quoted in a log line cannot split it or forge another: every
// control byte is written as \xNN, the rest shown as Windows-1252.
TEST(TextoRecibido, ControlBytesAreEscaped) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"0601234", "0601234"},
        {std::string("06\r\nAB", 6), "06\\x0D\\x0AAB"},
        {std::string("\0\x1b\x7f", 3), "\\x00\\x1B\\x7F"},
        {"\xf1\x81", "ñ\\x81"},  // a letter, and a byte the code page leaves undefined
        {"a\\xb", "a\\xb"},
        {"", ""},
    };
    for (const auto& [bytes, texto] : casos) EXPECT_EQ(TextoRecibidoRed(bytes), texto);
}

TEST_F(ColaRedTest, DroppedMessagesAreQuotedEscaped) {
    EXPECT_TRUE(RecibeMensajeRed(a, 2, std::string("TRV4606\r\nX\0Y", 12)));  // a play with bad bytes, kept
    EXPECT_TRUE(RecibeMensajeRed(a, 2, "TRV4606\n"));                           // short
    EXPECT_TRUE(RecibeMensajeRed(a, 0, "TRV4605\x1b"));                         // not from a seat
    DescartaCabezaColaRed(a, CabezaColaRed(a), "prueba");
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{"Mensaje 06\\x0A descartado: largo erróneo",
                                                       "Mensaje 05\\x1B descartado: origen no admitido",
                                                       "Mensaje 06\\x0D\\x0AX\\x00Y descartado: prueba"}));
}

}  // namespace
}  // namespace tarvelo
