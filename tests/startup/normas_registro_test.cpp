// Every rule and seat setting that the administrator's windows can give the game, at
// the limits of its control, goes into the general record (the configuration message
// and record 1 of the game file) in a form that reads back as written: composed, read
// and composed again it is the same record, and every client takes it.
#include "normas_apoyo.h"

#include "engine/registro_general.h"
#include "engine/texto1252.h"
#include "network_game/configuracion_red.h"

#include <functional>
#include <string>

namespace tarvelo::prueba {
namespace {

class NormasRegistroTest : public NormasTest {
 protected:
  void SetUp() override {
    NormasTest::SetUp();
    c.partida.CodigoPartida = "202603011200";
  }

  // The record the administrator (seat 4) composes of the game on the table: read back
  // it composes the same, and the client at each seat takes it.
  void CompruebaRegistro(const std::string& que) {
    SCOPED_TRACE(que);
    Contexto administrador;
    administrador.partida = c.partida;
    administrador.flujo.PuestoRed = 4;
    ComponeRegistroGeneral(administrador);
    const std::string escrito = administrador.partida.RegistroGeneral;

    Contexto leido;
    leido.partida = c.partida;
    leido.partida.RegistroGeneral = escrito;
    leido.ajustes.RutaDatos = c.ajustes.RutaDatos;
    ASSERT_TRUE(CargaRegistroGeneral(leido));
    ComponeRegistroGeneral(leido);
    const std::string otraVez = leido.partida.RegistroGeneral;
    std::size_t columna = 0;
    while (columna < escrito.size() && columna < otraVez.size() && escrito[columna] == otraVez[columna]) ++columna;
    EXPECT_EQ(otraVez, escrito) << "first column that differs: " << columna + 1;

    for (int puesto = 1; puesto <= 3; ++puesto) {
      Contexto cliente;
      cliente.flujo.JuegoEnRed = true;
      cliente.flujo.RolRed = 2;
      cliente.flujo.PuestoRed = std::int16_t(puesto);
      EXPECT_TRUE(ConfiguracionRedValida(cliente, escrito)) << "client at seat " << puesto;
    }
  }

  // Two seats in an individual game.
  void DosJugadores() {
    c.partida.EstadoJugador = {0, 2, 1, 2, 1};
    c.partida.NumJugadores = 2;
    c.partida.ModoJuego = 2;
    IniciaLimitesSpin(c);
  }
};

// Typed into the spins, in range, beyond it, off the step; each left for the next control.
TEST_F(NormasRegistroTest, TypedPointsAndTilesReadBackAsWritten) {
  const struct {
    int spin;
    bool dosJugadores;
    const char* tecleado;
  } casos[] = {
      {111, false, "5"},   {111, false, "995"}, {111, false, "4"},   {111, false, "999"},
      {111, false, "12"},  {111, false, "102"}, {111, false, "993"}, {111, false, "007"},
      {112, true, "7"},    {112, true, "14"},   {112, true, "99"},   {113, true, "0"},
      {113, true, "14"},   {113, true, "20"},   {112, false, "9"},   {113, false, "3"},
  };
  for (const auto& caso : casos) {
    c.partida.TantosPartida = 30;
    c.partida.FichasPorJugador = 7;
    c.partida.RemanentesMonton = 0;
    if (caso.dosJugadores) DosJugadores();
    Abre();
    Teclea(caso.spin, QString::fromUtf8(caso.tecleado));
    // The box shows what was stored.
    const auto& p = c.partida;
    const int guardado = caso.spin == 111 ? p.TantosPartida : caso.spin == 112 ? p.FichasPorJugador : p.RemanentesMonton;
    EXPECT_EQ(ventana->SpinDe(caso.spin)->Tex_Spin()->text().toInt(), guardado) << caso.tecleado;
    CompruebaRegistro(std::to_string(caso.spin) + " typed " + caso.tecleado);
  }
}

// Every option of every selector (the game mode stepped an odd number of times, so
// the selectors after it in both modes), the switch of the first hand's points (the limit at
// its top, 995 and a first hand of 57), and the seat settings at the limits of their
// controls.
TEST_F(NormasRegistroTest, SelectorsSwitchesAndSeatsReadBackAsWritten) {
  Abre();
  for (int n = 35; n <= 44; ++n) {
    for (int paso = 1; paso <= 5; ++paso) {
      PulsaSelector(n);
      CompruebaRegistro("selector " + std::to_string(n) + " step " + std::to_string(paso));
    }
  }

  auto& p = c.partida;
  p.SistemaAnotacion = 2;
  PartidaEn(3);
  p.ResultadosMano[1] = {1, 2, 1, 57};
  p.ResultadosMano[2] = {2, 1, 2, 31};
  Normas& v = Abre();
  Teclea(111, QStringLiteral("995"));
  Pulsa(v.Pic_Buleano72);
  ASSERT_TRUE(p.TantosMasSalida);
  EXPECT_EQ(p.LimitePartida, 999);
  CompruebaRegistro("points plus the first hand's at the top");
  Pulsa(v.Pic_Buleano72);
  CompruebaRegistro("points plus the first hand's off");

  const std::function<void()> asientos[] = {
      [&] { p.NivelJugador = {0, 0, 0, 0, 0}; },
      [&] { p.NivelJugador = {0, 100, 100, 100, 100}; },
      [&] { p.ControlJugador = {0, 3, 3, 3, 1}; },
      [&] { p.ControlJugador = {0, 1, 2, 3, 2}; },
      [&] { p.CaracterJugador = {0, 1, 2, 3, 1}; },
      [&] { p.CaracterJugador = {0, 3, 3, 3, 3}; },
      // As the personalisation window keeps a typed name.
      [&] { p.NombreJugador = {"", NombreTitulado("abcdefghi"), "A", "", NombreTitulado("ñandú ñu")}; },
      [&] { p.SentidoJuego = 1; },
      [&] { p.PausaEntreJugadas = true; p.PararSiPasa = true; },
      [&] { p.PausaEntreJugadas = false; p.PararSiPasa = false; },
      [&] { DosJugadores(); },
  };
  for (std::size_t i = 0; i < std::size(asientos); ++i) {
    asientos[i]();
    CompruebaRegistro("seats " + std::to_string(i));
  }
}

}  // namespace
}  // namespace tarvelo::prueba
