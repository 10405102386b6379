// What each button of the table's panel opens, and the network game's hooks:
// filled once, when start-up has made the table.
#include "programa/programa.h"

#include "archive/historico.h"
#include "engine/contexto.h"
#include "network_game/juego_red.h"
#include "online_room/conectar.h"
#include "online_room/sala.h"
#include "scoreboard/scoreboard.h"
#include "startup/normas.h"
#include "startup/normas_tutorial.h"
#include "startup/personal.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"

namespace tarvelo {

Programa::Programa(Contexto& c, ContextoKit& k, EntornoArranque entorno)
    : c_(c),
      k_(k),
      sala_(std::make_unique<Sala>(c)),
      arranque_(std::make_unique<Arranque>(c, k, std::move(entorno), [this](Mesa& mesa) { EnlazaMesa(mesa); })) {}

Programa::~Programa() {
  // The network game may outlive the program's wiring: its hook must not call in here.
  if (red_) red_->RetiraMesaDeSala = nullptr;
}

void Programa::EnlazaMesa(Mesa& mesa) {
  Contexto& c = c_;
  ContextoKit& k = k_;
  Mesa* m = &mesa;
  auto& ventanas = mesa.Botonera->Ventanas;
  ventanas[2] = [&c, &k, m] { VentanaPersonal::Abre(c, k, *m); };
  ventanas[3] = [&c, &k, m] { AbreNormas(c, k, m); };
  mesa.Botonera->DescartaAjustesTutorial = [&c] { tarvelo::DescartaAjustesTutorial(c); };
  ventanas[4] = [m] { AbreEstadis(*m); };
  ventanas[5] = [m] { AbreMarcador(*m); };
  ventanas[6] = [&c, &k, m] { AbreHistorico(c, k, m->Pic_BmpVario, m); };
  ventanas[7] = [this, m] { AbreSalaDeMesas(c_, k_, *sala_, m->Pic_BmpVario, m); };
  mesa.Botonera->Impresor = [m] {
    AbreImpresor(*m, [&c = m->c](int numero, double valor) { AsignaValorSpin(c, numero, valor); });
  };
  // The panel's network buttons reach the network game the program runs; once
  // every remote seat has connected, the administrator's table leaves the room.
  if (auto* red = dynamic_cast<JuegoRed*>(c.red)) {
    red->EnlazaMesa(mesa);
    red->RetiraMesaDeSala = [this] { sala_->EliminarMesaYCerrarSesion(); };
    red_ = red;
  }
}

}  // namespace tarvelo
