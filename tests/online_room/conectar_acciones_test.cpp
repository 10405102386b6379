// The table actions against the test servers: the set-up of a new table, the
// checks of "Crear la mesa" and the table it writes, cancelling my table,
// taking and leaving seats (each refused press writing nothing), and sending
// chat lines.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"
#include "window_kit/mensajes.h"
#include "window_kit/servicios_kit.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace tarvelo::prueba {
namespace {

using Acciones = SalaVentana;

// The server time every test here runs at, and its stamp in a table record.
constexpr const char* kHoraServidor = "311226120000";
constexpr const char* kSelloMesa = "3112261200";

std::vector<RegMesa> MesasServidor(const ServidoresSala& sv) {
  Contexto c;
  Sala s(c);
  s.AnalizaContenido(FicMss, *sv.Toma("ERMss"));
  return {s.TabMss.begin() + 1, s.TabMss.end()};
}

RegMesa Puesto(RegMesa m, int puesto, int clase, const std::string& reservado = "         ", int minimo = 1) {
  m.ClasePuesto[puesto] = std::int16_t(clase);
  m.ReservadoPuesto[puesto] = reservado;
  m.NivelMinimo[puesto] = std::int16_t(minimo);
  return m;
}

std::vector<std::string> Entradas(const QComboBox& lista) {
  std::vector<std::string> r;
  for (int i = 0; i < lista.count(); ++i) r.push_back(lista.itemText(i).toStdString());
  return r;
}

TEST_F(Acciones, TheSetUpWritesMyChangedMarksFirstAndListsMyFriendsSorted) {
  Conectar& w = Dentro();
  c.partida.TantosPartida = 150;
  s.TabAmg = {{}, {"zeta12345", 1}, {"Malo12345", 3}, {"Beto12345", 1}, {"Luis12345", 2}, {"alba12345", 1}};
  s.AmigosModificados = true;
  w.TipoPuesto = {0, 3, 4, 2};
  w.NivelMinPuesto = {0, 3, 3, 3};
  c.ajustes.NivelRobot[2] = 4;
  servidores->Olvida();
  w.PulsaPulsador(76);

  EXPECT_EQ(servidores->Toma("ERAmgAna123456"), "zeta123451 Malo123453 Beto123451 alba123451 \r\n");
  EXPECT_TRUE(s.AmigosModificados);
  EXPECT_TRUE(c.flujo.MesaEnPreparacion);
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(Entradas(*w.Cbo_Amigos[i]),
              (std::vector<std::string>{"Cualquier Amigo", "alba12345", "Beto12345", "zeta12345"}));
    EXPECT_EQ(w.Cbo_Amigos[i]->currentIndex(), 0);
    EXPECT_EQ(w.TipoPuesto[i], 1);
    EXPECT_EQ(w.NivelMinPuesto[i], 1);
  }
  EXPECT_EQ(c.ajustes.NivelRobot[2], 4);
  EXPECT_EQ(s.NormasMesa.substr(0, 3), "150");
  EXPECT_TRUE(w.Pic_Pulsador[80]->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[76]->isVisible());
  EXPECT_EQ(c.flujo.CursorActual, 0);

  // Marks unchanged: nothing written.
  s.AmigosModificados = false;
  servidores->Olvida();
  w.PulsaPulsador(76);
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  c.flujo.MesaEnPreparacion = false;
}

TEST_F(Acciones, CreatingChecksTheSetUpAndKeepsItOnScreenWhenRefused) {
  Conectar& w = Dentro();
  std::vector<int> cursores;
  c.headless->AlMostrarMensaje = [&](Contexto& x, const std::string&, const std::string&) {
    cursores.push_back(x.flujo.CursorActual);
  };
  const std::string pareja =
      "Tiene seleccionada  la  modalidad de  juego Parejas pero la mesa se ha configurado solo con ";
  const std::string configure =
      ".  Configure  la mesa con cuatro jugadores  o  active la modalidad de juego individual.";
  const std::vector<std::string> incorrecta{
      "Mesa incorrecta",
      "Está intentando abrir una mesa en la que no hay ningún jugador libre o amigo. Tiene que configurar como mínimo "
      "un puesto en la mesa que pueda ser ocupado por un jugador.",
      "4", "1", "2193"};
  const std::vector<std::string> seleccion{
      "Selección incorrecta",
      "En algún puesto de la mesa ha seleccionado el tipo de jugador  Amigo,  pero  en la lista de usuarios no hay "
      "ninguno que esté marcado como amigo. Seleccione a sus amigos en la lista de usuarios o elija el tipo de "
      "jugador  Libre en ese puesto de la mesa.",
      "6", "1", "2198"};
  struct Caso {
    std::array<std::int16_t, 4> tipos;
    int modo;
    bool amigos;
    std::vector<std::string> caja;
  };
  const Caso casos[] = {
      {{0, 4, 4, 4}, 1, true, incorrecta},
      {{0, 3, 4, 3}, 2, true, incorrecta},
      {{0, 1, 4, 3}, 1, true, {"Modalidad de juego incorrecta", pareja + "tres jugadores" + configure, "5", "1", "2198"}},
      {{0, 4, 2, 4}, 1, true, {"Modalidad de juego incorrecta", pareja + " dos jugadores" + configure, "5", "1", "2198"}},
      {{0, 1, 3, 2}, 2, false, seleccion},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(n++);
    s.TabAmg.assign(1, {});
    if (caso.amigos) s.TabAmg.push_back({"Juan12345", 1});
    w.PulsaPulsador(76);
    w.TipoPuesto = caso.tipos;
    c.partida.ModoJuego = std::int16_t(caso.modo);
    servidores->Olvida();
    c.headless->OlvidaLlamadas();
    cursores.clear();
    w.PulsaPulsador(80);
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos, caso.caja);
    EXPECT_EQ(cursores, std::vector<int>{11});
    EXPECT_TRUE(servidores->Peticiones().empty());
    EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
    EXPECT_TRUE(c.flujo.MesaEnPreparacion);
    EXPECT_TRUE(w.Pic_Pulsador[80]->isVisible());
  }

  // The tables cannot be read: nothing written, the set-up kept.
  s.TabAmg.assign(1, {});
  w.PulsaPulsador(76);
  servidores->Interruptor("web_ERMss", "500");
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  w.PulsaPulsador(80);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF1"}));
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_TRUE(c.flujo.MesaEnPreparacion);
  EXPECT_EQ(c.flujo.CursorActual, 0);
  c.flujo.MesaEnPreparacion = false;
}

