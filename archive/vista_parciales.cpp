// The accumulated statistics of the game of the hand list: the header lines (hands
// and plays counted, the highest- and lowest-scoring hands) and the table of fourteen
// columns for the players and, in a pairs game, the pairs, sorted by the column the
// user picked, in two pages of seven columns.
#include "archive/historico.h"

#include "archive/dibujo_historico.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "window_kit/superficie.h"

#include <QLineEdit>

namespace tarvelo {

namespace {

using namespace historico;

const QColor kMagenta(255, 0, 255);

// The header lines of each page; the first begins with 17 blanks.
const char* const kCabecera[2][2] = {
    {"                 Manos   Tantos  Puntos  Dobles  Fichas  Puntos  Dobles",
     "Jugadores       ganadas ganados reparto reparto s/jugar s/jugar s/jugar"},
    {"                 Pases   Pases  Cierres Cierres Cierres Cierres Valora-",
     "Jugadores       propina  recibe totales   gana   empata  pierde   ción"},
};

}  // namespace

void VentanaHistorico::CargaParciales() {
  Parciales = CalculaEstadisticasPartida(c_, [this](int k) { return LeeManoListada(Listada.Nombre, k); });
  Lis_Trabajo = ClavesParciales(c_.partida, Parciales, ColumnaOrden);
}

void VentanaHistorico::ListaParciales() {
  Superficie& d = *Pic_Dat;
  const EstadoPartida& p = c_.partida;
  const EstadisticasPartida& e = Parciales;
  const bool parejas = p.ModoJuego == 1;
  VistaParciales = true;
  PonVista(QStringLiteral("Salir de Acumulados de la partida actual"),
           QStringLiteral("Ayuda sobre Acumulados de la partida actual"), 2185, false, QString());
  Txt_Titulo->hide();
  Pic_InformaHis->hide();
  XColumnasResumen = 179;
  YCabeceraResumen = 220;
  AltoCabeceraResumen = 35;
  AnchoColumnaResumen = 56;

  CajaLlena(d, 15, 5, d.width() - 5, d.height(), Qt::white);
  d.GrosorLapiz = 1;
  d.TextoTransparente = true;
  d.Caja(126, 35, 126 + 355, 35 + 55, kNegro);
  int x = 136;
  Sigue(d, x, 45, kNegro, QStringLiteral("Datos acumulados de la partida "));
  Negrita(d, true);
  Sigue(d, x, 45, kRojo, Q(FechaDeCodigoPartida(p.CodigoPartida)));
  Centra(d, 305, 65, Q(p.TituloPartida).trimmed());
  Negrita(d, false);

  d.ColorTexto = kNegro;
  d.Escribe(68, 120, QStringLiteral("Total manos:       Total jugadas:       Promedio jugadas/mano:"));
  d.ColorTexto = kAzul;
  d.Escribe(157, 120, Numero(e.ManosContadas, "##0"));
  d.Escribe(304, 120, Numero(e.TotalJugadas, "##0"));
  if (e.ManosContadas != 0) d.Escribe(508, 120, Q(FormateaNumero(double(e.TotalJugadas) / e.ManosContadas, "##0.00")));
  // With no counted hand of a point or more there is no hand to name: the labels alone.
  auto extremo = [&](int y, const QString& etiqueta, int mano, int tantos) {
    int xe = 68;
    Sigue(d, xe, y, kNegro, etiqueta);
    if (mano == 0) return;
    QString texto = QStringLiteral("La mano ") + QString::number(mano) + QStringLiteral(" con ") +
                    Numero(tantos, "##0") + QStringLiteral(" puntos");
    if (p.SistemaAnotacion == 1)
      texto += QStringLiteral(" (") + QString::number(DecenasDeTantos(std::int16_t(tantos))) + QStringLiteral(" decenas)");
    Sigue(d, xe, y, kAzul, texto);
  };
  extremo(145, QStringLiteral("Mayor número de tantos: "), e.ManoMayor, e.TantosManoMayor);
  extremo(170, QStringLiteral("Menor número de tantos: "), e.ManoMenor, e.TantosManoMenor);

  // The table's frame.
  const int alto = parejas ? 190 : 135;
  d.Caja(38, 220, 38 + 533, 220 + alto, kGris);
  d.Linea(38, 255, 571, 255, kGris);
  for (int i = 0; i <= 6; ++i) d.Linea(179 + 56 * i, 220, 179 + 56 * i, 220 + alto, kGris);
  const int pagina = PaginaParciales == 2 ? 2 : 1;
  const int k = ColumnaOrden - 7 * (pagina - 1);
  if (k >= 1 && k <= 7) CeldaPulsada(d, 180 + 56 * (k - 1), 221, 54, 33);
  d.ColorTexto = kNegro;
  d.Escribe(71, 223, QString::fromUtf8(kCabecera[pagina - 1][0]));
  d.Escribe(71, 236, QString::fromUtf8(kCabecera[pagina - 1][1]));

  // Rows: the players largest first, then the pairs; the keys are read from the end.
  int y = 255;
  int filas = 0;
  const int hasta = parejas ? 0 : 2;
  for (int pos = 5; pos >= hasta; --pos) {
    if (pos >= int(Lis_Trabajo.size())) continue;
    const std::string& clave = Lis_Trabajo[std::size_t(pos)];
    const int i = clave[6] - '0';
    if (!parejas)
      d.ColorTexto = kVerde;
    else
      d.ColorTexto = (i == 1 || i == 3 || i == 6) ? kVerde : kMagenta;
    QString etiqueta;
    if (i <= 4)
      etiqueta = Nombre(p, i);
    else if (i == 5)
      etiqueta = Nombre(p, 2) + QStringLiteral("/") + Nombre(p, 4);
    else
      etiqueta = Nombre(p, 3) + QStringLiteral("/") + Nombre(p, 1);
    d.Escribe(42, y + 5, etiqueta);
    for (int c = 1; c <= 7; ++c) {
      const std::size_t desde = std::size_t(3 + 5 * c + 35 * (pagina - 1) - 1);
      const QString valor = Numero(std::stoi(clave.substr(desde, 5)), "####0");
      d.Escribe(169 + 56 * c - d.AnchoTexto(valor), y + 5, valor);
    }
    const int abajo = y + 25;
    ++filas;
    if (parejas && filas == 4) {
      CajaLlena(d, 39, abajo + 1, 39 + 531, abajo + 1 + 5, kPlata);
      y = abajo + 5;
    } else {
      d.Linea(39, abajo, 39 + 532, abajo, kGris);
      y = abajo;
    }
  }
  d.Refresca();
}

}  // namespace tarvelo
