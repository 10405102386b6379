// Applying the configuration on a client. The check reads the record as a
// saved game's record 1 is read, on a copy of the game, and writes it back:
// a field the reader had to repair or could not read comes back different,
// so the reader's own ranges and repairs decide what a field may hold.
#include "network_game/configuracion_red.h"

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/totales.h"

#include <utility>
#include <vector>

namespace tarvelo {

namespace {

// First column of protocol seat i's block.
constexpr int ColumnaAsiento(int i) { return 31 * (i - 1) + 13; }
constexpr int ColumnaTantosSalida = 184;

// The columns a client takes (beside the names, taken as they stand), as
// (first, last): the game code, each seat's level, state, control and
// character, the rules and the flags, the counts and targets.
std::vector<std::pair<int, int>> ColumnasTomadas() {
  std::vector<std::pair<int, int>> r{{1, 12}};
  for (int i = 1; i <= 4; ++i) {
    const int b = ColumnaAsiento(i);
    r.emplace_back(b + 9, b + 12);
    r.emplace_back(b + 14, b + 15);
  }
  r.emplace_back(153, 169);
  r.emplace_back(178, ColumnaTantosSalida - 1);
  r.emplace_back(ColumnaTantosSalida + 3, 190);
  return r;
}

// Reads the record as the game file's reader would, on a copy of the game:
// false when any field taken would not come back as written.
bool LeeConfiguracion(const Contexto& c, const std::string& registro, EstadoPartida& leido,
                      std::int16_t& tantosSalida) {
  const RegistroFijo r = RegistroFijo::DesdeBytes(registro);
  if (c.flujo.PuestoRed < 1 || c.flujo.PuestoRed > 3) return false;

  Contexto copia;
  copia.partida = c.partida;
  copia.partida.RegistroGeneral = r.Bytes();
  copia.flujo.PuestoRed = c.flujo.PuestoRed;
  copia.ajustes.RutaDatos = c.ajustes.RutaDatos;
  if (!CargaRegistroGeneral(copia)) return false;
  leido = copia.partida;
  ComponeRegistroGeneral(copia);
  const RegistroFijo escrito = RegistroFijo::DesdeBytes(copia.partida.RegistroGeneral);
  for (const auto& [desde, hasta] : ColumnasTomadas()) {
    if (r.LeeBytes(desde, hasta - desde + 1) != escrito.LeeBytes(desde, hasta - desde + 1)) return false;
  }
  // The reader zeroes the points of the first scoring hand on a game not yet
  // past its first hand; the administrator may still hold them then.
  const auto leidos = r.LeeNumero(ColumnaTantosSalida, 3);
  if (!leidos || *leidos < 0 || *leidos > 250) return false;
  tantosSalida = static_cast<std::int16_t>(*leidos);
  return true;
}

}  // namespace

bool ConfiguracionRedValida(const Contexto& c, const std::string& registro) {
  EstadoPartida leido;
  std::int16_t tantosSalida = 0;
  return LeeConfiguracion(c, registro, leido, tantosSalida);
}

bool RecibeConfiguracionRed(Contexto& c, ParteConfiguracion parte) {
  const RegistroFijo r = RegistroFijo::DesdeBytes(c.partida.RegistroGeneral);
  EstadoPartida leido;
  std::int16_t tantosSalida = 0;
  if (!LeeConfiguracion(c, c.partida.RegistroGeneral, leido, tantosSalida)) return false;

  auto& p = c.partida;
  if (parte != ParteConfiguracion::Reparto) {
    p.CodigoPartida = leido.CodigoPartida;
    for (int i = 1; i <= 4; ++i) {
      const std::int16_t l = JugadorLocalDeRed(c, static_cast<std::int16_t>(i));
      p.NombreJugador[l] = r.LeeTextoRecortado(ColumnaAsiento(i), 9);
      p.NivelJugador[l] = leido.NivelJugador[i];
      p.EstadoJugador[l] = leido.EstadoJugador[i];
      p.ControlJugador[l] = leido.ControlJugador[i];
      p.CaracterJugador[l] = leido.CaracterJugador[i];
    }
    p.PausaEntreJugadas = leido.PausaEntreJugadas;
    p.PararSiPasa = leido.PararSiPasa;
    p.FichasPorJugador = leido.FichasPorJugador;
    p.RemanentesMonton = leido.RemanentesMonton;
    // The administrator's seat is played from its computer; this computer's own
    // person plays with his tiles in sight; everybody else's are hidden.
    for (int l = 1; l <= 4; ++l) p.FichasVisibles[l] = 1;
    p.ControlJugador[JugadorLocalDeRed(c, 4)] = 3;
    p.ControlJugador[4] = 1;
    p.FichasVisibles[4] = 2;
  }
  if (parte == ParteConfiguracion::Toda) {
    PonReglas(p, ReglasDe(leido), true);
    p.TantosSalida = tantosSalida;
  } else if (parte == ParteConfiguracion::Reparto) {
    // Held until this deal, it may have been composed before the administrator ended
    // the hand this computer has ended since: the points of the first scoring hand
    // are this computer's own, and the limit is worked out from them.
    PonReglas(p, ReglasDe(leido), true);
    PonLimitePartida(c);
  }
  CalculaValoresDerivados(c);
  return true;
}

}  // namespace tarvelo
