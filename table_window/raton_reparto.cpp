// The manual deal on the table: the pool's pointer, a tile or the selected group taken
// from the pool, the Ctrl selection, the drag that drops the group into a hand with
// room as soon as it is over it, the release that puts it back, a dealt tile taken
// back, and the random deal of the rest of the pool, which goes through the same
// handlers as a person's picks. The engine's deal waits meanwhile and only counts the
// tiles in the hands.
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/raton.h"

#include <QLabel>

namespace tarvelo {

namespace {

bool EnTableroManual(const DisposicionMesa& d, int x, int y) {
  return x >= d.OrigenTableroX && x <= d.OrigenTableroX + 259 && y >= d.OrigenTableroY &&
         y <= d.OrigenTableroY + 391;
}

int FichasEnManos(const EstadoMesa& m) {
  int total = 0;
  for (int s = 1; s <= 4; ++s) total += m.FichasEnMano[std::size_t(s)];
  return total;
}

}  // namespace

int RatonMesa::NumeroSeleccionadas() const {
  int n = 0;
  for (int t = 1; t <= 28; ++t) n += mesa_.c.flujo.FichaSeleccionada[std::size_t(t)];
  return n;
}

int RatonMesa::CursorReparto(int x, int y) {
  const Contexto& c = mesa_.c;
  if (mesa_.Estado.ArrastrandoDelMonton) return PunteroMesa::Arrastrando;
  HallaManoYFicha(x, y, true);
  if (EnTableroManual(mesa_.Disposicion, x, y)) {
    HallaFilyColMan(x, y);
    const int t = FichaDeCeldaTablero({FilaRejilla, ColumnaRejilla});
    return t != 0 && c.mesa.MontonManual[std::size_t(t)] ? PunteroMesa::Agarrar : PunteroMesa::Flecha;
  }
  // A dealt tile can go back to the pool.
  const int h = c.flujo.ManoBajoCursor, s = c.flujo.FichaBajoCursor;
  if (CasillaEnUso(h, s) && c.mesa.Manos[std::size_t(h)][std::size_t(s)].Estado != CasillaVacia)
    return PunteroMesa::Jugable;
  return PunteroMesa::Flecha;
}

void RatonMesa::TomaDelMonton(int mayus, int x, int y) {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoVentanaMesa& e = mesa_.Estado;
  e.NumFichasSeleccionadas = NumeroSeleccionadas();
  HallaFilyColMan(f.ClicX, f.ClicY);
  if (FilaRejilla == 9 || ColumnaRejilla == 9) return;
  const int n = FichaDeCeldaTablero({FilaRejilla, ColumnaRejilla});
  // Only a tile still in the pool can be taken.
  if (n == 0 || !c.mesa.MontonManual[std::size_t(n)]) return;
  bool& seleccionada = f.FichaSeleccionada[std::size_t(n)];

  if (mayus == 2) {
    // Ctrl alone selects and deselects, up to one hand's worth.
    if (!seleccionada && e.NumFichasSeleccionadas >= c.partida.FichasPorJugador) {
      c.kit->MuestraMensaje("Reparto manual de fichas",
                            "Está intentando seleccionar más fichas de las permitidas por jugador (" +
                                std::to_string(c.partida.FichasPorJugador) + " como máximo).",
                            2, 1, 2157);
      return;
    }
    seleccionada = !seleccionada;
    mesa_.DibujaTableroManual(false);
    c.kit->TocaSonido(1, 6);
    return;
  }

  c.kit->TocaSonido(1, 5);
  if (!seleccionada) {
    f.FichaSeleccionada.fill(false);
    seleccionada = true;
    e.NumFichasSeleccionadas = 1;
  }
  e.ArrastrandoDelMonton = true;
  // The group, upright side by side in tile order.
  mesa_.Pic_Mover = Lamina(e.NumFichasSeleccionadas * 25, 49);
  int i = 0;
  for (int t = 1; t <= 28; ++t) {
    if (!f.FichaSeleccionada[std::size_t(t)]) continue;
    mesa_.DibujaFichaPequena(mesa_.Pic_Mover, ValorMayorFicha(std::int16_t(t)), ValorMenorFicha(std::int16_t(t)),
                             25 * i++, 0, 2, false);
  }
  if (e.RepartiendoAlAzar)
    MuestraMover(x, y);
  else
    MuestraMover(x - 15, y - 36);
  mesa_.DibujaTableroManual(false);
}

void RatonMesa::ArrastraDelMonton(int x, int y) {
  Contexto& c = mesa_.c;
  Pic_MoverVista->move(x - 19, y - 43);
  HallaManoYFicha(x, y, false);
  const int h = c.flujo.ManoBajoCursor;
  if (h >= 1 && h <= 4 &&
      c.mesa.FichasEnMano[std::size_t(h)] + mesa_.Estado.NumFichasSeleccionadas <= c.partida.FichasPorJugador)
    ColocaGrupoEnMano(h);
}

void RatonMesa::ColocaGrupoEnMano(int h) {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  EstadoFlujo& f = c.flujo;
  EstadoVentanaMesa& e = mesa_.Estado;
  const int fpj = std::min<int>(c.partida.FichasPorJugador, MaxCasillasMano);
  auto& mano = m.Manos[std::size_t(h)];
  for (int t = 1; t <= 28; ++t) {
    if (!f.FichaSeleccionada[std::size_t(t)]) continue;
    int j = 1;
    while (j <= fpj && mano[std::size_t(j)].Estado != CasillaVacia) ++j;
    if (j > fpj) break;  // the hand is full: the rest stays in the pool
    ++m.FichasEnMano[std::size_t(h)];
    mano[std::size_t(j)] = CasillaMano{ValorMayorFicha(std::int16_t(t)), ValorMenorFicha(std::int16_t(t)), FichaEnMano};
    m.MontonManual[std::size_t(t)] = false;
  }
  Pic_MoverVista->hide();
  mesa_.Moviles.Ima_Mover->hide();
  mesa_.DibujaManoJugador(std::int16_t(h));
  c.kit->TocaSonido(e.RepartiendoAlAzar ? 0 : 1, 2);
  f.FichaSeleccionada.fill(false);
  e.ArrastrandoDelMonton = false;
  PonCursorMesa(PunteroMesa::Flecha);
}

void RatonMesa::DevuelveAlMonton() {
  Contexto& c = mesa_.c;
  EstadoVentanaMesa& e = mesa_.Estado;
  e.ArrastrandoDelMonton = false;
  Pic_MoverVista->hide();
  c.flujo.FichaSeleccionada.fill(false);
  e.NumFichasSeleccionadas = 0;
  mesa_.DibujaTableroManual(false);
  c.kit->TocaSonido(0, 2);
}

void RatonMesa::RetiraFichaDeMano(int x, int y) {
  Contexto& c = mesa_.c;
  EstadoMesa& m = c.mesa;
  HallaManoYFicha(x, y, true);
  const int h = c.flujo.ManoBajoCursor, s = c.flujo.FichaBajoCursor;
  if (!CasillaEnUso(h, s)) return;
  CasillaMano& casilla = m.Manos[std::size_t(h)][std::size_t(s)];
  if (casilla.Estado == CasillaVacia) return;
  c.kit->TocaSonido(1, 3);
  casilla.Estado = CasillaVacia;
  --m.FichasEnMano[std::size_t(h)];
  mesa_.DibujaManoJugador(std::int16_t(h));
  const int t = NumeroDeFicha(casilla.PintaA, casilla.PintaB);
  if (EsFicha(t)) m.MontonManual[std::size_t(t)] = true;
  mesa_.DibujaTableroManual(false);
  c.kit->Pausa(90);
  c.kit->TocaSonido(1, 2);
}

void RatonMesa::ReparteRestantesAlAzar() {
  Contexto& c = mesa_.c;
  EstadoFlujo& f = c.flujo;
  EstadoMesa& m = c.mesa;
  EstadoVentanaMesa& e = mesa_.Estado;
  if (!f.RepartoManual || e.RepartiendoAlAzar || e.ArrastrandoDelMonton || f.SalirPrograma) return;
  OcultaOpciones();
  e.RepartiendoAlAzar = true;
  // A selection made with Ctrl may fit no seat's room: the random deal starts from none,
  // so that it always ends.
  if (NumeroSeleccionadas() > 0) {
    f.FichaSeleccionada.fill(false);
    mesa_.DibujaTableroManual(false);
  }
  const int fpj = std::min<int>(c.partida.FichasPorJugador, MaxCasillasMano);
  const int total = c.partida.FichasPorJugador * c.partida.NumJugadores;
  auto enMonton = [&] {
    for (int t = 1; t <= 28; ++t)
      if (m.MontonManual[std::size_t(t)]) return true;
    return false;
  };
  auto conSitio = [&](int p) {
    return c.partida.EstadoJugador[std::size_t(p)] == 1 && m.FichasEnMano[std::size_t(p)] < fpj;
  };
  while (FichasEnManos(m) < total && enMonton() && (conSitio(1) || conSitio(2) || conSitio(3) || conSitio(4))) {
    int n = 0;
    do {
      n = c.azar->Entero(28);
    } while (!m.MontonManual[std::size_t(n)]);
    e.FichaAlAzar = n;
    f.OrigenX = std::int16_t(mesa_.Disposicion.OrigenTableroX + ValorMenorFicha(std::int16_t(n)) * 39);
    f.OrigenY = std::int16_t(mesa_.Disposicion.OrigenTableroY + ValorMayorFicha(std::int16_t(n)) * 57);
    f.CursorActual = PunteroMesa::Agarrar;
    PulsaRaton(1, 0, f.OrigenX, f.OrigenY);
    if (!e.ArrastrandoDelMonton) break;

    int p = 0;
    do {
      p = c.azar->Entero(4);
    } while (!conSitio(p));
    int j = 1;
    while (j < fpj && m.Manos[std::size_t(p)][std::size_t(j)].Estado != CasillaVacia) ++j;
    mesa_.HallaPosicionFichaMano(std::int16_t(p), std::int16_t(j));
    f.DestinoX = std::int16_t(mesa_.Disposicion.PosX);
    f.DestinoY = std::int16_t(mesa_.Disposicion.PosY);
    Pic_MoverVista->hide();
    mesa_.PreparaDorsoEnMovimiento(0, 1);
    MueveRaton(f.DestinoX, f.DestinoY);
    // A flight that ends off the seat's area still lands in the seat drawn, when the
    // group fits there.
    if (e.ArrastrandoDelMonton) {
      if (m.FichasEnMano[std::size_t(p)] + e.NumFichasSeleccionadas <= fpj)
        ColocaGrupoEnMano(p);
      else
        DevuelveAlMonton();
    }
  }
  e.RepartiendoAlAzar = false;
}

}  // namespace tarvelo
