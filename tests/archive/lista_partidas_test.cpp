// The games list over the generated folder: the order and paging of the list, the
// rows (colours, texts, icons) of every kind of game, the row hit test, and the
// pointers and tooltips over the rows and the page button.
#include "historico_fixture.h"

#include "engine/formato.h"
#include "window_kit/paginas.h"

namespace tarvelo::prueba {
namespace {

class ListaPartidas : public HistoricoTest {};

TEST_F(ListaPartidas, NewestFirstWithoutTheReservedFilesThirteenAPage) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const auto& l = v->Lis_Partidas;
  EXPECT_EQ(l.size(), 2 * a->finalizadas.size() + 7);
  EXPECT_GE(l.size(), 60u);
  EXPECT_TRUE(std::is_sorted(l.rbegin(), l.rend()));
  EXPECT_EQ(l.front(), a->sinCodigo);  // listed in its place by name
  for (const char* reservado : {"000000000000.ddt", "888888888888.ddt", "Notas.txt"})
    EXPECT_EQ(std::find(l.begin(), l.end(), reservado), l.end()) << reservado;
  EXPECT_TRUE(v->VistaPartidas);
  EXPECT_EQ(v->UltimaPaginaPartidas, int(l.size() - 1) / 13 * 13);
  EXPECT_EQ(v->TemaVista(), 2181);
  EXPECT_EQ(v->Pic_BotSalir->toolTip(), QStringLiteral("Salir del Histórico"));
  EXPECT_EQ(v->Pic_BotAyuda->toolTip(), QStringLiteral("Ayuda sobre el Histórico"));
  EXPECT_TRUE(v->Pic_BotHisTt->isVisible());
  EXPECT_EQ(v->Pic_BotHisTt->toolTip(), QStringLiteral("Acumulados de las partidas finalizadas"));
  // The left strip down the frame.
  for (int y : {0, 23, 414}) EXPECT_EQ(v->Pic_Dat->Imagen().copy(0, y, 14, 23), vario.copy(77, 65, 14, 23)) << y;
  EXPECT_EQ(v->Pic_Dat->Imagen().copy(0, 437, 14, 21), vario.copy(77, 65, 14, 21));  // cut at the bottom
  EXPECT_TRUE(Muestra(21, 19, QStringLiteral("  inicio          Jugadores          final     Ganadores    Resultado"),
                      Qt::black));
}

TEST_F(ListaPartidas, FourteenGamesMakeTwoPagesAndThePageButtonMovesByItsRule) {
  // Keep 14 games and the table's.
  PonMesa(a->enJuego[0]);
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string n = e.path().filename().string();
    const bool guarda = n == a->enJuego[0] + ".ddt" ||
                        std::find(a->finalizadas.begin(), a->finalizadas.begin() + 13, n.substr(0, 12)) !=
                            a->finalizadas.begin() + 13;
    if (!guarda) fs::remove(e.path());
  }
  Abre();
  ASSERT_EQ(v->Lis_Partidas.size(), 14u);
  EXPECT_EQ(v->UltimaPaginaPartidas, 13);
  // First page: first and previous not possible (no-drop), next and last are.
  auto puntero = [&](int segmento) {
    Envia(*v->Pic_BotAdeAtr, QEvent::MouseMove, 29 * segmento - 28 + 10, 10);
    return v->Pic_BotAdeAtr->PunteroMostrado();
  };
  EXPECT_EQ(puntero(1), 12);
  EXPECT_EQ(puntero(2), 12);
  EXPECT_EQ(puntero(3), 21);
  EXPECT_EQ(v->Pic_BotAdeAtr->toolTip(), QStringLiteral(" Avanzar una página "));
  EXPECT_EQ(puntero(4), 21);
  Envia(*v->Pic_BotAdeAtr, QEvent::MouseMove, 27, 10);  // between two keys
  EXPECT_EQ(v->Pic_BotAdeAtr->PunteroMostrado(), 0);
  Pagina(4);
  EXPECT_EQ(v->PrimeraPartidaPagina, 13);
  EXPECT_EQ(v->Filas[0].Nombre, v->Lis_Partidas[13]);
  EXPECT_TRUE(v->Filas[1].Nombre.empty());
  EXPECT_EQ(puntero(3), 12);
  EXPECT_EQ(puntero(4), 12);
  EXPECT_EQ(puntero(2), 21);
  Pagina(2);
  EXPECT_EQ(v->PrimeraPartidaPagina, 0);
  // A press where the pointer said no does nothing.
  Envia(*v->Pic_BotAdeAtr, QEvent::MouseMove, 10, 10);
  Envia(*v->Pic_BotAdeAtr, QEvent::MouseButtonPress, 10, 10);
  EXPECT_EQ(v->PrimeraPartidaPagina, 0);
}

