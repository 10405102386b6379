// The import of ".dim" files. A file is read as delimited text fields: the general
// line, then one line per hand with five characters per play. Every field is checked
// and turned into records in a game state of its own, so no file depends on what came
// before it and the table's state is left alone; only when the whole file has passed
// is the game file written, whole, through the engine's writer (a temporary file
// renamed into place), and the import file deleted. A file that fails is reported
// with its first fault and stays where it is.
#include "archive/importacion.h"

#include "archive/archivos_datos.h"
#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/texto1252.h"
#include "engine/totales.h"
#include "window_kit/filtro_titulo.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// Every field is taken padded or cut to this many characters.
constexpr std::size_t kAnchoCampo = 500;
// The general record keeps the results of this many hands.
constexpr int kManosArchivables = ManosEnRegistroGeneral;

const std::string kTituloError = "Error en los datos de importación";

// The delimited fields of a file: a field ends at a comma or a line end, blanks
// before it are skipped, and a field in double quotes is taken without them and may
// hold commas. A line end where a field would start is passed over, so an empty line
// carries no field.
class LectorCampos {
 public:
  explicit LectorCampos(std::istream& f) : f_(f) {}

  // The next field, cut to 500 characters; false when the file has no more.
  bool Siguiente(std::string& campo) {
    campo.clear();
    int ch = f_.peek();
    while (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      f_.get();
      ch = f_.peek();
    }
    if (ch == std::char_traits<char>::eof()) return false;
    if (ch == '"') {
      f_.get();
      for (ch = f_.peek(); ch != '"' && !FinDeLinea(ch); ch = f_.peek()) Anade(campo, char(f_.get()));
      if (ch == '"') {
        f_.get();
        // What follows the closing quote up to the delimiter is no part of the field.
        for (ch = f_.peek(); ch != ',' && !FinDeLinea(ch); ch = f_.peek()) f_.get();
      }
    } else {
      for (; ch != ',' && !FinDeLinea(ch); ch = f_.peek()) Anade(campo, char(f_.get()));
    }
    Delimitador();
    return true;
  }

 private:
  static bool FinDeLinea(int ch) { return ch == '\r' || ch == '\n' || ch == std::char_traits<char>::eof(); }
  static void Anade(std::string& campo, char ch) {
    if (campo.size() < kAnchoCampo) campo += ch;
  }
  // The comma or the line end (CR LF as one) that ended the field.
  void Delimitador() {
    const int ch = f_.peek();
    if (ch == ',' || ch == '\n') {
      f_.get();
    } else if (ch == '\r') {
      f_.get();
      if (f_.peek() == '\n') f_.get();
    }
  }

  std::istream& f_;
};

// A field's columns: texts as they stand, numbers that read 0 when they do not convert.
class Linea {
 public:
  explicit Linea(const std::string& campo) : r_(RegistroFijo::DesdeBytes(campo, kAnchoCampo)) {}
  int Numero(int columna, int ancho) const { return r_.LeeNumeroOCero(columna, ancho); }
  std::string Texto(int columna, int ancho) const { return r_.LeeTexto(columna, ancho); }
  std::string Recortado(int columna, int ancho) const { return r_.LeeTextoRecortado(columna, ancho); }
  std::string Bytes(int columna, int ancho) const { return r_.LeeBytes(columna, ancho); }

 private:
  RegistroFijo r_;
};

// A text of the file as a person could have typed it: what the title and name boxes
// refuse (NUL, BEL, ESC and the other control bytes) is left out.
std::string Filtrado(const std::string& texto) {
  QString limpio;
  for (const QChar ch : QString::fromStdString(texto))
    if (CaracterTituloValido(ch)) limpio += ch;
  return limpio.toStdString();
}

// The message of a fault; every value in plain decimal.
std::string N(long v) { return std::to_string(v); }

// Error number of an import file that could not be opened.
long ErrorDeApertura(const fs::path& ruta) {
  std::error_code ec;
  const fs::file_status st = fs::status(ruta, ec);
  if (!fs::exists(st)) return ErrorArchivoNoExiste;
  return fs::is_regular_file(st) ? ErrorSinPermiso : ErrorAccesoArchivo;
}

