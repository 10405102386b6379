// Two users' room windows against the test servers while the room's files
// are damaged or written at the same moment: stamps that cannot be read stop
// nothing and the next write puts them right; a damaged tables, users or chat
// file is replaced by the next write, one whose transfer failed never; a file
// whose records are out of step is damaged, in every file kind, and files
// of whole records and up to two bytes more (not as a record ends) read
// whole; my marks are never written back from a read of them that failed,
// and a damaged file of them is told; two tables created in the same second
// are both kept.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"

#include <QPlainTextEdit>

#include <cctype>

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

// A file of whole records and the line break (`lon` bytes each), its records
// put out of step: its last record `forma` bytes (1 or 2) short at its start,
// the line break then in the last one's blank columns.
std::string Desfasado(const std::string& fichero, std::size_t lon, int forma) {
  const std::string cuerpo = fichero.substr(0, fichero.size() - 2);
  const std::size_t ultimo = cuerpo.size() - lon;
  return cuerpo.substr(0, ultimo) + cuerpo.substr(ultimo + std::size_t(forma)) + "\r\n";
}
constexpr const char* FormasDesfase[] = {"", "un_byte_menos", "dos_bytes_menos"};

std::string LineaChat(const std::string& texto) {
  return "0101261000Juan12345" + texto + std::string(90 - texto.size(), ' ') + " ";
}

// Longer than any download of a room file may be.
std::string SobreElLimite(const std::string& cabeza) { return cabeza + std::string(LimiteDescargaSala + 1000, ' '); }

struct SalaDanada : SalaVentana {
  void SetUp() override {
    SalaVentana::SetUp();
    if (HasFatalFailure()) return;
    servidores->Pon("ERLog", "000101000000000101000000000101000000\r\n");
  }
  void TearDown() override {
    if (otro) CierraOtro(*otro);
    otro.reset();
    SalaVentana::TearDown();
  }

