// The program's wiring, on top of every library: the start-up routine with the
// table it makes, each panel button given the window it opens (personalisation,
// rules, statistics, scoreboard, printing, history, online room), the network
// game's hooks, and the online room's state kept for the whole run.
#pragma once

#include "startup/arranque.h"

#include <memory>

namespace tarvelo {

class JuegoRed;
class Sala;

class Programa {
 public:
  Programa(Contexto& c, ContextoKit& k, EntornoArranque entorno);
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  // The start-up routine; false when the screen was refused.
  bool Main() { return arranque_->Main(); }

  Mesa* VentanaMesa() const { return arranque_->VentanaMesa(); }
  Careta* VentanaCareta() const { return arranque_->VentanaCareta(); }
  // Button 7 opens the room's window over this state.
  Sala& SalaMesas() const { return *sala_; }

 private:
  void EnlazaMesa(Mesa& mesa);

  Contexto& c_;
  ContextoKit& k_;
  // The network game whose hooks point here, cleared when this goes.
  JuegoRed* red_ = nullptr;
  // The room outlives the table, which its window may still name while closing.
  std::unique_ptr<Sala> sala_;
  std::unique_ptr<Arranque> arranque_;
};

}  // namespace tarvelo
