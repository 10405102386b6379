// Bad input at scale: thousands of random and mutated records (seeded) fed to
// both record readers and, through files, to the loader. Whatever a record
// holds, the state left behind must stay inside its ranges; the sanitizer
// build catches any read outside the buffers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "archivo_prueba.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// One engine feeds every draw, so the records depend on the seed and on the exact order of the
// calls. An extra draw anywhere changes all records after it, and with them the accepted counts
// the tests expect. A failing index can be reproduced with the same standard library, since the
// distribution's algorithm is left to the implementation.
class Fuente {
public:
    explicit Fuente(std::uint32_t semilla) : motor_(semilla) {}
    int Entero(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(motor_); }
    // Mostly the characters of number fields, sometimes any byte.
    char Caracter() {
        // Characters that appear twice here (0, 1, 9, the minus and the space) are drawn twice as
        // often. The array also holds the terminating null, hence the upper index of sizeof minus
        // 2: 23 bytes give indexes 0 to 21.
        static constexpr char comunes[] = "0123456789-+ 9-0 1x.\xF1\xE9";
        if (Entero(0, 9) == 0) return static_cast<char>(Entero(0, 255));
        return comunes[Entero(0, sizeof(comunes) - 2)];
    }
    std::string Aleatorio(std::size_t n) {
        std::string s(n, ' ');
        for (char& ch : s) ch = Caracter();
        return s;
    }
    // Needs a string of at least 401 bytes, because header positions are drawn from 0 to 400
    // whatever the size. The length never changes. Two changes can hit the same position or write
    // the character already there, so the result may differ in fewer places than drawn, or in
    // none.
    std::string Muta(std::string s) {
        const int cambios = Entero(1, 40);
        for (int i = 0; i < cambios; ++i) {
            // Half of the changes fall in the header, where most numbers are.
            const int hasta = Entero(0, 1) ? 400 : static_cast<int>(s.size()) - 1;
            s[static_cast<std::size_t>(Entero(0, hasta))] = Caracter();
        }
        return s;
    }
    // A record of any length: the readers must cope with short payloads too.
    std::string Registro(const std::string& base) {
        // A quarter of the records are noise of full length, a quarter noise of 0 to 4000 bytes,
        // and the remaining half, cases 2 and 3, are mutations of the base, which get deeper into
        // a reader than noise would.
        switch (Entero(0, 3)) {
            case 0: return Aleatorio(3730);
            case 1: return Aleatorio(static_cast<std::size_t>(Entero(0, 4000)));
            default: return Muta(base);
        }
    }

private:
    std::mt19937 motor_;
};

bool Entre(int v, int a, int b) { return v >= a && v <= b; }
bool EsPinta(int v) { return Entre(v, 0, 6) || v == 9; }

