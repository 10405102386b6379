// The connection phase's rules that need no socket: the recovery file's id,
// the seating on the administrator and the socket errors as numbers and texts.
#include "network_game/conexion_red.h"

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "network_game/textos_red.h"

#include <algorithm>

namespace tarvelo {

// Two reads make the id: record 1 gives the game code and the current hand, and the hand picks the
// second record, which gives the play. Any failed read or unusable hand number returns an empty
// string, which ConectaPartidaEnRed takes as having no adjourned game to resume.
std::string IdPartidaRecuperacion(const Contexto& c) {
  const std::string codigo(CodigoRecuperacion);
  std::string bytes;
  if (!LeeRegistroArchivo(c, codigo, 1, bytes)) return {};
  const RegistroFijo general = RegistroFijo::DesdeBytes(bytes);
  // The hand number chooses the record read next: only a hand the game file can hold.
  const auto mano = general.LeeNumero(193, 3);
  if (!mano || *mano < 1 || *mano > MaxManosPartida) return {};
  // Record 1 is the general one, so hand n stands in record n + 1: hand 12 is read from record 13.
  if (!LeeRegistroArchivo(c, codigo, *mano + 1, bytes)) return {};
  const RegistroFijo registroMano = RegistroFijo::DesdeBytes(bytes);
  // The hand is copied as its three stored bytes, not rebuilt from the number, so its padding
  // stays as written. The 12 + 3 + 2 bytes give the 17 characters that ConectaCliente sends.
  return general.LeeBytes(1, 12) + general.LeeBytes(193, 3) + registroMano.LeeBytes(6, 2);
}

void SientaJugadoresRed(Contexto& c, const std::array<bool, 4>& automaticos) {
  auto& p = c.partida;
  const auto& mesa = c.flujo.DatosMesaRed;
  // Indexed by seat number; the empty first entry stands for seat 0, which is not used, so seat 1
  // becomes "Robot O".
  static const char* const letras[] = {"", "O", "N", "E"};
  for (std::size_t s = 1; s <= 3; ++s) {
    const std::int16_t tipo = mesa.TipoJug[s];
    if (EsPuestoPersonaRed(tipo)) {
      p.NombreJugador[s] = NombreDeMesa(mesa.NombreEnMesa[s]);
      p.NivelJugador[s] = 100;
      p.EstadoJugador[s] = 1;
      p.FichasVisibles[s] = 1;
      // Control 2 is the computer and 3 a remote person, the same change ReanudaAplazada makes in
      // a resumed game.
      p.ControlJugador[s] = automaticos[s] ? 2 : 3;
      p.CaracterJugador[s] = 2;
    } else if (tipo == 3) {
      p.NombreJugador[s] = std::string("Robot ") + letras[s];
      p.NivelJugador[s] = std::clamp<std::int16_t>(mesa.NivelJug[s], 0, 100);
      p.EstadoJugador[s] = 1;
      p.FichasVisibles[s] = 1;
      p.ControlJugador[s] = 2;
      p.CaracterJugador[s] = 2;
    } else {
      // A seat not used, or of a kind the room does not hand over.
      p.NombreJugador[s] = "Inactivo";
      // Only the name and state change here: level, control and the rest keep their earlier
      // values.
      p.EstadoJugador[s] = 2;
    }
  }
  p.NombreJugador[4] = NombreDeMesa(mesa.NombreEnMesa[4]);
  p.NivelJugador[4] = 100;
  p.EstadoJugador[4] = 1;
  p.FichasVisibles[4] = 2;
  p.ControlJugador[4] = 1;
  p.CaracterJugador[4] = 2;
  // Runs once all four seats are set and before the two checks below, which depend on
  // NumJugadores.
  CalculaValoresDerivados(c);
  if (p.ModoJuego == 1 && p.NumJugadores != 4) p.ModoJuego = 2;
  // Four players with 8 tiles would need 32 of the 28, so they get 7; three with 9 need 27 and
  // keep them. Seven fits even four players, 28 exactly.
  if (p.FichasPorJugador * p.NumJugadores > 28) p.FichasPorJugador = 7;
}

// NuevoIntento branches on the refused and in-use numbers and remembers the others to show each
// once per phase, so two errors given one number would count as the same.
int NumeroErrorRed(QAbstractSocket::SocketError error) {
  using E = QAbstractSocket::SocketError;
  switch (error) {
    case E::ConnectionRefusedError: return ErrorRedRehusada;
    // The second is how this system reports the port of an earlier connection
    // to the same computer not yet freed.
    case E::AddressInUseError:
    case E::SocketAddressNotAvailableError: return ErrorRedDireccionEnUso;
    case E::RemoteHostClosedError: return ErrorRedCortada;
    case E::HostNotFoundError: return 11001;
    case E::SocketAccessError: return 10013;
    case E::SocketResourceError: return 10055;
    case E::SocketTimeoutError: return 10060;
    case E::DatagramTooLargeError: return 10040;
    case E::NetworkError: return 10050;
    case E::UnsupportedSocketOperationError: return 10045;
    case E::UnfinishedSocketOperationError: return 10036;
    case E::TemporaryError: return 10035;
    // Errors without a case keep distinct numbers, offset from Qt's own value:
    // ProxyAuthenticationRequiredError, 12, gives 10112.
    default: return 10100 + static_cast<int>(error);
  }
}

// Some errors with a number of their own, such as DatagramTooLargeError, share the general text at
// the end.
QString DescripcionErrorRed(QAbstractSocket::SocketError error) {
  using E = QAbstractSocket::SocketError;
  switch (error) {
    case E::ConnectionRefusedError: return QStringLiteral("El otro ordenador ha rechazado la conexión.");
    case E::AddressInUseError:
    case E::SocketAddressNotAvailableError:
      return QStringLiteral("La dirección local está todavía en uso.");
    case E::RemoteHostClosedError: return QStringLiteral("Se ha interrumpido la conexión.");
    case E::HostNotFoundError: return QStringLiteral("No se encuentra el ordenador indicado.");
    case E::SocketAccessError: return QStringLiteral("El sistema no permite usar la conexión.");
    case E::SocketResourceError: return QStringLiteral("El sistema no dispone de recursos para la conexión.");
    case E::SocketTimeoutError: return QStringLiteral("Se ha agotado el tiempo de espera de la conexión.");
    case E::NetworkError: return QStringLiteral("Se ha producido un error en la red.");
    default: return QStringLiteral("Error de comunicación en la red.");
  }
}

// A refusal starts "Se ha producido el error 10061 = " and its description follows.
std::string TextoErrorRed(QAbstractSocket::SocketError error) {
  return "Se ha producido el error " + FormateaNumero(NumeroErrorRed(error), "####0") + " = " +
         DescripcionErrorRed(error).toStdString();
}

}  // namespace tarvelo
