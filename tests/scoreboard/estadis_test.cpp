// The statistics sheet of seeded hands against figures worked out by hand: the counts,
// the six sections' texts at their columns, the size of the sheet, and its keys.
#include "scoreboard/estadis.h"

#include "window_kit/superficie.h"
#include "ventanas_fixture.h"

#include <QTimer>

namespace tarvelo::prueba {
namespace {

class EstadisTest : public VentanasTest {
 protected:
  EstadisTest() {
    c.partida.PartidaEnJuego = true;
    c.partida.SentidoJuego = 2;  // Inverso: 4, 3, 2, 1
    CalculaValoresDerivados(c);
  }

  void DaMano(int j, std::initializer_list<std::pair<int, int>> fichas) {
    int s = 0;
    for (auto [a, b] : fichas) c.mesa.Manos[std::size_t(j)][std::size_t(++s)] = {std::int16_t(a), std::int16_t(b), 0};
    c.mesa.FichasRecibidas[std::size_t(j)] = std::int16_t(s);
  }
  // Records play i: a tile laid (a over the chain, b left open), a pass or a draw; the
  // tile is marked played in its holder's hand and in FichaJugada.
  void Juega(int j, int a, int b, int accion = 1) {
    EstadoMesa& m = c.mesa;
    const int i = ++m.NumJugada;
    if (int(m.Jugadas.size()) <= i) m.Jugadas.resize(std::size_t(i + 1));
    RegJugada& r = m.Jugadas[std::size_t(i)];
    r.Jugador = std::int16_t(j);
    r.Accion = std::int16_t(accion);
    r.ExtremosPrevios[1] = m.Extremos[1];
    r.ExtremosPrevios[2] = m.Extremos[2];
    if (accion == JugadaPase || accion == JugadaRobo) return;
    r.CaraCubre = std::int16_t(a);
    r.CaraAbre = std::int16_t(b);
    for (int s = 1; s <= m.FichasRecibidas[std::size_t(j)]; ++s) {
      CasillaMano& casilla = m.Manos[std::size_t(j)][std::size_t(s)];
      if ((casilla.PintaA == a && casilla.PintaB == b) || (casilla.PintaA == b && casilla.PintaB == a))
        casilla.Estado = FichaJugadaEnMesa;
    }
    c.conocimiento.FichaJugada[std::size_t(NumeroDeFicha(std::int16_t(a), std::int16_t(b)))] = true;
    if (i == 1) {
      m.Extremos = {0, std::int16_t(b), std::int16_t(a)};
    } else {
      const int lado = m.Extremos[1] == a ? 1 : 2;
      m.Extremos[std::size_t(lado)] = std::int16_t(b);
    }
  }
  // The turn of seat j begins: its record is the one in progress.
  void Turno(int j) {
    ++c.mesa.NumJugada;
    c.mesa.JugadorTurno = std::int16_t(j);
  }

  // The first hand of a game led by the double six, played up to South's partner's turn:
  // 4 lays 6/6, 3 lays 6/4, 2 lays 6/2, 1 passes on 4 and 2, 4 lays 4/4, 3 lays 2/1,
  // and seat 2 is in turn with 4 and 1 at the ends.
  void ManoSembrada() {
    DaMano(4, {{6, 6}, {4, 4}, {0, 0}, {1, 1}, {2, 2}, {5, 2}, {4, 1}});
    DaMano(3, {{6, 4}, {2, 1}, {5, 5}, {5, 4}, {3, 1}, {4, 2}, {6, 5}});
    DaMano(2, {{6, 2}, {5, 3}, {5, 1}, {4, 3}, {4, 0}, {3, 2}, {2, 0}});
    DaMano(1, {{6, 3}, {6, 1}, {6, 0}, {3, 0}, {5, 0}, {1, 0}, {3, 3}});
    c.mesa.JugadorSalida = 4;
    c.partida.NumMano = 1;
    c.partida.PrimeraMano = 1;
    Juega(4, 6, 6);
    Juega(3, 6, 4);
    Juega(2, 6, 2);
    Juega(1, 0, 0, JugadaPase);
    Juega(4, 4, 4);
    Juega(3, 2, 1);
    Turno(2);
  }

