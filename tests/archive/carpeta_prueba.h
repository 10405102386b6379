// A data folder of its own for each test, named after the test and removed at its end,
// with a context pointed at it.
#pragma once

#include "engine/contexto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tarvelo::prueba {

class CarpetaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = std::filesystem::temp_directory_path() /
              ("tarvelo_archivo_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    c.ajustes.RutaDatos = carpeta.string() + "/";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
  }

  std::filesystem::path carpeta;
  Contexto c;
};

}  // namespace tarvelo::prueba
