// Game codes, their date text and the centred title line.
#include "engine/codigos.h"

#include <filesystem>
#include <fstream>

#include "engine/contexto.h"
#include "engine/texto1252.h"

namespace tarvelo {
namespace {

// Bounds the search for a free minute; a folder that holds a file for every
// minute of a year is not a game folder.
constexpr long kMaxIntentos = 527040;

bool ExisteArchivoPartida(const std::string& rutaDatos, const std::string& codigo) {
  const std::filesystem::path ruta = std::filesystem::path(rutaDatos) / (codigo + ".ddt");
  std::ifstream f(ruta, std::ios::binary);
  return f.is_open();
}

// Expects digits only and does not check them. FechaHoraDeCodigo has done so before calling, and
// passes at most four, so the sum cannot overflow.
int Numero(std::string_view digitos) {
  int n = 0;
  for (char c : digitos) n = n * 10 + (c - '0');
  return n;
}

// Expects n >= 0; 7 gives "07", and above 99 only the last two digits remain.
std::string DosDigitos(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

bool EsCodigoReservado(std::string_view codigo) {
  return codigo == CodigoSinPartida || codigo == CodigoRecuperacion;
}

std::optional<FechaHora> FechaHoraDeCodigo(std::string_view codigo) {
  if (codigo.size() != 12) return std::nullopt;
  for (char c : codigo)
    if (c < '0' || c > '9') return std::nullopt;
  FechaHora f;
  f.Anio = Numero(codigo.substr(0, 4));
  f.Mes = Numero(codigo.substr(4, 2));
  f.Dia = Numero(codigo.substr(6, 2));
  f.Hora = Numero(codigo.substr(8, 2));
  f.Minuto = Numero(codigo.substr(10, 2));
  // Twelve digits are not enough: "201102301200" fails because February has no day 30. The
  // reserved codes fail too, one for its year 0 and the other for its month 88, which is why
  // CodigoPermiteRuta asks for them separately.
  if (f.Anio < 1 || !EsFechaHoraValida(f)) return std::nullopt;
  return f;
}

bool EsCodigoFecha(std::string_view codigo) { return FechaHoraDeCodigo(codigo).has_value(); }

bool CodigoPermiteRuta(std::string_view codigo) {
  return EsCodigoReservado(codigo) || EsCodigoFecha(codigo);
}

std::string CodigoDeFechaHora(const FechaHora& f) {
  const int anio = f.Anio < 0 ? 0 : f.Anio % 10000;
  return DosDigitos(anio / 100) + DosDigitos(anio % 100) + DosDigitos(f.Mes) +
         DosDigitos(f.Dia) + DosDigitos(f.Hora) + DosDigitos(f.Minuto);
}

std::string NuevoCodigoPartida(Contexto& c) {
  FechaHora candidato = c.reloj->Ahora();
  // When the clock has not passed the last code handed out, because two games start in the same
  // minute or the clock was set back, the search starts one minute after that code: with 16:32
  // already given, at 16:33. A last code that is no real date is ignored.
  const std::string& ultimo = c.ajustes.UltimoCodigoEntregado;
  // Codes of real dates sort as their texts do.
  if (const auto previo = FechaHoraDeCodigo(ultimo);
      previo && CodigoDeFechaHora(candidato) <= ultimo)
    candidato = SumaMinutos(*previo, 1);

  std::string codigo = CodigoDeFechaHora(candidato);
  for (long intento = 0;
       intento < kMaxIntentos && ExisteArchivoPartida(c.ajustes.RutaDatos, codigo); ++intento) {
    candidato = SumaMinutos(candidato, 1);
    codigo = CodigoDeFechaHora(candidato);
  }
  // Remembering the code keeps the next call from giving it again even if no file has been saved
  // under it yet.
  c.ajustes.UltimoCodigoEntregado = codigo;
  return codigo;
}

std::string FechaDeCodigoPartida(std::string_view codigo) {
  const auto f = FechaHoraDeCodigo(codigo);
  if (!f) return std::string(17, ' ');
  // The month indexes the table directly; FechaHoraDeCodigo has already limited it to 1..12.
  return std::to_string(f->Dia) + ' ' + NombreMes[static_cast<std::size_t>(f->Mes)].substr(0, 3) +
         ' ' + std::string(codigo.substr(0, 4)) + ' ' + std::string(codigo.substr(8, 2)) + ':' +
         std::string(codigo.substr(10, 2));
}

std::string CentraEntreParentesis(std::string_view texto) {
  const std::string recortado = RecortaBlancos(texto);
  if (recortado.empty()) return {};
  const std::string entre = "(" + recortado + ")";
  long longitud = 0;  // characters, not UTF-8 bytes
  // UTF-8 continuation bytes have the top bits 10 and are not counted, so an accented letter of
  // two bytes counts as one character.
  for (char ch : entre) longitud += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  // "(Mano 3)" has 8 characters, so (47 - 8) / 2 gives 19 blanks. The length test keeps a longer
  // text from producing a negative count, which would become a huge size in the cast below.
  const long blancos = longitud < 47 ? (47 - longitud) / 2 : 0;
  return std::string(static_cast<std::size_t>(blancos), ' ') + entre;
}

}  // namespace tarvelo
