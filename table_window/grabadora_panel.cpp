// The recorder panel: its size and list follow the recorder's state, and it is
// rebuilt whole from the recorder sheet on every call, its transparent corners
// showing the clean table behind it.
#include "table_window/grabadora_panel.h"

#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <algorithm>

namespace tarvelo {

// Besides returning the geometry, this writes the corrected state back to c.flujo.EstadoGrabadora
// on every call. A caller that must not move the list passes a copy of the panel state with a
// scroll flag set, as RatonGrabadora::Geometria does.
GeometriaGrabadora CalculaGeometriaGrabadora(Contexto& c, EstadoPanelGrabadora& e,
                                             int iniManoInf, int xManoIzq, int altoPantalla) {
  EstadoFlujo& f = c.flujo;
  const int ultima = std::max<int>(0, c.mesa.UltimaJugadaGrabada);
  GeometriaGrabadora g;

  // A state outside 1 to 3 counts as collapsed. While the recorder is on the panel is never
  // collapsed; while it is off, ListaJugadas 2 keeps it collapsed, and ListaJugadas 1 opens it
  // once a play is recorded. That last test comes second, so it also wins over
  // EsperandoConexiones.
  int estado = f.EstadoGrabadora >= 1 && f.EstadoGrabadora <= 3 ? f.EstadoGrabadora : 1;
  if (f.GrabadoraEncendida) {
    if (estado == 1) estado = 2;
  } else {
    if (c.ajustes.ListaJugadas == 2 || f.EsperandoConexiones) estado = 1;
    if (ultima >= 1 && c.ajustes.ListaJugadas == 1 && estado == 1) estado = 2;
  }
  f.EstadoGrabadora = std::int16_t(estado);
  g.Estado = estado;

  const int pedidas = estado == 1 ? 0 : (estado == 2 ? 5 : ultima);
  // A hand holds up to 56 plays: all of them would not fit on a small screen.
  const int caben = altoPantalla > 0 ? std::max(0, (altoPantalla - 42) / AltoLineaGrabadora) : pedidas;
  // On a screen 600 high (600 - 42) / 11 gives 50 lines, so a request for 56 shows 50 and sets
  // Recortada.
  g.Lineas = std::min(pedidas, caben);
  g.Recortada = g.Lineas < pedidas;

  const int n = c.mesa.NumJugada - 1;
  if (!e.SubiendoLista && !e.BajandoLista) {
    // With 20 plays and five lines the list starts at 16. While the recorder is on it must also
    // hold play n: n = 12 pulls the start back to 12, n = 18 leaves it at 16.
    int primera = ultima >= 5 ? ultima - g.Lineas + 1 : 1;
    if (f.GrabadoraEncendida) {
      if (n < 1) primera = 1;
      else if (n < primera) primera = n;
      else if (n > primera + g.Lineas - 1) primera = n - g.Lineas + 1;
    } else {
      // With 3 plays and five lines this gives -1, hence the floor of 1.
      primera = ultima - g.Lineas + 1;
      if (primera < 1 || estado == 3) primera = 1;
    }
    e.PrimeraJugadaLista = primera;
  }
  g.Primera = std::max(1, e.PrimeraJugadaLista);

  g.FlechaArribaActiva = estado >= 2 && g.Primera > 1;
  g.FlechaAbajoActiva = estado >= 2 && g.Primera + g.Lineas - 1 < ultima;

  // Five lines give a height of 97, which puts the buttons at 68 and the arrows at 30 and 47.
  // These offsets count from the bottom edge, as do the hit ranges in RatonGrabadora, so both must
  // change together.
  g.Alto = estado == 1 ? AltoGrabadoraPlegada : AltoLineaGrabadora * g.Lineas + 42;
  g.Izq = std::min(RedondeaMitad(iniManoInf - AnchoGrabadora), xManoIzq);
  if (c.partida.NumJugadores < 4) g.Izq = 0;
  g.Sup = altoPantalla - g.Alto;
  g.YBotones = g.Alto - 29;
  g.YFlechaArriba = g.Alto - 67;
  g.YFlechaAbajo = g.Alto - 50;
  return g;
}

QString TextoLineaGrabadora(const Contexto& c, int k) {
  const EstadoMesa& m = c.mesa;
  if (k >= 1 && k <= m.UltimaJugadaGrabada) {
    // UltimaJugadaGrabada is not trusted as an index: a play beyond the end of the vector gives an
    // empty line.
    if (k >= int(m.Jugadas.size())) return QString();
    const RegJugada& r = m.Jugadas[std::size_t(k)];
    const QString nombre = r.Jugador >= 1 && r.Jugador <= 4
                               ? QString::fromStdString(c.partida.NombreJugador[std::size_t(r.Jugador)]).left(9)
                               : QString();
    QString jugada;
    // Draws and passes are told by Accion before the faces are read. Of each face only the last
    // digit is shown, so 16 and 14 read "6-4".
    if (r.Accion == JugadaRobo) jugada = QStringLiteral("Roba");
    else if (r.Accion == JugadaPase) jugada = QStringLiteral("Pasa");
    else jugada = QStringLiteral("%1-%2").arg(r.CaraCubre % 10).arg(r.CaraAbre % 10);
    return QString::number(k).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') +
           nombre.leftJustified(9, QLatin1Char(' ')) + QLatin1Char(' ') + jugada +
           (r.FuePensada != 0 ? QStringLiteral(" ?") : QStringLiteral("  "));
  }
  if (k == m.UltimaJugadaGrabada + 1 && m.ManoTerminada) return QStringLiteral("Final de la mano");
  return QString();
}

void Mesa::DibujaGrabadora() {
  Superficie* panel = Paneles.Pic_Grabadora;
  if (!panel) return;
  const DisposicionMesa& d = Disposicion;
  EstadoPanelGrabadora& e = Paneles.Grabadora;
  const GeometriaGrabadora g =
      CalculaGeometriaGrabadora(c, e, d.Limites.IniManoInf, d.Limites.XManoIzq, d.AltoPantalla);
  const QImage& hoja = Paneles.Pic_BmpGraba;

  panel->setGeometry(g.Izq, g.Sup, AnchoGrabadora, g.Alto);
  QImage& im = panel->Imagen();
  // CopiaOpaca clips to both pictures, so any part of the panel outside Pic_Marmol keeps this
  // black instead of old pixels.
  im.fill(Qt::black);
  CopiaOpaca(im, 0, 0, Pic_Marmol, g.Izq, g.Sup, AnchoGrabadora, g.Alto);

  CopiaEnmascarada(im, 0, g.Alto - 37, hoja, 0, 74, 0, 18, AnchoGrabadora, 37);
  if (g.Estado >= 2) {
    // Strips 11 high are stacked upwards from the bottom. At a height of 97 the seven strips start
    // at 72, 61 and so on up to 6, where they meet the 6-row top edge. They overlap the button
    // row, which therefore has to be drawn after them.
    for (int i = 0; i < g.Lineas + 2; ++i)
      CopiaOpaca(im, 0, g.Alto - 25 - AltoLineaGrabadora * i, hoja, 0, 6, AnchoGrabadora, 11);
    CopiaEnmascarada(im, 0, 0, hoja, 0, 56, 0, 0, AnchoGrabadora, 6);
  }

  const int yBotones = g.YBotones;
  CopiaOpaca(im, 8, yBotones, hoja, 8, 112, 150, 21);
  if (c.flujo.GrabadoraEncendida) CopiaOpaca(im, 8, yBotones, hoja, 8, 134, 21, 21);
  // The order matches IzqBotonGrabadora from index 1, since index 0 is the on/off button. Only the
  // first flag set is drawn down.
  const bool acciones[5] = {e.RetrocesoContinuo, e.RetrocesoSimple, e.AvanceSimple, e.AvanceContinuo,
                            e.RestaurandoJugadas};
  for (int i = 0; i < 5; ++i)
    if (acciones[i]) {
      const int x = IzqBotonGrabadora[i + 1];
      CopiaOpaca(im, x, yBotones, hoja, x, 134, 21, 21);
      break;
    }

  if (g.Estado >= 2) {
    CopiaOpaca(im, XFlechasGrabadora, g.YFlechaArriba, hoja, 8, e.SubiendoLista ? 170 : 156, 15, 13);
    CopiaOpaca(im, XFlechasGrabadora, g.YFlechaAbajo, hoja, 24, e.BajandoLista ? 170 : 156, 15, 13);
    const int xt = XBotonTamanoGrabadora, yt = YBotonTamanoGrabadora;
    if (g.Estado == 2 && c.mesa.UltimaJugadaGrabada > 5) CopiaOpaca(im, xt, yt, hoja, 40, 156, 17, 15);
    else if (g.Estado == 3) CopiaOpaca(im, xt, yt, hoja, 58, 156, 17, 15);

    // The list field, sunk into the panel.
    const int b = g.Alto - 40;
    // ColorDeBgr takes red from the low byte: 0x7C9CFC is red FC, green 9C, blue 7C.
    const QRgb claro = ColorDeBgr(0x7C9CFC), oscuro = ColorDeBgr(0x042484);
    LineaHorizontal(im, 5, b + 7, 129, claro);
    LineaVertical(im, 133, 5, b + 3, claro);
    LineaHorizontal(im, 5, 5, 128, oscuro);  // lines stop short of their end point
    LineaVertical(im, 5, 5, b + 2, oscuro);
    RellenaCaja(im, 6, 6, 132, b + 6, ColorDeBgr(0x4871CF));

    const int n = c.mesa.NumJugada - 1;
    panel->TextoTransparente = true;
    for (int j = g.Primera; j <= g.Primera + g.Lineas - 1; ++j) {
      // Plays after n are stepped back over and show dark red; the others show yellow.
      const bool adelante = c.flujo.GrabadoraEncendida && j > n;
      panel->ColorTexto = QColor::fromRgb(ColorDeBgr(adelante ? 0x000080 : 0x00FFFF));
      panel->Escribe(7, 5 + AltoLineaGrabadora * (j - g.Primera), TextoLineaGrabadora(c, j));
    }

    if (e.SubiendoLista || e.BajandoLista) {
      panel->Refresca();
      // Desplaza redraws once per line, so this pause sets the pace of the scroll, and the arrow
      // is drawn up again after each step.
      Pausa(k, 300);
      if (e.SubiendoLista) CopiaOpaca(im, XFlechasGrabadora, g.YFlechaArriba, hoja, 8, 156, 15, 13);
      if (e.BajandoLista) CopiaOpaca(im, XFlechasGrabadora, g.YFlechaAbajo, hoja, 24, 156, 15, 13);
    }
  }
  panel->Refresca();
}

}  // namespace tarvelo
