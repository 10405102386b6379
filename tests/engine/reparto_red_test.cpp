// The network side of the start of a hand, one table at a time: receiving
// messages, the deal wait and its checks, loading the deal, the return
// decision and the leader, with every damaged or unexpected message dropped.
#include <gtest/gtest.h>

#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_mano.h"
#include "engine/reparto.h"
#include "engine/reparto_red.h"
#include "engine/servicios_headless.h"
#include "cola_prueba.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

// A deal in the administrator's numbering: seat s holds tiles 7(s-1)+1 .. 7s.
std::string RegistroDeReparto(int numMano, int activos = 4) {
    Contexto a;
    for (int s = 1; s <= 4; ++s) {
        a.partida.EstadoJugador[s] = s > 4 - activos ? 1 : 2;
        a.mesa.FichasRecibidas[s] = a.mesa.FichasEnMano[s] = s > 4 - activos ? 7 : 0;
    }
    int t = 1;
    for (int s = 5 - activos; s <= 4; ++s) {
        for (int i = 1; i <= 7; ++i, ++t) {
            a.mesa.Manos[s][i] = CasillaMano{ValorMayorFicha(static_cast<std::int16_t>(t)),
                                             ValorMenorFicha(static_cast<std::int16_t>(t)), FichaEnMano};
        }
    }
    a.mesa.FichasMonton = static_cast<std::int16_t>(28 - 7 * activos);
    for (int i = 1; i <= a.mesa.FichasMonton; ++i, ++t) {
        a.mesa.Monton[i] = CasillaMonton{ValorMayorFicha(static_cast<std::int16_t>(t)),
                                         ValorMenorFicha(static_cast<std::int16_t>(t))};
    }
    a.partida.NumMano = static_cast<std::int16_t>(numMano);
    ComponeRegistroMano(a);
    return a.partida.RegistroMano;
}

// The client that sits at the administrator's seat 2: its seat 4 is seat 2 there.
class ClienteRed : public ::testing::Test {
protected:
    Contexto c;
    void SetUp() override {
        c.flujo.JuegoEnRed = true;
        c.flujo.RolRed = 2;
        c.flujo.PuestoRed = 2;
        c.partida.PartidaEnJuego = true;
        c.partida.NumMano = 1;
        c.partida.FichasPorJugador = 7;
        c.mesa.FichasMonton = 0;
    }
    std::vector<std::string> Incidencias() const {
        std::vector<std::string> r;
        for (const auto& l : c.headless->De("AnotaIncidenciaRed")) r.push_back(l.argumentos[0]);
        return r;
    }
    // The deal wait has just refused a deal, after `pasadas` passes: the
    // refusal went to the network service once, the wait's panel is hidden,
    // and nothing of the deal was taken.
    void CompruebaRechazado(int pasadas) {
        const auto rechazos = c.headless->De("RechazaAdministrador");
        ASSERT_EQ(rechazos.size(), 1u);
        EXPECT_EQ(rechazos[0].argumentos[0], "Reparto no válido");
        EXPECT_EQ(rechazos[0].argumentos[1],
                  "El reparto de fichas recibido del Administrador no es válido y se ha rechazado. Se ha cortado "
                  "la comunicación con él: a continuación elija entre entrar en la Sala de mesas o jugar en modo "
                  "local.");
        EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);
        EXPECT_EQ(c.headless->Cuenta("MuestraPanelEspera"), pasadas);
        EXPECT_EQ(c.headless->De("MuestraControl").back().argumentos, (std::vector<std::string>{"Pic_Info", "0"}));
        EXPECT_TRUE(c.flujo.RepartoRecibido.empty());
        EXPECT_TRUE(c.partida.RegistroMano.empty());
    }
    static constexpr const char* RepartoRechazado =
        "Reparto recibido no válido: se cierra la conexión con el Administrador";
    // Runs `paso` at the n-th pass of the waits (1 the first).
    void EnLaPasada(int n, std::function<void(Contexto&)> paso) {
        while (static_cast<int>(c.headless->Eventos.size()) < n - 1) c.headless->Eventos.push_back(nullptr);
        c.headless->Eventos.push_back(std::move(paso));
    }
};

