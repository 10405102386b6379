// The stock: two rows of small tiles on a side of the table whose seat is empty, face
// down during a hand and face up at its end. Every place is recorded, drawn or not, so
// that a draw can fly from the right spot.
#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"

#include <algorithm>

namespace tarvelo {

void Mesa::BorraZonaMonton() {
  DisposicionMesa& d = Disposicion;
  // Rules that leave more than the stock can hold would overrun its places: cut.
  const int s = std::clamp(28 - c.partida.FichasPorJugador * c.partida.NumJugadores, 0,
                           MaxFichasMonton);
  const int r = (s + 1) / 2;
  FichasPorFilaMonton[0] = r;
  FichasPorFilaMonton[1] = s - r;
  const int L = 54 * r - 5;
  switch (LadoMonton) {
    case 1: d.PosX = 1; d.PosY = RedondeaMitad(d.AltoPantalla - L); d.AnchoRect = 56; d.AltoRect = L + 1; break;
    case 2: d.PosX = RedondeaMitad(d.AnchoMesa - L); d.PosY = 1; d.AnchoRect = L + 1; d.AltoRect = 56; break;
    case 3:
      d.PosX = d.AnchoMesa - 56; d.PosY = RedondeaMitad(d.AltoPantalla - L); d.AnchoRect = 56; d.AltoRect = L + 1;
      break;
    case 4:
      d.PosX = RedondeaMitad(d.AnchoMesa - L); d.PosY = d.AltoPantalla - 57; d.AnchoRect = L + 1; d.AltoRect = 56;
      break;
    default: return;  // no side chosen yet
  }
  PublicaPosiciones();
  if (d.AnchoRect > 0 && d.AltoRect > 0)
    CopiaOpaca(lienzo_, d.PosX, d.PosY, Pic_Marmol, d.PosX, d.PosY, d.AnchoRect, d.AltoRect);
}

void Mesa::DibujaMonton(bool caraArriba) {
  if (!Estado.PersonalAbierto) {
    LadoMonton = 4;
    for (int lado : {3, 1, 2})
      if (c.partida.EstadoJugador[lado] != 1) {
        LadoMonton = lado;
        break;
      }
  }
  BorraZonaMonton();
  const int x0 = Disposicion.PosX, y0 = Disposicion.PosY;
  const bool vertical = LadoMonton == 1 || LadoMonton == 3;
  int i = 0;
  for (int j = 1; j <= FichasPorFilaMonton[0]; ++j)
    for (int k2 = 0; k2 <= 1; ++k2) {
      ++i;
      const int b = (j - 1) * 54;
      int x = 0, y = 0;
      switch (LadoMonton) {
        case 1: x = x0 + 30 * k2; y = y0 + b; break;
        case 2: x = x0 + b; y = y0 + 30 * k2; break;
        case 3: x = x0 + 30 * (1 - k2); y = y0 + b; break;
        default: x = x0 + b; y = y0 + 30 * (1 - k2); break;
      }
      c.flujo.PosicionesMonton[i] = {std::int16_t(x), std::int16_t(y)};
      if (i > c.mesa.FichasMonton) continue;
      if (caraArriba)
        DibujaFichaPequena(lienzo_, c.mesa.Monton[i].PintaA, c.mesa.Monton[i].PintaB, x, y,
                           vertical ? 2 : 1, false);
      else
        DibujaDorsoFicha(lienzo_, LadoMonton, x, y, vertical);
    }
  RefrescaMesa();
}

}  // namespace tarvelo
