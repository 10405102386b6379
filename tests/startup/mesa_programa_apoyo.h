// The data folder of a running program's tests: a table with no game, and the games its
// folder holds.
#pragma once

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "startup/configuracion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace tarvelo::prueba {

// A table with no game in `datos`: the seats' control, the deal (0: the new game's
// own), a target no two hands reach; the settings without sound or update check, at
// the speed given.
inline void PreparaMesaSinPartida(const std::filesystem::path& datos, const std::array<std::int16_t, 5>& control,
                                  int reparto, int velocidad) {
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  EstableceValoresPartidaNueva(c, false);
  c.partida.CodigoPartida = std::string(CodigoSinPartida);
  c.partida.ControlJugador = control;
  if (reparto != 0) c.partida.SistemaReparto = std::int16_t(reparto);
  c.partida.TantosPartida = c.partida.LimitePartida = 200;
  ASSERT_TRUE(GrabaPartida(c, std::string(CodigoSinPartida), true));
  Contexto ini;
  EstableceConfiguracionPorDefecto(ini);
  ini.partida.CodigoPartida = std::string(CodigoSinPartida);
  ini.ajustes.BuscarActualizaciones = false;
  ini.ajustes.Sonido = false;
  ini.ajustes.VelocidadJuego = std::int16_t(velocidad);
  std::ofstream f(datos / "Tarv36.ini", std::ios::binary | std::ios::trunc);
  f << '"' << ComponeLineaIni(ini) << "\"\r\n";
  ASSERT_TRUE(bool(f));
}

// The game files in the data folder.
inline std::set<std::string> Partidas(const std::filesystem::path& datos) {
  std::set<std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(datos))
    if (e.path().extension() == ".ddt") r.insert(e.path().stem().string());
  return r;
}

}  // namespace tarvelo::prueba
