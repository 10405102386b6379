// Entering the room (the layout, the cover, the game and rules kept, the first
// reads, the user marked connected, the refresh timer, the offer to resume an
// unfinished network game) and leaving it through the exit button.
#include "conectar_apoyo.h"

#include "engine/archivo_partida.h"
#include "online_room/sala_interno.h"
#include "window_kit/selector.h"
#include "window_kit/superficie.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace tarvelo::prueba {
namespace {

using Entrada = SalaVentana;

// The users record of a user as the server holds it now.
std::string RegistroUsuario(const ServidoresSala& sv, const std::string& nombre) {
  const std::string texto = *sv.Toma("ERUsr");
  const auto i = texto.find(nombre);
  return i == std::string::npos ? std::string() : texto.substr(i, 13);
}

// The tables as the server holds them now.
std::vector<RegMesa> MesasServidor(const ServidoresSala& sv) {
  Contexto c;
  Sala s(c);
  s.AnalizaContenido(FicMss, *sv.Toma("ERMss"));
  return {s.TabMss.begin() + 1, s.TabMss.end()};
}

// The FTP commands since the last Olvida that name this file.
int OrdenesSobre(const ServidoresSala& sv, const std::string& fichero) {
  const auto ordenes = sv.OrdenesFtp();
  return int(std::count_if(ordenes.begin(), ordenes.end(),
                           [&](const std::string& o) { return o.find(fichero) != std::string::npos; }));
}

// A failing case named in the report, not dumped as bytes.
template <typename Caso>
  requires requires(const Caso& caso) { caso.nombre; }
void PrintTo(const Caso& caso, std::ostream* os) {
  *os << caso.nombre;
}

TEST_F(Entrada, TheRoomIsLaidOutOnce) {
  c.ajustes.SoloConectados = false;
  Conectar& w = Dentro();
  EXPECT_EQ(w.size(), QSize(798, 598));
  EXPECT_EQ(w.Pic_BotAyuda->geometry(), QRect(15, 540, 48, 48));
  EXPECT_EQ(w.Pic_BotSalir->geometry(), QRect(736, 540, 48, 48));
  EXPECT_EQ(w.Pic_Estado->geometry(), QRect(5, 8, 524, 42));
  EXPECT_EQ(w.Pic_Selector[46]->geometry(), QRect(103, 0, 100, 38));
  EXPECT_EQ(w.Pic_M->geometry(), QRect(16, 67, 507, 170));
  EXPECT_EQ(w.Pic_U->geometry(), QRect(547, 22, 235, 186));
  EXPECT_EQ(w.Pic_Pulsador[76]->geometry(), QRect(400, 242, 123, 23));
  EXPECT_EQ(w.Pic_Buleano[69]->pos(), QPoint(610, 242));
  EXPECT_FALSE(w.Pic_Buleano[69]->Valor());
  EXPECT_EQ(w.Pic_BuscarU->Imagen(), vario.copy(347, 30, 29, 29));
  EXPECT_EQ(w.Pic_G->geometry(), QRect(217, 287, 357, 296));
  EXPECT_EQ(w.Pic_N->geometry(), QRect(16, 296, 170, 224));
  EXPECT_EQ(w.Pic_Chat->geometry(), QRect(612, 296, 170, 226));
  EXPECT_EQ(w.Pic_Pulsador[85]->geometry(), QRect(27, 203, 116, 23));
  EXPECT_EQ(w.Pic_BmpMesita->geometry(), QRect(127, 101, 104, 93));
  EXPECT_FALSE(w.Pic_G->isVisibleTo(&w));
  EXPECT_FALSE(w.Txt_BuscarU->isVisibleTo(&w));
  EXPECT_FALSE(w.Pic_WTapar->isVisibleTo(&w));
  EXPECT_FALSE(w.Pic_UsuPal->isVisibleTo(&w));
  // The elements created for a table's set-up live in the table panel, unseen.
  std::vector<QWidget*> creados;
  for (int n = 101; n <= 106; ++n) creados.push_back(w.Pic_Selector[n]);
  for (int n = 77; n <= 81; ++n) creados.push_back(w.Pic_Pulsador[n]);
  for (int i = 1; i <= 3; ++i) creados.push_back(w.Cbo_Amigos[std::size_t(i)]);
  for (QWidget* x : creados) {
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->parentWidget(), w.Pic_G);
    EXPECT_FALSE(x->isVisibleTo(w.Pic_G));
  }
  EXPECT_EQ(w.Pic_Selector[101]->geometry(), QRect(11, 107, 107, 36));
  EXPECT_EQ(w.Pic_Pulsador[79]->geometry(), QRect(252, 163, 83, 23));
  EXPECT_EQ(w.Pic_Pulsador[80]->geometry(), QRect(248, 272, 107, 23));
  for (int n = 115; n <= 117; ++n) {
    EXPECT_EQ(w.Pic_Spin[n]->Tex_Spin()->text(), QStringLiteral("10"));
    EXPECT_EQ(c.ajustes.NivelRobot[std::size_t(n - 114)], 10);
  }
  // The seat blocks: sunken (dark top and left, white bottom and right).
  const QImage& g = w.Pic_G->Imagen();
  EXPECT_EQ(g.pixel(116, 194), ColorBGR(kGris).rgb());
  EXPECT_EQ(g.pixel(116 + 125, 194 + 100), ColorBGR(kBlanco).rgb());
  EXPECT_EQ(g.pixel(116 + 60, 194 + 50), ColorBGR(kGrisPanel).rgb());
  // The refresh timer every SegRefresco seconds.
  EXPECT_TRUE(w.Tim_Conectar->isActive());
  EXPECT_EQ(w.Tim_Conectar->interval(), 10000);
  w.Pic_G->show();
  Guarda(w, QStringLiteral("sala_entrada.png"));
}

