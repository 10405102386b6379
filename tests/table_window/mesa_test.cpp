// The window as a whole: its layout applied to the controls, the panel frame, and
// screenshots of dealt tables for a person to look at.
#include "table_window/mesa_fixture.h"
#include "window_kit/controles.h"
#include "window_kit/foto_prueba.h"
#include "window_kit/superficie.h"


namespace tarvelo::prueba {
namespace {

using Ventana = MesaFixture;

TEST_F(Ventana, LayoutPlacesThePanelsAndResetsTheWaits) {
  c.flujo.EsperandoLado = true;
  c.flujo.EligiendoSalida = true;
  c.eleccion.TutorPedido = true;
  c.ajustes.PantallaPersonal = 2;
  c.ajustes.DatosPartidaDesplegados = false;
  Prepara(1024, 768);
  EXPECT_FALSE(c.flujo.EsperandoLado);
  EXPECT_FALSE(c.flujo.EligiendoSalida);
  EXPECT_FALSE(c.eleccion.TutorPedido);
  EXPECT_EQ(c.ajustes.PantallaPersonal, 1);
  EXPECT_TRUE(c.ajustes.DatosPartidaDesplegados);  // no game in progress
  EXPECT_TRUE(c.flujo.AnalisisMaximizada);
  EXPECT_EQ(k.AnchoMesa, 934);
  EXPECT_EQ(c.flujo.CentroX, 467);
  EXPECT_EQ(mesa->Lienzo().size(), QSize(1024, 768));
  EXPECT_EQ(mesa->Pic_Botonera->geometry(), QRect(934, 0, 90, 547));
  EXPECT_EQ(mesa->Pic_DatosPartida->geometry(), QRect(934 - 230, 0, 240, 45));
  EXPECT_EQ(mesa->Pic_BotoneraContinuar->geometry(), QRect(934, 694, 90, 70));
  EXPECT_EQ(mesa->Pic_Boton[9]->geometry(), QRect(20, 13 + 8 * 59, 48, 48));
  EXPECT_EQ(mesa->Pic_BotContinuar->pos(), QPoint(2, 17));
  EXPECT_EQ(mesa->Pic_Pulsador74->geometry(), QRect(730, 637, 130, 23));
  EXPECT_EQ(mesa->Pic_Boton[1]->toolTip(), QStringLiteral(" Comenzar una partida "));
  EXPECT_EQ(mesa->Pic_Boton[4]->toolTip(), QStringLiteral(" Estadísticas "));
  // The title buttons of the analysis window come from row 75 of the icon sheet.
  EXPECT_EQ(mesa->Pic_AnaBotMini->Imagen().pixel(9, 12), mesa->Pic_BmpVario.pixel(19 + 9, 75 + 12));
  EXPECT_TRUE(mesa->Pic_AnaBotMaxi->isHidden());
}

TEST_F(Ventana, TheFoldedGameDataPanelLiesUnderTheButtonPanel) {
  c.partida.PartidaEnJuego = true;
  c.ajustes.DatosPartidaDesplegados = false;
  Prepara(1024, 768);
  mesa->show();
  ASSERT_EQ(mesa->Pic_DatosPartida->geometry(), QRect(934 - 10, 0, 240, 45));
  // Button 1's top-left corner lies inside the folded panel's rectangle.
  const QPoint boton1 = mesa->Pic_Boton[1]->mapTo(mesa.get(), QPoint(5, 5));
  ASSERT_TRUE(mesa->Pic_DatosPartida->geometry().contains(boton1));
  EXPECT_EQ(mesa->childAt(boton1), mesa->Pic_Boton[1]);
  // Its 10 pixels left of the panel still show.
  QWidget* asomado = mesa->childAt(QPoint(934 - 5, 20));
  EXPECT_TRUE(asomado == mesa->Pic_DatosPartida || mesa->Pic_DatosPartida->isAncestorOf(asomado));
}

TEST_F(Ventana, HidingThePanelWidensTheTable) {
  Prepara(1024, 768);
  mesa->Estado.PanelBotonesOculto = true;
  mesa->Estado.RedibujandoMesa = true;
  mesa->DisponeVentanaMesa();
  EXPECT_EQ(mesa->Disposicion.AnchoMesa, 1024);
  EXPECT_EQ(mesa->Pic_Botonera->x(), 1024);
  EXPECT_EQ(mesa->Pic_BotoneraContinuar->x(), 934);
  EXPECT_EQ(mesa->Disposicion.AnaIzqMin, 934 - 105);  // kept from the first layout
}

TEST_F(Ventana, PanelFrameIsDarkWithLightTopAndLeftEdges) {
  Prepara(800, 600);
  Superficie& p = *mesa->Pic_BotoneraTutor;
  const QImage& img = p.Imagen();
  const QRgb oscuro = qRgb(0x84, 0x24, 0x04), claro = qRgb(0xFC, 0x9C, 0x7C);
  EXPECT_EQ(img.pixel(53, 53), oscuro);
  EXPECT_EQ(img.pixel(53, 20), oscuro);
  EXPECT_EQ(img.pixel(20, 53), oscuro);
  EXPECT_EQ(img.pixel(20, 0), claro);
  EXPECT_EQ(img.pixel(0, 20), claro);
}

TEST_F(Ventana, SeamResultsReachTheEngine) {
  Prepara(800, 600);
  c.mesa.JugadorTurno = 4;
  mesa->HallaPosicionFichaMano(4, 2);
  EXPECT_EQ(c.flujo.PosX, 166 + 54);
  EXPECT_EQ(c.flujo.PosY, 600 - 119);
  mesa->HallaPosicionIndicadorTurno(2);
  EXPECT_EQ(c.flujo.PosIndicadorX, 166 + 54 + 7);
  EXPECT_EQ(c.flujo.PosIndicadorY, 600 - 32);
  mesa->HallaPosicionIconoJugador(2);
  EXPECT_EQ(c.flujo.PosX, 355 - 16);
  EXPECT_TRUE(c.flujo.ManoExtendida[4]);
}

// --- Screenshots ---

class Capturas : public MesaFixture {
 protected:
  // A fixed deal of the 28 tiles.
  void Reparte(int jugadores) {
    static const int baraja[28][2] = {{6, 6}, {5, 2}, {4, 0}, {3, 1}, {6, 1}, {2, 2}, {5, 5},
                                      {4, 3}, {1, 0}, {6, 4}, {3, 3}, {5, 0}, {2, 1}, {6, 2},
                                      {4, 4}, {0, 0}, {5, 3}, {6, 0}, {3, 2}, {1, 1}, {5, 4},
                                      {4, 2}, {6, 3}, {2, 0}, {5, 1}, {3, 0}, {6, 5}, {4, 1}};
    int n = 0;
    c.partida.PartidaEnJuego = true;
    c.mesa.ManoEnJuego = true;
    for (int p = 1; p <= 4; ++p) {
      c.mesa.FichasRecibidas[p] = 0;
      if (c.partida.EstadoJugador[p] != 1) continue;
      for (int i = 1; i <= 7; ++i, ++n)
        c.mesa.Manos[p][i] = {std::int16_t(baraja[n][0]), std::int16_t(baraja[n][1]), FichaEnMano};
      c.mesa.FichasRecibidas[p] = 7;
      c.mesa.FichasEnMano[p] = 7;
    }
    c.mesa.FichasMonton = 0;
    for (int i = 1; n < 28 && jugadores < 4; ++i, ++n) {
      c.mesa.Monton[i] = {std::int16_t(baraja[n][0]), std::int16_t(baraja[n][1])};
      c.mesa.FichasMonton = std::int16_t(i);
    }
  }

