// The transfer layer against the real servers: reads over HTTP(S) and their
// failures, FTP(S) uploads through a temporary name, the refused rename, the
// reset, the refusal and the time-out as the room's error numbers.
#include "transferencia/transferencia.h"

#include "engine/contexto.h"
#include "online_room/sala.h"
#include "servidores_sala.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>

// Every start of the transfer library that the program asks for, counted on
// its way to the library.
static std::atomic<int> iniciosBiblioteca{0};

extern "C" int curl_global_init(long flags) {
  ++iniciosBiblioteca;
  using Inicio = int (*)(long);
  static const auto real = reinterpret_cast<Inicio>(dlsym(RTLD_NEXT, "curl_global_init"));
  return real ? real(flags) : 2;  // failed to initialise
}

namespace tarvelo::prueba {
namespace {

TEST(Biblioteca, OpeningTheRoomAgainStartsNoNewLibrary) {
  Contexto c;
  Sala s(c);
  const int antes = iniciosBiblioteca;
  for (int vez = 0; vez < 3; ++vez) {
    EXPECT_TRUE(s.AbreSesion());
    s.CierraSesion();
  }
  EXPECT_TRUE(IniciaTransferencias());
  EXPECT_GE(iniciosBiblioteca, 1);
  // Once for the whole program, maybe by an earlier test.
  EXPECT_LE(iniciosBiblioteca - antes, 1);
}

// Servers of its own for each test, over a fresh room: a server may still be
// storing a transfer that a test has given up on (the reply held past the
// client's limit), and that file must not land in the next test's folder.
struct Transferencias : ConServidores<> {
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}
  void SetUp() override {
    servidores = new ServidoresSala;
    ConServidores::SetUp();
  }
  void TearDown() override {
    delete servidores;
    servidores = nullptr;
  }
  // The limits of a transfer that is to get an answer (a success or a refusal), which grow
  // with the scale of waits: a busy machine may take seconds over a sanitized one.
  static LimitesTiempo ConRespuesta() { return {Plazo(2000), Plazo(2000)}; }
  static RespuestaWeb Lee(const std::string& ruta, std::size_t limite = LimiteDescargaSala, bool recorta = false) {
    PeticionWeb p;
    p.Direccion = servidores->Web() + ruta;
    p.Limites = ConRespuesta();
    p.Limite = limite;
    p.RecortaAlLimite = recorta;
    return DescargaWeb(p);
  }
  static DatosFtp Cuenta() {
    DatosFtp d;
    d.Servidor = "127.0.0.1";
    d.Puerto = servidores->PuertoFtp;
    d.Usuario = ServidoresSala::Usuario;
    d.Palabra = servidores->Clave();
    d.Limites = ConRespuesta();
    return d;
  }
};

TEST_F(Transferencias, AReadBringsTheBytesAndAnythingButStatus200Fails) {
  const std::string bytes = "FICMSS\xF1\xD1\x81\r\n";
  servidores->Pon("ERMss", bytes);
  const RespuestaWeb bien = Lee("/DirER/ERMss");
  EXPECT_TRUE(bien.Correcta);
  EXPECT_EQ(bien.Datos, bytes);

  const RespuestaWeb falta = Lee("/DirER/NoExiste");
  EXPECT_FALSE(falta.Correcta);
  EXPECT_EQ(falta.Error, ErrorRespuestaServidor);
  EXPECT_NE(falta.Respuesta.find("404"), std::string::npos);
  EXPECT_EQ(falta.Estado, 404);
  EXPECT_FALSE(falta.Desbordada);
  EXPECT_TRUE(falta.Datos.empty());

  servidores->Interruptor("web", "404 1");
  EXPECT_FALSE(Lee("/DirER/ERMss").Correcta);
  EXPECT_TRUE(Lee("/DirER/ERMss").Correcta);
}

TEST_F(Transferencias, ALongReplyFailsUnlessOnlyItsStartIsWanted) {
  servidores->Pon("Grande", std::string(5000, 'x'));
  EXPECT_FALSE(Lee("/DirER/Grande", 4000).Correcta);
  const RespuestaWeb larga = Lee("/DirER/Grande", 4000);
  EXPECT_EQ(larga.Error, ErrorInterno);
  EXPECT_TRUE(larga.Desbordada);
  EXPECT_TRUE(larga.Datos.empty());
  const RespuestaWeb inicio = Lee("/DirER/Grande", 100, true);
  EXPECT_TRUE(inicio.Correcta);
  EXPECT_EQ(inicio.Datos, std::string(100, 'x'));
  EXPECT_TRUE(Lee("/DirER/Grande", 5000).Correcta);
}

TEST_F(Transferencias, OnlyWebAddressesAreFetchedAndASlowServerIsGivenUp) {
  PeticionWeb p;
  p.Direccion = "file:///etc/passwd";
  EXPECT_EQ(DescargaWeb(p).Error, ErrorDireccionNoValida);
  // The server answers after 10 s; the limit is 1 s, and a busy machine may add
  // another few to it, never nine.
  servidores->Interruptor("web", "espera 1");
  p.Direccion = servidores->Web() + "/DirER/ERMss";
  p.Limites = {1000, 1000};
  const auto inicio = std::chrono::steady_clock::now();
  const RespuestaWeb lenta = DescargaWeb(p);
  EXPECT_FALSE(lenta.Correcta);
  EXPECT_EQ(lenta.Error, ErrorTiempoAgotado);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(1000 + 4000));
}

