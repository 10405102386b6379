// Whole seeded games in Tutorial mode with the real analysis behind the
// computer player: every turn is analysed, the whole analysis text of every
// turn is kept (history, options and conclusions alike), and a second run of
// the same game must give the same text at every turn; a position saved and
// loaded again must read the same. Golden histories of hands dealt by hand.
#include <gtest/gtest.h>

#include "analysis/analisis.h"
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using prueba::CarpetaDatos;
using prueba::Guion;

// The real computer player, keeping the analysis text of every analysed turn.
class JugadorConAnalisis final : public ServicioJugador {
public:
    std::vector<std::string> textos;
    std::function<void(Contexto&)> trasAnalisis;
    std::function<void(Contexto&)> antes;
    void EligeJugada(Contexto& c) override {
        if (antes) antes(c);
        real_.EligeJugada(c);
        if (!ProcedeAnalisisJugada(c)) return;
        textos.push_back(c.eleccion.Tex_Ana);
        if (trasAnalisis) trasAnalisis(c);
    }
    void AtribuyeFichas(Contexto& c) override { real_.AtribuyeFichas(c); }

private:
    JugadorComputadora real_;
};

struct MesaTutorial {
    Contexto c;
    Guion g;
    CarpetaDatos carpeta;
    JugadorConAnalisis jugador;
    AnalisisDelPrograma analisis;
    MesaTutorial(int modo, int activos, std::uint64_t semilla, std::int16_t limite) {
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        c.analisis = &analisis;
        prueba::PonJugadores(c, modo, activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.partida.ModalidadTutorial = true;
        c.partida.TantosPartida = c.partida.LimitePartida = limite;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(semilla);
    }
};

struct CasoBarrido {
    const char* nombre;
    int modo, activos;
    std::int16_t limite;
};

class BarridoAnalisis : public ::testing::TestWithParam<CasoBarrido> {};

TEST_P(BarridoAnalisis, EveryTurnReadsTheSameInASecondRun) {
    const CasoBarrido caso = GetParam();
    std::vector<std::string> primera;
    for (int vez = 0; vez < 2; ++vez) {
        MesaTutorial mesa(caso.modo, caso.activos, 7919, caso.limite);
        ComienzaPartida(mesa.c);
        const auto& textos = mesa.jugador.textos;
        ASSERT_GT(textos.size(), 20u);
        int conHistoria = 0;
        int conOpciones = 0;
        for (const std::string& t : textos) {
            EXPECT_EQ(t.find('{'), std::string::npos) << t;
            if (t.find("ANTECEDENTES DEL JUEGO") != std::string::npos) ++conHistoria;
            if (t.find("OPCIONES DE JUGADA") != std::string::npos) ++conOpciones;
        }
        EXPECT_GT(conHistoria, 10);
        // The options are written in pairs games only.
        if (caso.modo == 1) EXPECT_GT(conOpciones, 10);
        else EXPECT_EQ(conOpciones, 0);
        if (vez == 0) primera = textos;
        else EXPECT_EQ(textos, primera);
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, BarridoAnalisis,
                         ::testing::Values(CasoBarrido{"parejas", 1, 4, 60}, CasoBarrido{"individual", 2, 3, 40}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---- Golden texts of seeded hands ---------------------------------------------------

// The history of an analysis text with its tables: up to the heading of the
// next section (three line breaks, blanks and "="), or of the opening advice,
// which at the opening lead follows an empty history.
std::string Historia(std::string texto) {
    texto = texto.substr(0, texto.find("\r\n       ANALISIS DE LA SALIDA"));
    for (std::size_t i = texto.find("\r\n\r\n\r\n"); i != std::string::npos; i = texto.find("\r\n\r\n\r\n", i + 1)) {
        const std::size_t j = texto.find_first_not_of(' ', i + 6);
        if (j != std::string::npos && texto[j] == '=') return texto.substr(0, i);
    }
    return texto;
}

// The first hand of a game dealt by hand, with a chosen AzarMano: the analysis
// text at each analysed turn of that hand, by the number of the play about to
// be made (the history then tells the plays before it).
struct ManoDorada {
    MesaTutorial mesa;
    std::map<int, std::string> textos;
    ManoDorada(int modo, int activos, const std::vector<std::pair<std::int16_t, std::vector<std::int16_t>>>& manos,
               std::int16_t azar)
        : mesa(modo, activos, 104729, 1) {
        Contexto& c = mesa.c;
        c.partida.NombreJugador = {"", "Ana", "Bruno", "Carmen", "David"};
        c.partida.SistemaReparto = 1;  // dealt by hand, the stock from what is left
        for (const auto& [s, fichas] : manos)
            for (auto t : fichas) mesa.g.repartoManual.push_back({s, t});
        mesa.jugador.antes = [azar](Contexto& cc) {
            if (cc.partida.NumMano == 1) cc.mesa.AzarMano = azar;
        };
        mesa.jugador.trasAnalisis = [this](Contexto& cc) {
            if (cc.partida.NumMano == 1) textos[cc.mesa.NumJugada] = Historia(cc.eleccion.Tex_Ana);
        };
        ComienzaPartida(c);
    }
};

std::int16_t F(int a, int b) { return NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }

const std::string Seccion =
    "\r\n      ======================\r\n      ANTECEDENTES DEL JUEGO\r\n      ======================";

// A pairs hand, AzarMano 0: plays 1 to 5 take the game's own wordings (11,
// 298 by the 6 at end 1, 30, 53, and 259 by the blank at the other end).
TEST(HistoriaDorada, PairsHand) {
    ManoDorada m(1, 4,
                 {{1, {F(6, 6), F(6, 4), F(6, 2), F(5, 5), F(4, 1), F(3, 0), F(2, 2)}},
                  {2, {F(6, 5), F(6, 3), F(5, 4), F(4, 4), F(3, 3), F(2, 1), F(1, 0)}},
                  {3, {F(6, 1), F(6, 0), F(5, 3), F(5, 2), F(4, 3), F(4, 2), F(0, 0)}},
                  {4, {F(5, 1), F(5, 0), F(4, 0), F(3, 2), F(3, 1), F(2, 0), F(1, 1)}}},
                 0);
    const std::string j1 =
        "\r\n\r\nJugada  1 - Ana - [6/6]\r\nAna sale obligado al seis doble por ser la primera mano de esta partida.";
    const std::string j2 = "\r\n\r\nJugada  2 - David\r\nComo David pasa, sabemos que no tiene seises.";
    const std::string j3 =
        "\r\n\r\nJugada  3 - Carmen - [6/0]\r\nComo el anterior jugador ha pasado a seises, Carmen tiene que cortar el "
        "palo de la salida de su compañero. Deberíamos pensar que el palo de blancas no va a poner en aprietos a su "
        "compañero en su siguiente jugada.";
    const std::string j4 =
        "\r\n\r\nJugada  4 - Bruno - [6/5]\r\nEsta es una jugada razonable, puesto que Bruno ha cortado la salida del "
        "jugador contrario, evitando que puedan volver a golpear al compañero que ha pasado. Lo lógico sería pensar "
        "que el palo que ha abierto (el de cincos) es el más fuerte de los que podía elegir entre las fichas que "
        "cortaban la salida. Como su compañero ha pasado, asume el control relativo de la pareja.";
    const std::string j5 = "\r\n\r\nJugada  5 - Ana - [5/5]\r\nAna se ha doblado al palo de cincos.";
    // David passed against sixes: the others know it for certain (David sees no table of himself).
    const std::string fallaDavid =
        "\r\n\r\n\r\n  .......Palos que fallan.......\r\n             0  1  2  3  4  5  6\r\n"
        "             -  -  -  -  -  -  -\r\n  David....:                   X ";
    EXPECT_EQ(m.textos[1], "");
    EXPECT_EQ(m.textos[2], Seccion + j1);
    EXPECT_EQ(m.textos[3], Seccion + j1 + j2 + fallaDavid);
    EXPECT_EQ(m.textos[4], Seccion + j1 + j2 + j3 + fallaDavid);
    EXPECT_EQ(m.textos[5], Seccion + j1 + j2 + j3 + j4 + fallaDavid);
    EXPECT_EQ(m.textos[6], Seccion + j1 + j2 + j3 + j4 + j5);

    // Late in the hand, at Bruno's turn: a second opening (by the 1 at the other
    // end), a closing on the other side, a firme left open, the firme kept and
    // forced plays (one naming the last six), a pass; then Bruno's tables.
    const std::string& t = m.textos[24];
    EXPECT_NE(t.find("\r\n\r\nJugada 16 - Bruno - [4/5]\r\nBruno abre el palo de cincos por segunda vez en esta mano. "
                     "Continuando el palo de unos por el otro lado de la cadena, David puede cerrar a cincos con el "
                     "1/5. Ha dejado abierto este lado de la cadena para la firme de los cincos.\r\n\r\nJugada 17"),
              std::string::npos)
        << t;
    const std::string final =
        "\r\n\r\nJugada 21 - Ana - [4/6]\r\nAna se queda con la firme de los seises. Al no pensar en esta jugada, "
        "deducimos que Ana no puede tener más cuatros ni tampoco treses."
        "\r\n\r\nJugada 22 - David - [3/1]\r\nDeja a algún jugador con la firme del palo de unos. David no ha pensado "
        "esta jugada, por tanto, podemos suponer que no tiene el seis que queda."
        "\r\n\r\nJugada 23 - Carmen\r\nComo Carmen pasa, sabemos que no tiene seises ni unos."
        "\r\n\r\n\r\n  .......Fichas atribuídas......"
        "\r\n  Ana......: 6/2  "
        "\r\n  David....: 1/1  "
        "\r\n\r\n\r\n  .......Palos que fallan.......\r\n             0  1  2  3  4  5  6\r\n"
        "             -  -  -  -  -  -  -"
        "\r\n  Ana......: x  x     x  x  x    "
        "\r\n  David....:          x     x  X "
        "\r\n  Carmen...:    X     x     x  X ";
    ASSERT_GE(t.size(), final.size());
    EXPECT_EQ(t.substr(t.size() - final.size()), final);
}

// An individual game of three with a stock: draws are told as passes and show
// the tile taken, and a tile drawn is not counted as laid.
TEST(HistoriaDorada, IndividualHandWithAStock) {
    ManoDorada m(2, 3,
                 {{2, {F(6, 6), F(6, 3), F(5, 5), F(5, 1), F(4, 2), F(2, 0), F(1, 1)}},
                  {3, {F(6, 5), F(6, 2), F(5, 4), F(4, 4), F(3, 3), F(3, 0), F(1, 0)}},
                  {4, {F(6, 4), F(6, 1), F(5, 3), F(5, 2), F(4, 1), F(2, 2), F(0, 0)}}},
                 0);
    const std::string j1 =
        "\r\n\r\nJugada  1 - Bruno - [6/6]\r\nBruno sale obligado al seis doble por ser la primera mano de esta partida.";
    const std::string j2 =
        "\r\n\r\nJugada  2 - David - [6/4]\r\nDavid tiene que poner de cara un palo que pueda hacer daño al contrario, por "
        "lo que podemos pensar que el palo de cuatros es uno de los mejores de que dispone.";
    const std::string j3 =
        "\r\n\r\nJugada  3 - Carmen - [4/4]\r\nCarmen ha jugado una ficha doble. Hay que pensar que no tiene una ficha "
        "mixta que de entrada al compañero para poder repetir el juego de seises, su palo de salida.";
    const std::string j4 =
        "\r\n\r\nJugada  4 - Bruno - [4/2]\r\nSi Bruno no corta la salida del contrario hay que pensar que es porque no "
        "tiene seises. En caso contrario, se considera una jugada muy arriesgada, ya que el jugador que ha salido "
        "tiene ahora la oportunidad de igualar a su palo fuerte, a menos que Bruno tenga en su poder la ficha que "
        "permitiría a Bruno igualar el juego a seises (la 2/6) y dispusiera de un excelente juego de doses.";
    // 260 by the six at the other end (a wording of ours), then 296's third by the 2 at end 1.
    const std::string j5 =
        "\r\n\r\nJugada  5 - David - [2/5]\r\nDavid pone en juego el palo de cincos, del que todavía no había salido "
        "ninguna ficha. Ha pasado su compañero y, por tanto, va a asumir la mano relativa de la pareja.";
    EXPECT_EQ(m.textos[2], Seccion + j1);
    EXPECT_EQ(m.textos[3], Seccion + j1 + j2);
    EXPECT_EQ(m.textos[4], Seccion + j1 + j2 + j3);
    EXPECT_EQ(m.textos[5], Seccion + j1 + j2 + j3 + j4);
    EXPECT_EQ(m.textos[6], Seccion + j1 + j2 + j3 + j4 + j5);

    const std::string& t = m.textos.rbegin()->second;
    EXPECT_NE(t.find("\r\n\r\nJugada 14 - Bruno - [3/1]\r\nComo Bruno pasa, sabemos que no tiene seises ni treses."
                     "\r\n\r\nJugada 15 - Bruno - [3/1]\r\nEste jugador toma el control relativo de la pareja, puesto que "
                     "ha pasado su compañero. Bruno no ha pensado esta jugada, por tanto, podemos suponer que no tiene "
                     "treses ni seises.\r\n\r\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\r\n\r\nJugada 17 - Carmen - [1/0]\r\nToma el control relativo de la pareja porque ha pasado su "
                     "compañero. Como Carmen no ha pensado esta jugada, suponemos que no tiene más unos.\r\n\r\n"),
              std::string::npos)
        << t;
}

// A position saved in the middle of a hand and loaded into a new table reads
// the same at that turn.
TEST(HistoriaDorada, ASavedAndReloadedPositionReadsTheSame) {
    MesaTutorial mesa(1, 4, 7919, 1);
    CarpetaDatos copia;
    std::string codigo;
    std::string esperado;
    std::int16_t jugada = 0;
    mesa.jugador.trasAnalisis = [&](Contexto& cc) {
        if (!esperado.empty() || cc.mesa.NumJugada < 9) return;
        esperado = cc.eleccion.Tex_Ana;
        jugada = cc.mesa.NumJugada;
        codigo = cc.partida.CodigoPartida;
        const std::string ruta = cc.ajustes.RutaDatos;
        cc.ajustes.RutaDatos = copia.Texto();
        GrabaPartida(cc, codigo);
        cc.ajustes.RutaDatos = ruta;
    };
    ComienzaPartida(mesa.c);
    ASSERT_FALSE(esperado.empty());
    EXPECT_NE(esperado.find("Jugada  8"), std::string::npos);

    MesaTutorial otra(1, 4, 1, 100);
    otra.c.ajustes.RutaDatos = copia.Texto();
    CargaPartida(otra.c, codigo);
    ASSERT_EQ(otra.c.mesa.NumJugada, jugada);
    EXPECT_TRUE(otra.c.partida.ModalidadTutorial);
    otra.jugador.EligeJugada(otra.c);
    EXPECT_EQ(otra.c.eleccion.Tex_Ana, esperado);
}

}  // namespace
}  // namespace tarvelo
