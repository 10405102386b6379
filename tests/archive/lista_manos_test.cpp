// The development of an archived game: the header, the hand rows (tiles, stock,
// points, the load icon), paging by eight, the row hit test, the seat walks of a
// record whose first seat is no active seat, and the imported game's popup.
#include "historico_fixture.h"

#include "engine/formato.h"

namespace tarvelo::prueba {
namespace {

class ListaManos : public HistoricoTest {
 protected:
  // Opens the hand list of a listed game from its row's development icon.
  void Desarrolla(const std::string& nombre) {
    Clic(530, YFila(MuestraFila(nombre)) + 14);
    ASSERT_TRUE(v->VistaManos);
  }
  // The listed game's own records, read apart from the window.
  void LeeAparte(const std::string& codigo, int mano = 0) {
    t.ajustes.RutaDatos = c.ajustes.RutaDatos;
    CargaPartida(t, codigo, true);
    if (mano > 0) {
      std::string r;
      ASSERT_TRUE(LeeRegistroArchivo(t, codigo, mano + 1, r));
      t.partida.RegistroMano = r;
      ASSERT_TRUE(CargaRegistroMano(t));
    }
  }
  QString Nombre(int j) const { return QString::fromStdString(t.partida.NombreJugador[std::size_t(j)]); }
  // The stock's header, whole: centred over its tiles from x, or, wider than they are,
  // ending at their right edge.
  bool MuestraMonton(int x, int monton, int y) const {
    const QString etiqueta = QStringLiteral("Montón");
    const int ancho = QFontMetrics(v->Pic_Dat->Fuente).horizontalAdvance(etiqueta);
    if (ancho <= 16 * monton - 1) return MuestraCentrado(x + 8 * monton - 4, y, etiqueta, kNegro);
    return Muestra(x + 16 * monton - 6 - ancho, y, etiqueta, kNegro);
  }
  Contexto t;
};

TEST_F(ListaManos, TheRowHitTestAndTheLastPage) {
  PonMesa(a->parejasEnMesa);
  Abre();
  Desarrolla(a->finalizadas[1] + ".ddt");
  v->ManosListadas = 10;
  struct Caso {
    int primera;
    double y;
    int fila;
  };
  for (const Caso& caso : {Caso{1, 102, 1}, Caso{1, 101, 99}, Caso{1, 130, 1}, Caso{1, 131, 99}, Caso{1, 147, 2},
                           Caso{1, 90, 99}, Caso{1, 461, 99}, Caso{1, 410 + 20, 8}, Caso{9, 147, 2},
                           Caso{9, 192, 99}}) {
    v->PrimeraManoPagina = caso.primera;
    v->HallaLineaMano(caso.y);
    EXPECT_EQ(v->LineaRaton, caso.fila) << caso.primera << " " << caso.y;
  }
  for (auto [manos, ultima] : {std::pair{0, 1}, {8, 1}, {9, 9}, {16, 9}, {17, 17}}) {
    c.partida.NumMano = std::int16_t(manos);
    v->PrimeraManoPagina = 1;
    v->ListaManos();
    EXPECT_EQ(v->UltimaPaginaManos, ultima) << manos;
  }
}

TEST_F(ListaManos, AFinishedPairsGameByTensHeaderRowsAndPaging) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string codigo = a->finalizadas[1];  // 17 hands, counted in tens
  Desarrolla(codigo + ".ddt");
  LeeAparte(codigo);
  const EstadoPartida& p = t.partida;
  ASSERT_EQ(p.ModoJuego, 1);
  ASSERT_EQ(p.SistemaAnotacion, 1);
  EXPECT_EQ(v->TemaVista(), 2182);
  EXPECT_EQ(v->Txt_Titulo->text(), QString::fromStdString(p.TituloPartida).trimmed());
  EXPECT_EQ(v->Txt_Titulo->geometry(), QRect(366, 24, 212, 16));
  EXPECT_TRUE(v->Txt_Titulo->isVisible());

