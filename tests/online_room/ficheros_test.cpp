// The room files without a server: each file parsed from a literal text
// written by hand from its layout and composed back byte for byte; texts that
// do not fit whole records; the choice of the table shown; the expiry of old
// tables and chat lines when a file is composed.
#include "engine/azar_reloj.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/servicios_headless.h"
#include "online_room/sala.h"
#include "servidores_sala.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tarvelo::prueba {
namespace {

std::string Blancos(std::size_t n) { return std::string(n, ' '); }

// Line breaks named, for the trace.
std::string Visible(std::string_view t) {
  std::string r = "\"";
  for (const char ch : t) r += ch == '\r' ? "\\r" : ch == '\n' ? "\\n" : std::string(1, ch);
  return r + "\"";
}

// A table of the room, field by field from the layout.
std::string Mesa(const std::string& admin, const std::string& sello, char estado = '0', const std::string& oeste = "Pedro    ") {
  std::string r = oeste + "         " + "Luc\xED" "a    " + admin   // 1-36 seats W, N, E, S
                  + "002" + "070" + "000" + "001"                 // 37-48 levels
                  + "1" + "3" + "2" + "0"                         // 49-52 kinds
                  + Blancos(9) + Blancos(9) + "Luc\xED" "a    " + Blancos(9)  // 53-88 reserved
                  + "2" + "0" + "0" + "0"                         // 89-92 minimum levels
                  + "Partida tranquila" + Blancos(8)              // 93-117 remarks
                  + "030012211111111000700"                       // 118-138 rules
                  + estado + "0"                                  // 139-140 state, resume
                  + sello                                         // 141-150 stamp
                  + "203.0.113.7" + Blancos(28)                   // 151-189 public address
                  + "192.168.1.20" + Blancos(3)                   // 190-204 local address
                  + Blancos(9);                                   // 205-213 reserve
  return r;
}

std::string Linea(const std::string& sello, const std::string& autor, const std::string& texto) {
  return sello + autor + texto + Blancos(90 - texto.size()) + " ";
}

struct Ficheros : ::testing::Test {
  Ficheros() {
    c.ajustes.UsuarioSala = "Ana      ";
    s.ModoAcceso = 1;  // logged in: the users file gives me my level
    Reloj().Fija({2026, 3, 5, 17, 34, 10, 0});
    s.Ventana = &ventana;
    s.EnviarMensajeChat = [this](const std::string& autor, const std::vector<std::string>& textos) {
      std::string enviado = autor;
      for (const auto& texto : textos) enviado += "|" + texto;
      Enviados.push_back(enviado);
      // Sending composes the chat file meanwhile: the tables text must not mind.
      s.ComponeFichero(FicCha);
      return true;
    };
  }
  RelojFijo& Reloj() { return static_cast<RelojFijo&>(*c.reloj); }
  Contexto c;
  Sala s{c};
  VentanaGrabada ventana;
  std::vector<std::string> Enviados;
};

// Each file read with fixed-length records, as stored without the closing line break.
struct Caso {
  std::int16_t fichero;
  std::string texto;
};
std::vector<Caso> CadaFichero() {
  const std::string cuentas("A\x01n\xFF" "a    " "\x00q\x7F\x81zzzzz" "0 " "Bbbbbbbbb" "ccccccccc" "9 ", 40);
  return {
      {FicMss, "FICMSS" + Mesa("Ana      ", "0503261704") + Mesa("Juan     ", "0503261720", '1', "         ")},
      {FicUsr, "Ana      21  " "Luc\xED" "a    30  " "Pedro    11  "},
      {FicCha, Linea("0503261704", "Ana      ", "Hola a todos") + Linea("0503261705", "Juan     ", "Hola Ana")},
      {FicCnt, cuentas},
      {FicAmg, "Pedro    1 " "Luc\xED" "a    3 "},
      {FicLog, "260305170400" "260305170512" "000000000000"},
  };
}

TEST_F(Ficheros, EveryFileReadsAndWritesBackByteForByte) {
  for (const auto& caso : CadaFichero()) {
    SCOPED_TRACE(caso.fichero);
    EXPECT_FALSE(s.AnalizaContenido(caso.fichero, caso.texto + "\r\n").empty());
    EXPECT_EQ(s.ComponeFichero(caso.fichero), caso.texto);
  }
  EXPECT_TRUE(Enviados.empty());
  EXPECT_FALSE(s.MesaEliminada);

  // The fields land where the layout puts them.
  ASSERT_EQ(s.NumMesas, 2);
  const RegMesa& m = s.TabMss[1];
  EXPECT_EQ(m.UsuarioPuesto[3], "Lucía    ");
  EXPECT_EQ(m.UsuarioPuesto[4], "Ana      ");
  EXPECT_EQ(m.NivelPuesto[2], 70);
  EXPECT_EQ(m.ClasePuesto[2], 3);
  EXPECT_EQ(m.ReservadoPuesto[3], "Lucía    ");
  EXPECT_EQ(m.NivelMinimo[1], 2);
  EXPECT_EQ(m.Observaciones, "Partida tranquila        ");
  EXPECT_EQ(m.Normas, "030012211111111000700");
  EXPECT_EQ(s.TabMss[2].EstadoMesa, 1);
  EXPECT_EQ(m.SelloMesa, "0503261704");
  EXPECT_EQ(m.IPPublicaAdmin.substr(0, 11), "203.0.113.7");
  EXPECT_EQ(m.IPLocalAdmin, "192.168.1.20   ");
  EXPECT_EQ(s.TabUsr[2].NombreUsuario, "Lucía    ");
  EXPECT_EQ(s.TabUsr[3].NivelUsuario, 1);
  EXPECT_EQ(s.TabUsr[1].Conectado, 1);
  EXPECT_EQ(s.NivelUsuarioSala, 2);  // my own record
  EXPECT_EQ(ventana.ListasUsuarios, 1);
  EXPECT_EQ(s.TabCha[1].TextoChat.substr(0, 12), "Hola a todos");
  EXPECT_EQ(s.TabCnt[1].UsuarioCifrado, std::string("A\x01n\xFF" "a    ", 9));
  EXPECT_EQ(s.TabCnt[2].EstadoCuenta, 9);
  EXPECT_EQ(s.BuscaUsuEnCnt(std::string("\x00q\x7F\x81zzzzz", 9)), 0);  // that is a password, not a name
  EXPECT_EQ(s.BuscaUsuEnCnt("Bbbbbbbbb"), 2);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Lucía"), 3);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Juan"), 2);
  EXPECT_EQ(s.BuscaUsuEnUsr(" Pedro "), 3);
  EXPECT_EQ(s.BuscaUsuEnUsr("pedro"), 0);
  EXPECT_EQ(s.TabLog[2], "260305170512");
}