TEST_F(ClienteRed, DealIsTakenIntoOwnNumbering) {
    const std::string r = RegistroDeReparto(1);
    ASSERT_TRUE(RecibeMensajeRed(c, 0, "TRV4612" + r));
    EsperaRepartoRed(c);
    EXPECT_TRUE(c.flujo.RepartoRecibido.empty());
    EXPECT_TRUE(c.flujo.ColaMensajesRed.empty());
    EXPECT_EQ(c.partida.RegistroMano, r);
    // Administrator seat v is seat v + 2 here (wrapping): its seat 1 (tiles 1..7) is our seat 3.
    for (int v = 1; v <= 4; ++v) {
        const int local = JugadorLocalDeRed(c, static_cast<std::int16_t>(v));
        EXPECT_EQ(local, (v + 1) % 4 + 1);
        for (int i = 1; i <= 7; ++i) {
            const auto& k = c.mesa.Manos[local][i];
            EXPECT_EQ(NumeroDeFicha(k.PintaA, k.PintaB), 7 * (v - 1) + i);
            EXPECT_EQ(k.Estado, FichaEnMano);
        }
        EXPECT_EQ(c.mesa.Manos[local][8].Estado, CasillaVacia);
        EXPECT_EQ(c.mesa.FichasEnMano[local], 7);
        EXPECT_EQ(c.mesa.FichasRecibidas[local], 7);
    }
    const auto paneles = c.headless->De("MuestraPanelEspera");
    ASSERT_FALSE(paneles.empty());
    EXPECT_EQ(paneles[0].argumentos,
              (std::vector<std::string>{"Juego en red",
                                        "Está pendiente de la comunicación del Administrador informando del "
                                        "reparto inicial de fichas. Permanezca a la espera.\r\n",
                                        "5"}));
}

TEST_F(ClienteRed, InactiveSeatsGetNoTiles) {
    // Three seated: the administrator's seat 1 is empty, that is our seat 3.
    for (int s = 1; s <= 4; ++s) c.partida.EstadoJugador[s] = s == 3 ? 2 : 1;
    c.mesa.FichasMonton = 7;
    c.mesa.FichasEnMano[3] = c.mesa.FichasRecibidas[3] = 5;  // left from an earlier hand
    RecibeMensajeRed(c, 0, "TRV4612" + RegistroDeReparto(1, 3));
    EsperaRepartoRed(c);
    EXPECT_EQ(c.mesa.FichasEnMano[3], 0);
    EXPECT_EQ(c.mesa.FichasRecibidas[3], 0);
    for (int s : {1, 2, 4}) EXPECT_EQ(c.mesa.FichasEnMano[s], 7);
    EXPECT_EQ(NumeroDeFicha(c.mesa.Monton[1].PintaA, c.mesa.Monton[1].PintaB), 22);
    EXPECT_EQ(c.mesa.Monton[8].PintaA, PintaNinguna);
}