TEST_F(Entrada, TheRefreshPeriodIsAtLeastASecondAndNeverCut) {
  for (const auto& [segundos, intervalo] :
       {std::pair{0, 1000}, std::pair{1, 1000}, std::pair{33, 33000}, std::pair{99, 99000}}) {
    SCOPED_TRACE(segundos);
    PonParametros(std::int16_t(segundos));
    EXPECT_EQ(Dentro().Tim_Conectar->interval(), intervalo);
  }
}

TEST_F(Entrada, EnteringSavesTheGameKeepsTheRulesReadsAndMarksTheUserConnected) {
  c.partida.CodigoPartida = "202601011200";
  c.partida.CodigoPartidaPrevia = "202501010900";
  c.partida.TantosPartida = 150;
  Conectar& w = Dentro();
  EXPECT_TRUE(std::filesystem::exists(RutaArchivoPartida(c, "202601011200")));
  EXPECT_EQ(c.partida.CodigoPartidaPrevia, "202601011200");
  EXPECT_EQ(s.NormasPrevias.size(), 21u);
  EXPECT_EQ(s.NormasPrevias.substr(0, 3), "150");
  EXPECT_EQ(s.NormasPrevias, s.NormasMesa);
  EXPECT_EQ(s.IPPublica, "127.0.0.1");
  EXPECT_EQ(s.IPLocal, "192.168.1.20");
  // The log-in's accounts, the address, my marks and the users; then the first
  // tick reads every file.
  const std::vector<std::string> primeros{"ERCnt", "CualIP.php", "ERAmgAna123456", "ERUsr",
                                          "ERLog", "ERMss",      "ERUsr",          "ERCha"};
  const auto pedidos = Pedidos();
  ASSERT_GE(pedidos.size(), primeros.size());
  EXPECT_EQ(std::vector<std::string>(pedidos.begin(), pedidos.begin() + long(primeros.size())), primeros);
  EXPECT_EQ(s.SelloLeido[1], "260101000000");
  EXPECT_EQ(RegistroUsuario(*servidores, "Ana123456"), Usuario("Ana123456", 2, 1));
  EXPECT_EQ(s.MesaSeleccionada, 0);
  EXPECT_TRUE(Cajas(c).empty());
  (void)w;

  // After button 7 switched Tutorial mode off the slot keeps the user's own game.
  c.flujo.SalaTrasTutorial = true;
  c.partida.CodigoPartida = "202601021300";
  Dentro();
  EXPECT_TRUE(std::filesystem::exists(RutaArchivoPartida(c, "202601021300")));
  EXPECT_EQ(c.partida.CodigoPartidaPrevia, "202601011200");
}