TEST_F(ListaPartidas, AnEmptyArchiveShowsTheFrameOnlyAndNoKeyActs) {
  for (const auto& e : fs::directory_iterator(carpeta)) fs::remove(e.path());
  Abre();  // an empty table is saved into the reserved file, which is not listed
  EXPECT_TRUE(v->Lis_Partidas.empty());
  EXPECT_EQ(v->UltimaPaginaPartidas, 0);
  for (int s = 1; s <= 4; ++s) EXPECT_FALSE(v->PuedePasarPagina(s)) << s;
  EXPECT_TRUE(Muestra(21, 19, QStringLiteral("  inicio"), Qt::black));
  for (int y = 40; y < 440; y += 3)
    for (int x = 20; x < 500; x += 3)
      ASSERT_TRUE(Pixel(x, y) == QColor(Qt::white).rgb() || Pixel(x, y) == kGris.rgb()) << x << "," << y;
}

TEST_F(ListaPartidas, TheRowHitTestKeepsOffTheLinesAndPastTheList) {
  PonMesa(a->parejasEnMesa);
  Abre();
  struct Caso {
    double y;
    int linea;
  };
  for (const Caso& caso : {Caso{20, 99}, Caso{34, 99}, Caso{36, 99}, Caso{37, 0}, Caso{64, 0}, Caso{65, 99},
                           Caso{68, 99}, Caso{69, 1}, Caso{100, 99}, Caso{101, 2}, Caso{449, 99}, Caso{448, 12},
                           Caso{450, 99}, Caso{451, 99}}) {
    v->HallaLineaPartida(caso.y);
    EXPECT_EQ(v->LineaRaton, caso.linea) << caso.y;
  }
  // On the last page, rows below its last game give none.
  v->PrimeraPartidaPagina = v->UltimaPaginaPartidas;
  const int filas = int(v->Lis_Partidas.size()) - v->UltimaPaginaPartidas;
  v->HallaLineaPartida(YFila(filas - 1) + 10);
  EXPECT_EQ(v->LineaRaton, filas - 1);
  v->HallaLineaPartida(YFila(filas) + 10);
  EXPECT_EQ(v->LineaRaton, 99);
}