// One import file turned into the bytes of its game file.
class ImportacionArchivo {
 public:
  ImportacionArchivo(Contexto& c, std::string nombre) : c_(c), nombre_(std::move(nombre)) {
    t_.ajustes.RutaDatos = c.ajustes.RutaDatos;
  }

  // The game file's bytes in `contenido` and its code in `codigo`; else the fault's text.
  std::optional<std::string> Convierte(std::istream& f, std::string& codigo, std::string& contenido);

 private:
  std::string EnArchivo() const { return "En el archivo " + nombre_ + ", "; }
  std::optional<std::string> General(const Linea& g);
  std::optional<std::string> PartidaExistente(const std::string& codigo);
  std::optional<std::string> Mano(int k, const Linea& l);
  std::optional<std::string> Fichas(int k, const Linea& l);
  std::optional<std::string> Jugadas(int k, const Linea& l);
  // The fault of plays the rebuild could not follow, named by its play.
  std::string JugadasNoReconstruibles(int k, const ParadaReconstruccion& parada) const;

  Contexto& c_;
  std::string nombre_;
  // The work state: clean for every file.
  Contexto t_;
};

std::optional<std::string> ImportacionArchivo::Convierte(std::istream& f, std::string& codigo,
                                                         std::string& contenido) {
  LectorCampos campos(f);
  std::string campo;
  if (!campos.Siguiente(campo))
    return "No se ha encontrado el registro de datos generales de la partida en el archivo " + nombre_ + ".";
  if (auto fallo = General(Linea(campo))) return fallo;
  EstadoPartida& p = t_.partida;
  codigo = p.CodigoPartida;
  if (auto fallo = PartidaExistente(codigo)) return fallo;

  contenido.clear();
  p.ResultadosMano.fill(RegResultadoMano{});
  for (int k = 1; k <= p.NumMano; ++k) {
    if (!campos.Siguiente(campo))
      return "No se ha encontrado el registro de datos de la mano " + N(k) + " en el archivo " + nombre_ + ".";
    if (auto fallo = Mano(k, Linea(campo))) return fallo;
    ComponeRegistroMano(t_);
    const std::string registro = t_.partida.RegistroMano;
    // What is written must read back as a hand of the archive.
    if (!CargaRegistroMano(t_))
      return EnArchivo() + "los datos de la mano " + N(k) +
             " no forman una mano que se pueda archivar en el Histórico.";
    PonRegistroArchivo(contenido, k + 1, registro);
  }
  ComponeRegistroGeneral(t_);
  PonRegistroArchivo(contenido, 1, p.RegistroGeneral);
  return std::nullopt;
}

