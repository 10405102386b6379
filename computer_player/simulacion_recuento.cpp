// Counting the sequences of the end-of-hand look-ahead. Tiles in hand are
// numbered 0..n-1 and a position is the set of those still in hand, so going
// back needs no undo. A pass takes no ply: the seat after the last player opens
// the turn and the first seat from there with a playable tile plays.
//
// What follows a play depends only on the tiles left, the two ends as a pair
// (laying a pip against either end gives the same pair of ends), the seat
// that played and, under a tie rule that names the closer, who closed so far;
// a finished sequence's score only on the tiles left, the last seat, the
// closer and whether the hand was blocked. The level count keys its positions
// by exactly these.
//
// The closer is the end of the hand's own: the player of the latest mixed
// tile laid, on the table before the count or in the sequence; a double never
// closes. A tie goes where the end of the hand sends it (DesempataCierre).
#include <algorithm>
#include <bit>
#include <cstring>

#include "computer_player/simulacion.h"
#include "engine/final_mano.h"

namespace tarvelo {
namespace {

struct Parcial {
  RecuentoGanador Ganadores;
  std::array<int64_t, 5> Victorias{};
  bool Cierre = false;
  int64_t Empates = 0;  // ties nobody scores, not counted above
  int64_t Cerradas = 0;  // counted sequences that ended blocked
};

class Mesa {
 public:
  explicit Mesa(const PosicionSimulada& pos) : pos_(pos) {
    for (int s = 1; s <= 4; ++s) {
      if (!pos.Activo[s]) continue;
      for (auto [a, b] : pos.Mano[s]) {
        int j = static_cast<int>(pipA_.size());
        if (j >= 32) break;  // never more than 28 tiles exist
        pipA_.push_back(a);
        pipB_.push_back(b);
        dueno_.push_back(s);
        fichasDe_[s].push_back(j);
        manoMask_[s] |= Bit(j);
        if (a >= 0 && a <= 6) conPinta_[a] |= Bit(j);
        if (b >= 0 && b <= 6) conPinta_[b] |= Bit(j);
        inicial_ |= Bit(j);
      }
    }
    for (int s = 1; s <= 4; ++s) siguiente_[s] = Avanza(s);
    cierreInicial_ = pos.Cierre >= 1 && pos.Cierre <= 4 ? pos.Cierre : pos.Turno;
  }

  static uint32_t Bit(int j) { return uint32_t{1} << j; }
  uint32_t Inicial() const { return inicial_; }
  int Siguiente(int s) const { return siguiente_[s]; }
  const std::vector<int>& FichasDe(int s) const { return fichasDe_[s]; }
  uint32_t ManoMask(int s) const { return manoMask_[s]; }
  int PipA(int j) const { return pipA_[j]; }
  int PipB(int j) const { return pipB_[j]; }
  uint32_t Jugables(int e1, int e2) const { return ConPinta(e1) | ConPinta(e2); }
  int CierreInicial() const { return cierreInicial_; }

  // The closer once seat s has laid tile j.
  int CierreTras(int cierre, int s, int j) const { return CierreTrasFicha(cierre, s, pipA_[j] != pipB_[j]); }

  // The closer as a tied blocked hand reads it: in pairs only its pair (seat 2
  // or 1 stands for it), and nothing under a tie rule that does not name him.
  int CierreQueCuenta(int cierre) const {
    const bool leido = pos_.GanadorSiEmpate == 3 || pos_.GanadorSiEmpate == 5;
    if (!leido) return 0;
    return pos_.Parejas ? (Pareja(cierre) == 1 ? 2 : 1) : cierre;
  }

  // The score of a finished sequence; returns false for a tie nobody scores.
  bool Puntua(uint32_t resto, int ultimo, int cierre, bool bloqueado, Parcial& out) const {
    return PuntuaPintas(PintasDe(resto), ultimo, cierre, bloqueado, out);
  }

  // Pips left in each hand.
  std::array<int, 5> PintasDe(uint32_t resto) const {
    std::array<int, 5> pintas{};
    for (uint32_t quedan = resto; quedan != 0; quedan &= quedan - 1) {
      const int j = std::countr_zero(quedan);
      pintas[dueno_[j]] += pipA_[j] + pipB_[j];
    }
    return pintas;
  }

