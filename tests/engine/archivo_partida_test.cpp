// Game file: saving and loading record by record in a temporary data folder,
// the load's documented outcomes for missing, short and damaged files, codes
// that may not build a path, failed saves and deletes reported through the
// message box, and the archived-copy question.
#include "engine/archivo_partida.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "archivo_prueba.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/servicios_headless.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using prueba::Pon;

class ArchivoPartida : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta_ = fs::temp_directory_path() /
                   ("tarvelo_archivo_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        Usa(c_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    void Usa(Contexto& c) { c.ajustes.RutaDatos = carpeta_.string() + "/"; }

    // The example game at hand 5 with the example hand on the table.
    void PonPartidaEnMano5(Contexto& c) {
        prueba::PonPartidaEjemplo(c);
        prueba::PonManoEjemplo(c);
        c.partida.NumMano = 5;
        for (int k = 1; k <= 4; ++k) c.partida.ResultadosMano[static_cast<std::size_t>(k)] = {2, 4, 0, 11};
        c.partida.ResultadosMano[5] = {};
    }

    std::string Lee(const std::string& codigo) {
        std::ifstream f(carpeta_ / (codigo + ".ddt"), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void Escribe(const std::string& codigo, const std::string& bytes) {
        std::ofstream(carpeta_ / (codigo + ".ddt"), std::ios::binary) << bytes;
    }
    std::string Registro(const std::string& archivo, int r) {
        return archivo.substr(static_cast<std::size_t>(r - 1) * 3730, 3730);
    }
    std::vector<LlamadaServicio> Mensajes(Contexto& c) { return c.headless->De("MuestraMensaje"); }

    fs::path carpeta_;
    Contexto c_;
};

TEST_F(ArchivoPartida, SavingHandFiveWritesRecordsOneAndSixOnly) {
    std::string previo;
    for (char marca : std::string("GABCD")) previo += std::string(3730, marca);
    Escribe("201108021632", previo);

    PonPartidaEnMano5(c_);
    ASSERT_TRUE(GrabaPartida(c_, "201108021632"));
    const std::string archivo = Lee("201108021632");
    ASSERT_EQ(archivo.size(), 6u * 3730);
    ComponeRegistroGeneral(c_);
    ComponeRegistroMano(c_);
    EXPECT_EQ(Registro(archivo, 1), c_.partida.RegistroGeneral);
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(Registro(archivo, r), std::string(3730, "ABCD"[r - 2])) << r;
    EXPECT_EQ(Registro(archivo, 6), c_.partida.RegistroMano);
    EXPECT_TRUE(Mensajes(c_).empty());
    EXPECT_FALSE(fs::exists(carpeta_ / "201108021632.ddt.tmp"));
}

TEST_F(ArchivoPartida, AGameOfSeveralHandsLoadsItsCurrentHand) {
    Contexto partida;
    Usa(partida);
    PonPartidaEnMano5(partida);
    for (int k = 1; k <= 5; ++k) {  // each hand saved while it was the current one
        partida.partida.NumMano = static_cast<std::int16_t>(k);
        partida.mesa.AzarMano = static_cast<std::int16_t>(10 + k);
        ASSERT_TRUE(GrabaPartida(partida, "201108021632"));
    }
    EXPECT_EQ(Lee("201108021632").size(), 6u * 3730);

    CargaPartida(c_, "201108021632");
    EXPECT_EQ(c_.partida.ErrorCarga, 0);
    EXPECT_TRUE(Mensajes(c_).empty());
    prueba::ExpectPartidaIgual(c_, partida);
    prueba::ExpectManoIgual(c_, partida);
    EXPECT_EQ(c_.mesa.AzarMano, 15);
    EXPECT_FALSE(c_.mesa.ManoSinRepartir);

    // The hand record of an earlier hand is still there for the history.
    std::string registro;
    ASSERT_TRUE(LeeRegistroArchivo(c_, "201108021632", 3, registro));
    EXPECT_EQ(registro.substr(0, 3), "002");
    EXPECT_EQ(registro.substr(45, 2), "12");
}

TEST_F(ArchivoPartida, LoadingTheGeneralRecordOnlyLeavesTheHandAlone) {
    Contexto partida;
    Usa(partida);
    PonPartidaEnMano5(partida);
    ASSERT_TRUE(GrabaPartida(partida, "201108021632"));
    c_.mesa.AzarMano = 3;
    c_.mesa.NumJugada = 9;
    CargaPartida(c_, "201108021632", true);
    prueba::ExpectPartidaIgual(c_, partida);
    EXPECT_EQ(c_.mesa.AzarMano, 3);
    EXPECT_EQ(c_.mesa.NumJugada, 9);
}

TEST_F(ArchivoPartida, TheRecoveryFileCarriesTheGamesOwnCode) {
    PonPartidaEnMano5(c_);
    ASSERT_TRUE(GrabaPartida(c_, std::string(CodigoRecuperacion)));
    EXPECT_EQ(Lee("888888888888").substr(0, 12), "201108021632");
    Contexto otro;
    Usa(otro);
    CargaPartida(otro, std::string(CodigoRecuperacion));
    EXPECT_EQ(otro.partida.CodigoPartida, "201108021632");
    EXPECT_EQ(otro.mesa.AzarMano, 42);
}

TEST_F(ArchivoPartida, WithoutAGameOnlyTheGeneralRecordIsWrittenAndRead) {
    PonPartidaEnMano5(c_);
    c_.partida.CodigoPartida = std::string(CodigoSinPartida);
    ASSERT_TRUE(GrabaPartida(c_, std::string(CodigoSinPartida)));
    EXPECT_EQ(Lee("000000000000").size(), 3730u);

    Contexto otro;
    Usa(otro);
    otro.mesa.ManoEnJuego = true;
    otro.partida.ResultadosMano[2] = {1, 1, 1, 1};
    CargaPartida(otro, std::string(CodigoSinPartida));
    EXPECT_EQ(otro.partida.NombreJugador[1], "Ñandú");
    EXPECT_FALSE(otro.mesa.ManoEnJuego);
    EXPECT_TRUE(otro.mesa.ManoTerminada);
    EXPECT_EQ(otro.partida.ResultadosMano[2], RegResultadoMano{});
    EXPECT_EQ(otro.partida.ResultadosMano[1], RegResultadoMano{});
}

TEST_F(ArchivoPartida, AMissingFileGivesANewGameSilently) {
    c_.partida.NombreJugador[1] = "Luisa";
    c_.partida.ModoJuego = 2;
    c_.mesa.ManoEnJuego = true;
    c_.mesa.Manos[1][1] = {6, 6, 0};
    CargaPartida(c_, "201501011200");
    EXPECT_EQ(c_.partida.ErrorCarga, ErrorArchivoNoExiste);
    EXPECT_TRUE(Mensajes(c_).empty());
    EXPECT_EQ(c_.headless->Cuenta("GuardaConfiguracion"), 1);
    EXPECT_EQ(c_.partida.CodigoPartida, "202601151030");  // the clock's minute
    EXPECT_EQ(c_.partida.NombreJugador[1], "Jugador1");
    EXPECT_EQ(c_.partida.ModoJuego, 1);
    EXPECT_FALSE(c_.partida.PartidaEnJuego);
    EXPECT_EQ(c_.partida.NumMano, 1);
    EXPECT_FALSE(c_.mesa.ManoEnJuego);
    EXPECT_TRUE(c_.mesa.ManoTerminada);
    EXPECT_EQ(c_.mesa.NumJugada, 1);
    EXPECT_EQ(c_.mesa.Manos[1][1], CasillaMano{});
    EXPECT_TRUE(c_.flujo.ManoExtendida[4]);
    EXPECT_FALSE(fs::exists(carpeta_ / "201501011200.ddt"));
}

TEST_F(ArchivoPartida, AMissingRecoveryFileKeepsThePlayersAndRules) {
    c_.partida.NombreJugador[1] = "Luisa";
    c_.partida.ModoJuego = 2;
    c_.partida.EstadoJugador = {0, 1, 2, 1, 1};
    c_.partida.SentidoJuego = 1;
    CargaPartida(c_, std::string(CodigoRecuperacion), false, true);
    EXPECT_EQ(c_.partida.NombreJugador[1], "Luisa");
    EXPECT_EQ(c_.partida.ModoJuego, 2);
    EXPECT_EQ(c_.partida.NumJugadores, 3);
    EXPECT_EQ(c_.partida.PasoSentido, 1);
    EXPECT_FALSE(c_.partida.PartidaEnJuego);
}

TEST_F(ArchivoPartida, AMissingDataFolderIsReported) {
    c_.ajustes.RutaDatos = (carpeta_ / "no_such_folder").string() + "/";
    CargaPartida(c_, "201108021632");
    EXPECT_EQ(c_.partida.ErrorCarga, ErrorRutaNoExiste);
    const auto mensajes = Mensajes(c_);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en la carga de la partida");
    EXPECT_EQ(mensajes[0].argumentos[1], "FC ERROR 76: No existe el fichero de inicialización de la partida");
    EXPECT_EQ(mensajes[0].argumentos[2], "3");
    EXPECT_EQ(mensajes[0].argumentos[3], "1");
    EXPECT_EQ(c_.partida.NombreJugador[1], "Jugador1");
}

TEST_F(ArchivoPartida, AGameFileThatCannotBeReadIsReportedWithItsNumber) {
    fs::create_directories(carpeta_ / "201108021632.ddt");  // a folder where the file should be
    c_.partida.NombreJugador[1] = "Luisa";
    CargaPartida(c_, "201108021632");
    EXPECT_EQ(c_.partida.ErrorCarga, ErrorAccesoArchivo);
    const auto mensajes = Mensajes(c_);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en la carga de la partida");
    EXPECT_EQ(mensajes[0].argumentos[1], "FC ERROR 75");
    EXPECT_EQ(mensajes[0].argumentos[2], "3");
    EXPECT_EQ(mensajes[0].argumentos[3], "1");
    EXPECT_EQ(c_.partida.NombreJugador[1], "Jugador1");  // the new game's defaults
    EXPECT_EQ(c_.headless->Cuenta("GuardaConfiguracion"), 1);
    EXPECT_TRUE(fs::is_directory(carpeta_ / "201108021632.ddt"));
}

TEST_F(ArchivoPartida, CodesThatAreNotADateBuildNoPath) {
    fs::create_directories(carpeta_ / "sub");
    for (const std::string codigo : {"../sub/20110", "201108021632/", "20110802163x", "", "2011080216321"}) {
        SCOPED_TRACE(codigo);
        Contexto c;
        Usa(c);
        prueba::PonPartidaEjemplo(c);
        CargaPartida(c, codigo);
        EXPECT_EQ(c.partida.ErrorCarga, ErrorNombreArchivo);
        auto mensajes = Mensajes(c);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].argumentos[1], "FC ERROR 52");
        EXPECT_EQ(c.partida.NombreJugador[1], "Jugador1");  // the failure path's defaults

        c.headless->OlvidaLlamadas();
        EXPECT_FALSE(GrabaPartida(c, codigo));
        mensajes = Mensajes(c);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en la grabación de la partida");
        EXPECT_EQ(mensajes[0].argumentos[1], "FC ERROR 52");
    }
    EXPECT_TRUE(fs::is_empty(carpeta_ / "sub"));
    std::size_t archivos = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta_)) ++archivos;
    EXPECT_EQ(archivos, 1u);  // only "sub"
}