// A deal that fails its check is refused as a lost administrator: the wait
// ends at once, nothing of the deal is taken, and the network service closes
// the connection and says why. A deal of an earlier hand, damaged or not, is
// only ignored, and the wait goes on.
TEST_F(ClienteRed, AnEarlierHandIsIgnoredAndADamagedDealIsRefusedAsALostAdministrator) {
    const std::string buena = RegistroDeReparto(1);
    std::string repetida = buena;  // 0/0 twice, 6/6 missing
    repetida[ColumnaCasillaMano(4, 7, 1) - 1] = '0';
    repetida[ColumnaCasillaMano(4, 7, 2) - 1] = '0';
    std::string letra = buena;
    letra[1] = 'x';
    std::string estado = buena;
    estado[ColumnaCasillaMano(2, 3, 3) - 1] = '1';
    std::string sobrante = buena;  // a tile in slot 8
    sobrante[ColumnaCasillaMano(1, 8, 1) - 1] = '3';
    std::string monton = buena;  // a stock slot filled with no stock
    monton[ColumnaCasillaMonton(1, 1) - 1] = '2';
    std::string anterior = repetida;  // damaged, of the previous hand
    anterior.replace(0, 3, "000");
    const std::pair<const char*, std::string> malas[] = {
        {"a tile twice", repetida}, {"no hand number", letra}, {"a slot played", estado},
        {"a tile past the hand", sobrante}, {"a stock with no stock", monton}};
    for (const auto& [nombre, mala] : malas) {
        SCOPED_TRACE(nombre);
        c.headless->OlvidaLlamadas();
        c.partida.RegistroMano.clear();
        c.flujo.RepartoRecibido = anterior;
        EnLaPasada(2, [m = mala](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV4612" + m); });
        EnLaPasada(3, [&](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV4612" + buena); });
        EXPECT_FALSE(EsperaRepartoRed(c));
        CompruebaRechazado(2);
        EXPECT_EQ(Incidencias(), (std::vector<std::string>{"Reparto de la mano 0 ignorado: se espera la mano 1",
                                                           RepartoRechazado}));
        c.headless->Eventos.clear();
        VaciaColaRed(c);
    }
}

// A deal of three seats and a stock whose slots disagree: a tile dealt to a hand and
// to the stock, a tile dealt as already played, or a dealt slot without a tile. Each is
// refused as any damaged deal is, and the next deal is never waited for.
TEST_F(ClienteRed, ADealWithATileInAHandAndTheStockOrOnePlayedIsRefused) {
    for (int s = 1; s <= 4; ++s) c.partida.EstadoJugador[s] = s == 3 ? 2 : 1;
    c.mesa.FichasMonton = 7;
    const std::string buena = RegistroDeReparto(1, 3);
    std::string enMonton = buena;  // the stock's first tile is the 0-0 of administrator seat 2
    enMonton[ColumnaCasillaMonton(1, 1) - 1] = '0';
    enMonton[ColumnaCasillaMonton(1, 2) - 1] = '0';
    std::string jugada = buena;
    jugada[ColumnaCasillaMano(3, 4, 3) - 1] = '1';
    std::string vaciada = buena;  // a dealt slot with no tile: its tile is nowhere
    vaciada.replace(static_cast<std::size_t>(ColumnaCasillaMano(3, 4, 1) - 1), 3, "999");
    for (const std::string& mala : {enMonton, jugada, vaciada}) {
        SCOPED_TRACE(mala == jugada    ? "a tile played"
                     : mala == vaciada ? "a slot without a tile"
                                       : "a tile in the stock too");
        c.headless->OlvidaLlamadas();
        c.partida.RegistroMano.clear();
        EnLaPasada(1, [mala](Contexto& cc) { cc.flujo.RepartoRecibido = mala; });
        EnLaPasada(2, [&](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV4612" + buena); });
        EXPECT_FALSE(EsperaRepartoRed(c));
        CompruebaRechazado(1);
        EXPECT_EQ(Incidencias(), std::vector<std::string>{RepartoRechazado});
        c.headless->Eventos.clear();
        VaciaColaRed(c);
    }
}

// What came before the deal belongs to an earlier one and is dropped; the
// decision and the leader that came after it stay for this hand, as does the
// next deal.
TEST_F(ClienteRed, DealWaitDropsWhatCameBeforeTheDealAndKeepsWhatCameAfter) {
    for (const char* m : {"TRV4606abcde", "TRV46051", "TRV4602x", "TRV46013"}) RecibeMensajeRed(c, 0, m);
    const std::string siguiente = RegistroDeReparto(2);
    for (const std::string& m : {"TRV4612" + RegistroDeReparto(1), std::string("TRV46050"), std::string("TRV46014"),
                                 "TRV4612" + siguiente})
        RecibeMensajeRed(c, 0, m);
    EXPECT_TRUE(EsperaRepartoRed(c));
    EXPECT_EQ(c.partida.RegistroMano, RegistroDeReparto(1));
    EXPECT_EQ(prueba::TextoCola(c), "050" "014" "12" + siguiente);
    const std::string antes = " descartado: no se esperaba antes del reparto";
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{"Mensaje 06abcde" + antes, "Mensaje 051" + antes,
                                                       "Mensaje 02x" + antes, "Mensaje 013" + antes}));
}

TEST_F(ClienteRed, DealBringsTheAdministratorsDrawForTheCommentary) {
    std::string r = RegistroDeReparto(1);
    r.replace(ColumnaAzarMano - 1, 2, "42");
    c.mesa.AzarMano = 7;
    RecibeMensajeRed(c, 0, "TRV4612" + r);
    EXPECT_TRUE(EsperaRepartoRed(c));
    EXPECT_EQ(c.mesa.AzarMano, 42);
    // Not two digits: the own draw stays.
    r.replace(ColumnaAzarMano - 1, 2, " 9");
    c.partida.RegistroMano = r;
    RecibeRepartoRed(c);
    EXPECT_EQ(c.mesa.AzarMano, 42);
}

// Each wait of the start of a hand gives up after the pass in which its game
// was replaced (the new game's deal and leader, come meanwhile, stay for it),
// the program began to end, or network play was closed on this client (which
// stops the game).
TEST_F(ClienteRed, WaitsGiveUpWhenTheGameIsReplacedOrTheProgramEndsOrNetworkPlayCloses) {
    enum Corte { Nueva, Salir, SinRed };
    const std::string nueva = RegistroDeReparto(1);
    for (const Corte corte : {Nueva, Salir, SinRed}) {
        SCOPED_TRACE(corte == Nueva ? "new game" : corte == Salir ? "exit" : "network play closed");
        auto corta = [corte](Contexto& cc) {
            if (corte == Salir) cc.flujo.SalirPrograma = true;
            else if (corte == Nueva) cc.partida.PartidaEnJuego = false;
            else cc.flujo.JuegoEnRed = false;
        };
        auto prepara = [&] {
            c.partida.PartidaEnJuego = true;
            c.flujo.SalirPrograma = false;
            c.flujo.JuegoEnRed = true;
            c.flujo.RepartoRecibido.clear();
            VaciaColaRed(c);
            c.headless->OlvidaLlamadas();
        };
        prepara();
        EnLaPasada(2, [corta, nueva](Contexto& cc) {
            RecibeMensajeRed(cc, 0, "TRV4612" + nueva);
            RecibeMensajeRed(cc, 0, "TRV46014");
            corta(cc);
        });
        EXPECT_FALSE(EsperaRepartoRed(c));
        EXPECT_EQ(prueba::TextoCola(c), "12" + nueva + "014");
        EXPECT_EQ(c.headless->Cuenta("MuestraPanelEspera"), 2);  // not drawn again after the pass
        const auto controles = c.headless->De("MuestraControl");
        ASSERT_FALSE(controles.empty());
        EXPECT_EQ(controles.back().argumentos, (std::vector<std::string>{"Pic_Info", "0"}));
        EXPECT_EQ(c.partida.PartidaEnJuego, corte == Salir);

        prepara();
        EnLaPasada(1, corta);
        EXPECT_FALSE(DevolucionFichasRed(c, {0, 5, 0, 0, 0}, 5));
        EXPECT_FALSE(c.flujo.EsperandoRed);
        EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);
        EXPECT_EQ(c.partida.PartidaEnJuego, corte == Salir);

        // The client's own person answers once the game is over: nothing is sent.
        prepara();
        c.headless->AlMostrarMensaje = [corta](Contexto& cc, const std::string&, const std::string&) { corta(cc); };
        EXPECT_FALSE(DevolucionFichasRed(c, {0, 0, 0, 0, 5}, 5));
        EXPECT_EQ(c.headless->Cuenta("EnviaAlAdministrador"), 0);
        c.headless->AlMostrarMensaje = nullptr;

        // Returned, and waiting for the administrator's new deal.
        prepara();
        c.headless->Respuestas = {false};
        EnLaPasada(1, corta);
        EXPECT_FALSE(DevolucionFichasRed(c, {0, 0, 0, 0, 5}, 5));
        EXPECT_EQ(c.headless->Cuenta("EnviaAlAdministrador"), 1);
        EXPECT_EQ(c.headless->De("MuestraControl").back().argumentos, (std::vector<std::string>{"Pic_Info", "0"}));
        EXPECT_EQ(c.partida.PartidaEnJuego, corte == Salir);

        prepara();
        EnLaPasada(1, corta);
        EsperaSalidorRed(c);
        EXPECT_EQ(c.mesa.JugadorSalida, 0);
        EXPECT_EQ(c.partida.PartidaEnJuego, corte == Salir);
    }
}

TEST_F(ClienteRed, StartOfAHandReturnsWhenItsDealWaitGivesUp) {
    for (int s = 1; s <= 4; ++s) c.partida.EstadoJugador[s] = 1;
    c.partida.NumMano = 0;
    c.partida.SistemaReparto = 2;
    c.mesa.ManoEnJuego = false;
    EnLaPasada(1, [](Contexto& cc) { cc.partida.PartidaEnJuego = false; });
    ComienzaMano(c);
    EXPECT_FALSE(c.mesa.ManoEnJuego);
    EXPECT_EQ(c.headless->Cuenta("DibujaManoJugador"), 0);
    EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);
}

TEST_F(ClienteRed, ReceivingChecksCodeLengthAndDirection) {
    EXPECT_FALSE(RecibeMensajeRed(c, 0, "TRV4608"));       // a new game: not this layer's
    EXPECT_FALSE(RecibeMensajeRed(c, 0, "XXX4601"));
    EXPECT_TRUE(RecibeMensajeRed(c, 0, "TRV46012"));
    EXPECT_TRUE(RecibeMensajeRed(c, 0, "TRV460612"));      // short play: dropped
    EXPECT_TRUE(RecibeMensajeRed(c, 0, "TRV4612" + std::string(100, '0')));
    EXPECT_TRUE(RecibeMensajeRed(c, 0, "TRV46061234A"));
    EXPECT_EQ(prueba::TextoCola(c), "01206123" "4A");
    EXPECT_TRUE(c.flujo.RepartoRecibido.empty());
    EXPECT_EQ(Incidencias().size(), 2u);

    Contexto a;
    a.flujo.JuegoEnRed = true;
    a.flujo.RolRed = 1;
    a.flujo.PuestoRed = 4;
    EXPECT_TRUE(RecibeMensajeRed(a, 2, "TRV46051"));
    EXPECT_TRUE(RecibeMensajeRed(a, 1, "TRV46013"));           // only the administrator names leaders
    EXPECT_TRUE(RecibeMensajeRed(a, 1, "TRV4612" + RegistroDeReparto(1)));  // nor deals
    EXPECT_EQ(prueba::TextoCola(a), "051");
    EXPECT_EQ(prueba::OrigenesCola(a), (std::vector<std::int16_t>{2}));
    EXPECT_TRUE(a.flujo.RepartoRecibido.empty());
}

TEST_F(ClienteRed, LeaderWaitDropsWhatItCannotUse) {
    for (int s = 1; s <= 4; ++s) c.partida.EstadoJugador[s] = s == 3 ? 2 : 1;
    // Their seat 1 is our empty seat 3; 9 is no seat; a play before the leader.
    for (const char* m : {"TRV46019", "TRV46011", "TRV4602x", "TRV4605a"}) RecibeMensajeRed(c, 0, m);
    EnLaPasada(3, [](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV46014"); });
    EsperaSalidorRed(c);
    EXPECT_EQ(c.mesa.JugadorSalida, 2);
    EXPECT_TRUE(c.flujo.ColaMensajesRed.empty());
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{
                                 "Mensaje 019 descartado: salidor no válido",
                                 "Mensaje 011 descartado: salidor no válido",
                                 "Mensaje 02x descartado: no se esperaba antes del salidor",
                                 "Mensaje 05a descartado: decisión no válida"}));
    EXPECT_EQ(c.headless->De("MuestraControl").back().argumentos, (std::vector<std::string>{"Pic_Info", "0"}));
}

// By this client's reading nobody had to decide on returned tiles; by the
// administrator's somebody did, and his decision comes before the leader: a
// kept hand waits on for its leader, a returned one is dealt again (its new
// deal left for the deal wait).
TEST_F(ClienteRed, LeaderWaitTakesTheAdministratorsDecision) {
    const std::string nuevo = RegistroDeReparto(1);
    RecibeMensajeRed(c, 0, "TRV46050");
    RecibeMensajeRed(c, 0, "TRV46013");
    EXPECT_FALSE(EsperaSalidorRed(c));
    EXPECT_EQ(c.mesa.JugadorSalida, 1);
    RecibeMensajeRed(c, 0, "TRV46051");
    RecibeMensajeRed(c, 0, "TRV4612" + nuevo);
    EXPECT_TRUE(EsperaSalidorRed(c));
    EXPECT_EQ(c.mesa.JugadorSalida, 0);
    EXPECT_EQ(prueba::TextoCola(c), "12" + nuevo);
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{
                                 "Decisión de devolver fichas recibida antes del salidor: se juega la mano repartida",
                                 "Decisión de devolver fichas recibida antes del salidor: se reparte de nuevo"}));
}

