// The shuffle grid and the manual-deal board on the table window: the grid's cells
// and hit test, the shuffle show with its flights, the picked tile lifted from its
// cell, and the triangle of face-up tiles.
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <QLabel>

namespace tarvelo {

namespace {

// A random cell 1..49.
int CeldaAlAzar(Azar& azar) { return 1 + int(49 * azar.Siguiente()); }

}  // namespace

void Mesa::HallaPosicionCeldaBarajado(std::int16_t celda) {
  const DisposicionMesa& d = Disposicion;
  const CeldaBarajado r =
      tarvelo::HallaPosicionCeldaBarajado(d.OrigenBarajadoX, d.OrigenBarajadoY, GiroCeldas, celda);
  if (r.Celda == 0) return;
  Disposicion.PosX = r.X;
  Disposicion.PosY = r.Y;
  c.flujo.FilaBarajado = std::int16_t(r.Fila);
  c.flujo.ColumnaBarajado = std::int16_t(r.Columna);
  PublicaPosiciones();
}

void Mesa::LocalizaCeldaBarajado(std::int16_t x, std::int16_t y) {
  const DisposicionMesa& d = Disposicion;
  CeldaPulsada =
      tarvelo::LocalizaCeldaBarajado(d.OrigenBarajadoX, d.OrigenBarajadoY, GiroCeldas, x, y);
  const CeldaBarajado& r = CeldaPulsada;
  c.flujo.FilaBarajado = std::int16_t(r.Fila);
  c.flujo.ColumnaBarajado = std::int16_t(r.Columna);
  c.flujo.CeldaBarajado = std::int16_t(r.Celda);
  if (r.Ancho == 0) return;  // off the grid: no tile place to report
  Disposicion.PosX = r.X;
  Disposicion.PosY = r.Y;
  Disposicion.AnchoRect = r.Ancho;
  Disposicion.AltoRect = r.Alto;
  PublicaPosiciones();
}

void Mesa::LevantaFichaBarajado() {
  const CeldaBarajado& r = CeldaPulsada;
  if (r.Fila < 1 || r.Fila > 7 || r.Columna < 1 || r.Columna > 7) return;
  LevantaDorsoDeCelda(r, r.Giro == 1);
}

void Mesa::LevantaDorsoDeCelda(const CeldaBarajado& celda, bool dePie) {
  Pic_Mover = Lamina(dePie ? 25 : 49, dePie ? 49 : 26);
  DibujaDorsoFicha(Pic_Mover, 0, 0, 0, dePie);
  // The whole cell square: one taken from the tile's own corner would reach 4 pixels
  // into the next cell's tile.
  const int x = Disposicion.OrigenBarajadoX + PasoCeldaBarajado * (celda.Columna - 1);
  const int y = Disposicion.OrigenBarajadoY + PasoCeldaBarajado * (celda.Fila - 1);
  CopiaOpaca(lienzo_, x, y, Pic_Marmol, x, y, 49, 49);
}

void Mesa::BorraCeldasBarajado() {
  const DisposicionMesa& d = Disposicion;
  for (int celda = 1; celda <= 49; ++celda) {
    if (c.mesa.CeldasBarajado[std::size_t(celda)] == 0) continue;
    const int x = d.OrigenBarajadoX + PasoCeldaBarajado * ((celda - 1) % 7);
    const int y = d.OrigenBarajadoY + PasoCeldaBarajado * ((celda - 1) / 7);
    CopiaOpaca(lienzo_, x, y, Pic_Marmol, x, y, 50, 50);
  }
}

void Mesa::AnimaBarajado() {
  auto& celdas = c.mesa.CeldasBarajado;
  Azar& azar = *c.azar;
  const DisposicionMesa& d = Disposicion;
  auto posicion = [&](int celda) {
    return tarvelo::HallaPosicionCeldaBarajado(d.OrigenBarajadoX, d.OrigenBarajadoY, GiroCeldas,
                                                celda);
  };

  // 1. The deck spread over random empty cells.
  celdas.fill(0);
  GiroCeldas.fill(0);
  for (int i = 1; i <= 28; ++i) {
    int celda = 0;
    do celda = CeldaAlAzar(azar);
    while (celdas[std::size_t(celda)] != 0);
    celdas[std::size_t(celda)] = std::int16_t(i);
    GiroCeldas[std::size_t(celda)] = std::int16_t(int(2 * azar.Siguiente()));
  }
  // 2. Face down on the table, both long edges black.
  for (int celda = 1; celda <= 49; ++celda) {
    if (celdas[std::size_t(celda)] == 0) continue;
    const CeldaBarajado r = posicion(celda);
    DibujaDorsoFicha(lienzo_, 0, r.X, r.Y, r.Giro == 1);
    RefrescaMesa();
  }
  // 3. Fifteen tiles change places, never one that has just landed.
  int ultima = 0;
  for (int mov = 0; mov < 15; ++mov) {
    int desde = 0;
    do desde = CeldaAlAzar(azar);
    while (celdas[std::size_t(desde)] == 0 || desde == ultima);
    const CeldaBarajado origen = posicion(desde);
    c.flujo.OrigenX = std::int16_t(origen.X);
    c.flujo.OrigenY = std::int16_t(origen.Y);

    int hasta = 0;
    do hasta = CeldaAlAzar(azar);
    while (celdas[std::size_t(hasta)] != 0);
    celdas[std::size_t(hasta)] = celdas[std::size_t(desde)];
    GiroCeldas[std::size_t(hasta)] = std::int16_t(int(2 * azar.Siguiente()));
    const CeldaBarajado destino = posicion(hasta);
    c.flujo.DestinoX = std::int16_t(destino.X);
    c.flujo.DestinoY = std::int16_t(destino.Y);
    celdas[std::size_t(desde)] = 0;

    // The tile is lifted, already turned as it will land.
    const bool dePie = destino.Giro == 1;
    LevantaDorsoDeCelda(origen, dePie);

    MueveFicha(1, RedibujaNada);
    DibujaDorsoFicha(lienzo_, 0, destino.X, destino.Y, dePie);
    Moviles.Ima_Mover->hide();
    ultima = hasta;
    Pausa(k, 30);
  }
}

void Mesa::DibujaTableroManual(bool conSonido) {
  const DisposicionMesa& d = Disposicion;
  for (int t = 1; t <= 28; ++t) {
    const int a = ValorMayorFicha(std::int16_t(t));
    const int b = ValorMenorFicha(std::int16_t(t));
    const PuntoTablero p = PosicionTableroManual(d.OrigenTableroX, d.OrigenTableroY, a, b);
    Disposicion.PosX = p.X;
    Disposicion.PosY = p.Y;
    CopiaOpaca(lienzo_, p.X, p.Y, Pic_Marmol, p.X, p.Y, 25, 49);
    const bool seleccionada = c.flujo.FichaSeleccionada[std::size_t(t)];
    if (c.mesa.MontonManual[std::size_t(t)] && !(seleccionada && Estado.ArrastrandoDelMonton))
      DibujaFichaPequena(lienzo_, a, b, p.X, p.Y, 2, seleccionada);
    RefrescaMesa();
    if (conSonido) TocaSonido(k, 0, 2);
  }
  PublicaPosiciones();
}

}  // namespace tarvelo
