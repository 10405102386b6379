// The texts of the network game's waiting displays: the time line of the
// waiting panel, the connection panel's contents for each role and the time of
// the turn text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvelo {

struct Contexto;

inline const std::string SaltoLineaRed = "\r\n";

// A name of the room's table as the table lists it: 9 single-byte characters,
// blank padded or cut.
std::string NombreDeMesa(const std::string& nombre);

// The caller's text, a line break and "Tiempo de espera: " with the minutes
// (only when there are any) and the seconds waited.
std::string TextoConEspera(const std::string& texto, std::int32_t segundos);

// The connection panel for this computer's role: the administrator lists the
// remote person seats still to play from another computer (not those in
// `automaticos`, lost while connecting and left to the computer, elements
// 1..3) and whether each is connected yet; a client asks for
// patience, and explains the wait while its local address is still in use.
// Both name the TCP ports to open, from `puertoBase` + 1 to `puertoBase` + 4.
struct TextoPanelRed {
  std::string Titulo;
  std::string Texto;
  std::int16_t Lineas = 0;
};
TextoPanelRed TextoEstadoConexion(const Contexto& c, int puertoBase, const std::array<bool, 4>& automaticos);

// The elapsed time of the turn text: minutes, ":" and two-digit seconds.
std::string TiempoTurno(std::int32_t segundos);

}  // namespace tarvelo
