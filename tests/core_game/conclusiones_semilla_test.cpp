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
#include "computer_player/simulacion.h"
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
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// The real computer player; a test may act before each choice and looks at the
// state after it.
class JugadorObservado final : public ServicioJugador {
public:
    std::function<void(Contexto&)> AntesDeElegir;
    std::function<void(Contexto&)> TrasElegir;
    void EligeJugada(Contexto& c) override {
        if (AntesDeElegir) AntesDeElegir(c);
        jugador_.EligeJugada(c);
        if (TrasElegir) TrasElegir(c);
    }
    void AtribuyeFichas(Contexto& c) override { jugador_.AtribuyeFichas(c); }
    // The look-ahead's last count, which only a count writes.
    const MemoriaSimulacion& Memoria() const { return jugador_.Memoria(); }

private:
    JugadorComputadora jugador_;
};

// A pairs game of computer seats with the program's analysis, stopped when
// its second hand is dealt.
struct PrimeraMano {
    Contexto c;
    prueba::Guion g;
    prueba::CarpetaDatos carpeta;
    JugadorObservado jugador;
    AnalisisDelPrograma analisis;
    std::function<void(Contexto&)> EnEspera;  // at every wait of hand 1

    explicit PrimeraMano(std::uint64_t desfase) {
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        c.analisis = &analisis;
        prueba::PonJugadores(c, 1, 4);
        g.antes = [this](Contexto& cc) {
            if (cc.partida.NumMano > 1) cc.partida.PartidaEnJuego = false;
            if (cc.partida.NumMano == 1 && EnEspera) EnEspera(cc);
            return false;
        };
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(desfase);
    }
};

