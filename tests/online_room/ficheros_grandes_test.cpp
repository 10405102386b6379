// Room files of tens of thousands of records against the test servers: the
// real record comes last, past every count a 16-bit number holds, and is
// found, shown and changed like any other; the tables list pages to its end;
// a tables file larger than a download may be is a failed read.
#include "conectar_apoyo.h"

#include "window_kit/selector.h"
#include "window_kit/superficie.h"

#include <QFocusEvent>

namespace tarvelo::prueba {
namespace {

// Files of n records: n - 1 fillers, then the real one (record n), each n a
// case of its own.
struct Grandes : SalaVentana, ::testing::WithParamInterface<int> {};

std::string Repite(const std::string& registro, int veces) {
  std::string r;
  r.reserve(registro.size() * std::size_t(veces));
  for (int i = 0; i < veces; ++i) r += registro;
  return r;
}

TEST_P(Grandes, AnAccountAndAUserLastInTheirFilesLogInKeepTheirLevelAndChangeIt) {
  const int n = GetParam();
  servidores->Pon("ERCnt", Repite(Cuenta("Relleno00", "relleno00"), n - 1) + Cuenta("Ana123456", "clave1234") + "\r\n");
  servidores->Pon("ERUsr", Repite(Usuario("Relleno00", 1, 1), n - 1) + Usuario("Ana123456", 2) + "\r\n");
  Conectar& w = Dentro();
  ASSERT_EQ(s.ModoAcceso, 1);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_EQ(s.BuscaUsuEnUsr("Ana123456"), n);
  EXPECT_EQ(s.NivelUsuarioSala, 2);
  EXPECT_EQ(w.Pic_Selector[46]->Opcion(), 2);
  // The users list holds every connected user and pages to the last of them.
  EXPECT_EQ(w.NumUsuariosSel, n);
  EXPECT_EQ(w.PrimerUsuarioUltimaPagina, (n - 1) / 9 * 9 + 1);

  // My new level goes into my own record, the last one.
  Envia(*w.Pic_Selector[46], QEvent::MouseButtonPress, 80, 5);
  QFocusEvent sale(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(w.Pic_Selector[46], &sale);
  const std::string usuarios = *servidores->Toma("ERUsr");
  ASSERT_EQ(usuarios.size(), 13u * std::size_t(n) + 2);
  EXPECT_EQ(usuarios.substr(usuarios.size() - 15), "Ana12345631  \r\n");
  EXPECT_EQ(usuarios.substr(0, 13), "Relleno0011  ");
  EXPECT_TRUE(Cajas(c).empty());
}

TEST_P(Grandes, MyTableLastInALongListIsShownOnTheLastPageAndLeavesWithMe) {
  const int n = GetParam();
  // n - 1 tables of others; mine is created as table n.
  const std::string otras = FicheroMesas({Mesa("Relleno00")});
  const std::string otra = otras.substr(6, 213);
  const std::string servidas = "FICMSS" + Repite(otra, n - 1) + "\r\n";
  servidores->Pon("ERMss", servidas);
  // Beyond what a download may hold (8 MiB, some 39,000 tables): a failed read.
  const bool cabe = servidas.size() <= LimiteDescargaSala;
  Conectar& w = Dentro();
  if (!cabe) {
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF1"});
    EXPECT_EQ(s.NumMesas, 0);
    return;
  }
  ASSERT_TRUE(Cajas(c).empty());
  ASSERT_EQ(s.NumMesas, n - 1);
  w.PulsaPulsador(76);
  w.PulsaPulsador(80);
  const int ultima = (n - 1) / 4 * 4 + 1;
  EXPECT_EQ(s.NumMesas, n);
  EXPECT_EQ(s.MesaSeleccionada, n);
  EXPECT_EQ(s.PrimeraMesaUltimaPagina, ultima);
  EXPECT_EQ(s.PrimeraMesaPagina, ultima);
  EXPECT_EQ(s.MesaQueOcupa("Ana123456"), n);
  EXPECT_EQ(w.SituacionActual(), "Administrador de una mesa");
  EXPECT_TRUE(w.Pic_Pulsador[81]->isVisible());
  // My row, selected, is framed in black on that page.
  const int fila = n - ultima;
  EXPECT_EQ(w.Pic_M->Imagen().pixel(100, 35 + 32 * fila), QColor(Qt::black).rgb());
  const std::string conMia = *servidores->Toma("ERMss");
  ASSERT_EQ(conMia.size(), servidas.size() + 213);
  EXPECT_EQ(conMia.substr(6 + 213 * std::size_t(n - 1) + 27, 9), "Ana123456");

  // Leaving as its administrator takes it off the server.
  c.headless->Respuestas = {true};
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(w.Cerrada());
  EXPECT_EQ(*servidores->Toma("ERMss"), servidas);
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Salir de la sala"});
}

INSTANTIATE_TEST_SUITE_P(Registros, Grandes, ::testing::Values(32767, 32768, 40000));

}  // namespace
}  // namespace tarvelo::prueba
