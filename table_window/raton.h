// Playing with the mouse on the table window: the hand hit test, the pointer that every
// mouse move works out for the situation of the game, the lifted image of the tile under
// the pointer, and the clicks that answer the engine's waits (the tile played, the chain
// end chosen with the arrows, the leader named, the face-down tile picked, Continue).
// The handlers never play a tile themselves: they write the answer into the shared state
// and clear the flag the engine's wait polls.
#pragma once

#include "table_window/disposicion.h"

#include <QObject>

#include <array>
#include <cstdint>

class QLabel;

namespace tarvelo {

class Mesa;

// The hand and slot under a point of the table.
struct ManoYFicha {
  bool EnMano = false;  // the point lies in one of the four hand areas
  int Mano = 0;         // 1 left, 2 top, 3 right, 4 bottom; 0 none (or a seat switched off)
  int Ficha = 0;        // slot in that hand; 0 in the gap after a tile (strict test)
  bool TrasUltimaFicha = false;
};

// The hand hit test. `estadoJugador` is per seat 0..4 (2 "Desactivado"); `estricta`
// asks for a point on a tile rather than in the gap after it.
ManoYFicha HallaManoYFicha(const DisposicionMesa& d, const std::array<std::int16_t, 5>& estadoJugador, int x,
                           int y, bool estricta);

class RatonMesa : public QObject {
  Q_OBJECT

 public:
  explicit RatonMesa(Mesa& mesa);

  // Form-level state of the table's mouse handling.
  int BotonRaton = 0;      // 1 left, 2 right: the last mouse-down on the table
  int FichaAmpliada = 0;   // slot whose lifted image is on show, 0 none
  bool TrasUltimaFicha = false;
  int CursorNuevo = 0;     // the pointer the last move asked for
  // The lifted tile's picture on the table (its image composed in Pic_Mover).
  QLabel* Pic_MoverVista = nullptr;

  // The hit test at the point: writes ManoBajoCursor, FichaBajoCursor (kept when the
  // point is in no hand area) and TrasUltimaFicha.
  void HallaManoYFicha(int x, int y, bool estricta);
  // The pointer row of the situation at the point (no pointer is set).
  int DecideCursor(int x, int y);

  // The table's events.
  void MueveRaton(int x, int y);
  void PulsaRaton(int boton, int x, int y);
  void ClicMesa();
  // Mouse-up on the lifted tile, at a point of the picture.
  void SueltaFichaAmpliada(int boton, int x, int y);
  // Click on the arrow of chain end 1 or 2.
  void PulsaFlecha(int extremo);

  void OcultaFichaAmpliada();
  // The option popup belongs to a later part of the window: nothing to hide yet.
  void OcultaOpciones() {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void PonCursorMesa(int codigo);
  void MuestraFichaAmpliada(int mano, int ficha);
  void SaltaAJugada();

  Mesa& mesa_;
  bool pulsadaEnMesa_ = false;
  bool dobleClic_ = false;  // the next release over a picture ends a double click
};

}  // namespace tarvelo
