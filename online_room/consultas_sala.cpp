// The lookups over the tables list: where a user sits and what is reserved
// for him, whether another seat of a table is his by name, and removing my
// table from the tables file. They work on the room's state alone, so the
// network game can remove its table after the room window has closed.
//
// A table is known by its record alone (no field names it, and its stamp is
// to the minute): a change of mine looks for the table it was made on by that
// record, as far as the record tells one table from another.
#include "engine/contexto.h"
#include "engine/texto1252.h"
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
  QuitaMesaPropia(CompruebaAntesDeModificar(FicMss));
}

void Sala::QuitaMesaPropia(bool Leida) {
  // Only on top of the tables as the server holds them now; a read or a
  // write that failed is not made again (its box has been shown).
  if (!Leida) return AnotaSinMesa(EscriturasPorCambio);
  if (!QuitaMesasDe(c.ajustes.UsuarioSala)) return AnotaSinMesa(0);
  AnotaSinMesa(FTPEscFic(FicMss) ? 1 : EscriturasPorCambio);
}

void Sala::AnotaSinMesa(int Escrituras) {
  const std::string yo = c.ajustes.UsuarioSala;
  // Until a read shows no table of mine; one written back by another program
  // from an older read is taken out again.
  CambioPropio cambio;
  cambio.NroFic = FicMss;
  cambio.Clase = "mesa";
  cambio.Presente = [this, yo] { return MesasQueAdministra(yo).empty(); };
  cambio.Reaplica = [this, yo] { return QuitaMesasDe(yo); };
  cambio.Informa = [this] {
    Informa("Mesa no anulada",
            "La mesa que administra no ha quedado anulada en el servidor de datos, porque otro usuario "
            "ha modificado la lista de mesas en el mismo momento.",
            3);
  };
  cambio.Escrituras = Escrituras;
  cambio.EscrituraFallida = Escrituras >= EscriturasPorCambio;
  AnotaCambio(std::move(cambio));
}

std::vector<int> Sala::MesasQueAdministra(const std::string& NomUsuW) const {
  std::vector<int> r;
  if (sala::Recorta(NomUsuW).empty()) return r;
  const std::string nombre = sala::Campo(NomUsuW, 9);
  for (std::size_t i = 1; i < TabMss.size(); ++i)
    if (MismoNombre(TabMss[i].UsuarioPuesto[4], nombre)) r.push_back(int(i));
  return r;
}

bool Sala::QuitaMesasDe(const std::string& NomUsuW, const std::function<bool(const RegMesa&)>& salvo) {
  const std::vector<int> suyas = MesasQueAdministra(NomUsuW);
  bool salvada = false;
  bool quitada = false;
  // From the last, so that the indices still to go stay right.
  for (auto i = suyas.rbegin(); i != suyas.rend(); ++i) {
    if (!salvada && salvo && salvo(TabMss[std::size_t(*i)])) {
      salvada = true;
      continue;
    }
    TabMss.erase(TabMss.begin() + *i);
    quitada = true;
  }
  NumMesas = int(TabMss.size() - 1);
  if (MesaSeleccionada > NumMesas) MesaSeleccionada = NumMesas;
  return quitada;
}

std::vector<std::pair<int, int>> Sala::PuestosDe(const std::string& NomUsuW) const {
  std::vector<std::pair<int, int>> r;
  if (sala::Recorta(NomUsuW).empty()) return r;
  const std::string nombre = sala::Campo(NomUsuW, 9);
  for (std::size_t i = 1; i < TabMss.size(); ++i)
    for (int j = 1; j <= 3; ++j)
      if (MismoNombre(TabMss[i].UsuarioPuesto[std::size_t(j)], nombre)) r.emplace_back(int(i), j);
  return r;
}

std::string Sala::PreparacionMesa(const RegMesa& m) const {
  RegMesa p = m;
  for (std::size_t j = 1; j <= 3; ++j) {
    p.UsuarioPuesto[j].clear();
    // A computer's level is part of the set-up; a person's comes with him.
    if (p.ClasePuesto[j] != 3) p.NivelPuesto[j] = 0;
  }
  p.EstadoMesa = 0;
  p.SelloMesa.clear();
  return RegistroMesa(p);
}

std::optional<long long> Sala::MinutoSello(const std::string& SelloMesa) const {
  const auto f = sala::LeeSelloDiaPrimero(Utf8ACp1252(SelloMesa), FHServidor().Anio);
  if (!f) return std::nullopt;
  return sala::SegundosDe(*f) / 60;
}

bool Sala::EsMesaCreada(const RegMesa& hallada, const RegMesa& creada) const {
  const auto h = MinutoSello(hallada.SelloMesa);
  const auto c = MinutoSello(creada.SelloMesa);
  return h && c && *h >= *c - 1 && PreparacionMesa(hallada) == PreparacionMesa(creada);
}

bool Sala::EsMesaDeLaPulsacion(const RegMesa& hallada, const RegMesa& antes, const std::string& sello) const {
  const auto a = MinutoSello(antes.SelloMesa);
  const auto p = MinutoSello(sello);
  return a && p && *a <= *p - 2 && RegistroMesa(hallada) == RegistroMesa(antes);
}

bool Sala::MesaSustituida(const RegMesa& hallada, const RegMesa& antes) const {
  if (RegistroMesa(hallada) == RegistroMesa(antes)) return false;
  if (PreparacionMesa(hallada) != PreparacionMesa(antes)) return true;
  int cambiados = 0;
  for (std::size_t j = 1; j <= 3; ++j)
    cambiados += sala::Campo(hallada.UsuarioPuesto[j], 9) != sala::Campo(antes.UsuarioPuesto[j], 9);
  return cambiados != 1;
}

void Sala::EliminarMesaYCerrarSesion() {
  OperacionSala op(*this);
  const bool conIcono = SinIconoConex;
  SinIconoConex = true;
  EliminarMesaDeLista();
  // Another program's write from a read taken before mine can land after it
  // and put my table back complete, which no write drops for minutes: read
  // again a confirming wait later and taken out again, as leaving the room
  // does. The network game's phase is under way: a removal that does not
  // hold is logged (no box stands in that phase), and a file whose reads keep
  // failing is reported once.
  for (CambioPropio& cm : cambios_)
    if (cm.NroFic == FicMss && cm.Clase == "mesa") cm.Informa = nullptr;
  const bool delReloj = LecturasDelReloj;
  LecturasDelReloj = true;
  ConfirmaTrasEspera({FicMss}, [this] { return !c.flujo.SalirPrograma; });
  LecturasDelReloj = delReloj;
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
