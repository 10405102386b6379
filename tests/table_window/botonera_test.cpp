// The button panel: availability decided on the mouse move, presses of unavailable
// buttons doing nothing, the windows still to come, the colour button, and the new game
// that a modal window leaves to the press that opened it.
#include "juego_raton_fixture.h"

#include "engine/archivo_partida.h"

#include <QDialog>
#include <QTimer>

#include <fstream>

namespace tarvelo::prueba {
namespace {

class Botonera : public JuegoRaton {};

TEST_F(Botonera, AButtonNeverMovedOverOrUnavailableDoesNothing) {
  // Never moved over: nothing at all.
  QTest::mousePress(mesa->Pic_Boton[5], Qt::LeftButton);
  EXPECT_TRUE(sonidos.empty());
  EXPECT_TRUE(kit->Mensajes.empty());
  // Statistics at play 0: the no-entry pointer, and a press does nothing.
  c.mesa.NumJugada = 0;
  c.mesa.JugadorTurno = 4;
  c.partida.FichasVisibles[4] = 2;
  PulsaBoton(4);
  EXPECT_FALSE(mesa->Botonera->BotonDisponible(4));
  EXPECT_EQ(mesa->Pic_Boton[4]->cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_TRUE(sonidos.empty());
  EXPECT_TRUE(kit->Mensajes.empty());
  // Once available it stays so until the next move, whatever happens meanwhile.
  c.mesa.NumJugada = 3;
  QTest::mouseMove(mesa->Pic_Boton[4], QPoint(10, 10));
  EXPECT_TRUE(mesa->Botonera->BotonDisponible(4));
  c.mesa.NumJugada = 0;
  QTest::mousePress(mesa->Pic_Boton[4], Qt::LeftButton);
  EXPECT_EQ(sonidos, std::vector<int>{9});
  ASSERT_EQ(kit->Mensajes.size(), 1u);  // its window is not in this version yet
}

TEST_F(Botonera, RulesOfAvailability) {
  auto& f = c.flujo;
  auto& p = c.partida;
  auto* b = mesa->Botonera;
  EXPECT_FALSE(b->BotonInhabilitado(1));
  f.GrabadoraEncendida = true;
  for (int n : {1, 2, 3, 11}) EXPECT_TRUE(b->BotonInhabilitado(n)) << n;
  for (int n : {5, 8, 10}) EXPECT_FALSE(b->BotonInhabilitado(n)) << n;
  f.GrabadoraEncendida = false;
  f.EligiendoSalida = true;
  for (int n : {2, 3, 6}) EXPECT_TRUE(b->BotonInhabilitado(n)) << n;
  f.EligiendoSalida = false;
  p.PartidaEnJuego = true;
  c.mesa.ManoEnJuego = false;
  EXPECT_TRUE(b->BotonInhabilitado(9));
  c.mesa.ManoEnJuego = true;
  EXPECT_FALSE(b->BotonInhabilitado(9));
  c.mesa.NumJugada = 1;
  EXPECT_TRUE(b->BotonInhabilitado(12));
  c.mesa.NumJugada = 2;
  EXPECT_FALSE(b->BotonInhabilitado(12));
}

TEST_F(Botonera, ColourButtonSwapsItsFaceAndTheFlag) {
  c.partida.PartidaEnJuego = true;
  c.mesa.NumJugada = 3;
  PulsaBoton(12);
  EXPECT_TRUE(c.ajustes.ColorearFichas);
  const QImage encendido = mesa->Pic_Boton[12]->Imagen().copy(0, 0, 40, 40);
  EXPECT_EQ(encendido, k.BmpBoton.copy(446, 54, 40, 40).convertToFormat(encendido.format()));
  QTest::mousePress(mesa->Pic_Boton[12], Qt::LeftButton);
  EXPECT_FALSE(c.ajustes.ColorearFichas);
}

TEST_F(Botonera, HelpOpensTopic2000) {
  std::vector<int> temas;
  struct Ayuda : AyudaKit {
    std::vector<int>& t;
    explicit Ayuda(std::vector<int>& v) : t(v) {}
    void AbreTema(int tema) override { t.push_back(tema); }
  };
  k.Ayuda = std::make_unique<Ayuda>(temas);
  PulsaBoton(8);
  EXPECT_EQ(temas, std::vector<int>{2000});
}

TEST_F(Botonera, AWindowThatLeavesANewGameHasItStartedAfterItCloses) {
  bool ventanaCerrada = false;
  bool partidaTrasVentana = false;
  mesa->Botonera->Ventanas[3] = [&] {
    QDialog ventana(mesa.get());
    QTimer::singleShot(0, &ventana, [&] {
      c.flujo.NuevaPartidaPendiente = true;
      ventana.accept();
    });
    ventana.exec();
    ventanaCerrada = true;
  };
  // The new game's first wait: note that it came after the window, then leave.
  kit->Conductor = [&] {
    if (!c.flujo.EsperandoContinuar || !c.mesa.ManoEnJuego) {
      if (c.flujo.EsperandoContinuar) PulsaContinuar();
      return;
    }
    partidaTrasVentana = ventanaCerrada;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  PulsaBoton(3);
  EXPECT_TRUE(partidaTrasVentana);
  EXPECT_EQ(terminado, 1);
  EXPECT_FALSE(k.VentanaAuxiliarAbierta);
  // A press that leaves no request starts nothing.
  c.flujo.SalirPrograma = false;
  partidaTrasVentana = false;
  mesa->Botonera->Ventanas[3] = [] {};
  PulsaBoton(3);
  EXPECT_FALSE(partidaTrasVentana);
}

TEST_F(Botonera, NewGameAsksToAbandonThenToKeepOrDelete) {
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "202601021530";
  const auto archivo = RutaArchivoPartida(c, c.partida.CodigoPartida);
  std::ofstream(archivo) << "x";
  // "Cancelar": nothing more happens.
  kit->Respuestas = {false};
  PulsaBoton(1);
  EXPECT_EQ(kit->Mensajes, std::vector<std::string>{"Abandonar la partida actual"});
  EXPECT_TRUE(std::filesystem::exists(archivo));
  // "Aceptar", then "Borrar": the file goes and a new game starts.
  bool empezada = false;
  kit->Conductor = [&] {
    if (!c.flujo.EsperandoContinuar) return;
    if (!c.mesa.ManoEnJuego) {
      PulsaContinuar();
      return;
    }
    empezada = true;
    kit->Respuestas = {true};
    PulsaBoton(9);
  };
  kit->Mensajes.clear();
  kit->Respuestas = {true, false};
  PulsaBoton(1);
  ASSERT_GE(kit->Mensajes.size(), 2u);
  EXPECT_EQ(kit->Mensajes[1], "Guardar los datos de la partida");
  EXPECT_FALSE(std::filesystem::exists(archivo));
  EXPECT_TRUE(empezada);
}

TEST_F(Botonera, ExitWithNoGameAsksNothingAndClosingTheWindowSaves) {
  PulsaBoton(9);
  EXPECT_TRUE(kit->Mensajes.empty());
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(c.headless->Cuenta("GuardaConfiguracion"), 1);
  // A second way out does not save twice.
  mesa->close();
  EXPECT_EQ(c.headless->Cuenta("GuardaConfiguracion"), 1);
}

}  // namespace
}  // namespace tarvelo::prueba
