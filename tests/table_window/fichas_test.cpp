// The tile sheets and the drawing of tiles and hands.
#include "table_window/lamina.h"
#include "table_window/mesa_fixture.h"

#include <QImage>

#include <deque>
#include <set>

namespace tarvelo::prueba {
namespace {

const QRgb kBlanco = qRgb(255, 255, 255);
const QRgb kNegro = qRgb(0, 0, 0);

using Fichas = MesaFixture;

// Every cell with a mask: black mask exactly where the picture has something.
TEST_F(Fichas, SheetsHaveTheirSizesAndMasksMatchPictures) {
  Prepara(800, 600);
  EXPECT_EQ(mesa->Pic_Fichas.size(), QSize(682, 198));
  EXPECT_EQ(mesa->Pic_Puntitos.size(), QSize(141, 100));
  EXPECT_EQ(mesa->Pic_PunNeg.size(), QSize(228, 76));
  EXPECT_EQ(mesa->Pic_BmpVario.size(), QSize(389, 103));
  struct Celda { const QImage* hoja; int px, py, mx, my, w, h; };
  std::vector<Celda> celdas;
  for (int k = 0; k < 7; ++k) celdas.push_back({&mesa->Pic_Fichas, k * 54, 0, k * 54, 100, 54, 97});
  const QImage* f = &mesa->Pic_Fichas;
  const QImage* p = &mesa->Pic_Puntitos;
  celdas.insert(celdas.end(), {{f, 380, 0, 380, 100, 50, 97}, {f, 432, 0, 432, 100, 50, 97},
                               {f, 485, 0, 485, 100, 97, 50}, {f, 584, 0, 584, 100, 97, 50},
                               {f, 485, 51, 576, 51, 17, 48}, {f, 552, 51, 643, 51, 17, 48},
                               {f, 504, 51, 595, 51, 46, 17}, {f, 504, 72, 595, 72, 46, 17},
                               {p, 0, 40, 0, 66, 49, 25}, {p, 50, 40, 50, 66, 49, 25},
                               {p, 115, 0, 115, 50, 25, 49}});
  for (const Celda& c : celdas)
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const QRgb m = c.hoja->pixel(c.mx + x, c.my + y);
        const QRgb d = c.hoja->pixel(c.px + x, c.py + y);
        ASSERT_TRUE(m == kNegro || m == kBlanco) << c.px << "," << c.py;
        ASSERT_EQ(m == kBlanco, d == kNegro) << "cell " << c.px << "," << c.py << " at " << x << "," << y;
      }
}

// The white reachable from a point through white pixels, 8-connected.
std::set<std::pair<int, int>> Relleno(const QImage& img, QRect zona, QPoint inicio) {
  std::set<std::pair<int, int>> vistos;
  std::deque<QPoint> cola{inicio};
  while (!cola.empty()) {
    QPoint q = cola.front();
    cola.pop_front();
    if (!zona.contains(q) || img.pixel(q) != kBlanco || vistos.count({q.x(), q.y()})) continue;
    vistos.insert({q.x(), q.y()});
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) cola.push_back(q + QPoint(dx, dy));
  }
  return vistos;
}

// A half's white, flood-filled with the player's colour, must stay in that half: the
// outline is closed and the divider cuts right across, even for an 8-way fill.
TEST_F(Fichas, EachHalfOfAChainTileIsAClosedWhiteArea) {
  Prepara(800, 600);
  struct Cuerpo { int x, w, h; QPoint cara1, cara2; };
  const Cuerpo cuerpos[] = {{380, 50, 97, {0, 0}, {0, 47}}, {432, 50, 97, {4, 0}, {4, 47}},
                            {485, 97, 50, {0, 0}, {47, 0}}, {584, 97, 50, {4, 0}, {51, 0}}};
  for (const Cuerpo& b : cuerpos) {
    QImage t(b.w + 2, b.h + 2, QImage::Format_RGB32);
    t.fill(kBlanco);  // a white table around the tile must not leak in either
    CopiaEnmascarada(t, 1, 1, mesa->Pic_Fichas, b.x, 100, b.x, 0, b.w, b.h);
    const QRect zona(0, 0, t.width(), t.height());
    for (QPoint cara : {b.cara1, b.cara2}) {
      auto r = Relleno(t, zona, cara + QPoint(3, 3));
      ASSERT_GT(r.size(), 1500u) << b.x;
      for (auto [x, y] : r) {
        ASSERT_GE(x, cara.x() + 1);
        ASSERT_LE(x, cara.x() + 46);
        ASSERT_GE(y, cara.y() + 1);
        ASSERT_LE(y, cara.y() + 46);
      }
    }
  }
  // The pip cells sit on that same white.
  for (int v = 1; v <= 6; ++v)
    for (int fila = 0; fila < 2; ++fila) {
      EXPECT_EQ(mesa->Pic_PunNeg.pixel((v - 1) * 38, fila * 38), kBlanco);
      EXPECT_EQ(mesa->Pic_PunNeg.pixel((v - 1) * 38 + 37, fila * 38 + 37), kBlanco);
    }
}

