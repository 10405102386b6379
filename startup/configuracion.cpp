// Reading and writing the settings file. The line is one quoted string, but a
// scrambled text may itself hold a double quote (the scrambled blank log-in
// does): the reader takes the 250 bytes after the opening quote, whatever they
// hold, and the writer writes the same bytes. Codes read from the file name a
// game file only after the engine's strict check.
#include "startup/configuracion.h"

#include "engine/archivo_partida.h"
#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/texto1252.h"
#include "engine/turno.h"
#include "startup/llavero.h"
#include "window_kit/codifica_texto.h"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

constexpr int AnchoSala = 9;
const std::string Blancos12(12, ' ');

// Error numbers of the settings reader.
constexpr std::int16_t ErrorNoEsNumero = 13;
constexpr std::int16_t ErrorDesbordamiento = 6;
constexpr std::int16_t ErrorFinDeArchivo = 62;
constexpr std::int16_t ErrorNoExiste = 53;
constexpr std::int16_t ErrorCarpeta = 76;

fs::path RutaIni(const Contexto& c) { return fs::path(c.ajustes.RutaDatos) / NombreArchivoIni; }

void AvisaIncidencia(Contexto& c, std::int16_t numero) {
  c.partida.ErrorCarga = numero;
  std::string texto;
  if (numero == ErrorNoExiste)
    texto = "IDC 53: No se encuentra el fichero  de inicialización Tarv36.ini. Se ha creado automáticamente con los "
            "valores establecidos por defecto.";
  else if (numero == ErrorCarpeta)
    texto = "IDC 76: No existe el fichero de inicialización Tarv36.ini";
  else
    texto = "IDC ERROR " + std::to_string(numero);
  if (numero != ErrorDesbordamiento) c.kit->MuestraMensaje(TituloIncidenciaIni, texto, 3, 1);
}

std::int16_t ErrorDeApertura(const fs::path& ruta) {
  std::error_code ec;
  if (fs::exists(ruta, ec)) return fs::is_regular_file(ruta, ec) ? 70 : 75;
  if (!fs::is_directory(ruta.parent_path(), ec)) return ErrorCarpeta;
  return ErrorNoExiste;
}

// The room's 9 columns, scrambled, as bytes the line keeps unchanged.
std::string SalaCodificada(const std::string& utf8) {
  std::string bytes = Utf8ACp1252(utf8);
  bytes.resize(AnchoSala, ' ');
  return CodificaTexto(bytes, 1);
}

std::string SalaDescodificada(const std::string& bytes) { return Cp1252AUtf8(CodificaTexto(bytes, 2)); }

bool EsBlanco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The 250 bytes of the line in the file's bytes, or nothing when the file holds no complete line.
std::optional<std::string> LineaDelArchivo(const std::string& bytes) {
  // A file saved by an editor as UTF-8 may begin with a byte-order mark.
  const std::string_view bom = "\xEF\xBB\xBF";
  std::size_t i = bytes.compare(0, bom.size(), bom) == 0 ? bom.size() : 0;
  i = bytes.find_first_not_of(" \t", i);
  if (i == std::string::npos) return std::nullopt;
  const bool entreComillas = bytes[i] == '"';
  if (entreComillas) ++i;
  if (bytes.size() - i < LongitudLineaIni) return std::nullopt;
  std::string linea = bytes.substr(i, LongitudLineaIni);
  // Without quotes the line ends at its line end.
  if (!entreComillas && linea.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return linea;
}

// The settings as the program starts, before the file is read: 0, false and
// unchecked, and the game speed that the splash set. A field of the file that
// cannot be read keeps this value (the checks then replace what is out of range).
void EstableceConfiguracionInicial(Contexto& c) {
  auto& a = c.ajustes;
  a.FichasJugadasVisibles = a.ListaJugadas = a.PosicionAnalisis = a.TipoTapiz = 0;
  for (bool* b : {&a.Sonido, &a.BuscarActualizaciones, &a.MostrarVentanaAnalisis, &a.MostrarBotonColorear,
                  &a.MostrarBotonTutor, &a.ZoomFichas, &a.ImprimirMesa, &a.ImprimirDesarrollo, &a.ImprimirAnalisis,
                  &a.SoloConectados, &a.RecordarDatosAcceso, &a.IndicadorTurno, &a.IndicadorPensada,
                  &a.IndicadorPaso, &a.ContinuarConClic, &a.MostrarConclusionesTutor, &a.MostrarValoracionFicha,
                  &a.ColorearFichas, &a.DatosPartidaDesplegados})
    *b = false;
  a.SaturacionColor = 0;
  a.VelocidadJuego = 50;
  a.TexturaTapiz = 0;
  a.ColorTapiz = 0;
  a.AnchoImpresion = 0;
  a.ColorJugador.fill(0);
  c.flujo.Chk_AnaActivar = {0, 0, 0};
}

}  // namespace

