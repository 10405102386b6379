// The network game's two waiting displays on the table window: the waiting
// panel `Pic_Info` in the middle of the table (a red title over a blue text,
// both etched into a raised grey panel) and the turn text `Pic_TexTurno` in
// the Continue button's panel. What they say and when they are redrawn is the
// network game's business; the window only lays them out and draws them.
#pragma once

#include <QString>

class QLabel;

namespace tarvelo {

class Mesa;
class Superficie;

struct PanelesEspera {
  Superficie* Pic_Info = nullptr;
  QLabel* Tex_Titulo = nullptr;
  QLabel* Tex_Mensaje = nullptr;
  Superficie* Pic_TexTurno = nullptr;
};

// Creates the displays, hidden.
void CreaPanelesEspera(Mesa& mesa);

// Height of the waiting panel for a text of `lineas` lines.
inline constexpr int AltoPanelEspera(int lineas) { return lineas * 16 + 69; }

// Shows the waiting panel with this title and text. The panel is laid out again
// (cleared, 440 pixels wide, centred on the table's drawing area) only when it
// is hidden or its height for `lineas` changed; the captions are always set.
void DibujaPanelEspera(Mesa& mesa, const QString& titulo, const QString& texto, int lineas);

// Draws the turn text and shows it with its panel: green with a light green
// outline for the local seat, dark blue with a cyan one for another; the four
// yellow lines ("Esperando", "jugada  de", the name, the time) only when
// `conTexto`.
void DibujaTextoTurno(Mesa& mesa, const QString& nombre, bool local, const QString& tiempo, bool conTexto);

}  // namespace tarvelo