TEST_F(Fichas, SmallTileIsMaskedAndShowsItsPips) {
  Prepara(800, 600);
  QImage s(60, 60, QImage::Format_RGB32);
  const QRgb verde = qRgb(0, 120, 0);
  s.fill(verde);
  mesa->DibujaFichaPequena(s, 0, 6, 5, 5, 2, false);
  EXPECT_EQ(s.pixel(4, 4), verde);          // outside the tile
  EXPECT_EQ(s.pixel(5 + 12, 5 + 12), kBlanco);  // blank upper half
  // The lower half carries the six: its pip cell is an opaque copy.
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 19; ++x)
      ASSERT_EQ(s.pixel(5 + 3 + x, 5 + 26 + y), mesa->Pic_Puntitos.pixel(5 * 19 + x, 20 + y));
  // Inverted: the face rectangle turns black where it was white.
  mesa->DibujaFichaPequena(s, 0, 6, 5, 5, 2, true);
  EXPECT_EQ(s.pixel(5 + 12, 5 + 12), kNegro);
  EXPECT_EQ(s.pixel(4, 4), verde);
}

TEST_F(Fichas, LyingTilesPutTheirPipsSideBySide) {
  Prepara(800, 600);
  QImage s(60, 30, QImage::Format_RGB32);
  s.fill(kNegro);
  mesa->DibujaFichaPequena(s, 1, 2, 0, 0, 3, false);
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 19; ++x) {
      ASSERT_EQ(s.pixel(4 + x, 2 + y), mesa->Pic_Puntitos.pixel(x, y));
      ASSERT_EQ(s.pixel(28 + x, 2 + y), mesa->Pic_Puntitos.pixel(19 + x, y));
    }
}

TEST_F(Fichas, FaceDownTileIsDrawnWithLines) {
  Prepara(800, 600);
  QImage s(60, 60, QImage::Format_RGB32);
  const QRgb gris = qRgb(90, 90, 90);
  s.fill(gris);
  mesa->DibujaDorsoFicha(s, 1, 2, 3, false);  // lying, 49 x 26
  EXPECT_EQ(c.flujo.AnchoRect, 49);
  EXPECT_EQ(c.flujo.AltoRect, 26);
  EXPECT_EQ(s.pixel(2 + 1, 3), kNegro);
  EXPECT_EQ(s.pixel(2, 3), gris);             // top-left corner left out
  EXPECT_EQ(s.pixel(2, 3 + 1), kNegro);       // left edge black
  EXPECT_EQ(s.pixel(2 + 48, 3 + 5), kBlanco);  // side 1: right edge white
  EXPECT_EQ(s.pixel(2 + 10, 3 + 25), kBlanco);  // bottom edge white
  s.fill(gris);
  mesa->DibujaDorsoFicha(s, 3, 2, 3, true);  // standing, 25 x 49
  EXPECT_EQ(c.flujo.AnchoRect, 25);
  EXPECT_EQ(c.flujo.AltoRect, 49);
  EXPECT_EQ(s.pixel(2, 3 + 5), kBlanco);       // side 3: left edge white
  EXPECT_EQ(s.pixel(2 + 24, 3 + 5), kNegro);
  EXPECT_EQ(s.pixel(2 + 10, 3 + 48), kBlanco);
}

