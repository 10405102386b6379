// Speed of the choice of play at level 100 on a fixed set of positions taken
// from seeded hands played by the computer player itself, one benchmark per
// position, grouped by the phase of the hand: the opening lead, the middle
// (more than five tiles in the hand in turn), the largest positions where the
// look-ahead runs (five tiles) and the end (four or fewer). After the run a
// summary gives the median and the worst position of each phase, and the
// same for the look-ahead's count alone, fast and plain. "EligeJugada con
// analisis" runs the same positions with the whole analysis text written (every
// turn analysed, as in Tutorial mode): its difference with "EligeJugada" is the
// time the analysis adds to a turn.
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "computer_player/simulacion.h"
#include "engine/contexto.h"
#include "engine/jugadas.h"
#include "engine/mesa.h"
#include "engine/servicios_headless.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// The state a choice of play reads, copied out of a game in progress.
struct Foto {
  EstadoPartida partida;
  EstadoMesa mesa;
  EstadoAjustes ajustes;
  EstadoFlujo flujo;
  int fichas = 0;
  bool simulo = false;
};

void Restaura(Contexto& c, const Foto& f) {
  c.partida = f.partida;
  c.mesa = f.mesa;
  c.ajustes = f.ajustes;
  c.flujo = f.flujo;
}

struct TipoMesa {
  int modo;
  int jugadores;
  int fichas;
};

void Reparte(Contexto& c, std::mt19937& g, const TipoMesa& t) {
  for (int p = 1; p <= 4; ++p) {
    c.partida.EstadoJugador[p] = p <= t.jugadores ? 1 : 2;
    c.partida.NivelJugador[p] = 100;
    c.partida.ControlJugador[p] = 2;
  }
  c.partida.NumJugadores = static_cast<std::int16_t>(t.jugadores);
  c.partida.ModoJuego = static_cast<std::int16_t>(t.modo);
  c.partida.SentidoJuego = 1;
  c.partida.PasoSentido = 1;
  c.partida.NumMano = 2;
  c.partida.FichasPorJugador = static_cast<std::int16_t>(t.fichas);
  std::vector<std::pair<int, int>> fichas;
  for (int a = 0; a <= 6; ++a) {
    for (int b = 0; b <= a; ++b) fichas.emplace_back(a, b);
  }
  std::shuffle(fichas.begin(), fichas.end(), g);
  std::size_t k = 0;
  for (int p = 1; p <= t.jugadores; ++p) {
    for (int s = 1; s <= t.fichas; ++s, ++k) {
      c.mesa.Manos[p][s] = CasillaMano{static_cast<std::int16_t>(fichas[k].first),
                                       static_cast<std::int16_t>(fichas[k].second), FichaEnMano};
    }
    c.mesa.FichasRecibidas[p] = static_cast<std::int16_t>(t.fichas);
    c.mesa.FichasEnMano[p] = static_cast<std::int16_t>(t.fichas);
  }
  c.mesa.FichasMonton = static_cast<std::int16_t>(28 - k);
  c.partida.RemanentesMonton = c.mesa.FichasMonton;  // nothing to draw
  c.mesa.AzarMano = static_cast<std::int16_t>(g() % 100);
  std::int16_t salida = static_cast<std::int16_t>(1 + g() % t.jugadores);
  c.mesa.JugadorSalida = salida;
  RetrocedeJugador(c, salida);
  c.mesa.JugadorTurno = salida;
  c.mesa.NumJugada = 0;
}

bool AlguienPuede(const Contexto& c) {
  for (int p = 1; p <= 4; ++p) {
    if (c.partida.EstadoJugador[p] != 1) continue;
    for (int s = 1; s <= c.mesa.FichasRecibidas[p]; ++s) {
      const CasillaMano& f = c.mesa.Manos[p][s];
      if (f.Estado != FichaEnMano) continue;
      for (int e = 1; e <= 2; ++e) {
        if (f.PintaA == c.mesa.Extremos[e] || f.PintaB == c.mesa.Extremos[e]) return true;
      }
    }
  }
  return false;
}