// The table's game in progress: yellow start date, "Partida en juego", no delete
// icon; another game in progress offers continuing; a finished pairs game names its
// winners and the score of both pairs.
TEST_F(ListaPartidas, TheTablesGameOtherGamesInProgressAndFinishedPairs) {
  const std::string mesa = a->enJuego[27];  // a pairs game of the newest examples
  PonMesa(mesa);
  const std::int16_t manosMesa = c.partida.NumMano;
  Abre();
  // Opening saved the table's game in its own file.
  EXPECT_EQ(c.headless->Cuenta("MuestraMensaje"), 0);
  int r = MuestraFila(mesa + ".ddt");
  int y = YFila(r);
  const FilaPartida& f = v->Filas[std::size_t(r)];
  EXPECT_TRUE(f.EsPartidaMesa);
  EXPECT_FALSE(f.PuedeBorrar);
  EXPECT_FALSE(f.PuedeContinuar);
  EXPECT_TRUE(f.PuedeDesarrollar);
  EXPECT_EQ(QColor(Pixel(18, y + 1)), QColor(255, 255, 0));
  const QString inicio = QString::fromStdString(FechaDeCodigoPartida(mesa));
  EXPECT_TRUE(Muestra(20, y, inicio.left(11), kAzul));
  EXPECT_TRUE(Muestra(41, y + 15, inicio.right(5), kAzul));
  EXPECT_TRUE(Muestra(286, y, QStringLiteral("Sin"), kGris));
  EXPECT_TRUE(Muestra(266, y + 15, QStringLiteral("finalizar"), kGris));
  EXPECT_TRUE(Muestra(361, y, QStringLiteral("Partida"), kGris));
  EXPECT_TRUE(Muestra(356, y + 15, QStringLiteral("en juego"), kGris));
  EXPECT_TRUE(Icono(257, 30, 517, y + 1));
  EXPECT_FALSE(Icono(227, 30, 557, y + 1));

  // Its players and the score of the finished hands.
  LeeRegistroListado(c, mesa + ".ddt", 1, c.partida.RegistroGeneral);
  ASSERT_TRUE(CargaRegistroGeneral(c));
  EXPECT_EQ(c.partida.NumMano, manosMesa);
  const auto nombre = [&](int j) { return QString::fromStdString(c.partida.NombreJugador[std::size_t(j)]); };
  EXPECT_TRUE(MuestraCentrado(178, y, nombre(2) + " y " + nombre(4), kAzul));
  EXPECT_TRUE(MuestraCentrado(178, y + 15, nombre(3) + " y " + nombre(1), kAzul));
  CalculaClasificacion(c, std::int16_t(c.partida.NumMano - 1));  // its hand is on the table
  EXPECT_TRUE(MuestraCentrado(466, y, QString::fromStdString(FormateaNumero(c.partida.Clasificacion[6], "##0")), kAzul));
  EXPECT_TRUE(MuestraCentrado(466, y + 15, QString::fromStdString(FormateaNumero(c.partida.Clasificacion[7], "##0")), kAzul));

  // Another game in progress.
  r = MuestraFila(a->enJuego[26] + ".ddt");
  y = YFila(r);
  EXPECT_TRUE(v->Filas[std::size_t(r)].PuedeContinuar);
  EXPECT_TRUE(Icono(257, 0, 369, y + 1));
  EXPECT_TRUE(Icono(227, 30, 557, y + 1));
  EXPECT_EQ(QColor(Pixel(18, y + 1)), QColor(Qt::white));

  // A finished pairs game.
  const std::string fin = a->finalizadas[27];
  r = MuestraFila(fin + ".ddt");
  y = YFila(r);
  EXPECT_FALSE(v->Filas[std::size_t(r)].PuedeContinuar);
  EXPECT_FALSE(Icono(257, 0, 369, y + 1));
  LeeRegistroListado(c, fin + ".ddt", 1, c.partida.RegistroGeneral);
  ASSERT_TRUE(CargaRegistroGeneral(c));
  CalculaClasificacion(c, c.partida.NumMano);
  const int primero = c.partida.Clasificacion[1];
  EXPECT_TRUE(MuestraCentrado(381, y, nombre(primero) + " y", kAzul));
  EXPECT_TRUE(MuestraCentrado(381, y + 15, nombre(Companero[std::size_t(primero)]), kAzul));
  const QString final = QString::fromStdString(FechaDeCodigoPartida(c.partida.FechaFinPartida));
  EXPECT_TRUE(Muestra(259, y, final.left(11), kAzul));
  EXPECT_TRUE(Muestra(278, y + 15, final.right(5), kAzul));
}