  // Each window logged in ticks only when the test ticks it, and its notices' pages
  // stay: these tests count its reads and what it shows (ParaRelojesPropios).
  Conectar& Dentro() {
    Conectar& w = SalaVentana::Dentro();
    ParaRelojesPropios(w);
    return w;
  }
  Conectar& Juan() {
    // Juan's room window.
    if (otro) CierraOtro(*otro);
    otro = AbreOtro();
    Conectar& w = *otro->w;
    w.Txt_Usuario->setText(QStringLiteral("Juan12345"));
    w.Txt_Palabra->setText(QStringLiteral("secreto12"));
    w.PulsaPulsador(83);
    EXPECT_EQ(otro->s->ModoAcceso, 1);
    ParaRelojesPropios(w);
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
  static std::vector<std::string> Nombres(const Sala& s) {
    std::vector<std::string> r;
    for (std::size_t k = 1; k < s.TabUsr.size(); ++k) r.push_back(sala::Recorta(s.TabUsr[k].NombreUsuario));
    return r;
  }
  // A click on the square of `marca` (1 friend, 3 excluded) in Juan's row of
  // the users list, the second one (mine is first).
  static void MarcaAJuan(Conectar& w, int marca) {
    ASSERT_EQ(w.TabUsrSel.at(2).NombreUsuario, "Juan12345");
    const int x = 153 + 30 * (marca - 1);
    Envia(*w.Pic_U, QEvent::MouseMove, x, 36 + 16 + 6);
    Envia(*w.Pic_U, QEvent::MouseButtonPress, x, 36 + 16 + 6);
  }
  static void Sale(Conectar& w) {
    Envia(*w.Pic_BotSalir, QEvent::MouseButtonPress, 5, 5);
    EXPECT_TRUE(w.Cerrada());
  }
  std::vector<std::string> Administradores(const Sala& s) const {
    std::vector<std::string> r;
    for (std::size_t k = 1; k < s.TabMss.size(); ++k) r.push_back(s.TabMss[k].UsuarioPuesto[4]);
    return r;
  }

  std::unique_ptr<Otro> otro;
};

// Each damaged form in a room of its own.
template <typename Forma>
struct SalaDanadaCon : SalaDanada, ::testing::WithParamInterface<Forma> {};

std::string NombreForma(const std::string& nombre) {
  std::string r;
  for (const char ch : nombre) r += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return r;
}

struct FormaSellos {
  const char* nombre;
  std::optional<std::string> log;
};
using SellosDanados = SalaDanadaCon<FormaSellos>;

TEST_P(SellosDanados, StampsThatCannotBeReadStopNothingAndTheNextWritePutsThemRight) {
  const std::optional<std::string>& log = GetParam().log;
  {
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

INSTANTIATE_TEST_SUITE_P(Formas, SellosDanados,
                         ::testing::Values(FormaSellos{"letras", std::string(50, 'x')},
                                           FormaSellos{FormasDesfase[1], Desfasado(std::string(36, '0') + "\r\n", 12, 1)},
                                           FormaSellos{FormasDesfase[2], Desfasado(std::string(36, '0') + "\r\n", 12, 2)},
                                           FormaSellos{"letras_en_registros", "abcdefghijklabcdefghijklabcdefghijkl\r\n"},
                                           FormaSellos{"vacio", std::string()}, FormaSellos{"ausente", std::nullopt},
                                           FormaSellos{"sobre_el_limite", SobreElLimite("")}),
                         [](const auto& i) { return NombreForma(i.param.nombre); });

struct FormaFicheros {
  const char* nombre;
  std::string mesas, usuarios, chat;
  bool avisoChat;  // the chat's read fails, and is reported
};
using FicherosDanados = SalaDanadaCon<FormaFicheros>;

TEST_P(FicherosDanados, ADamagedRoomFileIsReplacedByTheNextWrite) {
  const FormaFicheros& f = GetParam();
  {
    servidores->Pon("ERCha", "0101261000Juan12345Hola a todos" + std::string(78, ' ') + " \r\n");
    Conectar& ana = Dentro();
    Conectar& juan = Juan();
    servidores->Pon("ERMss", f.mesas);
    servidores->Pon("ERUsr", f.usuarios);
    servidores->Pon("ERCha", f.chat);
    servidores->Pon("ERLog", "270101000000270101000000270101000000\r\n");
    c.headless->OlvidaLlamadas();
    otro->c.headless->OlvidaLlamadas();
    ana.PulsoReloj();
    juan.PulsoReloj();
    // Read once each, not again until a stamp moves.
    servidores->Olvida();
    ana.PulsoReloj();
    EXPECT_EQ(Pedidos(), std::vector<std::string>{"ERLog"});
    // Nothing of them shown: the tables, users and lines read at the entry.
    for (const Sala* x : {&s, otro->s.get()}) {
      EXPECT_TRUE(Administradores(*x).empty());
      EXPECT_EQ(Nombres(*x), (std::vector<std::string>{"Ana123456", "Juan12345"}));
      EXPECT_EQ(Chat(*x).find("Uno"), std::string::npos) << Chat(*x);
    }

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
    EXPECT_EQ(leida.TabUsr.size(), 3u);
    EXPECT_NE(leida.AnalizaContenido(FicCha, *servidores->Toma("ERCha")), "");
    EXPECT_NE(Chat(leida).find("Sigo aquí"), std::string::npos);
    EXPECT_EQ(Chat(leida).find("Uno"), std::string::npos) << Chat(leida);
    // Each replacement logged: the chat too, unless it only had no lines.
    const auto& anotadas = s.Incidencias();
    const auto sustituidos = std::count_if(anotadas.begin() + std::ptrdiff_t(incidencias), anotadas.end(),
                                           [](const std::string& t) { return t.find("sustituido") != std::string::npos; });
    EXPECT_EQ(sustituidos, f.chat == "\r\n" ? 2 : 3);

    // Juan sees them at his next tick; the files are read whole again.
    juan.PulsoReloj();
    const auto boxesAna = Titulos(c);
    const auto boxesJuan = Titulos(otro->c);
    EXPECT_EQ(Administradores(*otro->s), std::vector<std::string>{"Ana123456"});
    EXPECT_NE(Chat(*otro->s).find("Sigo aquí"), std::string::npos);
    EXPECT_EQ(otro->s->BuscaUsuEnUsr("Ana123456"), 1);
    // One report of each file each user read damaged, counted from before
    // the damaged reads; a chat of records of another length shows as one
    // without lines, and only one that cannot be read at all is reported.
    for (const auto* t : {&boxesAna, &boxesJuan}) {
      EXPECT_EQ(std::count(t->begin(), t->end(), "Error de datos FLF1"), 1);
      EXPECT_EQ(std::count(t->begin(), t->end(), "Error de datos FLF2"), 1);
      EXPECT_EQ(std::count(t->begin(), t->end(), "Error de datos FLF3"), f.avisoChat ? 1 : 0);
      EXPECT_EQ(t->size(), f.avisoChat ? 3u : 2u);
    }
  }
}

// Records out of step: a table, a user and a line of another's, then one of
// each a byte or two short (the phantom table "antasma20").
FormaFicheros Desfasados(int forma) {
  return {FormasDesfase[forma], Desfasado(FicheroMesas({Mesa("Juan12345"), Mesa("Fantasma2")}), 213, forma),
          Desfasado(Usuario("Juan12345") + Usuario("Pepe12345") + "\r\n", 13, forma),
          Desfasado(LineaChat("Uno") + LineaChat("Dos") + "\r\n", 110, forma), false};
}

// The other way: one blank between the two records, then `cierre` (the
// phantom table " Fantasma", and a line stamped with no date).
FormaFicheros Alargados(const char* nombre, const std::string& cierre) {
  const std::string mesas = FicheroMesas({Mesa("Juan12345"), Mesa("Fantasma2")});
  return {nombre, mesas.substr(0, 6 + 213) + " " + mesas.substr(6 + 213, 213) + cierre,
          Usuario("Juan12345") + " " + Usuario("Pepe12345") + cierre, LineaChat("Uno") + " " + LineaChat("Dos") + cierre,
          false};
}

INSTANTIATE_TEST_SUITE_P(
    Formas, FicherosDanados,
    ::testing::Values(FormaFicheros{"vacio", "", "", "\r\n", false},  // an empty chat is one without lines
                      Desfasados(1), Desfasados(2), Alargados("un_byte_de_mas", ""),
                      Alargados("un_byte_de_mas_y_retorno", "\r"),
                      FormaFicheros{"binario", Binario(), Binario(), Binario(), false},
                      FormaFicheros{"registros_de_otra_longitud", "FICMSS" + std::string(100, ' ') + "\r\n",
                                    "Ana123456\r\n", "0503261704Ana  \r\n", false},
                      FormaFicheros{"sobre_el_limite", SobreElLimite("FICMSS"), SobreElLimite(""), SobreElLimite(""),
                                    true}),
    [](const auto& i) { return NombreForma(i.param.nombre); });

using TransferenciaFallida = SalaDanadaCon<const char*>;

TEST_P(TransferenciaFallida, IsNeverFollowedByAWriteOverTheServersFile) {
  const char* fallo = GetParam();
  {
    servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345")}));
    const std::string linea = "0101261000Juan12345Hola" + std::string(86, ' ') + " ";
    servidores->Pon("ERCha", linea + linea + "\r\n");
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

// Bodies cut short with no length are failed transfers too (a missing file,
// two reads agreeing, is created by the next write).
INSTANTIATE_TEST_SUITE_P(Fallos, TransferenciaFallida,
                         ::testing::Values("500 9", "doctype 9", "corta 9", "trunca 9", "recorta 9"),
                         [](const auto& i) { return NombreForma(i.param); });

std::string NombreDesfase(const ::testing::TestParamInfo<int>& i) { return FormasDesfase[i.param]; }

// The accounts are never rebuilt from a copy: out of step, nobody logs in or
// signs up, and the file stays as it is.
using CuentasDesfasadas = SalaDanadaCon<int>;

TEST_P(CuentasDesfasadas, AreNeitherReadNorWrittenOver) {
  const std::string cuentas =
      Desfasado(Cuenta("Ana123456", "clave1234") + Cuenta("Juan12345", "secreto12") + Cuenta("Pepe12345", "palabra12") +
                    "\r\n",
                20, GetParam());
  servidores->Pon("ERCnt", cuentas);
  Conectar& w = Abierta();
  w.Txt_Usuario->setText(QStringLiteral("Ana123456"));
  w.Txt_Palabra->setText(QStringLiteral("clave1234"));
  w.PulsaPulsador(83);
  EXPECT_EQ(s.ModoAcceso, 0);
  w.PulsaPulsador(82);
  w.Txt_Usuario->setText(QStringLiteral("Rosa12345"));
  w.Txt_Palabra->setText(QStringLiteral("palabra12"));
  w.Txt_Palabra2->setText(QStringLiteral("palabra12"));
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(c), (std::vector<std::string>{"Error de datos FLF4", "Error de datos FLF4"}));
  EXPECT_EQ(*servidores->Toma("ERCnt"), cuentas);
  EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
}

INSTANTIATE_TEST_SUITE_P(Formas, CuentasDesfasadas, ::testing::Values(1, 2), NombreDesfase);

struct FormaMarcas {
  const char* nombre;
  std::optional<std::string> marcas;  // my friends file, or none
};
using MisMarcasDanadas = SalaDanadaCon<FormaMarcas>;

// My marks damaged (two reads agreeing): none of them shown, told once, and
// the next change writes the file again from mine. Whoever has marked nobody
// has no file, and nothing to be told.
TEST_P(MisMarcasDanadas, ShowNoMarkAreToldOnceAndTheNextChangePutsThemRight) {
  const std::optional<std::string>& marcas = GetParam().marcas;
  c.ajustes.SoloConectados = false;
  if (marcas) servidores->Pon("ERAmgAna123456", *marcas);
  Conectar& ana = Dentro();
  const std::vector<std::string> avisos(marcas ? 1 : 0, "Error de datos FLF6");
  EXPECT_EQ(Titulos(c), avisos);
  EXPECT_EQ(s.TabAmg.size(), 1u);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Juan12345"), 2);
  MarcaAJuan(ana, 1);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Juan12345"), 1);
  Sale(ana);
  EXPECT_EQ(servidores->Toma("ERAmgAna123456"), "Juan123451 \r\n");
  EXPECT_EQ(Titulos(c), avisos);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, MisMarcasDanadas,
    ::testing::Values(FormaMarcas{FormasDesfase[1], Desfasado("Juan123453 Luis123453 \r\n", 11, 1)},
                      FormaMarcas{FormasDesfase[2], Desfasado("Juan123453 Luis123453 \r\n", 11, 2)},
                      FormaMarcas{"columna_sin_campo", "Juan123453xLuis123453 \r\n"},
                      FormaMarcas{"ausente", std::nullopt}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct LecturaMarcas {
  const char* accion;  // the switch of my friends file
  bool leidas;         // read whole by the entry's retries or at the click
  int avisos;          // "Error de datos FLF6" boxes
};
using MisMarcasNoLeidas = SalaDanadaCon<LecturaMarcas>;

// Whoever marks another has his other marks written back with that one: a
// read of them that failed (its transfer, a body cut short, a read that the
// one after it contradicts) is no file without marks.
TEST_P(MisMarcasNoLeidas, AreNeverWrittenBackFromAnEmptiedTable) {
  const LecturaMarcas& f = GetParam();
  c.ajustes.SoloConectados = false;
  const std::string marcas = "Juan123453 Luis123453 \r\n";
  servidores->Pon("ERAmgAna123456", marcas);
  servidores->Interruptor("web_ERAmgAna123456", f.accion);
  Conectar& ana = Dentro();
  MarcaAJuan(ana, 1);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Juan12345"), f.leidas ? 1 : 2);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Luis12345"), f.leidas ? 3 : 2);
  EXPECT_EQ(Titulos(c), std::vector<std::string>(std::size_t(f.avisos), "Error de datos FLF6"));
  servidores->Olvida();
  Sale(ana);
  EXPECT_EQ(servidores->Toma("ERAmgAna123456"), f.leidas ? "Juan123451 Luis123453 \r\n" : marcas);
  if (!f.leidas) {
    for (const auto& orden : servidores->OrdenesFtp()) EXPECT_EQ(orden.find("ERAmg"), std::string::npos) << orden;
  }
}

INSTANTIATE_TEST_SUITE_P(Fallos, MisMarcasNoLeidas,
                         ::testing::Values(LecturaMarcas{"500", false, 2}, LecturaMarcas{"corta", false, 2},
                                           LecturaMarcas{"trunca", false, 2}, LecturaMarcas{"doctype", false, 2},
                                           LecturaMarcas{"500 3", true, 1}, LecturaMarcas{"doctype 1", true, 0},
                                           LecturaMarcas{"vacio 1", true, 0}, LecturaMarcas{"desfasa 1", true, 0}),
                         [](const auto& i) { return NombreForma(i.param.accion); });

struct FormaEntera {
  const char* nombre;
  const char* cierre;  // what follows the last record of every file
  bool mesa;           // Juan's table in the tables file, or none
};
using FicherosEnteros = SalaDanadaCon<FormaEntera>;

// Every file as the room's writers may leave it, or with a byte or two more
// after its records, reads whole and is written back with all of it.
TEST_P(FicherosEnteros, ReadWholeAndAreWrittenBackWhole) {
  const FormaEntera& f = GetParam();
  const std::string cierre = f.cierre;
  c.ajustes.SoloConectados = false;
  servidores->Pon("ERMss",
                  "FICMSS" + (f.mesa ? FicheroMesas({Mesa("Juan12345"), Mesa("Luis12345")}).substr(6, 426) : "") + cierre);
  servidores->Pon("ERUsr", Usuario("Ana123456", 2) + Usuario("Juan12345") + Usuario("Luis12345", 3, 1) +
                               Usuario("Pepe12345") + cierre);
  servidores->Pon("ERCha", LineaChat("Uno") + cierre);
  servidores->Pon("ERCnt", Cuenta("Ana123456", "clave1234") + Cuenta("Juan12345", "secreto12") + cierre);
  servidores->Pon("ERAmgAna123456", "Juan123453 " + cierre);
  servidores->Pon("ERLog", "270101000000270101000000270101000000" + cierre);
  Conectar& ana = Dentro();
  EXPECT_TRUE(Titulos(c).empty()) << Titulos(c).at(0);
  for (const std::int16_t n : {FicMss, FicUsr, FicCha, FicCnt, FicAmg, FicLog})
    EXPECT_EQ(s.Lectura[std::size_t(n)], EstadoLectura::Correcta) << n;
  const std::vector<std::string> usuarios{"Ana123456", "Juan12345", "Luis12345", "Pepe12345"};
  EXPECT_EQ(Administradores(s), f.mesa ? (std::vector<std::string>{"Juan12345", "Luis12345"}) : std::vector<std::string>{});
  EXPECT_EQ(Nombres(s), usuarios);
  // My entry, written at once, kept everyone.
  Sala leida(c);
  leida.LonReg = s.LonReg;
  leida.AnalizaContenido(FicUsr, *servidores->Toma("ERUsr"));
  EXPECT_EQ(Nombres(leida), usuarios);
  EXPECT_EQ(leida.TabUsr.at(1).Conectado, 1);
  EXPECT_EQ(Chat(s).find("Uno"), 0u) << Chat(s);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Juan12345"), 3);

  // The set-up of a table writes my marks first.
  MarcaAJuan(ana, 1);
  CreaMesa(ana);
  EnviaLinea(ana, QStringLiteral("Dos"));
  leida.AnalizaContenido(FicMss, *servidores->Toma("ERMss"));
  EXPECT_EQ(Administradores(leida), f.mesa ? (std::vector<std::string>{"Juan12345", "Luis12345", "Ana123456"})
                                           : std::vector<std::string>{"Ana123456"});
  leida.AnalizaContenido(FicUsr, *servidores->Toma("ERUsr"));
  EXPECT_EQ(Nombres(leida), usuarios);
  leida.AnalizaContenido(FicCha, *servidores->Toma("ERCha"));
  EXPECT_EQ(Chat(leida).find("Uno"), 0u) << Chat(leida);
  EXPECT_NE(Chat(leida).find("Dos"), std::string::npos) << Chat(leida);
  EXPECT_EQ(servidores->Toma("ERAmgAna123456"), "Juan123451 \r\n");
  EXPECT_TRUE(Titulos(c).empty()) << Titulos(c).at(0);
}

INSTANTIATE_TEST_SUITE_P(Formas, FicherosEnteros,
                         ::testing::Values(FormaEntera{"sin_salto_de_linea", "", true},
                                           FormaEntera{"retorno_solo", "\r", true},
                                           FormaEntera{"sin_mesas", "\r\n", false},
                                           FormaEntera{"salto_de_linea_solo", "\n", true},
                                           FormaEntera{"byte_de_mas", "X", true},
                                           FormaEntera{"salto_y_retorno", "\n\r", true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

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

TEST_F(SalaDanada, AMissingTablesOrChatFileIsCreatedByTheNextWrite) {
  Conectar& ana = Dentro();
  Conectar& juan = Juan();
  servidores->Quita("ERMss");
  servidores->Quita("ERCha");
  c.headless->OlvidaLlamadas();
  CreaMesa(ana);
  EnviaLinea(ana, QStringLiteral("Hola"));
  EXPECT_EQ(s.MesaQueOcupa("Ana123456"), 1);
  EXPECT_TRUE(ana.Txt_ChatEnv->toPlainText().isEmpty());
  // Each missing file reported once; a second line needs no box. The chat
  // file's on the status panel: her table, just created, may fill meanwhile.
  EnviaLinea(ana, QStringLiteral("Sigo"));
  EXPECT_EQ(Titulos(c), std::vector<std::string>{"Error de datos FLF1"});
  EXPECT_EQ(ana.AvisoEstado(), "Error de datos FLF3");
  ASSERT_TRUE(servidores->Toma("ERMss"));
  ASSERT_TRUE(servidores->Toma("ERCha"));
  juan.PulsoReloj();
  EXPECT_EQ(Administradores(*otro->s), std::vector<std::string>{"Ana123456"});
  EXPECT_EQ(Chat(*otro->s).find("Hola"), 0u) << Chat(*otro->s);

  // A file missing at one read and there at the next is no missing file:
  // Juan's line, which Ana has not read, stays.
  EnviaLinea(juan, QStringLiteral("Dos"));
  servidores->Interruptor("web_ERCha", "404 1");
  EnviaLinea(ana, QStringLiteral("Tres"));
  juan.PulsoReloj();
  std::vector<std::string> lineas;
  for (std::size_t k = 1; k < otro->s->TabCha.size(); ++k) lineas.push_back(sala::Recorta(otro->s->TabCha[k].TextoChat));
  EXPECT_EQ(lineas, (std::vector<std::string>{"Hola", "Sigo", "Dos", "Tres"}));
}

TEST_F(SalaDanada, AUsersFileDamagedBeforeAnyReadHealsAsUsersEnterAndSignUp) {
  servidores->Pon("ERUsr", std::string(40, 'Q') + "\r\n");
  Dentro();
  EXPECT_EQ(Titulos(c), std::vector<std::string>{"Error de datos FLF2"});
  Juan();
  EXPECT_TRUE(Titulos(otro->c).empty()) << Titulos(otro->c).at(0);
  auto pepe = AbreOtro();
  pepe->w->PulsaPulsador(82);
  pepe->w->Txt_Usuario->setText(QStringLiteral("Pepe12345"));
  pepe->w->Txt_Palabra->setText(QStringLiteral("palabra12"));
  pepe->w->Txt_Palabra2->setText(QStringLiteral("palabra12"));
  pepe->w->PulsaPulsador(82);
  EXPECT_EQ(Titulos(pepe->c), std::vector<std::string>{"Alta de nuevo usuario"});
  CierraOtro(*pepe);

  Sala leida(c);
  leida.LonReg = s.LonReg;
  ASSERT_NE(leida.AnalizaContenido(FicUsr, *servidores->Toma("ERUsr")), "");
  ASSERT_EQ(leida.TabUsr.size(), 4u);
  EXPECT_EQ(leida.TabUsr[1].NombreUsuario, "Ana123456");
  EXPECT_EQ(leida.TabUsr[1].Conectado, 1);
  EXPECT_EQ(leida.TabUsr[2].NombreUsuario, "Juan12345");
  EXPECT_EQ(leida.TabUsr[2].Conectado, 1);
  EXPECT_EQ(leida.TabUsr[3].NombreUsuario, "Pepe12345");
  EXPECT_EQ(leida.TabUsr[3].Conectado, 0);
}

TEST_F(SalaDanada, ASignUpOnAUsersFileDamagedBeforeAnyReadIsDoneAtItsFirstPress) {
  servidores->Pon("ERUsr", std::string(40, 'Q') + "\r\n");
  Conectar& w = Abierta();
  w.PulsaPulsador(82);
  w.Txt_Usuario->setText(QStringLiteral("Pepe12345"));
  w.Txt_Palabra->setText(QStringLiteral("palabra12"));
  w.Txt_Palabra2->setText(QStringLiteral("palabra12"));
  w.PulsaPulsador(82);
  EXPECT_EQ(Titulos(c), (std::vector<std::string>{"Error de datos FLF2", "Alta de nuevo usuario"}));
  EXPECT_EQ(*servidores->Toma("ERUsr"), Usuario("Pepe12345") + "\r\n");
  // Ana, who has lost her record, gets it back by entering.
  v.reset();
  s.CierraSesion();
  c.headless->OlvidaLlamadas();
  Dentro();
  EXPECT_TRUE(Titulos(c).empty()) << Titulos(c).at(0);
  EXPECT_EQ(*servidores->Toma("ERUsr"), Usuario("Pepe12345") + Usuario("Ana123456", 1, 1) + "\r\n");
}

}  // namespace
}  // namespace tarvelo::prueba
