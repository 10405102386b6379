// The twelve table materials: cloths, woods, marbles, leather, slate and cork. Each is
// built from noise on lattices whose periods divide 640 and 512, so the 640 x 512
// block repeats edge to edge without a seam.
#include "table_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tarvelo::art {

namespace {

// Computes each pixel of a repeating texture directly from its coordinates and a material number.
// TableMaterial walks the block and asks Material for a colour, which picks one recipe with its
// base colours and seed. The recipes layer Fbm, Turbulence and per-pixel Random01 values, all
// resting on Hash, and tint a base colour held in doubles; ToRgb rounds only at the end. No state
// is kept between pixels, so the same number gives the same picture every time.
constexpr int W = 640;
constexpr int H = 512;
constexpr double kPi = 3.14159265358979323846;

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
  std::uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Keeps the low 24 bits of the hash, so both 0 and 1 can come out.
double Random01(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
  return (Hash(a, b, seed) & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth value noise with cells cx x cy pixels, wrapping at the block's edges.
double ValueNoise(double x, double y, int cx, int cy, std::uint32_t seed) {
  // cx must divide W and cy must divide H; a remainder would cut the last cell short and show a
  // seam. With cx = 128 there are 5 columns, so at x = 639 the right-hand neighbour, column 5,
  // wraps to column 0.
  const int nx = W / cx, ny = H / cy;
  double fx = x / cx, fy = y / cy;
  int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    return Random01(std::uint32_t(((i % nx) + nx) % nx), std::uint32_t(((j % ny) + ny) % ny), seed);
  };
  double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Octaves of noise, each with cells half the size of the one before, in 0..1.
double Fbm(double x, double y, int cx, int cy, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 1, total = 0;
  // At least one octave is needed, or the return divides 0 by 0. Cell sides stop at 1 pixel, so a
  // 64 x 2 start continues as 32 x 1 and 16 x 1.
  for (int o = 0; o < octaves && cx >= 1 && cy >= 1; ++o) {
    sum += amp * ValueNoise(x, y, cx, cy, seed + 101u * o);
    total += amp;
    amp *= 0.5;
    cx = std::max(1, cx / 2);
    cy = std::max(1, cy / 2);
  }
  return sum / total;
}

// Turbulence: folded noise, for marble veins and leather creases.
double Turbulence(double x, double y, int cell, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 1, total = 0;
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    // Folding about 0.5 makes the value drop to 0 in a sharp crease wherever the noise crosses its
    // middle.
    sum += amp * std::abs(ValueNoise(x, y, cell, cell, seed + 37u * o) * 2 - 1);
    total += amp;
    amp *= 0.5;
    cell /= 2;
  }
  return sum / total;
}

// Channels on the 0 to 255 scale, left unrounded and free to overshoot until ToRgb clamps them.
struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

QRgb ToRgb(Rgb c) {
  auto ch = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
  return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

// Subtracting 0.5 centres each layer, so brightness stays within 13.5 percent of the base.
Rgb Felt(int x, int y, Rgb base, std::uint32_t seed) {
  double broad = Fbm(x, y, 128, 128, 3, seed) - 0.5;
  double fibre = Fbm(x, y, 4, 4, 2, seed + 7) - 0.5;
  double grain = Random01(x, y, seed + 11) - 0.5;
  return Scale(base, 1 + 0.10 * broad + 0.10 * fibre + 0.07 * grain);
}

Rgb Wood(int x, int y, Rgb light, Rgb dark, int rings, bool planks, std::uint32_t seed) {
  double warp = Fbm(x, y, 128, 64, 3, seed);
  double grain = Fbm(x, y, 64, 2, 3, seed + 5);
  // A whole number of rings completes full turns over H, so the bottom row meets the top; warp
  // bends the rings by up to 2.5 turns.
  double ring = 0.5 + 0.5 * std::sin(2 * kPi * (double(y) * rings / H + 2.5 * warp));
  ring = std::pow(ring, 3);
  Rgb c = Mix(light, dark, 0.55 * ring + 0.45 * grain);
  c = Scale(c, 0.94 + 0.12 * Random01(x, y, seed + 9));
  if (planks) {
    int row = y / 128;
    // Staggers the butt joints of the four board rows: x = 90, 330, 570 and, wrapped from 810,
    // 170.
    int joint = (row * 240 + 90) % W;
    if (y % 128 == 0 || x == joint) c = Scale(dark, 0.55);
    else if (y % 128 == 1 || x == (joint + 1) % W) c = Scale(c, 1.12);
  }
  return c;
}

Rgb Marble(int x, int y, Rgb base, Rgb vein, int kx, int ky, std::uint32_t seed) {
  double t = Turbulence(x, y, 128, 6, seed);
  // kx and ky must be whole numbers for the sine to close at the block's edges.
  double s = std::abs(std::sin(2 * kPi * (double(x) * kx / W + double(y) * ky / H) + 4.5 * t));
  // Veins lie where the sine crosses zero, and the power thins them: s = 0.1 gives about 0.48, s =
  // 0.5 under 0.01.
  double v = std::pow(1 - s, 7);
  double cloud = Fbm(x, y, 64, 64, 4, seed + 3) - 0.5;
  Rgb c = Scale(base, 1 + 0.10 * cloud);
  c = Mix(c, vein, 0.85 * v);
  // The minus sign slants these hairlines against the main veins, and the power of 24 makes them
  // much thinner.
  double fine = std::pow(1 - std::abs(std::sin(2 * kPi * (double(x) * 3 / W - double(y) * 2 / H) +
                                               9.0 * Turbulence(x, y, 64, 5, seed + 17))),
                         24);
  return Mix(c, vein, 0.4 * fine);
}

// A plain weave: threads two pixels wide crossing over and under.
Rgb Linen(int x, int y, Rgb base, std::uint32_t seed) {
  bool warpOnTop = ((x / 2) + (y / 2)) % 2 == 0;
  // Cells 128 long and 1 wide give each row its own slow streaks, for the horizontal threads;
  // slubY does the same for the vertical ones.
  double slubX = Fbm(x, y, 128, 1, 2, seed) - 0.5;
  double slubY = Fbm(x, y, 1, 128, 2, seed + 3) - 0.5;
  double along = warpOnTop ? (y % 2 == 0 ? 1.04 : 0.98) : (x % 2 == 0 ? 1.04 : 0.98);
  double k = along * (1 + 0.16 * (warpOnTop ? slubY : slubX)) *
             (0.95 + 0.08 * Random01(x, y, seed + 5));
  Rgb c = Scale(base, k);
  if (!warpOnTop) c = Scale(c, 0.93);
  return c;
}

// A twill: the weft shows in diagonal ribs.
Rgb Twill(int x, int y, Rgb warp, Rgb weft, std::uint32_t seed) {
  // The ribs repeat every 4 pixels, which divides both W and H.
  bool rib = ((x + y) % 4) < 2;
  double fade = Fbm(x, y, 64, 64, 4, seed) - 0.5;
  Rgb c = rib ? warp : weft;
  return Scale(c, 1 + 0.18 * fade + 0.06 * (Random01(x, y, seed + 1) - 0.5));
}

Rgb Leather(int x, int y, Rgb base, std::uint32_t seed) {
  double creases = Turbulence(x, y, 32, 4, seed);
  // About 7 percent of the pixels become slightly darker pores.
  double pores = Random01(x, y, seed + 3) > 0.93 ? 0.9 : 1.0;
  double broad = Fbm(x, y, 128, 128, 3, seed + 7) - 0.5;
  double k = (0.82 + 0.35 * creases) * pores * (1 + 0.15 * broad);
  return Scale(base, k);
}

Rgb Slate(int x, int y, Rgb base, std::uint32_t seed) {
  // Wide, flat cells stretch the noise into horizontal layers.
  double layers = Fbm(x, y, 128, 8, 5, seed);
  double cloud = Fbm(x, y, 64, 64, 4, seed + 5) - 0.5;
  double speck = Random01(x, y, seed + 9);
  Rgb c = Scale(base, 0.85 + 0.3 * layers + 0.1 * cloud);
  if (speck > 0.985) c = Scale(c, 1.25);
  return c;
}

Rgb Cork(int x, int y, Rgb base, std::uint32_t seed) {
  double blob = Fbm(x, y, 8, 8, 2, seed);
  double grain = Random01(x, y, seed + 2);
  Rgb c = Scale(base, 0.8 + 0.4 * blob);
  if (grain > 0.9) c = Scale(c, 0.7);
  else if (grain < 0.06) c = Scale(c, 1.2);
  double spot = Fbm(x, y, 4, 4, 1, seed + 4);
  // Multiplies with the grain above: a dark grain inside a spot ends at 0.7 * 0.75 = 0.525 of its
  // shade.
  if (spot > 0.8) c = Scale(c, 0.75);
  return c;
}

// The last argument of each recipe is its seed; changing it redraws that pattern. A k outside 0 to
// 10 gives cork.
Rgb Material(int k, int x, int y) {
  switch (k) {
    case 0: return Felt(x, y, {30, 112, 58}, 1);          // green felt
    case 1: return Felt(x, y, {28, 70, 132}, 2);          // blue felt
    case 2: return Felt(x, y, {124, 30, 36}, 3);          // red baize
    case 3: return Wood(x, y, {204, 158, 104}, {140, 94, 52}, 14, true, 4);   // oak boards
    case 4: return Wood(x, y, {112, 70, 42}, {58, 34, 20}, 20, false, 5);     // walnut
    case 5: return Marble(x, y, {236, 234, 229}, {110, 110, 116}, 2, 1, 6);   // white marble
    case 6: return Marble(x, y, {30, 84, 62}, {208, 226, 212}, 1, 2, 7);      // green marble
    case 7: return Linen(x, y, {210, 194, 162}, 8);       // linen
    case 8: return Twill(x, y, {38, 58, 100}, {96, 116, 156}, 9);             // blue twill
    case 9: return Leather(x, y, {116, 64, 34}, 10);      // leather
    case 10: return Slate(x, y, {62, 68, 76}, 11);        // slate
    default: return Cork(x, y, {180, 130, 80}, 12);       // cork
  }
}

}  // namespace

QImage TableMaterial(int k) {
  QImage img(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < W; ++x) line[x] = ToRgb(Material(k, x, y));
  }
  return img;
}

}  // namespace tarvelo::art
