// The start-up subsystem: the entry routine `Main` (splash, folders, screen
// check, tables, settings file and the game left on the table, the table window,
// the version check, the hint, and the game left in progress taken up), the settings
// file, the caption and option tables and the version check.
#pragma once

#include "startup/carpetas.h"
#include "startup/configuracion.h"
#include "startup/llavero.h"
#include "startup/tablas_textos.h"
#include "startup/version_web.h"

#include <QSize>

#include <functional>
#include <memory>
#include <string>

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Careta;
class Mesa;

// What the program hands to its start-up.
struct EntornoArranque {
  std::string Instalacion;     // the folder of the program file
  std::string CarpetaUsuario;  // the folders move here when the installation cannot be written
  QSize Pantalla;              // the screen, in pixels
  Llavero* LlaveroSala = nullptr;
};

inline constexpr int AnchoPantallaMinimo = 800;
inline constexpr int AltoPantallaMinimo = 600;

class Arranque {
 public:
  // The kit seam of the context is used as it is; the settings and table
  // seams are set here. `enlazaMesa`, the program's wiring of the new table (what
  // its panel's buttons open, the network game's hooks), runs once the table exists
  // and before it is shown.
  Arranque(Contexto& c, ContextoKit& k, EntornoArranque entorno, std::function<void(Mesa&)> enlazaMesa = {});
  ~Arranque();
  Arranque(const Arranque&) = delete;
  Arranque& operator=(const Arranque&) = delete;

  // The start-up routine. False when the screen was refused: the program ends
  // at once without writing anything.
  bool Main();

  Mesa* VentanaMesa() const { return mesa_.get(); }
  Careta* VentanaCareta() const { return careta_.get(); }

 private:
  Contexto& c_;
  ContextoKit& k_;
  EntornoArranque entorno_;
  std::function<void(Mesa&)> enlazaMesa_;
  std::unique_ptr<ServicioConfiguracion> config_;
  std::unique_ptr<Careta> careta_;
  std::unique_ptr<Mesa> mesa_;
};

}  // namespace tarvelo