TEST_F(Fichas, BigPipsGoFourPixelsIntoTheFace) {
  Prepara(800, 600);
  QImage s(60, 60, QImage::Format_RGB32);
  s.fill(kNegro);
  mesa->DibujaPuntosCara(s, 0, 0, 0, 1);
  EXPECT_EQ(s.pixel(10, 10), kNegro);  // a blank half: nothing
  mesa->DibujaPuntosCara(s, 5, 0, 0, 1);
  EXPECT_EQ(s.pixel(3, 3), kNegro);
  EXPECT_EQ(s.pixel(4, 4), kBlanco);
  EXPECT_EQ(s.pixel(4 + 37, 4 + 37), kBlanco);
}

// --- Hands ---

class Manos : public MesaFixture {
 protected:
  void SetUp() override {
    c.partida.PartidaEnJuego = true;
    c.mesa.ManoEnJuego = true;
    DaMano(1, {{6, 6}, {6, 5}, {5, 5}, {4, 3}, {2, 1}, {1, 0}, {0, 0}});
    DaMano(2, {{6, 4}, {5, 4}, {4, 4}, {3, 3}, {3, 2}, {2, 0}, {1, 1}});
    DaMano(3, {{6, 3}, {5, 3}, {4, 2}, {3, 1}, {2, 2}, {6, 0}, {5, 1}});
    DaMano(4, {{6, 2}, {6, 1}, {5, 2}, {5, 0}, {4, 1}, {4, 0}, {3, 0}});
  }
  // The top-left of slot i of a seat's small tiles (not extended).
  QRect Casilla(int p, int i) {
    const DisposicionMesa& d = mesa->Disposicion;
    const int paso = d.PasoFichasMano[p];
    switch (p) {
      case 1: return QRect(20, d.Limites.IniManoIzq + (i - 1) * paso, 49, 25);
      case 2: return QRect(d.Limites.IniManoSup + (i - 1) * paso, 20, 25, 49);
      case 3: return QRect(d.Limites.XManoDer, d.Limites.IniManoDer + (i - 1) * paso, 49, 25);
      default: return QRect(d.Limites.IniManoInf + (i - 1) * paso, d.Limites.YManoInf, 25, 49);
    }
  }
  bool TieneBlanco(QRect r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (Pixel(x, y) == kBlanco) return true;
    return false;
  }
};

TEST_F(Manos, PlayedTileOfAVisibleHandStaysInvertedOrVanishes) {
  c.partida.FichasVisibles = {0, 2, 2, 2, 2};
  Prepara(1024, 768);
  c.mesa.Manos[2][3].Estado = FichaJugadaEnMesa;
  c.ajustes.FichasJugadasVisibles = 2;
  mesa->DibujaManoJugador(2);
  const QRect r = Casilla(2, 3);
  // Inverted: the blank face is black, the pips white.
  EXPECT_EQ(Pixel(r.x() + 12, r.y() + 1), kNegro);
  EXPECT_FALSE(Limpio(r.x(), r.y(), 25, 49));
  c.ajustes.FichasJugadasVisibles = 1;
  mesa->DibujaManoJugador(2);
  EXPECT_TRUE(Limpio(r.x(), r.y(), 25, 49));
  // The other slots keep their places.
  EXPECT_TRUE(TieneBlanco(Casilla(2, 2)));
  EXPECT_TRUE(TieneBlanco(Casilla(2, 4)));
}

TEST_F(Manos, PlayedTileOfAHiddenHandAlwaysVanishes) {
  c.partida.FichasVisibles = {0, 2, 1, 1, 2};
  c.mesa.FichasRecibidas[3] = 8;  // too many to stand: small face-down tiles
  c.mesa.Manos[3][8] = {1, 0, FichaEnMano};
  Prepara(800, 600);
  c.ajustes.FichasJugadasVisibles = 2;
  c.mesa.Manos[3][2].Estado = FichaJugadaEnMesa;
  mesa->DibujaManoJugador(3);
  ASSERT_FALSE(mesa->Disposicion.ManoExtendida[3]);
  EXPECT_TRUE(Limpio(Casilla(3, 2).x(), Casilla(3, 2).y(), 49, 26));
  EXPECT_EQ(Pixel(Casilla(3, 1).x() + 10, Casilla(3, 1).y() + 5), kNegro);
  EXPECT_EQ(Pixel(Casilla(3, 3).x() + 10, Casilla(3, 3).y() + 5), kNegro);
}

