// What is wrong with a laid-out chain, for the chain tests: tiles that overlap (beyond
// the two pixels where an arm closes up on its previous tile at the centre line), a
// tile beyond the middle of the table between the hand bands, or on a panel.
#pragma once

#include "engine/estado_mesa.h"
#include "table_window/disposicion.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvelo::prueba {

inline bool EsTirada(const RegJugada& r) {
  return r.Accion == JugadaExtremo1 || r.Accion == JugadaExtremo2;
}

// Depth of the overlap of two tiles: the smaller side of their common rectangle.
inline int Solape(const RegGeometriaJugada& p, const RegGeometriaJugada& q) {
  const int ox = std::min(p.X + p.Ancho, q.X + q.Ancho) - std::max<int>(p.X, q.X);
  const int oy = std::min(p.Y + p.Alto, q.Y + q.Alto) - std::max<int>(p.Y, q.Y);
  return (ox > 0 && oy > 0) ? std::min(ox, oy) : 0;
}

inline bool Toca(const RegGeometriaJugada& g, const Rectangulo& r) {
  return r.Ancho > 0 && r.Alto > 0 && g.X < r.Izq + r.Ancho && r.Izq < g.X + g.Ancho &&
         g.Y < r.Sup + r.Alto && r.Sup < g.Y + g.Alto;
}

struct Faltas {
  int solape = 0;              // depth of the deepest overlap; 0 for none
  std::vector<int> solapadas;  // the plays whose tiles overlap another
  bool fuera = false;
  bool panel = false;
};

// The faults of the chain of plays 1..n as laid out in m for the table d.
inline Faltas Revisa(const EstadoMesa& m, const DisposicionMesa& d, int n) {
  Faltas f;
  std::vector<int> puestas;
  std::array<int, 3> previa{};
  std::vector<int> previaDe(m.Jugadas.size(), 0);
  for (int j = 1; j <= n && j < int(m.Jugadas.size()); ++j) {
    const RegJugada& r = m.Jugadas[std::size_t(j)];
    if (!EsTirada(r)) continue;
    previaDe[std::size_t(j)] = previa[std::size_t(r.Accion)];
    previa[std::size_t(r.Accion)] = j;
    puestas.push_back(j);
  }
  for (std::size_t u = 0; u < puestas.size(); ++u) {
    const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(puestas[u])];
    if (g.X < 69 || g.Y < 69 || g.X + g.Ancho > d.AnchoMesa - 69 ||
        g.Y + g.Alto > d.Limites.YManoInf)
      f.fuera = true;
    for (const Rectangulo& r : {d.BotoneraContinuar, d.BotoneraTutor, d.BotoneraMensaRed,
                                d.BotoneraColorear, d.DatosPartida, d.Botonera})
      f.panel = f.panel || Toca(g, r);
    for (std::size_t v = u + 1; v < puestas.size(); ++v) {
      const int p = Solape(g, m.GeometriaJugadas[std::size_t(puestas[v])]);
      const bool seguidas = previaDe[std::size_t(puestas[v])] == puestas[u];
      if (p <= (seguidas ? 2 : 0)) continue;
      f.solape = std::max(f.solape, p);
      for (int j : {puestas[u], puestas[v]})
        if (std::find(f.solapadas.begin(), f.solapadas.end(), j) == f.solapadas.end())
          f.solapadas.push_back(j);
    }
  }
  return f;
}

}  // namespace tarvelo::prueba