TEST_F(ListaPartidas, IndividualGamesListTheirPlayersAndPointsByRank) {
  PonMesa(a->parejasEnMesa);
  Abre();
  for (const std::string& codigo : {a->individualTres, a->individualDos}) {
    SCOPED_TRACE(codigo);
    const int r = MuestraFila(codigo + ".ddt");
    const int y = YFila(r);
    LeeRegistroListado(c, codigo + ".ddt", 1, c.partida.RegistroGeneral);
    ASSERT_TRUE(CargaRegistroGeneral(c));
    CalculaClasificacion(c, c.partida.NumMano);
    const auto& cl = c.partida.Clasificacion;
    const auto nombre = [&](int j) { return QString::fromStdString(c.partida.NombreJugador[std::size_t(j)]); };
    const auto tantos = [&](int i) { return QString::fromStdString(FormateaNumero(cl[std::size_t(i)], "##0")); };
    if (c.partida.NumJugadores == 3) {
      EXPECT_TRUE(MuestraCentrado(178, y, nombre(cl[1]) + ", " + nombre(cl[2]) + ",", kAzul));
      EXPECT_TRUE(MuestraCentrado(178, y + 15, nombre(cl[3]), kAzul));
      EXPECT_TRUE(MuestraCentrado(466, y + 15, tantos(7) + "-" + tantos(8), kAzul));
    } else {
      EXPECT_TRUE(MuestraCentrado(178, y, nombre(cl[1]) + ", " + nombre(cl[2]), kAzul));
      EXPECT_TRUE(MuestraCentrado(466, y + 15, tantos(7), kAzul));
      // Nothing on the players' second line.
      for (int x = 101; x < 254; ++x) ASSERT_EQ(QColor(Pixel(x, y + 20)), QColor(Qt::white)) << x;
    }
    EXPECT_TRUE(MuestraCentrado(381, y, nombre(cl[1]), kAzul));
    EXPECT_TRUE(MuestraCentrado(466, y, tantos(6), kAzul));
  }
}

TEST_F(ListaPartidas, ImportedWorkingCopyOriginalAndFilesThatOfferLittle) {
  PonCopiaEnMesa(true);
  Abre();
  
  int r = MuestraFila(a->copia + ".ddt");
  int y = YFila(r);
  EXPECT_EQ(QColor(Pixel(18, y + 1)), QColor(255, 255, 0));
  EXPECT_TRUE(Muestra(259, y, QStringLiteral("Modificando"), kPurpura));
  EXPECT_TRUE(Muestra(273, y + 15, QStringLiteral("partida"), kPurpura));
  EXPECT_FALSE(v->Filas[std::size_t(r)].PuedeBorrar);

  r = MuestraFila(a->original + ".ddt");
  EXPECT_EQ(QColor(Pixel(18, YFila(r) + 1)), QColor(255, 176, 255));
  EXPECT_TRUE(v->Filas[std::size_t(r)].PuedeBorrar);

  // Imported without an end date: the mark, and its winners as a finished game;
  // with one, its end date. The row's tooltip names the title and the room's numbers.
  r = MuestraFila(a->importadaSinFin + ".ddt");
  y = YFila(r);
  EXPECT_TRUE(Muestra(273, y, QStringLiteral("Partida"), kRojo));
  EXPECT_TRUE(Muestra(266, y + 15, QStringLiteral("importada"), kRojo));
  EXPECT_EQ(v->Filas[std::size_t(r)].Ayuda, QStringLiteral("Torneo de la sala  Partida: 12  Mesa: 3"));
  EXPECT_FALSE(Muestra(259, y, QString::fromStdString(FechaDeCodigoPartida(a->importadaSinFin)).left(11), kAzul));
  r = MuestraFila(a->importadaConFin + ".ddt");
  y = YFila(r);
  EXPECT_FALSE(Muestra(266, y + 15, QStringLiteral("importada"), kRojo));

  // A name that is no game code: listed and drawn from its record, offering nothing.
  r = MuestraFila(a->sinCodigo);
  const FilaPartida& sin = v->Filas[std::size_t(r)];
  EXPECT_TRUE(sin.Legible);
  EXPECT_FALSE(sin.PuedeBorrar || sin.PuedeContinuar || sin.PuedeDesarrollar);
  EXPECT_FALSE(Icono(257, 30, 517, YFila(r) + 1));

  // A damaged file: only its start date, and only deletion.
  r = MuestraFila(a->danada + ".ddt");
  y = YFila(r);
  const FilaPartida& danada = v->Filas[std::size_t(r)];
  EXPECT_FALSE(danada.Legible);
  EXPECT_TRUE(danada.PuedeBorrar);
  EXPECT_FALSE(danada.PuedeDesarrollar || danada.PuedeContinuar);
  EXPECT_TRUE(Muestra(20, y, QString::fromStdString(FechaDeCodigoPartida(a->danada)).left(11), kAzul));
  EXPECT_TRUE(Icono(227, 30, 557, y + 1));
  for (int x = 101; x < 510; ++x) {
    if (x == 254 || x == 340 || x == 425) continue;  // the column lines
    ASSERT_EQ(QColor(Pixel(x, y + 5)), QColor(Qt::white)) << x;
  }
  EXPECT_TRUE(danada.Ayuda.isEmpty());

  // A record naming another game: the row is the listed file's.
  r = MuestraFila(a->ajena + ".ddt");
  y = YFila(r);
  EXPECT_EQ(v->Filas[std::size_t(r)].Codigo, a->ajena);
  EXPECT_TRUE(Muestra(20, y, QString::fromStdString(FechaDeCodigoPartida(a->ajena)).left(11), kAzul));
}

