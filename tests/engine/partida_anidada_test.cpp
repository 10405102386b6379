// A game replaced or ended inside a wait: from each wait of the deal and of
// the turn loop a new game is started and played to its end, or the program
// exits; afterwards the outer loops return without drawing, saving or waiting.
#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "flujo_apoyo.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

namespace tarvelo {
namespace {

using prueba::CarpetaDatos;
using prueba::Guion;

enum class Accion { NuevaPartida, Salir };

struct CasoEspera {
    const char* nombre;
    // Rules of the outer game.
    std::function<void(Contexto&, Guion&)> prepara;
    // True at the pass of the wait where the user acts.
    std::function<bool(const Contexto&)> esLaEspera;
};

void PrintTo(const CasoEspera& caso, std::ostream* os) { *os << caso.nombre; }

int FichasEnManos(const Contexto& c) {
    int n = 0;
    for (int s = 1; s <= 4; ++s) n += c.mesa.FichasEnMano[s];
    return n;
}

bool SinOtraEspera(const EstadoFlujo& f) {
    return !f.EsperandoContinuar && !f.EsperandoLado && !f.EsperandoRed && !f.EligiendoSalida &&
           !f.EligiendoFicha && !f.RepartoManual;
}

// Seats 3 and 4, both computers, individual game, random deal.
void DosComputadoras(Contexto& c, Guion&) { prueba::PonJugadores(c, 2, 2); }

const CasoEspera Casos[] = {
    {"FlechasDeExtremo",
     [](Contexto& c, Guion& g) {
         // Seat 3 leads 6-6, seat 4 lays 6-5 on end 1 (5|6), seat 3 lays 5-3
         // (3|6): seat 4's next tile, 6-3, fits both ends.
         DosComputadoras(c, g);
         c.partida.ControlJugador[4] = 1;
         c.partida.SistemaReparto = 1;
         g.clicaFichas = true;
         g.repartoManual = {{3, NumeroDeFicha(6, 6)}, {3, NumeroDeFicha(5, 3)}, {4, NumeroDeFicha(6, 5)},
                            {4, NumeroDeFicha(6, 3)}};
     },
     [](const Contexto& c) { return c.flujo.EsperandoLado; }},
    {"InicioDeTurno", DosComputadoras,
     [](const Contexto& c) { return SinOtraEspera(c.flujo) && c.mesa.ManoEnJuego && c.mesa.NumJugada == 3; }},
    {"RepartoEligiendoAlEmpezar",
     [](Contexto& c, Guion& g) {
         DosComputadoras(c, g);
         c.partida.SistemaReparto = 3;
     },
     [](const Contexto& c) { return c.flujo.EligiendoFicha && c.headless->Cuenta("AnimaBarajado") == 0; }},
    {"RepartoEligiendoUnaFicha",
     [](Contexto& c, Guion& g) {
         DosComputadoras(c, g);
         c.partida.SistemaReparto = 3;
         c.partida.ControlJugador[4] = 1;
     },
     [](const Contexto& c) {
         return c.flujo.EligiendoFicha && c.flujo.JugadorEligiendo == 4 && c.mesa.FichasEnMano[4] == 2;
     }},
    {"RepartoManual",
     [](Contexto& c, Guion& g) {
         DosComputadoras(c, g);
         c.partida.SistemaReparto = 1;
     },
     [](const Contexto& c) { return c.flujo.RepartoManual && FichasEnManos(c) == 3; }},
    {"PanelDeSalida",
     [](Contexto& c, Guion& g) {
         DosComputadoras(c, g);
         c.partida.TurnoSalida = 2;
     },
     [](const Contexto& c) { return c.flujo.EligiendoSalida; }},
    {"ContinuarEnLaMano",
     [](Contexto& c, Guion& g) {
         DosComputadoras(c, g);
         c.partida.ControlJugador[4] = 1;
     },
     [](const Contexto& c) { return c.flujo.EsperandoContinuar && !c.mesa.ManoTerminada; }},
    {"ContinuarAlFinalDeLaMano", DosComputadoras,
     [](const Contexto& c) { return c.flujo.EsperandoContinuar && c.mesa.ManoTerminada; }},
};

// What the data folder holds: name and content of every file.
std::map<std::string, std::string> Contenido(const CarpetaDatos& carpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta.ruta)) {
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        r[e.path().filename().string()] = s.str();
    }
    return r;
}

// The exit button once the settings are saved: every wait is told to end.
void Sale(Contexto& c) {
    auto& f = c.flujo;
    f.SalirPrograma = true;
    c.partida.PartidaEnJuego = false;
    f.EsperandoContinuar = f.EsperandoLado = f.EsperandoRed = false;
    f.EligiendoSalida = f.EligiendoFicha = f.RepartoManual = false;
}

class PartidaAnidada : public ::testing::TestWithParam<std::tuple<CasoEspera, Accion>> {};

TEST_P(PartidaAnidada, TheOuterLoopsReturnWithoutTouchingAnything) {
    const CasoEspera& caso = std::get<0>(GetParam());
    const Accion accion = std::get<1>(GetParam());
    Contexto c;
    Guion g;
    CarpetaDatos carpeta;
    prueba::PreparaMesa(c, g, carpeta);
    caso.prepara(c, g);

    bool hecho = false;
    std::size_t marca = 0;
    std::map<std::string, std::string> archivos;
    std::string codigoExterior;
    g.antes = [&](Contexto& cc) {
        if (hecho || !caso.esLaEspera(cc)) return false;
        hecho = true;
        codigoExterior = cc.partida.CodigoPartida;
        if (accion == Accion::NuevaPartida) {
            // The new game: computer seats, a random deal, rotating leader.
            auto& p = cc.partida;
            for (int s = 1; s <= 4; ++s) p.ControlJugador[s] = 2;
            p.SistemaReparto = 2;
            p.TurnoSalida = 1;
            ComienzaPartida(cc);
        } else {
            Sale(cc);
        }
        marca = cc.headless->Llamadas.size();
        archivos = Contenido(carpeta);
        return true;
    };
    ComienzaPartida(c);

    ASSERT_TRUE(hecho) << "the wait was never reached";
    EXPECT_FALSE(c.partida.PartidaEnJuego);
    std::string despues;
    for (std::size_t i = marca; i < c.headless->Llamadas.size(); ++i) despues += c.headless->Llamadas[i].nombre + " ";
    EXPECT_EQ(despues, "") << "the outer game of " << codigoExterior << " went on";
    EXPECT_EQ(Contenido(carpeta), archivos);
    if (accion == Accion::NuevaPartida) {
        int finales = 0;
        for (const auto& l : c.headless->De("MuestraMensaje")) finales += l.argumentos[0] == "Final de Partida";
        EXPECT_EQ(finales, 1);
    }
}

std::string NombreCaso(const ::testing::TestParamInfo<PartidaAnidada::ParamType>& info) {
    return std::string(std::get<0>(info.param).nombre) +
           (std::get<1>(info.param) == Accion::NuevaPartida ? "_NuevaPartida" : "_Salir");
}

INSTANTIATE_TEST_SUITE_P(Esperas, PartidaAnidada,
                         ::testing::Combine(::testing::ValuesIn(Casos),
                                            ::testing::Values(Accion::NuevaPartida, Accion::Salir)),
                         NombreCaso);

}  // namespace
}  // namespace tarvelo
