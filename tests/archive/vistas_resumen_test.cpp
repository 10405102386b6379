// The two summary views as the window draws them: the statistics of one game reached
// from its hand list (header lines, rows, the pressed header cell of every sort column,
// both pages, an individual game, a game without a scoring hand) and the totals over
// finished games reached from the games list (rows, sorting, the pairs' page, the
// message when no game is finished). Both views are photographed.
#include "historico_fixture.h"
#include "partidas_fijas.h"

namespace tarvelo::prueba {
namespace {

const QColor kMagenta(255, 0, 255);
const QColor kCeldaPulsada(240, 240, 240);

class VistasResumen : public HistoricoTest {
 protected:
  void SetUp() override {
    HistoricoTest::SetUp();
    for (const auto& e : fs::directory_iterator(carpeta)) fs::remove_all(e.path());
  }

  // A game of the small fixtures written under `codigo`.
  void Escribe(const std::string& codigo, int modo, const std::vector<ManoFija>& manos,
               const std::function<void(EstadoPartida&)>& cambia = {}) {
    Contexto g;
    g.ajustes.RutaDatos = c.ajustes.RutaDatos;
    PonJugadores(g, codigo, modo);
    if (modo == 2) {
      g.partida.EstadoJugador[2] = 2;
      g.partida.NumJugadores = 3;
    }
    if (cambia) cambia(g.partida);
    EscribePartida(g, manos);
  }

  // The window over the folder, the game's hand list, then its statistics.
  void AbreParciales(const std::string& codigo) {
    Abre();
    Clic(530, YFila(MuestraFila(codigo + ".ddt")) + 14);
    ASSERT_TRUE(v->VistaManos);
    Resumenes();
    ASSERT_TRUE(v->VistaParciales);
  }
  void Resumenes() { Envia(*v->Pic_BotHisTt, QEvent::MouseButtonPress, 10, 10); }

