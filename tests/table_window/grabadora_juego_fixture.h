// A game against three computer seats on the real table window, with the recorder panel
// at hand: the person plays the first tile that shows the playable hand, takes end 1
// when asked and presses Continue otherwise, and presses the recorder's buttons as a
// person does.
#pragma once

#include "juego_raton_fixture.h"

#include "table_window/grabadora_panel.h"
#include "table_window/paneles.h"

namespace tarvelo::prueba {

class JuegoConGrabadora : public JuegoRaton {
 protected:
  // One step of the person at the table: the end arrow when asked, the first tile that
  // shows the playable hand in his turn, Continue otherwise.
  void JuegaComoPersona() {
    auto& f = c.flujo;
    auto& m = c.mesa;
    if (f.EsperandoLado) {
      QTest::mouseClick(mesa->Moviles.Ima_FlechaDer, Qt::LeftButton);
      return;
    }
    if (!f.EsperandoContinuar) return;
    if (m.ManoEnJuego && !m.ManoTerminada && m.JugadorTurno == 4) {
      for (int s = 1; s <= m.FichasRecibidas[4]; ++s) {
        const QPoint p = PuntoFicha(4, s);
        Mueve(p);
        if (Cursor() != 22) continue;
        QTest::mouseClick(mesa.get(), Qt::LeftButton, {}, p);
        return;
      }
    }
    PulsaContinuar();
  }
  Superficie& Panel() { return *mesa->Paneles.Pic_Grabadora; }
  // The middle of recorder button b: 0 on/off, 1 rewind, 2 one back, 3 one forward,
  // 4 forward, 5 restore from here.
  QPoint Boton(int b) { return {IzqBotonGrabadora[b] + 10, Panel().height() - 19}; }
  // A person's click on a recorder button: the move over it, then the press.
  void Pulsa(int b) {
    const QPoint p = Boton(b);
    QTest::mouseMove(&Panel(), p + QPoint(1, 0));
    QTest::mouseMove(&Panel(), p);
    QTest::mousePress(&Panel(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(&Panel(), Qt::LeftButton, {}, p);
  }
};

}  // namespace tarvelo::prueba
