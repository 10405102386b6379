// The game-data panel's grips and the title box. The box's editing shows in its back
// colour, by which the table's keys and clicks know that the user is typing.
#include "table_window/datos_partida.h"

#include "engine/contexto.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "table_window/paneles.h"
#include "table_window/raton.h"
#include "table_window/teclas.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/filtro_titulo.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"
#include "window_kit/superficie.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace tarvelo {

namespace {

// Handles the mouse on the game-data panel and the editing of the title box through one event
// filter installed on both widgets. A move stores the pointer for the zone under it in
// Raton->CursorNuevo, and a press acts on that stored value, so MueveRaton has to run before
// PulsaRaton. The left grip slides the panel, and the right one goes through the F12 key. Title
// edits go straight into the game's data.
constexpr int kPunteroMano = 21;
constexpr int kLargoTitulo = 30;

bool EnRango(int v, int a, int b) { return v >= a && v <= b; }

}  // namespace

// The table is the QObject parent, so it deletes this object along with itself.
PanelDatosPartida::PanelDatosPartida(Mesa& mesa) : QObject(&mesa), mesa_(mesa) {
  Superficie* panel = mesa_.Pic_DatosPartida;
  // Without tracking, Qt sends moves only while a button is held, and the grips would not react to
  // hovering.
  panel->setMouseTracking(true);
  panel->installEventFilter(this);
  QLineEdit* titulo = mesa_.Paneles.Txt_DPTitulo;
  titulo->setToolTip(QStringLiteral("Título identificativo de la partida"));
  FiltraTitulo(*titulo);
  // Typed in after a click on it only: when the window comes up, the keys go to the table.
  titulo->setFocusPolicy(Qt::ClickFocus);
  titulo->installEventFilter(this);
  // textEdited fires for the user's typing but not for setText, so a title set by the program is
  // not written back.
  connect(titulo, &QLineEdit::textEdited, this, &PanelDatosPartida::CambiaTitulo);
}

bool PanelDatosPartida::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type t = evento->type();
  if (objeto == mesa_.Paneles.Txt_DPTitulo) {
    QLineEdit* titulo = mesa_.Paneles.Txt_DPTitulo;
    if (t == QEvent::FocusIn) {
      QPalette p = titulo->palette();
      p.setColor(QPalette::Base, QColor::fromRgb(ColorDeBgr(kColorTituloEditando)));
      titulo->setPalette(p);
    } else if (t == QEvent::FocusOut) {
      mesa_.DibujaDatosPartida();
    } else if (t == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter ends the editing and nothing else.
        mesa_.Pic_DatosPartida->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
    return false;
  }
  if (objeto != mesa_.Pic_DatosPartida) return false;
  // While SalirPrograma is set, presses are swallowed without effect and other events pass
  // through.
  if (mesa_.c.flujo.SalirPrograma) return t == QEvent::MouseButtonPress;
  if (t == QEvent::MouseMove) {
    const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
    MueveRaton(p.x(), p.y());
    return true;  // the table under the panel has no say in its pointer
  }
  if (t == QEvent::MouseButtonPress) {
    PulsaRaton(static_cast<QMouseEvent*>(evento)->position().toPoint().x());
    return true;
  }
  // A double click's second press is no press: the panel slides once.
  if (t == QEvent::MouseButtonDblClick) return true;
  return false;
}

void PanelDatosPartida::MueveRaton(int x, int y) {
  Contexto& c = mesa_.c;
  Superficie* panel = mesa_.Pic_DatosPartida;
  int& nuevo = mesa_.Raton->CursorNuevo;
  nuevo = 0;
  QString ayuda;
  // The left grip is the 10-pixel strip that stays in sight when the panel is in; the right one
  // ends at 229, just before the part still covered when it is out.
  if (EnRango(y, 9, 36) && EnRango(x, 0, 9)) {
    nuevo = kPunteroMano;
    ayuda = c.ajustes.DatosPartidaDesplegados ? QStringLiteral(" Cerrar panel informativo")
                                              : QStringLiteral(" Abrir panel informativo");
  } else if (EnRango(y, 9, 36) && EnRango(x, 221, 229)) {
    nuevo = kPunteroMano;
    ayuda = mesa_.Estado.PanelBotonesOculto ? QStringLiteral(" Mostrar el panel de botones")
                                            : QStringLiteral(" Ocultar el panel de botones");
  }
  // The pointer is set only on entering or leaving a grip, not on each move.
  const bool propio = TienePunteroPropio(*panel);
  if (!propio && nuevo == kPunteroMano)
    PonCursor(mesa_.k, panel, kPunteroMano);
  else if (propio && nuevo == 0)
    PonCursor(mesa_.k, panel, 0);
  if (panel->toolTip() != ayuda) panel->setToolTip(ayuda);
  c.flujo.CursorActual = std::int16_t(nuevo);
}

void PanelDatosPartida::PulsaRaton(int x) {
  if (mesa_.Raton->CursorNuevo != kPunteroMano) return;
  mesa_.c.kit->TocaSonido(1, 6);
  // CursorNuevo says that a grip was hit but not which one; x tells them apart.
  if (x > 9) {
    mesa_.Teclado->PulsaTecla(Qt::Key_F12);
    return;
  }
  DesplazaPanel();
}

void PanelDatosPartida::DesplazaPanel() {
  Superficie* panel = mesa_.Pic_DatosPartida;
  bool& desplegados = mesa_.c.ajustes.DatosPartidaDesplegados;
  const int a = panel->x();
  const int izqBotonera = mesa_.Pic_Botonera->x();
  // With a panel 240 wide, closed leaves 10 pixels out and open 230, a travel of 220 pixels in
  // 2-pixel steps.
  const int destino = desplegados ? izqBotonera - 10 : izqBotonera - (panel->width() - 10);
  const int paso = destino >= a ? 2 : -2;
  for (int x = a; paso > 0 ? x <= destino : x >= destino; x += paso) {
    panel->move(x, panel->y());
    // repaint draws at once, whereas update would merge the steps into a single jump.
    mesa_.repaint();
  }
  // Flipped only after the slide, because the destination is worked out from the old state.
  desplegados = !desplegados;
  mesa_.DibujaDatosPartida();
}

void PanelDatosPartida::CambiaTitulo(const QString& texto) {
  // Cut or padded to exactly 30 characters: a title of 5 letters gets 25 spaces.
  mesa_.c.partida.TituloPartida = texto.left(kLargoTitulo).leftJustified(kLargoTitulo, QLatin1Char(' ')).toStdString();
}

}  // namespace tarvelo
