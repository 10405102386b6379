// The page buttons, cut from the widget sheet: the whole button at rest and each key
// pressed.
#include "window_kit/paginas.h"

#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"

#include <QMouseEvent>

namespace tarvelo {

// Clears the last result first, so a miss leaves key 0 and an empty tooltip. Hits need y from 1 to
// 24.
void HallaSegmentoBotAdeAtr(EstadoBotAdeAtr& e, int x, int y) {
  e.AyudaBotAdeAtr.clear();
  e.PunteroRaton = 12;
  e.SegmentoBotAdeAtr = 0;
  if (y <= 0 || y > 24) return;
  for (int s = 1; s <= 4; ++s) {
    // Keys are 24 pixels wide and 29 apart: key 1 spans x 1 to 24, key 2 spans 30 to 53, and the
    // five pixels between belong to none.
    const int izq = 29 * s - 28;
    if (x >= izq && x <= izq + 23) e.SegmentoBotAdeAtr = s;
  }
}

void ActualizaPunteroBotAdeAtr(ContextoKit& k, const EstadoBotAdeAtr& e, QWidget& boton, int& mostrado, int deseado) {
  if (mostrado != deseado) {
    PonCursor(k, &boton, deseado);
    mostrado = deseado;
  }
  if (boton.toolTip() != e.AyudaBotAdeAtr) boton.setToolTip(e.AyudaBotAdeAtr);
}

void DibujaBotAdeAtr(ContextoKit& k, Superficie& b) {
  b.Copia(k.BmpContr, 0, 94, AnchoBotAdeAtr, AltoBotAdeAtr, 0, 0);
  b.Refresca();
}

// Needs a key from 1 to 4 in e. The x is kept in e so that SueltaBotAdeAtr restores this same key.
void PulsaBotAdeAtr(ContextoKit& k, EstadoBotAdeAtr& e, Superficie& b) {
  TocaSonido(k, 0, 6);
  b.Copia(k.BmpContr, 0, 94, AnchoBotAdeAtr, AltoBotAdeAtr, 0, 0);
  e.XSegmentoPulsado = 29 * e.SegmentoBotAdeAtr - 28;
  b.Copia(k.BmpContr, e.XSegmentoPulsado, 121, 24, 24, e.XSegmentoPulsado, 1);
  b.Refresca();
  Pausa(k, 160);
}

void SueltaBotAdeAtr(ContextoKit& k, const EstadoBotAdeAtr& e, Superficie& b) {
  TocaSonido(k, 0, 6);
  // Row 95 is row 1 of the picture at rest, which starts at 94; the pressed keys lie 26 rows
  // lower.
  b.Copia(k.BmpContr, e.XSegmentoPulsado, 95, 24, 24, e.XSegmentoPulsado, 1);
  b.Refresca();
}

QString AyudaSegmentoBotAdeAtr(int segmento) {
  switch (segmento) {
    case 1: return QStringLiteral(" Ir al principio ");
    case 2: return QStringLiteral(" Retroceder una página ");
    case 3: return QStringLiteral(" Avanzar una página ");
    case 4: return QStringLiteral(" Ir al final ");
    default: return QString();
  }
}

BotonPaginas::BotonPaginas(ContextoKit& k, QWidget* parent) : Superficie(parent), k_(k) {
  resize(AnchoBotAdeAtr, AltoBotAdeAtr);
  setMouseTracking(true);
  DibujaBotAdeAtr(k_, *this);
}

void BotonPaginas::mouseMoveEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  HallaSegmentoBotAdeAtr(e_, p.x(), p.y());
  int deseado = e_.PunteroRaton;
  if (e_.SegmentoBotAdeAtr == 0) {
    // Without PuedeActuar the wanted pointer stays 12 over a key, so the button's own pointer
    // never becomes the 21 that a press requires.
    deseado = 0;
  } else if (PuedeActuar && PuedeActuar(e_.SegmentoBotAdeAtr)) {
    deseado = 21;
    e_.AyudaBotAdeAtr = AyudaSegmentoBotAdeAtr(e_.SegmentoBotAdeAtr);
  }
  ActualizaPunteroBotAdeAtr(k_, e_, *this, PunteroMostradoComun ? *PunteroMostradoComun : mostrado_, deseado);
}

void BotonPaginas::mousePressEvent(QMouseEvent*) {
  // The pointer is that of the last move: a press since then may have paged to where
  // this key can no longer act.
  if (PunteroMostrado() != 21 || (PuedeActuar && !PuedeActuar(e_.SegmentoBotAdeAtr))) return;
  PulsaBotAdeAtr(k_, e_, *this);
  // Directly connected slots run here, between the two drawings, so the key stays drawn pressed
  // while the window pages.
  emit Pagina(e_.SegmentoBotAdeAtr);
  SueltaBotAdeAtr(k_, e_, *this);
}

}  // namespace tarvelo
