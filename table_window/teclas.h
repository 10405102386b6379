// The table window's keys: the function keys F2 to F12 switch view and play options
// without opening a window and confirm each change in a one-line status panel, which
// goes 1400 ms after the last key is released; F2 lists the keys. A character key acts
// as Continue and, with no game in progress, opens the personalisation window through
// its panel button. The window sees every key before its controls do.
#pragma once

#include <QObject>
#include <QString>

namespace tarvelo {

class Mesa;
class Superficie;

class TecladoMesa : public QObject {
  Q_OBJECT

 public:
  explicit TecladoMesa(Mesa& mesa);

  // The key list and the status line share one panel.
  Superficie* Pic_InfoTecFun = nullptr;
  // Set by a speed key: a running status-panel wait ends without hiding the panel.
  bool TeclaVelocidad = false;

  // Key down, by Qt key code (F2 to F12 act; also the game-data panel's way to F12).
  void PulsaTecla(int tecla);
  // Key press, by character code.
  void PulsaCaracter(int caracter);
  // Key up: the status panel's lifetime.
  void SueltaTecla();

  void MuestraListaTeclas();
  void MuestraEstado(const QString& texto);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The status text of a key, empty for none.
  QString AplicaTecla(int tecla);
  // The panel, cleared and sized, centred on the table area.
  void PreparaPanel(int ancho, int alto, double puntos);

  Mesa& mesa_;
};

// The twelve lines of the key list.
extern const char* const kListaTeclas[12];

}  // namespace tarvelo