  void Dibuja(bool montonBocaArriba) {
    for (int p = 1; p <= 4; ++p) mesa->DibujaManoJugador(std::int16_t(p));
    if (c.partida.NumJugadores < 4) mesa->DibujaMonton(montonBocaArriba);
  }

  // The runs of points along a row or a column of the window's picture that show a tile
  // (anything but the clean table), or that are dark or light.
  int Fichas(const QImage& foto, QPoint desde, QPoint hasta) const {
    return Tramos(desde, hasta, [&](QPoint p) { return foto.pixel(p) != mesa->Pic_Marmol.pixel(p); });
  }
  static int Oscuras(const QImage& foto, QPoint desde, QPoint hasta) {
    return Tramos(desde, hasta, [&](QPoint p) { return Oscuro(foto.pixel(p)); });
  }
};

// Lines chosen on the pictures: West's hand down x = 30 (standing) or 44 (lying), East's
// 30 left of the button panel, the stock's two columns 43 and 13 left of it, North's
// tiles across y = 62, the bottom of South's big tiles 50 above the screen's bottom edge,
// their faces 110 above it. South's seven faces, 44 wide, stand 54 apart from 5 past
// the start of a 378-wide hand centred on the table: x = 171 (800) or 283 (1024).
TEST_F(Capturas, PairsAndThreeSeatsWithAStock) {
  for (QSize pantalla : {QSize(800, 600), QSize(1024, 768)}) {
    const QString tam = QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height());
    const int ancho = pantalla.width() - 90, alto = pantalla.height();
    const int caraSur = pantalla.width() == 800 ? 171 : 283;
    auto columna = [&](int x) { return std::pair{QPoint(x, 60), QPoint(x, alto - 130)}; };
    auto fila = [&](int y) { return std::pair{QPoint(100, y), QPoint(ancho - 100, y)}; };
    // Four seats in pairs: hidden hands standing, the user's seven big tiles.
    Reparte(4);
    c.ajustes.TipoTapiz = 2;
    c.ajustes.TexturaTapiz = 0;
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(pantalla.width(), pantalla.height());
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    Dibuja(false);
    Guarda(QStringLiteral("mesa_parejas_%1.png").arg(tam));
    QImage foto = mesa->grab().toImage();
    EXPECT_EQ(Fichas(foto, columna(30).first, columna(30).second), 7) << "West " << alto;
    EXPECT_EQ(Fichas(foto, columna(ancho - 30).first, columna(ancho - 30).second), 7) << "East " << alto;
    EXPECT_EQ(Fichas(foto, fila(alto - 50).first, fila(alto - 50).second), 7) << "South " << alto;
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Claro(foto.pixel(caraSur + 54 * i + 22, alto - 110))) << i;