TEST_F(Acciones, TheNewTableGoesLastOnTopOfTheServersTablesAndIsShownOnTheLastPage) {
  servidores->Interruptor("fh", kHoraServidor);
  servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), Mesa("Pepe12345"), Mesa("Luis12345")}));
  Conectar& w = Dentro();
  c.partida.ModoJuego = 2;
  c.partida.TantosPartida = 200;
  s.TabAmg = {{}, {"Juan12345", 1}};
  w.PulsaPulsador(76);
  w.TipoPuesto = {0, 1, 2, 4};
  w.NivelMinPuesto = {0, 3, 1, 1};
  // The remarks box keeps one line of 25 characters.
  w.Txt_Observa->setPlainText(QStringLiteral("Partida sin\nprisas, por favor"));
  EXPECT_EQ(w.Txt_Observa->toPlainText(), QStringLiteral("Partida sin prisas, por f"));
  // Another user's table arrived since my last read.
  servidores->Pon("ERMss",
                  FicheroMesas({Mesa("Juan12345"), Mesa("Pepe12345"), Mesa("Luis12345"), Mesa("Rosa12345")}));
  servidores->Olvida();
  w.PulsaPulsador(80);

  const auto mesas = MesasServidor(*servidores);
  ASSERT_EQ(mesas.size(), 5u);
  EXPECT_EQ(mesas[3].UsuarioPuesto[4], "Rosa12345");
  const RegMesa& m = mesas[4];
  const std::string blancos(9, ' ');
  EXPECT_EQ(m.UsuarioPuesto, (std::array<std::string, 5>{"", blancos, blancos, blancos, "Ana123456"}));
  EXPECT_EQ(m.NivelPuesto, (std::array<std::int16_t, 5>{0, 0, 0, 0, 2}));
  EXPECT_EQ(m.ClasePuesto, (std::array<std::int16_t, 5>{0, 1, 2, 4, 0}));
  EXPECT_EQ(m.ReservadoPuesto, (std::array<std::string, 5>{"", blancos, "Cualquier", blancos, blancos}));
  EXPECT_EQ(m.NivelMinimo, (std::array<std::int16_t, 5>{0, 3, 0, 0, 0}));
  EXPECT_EQ(m.Observaciones, "Partida sin prisas, por f");
  EXPECT_EQ(m.Normas, s.NormasMesa);
  EXPECT_EQ(m.Normas.substr(0, 3), "200");
  EXPECT_EQ(m.EstadoMesa, 0);
  EXPECT_EQ(m.Reanudar, 0);
  EXPECT_EQ(m.SelloMesa, kSelloMesa);
  EXPECT_EQ(sala::Recorta(m.IPPublicaAdmin), sala::Recorta(s.IPPublica));
  EXPECT_FALSE(sala::Recorta(m.IPPublicaAdmin).empty());
  EXPECT_EQ(sala::Recorta(m.IPLocalAdmin), "192.168.1.20");
  // Stamped, but not taken as read: the next tick reads the tables again.
  EXPECT_EQ(servidores->Toma("ERLog")->substr(0, 12), "261231120000");
  EXPECT_EQ(s.SelloLeido[1], "");

  EXPECT_FALSE(c.flujo.MesaEnPreparacion);
  EXPECT_EQ(s.NumMesas, 5);
  EXPECT_EQ(s.MesaSeleccionada, 5);
  EXPECT_EQ(s.PrimeraMesaPagina, 5);
  EXPECT_EQ(s.PrimeraMesaUltimaPagina, 5);
  EXPECT_TRUE(w.Pic_Pulsador[81]->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[80]->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[76]->isVisible());
  EXPECT_EQ(w.SituacionActual(), "Administrador de una mesa");
  // The selected row (the first of the page) is framed in black.
  EXPECT_EQ(w.Pic_M->Imagen().pixel(4, 35), QColor(Qt::black).rgb());
  Guarda(w, QStringLiteral("sala_mesa_creada.png"));
}