void EstableceConfiguracionPorDefecto(Contexto& c) {
  auto& a = c.ajustes;
  c.partida.CodigoPartida = CodigoDeFechaHora(c.reloj->Ahora());
  a.FichasJugadasVisibles = 1;
  a.ListaJugadas = 2;
  a.PosicionAnalisis = 2;
  a.TipoTapiz = 1;
  a.Sonido = true;
  a.BuscarActualizaciones = true;
  a.MostrarVentanaAnalisis = true;
  a.MostrarBotonColorear = false;
  a.MostrarBotonTutor = true;
  a.ZoomFichas = false;
  a.ImprimirMesa = true;
  a.ImprimirDesarrollo = false;
  a.ImprimirAnalisis = false;
  a.SoloConectados = true;
  a.RecordarDatosAcceso = true;
  a.IndicadorTurno = true;
  a.IndicadorPensada = true;
  a.IndicadorPaso = true;
  a.ContinuarConClic = false;
  a.MostrarConclusionesTutor = false;
  a.MostrarValoracionFicha = false;
  a.SaturacionColor = 50;
  a.VelocidadJuego = 50;
  a.ColorearFichas = false;
  a.DatosPartidaDesplegados = true;
  a.TexturaTapiz = 1;
  a.ColorTapiz = 0x800000;
  a.AnchoImpresion = 190;
  a.ColorJugador = {0, 0xFFFF80, 0x5050FF, 0x80FF80, 0x80FFFF};
  c.flujo.Chk_AnaActivar = {1, 1, 1};
  a.UsuarioSala = std::string(AnchoSala, ' ');
  a.ClaveSala = std::string(AnchoSala, ' ');
  c.partida.CodigoPartidaPrevia = Blancos12;
}

std::string ComponeLineaIni(const Contexto& c) {
  const auto& a = c.ajustes;
  RegistroFijo r(LongitudLineaIni);
  r.PonTexto(1, 12, c.partida.CodigoPartida);
  r.PonNumero(13, 1, a.FichasJugadasVisibles);
  r.PonNumero(14, 1, a.ListaJugadas);
  r.PonNumero(15, 1, a.PosicionAnalisis);
  r.PonNumero(16, 1, a.TipoTapiz);
  r.PonIndicador(20, a.Sonido);
  r.PonIndicador(22, a.BuscarActualizaciones);
  r.PonIndicador(24, a.MostrarVentanaAnalisis);
  r.PonIndicador(26, a.MostrarBotonColorear);
  r.PonIndicador(28, a.MostrarBotonTutor);
  r.PonIndicador(30, a.ZoomFichas);
  r.PonIndicador(32, a.ImprimirMesa);
  r.PonIndicador(34, a.ImprimirDesarrollo);
  r.PonIndicador(36, a.ImprimirAnalisis);
  r.PonIndicador(38, a.SoloConectados);
  r.PonIndicador(40, a.RecordarDatosAcceso);
  r.PonIndicador(42, a.IndicadorTurno);
  r.PonIndicador(44, a.IndicadorPensada);
  r.PonIndicador(46, a.IndicadorPaso);
  r.PonIndicador(48, a.ContinuarConClic);
  r.PonIndicador(50, a.MostrarConclusionesTutor);
  r.PonIndicador(52, a.MostrarValoracionFicha);
  r.PonNumero(60, 3, a.SaturacionColor);
  r.PonNumero(63, 3, a.VelocidadJuego);
  r.PonIndicador(72, a.ColorearFichas);
  r.PonIndicador(74, a.DatosPartidaDesplegados);
  r.PonNumero(80, 2, a.TexturaTapiz);
  r.PonNumero(82, 8, a.ColorTapiz);
  r.PonNumero(90, 3, a.AnchoImpresion);
  for (int j = 1; j <= 4; ++j) r.PonNumero(93 + 8 * (j - 1), 8, a.ColorJugador[std::size_t(j)]);
  for (int i = 0; i < 3; ++i) r.PonNumero(125 + i, 1, c.flujo.Chk_AnaActivar[std::size_t(i)]);
  // The password lives in the keyring; its column is always the empty one.
  const std::string nombre = a.RecordarDatosAcceso ? a.UsuarioSala : std::string();
  r.PonTexto(128, AnchoSala, Cp1252AUtf8(SalaCodificada(nombre)));
  r.PonTexto(137, AnchoSala, Cp1252AUtf8(SalaCodificada(std::string())));
  r.PonNumero(146, 1, a.EstadoActualizacion);
  r.PonTexto(147, 12, c.partida.CodigoPartidaPrevia);
  return r.Bytes();
}

