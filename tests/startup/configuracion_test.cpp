// The settings file: the 254 bytes written, the read-back, the checks of the
// reader, its messages, the remembered room log-in and a file that cannot be written.
#include "arranque_apoyo.h"

#include "engine/codigos.h"
#include "window_kit/codifica_texto.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace tarvelo::prueba {
namespace {

// Nine blanks as the log-in columns hold them when nothing is remembered: 128 to 136 for the user,
// 137 to 145 for the password. The scrambled text has to stay nine characters long, or the fields
// would run into one another.
const std::string BlancoCodificado = CodificaTexto(std::string(9, ' '), 1);

// The line from the column table: a text placed at its first column.
struct Linea {
  // 250 is the length between the quotes; two quotes and the CR LF bring the file to 254 bytes.
  // Columns that no Pon call touches stay blank and are compared as blanks.
  std::string s = std::string(250, ' ');
  // Columns count from 1 and the string from 0, so Pon(147, twelve characters) overwrites
  // positions 146 to 157. As many characters go out as come in, which keeps the length at 250
  // provided the text ends by column 250. Calls chain, and a later one wins over an earlier one on
  // the same columns.
  Linea& Pon(int columna, const std::string& texto) {
    s.replace(std::size_t(columna - 1), texto.size(), texto);
    return *this;
  }
};

// Flags take two columns: -1 for true, or 0 with the second column left blank. Numbers are padded
// with zeros to their full width. Colours are eight decimal digits, so 0xFFFF80 stands as
// 16777088, and the colour of player k starts at column 93 + 8 * (k - 1): 93, 101, 109 and 117.
Linea LineaPorDefecto() {
  Linea l;
  l.Pon(1, "000000000000").Pon(13, "1").Pon(14, "2").Pon(15, "2").Pon(16, "1");
  l.Pon(20, "-1").Pon(22, "-1").Pon(24, "-1").Pon(26, "0").Pon(28, "-1").Pon(30, "0").Pon(32, "-1");
  l.Pon(34, "0").Pon(36, "0").Pon(38, "-1").Pon(40, "-1").Pon(42, "-1").Pon(44, "-1").Pon(46, "-1");
  l.Pon(48, "0").Pon(50, "0").Pon(52, "0");
  l.Pon(60, "050").Pon(63, "050").Pon(72, "0").Pon(74, "-1").Pon(80, "01").Pon(82, "08388608").Pon(90, "190");
  l.Pon(93, "16777088").Pon(101, "05263615").Pon(109, "08454016").Pon(117, "08454143");
  l.Pon(125, "111").Pon(128, BlancoCodificado).Pon(137, BlancoCodificado).Pon(146, "0");
  return l;
}

using Configuracion = ConDatos;

// A field's columns holding a text, and what the setting reads afterwards.
struct CasoCampo {
  // First column of the field, counted from 1 as Pon takes it.
  int columna;
  std::string texto;
  // Returns int so that flags, short integers and colours fit in one table; a true flag compares
  // as 1.
  std::function<int(const Contexto&)> campo;
  int esperado;
};

// Compares the file byte for byte with a line built independently of the writer, so a field moved
// by a single column fails here.
TEST_F(Configuracion, DefaultsAreWrittenAsTheColumnTableSays) {
  EstableceConfiguracionPorDefecto(c);
  c.partida.PartidaEnJuego = false;
  ASSERT_TRUE(GuardaConfiguracion(c, &llavero));
  const std::string esperado = "\"" + LineaPorDefecto().s + "\"\r\n";
  EXPECT_EQ(LeeArchivo(Ini()), esperado);
  EXPECT_EQ(esperado.size(), 254u);
  // No game in progress: the general record goes to the file of no game.
  EXPECT_TRUE(std::filesystem::exists(datos / "000000000000.ddt"));
  EXPECT_TRUE(Mensajes().empty());
}

// Nearly every setting is moved off its default, so that a field left out, or written in a
// neighbour's columns, shows both in the file's bytes and in the values read back.
TEST_F(Configuracion, ChangedSettingsAreWrittenAndReadBackEqual) {
  EstableceConfiguracionPorDefecto(c);
  auto& a = c.ajustes;
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "201108021632";
  c.partida.CodigoPartidaPrevia = "201107301122";
  a.FichasJugadasVisibles = 2;
  a.ListaJugadas = 1;
  a.TipoTapiz = 3;
  a.Sonido = false;
  a.ZoomFichas = true;
  a.ImprimirAnalisis = true;
  a.MostrarValoracionFicha = true;
  a.SaturacionColor = 100;
  a.VelocidadJuego = 7;
  a.ColorearFichas = true;
  a.DatosPartidaDesplegados = false;
  a.TexturaTapiz = 11;
  a.ColorTapiz = 255;
  a.AnchoImpresion = 105;
  a.ColorJugador[3] = 0xFFFFFF;
  c.flujo.Chk_AnaActivar = {0, 1, 0};
  a.UsuarioSala = "Pepe";
  a.ClaveSala = "secreto";
  a.EstadoActualizacion = 4;
  ASSERT_TRUE(GuardaConfiguracion(c, &llavero));

  Linea l = LineaPorDefecto();
  // A false flag is placed as 0 and a blank because the default line already holds -1 there: a
  // bare 0 would replace just the minus sign and leave 01.
  l.Pon(1, "201108021632").Pon(13, "2").Pon(14, "1").Pon(16, "3").Pon(20, "0 ").Pon(30, "-1").Pon(36, "-1");
  l.Pon(52, "-1").Pon(60, "100").Pon(63, "007").Pon(72, "-1").Pon(74, "0 ").Pon(80, "11").Pon(82, "00000255");
  l.Pon(90, "105").Pon(109, "16777215").Pon(125, "010").Pon(146, "4").Pon(147, "201107301122");
  // The user is padded to the nine columns before scrambling. The password columns keep the
  // scrambled blanks of the default line, since the keyring took the password.
  l.Pon(128, CodificaTexto("Pepe     ", 1));
  EXPECT_EQ(LeeArchivo(Ini()), "\"" + l.s + "\"\r\n");
  // The password is in the keyring, never in the file.
  EXPECT_EQ(llavero.claves, (std::map<std::string, std::string>{{"Pepe", "secreto"}}));

  // Read into a fresh context, so that no value can pass the checks below merely by being left
  // over from the one that was saved.
  Contexto d;
  d.ajustes.RutaDatos = c.ajustes.RutaDatos;
  ServicioConfiguracion config2(d, &llavero);
  d.config = &config2;
  // The reader is given the 250 characters without the quotes. It only takes the fields in; ranges
  // and codes are settled by CompruebaConfiguracion, which therefore has to come second.
  LeeLineaIni(d, l.s, &llavero);
  CompruebaConfiguracion(d);
  const auto& b = d.ajustes;
  EXPECT_EQ(d.partida.CodigoPartida, "201108021632");
  EXPECT_EQ(d.partida.CodigoPartidaPrevia, "201107301122");
  EXPECT_EQ(b.FichasJugadasVisibles, 2);
  EXPECT_EQ(b.ListaJugadas, 1);
  EXPECT_EQ(b.PosicionAnalisis, 2);
  EXPECT_EQ(b.TipoTapiz, 3);
  EXPECT_FALSE(b.Sonido);
  EXPECT_TRUE(b.ZoomFichas);
  EXPECT_TRUE(b.ImprimirAnalisis);
  EXPECT_TRUE(b.MostrarValoracionFicha);
  EXPECT_FALSE(b.MostrarConclusionesTutor);
  EXPECT_EQ(b.SaturacionColor, 100);
  EXPECT_EQ(b.VelocidadJuego, 7);
  EXPECT_TRUE(b.ColorearFichas);
  EXPECT_FALSE(b.DatosPartidaDesplegados);
  EXPECT_EQ(b.TexturaTapiz, 11);
  EXPECT_EQ(b.ColorTapiz, 255);
  EXPECT_EQ(b.AnchoImpresion, 105);
  EXPECT_EQ(b.ColorJugador, (std::array<std::int32_t, 5>{0, 0xFFFF80, 0x5050FF, 0xFFFFFF, 0x80FFFF}));
  EXPECT_EQ(d.flujo.Chk_AnaActivar, (std::array<std::int16_t, 3>{0, 1, 0}));
  // The name comes back with its padding, yet the keyring entry is under the bare Pepe, so the
  // lookup has to drop the trailing blanks. The password has no padding, which shows that it came
  // from the keyring and not from the nine columns of the file.
  EXPECT_EQ(b.UsuarioSala, "Pepe     ");
  EXPECT_EQ(b.ClaveSala, "secreto");
  EXPECT_EQ(b.EstadoActualizacion, 0);  // written, never read back
  EXPECT_TRUE(d.headless->De("MuestraMensaje").empty());
}

// Out-of-range values are not all treated alike. The print width goes to the nearer end, 050 to
// 100 and 250 to 190, while a speed of 150 or -01 goes back to 50. A zero is valid for saturation
// and texture but not for the table type. All these texts can be read as numbers, hence no
// message.
TEST_F(Configuracion, OutOfRangeValuesAreReplacedAsTheCheckSays) {
  const std::vector<CasoCampo> casos = {
      {13, "3", [](const Contexto& x) { return int(x.ajustes.FichasJugadasVisibles); }, 2},
      {13, "0", [](const Contexto& x) { return int(x.ajustes.FichasJugadasVisibles); }, 2},
      {14, "7", [](const Contexto& x) { return int(x.ajustes.ListaJugadas); }, 2},
      {15, "0", [](const Contexto& x) { return int(x.ajustes.PosicionAnalisis); }, 2},
      {16, "0", [](const Contexto& x) { return int(x.ajustes.TipoTapiz); }, 1},
      {16, "4", [](const Contexto& x) { return int(x.ajustes.TipoTapiz); }, 1},
      {60, "101", [](const Contexto& x) { return int(x.ajustes.SaturacionColor); }, 50},
      {60, "000", [](const Contexto& x) { return int(x.ajustes.SaturacionColor); }, 0},
      {63, "150", [](const Contexto& x) { return int(x.ajustes.VelocidadJuego); }, 50},
      {63, "-01", [](const Contexto& x) { return int(x.ajustes.VelocidadJuego); }, 50},
      {80, "12", [](const Contexto& x) { return int(x.ajustes.TexturaTapiz); }, 1},
      {80, "00", [](const Contexto& x) { return int(x.ajustes.TexturaTapiz); }, 0},
      {90, "050", [](const Contexto& x) { return int(x.ajustes.AnchoImpresion); }, 100},
      {90, "250", [](const Contexto& x) { return int(x.ajustes.AnchoImpresion); }, 190},
      {90, "150", [](const Contexto& x) { return int(x.ajustes.AnchoImpresion); }, 150},
      {125, "2", [](const Contexto& x) { return int(x.flujo.Chk_AnaActivar[0]); }, 1},
      {127, "0", [](const Contexto& x) { return int(x.flujo.Chk_AnaActivar[2]); }, 0},
      {20, "1 ", [](const Contexto& x) { return int(x.ajustes.Sonido); }, 1},
      {20, "0 ", [](const Contexto& x) { return int(x.ajustes.Sonido); }, 0},
      {20, " 0", [](const Contexto& x) { return int(x.ajustes.Sonido); }, 0},
      {26, "-1", [](const Contexto& x) { return int(x.ajustes.MostrarBotonColorear); }, 1},
  };
  for (const auto& caso : casos) {
    Contexto d;
    Linea l = LineaPorDefecto();
    l.Pon(caso.columna, caso.texto);
    LeeLineaIni(d, l.s, nullptr);
    CompruebaConfiguracion(d);
    EXPECT_EQ(caso.campo(d), caso.esperado) << caso.columna << " '" << caso.texto << "'";
    EXPECT_TRUE(d.headless->De("MuestraMensaje").empty()) << caso.columna;
  }
}

// The two codes fall back differently: a bad current code becomes the code of the present moment,
// a bad previous one becomes twelve blanks. Besides real dates, the codes of twelve eights and
// twelve zeros are accepted. Month 13, 30 February and path characters are refused, as the code
// becomes part of a file name.
TEST_F(Configuracion, CodesThatMayNotNameAFileFallBack) {
  struct Caso {
    std::string codigo, previa, esperadoCodigo, esperadoPrevia;
  };
  // Taken from the clock of c, while the reader runs on each d, so the two clocks have to give the
  // same code.
  const std::string ahora = CodigoDeFechaHora(c.reloj->Ahora());
  const std::vector<Caso> casos = {
      {"201108021632", "            ", "201108021632", "            "},
      {"888888888888", "201107301122", "888888888888", "201107301122"},
      {"../../etc/pa", "../x/y/z/w/v", ahora, "            "},
      {"201113021632", "20110230112 ", ahora, "            "},
      {"            ", "000000000000", ahora, "000000000000"},
  };
  for (const auto& caso : casos) {
    Contexto d;
    Linea l = LineaPorDefecto();
    l.Pon(1, caso.codigo).Pon(147, caso.previa);
    LeeLineaIni(d, l.s, nullptr);
    CompruebaConfiguracion(d);
    EXPECT_EQ(d.partida.CodigoPartida, caso.esperadoCodigo) << caso.codigo;
    EXPECT_EQ(d.partida.CodigoPartidaPrevia, caso.esperadoPrevia) << caso.previa;
  }
}

TEST_F(Configuracion, ABadFieldIsReportedOnceAndTheOthersAreRead) {
  Linea l = LineaPorDefecto();
  // The columns hold 0x5, which must not be read as a hexadecimal 5 or as a 0 followed by rubbish.
  l.Pon(63, "0x5").Pon(16, "2");
  // 33 is neither the 50 of the default line nor a start-up value, so finding it afterwards proves
  // that the field was left alone.
  c.ajustes.VelocidadJuego = 33;
  LeeLineaIni(c, l.s, nullptr);
  EXPECT_EQ(TextosMensajes(), std::vector<std::string>{"IDC ERROR 13"});
  EXPECT_EQ(Mensajes()[0].argumentos[0], "Incidencia en la carga de datos iniciales");
  EXPECT_EQ(c.ajustes.VelocidadJuego, 33);  // keeps what it had
  EXPECT_EQ(c.ajustes.TipoTapiz, 2);
  EXPECT_EQ(c.ajustes.SaturacionColor, 50);
  EXPECT_EQ(c.partida.ErrorCarga, 13);
}

// The expected value is the start-up one after the check, so it can differ from both: an
// unreadable print width stays 0 and is then raised to 100, and an unreadable ListaJugadas goes
// from 0 to 2. Two blanks count as unreadable in a flag, although a 0 with one blank is fine.
TEST_F(Configuracion, AnUnreadableFieldKeepsTheValueTheProgramStartsWith) {
  // Each field unreadable in turn: the start-up value (0, false, unchecked, the
  // splash's speed 50), then the check; never the value a missing file gives.
  const std::vector<CasoCampo> casos = {
      {20, "xx", [](const Contexto& x) { return int(x.ajustes.Sonido); }, 0},
      {28, "  ", [](const Contexto& x) { return int(x.ajustes.MostrarBotonTutor); }, 0},
      {50, "x ", [](const Contexto& x) { return int(x.ajustes.MostrarConclusionesTutor); }, 0},
      {52, "x ", [](const Contexto& x) { return int(x.ajustes.MostrarValoracionFicha); }, 0},
      {74, "??", [](const Contexto& x) { return int(x.ajustes.DatosPartidaDesplegados); }, 0},
      {60, "abc", [](const Contexto& x) { return int(x.ajustes.SaturacionColor); }, 0},
      {63, "abc", [](const Contexto& x) { return int(x.ajustes.VelocidadJuego); }, 50},
      {80, "xx", [](const Contexto& x) { return int(x.ajustes.TexturaTapiz); }, 0},
      {82, "xxxxxxxx", [](const Contexto& x) { return int(x.ajustes.ColorTapiz); }, 0},
      {90, "abc", [](const Contexto& x) { return int(x.ajustes.AnchoImpresion); }, 100},
      {93, "xxxxxxxx", [](const Contexto& x) { return int(x.ajustes.ColorJugador[1]); }, 0},
      {126, "x", [](const Contexto& x) { return int(x.flujo.Chk_AnaActivar[1]); }, 0},
      {14, "x", [](const Contexto& x) { return int(x.ajustes.ListaJugadas); }, 2},
  };
  for (const auto& caso : casos) {
    Contexto d;
    d.ajustes.RutaDatos = c.ajustes.RutaDatos;
    ServicioConfiguracion s(d, nullptr);
    d.config = &s;
    Linea l = LineaPorDefecto();
    l.Pon(1, "201108021632").Pon(caso.columna, caso.texto);
    EscribeArchivo(Ini(), "\"" + l.s + "\"\r\n");
    // The code in the line names this file. Being there, even empty, it lets the load go through
    // without a message of its own, so the single one counted below belongs to the bad field.
    EscribeArchivo(datos / "201108021632.ddt", "");
    CargaConfiguracion(d, nullptr);
    EXPECT_EQ(caso.campo(d), caso.esperado) << caso.columna << " '" << caso.texto << "'";
    EXPECT_EQ(d.headless->Cuenta("MuestraMensaje"), 1) << caso.columna;
    // Every other field as the file has it.
    EXPECT_TRUE(d.ajustes.Sonido || caso.columna == 20);
    EXPECT_EQ(d.ajustes.ColorJugador[2], 0x5050FF);
  }
  EXPECT_FALSE(c.ajustes.MostrarConclusionesTutor);
  EXPECT_FALSE(c.ajustes.MostrarValoracionFicha);
}

TEST_F(Configuracion, AByteOrderMarkBeforeTheQuoteIsSkipped) {
  Linea l = LineaPorDefecto();
  l.Pon(1, "201108021632").Pon(16, "3").Pon(63, "070");
  // The mark is three bytes, and the opening quote comes straight after it. The escaped quote also
  // ends the last hexadecimal escape in the literal.
  EscribeArchivo(Ini(), "\xEF\xBB\xBF\"" + l.s + "\"\r\n");
  EscribeArchivo(datos / "201108021632.ddt", "");
  CargaConfiguracion(c, &llavero);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(c.partida.CodigoPartida, "201108021632");
  EXPECT_EQ(c.ajustes.TipoTapiz, 3);
  EXPECT_EQ(c.ajustes.VelocidadJuego, 70);
  EXPECT_EQ(c.ajustes.ColorJugador[4], 0x80FFFF);
}

TEST_F(Configuracion, AFileWithoutACompleteLineGivesOneMessageAndTheDefaults) {
  // In turn: an empty file, a line end alone, a quoted line of 200 characters instead of 250, and
  // a line cut after the game code with no closing quote.
  for (const std::string& contenido : {std::string(), std::string("\r\n"), "\"" + std::string(200, '1') + "\"\r\n",
                                       std::string("\"000000000000") + "\r\n"}) {
    Contexto d;
    d.ajustes.RutaDatos = c.ajustes.RutaDatos;
    ServicioConfiguracion s(d, nullptr);
    d.config = &s;
    // Both values differ from the defaults, 50 and true, so the checks below show that the
    // defaults were really put in place.
    d.ajustes.VelocidadJuego = 99;
    d.ajustes.Sonido = false;
    EscribeArchivo(Ini(), contenido);
    CargaConfiguracion(d, nullptr);
    const auto m = d.headless->De("MuestraMensaje");
    ASSERT_GE(m.size(), 1u) << contenido.size();
    EXPECT_EQ(m[0].argumentos[1], "IDC ERROR 62");
    // The default code names no game file: a new game, whose saving writes the settings again.
    for (std::size_t i = 1; i < m.size(); ++i) EXPECT_NE(m[i].argumentos[0], TituloIncidenciaIni);
    EXPECT_EQ(d.ajustes.VelocidadJuego, 50);
    EXPECT_TRUE(d.ajustes.Sonido);
    EXPECT_EQ(LeeArchivo(Ini()), "\"" + LineaPorDefecto().s + "\"\r\n");
  }
}

// The line has to be taken by length, not up to the next quote: a reader that stopped there would
// cut even the default line inside its log-in columns.
TEST_F(Configuracion, TheLineIsTheBytesAfterTheOpeningQuoteWhateverTheyHold) {
  // The scrambled blank log-in holds a double quote itself.
  ASSERT_NE(BlancoCodificado.find('"'), std::string::npos);
  Linea l = LineaPorDefecto();
  l.Pon(1, "201108021632").Pon(128, CodificaTexto("Ana\"Luz\" ", 1).substr(0, 9));
  EscribeArchivo(Ini(), "\"" + l.s + "\"\r\n");
  EscribeArchivo(datos / "201108021632.ddt", "");
  CargaConfiguracion(c, &llavero);
  EXPECT_EQ(c.ajustes.UsuarioSala, "Ana\"Luz\" ");
  EXPECT_EQ(c.partida.CodigoPartida, "201108021632");
}

TEST_F(Configuracion, TheRoomLogInIsRememberedOnlyWhenAsked) {
  EstableceConfiguracionPorDefecto(c);
  c.ajustes.UsuarioSala = "Maria";
  c.ajustes.ClaveSala = "abc";
  c.ajustes.RecordarDatosAcceso = false;
  // An old password is already stored, so that the save has something to remove: not remembering
  // also means forgetting what was kept before.
  llavero.claves["Maria"] = "vieja";
  GuardaConfiguracion(c, &llavero);
  // Drops the opening quote, so that a position is the column less one: 127 is column 128, 136 is
  // column 137, and 39 is column 40, the flag for remembering.
  std::string linea = LeeArchivo(Ini()).substr(1, 250);
  EXPECT_EQ(linea.substr(127, 9), BlancoCodificado);
  EXPECT_EQ(linea.substr(136, 9), BlancoCodificado);
  EXPECT_EQ(linea.substr(39, 2), "0 ");
  EXPECT_TRUE(llavero.claves.empty());

  // No keyring answers: the name only.
  c.ajustes.RecordarDatosAcceso = true;
  llavero.responde = false;
  GuardaConfiguracion(c, &llavero);
  linea = LeeArchivo(Ini()).substr(1, 250);
  EXPECT_EQ(linea.substr(127, 9), CodificaTexto("Maria    ", 1));
  EXPECT_EQ(linea.substr(136, 9), BlancoCodificado);
  Contexto d;
  LeeLineaIni(d, linea, &llavero);
  EXPECT_EQ(d.ajustes.UsuarioSala, "Maria    ");
  EXPECT_EQ(d.ajustes.ClaveSala, std::string(9, ' '));

  // A file of an earlier version that holds the password keeps working.
  Linea vieja = LineaPorDefecto();
  vieja.Pon(128, CodificaTexto("Maria    ", 1)).Pon(137, CodificaTexto("abc      ", 1));
  Contexto e;
  // The keyring still does not answer, so the password can come only from the file's columns,
  // which is why it keeps its padding to nine.
  LeeLineaIni(e, vieja.s, &llavero);
  EXPECT_EQ(e.ajustes.ClaveSala, "abc      ");
}

TEST_F(Configuracion, AFileThatCannotBeWrittenIsReportedOnce) {
  // A plain file where the data folder should be.
  const auto bloqueo = std::filesystem::path(tmp.path().toStdString()) / "bloqueo";
  EscribeArchivo(bloqueo, "x");
  // The path runs through a plain file, so the folder can neither be found nor created.
  c.ajustes.RutaDatos = (bloqueo / "Datos").string() + "/";
  EstableceConfiguracionPorDefecto(c);
  EXPECT_FALSE(GuardaConfiguracion(c, &llavero));
  int incidencias = 0;
  // Counted by title, because the save may also report other things under titles of their own.
  for (const auto& m : Mensajes())
    if (m.argumentos[0] == "Incidencia en la grabación de datos iniciales") ++incidencias;
  EXPECT_EQ(incidencias, 1);
}

TEST_F(Configuracion, AWriteThatFailsLeavesTheOldFileAndIsReported) {
  // Files may grow to 100 bytes only: the settings' 254 cannot be written, as
  // on a full disk.
  EstableceConfiguracionPorDefecto(c);
  c.partida.PartidaEnJuego = false;
  ASSERT_TRUE(GuardaConfiguracion(c, &llavero));
  const std::string viejo = LeeArchivo(Ini());
  // Changes the line to be written, so that a file overwritten in place would differ from the old
  // one.
  c.ajustes.Sonido = false;
  // Forgets the messages of the first save, so that the count below covers the failing one alone.
  c.headless->OlvidaLlamadas();
  struct rlimit antes {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it makes the
  // write return an error that the program can report. It has to be in place before the limit is
  // lowered.
  const auto senal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limite = antes;
  // Only the soft limit goes down; with the hard one untouched, the process may raise it again
  // afterwards.
  limite.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  // The result is kept and checked after the limit and the signal are restored, since the limit
  // holds for the whole process, the test's own output files included.
  const bool escrito = GuardaConfiguracion(c, &llavero);
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  EXPECT_FALSE(escrito);
  EXPECT_EQ(LeeArchivo(Ini()), viejo);
  int incidencias = 0;
  for (const auto& m : Mensajes()) {
    if (m.argumentos[0] != "Incidencia en la grabación de datos iniciales") continue;
    ++incidencias;
    // A search from the end limited to position 0 finds the text only at the start, so this tests
    // for a prefix.
    EXPECT_EQ(m.argumentos[1].rfind("IDC ERROR ", 0), 0u) << m.argumentos[1];
  }
  EXPECT_EQ(incidencias, 1);
  // No copy is left behind beside it.
  for (const auto& e : std::filesystem::directory_iterator(datos))
    EXPECT_EQ(e.path().filename().string().find("Tarv36.ini."), std::string::npos) << e.path();
}

TEST_F(Configuracion, AnArchivedCopyIsSettledBeforeTheFileIsWritten) {
  EstableceConfiguracionPorDefecto(c);
  c.partida.PartidaEnJuego = true;
  c.partida.CodigoPartida = "201112221123";
  c.partida.PartidaArchivadaAbierta = true;
  c.partida.PartidaArchivadaModificada = true;
  // The answer given to the question about the modified copy: its changes are not kept.
  c.headless->Respuestas = {false};
  GuardaConfiguracion(c, &llavero);
  // Changes refused: the copy is gone and the table cleared.
  EXPECT_FALSE(c.partida.PartidaArchivadaAbierta);
  // The question is settled before the line is put together; otherwise columns 1 to 12 would still
  // hold 201112221123.
  EXPECT_EQ(LeeArchivo(Ini()).substr(1, 12), "000000000000");
  EXPECT_FALSE(std::filesystem::exists(datos / "201112221123.ddt"));
}


TEST_F(Configuracion, AnEmptyDataFolderGivesOneMessageAndACompleteFileThenSilence) {
  CargaConfiguracion(c, &llavero);
  EXPECT_EQ(TextosMensajes(),
            std::vector<std::string>{"IDC 53: No se encuentra el fichero  de inicialización Tarv36.ini. Se ha creado "
                                     "automáticamente con los valores establecidos por defecto."});
  EXPECT_EQ(LeeArchivo(Ini()), "\"" + LineaPorDefecto().s + "\"\r\n");
  EXPECT_TRUE(std::filesystem::exists(datos / "000000000000.ddt"));
  EXPECT_FALSE(c.partida.PartidaEnJuego);
  EXPECT_FALSE(c.mesa.ManoEnJuego);
  EXPECT_EQ(c.partida.NombreJugador[1], "Jugador1");

  // A second start on the folder the first one filled: the settings and the file of no game now
  // exist, so the load has nothing to report.
  Contexto d;
  d.ajustes.RutaDatos = c.ajustes.RutaDatos;
  ServicioConfiguracion s(d, &llavero);
  d.config = &s;
  // A name that the file does not hold, so that finding Jugador1 afterwards proves the players
  // were read from it.
  d.partida.NombreJugador[1] = "Otro";
  CargaConfiguracion(d, &llavero);
  EXPECT_TRUE(d.headless->De("MuestraMensaje").empty());
  EXPECT_EQ(d.partida.CodigoPartida, "000000000000");
  EXPECT_FALSE(d.partida.PartidaEnJuego);
  EXPECT_FALSE(d.mesa.ManoEnJuego);
  EXPECT_EQ(d.partida.NombreJugador[1], "Jugador1");  // players and rules of the file of no game
}

TEST_F(Configuracion, AMissingDataFolderIsReportedAndCreated) {
  std::filesystem::remove_all(datos);
  CargaConfiguracion(c, &llavero);
  ASSERT_FALSE(TextosMensajes().empty());
  // Only the first message is fixed here; others may follow it while the folder and its files are
  // made.
  EXPECT_EQ(TextosMensajes()[0], "IDC 76: No existe el fichero de inicialización Tarv36.ini");
  EXPECT_EQ(LeeArchivo(Ini()).size(), 254u);
}

}  // namespace
}  // namespace tarvelo::prueba
