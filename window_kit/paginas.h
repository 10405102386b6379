// The page buttons: one picture of four round keys that page through a long list
// (first, previous, next, last page). The kit finds the key under the mouse, sets
// the pointer and tooltip and animates a press; the window decides whether a key can
// act and moves its list.
#pragma once

#include "window_kit/superficie.h"

#include <QString>

#include <functional>

namespace tarvelo {

struct ContextoKit;

// The result of the last mouse move over the button.
struct EstadoBotAdeAtr {
  int SegmentoBotAdeAtr = 0;  // key 1..4 under the mouse, 0 none
  int PunteroRaton = 0;       // pointer wanted after the move
  QString AyudaBotAdeAtr;     // tooltip wanted after the move
  int XSegmentoPulsado = 0;   // x of the key being pressed
};

inline constexpr int AnchoBotAdeAtr = 113;
inline constexpr int AltoBotAdeAtr = 26;

// Hit test: sets the key under (x, y), resets the wanted pointer to 12 and the tooltip.
void HallaSegmentoBotAdeAtr(EstadoBotAdeAtr& e, int x, int y);
// Applies the wanted pointer when it differs from the one shown (recorded in
// `mostrado`), and the tooltip when it differs from the button's.
void ActualizaPunteroBotAdeAtr(ContextoKit& k, const EstadoBotAdeAtr& e, QWidget& boton, int& mostrado, int deseado);
void DibujaBotAdeAtr(ContextoKit& k, Superficie& boton);
void PulsaBotAdeAtr(ContextoKit& k, EstadoBotAdeAtr& e, Superficie& boton);
void SueltaBotAdeAtr(ContextoKit& k, const EstadoBotAdeAtr& e, Superficie& boton);
// The tooltip of a key that can act.
QString AyudaSegmentoBotAdeAtr(int segmento);

// A page button as the windows use it. `PuedeActuar` answers whether a key can act
// now (keys 1 and 2 off the first page, 3 and 4 off the last); a press on such a key
// is drawn and reported with Pagina.
class BotonPaginas : public Superficie {
  Q_OBJECT

 public:
  explicit BotonPaginas(ContextoKit& k, QWidget* parent = nullptr);
  std::function<bool(int segmento)> PuedeActuar;
  // The pointer code last shown, where a window shares it among several of its
  // controls (a press then acts only while it is the hand); null: the button's own.
  int* PunteroMostradoComun = nullptr;
  int PunteroMostrado() const { return PunteroMostradoComun ? *PunteroMostradoComun : mostrado_; }

 signals:
  void Pagina(int segmento);

 protected:
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  ContextoKit& k_;
  EstadoBotAdeAtr e_;
  int mostrado_ = 0;
};

}  // namespace tarvelo
