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
      // Up to the next prefix: the byte after may begin one.
      EXPECT_EQ(t.Retenido(), "T");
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

TEST(TramaRed, BytesThatCannotBeginAMessageAreDiscardedUpToTheNextPrefix) {
  TramaRed t;
  std::vector<std::string> descartes;
  // What follows the bad bytes in the same read is framed from its prefix on.
  EXPECT_EQ(t.Agrega(kCliente, "XRV46011TRV46012", descartes), std::vector<std::string>{"TRV46012"});
  ASSERT_EQ(descartes.size(), 1u);
  EXPECT_EQ(descartes[0], "Datos sin el prefijo TRV46, descartados: XRV46011TRV46012");
  EXPECT_TRUE(t.Retenido().empty());
  // A code that is no number, and bad bytes in a read of their own.
  EXPECT_TRUE(t.Agrega(kCliente, "TRV46x1", descartes).empty());
  EXPECT_TRUE(t.Agrega(kCliente, "4321", descartes).empty());
  EXPECT_EQ(descartes.size(), 3u);
  // A prefix still arriving is kept; one that goes wrong is not.
  EXPECT_TRUE(t.Agrega(kCliente, "TR", descartes).empty());
  EXPECT_EQ(t.Retenido(), "TR");
  EXPECT_TRUE(t.Agrega(kCliente, "X", descartes).empty());
  EXPECT_TRUE(t.Retenido().empty());
  EXPECT_EQ(descartes.size(), 4u);
  // Bad bytes ending in a prefix's first bytes keep only those.
  EXPECT_TRUE(t.Agrega(kCliente, std::string(1000, 'q') + "tRv4", descartes).empty());
  EXPECT_EQ(t.Retenido(), "tRv4");
  EXPECT_EQ(descartes.size(), 5u);
}

// A run of junk, of one kind or several, is told once per read: a line at its
// start, none for the rest of it; a message taken ends the run.
TEST(TramaRed, ARunOfJunkIsToldOncePerRead) {
  struct Caso {
    const char* lectura;
    std::vector<std::string> mensajes;
    std::vector<std::string> lineas;
  };
  const std::vector<Caso> casos = {
      {"TRV4699TRV4699TRV46011", {"TRV46011"},
       {"Mensaje de código 99 no admitido aquí, descartado: TRV4699TRV4699TRV46011"}},
      {"abcTRV4604xTRV4699 q TRV46011", {"TRV46011"}, {"Datos sin el prefijo TRV46, descartados: abcTRV4604xTRV4699 q TRV46011"}},
      {"TRV4699TRV46011TRV4699TRV46012", {"TRV46011", "TRV46012"},
       {"Mensaje de código 99 no admitido aquí, descartado: TRV4699TRV46011TRV4699TRV46012",
        "Mensaje de código 99 no admitido aquí, descartado: TRV4699TRV46012"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lectura);
    TramaRed t;
    std::vector<std::string> descartes;
    EXPECT_EQ(t.Agrega(kCliente, k.lectura, descartes), k.mensajes);
    EXPECT_EQ(descartes, k.lineas);
    // The same junk in the next read is told again.
    descartes.clear();
    EXPECT_EQ(t.Agrega(kCliente, k.lectura, descartes), k.mensajes);
    EXPECT_EQ(descartes, k.lineas);
  }
}

// Junk from a seat ends in the same read as that seat's next play, or the
// play comes in the next read, cut anywhere: the play is taken, and the junk
// is told once.
TEST(TramaRed, TheNextMessageAfterJunkIsTaken) {
  const std::string jugada = "TRV460604521";
  struct Caso {
    const char* nombre;
    std::string basura;
    std::size_t lineas;  // told about the junk
  };
  const std::vector<Caso> casos = {
      {"10 MB without a prefix", std::string(10 << 20, '#'), 1},
      {"a prefix followed by 10 MB of digits", "TRV46" + std::string(10 << 20, '7'), 1},
      // Its 214 bytes are a chat line; the rest is junk.
      {"a chat frame of 10 MB", "TRV4620" + std::string(10 << 20, 'h'), 1},
      {"a code not admitted here, then junk", "TRV4612abc" + std::string(5000, 'z'), 1},
      {"control bytes", std::string("\r\n\0\x1b[2J\x7f", 8), 1},
  };
  for (const Caso& k : casos) {
    const std::string flujo = k.basura + jugada;
    const std::size_t n = flujo.size();
    // One read; cut inside the junk, just before the play, inside its prefix,
    // code and payload.
    for (const std::size_t corte : {n, n / 2, n - 12, n - 10, n - 7, n - 6, n - 1}) {
      SCOPED_TRACE(std::string(k.nombre) + ", first read of " + std::to_string(corte) + " of " + std::to_string(n));
      TramaRed t;
      std::vector<std::string> descartes;
      auto salida = t.Agrega(kAdministrador, std::string_view(flujo).substr(0, corte), descartes);
      const auto resto = t.Agrega(kAdministrador, std::string_view(flujo).substr(corte), descartes);
      salida.insert(salida.end(), resto.begin(), resto.end());
      ASSERT_FALSE(salida.empty());
      EXPECT_EQ(salida.back(), jugada);
      EXPECT_LE(salida.size(), 2u);
      EXPECT_TRUE(t.Retenido().empty());
      // Told once in each read that held junk.
      EXPECT_GE(descartes.size(), k.lineas);
      EXPECT_LE(descartes.size(), 2u);
      // The log quotes the peer's bytes with control bytes escaped.
      for (const auto& d : descartes) {
        EXPECT_LE(d.size(), 250u);
        for (char ch : d) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << d;
      }
    }
  }
}

// While junk keeps coming without a prefix, only a prefix's worth of it is
// held from one read to the next.
TEST(TramaRed, JunkIsNotHeldFromOneReadToTheNext) {
  TramaRed t;
  std::vector<std::string> descartes;
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(t.Agrega(kCliente, std::string(64 * 1024, 'a') + "TRV", descartes).empty());
    ASSERT_LE(t.Retenido().size(), 4u);
  }
  EXPECT_EQ(t.Agrega(kCliente, "46013", descartes), std::vector<std::string>{"TRV46013"});
}

}  // namespace
}  // namespace tarvelo
