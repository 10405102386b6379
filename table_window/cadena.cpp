// The chain's layout. Every call starts again from the opening tile, so stepping back
// and forth through a hand just lays it out again up to the play shown.
//
// Each tile goes where the layout's own rules put it (straight on while it fits its
// end's turning limit, else one quarter turn to the left) as long as that place is
// free: inside the table between the hand bands, clear of the panels and of every tile
// already laid, a corner tile also inside the limit of the direction it turns to, and
// both ends still have room to go on. The fixed limits alone let an arm run back into
// its own earlier legs; checked this way a straight leg stops at the leg it runs back
// along, as at a limit, and each arm winds inward. When none of the layout's places
// will do, the tile takes whichever of the places it can have at its end (straight on,
// a turn either way, beyond or beside the last tile) leaves both ends the most room;
// only when nowhere is free does it go where it covers least.
#include "table_window/cadena.h"

#include <algorithm>
#include <vector>

namespace tarvelo {

namespace {

bool EsTiradaEnExtremo(const RegJugada& r) {
  return r.Accion == JugadaExtremo1 || r.Accion == JugadaExtremo2;
}

struct Caja {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Caja&) const = default;
};

// Width and height of the common part of two boxes (zero or less when apart).
int AnchoComun(const Caja& p, const Caja& q) {
  return std::min(p.x + p.w, q.x + q.w) - std::max(p.x, q.x);
}
int AltoComun(const Caja& p, const Caja& q) {
  return std::min(p.y + p.h, q.y + q.h) - std::max(p.y, q.y);
}

// Depth of the overlap of two boxes: the smaller side of their common rectangle.
int Solape(const Caja& p, const Caja& q) {
  const int ox = AnchoComun(p, q), oy = AltoComun(p, q);
  return (ox > 0 && oy > 0) ? std::min(ox, oy) : 0;
}

// An end of the chain: its attachment point and the direction it grows.
struct Punta {
  int px = 0, py = 0, dir = 0;
};

// A tile laid at an end: its box, whether it lies across, and the end after it.
struct Pieza {
  Caja caja;
  bool cruzada = false;
  Punta sig;
};

// Where a tile goes at point p growing in p.dir. Crossing the centre line, a
// horizontal arm closes up by two pixels against its previous tile (at antX).
Pieza Coloca(const Punta& p, bool cruzada, int antX, int centroX) {
  Pieza r;
  r.cruzada = cruzada;
  Caja& c = r.caja;
  switch (p.dir) {
    case DireccionIzquierda:
      c = cruzada ? Caja{p.px - 50, p.py - 23, 50, 97} : Caja{p.px - 97, p.py, 97, 50};
      break;
    case DireccionArriba:
      c = cruzada ? Caja{p.px - 23, p.py - 50, 97, 50} : Caja{p.px, p.py - 97, 50, 97};
      break;
    case DireccionDerecha:
      c = cruzada ? Caja{p.px, p.py - 23, 50, 97} : Caja{p.px, p.py, 97, 50};
      break;
    default:
      c = cruzada ? Caja{p.px - 23, p.py, 97, 50} : Caja{p.px, p.py, 50, 97};
      break;
  }
  if (p.dir == DireccionIzquierda && c.x < centroX && antX >= centroX) c.x += 2;
  if (p.dir == DireccionDerecha && c.x >= centroX && antX < centroX) c.x -= 2;
  r.sig = p;
  switch (p.dir) {
    case DireccionIzquierda: r.sig.px = c.x; break;
    case DireccionArriba: r.sig.py = c.y; break;
    case DireccionDerecha: r.sig.px = c.x + c.w; break;
    default: r.sig.py = c.y + c.h; break;
  }
  return r;
}

// How a corner is turned: from the end of a double lying across, beyond the end of
// the arm flush with its outer edge, or against the inner side of the last tile.
enum class Esquina { TrasDoble, ConSitio, SinSitio };

// The layout's own quarter turn to the left: the working point moves by the direction
// before the turn, then the direction turns.
Punta GiraIzquierda(Punta p, Esquina e) {
  switch (p.dir) {
    case DireccionIzquierda:
      if (e == Esquina::TrasDoble) p.py += 74;
      else if (e == Esquina::ConSitio) p.px -= 50;
      else p.py += 50;
      break;
    case DireccionArriba:
      if (e == Esquina::TrasDoble) p.px -= 23;
      else if (e == Esquina::ConSitio) { p.px += 50; p.py -= 50; }
      break;
    case DireccionDerecha:
      if (e == Esquina::TrasDoble) { p.px -= 50; p.py -= 23; }
      else if (e == Esquina::ConSitio) p.py += 50;
      else p.px -= 50;
      break;
    default:
      if (e == Esquina::TrasDoble) { p.py -= 50; p.px += 74; }
      else if (e == Esquina::SinSitio) { p.px += 50; p.py -= 50; }
      break;
  }
  p.dir = p.dir == DireccionIzquierda ? DireccionAbajo : p.dir - 1;
  return p;
}

// The same corners mirrored across the arm: a quarter turn to the right.
Punta GiraDerecha(Punta p, Esquina e) {
  switch (p.dir) {
    case DireccionIzquierda:
      if (e == Esquina::TrasDoble) p.py -= 23;
      else if (e == Esquina::ConSitio) { p.px -= 50; p.py += 50; }
      break;
    case DireccionArriba:
      if (e == Esquina::TrasDoble) p.px += 74;
      else if (e == Esquina::ConSitio) p.py -= 50;
      else p.px += 50;
      break;
    case DireccionDerecha:
      if (e == Esquina::TrasDoble) { p.px -= 50; p.py += 74; }
      else if (e == Esquina::SinSitio) { p.px -= 50; p.py += 50; }
      break;
    default:
      if (e == Esquina::TrasDoble) { p.px -= 23; p.py -= 50; }
      else if (e == Esquina::ConSitio) p.px += 50;
      else p.py -= 50;
      break;
  }
  p.dir = p.dir == DireccionAbajo ? DireccionIzquierda : p.dir + 1;
  return p;
}

// The box keeps within the limit of direction dir (does not cross it that way).
bool DentroDeLimite(const Caja& c, int dir, int limite) {
  switch (dir) {
    case DireccionIzquierda: return c.x >= limite;
    case DireccionArriba: return c.y >= limite;
    case DireccionDerecha: return c.x + c.w <= limite;
    default: return c.y + c.h <= limite;
  }
}

// What a tile may not cover: anything outside the middle of the table between the
// hand bands (what the chain's redraw repaints), the panels and button groups, and
// the tiles laid so far.
struct Ocupacion {
  Caja area;
  std::vector<Caja> paneles;
  std::vector<Caja> fichas;

