// The conclusions and the opening-lead advice of every analysed turn of
// seeded games between computer seats at level 100 in Tutorial mode (every
// turn analysed), against texts kept in dorados/. A change of wording, of the
// driver or of the computer player's facts shows up as a difference here.
// TARVELO_ESCRIBE_DORADOS=1 rewrites the files (look at the difference before
// committing it).
#include <gtest/gtest.h>

#include "analysis/analisis.h"
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/texto1252.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvelo {
namespace {

// The real computer player; after each choice the analysed turn's closing
// sections are kept, CR LF written as line ends.
class JugadorQueAnota final : public ServicioJugador {
public:
    std::string Textos;
    void EligeJugada(Contexto& c) override {
        jugador_.EligeJugada(c);
        // A turn may be chosen again (for the Tutor) before it is played: kept once.
        const std::pair<int, int> turno{c.partida.NumMano, c.mesa.NumJugada};
        if (!ProcedeAnalisisJugada(c) || turno == ultimo_) return;
        ultimo_ = turno;
        const std::string& t = c.eleccion.Tex_Ana;
        std::string seccion;
        if (c.mesa.NumJugada == 1) {
            const auto pos = t.find("\r\n       ANALISIS DE LA SALIDA");
            if (pos != std::string::npos) seccion = t.substr(pos);
        } else if (c.eleccion.NumOpciones >= 1) {
            seccion = t.substr(ByteDeCaracter(t, c.eleccion.PosTextoConclusiones));
        }
        std::ostringstream s;
        s << "=== mano " << c.partida.NumMano << " jugada " << c.mesa.NumJugada << " asiento " << c.mesa.JugadorTurno
          << " opciones " << c.eleccion.NumOpciones << " ===\n";
        for (std::size_t i = 0; i < seccion.size(); ++i) {
            if (seccion[i] == '\r' && i + 1 < seccion.size() && seccion[i + 1] == '\n') continue;
            s << seccion[i];
        }
        s << "\n";
        Textos += s.str();
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    JugadorComputadora jugador_;
    std::pair<int, int> ultimo_{0, 0};
};

std::string Juega(std::uint64_t desfase) {
    Contexto c;
    prueba::Guion g;
    prueba::CarpetaDatos carpeta;
    prueba::PreparaMesa(c, g, carpeta);
    JugadorQueAnota jugador;
    AnalisisDelPrograma analisis;
    c.jugador = &jugador;
    c.analisis = &analisis;
    prueba::PonJugadores(c, 1, 4);
    c.partida.ModalidadTutorial = true;
    // One hand: the game stops when the next one is dealt.
    g.antes = [](Contexto& cc) {
        if (cc.partida.NumMano > 1) cc.partida.PartidaEnJuego = false;
        return false;
    };
    for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
    static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(desfase);
    ComienzaPartida(c);
    return jugador.Textos;
}

std::filesystem::path Dorado(const std::string& nombre) {
    return std::filesystem::path(__FILE__).parent_path() / "dorados" / nombre;
}

TEST(ConclusionesSemilla, SeededGamesReadAsKept) {
    const bool escribe = std::getenv("TARVELO_ESCRIBE_DORADOS") != nullptr;
    for (std::uint64_t vez : {1u, 2u, 3u}) {
        const std::string texto = Juega(vez * 104729);
        ASSERT_FALSE(texto.empty());
        // The same game reads the same the second time.
        EXPECT_EQ(Juega(vez * 104729), texto);
        const auto ruta = Dorado("conclusiones_" + std::to_string(vez) + ".txt");
        if (escribe) {
            std::ofstream(ruta, std::ios::binary) << texto;
            continue;
        }
        std::ifstream f(ruta, std::ios::binary);
        ASSERT_TRUE(f.good()) << ruta;
        std::stringstream guardado;
        guardado << f.rdbuf();
        EXPECT_EQ(texto, guardado.str()) << ruta;
    }
}

}  // namespace
}  // namespace tarvelo
