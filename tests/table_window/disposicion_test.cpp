// Layout of the table window for several screens, and the hand geometry helpers.
#include "table_window/disposicion.h"
#include "table_window/disposicion_prueba.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Index 0 of the seat arrays is a filler, since seats are numbered 1 to 4. The turn goes to the
// bottom seat here; tests that need other counts, visibility or turn change the returned copy
// before laying out.
DatosDisposicion Datos(int ancho, int alto) {
  DatosDisposicion e = prueba::DatosPantalla(ancho, alto);
  e.JugadorTurno = 4;
  return e;
}

// Filled by position from the value lists below, so the order of the fields must match them. The
// first two are the screen asked for and the next two the screen used, which differ when the
// height is raised to 600.
struct CasoPantalla {
  int ancho, alto;
  int anchoPantalla, altoPantalla, anchoMesa, centroX, centroY;
  int iniManoDer, finManoDer, altoBotonera, primerBoton, ultimoBoton;
  int origenTableroX, origenTableroY, origenBarajadoX, origenBarajadoY;
  int iniManoInf, finManoInf, izqMensaRed;
  Rectangulo pulsador74;
};

class DisposicionPantalla : public ::testing::TestWithParam<CasoPantalla> {};

TEST_P(DisposicionPantalla, PlacesEverythingForTheScreen) {
  const CasoPantalla& k = GetParam();
  DisposicionMesa d;
  DatosDisposicion e = Datos(k.ancho, k.alto);
  DisponeVentanaMesa(d, e);
  EXPECT_EQ(d.AnchoPantalla, k.anchoPantalla);
  EXPECT_EQ(d.AltoPantalla, k.altoPantalla);
  EXPECT_EQ(d.AnchoMesa, k.anchoMesa);
  EXPECT_EQ(d.CentroX, k.centroX);
  EXPECT_EQ(d.CentroY, k.centroY);
  EXPECT_EQ(d.Limites.IniManoDer, k.iniManoDer);
  EXPECT_EQ(d.Limites.FinManoDer, k.finManoDer);
  // The button panel starts where the table area ends, so the two together make up the screen
  // width: 710 + 90 = 800.
  EXPECT_EQ(d.Botonera, (Rectangulo{k.anchoMesa, 0, 90, k.altoBotonera}));
  EXPECT_EQ(d.Boton[1].Sup, k.primerBoton);
  // The ninth button lies eight pitches below the first: at 800 x 600 that is 9 + 8 * 57 = 465.
  EXPECT_EQ(d.Boton[9].Sup, k.ultimoBoton);
  EXPECT_EQ(d.OrigenTableroX, k.origenTableroX);
  EXPECT_EQ(d.OrigenTableroY, k.origenTableroY);
  EXPECT_EQ(d.OrigenBarajadoX, k.origenBarajadoX);
  EXPECT_EQ(d.OrigenBarajadoY, k.origenBarajadoY);
  EXPECT_EQ(d.Limites.IniManoInf, k.iniManoInf);
  // The end of a hand is its last pixel, not the one after it: seven slots of 54 make 378, and 166
  // + 378 - 1 = 543.
  EXPECT_EQ(d.Limites.FinManoInf, k.finManoInf);
  EXPECT_EQ(d.BotoneraMensaRed, (Rectangulo{k.izqMensaRed, k.altoPantalla - 62, 54, 42}));
  EXPECT_EQ(d.BotoneraTutor, (Rectangulo{k.izqMensaRed, k.altoPantalla - 68, 54, 54}));
  // Measured from the screen width, not from the table width, which is what lets Continue stay put
  // when the button panel is hidden.
  EXPECT_EQ(d.BotoneraContinuar, (Rectangulo{k.anchoPantalla - 90, k.altoPantalla - 74, 90, 70}));
  EXPECT_EQ(d.Pulsador74, k.pulsador74);
  EXPECT_EQ(d.Marmol, (Rectangulo{0, 0, k.anchoPantalla + 9, k.altoPantalla + 2}));
  EXPECT_EQ(d.AnaIzqMin, k.anchoMesa - 105);
  EXPECT_EQ(d.AnaSupMin, k.altoPantalla - 111);
}