TEST_F(Acciones, CancellingMyTableAsksFirstAndShowsTheFirstPage) {
  struct Caso {
    std::vector<RegMesa> mesas;
    std::int16_t quedan, ultima, seleccionada;
  };
  const Caso casos[] = {
      {{Mesa("Ana123456")}, 0, 1, 0},
      {{Mesa("Juan12345"), Mesa("Pepe12345"), Mesa("Luis12345"), Mesa("Rosa12345"), Mesa("Eva123456"),
        Mesa("Ana123456")},
       5, 5, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mesas.size());
    servidores->Pon("ERMss", FicheroMesas(caso.mesas));
    Conectar& w = Dentro();
    s.MesaSeleccionada = s.NumMesas;
    s.PrimeraMesaPagina = s.PrimeraMesaUltimaPagina = std::int16_t((s.NumMesas - 1) / 4 * 4 + 1);
    w.ListaMesas();
    w.ListaGraf();
    ASSERT_TRUE(w.Pic_Pulsador[81]->isVisible());
    std::vector<int> cursores;
    c.headless->AlMostrarMensaje = [&](Contexto& x, const std::string&, const std::string&) {
      cursores.push_back(x.flujo.CursorActual);
    };

    // Cancelar: the table stays.
    c.headless->Respuestas = {false};
    servidores->Olvida();
    w.PulsaPulsador(81);
    ASSERT_EQ(Cajas(c).size(), 1u);
    EXPECT_EQ(Cajas(c)[0].argumentos,
              (std::vector<std::string>{"Anular una mesa",
                                        "Va a cancelar la mesa que administra.  Pulse el botón Aceptar para confirmar "
                                        "la anulación de esa mesa. Si pulsa el botón Cancelar,  la mesa continuará "
                                        "activa.",
                                        "4", "2", "2198"}));
    EXPECT_EQ(cursores, std::vector<int>{0});
    EXPECT_TRUE(servidores->Peticiones().empty());
    EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
    EXPECT_EQ(s.NumMesas, std::int16_t(caso.mesas.size()));

    c.headless->Respuestas = {true};
    w.PulsaPulsador(81);
    const auto mesas = MesasServidor(*servidores);
    EXPECT_EQ(mesas.size(), std::size_t(caso.quedan));
    for (const RegMesa& m : mesas) EXPECT_NE(m.UsuarioPuesto[4], "Ana123456");
    EXPECT_EQ(s.NumMesas, caso.quedan);
    EXPECT_EQ(s.MesaSeleccionada, caso.seleccionada);
    EXPECT_EQ(s.PrimeraMesaPagina, 1);
    EXPECT_EQ(s.PrimeraMesaUltimaPagina, caso.ultima);
    EXPECT_EQ(w.Pic_G->isVisible(), caso.quedan > 0);
    EXPECT_FALSE(w.Pic_Pulsador[81]->isVisible());
    EXPECT_TRUE(w.Pic_Pulsador[76]->isVisible());
    EXPECT_EQ(c.flujo.CursorActual, 0);
    c.headless->AlMostrarMensaje = nullptr;
  }
}