TEST_F(Ficheros, ATextThatIsNotWholeRecordsIsRejected) {
  s.AnalizaContenido(FicUsr, "Ana      21  \r\n");
  // Users, stamps: rejected, the table as it was, and the reader tries again.
  EXPECT_EQ(s.AnalizaContenido(FicUsr, "Ana      21  Pe\r\n"), "");
  EXPECT_EQ(s.TabUsr.size(), 2u);
  EXPECT_EQ(s.AnalizaContenido(FicLog, "260305170400" "26030517\r\n"), "");
  EXPECT_EQ(s.AnalizaContenido(FicMss, "FICMSS" + Mesa("Ana      ", "0503261704").substr(5) + "\r\n"), "");
  // Whole records and nothing, or just the line break, are fine.
  EXPECT_EQ(s.AnalizaContenido(FicUsr, "Ana      21  \r"), "Ana      21  \r");
  // A friends file: "Amg" and no marks.
  s.AnalizaContenido(FicAmg, "Pedro    1 \r\n");
  EXPECT_EQ(s.AnalizaContenido(FicAmg, "Pedro    1 xxx"), "Amg");
  EXPECT_EQ(s.TabAmg.size(), 1u);
  // The chat: the one line "No hay mensajes", for a wrong length or an empty file.
  for (const std::string& texto : {std::string("0503261704Ana  \r\n"), std::string()}) {
    s.TabCha.assign(5, {});
    EXPECT_FALSE(s.AnalizaContenido(FicCha, texto).empty());
    ASSERT_EQ(s.TabCha.size(), 2u);
    EXPECT_EQ(s.TabCha[1].SelloChat, "0000000000");
    EXPECT_EQ(s.TabCha[1].AutorChat, "Administr");
    EXPECT_EQ(s.TabCha[1].TextoChat, "No hay mensajes" + Blancos(75));
  }
  // A room without tables.
  EXPECT_EQ(s.AnalizaContenido(FicMss, "FICMSS\r\n"), "\r\n");
  EXPECT_EQ(s.NumMesas, 0);
  EXPECT_EQ(s.TabMss.size(), 1u);
  EXPECT_EQ(s.MesaSeleccionada, 0);
  EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS");
  // Digits where letters stand read as 0.
  std::string raro = Mesa("Ana      ", "0503261704");
  raro.replace(36, 3, "x7 ");
  s.AnalizaContenido(FicMss, "FICMSS" + raro);
  EXPECT_EQ(s.TabMss[1].NivelPuesto[1], 0);
}

