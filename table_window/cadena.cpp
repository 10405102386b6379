// The chain's layout. Every call starts again from the opening tile and lays the plays
// out one by one, each play's layout starting from the one before.
//
// While the turning rules alone lay the hand clear (every tile inside the table
// between the hand bands, off the panels, over no other tile), the layout is theirs.
// A new tile that has nowhere clear to go with the others where they are makes the
// tiles already down move: a search finds the clear layout that keeps as long a run of
// the previous one as can be, so the latest tiles move first. Once the rules no longer
// fit, a new tile tries first the places that leave both ends room to go on. Only a
// hand that no layout can lay clear overlaps; from then on its tiles stay put and each
// later one takes the free place that leaves most room, or else covers least.
#include "table_window/cadena.h"

#include <algorithm>
#include <cstdint>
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
// turn to the left, a turn to the right. At a turn a double lies along the new way, or
// across it where the corner leaves it room (beyond the end, or after a double).
std::vector<Pieza> Alternativas(const Punta& p, bool doble, bool antCruzada, int antX,
                                int centroX) {
  std::vector<Pieza> v;
  v.push_back(Coloca(p, doble, antX, centroX));
  if (doble) v.push_back(Coloca(p, false, antX, centroX));
  for (auto gira : {GiraIzquierda, GiraDerecha}) {
    if (antCruzada) {
      v.push_back(Coloca(gira(p, Esquina::TrasDoble), false, antX, centroX));
      if (doble) v.push_back(Coloca(gira(p, Esquina::TrasDoble), true, antX, centroX));
    } else {
      v.push_back(Coloca(gira(p, Esquina::ConSitio), false, antX, centroX));
      if (doble) v.push_back(Coloca(gira(p, Esquina::ConSitio), true, antX, centroX));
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

using Limites = std::array<int, 5>;

// A tile laid on an end: its play, the end, whether it is a double.
struct Tirada {
  int jugada = 0;
  int extremo = 0;
  bool doble = false;
};

// Both ends as they stand: the last tile of each arm (all zeros before its first, as
// the hand's element 0 is), whose sig is where the arm goes on.
struct Brazos {
  std::array<Pieza, 3> ultima{};
};

bool MismaPieza(const Pieza& p, const Pieza& q) {
  return p.caja == q.caja && p.cruzada == q.cruzada && p.sig.px == q.sig.px &&
         p.sig.py == q.sig.py && p.sig.dir == q.sig.dir;
}

// The places a tile can take after the last tile ant of its arm, in the order they are
// tried: first where the turning rules alone put it (straight on while it fits the
// limit, else one quarter turn to the left), then the rules' other corners that keep
// within the limit of the direction they turn to, then every other place at the end.
std::vector<Pieza> Lugares(const Pieza& ant, bool doble, const Limites& L, int centroX,
                           std::size_t* propios = nullptr) {
  const Punta& p = ant.sig;
  const int lim = L[std::size_t(p.dir)];
  const bool antCruzada = ant.cruzada;
  const int antX = ant.caja.x;
  std::vector<Pieza> v;
  auto agrega = [&](const Pieza& s) {
    for (const Pieza& q : v)
      if (MismaPieza(q, s)) return;
    v.push_back(s);
  };
  const Pieza recta = Coloca(p, doble, antX, centroX);
  const bool cabe = DentroDeLimite(recta.caja, p.dir, lim);
  const bool sitio = (p.dir == DireccionIzquierda && p.px - 50 >= lim) ||
                     (p.dir == DireccionArriba && p.py - 50 >= lim) ||
                     (p.dir == DireccionDerecha && p.px + 50 <= lim) ||
                     (p.dir == DireccionAbajo && p.py + 50 <= lim);
  std::vector<Esquina> esquinas{Esquina::TrasDoble};
  if (!antCruzada) esquinas = sitio ? std::vector<Esquina>{Esquina::ConSitio, Esquina::SinSitio}
                                    : std::vector<Esquina>{Esquina::SinSitio};
  std::vector<Pieza> giros;
  for (Esquina q : esquinas) {
    const Punta g = GiraIzquierda(p, q);
    giros.push_back(Coloca(g, q != Esquina::SinSitio && doble, antX, centroX));
  }
  agrega(cabe ? recta : giros.front());
  if (cabe && doble) agrega(Coloca(p, false, antX, centroX));
  for (const Pieza& s : giros)
    if (DentroDeLimite(s.caja, s.sig.dir, L[std::size_t(s.sig.dir)])) agrega(s);
  if (propios) *propios = v.size();
  for (const Pieza& s : Alternativas(p, doble, antCruzada, antX, centroX)) agrega(s);
  return v;
}

// Room each end must keep after a tile: as many tiles as may still come, up to this.
constexpr int kHolguraBuscada = 10;
// Bound of each look-ahead, so that a crowded table is laid out quickly.
constexpr long kNodosBusqueda = 3000;

// The free places of a tile, best first, for a hand the turning rules no longer lay
// clear: the rules' own places that leave both ends room for what may still come, in
// their order; then every free place by the room left to the end with less, then to
// both ends together.
std::vector<Pieza> LibresPorHolgura(const Ocupacion& mesa, const Brazos& b, const Tirada& t,
                                    const Limites& L, int centroX, int buscada) {
  const Pieza& ant = b.ultima[std::size_t(t.extremo)];
  const Pieza& otra = b.ultima[std::size_t(3 - t.extremo)];
  std::size_t propios = 0;
  const std::vector<Pieza> lugares = Lugares(ant, t.doble, L, centroX, &propios);
  struct Valorado {
    Pieza pieza;
    bool propioConSitio;
    std::pair<int, int> holgura;
  };
  std::vector<Valorado> libres;
  std::vector<Caja> camino;
  for (std::size_t i = 0; i < lugares.size(); ++i) {
    const Pieza& s = lugares[i];
    if (!mesa.Libre(s.caja, ant.caja)) continue;
    long nodos = kNodosBusqueda;
    camino.assign(1, s.caja);
    const int propia = Holgura(mesa, s, buscada, centroX, camino, nodos);
    nodos = kNodosBusqueda;
    camino.assign(1, s.caja);
    const int ajena = Holgura(mesa, otra, buscada, centroX, camino, nodos);
    libres.push_back({s, i < propios && propia >= buscada && ajena >= buscada,
                      {std::min(propia, ajena), propia + ajena}});
  }
  std::stable_sort(libres.begin(), libres.end(), [](const Valorado& x, const Valorado& y) {
    if (x.propioConSitio != y.propioConSitio) return x.propioConSitio;
    return !x.propioConSitio && x.holgura > y.holgura;
  });
  std::vector<Pieza> v;
  for (const Valorado& l : libres) v.push_back(l.pieza);
  return v;
}

// Bound of the search for a clear layout at each play.
constexpr long kNodosDisposicion = 500000;

// Depth-first search for a layout of tiles 0..fin-1 where no tile covers another,
// leaves the table or lies on a panel; the opening tile stays where the rules put it.
// Each tile tries first the place it had in the layout of the play before (previas),
// then its places in the order of Lugares; so the first layout found keeps as long a
// run of the earlier one as can be, and moves the latest tiles first. The new tile,
// reached with every earlier one where it was, tries first the places given (nueva)
// when there are some. A failure goes straight back to the latest tile that had a hand
// in it, skipping tiles that could not help.
struct BusquedaDisposicion {
  const Ocupacion& mesa;
  const std::vector<Tirada>& tiradas;
  const std::vector<int>& anteriores;  // the tile before each on its arm, -1 for none
  const std::array<Limites, 3>& L;
  int centroX = 0;
  const std::vector<Pieza>& previas;
  const std::vector<Pieza>* nueva = nullptr;
  std::vector<Pieza> camino;
  long nodos = kNodosDisposicion;
  bool agotada = false;

  using Fichas = std::uint64_t;  // a set of tiles by index
  static Fichas Bit(int i) { return i < 0 ? 0 : Fichas{1} << i; }

  // The laid tiles a place would cover (beyond the two pixels allowed against the tile
  // before it on its arm): moving those is what could free it. Off the table or on a
  // panel, no laid tile is to blame.
  Fichas Tapadas(const Caja& c, std::size_t i, bool& libre) const {
    libre = mesa.Libre(c, Caja{});  // the table and the panels only
    if (!libre) return 0;
    Fichas t = 0;
    for (std::size_t k = 0; k < camino.size(); ++k)
      if (Solape(c, camino[k].caja) > (int(k) == anteriores[i] ? 2 : 0)) t |= Bit(int(k));
    libre = t == 0;
    return t;
  }

  // Lays tiles i..fin-1. When it fails, `culpables` holds the earlier tiles whose places
  // caused it: a tile not among them would fail the same wherever it went, so the search
  // goes straight back past it.
  bool Busca(std::size_t i, std::size_t fin, Brazos& b, bool intacta, Fichas& culpables) {
    if (i == fin) return true;
    if (--nodos < 0) {
      agotada = true;
      culpables = ~Fichas{0};
      return false;
    }
    const Tirada& t = tiradas[i];
    Pieza& extremo = b.ultima[std::size_t(t.extremo)];
    const Pieza ant = extremo;
    std::vector<Pieza> lugares = Lugares(ant, t.doble, L[std::size_t(t.extremo)], centroX);
    if (i == 0) lugares.resize(1);
    std::vector<Pieza> primeros;
    if (intacta && i == previas.size() && nueva) primeros = *nueva;
    else if (i < previas.size()) primeros.push_back(previas[i]);
    if (!primeros.empty()) {
      for (const Pieza& s : lugares)
        if (std::none_of(primeros.begin(), primeros.end(),
                         [&](const Pieza& q) { return MismaPieza(q, s); }))
          primeros.push_back(s);
      lugares = std::move(primeros);
    }
    // The places an end offers depend on the tile before it on its arm.
    Fichas mias = Bit(anteriores[i]);
    for (const Pieza& s : lugares) {
      bool libre = false;
      mias |= Tapadas(s.caja, i, libre);
      if (!libre) continue;
      camino.push_back(s);
      extremo = s;
      const bool sigueIntacta = intacta && i < previas.size() && MismaPieza(s, previas[i]);
      Fichas abajo = 0;
      if (Busca(i + 1, fin, b, sigueIntacta, abajo)) return true;
      extremo = ant;
      camino.pop_back();
      if (agotada || !(abajo & Bit(int(i)))) {
        culpables = abajo;
        return false;
      }
      mias |= abajo & ~Bit(int(i));
    }
    culpables = mias;
    return false;
  }
};

// A tile for which no clear layout exists, the tiles before it staying put: the best
// free place, else on the table over as little of the laid tiles as can be.
Pieza ColocaSinSitio(const Ocupacion& mesa, const Brazos& b, const Tirada& t, const Limites& L,
                     int centroX, int buscada) {
  const std::vector<Pieza> libres = LibresPorHolgura(mesa, b, t, L, centroX, buscada);
  if (!libres.empty()) return libres.front();
  const std::vector<Pieza> lugares = Lugares(b.ultima[std::size_t(t.extremo)], t.doble, L, centroX);
  const Pieza* elegida = nullptr;
  long menor = -1;
  for (const Pieza& s : lugares) {
    if (!mesa.EnMesa(s.caja)) continue;
    const long cubre = mesa.Cubre(s.caja);
    if (menor < 0 || cubre < menor) {
      menor = cubre;
      elegida = &s;
    }
  }
  return elegida ? *elegida : lugares.front();
}

// Each tile where the turning rules alone put it.
std::vector<Pieza> PorLasReglas(const Brazos& inicio, const std::vector<Tirada>& tiradas,
                                const std::array<Limites, 3>& L, int centroX) {
  Brazos b = inicio;
  std::vector<Pieza> v;
  for (const Tirada& t : tiradas) {
    Pieza& ant = b.ultima[std::size_t(t.extremo)];
    ant = Lugares(ant, t.doble, L[std::size_t(t.extremo)], centroX).front();
    v.push_back(ant);
  }
  return v;
}

// How many of the tiles the turning rules alone lay clear, one after the other.
std::size_t ClarasPorLasReglas(const Ocupacion& mesa, const std::vector<Pieza>& reglas,
                               const std::vector<int>& anteriores) {
  std::vector<Caja> puestas;
  for (std::size_t i = 0; i < reglas.size(); ++i) {
    const int a = anteriores[i];
    if (!mesa.Libre(reglas[i].caja, a < 0 ? Caja{} : reglas[std::size_t(a)].caja, &puestas))
      return i;
    puestas.push_back(reglas[i].caja);
  }
  return reglas.size();
}

// The checked layout, play by play: each play's layout is the first clear one the
// search finds starting from the layout of the play before. While the turning rules
// lay the hand clear that is their layout; after, a new tile tries first the places
// that leave room. Once no clear layout exists (or the search gives up) the tiles laid
// stay put and each later tile goes where ColocaSinSitio puts it, as do the tiles of a
// record beyond a set.
std::vector<Pieza> DisponeTiradas(Ocupacion mesa, const Brazos& inicio,
                                  const std::vector<Tirada>& tiradas,
                                  const std::array<Limites, 3>& L, int centroX) {
  constexpr std::size_t kFichasJuego = 28;
  std::vector<int> anteriores;
  std::array<int, 3> ultimaDe{-1, -1, -1};
  for (const Tirada& t : tiradas) {
    anteriores.push_back(ultimaDe[std::size_t(t.extremo)]);
    ultimaDe[std::size_t(t.extremo)] = int(anteriores.size()) - 1;
  }
  const std::size_t claras =
      ClarasPorLasReglas(mesa, PorLasReglas(inicio, tiradas, L, centroX), anteriores);
  std::vector<Pieza> puestas;
  bool quietas = false;
  auto dejaQuietas = [&] {
    quietas = true;
    for (const Pieza& p : puestas) mesa.fichas.push_back(p.caja);
  };
  auto buscada = [&] {
    return std::clamp(int(kFichasJuego) - int(puestas.size()) - 1, 0, kHolguraBuscada);
  };
  Brazos b = inicio;
  for (std::size_t t = 0; t < tiradas.size(); ++t) {
    const Tirada& k = tiradas[t];
    if (!quietas && t == kFichasJuego) dejaQuietas();
    if (!quietas) {
      std::vector<Pieza> nueva;
      if (t >= claras) {
        Ocupacion ahora = mesa;
        for (const Pieza& p : puestas) ahora.fichas.push_back(p.caja);
        nueva = LibresPorHolgura(ahora, b, k, L[std::size_t(k.extremo)], centroX, buscada());
      }
      BusquedaDisposicion s{mesa, tiradas, anteriores, L, centroX, puestas, &nueva, {}};
      Brazos prueba = inicio;
      BusquedaDisposicion::Fichas culpables = 0;
      if (s.Busca(0, t + 1, prueba, true, culpables)) {
        puestas = std::move(s.camino);
        b = prueba;
        continue;
      }
      dejaQuietas();
    }
    const Pieza p = ColocaSinSitio(mesa, b, k, L[std::size_t(k.extremo)], centroX, buscada());
    puestas.push_back(p);
    mesa.fichas.push_back(p.caja);
    b.ultima[std::size_t(k.extremo)] = p;
  }
  return puestas;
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

  // 5. Tile by tile: the tiles laid, in the order they were played.
  std::vector<Tirada> tiradas;
  for (int k = 1; k <= ultima; ++k) {
    const RegJugada& r = m.Jugadas[std::size_t(k)];
    if (EsTiradaEnExtremo(r)) tiradas.push_back({k, r.Accion, r.Doble != 0});
  }
  Brazos inicio;
  for (int a = 1; a <= 2; ++a)
    inicio.ultima[std::size_t(a)].sig = {x0, y0, e.DireccionExtremo[std::size_t(a)]};

  const std::vector<Pieza> puestas = comprobando
                                         ? DisponeTiradas(mesa, inicio, tiradas, L, d.CentroX)
                                         : PorLasReglas(inicio, tiradas, L, d.CentroX);

  Brazos fin = inicio;
  for (std::size_t i = 0; i < puestas.size(); ++i) {
    const Tirada& t = tiradas[i];
    m.GeometriaJugadas[std::size_t(t.jugada)] = Geometria(puestas[i], d.CentroX);
    fin.ultima[std::size_t(t.extremo)] = puestas[i];
  }
  for (int a = 1; a <= 2; ++a) {
    const Punta& p = fin.ultima[std::size_t(a)].sig;
    e.DireccionExtremo[std::size_t(a)] = p.dir;
    e.XExtremo[std::size_t(a)] = p.px;
    e.YExtremo[std::size_t(a)] = p.py;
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
