// The settings that Tutorial mode borrows, kept in the data folder while the mode is
// on. The file is written whole (a complete copy renamed over the old one) and read
// field by field: a damaged field puts nothing back.
#include "startup/normas_tutorial.h"

#include "engine/campos.h"
#include "engine/contexto.h"

#include <QSaveFile>
#include <QString>

#include <filesystem>
#include <fstream>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// Moves one bundle of settings between the live context and a one-line record on disk. Saving
// takes the snapshot from AjustesDe, composes the line and commits it; restoring parses the line,
// merges it with the live values and applies the result through PonAjustes. The snapshot has to be
// taken before the Tutorial values are applied, because a file holding those values would restore
// nothing. The composing and the reading function share their column numbers, so a change in one
// must be made in the other.
fs::path RutaAjustesTutorial(const Contexto& c) { return fs::path(c.ajustes.RutaDatos) / NombreArchivoAjustesTutorial; }

// A one-digit field within its values, else the variable stays.
void LeeCifra(const RegistroFijo& r, int columna, int minimo, int maximo, std::int16_t& variable) {
  const std::optional<int> n = r.LeeNumero(columna, 1);
  // With limits 1 and 2, a stored 2 is taken, while a 0, a 7 or an unreadable column leaves the
  // caller's value alone.
  if (n && *n >= minimo && *n <= maximo) variable = std::int16_t(*n);
}

template <typename T>
void Devuelve(T& actual, const T& guardado, const T& deTutorial) {
  // With a Tutorial value of 2 and a saved 1, a live 2 becomes 1 and a live 1 stays. A setting
  // changed and then returned to the Tutorial value counts as unchanged.
  if (actual == deTutorial) actual = guardado;
}

}  // namespace

AjustesTutorial AjustesDe(const Contexto& c) {
  const auto& a = c.ajustes;
  // The values are matched to the struct's members by position, and several neighbours are bool,
  // so a wrong order would still compile.
  return {a.IndicadorTurno,   a.IndicadorPensada, a.IndicadorPaso,      a.MostrarVentanaAnalisis,
          a.PosicionAnalisis, c.flujo.Chk_AnaActivar, a.MostrarBotonTutor, a.ListaJugadas,
          a.FichasJugadasVisibles};
}

void PonAjustes(Contexto& c, const AjustesTutorial& t) {
  auto& a = c.ajustes;
  a.IndicadorTurno = t.IndicadorTurno;
  a.IndicadorPensada = t.IndicadorPensada;
  a.IndicadorPaso = t.IndicadorPaso;
  a.MostrarVentanaAnalisis = t.MostrarVentanaAnalisis;
  a.PosicionAnalisis = t.PosicionAnalisis;
  c.flujo.Chk_AnaActivar = t.Chk_AnaActivar;
  a.MostrarBotonTutor = t.MostrarBotonTutor;
  a.ListaJugadas = t.ListaJugadas;
  a.FichasJugadasVisibles = t.FichasJugadasVisibles;
}

std::string ComponeLineaAjustesTutorial(const AjustesTutorial& a) {
  RegistroFijo r(LongitudAjustesTutorial);
  r.PonIndicador(1, a.IndicadorTurno);
  r.PonIndicador(3, a.IndicadorPensada);
  r.PonIndicador(5, a.IndicadorPaso);
  r.PonIndicador(7, a.MostrarVentanaAnalisis);
  r.PonNumero(9, 1, a.PosicionAnalisis);
  // Stored as 0 or 1 whatever the non-zero value, since the reader accepts nothing else here.
  for (int i = 0; i < 3; ++i) r.PonNumero(10 + i, 1, a.Chk_AnaActivar[std::size_t(i)] != 0);
  r.PonIndicador(13, a.MostrarBotonTutor);
  r.PonNumero(15, 1, a.ListaJugadas);
  r.PonNumero(16, 1, a.FichasJugadasVisibles);
  return r.Bytes();
}

