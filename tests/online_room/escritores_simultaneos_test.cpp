// Two users' room windows writing the room's files in the same moment, and a
// third one looking on: each change made on top of a read taken before the
// other's write replaces that write, and the writer whose change was lost
// finds it out at his next read, makes it again on top of the file as it now
// is, and so every line, flag, account and table is on the server and seen
// by the third user after one refresh; a stamp set back is written again; a
// sign-up is told done only once its account is seen on the server.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"

#include <QPlainTextEdit>

namespace tarvelo::prueba {
namespace {

struct Escritores : SalaVentana {
  void SetUp() override {
    SalaVentana::SetUp();
    if (HasFatalFailure()) return;
    servidores->Pon("ERUsr", Usuario("Ana123456", 2) + Usuario("Juan12345") + Usuario("Pepe12345") + "\r\n");
    servidores->Pon("ERCnt", Cuenta("Ana123456", "clave1234") + Cuenta("Juan12345", "secreto12") +
                                 Cuenta("Pepe12345", "secreto34") + "\r\n");
    servidores->Pon("ERLog", "000101000000000101000000000101000000\r\n");
  }
  void TearDown() override {
    for (auto& o : otros) CierraOtro(*o);
    otros.clear();
    SalaVentana::TearDown();
  }

  // Another user's window, opened; logged in when a password is given.
  Otro& Otra(const std::string& nombre = {}, const std::string& clave = {}) {
    otros.push_back(AbreOtro());
    Otro& o = *otros.back();
    Conectar& w = *o.w;
    if (!nombre.empty()) {
      w.Txt_Usuario->setText(QString::fromStdString(nombre));
      w.Txt_Palabra->setText(QString::fromStdString(clave));
      w.PulsaPulsador(83);
      EXPECT_EQ(o.s->ModoAcceso, 1);
    }
    return o;
  }

  struct Tres {
    Conectar& ana;
    Otro& juan;
    Otro& pepe;
  };
  // Ana inside in this window, Juan and Pepe in windows of their own.
  Tres LosTres() { return {Dentro(), Otra("Juan12345", "secreto12"), Otra("Pepe12345", "secreto34")}; }
  // One tick of each window: Ana's first, then the others' as they opened.
  void Ronda(Conectar& ana) {
    ana.PulsoReloj();
    for (auto& o : otros) o->w->PulsoReloj();
  }

  // The files as they are now, to put back: what a writer read before the
  // other's write.
  std::map<std::string, std::string> Foto(const std::vector<std::string>& nombres) const {
    std::map<std::string, std::string> r;
    for (const auto& n : nombres) r[n] = servidores->Toma(n).value_or("");
    return r;
  }
  void Devuelve(const std::map<std::string, std::string>& foto) const {
    for (const auto& [n, t] : foto) servidores->Pon(n, t);
  }

  static void EnviaLinea(Conectar& w, const QString& texto) {
    w.Txt_ChatEnv->setPlainText(texto);
    w.PulsaPulsador(85);
  }
  static void CreaMesa(Conectar& w) {
    w.PulsaPulsador(76);
    w.TipoPuesto = {0, 1, 3, 3};
    w.PulsaPulsador(80);
  }
  static std::vector<std::string> Lineas(const Sala& s) {
    std::vector<std::string> r;
    for (std::size_t k = 1; k < s.TabCha.size(); ++k) r.push_back(sala::Recorta(s.TabCha[k].TextoChat));
    return r;
  }
  static std::vector<std::string> Administradores(const Sala& s) {
    std::vector<std::string> r;
    for (std::size_t k = 1; k < s.TabMss.size(); ++k) r.push_back(s.TabMss[k].UsuarioPuesto[4]);
    return r;
  }
  static int Conectado(const Sala& s, const std::string& nombre) {
    const int k = s.BuscaUsuEnUsr(nombre);
    return k > 0 ? s.TabUsr[std::size_t(k)].Conectado : -1;
  }
  static std::vector<std::string> TitulosDe(const Contexto& cx) {
    std::vector<std::string> r;
    for (const auto& m : Cajas(cx)) r.push_back(m.argumentos.at(0));
    return r;
  }
  // The file on the server as a room reads it (each read a room of its own,
  // kept to the end of the test).
  Sala& Lee(std::int16_t n) {
    lectores.push_back(std::make_unique<Sala>(cLector));
    Sala& lector = *lectores.back();
    servidores->Prepara(cLector, lector);
    const std::string nombre = *lector.NombreFichero(n);
    lector.AnalizaContenido(n, *servidores->Toma(nombre));
    return lector;
  }

