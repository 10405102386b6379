// The table's option popup, opened by a right click: over the middle of the table it
// offers a copy of the game and printing; over a hand whose tiles are face up, the ways
// of arranging hands (ordering by hand or automatically, turning tiles, exchanging tiles
// or whole hands). The four arranging choices are modes that exclude each other and stay
// on until chosen again, replaced, or cleared by the turn loop. The popup is drawn by
// the program in its own picture; a move over it highlights a row and the mouse-up
// chooses it.
#pragma once

#include <QObject>

#include <array>
#include <string>

namespace tarvelo {

class Mesa;
class Superficie;

class MenuOpciones : public QObject {
  Q_OBJECT

 public:
  explicit MenuOpciones(Mesa& mesa);

  Superficie* Pic_SelOpciones = nullptr;
  std::array<bool, 11> OpcionHabilitada{};  // 1..10 offered now
  int OpcionResaltada = 0;                  // row 1.. among the offered; 0 none
  int ManoMenuOpciones = 0;                 // the hand under the right click

  // The right click: remembers the hand under the click (0 none), offers the options
  // its place allows and shows the popup when there is any.
  void Abre(int mano);
  // Draws the popup from the options, the highlight and the modes; places it at the
  // click inside the table area and shows it when at least one option is offered.
  void MuestraOpciones();
  void OcultaOpciones();
  bool Visible() const;
  // The table's own mouse move: a highlighted row is cleared.
  void QuitaResalte();
  // Mouse move over the popup at its y, and the mouse-up that chooses.
  void ResaltaFila(int y);
  void EligeOpcion();

  // Option 1: after the question, the game is saved and a copy of it is saved under
  // `codigoNuevo`; the game on the table keeps its own code. False when a step failed
  // (reported once; no copy is left behind).
  bool GuardaCopiaPartida(const std::string& codigoNuevo);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Ejecuta(int opcion);
  void GuardaPartidaActual();
  void CambiaModo(bool& modo);

  Mesa& mesa_;
};

}  // namespace tarvelo