TEST_F(ClienteRed, ReturnWaitOnAClient) {
    c.partida.NombreJugador[1] = "Ana";
    std::array<std::int16_t, 5> dobles{0, 5, 0, 0, 0};  // our seat 1: a computer, decided by the administrator
    RecibeMensajeRed(c, 0, "TRV4606abcde");
    EnLaPasada(2, [](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV46051"); });
    EXPECT_TRUE(DevolucionFichasRed(c, dobles, 5));
    EXPECT_FALSE(c.flujo.EsperandoRed);
    const auto panel = c.headless->De("MuestraPanelEspera").at(0).argumentos;
    EXPECT_EQ(panel, (std::vector<std::string>{"Opción de devolver fichas",
                                               "El jugador Ana tiene 5 dobles entre sus fichas iniciales y debe "
                                               "decidir si las acepta o las rechaza. Permanezca a la espera.\r\n",
                                               "5"}));
    EXPECT_EQ(c.headless->De("MuestraMensaje").at(0).argumentos,
              (std::vector<std::string>{"Opción de devolver fichas",
                                        "El jugador Ana tiene 5 dobles entre sus fichas iniciales y ha optado por "
                                        "rechazarlas y repetir el juego.",
                                        "3", "1", "2158"}));
    EXPECT_EQ(Incidencias().size(), 1u);  // the play

    // Kept: no announcement. A decision other than 0 or 1 is dropped.
    c.headless->OlvidaLlamadas();
    RecibeMensajeRed(c, 0, "TRV4605x");
    RecibeMensajeRed(c, 0, "TRV46050");
    EXPECT_FALSE(DevolucionFichasRed(c, dobles, 5));
    EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{"Mensaje 05x descartado: decisión no válida"}));

    // The leader before any decision: the hand stands and the leader stays queued.
    RecibeMensajeRed(c, 0, "TRV46013");
    EXPECT_FALSE(DevolucionFichasRed(c, dobles, 5));
    EXPECT_EQ(prueba::TextoCola(c), "013");
    EsperaSalidorRed(c);
    EXPECT_EQ(c.mesa.JugadorSalida, 1);

    // Below the threshold nothing happens.
    EXPECT_FALSE(DevolucionFichasRed(c, {0, 4, 3, 0, 2}, 5));
}

