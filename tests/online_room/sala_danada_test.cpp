// Two users' room windows against the test servers while the room's files
// are damaged or written at the same moment: stamps that cannot be read stop
// nothing and the next write puts them right; a damaged tables, users or chat
// file is replaced by the next write, one whose transfer failed never; two
// tables created in the same second are both kept.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"

#include <QPlainTextEdit>

namespace tarvelo::prueba {
namespace {

// ERLog as the room writes it: three stamps of 12 digits and the line break.
bool SonTresSellos(const std::string& log) {
  return log.size() == 38 && log.substr(36) == "\r\n" &&
         std::all_of(log.begin(), log.begin() + 36, [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The bytes 0 to 255 over and over: no room file's record length divides them.
std::string Binario() {
  std::string r;
  for (int i = 0; i < 1000; ++i) r += char(i % 256);
  return r;
}

// Longer than any download of a room file may be.
std::string SobreElLimite(const std::string& cabeza) { return cabeza + std::string(LimiteDescargaSala + 1000, ' '); }

struct SalaDanada : SalaVentana {
  // Juan's room window, on a context and a room of its own.
  struct Otro {
    Registro registro;
    ContextoKit k;
    Contexto c;
    std::unique_ptr<Sala> s;
    std::unique_ptr<Conectar> w;
  };

  void SetUp() override {
    SalaVentana::SetUp();
    if (HasFatalFailure()) return;
    servidores->Pon("ERLog", "000101000000000101000000000101000000\r\n");
  }
  void TearDown() override {
    if (otro) {
      otro->w.reset();
      otro->s->CierraSesion();
    }
    otro.reset();
    SalaVentana::TearDown();
  }

  Conectar& Juan() {
    if (otro) {
      otro->w.reset();
      otro->s->CierraSesion();
    }
    otro = std::make_unique<Otro>();
    Otro& o = *otro;
    o.k.Reloj = std::make_unique<RelojFalso>(o.registro);
    o.k.Altavoz = std::make_unique<AltavozFalso>(o.registro);
    o.k.Ayuda = std::make_unique<AyudaFalsa>(o.registro);
    IniciaTablasYTextos(o.c, o.k);
    o.s = std::make_unique<Sala>(o.c);
    servidores->Prepara(o.c, *o.s);
    o.c.ajustes.RutaDatosRed = c.ajustes.RutaDatosRed;
    o.c.ajustes.SoloConectados = false;
    o.w = std::make_unique<Conectar>(o.c, o.k, *o.s, vario);
    Conectar& w = *o.w;
    w.EsperaVersion = 2000;
    w.DireccionLocalIP = [] { return std::string("192.168.1.21"); };
    EXPECT_TRUE(w.Abre());
    w.show();
    w.Txt_Usuario->setText(QStringLiteral("Juan12345"));
    w.Txt_Palabra->setText(QStringLiteral("secreto12"));
    w.PulsaPulsador(83);
    EXPECT_EQ(o.s->ModoAcceso, 1);
    return w;
  }

  // A table set up and created in a window: seat 1 free, seats 2 and 3 computers.
  static void CreaMesa(Conectar& w) {
    w.PulsaPulsador(76);
    w.TipoPuesto = {0, 1, 3, 3};
    w.PulsaPulsador(80);
  }
  static void EnviaLinea(Conectar& w, const QString& texto) {
    w.Txt_ChatEnv->setPlainText(texto);
    w.PulsaPulsador(85);
  }
  static std::string Chat(const Sala& s) {
    std::string r;
    for (std::size_t k = 1; k < s.TabCha.size(); ++k) r += s.TabCha[k].TextoChat + "|";
    return r;
  }
  static std::vector<std::string> Titulos(const Contexto& c) {
    std::vector<std::string> r;
    for (const auto& m : Cajas(c)) r.push_back(m.argumentos.at(0));
    return r;
  }
  std::vector<std::string> Administradores(const Sala& s) const {
    std::vector<std::string> r;
    for (std::size_t k = 1; k < s.TabMss.size(); ++k) r.push_back(s.TabMss[k].UsuarioPuesto[4]);
    return r;
  }

  std::unique_ptr<Otro> otro;
};

TEST_F(SalaDanada, StampsThatCannotBeReadStopNothingAndTheNextWritePutsThemRight) {
  const std::pair<const char*, std::optional<std::string>> formas[] = {
      {"letras", std::string(50, 'x')},
      {"letras en registros", "abcdefghijklabcdefghijklabcdefghijkl\r\n"},
      {"vacío", std::string()},
      {"ausente", std::nullopt},
      {"sobre el límite", SobreElLimite("")},
  };
  for (const auto& [nombre, log] : formas) {
    SCOPED_TRACE(nombre);
    SetUp();
    c.flujo.JuegoRedPendiente = false;
    Conectar& ana = Dentro();
    Conectar& juan = Juan();
    if (log)
      servidores->Pon("ERLog", *log);
    else
      servidores->Quita("ERLog");
    c.headless->OlvidaLlamadas();
    juan.PulsoReloj();
    ana.PulsoReloj();

    // Ana writes a line and a table; Juan sees both at his next tick.
    EnviaLinea(ana, QStringLiteral("Hola, Juan"));
    EXPECT_TRUE(SonTresSellos(servidores->Toma("ERLog").value_or(""))) << servidores->Toma("ERLog").value_or("(no)");
    CreaMesa(ana);
    ASSERT_EQ(s.MesaQueOcupa("Ana123456"), 1);
    juan.PulsoReloj();
    EXPECT_NE(Chat(*otro->s).find("Hola, Juan"), std::string::npos);
    ASSERT_EQ(Administradores(*otro->s), std::vector<std::string>{"Ana123456"});

    // Juan completes it: both are handed over.
    juan.PulsaPulsador(77);
    EXPECT_EQ(otro->s->TabMss[1].EstadoMesa, 1);
    juan.PulsoReloj();
    ana.PulsoReloj();
    EXPECT_TRUE(otro->c.flujo.JuegoRedPendiente);
    EXPECT_TRUE(c.flujo.JuegoRedPendiente);
    EXPECT_EQ(c.flujo.RolRed, 1);
    EXPECT_EQ(otro->c.flujo.RolRed, 2);
    EXPECT_TRUE(SonTresSellos(*servidores->Toma("ERLog")));
    // The damaged stamps reported once to each, whatever the actions.
    EXPECT_EQ(Titulos(c), std::vector<std::string>{"Error de datos FLF8"});
    EXPECT_EQ(Titulos(otro->c), std::vector<std::string>{"Error de datos FLF8"});
  }
}

TEST_F(SalaDanada, ADamagedRoomFileIsReplacedByTheNextWrite) {
  struct Forma {
    const char* nombre;
    std::string mesas, usuarios, chat;
  };
  const Forma formas[] = {
      {"vacío", "", "", "\r\n"},  // an empty chat is one without lines
      {"binario", Binario(), Binario(), Binario()},
      {"registros de otra longitud", "FICMSS" + std::string(100, ' ') + "\r\n", "Ana123456\r\n", "0503261704Ana  \r\n"},
      {"sobre el límite", SobreElLimite("FICMSS"), SobreElLimite(""), SobreElLimite("")},
  };
  for (const Forma& f : formas) {
    SCOPED_TRACE(f.nombre);
    SetUp();
    servidores->Pon("ERCha", "0101261000Juan12345Hola a todos" + std::string(78, ' ') + " \r\n");
    Conectar& ana = Dentro();
    Conectar& juan = Juan();
    servidores->Pon("ERMss", f.mesas);
    servidores->Pon("ERUsr", f.usuarios);
    servidores->Pon("ERCha", f.chat);
    servidores->Pon("ERLog", "270101000000270101000000270101000000\r\n");
    c.headless->OlvidaLlamadas();
    ana.PulsoReloj();
    juan.PulsoReloj();
    // Read once each, not again until a stamp moves.
    servidores->Olvida();
    ana.PulsoReloj();
    EXPECT_EQ(Pedidos(), std::vector<std::string>{"ERLog"});

    const auto incidencias = s.Incidencias().size();
    CreaMesa(ana);
    EnviaLinea(ana, QStringLiteral("Sigo aquí"));
    s.CambiaConexion(1);
    // Each file as the room writes it again, from what Ana held.
    Sala leida(c);
    leida.LonReg = s.LonReg;
    EXPECT_NE(leida.AnalizaContenido(FicMss, *servidores->Toma("ERMss")), "");
    EXPECT_EQ(Administradores(leida), std::vector<std::string>{"Ana123456"});
    EXPECT_NE(leida.AnalizaContenido(FicUsr, *servidores->Toma("ERUsr")), "");
    EXPECT_EQ(leida.BuscaUsuEnUsr("Ana123456"), 1);
    EXPECT_EQ(leida.BuscaUsuEnUsr("Juan12345"), 2);
    EXPECT_NE(leida.AnalizaContenido(FicCha, *servidores->Toma("ERCha")), "");
    EXPECT_NE(Chat(leida).find("Sigo aquí"), std::string::npos);
    // Each replacement logged: the chat too, unless it only had no lines.
    const auto& anotadas = s.Incidencias();
    const auto sustituidos = std::count_if(anotadas.begin() + std::ptrdiff_t(incidencias), anotadas.end(),
                                           [](const std::string& t) { return t.find("sustituido") != std::string::npos; });
    EXPECT_EQ(sustituidos, f.chat == "\r\n" ? 2 : 3);

    // Juan sees them at his next tick; the files are read whole again.
    c.headless->OlvidaLlamadas();
    juan.PulsoReloj();
    EXPECT_EQ(Administradores(*otro->s), std::vector<std::string>{"Ana123456"});
    EXPECT_NE(Chat(*otro->s).find("Sigo aquí"), std::string::npos);
    EXPECT_EQ(otro->s->BuscaUsuEnUsr("Ana123456"), 1);
    // One report of each damaged file to each user.
    for (const Contexto* cx : {&c, &otro->c}) {
      const auto t = Titulos(*cx);
      for (const char* titulo : {"Error de datos FLF1", "Error de datos FLF2", "Error de datos FLF3"})
        EXPECT_LE(std::count(t.begin(), t.end(), titulo), 1) << titulo;
    }
  }
}

TEST_F(SalaDanada, AFailedTransferIsNeverFollowedByAWriteOverTheServersFile) {
  for (const char* fallo : {"500 9", "404 9", "doctype 9", "corta 9"}) {
    SCOPED_TRACE(fallo);
    SetUp();
    servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345")}));
    Conectar& ana = Dentro();
    const std::string mesas = *servidores->Toma("ERMss");
    const std::string chat = *servidores->Toma("ERCha");
    servidores->Interruptor("web_ERMss", fallo);
    servidores->Interruptor("web_ERCha", fallo);
    servidores->Olvida();
    CreaMesa(ana);
    EnviaLinea(ana, QStringLiteral("No llega"));
    EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
    EXPECT_EQ(*servidores->Toma("ERMss"), mesas);
    EXPECT_EQ(*servidores->Toma("ERCha"), chat);
    // The line stays in its box, to be sent again.
    EXPECT_EQ(ana.Txt_ChatEnv->toPlainText(), QStringLiteral("No llega"));
  }
}

TEST_F(SalaDanada, TwoTablesCreatedInTheSameSecondAreBothKeptAndNobodyTold) {
  // A stamp ahead of the clock: both writes stamp the second after it.
  servidores->Pon("ERLog", "301231235958301231235958301231235958\r\n");
  Conectar& ana = Dentro();
  Conectar& juan = Juan();
  c.headless->OlvidaLlamadas();
  const std::string mesas = *servidores->Toma("ERMss");
  const std::string sellos = *servidores->Toma("ERLog");

  // Ana's table is written; Juan read the files before it was, and writes
  // his own on top of what he read.
  CreaMesa(ana);
  ASSERT_EQ(Administradores(s), std::vector<std::string>{"Ana123456"});
  const std::string selloAna = *servidores->Toma("ERLog");
  servidores->Pon("ERMss", mesas);
  servidores->Pon("ERLog", sellos);
  CreaMesa(juan);
  ASSERT_EQ(*servidores->Toma("ERLog"), selloAna);  // the same stamp
  ASSERT_EQ(Administradores(*otro->s), std::vector<std::string>{"Juan12345"});

  // Ana's next tick finds her table gone and adds it again on top of Juan's.
  ana.PulsoReloj();
  juan.PulsoReloj();
  EXPECT_EQ(Administradores(s), (std::vector<std::string>{"Juan12345", "Ana123456"}));
  EXPECT_EQ(Administradores(*otro->s), (std::vector<std::string>{"Juan12345", "Ana123456"}));
  EXPECT_TRUE(Titulos(c).empty());
  EXPECT_TRUE(Titulos(otro->c).empty());
  EXPECT_FALSE(c.flujo.MesaEnPreparacion);
}

}  // namespace
}  // namespace tarvelo::prueba