TEST_F(ListaPartidas, AFinishedGameOnTheTableIsSavedAsTheEmptyTableAndProtected) {
  const std::string fin = a->finalizadas[27];
  PonMesa(fin);
  const std::string antes = Bytes(Ruta(fin));
  Abre();
  EXPECT_EQ(v->CodigoPartidaRestaurar, "000000000000");
  EXPECT_EQ(Bytes(Ruta(fin)), antes);
  std::string registro;
  ASSERT_TRUE(LeeRegistroArchivo(c, "000000000000", 1, registro));
  EXPECT_EQ(registro.substr(0, 12), fin);
  const int r = MuestraFila(fin + ".ddt");
  EXPECT_EQ(QColor(Pixel(18, YFila(r) + 1)), QColor(255, 255, 0));
  EXPECT_FALSE(v->Filas[std::size_t(r)].PuedeBorrar);
}

TEST_F(ListaPartidas, PointersAndTooltipsOverTheRows) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const int r = MuestraFila(a->importadaSinFin + ".ddt");
  const int y = YFila(r) + 10;
  struct Caso {
    int x;
    int puntero;
    const char* consejo;
  };
  // A finished game: development and delete, no continue; elsewhere the row's tooltip.
  for (const Caso& caso : {Caso{380, 0, "Torneo de la sala  Partida: 12  Mesa: 3"},
                           Caso{530, 21, " Mostrar el desarrollo de la partida "},
                           Caso{516, 0, "Torneo de la sala  Partida: 12  Mesa: 3"},
                           Caso{570, 21, " Borrar la partida "}, Caso{100, 0, "Torneo de la sala  Partida: 12  Mesa: 3"}}) {
    Mueve(caso.x, y);
    EXPECT_EQ(v->PunteroActual, caso.puntero) << caso.x;
    EXPECT_EQ(v->Pic_Dat->toolTip(), QString::fromUtf8(caso.consejo)) << caso.x;
    // The program's pointing hand, or the default pointer.
    EXPECT_EQ(v->Pic_Dat->cursor().shape(), caso.puntero == 21 ? Qt::BitmapCursor : Qt::ArrowCursor) << caso.x;
  }
  // A game in progress offers continuing.
  const int r2 = MuestraFila(a->enJuego[26] + ".ddt");
  Mueve(380, YFila(r2) + 10);
  EXPECT_EQ(v->PunteroActual, 21);
  EXPECT_EQ(v->Pic_Dat->toolTip(), QStringLiteral(" Continuar jugando esta partida "));
  // A game without title or room numbers has no tooltip; off the rows there is none.
  const int r3 = MuestraFila(a->finalizadas[27] + ".ddt");
  Mueve(200, YFila(r3) + 10);
  EXPECT_TRUE(v->Pic_Dat->toolTip().isEmpty());
  Mueve(200, 20);
  EXPECT_EQ(v->PunteroActual, 0);
  EXPECT_TRUE(v->Pic_Dat->toolTip().isEmpty());
}

