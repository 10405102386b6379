// The lookups over the tables list: where a user sits and what is reserved
// for him, whether another seat of a table is his by name, and removing my
// table from the tables file. They work on the room's state alone, so the
// network game can remove its table after the room window has closed.
#include "engine/contexto.h"
#include "online_room/sala.h"
#include "online_room/sala_interno.h"

namespace tarvelo {

namespace {

// Whether a name field, as 9 characters, is `nombre` (already 9 characters).
// A field as a file gives it, nine plain bytes, is compared as it stands: a
// long tables file is looked through many times a tick.
bool MismoNombre(const std::string& campo, const std::string& nombre) {
  bool llano = campo.size() == 9;
  for (std::size_t i = 0; llano && i < 9; ++i) llano = static_cast<unsigned char>(campo[i]) < 0x80;
  return llano ? campo == nombre : sala::Campo(campo, 9) == nombre;
}

}  // namespace

int Sala::MesaQueOcupa(const std::string& NomUsuW) {
  PuestoOcupado = 0;
  MesaReservada = 0;
  NumReservas = 0;
  MesaAplazada = 0;
  // A blank name is nobody: it would match every empty seat.
  if (sala::Recorta(NomUsuW).empty()) return 0;
  const std::string nombre = sala::Campo(NomUsuW, 9);
  int resultado = 0;
  for (std::size_t i = 1; i < TabMss.size(); ++i) {
    const RegMesa& m = TabMss[i];
    for (int j = 1; j <= 4; ++j) {
      if (MismoNombre(m.UsuarioPuesto[j], nombre)) {
        resultado = int(i);
        PuestoOcupado = j;
      } else if (MismoNombre(m.ReservadoPuesto[j], nombre)) {
        MesaReservada = int(i);
        ++NumReservas;
        if (m.Reanudar != 0) MesaAplazada = int(i);
      }
    }
  }
  return resultado;
}

bool Sala::TieneOtroPuestoAsignado(int MesaW, int JugW) const {
  if (MesaW < 1 || std::size_t(MesaW) >= TabMss.size()) return false;
  const std::string yo = sala::Campo(c.ajustes.UsuarioSala, 9);
  if (sala::Recorta(yo).empty()) return false;
  const RegMesa& m = TabMss[std::size_t(MesaW)];
  for (int i = 1; i <= 3; ++i) {
    if (i == JugW || m.ClasePuesto[i] != 2) continue;
    const std::string reservado = sala::Campo(m.ReservadoPuesto[i], 9);
    if (reservado != "Cualquier" && reservado == yo) return true;
  }
  return false;
}

void Sala::EliminarMesaDeLista() {
  OperacionSala op(*this);
  // Only on top of the tables as the server holds them now.
  if (!CompruebaAntesDeModificar(FicMss)) return;
  const std::string yo = c.ajustes.UsuarioSala;
  auto quita = [this, yo] {
    const int t = MesaQueOcupa(yo);
    if (t < 1 || t > NumMesas || std::size_t(t) >= TabMss.size()) return false;
    TabMss.erase(TabMss.begin() + t);
    NumMesas = NumMesas - 1;
    TabMss.resize(std::size_t(NumMesas) + 1);
    return true;
  };
  if (!quita() || !FTPEscFic(FicMss)) return;
  // Until a read shows my table gone; one written back by another program
  // of the same moment is taken out again.
  CambioPropio cambio;
  cambio.NroFic = FicMss;
  cambio.Clase = "mesa";
  cambio.Presente = [this, yo] { return MesaQueOcupa(yo) == 0; };
  cambio.Reaplica = quita;
  cambio.Informa = [this] {
    c.kit->MuestraMensaje("Mesa no anulada",
                          "La mesa que administra no ha quedado anulada en el servidor de datos, porque otro usuario "
                          "ha modificado la lista de mesas en el mismo momento.",
                          3, 1);
  };
  AnotaCambio(std::move(cambio));
}

void Sala::EliminarMesaYCerrarSesion() {
  OperacionSala op(*this);
  const bool conIcono = SinIconoConex;
  SinIconoConex = true;
  EliminarMesaDeLista();
  SinIconoConex = conIcono;
  CierraSesion();
}

void Sala::DejaPuesto(int mesa, int puesto) {
  if (mesa < 1 || std::size_t(mesa) >= TabMss.size() || puesto < 1 || puesto > 4) return;
  RegMesa& m = TabMss[std::size_t(mesa)];
  m.UsuarioPuesto[std::size_t(puesto)] = std::string(9, ' ');
  m.NivelPuesto[std::size_t(puesto)] = 0;
  m.EstadoMesa = 0;
}

}  // namespace tarvelo
