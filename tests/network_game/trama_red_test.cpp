// Framing the bytes of one connection into whole messages: every code at its
// length for the role that receives it, messages split at every byte or joined
// in one read, blanks and small letters before them, and what is discarded.
#include <gtest/gtest.h>

#include "network_game/trama_red.h"

#include <string>
#include <vector>

namespace tarvelo {
namespace {

constexpr std::int16_t kAdministrador = 1;
constexpr std::int16_t kCliente = 2;

std::string Mensaje(const std::string& codigo, std::size_t largo, char relleno = '7') {
  return "TRV46" + codigo + std::string(largo, relleno);
}

struct Largo {
  std::int16_t rol;
  const char* codigo;
  int largo;  // -1: the role never receives it
};

TEST(TramaRed, EveryCodeTakesItsLengthForTheRoleThatReceivesIt) {
  const std::vector<Largo> tabla = {
      {kCliente, "01", 1},    {kCliente, "02", 1},    {kCliente, "05", 1},    {kCliente, "06", 5},
      {kCliente, "08", 0},    {kCliente, "11", 3730}, {kCliente, "12", 3730}, {kCliente, "20", 214},
      {kCliente, "04", -1},   {kCliente, "03", -1},   {kCliente, "07", -1},   {kCliente, "99", -1},
      {kAdministrador, "04", 17},  {kAdministrador, "05", 1},   {kAdministrador, "06", 5},
      {kAdministrador, "20", 214}, {kAdministrador, "01", -1},  {kAdministrador, "02", -1},
      {kAdministrador, "08", -1},  {kAdministrador, "11", -1},  {kAdministrador, "12", -1},
  };
  for (const Largo& l : tabla) {
    SCOPED_TRACE(std::string(l.rol == kCliente ? "client " : "administrator ") + l.codigo);
    EXPECT_EQ(LargoDatoRed(l.rol, l.codigo), l.largo);
    TramaRed t;
    std::vector<std::string> descartes;
    // Followed by one byte more: the payload ends where its length says.
    const std::string m = Mensaje(l.codigo, l.largo < 0 ? 3 : static_cast<std::size_t>(l.largo));
    const auto salida = t.Agrega(l.rol, m + "T", descartes);
    if (l.largo < 0) {
      EXPECT_TRUE(salida.empty());
      ASSERT_EQ(descartes.size(), 1u);
      EXPECT_EQ(descartes[0].rfind("Mensaje de código " + std::string(l.codigo) + " no admitido aquí", 0), 0u);
      EXPECT_TRUE(t.Retenido().empty());
    } else {
      EXPECT_EQ(salida, std::vector<std::string>{m});
      EXPECT_TRUE(descartes.empty());
      EXPECT_EQ(t.Retenido(), "T");
    }
  }
}

TEST(TramaRed, AMessageSplitAtEveryByteIsTakenWhenWhole) {
  const std::vector<std::string> mensajes = {Mensaje("11", 3730, 'a'), Mensaje("02", 1, '1'), Mensaje("08", 0),
                                             Mensaje("06", 5, '3'), Mensaje("20", 214, 'z')};
  std::string flujo;
  for (const auto& m : mensajes) flujo += m;
  for (std::size_t corte = 1; corte < flujo.size(); ++corte) {
    TramaRed t;
    std::vector<std::string> descartes;
    auto salida = t.Agrega(kCliente, std::string_view(flujo).substr(0, corte), descartes);
    const auto resto = t.Agrega(kCliente, std::string_view(flujo).substr(corte), descartes);
    salida.insert(salida.end(), resto.begin(), resto.end());
    ASSERT_EQ(salida, mensajes) << "cut at " << corte;
    ASSERT_TRUE(descartes.empty());
  }
  // And one byte at a time.
  TramaRed t;
  std::vector<std::string> descartes, salida;
  for (char ch : flujo) {
    const auto m = t.Agrega(kCliente, std::string(1, ch), descartes);
    salida.insert(salida.end(), m.begin(), m.end());
  }
  EXPECT_EQ(salida, mensajes);
  EXPECT_TRUE(descartes.empty());
}

TEST(TramaRed, BlanksAndSmallLettersBeforeAMessage) {
  TramaRed t;
  std::vector<std::string> descartes;
  EXPECT_EQ(t.Agrega(kAdministrador, "   trv46051  Trv460601234", descartes),
            (std::vector<std::string>{"TRV46051", "TRV460601234"}));
  // Blanks alone are nothing; a blank inside a message belongs to it.
  EXPECT_TRUE(t.Agrega(kAdministrador, "   ", descartes).empty());
  EXPECT_EQ(t.Agrega(kAdministrador, "TRV4620 ", descartes).size(), 0u);
  EXPECT_EQ(t.Retenido(), "TRV4620 ");
  EXPECT_TRUE(descartes.empty());
}

TEST(TramaRed, BytesThatCannotBeginAMessageAreDiscardedWhole) {
  TramaRed t;
  std::vector<std::string> descartes;
  // What follows the bad bytes in the same read goes with them.
  EXPECT_TRUE(t.Agrega(kCliente, "XRV46011TRV46012", descartes).empty());
  ASSERT_EQ(descartes.size(), 1u);
  EXPECT_EQ(descartes[0], "Datos sin el prefijo TRV46, descartados: XRV46011TRV46012");
  EXPECT_TRUE(t.Retenido().empty());
  // The connection goes on: the next read is taken.
  EXPECT_EQ(t.Agrega(kCliente, "TRV46013", descartes), std::vector<std::string>{"TRV46013"});
  // A code that is no number, and the tail of a discarded message.
  EXPECT_TRUE(t.Agrega(kCliente, "TRV46x1", descartes).empty());
  EXPECT_TRUE(t.Agrega(kCliente, "4321", descartes).empty());
  EXPECT_EQ(descartes.size(), 3u);
  // A prefix still arriving is kept; one that goes wrong is not.
  EXPECT_TRUE(t.Agrega(kCliente, "TR", descartes).empty());
  EXPECT_EQ(t.Retenido(), "TR");
  EXPECT_TRUE(t.Agrega(kCliente, "X", descartes).empty());
  EXPECT_TRUE(t.Retenido().empty());
  EXPECT_EQ(descartes.size(), 4u);
}

}  // namespace
}  // namespace tarvelo