std::optional<std::string> ImportacionArchivo::General(const Linea& g) {
  EstadoPartida& p = t_.partida;
  const std::string codigo = g.Bytes(1, 12);
  p.CodigoPartida = Cp1252AUtf8(codigo);
  if (!EsCodigoFecha(codigo))
    return EnArchivo() + "el código de la partida no tiene el formato de fecha adecuado (" + p.CodigoPartida +
           "). Debe tener el formato AAAAMMDDHHMM.";

  for (int i = 1; i <= 4; ++i) {
    std::string nombre = RecortaBlancos(Filtrado(g.Recortado(13 + 9 * (i - 1), 9)));
    if (nombre.empty()) nombre = "Jugador " + N(i);
    p.NombreJugador[std::size_t(i)] = nombre;
    p.NivelJugador[std::size_t(i)] = 100;
    p.EstadoJugador[std::size_t(i)] = 1;
    p.FichasVisibles[std::size_t(i)] = i == 4 ? 2 : 1;
    p.ControlJugador[std::size_t(i)] = i == 4 ? 1 : 2;
    p.CaracterJugador[std::size_t(i)] = 3;
  }
  p.SentidoJuego = 2;
  p.ModoJuego = 1;
  p.SistemaReparto = 2;
  p.JugadorConNDobles = 1;
  p.TurnoSalida = 1;
  p.PrimeraMano = 1;
  p.SistemaAnotacion = 2;
  p.PuntosQueSeSuman = 1;
  p.ParejaQueSeAnota = 1;
  p.GanadorSiEmpate = 1;
  p.SalidaSiEmpate = 2;

  int tantos = g.Numero(49, 3);
  if (tantos < 5 || tantos > 995) tantos = 150;
  p.TantosPartida = std::int16_t(tantos - tantos % 5);
  p.FichasPorJugador = 7;
  p.RemanentesMonton = 0;
  p.PartidaEnJuego = false;

  const int manos = g.Numero(53, 3);
  if (manos < 1 || manos > 999)
    return EnArchivo() + "el indicador de total de manos jugadas no es válido (" + N(manos) +
           "). Debe tener un rango entre 1 y 999.";
  // The game file keeps the results of its first 522 hands only.
  if (manos > kManosArchivables)
    return EnArchivo() + "el total de manos jugadas (" + N(manos) +
           ") supera el de las manos que se pueden archivar. Debe tener un rango entre 1 y " +
           N(kManosArchivables) + ".";
  p.NumMano = std::int16_t(manos);
  const int ganador = g.Numero(52, 1);
  if (ganador != 1 && ganador != 2)
    return EnArchivo() + "la pareja ganadora de la partida no es válida (" + N(ganador) +
           "). Debe tener un valor entre 1 y 2.";
  p.GanadorPartida = std::int16_t(ganador);

  p.FechaFinPartida = std::string(12, ' ');
  p.PartidaImportada = true;
  p.AnaIzq = 50;
  p.AnaSup = 50;
  p.AnaAncho = 250;
  p.AnaAlto = 200;
  t_.flujo.PuestoRed = 1;
  p.TituloPartida = Filtrado(g.Texto(56, 30));
  p.NumeroPartidaSala = std::int16_t(g.Numero(86, 2));
  p.NumeroMesaSala = std::int16_t(g.Numero(88, 3));
  p.NombrePareja[1] = Filtrado(g.Texto(91, 30));
  p.NombrePareja[2] = Filtrado(g.Texto(121, 30));
  for (int i = 1; i <= 4; ++i) {
    p.UsuarioPartida[std::size_t(i)] = Filtrado(g.Texto(151 + 40 * (i - 1), 40));
    p.NivelUsuarioPartida[std::size_t(i)] = std::int16_t(g.Numero(311 + 2 * (i - 1), 2));
  }
  p.PasoSentido = -1;
  p.NumJugadores = 4;
  // A game reopened from one of its hands plays to its own points.
  p.LimitePartida = LimiteDePartida(t_);
  return std::nullopt;
}

// A game of the archive under the same code is replaced only when it is a finished
// game: a game in progress (the one start-up is about to load among them) or a file
// that cannot be read as a game is never written over.
std::optional<std::string> ImportacionArchivo::PartidaExistente(const std::string& codigo) {
  std::error_code ec;
  if (fs::symlink_status(RutaArchivoPartida(c_, codigo), ec).type() == fs::file_type::not_found) return std::nullopt;
  auto existente = std::make_unique<Contexto>();
  existente->ajustes.RutaDatos = c_.ajustes.RutaDatos;
  std::string registro;
  bool legible = LeeRegistroArchivo(*existente, codigo, 1, registro);
  if (legible) {
    existente->partida.RegistroGeneral = registro;
    legible = CargaRegistroGeneral(*existente);
  }
  if (!legible)
    return EnArchivo() + "el código de la partida (" + codigo +
           ") corresponde a un archivo del Histórico que no se puede leer. No se sustituirá por la partida "
           "importada.";
  if (existente->partida.PartidaEnJuego)
    return EnArchivo() + "el código de la partida (" + codigo +
           ") corresponde a una partida del Histórico que no ha finalizado. No se sustituirá por la partida "
           "importada.";
  return std::nullopt;
}