    // Three seats (East empty) with the stock face down; West and North face up on a
    // tinted wood, one of the user's tiles played and left inverted.
    c.partida.EstadoJugador = {0, 1, 1, 2, 1};
    c.partida.NumJugadores = 3;
    c.partida.ModoJuego = 2;
    c.partida.FichasVisibles = {0, 2, 2, 1, 2};
    Reparte(3);
    c.mesa.Manos[4][3].Estado = FichaJugadaEnMesa;
    c.ajustes.FichasJugadasVisibles = 2;
    c.ajustes.TipoTapiz = 3;
    c.ajustes.TexturaTapiz = 3;
    c.ajustes.ColorTapiz = 0x3040A0;
    c.ajustes.SaturacionColor = 35;
    mesa->PreparaTapizMesa();
    Dibuja(false);
    Guarda(QStringLiteral("mesa_tres_monton_%1.png").arg(tam));
    foto = mesa->grab().toImage();
    // West's seven lie face up, each crossed twice by the line (the two halves).
    EXPECT_EQ(Tramos(columna(44).first, columna(44).second, [&](QPoint p) { return Claro(foto.pixel(p)); }), 14)
        << "West " << alto;
    EXPECT_EQ(Fichas(foto, fila(62).first, fila(62).second), 7) << "North " << alto;
    // The stock's seven backs: three and four.
    EXPECT_EQ(Oscuras(foto, {ancho - 43, 150}, {ancho - 43, alto - 150}), 3) << alto;
    EXPECT_EQ(Oscuras(foto, {ancho - 13, 150}, {ancho - 13, alto - 150}), 4) << alto;
    for (int i = 0; i < 7; ++i) {
      const QRgb cara = foto.pixel(caraSur + 54 * i + 22, alto - 110);
      EXPECT_TRUE(i == 2 ? Oscuro(cara) : Claro(cara)) << i;
    }

    // The same at the end of the hand: the stock face up; North drew twice (small
    // tiles), West hidden with too many tiles to stand, South hidden with eight.
    c.partida.FichasVisibles = {0, 1, 2, 1, 1};
    for (int i = 8; i <= 11; ++i)
      c.mesa.Manos[1][i] = {c.mesa.Monton[i - 4].PintaA, c.mesa.Monton[i - 4].PintaB, FichaEnMano};
    c.mesa.FichasRecibidas[1] = 11;
    c.mesa.FichasMonton = 3;
    c.mesa.Manos[2][8] = {6, 5, FichaEnMano};
    c.mesa.Manos[2][9] = {4, 1, FichaEnMano};
    c.mesa.FichasRecibidas[2] = 9;
    c.mesa.Manos[4][8] = {0, 0, FichaEnMano};
    c.mesa.FichasRecibidas[4] = 8;
    c.ajustes.TipoTapiz = 1;
    c.ajustes.ColorTapiz = 0x204A10;
    mesa->PreparaTapizMesa();
    Dibuja(true);
    Guarda(QStringLiteral("mesa_tres_final_%1.png").arg(tam));
    foto = mesa->grab().toImage();
    EXPECT_EQ(Oscuras(foto, columna(44).first, columna(44).second), 11) << "West " << alto;
    EXPECT_EQ(Fichas(foto, fila(62).first, fila(62).second), 9) << "North " << alto;
    EXPECT_EQ(Oscuras(foto, fila(alto - 50).first, fila(alto - 50).second), 7) << "South " << alto;
    // The stock's three, face up: one and two.
    EXPECT_EQ(Fichas(foto, {ancho - 43, 150}, {ancho - 43, alto - 150}), 1) << alto;
    EXPECT_EQ(Fichas(foto, {ancho - 13, 150}, {ancho - 13, alto - 150}), 2) << alto;
    int cara = 0;  // a back shows no more than its light rim
    for (int y = 150; y <= alto - 150; ++y) cara += Claro(foto.pixel(ancho - 43, y));
    EXPECT_GT(cara, 30) << alto;

    c.partida.EstadoJugador = {0, 1, 1, 1, 1};
    c.partida.NumJugadores = 4;
    c.partida.ModoJuego = 1;
    c.partida.FichasVisibles = {0, 1, 1, 1, 2};
    c.mesa.Manos = {};
    c.ajustes.FichasJugadasVisibles = 1;
  }
}

}  // namespace
}  // namespace tarvelo::prueba
