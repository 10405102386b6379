// Texts of the waiting panel, the connection panel and the turn text.
#include "network_game/textos_red.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/texto1252.h"
#include "network_game/conexion_red.h"

namespace tarvelo {

std::string NombreDeMesa(const std::string& nombre) {
  // The name is converted before it is sized, so the 9 counts characters and not UTF-8 bytes, and
  // an accented letter is never cut in half.
  std::string b = Utf8ACp1252(nombre);
  b.resize(9, ' ');
  return Cp1252AUtf8(b);
}

std::string TextoConEspera(const std::string& texto, std::int32_t segundos) {
  const std::int32_t m = segundos / 60;
  // 125 seconds give m = 2 and r = 5, shown as "2 minutos y 5 segundos."; 45 seconds leave m at 0
  // and show the seconds alone.
  const std::int32_t r = segundos - 60 * m;
  std::string linea = texto + SaltoLineaRed + std::string(12, ' ') + "Tiempo de espera: ";
  if (m != 0) linea += FormateaNumero(m, "##0") + (m == 1 ? " minuto y " : " minutos y ");
  return linea + FormateaNumero(r, "#0") + " segundos.";
}

// Lineas is added up from a fixed number per block, not measured from Texto, so a block that gains
// or loses lines needs its number changed too.
TextoPanelRed TextoEstadoConexion(const Contexto& c, int puertoBase, const std::array<bool, 4>& automaticos) {
  const auto& f = c.flujo;
  TextoPanelRed t;
  if (f.RolRed == 1) {
    t.Titulo = f.PuestosRemotos == 1 ? "Conectando con jugador en red" : "Conectando con jugadores en red";
    int personas = 0;
    for (std::size_t s = 1; s <= 3; ++s) {
      if (!EsPuestoPersonaRed(f.DatosMesaRed.TipoJug[s]) || automaticos[s]) continue;
      // Counted only after the skip, so Lineas matches the seats really listed.
      ++personas;
      t.Texto += "Jugador " + NombreDeMesa(f.DatosMesaRed.NombreEnMesa[s]) +
                 (f.ConectadoRed[s] ? ": CONECTADO" : ": Pendiente de conexión") + SaltoLineaRed;
    }
    // One line per seat listed (the remote seats to connect, unless one was
    // lost and left to the computer while connecting).
    t.Lineas = static_cast<std::int16_t>(personas + 3);
  } else {
    t.Titulo = "Conectando con Administrador";
    t.Texto = "Se está realizando la conexión con el Administrador de la partida. Permanezca a la espera." +
              SaltoLineaRed;
    t.Lineas = 5;
    if (f.DireccionEnUso) {
      t.Texto += SaltoLineaRed +
                 "Antes de efectuar la reconexión el programa debe esperar que el sistema operativo libere "
                 "completamente el puerto utilizado en la anterior conexión." +
                 SaltoLineaRed;
      t.Lineas = static_cast<std::int16_t>(t.Lineas + 4);
    }
  }
  t.Texto += SaltoLineaRed +
             "Tenga en cuenta que para conectarse con  los  otros  participantes en la partida deberá tener "
             "abiertos en su router los puertos " +
             std::to_string(puertoBase + 1) + " a " + std::to_string(puertoBase + 4) + " para el protocolo TCP." +
             SaltoLineaRed;
  // Added for both roles: an administrator listing two seats ends with 2 + 3 + 4 = 9, a client
  // with 9, or 13 while its address is in use.
  t.Lineas = static_cast<std::int16_t>(t.Lineas + 4);
  return t;
}

std::string TiempoTurno(std::int32_t segundos) {
  // A negative time shows as "0:00". Minutes are not carried into hours: 3725 seconds give
  // "62:05".
  const std::int32_t s = segundos < 0 ? 0 : segundos;
  return FormateaNumero(s / 60, "##0") + ":" + FormateaNumero(s % 60, "00");
}

}  // namespace tarvelo
