// The recorder panel: its size states, the first line it shows, the lines' text, the
// cap that keeps it on the screen, its place, and the recorder sheet's hit marks.
#include "table_window/mesa_fixture.h"
#include "window_kit/superficie.h"

namespace tarvelo::prueba {
namespace {

class Grabadora : public MesaFixture {
 protected:
  // n plays recorded, alternating seats 4 and 1: tiles, a draw and a pass.
  void Graba(int n) {
    c.mesa.Jugadas.assign(std::size_t(n + 11), RegJugada{});
    for (int j = 1; j <= n; ++j) {
      RegJugada& r = c.mesa.Jugadas[std::size_t(j)];
      r.Jugador = j % 2 ? 4 : 1;
      r.CaraCubre = std::int16_t(j % 7);
      r.CaraAbre = std::int16_t((j + 3) % 7);
      r.Accion = j % 5 == 0 ? JugadaRobo : (j % 7 == 0 ? JugadaPase : JugadaExtremo1);
      r.FuePensada = j % 3 == 0 ? -1 : 0;
    }
    c.mesa.UltimaJugadaGrabada = std::int16_t(n);
    c.mesa.NumJugada = std::int16_t(n + 1);
  }

  GeometriaGrabadora Geometria(int alto = 600, int estado = -1) {
    if (estado > 0) c.flujo.EstadoGrabadora = std::int16_t(estado);
    return CalculaGeometriaGrabadora(c, e, 300, 200, alto);
  }