// The panel shows Juan's table with every seat free for me (Ana, level 2) when
// the server's tables and Juan's marks have become these; seat 1 is pressed.
TEST_F(Acciones, ASeatIsTakenOnlyUnderTheRulesOfTheTableReadAgain) {
  servidores->Interruptor("fh", kHoraServidor);
  Conectar& w = Dentro();
  const RegMesa juan = Mesa("Juan12345");
  struct Caso {
    const char* que;
    std::vector<RegMesa> mesas;
    const char* marcas;  // Juan's friends file, "" none
    bool sienta;
    std::int16_t estado;
  };
  const Caso casos[] = {
      {"taken by another meanwhile", {Sentado(juan, 1, "Luis12345")}, "", false, 0},
      {"now a robot", {Puesto(juan, 1, 3)}, "", false, 0},
      {"now not used", {Puesto(juan, 1, 4)}, "", false, 0},
      {"I sit at another table", {juan, Sentado(Mesa("Rosa12345"), 2, "Ana123456")}, "", false, 0},
      {"another seat kept for me", {Puesto(juan, 2, 2, "Ana123456")}, "", false, 0},
      {"level too low", {Puesto(juan, 1, 1, "         ", 3)}, "", false, 0},
      {"excluded", {juan}, "Ana1234563 ", false, 0},
      {"kept for another", {Puesto(juan, 1, 2, "Luis12345")}, "", false, 0},
      {"for his friends, I am not", {Puesto(juan, 1, 2, "Cualquier")}, "Ana1234562 Luis123451 ", false, 0},
      {"his table is gone", {Puesto(Mesa("Pepe12345"), 1, 4)}, "", false, 0},
      {"he sits at another's table", {Sentado(Mesa("Pepe12345"), 1, "Juan12345")}, "", false, 0},
      {"at my level", {Puesto(juan, 1, 1, "         ", 2)}, "", true, 0},
      {"kept for me", {Puesto(juan, 1, 2, "Ana123456")}, "", true, 0},
      {"for his friends, I am one", {Puesto(juan, 1, 2, "Cualquier")}, "Ana1234561 ", true, 0},
      {"the last free seat", {Puesto(Sentado(juan, 2, "Luis12345"), 3, 3)}, "", true, 1},
      {"the last free seat, one unused", {Puesto(Puesto(juan, 2, 4), 3, 3)}, "", true, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    servidores->Quita("ERAmgJuan12345");
    s.TabMss = {{}, juan};
    s.NumMesas = 1;
    s.MesaSeleccionada = 1;
    w.ListaGraf();
    ASSERT_TRUE(w.Pic_Pulsador[77]->isVisible());
    ASSERT_EQ(k.TituloControl[77], QStringLiteral("Sentarse"));

    const std::string fichero = FicheroMesas(caso.mesas);
    servidores->Pon("ERMss", fichero);
    if (*caso.marcas) servidores->Pon("ERAmgJuan12345", std::string(caso.marcas) + "\r\n");
    servidores->Olvida();
    w.PulsaPulsador(77);
    EXPECT_EQ(servidores->CuentaPeticiones("/DirER/ERMss"), 1);
    if (!caso.sienta) {
      EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
      EXPECT_EQ(servidores->Toma("ERMss"), fichero);
      // Redrawn from the tables read again: no seat 1 for me there.
      EXPECT_FALSE(w.Pic_Pulsador[77]->isVisible() && k.TituloControl[77] == QStringLiteral("Sentarse"));
      continue;
    }
    const auto mesas = MesasServidor(*servidores);
    ASSERT_EQ(mesas.size(), 1u);
    RegMesa esperada = caso.mesas[0];
    esperada.UsuarioPuesto[1] = "Ana123456";
    esperada.NivelPuesto[1] = 2;
    esperada.EstadoMesa = caso.estado;
    esperada.SelloMesa = kSelloMesa;
    EXPECT_EQ(FicheroMesas(mesas), FicheroMesas({esperada}));
    EXPECT_EQ(w.SituacionActual(), "Sentado en silla Oeste de la mesa de Juan12345");
    // My seat: "Levantarse" while the table waits, nothing once it is complete.
    EXPECT_EQ(w.Pic_Pulsador[77]->isVisible(), caso.estado == 0);
  }
  EXPECT_EQ(c.flujo.CursorActual, 0);
}

TEST_F(Acciones, StandingUpClearsOnlyMySeatAndReopensACompleteTable) {
  servidores->Interruptor("fh", kHoraServidor);
  // I wait at seat 1; meanwhile Luis took the last free seat and the table is complete.
  const RegMesa abierta = Puesto(Sentado(Mesa("Juan12345"), 1, "Ana123456"), 3, 4);
  RegMesa completa = Sentado(abierta, 2, "Luis12345");
  completa.EstadoMesa = 1;
  servidores->Pon("ERMss", FicheroMesas({abierta}));
  Conectar& w = Dentro();
  ASSERT_TRUE(w.Pic_Pulsador[77]->isVisible());
  ASSERT_EQ(k.TituloControl[77], QStringLiteral("Levantarse"));
  servidores->Pon("ERMss", FicheroMesas({completa}));
  w.PulsaPulsador(77);
  RegMesa esperada = completa;
  esperada.UsuarioPuesto[1] = "         ";
  esperada.NivelPuesto[1] = 0;
  esperada.EstadoMesa = 0;
  esperada.SelloMesa = kSelloMesa;
  EXPECT_EQ(servidores->Toma("ERMss"), FicheroMesas({esperada}));
  EXPECT_EQ(w.SituacionActual(), "A la espera de sentarse o abrir una nueva mesa");
  EXPECT_EQ(k.TituloControl[77], QStringLiteral("Sentarse"));

  // A write the server refuses: the tables are read again at the next refresh.
  servidores->Interruptor("ftp_STOR", "rechaza");
  c.headless->OlvidaLlamadas();
  w.PulsaPulsador(77);
  EXPECT_FALSE(Cajas(c).empty());
  EXPECT_EQ(servidores->Toma("ERMss"), FicheroMesas({esperada}));
  EXPECT_EQ(s.SelloLeido[1], "0");
  EXPECT_EQ(c.flujo.CursorActual, 0);
}

// A seat taken or left, or my table cancelled, whose write the server refused is
// not made again: the next refreshes read the tables as the server holds them,
// write nothing, leave me where the server has me, and tell nothing more than
// the write's own failure (no other user's change is to blame).
struct CasoPuestoNoEscrito {
  const char* nombre;
  const char* admin;      // the table's administrator
  bool sentado;           // I sit at seat 1 of that table when I press
  int pulsador;           // 77: the seat; 81: my table cancelled
  const char* situacion;  // where I stand after the refreshes
};
struct PuestoNoEscrito : SalaVentana, ::testing::WithParamInterface<CasoPuestoNoEscrito> {};
void PrintTo(const CasoPuestoNoEscrito& caso, std::ostream* os) { *os << caso.nombre; }

TEST_P(PuestoNoEscrito, IsNotMadeAgain) {
  const CasoPuestoNoEscrito& caso = GetParam();
  servidores->Interruptor("fh", kHoraServidor);
  const RegMesa libre = Mesa(caso.admin);
  const std::string fichero = FicheroMesas({caso.sentado ? Sentado(libre, 1, "Ana123456") : libre});
  servidores->Pon("ERMss", fichero);
  Conectar& w = Dentro();
  ASSERT_TRUE(w.Pic_Pulsador[caso.pulsador]->isVisible());
  servidores->Interruptor("ftp_STOR", "rechaza");
  c.headless->Respuestas = {true};
  w.PulsaPulsador(caso.pulsador);
  c.headless->OlvidaLlamadas();
  servidores->QuitaInterruptores();
  servidores->Interruptor("fh", kHoraServidor);
  servidores->Olvida();
  w.PulsoReloj();
  w.PulsoReloj();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(servidores->Toma("ERMss"), fichero);
  EXPECT_EQ(w.SituacionActual(), caso.situacion);
  EXPECT_EQ(Titulos(), std::vector<std::string>{});
}

TEST_F(Acciones, ASeatWriteTheServerRefusedIsReportedAtOnce) {
  servidores->Interruptor("fh", kHoraServidor);
  servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345")}));
  Conectar& w = Dentro();
  servidores->Interruptor("ftp_STOR", "rechaza");
  c.headless->OlvidaLlamadas();
  w.PulsaPulsador(77);
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de conexión en FEF3"});
}

INSTANTIATE_TEST_SUITE_P(
    Puestos, PuestoNoEscrito,
    ::testing::Values(
        CasoPuestoNoEscrito{"tomado", "Juan12345", false, 77, "A la espera de sentarse o abrir una nueva mesa"},
        CasoPuestoNoEscrito{"dejado", "Juan12345", true, 77, "Sentado en silla Oeste de la mesa de Juan12345"},
        CasoPuestoNoEscrito{"mesa_anulada", "Ana123456", false, 81, "Administrador de una mesa"}),
    [](const ::testing::TestParamInfo<CasoPuestoNoEscrito>& i) { return std::string(i.param.nombre); });

TEST_F(Acciones, AChatLineIsSentAsOneLineAndKeptWhenItCouldNotBeSent) {
  servidores->Interruptor("fh", kHoraServidor);
  const std::string juan = "0101261000Juan12345Hola a todos" + std::string(78, ' ') + " ";
  servidores->Pon("ERCha", juan + "\r\n");
  Conectar& w = Dentro();
  struct Caso {
    QString caja;
    const char* enviada;  // nullptr: nothing sent
    QString queda;
  };
  const Caso casos[] = {
      {QStringLiteral("Hola\na todos\n"), "Holaa todos", QString()},
      {QStringLiteral("   "), nullptr, QStringLiteral("   ")},
      {QStringLiteral("\n\n"), nullptr, QString()},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.caja.toStdString());
    servidores->Pon("ERCha", juan + "\r\n");
    w.Txt_ChatEnv->setPlainText(caso.caja);
    servidores->Olvida();
    w.PulsaPulsador(85);
    EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), caso.queda);
    if (!caso.enviada) {
      EXPECT_TRUE(servidores->Peticiones().empty());
      EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
      continue;
    }
    EXPECT_EQ(*servidores->Toma("ERCha"), juan + "3112261200Ana123456" + sala::Campo(caso.enviada, 90) + " \r\n");
    EXPECT_TRUE(w.Txt_ChatRec->toPlainText().endsWith(QString::fromUtf8(caso.enviada)));
  }

  // Enter sends and leaves the box empty, without a line break of its own.
  w.Txt_ChatEnv->setPlainText(QStringLiteral("Buenas"));
  QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(w.Txt_ChatEnv, &intro);
  EXPECT_TRUE(servidores->Toma("ERCha")->find("Ana123456Buenas ") != std::string::npos);
  EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QString());

  // The chat file cannot be read: nothing written, the text stays in the box.
  const std::string chat = *servidores->Toma("ERCha");
  servidores->Interruptor("web_ERCha", "500");
  w.Txt_ChatEnv->setPlainText(QStringLiteral("Ho\nla"));
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  w.PulsaPulsador(85);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Error de datos FLF3"}));
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(*servidores->Toma("ERCha"), chat);
  EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QStringLiteral("Hola"));
  EXPECT_EQ(c.flujo.CursorActual, 0);
}

