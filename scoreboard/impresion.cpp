// The print run. The page is kept as what was printed on it (texts at pen positions and
// the table picture) rather than as pixels, so that the printer receives real text at
// its own resolution; its coordinates are the page picture's pixels all the same, and
// every rule of the run (line height, page breaks) works in them.
#include "scoreboard/impresion.h"

#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/superficie.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

constexpr std::uint32_t kNegro = 0x000000;
constexpr std::uint32_t kVerdeOscuro = 0x008000;

const QString kSalto = QStringLiteral("\r\n");

QString Texto(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::unique_ptr<QPrinter> ImpresoraPredeterminada() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PaginaImpresion::PaginaImpresion() = default;

QFont PaginaImpresion::Fuente() const { return FuenteKit(kFuenteFija, 13, Negrita); }

int PaginaImpresion::AltoLinea() const { return QFontMetrics(Fuente()).height(); }

void PaginaImpresion::Imprime(const QString& texto) {
  const QStringList partes = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (qsizetype i = 0; i < partes.size(); ++i) {
    if (i > 0) FinLinea();
    const QString& parte = partes[i];
    if (parte.isEmpty()) continue;
    Textos.push_back({X, Y, parte, Color, Negrita});
    X += float(QFontMetricsF(Fuente()).horizontalAdvance(parte));
  }
}

void PaginaImpresion::FinLinea() {
  X = 0;
  Y += float(AltoLinea());
}

void PaginaImpresion::Imagen(int x, int y, const QImage& imagen) { Dibujos.push_back({x, y, imagen}); }

void PaginaImpresion::Borra() {
  Textos.clear();
  Dibujos.clear();
  X = 0;
  Y = 0;
}

void PaginaImpresion::Pinta(QPainter& pintor) const {
  pintor.save();
  pintor.setClipRect(QRectF(0, 0, Ancho, Alto));
  for (const Dibujo& d : Dibujos) pintor.drawImage(QPoint(d.X, d.Y), d.Imagen);
  QFont normal = FuenteKit(kFuenteFija, 13, false), negrita = FuenteKit(kFuenteFija, 13, true);
  const float ascenso = float(QFontMetricsF(normal).ascent());
  for (const Texto& t : Textos) {
    pintor.setFont(t.Negrita ? negrita : normal);
    pintor.setPen(t.Color);
    pintor.drawText(QPointF(t.X, t.Y + ascenso), t.Cadena);
  }
  pintor.restore();
}

QImage PaginaImpresion::Imagen() const {
  QImage img(std::max(1, Ancho), std::max(1, int(std::ceil(Alto))), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter pintor(&img);
  Pinta(pintor);
  return img;
}

std::vector<QString> LineasAnalisis(const QString& t) {
  const int largo = int(t.size());
  // Whether the two characters after position p (1 = first) are a line break.
  auto salto = [&](int p) { return p + 1 < largo && t[p] == QLatin1Char('\r') && t[p + 1] == QLatin1Char('\n'); };
  std::vector<QString> lineas;
  int b = 1, p = 0;
  do {
    const bool fin = salto(p);
    if (fin || p - b + 1 == CaracteresLineaAnalisis || p == largo) {
      if (!fin && p < largo) {
        // The limit was reached inside the text: end at the last blank, or at the
        // limit itself when the line has none.
        int q = p;
        while (q >= b && t[q - 1] != QLatin1Char(' ')) --q;
        if (q >= b) p = q;
      }
      lineas.push_back(t.mid(b - 1, p - b + 1));
      if (salto(p)) p += 2;
      b = p + 1;
    }
    ++p;
  } while (p <= largo);
  return lineas;
}

namespace {

QString FaltaImpresora() {
  return QStringLiteral(
      "No se puede imprimir porque no hay ninguna impresora predeterminada. Elija una impresora "
      "predeterminada en la configuración del sistema y vuelva a intentarlo.");
}

QString AnchoNulo() {
  return QStringLiteral(
      "No se puede imprimir porque la impresora predeterminada no indica el ancho de su zona de impresión. "
      "Compruebe la impresora y vuelva a intentarlo.");
}

QString ErrorImpresora(int pagina) {
  return QStringLiteral("La impresora predeterminada ha dado un error al imprimir la página %1. "
                        "Compruebe la impresora y vuelva a intentarlo.")
      .arg(pagina);
}

// The header: title, dates and, for a game imported from the room, its numbers and pairs.
void ImprimeCabecera(const Contexto& c, PaginaImpresion& pag) {
  const EstadoPartida& p = c.partida;
  pag.Color = ColorBGR(kNegro);
  pag.FinLinea();
  pag.X = 3;
  pag.Imprime(QStringLiteral("Título..: "));
  pag.Color = ColorBGR(kRojo);
  pag.Imprime(Texto(p.TituloPartida).leftJustified(30, QLatin1Char(' '), true));
  pag.FinLinea();
  pag.X = 3;
  pag.Color = ColorBGR(kNegro);
  pag.Imprime(QStringLiteral("Comienza: "));
  pag.Color = ColorBGR(kVerdeOscuro);
  pag.Imprime(Texto(FechaDeCodigoPartida(p.CodigoPartida)));
  pag.FinLinea();
  pag.X = 3;
  pag.Color = ColorBGR(kNegro);
  pag.Imprime(QStringLiteral("Finaliza: "));
  pag.Color = ColorBGR(kVerdeOscuro);
  pag.Imprime(p.PartidaEnJuego ? QStringLiteral("Sin finalizar") : Texto(FechaDeCodigoPartida(p.FechaFinPartida)));
  pag.FinLinea();
  if (!p.PartidaImportada) return;

  if (p.NumeroPartidaSala != 0) {
    pag.X = 3;
    pag.Color = ColorBGR(kNegro);
    pag.Imprime(QStringLiteral("Partida.: "));
    pag.Color = ColorBGR(kAzul);
    pag.Imprime(QString::number(p.NumeroPartidaSala) + QStringLiteral("    "));
  }
  if (p.NumeroMesaSala != 0) {
    pag.Color = ColorBGR(kNegro);
    pag.Imprime(QStringLiteral("Mesa: "));
    pag.Color = ColorBGR(kAzul);
    pag.Imprime(QString::number(p.NumeroMesaSala));
    pag.FinLinea();
  }
  auto usuario = [&](int j) { return Texto(p.UsuarioPartida[std::size_t(j)]).trimmed(); };
  auto nivel = [&](int j) {
    return QStringLiteral(" (") + Texto(FormateaNumero(p.NivelUsuarioPartida[std::size_t(j)], "#0")) +
           QStringLiteral(")");
  };
  if (usuario(1).isEmpty()) return;
  // One line per pair, beginning with the leader of the game's first hand and then the
  // player after him; a leader seat outside the table has no pairs to name.
  std::int16_t j = p.JugadorSalidaPartida;
  for (int linea = 0; linea < 2 && EsPuesto(j); ++linea) {
    const std::int16_t companero = Companero[std::size_t(j)];
    pag.Color = ColorBGR(kAzul);
    QString texto = usuario(j);
    if (p.NivelUsuarioPartida[std::size_t(j)] != 0) texto += nivel(j);
    texto += QStringLiteral(" y ") + usuario(companero);
    texto += p.NivelUsuarioPartida[std::size_t(companero)] != 0 ? nivel(companero) : QStringLiteral(" ");
    pag.Imprime(texto);
    pag.Color = ColorBGR(kVerdeOscuro);
    pag.Imprime(QStringLiteral(" (") +
                Texto(p.NombrePareja[std::size_t(ParejaJugador[std::size_t(companero)])]).trimmed() +
                QStringLiteral(")"));
    pag.FinLinea();
    j = companero;
    RetrocedeJugador(c, j);
  }
}

// One line of the development: the player right-aligned in 9, the tile or the action, and
// whether he had to think.
QString LineaDesarrollo(const Contexto& c, const RegJugada& r) {
  const QString nombre = EsPuesto(r.Jugador) ? Texto(c.partida.NombreJugador[std::size_t(r.Jugador)]) : QString();
  QString linea = Texto(FormateaTexto(nombre.toStdString(), "@@@@@@@@@")) + QStringLiteral("  ");
  if (r.Accion == JugadaPase) return linea + QStringLiteral("Pasa     ");
  if (r.Accion == JugadaRobo) return linea + QStringLiteral("Roba     ");
  return linea + QString::number(r.CaraCubre) + QStringLiteral("/") + QString::number(r.CaraAbre) +
         QStringLiteral("    ") + (r.FuePensada != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
}

}  // namespace

ResultadoImpresion Imprime(const Contexto& c, const DatosImpresion& d, const FabricaImpresora& fabrica,
                           const std::function<void(const PaginaImpresion&)>& alSacarPagina) {
  ResultadoImpresion res;
  std::unique_ptr<QPrinter> impresora = fabrica ? fabrica() : nullptr;
  if (!impresora) {
    res.Fallo = FaltaImpresora();
    return res;
  }
  const int milimetros = impresora->widthMM();
  if (milimetros <= 0) {
    res.Fallo = AnchoNulo();
    return res;
  }
  // A width at or above the printable width prints at the printable width.
  const float s = std::min(1.0f, float(c.ajustes.AnchoImpresion) / float(milimetros));

  PaginaImpresion pag;
  pag.Negrita = true;
  // At least as wide as an analysis line, whose last characters would otherwise be lost.
  const int anchoLinea =
      int(std::ceil(QFontMetricsF(pag.Fuente()).horizontalAdvance(QString(CaracteresLineaAnalisis, QLatin1Char('M')))));
  pag.Ancho = std::max(d.AnchoMesa, anchoLinea);
  pag.Alto = float(pag.Ancho) * 1.41f;
  if (s < 1) pag.Alto /= s;

  // Page output: the page stretched into the printable area, a document of its own.
  auto sacaPagina = [&]() -> bool {
    if (!impresora) impresora = fabrica();
    if (!impresora) {
      res.Fallo = FaltaImpresora();
      return false;
    }
    QPainter pintor;
    bool bien = pintor.begin(impresora.get());
    if (bien) {
      const double izq = MargenIzquierdoTwips / 1440.0 * impresora->logicalDpiX();
      const double sup = MargenSuperiorTwips / 1440.0 * impresora->logicalDpiY();
      const double anchoImpresora = impresora->width(), altoImpresora = impresora->height();
      // Held inside the printable area: not past its right edge, and the page's bottom
      // lines above its bottom edge.
      const double ancho = std::min(anchoImpresora * s, anchoImpresora - izq);
      const double alto = altoImpresora - sup;
      pintor.translate(izq, sup);
      pintor.scale(ancho / pag.Ancho, alto / double(pag.Alto));
      pag.Pinta(pintor);
      bien = pintor.end();
    }
    if (!bien || impresora->printerState() == QPrinter::Error) {
      res.Fallo = ErrorImpresora(res.Paginas + 1);
      return false;
    }
    impresora.reset();
    ++res.Paginas;
    if (alSacarPagina) alSacarPagina(pag);
    pag.Borra();
    return true;
  };

  ImprimeCabecera(c, pag);
  int y0 = RedondeaEntero(pag.Y + 22);
  if (c.ajustes.ImprimirMesa && d.Mesa) {
    pag.Imagen(0, y0, d.Mesa->copy(0, 0, d.AnchoMesa, d.AltoPantalla));
    y0 += d.AltoPantalla;
  }
  pag.Negrita = false;
  pag.X = 0;
  pag.Y = float(y0 + 28);

  if (c.ajustes.ImprimirDesarrollo) {
    const EstadoMesa& m = c.mesa;
    pag.Color = ColorBGR(kNegro);
    pag.X = 3;
    pag.Imprime(QStringLiteral(" Jugador  Ficha Piensa"));
    pag.FinLinea();
    pag.Imprime(QStringLiteral("========= ===== ======"));
    pag.FinLinea();
    pag.Color = ColorBGR(kAzul);
    // The last record of a hand on the table belongs to the turn in progress.
    const int n = std::clamp(m.NumJugada - (m.ManoEnJuego ? 1 : 0), 0, int(m.Jugadas.size()) - 1);
    for (int i = 1; i <= n; ++i) {
      if (pag.Y > pag.Alto - 25 && !sacaPagina()) return res;
      pag.Imprime(LineaDesarrollo(c, m.Jugadas[std::size_t(i)]));
      pag.FinLinea();
    }
    pag.FinLinea();
  }

  if (c.ajustes.ImprimirAnalisis) {
    pag.Color = ColorBGR(kNegro);
    for (const QString& linea : LineasAnalisis(Texto(c.eleccion.Tex_Ana))) {
      if (pag.Y > pag.Alto - 110 && !sacaPagina()) return res;
      pag.Imprime(linea);
      pag.FinLinea();
    }
  }

  if (pag.Y != 0) sacaPagina();
  return res;
}

}  // namespace tarvelo
