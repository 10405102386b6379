// The analysis window at start-up: its section boxes show what the settings file keeps,
// and it is laid out in full at its size before the table is shown.
#include "startup/arranque.h"

#include "arranque_apoyo.h"
#include "table_window/analisis.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tarvelo::prueba {
namespace {

// Starts the program twice over one temporary directory and one llavero, so the second start can
// read what the first one saved. Both starts go through Arranca, which puts in a clock that
// advances without waiting and a speaker that reports itself unavailable before Main runs.
class RelojVeloz : public RelojKit {
 public:
  // Each reading moves the time on by 1 ms, so a loop polling this clock for a deadline still
  // ends.
  std::uint32_t Milisegundos() override { return ahora++; }
  void Duerme(int ms) override { ahora += std::uint32_t(ms); }
  std::uint32_t ahora = 1000;
};

class Callado : public AltavozKit {
 public:
  bool Disponible() override { return false; }
  void Para() override {}
  void Toca(const QByteArray&) override {}
};

struct ArranqueAnalisis : ::testing::Test {
  QTemporaryDir tmp;
  LlaveroMemoria llavero;
  std::string instalacion;

  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    instalacion = tmp.path().toStdString() + "/programa";
    std::filesystem::create_directories(instalacion + "/Datos");
  }
  // Callers declare c and k before the result, so the Arranque built on them is destroyed first.
  std::unique_ptr<Arranque> Arranca(Contexto& c, ContextoKit& k) {
    k.Reloj = std::make_unique<RelojVeloz>();
    k.Altavoz = std::make_unique<Callado>();
    c.ajustes.ServidorWeb = "http://127.0.0.1:1";
    auto a = std::make_unique<Arranque>(
        c, k, EntornoArranque{instalacion, tmp.path().toStdString() + "/usuario", QSize(1024, 768), &llavero});
    EXPECT_TRUE(a->Main());
    return a;
  }
};

TEST_F(ArranqueAnalisis, SectionBoxesFromTheSettingsFileAndTheWindowLaidOut) {
  {
    Contexto c;
    ContextoKit k;
    auto a = Arranca(c, k);
    // All three ticked by default.
    for (QCheckBox* casilla : a->VentanaMesa()->Chk_AnaActivar) EXPECT_TRUE(casilla->isChecked());
    // Differs from the all-ticked default, so a second start that ignored the saved file would
    // fail below.
    c.flujo.Chk_AnaActivar = {0, 1, 0};
    ASSERT_TRUE(GuardaConfiguracion(c, &llavero));
  }
  Contexto c;
  ContextoKit k;
  auto a = Arranca(c, k);
  Mesa& mesa = *a->VentanaMesa();
  EXPECT_EQ(c.flujo.Chk_AnaActivar, (std::array<std::int16_t, 3>{0, 1, 0}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mesa.Chk_AnaActivar[std::size_t(i)]->isChecked(), i == 1) << i;
    EXPECT_EQ(mesa.Pic_PulsadorAna[std::size_t(i)]->isEnabled(), i == 1) << i;
  }
  // Expected positions follow the panel's actual size: at a width of 400 the close button must
  // stand at x = 375.
  const int W = mesa.Pic_Analisis->width(), H = mesa.Pic_Analisis->height();
  EXPECT_EQ(mesa.Pic_AnaBotCerrar->pos(), QPoint(W - 25, 6));
  EXPECT_EQ(mesa.Chk_AnaActivar[2]->pos().y(), H - 24);
}

}  // namespace
}  // namespace tarvelo::prueba