  EstadoPanelGrabadora e;
};

TEST_F(Grabadora, SizeStateFollowsTheRecorderAndTheSetting) {
  Graba(3);
  const struct {
    bool encendida, conexiones;
    int lista, antes, despues;
  } casos[] = {
      {true, false, 2, 1, 2},   {true, false, 2, 3, 3},   {false, false, 2, 2, 1},
      {false, false, 2, 3, 1},  {false, false, 1, 1, 2},  {false, false, 1, 3, 3},
      {false, true, 2, 2, 1},
  };
  for (const auto& k : casos) {
    c.flujo.GrabadoraEncendida = k.encendida;
    c.flujo.EsperandoConexiones = k.conexiones;
    c.ajustes.ListaJugadas = std::int16_t(k.lista);
    EXPECT_EQ(Geometria(600, k.antes).Estado, k.despues) << k.encendida << k.lista << k.antes;
    EXPECT_EQ(c.flujo.EstadoGrabadora, k.despues);
  }
  // "Siempre visible" with no play recorded stays collapsed.
  Graba(0);
  c.flujo.GrabadoraEncendida = false;
  c.ajustes.ListaJugadas = 1;
  EXPECT_EQ(Geometria(600, 1).Estado, 1);
}

TEST_F(Grabadora, HeightsAndFirstLines) {
  c.ajustes.ListaJugadas = 1;
  Graba(3);
  GeometriaGrabadora g = Geometria(600, 1);  // becomes 2: five lines from play 1
  EXPECT_EQ(g.Alto, 11 * 5 + 42);
  EXPECT_EQ(g.Primera, 1);
  EXPECT_EQ(g.Sup, 600 - g.Alto);
  Graba(12);
  g = Geometria(600, 2);
  EXPECT_EQ(g.Primera, 8);  // the newest plays
  EXPECT_TRUE(g.FlechaArribaActiva);
  EXPECT_FALSE(g.FlechaAbajoActiva);
  g = Geometria(600, 3);
  EXPECT_EQ(g.Lineas, 12);
  EXPECT_EQ(g.Primera, 1);
  EXPECT_EQ(g.Alto, 11 * 12 + 42);
  Graba(0);
  c.ajustes.ListaJugadas = 2;
  c.flujo.GrabadoraEncendida = true;
  g = Geometria(600, 3);
  EXPECT_EQ(g.Alto, 42);
  EXPECT_EQ(g.Lineas, 0);
  c.flujo.GrabadoraEncendida = false;
  EXPECT_EQ(Geometria(600, 2).Alto, 37);  // collapsed: buttons only
}

TEST_F(Grabadora, ReviewKeepsTheShownPositionInView) {
  Graba(20);
  c.flujo.GrabadoraEncendida = true;
  const struct {
    int numJugada, primera;
  } casos[] = {{1, 1}, {2, 1}, {5, 4}, {14, 13}, {21, 16}};
  for (const auto& k : casos) {
    c.mesa.NumJugada = std::int16_t(k.numJugada);
    EXPECT_EQ(Geometria(600, 2).Primera, k.primera) << k.numJugada;
    EXPECT_EQ(e.PrimeraJugadaLista, k.primera);
  }
  // While the list scrolls, its first line is left as the scroll put it.
  e.SubiendoLista = true;
  e.PrimeraJugadaLista = 3;
  EXPECT_EQ(Geometria(600, 2).Primera, 3);
}

TEST_F(Grabadora, AFullHandNeverGrowsPastTheTopOfTheScreen) {
  // 56 plays would need 11 x 56 + 42 = 658 pixels.
  Graba(56);
  c.flujo.GrabadoraEncendida = false;
  c.ajustes.ListaJugadas = 1;
  for (int alto : {600, 768}) {
    const GeometriaGrabadora g = Geometria(alto, 3);
    EXPECT_EQ(g.Lineas, std::min(56, (alto - 42) / 11)) << alto;
    EXPECT_GE(g.Sup, 0) << alto;
    EXPECT_EQ(g.Recortada, alto == 600);
    EXPECT_EQ(g.Primera, 1);
    EXPECT_EQ(g.FlechaAbajoActiva, alto == 600);
  }
  // Reviewing the last plays scrolls them into the capped list.
  c.flujo.GrabadoraEncendida = true;
  c.mesa.NumJugada = 57;
  const GeometriaGrabadora g = Geometria(600, 3);
  EXPECT_EQ(g.Primera, 56 - 50 + 1);
  EXPECT_TRUE(g.FlechaArribaActiva);
  EXPECT_FALSE(g.FlechaAbajoActiva);
}

TEST_F(Grabadora, PlaceFollowsTheBottomHand) {
  Graba(3);
  c.ajustes.ListaJugadas = 1;
  EXPECT_EQ(CalculaGeometriaGrabadora(c, e, 400, 200, 600).Izq, 117);  // 234 / 2
  EXPECT_EQ(CalculaGeometriaGrabadora(c, e, 399, 200, 600).Izq, 116);  // 116.5 to the even
  EXPECT_EQ(CalculaGeometriaGrabadora(c, e, 401, 200, 600).Izq, 118);  // 117.5 to the even
  EXPECT_EQ(CalculaGeometriaGrabadora(c, e, 600, 200, 600).Izq, 200);  // not past the left hand
  c.partida.NumJugadores = 3;
  EXPECT_EQ(CalculaGeometriaGrabadora(c, e, 600, 200, 600).Izq, 0);
}

TEST_F(Grabadora, LineTexts) {
  Graba(21);
  c.partida.NombreJugador[4] = "Sur";
  c.partida.NombreJugador[1] = "Oestesito1";  // ten characters: cut to nine
  c.mesa.Jugadas[21].Accion = JugadaExtremo2;
  c.mesa.Jugadas[21].FuePensada = -1;
  EXPECT_EQ(TextoLineaGrabadora(c, 1), QStringLiteral(" 1 Sur       1-4  "));
  EXPECT_EQ(TextoLineaGrabadora(c, 3), QStringLiteral(" 3 Sur       3-6 ?"));
  EXPECT_EQ(TextoLineaGrabadora(c, 5), QStringLiteral(" 5 Sur       Roba  "));
  EXPECT_EQ(TextoLineaGrabadora(c, 14), QStringLiteral("14 Oestesito Pasa  "));
  EXPECT_EQ(TextoLineaGrabadora(c, 21), QStringLiteral("21 Sur       0-3 ?"));
  EXPECT_EQ(TextoLineaGrabadora(c, 22), QString());
  c.mesa.ManoTerminada = true;
  EXPECT_EQ(TextoLineaGrabadora(c, 22), QStringLiteral("Final de la mano"));
  EXPECT_EQ(TextoLineaGrabadora(c, 23), QString());
  Graba(100);
  EXPECT_TRUE(TextoLineaGrabadora(c, 100).startsWith(QStringLiteral("100 ")));
  // A record the list does not hold reads as an empty line.
  c.mesa.UltimaJugadaGrabada = 500;
  EXPECT_EQ(TextoLineaGrabadora(c, 400), QString());
}

TEST_F(Grabadora, SheetHasOneRedHitMarkPerButtonExactlyItsWidth) {
  Prepara(800, 600);
  const QImage& hoja = mesa->Paneles.Pic_BmpGraba;
  ASSERT_GE(hoja.height(), 205);
  const QRgb rojo = qRgb(255, 0, 0);
  for (int x = 0; x < 166; ++x) {
    int boton = -1;
    for (int b = 0; b < 6; ++b)
      if (x >= IzqBotonGrabadora[b] && x <= IzqBotonGrabadora[b] + 20) boton = b;
    bool hayRojo = false;
    for (int y = 184; y < 205; ++y) {
      const QRgb p = hoja.pixel(x, y);
      EXPECT_TRUE(p == rojo || p == qRgb(0, 0, 0)) << x << "," << y;
      hayRojo = hayRojo || p == rojo;
    }
    EXPECT_EQ(hayRojo, boton >= 0) << x;
  }
  // Each disc is one piece centred in its button: its middle row is red across the width.
  for (int b = 0; b < 6; ++b)
    for (int x = IzqBotonGrabadora[b]; x <= IzqBotonGrabadora[b] + 20; ++x) EXPECT_EQ(hoja.pixel(x, 194), rojo);
}

TEST_F(Grabadora, PanelIsDrawnFromTheSheetOverTheTable) {
  Prepara(800, 600);
  Graba(8);
  c.ajustes.ListaJugadas = 1;
  c.flujo.GrabadoraEncendida = true;
  c.mesa.NumJugada = 4;  // reviewing: plays 4 to 8 still ahead
  c.flujo.EstadoGrabadora = 2;
  mesa->DibujaGrabadora();
  Superficie& p = *mesa->Paneles.Pic_Grabadora;
  const QImage& hoja = mesa->Paneles.Pic_BmpGraba;
  const int alto = 11 * 5 + 42;
  ASSERT_EQ(p.geometry(), QRect(p.x(), 600 - alto, 166, alto));
  const QImage& im = p.Imagen();
  // The on/off button drawn down, the others up.
  EXPECT_EQ(im.pixel(8 + 10, alto - 29 + 3), hoja.pixel(8 + 10, 134 + 3));
  EXPECT_EQ(im.pixel(62 + 10, alto - 29 + 3), hoja.pixel(62 + 10, 112 + 3));
  // The transparent top corner shows the clean table.
  EXPECT_EQ(im.pixel(0, 0), mesa->Pic_Marmol.pixel(p.x(), p.y()));
  // The list follows the position: play 3 on the first line, in yellow; plays 4 to 7,
  // still ahead of it, in dark red.
  EXPECT_EQ(mesa->Paneles.Grabadora.PrimeraJugadaLista, 3);
  int amarillos = 0, rojos = 0;
  for (int y = 5; y < 5 + 55; ++y)
    for (int x = 7; x < 133; ++x) {
      const QRgb q = im.pixel(x, y);
      if (q == qRgb(255, 255, 0)) {
        ++amarillos;
        EXPECT_LT(y, 5 + 11 + 2) << x << "," << y;  // a descender may reach the next line
      }
      if (q == qRgb(128, 0, 0)) {
        ++rojos;
        EXPECT_GE(y, 5 + 11) << x << "," << y;
      }
    }
  EXPECT_GT(amarillos, 0);
  EXPECT_GT(rojos, 0);
}

}  // namespace
}  // namespace tarvelo::prueba