  static std::vector<QString> TextosEn(const Estadis& e, int x, int y) {
    std::vector<QString> t;
    for (const auto& w : e.Escritos)
      if (w.X == x && w.Y == y) t.push_back(w.Texto);
    return t;
  }
  static QString TextoEn(const Estadis& e, int x, int y) {
    const auto t = TextosEn(e, x, y);
    return t.empty() ? QStringLiteral("<none>") : t.back();
  }
  static QColor ColorEn(const Estadis& e, int x, int y) {
    for (const auto& w : e.Escritos)
      if (w.X == x && w.Y == y) return w.Color;
    return {};
  }
};

TEST_F(EstadisTest, TheFontHasTheSevenPixelCellTheColumnsCountOn) {
  Superficie s;
  s.Fuente = FuenteKit(kFuenteFija, 8.25);
  EXPECT_EQ(s.AnchoTexto(QStringLiteral("0")), 7);
  EXPECT_EQ(s.AnchoTexto(QString(51, QLatin1Char('X'))), 357);
  EXPECT_LE(s.AltoTexto(), 14);
}

TEST_F(EstadisTest, ASeededHandCountsAsWorkedOutByHand) {
  ManoSembrada();
  const CuentaHoja h = CuentaEstadisticas(c);
  ASSERT_EQ(h.Filas.size(), 4u);
  EXPECT_EQ(h.Filas[0].Jugador, 4);
  EXPECT_EQ(h.Filas[3].Jugador, 1);
  using Fichas = std::vector<std::array<std::int16_t, 2>>;
  EXPECT_EQ(h.Filas[0].Fichas, (Fichas{{6, 6}, {4, 4}}));
  EXPECT_EQ(h.Filas[1].Fichas, (Fichas{{6, 4}, {2, 1}}));
  EXPECT_TRUE(h.Filas[3].Fichas.empty());
  // The obligatory double six and a later double open nothing and cut nothing.
  for (int s = 0; s <= 6; ++s) {
    EXPECT_EQ(h.CortesPalo[std::size_t(s)][4], 0);
    EXPECT_EQ(h.AperturasPalo[std::size_t(s)][4], 0);
  }
  EXPECT_EQ(h.CortesPalo[6][3], 1);
  EXPECT_EQ(h.CortesPalo[2][3], 1);
  EXPECT_EQ(h.AperturasPalo[4][3], 1);
  EXPECT_EQ(h.AperturasPalo[1][3], 1);
  EXPECT_EQ(h.CortesPalo[6][2], 1);
  EXPECT_EQ(h.AperturasPalo[2][2], 1);
  EXPECT_EQ(h.PasesPalo[4][1], 1);
  EXPECT_EQ(h.PasesPalo[2][1], 1);
  EXPECT_EQ(h.PasesPalo[6][1], 0);
  EXPECT_EQ(h.FichasPalo, (std::array<int, 7>{0, 1, 2, 0, 2, 0, 3}));
  EXPECT_EQ(h.TotalFichasJugadas, 5);
  EXPECT_EQ(h.TotalPuntosJugados, 41);
}

TEST_F(EstadisTest, TheSixSectionsOfASeededHand) {
  ManoSembrada();
  Estadis e(c, k);
  const QColor azul(0, 0, 255), verde(0, 128, 0), purpura(0xD0, 0, 0xD0), rojo(255, 0, 0), magenta(255, 0, 255);
  // 1. Names in the pairs' colours; tiles from x 95, digits above and below the line (the
  // lower one a pixel lower than the cell would put it, clear of the line).
  EXPECT_EQ(TextoEn(e, 20, 49), QStringLiteral("Jugador4"));
  EXPECT_EQ(ColorEn(e, 20, 49), purpura);
  EXPECT_EQ(ColorEn(e, 20, 77), verde);
  EXPECT_EQ(TextosEn(e, 95, 57 - 13), (std::vector<QString>{QStringLiteral("6")}));
  EXPECT_EQ(TextosEn(e, 110, 57), (std::vector<QString>{QStringLiteral("4")}));
  EXPECT_EQ(TextoEn(e, 110, 85 - 13), QStringLiteral("2"));
  // 2. Suits per player, from x0 = W1 + 25 = 170.
  EXPECT_EQ(TextoEn(e, 170, 50), QString(51, QLatin1Char(' ')));
  EXPECT_EQ(TextoEn(e, 170, 78), QStringLiteral("     1       1     1     1                         "));
  EXPECT_EQ(TextoEn(e, 170, 106), QStringLiteral("             1       1                             "));
  EXPECT_EQ(TextoEn(e, 170, 134), QStringLiteral("                                     X   X         "));
  // 4. Suit totals (C = 22 + 28 * 4 + 50 = 184, T = 186).
  EXPECT_EQ(TextoEn(e, 203, 214), QStringLiteral("             1 2   2   3    "));
  EXPECT_EQ(TextoEn(e, 315, 214), QStringLiteral("             5      41       8,2     "));
  EXPECT_EQ(TextoEn(e, 203, 232), QStringLiteral("           7 6 5 7 5 7 4    "));
  EXPECT_EQ(TextoEn(e, 315, 232), QStringLiteral("            23     127       5,5     "));
  // 5. Averages (Y' = C + 112 = 296): all four only for the visible South.
  EXPECT_EQ(TextoEn(e, 273, 310), QStringLiteral("5,4   10,0    3,6    18  "));
  EXPECT_EQ(TextoEn(e, 273, 324), QStringLiteral("       6,5               "));
  EXPECT_EQ(TextoEn(e, 273, 338), QStringLiteral("       8,0               "));
  EXPECT_EQ(TextoEn(e, 273, 352), QStringLiteral("       0,0               "));
  // 3. The chart: played tiles red, the rest green.
  EXPECT_EQ(ColorEn(e, 24 + 21 * 4, 184 + 46 + 24 * 6 - 13), rojo);    // 6/4
  EXPECT_EQ(ColorEn(e, 24 + 21 * 3, 184 + 46 + 24 * 6 - 13), verde);   // 6/3
  // 6. Possible tiles (Q = C + 96 = 280): the 4 end, then the 1 end; seat 2 in turn holds
  // 4/0, 4/3 and 1/5, in magenta.
  std::vector<std::pair<QString, QColor>> fila1, fila2;
  for (int x = 481; x <= 481 + 15 * 6; x += 15) {
    if (TextoEn(e, x, 323) != QStringLiteral("<none>")) fila1.emplace_back(TextoEn(e, x, 323), ColorEn(e, x, 323));
    if (TextoEn(e, x, 351) != QStringLiteral("<none>")) fila2.emplace_back(TextoEn(e, x, 351), ColorEn(e, x, 351));
  }
  using F = std::vector<std::pair<QString, QColor>>;
  EXPECT_EQ(fila1, (F{{"0", magenta}, {"1", azul}, {"2", azul}, {"3", magenta}, {"5", azul}}));
  EXPECT_EQ(fila2, (F{{"0", azul}, {"1", azul}, {"3", azul}, {"4", azul}, {"5", magenta}, {"6", azul}}));
  // Size: W1 145 gives the least width; the height from C.
  EXPECT_EQ(e.AnchoHoja, 614);
  EXPECT_EQ(e.AltoHoja, 184 + 189);
  EXPECT_EQ(e.size(), QSize(614, 184 + 189 + 118));
  EXPECT_EQ(e.Texto->geometry(), QRect(10, 10, 614 - 22, 184 + 189 + 30));
  EXPECT_EQ(e.Pic_BotSalir->pos(), QPoint(614 - 62, 184 + 189 + 118 - 60));
  Guarda(e, QStringLiteral("estadis_parejas.png"));
}

// Every upright tile of the sheet (its tiles played, the chart, the possible tiles)
// keeps a clear pixel row between its line and each digit, so that no digit looks
// overlined or underlined.
TEST_F(EstadisTest, TheDigitsOfAnUprightTileClearItsLine) {
  ManoSembrada();
  Estadis e(c, k);
  const QImage& hoja = e.Texto->Imagen();
  // The painted rows of the 7-pixel cell from x, between rows y1 and y2.
  auto filas = [&](int x, int y1, int y2) {
    std::vector<int> r;
    for (int y = y1; y <= y2; ++y)
      for (int i = x; i < x + 7; ++i)
        if (hoja.pixel(i, y) != qRgb(255, 255, 255)) {
          r.push_back(y);
          break;
        }
    return r;
  };
  std::vector<QPoint> fichas;
  for (int f = 1; f <= 4; ++f)
    for (std::size_t i = 0; i < e.Cuenta.Filas[std::size_t(f - 1)].Fichas.size(); ++i)
      fichas.emplace_back(95 + 15 * int(i), 29 + 28 * f);
  const int cuadro = 184;
  for (int r = 0; r <= 6; ++r)
    for (int col = 0; col <= r; ++col) fichas.emplace_back(24 + 21 * col, cuadro + 46 + 24 * r);
  for (int i = 0; i < 5; ++i) fichas.emplace_back(481 + 15 * i, 323);
  for (int i = 0; i < 6; ++i) fichas.emplace_back(481 + 15 * i, 351);
  ASSERT_EQ(fichas.size(), 5u + 28u + 11u);
  for (const QPoint& f : fichas) {
    SCOPED_TRACE(testing::Message() << "tile at " << f.x() << ", " << f.y());
    EXPECT_EQ(filas(f.x(), f.y(), f.y()), std::vector<int>{f.y()}) << "the line";
    const std::vector<int> arriba = filas(f.x(), f.y() - 14, f.y() - 1);
    const std::vector<int> abajo = filas(f.x(), f.y() + 1, f.y() + 12);
    ASSERT_FALSE(arriba.empty());
    ASSERT_FALSE(abajo.empty());
    EXPECT_LE(arriba.back(), f.y() - 2);
    EXPECT_GE(abajo.front(), f.y() + 2);
  }
}

TEST_F(EstadisTest, BeforeTheFirstTileEverythingIsStillToPlay) {
  DaMano(4, {{6, 6}, {4, 4}, {0, 0}, {1, 1}, {2, 2}, {5, 2}, {4, 1}});
  c.mesa.JugadorSalida = 4;
  Turno(4);
  Estadis e(c, k);
  const CuentaHoja& h = e.Cuenta;
  EXPECT_EQ(h.TotalFichasJugadas, 0);
  EXPECT_EQ(TextoEn(e, 315, 214), QStringLiteral("             0       0         0     "));
  EXPECT_EQ(TextoEn(e, 315, 232), QStringLiteral("            28     168       6,0     "));
  for (const auto& w : e.Escritos) {
    if (w.Texto.size() == 1 && w.Texto[0].isDigit()) {
      EXPECT_NE(w.Color, QColor(255, 0, 0)) << "no tile played";
    }
  }
  EXPECT_EQ(TextoEn(e, 481, 323 - 13), QStringLiteral("<none>"));
}

TEST_F(EstadisTest, AnOpeningTileOpensItsSuitsUnlessItIsTheObligatoryDoubleSix) {
  struct Caso {
    int mano, primera, a, b;
    std::vector<int> abiertos;
  };
  for (const Caso& k : std::vector<Caso>{
           {1, 1, 6, 6, {}}, {2, 1, 6, 6, {6}}, {1, 2, 5, 3, {5, 3}}, {3, 1, 2, 2, {2}}}) {
    Contexto& cc = c;
    cc.mesa = EstadoMesa{};
    cc.conocimiento = EstadoConocimiento{};
    cc.partida.NumMano = std::int16_t(k.mano);
    cc.partida.PrimeraMano = std::int16_t(k.primera);
    cc.mesa.JugadorSalida = 4;
    DaMano(4, {{k.a, k.b}});
    Juega(4, k.a, k.b);
    Turno(3);
    const CuentaHoja h = CuentaEstadisticas(cc);
    std::vector<int> abiertos;
    for (int s = 0; s <= 6; ++s)
      if (h.AperturasPalo[std::size_t(s)][4] == 1) abiertos.push_back(s);
    std::sort(abiertos.begin(), abiertos.end());
    auto esperado = k.abiertos;
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(abiertos, esperado) << k.a << "/" << k.b << " hand " << k.mano;
  }
}

TEST_F(EstadisTest, EqualEndsGiveOneRowOfPossibleTilesAndOnePassMark) {
  DaMano(4, {{3, 3}, {3, 1}});
  DaMano(3, {{1, 3}});
  c.mesa.JugadorSalida = 4;
  c.partida.NumMano = 2;
  Juega(4, 3, 3);
  Juega(3, 0, 0, JugadaRobo);  // 3 and 3 at the ends
  Turno(2);
  Estadis e(c, k);
  EXPECT_EQ(e.Cuenta.PasesPalo[3][3], 1);
  int filas = 0;
  for (const auto& w : e.Escritos)
    if (w.X == 481 && w.Texto == QStringLiteral("3")) ++filas;
  EXPECT_EQ(filas, 1);
}

TEST_F(EstadisTest, ManyTilesWidenTheSheetAndFewerPlayersShortenIt) {
  c.partida.ModoJuego = 2;
  c.partida.EstadoJugador = {0, 2, 1, 2, 1};
  CalculaValoresDerivados(c);
  c.mesa.JugadorSalida = 4;
  c.partida.NumMano = 2;
  DaMano(4, {{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 1}});
  DaMano(2, {{1, 1}});
  const int tiles[][2] = {{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 1}};
  for (const auto& t : tiles) {
    Juega(4, t[0], t[1]);
    Juega(2, 0, 0, JugadaRobo);
  }
  Turno(4);
  Estadis e(c, k);
  ASSERT_EQ(e.Cuenta.Filas.size(), 2u);
  // W1 = 80 + 15 x 10 = 230: section 2 from x 255, the sheet 230 + 397 wide.
  EXPECT_EQ(e.AnchoHoja, 627);
  EXPECT_EQ(TextoEn(e, 255, 17), QStringLiteral("Palos cortados   Palos de cara     Ha pasado"));
  EXPECT_EQ(e.AltoHoja, 22 + 28 * 2 + 50 + 189);
  EXPECT_EQ(ColorEn(e, 20, 49), QColor(Qt::black)) << "individual games name in black";
  Guarda(e, QStringLiteral("estadis_individual.png"));
}

TEST_F(EstadisTest, AFaultyRecordSkipsOnlyWhatItWouldIndex) {
  ManoSembrada();
  c.mesa.Jugadas[6].CaraCubre = 9;  // a damaged record
  c.mesa.Jugadas[4].ExtremosPrevios[1] = -3;
  c.mesa.Extremos[2] = 12;
  c.partida.NumJugadores = 4;
  Estadis e(c, k);
  EXPECT_EQ(e.Cuenta.TotalFichasJugadas, 5);
  EXPECT_EQ(e.Cuenta.TotalPuntosJugados, 38);
  EXPECT_EQ(e.Cuenta.PasesPalo[2][1], 1);
  EXPECT_EQ(e.AltoHoja, 184 + 189);
}

TEST_F(EstadisTest, ALeaderSeatFromADamagedRecordStillGivesOneRowPerSeatedPlayer) {
  ManoSembrada();
  struct Caso {
    std::array<std::int16_t, 5> estados;
    int salida;
    std::vector<int> filas;
  };
  const std::array<std::int16_t, 5> todos = {0, 1, 1, 1, 1}, dos = {0, 2, 1, 2, 1};
  // Play goes 4, 3, 2, 1: a seat outside the table starts from the seat a step from it.
  for (const Caso& caso : std::vector<Caso>{{todos, 0, {4, 3, 2, 1}},
                                           {todos, -1, {4, 3, 2, 1}},
                                           {todos, 5, {4, 3, 2, 1}},
                                           {todos, 9, {1, 4, 3, 2}},
                                           {dos, 3, {2, 4}},
                                           {dos, 0, {4, 2}}}) {
    c.partida.EstadoJugador = caso.estados;
    c.partida.ModoJuego = caso.estados == todos ? 1 : 2;
    CalculaValoresDerivados(c);
    c.mesa.JugadorSalida = std::int16_t(caso.salida);
    Estadis e(c, k);
    std::vector<int> filas;
    for (const auto& f : e.Cuenta.Filas) filas.push_back(f.Jugador);
    EXPECT_EQ(filas, caso.filas) << "leader " << caso.salida;
    EXPECT_EQ(e.AltoHoja, 22 + 28 * int(caso.filas.size()) + 50 + 189) << "leader " << caso.salida;
  }
}

TEST_F(EstadisTest, NoGameOrAManualDealLeavesTheEmptyWindowOfDesignSize) {
  for (bool partida : {false, true}) {
    c.partida.PartidaEnJuego = partida;
    c.flujo.RepartoManual = partida;
    Estadis e(c, k);
    EXPECT_EQ(e.size(), QSize(AnchoDisenoEstadis, AltoDisenoEstadis));
    EXPECT_TRUE(e.Escritos.empty());
    EXPECT_EQ(e.Pic_BotSalir->Imagen().pixelColor(24, 24), QColor(0xC0, 0xC0, 0xC0)) << "no picture";
  }
}

TEST_F(EstadisTest, AnyCharacterKeyClosesItButNotAFunctionKey) {
  ManoSembrada();
  for (auto [tecla, texto] : {std::pair{int(Qt::Key_A), QStringLiteral("a")}, std::pair{int(Qt::Key_Escape), QString()},
                              std::pair{int(Qt::Key_Return), QStringLiteral("\r")}}) {
    Estadis e(c, k);
    bool abiertaTrasF1 = false;
    Luego([&, tecla = tecla, texto = texto] {
      Tecla(e, Qt::Key_F1);
      abiertaTrasF1 = e.isVisible();
      Tecla(e, tecla, texto);
    });
    QTimer::singleShot(3000, &e, [&] { e.done(QDialog::Rejected); });
    EXPECT_EQ(e.exec(), QDialog::Accepted) << tecla;
    EXPECT_TRUE(abiertaTrasF1);
  }
  EXPECT_NE(std::find(registro.begin(), registro.end(), "ayuda 2171"), registro.end());
}

}  // namespace
}  // namespace tarvelo::prueba