  // One finished sequence: who wins it, its points, the seat credited with it.
  struct Final {
    int Ganador = 0;  // pair in a pairs game, seat otherwise
    int64_t Puntos = 0;
    int Acreditado = 0;
    bool Cierre = false;  // a blocked sequence of a pairs game
  };

  // Returns false for a tie nobody scores: the sequence is not counted.
  bool Resultado(const std::array<int, 5>& pintas, int ultimo, int cierre, bool bloqueado, Final& f) const {
    int ganador;
    if (!bloqueado) {
      ganador = pos_.Parejas ? Pareja(ultimo) : ultimo;
    } else if (pos_.Parejas) {
      int impares = pintas[1] + pintas[3];
      int pares = pintas[2] + pintas[4];
      ganador = impares > pares ? 1 : 2;
      if (impares == pares) {
        const DesempateCierre d = Desempate(cierre);
        if (d.Nulo) return false;
        // A tie rule that names no pair leaves the count's: pair 2.
        if (d.Pareja != 0) ganador = d.Pareja;
      }
    } else {
      int menos = 0;
      int empatados = 0;
      for (int s = 1; s <= 4; ++s) {
        if (!pos_.Activo[s]) continue;
        if (menos == 0 || pintas[s] < pintas[menos]) {
          menos = s;
          empatados = 1;
        } else if (pintas[s] == pintas[menos]) {
          ++empatados;
        }
      }
      ganador = menos;
      if (empatados > 1) {
        const DesempateCierre d = Desempate(cierre);
        if (d.Nulo) return false;
        ganador = d.Jugador >= 0 && d.Jugador <= 4 ? d.Jugador : 0;
      }
    }
    int64_t puntos = TantosDeMano(pos_.Parejas, pos_.PuntosQueSeSuman, ganador, pintas);
    if (pos_.SistemaAnotacion == 1 && puntos > 0) puntos = (puntos - 1) / 10 + 1;
    f.Ganador = ganador;
    f.Puntos = puntos;
    // A domino is credited to the seat that went out; a blocked hand to the
    // seat that scores it (in pairs, seat 2 or 1 for its pair), not to the
    // seat that closed it.
    f.Acreditado = ultimo;
    f.Cierre = false;
    if (bloqueado && pos_.Parejas) {
      f.Acreditado = ganador == 1 ? 2 : 1;
      f.Cierre = true;
    } else if (bloqueado) {
      f.Acreditado = ganador;
    }
    return true;
  }

  bool PuntuaPintas(const std::array<int, 5>& pintas, int ultimo, int cierre, bool bloqueado, Parcial& out) const {
    Final f;
    if (!Resultado(pintas, ultimo, cierre, bloqueado, f)) {
      out.Empates += 1;
      return false;
    }
    out.Ganadores.Secuencias[f.Ganador] += 1;
    out.Ganadores.Puntos[f.Ganador] += f.Puntos;
    out.Victorias[f.Acreditado] += 1;
    out.Cierre = out.Cierre || f.Cierre;
    if (bloqueado) out.Cerradas += 1;
    return true;
  }

  static int Pareja(int s) { return (s == 2 || s == 4) ? 1 : 2; }

 private:
  // A tied blocked hand, settled as the end of the hand settles it.
  DesempateCierre Desempate(int cierre) const {
    return DesempataCierre(pos_.GanadorSiEmpate, pos_.Parejas, static_cast<std::int16_t>(pos_.Salida),
                           static_cast<std::int16_t>(cierre), pos_.Activo, pos_.PasoSentido);
  }

  uint32_t ConPinta(int e) const { return (e >= 0 && e <= 6) ? conPinta_[e] : 0; }

  int Avanza(int s) const {
    if (!pos_.Activo[1] && !pos_.Activo[2] && !pos_.Activo[3] && !pos_.Activo[4]) return s;
    do {
      s += pos_.PasoSentido;
      if (s > 4) s = 1;
      if (s <= 0) s = 4;
    } while (!pos_.Activo[s]);
    return s;
  }

