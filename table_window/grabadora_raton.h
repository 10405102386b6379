// The recorder panel's mouse: which spot of the panel is active when, its tooltip and
// the pointer over it, and what a click on each spot does (power, one play back or
// forward, continuous rewind and forward, restore the game from the shown play, and the
// list's scroll and size spots). The steps themselves are the engine's recorder.
#pragma once

#include <QObject>
#include <QString>

namespace tarvelo {

class Mesa;
struct GeometriaGrabadora;

// The spots of the panel.
enum class PuntoGrabadora {
  Ninguno,
  Encendido,
  RetrocesoContinuo,
  Retroceso,
  Avance,
  AvanceContinuo,
  Restaurar,
  Anteriores,
  Posteriores,
  Tamano,
};

class RatonGrabadora : public QObject {
  Q_OBJECT

 public:
  explicit RatonGrabadora(Mesa& mesa);

  // The spot at a point of the panel and whether it is active now, with its tooltip.
  PuntoGrabadora PuntoEn(int x, int y, bool* activo, QString* ayuda);

  // The panel's events.
  void MueveRaton(int x, int y);
  void PulsaRaton(int x, int y);
  void SueltaRaton();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The panel as last drawn: the list's first line is left as it is.
  GeometriaGrabadora Geometria();
  void Encendido();
  // Continuous rewind or forward: a toggle whose loop lets events run between plays.
  void Continuo(bool atras);
  // A second press at (x, y) that stops the continuous mode running there.
  bool ParaModoEnCurso(int x, int y) const;
  // One play back or forward, and the names redrawn for the seat now in turn.
  void Paso(bool atras);
  void Restaura();
  void Desplaza(bool subiendo);
  void CambiaTamano();
  // Whether a loop that lets events run may go on: the recorder still on, the game
  // still in play and the program not ending.
  bool SigueGrabadora() const;

  Mesa& mesa_;
};

}  // namespace tarvelo