  // Players from the first hand's leader, in the direction of play.
  EXPECT_TRUE(Muestra(19, 11, QStringLiteral("Jugadores Nivel Carácter    Control"), kNegro));
  std::int16_t j = p.JugadorSalidaPartida;
  for (int n = 0; n < 4; ++n) {
    const QColor color = j == 1 || j == 3 ? kVerde : kPurpura;
    EXPECT_TRUE(Muestra(19, 27 + 14 * n, Nombre(j), color)) << n;
    const QString nivel = QString::fromStdString(FormateaNumero(p.NivelJugador[std::size_t(j)], "##0"));
    EXPECT_TRUE(Muestra(117 - QFontMetrics(v->Pic_Dat->Fuente).horizontalAdvance(nivel), 27 + 14 * n, nivel, color));
    AvanzaJugador(t, j);
  }
  // Dates, winners, score.
  const QString de = QStringLiteral("De ");
  EXPECT_TRUE(Muestra(303, 7, de, kNegro));
  const QFontMetrics fm(v->Pic_Dat->Fuente);
  const QString inicio = QString::fromStdString(FechaDeCodigoPartida(codigo));
  EXPECT_TRUE(Muestra(303 + fm.horizontalAdvance(de), 7, inicio, kAzul));
  EXPECT_TRUE(Muestra(303, 24, QStringLiteral("Título.: "), kNegro));
  const QString ganadores = QStringLiteral("Ganadores: ");
  EXPECT_TRUE(Muestra(303, 41, ganadores, kNegro));
  const int primero = p.GanadorPartida == 1 ? 2 : 3;
  EXPECT_TRUE(Muestra(303 + fm.horizontalAdvance(ganadores), 41, Nombre(primero) + " y " + Nombre(Companero[std::size_t(primero)]), kAzul));
  EXPECT_TRUE(Muestra(363, 58, QStringLiteral("Nosotros   Ellos"), kNegro));
  SumaTantosManos(t, p.NumMano);
  EXPECT_TRUE(MuestraCentrado(392, 75, QString::fromStdString(FormateaNumero(p.TantosAcumulados[1], "##0")), kAzul));
  EXPECT_TRUE(MuestraCentrado(458, 75, QString::fromStdString(FormateaNumero(p.TantosAcumulados[2], "##0")), kAzul));

  // Row of hand 1: its leader's block first, his tiles with the played ones shaded.
  LeeAparte(codigo, 1);
  const EstadoMesa& m = t.mesa;
  const int y = 95;
  EXPECT_TRUE(Muestra(20, y - 1, QStringLiteral("Nro"), kNegro));
  EXPECT_TRUE(MuestraCentrado(30, y + 19, QStringLiteral("1"), kAzul));
  const int lider = m.JugadorSalida;
  int x = 50;
  for (int s = 1; s <= m.FichasRecibidas[std::size_t(lider)]; ++s, x += 16) {
    const CasillaMano& f = m.Manos[std::size_t(lider)][std::size_t(s)];
    const bool jugada = f.Estado == FichaJugadaEnMesa;
    EXPECT_EQ(QColor(Pixel(x - 4, y + 16)), jugada ? QColor(234, 234, 234) : QColor(Qt::white)) << s;
    EXPECT_TRUE(Muestra(x, y + 13, QString::number(f.PintaA), jugada ? kOliva : kAzul)) << s;
    EXPECT_TRUE(Muestra(x, y + 26, QString::number(f.PintaB), jugada ? kOliva : kAzul)) << s;
  }
  const RegResultadoMano& res = p.ResultadosMano[1];
  const bool ganoLider = (res.ParejaVencedora == 1) == (lider == 2 || lider == 4) && res.ParejaVencedora != 0;
  const double izq = 45 + (16.0 * 7 - 1) / 2 - fm.horizontalAdvance(Nombre(lider)) / 2.0;
  EXPECT_TRUE(Muestra(RedondeaEntero(izq), y - 1, Nombre(lider), ganoLider ? kRojo : kNegro));
  // No stock in a pairs game: after the four blocks, the points by tens.
  x = 50 + 4 * 7 * 16;
  EXPECT_TRUE(Muestra(x, y - 1, QStringLiteral("Tan"), kNegro));
  EXPECT_TRUE(MuestraCentrado(x + 10, y + 19, QString::fromStdString(FormateaNumero(res.Tantos, "##0")), kAzul));
  EXPECT_TRUE(Muestra(x + 30, y - 1, QStringLiteral("Dec"), kNegro));
  EXPECT_TRUE(MuestraCentrado(x + 40, y + 19, QString::fromStdString(FormateaNumero(DecenasDeTantos(res.Tantos), "#0")), kAzul));
  // Eight rows with the load icon each.
  for (int fila = 0; fila < 8; ++fila) EXPECT_TRUE(Icono(257, 0, 558, 95 + 45 * fila + 6)) << fila;

