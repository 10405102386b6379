// Real and fixed clocks, the random sources and the calendar arithmetic that
// game codes need.
#include "engine/azar_reloj.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace tarvelo {
namespace {

bool EsBisiesto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// The month must be 1 to 12, since it indexes the table unchecked.
int DiasDelMes(int a, int m) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && EsBisiesto(a)) return 29;
  return kDias[m - 1];
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long DiasDesdeCivil(long y, int m, int d) {
  // January and February count as months of the previous year, which puts the leap day at the very
  // end of the shifted year.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Months run from March as 0, and (153 * mp + 2) / 5 gives the days before each: April is 1, so
  // 155 / 5 = 31, the length of March.
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilDesdeDias(long z, long& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // The divisions take out the leap days already passed in the era, so that dividing by 365 cannot
  // run into the next year on a leap day.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
}

// Rounds down where plain division rounds towards zero: -1 over 1440 gives -1, not 0, so times
// before 1970 fall on the right day.
long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool EsFechaHoraValida(const FechaHora& f) {
  // The month is tested before DiasDelMes uses it as an index; this order must stay.
  return f.Mes >= 1 && f.Mes <= 12 && f.Dia >= 1 && f.Dia <= DiasDelMes(f.Anio, f.Mes) &&
         f.Hora >= 0 && f.Hora <= 23 && f.Minuto >= 0 && f.Minuto <= 59 && f.Segundo >= 0 &&
         f.Segundo <= 59 && f.Milisegundo >= 0 && f.Milisegundo <= 999;
}

// Works in whole minutes since 1970, so seconds and milliseconds pass through unchanged. Adding 20
// to 23:50 leaves a remainder of 10 and one more day: 00:10 on the next date.
FechaHora SumaMinutos(const FechaHora& f, long minutos) {
  const long total =
      DiasDesdeCivil(f.Anio, f.Mes, f.Dia) * 1440L + f.Hora * 60L + f.Minuto + minutos;
  const long dias = FloorDiv(total, 1440);
  const long resto = total - dias * 1440;
  FechaHora r = f;
  long anio = 0;
  CivilDesdeDias(dias, anio, r.Mes, r.Dia);
  r.Anio = static_cast<int>(anio);
  r.Hora = static_cast<int>(resto / 60);
  r.Minuto = static_cast<int>(resto % 60);
  return r;
}

double Reloj::SegundosDelDia() const {
  const FechaHora f = Ahora();
  return f.Hora * 3600.0 + f.Minuto * 60.0 + f.Segundo + f.Milisegundo / 1000.0;
}

FechaHora RelojReal::Ahora() const {
  const auto ahora = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      ahora.time_since_epoch()).count() % 1000;
  const std::time_t t = std::chrono::system_clock::to_time_t(ahora);
  std::tm local{};
  localtime_r(&t, &local);
  FechaHora f;
  f.Anio = local.tm_year + 1900;
  f.Mes = local.tm_mon + 1;
  f.Dia = local.tm_mday;
  f.Hora = local.tm_hour;
  f.Minuto = local.tm_min;
  f.Segundo = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap second
  f.Milisegundo = static_cast<int>(ms < 0 ? 0 : ms);
  return f;
}

std::uint64_t RelojReal::Milisegundos() const {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch()).count());
}

void RelojFijo::AvanzaMinutos(long minutos) {
  ahora_ = SumaMinutos(ahora_, minutos);
  // Going back changes the date only; the millisecond count never decreases.
  if (minutos > 0) ms_ += static_cast<std::uint64_t>(minutos) * 60000U;
}

int Azar::Entero(int n) {
  // Returns without drawing, so a scripted source does not advance here. Otherwise 6 with a draw
  // of 0.5 gives 1 + 3 = 4.
  if (n <= 1) return 1;
  const int k = 1 + static_cast<int>(std::floor(n * Siguiente()));
  return k > n ? n : k;  // guards a generator that returns exactly 1
}

double AzarGenerador::Siguiente() {
  // 53 random bits: exactly representable, strictly below 1.
  return static_cast<double>(motor_() >> 11) * 0x1.0p-53;
}

void AzarGenerador::Resiembra(const Reloj& reloj) {
  const FechaHora f = reloj.Ahora();
  std::uint64_t s = static_cast<std::uint64_t>(DiasDesdeCivil(f.Anio, f.Mes, f.Dia));
  s = s * 86400000ULL + static_cast<std::uint64_t>(
                            ((f.Hora * 60 + f.Minuto) * 60 + f.Segundo) * 1000 + f.Milisegundo);
  s ^= reloj.Milisegundos() * 0x9E3779B97F4A7C15ULL;
  // seed_seq keeps only 32 bits of each value, so the two halves go in separately.
  std::seed_seq semilla{static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(s >> 32)};
  motor_.seed(semilla);
}

double AzarGuion::Siguiente() {
  ++usados_;
  if (valores_.empty()) return 0.0;
  double r = valores_[pos_];
  // After the last value the script starts again from the first.
  pos_ = (pos_ + 1) % valores_.size();
  if (!(r >= 0.0)) r = 0.0;  // NaN too
  if (r >= 1.0) r = std::nextafter(1.0, 0.0);
  return r;
}

}  // namespace tarvelo
