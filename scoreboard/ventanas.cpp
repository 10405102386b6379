// The table window's ways into the three windows.
#include "scoreboard/scoreboard.h"

#include "table_window/mesa.h"

#include <QPointer>

namespace tarvelo {

namespace {

// On the heap: the owner may go while the window is open.
template <class Ventana>
void Muestra(Ventana* v) {
  QPointer<Ventana> vivo(v);
  v->exec();
  delete vivo.data();
}

}  // namespace

void AbreMarcador(Mesa& mesa) { Muestra(new Marcador(mesa.c, mesa.k, &mesa)); }

void AbreEstadis(Mesa& mesa) { Muestra(new Estadis(mesa.c, mesa.k, &mesa)); }

void AbreImpresor(Mesa& mesa, const std::function<void(int, double)>& asignaValorSpin,
                  const FabricaImpresora& fabrica) {
  EntornoImpresor entorno;
  entorno.AsignaValorSpin = asignaValorSpin;
  entorno.Fabrica = fabrica;
  entorno.Mesa = &mesa.Lienzo();
  entorno.TamanoMesa = mesa.size();
  Muestra(new Impresor(mesa.c, mesa.k, std::move(entorno), &mesa));
}

}  // namespace tarvelo
