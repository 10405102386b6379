// The running program's tests at its table: a data folder with a table and no game, the
// games the folder holds, and the Continue button seen on the screen.
#pragma once

#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "startup/configuracion.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// After gtest: Xlib's macros would break its headers.
#include "table_window/programa_x.h"

// The artwork is compiled into a static library: the Continue button's face comes from it.
inline void CargaRecursosMesaPrograma() { Q_INIT_RESOURCE(tarvelo); }

namespace tarvelo::prueba {

// The settings file at the speed given, without sound or update check; the game it
// names is the one the last run left on the table (`conservaPartida`), else none.
inline void EscribeAjustesPrograma(const std::filesystem::path& datos, int velocidad, bool conservaPartida = false) {
  Contexto ini;
  EstableceConfiguracionPorDefecto(ini);
  ini.ajustes.RutaDatos = datos.string() + "/";
  ini.partida.CodigoPartida = std::string(CodigoSinPartida);
  if (conservaPartida && std::filesystem::exists(datos / "Tarv36.ini")) CargaConfiguracion(ini, nullptr);
  ini.ajustes.BuscarActualizaciones = false;
  ini.ajustes.Sonido = false;
  ini.ajustes.VelocidadJuego = std::int16_t(velocidad);
  std::ofstream f(datos / "Tarv36.ini", std::ios::binary | std::ios::trunc);
  f << '"' << ComponeLineaIni(ini) << "\"\r\n";
  ASSERT_TRUE(bool(f));
}

// A table with no game in `datos`: the seats' control, the deal (0: the new game's
// own), a target (by default one no two hands reach); the settings without sound or
// update check, at the speed given.
inline void PreparaMesaSinPartida(const std::filesystem::path& datos, const std::array<std::int16_t, 5>& control,
                                  int reparto, int velocidad, int tantos = 200) {
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  EstableceValoresPartidaNueva(c, false);
  c.partida.CodigoPartida = std::string(CodigoSinPartida);
  c.partida.ControlJugador = control;
  if (reparto != 0) c.partida.SistemaReparto = std::int16_t(reparto);
  c.partida.TantosPartida = c.partida.LimitePartida = std::int16_t(tantos);
  ASSERT_TRUE(GrabaPartida(c, std::string(CodigoSinPartida), true));
  EscribeAjustesPrograma(datos, velocidad);
}

// The game files in the data folder.
inline std::set<std::string> Partidas(const std::filesystem::path& datos) {
  std::set<std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(datos))
    if (e.path().extension() == ".ddt") r.insert(e.path().stem().string());
  return r;
}

// A test of the running program that plays at its table.
class MesaPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    CargaRecursosMesaPrograma();
    cara = QImage(QStringLiteral(":/table/bmpvario.png")).convertToFormat(QImage::Format_RGB32).copy(102, 65, 86, 36);
    ASSERT_FALSE(cara.isNull());
  }
  // Whether the Continue button stands on the table: the edges of its face, away from
  // its caption.
  bool ContinuarALaVista() {
    const QPoint esquina = p.Continuar() - QPoint(43, 18);
    const QImage foto = p.persona->Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto);
    for (const QPoint d : {QPoint(8, 1), QPoint(78, 1), QPoint(8, 34), QPoint(78, 34)})
      if (foto.pixel(esquina + d) != cara.pixel(d)) return false;
    return true;
  }
  // The game the program wrote: the one file that was not there at its start.
  std::string PartidaNueva() {
    for (const std::string& x : Partidas(p.Datos))
      if (!alArrancar.count(x)) return x;
    return {};
  }

  ProgramaEnX p;
  QImage cara;  // the Continue button's face, from the table's picture sheet
  std::set<std::string> alArrancar;
};

}  // namespace tarvelo::prueba
