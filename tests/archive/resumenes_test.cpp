// The figures of the two summaries, against values worked out by hand: the statistics
// of the small pairs and individual games (every counter, the rating, the header
// values, the sort keys), and the totals over finished games with their rows.
#include "archive/resumenes.h"

#include "carpeta_prueba.h"
#include "partidas_fijas.h"

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/texto1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tarvelo::prueba {
namespace {

class Resumenes : public CarpetaTest {
 protected:
  // The statistics of a game written here, read back as the history reads it; the
  // hands read are left in `leidas`.
  EstadisticasPartida Calcula(const std::vector<ManoFija>& manos, int modo, std::vector<int>& leidas) {
    PonJugadores(c, "201305061530", modo);
    if (modo == 2) {
      c.partida.EstadoJugador[2] = 2;
      c.partida.NumJugadores = 3;
    }
    EscribePartida(c, manos);
    return Lee(leidas);
  }

  // The statistics of the game in the folder, read as the history reads it.
  EstadisticasPartida Lee(std::vector<int>& leidas) {
    Contexto& h = historia;
    h.ajustes.RutaDatos = c.ajustes.RutaDatos;
    std::string r;
    EXPECT_TRUE(LeeRegistroArchivo(h, "201305061530", 1, r));
    h.partida.RegistroGeneral = r;
    EXPECT_TRUE(CargaRegistroGeneral(h));
    return CalculaEstadisticasPartida(h, [&](int k) {
      leidas.push_back(k);
      std::string registro;
      if (!LeeRegistroArchivo(h, "201305061530", k + 1, registro)) return false;
      h.partida.RegistroMano = registro;
      return CargaRegistroMano(h);
    });
  }

  Contexto historia;
};

// Counters 1..14 of a record in the order of the statistics' fields.
std::vector<int> Contadores(const RegEstadisticaPartida& e) {
  return {e.ManosGanadas,   e.TantosGanados,  e.FichasReparto,  e.PuntosReparto, e.DoblesReparto,
          e.FichasSinJugar, e.PuntosSinJugar, e.DoblesSinJugar, e.PasesPropina,  e.PasesRecibidos,
          e.CierresTotales, e.CierresGanados, e.CierresEmpatados, e.CierresPerdidos};
}

TEST_F(Resumenes, StatisticsOfThePairsGame) {
  std::vector<int> leidas;
  const EstadisticasPartida e = Calcula(ManosParejas(), 1, leidas);
  EXPECT_EQ(leidas, (std::vector<int>{4, 1, 2, 3, 4}));
  EXPECT_EQ(e.ManosContadas, 4);
  EXPECT_EQ(e.TotalJugadas, 18);
  // Hands 2 and 4 both have 35 points: the first is named; the tie of 0 is never the lowest.
  EXPECT_EQ(e.ManoMayor, 2);
  EXPECT_EQ(e.TantosManoMayor, 35);
  EXPECT_EQ(e.ManoMenor, 1);
  EXPECT_EQ(e.TantosManoMenor, 20);
  const std::vector<int> esperado[7] = {
      {},
      {2, 55, 28, 130, 10, 25, 102, 7, 1, 1, 0, 0, 0, 0},
      {1, 35, 28, 133, 6, 25, 107, 4, 1, 2, 0, 0, 0, 0},
      {2, 55, 28, 179, 6, 25, 152, 6, 2, 2, 1, 0, 1, 0},  // closed the tie
      {1, 35, 28, 230, 6, 25, 208, 4, 2, 1, 1, 0, 0, 1},  // closed the lost blocked hand
      {1, 35, 0, 363, 12, 50, 315, 8, 3, 3, 1, 0, 0, 1},
      {2, 55, 0, 309, 16, 50, 254, 13, 3, 3, 1, 0, 1, 0},
  };
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Contadores(e.EstadisticaJugador[std::size_t(i)]), esperado[i]) << i;
  // Each term rounded into a whole accumulator, then divided by the terms counted.
  const float valoracion[7] = {0, 153.0f / 6, 138.0f / 6, 142.0f / 7, 169.0f / 7, 0, 0};
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(e.EstadisticaJugador[std::size_t(i)].Valoracion, valoracion[i]) << i;
  EXPECT_FLOAT_EQ(e.EstadisticaJugador[5].Valoracion, (valoracion[2] + valoracion[4]) / 2);
  EXPECT_FLOAT_EQ(e.EstadisticaJugador[6].Valoracion, (valoracion[1] + valoracion[3]) / 2);

  // Sorted by the rating: the keys ascending, players after pairs; 77 characters.
  const std::vector<std::string> claves = ClavesParciales(historia.partida, e, 14);
  ASSERT_EQ(claves.size(), 6u);
  EXPECT_EQ(claves[5], "200026" "1" "00002" "00055" "00130" "00010" "00025" "00102" "00007" "00001" "00001"
                       "00000" "00000" "00000" "00000" "00026");
  std::string orden;
  for (const std::string& k : claves) orden += k[6];
  EXPECT_EQ(orden, "653241");
}

TEST_F(Resumenes, AHandOnTheTableIsNotCountedNorIsAGameNotDealt) {
  std::vector<int> leidas;
  const EstadisticasPartida conMesa = Calcula(ManosParejas(true), 1, leidas);
  EXPECT_EQ(leidas, (std::vector<int>{5, 1, 2, 3, 4}));
  const EstadisticasPartida sin = Calcula(ManosParejas(), 1, leidas);
  EXPECT_EQ(conMesa.ManosContadas, 4);
  EXPECT_EQ(conMesa.TotalJugadas, sin.TotalJugadas);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(Contadores(conMesa.EstadisticaJugador[std::size_t(i)]), Contadores(sin.EstadisticaJugador[std::size_t(i)]));

  // One hand under way: nothing counted.
  leidas.clear();
  std::vector<ManoFija> una = {ManosParejas(true).back()};
  const EstadisticasPartida nada = Calcula(una, 1, leidas);
  EXPECT_EQ(leidas, std::vector<int>{1});
  EXPECT_EQ(nada.ManosContadas, 0);
  EXPECT_EQ(nada.TotalJugadas, 0);
  EXPECT_EQ(Contadores(nada.EstadisticaJugador[1]), std::vector<int>(14, 0));

  // Hand 0: no hand record is read.
  leidas.clear();
  PonJugadores(historia, "201305061531", 1);
  historia.partida.NumMano = 0;
  const EstadisticasPartida cero = CalculaEstadisticasPartida(historia, [&](int k) {
    leidas.push_back(k);
    return false;
  });
  EXPECT_TRUE(leidas.empty());
  EXPECT_EQ(cero.ManosContadas, 0);
  EXPECT_EQ(cero.ManoMayor, 0);
  EXPECT_EQ(cero.TantosManoMenor, 999);
}

// A hand record whose slots disagree with its plays counts as its plays made it: the
// 6-6 that seat 1 led in hand 1, said in the file to be still in its hand, is no tile
// left unplayed.
TEST_F(Resumenes, AHandCountsAsItsPlaysMadeItWhateverItsSlotsSay) {
  std::vector<int> leidas;
  const EstadisticasPartida sanas = Calcula(ManosParejas(), 1, leidas);
  const std::filesystem::path ruta = carpeta / "201305061530.ddt";
  std::string archivo;
  {
    std::ifstream f(ruta, std::ios::binary);
    archivo.assign(std::istreambuf_iterator<char>(f), {});
  }
  const std::size_t columna = LongitudRegistro + std::size_t(ColumnaCasillaMano(1, 1, 3)) - 1;
  ASSERT_EQ(archivo.substr(columna - 2, 3), "661");
  archivo[columna] = '0';
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << archivo;

  const EstadisticasPartida danadas = Lee(leidas);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(Contadores(danadas.EstadisticaJugador[std::size_t(i)]), Contadores(sanas.EstadisticaJugador[std::size_t(i)]))
        << i;
}

TEST_F(Resumenes, StatisticsOfTheIndividualGameOfThreePlayers) {
  std::vector<int> leidas;
  const EstadisticasPartida e = Calcula(ManosIndividual(), 2, leidas);
  EXPECT_EQ(e.ManosContadas, 2);
  EXPECT_EQ(e.TotalJugadas, 12);
  EXPECT_EQ(e.ManoMayor, 2);
  EXPECT_EQ(e.ManoMenor, 1);
  // Draws count as passes: seat 1 drew three tiles before laying one.
  EXPECT_EQ(Contadores(e.EstadisticaJugador[1]), (std::vector<int>{1, 12, 17, 52, 5, 14, 40, 4, 2, 3, 1, 0, 0, 1}));
  EXPECT_EQ(Contadores(e.EstadisticaJugador[2]), std::vector<int>(14, 0));
  EXPECT_EQ(Contadores(e.EstadisticaJugador[3]), (std::vector<int>{1, 30, 14, 119, 5, 13, 109, 5, 3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Contadores(e.EstadisticaJugador[4]), (std::vector<int>{0, 0, 16, 114, 3, 14, 107, 2, 1, 2, 0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(e.EstadisticaJugador[1].Valoracion, 126.0f / 7);
  EXPECT_FLOAT_EQ(e.EstadisticaJugador[3].Valoracion, 170.0f / 6);
  // Seat 4 won no hand (that term adds nothing but still counts), and 12 + 12.5 rounds
  // to the even 24.
  EXPECT_FLOAT_EQ(e.EstadisticaJugador[4].Valoracion, 108.0f / 6);
  EXPECT_FLOAT_EQ(e.EstadisticaJugador[5].Valoracion, (0 + 108.0f / 6) / 2);

  // Three player keys and the two pairs; equal ratings put the higher seat first.
  const std::vector<std::string> claves = ClavesParciales(historia.partida, e, 14);
  std::string orden;
  for (const std::string& k : claves) orden += k[6];
  EXPECT_EQ(orden, "56143");
}

// A finished game's general record: players by seat, mode, winner, results (pair or
// seat, points) of its hands.
EstadoPartida Partida(std::array<const char*, 5> nombres, int modo, int ganador,
                      std::vector<std::pair<int, int>> manos, bool enJuego = false) {
  EstadoPartida p;
  p.ModoJuego = std::int16_t(modo);
  p.PartidaEnJuego = enJuego;
  p.GanadorPartida = std::int16_t(ganador);
  for (int j = 1; j <= 4; ++j) {
    p.NombreJugador[std::size_t(j)] = nombres[std::size_t(j)] ? nombres[std::size_t(j)] : "";
    p.EstadoJugador[std::size_t(j)] = nombres[std::size_t(j)] ? 1 : 2;
  }
  p.NumMano = std::int16_t(manos.size());
  for (std::size_t k = 1; k <= manos.size(); ++k) {
    RegResultadoMano& r = p.ResultadosMano[k];
    (modo == 1 ? r.ParejaVencedora : r.Ganador) = std::int16_t(manos[k - 1].first);
    r.Tantos = std::int16_t(manos[k - 1].second);
  }
  return p;
}

std::vector<int> Cuentas(const RegAcumuladoHistorico& e) {
  return {e.PartidasGanadas,       e.ManosGanadas,       e.TantosGanados,
          e.PartidasGanadasPareja, e.ManosGanadasPareja, e.TantosGanadosPareja};
}

TEST(Totales, PlayersAndPairsOverFinishedGames) {
  Acumulados a;
  // Pair 2 (Ana and Carla) wins; the third hand, a tie, scores for nobody.
  AcumulaPartida(Partida({nullptr, "Ana", "Blas", "Carla", "Dario"}, 1, 2, {{1, 10}, {2, 20}, {0, 0}}), a);
  // The same people, partners in other seats and in the other order: pair 1 (Dario,
  // Blas) wins.
  AcumulaPartida(Partida({nullptr, "Carla", "Dario", "Ana", "Blas"}, 1, 1, {{1, 30}}), a);
  // In progress: nothing, though a hand is finished.
  AcumulaPartida(Partida({nullptr, "Ana", "Blas", "Carla", "Dario"}, 1, 0, {{2, 50}}, true), a);
  // Individual, three players; then one whose winner is no seated player; then a pairs
  // game whose winner is no pair.
  AcumulaPartida(Partida({nullptr, "Ana", "Eva", nullptr, "Blas"}, 2, 4, {{4, 15}, {2, 5}, {0, 0}}), a);
  AcumulaPartida(Partida({nullptr, "Fede", "Eva", nullptr, "Gil"}, 2, 3, {}), a);
  AcumulaPartida(Partida({nullptr, "Ana", "Blas", "Carla", "Dario"}, 1, 0, {}), a);

  ASSERT_EQ(a.size(), 7u);
  const struct {
    const char *n1, *n2;
    std::vector<int> cuentas;
  } esperado[] = {
      {"Ana", "", {1, 1, 20, 0, 0, 0}},     {"Carla", "", {1, 1, 20, 0, 0, 0}}, {"Blas", "", {2, 3, 55, 0, 0, 0}},
      {"Dario", "", {1, 2, 40, 0, 0, 0}},   {"Ana", "Carla", {0, 0, 0, 1, 1, 20}},
      {"Blas", "Dario", {0, 0, 0, 1, 2, 40}}, {"Eva", "", {0, 1, 5, 0, 0, 0}},
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Nombre1, esperado[i].n1) << i;
    EXPECT_EQ(a[i].Nombre2, esperado[i].n2) << i;
    EXPECT_EQ(Cuentas(a[i]), esperado[i].cuentas) << i;
  }

  // Rows: players first, largest first and the later name first among equals; then
  // the pairs on a page of their own. A player who won nothing has no row.
  const std::vector<std::string> filas = FilasTotales(a, 1, 15);
  ASSERT_EQ(filas.size(), 17u);
  EXPECT_EQ(filas[0], "2000002Blas" + std::string(14, ' ') + "000002000003000055000000000000000000");
  EXPECT_EQ(filas[16], "1000001Ana      Carla    000000000000000000000001000001000020");
  auto orden = [](const std::vector<std::string>& f) {
    std::string o;
    for (const std::string& fila : f) o += fila == " " ? std::string(".") : fila.substr(7, 2);
    return o;
  };
  EXPECT_EQ(orden(filas), "BlDaCaAnEv..........BlAn");
  EXPECT_EQ(orden(FilasTotales(a, 2, 15)), "BlDaEvCaAn..........BlAn");
  EXPECT_EQ(orden(FilasTotales(a, 3, 15)), "BlDaCaAnEv..........BlAn");
}

// A name as stored comes padded with blanks to its field: a player's or a pair's totals
// stay in one entry whatever blanks the name carries, in an entry already there or in a
// game's record, and whichever partner comes first.
TEST(Totales, ANamePaddedWithBlanksKeepsOneEntry) {
  struct Esperada {
    const char *n1, *n2;
    std::vector<int> cuentas;
  };
  const struct {
    const char* caso;
    std::vector<RegAcumuladoHistorico> antes;  // entries already there
    std::vector<EstadoPartida> partidas;
    std::vector<Esperada> entradas;
  } casos[] = {
      {"an entry already there",
       {{"Ana      ", "", 1, 2, 30}},
       {Partida({nullptr, "Ana", "Eva", nullptr, nullptr}, 2, 1, {{1, 9}})},
       {{"Ana      ", "", {2, 3, 39, 0, 0, 0}}}},
      {"a game's record",
       {},
       {Partida({nullptr, "Ana      ", "Eva", nullptr, nullptr}, 2, 1, {{1, 9}}),
        Partida({nullptr, "Ana", "Eva", nullptr, nullptr}, 2, 1, {{1, 9}})},
       {{"Ana", "", {2, 2, 18, 0, 0, 0}}}},
      {"a pair in the other order",
       {},
       {Partida({nullptr, "Ana  ", "Blas", "Carla    ", "Dario"}, 1, 2, {{2, 20}}),
        Partida({nullptr, "Carla", "Dario ", "Ana", "Blas"}, 1, 2, {{2, 10}})},
       {{"Ana", "", {2, 2, 30, 0, 0, 0}},
        {"Carla", "", {2, 2, 30, 0, 0, 0}},
        {"Ana", "Carla", {0, 0, 0, 2, 2, 30}},
        {"Blas", "Dario", {0, 0, 0, 0, 0, 0}}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Acumulados a;
    for (const RegAcumuladoHistorico& e : caso.antes) a.push_back(e);
    for (const EstadoPartida& p : caso.partidas) AcumulaPartida(p, a);
    EXPECT_EQ(a.size(), caso.entradas.size());
    for (std::size_t i = 0; i < std::min(a.size(), caso.entradas.size()); ++i) {
      EXPECT_EQ(a[i].Nombre1, caso.entradas[i].n1) << i;
      EXPECT_EQ(a[i].Nombre2, caso.entradas[i].n2) << i;
      EXPECT_EQ(Cuentas(a[i]), caso.entradas[i].cuentas) << i;
    }
  }
}

TEST(Totales, AccentedNamesSortInTheByteOrderOfTheirSingleByteForm) {
  // Every player and both pairs win one hand of 10 points: by hands the names alone
  // decide, by games the winners come first.
  Acumulados a;
  AcumulaPartida(Partida({nullptr, "Ángel", "Zoe", "Óscar", "Álvaro"}, 1, 1, {{1, 10}, {2, 10}}), a);
  AcumulaPartida(Partida({nullptr, "Žaneta", nullptr, nullptr, "Eva"}, 2, 1, {{1, 10}}), a);
  // The names as the view shows them, "." for a blank row.
  auto orden = [](const std::vector<std::string>& filas) {
    std::vector<std::string> o;
    for (const std::string& f : filas) {
      if (f == " ") {
        o.push_back(".");
        continue;
      }
      std::string n = Cp1252AUtf8(RecortaBlancos(f.substr(7, 9)));
      if (f[0] == '1') n += "/" + Cp1252AUtf8(RecortaBlancos(f.substr(16, 9)));
      o.push_back(n);
    }
    return o;
  };
  const std::vector<std::string> blancos(10, ".");
  // In Windows-1252 Ž (8E) lies between Z and the accented capitals (Á C1, Ó D3).
  std::vector<std::string> esperado = {"Óscar", "Ángel", "Álvaro", "Žaneta", "Zoe"};
  esperado.insert(esperado.end(), blancos.begin(), blancos.end());
  esperado.insert(esperado.end(), {"Óscar/Ángel", "Zoe/Álvaro"});
  const std::vector<std::string> filas = FilasTotales(a, 2, 15);
  EXPECT_EQ(orden(filas), esperado);
  EXPECT_EQ(filas[0].substr(7, 9), "\xD3scar    ");
  esperado = {"Álvaro", "Žaneta", "Zoe", "Óscar", "Ángel"};
  esperado.insert(esperado.end(), blancos.begin(), blancos.end());
  esperado.insert(esperado.end(), {"Zoe/Álvaro", "Óscar/Ángel"});
  EXPECT_EQ(orden(FilasTotales(a, 1, 15)), esperado);
}

TEST(Totales, SixteenPlayersAndThreePairsMakeThreePages) {
  Acumulados a;
  for (int i = 0; i < 16; ++i) a.push_back({"J" + std::to_string(10 + i), "", 0, std::int16_t(i + 1), 3});
  for (int i = 0; i < 3; ++i) a.push_back({"P" + std::to_string(i), "Q" + std::to_string(i), 0, 0, 0, 1, 2, 3});
  const std::vector<std::string> filas = FilasTotales(a, 2, 15);
  ASSERT_EQ(filas.size(), 33u);
  EXPECT_EQ(filas[0].substr(7, 3), "J25");
  EXPECT_EQ(filas[15].substr(7, 3), "J10");
  for (int i = 16; i < 30; ++i) EXPECT_EQ(filas[std::size_t(i)], " ") << i;
  EXPECT_EQ(filas[30][0], '1');
  EXPECT_EQ(filas[32].substr(7, 2), "P0");
}

TEST(Totales, ACounterStopsBeforeOverflowing) {
  std::int16_t n = 32760;
  SumaContador(n, 7);
  EXPECT_EQ(n, 32767);
  SumaContador(n, 1);
  EXPECT_EQ(n, 32767);
  Acumulados a;
  a.push_back({"Ana", "", 0, 32767, 0});
  AcumulaPartida(Partida({nullptr, "Ana", "Eva", nullptr, nullptr}, 2, 1, {{1, 9}}), a);
  EXPECT_EQ(Cuentas(a[0]), (std::vector<int>{1, 32767, 9, 0, 0, 0}));
}

}  // namespace
}  // namespace tarvelo::prueba