std::optional<std::string> ImportacionArchivo::Mano(int k, const Linea& l) {
  EstadoPartida& p = t_.partida;
  EstadoMesa& m = t_.mesa;
  const std::string enMano = " de la mano " + N(k);

  m.JugadorSalida = std::int16_t(l.Numero(92, 1));
  const int jugadas = l.Numero(1, 3);
  if (jugadas < 1 || jugadas > MaxJugadasRegistro)
    return EnArchivo() + "el dato Total jugadas incluido en la mano " + N(k) + " no es un valor válido (" +
           N(jugadas) + "). Debe tener un rango entre 1 y 56.";
  m.NumJugada = std::int16_t(jugadas);
  t_.flujo.EsperandoContinuar = false;
  m.ManoEnJuego = false;
  const int pareja = l.Numero(4, 1);
  if (pareja < 0 || pareja > 2)
    return EnArchivo() + "la pareja ganadora" + enMano + " no es válida (" + N(pareja) +
           "). Debe tener un valor entre 1 y 2.";
  m.ParejaGanadoraMano = std::int16_t(pareja);
  m.JugadorGanadorMano = 0;
  m.FichasRecibidas = {0, 7, 7, 7, 7};
  m.FichasMonton = 0;
  m.AzarMano = std::int16_t(c_.azar->Entero(100) - 1);
  m.PintaSalida1 = 6;
  m.PintaSalida2 = 6;
  m.ResultadoCierre = 0;

  if (auto fallo = Fichas(k, l)) return fallo;
  m.Monton.fill(CasillaMonton{0, 0});

  // The leader's seat indexes the seat tables and starts the seat stepping.
  if (!EsPuesto(m.JugadorSalida))
    return EnArchivo() + "el jugador que sale" + enMano + " no es válido (" + N(m.JugadorSalida) +
           "). Debe tener un valor entre 1 y 4.";
  m.JugadorTurno = m.JugadorSalida;
  if (k == 1) p.JugadorSalidaPartida = m.JugadorSalida;

  if (auto fallo = Jugadas(k, l)) return fallo;
  RetrocedeJugador(t_, m.JugadorTurno);
  // The game's own rebuild judges the plays against the hands dealt, as a load would.
  ParadaReconstruccion parada;
  if (!ReconstruyeEstadoMano(t_.mesa, p, &parada)) return JugadasNoReconstruibles(k, parada);

  RegResultadoMano& res = p.ResultadosMano[std::size_t(k)];
  res.Salidor = m.JugadorSalida;
  res.Ganador = 0;
  res.ParejaVencedora = m.ParejaGanadoraMano;
  const int tantos = l.Numero(5, 3);
  res.Tantos = std::int16_t(tantos);
  if (tantos != 0 && (tantos < 3 || tantos > 129))
    return EnArchivo() + "la puntuación" + enMano + " no es válida (" + N(tantos) +
           "). Debe tener un valor de 0 o entre 3 y 129.";
  return std::nullopt;
}

std::string ImportacionArchivo::JugadasNoReconstruibles(int k, const ParadaReconstruccion& parada) const {
  const EstadoMesa& m = t_.mesa;
  const int j = parada.Jugada;
  const std::string enJugada = "la jugada " + N(j) + " de la mano " + N(k);
  if (j >= 1 && j < int(m.Jugadas.size())) {
    const RegJugada& J = m.Jugadas[std::size_t(j)];
    const std::string ficha = "la ficha (" + N(J.CaraCubre) + "-" + N(J.CaraAbre) + ") de " + enJugada;
    switch (parada.Fallo) {
      case FalloReconstruccion::FichaAjena:
        return EnArchivo() + ficha + " no está entre las fichas repartidas al jugador " + N(J.Jugador) +
               ". Cada jugador debe colocar sus propias fichas.";
      case FalloReconstruccion::FichaRepetida:
        return EnArchivo() + ficha + " ya se ha colocado antes. Cada ficha debe colocarse una sola vez.";
      default:
        return EnArchivo() + "las jugadas de la mano " + N(k) +
               " no corresponden a las fichas repartidas: no se puede reconstruir " + enJugada + ".";
    }
  }
  return EnArchivo() + "las jugadas de la mano " + N(k) + " no corresponden a las fichas repartidas.";
}

