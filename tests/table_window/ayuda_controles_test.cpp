// F1 on the table window: the topic of the control with the focus, which panels and
// buttons take on a click; and a key sent to a focused control acts once, not again on
// its way up to the window.
#include "juego_raton_fixture.h"

#include "table_window/teclas.h"
#include "window_kit/ayuda_contextual.h"

#include <QLineEdit>

namespace tarvelo::prueba {
namespace {

struct AyudaAnotada : AyudaKit {
  std::vector<int>& temas;
  explicit AyudaAnotada(std::vector<int>& t) : temas(t) {}
  void AbreTema(int tema) override { temas.push_back(tema); }
};

class AyudaControles : public JuegoRaton {
 protected:
  void SetUp() override {
    JuegoRaton::SetUp();
    k.Ayuda = std::make_unique<AyudaAnotada>(temas);
    mesa->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mesa.get()));
  }
  // F1 where the window sends it; the topic it opened, 0 for none.
  int F1() {
    const auto antes = temas.size();
    QWidget* destino = mesa->focusWidget() ? mesa->focusWidget() : mesa.get();
    QTest::keyClick(destino, Qt::Key_F1);
    return temas.size() > antes ? temas.back() : 0;
  }
  std::vector<int> temas;
};

TEST_F(AyudaControles, AClickGivesAPanelTheFocusAndF1ItsTopic) {
  mesa->DibujaBotonContinuar(1);
  c.flujo.EsperandoContinuar = false;
  mesa->Paneles.Pic_Grabadora->show();
  const struct {
    QWidget* control;
    QPoint punto;
    int tema;
  } casos[] = {
      {mesa->Pic_Botonera, {5, 5}, 2000},
      {mesa->Pic_Boton[5], {10, 10}, 2175},  // never moved over: the press does nothing else
      {mesa->Pic_BotContinuar, {10, 10}, 2220},
      {mesa->Paneles.Pic_Grabadora, {60, 5}, 2300},
      {mesa->Pic_DatosPartida, {120, 20}, 2400},
  };
  for (const auto& caso : casos) {
    QTest::mouseClick(caso.control, Qt::LeftButton, {}, caso.punto);
    EXPECT_EQ(mesa->focusWidget(), caso.control) << caso.tema;
    EXPECT_EQ(F1(), caso.tema);
  }
  EXPECT_TRUE(kit->Mensajes.empty());
  // The key panel, on show until a key is released.
  mesa->Teclado->MuestraListaTeclas();
  QTest::mouseClick(mesa->Teclado->Pic_InfoTecFun, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(F1(), 2450);
  // The title box, focused by typing in it.
  c.partida.PartidaEnJuego = true;
  mesa->DibujaDatosPartida();
  QTest::mouseClick(mesa->Paneles.Txt_DPTitulo, Qt::LeftButton);
  EXPECT_EQ(F1(), 2400);
}

TEST_F(AyudaControles, EachPanelButtonCarriesItsTopic) {
  const int temasBotones[13] = {0, 2105, 2110, 2150, 2170, 2175, 2180, 2190, 2200, 2210, 2230, 2240, 2250};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(TemaAyuda(mesa->Pic_Boton[std::size_t(n)]), temasBotones[n]) << n;
    mesa->Pic_Boton[std::size_t(n)]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(F1(), temasBotones[n]) << n;
  }
  // The table itself carries none.
  mesa->setFocus();
  EXPECT_EQ(F1(), 0);
}

TEST_F(AyudaControles, AKeyToAFocusedControlActsOnce) {
  mesa->Pic_Botonera->setFocus(Qt::MouseFocusReason);
  QTest::keyPress(mesa->Pic_Botonera, Qt::Key_F3);
  EXPECT_EQ(c.ajustes.VelocidadJuego, 95);
  c.partida.PartidaEnJuego = true;
  c.mesa.ManoEnJuego = false;
  mesa->DibujaBotonContinuar(1);
  sonidos.clear();
  QTest::keyClick(mesa->Pic_Botonera, 'x');
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
  EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), 6), 1);
}

}  // namespace
}  // namespace tarvelo::prueba
