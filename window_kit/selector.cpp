// The selector, drawn whole from the widget sheet and the option table on every call.
#include "window_kit/selector.h"

#include "engine/formato.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"

#include <QMouseEvent>

namespace tarvelo {

namespace {

// An index outside the table and a blank entry both give an empty string, which PasaOpcionSelector
// takes as the end of the options.
QString TextoOpcion(const TablaTextoSelector& textos, int numero, int opcion) {
  if (numero < 0 || numero >= int(textos.size())) return QString();
  const auto& fila = textos[std::size_t(numero)];
  if (opcion < 0 || opcion >= int(fila.size())) return QString();
  return QString::fromStdString(fila[std::size_t(opcion)]).trimmed();
}

}  // namespace

void DibujaCuerpoSelector(ContextoKit& k, Superficie& s) {
  s.Copia(k.BmpContr, 60, 24, 5, 20, 35, 14);
  // Repeats the sheet's column 64 to fill any width, which also wipes the text drawn before.
  for (int x = 40; x <= s.width() - 5; ++x) s.Copia(k.BmpContr, 64, 24, 1, 20, x, 14);
}

void DibujaSelector(ContextoKit& k, Superficie& s, const TablaTextoSelector& textos, int numero, int opcion) {
  DibujaFondoControl(s, numero >= 0 && numero < NumerosControl ? k.TituloControl[std::size_t(numero)] : QString());
  s.Copia(k.BmpContr, 0, 24, 29, 20, 4, 14);
  DibujaCuerpoSelector(k, s);
  const QString texto = TextoOpcion(textos, numero, opcion);
  // Centres the text in the body: at width 200, a text 63 wide starts at 35 + (163 - 63) / 2 = 85.
  const int x = 35 + RedondeaEntero((s.width() - 37 - s.AnchoTexto(texto)) / 2.0);
  s.TextoTransparente = true;
  s.ColorTexto = ColorBGR(0x759575);
  // The shadow goes first, one pixel right and down, so the black text lies over it.
  s.Escribe(x + 1, 20, texto);
  s.ColorTexto = Qt::black;
  s.Escribe(x, 19, texto);
  s.Refresca();
}

// With a null s the option still advances, with the same sounds and pause but no drawing.
void PasaOpcionSelector(ContextoKit& k, Superficie* s, const TablaTextoSelector& textos, int numero,
                        int& opcion) {
  opcion = opcion + 1;
  // Options count from 1 to at most 6, and the first blank one ends the list: with three filled, 3
  // goes to 4, found empty, and back to 1.
  if (opcion > 6 || TextoOpcion(textos, numero, opcion).isEmpty()) opcion = 1;
  TocaSonido(k, 0, 6);
  if (s) {
    s->Copia(k.BmpContr, 30, 24, 29, 20, 4, 14);
    // Drawn without text, so the option's name is gone until the pause ends.
    DibujaCuerpoSelector(k, *s);
    s->Refresca();
  }
  Pausa(k, 280);
  if (s) DibujaSelector(k, *s, textos, numero, opcion);
  TocaSonido(k, 0, 7);
}

void PulsaSelector(ContextoKit& k, Superficie& s, const TablaTextoSelector& textos, int numero, int& opcion) {
  PasaOpcionSelector(k, &s, textos, numero, opcion);
}

bool EnTeclaSelector(int x, int y) { return x >= 4 && x <= 33 && y >= 14 && y <= 34; }

// Sets the pointer only when the mouse crosses the key's edge, judging by the control's own
// cursor.
void ActualizaPunteroSelector(ContextoKit& k, Superficie& s, int x, int y) {
  const bool propio = TienePunteroPropio(s);
  if (EnTeclaSelector(x, y)) {
    if (!propio) PonCursor(k, &s, 21);
  } else if (propio) {
    PonCursor(k, &s, 0);
  }
}

Selector::Selector(ContextoKit& k, const TablaTextoSelector& textos, int numero, int opcion, QWidget* parent)
    : Superficie(parent), k_(k), textos_(textos), numero_(numero), opcion_(opcion) {
  setMouseTracking(true);
}

// Draws at once, with no sound and no Cambiado; an option outside the table shows as blank.
void Selector::FijaOpcion(int opcion) {
  opcion_ = opcion;
  DibujaSelector(k_, *this, textos_, numero_, opcion_);
}

void Selector::mouseMoveEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  ActualizaPunteroSelector(k_, *this, p.x(), p.y());
}

void Selector::mousePressEvent(QMouseEvent* evento) {
  const QPoint p = evento->position().toPoint();
  if (!EnTeclaSelector(p.x(), p.y())) return;
  PulsaSelector(k_, *this, textos_, numero_, opcion_);
  // Sent after the animation, with the new option already stored, even when a list of one option
  // wraps to itself.
  emit Cambiado(opcion_);
}

}  // namespace tarvelo