// The first page, newest first: the file named by no code, then the games of 1 Feb 2014
// from 10:05 down, so the working copy on the table (10:03) is row 3, its original row 4
// and the imported game with no end row 6. The three-player game of 7 Jan 2013 10:06
// reads, by hand from its file: Ramón 84, Ana 45, Maite 20, ended 5 Aug 2011 21:36.
TEST_F(ListaPartidas, PicturesOfTheGamesList) {
  PonCopiaEnMesa(false);
  Abre();
  const QString salida = CarpetaSalidaHistorico();
  QImage foto = v->grab().toImage();
  EXPECT_TRUE(foto.save(salida + QStringLiteral("/historico_partidas.png")));
  // The window shows its data picture at (8, 8): the start-date cells of rows 3 and 4
  // in yellow and pink there, the others white.
  EXPECT_EQ(foto.copy(8, 8, 597, 458).convertToFormat(QImage::Format_RGB32), v->Pic_Dat->Imagen());
  for (int fila = 0; fila < 13; ++fila) {
    const QColor esperado = fila == 3 ? QColor(255, 255, 0) : fila == 4 ? QColor(255, 176, 255) : QColor(Qt::white);
    EXPECT_EQ(QColor(foto.pixel(8 + 18, 8 + YFila(fila) + 1)), esperado) << fila;
  }
  EXPECT_TRUE(Muestra(20, YFila(0), QStringLiteral("17 Ago 2011"), kAzul));
  EXPECT_TRUE(Muestra(20, YFila(3), QStringLiteral("1 Feb 2014"), kAzul));
  EXPECT_TRUE(Muestra(41, YFila(3) + 15, QStringLiteral("10:03"), kAzul));
  EXPECT_TRUE(Muestra(259, YFila(3), QStringLiteral("Modificando"), kPurpura));
  EXPECT_TRUE(Muestra(361, YFila(3), QStringLiteral("Partida"), kGris));
  EXPECT_TRUE(Muestra(356, YFila(3) + 15, QStringLiteral("en juego"), kGris));
  EXPECT_TRUE(Muestra(273, YFila(6), QStringLiteral("Partida"), kRojo));
  EXPECT_TRUE(Muestra(266, YFila(6) + 15, QStringLiteral("importada"), kRojo));

  const int r = MuestraFila(a->individualTres + ".ddt");
  foto = v->grab().toImage();
  EXPECT_TRUE(foto.save(salida + QStringLiteral("/historico_partidas_pagina.png")));
  EXPECT_EQ(foto.copy(8, 8, 597, 458).convertToFormat(QImage::Format_RGB32), v->Pic_Dat->Imagen());
  const int y = YFila(r);
  EXPECT_TRUE(Muestra(20, y, QStringLiteral("7 Ene 2013"), kAzul));
  EXPECT_TRUE(Muestra(41, y + 15, QStringLiteral("10:06"), kAzul));
  EXPECT_TRUE(MuestraCentrado(178, y, QString::fromUtf8("Ramón, Ana,"), kAzul));
  EXPECT_TRUE(MuestraCentrado(178, y + 15, QStringLiteral("Maite"), kAzul));
  EXPECT_TRUE(Muestra(259, y, QStringLiteral("5 Ago 2011"), kAzul));
  EXPECT_TRUE(Muestra(278, y + 15, QStringLiteral("21:36"), kAzul));
  EXPECT_TRUE(MuestraCentrado(381, y, QString::fromUtf8("Ramón"), kAzul));
  EXPECT_TRUE(MuestraCentrado(466, y, QStringLiteral("84"), kAzul));
  EXPECT_TRUE(MuestraCentrado(466, y + 15, QStringLiteral("45-20"), kAzul));
}

}  // namespace
}  // namespace tarvelo::prueba
