// Control bytes that a room file brings in a table's rules string or an
// administrator's name show as blanks: the rules summary keeps its lines and
// the exit box its text.
#include "conectar_apoyo.h"

namespace tarvelo::prueba {
namespace {

bool SinControles(const std::string& t) {
  return std::none_of(t.begin(), t.end(), [](char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b < 0x20 || b == 0x7F;
  });
}

TEST(TextosDeControl, TheRulesSummaryShowsControlBytesAsBlanks) {
  Contexto x;
  ContextoKit kx;
  IniciaTablasYTextos(x, kx);
  const std::string normas = std::string("1\r\n") + "0" + "1112132121111" + "0\x07" + "\x1f" "1";
  ASSERT_EQ(normas.size(), 21u);
  const auto l = ResumenNormas(normas, x.ajustes.TextoSelector);
  EXPECT_EQ(l[1], "Partida a 1   tantos");
  EXPECT_EQ(l[15], "0  fichas por jugador ");
  EXPECT_EQ(l[16], " 1 fichas remanentes en montón");
  for (std::size_t k = 1; k <= 16; ++k) EXPECT_TRUE(SinControles(l[k])) << k << ": " << l[k];
}

using SalidaConControles = SalaVentana;

TEST_F(SalidaConControles, TheExitBoxShowsALineBreakInTheAdministratorsNameAsBlanks) {
  RegMesa m = Mesa("Ro\r\nsa123");
  m.UsuarioPuesto[2] = "Ana123456";
  m.NivelPuesto[2] = 2;
  m.ClasePuesto[2] = 1;
  servidores->Pon("ERMss", FicheroMesas({m}));
  Conectar& w = Dentro();
  c.headless->Respuestas = {false};
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos[1],
            "Esta sentado en la mesa de  Ro  sa123  a  la espera de que se complete. Si pulsa el botón Aceptar  se  le "
            " dará  de baja de esa mesa y saldrá de la sala.  Pulse el botón  Cancelar para permanecer en la sala.");
  EXPECT_FALSE(w.Cerrada());
}

}  // namespace
}  // namespace tarvelo::prueba