void LeeLineaIni(Contexto& c, const std::string& linea, Llavero* llavero) {
  auto& a = c.ajustes;
  const RegistroFijo r = RegistroFijo::DesdeBytes(linea, LongitudLineaIni);
  auto numero = [&](int columna, int ancho, auto& variable) {
    if (!r.LeeNumeroSiHay(columna, ancho, variable)) AvisaIncidencia(c, ErrorNoEsNumero);
  };
  auto indicador = [&](int columna, bool& variable) {
    if (!r.LeeIndicadorSiHay(columna, variable)) AvisaIncidencia(c, ErrorNoEsNumero);
  };
  c.partida.CodigoPartida = Cp1252AUtf8(r.LeeBytes(1, 12));
  numero(13, 1, a.FichasJugadasVisibles);
  numero(14, 1, a.ListaJugadas);
  numero(15, 1, a.PosicionAnalisis);
  numero(16, 1, a.TipoTapiz);
  indicador(20, a.Sonido);
  indicador(22, a.BuscarActualizaciones);
  indicador(24, a.MostrarVentanaAnalisis);
  indicador(26, a.MostrarBotonColorear);
  indicador(28, a.MostrarBotonTutor);
  indicador(30, a.ZoomFichas);
  indicador(32, a.ImprimirMesa);
  indicador(34, a.ImprimirDesarrollo);
  indicador(36, a.ImprimirAnalisis);
  indicador(38, a.SoloConectados);
  indicador(40, a.RecordarDatosAcceso);
  indicador(42, a.IndicadorTurno);
  indicador(44, a.IndicadorPensada);
  indicador(46, a.IndicadorPaso);
  indicador(48, a.ContinuarConClic);
  indicador(50, a.MostrarConclusionesTutor);
  indicador(52, a.MostrarValoracionFicha);
  numero(60, 3, a.SaturacionColor);
  numero(63, 3, a.VelocidadJuego);
  indicador(72, a.ColorearFichas);
  indicador(74, a.DatosPartidaDesplegados);
  numero(80, 2, a.TexturaTapiz);
  int color = 0;
  if (r.LeeNumeroSiHay(82, 8, color)) a.ColorTapiz = color; else AvisaIncidencia(c, ErrorNoEsNumero);
  numero(90, 3, a.AnchoImpresion);
  for (int j = 1; j <= 4; ++j) {
    if (r.LeeNumeroSiHay(93 + 8 * (j - 1), 8, color))
      a.ColorJugador[std::size_t(j)] = color;
    else
      AvisaIncidencia(c, ErrorNoEsNumero);
  }
  for (int i = 0; i < 3; ++i) numero(125 + i, 1, c.flujo.Chk_AnaActivar[std::size_t(i)]);
  a.UsuarioSala = SalaDescodificada(r.LeeBytes(128, AnchoSala));
  a.ClaveSala = SalaDescodificada(r.LeeBytes(137, AnchoSala));
  // A file of an earlier version may still hold the password itself; otherwise the keyring has it.
  if (a.RecordarDatosAcceso && EsBlanco(a.ClaveSala) && !EsBlanco(a.UsuarioSala) && llavero) {
    if (auto clave = llavero->LeeClave(RecortaBlancos(a.UsuarioSala))) a.ClaveSala = *clave;
  }
  c.partida.CodigoPartidaPrevia = Cp1252AUtf8(r.LeeBytes(147, 12));
}