// Keys typed into the chat box while a seat is taken and while a line is
// sent, against an FTP server that answers late: each reaches the box once
// the press is over, in order, and a line entered during a send goes out
// after it.
TEST_F(Acciones, KeysTypedDuringAPressReachTheChatBoxAfterIt) {
  servidores->Interruptor("fh", kHoraServidor);
  servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345")}));
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  c.headless->OlvidaLlamadas();
  w.Txt_ChatEnv->setFocus();
  auto teclea = [&w](const char* texto) {
    QTimer::singleShot(300, &w, [&w, texto] {
      for (const char* p = texto; *p; ++p) {
        if (*p == '\n')
          QTest::keyClick(w.windowHandle(), Qt::Key_Return);
        else
          QTest::keyClick(w.windowHandle(), *p);
      }
    });
  };

  servidores->Interruptor("ftp_STOR", "espera 1");
  teclea("hola");
  w.PulsaPulsador(77);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.SituacionActual(), "Sentado en silla Oeste de la mesa de Juan12345");
  EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QStringLiteral("hola"));

  // The line in the box is sent as keys are typed behind it.
  w.Txt_ChatEnv->setPlainText(QStringLiteral("hola"));
  w.Txt_ChatEnv->moveCursor(QTextCursor::End);
  servidores->Interruptor("ftp_STOR", "espera 1");
  teclea("que tal\nabc");
  w.PulsaPulsador(85);
  EXPECT_TRUE(EsperaCondicion([&] { return servidores->Toma("ERCha")->find("que tal") != std::string::npos; }));
  EXPECT_EQ(*servidores->Toma("ERCha"), "3112261200Ana123456" + sala::Campo("hola", 90) + " " +
                                           "3112261200Ana123456" + sala::Campo("que tal", 90) + " \r\n");
  EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QStringLiteral("abc"));
  EXPECT_EQ(Titulos(), std::vector<std::string>{});
}

// A line of mine kept for the chat box waits behind a line typed and entered
// during a send: it comes into the box once that line has gone, never under
// its keys, which would join the two.
TEST_F(Acciones, AKeptLineComesIntoTheChatBoxAfterALineTypedDuringASend) {
  servidores->Interruptor("fh", kHoraServidor);
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  c.headless->OlvidaLlamadas();
  w.Txt_ChatEnv->setPlainText(QStringLiteral("hola"));
  w.Txt_ChatEnv->moveCursor(QTextCursor::End);
  w.Txt_ChatEnv->setFocus();
  s.GuardaLineaChat({"Ana123456", "guardada", std::nullopt, 0, 0});
  servidores->Interruptor("ftp_STOR", "espera 1");
  QTimer::singleShot(300, &w, [&w] {
    for (const char* p = "que tal"; *p; ++p) QTest::keyClick(w.windowHandle(), *p);
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
  });
  w.PulsaPulsador(85);
  EXPECT_TRUE(EsperaCondicion([&] { return !s.TeclasRetenidas().HayRetenida(); }));
  EXPECT_EQ(*servidores->Toma("ERCha"), "3112261200Ana123456" + sala::Campo("hola", 90) + " " +
                                           "3112261200Ana123456" + sala::Campo("que tal", 90) + " \r\n");
  EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QStringLiteral("guardada"));
  EXPECT_TRUE(s.LineasGuardadasDe("Ana123456").empty());
  EXPECT_EQ(Titulos(), std::vector<std::string>{});
}

// Lines entered while the servers hold the chat's reads (an outage), as a
// person types on: "a00" sent with a click, its read held; during it he types
// and enters more, and during the send his Enter starts (its read held too)
// he clicks "Enviar mensaje" again. Each line he typed reaches the chat once,
// whole, in the order typed; a press during a send acts only on what he typed
// after the press before it, so nothing is sent twice and nothing left in the
// box by a failed send goes out with it. A send that fails while he types
// keeps its line aside, so that his keys never join it: it comes back into
// the box once what he typed has gone.
struct CasoEnvioEnCorte {
  const char* nombre;
  // What he does during the first send's held read, and during the second's
  // (none: the second read is not held): letters typed, '\n' Enter, 'C' a
  // click on "Enviar mensaje", 'B' one into the chat box, 'P' a press there
  // whose release comes after the servers answer, with what `tras` types.
  const char* durante1;
  const char* durante2;
  const char* tras;
  bool falla;  // the first send's read fails
  const char* guardada;  // a line of mine kept from before
  std::vector<std::string> chat;
  const char* queda;  // what the chat box holds at the end
};