// The room opened again has not read my marks: until its entry reads them,
// what the last opening read of them is no table of mine to change and write
// back (a mark's click reads them first).
TEST_F(Entrada, ARoomOpenedAgainHasNotReadMyMarks) {
  servidores->Pon("ERAmgAna123456", "Juan123453 \r\n");
  Conectar& w = Dentro();
  ASSERT_EQ(s.Lectura[FicAmg], EstadoLectura::Correcta);
  ASSERT_EQ(s.BuscaEstadoEnAmg("Juan12345"), 3);
  w.PulsaSalir();
  ASSERT_TRUE(w.Cerrada());
  Abierta();
  EXPECT_EQ(s.Lectura[FicAmg], EstadoLectura::Fallida);
  EXPECT_EQ(s.TabAmg.size(), 1u);
}

TEST_F(Entrada, WithoutAPublicAddressTheCoveredWindowCloses) {
  servidores->Interruptor("ip", "<!DOCTYPE html>");
  bool cubierta = false;
  c.headless->AlMostrarMensaje = [&](Contexto&, const std::string& titulo, const std::string&) {
    if (titulo == "Error en la conexión" && v) {
      cubierta = v->Pic_WTapar->isVisibleTo(v.get());
      Guarda(*v, QStringLiteral("sala_espera.png"));
    }
  };
  Conectar& w = Abierta();
  w.Txt_Usuario->setText(QStringLiteral("Ana123456"));
  w.Txt_Palabra->setText(QStringLiteral("clave1234"));
  w.PulsaPulsador(83);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de conexión en MIP", "Error en la conexión"}));
  EXPECT_EQ(Cajas(c)[1].argumentos[2], "7");
  EXPECT_EQ(Cajas(c)[1].argumentos[4], "3500");
  EXPECT_TRUE(cubierta);
  EXPECT_TRUE(w.Cerrada());
  EXPECT_FALSE(w.Tim_Conectar->isActive());
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"ERCnt", "CualIP.php"}));
}

// The recovery file of a network game: seats 1 to 3 a person, a computer of
// level 70 and an inactive seat; `puesto` the seat this computer had.
void EscribeRecuperacion(const Contexto& c, const std::string& admin, char puesto) {
  RegistroFijo r;
  r.PonTexto(1, 12, "202512241830");
  r.PonTexto(13, 9, "Juan12345");
  r.PonTexto(22, 3, "000");
  r.PonTexto(25, 1, "1");
  r.PonTexto(27, 1, "1");
  r.PonTexto(44, 9, "Robot    ");
  r.PonTexto(53, 3, "070");
  r.PonTexto(56, 1, "1");
  r.PonTexto(58, 1, "2");
  r.PonTexto(75, 9, "Pepe12345");
  r.PonTexto(84, 3, "050");
  r.PonTexto(87, 1, "2");
  r.PonTexto(89, 1, "1");
  r.PonTexto(106, 9, admin);
  r.PonTexto(256, 1, std::string(1, puesto));
  EscribeArchivo(RutaArchivoPartida(c, "888888888888"), r.Bytes());
}