std::optional<std::string> ImportacionArchivo::Fichas(int k, const Linea& l) {
  EstadoMesa& m = t_.mesa;
  for (auto& mano : m.Manos) mano.fill(CasillaMano{});
  for (int i = 1; i <= 4; ++i) {
    for (int s = 1; s <= 7; ++s) {
      CasillaMano& casilla = m.Manos[std::size_t(i)][std::size_t(s)];
      const std::string lugar = EnArchivo() + "en la mano " + N(k) + ", jugador " + N(i) + ", ficha " + N(s) + ", ";
      for (int d = 1; d <= 3; ++d) {
        const int v = l.Numero(8 + 21 * (i - 1) + 3 * (s - 1) + (d - 1), 1);
        if (d < 3) {
          (d == 1 ? casilla.PintaA : casilla.PintaB) = std::int16_t(v);
          if (!EsPinta(v))
            return lugar + "la cara " + N(d) + " no es válida (" + N(v) + "). Debe tener un valor entre 0 y 6.";
        } else {
          casilla.Estado = std::int16_t(v);
          if (v != 0 && v != 1)
            return lugar + "el dato Ficha jugada no es válido (" + N(v) + "). Debe tener un valor de 0 ó 1.";
        }
      }
    }
  }
  // The hands, the statistics and the computer player's inference count on the 28
  // slots holding the 28 tiles of the set, each once.
  std::array<bool, 29> vista{};
  for (int i = 1; i <= 4; ++i) {
    for (int s = 1; s <= 7; ++s) {
      const CasillaMano& casilla = m.Manos[std::size_t(i)][std::size_t(s)];
      const int ficha = NumeroDeFicha(casilla.PintaA, casilla.PintaB);
      if (vista[std::size_t(ficha)])
        return EnArchivo() + "en la mano " + N(k) + ", jugador " + N(i) + ", ficha " + N(s) + ", la ficha (" +
               N(casilla.PintaA) + "-" + N(casilla.PintaB) +
               ") ya se ha repartido antes. Cada ficha debe repartirse una sola vez.";
      vista[std::size_t(ficha)] = true;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ImportacionArchivo::Jugadas(int k, const Linea& l) {
  EstadoMesa& m = t_.mesa;
  const int listadas = m.NumJugada;
  m.Jugadas.assign(std::size_t(listadas) + 11, RegJugada{});
  m.GeometriaJugadas.assign(std::size_t(listadas) + 11, RegGeometriaJugada{});
  m.Extremos = {0, 0, 0};
  // Laid tiles that show each pip: the seventh laid with that pip open closes the chain.
  std::array<int, 7> cuenta{};
  const std::string deLaMano = " de la mano " + N(k);
  for (int j = 1; j <= listadas; ++j) {
    const int col = 93 + 5 * (j - 1);
    const std::string enJugada = "la jugada " + N(j) + deLaMano;
    // A group read as numbers would turn blanks (a line cut short) into a 0/0 laid.
    const std::string grupo = l.Bytes(col, 5);
    if (!std::all_of(grupo.begin(), grupo.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      return EnArchivo() + "los datos de " + enJugada + " no son válidos (" + Cp1252AUtf8(grupo) +
             "). Deben ser cinco dígitos.";
    RegJugada& J = m.Jugadas[std::size_t(j)];
    J.Jugador = m.JugadorTurno;
    J.CaraCubre = std::int16_t(l.Numero(col, 1));
    J.CaraAbre = std::int16_t(l.Numero(col + 1, 1));
    int pensada = l.Numero(col + 2, 1);
    J.Tiempo = std::int16_t(l.Numero(col + 3, 2));
    if (j == 1) {
      J.Accion = JugadaExtremo1;
      // The opening's covering pip is counted by its value.
      if (!EsPinta(J.CaraCubre))
        return EnArchivo() + "el palo que corta la ficha de " + enJugada + " no es un valor válido (" +
               N(J.CaraCubre) + "). Debería tener un rango entre 0 y 6.";
    } else if (J.CaraCubre == PintaNinguna || J.CaraAbre == PintaNinguna) {
      J.Accion = JugadaPase;
    } else if (J.CaraCubre == m.Extremos[1]) {
      J.Accion = JugadaExtremo1;
    } else if (J.CaraCubre == m.Extremos[2]) {
      J.Accion = JugadaExtremo2;
    } else {
      return EnArchivo() + "el palo que corta (" + N(J.CaraCubre) + ") la ficha de " + enJugada +
             " no coincide con ninguno de los dos extremos del carro. Debería ser un " + N(m.Extremos[1]) +
             " o un " + N(m.Extremos[2]) + ".";
    }
    const bool ficha = J.Accion != JugadaPase;
    if (ficha) {
      if (!EsPinta(J.CaraAbre))
        return EnArchivo() + "el palo que abre la ficha de " + enJugada + " no es un valor válido (" +
               N(J.CaraAbre) + "). Debería tener un rango entre 0 y 6.";
      if (pensada == 9) pensada = J.Tiempo <= 5 ? 0 : 1;
      if (pensada != 0 && pensada != 1)
        return EnArchivo() + "el indicador de la pensada en " + enJugada + " (" + N(pensada) +
               ") no es válido. Debería ser un 0 o un 1.";
    }
    // The flag is kept as the game keeps it: -1 thought over, 0 not.
    J.FuePensada = pensada != 0 ? -1 : 0;
    AvanzaJugador(t_, m.JugadorTurno);
    if (!ficha) continue;
    m.Extremos[std::size_t(J.Accion)] = J.CaraAbre;
    if (j == 1) m.Extremos[2] = J.CaraCubre;
    ++cuenta[std::size_t(J.CaraCubre)];
    if (J.CaraAbre != J.CaraCubre) ++cuenta[std::size_t(J.CaraAbre)];
    if (cuenta[std::size_t(J.CaraAbre)] == 7) {
      m.NumJugada = std::int16_t(j);
      break;
    }
  }
  return std::nullopt;
}

void AvisaFallo(Contexto& c, const std::string& texto) { c.kit->MuestraMensaje(kTituloError, texto, 4, 1); }

// One listed file: read, checked, written whole, deleted; or reported and kept.
void ImportaArchivo(Contexto& c, const std::string& nombre) {
  const fs::path ruta = fs::path(c.ajustes.RutaDatos) / nombre;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    AvisaFallo(c, "No se ha podido abrir el archivo " + nombre + ". Error " + N(ErrorDeApertura(ruta)) + ".");
    return;
  }
  auto importacion = std::make_unique<ImportacionArchivo>(c, nombre);
  std::string codigo, contenido;
  if (auto fallo = importacion->Convierte(f, codigo, contenido)) {
    AvisaFallo(c, *fallo);
    return;
  }
  f.close();
  // A game file that could not be written has been reported by the writer; the
  // import file stays for the next start-up.
  if (!EscribeArchivoPartida(c, codigo, contenido)) return;
  std::error_code ec;
  fs::remove(ruta, ec);
}

}  // namespace

void ImportaPartidasDim(Contexto& c, QWidget* careta) {
  const std::vector<std::string> archivos = ArchivosDeCarpeta(c.ajustes.RutaDatos, ".dim");
  if (archivos.empty()) return;
  if (careta && careta->isVisible()) careta->close();

  c.flujo.RespuestaMensaje = false;
  c.kit->MuestraMensaje("Importar archivos de partidas",
                        "Se ha/n encontrado  " + N(long(archivos.size())) +
                            "  archivo/s .dim para importación de partidas.  Si  pulsa el botón Aceptar se "
                            "importarán todas las partidas, se archivarán en el  Histórico  y se eliminarán todos "
                            "los archivos de importación.  Si pulsa el  botón  Cancelar  no se importará ninguna "
                            "partida y podrá hacerlo posteriormente.",
                        7, 2, 3600);
  if (!c.flujo.RespuestaMensaje || c.flujo.SalirPrograma) return;
  for (const std::string& nombre : archivos) {
    ImportaArchivo(c, nombre);
    if (c.flujo.SalirPrograma) return;
  }
}

}  // namespace tarvelo
