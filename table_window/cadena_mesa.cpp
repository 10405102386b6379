// The chain on the table window: laying it out over the hand's plays, drawing it from
// that layout (in the players' colours when tiles are coloured), and the arrows with
// which a player picks the end his tile goes to.
#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/relleno.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace tarvelo {

void Mesa::CalculaPosicionesCarro(std::int16_t ultimaJugada) {
  EstadoMesa& m = c.mesa;
  // The plays before the last one (and the unused element 0), as far as both lists reach.
  const std::size_t hay = std::min(m.GeometriaJugadas.size(), m.Jugadas.size());
  const std::size_t antes = std::min<std::size_t>(std::size_t(std::max(1, int(ultimaJugada))), hay);
  const std::vector<RegGeometriaJugada> previa(m.GeometriaJugadas.begin(),
                                               m.GeometriaJugadas.begin() + long(antes));
  tarvelo::CalculaPosicionesCarro(m, Cadena, Disposicion, ultimaJugada);
  CadenaMovida = !std::equal(previa.begin(), previa.end(), m.GeometriaJugadas.begin());
  c.conocimiento.JugadaActual = std::int16_t(ultimaJugada + 1);
}

void Mesa::DibujaCarro(std::int16_t ultimaJugada) {
  const DisposicionMesa& d = Disposicion;
  const EstadoMesa& m = c.mesa;
  // Everything between the four hand bands.
  CopiaOpaca(lienzo_, 69, 69, Pic_Marmol, 69, 69, d.AnchoMesa - 138, d.Limites.YManoInf - 69);
  if (c.partida.NumJugadores < 4) DibujaMonton(!m.ManoEnJuego);

  const int n = std::min<int>(ultimaJugada,
                              int(std::min(m.Jugadas.size(), m.GeometriaJugadas.size())) - 1);
  const QRgb blanco = qRgb(255, 255, 255);
  for (int k = 1; k <= n; ++k) {
    const RegJugada& r = m.Jugadas[std::size_t(k)];
    if (r.Accion != JugadaExtremo1 && r.Accion != JugadaExtremo2) continue;
    const RegGeometriaJugada& g = m.GeometriaJugadas[std::size_t(k)];
    CopiaEnmascarada(lienzo_, g.X, g.Y, Pic_Fichas, g.XTira, 100, g.XTira, 0, g.Ancho, g.Alto);
    DibujaPuntosCara(lienzo_, r.CaraCubre, g.XCara1, g.YCara1, g.FilaPuntos);
    DibujaPuntosCara(lienzo_, r.CaraAbre, g.XCara2, g.YCara2, g.FilaPuntos);
    if (c.ajustes.ColorearFichas && r.Jugador >= 1 && r.Jugador <= 4) {
      const QRgb color = ColorDeBgr(c.ajustes.ColorJugador[std::size_t(r.Jugador)]);
      RellenaSuperficie(lienzo_, g.XCara1 + 2, g.YCara1 + 2, blanco, color);
      RellenaSuperficie(lienzo_, g.XCara2 + 2, g.YCara2 + 2, blanco, color);
    }
  }
  c.conocimiento.JugadaActual = std::int16_t(ultimaJugada + 1);
  RefrescaMesa();
}

void Mesa::ColocaFlechasExtremos() {
  for (int e = 1; e <= 2; ++e) {
    const PosicionFlecha f = PosicionFlechaExtremo(Cadena, e);
    QLabel* flecha = e == 1 ? Moviles.Ima_FlechaDer : Moviles.Ima_FlechaIzq;
    if (!flecha || f.Direccion == 0) continue;
    flecha->move(f.X, f.Y);
    flecha->setPixmap(QPixmap::fromImage(Moviles.Ima_Flechas[std::size_t(f.Direccion)]));
  }
}

}  // namespace tarvelo
