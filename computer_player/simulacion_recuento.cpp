// Counting the sequences of the end-of-hand look-ahead. Tiles in hand are
// numbered 0..n-1 and a position is the set of those still in hand, so going
// back needs no undo. A pass takes no ply: the seat after the last player opens
// the turn and the first seat from there with a playable tile plays.
#include <bit>

#include "computer_player/simulacion.h"

namespace tarvelo {
namespace {

struct Parcial {
  RecuentoGanador Ganadores;
  std::array<int64_t, 5> Victorias{};
  bool Cierre = false;

  void Suma(const Parcial& o) {
    for (int w = 1; w <= 4; ++w) {
      Ganadores.Secuencias[w] += o.Ganadores.Secuencias[w];
      Ganadores.Puntos[w] += o.Ganadores.Puntos[w];
      Victorias[w] += o.Victorias[w];
    }
    Cierre = Cierre || o.Cierre;
  }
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
  }

  static uint32_t Bit(int j) { return uint32_t{1} << j; }
  uint32_t Inicial() const { return inicial_; }
  int Siguiente(int s) const { return siguiente_[s]; }
  const std::vector<int>& FichasDe(int s) const { return fichasDe_[s]; }
  uint32_t ManoMask(int s) const { return manoMask_[s]; }
  int PipA(int j) const { return pipA_[j]; }
  int PipB(int j) const { return pipB_[j]; }
  uint32_t Jugables(int e1, int e2) const { return ConPinta(e1) | ConPinta(e2); }

  // The score of a finished sequence; returns false for a tie nobody scores.
  bool Puntua(uint32_t resto, int ultimo, bool bloqueado, Parcial& out) const {
    return PuntuaPintas(PintasDe(resto), ultimo, bloqueado, out);
  }

  // Pips left in each hand.
  std::array<int, 5> PintasDe(uint32_t resto) const {
    std::array<int, 5> pintas{};
    for (int j = 0; j < static_cast<int>(pipA_.size()); ++j) {
      if (resto & Bit(j)) pintas[dueno_[j]] += pipA_[j] + pipB_[j];
    }
    return pintas;
  }

  bool PuntuaPintas(const std::array<int, 5>& pintas, int ultimo, bool bloqueado, Parcial& out) const {
    int ganador;  // pair in a pairs game, seat otherwise
    if (!bloqueado) {
      ganador = pos_.Parejas ? Pareja(ultimo) : ultimo;
    } else if (pos_.Parejas) {
      int impares = pintas[1] + pintas[3];
      int pares = pintas[2] + pintas[4];
      ganador = impares > pares ? 1 : 2;
      if (impares == pares) {
        switch (pos_.GanadorSiEmpate) {
          case 2: ganador = Pareja(pos_.Salida); break;
          case 3: ganador = Pareja(ultimo); break;
          case 4: ganador = 3 - Pareja(pos_.Salida); break;
          case 5: ganador = 3 - Pareja(ultimo); break;
          default: return false;
        }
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
        switch (pos_.GanadorSiEmpate) {
          case 2: ganador = pos_.Salida; break;
          case 3: ganador = ultimo; break;
          case 4:
          case 5: break;  // these name a pair: the lowest tied seat stays
          default: return false;
        }
      }
    }
    int64_t puntos = 0;
    if (pos_.Parejas && pos_.PuntosQueSeSuman == 2) {
      puntos = ganador == 1 ? pintas[1] + pintas[3] : pintas[2] + pintas[4];
    } else {
      for (int s = 1; s <= 4; ++s) puntos += pintas[s];
    }
    if (pos_.SistemaAnotacion == 1 && puntos > 0) puntos = (puntos - 1) / 10 + 1;
    out.Ganadores.Secuencias[ganador] += 1;
    out.Ganadores.Puntos[ganador] += puntos;
    // A domino is credited to the seat that went out; a blocked hand to the
    // seat that scores it (in pairs, seat 2 or 1 for its pair), not to the
    // seat whose play blocked it.
    int acreditado = ultimo;
    if (bloqueado && pos_.Parejas) {
      acreditado = ganador == 1 ? 2 : 1;
      out.Cierre = true;
    } else if (bloqueado) {
      acreditado = ganador;
    }
    out.Victorias[acreditado] += 1;
    return true;
  }

  static int Pareja(int s) { return (s == 2 || s == 4) ? 1 : 2; }

 private:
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
  void Turno(uint32_t resto, int e1, int e2, int s, Parcial& out) {
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
      bool jugo = false;
      RecorreOpciones(m_, resto, s, e1, e2, [&](int, int j, int, int n1, int n2) {
        jugo = true;
        return Juega(resto, j, s, n1, n2, out);
      });
      if (jugo) return;
      s = m_.Siguiente(s);
    }
  }

