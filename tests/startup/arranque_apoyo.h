// Test support for the start-up: a keyring that lives in memory, a data folder
// in a throw-away directory, and readers of the messages the headless kit saw.
#pragma once

#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "startup/configuracion.h"
#include "startup/llavero.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo::prueba {

class LlaveroMemoria final : public Llavero {
 public:
  bool GuardaClave(const std::string& usuario, const std::string& clave) override {
    if (!responde) return false;
    claves[usuario] = clave;
    return true;
  }
  std::optional<std::string> LeeClave(const std::string& usuario) override {
    if (!responde || !claves.count(usuario)) return std::nullopt;
    return claves[usuario];
  }
  void BorraClave(const std::string& usuario) override {
    if (responde) claves.erase(usuario);
  }
  std::map<std::string, std::string> claves;
  bool responde = true;
};

inline std::string LeeArchivo(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void EscribeArchivo(const std::filesystem::path& ruta, const std::string& bytes) {
  std::filesystem::create_directories(ruta.parent_path());
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// A context whose data folder is a fresh directory and whose settings service is the real one.
struct ConDatos : ::testing::Test {
  QTemporaryDir tmp;
  Contexto c;
  LlaveroMemoria llavero;
  ServicioConfiguracion config{c, &llavero};
  std::filesystem::path datos;

  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    datos = std::filesystem::path(tmp.path().toStdString()) / "Datos";
    std::filesystem::create_directories(datos);
    c.ajustes.RutaDatos = datos.string() + "/";
    c.config = &config;
  }
  std::filesystem::path Ini() const { return datos / "Tarv36.ini"; }
  std::vector<LlamadaServicio> Mensajes() const { return c.headless->De("MuestraMensaje"); }
  std::vector<std::string> TextosMensajes() const {
    std::vector<std::string> r;
    for (const auto& m : Mensajes()) r.push_back(m.argumentos.at(1));
    return r;
  }
};

}  // namespace tarvelo::prueba
