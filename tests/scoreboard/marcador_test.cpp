// The scoreboard against the hand results of scripted games: the rows, columns and
// totals of both modes, the pages and their button, the target's digits, the paper feed.
#include "scoreboard/marcador.h"

#include "window_kit/paginas.h"
#include "window_kit/superficie.h"
#include "ventanas_fixture.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace tarvelo::prueba {
namespace {

class MarcadorTest : public VentanasTest {
 protected:
  // The hand on the table has been played: a hand not dealt has no play.
  MarcadorTest() { c.mesa.NumJugada = 20; }
  void Resultado(int mano, int salidor, int ganador, int pareja, int tantos) {
    c.partida.ResultadosMano[std::size_t(mano)] = {std::int16_t(salidor), std::int16_t(ganador),
                                                   std::int16_t(pareja), std::int16_t(tantos)};
  }
  // `manos` finished hands, each led by seat 4 and won by pair 1 with 10 points, by units.
  void Manos(int manos) {
    c.partida.SistemaAnotacion = 2;
    for (int m = 1; m <= manos; ++m) Resultado(m, 4, 2, 1, 10);
    c.partida.NumMano = std::int16_t(manos + 1);
    c.mesa.ManoEnJuego = true;
  }
  static TextoEscrito Azul(int x, int y, const char* texto) { return {x, y, QString::fromUtf8(texto), QColor(0, 0, 255)}; }
  // The texts printed on the row of y.
  static std::vector<QString> Fila(const Marcador& m, int y) {
    std::vector<QString> f;
    for (const auto& e : m.Escritos)
      if (e.Y == y) f.push_back(e.Texto);
    return f;
  }
  // The mouse over page key s, and a press where it last moved.
  void Mueve(BotonPaginas& b, int segmento) {
    x_ = 29 * segmento - 16;
    Envia(b, QEvent::MouseMove, x_, 12);
  }
  void Pulsa(BotonPaginas& b) { Envia(b, QEvent::MouseButtonPress, x_, 12); }
  int x_ = 0;
};

TEST_F(MarcadorTest, PairsCardListsTheFinishedHandsAndTheTotals) {
  c.partida.SistemaAnotacion = 2;
  c.partida.LimitePartida = 100;
  Resultado(1, 4, 2, 1, 25);
  Resultado(2, 3, 1, 2, 31);
  Resultado(3, 2, 0, 0, 0);  // nobody scored
  c.partida.NumMano = 4;     // the fourth on the table
  c.mesa.ManoEnJuego = true;
  Marcador m(c, k);
  EXPECT_EQ(m.size(), QSize(332, 513));
  EXPECT_EQ(m.pos(), QPoint((1024 - 332) / 2, (768 - 513) / 2));
  EXPECT_EQ(m.ManosListadas, 3);
  EXPECT_TRUE(m.Pic_Puntos->isVisibleTo(&m));
  EXPECT_FALSE(m.Pic_Informe->isVisibleTo(&m));
  const std::vector<TextoEscrito> esperado{
      Azul(26, 83, "  1"), Azul(59, 83, "Jugador4   "), Azul(158, 83, " 25"),
      Azul(26, 98, "  2"), Azul(59, 98, "Jugador3   "), Azul(238, 98, " 31"),
      Azul(26, 113, "  3"), Azul(59, 113, "Jugador2   "), Azul(162, 113, "Mano empatada"),
      Azul(158, 129, " 25"), Azul(236, 129, " 31"),
  };
  EXPECT_EQ(m.Escritos, esperado);
  EXPECT_EQ(c.partida.TantosAcumulados[1], 25);
  EXPECT_EQ(c.partida.TantosAcumulados[2], 31);
  // The totals' line, 14 px under the last row.
  EXPECT_EQ(m.Pic_Puntos->Imagen().pixelColor(200, 113 + 14), QColor(0, 0, 255));
  EXPECT_EQ(m.Pic_BotAdeAtr->pos(), QPoint(332 / 2 - 53, 513 - 112));
  EXPECT_EQ(m.Pic_BotAyuda->pos(), QPoint(14, 513 - 60));
  EXPECT_EQ(m.Pic_BotSalir->pos(), QPoint(332 - 62, 513 - 60));
}

TEST_F(MarcadorTest, PointsGoToThePairThatScoresByTensOrByUnits) {
  struct Caso {
    int sistema, seAnota, pareja, tantos;
    std::vector<TextoEscrito> fila;
  };
  for (const Caso& k : std::vector<Caso>{
           {1, 1, 1, 47, {Azul(142, 83, " 47"), Azul(166, 83, "-"), Azul(173, 83, "5")}},
           {1, 1, 2, 47, {Azul(222, 83, " 47"), Azul(246, 83, "-"), Azul(253, 83, "5")}},
           {1, 1, 1, 100, {Azul(142, 83, "100"), Azul(166, 83, "-"), Azul(173, 83, "10")}},
           {2, 1, 2, 7, {Azul(238, 83, "  7")}},
           // The losing pair scores: a hand won by pair 2 is written under Nosotros.
           {2, 2, 2, 7, {Azul(158, 83, "  7")}},
           {2, 2, 1, 7, {Azul(238, 83, "  7")}},
       }) {
    Contexto& p = c;
    p.partida.SistemaAnotacion = std::int16_t(k.sistema);
    p.partida.ParejaQueSeAnota = std::int16_t(k.seAnota);
    Resultado(1, 1, k.pareja == 1 ? 2 : 1, k.pareja, k.tantos);
    p.partida.NumMano = 1;
    p.mesa.ManoEnJuego = false;
    Marcador m(c, this->k);
    std::vector<TextoEscrito> fila(m.Escritos.begin() + 2, m.Escritos.begin() + 2 + std::ptrdiff_t(k.fila.size()));
    EXPECT_EQ(fila, k.fila) << "sistema " << k.sistema << " pareja " << k.pareja;
  }
}

TEST_F(MarcadorTest, TotalsByTensAreSumsOfTens) {
  c.partida.SistemaAnotacion = 1;
  Resultado(1, 4, 2, 1, 47);
  Resultado(2, 1, 3, 2, 12);
  Resultado(3, 2, 2, 1, 3);
  c.partida.NumMano = 3;
  Marcador m(c, k);
  EXPECT_EQ(Fila(m, 113 + 16), (std::vector<QString>{QStringLiteral("  6"), QStringLiteral("  2")}));
}

TEST_F(MarcadorTest, EighteenHandsAPageOpeningOnTheLastWithItsTotals) {
  Manos(19);
  Marcador m(c, k);
  EXPECT_EQ(m.ManosListadas, 19);
  EXPECT_EQ(m.PrimeraManoUltimaPagina, 19);
  EXPECT_EQ(m.PrimeraManoPagina, 19);
  EXPECT_EQ(m.UltimaManoPagina, 19);
  EXPECT_EQ(Fila(m, 83).front(), QStringLiteral(" 19"));
  EXPECT_EQ(Fila(m, 99), (std::vector<QString>{QStringLiteral("190"), QStringLiteral("  0")}));

  BotonPaginas& b = *m.Pic_BotAdeAtr;
  struct Paso {
    int segmento;
    int puntero;  // after the move
    int pagina;   // first hand shown after a press
  };
  for (const Paso& p : std::vector<Paso>{{4, 12, 19}, {3, 12, 19}, {1, 21, 1}, {1, 12, 1}, {2, 12, 1},
                                         {3, 21, 19}, {2, 21, 1}, {4, 21, 19}}) {
    Mueve(b, p.segmento);
    EXPECT_EQ(b.PunteroMostrado(), p.puntero) << "segment " << p.segmento;
    Pulsa(b);
    EXPECT_EQ(m.PrimeraManoPagina, p.pagina) << "segment " << p.segmento;
  }
  // A second press of "Ir al final" without moving: the pointer still says it could act.
  EXPECT_EQ(b.PunteroMostrado(), 21);
  const auto sonidos = Sonidos().size();
  Pulsa(b);
  EXPECT_EQ(m.PrimeraManoPagina, 19);
  EXPECT_EQ(Sonidos().size(), sonidos) << "no press drawn";

  Mueve(b, 1);
  Pulsa(b);
  EXPECT_EQ(m.UltimaManoPagina, 18);
  EXPECT_EQ(int(m.Escritos.size()), 18 * 3) << "hands 1 to 18 and no totals";
  Envia(b, QEvent::MouseMove, 26, 12);  // between two keys
  EXPECT_EQ(b.PunteroMostrado(), 0);
}

TEST_F(MarcadorTest, OnePageOfEighteenOrNoneLeavesEveryKeyUnusable) {
  for (int manos : {18, 0}) {
    Manos(manos);
    Marcador m(c, k);
    EXPECT_EQ(m.PrimeraManoUltimaPagina, 1);
    EXPECT_EQ(int(m.Escritos.size()), manos == 0 ? 0 : 18 * 3 + 2) << manos;
    for (int s = 1; s <= 4; ++s) {
      Mueve(*m.Pic_BotAdeAtr, s);
      EXPECT_EQ(m.Pic_BotAdeAtr->PunteroMostrado(), 12) << manos << " hands, key " << s;
    }
  }
}

// Only finished hands are listed: not the fourth while it is played, dealt by any
// system, its leader chosen, or to be dealt again after a load; once ended, it is. The
// totals add the hands listed: the fourth carries a result of its own in every case,
// so that they tell whether it was added.
TEST_F(MarcadorTest, OnlyFinishedHandsAreListed) {
  Manos(3);
  Resultado(4, 1, 4, 1, 15);
  struct Caso {
    const char* estado;
    std::function<void(Contexto&)> pon;
    int listadas;
    int tantos;  // pair 1's total
  };
  const std::vector<Caso> casos{
      {"in play", [](Contexto& x) { x.mesa.ManoEnJuego = true; }, 3, 30},
      {"manual deal", [](Contexto& x) { x.flujo.RepartoManual = true; }, 3, 30},
      {"picking deal", [](Contexto& x) { x.flujo.EligiendoFicha = true; }, 3, 30},
      {"random deal, leader chosen", [](Contexto& x) { x.flujo.EligiendoSalida = true; }, 3, 30},
      {"to deal again", [](Contexto& x) { x.mesa.ManoSinRepartir = true; }, 3, 30},
      {"ended", [](Contexto& x) { x.mesa.NumJugada = 25; }, 4, 45},
  };
  for (const Caso& caso : casos) {
    // Every deal is under way from its first tile to its leader: no play yet.
    c.mesa.ManoEnJuego = false;
    c.mesa.ManoSinRepartir = false;
    c.mesa.NumJugada = 0;
    c.flujo.RepartoManual = c.flujo.EligiendoFicha = c.flujo.EligiendoSalida = false;
    caso.pon(c);
    Marcador m(c, this->k);
    EXPECT_EQ(m.ManosListadas, caso.listadas) << caso.estado;
    EXPECT_EQ(c.partida.TantosAcumulados[1], caso.tantos) << caso.estado;
  }
}

TEST_F(MarcadorTest, TheTargetIsWrittenWithTheStripsDigitsAndPuntosFollowsIt) {
  Manos(1);
  for (int limite : {150, 70, 5}) {
    c.partida.LimitePartida = std::int16_t(limite);
    Marcador m(c, k);
    const QImage& tarjeta = m.Pic_Puntos->Imagen();
    const QString cifras = QString::number(limite);
    for (int i = 0; i < cifras.size(); ++i)
      EXPECT_EQ(tarjeta.copy(146 + 15 * i, 38, 14, 14), m.Pic_Numeros.copy(14 * cifras[i].digitValue(), 0, 14, 14))
          << limite;
    const int x = 191 - 15 * (3 - int(cifras.size()));
    EXPECT_EQ(tarjeta.copy(x, 38, 90, 21), m.ImagenTarjeta.copy(191, 38, 90, 21)) << limite;
    if (limite == 70) Guarda(m, QStringLiteral("marcador_meta_70.png"));
  }
}

TEST_F(MarcadorTest, TheCardIsRuledDownToItsBottomEdge) {
  Manos(0);
  Marcador m(c, k);
  const QImage& t = m.Pic_Puntos->Imagen();
  const QImage fila = m.ImagenTarjeta.copy(0, 83, 290, 15);
  for (int y = 98; y <= 353; y += 15) EXPECT_EQ(t.copy(0, y, 290, 15), fila) << y;
  EXPECT_EQ(t.copy(0, 368, 290, 9), m.ImagenTarjeta.copy(0, 98, 290, 9));
}

TEST_F(MarcadorTest, IndividualReportHasOneColumnPerSeatedPlayerInPlayOrder) {
  c.partida.ModoJuego = 2;
  c.partida.SentidoJuego = 1;  // Directo
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};
  c.partida.JugadorSalidaPartida = 3;
  c.partida.SistemaAnotacion = 2;
  CalculaValoresDerivados(c);
  Resultado(1, 3, 4, 0, 18);
  Resultado(2, 4, 0, 0, 0);
  Resultado(3, 1, 1, 0, 9);
  c.partida.NumMano = 3;
  Marcador m(c, k);
  EXPECT_EQ(m.size(), QSize(483, 513));
  EXPECT_FALSE(m.Pic_Puntos->isVisibleTo(&m));
  const QColor rojo(255, 0, 0), verde(0, 128, 0), negro(0, 0, 0);
  const std::vector<TextoEscrito> esperado{
      {150, 2, QStringLiteral("Informe de puntuación"), rojo},
      {157, 19, QStringLiteral("Partida a 30 puntos"), verde},
      {32, 40, QStringLiteral("Mano   Sale    Jugador3  Jugador4  Jugador1  "), negro},
      Azul(31, 56, "  1"), Azul(67, 56, "Jugador3   "), Azul(226, 56, " 18"),
      Azul(31, 71, "  2"), Azul(67, 71, "Jugador4   "), Azul(171, 71, "------- Mano empatada -------"),
      Azul(31, 86, "  3"), Azul(67, 86, "Jugador1   "), Azul(296, 86, "  9"),
      Azul(156, 103, "  0"), Azul(226, 103, " 18"), Azul(296, 103, "  9"),
  };
  EXPECT_EQ(m.Escritos, esperado);
  // The frame down to 17 px under the totals, five column rules whatever the players.
  const QImage& papel = m.Pic_Papel->Imagen();
  for (int x : {62, 132, 202, 272, 342}) EXPECT_EQ(papel.pixelColor(x, 110), negro) << x;
  EXPECT_EQ(papel.pixelColor(200, 120), negro);
  EXPECT_EQ(papel.pixelColor(300, 120 - 16), negro) << "the rule over the totals";
  EXPECT_EQ(papel.pixelColor(300, 55), negro) << "the rule under the header";
  m.AlimentaPapel();
  EXPECT_EQ(m.Pic_Papel->pos(), QPoint(5, 2));
  Guarda(m, QStringLiteral("marcador_individual.png"));
}