AjustesTutorial LeeLineaAjustesTutorial(const std::string& linea) {
  const RegistroFijo r = RegistroFijo::DesdeBytes(linea, LongitudAjustesTutorial);
  // Starting from the Tutorial values makes a rejected field equal to them, and Devuelve then has
  // nothing different to put back.
  AjustesTutorial a = ValoresDeTutorial;
  r.LeeIndicadorSiHay(1, a.IndicadorTurno);
  r.LeeIndicadorSiHay(3, a.IndicadorPensada);
  r.LeeIndicadorSiHay(5, a.IndicadorPaso);
  r.LeeIndicadorSiHay(7, a.MostrarVentanaAnalisis);
  LeeCifra(r, 9, 1, 2, a.PosicionAnalisis);
  for (int i = 0; i < 3; ++i) LeeCifra(r, 10 + i, 0, 1, a.Chk_AnaActivar[std::size_t(i)]);
  r.LeeIndicadorSiHay(13, a.MostrarBotonTutor);
  LeeCifra(r, 15, 1, 2, a.ListaJugadas);
  LeeCifra(r, 16, 1, 2, a.FichasJugadasVisibles);
  return a;
}

bool GuardaAjustesTutorial(const Contexto& c) {
  const std::string contenido = ComponeLineaAjustesTutorial(AjustesDe(c)) + "\r\n";
  std::error_code ec;
  // The error is not examined here: without the folder, the open below fails and the caller gets
  // false.
  fs::create_directories(fs::path(c.ajustes.RutaDatos), ec);
  QSaveFile archivo(QString::fromStdString(RutaAjustesTutorial(c).string()));
  if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (archivo.write(contenido.data(), qint64(contenido.size())) != qint64(contenido.size())) {
    // After a short write the temporary copy is dropped, so an earlier file stays as it was.
    archivo.cancelWriting();
    return false;
  }
  return archivo.commit();
}

void RestauraAjustesTutorial(Contexto& c) {
  const fs::path ruta = RutaAjustesTutorial(c);
  std::error_code ec;
  if (!fs::is_regular_file(ruta, ec)) return;
  std::string linea(LongitudAjustesTutorial, ' ');
  {
    // The inner block closes the stream before the file is removed at the end; Windows can refuse
    // to delete an open file.
    std::ifstream f(ruta, std::ios::binary);
    f.read(linea.data(), std::streamsize(linea.size()));
    // Cut to the bytes really read, so that a short file does not pass for one padded with blanks.
    linea.resize(std::size_t(f.gcount()));
  }
  const AjustesTutorial g = LeeLineaAjustesTutorial(linea);
  const AjustesTutorial& t = ValoresDeTutorial;
  AjustesTutorial a = AjustesDe(c);
  Devuelve(a.IndicadorTurno, g.IndicadorTurno, t.IndicadorTurno);
  Devuelve(a.IndicadorPensada, g.IndicadorPensada, t.IndicadorPensada);
  Devuelve(a.IndicadorPaso, g.IndicadorPaso, t.IndicadorPaso);
  Devuelve(a.MostrarVentanaAnalisis, g.MostrarVentanaAnalisis, t.MostrarVentanaAnalisis);
  Devuelve(a.PosicionAnalisis, g.PosicionAnalisis, t.PosicionAnalisis);
  // A box the user ticked or unticked during the Tutorial keeps his choice.
  for (std::size_t i = 0; i < 3; ++i)
    if ((a.Chk_AnaActivar[i] != 0) == (t.Chk_AnaActivar[i] != 0)) a.Chk_AnaActivar[i] = g.Chk_AnaActivar[i];
  Devuelve(a.MostrarBotonTutor, g.MostrarBotonTutor, t.MostrarBotonTutor);
  Devuelve(a.ListaJugadas, g.ListaJugadas, t.ListaJugadas);
  Devuelve(a.FichasJugadasVisibles, g.FichasJugadasVisibles, t.FichasJugadasVisibles);
  PonAjustes(c, a);
  DescartaAjustesTutorial(c);
}

void DescartaAjustesTutorial(const Contexto& c) {
  std::error_code ec;
  const fs::path ruta = RutaAjustesTutorial(c);
  // symlink_status does not follow links, so a symbolic link under this name is left in place.
  if (fs::is_regular_file(fs::symlink_status(ruta, ec))) fs::remove(ruta, ec);
}

}  // namespace tarvelo
