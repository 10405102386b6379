// The splash window `careta`: shown in the middle of the screen for 1.5 s at
// start-up, during which nothing else runs, then it closes itself.
#pragma once

#include <QSize>
#include <QWidget>

namespace tarvelo {

struct Contexto;
struct ContextoKit;

class Careta : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Ancho = 403;
  static constexpr int Alto = 187;

  explicit Careta(QWidget* parent = nullptr);

  // Centres itself on a screen of that size, shows and paints itself at once,
  // sets the middle game speed, holds 1500 pause units (1.5 s) and closes.
  void Muestra(Contexto& c, ContextoKit& k, QSize pantalla);

 protected:
  void paintEvent(QPaintEvent* evento) override;
};

}  // namespace tarvelo
