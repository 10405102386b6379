// Two users' room windows writing the room's files in the same moment, and a
// third one looking on: each change made on top of a read taken before the
// other's write replaces that write, and the writer whose change was lost
// finds it out at his next read, makes it again on top of the file as it now
// is, and so every line, flag, account and table is on the server and seen
// by the third user after one refresh; a stamp set back is written again; a
// sign-up is told done only once its account is seen on the server. A change
// stands for its user's intent only until his next action on the same table,
// seat, flag or line, and is made again only on its record as it was. A
// seat shown taken goes silently with a table its administrator replaces,
// and a table complete at one read alone is handed to nobody.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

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
  // What the chat box holds.
  static std::string EnLaCaja(const Conectar& w) { return w.Txt_ChatEnv->toPlainText().toStdString(); }
  // The pages of the status panel's notice, joined by blanks.
  static QString Paginas(const Conectar& w) {
    QStringList r;
    for (const std::string& p : w.PaginasAviso()) r << QString::fromStdString(p);
    return r.join(QLatin1Char(' '));
  }
  static void CreaMesa(Conectar& w, std::array<std::int16_t, 4> tipos = {0, 1, 3, 3}) {
    w.PulsaPulsador(76);
    w.TipoPuesto = tipos;
    w.PulsaPulsador(80);
  }
  // Another program's write of the tables as `mesas`, its stamp moved on.
  void EscribeMesas(const std::string& mesas) {
    servidores->Pon("ERMss", mesas);
    std::string log = *servidores->Toma("ERLog");
    log.replace(0, 12, sala::SelloOrdenable(sala::FechaDeSegundos(sala::SegundosDe(s.FHServidor()) + 30 + ++escrituras)));
    servidores->Pon("ERLog", log);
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

  // Seats 1 and 2 of Ana's table on the server as a room reads it ("?" none).
  std::string Sentados() {
    const Sala& mesas = Lee(FicMss);
    std::string r = "?";
    for (std::size_t k = 1; k < mesas.TabMss.size(); ++k) {
      const RegMesa& m = mesas.TabMss[k];
      if (m.UsuarioPuesto[4] != "Ana123456") continue;
      if (r != "?") return "??";
      r = m.UsuarioPuesto[1] + "|" + m.UsuarioPuesto[2];
    }
    return r;
  }

  std::vector<std::unique_ptr<Otro>> otros;
  int escrituras = 0;
  Contexto cLector;
  std::vector<std::unique_ptr<Sala>> lectores;
};

// Each case in a room of its own.
template <typename Caso>
struct EscritoresCon : Escritores, ::testing::WithParamInterface<Caso> {};

// A table with `nombre` seated in seat `puesto`.
RegMesa Sentado(RegMesa m, int puesto, const std::string& nombre) {
  m.UsuarioPuesto[std::size_t(puesto)] = nombre;
  m.NivelPuesto[std::size_t(puesto)] = 2;
  return m;
}

template <typename Caso>
std::string NombreCaso(const ::testing::TestParamInfo<Caso>& i) {
  return i.param.nombre;
}

// A failing case named in the report, not dumped as bytes.
template <typename Caso>
  requires requires(const Caso& caso) { caso.nombre; }
void PrintTo(const Caso& caso, std::ostream* os) {
  *os << caso.nombre;
}