// A record a byte or two short or long, wherever it stands and however the
// file closes, leaves the records after it out of step: what closes the file
// lands in the last one's unused columns (a stamp's digits), or more than two
// bytes follow the last whole record, or those that follow it begin (or, two
// of them, end) as a record ends. So does a byte in a column no field uses.
TEST_F(Ficheros, ARecordOutOfStepFailsTheCheckOfEveryFile) {
  for (const auto& [n, texto] : CadaFichero()) {
    const std::size_t lon = std::size_t(s.LonReg[n]);
    const std::string cabecera = texto.substr(0, n == FicMss ? 6 : 0);
    std::string registros = texto.substr(cabecera.size());
    while (registros.size() < 3 * lon) registros += registros.substr(0, lon);
    // What a record's last column holds.
    const char fin = n == FicLog ? '7' : ' ';
    std::vector<std::pair<std::string, std::string>> malos;
    auto anade = [&](const std::string& caso, const std::string& r, std::initializer_list<const char*> cierres) {
      for (const char* cierre : cierres)
        malos.push_back({caso + ", cierre " + Visible(cierre), cabecera + r + cierre});
    };
    for (const std::size_t k : {0, 1, 2}) {
      for (const std::size_t cuantos : {1, 2}) {
        for (const bool alFinal : {false, true}) {
          std::string r = registros;
          r.erase(k * lon + (alFinal ? lon - cuantos : 0), cuantos);
          anade("registro " + std::to_string(k + 1) + " corto en " + std::to_string(cuantos) +
                    (alFinal ? " al final" : " al principio"),
                r, {"\r\n", "\r", ""});
        }
        // Elsewhere than in the stamps a blank at a record's end is one at
        // the next one's start; never at the last's: that is a tail.
        for (const bool alFinal : {false, true}) {
          if (alFinal && (fin == ' ' || k == 2)) continue;
          std::string r = registros;
          r.insert(k * lon + (alFinal ? lon : 0), cuantos, alFinal ? ' ' : fin);
          anade("registro " + std::to_string(k + 1) + " largo en " + std::to_string(cuantos) +
                    (alFinal ? " al final" : " al principio"),
                r, {"\r\n", "\r", "\n", ""});
        }
      }
    }
    std::string columna = registros;
    columna[2 * lon - 1] = 'x';
    malos.push_back({"columna sin campo", cabecera + columna + "\r\n"});
    malos.push_back({"tres bytes de mas", texto + "\r\nx"});
    malos.push_back({"dos bytes que acaban como un registro", texto + 'X' + fin});
    for (const auto& [caso, malo] : malos) {
      SCOPED_TRACE(std::to_string(n) + ": " + caso);
      ASSERT_FALSE(s.AnalizaContenido(n, texto).empty());
      const std::string leido = s.AnalizaContenido(n, malo);
      // Nothing of it read: the table as it was; the chat shows "No hay
      // mensajes" and a friends file marks nobody, neither written back.
      if (n != FicCha) {
        EXPECT_EQ(leido, n == FicAmg ? "Amg" : "");
      }
      EXPECT_EQ(s.ComponeFichero(n), n == FicCha || n == FicAmg ? "" : texto);
    }
    // Whole records and up to two bytes more that neither begin nor end as a
    // record does read whole, and are written back with the usual close.
    for (const std::string& bien :
         {texto, texto + "\r", texto + "\r\n", texto + "\n", texto + "X", texto + "\n\r", texto + "ab"}) {
      SCOPED_TRACE(std::to_string(n) + ": " + std::to_string(bien.size()));
      EXPECT_EQ(s.AnalizaContenido(n, bien), n == FicMss ? bien.substr(6) : bien);
      EXPECT_EQ(s.ComponeFichero(n), texto);
    }
  }
}

