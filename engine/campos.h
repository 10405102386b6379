// Fixed-column records: the game file's records and the network payloads are
// single-byte (Windows-1252) texts of fixed length whose fields sit at fixed
// columns. Every record reader and writer goes through RegistroFijo, so the
// padding, cutting and reading rules live in one place.
//
// Columns are numbered from 1 and widths count bytes of the single-byte form.
// A field that falls partly outside the record is cut at its end (writing) or
// read as blanks beyond it (reading); nothing ever touches memory outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// Length of the game file's records (general and hand records).
inline constexpr std::size_t LongitudRegistro = 3730;
// Length of a network chat record: sender (9), time (5) and text (200).
inline constexpr std::size_t LargoRegistroChat = 214;

class RegistroFijo {
 public:
  // A record of `longitud` blanks.
  explicit RegistroFijo(std::size_t longitud = LongitudRegistro);

  // A record taken from raw bytes (a file or a socket): a short text is
  // completed with blanks, a long one is cut to `longitud`.
  static RegistroFijo DesdeBytes(std::string_view bytes,
                                 std::size_t longitud = LongitudRegistro);

  // The single-byte text, exactly Longitud() bytes, ready for the file.
  const std::string& Bytes() const { return bytes_; }
  std::size_t Longitud() const { return bytes_.size(); }

  // Every column back to blank.
  void Limpia();

  // --- Writing -----------------------------------------------------------

  // Decimal digits right-aligned and zero-padded to `ancho`; a negative value
  // is "-" followed by the zero-padded digits. The text is then cut to its
  // leftmost `ancho` characters: 1000 in 3 columns is "100", -5 in 3 columns
  // is "-00", -5 in 1 column is "-".
  void PonNumero(int columna, int ancho, long valor);

  // One column holding the first character of the plain decimal text
  // (12 gives "1", -3 gives "-").
  void PonPrimerCaracter(int columna, long valor);

  // The absolute value, zero-padded and cut as PonNumero.
  void PonAbsoluto(int columna, int ancho, long valor);

  // Two columns: "-1" for true, "0 " for false.
  void PonIndicador(int columna, bool valor);

  // A UTF-8 text converted to Windows-1252, left-aligned, cut to `ancho`
  // bytes and padded with blanks.
  void PonTexto(int columna, int ancho, std::string_view utf8);

  // --- Reading -----------------------------------------------------------
  // A field "holds a number" when, leading and trailing blanks aside, it is an
  // optional sign followed by decimal digits and nothing else.

  // The whole field as a number, or nothing when it holds no number.
  std::optional<int> LeeNumero(int columna, int ancho) const;

  // General rule: the variable takes the field's number; a field holding no
  // number (or one that does not fit the variable) leaves it unchanged.
  // Returns whether the variable was set.
  bool LeeNumeroSiHay(int columna, int ancho, std::int16_t& variable) const;
  bool LeeNumeroSiHay(int columna, int ancho, int& variable) const;

  // Seat fields: the number at the start of the field (leading blanks skipped,
  // anything after it ignored); 0 when the field does not start with one.
  int LeeNumeroInicial(int columna, int ancho) const;

  // Play fields: the field's number, 0 when it holds none.
  int LeeNumeroOCero(int columna, int ancho) const;

  // Flags: "-1" is true, "0" false, any other number non-zero is true; a field
  // holding no number leaves the flag unchanged. Always two columns.
  bool LeeIndicadorSiHay(int columna, bool& variable) const;

  // The columns as they stand, converted to UTF-8 (blanks kept).
  std::string LeeTexto(int columna, int ancho) const;

  // The columns with leading and trailing blanks removed, in UTF-8.
  std::string LeeTextoRecortado(int columna, int ancho) const;

  // The raw single-byte columns as they stand (blanks beyond the record).
  std::string LeeBytes(int columna, int ancho) const;

 private:
  void PonBytes(int columna, int ancho, std::string_view bytes);

  std::string bytes_;
};

}  // namespace tarvelo