const CasoEnvioEnCorte CasosEnvioEnCorte[] = {
    {"typed and entered, typed; a click during the Enter's send", "b00\nBc00", "C", "", false, nullptr,
     {"a00", "b00", "c00"}, ""},
    {"typed and entered; a click during the Enter's send", "b00\n", "C", "", false, nullptr, {"a00", "b00"}, ""},
    {"typed and entered; a press into the box held past the answer, typed and a click", "b00\n", "P", "c06C", false,
     nullptr, {"a00", "b00", "c06"}, ""},
    {"typed and entered twice", "b00\n\n", nullptr, "", false, nullptr, {"a00", "b00"}, ""},
    {"a click during a send that fails", "C", nullptr, "", true, nullptr, {}, "a00"},
    {"typed during a send that fails", "b00", nullptr, "\n", true, nullptr, {"b00"}, "a00"},
    {"typed and a click during a send that fails", "b00C", nullptr, "", true, nullptr, {"b00"}, "a00"},
    {"a kept line waiting while a click is held", "C", nullptr, "", false, "k00", {"a00"}, ""},
};

void PrintTo(const CasoEnvioEnCorte& caso, std::ostream* os) { *os << caso.nombre; }

struct EnvioEnCorte : SalaVentana, ::testing::WithParamInterface<CasoEnvioEnCorte> {};

TEST_P(EnvioEnCorte, EachLineReachesTheChatOnceWholeAndInOrder) {
  const CasoEnvioEnCorte& caso = GetParam();
  {
    servidores->Interruptor("fh", kHoraServidor);
    servidores->Pon("ERCha", "\r\n");
    Conectar& w = Dentro();
    w.Tim_Conectar->stop();
    c.headless->OlvidaLlamadas();
    if (caso.guardada) s.GuardaLineaChat({"Ana123456", caso.guardada, std::nullopt, 0, 0});
    w.Txt_ChatEnv->setPlainText(QStringLiteral("a00"));
    w.Txt_ChatEnv->moveCursor(QTextCursor::End);
    w.Txt_ChatEnv->setFocus();
    servidores->Olvida();
    servidores->Retiene("ERCha");
    QWindow* ventana = w.windowHandle();
    const QPoint enviar = w.Pic_Pulsador[85]->mapTo(&w, w.Pic_Pulsador[85]->rect().center());
    const QPoint caja = w.Txt_ChatEnv->mapTo(&w, QPoint(20, 10));
    auto hace = [&](const char* guion) {
      for (const char* p = guion; *p; ++p) {
        if (*p == 'C')
          QTest::mouseClick(ventana, Qt::LeftButton, {}, enviar);
        else if (*p == 'B')
          QTest::mouseClick(ventana, Qt::LeftButton, {}, caja);
        else if (*p == 'P')
          QTest::mousePress(ventana, Qt::LeftButton, {}, caja);
        else if (*p == '\n')
          QTest::keyClick(ventana, Qt::Key_Return);
        else
          QTest::keyClick(ventana, *p);
      }
    };
    auto retenidas = [&] {
      const auto colgadas = servidores->Colgadas();
      return std::count_if(colgadas.begin(), colgadas.end(),
                           [](const std::string& l) { return l.find("ERCha") != std::string::npos; });
    };
    // 0: the first read held; 1: the second; 2: answered, `tras` to do; 3: done.
    int fase = 0;
    QTimer persona;
    persona.setInterval(10);
    QObject::connect(&persona, &QTimer::timeout, [&] {
      if (fase == 0 && retenidas() >= 1) {
        // The release of the click that started the send, then what he does.
        QTest::mouseRelease(ventana, Qt::LeftButton, {}, enviar);
        hace(caso.durante1);
        // Three reads of the chat, the first send's, fail; a read after them does not.
        if (caso.falla) servidores->Interruptor("web_ERCha", "500 3");
        if (caso.durante2) servidores->Retiene("ERCha");
        servidores->Suelta("ERCha");
        fase = caso.durante2 ? 1 : 2;
      } else if (fase == 1 && retenidas() >= 2) {
        hace(caso.durante2);
        servidores->Suelta("ERCha");
        fase = 2;
      } else if (fase == 2) {
        if (std::string(caso.durante2 ? caso.durante2 : "").find('P') != std::string::npos)
          QTest::mouseRelease(ventana, Qt::LeftButton, {}, caja);
        hace(caso.tras);
        fase = 3;
      }
    });
    persona.start();
    // A click, as he makes it: the send runs inside its press.
    QTest::mousePress(ventana, Qt::LeftButton, {}, enviar);
    EXPECT_TRUE(EsperaCondicion([&] { return fase == 3 && !s.OperacionEnCurso() && !s.TeclasRetenidas().HayRetenida(); }));
    persona.stop();
    std::string chat;
    for (const std::string& l : caso.chat) chat += "3112261200Ana123456" + sala::Campo(l, 90) + " ";
    EXPECT_EQ(*servidores->Toma("ERCha"), chat + "\r\n");
    EXPECT_EQ(w.Txt_ChatEnv->toPlainText().toStdString(), caso.queda);
    if (caso.falla && std::string(caso.durante1).find_first_not_of("C") != std::string::npos) {
      EXPECT_EQ(w.AvisoEstado(), "Mensaje no enviado");
      std::string paginas;
      for (const std::string& p : w.PaginasAviso()) paginas += (paginas.empty() ? "" : " ") + p;
      EXPECT_EQ(paginas, "Mensaje no enviado El mensaje «a00» no se ha podido enviar. Pasará a la caja del chat en "
                         "cuanto envíe lo que ha escrito en ella mientras se enviaba.");
    }
    servidores->SueltaTodas();
  }
}