TEST_F(ArchivoPartida, AShortFileGivesTheDefaultsAndAMissingHandIsDealtAgain) {
    Escribe("201108021632", std::string(100, '7'));
    CargaPartida(c_, "201108021632");
    EXPECT_EQ(c_.partida.NombreJugador[4], "Jugador4");
    EXPECT_FALSE(c_.partida.PartidaEnJuego);
    EXPECT_FALSE(c_.mesa.ManoEnJuego);
    EXPECT_TRUE(Mensajes(c_).empty());

    // Record 1 names hand 3 but the file ends after record 3 (hand 2).
    Contexto partida;
    Usa(partida);
    PonPartidaEnMano5(partida);
    partida.partida.NumMano = 3;
    partida.partida.ResultadosMano[3] = {1, 2, 1, 33};
    ComponeRegistroGeneral(partida);
    Escribe("201108021632", partida.partida.RegistroGeneral + std::string(2 * 3730, '0'));
    Contexto c;
    Usa(c);
    c.mesa.Manos[2][1] = {5, 5, 0};
    c.mesa.Monton[1] = {6, 6};
    c.mesa.ManoEnJuego = true;
    CargaPartida(c, "201108021632");
    EXPECT_EQ(c.partida.NumMano, 3);
    EXPECT_TRUE(c.partida.PartidaEnJuego);
    EXPECT_FALSE(c.mesa.ManoEnJuego);
    EXPECT_TRUE(c.mesa.ManoTerminada);
    EXPECT_TRUE(c.mesa.ManoSinRepartir);
    EXPECT_EQ(c.mesa.Manos[2][1], CasillaMano{});
    EXPECT_EQ(c.mesa.Monton[1], CasillaMonton{});
    EXPECT_EQ(c.partida.ResultadosMano[3], RegResultadoMano{});  // no phantom result
    EXPECT_EQ(c.partida.ResultadosMano[2], (RegResultadoMano{2, 4, 0, 11}));
}