// A return goes on once the administrator's new deal comes; when his leader
// comes in its place (by his rules nothing was to be returned) the hand is
// played as dealt, the leader left for the leader wait.
TEST_F(ClienteRed, OwnPersonDecidesAndTellsTheAdministrator) {
    std::array<std::int16_t, 5> dobles{0, 0, 0, 0, 4};
    c.headless->Respuestas = {false, true, false};
    const std::string nuevo = "12" + RegistroDeReparto(1);
    EnLaPasada(2, [&](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV46" + nuevo); });
    EXPECT_TRUE(DevolucionFichasRed(c, dobles, 4));
    EXPECT_EQ(prueba::TextoCola(c), nuevo);
    VaciaColaRed(c);
    EXPECT_FALSE(DevolucionFichasRed(c, dobles, 4));
    EnLaPasada(1, [](Contexto& cc) { RecibeMensajeRed(cc, 0, "TRV46013"); });
    EXPECT_FALSE(DevolucionFichasRed(c, dobles, 4));
    EXPECT_EQ(prueba::TextoCola(c), "013");
    EXPECT_EQ(Incidencias(),
              std::vector<std::string>{"Salidor recibido tras devolver las fichas: se juega la mano repartida"});
    EXPECT_EQ(c.headless->De("EnviaAlAdministrador").at(0).argumentos[0], "TRV46051");
    EXPECT_EQ(c.headless->De("EnviaAlAdministrador").at(1).argumentos[0], "TRV46050");
    EXPECT_EQ(c.headless->De("EnviaAlAdministrador").at(2).argumentos[0], "TRV46051");
    EXPECT_EQ(c.headless->De("MuestraMensaje").at(0).argumentos,
              (std::vector<std::string>{"Opción de devolver fichas",
                                        "Tiene 4 dobles  entre sus fichas iniciales. ¿Desea seguir jugando con "
                                        "ellas (Aceptar) o rechazarlas y repetir la mano (Cancelar)?",
                                        "3", "2", "2158"}));
    EXPECT_EQ(c.headless->Cuenta("EnviaACliente"), 0);
}

class AdministradorRed : public ClienteRed {
protected:
    void SetUp() override {
        ClienteRed::SetUp();
        c.flujo.RolRed = 1;
        c.flujo.PuestoRed = 4;
        c.partida.ControlJugador = {0, 3, 3, 2, 1};
        c.headless->ClientesConectados = {false, true, true, false};
        c.partida.NombreJugador[2] = "Bea";
    }
    std::vector<std::pair<std::string, std::string>> Enviados() const {
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto& l : c.headless->De("EnviaACliente")) r.emplace_back(l.argumentos[0], l.argumentos[1]);
        return r;
    }
};

TEST_F(AdministradorRed, RemoteDecisionOnlyFromTheDecidersConnection) {
    std::array<std::int16_t, 5> dobles{0, 0, 4, 0, 0};
    RecibeMensajeRed(c, 1, "TRV46051");    // another client's computer
    RecibeMensajeRed(c, 1, "TRV4606abcde");
    RecibeMensajeRed(c, 2, "TRV4605z");
    EnLaPasada(2, [](Contexto& cc) { RecibeMensajeRed(cc, 2, "TRV46051"); });
    EXPECT_TRUE(DevolucionFichasRed(c, dobles, 4));
    EXPECT_EQ(Incidencias(), (std::vector<std::string>{
                                 "Mensaje 051 descartado: no viene del ordenador del jugador que decide",
                                 "Mensaje 06abcde descartado: no se esperaba durante la decisión de devolver fichas",
                                 "Mensaje 05z descartado: decisión no válida"}));
    EXPECT_TRUE(c.flujo.ColaMensajesRed.empty());
    EXPECT_EQ(Enviados(), (std::vector<std::pair<std::string, std::string>>{{"1", "TRV46051"}}));
    EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);  // nothing announced after a remote decision
}


