// Calendar arithmetic on the standard library's civil dates, and the fixed
// widths of the room's name fields.
#include "online_room/sala_interno.h"

#include "engine/texto1252.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tarvelo::sala {

namespace ch = std::chrono;

// Turns civil dates into a linear count of seconds and back, writes and reads digit stamps, and
// shapes text for fixed-width fields and single lines. Differences between dates are taken on the
// seconds count, so month ends and leap years need no special handling. Only the stamp reader
// validates its date; the other functions take the fields as given.
long long SegundosDe(const FechaHora& f) {
  const ch::sys_days dia = ch::year{f.Anio} / ch::month{unsigned(f.Mes)} / ch::day{unsigned(f.Dia)};
  return dia.time_since_epoch().count() * 86400LL + f.Hora * 3600LL + f.Minuto * 60LL + f.Segundo;
}

FechaHora FechaDeSegundos(long long s) {
  long long dias = s / 86400;
  long long resto = s % 86400;
  // Division truncates toward zero, so instants before 1970 leave a negative remainder: -1 becomes
  // day -1 with 86399 seconds, 1969-12-31 23:59:59.
  if (resto < 0) {
    resto += 86400;
    --dias;
  }
  const ch::year_month_day ymd{ch::sys_days{ch::days{dias}}};
  FechaHora f;
  f.Anio = int(ymd.year());
  f.Mes = int(unsigned(ymd.month()));
  f.Dia = int(unsigned(ymd.day()));
  f.Hora = int(resto / 3600);
  f.Minuto = int(resto % 3600 / 60);
  f.Segundo = int(resto % 60);
  return f;
}

namespace {

std::string Dos(int n) {
  char b[8];
  // The double modulo keeps the result in 0..99 even for negative input, so 2024 gives "24" and -1
  // gives "99".
  std::snprintf(b, sizeof b, "%02d", ((n % 100) + 100) % 100);
  return b;
}

}  // namespace

std::string SelloMinutos(const FechaHora& f) {
  return Dos(f.Dia) + Dos(f.Mes) + Dos(f.Anio) + Dos(f.Hora) + Dos(f.Minuto);
}

std::string SelloOrdenable(const FechaHora& f) {
  return Dos(f.Anio) + Dos(f.Mes) + Dos(f.Dia) + Dos(f.Hora) + Dos(f.Minuto) + Dos(f.Segundo);
}

std::string SelloSegundos(const FechaHora& f) { return SelloMinutos(f) + Dos(f.Segundo); }

std::optional<FechaHora> LeeSelloDiaPrimero(std::string_view s, int anioReferencia) {
  if (s.size() != 10 && s.size() != 12) return std::nullopt;
  for (const char ch : s)
    if (ch < '0' || ch > '9') return std::nullopt;
  auto par = [&](std::size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
  FechaHora f;
  f.Dia = par(0);
  f.Mes = par(2);
  const int yy = par(4);
  f.Hora = par(6);
  f.Minuto = par(8);
  f.Segundo = s.size() == 12 ? par(10) : 0;
  // The century that puts the year nearest the reference year.
  const int siglo = anioReferencia - ((anioReferencia % 100) + 100) % 100;
  // With reference 2095 and yy 03, 2003 is 92 years off and 2103 only 8, so 2103 wins. A tie keeps
  // the reference's own century.
  int mejor = siglo + yy;
  for (const int otro : {siglo - 100 + yy, siglo + 100 + yy})
    if (std::abs(otro - anioReferencia) < std::abs(mejor - anioReferencia)) mejor = otro;
  f.Anio = mejor;
  if (!EsFechaHoraValida(f)) return std::nullopt;
  return f;
}

long long MinutosEntre(const FechaHora& desde, const FechaHora& hasta) {
  FechaHora a = desde, b = hasta;
  // Dropping the seconds first makes 10:00:59 to 10:01:00 count as one minute.
  a.Segundo = b.Segundo = 0;
  return (SegundosDe(b) - SegundosDe(a)) / 60;
}

std::string Campo(std::string_view utf8, std::size_t ancho) {
  // In single bytes, the resize counts characters and cannot split a UTF-8 sequence.
  std::string bytes = Utf8ACp1252(utf8);
  bytes.resize(ancho, ' ');
  return Cp1252AUtf8(bytes);
}

std::string Recorta(std::string_view texto) {
  const auto i = texto.find_first_not_of(' ');
  if (i == std::string_view::npos) return {};
  const auto f = texto.find_last_not_of(' ');
  return std::string(texto.substr(i, f - i + 1));
}

std::string UnaLinea(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    // Zero at the end of the text lets a final lone 0xC2 be copied unchanged.
    const auto siguiente = i + 1 < texto.size() ? static_cast<unsigned char>(texto[i + 1]) : 0;
    if (b < 0x20 || b == 0x7F) {
      r += ' ';
    } else if (b == 0xC2 && siguiente >= 0x80 && siguiente <= 0x9F) {
      r += ' ';  // U+0080..U+009F
      // Skips the second byte, so the two-byte control yields one blank.
      ++i;
    } else {
      r += char(b);
    }
  }
  return r;
}

}  // namespace tarvelo::sala