// Seven slots in every hand; seats 1 to 3 hidden, seat 4 visible.
INSTANTIATE_TEST_SUITE_P(
    Pantallas, DisposicionPantalla,
    ::testing::Values(
        // 800 x 600: panel 522 high, gap 9, margin 9; 225.5 -> 226, 104.5 -> 104,
        // 159.5 -> 160, 90.5 -> 90 (14 less below 750 pixels high).
        CasoPantalla{800, 600, 800, 600, 710, 355, 300, 86, 463, 522, 9, 465, 226, 104, 160, 90,
                     166, 543, 599, {562, 511, 130, 23}},
        // A screen too low counts as 600 high.
        CasoPantalla{800, 480, 800, 600, 710, 355, 300, 86, 463, 522, 9, 465, 226, 104, 160, 90,
                     166, 543, 599, {562, 511, 130, 23}},
        // 1024 x 768: the right hand sets the panel height (547: gap 11, margin 13);
        // 337.5 -> 338, 188.5 -> 188, 271.5 -> 272.
        CasoPantalla{1024, 768, 1024, 768, 934, 467, 384, 170, 547, 547, 13, 13 + 8 * 59, 338,
                     188, 272, 188, 278, 655, 767, {730, 637, 130, 23}},
        // 1280 x 1024: panel 675 high, gap 24, margin 25; 465.5 -> 466, 316.5 -> 316,
        // 399.5 -> 400.
        CasoPantalla{1280, 1024, 1280, 1024, 1190, 595, 512, 298, 675, 675, 25, 25 + 8 * 72,
                     466, 316, 400, 316, 406, 783, 959, {922, 829, 130, 23}}));

// With the panel hidden its 90 pixels go to the table, and the panel's left edge lands on 1024,
// just off the screen. Continue keeps the place it has with the panel shown: 1024 - 90 = 934 and
// 768 - 74 = 694.
TEST(DisposicionMesa, HiddenPanelGivesTheWholeWidthAndKeepsContinue) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(1024, 768);
  e.PanelBotonesOculto = true;
  DisponeVentanaMesa(d, e);
  EXPECT_EQ(d.AnchoMesa, 1024);
  EXPECT_EQ(d.CentroX, 512);
  EXPECT_EQ(d.Botonera.Izq, 1024);
  EXPECT_EQ(d.BotoneraContinuar.Izq, 934);
  EXPECT_EQ(d.BotoneraContinuar.Sup, 694);
}

// The table area ends at 710. Folded, the 240-pixel panel starts at 700, so 10 pixels of it lie
// over the table; unfolded it moves 220 to the left and only its last 10 pass the edge.
TEST(DisposicionMesa, GameDataPanelSticksOutByItsState) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  DisponeVentanaMesa(d, e);
  EXPECT_EQ(d.DatosPartida, (Rectangulo{700, 0, 240, 45}));
  e.DatosPartidaDesplegados = true;
  DisponeVentanaMesa(d, e);
  EXPECT_EQ(d.DatosPartida, (Rectangulo{480, 0, 240, 45}));
}

// The second pass widens the table from 934 to 1024, yet the left minimum must stay at 934 - 105 =
// 829 and not become 919. The same layout object has to serve both passes, as the kept values live
// in it.
TEST(DisposicionMesa, SecondLayoutKeepsTheAnalysisRectangle) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(1024, 768);
  DisponeVentanaMesa(d, e);
  e.PanelBotonesOculto = true;
  e.RedibujandoMesa = true;
  DisponeVentanaMesa(d, e);
  EXPECT_EQ(d.AnaIzqMin, 934 - 105);
  EXPECT_EQ(d.AnaSupMin, 768 - 111);
}

TEST(DisposicionManos, BottomHandIsExtendedOnlyWithSevenSlots) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  DisponeVentanaMesa(d, e);
  EXPECT_TRUE(d.ManoExtendida[4]);
  EXPECT_EQ(d.PasoFichasMano[4], 54);
  EXPECT_EQ(d.Limites.YManoInf, 600 - 119);

  // Only the hands are worked out again, in the layout already filled for this screen, as after a
  // draw in the middle of a hand.
  e.FichasRecibidas[4] = 8;  // one draw
  CalculaDisposicionManos(d, e);
  EXPECT_FALSE(d.ManoExtendida[4]);
  EXPECT_EQ(d.Limites.YManoInf, 600 - 71);
  // a = 710 - 332 = 378: eight slots shrink to Int((378 - 200) / 8) + 25.
  EXPECT_EQ(d.PasoFichasMano[4], 22 + 25);

  e.FichasVisibles[4] = 1;  // hidden, seven slots: extended as standing tiles
  e.FichasRecibidas[4] = 7;
  CalculaDisposicionManos(d, e);
  EXPECT_TRUE(d.ManoExtendida[4]);
  // Being extended does not decide the height alone: the raised row at 119 from the bottom goes
  // with visible tiles, while hidden ones stay at 71 even when extended.
  EXPECT_EQ(d.Limites.YManoInf, 600 - 71);
}

