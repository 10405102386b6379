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

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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

// Seat 4 "Manual" lays the first tile that fits at each turn; the Tutor's
// feedback names the rank of that tile in the order of preference the
// conclusions stored in the same turn.
class ManualConOrden final : public ServicioJugador {
public:
    struct Turno {
        int jugada;
        int opciones;
        std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> orden;
    };
    std::vector<Turno> Turnos;
    void EligeJugada(Contexto& c) override {
        jugador_.EligeJugada(c);
        if (c.mesa.JugadorTurno == 4 && c.partida.NumMano == 1 &&
            (Turnos.empty() || Turnos.back().jugada != c.mesa.NumJugada))
            Turnos.push_back({c.mesa.NumJugada, c.eleccion.NumOpciones, c.eleccion.OrdenPreferencia});
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }

private:
    JugadorComputadora jugador_;
};

TEST(ConclusionesSemilla, TutorFeedbackNamesTheRankOfThePlay) {
    static const std::array<const char*, 13> ordinales{
        "", "Primera", "Segunda", "Tercera", "Cuarta", "Quinta", "Sexta", "Séptima", "Octava", "Novena", "Décima",
        "Undécima", "Duodécima"};
    int comprobados = 0;
    std::set<int> rangos;
    for (std::uint64_t vez : {1u, 2u, 3u, 4u}) {
        Contexto c;
        prueba::Guion g;
        g.clicaFichas = true;
        prueba::CarpetaDatos carpeta;
        prueba::PreparaMesa(c, g, carpeta);
        ManualConOrden jugador;
        AnalisisDelPrograma analisis;
        c.jugador = &jugador;
        c.analisis = &analisis;
        prueba::PonJugadores(c, 1, 4);
        c.partida.ControlJugador[4] = 1;
        c.ajustes.MostrarValoracionFicha = true;
        c.flujo.Chk_AnaActivar = {0, 0, 0};
        c.ajustes.MostrarConclusionesTutor = false;
        for (int s = 1; s <= 3; ++s) c.partida.NivelJugador[s] = 100;
        // The plays of seat 4 in hand 1, read from the records before the next deal.
        std::vector<RegJugada> jugadas;
        g.antes = [&jugadas](Contexto& cc) {
            if (cc.partida.NumMano == 1) {
                jugadas.assign(cc.mesa.Jugadas.begin(),
                               cc.mesa.Jugadas.begin() + std::min<std::size_t>(cc.mesa.Jugadas.size(),
                                                                               static_cast<std::size_t>(cc.mesa.NumJugada) + 1));
            }
            if (cc.partida.NumMano > 1) cc.partida.PartidaEnJuego = false;
            return false;
        };
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(vez * 7919);
        ComienzaPartida(c);

        std::vector<std::string> avisos;
        for (const auto& l : c.headless->De("MuestraTextoInfo"))
            if (l.argumentos[1] == "4") avisos.push_back(l.argumentos[0]);
        std::size_t k = 0;
        for (const auto& t : jugador.Turnos) {
            if (t.jugada == 1 || t.opciones < 2 || t.opciones > 21) continue;
            ASSERT_LT(static_cast<std::size_t>(t.jugada), jugadas.size());
            const RegJugada& r = jugadas[static_cast<std::size_t>(t.jugada)];
            int rango = 0;
            for (int i = 1; i <= t.opciones && rango == 0; ++i)
                if (t.orden[i][1] == r.CaraCubre && t.orden[i][2] == r.CaraAbre) rango = i;
            ASSERT_GE(rango, 1) << "the play made is in the order";
            ASSERT_LT(k, avisos.size());
            EXPECT_TRUE(avisos[k].starts_with(std::string(ordinales[rango]) + " opción del Tutor")) << avisos[k];
            ++k;
            ++comprobados;
            rangos.insert(rango);
        }
    }
    EXPECT_GT(comprobados, 4);
    EXPECT_GT(rangos.size(), 1u) << "the first tile that fits is not always the Tutor's";
}

}  // namespace
}  // namespace tarvelo
