// What the history builds on in the engine: reading a listed file by its own name,
// reading a whole game file as the source of a copy, writing a whole file that
// replaces the old one or leaves it as it was, and the bounded walk of the seats.
#include "engine/archivo_partida.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/servicios_headless.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

class ArchivoListado : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta_ = fs::temp_directory_path() /
                   ("tarvelo_listado_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        c_.ajustes.RutaDatos = carpeta_.string() + "/";
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    void Escribe(const fs::path& ruta, const std::string& bytes) {
        std::ofstream(ruta, std::ios::binary) << bytes;
    }
    std::string Lee(const fs::path& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // A game of two hands saved under `codigo`.
    std::string Guarda(const std::string& codigo) {
        c_.partida.CodigoPartida = codigo;
        c_.partida.PartidaEnJuego = true;
        c_.partida.NumMano = 2;
        EXPECT_TRUE(GrabaPartida(c_, codigo));
        return Lee(carpeta_ / (codigo + ".ddt"));
    }
    std::vector<std::string> Titulos() const {
        std::vector<std::string> r;
        for (const auto& l : c_.headless->De("MuestraMensaje")) r.push_back(l.argumentos[0]);
        return r;
    }

    fs::path carpeta_;
    Contexto c_;
};

TEST_F(ArchivoListado, AListedFileIsReadByItsOwnNameAndOnlyAPlainNameIsTaken) {
    const std::string bytes = Guarda("201108021632");
    fs::copy_file(carpeta_ / "201108021632.ddt", carpeta_ / "copia de partida.DDT");
    std::string r;
    ASSERT_TRUE(LeeRegistroListado(c_, "copia de partida.DDT", 2, r));
    EXPECT_EQ(r, bytes.substr(3730, 3730));
    EXPECT_FALSE(LeeRegistroListado(c_, "copia de partida.DDT", 4, r));  // past its end
    fs::create_directories(carpeta_ / "sub");
    fs::copy_file(carpeta_ / "201108021632.ddt", carpeta_ / "sub" / "x.ddt");
    fs::create_directories(carpeta_ / "carpeta.ddt");
    for (const char* nombre : {"sub/x.ddt", "../x.ddt", "sub\\x.ddt", ".ddt", "201108021632.txt", "carpeta.ddt",
                               "falta.ddt", ""})
        EXPECT_FALSE(LeeRegistroListado(c_, nombre, 1, r)) << nombre;
}

TEST_F(ArchivoListado, AWholeFileReplacesTheOldOneOrLeavesItAsItWas) {
    const std::string viejo = Guarda("201108021632");
    const std::string nuevo(3 * 3730, 'x');
    ASSERT_TRUE(EscribeArchivoPartida(c_, "201108021632", nuevo));
    EXPECT_EQ(Lee(carpeta_ / "201108021632.ddt"), nuevo);
    EXPECT_FALSE(fs::exists(carpeta_ / "201108021632.ddt.tmp"));

    // A missing data folder is made.
    c_.ajustes.RutaDatos = (carpeta_ / "nueva").string() + "/";
    ASSERT_TRUE(EscribeArchivoPartida(c_, "201108021633", viejo));
    EXPECT_EQ(Lee(carpeta_ / "nueva" / "201108021633.ddt"), viejo);
    c_.ajustes.RutaDatos = carpeta_.string() + "/";

    // The temporary cannot be written: reported, the old file whole.
    fs::create_directories(carpeta_ / "201108021632.ddt.tmp" / "dentro");
    EXPECT_FALSE(EscribeArchivoPartida(c_, "201108021632", viejo));
    EXPECT_EQ(Lee(carpeta_ / "201108021632.ddt"), nuevo);
    // Nothing can be renamed into place: reported, nothing left behind.
    fs::remove_all(carpeta_ / "201108021632.ddt.tmp");
    fs::create_directories(carpeta_ / "201109011200.ddt" / "dentro");
    EXPECT_FALSE(EscribeArchivoPartida(c_, "201109011200", viejo));
    EXPECT_FALSE(fs::exists(carpeta_ / "201109011200.ddt.tmp"));
    // A code that may not build a path writes nothing.
    EXPECT_FALSE(EscribeArchivoPartida(c_, "../201108021632", viejo));
    EXPECT_EQ(Titulos(), std::vector<std::string>(3, "Error FC en la grabación de la partida"));
}

TEST_F(ArchivoListado, AWholeGameFileIsReadWithItsGeneralRecordOrReported) {
    const std::string bytes = Guarda("201108021632");
    c_.partida.NumMano = 9;
    std::string contenido = "antes";
    ASSERT_TRUE(LeeArchivoPartida(c_, "201108021632", contenido));
    EXPECT_EQ(contenido, bytes);
    EXPECT_EQ(c_.partida.NumMano, 2);

    Escribe(carpeta_ / "201108021633.ddt", std::string(100, ' '));  // no whole general record
    contenido = "antes";
    EXPECT_FALSE(LeeArchivoPartida(c_, "201108021633", contenido));
    EXPECT_FALSE(LeeArchivoPartida(c_, "201108021634", contenido));  // missing
    EXPECT_EQ(contenido, "antes");
    const auto mensajes = c_.headless->De("MuestraMensaje");
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0].argumentos[0], "Error FC en la carga de la partida");
    EXPECT_EQ(mensajes[1].argumentos[1], "FC ERROR 53");
}

TEST_F(ArchivoListado, ARecordIsPlacedInAFilesBytesWithBlanksBeforeIt) {
    std::string contenido;
    PonRegistroArchivo(contenido, 2, std::string(3730, 'a'));
    ASSERT_EQ(contenido.size(), 2u * 3730);
    EXPECT_EQ(contenido.substr(0, 3730), std::string(3730, ' '));
    PonRegistroArchivo(contenido, 1, std::string(3730, 'b'));
    EXPECT_EQ(contenido, std::string(3730, 'b') + std::string(3730, 'a'));
}

TEST(RecorreJugadores, WalksTheActiveSeatsOnceFromTheFirstOneThatPlays) {
    Contexto c;
    struct Caso {
        std::array<std::int16_t, 5> estado;
        std::int16_t sentido;  // 1 Directo, 2 Inverso
        std::int16_t desde;
        std::vector<std::int16_t> orden;
    };
    const Caso casos[] = {
        {{0, 1, 1, 1, 1}, 2, 2, {2, 1, 4, 3}},
        {{0, 1, 1, 1, 1}, 1, 4, {4, 1, 2, 3}},
        {{0, 2, 1, 1, 1}, 2, 1, {4, 3, 2}},  // the first seat does not play: the next one does
        {{0, 2, 1, 1, 1}, 2, 0, {4, 3, 2}},  // no seat at all
        {{0, 1, 2, 1, 2}, 1, 9, {1, 3}},     // out of range
        {{0, 2, 2, 2, 2}, 1, 1, {}},         // nobody plays
    };
    for (const Caso& caso : casos) {
        c.partida.EstadoJugador = caso.estado;
        c.partida.SentidoJuego = caso.sentido;
        CalculaValoresDerivados(c);
        std::array<std::int16_t, 4> orden{};
        const int n = RecorreJugadores(c, caso.desde, orden);
        EXPECT_EQ(std::vector<std::int16_t>(orden.begin(), orden.begin() + n), caso.orden) << caso.desde;
    }
}

}  // namespace
}  // namespace tarvelo