// At the normal pitch of 54 eight tiles would take 432 pixels, more than the 412 that the
// large-hand test allows this seat. A pitch of 51 gives 8 * 51 = 408, and the 4 pixels left over
// are split, which moves the start from 69 to 71. The other side hands keep their own state.
TEST(DisposicionManos, HiddenHandThatDoesNotFitShrinksItsPitch) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  e.FichasRecibidas[1] = 8;
  DisponeVentanaMesa(d, e);
  EXPECT_FALSE(d.ManoExtendida[1]);
  EXPECT_EQ(d.PasoFichasMano[1], 51);
  EXPECT_EQ(d.LongitudMano[1], 408);
  EXPECT_EQ(d.Limites.IniManoIzq, 69 + 2);
  EXPECT_TRUE(d.ManoExtendida[2]);
  EXPECT_TRUE(d.ManoExtendida[3]);
}

// Seven slots are not enough for seats 1 to 3: they must also be hidden. The pitch remains 54
// without the extension.
TEST(DisposicionManos, VisibleSideHandsAreNeverExtended) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(1024, 768);
  e.FichasVisibles = {0, 2, 2, 2, 2};
  DisponeVentanaMesa(d, e);
  EXPECT_FALSE(d.ManoExtendida[1]);
  EXPECT_FALSE(d.ManoExtendida[2]);
  EXPECT_FALSE(d.ManoExtendida[3]);
  EXPECT_EQ(d.PasoFichasMano[2], 54);
}

// Seat 4 has seven visible slots, which would otherwise extend it, so its row at 71 instead of 119
// shows that the manual deal takes precedence.
TEST(DisposicionManos, ManualDealExtendsNoHand) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(1024, 768);
  e.RepartoManual = true;
  DisponeVentanaMesa(d, e);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(d.ManoExtendida[i]) << i;
  EXPECT_EQ(d.Limites.YManoInf, 768 - 71);
}

// A short hand (or the empty hand of an inactive seat) is laid out over seven slots,
// but the engine's count is left as it stands.
TEST(DisposicionManos, ShortHandsCountSevenSlotsInTheLayoutOnly) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  e.FichasRecibidas = {0, 0, 5, 7, 5};
  DisponeVentanaMesa(d, e);
  EXPECT_EQ(e.FichasRecibidas[2], 5);
  EXPECT_EQ(d.HuecosMano[1], 7);
  EXPECT_EQ(d.HuecosMano[2], 7);
  EXPECT_EQ(d.HuecosMano[4], 7);
  EXPECT_EQ(d.LongitudMano[1], 378);
  EXPECT_EQ(d.LongitudMano[2], 378);
  EXPECT_TRUE(d.ManoExtendida[4]);
  // The zone helper must use the slots of the layout too: five tiles at 54 would give 270, not
  // 378.
  HallaZonaManoJugador(d, e, 2);
  EXPECT_EQ(d.AnchoRect, 378);
}

// Twenty-one tiles at 54 would need 1134 pixels. The pitch may fall below 25 because the term
// added to it can go negative, and 21 * 18 fills the 378 exactly.
TEST(DisposicionManos, LargeHandsOnASmallScreen) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  e.FichasRecibidas = {0, 21, 21, 21, 21};
  DisponeVentanaMesa(d, e);
  // Seat 4 has 378 pixels: Int((378 - 525) / 21) + 25 = -7 + 25.
  EXPECT_EQ(d.PasoFichasMano[4], 18);
  EXPECT_LE(d.LongitudMano[4], 378);
  EXPECT_LE(d.LongitudMano[1], 412);
  EXPECT_LE(d.LongitudMano[2], 710 - 138);
}

