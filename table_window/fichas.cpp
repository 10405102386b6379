// Tiles and hands: small tiles face up and face down, the big pips, and the redraw of
// one player's hand in its style (small tiles, standing tiles, or the bottom seat's
// big tiles in perspective). Nothing here keeps state: a hand is rebuilt from the
// background and the hand state on every call.
#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"

#include <algorithm>

namespace tarvelo {

namespace {

// Draws tiles and hands onto images by copying pieces of picture sheets. DibujaManoJugador drives
// the rest: it wipes the seat's band with the clean background, recomputes the layout, and then
// gives each occupied slot a small tile, a back or a big tile according to the seat, the hand's
// style and the slot's state. The wiping has to come first, since tiles are laid straight over
// what is there. The hand ends up in lienzo_, and RefrescaMesa closes the redraw.
const QRgb kNegro = qRgb(0, 0, 0);
const QRgb kBlanco = qRgb(255, 255, 255);

bool EsPinta(int pintas) { return pintas >= 1 && pintas <= 6; }

}  // namespace

void Mesa::DibujaPuntosCara(QImage& destino, int pintas, int x, int y, int fila) {
  // A value outside 1..6, zero included, leaves the half without pips and keeps the source column
  // from going negative. For 3 pips in row 1 the source is (76, 38).
  if (!EsPinta(pintas)) return;
  CopiaOpaca(destino, x + 4, y + 4, Pic_PunNeg, (pintas - 1) * 38, fila * 38, 38, 38);
}

void Mesa::DibujaFichaPequena(QImage& superficie, int pintaA, int pintaB, int x, int y,
                              int orientacion, bool invertida) {
  // Orientations 1 and 3 lie flat and 2 and 4 stand. The tables below are indexed by orientation,
  // and this check keeps their filler element 0 out of use.
  if (orientacion < 1 || orientacion > 4) return;
  static constexpr int kAncho[5] = {0, 49, 25, 49, 25};
  static constexpr int kAlto[5] = {0, 25, 49, 25, 49};
  static constexpr int kColumna[5] = {0, 0, 115, 50, 115};
  static constexpr int kFilaDibujo[5] = {0, 40, 0, 40, 0};
  static constexpr int kFilaMascara[5] = {0, 66, 50, 66, 50};
  static constexpr int kMargen[5] = {0, 2, 3, 4, 3};
  const int W = kAncho[orientacion], H = kAlto[orientacion], f = kMargen[orientacion];
  const bool tumbada = orientacion == 1 || orientacion == 3;

  // The target is compared by address: only the picture of the moving tile is refitted to the
  // tile, and other surfaces keep their size. The new image is assigned into the same object, so
  // the superficie reference remains valid.
  if (!c.flujo.RepartoManual && !c.flujo.IntercambiarTodas && &superficie == &Pic_Mover &&
      Pic_Mover.size() != QSize(W, H)) {
    Pic_Mover = Lamina(W, H);
  }
  // The body goes first because it would cover the pips.
  CopiaEnmascarada(superficie, x, y, Pic_Puntitos, kColumna[orientacion],
                   kFilaMascara[orientacion], kColumna[orientacion], kFilaDibujo[orientacion],
                   W, H);
  // Pips for lying tiles are in the sheet's top row and those for standing ones 20 pixels lower.
  // The second half is 24 pixels further along the tile: orientation 1 at x = 20 with 5 pips draws
  // at 46 from column 76.
  const int filaPuntos = tumbada ? 0 : 20;
  if (EsPinta(pintaA))
    CopiaOpaca(superficie, x + f, y + 2, Pic_Puntitos, (pintaA - 1) * 19, filaPuntos, 19, 19);
  if (EsPinta(pintaB)) {
    if (tumbada)
      CopiaOpaca(superficie, x + f + 24, y + 2, Pic_Puntitos, (pintaB - 1) * 19, filaPuntos, 19,
                 19);
    else
      CopiaOpaca(superficie, x + f, y + 26, Pic_Puntitos, (pintaB - 1) * 19, filaPuntos, 19, 19);
  }
  // The margin shifts the inverted area with the body: it starts at x for orientation 1, x + 1 for
  // 2 and 4, and x + 2 for 3.
  if (invertida) InvierteRectangulo(superficie, x + f - 2, y, W - 2, H - 2);
}

void Mesa::DibujaDorsoFicha(QImage& superficie, int lado, int x, int y, bool dePie) {
  const int W = dePie ? 25 : 49;
  const int H = dePie ? 49 : 26;
  // The back's size is also left in the shared scratch fields, so a caller that still needs the
  // zone's size must have copied it beforehand.
  Disposicion.AnchoRect = W;
  Disposicion.AltoRect = H;
  c.flujo.AnchoRect = std::int16_t(W);
  c.flujo.AltoRect = std::int16_t(H);
  RellenaCaja(superficie, x + 1, y, x + W - 2, y + H - 2, kNegro);
  LineaVertical(superficie, x + W - 1, y + 1, H - 2, kNegro);
  LineaVertical(superficie, x, y + 1, H - 2, kNegro);
  LineaHorizontal(superficie, x + 1, y + H - 1, W - 2, kBlanco);
  // The side seats get a white edge on the side facing the table's centre, drawn last because it
  // replaces the black line just put there.
  if (lado == 1) LineaVertical(superficie, x + W - 1, y + 1, H - 2, kBlanco);
  if (lado == 3) LineaVertical(superficie, x, y + 1, H - 2, kBlanco);
}

void Mesa::DibujaManoJugador(std::int16_t jugador) {
  const int p = jugador;
  if (p < 1 || p > 4) return;
  const EstadoFlujo& f = c.flujo;
  QImage& mesa = lienzo_;

  // 1. The seat's band back to the clean table, with the bounds as they stand.
  {
    const DisposicionMesa& d = Disposicion;
    // Read before the layout is recomputed, so the side bands are wiped down to where the bottom
    // hand began at the previous layout.
    const int yInf = d.Limites.YManoInf;
    switch (p) {
      case 1: CopiaOpaca(mesa, 0, 69, Pic_Marmol, 0, 69, 69, yInf - 67); break;
      case 2: CopiaOpaca(mesa, 69, 0, Pic_Marmol, 69, 0, d.AnchoMesa - 137, 69); break;
      case 3:
        CopiaOpaca(mesa, d.AnchoMesa - 69, 69, Pic_Marmol, d.AnchoMesa - 69, 69, 69, yInf - 67);
        break;
      default: {
        // Outside manual dealing the full height of the big tiles is wiped even if the hand now
        // uses small ones, so no remains of a taller hand stay behind. At height 600 the wipe
        // starts at 481, or at 529 in manual dealing.
        const int alto = f.RepartoManual ? 50 : 98;
        const int top = d.AltoPantalla - alto - 21;
        CopiaOpaca(mesa, 69, top, Pic_Marmol, 69, top, d.AnchoMesa - 137, alto + 20);
        break;
      }
    }
  }
  // 2. The stock shares the band of its side.
  if (LadoMonton == p) BorraZonaMonton();
  // 3. A seat out of the game has no hand; the stock may lie there.
  if (c.partida.EstadoJugador[p] == 2) {
    // The stock was wiped along with the band, so it has to be drawn again before leaving.
    if (LadoMonton == p && c.mesa.FichasMonton > 0 && !f.RepartoManual) DibujaMonton(false);
    RefrescaMesa();
    return;
  }
  // 4-5.
  CalculaDisposicionManos();
  if (c.mesa.ManoEnJuego || f.RepartoManual || f.EligiendoFicha) DibujaNombresJugadores();
  HallaZonaManoJugador(jugador);
  const DisposicionMesa& d = Disposicion;
  const LimitesManos& l = d.Limites;
  // Copied now because DibujaDorsoFicha overwrites AnchoRect and AltoRect while the loop runs.
  const int zonaY = d.PosY, zonaAncho = d.AnchoRect, zonaAlto = d.AltoRect;
  const int paso = d.PasoFichasMano[p];
  const bool extendida = d.ManoExtendida[p];
  const bool visibles = c.partida.FichasVisibles[p] == 2;

  // 6. Slot by slot; a slot count beyond the hand's size is bad data and is cut.
  const int casillas = std::clamp<int>(c.mesa.FichasRecibidas[p], 0, MaxCasillasMano);
  for (int i = 1; i <= casillas; ++i) {
    const CasillaMano& casilla = c.mesa.Manos[p][i];
    if (casilla.Estado == CasillaVacia) continue;
    // The tile or hand in the air is not drawn in its place.
    if (p == Estado.ManoOrigen && Estado.ArrastrandoEnMano && i == Estado.FichaArrastrada) continue;
    // Exchanging one tile hides just the dragged one; exchanging all of them hides the whole hand.
    if (p == Estado.ManoOrigen && Estado.ArrastrandoIntercambio &&
        ((f.IntercambiarUna && i == Estado.FichaArrastrada) || f.IntercambiarTodas))
      continue;
    const bool jugada = casilla.Estado == FichaJugadaEnMesa;
    // Manual dealing shows every occupied slot. Otherwise the hand must be visible, and a tile
    // already played also needs its own setting at 2.
    const bool boca_arriba =
        f.RepartoManual ||
        (visibles && (casilla.Estado == FichaEnMano ||
                      (jugada && c.ajustes.FichasJugadasVisibles == 2)));
    // Only tiles still in the hand show a back, so a played tile in a hidden hand leaves a gap.
    const bool boca_abajo = !boca_arriba && casilla.Estado == FichaEnMano;
    if (!boca_arriba && !boca_abajo) continue;
    const int a = casilla.PintaA, b = casilla.PintaB;
    const int avance = (i - 1) * paso;

    switch (p) {
      case 1: {
        const int x = 20, y = l.IniManoIzq + avance;
        // A played tile that is still shown is drawn inverted to set it apart; the other seats do
        // the same.
        if (boca_arriba) DibujaFichaPequena(mesa, a, b, x, y, 1, jugada);
        else if (extendida) CopiaEnmascarada(mesa, x, y, Pic_Fichas, 576, 51, 485, 51, zonaAncho, 48);
        else DibujaDorsoFicha(mesa, 1, x, y, false);
        break;
      }
      case 2: {
        const int x = l.IniManoSup + avance, y = 20;
        if (boca_arriba) DibujaFichaPequena(mesa, a, b, x, y, 2, jugada);
        else if (extendida) CopiaEnmascarada(mesa, x, y, Pic_Fichas, 595, 51, 504, 51, 46, zonaAlto);
        else DibujaDorsoFicha(mesa, 2, x, y, true);
        break;
      }
      case 3: {
        // A standing back is 17 wide instead of 49, so it moves 32 pixels outward to keep the same
        // distance from the edge.
        const int x = (boca_abajo && extendida) ? l.XManoDer + 32 : l.XManoDer;
        const int y = l.IniManoDer + avance;
        if (boca_arriba) DibujaFichaPequena(mesa, a, b, x, y, 3, jugada);
        else if (extendida) CopiaEnmascarada(mesa, x, y, Pic_Fichas, 643, 51, 552, 51, zonaAncho, 48);
        else DibujaDorsoFicha(mesa, 3, x, y, false);
        break;
      }
      default: {
        if (!extendida) {
          const int x = l.IniManoInf + avance;
          if (boca_arriba) DibujaFichaPequena(mesa, a, b, x, zonaY, 4, jugada);
          else DibujaDorsoFicha(mesa, 4, x, zonaY, true);
        } else if (boca_arriba) {
          // The seven big tiles in perspective, one cell per slot.
          if (i > 7) break;
          // Each slot has its own picture in the sheet, as the perspective changes along the hand:
          // slot 5 comes from column 216. The columns are 54 apart, the same as the pitch of an
          // extended hand.
          const int X = l.IniManoInf + (i - 1) * 54, Y = zonaY;
          CopiaEnmascarada(mesa, X, Y, Pic_Fichas, (i - 1) * 54, 100, (i - 1) * 54, 0, 54, zonaAlto);
          DibujaPuntosCara(mesa, a, X + 4, Y + 4, 1);
          DibujaPuntosCara(mesa, b, X + 4, Y + 51, 1);
          // Covers both faces and spares the 4-pixel rim at the left and top: 4 + 93 reaches the
          // tile's full height of 97.
          if (jugada) InvierteRectangulo(mesa, X + 4, Y + 4, 46, 93);
        } else {
          CopiaEnmascarada(mesa, l.IniManoInf + avance, zonaY, Pic_Fichas, 595, 72, 504, 72, 46,
                           zonaAlto);
        }
        break;
      }
    }
  }
  // Called once after the whole hand rather than after each tile.
  RefrescaMesa();
}

}  // namespace tarvelo