TEST_F(Entrada, TheAdministratorOfAnUnfinishedGameMayOpenItsTable) {
  EscribeRecuperacion(c, "Ana123456", '4');
  c.headless->Respuestas = {true};
  Dentro();
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{
                "Partida inacabada",
                "Si lo desea,  puede  reanudar una partida en red que no ha finalizado (24/12/2025 18:30).\r\nPulse "
                "el botón  Aceptar  para abrir una mesa con los datos  y  jugadores  de esa partida. Pulse  el  botón "
                " Cancelar  para  ignorar la partida inacabada y entrar en la  sala en la forma habitual.",
                "7", "2", "3500"}));
  const auto mesas = MesasServidor(*servidores);
  ASSERT_EQ(mesas.size(), 1u);
  const RegMesa& m = mesas[0];
  EXPECT_EQ(m.ClasePuesto[1], 2);
  EXPECT_EQ(m.ReservadoPuesto[1], "Juan12345");
  EXPECT_EQ(m.NivelPuesto[1], 0);
  EXPECT_EQ(m.ClasePuesto[2], 3);
  EXPECT_EQ(m.NivelPuesto[2], 70);
  EXPECT_EQ(m.ReservadoPuesto[2], "         ");
  EXPECT_EQ(m.ClasePuesto[3], 4);
  EXPECT_EQ(m.UsuarioPuesto[3], "         ");
  EXPECT_EQ(m.UsuarioPuesto[4], "Ana123456");
  EXPECT_EQ(m.NivelPuesto[4], 2);
  EXPECT_EQ(m.ClasePuesto[4], 0);
  EXPECT_EQ(m.Observaciones, "24/12/2025 18:30         ");
  EXPECT_EQ(m.Normas, std::string(21, ' '));
  EXPECT_EQ(m.EstadoMesa, 0);
  EXPECT_EQ(m.Reanudar, 1);
  EXPECT_EQ(m.SelloMesa.size(), 10u);
  EXPECT_EQ(sala::Recorta(m.IPPublicaAdmin), "127.0.0.1");
  EXPECT_EQ(m.IPLocalAdmin, "192.168.1.20   ");
  EXPECT_EQ(s.MesaSeleccionada, 1);
  EXPECT_EQ(s.PrimeraMesaPagina, 1);
  EXPECT_TRUE(std::filesystem::exists(RutaArchivoPartida(c, "888888888888")));
}

// One table per administrator: a table of mine still on the server (left by
// a program that ended while I administered it, or brought back by another
// program's write from an older read) goes in the same write as my new one,
// whether that comes from the offer to resume an unfinished game or from a
// set-up opened while I held none.
struct CasoMesaNueva {
  const char* nombre;
  bool reanuda;  // the offer to resume, else a set-up
};
struct MesaNuevaPropia : SalaVentana, ::testing::WithParamInterface<CasoMesaNueva> {};

TEST_P(MesaNuevaPropia, ReplacesMyEarlierTableInTheSameWrite) {
  const bool reanuda = GetParam().reanuda;
  RegMesa vieja = Mesa("Ana123456");
  vieja.UsuarioPuesto[1] = "Pepe12345";
  const std::string conLaVieja = FicheroMesas({Mesa("Juan12345"), vieja});
  if (reanuda) {
    servidores->Pon("ERMss", conLaVieja);
    EscribeRecuperacion(c, "Ana123456", '4');
    c.headless->Respuestas = {true};
  } else {
    servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345")}));
  }
  Conectar& w = Dentro();
  if (!reanuda) {
    w.PulsaPulsador(76);
    servidores->Pon("ERMss", conLaVieja);
    w.TipoPuesto = {0, 1, 3, 3};
    w.PulsaPulsador(80);
  }
  const auto mesas = MesasServidor(*servidores);
  ASSERT_EQ(mesas.size(), 2u);
  EXPECT_EQ(mesas[0].UsuarioPuesto[4], "Juan12345");
  EXPECT_EQ(mesas[1].UsuarioPuesto[4], "Ana123456");
  EXPECT_EQ(mesas[1].UsuarioPuesto[1], "         ");
  EXPECT_EQ(mesas[1].Reanudar, reanuda ? 1 : 0);
  EXPECT_EQ(s.NumMesas, 2);
  EXPECT_EQ(s.MesaSeleccionada, 2);
  EXPECT_EQ(w.SituacionActual(),
            reanuda ? "Administrador de una mesa para reanudar partida" : "Administrador de una mesa");
  EXPECT_EQ(Titulos(), reanuda ? std::vector<std::string>{"Partida inacabada"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rutas, MesaNuevaPropia,
                         ::testing::Values(CasoMesaNueva{"reanudar_partida", true},
                                           CasoMesaNueva{"mesa_preparada", false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Entrada, RefusingTheUnfinishedGameKeepsOrDeletesItsFile) {
  for (bool guarda : {true, false}) {
    SCOPED_TRACE(guarda);
    c.headless->OlvidaLlamadas();
    EscribeRecuperacion(c, "Ana123456", '4');
    c.headless->Respuestas = {false, guarda};
    Dentro();
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"Partida inacabada", "Partida inacabada rechazada"}));
    EXPECT_EQ(Cajas(c)[1].argumentos[2], "8");
    EXPECT_NE(Cajas(c)[1].argumentos[1].find("(24/12/2025 18:30)"), std::string::npos);
    EXPECT_EQ(std::filesystem::exists(RutaArchivoPartida(c, "888888888888")), guarda);
    EXPECT_TRUE(MesasServidor(*servidores).empty());
  }
}

TEST_F(Entrada, AClientOfAnUnfinishedGameIsToldWhereHisSeatWaits) {
  RegMesa m = Mesa("Juan12345");
  m.ClasePuesto[2] = 2;
  m.ReservadoPuesto[2] = "Ana123456";
  m.Reanudar = 1;
  servidores->Pon("ERMss", FicheroMesas({Mesa("Pepe12345"), m}));
  EscribeRecuperacion(c, "Ana123456", '2');
  Dentro();
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{"Partida inacabada",
                                      "Hay un puesto reservado para Usted en la mesa de  Juan12345   para  continuar  "
                                      "una  partida aplazada.",
                                      "3", "1", "3500"}));

  // Another user's file, or a damaged one, offers nothing.
  for (const auto& [admin, puesto] : {std::pair{"Juan12345", '4'}, std::pair{"Ana123456", 'x'}}) {
    c.headless->OlvidaLlamadas();
    EscribeRecuperacion(c, admin, puesto);
    Dentro();
    EXPECT_TRUE(Cajas(c).empty());
  }
}