  // The page button: 17 hands, pages from 1, 9 and 17.
  EXPECT_FALSE(v->PuedePasarPagina(1));
  EXPECT_FALSE(v->PuedePasarPagina(2));
  Pagina(3);
  EXPECT_EQ(v->PrimeraManoPagina, 9);
  Pagina(4);
  EXPECT_EQ(v->PrimeraManoPagina, 17);
  EXPECT_FALSE(v->PuedePasarPagina(3));
  EXPECT_TRUE(Icono(257, 0, 558, 95 + 6));
  for (int x2 = 20; x2 < 590; ++x2) ASSERT_EQ(QColor(Pixel(x2, 95 + 45 + 20)), QColor(Qt::white)) << x2;
  Pagina(2);
  EXPECT_EQ(v->PrimeraManoPagina, 9);
  Pagina(1);
  EXPECT_EQ(v->PrimeraManoPagina, 1);
}

TEST_F(ListaManos, HandsPastTheResultsTheFileKeepsShowNoPoints) {
  // A finished game by tens grown to 530 hands, each a copy of hand 1; the file keeps
  // the results of the first 522.
  const std::string codigo = a->finalizadas[1];
  LeeAparte(codigo);
  EstadoPartida& p = t.partida;
  ASSERT_EQ(p.SistemaAnotacion, 1);
  const RegResultadoMano primera = p.ResultadosMano[1];
  ASSERT_GT(primera.Tantos, 0);
  std::string contenido, mano;
  ASSERT_TRUE(LeeArchivoPartida(t, codigo, contenido));
  ASSERT_TRUE(LeeRegistroArchivo(t, codigo, 2, mano));
  p.NumMano = 530;
  for (int i = 1; i <= 530; ++i) {
    p.ResultadosMano[std::size_t(i)] = primera;
    PonRegistroArchivo(contenido, i + 1, mano);
  }
  ComponeRegistroGeneral(t);
  PonRegistroArchivo(contenido, 1, p.RegistroGeneral);
  ASSERT_TRUE(EscribeArchivoPartida(t, codigo, contenido));

  PonMesa(a->parejasEnMesa);
  Abre();
  Desarrolla(codigo + ".ddt");
  v->PrimeraManoPagina = 521;
  v->ListaManos();
  const int x = 50 + 4 * 7 * 16;
  for (int fila = 0; fila < 8; ++fila) {
    const int i = 521 + fila, y = 95 + 45 * fila;
    EXPECT_TRUE(MuestraCentrado(30, y + 19, QString::number(i), kAzul)) << i;
    EXPECT_TRUE(Muestra(x, y - 1, QStringLiteral("Tan"), kNegro)) << i;
    EXPECT_TRUE(Muestra(x + 30, y - 1, QStringLiteral("Dec"), kNegro)) << i;
    // Blue in the two value cells: the points and their tens.
    bool valores = false;
    for (int yy = y + 15; yy < y + 40; ++yy)
      for (int xx = x + 1; xx < x + 55; ++xx) valores |= QColor(Pixel(xx, yy)) == kAzul;
    EXPECT_EQ(valores, i <= 522) << i;
  }
  EXPECT_TRUE(MuestraCentrado(x + 10, 95 + 45 + 19, QString::fromStdString(FormateaNumero(primera.Tantos, "##0")), kAzul));
}

TEST_F(ListaManos, AGameInProgressWithItsHandOnTheTable) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string codigo = a->enJuego[0];  // pairs by units, its last hand cut at play 5
  Desarrolla(codigo + ".ddt");
  LeeAparte(codigo);
  const EstadoPartida& p = t.partida;
  ASSERT_EQ(p.SistemaAnotacion, 2);
  const QFontMetrics fm(v->Pic_Dat->Fuente);
  const QString de = QStringLiteral("De ") , a2 = QStringLiteral(" a ");
  const QString inicio = QString::fromStdString(FechaDeCodigoPartida(codigo));
  EXPECT_TRUE(Muestra(303 + fm.horizontalAdvance(de + inicio + a2), 7, QStringLiteral("(sin finalizar)"), kGris));
  const QString limite = QStringLiteral("Límite.: ");
  EXPECT_TRUE(Muestra(303, 41, limite, kNegro));
  EXPECT_TRUE(Muestra(303 + fm.horizontalAdvance(limite), 41,
                      QString::fromStdString(FormateaNumero(p.LimitePartida, "##0")) + " unidades", kAzul));
  // The header counts the finished hands only.
  SumaTantosManos(t, std::int16_t(p.NumMano - 1));
  EXPECT_TRUE(MuestraCentrado(392, 75, QString::fromStdString(FormateaNumero(p.TantosAcumulados[1], "##0")), kAzul));
  // The hand on the table: its tiles, the label without a value.
  v->PrimeraManoPagina = p.NumMano;
  v->ListaManos();
  const int x = 50 + 4 * 7 * 16;
  EXPECT_TRUE(Muestra(x + 4, 94, QStringLiteral("Tantos"), kNegro));
  for (int i = x + 5; i < x + 50; ++i) ASSERT_NE(QColor(Pixel(i, 95 + 24)), kAzul) << i;
  EXPECT_TRUE(Icono(257, 0, 558, 95 + 6));  // not the table's game: loadable
}