TEST_F(MarcadorTest, AnIndividualHandWonByASeatWithoutAColumnWritesNoPoints) {
  c.partida.ModoJuego = 2;
  c.partida.EstadoJugador = {0, 1, 2, 1, 1};
  c.partida.JugadorSalidaPartida = 1;
  CalculaValoresDerivados(c);
  // A damaged file: the winner is the empty seat, no seat, or outside the table.
  for (int sistema : {1, 2}) {
    for (int ganador : {2, 0, 5}) {
      c.partida.SistemaAnotacion = std::int16_t(sistema);
      Resultado(1, 1, ganador, 0, 12);
      c.partida.NumMano = 1;
      c.mesa.ManoEnJuego = false;
      Marcador m(c, k);
      EXPECT_EQ(Fila(m, 56), (std::vector<QString>{QStringLiteral("  1"), QStringLiteral("Jugador1   ")}))
          << "winner " << ganador << " by " << (sistema == 1 ? "tens" : "units");
    }
  }
}

TEST_F(MarcadorTest, IndividualWithoutHandsHasNoRowsAndNoHeaderRule) {
  c.partida.ModoJuego = 2;
  c.partida.EstadoJugador = {0, 2, 1, 2, 1};
  CalculaValoresDerivados(c);
  c.partida.JugadorSalidaPartida = 0;  // a damaged file: the walk of the seats still ends
  c.partida.NumMano = 1;
  c.mesa.ManoEnJuego = true;
  Marcador m(c, k);
  ASSERT_EQ(m.Escritos.size(), 3u);
  EXPECT_EQ(m.Escritos[2].Texto, QStringLiteral("Mano   Sale    Jugador4  Jugador2  "));
  const QImage& papel = m.Pic_Papel->Imagen();
  EXPECT_EQ(papel.pixelColor(300, 55), QColor(Qt::white));
}