TEST_F(Entrada, LeavingWithoutASeatAsksNothingAndPutsEverythingBack) {
  c.ajustes.ModoTraza = true;
  c.partida.TantosPartida = 100;
  Conectar& w = Dentro();
  EXPECT_TRUE(s.TrazaAbierta());
  c.partida.TantosPartida = 250;  // changed while setting up a table
  s.AmigosModificados = true;
  s.TabAmg.assign(2, {});
  s.TabAmg[1] = {"Juan12345", 1};
  c.flujo.MesaEnPreparacion = true;
  servidores->Olvida();
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_TRUE(w.Cerrada());
  EXPECT_FALSE(w.Tim_Conectar->isActive());
  EXPECT_EQ(RegistroUsuario(*servidores, "Ana123456"), Usuario("Ana123456", 2, 0));
  EXPECT_EQ(servidores->Toma("ERAmgAna123456"), "Juan123451 \r\n");
  EXPECT_FALSE(c.flujo.MesaEnPreparacion);
  EXPECT_FALSE(s.FtpConectado());
  EXPECT_FALSE(s.SesionAbierta());
  EXPECT_EQ(c.partida.TantosPartida, 100);
  EXPECT_FALSE(s.TrazaAbierta());
  EXPECT_NE(std::find(registro.begin(), registro.end(), "toca 9"), registro.end());
  // The room's state outlives its window.
  const auto usuarios = s.TabUsr.size();
  v.reset();
  EXPECT_EQ(s.Ventana, nullptr);
  EXPECT_EQ(s.TabUsr.size(), usuarios);
  EXPECT_EQ(s.ModoAcceso, 1);
  EXPECT_EQ(s.NormasPrevias.substr(0, 3), "100");
  c.ajustes.ModoTraza = false;
}

// Only the exit pictures leave the room: Esc and the system's close request
// close neither face of the window, and nothing is given up.
TEST_F(Entrada, EscAndTheSystemsCloseRequestLeaveTheWindowOpen) {
  for (const bool dentro : {false, true}) {
    SCOPED_TRACE(dentro ? "the room" : "the access panel");
    Conectar& w = dentro ? Dentro() : Abierta();
    servidores->Olvida();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Cerrada());
    EXPECT_TRUE(servidores->Peticiones().empty());
    if (dentro) {
      EXPECT_TRUE(w.Tim_Conectar->isActive());
      EXPECT_EQ(RegistroUsuario(*servidores, "Ana123456"), Usuario("Ana123456", 2, 1));
    }
  }
}