// Plays seeded hands and keeps the positions of each phase.
std::map<std::string, std::vector<Foto>> Posiciones() {
  std::map<std::string, std::vector<Foto>> fases;
  const TipoMesa mesas[] = {{1, 4, 7}, {2, 4, 7}, {2, 3, 9}};
  for (const TipoMesa& t : mesas) {
    for (unsigned semilla = 1; semilla <= 8; ++semilla) {
      std::mt19937 g(semilla * 7919u + static_cast<unsigned>(t.jugadores));
      Contexto c;
      Reparte(c, g, t);
      for (int turno = 0; turno < 120; ++turno) {
        AvanzaTurno(c);
        Foto foto{c.partida, c.mesa, c.ajustes, c.flujo, c.mesa.FichasEnMano[c.mesa.JugadorTurno], false};
        EligeJugada(c);
        c.headless->OlvidaLlamadas();
        foto.simulo = c.eleccion.MejorPorSimulacion != 0;
        if (c.mesa.NumJugada == 1) {
          fases["1 salida"].push_back(foto);
        } else if (c.eleccion.NumOpciones > 1) {
          if (foto.fichas > 5) {
            fases["2 medio"].push_back(foto);
          } else if (foto.fichas == 5) {
            fases["3 simulacion 5 fichas"].push_back(foto);
          } else {
            fases["4 final"].push_back(foto);
          }
        }
        if (c.mesa.NumJugada == 1) c.mesa.Extremos[2] = c.mesa.PintaJugada1;
        RegistraJugada(c);
        AplicaJugada(c, 1);
        if (c.mesa.LadoElegido != 9 && c.mesa.FichasEnMano[c.mesa.JugadorTurno] == 0) break;
        if (!AlguienPuede(c)) break;
      }
    }
  }
  return fases;
}

// Stress figures, not play: the seat in turn with five tiles while every other
// seat still holds all it was dealt, 26 or 23 tiles in hands. A four-seat
// game of seven tiles each cannot reach "5 against 7/7/7": the seat in turn
// must have led and played again while the others passed twice, holding all
// 21 other tiles, yet the suits those two plays leave open always have tiles
// in their hands (after a mixed lead, at least six of the twelve other tiles
// of its two suits; after a double, the six other tiles of the suit the
// second play opens). Three seats ("5 against 9/9") come near what a
// three-seat game reaches after draws.
std::vector<PosicionSimulada> PosicionesExtremas() {
  std::vector<PosicionSimulada> v;
  std::mt19937 g(4242);
  for (int n = 0; n < 12; ++n) {
    const int jugadores = n % 2 ? 3 : 4;
    const int otros = jugadores == 4 ? 7 : 9;
    std::vector<std::pair<int, int>> fichas;
    for (int a = 0; a <= 6; ++a) {
      for (int b = 0; b <= a; ++b) fichas.emplace_back(a, b);
    }
    std::shuffle(fichas.begin(), fichas.end(), g);
    PosicionSimulada p;
    for (int s = 1; s <= 4; ++s) p.Activo[s] = s <= jugadores;
    p.Parejas = jugadores == 4;
    p.Turno = 1;
    p.Salida = 1;
    std::size_t k = 0;
    for (int s = 1; s <= jugadores; ++s) {
      for (int j = 0; j < (s == 1 ? 5 : otros); ++j) p.Mano[s].push_back(fichas[k++]);
    }
    p.Extremo1 = p.Mano[1][0].first;
    p.Extremo2 = p.Mano[1][1].second;
    v.push_back(p);
  }
  return v;
}

// Collects the time of each position and prints the summary per phase.
class Resumen : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const std::string nombre = r.run_name.function_name;
      const std::string fase = nombre.substr(0, nombre.rfind('/'));
      tiempos_[fase].push_back({r.real_accumulated_time / static_cast<double>(r.iterations) * 1e3, nombre});
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %6s %12s %12s  %s\n", "phase", "count", "median ms", "worst ms", "worst position");
    for (auto& [fase, v] : tiempos_) {
      std::sort(v.begin(), v.end());
      const double mediana = v.size() % 2 ? v[v.size() / 2].first
                                         : (v[v.size() / 2 - 1].first + v[v.size() / 2].first) / 2;
      std::printf("%-44s %6zu %12.4f %12.4f  %s\n", fase.c_str(), v.size(), mediana, v.back().first,
                  v.back().second.c_str());
    }
  }

 private:
  std::map<std::string, std::vector<std::pair<double, std::string>>> tiempos_;
};