TEST_F(Transferencias, AnUploadGoesThroughATemporaryNameRenamedOverTheFile) {
  SesionFtp ftp;
  ASSERT_TRUE(ftp.Conecta(Cuenta())) << ftp.Error() << " " << ftp.Respuesta();
  servidores->Pon("ERUsr", "viejo\r\n");
  const std::string nuevo = "Ana      21  \r\n";
  ASSERT_TRUE(ftp.Sube("ERUsr", nuevo)) << ftp.Error() << " " << ftp.Respuesta();
  EXPECT_EQ(servidores->Toma("ERUsr"), nuevo);
  for (const auto& f : servidores->FicherosDirER()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
  std::string stor, rnfr, rnto;
  for (const auto& o : servidores->OrdenesFtp()) {
    if (o.rfind("STOR ", 0) == 0) stor = o.substr(5);
    if (o.rfind("RNFR ", 0) == 0) rnfr = o.substr(5);
    if (o.rfind("RNTO ", 0) == 0) rnto = o.substr(5);
  }
  EXPECT_NE(stor, "ERUsr");
  EXPECT_EQ(stor.rfind("ERUsr.", 0), 0u);
  EXPECT_EQ(rnfr, stor);
  EXPECT_EQ(rnto, "ERUsr");
  // The connection stays open from one upload to the next.
  ASSERT_TRUE(ftp.Sube("ERUsr", "otro\r\n"));
  int conexiones = 0;
  for (const auto& o : servidores->OrdenesFtp()) conexiones += o.rfind("USER ", 0) == 0;
  EXPECT_EQ(conexiones, 1);
}

TEST_F(Transferencias, ARefusedRenameStoresUnderTheNameAndDeletesTheTemporaryFile) {
  SesionFtp ftp;
  ASSERT_TRUE(ftp.Conecta(Cuenta()));
  servidores->Interruptor("ftp_RNTO", "rechaza 1");
  ASSERT_TRUE(ftp.Sube("ERCha", "linea\r\n")) << ftp.Error() << " " << ftp.Respuesta();
  EXPECT_EQ(servidores->Toma("ERCha"), "linea\r\n");
  for (const auto& f : servidores->FicherosDirER()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
  std::vector<std::string> stor;
  for (const auto& o : servidores->OrdenesFtp())
    if (o.rfind("STOR ", 0) == 0) stor.push_back(o.substr(5));
  ASSERT_EQ(stor.size(), 2u);
  EXPECT_EQ(stor[1], "ERCha");
}

TEST_F(Transferencias, RefusalResetAndSilenceGiveTheirErrorNumbers) {
  SesionFtp ftp;
  ASSERT_TRUE(ftp.Conecta(Cuenta()));
  servidores->Pon("ERMss", "FICMSS\r\n");

  servidores->Interruptor("ftp_STOR", "rechaza 1");
  EXPECT_FALSE(ftp.Sube("ERMss", "x"));
  EXPECT_EQ(ftp.Error(), ErrorRespuestaServidor);
  EXPECT_EQ(ftp.Respuesta(), "550 Orden STOR rechazada por el servidor.");

  servidores->Interruptor("ftp_STOR", "reinicia 1");
  EXPECT_FALSE(ftp.Sube("ERMss", "x"));
  EXPECT_EQ(ftp.Error(), ErrorConexionReiniciada);

  DatosFtp impaciente = Cuenta();
  impaciente.Limites = {1000, 1000};
  ASSERT_TRUE(ftp.Conecta(impaciente));
  servidores->Interruptor("ftp_STOR", "espera 1");
  EXPECT_FALSE(ftp.Sube("ERMss", "x"));
  EXPECT_EQ(ftp.Error(), ErrorTiempoAgotado);
  EXPECT_EQ(servidores->Toma("ERMss"), "FICMSS\r\n");
}

TEST_F(Transferencias, ALogInTheServerRefusesOrNobodyListeningFails) {
  SesionFtp ftp;
  DatosFtp d = Cuenta();
  d.Palabra = "otra";
  EXPECT_FALSE(ftp.Conecta(d));
  EXPECT_EQ(ftp.Error(), ErrorRespuestaServidor);
  EXPECT_EQ(ftp.Respuesta().rfind("530", 0), 0u) << ftp.Respuesta();
  EXPECT_FALSE(ftp.Conectada());

  d = Cuenta();
  d.Puerto = servidores->PuertoWeb;  // a web server says nothing an FTP client understands
  d.Limites = {1000, 1000};
  EXPECT_FALSE(ftp.Conecta(d));

  d = Cuenta();
  d.Usuario = "sala\r\nDELE ERMss";
  EXPECT_FALSE(ftp.Conecta(d));
  d = Cuenta();
  d.Servidor = "127.0.0.1/DirER";
  EXPECT_FALSE(ftp.Conecta(d));
  EXPECT_EQ(ftp.Error(), ErrorDireccionNoValida);
}

TEST_F(Transferencias, NamesTravelAsSingleBytesAndDeletesIgnoreAMissingFile) {
  SesionFtp ftp;
  ASSERT_TRUE(ftp.Conecta(Cuenta()));
  const std::string nombre = "ERAmgPe\xF1" "aL\xD1pez";
  ASSERT_TRUE(ftp.Sube(nombre, "Juan     1 \r\n"));
  bool visto = false;
  for (const auto& o : servidores->OrdenesFtp()) visto |= o == "RNTO " + nombre;
  EXPECT_TRUE(visto);
  const RespuestaWeb leido = Lee("/DirER/" + CodificaSegmentoUrl(nombre));
  EXPECT_TRUE(leido.Correcta);
  EXPECT_EQ(leido.Datos, "Juan     1 \r\n");

  EXPECT_TRUE(ftp.Borra(nombre));
  EXPECT_FALSE(Lee("/DirER/" + CodificaSegmentoUrl(nombre)).Correcta);
  EXPECT_TRUE(ftp.Borra(nombre));
  EXPECT_FALSE(ftp.Sube("../ERMss", "x"));
  EXPECT_FALSE(ftp.Sube("ERMss\r\nDELE ERUsr", "x"));
  EXPECT_TRUE(servidores->Toma("ERUsr").has_value());
}

TEST(Anfitriones, OnlyBareHostsAndPortsPass) {
  struct Caso {
    const char* anfitrion;
    bool conPuerto;
    bool valido;
  };
  const Caso casos[] = {
      {"salas.tarvelo.example", false, true}, {"127.0.0.1", false, true},   {"127.0.0.1:8080", true, true},
      {"127.0.0.1:8080", false, false},       {"[::1]:21", true, true},     {"[::1]", false, true},
      {"host:0", true, false},                {"host:65536", true, false},  {"host:", true, false},
      {"", false, false},                     {"a/b", false, false},        {"user@host", false, false},
      {"-host", false, false},                {"host..x", false, false},    {"[::1", true, false},
      {"host?x=1", false, false},             {"h st", false, false},       {"[zz]", false, false},
  };
  for (const auto& c : casos) EXPECT_EQ(EsAnfitrionValido(c.anfitrion, c.conPuerto), c.valido) << c.anfitrion;
  EXPECT_EQ(CodificaSegmentoUrl("ERAmgPe\xF1" "a 1/%"), "ERAmgPe%F1a%201%2F%25");
}

}  // namespace
}  // namespace tarvelo::prueba
