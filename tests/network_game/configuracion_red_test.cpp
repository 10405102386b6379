// The configuration message on a client: the administrator's players put in
// the client's own seat numbering, the corrections of control and tiles shown,
// the rules and what is derived from them; a record with any field the game
// file's reader would not take as written changes nothing.
#include <gtest/gtest.h>

#include "engine/campos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "network_game/configuracion_red.h"

#include <array>
#include <string>

namespace tarvelo {
namespace {

// The administrator's game: Oeste, Norte (a computer at level 50), Este and
// Sur (the administrator); individual mode, Este not seated; play to the
// right; rules away from their defaults.
std::string RegistroDelAdministrador() {
  Contexto a;
  auto& p = a.partida;
  // Index 0 is left empty so that seats 1 to 4 index the array directly, as they do in the game's
  // own arrays.
  const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
  // Gives all four seats a remote person's settings; the lines after the loop then override seats
  // 2, 3 and 4, so they must stay below it.
  for (int s = 1; s <= 4; ++s) {
    p.NombreJugador[s] = nombres[s];
    p.NivelJugador[s] = 100;
    p.EstadoJugador[s] = 1;
    p.ControlJugador[s] = 3;
    p.CaracterJugador[s] = 2;
    p.FichasVisibles[s] = 1;
  }
  p.NivelJugador[2] = 50;
  p.ControlJugador[2] = 2;
  p.CaracterJugador[2] = 3;
  p.EstadoJugador[3] = 2;
  p.ControlJugador[4] = 1;
  p.FichasVisibles[4] = 2;
  p.CodigoPartida = "202602281945";
  p.SentidoJuego = 1;
  // Has to go with the empty seat 3: the same record with mode 1 is one of those the bad-field
  // test expects refused.
  p.ModoJuego = 2;
  p.SistemaReparto = 3;
  p.JugadorConNDobles = 3;
  p.TurnoSalida = 4;
  p.PrimeraMano = 2;
  p.SistemaAnotacion = 2;
  p.PuntosQueSeSuman = 2;
  p.ParejaQueSeAnota = 2;
  p.GanadorSiEmpate = 4;
  p.SalidaSiEmpate = 2;
  p.PausaEntreJugadas = true;
  p.PararSiPasa = true;
  p.TantosMasSalida = true;
  p.TantosPartida = 150;
  p.LimitePartida = 173;
  p.TantosSalida = 23;
  // Three seated players take 8 * 3 = 24 tiles, which with the 2 left over stays within a set of
  // 28; the bad-field test's 10 per player would need 30.
  p.FichasPorJugador = 8;
  p.RemanentesMonton = 2;
  p.PartidaEnJuego = true;
  p.NumMano = 3;
  // At seat 4 protocol and local numbering agree (v - 4 + 4 = v), so the record is composed
  // without any turning.
  a.flujo.PuestoRed = 4;
  ComponeRegistroGeneral(a);
  return a.partida.RegistroGeneral;
}

// A client's game before the message: four computers, pairs, other rules.
void PreparaCliente(Contexto& c, int puesto) {
  c.flujo.JuegoEnRed = true;
  c.flujo.RolRed = 2;
  c.flujo.PuestoRed = static_cast<std::int16_t>(puesto);
  for (int s = 1; s <= 4; ++s) {
    // Names found nowhere in the administrator's record, so a seat left unwritten shows up in the
    // comparisons.
    c.partida.NombreJugador[s] = "Antes" + std::to_string(s);
    c.partida.EstadoJugador[s] = 1;
    c.partida.ControlJugador[s] = 2;
    c.partida.FichasVisibles[s] = 2;
  }
  c.partida.CodigoPartida = "202601010000";
  CalculaValoresDerivados(c);
}

// The whole game as its general record shows it.
std::string Foto(Contexto& c) {
  // Composing overwrites RegistroGeneral, which is also where a received message waits, so the
  // text is put back afterwards. The picture is built from the game's fields, so a refused message
  // still lying there does not count as a change.
  const std::string guardado = c.partida.RegistroGeneral;
  ComponeRegistroGeneral(c);
  std::string foto = c.partida.RegistroGeneral;
  c.partida.RegistroGeneral = guardado;
  return foto;
}

class ConfiguracionEnCadaPuesto : public ::testing::TestWithParam<int> {};

TEST_P(ConfiguracionEnCadaPuesto, SeatsTurnedToTheClientsOwnNumberingAndRulesTaken) {
  const int puesto = GetParam();
  Contexto c;
  PreparaCliente(c, puesto);
  c.partida.RegistroGeneral = RegistroDelAdministrador();
  ASSERT_TRUE(RecibeConfiguracionRed(c));
  const auto& p = c.partida;
  // Protocol seat v sits at local seat v - puesto + 4, wrapping.
  const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
  for (int v = 1; v <= 4; ++v) {
    // With puesto 2, v = 3 gives (3 - 2 + 3) % 4 + 1 = 1 and v = 2 gives 4, the client's own seat.
    // Adding 4 before the remainder keeps the dividend from going negative.
    const int l = (v - puesto + 4 - 1) % 4 + 1;
    ASSERT_EQ(JugadorLocalDeRed(c, static_cast<std::int16_t>(v)), l);
    EXPECT_EQ(p.NombreJugador[l], nombres[v]);
    // For puesto 3 the seat out is the client's own, local seat 4, and it keeps state 2 there.
    EXPECT_EQ(p.EstadoJugador[l], v == 3 ? 2 : 1);
    // The order of the cases matters: the client's own seat is 1 whatever the record says, even at
    // puesto 2, where the record has a computer. The administrator's own 1 becomes 3, a person
    // elsewhere.
    const int control = l == 4 ? 1 : v == 4 ? 3 : v == 2 ? 2 : 3;
    EXPECT_EQ(p.ControlJugador[l], control) << "seat " << v;
    // The 2 follows the person at this screen: the administrator's seat, 2 in the record, is
    // expected as 1 here.
    EXPECT_EQ(p.FichasVisibles[l], l == 4 ? 2 : 1);
  }
  // "050" is level 50.
  EXPECT_EQ(p.NivelJugador[JugadorLocalDeRed(c, 2)], 50);
  EXPECT_EQ(p.CaracterJugador[JugadorLocalDeRed(c, 2)], 3);
  EXPECT_EQ(p.CodigoPartida, "202602281945");
  EXPECT_EQ(p.PasoSentido, 1);
  // Derived from the seat states: four seats less Este.
  EXPECT_EQ(p.NumJugadores, 3);
  EXPECT_EQ(p.ModoJuego, 2);
  EXPECT_EQ(p.SistemaReparto, 3);
  EXPECT_EQ(p.JugadorConNDobles, 3);
  // Expected unchanged at every puesto: unlike the seat blocks, the rules are not turned to local
  // numbering.
  EXPECT_EQ(p.TurnoSalida, 4);
  EXPECT_EQ(p.PrimeraMano, 2);
  EXPECT_EQ(p.SistemaAnotacion, 2);
  EXPECT_EQ(p.PuntosQueSeSuman, 2);
  EXPECT_EQ(p.ParejaQueSeAnota, 2);
  EXPECT_EQ(p.GanadorSiEmpate, 4);
  EXPECT_EQ(p.SalidaSiEmpate, 2);
  EXPECT_TRUE(p.PausaEntreJugadas);
  EXPECT_TRUE(p.PararSiPasa);
  EXPECT_TRUE(p.TantosMasSalida);
  EXPECT_EQ(p.TantosPartida, 150);
  EXPECT_EQ(p.LimitePartida, 173);
  EXPECT_EQ(p.TantosSalida, 23);
  EXPECT_EQ(p.FichasPorJugador, 8);
  EXPECT_EQ(p.RemanentesMonton, 2);
  EXPECT_EQ(c.flujo.PuestoRed, puesto);
}

// Seat 4 is left out because it is the administrator's, who sends this message.
INSTANTIATE_TEST_SUITE_P(Puestos, ConfiguracionEnCadaPuesto, ::testing::Values(1, 2, 3));

// The turning with its numbers written out: for puesto 1, seat 4 goes to (4 - 1 + 3) % 4 + 1 = 3
// and seat 1 to 4.
TEST(Configuracion, AtSeatOneTheAdministratorSitsOnTheRight) {
  Contexto c;
  PreparaCliente(c, 1);
  c.partida.RegistroGeneral = RegistroDelAdministrador();
  ASSERT_TRUE(RecibeConfiguracionRed(c));
  EXPECT_EQ(c.partida.NombreJugador[3], "Sur");
  EXPECT_EQ(c.partida.ControlJugador[3], 3);
  EXPECT_EQ(c.partida.NombreJugador[4], "Oeste");
  EXPECT_EQ(c.partida.ControlJugador[4], 1);
  EXPECT_EQ(c.partida.FichasVisibles[4], 2);
  EXPECT_EQ(c.partida.PasoSentido, 1);
}

// One damage to a good record: `bytes` overwrites as many characters as it has, from `columna`,
// counted from 1.
struct Dano {
  const char* nombre;
  int columna;
  const char* bytes;
};

TEST(Configuracion, ARecordWithAnyBadFieldChangesNothing) {
  // Seat blocks start at 13, 44, 75, 106: level at +9, state +12, control +14, character +15.
  const std::vector<Dano> danos = {
      {"level not a number", 44 + 9, "0x0"},    {"level above 100", 44 + 9, "101"},
      {"level with a blank", 44 + 9, " 50"},    {"state 3", 13 + 12, "3"},
      {"control 4", 75 + 14, "4"},              {"character 0", 106 + 15, "0"},
      {"direction 3", 153, "3"},                {"dealing system blank", 155, " "},
      {"leader rule 6", 157, "6"},              {"pause flag 5", 164, "5 "},
      {"target not a multiple of 5", 178, "151"}, {"target letters", 178, "1a0"},
      {"limit 0", 181, "000"},                  {"first hand points 300", 184, "300"},
      {"tiles per player 15", 187, "15"},       {"stock remainder 20", 189, "20"},
      {"pairs with a seat out", 154, "1"},      {"too many tiles for the deck", 187, "10"},
      {"no date", 1, "202613011030"},           {"game code letters", 1, "ABCDEFGHIJKL"},
      {"hand number out of range", 193, "999"},
  };
  for (const Dano& d : danos) {
    SCOPED_TRACE(d.nombre);
    // A new client for each damage, so that one wrongly accepted record cannot affect the cases
    // after it.
    Contexto c;
    PreparaCliente(c, 2);
    const std::string antes = Foto(c);
    std::string r = RegistroDelAdministrador();
    // Replaces equal lengths, so the later columns stay in place: "101" at column 53 covers
    // offsets 52 to 54, where Norte's "050" stood.
    r.replace(static_cast<std::size_t>(d.columna - 1), std::string(d.bytes).size(), d.bytes);
    c.partida.RegistroGeneral = r;
    EXPECT_FALSE(RecibeConfiguracionRed(c));
    // Refusal must be total: fields that precede the bad one may not have been applied either.
    EXPECT_EQ(Foto(c), antes);
  }
}

TEST(Configuracion, ARecordCutShortChangesNothing) {
  Contexto c;
  PreparaCliente(c, 3);
  const std::string antes = Foto(c);
  // The cut leaves the seat blocks whole and loses the points of the game at column 178, so a
  // reader storing fields as it went would already have changed the names.
  c.partida.RegistroGeneral = RegistroDelAdministrador().substr(0, 170);
  EXPECT_FALSE(RecibeConfiguracionRed(c));
  EXPECT_EQ(Foto(c), antes);
}

}  // namespace
}  // namespace tarvelo