// Hand 5 as a deal leaves it part of the way: no play, not in play, three tiles in the
// bottom hand (the manual deal's or the person's picks).
void PonRepartoAMedias(Contexto& c) {
    EstadoMesa& m = c.mesa;
    for (auto& mano : m.Manos) mano.fill(CasillaMano{});
    m.FichasEnMano.fill(0);
    m.FichasRecibidas = {0, 7, 7, 7, 7};
    m.Manos[4][1] = {6, 6, 0};
    m.Manos[4][2] = {5, 5, 0};
    m.Manos[4][3] = {4, 1, 0};
    m.FichasEnMano[4] = 3;
    m.NumJugada = 0;
    m.ManoEnJuego = false;
    m.ManoTerminada = false;
    m.Jugadas.assign(11, RegJugada{});
}

// A save made during a deal writes hand 5 as a hand never dealt: no tile, one play
// counted and that play without action, which this loader and every one before it
// refuse. The record an earlier save left in that state (no play, not in play) is
// refused too, so files already written so heal: both load as hand 5 to deal again,
// with the earlier hands' results kept.
TEST_F(ArchivoPartida, ADealUnderWayIsNeverLoadedAsADealtHand) {
    Contexto partida;
    Usa(partida);
    PonPartidaEnMano5(partida);
    PonRepartoAMedias(partida);
    ASSERT_TRUE(GrabaPartida(partida, "201108021632"));
    const std::string escrito = Registro(Lee("201108021632"), 6);
    EXPECT_EQ(escrito.substr(0, 3), "005");
    EXPECT_EQ(escrito.substr(5, 2), "01");   // plays counted
    EXPECT_EQ(escrito.substr(9, 2), "0 ");   // not in play
    EXPECT_EQ(escrito.substr(69, 4 * 63), prueba::Repite("999", 4 * 21));  // no tile in any hand
    EXPECT_EQ(escrito[373], '0');            // play 1 without action
    // The deal goes on in memory as it was.
    EXPECT_EQ(partida.mesa.FichasEnMano[4], 3);
    EXPECT_EQ(partida.mesa.NumJugada, 0);

    Contexto viejo;
    Usa(viejo);
    PonPartidaEnMano5(viejo);
    PonRepartoAMedias(viejo);
    std::string archivo = Lee("201108021632");
    Pon(archivo, 5 * 3730 + 1, RegistroDeMano(viejo.mesa, 5, false));
    Escribe("201108021633", archivo);

    for (const char* codigo : {"201108021632", "201108021633"}) {
        SCOPED_TRACE(codigo);
        Contexto c;
        Usa(c);
        c.mesa.Manos[4][1] = {3, 3, 0};
        CargaPartida(c, codigo);
        EXPECT_TRUE(c.partida.PartidaEnJuego);
        EXPECT_EQ(c.partida.NumMano, 5);
        EXPECT_TRUE(c.mesa.ManoSinRepartir);
        EXPECT_FALSE(c.mesa.ManoEnJuego);
        EXPECT_EQ(c.mesa.FichasEnMano[4], 0);
        EXPECT_EQ(c.mesa.Manos[4][1], CasillaMano{});
        EXPECT_EQ(c.partida.ResultadosMano[4], (RegResultadoMano{2, 4, 0, 11}));
        EXPECT_EQ(c.partida.ResultadosMano[5], RegResultadoMano{});
        EXPECT_TRUE(Mensajes(c).empty());
    }

    // Saved again before it is dealt, it stays a hand to deal.
    Contexto d;
    Usa(d);
    CargaPartida(d, "201108021633");
    ASSERT_TRUE(GrabaPartida(d, "201108021633"));
    EXPECT_EQ(Registro(Lee("201108021633"), 6), escrito);
}