// Only a blank column that no field uses is checked: digits, stamps and texts
// read whatever they hold.
TEST_F(Ficheros, AnyByteInAFieldReadsAndOnlyTheUnusedColumnsMustBeBlank) {
  const std::string usuarios = "Ana      x?  " "Luc\xED" "a    30  ";
  EXPECT_FALSE(s.AnalizaContenido(FicUsr, usuarios + "\r\n").empty());
  EXPECT_EQ(s.TabUsr.size(), 3u);
  for (const int columna : {12, 13}) {
    std::string malo = usuarios;
    malo[std::size_t(13 + columna - 1)] = '0';
    EXPECT_EQ(s.AnalizaContenido(FicUsr, malo + "\r\n"), "") << columna;
  }
  std::string tabla = Mesa("Ana      ", "xx03261704");
  tabla.replace(138, 2, "?9");
  EXPECT_FALSE(s.AnalizaContenido(FicMss, "FICMSS" + tabla).empty());
  tabla[212] = '.';
  EXPECT_EQ(s.AnalizaContenido(FicMss, "FICMSS" + tabla), "");
}

TEST_F(Ficheros, StampsAreDigitsOrTheReadFails) {
  const std::string sellos = "260305170400" "260305170512" "000000000000";
  for (const std::string& bien : {sellos, sellos + "\r\n", sellos + "\r", std::string(36, '9') + "\r\n", sellos + "\n",
                                  sellos + "ab"}) {
    EXPECT_EQ(s.AnalizaContenido(FicLog, bien), bien);
    EXPECT_EQ(s.TabLog.size(), 4u);
  }
  s.AnalizaContenido(FicLog, sellos);
  const std::string malos[] = {
      std::string(50, 'x'),                          // four records of letters
      "26030517040x" "260305170512" "000000000000",  // one byte
      " 60305170400" "260305170512" "000000000000",
      sellos + "abc",                                // what follows the records
  };
  for (const std::string& malo : malos) {
    EXPECT_EQ(s.AnalizaContenido(FicLog, malo), "") << malo;
    EXPECT_EQ(s.TabLog, (std::vector<std::string>{"", "260305170400", "260305170512", "000000000000"})) << malo;
  }
}

TEST_F(Ficheros, TheTableShownFollowsItsAdministrator) {
  const std::string ana = Mesa("Ana      ", "0503261704"), juan = Mesa("Juan     ", "0503261704"),
                    eva = Mesa("Eva      ", "0503261704");
  s.AnalizaContenido(FicMss, "FICMSS" + ana + juan + "\r\n");
  EXPECT_EQ(s.MesaSeleccionada, 1);  // none shown: the first
  s.MesaSeleccionada = 2;
  s.AnalizaContenido(FicMss, "FICMSS" + eva + juan + "\r\n");
  EXPECT_EQ(s.MesaSeleccionada, 2);  // Juan's table is still there
  s.AnalizaContenido(FicMss, "FICMSS" + juan + eva + "\r\n");
  EXPECT_EQ(s.MesaSeleccionada, 1);  // it moved up
  s.AnalizaContenido(FicMss, "FICMSS" + eva + ana + "\r\n");
  EXPECT_EQ(s.MesaSeleccionada, 1);  // Juan sits nowhere now: the first table
  s.MesaSeleccionada = 2;
  s.AnalizaContenido(FicMss, "FICMSS" + ana + "\r\n");
  EXPECT_EQ(s.MesaSeleccionada, 1);  // beyond the end: the last one
}