TEST_F(MarcadorTest, ThePaperComesOutOfThePrinterInStepsOfThreePixels) {
  c.partida.ModoJuego = 2;
  Manos(2);
  Marcador m(c, k);
  c.headless->OlvidaLlamadas();
  m.AlimentaPapel();
  EXPECT_EQ(c.headless->Cuenta("Pausa"), 127);
  EXPECT_EQ(m.Pic_Papel->pos(), QPoint(5, 2));
  c.partida.ModoJuego = 1;
  Marcador parejas(c, k);
  c.headless->OlvidaLlamadas();
  parejas.AlimentaPapel();
  EXPECT_EQ(c.headless->Cuenta("Pausa"), 0);
}

TEST_F(MarcadorTest, OnlyTheExitButtonClosesIt) {
  Manos(8);
  c.partida.SistemaAnotacion = 1;
  Resultado(3, 1, 1, 2, 23);
  Resultado(5, 2, 0, 0, 0);
  Marcador m(c, k);
  Guarda(m, QStringLiteral("marcador_parejas.png"));
  bool abiertaTrasEsc = false;
  Luego([&] {
    Tecla(m, Qt::Key_Escape, QStringLiteral("\x1b"));
    m.close();
    abiertaTrasEsc = m.isVisible();
    Envia(*m.Pic_BotAyuda, QEvent::MouseButtonPress, 10, 10);
    DobleClic(*m.Pic_BotSalir, 10, 10);
  });
  QTimer::singleShot(3000, &m, [&] { m.done(QDialog::Rejected); });
  EXPECT_EQ(m.exec(), QDialog::Accepted);
  EXPECT_TRUE(abiertaTrasEsc);
  EXPECT_EQ(c.headless->Cuenta("TocaSonido"), 2) << "help and exit, once each";
  EXPECT_NE(std::find(registro.begin(), registro.end(), "ayuda 2176"), registro.end());
}

}  // namespace
}  // namespace tarvelo::prueba
