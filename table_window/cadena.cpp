// The chain's layout. Every call starts again from the opening tile, so stepping back
// and forth through a hand just lays it out again up to the play shown.
#include "table_window/cadena.h"

#include <algorithm>

namespace tarvelo {

namespace {

bool EsTiradaEnExtremo(const RegJugada& r) {
  return r.Accion == JugadaExtremo1 || r.Accion == JugadaExtremo2;
}

}  // namespace

void CalculaPosicionesCarro(EstadoMesa& m, EstadoCadena& e, const DisposicionMesa& d, int n) {
  const int ultima =
      std::min<int>(n, int(std::min(m.Jugadas.size(), m.GeometriaJugadas.size())) - 1);
  const bool vertical = m.JugadorSalida == 2 || m.JugadorSalida == 4;

  // 1. Directions: along the line between the seats the leader sits on.
  e.DireccionExtremo = {0, vertical ? DireccionAbajo : DireccionDerecha,
                        vertical ? DireccionArriba : DireccionIzquierda};

  // 2. The middle line, above the bottom hand whatever its style.
  const int h4 = d.ManoExtendida[4] ? 97 : 49;
  const int yc = ((d.AltoPantalla - 89) - h4) / 2 + 48;

  // 3. Both ends start where the opening tile goes.
  const bool salidaDoble = m.Jugadas.size() > 1 && m.Jugadas[1].Doble != 0;
  const bool pantallaBaja = d.AltoPantalla <= 600;
  int x0 = 0, y0 = 0;
  if (!vertical) {
    x0 = (salidaDoble || pantallaBaja) ? d.CentroX - 25 : d.CentroX - 48;
    y0 = yc - 25;
  } else {
    x0 = d.CentroX - 25;
    y0 = salidaDoble ? (pantallaBaja ? yc : yc - 25) : yc - 48;
  }
  e.XExtremo = {0, x0, x0};
  e.YExtremo = {0, y0, y0};

  // 4. Turning limits.
  auto& L = e.LimitesGiro;
  L = {};
  if (!vertical) {
    L[1] = {0, 93, 93, d.AnchoMesa - 94, yc - 49};
    L[2] = {0, 93, yc + 49, d.AnchoMesa - 94, d.AltoPantalla - 143};
  } else {
    L[1] = {0, d.CentroX + 49, 93, d.AnchoMesa - 94, d.AltoPantalla - 143};
    L[2] = {0, 93, 93, d.CentroX - 49, d.AltoPantalla - 143};
  }

  // 5. Tile by tile.
  std::array<int, 3> previa{};  // last play laid on each end so far
  for (int k = 1; k <= ultima; ++k) {
    const RegJugada& r = m.Jugadas[std::size_t(k)];
    if (!EsTiradaEnExtremo(r)) continue;
    const int a = r.Accion;
    int dir = e.DireccionExtremo[a];
    const RegGeometriaJugada& ant = m.GeometriaJugadas[std::size_t(previa[a])];

    int px = e.XExtremo[a], py = e.YExtremo[a];
    bool cruzada = r.Doble != 0;
    const int largo = cruzada ? 50 : 97;

    // Turn once when the tile would cross the limit.
    const int lim = L[a][dir];
    const bool noCabe = (dir == DireccionIzquierda && px - largo < lim) ||
                        (dir == DireccionArriba && py - largo < lim) ||
                        (dir == DireccionDerecha && px + largo > lim) ||
                        (dir == DireccionAbajo && py + largo > lim);
    if (noCabe) {
      const bool anteriorCruzada = ant.Cruzada != 0;
      switch (dir) {
        case DireccionIzquierda:
          if (anteriorCruzada) py += 74;
          else if (px - 50 >= lim) px -= 50;
          else { py += 50; cruzada = false; }
          break;
        case DireccionArriba:
          if (anteriorCruzada) px -= 23;
          else if (py - 50 >= lim) { px += 50; py -= 50; }
          else cruzada = false;
          break;
        case DireccionDerecha:
          if (anteriorCruzada) { px -= 50; py -= 23; }
          else if (px + 50 <= lim) py += 50;
          else { px -= 50; cruzada = false; }
          break;
        default:
          if (anteriorCruzada) { py -= 50; px += 74; }
          else if (py + 50 <= lim) {}
          else { px += 50; py -= 50; cruzada = false; }
          break;
      }
      dir = dir - 1 == 0 ? DireccionAbajo : dir - 1;
      e.DireccionExtremo[a] = dir;
    }

    // Placement: tile top-left, size, the two face areas and the new end point.
    int X = 0, Y = 0, W = 0, H = 0;
    switch (dir) {
      case DireccionIzquierda:
        if (cruzada) { X = px - 50; Y = py - 23; W = 50; H = 97; }
        else { X = px - 97; Y = py; W = 97; H = 50; }
        break;
      case DireccionArriba:
        if (cruzada) { X = px - 23; Y = py - 50; W = 97; H = 50; }
        else { X = px; Y = py - 97; W = 50; H = 97; }
        break;
      case DireccionDerecha:
        if (cruzada) { X = px; Y = py - 23; W = 50; H = 97; }
        else { X = px; Y = py; W = 97; H = 50; }
        break;
      default:
        if (cruzada) { X = px - 23; Y = py; W = 97; H = 50; }
        else { X = px; Y = py; W = 50; H = 97; }
        break;
    }
    // Crossing the centre line, a horizontal arm closes up by two pixels.
    if (dir == DireccionIzquierda && X < d.CentroX && ant.X >= d.CentroX) X += 2;
    if (dir == DireccionDerecha && X >= d.CentroX && ant.X < d.CentroX) X -= 2;

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    switch (dir) {
      case DireccionIzquierda:
        if (cruzada) { x1 = X; y1 = Y; x2 = X; y2 = Y + 47; }
        else { x1 = X + 47; y1 = Y; x2 = X; y2 = Y; }
        px = X;
        break;
      case DireccionArriba:
        if (cruzada) { x1 = X + 47; y1 = Y; x2 = X; y2 = Y; }
        else { x1 = X; y1 = Y + 47; x2 = X; y2 = Y; }
        py = Y;
        break;
      case DireccionDerecha:
        if (cruzada) { x1 = X; y1 = Y; x2 = X; y2 = Y + 47; }
        else { x1 = X; y1 = Y; x2 = X + 47; y2 = Y; }
        px = X + W;
        break;
      default:
        if (cruzada) { x1 = X + 47; y1 = Y; x2 = X; y2 = Y; }
        else { x1 = X; y1 = Y; x2 = X; y2 = Y + 47; }
        py = Y + H;
        break;
    }

    // The right half of the table has its own bodies, their faces 4 pixels further in.
    const bool derecha = X >= d.CentroX;
    const bool horizontal = W > H;
    const int xTira = horizontal ? (derecha ? 584 : 485) : (derecha ? 432 : 380);
    if (derecha) {
      x1 += 4;
      x2 += 4;
    }

    e.XExtremo[a] = px;
    e.YExtremo[a] = py;
    RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(k)];
    g.X = std::int16_t(X);
    g.Y = std::int16_t(Y);
    g.Ancho = std::int16_t(W);
    g.Alto = std::int16_t(H);
    g.XTira = std::int16_t(xTira);
    g.XCara1 = std::int16_t(x1);
    g.YCara1 = std::int16_t(y1);
    g.XCara2 = std::int16_t(x2);
    g.YCara2 = std::int16_t(y2);
    g.FilaPuntos = std::int16_t(horizontal ? 0 : 1);
    g.Cruzada = std::int16_t(cruzada ? -1 : 0);
    previa[a] = k;
  }
}

PosicionFlecha PosicionFlechaExtremo(const EstadoCadena& e, int extremo) {
  if (extremo != 1 && extremo != 2) return {};
  static constexpr int kDx[5] = {0, -34, 9, 2, 9};
  static constexpr int kDy[5] = {0, 7, -34, 7, 2};
  const int d = e.DireccionExtremo[std::size_t(extremo)];
  if (d < 1 || d > 4) return {};
  return {e.XExtremo[std::size_t(extremo)] + kDx[d], e.YExtremo[std::size_t(extremo)] + kDy[d], d};
}

}  // namespace tarvelo