TEST_F(Entrada, TheAdministratorLeavingGivesUpHisTableOnlyWhenHeAccepts) {
  servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), Mesa("Ana123456")}));
  Conectar& w = Dentro();
  servidores->Olvida();
  // The question holds no tick: the timer's ticks run while it waits.
  int pedidosLog = -1;
  bool aplazado = false;
  c.headless->AlMostrarMensaje = [&](Contexto&, const std::string&, const std::string&) {
    w.Tim_Conectar->setInterval(1);
    const int antes = servidores->CuentaPeticiones("/DirER/ERLog");
    // Until the timer has fired (and, rightly, a tick has run).
    EsperaCondicion([&] {
      return w.TickAplazado() || w.Cerrada() || servidores->CuentaPeticiones("/DirER/ERLog") > antes;
    });
    pedidosLog = servidores->CuentaPeticiones("/DirER/ERLog") - antes;
    aplazado = w.TickAplazado();
    w.Tim_Conectar->setInterval(600000);
  };
  c.headless->Respuestas = {false};
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos,
            (std::vector<std::string>{"Salir de la sala",
                                      "Usted es actualmente el administrador de una mesa. Pulse el botón  Aceptar  "
                                      "para salir de la sala y anular la mesa que administra.  Si pulsa el botón  "
                                      "Cancelar  permanecerá  en la sala como administrador de esa mesa.",
                                      "5", "2", "2193"}));
  EXPECT_GE(pedidosLog, 1);
  EXPECT_FALSE(aplazado);
  EXPECT_FALSE(w.Cerrada());
  EXPECT_TRUE(s.FtpConectado());
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(MesasServidor(*servidores).size(), 2u);

  c.headless->AlMostrarMensaje = nullptr;
  c.headless->Respuestas = {true};
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(w.Cerrada());
  const auto mesas = MesasServidor(*servidores);
  ASSERT_EQ(mesas.size(), 1u);
  EXPECT_EQ(mesas[0].UsuarioPuesto[4], "Juan12345");
}