  const PosicionSimulada& pos_;
  std::vector<int> pipA_, pipB_, dueno_;
  std::array<std::vector<int>, 5> fichasDe_;
  std::array<uint32_t, 5> manoMask_{};
  std::array<uint32_t, 7> conPinta_{};
  std::array<int, 5> siguiente_{};
  uint32_t inicial_ = 0;
  int cierreInicial_ = 0;
};

// Visits the playable options of seat s in list order, a double once: option
// o (1 or 2) of the seat's k-th tile j lays pip A (o = 1) or pip B against the
// end that shows it, end 1 first; n1, n2 are the ends after the play. The
// visit stops when f returns false.
template <typename F>
void RecorreOpciones(const Mesa& m, uint32_t resto, int s, int e1, int e2, F&& f) {
  const std::vector<int>& fichas = m.FichasDe(s);
  for (int k = 0; k < static_cast<int>(fichas.size()); ++k) {
    int j = fichas[k];
    if (!(resto & Mesa::Bit(j))) continue;
    int a = m.PipA(j);
    int b = m.PipB(j);
    for (int o = 1; o <= 2; ++o) {
      if (o == 2 && a == b) break;
      int tapa = o == 1 ? a : b;
      int abre = o == 1 ? b : a;
      if (tapa != e1 && tapa != e2) continue;
      int n1 = e1, n2 = e2;
      if (tapa == e1) n1 = abre; else n2 = abre;
      if (!f(k, j, o, n1, n2)) return;
    }
  }
}

// ---- plain walk ----

class Llano {
 public:
  explicit Llano(const Mesa& m) : m_(m) {}

  // The turn opened by seat s: the first seat from s that can play plays.
  void Turno(uint32_t resto, int e1, int e2, int s, int cierre, Parcial& out) {
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
      bool jugo = false;
      RecorreOpciones(m_, resto, s, e1, e2, [&](int, int j, int, int n1, int n2) {
        jugo = true;
        return Juega(resto, j, s, n1, n2, cierre, out);
      });
      if (jugo) return;
      s = m_.Siguiente(s);
    }
  }

  // Returns false after a domino: the turn goes back to the previous play.
  // `cierre` is the closer before this play.
  bool Juega(uint32_t resto, int j, int s, int n1, int n2, int cierre, Parcial& out) {
    uint32_t queda = resto & ~Mesa::Bit(j);
    cierre = m_.CierreTras(cierre, s, j);
    if ((queda & m_.ManoMask(s)) == 0) {
      m_.Puntua(queda, s, cierre, false, out);
      return false;
    }
    if ((queda & m_.Jugables(n1, n2)) == 0) {
      m_.Puntua(queda, s, cierre, true, out);
      return true;
    }
    Turno(queda, n1, n2, m_.Siguiente(s), cierre, out);
    return true;
  }

 private:
  const Mesa& m_;
};

// ---- walk through bit masks ----

// The same sequences as the plain walk, visited through bit masks with the pips
// of each hand kept up to date, so a finished sequence is scored without going
// over the hands again. The order of the visit differs; the sums do not depend
// on it. It stops, leaving its sums unfinished, after `presupuesto` plays.
class Recorrido {
 public:
  Recorrido(const Mesa& m, int64_t presupuesto) : m_(m), presupuesto_(presupuesto) {}

  bool Agotado() const { return agotado_; }
  int64_t Nodos() const { return nodos_; }

  void Juega(uint32_t resto, int j, int s, int n1, int n2, int cierre, Parcial& out) {
    ++nodos_;
    uint32_t queda = resto & ~Mesa::Bit(j);
    std::array<int, 5> pintas = m_.PintasDe(queda);
    cierre = m_.CierreTras(cierre, s, j);
    if ((queda & m_.ManoMask(s)) == 0) {
      m_.PuntuaPintas(pintas, s, cierre, false, out);
      return;
    }
    Sigue(queda, n1, n2, s, cierre, pintas, out);
  }

 private:
  void Sigue(uint32_t queda, int n1, int n2, int s, int cierre, std::array<int, 5>& pintas, Parcial& out) {
    if ((queda & m_.Jugables(n1, n2)) == 0) {
      m_.PuntuaPintas(pintas, s, cierre, true, out);
    } else {
      Turno(queda, n1, n2, m_.Siguiente(s), cierre, pintas, out);
    }
  }