// Runs after rejected records as well as accepted ones, so a reader that gives up halfway must
// still leave these ranges true. The EXPECT forms let one bad record report all its broken fields;
// the caller then stops the loop. Seats count from 1.
void CompruebaPartida(const Contexto& c) {
    const EstadoPartida& p = c.partida;
    int activos = 0;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(Entre(p.NivelJugador[i], 0, 100));
        EXPECT_TRUE(Entre(p.EstadoJugador[i], 1, 2));
        EXPECT_TRUE(Entre(p.FichasVisibles[i], 1, 2));
        EXPECT_TRUE(Entre(p.ControlJugador[i], 1, 3));
        EXPECT_TRUE(Entre(p.CaracterJugador[i], 1, 3));
        EXPECT_LE(p.NombreJugador[i].size(), 18u);
        if (p.EstadoJugador[i] == 1) ++activos;
    }
    // The stored count must agree with the seats whose state is 1, not merely lie in range.
    EXPECT_EQ(p.NumJugadores, activos);
    EXPECT_GE(activos, 2);
    if (p.ModoJuego == 1) {
        EXPECT_EQ(activos, 4);
    }
    // The deal cannot exceed the 28 tiles of the set: two players may have 14 each, three at most
    // 9 (27 tiles), four only 7.
    EXPECT_LE(p.FichasPorJugador * activos, 28);
    EXPECT_TRUE(Entre(p.SentidoJuego, 1, 2));
    // The step is derived from the direction, so the two must change together: direction 1 gives
    // 1, direction 2 gives -1.
    EXPECT_EQ(p.PasoSentido, p.SentidoJuego == 1 ? 1 : -1);
    EXPECT_TRUE(Entre(p.ModoJuego, 1, 2));
    EXPECT_TRUE(Entre(p.SistemaReparto, 1, 3));
    EXPECT_TRUE(Entre(p.JugadorConNDobles, 1, 4));
    EXPECT_TRUE(Entre(p.TurnoSalida, 1, 5));
    EXPECT_TRUE(Entre(p.PrimeraMano, 1, 3));
    EXPECT_TRUE(Entre(p.SistemaAnotacion, 1, 2));
    EXPECT_TRUE(Entre(p.PuntosQueSeSuman, 1, 2));
    EXPECT_TRUE(Entre(p.ParejaQueSeAnota, 1, 2));
    EXPECT_TRUE(Entre(p.GanadorSiEmpate, 1, 5));
    EXPECT_TRUE(Entre(p.SalidaSiEmpate, 1, 2));
    EXPECT_TRUE(Entre(p.TantosPartida, 5, 995));
    EXPECT_EQ(p.TantosPartida % 5, 0);
    EXPECT_TRUE(Entre(p.LimitePartida, 5, 999));
    EXPECT_TRUE(Entre(p.TantosSalida, 0, 250));
    EXPECT_TRUE(Entre(p.FichasPorJugador, 7, 14));
    EXPECT_TRUE(Entre(p.RemanentesMonton, 0, 14));
    EXPECT_TRUE(Entre(p.NumMano, 0, 700));
    EXPECT_TRUE(Entre(p.JugadorSalidaPartida, 0, 4));
    EXPECT_TRUE(Entre(p.GanadorPartida, 0, 4));
    EXPECT_TRUE(Entre(c.flujo.PuestoRed, 0, 4));
    EXPECT_GE(p.AnaIzq, 50);
    EXPECT_GE(p.AnaSup, 50);
    EXPECT_GE(p.AnaAncho, 320);
    EXPECT_GE(p.AnaAlto, 240);
    EXPECT_TRUE(p.CodigoPartida == CodigoSinPartida || EsCodigoFecha(p.CodigoPartida)) << p.CodigoPartida;
    for (int k = 1; k <= 700; ++k) {
        const RegResultadoMano& r = p.ResultadosMano[static_cast<std::size_t>(k)];
        EXPECT_TRUE(Entre(r.Salidor, 0, 4) && Entre(r.Ganador, 0, 4) && Entre(r.ParejaVencedora, 0, 2) &&
                    r.Tantos >= 0)
            << "hand " << k;
        // Slots 523 to 700 exist in memory but must stay at their default value after any load.
        if (k > 522) {
            EXPECT_EQ(r, RegResultadoMano{});
        }
    }
}