void CompruebaConfiguracion(Contexto& c) {
  auto& a = c.ajustes;
  if (!CodigoPermiteRuta(c.partida.CodigoPartida)) c.partida.CodigoPartida = CodigoDeFechaHora(c.reloj->Ahora());
  if (a.FichasJugadasVisibles != 1 && a.FichasJugadasVisibles != 2) a.FichasJugadasVisibles = 2;
  if (a.ListaJugadas != 1 && a.ListaJugadas != 2) a.ListaJugadas = 2;
  if (a.PosicionAnalisis != 1 && a.PosicionAnalisis != 2) a.PosicionAnalisis = 2;
  if (a.TipoTapiz < 1 || a.TipoTapiz > 3) a.TipoTapiz = 1;
  if (a.SaturacionColor < 0 || a.SaturacionColor > 100) a.SaturacionColor = 50;
  if (a.VelocidadJuego < 0 || a.VelocidadJuego > 100) a.VelocidadJuego = 50;
  if (a.TexturaTapiz < 0 || a.TexturaTapiz > 11) a.TexturaTapiz = 1;
  if (a.AnchoImpresion < 100) a.AnchoImpresion = 100;
  if (a.AnchoImpresion > 190) a.AnchoImpresion = 190;
  for (auto& chk : c.flujo.Chk_AnaActivar)
    if (chk != 0 && chk != 1) chk = 1;
  auto& previa = c.partida.CodigoPartidaPrevia;
  if (!EsBlanco(previa) && !CodigoPermiteRuta(previa)) previa = Blancos12;
}

void CargaConfiguracion(Contexto& c, Llavero* llavero) {
  c.partida.ErrorCarga = 0;
  const fs::path ruta = RutaIni(c);
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    AvisaIncidencia(c, ErrorDeApertura(ruta));
    EstableceConfiguracionPorDefecto(c);
  } else {
    // A settings line and its line end; anything far beyond is not read.
    std::string bytes(4096, '\0');
    f.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(f.gcount()));
    if (auto linea = LineaDelArchivo(bytes)) {
      EstableceConfiguracionInicial(c);
      LeeLineaIni(c, *linea, llavero);
    } else {
      AvisaIncidencia(c, ErrorFinDeArchivo);
      EstableceConfiguracionPorDefecto(c);
    }
  }
  CompruebaConfiguracion(c);
  f.close();

  const std::string codigo = c.partida.CodigoPartida;
  CargaPartida(c, codigo);
  c.partida.CodigoPartida = codigo;
  if (codigo == CodigoSinPartida) AnulaPartidaEnCurso(c);
}

bool GuardaConfiguracion(Contexto& c, Llavero* llavero) {
  auto& p = c.partida;
  auto& a = c.ajustes;
  if (p.PartidaArchivadaAbierta) {
    GuardaPartidaArchivadaModificada(c);
    if (!c.flujo.RespuestaMensaje) AnulaPartidaEnCurso(c);
  }
  if (!p.PartidaEnJuego) p.CodigoPartida = std::string(CodigoSinPartida);

  const std::string usuario = RecortaBlancos(a.UsuarioSala);
  if (llavero && !usuario.empty()) {
    if (a.RecordarDatosAcceso && !EsBlanco(a.ClaveSala))
      llavero->GuardaClave(usuario, a.ClaveSala);
    else if (!a.RecordarDatosAcceso)
      llavero->BorraClave(usuario);
  }

  const std::string contenido = "\"" + ComponeLineaIni(c) + "\"\r\n";
  const QString ruta = QString::fromStdString(RutaIni(c).string());
  QDir().mkpath(QString::fromStdString(a.RutaDatos));
  // Unbuffered, so that a write that fails (a full disk) fails here and the
  // save is cancelled: a buffered one would fail only in the commit's flush,
  // and the commit would still put the short copy in place of the old file.
  QSaveFile archivo(ruta);
  bool escrito = archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                 archivo.write(contenido.data(), qint64(contenido.size())) == qint64(contenido.size()) &&
                 archivo.flush() && archivo.error() == QFileDevice::NoError;
  QFileDevice::FileError error = archivo.error();
  if (escrito) {
    escrito = archivo.commit();
    error = archivo.error();
  } else {
    archivo.cancelWriting();
  }
  if (!escrito) {
    const int numero = error == QFileDevice::PermissionsError ? 70
                       : error == QFileDevice::ResourceError  ? 61
                                                              : 75;
    c.kit->MuestraMensaje("Incidencia en la grabación de datos iniciales",
                          "IDC ERROR " + std::to_string(numero) +
                              ": No se ha podido grabar el fichero de inicialización Tarv36.ini",
                          3, 1);
  }
  GrabaPartida(c, p.CodigoPartida);
  return escrito;
}

void ServicioConfiguracion::GuardaConfiguracion() { tarvelo::GuardaConfiguracion(c_, llavero_); }

}  // namespace tarvelo