  void Turno(uint32_t resto, int e1, int e2, int s, int cierre, std::array<int, 5>& pintas, Parcial& out) {
    uint32_t jugables = m_.Jugables(e1, e2);
    for (int vuelta = 0; vuelta < 4 && (resto & m_.ManoMask(s) & jugables) == 0; ++vuelta) {
      s = m_.Siguiente(s);
    }
    uint32_t mias = resto & m_.ManoMask(s);
    bool ultima = (mias & (mias - 1)) == 0;
    for (uint32_t cand = mias & jugables; cand != 0 && !agotado_; cand &= cand - 1) {
      int j = std::countr_zero(cand);
      int a = m_.PipA(j), b = m_.PipB(j);
      uint32_t queda = resto & ~Mesa::Bit(j);
      const int trasFicha = m_.CierreTras(cierre, s, j);
      pintas[s] -= a + b;
      if (ultima) {
        ++nodos_;
        m_.PuntuaPintas(pintas, s, trasFicha, false, out);
      } else {
        if (a == e1 || a == e2) {
          ++nodos_;
          Sigue(queda, a == e1 ? b : e1, a == e1 ? e2 : b, s, trasFicha, pintas, out);
        }
        if (a != b && (b == e1 || b == e2)) {
          ++nodos_;
          Sigue(queda, b == e1 ? a : e1, b == e1 ? e2 : a, s, trasFicha, pintas, out);
        }
      }
      pintas[s] += a + b;
      if (nodos_ > presupuesto_) agotado_ = true;
    }
  }

  const Mesa& m_;
  int64_t presupuesto_;
  int64_t nodos_ = 0;
  bool agotado_ = false;
};

// The root options of the seat in turn, in list order: the option index in
// RecuentoSimulacion::PorOpcion of each, and the play it makes.
struct OpcionRaiz {
  int Indice;
  int Ficha;
  int N1, N2;
};

std::vector<OpcionRaiz> OpcionesRaiz(const Mesa& m, const PosicionSimulada& pos) {
  std::vector<OpcionRaiz> v;
  RecorreOpciones(m, m.Inicial(), pos.Turno, pos.Extremo1, pos.Extremo2, [&](int k, int j, int o, int n1, int n2) {
    v.push_back({2 * k + o, j, n1, n2});
    // After a domino the walk goes back at once: no other option is tried.
    return ((m.Inicial() & ~Mesa::Bit(j)) & m.ManoMask(pos.Turno)) != 0;
  });
  return v;
}

RecuentoSimulacion RecuentoVacio(const Mesa& m, int turno) {
  RecuentoSimulacion r;
  r.PorOpcion.assign(2 * m.FichasDe(turno).size() + 1, RecuentoGanador{});
  return r;
}

template <typename Contador>
void CuentaPorRaiz(const Mesa& m, const PosicionSimulada& pos, Contador& contador, RecuentoSimulacion& r) {
  for (const OpcionRaiz& o : OpcionesRaiz(m, pos)) {
    Parcial p;
    contador.Juega(m.Inicial(), o.Ficha, pos.Turno, o.N1, o.N2, m.CierreInicial(), p);
    RecuentoGanador& destino = r.PorOpcion[o.Indice];
    for (int w = 1; w <= 4; ++w) {
      destino.Secuencias[w] += p.Ganadores.Secuencias[w];
      destino.Puntos[w] += p.Ganadores.Puntos[w];
      r.Victorias[w] += p.Victorias[w];
      r.Total += p.Ganadores.Secuencias[w];
    }
    r.Cierre = r.Cierre || p.Cierre;
    r.EmpatesSinPuntos += p.Empates;
    r.Cerradas += p.Cerradas;
  }
}

// ---- level count ----

// The positions after one number of plays: for each, how many sequences reach
// it from each root option. Positions are kept in order of arrival; an open
// table holds each key with its index, so a lookup reads one slot.
class TablaNivel {
 public:
  explicit TablaNivel(int columnas) : columnas_(columnas) {}

  std::size_t Tamano() const { return claves_.size(); }
  uint64_t Clave(std::size_t i) const { return claves_[i]; }
  const int64_t* Cuentas(std::size_t i) const { return &cuentas_[i * columnas_]; }

  // A position reached, and the counts that reach it.
  struct Hijo {
    uint64_t Clave;  // never 0
    const int64_t* Cuentas;
  };