// One tile of one seat, with the four results expected for it: hand zone, tile, turn indicator and
// player icon. Filled by position, like the screen cases.
struct CasoPosicion {
  int jugador, ficha;
  int zonaX, zonaY, zonaAncho, zonaAlto;
  int fichaX, fichaY;
  int indicadorX, indicadorY;
  int iconoX, iconoY;
};

class PosicionesMano : public ::testing::TestWithParam<CasoPosicion> {};

// 800 x 600, seven slots everywhere, seats 1 and 3 hidden, seat 2 visible, seat 4
// visible (extended, big tiles).
TEST_P(PosicionesMano, HelpersFollowTheLayout) {
  const CasoPosicion& k = GetParam();
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  e.FichasVisibles = {0, 1, 2, 1, 2};
  // The indicator helper takes no seat, only a tile; it reads the seat from the turn, which
  // therefore has to match the case.
  e.JugadorTurno = k.jugador;
  DisponeVentanaMesa(d, e);
  HallaZonaManoJugador(d, e, k.jugador);
  EXPECT_EQ((Rectangulo{d.PosX, d.PosY, d.AnchoRect, d.AltoRect}),
            (Rectangulo{k.zonaX, k.zonaY, k.zonaAncho, k.zonaAlto}));
  // Zone, tile and icon helpers all leave their result in the same PosX and PosY, so each must be
  // checked before the next one is called.
  HallaPosicionFichaMano(d, e, k.jugador, k.ficha);
  EXPECT_EQ(d.PosX, k.fichaX);
  EXPECT_EQ(d.PosY, k.fichaY);
  HallaPosicionIndicadorTurno(d, e, k.ficha);
  EXPECT_EQ(d.PosIndicadorX, k.indicadorX);
  EXPECT_EQ(d.PosIndicadorY, k.indicadorY);
  HallaPosicionIconoJugador(d, e, k.jugador);
  EXPECT_EQ(d.PosX, k.iconoX);
  EXPECT_EQ(d.PosY, k.iconoY);
}

// Tile n starts (n - 1) * 54 along its hand, down the screen for seats 1 and 3 and across it for
// seats 2 and 4. Tile 3 of seat 1 is at 86 + 108 = 194, tile 7 of seat 3 at 86 + 324 = 410, and
// tile 2 of seat 4 at 166 + 54 = 220.
INSTANTIATE_TEST_SUITE_P(
    Asientos, PosicionesMano,
    ::testing::Values(
        // Seat 1 hidden, extended: hand from 86, standing tiles 17 deep.
        CasoPosicion{1, 3, 20, 86, 17, 378, 23, 86 + 108, 1, 86 + 108 + 6, 20, 275},
        // Seat 2 visible: small tiles, hand centred on the table area.
        CasoPosicion{2, 1, 166, 20, 378, 49, 166, 20, 166, 0, 339, 20},
        // Seat 3 hidden and extended: the zone hugs the edge (710 - 37).
        CasoPosicion{3, 7, 673, 86, 17, 378, 641, 86 + 324, 678, 86 + 324 + 6, 657, 275},
        // Seat 4 visible with seven slots: big tiles in perspective.
        CasoPosicion{4, 2, 166, 481, 380, 97, 220, 481, 227, 568, 339, 531}));

// Marker values are written over the results first, so that a helper that stored anything for seat
// 0, 5 or -1 would show. The indicator is tried through a turn of 0, as it has no seat argument.
TEST(PosicionesMano, SeatOutsideOneToFourLeavesResults) {
  DisposicionMesa d;
  DatosDisposicion e = Datos(800, 600);
  DisponeVentanaMesa(d, e);
  d.PosX = 11;
  d.PosY = 12;
  d.AnchoRect = 13;
  HallaZonaManoJugador(d, e, 0);
  HallaPosicionFichaMano(d, e, 5, 1);
  HallaPosicionIconoJugador(d, e, -1);
  EXPECT_EQ(d.PosX, 11);
  EXPECT_EQ(d.PosY, 12);
  EXPECT_EQ(d.AnchoRect, 13);
  d.PosIndicadorX = 7;
  e.JugadorTurno = 0;
  HallaPosicionIndicadorTurno(d, e, 1);
  EXPECT_EQ(d.PosIndicadorX, 7);
}

}  // namespace
}  // namespace tarvelo
