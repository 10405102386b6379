// The watcher of a transfer against a server that takes connections and never
// answers: asked first (and a "no" makes no connection), called while the
// transfer waits (and a "stop" gives it up long before its limit), and told
// how it ended, web reads and FTP sessions alike.
#include "transferencia/transferencia.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tarvelo::prueba {
namespace {

// Listens on 127.0.0.1, takes every connection and says nothing.
class ServidorMudo {
 public:
  ServidorMudo() {
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lon = sizeof d;
    ::bind(escucha_, reinterpret_cast<sockaddr*>(&d), lon);
    ::listen(escucha_, 16);
    ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&d), &lon);
    Puerto = ntohs(d.sin_port);
    hilo_ = std::thread([this] {
      while (!fin_) {
        pollfd p{escucha_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int s = ::accept(escucha_, nullptr, nullptr);
        if (s < 0) continue;
        abiertas_.push_back(s);
        ++Conexiones;
      }
    });
  }
  ~ServidorMudo() {
    fin_ = true;
    hilo_.join();
    for (const int s : abiertas_) ::close(s);
    ::close(escucha_);
  }
  ServidorMudo(const ServidorMudo&) = delete;
  ServidorMudo& operator=(const ServidorMudo&) = delete;

  int Puerto = 0;
  std::atomic<int> Conexiones{0};

 private:
  int escucha_ = -1;
  std::atomic<bool> fin_{false};
  std::vector<int> abiertas_;
  std::thread hilo_;
};

struct VigiaPrueba final : VigiaTransferencia {
  bool Intenta(const std::string& servidor, const LimitesTiempo&) override {
    Preguntado = servidor;
    return Permite;
  }
  bool Sigue() override { return ++Miradas < MiradasHastaParar; }
  void Acaba(const std::string& servidor, const LimitesTiempo&, long error) override {
    Acabado = servidor;
    Error = error;
  }
  bool Permite = true;
  int MiradasHastaParar = 5;
  int Miradas = 0;
  std::string Preguntado, Acabado;
  long Error = -1;
};

TEST(ServidorDeDireccion, TheSchemeHostAndPortOfAnAddress) {
  const std::pair<const char*, const char*> casos[] = {
      {"http://Sala.Example:8080/DirER/ERLog", "http://sala.example:8080"},
      {"https://sala.example/DirER/ERLog", "https://sala.example:443"},
      {"http://sala.example?x=1", "http://sala.example:80"},
      {"http://usuario:clave@sala.example/x", "http://sala.example:80"},
      {"http://[::1]:99/x", "http://[::1]:99"},
      {"ftp://127.0.0.1:2121/", "ftp://127.0.0.1:2121"},
      {"ftp://127.0.0.1/", "ftp://127.0.0.1:21"},
      {"sala.example/DirER", ""},
      {"http:///DirER", ""},
  };
  for (const auto& [direccion, servidor] : casos) EXPECT_EQ(ServidorDeDireccion(direccion), servidor) << direccion;
}

using Reloj = std::chrono::steady_clock;
constexpr LimitesTiempo LimitesLargos{60000, 60000};

TEST(Vigia, AWebReadIsWatchedGivenUpOrNotMade) {
  ServidorMudo mudo;
  const std::string servidor = "http://127.0.0.1:" + std::to_string(mudo.Puerto);
  VigiaPrueba vigia;
  PeticionWeb p;
  p.Direccion = servidor + "/DirER/ERLog";
  p.Limites = LimitesLargos;
  p.Vigia = &vigia;
  const auto inicio = Reloj::now();
  const RespuestaWeb dada = DescargaWeb(p);
  EXPECT_LT(Reloj::now() - inicio, std::chrono::seconds(30));
  EXPECT_FALSE(dada.Correcta);
  EXPECT_EQ(dada.Error, ErrorInterno);
  EXPECT_EQ(vigia.Miradas, 5);
  EXPECT_EQ(vigia.Preguntado, servidor);
  EXPECT_EQ(vigia.Acabado, servidor);
  EXPECT_EQ(vigia.Error, ErrorInterno);
  EXPECT_EQ(mudo.Conexiones, 1);

  VigiaPrueba no;
  no.Permite = false;
  p.Vigia = &no;
  const RespuestaWeb negada = DescargaWeb(p);
  EXPECT_EQ(negada.Error, ErrorTiempoAgotado);
  EXPECT_EQ(no.Miradas, 0);
  EXPECT_TRUE(no.Acabado.empty());
  EXPECT_EQ(mudo.Conexiones, 1);

  // Its own time limit still holds, and the watcher is told.
  VigiaPrueba paciente;
  paciente.MiradasHastaParar = 1 << 30;
  p.Vigia = &paciente;
  p.Limites = {1000, 1000};
  EXPECT_EQ(DescargaWeb(p).Error, ErrorTiempoAgotado);
  EXPECT_GT(paciente.Miradas, 1);
  EXPECT_EQ(paciente.Error, ErrorTiempoAgotado);
}

TEST(Vigia, AnFtpSessionIsWatchedGivenUpOrNotMade) {
  ServidorMudo mudo;
  VigiaPrueba vigia;
  DatosFtp d;
  d.Servidor = "127.0.0.1";
  d.Puerto = mudo.Puerto;
  d.Usuario = "nadie";
  d.Palabra = "nada";
  d.Limites = LimitesLargos;
  d.Vigia = &vigia;
  SesionFtp sesion;
  const auto inicio = Reloj::now();
  EXPECT_FALSE(sesion.Conecta(d));
  EXPECT_LT(Reloj::now() - inicio, std::chrono::seconds(30));
  EXPECT_EQ(sesion.Error(), ErrorInterno);
  EXPECT_EQ(vigia.Acabado, "ftp://127.0.0.1:" + std::to_string(mudo.Puerto));
  EXPECT_EQ(vigia.Error, ErrorInterno);

  VigiaPrueba no;
  no.Permite = false;
  d.Vigia = &no;
  const int antes = mudo.Conexiones;
  EXPECT_FALSE(sesion.Conecta(d));
  EXPECT_EQ(sesion.Error(), ErrorTiempoAgotado);
  EXPECT_EQ(mudo.Conexiones, antes);
}

}  // namespace
}  // namespace tarvelo::prueba
