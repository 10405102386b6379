// The totals over every finished game of the list: games, hands and points won by each
// player and by each pair of partners, players first and pairs on pages of their own,
// fifteen rows a page, sorted by the column the user picked.
#include "archive/historico.h"

#include "archive/dibujo_historico.h"
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "window_kit/superficie.h"

namespace tarvelo {

namespace {

using namespace historico;

const QColor kGranate(128, 0, 0);

// A counter of a row: the six digits at its 1-based position of the key.
QString Contador(const QString& fila, int posicion) { return Numero(fila.mid(posicion - 1, 6).toInt(), "#####0"); }

}  // namespace

void VentanaHistorico::CargaTotales() {
  Acumulados acumulados;
  // A file that cannot be read, or whose record is refused, adds nothing.
  for (const std::string& nombre : Lis_Partidas)
    if (LeeGeneralListado(nombre)) AcumulaPartida(c_.partida, acumulados);
  Lis_Acumu.clear();
  for (const std::string& fila : FilasTotales(acumulados, ColumnaOrden, FilasPaginaTotales))
    Lis_Acumu.push_back(QString::fromStdString(Cp1252AUtf8(fila)));
}

void VentanaHistorico::ListaTotales() {
  if (Lis_Acumu.empty()) {
    c_.kit->MuestraMensaje("Histórico de partidas",
                           "No se ha encontrado en el Histórico ninguna partida finalizada,  por lo que no se puede "
                           "mostrar ningún dato de acumulados.",
                           3, 1, 2181);
    return;
  }
  Superficie& d = *Pic_Dat;
  const int filas = int(Lis_Acumu.size());
  VistaTotales = true;
  UltimaPaginaTotales = (filas - 1) / FilasPaginaTotales * FilasPaginaTotales;
  PonVista(QStringLiteral("Salir de Acumulados de partidas finalizadas"),
           QStringLiteral("Ayuda sobre Acumulados de partidas finalizadas"), 2184, false, QString());
  XColumnasResumen = 222;
  YCabeceraResumen = 45;
  AltoCabeceraResumen = 20;
  AnchoColumnaResumen = 100;
  const int primera = std::clamp(PrimeraFilaTotales, 0, filas - 1);
  const bool parejas = Lis_Acumu[std::size_t(primera)].startsWith(QLatin1Char('1'));

  CajaLlena(d, 15, 5, d.width() - 5, d.height(), Qt::white);
  d.GrosorLapiz = 1;
  d.TextoTransparente = true;
  Negrita(d, true);
  d.ColorTexto = kGranate;
  d.Escribe(195, 16, parejas ? QStringLiteral("Datos acumulados por parejas") : QStringLiteral("Datos acumulados por jugadores"));
  Negrita(d, false);

  d.Caja(82, 45, 82 + 440, 45 + 395, kGris);
  d.Linea(82, 65, 522, 65, kGris);
  for (int x : {222, 322, 422}) d.Linea(x, 45, x, 45 + 395, kGris);
  for (int y = 90; y <= 415; y += 25) d.Linea(83, y, 83 + 439, y, kGris);
  const int columna = std::clamp(ColumnaOrden, 1, 3);
  CeldaPulsada(d, 223 + 100 * (columna - 1), 46, 98, 18);
  d.ColorTexto = kNegro;
  d.Escribe(127, 48, (parejas ? QStringLiteral("Pareja ") : QStringLiteral("Jugador")) +
                         QStringLiteral("          Partidas        Manos        Tantos"));

  d.ColorTexto = kAzul;
  const int desde = parejas ? 44 : 26;
  int y = 71;
  for (int i = primera; i < primera + FilasPaginaTotales && i < filas; ++i) {
    const QString& fila = Lis_Acumu[std::size_t(i)];
    if (fila.trimmed().isEmpty()) continue;
    const QString nombre1 = fila.mid(7, 9).trimmed(), nombre2 = fila.mid(16, 9).trimmed();
    if (parejas)
      d.Escribe(87, y, nombre1 + QStringLiteral("/") + nombre2);
    else
      d.Escribe(127, y, nombre1);
    for (int c = 0; c < 3; ++c) {
      const QString valor = Contador(fila, desde + 6 * c);
      d.Escribe(291 + 100 * c - d.AnchoTexto(valor), y, valor);
    }
    y += 25;
  }
  d.Refresca();
}

}  // namespace tarvelo