TEST_F(ListaManos, AnIndividualGameWithAStockAndAFirstSeatThatIsNotPlaying) {
  PonMesa(a->parejasEnMesa);
  // The three-player game, its record naming the empty seat as the first leader.
  LeeAparte(a->individualTres);
  int vacio = 0;
  for (int j = 1; j <= 4; ++j)
    if (t.partida.EstadoJugador[std::size_t(j)] != 1) vacio = j;
  ASSERT_NE(vacio, 0);
  t.partida.JugadorSalidaPartida = std::int16_t(vacio);
  ASSERT_TRUE(GrabaPartida(t, a->individualTres, true));
  Abre();
  Desarrolla(a->individualTres + ".ddt");  // would never end if the walk never came back
  LeeAparte(a->individualTres, 1);
  std::array<std::int16_t, 4> orden{};
  ASSERT_EQ(RecorreJugadores(t, std::int16_t(vacio), orden), 3);
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(Muestra(19, 27 + 14 * n, Nombre(orden[std::size_t(n)]), kAzul)) << n;
  // One score column per player, in the same order.
  const QFontMetrics fm(v->Pic_Dat->Fuente);
  for (int n = 0; n < 3; ++n) {
    const QString nombre = Nombre(orden[std::size_t(n)]);
    EXPECT_TRUE(Muestra(303 + 72 * n + 32 - fm.horizontalAdvance(nombre) / 2, 58, nombre, kNegro)) << n;
  }
  // Hand 1: three blocks, then the stock, then "Tantos".
  const EstadoMesa& m = t.mesa;
  ASSERT_GT(m.FichasMonton, 0);
  int x = 50;
  std::array<std::int16_t, 4> mano{};
  const int jugadores = RecorreJugadores(t, m.JugadorSalida, mano);
  for (int n = 0; n < jugadores; ++n) x += 16 * m.FichasRecibidas[std::size_t(mano[std::size_t(n)])];
  EXPECT_TRUE(MuestraMonton(x, m.FichasMonton, 94));
  EXPECT_TRUE(Muestra(x, 95 + 13, QString::number(m.Monton[1].PintaA), kAzul));
  x += 16 * m.FichasMonton;
  EXPECT_TRUE(Muestra(x + 4, 94, QStringLiteral("Tantos"), kNegro));
}