TEST_F(Manos, ManualDealShowsEveryHandFaceUpInSmallTiles) {
  c.partida.FichasVisibles = {0, 1, 1, 1, 1};
  c.flujo.RepartoManual = true;
  Prepara(1024, 768);
  for (int p = 1; p <= 4; ++p) {
    mesa->DibujaManoJugador(std::int16_t(p));
    EXPECT_FALSE(mesa->Disposicion.ManoExtendida[p]);
    EXPECT_TRUE(TieneBlanco(Casilla(p, 1))) << p;
  }
}

TEST_F(Manos, BottomHandOfSevenUsesThePerspectiveCells) {
  Prepara(1024, 768);
  c.ajustes.FichasJugadasVisibles = 2;
  c.mesa.Manos[4][5].Estado = FichaJugadaEnMesa;
  mesa->DibujaManoJugador(4);
  const LimitesManos& l = mesa->Disposicion.Limites;
  ASSERT_TRUE(mesa->Disposicion.ManoExtendida[4]);
  ASSERT_EQ(l.YManoInf, 768 - 119);
  // Slot 2's cell at its place, the big pips of 6/1 and 5/2 four pixels into the faces.
  const int x2 = l.IniManoInf + 54, y = l.YManoInf;
  EXPECT_EQ(Pixel(x2 + 8, y + 55), mesa->Pic_PunNeg.pixel(0, 38));
  for (int j = 0; j < 38; ++j)
    for (int i = 0; i < 38; ++i)
      ASSERT_EQ(Pixel(x2 + 8 + i, y + 8 + j), mesa->Pic_PunNeg.pixel(5 * 38 + i, 38 + j));
  // The played fifth tile is shown inverted.
  const int x5 = l.IniManoInf + 4 * 54;
  for (int j = 0; j < 38; ++j)
    for (int i = 0; i < 38; ++i)
      ASSERT_EQ(Pixel(x5 + 8 + i, y + 8 + j),
                (~mesa->Pic_PunNeg.pixel(3 * 38 + i, 38 + j) & 0xFFFFFFu) | 0xFF000000u);
}

TEST_F(Manos, DraggedTileLeavesAGapAndWholeHandExchangeDrawsNothing) {
  c.partida.FichasVisibles = {0, 2, 2, 2, 2};
  Prepara(800, 600);
  mesa->Estado.ArrastrandoEnMano = true;
  mesa->Estado.ManoOrigen = 1;
  mesa->Estado.FichaArrastrada = 3;
  // Only the hand the tile came from leaves the gap.
  mesa->DibujaManoJugador(2);
  EXPECT_TRUE(TieneBlanco(Casilla(2, 3)));
  mesa->DibujaManoJugador(1);
  EXPECT_TRUE(Limpio(Casilla(1, 3).x(), Casilla(1, 3).y(), 49, 25));
  EXPECT_TRUE(TieneBlanco(Casilla(1, 4)));
  mesa->Estado.ArrastrandoEnMano = false;
  mesa->Estado.ArrastrandoIntercambio = true;
  c.flujo.IntercambiarTodas = true;
  mesa->DibujaManoJugador(1);
  // The band is empty right of the seat's name box.
  EXPECT_TRUE(Limpio(18, 69, 51, mesa->Disposicion.Limites.YManoInf - 67));
}

TEST_F(Manos, HiddenExtendedRightHandStandsAgainstTheEdge) {
  Prepara(800, 600);
  mesa->DibujaManoJugador(3);
  ASSERT_TRUE(mesa->Disposicion.ManoExtendida[3]);
  const int x = 710 - 37, y = mesa->Disposicion.Limites.IniManoDer;
  // The standing tile's picture, masked, at AnchoMesa - 37.
  EXPECT_EQ(Pixel(x + 8, y + 20), mesa->Pic_Fichas.pixel(552 + 8, 51 + 20));
  EXPECT_TRUE(Limpio(710 - 69, y, 30, 40));
}

TEST_F(Manos, InactiveSeatClearsItsBandAndShowsTheStockThere) {
  c.partida.EstadoJugador = {0, 1, 1, 2, 1};
  c.partida.NumJugadores = 3;
  c.mesa.FichasRecibidas[3] = 0;
  c.mesa.FichasMonton = 7;
  Prepara(1024, 768);
  mesa->DibujaMonton(false);
  ASSERT_EQ(mesa->LadoMonton, 3);
  mesa->DibujaManoJugador(3);
  EXPECT_EQ(Pixel(c.flujo.PosicionesMonton[1][0] + 10, c.flujo.PosicionesMonton[1][1] + 10), kNegro);
}

