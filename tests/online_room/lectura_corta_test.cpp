// Reads of a room file that may be incomplete: a body sent with no length and
// cut short (in a record, or at a record's end), once or every time, an empty
// file served while an upload writes it in place, or caught in the middle of
// one (whole records and a byte or two of the next: in the tables file,
// blanks where its seat 1 is free, as a record out of step ends), and one
// whose last record is a byte short, its records out of step, which the next
// read contradicts. The change a user makes next never drops another user's table,
// chat line, user or account: such a read is a failed transfer, or counts
// only once a second read agrees.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"

#include <QPlainTextEdit>

namespace tarvelo::prueba {
namespace {

std::string Cifrado(const std::string& nombre) { return CodificaTexto(Utf8ACp1252(nombre), 1); }

// A chat line of ERCha.
std::string Linea(const std::string& autor, const std::string& texto) {
  return "0101261000" + autor + texto + std::string(90 - texto.size(), ' ') + " ";
}

std::string Usuarios(const std::vector<std::string>& nombres) {
  std::string r = Usuario("Ana123456", 2, 1);
  for (const auto& n : nombres) r += Usuario(n);
  return r + "\r\n";
}

std::string Lineas(const std::vector<std::string>& textos) {
  std::string r;
  for (const auto& t : textos) r += Linea("Juan12345", t);
  return r + "\r\n";
}

std::string Mesas(const std::vector<std::string>& admins) {
  std::vector<RegMesa> m;
  for (const auto& a : admins) m.push_back(Mesa(a));
  return FicheroMesas(m);
}

struct Corte {
  const char* fichero;
  const char* accion;  // the switch of the test servers
  bool siempre;        // every read is cut, or only the first one
};

std::string Nombre(const ::testing::TestParamInfo<Corte>& i) {
  return std::string(i.param.fichero) + "_" + i.param.accion + (i.param.siempre ? "_siempre" : "_una_vez");
}

std::int16_t Numero(const std::string& fichero) {
  return fichero == "ERMss" ? FicMss : fichero == "ERUsr" ? FicUsr : fichero == "ERCha" ? FicCha : FicCnt;
}

struct LecturaCorta : SalaVentana, ::testing::WithParamInterface<Corte> {
  // What the server holds of a file, as a room reads it.
  std::unique_ptr<Sala> Servidor(std::int16_t n) {
    auto leida = std::make_unique<Sala>(c);
    leida->LonReg = s.LonReg;
    EXPECT_NE(leida->AnalizaContenido(n, servidores->Toma(leida->NombreFichero(n).value()).value_or("")), "");
    return leida;
  }
  void Corta() const {
    const Corte& k = GetParam();
    servidores->Interruptor(std::string("web_") + k.fichero, k.siempre ? k.accion : std::string(k.accion) + " 1");
  }
  // Reported when every read was cut; the change made when one was whole.
  void CompruebaResultado(const std::string& antes, bool hecho) {
    const Corte& k = GetParam();
    const std::string titulo = "Error de datos FLF" + std::to_string(Numero(k.fichero));
    if (k.siempre) {
      EXPECT_EQ(*servidores->Toma(k.fichero), antes);
      EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
      EXPECT_EQ(Titulos(), std::vector<std::string>{titulo});
      EXPECT_FALSE(hecho);
    } else {
      EXPECT_TRUE(Titulos().empty()) << Titulos().at(0);
      EXPECT_TRUE(hecho);
    }
  }
};

TEST_P(LecturaCorta, AChangeMadeAfterTheReadLosesNoOtherUsersRecord) {
  const Corte& k = GetParam();
  const std::int16_t n = Numero(k.fichero);
  if (n == FicCnt) {
    // A sign-up on top of the accounts: the last one would be lost at a record's end.
    Conectar& w = Abierta();
    w.PulsaPulsador(82);
    const std::string antes = *servidores->Toma("ERCnt");
    servidores->Olvida();
    Corta();
    w.Txt_Usuario->setText(QStringLiteral("Rosa12345"));
    w.Txt_Palabra->setText(QStringLiteral("palabra12"));
    w.Txt_Palabra2->setText(QStringLiteral("palabra12"));
    w.PulsaPulsador(82);
    servidores->QuitaInterruptores();
    const auto cuentas = Servidor(FicCnt);
    for (const char* u : {"Ana123456", "Juan12345", "Malo12345"})
      EXPECT_GT(cuentas->BuscaUsuEnCnt(Cifrado(u)), 0) << u;
    const bool alta = cuentas->BuscaUsuEnCnt(Cifrado("Rosa12345")) > 0;
    if (k.siempre) {
      EXPECT_EQ(*servidores->Toma("ERCnt"), antes);
      EXPECT_EQ(servidores->CuentaOrdenes("STOR"), 0);
      EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de datos FLF4"});
      EXPECT_FALSE(alta);
    } else {
      EXPECT_EQ(Titulos(), std::vector<std::string>{"Alta de nuevo usuario"});
      EXPECT_TRUE(alta);
    }
    return;
  }

  servidores->Pon("ERMss", Mesas({"Juan12345", "Luis12345"}));
  servidores->Pon("ERUsr", Usuarios({"Juan12345", "Luis12345"}));
  servidores->Pon("ERCha", Lineas({"Uno", "Dos"}));
  Conectar& ana = Dentro();
  // Since Ana read them, Rosa has come in, opened a table and written a line.
  servidores->Pon("ERMss", Mesas({"Juan12345", "Luis12345", "Rosa12345"}));
  servidores->Pon("ERUsr", Usuarios({"Juan12345", "Luis12345", "Rosa12345"}));
  servidores->Pon("ERCha", Lineas({"Uno", "Dos", "Tres"}));
  servidores->Pon("ERLog", "270101000000270101000000270101000000\r\n");
  const std::string antes = *servidores->Toma(k.fichero);
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  Corta();
  switch (n) {
    case FicMss: {
      ana.PulsaPulsador(76);
      ana.TipoPuesto = {0, 1, 3, 3};
      ana.PulsaPulsador(80);
      servidores->QuitaInterruptores();
      const auto leida = Servidor(FicMss);
      for (const char* a : {"Juan12345", "Luis12345", "Rosa12345"}) EXPECT_GT(leida->MesaQueOcupa(a), 0) << a;
      CompruebaResultado(antes, leida->MesaQueOcupa("Ana123456") > 0);
      break;
    }
    case FicUsr: {
      s.CambiaConexion(0);
      servidores->QuitaInterruptores();
      const auto leida = Servidor(FicUsr);
      for (const char* u : {"Ana123456", "Juan12345", "Luis12345", "Rosa12345"})
        EXPECT_GT(leida->BuscaUsuEnUsr(u), 0) << u;
      const int ana = leida->BuscaUsuEnUsr("Ana123456");
      CompruebaResultado(antes, ana > 0 && leida->TabUsr[std::size_t(ana)].Conectado == 0);
      break;
    }
    default: {
      ana.Txt_ChatEnv->setPlainText(QStringLiteral("Cuatro"));
      ana.PulsaPulsador(85);
      servidores->QuitaInterruptores();
      const auto leida = Servidor(FicCha);
      std::string chat;
      for (std::size_t i = 1; i < leida->TabCha.size(); ++i) chat += sala::Recorta(leida->TabCha[i].TextoChat) + "|";
      EXPECT_NE(chat.find("Uno|Dos|Tres|"), std::string::npos) << chat;
      CompruebaResultado(antes, chat.find("Cuatro|") != std::string::npos);
      // A line not sent stays in its box.
      EXPECT_EQ(ana.Txt_ChatEnv->toPlainText().isEmpty(), !k.siempre);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, LecturaCorta,
    ::testing::Values(Corte{"ERMss", "trunca", false}, Corte{"ERMss", "trunca", true},
                      Corte{"ERMss", "recorta", false}, Corte{"ERMss", "recorta", true},
                      Corte{"ERMss", "vacio", false}, Corte{"ERMss", "desfasa", false},
                      Corte{"ERUsr", "desfasa", false}, Corte{"ERCha", "desfasa", false},
                      Corte{"ERCnt", "desfasa", false}, Corte{"ERUsr", "trunca", false},
                      Corte{"ERUsr", "trunca", true}, Corte{"ERUsr", "recorta", false},
                      Corte{"ERUsr", "recorta", true}, Corte{"ERUsr", "vacio", false},
                      Corte{"ERCha", "trunca", false}, Corte{"ERCha", "trunca", true},
                      Corte{"ERCha", "recorta", false}, Corte{"ERCha", "recorta", true},
                      Corte{"ERCha", "vacio", false}, Corte{"ERCnt", "trunca", false},
                      Corte{"ERCnt", "trunca", true}, Corte{"ERCnt", "recorta", false},
                      Corte{"ERCnt", "recorta", true}, Corte{"ERCnt", "vacio", false},
                      Corte{"ERMss", "a_medias1", false}, Corte{"ERMss", "a_medias2", true},
                      Corte{"ERUsr", "a_medias2", false}, Corte{"ERUsr", "a_medias1", true},
                      Corte{"ERCha", "a_medias1", false}, Corte{"ERCha", "a_medias2", true},
                      Corte{"ERCnt", "a_medias2", false}, Corte{"ERCnt", "a_medias1", true}),
    Nombre);

// Every room file of whole records and what may follow them, read alone:
// whole at once when it ends as the room's writers end a file, otherwise once
// a second read agrees (an upload in place shows whole records and the first
// bytes of the next one), and written back whole with the usual close. A
// second read that differs fails the read, and the table stays as it was.
struct ColaDelFichero : ConServidores<false> {
  ColaDelFichero() {
    c.ajustes.UsuarioSala = "Ana123456";
    s.Ventana = &ventana;
  }
  Contexto c;
  Sala s{c};
  VentanaGrabada ventana;
};

TEST_F(ColaDelFichero, UpToTwoBytesAfterTheRecordsReadWholeOnceTwoReadsAgree) {
  servidores->Prepara(c, s);
  ASSERT_TRUE(s.FTPConectarFTP());
  auto sinCierre = [](const std::string& t) { return t.substr(0, t.size() - 2); };
  const std::pair<std::int16_t, std::string> ficheros[] = {
      {FicMss, sinCierre(Mesas({"Juan12345", "Luis12345"}))},
      {FicUsr, sinCierre(Usuarios({"Juan12345", "Luis12345"}))},
      {FicCha, sinCierre(Lineas({"Uno", "Dos"}))},
      {FicCnt, Cuenta("Ana123456", "clave1234") + Cuenta("Juan12345", "secreto12")},
      {FicAmg, "Juan123451 Luis123453 "},
      {FicLog, "270101000000270101000000270101000000"},
  };
  const std::pair<const char*, const char*> colas[] = {{"", "nada"},  {"\r", "CR"}, {"\r\n", "CRLF"},
                                                       {"\n", "LF"}, {"X", "X"},    {"\n\r", "LFCR"}};
  for (const auto& [n, registros] : ficheros) {
    const std::string nombre = s.NombreFichero(n).value();
    for (const auto& [cola, forma] : colas) {
      SCOPED_TRACE(nombre + " + " + forma);
      servidores->Pon(nombre, registros + cola);
      servidores->Olvida();
      EXPECT_TRUE(s.FTPLeeFic(n));
      EXPECT_EQ(s.Lectura[std::size_t(n)], EstadoLectura::Correcta);
      const bool deEscritor = std::string_view(cola).empty() || cola == std::string_view("\r") ||
                              cola == std::string_view("\r\n");
      EXPECT_EQ(servidores->CuentaPeticiones("/DirER/" + nombre), deEscritor ? 1 : 2);
      ASSERT_TRUE(s.FTPEscribeFichero(n));
      EXPECT_EQ(servidores->Toma(nombre), registros + "\r\n");
    }
    // Caught in the middle of an upload at each read but the second one.
    for (const char* aMedias : {"a_medias1", "a_medias2"}) {
      SCOPED_TRACE(nombre + " " + aMedias);
      servidores->Interruptor("web_" + nombre, aMedias);
      EXPECT_FALSE(s.FTPLeeFic(n, 1));
      EXPECT_EQ(s.Lectura[std::size_t(n)], EstadoLectura::Fallida);
      EXPECT_EQ(s.ComponeFichero(n), registros);
      servidores->QuitaInterruptores();
    }
  }
}

// A server that never sends a length, every file whole: each read is taken
// once a second one agrees, and the room works as on any other server.
using SinLongitud = SalaVentana;

TEST_F(SinLongitud, AWholeFileWithNoLengthIsReadOnceASecondReadAgrees) {
  servidores->Pon("ERMss", Mesas({"Juan12345"}));
  Conectar& ana = Dentro();
  for (const char* f : {"web_ERLog", "web_ERMss", "web_ERCha"}) servidores->Interruptor(f, "entero");
  servidores->Olvida();
  c.headless->OlvidaLlamadas();
  ana.Txt_ChatEnv->setPlainText(QStringLiteral("Hola"));
  ana.PulsaPulsador(85);
  ana.PulsaPulsador(76);
  ana.TipoPuesto = {0, 1, 3, 3};
  ana.PulsaPulsador(80);
  EXPECT_TRUE(Titulos().empty());
  EXPECT_EQ(s.MesaQueOcupa("Juan12345"), 1);
  EXPECT_EQ(s.MesaQueOcupa("Ana123456"), 2);
  EXPECT_EQ(sala::Recorta(s.TabCha.back().TextoChat), "Hola");
  // Each file read twice before each change; the stamps after each write too.
  std::vector<std::string> pedidos = Pedidos();
  std::erase_if(pedidos, [](const std::string& p) { return p.rfind("ERAmg", 0) == 0; });
  EXPECT_EQ(pedidos, (std::vector<std::string>{"ERCha", "ERCha", "ERLog", "ERLog", "ERLog", "ERLog", "ERMss", "ERMss",
                                               "ERLog", "ERLog"}));
  servidores->QuitaInterruptores();
  const auto mesas = servidores->Toma("ERMss").value();
  Sala leida(c);
  leida.LonReg = s.LonReg;
  leida.AnalizaContenido(FicMss, mesas);
  EXPECT_EQ(leida.MesaQueOcupa("Ana123456"), 2);
}

// The same over plain HTTP and over TLS closed cleanly: a body with no length
// is known as such, and the room takes one cut short for a failed transfer.
template <typename Tls>
struct FinDelCuerpo : ConServidores<Tls::value> {
  using ConServidores<Tls::value>::servidores;
  FinDelCuerpo() { s.Ventana = &ventana; }
  Contexto c;
  Sala s{c};
  VentanaGrabada ventana;
};
using ConYSinTls = ::testing::Types<std::false_type, std::true_type>;
TYPED_TEST_SUITE(FinDelCuerpo, ConYSinTls);

TYPED_TEST(FinDelCuerpo, ABodyWithNoLengthCutShortIsAFailedTransfer) {
  auto& sv = *this->servidores;
  Sala& s = this->s;
  sv.Prepara(this->c, s);
  const std::string usuarios = Usuarios({"Juan12345", "Luis12345"});
  sv.Pon("ERUsr", usuarios);
  PeticionWeb p;
  p.Direccion = sv.Web() + "/DirER/ERUsr";
  p.FicheroCA = sv.FicheroCA;
  const RespuestaWeb conLongitud = DescargaWeb(p);
  EXPECT_TRUE(conLongitud.Correcta);
  EXPECT_TRUE(conLongitud.FinAnunciado);
  sv.Interruptor("web_ERUsr", "entero 1");
  const RespuestaWeb sinLongitud = DescargaWeb(p);
  EXPECT_TRUE(sinLongitud.Correcta);
  EXPECT_FALSE(sinLongitud.FinAnunciado);
  EXPECT_EQ(sinLongitud.Datos, usuarios);

  for (const char* corte : {"trunca", "recorta"}) {
    SCOPED_TRACE(corte);
    s.TabUsr.assign(1, {});
    sv.Interruptor("web_ERUsr", corte);
    EXPECT_FALSE(s.FTPLeeFic(FicUsr));
    EXPECT_EQ(s.Lectura[FicUsr], EstadoLectura::Fallida);
    EXPECT_EQ(s.TabUsr.size(), 1u);
  }
  sv.Interruptor("web_ERUsr", "entero");
  this->c.headless->OlvidaLlamadas();
  sv.Olvida();
  EXPECT_TRUE(s.FTPLeeFic(FicUsr));
  EXPECT_EQ(s.Lectura[FicUsr], EstadoLectura::Correcta);
  EXPECT_EQ(s.TabUsr.size(), 4u);
  EXPECT_EQ(sv.CuentaPeticiones("/DirER/ERUsr"), 2);
  EXPECT_TRUE(Cajas(this->c).empty());
}

}  // namespace
}  // namespace tarvelo::prueba