void CompruebaMano(const Contexto& c) {
    const EstadoMesa& m = c.mesa;
    EXPECT_TRUE(Entre(m.JugadorTurno, 0, 4));
    EXPECT_TRUE(Entre(m.JugadorSalida, 0, 4));
    EXPECT_TRUE(Entre(m.ParejaGanadoraMano, 0, 2));
    EXPECT_TRUE(Entre(m.JugadorGanadorMano, 0, 4));
    EXPECT_TRUE(Entre(m.FichasMonton, 0, 14));
    EXPECT_TRUE(Entre(m.AzarMano, 0, 99));
    EXPECT_TRUE(EsPinta(m.PintaSalida1) && EsPinta(m.PintaSalida2));
    EXPECT_TRUE(Entre(m.ResultadoCierre, 0, 3));
    for (int p = 1; p <= 4; ++p) {
        for (int s = 1; s <= 21; ++s) {
            const CasillaMano& k = m.Manos[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
            EXPECT_TRUE(EsPinta(k.PintaA) && EsPinta(k.PintaB));
            EXPECT_TRUE(k.Estado == 0 || k.Estado == 1 || k.Estado == 9);
        }
        EXPECT_TRUE(Entre(m.FichasRecibidas[p], 0, 21));
        // A seat cannot hold more tiles than it has received, so the upper bound is that seat's
        // own count.
        EXPECT_TRUE(Entre(m.FichasEnMano[p], 0, m.FichasRecibidas[p]));
    }
    for (int s = 1; s <= 14; ++s) EXPECT_TRUE(EsPinta(m.Monton[s].PintaA) && EsPinta(m.Monton[s].PintaB));
    for (int e = 1; e <= 2; ++e) EXPECT_TRUE(EsPinta(m.Extremos[e]) || m.Extremos[e] == 0);
    const int n = JugadasAlmacenadas(m.NumJugada, m.ManoEnJuego);
    EXPECT_GE(m.NumJugada, 0);
    EXPECT_LE(n, 56);
    // Plays count from 1, so holding n of them takes n + 1 elements, hence the strict comparison.
    // NumJugada must be a valid index too. This one is an ASSERT because the loop below would
    // otherwise read past the vector; it leaves only this function, and the caller notices through
    // HasFailure.
    ASSERT_GT(static_cast<int>(m.Jugadas.size()), std::max(n, static_cast<int>(m.NumJugada)));
    for (int v = 1; v <= n; ++v) {
        const RegJugada& j = m.Jugadas[static_cast<std::size_t>(v)];
        EXPECT_TRUE(Entre(j.Accion, 0, 9));  // 0: the empty record of a hand not dealt
        EXPECT_TRUE(Entre(j.Jugador, 0, 4) && EsPinta(j.CaraCubre) && EsPinta(j.CaraAbre));
        EXPECT_TRUE(Entre(j.UltimaFichaJugador, 0, 28) && Entre(j.UltimaFichaTapada, 0, 28) &&
                    Entre(j.FichaFirme, 0, 28) && Entre(j.MontonPrevio, 0, 14));
    }
}

// A hand of 40 plays (passes, draws and tiles) to mutate besides the example: after
// the example's three, passes and a draw from the stock every fifth play.
std::string RegistroManoLarga() {
    Contexto c;
    prueba::PonManoEjemplo(c);
    EstadoMesa& m = c.mesa;
    m.Jugadas.assign(51, RegJugada{});
    for (int v = 4; v <= 40; ++v) {
        RegJugada& j = m.Jugadas[static_cast<std::size_t>(v)];
        // Odd plays go to seat 2 and even ones to seat 4, so the draws at 5, 10, 15 and so on up
        // to 40 alternate between them, four each.
        j.Jugador = v % 2 ? 2 : 4;
        // Taken before the draw below lowers the count, so it holds the stock as it was before
        // this play.
        j.MontonPrevio = m.FichasMonton;
        if (v % 5 != 0) {
            j.CaraCubre = j.CaraAbre = PintaNinguna;
            j.Accion = JugadaPase;
            continue;
        }
        // Takes the last tile of the stock and then shortens it. Eight draws happen in all, so the
        // example's stock must start with at least eight tiles.
        const CasillaMonton t = m.Monton[static_cast<std::size_t>(m.FichasMonton--)];
        j.CaraCubre = t.PintaA;
        j.CaraAbre = t.PintaB;
        j.Accion = JugadaRobo;
        // The received count is raised first and then used as the slot, which puts the drawn tile
        // right after those the seat already had.
        m.Manos[static_cast<std::size_t>(j.Jugador)][static_cast<std::size_t>(++m.FichasRecibidas[j.Jugador])] = {
            t.PintaA, t.PintaB, FichaEnMano};
    }
    m.NumJugada = 40;
    m.ManoEnJuego = false;
    ComponeRegistroMano(c);
    return c.partida.RegistroMano;
}

// A hand of four seats, seven tiles each in tile-number order, seat 1 having led the 0-0.
std::string RegistroManoCuatro() {
    Contexto c;
    prueba::RepartoEnOrden(c);
    EstadoMesa& m = c.mesa;
    m.Jugadas.assign(12, RegJugada{});
    m.Jugadas[1].Jugador = 1;
    m.Jugadas[1].CaraCubre = m.Jugadas[1].CaraAbre = 0;
    m.Jugadas[1].Accion = JugadaExtremo1;
    m.JugadorSalida = m.JugadorTurno = 1;
    // With the hand still in play this is the number of the next play, one past the lead; in the
    // finished long hand it is the last play, 40.
    m.NumJugada = 2;
    m.ManoEnJuego = true;
    ComponeRegistroMano(c);
    return c.partida.RegistroMano;
}

TEST(RegistrosAlAzar, TheGeneralReaderKeepsEveryValueInRange) {
    Contexto ejemplo;
    prueba::PonPartidaEjemplo(ejemplo);
    ComponeRegistroGeneral(ejemplo);
    Fuente f(20260115);
    // The same context is kept for all the records, so each load starts from whatever the previous
    // one left, including one that was rejected.
    Contexto c;
    c.ajustes.RutaDatos = "/nonexistent/tarvelo/";
    int aceptados = 0;
    for (int i = 0; i < 6000; ++i) {
        c.partida.RegistroGeneral = f.Registro(ejemplo.partida.RegistroGeneral);
        if (CargaRegistroGeneral(c)) ++aceptados;
        CompruebaPartida(c);
        // Composing from the state just loaded must give a full-length record even when the load
        // was refused.
        ComponeRegistroGeneral(c);
        ASSERT_EQ(c.partida.RegistroGeneral.size(), 3730u);
        if (::testing::Test::HasFailure()) FAIL() << "record " << i;
    }
    // The two bounds show that both outcomes were exercised: a reader that refused nearly
    // everything, or accepted everything, would pass the range checks while testing little.
    EXPECT_GT(aceptados, 1000);
    EXPECT_LT(aceptados, 6000);
}

TEST(RegistrosAlAzar, TheHandReaderKeepsEveryValueInRange) {
    Contexto ejemplo;
    prueba::PonManoEjemplo(ejemplo);
    ComponeRegistroMano(ejemplo);
    const std::string bases[] = {ejemplo.partida.RegistroMano, RegistroManoLarga(), RegistroManoCuatro()};
    Fuente f(777);
    int aceptados = 0;
    for (int i = 0; i < 6000; ++i) {
        Contexto c;
        c.partida = ejemplo.partida;
        if (i % 3 == 0) c.partida.EstadoJugador = {0, 1, 1, 1, 1};
        // Multiples of 3 take the four-seat hand, for which the line above marks all four seats
        // active. The others alternate by parity: 1 takes the long hand, 2 the example, 4 the
        // example, 5 the long hand.
        c.partida.RegistroMano = f.Registro(bases[i % 3 == 0 ? 2 : i % 2]);
        if (CargaRegistroMano(c)) ++aceptados;
        CompruebaMano(c);
        ComponeRegistroMano(c);
        ASSERT_EQ(c.partida.RegistroMano.size(), 3730u);
        if (::testing::Test::HasFailure()) FAIL() << "record " << i;
    }
    EXPECT_GT(aceptados, 300);
    EXPECT_LT(aceptados, 6000);
}

TEST(RegistrosAlAzar, TheLoaderSurvivesDamagedFiles) {
    const fs::path carpeta = fs::temp_directory_path() / ("tarvelo_azar_" + std::to_string(::getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    Contexto ejemplo;
    ejemplo.ajustes.RutaDatos = carpeta.string() + "/";
    prueba::PonPartidaEjemplo(ejemplo);
    prueba::PonManoEjemplo(ejemplo);
    ejemplo.partida.NumMano = 2;
    ASSERT_TRUE(GrabaPartida(ejemplo, "201108021632"));
    std::string archivo;
    {
        // The enclosing block closes this stream before the loop starts rewriting the same file.
        std::ifstream in(carpeta / "201108021632.ddt", std::ios::binary);
        archivo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(archivo.size(), 3u * 3730);

    Fuente f(4242);
    for (int i = 0; i < 300; ++i) {
        // The first and third records are damaged while the middle one is copied intact.
        std::string danado = f.Muta(archivo.substr(0, 3730)) + archivo.substr(3730, 3730) +
                             f.Muta(archivo.substr(2 * 3730));
        // One file in four is also cut at a random length, possibly to nothing. A cut at 5000
        // leaves the first record and 1270 bytes of the second.
        danado.resize(static_cast<std::size_t>(f.Entero(0, 3)) == 0 ? static_cast<std::size_t>(f.Entero(0, 3 * 3730))
                                                                     : danado.size());
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before the load opens it.
        std::ofstream(carpeta / "201108021632.ddt", std::ios::binary | std::ios::trunc) << danado;
        Contexto c;
        c.ajustes.RutaDatos = carpeta.string() + "/";
        CargaPartida(c, "201108021632");
        CompruebaPartida(c);
        CompruebaMano(c);
        if (::testing::Test::HasFailure()) FAIL() << "file " << i;
    }
    // Reached only when every file passes: a failure returns earlier and leaves the folder with
    // the damaged file in it for inspection.
    fs::remove_all(carpeta);
}

}  // namespace
}  // namespace tarvelo
