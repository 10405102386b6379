// The clock and the random source of the game, behind small interfaces so that
// the program uses the real ones and the tests fixed ones. The context holds
// one of each; nothing in the engine reads the system clock or a global
// generator directly.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tarvelo {

// A local calendar date and time, to the millisecond.
struct FechaHora {
  int Anio = 2000;
  int Mes = 1;       // 1..12
  int Dia = 1;       // 1..31
  int Hora = 0;      // 0..23
  int Minuto = 0;    // 0..59
  int Segundo = 0;   // 0..59
  int Milisegundo = 0;

  bool operator==(const FechaHora&) const = default;
};

// Whether the fields form a real calendar date and time (leap years counted).
bool EsFechaHoraValida(const FechaHora& f);

// The same instant moved by a number of whole minutes (either sign), across
// hours, days, months and years.
FechaHora SumaMinutos(const FechaHora& f, long minutos);

class Reloj {
 public:
  virtual ~Reloj() = default;
  // Current local date and time.
  virtual FechaHora Ahora() const = 0;
  // Seconds elapsed since local midnight, with fractions.
  double SegundosDelDia() const;
  // A millisecond counter that only moves forward (for waits and timing).
  virtual std::uint64_t Milisegundos() const = 0;
};

class RelojReal final : public Reloj {
 public:
  FechaHora Ahora() const override;
  std::uint64_t Milisegundos() const override;
};

// A clock that stands still until the test moves it.
class RelojFijo final : public Reloj {
 public:
  explicit RelojFijo(FechaHora ahora = {}, std::uint64_t milisegundos = 0)
      : ahora_(ahora), ms_(milisegundos) {}
  FechaHora Ahora() const override { return ahora_; }
  std::uint64_t Milisegundos() const override { return ms_; }
  void Fija(FechaHora ahora) { ahora_ = ahora; }
  // Moves both the date and the millisecond counter.
  void AvanzaMinutos(long minutos);
  void AvanzaMilisegundos(std::uint64_t ms) { ms_ += ms; }

 private:
  FechaHora ahora_;
  std::uint64_t ms_;
};

class Azar {
 public:
  virtual ~Azar() = default;
  // Uniform r in [0, 1).
  virtual double Siguiente() = 0;
  // Starts a new sequence from the clock (every new game and every shuffle).
  virtual void Resiembra(const Reloj& reloj) = 0;
  // A whole random number 1..n: 1 + the whole part of n r (n >= 1; n <= 0
  // gives 1).
  int Entero(int n);
};

// A pseudo-random generator. Reseeding mixes the clock's date, time and
// millisecond counter, so with a fixed clock a test replays the same draws.
class AzarGenerador final : public Azar {
 public:
  explicit AzarGenerador(std::uint64_t semilla = 1) : motor_(semilla) {}
  double Siguiente() override;
  void Resiembra(const Reloj& reloj) override;
  void Siembra(std::uint64_t semilla) { motor_.seed(semilla); }

 private:
  std::mt19937_64 motor_;
};

// Replays a given list of r values in a loop (each taken into [0, 1)), for
// tests that need exact draws. Reseeding is only counted.
class AzarGuion final : public Azar {
 public:
  explicit AzarGuion(std::vector<double> valores) : valores_(std::move(valores)) {}
  double Siguiente() override;
  void Resiembra(const Reloj&) override { ++resiembras_; }
  int Resiembras() const { return resiembras_; }
  int Usados() const { return usados_; }

 private:
  std::vector<double> valores_;
  std::size_t pos_ = 0;
  int usados_ = 0;
  int resiembras_ = 0;
};

}  // namespace tarvelo