  // Adds each child's counts to its position, a new position starting from 0.
  // The slots of a batch are fetched together: the table outgrows the caches
  // in large counts, and waiting for one slot at a time costs most of the time.
  void Suma(const Hijo* hijos, std::size_t n) {
    while (2 * (claves_.size() + n) > huecos_.size()) Crece();
    std::size_t h[TamanoLote];
    for (std::size_t k = 0; k < n; ++k) {
      h[k] = Hueco(hijos[k].Clave);
      __builtin_prefetch(&huecos_[h[k]]);
    }
    // Counts of positions already there; a new one takes a copy at once (the
    // copies may move the counts, so they are found again by index).
    std::size_t destino[TamanoLote];
    for (std::size_t k = 0; k < n; ++k) {
      const uint64_t clave = hijos[k].Clave | sello_;
      std::size_t i = h[k];
      while (Ocupado(i) && huecos_[i].Clave != clave) i = (i + 1) & mascara_;
      if (Ocupado(i)) {
        destino[k] = static_cast<std::size_t>(huecos_[i].Indice) * columnas_;
        __builtin_prefetch(&cuentas_[destino[k]]);
      } else {
        huecos_[i] = {clave, static_cast<uint32_t>(claves_.size())};
        claves_.push_back(hijos[k].Clave);
        const std::size_t base = cuentas_.size();
        cuentas_.resize(base + static_cast<std::size_t>(columnas_));
        for (int c = 0; c < columnas_; ++c) cuentas_[base + c] = hijos[k].Cuentas[c];
        destino[k] = SIZE_MAX;
      }
    }
    for (std::size_t k = 0; k < n; ++k) {
      if (destino[k] == SIZE_MAX) continue;
      int64_t* d = &cuentas_[destino[k]];
      for (int c = 0; c < columnas_; ++c) d[c] += hijos[k].Cuentas[c];
    }
  }

  static constexpr std::size_t TamanoLote = 64;

  // Empty, keeping the memory for the next level. The slots are not cleared:
  // a slot whose stamp is not the table's is empty.
  void Vacia() {
    if (claves_.empty()) return;
    claves_.clear();
    cuentas_.clear();
    sello_ += uint64_t{1} << BitsClave;
    if (sello_ == 0) {
      std::fill(huecos_.begin(), huecos_.end(), Entrada{});
      sello_ = uint64_t{1} << BitsClave;
    }
  }

  std::size_t Bytes() const {
    return claves_.capacity() * sizeof(uint64_t) + cuentas_.capacity() * sizeof(int64_t) +
           huecos_.capacity() * sizeof(Entrada);
  }

 private:
  // A key uses the low 46 bits; the bits above stamp the level that wrote the slot.
  static constexpr int BitsClave = 46;
  struct Entrada {
    uint64_t Clave = 0;  // the key with the stamp; 0 never written
    uint32_t Indice = 0;
  };

  bool Ocupado(std::size_t i) const { return (huecos_[i].Clave & ~MascaraClave) == sello_; }
  static constexpr uint64_t MascaraClave = (uint64_t{1} << BitsClave) - 1;

  std::size_t Hueco(uint64_t clave) const {
    return static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> desplazamiento_) & mascara_;
  }

  void Crece() {
    const std::size_t tamano = huecos_.empty() ? 1024 : 2 * huecos_.size();
    huecos_.assign(tamano, Entrada{});
    sello_ = uint64_t{1} << BitsClave;
    mascara_ = tamano - 1;
    desplazamiento_ = 64 - std::countr_zero(tamano);
    for (std::size_t i = 0; i < claves_.size(); ++i) {
      std::size_t h = Hueco(claves_[i]);
      while (Ocupado(h)) h = (h + 1) & mascara_;
      huecos_[h] = {claves_[i] | sello_, static_cast<uint32_t>(i)};
    }
    // The table holds at most half as many positions as slots.
    claves_.reserve(tamano / 2);
    cuentas_.reserve(tamano / 2 * static_cast<std::size_t>(columnas_));
  }

  int columnas_;
  std::vector<uint64_t> claves_;
  std::vector<int64_t> cuentas_;
  std::vector<Entrada> huecos_;
  uint64_t sello_ = uint64_t{1} << BitsClave;
  std::size_t mascara_ = 0;
  int desplazamiento_ = 64;
};

// A position's key: the tiles left (bits 0..31), the two ends as a pair, the
// smaller first (4 bits each; a pip no tile shows is 7), the seat that plays
// next, passes skipped (3 bits), and the closer as a tied blocked hand reads
// him (3 bits, 0 under the tie rules that do not name him). Where plays by
// different seats lead to the same seat playing on the same tiles and ends,
// the positions are one. A finished sequence keeps the seat that played last
// and, for ends, a mark; a domino needs no closer.
constexpr int MarcaDomino = 15;
constexpr int MarcaCierre = 14;

