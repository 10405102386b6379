// The players' name boxes round the table: a small box per seated player beside his
// hand, the name written letter by letter at a 13-pixel pitch, one letter under the
// other for the side seats. The last box drawn is remembered, so that the picking deal
// can blink it by restoring that area from the clean table.
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"
#include "window_kit/superficie.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace tarvelo {

namespace {

constexpr long kFondoNombre = 0x4060C0;
constexpr long kClaroNombre = 0x7C9CFC;
constexpr long kOscuroNombre = 0x042484;
constexpr long kAmarillo = 0x00FFFF;
constexpr long kVerde = 0x00FF00;
constexpr long kRojoClaro = 0x5050FF;
constexpr int kPasoLetras = 13;
constexpr int kLetrasNombre = 9;

}  // namespace

Rectangulo CajaNombreJugador(const DisposicionMesa& d, int jugador, int fichasVisibles) {
  const LimitesManos& L = d.Limites;
  const int corrimiento = fichasVisibles == 1 ? 2 : 12;
  switch (jugador) {
    case 1: return {0, L.IniManoIzq + RedondeaMitad(L.FinManoIzq - L.IniManoIzq) - 62 - corrimiento, 17, 123};
    case 2: return {d.CentroX - 62 - corrimiento, 0, 123, 17};
    case 3:
      return {d.AnchoMesa - 18, L.IniManoDer + RedondeaMitad(L.FinManoDer - L.IniManoDer) - 62 - corrimiento, 17,
              123};
    case 4: return {d.CentroX - 62, d.AltoPantalla - 19, 123, 17};
    default: return {};
  }
}

void Mesa::DibujaNombresJugadores() {
  const EstadoFlujo& f = c.flujo;
  const EstadoPartida& p = c.partida;
  const EstadoAjustes& a = c.ajustes;
  const QFont fuente = FuenteKit(kFuenteSans, 9, true);
  const QFontMetrics medidas(fuente);
  QPainter pintor(&lienzo_);
  pintor.setFont(fuente);
  // While tiles are picked, the seats that have picked keep their boxes and those still
  // to pick have none; the picker's box comes last, as the one its blink restores.
  std::array<int, 4> orden{1, 2, 3, 4};
  if (f.EligiendoFicha)
    std::stable_partition(orden.begin(), orden.end(), [&](int i) { return i != f.JugadorEligiendo; });
  for (const int i : orden) {
    const std::size_t s = std::size_t(i);
    if (p.EstadoJugador[s] != 1) continue;
    if (f.EligiendoFicha && i != f.JugadorEligiendo && c.mesa.FichasEnMano[s] == 0) continue;

    long color = a.ColorearFichas ? 0 : kAmarillo;
    if (i == c.mesa.JugadorTurno && c.mesa.ManoEnJuego) {
      const long propio = a.ColorJugador[s];
      color = a.ColorearFichas && (propio == 0xFFFF80 || propio == 0x80FF80) ? kRojoClaro : kVerde;
    }

    const Rectangulo r = CajaNombreJugador(Disposicion, i, p.FichasVisibles[s]);
    Estado.PosNombreX = r.Izq;
    Estado.PosNombreY = r.Sup;
    Estado.AnchoNombre = r.Ancho;
    Estado.AltoNombre = r.Alto;
    const int X = r.Izq, Y = r.Sup, w = r.Ancho, h = r.Alto;
    RellenaCaja(lienzo_, X, Y, X + w, Y + h, ColorDeBgr(kFondoNombre));
    LineaHorizontal(lienzo_, X, Y, w + 1, ColorDeBgr(kClaroNombre));
    LineaHorizontal(lienzo_, X, Y + h, w + 1, ColorDeBgr(kClaroNombre));
    LineaVertical(lienzo_, X, Y, h + 1, ColorDeBgr(kClaroNombre));
    LineaVertical(lienzo_, X + w, Y, h + 1, ColorDeBgr(kClaroNombre));
    LineaHorizontal(lienzo_, X, Y, w, ColorDeBgr(kOscuroNombre));
    LineaVertical(lienzo_, X, Y, h, ColorDeBgr(kOscuroNombre));
    if (a.ColorearFichas) RellenaCaja(lienzo_, X + 1, Y + 1, X + w - 1, Y + h - 1, ColorDeBgr(a.ColorJugador[s]));

    const QString nombre = QString::fromStdString(p.NombreJugador[s]);
    const int n = int(QString::fromStdString(RecortaBlancos(p.NombreJugador[s])).size());
    const bool lateral = i == 1 || i == 3;
    const int centro = lateral ? Y + 62 : (i == 2 ? X + 62 : Disposicion.CentroX);
    const int inicio = centro - RedondeaMitad(n * kPasoLetras) - 2;
    pintor.setPen(QColor::fromRgb(ColorDeBgr(color)));
    for (int k = 1; k <= kLetrasNombre && k <= nombre.size(); ++k) {
      const QString letra = nombre.mid(k - 1, 1);
      const int ancho = medidas.horizontalAdvance(letra);
      int x = 0, y = 0;
      if (lateral) {
        x = ancho > 10 ? X + 4 : X + 5 + (10 - ancho) / 2;
        y = inicio + kPasoLetras * (k - 1);
      } else {
        x = inicio + kPasoLetras * (k - 1) + 10 - ancho / 2;
        y = Y + 1;
      }
      pintor.drawText(x, y + medidas.ascent(), letra);
    }
  }
  update();
}

void Mesa::BorraNombreJugador() {
  const EstadoVentanaMesa& e = Estado;
  CopiaOpaca(lienzo_, e.PosNombreX, e.PosNombreY, Pic_Marmol, e.PosNombreX, e.PosNombreY, e.AnchoNombre + 1,
             e.AltoNombre + 1);
  update();
}

}  // namespace tarvelo