TEST_F(Ficheros, OldTablesAndChatLinesAreLeftOutWhenTheFileIsWritten) {
  s.ConfigSala.MinMesaInactiva = 30;
  s.ConfigSala.MinMesaCompleta = 5;
  s.ConfigSala.MinChat = 60;
  // Now is 05/03/26 17:34:10 on the server.
  const std::string fresca = Mesa("Ana      ", "0503261705");          // 29 minutes
  const std::string inactiva = Mesa("Juan     ", "0503261704");        // 30 minutes
  const std::string completa = Mesa("Eva      ", "0503261729", '1');   // complete, 5 minutes
  const std::string abierta = Mesa("Luis     ", "0503261729", '0');   // open, 5 minutes
  const std::string antigua = Mesa("Olga     ", "0101241200");        // far beyond 16 bits of minutes
  const std::string sinFecha = Mesa("Rosa     ", "3102261200");        // no such day: kept
  s.AnalizaContenido(FicMss, "FICMSS" + fresca + inactiva + completa + abierta + antigua + sinFecha + "\r\n");
  EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS" + fresca + abierta + sinFecha);
  EXPECT_TRUE(s.MesaEliminada);
  // Every closure announced, with its own administrator, in one chat write.
  EXPECT_EQ(Enviados,
            (std::vector<std::string>{
                "Sistema01|La mesa que administra Juan      se ha cerrado por estar inactiva los últimos 30 minutos."
                "|La mesa que administra Olga      se ha cerrado por estar inactiva los últimos 30 minutos."}));
  // Records left out stay in memory until the file is read again.
  EXPECT_EQ(s.NumMesas, 6);

  const std::string reciente = Linea("0503261635", "Ana      ", "Hola");      // 59 minutes
  const std::string vieja = Linea("0503261634", "Juan     ", "Adiós");         // 60 minutes
  s.AnalizaContenido(FicCha, vieja + reciente);
  EXPECT_EQ(s.ComponeFichero(FicCha), reciente);

  // A limit of 0, given or never read, expires nothing.
  s.ConfigSala = {};
  Enviados.clear();
  s.AnalizaContenido(FicMss, "FICMSS" + inactiva + completa + antigua + "\r\n");
  EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS" + inactiva + completa + antigua);
  EXPECT_FALSE(s.MesaEliminada);
  s.AnalizaContenido(FicCha, vieja + reciente);
  EXPECT_EQ(s.ComponeFichero(FicCha), vieja + reciente);
  EXPECT_TRUE(Enviados.empty());
}

TEST_F(Ficheros, AWriteAnnouncesEveryClosureInOneChatWrite) {
  s.ConfigSala.MinMesaInactiva = 30;
  s.ConfigSala.MinMesaCompleta = 5;
  const std::string cierre = " se ha cerrado por estar inactiva los últimos 30 minutos.";
  std::string texto = "FICMSS";
  std::string esperado = "Sistema01";
  for (int i = 0; i < 500; ++i) {
    const std::string admin = "J" + FormateaNumero(i, "000") + "     ";
    texto += Mesa(admin, "0503261604");  // 90 minutes
    esperado += "|La mesa que administra " + admin + cierre;
  }
  const std::string fresca = Mesa("Ana      ", "0503261730");
  // Complete and 40 minutes old: inactive first, so announced too.
  texto += fresca + Mesa("Eva      ", "0503261654", '1') + Mesa("Olga     ", "0101241200");
  esperado += "|La mesa que administra Eva      " + cierre + "|La mesa que administra Olga     " + cierre;
  s.AnalizaContenido(FicMss, texto + "\r\n");
  EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS" + fresca);
  EXPECT_TRUE(s.MesaEliminada);
  EXPECT_EQ(Enviados, std::vector<std::string>{esperado});
}