// The layout counts at least seven slots per hand for its own geometry only.
TEST_F(Manos, ShortHandIsLaidOutOverSevenSlotsButKeepsItsCount) {
  DaMano(1, {{6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}});
  c.mesa.FichasRecibidas[2] = 0;
  Prepara(800, 600);
  mesa->DibujaManoJugador(1);
  mesa->DibujaManoJugador(2);
  EXPECT_EQ(c.mesa.FichasRecibidas[1], 5);
  EXPECT_EQ(c.mesa.FichasRecibidas[2], 0);
  EXPECT_EQ(mesa->Disposicion.LongitudMano[1], 7 * 54);
}

}  // namespace
}  // namespace tarvelo::prueba

namespace tarvelo::prueba {
namespace {

// Every seat in each of its styles: the first slot holds the blank double, so a face
// up tile shows white, a face-down one black, a standing one its sprite.
struct CasoEstilo {
  int jugador;
  int visibles;   // 1 Ocultas, 2 Visibles
  int casillas;   // slots in use
  enum { Arriba, Abajo, DePie } estilo;
};

class EstilosMano : public MesaFixture, public ::testing::WithParamInterface<CasoEstilo> {};

TEST_P(EstilosMano, FirstSlotShowsTheStyle) {
  const CasoEstilo& k = GetParam();
  c.partida.FichasVisibles[k.jugador] = std::int16_t(k.visibles);
  for (int i = 1; i <= k.casillas; ++i) c.mesa.Manos[k.jugador][i] = {0, 0, FichaEnMano};
  c.mesa.FichasRecibidas[k.jugador] = std::int16_t(k.casillas);
  Prepara(800, 600);
  mesa->DibujaManoJugador(std::int16_t(k.jugador));
  const DisposicionMesa& d = mesa->Disposicion;
  const LimitesManos& l = d.Limites;
  ASSERT_EQ(d.ManoExtendida[k.jugador], k.estilo == CasoEstilo::DePie);
  int x = 0, y = 0;
  switch (k.jugador) {
    case 1: x = 20; y = l.IniManoIzq; break;
    case 2: x = l.IniManoSup; y = 20; break;
    case 3: x = l.XManoDer + (k.estilo == CasoEstilo::DePie ? 32 : 0); y = l.IniManoDer; break;
    default: x = l.IniManoInf; y = l.YManoInf; break;
  }
  const QRgb pixel = mesa->Lienzo().pixel(x + 8, y + 8);
  if (k.estilo == CasoEstilo::Arriba) {
    EXPECT_EQ(pixel, qRgb(255, 255, 255));
  } else if (k.estilo == CasoEstilo::Abajo) {
    EXPECT_EQ(pixel, qRgb(0, 0, 0));
  } else {
    static const QPoint celda[5] = {{}, {485, 51}, {504, 51}, {552, 51}, {504, 72}};
    EXPECT_EQ(pixel, mesa->Pic_Fichas.pixel(celda[k.jugador] + QPoint(8, 8)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Asientos, EstilosMano,
    ::testing::Values(CasoEstilo{1, 2, 7, CasoEstilo::Arriba}, CasoEstilo{1, 1, 8, CasoEstilo::Abajo},
                      CasoEstilo{1, 1, 7, CasoEstilo::DePie}, CasoEstilo{2, 2, 7, CasoEstilo::Arriba},
                      CasoEstilo{2, 1, 11, CasoEstilo::Abajo}, CasoEstilo{2, 1, 7, CasoEstilo::DePie},
                      CasoEstilo{3, 2, 7, CasoEstilo::Arriba}, CasoEstilo{3, 1, 8, CasoEstilo::Abajo},
                      CasoEstilo{3, 1, 7, CasoEstilo::DePie}, CasoEstilo{4, 2, 8, CasoEstilo::Arriba},
                      CasoEstilo{4, 1, 8, CasoEstilo::Abajo}, CasoEstilo{4, 1, 7, CasoEstilo::DePie}));

}  // namespace
}  // namespace tarvelo::prueba
