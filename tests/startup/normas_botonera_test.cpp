// The rules window opened by panel button 3 of a real table window: the game that
// leaving Tutorial mode brings back, and the Tutorial's new game, start only once the
// window has closed; and button 7, which switches the mode off before the room.
#include "normas_apoyo.h"

#include "engine/archivo_partida.h"
#include "engine/mesa.h"
#include "startup/normas_tutorial.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"

#include <QApplication>

namespace tarvelo::prueba {
namespace {

class BotonNormas : public NormasTest {
 protected:
  void SetUp() override {
    NormasTest::SetUp();
    mesa = CreaMesa();
    mesa->show();
    mesa->Botonera->Ventanas[3] = [this] { AbreNormas(c, k, mesa.get()); };
    mesa->Botonera->DescartaAjustesTutorial = [this] { DescartaAjustesTutorial(c); };
    // The first turn of the game started after the window: note what stood then, and end.
    auto primerTurno = [this](Contexto&) {
      if (turno.empty()) {
        turno = c.partida.CodigoPartida;
        ventanaAbierta = mesa->findChild<Normas*>() != nullptr || QApplication::activeModalWidget() != nullptr;
      }
      c.flujo.SalirPrograma = true;
    };
    c.headless->AlElegirJugada = primerTurno;
    c.headless->CadaEvento = primerTurno;
  }

  // Moves over button n and presses it; `paso` then runs on the rules window once it is up.
  void PulsaBoton(int n, std::function<void(Normas&)> paso = {}) {
    QWidget* b = mesa->Pic_Boton[n];
    Envia(*b, QEvent::MouseMove, 10, 10);
    ASSERT_TRUE(mesa->Botonera->BotonDisponible(n)) << n;
    if (paso)
      Luego([this, paso] {
        Normas* v = mesa->findChild<Normas*>();
        ASSERT_NE(v, nullptr);
        paso(*v);
      });
    Envia(*b, QEvent::MouseButtonPress, 10, 10);
  }

  std::unique_ptr<Mesa> mesa;
  std::string turno;
  bool ventanaAbierta = true;
};

TEST_F(BotonNormas, LeavingTutorialModeResumesTheEarlierGameOnceTheWindowHasClosed) {
  // The user's game set aside, and the Tutorial's game on the table.
  auto& p = c.partida;
  p.CodigoPartida = "201503141530";
  p.PartidaEnJuego = true;
  p.NumMano = 2;
  p.SistemaReparto = 2;
  p.NombreJugador[2] = "Berta";
  // Its hand dealt and on the table, not led yet: seven tiles to each seat in tile order.
  for (std::int16_t t = 1; t <= 28; ++t)
    c.mesa.Manos[std::size_t((t - 1) / 7 + 1)][std::size_t((t - 1) % 7 + 1)] = {ValorMayorFicha(t),
                                                                                 ValorMenorFicha(t), FichaEnMano};
  c.mesa.FichasRecibidas = c.mesa.FichasEnMano = {0, 7, 7, 7, 7};
  c.mesa.ManoEnJuego = true;
  c.mesa.NumJugada = 1;
  ASSERT_TRUE(GrabaPartida(c, p.CodigoPartida));
  p.CodigoPartidaPrevia = p.CodigoPartida;
  p.CodigoPartida = "201503141600";
  p.NombreJugador[2] = "Robot";
  p.ModalidadTutorial = true;

  PulsaBoton(3, [this](Normas& v) {
    c.flujo.NuevaPartidaPendiente = true;  // asked for earlier in this opening: not carried out
    Pulsa(v.Pic_Buleano71);
  });
  EXPECT_EQ(turno, "201503141530");
  EXPECT_FALSE(ventanaAbierta);
  EXPECT_EQ(p.NombreJugador[2], "Berta");
  EXPECT_FALSE(p.ModalidadTutorial);
  EXPECT_FALSE(c.flujo.ReanudarPartidaPendiente);
  EXPECT_EQ(c.headless->Cuenta("LimpiaMesa"), 1);  // resumed once, no new game on top
}

TEST_F(BotonNormas, TheTutorialsNewGameStartsOnceTheWindowHasClosed) {
  auto& p = c.partida;
  p.CodigoPartida = "201503141530";
  p.PartidaEnJuego = true;
  p.ControlJugador[4] = 1;
  PulsaBoton(3, [this](Normas& v) {
    Pulsa(v.Pic_Buleano71);
    Pulsa(v.Pic_BotSalir);
  });
  EXPECT_FALSE(ventanaAbierta);
  EXPECT_FALSE(turno.empty());
  EXPECT_NE(turno, "201503141530");
  EXPECT_TRUE(p.ModalidadTutorial);
  EXPECT_EQ(p.ControlJugador[4], 2);
  EXPECT_EQ(p.CodigoPartidaPrevia, "201503141530");
}

TEST_F(BotonNormas, ButtonSevenKeepsTheSetAsideGameWhileItsRoomIsOpenAfterLeavingTutorialMode) {
  bool conservaEnSala = false;
  int salas = 0;
  mesa->Botonera->Ventanas[7] = [&] {
    conservaEnSala = c.flujo.SalaTrasTutorial;
    ++salas;
  };
  c.partida.ModalidadTutorial = true;
  ASSERT_TRUE(GuardaAjustesTutorial(c));
  c.headless->Respuestas = {false};  // "Cancelar": stays in Tutorial mode
  PulsaBoton(7);
  EXPECT_EQ(salas, 0);
  EXPECT_TRUE(c.partida.ModalidadTutorial);
  EXPECT_TRUE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));

  PulsaBoton(7);
  EXPECT_EQ(salas, 1);
  EXPECT_TRUE(conservaEnSala);
  EXPECT_FALSE(c.flujo.SalaTrasTutorial);
  EXPECT_FALSE(c.partida.ModalidadTutorial);
  EXPECT_FALSE(std::filesystem::exists(datos / NombreArchivoAjustesTutorial));

  // Outside Tutorial mode the room's entering sets the slot as it always did.
  PulsaBoton(7);
  EXPECT_EQ(salas, 2);
  EXPECT_FALSE(conservaEnSala);
}

}  // namespace
}  // namespace tarvelo::prueba