// Hand 5 of a game in progress whose slots disagree with its plays, loaded as start-up
// loads the game on the table and as a network game resumes from its recovery file.
// A laid tile said to be in hand, or a tile not laid said to be played, loads as the
// plays made it; a tile in two hands, or in a hand and the stock still to draw, or
// laid by a seat that never held it, or a tile in no slot (a slot in use emptied, the
// stock counted short), makes the hand missing, to deal again with its number. Neither
// is reported, and the read changes nothing in the file.
TEST_F(ArchivoPartida, AHandWhoseSlotsDisagreeWithItsPlaysLoadsAsItsPlaysMadeItOrIsDealtAgain) {
    Contexto partida;
    Usa(partida);
    PonPartidaEnMano5(partida);
    ASSERT_TRUE(GrabaPartida(partida, "201108021632"));
    const std::string archivo = Lee("201108021632");
    const int mano5 = 5 * 3730;
    const struct {
        const char* que;
        int columna;
        const char* texto;
        bool seLee;
    } casos[] = {
        {"seat 4's 6-1, laid in play 3, still in hand", ColumnaCasillaMano(4, 2, 3), "0", true},
        {"seat 2's 5-5, never laid, played", ColumnaCasillaMano(2, 2, 3), "1", true},
        {"seat 2's 5-5 in seat 4's hand too", ColumnaCasillaMano(4, 4, 1), "55", false},
        {"seat 2's 3-3 in the stock still to draw", ColumnaCasillaMonton(5, 1), "33", false},
        {"seat 4's 6-1 laid by seat 2", 491, "2", false},
        {"seat 2's slot 7, in use, with no tile", ColumnaCasillaMano(2, 7, 1), "990", false},
        {"the stock counted one short, its 6-3 nowhere", 22, "12", false},
    };
    for (const std::string& codigo : {std::string("201108021632"), std::string(CodigoRecuperacion)}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(codigo + ": " + caso.que);
            std::string danado = archivo;
            Pon(danado, mano5 + caso.columna, caso.texto);
            Escribe(codigo, danado);
            Contexto c;
            Usa(c);
            CargaPartida(c, codigo);
            EXPECT_EQ(c.partida.NumMano, 5);
            EXPECT_TRUE(c.partida.PartidaEnJuego);
            EXPECT_TRUE(Mensajes(c).empty());
            EXPECT_EQ(Lee(codigo), danado);
            if (!caso.seLee) {
                EXPECT_TRUE(c.mesa.ManoSinRepartir);
                EXPECT_EQ(c.mesa.FichasEnMano, (std::array<std::int16_t, 5>{}));
                EXPECT_EQ(c.mesa.Manos, Contexto{}.mesa.Manos);  // no tile of it left on the table
                EXPECT_EQ(c.partida.ResultadosMano[4], (RegResultadoMano{2, 4, 0, 11}));
                continue;
            }
            EXPECT_FALSE(c.mesa.ManoSinRepartir);
            prueba::ExpectManoIgual(c, partida);
            EXPECT_FALSE(EsFichaJugableEn(c, 4, 2));  // the 6-1 fits end 2 but is on the table
        }
    }
}