  // Whether header cell k (1..7) of the statistics is drawn pressed: a strip below its
  // header text.
  bool Pulsada(int k) const { return QColor(Pixel(180 + 56 * (k - 1) + 27, 253)) == kCeldaPulsada; }
  // The same for column k (1..3) of the totals, left of its header text.
  bool PulsadaTotales(int k) const { return QColor(Pixel(223 + 100 * (k - 1) + 7, 60)) == kCeldaPulsada; }
  // Whether the title band of the totals holds text in their dark red.
  bool TituloGranate() const {
    for (int y = 16; y < 32; ++y)
      for (int x = 195; x < 420; ++x)
        if (QColor(Pixel(x, y)) == QColor(128, 0, 0)) return true;
    return false;
  }
  int Ancho(const QString& texto) const { return QFontMetrics(v->Pic_Dat->Fuente).horizontalAdvance(texto); }
  // A number right-aligned to x.
  bool MuestraDerecha(int x, int y, const QString& texto, const QColor& color) const {
    return Muestra(x - Ancho(texto), y, texto, color);
  }
  void Guarda(const char* nombre) const {
    EXPECT_TRUE(v->Pic_Dat->Imagen().save(CarpetaSalidaHistorico() + QStringLiteral("/") + QString::fromUtf8(nombre)));
  }
};

TEST_F(VistasResumen, TheStatisticsOfAPairsGameScoredInTens) {
  Escribe("201305061530", 1, ManosParejas(), [](EstadoPartida& p) { p.SistemaAnotacion = 1; });
  AbreParciales("201305061530");
  EXPECT_EQ(v->TemaVista(), 2185);
  EXPECT_EQ(v->Pic_BotSalir->toolTip(), QStringLiteral("Salir de Acumulados de la partida actual"));
  EXPECT_EQ(v->Pic_BotAyuda->toolTip(), QStringLiteral("Ayuda sobre Acumulados de la partida actual"));
  EXPECT_TRUE(v->Pic_BotHisTt->isHidden());
  EXPECT_TRUE(v->Txt_Titulo->isHidden());

  EXPECT_TRUE(Muestra(136, 45, QStringLiteral("Datos acumulados de la partida "), kNegro));
  EXPECT_TRUE(Muestra(68, 120, QStringLiteral("Total manos:       Total jugadas:       Promedio jugadas/mano:"), kNegro));
  EXPECT_TRUE(Muestra(157, 120, QStringLiteral("4"), kAzul));
  EXPECT_TRUE(Muestra(304, 120, QStringLiteral("18"), kAzul));
  EXPECT_TRUE(Muestra(508, 120, QStringLiteral("4,50"), kAzul));
  const QString mayor = QStringLiteral("Mayor número de tantos: "), menor = QStringLiteral("Menor número de tantos: ");
  EXPECT_TRUE(Muestra(68, 145, mayor, kNegro));
  EXPECT_TRUE(Muestra(68 + Ancho(mayor), 145, QStringLiteral("La mano 2 con 35 puntos (4 decenas)"), kAzul));
  EXPECT_TRUE(Muestra(68 + Ancho(menor), 170, QStringLiteral("La mano 1 con 20 puntos (2 decenas)"), kAzul));

  EXPECT_TRUE(Muestra(71, 223, QStringLiteral("                 Manos   Tantos  Puntos  Dobles  Fichas  Puntos  Dobles"), kNegro));
  EXPECT_TRUE(Muestra(71, 236, QStringLiteral("Jugadores       ganadas ganados reparto reparto s/jugar s/jugar s/jugar"), kNegro));
  EXPECT_TRUE(Pulsada(1));
  EXPECT_FALSE(Pulsada(2));
  // Players by hands won (equal ones, the higher seat first), the band, then the pairs.
  const struct {
    int y;
    QString etiqueta;
    QColor color;
    std::vector<int> valores;
  } filas[] = {
      {260, QStringLiteral("Carla"), kVerde, {2, 55, 179, 6, 25, 152, 6}},
      {285, QStringLiteral("Ana"), kVerde, {2, 55, 130, 10, 25, 102, 7}},
      {310, QStringLiteral("Dario"), kMagenta, {1, 35, 230, 6, 25, 208, 4}},
      {335, QStringLiteral("Blas"), kMagenta, {1, 35, 133, 6, 25, 107, 4}},
      {365, QStringLiteral("Carla/Ana"), kVerde, {2, 55, 309, 16, 50, 254, 13}},
      {390, QStringLiteral("Blas/Dario"), kMagenta, {1, 35, 363, 12, 50, 315, 8}},
  };
  for (const auto& f : filas) {
    EXPECT_TRUE(Muestra(42, f.y, f.etiqueta, f.color)) << f.etiqueta.toStdString();
    for (int c = 1; c <= 7; ++c)
      EXPECT_TRUE(MuestraDerecha(169 + 56 * c, f.y, QString::number(f.valores[std::size_t(c - 1)]), f.color))
          << f.etiqueta.toStdString() << " column " << c;
  }
  EXPECT_EQ(QColor(Pixel(300, 358)), QColor(192, 192, 192));  // the band after the players
  EXPECT_EQ(QColor(Pixel(38, 410)), kGris);                      // the frame's bottom, pairs mode
  Guarda("historico_parciales.png");

  Pagina(3);
  EXPECT_EQ(v->PaginaParciales, 2);
  EXPECT_TRUE(Muestra(71, 223, QStringLiteral("                 Pases   Pases  Cierres Cierres Cierres Cierres Valora-"), kNegro));
  EXPECT_TRUE(Muestra(71, 236, QStringLiteral("Jugadores       propina  recibe totales   gana   empata  pierde   ción"), kNegro));
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(Pulsada(k)) << k;
  // Carla: passes caused and made, closures (one tie), the rating 142/7 rounded.
  const int carla[] = {2, 2, 1, 0, 1, 0, 20};
  for (int c = 1; c <= 7; ++c) EXPECT_TRUE(MuestraDerecha(169 + 56 * c, 260, QString::number(carla[c - 1]), kVerde)) << c;
  Guarda("historico_parciales_pagina2.png");
}

TEST_F(VistasResumen, EveryColumnSortsWithItsHeaderCellPressed) {
  Escribe("201305061530", 1, ManosParejas());
  AbreParciales("201305061530");
  // The first player and the first pair by each column; equal values put the higher
  // index first.
  const int jugador[15] = {0, 3, 3, 4, 1, 4, 4, 1, 4, 3, 4, 4, 3, 4, 1};
  const int pareja[15] = {0, 6, 6, 5, 6, 6, 5, 6, 6, 6, 6, 6, 6, 5, 5};
  for (int columna : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1}) {
    SCOPED_TRACE(columna);
    const int pagina = columna <= 7 ? 1 : 2;
    if (v->PaginaParciales != pagina) Pagina(pagina == 1 ? 1 : 4);
    const int k = columna - 7 * (pagina - 1);
    Clic(179 + 56 * (k - 1) + 20, 240);
    EXPECT_EQ(v->ColumnaOrden, columna);
    EXPECT_EQ(v->PaginaParciales, pagina);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(Pulsada(i), i == k) << i;
    ASSERT_EQ(v->Lis_Trabajo.size(), 6u);
    EXPECT_EQ(v->Lis_Trabajo[5][6] - '0', jugador[columna]);
    EXPECT_EQ(v->Lis_Trabajo[1][6] - '0', pareja[columna]);
  }
  // Sorted by the rating, then back to page 1: no cell there is pressed.
  Pagina(4);
  Clic(179 + 56 * 6 + 20, 240);
  EXPECT_EQ(v->ColumnaOrden, 14);
  EXPECT_TRUE(Pulsada(7));
  EXPECT_TRUE(Muestra(42, 260, QStringLiteral("Ana"), kVerde));
  Pagina(1);
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(Pulsada(k)) << k;
}

TEST_F(VistasResumen, AnIndividualGameOfThreeAndAGameWithoutAScoringHand) {
  Escribe("201305061530", 2, ManosIndividual(), [](EstadoPartida& p) { p.SistemaAnotacion = 2; });
  // One hand, a tie of 0 points.
  Escribe("201305061531", 1, {ManosParejas()[2]});
  AbreParciales("201305061530");
  const QString mayor = QStringLiteral("Mayor número de tantos: ");
  // Scored by units: no tens.
  EXPECT_TRUE(Muestra(68 + Ancho(mayor), 145, QStringLiteral("La mano 2 con 30 puntos"), kAzul));
  EXPECT_FALSE(Muestra(68 + Ancho(mayor), 145, QStringLiteral("La mano 2 con 30 puntos ("), kAzul));
  // Three rows, all green, no band and no pairs; the frame 135 high.
  EXPECT_TRUE(Muestra(42, 260, QStringLiteral("Carla"), kVerde));
  EXPECT_TRUE(Muestra(42, 285, QStringLiteral("Ana"), kVerde));
  EXPECT_TRUE(Muestra(42, 310, QStringLiteral("Dario"), kVerde));
  EXPECT_EQ(QColor(Pixel(38, 355)), kGris);
  for (int y = 331; y < 410; ++y) EXPECT_EQ(QColor(Pixel(100, y)), QColor(y == 355 ? kGris : QColor(Qt::white))) << y;
  Guarda("historico_parciales_individual.png");

  // The game without a scoring hand: the extreme-hand lines show their labels alone.
  PulsaSalir();
  PulsaSalir();
  ASSERT_TRUE(v->VistaPartidas);
  Clic(530, YFila(MuestraFila("201305061531.ddt")) + 14);
  ASSERT_TRUE(v->VistaManos);
  Resumenes();
  ASSERT_TRUE(v->VistaParciales);
  EXPECT_TRUE(Muestra(68, 145, mayor, kNegro));
  EXPECT_TRUE(Muestra(68, 170, QStringLiteral("Menor número de tantos: "), kNegro));
  for (int y : {145, 170})
    for (int x = 68 + Ancho(mayor) + 2; x < 560; ++x) EXPECT_EQ(QColor(Pixel(x, y + 6)), QColor(Qt::white)) << x;
}

class TotalesVista : public VistasResumen {
 protected:
  void SetUp() override {
    VistasResumen::SetUp();
    // Newest first: a game in progress, the pairs game won by pair 2, the individual
    // game won by seat 1, and an older damaged file read right after a finished game.
    Escribe("201305061533", 1, ManosParejas(true));
    Escribe("201305061532", 1, ManosParejas(), [](EstadoPartida& p) { p.GanadorPartida = 2; });
    Escribe("201305061531", 2, ManosIndividual(), [](EstadoPartida& p) { p.GanadorPartida = 1; });
    std::ofstream(carpeta / "201201010000.ddt") << "no es una partida";
  }
};

TEST_F(TotalesVista, PlayersThenPairsSortedByEachColumn) {
  Abre();
  Resumenes();
  ASSERT_TRUE(v->VistaTotales);
  EXPECT_FALSE(v->VistaPartidas);
  EXPECT_EQ(v->TemaVista(), 2184);
  EXPECT_EQ(v->Pic_BotSalir->toolTip(), QStringLiteral("Salir de Acumulados de partidas finalizadas"));
  EXPECT_EQ(v->Pic_BotAyuda->toolTip(), QStringLiteral("Ayuda sobre Acumulados de partidas finalizadas"));
  EXPECT_TRUE(v->Pic_BotHisTt->isHidden());
  ASSERT_EQ(v->Lis_Acumu.size(), 17u);
  EXPECT_EQ(v->UltimaPaginaTotales, 15);

  // By games won; the damaged file added nothing, the game in progress nothing.
  const struct {
    QString nombre;
    std::vector<int> cuentas;
  } jugadores[] = {{QStringLiteral("Ana"), {2, 3, 67}},
                   {QStringLiteral("Carla"), {1, 3, 85}},
                   {QStringLiteral("Dario"), {0, 1, 35}},
                   {QStringLiteral("Blas"), {0, 1, 35}}};
  EXPECT_TRUE(TituloGranate());
  EXPECT_TRUE(Muestra(127, 48, QStringLiteral("Jugador          Partidas        Manos        Tantos"), kNegro));
  for (std::size_t r = 0; r < std::size(jugadores); ++r) {
    const int y = 71 + 25 * int(r);
    EXPECT_TRUE(Muestra(127, y, jugadores[r].nombre, kAzul)) << r;
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(MuestraDerecha(291 + 100 * c, y, QString::number(jugadores[r].cuentas[std::size_t(c)]), kAzul))
          << r << " " << c;
  }
  EXPECT_TRUE(PulsadaTotales(1));
  EXPECT_FALSE(PulsadaTotales(2));
  Guarda("historico_totales.png");

  auto nombres = [&] {
    std::string n;
    for (int i = 0; i < 4; ++i) n += v->Lis_Acumu[std::size_t(i)].mid(7, 2).toStdString();
    return n;
  };
  EXPECT_EQ(nombres(), "AnCaDaBl");
  Clic(222 + 100 + 20, 55);
  EXPECT_EQ(v->ColumnaOrden, 2);
  EXPECT_EQ(nombres(), "CaAnDaBl");
  EXPECT_TRUE(PulsadaTotales(2));
  EXPECT_FALSE(PulsadaTotales(1));
  Clic(222 + 200 + 20, 55);
  EXPECT_EQ(v->ColumnaOrden, 3);
  EXPECT_EQ(nombres(), "CaAnDaBl");

  // The pairs' page: the pair that won the game together, then the other.
  Pagina(3);
  EXPECT_EQ(v->PrimeraFilaTotales, 15);
  EXPECT_TRUE(TituloGranate());
  EXPECT_TRUE(PulsadaTotales(3));
  EXPECT_TRUE(Muestra(127, 48, QStringLiteral("Pareja           Partidas        Manos        Tantos"), kNegro));
  EXPECT_TRUE(Muestra(87, 71, QStringLiteral("Ana/Carla"), kAzul));
  EXPECT_TRUE(MuestraDerecha(291, 71, QStringLiteral("1"), kAzul));
  EXPECT_TRUE(MuestraDerecha(391, 71, QStringLiteral("2"), kAzul));
  EXPECT_TRUE(MuestraDerecha(491, 71, QStringLiteral("55"), kAzul));
  EXPECT_TRUE(Muestra(87, 96, QStringLiteral("Blas/Dario"), kAzul));
  Guarda("historico_totales_parejas.png");
}

TEST_F(TotalesVista, WithNoFinishedGameTheMessageAndTheGamesListStays) {
  fs::remove(carpeta / "201305061532.ddt");
  fs::remove(carpeta / "201305061531.ddt");
  Abre();
  Resumenes();
  const auto mensajes = Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].argumentos,
            (std::vector<std::string>{"Histórico de partidas",
                                      "No se ha encontrado en el Histórico ninguna partida finalizada,  por lo que no "
                                      "se puede mostrar ningún dato de acumulados.",
                                      "3", "1", "2181"}));
  EXPECT_TRUE(v->VistaPartidas);
  EXPECT_FALSE(v->VistaTotales);
  EXPECT_EQ(v->TemaVista(), 2181);
  EXPECT_TRUE(v->Pic_BotHisTt->isVisible());
  // The list still answers: the development of the game in progress opens.
  Clic(530, YFila(MuestraFila("201305061533.ddt")) + 14);
  EXPECT_TRUE(v->VistaManos);
}

}  // namespace
}  // namespace tarvelo::prueba