void RegistraConAnalisis(const std::map<std::string, std::vector<Foto>>& fases) {
  for (const auto& [fase, fotos] : fases) {
    for (std::size_t n = 0; n < fotos.size(); ++n) {
      const Foto* foto = &fotos[n];
      benchmark::RegisterBenchmark(("EligeJugada con analisis " + fase + "/" + std::to_string(n)).c_str(),
                                   [foto](benchmark::State& st) {
                                     auto c = std::make_unique<Contexto>();
                                     Restaura(*c, *foto);
                                     AnalisisDelPrograma analisis;
                                     c->analisis = &analisis;
                                     c->partida.ModalidadTutorial = true;
                                     for (auto _ : st) {
                                       EligeJugada(*c);
                                       c->headless->OlvidaLlamadas();
                                     }
                                   })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.02);
    }
  }
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
  using namespace tarvelo;
  benchmark::Initialize(&argc, argv);
  static const auto fases = Posiciones();
  for (const auto& [fase, fotos] : fases) {
    for (std::size_t n = 0; n < fotos.size(); ++n) {
      const Foto* foto = &fotos[n];
      benchmark::RegisterBenchmark(("EligeJugada " + fase + "/" + std::to_string(n)).c_str(),
                                   [foto](benchmark::State& st) {
                                     auto c = std::make_unique<Contexto>();
                                     Restaura(*c, *foto);
                                     for (auto _ : st) {
                                       EligeJugada(*c);
                                       c->headless->OlvidaLlamadas();
                                     }
                                   })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.02);
      if (foto->simulo) {
        const PosicionSimulada pos = [&] {
          Contexto c;
          Restaura(c, *foto);
          return PosicionDeMesa(c);
        }();
        for (bool rapido : {true, false}) {
          benchmark::RegisterBenchmark(
              ((rapido ? "Recuento rapido " : "Recuento llano ") + fase + "/" + std::to_string(n)).c_str(),
              [pos, rapido](benchmark::State& st) {
                for (auto _ : st) {
                  auto r = rapido ? CuentaSecuenciasRapido(pos) : CuentaSecuenciasLlano(pos);
                  benchmark::DoNotOptimize(r.Total);
                }
              })
              ->Unit(benchmark::kMillisecond)
              ->MinTime(0.02);
        }
      }
    }
  }
  RegistraConAnalisis(fases);
  static const auto extremas = PosicionesExtremas();
  for (std::size_t n = 0; n < extremas.size(); ++n) {
    const PosicionSimulada* pos = &extremas[n];
    const struct {
      const char* nombre;
      RecuentoSimulacion (*cuenta)(const PosicionSimulada&);
    } contadores[] = {
        {"Recuento rapido 5 extremo/", [](const PosicionSimulada& p) { return CuentaSecuenciasRapido(p); }},
        {"Recuento recorrido 5 extremo/", [](const PosicionSimulada& p) { return CuentaSecuenciasRecorrido(p); }},
        {"Recuento niveles 5 extremo/", [](const PosicionSimulada& p) { return CuentaSecuenciasPorNiveles(p); }},
    };
    for (const auto& k : contadores) {
      benchmark::RegisterBenchmark((k.nombre + std::to_string(n)).c_str(),
                                   [pos, cuenta = k.cuenta](benchmark::State& st) {
                                     MedidaRecuento m;
                                     CuentaSecuenciasPorNiveles(*pos, &m);
                                     for (auto _ : st) benchmark::DoNotOptimize(cuenta(*pos).Total);
                                     st.counters["posiciones"] = static_cast<double>(m.Posiciones);
                                     st.counters["pico_MiB"] = static_cast<double>(m.BytesNiveles) / (1 << 20);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.02);
    }
  }
  Resumen resumen;
  benchmark::RunSpecifiedBenchmarks(&resumen);
  benchmark::Shutdown();
  return 0;
}
