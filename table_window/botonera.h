// The button panel at the table's right edge, its three satellite buttons and the
// Continue button. A button's availability is decided when the mouse moves over it and
// kept until the next move; a press on an unavailable button does nothing at all. A
// press that opens a modal window carries out, once the window has closed, the requests
// the window left behind (a network table handed over, then a new game).
#pragma once

#include "engine/estado_flujo.h"

#include <QObject>

#include <array>
#include <functional>

namespace tarvelo {

class Mesa;

class BotoneraMesa : public QObject {
  Q_OBJECT

 public:
  explicit BotoneraMesa(Mesa& mesa);

  // The modal windows of buttons 2 to 7 and 10, filled by the program's wiring (10 by
  // the network game); a slot left empty opens nothing.
  std::array<std::function<void()>, 13> Ventanas;
  // The printing window, opened from the table's option popup.
  std::function<void()> Impresor;
  // The network game's services the panel calls; missing ones do nothing.
  std::function<void()> ConectaPartidaEnRed;
  std::function<void()> CierraConexionesRed;
  // Carries out an answer to a lost connection now (the room, the earlier game or a new game).
  std::function<void(PeticionCorte)> CumpleCorte;
  // Whether a network connection phase is under way, and its end by a new game asked
  // for inside it: network play closed, the new game left for the phase's caller.
  std::function<bool()> EnFaseConexion;
  std::function<void()> AbandonaFaseConexion;
  // Network play's generation, and whether the game of a generation still stands (see
  // JuegoRed::SigueJuegoRed).
  std::function<unsigned()> GeneracionRed;
  std::function<bool(unsigned)> SigueJuegoRed;
  // Ends the program once the waits have been told to unwind; by default the table
  // window is hidden and the application's event loop is asked to return.
  std::function<void()> TerminaPrograma;
  // Drops the settings kept when Tutorial mode began, once button 7 has switched the
  // mode off (plugged in by start-up, which keeps them).
  std::function<void()> DescartaAjustesTutorial;

  // Whether button n is unavailable now, by its rule.
  bool BotonInhabilitado(int n) const;
  // The verdict of the last mouse move over button n (the no-entry pointer or not).
  bool BotonDisponible(int n) const;
  // Mouse move over button n: renews its verdict and its pointer.
  void ActualizaBoton(int n);
  // Press of button n (also the key press's and the lost connection's way in).
  void PulsaBoton(int n);
  // Continue: the button, a key, or a click on the table.
  void PulsaContinuar();
  // Mouse move over the panel outside its buttons.
  void MueveSobreBotonera();

  // Opens the printing window, modally.
  void AbreImpresor();

  // A window opened by other means than a press (the printing window, the chat window a
  // line opened) has closed: an answer to a lost connection given meanwhile is carried
  // out, once no other window is open.
  void CumpleCortePendiente();

  // Button 9's way out once it has been accepted, also taken when the table window is
  // closed by the system: saves, then lets every wait unwind and ends the program.
  void SalPrograma();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // The button's action; false when it ends the press without the deferred requests.
  bool AccionBoton(int n);
  // Once the press's window has closed: an answer to a lost connection given meanwhile,
  // then the requests the window left.
  void CumplePeticiones();
  bool NuevaPartida();
  bool Normas();
  bool Historico();
  bool JuegoEnRed();
  void Salir();
  void Tutor();
  void ColoreaFichas();
  void AbreVentana(int n);
  void AbreVentana(const std::function<void()>& ventana);

  Mesa& mesa_;
  std::array<bool, 13> disponible_{};
};

}  // namespace tarvelo