// However few tiles the stock kept, its header reads whole, and the headers beside it
// (the last hand's name, the points) stay as they were.
TEST_F(ListaManos, TheStockHeaderIsWholeOverAStockOfAnySize) {
  PonMesa(a->parejasEnMesa);
  const std::string codigo = a->individualTres;
  LeeAparte(codigo, 1);
  ASSERT_EQ(t.mesa.FichasMonton, 2);  // the hand's own
  for (const int monton : {2, 1}) {
    SCOPED_TRACE(monton);
    LeeAparte(codigo, 1);
    EstadoMesa& m = t.mesa;
    if (monton == 1) {
      // One play more, a draw by the last seat to play: the stock keeps one tile.
      const std::int16_t j = m.Jugadas[std::size_t(m.NumJugada)].Jugador;
      const CasillaMonton f = m.Monton[2];
      m.Manos[std::size_t(j)][std::size_t(++m.FichasRecibidas[std::size_t(j)])] = {f.PintaA, f.PintaB, FichaEnMano};
      m.FichasMonton = 1;
      RegJugada& robo = m.Jugadas[std::size_t(++m.NumJugada)];
      robo = RegJugada{};
      robo.Jugador = j;
      robo.Accion = JugadaRobo;
      robo.CaraCubre = f.PintaA;
      robo.CaraAbre = f.PintaB;
      robo.MontonPrevio = 2;
    }
    t.partida.NumMano = 1;
    ComponeRegistroMano(t);
    std::string contenido = Bytes(Ruta(codigo));
    PonRegistroArchivo(contenido, 2, t.partida.RegistroMano);
    ASSERT_TRUE(EscribeArchivoPartida(t, codigo, contenido));
    LeeAparte(codigo, 1);
    ASSERT_EQ(m.FichasMonton, monton);
    Abre();
    Desarrolla(codigo + ".ddt");
    int x = 50;
    std::array<std::int16_t, 4> mano{};
    const int jugadores = RecorreJugadores(t, m.JugadorSalida, mano);
    for (int n = 0; n < jugadores; ++n) x += 16 * m.FichasRecibidas[std::size_t(mano[std::size_t(n)])];
    EXPECT_TRUE(MuestraMonton(x, monton, 94));
    x += 16 * monton;
    EXPECT_TRUE(Muestra(x + 4, 94, QStringLiteral("Tantos"), kNegro));
    // The last hand's name, centred over its block, untouched.
    const int ultimo = mano[std::size_t(jugadores - 1)];
    const int casillas = m.FichasRecibidas[std::size_t(ultimo)];
    const int inicioBloque = x - 16 * monton - 16 * casillas;
    const QFontMetrics fm(v->Pic_Dat->Fuente);
    const int xNombre =
        RedondeaEntero((inicioBloque - 5) + (16.0 * casillas - 1) / 2 - fm.horizontalAdvance(Nombre(ultimo)) / 2.0);
    EXPECT_TRUE(Muestra(xNombre, 94, Nombre(ultimo), kNegro) || Muestra(xNombre, 94, Nombre(ultimo), kRojo));
  }
}

TEST_F(ListaManos, TheImportedGamesPopupNamesItsRoomPlayers) {
  PonMesa(a->parejasEnMesa);
  Abre();
  Desarrolla(a->importadaSinFin + ".ddt");
  EXPECT_FALSE(v->Pic_InformaHis->isVisible());
  Mueve(100, 50);
  ASSERT_TRUE(v->Pic_InformaHis->isVisible());
  EXPECT_EQ(v->Pic_InformaHis->geometry(), QRect(17, 12, 273, 73));
  // The first block: the leader's pair, the leader and his partner.
  LeeAparte(a->importadaSinFin);
  const int j = t.partida.JugadorSalidaPartida;
  const QImage& img = v->Pic_InformaHis->Imagen();
  QImage solo(img.size(), QImage::Format_RGB32);
  solo.fill(Qt::white);
  {
    QPainter pintor(&solo);
    pintor.setFont(v->Pic_InformaHis->Fuente);
    pintor.setPen(Qt::black);
    const QString pareja = QString::fromStdString(t.partida.NombrePareja[std::size_t(ParejaJugador[std::size_t(j)])]).trimmed() + ":";
    pintor.drawText(2, QFontMetrics(v->Pic_InformaHis->Fuente).ascent(), pareja);
  }
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 200; ++x)
      if (solo.pixel(x, y) != QColor(Qt::white).rgb()) {
        ASSERT_EQ(img.pixel(x, y), solo.pixel(x, y)) << x << "," << y;
      }
  Mueve(400, 50);
  EXPECT_FALSE(v->Pic_InformaHis->isVisible());
  // A game not imported shows none.
  PulsaSalir();
  Desarrolla(a->finalizadas[1] + ".ddt");
  Mueve(100, 50);
  EXPECT_FALSE(v->Pic_InformaHis->isVisible());
}