INSTANTIATE_TEST_SUITE_P(Acciones, EnvioEnCorte, ::testing::ValuesIn(CasosEnvioEnCorte), [](const auto& info) {
  std::string nombre;
  bool mayuscula = true;
  for (const char* p = info.param.nombre; *p; ++p) {
    if (!std::isalnum(static_cast<unsigned char>(*p))) {
      mayuscula = true;
      continue;
    }
    nombre += mayuscula ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
    mayuscula = false;
  }
  return nombre;
});

// A send whose read fails raises its box (a real one, modal over the room)
// while the keys he typed during the send are held. He answers the box with a
// key, types on and clicks "Enviar mensaje" at once: the held line goes out
// once the send has gone on (its line set apart), never in the box's loop to
// the button that has the focus meanwhile; what he typed after the box after it.
TEST_F(Acciones, KeysHeldDuringASendWhoseBoxHeAnswersGoOutAfterIt) {
  struct KitConCajas final : KitInterpuesto {
    KitConCajas(Contexto& c, ContextoKit& k) : KitInterpuesto(c), k_(k) {}
    void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t clase,
                        std::int16_t ayuda) override {
      titulos.push_back(titulo);
      tarvelo::MuestraMensaje(k_, QString::fromStdString(titulo), QString::fromStdString(texto), lineas, clase, ayuda);
    }
    ContextoKit& k_;
    std::vector<std::string> titulos;
  };
  servidores->Interruptor("fh", kHoraServidor);
  servidores->Pon("ERCha", "\r\n");
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  KitConCajas cajas(c, k);
  w.Txt_ChatEnv->setPlainText(QStringLiteral("a00"));
  w.Txt_ChatEnv->moveCursor(QTextCursor::End);
  w.Txt_ChatEnv->setFocus();
  servidores->Retiene("ERCha");
  QWindow* ventana = w.windowHandle();
  const QPoint enviar = w.Pic_Pulsador[85]->mapTo(&w, w.Pic_Pulsador[85]->rect().center());
  auto teclea = [](QWindow* en, const char* texto) {
    for (const char* p = texto; *p; ++p) {
      if (*p == '\n')
        QTest::keyClick(en, Qt::Key_Return);
      else
        QTest::keyClick(en, *p);
    }
  };
  // 0: the read is to be held; 1: its box is to come; 2: done.
  int fase = 0;
  QTimer persona;
  persona.setInterval(10);
  QObject::connect(&persona, &QTimer::timeout, [&] {
    const auto colgadas = servidores->Colgadas();
    if (fase == 0 && std::any_of(colgadas.begin(), colgadas.end(),
                                 [](const std::string& l) { return l.find("ERCha") != std::string::npos; })) {
      QTest::mouseRelease(ventana, Qt::LeftButton, {}, enviar);
      teclea(ventana, "b00\n");
      servidores->Interruptor("web_ERCha", "500 3");
      servidores->Suelta("ERCha");
      fase = 1;
    } else if (fase == 1 && QApplication::activeModalWidget() != &w) {
      // Any character closes an information box.
      QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), 'c');
      teclea(ventana, "06");
      QTest::mouseClick(ventana, Qt::LeftButton, {}, enviar);
      fase = 2;
    }
  });
  persona.start();
  // The click takes the focus to the button, as a real one does.
  QTest::mousePress(ventana, Qt::LeftButton, {}, enviar);
  EXPECT_TRUE(EsperaCondicion([&] { return fase == 2 && !s.OperacionEnCurso() && !s.TeclasRetenidas().HayRetenida(); }));
  persona.stop();
  EXPECT_EQ(cajas.titulos, std::vector<std::string>{"Error de datos FLF3"});
  EXPECT_EQ(*servidores->Toma("ERCha"), "3112261200Ana123456" + sala::Campo("b00", 90) + " " +
                                           "3112261200Ana123456" + sala::Campo("06", 90) + " \r\n");
  EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QStringLiteral("a00"));
  EXPECT_EQ(w.AvisoEstado(), "Mensaje no enviado");
  servidores->SueltaTodas();
}

// The room's exit pressed while a chat line is being written, then another
// line typed into the chat box and entered: the exit acts once the write is
// over, after the line typed behind it, which goes out before the room closes.
TEST_F(Acciones, ALineTypedAfterTheExitPressedDuringASendGoesOutBeforeTheRoomCloses) {
  servidores->Interruptor("fh", kHoraServidor);
  servidores->Pon("ERMss", FicheroMesas({Sentado(Mesa("Juan12345"), 2, "Ana123456")}));
  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  c.headless->OlvidaLlamadas();
  c.headless->Respuestas = {true};
  w.Txt_ChatEnv->setPlainText(QStringLiteral("hola"));
  w.Txt_ChatEnv->moveCursor(QTextCursor::End);
  w.Txt_ChatEnv->setFocus();
  // The chat file's write waits on the server until the person has acted.
  servidores->Interruptor("ftp_STOR", "retiene 1");
  bool hecho = false;
  QTimer persona;
  persona.setInterval(10);
  QObject::connect(&persona, &QTimer::timeout, [&] {
    const auto colgadas = servidores->Colgadas();
    if (hecho || std::none_of(colgadas.begin(), colgadas.end(),
                              [](const std::string& l) { return l.rfind("STOR ERCha", 0) == 0; }))
      return;
    hecho = true;
    QWindow* ventana = w.windowHandle();
    QTest::mouseClick(ventana, Qt::LeftButton, {}, w.Pic_BotSalir->mapTo(&w, w.Pic_BotSalir->rect().center()));
    QTest::mouseClick(ventana, Qt::LeftButton, {}, w.Txt_ChatEnv->mapTo(&w, QPoint(20, 10)));
    for (const char* p = "adios"; *p; ++p) QTest::keyClick(ventana, *p);
    QTest::keyClick(ventana, Qt::Key_Return);
    servidores->Suelta("ftp_STOR");
  });
  persona.start();
  w.PulsaPulsador(85);
  EXPECT_TRUE(EsperaCondicion([&] { return w.Cerrada(); }));
  persona.stop();
  EXPECT_TRUE(hecho);
  EXPECT_EQ(*servidores->Toma("ERCha"), "3112261200Ana123456" + sala::Campo("hola", 90) + " " +
                                           "3112261200Ana123456" + sala::Campo("adios", 90) + " \r\n");
  EXPECT_EQ(Titulos(), std::vector<std::string>{"Salir de la sala"});
  EXPECT_EQ(MesasServidor(*servidores).at(0).UsuarioPuesto[2], "         ");
}