TEST_F(ArchivoPartida, GarbageInNumberColumnsNeverCrashesTheLoad) {
    Contexto partida;
    Usa(partida);
    PonPartidaEnMano5(partida);
    ASSERT_TRUE(GrabaPartida(partida, "201108021632"));
    std::string archivo = Lee("201108021632");

    // Letters over the rules and counters of record 1: the values in memory stay.
    std::string danado = archivo;
    Pon(danado, 153, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Pon(danado, 178, "zzzzzzzzzzzzzzz");  // up to the hand number, which stays
    Escribe("201108021632", danado);
    c_.partida.ModoJuego = 2;  // the game's own, in memory: its hand of two seats can load
    CargaPartida(c_, "201108021632");
    EXPECT_EQ(c_.partida.SentidoJuego, 2);  // a fresh context's value
    EXPECT_EQ(c_.partida.TantosPartida, 30);
    EXPECT_EQ(c_.partida.NombreJugador[1], "Ñandú");
    EXPECT_EQ(c_.mesa.AzarMano, 42);  // the hand still loads
    EXPECT_TRUE(Mensajes(c_).empty());

    // A hand whose pips are letters: the hand is missing, and dealt again.
    danado = archivo;
    Pon(danado, 5 * 3730 + 70, "Z?x");
    Escribe("201108021632", danado);
    Contexto c;
    Usa(c);
    c.mesa.Manos[1][1] = {7, 7, 7};  // a value no record may leave behind
    CargaPartida(c, "201108021632");
    // "Z" leaves seat 1's first pip as it was in memory, out of range: refused.
    EXPECT_TRUE(c.mesa.ManoSinRepartir);
    EXPECT_EQ(c.mesa.Manos[1][1], CasillaMano{});

    // A play without action makes the hand missing too.
    danado = archivo;
    danado[5 * 3730 + 370 + 3] = ' ';
    Escribe("201108021632", danado);
    Contexto d;
    Usa(d);
    CargaPartida(d, "201108021632");
    EXPECT_TRUE(d.mesa.ManoSinRepartir);
    EXPECT_EQ(d.partida.NumMano, 5);
}

TEST_F(ArchivoPartida, AFailedSaveIsReportedAndLeavesTheOldFileWhole) {
    PonPartidaEnMano5(c_);
    const std::string viejo(2 * 3730, 'V');
    Escribe("201108021632", viejo);
    fs::create_directories(carpeta_ / "201108021632.ddt.tmp" / "x");  // the copy cannot be written
    EXPECT_FALSE(GrabaPartida(c_, "201108021632"));
    EXPECT_EQ(Lee("201108021632"), viejo);
    auto mensajes = Mensajes(c_);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en la grabación de la partida");
    EXPECT_EQ(mensajes[0].argumentos[1].rfind("FC ERROR ", 0), 0u);
    EXPECT_EQ(mensajes[0].argumentos[3], "1");
}

TEST_F(ArchivoPartida, ASaveRefusesAGameFileItCannotHaveWritten) {
    PonPartidaEnMano5(c_);
    const fs::path ruta = carpeta_ / "201108021632.ddt";
    const std::uintmax_t mayor = std::uintmax_t{MaxManosPartida + 1} * 3730;
    // Each makes the file in the game file's place; false when this machine cannot.
    const std::function<bool()> casos[] = {
        [&] { return ::mkfifo(ruta.c_str(), 0600) == 0; },  // a pipe would block the read
        [&] {
            Escribe("201108021632", std::string(mayor + 1, 'V'));
            return true;
        },
        [&] {
            Escribe("201108021632", "");
            std::error_code ec;
            fs::resize_file(ruta, std::uintmax_t{100} << 30, ec);  // sparse
            return !ec;
        },
    };
    for (const auto& caso : casos) {
        fs::remove(ruta);
        c_.headless->OlvidaLlamadas();
        if (!caso()) continue;
        const auto antes = fs::status(ruta);
        const auto tamano = fs::is_regular_file(antes) ? fs::file_size(ruta) : 0;
        EXPECT_FALSE(GrabaPartida(c_, "201108021632"));
        const auto mensajes = Mensajes(c_);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en la grabación de la partida");
        EXPECT_EQ(mensajes[0].argumentos[1], "FC ERROR 75");
        EXPECT_EQ(fs::status(ruta).type(), antes.type());
        if (fs::is_regular_file(antes)) {
            EXPECT_EQ(fs::file_size(ruta), tamano);
        }
        EXPECT_FALSE(fs::exists(carpeta_ / "201108021632.ddt.tmp"));
    }
}

TEST_F(ArchivoPartida, ATemporaryLeftByAnInterruptedSaveIsRemoved) {
    PonPartidaEnMano5(c_);
    const fs::path temporal = carpeta_ / "201108021632.ddt.tmp";
    for (bool carpeta : {false, true}) {
        if (carpeta)
            fs::create_directory(temporal);
        else
            std::ofstream(temporal, std::ios::binary) << std::string(5000, 'X');
        EXPECT_TRUE(GrabaPartida(c_, "201108021632"));
        EXPECT_FALSE(fs::exists(temporal));
        EXPECT_EQ(Lee("201108021632").size(), 6u * 3730);
    }
    EXPECT_TRUE(Mensajes(c_).empty());
}

TEST_F(ArchivoPartida, AFailingRecoverySaveIsReportedOnce) {
    PonPartidaEnMano5(c_);
    fs::create_directories(carpeta_ / "888888888888.ddt.tmp" / "x");
    for (int turno = 0; turno < 5; ++turno) EXPECT_FALSE(GrabaPartida(c_, std::string(CodigoRecuperacion)));
    EXPECT_EQ(Mensajes(c_).size(), 1u);

    fs::remove_all(carpeta_ / "888888888888.ddt.tmp");
    EXPECT_TRUE(GrabaPartida(c_, std::string(CodigoRecuperacion)));
    fs::create_directories(carpeta_ / "888888888888.ddt.tmp" / "x");
    EXPECT_FALSE(GrabaPartida(c_, std::string(CodigoRecuperacion)));
    EXPECT_EQ(Mensajes(c_).size(), 2u);  // a new run of failures is reported again
}

TEST_F(ArchivoPartida, AMissingDataFolderIsCreatedOnSave) {
    c_.ajustes.RutaDatos = (carpeta_ / "Datos").string() + "/";
    PonPartidaEnMano5(c_);
    ASSERT_TRUE(GrabaPartida(c_, "201108021632", true));
    EXPECT_EQ(fs::file_size(carpeta_ / "Datos" / "201108021632.ddt"), 3730u);

    c_.ajustes.RutaDatos = (carpeta_ / "Datos" / "201108021632.ddt" / "x").string() + "/";
    EXPECT_FALSE(GrabaPartida(c_, "201108021632"));
    const auto mensajes = Mensajes(c_);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].argumentos[1], "FC ERROR 76");
}