// Two lines sent in the same moment, and then a table and a line: the later
// writer read before the earlier one wrote. After one tick of each (the
// writers first) the server holds every line and table, and the third user
// sees them all, though ERLog was set back under him.
TEST_F(Escritores, ChatLinesAndTablesWrittenTogetherAreAllSeenAfterOneRefresh) {
  Tres tres = LosTres();
  Conectar& ana = tres.ana;
  Otro& juan = tres.juan;
  Otro& pepe = tres.pepe;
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

// A change of Ana's that her tick just after her write sees hold; only then
// does another program's write, made from a read taken before hers, put the
// files back: the stamps alone (that program, a line's writer, read ERLog
// before her table's stamp was written and writes the stamps back from that
// read), or the chat with them. Her next tick writes again what she lost (her
// stamp, or her line), and the others see her change after that one refresh;
// once it holds at two ticks, nothing more is written.
struct CasoTrasUnTick {
  const char* nombre;
  std::vector<std::string> devueltos;  // the files the other program's write puts back
  bool mesa;                           // Ana creates a table, else she sends a line
};
using TrasUnTick = EscritoresCon<CasoTrasUnTick>;

TEST_P(TrasUnTick, AChangeReplacedAfterATickThatSawItHoldIsWrittenAgain) {
  const CasoTrasUnTick& caso = GetParam();
  Tres tres = LosTres();
  Conectar& ana = tres.ana;
  Otro& juan = tres.juan;
  Otro& pepe = tres.pepe;
  auto ronda = [&] { Ronda(ana); };
  ronda();
  ronda();

  const auto foto = Foto(caso.devueltos);
  if (caso.mesa)
    CreaMesa(ana);
  else
    EnviaLinea(ana, QStringLiteral("Hola"));
  ana.PulsoReloj();
  Devuelve(foto);
  // A line's writer who read ERLog before the table's stamp was written.
  if (caso.mesa) EnviaLinea(*juan.w, QStringLiteral("Allá voy"));
  ronda();
  const std::vector<std::string> mesas = caso.mesa ? std::vector<std::string>{"Ana123456"} : std::vector<std::string>{};
  const std::vector<std::string> lineas{caso.mesa ? "Allá voy" : "Hola"};
  for (const Sala* visto : {pepe.s.get(), juan.s.get()}) {
    EXPECT_EQ(Administradores(*visto), mesas);
    EXPECT_EQ(Lineas(*visto), lineas);
  }

  servidores->Olvida();
  ronda();
  ronda();
  ronda();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(Administradores(Lee(FicMss)), mesas);
  EXPECT_EQ(Lineas(Lee(FicCha)), lineas);
  for (const Contexto* cx : {&c, &juan.c, &pepe.c}) EXPECT_TRUE(TitulosDe(*cx).empty());
}

INSTANTIATE_TEST_SUITE_P(Cambios, TrasUnTick,
                         ::testing::Values(CasoTrasUnTick{"sello_de_una_mesa", {"ERLog"}, true},
                                           CasoTrasUnTick{"linea", {"ERCha", "ERLog"}, false}),
                         NombreCaso<CasoTrasUnTick>);

// A change of Ana's that another program's write of the same moment replaces
// at every write of it: written three times in all, then she is told once,
// and nothing more is written (a line already on the server is never added
// twice).
struct CasoNoSeMantiene {
  const char* nombre;
  const char* fichero;        // put back as it was before the change, after each write
  std::string mesasAlEntrar;  // the tables file when Ana enters ("" none)
  bool entra;                 // the change is Ana's entry itself
  std::function<void(Escritores&, Conectar&)> antes;   // after entering
  std::function<void(Escritores&, Conectar&)> cambio;  // Ana's change
  const char* titulo;
  const char* texto;
  // Said on the status panel: a table of mine may fill meanwhile.
  bool enPanel = false;
};
using NoSeMantiene = EscritoresCon<CasoNoSeMantiene>;

TEST_P(NoSeMantiene, IsToldToItsUserAfterItsThirdWrite) {
  const CasoNoSeMantiene& caso = GetParam();
  if (!caso.mesasAlEntrar.empty()) servidores->Pon("ERMss", caso.mesasAlEntrar);
  Conectar& ana = caso.entra ? Abierta() : Dentro();
  if (!caso.entra) {
    if (caso.antes) caso.antes(*this, ana);
    ana.PulsoReloj();
  }
  const std::string antes = *servidores->Toma(caso.fichero);
  caso.cambio(*this, ana);
  // Its question, when it asks one.
  c.headless->OlvidaLlamadas();
  for (int escrituras = 1; escrituras <= 3; ++escrituras) {
    SCOPED_TRACE(escrituras);
    EXPECT_NE(*servidores->Toma(caso.fichero), antes);
    servidores->Pon(caso.fichero, antes);
    EXPECT_TRUE(TitulosDe(c).empty());
    ana.PulsoReloj();
  }
  if (caso.enPanel) {
    EXPECT_TRUE(TitulosDe(c).empty());
    EXPECT_EQ(ana.AvisoEstado(), caso.titulo);
    EXPECT_EQ(Paginas(ana), QString::fromUtf8(caso.titulo) + " " + QString::fromUtf8(caso.texto).simplified());
  } else {
    ASSERT_EQ(TitulosDe(c), std::vector<std::string>{caso.titulo});
    EXPECT_EQ(Cajas(c)[0].argumentos.at(1), caso.texto);
  }
  servidores->Olvida();
  ana.PulsoReloj();
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
  EXPECT_EQ(Cajas(c).size(), caso.enPanel ? 0u : 1u);
  // A table not created: its set-up back as it was, to create it again.
  if (std::string(caso.titulo) == "Mesa no creada") {
    EXPECT_TRUE(c.flujo.MesaEnPreparacion);
    EXPECT_EQ(ana.TipoPuesto, (std::array<std::int16_t, 4>{0, 1, 3, 3}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, NoSeMantiene,
    ::testing::Values(
        CasoNoSeMantiene{"linea", "ERCha", "", false, nullptr,
                         [](Escritores&, Conectar& ana) { Escritores::EnviaLinea(ana, QStringLiteral("Se pierde")); },
                         "Mensaje no enviado",
                         "El mensaje que ha enviado no ha quedado registrado en el servidor de datos, porque otros "
                         "usuarios han modificado el chat en el mismo momento. Puede volver a enviarlo."},
        CasoNoSeMantiene{"mesa_creada", "ERMss", "", false, nullptr,
                         [](Escritores&, Conectar& ana) { Escritores::CreaMesa(ana); }, "Mesa no creada",
                         "La mesa que acaba de crear no ha quedado registrada en el servidor de datos,  porque otro "
                         "usuario ha modificado  la lista de mesas en el mismo momento.  Puede volver a crearla."},
        CasoNoSeMantiene{"mesa_anulada", "ERMss", "", false,
                         [](Escritores&, Conectar& ana) {
                           Escritores::CreaMesa(ana);
                           ana.PulsoReloj();
                         },
                         [](Escritores& e, Conectar& ana) {
                           e.c.headless->Respuestas = {true};
                           ana.PulsaPulsador(81);
                         },
                         "Mesa no anulada",
                         "La mesa que administra no ha quedado anulada en el servidor de datos, porque otro usuario "
                         "ha modificado la lista de mesas en el mismo momento.",
                         true},
        CasoNoSeMantiene{"puesto_dejado", "ERMss", FicheroMesas({Sentado(Mesa("Juan12345"), 1, "Ana123456")}), false,
                         nullptr, [](Escritores&, Conectar& ana) { ana.PulsaPulsador(77); }, "Puesto no registrado",
                         "Su salida del puesto no ha quedado registrada en el servidor de datos, porque otro usuario "
                         "ha modificado la lista de mesas en el mismo momento."},
        CasoNoSeMantiene{"nivel", "ERUsr", "", false, nullptr,
                         [](Escritores& e, Conectar& ana) {
                           e.s.NivelUsuarioSala = 3;
                           ana.ConfirmaNivel();
                         },
                         "Nivel no registrado",
                         "El nivel que ha elegido no ha quedado registrado en la lista de usuarios del servidor de "
                         "datos, porque otros usuarios la han modificado en el mismo momento."},
        CasoNoSeMantiene{"entrada", "ERUsr", "", true, nullptr,
                         [](Escritores&, Conectar& ana) {
                           ana.Txt_Usuario->setText(QStringLiteral("Ana123456"));
                           ana.Txt_Palabra->setText(QStringLiteral("clave1234"));
                           ana.PulsaPulsador(83);
                         },
                         "Conexión no registrada",
                         "Su entrada en la Sala de mesas no ha quedado registrada en la lista de usuarios del "
                         "servidor de datos, porque otros usuarios la han modificado en el mismo momento."}),
    NombreCaso<CasoNoSeMantiene>);

// A line of mine that the chat file lost after its three writes comes back
// into the chat box, to be sent again, when the box is empty (blanks aside).
// What I typed since stays as it is: the lost line is kept, its notice shows
// its words, and it comes into the box once my send has emptied it. Once the
// exit is answered the box takes no typing (it goes with the window): the
// line is kept for my next entry, and its notice says so, with its words. Its
// notice is a box, or, while a table of mine may fill, said on the status
// panel, whole.
TEST_F(Escritores, ALineTheChatLostComesBackIntoTheChatBox) {
  const std::string lugar = "El mensaje que ha enviado", perdido =
      " no ha quedado registrado en el servidor de datos, porque otros usuarios han modificado el chat en el mismo "
      "momento. ";
  const struct {
    const char* nombre;
    bool sentada;          // at Juan's table, still open
    const char* tecleado;  // in the chat box since the line was sent
    bool sale;             // the exit answered, and its confirming reads find the line lost
    std::string aviso;
  } casos[] = {
      {"box", false, "", false, lugar + perdido + "Puede volver a enviarlo."},
      {"panel", true, "  ", false, lugar + perdido + "Puede volver a enviarlo."},
      {"typed since", false, "otra", false,
       lugar + " («Se pierde»)" + perdido +
           "Puede volver a enviarlo: pasará a la caja del chat en cuanto envíe lo que ha escrito en ella."},
      {"typed since, on the panel", true, "otra", false,
       lugar + " («Se pierde»)" + perdido +
           "Puede volver a enviarlo: pasará a la caja del chat en cuanto envíe lo que ha escrito en ella."},
      {"leaving", false, "", true,
       lugar + " («Se pierde»)" + perdido +
           "Lo encontrará en la caja del chat la próxima vez que entre en la Sala de mesas."},
  };
  const QString linea = QStringLiteral("Se pierde");
  auto NoDevueltas = [this] {
    const auto& l = s.Incidencias();
    return std::count(l.begin(), l.end(), "Mensaje no enviado, no devuelto a la caja del chat: Se pierde");
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    RegMesa deJuan = Sentado(Mesa("Juan12345"), 1, "Ana123456");
    deJuan.IPPublicaAdmin = "203.0.113.9";
    servidores->Pon("ERMss", caso.sentada ? FicheroMesas({deJuan}) : std::string("FICMSS\r\n"));
    servidores->Pon("ERCha", "\r\n");
    Conectar& ana = Dentro();
    ana.Tim_Conectar->stop();
    ana.PulsoReloj();
    const std::string antes = *servidores->Toma("ERCha");
    EnviaLinea(ana, linea);
    ASSERT_EQ(ana.Txt_ChatEnv->toPlainText(), QString());
    ana.Txt_ChatEnv->setPlainText(QString::fromUtf8(caso.tecleado));
    c.headless->OlvidaLlamadas();
    const auto noDevueltas = NoDevueltas();
    if (caso.sale) {
      s.EsperaConfirmacion = [&](int) { servidores->Pon("ERCha", antes); };
      Envia(*ana.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
      s.EsperaConfirmacion = [](int) {};
      EXPECT_TRUE(ana.Cerrada());
    } else {
      for (int escrituras = 1; escrituras <= 3; ++escrituras) {
        servidores->Pon("ERCha", antes);
        ana.PulsoReloj();
      }
    }
    if (caso.sentada) {
      EXPECT_TRUE(TitulosDe(c).empty());
      EXPECT_EQ(ana.AvisoEstado(), "Mensaje no enviado");
      EXPECT_EQ(Paginas(ana), QStringLiteral("Mensaje no enviado ") + QString::fromStdString(caso.aviso));
    } else {
      ASSERT_EQ(TitulosDe(c), std::vector<std::string>{"Mensaje no enviado"});
      EXPECT_EQ(Cajas(c)[0].argumentos.at(1), caso.aviso);
    }
    const bool vuelve = std::string(caso.tecleado).find_first_not_of(' ') == std::string::npos && !caso.sale;
    EXPECT_EQ(ana.Txt_ChatEnv->toPlainText(), vuelve ? linea : QString::fromUtf8(caso.tecleado));
    EXPECT_EQ(NoDevueltas() - noDevueltas, vuelve ? 0 : 1);
    if (std::string(caso.tecleado) == "otra") {
      // What he typed sent, the lost line takes its place in the box.
      ana.PulsaPulsador(85);
      EXPECT_EQ(ana.Txt_ChatEnv->toPlainText(), linea);
      EXPECT_EQ(Lineas(Lee(FicCha)), std::vector<std::string>{"otra"});
      ana.Txt_ChatEnv->clear();
      // Its line seen at two ticks: nothing of it is kept for the next case.
      ana.PulsoReloj();
      ana.PulsoReloj();
    }
    if (caso.sale) {
      // His next entry: in the box, its words on the status panel; never sent.
      Conectar& otra = Dentro();
      EXPECT_EQ(otra.Txt_ChatEnv->toPlainText(), linea);
      EXPECT_EQ(otra.AvisoEstado(), "Mensaje no enviado");
      EXPECT_EQ(Paginas(otra), QStringLiteral("Mensaje no enviado El mensaje «Se pierde», que escribió antes de que "
                                              "se cerrara la Sala de mesas, no ha llegado al chat. Está en la caja "
                                              "del chat: puede volver a enviarlo."));
      EXPECT_EQ(servidores->Toma("ERCha")->find("Se pierde"), std::string::npos);
    }
    // Nothing of this case left for the next.
    v->Txt_ChatEnv->clear();
  }
}

// Eighteen lines of mine lost together, two more than the room keeps: lost
// at the exit (its confirming reads find them gone); lost in the room while a
// table of mine may fill (its notice on the status panel), the box empty; or
// still to be checked at the exit, the chat unreadable then, and found lost
// at my next entry. One notice tells them all: each line is in the chat box,
// kept (named by its first words, with how many), or named whole as dropped
// for the limit, and only the kept ones are promised for the next entry.
// Then they come into the chat box one per send, each sent once.
TEST_F(Escritores, EighteenLinesLostTogetherHaveOneNoticeAndNoneIsDroppedUnseen) {
  enum class Perdidas { AlSalir, ConMesa, SinLeerAlSalir };
  auto linea = [](int i) {
    return QStringLiteral("Mensaje número %1, que el chat pierde con los demás").arg(i, 2, 10, QLatin1Char('0'));
  };
  auto entera = [&](int i) { return "«" + linea(i).toStdString() + "»"; };
  // Lines 3 to 18 by their first words.
  std::string nombradas;
  for (int i = 3; i <= 18; ++i)
    nombradas += std::string(i == 3 ? "" : i == 18 ? " y " : ", ") + "«Mensaje número " + (i < 10 ? "0" : "") +
                 std::to_string(i) + ", que…»";
  const std::string perdidas =
      "Los 18 mensajes que ha enviado no han quedado registrados en el servidor de datos, porque otros usuarios "
      "han modificado el chat en el mismo momento. ";
  const std::string alEntrar = "Los 16 mensajes " + nombradas +
                               ", que escribió antes de que se cerrara la Sala de mesas, no han llegado al chat. "
                               "Pasarán a la caja del chat uno tras otro, a medida que los envíe.";
  const std::string dosDescartadas = "Solo se guardan 16 mensajes sin enviar: los 2 más antiguos, " + entera(1) +
                                     " y " + entera(2) + ", se han descartado.";
  const struct {
    const char* nombre;
    Perdidas perdidas;
    std::string aviso;         // of the loss ("" none)
    std::string avisoEntrada;  // at the next entry ("" no entry: they come back in this window)
  } casos[] = {
      {"at the exit", Perdidas::AlSalir,
       perdidas +
           "Encontrará en la caja del chat, uno tras otro, la próxima vez que entre en la Sala de mesas, estos 16: " +
           nombradas + ". " + dosDescartadas,
       alEntrar},
      {"with a table open", Perdidas::ConMesa,
       perdidas +
           "«Mensaje número 01, que…» está en la caja del chat: puede volver a enviarlo. Pasarán a la caja del chat "
           "uno tras otro, a medida que envíe lo que hay en ella, estos 16: " +
           nombradas + ". Solo se guardan 16 mensajes sin enviar: el más antiguo, " + entera(2) +
           ", se ha descartado.",
       ""},
      {"unchecked at the exit", Perdidas::SinLeerAlSalir, "", alEntrar + " " + dosDescartadas},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    RegMesa deJuan = Sentado(Mesa("Juan12345"), 1, "Ana123456");
    deJuan.IPPublicaAdmin = "203.0.113.9";
    const bool conMesa = caso.perdidas == Perdidas::ConMesa;
    servidores->Pon("ERMss", conMesa ? FicheroMesas({deJuan}) : std::string("FICMSS\r\n"));
    servidores->Pon("ERCha", "\r\n");
    Conectar& ana = Dentro();
    ana.Tim_Conectar->stop();
    ana.PulsoReloj();
    const std::string antes = *servidores->Toma("ERCha");
    for (int i = 1; i <= 18; ++i) {
      EnviaLinea(ana, linea(i));
      ASSERT_EQ(EnLaCaja(ana), "");
    }
    ASSERT_EQ(Lineas(Lee(FicCha)).size(), 18u);
    c.headless->OlvidaLlamadas();
    auto enPanel = [this] {
      const auto& l = s.Incidencias();
      return std::count_if(l.begin(), l.end(),
                           [](const std::string& i) { return i.rfind("Mensaje no enviado: ", 0) == 0; });
    };
    const auto enPanelAntes = enPanel();
    switch (caso.perdidas) {
      case Perdidas::AlSalir:
        s.EsperaConfirmacion = [&](int) { servidores->Pon("ERCha", antes); };
        ana.PulsaSalir();
        s.EsperaConfirmacion = [](int) {};
        break;
      case Perdidas::ConMesa:
        for (int escrituras = 1; escrituras <= 3; ++escrituras) {
          servidores->Pon("ERCha", antes);
          ana.PulsoReloj();
        }
        break;
      case Perdidas::SinLeerAlSalir:
        servidores->Pon("ERCha", antes);
        servidores->Interruptor("web_ERCha", "500");
        ana.PulsaSalir();
        std::filesystem::remove(servidores->Control() / "web_ERCha");
        break;
    }
    EXPECT_EQ(ana.Cerrada(), !conMesa);
    // One notice for the loss: a box, or said on the panel; none while their check is to come.
    std::vector<std::string> avisos;
    for (const auto& m : Cajas(c))
      if (m.argumentos.at(0) == "Mensaje no enviado") avisos.push_back(m.argumentos.at(1));
    if (conMesa) {
      EXPECT_TRUE(avisos.empty());
      EXPECT_EQ(enPanel() - enPanelAntes, 1);
      EXPECT_EQ(ana.AvisoEstado(), "Mensaje no enviado");
      EXPECT_EQ(Paginas(ana).toStdString(), "Mensaje no enviado " + caso.aviso);
    } else if (caso.aviso.empty()) {
      EXPECT_TRUE(avisos.empty());
    } else {
      ASSERT_EQ(avisos.size(), 1u);
      EXPECT_EQ(avisos[0], caso.aviso);
    }

    // Where they come back one per send: in this window, or at the next entry.
    Conectar& w = conMesa ? ana : Dentro();
    if (!caso.avisoEntrada.empty()) {
      EXPECT_EQ(w.AvisoEstado(), "Mensaje no enviado");
      EXPECT_EQ(Paginas(w).toStdString(), "Mensaje no enviado " + caso.avisoEntrada);
    }
    std::vector<std::string> enviadas;
    for (int i = conMesa ? 1 : 3; i <= 18; i += (i == 1 ? 2 : 1)) {
      ASSERT_EQ(EnLaCaja(w), linea(i).toStdString());
      w.PulsaPulsador(85);
      enviadas.push_back(linea(i).toStdString());
    }
    EXPECT_EQ(EnLaCaja(w), "");
    // Each on the chat once, and no more of them kept or sent.
    EXPECT_EQ(Lineas(Lee(FicCha)), enviadas);
    w.PulsoReloj();
    w.PulsoReloj();
    EXPECT_EQ(EnLaCaja(w), "");
    EXPECT_EQ(Lineas(Lee(FicCha)), enviadas);
    EXPECT_TRUE(s.LineasGuardadasDe("Ana123456").empty());
    // Nothing of this case left for the next.
    v->Txt_ChatEnv->clear();
  }
}

// Lines kept for my next entry enter the chat box one at a time, each once a
// send has emptied it: not at a tick while the box holds the one before, nor
// after a send that failed (the line stays in the box to be sent again).
TEST_F(Escritores, KeptLinesEnterTheChatBoxOneAtATimeEachAfterASendEmptiesIt) {
  servidores->Pon("ERCha", "\r\n");
  Conectar& ana = Dentro();
  ana.Tim_Conectar->stop();
  ana.PulsoReloj();
  const std::string antes = *servidores->Toma("ERCha");
  const std::vector<std::string> tres{"uno", "dos", "tres"};
  for (const std::string& t : tres) EnviaLinea(ana, QString::fromStdString(t));
  s.EsperaConfirmacion = [&](int) { servidores->Pon("ERCha", antes); };
  ana.PulsaSalir();
  s.EsperaConfirmacion = [](int) {};
  ASSERT_EQ(Titulos(), std::vector<std::string>{"Mensaje no enviado"});

  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  EXPECT_EQ(EnLaCaja(w), "uno");
  // Another user's line moves the chat's stamp: the tick reads it.
  Otro& juan = Otra("Juan12345", "secreto12");
  EnviaLinea(*juan.w, QStringLiteral("Hola"));
  w.PulsoReloj();
  EXPECT_EQ(EnLaCaja(w), "uno");
  // The chat unreadable: the send fails, its line stays, the next waits.
  servidores->Interruptor("web_ERCha", "500");
  w.PulsaPulsador(85);
  std::filesystem::remove(servidores->Control() / "web_ERCha");
  EXPECT_EQ(EnLaCaja(w), "uno");
  EXPECT_EQ(Lineas(Lee(FicCha)), std::vector<std::string>{"Hola"});
  for (std::size_t i = 0; i < tres.size(); ++i) {
    ASSERT_EQ(EnLaCaja(w), tres[i]);
    w.PulsaPulsador(85);
    w.PulsoReloj();
  }
  EXPECT_EQ(EnLaCaja(w), "");
  EXPECT_EQ(Lineas(Lee(FicCha)), (std::vector<std::string>{"Hola", "uno", "dos", "tres"}));
}

// A line of mine whose check was still to come when I left (the chat
// unreadable then) and the chat unreadable still as I enter again: I type in
// the box before the chat can first be read. Once it can, the line is found
// lost; its notice says it comes into the box once my send has emptied it,
// and it does, what I typed left as it was.
TEST_F(Escritores, ALineFoundLostAfterHeTypedWaitsForHisSend) {
  servidores->Pon("ERCha", "\r\n");
  Conectar& ana = Dentro();
  ana.Tim_Conectar->stop();
  ana.PulsoReloj();
  const std::string antes = *servidores->Toma("ERCha");
  EnviaLinea(ana, QStringLiteral("Se queda"));
  servidores->Pon("ERCha", antes);
  servidores->Interruptor("web_ERCha", "500");
  ana.PulsaSalir();
  ASSERT_TRUE(ana.Cerrada());

  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  EXPECT_EQ(EnLaCaja(w), "");
  EXPECT_EQ(w.AvisoEstado(), "");
  w.Txt_ChatEnv->setPlainText(QStringLiteral("otra"));
  std::filesystem::remove(servidores->Control() / "web_ERCha");
  // Another user's line moves the chat's stamp: the tick reads it.
  Otro& juan = Otra("Juan12345", "secreto12");
  EnviaLinea(*juan.w, QStringLiteral("Hola"));
  w.PulsoReloj();
  EXPECT_EQ(EnLaCaja(w), "otra");
  EXPECT_EQ(w.AvisoEstado(), "Mensaje no enviado");
  EXPECT_EQ(Paginas(w).toStdString(),
            "Mensaje no enviado El mensaje «Se queda», que escribió antes de que se cerrara la Sala de mesas, no ha "
            "llegado al chat. Pasará a la caja del chat en cuanto envíe lo que ha escrito en ella.");
  w.PulsaPulsador(85);
  EXPECT_EQ(EnLaCaja(w), "Se queda");
  EXPECT_EQ(Lineas(Lee(FicCha)), (std::vector<std::string>{"Hola", "otra"}));
}

// Lines of mine kept at two closes in a row come back at the next entry in
// the order I typed them: a line the room put into the box (kept, or back
// after a lost send) keeps its place when the room closes on it, and a line I
// typed goes after every line I sent before it, those whose check is still to
// come included. The store's limit drops the oldest so typed, and its notice
// names it.
struct CasoOrdenTecleado {
  std::string nombre;
  // From my first entry (the chat read, as `antes`) to my last close.
  std::function<void(Escritores&, Conectar& ana, const std::string& antes)> cierres;
  std::vector<std::string> vuelven;  // into the box at my next entry, one per send
  std::string descartada;            // named there as dropped for the limit ("" none)
};
using OrdenTecleado = EscritoresCon<CasoOrdenTecleado>;

void EnviaLineas(Conectar& w, const std::vector<std::string>& lineas) {
  for (const std::string& l : lineas) {
    Escritores::EnviaLinea(w, QString::fromStdString(l));
    ASSERT_EQ(Escritores::EnLaCaja(w), "");
  }
}
// The exit's confirming reads find the chat as `antes`: the lines sent since are lost.
void SalePerdidas(Escritores& e, Conectar& w, const std::string& antes) {
  e.s.EsperaConfirmacion = [&](int) { e.servidores->Pon("ERCha", antes); };
  w.PulsaSalir();
  e.s.EsperaConfirmacion = [](int) {};
  EXPECT_TRUE(w.Cerrada());
}
// The chat as `antes` and unreadable at the exit: the lines sent since keep
// their check for my next entry, which finds them lost.
void SaleSinLeer(Escritores& e, Conectar& w, const std::string& antes) {
  e.servidores->Pon("ERCha", antes);
  e.servidores->Interruptor("web_ERCha", "500");
  w.PulsaSalir();
  std::filesystem::remove(e.servidores->Control() / "web_ERCha");
  EXPECT_TRUE(w.Cerrada());
}
// The tick hands my complete table over, the chat as `antes` and unreadable
// then: the window closes with the lines' check still to come. The network
// game then takes the table off the room.
void EntregaSinLeer(Escritores& e, Conectar& w, const std::string& antes) {
  const RegMesa m = MesaCompleta("Ana123456", sala::SelloMinutos(e.s.FHServidor()));
  e.servidores->Pon("ERCha", antes);
  e.servidores->Interruptor("web_ERCha", "500");
  e.EscribeMesas(FicheroMesas({m}));
  w.PulsoReloj();
  std::filesystem::remove(e.servidores->Control() / "web_ERCha");
  ASSERT_TRUE(e.c.flujo.JuegoRedPendiente);
  ASSERT_TRUE(w.Cerrada());
  e.s.EliminarMesaYCerrarSesion();
  e.c.flujo.JuegoRedPendiente = false;
}
Conectar& EntraDeNuevo(Escritores& e) {
  Conectar& w = e.Dentro();
  w.Tim_Conectar->stop();
  return w;
}
std::vector<std::string> Perdidas(int desde, int hasta) {
  std::vector<std::string> r;
  for (int i = desde; i <= hasta; ++i) r.push_back("perdida" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return r;
}

TEST_P(OrdenTecleado, KeptLinesComeBackInTheOrderTyped) {
  servidores->Pon("ERCha", "\r\n");
  Conectar& ana = Dentro();
  ana.Tim_Conectar->stop();
  ana.PulsoReloj();
  const std::string antes = *servidores->Toma("ERCha");
  GetParam().cierres(*this, ana, antes);
  if (HasFatalFailure()) return;

  Conectar& w = EntraDeNuevo(*this);
  const std::string limite = "Solo se guardan 16 mensajes sin enviar: el más antiguo, «";
  const std::string paginas = Paginas(w).toStdString();
  if (GetParam().descartada.empty())
    EXPECT_EQ(paginas.find(limite), std::string::npos) << paginas;
  else
    EXPECT_NE(paginas.find(limite + GetParam().descartada + "», se ha descartado."), std::string::npos) << paginas;
  for (const std::string& l : GetParam().vuelven) {
    ASSERT_EQ(EnLaCaja(w), l);
    w.PulsaPulsador(85);
  }
  EXPECT_EQ(EnLaCaja(w), "");
  EXPECT_EQ(Lineas(Lee(FicCha)), GetParam().vuelven);
  EXPECT_TRUE(s.LineasGuardadasDe("Ana123456").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Guardadas, OrdenTecleado,
    ::testing::Values(
        // Kept at the first close; the second closes on the first of them in the box.
        CasoOrdenTecleado{"first_kept_line_in_the_box",
                          [](Escritores& e, Conectar& ana, const std::string& antes) {
                            EnviaLineas(ana, Perdidas(1, 3));
                            SalePerdidas(e, ana, antes);
                            Conectar& w = EntraDeNuevo(e);
                            ASSERT_EQ(Escritores::EnLaCaja(w), "perdida01");
                            w.PulsaSalir();
                          },
                          Perdidas(1, 3), ""},
        // The first kept line sent again, unchecked at the second close, the next one in the box.
        CasoOrdenTecleado{"kept_line_sent_again_the_next_in_the_box",
                          [](Escritores& e, Conectar& ana, const std::string& antes) {
                            EnviaLineas(ana, Perdidas(1, 3));
                            SalePerdidas(e, ana, antes);
                            Conectar& w = EntraDeNuevo(e);
                            ASSERT_EQ(Escritores::EnLaCaja(w), "perdida01");
                            w.PulsaPulsador(85);
                            ASSERT_EQ(Escritores::EnLaCaja(w), "perdida02");
                            SaleSinLeer(e, w, antes);
                          },
                          Perdidas(1, 3), ""},
        // Both kept lines sent again, and a new line typed after them: the
        // second close, a hand-over, finds the two still to be checked.
        CasoOrdenTecleado{"kept_lines_sent_again_then_one_typed",
                          [](Escritores& e, Conectar& ana, const std::string& antes) {
                            EnviaLineas(ana, Perdidas(1, 2));
                            SalePerdidas(e, ana, antes);
                            Conectar& w = EntraDeNuevo(e);
                            for (const char* l : {"perdida01", "perdida02"}) {
                              ASSERT_EQ(Escritores::EnLaCaja(w), l);
                              w.PulsaPulsador(85);
                            }
                            w.Txt_ChatEnv->setPlainText(QStringLiteral("perdida03"));
                            EntregaSinLeer(e, w, antes);
                          },
                          Perdidas(1, 3), ""},
        // A kept line found lost after a new line was sent, then sent
        // itself: both lost at one read come back oldest first, in the box
        // now and at the next entry.
        CasoOrdenTecleado{"kept_line_sent_after_a_new_one_both_lost",
                          [](Escritores& e, Conectar& ana, const std::string& antes) {
                            EnviaLineas(ana, Perdidas(1, 1));
                            e.servidores->Pon("ERCha", antes);
                            e.servidores->Interruptor("web_ERCha", "500");
                            ana.PulsaSalir();
                            Conectar& w = EntraDeNuevo(e);
                            ASSERT_EQ(Escritores::EnLaCaja(w), "");
                            std::filesystem::remove(e.servidores->Control() / "web_ERCha");
                            EnviaLineas(w, Perdidas(2, 2));
                            w.PulsoReloj();
                            ASSERT_EQ(Escritores::EnLaCaja(w), "perdida01");
                            w.PulsaPulsador(85);
                            for (int escrituras = 1; escrituras <= 3; ++escrituras) {
                              e.servidores->Pon("ERCha", antes);
                              w.PulsoReloj();
                            }
                            ASSERT_EQ(Escritores::EnLaCaja(w), "perdida01");
                            w.PulsaSalir();
                          },
                          Perdidas(1, 2), ""},
        // Eighteen lost in the room: the first back in the box, the second
        // dropped, sixteen kept; the room closes on the first. The store is
        // over its limit again, and the first is the oldest.
        CasoOrdenTecleado{"store_full_with_a_lost_line_in_the_box",
                          [](Escritores& e, Conectar& ana, const std::string& antes) {
                            EnviaLineas(ana, Perdidas(1, 18));
                            for (int escrituras = 1; escrituras <= 3; ++escrituras) {
                              e.servidores->Pon("ERCha", antes);
                              ana.PulsoReloj();
                            }
                            ASSERT_EQ(Escritores::EnLaCaja(ana), "perdida01");
                            ana.PulsaSalir();
                            EXPECT_TRUE(ana.Cerrada());
                          },
                          Perdidas(3, 18), "perdida01"}),
    NombreCaso<CasoOrdenTecleado>);

// A line of mine the chat lost while I had typed since is told once, by the
// notice that shows its words: no read of the chat after it, in the same tick
// or a later one, tells it again as a line kept from before the window opened.
TEST_F(Escritores, ALineLostWhileHeTypedIsToldOnce) {
  servidores->Pon("ERCha", "\r\n");
  Conectar& ana = Dentro();
  ParaRelojesPropios(ana);
  ana.PulsoReloj();
  const std::string antes = *servidores->Toma("ERCha");
  EnviaLinea(ana, QStringLiteral("Se pierde"));
  ana.Txt_ChatEnv->setPlainText(QStringLiteral("otra"));
  c.headless->OlvidaLlamadas();
  for (int escrituras = 1; escrituras <= 3; ++escrituras) {
    servidores->Pon("ERCha", antes);
    ana.PulsoReloj();
  }
  ASSERT_EQ(TitulosDe(c), std::vector<std::string>{"Mensaje no enviado"});
  EXPECT_EQ(ana.AvisoEstado(), "");
  // Another user's line moves the chat's stamp: her next tick reads it.
  Otro& juan = Otra("Juan12345", "secreto12");
  ParaRelojesPropios(*juan.w);
  EnviaLinea(*juan.w, QStringLiteral("Hola"));
  ana.PulsoReloj();
  ASSERT_EQ(Lineas(s), std::vector<std::string>{"Hola"});
  EXPECT_EQ(TitulosDe(c), std::vector<std::string>{"Mensaje no enviado"});
  EXPECT_EQ(ana.AvisoEstado(), "");
  // It comes into the box once what she typed is sent.
  EXPECT_EQ(EnLaCaja(ana), "otra");
  ana.PulsaPulsador(85);
  EXPECT_EQ(EnLaCaja(ana), "Se pierde");
}

// Lines the chat lost, kept on one computer for two of its users: the room
// keeps sixteen of each user's own, whatever it holds of others'. Nine of
// Ana's and then nine of Juan's are all kept, none named dropped, and each
// user's come back into his own chat box at his next entry.
TEST_F(Escritores, TheLimitOfKeptLinesCountsEachUsersOwn) {
  servidores->Pon("ERCha", "\r\n");
  const std::vector<std::pair<std::string, std::string>> usuarios{{"Ana123456", "clave1234"},
                                                                  {"Juan12345", "secreto12"}};
  auto suyas = [](const std::string& nombre) {
    std::vector<std::string> r;
    for (int i = 1; i <= 9; ++i) r.push_back(nombre + " " + std::to_string(i));
    return r;
  };
  // Each sends his nine and leaves; the exit's confirming reads find them gone.
  for (const auto& [nombre, clave] : usuarios) {
    Conectar& w = Dentro(nombre, clave);
    ParaRelojesPropios(w);
    w.PulsoReloj();
    const std::string antes = *servidores->Toma("ERCha");
    for (const std::string& l : suyas(nombre)) EnviaLinea(w, QString::fromStdString(l));
    s.EsperaConfirmacion = [&](int) { servidores->Pon("ERCha", antes); };
    w.PulsaSalir();
    s.EsperaConfirmacion = [](int) {};
    ASSERT_TRUE(w.Cerrada());
  }
  for (const auto& m : Cajas(c)) EXPECT_EQ(m.argumentos.at(1).find("descartado"), std::string::npos) << m.argumentos.at(1);
  const auto& incidencias = s.Incidencias();
  EXPECT_EQ(std::count_if(incidencias.begin(), incidencias.end(),
                          [](const std::string& i) { return i.find("descartado por el límite") != std::string::npos; }),
            0);
  // Each one's next entry: his nine come into his box, one per send.
  for (const auto& [nombre, clave] : usuarios) {
    SCOPED_TRACE(nombre);
    Conectar& w = Dentro(nombre, clave);
    ParaRelojesPropios(w);
    std::vector<std::string> vueltas;
    while (!EnLaCaja(w).empty() && vueltas.size() < 20) {
      vueltas.push_back(EnLaCaja(w));
      w.PulsaPulsador(85);
    }
    std::sort(vueltas.begin(), vueltas.end());
    EXPECT_EQ(vueltas, suyas(nombre));
    w.PulsaSalir();
  }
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
struct CasoAltas {
  const char* nombre;
  const char* otro;  // the name the other one signs up
  const char* otraClave;
  bool siempre;  // the other's files put back at every wait
  std::vector<std::string> titulos;
  bool luisQueda;  // Luis's account ends on the server
};
using AltasJuntas = EscritoresCon<CasoAltas>;

TEST_P(AltasJuntas, AreBothOnTheServerBeforeEitherIsToldDone) {
  const CasoAltas& caso = GetParam();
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
  EXPECT_EQ(k > 0 && cuentas.TabCnt[std::size_t(k)].ClaveCifrada == CodificaTexto("luisclave", 1), caso.luisQueda);
  Sala& usuarios = Lee(FicUsr);
  EXPECT_NE(usuarios.BuscaUsuEnUsr(caso.otro), 0);
  EXPECT_EQ(usuarios.BuscaUsuEnUsr("Luis12345") != 0, caso.luisQueda || std::string(caso.otro) == "Luis12345");
  // The old accounts are all still there.
  for (const char* viejo : {"Ana123456", "Juan12345", "Pepe12345"})
    EXPECT_NE(cuentas.BuscaUsuEnCnt(CodificaTexto(viejo, 1)), 0) << viejo;
}

INSTANTIATE_TEST_SUITE_P(
    Altas, AltasJuntas,
    ::testing::Values(CasoAltas{"otro_nombre", "Rosa12345", "rosaclave", false, {"Alta de nuevo usuario"}, true},
                      CasoAltas{"siempre_sustituida", "Rosa12345", "rosaclave", true, {"Alta no registrada"}, false},
                      CasoAltas{"mismo_nombre", "Luis12345", "otraclave", false, {"Nombre de usuario ya existe"},
                                false}),
    NombreCaso<CasoAltas>);

// Juan takes a seat at Ana's table; another program's write, made from a
// read taken before his, puts the table back as it was before his press, and
// then the case's user may act. Juan's program takes the seat again only on
// that table exactly as it was when he pressed, and only when it was last
// changed at least two minutes before his press (a table created since, of
// the same set-up, would be stamped that minute or later); else he is told,
// and he sits nowhere he did not choose.
struct CasoPuesto {
  const char* nombre;
  bool mesaDeAhora;  // Ana creates her table now; else it stands since long ago
  int puesto;        // the seat Juan takes
  enum Luego { Nada, PepeSeSienta, MesaNueva } luego;
  const char* sentados;  // seats 1 and 2 of Ana's table in the end
  bool avisado;          // Juan told "Puesto no registrado"
};
using PuestoPerdido = EscritoresCon<CasoPuesto>;

TEST_P(PuestoPerdido, IsTakenAgainOnlyAtTheTableAsItWasWhenTaken) {
  const CasoPuesto& caso = GetParam();
  servidores->Interruptor("fh", "311226120005");
  RegMesa vieja = Mesa("Ana123456");
  vieja.ClasePuesto[3] = 3;
  if (!caso.mesaDeAhora) servidores->Pon("ERMss", FicheroMesas({vieja}));
  Tres tres = LosTres();
  Conectar& ana = tres.ana;
  Otro& juan = tres.juan;
  Otro& pepe = tres.pepe;
  if (caso.mesaDeAhora) CreaMesa(ana);
  // The two writers first, Ana looking on.
  auto ronda = [&] {
    juan.w->PulsoReloj();
    pepe.w->PulsoReloj();
    ana.PulsoReloj();
  };
  ronda();
  ASSERT_EQ(Administradores(*juan.s), std::vector<std::string>{"Ana123456"});

  const auto foto = Foto({"ERMss", "ERLog"});
  juan.w->PulsaPulsador(76 + caso.puesto);
  ASSERT_NE(Sentados().find("Juan12345"), std::string::npos);
  Devuelve(foto);
  if (caso.luego == CasoPuesto::PepeSeSienta) {
    pepe.w->PulsaPulsador(77);
  } else if (caso.luego == CasoPuesto::MesaNueva) {
    // Ana cancels her table and creates one of the same set-up in the same minute.
    c.headless->Respuestas = {true};
    ana.PulsaPulsador(81);
    CreaMesa(ana);
    c.headless->OlvidaLlamadas();
  }
  ronda();
  ronda();
  EXPECT_EQ(Sentados(), caso.sentados);
  EXPECT_EQ(Administradores(s), std::vector<std::string>{"Ana123456"});
  if (caso.avisado) {
    ASSERT_EQ(TitulosDe(juan.c), std::vector<std::string>{"Puesto no registrado"});
    EXPECT_EQ(Cajas(juan.c)[0].argumentos.at(1),
              "El puesto que ha ocupado no ha quedado registrado en el servidor de datos, porque otro usuario ha "
              "modificado la lista de mesas en el mismo momento.");
  } else {
    EXPECT_TRUE(TitulosDe(juan.c).empty());
  }
  EXPECT_TRUE(TitulosDe(c).empty());
  EXPECT_TRUE(TitulosDe(pepe.c).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Puestos, PuestoPerdido,
    ::testing::Values(CasoPuesto{"mesa_igual", false, 1, CasoPuesto::Nada, "Juan12345|         ", false},
                      CasoPuesto{"puesto_ocupado", false, 1, CasoPuesto::PepeSeSienta, "Pepe12345|         ", true},
                      CasoPuesto{"mesa_cambiada", false, 2, CasoPuesto::PepeSeSienta, "Pepe12345|         ", true},
                      CasoPuesto{"mesa_nueva_igual", true, 1, CasoPuesto::MesaNueva, "         |         ", true},
                      CasoPuesto{"mesa_de_hace_un_momento", true, 1, CasoPuesto::Nada, "         |         ", true}),
    NombreCaso<CasoPuesto>);

// Juan takes a seat at Ana's table and a read shows it his; then Ana's table
// changes under it. When Ana has replaced her table (cancelled it and
// created one of the same set-up) his seat went with it, and he is told
// nothing: a table anew is known by its new stamp, or, in the minute of the
// old one, by a read a confirming wait after his write having shown him
// seated. A seat lost at the same table to another program's write made
// from a read taken before his press keeps its rule: taken again when the
// table is back exactly as it was and old enough, else he is told; and so
// is a seat that no read showed his, lost to a press of the same moment.
TEST_F(Escritores, ASeatShownTakenGoesSilentlyWithATableItsAdministratorReplaced) {
  struct Caso {
    const char* nombre;
    bool mesaVieja;  // Ana's table last changed minutes before Juan's press
    bool visto;      // a tick of Juan's shows him seated before the change
    int tras;        // ms from Juan's press to that tick
    enum Luego { Sustituida, Devuelta, PepeSeSienta } luego;
    const char* sentados;  // seats 1 and 2 of Ana's table in the end
    bool avisado;          // Juan told "Puesto no registrado"
  };
  const Caso casos[] = {
      {"mesa_sustituida", true, true, 0, Caso::Sustituida, "         |         ", false},
      {"sustituida_en_su_minuto", false, true, 6000, Caso::Sustituida, "         |         ", false},
      {"devuelta_mesa_vieja", true, true, 0, Caso::Devuelta, "Juan12345|         ", false},
      {"devuelta_mesa_nueva", false, true, 0, Caso::Devuelta, "         |         ", true},
      {"pepe_se_sienta", true, true, 0, Caso::PepeSeSienta, "         |Pepe12345", true},
      {"pulsaciones_del_mismo_segundo", false, false, 0, Caso::PepeSeSienta, "         |Pepe12345", true},
  };
  servidores->Interruptor("fh", "311226120005");
  const std::array<std::int16_t, 4> tipos{0, 1, 1, 3};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    for (auto& o : otros) CierraOtro(*o);
    otros.clear();
    servidores->Pon("ERMss", "FICMSS\r\n");
    servidores->Pon("ERLog", "000101000000000101000000000101000000\r\n");
    Tres tres = LosTres();
    Conectar& ana = tres.ana;
    Otro& juan = tres.juan;
    Otro& pepe = tres.pepe;
    // Their ticks are the rounds below alone, and Juan's panel changes only with them.
    for (Conectar* w : {&ana, juan.w.get(), pepe.w.get()}) ParaRelojesPropios(*w);
    auto ronda = [&] {
      juan.w->PulsoReloj();
      pepe.w->PulsoReloj();
      ana.PulsoReloj();
    };
    CreaMesa(ana, tipos);
    ronda();
    ronda();
    // Once her table is confirmed, its stamp set back five minutes.
    if (caso.mesaVieja) {
      RegMesa m = Lee(FicMss).TabMss.at(1);
      m.SelloMesa = "3112261155";
      EscribeMesas(FicheroMesas({m}));
      ronda();
    }
    c.headless->OlvidaLlamadas();

    const auto foto = Foto({"ERMss", "ERLog"});
    juan.w->PulsaPulsador(77);
    ASSERT_EQ(Sentados(), "Juan12345|         ");
    if (caso.visto) {
      static_cast<RelojFijo&>(*juan.c.reloj).AvanzaMilisegundos(std::uint64_t(caso.tras));
      juan.w->PulsoReloj();
      ASSERT_EQ(juan.w->SituacionActual(), "Sentado en silla Oeste de la mesa de Ana123456");
    }
    if (caso.luego == Caso::Sustituida) {
      c.headless->Respuestas = {true};
      ana.PulsaPulsador(81);
      CreaMesa(ana, tipos);
      c.headless->OlvidaLlamadas();
    } else {
      Devuelve(foto);
      if (caso.luego == Caso::PepeSeSienta) pepe.w->PulsaPulsador(78);
    }
    // What Juan's status panel shows while he is told.
    QImage estadoAlAvisar;
    juan.c.headless->AlMostrarMensaje = [&](Contexto&, const std::string&, const std::string&) {
      estadoAlAvisar = juan.w->Pic_Estado->Imagen();
    };
    ronda();
    ronda();
    juan.c.headless->AlMostrarMensaje = nullptr;
    EXPECT_EQ(Sentados(), caso.sentados);
    EXPECT_EQ(juan.w->SituacionActual(), caso.sentados[0] == 'J' ? "Sentado en silla Oeste de la mesa de Ana123456"
                                                                  : "A la espera de sentarse o abrir una nueva mesa");
    if (caso.avisado) {
      ASSERT_EQ(TitulosDe(juan.c), std::vector<std::string>{"Puesto no registrado"});
      EXPECT_EQ(Cajas(juan.c)[0].argumentos.at(1),
                "El puesto que ha ocupado no ha quedado registrado en el servidor de datos, porque otro usuario ha "
                "modificado la lista de mesas en el mismo momento.");
      // Already without his seat.
      EXPECT_TRUE(estadoAlAvisar.copy(0, 0, 490, 30) == juan.w->Pic_Estado->Imagen().copy(0, 0, 490, 30))
          << "the status panel still showed him seated";
    } else {
      EXPECT_TRUE(TitulosDe(juan.c).empty());
    }
    EXPECT_TRUE(TitulosDe(c).empty());
    EXPECT_TRUE(TitulosDe(pepe.c).empty());
    c.headless->OlvidaLlamadas();
  }
}

// Pepe takes the last free seat of Ana's table. Another program's write, made
// from a read taken before his press, lands while Ana's program waits to read
// the complete table again: nobody is handed the table alone. Pepe takes his
// seat again, and then the three are handed the table, each after a second
// read a confirming wait after the first, and a read of its connection flag
// a confirming wait after writing it.
TEST_F(Escritores, ATableCompleteAtOneReadOnlyIsHandedToNobody) {
  Tres tres = LosTres();
  Conectar& ana = tres.ana;
  Otro& juan = tres.juan;
  Otro& pepe = tres.pepe;
  auto ronda = [&] {
    ana.PulsoReloj();
    juan.w->PulsoReloj();
    pepe.w->PulsoReloj();
  };
  CreaMesa(ana, {0, 1, 1, 3});
  ronda();
  juan.w->PulsaPulsador(77);
  ronda();
  ronda();
  const std::string antes = *servidores->Toma("ERMss");
  pepe.w->PulsaPulsador(78);
  ASSERT_EQ(Sentados(), "Juan12345|Pepe12345");
  std::vector<int> esperas;
  s.EsperaConfirmacion = [&](int ms) {
    esperas.push_back(ms);
    if (esperas.size() == 1) EscribeMesas(antes);
  };
  ana.PulsoReloj();
  EXPECT_EQ(esperas, std::vector<int>{5000});
  juan.w->PulsoReloj();
  pepe.w->PulsoReloj();
  for (const Contexto* cx : {&c, &juan.c, &pepe.c}) EXPECT_FALSE(cx->flujo.JuegoRedPendiente);
  EXPECT_FALSE(ana.Cerrada());
  EXPECT_EQ(TitulosDe(pepe.c), std::vector<std::string>{"Puesto no registrado"});

  pepe.w->PulsaPulsador(78);
  ronda();
  // Ana's second confirming wait of the table, then that of her connection flag.
  EXPECT_EQ(esperas, (std::vector<int>{5000, 5000, 5000}));
  for (const Contexto* cx : {&c, &juan.c, &pepe.c}) {
    EXPECT_TRUE(cx->flujo.JuegoRedPendiente);
    EXPECT_EQ(cx->flujo.DatosMesaRed.NombreEnMesa,
              (std::array<std::string, 5>{"", "Juan12345", "Pepe12345", "         ", "Ana123456"}));
  }
  EXPECT_EQ(c.flujo.RolRed, 1);
  EXPECT_EQ(juan.c.flujo.PuestoRed, 1);
  EXPECT_EQ(pepe.c.flujo.PuestoRed, 2);
  EXPECT_TRUE(ana.Cerrada());
  EXPECT_TRUE(juan.w->Cerrada());
  EXPECT_TRUE(pepe.w->Cerrada());
}

// Ana creates a table; another program's write of the same moment drops it;
// before her next tick she cancels it, and her cancel finds no table to take
// out. Her table never comes back, and nobody is told anything.
TEST_F(Escritores, ATableCancelledBeforeItsCreationWasConfirmedNeverComesBack) {
  auto [ana, juan, pepe] = LosTres();
  Ronda(ana);
  const auto foto = Foto({"ERMss", "ERLog"});
  CreaMesa(ana);
  Devuelve(foto);
  c.headless->Respuestas = {true};
  ana.PulsaPulsador(81);
  for (int i = 0; i < 3; ++i) Ronda(ana);
  EXPECT_TRUE(Administradores(Lee(FicMss)).empty());
  EXPECT_TRUE(Administradores(*pepe.s).empty());
  EXPECT_EQ(ana.SituacionActual(), "A la espera de sentarse o abrir una nueva mesa");
  EXPECT_EQ(TitulosDe(c), std::vector<std::string>{"Anular una mesa"});
  EXPECT_TRUE(TitulosDe(juan.c).empty());
  EXPECT_TRUE(TitulosDe(pepe.c).empty());
}

// Juan takes a seat; another program's write of the same moment drops it;
// Juan leaves the room (his program still shows him seated) and his exit
// finds no seat to leave. He is never seated again.
TEST_F(Escritores, ASeatTakenAndThenLeftWithTheRoomIsNeverTakenAgain) {
  RegMesa vieja = Mesa("Ana123456");
  vieja.ClasePuesto[3] = 3;
  servidores->Pon("ERMss", FicheroMesas({vieja}));
  auto [ana, juan, pepe] = LosTres();
  Ronda(ana);
  const auto foto = Foto({"ERMss", "ERLog"});
  juan.w->PulsaPulsador(77);
  Devuelve(foto);
  juan.c.headless->Respuestas = {true};
  juan.w->PulsaSalir();
  EXPECT_TRUE(juan.w->Cerrada());
  EXPECT_EQ(TitulosDe(juan.c), std::vector<std::string>{"Salir de la sala"});
  for (int i = 0; i < 2; ++i) Ronda(ana);
  EXPECT_EQ(Sentados(), "         |         ");
  EXPECT_EQ(Conectado(Lee(FicUsr), "Juan12345"), 0);
  EXPECT_TRUE(TitulosDe(c).empty());
}

// A user's later action on the same flag, level or line stands, whatever
// another program's write of the same moment, made from a read taken before
// the first action, put back in between.
TEST_F(Escritores, ALevelChosenTwiceEndsAtTheSecondChoice) {
  Conectar& ana = Dentro();
  Otro& juan = Otra("Juan12345", "secreto12");
  ana.PulsoReloj();
  for (const std::int16_t segundo : {std::int16_t(1), std::int16_t(2)}) {
    SCOPED_TRACE(segundo);
    const auto foto = Foto({"ERUsr", "ERLog"});
    s.NivelUsuarioSala = 3;
    ana.ConfirmaNivel();
    Devuelve(foto);
    s.NivelUsuarioSala = segundo;
    ana.ConfirmaNivel();
    ana.PulsoReloj();
    juan.w->PulsoReloj();
    ana.PulsoReloj();
    EXPECT_EQ(Lee(FicUsr).TabUsr[1].NivelUsuario, segundo);
    EXPECT_EQ(juan.s->TabUsr[1].NivelUsuario, segundo);
    EXPECT_EQ(s.NivelUsuarioSala, segundo);
  }
  EXPECT_TRUE(TitulosDe(c).empty());
}

TEST_F(Escritores, ALineSentJustBeforeLeavingTheRoomIsOnTheServerOnce) {
  auto [ana, juan, pepe] = LosTres();
  Ronda(ana);
  const auto foto = Foto({"ERCha", "ERLog"});
  EnviaLinea(ana, QStringLiteral("Me voy"));
  Devuelve(foto);
  ana.PulsaSalir();
  EXPECT_TRUE(ana.Cerrada());
  EXPECT_EQ(Lineas(Lee(FicCha)), std::vector<std::string>{"Me voy"});
  EXPECT_EQ(Conectado(Lee(FicUsr), "Ana123456"), 0);
  pepe.w->PulsoReloj();
  EXPECT_EQ(Lineas(*pepe.s), std::vector<std::string>{"Me voy"});
  EXPECT_TRUE(TitulosDe(c).empty());
}

// Ana enters and leaves within two seconds while Juan writes the users file
// from reads taken before each of her writes; in one case her exit's own read
// fails, so that it writes nothing. She ends out of the room.
struct CasoEntraYSale {
  const char* nombre;
  bool lecturaFalla;
};
using EntraYSale = EscritoresCon<CasoEntraYSale>;

TEST_P(EntraYSale, WithinTwoSecondsWhileOthersWriteLeavesTheUserOut) {
  Otro& juan = Otra("Juan12345", "secreto12");
  Conectar& ana = Abierta();
  ana.Txt_Usuario->setText(QStringLiteral("Ana123456"));
  ana.Txt_Palabra->setText(QStringLiteral("clave1234"));
  const auto antesDeEntrar = Foto({"ERUsr", "ERLog"});
  ana.PulsaPulsador(83);
  const auto dentro = Foto({"ERUsr", "ERLog"});
  Devuelve(antesDeEntrar);
  if (GetParam().lecturaFalla) servidores->Interruptor("web_ERUsr", "500 3");
  // Juan's next write, from a read taken while she was in, lands during her wait.
  int esperas = 0;
  s.EsperaConfirmacion = [&](int) {
    if (esperas++ == 0) Devuelve(dentro);
  };
  ana.PulsaSalir();
  EXPECT_TRUE(ana.Cerrada());
  juan.w->PulsoReloj();
  EXPECT_EQ(Conectado(Lee(FicUsr), "Ana123456"), 0);
  EXPECT_EQ(Conectado(*juan.s, "Ana123456"), 0);
  EXPECT_EQ(Conectado(*juan.s, "Juan12345"), 1);
}

INSTANTIATE_TEST_SUITE_P(Salidas, EntraYSale,
                         ::testing::Values(CasoEntraYSale{"lectura_correcta", false},
                                           CasoEntraYSale{"lectura_fallida", true}),
                         NombreCaso<CasoEntraYSale>);

// Ana's table is handed over to Juan and her, and her network game takes it
// off the room; then another program's write from a read taken before puts
// it back, as it was, before a table of Pepe's. Ana enters the room again in
// the same run: her old table is nobody's. It is not selected for her (Pepe's
// is), and once she picks it no "Anular la mesa" shows for it; in the set-up
// of a new table, with it still selected, a click on "Crear la mesa" creates
// her new table, and that write takes the old one out.
TEST_F(Escritores, ATableGoneToTheNetworkGameIsNobodysWhenHeEntersAgain) {
  Tres tres = LosTres();
  Conectar& ana = tres.ana;
  Otro& juan = tres.juan;
  CreaMesa(ana, {0, 1, 3, 3});
  Ronda(ana);
  juan.w->PulsaPulsador(77);
  const RegMesa entregada = Lee(FicMss).TabMss.at(1);
  ana.PulsoReloj();
  juan.w->PulsoReloj();
  ASSERT_TRUE(c.flujo.JuegoRedPendiente);
  ASSERT_TRUE(ana.Cerrada());
  ASSERT_EQ(entregada.UsuarioPuesto[1], "Juan12345");
  // Every seat connected: her network game takes the table off the room.
  s.EliminarMesaYCerrarSesion();
  ASSERT_TRUE(Administradores(Lee(FicMss)).empty());
  EscribeMesas(FicheroMesas({entregada, Mesa("Pepe12345")}));
  c.flujo.JuegoRedPendiente = false;
  c.headless->OlvidaLlamadas();

  Conectar& w = Dentro();
  w.Tim_Conectar->stop();
  ASSERT_EQ(Administradores(s), (std::vector<std::string>{"Ana123456", "Pepe12345"}));
  EXPECT_EQ(s.MesaSeleccionada, 2);
  EXPECT_EQ(w.SituacionActual(), "A la espera de sentarse o abrir una nueva mesa");
  EXPECT_TRUE(w.Pic_Pulsador[76]->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[81]->isVisible());
  // Picked by her: shown, and still nobody's.
  QTest::mouseMove(w.windowHandle(), w.Pic_M->mapTo(&w, QPoint(w.XIconoMesa + 15, 34 + 16)));
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Pic_M->mapTo(&w, QPoint(w.XIconoMesa + 15, 34 + 16)));
  ASSERT_EQ(s.MesaSeleccionada, 1);
  EXPECT_TRUE(w.Pic_G->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[81]->isVisible());

  w.PulsaPulsador(76);
  ASSERT_TRUE(c.flujo.MesaEnPreparacion);
  EXPECT_EQ(s.MesaSeleccionada, 1);
  EXPECT_TRUE(w.Pic_Pulsador[80]->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[81]->isVisible());
  // Were it asked, "Anular una mesa" would be answered "Aceptar".
  c.headless->Respuestas = {true};
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Pic_G->mapTo(&w, QPoint(248 + 53, 272 + 11)));
  EXPECT_TRUE(TitulosDe(c).empty());
  EXPECT_FALSE(c.flujo.MesaEnPreparacion);
  w.PulsoReloj();
  const Sala& mesas = Lee(FicMss);
  ASSERT_EQ(Administradores(mesas), (std::vector<std::string>{"Pepe12345", "Ana123456"}));
  EXPECT_EQ(mesas.TabMss[2].UsuarioPuesto[1], "         ");
  EXPECT_EQ(w.SituacionActual(), "Administrador de una mesa");
  EXPECT_TRUE(TitulosDe(c).empty());
}

}  // namespace
}  // namespace tarvelo::prueba
