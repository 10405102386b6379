// The options section end to end: turns of a hand dealt and played by hand,
// chosen by the real computer player with the program's analysis service
// (texts checked against the wordings by hand); the holder a criterion names
// for codes 423 and 446. Whole seeded games in Tutorial mode, run twice, are
// compared on the whole analysis text in analisis_partida_test.cpp.
#include "computer_player/mesa_prueba.h"

#include "analysis/servicio_analisis.h"
#include "engine/texto1252.h"

#include <string>
#include <vector>

namespace tarvelo::prueba {
namespace {

const std::string Cabecera =
    "        ==================\r\n        OPCIONES DE JUGADA\r\n        ==================\r\n\r\n";

// The options section of an analysis text, from its title to the next
// section (or the end); empty when there is none.
std::string SeccionOpciones(const std::string& texto) {
    const auto inicio = texto.find(Cabecera);
    if (inicio == std::string::npos) return {};
    const auto fin = texto.find("\r\n\r\n\r\n     ====", inicio);
    return texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
}

class OpcionesPartida : public MesaInferencia {
protected:
    AnalisisDelPrograma analisis;
    // The seat decides as a "Manual" seat would: the analysis text of its turn.
    std::string Analiza(int jugador) {
        c.analisis = &analisis;
        c.partida.ControlJugador[static_cast<std::size_t>(jugador)] = 1;
        c.mesa.JugadorTurno = static_cast<std::int16_t>(jugador);
        ++c.mesa.NumJugada;
        EligeJugada(c);
        --c.mesa.NumJugada;
        c.partida.ControlJugador[static_cast<std::size_t>(jugador)] = 2;
        return c.eleccion.Tex_Ana;
    }
};

TEST_F(OpcionesPartida, SeededTurnsOfAHand) {
    RepartoManoLarga();
    c.mesa.AzarMano = 10;
    Sale(1);
    EXPECT_EQ(SeccionOpciones(Analiza(1)), "") << "the opening lead has no options";
    Juega(1, 1, 0);
    EXPECT_EQ(SeccionOpciones(Analiza(2)),
              Cabecera +
                  "[1/2]: Tienes sólo un dos. Si la juegas fallarías a ese palo. Como no tienes el 2/0, los contrarios "
                  "podrían igualar a blancas, su palo de salida. Mandarías a un palo bajo, justificado porque tienes un "
                  "juego aceptable con dos dobles.\r\n\r\n"
                  "[0/6]: Tienes 3 seises, incluido también el seis doble, pero te queda sólo una ficha del palo que "
                  "cortas, por tanto, estarías a fallo de blancas si la juegas. No tienes el 6/1, por tanto, podría "
                  "igualar a unos la pareja contraria.\r\n\r\n"
                  "[1/4]: Tienes sólo un cuatro. Fallarías a cuatros si la juegas. La pareja contraria podría igualar a "
                  "blancas si tiene el 4/0.\r\n\r\n"
                  "[1/1]: Tienes 3 unos, incluida esta doble. Impide que los contrarios igualen a blancas y, como está "
                  "acompañada, no te deja a fallo de unos.");
    // The section's position: four characters past the text before its line breaks.
    const std::string& texto = c.eleccion.Tex_Ana;
    const std::string antes = texto.substr(0, texto.find("\r\n\r\n\r\n" + Cabecera));
    EXPECT_EQ(c.eleccion.PosOpciones, CaracteresTexto(antes) + 4);

    Juega(2, 2, 1, 1);
    Juega(3, 3, 0, 2);
    EXPECT_EQ(SeccionOpciones(Analiza(4)),
              Cabecera +
                  "[2/0]: Tienes sólo una blanca. Quedarías a fallo de ese palo si la jugases. Con esta ficha tapas el "
                  "palo abierto por tu compañero, palo que rehusó jugar Jugador3 que tuvo que tapar la salida de su "
                  "pareja y, además, abres el juego al palo al que ha salido la pareja contraria. Esta jugada "
                  "arriesgada está apoyada por un buen juego.\r\n\r\n"
                  "[3/2]: Tienes 3 doses. Esta ficha tapa el palo del jugador contrario, además de cuadrar la cadena al "
                  "palo de doses que jugó anteriormente tu compañero y que no pudo continuar Jugador3, que tuvo que "
                  "cortar la salida de su pareja. El jugador que salió no tendría opción de abrir de nuevo ninguno de "
                  "sus palos de salida por este lado porque tú tienes el 2/0 y ya está puesto el 2/1.\r\n\r\n"
                  "[2/3]: Tienes 3 treses. Esta ficha corta el palo que abrió tu compañero, palo que rehusó jugar "
                  "Jugador3 que tuvo que tapar la salida de su pareja. Además, cuadras la mano a treses, palo jugado "
                  "por los contrarios. Aunque estás respaldado porque tienes buenas fichas, es una jugada bastante "
                  "arriesgada. Impediría al jugador que salió abrir nuevamente ninguno de sus palos de salida por "
                  "esta rama porque tú tienes el 3/1 y ya está puesto el 3/0.\r\n\r\n"
                  "[3/1]: Tienes sólo un uno. Te quedarías a fallo de ese palo. Buena elección porque cortas el palo "
                  "del contrario.\r\n\r\n"
                  "[3/4]: Tienes 3 cuatros. Esta ficha es una buena opción porque corta el palo del contrario. El "
                  "jugador que salió tendría la opción de abrir nuevamente el juego a sus palos de salida (a blancas y "
                  "a unos).\r\n\r\n"
                  "[2/6]: Tienes 2 seises. Taparías el palo que tu compañero abrió anteriormente, palo que rehusó jugar "
                  "Jugador3 que tuvo que tapar la salida de su pareja. Permitiría al jugador que salió abrir "
                  "nuevamente el juego a blancas y a unos, sus palos de salida.");

    Juega(4, 2, 0, 1);
    Juega(1, 4, 0, 1);
    Juega(2, 5, 3, 2);
    Juega(3, 5, 0, 2);
    // The computer player judges from how Jugador1 played that he has no
    // treses (true here): no fact says so, so 426 does not state it.
    EXPECT_TRUE(c.conocimiento.PaloFalla[1][3]);
    EXPECT_FALSE(c.conocimiento.PaloFallaPorHechos[1][3]);
    EXPECT_EQ(SeccionOpciones(Analiza(4)),
              Cabecera +
                  "[4/6]: Tienes 2 seises. Cortas el palo abierto por Jugador1. Siguiendo esta ficha podría cerrar el "
                  "jugador que tenga el 6/0. Puntos estimados para el cierre -> Nosotros: 65  Ellos: 61.\r\n\r\n"
                  "[4/3]: Tienes 3 treses. Taparías el palo que ha jugado Jugador1.\r\n\r\n"
                  "[4/5]: Tienes sólo un cinco. Si la juegas quedas a fallo de cincos. Cortarías el palo que ha puesto "
                  "de cara Jugador1.");
}

// Codes 423 and 446 name whom the criterion found for the tile concerned: the
// double of the covered suit, then the firme of the open suit, each with its
// own possible holders.
class CriterioNombrado : public CriteriosFase {
protected:
    AnalisisDelPrograma analisis;
    void SetUp() override {
        CriteriosFase::SetUp();
        c.analisis = &analisis;
        SobreUnDos({{2, 3}, {1, 0}, {6, 1}}, 3);
    }
};

TEST_F(CriterioNombrado, TheHolderOfTheTileConcerned) {
    Grado(1, 2, 2, 2);
    Grado(3, 2, 2, 2);
    Grado(1, 3, 6, 2);
    Grado(2, 3, 6, 2);
    Candidata(2, 3);
    c.conocimiento.AtribucionPorHechos = c.conocimiento.Atribucion;  // the facts settle the same
    e.Tex_Ana = "[2/3]:";
    e.AhorcaDobleTapada = true;
    ValoraDoblesAhorcados(c, 1);
    EXPECT_EQ(e.Tex_Ana, "[2/3]: Ahorcas la doble de doses que tiene Jugador1 o Jugador3.");

    Nivel(76);
    e.FirmePaloAbierto = true;
    e.FichaFirmePaloAbierto = static_cast<std::int16_t>(NumeroDeFicha(3, 6));
    ValoraUltimasFichasFirme(c, 1);
    EXPECT_EQ(e.Tex_Ana, "[2/3]: Ahorcas la doble de doses que tiene Jugador1 o Jugador3. Dejarías con la firme de los "
                         "treses a Jugador1 o Jugador2.");
}

}  // namespace
}  // namespace tarvelo::prueba