  // Returns false after a domino: the turn goes back to the previous play.
  bool Juega(uint32_t resto, int j, int s, int n1, int n2, Parcial& out) {
    uint32_t queda = resto & ~Mesa::Bit(j);
    if ((queda & m_.ManoMask(s)) == 0) {
      m_.Puntua(queda, s, false, out);
      return false;
    }
    if ((queda & m_.Jugables(n1, n2)) == 0) {
      m_.Puntua(queda, s, true, out);
      return true;
    }
    Turno(queda, n1, n2, m_.Siguiente(s), out);
    return true;
  }

 private:
  const Mesa& m_;
};

// ---- fast count ----

// The same sequences as the plain walk, visited through bit masks with the pips
// of each hand kept up to date, so a finished sequence is scored without going
// over the hands again. The order of the visit differs; the sums do not depend
// on it. (Counting each position once was tried: positions seldom recur here,
// about one lookup in four hits, and the table costs more than it saves.)
class Rapido {
 public:
  explicit Rapido(const Mesa& m) : m_(m) {}

  bool Juega(uint32_t resto, int j, int s, int n1, int n2, Parcial& out) {
    uint32_t queda = resto & ~Mesa::Bit(j);
    std::array<int, 5> pintas = m_.PintasDe(queda);
    if ((queda & m_.ManoMask(s)) == 0) {
      m_.PuntuaPintas(pintas, s, false, out);
      return false;
    }
    Sigue(queda, n1, n2, s, pintas, out);
    return true;
  }

 private:
  void Sigue(uint32_t queda, int n1, int n2, int s, std::array<int, 5>& pintas, Parcial& out) {
    if ((queda & m_.Jugables(n1, n2)) == 0) {
      m_.PuntuaPintas(pintas, s, true, out);
    } else {
      Turno(queda, n1, n2, m_.Siguiente(s), pintas, out);
    }
  }

  void Turno(uint32_t resto, int e1, int e2, int s, std::array<int, 5>& pintas, Parcial& out) {
    uint32_t jugables = m_.Jugables(e1, e2);
    for (int vuelta = 0; vuelta < 4 && (resto & m_.ManoMask(s) & jugables) == 0; ++vuelta) {
      s = m_.Siguiente(s);
    }
    uint32_t mias = resto & m_.ManoMask(s);
    bool ultima = (mias & (mias - 1)) == 0;
    for (uint32_t cand = mias & jugables; cand != 0; cand &= cand - 1) {
      int j = std::countr_zero(cand);
      int a = m_.PipA(j), b = m_.PipB(j);
      uint32_t queda = resto & ~Mesa::Bit(j);
      pintas[s] -= a + b;
      if (ultima) {
        m_.PuntuaPintas(pintas, s, false, out);
      } else {
        if (a == e1 || a == e2) Sigue(queda, a == e1 ? b : e1, a == e1 ? e2 : b, s, pintas, out);
        if (a != b && (b == e1 || b == e2)) Sigue(queda, b == e1 ? a : e1, b == e1 ? e2 : a, s, pintas, out);
      }
      pintas[s] += a + b;
    }
  }

  const Mesa& m_;
};

template <typename Contador>
RecuentoSimulacion Cuenta(const PosicionSimulada& pos) {
  RecuentoSimulacion r;
  int turno = pos.Turno;
  if (turno < 1 || turno > 4) return r;
  Mesa m(pos);
  Contador contador(m);
  r.PorOpcion.assign(2 * m.FichasDe(turno).size() + 1, RecuentoGanador{});
  RecorreOpciones(m, m.Inicial(), turno, pos.Extremo1, pos.Extremo2,
                  [&](int k, int j, int o, int n1, int n2) {
                    Parcial p;
                    bool seguir = contador.Juega(m.Inicial(), j, turno, n1, n2, p);
                    RecuentoGanador& destino = r.PorOpcion[2 * k + o];
                    for (int w = 1; w <= 4; ++w) {
                      destino.Secuencias[w] += p.Ganadores.Secuencias[w];
                      destino.Puntos[w] += p.Ganadores.Puntos[w];
                      r.Victorias[w] += p.Victorias[w];
                      r.Total += p.Ganadores.Secuencias[w];
                    }
                    r.Cierre = r.Cierre || p.Cierre;
                    return seguir;
                  });
  return r;
}

}  // namespace

RecuentoSimulacion CuentaSecuenciasLlano(const PosicionSimulada& pos) { return Cuenta<Llano>(pos); }
RecuentoSimulacion CuentaSecuenciasRapido(const PosicionSimulada& pos) { return Cuenta<Rapido>(pos); }

}  // namespace tarvelo
