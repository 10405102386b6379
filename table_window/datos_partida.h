// The game-data panel's mouse and the title box. The panel slides out to the left from
// under the button panel (left grip) and carries the switch that hides the button panel
// (right grip); the title box takes the game's title, written with the next save.
#pragma once

// The title box filters as the history's does (CaracterTituloValido, FiltraTitulo).
#include "window_kit/filtro_titulo.h"

#include <QObject>
#include <QString>

namespace tarvelo {

class Mesa;

class PanelDatosPartida : public QObject {
  Q_OBJECT

 public:
  explicit PanelDatosPartida(Mesa& mesa);

  // Mouse move over the panel: zones, tooltip and pointer.
  void MueveRaton(int x, int y);
  // Mouse down: acts on the zone the last move found.
  void PulsaRaton(int x);
  // Slides the panel in or out, 2 pixels at a time.
  void DesplazaPanel();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CambiaTitulo(const QString& texto);

  Mesa& mesa_;
};

}  // namespace tarvelo