  std::vector<std::unique_ptr<Otro>> otros;
  Contexto cLector;
  std::vector<std::unique_ptr<Sala>> lectores;
};

// Two lines sent in the same moment, and then a table and a line: the later
// writer read before the earlier one wrote. After one tick of each (the
// writers first) the server holds every line and table, and the third user
// sees them all, though ERLog was set back under him.
TEST_F(Escritores, ChatLinesAndTablesWrittenTogetherAreAllSeenAfterOneRefresh) {
  auto [ana, juan, pepe] = LosTres();
  auto ronda = [&] { Ronda(ana); };
  ronda();
  c.headless->OlvidaLlamadas();

  auto foto = Foto({"ERCha", "ERLog"});
  EnviaLinea(ana, QStringLiteral("Hola a todos"));
  Devuelve(foto);
  EnviaLinea(*juan.w, QStringLiteral("Buenas tardes"));
  EXPECT_TRUE(ana.Txt_ChatEnv->toPlainText().isEmpty());
  ronda();
  // Ana's line made again on top of Juan's.
  const std::vector<std::string> dos{"Buenas tardes", "Hola a todos"};
  EXPECT_EQ(Lineas(Lee(FicCha)), dos);
  EXPECT_EQ(Lineas(*pepe.s), dos);
  // Once on the server, a line is not written again; the next round writes nothing.
  servidores->Olvida();
  ronda();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(Lineas(Lee(FicCha)), dos);

  // A table and a line: the line's writer read ERLog before the table's
  // stamp was written, and writes the stamps back from that read.
  foto = Foto({"ERLog"});
  CreaMesa(ana);
  Devuelve(foto);
  EnviaLinea(*juan.w, QStringLiteral("Allá voy"));
  ronda();
  EXPECT_EQ(Administradores(Lee(FicMss)), std::vector<std::string>{"Ana123456"});
  EXPECT_EQ(Administradores(*pepe.s), std::vector<std::string>{"Ana123456"});
  EXPECT_EQ(Lineas(*pepe.s), (std::vector<std::string>{"Buenas tardes", "Hola a todos", "Allá voy"}));
  // Nobody told anything.
  EXPECT_TRUE(TitulosDe(c).empty());
  EXPECT_TRUE(TitulosDe(juan.c).empty());
  EXPECT_TRUE(TitulosDe(pepe.c).empty());
}

// A table's writer ticks just after his write, while his stamp still holds;
// then a line's writer, who read ERLog before the table's stamp was written,
// writes the stamps back from that read. The table's writer finds his stamp
// set back at his next tick and writes it again: the third user sees the
// table after that one refresh. Once it holds at two ticks, nothing more is
// written.
TEST_F(Escritores, AStampSetBackAfterATickThatSawItHoldIsWrittenAgain) {
  auto [ana, juan, pepe] = LosTres();
  auto ronda = [&] { Ronda(ana); };
  ronda();
  ronda();

  const auto foto = Foto({"ERLog"});
  CreaMesa(ana);
  ana.PulsoReloj();
  Devuelve(foto);
  EnviaLinea(*juan.w, QStringLiteral("Allá voy"));
  ronda();
  EXPECT_EQ(Administradores(*pepe.s), std::vector<std::string>{"Ana123456"});
  EXPECT_EQ(Administradores(*juan.s), std::vector<std::string>{"Ana123456"});
  EXPECT_EQ(Lineas(*pepe.s), std::vector<std::string>{"Allá voy"});

  servidores->Olvida();
  ronda();
  ronda();
  ronda();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_TRUE(TitulosDe(c).empty());
  EXPECT_TRUE(TitulosDe(pepe.c).empty());
}

// Ana's tick just after her line sees it; only then does another program's
// write, made from a read before hers, put the chat and the stamps back. Her
// next tick writes the line again, and the others see it after that one
// refresh; once it holds at two ticks, nothing more is written.
TEST_F(Escritores, ALineReplacedAfterATickThatSawItIsWrittenAgain) {
  auto [ana, juan, pepe] = LosTres();
  auto ronda = [&] { Ronda(ana); };
  ronda();
  ronda();

  const auto foto = Foto({"ERCha", "ERLog"});
  EnviaLinea(ana, QStringLiteral("Hola"));
  ana.PulsoReloj();
  Devuelve(foto);
  ronda();
  EXPECT_EQ(Lineas(*pepe.s), std::vector<std::string>{"Hola"});
  EXPECT_EQ(Lineas(*juan.s), std::vector<std::string>{"Hola"});

  servidores->Olvida();
  ronda();
  ronda();
  ronda();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(Lineas(Lee(FicCha)), std::vector<std::string>{"Hola"});
  EXPECT_TRUE(TitulosDe(c).empty());
}

// A line replaced at every write of it is written three times in all, then
// its sender is told; a line already on the server is never added twice.
TEST_F(Escritores, ALineThatNeverHoldsIsToldToItsSenderAfterThreeWrites) {
  Conectar& ana = Dentro();
  ana.PulsoReloj();
  const std::string vacio = *servidores->Toma("ERCha");
  c.headless->OlvidaLlamadas();
  EnviaLinea(ana, QStringLiteral("Se pierde"));
  for (int escrituras = 1; escrituras <= 3; ++escrituras) {
    SCOPED_TRACE(escrituras);
    EXPECT_EQ(Lineas(Lee(FicCha)), std::vector<std::string>{"Se pierde"});
    servidores->Pon("ERCha", vacio);
    EXPECT_TRUE(TitulosDe(c).empty());
    ana.PulsoReloj();
  }
  ASSERT_EQ(TitulosDe(c), std::vector<std::string>{"Mensaje no enviado"});
  EXPECT_EQ(Cajas(c)[0].argumentos.at(1),
            "El mensaje que ha enviado no ha quedado registrado en el servidor de datos, porque otros usuarios han "
            "modificado el chat en el mismo momento. Puede volver a enviarlo.");
  servidores->Olvida();
  ana.PulsoReloj();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(Cajas(c).size(), 1u);
}

// Two users entering, then leaving, in the same moment: the later write was
// made from a read taken before the earlier one.
TEST_F(Escritores, EntriesAndExitsTogetherLeaveEveryConnectedFlagRight) {
  Otro& pepe = Otra("Pepe12345", "secreto34");
  Conectar& ana = Abierta();
  Otro& juan = Otra();
  ana.Txt_Usuario->setText(QStringLiteral("Ana123456"));
  ana.Txt_Palabra->setText(QStringLiteral("clave1234"));
  juan.w->Txt_Usuario->setText(QStringLiteral("Juan12345"));
  juan.w->Txt_Palabra->setText(QStringLiteral("secreto12"));
  auto foto = Foto({"ERUsr", "ERLog"});
  ana.PulsaPulsador(83);
  Devuelve(foto);
  juan.w->PulsaPulsador(83);
  ana.PulsoReloj();
  juan.w->PulsoReloj();
  pepe.w->PulsoReloj();
  for (const Sala* visto : {&Lee(FicUsr), pepe.s.get()}) {
    EXPECT_EQ(Conectado(*visto, "Ana123456"), 1);
    EXPECT_EQ(Conectado(*visto, "Juan12345"), 1);
  }

  // Leaving: no tick follows, so each one's exit reads the users file again
  // after the wait; Juan leaves during Ana's wait, from a read taken before
  // Ana's write.
  foto = Foto({"ERUsr", "ERLog"});
  int esperas = 0;
  s.EsperaConfirmacion = [&](int ms) {
    EXPECT_EQ(ms, 5000);
    if (esperas++ > 0) return;
    Devuelve(foto);
    juan.w->PulsaSalir();
  };
  ana.PulsaSalir();
  EXPECT_EQ(esperas, 2);  // the write made again is confirmed too
  EXPECT_TRUE(ana.Cerrada());
  EXPECT_TRUE(juan.w->Cerrada());
  pepe.w->PulsoReloj();
  for (const Sala* visto : {&Lee(FicUsr), pepe.s.get()}) {
    EXPECT_EQ(Conectado(*visto, "Ana123456"), 0);
    EXPECT_EQ(Conectado(*visto, "Juan12345"), 0);
    EXPECT_EQ(Conectado(*visto, "Pepe12345"), 1);
  }
  EXPECT_TRUE(TitulosDe(c).empty());
  EXPECT_TRUE(TitulosDe(juan.c).empty());
}

// A level chosen while another user leaves from a read taken before it:
// made again at the chooser's next tick.
TEST_F(Escritores, ALevelLostToAnotherWriteIsWrittenAgain) {
  Conectar& ana = Dentro();
  Otro& juan = Otra("Juan12345", "secreto12");
  ana.PulsoReloj();
  const auto foto = Foto({"ERUsr", "ERLog"});
  s.NivelUsuarioSala = 3;
  ana.ConfirmaNivel();
  ASSERT_EQ(Lee(FicUsr).TabUsr[1].NivelUsuario, 3);
  Devuelve(foto);
  juan.w->PulsaSalir();
  ASSERT_EQ(Lee(FicUsr).TabUsr[1].NivelUsuario, 2);
  ana.PulsoReloj();
  Sala& usuarios = Lee(FicUsr);
  EXPECT_EQ(usuarios.TabUsr[1].NivelUsuario, 3);
  EXPECT_EQ(Conectado(usuarios, "Juan12345"), 0);
  EXPECT_EQ(s.NivelUsuarioSala, 3);
  EXPECT_TRUE(TitulosDe(c).empty());
}

// Two sign-ups in the same moment: the second one's writes, made from reads
// taken before the first one's, land while the first one waits to confirm.
// Each is told done only with its account on the server; one whose account
// keeps being replaced is told it was not made; a name taken meanwhile by
// someone else is his.
TEST_F(Escritores, TwoSignUpsTogetherAreBothOnTheServerBeforeEitherIsToldDone) {
  struct Caso {
    const char* otro;       // the name the other one signs up
    const char* otraClave;
    bool siempre;           // the other's files put back at every wait
    std::vector<std::string> titulos;
    bool luisQueda;         // Luis's account ends on the server
  };
  const Caso casos[] = {
      {"Rosa12345", "rosaclave", false, {"Alta de nuevo usuario"}, true},
      {"Rosa12345", "rosaclave", true, {"Alta no registrada"}, false},
      {"Luis12345", "otraclave", false, {"Nombre de usuario ya existe"}, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.otro) + (caso.siempre ? " siempre" : ""));
    SetUp();
    Conectar& luis = Abierta();
    Otro& otro = Otra();
    for (Conectar* w : {&luis, otro.w.get()}) w->PulsaPulsador(82);
    auto escribe = [](Conectar& w, const char* nombre, const char* clave) {
      w.Txt_Usuario->setText(QString::fromLatin1(nombre));
      w.Txt_Palabra->setText(QString::fromLatin1(clave));
      w.Txt_Palabra2->setText(QString::fromLatin1(clave));
    };
    escribe(luis, "Luis12345", "luisclave");
    escribe(*otro.w, caso.otro, caso.otraClave);
    const auto foto = Foto({"ERUsr", "ERCnt", "ERLog"});
    std::map<std::string, std::string> suyos;
    int esperas = 0;
    s.EsperaConfirmacion = [&](int ms) {
      EXPECT_EQ(ms, 5000);
      // Luis is told nothing while he waits.
      EXPECT_TRUE(TitulosDe(c).empty());
      if (esperas++ == 0) {
        Devuelve(foto);
        otro.w->PulsaPulsador(82);
        suyos = Foto({"ERUsr", "ERCnt"});
      } else if (caso.siempre) {
        Devuelve(suyos);
      }
    };
    luis.PulsaPulsador(82);
    EXPECT_EQ(TitulosDe(c), caso.titulos);
    EXPECT_EQ(TitulosDe(otro.c), std::vector<std::string>{"Alta de nuevo usuario"});
    Sala& cuentas = Lee(FicCnt);
    EXPECT_NE(cuentas.BuscaUsuEnCnt(CodificaTexto(caso.otro, 1)), 0);
    const int k = cuentas.BuscaUsuEnCnt(CodificaTexto("Luis12345", 1));
    EXPECT_EQ(k > 0 && cuentas.TabCnt[std::size_t(k)].ClaveCifrada == CodificaTexto("luisclave", 1),
              caso.luisQueda);
    Sala& usuarios = Lee(FicUsr);
    EXPECT_NE(usuarios.BuscaUsuEnUsr(caso.otro), 0);
    EXPECT_EQ(usuarios.BuscaUsuEnUsr("Luis12345") != 0, caso.luisQueda || std::string(caso.otro) == "Luis12345");
    // The old accounts are all still there.
    for (const char* viejo : {"Ana123456", "Juan12345", "Pepe12345"})
      EXPECT_NE(cuentas.BuscaUsuEnCnt(CodificaTexto(viejo, 1)), 0) << viejo;
    TearDown();
  }
}

// Seats taken and left at the same moment as another user's change of the
// tables: a seat another user now holds is not taken back (its taker told),
// a seat still free is taken again; Ana, who administers the table, sees it.
TEST_F(Escritores, ASeatLostToAnotherWriteIsTakenAgainUnlessSomeoneHoldsIt) {
  Conectar& ana = Dentro();
  Otro& juan = Otra("Juan12345", "secreto12");
  Otro& pepe = Otra("Pepe12345", "secreto34");
  ana.PulsaPulsador(76);
  ana.TipoPuesto = {0, 1, 1, 3};
  ana.PulsaPulsador(80);
  // The two writers first, Ana looking on.
  auto ronda = [&] {
    juan.w->PulsoReloj();
    pepe.w->PulsoReloj();
    ana.PulsoReloj();
  };
  ronda();
  ASSERT_EQ(Administradores(*juan.s), std::vector<std::string>{"Ana123456"});
  auto sentados = [](const Sala& sl) {
    return sl.TabMss.size() < 2 ? std::string("?")
                                : sl.TabMss[1].UsuarioPuesto[1] + "|" + sl.TabMss[1].UsuarioPuesto[2];
  };

  // Both take seat 1; Pepe's write, made from a read before Juan's, wins.
  auto foto = Foto({"ERMss", "ERLog"});
  juan.w->PulsaPulsador(77);
  Devuelve(foto);
  pepe.w->PulsaPulsador(77);
  ronda();
  EXPECT_EQ(sentados(Lee(FicMss)), "Pepe12345|         ");
  EXPECT_EQ(sentados(s), "Pepe12345|         ");
  ASSERT_EQ(TitulosDe(juan.c), std::vector<std::string>{"Puesto no registrado"});
  EXPECT_EQ(Cajas(juan.c)[0].argumentos.at(1),
            "El puesto que ha ocupado no ha quedado registrado en el servidor de datos, porque otro usuario ha "
            "modificado la lista de mesas en el mismo momento.");
  juan.c.headless->OlvidaLlamadas();

  // Juan takes seat 2 while Pepe leaves seat 1 from a read before it: Juan's
  // seat is taken again, Pepe's leaving holds.
  foto = Foto({"ERMss", "ERLog"});
  juan.w->PulsaPulsador(78);
  Devuelve(foto);
  pepe.w->PulsaPulsador(77);
  ronda();
  EXPECT_EQ(sentados(Lee(FicMss)), "         |Juan12345");
  EXPECT_EQ(sentados(s), "         |Juan12345");
  for (const Contexto* cx : {&c, &juan.c, &pepe.c}) EXPECT_TRUE(TitulosDe(*cx).empty());
}

// A table replaced at every write of it: after its third write its creator
// is told, with his set-up back, as when it was never written.
TEST_F(Escritores, ATableThatNeverHoldsIsToldWithItsSetUpBack) {
  Conectar& ana = Dentro();
  ana.PulsoReloj();
  const std::string vacia = *servidores->Toma("ERMss");
  c.headless->OlvidaLlamadas();
  ana.PulsaPulsador(76);
  ana.TipoPuesto = {0, 1, 3, 3};
  ana.PulsaPulsador(80);
  EXPECT_FALSE(c.flujo.MesaEnPreparacion);
  for (int escrituras = 1; escrituras <= 3; ++escrituras) {
    SCOPED_TRACE(escrituras);
    EXPECT_EQ(Administradores(Lee(FicMss)), std::vector<std::string>{"Ana123456"});
    servidores->Pon("ERMss", vacia);
    EXPECT_TRUE(TitulosDe(c).empty());
    ana.PulsoReloj();
  }
  EXPECT_EQ(TitulosDe(c), std::vector<std::string>{"Mesa no creada"});
  EXPECT_TRUE(c.flujo.MesaEnPreparacion);
  EXPECT_EQ(ana.TipoPuesto, (std::array<std::int16_t, 4>{0, 1, 3, 3}));
}

}  // namespace
}  // namespace tarvelo::prueba