  bool EnMesa(const Caja& c) const {
    return c.x >= area.x && c.y >= area.y && c.x + c.w <= area.x + area.w &&
           c.y + c.h <= area.y + area.h;
  }

  // Free for a tile laid after the box `previa` of its arm: that box alone may be
  // overlapped, by the two pixels of the centre crossing. A way being tried out adds
  // its own boxes (camino).
  bool Libre(const Caja& c, const Caja& previa, const std::vector<Caja>* camino = nullptr) const {
    if (!EnMesa(c)) return false;
    for (const Caja& p : paneles)
      if (Solape(c, p) > 0) return false;
    auto choca = [&](const Caja& f) { return Solape(c, f) > (f == previa ? 2 : 0); };
    for (const Caja& f : fichas)
      if (choca(f)) return false;
    if (camino)
      for (const Caja& f : *camino)
        if (choca(f)) return false;
    return true;
  }

  // Area of the laid tiles a box would cover.
  long Cubre(const Caja& c) const {
    long total = 0;
    for (const Caja& f : fichas) {
      const int ox = AnchoComun(c, f), oy = AltoComun(c, f);
      if (ox > 0 && oy > 0) total += long(ox) * oy;
    }
    return total;
  }
};

// Every place a tile can take at an end: straight on (a double across, then along), a
// turn to the left, a turn to the right. At a turn a double lies along the new way.
std::vector<Pieza> Alternativas(const Punta& p, bool doble, bool antCruzada, int antX,
                                int centroX) {
  std::vector<Pieza> v;
  v.push_back(Coloca(p, doble, antX, centroX));
  if (doble) v.push_back(Coloca(p, false, antX, centroX));
  for (auto gira : {GiraIzquierda, GiraDerecha}) {
    if (antCruzada) {
      v.push_back(Coloca(gira(p, Esquina::TrasDoble), false, antX, centroX));
    } else {
      v.push_back(Coloca(gira(p, Esquina::ConSitio), false, antX, centroX));
      v.push_back(Coloca(gira(p, Esquina::SinSitio), false, antX, centroX));
    }
  }
  return v;
}

// How many more tiles, up to tope, an arm could lay one after the other from its last
// tile; nodos bounds the search.
int Holgura(const Ocupacion& mesa, const Pieza& ultima, int tope, int centroX,
            std::vector<Caja>& camino, long& nodos) {
  if (tope == 0 || nodos <= 0) return 0;
  --nodos;
  int mejor = 0;
  for (const Pieza& s : Alternativas(ultima.sig, false, ultima.cruzada, ultima.caja.x, centroX)) {
    if (!mesa.Libre(s.caja, ultima.caja, &camino)) continue;
    camino.push_back(s.caja);
    mejor = std::max(mejor, 1 + Holgura(mesa, s, tope - 1, centroX, camino, nodos));
    camino.pop_back();
    if (mejor == tope || nodos <= 0) break;
  }
  return mejor;
}

// Room each end must keep after a tile: as many tiles as may still come, up to this.
constexpr int kHolguraBuscada = 10;
// Bound of each look-ahead, so that a crowded table is laid out quickly.
constexpr long kNodosBusqueda = 3000;

// Faces of the two halves and the tile body, by the direction the tile grows.
RegGeometriaJugada Geometria(const Pieza& s, int centroX) {
  const Caja& c = s.caja;
  const int X = c.x, Y = c.y;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  switch (s.sig.dir) {
    case DireccionIzquierda:
      if (s.cruzada) { x1 = X; y1 = Y; x2 = X; y2 = Y + 47; }
      else { x1 = X + 47; y1 = Y; x2 = X; y2 = Y; }
      break;
    case DireccionArriba:
      if (s.cruzada) { x1 = X + 47; y1 = Y; x2 = X; y2 = Y; }
      else { x1 = X; y1 = Y + 47; x2 = X; y2 = Y; }
      break;
    case DireccionDerecha:
      if (s.cruzada) { x1 = X; y1 = Y; x2 = X; y2 = Y + 47; }
      else { x1 = X; y1 = Y; x2 = X + 47; y2 = Y; }
      break;
    default:
      if (s.cruzada) { x1 = X + 47; y1 = Y; x2 = X; y2 = Y; }
      else { x1 = X; y1 = Y; x2 = X; y2 = Y + 47; }
      break;
  }
  // The right half of the table has its own bodies, their faces 4 pixels further in.
  const bool derecha = X >= centroX;
  const bool horizontal = c.w > c.h;
  if (derecha) {
    x1 += 4;
    x2 += 4;
  }
  RegGeometriaJugada g;
  g.X = std::int16_t(X);
  g.Y = std::int16_t(Y);
  g.Ancho = std::int16_t(c.w);
  g.Alto = std::int16_t(c.h);
  g.XTira = std::int16_t(horizontal ? (derecha ? 584 : 485) : (derecha ? 432 : 380));
  g.XCara1 = std::int16_t(x1);
  g.YCara1 = std::int16_t(y1);
  g.XCara2 = std::int16_t(x2);
  g.YCara2 = std::int16_t(y2);
  g.FilaPuntos = std::int16_t(horizontal ? 0 : 1);
  g.Cruzada = std::int16_t(s.cruzada ? -1 : 0);
  return g;
}

// Lays plays 1..n out; unchecked, every tile goes where the turning rules alone put it.
void Distribuye(EstadoMesa& m, EstadoCadena& e, const DisposicionMesa& d, int n,
                bool comprobando) {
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

  Ocupacion mesa;
  mesa.area = {69, 69, d.AnchoMesa - 138, d.Limites.YManoInf - 69};
  for (const Rectangulo& r : {d.BotoneraContinuar, d.BotoneraTutor, d.BotoneraMensaRed,
                              d.BotoneraColorear, d.DatosPartida})
    if (r.Ancho > 0 && r.Alto > 0) mesa.paneles.push_back({r.Izq, r.Sup, r.Ancho, r.Alto});

  // 5. Tile by tile.
  std::array<int, 3> previa{};  // last play laid on each end so far
  std::vector<Caja> camino;
  for (int k = 1; k <= ultima; ++k) {
    const RegJugada& r = m.Jugadas[std::size_t(k)];
    if (!EsTiradaEnExtremo(r)) continue;
    const int a = r.Accion;
    const RegGeometriaJugada& ant = m.GeometriaJugadas[std::size_t(previa[a])];
    const bool antCruzada = ant.Cruzada != 0;
    const bool doble = r.Doble != 0;
    const Punta p{e.XExtremo[a], e.YExtremo[a], e.DireccionExtremo[a]};
    const int lim = L[a][p.dir];
    auto asienta = [&](const Pieza& s) {
      e.DireccionExtremo[a] = s.sig.dir;
      e.XExtremo[a] = s.sig.px;
      e.YExtremo[a] = s.sig.py;
      m.GeometriaJugadas[std::size_t(k)] = Geometria(s, d.CentroX);
      previa[a] = k;
      mesa.fichas.push_back(s.caja);
    };

    // The layout's own places, in order: straight on while the tile fits the limit (a
    // double with no room across its arm lies along it); else one turn to the left,
    // beyond the end when the old limit leaves room for the corner there, else beside
    // the last tile, each corner inside the limit of the direction it turns to.
    std::vector<Pieza> propias;
    const Pieza recta = Coloca(p, doble, ant.X, d.CentroX);
    const bool cabe = DentroDeLimite(recta.caja, p.dir, lim);
    if (cabe) {
      propias.push_back(recta);
      if (doble) propias.push_back(Coloca(p, false, ant.X, d.CentroX));
    }
    const bool sitio = (p.dir == DireccionIzquierda && p.px - 50 >= lim) ||
                       (p.dir == DireccionArriba && p.py - 50 >= lim) ||
                       (p.dir == DireccionDerecha && p.px + 50 <= lim) ||
                       (p.dir == DireccionAbajo && p.py + 50 <= lim);
    std::vector<Esquina> esquinas{Esquina::TrasDoble};
    if (!antCruzada) esquinas = sitio ? std::vector<Esquina>{Esquina::ConSitio, Esquina::SinSitio}
                                      : std::vector<Esquina>{Esquina::SinSitio};
    std::vector<Pieza> esquinasPuestas;
    for (Esquina q : esquinas) {
      const Punta g = GiraIzquierda(p, q);
      esquinasPuestas.push_back(Coloca(g, q != Esquina::SinSitio && doble, ant.X, d.CentroX));
      if (DentroDeLimite(esquinasPuestas.back().caja, g.dir, L[a][g.dir]))
        propias.push_back(esquinasPuestas.back());
    }
    if (!comprobando) {
      asienta(cabe ? recta : esquinasPuestas.front());
      continue;
    }

    // Room left to each end once a tile is down: how many tiles each could still lay,
    // up to what may still come.
    const int buscada = std::clamp(28 - int(mesa.fichas.size()) - 1, 0, kHolguraBuscada);
    Pieza otraUltima;
    {
      const int o = 3 - a;
      const RegGeometriaJugada& go = m.GeometriaJugadas[std::size_t(previa[o])];
      otraUltima.caja = {go.X, go.Y, go.Ancho, go.Alto};
      otraUltima.cruzada = go.Cruzada != 0;
      otraUltima.sig = {e.XExtremo[o], e.YExtremo[o], e.DireccionExtremo[o]};
    }
    auto holguras = [&](const Pieza& s) {
      long nodos = kNodosBusqueda;
      camino.assign(1, s.caja);
      const int propia = Holgura(mesa, s, buscada, d.CentroX, camino, nodos);
      nodos = kNodosBusqueda;
      camino.assign(1, s.caja);
      const int otra = Holgura(mesa, otraUltima, buscada, d.CentroX, camino, nodos);
      return std::pair<int, int>{propia, otra};
    };
    const Caja antCaja{ant.X, ant.Y, ant.Ancho, ant.Alto};
    auto libre = [&](const Pieza& s) { return mesa.Libre(s.caja, antCaja); };

    // The first of the layout's own places that is free and leaves both ends room.
    const Pieza* elegida = nullptr;
    for (const Pieza& s : propias) {
      if (!libre(s)) continue;
      const auto [propia, otra] = holguras(s);
      if (propia >= buscada && otra >= buscada) {
        elegida = &s;
        break;
      }
    }

    // Else the free place after which the end with less room still has the most, then
    // both ends together; the layout's own places win a tie.
    std::vector<Pieza> todas;
    if (!elegida) {
      todas = propias;
      for (const Pieza& s : Alternativas(p, doble, antCruzada, ant.X, d.CentroX))
        todas.push_back(s);
      std::pair<int, int> mejor{-1, -1};
      for (const Pieza& s : todas) {
        if (!libre(s)) continue;
        const auto [propia, otra] = holguras(s);
        const std::pair<int, int> valor{std::min(propia, otra), propia + otra};
        if (valor > mejor) {
          mejor = valor;
          elegida = &s;
        }
      }
    }

    // Nowhere free: on the table, over as little of the laid tiles as can be.
    if (!elegida) {
      long menor = -1;
      for (const Pieza& s : todas) {
        if (!mesa.EnMesa(s.caja)) continue;
        const long cubre = mesa.Cubre(s.caja);
        if (menor < 0 || cubre < menor) {
          menor = cubre;
          elegida = &s;
        }
      }
      if (!elegida) elegida = &todas.front();
    }

    asienta(*elegida);
  }
}

}  // namespace

void CalculaPosicionesCarro(EstadoMesa& m, EstadoCadena& e, const DisposicionMesa& d, int n) {
  Distribuye(m, e, d, n, true);
}

void CalculaPosicionesCarroSinComprobar(EstadoMesa& m, EstadoCadena& e, const DisposicionMesa& d,
                                        int n) {
  Distribuye(m, e, d, n, false);
}

std::vector<SitioFicha> SitiosEnExtremo(int x, int y, int direccion, bool doble,
                                        bool anteriorCruzada, int xAnterior, int centroX) {
  std::vector<SitioFicha> v;
  for (const Pieza& s : Alternativas({x, y, direccion}, doble, anteriorCruzada, xAnterior, centroX))
    v.push_back({s.caja.x, s.caja.y, s.caja.w, s.caja.h, s.cruzada, s.sig.px, s.sig.py, s.sig.dir});
  return v;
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