// Network play closed with the decider's seat still remote (the
// administrator went to the room to reconnect, or left): nobody can decide for
// it, so the game stops there and nothing is sent.
TEST_F(AdministradorRed, RemoteDecisionWaitStopsTheGameOnceNetworkPlayIsOffWithTheSeatRemote) {
    EnLaPasada(2, [](Contexto& cc) { cc.flujo.JuegoEnRed = false; });
    EXPECT_FALSE(DevolucionFichasRed(c, {0, 0, 4, 0, 0}, 4));
    EXPECT_FALSE(c.partida.PartidaEnJuego);
    EXPECT_FALSE(c.flujo.EsperandoRed);
    EXPECT_TRUE(Enviados().empty());
    EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);
}

// The decider's person lost and his seat left to the computer: once the wait
// ends (Continue, or network play closed with him the last), the seat decides
// as computer seats do, and the clients left are told.
TEST_F(AdministradorRed, ADecidersSeatLeftToTheComputerDecidesAsAComputerSeat) {
    for (const bool ultimo : {false, true}) {
        SCOPED_TRACE(ultimo ? "the last remote person" : "another person left");
        c.headless->OlvidaLlamadas();
        // The last one: seat 1 is the computer's, nobody left to tell.
        c.partida.ControlJugador[1] = ultimo ? 2 : 3;
        c.headless->ClientesConectados = {false, !ultimo, true, false};
        c.partida.ControlJugador[2] = 3;
        c.flujo.JuegoEnRed = true;
        EnLaPasada(2, [ultimo](Contexto& cc) {
            EXPECT_EQ(cc.flujo.PuestoEsperadoRed, 2);
            cc.partida.ControlJugador[2] = 2;
            if (ultimo) cc.flujo.JuegoEnRed = false;
            else cc.flujo.EsperandoRed = false;  // Continue
        });
        EXPECT_TRUE(DevolucionFichasRed(c, {0, 0, 4, 0, 0}, 4));
        EXPECT_EQ(c.flujo.PuestoEsperadoRed, 0);
        EXPECT_EQ(c.headless->De("MuestraMensaje").at(0).argumentos,
                  (std::vector<std::string>{"Opción de devolver fichas",
                                            "El jugador Bea tiene 4 dobles entre sus fichas iniciales y ha optado por "
                                            "rechazarlas y repetir el juego.",
                                            "3", "1", "2158"}));
        EXPECT_TRUE(c.partida.PartidaEnJuego);
        using Envios = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(Enviados(), (ultimo ? Envios{} : Envios{{"1", "TRV46051"}}));
    }
}

