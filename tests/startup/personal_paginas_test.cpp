// The personalisation window's two pages: where every widget stands and what it shows,
// the page buttons, the network adjustment of the seats that every drawing makes and
// the role boxes of a network game. Pictures of both pages go to the output folder.
#include "personal_apoyo.h"

#include "startup/version_web.h"
#include "window_kit/colores.h"

#include <QLineEdit>

namespace tarvelo::prueba {
namespace {

using PaginasPersonal = PersonalTest;

QRgb PixelSentido(const VentanaPersonal& v, bool directo, int x, int y) {
  return v.Pic_BmpSentido.pixel((directo ? 0 : 130) + x, y);
}

TEST_F(PaginasPersonal, PlayersPageIsACrossOfFourSeatBlocks) {
  c.partida.SentidoJuego = 1;
  VentanaPersonal& v = Abre();
  // The table's layout left the first opening on the players page.
  ASSERT_EQ(c.ajustes.PantallaPersonal, 1);
  EXPECT_EQ(v.size(), QSize(799, 571));
  const int x[] = {0, 19, 245, 468, 245}, y[] = {0, 178, 19, 178, 337};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(v.XBloqueJugador[std::size_t(n)], x[n]);
    EXPECT_EQ(v.YBloqueJugador[std::size_t(n)], y[n]);
    EXPECT_EQ(v.Pic_Selector[std::size_t(n)]->pos(), QPoint(x[n] + 158, y[n] + 8));
    EXPECT_EQ(v.Pic_Selector[std::size_t(n + 8)]->pos(), QPoint(x[n] + 7, y[n] + 56));
    EXPECT_EQ(v.Pic_Selector[std::size_t(n + 4)]->pos(), QPoint(x[n] + 158, y[n] + 56));
    EXPECT_EQ(v.Pic_Potenciometro[std::size_t(n + 92)]->pos(), QPoint(x[n] + 15, y[n] + 102));
    EXPECT_EQ(v.Pic_Selector[std::size_t(n + 12)]->pos(), QPoint(x[n] + 158, y[n] + 104));
    EXPECT_EQ(v.Pic_Selector[std::size_t(n)]->size(), QSize(148, 38));
    EXPECT_EQ(v.Pic_Potenciometro[std::size_t(n + 92)]->size(), QSize(131, 43));
    QLineEdit& nombre = *v.Txt_Nombre[std::size_t(n)];
    EXPECT_FALSE(nombre.isHidden());
    EXPECT_EQ(nombre.text().toStdString(), c.partida.NombreJugador[std::size_t(n)]);
    EXPECT_EQ(nombre.maxLength(), 9);
    // Centred in the 146-wide frame at (x + 7, y + 14), 8 pixels below its top.
    EXPECT_EQ(nombre.y(), y[n] + 22);
    EXPECT_NEAR(nombre.x() + nombre.width() / 2.0, x[n] + 7 + 1 + 73, 1);
    for (int w : {n, n + 4, n + 8, n + 12}) EXPECT_FALSE(v.Pic_Selector[std::size_t(w)]->isHidden()) << w;
  }
  // The green cross behind the blocks, and a block's raised edge.
  const QImage& s = v.Fondo->Imagen();
  EXPECT_EQ(s.pixel(17, 176), ColorBGR(0x759575).rgb());
  EXPECT_EQ(s.pixel(243, 17), ColorBGR(0x759575).rgb());
  EXPECT_EQ(s.pixel(20, 179), ColorBGR(kBlanco).rgb());
  EXPECT_EQ(s.pixel(19 + 311, 178 + 153), ColorBGR(kGris).rgb());
  // The direction of play in the middle of the cross.
  EXPECT_EQ(s.pixel(335 + 65, 208 + 40), PixelSentido(v, true, 65, 40));
  EXPECT_EQ(s.pixel(335 + 60, 208 + 85), PixelSentido(v, true, 60, 85));
  // The table page's widgets are hidden; the buttons at the bottom.
  for (int n = 22; n <= 25; ++n) EXPECT_TRUE(v.Pic_Selector[std::size_t(n)]->isHidden()) << n;
  for (int n = 51; n <= 64; ++n) EXPECT_TRUE(v.Pic_Buleano[std::size_t(n)]->isHidden()) << n;
  EXPECT_EQ(v.Pic_PantaJug->geometry(), QRect(348, 509, 50, 50));
  EXPECT_EQ(v.Pic_PantaMes->geometry(), QRect(401, 509, 50, 50));
  EXPECT_EQ(v.Pic_BotAyuda->pos(), QPoint(17, 509));
  EXPECT_EQ(v.Pic_BotSalir->pos(), QPoint(733, 509));
  EXPECT_EQ(v.Pic_PantaJug->toolTip(), QStringLiteral("Configurar los jugadores"));
  EXPECT_EQ(v.Pic_PantaMes->toolTip(), QStringLiteral("Configurar la mesa de juego"));
  EXPECT_EQ(v.Pic_BotAyuda->toolTip(), QStringLiteral("Ayuda sobre Personalizar"));
  EXPECT_EQ(v.Pic_BotSalir->toolTip(), QStringLiteral("Salir de Personalizar"));
  // The current page's button is sunk, shows row 49 and no hand; the other one row 0 and the hand.
  EXPECT_EQ(v.Pic_PantaJug->Imagen().pixel(25, 25), k.BmpBoton.pixel(539 + 24, 49 + 24));
  EXPECT_EQ(v.Pic_PantaMes->Imagen().pixel(25, 25), k.BmpBoton.pixel(588 + 24, 0 + 24));
  EXPECT_EQ(v.Pic_PantaJug->Imagen().pixel(0, 0), ColorBGR(kGris).rgb());
  EXPECT_EQ(v.Pic_PantaMes->Imagen().pixel(0, 0), ColorBGR(kBlanco).rgb());
  EXPECT_EQ(v.Pic_PantaJug->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(v.Pic_PantaMes->cursor().shape(), Qt::BitmapCursor);
  v.show();
  Guarda(v, QStringLiteral("personal_jugadores.png"));
}

TEST_F(PaginasPersonal, TablePageHasItsFourSections) {
  c.ajustes.PantallaPersonal = 2;
  c.partida.SentidoJuego = 2;
  VentanaPersonal& v = Abre();
  struct Lugar {
    int n;
    QPoint pos;
    QSize tam;
  };
  const Lugar switches[] = {{57, {44, 55}, {189, 23}},  {63, {44, 95}, {189, 23}},  {64, {44, 135}, {189, 23}},
                            {53, {44, 175}, {189, 23}}, {58, {44, 396}, {189, 23}}, {54, {44, 436}, {189, 23}},
                            {52, {305, 55}, {189, 23}}, {55, {305, 95}, {189, 23}}, {60, {305, 135}, {189, 23}},
                            {56, {305, 175}, {189, 23}}, {61, {305, 215}, {189, 23}}, {62, {305, 255}, {189, 23}},
                            {51, {566, 55}, {189, 23}}, {59, {566, 95}, {189, 23}}};
  for (const Lugar& l : switches) {
    EXPECT_EQ(v.Pic_Buleano[std::size_t(l.n)]->geometry(), QRect(l.pos, l.tam)) << l.n;
    EXPECT_FALSE(v.Pic_Buleano[std::size_t(l.n)]->isHidden()) << l.n;
  }
  const Lugar selectores[] = {
      {25, {44, 211}, {189, 38}}, {24, {44, 291}, {189, 38}}, {22, {44, 341}, {189, 38}}, {23, {575, 165}, {171, 38}}};
  for (const Lugar& l : selectores) {
    EXPECT_EQ(v.Pic_Selector[std::size_t(l.n)]->geometry(), QRect(l.pos, l.tam)) << l.n;
    EXPECT_FALSE(v.Pic_Selector[std::size_t(l.n)]->isHidden()) << l.n;
  }
  EXPECT_EQ(v.Pic_Potenciometro[97]->geometry(), QRect(333, 295, 131, 43));
  EXPECT_EQ(v.Pic_Pulsador[75]->geometry(), QRect(566, 364, 188, 23));
  EXPECT_EQ(v.Pic_Pulsador[87]->geometry(), QRect(566, 416, 188, 23));
  EXPECT_TRUE(v.Pic_Buleano[59]->toolTip().endsWith(
      QStringLiteral("3.6.0.") + QString::number(RevisionPrograma).rightJustified(4, QLatin1Char('0')) +
      QStringLiteral(" ")));
  EXPECT_EQ(v.Pic_Buleano[59]->toolTip(), QStringLiteral(" Versión actual: 3.6.0.0002 "));
  // The players page is hidden.
  for (int n = 1; n <= 16; ++n) EXPECT_TRUE(v.Pic_Selector[std::size_t(n)]->isHidden()) << n;
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.Txt_Nombre[std::size_t(i)]->isHidden()) << i;
  // Section frames and the direction group, with "Inverso" in it.
  const QImage& s = v.Fondo->Imagen();
  EXPECT_EQ(s.pixel(35, 100), ColorBGR(kBlanco).rgb());
  EXPECT_EQ(s.pixel(36 + 205, 100), ColorBGR(kGris).rgb());
  EXPECT_EQ(s.pixel(566, 250), ColorBGR(kBlanco).rgb());
  EXPECT_EQ(s.pixel(595 + 65, 217 + 40), PixelSentido(v, false, 65, 40));
  EXPECT_EQ(s.pixel(595 + 60, 217 + 85), PixelSentido(v, false, 60, 85));
  v.show();
  Guarda(v, QStringLiteral("personal_mesa.png"));
}

TEST_F(PaginasPersonal, PageButtonsSwitchPagesAndTheWindowReopensOnTheLastOne) {
  VentanaPersonal& v = Abre();
  Olvida();
  PulsaBoton(*v.Pic_PantaJug);  // the page on show: nothing at all
  EXPECT_EQ(Cuenta("TocaSonido"), 0);
  EXPECT_EQ(Cuenta("DibujaManoJugador") + Cuenta("PonCursor"), 0);
  EXPECT_EQ(c.ajustes.PantallaPersonal, 1);

  PulsaBoton(*v.Pic_PantaMes);
  EXPECT_EQ(c.ajustes.PantallaPersonal, 2);
  ASSERT_EQ(c.headless->De("TocaSonido").size(), 1u);
  EXPECT_EQ(c.headless->De("TocaSonido")[0].argumentos, (std::vector<std::string>{"1", "9"}));
  EXPECT_EQ(c.headless->De("PonCursor").at(0).argumentos, (std::vector<std::string>{"mesa", "11"}));
  EXPECT_FALSE(v.Pic_Buleano[51]->isHidden());
  EXPECT_TRUE(v.Pic_Selector[1]->isHidden());
  // A double click is one press.
  Olvida();
  DobleClic(*v.Pic_PantaJug, 20, 20);
  EXPECT_EQ(c.ajustes.PantallaPersonal, 1);
  EXPECT_EQ(Cuenta("TocaSonido"), 1);

  PulsaBoton(*v.Pic_PantaMes);
  ventana.reset();
  VentanaPersonal& otra = Abre();
  EXPECT_EQ(c.ajustes.PantallaPersonal, 2);
  EXPECT_FALSE(otra.Pic_Buleano[51]->isHidden());
}

TEST_F(PaginasPersonal, ADeactivatedSeatShowsItsNameAndStateOnly) {
  c.partida.EstadoJugador[2] = 2;
  c.partida.ControlJugador[3] = 3;  // remote outside a network game: the computer's at once
  VentanaPersonal& v = Abre();
  EXPECT_FALSE(v.Pic_Selector[2]->isHidden());
  EXPECT_FALSE(v.Txt_Nombre[2]->isHidden());
  for (int w : {6, 10, 14}) EXPECT_TRUE(v.Pic_Selector[std::size_t(w)]->isHidden()) << w;
  EXPECT_TRUE(v.Pic_Potenciometro[94]->isHidden());
  EXPECT_EQ(c.partida.ControlJugador[3], 2);
  EXPECT_FALSE(v.Pic_Selector[7]->isHidden());
}

// Out of network play a file's "Remoto" on the person's own seat is his: "Manual" as the
// window draws it, with his tiles, level and character, and no role box.
TEST_F(PaginasPersonal, ThePersonsSeatLeftRemoteOutOfNetworkPlayIsHis) {
  c.partida.ControlJugador = {0, 3, 2, 2, 3};
  VentanaPersonal& v = Abre();
  EXPECT_EQ(c.partida.ControlJugador, (std::array<std::int16_t, 5>{0, 2, 2, 2, 1}));
  const int x = v.XBloqueJugador[4], y = v.YBloqueJugador[4];
  EXPECT_FALSE(MuestraRelieve(*v.Fondo, x + 122, y + 110, QStringLiteral("Cliente remoto")));
  for (int w : {8, 12, 16}) EXPECT_FALSE(v.Pic_Selector[std::size_t(w)]->isHidden()) << w;
  EXPECT_FALSE(v.Pic_Potenciometro[96]->isHidden());
}

// The network adjustment and the role boxes, for every seat of this computer at the table.
TEST_F(PaginasPersonal, NetworkGameAdjustsTheSeatsAndShowsTheRoles) {
  struct Caso {
    int puestoRed;
    int rol;
    int administrador;  // the administrator's seat in this computer's numbering
  };
  const Caso casos[] = {{1, 2, 3}, {2, 2, 2}, {3, 2, 1}, {4, 1, 4}, {0, 2, 0}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.puestoRed);
    ventana.reset();
    EstadoPartida& p = c.partida;
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = std::int16_t(caso.rol);
    c.flujo.PuestoRed = std::int16_t(caso.puestoRed);
    p.ControlJugador = {0, 1, 3, 2, 2};
    p.FichasVisibles = {0, 2, 2, 2, 1};
    c.flujo.DatosMesaRed.TipoJug = {0, 3, 1, 3, 0};
    VentanaPersonal& v = Abre();
    // No seat 1-3 by hand or with its tiles on show; the local seat by hand and shown.
    EXPECT_EQ(p.ControlJugador, (std::array<std::int16_t, 5>{0, 2, 3, 2, 1}));
    EXPECT_EQ(p.FichasVisibles, (std::array<std::int16_t, 5>{0, 1, 1, 1, 2}));
    for (int n : {2, 4}) {
      const int x = v.XBloqueJugador[std::size_t(n)], y = v.YBloqueJugador[std::size_t(n)];
      const bool admin = n == caso.administrador;
      EXPECT_EQ(MuestraRelieve(*v.Fondo, admin ? x + 124 : x + 122, y + 110,
                               admin ? QStringLiteral("Administrador") : QStringLiteral("Cliente remoto")),
                true)
          << n;
      EXPECT_TRUE(MuestraRelieve(*v.Fondo, x + 126, y + 123, QStringLiteral("de la partida"))) << n;
      for (int w : {n + 4, n + 12}) EXPECT_TRUE(v.Pic_Selector[std::size_t(w)]->isHidden()) << w;
      EXPECT_TRUE(v.Pic_Potenciometro[std::size_t(n + 92)]->isHidden());
      EXPECT_FALSE(v.Pic_Selector[std::size_t(n + 8)]->isHidden());
    }
    // A computer seat of a network game shows tiles, level and character.
    for (int w : {5, 13}) EXPECT_FALSE(v.Pic_Selector[std::size_t(w)]->isHidden()) << w;
    // Only a robot seat's name, and only on the administrator.
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(v.Txt_Nombre[std::size_t(n)]->isEnabled(), caso.rol == 1 && (n == 1 || n == 3)) << n;
  }
  // Back outside a network game the boxes stay as they are when drawn.
  c.flujo.JuegoEnRed = false;
  ventana.reset();
  VentanaPersonal& v = Abre();
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(v.Txt_Nombre[std::size_t(n)]->isEnabled()) << n;
}

TEST_F(PaginasPersonal, EveryDrawingRedrawsTheHandsExceptWhileConnecting) {
  c.mesa.ManoEnJuego = true;
  Abre();
  // The opening draws the page twice: page buttons and page, then the page again.
  EXPECT_EQ(Cuenta("DibujaManoJugador"), 8);
  Olvida();
  PulsaBoton(*ventana->Pic_PantaMes);
  ASSERT_EQ(Cuenta("DibujaManoJugador"), 4);
  for (int j = 1; j <= 4; ++j)
    EXPECT_EQ(c.headless->De("DibujaManoJugador")[std::size_t(j - 1)].argumentos.at(0), std::to_string(j));
  Olvida();
  c.flujo.EsperandoConexiones = true;
  ventana->DibujaPantalla();
  EXPECT_EQ(Cuenta("DibujaManoJugador"), 0);
}

}  // namespace
}  // namespace tarvelo::prueba