// The closing sections of every analysed turn (a turn chosen again for the
// Tutor before it is played is kept once), CR LF written as line ends.
std::string Juega(std::uint64_t desfase) {
    PrimeraMano p(desfase);
    p.c.partida.ModalidadTutorial = true;
    for (int s = 1; s <= 4; ++s) p.c.partida.NivelJugador[s] = 100;
    std::string textos;
    std::pair<int, int> ultimo{0, 0};
    p.jugador.TrasElegir = [&](Contexto& c) {
        const std::pair<int, int> turno{c.partida.NumMano, c.mesa.NumJugada};
        if (!ProcedeAnalisisJugada(c) || turno == ultimo) return;
        ultimo = turno;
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
        textos += s.str();
    };
    ComienzaPartida(p.c);
    return textos;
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
TEST(ConclusionesSemilla, TutorFeedbackNamesTheRankOfThePlay) {
    static const std::array<const char*, 13> ordinales{
        "", "Primera", "Segunda", "Tercera", "Cuarta", "Quinta", "Sexta", "Séptima", "Octava", "Novena", "Décima",
        "Undécima", "Duodécima"};
    struct Turno {
        int jugada;
        int opciones;
        std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> orden;
    };
    int comprobados = 0;
    std::set<int> rangos;
    for (std::uint64_t vez : {1u, 2u, 3u, 4u}) {
        PrimeraMano p(vez * 7919);
        p.g.clicaFichas = true;
        Contexto& c = p.c;
        c.partida.ControlJugador[4] = 1;
        c.ajustes.MostrarValoracionFicha = true;
        c.flujo.Chk_AnaActivar = {0, 0, 0};
        c.ajustes.MostrarConclusionesTutor = false;
        for (int s = 1; s <= 3; ++s) c.partida.NivelJugador[s] = 100;
        std::vector<Turno> turnos;
        p.jugador.TrasElegir = [&turnos](Contexto& cc) {
            if (cc.mesa.JugadorTurno == 4 && cc.partida.NumMano == 1 &&
                (turnos.empty() || turnos.back().jugada != cc.mesa.NumJugada))
                turnos.push_back({cc.mesa.NumJugada, cc.eleccion.NumOpciones, cc.eleccion.OrdenPreferencia});
        };
        // The plays of hand 1, read from the records before the next deal.
        std::vector<RegJugada> jugadas;
        p.EnEspera = [&jugadas](Contexto& cc) {
            const auto n = std::min<std::size_t>(cc.mesa.Jugadas.size(), static_cast<std::size_t>(cc.mesa.NumJugada) + 1);
            jugadas.assign(cc.mesa.Jugadas.begin(), cc.mesa.Jugadas.begin() + static_cast<std::ptrdiff_t>(n));
        };
        ComienzaPartida(c);

        std::vector<std::string> avisos;
        for (const auto& l : c.headless->De("MuestraTextoInfo"))
            if (l.argumentos[1] == "4") avisos.push_back(l.argumentos[0]);
        std::size_t k = 0;
        for (const Turno& t : turnos) {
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

// Whole pairs games, seat 4 "Manual" laying the first tile that fits, every
// seat at level 100: the Tutor's feedback after each of his plays says only
// what that turn worked out, whatever earlier turns (his or the computer
// seats') left; before every choice an earlier turn's look-ahead and order of
// preference are put in place. A rank only where the turn was analysed, by the
// order its conclusions make of its own totals (the recommended option, then
// the highest totals, the higher candidate first on a tie), and the chance of
// winning only where the look-ahead counted for that turn (its count's memory
// says so), as a fresh count of every continuation from that position gives it
// for the tile played. After any choice the look-ahead shows as run only where
// it counted, and an order of preference only where the conclusions made one.
// With one tile left the look-ahead does not run, the last tile is one
// candidate even where it fits both ends, and nothing is shown.
TEST(ConclusionesSemilla, TutorFeedbackIsOfTheTurnItFollows) {
    static const std::array<const char*, 13> ordinales{
        "", "Primera", "Segunda", "Tercera", "Cuarta", "Quinta", "Sexta", "Séptima", "Octava", "Novena", "Décima",
        "Undécima", "Duodécima"};
    struct Turno {
        int mano = 0, jugada = 0, fichas = 0, opciones = 0;
        bool simulo = false;
        std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> orden{};
        std::optional<PosicionSimulada> posicion;  // where the look-ahead ran
        std::size_t avisosAntes = 0;               // info lines shown before this choice
    };
    int unaFicha = 0, conAzar = 0, conRango = 0;
    for (std::uint64_t vez = 1; vez <= 6; ++vez) {
        Contexto c;
        prueba::Guion g;
        prueba::CarpetaDatos carpeta;
        JugadorObservado jugador;
        AnalisisDelPrograma analisis;
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        c.analisis = &analisis;
        prueba::PonJugadores(c, 1, 4);
        g.clicaFichas = true;
        c.partida.ControlJugador[4] = 1;
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.partida.TantosPartida = c.partida.LimitePartida = 60;
        c.ajustes.MostrarValoracionFicha = true;
        c.flujo.Chk_AnaActivar = {0, 0, 0};
        c.ajustes.MostrarConclusionesTutor = false;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(vez * 6421);

        std::vector<Turno> turnos;
        MemoriaSimulacion memoriaAntes;
        jugador.AntesDeElegir = [&](Contexto& cc) {
            memoriaAntes = jugador.Memoria();
            EstadoEleccion& e = cc.eleccion;
            e.MejorPorSimulacion = 1;
            for (auto& fila : e.OrdenPreferencia) fila = {0, 6, 6};
        };
        jugador.TrasElegir = [&](Contexto& cc) {
            const EstadoEleccion& e = cc.eleccion;
            const MemoriaSimulacion& memoria = jugador.Memoria();
            const bool conto = memoria.Reutilizada != memoriaAntes.Reutilizada ||
                               (memoria.Valida && !(memoriaAntes.Valida && memoriaAntes.Posicion == memoria.Posicion));
            // The order this turn's conclusions make, if they made one.
            std::array<std::array<std::int16_t, 3>, MaxOpciones + 1> orden{};
            for (auto& fila : orden) fila = {0, PintaNinguna, PintaNinguna};
            if (cc.mesa.NumJugada > 1 && ProcedeAnalisisJugada(cc) && e.NumOpciones > 1 && e.NumOpciones <= MaxOpciones) {
                std::vector<int> resto;
                for (int i = 1; i <= e.NumOpciones; ++i)
                    if (i != e.OpcionElegida) resto.push_back(i);
                std::stable_sort(resto.begin(), resto.end(), [&e](int a, int b) {
                    const int ta = e.ValoracionOpciones[static_cast<std::size_t>(a)][0];
                    const int tb = e.ValoracionOpciones[static_cast<std::size_t>(b)][0];
                    return ta != tb ? ta > tb : a > b;
                });
                resto.insert(resto.begin(), e.OpcionElegida);
                for (std::size_t r = 0; r < resto.size(); ++r) {
                    const auto& opcion = e.TablaOpciones[static_cast<std::size_t>(resto[r])];
                    orden[r + 1] = {0, opcion[1], opcion[2]};
                }
            }
            const std::string aqui = "seed " + std::to_string(vez * 6421) + ", hand " +
                                     std::to_string(cc.partida.NumMano) + ", play " + std::to_string(cc.mesa.NumJugada) +
                                     ", seat " + std::to_string(cc.mesa.JugadorTurno);
            EXPECT_EQ(e.MejorPorSimulacion != 0, conto) << aqui;
            EXPECT_EQ(e.OrdenPreferencia, orden) << aqui;
            if (cc.mesa.JugadorTurno != 4) return;
            // The last choice of a turn is the one its feedback follows.
            if (turnos.empty() || turnos.back().mano != cc.partida.NumMano ||
                turnos.back().jugada != cc.mesa.NumJugada)
                turnos.emplace_back();
            Turno& t = turnos.back();
            t.mano = cc.partida.NumMano;
            t.jugada = cc.mesa.NumJugada;
            t.fichas = cc.mesa.FichasEnMano[4];
            t.opciones = e.NumOpciones;
            t.simulo = conto;
            t.orden = orden;
            t.posicion.reset();
            if (t.simulo) t.posicion = PosicionDeMesa(cc);
            t.avisosAntes = cc.headless->De("MuestraTextoInfo").size();
        };
        // Every hand's plays, as its records stand at each wait.
        std::map<int, std::vector<RegJugada>> jugadas;
        g.antes = [&jugadas](Contexto& cc) {
            const auto n = std::min<std::size_t>(cc.mesa.Jugadas.size(), static_cast<std::size_t>(cc.mesa.NumJugada) + 1);
            jugadas[cc.partida.NumMano].assign(cc.mesa.Jugadas.begin(),
                                               cc.mesa.Jugadas.begin() + static_cast<std::ptrdiff_t>(n));
            return false;
        };
        ComienzaPartida(c);
        EXPECT_FALSE(c.partida.PartidaEnJuego);

        const auto avisos = c.headless->De("MuestraTextoInfo");
        for (std::size_t i = 0; i < turnos.size(); ++i) {
            const Turno& t = turnos[i];
            if (t.jugada == 1) continue;  // the opening lead has a feedback of its own
            SCOPED_TRACE("seed " + std::to_string(vez * 6421) + ", hand " + std::to_string(t.mano) + ", play " +
                         std::to_string(t.jugada) + ", " + std::to_string(t.fichas) + " tiles");
            // The lines shown between this choice and the next.
            std::vector<std::string> lineas;
            const std::size_t hasta = i + 1 < turnos.size() ? turnos[i + 1].avisosAntes : avisos.size();
            for (std::size_t k = t.avisosAntes; k < hasta; ++k)
                if (avisos[k].argumentos[1] == "4") lineas.push_back(avisos[k].argumentos[0]);
            if (t.fichas == 1) {
                ++unaFicha;
                EXPECT_FALSE(t.simulo) << "the look-ahead does not run with one tile";
                EXPECT_LE(t.opciones, 1);
                EXPECT_TRUE(lineas.empty()) << lineas.front();
                continue;
            }
            if (t.opciones < 2 || t.opciones > 21) {
                EXPECT_TRUE(lineas.empty()) << lineas.front();
                continue;
            }
            const auto& registros = jugadas[t.mano];
            ASSERT_LT(static_cast<std::size_t>(t.jugada), registros.size());
            const RegJugada& r = registros[static_cast<std::size_t>(t.jugada)];
            std::string esperado;
            for (int k = 1; k <= t.opciones; ++k) {
                if (t.orden[k][1] != r.CaraCubre || t.orden[k][2] != r.CaraAbre) continue;
                if (k <= 12) esperado = std::string(ordinales[k]) + " opción del Tutor";
                ++conRango;
                break;
            }
            double azar = -1;
            if (t.simulo) {
                // The played tile's root option in a fresh count of that position.
                const PosicionSimulada& pos = *t.posicion;
                const RecuentoSimulacion cuenta = CuentaSecuenciasRapido(pos);
                const auto& mano = pos.Mano[4];
                for (std::size_t k = 0; k < mano.size(); ++k) {
                    const auto [a, b] = mano[k];
                    if (!((a == r.CaraCubre && b == r.CaraAbre) || (b == r.CaraCubre && a == r.CaraAbre))) continue;
                    const RecuentoGanador& w = cuenta.PorOpcion[2 * k + (a == r.CaraCubre ? 1 : 2)];
                    std::int64_t total = 0;
                    for (int q = 1; q <= 4; ++q) total += w.Secuencias[q];
                    // Seat 4's pair is pair 1.
                    azar = total == 0 ? 0.0 : 100.0 * static_cast<double>(w.Secuencias[1]) / static_cast<double>(total);
                }
                ASSERT_GE(azar, 0) << "the tile played is in the count";
                esperado += "\r\nOpciones de ganar: ";
                ++conAzar;
            }
            if (esperado.empty()) {
                EXPECT_TRUE(lineas.empty()) << lineas.front();
                continue;
            }
            ASSERT_EQ(lineas.size(), 1u);
            if (!t.simulo) {
                EXPECT_EQ(lineas[0], esperado);
                continue;
            }
            ASSERT_TRUE(lineas[0].starts_with(esperado)) << lineas[0];
            std::string cifra = lineas[0].substr(esperado.size());
            ASSERT_TRUE(cifra.ends_with("%")) << lineas[0];
            cifra.pop_back();
            std::replace(cifra.begin(), cifra.end(), ',', '.');
            // Two decimals shown, a half rounded away.
            EXPECT_NEAR(std::stod(cifra), azar, 0.0051) << lineas[0];
        }
    }
    EXPECT_GT(unaFicha, 10);
    EXPECT_GT(conAzar, 100);
    EXPECT_GT(conRango, 200);
}

}  // namespace
}  // namespace tarvelo