// Once the exit is answered (or, sitting nowhere, pressed) nothing typed
// could reach the chat before the room closes: the room's text boxes take no
// typing while its operations run, visibly. A line typed into the chat box
// and entered then goes nowhere, and nothing of it is left to a window gone.
TEST_F(Acciones, AfterTheExitIsAnsweredTheRoomTakesNoTyping) {
  for (const bool sentada : {true, false}) {
    SCOPED_TRACE(sentada ? "seated" : "sitting nowhere");
    servidores->QuitaInterruptores();
    servidores->Interruptor("fh", kHoraServidor);
    servidores->Pon("ERMss", FicheroMesas({sentada ? Sentado(Mesa("Juan12345"), 2, "Ana123456") : Mesa("Juan12345")}));
    servidores->Pon("ERCha", "\r\n");
    Conectar& w = Dentro();
    w.Tim_Conectar->stop();
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    ASSERT_TRUE(w.Txt_ChatEnv->isEnabled());
    // The exit's first write (my seat left, or my connection flag) waits on
    // the server while the person types.
    servidores->Interruptor("ftp_STOR", "retiene 1");
    bool hecho = false;
    std::vector<bool> tomanEscritura;
    QTimer persona;
    persona.setInterval(10);
    QObject::connect(&persona, &QTimer::timeout, [&] {
      const auto colgadas = servidores->Colgadas();
      if (hecho || std::none_of(colgadas.begin(), colgadas.end(),
                                [](const std::string& l) { return l.rfind("STOR ", 0) == 0; }))
        return;
      hecho = true;
      for (QWidget* caja : std::initializer_list<QWidget*>{w.Txt_ChatEnv, w.Txt_BuscarU, w.Txt_Observa})
        tomanEscritura.push_back(caja->isEnabled());
      QWindow* ventana = w.windowHandle();
      QTest::mouseClick(ventana, Qt::LeftButton, {}, w.Txt_ChatEnv->mapTo(&w, QPoint(20, 10)));
      for (const char* p = "adios"; *p; ++p) QTest::keyClick(ventana, *p);
      QTest::keyClick(ventana, Qt::Key_Return);
      servidores->Suelta("ftp_STOR");
    });
    persona.start();
    Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
    EXPECT_TRUE(EsperaCondicion([&] { return w.Cerrada(); }));
    persona.stop();
    EXPECT_TRUE(hecho);
    EXPECT_EQ(tomanEscritura, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.Txt_ChatEnv->toPlainText(), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(servidores->Toma("ERCha")->find("adios"), std::string::npos);
    EXPECT_EQ(Titulos(), sentada ? std::vector<std::string>{"Salir de la sala"} : std::vector<std::string>{});
  }
}

// The chat box takes 90 characters and the remarks box 25, as typed: what
// does not fit is left out where it went in, the cursor stays there and no
// text moves.
TEST_F(Acciones, TheChatAndRemarksBoxesRefuseWhatDoesNotFit) {
  Conectar& w = Nueva();
  w.show();
  QString letras;
  for (int i = 0; i < 95; ++i) letras += QChar(u'A' + i % 26);

  QPlainTextEdit& chat = *w.Txt_ChatEnv;
  QTest::keyClicks(&chat, letras);
  EXPECT_EQ(chat.toPlainText(), letras.left(90));
  EXPECT_EQ(chat.textCursor().position(), 90);

  // A paste in the middle of the text: as much of it as fits.
  chat.setPlainText(QStringLiteral("Hola mundo"));
  QTextCursor cursor = chat.textCursor();
  cursor.setPosition(5);
  chat.setTextCursor(cursor);
  QGuiApplication::clipboard()->setText(letras);
  chat.paste();
  EXPECT_EQ(chat.toPlainText(), QStringLiteral("Hola ") + letras.left(80) + QStringLiteral("mundo"));
  EXPECT_EQ(chat.textCursor().position(), 85);

  // The remarks: typed with the cursor between two letters, a line break among the keys.
  QPlainTextEdit& observa = *w.Txt_Observa;
  observa.setPlainText(QStringLiteral("<>"));
  cursor = observa.textCursor();
  cursor.setPosition(1);
  observa.setTextCursor(cursor);
  QTest::keyClicks(&observa, letras.left(10));
  QTest::keyClick(&observa, Qt::Key_Return);
  QTest::keyClicks(&observa, letras.mid(10, 19));
  EXPECT_EQ(observa.toPlainText(), QStringLiteral("<") + letras.left(10) + QStringLiteral(" ") + letras.mid(10, 12) +
                                       QStringLiteral(">"));
  EXPECT_EQ(observa.textCursor().position(), 24);
}

TEST(AccionesAyuda, TheSetUpsMessagesHaveAHelpPageOfTheirOwn) {
  const QString plana = AyudaQt::PaginaTema(4321).replace(QStringLiteral("4321"), QString());
  QString pagina = AyudaQt::PaginaTema(2198);
  EXPECT_NE(pagina.replace(QStringLiteral("2198"), QString()), plana);
}

}  // namespace
}  // namespace tarvelo::prueba