TEST_F(AdministradorRed, ComputerSeatReturnsAndEveryClientIsTold) {
    c.partida.NombreJugador[3] = "Eva";
    EXPECT_TRUE(DevolucionFichasRed(c, {0, 0, 0, 5, 0}, 5));
    EXPECT_EQ(c.headless->De("MuestraMensaje").at(0).argumentos,
              (std::vector<std::string>{"Opción de devolver fichas",
                                        "El jugador Eva tiene 5 dobles entre sus fichas iniciales y ha optado por "
                                        "rechazarlas y repetir el juego.",
                                        "3", "1", "2158"}));
    EXPECT_EQ(Enviados(), (std::vector<std::pair<std::string, std::string>>{{"1", "TRV46051"}, {"2", "TRV46051"}}));
    // His own person keeps them: "0" to everybody.
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    EXPECT_FALSE(DevolucionFichasRed(c, {0, 0, 0, 0, 4}, 4));
    EXPECT_EQ(Enviados(), (std::vector<std::pair<std::string, std::string>>{{"1", "TRV46050"}, {"2", "TRV46050"}}));
    EXPECT_EQ(c.headless->Cuenta("EnviaAlAdministrador"), 0);
}

TEST_F(AdministradorRed, DealAndLeaderGoToEveryClient) {
    c.mesa.JugadorSalida = 3;
    EnviaSalidorRed(c);
    c.partida.NumMano = 7;
    EnviaRepartoRed(c);
    const auto todos = c.headless->De("EnviaATodos");
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].argumentos[0], "TRV46013");
    EXPECT_EQ(todos[1].argumentos[0].substr(0, 10), "TRV4612007");
    EXPECT_EQ(todos[1].argumentos[0].size(), 7u + 3730u);
}

}  // namespace
}  // namespace tarvelo