TEST_F(Entrada, LeavingASeatOfACompleteTableReopensIt) {
  RegMesa m = Mesa("Juan12345");
  m.UsuarioPuesto[2] = "Ana123456";
  m.NivelPuesto[2] = 2;
  m.ClasePuesto[2] = 2;
  m.ReservadoPuesto[2] = "Cualquier";
  m.ClasePuesto[1] = 3;
  m.ClasePuesto[3] = 4;
  m.EstadoMesa = 1;
  servidores->Pon("ERMss", FicheroMesas({m}));
  Conectar& w = Dentro();
  c.headless->Respuestas = {true};
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  ASSERT_EQ(Cajas(c).size(), 1u);
  EXPECT_EQ(Cajas(c)[0].argumentos[1],
            "Esta sentado en la mesa de  Juan12345  a  la espera de que se complete. Si pulsa el botón Aceptar  se  le "
            " dará  de baja de esa mesa y saldrá de la sala.  Pulse el botón  Cancelar para permanecer en la sala.");
  EXPECT_EQ(Cajas(c)[0].argumentos[4], "2193");
  const auto mesas = MesasServidor(*servidores);
  ASSERT_EQ(mesas.size(), 1u);
  EXPECT_EQ(mesas[0].UsuarioPuesto[2], "         ");
  EXPECT_EQ(mesas[0].NivelPuesto[2], 0);
  EXPECT_EQ(mesas[0].ClasePuesto[2], 2);
  EXPECT_EQ(mesas[0].ReservadoPuesto[2], "Cualquier");
  EXPECT_EQ(mesas[0].EstadoMesa, 0);
  EXPECT_TRUE(w.Cerrada());

  // The administrator removed the table meanwhile: the re-read finds no seat
  // and nothing is uploaded.
  servidores->Pon("ERMss", FicheroMesas({m}));
  Conectar& otra = Dentro();
  servidores->Pon("ERMss", "FICMSS\r\n");
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  c.headless->Respuestas = {true};
  Envia(*otra.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Salir de la sala"}));
  EXPECT_EQ(OrdenesSobre(*servidores, "ERMss"), 0);
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS\r\n");
  EXPECT_TRUE(otra.Cerrada());
}

// Leaving while the tables cannot be read (their failure told): my seat or
// my table stays as the server holds it, and the confirming read that then
// shows them is no reason to write them after all. The failure is a box, or,
// while my table may fill (I administer it; Juan's gives me no address to
// connect to), said on the status panel.
TEST_F(Entrada, LeavingWhenTheTablesCannotBeReadWritesThemNoLater) {
  for (const bool administra : {false, true}) {
    SCOPED_TRACE(administra ? "my table" : "my seat");
    const std::string fichero =
        FicheroMesas({administra ? Mesa("Ana123456") : Sentado(Mesa("Juan12345"), 1, "Ana123456")});
    servidores->Pon("ERMss", fichero);
    Conectar& w = Dentro();
    servidores->Interruptor("web_ERMss", "500 3");
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
    EXPECT_TRUE(w.Cerrada());
    if (administra) {
      EXPECT_EQ(Titulos(), std::vector<std::string>{"Salir de la sala"});
      EXPECT_EQ(w.AvisoEstado(), "Error de datos FLF1");
    } else {
      EXPECT_EQ(Titulos(), (std::vector<std::string>{"Salir de la sala", "Error de datos FLF1"}));
    }
    // Read again to confirm, and shown as it was.
    EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERMss"), 4);
    EXPECT_EQ(OrdenesSobre(*servidores, "ERMss"), 0);
    EXPECT_EQ(servidores->Toma("ERMss"), fichero);
  }
}

TEST_F(Entrada, AGuestLeavesWithoutTouchingTheRememberedUsersTable) {
  servidores->Pon("ERMss", FicheroMesas({Mesa("Ana123456")}));
  c.ajustes.UsuarioSala = "Ana123456";
  Conectar& w = Abierta();
  w.PulsaPulsador(84);
  servidores->Olvida();
  Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(Cajas(c).empty());
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(MesasServidor(*servidores).size(), 1u);
  EXPECT_TRUE(w.Cerrada());
}

// While a change is confirmed where no tick follows (leaving, a sign-up),
// the program's events run: a timer the test starts fires and the window
// repaints, the pointer shows the wait, and a press of the room window
// meanwhile (the room's exit, a second sign-up, the access panel's exit) does
// nothing: a click never reaches it, nor does the press made directly. The
// program ending meanwhile ends the wait, however long it was to last.
struct CasoEspera {
  const char* nombre;
  bool alta;             // a sign-up, else leaving the room
  bool terminaPrograma;  // the program ends during the wait
};
struct EsperaConfirmando : SalaVentana, ::testing::WithParamInterface<CasoEspera> {};

TEST_P(EsperaConfirmando, LetsTheWindowRepaintAndTheProgramsTimersFire) {
  const CasoEspera& caso = GetParam();
  // The room's own wait, short; its events run as the program's kit runs them.
  bool enEspera = false;
  // Posted as the wait begins (the transfers before it let events run too).
  std::function<void()> enLaEspera;
  s.EsperaConfirmacionMs = caso.terminaPrograma ? 60000 : 200;
  s.EsperaConfirmacion = [&](int ms) {
    enEspera = true;
    if (enLaEspera) QTimer::singleShot(0, qApp, std::exchange(enLaEspera, nullptr));
    esperaDelPrograma(ms);
    enEspera = false;
  };
  c.headless->CadaEvento = [](Contexto&) { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
  Conectar& w = caso.alta ? Abierta() : Dentro();
  QWidget* segunda = w.Pic_BotSalir;
  if (caso.alta) {
    w.PulsaPulsador(82);
    w.Txt_Usuario->setText(QStringLiteral("Luis12345"));
    w.Txt_Palabra->setText(QStringLiteral("luisclave"));
    w.Txt_Palabra2->setText(QStringLiteral("luisclave"));
    segunda = w.Pic_Pulsador[82];
  }
  // Paints of the window or any of its parts during the wait.
  struct Pintados : QObject {
    Conectar& w;
    bool& enEspera;
    int n = 0;
    Pintados(Conectar& v, bool& e) : w(v), enEspera(e) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* parte = qobject_cast<QWidget*>(o);
      n += enEspera && e->type() == QEvent::Paint && parte && (parte == &w || w.isAncestorOf(parte));
      return false;
    }
  } pintados(w, enEspera);
  qApp->installEventFilter(&pintados);
  // The program ends during the wait once the window has repainted in it: a repaint
  // asked for just before the end need not come first, however the wait lets events run.
  QTimer fin;
  fin.setInterval(10);
  QObject::connect(&fin, &QTimer::timeout, [&] {
    if (pintados.n == 0) return;
    c.flujo.SalirPrograma = true;
    fin.stop();
  });
  bool disparado = false;
  bool puntero = false;
  int pedidos = -1;  // web requests made by the presses in the wait
  enLaEspera = [&] {
    disparado = enEspera;
    puntero = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    w.update();
    QTest::mouseClick(segunda, Qt::LeftButton, {}, QPoint(5, 5));
    const std::size_t antes = servidores->Peticiones().size();
    if (caso.alta) {
      w.PulsaPulsador(82);
      w.PulsaSalirUsuPal();
    }
    w.PulsaSalir();
    pedidos = int(servidores->Peticiones().size() - antes);
    if (caso.terminaPrograma) fin.start();
  };
  registro.clear();
  QElapsedTimer reloj;
  reloj.start();
  if (caso.alta)
    w.PulsaPulsador(82);
  else
    w.PulsaSalir();
  qApp->removeEventFilter(&pintados);
  EXPECT_LT(reloj.elapsed(), 30000);
  EXPECT_TRUE(disparado);
  EXPECT_TRUE(puntero);
  EXPECT_GT(pintados.n, 0);
  EXPECT_EQ(pedidos, 0);
  // The exit's sound once when leaving; no exit's sound in a sign-up.
  EXPECT_EQ(std::count(registro.begin(), registro.end(), "toca 9"), caso.alta ? 0 : 1);
  EXPECT_EQ(Titulos(), caso.alta ? std::vector<std::string>{"Alta de nuevo usuario"} : std::vector<std::string>{});
  EXPECT_EQ(w.Cerrada(), !caso.alta);
  c.headless->CadaEvento = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Esperas, EsperaConfirmando,
                         ::testing::Values(CasoEspera{"salida", false, false}, CasoEspera{"alta", true, false},
                                           CasoEspera{"salida_al_acabar_el_programa", false, true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The wait before a confirming read ends as soon as its caller's condition fails
// (the room window's, that it is still open: it closed meanwhile), however long it
// was to last: nothing is read after it and the change is not confirmed.
TEST_F(Entrada, TheConfirmingWaitEndsWhenItsCallersConditionFails) {
  // A room window open: the wait lets the events run.
  VentanaGrabada ventana;
  s.Ventana = &ventana;
  s.EsperaConfirmacionMs = 60000;
  s.EsperaConfirmacion = esperaDelPrograma;
  c.headless->CadaEvento = [](Contexto&) { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
  CambioPropio cambio;
  cambio.NroFic = FicUsr;
  cambio.Clase = "prueba";
  cambio.Presente = [] { return false; };
  s.AnotaCambio(std::move(cambio));
  bool cerrada = false;
  QTimer::singleShot(0, [&] { cerrada = true; });
  servidores->Olvida();
  QElapsedTimer reloj;
  reloj.start();
  EXPECT_FALSE(s.ConfirmaTrasEspera({FicUsr}, [&] { return !cerrada; }));
  EXPECT_LT(reloj.elapsed(), 30000);
  EXPECT_TRUE(cerrada);
  EXPECT_TRUE(servidores->Peticiones().empty());
  EXPECT_FALSE(s.CambioEnEspera(FicUsr));
  c.headless->CadaEvento = nullptr;
  s.Ventana = nullptr;
}

TEST_F(Entrada, TheTimerTicksWhileNoOtherOperationRuns) {
  Conectar& w = Dentro();
  servidores->Olvida();
  w.Tim_Conectar->setInterval(1);
  EXPECT_TRUE(EsperaCondicion([&] { return servidores->CuentaPeticiones("/DirER/ERLog") >= 1; }));
  // Nothing moved: only the stamps are read.
  EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERMss"), 0);
  w.Tim_Conectar->stop();
}

}  // namespace
}  // namespace tarvelo::prueba
