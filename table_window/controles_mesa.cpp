// The controls of the table window that the engine names, shown and hidden for it.
#include "engine/contexto.h"
#include "table_window/mesa.h"
#include "table_window/raton.h"
#include "window_kit/controles.h"
#include "window_kit/superficie.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace tarvelo {

// Translates the engine's control names into the window's widgets and shows or hides them on its
// behalf. MuestraControl looks the widget up through ControlDe, so a control becomes reachable for
// the engine once it has a case here; a name without one gives null and the request is dropped.
QWidget* Mesa::ControlDe(Control control) {
  switch (control) {
    case Control::Mesa: return this;
    case Control::Pic_BotoneraContinuar: return Pic_BotoneraContinuar;
    case Control::Pic_BotContinuar: return Pic_BotContinuar;
    case Control::Pic_BotoneraTutor: return Pic_BotoneraTutor;
    case Control::Tex_TextoInfo: return Paneles.Tex_TextoInfo;
    case Control::Pic_Analisis: return Pic_Analisis;
    case Control::Pic_Grabadora: return Paneles.Pic_Grabadora;
    case Control::Pic_BotoneraColorear: return Pic_BotoneraColorear;
    case Control::Pic_Pulsador74: return Pic_Pulsador74;
    // The pointer helper may not exist yet, and its absence reads as an unknown control.
    case Control::Pic_Mover: return Raton ? Raton->Pic_MoverVista : nullptr;
    case Control::Ima_Mover: return Moviles.Ima_Mover;
    case Control::Ima_FlechaDer: return Moviles.Ima_FlechaDer;
    case Control::Ima_FlechaIzq: return Moviles.Ima_FlechaIzq;
    case Control::Pic_TexTurno: return Espera.Pic_TexTurno;
    case Control::Pic_Info: return Espera.Pic_Info;
    default: return nullptr;
  }
}

void Mesa::MuestraControl(Control control, bool visible) {
  QWidget* w = ControlDe(control);
  // The table itself can be looked up but is not shown or hidden from here.
  if (!w || w == this) return;
  w->setVisible(visible);
  if (visible) w->raise();
}

}  // namespace tarvelo