TEST_F(ArchivoPartida, AModifiedArchivedCopyIsSavedWhenAccepted) {
    PonPartidaEnMano5(c_);
    c_.partida.CodigoPartida = "201108021700";
    c_.partida.CodigoPartidaOriginal = "201107301122";
    c_.partida.CodigoPartidaNueva = "201108021700";
    c_.partida.PartidaArchivadaAbierta = true;
    c_.partida.PartidaArchivadaModificada = true;
    c_.partida.TituloPartida = "Final" + std::string(25, ' ');
    Escribe("201108021700", std::string(2 * 3730, 'V'));
    c_.headless->Respuestas = {true};

    GuardaPartidaArchivadaModificada(c_);
    const auto mensajes = Mensajes(c_);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].argumentos[0], "Modificar partida archivada");
    EXPECT_EQ(mensajes[0].argumentos[1],
              "Ha modificado una partida que está archivada en el Histórico con el código\r\n\r\n"
              "              30 Jul 2011 11:22\r\n"
              "                    (Final)\r\n\r\n"
              "Si pulsa el botón  Aceptar  se guardará esta partida modificada con el nuevo código\r\n\r\n"
              "              2 Ago 2011 17:00\r\n\r\n"
              "Si pulsa el botón  Cancelar, no se guardarán los cambios.");
    EXPECT_EQ(mensajes[0].argumentos[2], "13");
    EXPECT_EQ(mensajes[0].argumentos[3], "2");
    EXPECT_EQ(mensajes[0].argumentos[4], "2181");
    EXPECT_TRUE(c_.flujo.RespuestaMensaje);
    const std::string archivo = Lee("201108021700");
    ASSERT_EQ(archivo.size(), 2u * 3730);
    EXPECT_EQ(archivo.substr(0, 12), "201108021700");  // general record rewritten
    EXPECT_EQ(archivo.substr(3730), std::string(3730, 'V'));
    EXPECT_FALSE(c_.partida.PartidaArchivadaAbierta);
    EXPECT_EQ(c_.partida.CodigoPartidaOriginal, std::string(12, ' '));
    EXPECT_EQ(c_.partida.CodigoPartidaNueva, std::string(12, ' '));
}