int ExtremoClave(int e) { return (e >= 0 && e <= 6) ? e : 7; }

uint64_t Clave(uint32_t resto, int a, int b, int jugador, int cierre = 0) {
  return resto | static_cast<uint64_t>(a) << 32 | static_cast<uint64_t>(b) << 36 |
         static_cast<uint64_t>(jugador) << 40 | static_cast<uint64_t>(cierre) << 43;
}

class PorNiveles {
 public:
  PorNiveles(const Mesa& m, const PosicionSimulada& pos)
      : m_(m), pos_(pos), raiz_(OpcionesRaiz(m, pos)), columnas_(static_cast<int>(raiz_.size())) {}

  RecuentoSimulacion Cuenta(MedidaRecuento* medida) {
    RecuentoSimulacion r = RecuentoVacio(m_, pos_.Turno);
    if (columnas_ == 0) return r;
    TablaNivel actual(columnas_), siguiente(columnas_);
    // Root option c reaches its position once: a row of the identity.
    std::vector<int64_t> identidad(static_cast<std::size_t>(columnas_) * columnas_, 0);
    for (int c = 0; c < columnas_; ++c) {
      const OpcionRaiz& o = raiz_[c];
      const uint32_t queda = m_.Inicial() & ~Mesa::Bit(o.Ficha);
      const int64_t* fila = &identidad[static_cast<std::size_t>(c) * columnas_];
      identidad[static_cast<std::size_t>(c) * columnas_ + c] = 1;
      Hijo(TrasJugada(queda, o.N1, o.N2, pos_.Turno, m_.CierreTras(m_.CierreInicial(), pos_.Turno, o.Ficha)), fila,
           siguiente);
    }
    Vuelca(siguiente);
    std::size_t bytes = siguiente.Bytes();
    int64_t posiciones = 0;
    while (siguiente.Tamano() > 0) {
      std::swap(actual, siguiente);
      siguiente.Vacia();
      for (std::size_t i = 0; i < actual.Tamano(); ++i) Avanza(actual.Clave(i), actual.Cuentas(i), siguiente, r);
      Vuelca(siguiente);
      posiciones += static_cast<int64_t>(actual.Tamano());
      bytes = std::max(bytes, actual.Bytes() + siguiente.Bytes());
    }
    if (medida != nullptr) {
      medida->PorNiveles = true;
      medida->Posiciones = posiciones;
      medida->BytesNiveles = bytes;
    }
    return r;
  }

 private:
  void Hijo(uint64_t clave, const int64_t* n, TablaNivel& siguiente) {
    lote_[enLote_++] = {clave, n};
    if (enLote_ == TablaNivel::TamanoLote) Vuelca(siguiente);
  }

  void Vuelca(TablaNivel& siguiente) {
    siguiente.Suma(lote_, enLote_);
    enLote_ = 0;
  }

  // The key of the position after seat s laid a tile, leaving `queda`, the
  // ends e1, e2 and the closer `cierre`.
  uint64_t TrasJugada(uint32_t queda, int e1, int e2, int s, int cierre) const {
    if ((queda & m_.ManoMask(s)) == 0) return Clave(queda, MarcaDomino, MarcaDomino, s);
    const int c = m_.CierreQueCuenta(cierre);
    const uint32_t jugables = m_.Jugables(e1, e2);
    if ((queda & jugables) == 0) return Clave(queda, MarcaCierre, MarcaCierre, s, c);
    int t = m_.Siguiente(s);
    for (int vuelta = 0; vuelta < 4 && (queda & m_.ManoMask(t) & jugables) == 0; ++vuelta) t = m_.Siguiente(t);
    int a = ExtremoClave(e1), b = ExtremoClave(e2);
    if (a > b) std::swap(a, b);
    return Clave(queda, a, b, t, c);
  }

