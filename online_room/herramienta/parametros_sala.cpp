// Writes the room's parameter file record (ERFtpGen.ini) to standard output:
// the refresh period, the expiry limits and the connection data, the four
// connection fields scrambled as the program reads them. scripts/room-server
// calls it; a room's keeper can too.
#include "engine/texto1252.h"
#include "online_room/sala.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Uso() {
  std::fprintf(stderr,
               "usage: tarvelo_parametros_sala --ftp HOST --usuario USER --clave PASSWORD --web HOST[:PORT]\n"
               "       [--refresco SECONDS] [--inactiva MINUTES] [--completa MINUTES] [--chat MINUTES]\n");
  return 2;
}

bool Numero(const char* texto, std::int16_t& n) {
  char* fin = nullptr;
  const long v = std::strtol(texto, &fin, 10);
  if (!*texto || *fin || v < 0 || v > 9999) return false;
  n = std::int16_t(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tarvelo::RegConfigSala config;
  config.SegRefresco = 10;
  config.MinMesaInactiva = 30;
  config.MinMesaCompleta = 5;
  config.MinChat = 120;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string clave = argv[i];
    const char* valor = argv[i + 1];
    bool bien = true;
    if (clave == "--ftp") config.FtpServidor = valor;
    else if (clave == "--usuario") config.FtpUsuario = tarvelo::Utf8ACp1252(valor);
    else if (clave == "--clave") config.FtpPalabra = tarvelo::Utf8ACp1252(valor);
    else if (clave == "--web") config.WebServidor = valor;
    else if (clave == "--refresco") bien = Numero(valor, config.SegRefresco);
    else if (clave == "--inactiva") bien = Numero(valor, config.MinMesaInactiva);
    else if (clave == "--completa") bien = Numero(valor, config.MinMesaCompleta);
    else if (clave == "--chat") bien = Numero(valor, config.MinChat);
    else bien = false;
    if (!bien) return Uso();
  }
  if (argc % 2 == 0) return Uso();
  std::string motivo;
  const auto registro = tarvelo::ComponeErFtpGen(config, motivo);
  if (!registro) {
    std::fprintf(stderr, "tarvelo_parametros_sala: %s\n", motivo.c_str());
    return 1;
  }
  std::fwrite(registro->data(), 1, registro->size(), stdout);
  return 0;
}
