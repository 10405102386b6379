// The lookups over the tables list: where a user sits and what is reserved
// for him, whether another seat of a table is his by name, and removing my
// table from the tables file. They work on the room's state alone, so the
// network game can remove its table after the room window has closed.
//
// A table is known by its record alone (no field names it, and its stamp is
// to the minute): a change of mine looks for the table it was made on by that
// record, as far as the record tells one table from another; so does the
// memory of the tables gone to a network game, which the lookups leave out.
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "online_room/sala.h"
#include "online_room/sala_interno.h"

#include <algorithm>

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

Ocupacion Sala::OcupacionEn(const std::vector<RegMesa>& tablas, const std::string& NomUsuW) const {
  Ocupacion o;
  // A blank name is nobody: it would match every empty seat.
  if (sala::Recorta(NomUsuW).empty()) return o;
  const std::string nombre = sala::Campo(NomUsuW, 9);
  for (std::size_t i = 1; i < tablas.size(); ++i) {
    const RegMesa& m = tablas[i];
    // Its record is composed only for a table that names the user.
    bool nombrado = false;
    for (int j = 1; j <= 4 && !nombrado; ++j)
      nombrado = MismoNombre(m.UsuarioPuesto[j], nombre) || MismoNombre(m.ReservadoPuesto[j], nombre);
    if (!nombrado || MesaRetirada(m)) continue;
    for (int j = 1; j <= 4; ++j) {
      if (MismoNombre(m.UsuarioPuesto[j], nombre)) {
        o.Mesa = int(i);
        o.Puesto = j;
      } else if (MismoNombre(m.ReservadoPuesto[j], nombre)) {
        o.Reservada = int(i);
        ++o.Reservas;
        if (m.Reanudar != 0) o.Aplazada = int(i);
      }
    }
  }
  return o;
}

int Sala::MesaQueOcupa(const std::string& NomUsuW) {
  const Ocupacion o = OcupacionEn(TabMss, NomUsuW);
  PuestoOcupado = o.Puesto;
  MesaReservada = o.Reservada;
  NumReservas = o.Reservas;
  MesaAplazada = o.Aplazada;
  return o.Mesa;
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
  // A table gone to a network game, back from an older write, goes with this write.
  if (!QuitaMesasDe(c.ajustes.UsuarioSala) && !HayMesaRetirada()) return AnotaSinMesa(0);
  AnotaSinMesa(FTPEscFic(FicMss) ? 1 : EscriturasPorCambio);
}

void Sala::AnotaSinMesa(int Escrituras) {
  const std::string yo = c.ajustes.UsuarioSala;
  // Until a read shows no table of mine; one written back by another program
  // from an older read is taken out again.
  CambioPropio cambio;
  cambio.NroFic = FicMss;
  cambio.Clase = "mesa";
  cambio.Presente = [this, yo] { return MesasQueAdministra(yo).empty() && !HayMesaRetirada(); };
  cambio.Reaplica = [this, yo] { return QuitaMesasDe(yo) || HayMesaRetirada(); };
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
  for (std::size_t i = 1; i < TabMss.size(); ++i)
    if (AdministraMesa(TabMss[i], NomUsuW)) r.push_back(int(i));
  return r;
}

bool Sala::AdministraMesa(const RegMesa& m, const std::string& NomUsuW) const {
  return !sala::Recorta(NomUsuW).empty() && MismoNombre(m.UsuarioPuesto[4], sala::Campo(NomUsuW, 9)) &&
         !MesaRetirada(m);
}

int Sala::MesaSeleccionable(int t) const {
  auto libre = [this](int i) {
    return i >= 1 && i <= NumMesas && std::size_t(i) < TabMss.size() && !MesaRetirada(TabMss[std::size_t(i)]);
  };
  if (t == 0 || libre(t)) return t;
  for (int i = 1; i <= NumMesas; ++i)
    if (libre(i)) return i;
  return 0;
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
    if (quitadasParaRed_) quitadasParaRed_->push_back(RegistroMesa(TabMss[std::size_t(*i)]));
    TabMss.erase(TabMss.begin() + *i);
    quitada = true;
  }
  NumMesas = int(TabMss.size() - 1);
  if (MesaSeleccionada > NumMesas) MesaSeleccionada = MesaSeleccionable(NumMesas);
  return quitada;
}

std::vector<std::pair<int, int>> Sala::PuestosDe(const std::string& NomUsuW) const {
  std::vector<std::pair<int, int>> r;
  if (sala::Recorta(NomUsuW).empty()) return r;
  const std::string nombre = sala::Campo(NomUsuW, 9);
  for (std::size_t i = 1; i < TabMss.size(); ++i) {
    std::vector<std::pair<int, int>> suyos;
    for (int j = 1; j <= 3; ++j)
      if (MismoNombre(TabMss[i].UsuarioPuesto[std::size_t(j)], nombre)) suyos.emplace_back(int(i), j);
    if (!suyos.empty() && !MesaRetirada(TabMss[i])) r.insert(r.end(), suyos.begin(), suyos.end());
  }
  return r;
}

void Sala::RetiraMesa(const std::string& registro) {
  if (RegistroRetirado(registro)) return;
  if (mesasRetiradas_.size() >= MesasRetiradasGuardadas) mesasRetiradas_.erase(mesasRetiradas_.begin());
  mesasRetiradas_.push_back(registro);
}

bool Sala::RegistroRetirado(const std::string& registro) const {
  return std::find(mesasRetiradas_.begin(), mesasRetiradas_.end(), registro) != mesasRetiradas_.end();
}

bool Sala::MesaRetirada(const RegMesa& m) const {
  return !mesasRetiradas_.empty() && RegistroRetirado(RegistroMesa(m));
}

bool Sala::HayMesaRetirada() const {
  if (mesasRetiradas_.empty()) return false;
  return std::any_of(TabMss.begin() + 1, TabMss.end(), [this](const RegMesa& m) { return MesaRetirada(m); });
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
  // Each table this removal takes out, as it was, is gone to the network game.
  std::vector<std::string> quitadas;
  quitadasParaRed_ = &quitadas;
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
  quitadasParaRed_ = nullptr;
  for (const std::string& registro : quitadas) RetiraMesa(registro);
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