TEST_F(Ficheros, AnInactiveTableIsAnnouncedWhereverADroppedCompleteOneStands) {
  s.ConfigSala.MinMesaInactiva = 30;
  s.ConfigSala.MinMesaCompleta = 5;
  const std::string inactiva = Mesa("Juan     ", "0503261604");       // 90 minutes
  const std::string completa = Mesa("Eva      ", "0503261729", '1');  // complete, 5 minutes
  const std::string fresca = Mesa("Ana      ", "0503261730");
  for (const std::string& mesas : {inactiva + completa, completa + inactiva}) {
    Enviados.clear();
    s.AnalizaContenido(FicMss, "FICMSS" + mesas + fresca + "\r\n");
    EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS" + fresca);
    EXPECT_TRUE(s.MesaEliminada);
    EXPECT_EQ(Enviados,
              (std::vector<std::string>{
                  "Sistema01|La mesa que administra Juan      se ha cerrado por estar inactiva los últimos 30 minutos."}));
  }
  // A complete table alone is dropped without a word.
  Enviados.clear();
  s.AnalizaContenido(FicMss, "FICMSS" + completa + "\r\n");
  EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS");
  EXPECT_TRUE(s.MesaEliminada);
  EXPECT_TRUE(Enviados.empty());
}

TEST_F(Ficheros, AnEmptyChatsPlaceholderIsShownButNeverWrittenBack) {
  const std::string marcador = Linea("0000000000", "Administr", "No hay mensajes");
  const std::string linea = Linea("0503261730", "Ana      ", "Hola");
  for (const std::string& leido : {std::string(), std::string("12345\r\n"), marcador + "\r\n"}) {
    SCOPED_TRACE(leido.size());
    EXPECT_FALSE(s.AnalizaContenido(FicCha, leido).empty());
    ASSERT_EQ(s.TabCha.size(), 2u);
    EXPECT_EQ(s.TabCha[1].SelloChat + s.TabCha[1].AutorChat + s.TabCha[1].TextoChat + " ", marcador);
    // The first line sent to an empty chat is the file's only line; so is a
    // line sent to a file where an earlier program left the placeholder.
    s.TabCha.push_back({"0503261730", "Ana      ", "Hola" + Blancos(86)});
    EXPECT_EQ(s.ComponeFichero(FicCha), linea);
  }
}

TEST_F(Ficheros, TheServerClockStampsAndAgesTables) {
  // The server runs 30 seconds behind: its minute is still 17:33.
  s.DesfaseHorario = 30 + 10;
  s.ConfigSala.MinMesaInactiva = 1;
  s.AnalizaContenido(FicMss, "FICMSS" + Mesa("Ana      ", "0503261733") + "\r\n");
  EXPECT_EQ(s.ComponeFichero(FicMss).size(), 6u + 213u);
  s.DesfaseHorario = 0;
  EXPECT_EQ(s.ComponeFichero(FicMss), "FICMSS");
}

TEST_F(Ficheros, MyFriendsFileHoldsOnlyMarksThatAreNotNormal) {
  s.AnalizaContenido(FicAmg, "Pedro    1 Luc\xED" "a    3 ");
  s.TabAmg[1].MarcaAmigo = 2;
  EXPECT_EQ(s.ComponeFichero(FicAmg), "Luc\xED" "a    3 ");
  s.TabAmg[2].MarcaAmigo = 2;
  EXPECT_EQ(s.ComponeFichero(FicAmg), "");
}

TEST(NombresSala, OnlyNineLettersOrDigitsNameAFile) {
  for (const char* bien : {"Ana123456", "PeñaÑandu", "ABCDEFGHI"}) EXPECT_TRUE(NombreUsuarioPermiteRuta(bien)) << bien;
  for (const char* mal : {"Ana", "Ana      ", "Ana/../..", "Ana%2F123", "Ánaaaaaaa", "Ana12345 ", "Ana123456x", "a?b123456"})
    EXPECT_FALSE(NombreUsuarioPermiteRuta(mal)) << mal;
  Contexto c;
  Sala s(c);
  c.ajustes.UsuarioSala = "Peña12345";
  EXPECT_EQ(s.NombreFichero(FicAmg), std::string("ERAmgPe\xF1" "a12345"));
  c.ajustes.UsuarioSala = "../ERMss ";
  EXPECT_FALSE(s.NombreFichero(FicAmg).has_value());
  s.AdminMesaMostrada = "Juan     ";
  EXPECT_FALSE(s.NombreFichero(FicAmgAdm).has_value());
  EXPECT_FALSE(s.NombreFichero(5).has_value());
}

}  // namespace
}  // namespace tarvelo::prueba