  // A position: scored when the sequence has ended, else every play from it
  // carries its counts to the next level.
  void Avanza(uint64_t clave, const int64_t* n, TablaNivel& siguiente, RecuentoSimulacion& r) {
    const uint32_t resto = static_cast<uint32_t>(clave);
    const int e1 = static_cast<int>(clave >> 32 & 15);
    const int e2 = static_cast<int>(clave >> 36 & 15);
    const int s = static_cast<int>(clave >> 40 & 7);
    const int cierre = static_cast<int>(clave >> 43 & 7);
    if (e1 == MarcaDomino || e1 == MarcaCierre) {
      Puntua(resto, s, cierre, e1 == MarcaCierre, n, r);
      return;
    }
    const uint32_t jugables = m_.Jugables(e1, e2);
    const uint32_t mias = resto & m_.ManoMask(s);
    const bool ultima = (mias & (mias - 1)) == 0;
    for (uint32_t cand = mias & jugables; cand != 0; cand &= cand - 1) {
      const int j = std::countr_zero(cand);
      const int a = m_.PipA(j), b = m_.PipB(j);
      const uint32_t queda = resto & ~Mesa::Bit(j);
      if (ultima) {
        // The other way round would end the hand the same: it is not tried.
        Hijo(Clave(queda, MarcaDomino, MarcaDomino, s), n, siguiente);
        continue;
      }
      const int trasFicha = m_.CierreTras(cierre, s, j);
      if (a == e1 || a == e2) Hijo(TrasJugada(queda, a == e1 ? b : e1, a == e1 ? e2 : b, s, trasFicha), n, siguiente);
      if (a != b && (b == e1 || b == e2))
        Hijo(TrasJugada(queda, b == e1 ? a : e1, b == e1 ? e2 : a, s, trasFicha), n, siguiente);
    }
  }

  void Puntua(uint32_t resto, int ultimo, int cierre, bool bloqueado, const int64_t* n, RecuentoSimulacion& r) {
    Mesa::Final f;
    if (!m_.Resultado(m_.PintasDe(resto), ultimo, cierre, bloqueado, f)) {
      for (int c = 0; c < columnas_; ++c) r.EmpatesSinPuntos += n[c];
      return;
    }
    int64_t secuencias = 0;
    for (int c = 0; c < columnas_; ++c) {
      RecuentoGanador& destino = r.PorOpcion[raiz_[c].Indice];
      destino.Secuencias[f.Ganador] += n[c];
      destino.Puntos[f.Ganador] += n[c] * f.Puntos;
      secuencias += n[c];
    }
    r.Victorias[f.Acreditado] += secuencias;
    r.Total += secuencias;
    r.Cierre = r.Cierre || f.Cierre;
    if (bloqueado) r.Cerradas += secuencias;
  }

  const Mesa& m_;
  const PosicionSimulada& pos_;
  std::vector<OpcionRaiz> raiz_;
  int columnas_;
  TablaNivel::Hijo lote_[TablaNivel::TamanoLote];
  std::size_t enLote_ = 0;
};

bool TurnoValido(const PosicionSimulada& pos) { return pos.Turno >= 1 && pos.Turno <= 4; }

}  // namespace

RecuentoSimulacion CuentaSecuenciasLlano(const PosicionSimulada& pos) {
  if (!TurnoValido(pos)) return {};
  Mesa m(pos);
  Llano llano(m);
  RecuentoSimulacion r = RecuentoVacio(m, pos.Turno);
  CuentaPorRaiz(m, pos, llano, r);
  return r;
}

RecuentoSimulacion CuentaSecuenciasRecorrido(const PosicionSimulada& pos, MedidaRecuento* medida) {
  return CuentaSecuenciasRapido(pos, INT64_MAX, medida);
}

RecuentoSimulacion CuentaSecuenciasPorNiveles(const PosicionSimulada& pos, MedidaRecuento* medida) {
  if (!TurnoValido(pos)) return {};
  Mesa m(pos);
  return PorNiveles(m, pos).Cuenta(medida);
}

RecuentoSimulacion CuentaSecuenciasRapido(const PosicionSimulada& pos, std::int64_t presupuesto,
                                          MedidaRecuento* medida) {
  if (!TurnoValido(pos)) return {};
  Mesa m(pos);
  Recorrido recorrido(m, presupuesto);
  RecuentoSimulacion r = RecuentoVacio(m, pos.Turno);
  CuentaPorRaiz(m, pos, recorrido, r);
  if (medida != nullptr) medida->Nodos = recorrido.Nodos();
  if (!recorrido.Agotado()) return r;
  return PorNiveles(m, pos).Cuenta(medida);
}

}  // namespace tarvelo
