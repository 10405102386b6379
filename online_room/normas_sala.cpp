// The rules string of a table: the user's rules packed into 21 digits, and
// put back from the copy taken on entering the room when he leaves it.
#include "engine/campos.h"
#include "engine/contexto.h"
#include "online_room/sala.h"

namespace tarvelo {

namespace {

constexpr std::size_t LongitudNormas = 21;

// The one-digit rules in their columns (11 "Puntos que se suman" before 12
// "Sistema de anotación", unlike the game file).
struct Digito {
  int columna;
  std::int16_t EstadoPartida::*variable;
};
constexpr Digito Digitos[] = {
    {5, &EstadoPartida::ModoJuego},         {6, &EstadoPartida::SentidoJuego},
    {7, &EstadoPartida::SistemaReparto},    {8, &EstadoPartida::JugadorConNDobles},
    {9, &EstadoPartida::TurnoSalida},       {10, &EstadoPartida::PrimeraMano},
    {11, &EstadoPartida::PuntosQueSeSuman}, {12, &EstadoPartida::SistemaAnotacion},
    {13, &EstadoPartida::ParejaQueSeAnota}, {14, &EstadoPartida::GanadorSiEmpate},
    {15, &EstadoPartida::SalidaSiEmpate},
};

struct Indicador {
  int columna;
  bool EstadoPartida::*variable;
};
constexpr Indicador Indicadores[] = {
    {4, &EstadoPartida::TantosMasSalida},
    {16, &EstadoPartida::PausaEntreJugadas},
    {17, &EstadoPartida::PararSiPasa},
};

}  // namespace

void Sala::ArchivarNormas() {
  const EstadoPartida& p = c.partida;
  RegistroFijo r(LongitudNormas);
  r.PonNumero(1, 3, p.TantosPartida);
  for (const auto& i : Indicadores) r.PonTexto(i.columna, 1, p.*i.variable ? "1" : "0");
  for (const auto& d : Digitos) r.PonPrimerCaracter(d.columna, p.*d.variable);
  r.PonNumero(18, 2, p.FichasPorJugador);
  r.PonNumero(20, 2, p.RemanentesMonton);
  NormasMesa = r.Bytes();
}

void Sala::RestauraNormasPrevias() {
  // Never packed (the room was not entered): nothing to put back.
  if (NormasPrevias.size() != LongitudNormas) return;
  EstadoPartida& p = c.partida;
  const RegistroFijo r = RegistroFijo::DesdeBytes(NormasPrevias, LongitudNormas);
  p.TantosPartida = std::int16_t(r.LeeNumeroInicial(1, 3));
  for (const auto& i : Indicadores) p.*i.variable = r.LeeBytes(i.columna, 1) == "1";
  for (const auto& d : Digitos) p.*d.variable = std::int16_t(r.LeeNumeroInicial(d.columna, 1));
  p.FichasPorJugador = std::int16_t(r.LeeNumeroInicial(18, 2));
  p.RemanentesMonton = std::int16_t(r.LeeNumeroInicial(20, 2));
  // The step of play follows the direction, as wherever the direction is set.
  p.PasoSentido = p.SentidoJuego == 1 ? 1 : -1;
}

}  // namespace tarvelo
