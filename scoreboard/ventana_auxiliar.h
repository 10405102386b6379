// The frame the scoreboard, the statistics sheet and the printing window share: a
// modal window without title bar, grey, drawn on a surface of its own, with the help
// and exit pictures of the button sheet at its bottom corners (sound 9, then the help
// topic or the window closed). F1 opens the same topic. Esc closes none of them: each
// window says which keys it takes.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <vector>

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Superficie;
class AyudaContextual;

// A text as a window printed it, for whoever checks what a page shows.
struct TextoEscrito {
  int X = 0;
  int Y = 0;
  QString Texto;
  QColor Color;
  bool operator==(const TextoEscrito&) const = default;
};

// Cells of the table window's button sheet, row y 49.
inline constexpr int HojaBotonImprimir = 98;
inline constexpr int HojaBotonAyuda = 294;
inline constexpr int HojaBotonSalir = 343;

class VentanaAuxiliar : public QDialog {
  Q_OBJECT

 public:
  VentanaAuxiliar(Contexto& c, ContextoKit& k, int tema, QWidget* parent);

  // The window's own drawing surface, covering it whole.
  Superficie* Fondo = nullptr;
  Superficie* Pic_BotAyuda = nullptr;
  Superficie* Pic_BotSalir = nullptr;

  // Closes the window as its exit button does.
  void Sal();

 public slots:
  // Esc and the window manager's close do nothing: only the exit button closes.
  void reject() override {}

 protected:
  // A 48 x 48 picture control showing the button sheet's cell at x (none when xHoja < 0).
  Superficie* CreaBoton(int xHoja, const QString& consejo);
  // Sizes the window and its surface, centred over an area of that size at (0, 0).
  void Dimensiona(int ancho, int alto, QSize zona);
  // The help and exit buttons at (14, H - 60) and (W - 62, H - 60) with the pointing hand.
  void ColocaBotonesAyudaSalida();
  // The screen the table works on.
  QSize Pantalla() const;

  Contexto& c;
  ContextoKit& k;

 private:
  int tema_;
  AyudaContextual* ayuda_ = nullptr;
};

}  // namespace tarvelo