TEST_F(ArchivoPartida, ARejectedOrUnchangedCopyIsDeleted) {
    for (const bool modificada : {true, false}) {
        SCOPED_TRACE(modificada);
        Contexto c;
        Usa(c);
        c.partida.CodigoPartida = "201108021700";
        c.partida.CodigoPartidaOriginal = "201107301122";
        c.partida.PartidaArchivadaAbierta = true;
        c.partida.PartidaArchivadaModificada = modificada;
        c.headless->Respuestas = {false};
        Escribe("201108021700", std::string(3730, 'V'));
        GuardaPartidaArchivadaModificada(c);
        EXPECT_EQ(Mensajes(c).size(), modificada ? 1u : 0u);
        EXPECT_FALSE(c.flujo.RespuestaMensaje);
        EXPECT_FALSE(fs::exists(carpeta_ / "201108021700.ddt"));
        EXPECT_FALSE(c.partida.PartidaArchivadaAbierta);
    }
}

TEST_F(ArchivoPartida, AFailedDeleteIsReported) {
    c_.partida.CodigoPartida = "201108021700";
    c_.partida.PartidaArchivadaAbierta = true;
    fs::create_directories(carpeta_ / "201108021700.ddt" / "x");  // cannot be removed as a file
    GuardaPartidaArchivadaModificada(c_);
    const auto mensajes = Mensajes(c_);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en el borrado de la partida");
}

}  // namespace
}  // namespace tarvelo