// The values below are read off the two generated games by hand: the three-player game
// of 7 Jan 2013 10:06 (five hands, won by Ramón with 84 against 45 and 20) and the pairs
// game on the table, by tens to 30 and at its hand 17 (29 to 27 after sixteen hands).
TEST_F(ListaManos, PictureOfAHandList) {
  PonMesa(a->parejasEnMesa);
  Abre();
  Desarrolla(a->individualTres + ".ddt");
  const QString salida = CarpetaSalidaHistorico();
  QImage foto = v->grab().toImage();
  EXPECT_TRUE(foto.save(salida + QStringLiteral("/historico_manos_individual.png")));
  // The window shows its data picture at (8, 8) (its top covered in part by the title's
  // field).
  auto muestraDatos = [&] {
    return foto.copy(8, 8 + 45, 597, 458 - 45).convertToFormat(QImage::Format_RGB32) ==
           v->Pic_Dat->Imagen().copy(0, 45, 597, 458 - 45);
  };
  EXPECT_TRUE(muestraDatos());
  const QFontMetrics fm(v->Pic_Dat->Fuente);
  const QString ganador = QStringLiteral("Ganador..: ");
  EXPECT_TRUE(Muestra(303, 41, ganador, kNegro));
  EXPECT_TRUE(Muestra(303 + fm.horizontalAdvance(ganador), 41, QString::fromUtf8("Ramón"), kAzul));
  const char* puntos[] = {"20", "45", "84"};
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(MuestraCentrado(335 + 72 * n, 75, QString::fromUtf8(puntos[n]), kAzul)) << n;
  // Five hand rows, 45 apart, each with its number and its load icon; none below.
  for (int fila = 0; fila < 5; ++fila) {
    EXPECT_TRUE(MuestraCentrado(30, 95 + 45 * fila + 19, QString::number(fila + 1), kAzul)) << fila;
    EXPECT_TRUE(Icono(257, 0, 558, 95 + 45 * fila + 6)) << fila;
  }
  for (int x = 20; x < 590; ++x) ASSERT_EQ(QColor(Pixel(x, 95 + 45 * 5 + 20)), QColor(Qt::white)) << x;

  PulsaSalir();
  Desarrolla(a->enJuego[1] + ".ddt");
  Pagina(4);
  foto = v->grab().toImage();
  EXPECT_TRUE(foto.save(salida + QStringLiteral("/historico_manos.png")));
  EXPECT_TRUE(muestraDatos());
  const QString limite = QString::fromUtf8("Límite.: ");
  EXPECT_TRUE(Muestra(303 + fm.horizontalAdvance(limite), 41, QStringLiteral("30 decenas"), kAzul));
  EXPECT_TRUE(MuestraCentrado(392, 75, QStringLiteral("29"), kAzul));
  EXPECT_TRUE(MuestraCentrado(458, 75, QStringLiteral("27"), kAzul));
  // The last page holds hand 17 alone: the table's hand, so no load icon and no points.
  EXPECT_TRUE(MuestraCentrado(30, 95 + 19, QStringLiteral("17"), kAzul));
  EXPECT_FALSE(Icono(257, 0, 558, 95 + 6));
  const int tan = 50 + 4 * 7 * 16;
  for (int x = tan + 1; x < tan + 55; ++x) ASSERT_NE(QColor(Pixel(x, 95 + 24)), kAzul) << x;
  for (int x = 20; x < 590; ++x) ASSERT_EQ(QColor(Pixel(x, 95 + 45 + 20)), QColor(Qt::white)) << x;
}

}  // namespace
}  // namespace tarvelo::prueba
